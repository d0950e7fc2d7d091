#pragma once
// The logic of the payments-on-account window frmEntregas, without widgets:
// the list of one document's payments and their total, the browse, add and
// modify modes, the entry fields with their Enter rules (cash flag, account
// expansion, employee, the cash-close warning) and the writes, which go
// through the routines of Entregas.h.

#include "cash/Entregas.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class frmEntregasLogica {
 public:
  enum class Modo { Browse, Anadir, Modificar };

  explicit frmEntregasLogica(db::Connection& c) : c_(c) {}

  // The opener's settings.
  QString Origen;
  QString Pantalla;
  std::int32_t Cliente = 0;
  std::int32_t Codigo = 0;
  QString Serie;
  std::int16_t Ejercicio = 0;
  QDate Fecha;            // proposed for a new payment; invalid: none
  std::int32_t NFacAlb = 0;
  double TotEntFac = 0;
  bool Discrepancia = false;  // read by the invoice window

  // The employee picker (ComunF.EligeEmpleado on the typed text): the code
  // accepted, "" none. Replaceable in tests.
  std::function<QString(const QString& typed)> EligeEmpleado;

  // Loading and first activation.
  void CargaEntregas();
  // The statement (and its values in `p`) of the rows the list shows.
  QString SqlLista(db::Params& p) const;
  QString Caption() const;
  // On the first activation, kind "F": the discrepancy message when the
  // invoice's recorded sum differs from the listed total.
  void PrimeraActivacion();

  const std::vector<Entregas::Entrega>& Lista() const { return lista_; }
  double Total() const { return total_; }
  int Actual() const { return actual_; }
  void setActual(int fila);
  Modo modo() const { return modo_; }

  // Toolbar state for the current row.
  bool modificarActivo = false, borrarActivo = false;

  // Switches modes; false (with the case file's message) when refused.
  bool EstableceModo(Modo m);

  // The entry fields.
  QString Txtfec, TxtImporte, txtET, txtConta, txtCtaCtb, Txtage;
  bool contaEditable = false, ctaEditable = false, empleadoEditable = false;

  // Changes of the form of payment.
  void CambiaFormaPago();
  // Enter in each field. True when the Enter goes on (the field moves on),
  // false when swallowed. `grabado` tells whether a save ran.
  bool EnterEmpleado();
  bool EnterFecha();
  bool EnterFormaPago(bool& grabado);
  bool EnterCaja(bool& grabado);
  bool EnterCuenta(bool& grabado);

  // Save (toolbar or the Enter rules): true when the row was written.
  bool GrabaEntrega();
  // Delete on the current row, after the question.
  bool Borra();
  // Print the current row's receipt (to `pdf` when given).
  bool ImprimeRecibo(const QString& pdf = {});
  // Exit: true when the window closes (false back to browse while editing).
  bool Salir();

 private:
  bool ValidaCampos(int campo, bool todos);
  Entregas::Documento documento(const QString& kind) const;
  db::Connection& c_;
  db::Record documentoLeido_;  // what new payments go under, as the list was read
  std::vector<Entregas::Entrega> lista_;
  double total_ = 0;
  int actual_ = -1;
  Modo modo_ = Modo::Browse;
};
