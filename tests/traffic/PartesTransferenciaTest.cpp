// The additional parties of a vehicle transfer: the frame and header of each
// party, the person looked up in the address register, the tax number
// completed, the offer to create it, and what the window hands back.

#include "DatosVehiculoPrueba.h"
#include "traffic/vehicledata/frmDocTransAux.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

using datos_vehiculo::Datos;
using testing_support::ScriptedMessages;

struct Partes : Datos {
  Partes() {
    persona("12345678Z", 0, "RENTING", "GALLEGO", "SA");
    persona("X1234567L", 2, "CONDUCTOR", "HABITUAL", "XAN");
    frmDocTransAux::LlamadasDirFac().clear();
  }
};

void abre(frmDocTransAux& w, const QString& tipo, const QString& nif = {}, std::uint8_t ndir = 0) {
  w.Tipo = tipo;
  w.Nif = nif;
  w.Ndir = ndir;
  w.PreparaParte();
  w.show();  // the first activation loads the party
}

void enter(QWidget* w) {
  QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &k);
}

TEST(PartesTransferencia, EachPartyHasItsFrameAndHeader) {
  Partes e;
  struct Caso {
    const char *tipo, *cabe, *cabe1;
    int marco;
  };
  const Caso casos[] = {{"A", "Datos arrendatario", "Datos auxiliares del arrendatario", 0},
                        {"C", "Datos conductor habitual", "Datos auxiliares del conductor habitual", 1},
                        {"D", "Datos arrendador", "Datos auxiliares del arrendador", 2},
                        {"Z", "Datos arrendador", "Datos auxiliares del arrendador", 2}};
  for (const Caso& c : casos) {
    frmDocTransAux w;
    abre(w, c.tipo);
    EXPECT_EQ(w.Lblcabe->text(), c.cabe);
    EXPECT_EQ(w.Lblcabe1->text(), c.cabe1);
    QGroupBox* marcos[3] = {w.fraArrendatario, w.fraConductor, w.fraArrendador};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(marcos[i]->isVisible(), i == c.marco) << c.tipo;
    if (c.marco == 1) trafico_prueba::pantallazo(w, "frmDocTransAux.png");
  }
}

TEST(PartesTransferencia, OpeningLoadsTheHeldPartyWithoutAsking) {
  Partes e;
  ScriptedMessages msgs;
  {
    frmDocTransAux w;
    abre(w, "A");
    EXPECT_TRUE(w.txtNifA->text().isEmpty());
    EXPECT_EQ(w.txtNDirA->text(), "0");
    w.Cancelar();
    EXPECT_EQ(w.Tag, "ESC");
    EXPECT_FALSE(w.isVisible());
  }
  {
    frmDocTransAux w;
    abre(w, "C", "X1234567L", 2);
    EXPECT_EQ(w.lblNomC->text().simplified(), "CONDUCTOR HABITUAL XAN");
  }
  {
    frmDocTransAux w;
    abre(w, "D", "99999999R", 0);  // not in the register: no question
    EXPECT_TRUE(w.LblNomD->text().isEmpty());
  }
  EXPECT_TRUE(msgs.asked().empty());
}

TEST(PartesTransferencia, EnterTakesAKnownPersonAndCompletesTheTaxNumber) {
  Partes e;
  ScriptedMessages msgs;
  frmDocTransAux w;
  abre(w, "A", "X1234567L", 2);
  w.txtNifA->setFocus();
  w.txtNifA->setText("12345678");  // eight digits: the letter is added, the address number emptied
  enter(w.txtNifA);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Nif, "12345678Z");
  EXPECT_EQ(w.Ndir, 0);
  EXPECT_TRUE(w.Tag.isEmpty());
  EXPECT_TRUE(msgs.asked().empty());
}

TEST(PartesTransferencia, AnUnknownTaxNumberIsOfferedForCreationAndNoKeepsTheWindow) {
  Partes e;
  ScriptedMessages msgs;
  frmDocTransAux w;
  abre(w, "C");
  w.txtNifC->setText("99999999R");
  msgs.button(seam::No);
  enter(w.txtNifC);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El NIF no existe en el fichero de Direcciones. ¿Desea Crearlo?"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.lblNomC->text().isEmpty());
  // Aceptar looks the person up as Enter does: No keeps the window open.
  msgs.button(seam::No);
  w.Aceptar();
  EXPECT_TRUE(w.isVisible());
  // Yes opens the address window with the tax number.
  msgs.button(seam::Yes).button(seam::Ok);
  w.Aceptar();
  ASSERT_EQ(frmDocTransAux::LlamadasDirFac().size(), 1u);
  EXPECT_EQ(frmDocTransAux::LlamadasDirFac()[0], "99999999R");
  EXPECT_TRUE(w.isVisible());
  // The address window saved the person: the lookup finds it and the window hands it back.
  frmDocTransAux::Enganches antes = frmDocTransAux::Ganchos();
  frmDocTransAux::Ganchos().frmDirFac = [&](QString& nif, QString& ndir) {
    e.persona(nif, 0, "NUEVA", "PERSOA", "SL");
    ndir = "0";
  };
  msgs.button(seam::Yes);
  w.Aceptar();
  frmDocTransAux::Ganchos() = antes;
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Nif, "99999999R");
}

TEST(PartesTransferencia, TheFirstLettersOfASurnamePickThePerson) {
  Partes e;
  e.persona("33333333P", 1, "RENOVA", "PAZ", "ROSA");
  ScriptedMessages msgs;
  frmDocTransAux w;
  abre(w, "A");
  w.txtNifA->setText("REN");
  int filas = -1;
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    filas = f->Dbgpri()->filas();
    for (int i = 0; i < f->Dbgpri()->filas(); ++i) {
      f->Dbgpri()->setRow(i);
      if (f->Dbgpri()->valor(0).toString().trimmed() == "33333333P") break;
    }
    f->Elegir();
  });
  enter(w.txtNifA);
  EXPECT_EQ(filas, 2);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Nif, "33333333P");
  EXPECT_EQ(w.Ndir, 1);
  // Enter on an empty field lists everyone with a first surname; closing
  // the list leaves "0", and Enter with "0" passes on.
  frmDocTransAux v;
  abre(v, "C");
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    filas = f->Dbgpri()->filas();
    f->Cerrar();
  });
  enter(v.txtNifC);
  EXPECT_EQ(filas, 3);
  EXPECT_EQ(v.txtNifC->text(), "0");
  EXPECT_EQ(v.txtNDirC->text(), "0");
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(msgs.asked().empty());
}

TEST(PartesTransferencia, TheSurnameIsSearchedLiterally) {
  Partes e;
  e.persona("44444444A", 0, "500", "SA", "");
  e.persona("55555555K", 0, "50%", "SL", "");
  e.persona("66666666Q", 0, "GOM", "SC", "");
  e.persona("77777777B", 0, "G_M", "CB", "");
  ScriptedMessages msgs;
  const struct {
    const char* tecleado;
    const char* encontrado;
  } casos[] = {{"50%", "55555555K"}, {"G_M", "77777777B"}};
  for (const auto& c : casos) {
    frmDocTransAux w;
    abre(w, "A");
    w.txtNifA->setText(c.tecleado);
    QStringList listados;
    grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
      for (int i = 0; i < f->Dbgpri()->filas(); ++i) {
        f->Dbgpri()->setRow(i);
        listados << f->Dbgpri()->valor(0).toString().trimmed();
      }
      f->Dbgpri()->setRow(0);
      f->Elegir();
    });
    enter(w.txtNifA);
    EXPECT_EQ(listados, QStringList{c.encontrado}) << c.tecleado;
    EXPECT_EQ(w.Nif, c.encontrado) << c.tecleado;
  }
}

TEST(PartesTransferencia, EmptyZeroAndBorrar) {
  Partes e;
  ScriptedMessages msgs;
  {
    frmDocTransAux w;
    abre(w, "D");
    msgs.button(seam::Ok);
    w.Aceptar();
    EXPECT_EQ(msgs.last().text, "Debe cubrir el N.I.F. del Arrendador");
    EXPECT_TRUE(w.isVisible());
    w.txtNifD->setText("0");
    w.Aceptar();  // "0" is no person: an empty party
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Nif.isEmpty());
    EXPECT_TRUE(w.Tag.isEmpty());
  }
  {
    frmDocTransAux w;
    abre(w, "A", "12345678Z", 0);
    w.Quitar();
    EXPECT_TRUE(w.Nif.isEmpty());
    EXPECT_EQ(w.Ndir, 0);
    EXPECT_TRUE(w.Tag.isEmpty());
  }
  {
    frmDocTransAux w;
    abre(w, "A", "12345678Z", 0);
    w.close();  // the close box cancels
    EXPECT_EQ(w.Tag, "ESC");
    EXPECT_EQ(w.Nif, "12345678Z");
  }
  const char* mensajes[] = {"Debe cubrir el N.I.F. del arrendatario", "Debe cubrir el N.I.F. del conductor habitual"};
  const char* tipos[] = {"A", "C"};
  for (int i = 0; i < 2; ++i) {
    frmDocTransAux w;
    abre(w, tipos[i]);
    msgs.button(seam::Ok);
    EXPECT_FALSE(w.ValidaDatos());
    EXPECT_EQ(msgs.last().text, mensajes[i]);
  }
}

}  // namespace
