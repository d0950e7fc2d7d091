// Two workstations on the lines of one document, the second one a separate
// process: a line another workstation changed, moved under another number or
// replaced since this one loaded it is neither saved over nor deleted, on
// invoices, delivery notes, quotes and a client's periodic concepts alike
// (the one line store compares the rows it loaded); a concept assigned twice
// to a client at once stays one line; and a delivery-note line another
// workstation lengthened meanwhile keeps the stock right.

#include "foundation/Estado.h"
#include "invoicing/albaranes/AlbaranPrueba.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/charges/FrmasigLogica.h"
#include "invoicing/window/DudereaConStockPrueba.h"
#include "support/ScriptedMessages.h"

#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using Albaranes::FrmAlbaran1Logica;
using testing_support::ScriptedMessages;

namespace {

const QString kCambiada = QString::fromUtf8(
    "La línea ha sido modificada por otro usuario desde que se cargó.\n\n"
    "No se ha grabado nada: se vuelven a leer las líneas.");

// Invoice 01/2021/1 of client 1, client delivery note 1 and quote 1 of
// client 5, and client 5's periodic concepts 1 to 3, each with three lines
// (the third one of stock article 12 on the invoice and the note).
struct Oficina : lineas_prueba::DudereaConStock {
  Oficina() {
    MMain::DecimalesEmpresa = 2;
    albaran_prueba::cliente(*this, 5, "CLIENTE CINCO");
    linea(1, 0, 0, "A");
    linea(2, 0, 0, "B");
    linea(3, 12, 5, "C");
    for (const char* tipo : {"A", "P"}) {
      albaran_prueba::cabecera(*this, "CabAlb", tipo, 1, 5);
      int n = 0;
      for (const char* des : {"A", "B", "C"}) {
        ++n;
        albaran_prueba::fila(*this, "LinAlb", tipo, 1, n, des, n == 3 ? 5 : 0, 10.05);
        bd().execute("INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) VALUES (2021,?,1,?,?)",
                     {tipo, n, des});
      }
    }
    bd().execute("UPDATE LinAlb SET con_cod = 12 WHERE Alb_Lin = 3");
    FrmAlbaran1Logica nota("A", "C");
    nota.TxtNAlb = 1;
    nota.Txtser = "01";
    nota.txtFecAlb = QDate(2021, 3, 1);
    LineasDocumento::Almacen(nota.DocumentoDeLineas()).Stock("A", {3, 12, 5, QDate(2021, 3, 1)});
    for (int con : {1, 2, 3}) periodico(con);
  }
  ~Oficina() { MMain::DecimalesEmpresa = 0; }

  void periodico(int con, double base = 30.05) {
    bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_fec, lin_per, lin_bas, lin_dto, lin_iva, "
                 "lin_cuo, lin_ret, lin_rec, lin_sup, lin_fin, Lin_DesLA, Lin_CEmp) VALUES (5,?,?,?,'M',?,0,21,0,0,0,"
                 "'N',?,'',0)",
                 {con, QString("CUOTA %1").arg(con), QDate(2021, 1, 1), base, QDate(1900, 1, 1)});
  }
  // Every stored row of a table of the document, every column, in order.
  QStringList filas(const QString& tabla, const QString& donde, const QString& orden) {
    QStringList r;
    for (auto rs = bd().query("SELECT * FROM " + tabla + " WHERE " + donde + " ORDER BY " + orden); !rs->eof();
         rs->moveNext()) {
      QStringList v;
      for (int i = 0; i < rs->fieldCount(); ++i) v << rs->value(i).toString();
      r << v.join('|');
    }
    return r;
  }
  double stock() { return ClsControlStock().DameStock(12); }
};

// One document kind as this workstation's window shows it.
struct Ventana {
  Ventana(QString t, QString d, QString o, QString l, QString des)
      : tabla(std::move(t)), donde(std::move(d)), orden(std::move(o)), linea(std::move(l)), descripcion(std::move(des)) {}
  virtual ~Ventana() = default;
  // The table of the lines, the document's rows, their order and the
  // columns of line number and description.
  QString tabla, donde, orden, linea, descripcion;
  // The window loads the document and opens its third line (Modify).
  virtual void abre(ScriptedMessages& m) = 0;
  // Saves the open line with a new quantity, or deletes the third line:
  // whether the window says it did.
  virtual bool graba(ScriptedMessages& m) = 0;
  virtual bool borra(ScriptedMessages& m) = 0;
  // A row the other workstation inserts under a number (statement).
  virtual QString nueva(int lin) const = 0;
};

struct EnFactura : Ventana {
  Oficina& o;
  explicit EnFactura(Oficina& f)
      : Ventana("LinFac", "serie = '01' AND ejer = 2021 AND fac_cod = 1", "fac_lin", "fac_lin", "Fac_des"), o(f) {}
  void abre(ScriptedMessages& m) override {
    o.l.SeleccionaLinea(3);
    m.button(seam::No);  // bases not recomputed
    o.l.ModificaLinea();
  }
  bool graba(ScriptedMessages&) override {
    o.l.c.Txtuds = 6;
    return o.l.GrabaApunte();
  }
  bool borra(ScriptedMessages& m) override {
    o.l.ModoEdicion("B");  // the row loaded stays the current one
    m.button(seam::Yes);
    return o.l.BorraLinea();
  }
  QString nueva(int lin) const override {
    return QString("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, Fac_bas, "
                   "Fac_dto, fac_iva, Fac_tli, fac_deslin, Lin_car, Lin_exp, Fac_biva, Fac_cuo, Fac_cdto, fac_ret, "
                   "Fac_rec, Fac_sup) VALUES ('01',2021,1,%1,0,'2021-03-04',1,'OTRA',10.05,0,21,10.05,0,0,0,10.05,"
                   "2.11,0,0,0,0)")
        .arg(lin);
  }
};

struct EnAlbaran : Ventana {
  Albaranes::FrmAlbaran1Logica a;
  explicit EnAlbaran(const QString& tipo)
      : Ventana("LinAlb", "Ejer = 2021 AND Alb_Tipo = '" + tipo + "' AND Alb_Cod = 1", "Alb_lin", "Alb_lin", "Alb_des"),
        a(tipo, "C") {}
  void selecciona(int lin) {
    a.TxtNAlb = 1;
    a.CargaAlbaran(QDate(2021, 3, 1));
    for (std::size_t i = 0; i < a.Lineas.size(); ++i)
      if (a.Lineas[i].lin == lin) a.fila = int(i);
  }
  void abre(ScriptedMessages& m) override {
    selecciona(3);
    m.button(seam::No);
    a.EditaLinea("M");
  }
  bool graba(ScriptedMessages&) override {
    a.linea.can = 6;
    return a.GrabaLinea();
  }
  bool borra(ScriptedMessages& m) override {
    a.EditaLinea("B");
    m.button(seam::Yes);
    const std::size_t antes = a.Lineas.size();
    a.BorraLinea();
    return a.Lineas.size() < antes;
  }
  QString nueva(int lin) const override {
    return QString("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_bas, "
                   "Alb_dto, Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (2021,'%1',1,%2,0,'OTRA',1,"
                   "10.05,0,21,0,10.05,0,0)")
        .arg(a.Tipo)
        .arg(lin);
  }
};

struct EnConceptos : Ventana {
  FrmasigLogica l;
  std::vector<LineaAsig> cargadas;
  EnConceptos() : Ventana("Lineas", "cli_cod = 5", "con_cod", "con_cod", "lin_des") {}
  void abre(ScriptedMessages& m) override {
    l.CargaCliente(5);
    cargadas = l.Lineas(5);
    m.button(seam::No);
    l.AbreEditor("M");
  }
  bool graba(ScriptedMessages&) override {
    LineaAsig x = cargadas[2];
    x.bas = 60.1;
    return l.GrabaLinea(x);
  }
  bool borra(ScriptedMessages&) override {
    l.AbreEditor("B");
    l.BorraLinea(3);
    return l.Lineas(5).size() < cargadas.size();
  }
  QString nueva(int lin) const override {
    return QString("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_per, lin_bas, lin_dto, lin_iva, lin_cuo, "
                   "lin_ret, lin_rec, lin_sup, Lin_CEmp) VALUES (5,%1,'OTRA','M',90.15,0,21,0,0,0,'N',0)")
        .arg(lin);
  }
};

std::unique_ptr<Ventana> ventana(const std::string& documento, Oficina& f) {
  if (documento == "duderea") return std::make_unique<EnFactura>(f);
  if (documento == "albaran") return std::make_unique<EnAlbaran>("A");
  if (documento == "presupuesto") return std::make_unique<EnAlbaran>("P");
  return std::make_unique<EnConceptos>();
}

// What the other workstation does to the loaded line 3 before this one acts.
enum class Cambio {
  Ninguno,    // nothing: the save and the deletion go through
  Cambia,     // changes the line's description
  Mueve,      // lengthens line 1: the rows after it move up, number 3 holds line 2 now
  Reutiliza,  // deletes line 3 and adds a line, which takes its number
};

QStringList sentencias(Cambio c, const Ventana& v) {
  const QString u = "UPDATE " + v.tabla + " SET ";
  const QString w = " WHERE " + v.donde + " AND ";
  switch (c) {
    case Cambio::Ninguno: return {};
    case Cambio::Cambia: return {u + v.descripcion + " = 'CAMBIADA'" + w + v.linea + " = 3"};
    case Cambio::Mueve:
      return {u + v.linea + " = " + v.linea + " + 6" + w + v.linea + " > 1",
              u + v.linea + " = 3" + w + v.linea + " = 8"};
    case Cambio::Reutiliza: return {"DELETE FROM " + v.tabla + " WHERE " + v.donde + " AND " + v.linea + " = 3",
                                    v.nueva(3)};
  }
  return {};
}

void enOtroPuesto(const QStringList& argumentos, const QByteArray& espera) {
  QProcess p;
  p.start(LINEAS_PUESTO, QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa} + argumentos);
  ASSERT_TRUE(p.waitForStarted(20000));
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(p.readAllStandardOutput().trimmed(), espera);
}

}  // namespace

TEST(LineasCambiadas, LineaQueOtroPuestoCambiaNoSeGrabaNiSeBorra) {
  struct Caso {
    const char* documento;
    Cambio cambio;
  };
  const Caso casos[] = {
      {"duderea", Cambio::Ninguno},      {"duderea", Cambio::Cambia},      {"duderea", Cambio::Mueve},
      {"duderea", Cambio::Reutiliza},    {"albaran", Cambio::Ninguno},     {"albaran", Cambio::Cambia},
      {"albaran", Cambio::Mueve},        {"albaran", Cambio::Reutiliza},   {"presupuesto", Cambio::Ninguno},
      {"presupuesto", Cambio::Cambia},   {"presupuesto", Cambio::Mueve},   {"presupuesto", Cambio::Reutiliza},
      {"conceptos", Cambio::Ninguno},    {"conceptos", Cambio::Cambia},    {"conceptos", Cambio::Reutiliza},
  };
  for (const Caso& caso : casos)
    for (bool borrar : {false, true}) {
      const std::string que = std::string(caso.documento) + " " + std::to_string(int(caso.cambio)) +
                              (borrar ? " borra" : " graba");
      Oficina f;
      ScriptedMessages m;
      m.allowUnscripted();
      auto v = ventana(caso.documento, f);
      v->abre(m);
      if (caso.cambio != Cambio::Ninguno) enOtroPuesto(QStringList{"sql"} + sentencias(caso.cambio, *v), "listo");
      const QStringList antes = f.filas(v->tabla, v->donde, v->orden);
      const double stock = f.stock();
      const std::size_t preguntas = m.asked().size();
      const bool hecho = borrar ? v->borra(m) : v->graba(m);
      if (caso.cambio == Cambio::Ninguno) {
        EXPECT_TRUE(hecho) << que;
        EXPECT_NE(f.filas(v->tabla, v->donde, v->orden), antes) << que;
        continue;
      }
      EXPECT_FALSE(hecho) << que;
      EXPECT_EQ(m.asked().size() > preguntas ? m.last().text : QString(), kCambiada) << que;
      // Nothing written: the other workstation's rows and the stock stand.
      EXPECT_EQ(f.filas(v->tabla, v->donde, v->orden), antes) << que;
      EXPECT_DOUBLE_EQ(f.stock(), stock) << que;
    }
}

TEST(LineasCambiadas, LineaDeAlbaranQueOtroPuestoAlargaDejaElStockBien) {
  // Note 1: line 1 "A"; 2 "B" with 2 of the article; 3 "C" with 5. This
  // workstation opens "C"; the other lengthens line 1 to five rows (rows 2
  // and 3 move to 8 and 9); then this one saves 6 units on what it opened.
  Oficina f;
  ScriptedMessages m;
  m.allowUnscripted();
  f.bd().execute("UPDATE LinAlb SET con_cod = 12, Alb_can = 2 WHERE Alb_Tipo = 'A' AND Alb_Lin = 2");
  FrmAlbaran1Logica nota("A", "C");
  nota.TxtNAlb = 1;
  nota.Txtser = "01";
  nota.txtFecAlb = QDate(2021, 3, 1);
  LineasDocumento::Almacen(nota.DocumentoDeLineas()).Stock("A", {2, 12, 2, QDate(2021, 3, 1)});
  ASSERT_DOUBLE_EQ(f.stock(), -7 - 5);  // the invoice's 5 and the note's 2 and 5
  EnAlbaran a("A");
  a.abre(m);
  const QString largo = QString(50, 'x') + " " + QString(50, 'y') + " " + QString(50, 'z') + " " + QString(50, 'w') +
                        " " + QString(20, 'v');
  enOtroPuesto({"alarga-albaran", "1", "1", largo}, "grabada");
  ASSERT_EQ(f.filas("LinAlb", a.donde, "Alb_lin").size(), 7);
  EXPECT_FALSE(a.graba(m));
  EXPECT_EQ(m.last().text, kCambiada);
  // "C" stands once, the other workstation's line keeps its five rows, and
  // the stock is that of its rows: 2 and 5 on the note.
  EXPECT_EQ(f.bd().query("SELECT COUNT(*) FROM LinAlb WHERE Alb_Tipo = 'A' AND Alb_des = 'C'")->value(0).toInt(), 1);
  EXPECT_EQ(f.bd().query("SELECT COUNT(*) FROM LinAlb WHERE Alb_Tipo = 'A' AND Alb_deslin = 1")->value(0).toInt(), 5);
  EXPECT_DOUBLE_EQ(f.stock(), -12);
  // The grid shows the rows as they are now; opened again, "C" saves.
  ASSERT_EQ(a.a.Lineas.size(), 7u);
  a.a.EditaLinea("B");
  a.selecciona(9);
  m.button(seam::No);
  a.a.EditaLinea("M");
  EXPECT_TRUE(a.graba(m));
  EXPECT_DOUBLE_EQ(f.stock(), -13);
}

TEST(LineasCambiadas, ConceptoQueOtroPuestoAsignaNoQuedaDosVeces) {
  // Both workstations show client 5 without concept 4; the other one assigns
  // it first; this one's assignment is refused under the client's lock.
  Oficina f;
  ScriptedMessages m;
  m.allowUnscripted();
  FrmasigLogica l;
  l.CargaCliente(5);
  const auto existentes = l.Lineas(5);
  l.AbreEditor("A");
  LineaAsig x;
  ASSERT_TRUE(l.RellenaDesdeConcepto(4, x, existentes));
  x.bas = 45.05;
  EnConceptos otro;
  enOtroPuesto({"sql", otro.nueva(4)}, "listo");
  EXPECT_FALSE(l.GrabaLinea(x));
  EXPECT_EQ(m.asked().empty() ? QString() : m.last().text,
            QString::fromUtf8("El concepto: 4 Ya está asignado. No se puede asignar el mismo concepto dos veces."));
  EXPECT_EQ(f.bd().query("SELECT COUNT(*) FROM Lineas WHERE cli_cod = 5 AND con_cod = 4")->value(0).toInt(), 1);
  // The pair is unique in the table itself.
  EXPECT_THROW(f.bd().execute(otro.nueva(4)), db::Error);
}

TEST(LineasCambiadas, RangoDeClientesNoDoblaElConceptoQueOtroPuestoAsigna) {
  // The other workstation assigns concept 4 to client 5 and is still saving
  // (client held) when this one assigns it to the range of clients 1 to 9:
  // the range waits, finds the line and rewrites it.
  Oficina f;
  ScriptedMessages m;
  m.allowUnscripted();
  f.bd().execute("UPDATE Clientes SET cli_sec = '0'");
  EnConceptos otro;
  QProcess p;
  p.start(LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "sql-espera", "700",
                          "UPDATE Clientes SET cli_cod = cli_cod WHERE cli_cod = 5", otro.nueva(4)});
  ASSERT_TRUE(p.waitForStarted(20000));
  while (!p.canReadLine()) ASSERT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().toStdString();
  ASSERT_EQ(p.readLine().trimmed(), "listo");
  FrmasigLogica l;
  LineaAsig x;
  x.con = 4;
  x.des = "CUOTA 4";
  x.bas = 45.05;
  x.iva = 21;
  EXPECT_EQ(l.AsignaRangoSinPreguntas(RangoAsig{1, 9, 0, 999}, x, false, false), 2);  // clients 1 and 5
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(f.bd().query("SELECT COUNT(*) FROM Lineas WHERE cli_cod = 5 AND con_cod = 4")->value(0).toInt(), 1);
  EXPECT_DOUBLE_EQ(f.bd().query("SELECT lin_bas FROM Lineas WHERE cli_cod = 5 AND con_cod = 4")->value(0).toDouble(),
                   45.05);
}
