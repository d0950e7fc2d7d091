// The employees: employee 0 at every opening, the code proposed, the range
// of codes, the deletion refused while the employee is in use, the seek.

#include "cash/Empleados.h"
#include "CajaPrueba.h"

namespace {

using caja_prueba::Caja;
using testing_support::ScriptedMessages;

void empleado(Caja& e, int cod, const QString& nom) {
  e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (?, ?)", {cod, nom});
}

TEST(Empleados, AnEmptyTableGetsTheCompanyCashAtEveryOpening) {
  Caja e;
  frmEmpleadosLogica l(e.bd());
  ASSERT_TRUE(l.Abre());
  ASSERT_EQ(l.Lista().size(), 1u);
  EXPECT_EQ(l.Lista()[0].cod, 0);
  EXPECT_EQ(l.Lista()[0].nom, "CAJA EMPRESA");
  EXPECT_TRUE(e.valor("SELECT Emp_Tel FROM Empleados").isNull());
  // Deleted while nothing points to it: back at the next opening.
  ScriptedMessages msgs;
  msgs.button(seam::Yes);
  EXPECT_TRUE(l.Borrar());
  frmEmpleadosLogica otra(e.bd());
  ASSERT_TRUE(otra.Abre());
  EXPECT_EQ(e.cuenta("Empleados WHERE Emp_Cod = 0"), 1);
}

TEST(Empleados, AddProposesTheLastCodePlusOneAndRefusesCodesOutOfRange) {
  Caja e;
  empleado(e, 1, "ANA");
  empleado(e, 5, "LUIS");
  frmEmpleadosLogica l(e.bd());
  ASSERT_TRUE(l.Abre());
  l.Anadir();
  EXPECT_EQ(l.txtCod, "6");
  EXPECT_TRUE(l.codEditable);
  EXPECT_TRUE(l.ctaEditable);
  ScriptedMessages msgs;
  l.txtCod = "5";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.ValidaCodigo());
  EXPECT_EQ(msgs.last().text, " El Código: 5  Ya Existe. Imposible Añadir.");
  l.txtCod = "";
  EXPECT_FALSE(l.ValidaCodigo());
  EXPECT_EQ(msgs.asked().size(), 1u);  // an empty code says nothing
  l.txtCod = "6";
  l.txtNom = "";
  bool cerrar = true;
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Grabar(cerrar));
  EXPECT_EQ(msgs.last().text, " El Nombre del Empleado no puede quedar en blanco");
  // After 255 the proposal is refused at the save: the cash lines keep one byte.
  empleado(e, 255, "ULTIMO");
  l.CargaLista();
  l.Anadir();
  EXPECT_EQ(l.txtCod, "256");
  l.txtNom = "NUEVO";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Grabar(cerrar));
  EXPECT_EQ(e.cuenta("Empleados WHERE Emp_Cod = 256"), 0);
}

// Opened by a picker to create code 12: proposed, saved, and the window closes.
TEST(Empleados, OpenedToCreateACodeProposesItAndClosesAfterTheSave) {
  Caja e;
  frmEmpleadosLogica l(e.bd());
  l.Cod = 12;
  ASSERT_TRUE(l.Abre());
  l.Anadir();
  EXPECT_EQ(l.txtCod, "12");
  EXPECT_FALSE(l.codEditable);
  l.txtNom = "MARTA";
  l.txtCtaCtb = "57.1";
  ScriptedMessages msgs;
  EXPECT_TRUE(l.ValidaCuenta(9));
  EXPECT_EQ(l.txtCtaCtb, "570000001");
  bool cerrar = false;
  EXPECT_TRUE(l.Grabar(cerrar));
  EXPECT_TRUE(cerrar);
  EXPECT_EQ(e.valor("SELECT Emp_Nom FROM Empleados WHERE Emp_Cod = 12").toString(), "MARTA");
}

TEST(Empleados, EmployeeZeroCannotChangeAndOthersKeepTheirAccount) {
  Caja e;
  empleado(e, 3, "ANA");
  frmEmpleadosLogica l(e.bd());
  ASSERT_TRUE(l.Abre());
  l.setActual(0);
  ASSERT_TRUE(l.Modificar());
  EXPECT_FALSE(l.nomEditable || l.telEditable || l.ctaEditable || l.codEditable);
  l.setActual(1);
  ASSERT_TRUE(l.Modificar());
  EXPECT_TRUE(l.nomEditable && l.telEditable);
  EXPECT_FALSE(l.ctaEditable || l.codEditable);
  l.txtNom = "ANA MARIA";
  l.txtCod = "99";  // never edited: the save updates the employee opened
  bool cerrar = true;
  EXPECT_TRUE(l.Grabar(cerrar));
  EXPECT_FALSE(cerrar);
  EXPECT_EQ(e.valor("SELECT Emp_Nom FROM Empleados WHERE Emp_Cod = 3").toString(), "ANA MARIA");
  EXPECT_EQ(e.cuenta("Empleados"), 2);
}

TEST(Empleados, AnEmployeeInUseIsNotDeleted) {
  Caja e;
  empleado(e, 3, "ANA");
  empleado(e, 4, "LUIS");
  e.bd().execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_cage) VALUES (1005, 1, 3)");
  e.bd().execute("INSERT INTO caja (Caj_cod, Caj_age) VALUES (1, 3)");
  e.bd().execute("INSERT INTO caja (Caj_cod, Caj_age) VALUES (2, 4)");
  struct Caso {
    int fila;
    const char* texto;
  } casos[] = {{1, " El Empleado tiene un Apunte  en el expediente Nº: 1005 ¡Imposible Eliminarlo.! "},
               {2, " El Empleado tiene un Apunte de Caja  ¡Imposible Eliminarlo.! "}};
  frmEmpleadosLogica l(e.bd());
  ASSERT_TRUE(l.Abre());
  for (const Caso& c : casos) {
    ScriptedMessages msgs;
    msgs.button(seam::Yes).button(seam::Ok);
    l.setActual(c.fila);
    EXPECT_FALSE(l.Borrar());
    EXPECT_EQ(msgs.last().text, c.texto);
  }
  EXPECT_EQ(e.cuenta("Empleados"), 3);
}

TEST(Empleados, SeekGoesToTheFirstCodeAtLeastTheWholePart) {
  Caja e;
  for (int c : {3, 7, 9, 12}) empleado(e, c, "E");
  frmEmpleadosLogica l(e.bd());
  ASSERT_TRUE(l.Abre());
  EXPECT_EQ(l.Lista()[l.Situarse("7,9")].cod, 7);
  EXPECT_EQ(l.Lista()[l.Situarse("7.9")].cod, 7);
  EXPECT_EQ(l.Lista()[l.Situarse("8")].cod, 9);
  EXPECT_EQ(l.Situarse("300"), 4);  // the last row
  ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(l.Situarse(""), -1);
  EXPECT_EQ(l.Situarse("abc"), -1);
  EXPECT_EQ(msgs.last().style & 16, 16);
}

}  // namespace

namespace {

// Two windows on one employee: one deletes it while the other changes it;
// the second save is refused and writes nothing.
TEST(Empleados, ASaveOfAnEmployeeDeletedMeanwhileIsRefused) {
  caja_prueba::Caja e;
  e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (3, 'ANA')");
  frmEmpleadosLogica a(e.bd()), b(e.bd());
  ASSERT_TRUE(a.Abre());
  ASSERT_TRUE(b.Abre());
  a.setActual(1);
  ASSERT_TRUE(a.Modificar());
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Yes);
  b.setActual(1);
  ASSERT_TRUE(b.Borrar());
  a.txtNom = "ANA MARIA";
  msgs.button(seam::Ok);
  bool cerrar = false;
  EXPECT_FALSE(a.Grabar(cerrar));
  EXPECT_EQ(msgs.last().text, "El Empleado ya no existe: se ha eliminado desde otro puesto.");
  EXPECT_EQ(e.cuenta("Empleados WHERE Emp_Cod = 3"), 0);
}

}  // namespace
