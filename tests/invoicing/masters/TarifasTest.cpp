// Tariff lines: one line per combination, the list's joins, restrictions and
// sorting, the search and what a failed save keeps.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/Tarifas.h"
#include "invoicing/masters/frmTarifa.h"
#include "parties/EnganchesParties.h"
#include "parties/ModCli.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class TarifasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& c = e.bd();
    c.execute("INSERT INTO CliTipo (CliT_Cod, CliT_Des) VALUES (2, 'BBB TALLERES'), (3, 'AAA GESTORES')");
    c.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des) VALUES (15, 'HONORARIOS'), (16, 'TASAS')");
    c.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (3, 'MATRICULAR', 3), (7, 'CAMBIO', 1)");
    linea(1, 2, 15, 3, 50, 10);
    linea(2, 3, 16, 7, 20, 5);
    linea(3, 2, 16, 7, 30, 0);
    linea(4, 3, 15, 9, 40, 0);  // procedure 9 does not exist
  }
  void linea(int n, int tipo, int con, int ges, double imp, double tasa) {
    e.bd().execute("INSERT INTO Tarifas (Tar_Lin, Tar_CliT, Tar_Cexp, Tar_Ges, Tar_Importe, Tar_Tasa) "
                   "VALUES (?,?,?,?,?,?)",
                   {n, tipo, con, ges, imp, tasa});
  }
  static QList<int> lineas(frmTarifa& f) {
    QList<int> r;
    for (int i = 0; i < f.GTar()->filas(); ++i) {
      f.GTar()->setRow(i);
      r << f.GTar()->valor(9).toInt();
    }
    return r;
  }
  empresa_prueba::Empresa e;
};

TEST_F(TarifasTest, TypeNamesAndListJoins) {
  const struct {
    QVariant tipo;
    const char* nombre;
  } casos[] = {{0, "SINGESTION"}, {1, "TRANSFERENCIA"}, {2, "PRORROGA"}, {3, "MATRICULACION"},
               {4, "BAJA"},       {5, "DUPLICADO"},     {8, "8"},        {QVariant(), ""}};
  for (const auto& c : casos) EXPECT_EQ(Tarifas::NombreTipo(c.tipo), c.nombre);
  EXPECT_EQ(Tarifas::NombreTipoGestion(3), QString::fromUtf8("MATRICULACIÓN"));
  EXPECT_EQ(Tarifas::NombreTipoGestion(6), "");

  testing_support::ScriptedMessages s;
  frmTarifa f;
  // Ordered by the type's description: AAA (type 3) first.
  EXPECT_EQ(lineas(f), (QList<int>{2, 4, 1, 3}));
  f.GTar()->setRow(1);
  EXPECT_EQ(f.GTar()->texto(5), "");  // missing procedure: empty description and type
  EXPECT_EQ(f.GTar()->texto(6), "");
  f.GTar()->setRow(2);
  EXPECT_EQ(f.GTar()->texto(6), "MATRICULACION");
  EXPECT_EQ(f.lblOrden()->text(), "Ordenado Por: T.C.");
}

TEST_F(TarifasTest, AddingAnExistingCombinationUpdatesItsLine) {
  testing_support::ScriptedMessages s;
  frmTarifa f;
  f.ModoEdicion("A");
  EXPECT_FALSE(f.fradat()->isHidden());
  f.txtCodCola->setText("2");
  f.txtCodCon->setText("15");
  f.txtCodGestion->setText("3");
  f.txtImporte->setValue(75);
  f.txtTasa->setValue(12);
  ASSERT_TRUE(f.GrabaTarifa());
  EXPECT_EQ(e.cuenta("Tarifas"), 4);
  EXPECT_EQ(e.valor("SELECT Tar_Importe FROM Tarifas WHERE Tar_Lin = 1").toDouble(), 75);
  EXPECT_EQ(f.GTar()->valor(9).toInt(), 1);  // the saved line is current
  EXPECT_TRUE(f.fradat()->isHidden());

  f.ModoEdicion("A");
  f.txtCodCola->setText("3");
  f.txtCodCon->setText("15");
  f.txtCodGestion->setText("3");
  f.txtImporte->setValue(5);
  ASSERT_TRUE(f.GrabaTarifa());
  EXPECT_EQ(e.valor("SELECT Tar_Lin FROM Tarifas WHERE Tar_CliT = 3 AND Tar_Cexp = 15 AND Tar_Ges = 3").toInt(), 5);

  // Modifying: only the amount and the fee are editable.
  f.ModoEdicion("M");
  EXPECT_FALSE(f.txtCodCola->isEnabled());
  EXPECT_FALSE(f.txtCodGestion->isEnabled());
  EXPECT_TRUE(f.txtImporte->isEnabled());
  f.ModoEdicion("B");
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(TarifasTest, MissingCodesAndAFailedSaveKeepThePanel) {
  testing_support::ScriptedMessages s;
  frmTarifa f;
  f.ModoEdicion("A");
  f.txtCodCola->setText("2");
  s.button(1);
  EXPECT_FALSE(f.GrabaTarifa());
  EXPECT_EQ(s.last().text, QString::fromUtf8("Debe cubrir el código de concepto."));
  f.txtCodCon->setText("16");
  f.txtCodGestion->setText("3");
  f.txtImporte->setValue(33);
  e.bd().execute("DROP TABLE Tarifas");
  s.button(1);
  EXPECT_FALSE(f.GrabaTarifa());
  EXPECT_EQ(s.last().style & 0x70, 16);
  EXPECT_FALSE(f.fradat()->isHidden());
  EXPECT_EQ(f.txtImporte->Value(), 33);
  EXPECT_EQ(f.txtCodCon->text(), "16");
}

TEST_F(TarifasTest, RestrictionsHeaderSortAndSearch) {
  testing_support::ScriptedMessages s;
  frmTarifa f(nullptr, 7, 2);
  EXPECT_EQ(lineas(f), QList<int>{3});
  frmTarifa g(nullptr, 7, 0);
  EXPECT_EQ(lineas(g), (QList<int>{2, 3}));

  frmTarifa t;
  t.GTar()->setRow(0);
  t.Ordena(7);  // "Importe" does not sort
  EXPECT_EQ(t.lblOrden()->text(), "Ordenado Por: T.C.");
  t.Ordena(0);  // already named
  EXPECT_EQ(lineas(t), (QList<int>{2, 4, 1, 3}));
  t.GTar()->setRow(2);
  t.Ordena(2);  // by concept
  EXPECT_EQ(t.lblOrden()->text(), "Ordenado Por: C.C.");
  EXPECT_EQ(t.GTar()->valor(9).toInt(), 1);  // the current line stays current
  EXPECT_EQ(lineas(t), (QList<int>{1, 4, 2, 3}));

  t.Situarse();
  EXPECT_FALSE(t.fraPDatos()->isHidden());
  EXPECT_EQ(t.txtPGes->text(), "0");
  t.txtPCola->setText("2");
  t.txtPCon->setText("16");
  t.txtPGes->setText("7");
  t.Busca();
  EXPECT_EQ(t.GTar()->valor(9).toInt(), 3);
  EXPECT_TRUE(t.fraPDatos()->isHidden());
  t.Situarse();
  s.button(1);
  t.Busca();
  EXPECT_EQ(s.last().text, "El registro no Existe.");

  // Leaving the three search fields for another control closes the panel.
  t.show();
  t.activateWindow();
  QApplication::processEvents();
  t.Situarse();
  t.txtPCon->setFocus();
  EXPECT_FALSE(t.fraPDatos()->isHidden());
  t.GTar()->setFocus();
  EXPECT_TRUE(t.fraPDatos()->isHidden());

  t.Situarse();
  t.Salir();  // closes the search panel, not the window
  EXPECT_TRUE(t.isVisible());
  EXPECT_TRUE(t.fraPDatos()->isHidden());
  EXPECT_TRUE(t.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_frmTarifa.png")));
}

// Enter in the type field: a known type shows its description; an unknown one
// is offered for creation in the client-types window; letters open the list.
TEST_F(TarifasTest, TypeFieldOffersToCreateAnUnknownType) {
  testing_support::ScriptedMessages s;
  const auto aperturas = ModCli::Aperturas();
  const auto ganchos = parties::Ganchos();
  std::vector<int> abiertos;
  ModCli::Aperturas().TiposCliente = [&](std::int32_t cod) {
    abiertos.push_back(cod);
    e.bd().execute("INSERT INTO CliTipo (CliT_Cod, CliT_Des) VALUES (?, 'NUEVO TIPO')", {cod});
  };
  parties::Ganchos().AbreElegir = [](const parties::PeticionElegir&) { return QStringList{"3", "AAA GESTORES"}; };
  frmTarifa f;
  f.ModoEdicion("A");
  const struct {
    const char* tecleado;
    int respuesta;  // 0: no question expected
    bool acepta;
    const char* codigo;
    const char* descripcion;
  } casos[] = {{"2", 0, true, "2", "BBB TALLERES"},
               {"9", seam::No, false, "9", ""},
               {"9", seam::Yes, true, "9", "NUEVO TIPO"},
               {"AB", 0, true, "3", "AAA GESTORES"}};
  for (const auto& k : casos) {
    s.clear();
    if (k.respuesta) s.button(k.respuesta);
    f.txtCodCola->setText(k.tecleado);
    EXPECT_EQ(f.ValidaCampo(f.txtCodCola), k.acepta) << k.tecleado;
    EXPECT_EQ(f.txtCodCola->text(), k.codigo) << k.tecleado;
    EXPECT_EQ(f.txtNomCola->text(), k.descripcion) << k.tecleado;
    if (k.respuesta) {
      ASSERT_EQ(s.asked().size(), 1u);
      EXPECT_EQ(s.last().text, QString::fromUtf8("El Código especificado no Existe. ¿Desea Crearlo?"));
    } else {
      EXPECT_TRUE(s.asked().empty()) << k.tecleado;
    }
  }
  EXPECT_EQ(abiertos, std::vector<int>{9});  // only on Yes, on the typed code
  ModCli::Aperturas() = aperturas;
  parties::Ganchos() = ganchos;
}

}  // namespace
