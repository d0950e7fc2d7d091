// The stock movements of delivery-note lines, through the line store the
// invoice shares: a description group deleted from any of its rows takes its
// movement; rows shifted to make room for a longer line keep their movements;
// a line another workstation deleted (two processes) is not saved again; the
// movement is written in the line's own transaction, so a failing movement
// leaves no line.

#include "invoicing/albaranes/AlbaranPrueba.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/masters/ClsControlStock.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"

#include <QProcess>
#include <gtest/gtest.h>

using Albaranes::FrmAlbaran1Logica;
using testing_support::ScriptedMessages;

namespace {

// Client delivery note 1 of client 5, series "01", with stock article 12.
struct NotaConStock : empresa_prueba::Empresa {
  NotaConStock() {
    MMain::DecimalesEmpresa = 2;
    albaran_prueba::cliente(*this, 5, "CLIENTE CINCO");
    concepto(12, "K");
    bd().execute("UPDATE Conceptos SET con_iva = 21, con_imp1 = 10 WHERE con_cod = 12");
    albaran_prueba::cabecera(*this, "CabAlb", "A", 1, 5);
  }
  ~NotaConStock() { MMain::DecimalesEmpresa = 0; }

  // A stored row with its stock movement (first rows) and its text.
  void linea(int lin, int concepto, double can, const QString& des, int deslin = 0) {
    bd().execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_bas, "
                 "Alb_dto, Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (2021,'A',1,?,?,?,?,10,0,21,0,?,0,?)",
                 {lin, concepto, des, can, can * 10, deslin});
    if (deslin == 0 || deslin == lin)
      bd().execute("INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) VALUES (2021,'A',1,?,?)",
                   {lin, des});
    FrmAlbaran1Logica nota("A", "C");
    nota.TxtNAlb = 1;
    nota.Txtser = "01";
    nota.txtFecAlb = QDate(2021, 3, 1);
    LineasDocumento::Almacen(nota.DocumentoDeLineas()).Stock("A", {lin, concepto, can, QDate(2021, 3, 1)});
  }
  // The note's movements as "line:exit".
  QStringList movimientos() {
    QStringList r;
    for (auto rs = bd().query("SELECT FM_Lin, FM_Sal FROM FicMov WHERE FM_NumAlb = 1 ORDER BY FM_Lin"); !rs->eof();
         rs->moveNext())
      r << QString("%1:%2").arg(rs->value(0).toInt()).arg(rs->value(1).toDouble());
    return r;
  }
  double stock() { return ClsControlStock().DameStock(12); }
  // The note shown in a window, its row of line `lin` selected.
  void muestra(FrmAlbaran1Logica& a, int lin = 0) {
    a.TxtNAlb = 1;
    a.CargaAlbaran(QDate(2021, 3, 1));
    for (std::size_t i = 0; i < a.Lineas.size(); ++i)
      if (a.Lineas[i].lin == lin) a.fila = int(i);
  }
};

bool termina(QProcess& p) { return p.state() == QProcess::NotRunning || p.waitForFinished(30000); }

}  // namespace

TEST(AlbaranStock, GrupoBorradoDesdeCualquierFilaSeLlevaSuMovimiento) {
  for (int fila : {1, 2}) {
    NotaConStock f;
    ScriptedMessages m;
    m.allowUnscripted();
    f.linea(1, 12, 2, "TORNILLO", 1);
    f.linea(2, 0, 0, "LARGO", 1);
    f.linea(3, 12, 1, "OTRO");
    ASSERT_DOUBLE_EQ(f.stock(), -3);
    FrmAlbaran1Logica a("A", "C");
    f.muestra(a, fila);
    m.button(seam::Yes);
    a.BorraLinea();
    EXPECT_EQ(f.cuenta("LinAlb"), 1) << fila;
    EXPECT_EQ(f.cuenta("LinAlbAux"), 1) << fila;
    EXPECT_EQ(f.movimientos(), QStringList{"3:1"}) << fila;
    EXPECT_DOUBLE_EQ(f.stock(), -1) << fila;
  }
}

TEST(AlbaranStock, FilasDesplazadasLlevanSusMovimientos) {
  NotaConStock f;
  ScriptedMessages m;
  m.allowUnscripted();
  f.linea(1, 12, 2, "A");
  f.linea(2, 12, 5, "B");
  ASSERT_DOUBLE_EQ(f.stock(), -7);
  FrmAlbaran1Logica a("A", "C");
  f.muestra(a, 1);
  m.button(seam::No);  // bases not computed again
  a.EditaLinea("M");
  // Three rows: line 2 moves up by 3 + 1 to row 6, its movement with it.
  a.txtDescrip = QString("palabra ").repeated(17).left(130);
  ASSERT_TRUE(a.GrabaLinea());
  EXPECT_EQ(f.movimientos(), (QStringList{"1:2", "6:5"}));
  EXPECT_EQ(f.valor("SELECT con_cod FROM LinAlb WHERE Alb_Lin = 6").toInt(), 12);
  // Deleting the moved line takes its movement: the stock is the first line's.
  for (std::size_t i = 0; i < a.Lineas.size(); ++i)
    if (a.Lineas[i].lin == 6) a.fila = int(i);
  m.button(seam::Yes);
  a.BorraLinea();
  EXPECT_EQ(f.movimientos(), QStringList{"1:2"});
  EXPECT_DOUBLE_EQ(f.stock(), -2);
}

TEST(AlbaranStock, LineaQueOtroPuestoBorraNoSeVuelveAGrabar) {
  // A line alone and a group's first line; the other workstation's deletion
  // ended before the save, or is still under way when the save begins.
  for (bool grupo : {false, true})
    for (int espera : {0, 700}) {
      NotaConStock f;
      ScriptedMessages m;
      m.allowUnscripted();
      f.linea(1, 12, 2, "PRIMERA", grupo ? 1 : 0);
      if (grupo) f.linea(2, 0, 0, "SEGUNDA", 1);
      f.linea(3, 0, 0, "COMENTARIO");
      ASSERT_EQ(f.cuenta("FicMov"), 1);
      FrmAlbaran1Logica a("A", "C");
      f.muestra(a, 1);
      m.button(seam::No);
      a.EditaLinea("M");
      a.linea.can = 4;
      QProcess otro;
      otro.start(ALBARAN_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "borra-linea", "1", "1",
                                  grupo ? "1" : "0", QString::number(espera)});
      ASSERT_TRUE(otro.waitForStarted(20000));
      while (!otro.canReadLine()) ASSERT_TRUE(otro.waitForReadyRead(30000)) << otro.readAllStandardError().toStdString();
      ASSERT_EQ(otro.readLine().trimmed(), "listo");
      if (espera == 0) {
        ASSERT_TRUE(termina(otro));
      }
      EXPECT_FALSE(a.GrabaLinea()) << grupo << " " << espera;
      ASSERT_TRUE(termina(otro));
      EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
      EXPECT_EQ(m.last().text, QString::fromUtf8("La línea ya no está en el albarán: se ha borrado desde otro puesto."
                                                 "\n\nNo se ha grabado."));
      EXPECT_EQ(f.cuenta("FicMov"), 0) << grupo << " " << espera;
      EXPECT_EQ(f.cuenta("LinAlb"), 1) << grupo << " " << espera;  // the comment alone
      EXPECT_EQ(f.cuenta("LinAlbAux"), 1) << grupo << " " << espera;
      // The frame keeps what was typed.
      EXPECT_TRUE(a.editor.abierto);
      EXPECT_DOUBLE_EQ(a.linea.can, 4);
    }
}

TEST(AlbaranStock, MovimientoEnLaTransaccionDeLaLinea) {
  NotaConStock f;
  ScriptedMessages m;
  m.allowUnscripted();
  FrmAlbaran1Logica a("A", "C");
  f.muestra(a);
  // The movement cannot be written: neither is the line.
  f.bd().execute("DROP TABLE FicMov");
  a.editor.anadiendo = true;
  a.EditaLinea("A");
  ASSERT_TRUE(a.BuscaConcepto(12, false));
  a.linea.can = 2;
  ASSERT_TRUE(a.EntraIva());
  EXPECT_FALSE(a.GrabaLinea());
  EXPECT_TRUE(m.last().text.startsWith(QString::fromUtf8("No se ha podido grabar la línea; el albarán queda como estaba.")))
      << m.last().text.toStdString();
  EXPECT_EQ(f.cuenta("LinAlb"), 0);
  EXPECT_EQ(f.cuenta("LinAlbAux"), 0);
  EXPECT_TRUE(a.editor.abierto);
  EXPECT_EQ(a.linea.con, 12);
  EXPECT_DOUBLE_EQ(a.linea.can, 2);
}

TEST(AlbaranStock, BorradoQueNoPuedeQuitarElMovimientoDejaLaNota) {
  NotaConStock f;
  ScriptedMessages m;
  m.allowUnscripted();
  f.linea(1, 12, 2, "TORNILLO");
  FrmAlbaran1Logica a("A", "C");
  f.muestra(a, 1);
  // The movement cannot be removed: the line, its text and the note stay,
  // and the deletion says so rather than ending the program.
  f.bd().execute("DROP TABLE FicMov");
  m.button(seam::Yes);
  a.BorraLinea();
  EXPECT_TRUE(m.last().text.startsWith(QString::fromUtf8("No se ha podido borrar la línea; el albarán queda como estaba.")))
      << m.last().text.toStdString();
  EXPECT_EQ(f.cuenta("LinAlb"), 1);
  EXPECT_EQ(f.cuenta("LinAlbAux"), 1);
  EXPECT_EQ(f.cuenta("CabAlb"), 1);
  EXPECT_EQ(a.Lineas.size(), 1u);
}
