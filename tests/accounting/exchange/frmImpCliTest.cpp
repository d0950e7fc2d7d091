// Import of clients from the ledger of an accounting company.
#include "accounting/exchange/frmImpCli.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "startup/Configuracion.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/Scripts.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class Importa : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::NomServidor = e.servidor.source();
    e.servidor.createCatalog("TnCon3");
    conta = std::make_unique<db::Connection>(e.servidor.connectionString("TnCon3"));
    testing_support::ejecutaScript(*conta, "data/catalogs/contabilidad.sql");
    l.EligeEmpresa = [](const QString& t) { return t; };
    l.MuestraIncidencias = [this](const QString& caption, const QString& fichero, const QString& mensaje) {
      incidencias = caption + "|" + mensaje + "|";
      QFile f(fichero);
      if (f.open(QIODevice::ReadOnly)) incidencias += QString::fromLatin1(f.readAll());
    };
  }
  void TearDown() override {
    conta.reset();
    MMain::NomServidor.clear();
    MMain::GestionProveedores = "N";
  }
  void persona(const QString& nif, const QString& ape1, const QString& cpo) {
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_nom, Dir_cpo, Dir_pob) "
                          "VALUES (?, 0, ?, 'NOMBRE', ?, 'POBLACION')",
                          {nif, ape1, cpo});
  }
  void cuenta(const QString& cuenta, const QString& titulo, const QString& nif, const QVariant& trec = 5.2,
              const QVariant& tret = 15) {
    conta->execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, NDir, May_Rec, May_TRec, May_TRet) VALUES "
                   "(?, ?, ?, 0, 'S', ?, ?)",
                   {cuenta, titulo, nif, trec, tret});
  }
  QStringList cliente(int codigo) {
    auto rs = e.bd().query("SELECT cli_ccta, Cli_Nif, cli_ape1, cli_ret, cli_rec, cli_ban, cli_cta, cli_mor, "
                           "Cli_TIva, cli_bemp FROM clientes WHERE cli_cod = ?",
                           {codigo});
    QStringList l;
    if (rs->eof()) return l;
    for (int i = 0; i < rs->fieldCount(); ++i) l << rs->value(i).toString().trimmed();
    return l;
  }

  empresa_prueba::Empresa e;
  std::unique_ptr<db::Connection> conta;
  frmImpCliLogica l;
  QString incidencias;
};

TEST_F(Importa, AccountsBecomeClientsAndRefusedOnesAreListed) {
  persona("11111111H", "O'NEIL", "28001");
  persona("", "SIN NIF", "1");
  persona("22222222J", "CERO", "A8001");
  persona("33333333P", "EXISTE", "41001");
  cuenta("43000012", "O'NEIL NOMBRE", "11111111H");
  cuenta("43000013", "SIN NIF", "");
  cuenta("43000000", "CUENTA CERO", "22222222J");
  cuenta("43000014", "YA EXISTE", "33333333P");
  cuenta("40000001", "PROVEEDOR", "11111111H");
  cuenta("43000099", "SIN DIRECCION", "99999999X");
  e.bd().execute("INSERT INTO clientes (cli_cod, cli_ape1) VALUES (14, 'ANTES')");
  Ficini::GrabarValorIni("Emp7", "EmpImp", "3", Configuracion::ZerorivuIni);
  ScriptedMessages script;
  script.allowUnscripted();
  l.Carga();
  EXPECT_EQ(l.P.txtEmp, "3");
  EXPECT_EQ(l.P.Caption, QString::fromUtf8("Importación de Clientes de Contabilidad."));
  l.ImportaCuentas();
  // The withholding comes from May_TRet; texts with apostrophes unchanged.
  EXPECT_EQ(cliente(12), QStringList({"43000012", "11111111H", "O'NEIL", "15", "S", "PAG_CONT", "CONTADO", "N", "1", "1"}));
  EXPECT_EQ(cliente(14)[2], "ANTES");
  EXPECT_TRUE(cliente(1).isEmpty());
  EXPECT_TRUE(cliente(99).isEmpty());
  EXPECT_EQ(incidencias, "Incidencias en el traspaso de los Clientes.|Clientes no traspasados por no tener datos en "
                         "direcciones.|0 CUENTA CERO\r\n13 SIN NIF\r\n");
  EXPECT_FALSE(QFile::exists(frmImpCliLogica::FicheroErrores()));
}

TEST_F(Importa, MissingPersonIsAddedAndSuppliersMode) {
  persona("11111111H", "PROVEEDORA", "28001");
  cuenta("40000007", "PROVEEDORA NOMBRE", "11111111H");
  MMain::GestionProveedores = "S";
  ScriptedMessages script;
  script.allowUnscripted();
  l.Apli = "C";
  l.Carga();
  EXPECT_EQ(l.P.txtEmp, "1");
  EXPECT_EQ(l.P.Caption, QString::fromUtf8("Importación de Proveedores de Contabilidad."));
  l.P.txtEmp = "3";
  l.ImportaCuentas();
  EXPECT_EQ(cliente(7)[0], "40000007");
  EXPECT_EQ(script.last().text, "Proceso de traspaso terminado");

  // The address-register row from a listing row, the province code rule.
  e.principal().execute("DELETE FROM Rakoval.dbo.DirCon");
  for (const auto& [cpo, cpro] : std::vector<std::pair<QString, QString>>{{"28001", "28"}, {"1", "0"}, {"A8001", "0"}}) {
    std::vector<db::Column> columnas;
    std::vector<QVariant> fila;
    for (const char* c : {"May_nif", "dir_ape1", "dir_ape2", "dir_nom", "Dir_sig", "Dir_dom", "Dir_num", "Dir_pis",
                          "dir_pue", "Dir_esc", "Dir_cpo", "dir_pob", "dir_pro", "Dir_tel", "Dir_fax", "dir_email"}) {
      columnas.push_back({c});
      fila.push_back(QString());
    }
    fila[0] = "N" + cpo;
    fila[1] = "D'ARC";
    fila[10] = cpo;
    auto rs = db::Recordset::fromRows(columnas, {fila});
    rs.moveFirst();
    l.InsertaDireccion(rs);
    EXPECT_EQ(e.principal().query("SELECT dir_cpro FROM Rakoval.dbo.DirCon WHERE dir_nif = ?", {"N" + cpo})->value(0)
                  .toString().trimmed(),
              cpro);
  }
}

TEST_F(Importa, MissingDatabaseAndWindow) {
  ScriptedMessages script;
  script.allowUnscripted();
  l.Carga();
  l.P.txtEmp = "8";
  EXPECT_FALSE(l.ValidaEmpresa(1, true));
  EXPECT_EQ(script.last().text, " No existe la empresa de Contabilidad en el servidor especificado");
  EXPECT_EQ(l.P.Foco, "txtEmp");
  frmImpCli w("O");
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Importación de Clientes de Estimación."));
  w.show();
  w.grab().save(QCoreApplication::applicationDirPath() + "/exchange_frmImpCli.png");
}

}  // namespace
