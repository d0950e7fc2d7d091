#include "parties/Frmempresa.h"

#include "foundation/ComunF.h"
#include "foundation/ComunFGestorDocumental.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "seam/MessageSeam.h"
#include "startup/ActBD.h"
#include "startup/EmpresaFicha.h"
#include "startup/FElegirEmpresa.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Fconfi2.h"
#include "startup/Frmclave.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "startup/ModEncrP.h"
#include "startup/Permisos.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/Elegir.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int vbYes = 6;
const QString kTabla = QStringLiteral("Empresas");

QPointer<Frmempresa>& actual() {
  static QPointer<Frmempresa> f;
  return f;
}

void provisional(const QString& titulo, const QString& nombre) {
  ui::VentanaNoDisponible(titulo, nombre);
}

// The frames of the "Otros Datos" tab in its two columns where its area holds
// them across, else one under another in the same order (the tab then
// scrolls down, never across): at a large font the two columns of long
// option captions are wider than a 1280-pixel screen.
class ColumnasOtrosDatos : public QObject {
 public:
  ColumnasOtrosDatos(QScrollArea* area, QGridLayout* g, QList<QWidget*> izquierda, QList<QWidget*> derecha)
      : QObject(area), area_(area), g_(g), izquierda_(std::move(izquierda)), derecha_(std::move(derecha)) {
    area->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) coloca();
    return false;
  }

 private:
  static int ancho(const QList<QWidget*>& ws) {
    int a = 0;
    for (QWidget* w : ws) a = std::max(a, w->minimumSizeHint().width());
    return a;
  }
  void coloca() {
    const QMargins m = g_->contentsMargins();
    const int enDos = ancho(izquierda_) + ancho(derecha_) + g_->horizontalSpacing() + m.left() + m.right();
    const bool dos = area_->viewport()->width() >= enDos;
    if (dos == dos_) return;
    dos_ = dos;
    for (QWidget* w : izquierda_ + derecha_) g_->removeWidget(w);
    int fila = 0;
    for (QWidget* w : izquierda_) g_->addWidget(w, fila++, 0);
    if (dos) {
      g_->addWidget(derecha_[0], 0, 1, int(izquierda_.size()) - 1, 1);
      g_->addWidget(derecha_[1], int(izquierda_.size()) - 1, 1);
    } else {
      for (QWidget* w : derecha_) g_->addWidget(w, fila++, 0);
    }
  }

  QScrollArea* area_;
  QGridLayout* g_;
  QList<QWidget*> izquierda_, derecha_;
  bool dos_ = true;
};

// The option fields of the second tab: control, column, label, accepted
// characters, default, help text.
struct Opcion {
  const char* control;
  const char* columna;
  const char* etiqueta;
  const char* admite;
  const char* defecto;
  const char* ayuda;
  int longitud;
};
const Opcion kOpciones[] = {
    {"txtTipoFac", "EMP_TipoFac", "Formato Recibo......", "RFPprf1234567890", "F",
     "Tipo formato de Recibo o Duderea. [R ó F + número].", 4},
    {"txtTipoAlb", "EMP_TipoAlb", "Formato Albarán........", "Aa1234567890", "A1", "Tipo formato de Albarán. [A + número].", 4},
    {"txtTipoPres", "EMP_TipoPres", "Formato Presupuesto ...........................................", "Pp1234567890",
     "P1", "Tipo formato de Presupuesto. [P + número].", 4},
    {"txtPantIni", "EMP_IniExp", "Pantalla inicial..............", "FfAaEe", "F", "", 1},
    {"txtTipoExpe", "EMP_TipExp", "Tipo Expedientes....", "AaGg", "A", "", 1},
    {"txtColTasa", "EMP_CTasa", "Columna de Tasas...........", "sSNn", "N", "Mostramos en duderea columna de tasas. S/N", 1},
    {"txtGesProv", "EMP_GesProv", "Tratar Clientes como Proveedores .............................", "SsNn", "N",
     "Tatar clientes como proveedores (S/N).", 1},
    {"txtIncCuo", "EMP_IncCuo", "Incluir cuota iva en cálculo retención...............", "sS", "N",
     "Incluir cuota de iva en el cálculo de la retención (S/N)", 1},
    {"txtConceDup", "EMP_ConceDup", "Avisar de conceptos duplicados ...............................", "SsNn", "N",
     "Avisar de conceptos duplicados al hacer zerorivu. (S/N).", 1},
    {"txtFacDeb", "EMP_FacDeb", "Fact. Debidas hasta crear Soporte / Disquete ...........", "SsNndD", "N",
     "Zerorivu por banco, Debidas hasta confección: [S] Soporte (Remesa). [D] Disquete. [N] Emisión (Listar).", 1},
    {"txtEntSop", "Emp_EntSop", "Hacer entrega a Cta al generar el soporte ................", "SsNn", "N",
     "Hacer entrega a Cta a la duderea al generar el soporte.", 1},
    {"txtConTiempo", "Emp_Tiempo", "Control de tiempos en gestiones ...............................", "SsNn", "N",
     "Activar Control de tiempos en Gestiones (S/N).", 1},
    {"txtInsConce", "EMP_InsConce", "Añadir conceptos al crear el expediente ....................", "SsNn", "N",
     "Insertar los conceptos asignados a la gestion al crear el expediente.", 1},
    {"txtEntCtaACaja", "Emp_EntCtaACaja", "Llevar Entregas a cuenta a caja Agente ..................", "SsNn", "S",
     "Llevar las entregas a cuenta a la caja del empleado.", 1},
    {"txtLetras2", "Emp_TasasACaja", "Llevar el importe de las tasas a caja Agente ..........", "SsNn", "S",
     "Llevar el importe de las tasas a la caja del empleado.", 1},
    {"txtActPVPProv", "Emp_ActPVPProv", "Actualizar PVP desde Albaranes de entrada ............", "SsNn", "N",
     "Actualizar el precio de los conceptos desde Albaranes de Proveedor", 1},
    {"txtCtrEmpAlb", "Emp_PedEmple", "Control de Empleados en albaranes .......................", "SsNn", "N",
     "Control de empleados en los albaranes (S/N).", 1},
    {"txtLetras1", "EMP_CEFac", "Control de Empleados en zerorivu ..........................", "SsNn", "N",
     "Control de empleados en las zerorivu (S/N).", 1},
    {"txtAux", "EMP_DatAux", "Mostrar pantalla vehículos antigua ..........................", "sSnN", "N",
     "Marque la opción para ver la pantalla de vehículos antigua.", 1},
    {"txtIgic", "Emp_IGIC", "Sujeto a I.G.I.C. .........................................................", "sSNn", "N",
     "Empresa sujeta al Impuesto General Indirecto Canario [S/N]", 1},
    {"txtTamLinea", "EMP_LongLin", "Longitud en lineas de zerorivu de 255 caracteres .....", "SsNn", "N",
     "Trocear las lineas de conceptos en varias lineas de longitud 50 ó 255 caracteres.", 1},
    {"txtCtblEmi", "EMP_CtblEmi", "Contabilizar al emitir las zerorivu ...............................", "sSnN", "N",
     "Contabilizar las zerorivu en el momento de la emisión.", 1},
    {"txtConfEfac", "EMP_ConfEfac", "Pedir datos adicionales para eduderea ........................", "sSnN", "N",
     "Pedir datos auxiliares para la eduderea", 1},
    {"txtLetras3", "Emp_DatAuxAlb", "Pedir datos adicionales en albaranes ........................", "sSnN", "N",
     "Pedir datos auxiliares en albaranes (matricula) al crearlo.", 1},
    {"txtEduderea", "EMP_CalEduderea", "Realizar Cálculo de duderea según eDuderea ............", "sSnN", "N",
     "Calcular las zerorivu como lo hace la eduderea (S/N).", 1},
    {"txtLetras5", "Emp_MostrarTotFac", "Mostrar total dudereado al imprimir las zerorivu .......", "sSnN", "N",
     "Mostrar el total dudereado en el periodo al imprimir las zerorivu", 1},
};

struct Segunda {
  int indice;
  const char* columna;
  int longitud;
  const char* etiqueta;
  bool digitos;
};
const Segunda kSegunda[] = {
    {40, "Emp_sig2", 2, "Sig", false},          {41, "Emp_dir2", 50, "Dirección.", false},
    {42, "Emp_num2", 4, "Num", false},          {43, "Emp_pis2", 2, "Piso", false},
    {44, "Emp_esc2", 2, "Esc", false},          {45, "Emp_pue2", 2, "Puer", false},
    {46, "Emp_cpos2", 5, "Cód.Pos..", true},    {47, "Emp_pob2", 50, "Población..", false},
    {48, "Emp_pro2", 50, "Provincia..", false}, {49, "Emp_tel2", 9, "Teléfono..", true},
    {50, "Emp_fax2", 9, "Fax....", true},
};
const char* const kAyudaSegunda[] = {"Signatura de la Dirección 2", "Dirección 2", "Número de la Dirección 2",
                                     "Piso de la Dirección 2", "Escalera de la Dirección 2", "Puerta de la Dirección 2",
                                     "Código Postal de la Dirección 2", "Población de la Dirección 2",
                                     "Provincia de la Dirección 2", "Teléfono de la Dirección 2", "Fax de la Dirección 2"};

}  // namespace

Frmempresa::Aperturas& Frmempresa::Ganchos() {
  static Aperturas a;
  return a;
}

Frmempresa::Frmempresa(QWidget* parent) : QWidget(parent) {
  construye();
  actual() = this;
}

Frmempresa::~Frmempresa() {
  if (actual() == this) actual() = nullptr;
}

Frmempresa* Frmempresa::Instancia() { return actual().data(); }

QLineEdit* Frmempresa::campo(const QString& nombre) const {
  const auto it = campos_.find(nombre);
  return it == campos_.end() ? nullptr : it->second;
}

void Frmempresa::construye() {
  setObjectName(QStringLiteral("Frmempresa"));
  setWindowTitle(QStringLiteral("Datos Empresa: "));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  tnTool1_ = new TnTool(this);
  tnTool1_->setObjectName(QStringLiteral("TnTool1"));
  tnTool1_->setBot1Caption(QStringLiteral("&DatosEm"));
  tnTool1_->setBot1Tool(QStringLiteral("Ir a datos de la empresa"));
  tnTool1_->setBot2Caption(QStringLiteral("Conf. Email"));
  tnTool1_->setBot2Tool(QStringLiteral("Configuración de correo"));
  tnTool1_->setVisibleMod(false);
  tnTool1_->setVisibleFil(false);
  tnTool1_->setVisibleImp(false);
  tnTool1_->setVisibleBot3(false);
  tnTool1_->setPantaGrid(false);
  tnTool1_->setVisibleAnt(true);
  tnTool1_->setVisibleSig(true);
  tnTool1_->setVisibleBot1(true);
  tnTool1_->setVisibleBot2(true);
  v->addWidget(tnTool1_);

  auto letras = [this](QWidget* padre, const QString& nombre, const QString& columna, int longitud,
                       const QString& admite, const QString& defecto, const QString& ayuda) {
    auto* t = new TnControl::txtLetras(padre);
    t->setObjectName(nombre);
    t->setMaxLength(longitud);
    if (!columna.isEmpty()) {
      t->setDataField(columna);
      t->setTabla(kTabla);
    }
    t->setIncluirsolo(admite);
    t->setValorDefecto(defecto);
    t->setTextoayuda(ayuda);
    campos_[nombre] = t;
    return t;
  };

  // Header.
  auto* cab = new QHBoxLayout;
  cab->addWidget(new QLabel(QStringLiteral("Código...."), this));
  txtCodigo_ = letras(this, QStringLiteral("txtCodigo"), QStringLiteral("emp_cod"), 4, QString(), QString(),
                      QStringLiteral("Código de la Empresa [ Enter ] -> Elegir"));
  txtCodigo_->setLupa(true);
  txtCodigo_->setFixedWidth(70);
  cab->addWidget(txtCodigo_);
  cab->addWidget(new QLabel(QStringLiteral("Nombre..."), this));
  txtNombre_ = new QLineEdit(this);
  txtNombre_->setObjectName(QStringLiteral("txtNombre"));
  txtNombre_->setReadOnly(true);
  cab->addWidget(txtNombre_, 1);
  lblcrea_ = new QLabel(this);
  lblcrea_->setObjectName(QStringLiteral("lblcrea"));
  cab->addWidget(lblcrea_);
  v->addLayout(cab);

  fichas_ = new QTabWidget(this);
  fichas_->setObjectName(QStringLiteral("Fichas"));
  v->addWidget(fichas_, 1);
  tnAyu_ = new TnControl::TnMensa(this);
  tnAyu_->setObjectName(QStringLiteral("TnAyu"));
  v->addWidget(tnAyu_);

  // Tab 0.
  auto* t0 = new QWidget;
  t0->setObjectName(QStringLiteral("Tab0"));
  auto* g0 = new QGridLayout(t0);
  direccion_ = new ctrlDireccion(t0);
  direccion_->LeePropiedades(7, false, true);
  direccion_->setAltoTwips(2910);
  g0->addWidget(direccion_, 0, 0, 1, 6);
  auto* oculto = new QWidget(t0);  // the register key, filled from the address block
  oculto->setObjectName(QStringLiteral("Clave"));
  oculto->hide();
  letras(oculto, QStringLiteral("Txtcif"), QStringLiteral("Emp_Cif"), 50, QString(), QString(), QString());
  letras(oculto, QStringLiteral("TxtNdir"), QStringLiteral("Emp_NDir"), 50, QString(), QString(), QString());
  letras(oculto, QStringLiteral("txtPCon"), QStringLiteral("Emp_PContacto"), 50, QString(), QString(),
         QStringLiteral("Persona con quien relacionarse en la empresa."));
  g0->addWidget(new QLabel(QStringLiteral("Logo"), t0), 1, 0);
  auto* logo = letras(t0, QStringLiteral("txtLogo"), QStringLiteral("Emp_Logo"), 255, QString(), QString(), QString());
  logo->setTipotexto(0);
  g0->addWidget(logo, 1, 1, 1, 5);
  g0->addWidget(new QLabel(QStringLiteral("Empresa en Criterio de Caja ."), t0), 2, 0);
  g0->addWidget(letras(t0, QStringLiteral("txtCriCP"), QStringLiteral("Emp_CriCP"), 1, QStringLiteral("SsNn"),
                       QStringLiteral("N"), QStringLiteral("Marque una [ S ] si la empresa está en criterio de Caja")),
                2, 1);
  g0->addWidget(new QLabel(QStringLiteral("Fec. Baja ...."), t0), 2, 2);
  auto* baja = new TnControl::txtFec(t0);
  baja->setObjectName(QStringLiteral("txtFecBaja"));
  baja->setDataField(QStringLiteral("Emp_Baja"));
  baja->setTabla(kTabla);
  baja->setTextoayuda(QStringLiteral("Teclee la Fecha de baja del prorma de Duderea."));
  campos_[QStringLiteral("txtFecBaja")] = baja;
  g0->addWidget(baja, 2, 3);
  gser_ = new ui::grid::TnGrid(t0);
  gser_->setObjectName(QStringLiteral("Gser"));
  gser_->setColumnas({{"ejer", "Ejercicio"}, {"Ser_serie", "Cod.Serie"}, {"Ser_tipo", "Tipo"},
                      {"ser_des", "Descripción"}, {"ser_numfac", "Duderea inicial"}});
  gban_ = new ui::grid::TnGrid(t0);
  gban_->setObjectName(QStringLiteral("Gban"));
  gban_->setColumnas({{"emp_numban", "Numero"}, {"emp_ban", "Banco"}, {"emp_cta", "Cuenta"}, {"iban", "Iban"},
                      {"Ban_nom", "Nombre"}, {"emp_suf", "Sufijo"}});
  // Each column as wide as its heading before any row is loaded (a card
  // with no company shown loads none).
  for (auto* g : {gser_, gban_}) {
    g->setConexion(&MMain::ConexionPrincipal());
    g->AjustarColumnas();
  }
  g0->addWidget(new QLabel(QStringLiteral(" Series"), t0), 3, 0, 1, 3);
  g0->addWidget(new QLabel(QStringLiteral(" Bancos"), t0), 3, 3, 1, 3);
  g0->addWidget(gser_, 4, 0, 1, 3);
  g0->addWidget(gban_, 4, 3, 1, 3);
  auto boton = [this](QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(ayuda);
    b->setAutoDefault(false);
    return b;
  };
  cmdSeries_ = boton(t0, "CmdSeries", QStringLiteral("&Mto Series"), QStringLiteral("Mantenimiento de series"));
  cmdBancos_ = boton(t0, "Cmdbancos", QStringLiteral("Mto Ba&ncos"), QStringLiteral("Mantenimiento de bancos"));
  cmdGestion_ = boton(t0, "cmdGestion", QStringLiteral("&Gestión [F11]"), QStringLiteral("Gestión de documentos"));
  cmdVerEmpBaja_ = boton(t0, "cmdVerEmpBaja", QStringLiteral("Ver Empresas de Baja"),
                         QStringLiteral("Ver las empresas que han causado baja"));
  g0->addWidget(cmdSeries_, 5, 0);
  g0->addWidget(cmdBancos_, 5, 1);
  g0->addWidget(cmdGestion_, 5, 2);
  g0->addWidget(cmdVerEmpBaja_, 5, 3);
  fichas_->addTab(ui::Desplazable(t0), QStringLiteral(" Datos &Generales"));

  // Tab 1.
  auto* t1 = new QWidget;
  t1->setObjectName(QStringLiteral("Tab1"));
  auto* g1 = new QGridLayout(t1);
  // Narrow margins: the two columns of this tab fill a 1280-pixel screen.
  g1->setContentsMargins(4, 4, 4, 4);
  auto* reg = new QGroupBox(QStringLiteral(" Datos del registro"), t1);
  auto* lr = new QHBoxLayout(reg);
  cmdOpcCont_ = boton(reg, "cmdOpcCont", QStringLiteral("Opciones contables <F4>"), QString());
  cmdReg_ = boton(reg, "cmdReg", QStringLiteral("Datos Registro"), QString());
  lr->addWidget(cmdOpcCont_);
  lr->addWidget(cmdReg_);
  g1->addWidget(reg, 0, 0);
  auto* lop = new QGroupBox(QStringLiteral(" Texto para L.O.P.D.G.D.D. "), t1);
  auto* ll = new QVBoxLayout(lop);
  txtLOP_ = new QPlainTextEdit(lop);
  txtLOP_->setObjectName(QStringLiteral("txtLOP"));
  txtLOP_->setToolTip(QStringLiteral("Introduzca el texto que se mostrará en la duderea. (máximo 1300 caracteres)."));
  connect(txtLOP_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = txtLOP_->toPlainText();
    if (t.size() > 1200) txtLOP_->setPlainText(t.left(1200));
  });
  ll->addWidget(txtLOP_);
  g1->addWidget(lop, 1, 0);
  auto* dos = new QGroupBox(QStringLiteral(" Introduzca los datos de una posible Segunda dirección para esta Empresa."), t1);
  dos->setObjectName(QStringLiteral("SegundaDireccion"));
  auto* l2 = new QGridLayout(dos);
  int i = 0;
  for (const Segunda& s : kSegunda) {
    const QString nombre = QStringLiteral("txtcampo(%1)").arg(s.indice);
    auto* t = letras(dos, nombre, QString::fromLatin1(s.columna), s.longitud, QString(), QString(),
                     QString::fromUtf8(kAyudaSegunda[i]));
    t->setSolonumeros(s.digitos);
    l2->addWidget(new QLabel(QString::fromUtf8(s.etiqueta), dos), i / 4, (i % 4) * 2);
    l2->addWidget(t, i / 4, (i % 4) * 2 + 1);
    ++i;
  }
  g1->addWidget(dos, 2, 0);
  auto* opc = new QGroupBox(QStringLiteral(" Opciones de configuración por empresa."), t1);
  auto* lo = new QGridLayout(opc);
  auto* dec = new TnControl::txtNum(opc);
  dec->setObjectName(QStringLiteral("txtNum(1)"));
  dec->setDataField(QStringLiteral("EMP_NDec"));
  dec->setTabla(kTabla);
  dec->setEnteros(1);
  dec->setNegativos(false);
  dec->setTextoayuda(QStringLiteral("Número de decimales en los importes de la duderea."));
  campos_[dec->objectName()] = dec;
  lo->addWidget(new QLabel(QStringLiteral("Nº Decimales....."), opc), 0, 0);
  lo->addWidget(dec, 0, 1);
  auto* copias = new TnControl::txtNum(opc);
  copias->setObjectName(QStringLiteral("txtNCopias"));
  copias->setDataField(QStringLiteral("Emp_NCopias"));
  copias->setTabla(kTabla);
  copias->setEnteros(1);
  copias->setNegativos(false);
  copias->setTextoayuda(QStringLiteral("Número de copias que se imprimirán de cada duderea."));
  campos_[copias->objectName()] = copias;
  lo->addWidget(new QLabel(QStringLiteral("Nº de Copias impresas (zerorivu) ..........................."), opc), 0, 2);
  lo->addWidget(copias, 0, 3);
  // The posting options under their own caption.
  auto* cont = new QGroupBox(QStringLiteral(" Opciones contables de la empresa."), t1);
  cont->setObjectName(QStringLiteral("fraOpcCont"));
  auto* lc = new QGridLayout(cont);
  int f = 2, fc = 0;
  for (const Opcion& o : kOpciones) {
    const bool contable = qstrcmp(o.control, "txtCtblEmi") == 0;
    QGroupBox* marco = contable ? cont : opc;
    auto* t = letras(marco, QString::fromLatin1(o.control), QString::fromLatin1(o.columna), o.longitud,
                     QString::fromLatin1(o.admite), QString::fromLatin1(o.defecto), QString::fromUtf8(o.ayuda));
    int& n = contable ? fc : f;
    (contable ? lc : lo)->addWidget(new QLabel(QString::fromUtf8(o.etiqueta), marco), n / 2, (n % 2) * 2);
    (contable ? lc : lo)->addWidget(t, n / 2, (n % 2) * 2 + 1);
    ++n;
  }
  // The options the save fills when empty (valida): the empty value stored
  // stands for the one filled, so a save does not write it unless the user
  // changed it, and another workstation's value set meanwhile stays. No
  // copies stored prints one.
  for (const auto& [nombre, vale] : {std::pair{"txtGesProv", "N"}, std::pair{"txtIncCuo", "N"},
                                     std::pair{"txtTipoAlb", "A1"}, std::pair{"txtCriCP", "N"},
                                     std::pair{"txtNCopias", "1"}})
    campo(QString::fromLatin1(nombre))->setProperty("ValorDeVacio", QString::fromLatin1(vale));
  lc->setColumnStretch(4, 1);  // the fields keep their width, as in the frame above
  g1->addWidget(opc, 0, 1, 2, 1);
  g1->addWidget(cont, 2, 1);
  QScrollArea* otros = ui::Desplazable(t1);
  new ColumnasOtrosDatos(otros, g1, {reg, lop, dos}, {opc, cont});
  fichas_->addTab(otros, QStringLiteral("&Otros Datos"));

  // Events.
  connect(txtCodigo_, &TnControl::TnEntrada::KeyPress, this, [this](int& k) {
    if (k != 13) return;
    k = 0;
    TomaNumero();
  });
  connect(txtCodigo_, &TnControl::TnEntrada::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_F2) {
      k = 0;
      Anadir();
    }
  });
  connect(txtCodigo_, &TnControl::txtLetras::LupaClick, this, [this] {
    txtCodigo_->setText(QString());
    TomaNumero();
  });
  connect(campo("txtEduderea"), &QLineEdit::returnPressed, this, [this] { Grabar(true); });
  connect(tnTool1_, &TnTool::BotAna, this, &Frmempresa::Anadir);
  connect(tnTool1_, &TnTool::BotGra, this, [this] { Grabar(true); });
  connect(tnTool1_, &TnTool::BotSal, this, &Frmempresa::Salir);
  connect(tnTool1_, &TnTool::BotBor, this, &Frmempresa::Borrar);
  connect(tnTool1_, &TnTool::BotAnt, this, [this] { Navega(false); });
  connect(tnTool1_, &TnTool::BotSig, this, [this] { Navega(true); });
  connect(tnTool1_, &TnTool::BotBot1, this, &Frmempresa::EntrarEmpresa);
  connect(tnTool1_, &TnTool::BotBot2, this, [this] {
    ActBD::MigrarConfiguracionCorreo();
    if (Ganchos().ConfMail) Ganchos().ConfMail(std::int16_t(numero()));
    else provisional(QStringLiteral("Configuración de correo"), QStringLiteral("FrmConfMail"));
  });
  connect(cmdBancos_, &QPushButton::clicked, this, [this] {
    if (Ganchos().Bancos) Ganchos().Bancos(numero());
    else provisional(QStringLiteral("Bancos de la empresa"), QStringLiteral("FrmBanEmp"));
    gban_->setFocus();
    cargaBancos(numero());
  });
  connect(cmdSeries_, &QPushButton::clicked, this, [this] {
    if (Ganchos().Series) Ganchos().Series(numero());
    else provisional(QStringLiteral("Series"), QStringLiteral("Frmseries"));
  });
  connect(gban_, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (cmdBancos_->isEnabled()) cmdBancos_->click();
  });
  connect(gser_, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (cmdSeries_->isEnabled()) cmdSeries_->click();
  });
  connect(cmdGestion_, &QPushButton::clicked, this, [this] {
    ComunF::LanzaGestorDocumental(ComunF::ArgumentosGestorDocumental(
        QString(), QString(), QStringLiteral("F"), direccion_->Nif(), QString(), 0, txtCodigo_->text(),
        QStringLiteral("0"), MMain::Ejercicio, false, QString(), MMain::CodUsuario));
  });
  connect(cmdVerEmpBaja_, &QPushButton::clicked, this, &Frmempresa::VerEmpresasBaja);
  connect(cmdOpcCont_, &QPushButton::clicked, this, &Frmempresa::OpcionesContables);
  connect(cmdReg_, &QPushButton::clicked, this, &Frmempresa::DatosRegistro);
  connect(fichas_, &QTabWidget::currentChanged, this, &Frmempresa::seleccionTab);
  connect(direccion_, &ctrlDireccion::Encontrado, this, [this] {
    if (!anadiendo_) return;
    campo("Txtcif")->setText(direccion_->Nif());
    campo("TxtNdir")->setText(direccion_->Ndir());
  });
  connect(direccion_, &ctrlDireccion::GrabarDatos, this, [this] {
    if (fichas_->currentIndex() == 0) campo("txtFecBaja")->setFocus();
  });

  // The window hears its keys before the field that has the focus, and the
  // help line shows the help of the field entered.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  // Opening.
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  ModCtrl1::LimpiaControles(this, objectName(), false, false, QString());
  if (Frmini1* w = Frmini1::Instancia()) w->CoolBar1()->setEnabled(false);
  txtCodigo_->setEnabled(true);
  cmdVerEmpBaja_->setEnabled(true);
  lblcrea_->setText(EmpresaFicha::ProximoCodigo());
  fichas_->setTabEnabled(1, false);
  fichas_->setCurrentIndex(0);
  for (auto* b : {cmdSeries_, cmdBancos_, cmdGestion_, cmdOpcCont_}) b->setEnabled(false);
  tnTool1_->Habilita(true);
  tnTool1_->setBoton1(false);
  tnTool1_->HabiAux(false, 2);
  // As wide as the address block asks at the desktop's font.
  resize(std::max(980, sizeHint().width()), 720);
}

Frmempresa* Frmempresa::Abrir(const QString& emp, const QString& tag) {
  if (Frmempresa* f = Instancia()) {
    // Opened again: back in front, active and maximised as it opens.
    Mutilidades::TraeAlFrente(f, true);
    return f;
  }
  auto* f = new Frmempresa;
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->setTag(tag);
  const QString cod = emp.trimmed();
  if (!MMain::InicioNormal && cod == QString::number(MMain::CodEmpresa) && MMain::CodEmpresa != 0) {
    f->Emp = cod;
  } else if (!cod.isEmpty() && cod != QLatin1String("0")) {
    f->Valor = cod;
    f->tnTool1_->HabiManual(false, false, false, false, false, false, false, false, false, false, true, true);
    f->tnTool1_->Habilita(false);
    f->tnTool1_->setAnadir(false);
    f->tnTool1_->setAnte(false);
  }
  if (Frmini1* w = Frmini1::Instancia()) {
    if (QMdiSubWindow* antes = w->Mdi()->activeSubWindow(); antes && antes->widget()) {
      f->debajo_ = antes->widget();
      f->debajoMaximizada_ = antes->isMaximized();
    }
    QMdiSubWindow* s = w->Mdi()->addSubWindow(f);
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->showMaximized();
  }
  f->show();
  QTimer::singleShot(0, f, [f] { f->PrimeraActivacion(); });
  return f;
}

void Frmempresa::InstalaEnganches() {
  auto& e = FElegirEmpresaLogica::Ganchos();
  if (!e.AbreFrmempresa) e.AbreFrmempresa = [](const QString& emp) { Abrir(emp); };
  auto& m = MMain::Ganchos();
  if (!m.ConfiguracionConexion) m.ConfiguracionConexion = [] { Fconfi2::Mostrar(); };
}

void Frmempresa::PrimeraActivacion() {
  if (activado_) return;
  activado_ = true;
  if (!Valor.isEmpty()) {
    txtCodigo_->setText(Valor);
    TomaNumero();
    tnTool1_->setVisibleAna(false);
    tnTool1_->setVisibleAnt(false);
    tnTool1_->setVisibleBot1(false);
    tnTool1_->setVisibleSig(false);
  } else if (!Emp.isEmpty()) {
    txtCodigo_->setText(Emp);
    TomaNumero();
    if (MMain::TareaLanzadorSI) {
      direccion_->CargaDatos(MMain::TareaLanzadorNif, MMain::TareaLanzadorNDir, QStringLiteral("ES"));
      campo("txtFecBaja")->setFocus();
    }
  }
}

std::int32_t Frmempresa::numero() const { return txtCodigo_->text().trimmed().toInt(); }

bool Frmempresa::TomaNumero() {
  Elegir::ElegirEmpresa(txtCodigo_, true, false, false);
  const QString t = txtCodigo_->text().trimmed();
  if (!EmpresaFicha::NumeroValido(t)) return false;
  if (!ModBDSql::TieneAcceso(t, QStringLiteral("F"))) {
    txtCodigo_->setText(QString());
    return false;
  }
  const std::int32_t n = t.toInt();
  // A company is new when empresas has no row with its number; a row whose
  // person is missing from the register is still an existing company.
  const bool existe = !MMain::ConexionPrincipal().query("SELECT emp_cod FROM empresas WHERE emp_cod = ?", {n})->eof();
  if (existe) cargaEmpresa(n);
  else nuevaEmpresa(n);
  modoEdicion();
  return true;
}

void Frmempresa::Anadir() {
  if (!txtCodigo_->isEnabled()) return;
  txtCodigo_->setText(lblcrea_->text());
  TomaNumero();
}

void Frmempresa::cargaEmpresa(std::int32_t n) {
  anadiendo_ = false;
  ModSQL::CargaFormularioCadena(this, objectName(), QStringLiteral("Select * From Empresas Where Emp_Cod = ?"),
                                MMain::ConexionEmpresas, kTabla, true, {n});
  auto rs = db::pooled(MMain::ConexionEmpresas).query("Select LOP1 From Empresas Where Emp_Cod = ?", {n});
  txtLOP_->setPlainText(rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0)).trimmed());
  if (campo("TxtNdir")->text().isEmpty()) campo("TxtNdir")->setText(QStringLiteral("-1"));
  direccion_->CargarDatos(campo("Txtcif")->text(), campo("TxtNdir")->text().toInt(), QString());
  direccion_->setPersonaContacto(campo("txtPCon")->text());
  txtNombre_->setText(direccion_->NombreCompleto());
  cargaSeries(n);
  cargaBancos(n);
}

void Frmempresa::nuevaEmpresa(std::int32_t n) {
  anadiendo_ = true;
  ModCtrl1::LimpiaControles(this, objectName(), true, true, QString());
  direccion_->IniciarControles();  // a new company starts with an empty person in Spain
  qobject_cast<TnControl::txtNum*>(campo("txtNum(1)"))->setValue(2);
  qobject_cast<TnControl::txtNum*>(campo("txtNCopias"))->setValue(1);
  EmpresaFicha::NuevaEmpresa(n);
  cargaSeries(n);
  cargaBancos(n);
  txtLOP_->clear();
}

// Each list's columns as wide as what they show (the grid sizes them as it loads).
void Frmempresa::cargaSeries(std::int32_t n) { gser_->Abrir(EmpresaFicha::SentenciaSeries(n)); }
void Frmempresa::cargaBancos(std::int32_t n) { gban_->Abrir(EmpresaFicha::SentenciaBancos(n)); }

void Frmempresa::modoEdicion() {
  tnTool1_->Habilita(false, false, anadiendo_);
  tnTool1_->setBoton1(!anadiendo_);
  tnTool1_->HabiAux(!anadiendo_, 2);
  fichas_->setTabEnabled(1, true);
  for (auto* b : {cmdSeries_, cmdBancos_, cmdGestion_}) b->setEnabled(true);
  txtCodigo_->setEnabled(false);
  cmdVerEmpBaja_->setEnabled(false);
  direccion_->FocoNif();
}

bool Frmempresa::valida(bool todas, bool bancos) {
  // A save asked before the window's first turn loaded the company it was
  // opened on loads it first: the checks judge the company shown, not an
  // empty window.
  PrimeraActivacion();
  if (!todas) return true;
  if (bancos) {
    auto rs = MMain::ConexionPrincipal().query(EmpresaFicha::SentenciaBancos(numero()));
    int fila = 0;
    if (!EmpresaFicha::ValidaBancos(*rs, &fila)) {
      gban_->setFocus();
      if (fila < gban_->filas()) gban_->setRow(fila);
      return false;
    }
  }
  EmpresaFicha::Opciones o;
  o.gesProv = campo("txtGesProv")->text();
  o.incCuo = campo("txtIncCuo")->text();
  o.tipoAlb = campo("txtTipoAlb")->text();
  o.criCP = campo("txtCriCP")->text();
  o.nCopias = int(qobject_cast<TnControl::txtNum*>(campo("txtNCopias"))->Value());
  const bool ok = EmpresaFicha::ValidaOpciones(o);
  campo("txtGesProv")->setText(o.gesProv);
  campo("txtIncCuo")->setText(o.incCuo);
  campo("txtTipoAlb")->setText(o.tipoAlb);
  if (!ok) {
    campo("txtTipoAlb")->setFocus();
    return false;
  }
  qobject_cast<TnControl::txtNum*>(campo("txtNCopias"))->setValue(o.nCopias);
  campo("txtCriCP")->setText(o.criCP);
  return true;
}

bool Frmempresa::Grabar(bool cerrar) {
  if (!valida(true, cerrar)) return false;
  const std::int32_t n = numero();
  QVector<ModCtrl1::CampoExtra> extras{{QStringLiteral("LOP1"), QStringLiteral("C"), txtLOP_->toPlainText()}};
  if (anadiendo_)
    extras += {{QStringLiteral("EMP_CtrFacGas"), QStringLiteral("C"), QStringLiteral("N")},
               {QStringLiteral("EMP_TraCon"), QStringLiteral("C"), QStringLiteral("N")},
               {QStringLiteral("EMP_EmpCon"), QStringLiteral("N"), 0}};
  try {
    const bool hecho = EmpresaFicha::GrabaEmpresa(
        [this] { return direccion_->Grabar(); },
        [&](db::Connection& c) {
          // The register key as the person was saved.
          campo("Txtcif")->setText(direccion_->Nif());
          campo("TxtNdir")->setText(direccion_->Ndir());
          campo("txtPCon")->setText(direccion_->PersonaContacto());
          // A stored company: only what this window changed since it loaded
          // it; changed meanwhile where this window changed too, or deleted,
          // nothing is written.
          const db::RecordSave r = ModCtrl1::GrabaControles(this, objectName(), anadiendo_,
                                                            QStringLiteral("empresas"), extras,
                                                            QStringLiteral("emp_cod = ?"), {n}, c, true);
          if (const QString no = ModCtrl1::TextoRechazo("La empresa " + QString::number(n), r); !no.isEmpty())
            throw db::Error(db::kErrCommand, no);
        });
    if (!hecho) return false;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 64, MMain::TituloAplicacion);
    return false;
  }
  anadiendo_ = false;
  if (cerrar) {
    if (MMain::InicioNormal || !MMain::TareaLanzadorSI) {
      if (!tag_.isEmpty()) close();
      else LimpiaPantalla();
    } else {
      Salir();
    }
  }
  return true;
}

void Frmempresa::Salir() {
  if (!MMain::InicioNormal) {
    close();
    return;
  }
  if (!Valor.isEmpty() || txtCodigo_->text().trimmed().isEmpty()) {
    close();
    return;
  }
  if (anadiendo_) EmpresaFicha::QuitaSeriesNuevas(numero());
  LimpiaPantalla();
}

void Frmempresa::LimpiaPantalla() {
  ModCtrl1::LimpiaControles(this, objectName(), false, false, QString());
  txtLOP_->clear();
  txtNombre_->clear();
  txtCodigo_->setEnabled(true);
  txtCodigo_->setFocus();
  cmdVerEmpBaja_->setEnabled(true);
  fichas_->blockSignals(true);
  fichas_->setCurrentIndex(0);
  fichas_->blockSignals(false);
  fichas_->setTabEnabled(1, false);
  for (auto* b : {cmdSeries_, cmdBancos_, cmdGestion_}) b->setEnabled(false);
  direccion_->IniciarControles();
  gser_->Abrir(QStringLiteral("Select ejer from series Where emp = 0"));
  gban_->Abrir(QStringLiteral("Select emp_cod from bancosE Where emp_cod = 0"));
  lblcrea_->setText(EmpresaFicha::ProximoCodigo());
  tnTool1_->Habilita(true);
  tnTool1_->setBoton1(false);
  tnTool1_->HabiAux(false, 2);
}

void Frmempresa::Borrar() {
  if (anadiendo_) return;
  if (!Valor.isEmpty()) {
    seam::message(QStringLiteral("Para borrar los datos de la empresa debe hacerlo desde fuera de las zerorivu de la empresa."),
                  66, MMain::TituloAplicacion);
    return;
  }
  const int r = seam::message(QStringLiteral(" Se Borraran todos los datos de la Empresa, Zerorivu, Clientes etc... ") +
                                  "\r\n" + QStringLiteral(" ¿ Está Seguro de Eliminar la Empresa Actual ?"),
                              4 + 32, MMain::TituloAplicacion);
  if (r != vbYes) return;
  if (!Frmclave::Pide(2)) return;
  EmpresaFicha::BorraEmpresa(numero(), MMain::ConexionPrincipal());
  LimpiaPantalla();
}

void Frmempresa::Navega(bool adelante) {
  const std::int32_t n = EmpresaFicha::Navega(numero(), adelante);
  if (n != 0) {
    txtCodigo_->setEnabled(true);
    txtCodigo_->setText(QString::number(n));
    TomaNumero();
  }
  direccion_->FocoNif();
}

void Frmempresa::EntrarEmpresa() {
  if (anadiendo_) return;
  Cod = numero();
  const std::int32_t cod = Cod;
  QPointer<Frmempresa> yo(this);
  // The company opens only when its data were saved.
  if (!Grabar(true)) return;
  // The launch marks the company open to the other workstations itself.
  FElegirEmpresaLogica::LanzaEmp(cod);
  if (yo) yo->close();
}

void Frmempresa::OpcionesContables() {
  if (!valida(true, false) || !Grabar(false)) return;
  if (campo("txtCtblEmi")->text() == QLatin1String("S")) {
    if (Ganchos().ConfTraspaso) Ganchos().ConfTraspaso(numero());
    else provisional(QStringLiteral("Configuración del traspaso"), QStringLiteral("frmConfTraspaso"));
    if (campo("txtTipoFac")->isEnabled()) campo("txtTipoFac")->setFocus();
  } else {
    if (Ganchos().EmpConta) Ganchos().EmpConta(txtCodigo_->text());
    else provisional(QStringLiteral("Empresa de contabilidad"), QStringLiteral("frmEmpConta"));
  }
}

void Frmempresa::DatosRegistro() {
  if (!valida(true, false) || !Grabar(false)) return;
  if (Ganchos().RegMerc) Ganchos().RegMerc(txtCodigo_->text());
  else provisional(QStringLiteral("Datos del Registro Mercantil"), QStringLiteral("FrmRegMerc"));
}

void Frmempresa::VerEmpresasBaja() {
  if (txtCodigo_->isEnabled()) txtCodigo_->setFocus();
  if (Elegir::ElegirEmpresa(txtCodigo_, false, true, true).isEmpty()) return;
  TomaNumero();
}

void Frmempresa::seleccionTab(int i) {
  if (i == 1) {
    seam::message(QStringLiteral("Precaución . Al modificar datos de este apartado puede influir en el funcionamiento "
                                 "del programa"),
                  64, MMain::TituloAplicacion);
    cmdOpcCont_->setEnabled(!MMain::RutaCon.trimmed().isEmpty());
    campo("txtcampo(40)")->setFocus();
    auto* tipo = qobject_cast<TnControl::txtLetras*>(campo("txtTipoExpe"));
    if (ModEncrP::EsColaborador(MMain::Colaborador)) {
      tipo->setText(QStringLiteral("A"));
      tipo->setEnabled(false);
    }
    tipo->setIncluirsolo(QStringLiteral("AaGg"));
    tipo->setTextoayuda(QStringLiteral("Tipo de Expedientes. [A] para Asesoría. [G] para Gestoria."));
    auto* ini = qobject_cast<TnControl::txtLetras*>(campo("txtPantIni"));
    ini->setIncluirsolo(QStringLiteral("FfAaEe"));
    ini->setTextoayuda(QStringLiteral("Pantalla Inicial. [F] Zerorivu. [A] Albaranes.  [E] Expedientes. "));
  } else if (!txtCodigo_->isEnabled()) {
    direccion_->FocoNif();
  }
}

void Frmempresa::keyPressEvent(QKeyEvent* e) { QWidget::keyPressEvent(e); }
void Frmempresa::keyReleaseEvent(QKeyEvent* e) { QWidget::keyReleaseEvent(e); }

bool Frmempresa::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool tomada = !txtCodigo_->isEnabled();
    if (k->key() == Qt::Key_F4) {
      if (tomada && cmdOpcCont_->isEnabled()) OpcionesContables();
      return true;
    }
    if (k->key() == Qt::Key_F11) {
      if (cmdGestion_->isEnabled()) cmdGestion_->click();
      return true;
    }
    if ((o == gban_ || gban_->isAncestorOf(qobject_cast<QWidget*>(o))) &&
        (k->key() == Qt::Key_Minus || k->key() == Qt::Key_Return) && cmdBancos_->isEnabled()) {
      cmdBancos_->click();
      return true;
    }
    if ((o == gser_ || gser_->isAncestorOf(qobject_cast<QWidget*>(o))) &&
        (k->key() == Qt::Key_Minus || k->key() == Qt::Key_Return) && cmdSeries_->isEnabled()) {
      cmdSeries_->click();
      return true;
    }
    if (o == campo("txtFecBaja") && k->key() == Qt::Key_Up) {
      direccion_->SeleccionarUltimo();
      return true;
    }
  }
  if (e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      Salir();
      return true;
    }
    if (k->key() == Qt::Key_PageDown && !txtCodigo_->isEnabled()) {
      Grabar(true);
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn) {
    if (auto* t = qobject_cast<TnControl::TnEntrada*>(o)) tnAyu_->setText(t->textoayuda());
    if (o == txtLOP_) {
      txtLOP_->setStyleSheet(QStringLiteral("background-color: #C0FFFF"));
      tnAyu_->setText(txtLOP_->toolTip());
    }
    if (o == campo("txtcampo(40)") && fichas_->currentIndex() != 1) fichas_->setCurrentIndex(1);
  }
  if (e->type() == QEvent::FocusOut && o == txtLOP_) txtLOP_->setStyleSheet(QString());
  return QWidget::eventFilter(o, e);
}

void Frmempresa::closeEvent(QCloseEvent* e) {
  // The program's settings are the open company's: read again when this
  // window showed that company (it may have changed them), never another.
  const QString cod = txtCodigo_->text().trimmed();
  if (EmpresaFicha::NumeroValido(cod) && MMain::CodEmpresa != 0 && cod.toInt() == MMain::CodEmpresa) {
    try {
      MMain::CargarDatosEmpresa(cod.toInt());
    } catch (const db::Error& err) {
      seam::message(db::UserText(err), 64, MMain::TituloAplicacion);
    }
  }
  if (actual() == this) actual() = nullptr;
  if (MMain::Ganchos().RecargarElegirEmpresa) MMain::Ganchos().RecargarElegirEmpresa();
  if (QWidget* p = parentWidget(); p && qobject_cast<QMdiSubWindow*>(p)) p->close();
  // The window it opened over (the invoice window) back in front as the user
  // left it: the area restored it when this one opened maximised.
  if (debajo_ && debajo_->isVisible()) Mutilidades::TraeAlFrente(debajo_, debajoMaximizada_);
  e->accept();
  if (!MMain::InicioNormal)
    if (FElegirEmpresa* c = FElegirEmpresa::Instancia()) c->close();
}
