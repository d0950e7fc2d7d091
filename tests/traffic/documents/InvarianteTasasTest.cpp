// The fees of the stock against the stored documents: after every path that
// sets, empties or replaces a fee field (typing, the magnifier, the change of
// service, leaving without saving, a stale window), a fee of the stock is held
// by a case file exactly while one stored document column of it names it.

#include "../TraficoPrueba.h"
#include "support/InvarianteTasas.h"
#include "startup/Claves.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/frmTipoTasas.h"
#include "traffic/transfers/DocTransLogica.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

namespace {

using testing_support::ScriptedMessages;

// A transfer window without its widgets but with its three fee fields wired
// as the window wires them; the picker answers with one entry.
struct Ventana {
  // The logic outlives the widgets: a field still focused leaves when they go.
  frmDocTransLogica l;
  QWidget w;
  CampoTasa *tasa, *notificacion, *cambio;
  TnControl::txtLetras* otro;
  int entrada = 2;  // the list's third entry: the next free fee of type 1.5
  Ventana(db::Connection& c, int expediente) : l(c) {
    l.Expediente = expediente;
    l.Matricula = "1234BCD";
    l.Provincia = [](QString&) { return QString("LUGO"); };
    l.Administracion = [](const QString&, QString& cod) { return cod.isEmpty() ? QString() : QString("ADMON"); };
    l.Carga();
    auto campo = [&](const char* col, const char* sub) {
      auto* t = new CampoTasa(&w);
      t->Expediente = [this] { return l.Expediente; };
      t->TipoExpe = "T";
      t->Documento = "TRANS";
      t->Subtipo = sub;
      t->Tasas = &l.Tasas;
      t->Selector = [this, &c](int e, const QString& antes, const QString& tipo) {
        frmTipoTasasLogica p(e, antes, tipo, c);
        if (!p.Elige(entrada)) p.Sale();
        return p.Resultado();
      };
      t->setText(l.texto(col));
      return t;
    };
    tasa = campo("Trans_Tasa", "T");
    notificacion = campo("Trans_TNot", "N");
    cambio = campo("Trans_TCmbSer", "S");
    otro = new TnControl::txtLetras(&w);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
  }
  void entra(CampoTasa* t) {
    otro->setFocus();
    t->setFocus();
  }
  void sale() { otro->setFocus(); }
  bool graba() {
    l.pon("Trans_Tasa", tasa->text());
    l.pon("Trans_TNot", notificacion->text());
    l.pon("Trans_TCmbSer", cambio->text());
    return l.GrabaDocumento();
  }
  bool puedeSalir() { return l.PuedeSalir({tasa->text(), notificacion->text(), cambio->text()}); }
};

struct Stock : trafico_prueba::Trafico {
  QTemporaryDir dir;
  ScriptedMessages msgs;
  Stock() {
    Claves::EstableceFicheroAjustes(dir.path() + "/ajustes.ini");
    msgs.allowUnscripted();
    for (int i = 1; i <= 9; ++i)
      bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                   "Fic_Expe) VALUES ('A1', ?, ?, ?, 1, '5', 20.05, 0)",
                   {i, QDateTime(QDate(2021, 1, 4), QTime(0, 0)), QString("10000000000%1").arg(i)});
    for (int e : {7, 8}) bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (?, 0)", {e});
  }
  ~Stock() { Claves::EstableceFicheroAjustes({}); }
  QString toma(int expediente) { return ModTasas::AsignaSiguiente(4, expediente, bd()); }
  // The stored transfer of case file 7 naming the fees given.
  void documento(const QString& tasa, const QString& notificacion = {}, const QString& dealer = "0") {
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_CPro, Trans_CAdmon, Trans_CDeleg, Trans_NVend, "
                 "Trans_NCVta, Trans_Valor, Trans_VTasa, Trans_Tasa, Trans_TNot, Trans_TCmbSer, Trans_CambSer) "
                 "VALUES (7, '1234BCD', '27', '27', '27600', '11111111H', ?, 15000.50, 10000.00, ?, ?, '', 'N')",
                 {dealer, tasa, notificacion});
  }
  QStringList lista(const QString& sql, const db::Params& p) {
    QStringList r;
    for (auto rs = bd().query(sql, p); !rs->eof(); rs->moveNext())
      if (!rs->value(0).toString().trimmed().isEmpty()) r << rs->value(0).toString().trimmed();
    r.sort();
    return r;
  }
  // The fees the stock holds for the case file and those its stored
  // documents name (only fees of the stock).
  void coherente(int expediente, const char* paso) {
    const QStringList tenidas = lista("SELECT Fic_Tasa FROM FicTasas WHERE Fic_Expe = ?", {expediente});
    QStringList nombradas;
    for (const char* col : {"Trans_Tasa", "Trans_TNot", "Trans_TCmbSer"})
      nombradas += lista(QString("SELECT %1 FROM DocTrans WHERE Trans_Exp = ? AND %1 IN (SELECT Fic_Tasa FROM FicTasas)")
                             .arg(col),
                         {expediente});
    nombradas.sort();
    EXPECT_EQ(tenidas, nombradas) << paso;
  }
};

TEST(InvarianteTasas, EveryPathOverAFeeFieldKeepsTheStockAndTheDocumentsAlike) {
  Stock e;
  const QString t1 = e.toma(7);
  e.documento(t1);
  e.coherente(7, "stored");
  auto titular = [&](const QString& t) { return e.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {t}).toInt(); };
  auto columna = [&] { return e.valor("SELECT Trans_Tasa FROM DocTrans WHERE Trans_Exp = 7").toString(); };
  {  // emptied by hand and left: the stored fee stays held and named
    Ventana v(e.bd(), 7);
    v.entra(v.tasa);
    v.tasa->clear();
    v.sale();
    EXPECT_EQ(titular(t1), 7);
    EXPECT_EQ(columna(), t1);
    EXPECT_TRUE(v.puedeSalir());
    e.coherente(7, "emptied by hand, left");
  }
  {  // another fee typed over it: the stored one goes with the save
    Ventana v(e.bd(), 7);
    v.entra(v.tasa);
    v.tasa->setText("555555555555");
    v.sale();
    EXPECT_EQ(titular(t1), 7);
    ASSERT_TRUE(v.graba());
    EXPECT_EQ(titular(t1), 0);
    e.coherente(7, "typed over, saved");
  }
  {  // the magnifier after the field was emptied by hand, then saved
    Ventana v(e.bd(), 7);
    v.entra(v.tasa);
    v.tasa->clear();
    v.tasa->Elige();
    EXPECT_FALSE(v.tasa->text().isEmpty());
    ASSERT_TRUE(v.graba()) << e.msgs.last().text.toStdString();
    e.coherente(7, "emptied then picked");
  }
  {  // the change of service: the notification's fee stays named and held
     // until a save; left unsaved, nothing changes
    e.bd().execute("UPDATE DocTrans SET Trans_NCVta = '22222222J', Trans_TNot = ?", {e.toma(7)});
    e.coherente(7, "notification stored");
    Ventana v(e.bd(), 7);
    QString notificacion = v.notificacion->text(), cambio = v.cambio->text();
    const QString deNotificacion = notificacion;
    v.l.CambioServicio(true, notificacion, cambio);
    v.notificacion->setText(notificacion);
    EXPECT_EQ(titular(deNotificacion), 7);
    EXPECT_TRUE(v.puedeSalir());
    e.coherente(7, "change of service, left");
    // The change-of-service fee picked and saved: the notification's goes.
    v.entra(v.cambio);
    v.cambio->Elige();
    ASSERT_FALSE(v.cambio->text().isEmpty());
    ASSERT_TRUE(v.graba());
    EXPECT_EQ(titular(deNotificacion), 0);
    e.coherente(7, "change of service fee saved");
    // Unticked and left unsaved: the stored change-of-service fee stays.
    notificacion = v.notificacion->text(), cambio = v.cambio->text();
    v.l.CambioServicio(false, notificacion, cambio);
    v.cambio->setText(cambio);
    EXPECT_TRUE(v.puedeSalir());
    e.coherente(7, "change of service unticked, left");
  }
  {  // a stale window empties the fee another workstation replaced meanwhile
    Ventana a(e.bd(), 7), b(e.bd(), 7);
    b.entra(b.tasa);
    b.tasa->clear();
    b.tasa->Elige();
    ASSERT_TRUE(b.graba());
    const QString deB = b.tasa->text();
    a.entra(a.tasa);
    a.tasa->clear();
    a.sale();
    EXPECT_EQ(columna(), deB);
    e.coherente(7, "stale window emptied");
    EXPECT_FALSE(a.graba());
    EXPECT_TRUE(a.puedeSalir());
    e.coherente(7, "stale window refused");
  }
  {  // leaving a new document without saving, the key given
    Ventana v(e.bd(), 8);
    ASSERT_TRUE(v.l.Nuevo);
    v.entra(v.tasa);
    v.tasa->Elige();
    ASSERT_FALSE(v.tasa->text().isEmpty());
    e.msgs.text("plumo");
    EXPECT_TRUE(v.puedeSalir());
    e.coherente(8, "new document left");
  }
  e.coherente(7, "at the end");
}

// Each path over the transfer document's fees, then the stock against the
// documents: the whole check of the suites (invariante_tasas) and the fee's
// holder.
TEST(InvarianteTasas, TypedFeesDeletionTheDealerAndANewDocumentLeftKeepTheStockAndTheDocumentsAlike) {
  Stock e;
  // A free fee of a kind the transfer fields do not list (4.4), one of case
  // file 8, and a free one stored with blanks after its number.
  e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                 "Fic_Expe) VALUES ('A2', 1, ?, '200000000001', 4, '4', 20.05, 0), "
                 "('A2', 2, ?, '200000000002', 1, '5', 20.05, 8), ('A2', 3, ?, '30000000003 ', 1, '5', 20.05, 0)",
                 {QDateTime(QDate(2021, 1, 4), QTime(0, 0)), QDateTime(QDate(2021, 1, 4), QTime(0, 0)),
                  QDateTime(QDate(2021, 1, 4), QTime(0, 0))});
  e.bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Tasa) VALUES (8, '200000000002')");
  e.bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa) VALUES (8, '')");
  const QString x = e.toma(7), y = "100000000009";
  e.documento(x, {}, "22222222J");
  auto titular = [&](const QString& t) {
    return e.valor("SELECT Fic_Expe FROM FicTasas WHERE TRIM(Fic_Tasa) = ?", {t}).toInt();
  };
  auto columna = [&](const char* c) { return e.valor(QString("SELECT %1 FROM DocTrans WHERE Trans_Exp = 7").arg(c)).toString(); };
  auto sinFaltas = [&](const char* paso) { EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()), QStringList()) << paso; };
  auto teclea = [&](Ventana& v, CampoTasa* t, const QString& tasa) {
    v.entra(t);
    t->setText(tasa);
    v.sale();
  };
  const struct {
    const char* paso;
    QString tecleada;
    QString queda;       // the field afterwards
    const char* aviso;   // the refusal, or empty
  } casos[] = {
      {"held by another case file", "200000000002", x, "La tasa 200000000002 está asignada al expediente 8."},
      {"free, of a kind not listed", "200000000001", x,
       "La tasa 200000000001 no es de un tipo que admita este documento."},
      {"free, of the kind, left unsaved", y, y, ""},
  };
  for (const auto& c : casos) {
    Ventana v(e.bd(), 7);
    e.msgs.clear();
    teclea(v, v.tasa, c.tecleada);
    EXPECT_EQ(v.tasa->text(), c.queda) << c.paso;
    EXPECT_EQ(titular(x), 7) << c.paso;
    EXPECT_EQ(columna("Trans_Tasa"), x) << c.paso;
    if (*c.aviso) {
      EXPECT_EQ(e.msgs.last().text, QString::fromUtf8(c.aviso)) << c.paso;
      sinFaltas(c.paso);
      continue;
    }
    // Taken by this window, the stored fee held and named until a save;
    // typing the stored one back gives this window's back and changes
    // nothing else.
    EXPECT_EQ(titular(y), 7);
    teclea(v, v.tasa, x);
    EXPECT_EQ(titular(x), 7);
    EXPECT_EQ(titular(y), 0);
    EXPECT_EQ(columna("Trans_Tasa"), x);
    EXPECT_TRUE(v.puedeSalir());
    sinFaltas("typed over and back, left");
  }
  {  // typed over, then emptied and left: only this window's fee goes
    Ventana v(e.bd(), 7);
    teclea(v, v.tasa, y);
    teclea(v, v.tasa, "");
    EXPECT_EQ(titular(y), 0);
    EXPECT_EQ(titular(x), 7);
    EXPECT_TRUE(v.puedeSalir());
    sinFaltas("typed over, emptied, left");
  }
  {  // typed, then given to case file 8 by the stock window before the save:
     // the save is refused naming it, and nothing is written
    Ventana v(e.bd(), 7);
    teclea(v, v.tasa, y);
    {
      db::Transaction t(e.bd());
      ModTasas::MueveEnDocumentos(y, 7, 8, e.bd());
      e.bd().execute("UPDATE FicTasas SET Fic_Expe = 8, Fic_Proceso = NULL WHERE Fic_Tasa = ?", {y});
      t.commit();
    }
    e.msgs.clear();
    EXPECT_FALSE(v.graba());
    EXPECT_EQ(e.msgs.last().text, QString::fromUtf8("La tasa %1 está asignada al expediente 8.").arg(y));
    EXPECT_EQ(columna("Trans_Tasa"), x);
    teclea(v, v.tasa, x);
    EXPECT_EQ(titular(y), 8);
    EXPECT_TRUE(v.puedeSalir());
    sinFaltas("taken meanwhile by another case file");
  }
  {  // typed over and back, then saved; the transfer's fee typed into the
     // notification field is refused, it names it already
    Ventana v(e.bd(), 7);
    teclea(v, v.tasa, "100000000008");
    teclea(v, v.tasa, x);
    teclea(v, v.notificacion, x);
    EXPECT_EQ(v.notificacion->text(), "");
    EXPECT_EQ(e.msgs.last().text, QString::fromUtf8("La tasa %1 ya figura en otro campo de este documento.").arg(x));
    ASSERT_TRUE(v.graba());
    sinFaltas("typed over and back, saved");
  }
  {  // the stored transfer fee moved to the notification field of the same
     // window, saved, and moved back: the save writes both columns, the fee
     // stays held by the case file throughout
    Ventana v(e.bd(), 7);
    const struct {
      CampoTasa *de, *a;
      const char *vacia, *nombra;
    } movimientos[] = {{v.tasa, v.notificacion, "Trans_Tasa", "Trans_TNot"},
                       {v.notificacion, v.tasa, "Trans_TNot", "Trans_Tasa"}};
    for (const auto& m : movimientos) {
      e.msgs.clear();
      teclea(v, m.de, "");
      teclea(v, m.a, x);
      EXPECT_EQ(m.a->text(), x) << m.nombra << " " << e.msgs.last().text.toStdString();
      EXPECT_EQ(titular(x), 7) << m.nombra;
      ASSERT_TRUE(v.graba()) << m.nombra << " " << e.msgs.last().text.toStdString();
      EXPECT_EQ(columna(m.vacia), "") << m.nombra;
      EXPECT_EQ(columna(m.nombra), x) << m.nombra;
      EXPECT_EQ(titular(x), 7) << m.nombra;
      sinFaltas(m.nombra);
    }
  }
  {  // a fee stored with blanks after it is the same fee: taken typed
     // without them, and freed by the save that drops it
    Ventana v(e.bd(), 7);
    teclea(v, v.cambio, "30000000003");
    EXPECT_EQ(titular("30000000003"), 7);
    ASSERT_TRUE(v.graba());
    teclea(v, v.cambio, "");
    EXPECT_EQ(titular("30000000003"), 7);
    ASSERT_TRUE(v.graba());
    EXPECT_EQ(titular("30000000003"), 0);
    sinFaltas("a fee with blanks");
  }
  {  // a fee the stock does not have is the document's own: kept as typed
    Ventana v(e.bd(), 7);
    teclea(v, v.cambio, "999999999999");
    EXPECT_EQ(v.cambio->text(), "999999999999");
    v.cambio->clear();
    sinFaltas("a fee from outside the stock");
  }
  {  // the dealer taken off: the notification's fee goes back with the save
    Ventana v(e.bd(), 7);
    v.entra(v.notificacion);
    v.notificacion->Elige();
    const QString n = v.notificacion->text();
    ASSERT_FALSE(n.isEmpty());
    ASSERT_TRUE(v.graba());
    EXPECT_EQ(titular(n), 7);
    v.l.pon("Trans_NCVta", "0");
    ASSERT_TRUE(v.l.GrabaDocumento());
    EXPECT_EQ(columna("Trans_TNot"), "");
    EXPECT_EQ(titular(n), 0);
    sinFaltas("dealer taken off");
  }
  {  // the document deleted: its fees go back with it, and one the window
     // took and had not saved
    Ventana v(e.bd(), 7);
    teclea(v, v.notificacion, "100000000007");
    EXPECT_EQ(titular("100000000007"), 7);
    e.msgs.button(seam::Yes);
    ASSERT_TRUE(v.l.Borra());
    EXPECT_EQ(titular(x), 0);
    EXPECT_EQ(titular("100000000007"), 0);
    sinFaltas("deleted");
  }
  {  // a new document left with the deletion key refused stays open holding
     // its fee; with the key it is left and the fee goes
    Ventana v(e.bd(), 7);
    ASSERT_TRUE(v.l.Nuevo);
    v.entra(v.tasa);
    v.tasa->Elige();
    const QString n = v.tasa->text();
    e.msgs.cancel();
    EXPECT_FALSE(v.puedeSalir());
    EXPECT_EQ(titular(n), 7);
    e.msgs.text("plumo");
    EXPECT_TRUE(v.puedeSalir());
    EXPECT_EQ(titular(n), 0);
    sinFaltas("new document left");
  }
}

// The check names each fee that breaks it and how: held and named by none,
// named while free, named by two columns, held by one case file and named by
// another's document.
TEST(InvarianteTasas, TheCheckNamesEachFeeAndHowItBreaks) {
  Stock e;
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 7, Fic_Proceso = NULL WHERE Fic_Lin IN (1, 3)");
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 8, Fic_Proceso = NULL WHERE Fic_Lin = 4");
  e.bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Tasa) VALUES (8, '100000000002')");
  e.documento("100000000003");
  e.bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa) VALUES (7, '100000000003')");
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Tasa) VALUES (7, '1234BCD', '100000000004')");
  EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()),
            QStringList({"fee 100000000001 held by 7, named by no document",
                         "fee 100000000002 free, named by DocBaja.Baja_Tasa of 8",
                         "fee 100000000003 named by DocTrans.Trans_Tasa of 7 and DocSolDat.Sol_Tasa of 7",
                         "fee 100000000004 held by 8, named by DocMat.Mat_Tasa of 7"}));
  for (const char* t : {"DocBaja", "DocTrans", "DocSolDat", "DocMat"}) e.bd().execute(QString("DELETE FROM %1").arg(t));
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 0");
  EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()), QStringList());
}

// A fee a window took under its provisional number and has not saved is
// held rightly only by a live run, under a number that run alone holds fees
// under: a dead run's, one under a number of two runs, one held for no run,
// a case file's fee no document names and a fee two documents name are
// each named. Another computer's run counts as live only when the caller
// knows it runs.
TEST(InvarianteTasas, AProvisionalHoldIsRightOnlyForALiveRunUnderItsOwnNumber) {
  Stock e;
  const QString propia = ModTasas::Titular();
  // Another run of this computer that is not running (no run holds its id),
  // and a run of another computer.
  const QString muerta = propia.section('@', 0, -3) + "@AAAAAAAAAAAAAAAAAAAAAA@" + propia.section('@', -1);
  const QString deOtro = propia.section('@', 0, -2) + "@AQEBAQEBAQEBAQEBAQEBAQ";
  const QString otroEquipo = "01010101010101010101010101010101";
  struct Fila {
    int linea;
    int expediente;
    QString titular;
  };
  const struct Caso {
    const char* que;
    std::vector<Fila> filas;
    const char* documento;  // the fee the transfer of case file 7 names
    bool solicitud;         // its data request names that fee too
    bool conoceOtro;        // the caller knows the other computer's run lives
    QStringList faltas;
  } casos[] = {
      {"this run's own window", {{1, -1, propia}, {2, -1, propia}}, "", false, false, {}},
      {"a dead run's window", {{1, -2, muerta}}, "", false, false,
       {"fee 100000000001 held by -2 for " + muerta + ", a run not running"}},
      {"another window's number", {{1, -3, propia}, {2, -3, deOtro}}, "", false, true,
       {"fee 100000000001 held by -3 for " + propia + ", a number other runs hold fees under too",
        "fee 100000000002 held by -3 for " + deOtro + ", a number other runs hold fees under too"}},
      {"another computer's window, not known to run", {{1, -4, deOtro}}, "", false, false,
       {"fee 100000000001 held by -4 for " + deOtro + ", a run not running"}},
      {"another computer's window, known to run", {{1, -4, deOtro}}, "", false, true, {}},
      {"held under a provisional number for no run", {{1, -5, ""}}, "", false, false,
       {"fee 100000000001 held by -5, named by no document"}},
      {"held by a case file, named by no document", {{1, 7, propia}}, "", false, false,
       {"fee 100000000001 held by 7, named by no document"}},
      {"a live window's fee a document names", {{1, -1, propia}}, "100000000001", false, false,
       {"fee 100000000001 held by -1, named by DocTrans.Trans_Tasa of 7"}},
      {"named by two documents", {{1, 7, ""}}, "100000000001", true, false,
       {"fee 100000000001 named by DocTrans.Trans_Tasa of 7 and DocSolDat.Sol_Tasa of 7"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    e.bd().execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL");
    e.bd().execute("DELETE FROM DocTrans");
    e.bd().execute("DELETE FROM DocSolDat");
    for (const Fila& f : c.filas)
      e.bd().execute("UPDATE FicTasas SET Fic_Expe = ?, Fic_Proceso = ? WHERE Fic_Lin = ?",
                     {f.expediente, f.titular.isEmpty() ? QVariant() : QVariant(f.titular), f.linea});
    if (*c.documento) e.documento(c.documento);
    if (c.solicitud)
      e.bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa) VALUES (7, ?)", {QString(c.documento)});
    const invariante_tasas::OtraViva viva = [&](const QString& equipo, const QString&) {
      return c.conoceOtro && equipo == otroEquipo;
    };
    EXPECT_EQ(invariante_tasas::Incoherencias(e.bd(), viva), c.faltas);
  }
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL");
  e.bd().execute("DELETE FROM DocTrans");
  e.bd().execute("DELETE FROM DocSolDat");
}

// A fee looked up by its number compares the stored column exactly, so the
// stock's index serves on both engines, and still finds a number stored with
// a blank after it.
TEST(InvarianteTasas, TheFeeLookUpUsesTheStockIndexAndFindsANumberStoredWithABlank) {
  Stock e;
  e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                 "Fic_Expe) VALUES ('A2', 3, ?, '30000000003 ', 1, '5', 20.05, 0)",
                 {QDateTime(QDate(2021, 1, 4), QTime(0, 0))});
  const bool sqlite = e.bd().engine() == db::Engine::SQLite;
  if (!sqlite) e.bd().execute("SET enable_seqscan = off");
  const struct {
    const char* tasa;
    int linea;
  } casos[] = {{"100000000004", 4}, {"30000000003", 3}, {" 30000000003 ", 3}, {"3000000000", 0}};
  for (const auto& c : casos) {
    db::Params p;
    const QString sql =
        "SELECT Fic_Lin FROM FicTasas WHERE " + ModTasas::CondicionTasa(QStringLiteral("Fic_Tasa"), c.tasa, p);
    EXPECT_EQ(e.valor(sql, p).toInt(), c.linea) << c.tasa;
    QStringList plan;
    for (auto rs = e.bd().query((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + sql, p); !rs->eof(); rs->moveNext())
      plan << rs->value(sqlite ? 3 : 0).toString();
    EXPECT_TRUE(plan.join(' ').contains("IX_FicTasas_Fic_Tasa", Qt::CaseInsensitive))
        << c.tasa << ": " << plan.join(" | ").toStdString();
  }
  if (!sqlite) e.bd().execute("SET enable_seqscan = on");
}

TEST(InvarianteTasas, TheRegistrationFeeStartsWithADigitOrALetterOfAM) {
  QWidget w;
  CampoTasa campo(&w);
  campo.PrimeraLetras = "aAmM";
  w.show();
  campo.setFocus();
  const struct {
    const char* tecleado;
    const char* queda;
  } casos[] = {{"x12", "12"}, {"m12", "M12"}, {"A1b2", "A12"}, {"712", "712"}, {"Z", ""}};
  for (const auto& c : casos) {
    campo.clear();
    for (QChar ch : QString(c.tecleado)) {
      QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(&campo, &k);
    }
    EXPECT_EQ(campo.text(), c.queda) << c.tecleado;
  }
  // Pasted whole, the admitted first letter stays; after it only digits.
  const struct {
    const char* pegado;
    const char* queda;
  } pegados[] = {{"M12345678901", "M12345678901"}, {"A1234", "A1234"}, {"a12b3", "A123"}, {"Z123", "123"}};
  for (const auto& c : pegados) {
    campo.clear();
    QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
    campo.paste();
    EXPECT_EQ(campo.text(), c.queda) << c.pegado;
  }
}

}  // namespace
