// The employees' cash book, the cash close and the cash listing offscreen,
// each driven through its toolbar and keys and photographed (the PNG files
// beside the test program); and their two reports printed to PDF from an
// office laid out by MorvanInstala.

#include "cash/FrmCaja.h"
#include "cash/FrmCajaEmp.h"
#include "cash/Inicio.h"
#include "cash/frmCierreCaja.h"
#include "cash/frmCtrCaja.h"
#include "cash/frmLCaja.h"
#include "CajaAgentesPrueba.h"

#include "output/FrmLisCrN.h"

#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using caja_prueba::Agentes;
using testing_support::ScriptedMessages;

void foto(QWidget& w, const char* nombre) {
  w.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/" + nombre));
}

void tecla(QWidget* w, int k, const QString& texto = {}) {
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &r);
}

void enter(QWidget* w) {
  QKeyEvent p(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
}

template <typename T>
void alMostrarse(std::function<void(T*)> accion) {
  auto paso = std::make_shared<std::function<void()>>();
  auto intentos = std::make_shared<int>(0);
  *paso = [=] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
        accion(t);
        return;
      }
    if (++*intentos < 300) QTimer::singleShot(10, *paso);
  };
  QTimer::singleShot(0, *paso);
}

TEST(VentanaCajaAgentes, AddALineThroughTheKeysAndCancelACollection) {
  Agentes e;
  e.DiaCompleto();
  e.linea(30, Agentes::Dia(), 1, "SALDO CIERRE EFECTIVO", 0, 40, "E", "C", Agentes::Dia());
  ScriptedMessages msgs;
  msgs.text("9");  // the account length, asked on the first showing
  FrmCaja w;
  w.Carga();
  w.txtFInicio->setValue(Agentes::Dia());
  w.txtFFin->setValue(Agentes::Dia());
  w.CargaGrid();
  w.logica().DigitosCuenta = 9;
  EXPECT_EQ(w.GCaja->filas(), 5);
  EXPECT_EQ(w.txtSaldo->text(), "-22,00");
  EXPECT_FALSE(w.TnTool1->BotonActivo(10));  // "V Previa": the first day is closed
  EXPECT_TRUE(w.TnTool1->BotonActivo(11));
  foto(w, "cash_caja_agentes.png");

  w.TnTool1->Pulsa(2);  // Add
  EXPECT_TRUE(w.fraDat->isVisible());
  EXPECT_FALSE(w.txtSDebe->isVisible());
  EXPECT_TRUE(w.txtFInicio->isReadOnly());
  EXPECT_EQ(w.txtET->text(), "E");
  EXPECT_EQ(w.txtConta->text(), "N");
  w.Txtfec->setText("04/03/2021");
  w.Txtcodage->setText("1");
  w.Txtcon->setText("GASOLINA");
  w.Txthaber->setText("12,5");
  foto(w, "cash_caja_agentes_linea.png");
  enter(w.txtConta);  // "N": account "0" and the line saved
  EXPECT_FALSE(w.fraDat->isVisible());
  EXPECT_EQ(e.cuenta("Caja WHERE Caj_des = 'GASOLINA' AND Caj_haber = 12.5 AND Caj_CtaCtb = '0'"), 1);

  // A collection left with Esc in the real dialog writes nothing.
  w.TnTool1->Pulsa(2);
  w.Txtfec->setText("05/03/2021");
  w.Txtcodage->setText("1");
  w.txtOper->setText("F");
  bool visto = false;
  alMostrarse<frmCtrCaja>([&](frmCtrCaja* d) {
    visto = true;
    EXPECT_EQ(d->Txtcon->text(), "PAGO DUDEREA");
    d->Cancelar();
  });
  enter(w.txtOper);
  EXPECT_TRUE(visto);
  EXPECT_FALSE(w.fraDat->isVisible());
  EXPECT_EQ(e.cuenta("Entregas"), 4);
  EXPECT_EQ(e.cuenta("CajaEmp"), 2);

  // The grid's filter bar narrows the list and the report's work table.
  w.GCaja->setFilterBar(true);
  w.GCaja->setFilterText(9, "LINEA");
  w.GCaja->FiltrarGrid();
  w.logica().TomaFilas(w.GCaja->Recordset());
  EXPECT_EQ(w.GCaja->filas(), 1);
  EXPECT_DOUBLE_EQ(w.logica().txtSDebe, 10);
  msgs.allowUnscripted();  // no report definitions in this office
  w.logica().ImprimeListadoCaja(QDir::temp().filePath("sin_definicion.pdf"));
  EXPECT_EQ(e.cuenta("PC01LisCajaAgentes"), 1);
  EXPECT_EQ(e.valor("SELECT Caj_des FROM PC01LisCajaAgentes").toString(), "LINEA CAJA");

  // Esc closes the entry line first, then the window.
  w.TnTool1->Pulsa(2);
  w.Salir();
  EXPECT_FALSE(w.fraDat->isVisible());
  EXPECT_TRUE(w.isVisible());
  w.Salir();
  EXPECT_FALSE(w.isVisible());
}

// A date typed into "F. Inicial": the toolbar's "Salir" leaves at the first
// click; Esc there leaves the filter for the grid first.
TEST(VentanaCajaAgentes, SalirAfterATypedDateLeavesAtTheFirstClick) {
  Agentes e;
  e.DiaCompleto();
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  for (const bool conEsc : {true, false}) {
    FrmCaja w;
    w.Carga();
    w.logica().DigitosCuenta = 9;
    w.show();
    w.txtFInicio->setFocus();
    w.txtFInicio->selectAll();
    for (const QChar c : QStringLiteral("01032021")) tecla(w.txtFInicio, c.unicode(), QString(c));
    ASSERT_TRUE(w.txtFInicio->isModified());
    if (conEsc) {
      tecla(w.txtFInicio, Qt::Key_Escape);
      EXPECT_TRUE(w.isVisible());
      EXPECT_TRUE(w.GCaja->isAncestorOf(w.focusWidget()) || w.focusWidget() == w.GCaja);
    } else {
      w.TnTool1->Pulsa(15);
      EXPECT_FALSE(w.isVisible());
    }
  }
}

TEST(VentanaCajaAgentes, TheAccountLengthAskedOnShowingACancelDoesNotLoop) {
  Agentes e;
  ScriptedMessages msgs;
  msgs.cancel();
  FrmCaja w;
  w.show();
  EXPECT_EQ(w.logica().DigitosCuenta, 0);
  EXPECT_EQ(msgs.asked().size(), 1u);
  w.hide();
  msgs.text("x").text("6");
  w.show();
  EXPECT_EQ(w.logica().DigitosCuenta, 6);
  w.hide();
  w.show();  // kept: not asked again
  EXPECT_EQ(msgs.asked().size(), 3u);
  EXPECT_EQ(w.txtCtaCtb->maxLength(), 6);
}

TEST(VentanaCierreCaja, TheExampleCloseThroughItsToolbar) {
  Agentes e;
  const QDate d = Agentes::Dia();
  e.linea(1, d, 1, "COBROS", 150, 0, "E");
  e.linea(2, d, 1, "TALONES", 80, 0, "T");
  ScriptedMessages msgs;
  frmCierreCaja w;
  w.logica().FecCierre = d;
  w.Carga();
  EXPECT_EQ(w.txtTotEfec->text(), "150,00");
  EXPECT_EQ(w.txtTraTal->text(), "80,00");
  EXPECT_EQ(w.txtFecAper->Value(), QDate(2021, 3, 8));
  EXPECT_TRUE(w.chkApertura->isChecked());
  w.txtEmp->setText("1");
  w.txtTraEfec->setText("100");
  Q_EMIT w.txtTraEfec->textEdited("100");
  EXPECT_EQ(w.txtTotS->text(), "50,00");
  foto(w, "cash_cierre_caja.png");
  msgs.button(seam::Ok);
  w.PulsaBoton(1);
  EXPECT_EQ(msgs.last().text, "Proceso realiado.");
  EXPECT_EQ(e.cuenta("Caja"), 6);
}

TEST(VentanaLCaja, OpensOnTheMonthOfTheWorkingYear) {
  Agentes e;
  frmLCaja w;
  EXPECT_EQ(w.txtFInicio->Value(), QDate(2021, QDate::currentDate().month(), 1));
  EXPECT_EQ(w.txtSoloCierre->text(), "N");
  w.txtEmpIni->setText("0");
  w.txtEmpFin->setText("9");
  foto(w, "cash_listado_caja.png");
}

// ---- the reports -----------------------------------------------------------------------------

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Both cash books printed through their toolbars' print button, from lines
// whose totals reach nine figures: the totals the window adds up print
// whole, with their marks and sign, on the report the preview shows.
TEST(InformesCajaAgentes, LosTotalesDeNueveCifrasSalenEnterosAlImprimirDesdeLaVentana) {
  Agentes e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  msgs.text("9");  // the account length, asked on the first showing
  QTemporaryDir raiz;
  MMain::RutaPrograma = raiz.path();
  QDir().mkpath(raiz.filePath("informes"));
  for (const char* f : {"LisCajaEmpresa.json", "LisCajaAgentes.json"})
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, raiz.filePath("informes/") + f));
  // Debit 123.456.789,12 and credit 987.654.321,98, each of two lines.
  const QDate hoy = QDate::currentDate();
  e.linea(1, Agentes::Dia(), 1, "ENTRADA UNO", 100000000, 0);
  e.linea(2, Agentes::Dia(), 1, "ENTRADA DOS", 23456789.12, 0);
  e.linea(3, Agentes::Dia(), 1, "SALIDA UNO", 0, 500000000);
  e.linea(4, Agentes::Dia(), 1, "SALIDA DOS", 0, 487654321.98);
  e.lineaEmpresa(1, hoy, 0, "ENTRADA UNO", 100000000, 0);
  e.lineaEmpresa(2, hoy, 0, "ENTRADA DOS", 23456789.12, 0);
  e.lineaEmpresa(3, hoy, 0, "SALIDA UNO", 0, 500000000);
  e.lineaEmpresa(4, hoy, 0, "SALIDA DOS", 0, 487654321.98);

  // The report the preview holds, to a PDF, its text and first page kept.
  const auto impreso = [&](const char* foto) {
    EXPECT_TRUE(FrmLisCrN::Existe());
    if (!FrmLisCrN::Existe() || !FrmLisCrN::Instancia()->Crp) return QString();
    FrmLisCrN* visor = FrmLisCrN::Instancia();
    const QString pdf = raiz.filePath(QString::fromLatin1(foto) + ".pdf");
    visor->Crp->toPdf(pdf);
    visor->close();
    QCoreApplication::processEvents();
    QProcess png;
    png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                           QCoreApplication::applicationDirPath() + "/" + foto});
    EXPECT_TRUE(png.waitForFinished(30000));
    return pdfText(pdf);
  };
  const auto enteros = [](const QString& texto, const char* libro) {
    for (const char* t : {"123.456.789,12", "987.654.321,98", "-864.197.532,86"})
      EXPECT_TRUE(texto.contains(t)) << libro << ": " << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("###")) << libro << "\n" << texto.toStdString();
  };

  FrmCaja agentes;
  agentes.Carga();
  agentes.txtFInicio->setValue(Agentes::Dia());
  agentes.txtFFin->setValue(Agentes::Dia());
  agentes.CargaGrid();
  EXPECT_EQ(agentes.txtSaldo->text(), "-864.197.532,86");
  agentes.TnTool1->Pulsa(6);  // Print
  enteros(impreso("cash_caja_agentes_ventana_totales"), "LisCajaAgentes");
  agentes.close();

  FrmCajaEmp empresa;
  empresa.Inicia();
  EXPECT_EQ(empresa.txtSaldo->text(), "-864.197.532,86");
  empresa.TnTool1->Pulsa(6);  // Print
  enteros(impreso("cash_caja_empresa_ventana_totales"), "LisCajaEmpresa");
  empresa.close();
  MMain::RutaPrograma.clear();
}

TEST(InformesCajaAgentes, BothListingsPrintFromAnInstalledOffice) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 1;
  MMain::NomEmpresa30 = QString("EMPRESA UNO").leftJustified(30);
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  auto& bd = MMain::ConexionBDEmpresa();
  bd.execute("DELETE FROM Empleados WHERE Emp_Cod = 1");
  bd.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Cta) VALUES (1, 'ANA AGENTE', '4300001')");
  bd.execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_Exp, Caj_ET, Caj_Conta, "
             "Caj_CtaCtb) VALUES (1, ?, 1, 'LINEA DE PRUEBA', 125.5, 0, 0, 'E', 'N', '0')",
             {QDate(2021, 3, 5)});

  ScriptedMessages msgs;
  FrmCajaLogica caja(bd);
  caja.txtFInicio = caja.txtFFin = QDate(2021, 3, 5);
  caja.CargaGrid();
  // Totals of nine figures print whole, with their marks and sign.
  caja.txtSDebe = 987654321.98;
  caja.txtSHaber = 123456789.12;
  caja.txtSaldo = -864197532.86;
  const QString pdf1 = raiz.filePath("caja.pdf");
  ASSERT_TRUE(caja.ImprimeListadoCaja(pdf1));
  EXPECT_TRUE(bd.tableExists("PC01LisCajaAgentes"));
  QString texto = pdfText(pdf1).simplified();
  {
    QProcess png;
    png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf1,
                           QCoreApplication::applicationDirPath() + "/cash_caja_agentes_totales"});
    EXPECT_TRUE(png.waitForFinished(30000));
  }
  for (const char* t : {"CAJA DE EMPLEADOS", "Periodo: 05/03/2021 al 05/03/2021", "LINEA DE PRUEBA", "ANA AGENTE",
                        "125,50", "EMPRESA UNO", "987.654.321,98", "123.456.789,12", "-864.197.532,86"})
    EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();

  frmLCajaLogica lista(bd);
  lista.txtFInicio = lista.txtFFin = QDate(2021, 3, 5);
  lista.txtEmpIni = "0";
  lista.txtEmpFin = "9";
  const QString pdf2 = raiz.filePath("listado.pdf");
  ASSERT_TRUE(lista.ImprimeListado(false, pdf2));
  texto = pdfText(pdf2).simplified();
  for (const char* t : {"LISTADO DE CAJA", "1 - EMPRESA UNO", "LINEA DE PRUEBA", "ANA AGENTE", "125,50"})
    EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
  EXPECT_EQ(lista.txtEmpIni, "0");  // the employees stay, the rest is reset
  EXPECT_NE(lista.txtFInicio, QDate(2021, 3, 5));
  EXPECT_TRUE(msgs.asked().empty());

  testing_support::cierraOficina();
  MMain::CodEmpresa = 0;
}

}  // namespace
