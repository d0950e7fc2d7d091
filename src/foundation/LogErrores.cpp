#include "foundation/LogErrores.h"

#include "files/Escritura.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <utility>

namespace LogErrores {
namespace {
Pantalla& pantalla() {
  static Pantalla p;
  return p;
}
}  // namespace

Pantalla EstablecePantalla(Pantalla p) { return std::exchange(pantalla(), std::move(p)); }

QString Ruta() {
  return paths::local(QStringLiteral("C:\\Tornalw\\log\\") + MMain::NombreEjecutable + QStringLiteral(".log"));
}

QString Linea(const QDateTime& momento, const QString& app, const QString& error, const QString& descripcion,
              const QString& instruccion) {
  QString linea = momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + ' ' + app + ' ' + error + ' ' +
                  descripcion + QStringLiteral(" Instrucción: ") + instruccion;
  // One line per entry: line breaks of a statement or a message become blanks.
  linea.replace(QLatin1String("\r\n"), QLatin1String(" "));
  linea.replace('\r', ' ');
  linea.replace('\n', ' ');
  return linea;
}

QString TextoAplicacion() {
  QString app = QStringLiteral("Aplicación: ") + MMain::NombreEjecutable;
  const QString ventana = pantalla() ? pantalla()() : QString();
  if (!ventana.isEmpty()) app += QStringLiteral("   Pantalla: ") + ventana;
  return app;
}

void Escribe(std::int32_t numero, const QString& descripcion, const QString& instruccion) {
  const QString ruta = Ruta();
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  const QString linea = Linea(QDateTime::currentDateTime(), TextoAplicacion(),
                              QStringLiteral("Error: ") + QString::number(numero),
                              QStringLiteral("Descripción: ") + descripcion, instruccion) +
                        QStringLiteral("\r\n");
  QStringEncoder enc("windows-1252");
  try {
    ficheros::Anade(ruta, enc.isValid() ? QByteArray(enc.encode(linea)) : linea.toLatin1(),
                    ficheros::Anadido::CreaSiFalta);
  } catch (const ficheros::Error&) {
    // The log of errors cannot report its own failure: the error it keeps
    // is shown to the user anyway.
  }
}

}  // namespace LogErrores
