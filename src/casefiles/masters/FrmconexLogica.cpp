#include "casefiles/masters/FrmconexLogica.h"

#include "foundation/Estado.h"
#include "foundation/ComunFIva.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <QStringList>
#include <cmath>

namespace casefiles {

namespace {
double numero(const QString& t) { return TorRCom::LeeImporte(t).value_or(0.0); }
QString cuenta(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed(); }
QString letra(const QString& t, const char* defecto) {
  const QString s = t.trimmed().toUpper();
  return s.isEmpty() ? QString::fromLatin1(defecto) : s.left(1);
}
// The code's whole value; 0 for a text that is none.
int codigo(const QString& t) { return int(std::trunc(numero(t))); }
}  // namespace

QStringList ClasesConcepto() {
  return {QStringLiteral("N.-Normal"), QString::fromUtf8("T.-Tráfico"),
          QStringLiteral("D.-Distintivos medioambientales")};
}

void FrmconexLogica::CargarConceptos() {
  lista_.clear();
  auto rs = c_.query(QStringLiteral(
      "SELECT Cexp_cod, Cexp_des, Cexp_Imp, Cexp_CtaImp, Cexp_Tasa, Cexp_CtaTasa, Cexp_Iva, Cexp_ret, Cexp_rec, "
      "Cexp_fact, Cexp_Traf FROM Conceexp ORDER BY Cexp_cod"));
  for (; !rs->eof(); rs->moveNext()) {
    Fila f;
    f.cod = TorRCom::NumeroNoNulo(rs->value(0)).toInt();
    f.des = TorRCom::TextoNoNulo(rs->value(1));
    f.imp = TorRCom::NumeroNoNulo(rs->value(2)).toDouble();
    f.ctaImp = TorRCom::TextoNoNulo(rs->value(3));
    f.tasa = TorRCom::NumeroNoNulo(rs->value(4)).toDouble();
    f.ctaTasa = TorRCom::TextoNoNulo(rs->value(5));
    f.iva = TorRCom::NumeroNoNulo(rs->value(6)).toInt();
    f.ret = TorRCom::NumeroNoNulo(rs->value(7)).toInt();
    f.rec = TorRCom::TextoNoNulo(rs->value(8));
    f.fact = TorRCom::TextoNoNulo(rs->value(9));
    f.traf = TorRCom::TextoNoNulo(rs->value(10));
    lista_.push_back(f);
  }
  mostrados_.clear();
  for (const Fila& f : lista_) mostrados_.push_back(f.cod);
  if (actual_ >= int(lista_.size())) actual_ = int(lista_.size()) - 1;
  if (actual_ < 0 && !lista_.empty()) actual_ = 0;
  modo_ = Modo::Browse;
}

void FrmconexLogica::Anadir() {
  if (!lista_.empty()) actual_ = int(lista_.size()) - 1;
  modo_ = Modo::Anadir;
  TxtCod = Cod != 0 ? QString::number(Cod)
                    : ModSQL::SiguienteCodigo(c_, QStringLiteral("Conceexp"), QStringLiteral("Cexp_cod"), {});
  Txtdes.clear();
  txtImp = txtTasa = txtIva = txtRet = QStringLiteral("0");
  txtCtaCImp.clear();
  txtCtaCTasa.clear();
  txtRec = QStringLiteral("N");
  txtFact = QStringLiteral("S");
  txtTraf = QStringLiteral("N");
}

bool FrmconexLogica::Modificar(int cod) {
  for (int i = 0; i < int(lista_.size()); ++i) {
    const Fila& f = lista_[i];
    if (f.cod != cod) continue;
    actual_ = i;
    modo_ = Modo::Modificar;
    TxtCod = QString::number(f.cod);
    Txtdes = f.des;
    txtImp = QString::number(f.imp, 'f', 2);
    txtCtaCImp = f.ctaImp;
    txtTasa = QString::number(f.tasa, 'f', 2);
    txtCtaCTasa = f.ctaTasa;
    txtIva = QString::number(f.iva);
    txtRet = QString::number(f.ret);
    txtRec = f.rec;
    txtFact = f.fact;
    txtTraf = f.traf;
    cargada_ = fila();
    return true;
  }
  return false;
}

// The saved columns as the window captions their boxes.
std::vector<std::pair<QString, QString>> FrmconexLogica::Titulos() {
  return {{{QStringLiteral("Cexp_des"), QStringLiteral("Descripción")},
          {QStringLiteral("Cexp_Imp"), QStringLiteral("Importe")},
          {QStringLiteral("Cexp_CtaImp"), QStringLiteral("Cta Imp")},
          {QStringLiteral("Cexp_Tasa"), QStringLiteral("Tasa")},
          {QStringLiteral("Cexp_CtaTasa"), QStringLiteral("Cta Tasa")},
          {QStringLiteral("Cexp_Iva"), MMain::EmpresaIgic ? QStringLiteral("IGIC") : QStringLiteral("%IVA")},
          {QStringLiteral("Cexp_ret"), QStringLiteral("% Ret")},
          {QStringLiteral("Cexp_rec"), QStringLiteral("Rec")},
          {QStringLiteral("Cexp_fact"), QStringLiteral("Fac")},
          {QStringLiteral("Cexp_Traf"), QStringLiteral("Tipo")}}};
}

db::Record FrmconexLogica::fila() const {
  return {{QStringLiteral("Cexp_des"), Txtdes},
          {QStringLiteral("Cexp_Imp"), numero(txtImp)},
          {QStringLiteral("Cexp_CtaImp"), cuenta(txtCtaCImp)},
          {QStringLiteral("Cexp_Tasa"), numero(txtTasa)},
          {QStringLiteral("Cexp_CtaTasa"), cuenta(txtCtaCTasa)},
          {QStringLiteral("Cexp_Iva"), int(numero(txtIva))},
          {QStringLiteral("Cexp_ret"), int(numero(txtRet))},
          {QStringLiteral("Cexp_rec"), letra(txtRec, "N")},
          {QStringLiteral("Cexp_fact"), letra(txtFact, "S")},
          {QStringLiteral("Cexp_Traf"), letra(txtTraf, "N")}};
}

bool FrmconexLogica::CuentaImporteFuera() {
  if (numero(txtImp) != 0) return false;
  txtCtaCImp = QStringLiteral("0");
  return true;
}

bool FrmconexLogica::CuentaTasaFuera() {
  if (numero(txtTasa) != 0) return false;
  txtCtaCTasa = QStringLiteral("0");
  return true;
}

bool FrmconexLogica::ValidarCampo(Campo campo, bool todos, Campo* fallo) {
  auto falla = [&](Campo c) {
    if (fallo) *fallo = c;
    return false;
  };
  if (fallo) *fallo = Campo::Ninguno;
  if (campo == Campo::Codigo || (todos && anadiendo())) {
    const int n = codigo(TxtCod);
    if (n == 0) return falla(Campo::Codigo);
    for (int m : mostrados_)
      if (m == n) {
        seam::message(QString::fromUtf8(" El Código de Concepto: ") + TxtCod.trimmed() +
                          QString::fromUtf8("  Ya Existe. Imposible añadir."),
                      64);
        if (!lista_.empty()) actual_ = int(lista_.size()) - 1;
        return falla(Campo::Codigo);
      }
  }
  if (campo == Campo::Descripcion || todos) {
    if (Txtdes.trimmed().isEmpty()) {
      seam::message(QString::fromUtf8(" La descripción del concepto no puede quedar en blanco"), 16);
      return falla(Campo::Descripcion);
    }
  }
  if (campo == Campo::Iva || todos) {
    const double v = numero(txtIva);
    if (igic_) {
      // The whole-number rates of the IGIC table.
      if (v != std::trunc(v) || !ComunF::ValidaTipoIva(QString::number(int(v)), true, QString(), false))
        return falla(Campo::Iva);
    } else {
      static const int kTipos[] = {0, 4, 7, 8, 16, 18, 10, 21};
      bool bueno = false;
      for (int t : kTipos) bueno = bueno || v == t;
      if (!bueno) {
        seam::message(QString::fromUtf8(" Valores Correctos de Iva: 0, 4, 7, 8, 10, 16, 18 ó 21"), 16);
        return falla(Campo::Iva);
      }
    }
  }
  if (campo == Campo::Clase || todos) {
    if (txtTraf.trimmed().isEmpty()) return falla(Campo::Clase);
  }
  return true;
}

bool FrmconexLogica::GrabarConcepto(Campo* fallo) {
  if (modo_ == Modo::Browse || !ValidarCampo(Campo::Descripcion, true, fallo)) return false;
  CuentaImporteFuera();
  CuentaTasaFuera();
  const int n = codigo(TxtCod);
  const db::Params v{Txtdes,       numero(txtImp),       cuenta(txtCtaCImp), numero(txtTasa),
                     cuenta(txtCtaCTasa), int(numero(txtIva)), int(numero(txtRet)), letra(txtRec, "N"),
                     letra(txtFact, "S"), letra(txtTraf, "N"),  n};
  try {
    if (anadiendo()) {
      c_.execute(QStringLiteral("INSERT INTO Conceexp (Cexp_des, Cexp_Imp, Cexp_CtaImp, Cexp_Tasa, Cexp_CtaTasa, "
                                "Cexp_Iva, Cexp_ret, Cexp_rec, Cexp_fact, Cexp_Traf, Cexp_cod) "
                                "VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                 v);
    } else {
      // Only what was changed here is written; a field another workstation
      // changed meanwhile is not written over.
      const db::RecordSave r =
          db::saveRecord(c_, {QStringLiteral("Conceexp"), QStringLiteral("Cexp_cod = ?"), {n}}, cargada_, fila());
      if (r.outcome == db::RecordSave::Missing)
        throw db::Error(0, QString::fromUtf8("El concepto ya no existe: se ha eliminado desde otro puesto."));
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro(QStringLiteral("El concepto ") + QString::number(n),
                                                      db::captionsOf(r.conflicts, Titulos())));
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  CargarConceptos();
  TxtCod = QString::number(n);
  for (int i = 0; i < int(lista_.size()); ++i)
    if (lista_[i].cod == n) actual_ = i;
  return true;
}

bool FrmconexLogica::Borrar(int cod) {
  if (seam::message(QString::fromUtf8(" ¿ Está Seguro de Eliminar el concepto Actual ?"), 4 + 32) != seam::Yes)
    return false;
  bool borrado = false;
  {
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("Conceexp"));
    if (!c_.query(QStringLiteral("SELECT Lin_lcon FROM LinExp WHERE Lin_lcon = ?"), {cod})->eof()) {
      t.rollback();
    } else {
      c_.execute(QStringLiteral("DELETE FROM Conceexp WHERE Cexp_cod = ?"), {cod});
      t.commit();
      borrado = true;
    }
  }
  if (!borrado) {
    seam::message(QString::fromUtf8(" El concepto está asignado a algún Expediente. !Imposible su Eliminación"), 64);
    return false;
  }
  CargarConceptos();
  return true;
}

}  // namespace casefiles
