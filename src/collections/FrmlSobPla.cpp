#include "collections/FrmlSobPla.h"

#include "collections/Enganches.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
}

frmlSobPla::frmlSobPla(QWidget* parent) : QDialog(parent) {
  setObjectName("frmlSobPla");
  setWindowTitle("Impresión de Sobre");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMinimumSize(4965 / 15, 1305 / 15);
  QFont verdana("Verdana");
  setFont(verdana);
  setStyleSheet("QDialog { background-color: #F6F5F2; }");

  auto* titulo = new QLabel("Impresión de Sobres", this);
  QFont ft = verdana;
  ft.setBold(true);
  ft.setPointSize(12);
  titulo->setFont(ft);
  auto* etiqueta = new QLabel("Nombre Plantilla: Sobre**.Pla", this);
  txtPlantilla_ = new QLineEdit(this);
  txtPlantilla_->setObjectName("txtPlantilla");
  txtPlantilla_->setReadOnly(true);
  archPlan_ = new QListWidget(this);
  archPlan_->setObjectName("archPlan");
  cmdAceptar_ = new QPushButton("&Aceptar", this);
  cmdAceptar_->setObjectName("cmdAceptar");
  cmdCancelar_ = new QPushButton("&Cancelar", this);
  cmdCancelar_->setObjectName("cmdCancelar");

  auto* g = new QGridLayout(this);
  g->addWidget(titulo, 0, 0, 1, 2);
  g->addWidget(etiqueta, 1, 0, 1, 2);
  g->addWidget(txtPlantilla_, 2, 0, 1, 2);
  g->addWidget(archPlan_, 3, 0, 2, 1);
  g->addWidget(cmdAceptar_, 3, 1);
  g->addWidget(cmdCancelar_, 4, 1, Qt::AlignTop);

  Comun05::PintaFormulario(this, "Z");
  // The templates of the program folder; the last one chosen is selected.
  const QString guardada = Ficini::LeerValorIni("Opciones", "NPlaSobre", kIni).trimmed().toUpper();
  QDir carpeta(MMain::RutaPrograma);
  const QStringList ficheros = carpeta.entryList({"Sobre*.pla", "*.tnf"}, QDir::Files, QDir::Name);
  archPlan_->addItems(ficheros);
  if (!guardada.isEmpty()) {
    for (int i = 0; i < ficheros.size(); ++i)
      if (ficheros[i].trimmed().toUpper() == guardada) {
        eligeFila(i);
        break;
      }
  }
  connect(archPlan_, &QListWidget::currentRowChanged, this, &frmlSobPla::eligeFila);
  connect(cmdAceptar_, &QPushButton::clicked, this, &frmlSobPla::Aceptar);
  connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmlSobPla::eligeFila(int fila) {
  if (fila < 0 || fila >= archPlan_->count()) return;
  if (archPlan_->currentRow() != fila) archPlan_->setCurrentRow(fila);
  txtPlantilla_->setText(paths::join(MMain::RutaPrograma, archPlan_->item(fila)->text().trimmed()));
}

void frmlSobPla::Aceptar() {
  QListWidgetItem* it = archPlan_->currentItem();
  if (it) Ficini::GrabarValorIni("Opciones", "NPlaSobre", it->text(), kIni);
  const std::int32_t expediente = tag_.trimmed().toInt();
  auto& g = collections::Ganchos();
  if (g.ImpresionSobrePla)
    g.ImpresionSobrePla(expediente, expediente, txtPlantilla_->text(), false);
  else
    ModMsgBox::MuestraMensaje(QStringLiteral("La impresión de sobres de expedientes aún no está disponible."), 64);
  accept();
}
