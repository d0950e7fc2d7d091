#pragma once
// The record of one registration case file: its header (one row of
// Expedien) and its registration document (one row of DocMat, found by
// Mat_Exp). It loads both rows by case number, with the defaults of a case
// file that has none, tells the state and the header lock, copies itself
// into the registration window and writes both rows.
//
// Values are bound, never spliced: an apostrophe stays an apostrophe and a
// number keeps its point under any locale. The zero date is stored as
// 1 January 1900 and loads back as the zero date (an invalid QDateTime).
//
// A stored row is written through db::saveRecord: only what the window
// changed since it loaded the row, refused when another workstation changed
// the same column meanwhile. The columns the registration window never edits
// (the invoice number and year, the marks and user, the model 576 state,
// the registration electronic code, the deduction, the forecast plan and the
// previous plate, the remarks and the document flags) are never written over
// on a stored row. A new header takes its number with ModSQL::SiguienteCodigo
// inside the caller's transaction: the caller opens one db::Transaction for
// the header, the registration row and whatever follows them.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace registro {

// The 85 fields in their order: name, type, column (none for the first).
// B Boolean, L Long, I Integer, Y Byte, D Double, F Date, S String.
#define REGISTRO_CABECERA(X)                                                                            \
  X(Expdes, S, Exp_des) X(Expfag, S, Exp_fag) X(Expest, S, Exp_est) X(Expref, S, Exp_ref)            \
  X(Expges, L, Exp_ges) X(Expage, L, Exp_age) X(ExpCli, L, Exp_cli) X(Expclic, L, Exp_clic)          \
  X(ExpIni, F, Exp_ini) X(ExpFin, F, Exp_fin) X(ExpFPres, F, Exp_FPres) X(Expavi, F, Exp_avi)        \
  X(Expnfac, S, Exp_nfac) X(ExpFacEjer, I, Exp_FacEjer) X(ExpTipoDoc, Y, Exp_TipoDoc)                \
  X(ExpCAviso, Y, Exp_CAviso) X(ExpSerie, S, Exp_Serie) X(ExpTipoE, S, Exp_TipoE) X(Marca, Y, Marca) \
  X(Usu, S, Usu) X(MarcaSiga, Y, MarcaSiga)

#define REGISTRO_MATRICULA(X)                                                                            \
  X(MatFecha, F, Mat_Fecha) X(MatFPres, F, Mat_FPres) X(MatFCadITV, F, Mat_FCadITV) X(MatSer, Y, Mat_Ser) \
  X(MatProc, Y, Mat_Proc) X(MatMedioTrans, Y, Mat_MedioTrans) X(MatExento, Y, Mat_Exento)                 \
  X(MatNSujeto, Y, Mat_NSujeto) X(MatClaveF, S, Mat_ClaveF) X(MatTemp, D, Mat_Temp)                       \
  X(MatBImpo, D, Mat_BImpo) X(MatGravamen, D, Mat_Gravamen) X(MatDeduc, D, Mat_Deduc)                     \
  X(MatTarTri, D, Mat_TarTri) X(MatPlanPre, Y, Mat_PlanPre) X(MatMatVAnt, S, Mat_MatVAnt)                 \
  X(MatNTrim, Y, Mat_NTrim) X(MatPagoCta, Y, Mat_PagoCta) X(MatBanco, S, Mat_Banco) X(MatCta, S, Mat_Cta) \
  X(MatTITV, Y, Mat_TITV) X(MatCMVM, Y, Mat_CMVM) X(MatALIV, Y, Mat_ALIV) X(MatALIEMT, Y, Mat_ALIEMT)     \
  X(MatOtros1, S, Mat_Otros1) X(MatOtros2, S, Mat_Otros2) X(MatJef, S, Mat_Jef) X(MatCPro, Y, Mat_CPro)   \
  X(MatTVeh, Y, Mat_TVeh) X(MatVehImp, Y, Mat_VehImp) X(MatNVend, S, Mat_NVend) X(MatNDirV, Y, Mat_NDirV) \
  X(MatObserva, S, Mat_Observa) X(MatTasa, S, Mat_Tasa) X(MatFNum, Y, Mat_FNum)                           \
  X(MatVNuevo, S, Mat_VNuevo) X(MatVUsado, S, Mat_VUsado) X(MatCAdmon, S, Mat_CAdmon)                     \
  X(MatNRC, S, Mat_NRC) X(MatNTarj, S, Mat_NTarj) X(MatMMCad, S, Mat_MMCad) X(MatAACad, S, Mat_AACad)     \
  X(MatEstado, S, Mat_Estado) X(MatFecOper, F, Mat_FecOper) X(MatCEMat, S, Mat_CEMat)                     \
  X(MatNIF2T, S, Mat_NIF2T) X(MatNDIR2T, Y, Mat_NDIR2T) X(MatNIF3T, S, Mat_NIF3T)                         \
  X(MatNDIR3T, Y, Mat_NDIR3T) X(MatCImp, S, Mat_CImp) X(MatCambDom, S, Mat_CambDom)                       \
  X(MatNifRenting, S, Mat_NifRenting) X(MatNDirRenting, Y, Mat_NDirRenting)                              \
  X(MatFIniRenting, F, Mat_FIniRenting) X(MatFFinRenting, F, Mat_FFinRenting) X(MatNifCond, S, Mat_NifCond) \
  X(MatNDirCond, Y, Mat_NDirCond) X(MatFIniCond, F, Mat_FIniCond) X(MatFFinCond, F, Mat_FFinCond)         \
  X(MatClExen, S, Mat_ClExen) X(MatCEMAgri, S, Mat_CEMAgri) X(MatRenting, S, Mat_Renting)

namespace tipos {
using B = bool;
using L = std::int32_t;
using I = std::int16_t;
using Y = std::uint8_t;
using D = double;
using F = QDateTime;  // invalid: the zero date
using S = QString;
}  // namespace tipos

class ClsModExpediente {
 public:
  bool Anadir = false;  // True after a load that found no header row
  std::int32_t ExpNum = 0;
#define REGISTRO_CAMPO(n, t, c) tipos::t n{};
  REGISTRO_CABECERA(REGISTRO_CAMPO)
  REGISTRO_MATRICULA(REGISTRO_CAMPO)
#undef REGISTRO_CAMPO

  // The columns in their order (21 of the header; 64 of DocMat, Mat_Exp and
  // Mat_Ref first).
  static const QStringList& ColumnasCabecera();
  static const QStringList& ColumnasMatricula();
  // The stored columns this window leaves as they are on a stored row.
  static const QStringList& ColumnasConservadas();

  // Loads both rows of the case file (ExpNum is left as it is).
  void CargarExpeMat(db::Connection& c, std::int32_t numero);
  // 0 for an empty state; else the state as a number (throws for a text
  // that is not one from 0 to 255).
  std::uint8_t EstadoExpediente() const;
  bool BloqueoCabecera() const { return EstadoExpediente() != 0; }

  // The rows as the load read them, for the saves of a later record.
  db::Record CabeceraLeida, MatriculaLeida;
  // The case file's identity as loaded or written last (Exp_RegId): the
  // header's save holds it, so another case file made under the number since
  // is refused (Missing, with `Reemplazado` set).
  db::Record ExpedienteLeido;
  bool Reemplazado = false;
  void TomaLeido(const ClsModExpediente& cargado) {
    CabeceraLeida = cargado.CabeceraLeida;
    MatriculaLeida = cargado.MatriculaLeida;
    ExpedienteLeido = cargado.ExpedienteLeido;
  }

  // Writes the header: a number above 0 updates that row (or inserts it
  // under that very number; a row the load read and another workstation
  // deleted since is Missing, not written back), 0 or less takes the next
  // free number. Run
  // inside the caller's db::Transaction. ExpNum then holds the number.
  // Refused (another workstation changed what this one changed, or the row
  // was deleted): the outcome says so and nothing is written.
  db::RecordSave::Outcome GrabaCabExpe(db::Connection& c, std::int32_t numero);
  // Writes the registration row of ExpNum (after GrabaCabExpe).
  db::RecordSave::Outcome GrabaGesMat(db::Connection& c);

  // The columns of the last refused save changed here and elsewhere.
  QStringList Conflictos;

  db::Record FilaCabecera() const;
  db::Record FilaMatricula() const;

 private:
  std::int32_t SiguienteExpediente(db::Connection& c) const;
  static bool ExisteExpeMat(db::Connection& c, std::int32_t numero, char modo);
  void ponCabecera(const db::Recordset& rs);
  void ponMatricula(const db::Recordset& rs);
  void defectoMatricula();
};

}  // namespace registro
