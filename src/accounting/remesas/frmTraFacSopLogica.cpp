#include "accounting/remesas/frmTraFacSopLogica.h"

#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "parties/Consultas.h"
#include "parties/CuentaContable.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kCritico = 16;
constexpr int kAviso = 48;
constexpr int kInformacion = 64;
constexpr int kPreguntaSiNo = 4 + 32;

const QString kSinDatos = QStringLiteral(" No existen Datos de Contabilidad en el servidor especificado");
const QString kSinLineas = QStringLiteral(" No Existen datos a Traspasar en el soporte especificado, \r\n");

int aviso(const QString& texto, int estilo) { return seam::message(texto, estilo, MMain::TituloAplicacion); }

QDate leeFecha(const QString& t) {
  const QString s = t.trimmed();
  QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
  return d;
}

QVariant fechaBD(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QDate fechaDe(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  return f == TorRCom::FechaCero() ? QDate() : f.date();
}

// The working year replaced for the journal writer, set back on every way out.
class EjercicioTemporal {
 public:
  explicit EjercicioTemporal(const QString& ano) : antes_(MMain::Ejercicio) { MMain::Ejercicio = ano; }
  ~EjercicioTemporal() { MMain::Ejercicio = antes_; }
  void cambia(const QString& ano) { MMain::Ejercicio = ano; }

 private:
  QString antes_;
};

// The plain number form: no thousands separator, only the decimals needed.
QString numeroPlano(double v) {
  QString s = QString::number(TorRCom::Redondea(v, 2), 'f', 2);
  while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) {
    const bool punto = s.endsWith(QLatin1Char('.'));
    s.chop(1);
    if (punto) break;
  }
  return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

frmTraFacSopLogica::frmTraFacSopLogica() {
  TieneAcceso = [](const QString&, const QString&) { return true; };
  ExisteCatalogo = [](const QString& catalogo) {
    if (!MMain::ConexionPrincipal().isOpen()) return false;
    return MMain::ConexionPrincipal().catalogExists(catalogo);
  };
}

const QString& frmTraFacSopLogica::t(const QString& c) const {
  static const QString vacio;
  auto i = Texto.constFind(c);
  return i == Texto.constEnd() ? vacio : *i;
}

void frmTraFacSopLogica::habilita(const QString& c, bool si) {
  if (si) Deshabilitados.remove(c);
  else Deshabilitados.insert(c);
}

void frmTraFacSopLogica::muestra(const QString& c, bool si) {
  if (si) Ocultos.remove(c);
  else Ocultos.insert(c);
}

QString frmTraFacSopLogica::programa() const {
  return Conf.TApli == QLatin1String("C") ? QStringLiteral("Contabilidad") : QString::fromUtf8("Estimación");
}

QString frmTraFacSopLogica::seccion() const { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }

bool frmTraFacSopLogica::soporteElegido() const { return !t("txtBasu1").isEmpty() && !t("txtBasu2").isEmpty(); }

std::int32_t frmTraFacSopLogica::empresaConta() const { return t("Txttra").trimmed().toInt(); }

QString frmTraFacSopLogica::CuentaEspera(int digitos) {
  return QStringLiteral("555") + QString(qMax(0, digitos - 3), QLatin1Char('0'));
}

QString frmTraFacSopLogica::CuentaValida(const QString& cuenta, int digitos) {
  const QString c = cuenta.trimmed();
  if (c.isEmpty() || !(c.startsWith(QLatin1String("43")) || c.startsWith(QLatin1String("44")) ||
                       c.startsWith(QLatin1String("55"))))
    return CuentaEspera(digitos);
  return c;
}

QString frmTraFacSopLogica::DescripcionLinea(const QString& serie, const QString& f02, const QString& op1,
                                             const QString& agrup) {
  if (agrup.trimmed() == QLatin1String("S")) {
    // The invoices of a grouped line begin at the 45th character and end
    // with one separator character.
    QString lista = op1.mid(44);
    while (lista.endsWith(QLatin1Char(' '))) lista.chop(1);
    lista.chop(1);
    return QString::fromUtf8("COBRO FRAS Nº: ") + lista.trimmed();
  }
  return QString::fromUtf8("COBRO DUDEREA Nº: ") + serie.trimmed() + QLatin1Char('/') + f02.trimmed();
}

// ---- load and first activation --------------------------------------------------------

void frmTraFacSopLogica::Carga() {
  pon("txtFecCob", QString());
  pon("Txtser", MMain::NomServidor);
  Conf.CargaCuentas(MMain::CodEmpresa);
  ActivaDatos(false);
  muestra("Pbar1", false);
  Progreso = 0;
  pon("txtAno", MMain::Ejercicio);
  PrimeraActivacion = true;
}

bool frmTraFacSopLogica::Activa() {
  if (!PrimeraActivacion) return true;
  // The shared register is looked for as a catalog of the server.
  if (!ExisteCatalogo(QStringLiteral("Rakoval"))) {
    aviso(kSinDatos, kCritico);
    return false;
  }
  if (!CompruebaConfiguracion()) {
    aviso(QString::fromUtf8("Antes de proceder a la contabilización de las remesas, debe configurar los datos del "
                            "traspaso."),
          kInformacion);
    if (AbreConfiguracion) AbreConfiguracion(MMain::CodEmpresa);
    Conf.CargaCuentas(MMain::CodEmpresa);
    // Left without a set-up that lets remittances be posted, the window
    // closes: asking again at its next activation, which comes as soon as
    // the set-up window closes, would never let the user out.
    if (!CompruebaConfiguracion()) return false;
  }
  pon("Txttra", QString::number(Conf.TEmpCon));
  pon("lblEmp", Conf.TApli == QLatin1String("C") ? QStringLiteral("Empresa de contabilidad ..........")
                                                  : QString::fromUtf8("Empresa de estimación.. .........."));
  ActivaDatos(false);
  EnterEmpresa();
  PrimeraActivacion = false;
  return true;
}

bool frmTraFacSopLogica::CompruebaConfiguracion() {
  if (Conf.TEmpCon == 0) return false;
  pon("LblTitulo", QStringLiteral("Traspaso de remesas a ") + programa());
  bool requiereCentros = Conf.TApli != QLatin1String("C");
  if (!requiereCentros)
    requiereCentros = parties::Existe(
        MMain::ConexionEmpresa,
        QStringLiteral("SELECT emp_cod FROM Rakoval.dbo.empconta WHERE emp_cod = ? AND apli = 'C' AND emp_regpr2 = 'S'"),
        {Conf.TEmpCon});
  if (requiereCentros &&
      parties::Existe(MMain::ConexionEmpresas,
                      QStringLiteral("SELECT Ser_Serie FROM Series WHERE Ejer = ? AND Emp = ? AND "
                                     "COALESCE(Ser_Tipo, '') <> 'P' AND COALESCE(Ser_Centro, 0) = 0"),
                      {MMain::Ejercicio.toInt(), MMain::CodEmpresa}))
    return false;
  const QString base = (Conf.TApli == QLatin1String("C") ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt")) +
                       QString::number(Conf.TEmpCon);
  return ExisteCatalogo(base);
}

void frmTraFacSopLogica::ActivaDatos(bool activo) {
  habilita("PicDat", activo);
  habilita("Txttra", false);
  habilita("Cmdaceptar", activo && soporteElegido());
  if (!soporteElegido() && activo) Foco = QStringLiteral("cmdHistorico");
}

void frmTraFacSopLogica::LimpiaSoporte() {
  for (const char* c : {"txtBasu1", "txtBasu2", "TxtFecSop", "txtImpSop", "txtCtaSop", "lblNomSop", "lblEstadoSop",
                        "txtCuantos"})
    pon(QString::fromLatin1(c), QString());
  FechaSoporte = QDate();
  habilita("Cmdaceptar", false);
  pon("txtCtaBanco", QStringLiteral("572") + QString(qMax(0, int(Digitos) - 3), QLatin1Char('0')));
}

void frmTraFacSopLogica::CargaCuentaBanco() {
  if (Ficini::LeerValorIni(seccion(), QStringLiteral("CtaComision"), Ini).isEmpty()) {
    LimpiaSoporte();
    return;
  }
  const QString clave = QStringLiteral("CtaBanco") + t("txtCtaSop").left(8);
  pon("txtCtaBanco", Ficini::LeerValorIni(seccion(), clave, Ini).left(Digitos));
}

void frmTraFacSopLogica::GuardaConfiguracion() {
  Ficini::GrabarValorIni(seccion(), QStringLiteral("TcEmp"), t("Txttra").trimmed(), Ini);
  Ficini::GrabarValorIni(seccion(), QStringLiteral("CtaBanco") + t("txtCtaSop").left(8), t("txtCtaBanco"), Ini);
}

bool frmTraFacSopLogica::CompruebaCuentas() {
  const QString cuenta = t("txtCtaBanco");
  if (!ModTrasContaBrelt::ExisteCuenta(cuenta)) {
    aviso(QStringLiteral("Cuentas sin Crear: ") + cuenta + QStringLiteral(" ; "), kCritico);
    return false;
  }
  return true;
}

// ---- years ----------------------------------------------------------------------------------

std::pair<QDate, bool> frmTraFacSopLogica::EjercicioNatural(std::int32_t empresa) const {
  const int ano = MMain::Ejercicio.trimmed().toInt();
  auto rs = parties::Consulta(MMain::ConexionEmpresa,
                              QStringLiteral("SELECT fecI FROM Rakoval.dbo.ejerconta WHERE ejer = ? AND Emp = ?"),
                              {ano, empresa});
  if (rs->eof()) return {QDate(), true};
  const QDate primera = fechaDe(rs->value(0));
  return {primera, primera == QDate(ano, 1, 1)};
}

QString frmTraFacSopLogica::EjercicioFecha(const QDate& fecha, bool noNatural, const QDate& primera) {
  const int ano = MMain::Ejercicio.trimmed().toInt();
  if (noNatural && fecha.isValid() && primera.isValid() && fecha < primera) return QString::number(ano - 1);
  return QString::number(ano);
}

QString frmTraFacSopLogica::TextoPeriodo(int ano) const {
  const int y = MMain::Ejercicio.trimmed().toInt();
  const QString f = QStringLiteral("dd/MM/yyyy");
  if (ano < y)
    return QStringLiteral("Rango traspaso: ") + QDate(y, 1, 1).toString(f) + QStringLiteral(" al ") +
           FecIniEjer.addDays(-1).toString(f);
  return QStringLiteral("Rango traspaso: ") + FecIniEjer.toString(f) + QStringLiteral(" al ") +
         QDate(y, 12, 31).toString(f);
}

void frmTraFacSopLogica::CambiaAno(const QString& texto) {
  pon("txtAno", texto);
  if (texto.size() == 4) pon("lblPeriodo", TextoPeriodo(texto.toInt()));
}

// ---- checks -------------------------------------------------------------------------------------

bool frmTraFacSopLogica::ValidaDatos(int codigo, bool todos) {
  const int y = MMain::Ejercicio.trimmed().toInt();
  if (todos) {
    if (!ExisteCatalogo(QStringLiteral("Rakoval"))) {
      aviso(kSinDatos, kCritico);
      return false;
    }
    CadenaRakoval = MMain::CadenaConexionContabilidad(0, MMain::NomServidor, QStringLiteral("E"),
                                                                     QStringLiteral("C"));
  }
  if (codigo == 1 || todos) {
    // The shared register on the server of the box, with the installation's
    // own authentication.
    const QString cadena =
        MMain::CadenaConexionContabilidad(0, t("Txtser"), QStringLiteral("E"), QStringLiteral("C"));
    std::uint8_t digitos = Digitos;
    bool centros = Centros;
    const QString codigoEmp = EligeEmpresa ? EligeEmpresa(t("Txttra"), Conf.TApli, cadena, digitos, centros)
                                           : t("Txttra").trimmed();
    pon("Txttra", codigoEmp);
    if (codigoEmp.trimmed().isEmpty() || codigoEmp.trimmed() == QLatin1String("0")) {
      Foco = QStringLiteral("Txttra");
      return false;
    }
    Digitos = Conf.TApli == QLatin1String("C") ? digitos : 10;
    Centros = centros;
    const std::int32_t n = codigoEmp.trimmed().toInt();
    const QString base =
        (Conf.TApli == QLatin1String("C") ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt")) + QString::number(n);
    if (t("Txtser") == MMain::NomServidor && !ExisteCatalogo(base)) {
      aviso(QStringLiteral(" No existe la empresa de ") + programa() + QStringLiteral(" en el servidor especificado"),
            kCritico);
      ActivaDatos(false);
      Foco = QStringLiteral("Txttra");
      return false;
    }
    MMain::ConexionContaEmisor = MMain::CadenaConexionContabilidad(n, t("Txtser"), QString(), Conf.TApli);
    const auto [primera, natural] = EjercicioNatural(n);
    FecIniEjer = primera;
    EjerNoNatural = !natural;
    for (const char* c : {"txtAno", "Lblano", "lblPeriodo"}) muestra(QString::fromLatin1(c), EjerNoNatural);
    if (!EjerNoNatural) pon("txtAno", MMain::Ejercicio);
    else CambiaAno(t("txtAno"));
    if (!todos) {
      CargaCuentaBanco();
      ActivaDatos(true);
    }
  }
  if (codigo == 22 || todos) {
    const int ano = t("txtAno").trimmed().toInt();
    if (ano < y - 1 || ano > y) {
      aviso(QStringLiteral("Revise el ejercicio de traspaso."), kInformacion);
      Foco = QStringLiteral("txtAno");
      return false;
    }
  }
  if (codigo == 11 || todos) {
    const QDate cobro = leeFecha(t("txtFecCob"));
    QString falta;
    if (!cobro.isValid()) falta = QStringLiteral("Debe cubrir la fecha de cobro.");
    else if (FechaSoporte.isValid() && cobro < FechaSoporte)
      falta = QStringLiteral("La fecha de cobro no puede ser menor que la fecha del soporte .");
    else if (cobro.year() > y)
      falta = QString::fromUtf8("El año de la fecha es superior a la del año a trabajar.");
    if (!falta.isEmpty()) {
      aviso(falta, kInformacion);
      Foco = QStringLiteral("txtFecCob");
      return false;
    }
  }
  if (codigo == 12 || todos) {
    QString cuenta = t("txtCtaBanco");
    ComunF::CompruebaCuenta(cuenta, Digitos);
    const QString condicion =
        QStringLiteral("left(may_cuenta,3) ='572' Or left(may_cuenta,3) ='570' Or left(may_cuenta,3) ='520' ");
    const QString r = EligeCuenta ? EligeCuenta(cuenta, condicion) : cuenta;
    if (r.isEmpty() || r == QLatin1String("-1")) {
      Foco = QStringLiteral("txtCtaBanco");
      return false;
    }
    pon("txtCtaBanco", r);
  }
  if (todos && !soporteElegido()) {
    aviso(QStringLiteral("Debe seleccionar el soporte a contabilizar."), kInformacion);
    Foco = QStringLiteral("cmdHistorico");
    return false;
  }
  return true;
}

bool frmTraFacSopLogica::EnterEmpresa() {
  if (!ValidaDatos(1, false)) return false;
  if (!TieneAcceso(t("Txttra").trimmed(), QStringLiteral("C"))) {
    pon("Txttra", QString());
    aviso(QStringLiteral("No tiene acceso a la empresa de contabilidad."), kInformacion);
    return false;
  }
  return true;
}

bool frmTraFacSopLogica::EnterAno() {
  QString a = t("txtAno").trimmed();
  if (!a.isEmpty() && a.size() < 4) a = QString::number(2000 + a.toInt());
  CambiaAno(a);
  return ValidaDatos(22, false);
}

bool frmTraFacSopLogica::EnterFecCob() { return ValidaDatos(11, false); }

bool frmTraFacSopLogica::EnterCtaBanco() {
  QString cuenta = t("txtCtaBanco");
  ComunF::CompruebaCuenta(cuenta, Digitos);
  pon("txtCtaBanco", cuenta);
  return ValidaDatos(12, false);
}

void frmTraFacSopLogica::BuscaCtaBanco() {
  pon("txtCtaBanco", QString());
  EnterCtaBanco();
}

// ---- the remittance ---------------------------------------------------------------------------

QString frmTraFacSopLogica::SentenciaRemesas() {
  const int y = MMain::Ejercicio.trimmed().toInt();
  return QStringLiteral("SELECT Soporte AS Nombre, Orden, Fecha, ") +
         ModSQL::RedondeoSql(QStringLiteral("SUM(CAST(sop_pts AS FLOAT) / 100)"), 2) +
         QStringLiteral(" AS Total FROM SoporteHist WHERE YEAR(Fecha) = %1 OR (YEAR(Fecha) = %2 AND MONTH(Fecha) = 12) "
                        "GROUP BY Soporte, Orden, Fecha ORDER BY Fecha DESC, Soporte, Orden")
             .arg(y)
             .arg(y - 1);
}

void frmTraFacSopLogica::Historico() {
  QString nombre, orden;
  QDate fecha;
  if (EligeRemesa && EligeRemesa(nombre, orden, fecha)) {
    EligeSoporte(nombre, orden, fecha);
  } else {
    Foco = QStringLiteral("cmdHistorico");
    for (const char* c : {"txtBasu1", "txtBasu2", "TxtFecSop", "txtImpSop", "txtCtaSop"})
      pon(QString::fromLatin1(c), QString());
    FechaSoporte = QDate();
  }
  ActivaDatos(true);
}

void frmTraFacSopLogica::EligeSoporte(const QString& nombre, const QString& orden, const QDate& fecha) {
  pon("txtBasu1", nombre);
  pon("txtBasu2", orden);
  FechaSoporte = fecha;
  pon("TxtFecSop", QString());
  pon("txtImpSop", QStringLiteral("0"));
  pon("lblEstadoSop", QStringLiteral("."));
  auto rs = parties::Consulta(
      MMain::ConexionEmpresa,
      // The remittance is posted when every line is; otherwise it shows the
      // state of its lines still to post.
      QStringLiteral("SELECT Soporte, Fecha, sop_bemp, sop_ctab, "
                     "COALESCE(MIN(CASE WHEN Sop_Estado = 'CONTABILIZADO' THEN NULL "
                     "ELSE COALESCE(Sop_Estado, '') END), 'CONTABILIZADO') AS Sop_Estado, COUNT(*) AS Cuantos, "
                     "SUM(CAST(sop_pts AS FLOAT) / 100) AS Total FROM SoporteHist "
                     "WHERE Soporte = ? AND Orden = ? AND Fecha = ? "
                     "GROUP BY Soporte, Fecha, Orden, sop_bemp, sop_ctab"),
      {nombre, orden.toInt(), fechaBD(fecha)});
  if (!rs->eof()) {
    pon("lblNomSop", TorRCom::TextoNoNulo(rs->value("Soporte")).trimmed());
    pon("TxtFecSop", fechaDe(rs->value("Fecha")).toString(QStringLiteral("dd/MM/yyyy")));
    pon("txtImpSop", numeroPlano(rs->value("Total").toDouble()));
    pon("txtCtaSop", TorRCom::TextoNoNulo(rs->value("sop_bemp")).trimmed() + QLatin1Char('-') +
                         TorRCom::TextoNoNulo(rs->value("sop_ctab")).trimmed());
    pon("lblEstadoSop", TorRCom::TextoNoNulo(rs->value("Sop_Estado")).trimmed());
    pon("txtCuantos", QString::number(rs->value("Cuantos").toInt()));
  }
  Foco = QStringLiteral("txtFecCob");
}

QStringList frmTraFacSopLogica::centrosSoporte() const {
  auto rs = MMain::ConexionBDEmpresa().query(
      QStringLiteral("SELECT DISTINCT s.Ser_Centro FROM SoporteHist h INNER JOIN empresas.dbo.Series s "
                     "ON s.Ser_Serie = h.Serie AND s.Ejer = ? AND s.Emp = ? "
                     "WHERE h.Soporte = ? AND h.Fecha = ? AND h.Orden = ? ORDER BY s.Ser_Centro"),
      {MMain::Ejercicio.trimmed().toInt(), MMain::CodEmpresa, t("txtBasu1"), fechaBD(FechaSoporte),
       t("txtBasu2").toInt()});
  QStringList centros;
  for (; !rs->eof(); rs->moveNext()) centros << QString::number(TorRCom::NumeroNoNulo(rs->value(0)).toInt());
  return centros;
}

// ---- the posting --------------------------------------------------------------------------------

bool frmTraFacSopLogica::Aceptar() {
  if (!ValidaDatos(1, true)) return false;
  GuardaConfiguracion();
  MMain::ConexionConta = MMain::ConexionContaEmisor;
  if (ModTrasContaBrelt::ContabilidadCerrada(MMain::ConexionContaEmisor, MMain::Ejercicio, QStringLiteral("I"),
                                             QString()))
    return false;
  pon("tnAyu", QStringLiteral("Abriendo Ficheros..."));
  const QString estado = t("lblEstadoSop");
  bool confirmado = false;
  if (estado.startsWith(QLatin1Char('C'))) {
    if (aviso(QStringLiteral(" El Soporte: ") + t("lblNomSop") + QStringLiteral(".  Ya fue contabilizado. ") +
                  QStringLiteral("\r\n") + QString::fromUtf8(" ¿ Volver a Contabilizarlo ? "),
              kPreguntaSiNo) != seam::Yes)
      return false;
    confirmado = true;
  }
  habilita("Cmdaceptar", false);
  habilita("Cmdsalir", false);
  Traspasando = true;
  const auto termina = [this] {
    habilita("Cmdaceptar", true);
    habilita("Cmdsalir", true);
    Traspasando = false;
    muestra("Pbar1", false);
  };
  pon("tnAyu", QString::fromUtf8("Comprobando Ctas Configuración..."));
  if (!CompruebaCuentas()) {
    termina();
    return false;
  }
  muestra("Pbar1", true);
  Progreso = 0;
  LineasTraspasadas = 0;
  ImporteTraspasado = 0;
  NoTraspasadas.clear();
  Contabilizadas.clear();
  bool ok = false;
  try {
    QStringList centros;
    if (aplicacion() != QLatin1String("O") && !Centros) {
      centros << QString();
    } else {
      centros = centrosSoporte();
      if (centros.isEmpty()) {
        aviso(kSinLineas, kCritico);
        termina();
        return false;
      }
    }
    Conf.ActualizaDatosProg(empresaConta());
    traspasaTodo(centros, estado, confirmado);
    ok = true;
  } catch (const db::Error& e) {
    if (e.number() != 3021) aviso(db::UserText(e), kCritico);
  } catch (const std::exception& e) {
    aviso(QString::fromUtf8(e.what()), kCritico);
  }
  termina();
  if (!ok) {
    pon("tnAyu", QString());
    Foco = QStringLiteral("txtFecCob");
    return false;
  }
  aviso((NoTraspasadas.isEmpty() ? QStringLiteral("Traspaso de Soporte realizado correctamente.\r\n")
                                  : QStringLiteral("Traspaso de Soporte terminado con zerorivu sin contabilizar.\r\n")) +
            QStringLiteral("Zerorivu Traspasadas: ") + QString::number(LineasTraspasadas) +
            QStringLiteral(".\r\nImporte Zerorivu: ") + numeroPlano(ImporteTraspasado) + QStringLiteral(".\r\n") +
            ClsContabilizaF::TextoNoTraspasadas(NoTraspasadas),
        NoTraspasadas.isEmpty() ? kInformacion : kAviso);
  LimpiaSoporte();
  Carga();
  EnterEmpresa();
  PrimeraActivacion = true;
  return true;
}

void frmTraFacSopLogica::traspasaTodo(const QStringList& centros, const QString& estadoVisto, bool confirmado) {
  db::Connection c(MMain::ConexionConta);
  c.setCommandTimeout(300);
  const QString catEmp = MMain::ConexionBDEmpresa().catalog();
  const QString hist = catEmp + QStringLiteral(".dbo.SoporteHist");
  const db::Params clave{t("txtBasu1"), fechaBD(FechaSoporte), t("txtBasu2").toInt()};
  const QString donde = QStringLiteral(" WHERE Soporte = ? AND Fecha = ? AND Orden = ?");
  // Every catalog the posting names is reached once before the transaction
  // begins, so that the embedded engine has them all within it.
  c.query(QStringLiteral("SELECT COUNT(*) FROM ") + hist + donde, clave);
  c.query(QStringLiteral("SELECT COUNT(*) FROM ") + catEmp + QStringLiteral(".dbo.Clientes WHERE 1 = 0"));
  c.query(QStringLiteral("SELECT COUNT(*) FROM empresas.dbo.Series WHERE 1 = 0"));
  c.query(QStringLiteral("SELECT COUNT(*) FROM Rakoval.dbo.ejerconta WHERE 1 = 0"));

  db::Transaction tr(c);
  c.lockNumbering(QStringLiteral("SoporteHist"));
  // The state again, now that no other workstation can post it meanwhile.
  // Each line is marked as it is booked: a remittance is posted when all of
  // them are; posting one partly posted books only the lines still to book.
  auto rs = c.query(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN COALESCE(Sop_Estado, '') <> 'CONTABILIZADO' "
                                   "THEN 1 ELSE 0 END) FROM ") +
                        hist + donde,
                    clave);
  const bool posted = rs->value(0).toLongLong() > 0 && TorRCom::NumeroNoNulo(rs->value(1)).toLongLong() == 0;
  if (posted && !confirmado && !estadoVisto.startsWith(QLatin1Char('C')))
    throw db::Error(db::kErrCommand, QStringLiteral(" El Soporte: ") + t("lblNomSop") +
                                         QStringLiteral(".  Ya fue contabilizado. ") +
                                         QString::fromUtf8("Otro puesto lo ha contabilizado mientras tanto."));
  bool alguno = false;
  for (const QString& centro : centros) {
    if (AntesDeCentro) AntesDeCentro(centro);
    if (traspasaCentro(c, catEmp, centro, !posted)) alguno = true;
  }
  if (!alguno) throw db::Error(3021, kSinLineas);
  // The lines no centre took: their client is gone, or (by centres) their
  // series has no centre in the year.
  QString sinTomar = QStringLiteral("SELECT h.Serie, h.Sop_NumFac, h.Sop_CodCli, c.cli_cod") +
                     (centros.size() == 1 && centros.front().isEmpty() ? QStringLiteral(", 1")
                                                                        : QStringLiteral(", s.Ser_Serie")) +
                     QStringLiteral(" FROM ") + hist + QStringLiteral(" h LEFT JOIN ") + catEmp +
                     QStringLiteral(".dbo.Clientes c ON c.cli_cod = h.Sop_CodCli ");
  db::Params ps;
  if (!(centros.size() == 1 && centros.front().isEmpty())) {
    sinTomar += QStringLiteral("LEFT JOIN empresas.dbo.Series s ON s.Ser_Serie = h.Serie AND s.Ejer = ? AND s.Emp = ? ");
    ps << MMain::Ejercicio.trimmed().toInt() << MMain::CodEmpresa;
  }
  sinTomar += QStringLiteral("WHERE h.Soporte = ? AND h.Fecha = ? AND h.Orden = ? ") +
              (posted ? QString() : QStringLiteral("AND COALESCE(h.Sop_Estado, '') <> 'CONTABILIZADO' ")) +
              QStringLiteral("ORDER BY h.Sop_Lin");
  ps << clave;
  for (auto n = c.query(sinTomar, ps); !n->eof(); n->moveNext()) {
    QString motivo;
    if (n->value(3).isNull())
      motivo = QStringLiteral("el cliente %1 no existe.").arg(TorRCom::NumeroNoNulo(n->value(2)).toLongLong());
    else if (n->value(4).isNull())
      motivo = QStringLiteral("su serie no tiene centro en el ejercicio.");
    else
      continue;
    NoTraspasadas << TorRCom::TextoNoNulo(n->value(0)).trimmed() + QLatin1Char('/') +
                         TorRCom::TextoNoNulo(n->value(1)).trimmed() + QStringLiteral(": ") + motivo;
  }
  // The lines booked are marked a block at a time: the remittance's lines
  // share Soporte, Fecha and Orden, so each statement reads all of them;
  // one statement per line would read the remittance once per line.
  constexpr qsizetype kBloque = 500;
  for (qsizetype desde = 0; desde < Contabilizadas.size(); desde += kBloque) {
    const qsizetype n = std::min(kBloque, Contabilizadas.size() - desde);
    db::Params pl = clave;
    QString lista;
    for (qsizetype i = 0; i < n; ++i) {
      lista += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
      pl << Contabilizadas[desde + i];
    }
    c.execute(QStringLiteral("UPDATE ") + hist + QStringLiteral(" SET Sop_Estado = 'CONTABILIZADO'") + donde +
                  QStringLiteral(" AND Sop_Lin IN (") + lista + QLatin1Char(')'),
              pl);
  }
  tr.commit();
}

QString frmTraFacSopLogica::cuentaClienteNif(db::Connection& c, const QString& nif) const {
  return CuentaContable::ClientePorNif(nif, c);
}

bool frmTraFacSopLogica::traspasaCentro(db::Connection& c, const QString& catEmp, const QString& centro,
                                        bool soloPendientes) {
  pon("tnAyu", QStringLiteral("Abriendo Ficheros..."));
  const int y = MMain::Ejercicio.trimmed().toInt();
  QString sql = QStringLiteral(
                    "SELECT h.Serie, h.sop_cli, h.sop_nom, CAST(h.sop_pts AS FLOAT) / 100 AS Importe, h.sop_f02, "
                    "h.sop_op1, h.sop_bemp, h.sop_ctab, h.sop_fec, h.Sop_CodCli, h.Sop_Agrup, h.Sop_NumFac, "
                    "h.Sop_Estado, h.Soporte, h.Sop_Lin, c.Cli_ccta, c.Cli_Nif FROM ") +
                catEmp + QStringLiteral(".dbo.SoporteHist h INNER JOIN ") + catEmp +
                QStringLiteral(".dbo.Clientes c ON c.cli_cod = h.Sop_CodCli ");
  db::Params p;
  if (!centro.isEmpty()) {
    sql += QStringLiteral("INNER JOIN empresas.dbo.Series s ON s.Ser_Serie = h.Serie AND s.Ejer = ? AND s.Emp = ? "
                          "AND s.Ser_Centro = ? ");
    p << y << MMain::CodEmpresa << centro.toInt();
  }
  sql += QStringLiteral("WHERE h.Soporte = ? AND h.Fecha = ? AND h.Orden = ? ");
  if (soloPendientes) sql += QStringLiteral("AND COALESCE(h.Sop_Estado, '') <> 'CONTABILIZADO' ");
  sql += QStringLiteral("ORDER BY h.Sop_Lin");
  p << t("txtBasu1") << fechaBD(FechaSoporte) << t("txtBasu2").toInt();
  auto rs = c.query(sql, p);
  if (rs->eof()) {
    // Inside the posting's unit of work: told once it has ended.
    db::afterWriteUnits([] { aviso(kSinLineas, kCritico); });
    return false;
  }

  // The working year becomes the year of the entries while the centre posts.
  const QString anoTraspaso = t("txtAno").trimmed().isEmpty() ? MMain::Ejercicio : t("txtAno").trimmed();
  EjercicioTemporal ejercicio(anoTraspaso);
  const QString apli = aplicacion();
  const QDate cobro = leeFecha(t("txtFecCob"));
  if (apli == QLatin1String("C")) {
    const auto [primera, natural] = EjercicioNatural(Conf.TEmpCon != 0 ? Conf.TEmpCon : empresaConta());
    ejercicio.cambia(EjercicioFecha(cobro, !natural, primera));
  }
  const std::int16_t anoAsiento = std::int16_t(MMain::Ejercicio.toInt());
  const int total = qMax(1, t("txtCuantos").toInt());
  const QString banco = t("txtCtaBanco");
  const QString descBanco = (QStringLiteral("SOPORTE ZERORIVU ") + t("txtBasu1").trimmed()).left(50);

  ClsDiario d;
  d.UsaConexion(c);
  d.Lin = 0;
  d.Anadir = true;
  double importeAsiento = 0;
  QString cuenta;
  int escritas = 0;
  for (; !rs->eof(); rs->moveNext()) {
    Progreso = qMin(100, int(double(LineasTraspasadas + 1) / total * 100));
    if (Repinta) Repinta();
    pon("tnAyu", QStringLiteral("Traspasando Duderea: ") + TorRCom::TextoNoNulo(rs->value("Serie")) +
                     QLatin1Char('/') + TorRCom::TextoNoNulo(rs->value("Sop_NumFac")).trimmed());
    if (apli == QLatin1String("O")) importeAsiento = 0;
    const QString nombre = TorRCom::TextoNoNulo(rs->value("sop_nom")).left(30).trimmed();
    cuenta = apli == QLatin1String("C") ? TorRCom::TextoNoNulo(rs->value("Cli_ccta")).trimmed()
                                        : cuentaClienteNif(c, TorRCom::TextoNoNulo(rs->value("Cli_Nif")));
    cuenta = CuentaValida(cuenta, Digitos);
    const double importe = TorRCom::Redondea(rs->value("Importe").toDouble(), 2);
    importeAsiento += importe;
    const QString desc = DescripcionLinea(TorRCom::TextoNoNulo(rs->value("Serie")),
                                          TorRCom::TextoNoNulo(rs->value("sop_f02")),
                                          TorRCom::TextoNoNulo(rs->value("sop_op1")),
                                          TorRCom::TextoNoNulo(rs->value("Sop_Agrup")));
    QString cen;
    if (apli != QLatin1String("O") && !Centros) cen = QStringLiteral("001");
    else if (apli == QLatin1String("O")) cen = centro;
    else cen = QStringLiteral("%1").arg(centro.toInt(), 3, 10, QLatin1Char('0'));

    d.Fecha = cobro;
    d.Subcta = cuenta;
    d.Cta_Cv = cuenta;
    d.Debe = 0;
    d.Haber = importe;
    // The journal's description holds 50 characters.
    d.DesC = (desc.left(50) + QLatin1Char(' ') + nombre).left(50);
    d.Centro = cen;
    d.Intra.clear();
    d.CliNif.clear();
    d.Efectivo.clear();
    d.Ndir = 0;
    d.PaisNif = QStringLiteral("ES");
    d.CobroEfec = QStringLiteral("N");
    d.EjerEfec = 0;
    ++LineasTraspasadas;
    ++escritas;
    Contabilizadas << rs->value("Sop_Lin").toInt();
    d.Lin += 1;
    d.Grabar(true, true, false, false, true, false, false, false, false);

    if (apli == QLatin1String("O")) {
      d.Subcta = banco;
      d.Cta_Cv = cuenta;
      d.Debe = importeAsiento;
      d.Haber = 0;
      d.DesC = descBanco;
      d.EjerEfec = anoAsiento;
      d.Lin += 1;
      d.Grabar(true, true, false, false, true, false, false, false, false);
      ImporteTraspasado += importeAsiento;
    }
  }
  if (escritas > 0) {
    if (apli == QLatin1String("O")) {
      d.BloquearDuderea();
    } else {
      d.Subcta = banco;
      d.Cta_Cv = cuenta;
      d.Debe = TorRCom::Redondea(importeAsiento, 2);
      d.Haber = 0;
      d.DesC = descBanco;
      d.EjerEfec = anoAsiento;
      d.Lin += 1;
      d.Grabar(true, true, false, false, true, false, false, false, false);
      ImporteTraspasado += importeAsiento;
    }
  }
  d.Confirma();
  return escritas > 0;
}
