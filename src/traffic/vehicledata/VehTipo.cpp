#include "traffic/vehicledata/VehTipo.h"

#include "db/RecordSave.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/UsoEmpresas.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <cmath>

namespace VehTipo {
int SiguienteNumero(db::Connection& principal) {
  return ModSQL::SiguienteCodigo(principal, QStringLiteral("VehTipo"), QStringLiteral("VehT_Cod"), {}).toInt();
}
}  // namespace VehTipo

namespace {
const int kMaximo = 255;

// A whole number 1 to 255 typed in the number field, else 0.
int numero(const QString& t) {
  bool ok = false;
  const int n = t.trimmed().toInt(&ok);
  return ok && n >= 1 && n <= kMaximo ? n : 0;
}
}  // namespace

void frmVehTipoLogica::CargaLista() {
  lista_.clear();
  auto rs = c_.query(QStringLiteral("SELECT VehT_Cod, VehT_Des, VehT_Tar, VehT_Clave FROM VehTipo ORDER BY VehT_Cod"));
  for (; !rs->eof(); rs->moveNext())
    lista_.push_back({TorRCom::NumeroNoNulo(rs->value(0)).toInt(), TorRCom::TextoNoNulo(rs->value(1)),
                      TorRCom::TextoNoNulo(rs->value(2)), TorRCom::TextoNoNulo(rs->value(3))});
  if (actual_ >= int(lista_.size())) actual_ = int(lista_.size()) - 1;
  if (actual_ < 0 && !lista_.empty()) actual_ = 0;
}

void frmVehTipoLogica::Anadir() {
  if (!lista_.empty()) actual_ = int(lista_.size()) - 1;
  modo_ = Modo::Anadir;
  TxtClave.clear();
  Txtdes.clear();
  txtTar.clear();
  codBloqueado = !Cod.isEmpty();
  propuesto_ = codBloqueado ? 0 : VehTipo::SiguienteNumero(c_);
  TxtCod = codBloqueado ? Cod : QString::number(propuesto_);
  codEditable = !codBloqueado;
}

bool frmVehTipoLogica::Modificar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  modo_ = Modo::Modificar;
  const Fila& f = lista_[actual_];
  cargada_ = f;
  TxtCod = QString::number(f.cod);
  TxtClave = f.clave;
  Txtdes = f.des;
  txtTar = f.tar;
  codEditable = false;
  return true;
}

void frmVehTipoLogica::Cancela() { modo_ = Modo::Browse; }

bool frmVehTipoLogica::ValidaCampos(int campo, bool completo) {
  if (campo == 1 || (completo && anadiendo())) {
    const int n = numero(TxtCod);
    if (n == 0) {
      seam::message(QString::fromUtf8("El código introducido no es válido"), 64);
      return false;
    }
    for (int i = 0; i < int(lista_.size()); ++i)
      if (lista_[i].cod == n) {
        actual_ = i;
        seam::message(QString::fromUtf8(" El Código: ") + TxtCod.trimmed() +
                          QString::fromUtf8("  Ya Existe. Imposible añadir."),
                      64);
        return false;
      }
  }
  if (campo == 2 || completo) {
    if (Txtdes.trimmed().isEmpty()) {
      seam::message(QString::fromUtf8(" La descripción del Tipo de Vehículo no puede quedar en blanco"), 16);
      return false;
    }
  }
  return true;
}

bool frmVehTipoLogica::Grabar(bool& cerrar) {
  cerrar = false;
  if (modo_ == Modo::Browse || !ValidaCampos(2, true)) return false;
  int n = numero(TxtCod);
  bool escrito = false;
  try {
    db::Transaction t(c_);
    if (anadiendo()) {
      c_.lockNumbering(QStringLiteral("VehTipo"));
      // The number proposed at Add taken by another workstation meanwhile:
      // the next free one, as every new number is taken, inside the write.
      if (!codBloqueado && n == propuesto_ &&
          !c_.query(QStringLiteral("SELECT VehT_Cod FROM VehTipo WHERE VehT_Cod = ?"), {n})->eof()) {
        n = VehTipo::SiguienteNumero(c_);
        if (n > kMaximo) {
          t.rollback();
          seam::message(QString::fromUtf8("El código introducido no es válido"), 64);
          return false;
        }
      }
      c_.execute(QStringLiteral("INSERT INTO VehTipo (VehT_Cod, VehT_Clave, VehT_Des, VehT_Tar) VALUES (?,?,?,?)"),
                 {n, TxtClave.trimmed(), Txtdes, txtTar.toUpper()});
    } else {
      // Only what was changed here is written; a field another workstation
      // changed meanwhile is not written over.
      const db::RecordSave r = db::saveRecord(
          c_, {QStringLiteral("VehTipo"), QStringLiteral("VehT_Cod = ?"), {n}},
          {{QStringLiteral("VehT_Clave"), cargada_.clave}, {QStringLiteral("VehT_Des"), cargada_.des},
           {QStringLiteral("VehT_Tar"), cargada_.tar}},
          {{QStringLiteral("VehT_Clave"), TxtClave.trimmed()}, {QStringLiteral("VehT_Des"), Txtdes},
           {QStringLiteral("VehT_Tar"), txtTar.toUpper()}});
      if (r.outcome == db::RecordSave::Missing)
        throw db::Error(0, QString::fromUtf8("El Tipo de Vehículo ya no existe: se ha eliminado desde otro puesto."));
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro(QString::fromUtf8("El Tipo de Vehículo ") + QString::number(n),
                                                      db::captionsOf(r.conflicts, {{QStringLiteral("VehT_Clave"), QStringLiteral("Clave")}, {QStringLiteral("VehT_Des"), QStringLiteral("Descripción")}, {QStringLiteral("VehT_Tar"), QStringLiteral("Tarjeta")}})));
    }
    t.commit();
    escrito = true;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
  }
  modo_ = Modo::Browse;
  CargaLista();
  if (escrito) {
    for (int i = 0; i < int(lista_.size()); ++i)
      if (lista_[i].cod == n) actual_ = i;
    if (!Cod.isEmpty()) {
      Cod.clear();
      cerrar = true;
    }
  }
  return escrito;
}

bool frmVehTipoLogica::Borrar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  if (seam::message(QString::fromUtf8(" ¿ Está Seguro de Eliminar el registro Actual ?"), 4 + 32) != seam::Yes)
    return false;
  const int cod = lista_[actual_].cod;
  const QString empresa = UsoEmpresas::EmpresaConVehiculo(QStringLiteral("Ref_TVeh = ?"), {cod});
  if (!empresa.isEmpty()) {
    seam::message(QString::fromUtf8(" El Tipo de Vehículo está asignado a algún Vehículo. ¡Imposible Eliminarlo. !") +
                      "\nEmpresa: " + empresa,
                  64);
    return false;
  }
  c_.execute(QStringLiteral("DELETE FROM VehTipo WHERE VehT_Cod = ?"), {cod});
  CargaLista();
  return true;
}

int frmVehTipoLogica::Situarse(const QString& respuesta) {
  const QString t = respuesta.trimmed();
  if (t.isEmpty()) {
    seam::message(QString::fromUtf8(
                      " No especificó ningún Código o descripción de Tipo de Vehículo, o bien no es correcto."),
                  16);
    return -1;
  }
  const int fila = ElegirCodigos::FilaSituada(lista_, t);
  if (fila >= 0) actual_ = fila;
  return fila;
}

bool frmVehTipoLogica::EnterClave(QObject* control) {
  const QString t = TxtClave.trimmed();
  if (t.size() >= 3) return EligeClave(control);
  if (t.size() == 2) {
    const QString d = ComunF::ValidaClaseVehiculo(t);
    if (d == QLatin1String("-1")) {
      seam::message(QString::fromUtf8("La clave no coincide con ningún tipo de vehículo"), 0);
      return false;
    }
    Txtdes = d;
  }
  return true;
}

bool frmVehTipoLogica::EligeClave(QObject* control) {
  ui::campo::setTexto(control, TxtClave.trimmed());
  const QString d = ComunF::EligeClaseVehiculo(TxtClave.trimmed(), control);
  if (d == QLatin1String("-1") || ui::campo::Texto(control).isEmpty()) return false;
  TxtClave = ui::campo::Texto(control);
  Txtdes = d;
  return true;
}

bool frmVehTipoLogica::AceptaTarjeta(QChar c) { return QStringLiteral("sSnN").contains(c); }
