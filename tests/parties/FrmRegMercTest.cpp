// The company's mercantile-register data against the registry catalog.
#include "support/EmpresaPrueba.h"
#include "parties/FrmRegMerc.h"
#include "parties/LeeXmlAeat.h"
#include "parties/EnganchesParties.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FrmRegMercTest : public ::testing::Test {
 protected:
  void SetUp() override {
    escribe("paises347.xml", "<r><x><Paises><P Clave=\"ES\">ESPAÑA</P></Paises></x><Siglas><S Clave=\"CALLE\">CALLE</S></Siglas></r>");
    escribe("paisesintra.xml", "<a><codigopais><c Clave=\"PT\">PORTUGAL</c></codigopais></a>");
    escribe("registro.xml", "<a><Registro><c Clave=\"36\">PONTEVEDRA</c><c Clave=\"MA\">MADRID</c></Registro></a>");
    LeeXmlAeat::CargaXmlAeat(catalogos.path());
    e.principal().execute("INSERT INTO empresas (emp_cod, emp_nom, emp_tomo) VALUES (7, 'EMPRESA', '12')");
    parties::Ganchos().ElegirDeXml = [this](const QString& tipo) {
      tipos << tipo;
      return eleccion;
    };
  }
  void escribe(const QString& nombre, const char* texto) {
    QFile f(catalogos.filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  void TearDown() override {
    LeeXmlAeat::Vacia();
    parties::Ganchos().ElegirDeXml = nullptr;
  }
  QString col(const QString& c) {
    auto rs = e.principal().query("SELECT " + c + " FROM empresas WHERE emp_cod = 7");
    return rs->value(0).toString();
  }
  empresa_prueba::Empresa e;
  QTemporaryDir catalogos;
  QStringList tipos;
  QString eleccion;
};

TEST_F(FrmRegMercTest, LowerCaseCodeIsAcceptedAndSavedAsTyped) {
  testing_support::ScriptedMessages s;
  parties::FrmRegMerc f;
  f.Emp = "7";
  f.Carga();
  EXPECT_EQ(f.Campo("emp_tomo")->text(), "12");
  EXPECT_TRUE(f.Campo("emp_regmer")->text().isEmpty());
  EXPECT_FALSE(f.Grabar());  // empty code: nothing saved, nothing shown
  f.Campo("emp_regmer")->setText("ma");
  f.Campo("emp_hoja")->setText("M-123");
  EXPECT_TRUE(f.Grabar());
  EXPECT_EQ(col("emp_regmer"), "ma");
  EXPECT_EQ(col("emp_hoja"), "M-123");
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(FrmRegMercTest, UnknownCodeIsRefusedAndEnterOffersTheList) {
  testing_support::ScriptedMessages s;
  parties::FrmRegMerc f;
  f.Emp = "7";
  f.Carga();
  f.Campo("emp_regmer")->setText("99");
  f.Campo("emp_folio")->setText("44");
  s.button(1);
  EXPECT_FALSE(f.Grabar());
  EXPECT_EQ(s.last().text, "El registro mercantil: 99. No existe ");
  EXPECT_TRUE(f.Campo("emp_regmer")->text().isEmpty());
  EXPECT_EQ(f.Campo("emp_folio")->text(), "44");
  EXPECT_EQ(col("emp_folio"), "");

  eleccion = "36";
  f.Campo("emp_regmer")->setText("XX");
  f.Tregmer_Enter();
  EXPECT_EQ(tipos, QStringList{"REGISTROS MERCANTILES"});
  EXPECT_EQ(f.Campo("emp_regmer")->text(), "36");
}

TEST_F(FrmRegMercTest, DeletingEmptiesTheSevenColumnsOnly) {
  testing_support::ScriptedMessages s;
  parties::FrmRegMerc f;
  f.Emp = "7";
  f.Carga();
  s.button(seam::Yes);
  f.Borrar();
  EXPECT_EQ(col("emp_tomo"), "");
  EXPECT_EQ(col("emp_nom"), "EMPRESA");
}

}  // namespace
