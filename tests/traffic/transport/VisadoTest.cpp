// The goods transport visa record: the defaults of each kind, the save of the
// kind's own columns (the other kind's row of the case file kept), delete,
// leaving without saving and the remembered agent.

#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "traffic/PuestosTrafico.h"
#include "traffic/TraficoPrueba.h"
#include "traffic/transport/VisadoPrueba.h"
#include "traffic/transport/SolicitudVisado.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;
using transporte::SolicitudVisado;

struct Visado : visado_prueba::Visados {
  ScriptedMessages msgs;
  SolicitudVisado visado(std::uint8_t tipo) {
    SolicitudVisado s(bd(), tipo);
    s.Expe = 40;
    s.Clien = 123456;
    s.PantaSiga = true;
    return s;
  }
  QString valor(const char* columna, int tipo) {
    auto rs = bd().query(QString("SELECT ") + columna + " FROM Visado WHERE Exp_num = 40 AND VisTipo = ?", {tipo});
    return rs->eof() ? QStringLiteral("<no>") : rs->value(0).toString();
  }
  QString valorTexto(const QString& sql) {
    auto rs = bd().query(sql);
    return rs->eof() ? QStringLiteral("<no>") : rs->value(0).toString();
  }
  QStringList marcadas(const SolicitudVisado& s) {
    QStringList r;
    for (int i = 0; i <= 20; ++i)
      if (s.d.marca("Opt" + QString::number(i))) r << QString::number(i);
    return r;
  }
};

TEST(VisadoRegistro, EachKindsDefaults) {
  Visado t;
  auto p = t.visado(0);
  p.CargaVisado(QDate(2021, 3, 5));
  EXPECT_TRUE(p.Nueva);
  EXPECT_FALSE(p.Grabada);
  EXPECT_TRUE(t.msgs.asked().empty());
  EXPECT_EQ(t.marcadas(p), QStringList({"0", "1", "2", "3", "6"}));
  EXPECT_EQ(p.d.texto("Dato1"), "TRANSPORTES LUGO SL");
  EXPECT_EQ(p.d.texto("Dato5"), "RU NOVA 12   ");
  EXPECT_EQ(p.d.texto("Dato8"), "33333333P");
  EXPECT_EQ(p.d.fecha("Fecha1"), QDate(2019, 6, 1));
  EXPECT_EQ(p.d.fecha("Fecha2"), QDate(2021, 3, 5));
  EXPECT_EQ(p.d.texto("Dato10"), "LUGO");
  EXPECT_EQ(p.d.texto("Dato11"), "XAN GERENTE");
  EXPECT_EQ(p.d.texto("Dato13"), MMain::NomEmpresa30);
  EXPECT_EQ(p.d.texto("Dato14"), "B99999999");
  // The vehicle list was rebuilt.
  EXPECT_EQ(t.cuenta("RelVeh"), 1);

  // Private kind: the company as its own representative, no box; the
  // remembered agent.
  Ficini::GrabarValorIni("Emp7", "NomRep", "PEPE GESTOR", Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni("Emp7", "NifRep", "44444444A", Configuracion::ZerorivuIni);
  auto v = t.visado(1);
  v.CargaVisado();
  EXPECT_TRUE(t.marcadas(v).isEmpty());
  EXPECT_TRUE(v.d.texto("Dato8").isEmpty());
  EXPECT_EQ(v.d.texto("Dato11"), "TRANSPORTES LUGO SL");
  EXPECT_EQ(v.d.texto("Dato12"), "B27000001");
  EXPECT_EQ(v.d.texto("Dato13"), "PEPE GESTOR");
  EXPECT_EQ(v.d.texto("Dato14"), "44444444A");

  // No competence holder: none of those boxes, whatever the adscription.
  t.bd().execute("UPDATE Clientes SET Cli_NifCap = NULL");
  auto s = t.visado(0);
  s.CargaVisado();
  EXPECT_TRUE(t.marcadas(s).isEmpty());
  // A case file without a client: told, nothing filled.
  t.msgs.button(seam::Ok);
  auto n = t.visado(0);
  n.Expe = 41;
  n.CargaVisado();
  EXPECT_EQ(t.msgs.last().text, "No existen datos para poder crear el documento");
  EXPECT_TRUE(n.d.texto("Dato1").isEmpty());
}

TEST(VisadoRegistro, BothKindsOfOneCaseFileKeepTheirRowsAndThePrivateKindWritesItsBoxesOnly) {
  Visado t;
  auto p = t.visado(0);
  p.CargaVisado();
  ASSERT_TRUE(p.GrabaVisado());
  EXPECT_EQ(t.valor("Opt0", 0), "X");
  EXPECT_EQ(t.valor("Cli_cod", 0), "123456");
  auto v = t.visado(1);
  v.CargaVisado();
  ASSERT_TRUE(v.Nueva);
  v.d.pon("Opt12", true);
  v.d.pon("Dato1", QStringLiteral("PRIVADA"));
  ASSERT_TRUE(v.GrabaVisado());
  // The private row holds no public box.
  EXPECT_TRUE(t.valor("Opt0", 1).isEmpty());
  EXPECT_EQ(t.valor("Opt12", 1), "X");
  // Updates of each kind touch their own row.
  t.bd().execute("UPDATE Visado SET Opt0 = 'X', Opt15 = 'X' WHERE VisTipo = 1");
  auto v2 = t.visado(1);
  v2.CargaVisado();
  EXPECT_FALSE(v2.Nueva);
  EXPECT_TRUE(v2.d.marca("Opt12"));
  v2.d.pon("Dato1", QStringLiteral("PRIVADA 2"));
  v2.d.pon("Opt12", false);
  ASSERT_TRUE(v2.GrabaVisado());
  p.d.pon("Dato1", QStringLiteral("PUBLICA"));
  ASSERT_TRUE(p.GrabaVisado());
  EXPECT_EQ(t.valor("Dato1", 0), "PUBLICA");
  EXPECT_EQ(t.valor("Dato1", 1), "PRIVADA 2");
  EXPECT_EQ(t.valor("Opt12", 1), "");
  EXPECT_EQ(t.valor("Opt0", 1), "X");  // not the private kind's
  EXPECT_EQ(t.valor("Opt15", 1), "X");
  EXPECT_EQ(t.cuenta("Visado"), 2);
}

// Leaving a never-saved application removes what this window wrote only: a
// line another workstation added stays, a line this window edited goes.
TEST(VisadoRegistro, LeavingWithoutSavingRemovesOnlyWhatThisWindowWrote) {
  Visado t;
  auto p = t.visado(0);
  p.CargaVisado();
  ASSERT_EQ(t.cuenta("RelVeh"), 1);
  const std::int32_t mia = p.AnadeLinea({0, "5555EEE", "5", "MDP", {}, {}});
  ASSERT_EQ(p.ModificaLinea({mia, "5555EEE", "5", "MDP", {}, {}}, {mia, "5555EEF", "5", "MDP", {}, {}}).outcome,
            db::RecordSave::Written);
  transporte::AnadeLinea(t.bd(), 40, {0, "OTRO01", "9", "MDP", {}, {}}, ComunF12::IdentidadExpediente(t.bd(), 40));
  p.SaleSinGrabar();
  EXPECT_EQ(t.valorTexto("SELECT Matricula FROM RelVeh WHERE Exp_num = 40"), "OTRO01");
  EXPECT_EQ(t.cuenta("RelVeh"), 1);
}

// Two workstations on one case file: one leaves a new application without
// saving after the other stored its own: the stored row and its lines stay.
TEST(VisadoRegistro, LeavingWithoutSavingKeepsAnApplicationAnotherWorkstationStored) {
  Visado t;
  trafico_prueba::Puestos otro;
  otro.arranca("visado", "40", {"123456"});
  ASSERT_TRUE(otro.listos());
  auto aqui = t.visado(0);
  aqui.CargaVisado();
  ASSERT_TRUE(aqui.Nueva);
  aqui.d.pon("Dato1", QStringLiteral("GRABADA AQUI"));
  ASSERT_TRUE(aqui.GrabaVisado());
  otro.sigue();
  EXPECT_EQ(otro.termina(), QStringList({"salida"}));
  EXPECT_EQ(t.valor("Dato1", 0), "GRABADA AQUI");
  EXPECT_EQ(t.cuenta("RelVeh"), 1);
}

// A print saves a new application; another workstation then saves it: this
// window leaving without saving leaves what that one saved, and the lines.
TEST(VisadoRegistro, LeavingAfterAPrintKeepsWhatAnotherWorkstationSavedSince) {
  Visado t;
  auto aqui = t.visado(0);
  aqui.CargaVisado();
  ASSERT_TRUE(aqui.Nueva);
  aqui.d.pon("Dato1", QStringLiteral("IMPRESA AQUI"));
  ASSERT_TRUE(aqui.GrabaVisado());  // what the print does with a new application
  aqui.Grabada = false;
  const int lineas = t.cuenta("RelVeh");
  trafico_prueba::Puestos otro;
  otro.arranca("guardavisado", "40", {"123456"});
  ASSERT_TRUE(otro.listos());
  otro.sigue();
  EXPECT_EQ(otro.termina(), QStringList({"1"}));
  aqui.SaleSinGrabar();
  EXPECT_EQ(t.valor("Dato1", 0), "GUARDADA EN EL OTRO");
  EXPECT_EQ(t.cuenta("RelVeh"), lineas);

  // Printed and left with nothing saved elsewhere: the row goes.
  t.bd().execute("DELETE FROM Visado");
  auto sola = t.visado(0);
  sola.CargaVisado();
  sola.d.pon("Dato1", QStringLiteral("IMPRESA AQUI"));
  ASSERT_TRUE(sola.GrabaVisado());
  sola.Grabada = false;
  sola.SaleSinGrabar();
  EXPECT_EQ(t.valor("Dato1", 0), "<no>");
}

TEST(VisadoRegistro, DeleteLeaveWithoutSavingAndTheAgent) {
  Visado t;
  // A preview of a never-saved application stored it; leaving without
  // saving removes it and its lines, the other kind's row stays.
  t.bd().execute("INSERT INTO Visado (VisTipo, Exp_num, Dato1) VALUES (1, 40, 'OTRA')");
  auto p = t.visado(0);
  p.CargaVisado();
  ASSERT_TRUE(p.GrabaVisado());
  EXPECT_FALSE(p.Grabada);
  p.SaleSinGrabar();
  p.PonResultado(false);
  EXPECT_EQ(p.Tag, "0");
  EXPECT_EQ(t.valor("Dato1", 0), "<no>");
  EXPECT_EQ(t.valor("Dato1", 1), "OTRA");
  EXPECT_EQ(t.cuenta("RelVeh"), 0);

  // Delete: No keeps it; Yes removes it with its date and proposes anew.
  auto s = t.visado(0);
  s.CargaVisado(QDate(2021, 3, 5));
  ASSERT_TRUE(s.GrabaVisado());
  EXPECT_TRUE(t.valorTexto("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 40").startsWith("2021-03-05"));
  t.msgs.button(seam::No);
  EXPECT_FALSE(s.Borra());
  EXPECT_EQ(t.cuenta("Visado"), 2);
  t.msgs.button(seam::Yes);
  EXPECT_TRUE(s.Borra());
  EXPECT_EQ(t.cuenta("Visado"), 1);
  EXPECT_TRUE(s.Nueva);
  EXPECT_EQ(t.cuenta("RelVeh"), 1);  // rebuilt
  EXPECT_TRUE(t.valorTexto("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 40").startsWith("1900-01-01"));

  // The agent: the company's name writes nothing, another is remembered.
  s.RecuerdaGestor();
  EXPECT_TRUE(Ficini::LeerValorIni("Emp7", "NomRep", Configuracion::ZerorivuIni).isEmpty());
  s.d.pon("Dato13", QStringLiteral("OTRO GESTOR"));
  s.d.pon("Dato14", QStringLiteral("55555555K"));
  s.RecuerdaGestor();
  s.PonResultado(true);
  EXPECT_EQ(s.Tag, "7");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "NomRep", Configuracion::ZerorivuIni), "OTRO GESTOR");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "NifRep", Configuracion::ZerorivuIni), "55555555K");
  auto v = t.visado(1);
  v.PonResultado(true);
  EXPECT_EQ(v.Tag, "8");
}

}  // namespace
