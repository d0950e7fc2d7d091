#pragma once
// The two listings of the delivery-note window, without widgets:
//
// - frmTotAlbLogica, "Totales Albaranes": the lines of the delivery notes or
//   quotes (`Tipo` "A"/"P") of clients or suppliers (`TpAlb` "C"/"P") of the
//   working year totalled per concept, per party and concept, or per concept
//   broken down into the notes, in this workstation's ListTotAlb.
// - frmLConAlbLogica, "Listado Control Albaranes" / "... Presupuestos": the
//   client notes or quotes of a range with their state, amounts, payments on
//   account and what is still to collect, in this workstation's controlAlb.
//
// Every typed value is bound; after a run that passed its checks the fields
// take their opening values again.

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace listados {

struct PantallaTotAlb {
  int optListado = 0;  // 0 per concept, 1 per party
  std::array<QString, 2> txtCli, Txtcon;
  std::array<QDate, 2> Txtfec;
  bool chkImportes = false, chkDesCon = false;
};

class frmTotAlbLogica {
 public:
  frmTotAlbLogica(const QString& tipo, const QString& tpAlb, const QDate& hoy = QDate::currentDate());
  PantallaTotAlb& P() { return p_; }
  const QString& Tipo() const { return tipo_; }
  const QString& TpAlb() const { return tpAlb_; }
  bool Proveedores() const { return tpAlb_ == QLatin1String("P"); }
  void ValoresIniciales();
  // Choosing the per-party listing clears the breakdown.
  void EligeListado(int opcion);
  // 0 and 1 the party range, 2 and 3 the concepts; with `todo` the dates too.
  bool ValidarCampos(int campo, bool todo);
  // The report of the current choice.
  QString Informe() const;
  // Fills the table and prints it; false when nothing was printed.
  bool HacerListado(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("ListTotAlb")); }
  // The supplier picker (the client one is the listings' own).
  static std::function<QString(const QString&)>& EligeProveedor();

 private:
  QString cab() const { return Proveedores() ? "CabAlbP" : "CabAlb"; }
  QString lin() const { return Proveedores() ? "LinAlbP" : "LinAlb"; }
  QString par() const { return Proveedores() ? "Proveedo" : "Clientes"; }
  QString tipo_, tpAlb_;
  QDate hoy_;
  PantallaTotAlb p_;
};

struct PantallaLConAlb {
  std::array<QString, 2> Txtfac, txtCli, txtEmp;
  std::array<QDate, 2> Txtfec;
  std::array<bool, 3> Chkop{};  // "&Dudereados", "&Sin Duderear"/"&Pendientes", "&Pendientes &Cobro"/"&Rechazados"
  bool ChkCli = false, chkEmp = false;
};

class frmLConAlbLogica {
 public:
  explicit frmLConAlbLogica(const QString& tipo, const QDate& hoy = QDate::currentDate());
  PantallaLConAlb& P() { return p_; }
  bool Albaranes() const { return tipo_ == QLatin1String("A"); }
  QString Caption() const;
  void ValoresIniciales();
  // The rules of the state boxes (delivery notes only) on a click of box i.
  void PulsaEstado(int i, bool marcada);
  void PulsaAgrupar(bool marcada);
  void PulsaEmpleados(bool marcada);
  // 0 and 1 the clients, 2 and 3 the employees (with the breakdown); with
  // `todo` the state boxes too.
  bool ValidarCampos(int campo, bool todo);
  QString Informe() const;
  bool HacerListado(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("controlAlb")); }
  static std::function<QString(const QString&)>& EligeEmpleado();

 private:
  QString tipo_;
  QDate hoy_;
  PantallaLConAlb p_;
};

}  // namespace listados
