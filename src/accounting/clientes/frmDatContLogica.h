#pragma once
// Logic of "Datos Contables. Contabilización de gastos" (frmDatCont): which
// company of which program (accounting "C" or estimation "O") receives the
// expense copies of a client's invoices, and the accounts, withholding key
// and activity of those entries: ten columns of the client's row of
// "Clientes". The window shows the texts, ticks, disabled and hidden
// controls by name; the pickers and the catalog probe are seams.

#include "db/RecordSave.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class frmDatContLogica {
 public:
  std::int32_t CodCli = 0;
  QString Modalidad;                 // "C" or "O"
  QString CadenaEmpresasConta;       // the shared register (Rakoval)
  std::uint8_t NivelContable = 8;
  bool EmpresaConProrrata = false;

  // Texts by control name: txtNomSer, txtEmp, txtCtaPro, txtAct, txtCtaGtos,
  // txtCtaTasas, txtCtaRet, txtCl, txtSubCl, lblEmp, lblPro, lblNivel.
  QMap<QString, QString> Texto;
  bool chkConta = true, chkEstimacion = false, chkProrra = false;
  QSet<QString> Deshabilitados, Ocultos;
  int LargoCuentas = 11;             // maximum length of the account boxes
  QString Foco;
  // The ten columns as stored when the window last read the client: a save
  // writes only what differs from them, and refuses a column changed
  // meanwhile on another workstation where this window changed it too.
  db::Record Leido;

  // ---- seams ------------------------------------------------------------------------
  std::function<bool(const QString& catalogo)> ExisteCatalogo;
  // The accounting-company picker of the program: the code, "" or "0" none.
  std::function<QString(const QString& texto, const QString& cadena, const QString& modalidad)> EligeEmpresa;
  // The ledger picker of the client's company: the account, "" not found, "-1" cancelled.
  std::function<QString(const QString& texto, const QString& cadena, const QString& condicion)> EligeCuenta;
  // The activity picker (RAMAS): the code, "" not found, "-1" cancelled.
  std::function<QString(const QString& texto, const QString& cadena, const QString& condicion)> EligeActividad;

  // The eight reference lines of the withholding keys.
  static const QStringList& ClavesRetencion();
  // The window's fixed captions by the name of the control they label (the
  // dots that lead to the box included; "chkConta": the line of the two
  // program ticks; "chkProrra": the tick's own text); empty when none.
  static QString Etiqueta(const QString& control);
  // The ten columns as the window names them now (a refusal lists them so):
  // each by the caption of its box, the program by the line of its ticks.
  std::vector<std::pair<QString, QString>> Titulos() const;

  frmDatContLogica();

  void Carga();
  void CargarDatosCliente(std::int32_t codigo, QString& modo);
  void AjustaModalidad(bool recarga);
  bool ValidaCampos(int campo, bool todos, bool lupa);
  // Saves what the boxes hold (grabar) or clears the ten columns; false when
  // a check failed or the save was refused (said after it).
  bool GrabarDatos(bool grabar);
  std::uint8_t LeeNivelContable(std::int32_t empresa, const QString& cadena);
  QString LeeRegimenProrrata(std::int32_t empresa, const QString& cadena);
  void ClickConta();
  void ClickEstimacion();
  // Enter in a box: the check of its field; false keeps the focus.
  bool Enter(const QString& campo);
  void CambiaCtaRet(const QString& texto);
  static int NumeroCampo(const QString& campo);

  const QString& t(const QString& c) const;
  void pon(const QString& c, const QString& v) { Texto[c] = v; }
  void habilita(const QString& c, bool si);
  void muestra(const QString& c, bool si);

 private:
  bool empresaDada() const { return t("txtEmp").trimmed().toInt() != 0; }
  QString programa() const;
  QString cadenaCliente() const;
  bool cuenta(const QString& campo, const QString& condicion, bool opcional, bool lupa);
  void ajustaClaves();
  bool graba(const db::Record& editado);
};
