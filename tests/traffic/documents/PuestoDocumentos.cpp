// A workstation of the documents' two-workstation tests on one office.
// Arguments: <what> <connection to "empresas"> <connection to the company> <folder> [<case file>]
//   soldat <case file>: opens the case file's data request (new), prints
//     "listo", saves it once <folder>/sigue exists; prints 1 when saved, 0
//     when refused.
//   tramite <case file>: the same with its temporary-permit document (kind 18).
//   transferencia <case file> <what>: opens the transfer of plate 1234BCD,
//     prints "listo"; once <folder>/sigue exists, "graba" changes its notes
//     and saves (prints 1 or 0), "vacia" empties its transfer fee field and
//     leaves it (prints the fee column as stored afterwards); "teclea <fee>"
//     types the fee over the stored one before "listo" and, once <folder>/sigue
//     exists, saves, types the stored fee back and leaves: prints 1 or 0 for
//     the save, the fee column as stored, and 1 when it may leave.
//   retiene <case file> <fee> [equipo [<refresh> <stale>]]: the transfer
//     window of the case file types the fee into its transfer fee field
//     (taking it), prints "listo" and waits until it is killed; "equipo": as
//     a program of its own computer, with its row among the company's
//     programs refreshed (every <refresh> seconds).
//   antecedentes: prints "listo"; once <folder>/sigue exists writes the
//     data-request file of every data request into <folder>/salida (the
//     clock fixed at 05/03/2021 14:30:12); prints the file's name.
// Questions get their default answer; messages go to stderr.

#include "foundation/Estado.h"
#include "ui/controls/ListasElegidas.h"
#include "foundation/GuardaMantenimiento.h"
#include "support/ProgramaPuesto.h"
#include "seam/MessageSeam.h"
#include "startup/MMain.h"
#include "traffic/documents/DocumentosVarios.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/TramitesLogica.h"
#include "traffic/transfers/DocTransLogica.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestSolDatos.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QThread>
#include <cstdio>

namespace {
void espera(const QString& fichero) {
  while (!QFile::exists(fichero)) QThread::msleep(20);
}
void escribe(const QString& texto) {
  std::printf("%s\n", texto.toUtf8().constData());
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  const QString carpeta = a[4];
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[2];
    MMain::ConexionEmpresa = a[3];
    MMain::ConexionPrincipal().open(a[2]);
    MMain::ConexionBDEmpresa().open(a[3]);
    db::Connection& bd = MMain::ConexionBDEmpresa();
    if ((a[1] == "retiene" && a.value(7) == "equipo") || a[1] == "abre") {
      // As the program starts: its computer's name, an instance of its own.
      MMain::IdentificaPuesto();
      puesto_prueba::ReclamaInstancia();
      if (!a.value(8).isEmpty()) GuardaMantenimiento::PlazosEnUso() = {a.value(8).toInt(), a.value(9).toInt()};
      GuardaMantenimiento::RegistraApertura(MMain::ConexionPrincipal(), 7);
      GuardaMantenimiento::ArrancaRefresco(MMain::ConexionPrincipal());
    } else {
      puesto_prueba::ReclamaInstancia();
    }
    if (a[1] == "soldat") {
      documentos::FrmSolDatosLogica l(bd);
      l.PonMiembro("Expediente", a.value(5).toInt());
      l.PonMiembro("PantaSiga", true);
      l.Carga();
      l.pon("Sol_SegDat", "1234BCD");
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(l.GrabaDocumento() ? "1" : "0");
    } else if (a[1] == "tramite") {
      documentos::frmDocTramitesLogica l(bd);
      l.PonMiembro("Expediente", a.value(5).toInt());
      l.PonMiembro("TipoTramite", 18);
      l.PonMiembro("PantaSiga", true);
      l.Carga();
      l.v.Motivo3 = 0;
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(l.GrabaDocumento() ? "1" : "0");
    } else if (a[1] == "transferencia") {
      frmDocTransLogica l(bd);
      l.Expediente = a.value(5).toInt();
      l.Matricula = QStringLiteral("1234BCD");
      l.Provincia = [](QString&) { return QStringLiteral("LUGO"); };
      l.Administracion = [](const QString&, QString& cod) { return cod.isEmpty() ? QString() : QStringLiteral("ADMON"); };
      l.Carga();
      // The transfer fee field as the window wires it.
      QWidget w;
      auto* tasa = new CampoTasa(&w);
      auto* otro = new QLineEdit(&w);
      tasa->Expediente = [&l] { return l.Expediente; };
      tasa->TipoExpe = QStringLiteral("T");
      tasa->Documento = QStringLiteral("TRANS");
      tasa->Subtipo = QStringLiteral("T");
      tasa->Tasas = &l.Tasas;
      tasa->setText(l.texto("Trans_Tasa"));
      // "toma": a new document that takes the next free transfer fee first.
      if (a.value(6) == "toma") {
        tasa->setText(ModTasas::AsignaSiguiente(4, l.Expediente, bd));
        l.pon("Trans_CPro", QStringLiteral("27"));
        l.pon("Trans_CAdmon", QStringLiteral("27"));
        l.pon("Trans_CDeleg", QStringLiteral("27600"));
        l.pon("Trans_NVend", QStringLiteral("11111111H"));
        l.pon("Trans_Valor", 15000.50);
        l.pon("Trans_VTasa", 10000.00);
      }
      w.show();
      w.activateWindow();
      tasa->setFocus();
      app.processEvents();
      const QString cargada = tasa->text();
      auto teclea = [&](const QString& t) {
        tasa->setFocus();
        app.processEvents();
        tasa->setText(t);
        otro->setFocus();
        app.processEvents();
      };
      if (a.value(6) == "teclea") teclea(a.value(7));
      escribe("listo");
      espera(carpeta + "/sigue");
      if (a.value(6) == "vacia") {
        tasa->clear();
        otro->setFocus();
        app.processEvents();
        auto rs = bd.query(QStringLiteral("SELECT Trans_Tasa FROM DocTrans WHERE Trans_Exp = ?"), {l.Expediente});
        escribe(rs->eof() ? QStringLiteral("-") : rs->value(0).toString());
      } else if (a.value(6) == "teclea") {
        l.pon("Trans_Tasa", tasa->text());
        const bool grabado = l.GrabaDocumento();
        auto rs = bd.query(QStringLiteral("SELECT Trans_Tasa FROM DocTrans WHERE Trans_Exp = ?"), {l.Expediente});
        const QString guardada = rs->value(0).toString();
        rs.reset();
        teclea(cargada);
        const bool sale = l.PuedeSalir({tasa->text(), {}, {}});
        escribe(QStringLiteral("%1 %2 %3").arg(grabado ? 1 : 0).arg(guardada).arg(sale ? 1 : 0));
      } else if (a.value(6) == "toma") {
        // Saved, then left: both answers.
        l.pon("Trans_Tasa", tasa->text());
        const bool grabado = l.GrabaDocumento();
        escribe(QStringLiteral("%1 %2").arg(grabado ? 1 : 0).arg(l.PuedeSalir({tasa->text(), {}, {}}) ? 1 : 0));
      } else {
        l.pon("Trans_Observa", QStringLiteral("DEL PUESTO"));
        escribe(l.GrabaDocumento() ? "1" : "0");
      }
    } else if (a[1] == "retiene") {
      frmDocTransLogica l(bd);
      l.Expediente = a.value(5).toInt();
      l.Matricula = QStringLiteral("1234BCD");
      l.Carga();
      QWidget w;
      auto* tasa = new CampoTasa(&w);
      auto* otro = new QLineEdit(&w);
      tasa->Expediente = [&l] { return l.Expediente; };
      tasa->TipoExpe = QStringLiteral("T");
      tasa->Documento = QStringLiteral("TRANS");
      tasa->Subtipo = QStringLiteral("T");
      tasa->Tasas = &l.Tasas;
      w.show();
      w.activateWindow();
      tasa->setFocus();
      app.processEvents();
      tasa->setText(a.value(6));
      otro->setFocus();
      app.processEvents();
      escribe("listo");
      puesto_prueba::EsperaSiempre();
    } else if (a[1] == "abre") {
      // The company opened: the fees of programs gone go back.
      ModTasas::DevuelveDeProcesosIdos(bd, MMain::ConexionPrincipal());
      escribe("abierta");
    } else if (a[1] == "antecedentes") {
      MExpGest::PonReloj([] { return QDateTime(QDate(2021, 3, 5), QTime(14, 30, 12)); });
      escribe("listo");
      espera(carpeta + "/sigue");
      auto rs = bd.query(QStringLiteral("SELECT Expedien.Exp_num AS NExp, DocSolDat.* FROM Expedien INNER JOIN "
                                        "DocSolDat ON DocSolDat.Sol_Exp = Expedien.Exp_num ORDER BY Expedien.Exp_num"));
      const QString ruta = MExpGestSolDatos::ExportaSolicitudesDatos(*rs, {}, {}, {}, "1234", {}, {}, carpeta + "/salida");
      escribe(ruta.isEmpty() ? QStringLiteral("fallido") : QFileInfo(ruta).fileName());
    } else {
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
