#include "accounting/posting/frmContabilizaLogica.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDate>

namespace {

const QString kConfigurar =
    QStringLiteral("Antes de proceder a la contabilización de las zerorivu, debe configurar los datos del traspaso.");

QString seccion() { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }
QString lee(const QString& clave) { return Ficini::LeerValorIni(seccion(), clave, Configuracion::ZerorivuIni); }

// A date box's text; an empty one, or one of 1900 or before, is no date.
QDate fechaDe(const QString& t) {
  const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() && d.year() > 1900 ? d : QDate();
}
QString textoFecha(const QString& guardada) {
  const QDateTime f = TorRCom::FechaNoNula(guardada);
  return f.isValid() && f.date().year() > 1900 ? f.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

void frmContabilizaLogica::Carga() {
  LeeParametros();
  ObjContabiliza.CargaCuentas(MMain::CodEmpresa);
  MuestraDatosTraspaso();
  P.ContabilizarHabilitado = ObjContabiliza.TEmpCon > 0;
  P.TraGtos = MMain::ControlZerorivuGasto ? QStringLiteral("S") : QStringLiteral("N");
  CambiaTraGtos(P.TraGtos);
  if (MMain::GestionProveedores == QLatin1String("S")) {
    P.TraGtos = P.SoloGtos = QStringLiteral("N");
    P.TraGtosHabilitado = P.SoloGtosHabilitado = false;
  }
  P.CriCPVisible = ObjContabiliza.EmpFacCriCP;
}

void frmContabilizaLogica::LeeParametros() {
  if (lee(Configuracion::Clave::TcFec1).isEmpty()) {
    const QDate hoy = QDate::currentDate();
    P.FecI = QDate(hoy.year(), hoy.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
    P.FecF = QDate(hoy.year(), hoy.month(), hoy.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
    P.NFacI = QStringLiteral("0");
    P.NFacF = QStringLiteral("999999");
    P.SerI = QStringLiteral("00");
    P.SerF = QStringLiteral("ZZ");
  } else {
    P.FecI = textoFecha(lee(Configuracion::Clave::TcFec1));
    P.FecF = textoFecha(lee(Configuracion::Clave::TcFec2));
    P.NFacI = QString::number(qint64(lee(Configuracion::Clave::TcFac1).trimmed().toDouble()));
    P.NFacF = QString::number(qint64(lee(Configuracion::Clave::TcFac2).trimmed().toDouble()));
    P.SerI = lee(Configuracion::Clave::TcSer1);
    P.SerF = lee(Configuracion::Clave::TcSer2);
  }
  P.FecCob.clear();
}

void frmContabilizaLogica::GrabaParametros() {
  const std::pair<QString, QString> claves[] = {
      {Configuracion::Clave::TcFac1, P.NFacI}, {Configuracion::Clave::TcFac2, P.NFacF},
      {Configuracion::Clave::TcFec1, P.FecI},  {Configuracion::Clave::TcFec2, P.FecF},
      {Configuracion::Clave::TcSer1, P.SerI},  {Configuracion::Clave::TcSer2, P.SerF}};
  for (const auto& [clave, valor] : claves) Ficini::GrabarValorIni(seccion(), clave, valor, Configuracion::ZerorivuIni);
}

void frmContabilizaLogica::MuestraDatosTraspaso() {
  P.LblDatTras = "Traspaso de zerorivu de ingresos a la empresa: " + QString::number(ObjContabiliza.TEmpCon) + " de " +
                 (ObjContabiliza.TApli == QLatin1String("C") ? QStringLiteral("Contabilidad")
                                                             : QStringLiteral("Estimación"));
}

bool frmContabilizaLogica::CompruebaConfiguracion() {
  auto& o = ObjContabiliza;
  if (o.TEmpCon == 0) return false;
  if (!o.CargaCuentas(MMain::CodEmpresa)) return false;
  const bool conta = o.TApli == QLatin1String("C");
  P.LblTitulo = "Traspaso a " + (conta ? QStringLiteral("Contabilidad") : QStringLiteral("Libro Estimación"));
  const bool centros =
      !conta || ModSQL::ExisteRegistro("SELECT emp_regpr2 FROM Rakoval.dbo.empconta WHERE emp_cod = " +
                                           QString::number(o.TEmpCon) + " AND apli = 'C' AND emp_regpr2 = 'S'",
                                       MMain::ConexionEmpresa);
  if (centros &&
      ModSQL::ExisteRegistro("SELECT ser_serie FROM Series WHERE ejer = " + QString::number(MMain::Ejercicio.toInt()) +
                                 " AND emp = " + QString::number(MMain::CodEmpresa) +
                                 " AND ser_tipo <> 'P' AND ser_centro = 0",
                             MMain::ConexionEmpresas))
    return false;
  const QString catalogo = (conta ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt")) + QString::number(o.TEmpCon);
  return ModSQL::ExisteBaseDatos(catalogo, MMain::ConexionEmpresas);
}

bool frmContabilizaLogica::ValidaCampo(int campo, bool todos) {
  P.Foco.clear();
  const auto serie = [&](QString& valor, const QString& defecto, const char* caja) {
    if (!valor.trimmed().isEmpty()) return true;
    if (EligeSerie) valor = EligeSerie();
    if (!valor.trimmed().isEmpty()) return true;
    valor = defecto;
    P.Foco = QString::fromLatin1(caja);
    return false;
  };
  if ((campo == 1 || todos) && !serie(P.SerI, QStringLiteral("00"), "txtSerI")) return false;
  if ((campo == 2 || todos) && !serie(P.SerF, QStringLiteral("ZZ"), "txtSerF")) return false;
  bool bien = true;
  if (todos) {
    if (P.NFacI.trimmed().isEmpty() || P.NFacF.trimmed().isEmpty()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("Revise los números de duderea inicial y final. No están cubiertos."));
      P.Foco = QStringLiteral("txtNFacI");
      bien = false;
    }
    const QDate cobro = fechaDe(P.FecCob);
    if (cobro.isValid() && cobro.year() != MMain::Ejercicio.trimmed().toInt()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("La fecha de cobro debe ser del ejercicio actual."));
      P.Foco = QStringLiteral("txtFecCob");
      bien = false;
    }
  }
  return bien;
}

void frmContabilizaLogica::Contabiliza() {
  if (contabilizando_) return;  // one posting at a time
  if (!CompruebaConfiguracion()) {
    ModMsgBox::MuestraMensaje(kConfigurar);
    Configuracion();
    return;
  }
  if (!ValidaCampo(1, true)) return;
  auto& o = ObjContabiliza;
  o.CargarCriterioCaja(o.TEmpCon, o.TApli, 0);
  if (o.EmpFacCriCP && !o.CriterioCaja) {
    ModMsgBox::MuestraMensaje("La empresa de " +
                                  (o.TApli == QLatin1String("C") ? QStringLiteral("Contabilidad")
                                                                 : QStringLiteral("Estimación")) +
                                  " a la que está realizando el traspaso no está en criterio de caja. \r\n\r\n"
                                  "Imposible realizar el traspaso.\r\n",
                              16, QStringLiteral("Contabilización de zerorivu"));
    return;
  }
  o.DesdeForm = true;
  o.FrmOr = Ventana;
  o.NFacI = std::int32_t(P.NFacI.trimmed().toLongLong());
  o.NFacF = std::int32_t(P.NFacF.trimmed().toLongLong());
  o.FecI = fechaDe(P.FecI);
  o.FecF = fechaDe(P.FecF);
  o.SerieI = P.SerI;
  o.SerieF = P.SerF;
  o.FecCobro = fechaDe(P.FecCob);
  o.AnotaCobro = P.AnotaFac;
  o.Ingresos = true;
  o.Gastos = false;
  if (P.TraGtos.toUpper() == QLatin1String("S")) {
    o.Gastos = true;
    if (P.SoloGtos.toUpper() == QLatin1String("S")) o.Ingresos = false;
  }
  struct Guarda {
    frmContabilizaLogica& l;
    bool habilitado;
    ~Guarda() {
      l.contabilizando_ = false;
      l.P.ContabilizarHabilitado = habilitado;
      l.GrabaParametros();  // the range is kept whatever the posting did
    }
  } guarda{*this, P.ContabilizarHabilitado};
  contabilizando_ = true;
  P.ContabilizarHabilitado = false;
  o.Contabilizar();
}

void frmContabilizaLogica::Activacion() {
  if (contabilizando_ || avisado_) return;
  if (CompruebaConfiguracion()) return;
  // Told once per opening: the set-up window closing activates this one
  // again, and an office without accounting company would never let the
  // user reach Salir. Contabilizar still checks and says it each time.
  avisado_ = true;
  ModMsgBox::MuestraMensaje(kConfigurar);
  Configuracion();
}

void frmContabilizaLogica::Configuracion() {
  if (AbreConfiguracion) AbreConfiguracion();
  ObjContabiliza.CargaCuentas(MMain::CodEmpresa);
  MuestraDatosTraspaso();
  P.Foco = QStringLiteral("txtFecI");
  P.ContabilizarHabilitado = ObjContabiliza.TEmpCon > 0;
}

void frmContabilizaLogica::CambiaAnotaFac(bool marcado) {
  P.AnotaFac = marcado;
  P.FecCobHabilitado = !marcado;
  if (marcado) P.FecCob.clear();
}

void frmContabilizaLogica::CambiaTraGtos(const QString& valor) {
  P.TraGtos = valor.toUpper();
  P.SoloGtosHabilitado = P.TraGtos == QLatin1String("S");
  if (P.TraGtos == QLatin1String("N")) P.SoloGtos = QStringLiteral("N");
}
