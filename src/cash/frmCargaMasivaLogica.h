#pragma once
// The logic of the bulk collection frmCargaMasiva ("Carga Masiva"), without
// widgets. "&Cargar" fills this workstation's work table CobFac with the
// owed invoices of one client (or, unticked, of a collaborator too) in a
// series and a range of numbers and dates, all marked; the user unmarks rows
// and sets each row's form of payment; "&Traspasar" collects every marked
// invoice at the cash desk: its state "PAGADA", a payment on account of its
// whole pending amount and Fac_Ent increased by it. The whole transfer is one
// transaction, its payment numbers taken inside it: a failure leaves every
// invoice as it was.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class frmCargaMasivaLogica {
 public:
  explicit frmCargaMasivaLogica(db::Connection& c) : c_(c) {}

  // "F" limits the list to owed and returned invoices.
  QString Tipo = QStringLiteral("F");

  // Fields.
  QString txtCli, nombreCliente;  // the client's name, as the picker leaves it in the field's tag
  bool chkColaborador = true;     // "Ver sólo sus zerorivu "
  QString Txtser1;
  QString txtFacIni, txtFacFin;
  QDate txtFecIni, txtFecFin;
  QString txtCon, txtET;
  QDate txtFecCobro;
  QString Lbltit;
  QString Ttot;
  bool traspasarActivo = false;
  // The field that takes the focus after a failed check.
  QString foco;

  // The defaults: series "01", invoices 1 to 999999999, the working year's
  // dates, "COBRO FRA", "E", today, own invoices only; the list emptied.
  void Inicializa();
  // The pickers, replaceable in tests: the client chosen for the text (its
  // name into `nombre`), the series chosen from the list; empty when none.
  std::function<QString(const QString& texto, QString& nombre)> EligeCliente;
  std::function<QString()> EligeSerie;
  // Checks the client (0), the series (1) or both.
  bool ValidaDatos(int cual, bool todos);
  void PonTitulo();

  // This workstation's work table.
  static QString Tabla();
  // "&Cargar": false when a check fails.
  bool CargaZerorivu();

  struct Fila {
    std::int32_t Fac_cod = 0;
    QString serie, Fac_est;
    QDate fac_fec;
    double fac_tot = 0, fac_ent = 0, Total = 0;
    std::int32_t Cli_cod = 0;
    std::int16_t Ejer = 0;
    QString FP;
    bool Marca = true;
    QString Cliente;
  };
  // The rows of the work table in the list's order (Ejer, Fac_cod).
  const std::vector<Fila>& Filas() const { return filas_; }
  void LeeFilas();
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  // The name line of the current row.
  QString lblNomCli() const;

  // Enter on a row flips its mark; a letter B, E or T sets its form of payment.
  void CambiaLinea(bool marca, const QString& formaPago);
  // A key typed on the list: changes the form of payment when it is B, E or T
  // and differs from the row's.
  void Tecla(const QString& letra);
  // The total of the marked rows, "#,##0.00".
  QString TotalMarcado();
  // "&Traspasar": one transaction; "Proceso Terminado." and the list again.
  bool TraspasaCobros();
  // Called for each invoice inside the transfer, after its writes (tests make it fail).
  std::function<void(const Fila&)> TrasCobrar;

  // Esc or "&Salir": true when the window closes (a selection is cleared first).
  bool Salir();

 private:
  db::Connection& c_;
  std::vector<Fila> filas_;
  int actual_ = -1;
};
