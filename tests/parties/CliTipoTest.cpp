// Client types: the rules and the window, offscreen.
#include "parties/CliTipo.h"
#include "parties/frmCliTipo.h"

#include "OficinaRegistro.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>

using testing_support::OficinaRegistro;
using testing_support::ScriptedMessages;

namespace {

class CliTipoTest : public OficinaRegistro {
 protected:
  db::Connection& empresa() { return db::pooled(MMain::ConexionEmpresa); }
  void tipo(int cod, const QString& des) {
    empresa().execute("INSERT INTO CliTipo (CliT_Cod, CliT_Des) VALUES (?, ?)", {cod, des});
  }
  int tipos() { return empresa().query("SELECT COUNT(*) FROM CliTipo")->value(0).toInt(); }
};

TEST_F(CliTipoTest, BusquedaPorCodigoODescripcion) {
  const std::vector<parties::CliTipo::Tipo> l{{5, "GESTORIA"}, {9, "AGENTE"}, {12, "CLIENTE"}};
  struct Caso {
    const char* respuesta;
    int fila;
  };
  for (const Caso& c : {Caso{"7", 1}, Caso{"99", 2}, Caso{"5", 0}, Caso{"ENT", 1}, Caso{"zz", 2}})
    EXPECT_EQ(parties::CliTipo::Busca(l, c.respuesta), c.fila) << c.respuesta;
  ScriptedMessages msg;
  msg.button(1);
  EXPECT_EQ(parties::CliTipo::Busca(l, ""), -1);
  EXPECT_EQ(msg.last().text,
            " No especificó ningún Código o descripción de Tipo de Colaborador, o bien no es correcto.");
}

TEST_F(CliTipoTest, ComprobacionesDelCodigoYLaDescripcion) {
  const std::vector<parties::CliTipo::Tipo> l{{5, "GESTORIA"}};
  using parties::CliTipo;
  EXPECT_EQ(CliTipo::Valida(1, "", "", true, l), CliTipo::FalloCodigo);  // quietly
  EXPECT_EQ(CliTipo::Valida(1, "0", "", true, l), CliTipo::FalloCodigo);
  EXPECT_EQ(CliTipo::Valida(1, "5", "", false, l), CliTipo::Ninguno);  // modifying
  ScriptedMessages msg;
  msg.button(1).button(1);
  EXPECT_EQ(CliTipo::Valida(0, "5", "X", true, l), CliTipo::FalloCodigo);
  EXPECT_EQ(msg.last().text, " El Código: 5  Ya Existe. Imposible añadir.");
  EXPECT_EQ(CliTipo::Valida(0, "6", " ", true, l), CliTipo::FalloDescripcion);
  EXPECT_EQ(msg.last().text, " La descripción del Tipo de Colaborador no puede quedar en blanco");
  EXPECT_EQ(msg.asked().size(), 2u);
}

TEST_F(CliTipoTest, VentanaAnadeModificaYBuscaConPantallazo) {
  tipo(5, "GESTORIA");
  tipo(9, "AGENTE");
  tipo(12, "CLIENTE");
  parties::frmCliTipo f;
  f.show();
  EXPECT_EQ(f.Grid1()->filas(), 3);
  f.Anadir();
  EXPECT_EQ(f.Modo(), 'A');
  EXPECT_EQ(f.TxtCod()->text(), "13");
  f.Txtdes()->setText("NUEVO");
  f.Grabar();
  EXPECT_EQ(f.Modo(), 'B');
  EXPECT_EQ(f.CodigoActual(), 13);
  EXPECT_EQ(tipos(), 4);

  f.Grid1()->setRow(0);
  f.Modificar();
  EXPECT_FALSE(f.TxtCod()->isEnabled());
  f.Txtdes()->setText("GESTORIA 2");
  f.Grabar();
  EXPECT_EQ(empresa().query("SELECT CliT_Des FROM CliTipo WHERE CliT_Cod = 5")->value(0).toString(), "GESTORIA 2");

  ScriptedMessages msg;
  msg.text("7").text("99");
  f.Situarse();
  EXPECT_EQ(f.CodigoActual(), 9);
  f.Situarse();
  EXPECT_EQ(f.CodigoActual(), 13);
  f.Modificar();
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("frmCliTipo.png");
  EXPECT_TRUE(f.grab().save(ruta));
  f.Salir();
  EXPECT_EQ(f.Modo(), 'B');
}

TEST_F(CliTipoTest, BorradoRechazadoMientrasUnClienteUsaElTipo) {
  tipo(5, "GESTORIA");
  tipo(9, "LIBRE");
  empresa().execute("INSERT INTO Clientes (Cli_cod, Cli_Tipo, Cli_Cola) VALUES (1, 5, 0)");
  empresa().execute("INSERT INTO Tarifas (Tar_CliT) VALUES (9)");
  parties::frmCliTipo f;
  ScriptedMessages msg;
  msg.button(1).button(6);
  f.Grid1()->setRow(0);
  f.Borrar();
  EXPECT_EQ(msg.last().text, " El Tipo de Colaborador está asignado a algún Cliente. ¡Imposible Eliminarlo. !");
  EXPECT_EQ(tipos(), 2);
  f.Grid1()->setRow(1);
  f.Borrar();
  EXPECT_EQ(msg.last().text, " ¿ Está Seguro de Eliminar el registro Actual ?");
  EXPECT_EQ(tipos(), 1);
  EXPECT_EQ(empresa().query("SELECT COUNT(*) FROM Tarifas")->value(0).toInt(), 1);  // the lines stay
}

TEST_F(CliTipoTest, AbiertaConUnCodigoLoCreaYSeCierra) {
  parties::frmCliTipo f(nullptr, 14);
  EXPECT_EQ(f.Modo(), 'A');
  EXPECT_EQ(f.TxtCod()->text(), "14");
  f.Txtdes()->setText("CATORCE");
  f.Grabar();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(tipos(), 1);
}

TEST_F(CliTipoTest, UnaEscrituraFallidaConservaLoTecleado) {
  parties::frmCliTipo f;
  f.Anadir();
  EXPECT_EQ(f.TxtCod()->text(), "1");
  tipo(1, "OTRO PUESTO");  // another workstation saved code 1 meanwhile
  f.Txtdes()->setText("MIO");
  ScriptedMessages msg;
  msg.button(1);
  f.Grabar();
  EXPECT_EQ(msg.asked().size(), 1u);  // the database's refusal
  EXPECT_EQ(f.Modo(), 'A');
  EXPECT_EQ(f.TxtCod()->text(), "1");
  EXPECT_EQ(f.Txtdes()->text(), "MIO");
  f.TxtCod()->setText("2");
  f.Grabar();
  EXPECT_EQ(f.Modo(), 'B');
  EXPECT_EQ(tipos(), 2);
}

// The description shown is the base of the modification: one saved
// elsewhere meanwhile refuses it (nothing written, what was typed stays);
// saving it as it was shown writes nothing over the other one.
TEST_F(CliTipoTest, ModificacionRechazadaSiOtroPuestoCambioLaDescripcion) {
  tipo(5, "GESTORIA");
  parties::frmCliTipo f;
  f.Grid1()->setRow(0);
  f.Modificar();
  empresa().execute("UPDATE CliTipo SET CliT_Des = 'DEL OTRO PUESTO' WHERE CliT_Cod = 5");
  f.Txtdes()->setText("MIA");
  ScriptedMessages msg;
  msg.button(1);
  f.Grabar();
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_TRUE(msg.last().text.contains("modificado por otro usuario")) << msg.last().text.toStdString();
  EXPECT_EQ(f.Modo(), 'M');
  EXPECT_EQ(f.Txtdes()->text(), "MIA");
  EXPECT_EQ(empresa().query("SELECT CliT_Des FROM CliTipo WHERE CliT_Cod = 5")->value(0).toString(), "DEL OTRO PUESTO");
  f.Salir();
  f.Grid1()->setRow(0);
  f.Modificar();
  empresa().execute("UPDATE CliTipo SET CliT_Des = 'OTRA VEZ' WHERE CliT_Cod = 5");
  f.Grabar();  // unchanged here: the other one stays
  EXPECT_EQ(f.Modo(), 'B');
  EXPECT_EQ(empresa().query("SELECT CliT_Des FROM CliTipo WHERE CliT_Cod = 5")->value(0).toString(), "OTRA VEZ");
}

}  // namespace
