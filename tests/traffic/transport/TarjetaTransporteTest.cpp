// The transport card applications: the case file's Transpor1 row (load,
// insert, update, delete over each window's own columns), the defaults of a
// new application, both windows on screen, the second model's FDF against a
// file written by hand, and the client code an updated office keeps.

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "output/Fdf.h"
#include "output/MICrystal.h"
#include "startup/ActualizaBD.h"
#include "startup/Configuracion.h"
#include "support/EmpresaActualizable.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "traffic/PuestosTrafico.h"
#include "traffic/TraficoPrueba.h"
#include "traffic/transport/SolicitudTarjeta.h"
#include "traffic/transport/Transpor1.h"
#include "traffic/transport/VentanaTarjeta.h"
#include "traffic/vehicledata/ModImpVeh.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;
using transporte::Modelo;
using transporte::SolicitudTarjeta;

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Tarjeta : trafico_prueba::Trafico {
  ScriptedMessages msgs;
  Tarjeta() {
    MMain::CifEmpresa = QStringLiteral("B99999999");
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (40, 0)");
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, Dir_dom, Dir_num, "
        "Dir_pob, Dir_pro, Dir_cpo, Dir_tel, Dir_email) VALUES ('B27000001', 0, 'TRANSPORTES', 'LUGO', 'SL', 'RU', "
        "'NOVA', '12', 'LUGO', 'LUGO', '27001', '982000000', 'a@b.es')");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NomCap, Cli_NifCap, Cli_FCap, Cli_TAds) "
                 "VALUES (123456, 'B27000001', 0, 'ANA CAPAZ', '33333333P', ?, 2)",
                 {QDateTime(QDate(2019, 6, 1), QTime(0, 0))});
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_pma, Ref_tar, Ref_carga, Ref_pla, Ref_fcom, Ref_sig, Ref_dom, "
                 "Ref_num, Ref_pob, Ref_pro, Ref_cp, Ref_MTMA) VALUES ('1234BCD', '3500', '1500', '2000', '3', ?, 'CL', "
                 "'MAYOR', '7', 'SARRIA', 'LUGO', '27600', '3600')",
                 {QDateTime(QDate(2018, 2, 3), QTime(0, 0))});
    bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_TAMBITO, VTar_Numero, VTar_Clase) VALUES ('1234BCD', 3, "
                 "'AUT-77', 'MDP')");
  }
  SolicitudTarjeta solicitud(Modelo m, int expe = 40) {
    SolicitudTarjeta s(bd(), m);
    s.Expe = expe;
    s.Clien = 123456;
    s.Matricu = QStringLiteral("1234BCD");
    s.PantaSiga = true;
    return s;
  }
  QString valor(const char* columna, int expe = 40) {
    return valorTexto(QString("SELECT ") + columna + " FROM Transpor1 WHERE exp_num = ?", expe);
  }
  QString valorTexto(const QString& sql, int expe) {
    auto rs = bd().query(sql, {expe});
    return rs->eof() ? QStringLiteral("<no>") : rs->value(0).toString();
  }
};

// ---- the record -------------------------------------------------------------------

TEST(TarjetaRegistro, InsertUpdateDeleteKeepTheOtherWindowsColumnsAndTheStoredDate) {
  Tarjeta t;
  auto& c = t.bd();
  // Another window's columns of the same row: the private visa's Dato39.
  c.execute("INSERT INTO Transpor1 (exp_num, Dato39, Opt58) VALUES (41, 'VISADO', 'X')");
  transporte::Valores v;
  EXPECT_TRUE(transporte::Carga(c, 41, transporte::ColumnasModeloA(), v));
  v.pon("Dato1", QStringLiteral("UNO "));
  v.pon("Fecha3", QDate(2021, 3, 5));
  v.pon("Opt3", true);
  transporte::Valores leidos = v;
  transporte::Valores leidosAntes;
  ASSERT_TRUE(transporte::Carga(c, 41, transporte::ColumnasModeloA(), leidosAntes));
  EXPECT_EQ(transporte::Actualiza(c, 41, transporte::ColumnasModeloA(), leidosAntes, v).outcome,
            db::RecordSave::Written);
  EXPECT_EQ(t.valor("Dato1", 41), "UNO ");  // as typed
  EXPECT_EQ(t.valor("Dato39", 41), "VISADO");
  EXPECT_EQ(t.valor("Opt58", 41), "X");
  EXPECT_EQ(t.valor("Opt3", 41), "X");

  // An emptied date leaves the stored one.
  transporte::Valores otra;
  ASSERT_TRUE(transporte::Carga(c, 41, transporte::ColumnasModeloB(), otra));
  EXPECT_EQ(otra.fecha("Fecha3"), QDate(2021, 3, 5));
  transporte::Valores editada = otra;
  editada.pon("Fecha3", QDate());
  editada.pon("Dato25", QStringLiteral("EXP"));
  EXPECT_EQ(transporte::Actualiza(c, 41, transporte::ColumnasModeloB(), otra, editada).outcome,
            db::RecordSave::Written);
  EXPECT_EQ(t.valorTexto("SELECT Fecha3 FROM Transpor1 WHERE exp_num = ?", 41).left(10), "2021-03-05");
  EXPECT_EQ(t.valor("Dato25", 41), "EXP");
  EXPECT_EQ(t.valor("Opt3", 41), "X");  // not the second model's column

  // An insert with an empty date stores the empty date, read back as empty.
  transporte::Valores nueva;
  nueva.pon("Dato1", QStringLiteral("NUEVA"));
  transporte::Inserta(c, 42, transporte::ColumnasModeloA(), nueva);
  EXPECT_TRUE(t.valor("Fecha1", 42).startsWith("1900-01-01")) << t.valor("Fecha1", 42).toStdString();
  transporte::Valores leida;
  ASSERT_TRUE(transporte::Carga(c, 42, transporte::ColumnasModeloA(), leida));
  EXPECT_FALSE(leida.fecha("Fecha1").isValid());
  EXPECT_FALSE(leida.marca("Opt1"));

  transporte::Borra(c, 42);
  EXPECT_FALSE(transporte::Existe(c, 42));
  EXPECT_TRUE(transporte::Existe(c, 41));
}

TEST(TarjetaRegistro, OnlyTheExactXTicksABox) {
  Tarjeta t;
  // A one-character column holds no " X": a blank is what comes closest.
  t.bd().execute("INSERT INTO Transpor1 (exp_num, Opt1, Opt2, Opt3) VALUES (43, 'X', 'x', ' ')");
  transporte::Valores v;
  ASSERT_TRUE(transporte::Carga(t.bd(), 43, transporte::ColumnasModeloA(), v));
  EXPECT_TRUE(v.marca("Opt1"));
  EXPECT_FALSE(v.marca("Opt2"));
  EXPECT_FALSE(v.marca("Opt3"));
  EXPECT_FALSE(v.marca("Opt4"));
}

// An office made before the client code was widened: a six-digit client's
// application is stored once the update ran.
TEST(TarjetaRegistro, SixDigitClientAfterTheUpdate) {
  testing_support::EmpresaActualizable e;
  db::Connection& c = *e.empresa;
  if (c.engine() == db::Engine::PostgreSQL) {
    c.execute("ALTER TABLE Transpor1 ALTER COLUMN Cli_cod TYPE VARCHAR(4)");
    c.execute("ALTER TABLE Visado ALTER COLUMN Cli_cod TYPE VARCHAR(4)");
    EXPECT_THROW(c.execute("INSERT INTO Transpor1 (exp_num, Cli_cod) VALUES (1, '123456')"), db::Error);
  }
  e.Version("V0000011");
  ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(9, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  transporte::Valores v;
  v.pon("Cli_cod", QStringLiteral("123456"));
  transporte::Inserta(c, 2, transporte::ColumnasModeloA(), v);
  c.execute("INSERT INTO Visado (VisTipo, Exp_num, Cli_cod) VALUES (0, 2, '1234567890')");
  EXPECT_EQ(c.query("SELECT Cli_cod FROM Transpor1 WHERE exp_num = 2")->value(0).toString(), "123456");
}

// ---- the defaults ----------------------------------------------------------------

TEST(TarjetaDefectos, ANewApplicationTakesClientRepresentativeVehicleAndCard) {
  Tarjeta t;
  auto a = t.solicitud(Modelo::A);
  a.CargaSolicitud(QDate(2021, 3, 5));
  EXPECT_TRUE(t.msgs.asked().empty());
  EXPECT_TRUE(a.EsNueva);
  EXPECT_EQ(a.d.texto("Dato1"), "TRANSPORTES LUGO SL");
  EXPECT_EQ(a.d.texto("Dato5"), "RU NOVA 12   ");  // one blank each, untrimmed
  EXPECT_EQ(a.d.texto("Dato9"), "ANA CAPAZ");
  EXPECT_EQ(a.d.fecha("Fecha1"), QDate(2019, 6, 1));
  EXPECT_TRUE(a.d.marca("Opt15"));  // adscription 2
  EXPECT_TRUE(a.d.marca("Opt19"));  // B: company
  // No remembered representative: the company.
  EXPECT_EQ(a.d.texto("Dato7"), MMain::NomEmpresa30);
  EXPECT_EQ(a.d.texto("Dato8"), "B99999999");
  EXPECT_TRUE(a.d.texto("Dato22").isEmpty());
  EXPECT_EQ(a.d.texto("Dato17"), "CL MAYOR 7");
  EXPECT_EQ(a.d.texto("Dato16"), "SARRIA");
  EXPECT_EQ(a.d.texto("Dato19"), "27600");
  EXPECT_EQ(a.d.fecha("Fecha3"), QDate(2021, 3, 5));
  // Scope 3: "3 - Local" only; the fixed ticks.
  for (int o = 22; o <= 27; ++o) EXPECT_EQ(a.d.marca("Opt" + QString::number(o)), o == 24) << o;
  EXPECT_TRUE(a.d.marca("Opt28") && a.d.marca("Opt30"));

  // The second model: telephone, e-mail, card class and number, the plate.
  auto b = t.solicitud(Modelo::B);
  b.CargaSolicitud();
  EXPECT_EQ(b.d.texto("Dato27"), "982000000");
  EXPECT_EQ(b.d.texto("Dato28"), "a@b.es");
  EXPECT_EQ(b.d.texto("Dato24"), "LUGO");
  EXPECT_EQ(b.d.texto("Dato11"), "MDP");
  EXPECT_EQ(b.d.texto("Dato20"), "AUT-77");
  EXPECT_EQ(b.d.texto("Dato21"), "1234BCD");
  EXPECT_EQ(b.d.texto("Dato31"), "3600");
  EXPECT_FALSE(b.d.marca("Opt22") || b.d.marca("Opt24") || b.d.marca("Opt27"));  // 3: none here
  EXPECT_TRUE(b.d.marca("Opt54") && b.d.marca("Opt56"));
  EXPECT_FALSE(b.d.marca("Opt28"));
}

TEST(TarjetaDefectos, ScopesAddressesAndTheRememberedRepresentative) {
  Tarjeta t;
  Ficini::GrabarValorIni("Emp7", "NomRep", "PEPE GESTOR", Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni("Emp7", "NifRep", "44444444A", Configuracion::ZerorivuIni);
  // A vehicle whose own address is under five characters.
  t.bd().execute("UPDATE Referen SET Ref_sig = NULL, Ref_dom = 'UNO', Ref_num = NULL");
  struct Caso {
    int ambito;
    Modelo modelo;
    int marcada;  // 0 none
  };
  for (const Caso& k : {Caso{7, Modelo::B, 27}, Caso{1, Modelo::B, 22}, Caso{0, Modelo::A, 0},
                        Caso{6, Modelo::A, 27}, Caso{7, Modelo::A, 0}}) {
    t.bd().execute("UPDATE VehTarj SET VTar_TAMBITO = ?", {k.ambito});
    auto s = t.solicitud(k.modelo);
    s.CargaSolicitud();
    for (int o = 22; o <= 27; ++o)
      EXPECT_EQ(s.d.marca("Opt" + QString::number(o)), o == k.marcada) << k.ambito << " " << o;
    EXPECT_EQ(s.d.texto("Dato7"), "PEPE GESTOR");
    EXPECT_EQ(s.d.texto("Dato8"), "44444444A");
    EXPECT_EQ(s.d.texto("Dato22"), "PEPE GESTOR");
    EXPECT_EQ(s.d.texto("Dato16"), "LUGO");
    EXPECT_EQ(s.d.texto("Dato17"), "RU NOVA 12   ");
    EXPECT_EQ(s.d.texto("Dato18"), "LUGO");
    EXPECT_EQ(s.d.texto("Dato19"), "27001");
  }
}

TEST(TarjetaDefectos, TheCompanyTypeByTaxNumber) {
  Tarjeta t;
  struct Caso {
    const char* nif;
    Modelo modelo;
    int opcion;
  };
  for (const Caso& k : {Caso{"B1", Modelo::A, 19}, Caso{"Y1", Modelo::A, 19}, Caso{"Z1", Modelo::A, 19},
                        Caso{"G1", Modelo::A, 21}, Caso{"J1", Modelo::A, 19}, Caso{"J1", Modelo::B, 1},
                        Caso{"x1", Modelo::A, 18}, Caso{"", Modelo::B, 18}, Caso{"3", Modelo::B, 18},
                        Caso{"m1", Modelo::B, 18}, Caso{"U1", Modelo::B, 21}}) {
    SolicitudTarjeta s(t.bd(), k.modelo);
    for (int o : {1, 18, 19, 20, 21}) s.d.pon("Opt" + QString::number(o), true);
    s.TipoEmpresaPorNif(QString::fromLatin1(k.nif));
    for (int o : {1, 18, 19, 20, 21}) {
      const bool esperada = o == k.opcion || (o == 1 && k.modelo == Modelo::A);  // A keeps Opt1
      EXPECT_EQ(s.d.marca("Opt" + QString::number(o)), esperada) << k.nif << " " << o;
    }
  }
}

TEST(TarjetaDefectos, EachMissingDataMessageAndWhatStaysEmpty) {
  Tarjeta t;
  // No card: told, the rest filled.
  t.bd().execute("DELETE FROM VehTarj");
  t.msgs.button(seam::Ok);
  auto s = t.solicitud(Modelo::A);
  s.CargaSolicitud();
  ASSERT_EQ(t.msgs.asked().size(), 1u);
  EXPECT_EQ(t.msgs.last().text, QString::fromUtf8("No tiene cubiertos los datos de la tarjeta en el vehículo."));
  EXPECT_TRUE(s.d.marca("Opt28"));
  // No vehicle: applicant and representative, nothing of the vehicle.
  t.bd().execute("DELETE FROM Referen");
  t.msgs.button(seam::Ok);
  auto v = t.solicitud(Modelo::A);
  v.CargaSolicitud();
  EXPECT_EQ(t.msgs.last().text, QString::fromUtf8("No se encontraron los datos del vehículo."));
  EXPECT_FALSE(v.d.texto("Dato1").isEmpty());
  EXPECT_FALSE(v.d.texto("Dato7").isEmpty());
  EXPECT_TRUE(v.d.texto("Matri").isEmpty());
  EXPECT_FALSE(v.d.marca("Opt28"));
  // No client: everything empty.
  t.msgs.button(seam::Ok);
  auto c = t.solicitud(Modelo::B);
  c.Clien = 9;
  c.CargaSolicitud();
  EXPECT_EQ(t.msgs.last().text, "No se encontraron los datos del cliente.");
  EXPECT_TRUE(c.d.texto("Dato1").isEmpty());
  EXPECT_TRUE(c.d.texto("Dato7").isEmpty());
  EXPECT_FALSE(c.d.marca("Opt54"));
  EXPECT_EQ(t.msgs.asked().size(), 3u);
}

// ---- the FDF --------------------------------------------------------------------

TEST(TarjetaFdf, TheSecondModelsFormDataByteForByte) {
  Tarjeta t;
  t.bd().execute("INSERT INTO Transpor1 (exp_num, Matri, Dato1, Dato2, Dato25, Dato26, Dato32, Dato40, Opt1, Opt2, "
                 "Opt57, Fecha1, Fecha3) VALUES (40, '1234BCD', 'TRANSPORTES LUGO, S.L.', 'B27000001', NULL, '', "
                 "'PRIVADO 32', 'PRIVADO 40', 'X', 'x', 'X', ?, ?)",
                 {QDateTime(QDate(2020, 1, 15), QTime(0, 0)), QDateTime(QDate(2021, 3, 5), QTime(0, 0))});
  auto s = t.solicitud(Modelo::B);
  s.GeneraFdfSolicitud();
  const QString fdf = QDir(ModImpVeh::CarpetaFormularios()).filePath("SolicAutTranActAux.fdf");
  EXPECT_EQ(lee(fdf), lee(testing_support::sourceDir() + "/tests/traffic/datos/SolicAutTranActAux.fdf"));
  // No presentation date: none of its three parts.
  t.bd().execute("UPDATE Transpor1 SET Fecha3 = NULL");
  s.GeneraFdfSolicitud();
  EXPECT_FALSE(lee(fdf).contains("Fecha3"));
  EXPECT_EQ(SolicitudTarjeta::NombreMes(12), "diciembre");
}

// ---- two workstations -------------------------------------------------------------

// Two workstations open one case file's new application and save it at once:
// one row is stored, the other is told and writes nothing.
TEST(TarjetaDosPuestos, OneNewApplicationSavedOnBothLeavesOneRow) {
  Tarjeta t;
  trafico_prueba::Puestos p;
  for (int i = 0; i < 2; ++i) p.arranca("tarjeta", "40", {"123456", "1234BCD"});
  ASSERT_TRUE(p.listos());
  for (auto& q : p.p) q->readLine();
  p.sigue();
  QStringList r = p.termina();
  r.sort();
  EXPECT_EQ(r, QStringList({"0", "1"}));
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_TRUE(t.valor("Dato20").startsWith("PUESTO "));
}

// ---- the windows ---------------------------------------------------------------

struct Ventana : Tarjeta {
  template <class W>
  std::shared_ptr<W> abre(int expe = 40) {
    auto w = VentanaTarjeta::Nueva<W>();
    w->PonMiembro("Expe", expe);
    w->PonMiembro("Clien", 123456);
    w->PonMiembro("Matricu", "1234BCD");
    w->PonMiembro("PantaSiga", true);
    w->PonMiembro("ExpeSiga", false);
    w->Muestra(false);
    QApplication::processEvents();
    return w;
  }
  static void pon(VentanaTarjeta& w, const char* c, const QString& v) {
    static_cast<QLineEdit*>(w.Campo(c))->setText(v);
  }
  static void marca(VentanaTarjeta& w, const char* c, bool v) { static_cast<QCheckBox*>(w.Campo(c))->setChecked(v); }
  static bool marcada(VentanaTarjeta& w, const char* c) { return static_cast<QCheckBox*>(w.Campo(c))->isChecked(); }
};

TEST(TarjetaVentanas, TheFirstModelSavesTwiceDeletesAndPrintsANewApplicationFirst) {
  Ventana t;
  auto w = t.abre<Frmsoltar>();
  EXPECT_EQ(w->objectName(), "Frmsoltar");
  EXPECT_EQ(w->Vsc->maximum(), 430);
  EXPECT_EQ(VentanaTarjeta::TopPanel(0), 45);
  EXPECT_EQ(VentanaTarjeta::TopPanel(430), -2150);
  int textos = 0, fechas = 0, casillas = 0;
  for (QWidget* c : w->Picture1->findChildren<QWidget*>()) {
    if (!w->Campo(c->objectName()) || w->Campo(c->objectName()) != c) continue;
    if (qobject_cast<QCheckBox*>(c)) ++casillas;
    else if (qobject_cast<TnControl::txtFec*>(c)) ++fechas;
    else ++textos;
  }
  EXPECT_EQ(textos, 24);
  EXPECT_EQ(fechas, 3);
  EXPECT_EQ(casillas, 56);
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "Frmsoltar.png"));

  // Save: inserts; a second save updates; the date emptied is kept.
  t.pon(*w, "Dato20", "AUT-1");
  w->Grabar();
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_EQ(t.valor("Dato20"), "AUT-1");
  EXPECT_EQ(t.valor("Cli_cod"), "123456");
  EXPECT_EQ(t.valorTexto("SELECT Exp_FPres FROM Expedien WHERE Exp_num = ?", 40).left(10),
            QDate::currentDate().toString("yyyy-MM-dd"));
  static_cast<TnControl::txtFec*>(w->Campo("Fecha2"))->setValue(QDate());
  t.pon(*w, "Dato20", "AUT-2");
  w->Grabar();
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_EQ(t.valor("Dato20"), "AUT-2");
  EXPECT_EQ(t.valorTexto("SELECT Fecha2 FROM Transpor1 WHERE exp_num = ?", 40).left(10), "2018-02-03");

  // Delete answered No keeps it; Yes removes it and proposes anew.
  t.msgs.button(seam::No);
  w->Borrar();
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_EQ(t.msgs.last().style & 0x300, 256);
  t.msgs.button(seam::Yes);
  w->Borrar();
  EXPECT_EQ(t.cuenta("Transpor1"), 0);
  EXPECT_TRUE(w->logica().EsNueva);
  EXPECT_FALSE(w->logica().Grabada);
  EXPECT_TRUE(t.valorTexto("SELECT Exp_FPres FROM Expedien WHERE Exp_num = ?", 40).startsWith("1900-01-01"));

  // Print on the new application stores it first; the result stays "0".
  t.msgs.button(seam::No);  // not on screen: to the printer
  MICrystal::Ganchos().DialogoImpresion = [](QPrinter&, QWidget*) { return false; };
  const QString programa = MMain::RutaPrograma;
  MMain::RutaPrograma = testing_support::sourceDir() + "/data";  // the report definitions
  w->Imprimir();
  MMain::RutaPrograma = programa;
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_EQ(t.msgs.asked().back().text, QStringLiteral("¿ Listado de la Tarjeta por pantalla ?"));
  MICrystal::Ganchos() = {};
  w->Salir();
  EXPECT_EQ(w->Tag(), "0");
  EXPECT_EQ(VentanaTarjeta::Abiertas(), 0);
}

TEST(TarjetaVentanas, TheSecondModelsConsentsPrintAndTheRememberedRepresentative) {
  Ventana t;
  QStringList abiertos;
  auto abre = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [&](const QString& r) { abiertos << r; };
  auto w = t.abre<frmSoltarB>();
  EXPECT_EQ(w->Vsc->maximum(), 450);
  int textos = 0, fechas = 0, casillas = 0;
  for (QWidget* c : w->Picture1->findChildren<QWidget*>()) {
    if (w->Campo(c->objectName()) != c) continue;
    if (qobject_cast<QCheckBox*>(c)) ++casillas;
    else if (qobject_cast<TnControl::txtFec*>(c)) ++fechas;
    else ++textos;
  }
  EXPECT_EQ(textos, 32);
  EXPECT_EQ(fechas, 3);
  EXPECT_EQ(casillas, 37);
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "frmSoltarB.png"));
  // A click on a consent ticks its refusal, and back.
  static_cast<QCheckBox*>(w->Campo("Opt54"))->click();
  EXPECT_FALSE(t.marcada(*w, "Opt54"));
  EXPECT_TRUE(t.marcada(*w, "Opt55"));
  static_cast<QCheckBox*>(w->Campo("Opt55"))->click();
  EXPECT_TRUE(t.marcada(*w, "Opt54"));
  EXPECT_FALSE(t.marcada(*w, "Opt55"));

  // Print on a new application: stored, the form's data written and the
  // template's message (no template in this program folder); result "6".
  MMain::RutaPrograma = t.raiz.path() + "/programa";
  t.msgs.button(seam::Ok);
  w->Imprimir();
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_TRUE(t.msgs.last().text.startsWith(QString::fromUtf8("No existe el PDF correspondiente al Formulario")));
  EXPECT_TRUE(QFile::exists(QDir(ModImpVeh::CarpetaFormularios()).filePath("SolicAutTranActAux.fdf")));

  // Delete: the consents cleared, then 54 and 56 ticked again.
  t.marca(*w, "Opt55", true);
  t.marca(*w, "Opt57", true);
  t.msgs.button(seam::Yes);
  w->Borrar();
  EXPECT_EQ(t.cuenta("Transpor1"), 0);
  EXPECT_TRUE(t.marcada(*w, "Opt54") && t.marcada(*w, "Opt56"));
  EXPECT_FALSE(t.marcada(*w, "Opt55") || t.marcada(*w, "Opt57"));

  // Exit after a save with the company as representative writes nothing.
  w->Grabar();
  w->Salir();
  EXPECT_EQ(w->Tag(), "6");
  EXPECT_TRUE(Ficini::LeerValorIni("Emp7", "NomRep", Configuracion::ZerorivuIni).isEmpty());
  // Another representative is remembered; the title bar's close is the Exit.
  auto otra = t.abre<frmSoltarB>();
  EXPECT_FALSE(otra->logica().EsNueva);
  t.pon(*otra, "Dato7", "OTRO REP");
  t.pon(*otra, "Dato8", "55555555K");
  otra->close();
  EXPECT_EQ(otra->Tag(), "6");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "NomRep", Configuracion::ZerorivuIni), "OTRO REP");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "NifRep", Configuracion::ZerorivuIni), "55555555K");
  ModRutPdf::AbreDocumento() = abre;
  EXPECT_TRUE(abiertos.isEmpty());
}

// The first model's keys: Enter in the tax number ticks the company type,
// the vehicle-type boxes scroll the panel, Page Down stores without making
// the result "6", and Esc released leaves.
TEST(TarjetaVentanas, TheFirstModelsKeys) {
  Ventana t;
  auto w = t.abre<Frmsoltar>();
  auto tecla = [](QWidget* c, int k, QEvent::Type tipo = QEvent::KeyPress) {
    QKeyEvent e(tipo, k, Qt::NoModifier);
    QApplication::sendEvent(c, &e);
  };
  t.pon(*w, "Dato2", "G1234567");
  tecla(w->Campo("Dato2"), Qt::Key_Return);
  EXPECT_TRUE(t.marcada(*w, "Opt21"));
  EXPECT_FALSE(t.marcada(*w, "Opt19"));
  for (const auto& [casilla, valor] : {std::pair{"Opt33", 430}, std::pair{"Opt32", 0}}) {
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(w->Campo(casilla), &entra);
    EXPECT_EQ(w->Vsc->value(), valor) << casilla;
  }
  t.pon(*w, "Dato20", "AUT-9");
  tecla(w->Campo("Dato1"), Qt::Key_PageDown);
  EXPECT_EQ(t.valor("Dato20"), "AUT-9");
  EXPECT_EQ(t.valor("Opt21"), "X");
  tecla(w->Campo("Dato1"), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->Tag(), "0");
}

// A database error while saving is shown; the window stays and saves once
// the table is back.
TEST(TarjetaVentanas, ADatabaseErrorIsShownAndTheWindowStays) {
  Ventana t;
  auto w = t.abre<Frmsoltar>();
  t.bd().execute("ALTER TABLE Transpor1 RENAME TO Transpor1Fuera");
  t.msgs.button(seam::Ok);
  w->Grabar();
  EXPECT_EQ(t.msgs.count(seam::Request::Kind::Error), 1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->logica().EsNueva);
  t.bd().execute("ALTER TABLE Transpor1Fuera RENAME TO Transpor1");
  w->Grabar();
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  w->Salir();
  EXPECT_EQ(w->Tag(), "6");
}

}  // namespace
