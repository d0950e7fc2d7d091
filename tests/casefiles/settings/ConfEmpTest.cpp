// The company's case-file options: zeros without a row, the checks and their
// messages, a stored concept deleted since, the store in one transaction, a
// change made at another workstation meanwhile, the dialog's keys.

#include "casefiles/Inicio.h"
#include "casefiles/settings/frmConfEmp.h"
#include "invoicing/routines/RutComu.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;
using casefiles::ConfEmpLogica;

QString u(const char* s) { return QString::fromUtf8(s); }

// Company 7 with case-file concepts 5 (TASAS DGT), 6 (HONORARIOS), 8
// (HONORARIOS BIS) and employee 3.
struct Opciones : empresa_prueba::Empresa {
  Opciones() {
    bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des) VALUES (5, 'TASAS DGT'), (6, 'HONORARIOS'), "
                 "(8, 'HONORARIOS BIS')");
    bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (3, 'PEPE')");
  }
  QString fila() {
    auto rs = principal().query("SELECT Con_TTrans, Con_Hono, Con_TMatri, Con_Hono2, Con_Emple FROM Config "
                                "WHERE Con_Emp = 7");
    if (rs->eof()) return "none";
    QStringList v;
    for (int i = 0; i < 5; ++i) v << rs->value(i).toString();
    return v.join(',');
  }
  long long filas() {
    return principal().query("SELECT COUNT(*) FROM Config WHERE Con_Emp = 7")->value(0).toLongLong();
  }
};

}  // namespace

TEST(OpcionesExpedientes, WithoutARowTheFieldsShowZerosAndAcceptStoresZeros) {
  Opciones e;
  ScriptedMessages msgs;
  ConfEmpLogica l;
  l.CargaConfiguracion();
  for (const QString& c : l.campos) EXPECT_EQ(c, "0");
  l.PrimeraActivacion();
  EXPECT_TRUE(msgs.asked().empty());
  for (const QString& t : l.etiquetas) EXPECT_TRUE(t.isEmpty());
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(e.fila(), "0,0,0,0,0");
  std::int32_t emp, tt, tm, h, h2;
  RutComu::CargaConfigExpedientes(emp, tt, tm, h, h2);
  EXPECT_EQ(emp + tt + tm + h + h2, 0);
}

TEST(OpcionesExpedientes, EachFieldHasItsMessageAndStopsTheChecks) {
  Opciones e;
  ScriptedMessages msgs;
  const struct {
    int campo;
    const char* mensaje;
  } casos[] = {{0, "No existe el concepto de Tasas."},
               {1, "No existe el concepto de Honorarios"},
               {2, "No existe el concepto de Tasas"},
               {3, "No existe el concepto de Honorarios"},
               {4, "No existe el código de Empleado"}};
  for (const auto& c : casos) {
    ConfEmpLogica l;
    l.CargaConfiguracion();
    l.campos[c.campo] = "99";
    msgs.button(seam::Ok);
    EXPECT_FALSE(l.ValidaCampos(c.campo, false)) << c.campo;
    EXPECT_EQ(msgs.last().text, u(c.mensaje)) << c.campo;
    EXPECT_EQ(msgs.last().style, 64);
    EXPECT_EQ(l.foco, c.campo);
    EXPECT_TRUE(l.campos[c.campo].isEmpty());
    // Another field's check leaves it alone.
    EXPECT_TRUE(l.ValidaCampos((c.campo + 1) % 5, false));
  }
  // The order of the checks: Txtcon(0), (1), (3), (2), Txtage; the first
  // failure stops them.
  ConfEmpLogica l;
  l.campos = {"5", "6", "99", "98", "97"};
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.ValidaCampos(0, true));
  EXPECT_EQ(l.foco, 3);
  EXPECT_EQ(l.campos[2], "99");  // not looked at
  EXPECT_EQ(l.etiquetas[0], "TASAS DGT ");
  EXPECT_EQ(l.etiquetas[1], "HONORARIOS ");
  EXPECT_EQ(msgs.asked().size(), 6u);
}

// A fee concept stored and then deleted: the first activation reports it and
// empties the field; "&Aceptar" stores 0 for it. Saving twice leaves one row.
TEST(OpcionesExpedientes, ADeletedConceptAtFirstActivationAndTwoSaves) {
  Opciones e;
  ScriptedMessages msgs;
  e.principal().execute("INSERT INTO Config (Con_Emp, Con_TTrans, Con_TMatri, Con_Hono, Con_Hono2, Con_Emple) "
                        "VALUES (7, 5, 5, 7, 8, 3)");
  frmConfEmp w;
  EXPECT_EQ(w.windowTitle(), u("Opciones de Configuración"));
  EXPECT_EQ(w.campos[0]->text(), "5");
  EXPECT_EQ(w.campos[1]->text(), "7");
  EXPECT_EQ(w.campos[3]->text(), "8");
  EXPECT_EQ(w.campos[4]->text(), "3");
  msgs.button(seam::Ok);
  w.show();
  QApplication::setActiveWindow(&w);
  QEvent activa(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&w, &activa);
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, "No existe el concepto de Honorarios");
  EXPECT_TRUE(w.campos[1]->text().isEmpty());
  EXPECT_EQ(w.etiquetas[0]->text(), "TASAS DGT ");
  // Only the first activation checks.
  QCoreApplication::sendEvent(&w, &activa);
  EXPECT_EQ(msgs.asked().size(), 1u);
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmconfemp.png"));
  w.Aceptar();
  EXPECT_EQ(e.fila(), "5,0,5,8,3");
  EXPECT_EQ(w.result(), QDialog::Accepted);
  ConfEmpLogica l;
  l.CargaConfiguracion();
  l.campos[4] = "0";
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(e.filas(), 1);
  EXPECT_EQ(e.fila(), "5,0,5,8,0");
}

// Another workstation stored the options while these were open: said, nothing
// written; a second accept stores what is shown.
TEST(OpcionesExpedientes, AChangeMadeElsewhereMeanwhileIsNotOverwrittenUnasked) {
  Opciones e;
  ScriptedMessages msgs;
  ConfEmpLogica l;
  l.CargaConfiguracion();
  l.campos[0] = "6";
  e.principal().execute("INSERT INTO Config (Con_Emp, Con_TTrans, Con_TMatri, Con_Hono, Con_Hono2, Con_Emple) "
                        "VALUES (7, 5, 5, 6, 8, 3)");
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Acepta());
  EXPECT_TRUE(msgs.last().text.contains("modificado por otro usuario")) << msgs.last().text.toStdString();
  EXPECT_EQ(e.fila(), "5,6,5,8,3");
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(e.fila(), "6,0,0,0,0");
  // A write that fails leaves the row that was there: another company holds
  // the transfer-fee concept under a unique index.
  e.principal().execute("INSERT INTO Config (Con_Emp, Con_TTrans) VALUES (8, 5)");
  e.principal().execute("CREATE UNIQUE INDEX UX_Config_Prueba ON Config (Con_TTrans)");
  l.campos[0] = "5";
  msgs.allowUnscripted();
  EXPECT_FALSE(l.Acepta());
  EXPECT_EQ(e.fila(), "6,0,0,0,0");
  e.principal().execute("DROP INDEX UX_Config_Prueba");
  // Saving again from the same dialog is no change made elsewhere.
  l.campos[0] = "6";
  const std::size_t antes = msgs.asked().size();
  EXPECT_TRUE(l.Acepta());
  EXPECT_EQ(msgs.asked().size(), antes);
}

TEST(OpcionesExpedientes, EnterChecksItsFieldEscClosesAndTheMenusOpenIt) {
  Opciones e;
  ScriptedMessages msgs;
  frmConfEmp w;
  w.show();
  w.campos[4]->setText("9");
  w.campos[4]->setFocus();
  msgs.button(seam::Ok);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w.campos[4], &enter);
  EXPECT_EQ(msgs.last().text, u("No existe el código de Empleado"));
  w.campos[2]->setText("5");
  QCoreApplication::sendEvent(w.campos[2], &enter);
  EXPECT_EQ(w.etiquetas[2]->text(), "TASAS DGT ");
  EXPECT_EQ(msgs.asked().size(), 1u);
  QFocusEvent foco(QEvent::FocusIn);
  QCoreApplication::sendEvent(w.campos[4], &foco);
  EXPECT_EQ(w.Lblmensa->text(), u("Código de empleado por defecto."));
  QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(w.campos[0], &esc);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(e.fila(), "none");
  casefiles::InstalaInicio();
  EXPECT_TRUE(bool(casefiles::AperturasExpedientes().Registradas.value("frmConfEmp")));
  EXPECT_TRUE(bool(Duderea::AperturasMenu().Registradas.value("frmConfEmp")));
}
