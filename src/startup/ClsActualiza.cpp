#include "startup/ClsActualiza.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/FrmErrorPortal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct Aplicacion {
  const char* letra;
  const char* prefijo;
  const char* programa;
};
const Aplicacion kAplicaciones[] = {
    {"X", "", "el gestor de aplicaciones"},      {"O", "TnBrelt", "el programa de Estimación"},
    {"F", "TnEmp", "el programa de Dudereación"}, {"N", "Nomina", "el programa de Nómina"},
    {"R", "Renta", "el programa de Renta"},       {"C", "TnCon", "el programa de Contabilidad"},
    {"I", "", "el programa de Impresos"},        {"E", "", "el gestor de aplicaciones"},
};

ClsActualiza::Paso& paso() {
  static ClsActualiza::Paso p;
  return p;
}
ClsActualiza::Progreso& progreso() {
  static ClsActualiza::Progreso p;
  return p;
}
ClsActualiza::VersionLanzador& versionLanzador() {
  static ClsActualiza::VersionLanzador v;
  return v;
}
ClsActualiza::AvisoObsoleto& avisoObsoleto() {
  static ClsActualiza::AvisoObsoleto a;
  return a;
}
ClsActualiza::Terminar& terminar() {
  static ClsActualiza::Terminar t;
  return t;
}

void muestraProgreso(bool visible, const QString& texto) {
  if (progreso()) progreso()(visible, texto);
}

// The folder of the running program.
QString carpetaPrograma() {
  if (!MMain::RutaPrograma.isEmpty()) return MMain::RutaPrograma;
  return QCoreApplication::applicationDirPath();
}

qsizetype ultimaBarra(const QString& ruta) { return std::max(ruta.lastIndexOf('\\'), ruta.lastIndexOf('/')); }

QString leeTexto(const QString& fichero) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly)) return {};  // an unreadable file counts as empty
  const QByteArray bytes = f.readAll();
  auto utf8 = QStringDecoder(QStringDecoder::Utf8);
  QString texto = utf8(bytes);
  if (!utf8.hasError()) return texto;
  auto ansi = QStringDecoder("windows-1252");
  return ansi.isValid() ? ansi(bytes) : QString::fromLatin1(bytes);
}

void avisoObsoletoPorDefecto(const QString& rutaApp) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    FrmErrorPortal::Muestra(rutaApp);
    return;
  }
  seam::message(QStringLiteral("APLICACIÓN SIN ACTUALIZAR") + "\n\n" +
                    "Para continuar utilizando el programa es necesario que actualice el gestor de aplicaciones.",
                48, QStringLiteral("Version Obsoleta"));
}

}  // namespace

ClsActualiza::Paso ClsActualiza::EstablecePaso(Paso p) { return std::exchange(paso(), std::move(p)); }
ClsActualiza::Progreso ClsActualiza::EstableceProgreso(Progreso p) { return std::exchange(progreso(), std::move(p)); }
ClsActualiza::VersionLanzador ClsActualiza::EstableceVersionLanzador(VersionLanzador v) {
  return std::exchange(versionLanzador(), std::move(v));
}
ClsActualiza::AvisoObsoleto ClsActualiza::EstableceAvisoObsoleto(AvisoObsoleto a) {
  return std::exchange(avisoObsoleto(), std::move(a));
}
ClsActualiza::Terminar ClsActualiza::EstableceTerminar(Terminar t) { return std::exchange(terminar(), std::move(t)); }

void ClsActualiza::setAplicacion(int aplicacion) {
  aplicacion_ = std::clamp(aplicacion, 0, 7);
  letra_ = kAplicaciones[aplicacion_].letra;
  prefijoBD_ = kAplicaciones[aplicacion_].prefijo;
  RutaApp = carpetaPrograma();
  const qsizetype barra = ultimaBarra(RutaApp);
  if (aplicacion_ != 0 && aplicacion_ != 6) {
    if (barra >= 0) RutaApp = RutaApp.left(barra);
  } else if (RutaApp.size() > 3 && RutaApp.right(7).toUpper() != "TORNALW" && barra >= 0) {
    RutaApp = RutaApp.left(barra);
  }
}

QString ClsActualiza::CarpetaScripts() const {
  return paths::local(carpetaPrograma() + "\\actualiza\\Tn" + letra_);
}

QString ClsActualiza::cadena(const QString& catalogo) const {
  return MMain::PrefijoAutenticacion(MMain::AutenSql) + "Initial Catalog=" + catalogo + ";Data Source=" + Servidor;
}

void ClsActualiza::prepara() {
  if (letra_ != "F" && letra_ != "O" && letra_ != "C") Empresa = "0";
  if (letra_ == "N" || letra_ == "R") Empresa = QString::number(Ejercicio);
  Empresa = Empresa.trimmed();
  if (Empresa.isEmpty()) Empresa = "0";
  filtro_ = "apli = '" + letra_ + "' ";
  if (Empresa != "0") filtro_ += " and emp = " + db::quote(Empresa);
  if (Empresa == "0")
    baseDatos_ = QStringLiteral("Rakoval");
  else if (letra_ == "N" || letra_ == "R")
    baseDatos_ = prefijoBD_ + QString::number(Ejercicio).right(2);
  else
    baseDatos_ = prefijoBD_ + Empresa;
}

bool ClsActualiza::compruebaLanzador() {
  const QString fichero = paths::local(RutaApp + "\\TornalE.exe");
  QString version = QStringLiteral("5.0.0.1");
  if (QFileInfo::exists(fichero)) {
    version = versionLanzador() ? versionLanzador()(fichero) : VersionFicheroLanzador(fichero);
    // A launcher whose version is not known is not taken for an old one.
    if (version.isEmpty()) return true;
  }
  // A version without its minor parts ("5", "5.1") is that version with the
  // missing parts 0. Compared as text, character by character (so "10.0.0.0"
  // counts as lower).
  while (version.count('.') < 3) version += QStringLiteral(".0");
  if (version.compare(QStringLiteral("5.0.0.0")) >= 0) return true;
  if (!silencio_) (avisoObsoleto() ? avisoObsoleto() : avisoObsoletoPorDefecto)(RutaApp);
  if (letra_ == "X") return true;
  if (terminar()) terminar()();
  else std::exit(0);
  return false;
}

QString ClsActualiza::VersionFicheroLanzador(const QString& fichero) {
  const QFileInfo lanzador(fichero);
  QFile f(paths::findNoCase(lanzador.path(), lanzador.completeBaseName() + ".ver"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  const QString linea = QString::fromLatin1(f.readLine(200)).trimmed();
  static const QRegularExpression numeros(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
  return numeros.match(linea).hasMatch() ? linea : QString();
}

bool ClsActualiza::leeVersion() {
  version_.clear();
  filaNueva_ = true;
  const QString sql = "SELECT version FROM rakoval.dbo.actualiza WHERE " + filtro_;
  try {
    db::Connection c(cadena("Rakoval"));
    try {
      auto rs = c.query(sql);
      if (!rs->eof()) {
        version_ = rs->value("version").toString();
        filaNueva_ = false;
      }
    } catch (const db::Error& e) {
      if (e.number() != db::kErrObjectMissing) throw;
      c.execute("CREATE TABLE rakoval.dbo.Actualiza (version NVARCHAR(10),Apli NVARCHAR(1),emp NVARCHAR(5))");
    }
    return true;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 64, MMain::TituloAplicacion);
    return false;
  }
}

void ClsActualiza::guardaVersion() {
  try {
    db::Connection c(cadena("Rakoval"));
    if (filaNueva_) {
      c.execute("INSERT INTO rakoval.dbo.actualiza (Apli,Version,emp) VALUES (" + db::quote(letra_) + "," +
                db::quote(version_) + "," + db::quote(Empresa) + ")");
      filaNueva_ = false;  // saved again in this run: the row is there now
    } else {
      c.execute("UPDATE rakoval.dbo.actualiza Set version = " + db::quote(version_) + " WHERE " + filtro_);
    }
  } catch (...) {
    // A failure to save is not reported.
  }
}

bool ClsActualiza::ejecutaScript(const QString& fichero) {
  const QString texto = leeTexto(fichero);
  const qsizetype marca = texto.indexOf(QStringLiteral("Procesoact"), 0, Qt::CaseInsensitive);
  if (marca >= 0) {
    const QString digitos = texto.mid(marca + 11, 2);
    bool ok = digitos.size() == 2 && digitos[0].isDigit() && digitos[1].isDigit();
    const int numero = ok ? digitos.toInt() : -1;
    if (!ok) return false;  // a marker without a step number is not run as SQL
    if (numero != 0) return paso() ? paso()(numero, letra_) : true;
  }
  // SQL text: every statement on the application's database, all or none.
  QString actual;
  try {
    db::Connection c;
    c.setCommandTimeout(600);
    c.open(cadena(baseDatos_));
    db::Transaction t(c);
    for (const QString& s : CreaBDemp::SentenciasScript(texto)) {
      actual = s;
      c.execute(s);
    }
    t.commit();
    return true;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, actual.isEmpty() ? texto : actual);
    return false;
  }
}

bool ClsActualiza::Actualiza(bool segundaVez) {
  silencio_ = silencio_ || segundaVez;
  prepara();
  if (!compruebaLanzador()) return false;
  if (!leeVersion()) return true;

  const QDir carpeta(CarpetaScripts());
  if (!carpeta.exists()) {
    if (!silencio_)
      seam::message(QStringLiteral("Ha habido un problema con la actualización.") + "\r\n\r\n" + " Actualice " +
                        kAplicaciones[aplicacion_].programa +
                        " desde el servidor, y si el problema persiste póngase en contacto con su proveedor",
                    64, MMain::TituloAplicacion);
    return false;
  }
  QStringList scripts;
  for (const QString& f : carpeta.entryList(QDir::Files))
    if (f.right(3).compare("act", Qt::CaseInsensitive) == 0 &&
        ((letra_ != "N" && letra_ != "R") || f.left(4) == QString::number(Ejercicio)))
      scripts << f;
  std::sort(scripts.begin(), scripts.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  const qsizetype n = scripts.size();
  if (n == 0 || version_.compare(scripts.last().left(8)) >= 0) return true;

  muestraProgreso(true, QString());
  for (qsizetype i = 0; i < n; ++i) {
    const QString v = scripts[i].left(8);
    if (v.compare(version_) <= 0) continue;
    const int porcentaje = int(std::nearbyint(double(i) * 100.0 / double(n)));
    muestraProgreso(true, "Actualizando bases de datos " + v + " " + QString::number(porcentaje) + "%");
    for (;;) {
      if (ejecutaScript(carpeta.filePath(scripts[i]))) {
        version_ = v;
        break;
      }
      guardaVersion();
      const int respuesta = seam::message(QStringLiteral("Ha ocurrido un error al actualizar las bases de datos.") +
                                              "\r\n" + QStringLiteral("¿ Desea repetir el proceso ?"),
                                          4 + 32, MMain::TituloAplicacion);
      if (respuesta != seam::Yes || version_.isEmpty()) {
        muestraProgreso(true, QStringLiteral("Actualizando bases de datos"));
        muestraProgreso(false, QString());
        return false;
      }
    }
  }
  muestraProgreso(false, QString());
  guardaVersion();
  return true;
}

bool ClsActualiza::RepetirTodasLasActualizaciones(bool segundaVez) {
  silencio_ = segundaVez;
  prepara();
  try {
    db::Connection c(cadena("Rakoval"));
    c.execute("UPDATE rakoval.dbo.actualiza SET version = '' WHERE " + filtro_);
  } catch (...) {
  }
  return Actualiza();
}
