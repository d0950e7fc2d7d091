#include "ui/dialogs/Frmprogre.h"

#include "ui/Imagenes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<Frmprogre>& instancia() {
  static QPointer<Frmprogre> p;
  return p;
}
}  // namespace

Frmprogre* Frmprogre::Instancia() {
  if (!instancia()) instancia() = new Frmprogre;
  return instancia();
}

bool Frmprogre::Existe() { return !instancia().isNull(); }

Frmprogre::Frmprogre(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmprogre");
  setWindowTitle(QStringLiteral("Progreso"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setFixedSize(5520 / 15, 1050 / 15);
  auto* img = new QLabel(this);
  img->setObjectName("ImgTit");
  img->setScaledContents(true);
  img->setPixmap(ui::imagenes::titulo(QSize(5520 / 15, 1035 / 15)));
  img->setGeometry(0, 0, 5520 / 15, 1035 / 15);
  auto blanco = [](QLabel* l, qreal puntos) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(puntos);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
  };
  auto* label1 = new QLabel(QStringLiteral("Evolución del proceso"), this);
  label1->setObjectName("Label1");
  blanco(label1, 9.75);
  label1->setGeometry(8, 4, width() - 16, 18);
  lblmensa_ = new QLabel(this);
  lblmensa_->setObjectName("Lblmensa");
  blanco(lblmensa_, 11.25);
  lblmensa_->setAlignment(Qt::AlignCenter);
  lblmensa_->setGeometry(4, 26, width() - 8, 36);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void Frmprogre::Inicia() {
  // While a modal window is open the progress window stays hidden (showing it
  // would put it under or over the modal window's work); later messages still
  // reach it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return;
  show();
  raise();
}

void Frmprogre::Mensa(const QString& texto) {
  lblmensa_->setText(texto);
  // Runs call it inside their units of work: the window repaints, nothing
  // else runs (no user input, no timer).
  if (isVisible()) repaint();
}

void Frmprogre::Fin() { close(); }

QString Frmprogre::texto() const { return lblmensa_->text(); }

void Frmprogre::closeEvent(QCloseEvent* e) {
  instancia() = nullptr;
  QDialog::closeEvent(e);
}
