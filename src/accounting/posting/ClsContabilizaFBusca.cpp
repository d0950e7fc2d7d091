// Lookups of a posting: the series' centre, the client and its ledger
// account, the entry's year, payment forms, the posted marks of an invoice,
// the SII state of an earlier entry, and the posting reports.
#include "accounting/posting/ClsContabilizaF.h"

#include "files/Escritura.h"

#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/ComunF.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "parties/Consultas.h"
#include "parties/CuentaContable.h"
#include "paths/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

QString texto(const db::Recordset& rs, const QString& columna) { return TorRCom::TextoNoNulo(rs.value(columna)); }

// Right-aligned in `ancho` characters; a longer value keeps its last characters.
QString aDerecha(const QString& valor, int ancho) {
  return valor.size() > ancho ? valor.right(ancho) : valor.rightJustified(ancho, QLatin1Char(' '));
}

void escribeLineas(const QString& ruta, const QStringList& lineas, ficheros::Anadido modo) {
  QByteArray datos;
  for (const QString& l : lineas) datos += ansi::encode(l) + "\r\n";
  try {
    ficheros::Anade(paths::local(ruta), datos, modo);
  } catch (const ficheros::Error& e) {
    throw std::runtime_error(e.texto().toStdString());
  }
}

}  // namespace

EjercicioDelAsiento::EjercicioDelAsiento(ContextoAsiento& contexto) : contexto_(contexto) {
  contexto_.EjerGuardado = MMain::Ejercicio;
  if (!contexto_.EjerAsiento.trimmed().isEmpty()) MMain::Ejercicio = contexto_.EjerAsiento.trimmed();
}

EjercicioDelAsiento::~EjercicioDelAsiento() {
  MMain::Ejercicio = contexto_.EjerGuardado;
  contexto_.ImportesACero();
}

QString ClsContabilizaF::CentroSerie(const QString& serie) {
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "Select Ser_Centro From Series Where Emp=? AND Ser_Serie=? and Ejer=?",
                              {MMain::CodEmpresa, serie, MMain::Ejercicio.trimmed().toInt()});
  // A series without a row, or without a centre, posts to the main centre.
  if (rs->eof() || rs->value(0).isNull()) return QStringLiteral("001");
  return TorRCom::TextoNoNulo(rs->value(0));
}

bool ClsContabilizaF::CentrosPorSerie() {
  auto rs = parties::Consulta(MMain::ConexionEmpresa,
                              "Select emp_niv_08,emp_regpr2, Emp_m340 From Rakoval.dbo.empconta Where emp_cod = ? "
                              "AND apli =?",
                              {TEmpCon, TApli});
  return !rs->eof() && texto(*rs, "emp_regpr2") == QLatin1String("S");
}

void ClsContabilizaF::AbreCliente(db::RecordsetPtr& rs, std::int32_t cliente, std::uint8_t ndir) {
  const QString sql = "Select cli_cod,cli_ccta,dir_ape1 as cli_ape1,dir_ape2 AS cli_ape2, Dir_nom as Cli_nom, " +
                      ComunF::NombreCompletoSql("NomCli", "") +
                      ", cli_nif,cli_ndircli, Dir_nif, Dir_Pais, dir_tipnif, "
                      "cli_ban,cli_cta, cli_rec,cli_ret,cli_raz,dir_raz, Cli_tiva, Cli_pago, "
                      "EmpCon,CtaPro, CtaGtos, CtaRet, ClaRet,Cli_pcon, Cli_Bemp, IBAN, BIC  "
                      "From clientes " +
                      ComunF::JoinDirConSql("", "C") + "Where Cli_cod = ? and Cli_NDirCli = ?";
  rs = MMain::ConexionBDEmpresa().query(sql, {cliente, int(ndir)});
}

QString ClsContabilizaF::EjercicioAsiento(const QDate& fecha, bool ejercicioPartido, const QDate& fecIniEjer,
                                          const QDate&) {
  if (ejercicioPartido && fecha < fecIniEjer) return QString::number(MMain::Ejercicio.trimmed().toInt() - 1);
  return MMain::Ejercicio;
}

void ClsContabilizaF::AbreCuentaMayor(db::RecordsetPtr& rs, const QString& cuenta) {
  rs = parties::Consulta(MMain::ConexionConta,
                         "SELECT may_contra,may_cobro,may_fpago,may_titulo, may_190, may_subcla,ndir  From mayor "
                         "Where may_cuenta = ?",
                         {cuenta});
}

void ClsContabilizaF::TipoFormaPago(const QString& codigo, QString& tipo) {
  bool ok = false;
  const int n = codigo.trimmed().toInt(&ok);
  if (!ok) return;  // no form has such a code
  auto visto = formasVistas_.constFind(n);
  if (visto == formasVistas_.constEnd()) {
    auto rs = parties::Consulta(MMain::ConexionConta, "SELECT fpa_tipo from fpagos Where fpa_cod = ?", {n});
    visto = formasVistas_.insert(n, rs->eof() ? std::nullopt : std::optional(TorRCom::TextoNoNulo(rs->value(0))));
  }
  if (*visto) tipo = **visto;
}

void ClsContabilizaF::olvidaVistos() {
  clientesVistos_.clear();
  mayoresVistos_.clear();
  formasVistas_.clear();
  planAmortizable_.clear();
}

const ClsContabilizaF::MayorVisto* ClsContabilizaF::mayorVisto(const QString& cuenta) {
  auto visto = mayoresVistos_.constFind(cuenta);
  if (visto != mayoresVistos_.constEnd()) return &*visto;
  db::RecordsetPtr rs;
  AbreCuentaMayor(rs, cuenta);
  if (rs->eof()) return nullptr;
  const auto t = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(QLatin1String(c))); };
  const auto n = [&](const char* c) { return TorRCom::NumeroNoNulo(rs->value(QLatin1String(c))).toDouble(); };
  MayorVisto m{t("may_contra"), t("may_cobro"), t("May_titulo"), t("may_190"), t("may_subcla"), n("may_fpago"),
               n("ndir")};
  return &*mayoresVistos_.insert(cuenta, m);
}

void ClsContabilizaF::MarcaDudereaContabilizada(std::int32_t numero, const QString& serie, std::int32_t ejer,
                                                const QString& tipo) {
  QString sql = QStringLiteral("UPDATE CabFac SET ");
  if (tipo == QLatin1String("I") || tipo == QLatin1String("T")) sql += QStringLiteral("Fac_EstCon ='C'");
  if (tipo == QLatin1String("G") || tipo == QLatin1String("T")) {
    if (tipo == QLatin1String("T")) sql += QLatin1Char(',');
    sql += QStringLiteral("Fac_EstCGtos ='T'");
  }
  if (sql.endsWith(QLatin1String("SET "))) return;  // no mark of that kind
  sql += QStringLiteral(" Where Fac_cod=? AND serie=? and ejer=?");
  MMain::ConexionBDEmpresa().execute(sql, {numero, serie, ejer});
}

QString ClsContabilizaF::BuscaCuentaCliente(const db::Recordset& cliente) {
  if (cliente.eof()) return QString();
  const QString nif = texto(cliente, "Cli_Nif");
  const bool proveedor = GesProv == QLatin1String("S");
  if (proveedor) {
    auto rs = parties::Consulta(MMain::ConexionConta,
                                "Select may_cuenta From mayor Where (left(may_cuenta,3)='400' or "
                                "left(may_cuenta,3)='410') And may_nif=? Order by may_cuenta",
                                {nif});
    if (!rs->eof()) return TorRCom::TextoNoNulo(rs->value(0));
  } else if (const QString c = CuentaContable::ClientePorNif(nif, MMain::ConexionConta); !c.isEmpty()) {
    // The client's 430 account as every window finds it.
    return c;
  }
  const QString raiz = proveedor ? QStringLiteral("400") : QStringLiteral("430");
  const qint64 codigo = TorRCom::NumeroNoNulo(cliente.value("Cli_cod")).toLongLong();
  QString cuenta;
  if (codigo <= 99999) {
    const QString candidata = raiz + (QStringLiteral("0000000000") + QString::number(codigo)).right(7);
    if (!parties::Existe(MMain::ConexionConta, "Select may_cuenta From mayor where may_cuenta=?", {candidata}))
      cuenta = candidata;
  }
  if (cuenta.isEmpty()) cuenta = Mayor::SiguienteCuenta(MMain::ConexionConta, raiz, 10);
  const QString banco = texto(cliente, "Cli_ban").trimmed() + texto(cliente, "Cli_cta").trimmed();
  bool numerico = banco.size() == 20;
  for (QChar ch : banco) numerico = numerico && ch.isDigit() && ch.unicode() < 128;
  const QString forma = numerico ? QStringLiteral("2") : QStringLiteral("1");
  // An account that could not be created is no account to post to.
  if (!ComunF::TraspasaCuentaCliente(true, cliente, cuenta, MMain::ConexionConta, MMain::ConexionContaEmisor, forma,
                                     QStringLiteral("S"), 10, false, false))
    return QString();
  return cuenta;
}

bool ClsContabilizaF::EnviadaSII(bool gastos, const QString& nif, const QString& numDuderea) {
  const QString raiz = gastos ? QStringLiteral("472") : QStringLiteral("477");
  auto rs = parties::Consulta(MMain::ConexionConta,
                              "Select dia_Asien, CierreI, dia_contra From Diario WHERE ejer =? and dia_fact=? "
                              "AND left(dia_cuent,3) =? and dia_nif =?",
                              {MMain::Ejercicio.trimmed().toInt(), numDuderea.trimmed(), raiz, nif});
  if (rs->eof()) return false;
  const QDateTime f = TorRCom::FechaNoNula(rs->value(QStringLiteral("CierreI")));
  return f.isValid() && f.date().year() > 1900;
}

// ---- reports ------------------------------------------------------------------------------

void ClsContabilizaF::CreaInformeCuentas(const QString& ruta) {
  const QString fichero = paths::local(ruta);
  if (QFileInfo::exists(fichero)) QFile::remove(fichero);
  escribeLineas(ruta,
                {QStringLiteral(" Errores de Configuración en Cuentas Contables"), QString(),
                 QStringLiteral("    Cuenta   C. Conc.                     Error                "),
                 " " + QString(11, '-') + " " + QString(8, '-') + " " + QString(45, '-') + " "},
                ficheros::Anadido::SoloNuevo);
}

void ClsContabilizaF::AnaFError(const QString& ruta, const QString& cuenta, const QString& concepto,
                                const QString& error) {
  escribeLineas(ruta, {" " + aDerecha(cuenta, 11) + " " + aDerecha(concepto, 6) + "   " + error},
                ficheros::Anadido::SiExiste);
}

QString ClsContabilizaF::RutaInformeISP(const QString& nombre) { return QStringLiteral("C:\\Tornalw\\") + nombre; }

void ClsContabilizaF::BorraInformeISP(const QString& nombre) {
  const QString fichero = paths::local(RutaInformeISP(nombre));
  if (QFileInfo::exists(fichero)) QFile::remove(fichero);
}

void ClsContabilizaF::CreaInformeISP(const QString& ruta) {
  if (QFileInfo::exists(paths::local(ruta))) return;
  escribeLineas(ruta,
                {QStringLiteral(" Contabilización de zerorivu"), QString(),
                 QStringLiteral("Zerorivu contabilizadas con INVERSIÓN DE SUJETO PASIVO."),
                 QStringLiteral("Revise los siguientes apuntes y ponga el % de IVA Correcto."), QString(),
                 QStringLiteral("    Duderea         Asiento "), QStringLiteral(" -------------    ----------- ")},
                ficheros::Anadido::SoloNuevo);
}

void ClsContabilizaF::AnotaInformeISP(std::int32_t asiento, const QString& factura) {
  const QString ruta = RutaInformeISP();
  CreaInformeISP(ruta);
  escribeLineas(ruta, {" " + aDerecha(factura, 10) + QString(7, ' ') + aDerecha(QString::number(asiento), 10)},
                ficheros::Anadido::CreaSiFalta);
}

void ClsContabilizaF::MuestraInformeISP() {
  const QString fichero = paths::local(RutaInformeISP());
  if (QFileInfo::exists(fichero)) ComunF::AbreDocumento(fichero);
}
