// The bank window, offscreen.
#include "parties/Frmbancos.h"

#include "OficinaRegistro.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include "ui/pickers/FElegir.h"

using testing_support::OficinaRegistro;
using testing_support::ScriptedMessages;

namespace {

class FrmbancosTest : public OficinaRegistro {
 protected:
  QString banco(const QString& cod, const QString& col = "ban_nom") {
    return valor("SELECT " + col + " FROM Bancos WHERE ban_cod = ?", {cod});
  }
};

TEST_F(FrmbancosTest, AltaYModificacionConPantallazo) {
  parties::Frmbancos f;
  f.show();
  f.Txtcampo(0)->setText("21000418");
  ASSERT_TRUE(f.EnterCodigo());
  EXPECT_TRUE(f.Nuevo());
  EXPECT_FALSE(f.Txtcampo(0)->isEnabled());
  EXPECT_EQ(f.Txtcampo(1)->text(), "");
  f.Txtcampo(1)->setText("CAIXABANK");
  f.Txtcampo(3)->setText("0418");
  f.Txtcampo(5)->setText("15001");
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("Frmbancos.png");
  EXPECT_TRUE(f.grab().save(ruta));
  f.GrabaBanco();
  EXPECT_EQ(banco("21000418"), "CAIXABANK");
  EXPECT_EQ(banco("21000418", "ban_cpo"), "15001");
  EXPECT_TRUE(f.Txtcampo(0)->isEnabled());  // empty state again
  EXPECT_EQ(f.Txtcampo(0)->text(), "");

  f.Txtcampo(0)->setText("21000418");
  ASSERT_TRUE(f.EnterCodigo());
  EXPECT_FALSE(f.Nuevo());
  EXPECT_EQ(f.Txtcampo(3)->text(), "0418");
  f.Txtcampo(1)->setText("OTRO NOMBRE");
  f.GrabaBanco();
  EXPECT_EQ(banco("21000418"), "OTRO NOMBRE");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Bancos"), "1");
}

// A bank created meanwhile by another workstation under the same code: the
// refusal is reported and what was typed stays on screen.
TEST_F(FrmbancosTest, UnaNegativaDeLaBaseSeAvisaYConservaLoTecleado) {
  parties::Frmbancos f;
  f.Txtcampo(0)->setText("21000418");
  ASSERT_TRUE(f.EnterCodigo());
  ASSERT_TRUE(f.Nuevo());
  f.Txtcampo(1)->setText("CAIXABANK");
  f.Txtcampo(5)->setText("15001");
  registro().execute("INSERT INTO Bancos (ban_cod, ban_nom) VALUES ('21000418', 'DEL OTRO PUESTO')");
  ScriptedMessages msg;
  msg.answer(seam::Answer{});
  f.GrabaBanco();
  EXPECT_EQ(msg.count(seam::Request::Kind::Error), 1);
  EXPECT_FALSE(f.Txtcampo(0)->isEnabled());
  EXPECT_EQ(f.Txtcampo(0)->text(), "21000418");
  EXPECT_EQ(f.Txtcampo(1)->text(), "CAIXABANK");
  EXPECT_EQ(f.Txtcampo(5)->text(), "15001");
  EXPECT_EQ(banco("21000418"), "DEL OTRO PUESTO");
}

TEST_F(FrmbancosTest, CodigoVacioAbreLaListaYSinEleccionQuedaVacia) {
  registro().execute("INSERT INTO Bancos (ban_cod, ban_nom) VALUES ('00491500', 'SANTANDER')");
  parties::Frmbancos f;
  QString titulo;
  std::function<void()> cierra = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<FElegir*>(w); d && d->isVisible()) {
        titulo = d->sSql + "|";
        d->Cerrar();
        return;
      }
    QTimer::singleShot(10, cierra);
  };
  QTimer::singleShot(0, cierra);
  EXPECT_FALSE(f.EnterCodigo());
  EXPECT_TRUE(titulo.contains("bancos", Qt::CaseInsensitive)) << titulo.toStdString();
  EXPECT_TRUE(f.Txtcampo(0)->isEnabled());
}

TEST_F(FrmbancosTest, BorradoPreguntaDosVecesSiUnClienteLoUsa) {
  registro().execute("INSERT INTO Bancos (ban_cod, ban_nom) VALUES ('00491500', 'SANTANDER')");
  db::pooled(MMain::ConexionEmpresa).execute("INSERT INTO Clientes (Cli_cod, Cli_ban) VALUES (1, '00491500')");
  parties::Frmbancos f;
  f.Txtcampo(0)->setText("00491500");
  ASSERT_TRUE(f.EnterCodigo());
  {
    ScriptedMessages msg;
    msg.button(6).button(7);
    f.Borrar();
    ASSERT_EQ(msg.asked().size(), 2u);
    EXPECT_EQ(msg.asked()[0].text, "¿ Está seguro de borrar el Banco Actual ?");
    EXPECT_EQ(msg.asked()[1].text, " El Banco está asignado a un Cliente. ¿ Lo Borramos ? ");
    EXPECT_EQ(banco("00491500"), "SANTANDER");
  }
  ScriptedMessages msg;
  msg.button(6).button(6);
  f.Borrar();
  EXPECT_EQ(banco("00491500"), "<none>");
  EXPECT_TRUE(f.Txtcampo(0)->isEnabled());
}

TEST_F(FrmbancosTest, SalirDescartaYLuegoCierra) {
  parties::Frmbancos f;
  f.show();
  f.Txtcampo(0)->setText("12345678");
  f.EnterCodigo();
  f.Txtcampo(1)->setText("NO SE GUARDA");
  f.Salir();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(banco("12345678"), "<none>");
  f.Salir();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FrmbancosTest, AbiertaParaCrearSeCierraAlGrabar) {
  parties::Frmbancos f;
  f.Tag = "crea_ban";
  f.Txtcampo(0)->setText("30580000");
  f.EnterCodigo();
  f.Txtcampo(1)->setText("CAJAMAR");
  f.GrabaBanco();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(banco("30580000"), "CAJAMAR");
}

}  // namespace
