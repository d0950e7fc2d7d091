#include "ui/dialogs/Frmerror.h"

#include "ui/dialogs/Formularios.h"

#include "ui/Imagenes.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QStringDecoder>
#include <QTextEdit>

namespace {
constexpr int px(int twips) { return twips / 15; }
}

Frmerror::Frmerror(bool fuenteFija, QWidget* parent) : QDialog(parent), fuenteFija_(fuenteFija) {
  setObjectName("Frmerror");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(px(9045), px(4815));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(246, 245, 242));
  setPalette(pal);

  label1_ = ui::formularios::Etiqueta(this, "Label1", QStringLiteral("Verdana"), 9, QColor(64, 64, 64));
  label1_->setText(QStringLiteral("Mensajes de Error"));
  label1_->move(px(90), px(240));
  label1_->adjustSize();
  // A caller's own title ("Relación de zerorivu no enviadas:") is shown
  // whole: the label reaches the first button.
  label1_->resize(px(5970 - 90 - 60), label1_->height());

  auto boton = [this](const char* name, const QString& text, int idImg, int left) {
    auto* b = new TnControl::TnBoton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setIdImg(idImg);
    b->setTipoIcon(0);
    b->setIcon(QIcon(ui::imagenes::lbot(idImg)));
    b->setGeometry(px(left), px(45), px(1425), px(390));
    return b;
  };
  cmdimprimir_ = boton("Cmdimprimir", QStringLiteral("Imprimir"), 12, 5970);
  cmdsalir_ = boton("Cmdsalir", QStringLiteral("Salir"), 2, 7470);
  connect(cmdimprimir_, &QPushButton::clicked, this, &Frmerror::Imprimir);
  connect(cmdsalir_, &QPushButton::clicked, this, &QDialog::accept);

  tex_ = new QTextEdit(this);
  tex_->setObjectName("Tex");
  tex_->setReadOnly(true);
  tex_->setGeometry(px(60), px(495), px(8865), px(3885));
  if (fuenteFija_) {
    QFont c(QStringLiteral("Courier"));
    c.setStyleHint(QFont::TypeWriter);
    c.setFixedPitch(true);
    c.setPointSize(10);
    tex_->setFont(c);
  } else {
    tex_->setFont(label1_->font());
  }
  tex_->setLineWrapMode(fuenteFija_ ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);

  lblmensa_ = new TnControl::TnMensa(this);
  lblmensa_->setObjectName("Lblmensa");
  lblmensa_->setAlignment(Qt::AlignCenter);
  lblmensa_->setFont(label1_->font());
  QPalette mp = lblmensa_->palette();
  mp.setColor(QPalette::WindowText, QColor(128, 0, 0));
  lblmensa_->setPalette(mp);
  lblmensa_->setGeometry(0, px(4500), px(9045), px(315));

  Comun05::PintaFormulario(this, QStringLiteral("G"));
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

bool Frmerror::CargaFichero(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QStringDecoder dec("windows-1252");
  const QByteArray bytes = f.readAll();
  tex_->setPlainText(dec.isValid() ? QString(dec.decode(bytes)) : QString::fromLatin1(bytes));
  return true;
}

void Frmerror::Imprimir() {
  QPrinter printer;
  const QTextCursor c = tex_->textCursor();
  if (c.hasSelection()) {
    QTextEdit parte;
    parte.setFont(tex_->font());
    parte.setPlainText(c.selectedText().replace(QChar::ParagraphSeparator, '\n'));
    parte.print(&printer);
  } else {
    tex_->print(&printer);
  }
}

void Frmerror::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // acted on when released
  QDialog::keyPressEvent(e);
}

void Frmerror::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  QDialog::keyReleaseEvent(e);
}
