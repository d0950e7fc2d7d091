#include "traffic/vehicledata/EstacionItv.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/UsoEmpresas.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

namespace {
db::Connection& comun() { return db::pooled(MMain::ConexionCOMUN); }
}  // namespace

bool FrmGestItvLogica::EnterProvincia(QObject* control) {
  ui::campo::setTexto(control, txtProItv);
  const QString r = ComunF::EligeProvincia(control);
  // the provinces' codes are two digits ("8" is "08")
  txtProItv = r.trimmed().size() == 1 ? r.trimmed().rightJustified(2, '0') : r.trimmed();
  if (r.isEmpty()) return false;
  LblCodPro = ui::campo::Tag(control);
  CargaGrid();
  return true;
}

void FrmGestItvLogica::CargaGrid() {
  lista_.clear();
  provinciaLista_ = txtProItv.trimmed();
  if (!provinciaLista_.isEmpty()) {
    auto rs = comun().query(
        QStringLiteral("SELECT CodEstacion, Estacion FROM EstacionItv WHERE CodPro = ? ORDER BY CodEstacion"),
        {provinciaLista_});
    for (; !rs->eof(); rs->moveNext())
      lista_.push_back({TorRCom::TextoNoNulo(rs->value(0)), TorRCom::TextoNoNulo(rs->value(1))});
  }
  if (actual_ >= int(lista_.size())) actual_ = int(lista_.size()) - 1;
  if (actual_ < 0 && !lista_.empty()) actual_ = 0;
}

bool FrmGestItvLogica::Anadir() {
  if (!hayProvincia()) return false;
  if (!lista_.empty()) actual_ = int(lista_.size()) - 1;
  modo_ = Modo::Anadir;
  Txtcod.clear();
  Txtdes.clear();
  codEditable = true;
  if (!CodCrea.isEmpty()) {
    Txtcod = CodCrea;
    CodCrea.clear();
  }
  return true;
}

bool FrmGestItvLogica::Modificar() {
  if (!hayProvincia() || actual_ < 0 || actual_ >= int(lista_.size())) return false;
  modo_ = Modo::Modificar;
  Txtcod = lista_[actual_].cod;
  Txtdes = desLeida_ = lista_[actual_].estacion;
  codEditable = false;
  return true;
}

void FrmGestItvLogica::Cancela() { modo_ = Modo::Browse; }

bool FrmGestItvLogica::ValidaDatos(int campo, bool todos) {
  if (campo == 1 || todos) {
    const QString c = Txtcod.trimmed();
    if (c.isEmpty() || c == QLatin1String("0")) return false;
    if (c.size() < 3) {
      seam::message(QString::fromUtf8(" El Código debe tener tres dígitos."), 16);
      Txtcod = c.rightJustified(3, '0');
      return false;
    }
    if (anadiendo())
      for (const Fila& f : lista_)
        if (f.cod.trimmed() == c) {
          seam::message(QString::fromUtf8(" El Código: ") + c + QString::fromUtf8("  Ya Existe. Imposible añadir."), 16);
          actual_ = int(lista_.size()) - 1;
          return false;
        }
  }
  if (campo == 2 || todos) {
    if (Txtdes.trimmed().isEmpty()) {
      seam::message(QString::fromUtf8(" La descripción de la estación ITV no puede quedar en blanco"), 16);
      return false;
    }
  }
  return true;
}

bool FrmGestItvLogica::Grabar(bool& cerrar) {
  cerrar = false;
  if (modo_ == Modo::Browse || !hayProvincia() || !ValidaDatos(0, true)) return false;
  const QString pro = txtProItv.trimmed(), cod = Txtcod.trimmed();
  try {
    if (anadiendo()) {
      comun().execute(QStringLiteral("INSERT INTO EstacionItv (CodEstacion, Estacion, CodPro) VALUES (?,?,?)"),
                      {cod, TorRCom::CortaTexto(Txtdes, 50), pro});
    } else {
      // Not over a name another workstation saved meanwhile.
      const db::RecordSave r = db::saveRecord(
          comun(), {QStringLiteral("EstacionItv"), QStringLiteral("CodPro = ? AND CodEstacion = ?"), {pro, cod}},
          {{QStringLiteral("Estacion"), TorRCom::CortaTexto(desLeida_, 50)}},
          {{QStringLiteral("Estacion"), TorRCom::CortaTexto(Txtdes, 50)}});
      if (r.outcome == db::RecordSave::Missing)
        throw db::Error(0, QString::fromUtf8("La estación ya no existe: se ha eliminado desde otro puesto."));
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro(QString::fromUtf8("La estación ") + cod,
                                                      db::captionsOf(r.conflicts, {{QStringLiteral("Estacion"), QStringLiteral("Descripción")}})));
    }
  } catch (const db::Error& e) {
    // the entry stays open with what was typed
    seam::message(db::UserText(e), 16);
    return false;
  }
  modo_ = Modo::Browse;
  if (Cod != 0) {
    cerrar = true;
    return true;
  }
  CargaGrid();
  for (int i = 0; i < int(lista_.size()); ++i)
    if (lista_[i].cod.trimmed() == cod) actual_ = i;
  return true;
}

bool FrmGestItvLogica::Borrar() {
  if (!hayProvincia() || actual_ < 0 || actual_ >= int(lista_.size())) return false;
  // the province whose stations are shown, whatever the field holds now
  const QString pro = provinciaLista_, cod = lista_[actual_].cod.trimmed();
  const QString empresa =
      UsoEmpresas::EmpresaConVehiculo(QStringLiteral("Ref_ItvPro = ? AND Ref_CodEstITV = ?"), {pro, cod});
  if (!empresa.isEmpty()) {
    seam::message(QString::fromUtf8(" La estación de ITV está asignada a algún vehículo. ¡Imposible Eliminarla!") +
                      "\nEmpresa: " + empresa,
                  64);
    return false;
  }
  bool borrado = false;
  if (seam::message(QString::fromUtf8(" ¿ Está Seguro de Eliminar el registro Actual ?"), 4 + 32) == seam::Yes) {
    comun().execute(QStringLiteral("DELETE FROM EstacionItv WHERE CodPro = ? AND CodEstacion = ?"), {pro, cod});
    borrado = true;
  }
  CargaGrid();
  return borrado;
}
