#include "casefiles/routines/DocumentosGestion.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/window/MenuDuderea.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QDateTime>

namespace ComunF12 {

namespace {

// A window not built yet: its notice, and nothing changed.
class Provisional : public VentanaDocumento {
 public:
  explicit Provisional(QString clase) : clase_(std::move(clase)) {}
  void PonMiembro(const QString&, const QVariant&) override {}
  void Muestra(bool) override { ui::VentanaNoDisponible(Duderea::TituloVentanaMenu(clase_), clase_); }
  QString Tag() const override { return {}; }
  double Importe(const QString&) const override { return 0; }

 private:
  QString clase_;
};

bool modal(const QString& clase) {
  static const QStringList modeless = {"frmGestMat", "Frmsoltar", "frmSoltarB", "frmSolVisPriv", "frmSolVMer"};
  return !modeless.contains(clase);
}

}  // namespace

FabricasDocumento& VentanasDocumento() {
  static FabricasDocumento f;
  return f;
}

std::shared_ptr<VentanaDocumento> VentanaDocumentoProvisional(const QString& clase) {
  return std::make_shared<Provisional>(clase);
}

QString ClaseDocumento(std::int32_t tipo, std::uint8_t tipoVisado, const QString& modeloTarjeta, bool abreGestMat) {
  switch (tipo) {
    case 1: return QStringLiteral("frmDocTrans");
    case 2: return QStringLiteral("frmDocProrroga");
    case 3: return abreGestMat ? QStringLiteral("frmGestMat") : QStringLiteral("frmDocMat");
    case 4: return QStringLiteral("frmDocBaja");
    case 5: return QStringLiteral("frmDocDupli");
    case 6:
    case 10: return modeloTarjeta == QLatin1String("A") ? QStringLiteral("Frmsoltar") : QStringLiteral("frmSoltarB");
    case 7:
    case 8:
    case 11: return tipoVisado > 1 ? QStringLiteral("frmSolVisPriv") : QStringLiteral("frmSolVMer");
    case 9: return QStringLiteral("FrmSolDatos");
    case 12:
    case 13:
    case 14: return QStringLiteral("frmDocVar");
    default: break;
  }
  if (tipo >= 15 && tipo <= 19) return QStringLiteral("frmDocTramites");
  return {};
}

void AbreDocumentoGestion(ArgumentosDocumento& a) {
  const QString clase = ClaseDocumento(a.Tipo, a.TipoVisado, a.ModeloTarjeta, a.AbreGestMat);
  if (clase.isEmpty()) return;  // no procedure, or a kind this program does not know
  const auto& f = VentanasDocumento().Ventanas;
  const auto it = f.find(clase);
  std::shared_ptr<VentanaDocumento> w = it != f.end() && *it ? (*it)() : VentanaDocumentoProvisional(clase);
  if (!w) w = VentanaDocumentoProvisional(clase);

  const QVariant expeSiga(a.ExpeSiga), pantaSiga(a.PantaSiga), matricula(a.Matricula);
  const QVariant expediente = QVariant::fromValue<std::int32_t>(a.Expediente);
  const QVariant codCli = QVariant::fromValue<std::int32_t>(a.CodCli);
  const QVariant codCliTexto(QString::number(a.CodCli));
  auto pon = [&](const char* n, const QVariant& v) { w->PonMiembro(QString::fromLatin1(n), v); };
  auto comunes = [&] {
    pon("ExpeSiga", expeSiga);
    pon("PantaSiga", pantaSiga);
  };
  switch (a.Tipo) {
    case 1:
    case 2:
    case 5:
      comunes();
      pon("Matricula", matricula);
      pon("Expediente", expediente);
      pon("CodCli", codCli);
      break;
    case 3:
      if (a.AbreGestMat) {
        pon("Expediente", expediente);
      } else {
        comunes();
        pon("Matricula", matricula);
        pon("Expediente", expediente);
        pon("CodCli", codCli);
      }
      break;
    case 4:
      comunes();
      pon("Matricula", matricula);
      pon("Expediente", expediente);
      pon("CodCli", codCliTexto);
      break;
    case 6:
    case 10:
      comunes();
      pon("Matricu", matricula);
      pon("Expe", expediente);
      pon("Clien", codCli);
      break;
    case 7:
    case 8:
    case 11:
      comunes();
      if (a.TipoVisado <= 1) pon("Tipo", QVariant::fromValue<std::uint8_t>(a.TipoVisado));
      pon("Expe", expediente);
      pon("Clien", codCli);
      break;
    case 9:
      comunes();
      pon("Expediente", expediente);
      pon("CodCli", codCli);
      break;
    case 12:
    case 13:
    case 14:
      comunes();
      pon("Tipo", QVariant::fromValue<std::uint8_t>(std::uint8_t(a.Tipo)));
      pon("CodCli", codCli);
      pon("Expediente", expediente);
      break;
    default:  // 15 to 19
      comunes();
      pon("TipoTramite", QVariant::fromValue<std::uint8_t>(std::uint8_t(a.Tipo)));
      pon("CodCli", codCliTexto);
      pon("Expediente", expediente);
      pon("Matricula", matricula);
      break;
  }

  if (!modal(clase)) {
    w->Muestra(false);  // the window keeps itself until the user closes it
    return;
  }
  w->Muestra(true);
  const bool conImporte = a.Tipo == 1 || a.Tipo == 3;
  if (conImporte) a.Importe = 0;
  const QString tag = w->Tag();
  if (!tag.isEmpty()) {
    a.TipoDoc = tag.trimmed().toInt();
    if (a.Tipo == 1) a.Importe = w->Importe(QStringLiteral("txtTotal"));
    if (a.Tipo == 3) a.Importe = w->Importe(QStringLiteral("txtCaIng"));
  } else {
    a.TipoDoc = a.TipoDocActual;
  }
  // The window goes with the last reference: the next opening starts afresh.
  w.reset();
}

void AbreDocumentoGestion(std::int32_t& Tipo, QString& Matricula, std::int32_t& Expediente, std::int32_t& CodCli,
                          std::int32_t& TipoDocActual, std::int32_t& TipoDoc, double& Importe,
                          std::uint8_t& TipoVisado, QString& ModeloTarjeta, bool& PantaSiga, bool& ExpeSiga,
                          bool& AbreGestMat) {
  ArgumentosDocumento a{Tipo,    Matricula,  Expediente,    CodCli,    TipoDocActual, TipoDoc,
                        Importe, TipoVisado, ModeloTarjeta, PantaSiga, ExpeSiga,      AbreGestMat};
  AbreDocumentoGestion(a);
  TipoDoc = a.TipoDoc;
  Importe = a.Importe;
}

AbiertasExpediente& VentanasExpediente() {
  static AbiertasExpediente v;
  return v;
}

void GrabaFechaPresentacion(db::Connection& conexion, std::int32_t expediente, const QDate& fecha, bool pantaSiga,
                            bool expeSiga) {
  // Date zero (or none) is the system's empty date; the date is bound, and the
  // guard on state 6 is the server's.
  const QDateTime f = TorRCom::FechaNoNula(fecha.isValid() ? QVariant(fecha) : QVariant());
  const QDate dia = f == TorRCom::FechaCero() ? db::emptyDate() : f.date();
  conexion.execute(QStringLiteral("UPDATE Expedien SET Exp_FPres = ? WHERE Exp_num = ? AND Exp_Est<>6"),
                   {QDateTime(dia, QTime(0, 0)), expediente});
  if (pantaSiga) return;
  const auto& v = VentanasExpediente();
  const auto& abierta = expeSiga ? v.frmExpeS : v.Frmexpe;
  VentanaExpediente* w = abierta ? abierta() : nullptr;
  if (w && w->EstadoMostrado() != 6) w->PonFechaPresentacion(fecha);
}

void GrabaFechaPresentacion(std::int32_t expediente, const QDate& fecha, bool pantaSiga, bool expeSiga) {
  GrabaFechaPresentacion(MMain::ConexionBDEmpresa(), expediente, fecha, pantaSiga, expeSiga);
}

}  // namespace ComunF12
