// Auxiliary invoice data: see frmDatFacAux.h.

#include "invoicing/tools/frmDatFacAux.h"

#include "db/RecordSave.h"
#include "invoicing/routines/RutComu.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Duderea {

namespace {
const char* const kClave = " WHERE DFA_Cod = ? AND Serie = ? AND Ejer = ?";
}

void DatFacAuxLogica::Carga() {
  DudereaLeida = RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), Serie, Ejer, CodFac);
  const db::RecordsetPtr rs = MMain::ConexionBDEmpresa().query(
      QStringLiteral("SELECT DFA_Cod, DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto FROM DatFacAux") + kClave,
      {CodFac, Serie, Ejer});
  Leidos.clear();
  if (rs->eof()) {
    txtNPed.clear();
    TxtNAlb.clear();
    txtCObra.clear();
    txtTexto.clear();
    InsertarDatos = true;
    return;
  }
  txtNPed = TorRCom::TextoNoNulo(rs->value("DFA_NPed"));
  TxtNAlb = TorRCom::TextoNoNulo(rs->value("DFA_NAlb"));
  txtCObra = TorRCom::TextoNoNulo(rs->value("DFA_CObra"));
  txtTexto = TorRCom::TextoNoNulo(rs->value("DFA_Texto"));
  Leidos = {txtNPed, TxtNAlb, txtCObra, txtTexto};
  InsertarDatos = false;
}

bool DatFacAuxLogica::GrabaDatos() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  static const QStringList columnas{QStringLiteral("DFA_NPed"), QStringLiteral("DFA_NAlb"),
                                    QStringLiteral("DFA_CObra"), QStringLiteral("DFA_Texto")};
  const QStringList valores{txtNPed.left(10), TxtNAlb.left(10), txtCObra.left(10), txtTexto.left(200)};
  Rechazo.clear();
  // The row as shown (none: every column is written) and as edited: only what
  // was changed here is written, and a field another workstation changed
  // meanwhile is not written over.
  const auto graba = [&](const QStringList& leidos) {
    db::Record leida, editada;
    for (int i = 0; i < columnas.size(); ++i) {
      editada.emplace_back(columnas[i], valores[i]);
      if (!leidos.isEmpty()) leida.emplace_back(columnas[i], leidos.value(i));
    }
    const db::RecordSave r = db::saveRecord(
        c, {QStringLiteral("DatFacAux"), QStringLiteral("DFA_Cod = ? AND Serie = ? AND Ejer = ?"), {CodFac, Serie, Ejer}},
        leida, editada);
    const QString datos = QStringLiteral("Los datos auxiliares de la duderea ") + Serie + "/" + QString::number(CodFac);
    if (r.outcome == db::RecordSave::Missing)
      Rechazo = datos + QString::fromUtf8(" ya no existen: se han borrado desde otro puesto.\n\nNo se ha grabado nada.");
    else if (r.outcome == db::RecordSave::Conflict)
      Rechazo = db::textoModificadoPorOtro(
          datos, db::captionsOf(r.conflicts, {{QStringLiteral("DFA_NPed"), QStringLiteral("N. Pedido")},
                                          {QStringLiteral("DFA_NAlb"), QStringLiteral("N. Albarán")},
                                          {QStringLiteral("DFA_CObra"), QStringLiteral("C. OBRA")},
                                          {QStringLiteral("DFA_Texto"), QStringLiteral("Texto")}}));
  };
  {
    db::Transaction t(c);
    // Written holding the invoice: one deleted at another workstation
    // meanwhile gets no aux data (the next invoice of the series would show
    // them).
    if (const db::ParentHold h = db::holdParent(c, RutComu::PadreDuderea(Serie, Ejer, CodFac, DudereaLeida)); !h) {
      Rechazo = h.refusal();
    } else if (InsertarDatos &&
               c.query(QStringLiteral("SELECT DFA_Cod FROM DatFacAux") + kClave, {CodFac, Serie, Ejer})->eof()) {
      c.execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto) "
                "VALUES (?,?,?,?,?,?,?)",
                {Serie, Ejer, CodFac, valores[0], valores[1], valores[2], valores[3]});
    } else {
      // A row another workstation created meanwhile is written against the
      // empty fields this window showed (what the other one wrote in a field
      // left empty here stays; one written in a field filled here refuses).
      graba(InsertarDatos ? QStringList{QString(), QString(), QString(), QString()} : Leidos);
    }
    if (Rechazo.isEmpty()) t.commit();
  }
  if (!Rechazo.isEmpty()) return false;
  InsertarDatos = false;
  Leidos = valores;
  return true;
}

void DatFacAuxLogica::Borra() const {
  MMain::ConexionBDEmpresa().execute(QStringLiteral("DELETE FROM DatFacAux") + kClave, {CodFac, Serie, Ejer});
}

}  // namespace Duderea

frmDatFacAux::frmDatFacAux(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("frmDatFacAux"));
  setWindowTitle(QStringLiteral("Datos auxiliares a la duderea."));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  auto campo = [&](int fila, const char* nombre, const QString& etiqueta) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nombre);
    e->setMaxLength(10);
    auto* lbl = new QLabel(etiqueta, this);
    g->addWidget(lbl, fila, 0);
    g->addWidget(e, fila, 1);
    referencias_ << lbl << e;
    return e;
  };
  txtNPed_ = campo(0, "txtNPed", QStringLiteral("N. Pedido"));
  TxtNAlb_ = campo(1, "TxtNAlb", QString::fromUtf8("N. Albarán"));
  txtCObra_ = campo(2, "txtCObra", QStringLiteral("C. OBRA"));
  auto* lblTexto = new QLabel(QStringLiteral("Texto"), this);
  txtTexto_ = new QPlainTextEdit(this);
  txtTexto_->setObjectName("txtTexto");
  txtTexto_->setMaximumHeight(80);
  g->addWidget(lblTexto, 3, 0);
  g->addWidget(txtTexto_, 3, 1);
  texto_ << lblTexto << txtTexto_;
  l->addLayout(g);
  auto* botones = new QHBoxLayout;
  auto boton = [&](const char* nombre, const char* t) {
    auto* b = new TnControl::TnBoton(this);
    b->setObjectName(nombre);
    b->setText(t);
    botones->addWidget(b);
    return b;
  };
  auto* borrar = boton("cmdBorrar", "&Borrar");
  botones->addStretch();
  auto* aceptar = boton("Cmdaceptar", "&Aceptar");
  auto* salir = boton("Cmdsalir", "&Salir");
  l->addLayout(botones);
  connect(aceptar, &QPushButton::clicked, this, &frmDatFacAux::Aceptar);
  connect(borrar, &QPushButton::clicked, this, &frmDatFacAux::Borrar);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  txtCObra_->installEventFilter(this);
  txtTexto_->installEventFilter(this);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
}

void frmDatFacAux::Carga() {
  for (QWidget* w : referencias_) w->setVisible(!L.Texto);
  for (QWidget* w : texto_) w->setVisible(L.Texto);
  L.Carga();
  txtNPed_->setText(L.txtNPed);
  TxtNAlb_->setText(L.TxtNAlb);
  txtCObra_->setText(L.txtCObra);
  txtTexto_->setPlainText(L.txtTexto);
}

void frmDatFacAux::Aceptar() {
  L.txtNPed = txtNPed_->text();
  L.TxtNAlb = TxtNAlb_->text();
  L.txtCObra = txtCObra_->text();
  L.txtTexto = txtTexto_->toPlainText().left(200);
  bool grabado = false;
  try {
    grabado = L.GrabaDatos();
  } catch (const db::Error& e) {
    L.Rechazo = db::UserText(e);
  }
  if (!grabado) {
    // Nothing was saved: the window stays open with what was typed.
    seam::message(L.Rechazo, 48);
    return;
  }
  accept();
}

void frmDatFacAux::Borrar() {
  L.Borra();
  accept();
}

void frmDatFacAux::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) {
    Aceptar();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmDatFacAux::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (o == txtCObra_ || o == txtTexto_)) {
      Aceptar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmDatFacAux::Abre(const QString& serie, std::int16_t ejer, std::int32_t nfac, bool texto) {
  frmDatFacAux f(QApplication::activeWindow());
  f.L.CodFac = nfac;
  f.L.Texto = texto;
  f.L.Serie = serie;
  f.L.Ejer = ejer;
  f.Carga();
  f.exec();
}
