#pragma once
// The invoice window's tests that type an invoice as a user does: the new
// invoice's date entered with Enter, the line entry reached, each line typed
// box by box; and the PDF hook that writes an emitted layout to a file.

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/window/FraDatos.h"
#include "invoicing/window/Frmduderea.h"
#include "output/MICrystal.h"
#include "startup/MMain.h"
#include "support/ScriptedMessages.h"
#include "support/Teclado.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QString>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace duderea_nueva {

// With a new invoice's client entered: its date typed and Enter, then the
// line entry reached, "Añadir" pressed unless the line's date already has
// the focus.
inline void ALineas(Frmduderea* f, const QDate& fecha) {
  f->txtFecFac()->setValue(fecha);
  testing_support::tecla(f->txtFecFac(), Qt::Key_Return);
  testing_support::espera();
  ASSERT_TRUE(f->Lineas());
  QAction* anadir = nullptr;
  for (QAction* x : f->Lineas()->TnTool()->actions())
    if (x->text() == "Añadir") anadir = x;
  ASSERT_TRUE(anadir);
  if (QApplication::focusWidget() != f->findChild<QWidget*>("Txtfec")) {
    anadir->trigger();
    testing_support::espera();
  }
}

// One line typed into the focused boxes, each value and Enter, from the
// line's date on; the line's date must have the focus when it starts. With
// the test's messages, a failure says what the program last asked.
inline void TecleaLinea(QWidget* f, const std::vector<const char*>& cajas,
                        const testing_support::ScriptedMessages* msg = nullptr) {
  QWidget* foco = QApplication::focusWidget();
  ASSERT_EQ(foco, f->findChild<QWidget*>("Txtfec"))
      << (foco ? foco->objectName().toStdString() : std::string("none")) << " "
      << (!msg || msg->asked().empty() ? std::string() : msg->last().text.toStdString());
  for (const char* caja : cajas) ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(QString::fromLatin1(caja)));
}

// The hook that writes an emitted layout to `pdf` with the formulas the
// emission sends; `pdf` is read when the hook runs.
inline std::function<bool(const Emitir::Informe&)> ExportaAPdf(const QString& pdf) {
  return [&pdf](const Emitir::Informe& i) {
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    for (int j = 0; j < i.nombres.size(); ++j) {
      TorRCom::AnadeAVector(MICrystal::NombresFormulas, i.nombres[j]);
      TorRCom::AnadeAVector(MICrystal::ValoresFormulas, i.valores[j]);
    }
    QString tabla = i.tabla;
    if (tabla.endsWith("lisfac")) tabla += "Ex";
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, i.informe, i.orden, true, false, {}, {}, {}, {},
                                     pdf, false);
  };
}

}  // namespace duderea_nueva
