// The contract work table and the mandate rows from a small company: a
// transfer with a second buyer, a sale through a dealer, a de-registration
// with an acquirer, the option off and on, co-owners and the person kinds.

#include "traffic/DatosVehiculoPrueba.h"
#include "mandates/ModComVta.h"
#include "mandates/ModMandato.h"

namespace {

using testing_support::ScriptedMessages;

const QDate kDia(2021, 3, 5);

struct Contratos : datos_vehiculo::Datos {
  Contratos() {
    persona("11111111H", 0, "PEREZ", "GIL", "ANA");
    persona("22222222J", 0, "LOPEZ", "RIO", "LUIS");
    persona("33333333P", 0, "SOTO", "MAR", "EVA");
    persona("0", 0, "SIN", "", "VENDEDOR");
    persona("B12345678", 1, "AUTOS NORTE SL", "", "", "LUGO", "27", "44444444A");
    principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_NomRep = 'RUIZ PAZ JOSE' WHERE Dir_Nif = 'B12345678'");
    persona("Y1234567X", 0, "O'NEILL", "", "MARY");
    persona("Z7654321B", 0, "ZETA", "", "ZOE");
    cliente(1, "11111111H");
    cliente(2, "Y1234567X");
    gestion(30, 2);
    for (int n : {20, 21, 22}) {
      const QString ref = QString("T%1").arg(n);
      expediente(n, n == 22 ? 2 : 1, 30, ref, kDia, 2);
      coche(ref, QDate(2018, 6, 1));
    }
    bd().execute("UPDATE Expedien SET Exp_des = 'TRANSFERENCIA'");
    bd().execute(
        "INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Fecha, Trans_NVend, Trans_NDirV, Trans_N2Comp, "
        "Trans_NDir2C, Trans_N2Vend, Trans_NCVta, Trans_VTasa) VALUES (20, 'T20', ?, '22222222J', 0, '33333333P', 0, "
        "'0', '', 4500.5)",
        {datos_vehiculo::dia(kDia)});
    bd().execute(
        "INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Fecha, Trans_NVend, Trans_NDirV, Trans_N2Comp, "
        "Trans_N2Vend, Trans_NCVta, Trans_NDirCV, Trans_VTasa) VALUES (21, 'T21', ?, '0', 0, '0', '0', 'B12345678', 1, "
        "1200.25)",
        {datos_vehiculo::dia(kDia)});
    // 22: a temporary de-registration, motive 3, sale date of 1900; client 2
    // sells to the acquirer; the registration names two more holders.
    bd().execute(
        "INSERT INTO DocBaja (Baja_Exp, Baja_Ref, Baja_Fecha, Baja_FVenta, Baja_NifA, Baja_NDIRA, Baja_VVenta, "
        "Baja_Temp, Baja_TMotivos) VALUES (22, 'T22', ?, ?, '11111111H', 0, 300.75, 1, 3)",
        {datos_vehiculo::dia(QDate(2021, 2, 1)), datos_vehiculo::dia(QDate(1900, 1, 1))});
    bd().execute(
        "INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_NIF2T, Mat_NDIR2T, Mat_NIF3T, Mat_NDIR3T) "
        "VALUES (22, 'T22', 'Z7654321B', 0, '33333333P', 0)");
    MMain::CodEmpresa = 7;
    principal().execute(
        "INSERT INTO Repres (rep_emp, rep_NProf, Rep_NomProf, rep_ProvProf, Rep_Mun, REP_SIG, REP_DIR, REP_NUM, "
        "Rep_CPos, Rep_cif, Rep_DespachoProf) VALUES (7, '123', 'GESTOR PRO', 'OURENSE', 'OURENSE', 'CL', 'PAZ', ' 4 ', "
        "'32001', '', 'DESPACHO')");
  }
  ~Contratos() { MMain::OpcionRaverad = false; }
  QString filas() {
    auto rs = bd().query("SELECT Exp_num, Tipo, Cli_nif, Cli_nom, NifVend, NomVend, DniRepVend, FecTrans, ValVenta FROM " +
                         ModComVta::Tabla() + " ORDER BY Tipo, Exp_num");
    QString r;
    for (; !rs->eof(); rs->moveNext())
      r += QString("%1 %2|%3|%4|%5|%6|%7|%8|%9\n")
               .arg(rs->value(0).toInt())
               .arg(rs->value(1).toString(), rs->value(2).toString().trimmed(), rs->value(3).toString().trimmed(),
                    rs->value(4).toString().trimmed(), rs->value(5).toString().trimmed(),
                    rs->value(6).toString().trimmed(), rs->value(7).toDateTime().date().toString("dd/MM/yyyy"))
               .arg(rs->value(8).toDouble(), 0, 'f', 2);
    return r;
  }
};

TEST(ContratoCompraVenta, TransferDealerAndDeRegistrationRowsAsATable) {
  Contratos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 0, 0, {}, {}}, true, kDia));
  EXPECT_EQ(e.filas().toStdString(),
            "20 C|11111111H y 33333333P|PEREZ GIL ANA y D. SOTO MAR EVA|22222222J|LOPEZ RIO LUIS||05/03/2021|4500.50\n"
            "21 C|11111111H|PEREZ GIL ANA|B12345678|AUTOS NORTE SL||05/03/2021|1200.25\n"
            "22 C|11111111H|PEREZ GIL ANA|Y1234567X|O'NEILL  MARY||01/02/2021|300.75\n");
  // Option off: no mandate columns, even when asked.
  EXPECT_FALSE(e.bd().query("SELECT * FROM " + ModComVta::Tabla())->fieldIndex("CifRep") >= 0);
  // Client bounds: the client and date range and motive 3 apply.
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 2, 2, kDia, kDia}, false, kDia))
      << msgs.last().text.toStdString();
  EXPECT_EQ(e.filas().toStdString(), "22 C|11111111H|PEREZ GIL ANA|Y1234567X|O'NEILL  MARY||01/02/2021|300.75\n");
  // Nothing in the range: the message and False.
  EXPECT_FALSE(ModComVta::CargaContratosCompraVenta(e.bd(), {90, 99, 0, 0, {}, {}}, false, kDia));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existen datos que cumplan la condición especificada."));
}

TEST(ContratoCompraVenta, MandateRowsWithTheOptionCoOwnersAndPersonKinds) {
  Contratos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  MMain::OpcionRaverad = true;
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 0, 0, {}, {}}, false, kDia));
  auto vacias = e.bd().query("SELECT CifRep FROM " + ModComVta::Tabla() + " WHERE Tipo = 'C'");
  ASSERT_FALSE(vacias->eof());
  EXPECT_TRUE(vacias->value(0).isNull());
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 0, 0, {}, {}}, true, kDia))
      << msgs.last().text.toStdString();
  auto rs = e.bd().query("SELECT Exp_num, Tipo, CifRep, NomRep, CifMand, NomMand, Sociedad, NumCot, CifCot1, CifCot2, "
                         "FecPres, NifProf, NProfGes, DomProf, FMatri, ValVenta, Matri FROM " +
                         ModComVta::Tabla() + " WHERE Tipo <> 'C' ORDER BY Tipo, Exp_num");
  QString r;
  for (; !rs->eof(); rs->moveNext())
    r += QString("%1 %2|%3|%4|%5|%6|%7|%8|%9|%10\n")
             .arg(rs->value(0).toInt())
             .arg(rs->value(1).toString(), rs->value(2).toString().trimmed(), rs->value(3).toString().trimmed(),
                  rs->value(4).toString(), rs->value(5).toString().trimmed(), rs->value(6).toString(),
                  rs->value(7).toString(), rs->value(8).toString().trimmed())
             .arg(rs->value(9).toString().trimmed());
  // 20: the transfer's second buyer; 22: both holders of the registration.
  EXPECT_EQ(r.toStdString(),
            "20 M|11111111H|PEREZ GIL ANA| ||0|1|33333333P|\n"
            "21 M|11111111H|PEREZ GIL ANA| ||0|0||\n"
            "22 M|Y1234567X|O'NEILL  MARY| ||0|2|Z7654321B|33333333P\n"
            "20 V|22222222J|LOPEZ RIO LUIS| ||0|0||\n"
            "21 V|0|SIN  VENDEDOR| ||0|0||\n");
  auto m = e.bd().query("SELECT FecPres, NifProf, NProfGes, DomProf, FMatri, ValVenta, Matri, NumDProf FROM " +
                        ModComVta::Tabla() + " WHERE Tipo = 'M' AND Exp_num = 20");
  ASSERT_FALSE(m->eof());
  EXPECT_EQ(m->value(0).toString(), " a 5 de marzo de 2021");
  EXPECT_EQ(m->value(1).toString(), QString(15, ' '));  // an empty agent tax number
  EXPECT_EQ(m->value(2).toString(), "123");
  EXPECT_EQ(m->value(3).toString(), QString("CL PAZ").leftJustified(35));
  EXPECT_EQ(m->value(4).toDateTime().date(), QDate(1900, 1, 1));
  EXPECT_EQ(m->value(5).toDouble(), 0.0);
  EXPECT_EQ(m->value(6).toString(), "T20");
  // The street number is padded to 10 for the mandate tables and cut to the
  // contract table's 5 (a wider value would refuse every mandate row).
  EXPECT_EQ(m->value(7).toString(), QString("4").leftJustified(5));
}

TEST(DatosMandato, PersonKindsLongDateAndMissingAgent) {
  for (const auto& [nif, fisica] : std::vector<std::pair<QString, bool>>{
           {"12345678Z", true}, {"X1234567L", true}, {"Y1234567X", true}, {"z7654321b", true},
           {"B12345678", false}, {"K1234567L", false}, {"", false}})
    EXPECT_EQ(ModMandato::EsPersonaFisica(nif), fisica) << nif.toStdString();
  EXPECT_EQ(ModMandato::FechaLarga(QDate(2021, 3, 5), 30), " a 5 de marzo de 2021");
  EXPECT_EQ(ModMandato::FechaLarga(QDate(2021, 12, 31), 30), " a 31 de diciembre de 2021");
  EXPECT_EQ(ModMandato::FechaLarga(QDate(), 30), QString(30, '.'));
  Contratos e;
  ModMandato::Gestor g;
  MMain::TipoExpediente = "A";
  e.principal().execute("UPDATE Repres SET REP_NOM = 'ASESORIA' WHERE rep_emp = 7");
  ASSERT_TRUE(ModMandato::DatosGestor(g));
  EXPECT_EQ(g.nombre, "ASESORIA");
  MMain::TipoExpediente.clear();
  MMain::CodEmpresa = 8;  // no presenter row
  ModMandato::Gestor h;
  h.nombre = "X";
  EXPECT_FALSE(ModMandato::DatosGestor(h));
  EXPECT_EQ(h.nombre, "X");
}

}  // namespace
