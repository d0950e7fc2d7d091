// Grouped invoicing of case files with a recording stand-in for the case-file
// routines: the groups of both runs, the numbering, the INI options, and a run
// that fails undone as a whole.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/frmFacAgrLogica.h"
#include "ini/Ficini.h"
#include "support/ScriptedMessages.h"

using frmduderea_prueba::Oficina;
using testing_support::ScriptedMessages;

namespace {

struct Llamada {
  std::int64_t exp;
  std::int32_t nfac;
  QString serie;
  bool nueva;
  bool operator==(const Llamada& o) const {
    return exp == o.exp && nfac == o.nfac && serie == o.serie && nueva == o.nueva;
  }
};
std::ostream& operator<<(std::ostream& os, const Llamada& l) {
  return os << "{" << l.exp << "," << l.nfac << "," << l.serie.toStdString() << "," << l.nueva << "}";
}

struct Agrupada : ::testing::Test {
  Oficina o;
  ScriptedMessages m;
  FacAgr::RutinasExpediente previas = FacAgr::Rutinas();
  std::vector<Llamada> llamadas;
  int fallaEn = 0;  // case file whose call fails with a database error
  Agrupada() {
    o.principal().execute("UPDATE Series SET ser_numfac = 0");
    // The stand-in writes the header of a new invoice, as the routines do.
    auto graba = [this](std::int64_t exp, std::int32_t nfac, const QString& serie, int ejer, bool nueva) {
      llamadas.push_back({exp, nfac, serie, nueva});
      if (exp == fallaEn) o.bd().execute("INSERT INTO TablaQueNoExiste (x) VALUES (1)");
      if (nueva) o.cabecera(serie, ejer, nfac, 1, QDate(ejer, 6, 1), 1, 1, 0);
    };
    FacAgr::Rutinas().DudereaExpediente = [graba](std::int64_t exp, const QDate&, std::int32_t, std::int32_t,
                                                  const QString&, int ejer, std::int32_t nfac, const QString& serie,
                                                  bool nueva) { graba(exp, nfac, serie, ejer, nueva); };
    FacAgr::Rutinas().DudereaExpedienteAgrupado = [graba](std::int64_t exp, const QDate&, const QString&,
                                                          std::int32_t, std::int32_t, int ejer, std::int32_t nfac,
                                                          const QString& serie,
                                                          bool nueva) { graba(exp, nfac, serie, ejer, nueva); };
  }
  ~Agrupada() override { FacAgr::Rutinas() = previas; }
  void expediente(int num, int clic, const QString& fag, int age = 1, const QString& serie = "01",
                  const QDate& fin = {2021, 5, 1}) {
    o.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_Serie, Exp_fag, Exp_est, Exp_fin) "
                   "VALUES (?,?,?,?,?,?,1,?)",
                   {num, clic, clic, age, serie, fag, fin});
    o.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfac, Lin_lest) VALUES (?, 1, 'S', '1')", {num});
  }
  FacAgr::Rangos rangos(int nfac = 0) {
    FacAgr::Rangos r;
    r.fecha = QDate(2021, 6, 1);
    r.nfac = nfac;
    return r;
  }
};

TEST_F(Agrupada, GruposDeLasDosPasadas) {
  expediente(1, 7, "S");
  expediente(2, 8, "S");
  expediente(3, 7, "S");
  expediente(4, 9, "S", 1, "01", {1900, 1, 1});  // never finished
  MMain::ControlTasas = "N";
  m.button(1);
  auto r = FacAgr::Ejecuta(rangos(), false);
  EXPECT_EQ(r.fin, FacAgr::Fin::Terminado);
  EXPECT_EQ(m.last().text, "Proceso Terminado");
  EXPECT_EQ(r.dudereas, 3);
  EXPECT_EQ(MMain::ControlTasas, "N");
  EXPECT_EQ(llamadas, (std::vector<Llamada>{{1, 1, "01", true}, {2, 2, "01", true}, {3, 3, "01", true}}));
  llamadas.clear();
  o.bd().execute("DELETE FROM CabFac WHERE Ejer = 2021");
  m.button(1);
  r = FacAgr::Ejecuta(rangos(), true);
  EXPECT_EQ(r.dudereas, 2);
  EXPECT_EQ(llamadas, (std::vector<Llamada>{{1, 1, "01", true}, {3, 1, "01", false}, {2, 2, "01", true}}));
}

TEST_F(Agrupada, UnExpedienteNVaSolo) {
  expediente(1, 7, "N");
  expediente(2, 7, "S");
  expediente(3, 7, "S");
  for (bool b : {false, true}) {
    llamadas.clear();
    o.bd().execute("DELETE FROM CabFac WHERE Ejer = 2021");
    m.button(1);
    EXPECT_EQ(FacAgr::Ejecuta(rangos(), b).dudereas, 2);
    // "N" case files sort first in run A and last in run B.
    if (!b) EXPECT_EQ(llamadas, (std::vector<Llamada>{{1, 1, "01", true}, {2, 2, "01", true}, {3, 2, "01", false}}));
    else EXPECT_EQ(llamadas, (std::vector<Llamada>{{2, 1, "01", true}, {3, 1, "01", false}, {1, 2, "01", true}}));
  }
}

TEST_F(Agrupada, NumeroTecleadoYNumeroRechazado) {
  for (int n : {5, 6, 9}) o.cabecera("01", 2021, n, 1, QDate(2021, 1, 1), 1, 1, 0);
  expediente(1, 7, "N");
  expediente(2, 8, "N");
  expediente(3, 9, "N");
  m.button(1);
  auto r = FacAgr::Ejecuta(rangos(5), false);
  EXPECT_EQ(llamadas, (std::vector<Llamada>{{1, 7, "01", true}, {2, 10, "01", true}, {3, 11, "01", true}}));
  llamadas.clear();
  m.button(1);
  r = FacAgr::Ejecuta(rangos(12), false);
  EXPECT_EQ(r.fin, FacAgr::Fin::NumeroNoValido);
  EXPECT_EQ(m.last().text, "No se corresponde el numero de duderea con la serie del expediente");
  EXPECT_TRUE(llamadas.empty());
}

TEST_F(Agrupada, UnErrorDeshaceTodaLaPasada) {
  expediente(1, 7, "N");
  expediente(2, 8, "N");
  fallaEn = 2;
  m.button(1);
  const auto r = FacAgr::Ejecuta(rangos(), false);
  EXPECT_EQ(r.fin, FacAgr::Fin::Error);
  EXPECT_NE(m.last().text, "Proceso Terminado");
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 0);
  EXPECT_EQ(MMain::ControlTasas, "N");
  // No case file in the ranges.
  m.button(1);
  auto rr = rangos();
  rr.cli1 = 500;
  EXPECT_EQ(FacAgr::Ejecuta(rr, true).fin, FacAgr::Fin::SinDatos);
  EXPECT_EQ(m.last().text, "No existen datos que cumplan las condiciones especificadas");
}

TEST_F(Agrupada, OpcionesDelIni) {
  FacAgr::Opciones op;
  op.Linea = 1;
  op.TPComen = 1;
  op.LLevarBastidor = 1;
  FacAgr::GrabaOpciones(op);
  EXPECT_EQ(Ficini::LeerValorIni("Opciones", "tpcomen", FacAgr::FicheroIni()), "1");
  EXPECT_EQ(Ficini::LeerValorIni("Opciones", "AgrCon", FacAgr::FicheroIni()), "0");
  Ficini::GrabarValorIni("Opciones", "TPComen", "7", FacAgr::FicheroIni());
  Ficini::GrabarValorIni("Opciones", "Titular", "", FacAgr::FicheroIni());
  const auto l = FacAgr::LeeOpciones();
  EXPECT_EQ(l.Linea, 1);
  EXPECT_EQ(l.TPComen, 1);
  EXPECT_EQ(l.Titular, 0);
  EXPECT_EQ(l.LLevarBastidor, 1);
}

}  // namespace
