#pragma once
// The logic of the counter collection of a delivery note (frmCobroAlb),
// without widgets: the change or the amount still owed, the form of payment
// by list position, the amount collected (never above the total) and the
// employee kept per company (key EmpleadoCaja of section "Emp" + company).

#include <QString>
#include <QStringList>

class frmCobroAlbLogica {
 public:
  // List positions: "EFECTIVO" E, "BANCO" B, "TARJETA" J, "TALON" T.
  static const QStringList& FormasPago();
  static QString CodigoFormaPago(int posicion);

  // Opening with the delivery note's total: the tendered amount takes it and
  // the stored employee is proposed.
  void Abre(double total);
  // The difference box, its label and whether it shows in red.
  void CalculaDevolver();
  // A key released on the window: "E", "B" and "T" choose their form of
  // payment; Esc leaves with Tag "ESC". True when the key was one of them.
  bool Tecla(const QString& tecla);
  // "Cobrar" (false) or the print button (true): the employee kept, the
  // outputs filled.
  void Cobrar(bool imprimir);

  static QString Caption();

  // In.
  double importe = 0;
  // Fields.
  double txtCobrar = 0;
  double lblDevolver = 0;
  QString lblADev = QStringLiteral("A Devolver.");
  bool enRojo = false;
  int cmbFPago = 0;
  QString txtCli;  // employee code
  // Out.
  QString FPago;
  bool Imprimir = false;
  double ImpCob = 0;
  QString Tag;
};
