// Client export: the rows of ExClientes from the template the installer lays
// out (range, account longer than three characters, register entry or none,
// account order), two runs alike, a failed run keeping the table before, an
// export file without the client template, the checks, and the window.

#include "accounting/exchange/frmExpFacLogica.h"
#include "exchange/clients/frmExpCli.h"
#include "files/FicheroSaliente.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "startup/Instalacion.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using exchange::clients::frmExpCli;
using exchange::clients::frmExpCliLogica;
using testing_support::ScriptedMessages;

namespace {

const QString kExito = QString::fromUtf8("Proceso de Exportación Terminado Satisfactoriamente");

class ExportaClientes : public ::testing::Test {
 protected:
  void SetUp() override {
    l.Carga();
    QDir(paths::root()).mkpath("exporta");
    l.P.txtRuta = "C:\\exporta";
    e.bd().execute("INSERT INTO clientes (Cli_cod, Cli_ccta, Cli_Nif, Cli_NDirCli) VALUES "
                   "(1, '43000001', 'B1', 0), (2, '430', 'B2', 0), (3, '4300003', 'B3', 0), (4, NULL, 'B4', 0), "
                   "(5, '43000005', 'B5', 1), (9, '43000009', 'B9', 0)");
    db::Connection r(e.servidor.connectionString("Rakoval"));
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_nom, Dir_Raz, Dir_sig, Dir_dom, dir_num, Dir_pis, Dir_pue, "
              "Dir_esc, Dir_cpo, Dir_pob, Dir_pro, Dir_tel, Dir_fax) VALUES "
              "('B1', 0, 'ANA', 'TALLER O''NEILL', 'CL', 'MAYOR', '12', '2', 'B', '1', '28001', 'MADRID', 'MADRID', "
              "'911111111', '922222222'), "
              "('B5', 1, 'LUIS', 'FERRETERIA', 'AV', 'SOL', '3', '', '', '', '41001', 'SEVILLA', 'SEVILLA', '', '')");
    l.P.Txtcli0 = "1";
    l.P.Txtcli1 = "5";
  }
  void TearDown() override { MMain::RutaPrograma.clear(); }
  void instala() {
    Instalacion::Opciones o;
    o.datos = testing_support::sourceDir() + "/data";
    QStringList informe;
    ASSERT_TRUE(Instalacion::Instala(o, informe)) << informe.join("\n").toStdString();
    MMain::RutaPrograma = "c:\\Tornal\\TNFAC21";
  }
  std::vector<QStringList> filas() {
    db::Connection c(l.Conexion);
    auto rs = c.query("SELECT " + frmExpCliLogica::Columnas().join(", ") + " FROM ExClientes");
    std::vector<QStringList> r;
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString();
      r.push_back(f);
    }
    return r;
  }

  empresa_prueba::Empresa e;
  frmExpCliLogica l;
};

const std::vector<QStringList> kFilas = {
    {"43000001", "B1", "ANA", "TALLER O'NEILL", "CL", "MAYOR", "12", "2", "B", "1", "28001", "MADRID", "MADRID",
     "911111111", "922222222"},
    {"43000005", "B5", "LUIS", "FERRETERIA", "AV", "SOL", "3", "", "", "", "41001", "SEVILLA", "SEVILLA", "", ""},
    {"4300003", "B3", "", "", "", "", "", "", "", "", "", "", "", "", ""},
};

TEST_F(ExportaClientes, DesdeLaPlantillaInstaladaDosVecesIgual) {
  instala();
  for (int vez = 0; vez < 2; ++vez) {
    ScriptedMessages script;
    script.allowUnscripted();
    ASSERT_TRUE(l.Exporta());
    EXPECT_EQ(script.last().text, kExito);
    EXPECT_EQ(filas(), kFilas) << vez;
    EXPECT_EQ(l.Exportados, 3);
  }
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "ExpF", Configuracion::ZerorivuIni), "C:\\exporta");
  EXPECT_TRUE(QFile::exists(frmExpFacLogica::FicheroExportacion("C:\\exporta")));
  // The template table itself is never written.
  db::Connection c(l.Conexion);
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM MiClientes")->value(0).toInt(), 0);
}

TEST_F(ExportaClientes, UnaExportacionFallidaConservaLaTablaAnterior) {
  instala();
  {
    ScriptedMessages script;
    script.allowUnscripted();
    ASSERT_TRUE(l.Exporta());
  }
  // The file's template loses a column: the inserts of the next run fail.
  {
    db::Connection c(l.Conexion);
    c.execute("DROP TABLE MiClientes");
    c.execute("CREATE TABLE MiClientes (Ex_Cta NVARCHAR(12), Ex_Nif NVARCHAR(15))");
  }
  l.P.Txtcli1 = "9";
  {
    ScriptedMessages script;
    script.allowUnscripted();
    EXPECT_FALSE(l.Exporta());
    bool error = false;
    for (const auto& r : script.asked()) {
      EXPECT_NE(r.text, kExito);
      error = error || r.text.startsWith(QString::fromUtf8("Nº Error: "));
    }
    EXPECT_TRUE(error);
  }
  EXPECT_EQ(filas(), kFilas);
}

TEST_F(ExportaClientes, FicheroSinPlantillaDeClientes) {
  // An older office's export file holds only the invoice templates.
  instala();
  {
    ScriptedMessages script;
    script.allowUnscripted();
    frmExpFacLogica f;
    ASSERT_TRUE(f.PreparaFicheroExportacion("C:\\exporta"));
    db::Connection c(f.Conexion);
    c.execute("DROP TABLE MiClientes");
  }
  ScriptedMessages script;
  script.allowUnscripted();
  ASSERT_TRUE(l.Exporta());
  EXPECT_EQ(filas(), kFilas);
}

// The template's copy takes the export file's name only when it is whole: a
// copy left by a run that stopped (its private file) is never reused and goes.
TEST_F(ExportaClientes, LaCopiaDeLaPlantillaSoloSeColocaEntera) {
  instala();
  const QString destino = frmExpFacLogica::FicheroExportacion("C:\\exporta");
  const QString plantilla = paths::join(paths::local(MMain::RutaPrograma), QFileInfo(destino).fileName());
  QFile t(plantilla);
  ASSERT_TRUE(t.open(QIODevice::ReadOnly));
  const QByteArray entera = t.readAll();
  t.close();
  QFile resto(ficheros::NombrePrivado(destino));
  ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
  resto.write(entera.left(entera.size() / 3));
  resto.close();
  ScriptedMessages script;
  script.allowUnscripted();
  ASSERT_TRUE(l.Exporta());
  EXPECT_EQ(script.last().text, kExito);
  EXPECT_EQ(filas(), kFilas);
  EXPECT_FALSE(QFileInfo::exists(ficheros::NombrePrivado(destino)));
  EXPECT_EQ(QFileInfo(plantilla).size(), entera.size());
}

TEST_F(ExportaClientes, Comprobaciones) {
  const struct {
    QString ruta, ini, fin;
    const char *mensaje, *foco;
  } casos[] = {
      {"", "1", "5", "La ruta de datos no es valida", "txtRuta"},
      {"C:\\no\\existe", "1", "5", "La Ruta especificada no se encuentra disponible", "txtRuta"},
      {"C:\\exporta", "5", "2", "El Código de Cliente Inicial no puede ser superior a la Final", "Txtcli_0"},
  };
  for (const auto& c : casos) {
    ScriptedMessages script;
    l.P = {};
    l.P.txtRuta = c.ruta;
    l.P.Txtcli0 = c.ini;
    l.P.Txtcli1 = c.fin;
    script.button(1);
    EXPECT_FALSE(l.Exporta());
    EXPECT_EQ(script.last().text, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(l.P.Foco, c.foco);
  }
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "ExpF", Configuracion::ZerorivuIni), "");
  EXPECT_FALSE(QFile::exists(frmExpFacLogica::FicheroExportacion("C:\\exporta")));
  // A blank client field asks the picker; left without a choice, the focus stays.
  QStringList pedidos;
  l.EligeCliente = [&](const QString& t) {
    pedidos << t;
    return QStringLiteral("-1");
  };
  l.P.Txtcli0 = "";
  EXPECT_FALSE(l.ValidaCampos(0, false));
  EXPECT_EQ(l.P.Foco, "Txtcli_0");
  l.EligeCliente = [&](const QString& t) {
    pedidos << t;
    return QStringLiteral("3");
  };
  l.P.Txtcli1 = "FERR";
  EXPECT_TRUE(l.ValidaCampos(1, false));
  EXPECT_EQ(l.P.Txtcli1, "3");
  EXPECT_EQ(pedidos, (QStringList{"", "FERR"}));
  // A drive letter alone becomes "D:".
  QDir(paths::root()).mkpath("D");
  l.P.txtRuta = "D";
  EXPECT_TRUE(l.ValidaCampos(2, false));
  EXPECT_EQ(l.P.txtRuta, "D:");
}

TEST_F(ExportaClientes, Ventana) {
  auto* w = frmExpCli::Abre();
  EXPECT_EQ(frmExpCli::Abre(), w);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Exportación de Clientes"));
  EXPECT_EQ(w->Txtcli0->text(), "1");
  EXPECT_EQ(w->Txtcli1->text(), "999999");
  w->grab().save(QCoreApplication::applicationDirPath() + "/exchange_frmExpCli.png");
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
