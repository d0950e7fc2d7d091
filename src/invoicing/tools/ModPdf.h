#pragma once
// Help from the PDF manuals of the program folder: F1 in a window opens the
// invoicing manual at the window's page (AyudaFormulario), and any help
// address ("<file>#page=<n>", or a plain file) opens in the help viewer
// FrmAyuda (AbrePdfAyuda), or is reported missing.

#include <QString>
#include <functional>

class QWidget;

namespace ModPdf {

// The manual's page text of a window (its object name, letter case aside);
// empty when the window has no page.
QString PaginaAyuda(const QString& ventana);
// RutaPrograma + "\Vazide\ManualDuderea09.pdf#page=" + the page text.
QString DireccionAyuda(const QString& ventana);
// The file part of an address: up to its last "#".
QString ParteFichero(const QString& direccion);

// F1 of a window: the manual at the window's page. The text is not used.
void AyudaFormulario(QWidget* ventana, const QString& = QString());
// Makes F1 anywhere inside the window run AyudaFormulario for it (for the
// windows whose keys have no handler of their own for it).
void TeclaAyuda(QWidget* ventana);
// Opens a help address in the viewer (modal), or shows "No existe el fichero
// de ayuda: " with the file name and the support telephone.
void AbrePdfAyuda(const QString& direccion);

// The viewer that AbrePdfAyuda shows (FrmAyuda, modal); tests replace it.
// It throws when it cannot show the document: the file then goes to the
// desktop's program for it.
std::function<void(const QString& direccion)>& Visor();

}  // namespace ModPdf
