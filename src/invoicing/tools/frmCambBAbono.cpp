// Payment bank of a range of invoices: see frmCambBAbono.h.

#include "invoicing/tools/frmCambBAbono.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/tools/frmCambBAbonoLogica.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int kPreguntaSiNo = 4 + 32;
constexpr int kSi = 6;
}  // namespace

frmCambBAbono::frmCambBAbono(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCambBAbono"));
  setWindowTitle(QStringLiteral("Cambio Banco Abono en Zerorivu"));
  auto* lv = new QVBoxLayout(this);
  auto* barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TnTool1"));
  QAction* actualizar = barra->addAction(QStringLiteral("Actualizar"));
  actualizar->setObjectName(QStringLiteral("Actualizar"));
  QAction* salir = barra->addAction(QStringLiteral("Salir"));
  salir->setObjectName(QStringLiteral("Salir"));
  lv->addWidget(barra);
  auto* titulo = new QLabel(QStringLiteral("Cambio Banco Abono en Zerorivu"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  lv->addWidget(titulo);

  Cmbbanco = new QComboBox(this);
  Cmbbanco->setObjectName(QStringLiteral("Cmbbanco"));
  Cmbbanco->setProperty("ayuda", QStringLiteral("Elegir el Banco de la Empresa"));
  Cmbbanco->setMinimumWidth(380);
  const auto letras = [this](const char* nombre, int largo, bool numeros, const char* ayuda) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(largo);
    t->setSolonumeros(numeros);
    t->setProperty("ayuda", QString::fromUtf8(ayuda));
    t->setMaximumWidth(90);
    return t;
  };
  Txtser1 = letras("Txtser1", 2, false, "Serie Inicial.");
  Txtser2 = letras("Txtser2", 2, false, "Serie Final.");
  Txttra2 = letras("Txttra2", 6, true, "Duderea inicial.");
  Txttra3 = letras("Txttra3", 6, true, "Duderea final.");
  const auto fecha = [this](const char* nombre, const char* ayuda) {
    auto* t = new TnControl::txtFec(this);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMiformato(QStringLiteral("dd/mm/yyyy"));
    t->setProperty("ayuda", QString::fromUtf8(ayuda));
    t->setMaximumWidth(110);
    return t;
  };
  Txtfec0 = fecha("Txtfec0", "Fecha inicial de la duderea.");
  Txtfec1 = fecha("Txtfec1", "Fecha final de la duderea.");
  auto* g = new QGridLayout;
  const std::pair<const char*, QWidget*> filas[] = {
      {"Banco de Abono ..........", Cmbbanco}, {"Serie Inicial ................", Txtser1},
      {"Serie Final ..................", Txtser2}, {"Duderea Inicial ........", Txttra2},
      {"Duderea Final ..........", Txttra3},    {"Fecha Inicial ..........", Txtfec0},
      {"Fecha Final ............", Txtfec1}};
  int r = 0;
  for (const auto& [etiqueta, w] : filas) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), r, 0);
    g->addWidget(w, r++, 1);
    w->installEventFilter(this);
  }
  lv->addLayout(g);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName(QStringLiteral("TnAyu"));
  lv->addWidget(TnAyu);

  connect(actualizar, &QAction::triggered, this, [this] { Actualizar(); });
  connect(salir, &QAction::triggered, this, &QDialog::reject);
  Comun05::PintaFormulario(this, "Z");
  RutComu::CargaBancosEmpresa(Cmbbanco, false, false);
  ValoresIniciales();
}

void frmCambBAbono::ValoresIniciales() {
  if (Cmbbanco->count() > 0) Cmbbanco->setCurrentIndex(0);
  Txtser1->setText(QStringLiteral("00"));
  Txtser2->setText(QStringLiteral("ZZ"));
  Txttra2->setText(QStringLiteral("0"));
  Txttra3->setText(QStringLiteral("999999"));
  const QDate hoy = QDate::currentDate();
  Txtfec0->setValue(TorRCom::PrimerDiaMes(hoy));
  Txtfec1->setValue(TorRCom::UltimoDiaMes(hoy));
}

bool frmCambBAbono::ValidaSerie(int cual) {
  TnControl::txtLetras* campo = cual == 1 ? Txtser1 : Txtser2;
  QString serie = campo->text();
  const bool ok = CambBAbono::ValidaSerie(serie, cual == 1 ? QStringLiteral("00") : QStringLiteral("ZZ"), [campo] {
    QString codigo = campo->text();
    ComunF::EligeSerie(codigo, campo, MMain::Ejercicio, false);
    return campo->text();
  });
  campo->setText(serie);
  if (!ok) campo->setFocus();
  return ok;
}

bool frmCambBAbono::Actualizar() {
  if (!ValidaSerie(1) || !ValidaSerie(2)) return false;
  const QString foco = CambBAbono::ValidaNumeros(double(Txttra2->text().trimmed().toLongLong()),
                                                 double(Txttra3->text().trimmed().toLongLong()),
                                                 Cmbbanco->currentIndex() < 0 ? QString() : Cmbbanco->currentText());
  if (!foco.isEmpty()) {
    if (auto* w = findChild<QWidget*>(foco)) w->setFocus();
    return false;
  }
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Desea cambiar el banco de abono a las zerorivu del rango?"),
                                kPreguntaSiNo) != kSi)
    return false;
  CambBAbono::CambiaBanco(Cmbbanco->currentText(), Txtser1->text(), Txtser2->text(), Txttra2->text().toInt(),
                          Txttra3->text().toInt(), Txtfec0->Value(), Txtfec1->Value());
  ModMsgBox::MuestraMensaje(QString::fromUtf8("Proceso de actualización terminado."), 64);
  accept();
  return true;
}

bool frmCambBAbono::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn)
    if (auto* w = qobject_cast<QWidget*>(o)) TnAyu->setText(w->property("ayuda").toString());
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Cmbbanco) {
        Actualizar();
        return true;
      }
      if (o == Txtser1 || o == Txtser2) {
        if (ValidaSerie(o == Txtser1 ? 1 : 2)) focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmCambBAbono::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) return;  // closes on release
  QDialog::keyPressEvent(e);
}

void frmCambBAbono::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmCambBAbono::Abre() {
  frmCambBAbono w(QApplication::activeWindow());
  w.exec();
}
