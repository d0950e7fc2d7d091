// The emission driver: writer dispatch and modes, accumulated total, marking
// of exactly the invoices output, posting.

#include "invoicing/emission/EmisionFixture.h"

using testing_support::EmisionPrueba;
using testing_support::Linea;
using testing_support::ScriptedMessages;

class EmisionDriver : public EmisionPrueba {
 protected:
  struct Llamada {
    QString quien, codigo, modo, tabla;
    long filas = 0;
  };
  void SetUp() override {
    EmisionPrueba::SetUp();
    auto graba = [this](const QString& quien) {
      return [this, quien](const QString& c, const QString& m, const QString& t) {
        llamadas.push_back({quien, c, m, t, emp().query("SELECT * FROM " + t)->recordCount()});
        return respuesta;
      };
    };
    auto& g = Emitir::Ganchos();
    g.TextoFacturas["F73"] = graba("texto");
    g.TextoFacturas["F4"] = nullptr;  // not available
    for (const char* r : {"R3", "R5"}) g.TextoRecibos[r] = graba("recibos");
    g.ImprimeInforme = [this](const Emitir::Informe& i) {
      llamadas.push_back({"informe", i.informe, i.vistaPrevia ? "P" : "I", i.tabla,
                          emp().query("SELECT * FROM " + i.tabla)->recordCount()});
      return respuesta;
    };
    g.ExportaPDF = [this](const Emitir::Informe& i) {
      llamadas.push_back({"pdf", i.informe, i.envioMail ? "mail" : "", i.tabla, 0});
      return respuesta;
    };
    g.Contabiliza = [this](const QString& t) { contabilizadas.push_back(t); };
  }
  QString estado(const QString& serie, int numero) {
    auto rs = emp().query("SELECT Fac_est FROM CabFac WHERE Serie = ? AND Fac_cod = ?", {serie, numero});
    return rs->eof() ? "<no>" : TorRCom::TextoNoNulo(rs->value(0));
  }
  std::vector<Llamada> llamadas;
  std::vector<QString> contabilizadas;
  bool respuesta = true;
  ScriptedMessages mensajes;
};

TEST_F(EmisionDriver, EscritorYModo) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}, Linea{}});
  factura("A", 2, 1, QDate(2021, 2, 1), {Linea{}});
  struct Caso {
    QString documento, codigo;
    int salida;
    QString quien, modo, tabla;
    long filas;
  } casos[] = {
      {"F", "F73", 5, "texto", "P", "PC01lisfac", 3},
      {"F", "F73", 2, "texto", "I", "PC01lisfac", 3},
      {"R", "R3", 5, "recibos", "I", "PC01lisrec", 2},
      {"R", "R3", 3, "recibos", "P", "PC01lisrec", 2},
      {"R", "R1", 1, "informe", "P", "PC01lisrec", 2},
      {"F", "F2", 2, "informe", "I", "PC01lisfac", 3},
  };
  for (const auto& k : casos) {
    llamadas.clear();
    auto p = peticion(k.codigo);
    p.documento = k.documento;
    p.tipoSalida = k.salida;
    Emitir::EmiteZerorivu(p);
    ASSERT_EQ(llamadas.size(), 1u) << k.codigo.toStdString();
    EXPECT_EQ(llamadas[0].quien, k.quien) << k.codigo.toStdString();
    EXPECT_EQ(llamadas[0].modo, k.modo) << k.codigo.toStdString() << k.salida;
    EXPECT_EQ(llamadas[0].tabla, k.tabla) << k.codigo.toStdString();
    EXPECT_EQ(llamadas[0].filas, k.filas) << k.codigo.toStdString();
  }
  EXPECT_TRUE(emp().tableExists("PC01lisRecEx"));
  // A layout to PDF goes to the export window over lisfacEx.
  llamadas.clear();
  auto p = peticion("F2");
  p.tipoSalida = 5;
  Emitir::EmiteZerorivu(p);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].quien, "pdf");
  EXPECT_EQ(llamadas[0].modo, "mail");
  EXPECT_EQ(emp().query("SELECT * FROM PC01lisfacEx")->recordCount(), 3);
}

TEST_F(EmisionDriver, TotalAcumuladoPorCodigo) {
  for (const auto& [codigo, pide] : std::vector<std::pair<QString, bool>>{
           {"F6", true}, {"F60", true}, {"F9", true}, {"F26", true}, {"P001", true}, {"F3", false}, {"F100", false},
           {"", false}})
    EXPECT_EQ(Emitir::PideTotalAcumulado(codigo), pide) << codigo.toStdString();
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  MMain::MostrarTotalDudereado = true;
  Emitir::EmiteZerorivu(peticion("F6"));
  EXPECT_DOUBLE_EQ(filas("lisfac")->value("TotAcum").toDouble(), 121);
  MMain::MostrarTotalDudereado = false;
  Emitir::EmiteZerorivu(peticion("F6"));
  EXPECT_DOUBLE_EQ(filas("lisfac")->value("TotAcum").toDouble(), 0);
}

TEST_F(EmisionDriver, Marcado) {
  emp().execute("UPDATE Clientes SET Cli_ban = 'TRANSF' WHERE Cli_cod = 3");
  struct Caso {
    QString debito;
    int cliente;
    double entregas;
    QString antes, despues;
  } casos[] = {
      {"S", 3, 121 - 0.02, "", "PAGADA"},     {"S", 3, 121 + 0.02, "", "PAGADA"},
      {"S", 3, 121 - 0.04, "", "DEBIDA"},     {"S", 3, 121 - 0.04, "SIN EMITIR", "SIN EMITIR"},
      {"D", 3, 121 - 0.03, "DEBIDA", "PAGADA"}, {"N", 1, 0, "SIN EMITIR", "PAGADA"},
      {"N", 3, 0, "", "DEBIDA"},              {"N", 3, 121, "", "PAGADA"},
      {"N", 3, 121, "DEBIDA", "DEBIDA"},      {"N", 1, 0, "PAGADA", "PAGADA"},
  };
  for (const auto& k : casos) {
    emp().execute("DELETE FROM CabFac");
    emp().execute("DELETE FROM LinFac");
    factura("A", 1, k.cliente, QDate(2021, 2, 1), {Linea{}}, QDate(2021, 3, 1), k.entregas);
    factura("A", 2, k.cliente, QDate(2021, 2, 1), {Linea{}}, QDate(2021, 3, 1), 0);  // not emitted
    emp().execute("UPDATE CabFac SET Fac_est = ?", {k.antes});
    MMain::DudereaDebito = k.debito;
    Emitir::EmiteZerorivu(peticion("F2", "1", "1"));
    EXPECT_EQ(estado("A", 1), k.despues) << k.debito.toStdString() << " " << k.entregas << " "
                                         << k.antes.toStdString();
    EXPECT_EQ(estado("A", 2), k.antes);
  }
}

TEST_F(EmisionDriver, SoloLoEmitido) {
  MMain::ContabilizarAlEmitir = true;
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}}, QDate(2021, 3, 1), 121);
  factura("B", 1, 1, QDate(2021, 2, 1), {Linea{}}, QDate(2021, 3, 1), 121);
  factura("A", 2, 1, QDate(2021, 2, 1), {Linea{}}, QDate(2021, 3, 1), 121);
  // The writer outputs nothing: nothing is marked or posted.
  respuesta = false;
  Emitir::EmiteZerorivu(peticion("F2", "1", "10"));
  EXPECT_EQ(estado("A", 1), "");
  EXPECT_TRUE(contabilizadas.empty());
  // A missing writer says so and behaves the same.
  respuesta = true;
  mensajes.allowUnscripted();
  Emitir::EmiteZerorivu(peticion("F4", "1", "10"));
  EXPECT_TRUE(mensajes.last().text.contains("F4"));
  EXPECT_EQ(estado("A", 1), "");
  // A list the user typed wrongly: a message, nothing built.
  llamadas.clear();
  auto p = peticion("F2");
  p.listaFacturas = "1, dos";
  Emitir::EmiteZerorivu(p);
  EXPECT_TRUE(mensajes.last().text.contains("dos"));
  EXPECT_TRUE(llamadas.empty());
  // Invoice 1 of every series through the list: exactly those change.
  p.listaFacturas = "1";
  Emitir::EmiteZerorivu(p);
  EXPECT_EQ(estado("A", 1), "PAGADA");
  EXPECT_EQ(estado("B", 1), "PAGADA");
  EXPECT_EQ(estado("A", 2), "");
  ASSERT_EQ(contabilizadas.size(), 1u);
  EXPECT_EQ(contabilizadas[0], "PC01lisfac");
  // Receipts post the invoices of lisrec.
  emp().execute("UPDATE CabFac SET Fac_est = NULL");
  Emitir::EmiteZerorivu(peticion("R3", "2", "2", "A"));
  ASSERT_EQ(contabilizadas.size(), 2u);
  EXPECT_EQ(contabilizadas[1], "PC01lisrecCtbl");
  auto rs = emp().query("SELECT Serie, Fac_Cod, Ejer FROM PC01lisrecCtbl");
  ASSERT_EQ(rs->recordCount(), 1);
  EXPECT_EQ(rs->value("Fac_Cod").toInt(), 2);
  EXPECT_EQ(estado("A", 2), "PAGADA");
  EXPECT_EQ(estado("A", 1), "");
}

TEST_F(EmisionDriver, MarcadoPorRango) {
  for (const char* s : {"A", "B"})
    for (int n : {1, 10, 11}) factura(s, n, 1, QDate(2021, 2, 1), {Linea{}});
  Emitir::MarcaZerorivuEmitidas(0, "1", "10", "0", "01/01/2021", "31/12/2021", "");
  for (const char* s : {"A", "B"}) {
    EXPECT_EQ(estado(s, 1), "DEBIDA");
    EXPECT_EQ(estado(s, 10), "DEBIDA");
    EXPECT_EQ(estado(s, 11), "");
  }
}
