// The posting run on an office: company 1 with its series, clients and
// invoices, linked to accounting company 7 (TnCon7, or TnBrelt7 for the
// estimation program). The questions are answered through the message seam.
#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/posting/frmContabiliza.h"
#include "accounting/posting/frmContabilizaLogica.h"
#include "db/Importes.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "parties/Consultas.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "startup/MMain.h"
#include "support/FacturasCalculadas.h"
#include "support/OficinaCatalogos.h"
#include "support/ScriptedMessages.h"
#include "ui/dialogs/Formularios.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

class TraspasoTest : public testing_support::OficinaCatalogos {
 protected:
  testing_support::ScriptedMessages mensajes;
  QString ejercicio, raiz;
  QTemporaryDir carpeta;
  std::unique_ptr<db::Connection> conta;
  int numero = 0;

  void SetUp() override {
    ejercicio = MMain::Ejercicio;
    MMain::Ejercicio = "2021";
    raiz = qEnvironmentVariable("MORVAN_ROOT");
    qputenv("MORVAN_ROOT", carpeta.path().toUtf8());
    QDir(carpeta.path()).mkpath("tornalw");
    MMain::RutaInf = "c:\\tornalw";
    empresas();
    rakoval();
    empresa();
    creaCatalogo("tornal", "data/catalogs/tornal.sql");
    MMain::ConexionComun = MMain::ConexionRakoval;
    MMain::NomServidor = server.source();
    MMain::CodEmpresa = 1;
    MMain::EmpresaConta = 7;
    MMain::CodUsuario = "USU";
    MMain::NomEquipo = MMain::NomEquipoLimpio = "PC01";
    MMain::ControlTasas = "N";
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    ClsContabilizaF::EstableceActualizador([](const QString&, int) {});
    ClsContabilizaF::GanchosTraspaso().MuestraIncidencias = [this](const QString& t, const QString&,
                                                                   const QString& f) { incidencias << t << f; };
    mensajes.allowUnscripted();
    enlace("C");
    db::Connection r(MMain::ConexionRakoval);
    r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08, emp_regpr2, Emp_m340) VALUES (7, 'C', 10, 'N', 'N')");
    r.execute("INSERT INTO EjerConta (Emp, ejer, fecI, fecf) VALUES (7, 2021, ?, ?)",
              {QDateTime(QDate(2021, 1, 1), QTime()), QDateTime(QDate(2021, 12, 31), QTime())});
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_nom, Dir_Pais) VALUES ('12345678Z', 0, 'CLIENTE UNO', "
              "'ES'), ('87654321X', 0, 'CLIENTE DOS', 'ES')");
    db::Connection e(MMain::ConexionEmpresas);
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo, Ser_Centro) VALUES (2021, 1, 'A', "
              "'NORMAL', 'N', 1), (2021, 1, 'P', 'PROFORMA', 'P', 1)");
    MMain::ConexionBDEmpresa().execute(
        "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_ccta, Cli_TIVA) VALUES "
        "(1, '12345678Z', 0, 'CLIENTE UNO', '4300000001', '1'), (2, '87654321X', 0, 'CLIENTE DOS', '43000002', '1')");
  }
  void TearDown() override {
    conta.reset();
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    ClsContabilizaF::EstableceActualizador({});
    ClsContabilizaF::GanchosTraspaso().TrasAsiento = {};
    ClsContabilizaF::GanchosTraspaso().TrasContabilidad = {};
    db::clearPool();
    MMain::ConexionConta.clear();
    MMain::ConexionContaEmisor.clear();
    MMain::ConexionContaAuxiliar.clear();
    MMain::ControlTasas.clear();
    MMain::Ejercicio = ejercicio;
    if (raiz.isEmpty()) qunsetenv("MORVAN_ROOT");
    else qputenv("MORVAN_ROOT", raiz.toUtf8());
  }

  QStringList incidencias;

  // The company row linked to accounting company 7 of the application.
  void enlace(const QString& apli, const QString& traCon = "N", const QString& desVtas = "N") {
    db::Connection e(MMain::ConexionEmpresas);
    e.execute("DELETE FROM Empresas WHERE emp_cod = 1");
    e.execute("INSERT INTO Empresas (emp_cod, EMP_GesProv, emp_TApli, EMP_EmpCon, emp_Tctaiva, Emp_TCtaVtas, "
              "Emp_TCtaCobro, Emp_TCtaRet, Emp_TCtaTasas, Emp_TraCon, Emp_TDesVtas, Emp_TFacGas) VALUES (1, 'N', ?, 7, "
              "'4770000000', '7050000000', '5700000000', '4730000000', '5550000000', ?, ?, 'N')",
              {apli, traCon, desVtas});
    const QString catalogo = apli == "C" ? "TNCON7" : "TNBRELT7";
    conta.reset();
    if (!db::Connection(MMain::ConexionEmpresas).catalogExists(catalogo))
      creaCatalogo(catalogo, "data/catalogs/contabilidad.sql");
    conta = std::make_unique<db::Connection>(server.connectionString(catalogo));
  }
  // Invoice A/<n> of client `cli`: base 100 at 21 %.
  int factura(const QDate& fecha = QDate(2021, 3, 15), int cli = 1, const QString& serie = "A") {
    ++numero;
    MMain::ConexionBDEmpresa().execute(
        "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, fac_bas21, fac_cuo21, Fac_Bas, Fac_tot, "
        "fac_dto, Fac_Rec, Fac_Ret) VALUES (?, 2021, ?, ?, ?, 100, 21, 100, 121, 0, 0, 0)",
        {serie, numero, cli, QDateTime(fecha, QTime())});
    return numero;
  }
  ClsContabilizaF corrida(bool desdeForm) {
    ClsContabilizaF p;
    p.DesdeForm = desdeForm;
    p.Ingresos = true;
    p.SerieI = "A";
    p.SerieF = "A";
    return p;
  }
  QString marca(int n) {
    auto rs = MMain::ConexionBDEmpresa().query("SELECT Fac_EstCon FROM CabFac WHERE Serie='A' AND Fac_cod=?", {n});
    return rs->eof() ? QString("?") : rs->value(0).toString().trimmed();
  }
  // Entry numbers of the invoice's VAT lines (one per entry).
  QList<int> asientos(int n, int ejer = 2021) {
    auto rs = conta->query("SELECT dia_asien FROM diario WHERE dia_fact=? AND ejer=? AND left(dia_cuent,3)='477' "
                           "ORDER BY dia_asien",
                           {"A/" + QString::number(n), ejer});
    QList<int> r;
    for (; !rs->eof(); rs->moveNext()) r << rs->value(0).toInt();
    return r;
  }
  // Entry numbers of the invoice's VAT lines, whatever the VAT account.
  QList<int> asientosIva(int n) {
    auto rs = conta->query("SELECT DISTINCT dia_asien FROM diario WHERE dia_fact=? AND ejer=2021 AND "
                           "left(dia_cuent,3)='477' ORDER BY dia_asien",
                           {"A/" + QString::number(n)});
    QList<int> r;
    for (; !rs->eof(); rs->moveNext()) r << rs->value(0).toInt();
    return r;
  }
  // The VAT account of a rate under "477000000?": 21 % 4770000021, 10 %
  // 4770000110, 4 % 4770000004.
  static QString cuentaIva(double tipo) {
    const QString codigo = tipo == 10 ? QStringLiteral("110") : QString::number(int(tipo));
    return "477" + codigo.rightJustified(7, '0');
  }
  double saldoCuenta(int asiento, const QString& cuenta) {
    auto rs = conta->query("SELECT SUM(Dia_debe) - SUM(Dia_haber) FROM diario WHERE dia_asien = ? AND ejer = 2021 "
                           "AND dia_cuent = ?",
                           {asiento, cuenta});
    return rs->eof() ? 0.0 : TorRCom::Redondea(rs->value(0).toDouble(), 2);
  }
  long long lineas() { return conta->query("SELECT COUNT(*) FROM diario")->value(0).toLongLong(); }
  // What the accounts under `prefijo` (their first three digits) take in
  // entry `asiento` of 2021, debit less credit, to the cent.
  double saldo(int asiento, const QString& prefijo) {
    auto rs = conta->query("SELECT SUM(Dia_debe) - SUM(Dia_haber) FROM diario WHERE dia_asien = ? AND ejer = 2021 "
                           "AND left(dia_cuent, 3) = ?",
                           {asiento, prefijo});
    return rs->eof() ? 0.0 : TorRCom::Redondea(rs->value(0).toDouble(), 2);
  }
  // Entry `asiento` of 2021 balances.
  void cuadra(int asiento) {
    auto total = conta->query("SELECT SUM(Dia_debe), SUM(Dia_haber) FROM diario WHERE dia_asien = ? AND ejer = 2021",
                              {asiento});
    ASSERT_FALSE(total->eof());
    // to the cent: a sum of twelve-figure doubles carries its own error
    EXPECT_EQ(db::importes::centimos(total->value(0).toDouble()), db::importes::centimos(total->value(1).toDouble()));
  }
  QStringList errores() {
    auto rs = MMain::ConexionBDEmpresa().query("SELECT Motivo, Tipo FROM ErrContables ORDER BY NFac");
    QStringList r;
    for (; !rs->eof(); rs->moveNext()) r << rs->value(1).toString() + ":" + rs->value(0).toString().trimmed();
    return r;
  }
  // A client who keeps books with the firm: company `emp` of application
  // `apli`, supplier account `pro`, expense account `gtos`.
  void clienteGastos(int cli, int emp, const QString& apli, const QString& pro, const QString& gtos, int act = 0,
                     const QString& prorra = "N") {
    MMain::ConexionBDEmpresa().execute(
        "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_ccta, Cli_TIVA, EmpCon, ContaBrelt, CtaPro, "
        "CtaGtos, CodAct, TieneProrra) VALUES (?, '12345678Z', 0, 'CLIENTE', '4300000001', '1', ?, ?, ?, ?, ?, ?)",
        {cli, emp, apli, pro, gtos, act, prorra});
  }
  // A client's books with the ledger accounts given ("account:payment form").
  QString librosCliente(const QString& catalogo, const QStringList& cuentas) {
    db::Connection c(creaCatalogo(catalogo, "data/catalogs/contabilidad.sql"));
    for (const QString& x : cuentas) {
      const QStringList partes = x.split(':');
      c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_fpago) VALUES (?, 'CUENTA', ?)",
                {partes[0], partes.value(1, "1")});
    }
    return server.connectionString(catalogo);
  }
  // The lines of ErrConta.txt as written: header, then `lineas`.
  QByteArray ficheroErrores(const QStringList& lineas) {
    QStringList todo{" Contabilización zerorivu de Gastos  " + QDate::currentDate().toString("dd/MM/yy"), "",
                     " Empresa   Nº Duderea      Error ", " " + QString(79, '-')};
    todo += lineas;
    QByteArray bytes;
    for (const QString& x : todo) bytes += ansi::encode(x) + "\r\n";
    return bytes;
  }
  static QString lineaError(const QString& emp, const QString& fac, const QString& error) {
    return (" " + emp.rightJustified(6) + "   " + fac).leftJustified(28) + error;
  }
  // The run's progress line, where a test can act before each invoice.
  struct Ventana : ClsContabilizaF::VentanaTraspaso {
    std::function<void(const QString&)> alMensa;
    void MuestraBarra(bool) override {}
    void ValorBarra(int) override {}
    void Mensa(const QString& t) override {
      if (alMensa) alMensa(t);
    }
  };
  // Waits for the workstations and checks that each invoice has one entry and its mark.
  void esperaPuestos(std::vector<std::unique_ptr<QProcess>>& puestos, int facturas, bool exacto = false);
  QStringList textos() {
    QStringList r;
    for (const auto& q : mensajes.asked())
      r << (q.kind == seam::Request::Kind::Error ? "ERROR " + q.errorDescription + " " + q.statement : q.text) +
               (q.text.isEmpty() ? " [" + q.title + "]" : QString());
    return r;
  }
};

TEST_F(TraspasoTest, EmissionPostsOnceAndASecondRunWritesNothing) {
  for (int i = 0; i < 3; ++i) factura();
  factura(QDate(2021, 3, 15), 1, "P");  // a pro-forma series is never posted
  auto p = corrida(false);
  p.Contabilizar();
  EXPECT_EQ(p.Contabilizadas, 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(marca(n), "C") << n;
    EXPECT_EQ(asientos(n).size(), 1) << n;
  }
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT Fac_EstCon FROM CabFac WHERE Serie='P'")->value(0).toString(), "");
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
  const long long antes = lineas();
  const auto primeros = asientos(1);
  auto q = corrida(false);
  q.Contabilizar();
  EXPECT_EQ(q.Contabilizadas, 0);
  EXPECT_EQ(lineas(), antes);
  EXPECT_EQ(asientos(1), primeros);
  // The account of client 1 was created in the ledger of the accounting company.
  EXPECT_EQ(conta->query("SELECT COUNT(*) FROM mayor WHERE may_cuenta='4300000001'")->value(0).toInt(), 1);
  EXPECT_EQ(MMain::Ejercicio, "2021");
}

TEST_F(TraspasoTest, WindowRunAnsweredNoThenYesToAll) {
  for (int i = 0; i < 4; ++i) factura();
  corrida(false).Contabilizar();
  const auto antes1 = asientos(1), antes2 = asientos(2);
  mensajes.clear();
  mensajes.button(2).button(3);  // "No" for A/1, "Si a Todo" for A/2: A/3 and A/4 without asking
  auto p = corrida(true);
  p.Contabilizar();
  const QStringList t = textos();
  ASSERT_EQ(t.size(), 3) << t.join("|").toStdString();
  EXPECT_EQ(t[0], " Duderea Numero.- A/1  Ya contabilizada. \r\n ¿ Volver a Contabilizarla ? ");
  EXPECT_EQ(mensajes.asked()[0].captions, (QStringList{"Si", "No", "Si a Todo", "Cancelar"}));
  EXPECT_TRUE(t[1].startsWith(" Duderea Numero.- A/2"));
  EXPECT_EQ(t[2], "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 3.\r\n");
  EXPECT_EQ(asientos(1), antes1);  // "No": the entry stays
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(asientos(n).size(), 1) << n;
  EXPECT_NE(asientos(2), antes2);  // replaced
  EXPECT_EQ(p.Contabilizadas, 3);
}

TEST_F(TraspasoTest, YesReplacesAndCancelAtTheThirdKeepsWhatWasAccepted) {
  for (int i = 0; i < 4; ++i) factura();
  corrida(false).Contabilizar();
  const auto antes3 = asientos(3), antes4 = asientos(4);
  mensajes.clear();
  mensajes.button(1).button(1).button(4);
  auto p = corrida(true);
  p.Contabilizar();
  EXPECT_FALSE(p.Continuar);
  EXPECT_EQ(textos().size(), 3);  // no summary after "Cancelar"
  EXPECT_EQ(p.Contabilizadas, 2);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(asientos(n).size(), 1) << n;
  EXPECT_EQ(asientos(3), antes3);
  EXPECT_EQ(asientos(4), antes4);
}

TEST_F(TraspasoTest, AFailureAtOneInvoiceKeepsThoseBeforeIt) {
  for (int i = 0; i < 4; ++i) factura();
  // A/3 was posted before and is posted again from the window.
  {
    auto p = corrida(false);
    p.NFacI = 3;
    p.NFacF = 3;
    p.Contabilizar();
  }
  const auto antes3 = asientos(3);
  ASSERT_EQ(antes3.size(), 1);
  ClsContabilizaF::GanchosTraspaso().TrasAsiento = [](const QString& n) {
    if (n == "A/3") throw db::Error(db::kErrCommand, "fallo forzado");
  };
  mensajes.button(1);
  auto p = corrida(true);
  EXPECT_THROW(p.Contabilizar(), db::Error);
  EXPECT_EQ(marca(1), "C");
  EXPECT_EQ(marca(2), "C");
  EXPECT_EQ(asientos(1).size(), 1);
  EXPECT_EQ(asientos(2).size(), 1);
  EXPECT_EQ(asientos(3), antes3);  // as it was: its earlier entry stays
  EXPECT_EQ(marca(3), "C");
  EXPECT_EQ(marca(4), "");
  EXPECT_TRUE(asientos(4).isEmpty());
  EXPECT_EQ(MMain::Ejercicio, "2021");
}

// A journal line that cannot be written at invoice k undoes that invoice,
// keeps those before it and ends the run with the error, which names the
// line and its entry and is shown only by the caller, once the
// transactions are over. On the server the entry's lines go without
// waiting for each answer: the refused one is named all the same, the
// entry's first line (lines sent after it) as its last (the VAT line).
TEST_F(TraspasoTest, ALineThatCannotBeWrittenEndsTheRun) {
  struct Caso {
    const char* regla;  // the line refused, as a condition on its row
    int linea;
  };
  for (const Caso& caso : {Caso{"dia_fact = 'A/3'", 3}, Caso{"dia_lin = 1 AND dia_descr LIKE '%A/3'", 1}}) {
    SCOPED_TRACE(caso.regla);
    MMain::ConexionBDEmpresa().execute("DELETE FROM CabFac");
    conta->execute("DELETE FROM diario");
    numero = 0;
    for (int i = 0; i < 4; ++i) factura();
    const QString regla = caso.regla;
    if (server.isPostgres()) {
      conta->execute("ALTER TABLE diario DROP CONSTRAINT IF EXISTS sin_a3");
      conta->execute("ALTER TABLE diario ADD CONSTRAINT sin_a3 CHECK (NOT (" + regla + "))");
    } else {
      conta->execute("DROP TRIGGER IF EXISTS sin_a3");
      conta->execute("CREATE TRIGGER sin_a3 BEFORE INSERT ON diario WHEN " + QString(regla).replace("dia_", "NEW.dia_") +
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    auto p = corrida(true);
    try {
      p.Contabilizar();
      ADD_FAILURE() << "a refused line was reported as written";
    } catch (const ErrorAsiento& e) {
      EXPECT_EQ(e.ejer(), 2021);
      EXPECT_EQ(e.asiento(), 4);  // after the two entries of A/1 and A/2
      EXPECT_TRUE(e.description().startsWith(
          QString("No se ha podido grabar el apunte %1 del asiento 4 del ejercicio 2021").arg(caso.linea)))
          << e.description().toStdString();
    }
    EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
    for (int n = 1; n <= 2; ++n) {
      EXPECT_EQ(marca(n), "C") << n;
      EXPECT_EQ(asientos(n).size(), 1) << n;
    }
    EXPECT_EQ(marca(3), "");
    EXPECT_EQ(conta->query("SELECT COUNT(*) FROM diario WHERE dia_fact = 'A/3' OR dia_descr LIKE '%A/3'")->value(0).toInt(),
              0);
    EXPECT_EQ(marca(4), "");
    EXPECT_TRUE(asientos(4).isEmpty());
    EXPECT_TRUE(errores().isEmpty()) << errores().join("|").toStdString();
    EXPECT_EQ(MMain::Ejercicio, "2021");
  }
}

// A failure once the accounting side is committed leaves the invoices
// unmarked with their entries; the next run replaces them, so that each
// invoice ends with one entry and its mark.
TEST_F(TraspasoTest, AFailureBeforeTheMarksIsMendedByTheNextRun) {
  for (int i = 0; i < 3; ++i) factura();
  ClsContabilizaF::GanchosTraspaso().TrasContabilidad = [] { throw db::Error(db::kErrCommand, "fallo forzado"); };
  EXPECT_THROW(corrida(false).Contabilizar(), db::Error);
  ClsContabilizaF::GanchosTraspaso().TrasContabilidad = {};
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(marca(n), "") << n;
    EXPECT_EQ(asientos(n).size(), 1) << n;
  }
  const auto antes = asientos(1);
  auto p = corrida(false);
  p.Contabilizar();
  EXPECT_EQ(p.Contabilizadas, 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(marca(n), "C") << n;
    EXPECT_EQ(asientos(n).size(), 1) << n;
  }
  EXPECT_NE(asientos(1), antes);
}

// In supplier mode the entries are found by their input-VAT lines: a run
// after a failure before the marks replaces them there too.
TEST_F(TraspasoTest, ASupplierModeRunReplacesTheEntriesOfTheFailedOne) {
  db::Connection(MMain::ConexionEmpresas)
      .execute("UPDATE Empresas SET EMP_GesProv = 'S', emp_TCtaGtos = '6230000000', emp_Tctaiva = '4720000000' "
               "WHERE emp_cod = 1");
  for (int i = 0; i < 3; ++i) factura();
  const auto entradas = [&](int n) {
    auto rs = conta->query("SELECT dia_asien FROM diario WHERE dia_fact = ? AND left(dia_cuent,3) = '472'",
                           {"A/" + QString::number(n)});
    QList<int> r;
    for (; !rs->eof(); rs->moveNext()) r << rs->value(0).toInt();
    return r;
  };
  ClsContabilizaF::GanchosTraspaso().TrasContabilidad = [] { throw db::Error(db::kErrCommand, "fallo forzado"); };
  EXPECT_THROW(corrida(false).Contabilizar(), db::Error);
  ClsContabilizaF::GanchosTraspaso().TrasContabilidad = {};
  for (int n = 1; n <= 3; ++n) ASSERT_EQ(entradas(n).size(), 1) << n;
  const auto antes = entradas(1);
  auto p = corrida(false);
  p.Contabilizar();
  EXPECT_EQ(p.Contabilizadas, 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(marca(n), "C") << n;
    EXPECT_EQ(entradas(n).size(), 1) << n;
  }
  EXPECT_NE(entradas(1), antes);
}

TEST_F(TraspasoTest, RefusalsBeforeARun) {
  factura();
  // Nothing in the range, from the window.
  {
    auto p = corrida(true);
    p.SerieI = p.SerieF = "B";
    p.Contabilizar();
    ASSERT_EQ(textos().size(), 1);
    EXPECT_EQ(textos()[0], " No Existen zerorivu a Traspasar en el Rango especificado,\r\no bien los clientes no tienen "
                           "la cuenta contable creada.");
    EXPECT_EQ(mensajes.asked()[0].title, "Contabilización de zerorivu");
    mensajes.clear();
  }
  // A closed year.
  conta->execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_t_dia, dia_fecha) VALUES (2021, 99, "
                 "1, '1290000000', 'C', ?)",
                 {QDateTime(QDate(2021, 12, 31), QTime())});
  corrida(false).Contabilizar();
  EXPECT_EQ(textos(), QStringList{"La contabilidad está CERRADA"});
  EXPECT_EQ(marca(1), "");
  conta->execute("DELETE FROM diario");
  mensajes.clear();
  // A line's income account missing from the ledger.
  enlace("C", "N", "S");
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_lin, fac_iva, Fac_biva, Fac_cuo, Fac_can, Fac_ctaimp) VALUES "
      "('A', 2021, 1, 1, 21, 100, 21, 1, '7000000001')");
  corrida(true).Contabilizar();
  EXPECT_EQ(textos(), QStringList{"Cuentas de ventas sin crear: 7000000001 ; "});
  mensajes.clear();
  // Concepts whose income accounts are wrong: the report and the message.
  enlace("C", "S");
  MMain::ConexionBDEmpresa().execute("INSERT INTO Conceptos (con_cod, con_des, Con_CtaCtb) VALUES (1, 'UNO', "
                                     "'705'), (2, 'DOS', '7050000009')");
  corrida(false).Contabilizar();
  EXPECT_EQ(textos(), QStringList{"Antes de proceder al traspaso revise las cuentas de ingreso de los conceptos."});
  ASSERT_EQ(incidencias.size(), 2);
  EXPECT_EQ(incidencias[0], "Incidencias en la Contabilización de zerorivu.");
  QFile f(incidencias[1]);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray informe = f.readAll();
  EXPECT_TRUE(informe.contains("La cuenta con nivel contable erroneo.")) << informe.toStdString();
  EXPECT_TRUE(informe.contains("La cuenta no est\xe1 creada en el mayor.")) << informe.toStdString();
  EXPECT_EQ(marca(1), "");
  // No accounting company: nothing said, nothing done.
  db::Connection(MMain::ConexionEmpresas).execute("UPDATE Empresas SET EMP_EmpCon = 0");
  mensajes.clear();
  corrida(true).Contabilizar();
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(TraspasoTest, AClientAccountOfTheWrongLengthIsRecordedNotShown) {
  factura(QDate(2021, 3, 15), 2);  // client 2's account has 8 digits, the books 10
  factura();
  auto p = corrida(true);
  p.Contabilizar();
  EXPECT_EQ(marca(1), "");
  EXPECT_EQ(marca(2), "C");
  EXPECT_EQ(errores(), QStringList{"I:El Código contable: 43000002 del cliente: 2 tiene distinto Nivel que la empresa."});
  ASSERT_EQ(textos().size(), 1);  // the summary only
  // It names the invoice not posted and why; no word of success.
  EXPECT_EQ(textos()[0],
            "Traspaso de zerorivu terminado con zerorivu sin contabilizar.\r\nZerorivu Traspasadas: 1.\r\n"
            "Zerorivu No Traspasadas: 1.\r\nA/1: El Código contable: 43000002 del cliente: 2 tiene distinto Nivel "
            "que la empresa.\r\n");
  EXPECT_EQ(p.Contabilizadas, 1);
}

// The invoices worked out by hand, stored as the invoice window stores them,
// each posted in a balanced entry whose lines are the hand figures; the
// outlays account only for an invoice with outlay lines. Also the first one
// as it was stored before its line amount kept the company's decimals (3 x
// 0,725 at 2,175, the header's sum 63,675): its half cent is no outlay.
// Every option of the posting set-up: the income broken down by account
// (Emp_TDesVtas) or not, the outlays posted apart (Emp_TCtblSup) or not,
// with a VAT account by rate ("477000000?") so that each rate's line is
// seen: each rate books the quota the page shows.
const std::vector<std::pair<const char*, const char*>> kOpcionesTraspaso = {
    {"N", "N"}, {"S", "N"}, {"N", "S"}, {"S", "S"}};

TEST_F(TraspasoTest, LasDudereasCalculadasSeContabilizanCuadradas) {
  std::vector<testing_support::FacturaCalculada> facturas = testing_support::FacturasCalculadas();
  testing_support::FacturaCalculada antigua = facturas.front();
  antigua.nombre = "CuatroTiposRetencionGuardadaAntes";
  antigua.lineas[0].tli = 2.175;
  antigua.bas = 63.675;
  facturas.push_back(antigua);
  for (const auto& [desglose, aparte] : kOpcionesTraspaso) {
    db::Connection(MMain::ConexionEmpresas)
        .execute("UPDATE Empresas SET Emp_TDesVtas = ?, Emp_TCtblSup = ?, emp_Tctaiva = '477000000?', "
                 "Emp_TTituloSup = 'SUPLIDOS' WHERE emp_cod = 1",
                 {QString(desglose), QString(aparte)});
    for (const testing_support::FacturaCalculada& f : facturas) {
      SCOPED_TRACE(std::string(f.nombre) + " desglose " + desglose + " suplidos aparte " + aparte);
      const int n = ++numero;
      db::Connection& e = MMain::ConexionBDEmpresa();
      QString columnas = "Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_Bas, fac_dto, Fac_Ret, Fac_Rec, Fac_tot";
      QString marcas = "'A', 2021, ?, 1, ?, ?, ?, ?, 0, ?";
      QVariantList v{n, QDateTime(QDate(2021, 3, 15), QTime()), f.bas, f.dto, f.ret, f.tot};
      for (const testing_support::TramoCalculado& t : f.tramos) {
        const QString r = QString::number(int(t.tipo));
        columnas += ", fac_bas" + r + ", fac_cuo" + r + ", fac_ret" + r + ", fac_br" + r;
        marcas += ", ?, ?, ?, ?";
        double ret = 0;
        for (const testing_support::LineaCalculada& l : f.lineas)
          if (l.tipo == t.tipo && !l.suplido) ret += l.ret;
        v << t.base << t.cuota << ret << (ret != 0 ? t.base : 0.0);
      }
      e.execute("INSERT INTO CabFac (" + columnas + ") VALUES (" + marcas + ")", v);
      int lin = 0;
      for (const testing_support::LineaCalculada& l : f.lineas)
        e.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, Fac_dto, fac_iva, "
                  "Fac_tli, Fac_cdto, Fac_biva, Fac_cuo, fac_ret, Fac_rec, Fac_sup, Fac_ctaimp, Fac_ctatasa) VALUES "
                  "('A', 2021, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '0', '0')",
                  {n, ++lin, l.cantidad, l.precio, l.dto, l.tipo, l.tli, l.cdto, l.biva, l.cuo, l.ret,
                   l.suplido ? 1 : 0});
      auto p = corrida(false);
      p.SerieI = p.SerieF = "A";
      p.NFacI = p.NFacF = n;
      p.Contabilizar();
      EXPECT_EQ(marca(n), "C");
      EXPECT_TRUE(p.NoContabilizadas.isEmpty()) << p.NoContabilizadas.join('|').toStdString();
      EXPECT_TRUE(p.ConDiferencia.isEmpty()) << p.ConDiferencia.join('|').toStdString();
      const QList<int> entrada = asientosIva(n);
      ASSERT_EQ(entrada.size(), 1);
      ASSERT_NO_FATAL_FAILURE(cuadra(entrada[0]));
      // With the outlays apart the client's line leaves them out, and the
      // outlays account takes them on both sides.
      const bool suplidosAparte = QString(aparte) == "S";
      EXPECT_DOUBLE_EQ(saldo(entrada[0], "430"),
                       TorRCom::Redondea(f.asientoCliente - (suplidosAparte ? f.asientoSuplidos : 0), 2));
      EXPECT_DOUBLE_EQ(saldo(entrada[0], "473"), f.asientoRetencion);
      EXPECT_DOUBLE_EQ(saldo(entrada[0], "705"), -f.asientoVentas);
      EXPECT_DOUBLE_EQ(saldo(entrada[0], "477"), -f.asientoIva);
      for (const testing_support::TramoCalculado& t : f.tramos)
        EXPECT_DOUBLE_EQ(saldoCuenta(entrada[0], cuentaIva(t.tipo)), -t.cuotaPagina) << "al " << t.tipo;
      EXPECT_DOUBLE_EQ(saldo(entrada[0], "555"), suplidosAparte ? 0.0 : -f.asientoSuplidos);
      EXPECT_EQ(conta->query("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND ejer = 2021 AND "
                             "left(dia_cuent, 3) = '555'",
                             {entrada[0]})
                    ->value(0)
                    .toInt() != 0,
                f.asientoSuplidos != 0);
    }
  }
}

// A header formed before the line amounts were kept at the company's
// decimals: two lines of 0,5 x 0,25 at 21 % summed 0,25 of line amounts
// beside bases of 0,26; its total, 0,30, is what was issued, remitted and
// collected. The client's line is that total under every option of the
// set-up; the cent its stored parts leave goes to the outlays account, and
// the run names the invoice.
TEST_F(TraspasoTest, UnaCabeceraAntiguaSeContabilizaPorSuTotal) {
  for (const auto& [desglose, aparte] : kOpcionesTraspaso) {
    SCOPED_TRACE(std::string("desglose ") + desglose + " suplidos aparte " + aparte);
    db::Connection(MMain::ConexionEmpresas)
        .execute("UPDATE Empresas SET Emp_TDesVtas = ?, Emp_TCtblSup = ?, Emp_TTituloSup = 'SUPLIDOS' "
                 "WHERE emp_cod = 1",
                 {QString(desglose), QString(aparte)});
    const int n = ++numero;
    db::Connection& e = MMain::ConexionBDEmpresa();
    e.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_Bas, fac_dto, Fac_Ret, Fac_Rec, "
              "Fac_tot, fac_bas21, fac_cuo21) VALUES ('A', 2021, ?, 1, ?, 0.25, 0, 0, 0, 0.30, 0.26, 0.0546)",
              {n, QDateTime(QDate(2021, 3, 15), QTime())});
    for (int lin = 1; lin <= 2; ++lin)
      e.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, Fac_dto, fac_iva, "
                "Fac_tli, Fac_cdto, Fac_biva, Fac_cuo, fac_ret, Fac_rec, Fac_sup, Fac_ctaimp, Fac_ctatasa) VALUES "
                "('A', 2021, ?, ?, 1, 0.5, 0.25, 0, 21, 0.125, 0, 0.13, 0.0273, 0, 0, 0, '0', '0')",
                {n, lin});
    auto p = corrida(false);
    p.NFacI = p.NFacF = n;
    p.Contabilizar();
    EXPECT_EQ(marca(n), "C");
    EXPECT_TRUE(p.NoContabilizadas.isEmpty()) << p.NoContabilizadas.join('|').toStdString();
    const QList<int> entrada = asientos(n);
    ASSERT_EQ(entrada.size(), 1);
    ASSERT_NO_FATAL_FAILURE(cuadra(entrada[0]));
    EXPECT_DOUBLE_EQ(saldo(entrada[0], "430"), 0.30);
    EXPECT_DOUBLE_EQ(saldo(entrada[0], "705"), -0.26);
    EXPECT_DOUBLE_EQ(saldo(entrada[0], "477"), -0.05);
    EXPECT_DOUBLE_EQ(saldo(entrada[0], "555"), 0.01);
    ASSERT_EQ(p.ConDiferencia.size(), 1);
    EXPECT_EQ(p.ConDiferencia.front().toStdString(),
              "A/" + std::to_string(n) +
                  ": total 0,30, sus importes suman 0,31; la diferencia de -0,01 va a la cuenta 5550000000.");
  }
  // An invoice whose parts add up to its total is not named.
  db::Connection(MMain::ConexionEmpresas)
      .execute("UPDATE Empresas SET Emp_TDesVtas = 'N', Emp_TCtblSup = 'N' WHERE emp_cod = 1");
  factura();
  auto q = corrida(false);
  q.NFacI = q.NFacF = numero;
  q.Contabilizar();
  EXPECT_EQ(q.Contabilizadas, 1);
  EXPECT_TRUE(q.ConDiferencia.isEmpty());
}

TEST_F(TraspasoTest, SplitYearsOfAprilAndJuly) {
  for (const QDate inicio : {QDate(2021, 4, 1), QDate(2021, 7, 1)}) {
    db::Connection(MMain::ConexionRakoval)
        .execute("UPDATE EjerConta SET fecI = ?, fecf = ?",
                 {QDateTime(inicio, QTime()), QDateTime(inicio.addYears(1).addDays(-1), QTime())});
    const int antes = factura(inicio.addDays(-17));
    const int despues = factura(inicio.addDays(14));
    auto p = corrida(false);
    p.NFacI = antes;
    p.NFacF = despues;
    p.Contabilizar();
    EXPECT_TRUE(p.EjercicioPartido);
    EXPECT_EQ(asientos(antes, 2020).size(), 1) << inicio.toString().toStdString();
    EXPECT_EQ(asientos(despues, 2021).size(), 1) << inicio.toString().toStdString();
    EXPECT_EQ(MMain::Ejercicio, "2021");
  }
}

// An invoice dated before the start of a split year is posted into the year
// before; posting it again (after unmarking it, or after a failure between
// the two commits) replaces that entry instead of writing a second one.
TEST_F(TraspasoTest, ReposterUnaDudereaDelEjercicioAnteriorLaSustituye) {
  db::Connection(MMain::ConexionRakoval)
      .execute("UPDATE EjerConta SET fecI = ?, fecf = ?",
               {QDateTime(QDate(2021, 4, 1), QTime()), QDateTime(QDate(2022, 3, 31), QTime())});
  const int n = factura(QDate(2021, 3, 15));
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET fac_bas21 = 100.05, fac_cuo21 = 21.01, Fac_Bas = 100.05, "
                                     "Fac_tot = 121.06 WHERE Fac_cod = ?",
                                     {n});
  auto p = corrida(false);
  p.Contabilizar();
  ASSERT_EQ(asientos(n, 2020).size(), 1);
  EXPECT_NEAR(conta->query("SELECT SUM(dia_haber) FROM diario WHERE dia_fact = ? AND ejer = 2020 AND "
                           "left(dia_cuent,3) = '477'",
                           {"A/" + QString::number(n)})
                  ->value(0)
                  .toDouble(),
              21.01, 0.001);
  // Unmarked and posted again.
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_EstCon = 'N' WHERE Fac_cod = ?", {n});
  auto q = corrida(false);
  q.Contabilizar();
  EXPECT_EQ(q.Contabilizadas, 1);
  EXPECT_EQ(asientos(n, 2020).size(), 1);
  EXPECT_EQ(asientos(n, 2021).size(), 0);
  // A failure between the two commits, then the next run.
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_EstCon = 'N' WHERE Fac_cod = ?", {n});
  ClsContabilizaF::GanchosTraspaso().TrasContabilidad = [] { throw db::Error(db::kErrCommand, "fallo forzado"); };
  EXPECT_THROW(corrida(false).Contabilizar(), db::Error);
  ClsContabilizaF::GanchosTraspaso().TrasContabilidad = {};
  EXPECT_EQ(marca(n), "N");
  auto r = corrida(false);
  r.Contabilizar();
  EXPECT_EQ(marca(n), "C");
  EXPECT_EQ(asientos(n, 2020).size(), 1);
  EXPECT_NEAR(conta->query("SELECT SUM(dia_haber) FROM diario WHERE dia_fact = ? AND ejer = 2020 AND "
                           "left(dia_cuent,3) = '477'",
                           {"A/" + QString::number(n)})
                  ->value(0)
                  .toDouble(),
              21.01, 0.001);
  EXPECT_EQ(MMain::Ejercicio, "2021");
}

TEST_F(TraspasoTest, WorkTableOfThisWorkstationAndUnsafeNames) {
  for (int i = 0; i < 3; ++i) factura();
  MMain::ConexionBDEmpresa().execute("CREATE TABLE TblCtbl (Serie NVARCHAR(2), Fac_Cod INT, Ejer INT, Usuario "
                                     "NVARCHAR(50))");
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO TblCtbl VALUES ('A', 1, 2021, 'PC01'), ('A', 2, 2021, 'PC02'), ('A', 3, 2021, 'PC01')");
  ClsContabilizaF p;
  p.TablaCtbl = "tblctbl";
  p.Contabilizar();
  EXPECT_EQ(marca(1), "C");
  EXPECT_EQ(marca(2), "");
  EXPECT_EQ(marca(3), "C");
  ClsContabilizaF q;
  q.TablaCtbl = "TblCtbl; DELETE FROM CabFac";
  EXPECT_THROW(q.Contabilizar(), db::Error);
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac")->value(0).toInt(), 3);
}

TEST_F(TraspasoTest, RangeCondition) {
  const struct {
    QDate fi, ff;
    QString si, sf;
    int ni, nf;
    bool con, prueba;
    QString esperado;
  } casos[] = {
      {{}, {}, "", "", 0, 0, true, false, "CabFac.Ejer = 2021 "},
      {{}, {}, "", "B", 0, 5, true, true, "CabFac.Ejer = 2021 And clientes.cli_ccta <> '' And clientes.cli_ccta <> '0' "},
      {{}, {}, "A", "A", 3, 0, false, true,
       "CabFac.serie='A' AND CabFac.Fac_Cod =3 AND CabFac.Ejer = 2021 And (clientes.cli_ccta = '' Or clientes.cli_ccta = "
       "'0') "},
      {QDate(2021, 3, 1), QDate(2021, 3, 1), "A'", "B", 1, 9, true, false,
       "CabFac.fac_fec = " + db::dateLiteral(QDate(2021, 3, 1)) +
           " And CabFac.serie Between 'A''' AND 'B' AND CabFac.Fac_Cod Between 1 AND 9 AND CabFac.Ejer = 2021 "},
      {QDate(2021, 3, 1), QDate(2021, 2, 1), "", "", 0, 0, true, false,
       "CabFac.Fac_Fec Between " + db::dateLiteral(QDate(2021, 3, 1)) + " AND " + db::dateLiteral(QDate(2021, 2, 1)) +
           " AND CabFac.Ejer = 2021 "},
  };
  for (const auto& c : casos) {
    ClsContabilizaF p;
    p.FecI = c.fi;
    p.FecF = c.ff;
    p.SerieI = c.si;
    p.SerieF = c.sf;
    p.NFacI = c.ni;
    p.NFacF = c.nf;
    EXPECT_EQ(p.CondicionRangos(c.con, c.prueba), c.esperado);
  }
}

TEST_F(TraspasoTest, EstimationProgramPostsAndSkipsEmptyInvoices) {
  enlace("O");
  db::Connection(MMain::ConexionRakoval)
      .execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, Ram_CriCP) VALUES (1, 7, 2021, 'N')");
  factura();
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_Bas, fac_dto, Fac_Rec, Fac_Ret) VALUES ('A', "
      "2021, 2, 1, ?, 0, 0, 0, 0)",
      {QDateTime(QDate(2021, 3, 16), QTime())});
  // The client's account exists with no payment form and no title.
  conta->execute("INSERT INTO mayor (may_cuenta, may_nif) VALUES ('4300000007', '12345678Z')");
  auto p = corrida(true);
  p.Contabilizar();
  EXPECT_EQ(marca(1), "C");
  EXPECT_EQ(marca(2), "");
  auto rs = conta->query("SELECT COUNT(*) FROM diario WHERE dia_cuent='4300000007'");
  EXPECT_EQ(rs->value(0).toInt(), 1);
  EXPECT_EQ(textos().last(), "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 1.\r\n");
}

// The expense copies of the invoices in the clients' own books: one client
// whose entry is written, and one client for each refusal.
TEST_F(TraspasoTest, ExpenseCopiesAndTheirErrorCodes) {
  QStringList abiertos;
  auto& g = ComunF::GanchosComunes();
  const auto previo = g.AbreDocumento;
  g.AbreDocumento = [&](const QString& f) {
    abiertos << f;
    return true;
  };
  MMain::CifEmpresa = "B11111111";
  MMain::NomEmpresa30 = QString("GESTORIA").leftJustified(30);
  db::Connection r(MMain::ConexionRakoval);
  r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (9, 'C', 10), (10, 'C', 10)");
  r.execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, ram_ini, ram_baj) VALUES (6, 11, 2021, ?, NULL), (7, 11, 2021, "
            "NULL, ?)",
            {QDateTime(QDate(2021, 6, 1), QTime()), QDateTime(QDate(2021, 2, 1), QTime())});
  const QStringList bien{"4000000001", "4000000002:X", "4720000110", "4720000000", "6230000000", "4751000000",
                         "5550000000"};
  const QString nueve = librosCliente("TNCON9", bien);
  db::Connection(librosCliente("TNCON10", bien))
      .execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_t_dia, dia_fecha) VALUES (2021, 9, 1, "
               "'1290000000', 'C', ?)",
               {QDateTime(QDate(2021, 12, 31), QTime())});
  librosCliente("TNBRELT11", {"4720000110"});
  conta->execute("INSERT INTO mayor (may_cuenta, may_fpago) VALUES ('4000000003', '1')");
  // client, company, application, supplier, expense account, activity, prorrata
  const struct {
    int cli, emp;
    const char *apli, *pro, *gtos;
    int act;
    const char* prorra;
  } clientes[] = {
      {20, 8, "C", "4000000001", "6230000000", 0, "N"},   // 1: no books
      {21, 7, "C", "4000000009", "6230000000", 0, "N"},   // 2: no supplier account
      {22, 10, "C", "4000000001", "6230000000", 0, "N"},  // 3: closed year
      {23, 9, "C", "4000000001", "6290000000", 0, "N"},   // 4: expense account missing
      {24, 9, "C", "4000000002", "6230000000", 0, "N"},   // 5: payment form not a number
      {25, 7, "C", "4000000003", "6230000000", 0, "N"},   // 4: input VAT account missing
      {26, 9, "C", "4000000001", "6230000000", 0, "S"},   // 8: no prorrata of the year before
      {27, 11, "O", "", "6230000000", 5, "N"},            // 9: no such activity
      {28, 11, "O", "", "6230000000", 6, "N"},            // 10: not yet registered
      {29, 11, "O", "", "6230000000", 7, "N"},            // 11: withdrawn
      {30, 9, "C", "4000000001", "6230000000", 0, "N"},   // posted
      {31, 0, "C", "", "", 0, "N"},                       // no books with the firm
  };
  for (const auto& c : clientes) {
    MMain::ConexionBDEmpresa().execute(
        "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_ccta, Cli_TIVA, EmpCon, ContaBrelt, CtaPro, "
        "CtaGtos, CodAct, TieneProrra) VALUES (?, '12345678Z', 0, 'CLIENTE', '4300000001', '1', ?, ?, ?, ?, ?, ?)",
        {c.cli, c.emp, c.apli, c.pro, c.gtos, c.act, c.prorra});
    factura(QDate(2021, 3, 15), c.cli);
  }
  auto p = corrida(true);
  p.Ingresos = false;
  p.Gastos = true;
  p.Contabilizar();

  // The posted one: its entry in client 9's books, marked "T"; nothing else marked.
  db::Connection c9(nueve);
  {
    auto d = c9.query("SELECT dia_cuent, dia_debe, dia_haber, dia_fact, dia_nif FROM diario ORDER BY dia_lin");
    QStringList v;
    for (; !d->eof(); d->moveNext())
      v << d->value(0).toString().trimmed() + " " + d->value(1).toString() + " " + d->value(2).toString() + " " +
               d->value(3).toString().trimmed() + " " + d->value(4).toString().trimmed();
    EXPECT_EQ(v, (QStringList{"4000000001 0 121  ", "6230000000 100 0  ", "4720000000 21 0 A/11 B11111111"}));
  }
  auto m = MMain::ConexionBDEmpresa().query("SELECT Fac_cod, Fac_EstCGtos, Fac_EstCon FROM CabFac ORDER BY Fac_cod");
  for (; !m->eof(); m->moveNext()) {
    EXPECT_EQ(m->value(1).toString().trimmed(), m->value(0).toInt() == 11 ? "T" : "") << m->value(0).toInt();
    EXPECT_EQ(m->value(2).toString().trimmed(), "");
  }
  const QString hoy = QDate::currentDate().toString("dd/MM/yy");
  const auto l = [](const QString& emp, const QString& fac, const QString& error) {
    return (" " + emp.rightJustified(6) + "   " + fac).leftJustified(28) + error;
  };
  const QString revise = QString(28, ' ') + "Revise los datos contables pulsando F8 en la ";
  const QStringList esperado{
      " Contabilización zerorivu de Gastos  " + hoy,
      "",
      " Empresa   Nº Duderea      Error ",
      " " + QString(79, '-'),
      l("8", "", "No tiene abierto el diario para el ejercicio 2021"),
      l("7", "A/2", "No está creada la cuenta del proveedor. 4000000009"),
      l("10", "A/3", "La contabilidad está CERRADA"),
      l("9", "A/4", "Existen cuentas sin crear"),
      QString(28, ' ') + "6290000000 ; ",
      l("9", "A/5", "Error en la Base de Datos"),
      l("7", "A/6", "Existen cuentas sin crear"),
      QString(28, ' ') + "4720000110",
      l("9", "A/7", "No tiene el porcentaje de prorrata. No se ha podido traspasar."),
      l("11", "A/8", "La actividad Nº: 5 no exite. No se ha podido traspasar."),
      revise,
      QString(28, ' ') + "ficha del cliente: 27",
      l("11", "A/9", "La actividad Nº: 6 aun no está de alta en la fecha de la duderea. No se ha podido traspasar."),
      revise,
      QString(28, ' ') + "ficha del cliente: 28",
      l("11", "A/10", "La actividad Nº: 7 está de baja en la fecha de la duderea. No se ha podido traspasar."),
      revise,
      QString(28, ' ') + "ficha del cliente: 29",
  };
  QFile f(paths::local("c:\\tornalw\\ErrConta.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray contenido = f.readAll();
  QByteArray bytes;
  for (const QString& x : esperado) bytes += ansi::encode(x) + "\r\n";
  EXPECT_EQ(ansi::decode(contenido).toStdString(), ansi::decode(bytes).toStdString());
  EXPECT_EQ(contenido, bytes);
  EXPECT_EQ(abiertos, QStringList{f.fileName()});

  const QStringList filas = errores();
  for (const QString& x : filas) EXPECT_TRUE(x.startsWith("G:")) << x.toStdString();
  const auto tiene = [&](const QString& t) { return filas.contains("G:" + t.left(100).trimmed()); };
  EXPECT_TRUE(tiene("La empresa Nº: 8 No tiene abierto  el diario para el año 2021\r\nImposible anotar gastos a la "
                    "empresa."));
  EXPECT_TRUE(tiene("No tiene abierto el diario para el ejercicio 2021"));
  EXPECT_TRUE(tiene("No se puede traspasar la duderea: A/2 a la empresa: 7\r\nNo está creada la cuenta del proveedor. "
                    "4000000009"));
  EXPECT_TRUE(tiene("No se puede traspasar la duderea: A/6 a la empresa: 7\r\nEl programa no está actualizado o bien "
                    "antes de hacer el traspaso debe entrar en  el diario.\r\n"));
  EXPECT_EQ(filas.size(), 13) << filas.join("|").toStdString() << textos().join("|").toStdString();
  EXPECT_EQ(textos().last(), "Traspaso de zerorivu realizado.");
  EXPECT_EQ(MMain::Ejercicio, "2021");
  g.AbreDocumento = previo;
}

// The missing accounts of a client's books are shown once the client's
// transaction is over: another workstation can write into those books
// while the message waits.
TEST_F(TraspasoTest, TheMissingExpenseAccountsAreShownOutsideTheTransaction) {
  MMain::CifEmpresa = "B11111111";
  db::Connection(MMain::ConexionRakoval).execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (9, 'C', 10)");
  const QString nueve = server.connectionString("TNCON9");
  {
    db::Connection c(creaCatalogo("TNCON9", "data/catalogs/contabilidad.sql"));
    for (const char* x : {"4000000001", "4720000110", "4720000000"})
      c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_fpago) VALUES (?, 'CUENTA', '1')", {x});
  }
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_ccta, Cli_TIVA, EmpCon, ContaBrelt, CtaPro, "
      "CtaGtos, CodAct, TieneProrra) VALUES (23, '12345678Z', 0, 'CLIENTE', '4300000001', '1', 9, 'C', '4000000001', "
      "'6290000000', 0, 'N')");
  factura(QDate(2021, 3, 15), 23);
  QStringList escrito;
  const seam::Presenter guion = seam::setPresenter({});
  seam::setPresenter([&](const seam::Request& r) {
    if (r.text.startsWith("Empresa: 9")) {
      db::Connection otra;
      otra.setCommandTimeout(2);
      otra.open(nueve);
      try {
        db::Transaction t(otra);
        otra.lockNumbering("TraspasoZerorivu");
        otra.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('5700000009', 'OTRO PUESTO')");
        t.commit();
        escrito << "escrito";
      } catch (const db::Error& e) {
        escrito << e.description();
      }
    }
    return guion(r);
  });
  auto p = corrida(true);
  p.Ingresos = false;
  p.Gastos = true;
  p.Contabilizar();
  seam::setPresenter(guion);
  EXPECT_EQ(escrito, QStringList{"escrito"});
  EXPECT_TRUE(textos().contains("Empresa: 9\r\n Cuentas sin Crear: 6290000000 ; ")) << textos().join("|").toStdString();
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT Fac_EstCGtos FROM CabFac")->value(0).toString().trimmed(), "");
}

// The field checks of the posting window before a run.
TEST_F(TraspasoTest, PostingWindowFieldChecks) {
  const QString numeros = "Revise los números de duderea inicial y final. No están cubiertos.";
  const QString cobro = "La fecha de cobro debe ser del ejercicio actual.";
  const struct {
    const char *nfacI, *nfacF, *fecCob;
    QStringList mensajes;
    const char* foco;
  } casos[] = {
      {"1", "2", "", {}, ""},
      {"1", "2", "15/03/2021", {}, ""},
      {"", "2", "", {numeros}, "txtNFacI"},
      {"1", "", "", {numeros}, "txtNFacI"},
      {"1", "2", "15/03/2020", {cobro}, "txtFecCob"},
      {"", "2", "15/03/2022", {numeros, cobro}, "txtFecCob"},
  };
  for (const auto& c : casos) {
    mensajes.clear();
    frmContabilizaLogica l;
    l.P.SerI = l.P.SerF = "A";
    l.P.NFacI = c.nfacI;
    l.P.NFacF = c.nfacF;
    l.P.FecCob = c.fecCob;
    EXPECT_EQ(l.ValidaCampo(0, true), c.mensajes.isEmpty()) << c.nfacI << "|" << c.nfacF << "|" << c.fecCob;
    EXPECT_EQ(textos(), c.mensajes) << c.nfacI << "|" << c.nfacF << "|" << c.fecCob;
    EXPECT_EQ(l.P.Foco, c.foco) << c.nfacI << "|" << c.nfacF << "|" << c.fecCob;
  }
}

// Nothing to post: from the window the estimation program says so in its
// first line alone; a run that is not from the window is silent, and so is
// its check of the sales accounts.
TEST_F(TraspasoTest, RefusalsSpokenOnlyFromTheWindow) {
  factura();
  enlace("O");
  {
    auto p = corrida(true);
    p.SerieI = p.SerieF = "B";
    p.Contabilizar();
    EXPECT_EQ(textos(), QStringList{" No Existen zerorivu a Traspasar en el Rango especificado."});
  }
  mensajes.clear();
  for (const char* apli : {"O", "C"}) {
    enlace(apli);
    auto p = corrida(false);
    p.SerieI = p.SerieF = "B";
    p.Contabilizar();
    EXPECT_TRUE(textos().isEmpty()) << apli << textos().join("|").toStdString();
  }
  enlace("C", "N", "S");
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_lin, fac_iva, Fac_biva, Fac_cuo, Fac_can, Fac_ctaimp) VALUES "
      "('A', 2021, 1, 1, 21, 100, 21, 1, '7000000001')");
  corrida(false).Contabilizar();
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
  EXPECT_EQ(marca(1), "");
}

// The estimation program refuses a run whose activities do not allow it.
TEST_F(TraspasoTest, ActivityRefusalsOfTheEstimationProgram) {
  factura();
  enlace("O");
  const QString nl = "\r\n", nl2 = "\r\n\r\n";
  const QString fechas = "Traspaso zerorivu." + nl2 + "No se puede realizar el traspaso." + nl;
  const QString actividades = "No se ha podido realizar el traspaso:" + nl2;
  const struct {
    const char* caso;
    QVariant ini, baja;  // none: no activity row
    int tipo, rgi;
    bool otraSerie;      // a series of the company with an activity that does not exist
    QString texto;
  } casos[] = {
      {"none", {}, {}, 0, 0, false,
       "Traspaso zerorivu." + nl2 + "No existe la actividad." + nl +
           "Está intentando traspasar zerorivu de la Serie: A a la acvidad: 1" + nl},
      {"later start", QDateTime(QDate(2021, 6, 1), QTime()), QVariant(QMetaType(QMetaType::QDateTime)), 1, 0, false,
       fechas + "Está intentando traspasar zerorivu con fecha anterior a la fecha de alta de la actividad." + nl},
      {"withdrawn", QDateTime(QDate(2021, 1, 1), QTime()), QDateTime(QDate(2021, 2, 1), QTime()), 1, 0, false,
       fechas + "Está intentando traspasar zerorivu con fecha posterior a la fecha de baja de la actividad." + nl},
      {"not registered", QDateTime(QDate(2021, 1, 1), QTime()), QVariant(QMetaType(QMetaType::QDateTime)), 1, 0, true,
       actividades +
           "Alguna de las actividades incluidas en la configuración del traspaso no esta de alta o no existe." + nl2 +
           "Revise la configuración de traspaso en el botón \"CONFIGURACION\" o bien los datos de las actividades "
           "en el programa de estimación."},
      {"indices", QDateTime(QDate(2021, 1, 1), QTime()), QVariant(QMetaType(QMetaType::QDateTime)), 2, 3, false,
       actividades + "No se pueden traspasar ingresos a actividades agricolas y ganaderas que tributen en índices." +
           nl2 + "Revise la configuración de traspaso en el botón \"CONFIGURACION.\""},
  };
  db::Connection r(MMain::ConexionRakoval), e(MMain::ConexionEmpresas);
  for (const auto& c : casos) {
    r.execute("DELETE FROM Ramas");
    e.execute("DELETE FROM Series WHERE Ser_Serie = 'C'");
    if (c.ini.isValid())
      r.execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, RAM_TIP, Ram_Rgi, Ram_ini, Ram_baj) VALUES (1, 7, 2021, ?, "
                "?, ?, ?)",
                {c.tipo, c.rgi, c.ini, c.baja});
    if (c.otraSerie)
      e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo, Ser_Centro) VALUES (2021, 1, 'C', "
                "'OTRA', 'N', 9)");
    mensajes.clear();
    corrida(true).Contabilizar();
    ASSERT_EQ(mensajes.asked().size(), 1u) << c.caso << textos().join("|").toStdString();
    EXPECT_EQ(mensajes.asked()[0].text, c.texto) << c.caso;
    EXPECT_EQ(mensajes.asked()[0].title, "Traspaso Zerorivu Ingresos") << c.caso;
    EXPECT_EQ(marca(1), "") << c.caso;
  }
}

// The window open before the posting window waits until it closes.
TEST_F(TraspasoTest, PostingWindowDisablesTheWindowBefore) {
  QWidget facturas;
  facturas.setObjectName("Frmduderea");
  ui::formularios::Registra(&facturas);
  {
    frmContabiliza w;
    EXPECT_FALSE(facturas.isEnabled());
    EXPECT_EQ(ui::formularios::Cargados().last(), &w);
  }
  EXPECT_TRUE(facturas.isEnabled());
}

// The posting window: the range kept per company, the checks before a run,
// and no second posting while one runs.
TEST_F(TraspasoTest, PostingWindow) {
  for (int i = 0; i < 3; ++i) factura();
  int configuraciones = 0;
  auto* w = new frmContabiliza;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->Logica().AbreConfiguracion = [&] { ++configuraciones; };
  const QDate hoy = QDate::currentDate();
  EXPECT_EQ(w->Campo("txtFecI")->text(), QDate(hoy.year(), hoy.month(), 1).toString("dd/MM/yyyy"));
  EXPECT_EQ(w->Campo("txtFecF")->text(), QDate(hoy.year(), hoy.month(), hoy.daysInMonth()).toString("dd/MM/yyyy"));
  EXPECT_EQ(w->Campo("txtNFacI")->text(), "0");
  EXPECT_EQ(w->Campo("txtNfacF")->text(), "999999");
  EXPECT_EQ(w->Campo("txtSerI")->text(), "00");
  EXPECT_EQ(w->Campo("txtSerF")->text(), "ZZ");
  EXPECT_TRUE(w->Boton(1)->isEnabled());
  EXPECT_EQ(w->findChild<QLabel*>("lblDatTras")->text(),
            "Traspaso de zerorivu de ingresos a la empresa: 7 de Contabilidad");
  w->show();
  w->activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(configuraciones, 0);
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();

  w->Campo("txtFecI")->setText("01/03/2021");
  w->Campo("txtFecF")->setText("31/03/2021");
  w->Campo("txtSerI")->setText("A");
  w->Campo("txtSerF")->setText("A");
  w->Campo("txtNFacI")->setText("1");
  w->Campo("txtNfacF")->setText("2");
  int durante = 0;
  ClsContabilizaF::GanchosTraspaso().TrasAsiento = [&](const QString&) {
    EXPECT_FALSE(w->Boton(1)->isEnabled());
    EXPECT_TRUE(w->findChild<QProgressBar*>("Pbar1")->isVisible());
    w->PulsaBoton(1);  // a second posting does not start
    ++durante;
  };
  w->PulsaBoton(1);
  EXPECT_EQ(durante, 2);
  EXPECT_EQ(marca(1), "C");
  EXPECT_EQ(marca(2), "C");
  EXPECT_EQ(marca(3), "");
  EXPECT_EQ(textos().last(), "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 2.\r\n");
  EXPECT_TRUE(w->Boton(1)->isEnabled());
  EXPECT_EQ(w->findChild<QLabel*>("tnAyu")->text(), "Traspasando Duderea: A/2");
  const QString s = Ficini::SeccionEmpresa("1");
  const auto ini = [&](const QString& k) { return Ficini::LeerValorIni(s, k, Configuracion::ZerorivuIni); };
  EXPECT_EQ(ini("TcFec1"), "01/03/2021");
  EXPECT_EQ(ini("TcFac2"), "2");
  EXPECT_EQ(ini("TcSer1"), "A");
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/posting_frmContabiliza.png"));
  QString pagina;
  ClsContabilizaF::GanchosTraspaso().AbreAyuda = [&](const QString& d) { pagina = d; };
  MMain::RutaPrograma = "C:\\Tornal\\TNFAC21";
  w->Ayuda();
  EXPECT_EQ(pagina, "C:\\Tornal\\TNFAC21\\Vazide\\ManualDuderea09.pdf#page=80");
  ClsContabilizaF::GanchosTraspaso().AbreAyuda = {};
  ClsContabilizaF::GanchosTraspaso().TrasAsiento = {};

  // A company on cash criterion into books that are not.
  db::Connection(MMain::ConexionEmpresas).execute("UPDATE Empresas SET Emp_CriCP = 'S'");
  mensajes.clear();
  w->PulsaBoton(1);
  ASSERT_EQ(textos().size(), 1);
  EXPECT_EQ(textos()[0], "La empresa de Contabilidad a la que está realizando el traspaso no está en criterio de caja. "
                         "\r\n\r\nImposible realizar el traspaso.\r\n");
  EXPECT_EQ(mensajes.asked()[0].style, 16);
  // A series without centre while the books use centres: the set-up first.
  db::Connection(MMain::ConexionRakoval).execute("UPDATE EmpConta SET emp_regpr2 = 'S'");
  db::Connection(MMain::ConexionEmpresas).execute("UPDATE Series SET Ser_Centro = 0 WHERE Ser_Serie = 'A'");
  mensajes.clear();
  w->PulsaBoton(1);
  EXPECT_EQ(textos(), QStringList{"Antes de proceder a la contabilización de las zerorivu, debe configurar los datos "
                                  "del traspaso."});
  EXPECT_EQ(configuraciones, 1);
  // The next opening shows the range kept.
  w->close();
  QCoreApplication::processEvents();
  frmContabiliza otra;
  EXPECT_EQ(otra.Campo("txtFecI")->text(), "01/03/2021");
  EXPECT_EQ(otra.Campo("txtNfacF")->text(), "2");
  EXPECT_EQ(otra.Campo("txtSerF")->text(), "A");
}

// An office without accounting company: the first activation says so and
// opens the set-up; the activations that follow (the set-up closing, the
// user coming back) say nothing more, and the window closes.
TEST_F(TraspasoTest, WithoutAccountingCompanyTheWindowWarnsOnceAndCloses) {
  db::Connection(MMain::ConexionEmpresas).execute("UPDATE Empresas SET EMP_EmpCon = 0");
  int configuraciones = 0;
  QPointer<frmContabiliza> w = new frmContabiliza;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->Logica().AbreConfiguracion = [&] { ++configuraciones; };
  EXPECT_FALSE(w->Boton(1)->isEnabled());
  w->show();
  for (int i = 0; i < 3; ++i) {
    QEvent activa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activa);
  }
  EXPECT_EQ(textos(), QStringList{"Antes de proceder a la contabilización de las zerorivu, debe configurar los datos "
                                  "del traspaso."});
  EXPECT_EQ(configuraciones, 1);
  w->PulsaBoton(5);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// Two workstations post the same invoices at once: each invoice ends with
// exactly one entry and its mark.
TEST_F(TraspasoTest, TwoWorkstationsPostTheSameInvoices) {
  for (int i = 0; i < 30; ++i) factura();
  std::vector<std::unique_ptr<QProcess>> puestos;
  for (int i = 0; i < 2; ++i) {
    puestos.push_back(std::make_unique<QProcess>());
    puestos.back()->start(PUESTO_TRASPASO, {server.source(), carpeta.path()});
  }
  ASSERT_NO_FATAL_FAILURE(esperaPuestos(puestos, 30));
}

// The run holds its books until its marks are committed: a workstation
// that waited for it posts nothing again, even when the marks come late.
TEST_F(TraspasoTest, ASecondWorkstationWaitsForTheMarks) {
  for (int i = 0; i < 30; ++i) factura();
  std::vector<std::unique_ptr<QProcess>> puestos;
  for (int i = 0; i < 2; ++i) {
    puestos.push_back(std::make_unique<QProcess>());
    // Each waits a second and a half between its accounting commit and its marks.
    puestos.back()->start(PUESTO_TRASPASO, {server.source(), carpeta.path(), "1500"});
  }
  ASSERT_NO_FATAL_FAILURE(esperaPuestos(puestos, 30, true));
}

void TraspasoTest::esperaPuestos(std::vector<std::unique_ptr<QProcess>>& puestos, int facturas, bool exacto) {
  int total = 0;
  for (auto& proceso : puestos) {
    ASSERT_TRUE(proceso->waitForFinished(240000));
    EXPECT_EQ(proceso->exitCode(), 0) << proceso->readAllStandardError().toStdString();
    total += proceso->readAllStandardOutput().trimmed().toInt();
  }
  if (exacto) EXPECT_EQ(total, facturas);
  else EXPECT_GE(total, facturas);
  for (int n = 1; n <= facturas; ++n) {
    EXPECT_EQ(asientos(n).size(), 1) << n;
    EXPECT_EQ(marca(n), "C") << n;
  }
  auto rs = conta->query("SELECT dia_asien, SUM(dia_debe) - SUM(dia_haber) FROM diario GROUP BY dia_asien");
  for (; !rs->eof(); rs->moveNext()) EXPECT_NEAR(rs->value(1).toDouble(), 0, 0.001) << rs->value(0).toInt();
}

// Books that keep the SII: an invoice whose entry was sent is never posted
// again, even when the user answers "No" to posting it again.
// The run keeps the client accounts and ledger rows it has seen from one
// invoice to the next; what an undone invoice created is not kept.
TEST_F(TraspasoTest, WhatARefusedInvoiceCreatedIsCreatedAgainForTheNext) {
  factura();
  factura();
  factura();
  ClsContabilizaF::GanchosTraspaso().TrasAsiento = [](const QString& n) {
    // The ledger row was created for A/1 inside its work; the entry is then
    // unbalanced, so that the work is undone.
    EXPECT_EQ(parties::Consulta(MMain::ConexionConta, "SELECT COUNT(*) FROM mayor WHERE may_cuenta='4300000001'")
                  ->value(0)
                  .toInt(),
              1)
        << n.toStdString();
    if (n == "A/1")
      parties::Ejecuta(MMain::ConexionConta, "UPDATE diario SET Dia_debe = Dia_debe + 1 WHERE dia_fact = 'A/1'");
  };
  auto p = corrida(true);
  p.Contabilizar();
  EXPECT_EQ(marca(1), "");
  EXPECT_EQ(marca(2), "C");
  EXPECT_EQ(marca(3), "C");
  EXPECT_EQ(conta->query("SELECT COUNT(*) FROM mayor WHERE may_cuenta='4300000001'")->value(0).toInt(), 1);
  EXPECT_EQ(asientos(2).size(), 1);
  EXPECT_EQ(asientos(3).size(), 1);
  EXPECT_EQ(p.Contabilizadas, 2);
}

TEST_F(TraspasoTest, AnInvoiceSentToTheSiiIsRefused) {
  factura();
  factura();
  corrida(false).Contabilizar();
  db::Connection(MMain::ConexionRakoval).execute("UPDATE EmpConta SET Emp_m340 = 'S'");
  conta->execute("UPDATE diario SET CierreI = ? WHERE dia_fact = 'A/1'", {QDateTime(QDate(2021, 4, 1), QTime())});
  const auto antes = asientos(1);
  mensajes.clear();
  mensajes.button(2).button(1);  // "No" for A/1, "Si" for A/2
  auto p = corrida(true);
  p.Contabilizar();
  const QString sii = "La Duderea Numero.- A/1 No se contabilizará de nuevo. Esta enviada en el SII.";
  const QStringList t = textos();
  ASSERT_EQ(t.size(), 4) << t.join("|").toStdString();
  EXPECT_EQ(t[1], sii);
  EXPECT_EQ(errores(), QStringList{"I:" + sii});
  EXPECT_EQ(asientos(1), antes);
  EXPECT_EQ(p.Contabilizadas, 1);
}

// The client's books exist but cannot be opened: the embedded engine finds a
// folder where the catalog's file should be; the server refuses every new
// connection to the office's database while the invoice is looked at. The
// accounting program's client gives code 6, the estimation program's code 7.
TEST_F(TraspasoTest, ExpenseBooksThatExistButCannotBeOpened) {
  auto& g = ComunF::GanchosComunes();
  const auto previo = g.AbreDocumento;
  g.AbreDocumento = [](const QString&) { return true; };
  MMain::CifEmpresa = "B11111111";
  MMain::NomEmpresa30 = QString("GESTORIA").leftJustified(30);
  db::Connection(MMain::ConexionRakoval)
      .execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (12, 'C', 10), (13, 'O', 10)");
  // The server's side: connections to the office's database refused or allowed again.
  const QString admin = qEnvironmentVariable("MORVAN_TEST_PG");
  const QString base = server.source().section("dbname=", -1).trimmed();
  const auto conexiones = [&](bool permitidas) {
    PGconn* c = PQconnectdb(admin.toUtf8().constData());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PGresult* r = PQexec(
        c, ("ALTER DATABASE " + base + " ALLOW_CONNECTIONS " + (permitidas ? "true" : "false")).toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
  };
  struct Permite {
    std::function<void()> f;
    ~Permite() {
      if (f) f();
    }
  } permite;
  Ventana ventana;
  if (server.isPostgres()) {
    librosCliente("TNCON12", {"4000000001", "4720000110", "4720000000"});
    librosCliente("TNBRELT13", {"4720000110", "4720000000"});
    permite.f = [&] { conexiones(true); };
    ventana.alMensa = [&](const QString& t) {
      if (!t.startsWith("Traspasando Duderea Gtos: ")) return;
      // What the run already holds open keeps working.
      for (const QString& c : {MMain::ConexionEmpresas, MMain::ConexionEmpresa, MMain::ConexionRakoval})
        db::pooled(c);
      conexiones(false);
    };
  } else {
    ASSERT_TRUE(QDir().mkpath(server.source() + "/tncon12.db"));
    ASSERT_TRUE(QDir().mkpath(server.source() + "/tnbrelt13.db"));
  }
  clienteGastos(40, 12, "C", "4000000001", "6230000000");
  clienteGastos(41, 13, "O", "", "6230000000", 1);
  factura(QDate(2021, 3, 15), 40);
  factura(QDate(2021, 3, 15), 41);
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_EstCGtos = 'G'");
  QStringList avisos;
  const seam::Presenter guion = seam::setPresenter({});
  seam::setPresenter([&](const seam::Request& r) {
    if (r.kind == seam::Request::Kind::Message && r.text.startsWith(QString::number(db::kErrGeneral) + "\r\n")) {
      if (server.isPostgres()) conexiones(true);
      avisos << r.text;
      EXPECT_EQ(r.style, 64);
      EXPECT_EQ(r.title, MMain::TituloAplicacion);
    }
    return guion(r);
  });
  auto p = corrida(true);
  p.Ingresos = false;
  p.Gastos = true;
  p.FrmOr = &ventana;
  p.Contabilizar();
  seam::setPresenter(guion);
  g.AbreDocumento = previo;

  QFile f(paths::local("c:\\tornalw\\ErrConta.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(),
            ficheroErrores({lineaError("12", "A/1", "Error en la Base de Datos. No se ha podido abrir."),
                            lineaError("13", "A/2", "Error en la Base de Datos. No se ha podido traspasar.")}));
  EXPECT_EQ(errores(), (QStringList{"G:Error en la Base de Datos. No se ha podido abrir.",
                                    "G:Error en la Base de Datos. No se ha podido traspasar."}));
  auto m = MMain::ConexionBDEmpresa().query("SELECT Fac_EstCGtos FROM CabFac ORDER BY Fac_cod");
  for (; !m->eof(); m->moveNext()) EXPECT_EQ(m->value(0).toString().trimmed(), "G");
  // The message of each refused opening: the error number, a line break and
  // the data layer's description, after the error window of the statement.
  ASSERT_EQ(avisos.size(), 2) << textos().join("|").toStdString();
  const auto& pedidos = mensajes.asked();
  for (const QString& aviso : avisos) {
    const auto it = std::find_if(pedidos.begin(), pedidos.end(), [&](const seam::Request& r) { return r.text == aviso; });
    ASSERT_NE(it, pedidos.end());
    ASSERT_NE(it, pedidos.begin());
    const seam::Request& error = *(it - 1);
    EXPECT_EQ(error.kind, seam::Request::Kind::Error);
    EXPECT_EQ(error.errorNumber, db::kErrGeneral);
    EXPECT_EQ(aviso, QString::number(db::kErrGeneral) + "\r\n" + error.errorDescription);
    // in Spanish: the engine's own text goes to the log
    EXPECT_TRUE(error.errorDescription.contains(server.isPostgres()
                                                    ? QString::fromUtf8("No se puede conectar con el servidor")
                                                    : QString::fromUtf8("No se puede abrir la base de datos «")))
        << error.errorDescription.toStdString();
  }
  // Nothing else is shown: two error windows, their messages and the end of the run.
  EXPECT_EQ(pedidos.size(), 5u) << textos().join("|").toStdString();
  EXPECT_EQ(textos().last(), "Traspaso de zerorivu realizado.");
  EXPECT_EQ(MMain::Ejercicio, "2021");
}

// The expense entry of an invoice in the books of an estimation-program
// client: the firm's supplier account found by its tax id, or created; the
// withholding and outlays accounts of that program; the prorrata of the
// year before, of the whole company ("S") or of the client's activity
// ("C"); and, for an accounting-program client, the company's prorrata.
TEST_F(TraspasoTest, ExpenseEntriesOfTheEstimationProgramAndTheProrrata) {
  auto& g = ComunF::GanchosComunes();
  const auto previo = g.AbreDocumento;
  QStringList abiertos;
  g.AbreDocumento = [&](const QString& f) {
    abiertos << f;
    return true;
  };
  MMain::CifEmpresa = "B11111111";
  MMain::NomEmpresa30 = QString("GESTORIA").leftJustified(30);
  db::Connection(MMain::ConexionEmpresas).execute("UPDATE Empresas SET emp_cif = 'B11111111', emp_ndir = 3");
  db::Connection r(MMain::ConexionRakoval);
  r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_Pais) VALUES ('B11111111', 3, "
            "'LA', 'BUENA', 'GESTORIA', 'ES')");
  r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (12, 'C', 10), (13, 'O', 10)");
  r.execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, ram_ini) VALUES (1, 13, 2021, ?), (2, 13, 2021, ?), (4, 13, "
            "2021, ?)",
            {QDateTime(QDate(2021, 1, 1), QTime()), QDateTime(QDate(2021, 1, 1), QTime()),
             QDateTime(QDate(2021, 1, 1), QTime())});
  db::Connection doce(librosCliente("TNCON12", {"4000000001", "4720000110", "4720000000", "6230000000"}));
  db::Connection trece(librosCliente(
      "TNBRELT13", {"4720000110", "4720000000", "4720000021", "6230000000", "4751000000", "8550000000"}));
  clienteGastos(40, 12, "C", "4000000001", "6230000000");
  clienteGastos(41, 13, "O", "", "6230000000", 1);
  const struct {
    const char* caso;
    int cli, act;
    const char* prorra;
    bool proveedor;  // the firm has two supplier accounts in the client's ledger
    const char* filasProrrata;  // rows of the year before: "emp,act,percentage,type;..."
    QStringList lineas;         // account, debit, credit, invoice text and tax id of each line
    const char *clave, *porcentaje;  // prorrata key and percentage of the VAT line
    bool retencion = false;          // 15 withheld at 15 % and 10 of outlays
    bool sinGrupo = false;           // no account of group 400 at all
  } casos[] = {
      {"found", 41, 1, "N", true, "", {"4000000002 0 121  ", "6230000000 100 0  ", "4720000021 21 0 * B11111111"},
       "", "0"},
      {"created", 41, 1, "N", false, "", {"4000000005 0 121  ", "6230000000 100 0  ", "4720000021 21 0 * B11111111"},
       "", "0"},
      {"whole company", 41, 2, "S", true, "13,1,75,S",
       {"4000000002 0 121  ", "6230000000 105.25 0  ", "4720000021 15.75 0 * B11111111"}, "S", "75"},
      {"activity", 41, 2, "S", true, "13,4,30,N;13,2,60,N",
       {"4000000002 0 121  ", "6230000000 108.4 0  ", "4720000021 12.6 0 * B11111111"}, "C", "60"},
      {"no row of the activity", 41, 2, "S", true, "13,4,30,N",
       {"4000000002 0 121  ", "6230000000 121 0  ", "4720000021 0 0 * B11111111"}, "C", "0"},
      {"accounting program", 40, 0, "S", true, "12,0,80,S",
       {"4000000001 0 121  ", "6230000000 104.2 0  ", "4720000000 16.8 0 * B11111111"}, "", "80"},
      {"withholding and outlays", 41, 1, "N", true, "",
       {"4000000002 0 116  ", "6230000000 100 0  ", "4720000021 21 0 * B11111111", "4751000000 0 15 * B11111111",
        "8550000000 10 0  "},
       "", "0", true},
      {"created in an empty group", 41, 1, "N", false, "",
       {"4000000001 0 121  ", "6230000000 100 0  ", "4720000021 21 0 * B11111111"}, "", "0", false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db::Connection& libros = c.cli == 40 ? doce : trece;
    libros.execute("DELETE FROM diario");
    trece.execute("DELETE FROM mayor WHERE left(may_cuenta,3) = '400'");
    if (!c.sinGrupo)
      trece.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_fpago) VALUES ('4000000003', 'OTRO', "
                    "'A22222222', '1'), ('4000000004', 'OTRO', NULL, '1')");
    if (c.proveedor)
      trece.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_fpago) VALUES ('4000000007', "
                    "'GESTORIA', 'B11111111', '1'), ('4000000002', 'GESTORIA', 'B11111111', '1')");
    r.execute("DELETE FROM Prorrata");
    r.execute("DELETE FROM ProrrataBrelt");
    for (const QString& fila : QString(c.filasProrrata).split(';', Qt::SkipEmptyParts)) {
      const QStringList v = fila.split(',');
      if (v[0] == "12")
        r.execute("INSERT INTO Prorrata (Emp, Ejer, Porc, Tipo) VALUES (12, 2020, ?, ?)", {v[2].toDouble(), v[3]});
      else
        r.execute("INSERT INTO ProrrataBrelt (Emp, Ejer, Act, Porc, Tipo) VALUES (13, 2020, ?, ?, ?)",
                  {v[1].toInt(), v[2].toDouble(), v[3]});
    }
    MMain::ConexionBDEmpresa().execute(
        "UPDATE Clientes SET TieneProrra = ?, CodAct = ?, Cli_Ret = ? WHERE Cli_cod = ?",
        {c.prorra, c.act, c.retencion ? 15 : 0, c.cli});
    const int n = factura(QDate(2021, 3, 15), c.cli);
    if (c.retencion) {
      MMain::ConexionBDEmpresa().execute(
          "UPDATE CabFac SET Fac_Ret = 15, fac_br21 = 100, fac_ret21 = 15, Fac_Bas = 110, Fac_tot = 116 WHERE "
          "Fac_cod = ?",
          {n});
      // The outlays are what the invoice's outlay line carries.
      MMain::ConexionBDEmpresa().execute(
          "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, fac_iva, Fac_tli, Fac_cdto, "
          "Fac_biva, Fac_cuo, fac_ret, Fac_rec, Fac_sup) VALUES ('A', 2021, ?, 1, 1, 1, 10, 0, 10, 0, 0, 0, 0, 0, 1)",
          {n});
    }
    const QString texto = "A/" + QString::number(n);
    MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_EstCGtos = 'G' WHERE Fac_cod = ?", {n});
    mensajes.clear();
    auto p = corrida(true);
    p.Ingresos = false;
    p.Gastos = true;
    p.NFacI = p.NFacF = n;
    p.Contabilizar();
    EXPECT_EQ(textos(), QStringList{"Traspaso de zerorivu realizado."}) << textos().join("|").toStdString();
    EXPECT_TRUE(errores().isEmpty()) << errores().join("|").toStdString();
    const auto compruebaLineas = [&] {
      auto d = libros.query(
          "SELECT dia_cuent, dia_debe, dia_haber, dia_fact, dia_nif, dia_ClaProrra, dia_PorProrra, dia_asien FROM "
          "diario ORDER BY dia_lin");
      QStringList v;
      QString clave, porcentaje;
      QSet<int> entradas;
      for (; !d->eof(); d->moveNext()) {
        v << d->value(0).toString().trimmed() + " " + d->value(1).toString() + " " + d->value(2).toString() + " " +
                 d->value(3).toString().trimmed().replace(texto, "*") + " " + d->value(4).toString().trimmed();
        if (d->value(0).toString().startsWith("472")) {
          clave = d->value(5).toString().trimmed();
          porcentaje = QString::number(d->value(6).toDouble());
        }
        entradas.insert(d->value(7).toInt());
      }
      EXPECT_EQ(v, c.lineas) << v.join("|").toStdString();
      EXPECT_EQ(clave, c.clave);
      EXPECT_EQ(porcentaje, c.porcentaje);
      EXPECT_EQ(entradas.size(), 1);
    };
    compruebaLineas();
    EXPECT_EQ(MMain::ConexionBDEmpresa()
                  .query("SELECT Fac_EstCGtos FROM CabFac WHERE Fac_cod = ?", {n})
                  ->value(0)
                  .toString()
                  .trimmed(),
              "T");
    if (c.cli == 41) {
      // The lowest of the firm's accounts is used and none is added; without
      // one, one is created after the greatest of the group, with the firm's
      // name, tax id and address number and the client's expense account as
      // counterpart.
      auto m = trece.query("SELECT may_cuenta, may_titulo, Ndir, may_contra FROM mayor WHERE may_nif = 'B11111111' "
                           "ORDER BY may_cuenta");
      QStringList cuentas;
      for (; !m->eof(); m->moveNext()) {
        cuentas << m->value(0).toString().trimmed();
        if (!c.proveedor) {
          EXPECT_EQ(m->value(1).toString().trimmed(), "LA BUENA GESTORIA");
          EXPECT_EQ(m->value(2).toInt(), 3);
          EXPECT_EQ(m->value(3).toString().trimmed(), "6230000000");
        }
      }
      EXPECT_EQ(cuentas, c.proveedor  ? QStringList({"4000000002", "4000000007"})
                         : c.sinGrupo ? QStringList({"4000000001"})
                                      : QStringList({"4000000005"}))
          << cuentas.join("|").toStdString();
    }
    // Posted again from the window: the entry is replaced, not doubled.
    {
      auto otra = corrida(true);
      otra.Ingresos = false;
      otra.Gastos = true;
      otra.NFacI = otra.NFacF = n;
      otra.Contabilizar();
    }
    compruebaLineas();
  }
  EXPECT_TRUE(abiertos.isEmpty());
  EXPECT_EQ(MMain::Ejercicio, "2021");
  g.AbreDocumento = previo;
}

// The run of an emission: the emission hands over its own work table (the
// workstation's table of the emitted invoices, one row per invoice line; or
// the series, number and year of what its writer wrote, or of the receipts'
// invoices), with no workstation column. The run posts exactly those
// invoices; a second run of the same table writes nothing.
TEST_F(TraspasoTest, EmissionWorkTablePostsItsInvoicesOnce) {
  const QString equipo = MMain::NomEquipoLimpio;
  MMain::NomEquipoLimpio = "PC01";
  MMain::CifEmpresa = "B11111111";
  MMain::NomEmpresa30 = QString("GESTORIA").leftJustified(30);
  db::Connection(MMain::ConexionRakoval).execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (12, 'C', 10)");
  db::Connection doce(librosCliente("TNCON12", {"4000000001", "4720000110", "4720000000", "6230000000"}));
  clienteGastos(40, 12, "C", "4000000001", "6230000000");
  db::Connection& e = MMain::ConexionBDEmpresa();
  const auto borra = [&](const QString& t) {
    if (e.tableExists(t)) e.execute("DROP TABLE " + t);
  };
  const QString porLinea =
      "SELECT CFac.Fac_cod AS Fac_cod, CFac.Fac_fec AS FecFac, CFac.Serie AS Serie, CFac.Ejer AS Ejer, DFac.Fac_Lin "
      "AS Fac_Lin FROM CabFac CFac INNER JOIN LinFac DFac ON DFac.Fac_cod = CFac.Fac_cod AND DFac.Serie = CFac.Serie "
      "AND DFac.Ejer = CFac.Ejer WHERE CFac.Fac_cod IN (%1) ORDER BY CFac.Fac_cod, DFac.Fac_Lin";
  const struct {
    const char* caso;
    const char* base;  // the table's name after the workstation's
    int cli;
    bool gastos;       // the company posts the expense copies outside the window
  } casos[] = {
      {"lines of the emitted invoices", "lisfac", 1, false},
      {"what the writer wrote", "lisfacCtbl", 1, false},
      {"the receipts' invoices", "lisrecCtbl", 1, false},
      {"with the expense copies", "lisfac", 40, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db::Connection(MMain::ConexionEmpresas)
        .execute("UPDATE Empresas SET Emp_TFacGas = ?", {c.gastos ? "S" : "N"});
    // Two emitted invoices of two lines, one pro-forma among them, and one
    // invoice of the range that was not emitted.
    QList<int> emitidas{factura(QDate(2021, 3, 15), c.cli), factura(QDate(2021, 3, 16), c.cli)};
    const int proforma = factura(QDate(2021, 3, 16), c.cli, "P");
    const int fuera = factura(QDate(2021, 3, 16), c.cli);
    for (int n : {emitidas[0], emitidas[1], proforma, fuera})
      e.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_lin, fac_iva, Fac_biva, Fac_cuo, Fac_can) SELECT "
                "Serie, 2021, Fac_cod, ?, 21, 50, 10.5, 1 FROM CabFac WHERE Fac_cod = ?",
                {1, n});
    e.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_lin, fac_iva, Fac_biva, Fac_cuo, Fac_can) SELECT Serie, "
              "Ejer, Fac_cod, 2, 21, 50, 10.5, 1 FROM LinFac WHERE Fac_lin = 1 AND Fac_cod IN (?, ?, ?, ?)",
              {emitidas[0], emitidas[1], proforma, fuera});
    const QString numeros = QString("%1, %2, %3").arg(emitidas[0]).arg(emitidas[1]).arg(proforma);
    const QString tabla = db::workTable(MMain::NomEquipoLimpio, c.base);
    // Another workstation's table of the same kind holds the invoice left out.
    const QString otra = db::workTable("PC02", c.base);
    borra(tabla);
    borra(otra);
    e.execute(db::createTableAs(otra, porLinea.arg(fuera)));
    if (QString(c.base) == "lisfac") {
      e.execute(db::createTableAs(tabla, porLinea.arg(numeros)));
    } else if (QString(c.base) == "lisfacCtbl") {
      e.execute(db::createTableAs(tabla, "SELECT DISTINCT Serie, Fac_Cod, Ejer FROM (" + porLinea.arg(numeros) +
                                             ") l WHERE 1 = 0"));
      for (int n : {emitidas[0], emitidas[1], proforma})
        e.execute("INSERT INTO " + tabla + " (Serie, Fac_Cod, Ejer) SELECT Serie, Fac_cod, Ejer FROM CabFac WHERE "
                  "Fac_cod = ?",
                  {n});
    } else {
      const QString recibos = db::workTable(MMain::NomEquipoLimpio, "lisrec");
      borra(recibos);
      e.execute(db::createTableAs(recibos, "SELECT Serie AS serie, Fac_cod AS recibo, Ejer, Fac_tot AS Importe FROM "
                                           "CabFac WHERE Fac_cod IN (" + numeros + ")"));
      e.execute(db::createTableAs(tabla, "SELECT DISTINCT serie AS Serie, recibo AS Fac_Cod, Ejer FROM " + recibos));
    }
    const auto diarioCliente = [&] {
      QStringList r;
      auto rs = doce.query("SELECT dia_asien, dia_lin, dia_cuent, dia_debe, dia_haber FROM diario ORDER BY dia_asien, "
                           "dia_lin");
      for (; !rs->eof(); rs->moveNext())
        r << QString("%1/%2 %3 %4 %5")
                 .arg(rs->value(0).toInt())
                 .arg(rs->value(1).toInt())
                 .arg(rs->value(2).toString().trimmed(), rs->value(3).toString(), rs->value(4).toString());
      return r;
    };
    const long long antes = lineas();
    const QStringList clienteAntes = diarioCliente();
    mensajes.clear();
    ClsContabilizaF p;
    p.TablaCtbl = tabla;
    p.DesdeForm = false;
    p.Contabilizar();
    EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
    EXPECT_EQ(p.Contabilizadas, 2);
    for (int n : emitidas) {
      EXPECT_EQ(marca(n), "C") << n;
      EXPECT_EQ(asientos(n).size(), 1) << n;
    }
    EXPECT_EQ(marca(fuera), "") << fuera;
    EXPECT_TRUE(asientos(fuera).isEmpty());
    EXPECT_EQ(e.query("SELECT Fac_EstCon FROM CabFac WHERE Serie = 'P' AND Fac_cod = ?", {proforma})
                  ->value(0)
                  .toString()
                  .trimmed(),
              "");
    EXPECT_GT(lineas(), antes);
    // The expense copies: the client's entries and the "T" marks, of the
    // emitted invoices only.
    auto g = e.query("SELECT Fac_cod, Fac_EstCGtos FROM CabFac WHERE Fac_cod IN (?, ?, ?) ORDER BY Fac_cod",
                     {emitidas[0], emitidas[1], fuera});
    for (; !g->eof(); g->moveNext())
      EXPECT_EQ(g->value(1).toString().trimmed(), c.gastos && g->value(0).toInt() != fuera ? "T" : "")
          << g->value(0).toInt();
    const int copias = doce.query("SELECT COUNT(*) FROM diario WHERE left(dia_cuent,3) = '472' AND dia_fact IN (?, ?)",
                                  {"A/" + QString::number(emitidas[0]), "A/" + QString::number(emitidas[1])})
                           ->value(0)
                           .toInt();
    EXPECT_EQ(copias, c.gastos ? 2 : 0);

    // The same table once more: nothing written, in either set of books.
    const long long despues = lineas();
    const auto asientosAntes = QList<QList<int>>{asientos(emitidas[0]), asientos(emitidas[1])};
    const QStringList clienteDespues = diarioCliente();
    if (!c.gastos) {
      EXPECT_EQ(clienteDespues, clienteAntes);
    }
    ClsContabilizaF q;
    q.TablaCtbl = tabla;
    q.DesdeForm = false;
    q.Contabilizar();
    EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
    EXPECT_EQ(q.Contabilizadas, 0);
    EXPECT_EQ(lineas(), despues);
    EXPECT_EQ((QList<QList<int>>{asientos(emitidas[0]), asientos(emitidas[1])}), asientosAntes);
    EXPECT_EQ(diarioCliente(), clienteDespues);
    EXPECT_TRUE(errores().isEmpty()) << errores().join("|").toStdString();
  }
  EXPECT_EQ(MMain::Ejercicio, "2021");
  MMain::NomEquipoLimpio = equipo;
}

}  // namespace

namespace {

// The progress goes over every row of the selection, the ones passed over
// (already posted) too: the bar of the window reaches its end and the
// progress window names each invoice by its number.
TEST_F(TraspasoTest, ProgressGoesOverEveryRow) {
  for (int i = 0; i < 4; ++i) factura();
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_EstCon = 'C' WHERE Fac_cod = 2");
  QStringList vistos;
  auto& g = MMain::Ganchos();
  const auto previo = g.MuestraProgreso;
  g.MuestraProgreso = [&](bool activo, const QString& t, bool) {
    if (activo && t.startsWith("Contabilizando")) vistos << t;
  };
  auto p = corrida(false);
  p.Contabilizar();
  g.MuestraProgreso = previo;
  EXPECT_EQ(vistos, (QStringList{"Contabilizando duderea 1", "Contabilizando duderea 2", "Contabilizando duderea 3",
                                 "Contabilizando duderea 4"}));
  EXPECT_EQ(p.Contabilizadas, 3);

  struct Barra : ClsContabilizaF::VentanaTraspaso {
    QList<int> valores;
    void MuestraBarra(bool) override {}
    void ValorBarra(int v) override { valores << v; }
    void Mensa(const QString&) override {}
  } barra;
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_EstCon = NULL WHERE Fac_cod = 3");
  auto q = corrida(false);
  q.FrmOr = &barra;
  q.Contabilizar();
  EXPECT_EQ(q.Contabilizadas, 1);
  ASSERT_FALSE(barra.valores.isEmpty());
  EXPECT_EQ(barra.valores.last(), 100);
  EXPECT_EQ(barra.valores.mid(barra.valores.size() - 4), (QList<int>{25, 50, 75, 100}));
}

}  // namespace

namespace {

// From the window, the summary counts the invoices passed over because
// their client has no account ("" or "0"), beside those posted.
TEST_F(TraspasoTest, SummaryCountsTheInvoicesOfClientsWithoutAccount) {
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_ccta, Cli_TIVA) VALUES "
      "(3, '12345678Z', 0, 'SIN CUENTA', '0', '1'), (4, '12345678Z', 0, 'SIN CUENTA', '', '1')");
  factura();
  factura(QDate(2021, 3, 15), 3);
  factura(QDate(2021, 3, 16), 4);
  factura(QDate(2021, 3, 16), 1);
  auto p = corrida(true);
  p.Contabilizar();
  EXPECT_EQ(p.Contabilizadas, 2);
  EXPECT_EQ(marca(2), "");
  EXPECT_EQ(marca(3), "");
  EXPECT_EQ(marca(4), "C");
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().last().toStdString(), "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: "
                                           "2.\r\nZerorivu Pendientes: 2. Cliente sin cuenta contable.\r\n")
      << textos().join("|").toStdString();
}

}  // namespace
