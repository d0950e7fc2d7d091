#include "traffic/platform/FormatoGA.h"

#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "output/MxmL.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Rutinas.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestMat.h"
#include "traffic/platform/MExpGestTrans.h"
#include "files/FicheroSaliente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <array>
#include <bitset>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace Mod620 {

void EscribeCabeceraGestoria(const QString& nif, const QString& nombre, const QString& profesional,
                             const QString& codigoProvincia, const QString& /*poblacion*/) {
  MxmL::ElementoContenedor("CABECERA", false);
  MxmL::ElementoContenedor("DATOS_GESTORIA", false);
  MxmL::ElementoIndentado("NIF", nif, true);
  MxmL::ElementoIndentado("NOMBRE", nombre, true);
  const QString numero = profesional.trimmed();
  bool esNumero = false;
  const qlonglong n = numero.toLongLong(&esNumero);
  MxmL::ElementoIndentado("PROFESIONAL", esNumero ? QString::number(n).rightJustified(5, '0') : numero, true);
  const int codigo = codigoProvincia.trimmed().toInt();
  MxmL::ElementoIndentado("PROVINCIA", FormatoGA::ClaveProvinciaTabla(std::uint8_t(codigo < 0 || codigo > 255 ? 0 : codigo)),
                          true);
  MxmL::ElementoContenedor("DATOS_GESTORIA", true);
  MxmL::ElementoContenedor("CABECERA", true);
}

}  // namespace Mod620

namespace FormatoGA {

namespace {
constexpr int kStyleOk = 0;
constexpr int kStyleError = 16;

// The platform's natural person: a tax number beginning with a digit or
// with X, Y or Z in either case. Not the company-name split's test, which
// takes a small x for a company and K, L, M for persons.
bool esPersonaFisica(const QString& nif) {
  return !nif.isEmpty() && QStringLiteral("0123456789XxYyZz").contains(nif.at(0));
}

std::uint8_t codigoProvincia(const QVariant& v) {
  const int c = TorRCom::TextoNoNulo(v).trimmed().toInt();
  return std::uint8_t(c < 0 || c > 255 ? 0 : c);
}

// The file's name, reserved: from the clock's second on, an hour of seconds;
// the run takes the first one nobody holds (each name made only when the
// ones before it were taken).
std::unique_ptr<ficheros::FicheroSaliente> reservaNombre(const QString& carpetaLocal, const QString& prefijo) {
  const QDateTime momento = MExpGest::Ahora();
  const QDir carpeta(carpetaLocal);
  return ficheros::ReservaPrimerLibre(
      3600, [&](int i) { return carpeta.filePath(MMain::NombreFicheroXml(prefijo, momento.addSecs(i))); });
}

// What a run gathers while its unit of work is open: the warnings of the
// writers, shown once the unit ended, and the case files taken or left out.
struct Corrida {
  std::vector<std::pair<QString, std::pair<int, QString>>> avisos;  // text, style, title
  int tomados = 0, dejados = 0;
};
std::int32_t& enCurso() {
  static std::int32_t n = 0;
  return n;
}
Corrida*& corrida() {
  static Corrida* c = nullptr;
  return c;
}

// Drops the writer's open document. The writer drops a document that another
// header replaces before it is closed; the replacement is opened in a
// private folder that goes at once, so nothing of the run stays on disk.
void descartaDocumento() {
  QTemporaryDir d;
  if (!d.isValid()) return;
  try {
    MxmL::CabeceraXml(d.filePath("descartado.xml"), "DESCARTADO");
  } catch (const std::exception&) {
  }
}

}  // namespace

QString FechaNacimiento(const QString& nif, const QVariant& fechaNacimiento) {
  if (!esPersonaFisica(nif)) return {};
  const QDateTime d = TorRCom::FechaNoNula(fechaNacimiento);
  return d == TorRCom::FechaCero() ? QString() : d.date().toString("dd/MM/yyyy");
}

QString Sexo(const QString& nif, const QString& sexo) {
  return esPersonaFisica(nif) ? MExpGest::CodigoSexo(sexo) : QStringLiteral("X");
}

void NumeroYKilometro(const QVariant& numero, const QString& tipoNumero, QString& numeroDireccion,
                      QString& kilometro) {
  QString n = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(numero)).trimmed();
  bool ok = false;
  QString(n).replace(',', '.').toDouble(&ok);
  if (!ok) n = "0";
  n = TorRCom::CortaTexto(n, 5);
  if (tipoNumero.trimmed().toUpper() == "KM") {
    numeroDireccion.clear();
    kilometro = n;
  } else {
    numeroDireccion = n;
    kilometro.clear();
  }
}

QString Municipio(const QVariant& codigoProv, const QString& codigoMunicipio, const QString& poblacion) {
  QString pueblo = poblacion;
  const int numero = codigoMunicipio.trimmed().right(3).toInt();
  if (numero != 0) MExpGestTrans::NombreMunicipio(codigoProvincia(codigoProv), QString::number(numero), pueblo);
  return TorRCom::CortaTexto(pueblo, 24);
}

QString Provincia(const QVariant& codigoProv) { return ClaveProvinciaTabla(codigoProvincia(codigoProv)); }

void CompruebaNombre(const QString& ape1, const QString& ape2, const QString& nombre, const QString& razonSocial,
                     std::int32_t expediente) {
  MExpGestBaja::CompruebaCaracteresPlataforma(ape1 + ape2 + nombre, 1, expediente, {});
  MExpGestBaja::CompruebaCaracteresPlataforma(razonSocial, 1, expediente, {});
}

// ---- the code tables of a run -----------------------------------------------------

namespace {
QHash<QString, QVariant>*& tablas() {
  static QHash<QString, QVariant>* t = nullptr;
  return t;
}
}  // namespace

namespace {
struct Documento {
  std::int32_t expediente = 0;
  std::shared_ptr<const db::Recordset> fila;
};
Documento*& documento() {
  static Documento* d = nullptr;
  return d;
}
// A municipality's name as asked: the province, the municipality's number
// and the town the row gave.
struct ClaveMunicipio {
  std::uint8_t provincia;
  QString municipio, pueblo;
  bool operator==(const ClaveMunicipio&) const = default;
};
size_t qHash(const ClaveMunicipio& k, size_t semilla = 0) {
  return qHashMulti(semilla, k.provincia, k.municipio, k.pueblo);
}
// The keys most asked of a run, each kept where it is found at once: the
// province keys by their number, the street-type keys by their code, the
// municipality names by what was asked.
struct Claves {
  std::array<QString, 256> provincia;
  std::bitset<256> hayProvincia;
  QHash<QString, QString> sigla;
  QHash<ClaveMunicipio, QString> municipio;
  // The last answer of each look-up kept in the run's table (Recuerda, whose
  // answer to a key stays the same for the run), with what it was asked:
  // every case file of a run asks the same again.
  std::optional<QDate> hoy;
  std::optional<QString> nifDesarrollador;
  std::optional<std::pair<std::int32_t, QString>> poblacion;  // company, answer
  struct Tasa {
    QString tasa, tramite, tipo;
  };
  std::optional<Tasa> tasa;
};
Claves*& claves() {
  static Claves* c = nullptr;
  return c;
}
}  // namespace

Tablas::Tablas() : propia_(tablas() == nullptr) {
  if (!propia_) return;
  tablas() = new QHash<QString, QVariant>;
  documento() = new Documento;
  claves() = new Claves;
}

Tablas::~Tablas() {
  if (!propia_) return;
  delete tablas();
  tablas() = nullptr;
  delete documento();
  documento() = nullptr;
  delete claves();
  claves() = nullptr;
}

void GuardaDocumento(std::int32_t expediente, std::shared_ptr<const db::Recordset> fila) {
  if (Documento* d = documento()) *d = {expediente, std::move(fila)};
}

std::shared_ptr<const db::Recordset> DocumentoGuardado(std::int32_t expediente) {
  const Documento* d = documento();
  return d && d->fila && d->expediente == expediente ? d->fila : nullptr;
}

QString DiaMesAno(const QDate& d) {
  if (!d.isValid()) return {};
  int y = 0, m = 0, dia = 0;
  d.getDate(&y, &m, &dia);  // one conversion of the day number for the three
  if (y < 1 || y > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
  const char16_t b[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/',
                          char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),   u'/',
                          char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                          char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
  return QString(reinterpret_cast<const QChar*>(b), 10);
}

QVariant Recuerda(const QString& clave, const std::function<QVariant()>& lee) {
  QHash<QString, QVariant>* t = tablas();
  if (!t) return lee();
  if (auto i = t->constFind(clave); i != t->cend()) return *i;
  QVariant v = lee();
  t->insert(clave, v);
  return v;
}

SinClave::SinClave(const QString& catalogo, const QString& codigo)
    : std::runtime_error(((enCurso() ? "Expediente: " + QString::number(enCurso()) + "\r\n\r\n" : QString()) +
                          QString::fromUtf8("%1 \"%2\" no tiene la clave de la plataforma en su catálogo. "
                                            "No se ha generado el fichero.")
                              .arg(catalogo, codigo))
                             .toStdString()) {}

void EnCurso(std::int32_t expediente) { enCurso() = expediente; }

QString ClaveSiglaTabla(const QString& sigla) {
  Claves* c = claves();
  QString v;
  if (auto i = c ? c->sigla.constFind(sigla) : QHash<QString, QString>::const_iterator();
      c && i != c->sigla.cend()) {
    v = *i;
  } else {
    v = Mod620::ClaveSigla(sigla);
    if (c) c->sigla.insert(sigla, v);
  }
  if (v.trimmed().isEmpty()) throw SinClave(QString::fromUtf8("El tipo de vía"), sigla);
  return v;
}

QString ClaveProvinciaTabla(std::uint8_t codigo) {
  Claves* c = claves();
  QString v;
  if (c && c->hayProvincia[codigo]) {
    v = c->provincia[codigo];
  } else {
    v = Mod620::ClaveProvincia(codigo);
    if (c) {
      c->provincia[codigo] = v;
      c->hayProvincia[codigo] = true;
    }
  }
  if (v.trimmed().isEmpty()) throw SinClave("La provincia", QString::number(codigo).rightJustified(2, '0'));
  return v;
}

QString MunicipioTabla(const QVariant& codigoProv, const QString& codigoMunicipio, const QString& poblacion) {
  QString pueblo = poblacion;
  const int numero = codigoMunicipio.trimmed().right(3).toInt();
  if (numero != 0) NombreMunicipioTabla(codigoProvincia(codigoProv), QString::number(numero), pueblo);
  return TorRCom::CortaTexto(pueblo, 24);
}

QString ProvinciaTabla(const QVariant& codigoProv) { return ClaveProvinciaTabla(codigoProvincia(codigoProv)); }

QString ProvinciaTramiteTabla(std::int32_t expediente, const QString& tipo) {
  return Mod620::ProvinciaTramite(expediente, tipo, &ClaveProvinciaTabla);
}

QString PoblacionEmpresaTabla() {
  Claves* c = claves();
  if (c && c->poblacion && c->poblacion->first == MMain::CodEmpresa) return c->poblacion->second;
  QString v =
      Recuerda("E|" + QString::number(MMain::CodEmpresa), [] { return QVariant(Mod620::PoblacionEmpresa()); })
          .toString();
  if (c) c->poblacion.emplace(MMain::CodEmpresa, v);
  return v;
}

QString TipoTasaTabla(const QString& tasa, const QString& tramite) {
  Claves* c = claves();
  if (c && c->tasa && c->tasa->tasa == tasa && c->tasa->tramite == tramite) return c->tasa->tipo;
  QString v =
      Recuerda("T|" + tramite + "|" + tasa, [&] { return QVariant(MExpGestMat::TipoTasa(tasa, tramite)); }).toString();
  if (c) c->tasa = Claves::Tasa{tasa, tramite, v};
  return v;
}

QString NombreMunicipioTabla(std::uint8_t provincia, const QString& municipio, QString& pueblo) {
  Claves* c = claves();
  ClaveMunicipio k{provincia, municipio, pueblo};
  if (c) {
    if (auto i = c->municipio.constFind(k); i != c->municipio.cend()) return pueblo = *i;
  }
  QString p = pueblo;
  MExpGestTrans::NombreMunicipio(provincia, municipio, p);
  if (c) c->municipio.insert(std::move(k), p);
  return pueblo = p;
}

QDate HoyTabla() {
  Claves* c = claves();
  if (c && c->hoy) return *c->hoy;
  const QDate hoy = Recuerda(QStringLiteral("H|"), [] { return QVariant(MExpGest::Ahora().date()); }).toDate();
  if (c) c->hoy = hoy;
  return hoy;
}

QString NumeroDocumentoTabla(const QString& tipo, std::int32_t expediente) {
  Claves* c = claves();
  if (!c || !c->nifDesarrollador) {
    QString nif = Recuerda("N|", [] { return QVariant(MExpGest::NifDesarrollador()); }).toString();
    if (!c) return MExpGest::NumeroDocumento(nif, MMain::CifEmpresa, tipo, expediente);
    c->nifDesarrollador = std::move(nif);
  }
  return MExpGest::NumeroDocumento(*c->nifDesarrollador, MMain::CifEmpresa, tipo, expediente);
}

// A case file in one of the states a take marks as presented (0, 3, 4),
// written as comparisons: a list after IN costs the embedded engine a
// temporary table each time the statement runs.
#define ENVIABLE "(Exp_est = 0 OR Exp_est = 3 OR Exp_est = 4)"

bool Toma(std::int32_t expediente, const QDateTime& hoy, const QVariant& sello) {
  EnCurso(expediente);
  db::Connection& c = MMain::ConexionBDEmpresa();
  // The take stamp the selection read; without one, the one it has now in
  // the run's unit.
  QVariant visto = sello;
  if (!visto.isValid()) {
    const auto rs = c.query("SELECT COALESCE(Exp_TomaEnv, 0) FROM Expedien WHERE Exp_num = ? AND Marca = 1",
                            {expediente});
    if (rs->eof()) return Cuenta(false);
    visto = rs->value(0);
  }
  // Taken only while its mark and stamp are as selected: the stamp moves on
  // with every take, so one another workstation took meanwhile is left out
  // whatever its state (a case file outside states 0, 3 and 4 keeps its mark).
  const long long n = c.execute(
      "UPDATE Expedien SET Exp_FPres = CASE WHEN " ENVIABLE " THEN ? ELSE Exp_FPres END, "
      "Marca = CASE WHEN " ENVIABLE " THEN 0 ELSE Marca END, "
      "Exp_est = CASE WHEN " ENVIABLE " THEN 6 ELSE Exp_est END, "
      "Exp_TomaEnv = COALESCE(Exp_TomaEnv, 0) + 1 "
      "WHERE Exp_num = ? AND Marca = 1 AND COALESCE(Exp_TomaEnv, 0) = ?",
      {hoy, expediente, visto.isNull() ? QVariant(0) : QVariant(visto.toLongLong())});
  return Cuenta(n > 0);
}
#undef ENVIABLE

QVariant Sello(const db::Recordset& seleccion) {
  const int i = seleccion.fieldIndex(QStringLiteral("TomaSel"));
  if (i < 0) return {};
  const QVariant v = seleccion.value(i);
  return v.isNull() ? QVariant(0) : v;
}

bool Cuenta(bool tomado) {
  if (Corrida* c = corrida()) ++(tomado ? c->tomados : c->dejados);
  return tomado;
}

bool Toma(std::int32_t expediente, const QVariant& sello) {
  return Toma(expediente, QDateTime(HoyTabla(), QTime(0, 0)), sello);
}

void Aviso(const QString& texto, int estilo, const QString& titulo) {
  if (Corrida* c = corrida()) {
    c->avisos.push_back({texto, {estilo, titulo}});
    return;
  }
  seam::message(texto, estilo, titulo);
}

bool AsientaRestos(const QString& carpetaLocal) {
  return ficheros::AsientaYAvisa(MMain::ConexionBDEmpresa(), carpetaLocal);
}

TodosTomados::TodosTomados(int dejados)
    : std::runtime_error((QString::fromUtf8("Los expedientes seleccionados los ha enviado otra ejecución mientras "
                                            "tanto. No se ha generado el fichero.\r\n\r\nTomados por otra "
                                            "ejecución y no incluidos: ") +
                          QString::number(dejados) + ".")
                             .toStdString()) {}

int EstiloDe(const std::exception& e) { return dynamic_cast<const TodosTomados*>(&e) ? 64 : kStyleError; }

QString Mostrada(const QString& ruta) { return QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()); }

QString Genera(const Ejecucion& e) {
  if (const QString falta = MExpGest::CompruebaNifDesarrollador(); !falta.isEmpty()) {
    seam::message(falta, 64);
    return {};
  }
  const QString carpeta = paths::local(e.carpeta);
  if (!paths::makeFolder(carpeta)) {
    seam::message("No se puede crear la carpeta " + e.carpeta, kStyleError);
    return {};
  }
  // What stopped runs left here, settled by the books before this one writes.
  if (!AsientaRestos(carpeta)) return {};
  bool progreso = false;
  Corrida estaCorrida;
  EnCurso(0);
  // The warnings gathered, in their order, once the unit ended.
  auto avisa = [&] {
    corrida() = nullptr;
    for (const auto& [texto, resto] : estaCorrida.avisos) seam::message(texto, resto.first, resto.second);
    estaCorrida.avisos.clear();
  };
  try {
    RutComu::MuestraProgreso(true, "PREPARANDO DATOS", false);
    progreso = true;
    const std::unique_ptr<ficheros::FicheroSaliente> fichero = reservaNombre(carpeta, e.prefijo);
    {
      db::Transaction t(MMain::ConexionBDEmpresa());
      corrida() = &estaCorrida;
      const QString raiz = e.raizDesnuda ? QStringLiteral("FORMATO_GA")
                                         : "FORMATO_GA FechaCreacion=\"" + MExpGest::Ahora().toString("dd/MM/yyyy") + "\"";
      MxmL::CabeceraXml(fichero->privado(), raiz);
      if (e.conCabecera)
        Mod620::EscribeCabeceraGestoria(e.gestoria.nif, e.gestoria.nombre, e.gestoria.profesional,
                                        e.gestoria.codigoProvincia, e.gestoria.poblacion);
      if (e.escribe) e.escribe();
      MxmL::CierraDocumento("FORMATO_GA");
      corrida() = nullptr;
      if (estaCorrida.tomados == 0 && estaCorrida.dejados > 0) throw TodosTomados(estaCorrida.dejados);
      fichero->anota(MMain::ConexionBDEmpresa(), e.prefijo);
      t.commit();
    }
    RutComu::MuestraProgreso(false, {}, true);
    progreso = false;
    // The file takes its name at once; the warnings of the run follow.
    try {
      fichero->coloca(MMain::ConexionBDEmpresa());
    } catch (const ficheros::Error& error) {
      avisa();
      seam::message(error.texto(), kStyleError);
      return {};
    }
    avisa();
    QString texto = "Fichero generado en: " + Mostrada(fichero->destino());
    if (estaCorrida.dejados > 0)
      texto += QString::fromUtf8("\r\n\r\nExpedientes en el fichero: ") + QString::number(estaCorrida.tomados) +
               QString::fromUtf8(". Tomados por otra ejecución y no incluidos: ") +
               QString::number(estaCorrida.dejados) + ".";
    seam::message(texto, kStyleOk);
    return fichero->destino();
  } catch (const ficheros::Error& error) {
    corrida() = nullptr;
    if (progreso) RutComu::MuestraProgreso(false, {}, true);
    avisa();
    seam::message(error.texto(), kStyleError);
    return {};
  } catch (const std::exception& error) {
    // The open document was never put in place: the private file goes with
    // its reservation, and every write of the run was rolled back.
    corrida() = nullptr;
    descartaDocumento();
    if (progreso) RutComu::MuestraProgreso(false, {}, true);
    avisa();
    seam::message(QString::fromUtf8(error.what()), EstiloDe(error));
    return {};
  }
}

}  // namespace FormatoGA
