#pragma once
// "Formato Zerorivu": the choice of a print layout and output. The entries
// come from the report definitions of the report folder whose names match the
// kind's pattern (without regard to case, in alphabetical order) and, for
// invoices, from the company's own layouts in "formatos" of the catalog
// "empresas". The answer is the Tag: empty when cancelled, else the layout
// code, a comma and "P" (screen), "I" (printer) or "E" (PDF and e-mail).

#include <QString>
#include <QStringList>

class frmEleFormaLogica {
 public:
  QString Forma;  // set by the opener: only its first two characters count
  QString Tag;    // the answer
  QStringList Lstforma;
  bool ExportaVisible = true;  // "PDF / &Email"
  int seleccion = -1;

  // Fills the list from the folder (default: the report folder).
  void Carga(const QString& carpeta = {});
  // A button: "P", "I" or "E"; nothing when no entry is selected.
  void Elige(const QString& salida);
  void Cancela() { Tag.clear(); }

 private:
  void cargaFormatos(const QString& modo, const QString& carpeta);
};
