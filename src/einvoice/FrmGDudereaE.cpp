// The e-invoice generation window: see FrmGDudereaE.h.

#include "einvoice/FrmGDudereaE.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

TnControl::TnBoton* boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda) {
  auto* b = new TnControl::TnBoton(padre);
  b->setObjectName(nombre);
  b->setText(texto);
  b->setToolTip(ayuda);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

FrmGDudereaE::FrmGDudereaE(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmGDudereaE");
  setWindowTitle(QString::fromUtf8("Generación de eZerorivu"));
  setModal(true);
  auto* raiz = new QVBoxLayout(this);
  lblTitulo = new QLabel(QString::fromUtf8("Generación   de  eZerorivu "), this);
  lblTitulo->setObjectName("lblTitulo");
  raiz->addWidget(lblTitulo);

  auto* marco = new QGroupBox(QString::fromUtf8(" Selección de Rangos: "), this);
  marco->setObjectName("fraRangos");
  auto* g = new QGridLayout(marco);
  Txtser = new TnControl::txtLetras(marco);
  Txtser->setObjectName("Txtser");
  Txtser->setMaxLength(2);
  Txtser->setLupa(true);
  Txtser->setTeclaenter(false);
  Txtser->setToolTip(QStringLiteral("Serie de las zerorivu a Listar. [ Enter ] -> Elegir."));
  g->addWidget(new QLabel(QStringLiteral("Serie ................."), marco), 0, 0);
  g->addWidget(Txtser, 0, 1);
  const char* etiquetasFac[2] = {"Duderea Inicial ...........", "Duderea Final ............."};
  const char* ayudasFac[2] = {"Código de duderea inicial a listar.", "Código de duderea final a listar"};
  const char* etiquetasFec[2] = {"Fecha Inicial ..............", "Fecha Final ..............."};
  const char* ayudasFec[2] = {"Fecha de duderea inical a listar", "Fecha de duderea final a listar"};
  for (int i = 0; i < 2; ++i) {
    Txtfac[i] = new TnControl::txtNum(marco);
    Txtfac[i]->setObjectName(QString("Txtfac(%1)").arg(i));
    Txtfac[i]->setEnteros(6);
    Txtfac[i]->setToolTip(QString::fromUtf8(ayudasFac[i]));
    Txtfec[i] = new TnControl::txtFec(marco);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtfec[i]->setToolTip(QString::fromUtf8(ayudasFec[i]));
    g->addWidget(new QLabel(QString::fromUtf8(etiquetasFac[i]), marco), 1 + i, 0);
    g->addWidget(Txtfac[i], 1 + i, 1);
    g->addWidget(new QLabel(QString::fromUtf8(etiquetasFec[i]), marco), 3 + i, 0);
    g->addWidget(Txtfec[i], 3 + i, 1);
  }
  Txtage = new TnControl::txtLetras(marco);
  Txtage->setObjectName("Txtage");
  Txtage->setLupa(true);
  Txtage->setTeclaenter(false);
  Txtage->setToolTip(QStringLiteral("Código Agente. [ 0 Todos]"));
  g->addWidget(new QLabel(QString::fromUtf8("Código Agente ....."), marco), 5, 0);
  g->addWidget(Txtage, 5, 1);
  txtClaImp = new TnControl::txtLetras(marco);
  txtClaImp->setObjectName("txtClaImp");
  txtClaImp->setMaxLength(1);
  txtClaImp->setToolTip(
      QString::fromUtf8("Clave de Impresión. En blanco lista las zerorivu de todos los clientes"));
  g->addWidget(new QLabel(QString::fromUtf8("Clave Impresión ...."), marco), 6, 0);
  g->addWidget(txtClaImp, 6, 1);
  chkVisor = new TnControl::TnCheck(marco);
  chkVisor->setObjectName("chkVisor");
  chkVisor->setText(QStringLiteral("Incluir visor al generar ..."));
  chkVisor->setToolTip(QStringLiteral("Incluir visor al generar la eDuderea."));
  g->addWidget(chkVisor, 7, 0, 1, 2);
  raiz->addWidget(marco);

  Progres = new QProgressBar(this);
  Progres->setObjectName("Progres");
  Progres->setVisible(false);
  raiz->addWidget(Progres);

  auto* botones = new QHBoxLayout;
  cmdExporta = boton(this, "cmdExporta", QStringLiteral("&Genera XML"), QStringLiteral("Generar Fichero DudereaE"));
  Cmdsalir = boton(this, "Cmdsalir", QStringLiteral("&Salir"), QStringLiteral("Salir del listado"));
  botones->addWidget(cmdExporta);
  botones->addWidget(Cmdsalir);
  raiz->addLayout(botones);

  auto& gl = l_.G();
  gl.EligeSerie = [this](const QString& t) {
    QString c = t;
    return ComunF::EligeSerie(c, Txtser, MMain::Ejercicio, true);
  };
  gl.EligeColaborador = [this](const QString& t) {
    QString c = t;
    bool numero = false;
    t.trimmed().toLongLong(&numero);
    return ComunF::EligeColaborador(c, Txtage, false, numero ? QString() : t.trimmed());
  };
  gl.Foco = [this](const QString& c) {
    if (c == QLatin1String("Txtser")) Txtser->setFocus();
    else if (c == QLatin1String("Txtage")) Txtage->setFocus();
    else focusNextChild();
  };
  gl.MuestraProgreso = [this] {
    if (!isVisible()) show();
    Progres->setVisible(l_.P().ProgresVisible);
    Progres->setMaximum(l_.P().ProgresMax);
    Progres->setValue(l_.P().ProgresValor);
    ui::TurnoEventos();
  };

  connect(cmdExporta, &QPushButton::clicked, this, [this] { Genera(); });
  connect(Cmdsalir, &QPushButton::clicked, this, [this] {
    if (!l_.Ejecutando()) close();
  });
  connect(Txtser, &QLineEdit::textEdited, this, [this](const QString& t) {
    Recoge();
    l_.PrimeraDudereaPendiente(l_.P().Txtfac[0], t);
    Muestra();
  });
  const auto alIntro = [this](TnControl::TnEntrada* caja, int campo) {
    connect(caja, &TnControl::TnEntrada::KeyPress, this, [this, campo](int& tecla) {
      if (tecla != 13 || l_.Ejecutando()) return;
      Recoge();
      const bool ok = l_.ValidaCampos(campo, false);
      Muestra();
      if (!ok) tecla = 0;
    });
  };
  alIntro(Txtser, 0);
  alIntro(Txtage, 1);

  Comun05::PintaFormulario(this, "Z");
  l_.Carga();
  Muestra();
}

void FrmGDudereaE::Abre(const QString& eSer, std::int32_t eNFac) {
  FrmGDudereaE f(QApplication::activeWindow());
  f.l_.eSer = eSer;
  f.l_.eNFac = eNFac;
  f.exec();
}

void FrmGDudereaE::Muestra() {
  const auto& p = l_.P();
  Txtser->setText(p.Txtser);
  Txtage->setText(p.Txtage);
  txtClaImp->setText(p.txtClaImp);
  for (int i = 0; i < 2; ++i) {
    Txtfac[i]->setText(p.Txtfac[i]);
    Txtfec[i]->setText(p.Txtfec[i]);
  }
  chkVisor->setChecked(p.chkVisor);
  Progres->setVisible(p.ProgresVisible);
}

void FrmGDudereaE::Recoge() {
  auto& p = l_.P();
  p.Txtser = Txtser->text();
  p.Txtage = Txtage->text();
  p.txtClaImp = txtClaImp->text();
  for (int i = 0; i < 2; ++i) {
    p.Txtfac[i] = Txtfac[i]->text();
    p.Txtfec[i] = Txtfec[i]->text();
  }
  p.chkVisor = chkVisor->isChecked();
}

void FrmGDudereaE::Genera() {
  if (l_.Ejecutando() || !TnControl::ImportesCorrectos(this)) return;
  Recoge();
  cmdExporta->setEnabled(false);
  Cmdsalir->setEnabled(false);
  Progres->setVisible(true);
  try {
    l_.GeneraZerorivuE();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
  } catch (const std::exception& e) {
    seam::message(QString::fromUtf8("No se ha podido terminar la generación de ficheros Xml:\r\n") +
                      QString::fromLocal8Bit(e.what()),
                  16, MMain::TituloAplicacion);
  }
  l_.P().ProgresVisible = false;
  Progres->setVisible(false);
  cmdExporta->setEnabled(true);
  Cmdsalir->setEnabled(true);
  close();
}

void FrmGDudereaE::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activada_) return;
  activada_ = true;
  if (l_.PrimeraActivacion()) {
    Muestra();
    QTimer::singleShot(0, this, [this] { Genera(); });
  }
}

void FrmGDudereaE::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (!l_.Ejecutando()) close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void FrmGDudereaE::closeEvent(QCloseEvent* e) {
  if (l_.Ejecutando()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void FrmGDudereaE::reject() {
  if (!l_.Ejecutando()) QDialog::reject();
}
