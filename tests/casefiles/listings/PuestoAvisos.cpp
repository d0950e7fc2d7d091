// A workstation of the two-workstation notice-date listing test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>
//            <program folder> <workstation> <first collaborator> <last collaborator>
// Once <folder>/sigue exists it fills the listing's work table for the
// working year 2021 and that range of collaborators, writes
// <folder>/<workstation>.hecho, waits for <folder>/<other>.hecho of every
// workstation named in <folder>/puestos, then writes "lexpaviSql.rpt" to
// <folder>/<workstation>.pdf and prints the number of rows of its table.

#include "casefiles/listings/Frmlexpavi.h"
#include "ui/controls/ListasElegidas.h"
#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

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
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    MMain::RutaPrograma = a[4];
    MMain::NomEquipoLimpio = a[5];
    puesto_prueba::Espera(carpeta + "/sigue");
    casefiles::RangoAvisos r;
    r.ageIni = a[6].toInt();
    r.ageFin = a[7].toInt();
    r.fIni = QDate(2021, 1, 1);
    r.fFin = QDate(2021, 12, 31);
    casefiles::LlenaLexpavi(MMain::ConexionBDEmpresa(), r);
    QFile(carpeta + "/" + a[5] + ".hecho").open(QIODevice::WriteOnly);
    QFile lista(carpeta + "/puestos");
    lista.open(QIODevice::ReadOnly);
    for (const QByteArray& p : lista.readAll().split(' '))
      if (!p.trimmed().isEmpty()) puesto_prueba::Espera(carpeta + "/" + QString::fromUtf8(p.trimmed()) + ".hecho");
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    const QString tabla = casefiles::TablaLexpavi();
    if (!MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, "lexpaviSql.rpt", {}, true, false, {}, {}, {}, {},
                                   carpeta + "/" + a[5] + ".pdf", false))
      return 1;
    std::printf("%d\n", MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM " + tabla)->value(0).toInt());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
