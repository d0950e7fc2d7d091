#include "traffic/vehicledata/Tipveh.h"

#include "db/RecordSave.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

bool FrmManVehLogica::CargaLista() {
  try {
    std::vector<Fila> l;
    auto rs = c_.query(QStringLiteral("SELECT TV_cod, TV_des, TV_AEAT FROM Tipveh ORDER BY TV_cod"));
    for (; !rs->eof(); rs->moveNext())
      l.push_back({TorRCom::TextoNoNulo(rs->value(0)), TorRCom::TextoNoNulo(rs->value(1)),
                   TorRCom::TextoNoNulo(rs->value(2))});
    lista_ = std::move(l);
  } catch (const db::Error&) {
    seam::message(QString::fromUtf8("Error al Abrir la Tabla de Tipo de Vehículos."), 16);
    return false;
  }
  if (actual_ >= int(lista_.size())) actual_ = int(lista_.size()) - 1;
  if (actual_ < 0 && !lista_.empty()) actual_ = 0;
  return true;
}

int FrmManVehLogica::busca(const QString& cod) const {
  for (int i = 0; i < int(lista_.size()); ++i)
    if (lista_[i].cod.trimmed().compare(cod.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void FrmManVehLogica::Anadir() {
  if (!lista_.empty()) actual_ = int(lista_.size()) - 1;
  modo_ = Modo::Anadir;
  TxtCod.clear();
  TxtDes.clear();
  txtDAEAT.clear();
}

bool FrmManVehLogica::Modificar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  modo_ = Modo::Modificar;
  cargada_ = lista_[actual_];
  TxtCod = lista_[actual_].cod;
  TxtDes = lista_[actual_].des;
  txtDAEAT = lista_[actual_].aeat;
  return true;
}

void FrmManVehLogica::Cancela() { modo_ = Modo::Browse; }

bool FrmManVehLogica::ValidaCampos(int campo, bool completo) {
  const QString mensaje = QString::fromUtf8(" La descripción del concepto no puede quedar en blanco");
  if (campo == 1 || (completo && anadiendo())) {
    if (TxtCod.trimmed().isEmpty()) {
      seam::message(QString::fromUtf8("El código de Vehículo no puede estar vacío."), 64);
      return false;
    }
    const int i = busca(TxtCod);
    if (i >= 0) {
      actual_ = i;
      cargada_ = lista_[i];
      if (!completo) {
        TxtDes = lista_[i].des;
        txtDAEAT = lista_[i].aeat;
      }
      modo_ = Modo::Modificar;
    }
  }
  if (campo == 2 || completo) {
    if (TxtDes.trimmed().isEmpty()) {
      seam::message(mensaje, 64);
      return false;
    }
  }
  if (campo != 3 && !completo) return true;
  if (txtDAEAT.trimmed().isEmpty()) {
    seam::message(mensaje, 64);
    return false;
  }
  return true;
}

bool FrmManVehLogica::Grabar() {
  if (modo_ == Modo::Browse || !ValidaCampos(2, true)) return false;
  const QString cod = TorRCom::CortaTexto(TxtCod.trimmed(), 2);
  bool escrito = false;
  try {
    if (anadiendo())
      c_.execute(QStringLiteral("INSERT INTO Tipveh (TV_cod, TV_des, TV_AEAT) VALUES (?,?,?)"),
                 {cod, TorRCom::CortaTexto(TxtDes, 50), TorRCom::CortaTexto(txtDAEAT, 40)});
    else {
      // Only what was changed here is written; a field another workstation
      // changed meanwhile is not written over.
      const db::RecordSave r = db::saveRecord(
          c_, {QStringLiteral("Tipveh"), QStringLiteral("TV_cod = ?"), {cod}},
          {{QStringLiteral("TV_des"), cargada_.des}, {QStringLiteral("TV_AEAT"), cargada_.aeat}},
          {{QStringLiteral("TV_des"), TorRCom::CortaTexto(TxtDes, 50)},
           {QStringLiteral("TV_AEAT"), TorRCom::CortaTexto(txtDAEAT, 40)}});
      if (r.outcome == db::RecordSave::Missing)
        throw db::Error(0, QString::fromUtf8("El Tipo de Vehículo ") + cod +
                               " ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro(QString::fromUtf8("El Tipo de Vehículo ") + cod,
                                                      db::captionsOf(r.conflicts, {{QStringLiteral("TV_des"), QStringLiteral("Descripción")}, {QStringLiteral("TV_AEAT"), QStringLiteral("Desc. AEAT")}})));
    }
    escrito = true;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
  }
  modo_ = Modo::Browse;
  CargaLista();
  const int i = busca(cod);
  if (i >= 0) actual_ = i;
  return escrito;
}

bool FrmManVehLogica::Borrar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  if (seam::message(QString::fromUtf8(" ¿ Está Seguro de Eliminar el Tipo de Vehículo Actual ?"), 4 + 32) != seam::Yes)
    return false;
  c_.execute(QStringLiteral("DELETE FROM Tipveh WHERE tv_cod = ?"), {lista_[actual_].cod});
  CargaLista();
  return true;
}
