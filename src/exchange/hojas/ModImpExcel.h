#pragma once
// The client workbook import: the sheets "Clientes", "Conceptos" and
// "Cargos" of a workbook filled on the firm's template, read row by row from
// row 2 to the first row whose column 1 is empty, into the open company.
//
// ImportaLibro runs the chosen sheets (clients, then concepts, then charges)
// in one transaction on the company's connection: a workbook that cannot be
// read, a missing sheet or a cell that cannot be converted writes nothing and
// the message names the sheet, row and column. A client or charge whose own
// write fails is undone alone, reported, and the run goes on.
//
//   ModImpExcel::Opciones o;                 // everything on
//   QString error; QStringList avisos;
//   if (!ModImpExcel::ImportaLibro(ruta, o, progreso, avisos, error)) ...;

#include "exchange/workbooks/LibroHojas.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace exchange::hojas::ModImpExcel {

using workbooks::LibroHojas;
using Progreso = std::function<void(const QString&)>;

// ---- cell conversions (on the cell's value and its text as shown) --------------------
// Text A n: upper case, apostrophes removed, cut to n, trimmed. Text B keeps
// the apostrophes.
QString TextoA(const QString& celda, int n);
QString TextoB(const QString& celda, int n);
// The first character of the trimmed text, case unchanged.
QString PrimerCaracter(const QString& celda);
// The leading number of a text, a point the only decimal separator ("12,5"
// gives 12, "1.234" gives 1.234, "" gives 0). A number cell is its value.
double NumeroPunto(const QVariant& valor, const QString& texto);
// Commas become points first, then the leading number ("12,5" gives 12.5,
// "1.234,56" gives 1.234).
double NumeroC(const QVariant& valor, const QString& texto);
// The first comma becomes a point and the whole text must read as a number
// (empty is 0); nullopt otherwise.
std::optional<double> NumeroS(const QVariant& valor, const QString& texto);
// A whole number (a client or agent code): a number cell rounded, a text
// that is a whole number; empty is 0; nullopt otherwise.
std::optional<long long> Entero(const QVariant& valor, const QString& texto);
// The code of the sheet "Conceptos": the first three characters of the
// digits ("0012" gives 1); a code of more than three significant digits
// (1234), or one that is not a number, is nullopt.
std::optional<std::int16_t> CodigoConcepto(const QString& texto);

// ---- rules ---------------------------------------------------------------------------
struct DatosBanco {
  QString banco, cuenta, iban;
};
// The bank data of a client row from its columns R to V (entity, office,
// check digits, account, IBAN): an IBAN of more than 23 characters gives
// bank (its characters 5 to 12) and account (its last 12); else the four
// parts padded with zeros (4, 4, 2, 10) when the entity is given, both empty
// when either reads as 0, and the Spanish IBAN of the 20 digits.
DatosBanco ReglasBanco(const QString& entidad, const QString& oficina, const QString& dc, const QString& cuenta,
                       const QString& iban);
// The company bank of a client: the company's first bank with an IBAN when
// the client has one; otherwise bank 2 when that is bank 1, the bank before
// it when it is higher, 0 when the company has none.
int BancoEmpresaCliente(int primeroConIban, bool clienteConIban);
// Whether a client code fits the code rule: at most six characters written
// in decimal (a minus counts), unless `sinLimite` (the 2020 edition).
bool CodigoAdmitido(long long codigo, bool sinLimite);
// The 2020 edition takes codes of any length.
bool EdicionSinLimiteDeCodigo();
// The lowest bank number of the company whose IBAN is not empty; 0 when none.
int DameBancoConIban(db::Connection& c, int empresa);
bool ExisteConceptoEmpresa(db::Connection& c, int codigo);
bool BorraConceptoEmpresa(db::Connection& c, int codigo);

// ---- sheets (inside the caller's transaction) ----------------------------------------
// Each stops at the first row whose column 1 is empty and raises ErrorCelda
// (sheet, row, column) on a cell that cannot be converted. `avisos` receives
// the rows left out for a reason the user must see.
// `ocultas`: the answers to the hidden register entry's question, asked
// before the caller's unit of work (PreguntaOcultasClientes).
void ImportaHojaClientes(db::Connection& c, const LibroHojas& libro, int hoja, bool codigoHoja, bool mantenerDatos,
                         const Progreso& progreso, QStringList& avisos, const QHash<QString, bool>* ocultas);
// Outside any unit of work: asks, for each client of the sheet the import
// would write whose register entry 0 is hidden, whether to show it again.
QHash<QString, bool> PreguntaOcultasClientes(const LibroHojas& libro, int hoja, bool codigoHoja, bool mantenerDatos);
void ImportaHojaConceptos(db::Connection& c, const LibroHojas& libro, int hoja, bool mantener,
                          const Progreso& progreso);
void ImportaHojaCargos(db::Connection& c, const LibroHojas& libro, int hoja, bool mantener, const Progreso& progreso);

// While it lives, the routines that name the company, the register (and, on
// the embedded engine, tornal) by their connection strings work on `c`,
// inside the transaction the caller holds on it.
class RutasImportacion {
 public:
  explicit RutasImportacion(db::Connection& c);
  ~RutasImportacion();
  RutasImportacion(const RutasImportacion&) = delete;
  RutasImportacion& operator=(const RutasImportacion&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// ---- the run -------------------------------------------------------------------------
struct Opciones {
  bool clientes = true, codigoHoja = true, mantenerClientes = true;
  bool conceptos = true, mantenerConceptos = true;
  bool cargos = true, mantenerCargos = true;
};
// The chosen sheets of the workbook into the open company, in one
// transaction; false with the reason (nothing written) when it ended on an
// error. The client mandates are written once the transaction is committed.
bool ImportaLibro(const QString& fichero, const Opciones& opciones, const Progreso& progreso, QStringList& avisos,
                  QString& error);

}  // namespace exchange::hojas::ModImpExcel
