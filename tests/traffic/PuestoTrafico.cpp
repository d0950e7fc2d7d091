// A workstation of the two-workstation tests on one office.
// Arguments: <what> <connection to "empresas"> <connection to the company> <folder> [<value>]
//   vehiculo <plate>: saves a new vehicle with that plate once the file
//     <folder>/sigue exists; prints 1 when saved, 0 when refused.
//   tipo: Add in the vehicle-type window, prints "propuesto <n>", saves once
//     <folder>/sigue exists and prints the number saved.
//   importa <rows>: imports a catalogue of that many rows; the first import
//     to copy a row writes <folder>/dentro and waits for <folder>/sigue.
//     Prints the result of the run.
//   codigos <file>: imports that code file; the first import to store a
//     line writes <folder>/dentro and waits for <folder>/sigue. Prints the
//     result of the run.
//   tasas <file>: imports that fee file once <folder>/sigue exists (the
//     clock fixed at 19/12/2026 13:05); prints the number of fees stored.
//   tasa <case file>: takes the next free fee of type 1.5 for that case file
//     once <folder>/sigue exists; prints the fee number and ends once
//     <folder>/fin exists.
//   presupuesto <kind>: saves a cost quote of that kind (1 transfer, 0
//     registration) once <folder>/sigue exists; prints its number.
//   municipios <file>: imports that municipality file once <folder>/sigue
//     exists; prints 1 when imported, 0 when refused.
//   municipio <connection to "comun">: adds a municipality of province 28
//     once <folder>/sigue exists; prints the line it was stored under.
//   plataforma <case file> <connection to "comun">: once <folder>/sigue
//     exists, writes a platform file into <folder>/salida (the clock fixed
//     at 05/03/2021 14:30:12, the developer's tax number from
//     <folder>/IniTor.ini) that marks that case file as presented; prints the
//     file's name, or "fallido".
//   transferencias <workstation> <connection to "comun">: once <folder>/sigue
//     exists, exports the transfers that workstation marked on the desk into
//     <folder>/salida (clock and tax number as above); prints the file's name,
//     or "fallido".
//   envia <kind> <connection to "comun"> [<step>]: once <folder>/sigue exists,
//     sends on the export desk the case files of that kind (ExpGestLogica)
//     marked in the range 1 to 999999, March 2021, into <folder>/salida (the
//     clock fixed at 05/03/2021 14:30:12, the developer's tax number from
//     <folder>/IniTor.ini); prints "escrito" or "fallido". With a step the run
//     stops there, prints "parado" and waits to be killed: "antes" when its
//     unit of work begins, "escribiendo" when it takes its second case file,
//     "commit" just before the commit, "colocando" after the commit just
//     before the file takes its name, "tras" at the first warning shown
//     after the commit; "aviso" at that warning writes <folder>/aviso and
//     goes on once <folder>/sigue2 exists; "espera" prints "seleccionado"
//     when its unit of work is about to begin (its selection read) and goes
//     on once <folder>/sigue2 exists. Questions get their default answer.
//   soporte576 <connection to "comun"> <local folder>: once <folder>/sigue
//     exists, writes the model 576 lots of registrations 57, 58 and 59 into
//     that local folder; it prints "seleccionado" when its unit of work is
//     about to begin (every record built) and goes on once <folder>/sigue2
//     exists; prints the registrations it marked, or "fallido". With a step
//     ("commit" just before the commit, "colocando" after it just before the
//     first file takes its name, "colocando2" just before the second does)
//     it prints "parado" there and waits to be killed. With a mode after the step, writes registration 57 alone in
//     that mode.
//   mesa <workstation> <connection to "comun"> <other workstation>...: once
//     <folder>/sigue exists, lists on the export desk the professional proofs
//     that workstation marked for the platform, sends them into
//     <folder>/salida-<workstation>, writes <folder>/<workstation>.exportado,
//     waits for that file of every other workstation named and closes the
//     desk (its marks cleared); prints the case numbers listed and "escrito"
//     or "fallido".
//   relacion <workstation>: once <folder>/sigue exists, prints the relation
//     for the professional association of the transfers marked from 1 to 999
//     presented 10/03/2021 to 11/03/2021 (year 2021); prints the relation's
//     number.
//   docmat <case file> <plate> <client>: loads the registration document of
//     that case file as new, saves it once <folder>/sigue exists (the print
//     question answered No); prints 1 when saved, 0 when refused.
//   retienemat: a new registration case file takes a fee of type 1.1 under
//     its provisional number, prints the number and the fee and waits until
//     it is killed.
//   gestmat: opens a new registration case file, takes a fee (the provisional
//     number) and saves it once <folder>/sigue exists; prints the provisional
//     number and the case number saved. "devuelve": the fee given back by
//     hand before "listo", one taken again after (its number printed too);
//     "fuera": a fee the stock does not have typed over it before "listo",
//     the stock's fee typed back after (its number printed too);
//     "liberada": a refused save prints "<provisional> rehusada <number>".
//   tarjeta <case file> <client> <plate>: opens that case file's transport
//     card application (the first model); once <folder>/sigue exists, saves
//     it; prints 1 when stored, 0 when refused.
//   linea <case file>: once <folder>/sigue exists, adds the line "PUESTO1"
//     to the case file's visa vehicle list; prints its number.
//   rehace <case file> <client>: once <folder>/sigue exists, rebuilds the
//     case file's goods-visa vehicle list; prints "rehecha".
//   visado <case file> <client>: opens the case file's goods visa (a new
//     application rebuilds its vehicle list), adds the line "PUESTO2",
//     prints "listo"; once <folder>/sigue exists, leaves it without saving;
//     prints "salida".
//   guardavisado <case file> <client>: opens the case file's stored goods
//     visa, prints "listo"; once <folder>/sigue exists, saves it with Dato1
//     "GUARDADA EN EL OTRO"; prints 1 when saved, 0 when refused.
// Questions get their default answer; messages go to stderr.

#include "foundation/ComunF12.h"
#include "FuenteDoble.h"
#include "files/FicheroSaliente.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/MarcoListado.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"
#include "db/StatementObserver.h"
#include "traffic/documents/DocMatLogica.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/platform/ExpGestLogica.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestTransXml.h"
#include "traffic/registration/GestMatLogica.h"
#include "traffic/registration/Mod576.h"
#include "traffic/transfers/Municipios.h"
#include "traffic/transfers/Tarificacion.h"
#include "traffic/transport/RelVeh.h"
#include "traffic/transport/SolicitudTarjeta.h"
#include "traffic/transport/SolicitudVisado.h"
#include "traffic/vehicledata/ClsVehiculos.h"
#include "traffic/vehicledata/ImportaCatalogos.h"
#include "traffic/vehicledata/ImportaCodigos.h"
#include "traffic/vehicledata/ImportaTasas.h"
#include "traffic/vehicledata/VehTipo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {
void espera(const QString& fichero) {
  while (!QFile::exists(fichero)) QThread::msleep(20);
}
void escribe(const QString& texto) {
  std::printf("%s\n", texto.toUtf8().constData());
  std::fflush(stdout);
}
// The first call of a run writes <folder>/dentro (unless the other
// workstation was first) and waits for <folder>/sigue; later calls do nothing.
std::function<void()> dentroYEspera(const QString& carpeta) {
  auto primera = std::make_shared<bool>(true);
  return [carpeta, primera] {
    if (!*primera) return;
    *primera = false;
    QFile f(carpeta + "/dentro");
    if (f.exists()) return;
    f.open(QIODevice::WriteOnly);
    f.close();
    espera(carpeta + "/sigue");
  };
}
}  // namespace

int main(int argc, char** argv) {
  // The platform run shows its progress window: that one needs widgets.
  const bool ventanas = argc > 1 && (std::strcmp(argv[1], "plataforma") == 0 || std::strcmp(argv[1], "envia") == 0 ||
                                     std::strcmp(argv[1], "transferencias") == 0 ||
                                     std::strcmp(argv[1], "mesa") == 0 || std::strcmp(argv[1], "relacion") == 0 ||
                                     std::strcmp(argv[1], "soporte576") == 0);
  if (ventanas && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app(ventanas ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
  const QStringList a = app->arguments();
  if (a.size() < 5) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  const QString carpeta = a[4];
  // "importa" and "codigos" with a sixth argument "pregunta": the run's
  // question over the data already there writes <folder>/dentro and
  // <folder>/pregunta and waits for <folder>/sigue, then is answered Yes.
  if (a.value(6) == QLatin1String("pregunta"))
    seam::setPresenter([carpeta](const seam::Request& r) {
      if (r.text.contains(QLatin1String("Contiene datos"))) {
        for (const char* n : {"/dentro", "/pregunta"}) {
          QFile f(carpeta + n);
          f.open(QIODevice::WriteOnly);
        }
        espera(carpeta + "/sigue");
        seam::Answer si;
        si.button = seam::Yes;
        return si;
      }
      return seam::unattendedAnswer(r);
    });
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[2];
    MMain::ConexionEmpresa = a[3];
    MMain::ConexionPrincipal().open(a[2]);
    MMain::ConexionBDEmpresa().open(a[3]);
    if (a[1] == "vehiculo") {
      ClsVehiculos v;
      v.Ref_cod = a.value(5);
      v.Ref_mar = "PUESTO";
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(v.GrabarVehiculo() ? "1" : "0");
    } else if (a[1] == "tipo") {
      frmVehTipoLogica l(MMain::ConexionPrincipal());
      l.CargaLista();
      l.Anadir();
      escribe("propuesto " + l.TxtCod);
      l.Txtdes = "PUESTO " + QString::number(QCoreApplication::applicationPid());
      espera(carpeta + "/sigue");
      bool cerrar = false;
      if (!l.Grabar(cerrar)) return 1;
      escribe(QString::number(l.Lista()[l.Actual()].cod));
    } else if (a[1] == "importa") {
      trafico_prueba::FuenteDoble fuente;
      fuente.tablas = {{"Vehiculos", trafico_prueba::FuenteDoble::nacional(a.value(5).toInt())}};
      frmImporLogica l(MMain::ConexionPrincipal(), fuente);
      l.Bombea = dentroYEspera(carpeta);
      const auto r = l.Actualiza("/datos/vehiculos.mdb");
      escribe(r == frmImporLogica::Resultado::Terminado ? "terminado" : "fallido");
    } else if (a[1] == "codigos") {
      frmImpITVLogica l(MMain::ConexionPrincipal());
      l.Bombea = dentroYEspera(carpeta);
      const auto r = l.ImportaCodigos(a.value(5));
      escribe(r == frmImpITVLogica::Resultado::Terminado ? "terminado" : "fallido");
    } else if (a[1] == "tasas") {
      frmImpTasasLogica l(MMain::ConexionBDEmpresa());
      l.reloj = [] { return QDateTime(QDate(2026, 12, 19), QTime(13, 5)); };
      escribe("listo");
      espera(carpeta + "/sigue");
      l.ImportaTxt(a.value(5));
      escribe(QString::number(l.importadas()));
    } else if (a[1] == "tasa") {
      puesto_prueba::ReclamaInstancia();
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(ModTasas::AsignaSiguiente(4, a.value(5).toInt(), MMain::ConexionBDEmpresa()));
      // Still running (its window open) until told to end.
      espera(carpeta + "/fin");
    } else if (a[1] == "presupuesto") {
      tarificacion::Presupuesto q;
      q.Tipo = a.value(5).toInt();
      q.Marca = "SEAT";
      q.Total = 361.70;
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(QString::number(tarificacion::Graba(MMain::ConexionBDEmpresa(), "PUESTO", q)));
    } else if (a[1] == "municipios") {
      FrmManMuniLogica l(MMain::ConexionPrincipal());
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(l.ImportaFichero(a.value(5)) ? "1" : "0");
    } else if (a[1] == "plataforma") {
      MMain::ConexionCOMUN = a.value(6);
      MExpGest::PonReloj([] { return QDateTime(QDate(2021, 3, 5), QTime(14, 30, 12)); });
      MExpGest::PonFicheroAjustes(carpeta + "/IniTor.ini");
      const int expediente = a.value(5).toInt();
      FormatoGA::Ejecucion e;
      e.prefijo = "Matri";
      e.carpeta = carpeta + "/salida";
      e.gestoria = {"33333333P", "GESTOR", "123", "36", "VIGO"};
      e.escribe = [expediente] { MExpGest::MarcaPresentado(expediente); };
      escribe("listo");
      espera(carpeta + "/sigue");
      const QString ruta = FormatoGA::Genera(e);
      escribe(ruta.isEmpty() ? QStringLiteral("fallido") : QFileInfo(ruta).fileName());
    } else if (a[1] == "tarjeta") {
      transporte::SolicitudTarjeta s(MMain::ConexionBDEmpresa(), transporte::Modelo::A);
      s.Expe = a.value(5).toInt();
      s.Clien = a.value(6).toInt();
      s.Matricu = a.value(7);
      s.PantaSiga = true;
      s.CargaSolicitud();
      s.d.pon("Dato20", "PUESTO " + QString::number(QCoreApplication::applicationPid()));
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(s.Guarda() ? "1" : "0");
    } else if (a[1] == "linea") {
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(QString::number(
          transporte::AnadeLinea(MMain::ConexionBDEmpresa(), a.value(5).toInt(), {0, "PUESTO1", "1", "MDP", {}, {}},
                                 ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), a.value(5).toInt()))));
    } else if (a[1] == "rehace") {
      escribe("listo");
      espera(carpeta + "/sigue");
      transporte::RehaceRelacionVehiculos(MMain::ConexionBDEmpresa(), a.value(5).toInt(), a.value(6).toInt(),
                                          transporte::ListaVisado::Mercancias);
      escribe("rehecha");
    } else if (a[1] == "visado") {
      transporte::SolicitudVisado s(MMain::ConexionBDEmpresa(), 0);
      s.Expe = a.value(5).toInt();
      s.Clien = a.value(6).toInt();
      s.CargaVisado();
      s.AnadeLinea({0, "PUESTO2", "2", "MDP", {}, {}});
      escribe("listo");
      espera(carpeta + "/sigue");
      s.SaleSinGrabar();
      escribe("salida");
    } else if (a[1] == "guardavisado") {
      transporte::SolicitudVisado s(MMain::ConexionBDEmpresa(), 0);
      s.Expe = a.value(5).toInt();
      s.Clien = a.value(6).toInt();
      s.CargaVisado();
      escribe("listo");
      espera(carpeta + "/sigue");
      s.d.pon("Dato1", QStringLiteral("GUARDADA EN EL OTRO"));
      escribe(!s.Nueva && s.GrabaVisado() ? "1" : "0");
    } else if (a[1] == "municipio") {
      MMain::ConexionCOMUN = a.value(5);
      FrmManMuniLogica l(MMain::ConexionPrincipal());
      l.CargaMunicipios();
      l.Anadir();
      l.TxtCod = "28";
      l.TxtDes = "PUESTO " + QString::number(QCoreApplication::applicationPid());
      escribe("listo");
      espera(carpeta + "/sigue");
      l.GrabaMunicipio();
      escribe(QString::number(l.Linea()));
    } else if (a[1] == "transferencias") {
      MMain::NomEquipoLimpio = a.value(5);
      MMain::ConexionCOMUN = a.value(6);
      MMain::CifEmpresa = "B36000000";
      MExpGest::PonReloj([] { return QDateTime(QDate(2021, 3, 5), QTime(14, 30, 12)); });
      MExpGest::PonFicheroAjustes(carpeta + "/IniTor.ini");
      escribe("listo");
      espera(carpeta + "/sigue");
      const Mod620::Consulta c = Mod620::SeleccionaTransferencias(0, 0, {}, {}, true);
      auto sel = MMain::ConexionBDEmpresa().query(c.sql, c.parametros);
      QString mensaje;
      const QString ruta = MExpGestTrans::ExportaTransferencias(*sel, mensaje, "33333333P", "GESTOR", "123", "36",
                                                                "PONTEVEDRA", carpeta + "/salida");
      escribe(ruta.isEmpty() ? QStringLiteral("fallido") : QFileInfo(ruta).fileName());
    } else if (a[1] == "envia") {
      MMain::NomEquipoLimpio = "P" + QString::number(QCoreApplication::applicationPid());
      MMain::ConexionCOMUN = a.value(6);
      MMain::CifEmpresa = "B36000000";
      MExpGest::PonReloj([] { return QDateTime(QDate(2021, 3, 5), QTime(14, 30, 12)); });
      MExpGest::PonFicheroAjustes(carpeta + "/IniTor.ini");
      const QString paso = a.value(7);
      auto para = [] {
        escribe("parado");
        // sleep-is-time: parked until the test kills it
        for (;;) QThread::sleep(1);
      };
      if (paso == "colocando") ficheros::PonAntesDeColocar([para](const QString&) { para(); });
      if (paso == "antes" || paso == "escribiendo" || paso == "commit" || paso == "espera") {
        auto tomas = std::make_shared<int>(0);
        db::setStatementObserver(
            [paso, para, tomas, carpeta](const QString&, const QString& sql, const db::Params&) {
              if (paso == "antes" && sql.startsWith("BEGIN")) para();
              if (paso == "espera" && sql.startsWith("BEGIN") && ++*tomas == 1) {
                escribe("seleccionado");
                espera(carpeta + "/sigue2");
              }
              if (paso == "escribiendo" && sql.startsWith("UPDATE Expedien SET") && ++*tomas == 2) para();
              if (paso == "commit" && sql == "COMMIT") para();
            },
            true);
      }
      seam::setPresenter([paso, para, carpeta](const seam::Request& r) {
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        if (!r.text.startsWith("Fichero generado") && (r.style & 64) == 64) {
          if (paso == "tras") para();
          if (paso == "aviso" && !QFile::exists(carpeta + "/aviso")) {
            QFile(carpeta + "/aviso").open(QIODevice::WriteOnly);
            espera(carpeta + "/sigue2");
          }
        }
        return seam::unattendedAnswer(r);
      });
      escribe("listo");
      espera(carpeta + "/sigue");
      const auto r = ExpGestLogica::Exporta(a.value(5).toInt(), {1, 999999, QDate(2021, 3, 1), QDate(2021, 3, 31)},
                                            false, carpeta + "/salida");
      escribe(r == ExpGestLogica::Resultado::Escrito ? QStringLiteral("escrito") : QStringLiteral("fallido"));
    } else if (a[1] == "soporte576") {
      MMain::ConexionCOMUN = a.value(5);
      paths::setRoot(carpeta);
      QDir().mkpath(carpeta + "/Tornalw");
      Mod576::GanchosSoporte().Ahora = [] { return QDateTime(QDate(2021, 3, 20), QTime(9, 5)); };
      Mod576::GanchosSoporte().MuestraLista = nullptr;
      const QString paso = a.value(7);
      auto para = [] {
        escribe("parado");
        // sleep-is-time: parked until the test kills it
        for (;;) QThread::sleep(1);
      };
      // Only the run's own files in its folder: every file the program
      // writes is placed (its settings among them).
      const QString suyos = QDir(a.value(6)).absolutePath() + "/";
      if (paso == "colocando")
        ficheros::PonAntesDeColocar([para, suyos](const QString& destino) {
          if (QDir(QFileInfo(destino).absolutePath()).absolutePath() + "/" == suyos) para();
        });
      if (paso == "colocando2")
        ficheros::PonAntesDeColocar([para, suyos, colocados = std::make_shared<int>(0)](const QString& destino) {
          if (QDir(QFileInfo(destino).absolutePath()).absolutePath() + "/" == suyos && (*colocados)++ == 1) para();
        });
      auto primera = std::make_shared<bool>(true);
      db::setStatementObserver(
          [carpeta, primera, paso, para](const QString&, const QString& sql, const db::Params&) {
            if (paso == "commit" && sql == "COMMIT") para();
            if (!*primera || !sql.startsWith("BEGIN")) return;
            *primera = false;
            escribe("seleccionado");
            espera(carpeta + "/sigue2");
          },
          true);
      escribe("listo");
      espera(carpeta + "/sigue");
      const bool unaSola = a.size() > 8;
      std::vector<Mod576::Marcado> filas = {{57, "1234ABC", 1}};
      if (!unaSola) filas.insert(filas.end(), {{58, "5678DEF", 2}, {59, "9012GHI", 3}});
      const auto r = Mod576::GeneraSoporte576(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal(), filas,
                                              unaSola ? a[8].toInt() : 2, "", 0, a.value(6));
      escribe(r.error.isEmpty() ? QString::number(r.marcados) : QStringLiteral("fallido"));
    } else if (a[1] == "mesa") {
      const QString puesto = a.value(5);
      MMain::NomEquipoLimpio = puesto;
      MMain::ConexionCOMUN = a.value(6);
      MMain::CifEmpresa = "B36000000";
      MExpGest::PonFicheroAjustes(carpeta + "/IniTor.ini");
      db::Connection& bd = MMain::ConexionBDEmpresa();
      escribe("listo");
      espera(carpeta + "/sigue");
      const auto lista = ExpGestLogica::Lista(ExpGestLogica::Justificante, {}, true);
      QStringList casos;
      for (auto rs = bd.query(lista.sql(), lista.parametros); !rs->eof(); rs->moveNext())
        casos << TorRCom::TextoNoNulo(rs->value("NExp"));
      ExpGestLogica::MarcaTodos(bd, lista, true);
      const auto r = ExpGestLogica::Exporta(ExpGestLogica::Justificante, {}, true, carpeta + "/salida-" + puesto);
      QFile(carpeta + "/" + puesto + ".exportado").open(QIODevice::WriteOnly);
      for (const QString& otro : a.mid(7)) espera(carpeta + "/" + otro + ".exportado");
      ExpGestLogica::LimpiaMarcas(bd, puesto);
      escribe(casos.join(",") +
              (r == ExpGestLogica::Resultado::Escrito ? QStringLiteral(" escrito") : QStringLiteral(" fallido")));
    } else if (a[1] == "relacion") {
      MMain::NomEquipoLimpio = a.value(5);
      MMain::Ejercicio = "2021";
      QString numero = "-";
      listados::Imprime() = [&numero](const QString&, const QString&, bool, QWidget*, const QString&) {
        const auto& n = MICrystal::NombresFormulas;
        const auto& v = MICrystal::ValoresFormulas;
        for (std::size_t i = 0; n && v && i < n->size(); ++i)
          if ((*n)[i].toString() == "Contador") numero = (*v)[i].toString();
        // sleep-is-time: the time the printing takes, the other workstation asking meanwhile
        QThread::msleep(300);
        return true;
      };
      escribe("listo");
      espera(carpeta + "/sigue");
      ExpGestLogica::RelacionColegio(ExpGestLogica::Transferencia, {1, 999, QDate(2021, 3, 10), QDate(2021, 3, 11)},
                                     false, nullptr);
      escribe(numero);
    } else if (a[1] == "cliente") {
      // Another workstation's plain insert of a client, given two seconds.
      db::Connection& bd = MMain::ConexionBDEmpresa();
      bd.setCommandTimeout(2);
      QElapsedTimer reloj;
      reloj.start();
      bool hecho = false;
      try {
        hecho = bd.execute("INSERT INTO Clientes (Cli_cod, Cli_Nom) VALUES (?, 'PUESTO')", {a.value(5).toInt()}) == 1;
      } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
      }
      escribe(hecho && reloj.elapsed() < 1500 ? "1" : "0");
    } else if (a[1] == "docmat") {
      puesto_prueba::ReclamaInstancia();
      seam::setPresenter([](const seam::Request& r) {
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        if (r.style & 4) return seam::Answer{seam::No};
        return seam::unattendedAnswer(r);
      });
      frmDocMatLogica l(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal());
      l.Expediente = a.value(5).toInt();
      l.Matricula = a.value(6);
      l.CodCli = a.value(7).toInt();
      if (!l.Carga(QDate(2021, 3, 10))) return 3;
      l.PrimeraActivacion();  // as the window does: the client's letters read
      l.pon("Mat_Jef", QStringLiteral("OURENSE"));
      l.pon("Mat_Tasa", QStringLiteral("T") + QString::number(QCoreApplication::applicationPid()));
      l.CompruebaTasa = [](const QString& t) { return t; };
      escribe("listo");
      espera(carpeta + "/sigue");
      escribe(l.Grabar() ? "1" : "0");
    } else if (a[1] == "retienemat") {
      // A new registration case file takes a fee of type 1.1 under its
      // provisional number and waits until it is killed.
      puesto_prueba::ReclamaInstancia();
      registro::GestMatLogica l(MMain::ConexionBDEmpresa());
      l.Hoy = QDate(2021, 3, 10);
      l.TipoTramite = 3;
      l.Carga();
      l.PideTasa([](std::int32_t, const QString&) { return ModTasas::EleccionTasa{QString(), 1}; });
      escribe(QString::number(l.Expediente) + " " + l.p.txtTasa);
      puesto_prueba::EsperaSiempre();
    } else if (a[1] == "gestmat") {
      puesto_prueba::ReclamaInstancia();
      db::Connection& bd = MMain::ConexionBDEmpresa();
      registro::GestMatLogica l(bd);
      l.Hoy = QDate(2021, 3, 10);
      l.TipoTramite = 3;
      l.Carga();
      const QString tasa = "T" + QString::number(QCoreApplication::applicationPid());
      bd.execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Expe) "
                 "VALUES (?, 1, ?, 1, '1', 0)",
                 {tasa, tasa});
      // A fee of type 1.1 from the picker, taken after it closed.
      l.PideTasa([](std::int32_t, const QString&) { return ModTasas::EleccionTasa{QString(), 1}; });
      const std::int32_t provisional = l.Expediente;
      // "devuelve": the fee given back by hand before "listo" and a fee of
      // that type taken again once told to go on.
      const bool devuelve = a.value(5) == "devuelve", fuera = a.value(5) == "fuera";
      auto teclea = [&](const QString& t) {
        l.TasaAnterior = l.p.txtTasa;
        l.p.txtTasa = t;
        l.TasaBorrada();
      };
      if (devuelve) teclea(QString());
      if (fuera) teclea("X" + tasa.mid(1));
      auto& p = l.p;
      p.txtCodCli = "5";
      p.txtMatricula = "1234BCD";
      p.CodCola = p.CodCliFac = 5;
      p.SerFac = "A";
      p.txtCProv = "32";
      p.txtJefatura = "OURENSE";
      p.txtBImpo = 20000.50;
      p.txtFMat = l.Hoy;
      p.txtNTrim = 4;
      l.EligeProvincia = [](const QString& c, QString& n) {
        n = "OURENSE";
        return c;
      };
      l.CompruebaTasa = [](const QString& t) { return t; };
      l.PreguntaImpresion = [] { return 3; };
      escribe("listo");
      espera(carpeta + "/sigue");
      QString otraVez;
      if (devuelve) {
        l.PideTasa([](std::int32_t, const QString&) { return ModTasas::EleccionTasa{QString(), 1}; });
        otraVez = QString::number(l.Expediente) + " ";
      }
      if (fuera) {
        teclea(tasa);
        otraVez = QString::number(l.Expediente) + " ";
      }
      // The fees of the provisional number go with the first save.
      // "liberada": its fee freed meanwhile, the refusal is printed.
      if (!l.GrabaMatriculacion(false)) {
        if (a.value(5) != "liberada") return 3;
        escribe(QString::number(provisional) + " rehusada " + QString::number(l.Expediente));
        return 0;
      }
      escribe(QString::number(provisional) + " " + otraVez + QString::number(l.Expediente));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
