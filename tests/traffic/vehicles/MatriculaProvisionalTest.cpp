// The vehicle window's provisional plate, offscreen, through the message
// seam: the check run by the save (the plate or the provisional plate of
// another vehicle) and the search that "+" in the plate field starts.

#include "traffic/TraficoPrueba.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;
using vehiculos::Variante;

struct Provisional : ::testing::TestWithParam<Variante> {
  std::unique_ptr<Trafico> e = std::make_unique<Trafico>();
  ScriptedMessages msgs;

  void SetUp() override {
    msgs.allowUnscripted();
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
    e->bd().execute(
        "INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_ModTipo, REF_MProv) VALUES "
        "('1234BCD', 1, 'SEAT', 'IBIZA', 'P-0001'), ('5678FGH', 1, 'RENAULT', NULL, 'p-0002'), "
        "('9999ZZZ', 1, 'FIAT', 'PANDA', NULL)");
  }
  std::unique_ptr<frmRefer> ventana() {
    auto w = std::make_unique<frmRefer>(GetParam());
    w->show();
    QApplication::processEvents();
    return w;
  }
  static void carga(frmRefer& w, const QString& plate) {
    w.TxtCod->setText(plate);
    w.EnterMatricula();
  }
};

INSTANTIATE_TEST_SUITE_P(Variantes, Provisional, ::testing::Values(Variante::S, Variante::N, Variante::R),
                         [](const auto& i) { return QString::fromLatin1(vehiculos::Datos(i.param).nombre).toStdString(); });

TEST_P(Provisional, TheCheckNamesTheOtherVehicleAndAcceptsTheOwnOne) {
  auto w = ventana();
  carga(*w, "1234BCD");
  ASSERT_EQ(w->MatriculaCargada, "1234BCD");
  const QString cuatro = "    ";
  // the plate of a recorded vehicle (letter case aside)
  EXPECT_TRUE(w->CompruebaMatriculaProvisional("9999zzz", w->MatriculaCargada));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("La Matricula Provisional 9999ZZZ no es correcta. \r\nPertenece al "
                                                "vehículo:\r\n\r\n") +
                                  cuatro + "9999zzz\r\n" + cuatro + "FIAT\r\n" + cuatro + "PANDA\r\n");
  // the provisional plate of another vehicle; its empty model gives an empty line
  EXPECT_TRUE(w->CompruebaMatriculaProvisional("P-0002", w->MatriculaCargada));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("La Matricula Provisional P-0002 no es correcta. \r\nPertenece al "
                                                "vehículo:\r\n\r\n") +
                                  cuatro + "5678FGH\r\n" + cuatro + "RENAULT\r\n" + cuatro + "\r\n");
  msgs.clear();
  // its own provisional plate, a free one, and the loaded plate itself
  EXPECT_FALSE(w->CompruebaMatriculaProvisional("P-0001", w->MatriculaCargada));
  EXPECT_FALSE(w->CompruebaMatriculaProvisional("P-0009", w->MatriculaCargada));
  EXPECT_FALSE(w->CompruebaMatriculaProvisional("1234bcd", w->MatriculaCargada));
  EXPECT_TRUE(msgs.asked().empty());
  // the save refuses the clash and empties the field
  w->campo<TnControl::txtLetras>("txtMatProv")->setText("P-0002");
  w->GrabaDatosVehiculo();
  EXPECT_TRUE(w->campo<TnControl::txtLetras>("txtMatProv")->text().isEmpty());
  EXPECT_EQ(e->valor("SELECT REF_MProv FROM Referen WHERE Ref_cod = ?", {"1234BCD"}).toString(), "P-0001");
}

TEST_P(Provisional, PlusSearchesTheTextAsTypedAndLoadsItsVehicle) {
  auto w = ventana();
  // found, letter case aside as in the check: the vehicle is loaded as if
  // its plate had been typed
  msgs.text("p-0001 ");
  w->TxtCod->setText("+");
  EXPECT_TRUE(w->EnterMatricula());
  EXPECT_EQ(msgs.asked().front().text,
            QString::fromUtf8("Introduzca la Matrícula Provisional del Vehículo.\r\nEsc-Cancela la entrada."));
  EXPECT_EQ(w->TxtCod->text(), "1234BCD");
  EXPECT_EQ(w->MatriculaCargada, "1234BCD");
  EXPECT_EQ(w->campo<TnControl::txtLetras>("txtMarca")->text(), "SEAT");
  // blanks before the text count (trailing ones do not, on either engine):
  // nothing found, the field stays empty
  w->LimpiaVehiculo();
  msgs.text(" P-0002");
  w->TxtCod->setText("+");
  grid_prueba::tecla(w->TxtCod, Qt::Key_Return);
  EXPECT_TRUE(w->TxtCod->text().isEmpty());
  // cancelled: nothing changes
  msgs.cancel();
  w->TxtCod->setText("+");
  EXPECT_FALSE(w->EnterMatricula());
  EXPECT_EQ(w->TxtCod->text(), "+");
}

}  // namespace
