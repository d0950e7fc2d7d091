#include "parties/FrmcliFac.h"

#include "foundation/Bancos.h"

#include "foundation/ComunF.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/ComunFGestorDocumental.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "parties/EnganchesParties.h"
#include "parties/FrmcliFacLogica.h"
#include "parties/ModCli.h"
#include "parties/Vnif.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "parties/frmBusCli.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/CierreAlAbrir.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parties {

namespace {
constexpr int kCritico = 16, kPregunta = 32, kInformacion = 64, kSiNo = 4, kSi = 6;
const QString kTitulo = QStringLiteral("Mantenimiento de clientes y colaboradores") + QString(51, ' ') +
                        QStringLiteral("<F5 Busqueda rápida>");
// The focused combo's light cyan.
const QColor kColorFoco(192, 255, 255);
void pinta(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, color);
  p.setColor(QPalette::Button, color);
  w->setPalette(p);
}
const QString kTituloCorto =
    QStringLiteral("Mantenimiento de clientes y colaboradores") + QString(19, ' ') + QStringLiteral("<F5 Busqueda rápida>");
}  // namespace

FrmcliFac::Enlaces& FrmcliFac::Ventanas() {
  static Enlaces e = [] {
    Enlaces v;
    v.FrmMandato = [](const QString&, const QString&, const QString&, const QString&) {
      VentanaProvisional(QStringLiteral("Mandato"), QStringLiteral("FrmMandato"));
    };
    v.Frmasig = [](std::int32_t) {
      VentanaProvisional(QStringLiteral("Conceptos asignados"), QStringLiteral("Frmasig"));
    };
    v.frmDatCont = [](std::int32_t) {
      VentanaProvisional(QStringLiteral("Datos contables"), QStringLiteral("frmDatCont"));
    };
    v.Frmctacon = [](std::int32_t, const QString&) {
      VentanaProvisional(QStringLiteral("Cuenta contable"), QStringLiteral("Frmctacon"));
    };
    v.FrmExtracto = [](const QString&) {
      VentanaProvisional(QStringLiteral("Extracto"), QStringLiteral("FrmExtracto"));
    };
    v.frmDirFac = [](const QString&, const QString&) {
      VentanaProvisional(QStringLiteral("Direcciones"), QStringLiteral("frmDirFac"));
    };
    v.frmTarFac = [](std::int32_t) {
      VentanaProvisional(QStringLiteral("Tarifas del cliente"), QStringLiteral("frmTarFac"));
    };
    v.FrmFicCli = [](std::int32_t, const QString&) {
      VentanaProvisional(QStringLiteral("Ficha cliente"), QStringLiteral("FrmFicCli"));
    };
    v.ActualizaVentanaOrigen = [] {};
    return v;
  }();
  return e;
}

TnControl::TnEntrada* FrmcliFac::campo(const QString& nombre, const QString& columna, int largo, QWidget* padre,
                                       bool numero, const QString& defecto) {
  TnControl::TnEntrada* e;
  if (numero) {
    auto* n = new TnControl::txtNum(padre);
    n->setDecimales(0);
    e = n;
  } else {
    auto* t = new TnControl::txtLetras(padre);
    if (largo > 0) t->setMaxLength(largo);
    t->setTipotexto(0);
    if (!defecto.isEmpty()) t->setValorDefecto(defecto);
    e = t;
  }
  e->setObjectName(nombre);
  if (!columna.isEmpty()) {
    e->setDataField(columna);
    e->setTabla(QStringLiteral("Clientes"));
  }
  e->installEventFilter(this);
  campos_.insert(nombre.toLower(), e);
  return e;
}

FrmcliFac::FrmcliFac(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmcliFac");
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleMod(false);
  tool_->setPantaGrid(false);  // a record card: delete, previous and next while a client is shown
  v->addWidget(tool_);

  auto* cab = new QHBoxLayout;
  cab->addWidget(new QLabel(QStringLiteral("Código ..."), this));
  auto* cod = campo("txtCodCli", "Cli_cod", 15, this);
  static_cast<TnControl::txtLetras*>(cod)->setIncluir("*/");
  cab->addWidget(cod);
  cab->addWidget(new QLabel(QStringLiteral("Nombre .."), this));
  auto* nom = campo("txtNombreCliente", {}, 0, this);
  nom->setLocked(true);
  cab->addWidget(nom, 1);
  auto* lblCod2 = new QLabel(QStringLiteral("Código 2:"), this);
  lblCod2->setObjectName("LblCod2");
  cab->addWidget(lblCod2);
  auto* cod2 = campo("txtCod2", "cli_cod2", 15, this);
  cab->addWidget(cod2);
  lblCod2->setVisible(false);
  cod2->setVisible(false);
  lblcrea_ = new QLabel(this);
  lblcrea_->setObjectName("lblcrea");
  cab->addWidget(lblcrea_);
  v->addLayout(cab);

  auto* botones = new QHBoxLayout;
  auto boton = [&](const char* n, const QString& t) {
    auto* b = new QPushButton(t, this);
    b->setObjectName(n);
    botones->addWidget(b);
    return b;
  };
  cmdVerCliBaja_ = boton("CmdVerCliBaja", QStringLiteral("Clientes de Baja"));
  cmdExtracto_ = boton("cmdExtracto", QStringLiteral("Extracto"));
  cmdGestion_ = boton("cmdGestion", QStringLiteral("&Gestión [F11]"));
  cmdConAsig_ = boton("cmdConAsig", QStringLiteral("&Conceptos asignados"));
  cmdDatCon_ = boton("cmdDatCon", QStringLiteral("Da&tos contables [F8]"));
  cmdFicha_ = boton("CmdFicha", QStringLiteral("&Ficha cliente"));
  auto* tarifas = boton("Image20", QStringLiteral("Tarifas"));
  botones->addStretch();
  lblEnlace_ = new QLabel(this);
  lblEnlace_->setObjectName("lblEnlaceEtiqueta");
  lblEnlace_->setText("<a href=\"#\">" + FrmcliFacLogica::DirectorioEntidades().toHtmlEscaped() + "</a>");
  lblEnlace_->setToolTip(QStringLiteral("Direcctorio de entidades."));
  connect(lblEnlace_, &QLabel::linkActivated, this, &FrmcliFac::ClickEnlace);
  v->addLayout(botones);

  fichas_ = new QTabWidget(this);
  fichas_->setObjectName("Fichas");
  // The link stands beside the tabs: beside the seven buttons it would widen
  // the card past a 1280-pixel screen at a desktop's font, and beside the
  // code it would leave the name too little room for a person's whole name.
  fichas_->setCornerWidget(lblEnlace_, Qt::TopRightCorner);
  // ---- tab 0: person, commercial and bank data ----
  auto* picdatos = new QWidget;
  picdatos->setObjectName("Picdatos");
  auto* g0 = new QGridLayout(picdatos);
  direccion_ = new ctrlDireccion(picdatos);
  direccion_->setObjectName("Direccion");
  // The client layout of the block: sex, birth date and representative are
  // this window's own fields, so the block neither shows nor asks for them.
  direccion_->LeePropiedades(8, false, true);
  direccion_->setAltoTwips(2925);
  g0->addWidget(direccion_, 0, 0, 1, 6);
  int f = 1;
  auto fila = [&](QGridLayout* g, int& r, int c, const QString& etiqueta, QWidget* w, int ancho = 1) {
    auto* l = new QLabel(etiqueta, w->parentWidget());
    l->setObjectName("lbl_" + w->objectName());
    l->setBuddy(w);  // the box's name in a refusal
    g->addWidget(l, r, c);
    g->addWidget(w, r, c + 1, 1, ancho);
  };
  cmbcola_ = new QComboBox(picdatos);
  cmbcola_->setObjectName("Cmbcola");
  cmbcola_->addItems({"CLIENTE", "COLABORADOR"});
  cmbfac_ = new QComboBox(picdatos);
  cmbfac_->setObjectName("Cmbfac");
  cmbfac_->addItems({"CLIENTE", "COLABORADOR"});
  fila(g0, f, 0, QStringLiteral("Cliente/Colaborador"), cmbcola_);
  fila(g0, f, 2, QStringLiteral("Duderear a:"), cmbfac_);
  ++f;
  fraCola_ = new QFrame(picdatos);
  fraCola_->setObjectName("fraCola");
  auto* hc = new QHBoxLayout(fraCola_);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(new QLabel(QStringLiteral("Colaborador"), fraCola_));
  hc->addWidget(campo("txtAgeCod", "Age_cod", 15, fraCola_));
  Campo("txtAgeCod")->setToolTip(
      QStringLiteral("Código de Agente.  [0] - Sin Agente.   [En Blanco] - Elegir.    [Carácter] - Selección Específica."));
  lblNomAge_ = new QLabel(fraCola_);
  lblNomAge_->setObjectName("lblNomAge");
  hc->addWidget(lblNomAge_, 1);
  fraTipo_ = new QFrame(picdatos);
  fraTipo_->setObjectName("fraTipo");
  auto* ht = new QHBoxLayout(fraTipo_);
  ht->setContentsMargins(0, 0, 0, 0);
  ht->addWidget(new QLabel(QStringLiteral("Tipo"), fraTipo_));
  ht->addWidget(campo("txtTipo", "Cli_Tipo", 3, fraTipo_, true));
  lblTipo_ = new QLabel(fraTipo_);
  lblTipo_->setObjectName("lblTipoCliente");
  ht->addWidget(lblTipo_, 1);
  g0->addWidget(fraCola_, f, 0, 1, 3);
  g0->addWidget(fraTipo_, f, 3, 1, 3);
  fraTipo_->hide();
  ++f;
  fila(g0, f, 0, QStringLiteral("Tarifa ......"), campo("txtTar", "Cli_tar", 1, picdatos, true));
  fila(g0, f, 2, QStringLiteral("Dto. ........."), campo("txtDto", "Cli_dto", 7, picdatos, true));
  fila(g0, f, 4, QStringLiteral("Retención ..."), campo("txtRet", "Cli_Ret", 6, picdatos, true));
  ++f;
  auto* lblRec = new QLabel(QStringLiteral("Recargo (S/N)."), picdatos);
  lblRec->setObjectName("lblRec");
  g0->addWidget(lblRec, f, 0);
  g0->addWidget(campo("txtRec", "Cli_rec", 1, picdatos, false, "N"), f, 1);
  g0->addWidget(campo("txtTIva", "Cli_TIVA", 1, picdatos, false, "1"), f, 1);
  Campo("txtTIva")->hide();
  fila(g0, f, 2, QStringLiteral("Serie ........"), campo("Txtser", "Cli_ser", 2, picdatos));
  fila(g0, f, 4, QStringLiteral("Sección ....."), campo("txtSec", "Cli_sec", 3, picdatos));
  ++f;
  cmbbanco_ = new QComboBox(picdatos);
  cmbbanco_->setObjectName("Cmbbanco");
  // The bank, its code and its account across three columns.
  fila(g0, f, 0, QStringLiteral("B. Abono"), cmbbanco_, 3);
  cmbintra_ = new QComboBox(picdatos);
  cmbintra_->setObjectName("CmbIntra");
  cmbintra_->addItems(FrmcliFacLogica::TiposVenta());
  cmbintra_->setToolTip(QStringLiteral("Seleccione el Tipo de Venta"));
  // The sale types' long texts on a row of their own, across the card.
  ++f;
  fila(g0, f, 0, QStringLiteral("Tipo venta"), cmbintra_, 3);
  ++f;
  fila(g0, f, 0, QStringLiteral("Banco ......"), campo("txtBan", "Cli_ban", 8, picdatos));
  tnomban_ = new QLabel(picdatos);
  tnomban_->setObjectName("Tnomban");
  g0->addWidget(tnomban_, f, 2, 1, 2);
  // Room for a whole account typed or pasted here: the check splits it.
  fila(g0, f, 4, QStringLiteral("Cuenta ....."), campo("txtCta", "Cli_cta", 24, picdatos));
  ++f;
  fila(g0, f, 0, QStringLiteral("IBAN ........"), campo("TxtIban", "Iban", 34, picdatos), 2);
  fila(g0, f, 3, QStringLiteral("BIC ..."), campo("TxtBic", "Bic", 11, picdatos));
  lblMandato_ = new QLabel(QStringLiteral("<a href=\"#\">Datos mandato</a>"), picdatos);
  lblMandato_->setObjectName("LblMandato");
  connect(lblMandato_, &QLabel::linkActivated, this, &FrmcliFac::ClickMandato);
  g0->addWidget(lblMandato_, f, 5);
  ++f;
  auto* ccta = campo("txtCcta", "Cli_ccta", 11, picdatos);
  ccta->setToolTip(QStringLiteral("Cuenta contable en Contabilidad. [F2] Siguiente código a crear de contabilidad. "
                                  "[F3] 43000 + Cód. Cliente"));
  fila(g0, f, 0, QStringLiteral("Cta. contable"), ccta);
  fila(g0, f, 2, QStringLiteral("Soporte ....."), campo("txtSop", "Cli_sop", 9, picdatos));
  g0->setRowStretch(f + 1, 1);
  fichas_->addTab(ui::Desplazable(picdatos), QStringLiteral("&Datos clientes"));

  // ---- tab 1: notes ----
  notas_ = new QPlainTextEdit;
  notas_->setObjectName("Txtnotas");
  notas_->installEventFilter(this);
  fichas_->addTab(notas_, QStringLiteral("&Notas"));

  // ---- tab 2: the rest ----
  auto* picdatos1 = new QWidget;
  picdatos1->setObjectName("Picdatos1");
  auto* g2 = new QGridLayout(picdatos1);
  f = 0;
  fila(g2, f, 0, QStringLiteral("Día de pago ."), campo("txtPago", "Cli_pago", 2, picdatos1, true));
  fila(g2, f, 2, QStringLiteral("Aplazamiento"), campo("txtAplaza", "Cli_aplaza", 3, picdatos1, true));
  fila(g2, f, 4, QStringLiteral("Persona contacto"), campo("txtPCon", "Cli_PCon", 50, picdatos1));
  ++f;
  fila(g2, f, 0, QStringLiteral("Fecha nacim."), campo("txtFNaci", {}, 10, picdatos1));
  fila(g2, f, 2, QStringLiteral("Sexo ........"), campo("txtSexo", {}, 1, picdatos1));
  ++f;
  fila(g2, f, 0, QStringLiteral("N.I.F. Repres."), campo("txtRepCif", "Cli_RepNif", 15, picdatos1));
  fila(g2, f, 2, QStringLiteral("Dir. Repres."), campo("txtNDirRep", "Cli_NDirRep", 3, picdatos1, true));
  cmdEnvR_ = new QPushButton(QStringLiteral("..."), picdatos1);
  cmdEnvR_->setObjectName("CmdEnvR");
  g2->addWidget(cmdEnvR_, f, 4);
  ++f;
  fila(g2, f, 0, QStringLiteral("Nombre Repres."), campo("txtRepNom", {}, 50, picdatos1));
  fila(g2, f, 2, QStringLiteral("Acreditación."), campo("txtRepCon", {}, 20, picdatos1));
  fila(g2, f, 4, QStringLiteral("C.Rep.."), campo("txtRepDoc", {}, 50, picdatos1));
  ++f;
  fila(g2, f, 0, QStringLiteral("Cliente de baja"), campo("txtCliBaja", "Cli_Baja", 1, picdatos1, false, "N"));
  lblBaja_ = new QLabel(QStringLiteral("Cliente de BAJA"), picdatos1);
  lblBaja_->setObjectName("LblBaja");
  lblBaja_->hide();
  g2->addWidget(lblBaja_, f, 2);
  fila(g2, f, 4, QStringLiteral("Cliente moroso .............."), campo("txtMoroso", "Cli_Mor", 1, picdatos1, false, "N"));
  ++f;
  fila(g2, f, 0, QStringLiteral("Tipo act. P.V.P ........."), campo("txtTarAct", "Cli_TarAct", 1, picdatos1, true));
  fila(g2, f, 2, QStringLiteral("Duderear a colaborador. ..."),
       campo("txtFacAColab", "Cli_FacCola", 1, picdatos1, false, "N"));
  fila(g2, f, 4, QStringLiteral("Duderear agrupado"), campo("txtFacAgr", "Cli_FacAgr", 1, picdatos1, false, "N"));
  ++f;
  fila(g2, f, 0, QStringLiteral("Part. comunidad"), campo("txtPartComu", "Cli_PartComu", 6, picdatos1, true));
  fila(g2, f, 2, QStringLiteral("Clave impresión"), campo("txtClaImp", "Cli_ClaImp", 5, picdatos1));
  fila(g2, f, 4, QStringLiteral("Cód. Cliente Anterior ."), campo("txtCodAnt", "Cli_CodAnt", 15, picdatos1));
  ++f;
  fila(g2, f, 0, QStringLiteral("Comentario"), campo("txtComentario", "Cli_Comen", 150, picdatos1), 5);
  ++f;
  fila(g2, f, 0, QStringLiteral("Referencia 1"), campo("txtCliRef1", "Cli_Refer1", 100, picdatos1), 2);
  fila(g2, f, 3, QStringLiteral("Referencia 2"), campo("txtCliRef2", "Cli_Refer2", 100, picdatos1), 2);
  ++f;
  const char* centros[4][4] = {{"Receptor", "txtCodCentAdm0", "Cli_CodOrgGes", "Cli_DesOrgGes"},
                               {"Fiscal", "txtCodCentAdm1", "Cli_CodOfiCon", "Cli_DesOfiCon"},
                               {"Pagador", "txtCodCentAdm2", "Cli_CodUniTra", "Cli_DesUniTra"},
                               {"Opcional", "txtCodCentAdm3", "Cli_CodOrgPro", "Cli_DesOrgPro"}};
  for (int i = 0; i < 4; ++i, ++f) {
    fila(g2, f, 0, QString::fromUtf8(centros[i][0]), campo(centros[i][1], centros[i][2], 10, picdatos1));
    fila(g2, f, 2, QString(), campo(QStringLiteral("txtDescCentAdm%1").arg(i), centros[i][3], 130, picdatos1), 3);
  }
  g2->setRowStretch(f + 1, 1);
  fichas_->addTab(ui::Desplazable(picdatos1), QStringLiteral("&Auxiliares"));
  v->addWidget(fichas_, 1);

  // Hidden fields: the person's key and the mirrors of the combos.
  for (auto [n, c, num] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
           {"txtNif", "Cli_Nif", false},
           {"txtNDirCli", "Cli_NDirCli", false},
           {"txtNDirEnv", "Cli_NDirEnv", false},
           {"txtImpDirEnv", "Cli_IFDirEnv", false},
           {"txtCliCola", "Cli_Cola", true},
           {"txtFact", "Cli_Fact", true},
           {"txtBEmp", "Cli_bemp", true},
           {"txtTVenta", "Cli_TVenta", false},
           {"txtBasu", "", false}}) {
    auto* e = campo(n, c, 15, this, num);
    e->hide();
  }
  static_cast<TnControl::txtLetras*>(Campo("txtImpDirEnv"))->setValorDefecto("N");

  ayuda_ = new TnControl::TnMensa(this);
  ayuda_->setObjectName("TnAyu");
  v->addWidget(ayuda_);
  // Designed at 1040 x 820, and as wide as the address block and the rows
  // under it ask at the desktop's font, with room for the scroll bar of a
  // tab taller than the screen leaves; on a smaller screen the tabs scroll.
  const int anchoBarra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  ui::AjustaAPantalla(this, QSize(std::max(1040, sizeHint().width() + anchoBarra), 820));

  connect(tool_, &TnTool::BotAna, this, [this] {
    Campo("txtCodCli")->setText(QString::number(FrmcliFacLogica::CodigoACrear()));
    EnterCodigo();
  });
  connect(tool_, &TnTool::BotBor, this, &FrmcliFac::Borrar);
  connect(tool_, &TnTool::BotGra, this, [this] {
    if (focusWidget() == notas_ && !Campo("txtCodCli")->text().isEmpty())
      GrabaNotas();
    GrabaCliente();
  });
  connect(tool_, &TnTool::BotSal, this, &FrmcliFac::Salir);
  connect(tool_, &TnTool::BotAnt, this, [this] { NavegaCliente(false); });
  connect(tool_, &TnTool::BotSig, this, [this] { NavegaCliente(true); });
  connect(cmbcola_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ClickCmbcola(); });
  connect(cmdFicha_, &QPushButton::clicked, this, &FrmcliFac::ClickCmdFicha);
  connect(cmdVerCliBaja_, &QPushButton::clicked, this, &FrmcliFac::ClickCmdVerCliBaja);
  connect(cmdDatCon_, &QPushButton::clicked, this, &FrmcliFac::ClickCmdDatCon);
  connect(cmdExtracto_, &QPushButton::clicked, this, &FrmcliFac::ClickCmdExtracto);
  connect(cmdConAsig_, &QPushButton::clicked, this, &FrmcliFac::ClickCmdConAsig);
  connect(cmdEnvR_, &QPushButton::clicked, this, &FrmcliFac::ClickCmdEnvR);
  connect(cmdGestion_, &QPushButton::clicked, this, &FrmcliFac::ClickCmdGestion);
  connect(tarifas, &QPushButton::clicked, this, &FrmcliFac::ClickImage20);
  connect(fichas_, &QTabWidget::tabBarClicked, this, &FrmcliFac::MuestraFicha);
  connect(Campo("txtRepCif"), &QLineEdit::textChanged, this,
          [this](const QString& t) { cmdEnvR_->setEnabled(!t.isEmpty()); });
  connect(Campo("txtNif"), &QLineEdit::textChanged, this,
          [this](const QString& t) { cmdGestion_->setEnabled(!t.isEmpty()); });
  connect(Campo("txtCcta"), &QLineEdit::textChanged, this, [this](const QString& t) {
    cmdExtracto_->setEnabled(MMain::EmpresaConta > 0 &&
                             (MMain::AplicacionConta == "O" || t.size() == MMain::DigitosCuenta));
  });
  connect(direccion_, &ctrlDireccion::GrabarDatos, this, [this] {
    Campo("txtPCon")->setText(direccion_->PersonaContacto());
    cmbbanco_->setFocus();
  });
  connect(direccion_, &ctrlDireccion::Encontrado, this, [this] {
    if (!esAlta_) return;
    Campo("txtNif")->setText(direccion_->Nif());
    Campo("txtNDirCli")->setText(direccion_->Ndir());
    Campo("txtFNaci")->setText(direccion_->FechaNacimiento());
    Campo("txtSexo")->setText(direccion_->Sexo());
    Campo("txtRepCif")->setText(direccion_->NifRep());
    Campo("txtRepNom")->setText(direccion_->NomRep());
    Campo("txtRepCon")->setText(direccion_->ConRep());
    Campo("txtRepDoc")->setText(direccion_->DocRep());
    Campo("txtPCon")->setText(direccion_->PersonaContacto());
    const QString otro = FrmcliFacLogica::ClienteConDireccion(Campo("txtNif")->text(),
                                                              Campo("txtNDirCli")->text().toInt(), esAlta_);
    if (!otro.isEmpty()) ModMsgBox::MuestraMensaje("La dirección pertenece a: " + otro + "    \n\n", kInformacion);
  });
  for (QWidget* w : std::initializer_list<QWidget*>{cmbcola_, cmbfac_, cmbbanco_, cmbintra_})
    w->installEventFilter(this);

  // ---- load ----
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  digitosCcta_ = MMain::DigitosCuenta != 0 ? MMain::DigitosCuenta : 11;
  static_cast<TnControl::txtLetras*>(Campo("txtCcta"))->setMaxLength(digitosCcta_);
  for (const char* n : {"txtMoroso", "txtTarAct", "txtFacAColab", "txtCodAnt"}) {
    Campo(n)->setVisible(MMain::OpcionDirCon);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbl_") + n)) l->setVisible(MMain::OpcionDirCon);
  }
  setWindowTitle(kTitulo);
  ModCtrl1::LimpiaControles(this, objectName(), false, false, QStringLiteral("Clientes"));
  if (MMain::GestionProveedores == "S") {
    lblRec->setText(QStringLiteral("Tipo I.V.A. .."));
    Campo("txtRec")->setText("N");
    Campo("txtRec")->hide();
    Campo("txtTIva")->show();
  }
  Campo("txtTIva")->setText("1");
  try {
    cmbbanco_->addItems(FrmcliFacLogica::BancosEmpresa());
  } catch (const db::Error&) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Error al Abrir la Tabla de Clientes."), kCritico);
    cerrada_ = true;
    return;
  }
  NuevoCliente();
}

std::int32_t FrmcliFac::codigo() const { return Campo("txtCodCli")->text().trimmed().toInt(); }

QString FrmcliFac::Ayuda() const { return ayuda_->text(); }

void FrmcliFac::cierra() {
  cerrada_ = true;
  ui::CierraVentana(this, QDialog::Accepted);
}

void FrmcliFac::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::MantenEnPantalla(this);
  // A refusal of the activation (no bank yet) closes it once exec() runs.
  ui::EnSuApertura abriendo(this);
  Activacion();
}

bool FrmcliFac::Activacion() {
  if (cmbbanco_->count() == 0) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral("No hay creado ningún banco para la empresa, debe crear antes los bancos"), kCritico);
    cierra();
    return false;
  }
  if (primeraActivacion_) {
    primeraActivacion_ = false;
    if (TipoForm.isEmpty()) TipoForm = QStringLiteral("Colaboradores");
    if (TipoForm.toUpper() != "CLIENTES") TipoForm = QStringLiteral("Colaborador");
    if (!CodCli.isEmpty()) {
      Campo("txtCodCli")->setText(CodCli);
      tool_->Habilita(false);
      cmdVerCliBaja_->setEnabled(false);
      if (parties::Existe(MMain::ConexionEmpresa, "SELECT cli_cod FROM Clientes WHERE cli_cod = ?",
                          {CodCli.trimmed().toInt()}))
        CargaCliente(CodCli.trimmed().toInt());
      else
        Campo("txtCodCli")->setEnabled(false);
    } else if (Tag == "crea_cli") {
      esAlta_ = true;
      PreparaAlta();
      estadoEdicion();
    }
  }
  return true;
}

void FrmcliFac::habilitaCampos(bool enabled, bool conservar) {
  ModCtrl1::LimpiaControles(this, objectName(), enabled, conservar, QStringLiteral("Clientes"));
  for (const char* n : {"txtFNaci", "txtSexo", "txtRepNom", "txtRepCon", "txtRepDoc"}) {
    if (!conservar) Campo(n)->clear();
    Campo(n)->setEnabled(enabled);
  }
}

void FrmcliFac::NuevoCliente() {
  esAlta_ = false;
  habilitaCampos(false, false);
  direccion_->IniciarControles();
  direccion_->setEnabled_(false);
  for (const char* n : {"txtNombreCliente", "txtCodCli", "txtCod2"}) Campo(n)->clear();
  Campo("txtNDirCli")->setText("-1");
  Campo("txtTipo")->setText("0");
  Campo("txtAgeCod")->setText("0");
  cmbbanco_->setCurrentIndex(-1);
  cmbcola_->setCurrentIndex(0);
  cmbfac_->setCurrentIndex(0);
  for (QWidget* w : std::initializer_list<QWidget*>{cmbbanco_, cmbcola_, cmbfac_}) w->setEnabled(false);
  Campo("txtCodCli")->setEnabled(true);
  fichas_->setTabEnabled(1, false);
  fichas_->setTabEnabled(2, false);
  fichas_->setCurrentIndex(0);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdFicha_, cmdConAsig_, cmdDatCon_, cmdEnvR_, cmdExtracto_})
    w->setEnabled(false);
  tnomban_->clear();
  lblNomAge_->clear();
  lblTipo_->clear();
  lblBaja_->hide();
  notas_->clear();
  tool_->Habilita(true);
  tool_->HabiAux(true, 1);
  cmdVerCliBaja_->setEnabled(true);
  lblcrea_->setText(" A Crear: " + QString::number(FrmcliFacLogica::CodigoACrear()));
  lblMandato_->setEnabled(false);
  Campo("txtCodCli")->setFocus();
}

void FrmcliFac::PreparaAlta() {
  habilitaCampos(true, true);
  const QString nif = Campo("txtNif")->text();
  direccion_->setEnabled_(true);
  direccion_->IniciarControles();
  if (!nif.isEmpty()) direccion_->setNif(nif);
  Campo("txtTar")->setText("1");
  Campo("txtSec")->setText("1");
  Campo("txtAgeCod")->setText("0");
  if (Campo("txtNDirCli")->text().isEmpty()) Campo("txtNDirCli")->setText("-1");
  if (cmbbanco_->count() > 0) cmbbanco_->setCurrentIndex(0);
  cmbfac_->setCurrentIndex(0);
  cmbcola_->setCurrentIndex(0);
  cmbintra_->setCurrentIndex(0);
  for (QWidget* w : std::initializer_list<QWidget*>{cmbbanco_, cmbcola_, cmbfac_}) w->setEnabled(true);
  Campo("txtTipo")->setEnabled(false);
  direccion_->FocoNif();
}

void FrmcliFac::estadoEdicion() {
  tool_->Habilita(false, false, esAlta_);
  tool_->HabiAux(false, 1);
  cmdVerCliBaja_->setEnabled(false);
  lblMandato_->setEnabled(true);
  if (!Campo("txtCodCli")->text().isEmpty()) Campo("txtCodCli")->setEnabled(false);
  if (MMain::HayCodigo2Clientes) {
    findChild<QLabel*>("LblCod2")->show();
    Campo("txtCod2")->show();
  }
}

void FrmcliFac::CargaCliente(std::int32_t cod) {
  ModSQL::CargaFormularioCadena(this, objectName(), "SELECT * FROM Clientes WHERE cli_cod = ?", MMain::ConexionEmpresa,
                                QStringLiteral("Clientes"), true, {cod});
  lblBaja_->setVisible(Campo("txtCliBaja")->text() == "S");
  direccion_->setEnabled_(true);
  if (Campo("txtNif")->text().isEmpty()) {
    if (ModMsgBox::MuestraMensaje(
            QStringLiteral("El código de cliente seleccionado no tiene datos asignados.\n¿Lo Borramos?"),
            kPregunta + kSiNo) == kSi) {
      // Refused, as any deletion of a client, while an invoice names the code.
      if (FrmcliFacLogica::BorraSinPersona(codigo(),
                                           ModCtrl1::IdentidadCargada(this, objectName(), QStringLiteral("Clientes")))) {
        NuevoCliente();
        Campo("txtCodCli")->setFocus();
        return;
      }
    }
    direccion_->FocoNif();
    return;
  }
  direccion_->CargaDatos(Campo("txtNif")->text(), quint8(Campo("txtNDirCli")->text().toInt()), QString());
  Campo("txtNombreCliente")->setText(direccion_->NombreCompleto());
  direccion_->setPersonaContacto(Campo("txtPCon")->text());
  Campo("txtSexo")->setText(direccion_->Sexo());
  Campo("txtFNaci")->setText(direccion_->FechaNacimiento());
  Campo("txtRepNom")->setText(direccion_->NomRep());
  Campo("txtRepCon")->setText(direccion_->ConRep());
  Campo("txtRepDoc")->setText(direccion_->DocRep());
  for (const char* n : {"txtRepCif", "txtRepNom", "txtRepCon", "txtRepDoc", "txtFNaci", "txtSexo"})
    Campo(n)->setEnabled(true);
  notas_->clear();
  if (fichas_->currentIndex() == 1) CargaNotas();
  ValidaCampo(Campo("txtBan"), false);
  lblNomAge_->clear();
  lblTipo_->clear();
  const QString age = Campo("txtAgeCod")->text().trimmed();
  if (age == Campo("txtCodCli")->text().trimmed()) lblNomAge_->setText(QStringLiteral("EL MISMO"));
  else if (!age.isEmpty() && age != "0") {
    auto rs = parties::Consulta(MMain::ConexionEmpresa,
                                "SELECT " + ComunF::NombreCompletoSql(QString(), "D") +
                                    " FROM Clientes C INNER JOIN Rakoval.dbo.DirCon D ON C.Cli_Nif = D.Dir_Nif AND "
                                    "C.Cli_NDirCli = D.Dir_NDir WHERE C.cli_cod = ? AND C.Cli_Cola = 1",
                                {age.toInt()});
    if (!rs->eof()) lblNomAge_->setText(rs->value(0).toString());
  }
  cmbfac_->setCurrentIndex(Campo("txtFact")->text().toInt() == 1 ? 1 : 0);
  cmbcola_->setCurrentIndex(Campo("txtCliCola")->text().toInt() == 1 ? 1 : 0);
  ClickCmbcola();
  cmbintra_->setCurrentIndex(-1);
  const QString tv = Campo("txtTVenta")->text();
  for (int i = 0; i < cmbintra_->count(); ++i)
    if (cmbintra_->itemText(i).left(1).compare(tv.isEmpty() ? " " : tv.left(1), Qt::CaseInsensitive) == 0) {
      cmbintra_->setCurrentIndex(i);
      break;
    }
  const int bemp = Campo("txtBEmp")->text().toInt();
  if (bemp == 0) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral(" No se puede cargar banco de abono. Revise los bancos en el fichero de empresas."),
        kInformacion);
    if (Campo("txtBEmp")->text().isEmpty()) cmbbanco_->setCurrentIndex(0);
  } else {
    for (int i = 0; i < cmbbanco_->count(); ++i)
      if (FrmcliFacLogica::NumeroBancoItem(cmbbanco_->itemText(i)) == bemp) {
        cmbbanco_->setCurrentIndex(i);
        break;
      }
  }
  fichas_->setTabEnabled(1, true);
  fichas_->setTabEnabled(2, true);
  cmdFicha_->setEnabled(true);
  cmdConAsig_->setEnabled(true);
  cmdDatCon_->setEnabled(MMain::ControlZerorivuGasto);
  Campo("txtCodCli")->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{cmbbanco_, cmbcola_, cmbfac_}) w->setEnabled(true);
  cmdEnvR_->setEnabled(!Campo("txtRepCif")->text().isEmpty());
  if (DesdeAsig) {
    DesdeAsig = false;
    CodCli.clear();
    tool_->Habilita(false, false, false);
    tool_->HabiAux(false, 1);
    cmdVerCliBaja_->setEnabled(false);
  }
  ActivaDuderearA();
  const QString ant = Campo("txtCodAnt")->text();
  setWindowTitle(ant == "0" ? kTitulo : kTituloCorto + QString(10, ' ') + "<Cod.Ant: " + ant.trimmed() + ">");
}

void FrmcliFac::CargaNotas() {
  notas_->clear();
  notasLeidas_.reset();
  QString notas;
  bool existe = false;
  if (!FrmcliFacLogica::LeeNotas(codigo(), notas, existe)) return;
  if (existe) notas_->setPlainText(notas);
  notasLeidas_ = {codigo(), notas_->toPlainText()};
  clienteLeido_ = parties::IdentidadParte(db::pooled(MMain::ConexionEmpresa), false, codigo());
}

void FrmcliFac::GrabaNotas() {
  const std::int32_t cod = codigo();
  const QString notas = notas_->toPlainText();
  const QString* leidas = notasLeidas_ && notasLeidas_->first == cod ? &notasLeidas_->second : nullptr;
  QString no;
  try {
    no = ModCli::GrabaNotasCliente(notas, Campo("txtCodCli")->text(), db::pooled(MMain::ConexionEmpresa), leidas,
                                   leidas ? clienteLeido_ : db::Record{});
  } catch (const db::Error& e) {
    no = db::UserText(e);
  }
  if (!no.isEmpty()) {
    // Nothing written: what was typed stays in the box.
    ModMsgBox::MuestraMensaje(no, kInformacion);
    return;
  }
  notasLeidas_ = {cod, notas};
}

void FrmcliFac::EnterCodigo() {
  auto* cod = Campo("txtCodCli");
  codigoTecleado_ = true;
  const QString t = cod->text().trimmed();
  if (ElegirCodigos::EsNumerico(t) && t.size() > 6) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El código de cliente no puede ser mayor de 6 dígitos"), kCritico);
    cod->clear();
    return;
  }
  if (t.startsWith('+')) {
    cod->clear();
    return;
  }
  QString texto = t;
  const QString r = ComunF::EligeCliente(texto, cod, false, QStringLiteral("IsNull(Cli_Baja,'')<>'S'"), QString(),
                                         false, QString());
  Tag.clear();
  if (r == "+") {
    cod->clear();
    return;
  }
  if (r != "-1" && !r.isEmpty()) {
    cod->setText(r);
    esAlta_ = false;
    CargaCliente(r.toInt());
    direccion_->setPersonaContacto(Campo("txtPCon")->text());
  } else {
    const QString c = cod->text().trimmed();
    if (c.isEmpty() || !ElegirCodigos::EsNumerico(c)) {
      cod->clear();
      cod->setFocus();
      return;
    }
    esAlta_ = true;
    PreparaAlta();
  }
  estadoEdicion();
}

void FrmcliFac::F2Codigo() { FrmcliFacLogica::MuestraPrimerLibre(); }

QWidget* FrmcliFac::focoEn(const QString& nombre) {
  QWidget* w = Campo(nombre);
  if (w) w->setFocus();
  return w;
}

bool FrmcliFac::ValidaCampo(QWidget* campo, bool registro) {
  const QString n = campo ? campo->objectName().toLower() : QString();
  auto es = [&](const char* c) { return registro || n == QString::fromLatin1(c).toLower(); };
  auto solo = [&](const char* c) { return !registro && n == QString::fromLatin1(c).toLower(); };
  // A client collected through a cash bank of the company pays cash: on save
  // the empty bank code and account take "PAG_CONT" and "CONTADO", as Enter
  // in the company bank gives them, instead of asking for a bank.
  if (registro && Campo("txtBan")->text().trimmed().isEmpty() && Campo("txtCta")->text().trimmed().isEmpty() &&
      cmbbanco_->currentIndex() >= 0 &&
      FrmcliFacLogica::EsBancoContado(FrmcliFacLogica::NumeroBancoItem(cmbbanco_->currentText()))) {
    Campo("txtBan")->setText("PAG_CONT");
    Campo("txtCta")->setText("CONTADO");
  }
  // A whole account in "Cuenta" goes to the bank code and the account; the
  // bank code so given is then checked as if typed.
  bool partida = false;
  if (es("txtCta")) {
    QString ban = Campo("txtBan")->text(), cta = Campo("txtCta")->text();
    const int r = Mutilidades::PartaCuentaCompleta(ban, cta);
    if (r < 0) {
      ModMsgBox::MuestraMensaje(Mutilidades::TextoCuentaLarga(), kInformacion);
      focoEn("txtCta");
      return false;
    }
    if (r > 0) {
      Campo("txtBan")->setText(ban);
      Campo("txtCta")->setText(cta);
      partida = true;
    }
  }
  if (es("txtBan") || partida) {
    auto* ban = Campo("txtBan");
    const QString r = ComunF::EligeBanco(ban, true);
    ban->setText(r);
    if (r.isEmpty()) {
      tnomban_->clear();
      ban->setFocus();
      return false;
    }
    tnomban_->setText(ban->Tag());
  }
  if (es("txtCta")) {
    QString foco;
    if (!FrmcliFacLogica::CompruebaCuenta(Campo("txtBan")->text(), Campo("txtCta")->text(), registro, foco)) {
      focoEn(foco);
      return false;
    }
    QString iban = Campo("TxtIban")->text(), bic = Campo("TxtBic")->text();
    FrmcliFacLogica::CalculaIbanBic(Campo("txtBan")->text(), Campo("txtCta")->text(), iban, bic);
    Campo("TxtIban")->setText(iban);
    Campo("TxtBic")->setText(bic);
  }
  if (solo("TxtIban")) {
    QString iban = Campo("TxtIban")->text(), bic = Campo("TxtBic")->text();
    FrmcliFacLogica::CalculaIbanBic(Campo("txtBan")->text(), Campo("txtCta")->text(), iban, bic);
    Campo("TxtIban")->setText(iban);
    Campo("TxtBic")->setText(bic);
  }
  if (es("txtTar") && !FrmcliFacLogica::CompruebaTarifa(Campo("txtTar")->text())) {
    focoEn("txtTar");
    return false;
  }
  if (es("Txtser")) {
    auto* ser = Campo("Txtser");
    QString c = ser->text().trimmed();
    ser->setText(ComunF::EligeSerie(c, ser, QString(), false));
    if (ser->text().isEmpty()) {
      ser->setFocus();
      return false;
    }
  }
  if (es("txtRec") && !FrmcliFacLogica::CompruebaRecargo(Campo("txtRec")->text())) {
    focoEn("txtRec");
    return false;
  }
  if (es("txtPago") && !FrmcliFacLogica::CompruebaPago(Campo("txtPago")->text())) {
    focoEn("txtPago");
    return false;
  }
  bool tipoBien = true;
  if (es("txtTipo") && Campo("txtCliCola")->text().toInt() == 1) {
    if (!ModCli::ValidaTipoCliente(Campo("txtTipo"))) {
      ModMsgBox::MuestraMensaje(QStringLiteral(" Debe especificar un Tipo de Cliente "), kCritico);
      focoEn(Campo("txtTipo")->isEnabled() ? "txtTipo" : "txtCliCola");
      tipoBien = false;
    } else {
      lblTipo_->setText(Campo("txtTipo")->Tag());
    }
  }
  if (registro || n == "txtnif") {
    if (Campo("txtNif")->text().trimmed().isEmpty()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("El N.I.F. No puede quedar a blanco \n"), kCritico);
      direccion_->FocoNif();
      return false;
    }
  }
  if (solo("txtAplaza")) FrmcliFacLogica::AvisoAplazamiento(Campo("txtPago")->text(), Campo("txtAplaza")->text());
  if (!registro) return tipoBien;
  if (Campo("txtCliCola")->text().toInt() == 1 && Campo("txtAgeCod")->text().trimmed().toInt() == 0)
    Campo("txtAgeCod")->setText(Campo("txtCodCli")->text());
  if (Campo("txtNDirCli")->text().trimmed().isEmpty() || Campo("txtNDirCli")->text().trimmed() == "-1") {
    Campo("txtNDirCli")->setText("0");
    Campo("txtNDirEnv")->setText("0");
  }
  for (const char* c : {"txtNDirEnv", "txtNDirRep", "txtTarAct", "txtTipo", "txtPago", "txtAplaza", "txtDto", "txtRet",
                        "txtPartComu", "txtSec", "txtAgeCod", "txtCodAnt"})
    if (Campo(c)->text().trimmed().isEmpty()) Campo(c)->setText("0");
  for (const char* c : {"txtMoroso", "txtFacAColab"})
    if (Campo(c)->text().trimmed().isEmpty()) Campo(c)->setText("N");
  if (Campo("txtTIva")->text().trimmed().isEmpty() || Campo("txtTIva")->text().trimmed() == "0")
    Campo("txtTIva")->setText("1");
  if (!Campo("txtRepNom")->isEnabled()) Campo("txtRepNom")->clear();
  const QString falla = FrmcliFacLogica::CompruebaBicIban(Campo("TxtBic")->text(), Campo("TxtIban")->text());
  if (!falla.isEmpty()) {
    focoEn(falla);
    return false;
  }
  return tipoBien;
}

void FrmcliFac::GrabaCliente() {
  if (!direccion_->Nif().isEmpty()) {
    Campo("txtNif")->setText(direccion_->Nif());
    Campo("txtNDirCli")->setText(direccion_->Ndir());
  }
  if (cmbbanco_->currentIndex() < 0) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar un Banco de la empresa"), kCritico);
    cmbbanco_->setFocus();
    return;
  }
  if (!ValidaCampo(Campo("txtNif"), true)) return;
  try {
    ayuda_->setText("GRABANDO CLIENTE " + Campo("txtCodCli")->text() + "  " + Campo("txtCliCola")->text());
    Campo("txtPCon")->setText(direccion_->PersonaContacto().isEmpty() ? Campo("txtPCon")->text()
                                                                      : direccion_->PersonaContacto());
    Campo("txtBEmp")->setText(QString::number(FrmcliFacLogica::NumeroBancoItem(cmbbanco_->currentText())));
    Campo("txtFact")->setText(QString::number(std::max(0, cmbfac_->currentIndex())));
    Campo("txtCliCola")->setText(QString::number(std::max(0, cmbcola_->currentIndex())));
    Campo("txtTVenta")->setText(cmbintra_->currentIndex() >= 0 ? cmbintra_->currentText().left(1).trimmed() : QString());
    QVector<ModCtrl1::CampoExtra> extras;
    if (esAlta_) {
      for (const char* c : {"EmpCon", "CtaPro", "CtaGtos", "CtaTasas", "CtaRet", "ClaRet"})
        extras.push_back({QString::fromLatin1(c), "C", QString()});
      extras[0] = {"EmpCon", "N", 0};
      if (MMain::OpcionDirCon && Campo("txtAgeCod")->text().trimmed() != "57") Campo("txtClaImp")->setText("F");
    }
    // The person and address go to the register first.
    if (direccion_->Enabled() && !direccion_->Nif().isEmpty()) {
      direccion_->setSexo(Campo("txtSexo")->text());
      direccion_->setFechaNacimiento(Campo("txtFNaci")->text());
      direccion_->setNifRep(Campo("txtRepCif")->text());
      direccion_->setNomRep(Campo("txtRepNom")->text());
      direccion_->setConRep(Campo("txtRepCon")->text());
      direccion_->setDocRep(Campo("txtRepDoc")->text());
      // A person the block refused (its message said why) is not saved, and
      // neither is the client that would point at it: the user stays here.
      if (!direccion_->Grabar()) return;
      Campo("txtNDirCli")->setText(direccion_->Ndir());  // the number the address got
    }
    db::Connection& c = db::pooled(MMain::ConexionEmpresa);
    if (esAlta_) {
      const std::int32_t libre = FrmcliFacLogica::InsertaNuevo(codigo(), [&](db::Connection& t) {
        ModCtrl1::GrabaControles(this, objectName(), true, QStringLiteral("Clientes"), extras, {}, {}, t, true);
      });
      if (libre != 0) {
        // The code was taken meanwhile: everything typed stays on screen
        // under the next free code, for the user to save again. A
        // collaborator that is its own agent follows its code.
        if (Campo("txtAgeCod")->text().trimmed() == Campo("txtCodCli")->text().trimmed())
          Campo("txtAgeCod")->setText(QString::number(libre));
        Campo("txtCodCli")->setText(QString::number(libre));
        return;
      }
    } else {
      // Only what this window changed since it loaded the client is written;
      // a change saved meanwhile at another workstation where this one changed
      // too, or the client deleted there, writes nothing and what was typed
      // stays on screen.
      const db::RecordSave r = ModCtrl1::GrabaControles(this, objectName(), false, QStringLiteral("Clientes"), {},
                                                        "cli_cod = ?", {codigo()}, c, true);
      if (const QString no = ModCtrl1::TextoRechazo("El cliente " + QString::number(codigo()), r); !no.isEmpty()) {
        ModMsgBox::MuestraMensaje(no, kCritico);
        return;
      }
    }
    const QString pregunta = FrmcliFacLogica::PreguntaContabilidad(Campo("txtCcta")->text());
    if (!pregunta.isEmpty()) {
      if (MMain::GestionProveedores != "S" && MMain::ControlZerorivuGasto && !MMain::RutaCon.isEmpty())
        Ventanas().frmDatCont(codigo());
      if (ModMsgBox::MuestraMensaje(pregunta, kPregunta + kSiNo) == kSi)
        Ventanas().Frmctacon(codigo(), Campo("txtCcta")->text());
    }
    FrmcliFacLogica::EnlazaCodigoAnterior(Campo("txtCodAnt")->text() == "0" ? QString() : Campo("txtCodAnt")->text(),
                                          codigo());
  } catch (const std::exception& e) {
    const auto* d = dynamic_cast<const db::Error*>(&e);
    ModMsgBox::MuestraMensaje(d ? db::UserText(*d) : QString::fromUtf8(e.what()), kCritico);
    if (!Tag.isEmpty()) cierra();
    else NuevoCliente();
    return;
  }
  if (!CodCli.isEmpty()) {
    Ventanas().ActualizaVentanaOrigen();
    cierra();
  } else if (!Tag.isEmpty()) {
    cierra();
  } else {
    NuevoCliente();
  }
}

void FrmcliFac::NavegaCliente(bool adelante) {
  const std::int32_t c = FrmcliFacLogica::Navega(codigo(), adelante);
  if (c != 0) {
    Campo("txtCodCli")->setText(QString::number(c));
    esAlta_ = false;
    CargaCliente(c);
    estadoEdicion();
  }
  switch (fichas_->currentIndex()) {
    case 0: direccion_->FocoNif(); break;
    case 1: notas_->setFocus(); break;
    default: focoEn("txtFNaci");
  }
}

void FrmcliFac::Borrar() {
  if (Campo("txtCodCli")->text().isEmpty()) return;
  if (ModCli::BorraCliente(codigo(), codigo(), db::pooled(MMain::ConexionEmpresa), true,
                           ModCtrl1::IdentidadCargada(this, objectName(), QStringLiteral("Clientes"))))
    NuevoCliente();
}

void FrmcliFac::Salir() {
  if (Campo("txtCodCli")->text().isEmpty() || !Tag.isEmpty() || !CodCli.isEmpty()) {
    cierra();
    return;
  }
  if (focusWidget() == notas_) {
    GrabaNotas();
    fichas_->setCurrentIndex(0);
  }
  NuevoCliente();
}

void FrmcliFac::ClickCmbcola() {
  const bool cola = cmbcola_->currentIndex() == 1;
  if (MMain::OpcionDirCon) {
    fraCola_->show();
    fraTipo_->hide();
    Campo("txtTipo")->setEnabled(false);
    lblTipo_->clear();
    Campo("txtAgeCod")->setEnabled(true);
    if (cola) Campo("txtTipo")->setText("1");
  } else if (cola) {
    fraCola_->hide();
    fraTipo_->show();
    Campo("txtAgeCod")->setEnabled(false);
    lblNomAge_->clear();
    Campo("txtTipo")->setEnabled(true);
  } else {
    fraCola_->show();
    fraTipo_->hide();
    Campo("txtTipo")->setEnabled(false);
    lblTipo_->clear();
    Campo("txtAgeCod")->setEnabled(true);
  }
  Campo("txtCliCola")->setText(cola ? "1" : "0");
}

bool FrmcliFac::EnterAgeCod() {
  auto* age = Campo("txtAgeCod");
  const QString t = age->text().trimmed();
  if (t == "0" || t == Campo("txtCodCli")->text().trimmed()) {
    if (t == "0") lblNomAge_->clear();
    else lblNomAge_->setText(QStringLiteral("EL MISMO"));
    return true;
  }
  QString filtro = QStringLiteral("Cli_Cola = 1");
  if (!ElegirCodigos::EsNumerico(Campo("txtCodCli")->text())) filtro += QStringLiteral(" AND IsNull(Cli_Baja,'')<>'S'");
  QString texto = t;
  const QString r = ComunF::EligeCliente(texto, age, false, filtro, QString(), false, QString());
  if (r == "-1" || r.isEmpty()) {
    age->clear();
    age->setFocus();
    return false;
  }
  age->setText(r);
  lblNomAge_->setText(age->Tag());
  if (r.toInt() != ageAlEntrar_) {
    auto rs = parties::Consulta(MMain::ConexionEmpresa, "SELECT Cli_Fact FROM Clientes WHERE Cli_Cola = 1 AND cli_cod = ?",
                                {r.toInt()});
    if (!rs->eof()) {
      const int fact = rs->value(0).toInt() == 1 ? 1 : 0;
      cmbfac_->setCurrentIndex(fact);
      Campo("txtFact")->setText(QString::number(fact));
    }
  }
  ActivaDuderearA();
  return true;
}

void FrmcliFac::ClickCmdVerCliBaja() {
  auto* basu = Campo("txtBasu");
  basu->clear();
  QString texto;
  const QString r =
      ComunF::EligeCliente(texto, basu, false, QStringLiteral("isnull(cli_baja,'')='S'"), QString(), false, QString());
  if (r == "-1" || r.isEmpty()) {
    Campo("txtCodCli")->setFocus();
    return;
  }
  esAlta_ = false;
  Campo("txtCodCli")->setText(r);
  CargaCliente(r.toInt());
  if (Campo("txtCod2")->isVisible()) Campo("txtCod2")->setFocus();
  direccion_->setPersonaContacto(Campo("txtPCon")->text());
  estadoEdicion();
}

void FrmcliFac::ActivaDuderearA() {
  if (Campo("txtAgeCod")->text().trimmed().toInt() == 0) {
    cmbfac_->setCurrentIndex(0);
    cmbfac_->setEnabled(false);
  } else {
    cmbfac_->setEnabled(true);
  }
}

void FrmcliFac::EnterCmbbanco() {
  if (Campo("txtBan")->text().isEmpty() && Campo("txtCta")->text().isEmpty() && cmbbanco_->currentIndex() >= 0 &&
      FrmcliFacLogica::EsBancoContado(FrmcliFacLogica::NumeroBancoItem(cmbbanco_->currentText()))) {
    Campo("txtBan")->setText("PAG_CONT");
    Campo("txtCta")->setText("CONTADO");
  }
  focusNextChild();
}

void FrmcliFac::F2Cuenta() {
  if (!Campo("txtCcta")->text().isEmpty()) return;
  Campo("txtCcta")->setText(FrmcliFacLogica::CuentaF2());
}

void FrmcliFac::F3Cuenta() {
  if (MMain::DigitosCuenta == 0) return;
  Campo("txtCcta")->setText(FrmcliFacLogica::CuentaF3(Campo("txtCodCli")->text(), digitosCcta_));
}

void FrmcliFac::ClickMandato() {
  if (Campo("txtBan")->text() == "CUBRIR" || Campo("TxtIban")->text().size() > 23) {
    Ventanas().FrmMandato(Campo("txtCodCli")->text(), direccion_->NombreCompleto(), Campo("TxtIban")->text(),
                          direccion_->Nif());
    return;
  }
  ModMsgBox::MuestraMensaje(QStringLiteral("Para cubrir el mandato debe especificar el Iban"), kInformacion);
  focoEn("TxtIban");
}

void FrmcliFac::ClickCmdFicha() { Ventanas().FrmFicCli(codigo(), Campo("txtNombreCliente")->text()); }
void FrmcliFac::ClickCmdDatCon() {
  Ventanas().frmDatCont(codigo());
  if (direccion_->Enabled()) direccion_->FocoNif();
}
void FrmcliFac::ClickCmdExtracto() {
  Ventanas().FrmExtracto(FrmcliFacLogica::CuentaExtracto(direccion_->Nif(), Campo("txtCcta")->text()));
}
void FrmcliFac::ClickCmdConAsig() {
  const std::int32_t c = codigo();
  hide();
  Ventanas().Frmasig(c);
  cierra();
}
void FrmcliFac::ClickCmdEnvR() {
  Ventanas().frmDirFac(Campo("txtRepCif")->text(), Campo("txtNDirRep")->text());
  BuscaRepresentante();
}

void FrmcliFac::BuscaRepresentante() {
  // The representative's name is the register's; a tax number the register
  // does not hold leaves no name, accreditation or capacity of another person.
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "SELECT " + ComunF::NombreCompletoSql(QStringLiteral("nombre"), QString()) +
                                  " FROM Rakoval.dbo.DirCon DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?",
                              {Campo("txtRepCif")->text().trimmed(), Campo("txtNDirRep")->text().trimmed().toInt()});
  if (!rs->eof()) {
    Campo("txtRepNom")->setText(rs->value(0).toString().simplified());
    return;
  }
  for (const char* c : {"txtRepNom", "txtRepCon", "txtRepDoc"}) Campo(c)->clear();
}
void FrmcliFac::ClickImage20() {
  if (Campo("txtCodCli")->isEnabled() || Campo("txtCodCli")->text().isEmpty()) {
    Campo("txtCodCli")->setFocus();
    return;
  }
  Ventanas().frmTarFac(codigo());
}
void FrmcliFac::ClickCmdGestion() {
  ComunF::LanzaGestorDocumental(ComunF::ArgumentosGestorDocumental(
      Campo("txtNif")->text(), Campo("txtNombreCliente")->text(), "F", MMain::CifEmpresa, MMain::NomEmpresa, 1,
      QString::number(MMain::CodEmpresa), Campo("txtCodCli")->text(), MMain::Ejercicio, false, QString(),
      MMain::CodUsuario));
}

void FrmcliFac::ClickEnlace() { Mutilidades::AbreDocumento(FrmcliFacLogica::DirectorioEntidades()); }

void FrmcliFac::MuestraFicha(int i) {
  fichas_->setCurrentIndex(i);
  if (i == 1) {
    CargaNotas();
    notas_->setEnabled(true);
    pinta(notas_, kColorFoco);
    notas_->setFocus();
  } else if (i == 2) {
    focoEn("txtPago");
  } else if (Campo("txtCodCli")->isEnabled()) {
    Campo("txtCodCli")->setFocus();
  } else {
    direccion_->FocoNif();
  }
}

void FrmcliFac::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  switch (e->key()) {
    case Qt::Key_F5: {
      auto* b = new frmBusCli(this);
      b->Texto = QString();
      b->exec();
      const int c = b->Tag.toInt();
      delete b;
      if (c == 0) return;
      if (!Campo("txtCodCli")->isEnabled()) Salir();
      Campo("txtCodCli")->setText(QString::number(c));
      EnterCodigo();
      return;
    }
    case Qt::Key_F8:
      if (cmdDatCon_->isEnabled()) ClickCmdDatCon();
      return;
    case Qt::Key_F11:
      if (cmdGestion_->isEnabled()) ClickCmdGestion();
      return;
    case Qt::Key_PageDown:
      if (!Campo("txtCodCli")->isEnabled()) GrabaCliente();
      return;
    case Qt::Key_Escape:
      // A client being added is not dropped by a stray Escape: the user
      // confirms, as when leaving any record without saving.
      if (esAlta_ && ModMsgBox::MuestraMensaje(QStringLiteral("¿Desea salir sin grabar los datos "),
                                               kPregunta + kSiNo) != kSi)
        return;
      Salir();
      return;
    case Qt::Key_A:
    case Qt::Key_Minus:
      if (ctrl && tool_->Ante()) NavegaCliente(false);
      return;
    case Qt::Key_S:
    case Qt::Key_Plus:
      if (ctrl && tool_->Sig()) NavegaCliente(true);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

bool FrmcliFac::eventFilter(QObject* o, QEvent* e) {
  const bool combo = o == cmbcola_ || o == cmbfac_ || o == cmbbanco_;
  if (e->type() == QEvent::FocusIn) {
    if (o == Campo("txtAgeCod")) ageAlEntrar_ = Campo("txtAgeCod")->text().trimmed().toInt();
    if (o == Campo("txtCodCli")) codigoTecleado_ = false;
    if (combo) pinta(static_cast<QWidget*>(o), kColorFoco);
    if (o == cmbcola_) ayuda_->setText(QStringLiteral("Cliente o Colaborador."));
    else if (o == cmbfac_) ayuda_->setText(QStringLiteral("Duderear a Cliente o Colaborador"));
    else if (o == cmbbanco_) ayuda_->setText(QStringLiteral("Elegir el Banco de la Empresa"));
    else if (o == notas_) {
      ayuda_->setText(QStringLiteral("Notas y observaciones del cliente."));
      if (fichas_->currentIndex() != 1) fichas_->setCurrentIndex(1);
    } else if (o == cmbintra_) ayuda_->setText(cmbintra_->toolTip());
    return false;
  }
  if (e->type() == QEvent::FocusOut && combo) pinta(static_cast<QWidget*>(o), Qt::white);
  if (e->type() == QEvent::FocusOut && o == Campo("txtCodCli")) {
    // A code typed without Enter is processed before the user moves on (Tab,
    // a click, a shortcut); switching to another window, a pop-up or a move
    // made by the window itself is not leaving the field.
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    const bool usuario = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
                         r == Qt::ShortcutFocusReason;
    if (usuario && Campo("txtCodCli")->isEnabled() &&
        FrmcliFacLogica::ProcesaCodigoAlSalir(Campo("txtCodCli")->text().trimmed(), codigoTecleado_)) {
      EnterCodigo();
      // A code that was refused keeps the focus in the field.
      if (Campo("txtCodCli")->isEnabled())
        QMetaObject::invokeMethod(this, [this] { Campo("txtCodCli")->setFocus(); }, Qt::QueuedConnection);
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut && o == Campo("txtAgeCod")) ActivaDuderearA();
  if (e->type() == QEvent::FocusOut && o == notas_ && !Campo("txtCodCli")->text().isEmpty()) {
    GrabaNotas();
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  const QString n = o->objectName();
  if (n == "txtCodCli") {
    if (enter) EnterCodigo();
    else if (k->key() == Qt::Key_F2) F2Codigo();
    else return false;
    return true;
  }
  if (n == "txtCcta") {
    if (k->key() == Qt::Key_F2) F2Cuenta();
    else if (k->key() == Qt::Key_F3) F3Cuenta();
    else if (enter) {
      QString c = Campo("txtCcta")->text();
      Campo("txtCcta")->setText(ComunF::CompruebaCuenta(c, digitosCcta_));
      focusNextChild();
    } else return false;
    return true;
  }
  if (o == cmbbanco_ && enter) {
    EnterCmbbanco();
    return true;
  }
  if (k->key() == Qt::Key_Up && k->modifiers() == Qt::NoModifier) {
    // Up never changes a combo's value: the sale type moves to the grouped
    // invoicing, the other combos leave from their first item.
    auto* cb = qobject_cast<QComboBox*>(o);
    switch (FrmcliFacLogica::TeclaArriba(n, cb ? cb->currentIndex() : -1)) {
      case FrmcliFacLogica::Arriba::FacturaAgrupada: Campo("txtFacAgr")->setFocus(); return true;
      case FrmcliFacLogica::Arriba::Anterior: focusPreviousChild(); return true;
      case FrmcliFacLogica::Arriba::UltimoDireccion: direccion_->SeleccionarUltimo(); return true;
      case FrmcliFacLogica::Arriba::Normal: break;
    }
  }
  if (n == "txtRepCif" && k->key() == Qt::Key_F4) {
    if (cmdEnvR_->isEnabled()) ClickCmdEnvR();
    return true;
  }
  if ((o == cmbcola_ || o == cmbfac_) && enter) {
    focusNextChild();
    return true;
  }
  if (!enter) return false;
  if (n == "txtBan" || n == "txtCta" || n == "TxtIban" || n == "Txtser" || n == "txtAplaza") {
    if (ValidaCampo(static_cast<QWidget*>(o), false)) focusNextChild();
    return true;
  }
  if (n == "txtAgeCod") {
    if (EnterAgeCod()) focusNextChild();
    return true;
  }
  if (n == "txtTipo") {
    if (ModCli::ValidaTipoCliente(Campo("txtTipo"))) {
      lblTipo_->setText(Campo("txtTipo")->Tag());
      focusNextChild();
    }
    return true;
  }
  if (n == "txtSop" || n == "txtRepDoc") {
    GrabaCliente();
    return true;
  }
  if (n == "txtRepCif") {
    Vnif v;
    Campo("txtRepCif")->setText(v.Validar(Campo("txtRepCif")->text()));
    if (Campo("txtNDirRep")->text().isEmpty()) return true;
    BuscaRepresentante();
    focusNextChild();
    return true;
  }
  return false;
}

QString AbreClienteCreacion(const QString& codigo, const QString& nif) {
  FrmcliFac f;
  if (f.Cerrada()) return {};
  f.Tag = QStringLiteral("crea_cli");
  f.Campo("txtCodCli")->setText(codigo);
  if (!nif.isEmpty()) f.Campo("txtNif")->setText(nif);
  f.exec();
  return f.Tag;
}

}  // namespace parties
