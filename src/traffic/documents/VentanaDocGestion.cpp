#include "traffic/documents/VentanaDocGestion.h"

#include "foundation/ComunF12.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/TablaTeclas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <type_traits>

namespace documentos {

VentanaDocGestion::VentanaDocGestion(DocGestionLogica& logica, const char* nombre, const QString& titulo,
                                     const QString& cabecera, const QString& proceso, QWidget* parent)
    : QDialog(parent), l_(logica) {
  setObjectName(QString::fromLatin1(nombre));
  setWindowTitle(titulo);
  setModal(true);
  auto* raiz = new QVBoxLayout(this);
  auto* cab = new TnControl1::TnCabecera(this);
  cab->setText(cabecera);
  auto* cab1 = new TnControl1::TnCabecera(this);
  cab1->setText(proceso);
  raiz->addWidget(cab);
  raiz->addWidget(cab1);
  cuerpo = new QVBoxLayout;
  raiz->addLayout(cuerpo);
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool");
  // Delete, print, save and exit.
  TnTool1->setVisibleAna(false);
  TnTool1->setVisibleMod(false);
  TnTool1->setVisibleImp(true);
  raiz->addWidget(TnTool1);
  Lblmensa = new TnControl::TnMensa(this);
  Lblmensa->setObjectName("Lblmensa");
  raiz->addWidget(Lblmensa);
  connect(TnTool1, &TnTool::BotGra, this, [this] { Graba(); });
  connect(TnTool1, &TnTool::BotBor, this, [this] { Borra(); });
  connect(TnTool1, &TnTool::BotImp, this, [this] { Imprime(); });
  connect(TnTool1, &TnTool::BotSal, this, [this] { Sale(); });
  // The window's keys, from whichever box has the focus (Esc and Page Down
  // on their release).
  using ui::teclas::Efecto;
  new ui::teclas::TablaTeclas(
      this, {{Qt::Key_F1, false, Efecto::Ayuda, QString::fromUtf8("abre el manual"),
              [this] { ModPdf::AyudaFormulario(this); }},
             {Qt::Key_Escape, true, Efecto::Sale, QString::fromUtf8("sale"), [this] { Sale(); }},
             {Qt::Key_PageDown, true, Efecto::Graba, QString::fromUtf8("graba"), [this] { Graba(); }}});
}

template <class T>
T* VentanaDocGestion::campo(QWidget* padre, const char* nombre, int largo, const QString& ayuda) {
  auto* t = new T(padre);
  t->setObjectName(QString::fromLatin1(nombre));
  if constexpr (std::is_same_v<T, TnControl::txtLetras>) {
    if (largo > 0) t->setMaxLength(largo);
  }
  if constexpr (std::is_same_v<T, TnControl::txtNum>) {
    t->setEnteros(largo > 0 ? largo : 16);
    t->setDecimales(0);
  }
  t->setToolTip(ayuda);
  t->installEventFilter(this);
  return t;
}
template TnControl::txtLetras* VentanaDocGestion::campo<TnControl::txtLetras>(QWidget*, const char*, int, const QString&);
template TnControl::txtNum* VentanaDocGestion::campo<TnControl::txtNum>(QWidget*, const char*, int, const QString&);
template TnControl::txtFec* VentanaDocGestion::campo<TnControl::txtFec>(QWidget*, const char*, int, const QString&);
template TnControl::TnCheck* VentanaDocGestion::campo<TnControl::TnCheck>(QWidget*, const char*, int, const QString&);

QComboBox* VentanaDocGestion::combo(QWidget* padre, const char* nombre, const QStringList& entradas,
                                    const QString& ayuda) {
  auto* c = new QComboBox(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  c->addItems(entradas);
  c->setCurrentIndex(-1);
  c->setToolTip(ayuda);
  c->installEventFilter(this);
  return c;
}

void VentanaDocGestion::enlaza(const char* columna, QWidget* campo, const QStringList* lista, int caracteres) {
  enlaces_.push_back({columna, campo, lista, caracteres});
}

std::vector<std::pair<QString, QWidget*>> VentanaDocGestion::Enlazados() const {
  std::vector<std::pair<QString, QWidget*>> r;
  for (const Enlace& e : enlaces_) r.emplace_back(QString::fromLatin1(e.columna), e.campo);
  return r;
}

void VentanaDocGestion::aCampos() {
  for (const Enlace& e : enlaces_) {
    const QSignalBlocker quieto(e.campo);
    const QVariant v = l_.d.value(QString::fromLatin1(e.columna));
    if (auto* c = qobject_cast<QComboBox*>(e.campo)) {
      c->setCurrentIndex(IndiceLista(*e.lista, v.toString(), e.caracteres));
    } else if (auto* k = qobject_cast<QCheckBox*>(e.campo)) {
      k->setChecked(v.toBool());
    } else if (auto* f = qobject_cast<TnControl::txtFec*>(e.campo)) {
      f->setValue(v.toDate());
    } else if (auto* n = qobject_cast<TnControl::txtNum*>(e.campo)) {
      n->setValue(v.toDouble());
    } else if (auto* t = qobject_cast<QLineEdit*>(e.campo)) {
      t->setText(v.toString());
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(e.campo)) {
      p->setPlainText(v.toString());
    }
  }
}

void VentanaDocGestion::deCampos() {
  for (const Enlace& e : enlaces_) {
    QVariant& v = l_.d[QString::fromLatin1(e.columna)];
    if (auto* c = qobject_cast<QComboBox*>(e.campo)) {
      v = c->currentIndex() < 0 ? QString() : c->currentText().left(e.caracteres);
    } else if (auto* k = qobject_cast<QCheckBox*>(e.campo)) {
      v = k->isChecked();
    } else if (auto* f = qobject_cast<TnControl::txtFec*>(e.campo)) {
      v = f->Value();
    } else if (auto* n = qobject_cast<TnControl::txtNum*>(e.campo)) {
      v = n->Value();
    } else if (auto* t = qobject_cast<QLineEdit*>(e.campo)) {
      v = t->text();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(e.campo)) {
      v = p->toPlainText();
    }
  }
}

void VentanaDocGestion::enfoca(const QString& nombre) {
  if (nombre.isEmpty()) return;
  if (auto* w = findChild<QWidget*>(nombre)) w->setFocus();
}

void VentanaDocGestion::botones(bool borrar, bool imprimir) {
  TnTool1->HabiManual(false, false, borrar, false, imprimir, false, false, false, false, false, true, true);
}

void VentanaDocGestion::cierra() {
  saliendo_ = true;
  hide();
}

void VentanaDocGestion::Muestra(bool) {
  Carga();
  ComunF12::AplicaEstiloFormulario(this);
  QTimer::singleShot(0, this, [this] {
    if (!PrimeraActivacion()) {
      saliendo_ = true;
      reject();
    }
  });
  exec();
}

bool VentanaDocGestion::Borra() {
  if (!l_.Borra()) return false;
  cierra();
  return true;
}

bool VentanaDocGestion::Sale() {
  cierra();
  return true;
}

void VentanaDocGestion::closeEvent(QCloseEvent* e) {
  // The title bar runs the leave steps.
  if (isVisible() && !saliendo_) {
    e->ignore();
    Sale();
    return;
  }
  QDialog::closeEvent(e);
}

bool VentanaDocGestion::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn)
    if (auto* w = qobject_cast<QWidget*>(o)) Lblmensa->setText(w->toolTip());
  return QDialog::eventFilter(o, e);
}

}  // namespace documentos
