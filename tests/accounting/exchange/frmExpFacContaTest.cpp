// The accounting link window: settings, checks, the folder chain, a whole run
// on a company and two workstations.
#include "accounting/exchange/EnganchesEnlace.h"
#include "accounting/exchange/ModTraspaso.h"
#include "accounting/exchange/frmExpFacConta.h"
#include "db/OpenUnits.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

using testing_support::ScriptedMessages;

namespace {

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Enlace : public ::testing::Test {
 protected:
  void SetUp() override {
    l.Hoy = [] { return QDate(2021, 3, 10); };
    l.EligeSerie = [](const QString&) { return QString(); };
    enlace::Ganchos().TipoSerie = [](const QString&, std::int16_t) { return QString(); };
  }
  void TearDown() override { enlace::Ganchos().TipoSerie = {}; }
  QString ini(const QString& clave) {
    return Ficini::LeerValorIni("Emp7", clave, Configuracion::ZerorivuIni);
  }
  void ponIni(const QString& clave, const QString& valor) {
    Ficini::GrabarValorIni("Emp7", clave, valor, Configuracion::ZerorivuIni);
  }
  // A client with its address-register entry (none when nif is empty).
  void cliente(int codigo, const QVariant& cuenta, const QString& rec, const QStringList& dir = {}) {
    const QString nif = dir.isEmpty() ? QString("SIN%1").arg(codigo) : dir[0];
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ccta, Cli_Ret, Cli_rec) VALUES (?,?,0,?,0,?)",
                   {codigo, nif, cuenta, rec});
    if (dir.isEmpty()) return;
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
                   "dir_num, Dir_pis, Dir_pue, Dir_cpo, Dir_pob, Dir_pro, Dir_email) VALUES (?,0,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {dir[0], dir[1], dir[2], dir[3], dir[4], dir[5], dir[6], dir[7].isEmpty() ? QVariant() : dir[7],
                    dir[8].isEmpty() ? QVariant() : dir[8], dir[9], dir[10], dir[11],
                    dir[12].isEmpty() ? QVariant() : dir[12]});
  }
  void factura(const QString& serie, int numero, int cliente, const QDate& fecha, double base21, double rec21 = 0) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_EstCon, fac_bas21, fac_cuo21, "
                   "fac_rec21, Fac_Rec, Fac_Bas) VALUES (?,?,?,?,?,'N',?,?,?,?,?)",
                   {serie, fecha.year(), numero, cliente, fecha, base21, base21 * 0.21, rec21, rec21, base21});
  }
  void oficina() {
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Tipo) VALUES (2021, 7, 'A', ''), "
                          "(2021, 7, 'P', 'P')");
    cliente(1, "43000001", "N",
            {"11111111H", QString::fromUtf8("GARCÍA"), QString::fromUtf8("PEÑA"), QString::fromUtf8("ÁNGELA"), "CL",
             "MAYOR", "1", "2", "A", "28001", "MADRID", "MADRID", "angela@ejemplo.es"});
    cliente(2, "43000002", "S",
            {"22222222J", "LOPEZ", "RUIZ", "JUAN", "AV", "SOL", "5", "", "", "41001", "SEVILLA", "SEVILLA", ""});
    cliente(3, "43000003", "s",
            {"33333333P", "MARTIN", "SANZ", "LUIS", "CL", "LUNA", "7", "", "", "42001", "SORIA", "SORIA", ""});
    cliente(4, "0", "N", {"44444444A", "SIN", "CUENTA", "X", "", "", "", "", "", "", "", "", ""});
    cliente(5, "43000005", "N");  // no address-register entry
    factura("A", 1, 1, {2021, 3, 1}, 100);
    factura("A", 2, 2, {2021, 3, 2}, 200, 10.4);
    factura("A", 3, 3, {2021, 3, 3}, 300);
    factura("A", 4, 4, {2021, 3, 4}, 400);   // account 0: pending
    factura("A", 5, 5, {2021, 3, 5}, 500);   // no address entry
    factura("P", 1, 1, {2021, 3, 6}, 600);   // pro-forma
    factura("A", 6, 1, {2021, 4, 1}, 700);   // out of range
  }

  empresa_prueba::Empresa e;
  frmExpFacContaLogica l;
};

TEST_F(Enlace, FirstOpeningDefaultsAndSettingsReadBack) {
  ScriptedMessages script;
  l.Carga();
  EXPECT_EQ(l.P.txtRuta, "");
  EXPECT_EQ(l.P.Txtfec[0], "01/03/2021");
  EXPECT_EQ(l.P.Txtfec[1], "31/03/2021");
  EXPECT_EQ(QStringList({l.P.Txtser1, l.P.Txtser2, l.P.Txttra[2], l.P.Txttra[3], l.P.Txttra[4], l.P.Txttra[5],
                         l.P.Txttra[6], l.P.Txttra[7], l.P.Txttra[14], l.P.Txttra[15]}),
            QStringList({"00", "ZZ", "0", "999999", "47700000", "70000000", "47300000", "44000000", "N", "N"}));
  EXPECT_FALSE(l.P.Txttra15Habilitado);
  script.button(1);
  l.Traspasa();
  EXPECT_EQ(script.last().text, QString::fromUtf8("Debe seleccionar la carpeta donde se guardarán los ficheros de traspaso."));
  EXPECT_EQ(l.P.Foco, "txtRuta");
  EXPECT_EQ(ini("TcFec1"), "");

  ponIni("TcFec1", "05/02/2021");
  ponIni("TcFec2", "28/02/2021");
  ponIni("TcFac1", "12abc");
  ponIni("Tc477", "4770000?");
  l.Carga();
  EXPECT_EQ(l.P.txtRuta, "C:\\Inter");
  EXPECT_EQ(l.P.Txtfec[0], "05/02/2021");
  EXPECT_EQ(l.P.Txttra[2], "12");
  EXPECT_EQ(l.P.Txttra[3], "0");
  EXPECT_EQ(l.P.Txttra[4], "4770000?");
  EXPECT_EQ(l.P.Txttra[5], "");
  l.CambiaDesgloseVentas("S");
  EXPECT_TRUE(l.P.Txttra15Habilitado);
}

TEST_F(Enlace, QuestionMarkRules) {
  const struct {
    const char *iva, *tasas;
    int campo;
    bool todos, pasa;
    const char* mensaje;
  } casos[] = {
      {"477?", "440", 4, false, true, ""},
      {"477?", "440", 0, true, true, ""},
      {"47?", "440", 4, false, true, ""},
      {"47?", "440", 0, true, false, "El Interrogante de la cuenta de Iva tiene que ir en la 4ª posición"},
      {"47?7", "440", 4, false, false, " Sólo se permite el [?] en la ultima posición"},
      {"47?7", "440", 0, true, false, " Sólo se permite el [?] en la ultima posición"},
      {"4?7?", "440", 0, true, false, " Sólo se permite el [?] en la ultima posición"},
      {"477", "440?", 0, true, true, ""},
      {"477", "440?5", 0, true, true, ""},
      {"477", "44?0", 7, false, true, ""},
      {"477", "44?0", 0, true, false, "El Interrogante de la cuenta de tasas tiene que ir en la 4ª posición"},
  };
  QTemporaryDir carpeta;
  for (const auto& c : casos) {
    ScriptedMessages script;
    script.allowUnscripted();
    l.P.txtRuta = carpeta.path();
    l.P.Txtser1 = "00";
    l.P.Txtser2 = "ZZ";
    l.P.Txttra[4] = c.iva;
    l.P.Txttra[7] = c.tasas;
    l.P.Foco.clear();
    EXPECT_EQ(l.ValidaCampo(c.campo, c.todos), c.pasa) << c.iva << " " << c.tasas;
    if (c.pasa) {
      EXPECT_TRUE(script.asked().empty());
    } else {
      ASSERT_EQ(script.asked().size(), 1u);
      EXPECT_EQ(script.last().text, QString::fromUtf8(c.mensaje));
      EXPECT_EQ(script.last().style, 16);
      EXPECT_EQ(l.P.Foco, QString::fromUtf8(c.mensaje).contains("tasas") ? "Txttra(7)" : "Txttra(4)");
    }
  }
}

TEST_F(Enlace, FolderChainAndEmptySeries) {
  QDir(paths::root()).mkpath("D");
  {
    ScriptedMessages script;
    script.button(seam::Yes);
    EXPECT_TRUE(l.CompruebaCarpeta("D:\\Enlace\\2021", true));
    EXPECT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text, QString::fromUtf8("La Carpeta D:\\Enlace\\2021No Existe.\r\n\r\n¿Desea crearla?"));
    EXPECT_TRUE(QDir(paths::local("D:\\Enlace\\2021")).exists());
  }
  {
    ScriptedMessages script;
    script.button(seam::No);
    l.P.txtRuta = "D:\\Otra\\2021";
    EXPECT_FALSE(l.ValidaCampo(frmExpFacContaLogica::kRuta, false));
    EXPECT_EQ(l.P.txtRuta, "c:\\Inter");
    EXPECT_FALSE(QDir(paths::local("D:\\Otra")).exists());
  }
  {
    ScriptedMessages script;
    script.button(seam::Yes).button(1);
    EXPECT_FALSE(l.CompruebaCarpeta("Enlace", true));
    EXPECT_EQ(script.last().text, "Imposible crear la carpeta.");
  }
  {
    ScriptedMessages script;
    script.button(seam::Yes).button(1);
    EXPECT_FALSE(l.CompruebaCarpeta("Q:\\Enlace", true));  // a missing drive
    EXPECT_EQ(script.last().text, "Imposible crear la carpeta.");
  }
  {
    // An empty series the picker leaves empty.
    ScriptedMessages script;
    l.P.Txtser1.clear();
    EXPECT_FALSE(l.ValidaCampo(frmExpFacContaLogica::kSerie1, false));
    EXPECT_EQ(l.P.Txtser1, "00");
    EXPECT_EQ(l.P.Foco, "Txtser1");
    EXPECT_TRUE(script.asked().empty());
  }
}

TEST_F(Enlace, AWholeRunWritesBothFilesAndReloads) {
  oficina();
  QTemporaryDir carpeta;
  ScriptedMessages script;
  script.allowUnscripted();
  l.Carga();
  l.P.txtRuta = carpeta.path();
  l.P.Txttra[14] = "S";
  // Files left read-only by an earlier run are replaced.
  for (const char* f : {"/XDiario.txt", "/XSUBCTA.TXT"}) {
    QFile viejo(carpeta.path() + f);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("VIEJO");
    viejo.close();
    viejo.setPermissions(QFileDevice::ReadOwner);
  }
  l.Traspasa();
  const QByteArray diario = lee(carpeta.path() + "/XDiario.txt");
  // Invoices 1 and 3 three records each, invoice 2 four (VAT and surcharge).
  EXPECT_EQ(diario.size(), 10 * 873);
  EXPECT_EQ(lee(carpeta.path() + "/XSUBCTA.TXT"), lee(MORVAN_GOLDEN_DIR "/xsubcta.txt"));
  ASSERT_GE(script.asked().size(), 2u);
  const auto& resumen = script.asked()[script.asked().size() - 2];
  EXPECT_EQ(resumen.text, "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 3.\r\n"
                          "Zerorivu Pendientes: 1. Cliente sin cuenta contable.\r\n");
  EXPECT_EQ(script.last().text, "Traspaso realizado..");
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_EstCon = 'C'"), 3);
  EXPECT_EQ(ini("TcFec1"), "01/03/2021");
  EXPECT_EQ(ini("Ruta"), carpeta.path());
  // Reloaded: empty work table, sales breakdown "N".
  EXPECT_EQ(l.P.Txttra[14], "N");
  EXPECT_EQ(e.cuenta(frmExpFacContaLogica::TablaClientes()), 0);
  EXPECT_FALSE(l.P.Pbar1Visible);
  EXPECT_TRUE(l.P.BotonesHabilitados);

  // A range without invoices: the message, no file touched, settings saved.
  script.clear();
  QFile::remove(carpeta.path() + "/XDiario.txt");
  l.P.Txtfec[0] = "01/01/2021";
  l.P.Txtfec[1] = "31/01/2021";
  l.Traspasa();
  EXPECT_EQ(script.last().text, " No Existen zerorivu a Traspasar en el Rango especificado, \r\no bien los clientes no "
                                "tienen la cuenta contable creada.");
  EXPECT_FALSE(QFile::exists(carpeta.path() + "/XDiario.txt"));
  EXPECT_EQ(ini("TcFec2"), "31/01/2021");
}

TEST_F(Enlace, TwoWorkstationsKeepTheirClientsApart) {
  oficina();
  QTemporaryDir a, b;
  ScriptedMessages script;
  script.allowUnscripted();
  // PC01 has collected its clients when PC02 opens the window.
  l.Carga();
  l.P.txtRuta = a.path();
  auto rs = e.bd().query("SELECT CabFac.*, clientes.Cli_ccta, clientes.Cli_Ret FROM CabFac INNER JOIN clientes ON "
                         "CabFac.Cli_cod = clientes.Cli_cod WHERE CabFac.Fac_cod = 1 AND CabFac.Serie = 'A'");
  l.TotalZerorivuRango = 1;
  l.ExportaDiario(*rs, false, false, a.path(), 0);
  MMain::NomEquipoLimpio = "PC02";
  {
    frmExpFacContaLogica otro;
    otro.Carga();
    EXPECT_EQ(frmExpFacContaLogica::TablaClientes(), "PC02CodCliTmp");
  }
  MMain::NomEquipoLimpio = "PC01";
  EXPECT_EQ(e.cuenta("PC01CodCliTmp"), 1);
  l.TraspasaClientes();
  EXPECT_EQ(lee(a.path() + "/XSUBCTA.TXT"), lee(MORVAN_GOLDEN_DIR "/xsubcta.txt").left(438));
}

TEST_F(Enlace, TwoWorkstationProcessesKeepTheirClientsApart) {
  oficina();
  QTemporaryDir a, b;
  const int vueltas = 8;
  QProcess p1, p2;
  p1.start(PUESTO_ENLACE, {MMain::ConexionEmpresa, "PC01", "1", a.path(), QString::number(vueltas)});
  p2.start(PUESTO_ENLACE, {MMain::ConexionEmpresa, "PC02", "2", b.path(), QString::number(vueltas)});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  const QByteArray golden = lee(MORVAN_GOLDEN_DIR "/xsubcta.txt");
  EXPECT_EQ(lee(a.path() + "/XSUBCTA.TXT"), golden.left(438));
  EXPECT_EQ(lee(b.path() + "/XSUBCTA.TXT"), golden.mid(438, 438));
}

// Two workstations, each a process of its own, run the link of one company at
// once: the second is refused while the first runs, writes no file and marks
// nothing, and every invoice goes to one journal file only.
TEST_F(Enlace, UnaSegundaCorridaEnOtroPuestoSeRechaza) {
  oficina();
  factura("A", 7, 2, {2021, 3, 7}, 123.45);
  QTemporaryDir a, b;
  ScriptedMessages script;
  script.allowUnscripted();
  l.Carga();
  l.P.txtRuta = a.path();
  QString salida;
  bool lanzado = false;
  l.Refresca = [&] {
    if (lanzado) return;
    lanzado = true;
    QProcess p;
    p.start(PUESTO_ENLACE, {MMain::ConexionEmpresa, "PC02", "0", b.path(), "1", "traspasa"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    salida = QString::fromUtf8(p.readAllStandardOutput());
  };
  l.Traspasa();
  EXPECT_TRUE(lanzado);
  EXPECT_TRUE(salida.contains(QString::fromUtf8("Otro puesto está haciendo el enlace contable de esta empresa.")))
      << salida.toStdString();
  EXPECT_FALSE(QFile::exists(b.path() + "/XDiario.txt"));
  EXPECT_TRUE(QFile::exists(a.path() + "/XDiario.txt"));
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_EstCon = 'C'"), 4);
}

// The question on an invoice already posted comes before the run's lock: a
// second workstation's run goes through while it waits, and the invoices it
// posted meanwhile are left and told once the lock is given back. Under the
// lock the run is watched: a box or a loop turn there would be reported.
TEST_F(Enlace, LaPreguntaNoRetieneElEnlaceDeOtroPuesto) {
  oficina();
  e.bd().execute("UPDATE CabFac SET Fac_EstCon = 'C' WHERE Serie = 'A' AND Fac_cod = 1");
  QTemporaryDir a, b;
  l.Carga();
  l.P.txtRuta = a.path();
  QString salida;
  QStringList vistos;
  const auto previo = seam::setPresenter([&](const seam::Request& r) {
    vistos << r.text;
    if (!r.text.contains("Ya contabilizada")) return seam::Answer{};
    EXPECT_FALSE(db::holdsRunOrNumberingLock());
    QProcess p;
    p.start(PUESTO_ENLACE, {MMain::ConexionEmpresa, "PC02", "0", b.path(), "1", "traspasa"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    salida = QString::fromUtf8(p.readAllStandardOutput());
    return seam::Answer{.button = 1};
  });
  int bajoCerrojo = 0;
  l.Refresca = [&] { bajoCerrojo += db::holdsRunOrNumberingLock() ? 1 : 0; };
  l.Traspasa();
  seam::setPresenter(previo);
  EXPECT_GT(bajoCerrojo, 0);
  EXPECT_FALSE(salida.contains(QString::fromUtf8("Otro puesto"))) << salida.toStdString();
  EXPECT_EQ(lee(b.path() + "/XDiario.txt").size(), 10 * 873);  // the second workstation's run
  // Here: A/1 as answered; A/2 and A/3, posted by the other meanwhile, left.
  EXPECT_EQ(lee(a.path() + "/XDiario.txt").size(), 3 * 873);
  QStringList dichas;
  for (const QString& t : vistos)
    if (t.contains("Contabilizada por otro puesto")) dichas << t.section("  ", 0, 0).trimmed();
  EXPECT_EQ(dichas, (QStringList{"Duderea Numero.- A/2", "Duderea Numero.- A/3"})) << vistos.join("\n").toStdString();
  // The summary names them too, not "realizado correctamente".
  const auto resumen = std::find_if(vistos.begin(), vistos.end(),
                                    [](const QString& t) { return t.startsWith("Traspaso de zerorivu"); });
  ASSERT_NE(resumen, vistos.end());
  EXPECT_EQ(resumen->toStdString(), QString::fromUtf8("Traspaso de zerorivu terminado con zerorivu sin traspasar.\r\n"
                                             "Zerorivu Traspasadas: 1.\r\nZerorivu No Traspasadas: 2.\r\n"
                                             "A/2: contabilizada por otro puesto mientras se preguntaba.\r\n"
                                             "A/3: contabilizada por otro puesto mientras se preguntaba.\r\n"
                                               "Zerorivu Pendientes: 1. Cliente sin cuenta contable.\r\n")
                                 .toStdString());
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_EstCon = 'C'"), 3);
}

// A start during a run, from the logic or from Enter in the fees account
// box, does nothing.
TEST_F(Enlace, ASecondStartDuringARunDoesNothing) {
  oficina();
  QTemporaryDir carpeta;
  {
    ScriptedMessages script;
    script.allowUnscripted();
    l.Carga();
    l.P.txtRuta = carpeta.path();
    int otras = 0;
    l.Refresca = [&] {
      if (otras++ == 0) {
        EXPECT_TRUE(l.EnCurso());
        l.Traspasa();
      }
    };
    l.Traspasa();
    EXPECT_FALSE(l.EnCurso());
    EXPECT_EQ(lee(carpeta.path() + "/XDiario.txt").size(), 10 * 873);
    EXPECT_EQ(script.asked().size(), 2u);  // one summary, one "Traspaso realizado.."
    EXPECT_EQ(e.cuenta("CabFac WHERE Fac_EstCon = 'C'"), 3);
  }
  e.bd().execute("UPDATE CabFac SET Fac_EstCon = 'N'");
  QFile::remove(carpeta.path() + "/XDiario.txt");
  ScriptedMessages script;
  script.allowUnscripted();
  frmExpFacConta w;
  w.findChild<QLineEdit*>("txtRuta")->setText(carpeta.path());
  w.findChild<QLineEdit*>("Txtfec(0)")->setText("01/03/2021");
  w.findChild<QLineEdit*>("Txtfec(1)")->setText("31/03/2021");
  auto* tasas = w.findChild<QLineEdit*>("Txttra(7)");
  // Its progress only repaints (the run holds its lock): an Enter typed then
  // waits for the loop, and one sent while it shows does nothing.
  const auto muestra = w.Logica().Refresca;
  bool enviado = false;
  w.Logica().Refresca = [&] {
    muestra();
    if (std::exchange(enviado, true)) return;
    QKeyEvent otra(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(tasas, &otra);
  };
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(tasas, &enter);
  EXPECT_TRUE(enviado);
  EXPECT_EQ(lee(carpeta.path() + "/XDiario.txt").size(), 10 * 873);
  int realizados = 0;
  for (const auto& r : script.asked()) realizados += r.text == "Traspaso realizado.." ? 1 : 0;
  EXPECT_EQ(realizados, 1);
  EXPECT_EQ(script.asked().size(), 2u);
}

// Esc, the exit button and the close box during a run leave the window open;
// once the run is over Esc closes it.
TEST_F(Enlace, EscAndCloseDuringARunAreIgnored) {
  oficina();
  QTemporaryDir carpeta;
  ScriptedMessages script;
  script.allowUnscripted();
  frmExpFacConta w;
  w.findChild<QLineEdit*>("txtRuta")->setText(carpeta.path());
  w.findChild<QLineEdit*>("Txtfec(0)")->setText("01/03/2021");
  w.findChild<QLineEdit*>("Txtfec(1)")->setText("31/03/2021");
  w.show();
  auto* tasas = w.findChild<QLineEdit*>("Txttra(7)");
  tasas->setFocus();
  const auto muestra = w.Logica().Refresca;
  int vistos = 0;
  w.Logica().Refresca = [&] {
    muestra();
    if (vistos++ != 0 || !w.Logica().EnCurso()) return;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(tasas, &esc);
    w.findChild<QPushButton*>("Cmdsalir")->click();
    w.close();
    EXPECT_TRUE(w.isVisible());
  };
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(tasas, &enter);
  EXPECT_GT(vistos, 0);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(lee(carpeta.path() + "/XDiario.txt").size(), 10 * 873);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_EstCon = 'C'"), 3);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(tasas, &esc);
  EXPECT_FALSE(w.isVisible());
}

// Two clients with one account: the work table keeps the first row of the
// account (its rate), the subaccount file a record for each client.
TEST_F(Enlace, TwoClientsOfOneAccountTakeTheFirstRate) {
  oficina();
  cliente(6, "43000001", "S",
          {"66666666Q", "OTRO", "TITULAR", "ANA", "CL", "MAR", "3", "", "", "28002", "MADRID", "MADRID", ""});
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_EstCon, fac_bas10, fac_cuo10, "
                 "Fac_Bas) VALUES ('A', 2021, 7, 6, ?, 'N', 100, 10, 100)",
                 {QDate(2021, 3, 7)});
  QTemporaryDir carpeta;
  ScriptedMessages script;
  script.allowUnscripted();
  l.Carga();
  l.P.txtRuta = carpeta.path();
  QStringList recogidos;
  l.Refresca = [&] {
    if (l.P.tnAyu != "Trapasando Clientes..." || !recogidos.isEmpty()) return;
    auto rs = e.bd().query("SELECT Cli_Cod, PorIva FROM " + frmExpFacContaLogica::TablaClientes() +
                           " WHERE Cli_Cod = '43000001'");
    for (; !rs->eof(); rs->moveNext()) recogidos << rs->value(0).toString().trimmed() + "=" + rs->value(1).toString();
  };
  l.Traspasa();
  EXPECT_EQ(recogidos, QStringList{"43000001=21"});
  const QByteArray sub = lee(carpeta.path() + "/XSUBCTA.TXT");
  ASSERT_EQ(sub.size(), 4 * 438);
  const QByteArray otro = sub.mid(438, 438);  // by account, then client
  EXPECT_EQ(otro.left(12), "43000001    ");
  EXPECT_TRUE(otro.mid(12, 40).startsWith("OTRO TITULAR")) << otro.mid(12, 40).toStdString();
  EXPECT_EQ(otro.mid(207, 10), "21.00 5.20");  // the account's first rate; "S" bears its surcharge
}

// A run that collects no client (every invoice already posted, "No" to each)
// writes no subaccount file and says nothing of it.
TEST_F(Enlace, ARunWithoutClientsSaysNothingOfThem) {
  oficina();
  e.bd().execute("UPDATE CabFac SET Fac_EstCon = 'C'");
  QTemporaryDir carpeta;
  ScriptedMessages script;
  script.button(2).button(2).button(2).allowUnscripted();
  l.Carga();
  l.P.txtRuta = carpeta.path();
  l.Traspasa();
  ASSERT_EQ(script.asked().size(), 4u);  // three questions and the summary
  EXPECT_TRUE(script.last().text.contains("Zerorivu Traspasadas: 0.")) << script.last().text.toStdString();
  for (const auto& r : script.asked()) EXPECT_NE(r.text, "Traspaso realizado..");
  EXPECT_FALSE(QFile::exists(carpeta.path() + "/XSUBCTA.TXT"));
}

// The subaccount file is written under a temporary name too: a failure in the
// middle leaves the previous file, read-only as it was, and nothing else.
TEST_F(Enlace, AFailedSubaccountFileLeavesThePreviousOne) {
  oficina();
  QTemporaryDir carpeta;
  const QString ruta = carpeta.path() + "/XSUBCTA.TXT";
  {
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("VIEJO");
    viejo.close();
    viejo.setPermissions(QFileDevice::ReadOwner);
  }
  ScriptedMessages script;
  script.allowUnscripted();
  l.Carga();
  l.P.txtRuta = carpeta.path();
  for (const char* cuenta : {"43000001", "43000002", "43000003"})
    e.bd().execute("INSERT INTO " + frmExpFacContaLogica::TablaClientes() + " (Cli_Cod, PorIva) VALUES (?, 21)",
                   {cuenta});
  l.Refresca = [this] {
    if (l.P.Pbar1 > 50) throw std::runtime_error("fallo provocado");  // after the first record
  };
  EXPECT_THROW(l.TraspasaClientes(), std::runtime_error);
  EXPECT_EQ(lee(ruta), "VIEJO");
  EXPECT_FALSE(QFile::permissions(ruta) & QFileDevice::WriteOwner);
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"XSUBCTA.TXT"});
  l.Refresca = nullptr;
  l.TraspasaClientes();
  EXPECT_EQ(lee(ruta), lee(MORVAN_GOLDEN_DIR "/xsubcta.txt"));
}

TEST_F(Enlace, WindowScreenshot) {
  ScriptedMessages script;
  script.allowUnscripted();
  frmExpFacConta w;
  EXPECT_EQ(w.windowTitle(), "Enlace contable");
  EXPECT_EQ(w.findChild<QLineEdit*>("Txttra(4)")->text(), "47700000");
  w.show();
  w.grab().save(QCoreApplication::applicationDirPath() + "/exchange_frmExpFacConta.png");
  // Enter in the fees account starts the run, its checks first.
  script.clear();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w.findChild<QLineEdit*>("Txttra(7)"), &enter);
  ASSERT_FALSE(script.asked().empty());
  EXPECT_EQ(script.asked()[0].text,
            QString::fromUtf8("Debe seleccionar la carpeta donde se guardarán los ficheros de traspaso."));
}

}  // namespace
