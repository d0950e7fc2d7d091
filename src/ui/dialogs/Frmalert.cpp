#include "ui/dialogs/Frmalert.h"

#include "foundation/Estado.h"
#include "ui/Imagenes.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Teclas.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringEncoder>

namespace {
constexpr int px(int twips) { return twips / 15; }

// Centres a dialog in the main window (or the screen), 350 twips up.
void centraEnPrincipal(QWidget* w) {
  QWidget* principal = ui::formularios::Principal();
  QRect base;
  if (principal && principal != w && principal->isVisible()) base = principal->geometry();
  else if (QScreen* s = QGuiApplication::primaryScreen()) base = s->availableGeometry();
  const QPoint t = ui::formularios::Centrado(base.size() * 15, w->size() * 15, 350);
  w->move(base.topLeft() + t / 15);
}
}  // namespace

// ---------------------------------------------------------------- Frmalert

Frmalert::Frmalert(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmalert");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  auto* image1 = new QLabel(this);
  image1->setObjectName("Image1");
  image1->setScaledContents(true);
  image1->setPixmap(ui::imagenes::iconoMensaje(4).scaled(32, 32));
  image1->setGeometry(px(60), px(435), px(510), px(480));
  lblTexto_ = ui::formularios::Etiqueta(this, "lblTexto", QStringLiteral("Verdana"), 9.75, QColor(83, 83, 83));
  lblTexto_->setAlignment(Qt::AlignCenter);
  lblTexto_->setWordWrap(true);
  lblTexto_->setGeometry(px(720), px(180), px(5025), px(1020));
  const char* nombres[4] = {"Cmd1", "Cmd2", "Cmd3", "cmd4"};
  const int lefts[4] = {330, 1830, 3345, 4845};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(nombres[i]);
    b->setGeometry(px(lefts[i]), px(1335), px(1245), px(390));
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [this, i] { Elige(i + 1); });
    cmd_[i] = b;
  }
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  resize(px(5010), px(2115));
}

int Frmalert::CodigoTecla(const QString& caption) {
  const int amp = caption.indexOf('&');
  if (amp < 0 || amp + 1 >= caption.size()) return 0;
  QStringEncoder enc("windows-1252");
  const QByteArray b = enc.encode(caption.mid(amp + 1, 1));
  return b.isEmpty() ? 0 : static_cast<unsigned char>(b[0]);
}

void Frmalert::Elige(int n) {
  DatDev = n;
  accept();
}

void Frmalert::showEvent(QShowEvent* e) {
  for (int i = 0; i < 4; ++i) codigos_[i] = CodigoTecla(cmd_[i]->text());
  const bool cuatro = !cmd_[3]->text().isEmpty();
  cmd_[3]->setVisible(cuatro);
  lblTexto_->resize(px(cuatro ? 4950 : 3945), lblTexto_->height());
  setFixedSize(px(cuatro ? 6570 : 5010), px(2115));
  centraEnPrincipal(this);
  QDialog::showEvent(e);
}

bool Frmalert::tecla(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  const int code = ui::teclas::vkDeQt(e->key(), e->modifiers());
  if (!code) return false;
  for (int i = 0; i < 4; ++i)
    if (codigos_[i] == code) {
      Elige(i + 1);
      return true;
    }
  return false;
}

bool Frmalert::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyRelease && o == QApplication::focusWidget())
    return tecla(static_cast<QKeyEvent*>(e));
  return false;
}

void Frmalert::keyReleaseEvent(QKeyEvent* e) {
  if (!tecla(e)) QDialog::keyReleaseEvent(e);
}

void Frmalert::done(int r) {
  // Leaving without a choice answers as the first button.
  if (DatDev == 0) DatDev = 1;
  QDialog::done(r);
}

// ---------------------------------------------------------------- FrmPedir_E

FrmPedir_E::FrmPedir_E(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmPedir_E");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(px(5865), px(1575));
  lblTexto_ = new QLabel(this);
  lblTexto_->setObjectName("lblTexto");
  QFont f = lblTexto_->font();
  f.setBold(true);
  lblTexto_->setFont(f);
  lblTexto_->setWordWrap(true);
  lblTexto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblTexto_->setGeometry(px(210), px(150), px(4140), px(795));
  txtTexto_ = new TnControl::txtLetras(this);
  txtTexto_->setObjectName("txtTexto");
  QFont v(QStringLiteral("Verdana"));
  v.setPointSizeF(9.75);
  txtTexto_->setFont(v);
  txtTexto_->setMaxLength(64);
  txtTexto_->setGeometry(px(165), px(1095), px(3630), px(315));
  txtTexto_->hide();
  txtFecha_ = new TnControl::txtFec(this);
  txtFecha_->setObjectName("TxtFecha");
  txtFecha_->setGeometry(px(165), px(1095), px(1245), px(315));
  txtFecha_->hide();
  cmdarbol_ = new QPushButton(QStringLiteral("..."), this);
  cmdarbol_->setObjectName("cmdarbol");
  cmdarbol_->setGeometry(px(3840), px(1095), px(375), px(315));
  cmdarbol_->hide();
  connect(cmdarbol_, &QPushButton::clicked, this, [this] {
    const QString carpeta = Mutilidades::EligeCarpeta(this, QStringLiteral("Especificar Directorio:"));
    if (!carpeta.isEmpty()) txtTexto_->setText(carpeta);
  });
  ok_ = new TnControl::TnBoton(this);
  ok_->setObjectName("OKButton");
  ok_->setText(QStringLiteral("&Aceptar"));
  ok_->setIcon(QIcon(ui::imagenes::botones(1)));
  ok_->setGeometry(px(4515), px(120), px(1215), px(375));
  cancel_ = new TnControl::TnBoton(this);
  cancel_->setObjectName("CancelButton");
  cancel_->setText(QStringLiteral("&Salir"));
  cancel_->setIcon(QIcon(ui::imagenes::botones(2)));
  cancel_->setGeometry(px(4515), px(600), px(1215), px(375));
  connect(ok_, &QPushButton::clicked, this, [this] {
    DatDev = txtFecha_->isVisibleTo(this) ? txtFecha_->text() : txtTexto_->text();
    respondido_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    DatDev = QStringLiteral("-1");
    respondido_ = true;
    reject();
  });
}

int FrmPedir_E::AnchoTexto(int longitud) {
  if (longitud == 1) return 280;
  return qMin(140 * longitud, 3300);
}

void FrmPedir_E::closeEvent(QCloseEvent* e) {
  // Closing the window without a button is leaving it.
  if (!respondido_) DatDev = QStringLiteral("-1");
  QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- openers

namespace ui::dialogos {

int muestraAlerta(const QString& mensaje, const QString& titulo, const QStringList& captions) {
  Frmalert frm;
  frm.setWindowTitle(titulo);
  for (int i = 0; i < 3; ++i) frm.Cmd(i + 1)->setText(captions.value(i));
  if (!captions.value(2).isEmpty()) {
    frm.Cmd(4)->setText(captions.value(3));
  } else {
    frm.Cmd(3)->hide();
    frm.Cmd(1)->resize(px(1905), frm.Cmd(1)->height());
    frm.Cmd(2)->setGeometry(px(2505), frm.Cmd(2)->y(), px(1905), frm.Cmd(2)->height());
  }
  frm.lblTexto()->setText(mensaje);
  frm.exec();
  return frm.DatDev;
}

Pedido muestraPedir(const QString& mensaje, const QString& titulo, bool fecha, int longitud,
                    const QString& inicial, bool carpeta) {
  FrmPedir_E frm;
  frm.cmdarbol()->setVisible(carpeta);
  frm.setWindowTitle(titulo);
  if (fecha) {
    frm.TxtFecha()->show();
    frm.TxtFecha()->resize(px(1200), frm.TxtFecha()->height());
    if (!inicial.isEmpty()) frm.TxtFecha()->setText(inicial);
  } else {
    frm.txtTexto()->show();
    frm.txtTexto()->resize(px(FrmPedir_E::AnchoTexto(longitud)), frm.txtTexto()->height());
    if (!inicial.isEmpty()) frm.txtTexto()->setText(inicial);
    if (longitud > 0) frm.txtTexto()->setMaxLength(longitud);
  }
  frm.lblTexto()->setText(mensaje);
  QScreen* s = QGuiApplication::primaryScreen();
  if (s) frm.move(s->geometry().center() - frm.rect().center());
  frm.exec();
  Pedido p;
  p.valor = frm.DatDev;
  p.aceptado = frm.result() == QDialog::Accepted;
  return p;
}

}  // namespace ui::dialogos

namespace ComunF {

int AlertaBotones(const QString& mensaje, const QString& caption1, const QString& caption2,
                  const QString& caption3, const QString& caption4) {
  seam::Request r;
  r.kind = seam::Request::Kind::Message;
  r.text = mensaje;
  r.title = MMain::NombreEjecutable;
  // Own captions (set 6), so that an unattended answer is the first button.
  r.style = 6;
  r.captions = {caption1, caption2, caption3, caption3.isEmpty() ? QString() : caption4};
  ui::msgbox::Detalle d;
  d.ventana = ui::msgbox::Detalle::Ventana::Frmalert;
  d.captions = r.captions;
  const int n = ui::msgbox::pregunta(r, d).button;
  return n >= 1 && n <= 4 ? n : 1;
}

QString PideDato(const QString& mensaje, const QString& modo, int longitud, const QString& inicial,
                 bool carpeta) {
  seam::Request r;
  r.kind = seam::Request::Kind::Input;
  r.text = mensaje;
  r.title = MMain::NombreEjecutable;
  r.defaultText = inicial;
  ui::msgbox::Detalle d;
  d.ventana = ui::msgbox::Detalle::Ventana::FrmPedir_E;
  d.tipo = modo == QLatin1String("D") ? 6 : 0;
  d.longitud = longitud;
  d.carpeta = carpeta;
  const seam::Answer a = ui::msgbox::pregunta(r, d);
  return a.accepted ? a.text : QStringLiteral("-1");
}

}  // namespace ComunF
