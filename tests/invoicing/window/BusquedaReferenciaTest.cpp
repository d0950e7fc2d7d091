// The reference search shows the invoice it found in that invoice's own
// series and year, also when the year is missing from the year list of the
// series on screen, by a single match or by the pick list.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "support/ScriptedMessages.h"

#include <QDate>

using namespace Duderea;
using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

TEST(FrmdudereaLogica, ReferenciaDeOtraSerieYDeUnEjercicioFueraDeLaLista) {
  struct Caso {
    const char* nombre;
    bool mismoNumeroEnElEjercicio;  // 02/2021/5 exists too
    bool dosFilas;                  // the reference matches two rows: the pick list
  };
  const Caso casos[] = {
      {"una fila, el numero existe en el ejercicio", true, false},
      {"una fila, el numero no existe en el ejercicio", false, false},
      {"lista, el numero existe en el ejercicio", true, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Oficina o;
    AperturasDePrueba a;
    testing_support::ScriptedMessages msg;
    o.cabecera("02", 2019, 5, 2, QDate(2019, 6, 1), 0, 0, 0);
    o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed) VALUES ('02',2019,5,'OBRA-77')");
    if (k.mismoNumeroEnElEjercicio) o.cabecera("02", 2021, 5, 1, QDate(2021, 6, 1), 0, 0, 0);
    if (k.dosFilas) {
      o.cabecera("02", 2020, 9, 1, QDate(2020, 6, 1), 0, 0, 0);
      o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed) VALUES ('02',2020,9,'OBRA-770')");
    }
    AperturasDuderea().BuscaReferencia = [] { return QStringLiteral("OBRA-77"); };
    AperturasDuderea().Elige = [](const QString&, const db::Params&, const QString&, const QString&) {
      return std::optional<QVariantList>(QVariantList{5, "02", 2019});
    };
    FrmdudereaLogica l;
    l.CambiaSerie("01");  // years 2021 and 2020: no 2019
    ASSERT_FALSE(l.P().ejercicios.contains("2019"));
    // F6 searches every series when the series field is empty.
    l.P().Txtser.clear();
    l.F6Numero();
    EXPECT_EQ(l.Estado(), EstadoVentana::Mostrada);
    EXPECT_EQ(l.P().Txtser, "02");
    EXPECT_EQ(l.P().TxtNfac, "5");
    EXPECT_EQ(l.Ejercicio, 2019);
    EXPECT_EQ(l.P().Txtclien, "2");
    EXPECT_EQ(l.P().txtFecFac, QDate(2019, 6, 1));
    ASSERT_GE(l.P().ejercicioActual, 0);
    EXPECT_EQ(l.P().ejercicios[l.P().ejercicioActual], "2019");
    EXPECT_EQ(o.cuenta("CabFac WHERE Serie = '02'"), k.mismoNumeroEnElEjercicio ? (k.dosFilas ? 3 : 2) : 1);
    EXPECT_TRUE(msg.asked().empty());
  }
}

TEST(FrmdudereaLogica, ReferenciaDeUnaDudereaBorradaNoAbreOtra) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  // The reference outlived its invoice (another workstation deleted it).
  o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed) VALUES ('01',2019,6,'OBRA-88')");
  AperturasDuderea().BuscaReferencia = [] { return QStringLiteral("OBRA-88"); };
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  msg.button(seam::Ok);
  l.F6Numero();
  EXPECT_EQ(msg.last().text, "No existen Zerorivu con esa Referencia.");
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  EXPECT_EQ(o.cuenta("CabFac WHERE Fac_cod = 6"), 0);
}

// Another workstation deletes the invoice while this one has the reference
// pick list open: the row chosen is refused with the message, and neither the
// same number of the working year nor a new invoice takes its place.
TEST(FrmdudereaLogica, ReferenciaBorradaPorOtroPuestoMientrasSeElige) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.cabecera("02", 2019, 7, 2, QDate(2019, 6, 1), 0, 0, 0);
  o.cabecera("02", 2020, 8, 2, QDate(2020, 6, 1), 0, 0, 0);
  o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed) VALUES ('02',2019,7,'OBRA-9'),"
                 "('02',2020,8,'OBRA-90')");
  AperturasDuderea().BuscaReferencia = [] { return QStringLiteral("OBRA-9"); };
  AperturasDuderea().Elige = [](const QString&, const db::Params&, const QString&, const QString&) {
    db::Connection otroPuesto(MMain::ConexionEmpresa);
    otroPuesto.execute("DELETE FROM CabFac WHERE Serie = '02' AND Ejer = 2019 AND Fac_cod = 7");
    return std::optional<QVariantList>(QVariantList{7, "02", 2019});
  };
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  l.P().Txtser.clear();
  msg.button(seam::Ok);
  l.F6Numero();
  EXPECT_EQ(msg.last().text, "No existen Zerorivu con esa Referencia.");
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  EXPECT_FALSE(l.NuevaDudereaPendiente());
  EXPECT_EQ(o.cuenta("CabFac WHERE Fac_cod = 7"), 0);
}
