// Change of a VAT rate across companies: the statements on two company
// databases, the messages of an empty range, a company without database, a
// failing company rolled back, and the window offscreen.

#include "invoicing/masters/frmActIVA.h"

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Oficina {
  empresa_prueba::Empresa e;
  Oficina() {
    e.servidor.createCatalog("TnEmp8");
    db::Connection c8(e.servidor.connectionString("TnEmp8"));
    CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql", c8);
    MMain::NomServidor = e.servidor.source();
    MMain::AutenSql = "N";
    // 7 and 8 VAT companies with databases, 9 VAT without one, 10 IGIC.
    for (auto [cod, igic] : std::initializer_list<std::pair<int, const char*>>{{7, "N"}, {8, "N"}, {9, "N"}, {10, "S"}})
      e.principal().execute("INSERT INTO Empresas (emp_cod, Emp_IGIC) VALUES (?, ?)", {cod, igic});
    for (int cod : {7, 8}) siembra(cod);
  }
  ~Oficina() {
    MMain::NomServidor.clear();
    db::clearPool();
  }
  db::Connection& bd(int cod) { return db::pooled(e.servidor.connectionString("TnEmp" + QString::number(cod))); }
  double v(int cod, const QString& sql) { return bd(cod).query(sql)->value(0).toDouble(); }
  void siembra(int cod) {
    auto& c = bd(cod);
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_rec, Cli_Nif, Cli_NDirCli) VALUES (1, 'S', 'A', 0), (2, 'N', 'B', 0)");
    c.execute("INSERT INTO Conceptos (con_cod, con_iva) VALUES (1, 18), (2, -18), (3, 10), (4, 8)");
    c.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_Iva) VALUES (1, -18)");
    c.execute("INSERT INTO Lineas (Cli_cod, Lin_des, Lin_bas, Lin_Iva, Lin_cuo, Lin_Rec) VALUES "
              "(1, 'REC', 100, -18, 18, 4), (2, 'SIN', 100, 18, 18, 4), (1, 'OTRO', 100, 10, 10, 1.4)");
    c.execute("INSERT INTO CargosCli (Car_lin, Car_IVA, Car_Estado) VALUES (1, 18, 'S'), (2, 18, 'F')");
  }
};

}  // namespace

TEST(frmActIVA, TablasDeTiposYRecargos) {
  double n = 0;
  EXPECT_EQ(ActIva::TiposIva(false), (QStringList{"18", "8"}));
  EXPECT_EQ(ActIva::TiposIva(true), (QStringList{"13,5", "13", "9", "7", "6,5", "5", "2"}));
  struct Caso {
    const char* viejo;
    bool igic;
    double nuevo, recargo;
  } casos[] = {{"18", false, 21, 5.2}, {"8", false, 10, 1.4}, {"13", true, 13.5, 0}, {"6,5", true, 7, 1},
               {"13,5", true, 15, 0},  {"2", true, 3, 0}};
  for (const auto& k : casos) {
    ASSERT_TRUE(ActIva::Sucesor(k.viejo, k.igic, n)) << k.viejo;
    EXPECT_EQ(n, k.nuevo);
    EXPECT_EQ(ActIva::Recargo(n), k.recargo);
  }
  EXPECT_FALSE(ActIva::Sucesor("16", false, n));
  EXPECT_EQ(ActIva::Numero(13.5), "13.5");
}

TEST(frmActIVA, CambioDe18A21EnDosEmpresasYSegundaPasadaSinCambios) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  frmActIVA w;
  w.show();
  w.txtcampo[0]->setText("7");
  w.txtcampo[1]->setText("9");
  w.CmbIva->setCurrentText("18");
  EXPECT_EQ(w.lblIva->text(), "21");
  w.ChkConce->setChecked(true);
  w.chkConAsig->setChecked(true);
  msg.button(seam::Ok);
  ASSERT_TRUE(w.ValidaDatos());
  w.ActualizaEmpresas();
  EXPECT_EQ(msg.last().text, "Porcentajes de IVA actualizados correctamente.");
  EXPECT_EQ(w.Lblmensa->text(), "Actualizando Empresa: 8");  // 9 has no database: passed over
  for (int cod : {7, 8}) {
    EXPECT_EQ(o.v(cod, "SELECT con_iva FROM Conceptos WHERE con_cod = 1"), 21);
    EXPECT_EQ(o.v(cod, "SELECT con_iva FROM Conceptos WHERE con_cod = 2"), -21);
    EXPECT_EQ(o.v(cod, "SELECT con_iva FROM Conceptos WHERE con_cod = 4"), 8);
    EXPECT_EQ(o.v(cod, "SELECT Cexp_Iva FROM Conceexp"), -21);
    EXPECT_EQ(o.v(cod, "SELECT Lin_Iva FROM Lineas WHERE Lin_des = 'REC'"), 21);
    EXPECT_NEAR(o.v(cod, "SELECT Lin_cuo FROM Lineas WHERE Lin_des = 'REC'"), 21, 1e-9);
    EXPECT_NEAR(o.v(cod, "SELECT Lin_Rec FROM Lineas WHERE Lin_des = 'REC'"), 5.2, 1e-9);
    EXPECT_EQ(o.v(cod, "SELECT Lin_Rec FROM Lineas WHERE Lin_des = 'SIN'"), 0);
    EXPECT_EQ(o.v(cod, "SELECT Lin_Iva FROM Lineas WHERE Lin_des = 'OTRO'"), 10);
    EXPECT_EQ(o.v(cod, "SELECT Car_IVA FROM CargosCli WHERE Car_Estado = 'S'"), 21);
    EXPECT_EQ(o.v(cod, "SELECT Car_IVA FROM CargosCli WHERE Car_Estado = 'F'"), 18);
  }
  // The second run finds nothing at 18.
  auto foto = [&] {
    auto rs = o.bd(7).query("SELECT Lin_Iva, Lin_cuo, Lin_Rec FROM Lineas ORDER BY Lin_des");
    QVariantList v;
    for (long r = 0; r < rs->rowCount(); ++r)
      for (int c = 0; c < 3; ++c) v << rs->cell(r, c);
    return v;
  };
  const auto antes = foto();
  msg.button(seam::Ok);
  w.ActualizaEmpresas();
  EXPECT_EQ(foto(), antes);

  w.resize(520, 240);
  EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmActIVA.png")));
}

TEST(frmActIVA, SoloLosFicherosMarcadosYMensajesSinEmpresas) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  {
    frmActIVA w;
    w.show();
    w.txtcampo[0]->setText("7");
    w.txtcampo[1]->setText("7");
    w.CmbIva->setCurrentText("8");
    EXPECT_EQ(w.lblIva->text(), "10");
    // Validation refusals, in their order.
    msg.button(seam::Ok);
    EXPECT_FALSE(w.ValidaDatos());
    EXPECT_EQ(msg.last().text, "Debe seleccionar los ficheros que desea actualizar.");
    w.txtcampo[1]->setText("0");
    msg.button(seam::Ok);
    EXPECT_FALSE(w.ValidaDatos());
    w.txtcampo[1]->setText("7");
    w.ChkConce->setChecked(true);
    msg.button(seam::Ok);
    w.ActualizaEmpresas();
    EXPECT_EQ(o.v(7, "SELECT con_iva FROM Conceptos WHERE con_cod = 4"), 10);
    EXPECT_EQ(o.v(7, "SELECT Car_IVA FROM CargosCli WHERE Car_Estado = 'S'"), 18);  // untouched
  }
  struct Caso {
    bool desdeEmpresa, igic;
    int desde, hasta;
    const char* texto;
  } casos[] = {{true, true, 7, 7, "La empresa no está sujeta a IGIC."},
               {true, false, 10, 10, "La empresa está sujeta a IGIC."},
               {false, true, 1, 9, "No existen empresas sujetas a IGIC."},
               {false, false, 9, 7, "Las empresas del rango seleccionado, no se pueden actualizar."}};
  for (const auto& k : casos) {
    frmActIVA w;
    w.DesdeEmpresa = k.desdeEmpresa;
    w.IGIC = k.igic;
    MMain::CodEmpresa = k.desde;
    w.show();
    w.txtcampo[0]->setText(QString::number(k.desde));
    w.txtcampo[1]->setText(QString::number(k.hasta));
    w.chkConAsig->setChecked(true);
    msg.button(seam::Ok);
    ASSERT_TRUE(w.ValidaDatos());
    w.ActualizaEmpresas();
    EXPECT_EQ(msg.last().text, k.texto);
    if (k.igic) { EXPECT_EQ(w.windowTitle(), "Cambio porcentaje IGIC "); }
  }
  MMain::CodEmpresa = 7;
}

TEST(frmActIVA, UnaEmpresaQueFallaSeDeshaceYSeNombranLasHechas) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  // Company 8 loses its CargosCli table: its last statement fails.
  o.bd(8).execute("DROP TABLE CargosCli");
  frmActIVA w;
  w.show();
  w.txtcampo[0]->setText("7");
  w.txtcampo[1]->setText("8");
  w.ChkConce->setChecked(true);
  w.chkConAsig->setChecked(true);
  w.ActualizaEmpresas();
  EXPECT_TRUE(msg.last().text.contains("Empresas ya actualizadas: 7.")) << msg.last().text.toStdString();
  EXPECT_EQ(o.v(7, "SELECT con_iva FROM Conceptos WHERE con_cod = 1"), 21);
  EXPECT_EQ(o.v(8, "SELECT con_iva FROM Conceptos WHERE con_cod = 1"), 18);  // rolled back
  EXPECT_EQ(o.v(8, "SELECT Lin_Iva FROM Lineas WHERE Lin_des = 'SIN'"), 18);
}
