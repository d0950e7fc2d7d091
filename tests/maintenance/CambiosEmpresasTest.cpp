// The rate changes over a range of companies: the VAT change table and the
// withholding change, through their windows, over company databases made
// from the creation script on the test's engine; IGIC companies, companies
// without database, a failing company, a second run, another workstation.

#include "maintenance/CambiosEmpresas.h"
#include "maintenance/frmActualizaIVA.h"

#include "foundation/Estado.h"
#include "startup/CreaBDemp.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Companies 7 (VAT), 8 (IGIC mark NULL: VAT), 9 (VAT), 10 (IGIC) and 11
// (VAT, no database).
struct Oficina {
  empresa_prueba::Empresa e;
  Oficina() {
    for (const char* c : {"TnEmp8", "TnEmp9"}) {
      e.servidor.createCatalog(c);
      db::Connection x(e.servidor.connectionString(c));
      CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql", x);
    }
    MMain::NomServidor = e.servidor.source();
    MMain::AutenSql = "N";
    e.principal().execute("INSERT INTO Empresas (emp_cod, Emp_IGIC) VALUES (7, 'N'), (8, NULL), (9, 'N'), (10, 'S'), "
                          "(11, 'N')");
    for (int cod : {7, 8, 9}) siembra(cod);
  }
  ~Oficina() {
    MMain::NomServidor.clear();
    db::clearPool();
  }
  db::Connection& bd(int cod) { return db::pooled(e.servidor.connectionString("TnEmp" + QString::number(cod))); }
  QString v(int cod, const QString& sql) {
    auto rs = bd(cod).query(sql);
    return rs->eof() || rs->value(0).isNull() ? QStringLiteral("NULL") : QString::number(rs->value(0).toDouble());
  }
  // Every rate, previous rate, quota, surcharge and withholding of a company.
  QString foto(int cod) {
    QStringList r;
    for (const char* sql : {"SELECT con_cod, con_iva, Con_IvaAnt FROM Conceptos ORDER BY 1",
                            "SELECT Cexp_cod, Cexp_Iva, Cexp_IvaAnt FROM Conceexp ORDER BY 1",
                            "SELECT Lin_des, Lin_Iva, Lin_IvaAnt, Lin_cuo, Lin_Rec, Lin_ret FROM Lineas ORDER BY 1",
                            "SELECT Car_lin, Car_IVA, Car_IVAAnt FROM CargosCli ORDER BY 1",
                            "SELECT Cli_cod, Cli_ret FROM Clientes ORDER BY 1"})
      for (auto rs = bd(cod).query(sql); !rs->eof(); rs->moveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
          f << (rs->value(i).isNull() ? QStringLiteral("NULL") : rs->value(i).toString());
        r << f.join(':');
      }
    return r.join(' ');
  }
  void siembra(int cod) {
    auto& c = bd(cod);
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_rec, Cli_ret, Cli_TIVA, Cli_Nif, Cli_NDirCli) VALUES "
              "(1, 'S', 15, '1', 'A', 0), (2, 'N', 0, '1', 'B', 0), (3, NULL, 2, '4', 'C', 0), (4, 'N', 19, '1', 'D', 0)");
    c.execute("INSERT INTO Conceptos (con_cod, con_iva) VALUES (1, 18), (2, -18), (3, 10), (4, 8), (5, 8.5), (6, 4)");
    c.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_Iva) VALUES (1, -18)");
    c.execute("INSERT INTO Lineas (Cli_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo, Lin_Rec, Lin_ret) VALUES "
              "(1, 'A', 100, 10, -18, 18, 4, 1), (2, 'B', 100, 0, 18, 18, 4, 0), (1, 'C', 100, 0, 8, 8, 1, 0), "
              "(1, 'D', 100, 0, 10, 10, 1.4, 0), (3, 'E', 100, 0, 18, 18, 0, 0), (99, 'F', 100, 0, 18, 18, 0, 0), "
              "(4, 'G', 100, 10, 4, 4, 0, 0), (4, 'H', 50.5, 0, 4, 2, 0, 3)");
    c.execute("INSERT INTO CargosCli (Car_lin, Car_IVA, Car_Estado) VALUES (1, 18, 'S'), (2, 18, 'F')");
  }
};

void rango(QLineEdit* (&t)[2], const char* desde, const char* hasta) {
  t[0]->setText(desde);
  t[1]->setText(hasta);
}

TEST(CambiosEmpresas, LaTablaDeIvaEnCadaEmpresaDelRangoYUnaSegundaPasadaNoCambiaNingunTipo) {
  Oficina o;
  // Company 9 has no previous-rate column for its concepts yet.
  o.bd(9).execute("ALTER TABLE Conceptos DROP COLUMN Con_IvaAnt");
  testing_support::ScriptedMessages msgs;
  frmActualizaIVA w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Cambio porcentaje IVA ");
  rango(w.txtcampo, "7", "11");
  w.ChkConce->setChecked(true);
  w.chkConAsig->setChecked(true);
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmActualizaIVA.png");
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "Cambio de ivas realizado correctamente.");
  EXPECT_EQ(w.Lblmensa->text(), "Actualizando Empresa: 9");
  const QString esperado =
      // -18 keeps its sign; 10 goes to 12; 8 to 10 (not on to 12); 8.5 to 10.5; 4 untouched.
      "1:21:18 2:-21:-18 3:12:10 4:10:8 5:10.5:8.5 6:4:NULL "
      "1:-21:-18 "
      // Lines: the quota on the base, the surcharge of the client's flag (NULL
      // counts as yes), the withholding on the discounted base, the quota
      // added for VAT kind 4 with withholding 2; a line without client and
      // one at 4 % untouched.
      "A:21:-18:21:5.2:13.5 B:21:18:21:0:0 C:10:8:10:1.4:15 D:12:10:12:0:15 E:21:18:21:5.2:2.42 "
      "F:18:NULL:18:0:0 G:4:NULL:4:0:0 H:4:NULL:2:0:3 "
      "1:21:18 2:18:NULL "
      "1:15 2:0 3:2 4:19";
  // Company 9's added column starts at 0 in every row.
  const QString esperado9 = QString(esperado).replace("6:4:NULL", "6:4:0");
  auto comprueba = [&] {
    for (int cod : {7, 8, 9})
      EXPECT_EQ(o.foto(cod).toStdString(), (cod == 9 ? esperado9 : esperado).toStdString()) << cod;
  };
  comprueba();

  // A second run changes no rate.
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  comprueba();
}

TEST(CambiosEmpresas, UnaEmpresaQueFallaQuedaComoEstabaYSeNombranLasDosCambiadas) {
  Oficina o;
  o.bd(9).execute("ALTER TABLE CargosCli DROP COLUMN Car_Estado");  // its last statement fails
  const QString antes = o.foto(9);
  testing_support::ScriptedMessages msgs;
  msgs.allowUnscripted();
  frmActualizaIVA w;
  w.show();
  rango(w.txtcampo, "7", "9");
  w.ChkConce->setChecked(true);
  w.chkConAsig->setChecked(true);
  w.Cmdcamb->click();
  EXPECT_TRUE(msgs.last().text.startsWith("No se ha podido actualizar la empresa 9; sus datos quedan como estaban. "
                                          "Empresas ya actualizadas: 7, 8."))
      << msgs.last().text.toStdString();
  for (const auto& r : msgs.asked()) EXPECT_NE(r.text, "Cambio de ivas realizado correctamente.");
  EXPECT_EQ(o.foto(9), antes);
  EXPECT_EQ(o.v(8, "SELECT con_iva FROM Conceptos WHERE con_cod = 1"), "21");
}

TEST(CambiosEmpresas, ComprobacionesRangosVaciosYSoloLosFicherosMarcados) {
  Oficina o;
  const QString antes = o.foto(7);
  testing_support::ScriptedMessages msgs;
  frmActualizaIVA w;
  w.show();
  const struct {
    const char *desde, *hasta;
    bool conce;
    const char* mensaje;
  } casos[] = {
      {"", "9", true, "Debe seleccionar la empresa inicial."},
      {"0", "9", true, "Debe seleccionar la empresa inicial."},
      {"7", "", true, "Debe seleccionar la empresa final."},
      {"7", "x", true, "El código de la empresa final no es válido."},
      {"7", "9", false, "Debe seleccionar los ficheros que desea actualizar."},
      {"10", "10", true, "En el rango de empresas seleccionadas, están todas sujetas a IGIC."},
      {"9", "7", true, "En el rango de empresas seleccionadas, están todas sujetas a IGIC."},
      {"50", "60", true, "En el rango de empresas seleccionadas, están todas sujetas a IGIC."},
  };
  for (const auto& c : casos) {
    rango(w.txtcampo, c.desde, c.hasta);
    w.ChkConce->setChecked(c.conce);
    msgs.button(seam::Ok);
    w.Cmdcamb->click();
    EXPECT_EQ(msgs.last().text.toStdString(), QString::fromUtf8(c.mensaje).toStdString()) << c.desde << "-" << c.hasta;
  }
  EXPECT_EQ(o.foto(7), antes);
  // The concept masters alone: the lines and charges stay.
  rango(w.txtcampo, "7", "7");
  w.ChkConce->setChecked(true);
  w.chkConAsig->setChecked(false);
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(o.v(7, "SELECT con_iva FROM Conceptos WHERE con_cod = 1"), "21");
  EXPECT_EQ(o.v(7, "SELECT Lin_Iva FROM Lineas WHERE Lin_des = 'B'"), "18");
  EXPECT_EQ(o.v(7, "SELECT Car_IVA FROM CargosCli WHERE Car_lin = 1"), "18");
  // The assigned concepts alone: the concept masters stay (company 8).
  rango(w.txtcampo, "8", "8");
  w.ChkConce->setChecked(false);
  w.chkConAsig->setChecked(true);
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(o.v(8, "SELECT con_iva FROM Conceptos WHERE con_cod = 1"), "18");
  EXPECT_EQ(o.v(8, "SELECT Cexp_Iva FROM Conceexp WHERE Cexp_cod = 1"), "-18");
  EXPECT_EQ(o.v(8, "SELECT Lin_Iva FROM Lineas WHERE Lin_des = 'B'"), "21");
  EXPECT_EQ(o.v(8, "SELECT Car_IVA FROM CargosCli WHERE Car_lin = 1"), "21");
}

// Esc released in either window, its focus in a company field, closes it
// without running anything.
TEST(CambiosEmpresas, EscCierraLasDosVentanas) {
  frmActualizaIVA iva;
  frmActualizaReten ret;
  for (QDialog* w : std::initializer_list<QDialog*>{&iva, &ret}) {
    w->show();
    QLineEdit* campo = w->findChild<QLineEdit*>("txtcampo_0");
    ASSERT_TRUE(campo);
    QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &esc);
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(w->result(), QDialog::Rejected);
  }
}

TEST(CambiosEmpresas, LaRetencionEnCadaEmpresaDelRango) {
  Oficina o;
  testing_support::ScriptedMessages msgs;
  frmActualizaReten w;
  w.show();
  EXPECT_FALSE(w.chkRet0->isEnabled());
  w.chkConAsig->click();
  EXPECT_TRUE(w.chkRet0->isEnabled());
  EXPECT_FALSE(w.chkRet0->isChecked());
  w.chkRet0->setChecked(true);
  w.chkConAsig->click();
  EXPECT_FALSE(w.chkRet0->isEnabled());
  EXPECT_FALSE(w.chkRet0->isChecked());
  // chkRet0 alone is no option.
  rango(w.txtcampo, "7", "9");
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "Debe seleccionar las opciones que desea actualizar.");
  rango(w.txtcampo, "10", "10");
  w.ChkClientes->setChecked(true);
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "No existen empresas en el rango seleccionado.");

  // Old 15, new 19, both boxes: client 1 goes to 19 and the lines of the
  // clients at 19 (1 and 4) get the withholding on the discounted base; a
  // line at 0 stays at 0 without chkRet0.
  rango(w.txtcampo, "7", "11");
  w.Txtini->setText("15,00");
  w.Txtfin->setText("19");
  w.chkConAsig->click();
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmActualizaReten.png");
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "Cambio de Porcentajes realizado correctamente.");
  for (int cod : {7, 8, 9}) {
    EXPECT_EQ(o.v(cod, "SELECT Cli_ret FROM Clientes WHERE Cli_cod = 1"), "19");
    EXPECT_EQ(o.v(cod, "SELECT Lin_ret FROM Lineas WHERE Lin_des = 'A'"), "17.1");  // (100 - 10) x 19 %
    EXPECT_EQ(o.v(cod, "SELECT Lin_ret FROM Lineas WHERE Lin_des = 'C'"), "0");
    EXPECT_EQ(o.v(cod, "SELECT Lin_ret FROM Lineas WHERE Lin_des = 'H'"), "9.6");  // 50.5 x 19 % = 9.595
    EXPECT_EQ(o.v(cod, "SELECT Lin_ret FROM Lineas WHERE Lin_des = 'B'"), "0");    // client at 0
  }
  // chkRet0: the lines at 0 too.
  w.chkRet0->setChecked(true);
  w.ChkClientes->setChecked(false);
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(o.v(7, "SELECT Lin_ret FROM Lineas WHERE Lin_des = 'C'"), "19");
  EXPECT_EQ(o.v(7, "SELECT Lin_ret FROM Lineas WHERE Lin_des = 'G'"), "17.1");
}

TEST(CambiosEmpresas, OtroPuestoConUnaEmpresaDelRangoAbiertaLaImpideAntesDeEscribir) {
  Oficina o;
  const QString antes = o.foto(7);
  QTemporaryDir dir;
  QProcess otro;
  otro.start(PUESTO_ABIERTA, {MMain::ConexionEmpresas, "PC02", "8", dir.filePath("sigue")});
  ASSERT_TRUE(otro.waitForReadyRead(60000));
  ASSERT_EQ(otro.readLine().trimmed(), "1");
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  frmActualizaIVA w;
  w.show();
  rango(w.txtcampo, "7", "9");
  w.ChkConce->setChecked(true);
  w.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "Hay equipos trabajando con la empresa: PC02");
  EXPECT_EQ(o.foto(7), antes);
  QFile(dir.filePath("sigue")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(otro.waitForFinished(60000));
}

}  // namespace
