// The Dudereae 3.2 file of one invoice, byte for byte against files written
// by hand, and every file checked against the schema of an installed office.

#include "DudereaPrueba.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

const QString kL300 = QString("ABCDEFGHIJ").repeated(30);
const QString kL1200 = QString("0123456789").repeated(120);

class DudereaGolden : public DudereaPrueba {
 protected:
  void SetUp() override {
    DudereaPrueba::SetUp();
    MMain::CodEmpresa = 3;
  }
  // The run over the table; the one file it wrote, read back.
  QByteArray genera(bool visor, ClsFactuE* f = nullptr) {
    ClsFactuE propio;
    ClsFactuE& w = f ? *f : propio;
    w.GeneraDudereaElectronica(visor);
    if (w.Generadas.size() + w.Erroneas.size() != 1) {
      ADD_FAILURE() << "files: " << w.Generadas.size() + w.Erroneas.size();
      return {};
    }
    for (const auto& e : w.Erroneas) ADD_FAILURE() << e.error.toStdString();
    return lee(w.Generadas.empty() ? w.Erroneas[0].ruta : w.Generadas[0].ruta);
  }
  std::vector<Fila> tblctbl() {
    std::vector<Fila> v;
    auto rs = emp().query("SELECT Serie, Fac_Cod, Ejer, Usuario FROM TblCtbl ORDER BY Usuario, Fac_Cod");
    for (; !rs->eof(); rs->moveNext())
      v.push_back({{"Serie", rs->value(0).toString().trimmed()},
                   {"Fac_Cod", rs->value(1).toInt()},
                   {"Ejer", rs->value(2).toInt()},
                   {"Usuario", rs->value(3).toString().trimmed()}});
    return v;
  }
};

// Legal-person seller with trade name ("&") and one register item, a natural
// buyer with three centres, rectifying A-12, a period with both dates, 21 %
// with and without surcharge, withholdings of 15 % and 7 %, a 10 % discount,
// an order number of 25 characters, delivery note 123, a 300-character text,
// a province of 22 characters, postcodes 8001, direct debit on office
// 12345678 with the client's IBAN.
TEST_F(DudereaGolden, PersonaJuridicaYComprador) {
  Fila c = cabecera();
  c["fac_ven"] = QDate(2021, 4, 5);
  c["SBasIva"] = 190.0;
  c["SCuoIva"] = 39.90;
  c["SRec"] = 4.68;
  c["SumBas"] = 190.0;
  c["TotRet"] = 20.50;
  c["TotFac"] = 214.08;
  c["RazEmp"] = "DEMO & ASOCIADOS";
  c["emp_tomo"] = "1234";
  c["Cli_Nom"] = "GARCIA LOPEZ JUAN";
  c["Cli_Dom"] = "MAYOR";
  c["cli_pis"] = "2";
  c["cli_pue"] = "B";
  c["Cli_esc"] = "1";
  c["Cli_cpo"] = "8001";
  c["Cli_pob"] = "BARCELONA";
  c["Cli_pro"] = "SANTA CRUZ DE TENERIFE";
  c["Cli_tel"] = "600000000";
  c["Cli_CodOfiCon"] = "L01";
  c["Cli_DesOfiCon"] = "OFICINA CONTABLE";
  c["Cli_CodOrgGes"] = "L02";
  c["Cli_DesOrgGes"] = "ORGANO GESTOR";
  c["Cli_CodUniTra"] = "L03";
  c["Cli_DesUniTra"] = "UNIDAD TRAMITADORA";
  c["NFRect"] = "A-12";
  c["Fac_PerFecI"] = QDate(2021, 1, 1);
  c["Fac_PerFecF"] = QDate(2021, 3, 31);
  c["DFA_NPed"] = "PED-0123456789-ABCDEFGHIJ";
  c["DFA_NAlb"] = "123";
  c["Cli_ban"] = "12345678";
  c["Cli_cta"] = "900000000001";
  c["BanEmp"] = "21000418";
  c["CtaEmp"] = "450200051332";
  c["CCC"] = "12345678-900000000001";  // no IBAN of its own
  Fila l1 = linea(), l2 = linea();
  l1["Fac_can"] = 2.0;
  l1["BaseLin"] = 50.0;
  l1["Fac_dto"] = 10.0;
  l1["Fac_CDto"] = 10.0;
  l1["TotNeto"] = 90.0;
  l1["Fac_Cuo"] = 18.90;
  l1["Fac_rec"] = 4.68;
  l1["LinRet"] = 13.50;
  l2["Fac_Lin"] = 2;
  l2["Fac_des"] = "GESTION";
  l2["DesLin"] = 1;
  l2["LinRet"] = 7.0;
  factura(c, {l1, l2});
  textoLargo(7, "A", 1, kL300);
  EXPECT_EQ(genera(true).toStdString(), golden("juridica.xml").toStdString());
  EXPECT_TRUE(QFileInfo::exists(fichero("eDuderea_3_G3_2021_A_00007.xml")));
  EXPECT_EQ(tblctbl(), (std::vector<Fila>{{{"Serie", "A"}, {"Fac_Cod", 7}, {"Ejer", 2021}, {"Usuario", "PC01"}}}));
}

// Natural-person seller "GARCIA LOPEZ, JUAN" with a fax only, a K buyer with
// four centres, rectifying 15, one period date, fees under ControlTasas
// (outlays 50, total 171), an outlay line with a text of 1,200, due date
// 01/01/1980 and a transfer to the company's IBAN; invoice 123456 in full.
TEST_F(DudereaGolden, PersonaFisicaConSuplidos) {
  MMain::ControlTasas = "s";
  Fila c = cabecera();
  c["Fac_cod"] = 123456;
  c["FecFac"] = QDate(2021, 6, 15);
  c["fac_ven"] = QDate(1980, 1, 1);
  c["SRec"] = 3.0;  // not a surcharge under ControlTasas
  c["SumBas"] = 150.0;
  c["TotRec"] = 50.0;
  c["TotFac"] = 171.0;
  c["CifEmp"] = "12345678Z";
  c["NomEmp"] = "GARCIA LOPEZ, JUAN";
  c["DirEmp"] = "RUA NOVA, 3";
  c["PobEmp"] = "27001 LUGO";
  c["TelEmp"] = "";
  c["FaxEmp"] = "981999999";
  c["Cli_Nif"] = "K1234567L";
  c["Cli_Nom"] = "SMITH JOHN";
  c["Cli_Sig"] = "AV";
  c["Cli_Dom"] = "MADRID";
  c["cli_num"] = "";
  c["Cli_cpo"] = "27002";
  c["Cli_pob"] = "LUGO";
  c["Cli_pro"] = "LUGO";
  const char* centros[][3] = {{"OfiCon", "E01", "OFICINA"}, {"OrgGes", "E02", "ORGANO"},
                              {"UniTra", "E03", "UNIDAD"},  {"OrgPro", "E04", "PROPONENTE"}};
  for (const auto& k : centros) {
    c[QString("Cli_Cod") + k[0]] = k[1];
    c[QString("Cli_Des") + k[0]] = k[2];
  }
  c["NFRect"] = "15";
  c["Fac_PerFecI"] = QDate(2021, 6, 1);
  c["FPago"] = 33;
  c["BanEmp"] = "21000418";
  c["CtaEmp"] = "450200051332";
  c["CCC"] = "ES9121000418450200051332";
  Fila l1 = linea(), l2 = linea();
  l1["DesLin"] = 1;
  l1["Fac_rec"] = 5.0;  // a fee, never a surcharge
  l2["Fac_Lin"] = 2;
  l2["Fac_des"] = "TASAS";
  l2["DesLin"] = 2;
  l2["BaseLin"] = 50.0;
  l2["TotNeto"] = 50.0;
  l2["Fac_iva"] = 0.0;
  l2["Fac_Cuo"] = 0.0;
  l2["Fac_Sup"] = 1;
  factura(c, {l1, l2});
  textoLargo(123456, "A", 1, kL300);
  textoLargo(123456, "A", 2, kL1200);
  EXPECT_EQ(genera(false).toStdString(), golden("fisica.xml").toStdString());
  EXPECT_TRUE(QFileInfo::exists(fichero("eDuderea_3_G3_2021_A_123456.xml")));
}

// Fragments of single cases, each in a file that is valid as a whole.
TEST_F(DudereaGolden, ClienteExtranjero) {
  Fila c = cabecera();
  c["Cli_Nif"] = "FR-44444444A";  // the list query's form: country, "-", number
  c["PaisCli"] = "FR";
  c["Cli_Nom"] = "DUPONT MARIE";
  c["Cli_Sig"] = "RUE";
  c["Cli_Dom"] = "RIVOLI";
  c["cli_num"] = "10";
  c["Cli_cpo"] = "75001";
  c["Cli_pob"] = "PARIS";
  c["Cli_pro"] = "PARIS";
  factura(c, {linea()});
  EXPECT_EQ(bloque(genera(true), "BuyerParty").toStdString(), golden("extranjero_comprador.xml").toStdString());

  emp().execute("DELETE FROM " + Emitir::Tabla("lisfacEle"));
  c["Cli_Nif"] = "US-123456789";
  c["PaisCli"] = "US";
  factura(c, {linea()});
  const QByteArray x = genera(true);
  EXPECT_TRUE(x.contains("<ResidenceTypeCode>E</ResidenceTypeCode>"));
  EXPECT_TRUE(x.contains("<TaxIdentificationNumber>US123456789</TaxIdentificationNumber>"));
  EXPECT_TRUE(x.contains("<CountryCode>USA</CountryCode>"));
}

TEST_F(DudereaGolden, SumasDeLineasRedondeadas) {
  Fila c = cabecera();
  c["SBasIva"] = 0.999;
  c["SCuoIva"] = 0.21;
  c["SumBas"] = 0.999;
  c["TotFac"] = 1.21;
  std::vector<Fila> ls;
  for (int i = 1; i <= 3; ++i) {
    Fila l = linea();
    l["Fac_Lin"] = i;
    l["BaseLin"] = 0.333;
    l["TotNeto"] = 0.333;
    l["Fac_Cuo"] = 0.07;
    ls.push_back(l);
  }
  factura(c, ls);
  MMain::EDudereaActiva = true;
  EXPECT_EQ(bloque(genera(true), "TaxesOutputs").toStdString(),
            golden("impuestos_lineas_redondeadas.xml").toStdString());
  // Without per-line rounding the base of a rate is still the sum of its
  // lines' bases to the cent (the quotas are what the option rounds).
  MMain::EDudereaActiva = false;
  EXPECT_EQ(bloque(genera(true), "TaxesOutputs").toStdString(),
            golden("impuestos_lineas_redondeadas.xml").toStdString());
}

// A price of six decimals: 3 x 0,333333 is a cost of 0,999999 beside the
// line's amount of 1,00; the millionth goes as a charge, "Redondeo", so the
// line's gross is its cost plus its charges.
TEST_F(DudereaGolden, PrecioDeSeisDecimalesYPagoAlContado) {
  Fila c = cabecera();
  c["SBasIva"] = 1.0;
  c["SCuoIva"] = 0.21;
  c["SumBas"] = 1.0;
  c["TotFac"] = 121.0;
  Fila l = linea();
  l["Fac_can"] = 3.0;
  l["BaseLin"] = 0.3333333;
  l["TotNeto"] = 0.9999999;
  l["Fac_Cuo"] = 0.21;
  factura(c, {l});
  const QByteArray x = genera(true);
  EXPECT_EQ(bloque(x, "InvoiceLine").toStdString(), golden("linea_precio_seis_decimales.xml").toStdString());
  EXPECT_EQ(bloque(x, "PaymentDetails").toStdString(), golden("pago_contado.xml").toStdString());
}

// Values the schema would refuse are cut where they come from; a withholding
// on a zero net amount and a surcharge rate outside the table still give a
// valid file.
TEST_F(DudereaGolden, ValoresAlLimiteDelEsquema) {
  const QString largo = QString("NOMBRE MUY LARGO ").repeated(9);  // 153 characters
  Fila c = cabecera();
  c["NomEmp"] = largo;
  c["RazEmp"] = QString("R").repeated(50);
  for (const char* k : {"emp_tomo", "emp_folio", "emp_hoja", "emp_regmer", "emp_reglibro", "emp_regsec", "emp_regotros"})
    c[k] = QString("9").repeated(30);
  c["ProEmp"] = "SANTA CRUZ DE TENERIFE";
  c["Cli_Nif"] = "US-1";
  c["PaisCli"] = "US";
  c["Cli_Nom"] = QString("APELLIDOLARGO").repeated(4) + " " + QString("SEGUNDOLARGO").repeated(4) + " NOMBRE";
  c["Cli_cpo"] = QString("9").repeated(30);
  c["Cli_pob"] = QString("P").repeated(40);
  c["Cli_pro"] = "SANTA CRUZ DE TENERIFE";
  Fila l = linea(), sinNeto = linea();
  l["Fac_iva"] = 12.0;
  l["Fac_Cuo"] = 12.0;
  l["Fac_rec"] = 1.2;
  sinNeto["Fac_Lin"] = 2;
  sinNeto["BaseLin"] = 0.0;
  sinNeto["TotNeto"] = 0.0;
  sinNeto["Fac_Cuo"] = 0.0;
  sinNeto["LinRet"] = 5.0;
  factura(c, {l, sinNeto});
  const QByteArray x = genera(true);
  EXPECT_TRUE(x.contains("<CorporateName>" + largo.trimmed().left(80).toLatin1() + "</CorporateName>"));
  EXPECT_TRUE(x.contains("<TradeName>" + QByteArray(40, 'R') + "</TradeName>"));
  EXPECT_TRUE(x.contains("<Volume>" + QByteArray(20, '9') + "</Volume>"));
  EXPECT_TRUE(x.contains("<Province>SANTA CRUZ DE TENERI</Province>"));
  EXPECT_TRUE(x.contains("<FirstSurname>" + QByteArray("APELLIDOLARGO").repeated(4).left(40) + "</FirstSurname>"));
  EXPECT_TRUE(x.contains("<PostCodeAndTown>" + (QByteArray(30, '9') + " " + QByteArray(40, 'P')).left(50) +
                         "</PostCodeAndTown>"));
  EXPECT_TRUE(x.contains("<EquivalenceSurcharge>1.20</EquivalenceSurcharge>"));
  EXPECT_TRUE(x.contains("<TaxRate>0.00</TaxRate>\r\n               <TaxableBase>\r\n                  "
                         "<TotalAmount>0.00</TotalAmount>"));
}

// No register data without a register column; no centres unless the first
// three codes are all there, the proposing body's alone making none.
TEST_F(DudereaGolden, CentrosYRegistroSoloCuandoHay) {
  Fila c = cabecera();
  c["Cli_CodOfiCon"] = "L01";
  c["Cli_DesOfiCon"] = "OFICINA";
  c["Cli_CodOrgGes"] = "L02";
  c["Cli_DesOrgGes"] = "ORGANO";
  c["Cli_CodUniTra"] = " ";
  c["Cli_CodOrgPro"] = "L04";
  c["Cli_DesOrgPro"] = "PROPONENTE";
  factura(c, {linea()});
  const QByteArray x = genera(true);
  EXPECT_TRUE(x.contains("<LegalEntity>"));
  EXPECT_FALSE(x.contains("RegistrationData"));
  EXPECT_FALSE(x.contains("AdministrativeCentres"));
}

// The branch's postcode of a direct debit: one of fewer digits is zero-filled,
// one that is no five-digit postcode leaves the branch address out (the file
// stays valid), as does an office missing from the banks.
TEST_F(DudereaGolden, CodigoPostalDeLaSucursal) {
  db::pooled(MMain::ConexionEmpresas)
      .execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_dir, Ban_Pob, Ban_cpo) VALUES "
               "('11112222', 'BANCO TRES', 'CALLE UNO 1', 'MADRID', '28A01'), "
               "('33334444', 'BANCO CUATRO', 'CALLE DOS 2', 'MADRID', '28 01'), "
               "('55556666', 'BANCO CINCO', 'CALLE TRES 3', 'MADRID', '')");
  struct Caso {
    const char* oficina;
    const char* postal;  // the branch's PostCode written, or none
  } casos[] = {{"12345678", "08001"}, {"11112222", nullptr}, {"33334444", nullptr},
               {"55556666", nullptr}, {"99998888", nullptr}};
  for (const Caso& k : casos) {
    emp().execute("DELETE FROM " + Emitir::Tabla("lisfacEle"));
    Fila c = cabecera();
    c["Cli_ban"] = k.oficina;
    c["Cli_cta"] = "900000000001";
    c["BanEmp"] = "21000418";
    c["CtaEmp"] = "450200051332";
    factura(c, {linea()});
    const QByteArray pago = bloque(genera(true), "PaymentDetails");
    EXPECT_TRUE(pago.contains("<PaymentMeans>02</PaymentMeans>")) << k.oficina;
    EXPECT_TRUE(pago.contains("<BankCode>" + QByteArray(k.oficina).left(4) + "</BankCode>")) << k.oficina;
    if (k.postal)
      EXPECT_TRUE(pago.contains("<PostCode>" + QByteArray(k.postal) + "</PostCode>")) << k.oficina;
    else
      EXPECT_FALSE(pago.contains("BranchInSpainAddress")) << k.oficina;
  }
}

TEST_F(DudereaGolden, FormatosYPartes) {
  EXPECT_EQ(ClsFactuE::FormateaNumero(1234.5, 2), "1234.50");
  EXPECT_EQ(ClsFactuE::FormateaNumero(0.256, 2), "0.26");
  EXPECT_EQ(ClsFactuE::FormateaNumero(-3, 2), "-3.00");
  EXPECT_EQ(ClsFactuE::FormateaNumero(-0.001, 2), "0.00");
  EXPECT_EQ(ClsFactuE::FormateaNumero(0.0000005, 6), "0.000001");
  EXPECT_EQ(ClsFactuE::FormateaNumero(12.5, 0), "13");
  QString s;
  EXPECT_EQ(ClsFactuE::SeparaNumeroRectificada("A-12", s), "12");
  EXPECT_EQ(s, "A");
  EXPECT_EQ(ClsFactuE::SeparaNumeroRectificada("2021/7", s), "7");
  EXPECT_EQ(s, "2021");
  EXPECT_EQ(ClsFactuE::SeparaNumeroRectificada("15", s), "15");
  EXPECT_EQ(s, "");
  EXPECT_EQ(ClsFactuE::NombreFichero(3, 2021, "A", 7), "eDuderea_3_G3_2021_A_00007.xml");
  EXPECT_EQ(ClsFactuE::NombreFichero(3, 2021, "A", 123456), "eDuderea_3_G3_2021_A_123456.xml");
  EXPECT_EQ(ClsFactuE::NombreFichero(3, 2021, "../", 1), "eDuderea_3_G3_2021_..__00001.xml");
}

// Generating again removes the earlier files of the invoice in any state and
// with any extension beginning with x; the folder is made when missing.
TEST_F(DudereaGolden, VersionesAnterioresYCarpeta) {
  factura(cabecera(), {linea()});
  ASSERT_FALSE(QFileInfo::exists(Duderea::CarpetaEDuderea()));
  genera(true);
  const QStringList viejos = {"eDuderea_3_F1_2021_A_00007.xsig", "EDUDEREA_3_G2_2021_A_00007.XML",
                              "eDuderea_3_G1_2021_A_00007.xml"};
  const QStringList otros = {"eDuderea_3_F1_2021_A_00008.xsig", "eDuderea_3_F1_2021_B_00007.xsig",
                             "eDuderea_3_F1_2021_A_00007.pdf"};
  for (const QString& f : viejos + otros) {
    QFile x(fichero(f));
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  }
  QFile::setPermissions(fichero(viejos[0]), QFileDevice::ReadOwner);
  genera(true);
  for (const QString& f : viejos) EXPECT_FALSE(QFileInfo::exists(fichero(f))) << f.toStdString();
  for (const QString& f : otros) EXPECT_TRUE(QFileInfo::exists(fichero(f))) << f.toStdString();
  EXPECT_TRUE(QFileInfo::exists(fichero("eDuderea_3_G3_2021_A_00007.xml")));
}

// Files the schema refuses are renamed to state G1 and get no TblCtbl row.
TEST_F(DudereaGolden, FicherosRechazadosPorElEsquema) {
  Fila c = cabecera();
  c["Cli_cpo"] = "28A01";
  factura(c, {linea()});
  Fila sinLineas = cabecera();
  sinLineas["Fac_cod"] = 8;
  Fila cero = linea();
  cero["Fac_can"] = 0.0;
  factura(sinLineas, {cero});
  factura([] { Fila f = cabecera(); f["Fac_cod"] = 9; return f; }(), {linea()});
  ClsFactuE f;
  f.GeneraDudereaElectronica(true);
  ASSERT_EQ(f.Erroneas.size(), 2u);
  ASSERT_EQ(f.Generadas.size(), 1u);
  EXPECT_EQ(f.Generadas[0].numero, 9);
  EXPECT_TRUE(QFileInfo::exists(fichero("eDuderea_3_G1_2021_A_00007.xml")));
  EXPECT_TRUE(QFileInfo::exists(fichero("eDuderea_3_G1_2021_A_00008.xml")));
  EXPECT_FALSE(QFileInfo::exists(fichero("eDuderea_3_G3_2021_A_00007.xml")));
  EXPECT_FALSE(f.Erroneas[0].error.isEmpty());
  EXPECT_EQ(tblctbl(), (std::vector<Fila>{{{"Serie", "A"}, {"Fac_Cod", 9}, {"Ejer", 2021}, {"Usuario", "PC01"}}}));
}

// An empty work table writes nothing; another workstation's rows stay.
TEST_F(DudereaGolden, TablaVaciaNoEscribeNada) {
  ModTrasContaBrelt::CreaTblCtbl();
  emp().execute("INSERT INTO TblCtbl (Serie, Fac_Cod, Ejer, Usuario) VALUES ('A', 1, 2021, 'PC02'), "
                "('A', 2, 2021, 'PC01')");
  ClsFactuE f;
  f.GeneraDudereaElectronica(true);
  EXPECT_TRUE(QFileInfo(Duderea::CarpetaEDuderea()).isDir());
  EXPECT_TRUE(QDir(Duderea::CarpetaEDuderea()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(tblctbl(), (std::vector<Fila>{{{"Serie", "A"}, {"Fac_Cod", 1}, {"Ejer", 2021}, {"Usuario", "PC02"}}}));
}

// The year of a TblCtbl row is the invoice date's, the file's the fiscal year's.
TEST_F(DudereaGolden, AnoDeLaFechaEnTblCtbl) {
  Fila c = cabecera();
  c["FecFac"] = QDate(2022, 1, 10);
  factura(c, {linea()});
  int progreso = 0, total = 0;
  ClsFactuE f;
  f.Progreso = [&](int o, int t) {
    progreso = o;
    total = t;
  };
  f.GeneraDudereaElectronica(true);
  EXPECT_EQ(progreso, 1);
  EXPECT_EQ(total, 1);
  EXPECT_TRUE(QFileInfo::exists(fichero("eDuderea_3_G3_2021_A_00007.xml")));
  EXPECT_EQ(tblctbl(), (std::vector<Fila>{{{"Serie", "A"}, {"Fac_Cod", 7}, {"Ejer", 2022}, {"Usuario", "PC01"}}}));
}

}  // namespace
}  // namespace testing_support
