// The traffic desk without a screen: each view's statement and columns, the
// kinds of the "Consulta" view (rows dropped by inner joins), the periods
// around a fixed today, the typed filters and their sentinels, the counter,
// the value texts, and the platform marks of two workstations (also two
// processes marking at once).

#include "casefiles/desk/EscritorioTrafico.h"
#include "EscritorioPrueba.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>

namespace {

using casefiles::EscritorioTrafico;
using escritorio_prueba::Escritorio;
using escritorio_prueba::kHoy;
QString u(const char* s) { return QString::fromUtf8(s); }
TEST(EscritorioTrafico, TablesCombosAndValueTexts) {
  EXPECT_EQ(EscritorioTrafico::Columnas(1).size(), 16u);
  EXPECT_EQ(EscritorioTrafico::Columnas(2).size(), 3u);
  EXPECT_EQ(EscritorioTrafico::Columnas(3).size(), 17u);
  EXPECT_EQ(EscritorioTrafico::Columnas(4).size(), 23u);
  EXPECT_EQ(EscritorioTrafico::Columnas(5).size(), 21u);
  EXPECT_EQ(EscritorioTrafico::Columnas(5)[5].Titulo, u("F. 1ª matr."));
  EXPECT_EQ(EscritorioTrafico::EntradasImpreso(1), QStringList{"Expedientes"});
  EXPECT_EQ(EscritorioTrafico::EntradasImpreso(4).size(), 10);
  const std::vector<std::pair<QString, int>> tipos = {{"1. Transmisiones", 1},       {u("15. Dup. Per. Circulación"), 15},
                                                      {"19. Not. Cond. Habitual", 19}, {"Expedientes", 0},
                                                      {"", 0}};
  for (const auto& [t, k] : tipos) EXPECT_EQ(EscritorioTrafico::TipoGestionImpreso(t), k) << t.toStdString();
  EXPECT_EQ(EscritorioTrafico::TextoTipoTramite("2"), "2 - Prorraga");
  EXPECT_EQ(EscritorioTrafico::TextoTipoTramite("19"), u("19 - Notificación de  Conductor Habitual"));
  EXPECT_EQ(EscritorioTrafico::TextoTipoTramite("20"), "20");
  EXPECT_EQ(EscritorioTrafico::TextoEstadoExpediente("2"), "2- Liquidado");
  EXPECT_EQ(EscritorioTrafico::TextoTipoGestion("2"), "2 - Prorroga");
  EXPECT_EQ(EscritorioTrafico::TextoTipoGestion("0"), "0");
  for (const auto& [k, x] : std::vector<std::pair<int, int>>{{1, 2}, {3, 3}, {4, 4}, {5, 0}, {9, 0}, {0, 0}})
    EXPECT_EQ(EscritorioTrafico::TipoExportacion(k), x) << k;
  EXPECT_EQ(EscritorioTrafico::Contador(0, 0), "0   de   0");
  EXPECT_EQ(EscritorioTrafico::Contador(5, 0), "0   de   0");
  const QLocale l;
  EXPECT_EQ(EscritorioTrafico::Contador(1, 1234567), "1   de   " + l.toString(1234567LL));
}

// Each kind of the "Consulta" view: the rows (inner joins drop some), the
// columns shown, the caption of column 11 and the mark buttons.
TEST(EscritorioTrafico, ConsultaByKindListsColumnsAndButtons) {
  Escritorio f;
  struct Caso {
    const char* impreso;
    QList<int> filas;
    std::set<int> columnas;
    const char* titulo11;
  };
  const std::vector<Caso> casos = {
      {"1. Transmisiones", {101, 102, 103}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18}, "Cód Electrónico"},
      {"4. Bajas", {104}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18}, "Cód Electrónico"},
      {"3. Matriculación", {105}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16, 18}, "Cód Electrónico"},
      {"9. Solicitud datos", {107}, {1, 2, 3, 4, 5, 6, 7, 8, 17, 18}, "Cód Electrónico"},
      {"5. Duplicados", {109}, {1, 3, 4, 5, 6, 7, 8, 10, 15, 18}, "Cód Electrónico"},
      {"15. Dup. Per. Circulación", {110}, {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 18}, "Cód Electrónico"},
      {"16. Informe de Vehículos", {111}, {1, 2, 3, 4, 5, 6, 7, 8, 18}, "Cód Electrónico"},
      {"17. N. Alta/Rehabilitación", {112}, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 15, 18}, "Trámite"},
      {"18. Permiso temporal", {113}, {1, 2, 3, 4, 5, 6, 7, 8, 18}, "Cód Electrónico"},
      {"19. Not. Cond. Habitual", {114}, {1, 3, 4, 5, 6, 7, 8, 10, 15, 18}, "Cód Electrónico"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.impreso);
    f.consulta(u(c.impreso));
    EXPECT_EQ(f.lista(4), c.filas);
    EXPECT_EQ(f.visibles(), c.columnas);
    EXPECT_EQ(f.e.TituloTra11, u(c.titulo11));
    const auto b = f.e.ColocaBotones(4);
    const bool marca = c.columnas.count(0) > 0;
    EXPECT_TRUE(b.Siga);
    EXPECT_FALSE(b.Avi);
    EXPECT_EQ(b.Env, marca);
    EXPECT_EQ(b.Marca, marca);
  }
  // The fields of a kind: fee, electronic code, the mark, the null end date.
  f.consulta("1. Transmisiones");
  auto rs = f.bd().query(f.e.SentenciaVista(4));
  ASSERT_TRUE(rs->find("Exp_num", 101));
  EXPECT_EQ(rs->value("Tasa").toString().trimmed(), "T101");
  EXPECT_EQ(rs->value("Trans_CeTrans").toString().trimmed(), "E1");
  EXPECT_EQ(rs->value("dir_ape1").toString().trimmed(), "O'NEILL");
  EXPECT_EQ(rs->value("marcasiga").toInt(), 0);
  EXPECT_TRUE(rs->isNull("Exp_fin"));
  ASSERT_TRUE(rs->find("Exp_num", 102));
  EXPECT_TRUE(rs->isNull("Tasa"));
  f.consulta(u("17. N. Alta/Rehabilitación"));
  EXPECT_EQ(f.textos("Trans_cetrans"), QStringList{"Alta de Baja Temp."});
  f.consulta("9. Solicitud datos");
  EXPECT_EQ(f.textos("Jefatura"), QStringList{"MADRID"});

  // Collaborator and vehicle ticked: inner joins keep 101 and 103 only (102
  // has neither); kinds 16 and 18 untick and disable "Ver Vehículo".
  f.consulta("1. Transmisiones");
  f.e.VerColaborador = f.e.VerVehiculo = true;
  EXPECT_EQ(f.lista(4), (QList<int>{101, 103}));
  EXPECT_EQ(f.textos("Agente"), (QStringList{"AGENTE UNO PACO", "AGENTE UNO PACO"}));
  EXPECT_EQ(f.textos("Modelo"), (QStringList{"IBIZA", "IBIZA"}));
  EXPECT_TRUE(f.e.VisibleTra[19] && f.e.VisibleTra[22]);
  EXPECT_TRUE(f.e.AmbasBarras());
  f.e.CambiaImpreso(u("16. Informe de Vehículos"));
  f.e.VerColaborador = false;
  EXPECT_EQ(f.lista(4), QList<int>{111});
  EXPECT_FALSE(f.e.VerVehiculo);
  EXPECT_FALSE(f.e.VerVehiculoHabilitado);
  EXPECT_FALSE(f.e.VisibleTra[21]);
  f.e.CambiaImpreso("1. Transmisiones");
  EXPECT_TRUE(f.e.VerVehiculoHabilitado);
  // Order by a column's field, ascending.
  const QList<int> porApellido = f.lista(4, 6);
  ASSERT_EQ(porApellido.size(), 3);
  EXPECT_EQ(porApellido[0], 102);
}

TEST(EscritorioTrafico, CaseFilesViewJoinsAndMandate) {
  Escritorio f;
  f.e.MuestraVista(1);
  f.e.Periodo = 5;
  f.e.Estado = 3;  // never filters view 1
  EXPECT_EQ(f.lista(1), (QList<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114}));
  auto rs = f.bd().query(f.e.SentenciaVista(1));
  ASSERT_TRUE(rs->find("exp_num", 101));
  EXPECT_EQ(rs->value("EstadoMandato").toString().trimmed(), "Recibido");
  EXPECT_TRUE(rs->isNull("Exp_fin"));
  EXPECT_EQ(rs->value("Gestion").toString().trimmed(), "1 - GESTION 1");
  ASSERT_TRUE(rs->find("exp_num", 102));
  EXPECT_EQ(rs->value("EstadoMandato").toString().trimmed(), "Pendiente Firma");
  ASSERT_TRUE(rs->find("exp_num", 103));
  EXPECT_EQ(rs->value("EstadoMandato").toString().trimmed(), "Pendiente Recibir");
  EXPECT_FALSE(f.e.VisibleExp[11] || f.e.VisibleExp[13]);
  f.e.VerColaborador = true;
  EXPECT_EQ(f.lista(1), (QList<int>{101, 103}));
  EXPECT_TRUE(f.e.VisibleExp[11] && f.e.VisibleExp[12] && !f.e.VisibleExp[13]);
  f.e.VerColaborador = false;
  f.e.VerVehiculo = true;
  EXPECT_EQ(f.lista(1), (QList<int>{101, 103, 105, 109, 110, 112, 114}));
  // Views 2: every procedure.
  EXPECT_EQ(f.lista(2).size(), 10);
}

// Periods around 31/03/2021 by start date, and the state of view 4.
TEST(EscritorioTrafico, PeriodsAndStateFilter) {
  Escritorio f;
  f.e.MuestraVista(4);
  f.e.CambiaImpreso("1. Transmisiones");
  struct Caso {
    int periodo;
    std::optional<QDate> desde, hasta;
    QList<int> filas;
  };
  const std::vector<Caso> casos = {
      {0, {}, {}, {101}},
      {1, {}, {}, {101}},
      {2, {}, {}, {101, 102}},  // 31 March: from 28 February
      {3, {}, {}, {101, 102, 103}},
      {4, {}, {}, {101}},                                   // both dates empty: today alone
      {4, {}, QDate(2021, 2, 28), {102, 103}},              // only "hasta": from a year back
      {4, QDate(2021, 2, 28), {}, {101, 102}},              // only "desde": up to today
      {4, QDate(2021, 2, 27), QDate(2021, 2, 27), {103}},
      {5, {}, {}, {101, 102, 103}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.periodo);
    f.e.Periodo = c.periodo;
    f.e.Desde = c.desde;
    f.e.Hasta = c.hasta;
    EXPECT_EQ(f.lista(4), c.filas);
  }
  f.e.Periodo = 2;
  EXPECT_TRUE(f.e.FiltroFechasEstado().contains(db::dateLiteral(QDate(2021, 2, 28))));
  f.e.Periodo = 5;
  EXPECT_EQ(f.e.FiltroFechasEstado(), "");
  f.e.Estado = 3;  // "2 - Liquidado"
  EXPECT_EQ(f.lista(4), QList<int>{102});
  f.e.Periodo = 2;
  EXPECT_EQ(f.lista(4), QList<int>{102});
  f.e.Estado = 0;
  f.e.Con = 2;  // presentation date
  EXPECT_EQ(f.lista(4), (QList<int>{101, 102}));
}

TEST(EscritorioTrafico, VehicleAndPersonFilters) {
  Escritorio f;
  f.e.MuestraVista(5);
  EXPECT_TRUE(f.textos("ref_cod").isEmpty());  // every box empty, "Ver todos" unticked
  f.e.Todos = true;
  EXPECT_EQ(f.textos("ref_cod").size(), 2);
  EXPECT_EQ(f.e.FiltroVehiculos(), "");
  auto rs = f.bd().query(f.e.SentenciaVista(5));
  ASSERT_TRUE(rs->find("ref_cod", "9999ZZZ"));
  EXPECT_TRUE(rs->value("dir_nif").toString().trimmed().isEmpty());
  EXPECT_TRUE(rs->isNull("ref_fcom"));
  f.e.Ape1 = "O'NE";
  EXPECT_EQ(f.textos("ref_cod"), QStringList{"1234ABC"});
  EXPECT_FALSE(f.e.Todos);
  f.e.Ape1.clear();
  f.e.Marca = "S_A";  // the user's wildcard keeps its meaning
  EXPECT_EQ(f.textos("ref_cod"), QStringList{"1234ABC"});
  f.e.Marca.clear();
  f.e.Mat = "1234AB";  // the plate must match exactly
  EXPECT_TRUE(f.textos("ref_cod").isEmpty());
  f.e.Mat = "'; DROP TABLE Referen; --";
  EXPECT_TRUE(f.textos("ref_cod").isEmpty());
  EXPECT_EQ(f.cuenta("Referen"), 2);

  f.e.MuestraVista(3);
  EXPECT_TRUE(f.lista(3).isEmpty());
  EXPECT_TRUE(f.e.FiltroPersonas().contains("-33"));
  f.e.TodosP = true;
  EXPECT_EQ(f.lista(3), (QList<int>{20, 21, 30}));
  f.e.Ape1P = "O'NEILL";
  EXPECT_EQ(f.lista(3), QList<int>{20});
  f.e.Ape1P.clear();
  f.e.CpP = "99999";  // takes no part
  f.e.ProP = "lu";
  EXPECT_EQ(f.lista(3), (QList<int>{21, 30}));
}

// A mark belongs to the workstation that set it.
TEST(EscritorioTrafico, MarksOfTwoWorkstations) {
  Escritorio f;
  f.bd().execute("UPDATE Expedien SET MarcaSiga = -1, Usu = 'PC02' WHERE Exp_num IN (101, 102)");
  f.consulta("1. Transmisiones");
  auto marcas = [&] {
    QList<int> r;
    for (auto rs = f.bd().query(f.e.SentenciaVista(4)); !rs->eof(); rs->moveNext())
      r << rs->value("marcasiga").toInt();
    return r;
  };
  EXPECT_EQ(marcas(), (QList<int>{0, 0, 0}));
  EXPECT_FALSE(f.e.HayExpedientesMarcados(f.bd()));
  // The space bar on 101, shown unmarked, takes the mark over.
  f.e.CambiaMarca(f.bd(), 101, 0);
  EXPECT_EQ(marcas(), (QList<int>{-1, 0, 0}));
  EXPECT_EQ(f.valor("SELECT Usu FROM Expedien WHERE Exp_num = 101").toString().trimmed(), "PC01");
  EXPECT_TRUE(f.e.HayExpedientesMarcados(f.bd()));
  f.e.Periodo = 0;  // today: 101 is still in
  EXPECT_TRUE(f.e.HayExpedientesMarcados(f.bd()));
  f.e.Estado = 3;  // only 102
  EXPECT_FALSE(f.e.HayExpedientesMarcados(f.bd()));
  f.e.Estado = 0;
  f.e.Periodo = 5;
  // Unmarking all leaves PC02's mark on 102.
  f.e.MarcaTodos(f.bd(), {101, 102, 103}, false);
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1 AND Usu = 'PC02'"), 1);
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1"), 1);
  f.e.MarcaTodos(f.bd(), {101, 102, 103}, true);
  EXPECT_EQ(marcas(), (QList<int>{-1, -1, -1}));
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1 AND Usu = 'PC01'"), 3);
  f.e.CambiaMarca(f.bd(), 102, -1);
  EXPECT_EQ(marcas(), (QList<int>{-1, 0, -1}));
  f.e.MarcaTodos(f.bd(), {}, true);  // nothing listed, nothing written
}

// Two workstations mark, unmark and mark again at once: each keeps its own.
TEST(EscritorioTrafico, TwoProcessesMarkAllAtOnce) {
  Escritorio f;
  for (int n = 1000; n < 1400; ++n)
    f.bd().execute("INSERT INTO Expedien (Exp_num, Exp_ges, MarcaSiga, Usu) VALUES (?, 1, 0, '')", {n});
  QTemporaryDir carpeta;
  std::vector<std::unique_ptr<QProcess>> p;
  const std::vector<QStringList> args = {{"PCA", "1000", "1199", "1099"}, {"PCB", "1200", "1399", "1399"}};
  for (const auto& a : args) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_MARCAS, QStringList{MMain::ConexionEmpresa, carpeta.path()} + a);
  }
  QFile(carpeta.filePath("sigue")).open(QIODevice::WriteOnly);
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1 AND Usu = 'PCA'"), 100);
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1 AND Usu = 'PCA' AND Exp_num BETWEEN 1000 AND 1099"), 100);
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1 AND Usu = 'PCB'"), 200);
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1"), 300);
}

}  // namespace

namespace {

// View 5 over many vehicles: each vehicle finds its holder by the client's
// key (on the embedded engine a search, not a scan of every client per
// vehicle, which took seconds at 3,000 vehicles), and every holder is found.
TEST(EscritorioTrafico, EveryVehicleFindsItsHolderByTheClientsKey) {
  Escritorio f;
  {
    db::Transaction t(f.bd());
    for (int i = 1000; i < 1300; ++i) {
      f.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (?, ?, 0)", {i, QString("N%1").arg(i)});
      f.bd().execute("INSERT INTO Referen (Ref_cod, Ref_Cli) VALUES (?, ?)", {QString("M%1").arg(i), QString::number(i)});
    }
    t.commit();
  }
  for (int i = 1000; i < 1300; ++i)
    f.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1) VALUES (?, 0, 'TITULAR')",
                          {QString("N%1").arg(i)});
  // A vehicle whose client is written "01000" names no client, on either
  // engine: the code is compared as the text it is written as.
  f.bd().execute("INSERT INTO Referen (Ref_cod, Ref_Cli) VALUES ('CERO', '01000')");
  f.e.Todos = true;
  int titulares = 0;
  for (auto rs = f.bd().query(f.e.SentenciaVista(5)); !rs->eof(); rs->moveNext()) {
    if (rs->value("dir_ape1").toString() == "TITULAR") ++titulares;
    if (rs->value("ref_cod").toString() == "CERO") {
      EXPECT_TRUE(rs->value("dir_nif").toString().isEmpty());
    }
  }
  EXPECT_EQ(titulares, 300);
  if (f.bd().engine() == db::Engine::SQLite) {
    QStringList plan;
    for (auto rs = f.bd().query("EXPLAIN QUERY PLAN " + f.e.SentenciaVista(5)); !rs->eof(); rs->moveNext())
      plan << rs->value(3).toString();
    EXPECT_TRUE(plan.filter("SEARCH C USING").size() == 1) << plan.join(" | ").toStdString();
  }
}

}  // namespace
