#include "casefiles/masters/CAviso.h"

#include "db/RecordSave.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/pickers/ElegirCodigos.h"

namespace casefiles {

namespace {
constexpr int kMaximo = 99;
const char* const kSinAviso = "SIN AVISO";

// The code typed: empty is 0; -1 when it is no whole number 0 to 99.
int codigo(const QString& t) {
  const QString s = t.trimmed();
  if (s.isEmpty()) return 0;
  bool ok = false;
  const int n = s.toInt(&ok);
  return ok && n >= 0 && n <= kMaximo ? n : -1;
}
}  // namespace

int SiguienteCausa(db::Connection& empresa) {
  return ModSQL::SiguienteCodigo(empresa, QStringLiteral("CAviso"), QStringLiteral("CAviso_Cod"), {}).toInt();
}

void frmCAvisoLogica::CargarCausas() {
  lista_.clear();
  auto rs = c_.query(QStringLiteral("SELECT CAviso_Cod, CAviso_Des FROM CAviso ORDER BY CAviso_Cod"));
  for (; !rs->eof(); rs->moveNext())
    lista_.push_back({TorRCom::NumeroNoNulo(rs->value(0)).toInt(), TorRCom::TextoNoNulo(rs->value(1))});
  if (actual_ >= int(lista_.size())) actual_ = int(lista_.size()) - 1;
  if (actual_ < 0 && !lista_.empty()) actual_ = 0;
  modo_ = Modo::Browse;
}

void frmCAvisoLogica::Anadir() {
  if (!lista_.empty()) actual_ = int(lista_.size()) - 1;
  modo_ = Modo::Anadir;
  Txtdes.clear();
  if (paraCodigo && !Cod.trimmed().isEmpty()) {
    TxtCod = Cod.trimmed();
    propuesto_ = -1;
  } else {
    propuesto_ = SiguienteCausa(c_);
    TxtCod = QString::number(propuesto_);
  }
}

bool frmCAvisoLogica::Modificar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  modo_ = Modo::Modificar;
  TxtCod = QString::number(lista_[actual_].cod);
  Txtdes = desLeida_ = lista_[actual_].des;
  return true;
}

void frmCAvisoLogica::Cancela() { modo_ = Modo::Browse; }

bool frmCAvisoLogica::ValidarCampo(int campo, bool todo) {
  if (campo == 1 || (todo && anadiendo())) {
    const int n = codigo(TxtCod);
    if (n < 0) {
      seam::message(QString::fromUtf8("El código introducido no es válido"), 16);
      return false;
    }
    TxtCod = QString::number(n);
    for (const Fila& f : lista_)
      if (f.cod == n) {
        seam::message(QString::fromUtf8(" El Código: ") + TxtCod + QString::fromUtf8("  Ya Existe. Imposible añadir."),
                      0);
        actual_ = int(lista_.size()) - 1;
        return false;
      }
  }
  if (campo == 2 || todo) {
    if (Txtdes.trimmed().isEmpty()) {
      seam::message(QString::fromUtf8(" La descripción de la Causa de Aviso no puede quedar en blanco"), 16);
      return false;
    }
    if (codigo(TxtCod) == 0) Txtdes = QString::fromLatin1(kSinAviso);
  }
  return true;
}

bool frmCAvisoLogica::GrabarCausa(bool& cerrar) {
  cerrar = false;
  if (modo_ == Modo::Browse || !ValidarCampo(2, true)) return false;
  int n = codigo(TxtCod);
  bool escrito = false;
  try {
    db::Transaction t(c_);
    if (anadiendo()) {
      c_.lockNumbering(QStringLiteral("CAviso"));
      // The code proposed at Add taken meanwhile at another workstation: the
      // next free one, taken inside the write.
      if (n == propuesto_ &&
          !c_.query(QStringLiteral("SELECT CAviso_Cod FROM CAviso WHERE CAviso_Cod = ?"), {n})->eof()) {
        n = SiguienteCausa(c_);
        if (n > kMaximo) {
          t.rollback();
          seam::message(QString::fromUtf8("El código introducido no es válido"), 16);
          return false;
        }
      }
      c_.execute(QStringLiteral("INSERT INTO CAviso (CAviso_Cod, CAviso_Des) VALUES (?,?)"), {n, Txtdes});
    } else {
      // Not over a description another workstation saved meanwhile.
      const db::RecordSave r = db::saveRecord(c_, {QStringLiteral("CAviso"), QStringLiteral("CAviso_Cod = ?"), {n}},
                                              {{QStringLiteral("CAviso_Des"), desLeida_}},
                                              {{QStringLiteral("CAviso_Des"), Txtdes}});
      if (r.outcome == db::RecordSave::Missing)
        throw db::Error(0, QString::fromUtf8("La causa de aviso ya no existe: se ha eliminado desde otro puesto."));
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro(QStringLiteral("La causa de aviso ") + QString::number(n),
                                                      db::captionsOf(r.conflicts, {{QStringLiteral("CAviso_Des"), QStringLiteral("Descripción")}})));
    }
    t.commit();
    escrito = true;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
  }
  CargarCausas();
  if (escrito) {
    TxtCod = QString::number(n);
    for (int i = 0; i < int(lista_.size()); ++i)
      if (lista_[i].cod == n) actual_ = i;
    cerrar = paraCodigo;
  }
  return escrito;
}

bool frmCAvisoLogica::Borrar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  if (seam::message(QString::fromUtf8(" ¿ Está Seguro de Eliminar el registro Actual ?"), 4 + 32) != seam::Yes)
    return false;
  const int cod = lista_[actual_].cod;
  bool borrado = false;
  {
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("CAviso"));
    if (!c_.query(QStringLiteral("SELECT Exp_num FROM Expedien WHERE Exp_CAviso = ?"), {cod})->eof()) {
      t.rollback();
    } else {
      c_.execute(QStringLiteral("DELETE FROM CAviso WHERE CAviso_Cod = ?"), {cod});
      t.commit();
      borrado = true;
    }
  }
  if (!borrado) {
    seam::message(QString::fromUtf8(" No se puede borrar la causa de aviso, está asignado en algún expediente"), 64);
    return false;
  }
  CargarCausas();
  return true;
}

int frmCAvisoLogica::Situarse(const QString& respuesta) {
  const QString t = respuesta.trimmed();
  if (t.isEmpty()) {
    seam::message(QString::fromUtf8(
                      " No especificó ningún Código o descripción de Tipo de Servicio, o bien no es correcto."),
                  16);
    return -1;
  }
  const int fila = ElegirCodigos::FilaSituada(lista_, t);
  if (fila >= 0) actual_ = fila;
  return fila;
}

}  // namespace casefiles
