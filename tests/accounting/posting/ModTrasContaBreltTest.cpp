// Helpers of the posting on the accounting databases, the ledger accounts and
// the small routines of the structure-update module.
#include "accounting/posting/ModComCOFI.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "support/DiscoPequeno.h"
#include "support/OficinaCatalogos.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

TEST(CortaTexto, PiecesOfAtMostFiftyCharacters) {
  const struct {
    QString texto;
    QString pieza;
    QString resto;
  } casos[] = {
      {QString(50, 'a'), QString(50, 'a'), ""},
      {QString(19, 'a') + " " + QString(31, 'b'), QString(19, 'a') + " ", QString(31, 'b')},
      {QString(60, 'x'), QString(50, 'x'), QString(10, 'x')},  // no blank: cut at 50
      {"", "", ""},
  };
  for (const auto& c : casos) {
    QString t = c.texto;
    EXPECT_EQ(ModTrasContaBrelt::CortaTexto(t), c.pieza) << c.texto.toStdString();
    EXPECT_EQ(t, c.resto) << c.texto.toStdString();
  }
}

TEST(CargaClavesRetencion, OnlyCapitalHGivesTheAgriculturalList) {
  QStringList l{"viejo"};
  ModTrasContaBrelt::CargaClavesRetencion("H", l);
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[0], "01 - Agricolas y ganaderas carácter general 2 %");
  ModTrasContaBrelt::CargaClavesRetencion("h", l);
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[3], "04 - Perc. a las que resulte aplicable el tipo de ret. espec. D.Ad 40ª Ley(15%) ");
}

TEST(DescripcionTipoOperacion, ExactCodesOnly) {
  const struct {
    const char* codigo;
    const char* texto;
  } casos[] = {{"E", "Entrega Intrac.- C59-303 y 349"},
               {"T", "Operación Triangular - 349"},
               {"F", "Otros / Zonas francas y depósitos"},
               {"e", "Normal"},
               {" E", "Normal"},
               {"E ", "Normal"},
               {"", "Normal"}};
  for (const auto& c : casos)
    EXPECT_EQ(ModComCOFI::DescripcionTipoOperacion(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.texto))
        << c.codigo;
}

TEST(EscribeUtf8, AppendsBytesWithoutMark) {
  QTemporaryDir dir;
  const struct {
    QString texto;
    bool salto;
    QByteArray bytes;
  } casos[] = {{"Operación", false, "Operaci\xc3\xb3n"},
               {"Operación", true, "Operaci\xc3\xb3n\r\n"},
               {"", true, "\r\n"},
               {"", false, ""}};
  int i = 0;
  for (const auto& c : casos) {
    const QString ruta = dir.filePath(QString("f%1.txt").arg(i++));
    QFile previo(ruta);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("AB");
    previo.close();
    const auto n = ModComCOFI::AbreFicheroBinario(ruta);
    ModComCOFI::EscribeUtf8(n, c.texto, c.salto);
    ModComCOFI::CierraFichero(n);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "AB" + c.bytes) << c.texto.toStdString();
  }
  EXPECT_THROW(ModComCOFI::AbreFicheroBinario(dir.filePath("no/hay/carpeta.txt")), std::runtime_error);
}

TEST(AnotaErrorGastos, ReportMatchesTheFileByteForByte) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath("ErrConta.txt");
  MMain::Ejercicio = "2021";
  EXPECT_EQ(ModTrasContaBrelt::AnotaErrorGastos("12", "A/15", "2", "400000005", ruta, ""),
            "No está creada la cuenta del proveedor. 400000005");
  EXPECT_EQ(ModTrasContaBrelt::AnotaErrorGastos("12", "A/16", "9", "3", ruta, "120"),
            "La actividad Nº: 3 no exite. No se ha podido traspasar.");
  QFile esperado(QString(MORVAN_GOLDEN_DIR) + "/ErrConta.txt");
  ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
  QByteArray bytes = esperado.readAll();
  bytes.replace("DD/MM/YY", QDate::currentDate().toString("dd/MM/yy").toLatin1());
  QFile escrito(ruta);
  ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
  EXPECT_EQ(escrito.readAll(), bytes);
}

// On a full disk the report's entry is refused saying so, naming the report,
// and the report keeps its heading whole: no half entry.
TEST(AnotaErrorGastos, AFullDiskIsSaidAndLeavesNoHalfEntry) {
  disco_pequeno::Disco disco;
  DISCO_PEQUENO_O_SALTA(disco);
  const QString ruta = disco.ruta("ErrConta.txt");
  MMain::Ejercicio = "2021";
  ModTrasContaBrelt::AnotaErrorGastos("12", "A/15", "2", "400000005", ruta, "");
  QFile antes(ruta);
  ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
  const QByteArray escrito = antes.readAll();
  disco.llena(0);
  try {
    ModTrasContaBrelt::AnotaErrorGastos("12", "A/16", "4", "3", ruta, QString(64 * 1024, 'x'));
    ADD_FAILURE() << "written on a full disk";
  } catch (const std::runtime_error& e) {
    const QString t = QString::fromUtf8(e.what());
    EXPECT_TRUE(t.contains(QString::fromUtf8("«") + ruta + QString::fromUtf8("»"))) << e.what();
    EXPECT_TRUE(t.contains(QString::fromUtf8("está lleno"))) << e.what();
  }
  QFile despues(ruta);
  ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
  EXPECT_EQ(despues.readAll(), escrito);
}

TEST(AnotaErrorGastos, CodesAndTheirTexts) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath("ErrConta.txt");
  MMain::Ejercicio = "2021";
  const struct {
    const char* codigo;
    const char* texto;
  } casos[] = {{"1", "No tiene abierto el diario para el ejercicio 2021"},
               {"4", "Existen cuentas sin crear"},
               {"10", "La actividad Nº: 7 aun no está de alta en la fecha de la duderea. No se ha podido traspasar."},
               {"11", "La actividad Nº: 7 está de baja en la fecha de la duderea. No se ha podido traspasar."},
               {"12", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(ModTrasContaBrelt::AnotaErrorGastos("1234567", "B/1", c.codigo, "7", ruta, "x"),
              QString::fromUtf8(c.texto));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lineas = f.readAll().split('\n');
  // The code-4 detail is the missing list as given; a company wider than six digits keeps the 28 columns.
  EXPECT_EQ(lineas[5], QByteArray(" 1234567   B/1").leftJustified(28) + "Existen cuentas sin crear\r");
  EXPECT_EQ(lineas[6], QByteArray(28, ' ') + "x\r");
}

// An office with an accounting company (TnCon1) and the shared catalogs.
class ContaTest : public testing_support::OficinaCatalogos {
 protected:
  void SetUp() override {
    MMain::CodEmpresa = 1;
    MMain::EmpresaConta = 1;
    MMain::Ejercicio = "2021";
    MMain::NomEquipo = MMain::NomEquipoLimpio = "PC01";
    empresas();
    rakoval();
    empresa();
    conta = creaCatalogo("TnCon1", "data/catalogs/contabilidad.sql");
    MMain::ConexionContaEmisor = conta;
    MMain::ConexionConta = conta;
    MMain::ConexionContaAuxiliar = MMain::ConexionRakoval;
  }
  void TearDown() override {
    MMain::ConexionContaEmisor.clear();
    MMain::ConexionConta.clear();
    MMain::ConexionContaAuxiliar.clear();
    db::clearPool();
  }
  void cuentas(const QStringList& codigos) {
    db::Connection c(conta);
    for (const QString& s : codigos) c.execute("INSERT INTO Mayor (may_cuenta) VALUES (?)", {s});
  }
  QString conta;
};

TEST_F(ContaTest, NextAccountOfAGroupIsNumeric) {
  EXPECT_EQ(Mayor::SiguienteCuenta(conta, "400", 9), "400000001");  // empty group
  cuentas({"4009", "40010", "43000099"});
  EXPECT_EQ(Mayor::SiguienteCuenta(conta, "400", 9), "40011");
  EXPECT_EQ(Mayor::SiguienteCuenta(conta, "430", 8), "43000100");
  Mayor::CreaCuentaTitulo(conta, "62900001", "GASTOS O'NEIL");
  auto rs = db::Connection(conta).query("SELECT may_titulo FROM Mayor WHERE may_cuenta = '62900001'");
  EXPECT_EQ(rs->value(0).toString().trimmed(), "GASTOS O'NEIL");
}

TEST_F(ContaTest, NewSupplierAccountRow) {
  db::Connection(MMain::ConexionEmpresas).execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (1, 'B11111111', 2)");
  db::Connection(MMain::ConexionRakoval)
      .execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES ('B11111111', 2, 'ASESORES', 'Y', 'CIA')");
  cuentas({"400000007"});
  const QString cta = ModTrasContaBrelt::CuentaProveedor("B11111111", "623000000");
  EXPECT_EQ(cta, "400000008");
  auto rs = db::Connection(conta).query("SELECT * FROM Mayor WHERE may_cuenta = ?", {cta});
  ASSERT_FALSE(rs->eof());
  const struct {
    const char* columna;
    QVariant valor;
  } esperado[] = {{"may_titulo", "ASESORES Y CIA"}, {"may_nif", "B11111111"}, {"Ndir", 2},   {"may_baja", "N"},
                  {"may_tipiva", "1"},              {"may_tiva", 21},         {"may_tret", 0}, {"may_347", "S"},
                  {"may_fpago", "1"},               {"may_contra", "623000000"}, {"May_Pais", "ES"},
                  {"may_amor", "N"},                {"may_190", ""}};
  for (const auto& e : esperado)
    EXPECT_EQ(rs->value(e.columna).toString().trimmed(), e.valor.toString()) << e.columna;
  // Found by its tax id the next time.
  EXPECT_EQ(ModTrasContaBrelt::CuentaProveedor("B11111111", "623000000"), "400000008");
  EXPECT_EQ(db::Connection(conta).query("SELECT count(*) FROM Mayor")->value(0).toInt(), 2);
}

TEST_F(ContaTest, ExpenseAccountsAtNineDigits) {
  cuentas({"472000000", "472000004", "400000001", "623000000"});
  ScriptedMessages script;
  script.allowUnscripted();
  QString faltan = "sin tocar";
  // "?": the missing input-VAT accounts alone do not fail the check.
  EXPECT_TRUE(ModTrasContaBrelt::CompruebaCuentasGasto("400000001", "623000000", "", "", 9, "1", faltan, "472?"));
  EXPECT_TRUE(script.asked().empty());
  EXPECT_EQ(faltan, "sin tocar");
  // A missing supplier account fails it; the message lists the VAT accounts too.
  EXPECT_FALSE(ModTrasContaBrelt::CompruebaCuentasGasto("400000002", "623000000", "475100000", "", 9, "1", faltan,
                                                        "472?"));
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text, "Empresa: 1\r\n Cuentas sin Crear: 472000075 ; 472000009 ; 472000085 ; "
                                "472000010 ; 400000002 ; 475100000 ; ");
  EXPECT_EQ(faltan, "400000002 ; 475100000 ; ");
  // Without "?" the one input-VAT account joins the list when missing.
  db::Connection(conta).execute("DELETE FROM Mayor WHERE may_cuenta = '472000000'");
  EXPECT_FALSE(ModTrasContaBrelt::CompruebaCuentasGasto("400000002", "", "", "", 9, "1", faltan, ""));
  EXPECT_EQ(faltan, "472000000 ; 400000002 ; ");
}

TEST_F(ContaTest, YearDatesAndDigits) {
  db::Connection r(MMain::ConexionRakoval);
  r.execute("INSERT INTO EjerConta (Emp, ejer, fecI, fecf) VALUES (1, 2021, " + db::dateLiteral(QDate(2021, 1, 1)) +
            ", " + db::dateLiteral(QDate(2021, 12, 31)) + "), (2, 2020, " + db::dateLiteral(QDate(2020, 7, 1)) + ", " +
            db::dateLiteral(QDate(2021, 6, 30)) + "), (2, 2022, " + db::dateLiteral(QDate(2022, 7, 1)) + ", " +
            db::dateLiteral(QDate(2023, 6, 30)) + ")");
  const struct {
    int empresa;
    bool enero;
    QDate primera, ultima;
  } casos[] = {{1, true, {2021, 1, 1}, {2022, 12, 31}}, {2, false, {2021, 7, 1}, {2022, 6, 30}}};
  for (const auto& c : casos) {
    QDate p, u;
    EXPECT_EQ(ModTrasContaBrelt::FechasEjercicio(p, u, c.empresa), c.enero) << c.empresa;
    EXPECT_EQ(p, c.primera);
    EXPECT_EQ(u, c.ultima);
  }
  QDate p(2000, 1, 1), u;
  EXPECT_TRUE(ModTrasContaBrelt::FechasEjercicio(p, u, 3));
  EXPECT_EQ(p, QDate(2000, 1, 1));

  r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (1, 'C', NULL), (2, 'C', 9), (2, 'O', 9)");
  EXPECT_EQ(ModTrasContaBrelt::DigitosCuentaConta("1", "C"), 8);
  EXPECT_EQ(ModTrasContaBrelt::DigitosCuentaConta("1", "O"), 10);
  EXPECT_EQ(ModTrasContaBrelt::DigitosCuentaConta("2", "C"), 9);
  EXPECT_EQ(ModTrasContaBrelt::DigitosCuentaConta("5", "C"), 8);
}

TEST_F(ContaTest, ActivityStates) {
  db::Connection(MMain::ConexionRakoval)
      .execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, Ram_ini, Ram_baj, Ram_Rgi) VALUES "
               "(1, 1, 2021, " + db::dateLiteral(QDate(2021, 3, 1)) + ", NULL, 3), "
               "(2, 1, 2021, " + db::dateLiteral(QDate(2021, 1, 1)) + ", " + db::dateLiteral(QDate(2021, 6, 30)) + ", 1)");
  const struct {
    int actividad;
    QDate fecha;
    int estado;
  } casos[] = {{1, {2021, 3, 1}, 0}, {1, {2021, 12, 31}, 0}, {1, {2021, 2, 28}, 2},
               {2, {2021, 6, 30}, 0}, {2, {2021, 7, 1}, 3},  {9, {2021, 5, 1}, 1}};
  for (const auto& c : casos)
    EXPECT_EQ(ModTrasContaBrelt::EstadoActividad(1, c.actividad, c.fecha), c.estado) << c.actividad;
  EXPECT_TRUE(ModTrasContaBrelt::RegimenEspecialActividad(1, 1));
  EXPECT_FALSE(ModTrasContaBrelt::RegimenEspecialActividad(1, 2));
}

TEST_F(ContaTest, SpecialRegimesOfTheYearAndOfAnActivity) {
  db::Connection r(MMain::ConexionRakoval);
  r.execute("INSERT INTO EjerConta (Emp, ejer, Regime) VALUES (1, 2021, 'E'), (2, 2021, 'X'), (3, 2021, 'N'), "
            "(4, 2021, NULL), (5, 2020, 'E')");
  r.execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, Ram_Rgi) VALUES (1, 1, 2021, 3), (2, 1, 2021, 4), "
            "(3, 1, 2021, 1), (4, 1, 2021, NULL), (5, 1, 2020, 3), (1, 2, 2020, 4)");
  const struct {
    int empresa;
    bool ejercicio;  // the year's regime is E or X
  } ejercicios[] = {{1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {9, false}};
  for (const auto& c : ejercicios)
    EXPECT_EQ(ModTrasContaBrelt::RegimenEspecialEjercicio(c.empresa), c.ejercicio) << c.empresa;
  const struct {
    int empresa, actividad;
    bool especial;  // the activity's regime is 3 or 4 in the working year
  } actividades[] = {{1, 1, true}, {1, 2, true}, {1, 3, false}, {1, 4, false}, {1, 5, false}, {2, 1, false}};
  for (const auto& c : actividades)
    EXPECT_EQ(ModTrasContaBrelt::RegimenEspecialActividad(c.empresa, c.actividad), c.especial)
        << c.empresa << "/" << c.actividad;
  MMain::Ejercicio = "2020";
  EXPECT_TRUE(ModTrasContaBrelt::RegimenEspecialEjercicio(5));
  EXPECT_TRUE(ModTrasContaBrelt::RegimenEspecialActividad(2, 1));
}

TEST_F(ContaTest, SharedCatalogReachedThroughTheFirstConnectionSet) {
  // A second office whose shared catalog holds no special regime: the answer
  // tells which connection string was used.
  testing_support::TestServer otra;
  const QString sin = testing_support::creaCatalogo(otra, "Rakoval", "data/catalogs/rakoval.sql");
  const QString con = MMain::ConexionRakoval;
  db::Connection r(con);
  r.execute("INSERT INTO EjerConta (Emp, ejer, Regime) VALUES (1, 2021, 'X')");
  r.execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, Ram_Rgi) VALUES (1, 1, 2021, 4)");
  const struct {
    QString auxiliar, emisor, empresa;
    bool especial;
  } casos[] = {{con, sin, sin, true}, {sin, con, con, false}, {"", con, sin, true},
               {"", sin, con, false}, {"", "", con, true},   {"", "", sin, false}};
  int i = 0;
  for (const auto& c : casos) {
    MMain::ConexionContaAuxiliar = c.auxiliar;
    MMain::ConexionContaEmisor = c.emisor;
    MMain::ConexionEmpresa = c.empresa;
    EXPECT_EQ(ModTrasContaBrelt::RegimenEspecialEjercicio(1), c.especial) << "case " << i;
    EXPECT_EQ(ModTrasContaBrelt::RegimenEspecialActividad(1, 1), c.especial) << "case " << i;
    ++i;
  }
  db::clearPool();
}

TEST_F(ContaTest, AccountLookupThatCannotOpenTheDatabaseAsksToReopen) {
  cuentas({"430000001"});
  ScriptedMessages script;
  script.allowUnscripted();
  const QString bien = conta;
  const QString sinCatalogo = server.connectionString("TnCon99");  // no such accounting company
  const struct {
    QString cadena, cuenta;
    bool existe;
    QString estado;
    size_t avisos;  // error window plus the information message
  } casos[] = {{bien, "430000001", true, "", 0}, {bien, "430000002", false, "", 0},
               {sinCatalogo, "430000001", false, "ABRIR", 2}};
  for (const auto& c : casos) {
    script.clear();
    MMain::ConexionContaEmisor = c.cadena;
    QString estado;
    EXPECT_EQ(ModTrasContaBrelt::ExisteCuenta(c.cuenta, estado), c.existe) << c.cuenta.toStdString();
    EXPECT_EQ(estado, c.estado);
    ASSERT_EQ(script.asked().size(), c.avisos);
  }
  const seam::Request& aviso = script.last();
  EXPECT_EQ(aviso.kind, seam::Request::Kind::Message);
  EXPECT_TRUE(aviso.text.startsWith("-2147467259\r\n")) << aviso.text.toStdString();
  EXPECT_EQ(aviso.style, 64);
  EXPECT_EQ(aviso.title, MMain::TituloAplicacion);

  // Any other failure (a ledger table missing) gives False without asking to reopen.
  MMain::ConexionContaEmisor = conta;
  db::Connection(conta).execute("DROP TABLE Mayor");
  script.clear();
  QString estado = "antes";
  EXPECT_FALSE(ModTrasContaBrelt::ExisteCuenta("430000001", estado));
  EXPECT_EQ(estado, "antes");
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().kind, seam::Request::Kind::Error);
}

// Asked inside a writing unit of work (the expense copies' run): nothing is
// shown while it is open; the reopen notice comes once it has ended, the
// answer is False and the state "ABRIR" at once.
TEST_F(ContaTest, AccountLookupThatFailsInsideAUnitTellsItAfterTheUnit) {
  cuentas({"430000001"});
  ScriptedMessages script;
  script.allowUnscripted();
  MMain::ConexionContaEmisor = server.connectionString("TnCon99");  // no such accounting company
  db::Connection unidad(conta);
  QString estado;
  {
    db::Transaction t(unidad);
    unidad.execute("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES ('430000009', 'DENTRO')");
    EXPECT_FALSE(ModTrasContaBrelt::ExisteCuenta("430000001", estado));
    EXPECT_EQ(estado, "ABRIR");
    for (const auto& r : script.asked()) EXPECT_NE(r.kind, seam::Request::Kind::Message) << r.text.toStdString();
    t.commit();
  }
  ASSERT_FALSE(script.asked().empty());
  EXPECT_EQ(script.last().kind, seam::Request::Kind::Message);
  EXPECT_TRUE(script.last().text.startsWith("-2147467259\r\n")) << script.last().text.toStdString();
  EXPECT_EQ(script.last().style, 64);
  db::clearPool();
}

TEST_F(ContaTest, ClosedBooksAndEarlierEntries) {
  db::Connection c(conta);
  const QString f = db::dateLiteral(QDate(2021, 5, 4));
  c.execute("INSERT INTO Diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_nif, dia_t_dia) VALUES "
            "(2021, 10, 1, " + f + ", '430000001', 'A/15', '', ''), (2021, 10, 2, " + f + ", '477000021', 'A/15', '', ''), "
            "(2021, 11, 1, " + f + ", '472000021', 'A/15', 'B1', ''), (2021, 12, 1, " + f + ", '477000021', 'A/16', '', '')");
  struct Borrado {
    QString condicion, aplicacion;
    int empresa, asiento;
    QString tipo;
  };
  std::vector<Borrado> hechos;
  const ModTrasContaBrelt::BorradoTraspasoFac grabador = [&](const QString& cond, const QString& apli, std::int32_t emp,
                                                             std::int32_t asiento, const QString& tipo) {
    hechos.push_back({cond, apli, emp, asiento, tipo});
  };
  ModTrasContaBrelt::BorraAsientosDuderea(" A/15 ", QDate(2021, 5, 4), false, grabador, "", "C", 1);
  ASSERT_EQ(hechos.size(), 1u);
  EXPECT_EQ(hechos[0].asiento, 10);
  EXPECT_EQ(hechos[0].tipo, "C");
  EXPECT_EQ(hechos[0].condicion, "WHERE dia_Asien =10 and Dia_Fecha=" + f + " ");
  ModTrasContaBrelt::BorraAsientosDuderea("A/15", QDate(2021, 5, 4), true, grabador, "B1", "O", 1);
  ASSERT_EQ(hechos.size(), 2u);
  EXPECT_EQ(hechos[1].asiento, 11);
  EXPECT_EQ(hechos[1].tipo, "P");
  EXPECT_EQ(ModTrasContaBrelt::TipoAsiento(99, 0), "-1");

  ScriptedMessages script;
  script.allowUnscripted();
  EXPECT_FALSE(ModTrasContaBrelt::ContabilidadCerrada(conta, "2021", "G", "A/15"));
  c.execute("INSERT INTO Diario (ejer, dia_asien, dia_lin, dia_cuent, dia_t_dia) VALUES (2021, 99, 1, '129', 'CI')");
  EXPECT_TRUE(ModTrasContaBrelt::ContabilidadCerrada(conta, "2021", "G", "A/15"));
  EXPECT_EQ(script.last().text, "No se puede traspasar la duderea: A/15 a la empresa: 1\r\nLa contabilidad está CERRADA");
  EXPECT_TRUE(ModTrasContaBrelt::ContabilidadCerrada(conta, "2021", "I", ""));
  EXPECT_EQ(script.last().text, "No se pueden anotar apuntes. La contabilidad está CERRADA");
}

TEST_F(ContaTest, WorkTableKeepsEachWorkstationsRows) {
  ModTrasContaBrelt::CreaTblCtbl();
  ModTrasContaBrelt::AnadeTblCtbl("A", 1, 2021);
  MMain::NomEquipo = MMain::NomEquipoLimpio = "PC02";
  ModTrasContaBrelt::CreaTblCtbl();
  ModTrasContaBrelt::AnadeTblCtbl("B", 2, 2021);
  ModTrasContaBrelt::CreaTblCtbl();  // PC02 chooses again
  auto rs = db::Connection(MMain::ConexionEmpresa).query("SELECT Serie, Usuario FROM TblCtbl");
  ASSERT_EQ(rs->recordCount(), 1);
  EXPECT_EQ(rs->value("Usuario").toString().trimmed(), "PC01");
}

TEST_F(ContaTest, TwoWorkstationsChooseAtOnce) {
  const int veces = 30;
  QProcess p1, p2;
  p1.start(PUESTO_TBLCTBL, {MMain::ConexionEmpresa, "PC01", QString::number(veces)});
  p2.start(PUESTO_TBLCTBL, {MMain::ConexionEmpresa, "PC02", QString::number(veces)});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  db::Connection c(MMain::ConexionEmpresa);
  for (const char* puesto : {"PC01", "PC02"})
    EXPECT_EQ(c.query("SELECT count(*) FROM TblCtbl WHERE Usuario = ?", {puesto})->value(0).toInt(), veces) << puesto;
}

// Two users of one computer (a terminal server), each a program of its own:
// ana chooses invoices 1 and 2, luis then 3 and 4, and ana's posting still
// takes her own two.
TEST_F(ContaTest, DosUsuariosDeUnEquipoEligenCadaUnoLasSuyas) {
  QTemporaryDir d;
  const QString sigue = d.filePath("sigue");
  QProcess ana, luis;
  ana.start(PUESTO_TBLCTBL, {MMain::ConexionEmpresa, "PC01:ana", "2", "1", sigue});
  ASSERT_TRUE(ana.waitForReadyRead(60000)) << ana.readAllStandardError().toStdString();
  ASSERT_EQ(ana.readLine().trimmed(), "elegidas");
  luis.start(PUESTO_TBLCTBL, {MMain::ConexionEmpresa, "PC01:luis", "2", "3", sigue});
  ASSERT_TRUE(luis.waitForReadyRead(60000)) << luis.readAllStandardError().toStdString();
  ASSERT_EQ(luis.readLine().trimmed(), "elegidas");
  QFile(sigue).open(QIODevice::WriteOnly);
  ASSERT_TRUE(ana.waitForFinished(60000));
  ASSERT_TRUE(luis.waitForFinished(60000));
  EXPECT_EQ(ana.exitCode(), 0) << ana.readAllStandardError().toStdString();
  EXPECT_EQ(ana.readAllStandardOutput().trimmed(), "1 2");
  EXPECT_EQ(luis.readAllStandardOutput().trimmed(), "3 4");
  EXPECT_EQ(db::Connection(MMain::ConexionEmpresa).query("SELECT COUNT(DISTINCT Usuario) FROM TblCtbl")->value(0).toInt(),
            2);
}

}  // namespace

// An accounting database from before the SII: no SII columns, a narrow
// invoice column.
class EstructuraTest : public testing_support::OficinaCatalogos {
 protected:
  void SetUp() override {
    MMain::Ejercicio = "2021";
    rakoval();
  }
  void TearDown() override {
    MMain::ConexionConta.clear();
    db::clearPool();
  }
  QString antigua(const QString& catalogo, int anchoFactura) {
    server.createCatalog(catalogo);
    const QString cadena = server.connectionString(catalogo);
    db::Connection c(cadena);
    c.execute("CREATE TABLE diario (ejer INT NOT NULL, dia_asien INT NOT NULL, dia_lin INT NOT NULL, "
              "dia_fecha DATETIME, dia_cuent NVARCHAR(20), dia_fact NVARCHAR(" + QString::number(anchoFactura) +
              "), dia_t_dia NVARCHAR(2), dia_clop NVARCHAR(100), dia_basei FLOAT, dia_iva FLOAT, dia_haber FLOAT, "
              "dia_imprec FLOAT, dia_impret FLOAT, dia_pais NVARCHAR(20), dia_cricp NVARCHAR(1), "
              "dia_concacre NVARCHAR(1), dia_intra NVARCHAR(1), PRIMARY KEY (ejer, dia_asien, dia_lin))");
    c.execute("CREATE TABLE Mayor (may_cuenta NVARCHAR(20) NOT NULL PRIMARY KEY, may_nif NVARCHAR(20), "
              "may_clop NVARCHAR(100), may_cricp NVARCHAR(100), may_pais NVARCHAR(20))");
    c.execute("CREATE TABLE Vencim (Ven_Num INT)");
    c.execute("INSERT INTO Vencim (Ven_Num) VALUES (1)");
    c.execute("INSERT INTO Mayor VALUES ('430000001', 'B1', 'J', NULL, 'ES'), ('400000001', 'B2', NULL, NULL, 'FR'), "
              "('400000002', '', 'J', NULL, 'ES')");
    return cadena;
  }
  static QString fila(const db::Recordset& rs) {
    QStringList v;
    for (int i = 0; i < rs.fieldCount(); ++i) v << rs.field(i).name.toLower() + "=" + rs.value(i).toString().trimmed();
    return v.join(' ');
  }
  static QStringList todo(const QString& cadena) {
    QStringList l;
    db::Connection c(cadena);
    for (const char* t : {"diario", "Mayor", "Vencim"}) {
      for (const auto& ci : c.columns(t)) l << QString(t) + "." + ci.name.toLower() + ":" + QString::number(ci.length);
      auto rs = c.query(QString("SELECT * FROM ") + t);
      for (; !rs->eof(); rs->moveNext()) l << fila(*rs);
    }
    l.sort();
    return l;
  }
  static QString valor(const QString& cadena, const QString& sql) {
    auto rs = db::Connection(cadena).query(sql);
    return rs->eof() || rs->value(0).isNull() ? QStringLiteral("<null>") : rs->value(0).toString().trimmed();
  }
  static int ancho(const QString& cadena, const QString& tabla, const QString& columna) {
    for (const auto& ci : db::Connection(cadena).columns(tabla))
      if (ci.name.compare(columna, Qt::CaseInsensitive) == 0) return ci.length;
    return -1;
  }
};

TEST_F(EstructuraTest, AccountingProgramGetsColumnsFillsAndRepairsOnce) {
  const QString c = antigua("TnCon1", 40);
  db::Connection(c).execute(
      "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_clop, dia_pais, dia_basei, dia_iva, "
      "dia_haber, dia_imprec) VALUES "
      "(2017, 1, 1, " + db::dateLiteral(QDate(2017, 3, 1)) + ", '477000021', 'E', 'FR', 100, 21, 21, 0), "
      "(2017, 2, 1, " + db::dateLiteral(QDate(2017, 9, 1)) + ", '472000021', 'I', 'ES', 100, 21, 0, 0), "
      "(2016, 1, 1, " + db::dateLiteral(QDate(2016, 9, 1)) + ", '477000021', 'J', 'ES', 100, 21, 21, 0)");
  MMain::ConexionConta = c;
  ModComCOFI::ActualizaEstructuraConta("C");
  EXPECT_EQ(ancho(c, "diario", "dia_fact"), 60);
  db::Connection con(c);
  int diario = 0;
  for (const auto& ci : con.columns("diario")) diario += ci.name.isEmpty() ? 0 : 1;
  EXPECT_EQ(diario, 17 + 24);  // 24 of the 31 columns are the journal's
  EXPECT_EQ(con.columns("Mayor").size(), 5u + 3u);
  EXPECT_EQ(con.columns("Vencim").size(), 1u + 4u);

  const struct {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT Dia_EtdoSII FROM diario WHERE ejer = 2017 AND dia_asien = 1", ""},
      {"SELECT Dia_EtdoSII FROM diario WHERE ejer = 2016", "<null>"},
      {"SELECT Dia_BaseSI FROM diario WHERE ejer = 2017 AND dia_asien = 1", "100"},
      {"SELECT Dia_CuotaSI FROM diario WHERE ejer = 2017 AND dia_asien = 1", "21"},
      {"SELECT Dia_CpaBU FROM diario WHERE ejer = 2017 AND dia_asien = 1", "0"},
      {"SELECT Dia_CpaBU FROM diario WHERE ejer = 2017 AND dia_asien = 2", "<null>"},
      {"SELECT Dia_BaseRect FROM diario WHERE ejer = 2016", "0"},
      {"SELECT Dia_ISP FROM diario WHERE ejer = 2017 AND dia_asien = 2", "S"},
      {"SELECT dia_tipofac FROM diario WHERE ejer = 2017 AND dia_asien = 1", "F1"},
      {"SELECT dia_clregesp FROM diario WHERE ejer = 2017 AND dia_asien = 1", "01"},
      {"SELECT dia_tipofac FROM diario WHERE ejer = 2017 AND dia_asien = 2", "F1"},
      {"SELECT dia_intra FROM diario WHERE ejer = 2017 AND dia_asien = 2", "I"},
      {"SELECT dia_tipofac FROM diario WHERE ejer = 2016", "<null>"},
      {"SELECT Ven_EtdoSII FROM Vencim", ""},
      {"SELECT Ven_MarcaSII FROM Vencim", "0"},
      {"SELECT May_TipoFac FROM Mayor WHERE may_cuenta = '430000001'", "F2"},
      {"SELECT May_ClRegEsp FROM Mayor WHERE may_cuenta = '430000001'", "01"},
      {"SELECT May_ClRegEsp FROM Mayor WHERE may_cuenta = '400000001'", "09"},
      {"SELECT May_TipoFac FROM Mayor WHERE may_cuenta = '400000002'", "<null>"},
  };
  for (const auto& k : casos) EXPECT_EQ(valor(c, k.sql), k.esperado) << k.sql;
  auto envio = con.query("SELECT Dia_EnvioSII FROM diario WHERE ejer = 2017 AND dia_asien = 1");
  EXPECT_EQ(envio->value(0).toDateTime().date(), QDate(1900, 1, 1));

  const QStringList antes = todo(c);
  ModComCOFI::ActualizaEstructuraConta("C");
  EXPECT_EQ(todo(c), antes);
}

TEST_F(EstructuraTest, EstimationProgramWithoutTheAccountingFillsAndNeverNarrowed) {
  const QString c = antigua("TnBrelt1", 100);
  db::Connection(c).execute(
      "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_clop, dia_pais, dia_iva) VALUES "
      "(2017, 1, 1, '477000000', 'I', 'FR', 0), (2017, 2, 1, '477000000', 'I', 'US', 0), "
      "(2017, 3, 1, '477000000', 'I', NULL, 0)");
  MMain::ConexionConta = c;
  ModComCOFI::ActualizaEstructuraConta("O");
  EXPECT_EQ(ancho(c, "diario", "dia_fact"), 100);
  EXPECT_EQ(valor(c, "SELECT Dia_CpaBU FROM diario WHERE dia_asien = 1"), "<null>");
  EXPECT_EQ(valor(c, "SELECT Dia_EtdoSII FROM diario WHERE dia_asien = 1"), "");
  EXPECT_EQ(valor(c, "SELECT dia_intra FROM diario WHERE dia_asien = 1"), "S");
  EXPECT_EQ(valor(c, "SELECT dia_intra FROM diario WHERE dia_asien = 2"), "Z");
  EXPECT_EQ(valor(c, "SELECT dia_intra FROM diario WHERE dia_asien = 3"), "<null>");
  const QStringList antes = todo(c);
  ModComCOFI::ActualizaEstructuraConta("O");
  EXPECT_EQ(todo(c), antes);
}

TEST_F(EstructuraTest, Year2017EntriesShareTheirKeysAndLoseStrayPurchaseAmounts) {
  const QString c = antigua("TnCon1", 60);
  MMain::ConexionConta = c;
  ModComCOFI::ActualizaEstructuraConta("C");  // the SII columns, on an empty journal
  // Lines dated after 1 July 2017 with their invoice type set where the
  // journal repairs look, so that only the two year-2017 routines act.
  const QString f17 = db::dateLiteral(QDate(2017, 9, 1)), f16 = db::dateLiteral(QDate(2016, 9, 1));
  db::Connection(c).execute(
      "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_clop, dia_tipofac, dia_clregesp, "
      "dia_clregesp1, dia_clregesp2, dia_cpabu) VALUES "
      "(2017, 1, 1, " + f17 + ", '430000001', 'E', NULL, NULL, NULL, NULL, NULL), "
      "(2017, 1, 2, " + f17 + ", '477000021', 'E', 'F1', '01', '05', NULL, 5), "
      "(2017, 1, 3, " + f17 + ", '700000000', 'E', '', NULL, NULL, NULL, NULL), "
      "(2017, 2, 1, " + f17 + ", '430000002', 'E', 'F2', '01', NULL, NULL, NULL), "
      "(2017, 2, 2, " + f17 + ", '477000021', 'E', 'F2', '02', NULL, NULL, 0), "
      "(2017, 3, 1, " + f17 + ", '430000003', 'E', NULL, NULL, NULL, NULL, NULL), "
      "(2017, 3, 2, " + f17 + ", '700000000', 'E', '', NULL, NULL, NULL, NULL), "
      "(2017, 4, 1, " + f17 + ", '477000021', 'E', 'F1', '03', NULL, NULL, 7), "
      "(2017, 5, 1, " + f17 + ", '477000021', 'E', 'F1', NULL, NULL, NULL, 7), "
      "(2017, 6, 1, " + f17 + ", '472000021', 'E', 'F1', '01', NULL, NULL, 5), "
      "(2017, 7, 1, " + f17 + ", '430000004', 'E', 'F1', '01', NULL, NULL, NULL), "
      "(2017, 7, 2, " + f17 + ", '477000021', 'E', 'R4', '01', '01', '02', 0), "
      "(2016, 1, 1, " + f16 + ", '430000001', 'E', NULL, NULL, NULL, NULL, NULL), "
      "(2016, 1, 2, " + f16 + ", '477000021', 'E', 'F1', '01', '05', NULL, 5)");
  // In any other working year both routines leave the journal alone.
  const QStringList antes = todo(c);
  ModComCOFI::ActualizaEstructuraConta("C");
  EXPECT_EQ(todo(c), antes);

  MMain::Ejercicio = "2017";
  ModComCOFI::ActualizaEstructuraConta("C");
  const struct {
    int ejer, asiento, linea;
    const char* columna;
    const char* esperado;
  } casos[] = {
      // Entry 1: the keys of its 477 line reach every line; a null key is written empty.
      {2017, 1, 1, "dia_tipofac", "F1"},   {2017, 1, 1, "dia_clregesp", "01"}, {2017, 1, 1, "dia_clregesp1", "05"},
      {2017, 1, 1, "dia_clregesp2", ""},   {2017, 1, 3, "dia_tipofac", "F1"},  {2017, 1, 3, "dia_clregesp", "01"},
      {2017, 1, 2, "dia_cpabu", "0"},
      // Entry 2: one invoice type on every line: other keys may differ.
      {2017, 2, 1, "dia_clregesp", "01"},  {2017, 2, 2, "dia_clregesp", "02"},
      // Entry 3: no line has an invoice type.
      {2017, 3, 1, "dia_tipofac", "<null>"}, {2017, 3, 2, "dia_tipofac", ""},
      // Purchase amounts stay on key 03, on a null key and off the 477 lines.
      {2017, 4, 1, "dia_cpabu", "7"},      {2017, 5, 1, "dia_cpabu", "7"},     {2017, 6, 1, "dia_cpabu", "5"},
      // Entry 7: the greatest of each key wins.
      {2017, 7, 1, "dia_tipofac", "R4"},   {2017, 7, 1, "dia_clregesp1", "01"}, {2017, 7, 1, "dia_clregesp2", "02"},
      // Another year with the same entry number is not touched.
      {2016, 1, 1, "dia_tipofac", "<null>"}, {2016, 1, 2, "dia_cpabu", "5"},
  };
  for (const auto& k : casos)
    EXPECT_EQ(valor(c, QString("SELECT %1 FROM diario WHERE ejer = %2 AND dia_asien = %3 AND dia_lin = %4")
                           .arg(k.columna)
                           .arg(k.ejer)
                           .arg(k.asiento)
                           .arg(k.linea)),
              k.esperado)
        << k.ejer << "/" << k.asiento << "/" << k.linea << " " << k.columna;
  const QStringList reparado = todo(c);
  ModComCOFI::IgualaClavesSIIAsiento();
  ModComCOFI::CorrigeCpaBU();
  EXPECT_EQ(todo(c), reparado);
}

#include "accounting/posting/frmConfTraspasoLogica.h"

namespace {

TEST(FormateaCuenta, RootPaddedAndRestRightAligned) {
  const struct {
    const char* codigo;
    int nivel;
    const char* defecto;
    const char* resultado;
  } casos[] = {{"572", 8, "", "57200000"},      {"47700?", 8, "", "4770000?"}, {"", 8, "47700?", "4770000?"},
               {"", 8, "", ""},                 {"70000", 10, "", "7000000000"}, {"4300012", 9, "", "430000012"},
               {"572", 4, "", "57200"},         {"572", 0, "", "57200"}};
  for (const auto& c : casos)
    EXPECT_EQ(frmConfTraspaso::FormateaCuenta(c.codigo, c.nivel, c.defecto), c.resultado)
        << c.codigo << " " << c.nivel;
}

}  // namespace
