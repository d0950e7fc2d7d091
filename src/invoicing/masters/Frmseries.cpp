// "Mantenimiento de Series".
#include "invoicing/masters/Frmseries.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/Series.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

Frmseries::Frmseries(std::int32_t cemp, QWidget* parent)
    : QDialog(parent), cemp_(cemp), ejer_(MMain::Ejercicio.toInt()) {
  setObjectName("Frmseries");
  setWindowTitle("Mantenimiento de Series");
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* v = new QVBoxLayout(this);
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption("Depurar");
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);
  Gser = new ui::grid::TnGrid(this);
  Gser->setObjectName("Gser");
  Gser->setConexion(&MMain::ConexionPrincipal());
  Gser->setColumnas({{"ejer", "Ejercicio", 70},
                     {"ser_serie", "Cod.Serie", 70},
                     {"ser_tipo", "Tipo", 45},
                     {"ser_des", "Descripción", 220},
                     {"ser_numfac", "Duderea Inicial", 110, Qt::AlignRight, 0}});
  v->addWidget(Gser, 1);
  FraDatos = new QGroupBox(this);
  FraDatos->setObjectName("FraDatos");
  auto* f = new QFormLayout(FraDatos);
  auto campo = [&](QLineEdit*& c, const char* nombre, const QString& etiqueta, int largo, const QString& ayuda) {
    c = new QLineEdit(FraDatos);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    c->setToolTip(ayuda);
    f->addRow(etiqueta, c);
  };
  campo(Tcod, "Tcod", "Código", 2, "Código indentificativo de la serie");
  campo(Teje, "Teje", "Ejercicio", 4, {});
  Teje->setValidator(new QIntValidator(0, 9999, Teje));
  campo(Ttip, "Ttip", "Tipo", 1,
        "Tipo de serie: A-> Serie A   B-> Serie B,   R-> Rectificativas, P-> Proformas, H-> Abono");
  Ttip->setValidator(new QRegularExpressionValidator(QRegularExpression("[" + Series::kTiposSerie + "]?"), Ttip));
  campo(Tdes, "Tdes", "Descripción", 20, "Descripción de la serie");
  campo(TFac, "TFac", "Duderea Inicial", 7, "Duderea Inicial de la serie en el ejercicio");
  TFac->setValidator(new QIntValidator(0, 9999999, TFac));
  v->addWidget(FraDatos);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  FraDatos->hide();
  resize(620, 440);

  connect(TnTool1, &TnTool::BotAna, this, [this] { anadiendo_ = true; ModoEdicion("M"); });
  connect(TnTool1, &TnTool::BotMod, this, [this] { anadiendo_ = false; ModoEdicion("M"); });
  connect(TnTool1, &TnTool::BotBor, this, &Frmseries::Borra);
  connect(TnTool1, &TnTool::BotGra, this, &Frmseries::GrabaSerie);
  connect(TnTool1, &TnTool::BotSal, this, &Frmseries::Salir);
  connect(TnTool1, &TnTool::BotBot1, this, &Frmseries::Depura);
  connect(Gser, &ui::grid::TnGrid::FocoRecibido, this,
          [this] { TnAyu->setText("[Enter]->Modificar, [Ins]->Añadir, [Del]->Borrar"); });
  auto modificar = [this] {
    if (TnTool1->BotonActivo(3)) TnTool1->Pulsa(3);
  };
  connect(Gser, &ui::grid::TnGrid::DobleClick, this, modificar);
  connect(Gser, &ui::grid::TnGrid::TeclaEnter, this, modificar);
  connect(Gser, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int) {
    if (tecla == Qt::Key_Insert && TnTool1->BotonActivo(2)) TnTool1->Pulsa(2);
    else if (tecla == Qt::Key_Delete && TnTool1->BotonActivo(4)) TnTool1->Pulsa(4);
    else return;
    tecla = 0;
  });
  connect(Tcod, &QLineEdit::returnPressed, this, [this] {
    if (ValidaSerie(1, false)) focusNextChild();
  });
  connect(Teje, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  connect(Ttip, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  connect(Tdes, &QLineEdit::returnPressed, this, [this] {
    if (ValidaSerie(3, false)) focusNextChild();
  });
  connect(TFac, &QLineEdit::returnPressed, this, &Frmseries::GrabaSerie);
  CargaSeries();
}

void Frmseries::Abre(std::int32_t cemp, QWidget* parent) {
  Frmseries f(cemp, parent);
  f.exec();
}

void Frmseries::CargaSeries() {
  Gser->Abrir(Series::SentenciaLista(cemp_, ejer_));
  TnTool1->Habilita(true, Gser->filas() == 0);
}

void Frmseries::ModoEdicion(const QString& modo) {
  FraDatos->setVisible(FraDatos->isHidden());
  if (modo == "M") {
    TnTool1->Habilita(false, false);
    Gser->setEnabled(false);
    for (QLineEdit* c : {Tcod, Teje, Ttip, Tdes, TFac}) c->setEnabled(true);
    if (anadiendo_) {
      for (QLineEdit* c : {Tcod, Teje, Ttip, Tdes, TFac}) c->clear();
      Teje->setText(QString::number(ejer_));
      Tcod->setFocus();
    } else {
      Teje->setText(Gser->valor("ejer").toString());
      Tcod->setText(Gser->valor("ser_serie").toString());
      Ttip->setText(Gser->valor("ser_tipo").toString());
      Tdes->setText(Gser->valor("ser_des").toString());
      TFac->setText(Gser->valor("ser_numfac").toString());
      // The series as the list showed it, the base of the record save.
      cargada_ = {{QStringLiteral("Ejer"), Gser->valor("ejer")},
                  {QStringLiteral("Ser_Des"), Gser->valor("ser_des")},
                  {QStringLiteral("Ser_Tipo"), Gser->valor("ser_tipo")},
                  {QStringLiteral("Ser_NumFac"), Gser->valor("ser_numfac")}};
      Tcod->setEnabled(false);
      Ttip->setFocus();
    }
  } else {
    TnTool1->Habilita(true, Gser->filas() == 0);
    Gser->setEnabled(true);
    Gser->setFocus();
  }
}

bool Frmseries::ValidaSerie(int campo, bool todo) {
  const Series::Serie s{Teje->text().toInt(), Tcod->text(), Tdes->text(), Ttip->text(), TFac->text().toInt(), 0};
  const int falla = Series::ValidaSerie(campo, todo, anadiendo_, cemp_, s);
  if (falla == 1) Tcod->setFocus();
  if (falla == 3) Tdes->setFocus();
  return falla == 0;
}

void Frmseries::GrabaSerie() {
  if (!ValidaSerie(1, true)) return;
  const QString codigo = Tcod->text().trimmed();
  try {
    Series::GrabaSerie(cemp_, ejer_,
                       {Teje->text().toInt(), codigo, Tdes->text(), Ttip->text(), TFac->text().toInt(), 0},
                       anadiendo_, anadiendo_ ? db::Record{} : cargada_);
  } catch (const db::Error& e) {
    // Not saved (another workstation may have added the same series
    // meanwhile): said, and the entry stays open with what was typed.
    seam::message(db::UserText(e), 16);
    Tcod->isEnabled() ? Tcod->setFocus() : Ttip->setFocus();
    return;
  }
  CargaSeries();
  for (int i = 0; i < Gser->filas(); ++i) {
    Gser->setRow(i);
    if (Gser->valor("ser_serie").toString().compare(codigo, Qt::CaseInsensitive) == 0) break;
  }
  ModoEdicion("B");
}

void Frmseries::Borra() {
  if (seam::message("¿ Está seguro de borrar la serie actual ?", 4 + 32 + 256) == seam::Yes) {
    try {
      Series::BorraSerie(cemp_, ejer_, Gser->valor("ser_serie").toString());
      CargaSeries();
    } catch (const db::Error& e) {
      seam::message(db::UserText(e), 16);  // not deleted: said, the list as it is
    }
  }
  Gser->setFocus();
}

void Frmseries::Depura() {
  try {
    seam::message(Series::MensajeDepuracion(Series::DepuraSeries(cemp_)));
    CargaSeries();
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);  // the purge runs in one transaction: nothing changed
  }
}

void Frmseries::Salir() {
  if (!FraDatos->isHidden()) ModoEdicion("B");
  else done(QDialog::Accepted);
}

void Frmseries::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) e->accept();  // Esc reaches Salir through reject()
  else QDialog::keyReleaseEvent(e);
}
