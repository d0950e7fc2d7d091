#include "parties/FrmProveedo.h"
#include "parties/Consultas.h"

#include "foundation/Bancos.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/ComunFGestorDocumental.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/CuentaContable.h"
#include "parties/EnganchesParties.h"
#include "parties/Proveedo.h"
#include "parties/frmBusCli.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parties {

namespace {

struct DefCampo {
  const char* nombre;
  const char* columna;
  bool numero;
  int largo;
  const char* defecto;
  const char* etiqueta;  // empty: hidden field
  const char* ayuda;
};

const DefCampo kCampos[] = {
    {"txtNif", "Cli_Nif", false, 15, "", "", ""},
    {"txtNDirCli", "Cli_NDirCli", true, 3, "-1", "", ""},
    {"txtNDirEnv", "Cli_NDirEnv", true, 1, "0", "", ""},
    {"txtPCon", "Cli_PCon", false, 50, "", "", "Persona con quien relacionarse en la empresa."},
    {"txtBan", "Cli_ban", false, 8, "", "Banco.......", "Banco del Proveedor"},
    {"txtCta", "Cli_cta", false, 12, "", "Cuenta.", "Cuenta del banco del Proveedor"},
    {"txtTar", "Cli_tar", true, 1, "1", "Tarifa...", "Tarifa de Precios. Tarifa (1 ó 2)"},
    {"txtDto", "Cli_dto", true, 6, "0", "% Descuento.", "Porcentaje  de descuento"},
    {"txtRet", "Cli_Ret", true, 2, "", "% Retención.....", "Porcentaje de Retención. Porcentaje < 100"},
    {"Txtser", "Cli_ser", false, 2, "", "Serie........", "Serie de zerorivu"},
    {"txtSec", "Cli_sec", true, 3, "", "Sección.", "Sección"},
    {"txtCcta", "Cli_ccta", false, 11, "", "Cód Contable.",
     "Cuenta contable en Contabilidad. [F2] Siguiente código a crear de contabilidad. [F3] 430 + Cód. Proveedor"},
    {"txtRec", "Cli_rec", false, 1, "N", "Recargo (S/N).",
     "Especifica si el Cliente tiene recargo o No ( S - Si, N - No )"},
    {"txtTIva", "Cli_TIVA", false, 1, "1", "Tipo I.V.A. ..",
     "Tipo de I.V.A. del Proveedor. [ 1 ] Operaciones interiores. [ 4 ] Compensación de REAYP"},
};

bool gestionProveedores() { return MMain::GestionProveedores == "S"; }

}  // namespace

FrmProveedo::Enlaces& FrmProveedo::Ventanas() {
  static Enlaces e = [] {
    Enlaces v;
    v.Frmctacon = [](const QString&, const QString&) {
      VentanaProvisional(QStringLiteral("Cuenta contable"), QStringLiteral("Frmctacon"));
    };
    v.ActualizaVentanaOrigen = [] {};
    return v;
  }();
  return e;
}

std::function<QString(const QString&)>& FrmProveedo::BuscaProveedor() {
  static std::function<QString(const QString&)> f;
  return f;
}

FrmProveedo::FrmProveedo(QWidget* parent, const QString& codCli, const QString& tag)
    : QDialog(parent), CodCli(codCli), Tag(tag) {
  setObjectName("FrmProveedo");
  setWindowTitle("Mantenimiento de Proveedores");
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setPantaGrid(false);
  tool_->setVisibleMod(false);
  tool_->setVisibleAnt(true);
  tool_->setVisibleSig(true);
  v->addWidget(tool_);

  auto* cab = new QHBoxLayout;
  cab->addWidget(new QLabel(QString::fromUtf8("Código:"), this));
  auto* cod = new TnControl::txtLetras(this);
  cod->setObjectName("txtCodCli");
  cod->setMaxLength(15);
  cod->setTeclaenter(false);
  cod->setToolTip(QString::fromUtf8("Cód. Proveedor. [Enter] - Elegir. [+] - Entrada por N.I.F. [-] Elegir por Nombre "
                                    "Comercial. [F2] Primer código libre"));
  cod->installEventFilter(this);
  codigo_ = cod;
  campos_.insert("txtcodcli", cod);
  cab->addWidget(cod);
  cab->addWidget(new QLabel("Nombre ..", this));
  auto* nombre = new TnControl::txtLetras(this);
  nombre->setObjectName("txtNombreCliente");
  nombre->setMaxLength(50);
  nombre->setEnabled(false);
  nombre_ = nombre;
  cab->addWidget(nombre, 1);
  lblcrea_ = new QLabel(this);
  lblcrea_->setObjectName("lblcrea");
  cab->addWidget(lblcrea_);
  auto* gestion = new QPushButton("&Gestión [F11]", this);
  gestion_ = gestion;
  gestion->setObjectName("cmdGestion");
  gestion->setEnabled(false);
  cab->addWidget(gestion);
  v->addLayout(cab);

  fichas_ = new QTabWidget(this);
  fichas_->setObjectName("Fichas");
  auto* datos = new QWidget(fichas_);
  datos->setObjectName("Picdatos");
  auto* dv = new QVBoxLayout(datos);
  dir_ = new ctrlDireccion(datos);
  dir_->setObjectName("Direccion");
  dir_->LeePropiedades(8, false, true);
  dir_->setAltoTwips(2925);
  dv->addWidget(dir_);
  auto* g = new QGridLayout;
  dv->addLayout(g);
  int fila = 0, col = 0;
  for (const DefCampo& d : kCampos) {
    TnControl::TnEntrada* c = nullptr;
    if (d.numero) {
      auto* n = new TnControl::txtNum(datos);
      n->setEnteros(d.largo > 3 ? 3 : d.largo);
      n->setDecimales(QString(d.nombre) == "txtDto" ? 2 : 0);
      n->setNegativos(QString(d.nombre) == "txtNDirCli");
      c = n;
    } else {
      auto* t = new TnControl::txtLetras(datos);
      t->setTipotexto(1);
      if (QString(d.nombre) == "txtRec") t->setIncluirsolo("SNsn");
      if (QString(d.nombre) == "txtTIva") t->setIncluirsolo("14");
      if (QString(d.nombre) == "txtRec" || QString(d.nombre) == "txtTIva") t->setAlignment(Qt::AlignCenter);
      if (QString(d.nombre) == "Txtser") {
        t->setSinblancos(true);
        t->setLupa(true);
        // The look-up button opens the series list; nothing chosen keeps
        // the series there was.
        connect(t, &TnControl::txtLetras::LupaClick, this, [this, t] {
          const QString antes = t->text();
          t->clear();
          if (!ValidaCampo(t, false)) t->setText(antes);
        });
      }
      if (QString(d.nombre) == "txtCcta") t->setIncluirsolo("0123456789.");
      c = t;
    }
    c->setObjectName(d.nombre);
    c->setMaxLength(QString(d.nombre) == "txtDto" ? 6 : d.largo);
    c->setDataField(d.columna);
    c->setTabla("Proveedo");
    c->setToolTip(QString::fromUtf8(d.ayuda));
    c->setProperty("ValorDefecto", QString(d.defecto));
    c->installEventFilter(this);
    campos_.insert(QString(d.nombre).toLower(), c);
    if (*d.etiqueta == 0) {
      c->hide();
      continue;
    }
    auto* l = new QLabel(QString::fromUtf8(d.etiqueta), datos);
    l->setObjectName(QString("Label_%1").arg(d.nombre));
    g->addWidget(l, fila, col * 2);
    g->addWidget(c, fila, col * 2 + 1);
    if (QString(d.nombre) == "txtBan") {
      nomBanco_ = new QLabel(datos);
      nomBanco_->setObjectName("Tnomban");
      g->addWidget(nomBanco_, fila, 2, 1, 2);
      ++fila;
      continue;
    }
    if (QString(d.nombre) == "txtRec" || QString(d.nombre) == "txtTIva") {
      const bool gp = gestionProveedores();
      c->setVisible(QString(d.nombre) == "txtTIva" ? gp : !gp);
      l->setVisible(c->isVisibleTo(datos));
      if (QString(d.nombre) == "txtTIva") continue;
    }
    if (++col == 2) {
      col = 0;
      ++fila;
    }
  }
  fichas_->addTab(datos, "&Datos Proveedores");
  auto* pn = new QWidget(fichas_);
  auto* nv = new QVBoxLayout(pn);
  nv->addWidget(new QLabel(" NOTAS Y OBSERVACIONES DEL PROVEEDOR", pn));
  notas_ = new QPlainTextEdit(pn);
  notas_->setObjectName("Txtnotas");
  notas_->installEventFilter(this);
  nv->addWidget(notas_);
  fichas_->addTab(pn, "&Notas");
  v->addWidget(fichas_, 1);
  ayuda_ = new QLabel(this);
  ayuda_->setObjectName("TnAyu");
  v->addWidget(ayuda_);

  digitosCcta_ = MMain::DigitosCuenta != 0 ? MMain::DigitosCuenta : 11;
  Campo("txtCcta")->setMaxLength(digitosCcta_);

  connect(tool_, &TnTool::BotAna, this, &FrmProveedo::Anadir);
  connect(tool_, &TnTool::BotBor, this, &FrmProveedo::Borrar);
  connect(tool_, &TnTool::BotGra, this, [this] {
    if (notas_->hasFocus() && !codigo_->text().isEmpty()) GrabaNotas();
    GrabaProveedor();
  });
  connect(tool_, &TnTool::BotSal, this, &FrmProveedo::Salir);
  connect(tool_, &TnTool::BotAnt, this, [this] { NavegaProveedor(false); });
  connect(tool_, &TnTool::BotSig, this, [this] { NavegaProveedor(true); });
  connect(Campo("txtNif"), &QLineEdit::textChanged, gestion, [gestion](const QString& t) { gestion->setEnabled(!t.isEmpty()); });
  connect(gestion, &QPushButton::clicked, this, [this] {
    ComunF::LanzaGestorDocumental(ComunF::ArgumentosGestorDocumental(
        Campo("txtNif")->text(), nombre_->text(), "F", MMain::CifEmpresa, MMain::NomEmpresa, 1,
        QString::number(MMain::CodEmpresa), codigo_->text(), MMain::Ejercicio, false, {}, MMain::CodUsuario));
  });
  connect(fichas_, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) {
      CargaNotas();
      notas_->setEnabled(true);
      notas_->setStyleSheet("background-color: rgb(192, 255, 255);");
      notas_->setFocus();
    } else if (codigo_->isEnabled()) {
      codigo_->setFocus();
    } else {
      dir_->FocoNif();
    }
  });
  connect(dir_, &ctrlDireccion::GrabarDatos, this, [this] {
    Campo("txtPCon")->setText(dir_->PersonaContacto());
    Campo("txtBan")->setFocus();
  });
  connect(dir_, &ctrlDireccion::Encontrado, this, [this] {
    if (!esAlta_) return;
    Campo("txtNif")->setText(dir_->Nif());
    Campo("txtNDirCli")->setText(dir_->Ndir());
    Campo("txtPCon")->setText(dir_->PersonaContacto());
    const QString otro = Proveedo::ProveedorConDireccion(MMain::ConexionBDEmpresa(), dir_->Nif(), dir_->Ndir().toInt());
    if (!otro.isEmpty())
      seam::message(QString::fromUtf8("La dirección pertenece a: ") + otro + "    \n\n", 64);
  });

  Comun05::PintaFormulario(this, "Z");
  limpia(false, false);
  fichas_->setTabEnabled(1, false);
  fichas_->setCurrentIndex(0);
  tool_->Habilita(true);
  codigo_->setEnabled(CodCli.isEmpty());
  try {
    ponCodigoACrear();
    if (!CodCli.isEmpty()) {
      codigo_->setText(CodCli);
      tool_->Habilita(false);
      if (!Proveedo::Lee(MMain::ConexionBDEmpresa(), CodCli.toInt()).isEmpty()) CargaProveedor(CodCli.toInt());
    }
  } catch (const db::Error&) {
    seam::message("Error al Abrir la Tabla de Proveedores.", 16);
    cerrada_ = true;
  }
}

int FrmProveedo::exec() {
  if (cerrada_) return QDialog::Rejected;
  return QDialog::exec();
}

QString FrmProveedo::PrefijoCuenta() { return gestionProveedores() ? "400" : "430"; }

void FrmProveedo::ponCodigoACrear() {
  codigoACrear_ = Proveedo::SiguienteCodigo(MMain::ConexionBDEmpresa());
  lblcrea_->setText(" A Crear: " + QString::number(codigoACrear_));
}

void FrmProveedo::limpia(bool habilitar, bool conservar) {
  cargado_ = {};
  for (const DefCampo& d : kCampos) {
    auto* c = Campo(d.nombre);
    if (!conservar || c->text().isEmpty()) c->setText(QString(d.defecto));
    c->setEnabled(habilitar);
  }
  nomBanco_->clear();
}

void FrmProveedo::NuevoProveedor() {
  esAlta_ = false;
  leido_.clear();
  limpia(false, false);
  dir_->IniciarControles();
  nombre_->clear();
  codigo_->clear();
  codigo_->setEnabled(true);
  notas_->clear();
  fichas_->setTabEnabled(1, false);
  fichas_->setCurrentIndex(0);
  tool_->Habilita(true);
  tool_->HabiAux(true, 1);
  ponCodigoACrear();
  codigo_->setFocus();
}

void FrmProveedo::EntradaCodigo() {
  const QString texto = codigo_->text().trimmed();
  if (ElegirCodigos::EsNumerico(texto) && texto.size() > 6) {
    seam::message("El código de Proveedor no puede ser mayor de 6 dígitos", 16);
    codigo_->clear();
    return;
  }
  QString cod = codigo_->text();
  const QString r = ComunF::EligeProveedor(cod, codigo_, false, {}, {}, true);
  if (codigo_->text().startsWith('+') || codigo_->text().startsWith('*')) {
    codigo_->clear();
    return;
  }
  if (!r.isEmpty() && r != "-1") {
    codigo_->setText(r);
    esAlta_ = false;
    CargaProveedor(r.toInt());
    if (codigo_->text().isEmpty()) return;  // deleted as a row without data: waiting for a code again
    dir_->setPersonaContacto(Campo("txtPCon")->text());
  } else if (!texto.isEmpty() && ElegirCodigos::EsNumerico(texto) && r.isEmpty()) {
    codigo_->setText(ElegirCodigos::ParteEntera(texto));
    esAlta_ = true;
    PreparaAlta();
  } else {
    codigo_->clear();
    codigo_->setFocus();
    return;
  }
  tool_->Habilita(false, false, esAlta_);
  tool_->HabiAux(false, 1);
  if (!codigo_->text().isEmpty()) codigo_->setEnabled(false);
}

void FrmProveedo::PreparaAlta() {
  const QString codigo = codigo_->text();
  limpia(true, true);
  dir_->IniciarControles();
  codigo_->setText(codigo);
  Campo("txtTar")->setText("1");
  Campo("txtSec")->setText("1");
  dir_->FocoNif();
}

void FrmProveedo::CargaProveedor(std::int32_t codigo) {
  auto& c = MMain::ConexionBDEmpresa();
  const auto fila = Proveedo::Lee(c, codigo);
  limpia(true, false);
  leido_ = fila;
  cargado_ = {codigo, fila.isEmpty() ? db::Record{} : parties::IdentidadParte(c, true, codigo)};
  for (const DefCampo& d : kCampos) Campo(d.nombre)->setText(fila.value(d.columna));
  if (fila.isEmpty()) return;
  if (Campo("txtNif")->text().isEmpty()) {
    if (seam::message(QString::fromUtf8("El código de Proveedor seleccionado no tiene datos asignados.\n¿Lo Borramos?"),
                      4) == seam::Yes) {
      // The one deletion of a supplier: its notes go with it, and a delivery
      // note that names it keeps it.
      if (!Proveedo::BorraProv(codigo, codigo, c, false, cargado_.second)) {
        dir_->FocoNif();
        return;
      }
      NuevoProveedor();
      codigo_->setFocus();
    } else {
      dir_->FocoNif();
    }
    return;
  }
  dir_->CargaDatos(Campo("txtNif")->text(), static_cast<quint8>(Campo("txtNDirCli")->text().toInt()), {});
  nombre_->setText(dir_->NombreCompleto());
  dir_->setPersonaContacto(Campo("txtPCon")->text());
  notas_->clear();
  if (fichas_->currentIndex() == 1) CargaNotas();
  // The bank check of the field shows the bank's name; its picker acts as
  // on Enter (an empty code opens the bank list, an unknown one is offered
  // for creation). Its result does not stop the load.
  ValidaCampo(Campo("txtBan"), false);
  fichas_->setTabEnabled(1, true);
  codigo_->setEnabled(false);
}

bool FrmProveedo::ValidaCampo(TnControl::TnEntrada* campo, bool todo) {
  auto es = [&](const char* nombre) { return todo || campo->objectName().compare(nombre, Qt::CaseInsensitive) == 0; };
  auto* ban = Campo("txtBan");
  auto* cta = Campo("txtCta");
  if (es("txtBan")) {
    const QString r = ComunF::EligeBanco(ban, true);
    ban->setText(r);
    if (r.isEmpty()) {
      nomBanco_->clear();
      ban->setFocus();
      return false;
    }
    nomBanco_->setText(ban->Tag());
  }
  if (es("txtCta")) {
    if (!ban->text().trimmed().isEmpty() && cta->text().trimmed().isEmpty()) {
      seam::message("Debe especificar la cuenta del Banco.", 16);
      cta->setFocus();
      return false;
    }
    if (!(ban->text() + cta->text()).trimmed().isEmpty()) {
      QString calculados;
      if (!Mutilidades::CompruebaCcc(ban->text(), cta->text(), calculados)) {
        if (!todo) {
          seam::message(QString::fromUtf8("Código de cuenta bancaria erróneo."), 64);
        } else if (seam::message(QString::fromUtf8("Código de cuenta bancaria erróneo.\n¿Desea continuar de todas formas?"),
                                 64 + 4) != seam::Yes) {
          ban->setFocus();
          return false;
        }
      }
    }
  }
  if (es("txtTar")) {
    const QString t = Campo("txtTar")->text().trimmed();
    if (t != "1" && t != "2") {
      seam::message(QString::fromUtf8("La Tarifa tiene que ser 1 ó 2."), 16);
      Campo("txtTar")->setFocus();
      return false;
    }
  }
  if (es("Txtser")) {
    QString s = Campo("Txtser")->text();
    const QString r = ComunF::EligeSerie(s, Campo("Txtser"), {}, false);
    Campo("Txtser")->setText(r);
    if (r.isEmpty()) {
      Campo("Txtser")->setFocus();
      return false;
    }
  }
  if (es("txtRec")) {
    const QString r = Campo("txtRec")->text().toUpper();
    if (r != "S" && r != "N") {
      seam::message(QString::fromUtf8("Valores Válidos: S -> Si tiene Recargo , N -> No tiene."), 16);
      Campo("txtRec")->setFocus();
      return false;
    }
  }
  if (todo || campo == Campo("txtNif")) {
    if (Campo("txtNif")->text().trimmed().isEmpty()) {
      seam::message("El N.I.F. No puede quedar a blanco \n", 16);
      dir_->FocoNif();
      return false;
    }
  }
  if (todo) {
    if (Campo("txtNDirCli")->text().trimmed() == "-1") {
      Campo("txtNDirCli")->setText("0");
      Campo("txtNDirEnv")->setText("0");
    }
    if (Campo("txtNDirEnv")->text().trimmed().isEmpty()) Campo("txtNDirEnv")->setText("0");
    const QString tiva = Campo("txtTIva")->text().trimmed();
    if (tiva.isEmpty() || tiva == "0") Campo("txtTIva")->setText("1");
  }
  return true;
}

bool FrmProveedo::GrabaProveedor() {
  if (codigo_->isEnabled() || codigo_->text().isEmpty()) return false;
  Campo("txtNif")->setText(dir_->Nif());
  Campo("txtNDirCli")->setText(dir_->Ndir());
  if (!ValidaCampo(Campo("txtNif"), true)) return false;
  ayuda_->setText("GRABANDO PROVEEDOR " + codigo_->text());
  Campo("txtPCon")->setText(dir_->PersonaContacto());
  try {
    // The person first, so that the supplier row never names a person the
    // register does not hold.
    if (!dir_->Grabar()) return false;
    Campo("txtNif")->setText(dir_->Nif());
    Campo("txtNDirCli")->setText(dir_->Ndir());
    QMap<QString, QString> valores;
    std::vector<std::pair<QString, QString>> titulos;  // a refusal names the boxes by their captions
    valores.insert("Cli_cod", codigo_->text());
    for (const DefCampo& d : kCampos) {
      valores.insert(d.columna, Campo(d.nombre)->text());
      titulos.emplace_back(d.columna, Mutilidades::EtiquetaDe(Campo(d.nombre)));
    }
    if (const QString no = Proveedo::Graba(MMain::ConexionBDEmpresa(), valores, esAlta_, leido_, titulos);
        !no.isEmpty()) {
      // Deleted or changed meanwhile elsewhere: nothing of the row was
      // written; what was typed stays on screen.
      seam::message(no, 64);
      return false;
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    if (!Tag.isEmpty()) close(); else NuevoProveedor();
    return false;
  }
  const QString cuenta = Campo("txtCcta")->text();
  if (::CuentaContable::PideCrear(cuenta) &&
      seam::message(" Creamos/Modificamos el Proveedor en Contabilidad", 32 + 4) == seam::Yes)
    Ventanas().Frmctacon(codigo_->text(), cuenta);
  if (!CodCli.isEmpty()) {
    Ventanas().ActualizaVentanaOrigen();
    close();
  } else if (!Tag.isEmpty()) {
    close();
  } else {
    NuevoProveedor();
  }
  return true;
}

void FrmProveedo::NavegaProveedor(bool siguiente) {
  bool ok = false;
  const int actual = codigo_->text().trimmed().toInt(&ok);
  const std::int32_t r = Proveedo::Navega(MMain::ConexionBDEmpresa(), ok ? actual : 0, siguiente);
  if (r != 0) {
    codigo_->setText(QString::number(r));
    esAlta_ = false;
    CargaProveedor(r);
    tool_->Habilita(false, false, false);
    tool_->HabiAux(false, 1);
  }
  if (fichas_->currentIndex() == 0)
    dir_->FocoNif();
  else
    notas_->setFocus();
}

void FrmProveedo::Borrar() {
  const int codigo = codigo_->text().toInt();
  // The supplier loaded; one this window saved without loading it since is
  // the one under its code before the question.
  db::Connection& c = MMain::ConexionBDEmpresa();
  if (Proveedo::BorraProv(codigo, codigo, c, true,
                          cargado_.first == codigo ? cargado_.second : parties::IdentidadParte(c, true, codigo)))
    NuevoProveedor();
}

void FrmProveedo::Anadir() {
  codigo_->setEnabled(true);
  codigo_->setText(QString::number(codigoACrear_));
  EntradaCodigo();
}

void FrmProveedo::Salir() {
  if (codigo_->text().isEmpty() || !Tag.isEmpty() || !CodCli.isEmpty()) {
    close();
    return;
  }
  if (notas_->hasFocus()) {
    GrabaNotas();
    fichas_->setCurrentIndex(0);
  }
  NuevoProveedor();
}

void FrmProveedo::CargaNotas() {
  notas_->clear();
  try {
    notas_->setPlainText(Proveedo::LeeNotas(MMain::ConexionBDEmpresa(), codigo_->text().toInt()));
    notasLeidas_ = {codigo_->text().toInt(), notas_->toPlainText()};
    proveedorLeido_ = parties::IdentidadParte(MMain::ConexionBDEmpresa(), true, codigo_->text().toInt());
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
  }
}

void FrmProveedo::GrabaNotas() {
  if (codigo_->text().isEmpty()) return;
  const std::int32_t codigo = codigo_->text().toInt();
  const QString notas = notas_->toPlainText();
  const QString* leidas = notasLeidas_ && notasLeidas_->first == codigo ? &notasLeidas_->second : nullptr;
  QString no;
  try {
    no = Proveedo::GrabaNotas(MMain::ConexionBDEmpresa(), codigo, notas, leidas, leidas ? proveedorLeido_ : db::Record{});
  } catch (const db::Error& e) {
    no = db::UserText(e);
  }
  if (!no.isEmpty()) {
    // Nothing written: what was typed stays in the box.
    seam::message(no, 64);
    return;
  }
  notasLeidas_ = {codigo, notas};
}

void FrmProveedo::CuentaContable(int tecla) {
  auto* c = Campo("txtCcta");
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    QString t = c->text();
    c->setText(ComunF::CompruebaCuenta(t, digitosCcta_));
  } else if (tecla == Qt::Key_F3 && MMain::DigitosCuenta != 0) {
    c->setText(::CuentaContable::DelCodigo(PrefijoCuenta(), codigo_->text(), digitosCcta_));
  } else if (tecla == Qt::Key_F2 && c->text().isEmpty()) {
    c->setText(::CuentaContable::Siguiente(PrefijoCuenta()));
  }
}

void FrmProveedo::PrimerCodigoLibre() {
  const std::int32_t r = Proveedo::PrimerCodigoLibre(MMain::ConexionBDEmpresa());
  if (r != 0) seam::message(QString::fromUtf8("Primer código libre: ") + QString::number(r), 0);
}

void FrmProveedo::BusquedaRapida(const QString& texto) {
  QString codigo;
  if (BuscaProveedor()) {
    codigo = BuscaProveedor()(texto);
  } else {
    frmBusCli b(this);
    b.TpOr = "P";
    b.Texto = texto;
    b.exec();
    codigo = b.Tag;
  }
  if (codigo.trimmed().isEmpty() || codigo.trimmed() == "0") return;
  if (!codigo_->isEnabled()) Salir();
  codigo_->setEnabled(true);
  codigo_->setText(codigo.trimmed());
  EntradaCodigo();
}

void FrmProveedo::keyReleaseEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() == Qt::ControlModifier;
  if (ctrl && (e->key() == Qt::Key_A || e->key() == Qt::Key_Minus)) {
    NavegaProveedor(false);
    return;
  }
  if (ctrl && (e->key() == Qt::Key_S || e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal)) {
    NavegaProveedor(true);
    return;
  }
  switch (e->key()) {
    case Qt::Key_PageDown:
      if (!codigo_->isEnabled()) GrabaProveedor();
      return;
    case Qt::Key_F2:
      PrimerCodigoLibre();
      return;
    case Qt::Key_F5:
      BusquedaRapida({});
      return;
    case Qt::Key_F11:
      if (gestion_->isEnabled()) gestion_->click();
      return;
    case Qt::Key_Escape:
      Salir();
      return;
    default:
      QDialog::keyReleaseEvent(e);
  }
}

bool FrmProveedo::eventFilter(QObject* o, QEvent* e) {
  if (o == notas_ && e->type() == QEvent::FocusOut && !codigo_->text().isEmpty()) GrabaNotas();
  if (o == notas_ && e->type() == QEvent::FocusIn) ayuda_->setText("Notas y observaciones del Proveedor.");
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (o == codigo_ && enter) {
    EntradaCodigo();
    return true;
  }
  if (o == Campo("txtCcta") && (enter || k == Qt::Key_F2 || k == Qt::Key_F3)) {
    CuentaContable(k);
    return !enter;
  }
  if (o == Campo("txtSec") && enter) {
    GrabaProveedor();
    return true;
  }
  if (enter) {
    for (const char* n : {"txtBan", "txtCta", "Txtser"})
      if (o == Campo(n) && !ValidaCampo(Campo(n), false)) return true;
  }
  if (o == Campo("txtBan") && k == Qt::Key_Up) {
    dir_->SeleccionarUltimo();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void InstalaProveedores() {
  ElegirCodigos::Aperturas().FrmProveedo = [](const ElegirCodigos::Alta& alta) {
    FrmProveedo f(nullptr, {}, alta.tag);
    f.Campo("txtCodCli")->setText(alta.codigo);
    if (!alta.nif.isEmpty()) f.Campo("txtNif")->setText(alta.nif);
    if (alta.tag == "crea_cli") f.EntradaCodigo();
    f.exec();
    return f.Tag;
  };
}

}  // namespace parties
