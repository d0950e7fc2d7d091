#include "foundation/ComunFItv.h"
#include "foundation/ModFacExpComun.h"
#include "OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

class EstacionItvTest : public testing_support::OficinaPrueba {
 protected:
  void SetUp() override {
    OficinaPrueba::SetUp();
    comun();
    db::Connection(MMain::ConexionCOMUN)
        .execute("INSERT INTO EstacionITV (CodPro, CodEstacion, Estacion) VALUES ('28', '01', 'ALCOBENDAS'), "
                 "('28', '02', 'GETAFE'), ('41', '01', 'SEVILLA')");
    campo.setProperty("text", QString());
    campo.setProperty("Tag", QString("anterior"));
  }
  // The pick window: remembers what it was asked and "chooses" `eleccion`.
  void eligira(const QString& eleccion) {
    ComunF::GanchosComunes().AbreElegir = [this, eleccion](QObject* c, const QString& sql, const QString& cadena,
                                                           const QString& titulo, const QString& alineaciones) {
      pedido = {sql, cadena, titulo, alineaciones};
      c->setProperty("text", eleccion);
    };
  }
  QObject campo;
  QStringList pedido;
};

TEST_F(EstacionItvTest, ATypedCodeOfTheProvinceGivesItsName) {
  campo.setProperty("text", QString("02"));
  EXPECT_EQ(ComunF::EligeEstacionItv(&campo, "28"), "02");
  EXPECT_EQ(campo.property("Tag").toString(), "GETAFE");
  EXPECT_TRUE(pedido.isEmpty());  // nothing offered
}

TEST_F(EstacionItvTest, ACodeTheProvinceDoesNotHaveIsEmptyAndStaysTyped) {
  for (const char* tecleado : {"03", "x' OR '1'='1"}) {
    campo.setProperty("text", QString(tecleado));
    EXPECT_EQ(ComunF::EligeEstacionItv(&campo, "41"), "");
    EXPECT_EQ(campo.property("Tag").toString(), "");
    EXPECT_EQ(campo.property("text").toString(), tecleado);
  }
}

TEST_F(EstacionItvTest, AnEmptyFieldOffersTheStationsOfTheProvince) {
  eligira("01");
  EXPECT_EQ(ComunF::EligeEstacionItv(&campo, "28"), "01");
  EXPECT_EQ(campo.property("Tag").toString(), "ALCOBENDAS");
  ASSERT_EQ(pedido.size(), 4);
  EXPECT_EQ(pedido[0], "SELECT  codEstacion as Codigo,  Estacion FROM EstacionITV where CodPro='28'");
  EXPECT_EQ(pedido[1], MMain::ConexionCOMUN);
  EXPECT_EQ(pedido[2], "Selección de Estación ITV");
  EXPECT_EQ(pedido[3], "I,I");
}

TEST_F(EstacionItvTest, LeavingThePickWithoutAChoiceEmptiesTheField) {
  for (const char* nada : {"-1", ""}) {
    eligira(nada);
    EXPECT_EQ(ComunF::EligeEstacionItv(&campo, "28"), "");
    EXPECT_EQ(campo.property("text").toString(), "");
    EXPECT_EQ(campo.property("Tag").toString(), "");
  }
  // Without a pick window nothing is chosen either.
  ComunF::GanchosComunes().AbreElegir = nullptr;
  EXPECT_EQ(ComunF::EligeEstacionItv(&campo, "28"), "");
}

class ModFacExpTest : public testing_support::OficinaPrueba {
 protected:
  void SetUp() override {
    OficinaPrueba::SetUp();
    empresa();
  }
};

TEST_F(ModFacExpTest, FirstFreeClientCodeFollowsAnExistingOne) {
  const std::pair<std::vector<int>, int> casos[] = {
      {{1, 2, 3, 5, 6}, 4}, {{5, 6, 8}, 7}, {{}, 0}, {{1}, 2}, {{3, 1, 2}, 4}};
  for (const auto& [clientes, libre] : casos) {
    db::Connection& c = MMain::ConexionBDEmpresa();
    c.execute("DELETE FROM Clientes");
    for (int cod : clientes) c.execute("INSERT INTO Clientes (Cli_cod) VALUES (?)", {cod});
    EXPECT_EQ(ModFacExp::SiguienteCliente(), libre) << clientes.size();
  }
}

TEST_F(ModFacExpTest, DocumentsOfAProcedureTypeAreRebuiltAtEachPrint) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  c.execute("INSERT INTO GestAux (Ges_cod, ges_lin, Ges_Doc) VALUES (1, 2, 'PERMISO DE CIRCULACION'), "
            "(1, 1, 'DNI DEL TITULAR'), (2, 1, 'FICHA TECNICA')");
  std::vector<ComunF::PeticionInforme> informes;
  std::vector<QStringList> documentos;
  ComunF::GanchosComunes().ImprimeInforme = [&](const ComunF::PeticionInforme& p) {
    informes.push_back(p);
    QStringList docs;
    // Read as the report reads its table: in the table's own order, which
    // is the procedure's document order (the rows were stored out of it).
    for (auto rs = p.conexion->query("SELECT Ges_Doc FROM " + p.tabla1); !rs->eof(); rs->moveNext())
      docs << rs->value(0).toString();
    documentos.push_back(docs);
  };
  ModFacExp::ImprimeDocumentacion(1, "TRANSFERENCIA");
  ModFacExp::ImprimeDocumentacion(2, "BAJA");
  ASSERT_EQ(informes.size(), 2u);
  EXPECT_EQ(documentos[0], QStringList({"DNI DEL TITULAR", "PERMISO DE CIRCULACION"}));
  EXPECT_EQ(documentos[1], QStringList({"FICHA TECNICA"}));
  const ComunF::PeticionInforme& p = informes[1];
  EXPECT_EQ(p.informe, "LDocumentacion.rpt");
  EXPECT_EQ(p.tabla1, "PC01LGest");
  EXPECT_FALSE(p.vistaPrevia);
  EXPECT_EQ(p.copias, 1);
  ASSERT_EQ(TorRCom::LimiteVector(p.formulas), 2);
  EXPECT_EQ((*p.formulas)[1].toString(), "Empresa");
  EXPECT_EQ((*p.valores)[1].toString(), QString("GESTORIA PRUEBA").leftJustified(30));
  EXPECT_EQ((*p.formulas)[2].toString(), "Gestion");
  EXPECT_EQ((*p.valores)[2].toString(), "BAJA");
}

}  // namespace
