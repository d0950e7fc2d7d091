#include "traffic/transport/SolicitudTarjeta.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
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

const RotuloTarjeta kRotulos[] = {
    {"Cli_cod", "", 10, "", 10},
    {"Matri", "Matricula", 15, "Matrícula", 15},
    {"Dato1", "Empresa:", 50, "Empresa:", 50},
    {"Dato2", "Dni/Cif", 12, "Dni/Cif", 12},
    {"Dato3", "con domicilio en", 50, "con domicilio en", 50},
    {"Dato4", "provincia", 50, "provincia", 50},
    {"Dato5", "calle", 50, "calle", 50},
    {"Dato6", "cod.postal", 5, "cod.postal", 5},
    {"Dato7", "representado por:", 50, "representado por:", 50},
    {"Dato8", "Dni/Cif", 12, "Dni/Cif", 12},
    {"Dato9", "Nombre capacitado", 50, "Nombre capacitado", 50},
    {"Dato10", "Dni/Cif", 12, "Dni/Cif", 12},
    {"Dato11", "Clase", 50, "Clase", 50},
    {"Dato12", "PMA", 10, "MMA ", 10},
    {"Dato13", "TARA", 10, "TARA", 10},
    {"Dato14", "Carga", 10, "Carga", 10},
    {"Dato15", "Plazas (inculido conductor)", 2, "Plazas (incluído conductor)", 2},
    {"Dato16", "Domiciliada en ", 50, "ayuntamiento de", 50},
    {"Dato17", "rua", 50, "Domicilio Autorización en Calle ", 50},
    {"Dato18", "provincia", 50, "provincia de ", 50},
    {"Dato19", "C.postal", 5, "C.postal", 5},
    {"Dato20", "Nº da autorización", 50, "Nº autorización", 50},
    {"Dato21", "Nº autorización do semirromolque da conversión", 50, "Matrícula ", 50},
    {"Dato22", "Firmado Por:", 50, "Firmado Por:", 50},
    {"Dato23", nullptr, 0, nullptr, 0},
    {"Dato24", nullptr, 0, "En ", 50},
    {"Dato25", nullptr, 0, "Nº Expediente", 30},
    {"Dato26", nullptr, 0, "/", 4},
    {"Dato27", nullptr, 0, "Teléfono", 50},
    {"Dato28", nullptr, 0, "correo-e ", 50},
    {"Dato29", nullptr, 0, "Copias", 3},
    {"Dato30", nullptr, 0, "teléfono", 15},
    {"Dato31", nullptr, 0, "PMR", 10},
    {"Fecha1", "Fecha:", 0, "Fecha:", 0},
    {"Fecha2", "data matricula (primeira):", 0, "Fecha 1ª matrícula ", 0},
    {"Fecha3", "Fecha presentación:", 0, "Fecha presentación:", 0},
    {"Opt1", "Autorización de transporte por estradas(Mercancias)", 0, "06 - Cooperativa", 0},
    {"Opt2", "Rehabilitación Autorizacións de transporte caducadas por falta de visado", 0, nullptr, 0},
    {"Opt3", "Autorización de transporte por estrada discrecional", 0, nullptr, 0},
    {"Opt4", "Autorización de transporte por estrada de Mercancias (s.pr.)", 0, nullptr, 0},
    {"Opt5", "Autorización de transporte por estrada viaxeiros (s.p.r.)", 0, nullptr, 0},
    {"Opt6", "Autorización de transporte por estrada viaxeiros (s.t.)", 0, nullptr, 0},
    {"Opt7", "Autorización de transporte por estrada de vehiculos con conductor", 0, nullptr, 0},
    {"Opt8", "Autorización de vehiculos de transporte por carretera en vehiculos sin conductor", 0, nullptr, 0},
    {"Opt9", "Autorización de agencias de transportes de mercancias", 0, nullptr, 0},
    {"Opt10", "Autorización para o exercicio da actividades de transitario", 0, nullptr, 0},
    {"Opt11", "Autorización para o exercicio de almacenista distribuidor", 0, nullptr, 0},
    {"Opt12", "Autorización de transporte en vehiculos ambulancia", 0, nullptr, 0},
    {"Opt13", "Autorización de transporte en vehiculos funebres", 0, nullptr, 0},
    {"Opt14", "01 - Cta propia ", 0, "01 - Cta propia ", 0},
    {"Opt15", "02 - Cta allea", 0, "02 - Cta allea", 0},
    {"Opt16", "03 - Accionista", 0, "03 - Accionista", 0},
    {"Opt17", "04 - Conxuxe", 0, "04 - Conxuxe", 0},
    {"Opt18", "01 - P.Física", 0, "01 - P.Física", 0},
    {"Opt19", "02 - Sdade.Mercantil,Coop.de Traballo Asoc. ou S.A.L.", 0, "02 - P. Juridica", 0},
    {"Opt20", "03 - Herdeiros forzosos", 0, "03 - Herederos forzosos", 0},
    {"Opt21", "04 - C.B. ou Outros", 0, "04 - Comu. Bienes", 0},
    {"Opt22", "1 - Nacional", 0, "1 - Nacional", 0},
    {"Opt23", "2 - Comarcal", 0, nullptr, 0},
    {"Opt24", "3 - Local", 0, "3 - Local", 0},
    {"Opt25", "4 - Itinerario", 0, nullptr, 0},
    {"Opt26", "5 - Provincial", 0, nullptr, 0},
    {"Opt27", "6 - Autonomico", 0, "4 - Autonómico Superligero", 0},
    {"Opt28", "1 - Central", 0, nullptr, 0},
    {"Opt29", "2 - Sucursal", 0, nullptr, 0},
    {"Opt30", "1 - propiedade / Leasing", 0, "1 - propiedad / Leasing", 0},
    {"Opt31", "2 - Arrendamiento", 0, "2 - Arrendamiento", 0},
    {"Opt32", "3 - Outros", 0, "3 - Otros", 0},
    {"Opt33", "1 - Turismo", 0, "1 - Turismo", 0},
    {"Opt34", "2 - Lixeiro Merc.", 0, "2 - Ligero Merc.", 0},
    {"Opt35", "3 - Pesado Merc.", 0, "3 - Pesado Merc.", 0},
    {"Opt36", "4 - Lixeiro Mixto", 0, "L - Super Ligero", 0},
    {"Opt37", "5 - Pesado Mixto", 0, nullptr, 0},
    {"Opt38", "6 - Autobús", 0, "6 - Autobús", 0},
    {"Opt39", "7 - Ambulancia", 0, "7 - Ambulancia", 0},
    {"Opt40", "8 - Fúnebre", 0, "10 - Veh. Especiales", 0},
    {"Opt41", "9 - Tractor", 0, "9 - Tractor", 0},
    {"Opt42", "S - Semirremolque", 0, nullptr, 0},
    {"Opt43", "A - Nova autorización", 0, "A - Nueva autorización", 0},
    {"Opt44", "B - Cambio de titular", 0, "B - Transmisión", 0},
    {"Opt45", "C - Substitución Vehíc.", 0, "C - Substitución Vehíc.", 0},
    {"Opt46", "D - Cambio caract.Vehíc.", 0, "D - Cambio caract.Vehíc.", 0},
    {"Opt47", "E - Reducción ámbito", 0, nullptr, 0},
    {"Opt48", "F - Cambio residencia", 0, "F - Cambio residencia", 0},
    {"Opt49", "G - Rehabilitación", 0, "G - Rehabilitación", 0},
    {"Opt50", "H - Levantamiento suspensión", 0, "H - Levantamiento suspensión", 0},
    {"Opt51", "I - Paso de publico a privado", 0, "Num Aumento copias", 0},
    {"Opt52", "J - Conversión", 0, "Renuncia copias", 0},
    {"Opt53", "K - Erro de datos", 0, "O - Canje", 0},
    {"Opt54", "L - Paso a banalizada", 0, "Subministro certificación inexistencia de débedas", 0},
    {"Opt55", "M - Paso de Vr a Vd", 0, "Non", 0},
    {"Opt56", "N - Ampliación ámbito lixeiro", 0, "Consulta dos datos de identidade", 0},
    {"Opt57", nullptr, 0, "Non", 0},
};

}  // namespace

const RotuloTarjeta* RotuloDe(const QString& columna) {
  for (const RotuloTarjeta& r : kRotulos)
    if (columna.compare(QLatin1String(r.columna), Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

Titulos SolicitudTarjeta::Titulos() const {
  return TitulosDe(columnas(), [this](const QString& columna) {
    const RotuloTarjeta* r = RotuloDe(columna);
    const char* t = r ? (modelo_ == Modelo::A ? r->a : r->b) : nullptr;
    return QString::fromUtf8(t ? t : "");
  });
}

QString SolicitudTarjeta::SeccionEmpresa() { return "Emp" + QString::number(MMain::CodEmpresa); }

QString SolicitudTarjeta::NombreMes(int mes) {
  static const char* const meses[] = {"enero", "febrero", "marzo",     "abril",   "mayo",      "junio",
                                      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  return mes >= 1 && mes <= 12 ? QString::fromLatin1(meses[mes - 1]) : QString();
}

void SolicitudTarjeta::CargaSolicitud(const QDate& hoy) {
  d.limpia();
  leidos_.limpia();
  expedienteLeido_ = ComunF12::IdentidadExpediente(c_, Expe);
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
  if (!transporte::GrabaSolicitud(c_, Expe, columnas(), EsNueva, d, leidos_,
                                  {QStringLiteral("Fecha3"), PantaSiga, ExpeSiga}, Titulos(), expedienteLeido_))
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
