// The outside-file readers on their own, for the fuzzing run and the
// AddressSanitizer job (scripts/lectores.sh): reads each file given, an
// Access file (.mdb: every table of its catalog, whole and in batches) or a
// workbook (.xls, .xlsx), under the reading budget, and prints one line a
// file: "ok" or "error", the peak resident memory of the program and its
// readers' children in KB, and the rows or the message. Built as the
// program builds the readers (lee_fichero) and with the readers' own sources
// built again with the sanitizer (lee_fichero_asan).
//
//   lee_fichero <budget MB> <file>...

#include "exchange/workbooks/LibroHojas.h"
#include "process/Aislado.h"
#include "traffic/vehicledata/FuenteCatalogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

long picoKb() {
  const long hijos = long(aislado::PicoDeLosHijos() / 1024);
  QFile estado(QStringLiteral("/proc/self/status"));
  if (estado.open(QIODevice::ReadOnly))
    for (const QByteArray& l : estado.readAll().split('\n'))
      if (l.startsWith("VmHWM:")) return std::max(hijos, l.mid(6).trimmed().split(' ').value(0).toLong());
  return hijos;
}

// The tables read from an Access file: the take-over's and the catalogues'
// (a file without one of them reads nothing of it).
const char* const kTablas[] = {"appCampos", "Municipios", "despachos", "ZerorivuSeries", "conceptos",
                               "Personas",  "Zerorivu",   "ZerorivuLineas", "Vehiculos", "VehiculosGA"};

QString leeAccess(const QString& ruta, qint64 presupuesto, bool& ok) {
  auto f = FuenteAccess();
  f->FijaPresupuesto(presupuesto);
  if (!f->Abre(ruta)) return QStringLiteral("no se puede abrir");
  std::size_t filas = 0;
  for (const char* t : kTablas) {
    if (const auto tabla = f->Lee(QString::fromLatin1(t))) filas += tabla->filas.size();
    f->LeeLotes(QString::fromLatin1(t), 100, [&](const QStringList&, std::vector<std::vector<QVariant>>& l) {
      filas += l.size();
    });
  }
  ok = true;
  return QString::number(filas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 3) {
    std::fprintf(stderr, "lee_fichero <budget MB> <file>...\n");
    return 2;
  }
  const qint64 presupuesto = a[1].toLongLong() * 1024 * 1024;
  for (int i = 2; i < a.size(); ++i) {
    const QString ruta = a[i];
    bool ok = false;
    QString salida;
    try {
      if (QFileInfo(ruta).suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0) {
        salida = leeAccess(ruta, presupuesto, ok);
      } else {
        exchange::workbooks::LibroHojas l(presupuesto);
        ok = l.Abre(ruta, salida);
        if (ok) salida = QString::number(l.Hojas());
      }
    } catch (const std::exception& e) {
      salida = QString::fromUtf8(e.what());
    }
    std::printf("%s %ld %s\n", ok ? "ok" : "error", picoKb(), qPrintable(salida.simplified()));
    std::fflush(stdout);
  }
  return 0;
}
