// The notice causes: code 0 reads "SIN AVISO", a duplicate code is refused,
// a cause a case file names is never deleted, "Situarse" over the loaded rows,
// and the window opened for a code from a notice field (with its screenshot).

#include "casefiles/masters/CAviso.h"
#include "casefiles/Inicio.h"
#include "casefiles/masters/frmCAviso.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using casefiles::frmCAvisoLogica;
using testing_support::ScriptedMessages;

struct Causas : empresa_prueba::Empresa {
  void causa(int cod, const QString& des) {
    bd().execute("INSERT INTO CAviso (CAviso_Cod, CAviso_Des) VALUES (?,?)", {cod, des});
  }
  QString descripcion(int cod) { return valor("SELECT CAviso_Des FROM CAviso WHERE CAviso_Cod = ?", {cod}).toString(); }
};

void enter(QWidget* w) {
  QKeyEvent p(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w, &p);
}

}  // namespace

TEST(CAviso, CodeZeroIsSavedAsSinAvisoAndAnEmptyDescriptionIsRefusedFirst) {
  Causas e;
  e.bd().execute("DELETE FROM CAviso");  // the company script's own row 0
  ScriptedMessages m;
  m.allowUnscripted();
  frmCAvisoLogica l(e.bd());
  l.CargarCausas();
  l.Anadir();
  EXPECT_EQ(l.TxtCod, "1");  // an empty table proposes 1
  l.TxtCod = "";             // an empty code counts as 0
  l.Txtdes = " ";
  bool cerrar = false;
  EXPECT_FALSE(l.GrabarCausa(cerrar));
  EXPECT_EQ(m.last().text, " La descripción de la Causa de Aviso no puede quedar en blanco");
  EXPECT_EQ(m.last().style, 16);
  EXPECT_EQ(e.cuenta("CAviso"), 0);
  l.Txtdes = "LLAMAR AL CLIENTE";
  EXPECT_TRUE(l.GrabarCausa(cerrar));
  EXPECT_FALSE(cerrar);
  EXPECT_EQ(e.descripcion(0), "SIN AVISO");
  // modifying code 0 keeps it "SIN AVISO"
  ASSERT_TRUE(l.Modificar());
  l.Txtdes = "OTRA";
  EXPECT_TRUE(l.GrabarCausa(cerrar));
  EXPECT_EQ(e.descripcion(0), "SIN AVISO");
}

TEST(CAviso, DuplicateCodeIsRefusedAndAUsedCauseIsNotDeleted) {
  Causas e;
  e.causa(3, "ITV");
  e.causa(5, "SEGURO");
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_CAviso) VALUES (100, 5)");
  ScriptedMessages m;
  m.allowUnscripted();
  frmCAvisoLogica l(e.bd());
  l.CargarCausas();
  l.Anadir();
  EXPECT_EQ(l.TxtCod, "6");
  l.TxtCod = "3";
  EXPECT_FALSE(l.ValidarCampo(1, false));
  EXPECT_EQ(m.last().text, " El Código: 3  Ya Existe. Imposible añadir.");
  EXPECT_EQ(m.last().style, 0);
  EXPECT_EQ(l.Actual(), 2);  // the last row (0, 3, 5)
  l.Txtdes = "OTRA";
  bool cerrar = false;
  EXPECT_FALSE(l.GrabarCausa(cerrar));  // the whole-record check refuses it too
  EXPECT_EQ(e.descripcion(3), "ITV");
  l.Cancela();

  l.setActual(2);  // cause 5, named by case file 100
  m.button(seam::Yes);
  EXPECT_FALSE(l.Borrar());
  EXPECT_EQ(m.last().text, " No se puede borrar la causa de aviso, está asignado en algún expediente");
  EXPECT_EQ(m.last().style, 64);
  EXPECT_EQ(e.cuenta("CAviso WHERE CAviso_Cod = 5"), 1);
  l.setActual(1);  // cause 3: unused; No keeps it, Yes deletes it
  m.button(seam::No);
  EXPECT_FALSE(l.Borrar());
  m.button(seam::Yes);
  EXPECT_TRUE(l.Borrar());
  EXPECT_EQ(m.last().text, " ¿ Está Seguro de Eliminar el registro Actual ?");
  EXPECT_EQ(e.cuenta("CAviso"), 2);
}

TEST(CAviso, SituarseSearchesTheLoadedRows) {
  Causas e;
  e.causa(3, "ITV CADUCADA");
  e.causa(5, "D'ONOFRIO PENDIENTE");
  e.causa(9, "SEGURO");  // with the company's row 0: rows 0, 3, 5, 9
  ScriptedMessages m;
  m.allowUnscripted();
  frmCAvisoLogica l(e.bd());
  l.CargarCausas();
  struct Caso {
    const char* respuesta;
    int fila;
  };
  for (const Caso& c : {Caso{"7", 3}, Caso{"12", 3}, Caso{"3", 1}, Caso{"4,5", 2}, Caso{"seguro", 3},
                        Caso{"D'ONO", 2}, Caso{"' OR 1=1 --", 3}, Caso{"%", 3}})
    EXPECT_EQ(l.Situarse(c.respuesta), c.fila) << c.respuesta;
  EXPECT_EQ(l.Situarse("  "), -1);
  EXPECT_EQ(m.last().text,
            " No especificó ningún Código o descripción de Tipo de Servicio, o bien no es correcto.");
  EXPECT_EQ(m.last().style, 16);
}

TEST(CAviso, OpenedForACodeAddsItAndClosesAfterTheSave) {
  Causas e;
  e.causa(3, "ITV");
  ScriptedMessages m;
  m.allowUnscripted();
  casefiles::frmCAviso f;
  f.setProperty("Tag", "frmexpe");
  f.TxtCod->setText("14");
  bool visto = false;
  QTimer::singleShot(0, &f, [&] {
    QApplication::processEvents();
    visto = f.logica().anadiendo() && f.fradat->isVisible() && f.TxtCod->text() == "14";
    enter(f.TxtCod);
    f.Txtdes->setText("CADUCA EL PERMISO");
    enter(f.Txtdes);
  });
  f.exec();
  EXPECT_TRUE(visto);
  EXPECT_EQ(e.descripcion(14), "CADUCA EL PERMISO");
  EXPECT_FALSE(f.isVisible());
}

TEST(CAviso, EscLeavesTheEditThenClosesAndTheOpenerTableHasTheWindow) {
  Causas e;
  e.causa(3, "ITV");
  e.causa(5, "SEGURO");
  ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("frmCAviso") ||
              (casefiles::InstalaInicio(), casefiles::AperturasExpedientes().Registradas.contains("frmCAviso")));
  const QString tipo = MMain::TipoExpediente;
  MMain::TipoExpediente = "G";  // the traffic look
  casefiles::frmCAviso f;
  MMain::TipoExpediente = tipo;
  f.show();
  QApplication::processEvents();
  EXPECT_FALSE(f.fradat->isVisible());
  f.Modificar();
  EXPECT_TRUE(f.fradat->isVisible());
  EXPECT_TRUE(f.TxtCod->isReadOnly());
  EXPECT_FALSE(f.Grid1->isEnabled());
  EXPECT_TRUE(f.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmcaviso.png"));
  f.Salir();
  EXPECT_FALSE(f.fradat->isVisible());
  EXPECT_TRUE(f.isVisible());
  f.Salir();
  EXPECT_FALSE(f.isVisible());
}

TEST(CAviso, TwoWorkstationsAddingAtOnceGetDistinctCodes) {
  Causas e;
  ScriptedMessages m;
  m.allowUnscripted();
  db::Connection otra;
  otra.open(MMain::ConexionEmpresa);
  frmCAvisoLogica a(e.bd()), b(otra);
  a.CargarCausas();
  b.CargarCausas();
  a.Anadir();
  b.Anadir();
  EXPECT_EQ(a.TxtCod, "1");
  EXPECT_EQ(b.TxtCod, "1");
  a.Txtdes = "ITV";
  b.Txtdes = "SEGURO";
  bool cerrar = false;
  EXPECT_TRUE(a.GrabarCausa(cerrar));
  EXPECT_TRUE(b.GrabarCausa(cerrar));  // the proposed code was taken: the next one
  EXPECT_EQ(b.TxtCod, "2");
  EXPECT_EQ(e.descripcion(1), "ITV");
  EXPECT_EQ(e.descripcion(2), "SEGURO");
  // a description saved at the other workstation since this one showed it
  // is not written over: refused, "modificado por otro usuario"
  a.CargarCausas();
  a.setActual(1);
  ASSERT_TRUE(a.Modificar());
  b.CargarCausas();
  b.setActual(1);
  ASSERT_TRUE(b.Modificar());
  EXPECT_EQ(b.TxtCod, "1");
  b.Txtdes = "ITV B";
  EXPECT_TRUE(b.GrabarCausa(cerrar));
  a.Txtdes = "ITV A";
  EXPECT_FALSE(a.GrabarCausa(cerrar));
  EXPECT_TRUE(m.last().text.contains("modificado por otro usuario")) << m.last().text.toStdString();
  EXPECT_EQ(e.descripcion(1), "ITV B");
  // a cause deleted at the other workstation is not written back by a modify
  b.setActual(1);
  ASSERT_TRUE(b.Modificar());
  e.bd().execute("DELETE FROM CAviso WHERE CAviso_Cod = 1");
  b.Txtdes = "OTRA";
  EXPECT_FALSE(b.GrabarCausa(cerrar));
  EXPECT_EQ(m.last().style, 16);
  EXPECT_EQ(e.cuenta("CAviso WHERE CAviso_Cod = 1"), 0);
  otra.close();
}
