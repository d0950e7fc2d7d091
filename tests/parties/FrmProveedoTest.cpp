// The supplier window offscreen: code entry, a new supplier's defaults, the
// deletion rules, the accounting account proposals and question, the first
// free code and the opening on one supplier.
#include "AjusteDireccion.h"
#include "support/EmpresaPrueba.h"
#include "parties/Consultas.h"
#include "foundation/ModSQL.h"
#include "parties/CuentaContable.h"
#include "parties/FrmProveedo.h"
#include "parties/Proveedo.h"
#include "parties/LeeXmlAeat.h"
#include "parties/EnganchesParties.h"
#include "support/OtroPuestoMientras.h"
#include "support/ScriptedMessages.h"
#include "support/ServidorPropio.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/StatementObserver.h"

namespace {

using parties::FrmProveedo;
using testing_support::ScriptedMessages;

class ProveedoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::ConexionRakoval = e.servidor.connectionString("Rakoval");
    MMain::ConexionEmpresasCopia = MMain::ConexionEmpresas;
    e.servidor.createCatalog("COMUN");
    db::Connection comun(e.servidor.connectionString("COMUN"));
    CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/catalogs/comun.sql", comun);
    MMain::ConexionCOMUN = e.servidor.connectionString("COMUN");
    // A loaded supplier's bank is checked as on Enter: an empty code would
    // open the bank list.
    e.principal().execute("INSERT INTO Bancos (Ban_cod, Ban_Nom) VALUES ('20800001', 'BANCO DE PRUEBA')");
    proveedor(1, "11111111H", "PROVEEDOR", "VARIOS");
    proveedor(25, "22222222J", "FERRETERIA", "SUR");
    proveedor(26, "33333333P", "PAPELERIA", "NORTE");
    e.bd().execute("INSERT INTO NotProv (cli_cod, Notas) VALUES (26, 'PAGA A 30 DIAS')");
  }
  void TearDown() override {
    FrmProveedo::Ventanas() = ventanas;
    MMain::RutaCon.clear();
    MMain::EmpresaConta = 0;
    MMain::NomServidor.clear();
    MMain::GestionProveedores = "N";
    MMain::DigitosCuenta = 0;
    MMain::ConexionRakoval.clear();
    MMain::ConexionEmpresasCopia.clear();
    MMain::ConexionCOMUN.clear();
  }
  void proveedor(int cod, const QString& nif, const QString& ape1, const QString& nom) {
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, dir_pais, Dir_PaiR, Dir_Nie, Dir_Baja, Dir_Prin, Dir_TipNif, Dir_sig, Dir_dom) "
                          "VALUES (?, 0, ?, 'X', ?, 'ES', 'ES', '1', 'N', 'S', '1', 'CL', 'MAYOR')",
                          {nif, ape1, nom});
    e.bd().execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_tar, Cli_sec, Cli_rec, Cli_TIVA) "
                   "VALUES (?, ?, 0, '20800001', 1, '1', 'N', '1')",
                   {cod, nif});
  }
  // A save of supplier 26 with its bank, account and series (the series
  // and the accounting folder it needs), as the tests of a lost server type it.
  void preparaGuardado() {
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) "
                          "VALUES (2021, 7, 'A', 'NORMAL', 0, 'F')");
    LeeXmlAeat::CargaXmlAeat(testing_support::sourceDir() + "/data/catalogos/2021");
    MMain::RutaCon = carpetaConta.path();
    MMain::GestionProveedores = "N";
  }
  static void tecleaProveedor26(FrmProveedo& f) {
    f.Campo("txtCodCli")->setText("26");
    f.EntradaCodigo();
    f.Campo("txtBan")->setText("20800001");
    f.Campo("txtCta")->setText("150000000001");
    f.Campo("Txtser")->setText("A");
  }
  empresa_prueba::Empresa e;
  const FrmProveedo::Enlaces ventanas = FrmProveedo::Ventanas();
  QTemporaryDir carpetaConta;
};

TEST_F(ProveedoTest, SevenDigitsAreRefusedAndAFreeCodeStartsANewSupplier) {
  ScriptedMessages s;
  FrmProveedo f;
  EXPECT_EQ(f.lblcrea()->text(), " A Crear: 27");
  f.Campo("txtCodCli")->setText("1234567");
  s.button(1);
  f.EntradaCodigo();
  EXPECT_EQ(s.last().text, QString::fromUtf8("El código de Proveedor no puede ser mayor de 6 dígitos"));
  EXPECT_EQ(s.last().style & 0x70, 16);
  EXPECT_TRUE(f.Campo("txtCodCli")->text().isEmpty());

  f.Campo("txtCodCli")->setText("40");
  f.EntradaCodigo();
  EXPECT_TRUE(f.EsAlta());
  EXPECT_FALSE(f.Campo("txtCodCli")->isEnabled());
  const struct {
    const char* campo;
    const char* valor;
  } defectos[] = {{"txtTar", "1"}, {"txtSec", "1"}, {"txtRec", "N"}, {"txtTIva", "1"}, {"txtNDirEnv", "0"}};
  for (const auto& d : defectos) EXPECT_EQ(f.Campo(d.campo)->text(), d.valor) << d.campo;
  EXPECT_TRUE(f.TnTool1()->BotonActivo(14));   // Grabar
  EXPECT_FALSE(f.TnTool1()->BotonActivo(4));   // Borrar
  f.Salir();
  EXPECT_TRUE(f.Campo("txtCodCli")->isEnabled());
  EXPECT_FALSE(f.EsAlta());

  f.Anadir();  // the proposed code
  EXPECT_TRUE(f.EsAlta());
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "27");
  EXPECT_EQ(s.count(seam::Request::Kind::Message), 1);
}

TEST_F(ProveedoTest, ExistingSupplierLoadsWithItsPerson) {
  ScriptedMessages s;
  FrmProveedo f;
  f.Campo("txtCodCli")->setText("25");
  f.EntradaCodigo();
  EXPECT_FALSE(f.EsAlta());
  EXPECT_EQ(f.Campo("txtNif")->text(), "22222222J");
  EXPECT_EQ(f.findChild<QLabel*>("Tnomban")->text(), "BANCO DE PRUEBA");
  EXPECT_TRUE(f.TnTool1()->BotonActivo(4));
  f.NavegaProveedor(true);
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "26");
  f.CargaNotas();
  EXPECT_EQ(f.Txtnotas()->toPlainText(), "PAGA A 30 DIAS");
  FrmProveedo::BuscaProveedor() = [](const QString&) { return QString("25"); };
  f.BusquedaRapida({});  // leaves 26 and enters 25
  FrmProveedo::BuscaProveedor() = nullptr;
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "25");
  EXPECT_FALSE(f.Campo("txtCodCli")->isEnabled());
  f.show();
  EXPECT_TRUE(f.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("parties_FrmProveedo.png")));
}

// A supplier of long names at the desktop's font: the window fits the screen
// and shows every value whole, the address block at the window's font.
TEST_F(ProveedoTest, AtTheDesktopsFont) {
  ajuste_direccion::GrabaPersona(e.principal(), "50000005Y");
  e.bd().execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_tar, Cli_sec, Cli_rec, Cli_TIVA) "
                 "VALUES (40, '50000005Y', 0, '20800001', 1, '1', 'N', '1')");
  for (double pt : ajuste_direccion::kPuntos) {
    SCOPED_TRACE(pt);
    ajuste_direccion::Escritorio escritorio(pt);
    ScriptedMessages s;
    s.allowUnscripted();
    FrmProveedo f;
    f.show();
    f.Campo("txtCodCli")->setText("40");
    f.EntradaCodigo();
    ASSERT_EQ(f.Direccion()->Logica().t("txtApe1"), "FERNANDEZ DE LA TORRE");
    const QStringList p = ajuste_direccion::Problemas(f, "parties_FrmProveedo");
    EXPECT_TRUE(p.isEmpty()) << p.join("\n").toStdString();
  }
}

TEST_F(ProveedoTest, SupplierOneAndOneWithADeliveryNoteAreNotDeleted) {
  ScriptedMessages s;
  auto& c = e.bd();
  s.button(1);
  EXPECT_FALSE(Proveedo::BorraProv(1, 1, c, true, parties::IdentidadParte(c, true, 1)));
  EXPECT_EQ(s.last().text, QString::fromUtf8("El Proveedor Nº: 1. No se puede borrar"));

  c.execute("INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod) VALUES (2019, 'P', 88, 25)");
  s.button(seam::Yes).button(1);
  EXPECT_FALSE(Proveedo::BorraProv(25, 25, c, true, parties::IdentidadParte(c, true, 25)));
  EXPECT_EQ(s.last().text, QString::fromUtf8("El Proveedor no se puede borrar. Forma parte del Albarán Nº: 88"));
  EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 25"), 1);

  s.button(seam::No);
  EXPECT_FALSE(Proveedo::BorraProv(26, 26, c, true, parties::IdentidadParte(c, true, 26)));
  EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 26"), 1);
  s.button(seam::Yes);
  EXPECT_TRUE(Proveedo::BorraProv(26, 26, c, true, parties::IdentidadParte(c, true, 26)));
  EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 26"), 0);
  EXPECT_EQ(e.cuenta("NotProv"), 0);
  auto rs = e.principal().query("SELECT COUNT(*) FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '33333333P'");
  EXPECT_EQ(rs->value(0).toInt(), 1);  // the person stays
}

// The supplier shown, another workstation changes what names it while the
// question "¿ Está seguro ...?" waits; Yes then judges what stands now. A
// delivery note written meanwhile keeps the supplier (its notes too); the
// only note removed meanwhile no longer does; a supplier deleted, or deleted
// and made anew under the code, is not deleted and the user is told. Each
// case by a second program of this computer and by one of another computer.
TEST_F(ProveedoTest, DeletionJudgesWhatAnotherWorkstationDidWhileAsked) {
  const QString pregunta = QString::fromUtf8(" ¿ Está seguro de Borrar el Proveedor Actual ? ");
  const struct {
    const char* caso;
    QStringList antes, otro;
    QString rechazo;  // empty: deleted
  } casos[] = {
      {"albarán nuevo", {}, {"INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod) VALUES (2021, 'A', 88, 26)"},
       QString::fromUtf8("El Proveedor no se puede borrar. Forma parte del Albarán Nº: 88")},
      {"su único albarán borrado",
       {"INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod) VALUES (2021, 'A', 88, 26)"},
       {"DELETE FROM CabAlbP WHERE Alb_Cod = 88"}, {}},
      {"borrado", {}, {"DELETE FROM Proveedo WHERE cli_cod = 26"}, db::textoPadreBorrado("El proveedor 26")},
      {"rehecho",
       {},
       {"DELETE FROM Proveedo WHERE cli_cod = 26",
        "INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_tar, Cli_sec, Cli_rec, Cli_TIVA) "
        "VALUES (26, '22222222J', 0, '20800001', 1, '1', 'N', '1')"},
       db::textoPadreReemplazado("El proveedor 26")},
  };
  for (const bool deOtroEquipo : {false, true}) {
    if (deOtroEquipo && !otro_equipo::Disponible()) continue;
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.caso);
      SCOPED_TRACE(deOtroEquipo ? "otro equipo" : "otro programa");
      e.bd().execute("DELETE FROM CabAlbP");
      e.bd().execute("DELETE FROM Proveedo WHERE cli_cod = 26");
      e.bd().execute("DELETE FROM NotProv");
      e.bd().execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_tar, Cli_sec, Cli_rec, Cli_TIVA) "
                     "VALUES (26, '33333333P', 0, '20800001', 1, '1', 'N', '1')");
      e.bd().execute("INSERT INTO NotProv (cli_cod, Notas) VALUES (26, 'PAGA A 30 DIAS')");
      for (const QString& sql : caso.antes) e.bd().execute(sql);
      ScriptedMessages s;
      FrmProveedo f;
      f.Campo("txtCodCli")->setText("26");
      f.EntradaCodigo();
      ASSERT_FALSE(f.EsAlta());
      s.button(seam::Yes);
      if (!caso.rechazo.isEmpty()) s.button(seam::Ok);
      otro_puesto::AntesDeResponder mientras(pregunta, [&] {
        otro_puesto::Ejecuta(LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa}, deOtroEquipo, caso.otro);
      });
      f.Borrar();
      ASSERT_TRUE(mientras.Hecho());
      if (caso.rechazo.isEmpty()) {
        EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 26"), 0);
        EXPECT_EQ(e.cuenta("NotProv WHERE cli_cod = 26"), 0);
        EXPECT_TRUE(f.Campo("txtCodCli")->text().isEmpty());
        continue;
      }
      EXPECT_EQ(s.last().text, caso.rechazo);
      // Whatever stands under the code stays whole: the row and its notes.
      EXPECT_EQ(e.cuenta("NotProv WHERE cli_cod = 26"), 1);
      EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 26"), QString(caso.caso) == "borrado" ? 0 : 1);
      EXPECT_EQ(f.Campo("txtCodCli")->text(), "26");
    }
  }
}

TEST_F(ProveedoTest, F3FillsTheAccountUnderThePrefixOfTheSetting) {
  ScriptedMessages s;
  const struct {
    const char* gestion;
    const char* cuenta;
  } casos[] = {{"S", "4000000025"}, {"N", "4300000025"}};
  for (const auto& k : casos) {
    MMain::GestionProveedores = k.gestion;
    MMain::DigitosCuenta = 10;
    FrmProveedo f;
    f.Campo("txtCodCli")->setText("25");
    f.EntradaCodigo();
    f.CuentaContable(Qt::Key_F3);
    EXPECT_EQ(f.Campo("txtCcta")->text(), k.cuenta) << k.gestion;
    EXPECT_EQ(f.Campo("txtTIva")->isVisibleTo(&f), QString(k.gestion) == "S");
    EXPECT_EQ(f.Campo("txtRec")->isVisibleTo(&f), QString(k.gestion) != "S");
  }
}

TEST_F(ProveedoTest, FirstFreeCodeIsSearchedAmongSuppliers) {
  ScriptedMessages s;
  e.cliente(1);
  e.cliente(2);
  EXPECT_EQ(Proveedo::PrimerCodigoLibre(e.bd()), 2);  // supplier 1 is followed by a free 2
  FrmProveedo f;
  s.button(1);
  f.PrimerCodigoLibre();
  EXPECT_EQ(s.last().text, QString::fromUtf8("Primer código libre: 2"));
}

}  // namespace

namespace {

TEST_F(ProveedoTest, SavingWritesThePersonThenTheRowAndAsksForAccounting) {
  ScriptedMessages s;
  s.allowUnscripted();
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) "
                        "VALUES (2021, 7, 'A', 'NORMAL', 0, 'F')");
  LeeXmlAeat::CargaXmlAeat(testing_support::sourceDir() + "/data/catalogos/2021");
  FrmProveedo f;
  f.Campo("txtCodCli")->setText("25");
  f.EntradaCodigo();
  f.Campo("txtBan")->setText("20800001");
  f.Campo("txtCta")->setText("001234567890");  // wrong control digits
  f.Campo("Txtser")->setText("A");
  f.Campo("txtCcta")->setText("4300000025");
  s.clear();
  s.button(seam::No);  // do not go on with the wrong account
  EXPECT_FALSE(f.GrabaProveedor());
  EXPECT_EQ(s.last().text, QString::fromUtf8("Código de cuenta bancaria erróneo.\n¿Desea continuar de todas formas?"));
  EXPECT_EQ(e.valor("SELECT Cli_cta FROM Proveedo WHERE cli_cod = 25").toString(), "");
  s.clear();
  s.button(seam::Yes).button(seam::No);  // go on with the account; no accounting window
  ASSERT_TRUE(f.GrabaProveedor());
  bool preguntaConta = false;
  for (const auto& r : s.asked()) preguntaConta |= r.text == " Creamos/Modificamos el Proveedor en Contabilidad";
  EXPECT_TRUE(preguntaConta);
  EXPECT_EQ(e.valor("SELECT Cli_cta FROM Proveedo WHERE cli_cod = 25").toString(), "001234567890");
  EXPECT_EQ(e.valor("SELECT Cli_ccta FROM Proveedo WHERE cli_cod = 25").toString(), "4300000025");
  EXPECT_EQ(e.valor("SELECT Cli_Nif FROM Proveedo WHERE cli_cod = 25").toString(), "22222222J");
  EXPECT_TRUE(f.Campo("txtCodCli")->isEnabled());  // back to waiting for a code
  LeeXmlAeat::Vacia();
}

}  // namespace

namespace {

TEST_F(ProveedoTest, RowAndNotesWritesOfTheSave) {
  auto& c = e.bd();
  QMap<QString, QString> v{{"Cli_cod", "40"}, {"Cli_Nif", "22222222J"}, {"Cli_NDirCli", "0"}, {"Cli_tar", "2"},
                           {"Cli_dto", "7,5"}, {"Cli_sec", "1"}, {"Cli_rec", "N"}, {"Cli_TIVA", "1"}};
  Proveedo::Graba(c, v, true, {}, {});
  EXPECT_EQ(e.valor("SELECT Cli_dto FROM Proveedo WHERE cli_cod = 40").toDouble(), 7.5);
  EXPECT_EQ(e.valor("SELECT CtaPro FROM Proveedo WHERE cli_cod = 40").toString(), "");
  v["Cli_tar"] = "1";
  Proveedo::Graba(c, v, false, Proveedo::Lee(c, 40), {});
  EXPECT_EQ(e.valor("SELECT Cli_tar FROM Proveedo WHERE cli_cod = 40").toInt(), 1);
  EXPECT_EQ(Proveedo::ProveedorConDireccion(c, "22222222J", 0), "FERRETERIA X SUR");

  Proveedo::GrabaNotas(c, 40, "");  // no row yet: inserted, also empty
  EXPECT_EQ(e.cuenta("NotProv WHERE cli_cod = 40"), 1);
  Proveedo::GrabaNotas(c, 40, "LLAMAR ANTES");
  EXPECT_EQ(Proveedo::LeeNotas(c, 40), "LLAMAR ANTES");
  Proveedo::GrabaNotas(c, 40, "");  // an existing row with an empty text goes
  EXPECT_EQ(e.cuenta("NotProv WHERE cli_cod = 40"), 0);
}

}  // namespace

namespace {

// F2 in an empty account proposes the next account of the linked accounting
// company under the supplier's three-digit prefix.
TEST_F(ProveedoTest, F2ProposesTheNextAccountOfTheAccountingCompany) {
  ScriptedMessages s;
  MMain::EmpresaConta = 3;
  MMain::NomServidor = e.servidor.source();
  {
    FrmProveedo f;
    f.Campo("txtCodCli")->setText("25");
    f.EntradaCodigo();
    s.button(1);
    f.CuentaContable(Qt::Key_F2);
    EXPECT_EQ(s.last().text, QString::fromUtf8(" No existe la empresa Nº 3 de Contabilidad en el servidor especificado"));
    EXPECT_EQ(s.last().style & 0x70, 16);
    EXPECT_EQ(f.Campo("txtCcta")->text(), "");
  }
  e.servidor.createCatalog("TNCON3");
  db::Connection conta(e.servidor.connectionString("TNCON3"));
  CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/catalogs/contabilidad.sql", conta);
  // Under the three-digit prefix, not only under "43000"/"40000".
  for (const char* c : {"4000000099", "4009000005", "4300000012", "4309000025", "4310000001", "5700000001"})
    conta.execute("INSERT INTO Mayor (may_cuenta) VALUES (?)", {QString(c)});
  const struct {
    const char* gestion;
    const char* cuenta;
  } casos[] = {{"N", "4309000026"}, {"S", "4009000006"}};
  for (const auto& k : casos) {
    MMain::GestionProveedores = k.gestion;
    FrmProveedo f;
    f.Campo("txtCodCli")->setText("25");
    f.EntradaCodigo();
    f.CuentaContable(Qt::Key_F2);
    EXPECT_EQ(f.Campo("txtCcta")->text(), k.cuenta) << k.gestion;
    f.CuentaContable(Qt::Key_F2);  // a filled account is left alone
    EXPECT_EQ(f.Campo("txtCcta")->text(), k.cuenta) << k.gestion;
  }
  conta.execute("DELETE FROM Mayor WHERE may_cuenta LIKE '400%'");
  FrmProveedo f;
  f.Campo("txtCodCli")->setText("25");
  f.EntradaCodigo();
  MMain::DigitosCuenta = 10;
  f.CuentaContable(Qt::Key_F2);
  EXPECT_EQ(f.Campo("txtCcta")->text(), "4000000001");  // no account under the prefix: the group's first
  MMain::DigitosCuenta = 0;
}

// Which accounts make the save ask to create the account in accounting.
TEST_F(ProveedoTest, AccountingQuestionRules) {
  QTemporaryDir carpeta;
  const QString existe = carpeta.path(), falta = carpeta.path() + "/no";
  const struct {
    const char* gestion;
    const char* cuenta;
    QString rutaCon;
    bool pregunta;
  } casos[] = {
      {"N", "4300000025", falta, true},  {"N", "4400000001", "", true},     {"N", "4000000025", existe, false},
      {"N", "", existe, false},          {"S", "4000000025", existe, true}, {"S", "4100000001", existe, true},
      {"S", "4000000025", falta, false}, {"S", "4000000025", "", false},    {"S", "4300000025", existe, false},
  };
  for (const auto& k : casos) {
    MMain::GestionProveedores = k.gestion;
    MMain::RutaCon = k.rutaCon;
    EXPECT_EQ(CuentaContable::PideCrear(k.cuenta), k.pregunta) << k.gestion << " " << k.cuenta << " "
                                                               << k.rutaCon.toStdString();
  }
}

// The server ends every session of the program (the company's and the
// catalogs' connections) at the save's write: the error says the connection
// was lost and that nothing of the step was stored, nothing is, and the next
// save opens new sessions and stores it, without a restart.
TEST_F(ProveedoTest, UnaConexionPerdidaEnElGuardadoSeDiceYElSiguienteGuarda) {
  if (!e.servidor.isPostgres()) GTEST_SKIP() << "only the server ends a session";
  preparaGuardado();
  FrmProveedo f;
  tecleaProveedor26(f);
  f.show();
  const int pid = e.bd().query("SELECT pg_backend_pid()")->value(0).toInt();
  bool terminadas = false;
  db::setStatementObserver([&](const QString&, const QString& sql, const db::Params&) {
    if (terminadas || !sql.trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) ||
        !sql.contains(QLatin1String("proveedo"), Qt::CaseInsensitive))
      return;
    terminadas = true;
    db::Connection k(MMain::ConexionEmpresa);
    k.execute("RESET ROLE");
    k.query("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = current_database() "
            "AND usename = session_user AND pid <> pg_backend_pid()");
  });
  {
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_FALSE(f.GrabaProveedor());
    db::setStatementObserver({});
    ASSERT_TRUE(terminadas);
    // Said as the loss it was, in the window's box (and the log's line).
    const QString perdida = QString::fromUtf8(
        "Se ha perdido la conexión con el servidor de la base de datos: no se ha guardado nada del paso "
        "interrumpido. La próxima operación abrirá una conexión nueva.");
    QStringList dichos;
    for (const auto& r : s.asked()) dichos << (r.kind == seam::Request::Kind::Error ? r.errorDescription : r.text);
    EXPECT_TRUE(dichos.contains(perdida)) << dichos.join(" | ").toStdString();
    for (const QString& d : dichos) EXPECT_FALSE(d.contains("error -")) << d.toStdString();
  }
  db::setStatementObserver({});
  EXPECT_EQ(e.valor("SELECT Cli_Cta FROM Proveedo WHERE cli_cod = 26").toString().trimmed(), "");
  // The window was left for a new supplier after the error: the supplier is
  // opened again and saved.
  tecleaProveedor26(f);
  {
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_TRUE(f.GrabaProveedor());
  }
  EXPECT_EQ(e.valor("SELECT Cli_Cta FROM Proveedo WHERE cli_cod = 26").toString(), "150000000001");
  EXPECT_NE(e.bd().query("SELECT pg_backend_pid()")->value(0).toInt(), pid);
  LeeXmlAeat::Vacia();
}

// The office's server stopped while the window works on a supplier, then
// started again: every save meanwhile is told as the lost server, in Spanish
// (never as a closed connection nor in the engine's words), nothing is
// stored, and once the server is up the window's next save stores it,
// without a restart.
class ProveedoServidorParado : public servidor_propio::Oficina, public ProveedoTest {};

TEST_F(ProveedoServidorParado, ElGuardadoConElServidorParadoSeDiceYElSiguienteGuarda) {
  if (!e.servidor.isPostgres()) GTEST_SKIP() << "only the server stops";
  if (!servidor().Disponible()) GTEST_SKIP() << "no server of the test's own";
  preparaGuardado();
  FrmProveedo f;
  tecleaProveedor26(f);
  f.show();
  const QString perdida = QString::fromUtf8(
      "Se ha perdido la conexión con el servidor de la base de datos: no se ha guardado nada del paso "
      "interrumpido. La próxima operación abrirá una conexión nueva.");
  // The save's button as the program's event guard runs it (an error that
  // leaves the window is shown there, app/Aplicacion.cpp).
  const auto graba = [&] {
    try {
      return f.GrabaProveedor();
    } catch (const db::Error& error) {
      ModSQL::MuestraErrorSentencia(error, error.statement());
      return false;
    }
  };
  servidor().Para();
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_FALSE(graba());
    QStringList dichos;
    for (const auto& r : s.asked()) dichos << (r.kind == seam::Request::Kind::Error ? r.errorDescription : r.text);
    EXPECT_TRUE(dichos.contains(perdida)) << dichos.join(" | ").toStdString();
    for (const QString& d : dichos) {
      EXPECT_FALSE(d.contains("closed") || d.contains("server") || d.contains("connection")) << d.toStdString();
    }
  }
  servidor().Arranca();
  EXPECT_EQ(e.valor("SELECT Cli_Cta FROM Proveedo WHERE cli_cod = 26").toString().trimmed(), "");
  tecleaProveedor26(f);
  {
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_TRUE(graba());
  }
  EXPECT_EQ(e.valor("SELECT Cli_Cta FROM Proveedo WHERE cli_cod = 26").toString(), "150000000001");
  LeeXmlAeat::Vacia();
}

// Opened on one supplier: the save asks about accounting (Yes opens the
// account window with the account), refreshes the opener and closes.
TEST_F(ProveedoTest, OpenedOnASupplierSavesRefreshesTheOpenerAndCloses) {
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) "
                        "VALUES (2021, 7, 'A', 'NORMAL', 0, 'F')");
  LeeXmlAeat::CargaXmlAeat(testing_support::sourceDir() + "/data/catalogos/2021");
  QTemporaryDir carpeta;
  MMain::RutaCon = carpeta.path();
  QStringList cuentas;
  int refrescos = 0;
  FrmProveedo::Ventanas().Frmctacon = [&](const QString&, const QString& c) { cuentas << c; };
  FrmProveedo::Ventanas().ActualizaVentanaOrigen = [&] { ++refrescos; };
  const struct {
    const char* gestion;
    const char* cuenta;
    int respuesta;
    QStringList abiertas;
  } casos[] = {{"S", "4000000025", seam::Yes, {"4000000025"}}, {"N", "4300000025", seam::No, {}}};
  for (const auto& k : casos) {
    MMain::GestionProveedores = k.gestion;
    cuentas.clear();
    refrescos = 0;
    FrmProveedo f(nullptr, "25");
    EXPECT_FALSE(f.Campo("txtCodCli")->isEnabled());
    f.Campo("txtBan")->setText("20800001");
    f.Campo("txtCta")->setText("150000000001");
    f.Campo("Txtser")->setText("A");
    f.Campo("txtCcta")->setText(k.cuenta);
    f.show();
    ScriptedMessages s;
    s.button(k.respuesta);
    ASSERT_TRUE(f.GrabaProveedor()) << k.gestion;
    EXPECT_EQ(s.last().text, " Creamos/Modificamos el Proveedor en Contabilidad");
    EXPECT_EQ(s.count(seam::Request::Kind::Message), 1);
    EXPECT_EQ(cuentas, k.abiertas) << k.gestion;
    EXPECT_EQ(refrescos, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(e.valor("SELECT Cli_ccta FROM Proveedo WHERE cli_cod = 25").toString(), k.cuenta);
  }
  // A plain opening neither refreshes nor closes.
  MMain::GestionProveedores = "N";
  refrescos = 0;
  FrmProveedo f;
  f.Campo("txtCodCli")->setText("26");
  f.EntradaCodigo();
  f.Campo("txtBan")->setText("20800001");
  f.Campo("txtCta")->setText("150000000001");
  f.Campo("Txtser")->setText("A");
  f.show();
  {
    ScriptedMessages s;
    ASSERT_TRUE(f.GrabaProveedor());
  }
  EXPECT_EQ(refrescos, 0);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.Campo("txtCodCli")->isEnabled());
  LeeXmlAeat::Vacia();
}

}  // namespace

namespace {

// A supplier row without a person is offered for deletion when it is loaded:
// No keeps it on screen to be completed, Yes deletes it (refused while a
// delivery note names it; its notes with it) and the window waits for the
// next code.
TEST_F(ProveedoTest, RowWithoutPersonIsOfferedForDeletion) {
  e.bd().execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban) VALUES (30, '', 0, '20800001')");
  const QString pregunta = QString::fromUtf8("El código de Proveedor seleccionado no tiene datos asignados.\n¿Lo Borramos?");
  ScriptedMessages s;
  s.button(seam::No);
  {
    FrmProveedo f(nullptr, "30");
    ASSERT_EQ(s.count(seam::Request::Kind::Message), 1);
    EXPECT_EQ(s.last().text, pregunta);
    EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 30"), 1);
  }
  // Yes with a delivery note naming it: refused, saying which, the row stays.
  e.bd().execute("INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod) VALUES (2019, 'P', 77, 30)");
  s.button(seam::Yes).button(seam::Ok);
  {
    FrmProveedo f(nullptr, "30");
    ASSERT_EQ(s.count(seam::Request::Kind::Message), 3);
    EXPECT_EQ(s.last().text, QString::fromUtf8("El Proveedor no se puede borrar. Forma parte del Albarán Nº: 77"));
    EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 30"), 1);
  }
  e.bd().execute("DELETE FROM CabAlbP WHERE Alb_Cod = 77");
  // Its notes go with it: the next supplier given code 30 finds none.
  e.bd().execute("INSERT INTO NotProv (cli_cod, Notas) VALUES (30, 'DEBE 300 EUROS')");
  s.button(seam::Yes);
  FrmProveedo f(nullptr, "30");
  ASSERT_EQ(s.count(seam::Request::Kind::Message), 4);
  EXPECT_EQ(e.cuenta("Proveedo WHERE cli_cod = 30"), 0);
  EXPECT_EQ(e.cuenta("NotProv WHERE cli_cod = 30"), 0);
  EXPECT_TRUE(f.Campo("txtCodCli")->isEnabled());
  EXPECT_TRUE(f.Campo("txtCodCli")->text().isEmpty());
  EXPECT_FALSE(f.TnTool1()->BotonActivo(14));  // Grabar: nothing to save
}

}  // namespace
