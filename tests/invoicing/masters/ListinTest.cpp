// The telephone list: code resolution, the pick statement and the window's
// record cycle on company 7.
#include "support/EmpresaPrueba.h"
#include "foundation/EnganchesComunes.h"
#include "invoicing/masters/Listin.h"
#include "invoicing/masters/frmListin.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using Tipo = Listin::Resolucion::Tipo;

TEST(ListinCodigo, TypedTextBecomesCodeListOrRefusal) {
  const struct {
    const char* texto;
    Tipo tipo;
    const char* codigo;
  } casos[] = {{"007", Tipo::Codigo, "7"},      {"-5", Tipo::Codigo, "5"},     {"123456", Tipo::Codigo, "123456"},
               {"1234567", Tipo::Demasiado, ""}, {"0", Tipo::Lista, ""},       {"", Tipo::Lista, ""},
               {"GAR", Tipo::Lista, ""}};
  for (const auto& c : casos) {
    const auto r = Listin::ResuelveCodigo(c.texto);
    EXPECT_EQ(r.tipo, c.tipo) << c.texto;
    EXPECT_EQ(r.codigo, c.codigo) << c.texto;
  }
}

class ListinVentana : public ::testing::Test {
 protected:
  void SetUp() override {
    ComunF::GanchosComunes().AbreElegir = [this](QObject* campo, const QString& sql, const QString& cadena,
                                                 const QString& titulo, const QString&) {
      listas << sql;
      titulos << titulo;
      // Chooses the first row the statement gives, as a user would.
      db::Connection c(cadena);
      auto rs = c.query(sql);
      campo->setProperty("Text", rs->eof() ? QString() : rs->value(0).toString());
    };
  }
  void TearDown() override { ComunF::GanchosComunes().AbreElegir = nullptr; }
  void entrada(int codigo, const QString& nombre) {
    e.bd().execute("INSERT INTO Listin (Lis_cod, Lis_Nom, lis_Tel) VALUES (?,?,?)", {codigo, nombre, "986000000"});
  }
  empresa_prueba::Empresa e;
  QStringList listas, titulos;
};

TEST_F(ListinVentana, NewCodeIsSavedAndLeadingZerosDropped) {
  testing_support::ScriptedMessages s;
  frmListin f;
  f.Anadir();
  EXPECT_EQ(f.txtCodLis()->text(), "1");  // empty table
  f.txtCodLis()->setText("007");
  ASSERT_TRUE(f.CargaRegistro());
  EXPECT_EQ(f.txtCodLis()->text(), "7");
  EXPECT_TRUE(f.Nuevo());
  EXPECT_TRUE(f.TnToolL()->BotonActivo(14));
  EXPECT_FALSE(f.TnToolL()->BotonActivo(4));
  f.Campo("Lis_Nom")->setText("TALLER 100%");
  f.Campo("lis_Tel")->setText("986111222");
  f.GrabaRegistro();
  EXPECT_EQ(e.valor("SELECT Lis_Nom FROM Listin WHERE Lis_cod = 7").toString(), "TALLER 100%");
  EXPECT_TRUE(f.txtCodLis()->isEnabled());
  EXPECT_TRUE(f.txtCodLis()->text().isEmpty());
  f.Anadir();
  EXPECT_EQ(f.txtCodLis()->text(), "8");
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(ListinVentana, SevenDigitsAreRefused) {
  testing_support::ScriptedMessages s;
  s.button(1);
  frmListin f;
  f.txtCodLis()->setText("1234567");
  EXPECT_FALSE(f.CargaRegistro());
  EXPECT_EQ(s.last().text, QString::fromUtf8("El código no puede ser mayor de 6 dígitos."));
  EXPECT_TRUE(f.txtCodLis()->text().isEmpty());
  EXPECT_TRUE(listas.isEmpty());
}

TEST_F(ListinVentana, NameSearchMatchesPercentLiterally) {
  entrada(1, "TALLER NORTE");
  entrada(2, "TALLER 100% SUR");
  testing_support::ScriptedMessages s;
  frmListin f;
  f.txtCodLis()->setText("TALLER 1");
  ASSERT_TRUE(f.CargaRegistro());
  EXPECT_EQ(titulos.last(), QString::fromUtf8("Selección Código Listín"));
  EXPECT_EQ(f.txtCodLis()->text(), "2");
  f.Salir();
  // "%" typed is a character of the name, not "any run of characters".
  f.txtCodLis()->setText("TALLER%SUR");
  EXPECT_FALSE(f.CargaRegistro());
  f.txtCodLis()->setText("TALLER 100%");
  ASSERT_TRUE(f.CargaRegistro());
  EXPECT_EQ(f.Campo("Lis_Nom")->text(), "TALLER 100% SUR");
  EXPECT_FALSE(f.Nuevo());
}

TEST_F(ListinVentana, ExistingEntryIsUpdatedDeletedAndLeft) {
  entrada(3, "ANA");
  entrada(5, "LUIS");
  testing_support::ScriptedMessages s;
  frmListin f;
  f.txtCodLis()->setText("3");
  ASSERT_TRUE(f.CargaRegistro());
  EXPECT_EQ(f.Campo("lis_Tel")->text(), "986000000");
  f.Navega(true);
  EXPECT_EQ(f.txtCodLis()->text(), "5");
  f.Campo("lis_Fax")->setText("986999999");
  f.GrabaRegistro();
  EXPECT_EQ(e.valor("SELECT lis_Fax FROM Listin WHERE Lis_cod = 5").toString(), "986999999");
  EXPECT_EQ(e.cuenta("Listin"), 2);

  f.txtCodLis()->setText("3");
  f.CargaRegistro();
  f.Campo("Lis_Nom")->setText("CAMBIADO");
  f.Salir();  // abandons the entry
  EXPECT_EQ(e.valor("SELECT Lis_Nom FROM Listin WHERE Lis_cod = 3").toString(), "ANA");

  f.txtCodLis()->setText("3");
  f.CargaRegistro();
  s.button(seam::No);
  f.Borrar();
  EXPECT_EQ(e.cuenta("Listin"), 2);
  s.button(seam::Yes);
  f.Borrar();
  EXPECT_EQ(e.cuenta("Listin"), 1);
  f.show();
  EXPECT_TRUE(f.isVisible());
  f.Salir();  // empty state: closes
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
