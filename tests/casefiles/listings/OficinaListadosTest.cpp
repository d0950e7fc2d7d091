// The case-file listings printed with the definitions an office laid out by
// MorvanInstala carries: each of the twelve reports found in the installed
// program folder, and each listing's PDF showing its rows and formulas.

#include "ListadosPrueba.h"
#include "casefiles/listings/EntregaDocuLogica.h"
#include "casefiles/listings/ListadosExpedientes.h"
#include "support/ScriptedMessages.h"
#include "support/OficinaInstalada.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace casefiles::listados_exp;

TEST(OficinaListadosExpedientes, TheInstalledDefinitionsPrintEachListing) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  const QString programa = raiz.path() + "/Tornal/TNFAC21";

  listados_prueba::ConInformes e;
  testing_support::ScriptedMessages msgs;
  MMain::RutaPrograma = programa;
  for (const QString& n : listados_prueba::kInformesExpedientes) {
    const QString f = MICrystal::FicheroDefinicion(n + ".rpt");
    ASSERT_FALSE(f.isEmpty()) << n.toStdString();
    EXPECT_TRUE(f.startsWith(programa)) << f.toStdString();
  }
  auto texto = [&] { return e.informes.Texto().simplified(); };
  auto contiene = [&](const QString& t, std::initializer_list<const char*> partes) {
    for (const char* s : partes)
      EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << e.informes.Informe().toStdString() << ": " << s << "\n"
                                                   << t.toStdString();
  };

  casefiles::entrega::EntregaDocuLogica d(QDate(2021, 3, 31));
  d.C().txtFInicio = QDate(2021, 3, 1);
  d.C().chkNotaEntrega = false;
  ASSERT_EQ(d.CargaExpedientes(), 3);
  ASSERT_TRUE(d.RegistraEntrega(false));
  contiene(texto(), {"ENTREGA DE DOCUMENTACIÓN", "Colaborador: Todos", "Fecha entrega: 31/03/2021",
                     "CLIENTE VEINTE CARLOS", "Total expedientes entregados: 3"});

  EstGes g(QDate(2021, 3, 31));
  g.FIni = QDate(2021, 3, 1);
  ASSERT_TRUE(g.Listar(false));
  contiene(texto(), {"7 - EMPRESA DE PRUEBA", "Meses 03 a 03", "Colaborador: 30 AGENTE TREINTA ANA", "TRANSFERENCIA"});
  g.chkDesglose = true;
  g.estado = 9;
  ASSERT_TRUE(g.Listar(false));
  contiene(texto(), {"ESTADÍSTICAS DE GESTIONES (DESGLOSE)", "EN CURSO", "Document. en Admon", "Meses 03 a 03"});

  ExpEst x;
  x.estado = 10;
  x.SigueEstado();
  ASSERT_TRUE(x.Listar(false));
  EXPECT_EQ(e.informes.Informe(), "LExpEstSql.rpt");
  contiene(texto(), {"LISTADO DE EXPEDIENTES POR ESTADO", "Estado: 10 - Todos", "Estado: 1", "UNO", "A - 15"});
  x.estado = 1;
  x.SigueEstado();
  ASSERT_TRUE(x.Listar(false));
  EXPECT_EQ(e.informes.Informe(), "LExpEstSqlOrd.rpt");
  contiene(texto(), {"Estado: 1 - Pendiente Duderear.", "UNO", "CLIENTE VEINTE CARLOS"});

  TotExp t;
  for (int i = 0; i < 6; ++i) {
    t.chkDesConce = i >= 3;
    t.chkAgrAge = i % 3 == 1;
    t.chkAgrCli = i % 3 == 2;
    ASSERT_TRUE(t.Listar(false)) << i;
    contiene(texto(), {"LISTADO DE TOTALES DE EXPEDIENTES", "UNO", "CLIENTE VEINTE CARLOS", i >= 3 ? "100,50" : "130,75"});
  }

  CtrTiempo c;
  ASSERT_TRUE(c.Listar(false));
  contiene(texto(), {"CONTROL DE TIEMPOS", "Por clientes", "7 - EMPRESA DE PRUEBA", "CLIENTE VEINTE CARLOS", "3,75"});
}

// A client's name of 97 characters: each listing prints of it what its box
// holds, and the column beside it reads whole on the same line (no text
// runs into the next column).
TEST(OficinaListadosExpedientes, ALongClientNameIsCutToItsBox) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  listados_prueba::ConInformes e;
  testing_support::ScriptedMessages msgs;
  MMain::RutaPrograma = raiz.path() + "/Tornal/TNFAC21";
  const QString ape1 = "CLIENTE DE NOMBRE LARGUISIMO EN LISTADOS", ape2 = "CON DOS APELLIDOS COMPUESTOS Y MAS,",
                nom = "CARLOS ALBERTO MARIA";
  const QString nombre = ape1 + " " + ape2 + " " + nom;
  ASSERT_EQ(nombre.size(), 97);
  e.principal_().execute("UPDATE Rakoval.dbo.DirCon SET dir_ape1 = ?, dir_ape2 = ?, dir_nom = ? WHERE Dir_Nif = ?",
                         {ape1, ape2, nom, "20000000C"});
  // The lines of the PDF that show the name's start, each checked.
  auto lineas = [&](const char* listado, const QString& vecino) {
    const QString texto = e.informes.Texto();
    int vistas = 0;
    for (const QString& l : texto.split('\n')) {
      if (!l.contains("CLIENTE DE NOMBRE")) continue;
      ++vistas;
      EXPECT_FALSE(l.contains(nombre)) << listado << ": " << l.toStdString();
      EXPECT_FALSE(l.contains("CARLOS ALBERTO")) << listado << ": " << l.toStdString();
      EXPECT_TRUE(l.contains(QRegularExpression(vecino))) << listado << ": " << l.toStdString();
    }
    EXPECT_GT(vistas, 0) << listado << "\n" << texto.toStdString();
  };

  casefiles::entrega::EntregaDocuLogica d(QDate(2021, 3, 31));
  d.C().txtFInicio = QDate(2021, 3, 1);
  d.C().chkNotaEntrega = false;
  ASSERT_EQ(d.CargaExpedientes(), 3);
  ASSERT_TRUE(d.RegistraEntrega(false));
  lineas("lEntregaDocu", "CLIENTE DE NOMBRE[^ ]*( [^ ]+)* +1234ABC");

  ExpEst x;
  x.estado = 1;
  x.SigueEstado();
  ASSERT_TRUE(x.Listar(false));
  lineas("LExpEstSqlOrd", "CLIENTE DE NOMBRE[^ ]*( [^ ]+)* +TRANSFERENCIA ");
  x.estado = 10;
  x.SigueEstado();
  ASSERT_TRUE(x.Listar(false));
  lineas("LExpEstSql", "CLIENTE DE NOMBRE[^ ]*( [^ ]+)* +(TRANSFERENCIA|MATRICULACION) ");

  TotExp t;
  ASSERT_TRUE(t.Listar(false));
  lineas("lTExpSQL", "CLIENTE DE NOMBRE[^ ]*( [^ ]+)* +[0-9.]+,[0-9][0-9]( |$)");
}
