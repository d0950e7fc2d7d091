// Grouped invoicing of case files with a recording stand-in for the case-file
// routines: the groups of both runs, the numbering, the INI options, and a run
// that fails undone as a whole; then the same runs with the case-file
// routines themselves.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/frmFacAgrLogica.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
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
                                                  bool nueva, QStringList&) {
      graba(exp, nfac, serie, ejer, nueva);
      return true;
    };
    FacAgr::Rutinas().DudereaExpedienteAgrupado = [graba](std::int64_t exp, const QDate&, const QString&,
                                                          std::int32_t, std::int32_t, int ejer, std::int32_t nfac,
                                                          const QString& serie, bool nueva, QStringList&) {
      graba(exp, nfac, serie, ejer, nueva);
      return true;
    };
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
  // 10 is the series' next number: refused, nothing called.
  m.button(1);
  auto r = FacAgr::Ejecuta(rangos(10), false);
  EXPECT_EQ(r.fin, FacAgr::Fin::NumeroNoValido);
  EXPECT_TRUE(llamadas.empty());
  m.button(1);
  r = FacAgr::Ejecuta(rangos(5), false);
  EXPECT_EQ(llamadas, (std::vector<Llamada>{{1, 7, "01", true}, {2, 10, "01", true}, {3, 11, "01", true}}));
  // At or above the series' next number (now 12): refused.
  for (int n : {12, 13}) {
    llamadas.clear();
    m.button(1);
    r = FacAgr::Ejecuta(rangos(n), false);
    EXPECT_EQ(r.fin, FacAgr::Fin::NumeroNoValido);
    EXPECT_EQ(m.last().text, "No se corresponde el numero de duderea con la serie del expediente");
    EXPECT_TRUE(llamadas.empty());
  }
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

// The runs with the case-file routines: case files of clients 7 and 8 with
// one line each, fee concept 10.
struct AgrupadaReal : ::testing::Test {
  Oficina o;
  ScriptedMessages m;
  QString tipoPrevio = MMain::TipoExpediente;
  seam::Presenter previo;
  AgrupadaReal() {
    MMain::TipoExpediente = "A";
    o.principal().execute("UPDATE Series SET ser_numfac = 0");
    o.bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'CONSULTA', 14)");
    o.bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_ctaimp, CExp_ctatasa) VALUES "
                   "(10, 'HONORARIOS', '705', '554')");
    for (int c : {7, 8}) {
      o.persona(QString("N%1").arg(c), "CLIENTE", "", QString::number(c), "ES", "1");
      o.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_bemp, Cli_Ret) VALUES (?,?,0,1,0)",
                     {c, QString("N%1").arg(c)});
    }
    for (const char* c : {"Linea", "TPComen", "DatVeh", "Titular", "TitularSM", "AgrCon", "LLevarBastidor"})
      Ficini::GrabarValorIni("Opciones", c, "0", FacAgr::FicheroIni());
    // No message while the run's transaction is open.
    previo = seam::setPresenter({});
    seam::setPresenter([this](const seam::Request& r) {
      EXPECT_FALSE(o.bd().inTransaction()) << r.text.toStdString();
      return previo(r);
    });
  }
  ~AgrupadaReal() override {
    seam::setPresenter(previo);
    MMain::TipoExpediente = tipoPrevio;
  }
  void expediente(int num, int clic, const QString& fag = "S") {
    o.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_ges, Exp_Serie, Exp_fag, Exp_est, "
                   "Exp_fin) VALUES (?,?,?,1,1,'01',?,1,?)",
                   {num, clic, clic, fag, QDate(2021, 5, 1)});
    o.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, lin_Iva, Lin_lfac, "
                   "Lin_lest) VALUES (?, 1, ?, 10, 'HONORARIOS', 50, 21, 'S', '1')",
                   {num, QDate(2021, 5, 2)});
    o.bd().execute("INSERT INTO Entregas (Ent_Importe, Ent_Exp, Ent_Cli, Ent_Lin) VALUES (10, ?, ?, ?)",
                   {num, clic, num});
  }
  FacAgr::Rangos rangos(const QDate& fecha = {2021, 6, 1}) {
    FacAgr::Rangos r;
    r.fecha = fecha;
    r.codHono = 10;
    return r;
  }
  // Every row of the tables a run writes, in key order.
  QStringList tablas() {
    QStringList v;
    for (const char* sql : {"SELECT * FROM CabFac ORDER BY Serie, Ejer, Fac_cod",
                            "SELECT * FROM LinFac ORDER BY Serie, Ejer, Fac_cod, Fac_Lin",
                            "SELECT * FROM LinExp ORDER BY Exp_num, Lin_lin", "SELECT * FROM Expedien ORDER BY Exp_num",
                            "SELECT * FROM Entregas ORDER BY Ent_Cli, Ent_Lin"}) {
      auto rs = o.bd().query(sql);
      for (; !rs->eof(); rs->moveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString();
        v << QString(sql).section(' ', 3, 3) + ": " + f.join("|");
      }
    }
    return v;
  }
};

TEST_F(AgrupadaReal, DosPasadasConLasRutinas) {
  expediente(1, 7);
  expediente(2, 8);
  expediente(3, 7);
  m.button(1);
  auto r = FacAgr::Ejecuta(rangos(), false);
  EXPECT_EQ(r.fin, FacAgr::Fin::Terminado);
  EXPECT_EQ(m.last().text, "Proceso Terminado");
  EXPECT_EQ(r.dudereas, 3);
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 3);
  for (int e = 1; e <= 3; ++e) {
    EXPECT_EQ(o.valor("SELECT Fac_Exp FROM CabFac WHERE Ejer = 2021 AND Fac_cod = ?", {e}).toInt(), e);
    EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2021 AND Fac_cod = ? AND Lin_exp = ?", {e, e}), 1);
    EXPECT_EQ(o.valor("SELECT Exp_nfac FROM Expedien WHERE Exp_num = ? AND Exp_est = 2", {e}).toString().trimmed(),
              QString::number(e));
    EXPECT_EQ(o.cuenta("Entregas WHERE Ent_Exp = ? AND Ent_Fac = ? AND Ent_FacEjer = 2021", {e, e}), 1);
  }
  EXPECT_EQ(o.cuenta("LinExp WHERE Lin_lest = '2'"), 3);

  // Run B over the same case files pending again: one invoice for client 7
  // with the two lines merged, one for client 8.
  for (const char* t : {"DELETE FROM LinFac WHERE Ejer = 2021", "DELETE FROM CabFac WHERE Ejer = 2021",
                        "UPDATE LinExp SET Lin_lest = '1'", "UPDATE Expedien SET Exp_est = 1, Exp_nfac = NULL"})
    o.bd().execute(t);
  m.button(1);
  r = FacAgr::Ejecuta(rangos(), true);
  EXPECT_EQ(r.dudereas, 2);
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 2);
  EXPECT_EQ(o.valor("SELECT Fac_can FROM LinFac WHERE Ejer = 2021 AND Fac_cod = 1 AND Lin_exp = 3").toInt(), 2);
  EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2021"), 2);
  EXPECT_EQ(o.valor("SELECT Cli_cod FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 2").toInt(), 8);
  EXPECT_DOUBLE_EQ(o.valor("SELECT Fac_Ent FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 1").toDouble(), 20);
  EXPECT_EQ(o.cuenta("Expedien WHERE Exp_est = 2"), 3);
}

TEST_F(AgrupadaReal, UnFalloAMitadDejaTodoComoEstaba) {
  expediente(1, 7, "N");
  expediente(2, 8, "N");
  expediente(3, 7, "N");
  const QStringList antes = tablas();
  const FacAgr::RutinasExpediente previas = FacAgr::Rutinas();
  // The second case file is written, then a statement fails.
  FacAgr::Rutinas().DudereaExpediente = [&previas, this](std::int64_t exp, const QDate& f, std::int32_t h,
                                                         std::int32_t h2, const QString& tipo, int ejer,
                                                         std::int32_t nfac, const QString& serie, bool nueva,
                                                         QStringList& avisos) {
    const bool b = previas.DudereaExpediente(exp, f, h, h2, tipo, ejer, nfac, serie, nueva, avisos);
    if (exp == 2) o.bd().execute("INSERT INTO TablaQueNoExiste (x) VALUES (1)");
    return b;
  };
  m.button(1);
  const auto r = FacAgr::Ejecuta(rangos(), false);
  FacAgr::Rutinas() = previas;
  EXPECT_EQ(r.fin, FacAgr::Fin::Error);
  EXPECT_EQ(r.dudereas, 0);
  EXPECT_TRUE(m.last().text.startsWith(QString::fromUtf8("La dudereación agrupada no se ha hecho: ")));
  EXPECT_EQ(tablas(), antes);
  EXPECT_EQ(MMain::ControlTasas, "N");
}

TEST_F(AgrupadaReal, RechazoTrasElCommitYAnoDeLaFecha) {
  expediente(1, 7);
  expediente(2, 7);
  o.bd().execute("UPDATE LinExp SET Lin_lcon = 11 WHERE Exp_num = 1");  // no fee concept
  // A run dated after the working year is refused: nothing invoiced.
  const auto antes = tablas();
  m.button(1);
  const auto refusada = FacAgr::Ejecuta(rangos({2022, 1, 10}), false);
  EXPECT_EQ(refusada.fin, FacAgr::Fin::Error);
  EXPECT_EQ(refusada.dudereas, 0);
  EXPECT_EQ(m.last().text, QString::fromUtf8("El año de la fecha es superior a la del año a trabajar"));
  EXPECT_EQ(tablas(), antes);
  m.clear();
  // Invoice 1 of 2020 belongs to another client: a run dated in 2020 takes
  // a number that year does not have.
  o.cabecera("01", 2020, 1, 2, QDate(2020, 1, 3), 10, 10, 0);
  m.button(1).button(1);
  const auto r = FacAgr::Ejecuta(rangos({2020, 1, 10}), false);
  EXPECT_EQ(r.dudereas, 1);
  ASSERT_EQ(m.asked().size(), 2u);
  EXPECT_EQ(m.asked()[0].text, "No se puede Duderear el expediente: 1. No existe el concepto Honorarios. ");
  EXPECT_EQ(m.asked()[1].text, "Proceso Terminado");
  EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2020 AND Fac_cod = 1"), 0);
  EXPECT_EQ(o.valor("SELECT Fac_Exp FROM CabFac WHERE Ejer = 2020 AND Fac_cod = 2").toInt(), 2);
  EXPECT_EQ(o.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 1").toInt(), 1);
}

}  // namespace
