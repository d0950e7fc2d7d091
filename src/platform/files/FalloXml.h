#pragma once
// Why an XML reader stopped, said to the user: the line and column where it
// stopped and what it met there, in Spanish (the reader's own text is for
// developers). "línea 3, columna 14: el contenido no es XML bien formado...".

#include <QString>
#include <QXmlStreamReader>

namespace falloxml {

QString Describe(const QXmlStreamReader& r);

}  // namespace falloxml
