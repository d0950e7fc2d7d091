// The invoice window moves between invoices and a second program (another
// workstation on the same company) deletes the invoice shown and creates one
// under its number for another client: a line typed into the window is
// refused, saying so, and nothing is written under the new invoice; nor does
// "Borrar" take the new invoice. After an ordinary correction at the other
// workstation (the header's client and date) the line typed saves.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/window/FraDatos.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "invoicing/window/Frmduderea.h"
#include "support/ScriptedMessages.h"
#include "support/Teclado.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QToolBar>

using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;
using testing_support::escribeEnFoco;

namespace {

void enOtroPuesto(const QStringList& sql) {
  QProcess p;
  p.start(LINEAS_PUESTO, QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa, "sql"} + sql);
  ASSERT_TRUE(p.waitForStarted(20000));
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QAction* boton(QToolBar* t, const QString& texto) {
  for (QAction* a : t->actions())
    if (a->text() == texto) return a;
  return nullptr;
}

// The keypad's "+" or "-" on the grid: the next or the previous invoice.
void pasa(Frmduderea* w, bool adelante) {
  w->Gfac()->setFocus();
  QKeyEvent k(QEvent::KeyPress, adelante ? Qt::Key_Plus : Qt::Key_Minus, Qt::KeypadModifier,
              adelante ? "+" : "-");
  QApplication::sendEvent(w->Gfac()->vista(), &k);
  QApplication::processEvents();
}

}  // namespace

TEST(IdentidadDuderea, LineaTecleadaTrasRecrearOCorregirLaDudereaEnOtroPuesto) {
  const QString marzo5 = db::dateLiteral(QDate(2020, 3, 5));
  const QStringList recrea = {
      "DELETE FROM LinFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6",
      "DELETE FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6",
      "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Bas, Fac_dto, fac_bas21, "
      "fac_cuo21, Fac_est, Fac_Ent) VALUES ('01', 2020, 6, 2, " + marzo5 + ", 0, 0, 0, 0, 0, '', 0)"};
  const QStringList corrige = {"UPDATE CabFac SET Cli_cod = 2, Fac_fec = " + marzo5 +
                               " WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6"};
  struct Caso {
    const char* nombre;
    int inicio;                 // the invoice shown first
    std::vector<bool> pasos;    // then the keypad's "+" (true) or "-" (false), to invoice 6
    QStringList otro;           // what the other workstation does then
    bool recreada;
  };
  const std::vector<Caso> casos = {
      {"de la 5 a la 6", 5, {true}, recrea, true},
      {"de la 6 a la 7 y de vuelta", 6, {true, false}, recrea, true},
      {"de la 5 a la 6, corregida", 5, {true}, corrige, false},
      {"de la 6 a la 7 y de vuelta, corregida", 6, {true, false}, corrige, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Oficina o;
    AperturasDePrueba a;
    testing_support::ScriptedMessages msg;
    QMdiArea mdi;
    o.cabecera("01", 2020, 6, 1, QDate(2020, 3, 6), 0, 0, 0);
    o.cabecera("01", 2020, 7, 1, QDate(2020, 3, 7), 0, 0, 0);
    mdi.resize(1100, 760);
    mdi.show();
    Frmduderea* w = Frmduderea::Abre(&mdi);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    w->MuestraFact(caso.inicio, "01", 2020);
    for (const bool adelante : caso.pasos) pasa(w, adelante);
    ASSERT_EQ(w->TxtNfac()->text(), "6");
    const QVariant antes = o.valor("SELECT Fac_RegId FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6");
    enOtroPuesto(caso.otro);
    const QVariant ahora = o.valor("SELECT Fac_RegId FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6");
    EXPECT_EQ(db::sameValue(antes, ahora), !caso.recreada);

    // A new line typed box after box; Enter in the last box saves it.
    boton(w->Lineas()->TnTool(), "Añadir")->trigger();
    QApplication::processEvents();
    if (caso.recreada) msg.button(seam::Ok);
    escribeEnFoco({});         // the date as offered
    escribeEnFoco("1");        // quantity
    escribeEnFoco("0");        // a line of free text
    escribeEnFoco("REVISION");
    escribeEnFoco("25");
    escribeEnFoco("0");
    escribeEnFoco("21");
    escribeEnFoco({});
    escribeEnFoco({});
    const int lineas = o.valor("SELECT COUNT(*) FROM LinFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6").toInt();
    if (!caso.recreada) {
      EXPECT_EQ(lineas, 1);
      EXPECT_EQ(o.valor("SELECT Fac_des FROM LinFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6").toString(),
                "REVISION");
      EXPECT_NEAR(o.valor("SELECT Fac_tot FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6").toDouble(),
                  30.25, 1e-9);
    } else {
      EXPECT_EQ(lineas, 0);
      ASSERT_FALSE(msg.asked().empty());
      EXPECT_EQ(msg.last().text, db::textoPadreReemplazado("La duderea 01/6"));
      EXPECT_EQ(o.valor("SELECT Fac_tot FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6").toDouble(), 0);
      QApplication::processEvents();
      EXPECT_TRUE(mdi.grab().save(
          QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_identidad_duderea.png")));
      // "Borrar" of the invoice shown: the invoice the other workstation made stays.
      w->Tecla(Qt::Key_Escape);
      QApplication::processEvents();
      msg.clear();
      msg.button(seam::Yes).button(seam::Ok);
      w->findChild<QToolBar*>("ToolFac")->actions()[1]->trigger();
      QApplication::processEvents();
      ASSERT_EQ(msg.asked().size(), 2u);
      EXPECT_EQ(msg.last().text, db::textoPadreReemplazado("La duderea 01/6"));
      EXPECT_EQ(o.valor("SELECT Cli_cod FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 6").toInt(), 2);
    }
    w->CierraSinPreguntar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A new invoice typed in the window (number, client, date), then deleted and
// made again for another client at the other workstation: the line typed into
// it is refused and nothing is written under the other one.
TEST(IdentidadDuderea, LineaDeUnaDudereaNuevaQueOtroPuestoRehace) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  QMdiArea mdi;
  mdi.resize(1100, 760);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  QApplication::processEvents();
  w->findChild<QWidget*>("Txtser")->setFocus();  // the series box, as clicked
  escribeEnFoco("01");
  ASSERT_EQ(QApplication::focusWidget(), w->TxtNfac());
  escribeEnFoco("8");
  ASSERT_EQ(QApplication::focusWidget(), w->Txtclien())
      << QApplication::focusWidget()->objectName().toStdString() << " " << w->TxtNfac()->text().toStdString() << " "
      << (msg.asked().empty() ? std::string() : msg.last().text.toStdString());
  escribeEnFoco("1");
  ASSERT_EQ(QApplication::focusWidget(), w->txtFecFac());
  escribeEnFoco("04/03/2021");
  ASSERT_EQ(o.valor("SELECT Cli_cod FROM CabFac WHERE serie = '01' AND ejer = 2021 AND fac_cod = 8").toInt(), 1);
  const QString marzo = db::dateLiteral(QDate(2021, 3, 4));
  enOtroPuesto({"DELETE FROM CabFac WHERE serie = '01' AND ejer = 2021 AND fac_cod = 8",
                "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Bas, Fac_dto, fac_bas21, "
                "fac_cuo21, Fac_est, Fac_Ent) VALUES ('01', 2021, 8, 2, " + marzo + ", 0, 0, 0, 0, 0, '', 0)"});
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>("Txtfec"));
  msg.clear();
  for (const char* caja : {"", "1", "0", "REVISION", "25", "0", "21", "", ""}) escribeEnFoco(QString::fromLatin1(caja));
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM LinFac WHERE serie = '01' AND ejer = 2021 AND fac_cod = 8").toInt(), 0);
  ASSERT_FALSE(msg.asked().empty());
  EXPECT_EQ(msg.last().text, db::textoPadreReemplazado("La duderea 01/8"));
  w->CierraSinPreguntar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
