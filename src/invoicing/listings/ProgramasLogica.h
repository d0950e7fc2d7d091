#pragma once
// The clients and the five programs of the software maker they contract
// (periodic concept codes 1 to 5 of Lineas), and the mail-merge data of the
// invoicing side, without widgets:
//
// - frmListaCliTorLogica: "Listado de clientes y programas", this
//   workstation's LCliTor with the counts O, f, N, R, C, printed through
//   "LCliTor.rpt".
// - frmCliSinProgLogica: "Clientes sin Programas contratados.", one Fusion row
//   per client that lacks some program, with the names of those it lacks.
// - frmCombFactLogica: "Combinar Zerorivu", one Fusion row per client with its
//   owed or returned invoices side by side, totals and return charges.
//
// Fusion is this workstation's table (two workstations preparing letters at
// once never mix their rows); it is dropped, created and filled in one
// transaction, each value cut to its column. The mail-merge window then takes
// it as written (Frmcombinar(), "P" or "F").

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace listados {

// The mail-merge window with its `Origen` ("P" programs, "F" invoices) and the
// table it takes. Default: a stand-in that says the table is ready.
std::function<void(const QString& origen, const QString& tabla)>& Frmcombinar();

// This workstation's mail-merge table ("PC01Fusion").
QString TablaFusion();

// ---- clients and contracted programs --------------------------------------

struct PantallaCliTor {
  QString cmbFact = QStringLiteral("CLIENTES");  // "TODOS", "CLIENTES", "AGENTE"
  bool chkFac = true, chkCon = true, chkNom = true, chkRen = true, chkBrelt = true;
  QDate txtFec;
};

class frmListaCliTorLogica {
 public:
  explicit frmListaCliTorLogica(const QDate& hoy = QDate::currentDate());
  PantallaCliTor& P() { return p_; }
  // The statement and its bound values (the control date).
  QString ConsultaProgramas(db::Params& valores) const;
  // Fills the table; " No existen Datos en el rango especificado." when it
  // stays empty, else prints "LCliTor.rpt". True when printed.
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("LCliTor")); }

 private:
  PantallaCliTor p_;
};

// ---- clients without every program ------------------------------------------

// The name written for a missing program, by concept code 1 to 5.
QString NombrePrograma(int codigo);

class frmCliSinProgLogica {
 public:
  frmCliSinProgLogica();
  QDate txtFec;  // 31/12 of the working year
  // The clients to write: no agent, not withdrawn, with an address, and with
  // at least one line of code 5 or lower in force at the date but fewer than
  // five of the programs 1 to 5.
  QString ConsultaClientes(db::Params& valores) const;
  // The run of "&Combinar": false (and the message) when every client has
  // every program; otherwise Fusion is written and the mail-merge window
  // opens with "P". `progreso` gets each client's code and name.
  bool Combinar(const std::function<void(int, const QString&)>& progreso = {});
};

// ---- unpaid invoices --------------------------------------------------------

class frmCombFactLogica {
 public:
  frmCombFactLogica();
  QDate txtFInicio, txtFFin;
  bool chkFacDeb = false, chkFacDevu = true;
  double txtGastos = 0;
  void PonValoresIniciales();
  // 0 dates, 1 states; with `todo` both. A last date before the first takes
  // the first one back.
  bool ValidaDatos(int campo, bool todo);
  // "&Combinar": checks, Fusion, the mail-merge window with "F". False when
  // nothing was prepared.
  bool Combinar();

 private:
  QString comun(db::Params& valores) const;
};

}  // namespace listados
