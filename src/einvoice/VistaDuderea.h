#pragma once
// The page of an electronic-invoice file: the file rendered with the style
// sheet it names, "plantillaDudereaE/duderea.xsl" beside it (the e-invoice
// folder's copy that MorvanInstala lays out), through
// ModExtracto::TransformaXml (no network, no file written by the sheet).

#include <QString>

class QWidget;

namespace VistaDuderea {

// The style sheet of a file of that folder.
QString HojaEstilo(const QString& fichero);
// Writes the page into `html`; false with the reason.
bool Renderiza(const QString& fichero, const QString& html, QString* error);
// The page in the viewer window, modal; the reason is shown when it cannot be made.
void Muestra(const QString& fichero, QWidget* padre = nullptr);

}  // namespace VistaDuderea
