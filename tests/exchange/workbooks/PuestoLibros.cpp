// A workstation of the two-workstation import tests: imports one
// delivery-note workbook (or, with "clientes" last, a client workbook) into
// the company and prints "ok" or "error"; with "carpeta" last, runs the timed
// import of the folder given in place of the workbook and prints "ok" and
// each message it would show.
// Arguments: <connection to "empresas"> <connection to the company> <company> <workbook> [clientes|carpeta]
// With "access" and a table after the megabytes, reads that table of the
// Access file given in place of the workbook under the limit (whole, or in
// batches with "lotes" after it; a budget in megabytes after that). With "bolvex"
// after the megabytes, runs the whole take-over of that Access file into the
// company under the limit, every step, as its window runs it (No to any
// question), and prints "ok" or "error", the peak in KB and its last message
// on one line.
// MORVAN_LIMITE_MB in the environment holds any run to that many megabytes
// of address space past its start. With "abre" last, and the megabytes of address space it may take past its
// start before it, only opens the workbook under that limit and prints "ok"
// or "error", the peak resident memory in KB and the message; a number after
// "abre" is the reading budget in megabytes (else the setting's). The peak is
// this program's own (VmHWM of its memory map, made new by exec), not
// getrusage's, which keeps the largest of the parent's across fork and exec.

#include "exchange/bolvex/ImportaBolvex.h"
#include "ui/controls/ListasElegidas.h"
#include "exchange/hojas/ModImpExcel.h"
#include "exchange/workbooks/LibroHojas.h"
#include "exchange/workbooks/ModImportaAlbaran.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "process/Aislado.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"
#include "traffic/vehicledata/FuenteCatalogo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// The address space may grow `megas` MB past what it is now (0: no limit).
void limita(qint64 megas) {
  if (megas <= 0) return;  // none: the program as it runs on a desk
  QFile statm(QStringLiteral("/proc/self/statm"));
  statm.open(QIODevice::ReadOnly);
  const rlim_t inicio = rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
  const rlimit r{inicio + rlim_t(megas) * 1024 * 1024, RLIM_INFINITY};
  ::setrlimit(RLIMIT_AS, &r);
}
// This program's resident peak in KB, or its readers' children's when larger.
long picoPropioKb() {
  // the readers' children count too: the file is read in them
  const long hijos = long(aislado::PicoDeLosHijos() / 1024);
  QFile estado(QStringLiteral("/proc/self/status"));
  if (estado.open(QIODevice::ReadOnly))
    for (const QByteArray& l : estado.readAll().split('\n'))
      if (l.startsWith("VmHWM:")) return std::max(hijos, l.mid(6).trimmed().split(' ').value(0).toLong());
  return hijos;
}
// The company of the arguments open as the program opens it, working year 2021.
void abreEmpresa(const QStringList& a) {
  puesto_prueba::AbreEmpresa(a[1], a[2], a[3].toInt());
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  if (a.size() > 7 && a[6] == QLatin1String("access")) {
    // An Access file's table read whole (or in batches with "lotes" last)
    // under the limit: "ok"/"error", the peak in KB, the rows or the message.
    limita(a[5].toLongLong());
    QString salida;
    bool ok = false;
    try {
      auto fuente = FuenteAccess();
      if (a.size() > 9) fuente->FijaPresupuesto(a[9].toLongLong() * 1024 * 1024);
      if (!fuente->Abre(a[4])) throw std::runtime_error("no se puede abrir");
      std::size_t filas = 0;
      if (a.size() > 8 && a[8] == QLatin1String("lotes"))
        fuente->LeeLotes(a[7], 1000, [&](const QStringList&, std::vector<std::vector<QVariant>>& l) { filas += l.size(); });
      else
        filas = fuente->Lee(a[7])->filas.size();
      salida = QString::number(filas);
      ok = true;
    } catch (const std::exception& e) {
      salida = QString::fromUtf8(e.what());
    }
    const long picoKb = picoPropioKb();
    std::printf("%s %ld %s\n", ok ? "ok" : "error", picoKb, qPrintable(salida));
    return 0;
  }
  if (a.size() > 6 && a[6] == QLatin1String("bolvex")) {
    limita(a[5].toLongLong());
    QString ultimo;
    bool ok = false;
    try {
      abreEmpresa(a);
      seam::setPresenter([&](const seam::Request& r) {
        ultimo = r.text;
        return seam::Answer{seam::No};
      });
      auto fuente = FuenteAccess();
      if (!fuente->Abre(a[4])) throw std::runtime_error("no se puede abrir");
      bolvex::ImportaBolvex imp(MMain::ConexionBDEmpresa(), *fuente);
      ok = imp.Ejecuta(a[3].toInt(), bolvex::Opciones{});
    } catch (const std::exception& e) {
      ultimo = QString::fromUtf8(e.what());
    }
    const long picoKb = picoPropioKb();
    std::printf("%s %ld %s\n", ok ? "ok" : "error", picoKb, qPrintable(ultimo.simplified()));
    return 0;
  }
  if (a.size() > 6 && a[6] == QLatin1String("abre")) {
    limita(a[5].toLongLong());
    QString error;
    bool ok = false;
    try {
      exchange::workbooks::LibroHojas l(a.size() > 7 ? a[7].toLongLong() * 1024 * 1024
                                                     : exchange::workbooks::LibroHojas::Presupuesto());
      ok = l.Abre(a[4], error);
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    const long picoKb = picoPropioKb();
    std::printf("%s %ld %s\n", ok ? "ok" : "error", picoKb, qPrintable(error));
    return 0;
  }
  // MORVAN_LIMITE_MB: the megabytes of address space the run may take past
  // its start.
  if (const qint64 limite = qEnvironmentVariableIntValue("MORVAN_LIMITE_MB"); limite > 0) {
    limita(limite);
  }
  try {
    MMain::ConexionEmpresasCopia = a[1];
    if (a.size() > 6) MMain::ConexionComun = a[6];
    abreEmpresa(a);
    exchange::workbooks::ModImportaAlbaran::Ganchos().Progreso = [](const QString&) {};
    if (a.size() > 5 && a[5] == QLatin1String("clientes")) {
      QStringList avisos;
      QString error;
      exchange::hojas::ModImpExcel::Opciones o;
      o.conceptos = o.cargos = false;
      const bool ok = exchange::hojas::ModImpExcel::ImportaLibro(a[4], o, {}, avisos, error);
      std::printf(ok ? "ok\n" : "error\n");
      if (!ok) std::fprintf(stderr, "%s\n", qPrintable(error));
      return ok ? 0 : 1;
    }
    if (a.size() > 5 && a[5] == QLatin1String("carpeta")) {
      namespace M = exchange::workbooks::ModImportaAlbaran;
      QTemporaryDir raiz;
      paths::setRoot(raiz.path());
      QDir().mkpath(raiz.path() + QStringLiteral("/tornalw"));
      Ficini::GrabarValorIni(QStringLiteral("Emp") + a[3], QStringLiteral("ImporAlb"), a[4],
                             QStringLiteral("c:\\tornalw\\Zerorivu.ini"));
      M::Ganchos().Aviso = [](const QString& t) { std::printf("%s\n", qPrintable(t)); };
      M::Ganchos().Estado = nullptr;
      M::Ganchos().TextoEstado = nullptr;
      M::ImportaAlbaranesCarpeta();
      std::printf("ok\n");
      return 0;
    }
    const bool ok = exchange::workbooks::ModImportaAlbaran::ImportaLibroAlbaranes(a[4], QString());
    std::printf(ok ? "ok\n" : "error\n");
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 3;
  }
}
