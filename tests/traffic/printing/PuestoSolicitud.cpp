// A workstation of the two-workstation request document test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>
//            <program folder> <workstation> <first case file> <last case file>
// Once <folder>/sigue exists it builds the older registration request's work
// table (kind 3) for that range through the print entry, with the print
// dialog cancelled; writes <folder>/<workstation>.hecho, waits for
// <folder>/<other>.hecho of every workstation named in <folder>/puestos, then
// prints the report of its table to <folder>/<workstation>.pdf and prints the
// number of rows of its table.

#include "foundation/Estado.h"
#include "ui/controls/ListasElegidas.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "traffic/printing/ModImpGestPDF.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QThread>
#include <cstdio>

namespace {
void espera(const QString& fichero) {
  while (!QFile::exists(fichero)) QThread::msleep(20);
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 8) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  const QString carpeta = a[3];
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::RutaPrograma = a[4];
    MMain::NomEquipoLimpio = a[5];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    espera(carpeta + "/sigue");
    MICrystal::Ganchos().DialogoImpresion = [](QPrinter&, QWidget*) { return false; };
    MxmL::ImprimeDocumentoTrafico(3, a[6].toInt(), a[7].toInt(), nullptr, false, false);
    QFile(carpeta + "/" + a[5] + ".hecho").open(QIODevice::WriteOnly);
    QFile lista(carpeta + "/puestos");
    lista.open(QIODevice::ReadOnly);
    for (const QByteArray& p : lista.readAll().split(' '))
      if (!p.trimmed().isEmpty()) espera(carpeta + "/" + QString::fromUtf8(p.trimmed()) + ".hecho");
    const QString pdf = carpeta + "/" + a[5] + ".pdf";
    MICrystal::Ganchos().DialogoImpresion = [pdf](QPrinter& p, QWidget*) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
    const QString tabla = ModImpGestPDF::TablaTrabajo(3);
    ModImpGestPDF::ImprimeInformeSolicitud(3, nullptr, tabla, false);
    if (!QFile::exists(pdf)) return 1;
    std::printf("%d\n", MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM " + tabla)->value(0).toInt());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
