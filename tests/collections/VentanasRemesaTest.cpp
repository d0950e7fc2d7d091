// The remittance windows offscreen: the generation window in its two modes
// (defaults, a single invoice, the due-date kind, the address options, the
// build from the accept button) and the review window (filters, total,
// marking by key with the cursor walk, deletion, the IBAN or bank view,
// sorting by a heading).
#include "collections/Enganches.h"
#include "collections/remesas/Frmgensop.h"
#include "collections/remesas/Frmsopmar.h"
#include "collections/remesas/GeneraFichero.h"
#include "collections/remesas/FrmsopmarLogica.h"
#include "invoicing/emission/Emitir.h"
#include "startup/MMain.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/GridPrueba.h"
#include "ui/pickers/FElegir.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"

#include <QAction>
#include "collections/bancos/frmRecAgr.h"

#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <set>
#include <stdexcept>

namespace {

using namespace remesas;
using testing_support::ScriptedMessages;

const QString kIban = "ES9121000418450200051332";

void captura(QWidget& w, const char* nombre) {
  w.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(nombre)));
}

void tecla(QWidget* w, int k, const QString& texto = {}) {
  w->setFocus();
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &r);
  QCoreApplication::processEvents();
}

class VentanasRemesa : public ::testing::Test {
 protected:
  void SetUp() override {
    e.principal().execute("INSERT INTO Empresas (emp_cod, emp_nom, emp_cif, emp_ndir) VALUES (7,'EMPRESA','B15000000',0)");
    e.principal().execute(
        "INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, emp_suf, iban) VALUES (7,1,'21000418','450200051332','001',?)",
        {kIban});
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021,7,'01','A',0,'A')");
    collections::Ganchos().BancosSoporte = [] { return QStringList{"1 -BANCO-ES91***051332"}; };
    for (int c : {10, 20, 30}) {
      const QString nif = QString("%1Z").arg(c, 8, 10, QChar('0'));
      e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES (?,0,?,'','ANA')",
                     {nif, QString("CLIENTE %1").arg(c)});
      e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, cli_ban, cli_cta, iban, bic) "
                     "VALUES (?,?,0,'21000418','450200051332',?,'CAIXESBBXXX')",
                     {c, nif, kIban});
    }
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Frmgensop" || w->objectName() == "Frmsopmar") w->close();
    QCoreApplication::processEvents();
    collections::Ganchos() = collections::Enganches{};
  }
  void factura(int num, int cli, double tot) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab, Fac_fec, Fac_tot, Fac_Ent, Fac_ban, "
                   "Fac_LinSop, Fac_est, fac_bas21, fac_cuo21) VALUES ('01',2021,?,?,0,?,?,0,1,0,'DEBIDA',?,?)",
                   {num, cli, QDate(2021, 3, num), tot, tot / 1.21, tot - tot / 1.21});
  }
  empresa_prueba::Empresa e;
};

TEST_F(VentanasRemesa, GeneracionEnSusDosModos) {
  ScriptedMessages m;
  Frmgensop* w = Frmgensop::Abre(true);
  EXPECT_EQ(w->windowTitle(), "Generar remesa");
  EXPECT_EQ(w->Lbltit->text(), "  Generación        de  la      remesa");
  EXPECT_DOUBLE_EQ(w->Lbltit->font().pointSizeF(), 14.25);
  EXPECT_EQ(w->property("HelpContextID").toInt(), 1600);
  EXPECT_EQ(w->Txtser[0]->text(), "00");
  EXPECT_EQ(w->Txtser[1]->text(), "ZZ");
  EXPECT_EQ(w->Txtfac[1]->text(), "999999");
  EXPECT_EQ(w->Txtfec[0]->Value(), QDate(2021, QDate::currentDate().month(), 1));
  EXPECT_EQ(w->txtDir->text(), "N");
  EXPECT_FALSE(w->Txtdircli->isEnabled());
  EXPECT_TRUE(w->Optsi[1]->isChecked());
  EXPECT_EQ(w->Cmbbanco->currentText(), "1 -BANCO-ES91***051332");
  captura(*w, "frmgensop_generar.png");
  // Opening again in the other mode keeps the ranges.
  w->Txtser[1]->setText("05");
  EXPECT_EQ(Frmgensop::Abre(false), w);
  EXPECT_EQ(w->windowTitle(), "Incluir apuntes en la remesa");
  EXPECT_EQ(w->Lbltit->text(), "Incluir Apuntes    en la    remesa");
  EXPECT_DOUBLE_EQ(w->Lbltit->font().pointSizeF(), 13);
  EXPECT_EQ(w->property("HelpContextID").toInt(), 1700);
  EXPECT_EQ(w->Txtser[1]->text(), "05");
  captura(*w, "frmgensop_incluir.png");
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(VentanasRemesa, UnaSolaDudereaFechaDeVencimientoYOpcionesDeDireccion) {
  ScriptedMessages m;
  Frmgensop* w = Frmgensop::Abre(true);
  w->Txtfac[0]->setText("12");
  w->Txtfac[1]->setText("12");
  tecla(w->Txtfac[1], Qt::Key_Return);
  EXPECT_FALSE(w->fraEjer->isHidden());
  EXPECT_TRUE(w->fraSel->isHidden());
  EXPECT_FALSE(w->Txtfec[0]->isEnabled());
  EXPECT_FALSE(w->txtCliIni->isEnabled());
  EXPECT_EQ(w->Txtfec[0]->Value(), QDate(2021, 1, 1));
  EXPECT_EQ(w->Txtfec[1]->Value(), QDate(2021, 12, 31));
  w->Txtfac[1]->setText("20");
  tecla(w->Txtfac[1], Qt::Key_Return);
  EXPECT_TRUE(w->fraEjer->isHidden());
  EXPECT_TRUE(w->Txtfec[0]->isEnabled());
  // The year box: two digits become 20xx.
  w->txtEjer->setText("5");
  tecla(w->txtEjer, Qt::Key_Return);
  EXPECT_EQ(w->txtEjer->text(), "2005");
  w->OptSel[1]->click();
  EXPECT_TRUE(w->Txtfec[1]->isHidden());
  EXPECT_EQ(w->Label2[2]->text(), "Fecha Vencim......");
  w->OptSel[0]->click();
  EXPECT_FALSE(w->Txtfec[1]->isHidden());
  // Only a capital "S" enables the client data option.
  w->txtDir->setText("S");
  EXPECT_TRUE(w->Txtdircli->isEnabled());
  w->Txtdircli->setText("S");
  w->txtDir->setText("s");
  EXPECT_FALSE(w->Txtdircli->isEnabled());
  EXPECT_EQ(w->Txtdircli->text(), "N");
  // Collaborator mode hides the client range.
  w->cmdColaborador->click();
  EXPECT_TRUE(w->txtCliIni->isHidden());
  EXPECT_FALSE(w->fraColabora->isHidden());
  w->cmdColaborador->click();
  // Enter in the bank list only moves to the accept button.
  w->show();
  tecla(w->Cmbbanco, Qt::Key_Return);
  EXPECT_EQ(e.cuenta("Soporte"), 0);
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(VentanasRemesa, LoQueAceptanLasCajasYSusSelectores) {
  ScriptedMessages m;
  Frmgensop* w = Frmgensop::Abre(true);
  w->show();
  const auto escribe = [](QLineEdit* c, const QString& t) {
    c->setText("");
    c->setFocus();
    grid_prueba::teclea(c, t);
    return c->text();
  };
  // The S/N boxes take one of S, s, N, n and nothing else.
  EXPECT_EQ(escribe(w->txtDir, "X1?"), "");
  EXPECT_EQ(escribe(w->txtDir, "S").toUpper(), "S");
  EXPECT_EQ(escribe(w->Txtdircli, "*Z"), "");
  EXPECT_EQ(escribe(w->Txtdircli, "n").toUpper(), "N");
  EXPECT_EQ(escribe(w->txtRecAgr, "1"), "");
  EXPECT_EQ(escribe(w->txtRecAgr, "s").toUpper(), "S");
  // Series without symbols; invoice numbers of 6 whole digits, no sign or
  // decimals: what they cannot take stays as typed, the box marked.
  EXPECT_EQ(escribe(w->Txtser[0], "-*A1"), "A1");
  EXPECT_EQ(escribe(w->Txtfac[0], "-1,2345678"), "-1,2345678");
  EXPECT_EQ(w->Txtfac[0]->motivo(), w->Txtfac[0]->titulo() + ": no admite importes negativos.");
  EXPECT_EQ(escribe(w->Txtfac[0], "1234567"), "1234567");
  EXPECT_EQ(w->Txtfac[0]->motivo(), w->Txtfac[0]->titulo() + ": admite 6 cifras enteras.");
  EXPECT_EQ(escribe(w->Txtfac[0], "123456"), "123456");
  EXPECT_TRUE(w->Txtfac[0]->motivo().isEmpty());
  // The picker buttons open the pickers of the field checks.
  w->Logica().EligeSerie = [](const QString&) { return QString("07"); };
  w->Logica().EligeCliente = [](const QString& c) { return c == "1" ? QString("-1") : QString("25"); };
  w->Logica().EligeColaborador = [](const QString&) { return QString("33"); };
  const auto pulsa = [](TnControl::txtLetras* c) {
    ASSERT_TRUE(c->lupa()) << c->objectName().toStdString();
    c->findChild<QAction*>("Lupa")->trigger();
  };
  pulsa(w->Txtser[1]);
  EXPECT_EQ(w->Txtser[1]->text(), "07");
  w->txtCliIni->setText("1");
  pulsa(w->txtCliIni);
  EXPECT_EQ(w->txtCliIni->text(), "1");  // cancelled: the box keeps its value
  pulsa(w->txtCliFin);
  EXPECT_EQ(w->txtCliFin->text(), "25");
  pulsa(w->txtColabora);
  EXPECT_EQ(w->txtColabora->text(), "33");
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(VentanasRemesa, SinBancosLoDice) {
  collections::Ganchos().BancosSoporte = [] { return QStringList{}; };
  ScriptedMessages m;
  m.button(seam::Ok);
  Frmgensop* w = Frmgensop::Abre(true);
  EXPECT_EQ(m.last().text, " No existen bancos creados. No se puede realizar el soporte");
  m.button(seam::Ok);
  w->Cmdaceptar->click();
  EXPECT_EQ(m.last().text, "Debe especificar El banco a generar en el soporte");
}

TEST_F(VentanasRemesa, RevisionDesdeLaGeneracion) {
  factura(1, 10, 100);
  factura(2, 20, 50);
  factura(3, 30, 25);
  factura(4, 10, 10);
  ScriptedMessages m;
  m.allowUnscripted();
  Frmsopmar* s = Frmsopmar::Abre();
  EXPECT_EQ(s->windowTitle(), "Gestión de Remesas.");
  EXPECT_EQ(s->Grid()->filas(), 0);
  EXPECT_EQ(s->lblCuenta->text(), "");
  EXPECT_FALSE(s->cmdDesglose->isEnabled());
  EXPECT_TRUE(s->Grid()->vista()->isColumnHidden(5));
  EXPECT_FALSE(s->Grid()->vista()->isColumnHidden(7));
  s->AbreGeneracion(true);
  Frmgensop* g = Frmgensop::Instancia();
  ASSERT_NE(g, nullptr);
  g->Txtfec[0]->setValue(QDate(2021, 1, 1));
  g->Txtfec[1]->setValue(QDate(2021, 12, 31));
  g->txtRecAgr->setText("S");
  g->Cmdaceptar->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Frmgensop::Instancia(), nullptr);  // closed: nothing rejected
  ASSERT_EQ(s->Grid()->filas(), 3);
  EXPECT_EQ(s->txtTotal->text(), QStringLiteral("185,00"));
  // Ordered by the invoice reference: lines 2 ("2"), 3 ("3"), 1 (grouped, last invoice "4").
  s->Grid()->setRow(2);
  EXPECT_EQ(s->Grid()->valor(QString("Sop_Lin")).toInt(), 1);
  EXPECT_EQ(s->lblCuenta->text(), "Iban abono.: " + kIban + " (21000418 450200051332)");
  EXPECT_TRUE(s->cmdDesglose->isEnabled());  // line 1 groups invoices 1 and 4
  captura(*s, "frmsopmar.png");
  // Its breakdown button opens the grouped receipt's window on that line.
  {
    QString abierta;
    int lineaAbierta = -1;
    QTimer::singleShot(0, [&] {
      if (auto* d = qobject_cast<collections::frmRecAgr*>(QApplication::activeModalWidget())) {
        abierta = d->objectName();
        lineaAbierta = d->NumLin;
        d->reject();
      }
    });
    s->cmdDesglose->click();
    EXPECT_EQ(abierta, "frmRecAgr");
    EXPECT_EQ(lineaAbierta, 1);
  }
  // "L" on line 3: it leaves the "P" grid, the cursor stands on the next reference (line 1).
  s->Grid()->setRow(1);
  tecla(s->Grid()->vista(), Qt::Key_L, "l");
  EXPECT_EQ(s->Grid()->filas(), 2);
  EXPECT_EQ(e.valor("SELECT Sop_Mar FROM Soporte WHERE Sop_Lin = 3").toString(), "L");
  EXPECT_EQ(s->Grid()->valor(QString("Sop_Lin")).toInt(), 1);
  EXPECT_EQ(s->txtTotal->text(), QStringLiteral("160,00"));
  // A heading click sorts by that column and keeps the mark and its total.
  s->OrdenaPorColumna(4);
  EXPECT_EQ(s->Grid()->filas(), 2);
  s->Grid()->setRow(0);
  EXPECT_DOUBLE_EQ(s->Grid()->valor(QString("Im")).toDouble(), 50);
  EXPECT_EQ(s->txtTotal->text(), QStringLiteral("160,00"));
  // Amounts in the Spanish number format, in the grid and the total, whatever
  // the machine's language; the reference column keeps its caption.
  EXPECT_EQ(s->Grid()->modelo()->index(0, 4).data(Qt::DisplayRole).toString(), "50,00");
  EXPECT_EQ(s->Grid()->modelo()->headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(), "sop_f02");
  EXPECT_EQ(remesas::FrmsopmarLogica::TextoTotal(1237.52), "1.237,52");
  EXPECT_EQ(remesas::FrmsopmarLogica::TextoTotal(237.525), "237,53");
  // The bank view.
  s->chkIban->click();
  EXPECT_EQ(s->chkIban->text(), "Ver Iban cliente");
  EXPECT_FALSE(s->Grid()->vista()->isColumnHidden(5));
  EXPECT_FALSE(s->Grid()->vista()->isColumnHidden(6));
  EXPECT_TRUE(s->Grid()->vista()->isColumnHidden(7));
  s->chkIban->click();
  EXPECT_EQ(s->chkIban->text(), "Ver banco y cuenta");
  EXPECT_FALSE(s->Grid()->vista()->isColumnHidden(7));
  EXPECT_TRUE(s->Grid()->vista()->isColumnHidden(5));
  // Deleting the current line after the question.
  m.button(seam::Yes);
  s->Grid()->setRow(0);
  const int linea = s->Grid()->valor(QString("Sop_Lin")).toInt();
  s->BorraApunte();
  EXPECT_EQ(s->Grid()->filas(), 1);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_LinSop = ?", {linea}), 0);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop = ?", {linea}), 0);
  // The other filters.
  s->Option1[1]->click();
  EXPECT_EQ(s->Grid()->filas(), 1);
  s->Option1[3]->click();
  EXPECT_EQ(s->Grid()->filas(), 2);
  EXPECT_EQ(s->txtTotal->text(), QStringLiteral("135,00"));
}

TEST_F(VentanasRemesa, RemesaVaciaYBarraDeFiltro) {
  ScriptedMessages m;
  Frmsopmar* s = Frmsopmar::Abre();
  s->show();
  // An empty remittance: nothing to mark or delete, no account, total 0.
  for (int k : {Qt::Key_P, Qt::Key_L, Qt::Key_D, Qt::Key_Delete}) tecla(s->Grid()->vista(), k);
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(s->lblCuenta->text(), "");
  EXPECT_EQ(s->txtTotal->text(), QStringLiteral("0,00"));
  EXPECT_FALSE(s->cmdDesglose->isEnabled());
  // P typed in the filter bar is a letter of the filter, not a mark.
  factura(1, 10, 100);
  FrmgensopLogica l;
  l.Carga();
  l.P().fechaIni = QDate(2021, 1, 1);
  l.P().fechaFin = QDate(2021, 12, 31);
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  s->Actualiza();
  ASSERT_EQ(s->Grid()->filas(), 1);
  s->Grid()->EntrarFiltro(1);
  ASSERT_TRUE(s->Grid()->EnBarraFiltro());
  tecla(s->Grid()->celdaFiltro(1), Qt::Key_P, "p");
  EXPECT_EQ(e.valor("SELECT Sop_Mar FROM Soporte").toString(), "P");
  // Esc leaves the filter bar first, then closes the window.
  s->Salir();
  EXPECT_FALSE(s->Grid()->EnBarraFiltro());
  EXPECT_TRUE(s->isVisible());
  s->Salir();
  QCoreApplication::processEvents();
  EXPECT_EQ(Frmsopmar::Instancia(), nullptr);
}

TEST_F(VentanasRemesa, SerieVaciaConElSelectorCancelado) {
  ScriptedMessages m;
  Frmgensop* w = Frmgensop::Abre(true);
  w->Logica().EligeSerie = [](const QString&) { return QString(); };
  w->Logica().EligeCliente = [](const QString&) { return QString("-1"); };
  w->Txtser[0]->setText("");
  w->Txtser[1]->setText("");
  w->show();
  tecla(w->Txtser[0], Qt::Key_Return);
  EXPECT_EQ(w->Txtser[0]->text(), "00");
  EXPECT_TRUE(w->Txtser[0]->hasFocus() || QApplication::focusWidget() == nullptr);
  EXPECT_EQ(w->Txtser[1]->text(), "");  // only its own check fills it
  // A client box with letters: the picker runs; cancelled, the box is emptied.
  w->txtCliIni->setText("ABC");
  tecla(w->txtCliIni, Qt::Key_Return);
  EXPECT_EQ(w->txtCliIni->text(), "");
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(VentanasRemesa, ConRechazosLaVentanaSigueAbierta) {
  e.bd().execute("UPDATE Clientes SET cli_pago = 33 WHERE Cli_cod = 20");
  factura(1, 10, 100);
  factura(2, 20, 50);
  ScriptedMessages m;
  m.allowUnscripted();
  bool actualizada = false;
  Frmgensop* w = Frmgensop::Abre(true);
  w->AlCerrar = [&] { actualizada = true; };
  w->Txtfec[0]->setValue(QDate(2021, 1, 1));
  w->Txtfec[1]->setValue(QDate(2021, 12, 31));
  w->txtCliFin->setText("500");
  w->Cmdaceptar->click();
  QCoreApplication::processEvents();
  ASSERT_EQ(Frmgensop::Instancia(), w);  // the rejected invoice is listed and the window stays
  EXPECT_FALSE(actualizada);
  EXPECT_FALSE(w->Logica().Desactiva);
  EXPECT_EQ(w->txtCliFin->text(), "999999");  // ranges back to their defaults
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(e.cuenta("ErrSop WHERE Fac_Cod = 2 AND Usuario = 'PC01'"), 1);
  w->Cmdsalir->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(actualizada);
}

// A domiciled client's invoice is paid on printing; it is debited all the
// same, once: a later remittance of the same dates leaves out what a generated
// bank file already debits and says how many, unless the bank returned it.
TEST_F(VentanasRemesa, DudereaImpresaSeRemesaUnaSolaVez) {
  factura(1, 10, 12.90);
  factura(2, 20, 26.78);
  // Not yet printed; printed through the emission run, which pays a
  // domiciled client's invoice when the debit is not waited for.
  e.bd().execute("UPDATE CabFac SET Fac_est = 'SIN EMITIR'");
  for (int n : {1, 2})
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, fac_iva, Fac_cuo, Fac_dia, "
                   "Fac_can, Fac_bas, Fac_dto, Fac_rec, Fac_cdto, Fac_tli, Fac_sup, fac_ret) "
                   "SELECT Serie, Ejer, Fac_cod, 1, 1, 'TASA', 21, fac_cuo21, Fac_fec, 1, fac_bas21, 0, 0, 0, "
                   "fac_bas21, 0, 0 FROM CabFac WHERE Fac_cod = ?",
                   {n});
  struct Vuelve {
    QString debito = MMain::DudereaDebito;
    ~Vuelve() {
      MMain::DudereaDebito = debito;
      Emitir::RestableceGanchos();
    }
  } vuelve;
  MMain::DudereaDebito = "N";
  int impresas = 0;
  Emitir::Ganchos().TextoFacturas["F73"] = [&](const QString&, const QString&, const QString& tabla) {
    impresas = e.bd().query("SELECT DISTINCT Fac_cod FROM " + tabla)->recordCount();
    return true;
  };
  {
    Emitir::Peticion p;
    p.formato = "F73";
    p.tipoSalida = 2;
    p.facturaDesde = "1";
    p.facturaHasta = "2";
    p.fechaDesde = "01/01/2021";
    p.fechaHasta = "31/12/2021";
    Emitir::EmiteZerorivu(p);
  }
  ASSERT_EQ(impresas, 2);
  ASSERT_EQ(e.cuenta("CabFac WHERE Fac_est = 'PAGADA'"), 2);
  ScriptedMessages m;
  auto genera = [&] {
    Frmgensop* w = Frmgensop::Abre(true);
    w->Txtfec[0]->setValue(QDate(2021, 1, 1));
    w->Txtfec[1]->setValue(QDate(2021, 12, 31));
    w->txtCliFin->setText("500");
    w->Cmdaceptar->click();
    QCoreApplication::processEvents();
    if (Frmgensop::Instancia()) Frmgensop::Instancia()->close();
    QCoreApplication::processEvents();
  };
  genera();
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(e.cuenta("Soporte"), 2);
  // The amounts debited are the invoices' totals to the cent.
  EXPECT_EQ(e.valor("SELECT sop_pts FROM Soporte WHERE Sop_CodCli = 10").toString(), "0000001290");
  EXPECT_EQ(e.valor("SELECT sop_pts FROM Soporte WHERE Sop_CodCli = 20").toString(), "0000002678");
  // The bank file of the remittance is generated: its lines go to the history.
  e.bd().execute("UPDATE Soporte SET Sop_Mar = 'P'");
  collections::fichero::GuardaHistoricoSoporte(e.bd(), "REMESA1", QDate(2021, 4, 1));
  e.bd().execute("UPDATE Soporte SET Sop_Mar = 'L'");
  e.bd().execute("UPDATE CabFac SET Fac_est = 'DEVUELTA' WHERE Fac_cod = 2");  // the bank returned it
  factura(3, 30, 20);
  m.button(1);
  genera();
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text,
            "Remesa generada.\r\n1 duderea ya está en un fichero de remesa generado y no se ha incluido.");
  std::set<int> tomadas;
  for (auto rs = e.bd().query("SELECT Fac_cod FROM CabFac WHERE Fac_LinSop > 0"); !rs->eof(); rs->moveNext())
    tomadas.insert(rs->value(0).toInt());
  EXPECT_EQ(tomadas, (std::set<int>{2, 3}));
  EXPECT_EQ(e.cuenta("Soporte"), 2);
  // Only those: nothing to remit, and the count said with it.
  e.bd().execute("UPDATE Soporte SET Sop_Mar = 'P'");
  collections::fichero::GuardaHistoricoSoporte(e.bd(), "REMESA2", QDate(2021, 5, 1));
  e.bd().execute("UPDATE Soporte SET Sop_Mar = 'L'");
  m.clear();
  m.button(1);
  genera();
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, " No hay zerorivu en los rangos especificados. \r\n3 zerorivu ya están en un fichero "
                           "de remesa generado y no se han incluido.");
}

TEST_F(VentanasRemesa, UnFalloAlContabilizarNoEsUnFalloDelSoporte) {
  MMain::ContabilizarAlEmitir = true;
  collections::Ganchos().ContabilizaTblCtbl = [] { throw std::runtime_error("sin enlace contable"); };
  e.bd().execute("UPDATE Clientes SET cli_pago = 33 WHERE Cli_cod = 20");
  factura(1, 10, 100);
  factura(2, 20, 50);
  ScriptedMessages m;
  m.allowUnscripted();
  Frmgensop* w = Frmgensop::Abre(true);
  w->Txtfec[0]->setValue(QDate(2021, 1, 1));
  w->Txtfec[1]->setValue(QDate(2021, 12, 31));
  w->Cmdaceptar->click();
  QCoreApplication::processEvents();
  MMain::ContabilizarAlEmitir = false;
  QStringList textos;
  for (const auto& a : m.asked()) textos << a.text;
  EXPECT_TRUE(textos.contains("Soporte generado. Error al contabilizar las zerorivu: sin enlace contable"))
      << textos.join("|").toStdString();
  for (const QString& t : textos) EXPECT_FALSE(t.startsWith("No se ha generado el soporte")) << t.toStdString();
  // As after any build with rejections: listed, ranges reset, the window stays.
  ASSERT_EQ(Frmgensop::Instancia(), w);
  EXPECT_FALSE(w->Logica().Desactiva);
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  // Without rejections it closes.
  factura(3, 10, 30);
  MMain::ContabilizarAlEmitir = true;
  e.bd().execute("UPDATE Clientes SET cli_pago = 0 WHERE Cli_cod = 20");
  w->Txtfec[0]->setValue(QDate(2021, 1, 1));
  w->Txtfec[1]->setValue(QDate(2021, 12, 31));
  w->Cmdaceptar->click();
  QCoreApplication::processEvents();
  MMain::ContabilizarAlEmitir = false;
  EXPECT_EQ(Frmgensop::Instancia(), nullptr);
  // A new remittance: invoices 2 and 3, and 1 again, whose line never reached a bank file.
  EXPECT_EQ(e.cuenta("Soporte"), 3);
}

TEST_F(VentanasRemesa, HistoricoBorraSoloLaRemesaDeEsaFechaYRestauraLaElegida) {
  // Two remittances of one name and order, on two dates of the working year.
  for (const QDate& d : {QDate(2021, 3, 31), QDate(2021, 5, 1)}) {
    e.bd().execute("INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Lin, sop_pts, Sop_Mar, Sop_CodCli, sop_f02, "
                   "Sop_NumFac) VALUES ('REM1', ?, 1, 1, ?, 'P', 10, ?, ?)",
                   {d, QString(d.month() == 5 ? "0000002000" : "0000001000"), QString::number(d.month()).rightJustified(10),
                    QString::number(d.month())});
    e.bd().execute("INSERT INTO SoporteHistAgr (Serie, Ejer, Fac_cod, Fac_LinSop, Soporte, Fecha, Orden) "
                   "VALUES ('01', 2021, ?, 1, 'REM1', ?, 1)",
                   {d.month(), d});
  }
  factura(3, 10, 10);
  factura(5, 10, 20);
  ScriptedMessages m;
  Frmsopmar* s = Frmsopmar::Abre();
  // Closed without a choice: nothing changes.
  grid_prueba::alMostrarse<FElegir>([](FElegir* d) {
    EXPECT_EQ(d->windowTitle(), "Seleccion de Remesas");
    EXPECT_EQ(d->Dbgpri()->filas(), 2);
    // The totals in the money format, the latest first.
    EXPECT_EQ(d->Dbgpri()->modelo()->texto(0, 3), "20,00");
    EXPECT_EQ(d->Dbgpri()->modelo()->texto(1, 3), "10,00");
    d->Cerrar();
  });
  s->VerHistorico();
  EXPECT_EQ(e.cuenta("SoporteHist"), 2);
  EXPECT_EQ(s->Grid()->filas(), 0);
  // The one of 31/03 (last, by date descending) deleted, the other chosen.
  m.button(seam::Yes);
  int quedan = -1;
  grid_prueba::alMostrarse<FElegir>([&](FElegir* d) {
    d->Dbgpri()->EntrarFilas();
    d->Dbgpri()->setRow(1);
    d->EliminarRegistro();
    quedan = d->Dbgpri()->filas();
    d->Dbgpri()->setRow(0);
    d->Elegir();
  });
  s->VerHistorico();
  EXPECT_EQ(quedan, 1);
  EXPECT_EQ(m.last().text, "¿Desea eliminar el registro seleccionado?");
  EXPECT_EQ(e.cuenta("SoporteHist"), 1);
  EXPECT_EQ(e.cuenta("SoporteHistAgr"), 1);
  EXPECT_EQ(e.valor("SELECT Fecha FROM SoporteHist").toDate(), QDate(2021, 5, 1));
  ASSERT_EQ(s->Grid()->filas(), 1);
  EXPECT_EQ(e.valor("SELECT sop_pts FROM Soporte").toString(), "0000002000");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 5").toInt(), 1);
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 3").toInt(), 0);
}

TEST_F(VentanasRemesa, RemesaQuitadaDelHistoricoEntretantoNoVaciaLaPreparacion) {
  e.bd().execute("INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Lin, sop_pts, Sop_Mar) VALUES ('REM1', ?, 1, 1, "
                 "'0000001000', 'P')",
                 {QDate(2021, 3, 31)});
  factura(1, 10, 100);
  FrmgensopLogica l;
  l.Carga();
  l.P().fechaIni = QDate(2021, 1, 1);
  l.P().fechaFin = QDate(2021, 12, 31);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  Frmsopmar* s = Frmsopmar::Abre();
  ASSERT_EQ(s->Grid()->filas(), 1);
  m.button(seam::Ok);
  grid_prueba::alMostrarse<FElegir>([&](FElegir* d) {
    d->Dbgpri()->EntrarFilas();
    d->Dbgpri()->setRow(0);
    e.bd().execute("DELETE FROM SoporteHist");  // another workstation deleted it
    d->Elegir();
  });
  s->VerHistorico();
  EXPECT_EQ(m.last().text, "No se puede recuperar la remesa REM1 del histórico");
  EXPECT_EQ(s->Grid()->filas(), 1);
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 1").toInt(), 1);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 1").toString(), "PAGADA");
}

}  // namespace
