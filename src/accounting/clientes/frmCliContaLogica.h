#pragma once
// The transfer of clients to the ledger ("mayor") of a company of the
// accounting program, shared by the review of every client (frmCliConta) and
// the account of one client or supplier (Frmctacon): the request panel and
// its four checks, the check of the accounting database, the account writer
// with the supplementary account, and the length check against the ledger.
//
// Each client's accounts (its own and the supplementary one) are written in
// one transaction on the accounting connection, so a failure never leaves a
// bare account behind. The window shows the texts, ticks, disabled and
// hidden controls by name; the pickers and the catalog probe are seams.

#include <QMap>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class Connection;
class Recordset;
}

class frmCliContaLogica {
 public:
  // Frmctacon: one client, the two-stage panel.
  bool UnCliente = false;
  // The supplier card opened the window: the row is read from "Proveedo".
  bool DesdeProveedores = false;
  QString Clicod;               // Frmctacon: the record's code
  QString Tag;                  // Frmctacon: the account typed on the card

  QString Cuenta;
  std::uint8_t Nivel = 0;
  bool PrimeraVez = true;
  QString CadenaRakoval;        // the shared register on the configured server
  QString Ini = QStringLiteral("c:\\tornalw\\Zerorivu.ini");

  // Texts by control name: caption, txtEmp, txtFPago, txtCtaTasas,
  // txtSerConta, Label3, lblCli, txtCcta, txtNif, Txtnom.
  QMap<QString, QString> Texto;
  bool chkCtaSup = false, Chk347 = true, chkExclu = true, ChkModBan = false;
  QSet<QString> Deshabilitados, Ocultos;
  QString Foco;
  bool Cerrar = false;          // the window must close

  // ---- seams --------------------------------------------------------------------
  std::function<bool(const QString& catalogo)> ExisteCatalogo;
  // The accounting-company picker of program "C": the code ("" none); sets the level.
  std::function<QString(const QString& texto, const QString& cadena, std::uint8_t& nivel)> EligeEmpresa;
  // The payment-method picker of the accounting company: the code ("" none).
  std::function<QString(const QString& texto, const QString& cadena)> EligeFPago;

  frmCliContaLogica();

  void Carga();
  void Activa();
  bool CompruebaDatos(int paso, bool todos, bool mensajes);
  bool CompruebaBaseContable();
  void ClickCtaSup(bool marcado);
  // Enter in a box of the request panel; false keeps the focus.
  bool Enter(const QString& campo);
  // frmCliConta: the review of every client.
  void Traspasar();
  // Frmctacon: "&Aceptar" (create, or show the account panel) and "&Continuar".
  void CrearCuenta();
  void ActualizarCuenta();

  // The client rows, with what the account writer reads.
  QString SentenciaClientes(const QString& condicion) const;
  void TraspasaCuenta(bool nueva, const db::Recordset& cliente, bool cambiaBanco);
  void CreaCuentaSuplementaria(const db::Recordset& cliente, const QString& raiz, bool cambiaBanco);
  bool CompruebaNivelMayor(const db::Recordset& cliente, const QString& cuentaMayor);

  const QString& t(const QString& c) const;
  void pon(const QString& c, const QString& v) { Texto[c] = v; }
  void habilita(const QString& c, bool si);
  void muestra(const QString& c, bool si);

 private:
  QString tabla() const { return DesdeProveedores ? QStringLiteral("Proveedo") : QStringLiteral("Clientes"); }
  bool existeCuenta(const QString& cuenta, QString* nif = nullptr, QString* titulo = nullptr, bool* nulos = nullptr);
  // The client's accounts in one transaction; the settings written after it.
  void escribe(bool nueva, const db::Recordset& cliente, bool cambiaBanco);
  void cerrarPorError(const QString& descripcion);
  // The accounting connection of the client's transaction, while it runs.
  db::Connection* enCurso_ = nullptr;
};
