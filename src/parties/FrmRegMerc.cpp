#include "parties/FrmRegMerc.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/LeeXmlAeat.h"
#include "parties/ModDir.h"
#include "seam/MessageSeam.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace parties {

const QStringList& FrmRegMerc::Columnas() {
  static const QStringList c{"emp_regmer", "emp_tomo", "emp_reglibro", "emp_folio",
                             "emp_hoja",   "emp_regsec", "emp_regotros"};
  return c;
}

FrmRegMerc::FrmRegMerc(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmRegMerc");
  setWindowTitle("Datos Registro Mercantil");
  auto* v = new QVBoxLayout(this);
  tool_ = new TnControl1::Tntool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleAna(false);
  tool_->setVisibleMod(false);
  tool_->HabiManual(false, false, true, false, false, false, false, false, false, false, true, true);
  v->addWidget(tool_);
  auto* marco = new QGroupBox("Datos", this);
  auto* g = new QGridLayout(marco);
  struct Def {
    const char* nombre;
    const char* etiqueta;
    int largo;
  };
  const Def defs[] = {{"Tregmer", "R.Merc.....", 5},  {"Ttomo", "Tomo......", 6},    {"Tlibro", "Libro....", 6},
                      {"Tfol", "Folio......", 6},     {"Thoja", "Hoja........", 7}, {"Tseccion", "Sección.....", 6},
                      {"TRegOtros", "Otros datos....", 10}};
  for (int i = 0; i < 7; ++i) {
    auto* c = new TnControl::txtLetras(marco);
    c->setObjectName(defs[i].nombre);
    c->setMaxLength(defs[i].largo);
    c->setTipotexto(0);  // kept as typed
    c->setDataField(Columnas()[i]);
    g->addWidget(new QLabel(QString::fromUtf8(defs[i].etiqueta), marco), i, 0);
    g->addWidget(c, i, 1);
    campos_.insert(Columnas()[i], c);
  }
  campos_["emp_regmer"]->setTextoayuda(QString::fromUtf8("Código Registro Mercantil"));
  campos_["emp_regmer"]->setTeclaenter(false);
  campos_["emp_regmer"]->installEventFilter(this);
  v->addWidget(marco);
  auto* ayuda = new QLabel(this);
  ayuda->setObjectName("TnAyu");
  v->addWidget(ayuda);
  connect(tool_, &TnTool::BotGra, this, [this] { Grabar(); });
  connect(tool_, &TnTool::BotBor, this, &FrmRegMerc::Borrar);
  connect(tool_, &TnTool::BotSal, this, &QDialog::reject);
  Comun05::PintaFormulario(this, "Z");
}

void FrmRegMerc::Carga() {
  for (auto* c : campos_) c->clear();
  leidos_.clear();
  auto rs = MMain::ConexionPrincipal().query("SELECT " + Columnas().join(',') + " FROM empresas WHERE emp_cod = ?",
                                             {Emp.toInt()});
  if (rs->eof()) return;
  for (int i = 0; i < Columnas().size(); ++i) {
    leidos_ << TorRCom::TextoNoNulo(rs->value(i));
    campos_[Columnas()[i]]->setText(leidos_.last());
  }
}

bool FrmRegMerc::guarda(const QStringList& valores) {
  // Only the columns changed here since the load are written; a column
  // changed meanwhile elsewhere where this window changed it too refuses it.
  db::Record leida, editada;
  for (int i = 0; i < Columnas().size(); ++i) {
    editada.emplace_back(Columnas()[i], valores.value(i));
    if (!leidos_.isEmpty()) leida.emplace_back(Columnas()[i], leidos_.value(i));
  }
  db::RecordSave r;
  try {
    r = db::saveRecord(MMain::ConexionPrincipal(), {"empresas", "emp_cod = ?", {Emp.toInt()}}, leida, editada);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  // The boxes by their captions in this window.
  std::vector<std::pair<QString, QString>> titulos;
  for (const QString& c : Columnas()) titulos.emplace_back(c, Mutilidades::EtiquetaDe(Campo(c)));
  r.conflicts = db::captionsOf(r.conflicts, titulos);
  if (const QString no = ModCtrl1::TextoRechazo("La empresa " + Emp, r); !no.isEmpty()) {
    seam::message(no, 64);
    return false;
  }
  leidos_ = valores;
  return true;
}

void FrmRegMerc::Tregmer_Enter() {
  auto* f = campos_["emp_regmer"];
  QString nombre;
  if (LeeXmlAeat::ExisteRegistroMercantil(f->text(), nombre, false)) {
    f->setTag(nombre);
    campos_["emp_tomo"]->setFocus();
    return;
  }
  f->setText(ModDir::ElegirDeXml("REGISTROS MERCANTILES"));
  if (f->text().isEmpty()) f->setFocus();
}

bool FrmRegMerc::Grabar() {
  auto* f = campos_["emp_regmer"];
  QString nombre;
  if (!LeeXmlAeat::ExisteRegistroMercantil(f->text(), nombre, false)) {
    if (!f->text().trimmed().isEmpty()) {
      seam::message("El registro mercantil: " + f->text() + ". No existe ", 64);
      f->clear();
      f->setFocus();
    }
    return false;
  }
  QStringList valores;
  for (const QString& c : Columnas()) valores << campos_[c]->text();
  return guarda(valores);
}

void FrmRegMerc::Borrar() {
  if (seam::message(QString::fromUtf8("¿Está seguro de borrar los datos del registro mercantíl.?"), 4 + 32) !=
      seam::Yes)
    return;
  QStringList vacios;
  for (int i = 0; i < Columnas().size(); ++i) vacios << QString();
  if (!guarda(vacios)) return;
  for (auto* c : campos_) c->clear();
  reject();
}

bool FrmRegMerc::eventFilter(QObject* o, QEvent* e) {
  if (o == campos_["emp_regmer"] && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Tregmer_Enter();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void MuestraRegistroMercantil(const QString& empresa, QWidget* parent) {
  FrmRegMerc f(parent);
  f.Emp = empresa;
  f.Carga();
  f.exec();
}

}  // namespace parties
