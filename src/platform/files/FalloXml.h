#pragma once
// Why an XML reader stopped, said to the user: the line and column where it
// stopped and what it met there, in Spanish (the reader's own text is for
// developers). "línea 3, columna 14: el contenido no es XML bien formado...".
//
// A byte that is not UTF-8 stops the reader before it has counted the line
// it is on (it says line 1): given the bytes it read (or their file), the
// place is that of the first wrong sequence in them.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <functional>

namespace falloxml {

QString Describe(const QXmlStreamReader& r);
QString Describe(const QXmlStreamReader& r, const QByteArray& leido);
QString DescribeFichero(const QXmlStreamReader& r, const QString& fichero);
// The bytes handed out piece by piece (an empty piece ends them), called
// only for a byte that is not UTF-8.
QString DescribePiezas(const QXmlStreamReader& r, const std::function<QByteArray()>& pieza);

}  // namespace falloxml
