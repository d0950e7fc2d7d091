#include "traffic/registration/ClsModExpediente.h"

#include "foundation/ComunF12.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

#include <stdexcept>

namespace registro {

namespace {

#define REGISTRO_NOMBRE(n, t, c) QStringLiteral(#c),
const QStringList kCabecera = {REGISTRO_CABECERA(REGISTRO_NOMBRE)};
const QStringList kMatricula = {REGISTRO_MATRICULA(REGISTRO_NOMBRE)};
#undef REGISTRO_NOMBRE

// The stored date of the zero date, and back.
const QDateTime kDiaCero(QDate(1900, 1, 1), QTime(0, 0));

QVariant valor(const QString& v) { return v; }
QVariant valor(double v) { return v; }
QVariant valor(std::int32_t v) { return v; }
QVariant valor(std::int16_t v) { return int(v); }
QVariant valor(std::uint8_t v) { return int(v); }
QVariant valor(const QDateTime& v) { return v.isValid() ? v : kDiaCero; }

void toma(const QVariant& v, QString& f) { f = TorRCom::TextoNoNulo(v); }
void toma(const QVariant& v, double& f) { f = TorRCom::NumeroNoNulo(v).toDouble(); }
void toma(const QVariant& v, std::int32_t& f) { f = std::int32_t(TorRCom::NumeroNoNulo(v).toLongLong()); }
void toma(const QVariant& v, std::int16_t& f) { f = std::int16_t(TorRCom::NumeroNoNulo(v).toInt()); }
void toma(const QVariant& v, std::uint8_t& f) { f = std::uint8_t(TorRCom::NumeroNoNulo(v).toInt()); }
void toma(const QVariant& v, QDateTime& f) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  f = d.date().year() <= 1900 ? QDateTime() : d;
}

// The columns of a row that a save writes: the conserved ones left out.
db::Record editadas(const db::Record& fila) {
  db::Record r;
  for (const auto& [c, v] : fila)
    if (!ClsModExpediente::ColumnasConservadas().contains(c, Qt::CaseInsensitive)) r.emplace_back(c, v);
  return r;
}

db::RecordSave::Outcome inserta(db::Connection& c, const QString& tabla, const db::Record& fila) {
  QStringList cols, marcas;
  db::Params v;
  for (const auto& [col, val] : fila) {
    cols << col;
    marcas << QStringLiteral("?");
    v << val;
  }
  c.execute("INSERT INTO " + tabla + " (" + cols.join(',') + ") VALUES (" + marcas.join(',') + ")", v);
  return db::RecordSave::Written;
}

}  // namespace

const QStringList& ClsModExpediente::ColumnasCabecera() { return kCabecera; }

const QStringList& ClsModExpediente::ColumnasMatricula() {
  static const QStringList l = QStringList{QStringLiteral("Mat_Exp"), QStringLiteral("Mat_Ref")} + kMatricula;
  return l;
}

const QStringList& ClsModExpediente::ColumnasConservadas() {
  static const QStringList l = {"Exp_nfac",   "Exp_FacEjer", "Marca",       "Usu",        "MarcaSiga",
                                "Mat_Estado", "Mat_CEMat",   "Mat_Deduc",   "Mat_PlanPre", "Mat_MatVAnt",
                                "Mat_Observa", "Mat_Temp",   "Mat_VUsado",  "Mat_TITV",   "Mat_CMVM",
                                "Mat_ALIV",   "Mat_ALIEMT",  "Mat_Otros1",  "Mat_Otros2"};
  return l;
}

db::Record ClsModExpediente::FilaCabecera() const {
  db::Record r;
#define REGISTRO_FILA(n, t, c) r.emplace_back(QStringLiteral(#c), valor(n));
  REGISTRO_CABECERA(REGISTRO_FILA)
  // The state column is a number: an empty state is stored as none.
  for (auto& [c, v] : r)
    if (c == QLatin1String("Exp_est")) v = Expest.trimmed().isEmpty() ? QVariant() : QVariant(Expest.trimmed().toInt());
  return r;
}

db::Record ClsModExpediente::FilaMatricula() const {
  db::Record r;
  r.emplace_back(QStringLiteral("Mat_Exp"), ExpNum);
  r.emplace_back(QStringLiteral("Mat_Ref"), Expref);
  REGISTRO_MATRICULA(REGISTRO_FILA)
#undef REGISTRO_FILA
  return r;
}

void ClsModExpediente::ponCabecera(const db::Recordset& rs) {
#define REGISTRO_TOMA(n, t, c) toma(rs.value(QStringLiteral(#c)), n);
  REGISTRO_CABECERA(REGISTRO_TOMA)
}

void ClsModExpediente::ponMatricula(const db::Recordset& rs) {
  REGISTRO_MATRICULA(REGISTRO_TOMA)
#undef REGISTRO_TOMA
}

void ClsModExpediente::defectoMatricula() {
  ClsModExpediente limpio;
  Expref.clear();
#define REGISTRO_LIMPIA(n, t, c) n = limpio.n;
  REGISTRO_MATRICULA(REGISTRO_LIMPIA)
#undef REGISTRO_LIMPIA
  MatClaveF = MatMatVAnt = QStringLiteral("0");
  MatRenting = QStringLiteral("N");
}

void ClsModExpediente::CargarExpeMat(db::Connection& c, std::int32_t numero) {
  Anadir = true;
  CabeceraLeida.clear();
  MatriculaLeida.clear();
  ExpedienteLeido.clear();
  auto rs = c.query("SELECT Exp_num, Exp_RegId, " + kCabecera.join(", ") + " FROM Expedien WHERE Exp_num = ?", {numero});
  if (rs->eof()) {
    ClsModExpediente limpio;
#define REGISTRO_LIMPIA(n, t, c) n = limpio.n;
    REGISTRO_CABECERA(REGISTRO_LIMPIA)
#undef REGISTRO_LIMPIA
    ExpTipoDoc = 3;
  } else {
    Anadir = false;
    ponCabecera(*rs);
    // As stored (a Null stays a Null), for the later saves' comparison.
    for (const QString& col : kCabecera) CabeceraLeida.emplace_back(col, rs->value(col));
    ExpedienteLeido = {{QStringLiteral("Exp_RegId"), rs->value(QStringLiteral("Exp_RegId"))}};
  }
  rs.reset();
  bool leida = false;
  if (!Anadir) {
    auto m = c.query("SELECT Mat_Ref, " + kMatricula.join(", ") + " FROM DocMat WHERE Mat_Exp = ?", {numero});
    if (!m->eof()) {
      leida = true;
      Expref = TorRCom::TextoNoNulo(m->value(0));
      ponMatricula(*m);
      MatriculaLeida.emplace_back(QStringLiteral("Mat_Exp"), numero);
      MatriculaLeida.emplace_back(QStringLiteral("Mat_Ref"), m->value(0));
      for (const QString& col : kMatricula) MatriculaLeida.emplace_back(col, m->value(col));
    }
  }
  if (!leida) defectoMatricula();
}

std::uint8_t ClsModExpediente::EstadoExpediente() const {
  const QString e = Expest.trimmed();
  if (e.isEmpty()) return 0;
  bool ok = false;
  const int n = e.toInt(&ok);
  if (!ok || n < 0 || n > 255) throw std::runtime_error("El estado del expediente no es un número: " + e.toStdString());
  return std::uint8_t(n);
}

std::int32_t ClsModExpediente::SiguienteExpediente(db::Connection& c) const {
  bool ok = false;
  const std::int32_t n = ModSQL::SiguienteCodigo(c, QStringLiteral("Expedien"), QStringLiteral("Exp_num"), {}).toInt(&ok);
  if (!ok) throw std::runtime_error("No se ha podido leer el siguiente número de expediente.");
  return n;
}

bool ClsModExpediente::ExisteExpeMat(db::Connection& c, std::int32_t numero, char modo) {
  auto rs = modo == 'E' ? c.query("SELECT Exp_num FROM Expedien WHERE Exp_num = ?", {numero})
                        : c.query("SELECT Mat_Exp FROM DocMat WHERE Mat_Exp = ?", {numero});
  return !rs->eof();
}

db::RecordSave::Outcome ClsModExpediente::GrabaCabExpe(db::Connection& c, std::int32_t numero) {
  bool existe = false;
  if (numero > 0) {
    ExpNum = numero;
    existe = ExisteExpeMat(c, ExpNum, 'E');
  } else {
    ExpNum = SiguienteExpediente(c);
  }
  const db::Record fila = FilaCabecera();
  if (!existe && numero > 0 && !CabeceraLeida.empty()) return db::RecordSave::Missing;  // deleted meanwhile
  if (!existe) {
    db::Record r = fila;
    r.emplace_back(QStringLiteral("Exp_num"), ExpNum);
    return inserta(c, QStringLiteral("Expedien"), r);
  }
  // The header as loaded, by its identity too; a row this record never
  // loaded (written under a number it chose) is the one under it now.
  db::Record leida = editadas(CabeceraLeida);
  const db::Record id = ExpedienteLeido.empty() ? ComunF12::IdentidadExpediente(c, ExpNum) : ExpedienteLeido;
  leida.insert(leida.end(), id.begin(), id.end());
  const db::RecordSave r =
      db::saveRecord(c, {QStringLiteral("Expedien"), QStringLiteral("Exp_num = ?"), {ExpNum}}, leida, editadas(fila));
  Conflictos = r.conflicts;
  Reemplazado = r.replaced;
  return r.outcome;
}

db::RecordSave::Outcome ClsModExpediente::GrabaGesMat(db::Connection& c) {
  const db::Record fila = FilaMatricula();
  if (!ExisteExpeMat(c, ExpNum, 'M')) {
    // The registration this window loaded, deleted elsewhere meanwhile: not
    // written back.
    if (!MatriculaLeida.empty()) return db::RecordSave::Missing;
    return inserta(c, QStringLiteral("DocMat"), fila);
  }
  const db::RecordSave r = db::saveRecord(c, {QStringLiteral("DocMat"), QStringLiteral("Mat_Exp = ?"), {ExpNum}},
                                          editadas(MatriculaLeida), editadas(fila));
  Conflictos = r.conflicts;
  return r.outcome;
}

}  // namespace registro
