#pragma once
// Helpers of the posting on the linked accounting database: accounts of the
// ledger, the supplier account of the issuing company in a client's books,
// the account check of an expense posting, closed books, earlier entries of
// an invoice, the regime and year dates of an accounting company, the
// per-workstation work table of chosen invoices (TblCtbl), the report of the
// expense invoices left unposted (ErrConta.txt) and the withholding sub-keys.
// The operations keep no state; they read the run-time connection strings
// (MMain::ConexionContaEmisor, ConexionConta, ConexionContaAuxiliar ...).
// Values enter the statements bound; database errors show the error window
// and reach the caller, except in ExisteCuenta.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace ModTrasContaBrelt {

// The journal writer's deletion of one entry and what hangs on it:
// condition ("WHERE dia_Asien =<n> and Dia_Fecha=<date> "), application,
// accounting company, entry number and due-date kind ("", "C" or "P").
using BorradoTraspasoFac = std::function<void(const QString& condicion, const QString& aplicacion,
                                              std::int32_t empresa, std::int32_t asiento,
                                              const QString& tipoVencim)>;

// Whether the account is in the ledger of ConexionContaEmisor. A failed read
// answers false; the provider's unspecified error is also told and sets
// `estado` to "ABRIR".
bool ExisteCuenta(const QString& cuenta, QString& estado);
bool ExisteCuenta(const QString& cuenta);

// The issuing company's supplier account (group 400, by tax id) in the ledger
// of ConexionContaEmisor; created with the default row when missing.
// `digitos` is the account length of that ledger (0: the expense account's).
QString CuentaProveedor(const QString& nif, const QString& cuentaGasto, std::uint8_t digitos = 0);

// The accounts an expense posting needs; the input-VAT accounts (472...) are
// told but never fail the check. Missing accounts go to `faltan`. The
// message is shown, or handed back in `aviso` when given, for a caller that
// shows it once its transaction is over.
bool CompruebaCuentasGasto(const QString& cuentaProveedor, const QString& cuentaGasto,
                           const QString& cuentaRetencion, const QString& cuentaTasas, std::uint8_t digitos,
                           const QString& empresa, QString& faltan, const QString& cuentaIvaSoportado,
                           QString* aviso = nullptr);

// Sub-account digits of an accounting company (8 for "C", 10 otherwise by default).
std::uint8_t DigitosCuentaConta(const QString& empresa, const QString& aplicacion);

// Whether the working year of the journal behind `cadena` holds a closing
// entry; then it is told (kind "I": annotations, other kinds: the invoice).
bool ContabilidadCerrada(const QString& cadena, const QString& ejercicio, const QString& tipo,
                         const QString& factura);

// Deletes the invoice's earlier entries (its 477 lines, or its 472 lines of
// the supplier for an expense posting) through the journal writer.
void BorraAsientosDuderea(const QString& factura, const QDate& fecha, bool gastos, const BorradoTraspasoFac& diario,
                          const QString& nif, const QString& aplicacion, std::int32_t empresa);

// "G" (input VAT), "I" (output VAT), the entry number a line comes from, or "-1".
QString TipoAsiento(std::int32_t asiento, std::int32_t linea);

bool RegimenEspecialActividad(std::int32_t empresa, std::int32_t actividad);
bool RegimenEspecialEjercicio(std::int32_t empresa);

// 0 in force, 1 no such activity, 2 not yet registered, 3 withdrawn.
std::uint8_t EstadoActividad(std::int32_t empresa, std::int32_t actividad, const QDate& fecha);

// First and last date of the accounting year; true when it begins on
// 1 January of the working year.
bool FechasEjercicio(QDate& primera, QDate& ultima, std::int32_t empresa);

// The work table of chosen invoices in the company database: created, or
// emptied of this running program's rows; one row per chosen invoice. Its
// rows are keyed (Usuario) by the running program as its work tables name
// it, so that two users of one computer, or one user running the program
// twice, never post each other's choice.
QString PuestoTblCtbl();
void CreaTblCtbl();
void AnadeTblCtbl(const QString& serie, std::int32_t numero, std::int16_t ejercicio);
// Many rows at once: one statement prepared for all of them.
struct FilaTblCtbl {
  QString serie;
  std::int32_t numero = 0;
  std::int16_t ejercicio = 0;
};
void AnadeTblCtbl(const std::vector<FilaTblCtbl>& filas);

// Appends one error of the expense posting to the report file (header
// first when the file is new) and returns the error text.
QString AnotaErrorGastos(const QString& empresa, const QString& factura, const QString& codigo,
                         const QString& cuentaActividad, const QString& ruta, const QString& detalle);

// Takes the next piece of at most 50 characters off `texto`, cut after the
// last blank within them (at 50 when there is none).
QString CortaTexto(QString& texto);

// The four withholding sub-keys of a key ("H": agricultural ones).
void CargaClavesRetencion(const QString& clave, QStringList& lista);

}  // namespace ModTrasContaBrelt

namespace Mayor {

// The next free account of a group ("400", "430" ...), codes compared as
// numbers; in an empty group the group's first account at the given length.
QString SiguienteCuenta(const QString& cadena, const QString& grupo, std::uint8_t digitos);

// An account with code and title only.
void CreaCuentaTitulo(const QString& cadena, const QString& cuenta, const QString& titulo);

}  // namespace Mayor
