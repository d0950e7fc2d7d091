// The auxiliary registration data: the five modes and their states, the
// first-activation fills, the checks by field code (lessee and driver
// differ), the composed start and end, "Borrar" and "Salir", the person
// lookup (prefix picker, completion, creation offer), the notice causes and
// the billing codes; the window in each mode, and the registration document
// handing the lessee over and back.

#include "../TraficoPrueba.h"
#include "traffic/documents/frmDocMat.h"
#include "traffic/registration/DocMatAuxLogica.h"
#include "traffic/registration/frmDocMatAux.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

const QDate kHoy(2021, 3, 5);

struct Aux : Trafico {
  ScriptedMessages msgs;
  frmDocMatAuxLogica l{bd(), principal()};
  QStringList pedidos;
  Aux() {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
        "('11111111H', 0, 'PEREZ', 'GIL', 'ANA'), ('11111111H', 2, 'PEREZ', 'GIL', 'ANA OTRA'), "
        "('12345678Z', 0, 'LOPEZ', 'RIO', 'LUIS')");
    bd().execute("INSERT INTO CAviso (CAviso_cod, CAviso_des) VALUES ('1', 'LLAMAR 100% SEGURO'), ('2', 'OTRA')");
    l.Personas.EligePersona = [this](const QString& prefijo) -> std::optional<std::pair<QString, int>> {
      pedidos << "persona " + prefijo;
      if (prefijo == "PER") return std::make_pair(QString("11111111H"), 2);
      return std::nullopt;
    };
    l.Personas.CompletaNif = [](const QString& nif) { return nif == "12345678" ? QString("12345678Z") : nif; };
    l.Personas.AbreDirecciones = [this](const QString& nif) {
      pedidos << "direcciones " + nif;
      principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1) VALUES (?, 0, 'NUEVA')",
                          {nif});
    };
    l.ListaCausas = [this](const QString& sql, const QString& texto) {
      pedidos << "causas " + texto;
      auto rs = bd().query(sql);
      return rs->eof() ? QString() : rs->value(0).toString();
    };
  }
};

TEST(DocMatAux, ModesTitlesAndEditableStates) {
  Aux e;
  struct C {
    const char* tipo;
    const char* marco;
    const char* titulo;
  };
  const C casos[] = {{"A", "fraArrendatario", "Datos arrendatario"},
                     {"T", "fraTitulares", "Datos Cotitulares"},
                     {"C", "fraConductor", "Datos conductor habitual"},
                     {"V", "fraAvisos", "Datos Avisos"},
                     {"F", "fraDatFac", "Datos Dudereación"},
                     {"X", "", ""}};
  for (const C& c : casos) {
    e.l.Tipo = c.tipo;
    EXPECT_EQ(e.l.Marco(), c.marco);
    EXPECT_EQ(e.l.Titulo(), QString::fromUtf8(c.titulo));
  }
  QString editables;
  for (int s = 0; s <= 7; ++s) editables += frmDocMatAuxLogica::EstadoEditable(s) ? "1" : "0";
  EXPECT_EQ(editables, "11010010");
  // An unknown letter: "Aceptar" passes no check and changes nothing.
  e.l.Nif = "11111111H";
  EXPECT_TRUE(e.l.Aceptar());
  EXPECT_EQ(e.l.Nif, "11111111H");
}

TEST(DocMatAux, LesseeDatesComposedAndChecked) {
  Aux e;
  e.l.Tipo = "A";
  // No tax number: the mode opens empty, dates included.
  e.l.Fini = QDateTime(kHoy, QTime(8, 0));
  e.l.PrimeraActivacion();
  EXPECT_FALSE(e.l.renting.inicio.isValid());
  // With one: the silent lookup, hour and minute, the end hour disabled.
  e.l.Nif = "11111111H";
  e.l.Ndir = 2;
  e.l.FFin = QDateTime();
  e.l.PrimeraActivacion();
  EXPECT_EQ(e.l.A.nombre.simplified(), "PEREZ GIL ANA OTRA");
  EXPECT_EQ(e.l.renting.inicio, kHoy);
  EXPECT_EQ(e.l.renting.hIni, 8);
  EXPECT_FALSE(e.l.renting.horaFinHabilitada);
  // 05/03/2021, 9, 5 -> 05/03/2021 09:05; an empty end hands back no date
  // whatever its hour holds.
  e.l.renting.hIni = 9;
  e.l.renting.mIni = 5;
  e.l.renting.hFin = 13;
  ASSERT_TRUE(e.l.Aceptar());
  EXPECT_EQ(e.l.Fini, QDateTime(kHoy, QTime(9, 5)));
  EXPECT_FALSE(e.l.FFin.isValid());
  // An end before the start is accepted; a bad end hour is not.
  e.l.renting.fin = kHoy.addDays(-1);
  e.l.renting.hFin = 10;
  ASSERT_TRUE(e.l.Aceptar());
  EXPECT_EQ(e.l.FFin, QDateTime(kHoy.addDays(-1), QTime(10, 0)));
  e.l.renting.hFin = 25;
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.Aceptar());
  EXPECT_EQ(e.msgs.last().text, "Revise la fecha y hora de fin del renting.");
  EXPECT_EQ(e.l.Foco, "txtFFinR");
  // An empty start: the message and today's date; a second "Aceptar" passes.
  e.l.renting = {};
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.ValidaCampos(0, true, kHoy));
  EXPECT_EQ(e.msgs.last().text, "Debe cubrir la fecha de inicio del Renting");
  EXPECT_EQ(e.l.renting.inicio, kHoy);
  EXPECT_TRUE(e.l.ValidaCampos(0, true, kHoy));
  // The driver's missing start does not end the checks.
  e.l.Tipo = "C";
  e.l.conductor = {};
  e.l.conductor.fin = kHoy;
  e.l.conductor.hFin = 30;
  e.msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_FALSE(e.l.ValidaCampos(0, true, kHoy));
  ASSERT_EQ(e.msgs.asked().size(), 4u);
  EXPECT_EQ(e.msgs.asked()[2].text, "Debe cubrir la fecha de inicio para el conductor habitual");
  EXPECT_EQ(e.l.Foco, "txtFFinC");
}

TEST(DocMatAux, ClearAndLeave) {
  Aux e;
  e.l.Tipo = "F";
  e.l.Estado = 3;
  e.l.Cliente = 9;
  e.l.Nif = "X";
  e.l.CodCola = 4;
  e.l.FacAgr = "S";
  e.l.SerFac = "01";
  e.l.Fini = QDateTime(kHoy, QTime(1, 0));
  e.l.Borrar();
  EXPECT_EQ(e.l.FacAgr, "N");
  EXPECT_TRUE(e.l.Nif.isEmpty() && e.l.SerFac.isEmpty() && !e.l.Fini.isValid());
  EXPECT_EQ(e.l.CodCola, 0);
  EXPECT_EQ(e.l.Tipo, "F");
  EXPECT_EQ(e.l.Estado, 3);
  EXPECT_EQ(e.l.Cliente, 9);
  e.l.Salir();
  EXPECT_EQ(e.l.Tag, "ESC");
  // An empty code opens the search; the code chosen is checked as typed.
  QStringList buscados;
  e.l.Busqueda = [&](const QString& sql, const QString& where, const QString& t) {
    buscados << QString(sql.contains("cli_cola = 1") ? "colaboradores " : "clientes ") + where + t;
    return t == "G" ? QString("8") : QString("ESC");
  };
  e.l.EligeColaborador = [](const QString& c) { return std::make_pair(c, QString("COLABORADOR %1").arg(c)); };
  e.l.agente.clear();
  EXPECT_FALSE(e.l.IntroAgente());
  EXPECT_EQ(e.l.Foco, "Txtagente");
  EXPECT_TRUE(e.l.AbreBusqueda(true, "G"));
  EXPECT_EQ(e.l.agente, "8");
  EXPECT_EQ(e.l.nomAgente, "COLABORADOR 8");
  EXPECT_FALSE(e.l.AbreBusqueda(false, "Z"));
  EXPECT_TRUE(e.l.cliCobro.isEmpty());
  EXPECT_EQ(buscados, QStringList({"colaboradores Dir_ape1 LIKE ", "colaboradores Dir_ape1 LIKE G",
                                   "clientes Dir_ape1 LIKE Z"}));
  e.l.EligeColaborador = nullptr;
  e.l.agente.clear();
  e.l.nomAgente.clear();
  // Billing with no codes opens empty and asks for both on "Aceptar".
  e.l.PrimeraActivacion();
  EXPECT_TRUE(e.l.serie.isEmpty());
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.Aceptar());
  EXPECT_EQ(e.msgs.last().text, QString::fromUtf8("Debe cubrir el código del colaborador"));
  e.l.agente = "4";
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.Aceptar());
  EXPECT_EQ(e.msgs.last().text, QString::fromUtf8("Debe cubrir el código de la persona a quien se duderea"));
  e.l.cliCobro = "5";
  e.l.agrupado = true;
  ASSERT_TRUE(e.l.Aceptar());
  EXPECT_EQ(e.l.CodCola, 4);
  EXPECT_EQ(e.l.CodCliFac, 5);
  EXPECT_EQ(e.l.FacAgr, "S");
}

TEST(DocMatAux, PersonLookup) {
  Aux e;
  frmDocMatAuxLogica::Persona p;
  // "0": no person.
  p.nif = "0";
  p.ndir = 3;
  EXPECT_FALSE(e.l.BuscaNif(p, false));
  EXPECT_EQ(p.ndir, 0);
  EXPECT_TRUE(e.l.IntroNif(p));  // "0" passes Enter
  // A surname prefix opens the picker; its row's address number is used.
  p.nif = "PER";
  EXPECT_TRUE(e.l.BuscaNif(p, false));
  EXPECT_EQ(p.nif, "11111111H");
  EXPECT_EQ(p.ndir, 2);
  EXPECT_EQ(p.nombre.simplified(), "PEREZ GIL ANA OTRA");
  // Cancelled: "0".
  p.nif = "ZZ";
  EXPECT_FALSE(e.l.BuscaNif(p, false));
  EXPECT_EQ(p.nif, "0");
  // Eight digits: completed with the letter, no picker.
  p = {"12345678", {}, 0, "12345678"};
  EXPECT_TRUE(e.l.BuscaNif(p, false));
  EXPECT_EQ(p.nif, "12345678Z");
  // Seven or more letters: looked up directly; a changed tax number clears
  // the address number first.
  p = {"99999999R", {}, 2, "11111111H"};
  e.msgs.button(seam::Yes);
  EXPECT_TRUE(e.l.IntroNif(p));
  EXPECT_EQ(p.ndir, 0);
  EXPECT_EQ(e.pedidos, QStringList({"persona PER", "persona ZZ", "direcciones 99999999R"}));
  // Not created: Enter swallowed.
  p = {"88888888Y", {}, 0, "88888888Y"};
  e.msgs.button(seam::No);
  EXPECT_FALSE(e.l.IntroNif(p));
}

TEST(DocMatAux, NoticeCauses) {
  Aux e;
  e.l.Tipo = "V";
  e.l.PrimeraActivacion();  // no date: empty
  EXPECT_TRUE(e.l.causa.isEmpty());
  e.l.Fini = QDateTime(kHoy, QTime(0, 0));
  e.l.CAviso = "2";
  e.l.PrimeraActivacion();
  EXPECT_EQ(e.l.desCausa, "OTRA");
  EXPECT_FALSE(e.l.causaHabilitada);
  EXPECT_TRUE(e.l.ValidaCampos(30, false));
  EXPECT_TRUE(e.l.causaHabilitada);
  // A description prefix is taken literally ("100%" is no wildcard).
  e.l.causa = "LLAMAR 100%";
  EXPECT_TRUE(e.l.ValidaCampos(31, false));
  EXPECT_EQ(e.l.causa, "1");
  e.l.causa = "LLAMAR 1%0";
  EXPECT_FALSE(e.l.ValidaCampos(31, false));
  EXPECT_EQ(e.l.Foco, "txtCAviso");
  // A numeric code that does not exist: creation offered; No empties it.
  e.l.causa = "7";
  e.msgs.button(seam::No);
  EXPECT_FALSE(e.l.ValidaCampos(31, false));
  EXPECT_TRUE(e.l.causa.isEmpty());
  // "Aceptar" with an empty cause opens the full list.
  ASSERT_TRUE(e.l.Aceptar());
  EXPECT_FALSE(e.l.CAviso.isEmpty());
  EXPECT_EQ(e.pedidos.last(), "causas ");
}

TEST(DocMatAux, TheWindowInEachModeAndAClosedState) {
  Aux e;
  for (const char* tipo : {"A", "T", "C", "V", "F"}) {
    frmDocMatAux w;
    auto& l = w.logica();
    l.Tipo = tipo;
    l.Nif = "11111111H";
    l.Fini = QDateTime(kHoy, QTime(9, 5));
    l.CAviso = "2";
    w.Prepara();
    w.show();
    EXPECT_TRUE(w.findChild<QWidget*>(l.Marco())->isVisible()) << tipo;
    EXPECT_EQ(w.Lblcabe->text(), l.Titulo());
    trafico_prueba::pantallazo(w, QString("frmDocMatAux_%1.png").arg(tipo));
    w.hide();
  }
  frmDocMatAux w;
  w.logica().Tipo = "A";
  w.logica().Estado = 2;
  w.Prepara();
  EXPECT_FALSE(w.fraArrendatario->isEnabled());
  EXPECT_FALSE(w.cmdAceptar->isEnabled());
  EXPECT_FALSE(w.cmdBorrar->isEnabled());
  EXPECT_TRUE(w.cmdSalir->isEnabled());
}

TEST(DocMatAux, TheRegistrationDocumentHandsTheLesseeOverAndBack) {
  Aux e;
  e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar) VALUES ('1234BCD', 'SEAT')");
  frmDocMat d;
  d.PonMiembro("Matricula", "1234BCD");
  d.PonMiembro("Expediente", 12);
  d.PonMiembro("CodCli", 5);
  ASSERT_TRUE(d.Carga());
  d.logica().Arrendatario = {"11111111H", 0, QDateTime(kHoy, QTime(9, 5)), QDateTime()};
  QString visto;
  int cliente = -1, estado = -1;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<frmDocMatAux*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    visto = w->personaA.nif->text();
    cliente = w->logica().Cliente;
    estado = w->logica().Estado;
    w->personaA.nif->setText("12345678Z");
    w->Aceptar();
  });
  d.PideAuxiliar("A");
  EXPECT_EQ(visto, "11111111H");
  EXPECT_EQ(cliente, 5);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(d.logica().Arrendatario.nif, "12345678Z");
  EXPECT_EQ(d.logica().Arrendatario.inicio, QDateTime(kHoy, QTime(9, 5)));
  EXPECT_TRUE(d.cmdDatArr->font().bold());
  // Left with "Salir": the values stay.
  QTimer::singleShot(0, [&] { qobject_cast<frmDocMatAux*>(QApplication::activeModalWidget())->Salir(); });
  d.PideAuxiliar("A");
  EXPECT_EQ(d.logica().Arrendatario.nif, "12345678Z");
}

}  // namespace
