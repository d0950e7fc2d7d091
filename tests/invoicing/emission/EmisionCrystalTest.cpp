// Report printing of invoices: report file choice and formula arrays, read
// from a recording double of the report engine.

#include "invoicing/emission/EmisionFixture.h"

using testing_support::EmisionPrueba;
using testing_support::Linea;

class EmisionCrystal : public EmisionPrueba {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    Emitir::Ganchos().ImprimeInforme = [this](const Emitir::Informe& i) {
      impresos.push_back(i);
      return respuesta;
    };
    Emitir::Ganchos().ExportaPDF = [this](const Emitir::Informe& i) {
      exportados.push_back(i);
      return respuesta;
    };
  }
  void formato(const QString& codigo, const QString& base, const QString& editado, const QVariant& fecha) {
    db::pooled(MMain::ConexionEmpresas)
        .execute("INSERT INTO formatos (CodEmp, Apli, Formato, FormBase, Editado, PosLogo, Lopd, DatRegistro, "
                 "DatContacto, FechaCreacion) VALUES ('1','F',?,?,?,'D','S','N','C',?)",
                 {codigo, base, editado.isNull() ? QVariant() : QVariant(editado), fecha});
  }
  // The formula entries as "name=value".
  static QStringList formulas(const Emitir::Informe& i) {
    QStringList l;
    for (int k = 0; k < i.nombres.size(); ++k) l << i.nombres[k] + "=" + i.valores[k];
    return l;
  }
  Emitir::Informe prepara(const QString& documento, QString codigo, bool mostrar = false, int salida = 1) {
    return Emitir::PreparaCrystal(documento, codigo, salida, mostrar);
  }
  std::vector<Emitir::Informe> impresos, exportados;
  bool respuesta = true;
};

TEST_F(EmisionCrystal, FicheroDelInforme) {
  formato("P003", "F1D", "S", QDate(2020, 1, 1));
  formato("P004", "F99D", "N", QDate(2020, 1, 1));
  formato("P005", "F1D", QString(), QDate(2020, 1, 1));
  formato("P006", "F2", "S", QDate(2020, 1, 1));
  formato("F7", "F1D", "S", QDate(2020, 1, 1));
  const std::pair<QString, QString> casos[] = {
      {"F2", "SlfacF2.rpt"},           {"R1", "SlfacR1.rpt"},           {"P003", "Pers0001F1DP003.rpt"},
      {"P004", "PlantillaF99D.rpt"},   {"P005", "Pers0001F1DP005.rpt"}, {"P006", "SlfacF2.rpt"},
      {"P999", "SlfacP999.rpt"},       {"F7", "SlfacF7.rpt"}};
  for (const auto& [codigo, fichero] : casos) EXPECT_EQ(prepara("F", codigo).informe, fichero) << codigo.toStdString();
}

TEST_F(EmisionCrystal, FormulasPorFamilia) {
  MMain::EmpresaIgic = true;
  const QString dir = QStringLiteral("C/  MAYOR, 1, 2ºA");
  const QString tel = QStringLiteral("TELÉFONO: 911111111 - FAX: 912222222");
  struct Caso {
    QString documento, codigo;
    QStringList esperado;
  } casos[] = {
      // (an invoice's layouts also get the masks of the line amounts'
      // column, at the invoice's decimals)
      {"F", "F2",
       {"empresa=GESTORIA GARCIA ANA", "cif=B11111111", "direccion=" + dir, "registro=Registro Mercantil",
        "resto=28001 - MADRID", "DatLop=Texto LOPD", "Tel=" + tel, "provincia=MADRID", "IGIC=S", "MascaraImporte=#,##0.00", "MascaraDescuento=-#,##0.00;-#,##0.00"}},
      {"F", "F232",
       {"empresa=GESTORIA GARCIA ANA", "cif=B11111111", "direccion=" + dir, "registro=Registro Mercantil",
        "resto=28001 - MADRID", "DatLop=Texto LOPD", "Email=info@gestoria.es", "MascaraImporte=#,##0.00", "MascaraDescuento=-#,##0.00;-#,##0.00"}},
      {"F", "F531",
       {"empresa=GESTORIA GARCIA ANA", "cif=B11111111", "direccion=" + dir, "registro=Registro Mercantil",
        "resto=28001 - MADRID", "DatLop=Texto LOPD", "Ape1=GESTORIA", "Ape2=GARCIA", "Nom=ANA", "Tel=" + tel,
        "provincia=MADRID", "IGIC=S", "MascaraImporte=#,##0.00", "MascaraDescuento=-#,##0.00;-#,##0.00"}},
      {"F", "F323",
       {"empresa=GESTORIA GARCIA ANA", "cif=B11111111", "direccion=" + dir, "registro=Registro Mercantil",
        "resto=28001 - MADRID", "DatLop=Texto LOPD", QStringLiteral("Dir2=C// MAYOR, 1, 2º A"),
        "Tel=Tfno:  911111111", "Email=info@gestoria.es", "MascaraImporte=#,##0.00", "MascaraDescuento=-#,##0.00;-#,##0.00"}},
      {"F", "R29",
       {"empresa=GESTORIA GARCIA ANA", "cif=B11111111", "direccion=" + dir, "Municipio=28001 - MADRID (MADRID)",
        "Locali=MADRID", QStringLiteral("Tipo=Duderea Número"), "Telefono=Tel. 911111111", "Fax=Fax. 912222222",
        "IGIC=S"}},
      {"R", "R1",
       {"empresa=GESTORIA GARCIA ANA", "cif=B11111111", "direccion=" + dir, "Municipio=28001 - MADRID",
        "Locali=MADRID", QStringLiteral("Tipo=Duderea Número"), "Telefono=Tel. 911111111", "Fax=Fax. 912222222",
        QStringLiteral("Tipo=Recibo Número"), "IGIC=S"}},
  };
  for (const auto& k : casos)
    EXPECT_EQ(formulas(prepara(k.documento, k.codigo)), k.esperado) << k.codigo.toStdString();
}

TEST_F(EmisionCrystal, ReglaIgic) {
  const std::pair<QString, bool> casos[] = {{"F600", true}, {"F1", true}, {"R23", true}, {"R3", true},
                                            {"R9", true},   {"R20", false}, {"R100", false}, {"FA1", false},
                                            {"F331", false}, {"F380", true}, {"F379", false}};
  for (const auto& [codigo, igic] : casos)
    EXPECT_EQ(formulas(prepara("F", codigo)).contains("IGIC=N"), igic) << codigo.toStdString();
  EXPECT_THROW(prepara("F", "FXY"), Emitir::ErrorSeleccion);
  EXPECT_EQ(Emitir::NumeroFormato("F331"), 331);
  EXPECT_EQ(Emitir::NumeroFormato("FA1"), 1);
  EXPECT_EQ(Emitir::NumeroFormato("P003"), 3);
  EXPECT_TRUE(Emitir::EsFormatoBase("FA2"));
  EXPECT_FALSE(Emitir::EsFormatoBase("F1D"));
}

TEST_F(EmisionCrystal, FormatoPersonalYTotal) {
  formato("P001", "F1D", "S", QDate(2017, 12, 15));
  formato("P002", "F99N", "S", QDate(2017, 12, 16));
  formato("P007", "F1D", "S", QVariant());
  auto a = prepara("F", "P001", true);
  EXPECT_FALSE(formulas(a).contains("MostrarTotalDudereado=S"));
  EXPECT_EQ(formulas(a).mid(3), (QStringList{"IGIC=N", "verRegistro=N", "verLOPD=S", "verContacto=C",
                                             "RutaLogo=/tmp/logo.png", "PosLogo=D", "MascaraImporte=#,##0.00",
                                             "MascaraDescuento=-#,##0.00;-#,##0.00"}));
  auto b = prepara("F", "P002", true);
  EXPECT_TRUE(formulas(b).contains("MostrarTotalDudereado=S"));
  EXPECT_FALSE(formulas(b).join(',').contains("RutaLogo"));
  EXPECT_FALSE(formulas(prepara("F", "P007", true)).contains("MostrarTotalDudereado=S"));
  EXPECT_TRUE(formulas(prepara("F", "F2", true)).contains("MostrarTotalDudereado=S"));  // no row: as the driver set it
}

TEST_F(EmisionCrystal, SalidasYCopias) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  QString codigo = "F2";
  bool total = false;
  EXPECT_TRUE(Emitir::ImprimeCrystal("F", codigo, 1, nullptr, total));
  ASSERT_EQ(impresos.size(), 1u);
  EXPECT_TRUE(impresos[0].vistaPrevia);
  EXPECT_EQ(impresos[0].copias, 1);  // emp_Ncopias null: one copy
  EXPECT_EQ(impresos[0].tabla, "PC01lisfac");
  EXPECT_EQ(impresos[0].orden, "PC01lisfac.OrdenFila");
  db::pooled(MMain::ConexionEmpresas).execute("UPDATE Empresas SET Emp_NCopias = 3");
  EXPECT_TRUE(Emitir::ImprimeCrystal("F", codigo, 2, nullptr, total));
  EXPECT_FALSE(impresos[1].vistaPrevia);
  EXPECT_EQ(impresos[1].copias, 3);
  EXPECT_FALSE(Emitir::ImprimeCrystal("F", codigo, 4, nullptr, total));
  EXPECT_EQ(impresos.size(), 2u);
  EXPECT_EQ(exportados.size(), 0u);
  respuesta = false;  // the export window cancelled
  EXPECT_FALSE(Emitir::ImprimeCrystal("F", codigo, 5, nullptr, total));
  ASSERT_EQ(exportados.size(), 1u);
  EXPECT_TRUE(exportados[0].envioMail);
  EXPECT_EQ(exportados[0].origen, "F");
  codigo = "R1";
  respuesta = true;
  EXPECT_TRUE(Emitir::ImprimeCrystal("R", codigo, 3, nullptr, total));
  EXPECT_EQ(exportados[1].tabla, "PC01lisrec");
  EXPECT_FALSE(exportados[1].envioMail);
}
