// The classic case-file window's document button, options drop-down, state
// list and mandate button offscreen: the menu rebuilt each time it opens and
// refused while another window is active, an option's window, F5, the
// state-6 date, the mandate's caption and colour, and the screenshot with the
// required-documents panel.

#include "../ExpedientePrueba.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "casefiles/Inicio.h"
#include "casefiles/classic/Frmexpe.h"
#include "ui/controls/Fondos.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include "casefiles/widgets/OpcionesExpediente.h"
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <optional>

namespace {

using casefiles::Frmexpe;
using testing_support::ScriptedMessages;

struct Opciones : expediente_prueba::Expediente {
  Opciones() {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N20',0,'GARCIA','PEREZ','ANA'), ('N30',0,'LOPEZ','RUIZ','BEA')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC', 'SEAT', 'IBIZA')");
    bd().execute("UPDATE Expedien SET Exp_ref = '1234ABC', Exp_CAviso = 0, Exp_fag = 'N', Exp_EstadoMandato = 1, "
                 "Exp_ini = ? WHERE Exp_num = 100",
                 {QDateTime(QDate(2021, 3, 1), QTime(0, 0))});
  }
};

void tecla(QWidget* w, int k, bool suelta = false) {
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier), r(QEvent::KeyRelease, k, Qt::NoModifier);
  QApplication::sendEvent(w, suelta ? &r : &p);
}

QStringList textos(QMenu* m) {
  QStringList t;
  for (QAction* a : m->actions()) t << a->text();
  return t;
}

TEST(FrmexpeOpciones, TheMenuTheDocumentTheStateAndTheMandate) {
  Opciones e;
  ScriptedMessages m;
  QPointer<Frmexpe> w = Frmexpe::Abre("G", true);
  ASSERT_TRUE(w);
  w->resize(1100, 720);
  w->show();
  w->activateWindow();
  QApplication::processEvents();
  w->txtExpediente->setText("100");
  tecla(w->txtExpediente, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_FALSE(w->Editor().ExpedienteNuevo);
  EXPECT_TRUE(w->cmdGestion->isVisible() && w->cmdGestion->isEnabled());
  EXPECT_EQ(w->cmdGestion->text(), "T&ransferencia <F5>");
  EXPECT_EQ(w->cmdGestion->palette().color(QPalette::ButtonText), ModSubClassing::AColor(192));
  EXPECT_FALSE(w->cmdGestion->font().bold());
  EXPECT_EQ(w->TnOpciones->text(), "OPCIONES");

  // The transfer's options for a client whose tax number reads as a company's.
  w->TnOpciones->click();
  EXPECT_TRUE(w->menuOpciones->isVisible());
  EXPECT_EQ(textos(w->menuOpciones), (QStringList{"Enlace Plataforma SIGA", "Modelo 620", "Contrato Compra/Venta",
                                                  "Documento de Mandato", "Rep. Personas Juridicas"}));
  // An option's window by name through the case-file opener table.
  const auto guardadas = casefiles::AperturasExpedientes();
  QStringList abiertas;
  casefiles::AperturasExpedientes().Registradas["frmDocMandato"] = [&](const Duderea::Propiedades& p, bool) {
    QString t = "frmDocMandato";
    for (const auto& [k, v] : p) t += " " + k + "=" + v.toString();
    abiertas << t;
  };
  QAction* mandato = w->menuOpciones->findChild<QAction*>("opcion7");
  ASSERT_TRUE(mandato);
  mandato->trigger();
  w->menuOpciones->hide();
  EXPECT_EQ(abiertas, QStringList{"frmDocMandato NumExp=100 CodCli=20 FecExp=2021-03-01 TpMandato=5"});
  casefiles::AperturasExpedientes() = guardadas;
  // The list is rebuilt on every opening: the kind changed, fewer options.
  w->Editor().TipoGestion = 0;
  w->TnOpciones->click();
  EXPECT_EQ(textos(w->menuOpciones), (QStringList{"Documento de Mandato", "Rep. Personas Juridicas"}));
  // The unfolded list has the mouse: a move over a control (its own button)
  // leaves it open, one over the window's own surface folds it.
  auto mueve = [&](const QPoint& global) {
    QMouseEvent m(QEvent::MouseMove, w->menuOpciones->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w->menuOpciones, &m);
  };
  mueve(w->TnOpciones->mapToGlobal(w->TnOpciones->rect().center()));
  EXPECT_TRUE(w->menuOpciones->isVisible());
  std::optional<QPoint> fondo;
  for (int y = w->height() - 2; y > 0 && !fondo; y -= 4)
    for (int x = 2; x < w->width() && !fondo; x += 4)
      if (!w->childAt(x, y) && !w->menuOpciones->geometry().contains(w->mapToGlobal(QPoint(x, y))))
        fondo = w->mapToGlobal(QPoint(x, y));
  ASSERT_TRUE(fondo);
  EXPECT_TRUE(casefiles::SobreElFondo(w, *fondo));
  mueve(*fondo);
  EXPECT_FALSE(w->menuOpciones->isVisible());
  w->menuOpciones->hide();
  w->Editor().TipoGestion = 1;
  // Another window active: the list does not open.
  QWidget otra;
  otra.setObjectName("frmOtra");
  otra.show();
  otra.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(w->VentanaActiva(), "frmOtra");
  w->TnOpciones->click();
  EXPECT_FALSE(w->menuOpciones->isVisible());
  otra.close();
  w->activateWindow();
  QApplication::processEvents();

  // F5 opens the procedure's document.
  const auto documentos = ComunF12::VentanasDocumento();
  int transferencias = 0;
  struct Vacia : ComunF12::VentanaDocumento {
    void PonMiembro(const QString&, const QVariant&) override {}
    void Muestra(bool) override {}
    QString Tag() const override { return {}; }
    double Importe(const QString&) const override { return 0; }
  };
  ComunF12::VentanasDocumento().Ventanas["frmDocTrans"] = [&]() -> std::shared_ptr<ComunF12::VentanaDocumento> {
    ++transferencias;
    return std::make_shared<Vacia>();
  };
  tecla(w, Qt::Key_F5, true);
  EXPECT_EQ(transferencias, 1);
  ComunF12::VentanasDocumento() = documentos;

  // The state list: its line, and state 6 puts today's presentation date.
  w->Cmbestado->setEnabled(true);
  w->Cmbestado->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->Lblmensa->text(), "Estado del expediente");
  w->Cmbestado->setCurrentIndex(6);
  tecla(w->Cmbestado, Qt::Key_Return);
  EXPECT_EQ(w->txtFPres->Value(), QDate::currentDate());

  // The mandate: "Pendiente de recibir" in dark green, then received in dark blue.
  const QString blancos(10, ' ');
  EXPECT_TRUE(w->cmdMandato->isVisible());
  EXPECT_EQ(w->cmdMandato->text(), blancos + "MANDATO" + blancos + "Pendiente de recibir");
  EXPECT_EQ(w->cmdMandato->palette().color(QPalette::ButtonText), ModSubClassing::AColor(32768));
  m.button(seam::Yes);
  w->cmdMandato->click();
  EXPECT_EQ(w->cmdMandato->text(), "MANDATO Recibido");
  EXPECT_EQ(w->cmdMandato->palette().color(QPalette::ButtonText), QColor(0, 0, 0xC0));
  EXPECT_EQ(e.valor("SELECT Exp_EstadoMandato FROM Expedien WHERE Exp_num = 100").toInt(), 2);

  // The required documents, under their button, and the screenshot.
  ASSERT_TRUE(w->cmdTipo->isVisible());
  w->cmdTipo->click();
  EXPECT_TRUE(w->pctTipo->isVisible());
  EXPECT_EQ(w->lstTipo->count(), 3);
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpe_opciones.png"));
  w->cmdCierraTipo->click();
  EXPECT_FALSE(w->pctTipo->isVisible());
  // Esc hides it first, and it stays hidden when the window is drawn again;
  // starting a line hides it too.
  w->cmdTipo->click();
  ASSERT_TRUE(w->pctTipo->isVisible());
  QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &esc);
  EXPECT_FALSE(w->pctTipo->isVisible());
  w->Editor().actualizadatos();
  EXPECT_FALSE(w->pctTipo->isVisible());
  EXPECT_EQ(w->txtExpediente->text(), "100");
  w->cmdTipo->click();
  ASSERT_TRUE(w->pctTipo->isVisible());
  w->Editor().ModoLinea("A");
  EXPECT_FALSE(w->pctTipo->isVisible());
  w->close();
  QApplication::processEvents();
}

}  // namespace
