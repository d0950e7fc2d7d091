#include "traffic/transport/SolicitudTarjeta.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "output/Fdf.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "traffic/vehicledata/ModImpVeh.h"

#include <QDir>
#include <QStringList>

namespace transporte {

namespace {

constexpr int kInformacion = 64;
constexpr int kPreguntaSiNo = 4 + 32;

QString t(const db::RecordsetPtr& rs, const char* columna) { return TorRCom::TextoNoNulo(rs->value(columna)); }

}  // namespace

QString SolicitudTarjeta::SeccionEmpresa() { return "Emp" + QString::number(MMain::CodEmpresa); }

QString SolicitudTarjeta::NombreMes(int mes) {
  static const char* const meses[] = {"enero", "febrero", "marzo",     "abril",   "mayo",      "junio",
                                      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  return mes >= 1 && mes <= 12 ? QString::fromLatin1(meses[mes - 1]) : QString();
}

void SolicitudTarjeta::CargaSolicitud(const QDate& hoy) {
  d.limpia();
  leidos_.limpia();
  if (Carga(c_, Expe, columnas(), d)) {
    leidos_ = d;
    EsNueva = false;
    Grabada = true;
    muestra();
  } else {
    EsNueva = true;
    Grabada = false;
    LimpiaSolicitud();
    PreparaSolicitudNueva(hoy);
  }
}

void SolicitudTarjeta::muestra() {
  if (modelo_ != Modelo::B) return;
  if (!d.marca("Opt54") && !d.marca("Opt55")) marca(54);
  if (!d.marca("Opt56") && !d.marca("Opt57")) marca(56);
}

void SolicitudTarjeta::LimpiaSolicitud() {
  for (const Columna& k : columnas()) {
    switch (k.clase) {
      case Columna::Texto: d.pon(k.nombre, QString()); break;
      case Columna::Fecha: d.pon(k.nombre, QDate()); break;
      case Columna::Casilla: d.pon(k.nombre, false); break;
    }
  }
}

void SolicitudTarjeta::TipoEmpresaPorNif(const QString& nif) {
  for (int o : {18, 19, 20, 21}) marca(o, false);
  const bool b = modelo_ == Modelo::B;
  if (b) marca(1, false);
  const QChar p = nif.isEmpty() ? QChar() : nif.at(0).toUpper();
  if (nif.isEmpty() || p.isDigit() || p == 'X' || p == 'M' || p == 'L') marca(18);
  else if (p == 'G' || p == 'E' || p == 'H' || p == 'U') marca(21);
  else if (b && p == 'J') marca(1);
  else marca(19);
}

void SolicitudTarjeta::PreparaSolicitudNueva(const QDate& hoy) {
  const bool b = modelo_ == Modelo::B;
  // 1-3. The applicant.
  auto cli = c_.query("SELECT Cli_cod, Cli_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), QString()) +
                          ", Cli_NomCap, Cli_NifCap, Cli_FCap, Cli_TAds, Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_pue, "
                          "Dir_esc, Dir_pob, Dir_pro, Dir_cpo, Dir_tel, Dir_email FROM clientes " +
                          ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + " WHERE Cli_cod = ?",
                      {Clien});
  if (cli->eof()) {
    LimpiaSolicitud();
    seam::message(QStringLiteral("No se encontraron los datos del cliente."), kInformacion, MMain::TituloAplicacion);
    return;
  }
  pon("Dato1", t(cli, "Cli_Nom"));
  pon("Dato2", t(cli, "Cli_Nif"));
  pon("Dato9", t(cli, "Cli_NomCap"));
  pon("Dato10", t(cli, "Cli_NifCap"));
  if (!cli->value("Cli_FCap").isNull()) {
    const QDateTime f = TorRCom::FechaNoNula(cli->value("Cli_FCap"));
    if (f != TorRCom::FechaCero()) pon("Fecha1", f.date());
  }
  const int adscripcion = TorRCom::NumeroNoNulo(cli->value("Cli_TAds")).toInt();
  if (adscripcion >= 1 && adscripcion <= 4) marca(13 + adscripcion);
  pon("Dato3", t(cli, "Dir_pob"));
  pon("Dato4", t(cli, "Dir_pro"));
  // One blank between each two parts, an empty part keeping its blanks.
  QStringList calle;
  for (const char* c : {"Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue", "Dir_esc"}) calle << t(cli, c);
  pon("Dato5", calle.join(' '));
  pon("Dato6", t(cli, "Dir_cpo"));
  if (b) {
    pon("Dato24", t(cli, "Dir_pro"));
    pon("Dato27", t(cli, "Dir_tel"));
    pon("Dato28", t(cli, "Dir_email"));
  }
  TipoEmpresaPorNif(texto("Dato2"));
  cli.reset();

  // 4. The representative the company last used, else the company itself.
  const QString ini = Configuracion::ZerorivuIni;
  const QString nomRep = Ficini::LeerValorIni(SeccionEmpresa(), QStringLiteral("NomRep"), ini);
  if (nomRep.isEmpty()) {
    pon("Dato7", MMain::NomEmpresa30);
    pon("Dato8", MMain::CifEmpresa);
  } else {
    pon("Dato7", nomRep);
    pon("Dato8", Ficini::LeerValorIni(SeccionEmpresa(), QStringLiteral("NifRep"), ini));
    pon("Dato22", nomRep);
  }

  // 5-7. The vehicle and the authorization's address.
  auto veh = c_.query("SELECT ref_cod, ref_pma, ref_Tar, ref_carga, ref_pla, ref_fcom, ref_sig, ref_dom, ref_num, "
                      "ref_piso, ref_letra, ref_pob, ref_pro, ref_cp, Ref_MTMA FROM referen WHERE Ref_cod = ?",
                      {Matricu});
  if (veh->eof()) {
    seam::message(QString::fromUtf8("No se encontraron los datos del vehículo."), kInformacion,
                  MMain::TituloAplicacion);
    return;
  }
  pon("Matri", Matricu);
  pon("Dato12", t(veh, "ref_pma"));
  if (b) pon("Dato31", t(veh, "Ref_MTMA"));
  pon("Dato13", t(veh, "ref_Tar"));
  pon("Dato14", t(veh, "ref_carga"));
  pon("Dato15", t(veh, "ref_pla"));
  const QDateTime fcom = TorRCom::FechaNoNula(veh->value("ref_fcom"));
  pon("Fecha2", fcom == TorRCom::FechaCero() ? QDate() : fcom.date());
  pon("Fecha3", hoy);
  QStringList via;
  for (const char* c : {"ref_sig", "ref_dom", "ref_num", "ref_piso", "ref_letra"}) via << t(veh, c);
  pon("Dato17", via.join(' ').trimmed());
  if (texto("Dato17").trimmed().size() >= 5) {
    pon("Dato16", t(veh, "ref_pob"));
    pon("Dato18", t(veh, "ref_pro"));
    pon("Dato19", t(veh, "ref_cp"));
  } else {
    pon("Dato16", texto("Dato3"));
    pon("Dato17", texto("Dato5"));
    pon("Dato18", texto("Dato4"));
    pon("Dato19", texto("Dato6"));
  }
  if (b) pon("Dato21", t(veh, "ref_cod"));
  veh.reset();

  // 8. The vehicle's transport card.
  auto tar = c_.query("SELECT VTar_cod, VTar_TAMBITO, VTar_Ambito, VTar_Numero, VTar_Clase FROM VehTarj "
                      "WHERE VTar_cod = ?",
                      {Matricu});
  if (tar->eof()) {
    seam::message(QString::fromUtf8("No tiene cubiertos los datos de la tarjeta en el vehículo."), kInformacion,
                  MMain::TituloAplicacion);
  } else {
    const int ambito = TorRCom::NumeroNoNulo(tar->value("VTar_TAMBITO")).toInt();
    if (b) {
      pon("Dato11", t(tar, "VTar_Clase"));
      pon("Dato20", t(tar, "VTar_Numero"));
      if (ambito == 1) marca(22);
      else if (ambito == 7) marca(27);
    } else if (ambito >= 1 && ambito <= 6) {
      marca(21 + ambito);
    }
  }
  tar.reset();
  // 9. The fixed ticks.
  if (b) {
    marca(54);
    marca(56);
  } else {
    marca(28);
    marca(30);
  }
}

void SolicitudTarjeta::PulsaConsentimiento(int opcion) {
  if (modelo_ != Modelo::B) return;
  const int otra = opcion == 54 ? 55 : opcion == 55 ? 54 : opcion == 56 ? 57 : opcion == 57 ? 56 : 0;
  if (otra) marca(otra, !d.marca("Opt" + QString::number(opcion)));
}

bool SolicitudTarjeta::GrabaSolicitud() {
  pon("Cli_cod", QString::number(Clien));
  if (!transporte::GrabaSolicitud(c_, Expe, columnas(), EsNueva, d, leidos_, {QStringLiteral("Fecha3"), PantaSiga, ExpeSiga}))
    return false;
  EsNueva = false;
  return true;
}

bool SolicitudTarjeta::Borra(const QDate& hoy) {
  if (EsNueva || !BorraSolicitud(c_, Expe, {QString(), PantaSiga, ExpeSiga})) return false;
  leidos_.limpia();
  LimpiaSolicitud();
  Grabada = false;
  PreparaSolicitudNueva(hoy);
  EsNueva = true;
  return true;
}

bool SolicitudTarjeta::Guarda() {
  Grabada = true;
  return GrabaSolicitud();
}

void SolicitudTarjeta::Imprime(QWidget* padre) {
  if (modelo_ == Modelo::B) {
    Grabada = true;
    if (!GrabaSolicitud()) return;
    GeneraFdfSolicitud();
    ModImpVeh::LanzaModelo(NombreFormulario());
    return;
  }
  if (EsNueva && !GrabaSolicitud()) return;
  const bool vista = seam::message(QStringLiteral("¿ Listado de la Tarjeta por pantalla ?"), kPreguntaSiNo,
                                   MMain::TituloAplicacion) == seam::Yes;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("expe"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, QString::number(Expe));
  MICrystal::ImprimeInforme(QStringLiteral("Transpor1"), c_, QStringLiteral("transpor1SQL.rpt"), vista, padre);
}

void SolicitudTarjeta::Sale() {
  if (Grabada) {
    if (texto("Dato7") != MMain::NomEmpresa30) {
      Ficini::GrabarValorIni(SeccionEmpresa(), QStringLiteral("NomRep"), texto("Dato7"), Configuracion::ZerorivuIni);
      Ficini::GrabarValorIni(SeccionEmpresa(), QStringLiteral("NifRep"), texto("Dato8"), Configuracion::ZerorivuIni);
    }
    Tag = QStringLiteral("6");
  } else {
    Tag = QStringLiteral("0");
  }
}

void SolicitudTarjeta::GeneraFdfSolicitud() {
  QStringList nombres;
  for (const Columna& k : ColumnasTodas()) nombres << k.nombre;
  auto rs = c_.query("SELECT " + nombres.join(", ") + " FROM Transpor1 WHERE exp_num = ?", {Expe});
  auto texto = [&](const QString& c) { return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(c)); };
  auto fecha = [&](const QString& c) { return rs->eof() ? QDate() : FechaLeida(rs->value(c)); };
  const QString ruta = QDir(ModImpVeh::CarpetaFormularios()).filePath(NombreFormulario() + ".fdf");
  ActBD::AbrirFdf(ruta);
  ActBD::EscribirCampoFdf(QStringLiteral("NumExpediente"), texto("Dato25") + "/" + texto("Dato26"));
  ActBD::EscribirCampoFdf(QStringLiteral("Matricula"), texto("Matri"));
  for (int i = 1; i <= 40; ++i) ActBD::EscribirCampoFdf("Dato" + QString::number(i), texto("Dato" + QString::number(i)));
  for (int i = 1; i <= 57; ++i) ActBD::EscribirCampoFdf("Opt" + QString::number(i), texto("Opt" + QString::number(i)));
  for (const char* f : {"Fecha1", "Fecha2"}) {
    const QDate v = fecha(QString::fromLatin1(f));
    ActBD::EscribirCampoFdf(QString::fromLatin1(f), v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  }
  // An empty or unreadable presentation date writes none of its three parts.
  const QDate f3 = fecha(QStringLiteral("Fecha3"));
  ActBD::EscribirCampoFdf(QStringLiteral("DiaFecha3"), f3.isValid() ? QString::number(f3.day()) : QString());
  ActBD::EscribirCampoFdf(QStringLiteral("MesFecha3"), f3.isValid() ? NombreMes(f3.month()) : QString());
  ActBD::EscribirCampoFdf(QStringLiteral("AnoFecha3"), f3.isValid() ? QString::number(f3.year() % 10) : QString());
  ModRutPdf::CierreFdf(NombreFormulario() + ".pdf");
}

}  // namespace transporte
