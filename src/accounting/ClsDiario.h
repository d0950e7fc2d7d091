#pragma once
// One line of the journal of the linked accounting company (table "diario" of
// TnCon<n> / TnBrelt<n>) with everything that hangs on it: VAT book, due
// dates, withholdings, investment records, cash marks. The caller fills the
// public fields line by line and calls Grabar (ordinary lines) or GraApteIva
// (VAT-book lines); the first line of a new entry leaves its number in Asto.
//
// Every write runs in the record's entry scope, opened by the first write: a
// transaction of its own on the accounting connection, or a savepoint inside
// the caller's batch transaction (UsaConexion). Entry and due-date numbers
// are taken inside it, under the numbering locks of "diario" and "vencim".
// Confirma checks that each entry written balances to the cent and commits;
// an unbalanced entry, a failed statement or a key taken by another writer
// undo everything the scope wrote (due dates included) and raise an error
// that names the entry. A record released without Confirma undoes its work.

#include "accounting/AccesoConta.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace contabilidad {
class ClsInvAmrt;
}

// An entry that does not balance, or that could not be written; names the
// entry (year and number) and, when unbalanced, the difference.
class ErrorAsiento : public db::Error {
 public:
  ErrorAsiento(int ejer, std::int32_t asiento, double diferencia, const QString& descripcion);
  int ejer() const { return ejer_; }
  std::int32_t asiento() const { return asiento_; }
  double diferencia() const { return diferencia_; }

 private:
  int ejer_;
  std::int32_t asiento_;
  double diferencia_;
};

class ClsDiario : public contabilidad::AccesoConta {
 public:
  ClsDiario() = default;
  ~ClsDiario() override;

  // ---- public fields, in the record's order ---------------------------------
  bool Anadir = false;            // new line (insert) or existing (update)
  std::int32_t Asto = 0;          // entry number; 0 lets the writer take the next
  QDate Fecha;                    // entry date
  QDate FecAnt;                   // date before an edit
  std::int16_t Ano = 0;           // year into which the line's date is moved
  QString Subcta;                 // account
  double Debe = 0;
  double Haber = 0;
  QString Centro;                 // cost centre ("001" when empty)
  QString CenAnt;                 // cost centre before an edit
  QString DesC;                   // description
  std::int32_t Lin = 0;           // line number
  QString Intra;
  QString BInver;
  std::int32_t NumVen = 0;        // due-date number of the line
  QString CarteVen;               // portfolio of the line's due dates, "C" or "P"
  std::int32_t NumAmor = 0;
  QString RegCie;                 // "A" opening, "C..." closing, empty ordinary
  QString Caja;
  QString CodAmor;
  QString CobroEfec;              // "S" cash-effective, "P" ask, "N" none
  std::int16_t EjerEfec = 0;
  bool PasoVenci = false;         // the due dates of this record were written
  std::uint8_t FPago = 0;         // payment form (fpagos)
  QString PaisNif;
  QString CliNif;
  std::int32_t Ndir = 0;          // address number of the counterpart
  QString Recs_n;
  double PorIva = 0;
  QString Cl190;
  QString Cl193;
  QString SubClave;
  QString Tip193;
  QString Tiva;
  double PorRet = 0;
  double PorRec = 0;
  QString M347;
  QString ArrendLN;
  bool PedRet = false;
  QString CliProv;
  double GtoSS = 0;
  double BaseIva = 0;
  double BIvaSeg = 0;
  QString Duderea;                // invoice number
  double CuoRec = 0;
  QString Cta_Cv;
  QString CtaAmor;
  QString ClaOpe;                 // operation key
  // The posting of invoices set ClaOpe by its own table: where the line's
  // data give no key (ValDefIva), the posting's key is written.
  bool ClaOpeDelTraspaso = false;
  double BaseFac = 0;
  double CuoFac = 0;
  QDate FecExpe;
  QDate FecOpe;
  double BaseCoste = 0;
  QString FacRect;
  QString Tiporecti;
  QString FechaRecti;
  double BaseRect = 0;
  double CuotaRect = 0;
  double RecargoRect = 0;
  std::int32_t NumFac = 0;
  QString PriFac;
  QString UltFac;
  QString CtaGas;
  QString TieneProrra;
  QString Prorra;
  QString ProCla;
  double ProPor = 0;
  double CIvaSeg = 0;
  QString RegulIva;               // "S": VAT settlement line
  QString ConcAcre;
  double CompraBienUsado = 0;
  double Basesi = 0;
  double PorcenSI = 0;
  double CuotaSi = 0;
  double CuoRecSI = 0;
  std::int32_t AptdoIVA = 0;      // box of the VAT return
  QString EstadoSII;
  QString EstadoSIICobroMet;
  QString DescripSII;
  QString RefExterna;
  std::int16_t Tipo0 = 0;
  QDate FecRegCont;
  QDate FecDeduccion;
  QString AnotaCob;
  QString CtaRet;
  double BaseRet = 0;
  double CuoRet = 0;
  QString CtaPago;
  double Supli = 0;
  QString Efectivo;
  QDate CierreI;
  QString Tipofact;
  QString SinIden;
  QString ClRegEspecial;
  QString ClRegEspecial1;
  QString ClRegEspecial2;
  QString DesgloseTO;
  QString EmitTerc;
  QString Art72_61;
  bool EmpFecRegCont = false;
  QString IntraOpe;
  QString IntraCla;
  QString IntraPai;
  std::int16_t IntraPla = 0;
  QString IntraDes;
  QString IntraDoc;
  QString Tipo_Fpa;               // kind of payment: "A", "C" or "S"
  QString PedVenci;
  QString VarCtas;
  bool CtaPersonal = false;
  bool DesdeInvSub = false;
  QString TipoFic;
  QString NomFic;
  QString RutaFic;
  QString Marca;
  QString RefCat;
  bool PregModPlazos = false;
  bool PregCambFisc = false;
  QString Dia_Numdoc;
  QString Dia_Usu;
  QDate Pagofecha;
  std::int16_t Dia_NumIva = 0;
  std::int32_t NumAsto = 0;
  std::int16_t EjerAsto = 0;
  std::int32_t NumVencim = 0;
  QString TipoVencim;
  std::int16_t EjerVencim = 0;
  std::uint8_t PlazoVencim = 0;
  QString CriCP;                  // "Z": cash criterion
  double TotReten = 0;
  double TotSupli = 0;
  bool PasoCriCP = false;
  double BaseImpOpIntra = 0;

  // ---- entry scope ------------------------------------------------------------
  // Checks that each entry written balances and makes the work final (or
  // hands it to the caller's transaction). Raises ErrorAsiento, after undoing
  // the scope's work, when one does not.
  void Confirma();
  // Undoes everything the scope wrote.
  void Descarta();
  bool AmbitoAbierto() const { return ambito_.has_value() || ambitoPrestado_; }
  // The caller holds a savepoint around the writer's work and goes back to
  // it whenever that work is undone or not confirmed: the scope then opens
  // no unit of its own, and undoing it leaves the rows to the caller.
  void AmbitoDelLlamador(bool si) { ambitoDelLlamador_ = si; }

  // ---- questions asked before the entry's unit of work ----------------------------
  // The answers to the questions of a line (VAT settlement, VAT book,
  // withholdings file, fiscal data of the entry, the cash window, subsidies
  // book) decide what is written, so they are asked before the entry scope
  // opens: the caller
  // sets each line's fields as it will for Grabar (GraApteIva) and calls
  // PreguntaGrabar with Grabar's arguments (PreguntaIva), line by line in the
  // order it will write them, before the first write. Grabar then takes that
  // line's answers instead of asking; the first line written while no scope
  // is open asks its own questions before opening it. The fiscal lines and
  // the entry's collection year the answers were about are read again under
  // the lock: when another
  // workstation changed them meanwhile, the scope is undone, the change is
  // said and ErrorAsiento raised. Warnings and error windows that come while
  // the scope is open are shown once it has been undone or committed.
  void PreguntaGrabar(bool DesdeZerorivu, bool PedVenci, bool Apertura, bool TraspasoExterno, bool ModifIva,
                      bool SigEjer = false, bool Cierre = false, bool AnotaApteSigEjer = false, bool FactExcel = false);
  void PreguntaIva();

  // ---- writing a line -----------------------------------------------------------
  void GrabarDiario(bool DesdeZerorivu, bool PedVenci, bool Apertura, bool TraspasoExterno, bool ModifIva,
                    bool PedSubven = false, bool ApteClaX = false, bool FactExcel = false);
  void Grabar(bool DesdeZerorivu, bool PedVenci, bool Apertura, bool TraspasoExterno, bool ModifIva,
              bool SigEjer = false, bool Cierre = false, bool AnotaApteSigEjer = false, bool FactExcel = false);
  // Payment day of an account in "Mayor" (0 when none).
  std::uint8_t DameDiaPago(const QString& cuenta);

  // ---- updates of posted lines -------------------------------------------------
  void ActualizaConciliacion(std::int32_t asiento, const QString& marca);
  void ActualizaClaveOperacion(const QString& Clave, const QString& Cta);
  void ActualizaValorIntra(const QString& intra, std::int32_t asiento, int mEjer);
  void ActualizaValorCriCP(const QString& criCP, std::int32_t asiento, int mEjer, std::int32_t numVen,
                           const QString& carteVen);
  void AdjuntaFichero(const QString& RFic, const QString& Nfic, const QString& Tfic, std::int32_t asiento, int mEjer);
  void ActualizaDatosFiscalesAsiento();
  bool VariosNifEnAsiento();

  // ---- VAT-book line -------------------------------------------------------------
  void GraApteIva(bool desdeGrabar, bool DesdeTraspaso);
  void CargaDatosIva();
  QString DameDebeHaber() const;
  QString DameTipoAsiento() const;

  // ---- settings and marks --------------------------------------------------------
  void ValDefIva();
  void ValDefNor();
  std::int32_t DameNumeroAsiento(bool sigEjer);
  void AjustaAnoFecha();
  void GraFecAsto();
  void ActualizaCentroAsiento();
  void GrabaRetencionEnIva();
  QString PideRetencion(const QString& tipo, const QString& clave, double base, double porcentaje, double importe);
  bool CuentaAmortizable(const QString& grupo);
  // The answers of CuentaAmortizable kept by a batch for its whole run (no
  // posting changes the plan); none: each question is read.
  QHash<QString, bool>* PlanAmortizable = nullptr;
  // The last entry number taken in each year by a batch that holds the
  // journal's numbering for its whole run (none: each entry reads it). The
  // batch forgets them whenever its own work is undone or entries deleted.
  QHash<int, std::int32_t>* UltimoAsiento = nullptr;
  // A line that cannot be written is shown before ErrorAsiento is raised;
  // a batch that ends its run with the error and shows it after its
  // transaction clears this, so that no box waits inside the transaction.
  bool MuestraFallos = true;
  // A batch that writes an entry's lines one after the other and reads
  // nothing of them until the entry's end sets this: on the server each
  // new line goes without waiting for its answer, and LeeApuntes (or
  // Confirma) reads the answers together, so an entry costs one wait
  // instead of one per line. A refused line is named as when it is read at
  // once (ErrorAsiento).
  bool ApuntesEnCola = false;
  // Reads the answers of the lines sent and not yet answered: a refused
  // line raises ErrorAsiento, named; a failure that is not a line's own
  // (a write sent before it) is thrown as it came. A batch calls it too
  // where another statement has thrown, so that a line's refusal read
  // there is still named as the line's: the lines are kept, their scope
  // undone or not, until the next scope opens.
  void LeeApuntes();
  // The entry being written will be locked at its end (BloquearDuderea):
  // its lines of the working year are written locked already, so that the
  // lock has nothing left to change.
  bool BloqueoPrevisto = false;
  void MarcarEfectivo(std::int32_t asiento, std::int32_t linea, bool marca, std::int16_t ejerEfecto);
  std::int16_t DameEjerEfecAnt(std::int32_t asiento);
  QString DameCobEfec(std::int32_t asiento);
  bool CuentaConDirPair(const QString& cuenta);
  void PideReferenciaCatastral();
  void Gra_RefCat(const QString& cuenta);

  // ---- cash criterion (ClsDiarioAsientos.cpp) --------------------------------------
  // Rewrites the VAT breakdown ("VencimDes") of every cash-criterion
  // instalment of the due date NumVen by the VAT groups of entry Asto; "C"
  // collections (output VAT, 477), anything else payments (input VAT, 472).
  void GrabaApunteCriterioCaja(const QString& cartera);
  // Marks the entry and its due dates as cash criterion and writes the
  // breakdown, once per record, from a "Z" VAT line.
  void AnotaApunteCriterioCaja();
  // Leaves input-VAT lines of VAT kind 5 out of a statement on "diario".
  QString ExcluirIVA5() const;

  // ---- refunds, VAT boxes, locks --------------------------------------------------
  // The two-line entry of a returned instalment: debit again to the account
  // that carries the due date, credit to the collection account.
  void GrabaAptDevolucion(const QDate& fecha, std::int32_t numVen, std::int32_t plazo, std::int32_t ejer);
  // Gives a VAT-return box to every VAT line of the year stored without one.
  void RellenaApartadoIVA();
  void BloquearDuderea();
  bool ExisteAsiento();
  // The attached document of entry Asto into NomFic, TipoFic and RutaFic.
  void DameValoresFicherosAdjuntos();

  // ---- deletion of posted entries ---------------------------------------------------
  // condicion: "WHERE ..." built by the program; on return the extended
  // condition. asiento -1 deletes every entry selected, 0 the entry of the
  // first line selected (written back), n that entry. cartera ("C", "P" or
  // empty) deletes the entry's own due dates of that portfolio; cleared in
  // the range form. The accounting rows go in the entry scope (Confirma makes
  // them final); the notes of the deleted entries, which live in another
  // catalog, are removed after the commit.
  void BorradoTraspasoFac(QString& condicion, const QString& aplicacion, std::int32_t empresa,
                          std::int32_t& asiento, QString& cartera);
  // The same on the record's own database; notes and intra-EU book only on
  // request; releases the bank-statement lines posted into the entries.
  void NuevoBorrado(QString& condicion, std::int32_t& asiento, QString& cartera, bool borrarNotas,
                    bool borrarIntra);

  // ---- intra-EU operations book -----------------------------------------------------
  bool CargaLibIntra();
  // Writes the intra-EU columns of line Lin and replaces the entry's book row
  // (keeping its NumOp); soloBorrar removes the row only.
  void GrabarLibIntra(bool& soloBorrar);

 private:
  double DameTotalDuderea(std::int32_t asiento, const QString& raiz, std::int32_t ejer);
  void ReabreVencimientos(std::int32_t asiento, const QString& condicion);
  void leeFicherosAdjuntos(std::int32_t asiento);
  struct FormaBorrado;
  void borra(QString& condicion, std::int32_t& asiento, QString& cartera, const FormaBorrado& forma);
  void borraEnAmbito(QString& condicion, std::int32_t& asiento, QString& cartera, const FormaBorrado& forma);
  QStringList asientosDe(const QString& sql);
  // A statement on another catalog that runs once the scope has committed.
  void trasConfirmar(const QString& sql, const db::Params& valores) { pendientes_.push_back({sql, valores}); }
  struct Pendiente {
    QString sql;
    db::Params valores;
  };
  std::vector<Pendiente> pendientes_;

  // The questions of one line and their answers, by line number, from the
  // reading pass until the line is written.
  struct FilaFiscal {
    std::int32_t lin = 0;
    QString pais, nif;
  };
  struct Respuestas {
    std::optional<bool> liquidacion, libroIva, retenciones, subvenciones, todosFiscales;
    std::map<std::int32_t, std::optional<bool>> cambioFiscal;  // by the fiscal line asked about
    bool fiscalesLeidos = false;
    std::vector<FilaFiscal> filasFiscales;  // the entry's fiscal lines as they were asked about
    // The cash window's answer, and the entry's earlier year of collection
    // it was shown with.
    struct Cobro {
      std::int16_t anterior = 0;
      std::int16_t ejer = 0;
      QString efectivo;
    };
    std::optional<Cobro> cobro;
  };
  std::map<std::int32_t, Respuestas> respuestas_;
  // The entry's fiscal lines as the lines of the reading pass will leave
  // them (by line; none: the line will not count as one).
  std::map<std::int32_t, std::optional<std::pair<QString, QString>>> fiscalesPrevistos_;
  void preparaLinea(Respuestas& r, bool DesdeZerorivu, bool Apertura, bool TraspasoExterno, bool Cierre,
                    bool FactExcel);
  // Step 9.1 of Grabar: whether the VAT line goes to the VAT book (its
  // questions).
  bool pasaAlLibroIva(Respuestas& r);
  bool subvencion(bool Apertura, bool TraspasoExterno, bool Cierre, bool FactExcel) const;
  // Step 12 of Grabar: whether the cash window is shown, and the window.
  bool ventanaDeCobro(bool DesdeZerorivu, bool Apertura, bool TraspasoExterno, bool FactExcel) const;
  void cobroEnEfectivo(Respuestas& r, bool preparando);
  // The fiscal lines' questions: in the reading pass asked, and a Yes noted
  // in the lines expected; when writing, the lines read again under the
  // lock (changed since they were asked about: ErrorAsiento) and changed.
  void datosFiscales(Respuestas& r, bool preparando);
  std::vector<FilaFiscal> filasFiscales();
  // A line of a fiscal account the reading pass expects written (with its
  // tax data) or not.
  void anotaFiscalPrevisto(bool escrita);

  // A failed statement's window, once the scope has been undone (none in a
  // batch that shows its errors itself).
  void muestraFallo(const db::Error& e, const QString& sql) override;
  // Shown now when no unit of work is open, else once the scope has ended.
  void avisa(std::function<void()> aviso);
  void muestraAvisos();
  std::vector<std::function<void()>> avisos_;

  // Opens the entry scope on first use.
  void abreAmbito();
  void anotaAsiento(int ejer, std::int32_t asiento) { asientos_.insert({ejer, asiento}); }
  void inserta(const QString& sql, const db::Params& valores, int ejer);
  // A line that could not be written: said (MuestraFallos) and raised.
  [[noreturn]] void apunteRechazado(const db::Error& e, const QString& sql, std::int32_t lin, std::int32_t asto,
                                    int ejer);
  // The lines sent without their answer (ApuntesEnCola), in their order.
  struct ApunteEnCola {
    db::Affected respuesta;
    QString sql;  // as sent: a failure of its own names it
    std::int32_t lin = 0;
    std::int32_t asto = 0;
    int ejer = 0;
  };
  std::vector<ApunteEnCola> enCola_;
  // Rewrites the record's line (and the entry's date and centre when they
  // changed); a line deleted meanwhile raises ErrorAsiento.
  void actualizaLinea(const QString& sql, const db::Params& valores, int ejer);
  void pasoVencimientos(bool DesdeZerorivu, bool TraspasoExterno);
  void pasoInversiones();

  // Step 13 of Grabar: the entry's reconciliation cleared; within one scope
  // only the line written after the first time (the rest stays locked).
  void limpiaConciliacion();

  std::optional<db::NestedTransaction> ambito_;
  bool ambitoDelLlamador_ = false;
  bool ambitoPrestado_ = false;  // open, inside the caller's savepoint
  std::set<std::pair<int, std::int32_t>> asientos_;
  // Entries (year, number) whose reconciliation this scope has cleared.
  std::set<std::pair<int, std::int32_t>> conciliadas_;
  // Entries numbered in this scope (no rows of their own before it); true
  // while every line written to it carried the cleared reconciliation mark,
  // so that clearing the whole entry would change nothing.
  std::map<std::pair<int, std::int32_t>, bool> frescos_;
  // Set by Grabar while the line will get its reconciliation mark cleared at
  // the end: the insert then writes it cleared at once.
  bool limpiaraConciliacion_ = false;
  bool lineaLimpia_ = false;  // the last line inserted carried the cleared mark
  std::int32_t asientoBloqueado_ = 0;  // the entry whose lines BloqueoPrevisto writes locked
};

// The operation key and the box of the VAT return of a VAT line, from the
// line's VAT-book data. Pure: they read the record and change nothing.
namespace ClaveIva {
QString CalculaClaveOperacion(const ClsDiario& d);
// The box the line gets; where the rules leave it unchanged, d.AptdoIVA.
std::int32_t CalculaApartadoIVA(const ClsDiario& d);
// The rules of special regime 08, from the box so far; adds 1000.
std::int32_t CalculaApartadoIVA08(const ClsDiario& d, std::int32_t apartado);
}  // namespace ClaveIva
