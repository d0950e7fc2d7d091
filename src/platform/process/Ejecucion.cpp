#include "process/Ejecucion.h"

#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QEventLoop>
#include <QProcess>

namespace Ejecucion {
namespace {

constexpr int kInformacion = 64;

bool blanco(QChar c) { return c == ' ' || c == '\t'; }

bool lanzar(const QString& programa, const QStringList& argumentos, const QString& mostrado,
            const QString& titulo) {
  QProcess proceso;
  proceso.setProgram(programa.isEmpty() ? programa : paths::local(programa));
  proceso.setArguments(argumentos);
  proceso.setStandardInputFile(QProcess::nullDevice());
  proceso.setStandardOutputFile(QProcess::nullDevice());
  proceso.setStandardErrorFile(QProcess::nullDevice());
  if (!programa.isEmpty()) {
    proceso.start();
    proceso.waitForStarted(-1);
  }
  if (programa.isEmpty() || proceso.state() != QProcess::Running) {
    seam::message(QStringLiteral("El programa: ") + mostrado +
                      QStringLiteral(" NO puede ser Ejecutado NO EXISTE."),
                  kInformacion, titulo);
    return false;
  }
  return EsperarFinProceso(proceso) == FinProceso;
}

}  // namespace

QStringList PartirLineaOrdenes(const QString& linea) {
  QStringList items;
  qsizetype i = 0;
  const qsizetype n = linea.size();
  while (i < n && blanco(linea[i])) ++i;
  if (i >= n) return items;
  // The program: no escapes, a quoted name ends at the next quote.
  QString programa;
  if (linea[i] == '"') {
    ++i;
    while (i < n && linea[i] != '"') programa += linea[i++];
    if (i < n) ++i;
  } else {
    while (i < n && !blanco(linea[i])) programa += linea[i++];
  }
  items << programa;
  while (true) {
    while (i < n && blanco(linea[i])) ++i;
    if (i >= n) break;
    QString arg;
    bool entreComillas = false;
    while (i < n) {
      qsizetype barras = 0;
      while (i < n && linea[i] == '\\') ++barras, ++i;
      if (i < n && linea[i] == '"') {
        arg += QString(barras / 2, '\\');
        if (barras % 2) {
          arg += '"';
          ++i;
        } else if (entreComillas && i + 1 < n && linea[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          entreComillas = !entreComillas;
          ++i;
        }
        continue;
      }
      arg += QString(barras, '\\');
      if (i >= n || (blanco(linea[i]) && !entreComillas)) break;
      arg += linea[i++];
    }
    items << arg;
  }
  return items;
}

bool EjecutaPrograma(const QString& lineaOrdenes, int modoVentana, const QString& titulo) {
  Q_UNUSED(modoVentana);
  QStringList items = PartirLineaOrdenes(lineaOrdenes);
  const QString programa = items.isEmpty() ? QString() : items.takeFirst();
  return lanzar(programa, items, lineaOrdenes, titulo);
}

bool EjecutaPrograma(const QString& programa, const QStringList& argumentos, int modoVentana,
                     const QString& titulo) {
  Q_UNUSED(modoVentana);
  QString mostrado = programa;
  for (const QString& a : argumentos) mostrado += ' ' + a;
  return lanzar(programa, argumentos, mostrado, titulo);
}

std::uint32_t EsperarFinProceso(QProcess& proceso) {
  bool terminado = false;
  QEventLoop bucle;
  const auto alTerminar =
      QObject::connect(&proceso, &QProcess::finished, &bucle, [&] {
        terminado = true;
        bucle.quit();
      });
  const auto alFallar = QObject::connect(&proceso, &QProcess::errorOccurred, &bucle, [&] {
    if (proceso.state() == QProcess::NotRunning) bucle.quit();
  });
  if (proceso.state() != QProcess::NotRunning) bucle.exec();
  QObject::disconnect(alTerminar);
  QObject::disconnect(alFallar);
  if (terminado) return FinProceso;
  // Over before the wait began: it ended, unless it could not be started.
  return proceso.state() == QProcess::NotRunning && proceso.error() != QProcess::FailedToStart
             ? FinProceso
             : EsperaFallida;
}

}  // namespace Ejecucion
