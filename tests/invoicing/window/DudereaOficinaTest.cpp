// The invoice of three rates typed through the invoice window of the demo
// company as MorvanInstala lays it out (fee mode on), at 2 and at 3 decimals,
// for a client withheld 15 %: each line stores its amount, discount and base
// at the company's decimals; the totals panel adds up beside its total; the
// fixed layout F2 prints each line's stored amount and discount, and the
// lines less their discounts add up to the bases kept.
//   2,5 x 0,87 at 21 % = 2,175      (2,18 at 2 decimals)
//   0,5 x 20,01 at 10 % = 10,005     (10,01 at 2)
//   2 x 14,50 at 4 % less 10 %: 29,00 less 2,90
//   1,5 x 15,00 at 21 % less 3 %: 22,50 less 0,675 (0,68 at 2)
// At 2: bases 60,11, quotas 7,09, withholding 9,015 -> 9,02, total 58,18.
// At 3: bases 60,105 -> 60,11, quotas 7,0845 -> 7,08, withholding 9,01575 ->
// 9,02, total 58,17.

#include "app/DudereaTecleada.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/window/FraDatos.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/FrmdudereaPrueba.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "support/OtroPuestoMientras.h"
#include "support/PantallaReal.h"
#include "support/ScriptedMessages.h"
#include "support/Teclado.h"
#include "support/TestDatabase.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testing_support::tecla;

QAction* boton(QToolBar* t, const QString& texto) {
  for (QAction* a : t->actions())
    if (a->text() == texto) return a;
  return nullptr;
}

double importe(const QString& s) { return QString(s).remove('.').replace(',', '.').toDouble(); }

// An amount as a line prints it: every decimal it keeps, the cents at least.
QString conSusDecimales(double x) {
  QString s = QString::number(x, 'f', 4).remove(QRegularExpression("0{1,2}$"));
  return s.replace('.', ',');
}

class DudereaOficina : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::Ejercicio = "2021";
    ASSERT_NO_FATAL_FAILURE(testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
    // The company's settings, as the login loads them.
    carga();
    pdf = raiz.path() + "/duderea.pdf";
    Emitir::Ganchos().ExportaPDF = duderea_nueva::ExportaAPdf(pdf);
    mdi.resize(1280, 800);
    mdi.show();
  }
  void TearDown() override {
    if (w) w->CierraSinPreguntar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Emitir::RestableceGanchos();
    MMain::InicioEmpresa = inicio;
    testing_support::cierraOficina();
    MMain::ReiniciaDatosEmpresa();
  }

  // The company's settings as the login loads them; closing the window
  // keeps the company open, as when the program starts on it.
  static void carga() {
    MMain::CargarDatosEmpresa(1);
    MMain::InicioEmpresa = "S";
  }

  // Invoice `numero` of client 1, with no lines, shown in the window opened
  // afresh and in front, a line being added.
  void abreNueva(int numero) {
    MMain::ConexionBDEmpresa().execute(
        "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_tot, Fac_Bas, Fac_est, Fac_Ent, "
        "Fac_EstCon, Fac_EstCGtos, Fac_ban, Fac_Colab) VALUES ('01', 2021, ?, 1, ?, ?, 0, 0, NULL, 0, 'N', '', 1, 0)",
        {numero, QDate(2021, 3, 4), QDate(2021, 3, 31)});
    if (w) w->CierraSinPreguntar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Frmduderea::Abre(&mdi);
    ASSERT_NE(w, nullptr);
    w->parentWidget()->showMaximized();
    ASSERT_TRUE(testing_support::activaVentana(w));
    w->MuestraFact(numero, "01", 2021);
    boton(w->Lineas()->TnTool(), "Añadir")->trigger();
    QApplication::processEvents();
  }

  QString textoPdf() {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  testing_support::TestServer server;
  QTemporaryDir raiz;
  frmduderea_prueba::AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  QMdiArea mdi;
  Frmduderea* w = nullptr;
  QString pdf, inicio = MMain::InicioEmpresa;
};

}  // namespace

TEST_F(DudereaOficina, TresTiposTecleadosSumanEnElPanelYEnLaPagina) {
  auto& bd = MMain::ConexionBDEmpresa();
  ASSERT_EQ(MMain::ControlTasas, "S");  // the demo company as shipped
  bd.execute("UPDATE Clientes SET Cli_Ret = 15 WHERE Cli_cod = 1");
  // Its lines carry their employee: the office has one.
  ASSERT_TRUE(MMain::ControlEmpleadosDuderea);
  bd.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (1, 'LUIS')");
  struct Guardada {
    double tli, cdto, biva;
  };
  struct Caso {
    int decimales;
    std::vector<Guardada> lineas;
    double ret, tot;
  };
  const Caso casos[] = {
      {2, {{2.18, 0, 2.18}, {10.01, 0, 10.01}, {29, 2.90, 26.10}, {22.50, 0.68, 21.82}}, 9.015, 58.18},
      {3, {{2.175, 0, 2.175}, {10.005, 0, 10.005}, {29, 2.90, 26.10}, {22.50, 0.675, 21.825}}, 9.01575, 58.17},
  };
  int numero = 900;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.decimales);
    // The company's decimals set as its window sets them.
    MMain::ConexionPrincipal().execute("UPDATE Empresas SET EMP_NDec = ? WHERE emp_cod = ?",
                                       {k.decimales, MMain::CodEmpresa});
    carga();
    ASSERT_EQ(MMain::DecimalesEmpresa, k.decimales);
    ASSERT_NO_FATAL_FAILURE(abreNueva(++numero));
    struct Tecleada {
      const char *cantidad, *descripcion, *precio, *descuento, *tipo;
    };
    for (const Tecleada& t : {Tecleada{"2,5", "UNO", "0,87", "0", "21"}, Tecleada{"0,5", "DOS", "20,01", "0", "10"},
                              Tecleada{"2", "TRES", "14,50", "10", "4"}, Tecleada{"1,5", "CUATRO", "15", "3", "21"}}) {
      // Date, quantity, free text, description, price, discount, rate,
      // withholding and fee as offered, employee.
      ASSERT_NO_FATAL_FAILURE(duderea_nueva::TecleaLinea(
          w, {"", t.cantidad, "0", t.descripcion, t.precio, t.descuento, t.tipo, "", "", "1"}, &msg));
    }
    auto rs = bd.query("SELECT fac_tli, fac_cdto, fac_biva FROM LinFac WHERE Serie = '01' AND Ejer = 2021 AND "
                       "Fac_cod = ? ORDER BY fac_lin",
                       {numero});
    for (const Guardada& g : k.lineas) {
      ASSERT_FALSE(rs->eof());
      EXPECT_NEAR(rs->value(0).toDouble(), g.tli, 1e-9);
      EXPECT_NEAR(rs->value(1).toDouble(), g.cdto, 1e-9);
      EXPECT_NEAR(rs->value(2).toDouble(), g.biva, 1e-9);
      rs->moveNext();
    }
    EXPECT_TRUE(rs->eof());
    auto cab = bd.query("SELECT Fac_ret, Fac_tot FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?",
                        {numero});
    EXPECT_NEAR(cab->value(0).toDouble(), k.ret, 1e-9);
    EXPECT_NEAR(cab->value(1).toDouble(), k.tot, 1e-9);

    // The panel adds up beside its total.
    const auto panel = [this](const char* nombre) { return w->findChild<TnControl::txtNum*>(nombre)->Value(); };
    EXPECT_NEAR(panel("Lbltot"), k.tot, 1e-9);
    EXPECT_NEAR(panel("Lblbasiva") + panel("Lblcuoiva") + panel("Lbltrec") - panel("Lbltret"), panel("Lbltot"), 1e-9)
        << panel("Lblbasiva") << " " << panel("Lblcuoiva") << " " << panel("Lbltret");
    QApplication::processEvents();
    EXPECT_TRUE(mdi.grab().save(QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QString("invoicing_duderea_oficina_%1.png").arg(k.decimales))));

    // The page: each line its stored amount, each discount as kept; the lines
    // less their discounts are the bases kept.
    QFile::remove(pdf);
    Emitir::Peticion p;
    p.formato = "F2";
    p.facturaDesde = p.facturaHasta = QString::number(numero);
    p.serie = "01";
    p.fechaDesde = "01/01/2021";
    p.fechaHasta = "31/12/2021";
    p.tipoSalida = 3;
    Emitir::EmiteZerorivu(p);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString t = textoPdf();
    double lineas = 0, descuentos = 0;
    for (const char* des : {"UNO", "DOS", "TRES", "CUATRO"}) {
      const auto m = QRegularExpression(QString(R"([^\n]*\b%1\b[^\n]*?(-?[\d.]+,\d+)[ \t]*(?=\n))").arg(des)).match(t);
      ASSERT_TRUE(m.hasMatch()) << des << "\n" << t.toStdString();
      lineas += importe(m.captured(1));
    }
    for (auto it = QRegularExpression(R"(Descuento[^\n]*?-([\d.]+,\d+))").globalMatch(t); it.hasNext();)
      descuentos += importe(it.next().captured(1));
    double guardadas = 0, bases = 0;
    for (const Guardada& g : k.lineas) guardadas += g.tli, bases += g.biva;
    EXPECT_NEAR(lineas, guardadas, 1e-9) << t.toStdString();
    EXPECT_NEAR(lineas - descuentos, bases, 1e-9) << t.toStdString();
    EXPECT_TRUE(t.contains(conSusDecimales(k.lineas[0].tli))) << t.toStdString();
  }
}

// Another workstation saves a line of the invoice while this window has it
// open with a line half typed (a program of this computer, then one of
// another computer): brought to the front, the window lists that line with
// the two it had, its total adds up to the lines listed, and the boxes of the
// line being typed keep what the user typed.
TEST_F(DudereaOficina, LaLineaDeOtroPuestoSeListaAlVolverConLaTecleadaIntacta) {
  auto& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (1, 'LUIS')");
  QWidget otra;  // another program's window, in front meanwhile
  otra.resize(200, 100);
  int numero = 960;
  for (const bool deOtroEquipo : {false, true}) {
    if (deOtroEquipo && !otro_equipo::Disponible()) continue;
    SCOPED_TRACE(deOtroEquipo ? "otro equipo" : "otro programa");
    ASSERT_NO_FATAL_FAILURE(abreNueva(++numero));
    for (const char* precio : {"50", "50"})
      ASSERT_NO_FATAL_FAILURE(duderea_nueva::TecleaLinea(w, {"", "1", "0", "LINEA", precio, "0", "21", "", "", "1"}, &msg));
    // The third line half typed: date, quantity, free text and description.
    for (const char* caja : {"", "3", "0", "TECLEADA"}) ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(caja));
    auto* rejilla = w->findChild<ui::grid::TnGrid*>("Gfac");
    ASSERT_EQ(rejilla->filas(), 2);

    otra.show();
    ASSERT_TRUE(testing_support::activaVentana(&otra));
    otro_puesto::Corre(LINEAS_PUESTO,
                       {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "linea-duderea",
                        QString::number(MMain::CodEmpresa), "01", "2021", QString::number(numero), "0", "1", "27.35",
                        "21", "DEL OTRO PUESTO", "1"},
                       deOtroEquipo, "grabada");
    ASSERT_EQ(bd.query("SELECT COUNT(*) FROM LinFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {numero})
                  ->value(0)
                  .toInt(),
              3);
    otra.hide();
    ASSERT_TRUE(testing_support::activaVentana(w));

    ASSERT_TRUE(testing_support::esperaHasta([&] { return rejilla->filas() == 3; }, 5000)) << rejilla->filas();
    double lineas = 0;
    for (int i = 0; i < rejilla->filas(); ++i) {
      rejilla->setRow(i);
      lineas += rejilla->valor("T").toDouble();
    }
    const auto panel = [this](const char* nombre) { return w->findChild<TnControl::txtNum*>(nombre)->Value(); };
    EXPECT_NEAR(panel("Lblbasiva"), lineas, 0.005);
    EXPECT_NEAR(panel("Lbltot"),
                bd.query("SELECT Fac_tot FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {numero})
                    ->value(0)
                    .toDouble(),
                1e-9);
    // The line being typed is as the user left it, the focus on its price.
    EXPECT_EQ(w->findChild<QLineEdit*>("Txtuds")->text(), "3,00");
    EXPECT_EQ(w->findChild<QLineEdit*>("Txtdes")->text(), "TECLEADA");
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>("txtBas"));
    // And it goes on and is saved beside the other workstation's.
    for (const char* caja : {"10", "0", "21", "", "", "1"}) ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(caja));
    EXPECT_EQ(rejilla->filas(), 4) << (msg.asked().empty() ? std::string() : msg.last().text.toStdString());
    EXPECT_TRUE(mdi.grab().save(QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QString("invoicing_duderea_otro_puesto_%1.png").arg(deOtroEquipo))));
  }
}
