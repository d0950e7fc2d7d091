#include "traffic/documents/TramitesLogica.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Vnif.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/Impresion.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QDateTime>

namespace documentos {

frmDocTramitesLogica::frmDocTramitesLogica(db::Connection& empresa)
    : DocGestionLogica(empresa, QStringLiteral("DocTramites"), {}),
      CompletaNif([](const QString& nif) { return Vnif::Compartido().Validar(nif); }) {}

QString frmDocTramitesLogica::TituloTipo(int tipo) {
  switch (tipo) {
    case 15: return QString::fromUtf8("Duplicado del permiso de circulación");
    case 16: return QString::fromUtf8("Informe de vehículos");
    case 17: return QString::fromUtf8("Alta de baja temporar / Rehabilitación");
    case 18: return QStringLiteral("Permiso temporal");
    case 19: return QString::fromUtf8("Notificación de conductor habitual");
    default: return {};
  }
}

void frmDocTramitesLogica::Carga() {
  // The case file as loaded: the save goes only under this same one.
  ExpedienteLeido = ComunF12::IdentidadExpediente(c_, Expediente);
  Tramite = ClsTramites();
  Tramite.CargarDatos(Expediente, Tipo, c_);
  v = CamposTramites();
  Tramite.AsignaDatos(v);
  Nuevo = Tramite.Anadir;
  leido_ = Tramite;
  if (Nuevo) {
    v.FecPres = QDate::currentDate();
    Tramite.Expediente = Expediente;
    Tramite.CodCliInte = CodCli.trimmed().toInt();
    Tramite.TipoTramite = Tipo;
    Tramite.Refen = Matricula;
    if (Tipo == 17) {
      // A new document starts on the reversal, its motive not chosen yet.
      v.Alta = true;
      v.Rehabilitacion = false;
      Motivo2Habilitado = true;
    }
  } else if (Tipo == 17) {
    if (v.Alta) CambiaAlta(true);
    else CambiaRehabilitacion(v.Rehabilitacion);
  }
  v.Expediente = Expediente;
  v.Matricula = Matricula;
  v.CodCli = CodCli;
  v.TipoTramite = Tipo;
  TasaCargada = v.Tasa;
  Tag = Nuevo ? QStringLiteral("0") : TagExiste();
}

bool frmDocTramitesLogica::PrimeraActivacion() {
  EtiquetaVehiculo.clear();
  if (Tipo != 15 && Tipo != 17 && Tipo != 19) return true;
  auto rs = c_.query(QStringLiteral("SELECT ref_mat, Ref_mar, Ref_ModTipo FROM Referen WHERE Ref_cod = ?"), {Matricula});
  if (rs->eof()) {
    seam::message(QStringLiteral("Debe introducir primero los datos del vehiculo"), 64);
    return false;
  }
  EtiquetaVehiculo = TorRCom::TextoNoNulo(rs->value(1)) + QStringLiteral(" :  ") + TorRCom::TextoNoNulo(rs->value(2));
  if (TorRCom::FechaNoNula(rs->value(0)).date().year() <= 1900)
    seam::message(QString::fromUtf8("Falta la Fecha de Matriculación del Vehículo"), 64);
  return true;
}

void frmDocTramitesLogica::CambiaAlta(bool marcado) {
  v.Alta = marcado;
  v.Rehabilitacion = !marcado;
  Motivo2Habilitado = marcado;
  if (!marcado) v.Motivo2 = -1;
  else if (v.Motivo2 < 0) v.Motivo2 = 0;
}

void frmDocTramitesLogica::CambiaRehabilitacion(bool marcado) { CambiaAlta(!marcado); }

void frmDocTramitesLogica::CompactaMatriculas(std::array<QString, 8>& m) {
  for (int pasada = 0; pasada < 8; ++pasada)
    for (size_t i = 0; i < 7; ++i)
      if (m[i].isEmpty()) {
        m[i] = m[i + 1];
        m[i + 1].clear();
      }
}

void frmDocTramitesLogica::BuscaConductorHabitual() {
  auto rs = MMain::ConexionPrincipal().query(
      QStringLiteral("SELECT dir_nom, dir_ape1, dir_ape2 FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? "
                     "ORDER BY COALESCE(Dir_Prin, '') DESC, Dir_NDir"),
      {v.NifCH});
  if (rs->eof()) {
    v.NombreCH.clear();
    v.Ape1CH.clear();
    v.Ape2CH.clear();
    return;
  }
  v.NombreCH = TorRCom::TextoNoNulo(rs->value(0));
  v.Ape1CH = TorRCom::TextoNoNulo(rs->value(1));
  v.Ape2CH = TorRCom::TextoNoNulo(rs->value(2));
}

bool frmDocTramitesLogica::ValidaDatos(int paso, bool todos) {
  Foco.clear();
  auto falla = [&](const char* foco, const QString& mensaje) {
    if (!mensaje.isEmpty()) ModMsgBox::MuestraMensaje(mensaje);
    Foco = QString::fromLatin1(foco);
    return false;
  };
  auto toca = [&](int n) { return todos || paso == n; };
  if (todos && TieneTasa() && !ValidaTasa(v.Tasa)) return falla("txtTasa", {});
  if (Tipo == 15 && toca(1) && v.Motivo1 < 0)
    return falla("cmbMotivo1", QString::fromUtf8("Debe seleccionar el motivo del duplicado del permiso de circulación."));
  if (Tipo == 16 && toca(2)) {
    CompactaMatriculas(v.Mat);
    if (v.Mat[0].isEmpty())
      return falla("txtMat1", QString::fromUtf8("Debe indicar almenos una matrícula para el informe de vehículos."));
  }
  if (Tipo == 17 && toca(3)) {
    if (v.Alta && v.Rehabilitacion) {
      v.Rehabilitacion = false;
      return falla("chkAlta", QString::fromUtf8("Sólo puede seleccionar una opción 'Alta de Baja Temporal' o "
                                                "'Rehabilitación'."));
    }
    if (!v.Alta && !v.Rehabilitacion)
      return falla("chkAlta", QString::fromUtf8("Debe seleccionar almenos una opción 'Alta de Baja Temporal' o "
                                                "'Rehabilitación'."));
    if (!v.Alta) v.Motivo2 = -1;
  }
  if (Tipo == 17 && toca(4) && v.Alta && v.Motivo2 < 0)
    return falla("cmbMotivo2", QStringLiteral("Debe seleccionar el motivo de la alta de Baja Temporal."));
  if (Tipo == 18 && toca(5) && v.Motivo3 < 0)
    return falla("cmbMotivo3", QStringLiteral("Debe seleccionar el motivo del permiso Temporal."));
  if (Tipo == 19) {
    if (toca(6)) {
      if (CompletaNif) v.NifCH = CompletaNif(v.NifCH);
      if (Nuevo) BuscaConductorHabitual();
    }
    if (toca(7) && v.NombreCH.trimmed().isEmpty())
      return falla("txtNombreCH", QStringLiteral("Debe cubrir el nombre del conductor habitual."));
    if (toca(8) && v.Ape1CH.trimmed().isEmpty() && v.Ape2CH.trimmed().isEmpty())
      return falla("txtApe1CH", QStringLiteral("Debe cubrir los apellidos del conductor habitual."));
  }
  return true;
}

std::vector<std::pair<QString, QString>> frmDocTramitesLogica::Titulos() const {
  // The labels as the window shows them (frmDocTramites); the eight plates
  // of the report are its "Dato" boxes, the first two of a temporary
  // withdrawal its two boxes; the case file's client, which has no box, by
  // the case file's.
  std::vector<std::pair<QString, QString>> r = Mutilidades::TitulosDeEtiquetas({
      {"Expediente", "Expediente.."},
      {"CodCliInte", "Expediente.."},
      {"TipoTramite", "Expediente.."},
      {"Refen", "Matricula....."},
      {"FechaPres", "F. Presentación............"},
      {"Tasa", "Tasa ......."},
      {"MotivoTramite", "Motivo...."},
      {"NifCH", "N.I.F. ....."},
      {"NombreCH", "Nombre .."},
      {"Ape1CH", "Ape 1..."},
      {"Ape2CH", "Ape 2..."}});
  for (int i = 0; i < 8; ++i)
    r.emplace_back(QStringLiteral("Matricula%1").arg(i + 1),
                   Tipo == 17 && i == 0   ? QStringLiteral("Alta de Baja Temporal")
                   : Tipo == 17 && i == 1 ? QString::fromUtf8("Rehabilitación")
                                          : QStringLiteral("Dato %1").arg(i + 1));
  return r;
}

QString frmDocTramitesLogica::TextoModificado(const QStringList& columnas) const {
  QStringList nombres = db::captionsOf(columnas, Titulos());
  nombres.removeDuplicates();
  return db::textoModificadoPorOtro(QString::fromUtf8("El trámite"), nombres);
}

bool frmDocTramitesLogica::GrabaDocumento() {
  if (!ValidaDatos(0, true)) return false;
  v.Expediente = Expediente;
  if (!Matricula.isEmpty()) v.Matricula = Matricula;
  v.CodCli = CodCli;
  v.TipoTramite = Tipo;
  {
    db::Transaction t(c_);
    // The stock first: a fee put in the field here and taken meanwhile
    // elsewhere stops the save.
    const QString rehusada =
        Tasas.CompruebaAlGrabar(Expediente, {{QStringLiteral("DocTramites.Tasa"), v.Tasa, TasaCargada, TipoTasa()}}, c_);
    if (!rehusada.isEmpty()) {
      t.rollback();
      seam::message(rehusada, 64);
      Foco = QStringLiteral("txtTasa");
      return false;
    }
    // The case file held until the commit: one deleted meanwhile gets no document.
    if (const db::ParentHold h = db::holdParent(c_, ComunF12::PadreExpediente(Expediente, ExpedienteLeido)); !h) {
      t.rollback();
      seam::message(h.refusal(), 64);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    QStringList conflictos;
    const db::RecordSave::Outcome r = Tramite.Grabar(v, c_, Nuevo ? nullptr : &leido_, &conflictos);
    if (r == db::RecordSave::Missing || r == db::RecordSave::Conflict) {
      t.rollback();
      seam::message(Nuevo ? QString::fromUtf8("Otro puesto ha grabado este trámite del expediente mientras lo editaba. "
                                              "No se ha grabado nada; vuelva a abrir el documento.")
                    : r == db::RecordSave::Missing
                        ? QString::fromUtf8("Otro puesto ha eliminado este trámite mientras lo editaba. "
                                            "No se ha grabado nada; vuelva a abrir el documento.")
                        : TextoModificado(conflictos),
                    64);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    ComunF12::GrabaFechaPresentacion(c_, Expediente, v.FecPres, PantaSiga, ExpeSiga);
    // The fee the stored row named, or this window took, that it no longer names.
    Tasas.SueltaAlGrabar(Expediente, {TasaCargada}, c_);
    t.commit();
  }
  Tasas.Grabado();
  TasaCargada = v.Tasa;
  // The print reads the holder and the vehicle too: the record is read again.
  Tramite.CargarDatos(Expediente, Tipo, c_);
  if (seam::message(QString::fromUtf8("¿Desea imprimir el trámite?"), 4 + 64) == seam::Yes) Imprime();
  Tag = TagExiste();
  return true;
}

bool frmDocTramitesLogica::BorraTramite() {
  if (seam::message(QString::fromUtf8("Está a punto de eliminar la Gestión actual ¿Desea Continuar?"), 4 + 32) !=
      seam::Yes)
    return false;
  Tramite.Expediente = Expediente;
  Tramite.TipoTramite = Tipo;
  db::Transaction t(c_);
  c_.lockNumbering(QStringLiteral("FicTasas"));
  Tramite.Borrar(c_);
  Tasas.SueltaAlGrabar(Expediente, {}, c_);
  ComunF12::GrabaFechaPresentacion(c_, Expediente, QDate(), PantaSiga, ExpeSiga);
  t.commit();
  Tasas.Grabado();
  Tag = QStringLiteral("0");
  return true;
}

void frmDocTramitesLogica::Imprime() {
  if (auto& f = Impresion().ImprimeTramites) f(Tramite, QStringLiteral("Plantilla solicitudes 2021"));
}

}  // namespace documentos
