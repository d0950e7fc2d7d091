// The header of a stored invoice changed from the invoice window while a
// second workstation (a process on the same company) changes it too: the
// window's change goes through the record save against the header as the
// window read it.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "invoicing/tools/FrmPedFec.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "support/ScriptedMessages.h"

#include <QProcess>

using namespace Duderea;
using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

namespace {

void enOtroPuesto(const QString& sql) {
  QProcess p;
  p.start(LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "sql", sql});
  ASSERT_TRUE(p.waitForStarted(20000));
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QDate guardada(db::Connection& c, const char* columna) {
  const auto rs = c.query(QString("SELECT ") + columna + " FROM CabFac WHERE serie = '01' AND ejer = 2020 AND fac_cod = 5");
  return rs->value(0).toDate();
}

}  // namespace

TEST(CabeceraPuestos, FechaQueOtroPuestoCambiaDespuesDeCargarLaDuderea) {
  struct Caso {
    const char* columnaOtro;  // what the other workstation changes after the load
    bool grabada;
  };
  for (const Caso caso : {Caso{"fac_ven", true}, Caso{"fac_fec", false}}) {
    SCOPED_TRACE(caso.columnaOtro);
    Oficina o;
    AperturasDePrueba a;
    testing_support::ScriptedMessages msg;
    o.bd().execute("UPDATE CabFac SET fac_ven = ? WHERE ejer = 2020", {QDate(2020, 4, 10)});
    FrmdudereaLogica l;
    l.CambiaSerie("01");
    l.EligeEjercicio(1);
    l.P().TxtNfac = "5";
    l.EnterNumero();
    ASSERT_EQ(l.P().txtFecFac, QDate(2020, 3, 4));

    enOtroPuesto(QString("UPDATE CabFac SET ") + caso.columnaOtro + " = " + db::dateLiteral(QDate(2020, 6, 30)) +
                 " WHERE serie = '01' AND ejer = 2020 AND fac_cod = 5");
    // "Cambiar Fecha Duderea", as the window's menu opens it.
    FrmPedFecLogica f{5, "01", false, 2020, [&](const db::Record& e) { return l.GrabaCabeceraMostrada(e); }};
    if (!caso.grabada) msg.button(seam::Ok);
    EXPECT_EQ(f.GrabaFecha(QDate(2020, 3, 20)), caso.grabada);
    if (caso.grabada) {
      EXPECT_TRUE(msg.asked().empty());
      EXPECT_EQ(guardada(o.bd(), "fac_fec"), QDate(2020, 3, 20));
      EXPECT_EQ(guardada(o.bd(), "fac_ven"), QDate(2020, 6, 30));  // the other's change stays
    } else {
      ASSERT_EQ(msg.asked().size(), 1u);
      EXPECT_EQ(msg.last().text, db::textoModificadoPorOtro("La duderea 01/2020/5"));
      EXPECT_TRUE(f.Rechazada);
      EXPECT_EQ(guardada(o.bd(), "fac_fec"), QDate(2020, 6, 30));  // nothing written
      EXPECT_EQ(guardada(o.bd(), "fac_ven"), QDate(2020, 4, 10));
      EXPECT_EQ(l.P().txtFecFac, QDate(2020, 6, 30));  // shown again as stored
    }
  }
}
