#pragma once
// "Listado de etiquetas de clientes" without widgets: the labels of the
// clients chosen by code range, section range, print key, kind and invoices
// emitted in a date range, with the fiscal or the mailing address, into this
// workstation's "EtiCli" (one row per label, repeated when asked), printed
// through a label layout ("SQLEtiq*" and "SQLleetiq*" definitions) with the
// formulas tcod, TTel and Fuente; or the clients marked one by one in the
// marking list "SEtiCli" (always the mailing address).
//
//   etiquetas::FrmetiLogica l;
//   l.P().chkDirCom = true;
//   l.ImprimeEtiquetas(true);          // preview; the defaults come back after it

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace etiquetas {

struct Pantalla {
  QString cli0 = QStringLiteral("1"), cli1 = QStringLiteral("999999");
  QString sec0 = QStringLiteral("0"), sec1 = QStringLiteral("9999");
  QString claImp;
  int filtro = 0;  // 0 "&Todos", 1 "&Clientes" (Cli_Tipo 0), 2 "A&gentes" (Cli_Tipo 1)
  bool chkFacEmi = false;
  QDate fecI, fecF;
  bool chkDirCom = false;  // mailing address; else the fiscal one
  bool chksaca = false;    // client code on the label
  bool chkSacaTel = false; // telephone on the label
  bool chkEtiRep = false;
  int nEti = 1;            // 1 to 100
  int fuente = 10;         // 8 to 12
  QStringList formatos;    // the layouts listed
  int forma = 0;           // the layout chosen
  int orden = 0;           // 0 "1 - Nom. y Apellidos", 1 "2 - Código Cliente"
};

struct FilaSeleccion {
  int cod = 0;
  QString nombre;
  int sel = 0;
};

// The layouts of a report folder: the file names matching "SQLleetiq*" and
// "SQLEtiq*" (without regard to case), less "SQL" and the extension, in upper
// case and name order, the first list first; "LEETIQEXP" never.
QStringList ListaFormatos(const QString& carpeta);

class FrmetiLogica {
 public:
  explicit FrmetiLogica(const QDate& hoy = QDate::currentDate());
  Pantalla& P() { return p_; }
  QString Tabla() const;           // "PC01EtiCli"
  QString TablaSeleccion() const;  // "PC01SEtiCli"

  // The defaults of the ranges, dates, font, repetition, layouts and order.
  void ValoresIniciales();
  // False, after the message, when the font size is outside 8 to 12.
  bool FuenteValida();
  // Checks, fills EtiCli, repeats, prints through the layout, restores the
  // defaults. False when nothing was sent to the printing.
  bool ImprimeEtiquetas(bool preliminar, QWidget* padre = nullptr);
  // Appends n - 1 copies of every distinct label.
  void RepiteEtiquetas(int n);
  // Gives each label a street its layout's box holds (at the chosen font):
  // where the whole one does not fit, the street's last whole words are
  // left out, never its type, number, floor, door or staircase; the log
  // tells each one shortened. `partes` selects each client's parts of the
  // street in the order they print.
  void AjustaDomicilios(const QString& partes, const db::Params& valores, const QString& informe);

  // The marking list.
  bool Seleccionando() const { return seleccionando_; }
  void AbreSeleccion();
  void CierraSeleccion();
  void CargaSeleccion(const QString& orden);
  const std::vector<FilaSeleccion>& Filas() const { return filas_; }
  void Marca(int cod);

 private:
  QString condicionesCriterio(bool directa, db::Params& valores) const;
  QDate hoy_;
  Pantalla p_;
  bool seleccionando_ = false;
  QString ordenSeleccion_ = QStringLiteral("NomCli");
  std::vector<FilaSeleccion> filas_;
};

}  // namespace etiquetas
