// The address purge window: its list statement for each combination of the
// filter boxes, the marks and revision letters written from the grid, the
// re-positioning, and the summary of a tax number, on the test's engine.

#include "ReferenciasServidor.h"
#include "foundation/GuardaMantenimiento.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "maintenance/frmPurgaNif.h"
#include "maintenance/DireccionFija.h"
#include "maintenance/PurgaRegistro.h"
#include "maintenance/frmDepuraNif.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <csignal>

using namespace PurgaNif;
using referencias_prueba::Servidor;

namespace {

// The register with the columns the list reads. A1111111 has two addresses
// (the second withdrawn and reviewed), D4444444 shares A1111111's name, the
// name of B2222222 and E5555555 has an apostrophe, C3333333 has no mark at all, X1 is a
// short tax number; the reserved ones never show.
void rellena(Servidor& s) {
  db::Connection& r = s.c("Rakoval");
  r.execute("DROP TABLE DirCon");
  r.execute("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir INT, Dir_Ape1 NVARCHAR(40), Dir_Ape2 NVARCHAR(40), "
            "Dir_Nom NVARCHAR(40), Dir_Sig NVARCHAR(5), Dir_Dom NVARCHAR(60), Dir_Num NVARCHAR(10), Dir_Cpo "
            "NVARCHAR(10), Dir_Pob NVARCHAR(40), Dir_Sexo NVARCHAR(1), Dir_FNac DATETIME, Dir_Baja NVARCHAR(1), "
            "Revision NVARCHAR(1), Dir_Pis NVARCHAR(5), Dir_Pue NVARCHAR(5), Dir_Esc NVARCHAR(5), Dir_Pro NVARCHAR(30), "
            "Dir_Tel NVARCHAR(15), Dir_Movil NVARCHAR(15), Dir_Email NVARCHAR(60), Dir_Pais NVARCHAR(3), Dir_Raz NVARCHAR(60))");
  struct Fila {
    const char *nif;
    int ndir;
    const char *ape1, *ape2, *nom;
    QVariant baja;
    const char* rev;
  };
  const Fila filas[] = {{"A1111111", 1, "GARCIA", "LOPEZ", "ANA", "N", ""},
                        {"A1111111", 2, "GARCIA", "LOPEZ", "ANA", "S", "C"},
                        {"B2222222", 1, "O'NEIL", "", "JUAN", "N", "B"},
                        {"C3333333", 1, "PEREZ", "RUIZ", "LUIS", QVariant(), ""},
                        {"D4444444", 1, "GARCIA", "LOPEZ", "ANA", "N", ""},
                        {"E5555555", 1, "O'NEIL", "", "JUAN", "N", ""},
                        {"X1", 1, "MORA", "", "EVA", "N", ""},
                        {"REGULARIZ", 1, "R", "", "", "N", ""},
                        {"CONTADO01", 1, "C", "", "", "N", ""}};
  for (const Fila& f : filas)
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_Sig, Dir_Dom, Dir_Num, Dir_Cpo, "
              "Dir_Pob, Dir_Baja, Revision) VALUES (?, ?, ?, ?, ?, 'CL', 'MAYOR', '3', '28001', 'MADRID', ?, ?)",
              {QString(f.nif), f.ndir, QString(f.ape1), QString(f.ape2), QString(f.nom), f.baja, QString(f.rev)});
}

QString filasDe(Servidor& s, const QString& sql) {
  QStringList r;
  for (auto rs = s.c("Rakoval").query(sql); !rs->eof(); rs->moveNext())
    r << rs->value("dir_nif").toString() + "-" + rs->value("dir_ndir").toString();
  return r.join(' ');
}

TEST(PurgaNif, LaListaDeCadaCombinacionDeCasillas) {
  Servidor s;
  rellena(s);
  auto f = [](std::initializer_list<bool Filtros::*> marcadas, bool revision) {
    Filtros x;
    x.revision = revision;
    for (auto m : marcadas) x.*m = true;
    return x;
  };
  const struct {
    Filtros filtros;
    const char* filas;
  } casos[] = {
      {Filtros{}, ""},  // as it opens: no filter, no row
      {f({&Filtros::todosNif}, true), "A1111111-1 D4444444-1 E5555555-1 X1-1"},
      {f({&Filtros::todosNif, &Filtros::todos}, false), "A1111111-1 A1111111-2 B2222222-1 C3333333-1 D4444444-1 E5555555-1 X1-1"},
      {f({&Filtros::todosNif, &Filtros::ocultos}, false), "A1111111-2"},
      {f({&Filtros::todosNif}, false), "A1111111-1 B2222222-1 D4444444-1 E5555555-1 X1-1"},  // no mark: neither test
      {f({&Filtros::nif, &Filtros::todos}, false), "A1111111-1 A1111111-2"},
      {f({&Filtros::nif}, false), ""},  // one active address only
      {f({&Filtros::nom, &Filtros::todos}, false), "A1111111-1 A1111111-2 D4444444-1 B2222222-1 E5555555-1"},
      {f({&Filtros::nifPeque}, true), "X1-1"},
      // The OR binds looser than the ANDs: the reviewed address of a
      // duplicate tax number still shows with "Pendientes de Revisar".
      {f({&Filtros::nif, &Filtros::nifPeque, &Filtros::todos}, true), "A1111111-1 A1111111-2 X1-1"},
  };
  for (const auto& c : casos) {
    const QString sql = SentenciaLista(c.filtros);
    try {
      EXPECT_EQ(filasDe(s, sql).toStdString(), c.filas) << sql.toStdString();
    } catch (const db::Error& e) {
      ADD_FAILURE() << e.description().toStdString() << "\n" << sql.toStdString();
    }
  }
  EXPECT_TRUE(SentenciaLista(Filtros{}).contains("Dir_Nif='@'"));
  EXPECT_TRUE(SentenciaLista(f({&Filtros::nom}, false)).endsWith("ORDER BY nom, dir_nif, dir_ndir"));
}

TEST(PurgaNif, TextosYTeclas) {
  EXPECT_EQ(TituloBorrar(true), "Borra NIF Marcados");
  EXPECT_EQ(TituloBorrar(false), "Purga NIF activo");
  EXPECT_EQ(NuevaRevision('B', ""), QString("B"));
  EXPECT_EQ(NuevaRevision('S', "b"), QString(""));
  EXPECT_EQ(NuevaRevision('S', ""), std::nullopt);
  EXPECT_EQ(NuevaRevision('B', "b"), std::nullopt);
  EXPECT_EQ(NuevaRevision('1', ""), std::nullopt);
  EXPECT_EQ(FilaNoMenor({"A", "C", "E"}, "B"), 1);
  EXPECT_EQ(FilaNoMenor({"A", "C", "E"}, "Z"), 2);  // past the last: the last
  EXPECT_EQ(FilaNoMenor({"GARCIA", "O'NEIL  JUAN", "PEREZ"}, "O'NEIL  JUAN"), 1);
  EXPECT_EQ(FilaNoMenor({}, "A"), -1);
  EXPECT_TRUE(Marcada(1));
  EXPECT_TRUE(Marcada("S"));
  EXPECT_FALSE(Marcada(0));
  EXPECT_FALSE(Marcada(QVariant()));
}

struct Ventana {
  Servidor s;
  Ventana() {
    rellena(s);
    MMain::ConexionEmpresa = s.cadena();
    MMain::Ejercicio = "2021";
    MMain::ConexionPrincipal().open(s.cadena("empresas"));
  }
  ~Ventana() { MMain::ConexionPrincipal().close(); }
  QString una(const QString& sql) {
    auto rs = s.c("Rakoval").query(sql);
    return rs->eof() ? QString("-") : rs->value(0).toString();
  }
};

int tecla(ui::grid::TnGrid* g, int k) {
  Q_EMIT g->KeyDown(k, 0);
  return k;
}

TEST(frmPurgaNif, AbreVaciaYLosDuplicadosAbrenElResumen) {
  Ventana v;
  frmPurgaNif w;
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Depuración de Direcciones"));
  EXPECT_TRUE(w.chkRevision->isChecked());
  EXPECT_EQ(w.GNif->filas(), 0);
  for (QWidget* b : std::initializer_list<QWidget*>{w.cmdOculta, w.cmdBorraNifSinA, w.cmdBorra, w.cmdFicCli, w.CmdEstado,
                                                    w.chkFijDatos, w.cmdFijar, w.cmdDetener})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(w.cmdDepurar->isEnabled());
  EXPECT_EQ(w.cmdBorra->text(), "Borrar NIF Marcados");  // its stored caption until a box runs
  EXPECT_EQ(tecla(w.GNif, Qt::Key_B), Qt::Key_B);        // an empty list: nothing
  w.show();
  w.ChkNif->click();
  EXPECT_TRUE(w.chkTodos->isChecked());
  EXPECT_TRUE(w.chkFijDatos->isChecked());
  EXPECT_FALSE(w.chkRevision->isChecked());
  EXPECT_EQ(w.cmdBorra->text(), "Purga NIF activo");
  EXPECT_EQ(w.GNif->filas(), 2);
  EXPECT_TRUE(w.picEstado->isVisible());
  EXPECT_EQ(w.lblTitEstado->text(), "           Resumen del N.I.F.: A1111111");
  EXPECT_TRUE(w.PicSin->isVisible());  // used nowhere
  // Used in a company: the line instead of "SIN ASIGNAR".
  v.s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (7, 'A1111111', 1, NULL, NULL, NULL)");
  w.GNif->setRow(1);
  EXPECT_FALSE(w.PicSin->isVisible());
  EXPECT_EQ(w.estado.rowCount(), 1);
  EXPECT_FALSE(w.cmdFijar->isEnabled());  // a marked row
  EXPECT_TRUE(w.cmdBorra->isEnabled());
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmPurgaNif.png");
  w.chkOcultos->click();
  EXPECT_EQ(w.cmdBorra->text(), "Borra NIF Marcados");
  EXPECT_FALSE(w.chkTodos->isChecked());
}

// F1 and the "&Ayuda" menu open the addresses' help file of the program folder.
TEST(frmPurgaNif, LaAyudaDeDirecciones) {
  Ventana v;
  frmPurgaNif w;
  w.show();
  QTemporaryDir raiz;
  const QString raizAnterior = paths::root(), rutaAnterior = MMain::RutaPrograma;
  const auto visorAnterior = ModPdf::Visor();
  paths::setRoot(raiz.path());
  QDir().mkpath(raiz.path() + "/prog/Ayucon");
  QFile pdf(raiz.path() + "/prog/Ayucon/AyudaDirecciones.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("%PDF-1.4\n");
  pdf.close();
  MMain::RutaPrograma = "c:\\prog";
  QStringList vistos;
  ModPdf::Visor() = [&](const QString& d) { vistos << d; };
  QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&w, &f1);
  QAction* menu = w.findChild<QAction*>("mnuAyuda");
  if (menu) menu->trigger();
  paths::setRoot(raizAnterior);
  MMain::RutaPrograma = rutaAnterior;
  ModPdf::Visor() = visorAnterior;
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->text(), "&Ayuda");
  EXPECT_EQ(vistos, QStringList(2, "c:\\prog\\Ayucon\\AyudaDirecciones.pdf"));
}

// Esc released in the grid's filter bar (a line edit keeps the release for
// itself) closes the window as it does anywhere else in it.
TEST(frmPurgaNif, EscSueltaEnLaBarraDeFiltroCierra) {
  Ventana v;
  frmPurgaNif w;
  w.show();
  w.GNif->setFilterBar(true);
  QLineEdit* celda = w.GNif->celdaFiltro(0);
  ASSERT_TRUE(celda);
  celda->setFocus();
  QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(celda, &suelta);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(frmPurgaNif, MarcaYRevisionDesdeLaRejilla) {
  Ventana v;
  frmPurgaNif w;
  w.chkRevision->click();  // cleared
  w.chkTodosNif->click();
  ASSERT_EQ(w.GNif->filas(), 5);  // A1-1 B2-1 D4-1 E5-1 X1-1
  w.GNif->setRow(0);
  EXPECT_TRUE(w.cmdFijar->isEnabled());
  Q_EMIT w.GNif->DobleClick();
  EXPECT_EQ(v.una("SELECT Dir_Baja FROM DirCon WHERE Dir_Nif = 'A1111111' AND Dir_NDir = 1"), "S");
  // The marked row is gone from the list; the next one by tax number is current.
  ASSERT_EQ(w.GNif->filas(), 4);
  EXPECT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
  w.chkTodos->click();
  w.GNif->setRow(0);
  EXPECT_EQ(tecla(w.GNif, Qt::Key_Space), 0);
  EXPECT_EQ(v.una("SELECT Dir_Baja FROM DirCon WHERE Dir_Nif = 'A1111111' AND Dir_NDir = 1"), "N");
  EXPECT_EQ(w.GNif->valor("dir_ndir").toInt(), 1);
  // Revision letters on the row with the apostrophe.
  w.GNif->setRow(2);
  ASSERT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
  EXPECT_EQ(tecla(w.GNif, Qt::Key_B), 0);  // the letter it has: nothing written, key consumed
  EXPECT_EQ(tecla(w.GNif, Qt::Key_S), 0);
  EXPECT_EQ(v.una("SELECT Revision FROM DirCon WHERE Dir_Nif = 'B2222222'"), "");
  EXPECT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
  tecla(w.GNif, Qt::Key_K);
  EXPECT_EQ(v.una("SELECT Revision FROM DirCon WHERE Dir_Nif = 'B2222222'"), "K");
  // By name: the re-positioning finds the name with its apostrophe.
  w.ChkNom->click();
  ASSERT_EQ(w.GNif->filas(), 5);  // GARCIA LOPEZ ANA three times, O'NEIL  JUAN twice
  const int fila = 3;
  ASSERT_EQ(w.GNif->modelo()->index(fila, 0).data().toString(), "B2222222");
  ASSERT_GE(fila, 0);
  w.GNif->setRow(fila);
  tecla(w.GNif, Qt::Key_J);
  EXPECT_EQ(v.una("SELECT Revision FROM DirCon WHERE Dir_Nif = 'B2222222'"), "J");
  EXPECT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
}

// The runs: A1111111-1 is a client of company 1 and D4444444-1 a declarant
// of Renta20; every other address is used nowhere.
struct Runs {
  Servidor s;
  Runs() {
    rellena(s);
    s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (7, 'A1111111', 1, NULL, NULL, NULL)");
    s.c("Renta20").execute("INSERT INTO Personal VALUES ('D4444444', 1)");
  }
  std::vector<FilaLote> lista() {  // "Ver todos los N.I.F" with "Ver Todos"
    std::vector<FilaLote> r;
    for (auto rs = s.c("Rakoval").query(SentenciaLista(Filtros{false, false, false, true, true, false, false})); !rs->eof();
         rs->moveNext())
      r.push_back({rs->value("dir_nif").toString(), std::int32_t(rs->value("dir_ndir").toLongLong()),
                   Marcada(rs->value("BAJA"))});
    return r;
  }
  std::string registro() {
    QStringList r;
    for (auto rs = s.c("Rakoval").query("SELECT Dir_Nif, Dir_NDir, Dir_Baja FROM DirCon WHERE Dir_Nif NOT IN "
                                        "('REGULARIZ', 'CONTADO01') ORDER BY 1, 2");
         !rs->eof(); rs->moveNext())
      r << rs->value(0).toString() + "-" + rs->value(1).toString() + (rs->value(2).isNull() ? "" : rs->value(2).toString());
    return r.join(' ').toStdString();
  }
  ResultadoPurga lote(Lote l, std::size_t desde = 0, const Control& c = {}) {
    return EjecutaLote(s.entorno(), s.c("empresas"), l, lista(), desde, c);
  }
};

TEST(PurgaRegistro, LosTresLotesSoloTocanLoQueNadieUsa) {
  {
    Runs r;
    EXPECT_EQ(r.lote(Lote::Marcar).filas, 4);  // the marked one is not written again
    EXPECT_EQ(r.registro(), "A1111111-1N A1111111-2S B2222222-1S C3333333-1S D4444444-1N E5555555-1S X1-1S");
  }
  {
    Runs r;
    r.s.c("Rakoval").execute("UPDATE DirCon SET Dir_Baja = 'S' WHERE Dir_Nif = 'D4444444'");
    EXPECT_EQ(r.lote(Lote::BorrarMarcadas).filas, 1);  // D4444444 is marked but used
    EXPECT_EQ(r.registro(), "A1111111-1N B2222222-1N C3333333-1 D4444444-1S E5555555-1N X1-1N");
  }
  {
    Runs r;
    EXPECT_EQ(r.lote(Lote::BorrarSinAsignar).filas, 5);
    EXPECT_EQ(r.registro(), "A1111111-1N D4444444-1N");
  }
  {
    Runs r;  // from the current row (the fifth: D4444444) to the end
    EXPECT_EQ(r.lote(Lote::BorrarSinAsignar, 4).filas, 2);
    EXPECT_EQ(r.registro(), "A1111111-1N A1111111-2S B2222222-1N C3333333-1 D4444444-1N");
  }
  {
    Runs r;  // an empty list does nothing
    EXPECT_EQ(EjecutaLote(r.s.entorno(), r.s.c("empresas"), Lote::BorrarSinAsignar, {}, 0).filas, 0);
  }
}

// A purge that stood still (SIGSTOP: a laptop's lid closed) past its guard's
// lifetime: another workstation is let in meanwhile, and the resumed purge
// deletes nothing more and says it lost the guard.
TEST(PurgaRegistro, UnaPurgaParadaPasadaSuGuardaNoBorraNadaMasCuandoOtroEquipoEntro) {
  Runs r;
  const GuardaMantenimiento::Plazos antes = GuardaMantenimiento::PlazosEnUso();
  GuardaMantenimiento::PlazosEnUso() = {2, 6};
  QTemporaryDir dir;
  const QString sigue = dir.filePath("sigue");
  QProcess parado;
  parado.start(PUESTO_DIRECCION, {r.s.cadena(), r.s.servidor().connectionString("empresas"), "purga", sigue, "2", "6"});
  ASSERT_TRUE(parado.waitForReadyRead(60000)) << parado.readAllStandardError().toStdString();
  ASSERT_EQ(parado.readLine().trimmed(), "1");
  // The four rows before its first pause: A1111111-1 is used, three go.
  EXPECT_EQ(r.registro(), "A1111111-1N D4444444-1N E5555555-1N X1-1N");
  ASSERT_EQ(::kill(pid_t(parado.processId()), SIGSTOP), 0);
  // Another workstation asks until the stopped program's row has outlived
  // its lifetime and it is let in (on a busy machine that can take longer
  // than the lifetime itself).
  db::Connection& empresas = r.s.c("empresas");
  QElapsedTimer reloj;
  reloj.start();
  bool dentro = false;
  while (!(dentro = GuardaMantenimiento::Toma(empresas, GuardaMantenimiento::kTodasLasEmpresas)) &&
         reloj.elapsed() < 60000)
    // sleep-is-time: the interval of the poll on the guard
    QThread::msleep(250);
  EXPECT_TRUE(dentro);
  EXPECT_GE(reloj.elapsed(), 2000) << "let in while the stopped program's row was still fresh";
  GuardaMantenimiento::Suelta(empresas);
  GuardaMantenimiento::QuitaPuesto(empresas);
  QFile(sigue).open(QIODevice::WriteOnly);
  ASSERT_EQ(::kill(pid_t(parado.processId()), SIGCONT), 0);
  ASSERT_TRUE(parado.waitForFinished(60000));
  const QString salida = QString::fromUtf8(parado.readAllStandardError());
  EXPECT_EQ(parado.exitCode(), 3) << salida.toStdString();
  EXPECT_TRUE(salida.contains(GuardaMantenimiento::MensajePerdida())) << salida.toStdString();
  EXPECT_EQ(r.registro(), "A1111111-1N D4444444-1N E5555555-1N X1-1N");
  GuardaMantenimiento::PlazosEnUso() = antes;
}

TEST(PurgaRegistro, UnaParadaOUnFalloGuardanLoHecho) {
  {
    Runs r;
    int filas = 0, pausas = 0;
    Control c;
    c.pausa = [&] { ++pausas; };
    c.detener = [&] { return ++filas == 3; };
    const ResultadoPurga x = r.lote(Lote::BorrarSinAsignar, 0, c);
    EXPECT_EQ(x.fin, Fin::Detenido);
    EXPECT_EQ(x.ultimoNif, "B2222222");
    EXPECT_EQ(MensajeDetenido(x.ultimoNif), QString::fromUtf8("último registro Procesado. N.I.F.: B2222222"));
    EXPECT_EQ(r.registro(), "A1111111-1N C3333333-1 D4444444-1N E5555555-1N X1-1N");
    EXPECT_EQ(pausas, 0);  // the fifth row was never reached
  }
  {
    Runs r;
    Control c;
    // After three deletions a company database loses a column the analysis
    // reads: the run ends at that row, the three deletions stay.
    c.pausa = [&] {
      r.s.c("TnEmp2").execute("DROP TABLE DocTrans");
      r.s.c("TnEmp2").execute("CREATE TABLE DocTrans (Trans_Exp INT)");
    };
    EXPECT_THROW(r.lote(Lote::BorrarSinAsignar, 0, c), db::Error);
    EXPECT_EQ(r.registro(), "A1111111-1N D4444444-1N E5555555-1N X1-1N");
  }
}

// The main window's timed import that comes in a pause of a batch (or of the
// purge of one tax number) finds the register free: no unit of work is open
// then, and its write into the register does not wait. Both engines.
TEST(PurgaRegistro, LaImportacionProgramadaEnUnaPausaNoEsperaAlRegistro) {
  Runs r;
  db::Connection importa(r.s.cadena("Rakoval"));
  importa.setCommandTimeout(1);
  int pausas = 0, escritas = 0;
  qint64 espera = 0;
  auto pausa = [&] {
    ++pausas;
    EXPECT_FALSE(db::openWriteUnit());
    QElapsedTimer reloj;
    reloj.start();
    db::Transaction t(importa);
    escritas += int(importa.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Baja) VALUES ('F6666666', ?, 'N')",
                                    {pausas}));
    t.commit();
    espera = std::max(espera, reloj.elapsed());
  };
  Control c;
  c.pausa = pausa;
  EXPECT_EQ(r.lote(Lote::BorrarSinAsignar, 0, c).filas, 5);
  // A1111111 is used (its first address): each marked address not in use goes.
  for (int n = 3; n <= 7; ++n)
    r.s.c("Rakoval").execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Baja) VALUES ('A1111111', ?, 'S')", {n});
  EXPECT_EQ(PurgaNifActivo(r.s.entorno(), r.s.c("empresas"), "A1111111", pausa).filas, 5);
  EXPECT_EQ(pausas, 2);
  EXPECT_EQ(escritas, 2);
  EXPECT_LT(espera, 900);
}

TEST(PurgaRegistro, PurgaDeUnNifYBorradoDeUnaDireccion) {
  Runs r;
  r.s.c("Rakoval").execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Baja) VALUES ('C3333333', 2, 'S'), ('A1111111', 3, 'N')");
  // A used tax number: only its marked addresses not in use.
  EXPECT_EQ(PurgaNifActivo(r.s.entorno(), r.s.c("empresas"), "A1111111").filas, 1);
  // Used nowhere: every address of it, the unmarked one too.
  EXPECT_EQ(PurgaNifActivo(r.s.entorno(), r.s.c("empresas"), "C3333333").filas, 2);
  EXPECT_EQ(r.registro(), "A1111111-1N A1111111-3N B2222222-1N D4444444-1N E5555555-1N X1-1N");
  EXPECT_EQ(BorraDireccion(r.s.entorno(), r.s.c("empresas"), "A1111111", 1).filas, 0);  // in use: kept
  EXPECT_EQ(BorraDireccion(r.s.entorno(), r.s.c("empresas"), "B2222222", std::nullopt).filas, 1);
  EXPECT_EQ(PreguntaBorraDireccion("B1", 2),
            QString::fromUtf8("El Nif: B1-2 no se está utilizando en ninguna empesa.\r\n¿Desea borrarlo?"));
}

TEST(PurgaRegistro, OtroPuestoConUnaEmpresaAbiertaLoImpide) {
  Runs r;
  QTemporaryDir dir;
  QProcess otro;
  otro.start(PUESTO_ABIERTA, {r.s.cadena("empresas"), "PC02", "1", dir.filePath("sigue")});
  ASSERT_TRUE(otro.waitForReadyRead(60000));
  ASSERT_EQ(otro.readLine().trimmed(), "1");
  const std::string antes = r.registro();
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok).button(seam::Ok);
  for (Lote l : {Lote::Marcar, Lote::BorrarSinAsignar}) {
    const ResultadoPurga x = r.lote(l);
    EXPECT_EQ(x.fin, Fin::Ocupada);
    EXPECT_EQ(x.equipos, QStringList{"PC02"});
  }
  EXPECT_EQ(PurgaNifActivo(r.s.entorno(), r.s.c("empresas"), "C3333333").fin, Fin::Ocupada);
  EXPECT_TRUE(msgs.last().text.contains("PC02"));
  EXPECT_EQ(r.registro(), antes);
  QFile(dir.filePath("sigue")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(otro.waitForFinished(60000));
}

TEST(frmPurgaNif, BorrarSinAsignarDesdeLaFilaActiva) {
  Ventana v;
  v.s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (7, 'A1111111', 1, NULL, NULL, NULL)");
  frmPurgaNif w;
  w.chkRevision->click();
  w.chkTodosNif->click();
  w.chkTodos->click();
  ASSERT_EQ(w.GNif->filas(), 7);
  w.GNif->setRow(5);  // E5555555
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Yes).button(seam::No);
  w.cmdBorraNifSinA->click();
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(msgs.asked()[0].text, AvisoBorrado());
  EXPECT_EQ(msgs.asked()[1].text, PreguntaInicio());
  EXPECT_EQ(w.GNif->filas(), 5);  // E5555555 and X1 are gone
  EXPECT_FALSE(w.EnProceso);
  EXPECT_FALSE(w.cmdDetener->isEnabled());
  EXPECT_TRUE(w.cmdOculta->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The purge of one tax number yields every few addresses (no unit of work
// open then): meanwhile nothing that writes can be pressed, and Esc does not
// close the window; afterwards everything is as before.
TEST(frmPurgaNif, LaPurgaDeUnNifDesactivaLoQueEscribeMientrasCorre) {
  Ventana v;
  v.s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (7, 'A1111111', 1, NULL, NULL, NULL)");
  for (int n = 3; n <= 8; ++n)
    v.s.c("Rakoval").execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Baja) VALUES ('A1111111', ?, 'S')", {n});
  frmPurgaNif w;
  w.show();
  w.chkRevision->click();
  w.chkTodosNif->click();
  w.chkTodos->click();
  // A marked address of the tax number: the button purges the tax number.
  for (int i = 0; i < w.GNif->filas(); ++i) {
    w.GNif->setRow(i);
    if (w.GNif->valor("dir_nif").toString() == "A1111111" && w.GNif->valor("dir_ndir").toInt() == 2) break;
  }
  ASSERT_TRUE(w.cmdBorra->isEnabled());
  QList<bool> escribibles;
  QTimer t;
  t.setInterval(0);
  QObject::connect(&t, &QTimer::timeout, [&] {
    escribibles << (w.cmdBorra->isEnabled() || w.cmdBorraNifSinA->isEnabled() || w.cmdOculta->isEnabled() ||
                    w.cmdDepurar->isEnabled() || w.GNif->isEnabled());
    QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
  });
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Yes);
  t.start();
  w.cmdBorra->click();
  t.stop();
  ASSERT_FALSE(escribibles.isEmpty());
  EXPECT_FALSE(escribibles.contains(true));
  EXPECT_TRUE(w.isVisible());
  // The marked addresses 2 to 8 not in use are gone; the used one stays.
  EXPECT_EQ(filasDe(v.s, "SELECT dir_nif, dir_ndir FROM DirCon WHERE Dir_Nif = 'A1111111'"), "A1111111-1");
  EXPECT_FALSE(w.EnProceso);
  EXPECT_TRUE(w.cmdBorraNifSinA->isEnabled());
  EXPECT_TRUE(w.GNif->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(frmPurgaNif, LaFichaDeClienteRecorreLasCuentasDelNif) {
  Ventana v;
  v.s.c("Rakoval").execute("UPDATE DirCon SET Dir_Tel = '912345678', Dir_Pis = '2', Dir_Pue = 'B', Dir_Pro = 'MADRID' "
                           "WHERE Dir_Nif = 'A1111111'");
  frmPurgaNif w;
  MMain::ConexionContaEmisor.clear();
  w.ChkNif->click();  // A1111111, summary and sheet open
  EXPECT_TRUE(w.PicFicCli->isVisibleTo(&w));
  EXPECT_TRUE(w.lblSin->isVisibleTo(&w));
  EXPECT_EQ(w.lblSin->text(), "SIN CLIENTE");
  EXPECT_EQ(w.Lblcif->text(), " ");
  EXPECT_EQ(w.Lblcodcli->text(), "");
  v.s.c("TnCon7").execute("ALTER TABLE Mayor ADD May_Titulo NVARCHAR(40)");
  v.s.c("TnCon7").execute("INSERT INTO Mayor (may_cuenta, may_nif, ndir, May_Titulo) VALUES ('4300001', 'A1111111', 1, "
                          "'ANA'), ('4300002', 'A1111111', 2, 'ANA'), ('4300003', 'A1111111', 9, 'ANA'), "
                          "('4300009', 'D4444444', 1, 'D')");
  MMain::ConexionContaEmisor = v.s.cadena("TnCon7");
  w.CargaCuentasNif("A1111111");
  EXPECT_FALSE(w.lblSin->isVisibleTo(&w));
  EXPECT_FALSE(w.CliAnt->isEnabled());
  EXPECT_TRUE(w.CliSig->isEnabled());
  EXPECT_EQ(w.Lblcodcli->text(), " 4300001");
  EXPECT_EQ(w.Lblnom->text(), " GARCIA LOPEZ ANA");
  EXPECT_EQ(w.Lbltel->text(), " 912 34 56 78");
  EXPECT_EQ(w.Lbldir->text(), " CL MAYOR 3 - 2 B ");
  EXPECT_EQ(w.lblNDir->text(), "1");
  w.CliSig->trigger();
  EXPECT_EQ(w.lblNDir->text(), "2");
  EXPECT_TRUE(w.CliAnt->isEnabled());
  w.CliSig->trigger();  // the third account points to an address that is gone
  EXPECT_FALSE(w.CliSig->isEnabled());
  EXPECT_EQ(w.Lblcodcli->text(), "");
  EXPECT_TRUE(w.lblSin->isVisibleTo(&w));
  w.CliAnt->trigger();
  EXPECT_EQ(w.Lblcodcli->text(), " 4300002");
  w.CargaCuentasNif("D4444444");
  EXPECT_FALSE(w.CliAnt->isEnabled());
  EXPECT_FALSE(w.CliSig->isEnabled());
  MMain::ConexionContaEmisor.clear();
}

TEST(frmDepuraNif, OcultaYMuestraPorNifDireccionYPais) {
  Ventana v;
  db::Connection& r = v.s.c("Rakoval");
  r.execute("UPDATE DirCon SET Dir_Pais = 'ES'");
  r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Pais, Dir_Baja) VALUES ('P1', 1, 'FR', ''), ('P1', 1, 'PT', 'N'), "
            "('P1', 1, 'PT', 'N'), ('P1', 1, NULL, NULL)");
  auto baja = [&](const QString& pais) {
    QStringList t;
    for (auto rs = r.query("SELECT Dir_Baja FROM DirCon WHERE Dir_Nif = 'P1' AND " +
                           (pais.isEmpty() ? QString("Dir_Pais IS NULL") : "Dir_Pais = " + db::quote(pais)));
         !rs->eof(); rs->moveNext())
      t << (rs->value(0).isNull() ? QString("null") : rs->value(0).toString());
    return t.join(',').toStdString();
  };
  testing_support::ScriptedMessages msgs;
  frmDepuraNif w;
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Depuración de direcciones"));
  EXPECT_EQ(w.cmbFil->currentText(), "TODAS");
  ASSERT_EQ(w.GNif->filas(), 13);
  w.cmbFil->setCurrentIndex(1);  // SOLO VISIBLES: everything but A1111111-2
  ASSERT_EQ(w.GNif->filas(), 12);
  auto fila = [&](const char* nif, const QVariant& pais) {
    for (int i = 0; i < w.GNif->filas(); ++i) {
      w.GNif->setRow(i);
      if (w.GNif->valor("dir_nif").toString() == nif && w.GNif->valor("Pais") == pais) return true;
    }
    return false;
  };
  ASSERT_TRUE(fila("P1", "PT"));
  w.Desmarcar->trigger();  // visible already: nothing
  EXPECT_EQ(baja("PT"), "N,N");
  w.Marcar->trigger();  // both equal rows go together, the other countries stay
  EXPECT_EQ(baja("PT"), "S,S");
  EXPECT_EQ(baja("FR"), "");
  EXPECT_EQ(w.GNif->filas(), 10);
  EXPECT_EQ(w.GNif->valor("dir_nif").toString(), "P1");  // the next not below it
  ASSERT_TRUE(fila("P1", QVariant()));
  Q_EMIT w.GNif->DobleClick();  // a row without country
  EXPECT_EQ(baja(""), "S");
  ASSERT_TRUE(fila("X1", "ES"));
  w.Marcar->trigger();  // nothing after it: the last row
  EXPECT_EQ(w.GNif->Row(), w.GNif->filas() - 1);
  w.cmbFil->setCurrentIndex(2);  // SOLO OCULTAS
  ASSERT_TRUE(fila("P1", QVariant()));
  w.Desmarcar->trigger();
  EXPECT_EQ(baja(""), "N");
  w.show();
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmDepuraNif.png");
  w.Filtro->trigger();
  EXPECT_TRUE(w.GNif->FilterBar());
  w.Sale();  // the exit button with the filter bar shown: the bar goes, the window stays
  EXPECT_FALSE(w.GNif->FilterBar());
  EXPECT_TRUE(w.isVisible());
  // F3 shows the filter bar again; the first Esc hides it, the second closes.
  auto pulsa = [&](int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  };
  pulsa(Qt::Key_F3);
  EXPECT_TRUE(w.GNif->FilterBar());
  pulsa(Qt::Key_Escape);
  EXPECT_FALSE(w.GNif->FilterBar());
  EXPECT_TRUE(w.isVisible());
  pulsa(Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(msgs.asked().empty());
  r.execute("DELETE FROM DirCon WHERE Dir_Baja = 'S'");
  w.CargarLista();
  EXPECT_EQ(w.GNif->filas(), 0);
  EXPECT_FALSE(w.Marcar->isEnabled());
  EXPECT_FALSE(w.Filtro->isEnabled());
}

}  // namespace

// An assignment of a kept address killed between two catalogs (its company
// catalog committed, the register not); meanwhile another workstation adds
// an address of the tax number and points a client at it. Opening the
// window finishes the noted run and says so: the register gets its letters,
// the new address stays active and the client where that workstation left it.
TEST(frmPurgaNif, AlAbrirTerminaUnaAsignacionInterrumpida) {
  Ventana v;
  v.s.c("empresas").execute("INSERT INTO Empresas VALUES (1, 'X', 1)");
  v.s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (7, 'A1111111', 2, NULL, NULL, NULL), "
                          "(8, 'A1111111', 2, NULL, NULL, NULL)");
  QProcess kill;
  kill.start(PUESTO_DIRECCION, {v.s.cadena(), v.s.servidor().connectionString("empresas"), "A1111111", "1", "1"});
  ASSERT_TRUE(kill.waitForReadyRead(60000)) << kill.readAllStandardError().toStdString();
  ASSERT_EQ(kill.readLine().trimmed(), "1");
  kill.kill();
  ASSERT_TRUE(kill.waitForFinished(10000));
  const bool servidor = db::ConnectionInfo::parse(v.s.cadena()).engine() == db::Engine::PostgreSQL;
  v.s.c("Rakoval").execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Baja, Revision) "
                           "VALUES ('A1111111', 3, 'GARCIA', 'N', '')");
  v.s.c("TnEmp1").execute("UPDATE Clientes SET Cli_ndircli = 3 WHERE Cli_cod = 8");
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  frmPurgaNif w;
  if (servidor) {
    EXPECT_TRUE(msgs.asked().empty());  // one commit held the whole run
  } else {
    ASSERT_EQ(msgs.asked().size(), 1u);
    EXPECT_EQ(msgs.asked()[0].text,
              QString::fromUtf8("Se ha completado la asignación de dirección que quedó interrumpida (NIF A1111111)."));
  }
  QStringList direcciones, clientes;
  for (auto rs = v.s.c("Rakoval").query("SELECT Dir_NDir, Dir_Baja, Revision FROM DirCon WHERE Dir_Nif = 'A1111111' "
                                        "ORDER BY 1");
       !rs->eof(); rs->moveNext())
    direcciones << rs->value(0).toString() + rs->value(1).toString() + rs->value(2).toString();
  for (auto rs = v.s.c("TnEmp1").query("SELECT Cli_cod, Cli_ndircli FROM Clientes ORDER BY 1"); !rs->eof(); rs->moveNext())
    clientes << rs->value(0).toString() + ":" + rs->value(1).toString();
  EXPECT_EQ(direcciones, QStringList({"1NR", "2SR", "3N"}));
  EXPECT_EQ(clientes, QStringList({"7:1", "8:3"}));
  EXPECT_TRUE(NifsPendientes(w.entorno(), MMain::ConexionPrincipal()).isEmpty());
}

// An assignment of A1111111's address 1 killed on another workstation once
// its first catalog was committed, then the company's table of clients gone
// (the company catalog still there): its note cannot be finished.
void anotaAtascada(Ventana& v) {
  v.s.c("empresas").execute("INSERT INTO Empresas VALUES (1, 'X', 1)");
  v.s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (7, 'A1111111', 2, NULL, NULL, NULL)");
  QProcess kill;
  kill.start(PUESTO_DIRECCION, {v.s.cadena(), v.s.servidor().connectionString("empresas"), "A1111111", "1", "1"});
  ASSERT_TRUE(kill.waitForReadyRead(60000)) << kill.readAllStandardError().toStdString();
  ASSERT_EQ(kill.readLine().trimmed(), "1");
  kill.kill();
  ASSERT_TRUE(kill.waitForFinished(10000));
  v.s.c("TnEmp1").execute("DROP TABLE Clientes");
}

// A noted assignment whose company table is gone (the company catalog still
// there) cannot be finished: opening the window says so, naming the table,
// and asks (with no unit of work open) whether to drop the note; answered
// Yes, the note goes and the next opening says nothing.
TEST(frmPurgaNif, AlAbrirUnaAsignacionQueNoSePuedeTerminarSeDiceYSeDescarta) {
  Ventana v;
  if (db::ConnectionInfo::parse(v.s.cadena()).engine() == db::Engine::PostgreSQL) GTEST_SKIP() << "nothing noted there";
  ASSERT_NO_FATAL_FAILURE(anotaAtascada(v));
  {
    testing_support::ScriptedMessages msgs;
    msgs.button(seam::Yes);
    frmPurgaNif w;
    ASSERT_EQ(msgs.asked().size(), 1u);
    EXPECT_TRUE(msgs.asked()[0].text.startsWith(
        QString::fromUtf8("La asignación de dirección anotada del NIF A1111111 (dirección 1) no se puede completar: "
                          "falta la tabla Clientes de tnemp1. Quedan ")))
        << msgs.asked()[0].text.toStdString();
    EXPECT_TRUE(msgs.asked()[0].text.contains(QString::fromUtf8("¿Desea descartar esa nota?")));
  }
  EXPECT_EQ(v.s.c("empresas").query("SELECT COUNT(*) FROM DireccionFijaPendiente")->value(0).toInt(), 0);
  testing_support::ScriptedMessages msgs;
  frmPurgaNif w;
  EXPECT_TRUE(msgs.asked().empty());
}

// The same note left after the window opened: a batch run says it (naming
// the table) and asks whether to drop it (no unit of work or lock open, as
// the test program checks of every box), and writes nothing; answered Yes,
// the note goes.
TEST(frmPurgaNif, UnLoteQueTopaConUnaAsignacionQueNoSePuedeTerminarLaOfreceDescartar) {
  Ventana v;
  if (db::ConnectionInfo::parse(v.s.cadena()).engine() == db::Engine::PostgreSQL) GTEST_SKIP() << "nothing noted there";
  frmPurgaNif w;
  w.chkTodosNif->click();
  w.chkTodos->click();
  ASSERT_GT(w.GNif->filas(), 0);
  ASSERT_NO_FATAL_FAILURE(anotaAtascada(v));
  const QString antes = v.una("SELECT COUNT(*) FROM DirCon WHERE Dir_Baja = 'S'");
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Yes).button(seam::Yes);
  w.cmdOculta->click();
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(msgs.asked()[0].text, PreguntaInicio());
  EXPECT_TRUE(msgs.asked()[1].text.contains(QString::fromUtf8("no se puede completar: falta la tabla Clientes de tnemp1")))
      << msgs.asked()[1].text.toStdString();
  EXPECT_TRUE(msgs.asked()[1].text.contains(QString::fromUtf8("¿Desea descartar esa nota?")));
  EXPECT_EQ(v.una("SELECT COUNT(*) FROM DirCon WHERE Dir_Baja = 'S'"), antes);
  EXPECT_EQ(v.s.c("empresas").query("SELECT COUNT(*) FROM DireccionFijaPendiente")->value(0).toInt(), 0);
  EXPECT_FALSE(w.EnProceso);
}
