#include "parties/frmBusCli.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "parties/EnganchesParties.h"
#include "parties/ModDir.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace parties {

namespace {
bool esNumero(const QString& s) {
  bool ok = false;
  s.trimmed().toDouble(&ok);
  return ok && !s.trimmed().isEmpty();
}
QString como(const QString& columna, const QString& patron) {
  return columna + " LIKE " + db::quote(patron) + kEscape;
}
}  // namespace

frmBusCli::frmBusCli(QWidget* parent) : QDialog(parent) {
  setObjectName("frmBusCli");
  setWindowTitle(QStringLiteral("Escriba el nombre, N.I.F., Telefono, Población... del cliente a buscar."));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(560, 60);
  auto* h = new QHBoxLayout(this);
  auto* l = new QLabel(QStringLiteral("Cliente ...."), this);
  l->setObjectName("Label1_6");
  h->addWidget(l);
  tcli_ = new TnControl::txtLetras(this);
  tcli_->setObjectName("Tcli");
  tcli_->setLupa(true);
  tcli_->setTeclaenter(false);
  tcli_->installEventFilter(this);
  h->addWidget(tcli_, 1);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

void frmBusCli::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (TpOr.isEmpty()) TpOr = QStringLiteral("C");
  if (DesdeF9 && !DesdeDir)
    setWindowTitle("Teclee el Nombre del " + QString(TpOr == "C" ? "cliente" : "Proveedor") + " que desee localizar.");
  if (primera_ && !Texto.isEmpty()) tcli_->setText(Texto);
  primera_ = false;
}

bool frmBusCli::Busca() {
  if (TpOr.isEmpty()) TpOr = QStringLiteral("C");
  if (DesdeDir) {
    QString ndir, pais;
    const QString nif = ModDir::EligeNif(tcli_, ndir, pais);
    tcli_->setText(nif);
    if (nif.isEmpty() || nif == QLatin1String("-1")) {
      tcli_->clear();
      tcli_->setFocus();
      return false;
    }
    MNif = tcli_->text();
    Mndir = ndir;
    MPais = pais;
    accept();
    return true;
  }
  if (DesdeF9) {
    Tag = tcli_->text();
    accept();
    return true;
  }
  const QString codigo = ListaClientes(tcli_, TpOr);
  tcli_->setText(codigo);
  if (codigo.isEmpty() || codigo == QLatin1String("-1")) {
    tcli_->clear();
    tcli_->setFocus();
    return false;
  }
  Tag = codigo;
  tcli_->setText(tcli_->Tag());
  accept();
  return true;
}

void frmBusCli::Escape() {
  Tag = QStringLiteral("0");
  QDialog::reject();
}

QString frmBusCli::SqlListaClientes(const QString& t, const QString& tipo) {
  const QString tabla = tipo == QLatin1String("P") ? QStringLiteral("Proveedo") : QStringLiteral("Clientes");
  const QString nombre = ComunF::NombreCompletoSql(QString(), QStringLiteral("DirCon"));
  QString sql = "SELECT " + tabla + ".Cli_cod as Código, " + nombre + " as Nombre, DirCon.dir_raz as [Nombre Comercial], "
                "DirCon.dir_tel as Teléfono, " + tabla + ".Cli_raz as Contacto, DirCon.dir_nif as Nif, "
                "DirCon.dir_pob as Población, DirCon.dir_pro as Provincia FROM " + tabla + " " +
                ComunF::JoinDirConSql(QStringLiteral("DirCon"), tipo == QLatin1String("P") ? "P" : "C");
  const QString lit = PatronLiteral(t);
  if (t.isEmpty() || t == QLatin1String("0")) return sql;
  QStringList c;
  if (esNumero(t)) {
    c << como("DirCon.dir_tel", "%" + lit + "%") << como(tabla + ".Cli_raz", "%" + lit + "%")
      << como("DirCon.dir_nif", lit + "%");
  } else if (!t.contains(' ')) {
    for (const char* col : {"DirCon.dir_ape1", "DirCon.dir_ape2", "DirCon.dir_nom", "DirCon.dir_nif", "DirCon.dir_raz"})
      c << como(QString::fromLatin1(col), "%" + lit + "%");
    c << como(tabla + ".Cli_raz", "%" + lit + "%");
  } else {
    c << como("DirCon.dir_raz", "%" + lit + "%") << como(tabla + ".Cli_raz", "%" + lit + "%")
      << como(nombre, "%" + lit + "%");
  }
  return sql + " WHERE (" + c.join(" OR ") + ")";
}

QString frmBusCli::ListaClientes(QObject* control, const QString& tipo) {
  control->setProperty("Tag", QString());
  PeticionElegir p;
  p.sql = SqlListaClientes(control->property("text").toString(), tipo);
  p.cadena = MMain::ConexionEmpresa;
  p.orden = 1;
  p.titulo = tipo == QLatin1String("P") ? QStringLiteral("Selección de Proveedores") : QStringLiteral("Selección de Clientes");
  p.alineaciones = QStringLiteral("D,I,I,I,I,I,I,I");
  const QString elegido = AbreElegir(p).value(0);
  control->setProperty("text", elegido);
  if (elegido.isEmpty()) return {};
  const QString tabla = tipo == QLatin1String("P") ? QStringLiteral("Proveedo") : QStringLiteral("Clientes");
  const QString nombre = ComunF::NombreCompletoSql(QString(), QStringLiteral("DirCon"));
  const QString base = "SELECT " + tabla + ".Cli_cod, " + nombre + " as Nombre FROM " + tabla + " " +
                       ComunF::JoinDirConSql(QStringLiteral("DirCon"), tipo == QLatin1String("P") ? "P" : "C");
  db::RecordsetPtr rs;
  bool ok = false;
  const int codigo = elegido.trimmed().toInt(&ok);
  if (ok)
    rs = Consulta(MMain::ConexionEmpresa, base + " WHERE " + tabla + ".Cli_cod = ?", {codigo});
  else
    rs = Consulta(MMain::ConexionEmpresa, base + " WHERE " + nombre + " LIKE ?" + kEscape, {PatronLiteral(elegido) + "%"});
  if (rs->eof()) {
    seam::message(" EL " + QString(tipo == QLatin1String("P") ? "Proveedor" : "Cliente") + " especificado no Existe. ",
                  16, MMain::TituloAplicacion);
    return {};
  }
  control->setProperty("Tag", TorRCom::TextoNoNulo(rs->value(QStringLiteral("Nombre"))));
  return elegido;
}

bool frmBusCli::eventFilter(QObject* o, QEvent* e) {
  if (o == tcli_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Busca();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace parties
