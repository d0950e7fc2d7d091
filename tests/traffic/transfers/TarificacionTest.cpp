// The cost quotes: the transfer and registration recalculations with their
// rounding, the rate routine's answer reaching the quote, the registration
// rate by heading and community, and the saved quotes (one numbering for
// both kinds, the search by kind, the reload, an office updated by the
// widening script).

#include "../TraficoPrueba.h"
#include "startup/ActualizaBD.h"
#include "traffic/transfers/Tarificacion.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

using tarificacion::Presupuesto;
using trafico_prueba::Trafico;

// The rate routine for the duration of a test.
struct Gravamen {
  MExpGestTrans::FuncionGravamen antes = MExpGestTrans::TextoGravamen();
  explicit Gravamen(MExpGestTrans::FuncionGravamen f) { MExpGestTrans::TextoGravamen() = std::move(f); }
  ~Gravamen() { MExpGestTrans::TextoGravamen() = antes; }
};

Presupuesto transferencia() {
  Presupuesto p;
  p.Tipo = 1;
  p.VTasa = 5000.00;
  p.Tasas = 55.70;
  p.Honorarios = 100.00;
  p.ChkIva = p.ChkReten = true;
  p.PIva = 21;
  p.PReten = 15;
  p.ProvTrans = "27";
  return p;
}

TEST(Tarificacion, TransferQuoteAddsTaxFeesVatAndWithholding) {
  Gravamen g([](std::uint8_t, double, std::uint8_t, std::int16_t, std::uint8_t, double& tipo, double&, bool) {
    tipo = 4;
    return QString("N");
  });
  Presupuesto p = transferencia();
  tarificacion::RecalculaTransferencia(p, false);
  EXPECT_DOUBLE_EQ(p.ImpTrans, 200.00);
  EXPECT_DOUBLE_EQ(p.CuoIva, 21.0);
  EXPECT_DOUBLE_EQ(p.CuoRet, 15.00);
  EXPECT_DOUBLE_EQ(p.Total, 361.70);
  // Fees of 33.33: the VAT unrounded, the total rounded after adding it.
  p.Honorarios = 33.33;
  p.ChkReten = false;
  tarificacion::RecalculaTransferencia(p, false);
  EXPECT_NEAR(p.CuoIva, 6.9993, 1e-9);
  EXPECT_DOUBLE_EQ(p.CuoRet, 0);
  EXPECT_DOUBLE_EQ(p.Total, 296.03);  // 200 + 55.70 + 33.33 = 289.03, + 6.9993
  // A manual rate stays and the flag goes to "N".
  p.GraTrans = 6.5;
  p.CTribFijo = "S";
  tarificacion::RecalculaTransferencia(p, true);
  EXPECT_DOUBLE_EQ(p.ImpTrans, 325.00);
  EXPECT_EQ(p.CTribFijo, "N");
}

TEST(Tarificacion, RateRoutineAnswersReachTheQuote) {
  // The routine's own examples: an old car of 1,200 cc in Aragon pays the
  // fixed 20 whatever its valuation; a powerful one in Andalusia 8 %.
  struct Caso {
    const char* provincia;
    int cc, kw, edad;
    double tasacion;
    const char* flag;
    double tipo, cuota;
  } casos[] = {
      {"22", 1200, 10, 11, 5000.00, "S", 0, 20.00},
      {"41", 1600, 20, 3, 5000.00, "N", 8, 400.00},
      {"41", 1600, 12, 3, 5000.00, "N", 4, 200.00},
  };
  QStringList llamadas;
  Gravamen g([&](std::uint8_t prov, double cc, std::uint8_t, std::int16_t kw, std::uint8_t edad, double& tipo,
                 double& cuota, bool sinModelo) {
    llamadas << QString("%1 %2 %3 %4 %5").arg(prov).arg(cc).arg(kw).arg(edad).arg(sinModelo);
    if (prov == 22 && edad > 10 && cc > 1000 && cc <= 1500) {
      tipo = 0;
      cuota = 20;
      return QString("S");
    }
    tipo = kw > 15 ? 8 : 4;
    return QString("N");
  });
  for (const Caso& c : casos) {
    Presupuesto p = transferencia();
    p.ProvTrans = c.provincia;
    p.Cilindrada = c.cc;
    p.KW = c.kw;
    p.Anios = c.edad;
    p.VTasa = c.tasacion;
    p.ModTipo = "IBIZA 1.2";
    tarificacion::RecalculaTransferencia(p, false);
    EXPECT_EQ(p.CTribFijo, c.flag) << c.provincia;
    EXPECT_DOUBLE_EQ(p.GraTrans, c.tipo) << c.provincia;
    EXPECT_DOUBLE_EQ(p.ImpTrans, c.cuota) << c.provincia;
  }
  EXPECT_EQ(llamadas.first(), "22 1200 10 11 0");
}

// Without a test's routine the quote takes the community's rate: province 27
// at 8 %, no fixed quota, no note.
TEST(Tarificacion, TheQuoteTakesTheCommunitysRate) {
  testing_support::ScriptedMessages msgs;
  Presupuesto p = transferencia();
  tarificacion::RecalculaTransferencia(p, false);
  EXPECT_EQ(p.CTribFijo, "N");
  EXPECT_DOUBLE_EQ(p.GraTrans, 8);
  EXPECT_DOUBLE_EQ(p.ImpTrans, 400.00);
  EXPECT_TRUE(msgs.asked().empty());
}

TEST(Tarificacion, RegistrationQuoteByHeadingDateAndCommunity) {
  Trafico e;
  testing_support::ScriptedMessages msgs;
  msgs.allowUnscripted();
  Presupuesto p;
  p.Tipo = 0;
  p.Valor = 20000.00;
  p.Tasas = 99.77;
  p.IVTM = 80.50;
  // No professional data: province 27, heading 4 at 14.75 %.
  tarificacion::FechaMatriculacion(p, {});
  tarificacion::Epigrafe(p, "4");
  EXPECT_DOUBLE_EQ(p.VTasa, 20000.00);
  EXPECT_DOUBLE_EQ(p.GraTrans, 0);
  EXPECT_DOUBLE_EQ(p.ImpMat, 2950.00);
  EXPECT_DOUBLE_EQ(p.ImpTrans, 0);
  EXPECT_DOUBLE_EQ(p.Total, 3130.27);
  tarificacion::Epigrafe(p, "1");
  EXPECT_DOUBLE_EQ(p.GraMat, 0);
  // Seville: 16.9 %.
  e.principal().execute("INSERT INTO Repres (rep_emp, Rep_CProvProf) VALUES (7, '41')");
  tarificacion::Epigrafe(p, "4");
  EXPECT_DOUBLE_EQ(p.GraMat, 16.9);
  // A used vehicle: the valuation from the table and the transfer tax at 4 %.
  e.bd().execute("INSERT INTO Porcentajes (Por_Año, Por_Porcen) VALUES (3, 50)");
  msgs.button(seam::Yes);  // recalculate the valuation there is
  tarificacion::FechaMatriculacion(p, QDate(2019, 5, 10), QDate(2021, 6, 1));
  EXPECT_DOUBLE_EQ(p.GraTrans, 4);
  EXPECT_DOUBLE_EQ(p.VTasa, 10000.00);
  EXPECT_DOUBLE_EQ(p.ImpTrans, 400.00);
  EXPECT_DOUBLE_EQ(p.ImpMat, 1690.00);
  EXPECT_DOUBLE_EQ(p.Total, 1690.00 + 400.00 + 99.77 + 80.50);
}

TEST(Tarificacion, SavedQuotesShareOneNumberingAndRoundTrip) {
  Trafico e;
  Presupuesto t = transferencia();
  t.Marca = "L'AUTO";
  t.ModTipo = QString("MODELO 'ESPECIAL' ").leftJustified(75, 'X');
  t.Notas = "Cliente d'Ourense";
  t.CTribFijo = "S";
  t.GraTrans = 6;
  t.ImpTrans = 22.00;
  t.CuoIva = 0;
  t.PIva = 21;
  EXPECT_EQ(tarificacion::Graba(e.bd(), "O'NEILL", t, QDate(2021, 3, 4)), 1);
  Presupuesto m;
  m.Tipo = 0;
  m.Marca = "SEAT";
  m.Combustible = 1;
  m.Epigrafe = "04";
  m.CuoIva = 4.2;
  m.FMatri = QDate(2019, 5, 10);
  EXPECT_EQ(tarificacion::Graba(e.bd(), "MAT", m), 2);

  auto r = tarificacion::Lee(e.bd(), 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Marca, "L'AUTO");
  EXPECT_EQ(r->ModTipo, t.ModTipo);
  EXPECT_EQ(r->Notas, "Cliente d'Ourense");
  EXPECT_DOUBLE_EQ(r->GraTrans, 0);  // a fixed quota shows no rate
  EXPECT_DOUBLE_EQ(r->ImpTrans, 22.00);
  EXPECT_FALSE(r->ChkIva);  // no VAT amount, the box stays unticked
  EXPECT_DOUBLE_EQ(r->PIva, 21);
  EXPECT_FALSE(r->FMatri.isValid());
  EXPECT_EQ(e.valor("SELECT Clave FROM PresTar WHERE Linea = 1").toString(), "O'NEILL");
  auto s = tarificacion::Lee(e.bd(), 2);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Combustible, 1);
  EXPECT_EQ(s->Epigrafe, "04");
  EXPECT_TRUE(s->ChkIva);
  EXPECT_EQ(s->FMatri, QDate(2019, 5, 10));

  // Each search lists its own kind.
  for (int tipo : {0, 1}) {
    auto rs = e.bd().query(tarificacion::SentenciaBusqueda(tipo));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value("Codigo").toInt(), tipo == 1 ? 1 : 2);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
  }
  tarificacion::Borra(e.bd(), 1);
  EXPECT_FALSE(tarificacion::Lee(e.bd(), 1));
  EXPECT_EQ(tarificacion::Graba(e.bd(), "OTRA", t), 3);
}

TEST(Tarificacion, AnOfficeUpdatedByTheScriptKeepsItsQuotesAndTakesLongModels) {
  Trafico e;
  QTemporaryDir programa;
  e.servidor.createCatalog("TnEmp9");
  db::Connection& c = db::pooled(e.servidor.connectionString("TnEmp9"));
  CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql", c);
  // As an office made before: the model 20 characters wide, one quote kept.
  c.execute("ALTER TABLE PresTar ALTER COLUMN ModTipo NVARCHAR(20)");
  c.execute("INSERT INTO PresTar (Clave, Linea, Tipo, Marca, ModTipo, Total) VALUES ('VIEJA', 1, 1, 'SEAT', "
            "'IBIZA', 361.70)");
  e.principal().execute("INSERT INTO Empresas (emp_cod, emp_nom) VALUES (9, 'NUEVE')");
  MMain::NomServidor = e.servidor.source();
  MMain::AutenSql = "N";
  MMain::RutaPrograma = programa.path() + "/TNFAC21";
  const QString destino = MMain::RutaPrograma + "/actualiza/TnF";
  QDir().mkpath(destino);
  for (QDirIterator it(testing_support::sourceDir() + "/data/actualiza/TnF", QDir::Files); it.hasNext();) {
    it.next();
    QFile::copy(it.filePath(), destino + "/" + it.fileName());
  }
  db::Connection r(e.servidor.connectionString("Rakoval"));
  r.execute("INSERT INTO Actualiza (version, Apli, emp) VALUES ('V0000009', 'F', '9')");
  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(9, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  db::clearPool();
  db::Connection d(e.servidor.connectionString("TnEmp9"));
  auto vieja = tarificacion::Lee(d, 1);
  ASSERT_TRUE(vieja);
  EXPECT_EQ(vieja->ModTipo, "IBIZA");
  EXPECT_DOUBLE_EQ(vieja->Total, 361.70);
  Presupuesto p = transferencia();
  p.ModTipo = QString("M").repeated(75);
  EXPECT_EQ(tarificacion::Graba(d, "LARGO", p), 2);
  EXPECT_EQ(tarificacion::Lee(d, 2)->ModTipo, p.ModTipo);
  MMain::RutaPrograma.clear();
}

}  // namespace

namespace {

// The fee look-up reads the tariff by client type (Tar_CliT), the code the
// look-up picks and checks among the client types.
TEST(Tarificacion, FeeLookUpByClientType) {
  Trafico e;
  e.bd().execute("INSERT INTO CliTipo (CliT_Cod, CliT_Des) VALUES (3, 'CONCESIONARIOS')");
  e.bd().execute("INSERT INTO Tarifas (Tar_Lin, Tar_CliT, Tar_Cexp, Tar_Ges, Tar_Importe, Tar_Tasa) "
                 "VALUES (1, 3, 20, 98, 45.55, 55.70)");
  EXPECT_TRUE(tarificacion::ExisteTipoCliente(e.bd(), 3));
  EXPECT_FALSE(tarificacion::ExisteTipoCliente(e.bd(), 4));
  EXPECT_DOUBLE_EQ(tarificacion::TarifaTipoCliente(e.bd(), 3, 20, 98).value_or(-1), 45.55);
  EXPECT_FALSE(tarificacion::TarifaTipoCliente(e.bd(), 3, 20, 99));
}

}  // namespace
