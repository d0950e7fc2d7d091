#pragma once
// "Generación de Listado de Clientes" (or "de Proveedores") without its
// widgets: 38 column boxes, each a value of the client or supplier row and a
// fixed-width title; the width count that chooses the report; the print run
// into this workstation's "listcli" (`Campo` the fixed-width line, `Orden`
// the sort value) and the export of the same choice as one column per field.
//
//   listados::frmListCliLogica l("C");
//   l.CambiaCampo(1, true);                 // "Nombre": width 32
//   l.P().Txtcab = "MIS CLIENTES";
//   l.GeneraListado(true, ventana);         // listcli, "LCliFVSql.rpt"
//   l.Exporta("/tmp/clientes");            // "/tmp/clientes.txt"
//
// Every piece of a line is the value as text, an absent value as blanks, so
// one empty column never blanks the whole line. Typed values (ranges, print
// key, provinces) are bound.

#include "invoicing/listings/MarcoListado.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace listados {

// One column box: caption, print positions it adds to the width, title for
// clients (suppliers differ only in the name title).
struct CajaCliente {
  const char* caption;
  int posiciones;
};
inline constexpr int kCajasCliente = 38;
extern const std::array<CajaCliente, kCajasCliente> CajasCliente;
// The order list's entries "0  - Código" ... "23- N.Comercial".
extern const std::array<const char*, 24> OrdenesCliente;

struct PantallaListCli {
  std::array<bool, kCajasCliente> Chkcampo{};
  bool Chkmor = false, Chkasig = true;
  int Lstord = 0;             // entry i orders by column i
  int CmbTipo = 0;            // "Todos", "Clientes", "Colaboradores"
  int CmbFiltroClientes = 0;  // "De Alta", "De Baja", "Todos"
  QString Txtcli1, Txtcli2, Txttipo1, Txttipo2, txtPro1, txtPro2, txtClaImp, Txtcab;
  int Lblpos = 6;
  bool lblAviso = false;      // "Con más de 130 posiciones, Solo prodra exportar."
  bool Imprimir = true;       // "&Pantalla" and "&Impresora" enabled
  // What the window offers: the assigned-concepts box, the collaborator range
  // and box 29 (clients only); "Moroso" and box 30 (marker "dir.con").
  bool VerAsig = true, VerColab = true, VerPorcen = true, VerMoroso = false;
};

class frmListCliLogica {
 public:
  // "C" clients (also when empty) or "P" suppliers.
  explicit frmListCliLogica(const QString& tipo = QStringLiteral("C"));
  PantallaListCli& P() { return p_; }
  const QString& Tipo() const { return tipo_; }
  const QString& Tabla() const { return tabla_; }  // "Clientes" or "Proveedo"
  QString Caption() const;
  QString Titulo() const;  // the title label

  void PonValoresIniciales();
  // A box changed: "Nom. Largo" ticks "Nombre", "Porcen. Part." clears the
  // assigned-concepts box, the buttons follow the export-only boxes, and the
  // width is counted again.
  void CambiaCampo(int caja, bool marcada);
  void CuentaPosiciones();
  // Field checks: 0 and 1 the client range, 2 and 3 the collaborator range
  // (pickers when not a number); with `todo` the title too.
  bool ValidaDatos(int campo, bool todo);
  void CargaCampos();

  // The report file for the current width.
  QString Informe() const;
  // Print or preview: fills the table and prints it; the opening values come
  // back afterwards. False when nothing was printed.
  bool GeneraListado(bool preliminar, QWidget* padre = nullptr);
  // Export to the file (".txt" added to a name without a dot); the opening
  // values come back afterwards. False when nothing was written.
  bool Exporta(QString fichero);

  // After CargaCampos: the titles, the header line, and the export's
  // recordset (column per field, titles as names).
  const std::array<QString, kCajasCliente>& Titulos() const { return titulos_; }
  const QString& LineaCabecera() const { return cabecera_; }
  db::Recordset Exportacion();  // not open when a range was refused
  // Fills this workstation's listcli from the choice; the sort list the
  // report gets ("<table>.Orden,<table>.cli_cod" when there is an order).
  QString LlenaListcli();
  QString TablaListcli() const { return TablaTrabajo(QStringLiteral("listcli")); }

 private:
  struct Fila {
    QVariant codigo;
    std::array<QVariant, kCajasCliente> valores;
    QVariant orden;
  };
  QString expresion(int caja) const;
  int ordenElegido() const;  // the chosen order's box, 0 for code order
  std::optional<std::vector<Fila>> leeFilas();
  QString tipo_, tabla_;
  PantallaListCli p_;
  std::array<QString, kCajasCliente> campos_, titulos_;
  QString cabecera_;
};

// A value as it enters a listing line: texts as they are, whole numbers
// without decimals, fractions with a point and no trailing zeros, absent as
// empty.
QString TextoCampo(const QVariant& v);

}  // namespace listados
