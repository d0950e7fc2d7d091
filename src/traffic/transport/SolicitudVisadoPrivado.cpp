#include "traffic/transport/SolicitudVisadoPrivado.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "traffic/transport/PdfVisadoPrivado.h"
#include "traffic/transport/RelVeh.h"
#include "traffic/transport/SolicitudTarjeta.h"

#include <QMap>
#include <QStringList>

namespace transporte {

namespace {

constexpr int kInformacion = 64;

QString t(const db::RecordsetPtr& rs, const char* columna) { return TorRCom::TextoNoNulo(rs->value(columna)); }

}  // namespace

const std::vector<std::vector<CampoFila>>& SolicitudVisadoPrivado::Filas() {
  static const std::vector<std::vector<CampoFila>> f = {
      {{"#", "    Expediente", 0}},
      {{"Dato25", "Nº Expediente", 30}, {"Dato26", "/", 4}, {"Cli_cod", "", 10}},
      {{"#", "    Datos del Solicitante", 0}},
      {{"Dato1", "Empresa:", 50}, {"Dato2", "Dni/Cif", 12}, {"Dato5", "Calle", 50}},
      {{"Dato6", "C. postal", 5},
       {"Dato3", "Población", 50},
       {"Dato4", "Provincia", 50},
       {"Dato27", "Teléfono", 50},
       {"Dato28", "Correo-e ", 50}},
      {{"Dato7", "Repres", 50}, {"Dato8", "Dni/Cif", 12}},
      {{"#", "    Datos de la capacitacion profesional", 0}},
      {{"Dato9", "Capacitado", 50},
       {"Dato10", "Dni/Cif", 12},
       {":", "Empresas Participadas:", 0},
       {"Dato39", "CIF 1ª:", 12},
       {"Dato40", "CIF 2ª:", 12}},
      {{":", "Adscripcion", 0},
       {"Opt14", "01 - Cta propia ", 0},
       {"Opt15", "02 - Cta allea", 0},
       {"Opt16", "03 - Accionista", 0},
       {"Opt17", "04 - Conxuxe", 0}},
      {{"#", "    Lugar de presentación", 0}},
      {{"Dato24", "En ", 50}, {"Fecha2", "F. Pres", 0}, {"Dato22", "Firmado Por:", 50}},
  };
  return f;
}

const std::vector<std::vector<CampoFila>>& SolicitudVisadoPrivado::FilasConsentimientos() {
  static const std::vector<std::vector<CampoFila>> f = {
      {{"#", " Autorizacións", 0}},
      {{"Opt54", "Subministro certificación inexistencia de débedas", 0}, {"Opt55", "Non", 0}},
      {{"Opt56", "Consulta dos datos de identidade", 0}, {"Opt57", "Non", 0}},
  };
  return f;
}

const Titulos& SolicitudVisadoPrivado::TitulosCampos() {
  static const Titulos t = [] {
    QMap<QString, QString> rotulos;
    for (const auto* tabla : {&Filas(), &FilasConsentimientos()})
      for (const auto& fila : *tabla)
        for (const CampoFila& k : fila) rotulos[QString::fromLatin1(k.columna)] = TituloCaja(QString::fromUtf8(k.rotulo));
    return TitulosDe(columnas(), [&rotulos](const QString& c) { return rotulos.value(c); });
  }();
  return t;
}

const Columnas& SolicitudVisadoPrivado::columnas() {
  static const Columnas c = [] {
    Columnas r{{"Cli_cod", Columna::Texto}};
    for (const Columnas& p : {Rango("Dato", 1, 10, Columna::Texto), Rango("Dato", 22, 22, Columna::Texto),
                              Rango("Dato", 24, 28, Columna::Texto), Rango("Dato", 39, 40, Columna::Texto),
                              Rango("Fecha", 2, 2, Columna::Fecha), Rango("Opt", 14, 17, Columna::Casilla),
                              Rango("Opt", 54, 57, Columna::Casilla)})
      r.insert(r.end(), p.begin(), p.end());
    return r;
  }();
  return c;
}

void SolicitudVisadoPrivado::CargaSolicitud(const QDate& hoy) {
  d.limpia();
  leidos_.limpia();
  expedienteLeido_ = ComunF12::IdentidadExpediente(c_, Expe);
  for (const Columna& k : columnas())
    if (k.clase == Columna::Casilla) d.pon(k.nombre, false);
  if (Carga(c_, Expe, columnas(), d)) {
    leidos_ = d;
    EsNueva = false;
    Grabada = true;
  } else {
    EsNueva = true;
    Grabada = false;
    LimpiaSolicitud();
    PreparaSolicitudNueva(hoy);
  }
}

void SolicitudVisadoPrivado::LimpiaSolicitud() {
  for (const Columna& k : columnas()) {
    if (k.clase == Columna::Texto) d.pon(k.nombre, QString());
    else if (k.clase == Columna::Fecha) d.pon(k.nombre, QDate());
  }
}

bool SolicitudVisadoPrivado::PreparaSolicitudNueva(const QDate& hoy) {
  auto cli = c_.query("SELECT Cli_cod, Cli_Nif, Cli_TAds, " +
                          ComunF::NombreCompletoSql(QStringLiteral("Cli_nom"), QString()) +
                          ", Cli_NomCap, Cli_NifCap, Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_esc, Dir_pob, "
                          "Dir_pro, Dir_cpo, Dir_Tel, Dir_email FROM clientes " +
                          ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + " WHERE Cli_cod = ?",
                      {Clien});
  if (cli->eof()) {
    cli.reset();
    LimpiaSolicitud();
    seam::message(QStringLiteral("No se encontraron los datos del cliente."), kInformacion, MMain::TituloAplicacion);
    return false;
  }
  pon("Dato1", t(cli, "Cli_nom"));
  pon("Dato2", t(cli, "Cli_Nif"));
  pon("Dato3", t(cli, "Dir_pob"));
  pon("Dato4", t(cli, "Dir_pro"));
  pon("Dato24", t(cli, "Dir_pro"));
  // One blank between each two parts, an empty part keeping its blanks.
  QStringList calle;
  for (const char* c : {"Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue", "Dir_esc"}) calle << t(cli, c);
  pon("Dato5", calle.join(' '));
  pon("Dato6", t(cli, "Dir_cpo"));
  pon("Dato27", t(cli, "Dir_Tel"));
  pon("Dato28", t(cli, "Dir_email"));
  pon("Dato9", t(cli, "Cli_NomCap"));
  pon("Dato10", t(cli, "Cli_NifCap"));
  // The adscription kind ticks its box alone; an empty or other value none.
  bool esNumero = false;
  const int adscripcion = t(cli, "Cli_TAds").trimmed().toInt(&esNumero);
  for (int i = 1; i <= 4; ++i) d.pon("Opt" + QString::number(13 + i), esNumero && adscripcion == i);
  cli.reset();
  pon("Fecha2", hoy);

  // The representative the company last used, else the company itself.
  const QString ini = Configuracion::ZerorivuIni;
  const QString seccion = SolicitudTarjeta::SeccionEmpresa();
  const QString nomRep = Ficini::LeerValorIni(seccion, QStringLiteral("NomRep"), ini);
  if (nomRep.isEmpty()) {
    pon("Dato7", MMain::NomEmpresa30);
    pon("Dato8", MMain::CifEmpresa);
  } else {
    pon("Dato7", nomRep);
    pon("Dato8", Ficini::LeerValorIni(seccion, QStringLiteral("NifRep"), ini));
    pon("Dato22", nomRep);
  }
  // Both consents; their refusals keep their state.
  pon("Opt54", true);
  pon("Opt56", true);
  RehaceRelacionVehiculos(c_, Expe, Clien, ListaVisado::Privado, expedienteLeido_);
  return true;
}

bool SolicitudVisadoPrivado::GrabaSolicitud() {
  pon("Cli_cod", QString::number(Clien));
  if (!transporte::GrabaSolicitud(c_, Expe, columnas(), EsNueva, d, leidos_,
                                  {QStringLiteral("Fecha2"), PantaSiga, ExpeSiga}, TitulosCampos(), expedienteLeido_))
    return false;
  EsNueva = false;
  return true;
}

bool SolicitudVisadoPrivado::Borra(const QDate& hoy) {
  if (EsNueva || !BorraSolicitud(c_, Expe, {QString(), PantaSiga, ExpeSiga})) return false;
  leidos_.limpia();
  LimpiaSolicitud();
  Grabada = false;
  PreparaSolicitudNueva(hoy);
  EsNueva = true;
  return true;
}

bool SolicitudVisadoPrivado::Guarda() {
  Grabada = true;
  return GrabaSolicitud();
}

QString SolicitudVisadoPrivado::Imprime() {
  if (!Guarda()) return {};
  return GeneraPdfSolicitudVisado(c_, Expe);
}

void SolicitudVisadoPrivado::Sale() {
  if (Grabada) {
    if (texto("Dato7") != MMain::NomEmpresa30) {
      const QString seccion = SolicitudTarjeta::SeccionEmpresa();
      Ficini::GrabarValorIni(seccion, QStringLiteral("NomRep"), texto("Dato7"), Configuracion::ZerorivuIni);
      Ficini::GrabarValorIni(seccion, QStringLiteral("NifRep"), texto("Dato8"), Configuracion::ZerorivuIni);
    }
    Tag = QStringLiteral("6");
  } else {
    Tag = QStringLiteral("0");
  }
}

}  // namespace transporte
