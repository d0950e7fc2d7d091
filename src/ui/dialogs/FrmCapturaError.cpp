#include "ui/dialogs/FrmCapturaError.h"

#include "foundation/Estado.h"
#include "foundation/LogErrores.h"
#include "ui/dialogs/Formularios.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cstdlib>

namespace {
std::function<void()>& finPrograma() {
  static std::function<void()> f = [] { std::_Exit(EXIT_FAILURE); };
  return f;
}

constexpr int px(int twips) { return twips / 15; }

// A push button whose caption wraps onto a second line when it does not fit
// its width, as the window's tall buttons show "Cerrar el programa".
class BotonDosLineas : public QPushButton {
 public:
  BotonDosLineas(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    const QString texto = o.text;
    o.text.clear();
    p.drawControl(QStyle::CE_PushButton, o);
    const QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, texto);
  }
};
}  // namespace

std::function<void()> FrmCapturaError::FinPrograma(std::function<void()> nuevo) {
  std::function<void()> viejo = std::move(finPrograma());
  finPrograma() = nuevo ? std::move(nuevo) : [] { std::_Exit(EXIT_FAILURE); };
  return viejo;
}

FrmCapturaError::FrmCapturaError(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmCapturaError");
  setWindowTitle(QStringLiteral("Error en el programa"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(px(8355), px(3915));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* shape = new QFrame(this);
  shape->setObjectName("Shape");
  shape->setGeometry(px(60), px(60), px(8250), px(1530));
  shape->setStyleSheet("QFrame#Shape { border: 1px solid rgb(198, 211, 240); border-radius: 8px; }");

  auto etiqueta = [this](const char* name, const QString& text, int l, int t, int w, int h) {
    auto* lbl = new QLabel(text, this);
    lbl->setObjectName(name);
    lbl->setGeometry(px(l), px(t), px(w), px(h));
    return lbl;
  };
  lblApp_ = etiqueta("LblApp", QStringLiteral("Aplicación: "), 165, 180, 8040, 255);
  lblDescripcion_ = etiqueta("LblDescripcion", QStringLiteral("Descripción: "), 165, 510, 8055, 690);
  lblDescripcion_->setWordWrap(true);
  lblDescripcion_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblError_ = etiqueta("LblError", QStringLiteral("Error: "), 165, 1260, 8040, 255);
  etiqueta("Label1", QStringLiteral("Instrucción "), 165, 1665, 8040, 255);
  instruccion_ = new QPlainTextEdit(this);
  instruccion_->setObjectName("Instruccion");
  instruccion_->setGeometry(px(165), px(1935), px(8100), px(1290));
  instruccion_->setLineWrapMode(QPlainTextEdit::NoWrap);
  instruccion_->setReadOnly(true);
  cmdCont_ = new BotonDosLineas(QStringLiteral("Continuar"), this);
  cmdCont_->setObjectName("CmdCont");
  cmdCont_->setGeometry(px(5715), px(3255), px(1215), px(585));
  cmdSalir_ = new BotonDosLineas(QStringLiteral("Cerrar el programa"), this);
  cmdSalir_->setObjectName("CmdSalir");
  cmdSalir_->setGeometry(px(7005), px(3255), px(1215), px(585));
  cmdCont_->setDefault(true);
  connect(cmdCont_, &QPushButton::clicked, this, [this] {
    cerrar_ = false;
    accept();
  });
  connect(cmdSalir_, &QPushButton::clicked, this, [this] {
    cerrar_ = true;
    accept();
  });
}

QString FrmCapturaError::Pantalla(const QStringList& anteriores) {
  if (anteriores.isEmpty()) return {};
  const QString ultimo = anteriores.last();
  if (ultimo.toUpper() == QLatin1String("FRMPROGRE") && anteriores.size() >= 2)
    return anteriores[anteriores.size() - 2];
  return ultimo;
}

void FrmCapturaError::Carga(qint32 numero, const QString& descripcion, const QString& instruccion) {
  QStringList anteriores;
  for (QWidget* w : ui::formularios::Cargados())
    if (w != this) anteriores.append(ui::formularios::Nombre(w));
  QString app = QStringLiteral("Aplicación: ") + MMain::NombreEjecutable;
  const QString pantalla = Pantalla(anteriores);
  if (!pantalla.isEmpty()) app += QStringLiteral("   Pantalla: ") + pantalla;
  lblApp_->setText(app);
  lblError_->setText(QStringLiteral("Error: ") + QString::number(numero));
  lblDescripcion_->setText(QStringLiteral("Descripción: ") + descripcion);
  instruccion_->setPlainText(instruccion);
}

QString FrmCapturaError::textoApp() const { return lblApp_->text(); }
QString FrmCapturaError::textoError() const { return lblError_->text(); }
QString FrmCapturaError::textoDescripcion() const { return lblDescripcion_->text(); }
QString FrmCapturaError::instruccion() const { return instruccion_->toPlainText(); }

QString FrmCapturaError::PantallaActual() {
  QStringList anteriores = ui::formularios::Nombres();
  anteriores.removeAll(QStringLiteral("FrmCapturaError"));
  return Pantalla(anteriores);
}

QString FrmCapturaError::RutaLog() { return LogErrores::Ruta(); }

QString FrmCapturaError::LineaLog(const QDateTime& momento, const QString& app, const QString& error,
                                  const QString& descripcion, const QString& instruccion) {
  return LogErrores::Linea(momento, app, error, descripcion, instruccion);
}

void FrmCapturaError::keyPressEvent(QKeyEvent* e) {
  // Esc goes on like "Continuar": only the explicit button ends the program.
  if (e->key() == Qt::Key_Escape) {
    cerrar_ = false;
    accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool FrmCapturaError::Muestra() {
  cerrar_ = false;
  exec();
  if (cerrar_) finPrograma()();
  return cerrar_;
}
