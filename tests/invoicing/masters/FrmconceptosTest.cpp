// The concepts master offscreen: code limits and duplicates, rate check by
// the company's tax, ledger account checks, the save with its copies to the
// periodic charges and to the lines of unposted invoices, deletion, search,
// creation mode; a screenshot.

#include "invoicing/masters/Conceptos.h"
#include "invoicing/masters/Frmconceptos.h"

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

struct Maestro {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  Maestro() {
    e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_esp, con_per, con_imp1, con_imp2, con_iva, "
                   "Con_Supli, Con_CtaCtb) VALUES (1, 'ASESORIA', 'N', 'M', 50, 60, 21, 'N', '7050000001'), "
                   "(12, 'CLASE', 'N', 'M', 10, 10, 21, 'N', '0'), (20, 'ARTICULO', 'N', 'K', 5, 5, 21, 'N', '0'), "
                   "(998, 'RESERVADO', 'N', 'M', 0, 0, 0, 'N', '0')");
  }
  ~Maestro() {
    MMain::TraspasoConta = false;
    MMain::DigitosCuenta = 0;
    MMain::AplicacionConta.clear();
  }
  QString txt(const char* sql, const db::Params& p = {}) { return e.valor(sql, p).toString(); }
};

}  // namespace

TEST(Frmconceptos, CodigosDescripcionYTipos) {
  Maestro m;
  Frmconceptos w;
  w.show();
  EXPECT_EQ(w.Grid1->Recordset().recordCount(), 3);  // 998 is not listed
  w.TnTool1->Pulsa(2);
  ASSERT_EQ(w.Modo(), "A");
  struct Caso {
    const char* codigo;
    bool ok;
    const char* mensaje;
  } casos[] = {{"0", false, "El código de concepto no puede ser 0."},
               {"998", false, "El código de concepto no puede ser mayores que 997."},
               {"12", false, " El Código de Concepto: 12  Ya Existe. Imposible añadir."},
               {"997", true, nullptr}};
  for (const auto& k : casos) {
    w.TxtCod->setText(k.codigo);
    m.msg.clear();
    if (!k.ok) m.msg.button(seam::Ok);
    EXPECT_EQ(w.ValidaCampos(1, false), k.ok) << k.codigo;
    if (k.mensaje) { EXPECT_EQ(m.msg.last().text, QString::fromUtf8(k.mensaje)); }
  }
  EXPECT_EQ(w.Grid1->Row(), 2);  // after a duplicate: the last row

  w.Txtdes->setText("  ");
  m.msg.button(seam::Ok);
  EXPECT_FALSE(w.ValidaCampos(2, false));

  // VAT: 21 at once, 16 asks (an earlier year's rate), 5 refused.
  w.txtIva->setText("21");
  m.msg.clear();
  EXPECT_TRUE(w.ValidaCampos(7, false));
  EXPECT_TRUE(m.msg.asked().empty());
  EXPECT_EQ(w.txtSupli->text(), "N");
  EXPECT_FALSE(w.txtSupli->isEnabled());
  w.txtIva->setText("16");
  m.msg.button(seam::Yes);
  EXPECT_TRUE(w.ValidaCampos(7, false));
  EXPECT_EQ(m.msg.asked().size(), 1u);
  w.txtIva->setText("5");
  m.msg.button(seam::Ok);
  EXPECT_FALSE(w.ValidaCampos(7, false));
  w.txtIva->setText("0");
  EXPECT_TRUE(w.ValidaCampos(7, false));
  EXPECT_TRUE(w.txtSupli->isEnabled());

  MMain::EmpresaIgic = true;
  w.txtIva->setText("6,5");
  m.msg.clear();
  EXPECT_TRUE(w.ValidaCampos(7, false));
  MMain::EmpresaIgic = false;

  w.resize(1000, 500);
  EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmconceptos.png")));
}

TEST(Frmconceptos, CuentaDeIngresosContraElMayor) {
  Maestro m;
  m.e.servidor.createCatalog("TnCon1");
  db::Connection conta(m.e.servidor.connectionString("TnCon1"));
  conta.execute("CREATE TABLE Mayor (may_cuenta NVARCHAR(20), may_titulo NVARCHAR(50))");
  conta.execute("INSERT INTO Mayor VALUES ('7000000001', 'VENTAS'), ('7050000001', 'SERVICIOS')");
  MMain::TraspasoConta = true;
  MMain::DigitosCuenta = 10;
  MMain::AplicacionConta = "C";
  Frmconceptos w;
  w.CadenaConta = m.e.servidor.connectionString("TnCon1");
  w.show();
  w.TnTool1->Pulsa(2);
  w.txtIva->setText("21");
  w.txtCtaCtbl->setText("700.1");
  EXPECT_TRUE(w.ValidaCampos(8, false));
  EXPECT_EQ(w.txtCtaCtbl->text(), "7000000001");
  w.txtCtaCtbl->setText("705.1");
  EXPECT_TRUE(w.ValidaCampos(8, false));
  w.txtCtaCtbl->setText("");
  EXPECT_TRUE(w.ValidaCampos(8, false));
  EXPECT_EQ(w.txtCtaCtbl->text(), "0");
  // Objective estimation: 705 is no income account.
  MMain::AplicacionConta = "O";
  w.txtCtaCtbl->setText("705.1");
  m.msg.button(seam::Ok);
  EXPECT_FALSE(w.ValidaCampos(8, false));
  EXPECT_EQ(m.msg.last().text, QString::fromUtf8("La cuenta 7050000001 no es válida para ingresos ó no está "
                                                 "incluida en el mayor. "));
}

TEST(Frmconceptos, GrabarCopiaDescripcionYCuentaEnUnaTransaccion) {
  Maestro m;
  auto& bd = m.e.bd();
  bd.execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des) VALUES (1, 1, 'VIEJA'), (1, 12, 'OTRA')");
  bd.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_EstCon) VALUES ('A', 2021, 1, 'C'), ('A', 2021, 2, 'N'), "
             "('A', 2021, 3, NULL)");
  for (int f : {1, 2, 3})
    bd.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_ctaimp) VALUES ('A', 2021, ?, 1, 1, "
               "'7050000001')",
               {f});
  MMain::TraspasoConta = true;
  Frmconceptos w;
  w.show();
  w.Grid1->setRow(0);
  w.TnTool1->Pulsa(3);
  ASSERT_EQ(w.Modo(), "M");
  EXPECT_FALSE(w.TxtCod->isEnabled());
  w.Txtdes->setText("ASESORIA FISCAL");
  w.txtDescrip->setPlainText("Asesoría\nfiscal");
  w.txtCtaCtbl->setText("7000000001");
  w.CadenaConta.clear();
  // The ledger cannot be asked here: the look-up is replaced by saving straight.
  MMain::TraspasoConta = false;
  w.GrabaConcepto();
  EXPECT_EQ(m.txt("SELECT lin_des FROM Lineas WHERE con_cod = 1"), "ASESORIA FISCAL");
  EXPECT_EQ(m.txt("SELECT Lin_DesLA FROM Lineas WHERE con_cod = 1"), "Asesoría\nfiscal");
  EXPECT_EQ(m.txt("SELECT lin_des FROM Lineas WHERE con_cod = 12"), "OTRA");
  EXPECT_EQ(w.Modo(), "B");

  // The account reaches the lines of unposted invoices only.
  Conceptos::Concepto c;
  c.con_cod = 1;
  c.con_des = "ASESORIA";
  c.Con_CtaCtb = "7000000001";
  Conceptos::Graba(c, false, true);
  EXPECT_EQ(m.txt("SELECT Fac_ctaimp FROM LinFac WHERE Fac_cod = 1"), "7050000001");
  EXPECT_EQ(m.txt("SELECT Fac_ctaimp FROM LinFac WHERE Fac_cod = 2"), "7000000001");
  EXPECT_EQ(m.txt("SELECT Fac_ctaimp FROM LinFac WHERE Fac_cod = 3"), "7000000001");

  // A failing copy leaves the row as it was: one transaction.
  bd.execute("DROP TABLE LinFac");
  c.con_des = "NO GRABADA";
  c.Con_CtaCtb = "7050000001";
  EXPECT_THROW(Conceptos::Graba(c, false, true), db::Error);
  EXPECT_EQ(m.txt("SELECT con_des FROM Conceptos WHERE con_cod = 1"), "ASESORIA");
  EXPECT_EQ(m.txt("SELECT lin_des FROM Lineas WHERE con_cod = 1"), "ASESORIA");
}

TEST(Frmconceptos, AltaBorradoSituarseYModoCreacion) {
  Maestro m;
  {
    Frmconceptos w;
    w.show();
    w.TnTool1->Pulsa(2);
    w.TxtCod->setText("30");
    w.Txtdes->setText("SUPLIDO");
    w.txtIva->setText("0");
    w.txtSupli->setText("S");
    w.Txtper->setText("k");
    w.HabilitaStock();
    w.txtStockMin->setText("2");
    w.GrabaConcepto();
    EXPECT_EQ(m.txt("SELECT Con_Supli FROM Conceptos WHERE con_cod = 30"), "S");
    EXPECT_EQ(m.txt("SELECT con_per FROM Conceptos WHERE con_cod = 30"), "K");
    EXPECT_EQ(m.e.valor("SELECT Con_StockMin FROM Conceptos WHERE con_cod = 30").toDouble(), 2);
    EXPECT_EQ(w.Grid1->valor("con_cod").toInt(), 30);

    // Search: a number lands on the first code not below it, a text on a description.
    m.msg.text("13");
    w.Situarse();
    EXPECT_EQ(w.Grid1->valor("con_cod").toInt(), 20);
    m.msg.text("lase");
    w.Situarse();
    EXPECT_EQ(w.Grid1->valor("con_cod").toInt(), 12);

    // A concept of some client's periodic charges: asked twice, its charges stay.
    m.e.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des) VALUES (1, 12, 'X')");
    m.msg.button(seam::Yes).button(seam::Yes);
    w.Borra();
    EXPECT_EQ(m.e.cuenta("Conceptos WHERE con_cod = 12"), 0);
    EXPECT_EQ(m.e.cuenta("Lineas WHERE con_cod = 12"), 1);
  }
  {
    // Creation mode: starts adding with the code; Esc closes without creating.
    Frmconceptos w;
    w.Mcod = 55;
    w.show();
    EXPECT_EQ(w.Modo(), "A");
    EXPECT_EQ(w.TxtCod->text(), "55");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(m.e.cuenta("Conceptos WHERE con_cod = 55"), 0);
  }
}

// A save the database refuses (the code taken by another workstation since
// the check) is said; the window keeps its mode and what was typed, and when
// opened to create that code it does not close as if it had been created.
TEST(Frmconceptos, GrabarRechazadoNoPierdeLoTecleado) {
  Maestro m;
  for (int creacion : {0, 40}) {
    Frmconceptos w;
    w.Mcod = creacion;
    w.show();
    if (!creacion) w.TnTool1->Pulsa(2);
    ASSERT_EQ(w.Modo(), "A");
    w.TxtCod->setText("40");
    w.Txtdes->setText("NUEVO");
    w.txtIva->setText("21");
    w.txtSupli->setText("N");
    w.Txtper->setText("M");
    m.e.bd().execute("INSERT INTO Conceptos (con_cod, con_des) VALUES (40, 'OTRO PUESTO')");
    m.msg.clear();
    m.msg.button(seam::Ok);
    w.GrabaConcepto();
    EXPECT_EQ(m.msg.asked().size(), 1u) << creacion;
    EXPECT_EQ(w.Modo(), "A") << creacion;
    EXPECT_EQ(w.Txtdes->text(), "NUEVO") << creacion;
    EXPECT_TRUE(w.isVisible()) << creacion;
    EXPECT_EQ(w.result(), 0) << creacion;
    m.e.bd().execute("DELETE FROM Conceptos WHERE con_cod = 40");
  }
}
