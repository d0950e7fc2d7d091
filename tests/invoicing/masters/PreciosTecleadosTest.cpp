// Prices typed into the concepts master and the client tariffs: the number
// boxes keep what is typed; what is no number is refused on saving, naming
// the box by its caption, never saved as 0 or as a shorter number; a third
// decimal is not taken by the box of two, which shows what it saves.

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

#include <optional>

namespace {

struct Tecleo {
  const char* tecleado;
  std::optional<double> grabado;  // nothing: refused
  const char* queda = nullptr;    // what the box holds, when not all it was typed
};
const Tecleo kTecleos[] = {
    {"doce", std::nullopt}, {"1.234,50", 1234.5},       {"12.5", 12.5},
    {"1234,5", 1234.5},     {"12a,3b4", std::nullopt}, {"10,005", 10.0, "10,00"},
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

// What was typed stays; a refusal names the box and nothing is saved.
void comprueba(const Tecleo& t, QLineEdit* caja, const testing_support::ScriptedMessages& msg, std::size_t antes,
               const QString& titulo, const QVariant& grabado) {
  EXPECT_EQ(caja->text(), QString::fromUtf8(t.queda ? t.queda : t.tecleado));
  if (t.grabado) {
    EXPECT_EQ(msg.asked().size(), antes);
    EXPECT_DOUBLE_EQ(grabado.toDouble(), *t.grabado);
    return;
  }
  ASSERT_EQ(msg.asked().size(), antes + 1);
  EXPECT_EQ(msg.last().text, QString("%1: \"%2\" no es un importe correcto.").arg(titulo, t.tecleado));
  EXPECT_FALSE(grabado.isValid());
}

}  // namespace

TEST(PreciosTecleados, ConceptosGuardanLoTecleadoORehusanNombrandoLaCaja) {
  empresa_prueba::Empresa e;
  DosDecimales d;
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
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
    const std::size_t antes = msg.asked().size();
    w.GrabaConcepto();
    comprueba(t, w.Txtimp1, msg, antes, "Precio 1",
              e.valor("SELECT con_imp1 FROM Conceptos WHERE con_cod = ?", {codigo}));
  }
}

TEST(PreciosTecleados, TarifasGuardanLoTecleadoORehusanNombrandoLaCaja) {
  empresa_prueba::Empresa e;
  DosDecimales d;
  e.cliente(2, "1", 0, 0, "", "B2");
  db::Connection(e.servidor.connectionString("Rakoval"))
      .execute("INSERT INTO DirCon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) VALUES ('B2', 0, 'APE', '', 'B')");
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, Con_Supli) "
                 "VALUES (3, 'CONSULTA', 10, 11, 21, 'N')");
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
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
    w.txtIva->setText("21");
    const std::size_t antes = msg.asked().size();
    w.EntraIva();  // a rate other than 0 saves at once
    comprueba(t, w.txtImporte, msg, antes, "Importe",
              e.valor("SELECT Importe FROM TarifaFac WHERE Cli_Cod = 2 AND Con_Cod = 3"));
  }
}
