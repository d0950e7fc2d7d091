// Stock movements of stock articles: the rows of each document line, the
// stock of a concept, the two enquiries and the check of lines of invoices
// that come from a delivery note or a case file.

#include "support/EmpresaPrueba.h"
#include "invoicing/masters/ClsControlStock.h"
#include "support/ScriptedMessages.h"

namespace {

void mueve(const QString& tipo, const QString& accion, int numero, int lin, int concepto, double uds,
           QDate fec = QDate(2021, 3, 10), int ejer = 2021) {
  ClsControlStock s;
  s.Tipo = tipo;
  s.Accion = accion;
  s.Ejer = std::int16_t(ejer);
  s.Serie = "A";
  s.Numero = numero;
  s.Lin = lin;
  s.ConCod = concepto;
  s.Uds = uds;
  s.Fec = fec;
  s.GestionaStock();
}

}  // namespace

TEST(ClsControlStock, MovimientosDeCadaLineaSegunAccionYTipo) {
  empresa_prueba::Empresa e;
  e.concepto(12, "K");
  e.concepto(13, "M");
  auto fila = [&](const QString& cond) {
    return e.bd().query("SELECT FM_Ent, FM_Sal, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod FROM FicMov WHERE " + cond);
  };

  mueve("F", "A", 1, 1, 12, 0);  // a new line without quantity: nothing
  EXPECT_EQ(e.cuenta("FicMov"), 0);
  mueve("F", "M", 1, 1, 12, 4);  // changed later with a quantity: inserted now
  auto r = fila("FM_NumFac = 1");
  ASSERT_EQ(r->recordCount(), 1);
  EXPECT_EQ(r->value("FM_Sal").toDouble(), 4);
  EXPECT_EQ(r->value("FM_Ent").toDouble(), 0);
  mueve("F", "M", 1, 1, 12, 0);  // changed to 0: the row stays with 0 and 0
  r = fila("FM_NumFac = 1");
  ASSERT_EQ(r->recordCount(), 1);
  EXPECT_EQ(r->value("FM_Sal").toDouble(), 0);

  mueve("P", "A", 7, 1, 12, 10);  // supplier note: an entry
  mueve("A", "A", 8, 1, 12, -3);  // client note with a negative quantity: a negative exit
  r = fila("FM_NumPed = 7");
  EXPECT_EQ(r->value("FM_Ent").toDouble(), 10);
  EXPECT_EQ(r->value("FM_NumAlb").toInt(), 0);
  r = fila("FM_NumAlb = 8");
  EXPECT_EQ(r->value("FM_Sal").toDouble(), -3);
  EXPECT_EQ(r->value("FM_NumPed").toInt(), 0);

  mueve("F", "A", 2, 1, 13, 5);  // not stock-controlled: nothing
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_Concod = 13"), 0);

  // A changed line whose concept became another article keeps the movement's concept.
  mueve("F", "M", 1, 1, 12, 2);
  EXPECT_EQ(fila("FM_NumFac = 1")->value("FM_Concod").toInt(), 12);

  // Deletion: one line, or the whole document with line 0.
  mueve("F", "A", 3, 1, 12, 1);
  mueve("F", "A", 3, 2, 12, 1);
  mueve("F", "A", 3, 3, 12, 1);
  mueve("F", "B", 3, 2, 12, 0);
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_NumFac = 3"), 2);
  mueve("F", "B", 3, 0, 12, 0);
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_NumFac = 3"), 0);

  // BorraStock deletes every row of the document, whatever its concept.
  e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal) "
                 "VALUES (2021, 'A', 0, 0, 7, 13, 2, 1, 0)");
  ClsControlStock b;
  b.Ejer = 2021;
  b.Serie = "A";
  b.Numero = 7;
  b.Tipo = "P";
  b.BorraStock();
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_NumPed = 7"), 0);
}

TEST(ClsControlStock, StockDeUnConceptoDeTodosLosEjercicios) {
  empresa_prueba::Empresa e;
  e.concepto(12, "K");
  e.concepto(13, "M");
  mueve("P", "A", 1, 1, 12, 10, QDate(2020, 5, 1), 2020);
  mueve("F", "A", 1, 1, 12, 4);
  e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal) "
                 "VALUES (2021, 'A', 0, 9, 0, 13, 1, 5, 0)");
  ClsControlStock s;
  EXPECT_TRUE(s.ConStock(12));
  EXPECT_FALSE(s.ConStock(13));
  EXPECT_FALSE(s.ConStock(99));
  EXPECT_DOUBLE_EQ(s.DameStock(12), 6);
  EXPECT_DOUBLE_EQ(s.DameStock(13), 0);  // rows, but no stock control
  EXPECT_DOUBLE_EQ(s.DameStock(99), 0);
}

TEST(ClsControlStock, ConsultasDeMovimientosEnElPeriodo) {
  empresa_prueba::Empresa e;
  e.concepto(12, "K", 1, 20, "TORNILLO");
  e.concepto(14, "K", 5, 8, "TUERCA");
  e.concepto(15, "K", 0, 0, "SIN MOVIMIENTOS");
  mueve("P", "A", 1, 1, 12, 10, QDate(2020, 12, 1), 2020);  // before the period
  mueve("F", "A", 5, 1, 12, 3, QDate(2021, 3, 10));
  mueve("A", "A", 6, 1, 12, 2, QDate(2021, 3, 31));
  mueve("P", "A", 2, 1, 14, 5, QDate(2021, 3, 1));
  ClsControlStock s;
  auto filas = [&](const QString& conce) {
    return e.bd().query(s.DameMovimientos(QDate(2021, 3, 1), QDate(2021, 3, 31), conce));
  };
  auto t = filas("T");
  ASSERT_EQ(t->recordCount(), 2);  // only articles with movement rows
  EXPECT_EQ(t->value("ConCod").toInt(), 12);
  EXPECT_EQ(t->value("Conce").toString(), "TORNILLO");
  EXPECT_DOUBLE_EQ(t->value("Ent").toDouble(), 0);
  EXPECT_DOUBLE_EQ(t->value("Sal").toDouble(), 5);
  EXPECT_DOUBLE_EQ(t->value("Stock").toDouble(), 5);
  EXPECT_DOUBLE_EQ(t->value("Pedir").toDouble(), 15);
  EXPECT_EQ(t->value("Marca").toString(), "");
  t->moveNext();
  EXPECT_EQ(t->value("ConCod").toInt(), 14);
  EXPECT_DOUBLE_EQ(t->value("Ent").toDouble(), 5);
  EXPECT_EQ(t->value("Marca").toString(), "*");  // stock equal to the minimum counts as under

  auto minimo = filas("*");
  ASSERT_EQ(minimo->recordCount(), 1);
  EXPECT_EQ(minimo->value("ConCod").toInt(), 14);
  auto uno = filas("12");
  ASSERT_EQ(uno->recordCount(), 1);
  EXPECT_EQ(uno->value("ConCod").toInt(), 12);

  auto m = e.bd().query(s.DameMovimientosConce(QDate(2021, 3, 1), QDate(2021, 3, 31), "12"));
  ASSERT_EQ(m->recordCount(), 2);
  EXPECT_EQ(m->value("Fac").toString(), "A/5");
  EXPECT_DOUBLE_EQ(m->value("Sal").toDouble(), 3);
  m->moveNext();
  EXPECT_EQ(m->value("Fac").toString(), "");
  EXPECT_EQ(m->value("Alb").toInt(), 6);
}

TEST(ClsControlStock, LineasDeFacturasDeAlbaranOExpediente) {
  empresa_prueba::Empresa e;
  e.concepto(12, "K");
  e.concepto(13, "M");
  testing_support::ScriptedMessages msg;
  struct Caso {
    int concepto;
    const char* accion;
    bool alb, exp, resultado;
    const char* texto;  // nullptr: no message
  };
  const Caso casos[] = {
      {12, "A", false, false, true, nullptr},
      {13, "A", true, false, true, nullptr},
      {12, "", true, false, false, nullptr},
      {12, "A", true, false, false,
       "La duderea viene de un Albarán.\r\n\r\nNo se pueden añadir conceptos sujetos a control de stock.\r\n"},
      {12, "M", false, true, false,
       "La duderea viene de un Expediente.\r\n\r\nEl concepto seleccionado no se puede Modificar,ya que está "
       "sujeto a control de stock.\r\n"},
      {12, "B", false, true, false,
       "La duderea viene de un Expediente.\r\n\r\nEl concepto seleccionado no se puede Borrar,ya que está sujeto "
       "a control de stock.\r\n"},
  };
  for (const Caso& c : casos) {
    msg.clear();
    if (c.texto) msg.button(seam::Ok);
    ClsControlStock s;
    EXPECT_EQ(s.MantenimientoLineas(c.concepto, c.accion, c.alb, c.exp), c.resultado) << c.accion;
    ASSERT_EQ(msg.asked().size(), c.texto ? 1u : 0u) << c.accion;
    if (c.texto) {
      EXPECT_EQ(msg.last().text, QString(c.texto));
      EXPECT_EQ(msg.last().style & 0xF0, 16);
    }
  }
}

TEST(ClsControlStock, UnaEscrituraFallidaSeMuestraConSuSentenciaYSeLanza) {
  empresa_prueba::Empresa e;
  e.concepto(12, "K");
  e.bd().execute("DROP TABLE FicMov");
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  EXPECT_THROW(mueve("F", "A", 1, 1, 12, 2), db::Error);
  ASSERT_EQ(msg.count(seam::Request::Kind::Error), 1);
  EXPECT_TRUE(msg.last().statement.startsWith("Insert Into FicMov"));
}
