#include "startup/AccessLogs.h"

#include "files/Escritura.h"

#include "ini/Ansi.h"
#include "paths/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace MMain {
namespace {

const char* const kFin = "\r\n";

QString dosCifras(const QString& ejercicio) { return ejercicio.right(2); }

// Upper case character by character, so that the width never changes.
QString mayusculas(const QString& s) {
  QString out = s;
  for (QChar& c : out) c = c.toUpper();
  return out;
}

[[noreturn]] void fallo(const QString& ruta, bool debeExistir) {
  if (!QFileInfo(QFileInfo(ruta).absolutePath()).isDir())
    throw ErrorArchivo(76, QStringLiteral("No se ha encontrado la ruta de acceso"), ruta);
  if (debeExistir && !QFileInfo::exists(ruta))
    throw ErrorArchivo(53, QStringLiteral("No se ha encontrado el archivo"), ruta);
  throw ErrorArchivo(75, QStringLiteral("Error de acceso a la ruta o el archivo"), ruta);
}

void anadir(const QString& fichero, const QStringList& lineas, bool crear) {
  const QString ruta = paths::local(fichero);
  if (!crear && !QFileInfo::exists(ruta)) fallo(ruta, true);
  if (!QFileInfo::exists(QFileInfo(ruta).absolutePath())) fallo(ruta, false);
  QByteArray datos;
  for (const QString& l : lineas) datos += ansi::encode(l) + kFin;
  try {
    ficheros::Anade(ruta, datos, crear ? ficheros::Anadido::CreaSiFalta : ficheros::Anadido::SiExiste);
  } catch (const ficheros::Error& e) {
    throw ErrorArchivo(75, e.texto(), ruta);  // says why: the disk full, read-only, no right
  }
}

QString guiones() { return QStringLiteral(" ") + QString(79, '-'); }

}  // namespace

ErrorArchivo::ErrorArchivo(int numero, const QString& descripcion, const QString& fichero)
    : std::runtime_error(descripcion.toStdString()),
      numero_(numero),
      descripcion_(descripcion),
      fichero_(fichero) {}

QString RutaLogAccesos(const QString& rutaInf, const QString& ejercicio) {
  return rutaInf + QStringLiteral("\\FacAcc") + dosCifras(ejercicio) + QStringLiteral(".acc");
}

QString RutaLogEntradas(const QString& rutaInf, const QString& ejercicio) {
  return rutaInf + QStringLiteral("\\FacEnt") + dosCifras(ejercicio) + QStringLiteral(".acc");
}

void CrearLogAccesos(const QString& logAccesos) {
  anadir(logAccesos,
         {QStringLiteral(" Listado Acceso a ficheros de Dudereación"), QString(),
          QStringLiteral(" Fecha y Hora       Usuario       Emp  Fichero    Registro              Acc Ejer"),
          guiones()},
         true);
}

void CrearLogEntradas(const QString& logEntradas) {
  anadir(logEntradas,
         {QStringLiteral(" Listado de Entrada a la Dudereación"), QString(),
          QStringLiteral(" Fecha y Hora       Usuario       Control                                       "),
          guiones()},
         true);
}

QString LineaEntrada(const QString& usuario, bool aceptado, const QDateTime& momento) {
  const QString linea = momento.toString(QStringLiteral("dd/MM/yy")) + ' ' +
                        momento.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") +
                        (usuario + QString(13, ' ')).left(13) + ' ' +
                        (aceptado ? QStringLiteral("Aceptado") : QStringLiteral("Rechazado"));
  return ' ' + mayusculas(linea);
}

void AnotarEntrada(const QString& logEntradas, const QString& usuario, bool aceptado) {
  anadir(logEntradas, {LineaEntrada(usuario, aceptado, QDateTime::currentDateTime())}, false);
}

}  // namespace MMain
