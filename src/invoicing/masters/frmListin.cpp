#include "invoicing/masters/frmListin.h"

#include "db/Database.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "invoicing/masters/Listin.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QVBoxLayout>

frmListin::frmListin(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmListin");
  setWindowTitle(QString::fromUtf8("Listín Telefónico"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnToolL");
  tool_->setPantaGrid(false);
  tool_->setVisibleAnt(true);
  tool_->setVisibleSig(true);
  tool_->setVisibleMod(false);
  v->addWidget(tool_);
  auto* cab = new QLabel(QString::fromUtf8("Listín telefónico\nMantenimiento de listín telefónico"), this);
  cab->setObjectName("lblCabecera");
  v->addWidget(cab);
  auto* g = new QGridLayout;
  v->addLayout(g);
  struct Def {
    const char* nombre;
    const char* etiqueta;
    int largo;
    const char* ayuda;
  };
  const Def defs[] = {{"txtCodLis", "Código.....", 50, "Teclee Código. [Enter] -> Elegir. [F2] -> Código a crear."},
                      {"txtNombre", "Nombre....", 50, "Nombre de Contacto"},
                      {"txtDom", "Dirección..", 40, ""},
                      {"txtCP", "Cód.Pos...", 5, ""},
                      {"txtPob", "Población:", 30, ""},
                      {"txtPro", "Provincia..", 30, ""},
                      {"txtTel", "Teléfono...", 100, "Teléfono/s"},
                      {"txtFax", "Fax...", 50, ""},
                      {"txtNotas1", "Notas 1....", 32767, ""},
                      {"txtNotas2", "Notas 2....", 32767, ""}};
  int fila = 0;
  for (const Def& d : defs) {
    auto* caja = new TnControl::txtLetras(this);
    caja->setObjectName(d.nombre);
    caja->setMaxLength(d.largo);
    caja->setTextoayuda(QString::fromUtf8(d.ayuda));
    caja->setDataField(Listin::Columnas()[fila]);
    caja->setTabla("Listin");
    if (fila == 0) {
      // Long enough for a name search and for the refusal of a code of more
      // than 6 digits; letters, digits and "%" only.
      caja->setSimbolos(false);
      caja->setIncluir("%");
      codigo_ = caja;
    } else if (fila == 3) {
      caja->setSolonumeros(true);
    } else if (fila < 8) {
      caja->setExcluir("+-");
    } else {
      caja->setTipotexto(2);  // notes typed in capitals
    }
    caja->setTeclaenter(fila != 0 && fila != 9);
    caja->installEventFilter(this);
    auto* l = new QLabel(QString::fromUtf8(d.etiqueta), this);
    g->addWidget(l, fila, 0);
    g->addWidget(caja, fila, 1);
    campos_ << caja;
    ++fila;
  }
  ayuda_ = new QLabel(this);
  ayuda_->setObjectName("TnAyu");
  v->addWidget(ayuda_);
  connect(tool_, &TnTool::BotAna, this, &frmListin::Anadir);
  connect(tool_, &TnTool::BotBor, this, &frmListin::Borrar);
  connect(tool_, &TnTool::BotGra, this, &frmListin::GrabaRegistro);
  connect(tool_, &TnTool::BotSal, this, &frmListin::Salir);
  connect(tool_, &TnTool::BotAnt, this, [this] { Navega(false); });
  connect(tool_, &TnTool::BotSig, this, [this] { Navega(true); });
  LimpiaPantalla();
}

TnControl::TnEntrada* frmListin::Campo(const QString& columna) const {
  const int i = Listin::Columnas().indexOf(columna);
  return i < 0 ? nullptr : campos_[i];
}

void frmListin::habilitaCampos(bool si) {
  for (int i = 1; i < campos_.size(); ++i) campos_[i]->setEnabled(si);
}

void frmListin::LimpiaPantalla() {
  for (auto* c : campos_) c->clear();
  habilitaCampos(false);
  tool_->HabiManual(true, false, false, false, false, false, false, false, false, false, false, true);
  codigo_->setEnabled(true);
  nuevo_ = false;
  if (codigo_->isVisible()) codigo_->setFocus();
}

void frmListin::Anadir() {
  codigo_->setText(QString::number(Listin::SiguienteCodigo(MMain::ConexionBDEmpresa())));
  codigo_->setFocus();
}

QString frmListin::EligeCodigo(const QString& texto) {
  const Listin::Resolucion r = Listin::ResuelveCodigo(texto);
  switch (r.tipo) {
    case Listin::Resolucion::Tipo::Codigo:
      return r.codigo;
    case Listin::Resolucion::Tipo::Demasiado:
      codigo_->clear();
      seam::message(QString::fromUtf8("El código no puede ser mayor de 6 dígitos."), 64);
      return {};
    case Listin::Resolucion::Tipo::Lista:
      break;
  }
  codigo_->clear();
  ComunF::AbreElegir(codigo_, r.sql + " ORDER BY 2", MMain::ConexionEmpresa,
                     QString::fromUtf8("Selección Código Listín"), "D,I");
  const QString elegido = codigo_->text().trimmed();
  return elegido == "-1" ? QString() : elegido;
}

bool frmListin::CargaRegistro() {
  const QString codigo = EligeCodigo(codigo_->text());
  codigo_->setText(codigo);
  if (codigo.isEmpty()) {
    codigo_->setFocus();
    return false;
  }
  QStringList valores;
  nuevo_ = !Listin::Lee(MMain::ConexionBDEmpresa(), codigo.toInt(), valores);
  leidos_ = nuevo_ ? QStringList() : valores;
  for (int i = 0; i < campos_.size(); ++i) campos_[i]->setText(nuevo_ ? QString() : valores.value(i));
  codigo_->setText(codigo);
  habilitaCampos(true);
  codigo_->setEnabled(false);
  tool_->HabiManual(false, false, !nuevo_, false, false, !nuevo_, !nuevo_, false, false, false, true, true);
  campos_[1]->setFocus();
  return true;
}

void frmListin::GrabaRegistro() {
  if (codigo_->isEnabled() || codigo_->text().isEmpty()) return;
  QStringList valores;
  for (auto* c : campos_) valores << c->text();
  try {
    const QString rechazo = Listin::Graba(MMain::ConexionBDEmpresa(), codigo_->text().toInt(), valores, nuevo_, leidos_);
    if (!rechazo.isEmpty()) {
      // Nothing was saved: the entry stays on screen with what was typed.
      seam::message(rechazo, 48);
      return;
    }
  } catch (const db::Error& e) {
    // The entry stays on screen with what was typed.
    seam::message(db::UserText(e), 16);
    return;
  }
  LimpiaPantalla();
}

void frmListin::Borrar() {
  if (seam::message(QString::fromUtf8(" ¿ Está seguro de Borrar el registro Actual ? "), 4 + 32 + 256) !=
      seam::Yes)
    return;
  try {
    Listin::Borra(MMain::ConexionBDEmpresa(), codigo_->text().toInt());
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return;
  }
  LimpiaPantalla();
}

void frmListin::Navega(bool adelante) {
  const auto sig = RutComu::NavegaRegistro("listin", "Lis_cod", MMain::ConexionBDEmpresa(),
                                           codigo_->text().toInt(), adelante, {}, false);
  if (sig != 0) {
    codigo_->setText(QString::number(sig));
    CargaRegistro();
  }
  campos_[1]->setFocus();
}

void frmListin::Salir() {
  if (codigo_->text().isEmpty())
    close();
  else
    LimpiaPantalla();
}

void frmListin::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      Salir();
      return;
    case Qt::Key_PageDown:
      if (tool_->BotonActivo(14)) GrabaRegistro();
      return;
    case Qt::Key_Plus:
      if ((e->modifiers() & Qt::KeypadModifier) && tool_->BotonActivo(9)) Navega(true);
      return;
    case Qt::Key_Minus:
      if ((e->modifiers() & Qt::KeypadModifier) && tool_->BotonActivo(8)) Navega(false);
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

bool frmListin::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* c = qobject_cast<TnControl::TnEntrada*>(o)) ayuda_->setText(c->textoayuda());
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == codigo_) {
    if (enter) {
      CargaRegistro();
      return true;
    }
    if (k->key() == Qt::Key_F2) {
      Anadir();
      return true;
    }
  } else if (o == campos_.last() && enter) {
    GrabaRegistro();
    return true;
  } else if (k->key() == Qt::Key_Up) {
    // Up goes back one field from the name (while the code can be typed) and
    // from the two notes lines.
    QWidget* destino = nullptr;
    if (o == campos_[1] && codigo_->isEnabled()) destino = codigo_;
    if (o == campos_[8]) destino = campos_[7];
    if (o == campos_[9]) destino = campos_[8];
    if (destino && destino->isEnabled()) {
      destino->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

frmListin* frmListin::Abre(QWidget* parent) {
  static QPointer<frmListin> unica;
  if (!unica) {
    unica = new frmListin(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
