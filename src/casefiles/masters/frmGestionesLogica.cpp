#include "casefiles/masters/frmGestionesLogica.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

namespace casefiles {

namespace {
constexpr int kInformacion = 64;
constexpr int kSiNoInformacion = 4 + 64;

int entero(const QString& t, bool* ok = nullptr) {
  bool b = false;
  const int n = t.trimmed().toInt(&b);
  if (ok) *ok = b;
  return b ? n : 0;
}
}  // namespace

frmGestionesLogica::frmGestionesLogica(db::Connection& empresa) : c_(empresa) {
  asesoria = MMain::TipoExpediente == QLatin1String("A");
}

int frmGestionesLogica::codigo() const { return entero(TxtCod); }

void frmGestionesLogica::Limpia() {
  TxtCod.clear();
  Txtdes.clear();
  Tipo = asesoria ? 0 : -1;
  nueva_ = abierta_ = existente_ = valida_ = false;
  editando_ = anadiendo_ = false;
  linea_ = 0;
  propuesto_ = -1;
  lineas_.clear();
  cabeceraLeida_.clear();
  padre_ = {};
  lineaLeida_.clear();
}

QString frmGestionesLogica::SiguienteGestion() {
  const QString s = ModSQL::SiguienteCodigo(c_, QStringLiteral("gestiones"), QStringLiteral("Ges_cod"), {});
  propuesto_ = entero(s);
  return s;
}

db::Record frmGestionesLogica::Identidad() const {
  return existente_ && padre_.params == db::Params{codigo()} ? padre_.read : db::Record{};
}

db::ParentRecord frmGestionesLogica::Padre(int n) {
  return {QStringLiteral("Gestiones"), QStringLiteral("Ges_cod = ?"), {n}, QStringLiteral("Ges_cod"),
          QString::fromUtf8("La gestión ") + QString::number(n)};
}

// What tells this type apart from one created later under its code.
db::ParentRecord frmGestionesLogica::LeePadre(int n) {
  return db::readParent(c_, Padre(n));
}

bool frmGestionesLogica::ConfirmaCodigo(const QString& escrito, const QString& resultado) {
  if (escrito.trimmed().isEmpty() && resultado.trimmed().isEmpty()) return false;
  TxtCod = resultado.trimmed().isEmpty() ? escrito.trimmed() : resultado.trimmed();
  if (TxtCod == QLatin1String("-1")) {
    Limpia();
    return true;
  }
  bool numero = false;
  const int n = entero(TxtCod, &numero);
  if (!numero) return true;  // not a code: the field keeps it
  if (n != propuesto_) propuesto_ = -1;
  abierta_ = true;
  auto rs = c_.query(QStringLiteral("SELECT Ges_cod, Ges_Des, Ges_tipo, Ges_RegId FROM Gestiones WHERE ges_cod = ?"), {n});
  if (rs->eof()) {
    Txtdes.clear();
    Tipo = asesoria ? 0 : -1;
    nueva_ = true;
    existente_ = false;
    lineas_.clear();
  } else {
    Txtdes = TorRCom::TextoNoNulo(rs->value(1));
    const int t = TorRCom::NumeroNoNulo(rs->value(2)).toInt();
    Tipo = asesoria ? 0 : (t >= 0 && t <= 19 ? t : -1);
    nueva_ = false;
    existente_ = true;
    padre_ = Padre(n);
    padre_.read = {{QStringLiteral("Ges_RegId"), rs->value(3)}};
    cabeceraLeida_ = {{QStringLiteral("Ges_des"), Txtdes}, {QStringLiteral("Ges_Tipo"), Tipo}, padre_.read.front()};
    CargaLineas();
  }
  TxtCod = QString::number(n);
  return true;
}

QString frmGestionesLogica::SqlLineas(int codigo) {
  return QStringLiteral("SELECT Ges_lin, Ges_doc, Ges_Conce,Cexp_Imp,cexp_tasa, "
                        "Case when ges_conce =0 then 'SIN CONCEPTO' ELSE Cexp_des  END AS Concepto FROM GestAux "
                        "LEFT OUTER JOIN Conceexp ON GestAux.Ges_Conce = Conceexp.Cexp_cod "
                        "WHERE ges_cod = ") +
         QString::number(codigo) + QStringLiteral(" order by ges_lin");
}

void frmGestionesLogica::CargaLineas() {
  lineas_.clear();
  auto rs = c_.query(SqlLineas(codigo()));
  for (; !rs->eof(); rs->moveNext())
    lineas_.push_back({TorRCom::NumeroNoNulo(rs->value(0)).toInt(), TorRCom::TextoNoNulo(rs->value(1)),
                       TorRCom::NumeroNoNulo(rs->value(2)).toInt(), TorRCom::TextoNoNulo(rs->value(5)),
                       TorRCom::NumeroNoNulo(rs->value(3)).toDouble(), TorRCom::NumeroNoNulo(rs->value(4)).toDouble()});
}

bool frmGestionesLogica::ValidaCabecera(bool descripcion, bool tipo) {
  valida_ = false;
  if (descripcion && Txtdes.trimmed().isEmpty()) {
    seam::message(QStringLiteral("Debe introducir una descripcion"), kInformacion);
    Txtdes.clear();
    return false;
  }
  if (tipo) {
    if (asesoria) Tipo = 0;
    else if (Tipo < 0 || Tipo > 19) {
      seam::message(QStringLiteral("Debe seleccionar un tipo de gestion."), kInformacion);
      return false;
    }
  }
  valida_ = true;
  return true;
}

bool frmGestionesLogica::GrabaCabecera() {
  if (asesoria) Tipo = 0;
  if (!ValidaCabecera(true, true)) return false;
  int n = codigo();
  try {
    db::Transaction t(c_);
    if (nueva_) {
      c_.lockNumbering(QStringLiteral("Gestiones"));
      if (!c_.query(QStringLiteral("SELECT Ges_cod FROM Gestiones WHERE ges_cod = ?"), {n})->eof()) {
        if (n != propuesto_) {
          t.rollback();
          seam::message(QString::fromUtf8("La gestión ya existe: se ha creado desde otro puesto."), 16);
          return false;
        }
        // The code proposed as the next free one was taken meanwhile at
        // another workstation: the next free one, taken inside the write.
        n = entero(ModSQL::SiguienteCodigo(c_, QStringLiteral("gestiones"), QStringLiteral("Ges_cod"), {}));
      }
      c_.execute(QStringLiteral("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?,?,?)"),
                 {n, Txtdes, Tipo});
    } else {
      const db::RecordSave r =
          db::saveRecord(c_, {QStringLiteral("Gestiones"), QStringLiteral("ges_cod = ?"), {n}}, cabeceraLeida_,
                         {{QStringLiteral("Ges_des"), Txtdes}, {QStringLiteral("Ges_Tipo"), Tipo}});
      if (r.outcome == db::RecordSave::Missing)
        throw db::Error(0, db::textoRegistroDesaparecido(QString::fromUtf8("La gestión ") + QString::number(n), r));
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro(QString::fromUtf8("La gestión ") + QString::number(n),
                                                      db::captionsOf(r.conflicts, {{QStringLiteral("Ges_des"), QStringLiteral("Descripción")},
{QStringLiteral("Ges_Tipo"), QStringLiteral("Tipo Gestión")}})));
    }
    padre_ = LeePadre(n);
    t.commit();
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  TxtCod = QString::number(n);
  nueva_ = false;
  existente_ = true;
  cabeceraLeida_ = {{QStringLiteral("Ges_des"), Txtdes}, {QStringLiteral("Ges_Tipo"), Tipo}};
  cabeceraLeida_.insert(cabeceraLeida_.end(), padre_.read.begin(), padre_.read.end());
  CargaLineas();
  return true;
}

void frmGestionesLogica::AnadeLinea() {
  anadiendo_ = editando_ = true;
  TxtDesGes.clear();
  TxtCodCon.clear();
  linea_ = entero(ModSQL::SiguienteCodigo(c_, QStringLiteral("gestaux"), QStringLiteral("ges_lin"),
                                          QStringLiteral("Ges_cod=") + QString::number(codigo())));
}

bool frmGestionesLogica::ModificaLinea(int fila) {
  if (fila < 0 || fila >= int(lineas_.size())) return false;
  anadiendo_ = false;
  editando_ = true;
  TxtDesGes = lineas_[fila].doc;
  TxtCodCon = QString::number(lineas_[fila].conce);
  linea_ = lineas_[fila].lin;
  lineaLeida_ = {{QStringLiteral("Ges_Doc"), lineas_[fila].doc}, {QStringLiteral("Ges_Conce"), lineas_[fila].conce}};
  return true;
}

bool frmGestionesLogica::ValidaDocumento() {
  if (!TxtDesGes.trimmed().isEmpty()) return true;
  seam::message(QStringLiteral("Debe cubrir el documento de la gestion."), kInformacion);
  return false;
}

bool frmGestionesLogica::GrabaLinea() {
  if (!editando_ || !ValidaDocumento()) return false;
  if (!ValidaCabecera(true, true)) return false;
  const int n = codigo();
  const int conce = entero(TxtCodCon);
  try {
    db::Transaction t(c_);
    // The documents belong to the procedure type: held until the commit, one
    // deleted at another workstation meanwhile gets no line (the next type
    // given its code would list it), nor one under a type created since
    // with that code (told apart by what the window read of it).
    db::requireParent(c_, existente_ && padre_.params == db::Params{n} ? padre_ : Padre(n));
    if (anadiendo_) {
      // The line number proposed at Add may have been taken at another
      // workstation: the next free one, taken under the lock with the write.
      c_.lockNumbering(QStringLiteral("GestAux"));
      linea_ = entero(ModSQL::SiguienteCodigo(c_, QStringLiteral("gestaux"), QStringLiteral("ges_lin"),
                                              QStringLiteral("Ges_cod=") + QString::number(n)));
      c_.execute(QStringLiteral("INSERT INTO GestAux (Ges_cod, ges_lin, Ges_Doc, Ges_Conce) VALUES (?,?,?,?)"),
                 {n, linea_, TxtDesGes, conce});
    } else {
      const db::RecordSave r = db::saveRecord(
          c_, {QStringLiteral("GestAux"), QStringLiteral("ges_cod = ? AND ges_lin = ?"), {n, linea_}}, lineaLeida_,
          {{QStringLiteral("Ges_Doc"), TxtDesGes}, {QStringLiteral("Ges_Conce"), conce}});
      if (r.outcome == db::RecordSave::Missing)
        throw db::Error(0, QString::fromUtf8("La línea ya no existe: se ha borrado desde otro puesto."));
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro(QString::fromUtf8("La línea ") + QString::number(linea_) +
                                                          QString::fromUtf8(" de la gestión ") + QString::number(n),
                                                      db::captionsOf(r.conflicts, {{QStringLiteral("Ges_Doc"), QStringLiteral("Documento")},
{QStringLiteral("Ges_Conce"), QStringLiteral("Concepto")}})));
    }
    t.commit();
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  CancelaLinea();
  return true;
}

void frmGestionesLogica::CancelaLinea() {
  editando_ = anadiendo_ = false;
  CargaLineas();
}

bool frmGestionesLogica::BorraLinea(int fila) {
  if (fila < 0 || fila >= int(lineas_.size())) return false;
  if (seam::message(QString::fromUtf8("¿Desea borrar la linea seleccionada?"), kSiNoInformacion) != seam::Yes)
    return false;
  c_.execute(QStringLiteral("DELETE FROM Gestaux WHERE ges_cod = ? AND ges_lin = ?"), {codigo(), lineas_[fila].lin});
  CargaLineas();
  return true;
}

}  // namespace casefiles
