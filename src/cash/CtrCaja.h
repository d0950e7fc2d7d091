#pragma once
// The logic of the cash operation dialog frmCtrCaja, without widgets: the
// operation letter's caption, frame and concept, the case-file and invoice
// lookups with their refusals, the pending amount of an invoice, and the
// concept kept per kind in section "inifac" of Zerorivu.ini. The dialog
// writes no row: its caller reads the fields back when Tag is "0".

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <functional>

class frmCtrCajaLogica {
 public:
  enum class Marco { Ninguno, Empleado, Cliente, Expediente, Duderea, Proveedor };
  // Where the focus goes after a lookup.
  enum class Foco { Sigue, Serie, Numero, Expediente };

  explicit frmCtrCajaLogica(db::Connection& c) : c_(c) {}

  // Set up a new operation, or show one already written.
  void ControlOperacion(const QString& Oper);
  void CDatos(const QString& Cod, const QString& Nom, const QString& Con, double Impt, const QString& Oper,
              const QString& Ser, std::int16_t Ejer, const QString& ET);

  // The concept field's text at load (empty in the design).
  void Carga(const QString& conceptoInicial = {}) { conceptoCarga_ = conceptoInicial; }

  // Accept: the concept kept when it changed; Tag "0".
  void Aceptar();
  // Esc: Tag "1"; nothing written.
  void Cancelar() { Tag = QStringLiteral("1"); }

  // Enter in the case-file field (E): false with its message when the case
  // file is missing or invoiced; else the client name and Txtcli filled.
  bool BuscaExpediente();
  // Enter in the invoice number (F): false with its message (and `foco`)
  // when refused; else the client, the pending amount and ImpFac.
  bool BuscaDuderea(Foco& foco);
  // The year of an invoice number in a series: 0 none, its year when one, the
  // year chosen in the list when several (-1 when none was chosen).
  std::int16_t EjercicioDuderea(const QString& serie, std::int32_t numero);

  // The pick lists, replaceable in tests. EligeDuderea fills TxtNfac and
  // Txtser from the list of `sql`; EligeEjercicio answers the year chosen in
  // the list of `sql` ("" none).
  std::function<void(frmCtrCajaLogica&, const QString& sql)> EligeDuderea;
  std::function<QString(const QString& sql)> EligeEjercicio;

  // What the dialog shows.
  QString Caption = QStringLiteral("Control de Caja: ");
  Marco marco = Marco::Ninguno;
  int Alto = 2130;  // twips; 2700 with the supplier's invoice row
  bool conceptoEditable = true;
  bool codigoEditable = true;
  QString etiquetaConcepto = QStringLiteral("Concepto");
  QString Clave;  // the "inifac" key of the operation's concept
  QString Oper;

  // Fields.
  QString txtEmp, lblNomEmp, Txtcli, lblNomCli, txtNExp, lblCliExp;
  QString txtEjer, Txtser, TxtNfac, lblCliFac;
  QString txtProveedor, lblNomProveedor, txtFacPago;
  QString Txtcon, txtET;
  double txtImp = 0;

  // Results.
  double ImpFac = 0;
  std::int16_t Ejercicio = 0;
  QString EjerCobroFac;
  QString Tag;

  // The invoice pick list's statement for the year and series typed.
  QString SqlListaDuderea() const;

 private:
  db::Connection& c_;
  QString conceptoCarga_;
};
