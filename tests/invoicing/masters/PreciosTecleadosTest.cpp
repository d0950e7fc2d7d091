// Prices typed into the concepts master and the client tariffs: the number
// boxes refuse what is no number as it is typed, so what is saved is what the
// box shows, never a silent 0.

#include "invoicing/masters/Frmconceptos.h"
#include "invoicing/masters/TarifaFac.h"
#include "invoicing/masters/frmTarFac.h"

#include "foundation/Estado.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Tecleo {
  const char* tecleado;
  const char* mostrado;  // what the box keeps
  double grabado;
};
// Two decimals: a point before one or two digits is the decimal separator,
// a thousands point in a valid grouping is taken, a third decimal is
// refused, letters never enter.
const Tecleo kTecleos[] = {
    {"doce", "", 0},
    {"1.234,50", "1.234,50", 1234.5},
    {"12.5", "12.5", 12.5},
    {"1234,5", "1234,5", 1234.5},
    {"12a,3b4", "12,34", 12.34},
};

struct DosDecimales {
  DosDecimales() { MMain::DecimalesEmpresa = 2; }
  ~DosDecimales() { MMain::DecimalesEmpresa = 0; }
};

void teclea(QLineEdit* campo, const char* texto) {
  campo->clear();
  for (QChar c : QString::fromUtf8(texto)) {
    QKeyEvent k(QEvent::KeyPress, c.isLetter() ? Qt::Key_A : Qt::Key_0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(campo, &k);
  }
}

}  // namespace

TEST(PreciosTecleados, ConceptosSoloTomanNumeros) {
  empresa_prueba::Empresa e;
  DosDecimales d;
  testing_support::ScriptedMessages msg;
  int codigo = 40;
  for (const Tecleo& t : kTecleos) {
    SCOPED_TRACE(t.tecleado);
    Frmconceptos w;
    w.show();
    w.TnTool1->Pulsa(2);
    w.TxtCod->setText(QString::number(++codigo));
    w.Txtdes->setText("PRECIO");
    w.txtIva->setText("21");
    teclea(w.Txtimp1, t.tecleado);
    EXPECT_EQ(w.Txtimp1->text(), QString::fromUtf8(t.mostrado));
    teclea(w.txtIva, "veintiuno");
    EXPECT_EQ(w.txtIva->text(), "");
    w.txtIva->setText("21");
    w.GrabaConcepto();
    EXPECT_DOUBLE_EQ(e.valor("SELECT con_imp1 FROM Conceptos WHERE con_cod = ?", {codigo}).toDouble(), t.grabado);
  }
  EXPECT_TRUE(msg.asked().empty());
}

TEST(PreciosTecleados, TarifasSoloTomanNumeros) {
  empresa_prueba::Empresa e;
  DosDecimales d;
  e.cliente(2, "1", 0, 0, "", "B2");
  db::Connection(e.servidor.connectionString("Rakoval"))
      .execute("INSERT INTO DirCon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) VALUES ('B2', 0, 'APE', '', 'B')");
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, Con_Supli) "
                 "VALUES (3, 'CONSULTA', 10, 11, 21, 'N')");
  testing_support::ScriptedMessages msg;
  for (const Tecleo& t : kTecleos) {
    SCOPED_TRACE(t.tecleado);
    e.bd().execute("DELETE FROM TarifaFac");
    frmTarFac w;
    w.show();
    w.TnTool1->Pulsa(2);
    w.txtCodCli->setText("2");
    ASSERT_TRUE(w.EntraCliente());
    w.txtCodCon->setText("3");
    ASSERT_TRUE(w.EntraConcepto());
    teclea(w.txtImporte, t.tecleado);
    EXPECT_EQ(w.txtImporte->text(), QString::fromUtf8(t.mostrado));
    teclea(w.txtIva, "diez");
    EXPECT_EQ(w.txtIva->text(), "");
    w.txtIva->setText("21");
    w.EntraIva();  // a rate other than 0 saves at once
    EXPECT_DOUBLE_EQ(e.valor("SELECT Importe FROM TarifaFac WHERE Cli_Cod = 2 AND Con_Cod = 3").toDouble(),
                     t.grabado);
  }
}
