// The private transport visa application: its defaults (the client, the
// remembered representative, the adscription, the consents and the rebuilt
// vehicle list), its save over its own columns of the case file's Transpor1
// row, delete and leaving; and the window on screen with its vehicle lines.

#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "output/Fdf.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"
#include "traffic/TraficoPrueba.h"
#include "traffic/transport/RelVeh.h"
#include "traffic/transport/SolicitudVisadoPrivado.h"
#include "traffic/transport/VentanaVisadoPrivado.h"
#include "traffic/transport/VisadoPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;
using transporte::SolicitudVisadoPrivado;

struct Privado : visado_prueba::Visados {
  ScriptedMessages msgs;
  Privado() {
    // The client's kind-10 card case file of a second vehicle, with its town.
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (62, 'TARJETA NUEVA', 10)");
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli, Exp_ges, Exp_ref) VALUES (41, 0, 123456, 62, "
                 "'5678CDF')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_pob, Ref_pro) VALUES ('5678CDF', 'SARRIA', 'LUGO')");
    bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Numero, VTar_Clase, VTar_Ambito) VALUES ('5678CDF', '88', "
                 "'MPC', 'LOC')");
  }
  SolicitudVisadoPrivado solicitud() {
    SolicitudVisadoPrivado s(bd());
    s.Expe = 40;
    s.Clien = 123456;
    s.PantaSiga = true;
    return s;
  }
  QString valor(const char* columna) {
    auto rs = bd().query(QString("SELECT ") + columna + " FROM Transpor1 WHERE exp_num = 40");
    return rs->eof() ? QStringLiteral("<no>") : rs->value(0).toString();
  }
  QString presentacion() {
    return bd().query("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 40")->value(0).toString().left(10);
  }
  int cuenta(const char* tabla) {
    return bd().query(QString("SELECT COUNT(*) FROM ") + tabla + " WHERE Exp_num = 40")->value(0).toInt();
  }
  static QStringList marcadas(const SolicitudVisadoPrivado& s) {
    QStringList r;
    for (int i : {14, 15, 16, 17, 54, 55, 56, 57})
      if (s.d.marca("Opt" + QString::number(i))) r << QString::number(i);
    return r;
  }
  QStringList matriculas() {
    QStringList r;
    for (const auto& l : transporte::LineasVehiculos(bd(), 40)) r << QString::number(l.Lin) + ":" + l.Matricula;
    return r;
  }
};

// ---- the record -------------------------------------------------------------------

TEST(VisadoPrivado, ANewApplicationTakesTheClientTheCompanyTheConsentsAndTheVehicles) {
  Privado t;
  auto s = t.solicitud();
  s.CargaSolicitud(QDate(2021, 3, 5));
  EXPECT_TRUE(s.EsNueva);
  EXPECT_FALSE(s.Grabada);
  EXPECT_TRUE(t.msgs.asked().empty());
  EXPECT_EQ(s.d.texto("Dato1"), "TRANSPORTES LUGO SL");
  EXPECT_EQ(s.d.texto("Dato2"), "B27000001");
  EXPECT_EQ(s.d.texto("Dato5"), "RU NOVA 12   ");  // the empty parts keep their blanks
  EXPECT_EQ(s.d.texto("Dato6"), "27001");
  EXPECT_EQ(s.d.texto("Dato3"), "LUGO");
  EXPECT_EQ(s.d.texto("Dato4"), "LUGO");
  EXPECT_EQ(s.d.texto("Dato24"), "LUGO");
  EXPECT_EQ(s.d.texto("Dato27"), "982000000");
  EXPECT_EQ(s.d.texto("Dato9"), "ANA CAPAZ");
  EXPECT_EQ(s.d.texto("Dato10"), "33333333P");
  EXPECT_EQ(s.d.fecha("Fecha2"), QDate(2021, 3, 5));
  // No representative remembered: the company, padded, and no signatory.
  EXPECT_EQ(s.d.texto("Dato7"), MMain::NomEmpresa30);
  EXPECT_EQ(s.d.texto("Dato7").size(), 30);
  EXPECT_EQ(s.d.texto("Dato8"), "B99999999");
  EXPECT_EQ(s.d.texto("Dato22"), "");
  EXPECT_EQ(t.marcadas(s), QStringList({"15", "54", "56"}));
  // The list rebuilt from both kinds of card case files (kind 10 first).
  EXPECT_EQ(t.matriculas(), QStringList({"1:5678CDF", "2:1234BCD"}));
  EXPECT_EQ(transporte::LineasVehiculos(t.bd(), 40)[0].Localidad, "SARRIA");
  EXPECT_EQ(t.cuenta("Transpor1"), 0);  // opening writes nothing

  // The adscription kind ticks its box alone; others none.
  for (const auto& [tads, marcas] : {std::pair{QVariant(3), QStringList{"16", "54", "56"}},
                                     std::pair{QVariant(7), QStringList{"54", "56"}},
                                     std::pair{QVariant(0), QStringList{"54", "56"}},
                                     std::pair{QVariant(), QStringList{"54", "56"}}}) {
    t.bd().execute("UPDATE Clientes SET Cli_TAds = ? WHERE Cli_cod = 123456", {tads});
    auto o = t.solicitud();
    o.CargaSolicitud();
    EXPECT_EQ(t.marcadas(o), marcas) << tads.toString().toStdString();
  }

  // A remembered representative: also the signatory.
  Ficini::GrabarValorIni("Emp7", "NomRep", "XOAN REP", Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni("Emp7", "NifRep", "44444444A", Configuracion::ZerorivuIni);
  auto r = t.solicitud();
  r.CargaSolicitud();
  EXPECT_EQ(r.d.texto("Dato7"), "XOAN REP");
  EXPECT_EQ(r.d.texto("Dato8"), "44444444A");
  EXPECT_EQ(r.d.texto("Dato22"), "XOAN REP");
}

TEST(VisadoPrivado, AnUnknownClientIsToldAndTheStoredListStays) {
  Privado t;
  transporte::AnadeLinea(t.bd(), 40, {0, "9999ZZZ", "1", "C", {}, {}}, ComunF12::IdentidadExpediente(t.bd(), 40));
  auto s = t.solicitud();
  s.Clien = 999;
  t.msgs.button(seam::Ok);
  s.CargaSolicitud();
  ASSERT_EQ(t.msgs.asked().size(), 1u);
  EXPECT_EQ(t.msgs.last().text, "No se encontraron los datos del cliente.");
  EXPECT_EQ(t.msgs.last().style & 0xF0, 64);
  EXPECT_EQ(s.d.texto("Dato1"), "");
  EXPECT_EQ(s.d.texto("Dato7"), "");
  EXPECT_FALSE(s.d.fecha("Fecha2").isValid());
  EXPECT_TRUE(t.marcadas(s).isEmpty());
  EXPECT_EQ(t.matriculas(), QStringList({"1:9999ZZZ"}));
}

TEST(VisadoPrivado, SavesItsOwnColumnsKeepsAnEmptiedDateDeletesAndLeaves) {
  Privado t;
  auto s = t.solicitud();
  s.CargaSolicitud(QDate(2021, 3, 5));
  // Leaving a new application unsaved: "0", nothing remembered.
  s.Sale();
  EXPECT_EQ(s.Tag, "0");
  // Delete on a never-saved application asks nothing.
  EXPECT_FALSE(s.Borra());
  EXPECT_TRUE(t.msgs.asked().empty());

  s.d.pon("Dato39", "B11111111");
  ASSERT_TRUE(s.Guarda());
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_EQ(t.valor("Cli_cod"), "123456");
  EXPECT_EQ(t.valor("Dato39"), "B11111111");
  EXPECT_EQ(t.valor("Opt54"), "X");
  EXPECT_EQ(t.valor("Opt55"), "");
  EXPECT_EQ(t.valor("Fecha2").left(10), "2021-03-05");
  EXPECT_EQ(t.presentacion(), "2021-03-05");
  // A transport card's columns of the row survive the private visa's save.
  t.bd().execute("UPDATE Transpor1 SET Dato11 = 'MDP', Opt30 = 'X', Fecha3 = ? WHERE exp_num = 40",
                 {QDateTime(QDate(2020, 1, 2), QTime(0, 0))});
  s.d.pon("Fecha2", QDate());
  s.d.pon("Dato1", "OUTRO NOME");
  ASSERT_TRUE(s.GrabaSolicitud());
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_EQ(t.valor("Dato1"), "OUTRO NOME");
  EXPECT_EQ(t.valor("Fecha2").left(10), "2021-03-05");
  EXPECT_EQ(t.valor("Dato11"), "MDP");
  EXPECT_EQ(t.valor("Opt30"), "X");
  EXPECT_EQ(t.valor("Fecha3").left(10), "2020-01-02");

  // Opened again: the stored values, not the client's; the list as stored.
  transporte::BorraLinea(t.bd(), 40, ComunF12::IdentidadExpediente(t.bd(), 40), 1);
  auto o = t.solicitud();
  o.CargaSolicitud();
  EXPECT_FALSE(o.EsNueva);
  EXPECT_TRUE(o.Grabada);
  EXPECT_EQ(o.d.texto("Dato1"), "OUTRO NOME");
  EXPECT_EQ(t.matriculas(), QStringList({"2:1234BCD"}));

  // Delete: No keeps it; Yes removes the row, clears the presentation date,
  // proposes anew and rebuilds the list.
  t.msgs.button(seam::No);
  EXPECT_FALSE(o.Borra());
  EXPECT_EQ(t.msgs.last().text, QString::fromUtf8("¿ Está seguro de borrar los datos actuales ?"));
  EXPECT_EQ(t.msgs.last().style & 0x300, 256);
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  o.d.pon("Opt55", true);
  t.msgs.button(seam::Yes);
  EXPECT_TRUE(o.Borra(QDate(2021, 4, 1)));
  EXPECT_EQ(t.cuenta("Transpor1"), 0);
  EXPECT_TRUE(t.presentacion().startsWith("1900-01-01"));
  EXPECT_TRUE(o.EsNueva);
  EXPECT_FALSE(o.Grabada);
  EXPECT_EQ(o.d.texto("Dato1"), "TRANSPORTES LUGO SL");
  EXPECT_EQ(o.d.texto("Dato39"), "");
  EXPECT_EQ(t.marcadas(o), QStringList({"15", "54", "55", "56"}));  // the refusal keeps its state
  EXPECT_EQ(t.matriculas(), QStringList({"1:5678CDF", "2:1234BCD"}));

  // Leaving after a save: "6"; the company as representative is not
  // remembered, another one is.
  ASSERT_TRUE(o.Guarda());
  o.Sale();
  EXPECT_EQ(o.Tag, "6");
  EXPECT_TRUE(Ficini::LeerValorIni("Emp7", "NomRep", Configuracion::ZerorivuIni).isEmpty());
  o.d.pon("Dato7", "XOAN REP");
  o.d.pon("Dato8", "44444444A");
  o.Sale();
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "NomRep", Configuracion::ZerorivuIni), "XOAN REP");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "NifRep", Configuracion::ZerorivuIni), "44444444A");
}

// ---- the window ------------------------------------------------------------------

struct Ventana : Privado {
  std::shared_ptr<frmSolVisPriv> abre() {
    auto w = frmSolVisPriv::Nueva();
    w->PonMiembro("ExpeSiga", false);
    w->PonMiembro("PantaSiga", true);
    w->PonMiembro("Expe", 40);
    w->PonMiembro("Clien", 123456);
    w->Muestra(false);
    QApplication::processEvents();
    return w;
  }
  static void suelta(QWidget* w, int tecla) {
    QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier), s(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
    QApplication::sendEvent(w, &s);
  }
  static void texto(frmSolVisPriv& w, const char* c, const QString& v) {
    static_cast<QLineEdit*>(w.Campo(c))->setText(v);
  }
  static bool marcada(frmSolVisPriv& w, const char* c) { return static_cast<QCheckBox*>(w.Campo(c))->isChecked(); }
};

TEST(VisadoPrivadoVentana, TheFieldsTheVehicleLinesTheSavesAndLeaving) {
  Ventana t;
  auto w = t.abre();
  EXPECT_EQ(w->objectName(), "frmSolVisPriv");
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Solicitud de Visado de autorización de transporte MPC (Privado)"));
  int textos = 0, fechas = 0, casillas = 0;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (w->Campo(c->objectName()) != c) continue;
    if (qobject_cast<QCheckBox*>(c)) ++casillas;
    else if (qobject_cast<TnControl::txtFec*>(c)) ++fechas;
    else ++textos;
  }
  EXPECT_EQ(textos, 19);
  EXPECT_EQ(fechas, 1);
  EXPECT_EQ(casillas, 8);
  EXPECT_TRUE(t.marcada(*w, "Opt54") && t.marcada(*w, "Opt56") && t.marcada(*w, "Opt15"));
  EXPECT_FALSE(t.marcada(*w, "Opt55") || t.marcada(*w, "Opt57"));
  EXPECT_EQ(static_cast<TnControl::txtLetras*>(w->Campo("Dato26"))->maxLength(), 4);
  EXPECT_EQ(w->GVeh->columnas(), 7);
  EXPECT_EQ(w->GVeh->filas(), 2);
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "frmSolVisPriv.png"));
  // Browsing: add, modify and delete; exit only while editing.
  EXPECT_TRUE(w->TnToolV->BotonActivo(2) && w->TnToolV->BotonActivo(3) && w->TnToolV->BotonActivo(4));
  EXPECT_FALSE(w->TnToolV->BotonActivo(14) || w->TnToolV->BotonActivo(15));

  // Add: Esc closes the frame, not the window, and leaves no line.
  w->TnToolV->Pulsa(2);
  EXPECT_TRUE(w->fraDat->isVisible());
  EXPECT_FALSE(w->GVeh->isEnabled());
  w->txtDV[0]->setText("7777GGG");
  t.suelta(w->txtDV[0], Qt::Key_Escape);
  EXPECT_FALSE(w->fraDat->isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(t.cuenta("RelVeh"), 2);

  // Add again: a 5-character plate is refused, then the look-up of a known
  // plate fills the line (class and scope with one blank); saved as line 3.
  w->TnToolV->Pulsa(2);
  w->txtDV[0]->setText("1234B");
  t.msgs.button(seam::Ok);
  t.suelta(w->txtDV[0], Qt::Key_Return);
  EXPECT_EQ(t.msgs.last().text,
            QString::fromUtf8("Revise los datos de la Matrícula. La matricula no puede ser inferior a 6 dígitos."));
  w->txtDV[0]->setText("5678CDF");
  t.suelta(w->txtDV[0], Qt::Key_Return);
  EXPECT_EQ(w->txtDV[1]->text(), "88");
  EXPECT_EQ(w->txtDV[2]->text(), "MPC LOC");
  EXPECT_EQ(w->txtDV[3]->text(), "SARRIA");
  t.suelta(w->txtDV[4], Qt::Key_Return);
  EXPECT_FALSE(w->fraDat->isVisible());
  EXPECT_EQ(t.matriculas(), QStringList({"1:5678CDF", "2:1234BCD", "3:5678CDF"}));
  EXPECT_EQ(w->GVeh->valor("Lin").toInt(), 3);
  // Modify line 3; a rebuilt line's longer class is shown whole.
  w->TnToolV->Pulsa(3);
  EXPECT_EQ(w->txtDV[0]->text(), "5678CDF");
  w->txtDV[3]->setText("MONFORTE");
  w->TnToolV->Pulsa(14);
  EXPECT_EQ(transporte::LineasVehiculos(t.bd(), 40)[2].Localidad, "MONFORTE");
  // Delete asks with Yes preselected.
  t.msgs.button(seam::Yes);
  w->TnToolV->Pulsa(4);
  EXPECT_EQ(t.msgs.last().text, QString::fromUtf8("Desea Borrar la Mátricula seleccionada"));
  EXPECT_EQ(t.msgs.last().style & 0x300, 0);
  EXPECT_EQ(t.cuenta("RelVeh"), 2);

  // Save inserts, a second save updates; Page Down saves without setting
  // the result.
  w->TnToolL->Pulsa(14);
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  t.texto(*w, "Dato25", "LU-7");
  QKeyEvent pagina(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(w->Campo("Dato25"), &pagina);
  EXPECT_EQ(t.valor("Dato25"), "LU-7");
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  // Esc with the frame closed is the Exit: "6".
  t.suelta(w->Campo("Dato1"), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->Tag(), "6");
  EXPECT_EQ(frmSolVisPriv::Abiertas(), 0);
}

TEST(VisadoPrivadoVentana, PrintStoresFirstAndTheTitleBarCloseIsTheExit) {
  Ventana t;
  QStringList abiertos;
  auto abre = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [&](const QString& r) { abiertos << r; };
  // A save key alone leaves the result "0".
  auto w = t.abre();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w->Campo("Dato22"), &enter);
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  w->close();
  EXPECT_EQ(w->Tag(), "0");

  // Print on a new application stores it first; without the templates in
  // the program folder the user is told and nothing opens.
  t.bd().execute("DELETE FROM Transpor1");
  MMain::RutaPrograma = t.raiz.path() + "/programa";
  auto p = t.abre();
  EXPECT_TRUE(p->logica().EsNueva);
  t.msgs.button(seam::Ok);
  p->TnToolL->Pulsa(6);
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  EXPECT_TRUE(t.msgs.last().text.startsWith(QString::fromUtf8("No existe el PDF correspondiente al Formulario")));
  EXPECT_TRUE(t.msgs.last().text.contains(".\r\rConsulte con su Proveedor: ")) << t.msgs.last().text.toStdString();
  p->close();
  EXPECT_EQ(p->Tag(), "6");
  ModRutPdf::AbreDocumento() = abre;
  EXPECT_TRUE(abiertos.isEmpty());
}

// A database error while saving is shown; the window stays and saves once
// the table is back.
TEST(VisadoPrivadoVentana, ADatabaseErrorIsShownAndTheWindowStays) {
  Ventana t;
  auto w = t.abre();
  t.bd().execute("ALTER TABLE Transpor1 RENAME TO Transpor1Fuera");
  t.msgs.button(seam::Ok);
  w->TnToolL->Pulsa(14);
  EXPECT_EQ(t.msgs.count(seam::Request::Kind::Error), 1);
  EXPECT_TRUE(w->isVisible());
  t.bd().execute("ALTER TABLE Transpor1Fuera RENAME TO Transpor1");
  w->TnToolL->Pulsa(14);
  EXPECT_EQ(t.cuenta("Transpor1"), 1);
  w->Salir();
  EXPECT_EQ(w->Tag(), "6");
}

}  // namespace
