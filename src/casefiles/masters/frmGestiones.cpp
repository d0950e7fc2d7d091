#include "casefiles/masters/frmGestiones.h"

#include "casefiles/masters/Gestiones.h"
#include "foundation/Estado.h"
#include "foundation/ModFacExpComun.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace casefiles {

frmGestiones::frmGestiones(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmGestiones");
  setWindowTitle(QStringLiteral("Mantenimiento de Gestiones"));
  resize(660, 520);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Mantenimiento de gestiones"),
                                           QStringLiteral("Mantenimiento de gestiones de expedientes")));
  FraCab = new QFrame(this);
  FraCab->setObjectName("FraCab");
  auto* g = new QGridLayout(FraCab);
  auto campo = [this](QWidget* padre, TnControl::txtLetras*& c, const char* nombre, const char* columna, int largo,
                      const QString& ayuda) {
    c = new TnControl::txtLetras(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setDataField(QString::fromLatin1(columna));
    c->setTextoayuda(ayuda);
    c->installEventFilter(this);
  };
  campo(FraCab, txtCod, "txtCod", "Ges_cod", 3,
        QString::fromUtf8("Código de la Gestión. [Caracter + Enter] Selección por descripción. "));
  campo(FraCab, txtdes, "txtdes", "Ges_des", 50, QString::fromUtf8("Descripción de la gestión"));
  cmbTipo = new QComboBox(FraCab);
  cmbTipo->setObjectName("cmbTipo");
  cmbTipo->addItems(TiposGestion());
  cmbTipo->setToolTip(QString::fromUtf8("Tipo de Gestión"));
  cmbTipo->installEventFilter(this);
  lblTipo = new QLabel(QString::fromUtf8("Tipo Gestión:"), FraCab);
  g->addWidget(new QLabel(QString::fromUtf8("Código:"), FraCab), 0, 0);
  g->addWidget(txtCod, 0, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Descripción:"), FraCab), 1, 0);
  g->addWidget(txtdes, 1, 1);
  g->addWidget(lblTipo, 2, 0);
  g->addWidget(cmbTipo, 2, 1);
  v->addWidget(FraCab);

  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setVisibleSal(false);
  v->addWidget(TnTool1);
  Dbgest = new ui::grid::TnGrid(this);
  Dbgest->setObjectName("Dbgest");
  Dbgest->setConexion(&MMain::ConexionBDEmpresa());
  Dbgest->setColumnas({{"ges_doc", QString::fromUtf8("Documentos necesarios de la gestión"), 232},
                       {"ges_conce", QStringLiteral("Cod"), 50, Qt::AlignRight},
                       {"concepto", QStringLiteral("Concepto"), 195},
                       {"cexp_imp", QStringLiteral("Importe"), 70, Qt::AlignRight, 2},
                       {"cexp_tasa", QStringLiteral("Tasa"), 70, Qt::AlignRight, 2}});
  Dbgest->PrepararGrid(0, false, 0, false);
  Dbgest->setFilterBar(false);
  Dbgest->setToolTip(QStringLiteral("[Enter]->Modificar, [Ins]->Añadir, [Del]->Borrar"));
  v->addWidget(Dbgest, 1);

  fradat = new QFrame(this);
  fradat->setObjectName("fradat");
  fradat->setFrameShape(QFrame::StyledPanel);
  auto* d = new QGridLayout(fradat);
  campo(fradat, txtDesGes, "txtDesGes", "Ges_Doc", 50, QStringLiteral("Documentos necesarios para la gestión"));
  campo(fradat, txtCodCon, "txtCodCon", "Ges_Conce", 3,
        QString::fromUtf8("Código del concepto. [Caracter + Enter] Selección por descripción. "));
  d->addWidget(new QLabel(QStringLiteral("Documento:"), fradat), 0, 0);
  d->addWidget(txtDesGes, 0, 1);
  d->addWidget(new QLabel(QStringLiteral("Concepto:"), fradat), 1, 0);
  d->addWidget(txtCodCon, 1, 1);
  v->addWidget(fradat);

  auto* botones = new QHBoxLayout;
  auto boton = [&](TnControl::TnBoton*& b, const char* nombre, const QString& texto, const QString& ayuda) {
    b = new TnControl::TnBoton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setAutoDefault(false);
    botones->addWidget(b);
  };
  boton(cmdAceptar, "cmdAceptar", QStringLiteral("&Aceptar"), QString::fromUtf8("Grabar la gestión actual"));
  boton(cmdBorrar, "cmdBorrar", QStringLiteral("&Borrar"), QString::fromUtf8("Borrar la gestión actual"));
  boton(cmdImprimir, "cmdImprimir", QStringLiteral("&Imprimir"),
        QString::fromUtf8("Informe de la documentación necesaria."));
  boton(cmdSalir, "cmdSalir", QStringLiteral("&Salir"), QString::fromUtf8("Cancelar la operación actual"));
  v->addLayout(botones);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  connect(cmdAceptar, &QPushButton::clicked, this, &frmGestiones::Aceptar);
  connect(cmdBorrar, &QPushButton::clicked, this, &frmGestiones::Borrar);
  connect(cmdImprimir, &QPushButton::clicked, this, &frmGestiones::Imprimir);
  connect(cmdSalir, &QPushButton::clicked, this, &frmGestiones::Salir);
  connect(TnTool1, &TnTool::BotAna, this, &frmGestiones::AnadeLinea);
  connect(TnTool1, &TnTool::BotMod, this, &frmGestiones::ModificaLinea);
  connect(TnTool1, &TnTool::BotBor, this, &frmGestiones::BorraLinea);
  connect(TnTool1, &TnTool::BotGra, this, &frmGestiones::GrabaLinea);
  connect(TnTool1, &TnTool::BotSal, this, &frmGestiones::CancelaLinea);
  ui::mantenimiento::TeclasRegistro(Dbgest, TnTool1,
                                    {[this] { AnadeLinea(); }, [this] { ModificaLinea(); }, [this] { BorraLinea(); }});
  connect(Dbgest, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) { fila_ = fila; });
  connect(Dbgest, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu->setText(Dbgest->toolTip()); });

  ComunF12::AplicaEstiloFormulario(this);
  ComunF12::CentraFormularioMDI(this);
  Limpia();
}

void frmGestiones::Limpia() {
  logica_.Limpia();
  cmdBorrar->setVisible(!PantaSiga);
  lblTipo->setVisible(!logica_.asesoria);
  cmbTipo->setVisible(!logica_.asesoria);
  muestra();
}

void frmGestiones::setFilaActual(int fila) {
  Dbgest->setRow(fila);
  fila_ = fila;
}

void frmGestiones::muestra() {
  const frmGestionesLogica& l = logica_;
  txtCod->setText(l.TxtCod);
  txtdes->setText(l.Txtdes);
  cmbTipo->setCurrentIndex(l.Tipo);
  txtCod->setEnabled(!l.cabeceraAbierta());
  txtdes->setEnabled(l.cabeceraAbierta());
  cmbTipo->setEnabled(l.cabeceraAbierta());
  // Open for a new header too: its kind may be picked with the mouse, with
  // no Enter to store the header first.
  cmdAceptar->setEnabled(l.existente() || l.cabeceraAbierta());
  cmdImprimir->setEnabled(l.existente());
  cmdBorrar->setEnabled(l.existente());
  fradat->setVisible(l.editandoLinea());
  Dbgest->setEnabled(!l.editandoLinea());
  if (!l.editandoLinea()) {
    Dbgest->Abrir(frmGestionesLogica::SqlLineas(l.existente() ? l.codigo() : 0));
    fila_ = l.Lineas().empty() ? -1 : 0;
  }
  TnTool1->setEnabled(l.existente());
  if (l.editandoLinea()) {
    txtDesGes->setText(l.TxtDesGes);
    txtCodCon->setText(l.TxtCodCon);
    TnTool1->Habilita(false, false, l.anadiendoLinea());
  } else {
    TnTool1->Habilita(true, l.Lineas().empty());
  }
}

void frmGestiones::leeCabecera() {
  logica_.TxtCod = txtCod->text();
  logica_.Txtdes = txtdes->text();
  logica_.Tipo = cmbTipo->currentIndex();
  logica_.TxtDesGes = txtDesGes->text();
  logica_.TxtCodCon = txtCodCon->text();
}

void frmGestiones::aLineas() {
  muestra();
  Dbgest->setFocus();
}

void frmGestiones::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activado_) return;
  activado_ = true;
  logica_.NCod = NCod;
  logica_.PantaSiga = PantaSiga;
  cmdBorrar->setVisible(!PantaSiga);
  if (NCod > QLatin1String("0")) {
    txtCod->setText(NCod);
    EnterCodigo();
  } else if (PantaSiga) {
    txtCod->setText(logica_.SiguienteGestion());
    EnterCodigo();
  }
}

bool frmGestiones::EnterCodigo() {
  const QString escrito = txtCod->text().trimmed();
  std::uint8_t tipo = 0;
  const QString r = ComunF::EligeGestion(txtCod, true, tipo, true, false);
  if (!logica_.ConfirmaCodigo(escrito, r)) {
    txtCod->clear();
    txtCod->setFocus();
    return false;
  }
  muestra();
  if (logica_.cabeceraAbierta()) txtdes->setFocus();
  else txtCod->setFocus();
  return true;
}

void frmGestiones::EnterDescripcion() {
  leeCabecera();
  if (!logica_.ValidaCabecera(true, false)) {
    txtdes->clear();
    txtdes->setFocus();
    return;
  }
  if (!logica_.asesoria) {
    cmbTipo->setFocus();
    return;
  }
  if (logica_.GrabaCabecera()) aLineas();
}

void frmGestiones::EnterTipo() {
  leeCabecera();
  if (!logica_.ValidaCabecera(false, true)) {
    cmbTipo->setFocus();
    return;
  }
  if (logica_.GrabaCabecera()) aLineas();
  else if (!logica_.cabeceraValida()) txtdes->setFocus();
}

void frmGestiones::Aceptar() {
  leeCabecera();
  logica_.GrabaCabecera();
  if (PantaSiga) {
    accept();
    return;
  }
  if (logica_.editandoLinea()) logica_.CancelaLinea();  // the open line is dropped
  if (logica_.cabeceraValida()) {
    Limpia();
    txtCod->setFocus();
  } else {
    muestra();
    txtdes->setFocus();
  }
}

void frmGestiones::Borrar() {
  if (txtCod->text().trimmed().isEmpty()) return;
  if (ComunF12::BorraGestion(logica_.codigo(), logica_.Identidad())) {
    Limpia();
    txtCod->setFocus();
  }
}

void frmGestiones::Imprimir() {
  ModFacExp::ImprimeDocumentacion(logica_.codigo(), txtdes->text(), this);
}

void frmGestiones::Salir() {
  if (!txtCod->text().trimmed().isEmpty()) {
    if (logica_.editandoLinea()) {
      CancelaLinea();
      return;
    }
    if (NCod.isEmpty() || NCod == QLatin1String("0")) {
      Limpia();
      txtCod->setFocus();
      return;
    }
  }
  reject();
}

void frmGestiones::AnadeLinea() {
  if (!logica_.existente() || logica_.editandoLinea()) return;
  logica_.AnadeLinea();
  muestra();
  txtDesGes->setFocus();
}

void frmGestiones::ModificaLinea() {
  if (logica_.editandoLinea() || !logica_.ModificaLinea(fila_)) return;
  muestra();
  txtDesGes->setFocus();
}

void frmGestiones::BorraLinea() {
  if (logica_.editandoLinea()) return;
  logica_.BorraLinea(fila_);
  aLineas();
}

bool frmGestiones::EnterConcepto() {
  if (txtCodCon->text().trimmed().isEmpty() || txtCodCon->text().trimmed() == QLatin1String("0")) return true;
  if (ComunF::EligeConceptoExpediente(txtCodCon, true).isEmpty()) {
    txtCodCon->setFocus();
    return false;
  }
  return true;
}

void frmGestiones::GrabaLinea() {
  leeCabecera();
  if (!logica_.ValidaDocumento()) {
    txtDesGes->setFocus();
    return;
  }
  if (!EnterConcepto()) return;
  leeCabecera();
  if (logica_.GrabaLinea()) aLineas();
}

void frmGestiones::CancelaLinea() {
  logica_.CancelaLinea();
  aLineas();
}

void frmGestiones::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (TnTool1->isEnabled() && fradat->isVisible()) CancelaLinea();
    else Salir();
    return;
  }
  if (e->key() == Qt::Key_PageDown && fradat->isVisible()) {
    GrabaLinea();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

bool frmGestiones::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && o == cmbTipo) TnAyu->setText(cmbTipo->toolTip());
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() == Qt::Key_F2 && o == txtCod) {
    txtCod->setText(logica_.SiguienteGestion());
    return true;
  }
  if (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_PageDown && fradat->isVisible())) {
    keyPressEvent(k);
    return true;
  }
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  if (o == txtCod) EnterCodigo();
  else if (o == txtdes) EnterDescripcion();
  else if (o == cmbTipo) EnterTipo();
  else if (o == txtDesGes) {
    leeCabecera();
    if (logica_.ValidaDocumento()) txtCodCon->setFocus();
  } else if (o == txtCodCon) {
    if (EnterConcepto()) GrabaLinea();
  } else return QDialog::eventFilter(o, e);
  return true;
}

QString frmGestiones::AbreParaCrear(const QString& codigo) {
  frmGestiones f;
  f.NCod = codigo;
  f.exec();
  return f.property("Tag").toString();
}

void frmGestiones::Abre(const QString& ncod, bool pantaSiga) {
  frmGestiones f;
  f.NCod = ncod;
  f.PantaSiga = pantaSiga;
  f.exec();
}

}  // namespace casefiles
