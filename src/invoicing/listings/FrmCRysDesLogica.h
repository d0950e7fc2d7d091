#pragma once
// "Modificación de Listados" without its widgets: a report definition of the
// report folder (an invoice layout, a purchase-sale contract, a mandate)
// opened as its text, checked, previewed and saved. A base layout shipped
// with the program is never written over: it is saved as a personal layout
// "Pers" + the last four digits of a number + three characters of its name
// from the sixth, and registered in tornal's informes. Files are replaced
// atomically, so a failed save leaves the old one whole.
//
//   FrmCRysDesLogica l;
//   l.Nominf = "slfacF99.rpt";
//   l.CargaInforme();                           // Texto() holds the definition
//   if (l.Graba(texto) == FrmCRysDesLogica::Guardado::PideNumero)
//     l.GrabaNumero("7", texto);                // Pers0007F99.rpt

#include <QImage>
#include <QString>
#include <QStringList>

namespace listados {

class FrmCRysDesLogica {
 public:
  QString Nominf;   // the report to edit, as the opener names it ("slfacF99.rpt")
  QString Base;     // base name registered with a personal layout
  QString TipoInf;  // "DUDEREA", "COMPRA" or "MANDATO"
  QString TnomInf;  // what the name box shows

  // Whether the name is one of the shipped base layouts (any case).
  static bool EsInformeBase(const QString& nombre);
  // "Pers" + the number zero-padded and cut to its last four characters +
  // three characters of the base name from its sixth + ".rpt".
  static QString NombrePersonal(const QString& numero, const QString& base);

  // Reads the definition of Nominf; false (and the message) when it cannot.
  bool CargaInforme();
  const QString& Texto() const { return texto_; }

  enum class Guardado { NoGuardado, Guardado, PideNumero };
  // The toolbar's save: the question first; a base layout asks for a
  // number, any other is written over.
  Guardado Graba(const QString& texto);
  // The number panel's save: false while the number is missing (the panel
  // stays); true when the panel closes (saved or the overwrite refused).
  bool GrabaNumero(const QString& numero, const QString& texto);
  bool PanelNumero = false;  // PicGra shown

  // "Actual.": the definition's table and the columns it names checked
  // against the company database; the text to show.
  QString Actualiza(const QString& texto);
  // The columns a definition names in its texts, sort and groups.
  static QStringList Columnas(const QString& texto);
  // The first page with every column showing its own name; a null image
  // (and the reason in `error`) when the text is not a definition.
  static QImage VistaPrevia(const QString& texto, QString* error = nullptr);
  // "Ayuda": the help document.
  static QString DocumentoAyuda();

 private:
  // Checks the text as a definition and replaces the file with it.
  bool escribe(const QString& fichero, const QString& texto);
  QString texto_;
};

}  // namespace listados
