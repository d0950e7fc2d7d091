// The batch emission window: the number list, the layout list of a program
// folder, the request handed to the emission, the register line, and the
// window offscreen in both modes.
#include "invoicing/generation/Frmemifac.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "invoicing/tools/FrmConfiguraDuderea.h"
#include "startup/Frmini1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <functional>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

TEST(FrmemifacLogica, ListaDeNumeros) {
  struct Caso {
    QString texto, limpio, numeros;
    QStringList rangos;
  };
  const Caso casos[] = {
      {"1800-850", "1800-850", "", {"850 AND 1800"}},
      {"5-5", "5-5", "", {"5 AND 5"}},
      {"1-5-9,3", "1-5-9,3", "3", {"1 AND 5", "5 AND 9"}},
      {",,7--9,,", "7-9", "", {"7 AND 9"}},
      {"4,4", "4,4", "4,4", {}},
      {"2, 35, 1586-1600, 1700, 1800-850", "2,35,1586-1600,1700,1800-850", "2,35,1700",
       {"1586 AND 1600", "850 AND 1800"}},
      {"", "", "", {}},
      {" - , ", "", "", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    EXPECT_EQ(FrmemifacLogica::LimpiaSeparadores(c.texto), c.limpio);
    QString numeros;
    QStringList rangos{"viejo"};
    FrmemifacLogica::AnalizaNumeros(c.texto, numeros, rangos);
    EXPECT_EQ(numeros, c.numeros);
    EXPECT_EQ(rangos, c.rangos);
  }
  // The bank number is the number before " -", whatever its width.
  EXPECT_EQ(FrmemifacLogica::NumeroBanco("0 - Todos."), 0);
  EXPECT_EQ(FrmemifacLogica::NumeroBanco("12 - BANCO"), 12);
  EXPECT_EQ(FrmemifacLogica::NumeroBanco("7 - CAJA"), 7);
  EXPECT_EQ(FrmemifacLogica::NumeroBanco("123 - OTRO"), 123);
}

namespace {

struct Programa : Empresa {
  Programa() {
    MMain::RutaPrograma = raiz.path() + "/prog";
    carpeta = MMain::RutaPrograma + "/Informes";
    QDir().mkpath(carpeta);
    for (const char* f : {"SlfacF2.json", "SlfacF2.rpt", "SLFACF12.RPT", "slfacf1a.json", "SlfacX9.json", "Slfacr1.json",
                          "SlfacR7.rpt", "SlfacF2.propio-20261218-041500.json", "Otro.rpt"}) {
      QFile q(carpeta + "/" + f);
      q.open(QIODevice::WriteOnly);
    }
    // A report left beside the program, outside its reports folder, is no
    // layout: the report engine would not find it to print.
    QFile suelto(MMain::RutaPrograma + "/SlfacF77.rpt");
    suelto.open(QIODevice::WriteOnly);
    principal().execute("INSERT INTO formatos (CodEmp, Apli, Formato, Descripcion) VALUES ('7','F','P001','MI FORMATO')");
    principal().execute("INSERT INTO formatos (CodEmp, Apli, Formato, Descripcion) VALUES ('8','F','P002','OTRA')");
    principal().execute("INSERT INTO Empresas (emp_cod, emp_nom) VALUES (7, 'EMPRESA')");
    principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,7,'A','NORMAL',0,'N')");
    MMain::TipoDuderea = "F2";
  }
  ~Programa() { MMain::TipoDuderea.clear(); }
  QString carpeta;
};

}  // namespace

TEST(FrmemifacLogica, FormatosDeLaCarpetaYDeLaEmpresa) {
  Programa e;
  FrmemifacLogica l;
  l.Carga();
  const auto& p = l.P();
  EXPECT_EQ(p.Lstforma, QStringList({"F12  - Formato Especial.", "F2  - Formato sin Logotipo.", "P001 - MI FORMATO",
                                     "R1 - Formato de Recibo.", "R7 - Formato Especial."}));
  EXPECT_EQ(p.LstformaSel, 1);
  EXPECT_FALSE(p.cmdModificarHabilitado);
  EXPECT_EQ(p.Caption, "Listado de Zerorivu");
  EXPECT_EQ(p.Lblforma, "Formato Duderea:");
  EXPECT_EQ(p.HelpContext, 1400);
  EXPECT_EQ(p.Lstban.value(0), "0 - Todos.");
  EXPECT_EQ(p.Txtfec[0], "01/01/2021");
  EXPECT_EQ(p.Txtfec[1], "31/12/2021");
  // A company layout code of four characters preselects its row.
  MMain::TipoDuderea = "P001";
  l.Inicializa();
  EXPECT_EQ(p.LstformaSel, 2);
  EXPECT_TRUE(p.cmdModificarHabilitado);
  // Receipts: only the receipt layouts, no company layout.
  l.Emitexto = "R";
  l.Inicializa();
  EXPECT_EQ(p.Lstforma, QStringList({"R1 - Formato de Recibo.", "R7 - Formato Especial."}));
  EXPECT_EQ(p.Caption, "Listado de Recibos");
  EXPECT_EQ(p.Lblforma, "Formato Recibo:");
  EXPECT_EQ(p.HelpContext, 1500);
  // No report file at all: the company's rows, nothing preselected.
  for (const QString& f : QDir(e.carpeta).entryList(QDir::Files)) QFile::remove(e.carpeta + "/" + f);
  l.Emitexto = "F";
  l.Inicializa();
  EXPECT_EQ(p.Lstforma, QStringList({"P001 - MI FORMATO"}));
  EXPECT_EQ(p.LstformaSel, -1);
  ScriptedMessages m;
  m.button(seam::Ok);
  l.G().EligeSerie = [](const QString& s) { return s; };
  l.P().Txtser = "A";
  EXPECT_FALSE(l.Emite(1));
  EXPECT_EQ(m.last().text, "No existen Formatos de Duderea/Recibos. Imposible Imprimir");
}

TEST(FrmemifacLogica, LaEmisionRecibeLosDieciochoArgumentos) {
  Programa e;
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec, Fac_est, Cli_cod) VALUES ('A', 2021, 4, ?, '', 1)",
                 {QDate(2021, 2, 1)});
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec, Fac_est, Cli_cod) VALUES ('A', 2021, 3, ?, 'E', 1)",
                 {QDate(2021, 2, 1)});
  std::vector<Emitir::Peticion> vistas;
  auto anterior = FrmemifacLogica::Emision();
  FrmemifacLogica::Emision() = [&](const Emitir::Peticion& p) { vistas.push_back(p); };
  // The company's default series from the program's INI file, and its first
  // invoice never emitted.
  Ficini::GrabarValorIni("Emp7", "SerDef", "A", "c:\\tornalw\\Zerorivu.ini");
  FrmemifacLogica l;
  l.G().EligeSerie = [](const QString& s) { return s; };
  l.Carga();
  auto& p = l.P();
  EXPECT_EQ(p.Txtser, "A");
  EXPECT_EQ(p.Txtfac[0], "4");
  p.Txtfac[0] = "1";
  EXPECT_FALSE(l.PrimeraZerorivUerie(p.Txtfac[0], "A", false));
  EXPECT_EQ(p.Txtfac[0], "4");
  p.Lstban << "12 - BANCO DOCE";
  p.LstbanSel = 1;
  p.Txtfac[1] = "20";
  p.Txtage = "7";
  p.txtClaImp = "CLA";
  p.txtCliI = "3";
  p.txtCliF = "9";
  p.Txtfec[0] = "01/02/2021";
  p.txtNumFac = "2,35,1586-1600";
  QObject ventana;
  const auto r = l.Emite(3, &ventana);
  ASSERT_TRUE(r);
  ASSERT_EQ(vistas.size(), 1u);
  const Emitir::Peticion& v = vistas[0];
  EXPECT_EQ(v.documento, "F");
  EXPECT_EQ(v.formato, "F2");
  EXPECT_EQ(v.tipoSalida, 3);
  EXPECT_EQ(v.bancoEmpresa, 12);
  EXPECT_EQ(v.facturaDesde, "4");
  EXPECT_EQ(v.facturaHasta, "20");
  EXPECT_EQ(v.serie, "A");
  EXPECT_EQ(v.fechaDesde, "01/02/2021");
  EXPECT_EQ(v.fechaHasta, "31/12/2021");
  EXPECT_EQ(v.ventana, &ventana);
  EXPECT_EQ(v.colaborador, "7");
  EXPECT_TRUE(v.claves.vacia());
  EXPECT_EQ(v.claseImpresion, "CLA");
  EXPECT_EQ(v.clienteDesde, "3");
  EXPECT_EQ(v.clienteHasta, "9");
  EXPECT_EQ(v.listaFacturas, "2,35");
  EXPECT_EQ(v.rangos, std::optional<QStringList>(QStringList{"1586 AND 1600"}));
  // Inicializa ran after the emission.
  EXPECT_EQ(p.txtCliI, "1");
  EXPECT_EQ(p.Txtage, "0");
  // A client bound that is not a whole number is refused: nothing emitted.
  ScriptedMessages m;
  m.button(seam::Ok);
  p.Txtser = "A";
  p.txtCliF = "9 OR 1=1";
  EXPECT_FALSE(l.Emite(1));
  EXPECT_EQ(m.last().text, "El código de cliente debe ser un número entero.");
  // An agent that is not a number goes to the agent picker.
  p.txtCliF = "999999";
  p.Txtage = "abc";
  QString buscado;
  l.G().EligeColaborador = [&](const QString& t) {
    buscado = t;
    return QString();
  };
  EXPECT_FALSE(l.ValidaCampos(1, false));
  EXPECT_EQ(buscado, "abc");
  EXPECT_EQ(vistas.size(), 1u);
  FrmemifacLogica::Emision() = anterior;
}

TEST(FrmemifacLogica, LineaDelRegistroMercantil) {
  Programa e;
  e.principal().execute(
      "UPDATE Empresas SET emp_tomo = '12', emp_folio = '3', emp_hoja = 'M-1', emp_regmer = 'ZZ', emp_reglibro = '0', "
      "emp_regsec = '8', emp_regotros = 'INSCRIPCION 1' WHERE emp_cod = 7");
  FrmemifacLogica l;
  l.Carga();
  const QString linea = "Registro Mercantil: , Libro: 0, Folio: 3, Tomo: 12, Hoja: M-1, Sección: 8 inscripcion 1";
  EXPECT_EQ(l.P().Txtreg, linea);
  EXPECT_EQ(e.principal().query("SELECT emp_reg FROM Empresas WHERE emp_cod = 7")->value(0).toString(), linea);
  // Enter without a change (blanks aside) writes nothing; a change is stored.
  l.P().Txtreg = "  " + linea + " ";
  EXPECT_FALSE(l.GrabaRegistro());
  l.P().Txtreg = "OTRA LINEA ";
  EXPECT_TRUE(l.GrabaRegistro());
  EXPECT_EQ(e.principal().query("SELECT emp_reg FROM Empresas WHERE emp_cod = 7")->value(0).toString().trimmed(),
            "OTRA LINEA");
  // Corrected at another workstation since: a change here is refused, said,
  // and the other line stays.
  e.principal().execute("UPDATE Empresas SET emp_reg = 'X' WHERE emp_cod = 7");
  l.P().Txtreg = "LA DE AQUI";
  {
    ScriptedMessages m;
    m.allowUnscripted();
    EXPECT_FALSE(l.GrabaRegistro());
    ASSERT_FALSE(m.asked().empty());
    EXPECT_TRUE(m.last().text.contains("modificado por otro usuario")) << m.last().text.toStdString();
  }
  EXPECT_EQ(e.principal().query("SELECT emp_reg FROM Empresas WHERE emp_cod = 7")->value(0).toString().trimmed(), "X");
  EXPECT_EQ(l.P().Txtreg, "LA DE AQUI");
  // One of the seven columns Null: no line.
  e.principal().execute("UPDATE Empresas SET emp_reg = NULL, emp_regsec = NULL WHERE emp_cod = 7");
  FrmemifacLogica n;
  n.Carga();
  EXPECT_TRUE(n.P().Txtreg.isEmpty());
}

TEST(FrmemifacVentana, DosModosConCaptura) {
  Programa e;
  ScriptedMessages m;
  m.allowUnscripted();
  auto* f = Frmemifac::Abre("F");
  EXPECT_EQ(f->windowTitle(), "Listado de Zerorivu");
  EXPECT_EQ(f->Lstforma->currentItem()->text(), "F2  - Formato sin Logotipo.");
  EXPECT_FALSE(f->cmdModificar->isEnabled());
  EXPECT_TRUE(f->Desactiva());
  f->chkZerorivu->setChecked(true);
  EXPECT_TRUE(f->fraSel->isHidden());
  EXPECT_FALSE(f->txtClaImp->isEnabled());
  f->chkZerorivu->setChecked(false);
  EXPECT_TRUE(f->grab().save(QCoreApplication::applicationDirPath() + "/frmemifac.png"));
  // Opened again for receipts while open: the same window switches.
  EXPECT_EQ(Frmemifac::Abre("R"), f);
  EXPECT_EQ(f->windowTitle(), "Listado de Recibos");
  EXPECT_EQ(f->Lblforma->text(), "Formato Recibo:");
  EXPECT_EQ(f->Lstforma->count(), 2);
  EXPECT_FALSE(f->cmdNuevo->isHidden());
  EXPECT_TRUE(f->grab().save(QCoreApplication::applicationDirPath() + "/frmemifac-recibos.png"));
  f->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Frmemifac::Instancia(), nullptr);
}

// The layout designer over the emission window: it disables it while open,
// brings it back to the front (Desactiva on) when it loses the activation to
// the main or the invoice window, and re-initialises and enables it on close.
TEST(FrmemifacVentana, DisenadorPonDelanteYVuelve) {
  Programa e;
  ScriptedMessages m;
  m.allowUnscripted();
  for (const QString& f : QDir(testing_support::sourceDir() + "/data/informes").entryList({"Plantilla*.json"}))
    QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, e.carpeta + "/" + f);
  const DisenoDuderea::Enganches anteriores = DisenoDuderea::Ganchos();
  Frmemifac::InstalaEnganches();
  auto* f = Frmemifac::Abre("F");
  f->setDesactiva(false);  // as Nuevo and Modificar leave it
  f->txtCliI->setText("5");
  auto* d = FrmConfiguraDuderea::Abre("");
  EXPECT_FALSE(f->isEnabled());
  d->PonDelante();
  EXPECT_TRUE(f->Desactiva());
  d->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f->isEnabled());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->txtCliI->text(), "1");  // Inicializa ran
  f->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DisenoDuderea::Ganchos() = anteriores;
}

namespace {

// Lets the event loop run until the condition holds or a second has passed.
bool espera(const std::function<bool()>& condicion) {
  QElapsedTimer t;
  t.start();
  while (!condicion() && t.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condicion();
}

}  // namespace

TEST(FrmemifacVentana, AvanzadoYFocoPerdidoPonenDelante) {
  Programa e;
  ScriptedMessages m;
  m.allowUnscripted();
  for (const QString& f : QDir(testing_support::sourceDir() + "/data/informes").entryList({"Plantilla*.json"}))
    QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, e.carpeta + "/" + f);
  const DisenoDuderea::Enganches anteriores = DisenoDuderea::Ganchos();
  Frmemifac::InstalaEnganches();
  auto* f = Frmemifac::Abre("F");
  // In front before the user opens the designer from it.
  ASSERT_TRUE(espera([f] { return QApplication::activeWindow() == f; }));
  f->setDesactiva(false);
  auto* d = FrmConfiguraDuderea::Abre("");
  d->chkLogo->setChecked(false);
  // "Avanzado": the emission window is put back in front only once the designer has closed.
  QStringList disenados;
  bool desactivaDuranteDisenador = true;
  DisenoDuderea::Ganchos().Disenador = [&](const QString& fichero) {
    disenados << QFileInfo(fichero).fileName();
    desactivaDuranteDisenador = f->Desactiva();
  };
  d->Avanzado();
  ASSERT_EQ(disenados.size(), 1);
  EXPECT_FALSE(desactivaDuranteDisenador);
  EXPECT_TRUE(f->Desactiva());
  EXPECT_EQ(e.principal().query("SELECT Editado FROM formatos WHERE CodEmp = '7' AND Formato = 'P002'")->value(0).toString(), "S");

  // Losing the activation to the main window takes it back and sets Desactiva.
  f->setDesactiva(false);
  d->activateWindow();
  ASSERT_TRUE(espera([d] { return QApplication::activeWindow() == d; }));
  auto* principal = new Frmini1;
  principal->show();
  principal->activateWindow();
  EXPECT_TRUE(espera([f] { return f->Desactiva(); }));
  EXPECT_TRUE(espera([d] { return QApplication::activeWindow() == d; }));
  // Another window taking the activation is left alone.
  f->setDesactiva(false);
  QWidget otra;
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(espera([&otra] { return QApplication::activeWindow() == &otra; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(f->Desactiva());

  d->close();
  f->close();
  principal->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DisenoDuderea::Ganchos() = anteriores;
}
