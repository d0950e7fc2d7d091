// The mouse wheel over every drop-down of the transfer document, the
// registration document and the vehicle window, the focus in another box, as
// a user scrolls a window taller than the screen: no list changes its value
// and the focus stays where it was. On the real screen (scripts/real-screen.sh)
// the wheel goes through the X server; elsewhere as Qt's events.

#include "DocumentosTraficoPrueba.h"
#include "traffic/TraficoPrueba.h"
#include "support/PantallaReal.h"
#include "support/ScriptedMessages.h"
#include "traffic/documents/frmDocMat.h"
#include "traffic/transfers/frmDocTrans.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct RuedaListas : documentos_prueba::DocumentosTrafico {
  // The wheel down and back up over each list of the window, the focus in
  // its first box; what changed.
  QStringList rueda(QWidget& w, const QString& nombre) {
    w.show();
    testing_support::activaVentana(&w);
    QList<QComboBox*> listas;
    for (QComboBox* c : w.findChildren<QComboBox*>())
      if (c->isVisibleTo(&w) && c->isEnabled() && c->count() >= 2) listas << c;
    QLineEdit* otra = nullptr;
    for (QLineEdit* l : w.findChildren<QLineEdit*>())
      if (!otra && l->isVisible() && l->isEnabled() && !qobject_cast<QComboBox*>(l->parentWidget())) otra = l;
    if (!otra || listas.isEmpty()) return {nombre + ": no box or no list to try"};
    testing_support::clicUsuario(otra);
    QWidget* foco = QApplication::focusWidget();
    QList<QPair<int, QString>> antes;
    for (QComboBox* c : listas) antes << qMakePair(c->currentIndex(), c->currentText());
    QStringList fallos;
    const QRect pantalla = w.screen() ? w.screen()->geometry() : QRect(0, 0, 1280, 800);
    qsizetype probadas = 0;
    QStringList fuera;
    for (QComboBox* c : listas) {
      // Brought into view where the window scrolls, as the user scrolls to it.
      for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p)) a->ensureWidgetVisible(c);
      testing_support::esperaReal();
      // (Qt's events need no screen: there every list is tried where it is.)
      if (!c->isVisible() ||
          (testing_support::EnPantallaReal() && !pantalla.contains(c->mapToGlobal(c->rect().center())))) {
        fuera << c->objectName();
        continue;
      }
      ++probadas;
      testing_support::ruedaUsuario(c, 2);
      testing_support::ruedaUsuario(c, -1);
      for (qsizetype i = 0; i < listas.size(); ++i)
        if (listas[i]->currentIndex() != antes[i].first || listas[i]->currentText() != antes[i].second)
          fallos << QStringLiteral("%1: the wheel over %2 set %3 to \"%4\"")
                        .arg(nombre, c->objectName(), listas[i]->objectName(), listas[i]->currentText());
      if (!fallos.isEmpty()) break;
    }
    if (QApplication::focusWidget() != foco) fallos << nombre + ": the wheel moved the focus";
    // Every list is reached: the window fits the screen or scrolls to it.
    if (probadas != listas.size())
      fallos << QStringLiteral("%1: lists out of the screen: %2").arg(nombre, fuera.join(", "));
    testing_support::PantallazoReal("rueda_" + nombre.toLower());
    return fallos;
  }
};

TEST_F(RuedaListas, NiElDocumentoDeTransferenciaNiElDeMatriculacionNiElVehiculoCambianConLaRueda) {
  QStringList fallos;
  {
    frmDocTrans w;
    trafico_prueba::cargaTransferencia(w);
    fallos << rueda(w, "frmDocTrans");
  }
  {
    frmDocMat w;
    w.PonMiembro("Matricula", "1234BCD");
    w.PonMiembro("Expediente", 12);
    w.PonMiembro("CodCli", 5);
    ASSERT_TRUE(w.Carga());
    fallos << rueda(w, "frmDocMat");
  }
  {
    frmRefer w(vehiculos::Variante::R);
    w.Dato = "1234BCD";
    fallos << rueda(w, "frmRefer");
  }
  EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

}  // namespace
