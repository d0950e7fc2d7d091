#include "traffic/vehicledata/frmDocTransAux.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "parties/Vnif.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/pickers/FElegir.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

frmDocTransAux::Enganches& frmDocTransAux::Ganchos() {
  static Enganches g{[](QString& nif, QString&) {
    LlamadasDirFac().push_back(nif);
    ui::VentanaNoDisponible(QStringLiteral("Mantenimiento de Direcciones"), QStringLiteral("frmDirFac"));
    nif.clear();
  }};
  return g;
}

std::vector<QString>& frmDocTransAux::LlamadasDirFac() {
  static std::vector<QString> l;
  return l;
}

frmDocTransAux::frmDocTransAux(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDocTransAux");
  setWindowTitle("Datos Auxiliares");
  auto* v = new QVBoxLayout(this);
  ToolFac = new QToolBar(this);
  ToolFac->setObjectName("ToolFac");
  v->addWidget(ToolFac);
  connect(ToolFac->addAction("Aceptar"), &QAction::triggered, this, &frmDocTransAux::Aceptar);
  connect(ToolFac->addAction("Borrar"), &QAction::triggered, this, &frmDocTransAux::Quitar);
  connect(ToolFac->addAction("Salir"), &QAction::triggered, this, &frmDocTransAux::Cancelar);
  Lblcabe = new QLabel(this);
  Lblcabe->setObjectName("Lblcabe");
  Lblcabe->setStyleSheet("font-weight: bold;");
  Lblcabe1 = new QLabel(this);
  Lblcabe1->setObjectName("Lblcabe1");
  v->addWidget(Lblcabe);
  v->addWidget(Lblcabe1);
  auto marco = [&](QGroupBox*& f, const char* nombreMarco, const QString& etiqueta, TnControl::txtLetras*& nif,
                   const char* nNif, TnControl::txtNum*& ndir, const char* nNdir, QLineEdit*& nom, const char* nNom,
                   const QString& ayuda, int i) {
    f = new QGroupBox(this);
    f->setObjectName(nombreMarco);
    auto* g = new QGridLayout(f);
    nif = new TnControl::txtLetras(f);
    nif->setObjectName(nNif);
    nif->setMaxLength(15);
    nif->setToolTip(ayuda);
    nif->installEventFilter(this);
    ndir = new TnControl::txtNum(f);
    ndir->setObjectName(nNdir);
    nom = new QLineEdit(f);
    nom->setObjectName(nNom);
    nom->setMaxLength(50);
    nom->setReadOnly(true);
    nom->setFocusPolicy(Qt::NoFocus);
    cmdVerDir[i] = new TnControl::TnBoton(f);
    cmdVerDir[i]->setObjectName(QString("cmdVerDir_%1").arg(i));
    cmdVerDir[i]->setText("...");
    cmdVerDir[i]->setToolTip("Ir a Formulario Direcciones");
    connect(cmdVerDir[i], &QPushButton::clicked, this, &frmDocTransAux::VerDireccion);
    g->addWidget(new QLabel(etiqueta, f), 0, 0);
    g->addWidget(nif, 0, 1);
    g->addWidget(ndir, 0, 2);
    g->addWidget(cmdVerDir[i], 0, 3);
    g->addWidget(nom, 1, 0, 1, 4);
    v->addWidget(f);
  };
  marco(fraArrendatario, "fraArrendatario", "N.I.F. Arrendatario .", txtNifA, "txtNifA", txtNDirA, "txtNDirA",
        LblNomA, "LblNomA", "N.I.F. del Arrendatario.", 0);
  marco(fraConductor, "fraConductor", "N.I.F.               Conductor habitual .", txtNifC, "txtNifC", txtNDirC,
        "txtNDirC", lblNomC, "lblNomC", "N.I.F. del Conductor Habitual.", 1);
  marco(fraArrendador, "fraArrendador", "N.I.F. Arrendador ..", txtNifD, "txtNifD", txtNDirD, "txtNDirD", LblNomD,
        "LblNomD", "N.I.F. del Arrendador.", 2);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  resize(520, 200);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  PreparaParte();
}

int frmDocTransAux::Parte() const { return Tipo == "A" ? 0 : Tipo == "C" ? 1 : 2; }
TnControl::txtLetras* frmDocTransAux::CampoNif() const {
  TnControl::txtLetras* c[3] = {txtNifA, txtNifC, txtNifD};
  return c[Parte()];
}
TnControl::txtNum* frmDocTransAux::CampoNDir() const {
  TnControl::txtNum* c[3] = {txtNDirA, txtNDirC, txtNDirD};
  return c[Parte()];
}
QLineEdit* frmDocTransAux::CampoNombre() const {
  QLineEdit* c[3] = {LblNomA, lblNomC, LblNomD};
  return c[Parte()];
}

void frmDocTransAux::PreparaParte() {
  const int p = Parte();
  fraArrendatario->setVisible(p == 0);
  fraConductor->setVisible(p == 1);
  fraArrendador->setVisible(p == 2);
  const char* cab[3] = {"Datos arrendatario", "Datos conductor habitual", "Datos arrendador"};
  const char* cab1[3] = {"Datos auxiliares del arrendatario", "Datos auxiliares del conductor habitual",
                         "Datos auxiliares del arrendador"};
  Lblcabe->setText(cab[p]);
  Lblcabe1->setText(cab1[p]);
}

void frmDocTransAux::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (primera_) {
    primera_ = false;
    PreparaParte();
    CargaDatos();
  }
}

void frmDocTransAux::CargaDatos() {
  primera_ = false;
  if (Nif.isEmpty()) {
    LimpiaCampos();
    return;
  }
  CampoNif()->setText(Nif);
  CampoNDir()->setText(QString::number(Ndir));
  BuscaPersona(true);
}

void frmDocTransAux::LimpiaCampos() {
  for (auto* t : {txtNifA, txtNifC, txtNifD}) t->clear();
  for (auto* t : {txtNDirA, txtNDirC, txtNDirD}) t->setText("0");
}

bool frmDocTransAux::BuscaPersona(bool cargando) {
  auto* nif = CampoNif();
  auto* ndir = CampoNDir();
  auto* nom = CampoNombre();
  nom->clear();
  auto busca = [&] {
    auto rs = MMain::ConexionPrincipal().query(
        "SELECT " + ComunF::NombreCompletoSql(QStringLiteral("dir_nom"), QString()) +
            " FROM Rakoval.dbo.DirCon DirCon WHERE DirCon.dir_nif = ? AND DirCon.dir_ndir = ?",
        {nif->text().trimmed(), ndir->text().trimmed().toInt()});
    if (rs->eof()) return false;
    nom->setText(rs->value(0).toString().trimmed());
    return true;
  };
  if (cargando) {
    busca();
    return true;
  }
  const QString texto = nif->text().trimmed();
  if (texto == "0") {
    ndir->setText("0");
    return false;
  }
  bool numero = false;
  texto.toLongLong(&numero);
  if (texto.isEmpty() || (!numero && texto.size() < 7)) {
    QString sql = "SELECT dir_nif AS Nif, dir_ndir AS Ndir, " +
                  ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) +
                  " FROM Rakoval.dbo.DirCon DirCon WHERE DirCon.dir_ape1 LIKE " +
                  db::quote(parties::PatronLiteral(texto) + "%") + parties::kEscape;
    if (texto.isEmpty()) sql += " AND DirCon.dir_ape1 <> ''";
    nif->setTag({});
    ComunF::AbreElegir(sql, nif, MMain::ConexionEmpresas, 2, false, {}, QString::fromUtf8("Selección de Personas"),
                       "I,D,I,");
    if (nif->text().trimmed().isEmpty()) {
      nif->setText("0");
      ndir->setText("0");
      return false;
    }
    ndir->setText(nif->Tag().trimmed().isEmpty() ? QStringLiteral("0") : nif->Tag().trimmed());
  } else if (numero && texto.size() < 9) {
    nif->setText(Vnif::Compartido().Validar(texto));
  }
  if (busca()) return true;
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("El NIF no existe en el fichero de Direcciones. ¿Desea Crearlo?"),
                                4 + 32) != seam::Yes)
    return false;
  QString miNif = nif->text().trimmed(), miNdir = ndir->text().trimmed();
  Ganchos().frmDirFac(miNif, miNdir);
  return busca();
}

bool frmDocTransAux::ValidaDatos() {
  if (!CampoNif()->text().trimmed().isEmpty()) return true;
  const char* m[3] = {"Debe cubrir el N.I.F. del arrendatario", "Debe cubrir el N.I.F. del conductor habitual",
                      "Debe cubrir el N.I.F. del Arrendador"};
  ModMsgBox::MuestraMensaje(QString::fromUtf8(m[Parte()]), 64);
  CampoNif()->setFocus();
  return false;
}

void frmDocTransAux::Entrega() {
  Nif = CampoNif()->text().trimmed();
  Ndir = std::uint8_t(CampoNDir()->text().trimmed().toInt() & 0xFF);
  hide();
}

void frmDocTransAux::Aceptar() {
  if (!ValidaDatos()) return;
  // "0" is no person: the party is dropped.
  if (CampoNif()->text().trimmed() == "0") {
    Quitar();
    return;
  }
  if (BuscaPersona(false)) Entrega();
}

void frmDocTransAux::Quitar() {
  Nif.clear();
  Ndir = 0;
  hide();
}

void frmDocTransAux::Cancelar() {
  Tag = "ESC";
  hide();
}

void frmDocTransAux::EnterNif() {
  auto* nif = CampoNif();
  if (nif->text() != nifAlEntrar_) CampoNDir()->clear();
  nifAlEntrar_ = nif->text();
  if (BuscaPersona(false)) {
    Entrega();
    return;
  }
  if (nif->text().trimmed() == "0") focusNextChild();
}

void frmDocTransAux::VerDireccion() {
  CampoNif()->setFocus();
  QString miNif = CampoNif()->text().trimmed(), miNdir = CampoNDir()->text().trimmed();
  Ganchos().frmDirFac(miNif, miNdir);
}

bool frmDocTransAux::eventFilter(QObject* o, QEvent* e) {
  const bool campoNif = o == txtNifA || o == txtNifC || o == txtNifD;
  if (campoNif && e->type() == QEvent::FocusIn) {
    auto* w = static_cast<QLineEdit*>(o);
    Lblmensa->setText(w->toolTip());
    nifAlEntrar_ = w->text();
  }
  if (campoNif && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      EnterNif();
      return true;
    }
    if (k == Qt::Key_F2) {
      VerDireccion();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmDocTransAux::keyPressEvent(QKeyEvent* e) {
  // Esc and Page Down act when released; Enter belongs to the fields.
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

void frmDocTransAux::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) Cancelar();
  else if (e->key() == Qt::Key_PageDown) Aceptar();
  else QDialog::keyReleaseEvent(e);
}

void frmDocTransAux::closeEvent(QCloseEvent* e) {
  if (isVisible()) {
    e->ignore();
    Cancelar();
    return;
  }
  QDialog::closeEvent(e);
}

bool frmDocTransAux::Pide(const QString& tipo, QString& nif, std::uint8_t& ndir) {
  frmDocTransAux f;
  f.Tipo = tipo;
  f.Nif = nif;
  f.Ndir = ndir;
  f.PreparaParte();
  f.exec();
  if (f.Tag == "ESC") return false;
  nif = f.Nif;
  ndir = f.Ndir;
  return true;
}
