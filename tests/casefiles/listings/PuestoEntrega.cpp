// A workstation of the two-workstation delivery test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>
//            <program folder> <workstation> <collaborator> <case file to unmark>
// Once <folder>/sigue exists it selects the case files of March 2021 of that
// collaborator, unmarks the one given, writes <folder>/<workstation>.hecho,
// waits for the .hecho of every workstation named in <folder>/puestos, then
// records the delivery (list "lEntregaDocu.rpt" to <folder>/<workstation>.pdf,
// the notes) and prints the case files it delivered.

#include "casefiles/listings/EntregaDocuLogica.h"
#include "ui/controls/ListasElegidas.h"
#include "foundation/Estado.h"
#include "invoicing/listings/MarcoListado.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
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
    paths::setRoot(carpeta);
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    MMain::RutaPrograma = a[4];
    MMain::NomEquipoLimpio = a[5];
    const QString pdf = carpeta + "/" + a[5] + ".pdf";
    listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString&) {
      return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, {}, true, false, {}, {}, {}, {}, pdf,
                                       false);
    };
    puesto_prueba::Espera(carpeta + "/sigue");
    casefiles::entrega::EntregaDocuLogica l(QDate(2021, 3, 31));
    l.C().txtColaborador = a[6];
    l.C().txtFInicio = QDate(2021, 3, 1);
    l.C().txtNifEntrega = a[5] == "PCA" ? "11111111H" : "22222222J";
    l.C().txtNomEntrega = a[5];
    if (l.CargaExpedientes() < 0) return 1;
    l.MarcaFila(a[7].toInt());
    QFile(carpeta + "/" + a[5] + ".hecho").open(QIODevice::WriteOnly);
    QFile lista(carpeta + "/puestos");
    lista.open(QIODevice::ReadOnly);
    for (const QByteArray& p : lista.readAll().split(' '))
      if (!p.trimmed().isEmpty()) puesto_prueba::Espera(carpeta + "/" + QString::fromUtf8(p.trimmed()) + ".hecho");
    if (!l.RegistraEntrega(false)) return 1;
    QStringList marcados;
    for (auto rs = MMain::ConexionBDEmpresa().query("SELECT NExp FROM " + casefiles::entrega::Tabla() +
                                                    " WHERE Marca <> 0 ORDER BY NExp");
         !rs->eof(); rs->moveNext())
      marcados << rs->value(0).toString();
    std::printf("%s\n", marcados.join(' ').toUtf8().constData());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
