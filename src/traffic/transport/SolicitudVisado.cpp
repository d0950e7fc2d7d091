#include "traffic/transport/SolicitudVisado.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "traffic/transport/RelVeh.h"

#include <QDateTime>
#include <QStringList>

namespace transporte {

namespace {

constexpr int kInformacion = 64;
constexpr int kCritico = 16;
constexpr int kPreguntaSiNo = 4 + 32;
constexpr int kNoPorDefecto = 256;

QString t(const db::RecordsetPtr& rs, const char* c) { return TorRCom::TextoNoNulo(rs->value(c)); }

Columnas base() {
  Columnas r{{"Cli_cod", Columna::Texto}};
  const Columnas datos = Rango("Dato", 1, 14, Columna::Texto);
  r.insert(r.end(), datos.begin(), datos.end());
  r.push_back({"Fecha1", Columna::Fecha});
  r.push_back({"Fecha2", Columna::Fecha});
  return r;
}

const char* const kCasillas[] = {
    "NIF del capacitado", "Nombre del capacitado", "Fecha de adscripción", "Tipo de adscripción",
    "CIF empresas participadas", "01 - Cta propia ", "02 - Cta allea", "03 - Accionista", "04 - Conxuxe",
    "Disponer del numero mímio de vehículos que en cada caso corresponda", "Relación de Vehículos (según dorso)",
    "Permiso de circulación", "Ficha técnica con la I.T.V. vigente", "Justificante de tasas", "CIF/NIF",
    "Capacitación profesional (TITULO, PODERES, 15% PARTICIPACION O S.S DIRECTIVO 12 MESES",
    "Acreditar la capacidad económica (segun R.D. 1830/99)",
    "Impuesto de Actividades Económicas según número de vehículos",
    "Certificado S.S. de no tener deudas e fecha inicio actividad",
    "Justificar número de conductores, provistos de permiso de conducción de la clase adecuada en situación de "
    "alta. (TC-2)",
    "Tarjeta visado anterior"};

}  // namespace

const std::vector<SeccionVisado>& SolicitudVisado::Secciones() {
  static const std::vector<SeccionVisado> s = {
      {"Datos Empresa.",
       {{"Dato1", "Empresa:", 50},
        {"Dato2", "Dni/Cif", 12},
        {"Dato3", "Pob.", 50},
        {"Dato4", "Prov.", 50},
        {"Dato5", "Calle", 50},
        {"Dato6", "Teléfono", 50},
        {"Dato7", "C.P.", 5}}},
      {"Datos Representante.", {{"Dato11", "Gerente/Titular", 50}, {"Dato12", "Dni/Cif", 12}}},
      {"Datos Gestor.", {{"Dato13", "Gestor", 50}, {"Dato14", "Dni/Cif", 12}}},
      {"Lugar y Fecha Presentación.", {{"Dato10", "Lug. Presen.", 50}}}};
  return s;
}

QString SolicitudVisado::Rotulo(const QString& columna) {
  const QString c = columna.toUpper();
  if (c == QLatin1String("FECHA2")) return QStringLiteral("Fecha Presen.");
  // The boxes 0 to 2 open the competence holder's fields and the date.
  const QString opcion = c == QLatin1String("DATO8")   ? QStringLiteral("0")
                         : c == QLatin1String("DATO9")  ? QStringLiteral("1")
                         : c == QLatin1String("FECHA1") ? QStringLiteral("2")
                         : c.startsWith(QLatin1String("OPT")) ? c.mid(3)
                                                              : QString();
  bool ok = false;
  const int n = opcion.toInt(&ok);
  if (ok) return n >= 0 && n <= 20 ? QString::fromUtf8(kCasillas[n]) : QString();
  for (const SeccionVisado& s : Secciones())
    for (const TextoVisado& t : s.textos)
      if (columna.compare(QLatin1String(t.columna), Qt::CaseInsensitive) == 0) return QString::fromUtf8(t.rotulo);
  return {};
}

const Titulos& SolicitudVisado::TitulosCampos() const {
  static const Titulos publico = TitulosDe(SolicitudVisado(c_, 0).columnas(), Rotulo);
  static const Titulos privado = TitulosDe(SolicitudVisado(c_, 1).columnas(), Rotulo);
  return tipo_ == 0 ? publico : privado;
}

QStringList SolicitudVisado::Casillas(std::uint8_t tipo) {
  QStringList r;
  if (tipo == 0)
    for (int i = 0; i <= 20; ++i) r << "Opt" + QString::number(i);
  else
    r = {"Opt10", "Opt11", "Opt12", "Opt13", "Opt14", "Opt19", "Opt20"};
  return r;
}

const Columnas& SolicitudVisado::columnas() const {
  static const Columnas publico = [] {
    Columnas r = base();
    for (const QString& o : Casillas(0)) r.push_back({o, Columna::Casilla});
    return r;
  }();
  static const Columnas privado = [] {
    Columnas r = base();
    for (const QString& o : Casillas(1)) r.push_back({o, Columna::Casilla});
    return r;
  }();
  return tipo_ == 0 ? publico : privado;
}

void SolicitudVisado::LimpiaVisado() {
  for (const Columna& k : columnas()) {
    if (k.nombre == QLatin1String("Cli_cod")) continue;
    switch (k.clase) {
      case Columna::Texto: d.pon(k.nombre, QString()); break;
      case Columna::Fecha: d.pon(k.nombre, QDate()); break;
      case Columna::Casilla: d.pon(k.nombre, false); break;
    }
  }
  for (const QString& o : Casillas(0)) d.pon(o, false);
}

void SolicitudVisado::CargaVisado(const QDate& hoy) {
  d.limpia();
  leidos_.limpia();
  expedienteLeido_ = ComunF12::IdentidadExpediente(c_, Expe);
  QStringList nombres;
  for (const Columna& k : columnas()) nombres << k.nombre;
  auto rs = c_.query("SELECT " + nombres.join(", ") + " FROM Visado WHERE VisTipo = ? AND Exp_num = ?",
                     {int(tipo_), Expe});
  Nueva = rs->eof();
  propias_.clear();
  insertada_ = false;
  if (Nueva) {
    rs.reset();
    Grabada = false;
    DatosIniciales(hoy);
    return;
  }
  Grabada = true;
  for (int i = 0; i < int(columnas().size()); ++i) {
    const Columna& k = columnas()[size_t(i)];
    const QVariant v = rs->value(i);
    d.ponCrudo(k.nombre, v.isNull() ? QVariant(QString()) : v);
    switch (k.clase) {
      case Columna::Texto: d.pon(k.nombre, TorRCom::TextoNoNulo(v)); break;
      case Columna::Fecha: d.pon(k.nombre, FechaLeida(v)); break;
      case Columna::Casilla: d.pon(k.nombre, TorRCom::TextoNoNulo(v) == QLatin1String("X")); break;
    }
  }
  leidos_ = d;
}

void SolicitudVisado::DatosIniciales(const QDate& hoy) {
  auto ex = c_.query(QStringLiteral("SELECT Exp_Cli, Cli_Nif, Cli_NDirCli FROM expedien INNER JOIN clientes ON "
                                    "expedien.Exp_cli = clientes.Cli_cod WHERE Exp_num = ?"),
                     {Expe});
  LimpiaVisado();
  if (ex->eof()) {
    seam::message(QStringLiteral("No existen datos para poder crear el documento"), kCritico, MMain::TituloAplicacion);
    return;
  }
  const int cliente = ex->value("Exp_Cli").toInt();
  const QString nif = t(ex, "Cli_Nif");
  const QVariant ndir = ex->value("Cli_NDirCli");
  ex.reset();

  auto cli = c_.query("SELECT Cli_cod, " + ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), QString()) +
                          ", Cli_Nif, Cli_NifCap, Cli_NomCap, Cli_FCap, Cli_TAds FROM clientes " +
                          ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + " WHERE Cli_cod = ?",
                      {cliente});
  if (!cli->eof()) {
    d.pon("Dato1", t(cli, "Cli_Nom"));
    d.pon("Dato2", t(cli, "Cli_Nif"));
    if (tipo_ == 0 && !t(cli, "Cli_NifCap").isEmpty()) {
      marca("Opt0");
      d.pon("Dato8", t(cli, "Cli_NifCap"));
      marca("Opt1");
      d.pon("Dato9", t(cli, "Cli_NomCap"));
      marca("Opt2");
      const QDateTime f = TorRCom::FechaNoNula(cli->value("Cli_FCap"));
      d.pon("Fecha1", f == TorRCom::FechaCero() ? QDate() : f.date());
      marca("Opt3");
      // Adscription codes 1 to 4 tick boxes 5 to 8; others tick none.
      const int ads = TorRCom::NumeroNoNulo(cli->value("Cli_TAds")).toInt();
      if (ads >= 1 && ads <= 4) marca("Opt" + QString::number(4 + ads));
    }
  }
  cli.reset();

  auto dir = c_.query(ComunF::DireccionSql(QStringLiteral("Dir_Nif = ? AND Dir_NDir = ?")), {nif, ndir});
  if (!dir->eof()) {
    QStringList calle;
    for (const char* k : {"Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue", "Dir_esc"}) calle << t(dir, k);
    d.pon("Dato1", t(dir, "dir_nom"));
    d.pon("Dato2", t(dir, "Dir_Nif"));
    d.pon("Dato3", t(dir, "Dir_pob"));
    d.pon("Dato4", t(dir, "Dir_pro"));
    d.pon("Dato5", calle.join(' '));
    d.pon("Dato6", t(dir, "Dir_tel"));
    d.pon("Dato7", t(dir, "Dir_cpo"));
    d.pon("Dato10", t(dir, "Dir_pro"));
    d.pon("Fecha2", hoy);
    if (tipo_ == 0) {
      d.pon("Dato11", t(dir, "Dir_nomrep"));
      d.pon("Dato12", t(dir, "dir_nifrep"));
    } else {
      d.pon("Dato11", t(dir, "dir_nom"));
      d.pon("Dato12", t(dir, "Dir_Nif"));
    }
  }
  dir.reset();

  const QString seccion = "Emp" + QString::number(MMain::CodEmpresa);
  const QString nom = Ficini::LeerValorIni(seccion, QStringLiteral("NomRep"), Configuracion::ZerorivuIni);
  if (nom.isEmpty()) {
    d.pon("Dato13", MMain::NomEmpresa30);
    d.pon("Dato14", MMain::CifEmpresa);
  } else {
    d.pon("Dato13", nom);
    d.pon("Dato14", Ficini::LeerValorIni(seccion, QStringLiteral("NifRep"), Configuracion::ZerorivuIni));
  }
  propias_ = RehaceRelacionVehiculos(c_, Expe, Clien, ListaVisado::Mercancias, expedienteLeido_);
}

bool SolicitudVisado::GrabaVisado() {
  d.pon("Cli_cod", QString::number(Clien));
  db::Transaction tr(c_);
  c_.lockNumbering(QStringLiteral("Visado"));
  // The visa belongs to the case file: held until the commit.
  // Nor under another case file given its number since the window loaded.
  if (const db::ParentHold h = db::holdParent(c_, ComunF12::PadreExpediente(Expe, expedienteLeido_)); !h) {
    tr.rollback();
    seam::message(h.refusal(), kInformacion, MMain::TituloAplicacion);
    return false;
  }
  const bool hay = !c_.query(QStringLiteral("SELECT Exp_num FROM Visado WHERE VisTipo = ? AND Exp_num = ?"),
                             {int(tipo_), Expe})
                        ->eof();
  if (Nueva) {
    if (hay) {
      tr.rollback();
      seam::message(QString::fromUtf8("Otro puesto ha grabado la solicitud de este expediente mientras la editaba. "
                                      "No se ha grabado nada; vuelva a abrir la solicitud."),
                    kInformacion, MMain::TituloAplicacion);
      return false;
    }
    QStringList nombres{"VisTipo", "Exp_num"}, marcas{"?", "?"};
    db::Params p{int(tipo_), Expe};
    for (const Columna& k : columnas()) {
      nombres << k.nombre;
      marcas << QStringLiteral("?");
      p.push_back(ValorTabla(k, d));
    }
    c_.execute("INSERT INTO Visado (" + nombres.join(", ") + ") VALUES (" + marcas.join(", ") + ")", p);
    insertada_ = true;
  } else {
    // The row of this kind only: the other kind's row of the case file stays.
    const db::RecordKey clave{QStringLiteral("Visado"), QStringLiteral("VisTipo = ? AND Exp_num = ?"),
                              {int(tipo_), Expe}};
    const db::RecordSave r = ActualizaFila(c_, clave, columnas(), leidos_, d, false);
    if (r.outcome == db::RecordSave::Missing || r.outcome == db::RecordSave::Conflict) {
      // Undone first: the refusal is said with no unit open.
      tr.rollback();
      AvisaSiRechazada(r, TitulosCampos());
      return false;
    }
  }
  ComunF12::GrabaFechaPresentacion(c_, Expe, d.fecha("Fecha2"), PantaSiga, ExpeSiga);
  tr.commit();
  // What is stored now is what the next save compares with.
  const Valores ahora = d;
  const bool grabada = Grabada, insertada = insertada_;
  const std::vector<LineaVehiculo> propias = propias_;
  CargaVisado();
  d = ahora;
  Grabada = grabada;
  insertada_ = insertada;
  propias_ = propias;
  Nueva = false;
  return true;
}

bool SolicitudVisado::Borra(const QDate& hoy) {
  if (Nueva) return false;
  if (seam::message(QString::fromUtf8("¿ Está seguro de borrar los datos actuales ?"), kPreguntaSiNo + kNoPorDefecto,
                    MMain::TituloAplicacion) != seam::Yes)
    return false;
  {
    db::Transaction tr(c_);
    c_.execute(QStringLiteral("DELETE FROM RelVeh WHERE Exp_num = ?"), {Expe});
    c_.execute(QStringLiteral("DELETE FROM Visado WHERE VisTipo = ? AND Exp_num = ?"), {int(tipo_), Expe});
    ComunF12::GrabaFechaPresentacion(c_, Expe, QDate(), PantaSiga, ExpeSiga);
    tr.commit();
  }
  leidos_.limpia();
  d.limpia();
  Grabada = false;
  insertada_ = false;
  DatosIniciales(hoy);
  Nueva = true;
  return true;
}

void SolicitudVisado::SaleSinGrabar() {
  db::Transaction tr(c_);
  c_.lockNumbering(QStringLiteral("Visado"));
  const bool hay = !c_.query(QStringLiteral("SELECT Exp_num FROM Visado WHERE VisTipo = ? AND Exp_num = ?"),
                             {int(tipo_), Expe})
                        ->eof();
  if (hay && !insertada_) {
    // Another workstation stored an application meanwhile: its row and the
    // lines it keeps stay.
    tr.commit();
    propias_.clear();
    return;
  }
  if (hay && insertada_ && !comoLaEscribio()) {
    // Stored by this window (a print or a preview saves a new application),
    // then saved at another workstation: what that one saved stays, with the
    // case file's lines.
    tr.commit();
    propias_.clear();
    insertada_ = false;
    return;
  }
  if (insertada_)
    c_.execute(QStringLiteral("DELETE FROM Visado WHERE VisTipo = ? AND Exp_num = ?"), {int(tipo_), Expe});
  // Only the lines this window wrote, and only while they are as it wrote them.
  const auto sin = [](const QString& s) {
    QString r = s;
    while (!r.isEmpty() && r.back().isSpace()) r.chop(1);
    return r;
  };
  for (const LineaVehiculo& l : propias_)
    c_.execute(QStringLiteral("DELETE FROM RelVeh WHERE Exp_num = ? AND Lin = ? AND RTRIM(COALESCE(Matricula, '')) = ? "
                              "AND RTRIM(COALESCE(NumAuto, '')) = ? AND RTRIM(COALESCE(ClaseAmbito, '')) = ?"),
               {Expe, l.Lin, sin(l.Matricula), sin(l.NumAuto), sin(l.ClaseAmbito)});
  tr.commit();
  propias_.clear();
  insertada_ = false;
}

bool SolicitudVisado::comoLaEscribio() {
  // Held first: a workstation saving the row meanwhile waits for this unit.
  if (!db::holdParent(c_, {QStringLiteral("Visado"), QStringLiteral("VisTipo = ? AND Exp_num = ?"), {int(tipo_), Expe},
                           QStringLiteral("Exp_num"), QStringLiteral("La solicitud")}))
    return false;
  QStringList nombres;
  for (const Columna& k : columnas()) nombres << k.nombre;
  const db::Record guardada =
      db::readRecord(c_, {QStringLiteral("Visado"), QStringLiteral("VisTipo = ? AND Exp_num = ?"), {int(tipo_), Expe}},
                     nombres);
  if (guardada.empty()) return false;
  for (const auto& [columna, valor] : guardada)
    if (!db::sameValue(valor, leidos_.crudo(columna))) return false;
  return true;
}

std::int32_t SolicitudVisado::AnadeLinea(const LineaVehiculo& l) {
  LineaVehiculo escrita = l;
  escrita.Lin = transporte::AnadeLinea(c_, Expe, l, expedienteLeido_);
  propias_.push_back(escrita);
  return escrita.Lin;
}

db::RecordSave SolicitudVisado::ModificaLinea(const LineaVehiculo& cargada, const LineaVehiculo& l) {
  const db::RecordSave r = transporte::ModificaLinea(c_, Expe, expedienteLeido_, cargada, l, false);
  if (r.outcome == db::RecordSave::Written)
    for (LineaVehiculo& p : propias_)
      if (p.Lin == l.Lin) p.Matricula = l.Matricula, p.NumAuto = l.NumAuto, p.ClaseAmbito = l.ClaseAmbito;
  return r;
}

void SolicitudVisado::RecuerdaGestor() {
  if (d.texto("Dato13") == MMain::NomEmpresa30) return;
  const QString seccion = "Emp" + QString::number(MMain::CodEmpresa);
  Ficini::GrabarValorIni(seccion, QStringLiteral("NomRep"), d.texto("Dato13"), Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni(seccion, QStringLiteral("NifRep"), d.texto("Dato14"), Configuracion::ZerorivuIni);
}

}  // namespace transporte
