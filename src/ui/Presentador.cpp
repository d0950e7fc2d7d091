#include "ui/Presentador.h"

#include "foundation/Estado.h"
#include "foundation/LogErrores.h"
#include "db/Database.h"
#include "db/OpenUnits.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/FrmCapturaError.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/MsgFrm.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace ui {
namespace {

seam::Answer mensaje(const seam::Request& r) {
  const msgbox::Detalle* d = msgbox::detalleDe(r);
  msgbox::Detalle porDefecto;
  if (!d) d = &porDefecto;
  const QString titulo = r.title.isEmpty() ? MMain::TituloAplicacion : r.title;
  seam::Answer a;
  if (d->ventana == msgbox::Detalle::Ventana::Frmalert) {
    a.button = dialogos::muestraAlerta(r.text, titulo, d->captions);
    return a;
  }
  if (d->ventana == msgbox::Detalle::Ventana::FrmPedir_E) {
    const dialogos::Pedido p =
        dialogos::muestraPedir(r.text, titulo, d->tipo == 6, d->longitud, r.defaultText, d->carpeta);
    a.accepted = p.aceptado;
    a.button = p.aceptado ? seam::Ok : seam::Cancel;
    a.text = p.aceptado ? p.valor : QString();
    return a;
  }
  MsgFrm frm;
  if (r.kind == seam::Request::Kind::Message) {
    int factor = d->factorAncho;
    // Own captions (set 6) from the routine's details, else from the request.
    const QStringList c = d->captions.isEmpty() ? r.captions : d->captions;
    a.button = frm.msg_Box(r.text, r.style, titulo, d->centrado, c.value(0), c.value(1), c.value(2), 0, 0, 0,
                           c.value(3), factor);
  } else {
    const MsgFrm::Entrada e =
        frm.input_box(r.text, r.style, titulo, d->tipo, r.defaultText, d->longitud, d->enteros, d->decimales,
                      d->centrado, 0, 0, 0, r.password, d->escape);
    a.accepted = !e.cancelado;
    a.button = e.cancelado ? seam::Cancel : seam::Ok;
    a.text = e.cancelado ? QString() : e.valor;
  }
  return a;
}

seam::Answer error(const seam::Request& r) {
  FrmCapturaError frm;
  frm.Carga(r.errorNumber, r.errorDescription.isEmpty() ? r.text : r.errorDescription, r.statement);
  // The error window stands alone: the other windows are hidden meanwhile and
  // the ones hidden here come back afterwards.
  QList<QPointer<QWidget>> ocultas;
  for (QWidget* w : formularios::Cargados())
    if (w != &frm && w->isVisible()) ocultas.append(w);
  const bool salir = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  for (auto& w : ocultas) w->hide();
  const bool cerrar = frm.Muestra();
  for (auto& w : ocultas)
    if (w) w->show();
  QGuiApplication::setQuitOnLastWindowClosed(salir);
  seam::Answer a;
  a.closeProgram = cerrar;
  return a;
}

}  // namespace

seam::Answer presenta(const seam::Request& request) {
  // The window the user was in gets the keyboard back, in front, once the
  // message is answered: the desktop would otherwise hand it to the main
  // window, which then covers it.
  const QPointer<QWidget> activa = QApplication::activeWindow();
  const seam::Answer a = request.kind == seam::Request::Kind::Error ? error(request) : mensaje(request);
  if (activa && activa->isVisible() && activa->isEnabled() && QApplication::activeWindow() != activa) {
    activa->raise();
    activa->activateWindow();
  }
  return a;
}

void installPresenter() {
  formularios::InstalaSeguimiento();
  // The error log names the window at work, as the error window does.
  LogErrores::EstablecePantalla(&FrmCapturaError::PantallaActual);
  seam::setPresenter(&presenta);
  // A box or an event-loop turn while a writing unit of work is open: a line
  // in the error log, once per unit, names the box, the workstation and who
  // opened the unit (unless a test program reports it its own way).
  auto previo = db::setOpenUnitReport([](const QString& que, const db::OpenUnit& unidad) {
    LogErrores::Escribe(0, QStringLiteral("Ventana con una unidad de trabajo abierta: ") + que,
                        QStringLiteral("puesto ") + MMain::NomEquipo + QStringLiteral(", unidad abierta en ") +
                            unidad.caller + QStringLiteral(" (") + unidad.catalog + QStringLiteral(")"));
  });
  if (previo) db::setOpenUnitReport(std::move(previo));
  // A turn the event dispatcher sees names the modal window whose loop runs.
  db::setEventLoopTurnText([] {
    if (!qApp || QThread::currentThread() != qApp->thread()) return QString();
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activePopupWidget();
    if (!w) return QString();
    const QString titulo = w->windowTitle();
    return QString::fromLatin1(w->metaObject()->className()) +
           (titulo.isEmpty() ? QString() : QStringLiteral(" \"") + titulo + QStringLiteral("\""));
  });
}

}  // namespace ui
