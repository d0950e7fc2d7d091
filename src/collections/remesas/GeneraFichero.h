#pragma once
// The bank file of a remittance: the lines of `soporte` marked "P" written in
// the banking association's fixed-width layouts 19 and 58 (162 characters a
// record) or 32 (bills, 150 characters), or handed to the SEPA writer, plus
// the history of generated remittances and the collection of the remitted
// invoices. The window Frmgendis (FrmgendisLogica) drives it:
//
//   auto lineas = fichero::LeeLineas(c, porVencimiento);
//   auto faltas = fichero::CompruebaLineas(c, lineas, datos);   // before anything is written
//   QStringList registros = fichero::GeneraFicheroAeb(lineas, datos, cobro);
//
// The record builders are plain functions of the lines and the window's
// values; every lookup they need (debtor, bank branch, invoice due date,
// mandate) is made beforehand by CompruebaLineas, so a line that cannot be
// written refuses the whole file before the first write.

#include "collections/sepa/ClsSepa.h"
#include "db/Database.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace collections::fichero {

// A remittance that cannot be written; the text is ready for the user.
class ErrorFichero : public std::runtime_error {
 public:
  explicit ErrorFichero(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};

// The client behind a line: the debtor of the SEPA files and the drawee of
// the bills file. Joined texts are empty when one of their parts is missing.
struct Deudor {
  QString cli_nif;
  QString cli_nom;   // first surname, second surname, name
  QString dom;       // street type, street, " N.- ", number, floor (SEPA)
  QString Pobla;     // postcode, town (SEPA)
  QString dir_pro, dir_pais;
  QString domLetra;  // street type and street (bills file)
  QString Cli_cpo;   // postcode (bills file)
  QString Cli_Ban;   // the client's bank branch code
};

// One line of `soporte`, as stored, and what was looked up for it.
struct LineaSoporte {
  QString sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, sop_cta, sop_pts, sop_f01, sop_f02, sop_fac;
  std::array<QString, 5> sop_op;
  QString sop_ent, sop_bemp, sop_ctab, Sop_Mar, Sop_c1, Sop_n1, serie, sop_numfac;
  QString Ibancli, Biccli, Ibanemp;
  QDate sop_fec;  // null when empty or of year 1900 or earlier
  QDate FVenci;   // likewise
  std::int32_t Sop_CodCli = 0;
  std::int32_t Sop_Lin = 0;
  // Due-date grouping (financed files charged at each due date).
  std::int64_t TotalGr = 0, NumFicGr = 0, Total = 0, NumFic = 0;

  // Looked up by CompruebaLineas.
  bool hayDeudor = false;
  Deudor deudor;
  bool haySucursal = false;
  QString Ban_pob, Ban_cpo;
  QDate vencimientoFactura;  // Fac_ven of the line's invoice, null when none
  QString referenciaMandato;  // 35 characters
  QDate firmaMandato;

  // sop_pts as a number of cents (0 when it holds no number).
  std::int64_t centimos() const;
};

// The window's values a generation uses.
struct DatosFichero {
  QString CodigoNorma;  // "19.44", "19.14", "19.15", "19", "58", "32"
  QString ruta, fichero, ext;
  QString sufijo;  // presenter suffix, 3 characters
  QString nifPre, nomPre, nifOrd, nomOrd;
  QDate fcon, feccar;
  bool desglose = false;
  bool financiado = false;
  bool vencimiento = false;
  // Bills file options ("Opciones Norma 32").
  std::int16_t NOrd = 1;
  QString Cgas = QStringLiteral("0");
  // The company, for the bills file and the mandates.
  std::int32_t codEmpresa = 0;
  QString cpoEmpresa, pobEmpresa;
  QString ejercicio;  // working year

  // Folder, "\" unless it ends with one, name, ".", extension.
  QString RutaFichero() const;
  bool esSepa() const { return CodigoNorma.startsWith(QStringLiteral("19.")); }
  bool porVencimiento() const { return financiado && vencimiento; }
};

// Field rules of the fixed-width records.
QString CampoNif(const QString& nif);                      // trimmed, zero-filled, rightmost 9
QString CampoNombre(const QString& nombre);                // first 30, blank-filled
QString FechaDDMMAA(const QDate& fecha);                   // DDMMYY
QString CampoNumero(std::int64_t valor, int ancho);        // zero-filled
QString CodigoPlaza(const QString& codigoPostal);          // 2 characters then "0000000"

// ---- The line set ----------------------------------------------------------

// The lines marked "P" in the order of the file: by sop_ban, sop_cli,
// sop_f02, or by due date first when `porVencimiento` (then every line
// without FVenci first takes its invoice date, and the group and file totals
// are filled; a line left without any date is charged, grouped and counted
// at `cargo`, as the SEPA driver writes it).
std::vector<LineaSoporte> LeeLineas(db::Connection& c, bool porVencimiento, const QDate& cargo = {});

// The day a line is charged in a file collected at each due date: its due
// date, unless that is missing or earlier than the file's charge date
// `cargo` (an overdue invoice, or a line that took its invoice date), which
// is then the day; no line asks collection before the file's own date.
QDate DiaDeCargo(const LineaSoporte& l, const QDate& cargo);

// Everything the file needs of each line: the debtor (SEPA, bills), the bank
// branch (bills), the invoice's due date (58, 32), the mandate (SEPA), one
// creditor account for all. Returns one text per line that cannot be
// written; empty when the file can be made.
QStringList CompruebaLineas(db::Connection& c, std::vector<LineaSoporte>& lineas, const DatosFichero& d);

// The due date of a line as DDMMYY: its invoice's, else the charge date
// ("000001" for the bills file).
QString VencimientoLinea(const LineaSoporte& l, const DatosFichero& d);

// ---- Fixed-width route -------------------------------------------------------

// Called after each line has been written (the collection step).
using PasoCobro = std::function<void(const LineaSoporte&)>;
using Progreso = std::function<void(int porcentaje)>;

// Whether a bills file (32) of that many lines fits its count fields: the
// bills in 6 digits and the 3 × bills + 4 records in 7.
bool CabenLosEfectos32(std::int64_t lineas);

// The records of layout 19, 58 or 32 (by d.CodigoNorma), each without its
// line end. Throws ErrorFichero when a total or count does not fit its field.
QStringList GeneraFicheroAeb(const std::vector<LineaSoporte>& lineas, const DatosFichero& d,
                             const PasoCobro& cobro = {}, const Progreso& progreso = {});

// ---- SEPA route ----------------------------------------------------------------

// What the SEPA drivers hand their values to and call; the real one writes
// through ClsSepa, a test's records.
class EscritorSepa {
 public:
  virtual ~EscritorSepa() = default;
  // The writer's members, set by the drivers before each call.
  ClsSepa& S() { return valores_; }
  QString IbanEmpresa;
  virtual void GeneraLinea(bool financiado) = 0;
  virtual void GeneraTotales() = 0;
  virtual void InicioFichero_XmlFinanciado() = 0;
  virtual void CabeceraFichero_XmlFinanciado() = 0;
  virtual void InicioGrupo_XmlFinanciado() = 0;
  virtual void IdentificacionGrupo_XmlFinanciado(std::int32_t grupo) = 0;
  virtual void Grupo_XmlFinanciado() = 0;
  virtual void FinGrupo_XmlFinanciado() = 0;
  virtual void FinFichero_XmlFinanciado() = 0;

 protected:
  ClsSepa valores_;
};

// ClsSepa writing to `destino` (the temporary name of the file) whatever
// FicheroSalida says.
std::unique_ptr<EscritorSepa> EscritorSepaReal(const QString& destino);

// 0 for "19.14", 3 for "19.15", 1 for "19.44".
std::int32_t NormaSepa(const QString& codigo);
// The manual concept, trimmed, made exactly 140 characters.
QString ConceptoManual(const QString& texto);
// The 140-character remittance information of a line without manual concept.
QString ConceptoAutomatico(const LineaSoporte& l);
// The BIC of the open company's bank with that IBAN (numeric bank number).
QString BicBancoEmpresa(db::Connection& c, std::int32_t empresa, const QString& iban);

// One GeneraLinea per line and GeneraTotales; `concepto` empty gives each
// line its automatic concept.
void GeneraSepa(const std::vector<LineaSoporte>& lineas, const DatosFichero& d, const QString& concepto,
                const QString& bicEmpresa, EscritorSepa& w, const PasoCobro& cobro = {},
                const Progreso& progreso = {});
// Financed XML charged at each due date: one payment block per due date.
void GeneraSepaVencimientos(const std::vector<LineaSoporte>& lineas, const DatosFichero& d,
                            const QString& concepto, const QString& bicEmpresa, EscritorSepa& w,
                            const PasoCobro& cobro = {}, const Progreso& progreso = {});

// ---- History and collection --------------------------------------------------------

// Adds FVenci to SoporteHist and creates SoporteHistAgr when missing.
void AmpliaSoporteHist(db::Connection& c);
void CreaSoporteHistAgr(db::Connection& c);
// Copies the "P" lines and their grouped invoices under the file name, the
// charge date and the next Orden of that pair; returns the Orden (and the
// number of lines copied in `copiadas`).
std::int32_t GuardaHistoricoSoporte(db::Connection& c, const QString& nombre, const QDate& fecha,
                                    std::int64_t* copiadas = nullptr);

// What the collection step keeps over one generation, inside the caller's
// transaction: payments on account numbered from the highest Ent_Lin, read
// once under the numbering lock, and the lines that group invoices in
// SoporteAgr, read once.
class NumeradorEntregas {
 public:
  explicit NumeradorEntregas(db::Connection& c) : c_(c) {}
  std::int64_t siguiente();
  bool agrupada(std::int32_t linea);

 private:
  db::Connection& c_;
  std::int64_t ultimo_ = -1;
  bool leidas_ = false;
  QSet<std::int32_t> agrupadas_;
};

// The collection step of one line: its invoices (those grouped in
// SoporteAgr, or the line's own) get a bank payment on account for what they
// owe when `registraEntregas`, and "PAGADA" when `dudereaDebito` is "D";
// each invoice is updated by its own series, year and number, and told
// (AvisaDudereaCambiada) once the caller's transaction commits.
void CobraZerorivuSoporte(db::Connection& c, const LineaSoporte& l, const QDate& fecha, bool registraEntregas,
                          const QString& dudereaDebito, const QString& ejercicio, NumeradorEntregas& numeros);

// ---- Presenter suffix per company bank ----------------------------------------------

// The first non-empty Emp_SufPres of the open company's banks whose IBAN is
// that of a remittance line.
QString SufijoPresentadorBanco(db::Connection& c, std::int32_t empresa);
// Every bank row with that IBAN keeps the suffix.
void GuardaSufijoBanco(db::Connection& c, const QString& iban, const QString& sufijo);

}  // namespace collections::fichero
