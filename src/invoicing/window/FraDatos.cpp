#include "invoicing/window/FraDatos.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/routines/ImportesLinea.h"
#include "invoicing/routines/RutComu.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextCursor>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using Duderea::CampoLinea;

namespace {

constexpr const char* kAyudaGrid = "[Ins] Añadir. [Enter] Modificar. [Supr] Borrar.  | [F1] Ayuda.";
constexpr const char* kAyudaDes =
    "Descripción del Concepto o de un Comentario, pulsar [F4] para conceptos con varias líneas";
constexpr int kColDescripcion = 3;
// Key codes of the fields' KeyDown.
constexpr int kVkEnter = 13;
constexpr int kVkF4 = 115;
constexpr int kVkF2 = 113;

template <class T>
T* crea(const QString& nombre, QWidget* padre) {
  auto* w = new T(padre);
  w->setObjectName(nombre);
  return w;
}

}  // namespace

FraDatosLineas::FraDatosLineas(Frmduderea& ventana) : QObject(&ventana), w_(ventana) {
  setObjectName(QStringLiteral("FraDatosLineas"));
  construye();
}

void FraDatosLineas::construye() {
  Gfac_ = w_.Gfac();
  FraDatos_ = w_.findChild<QFrame*>(QStringLiteral("FraDatos"));
  lblEstado_ = w_.findChild<QLabel*>(QStringLiteral("lblEstado"));
  Lblconta_ = w_.findChild<QLabel*>(QStringLiteral("Lblconta"));
  lblGtos_ = w_.findChild<QLabel*>(QStringLiteral("lblGtos"));
  lblErrCtbl_ = w_.findChild<QLabel*>(QStringLiteral("lblErrCtbl"));

  // The grid: 11 columns; the money mask (3 decimals above 2 company
  // decimals) on price, withholding, surcharge and total.
  const QString dinero = Duderea::FormatoImporte(MMain::DecimalesEmpresa);
  const bool empleado = MMain::ControlEmpleadosDuderea;
  auto columna = [](const char* campo, const QString& titulo, int ancho, const QString& formato = {},
                    bool visible = true) {
    ui::grid::ColumnaGrid c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = titulo;
    c.ancho = ancho;
    if (!formato.isEmpty() || QByteArray(campo) != "fac_des") c.alineacion = Qt::AlignRight;
    c.formato = formato;
    c.visible = visible;
    return c;
  };
  std::vector<ui::grid::ColumnaGrid> columnas = {
      columna("fac_dia", "Fecha", 70, "dd/mm/yy"),
      columna("fac_can", "Uni.", 45),
      columna("con_cod", "C.Co", 45),
      columna("fac_des", QStringLiteral("Descripción del Concepto"), 280),
      columna("fac_bas", "Precio", 80, dinero),
      columna("fac_dto", "Dt", 45, "#0.000"),
      columna("fac_iva", "Iva", 40, "#0.#"),
      columna("fac_ret", "Retenc.", 65, dinero),
      columna("fac_rec", MMain::ControlTasas == "S" ? "Tasas" : "Recarg", 65, dinero),
      columna("Fac_CEmp", "C.E.", empleado ? 35 : 0, "0", empleado),
      columna("T", "Total", 90, dinero)};
  columnas[0].alineacion = {};
  Gfac_->setColumnas(std::move(columnas));
  Gfac_->setToolTip(QString::fromUtf8(kAyudaGrid));
  Gfac_->setContextMenuPolicy(Qt::CustomContextMenu);
  Gfac_->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  Gfac_->vista()->viewport()->installEventFilter(this);

  // The line toolbar above the grid.
  TnTool_ = crea<QToolBar>(QStringLiteral("TnTool"), Gfac_->parentWidget());
  anadir_ = TnTool_->addAction(QStringLiteral("Añadir"));
  modificar_ = TnTool_->addAction(QStringLiteral("Modificar"));
  borrar_ = TnTool_->addAction(QStringLiteral("Borrar"));
  grabar_ = TnTool_->addAction(QStringLiteral("Grabar"));
  if (auto* v = qobject_cast<QVBoxLayout*>(Gfac_->parentWidget()->layout())) v->insertWidget(0, TnTool_);
  connect(anadir_, &QAction::triggered, this, &FraDatosLineas::NuevaLinea);
  connect(modificar_, &QAction::triggered, this, &FraDatosLineas::ModificaLinea);
  connect(borrar_, &QAction::triggered, this, &FraDatosLineas::BorraLinea);
  connect(grabar_, &QAction::triggered, this, &FraDatosLineas::GrabaApunte);

  // The popup "Emergente".
  Emer_ = crea<QMenu>(QStringLiteral("Emer"), &w_);
  Emer_->setTitle(QStringLiteral("Emergente"));
  emeAnadir_ = Emer_->addAction(QStringLiteral("Añadir"));
  emeMod_ = Emer_->addAction(QStringLiteral("Modificar"));
  emeBor_ = Emer_->addAction(QStringLiteral("Borrar"));
  emeSal_ = Emer_->addAction(QStringLiteral("Salir"));
  emeAnadir_->setObjectName("Eme_anadir");
  emeMod_->setObjectName("Eme_mod");
  emeBor_->setObjectName("Eme_bor");
  emeSal_->setObjectName("Eme_sal");
  connect(emeAnadir_, &QAction::triggered, this, &FraDatosLineas::NuevaLinea);
  connect(emeMod_, &QAction::triggered, this, &FraDatosLineas::ModificaLinea);
  connect(emeBor_, &QAction::triggered, this, &FraDatosLineas::BorraLinea);
  connect(emeSal_, &QAction::triggered, this, [this] { w_.Tecla(Qt::Key_Escape); });
  connect(Gfac_->vista(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (!anadir_->isEnabled() || w_.TxtNfac()->isEnabled() || l_.DudereaDeAlbaran || l_.DudereaDeExpediente) return;
    emeAnadir_->setEnabled(true);
    emeMod_->setEnabled(Gfac_->filas() > 0);
    emeBor_->setEnabled(Gfac_->filas() > 0);
    Emer_->popup(Gfac_->vista()->viewport()->mapToGlobal(p));
  });

  // The long-text popup.
  FraGrande_ = crea<QLabel>(QStringLiteral("FraGrande"), &w_);
  FraGrande_->setWordWrap(true);
  FraGrande_->setFrameShape(QFrame::Box);
  FraGrande_->setAutoFillBackground(true);
  FraGrande_->hide();

  // Grid keys and rows.
  connect(Gfac_, &ui::grid::TnGrid::KeyDown, this, [this](int& key, int shift) {
    // The keypad's "+" and "-" (Shift carries the keypad bit) step to the
    // next and the previous invoice.
    const bool teclado = (shift & (Qt::KeypadModifier >> 25)) != 0;
    switch (key) {
      case Qt::Key_Insert:
        if (anadir_->isEnabled()) NuevaLinea();
        key = 0;
        break;
      case Qt::Key_Delete:
        if (borrar_->isEnabled()) BorraLinea();
        key = 0;
        break;
      case Qt::Key_Plus:
        if (!teclado) break;
        if (ofreceToolFac(5)) w_.PulsaToolFac(5);
        key = 0;
        break;
      case Qt::Key_Minus:
        if (!teclado) break;
        if (ofreceToolFac(4)) w_.PulsaToolFac(4);
        key = 0;
        break;
      default:
        break;
    }
  });
  connect(Gfac_, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (modificar_->isEnabled()) ModificaLinea();
  });
  connect(Gfac_, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (modificar_->isEnabled()) ModificaLinea();
  });
  connect(Gfac_, &ui::grid::TnGrid::FilaCambiada, this, [this](int) { filaCambiada(); });

  // The editor.
  auto* g = new QGridLayout(FraDatos_);
  g->setContentsMargins(2, 2, 2, 2);
  Txtfec_ = crea<TnControl::txtFec>("Txtfec", FraDatos_);
  Txtuds_ = crea<TnControl::txtNum>("Txtuds", FraDatos_);
  Txtcon_ = crea<TnControl::txtLetras>("Txtcon", FraDatos_);
  Txtdes_ = crea<TnControl::txtLetras>("Txtdes", FraDatos_);
  txtBas_ = crea<TnControl::txtNum>("txtBas", FraDatos_);
  txtDto_ = crea<TnControl::txtNum>("txtDto", FraDatos_);
  txtIva_ = crea<TnControl::txtNum>("txtIva", FraDatos_);
  txtRet_ = crea<TnControl::txtNum>("txtRet", FraDatos_);
  txtRec_ = crea<TnControl::txtNum>("txtRec", FraDatos_);
  txtCEmp_ = crea<TnControl::txtLetras>("txtCEmp", FraDatos_);
  Txttli_ = crea<TnControl::txtNum>("Txttli", FraDatos_);
  lblStock_ = crea<QLabel>("lblStock", FraDatos_);
  lblNomEmp_ = crea<QLabel>("lblNomEmp", FraDatos_);
  txtDescrip_ = crea<QPlainTextEdit>("txtDescrip", FraDatos_);
  txtDescrip_->setMaximumHeight(70);
  txtDescrip_->hide();
  medidaConcepto({});
  Txtdes_->setMaxLength(MMain::LineaLarga ? 255 : 55);
  Txtdes_->setTextoayuda(QString::fromUtf8(kAyudaDes));
  txtIva_->setTextoayuda(MMain::EmpresaIgic
                             ? QStringLiteral("Especifica el Tipo de IGIC de este Concepto. Valores Correctos de "
                                              "IGIC: 0, 3, 7, 9 o 15")
                             : QStringLiteral("Especifica el Tipo de Iva de este Concepto. Valores Correctos de "
                                              "Iva: 0, 4, 7, 16, 8, 18, 10 o 21"));
  const int d = MMain::DecimalesEmpresa > 2 ? MMain::DecimalesEmpresa : 2;
  for (auto* n : {txtBas_, txtRet_, txtRec_, Txttli_}) n->setDecimales(d);
  Txtuds_->setDecimales(2);
  txtDto_->setDecimales(3);
  txtIva_->setDecimales(2);
  Txttli_->setReadOnly(true);
  txtCEmp_->setVisible(empleado);
  lblNomEmp_->setVisible(empleado);
  int col = 0;
  auto pon = [&](QWidget* campo, const QString& titulo, int estira = 0) {
    g->addWidget(new QLabel(titulo, FraDatos_), 0, col);
    g->addWidget(campo, 1, col);
    if (estira) g->setColumnStretch(col, estira);
    ++col;
  };
  pon(Txtfec_, "Fecha");
  pon(Txtuds_, "Uni.");
  pon(Txtcon_, "C.Co");
  pon(Txtdes_, QStringLiteral("Descripción del Concepto"), 1);
  pon(txtBas_, "Precio");
  pon(txtDto_, "Dt");
  pon(txtIva_, MMain::EmpresaIgic ? "IGIC" : "Iva");
  pon(txtRet_, "Retenc.");
  pon(txtRec_, MMain::ControlTasas == "S" ? "Tasas" : "Recarg");
  pon(txtCEmp_, "C.E.");
  pon(Txttli_, "Total");
  g->addWidget(txtDescrip_, 2, 3, 1, 4);
  g->addWidget(lblNomEmp_, 2, 7, 1, 2);
  g->addWidget(lblStock_, 2, 9, 1, 2);

  const QList<QWidget*> orden = {Txtfec_, Txtuds_, Txtcon_, Txtdes_, txtBas_, txtDto_,
                                 txtIva_, txtRet_, txtRec_, txtCEmp_};
  for (QWidget* c : orden) {
    auto* e = static_cast<TnControl::TnEntrada*>(c);
    e->setTeclaenter(false);
    connect(e, &TnControl::TnEntrada::KeyDown, this, [this, e](int& code, int) {
      if (code == kVkEnter) {
        code = 0;
        EnterCampo(e);
      } else if (code == kVkF2 && e == Txtcon_ && Txtcon_->text().isEmpty()) {
        // The next free concept code.
        code = 0;
        Txtcon_->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), QStringLiteral("conceptos"),
                                                 QStringLiteral("con_cod"), QString()));
      } else if (code == kVkF4 && e == Txtdes_) {
        code = 0;
        l_.c.txtDescrip = Txtdes_->text();
        l_.c.txtDescripVisible = true;
        txtDescrip_->setPlainText(Txtdes_->text());
        txtDescrip_->show();
        txtDescrip_->setFocus();
      }
    });
  }
  // The employee of a line through the employees' pick list and check; the
  // name is left in the field's Tag.
  Duderea::Ganchos().EligeEmpleado = [campo = QPointer<TnControl::txtLetras>(txtCEmp_)](
                                         const QString& codigo) -> std::optional<std::pair<int, QString>> {
    if (!campo) return Duderea::GanchosProvisionales().EligeEmpleado(codigo);
    campo->setText(codigo.trimmed());
    const QString elegido = ComunF::EligeEmpleado(campo, false).trimmed();
    if (elegido.isEmpty()) return std::nullopt;
    return std::make_pair(elegido.toInt(), campo->Tag());
  };
  // The window's keys Escape (back to browsing) and Page Down (save the
  // line) reach it from the editor's fields too.
  for (QWidget* c : FraDatos_->findChildren<QWidget*>()) c->installEventFilter(this);
  // "+" first in the concept field: a name for the concept pick list.
  // (570 twips wide for a code, 2000 for a name).
  connect(Txtcon_, &QLineEdit::textEdited, this, &FraDatosLineas::medidaConcepto);
  connect(Gfac_, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    if (auto* ayuda = w_.findChild<QLabel*>(QStringLiteral("tnAyu"))) ayuda->setText(QString::fromUtf8(kAyudaGrid));
  });

  // The billing-period image beside the invoice dates: only for companies
  // that confirm e-invoices; enabled with the line toolbar's Modify.
  ImgPerFac_ = w_.findChild<QWidget*>(QStringLiteral("ImgPerFac"));
  if (ImgPerFac_ && !MMain::ConfirmarEDuderea) ImgPerFac_->hide();
  lblTitCon_[0] = w_.findChild<QLabel*>(QStringLiteral("lblTitCon_0"));
  lblTitCon_[1] = w_.findChild<QLabel*>(QStringLiteral("lblTitCon_1"));

  // The padlock beside the posting state.
  if (Lblconta_ && Lblconta_->parentWidget()) {
    ImgBloqueo_ = crea<QLabel>("ImgBloqueo", Lblconta_->parentWidget());
    ImgBloqueo_->setPixmap(w_.style()->standardPixmap(QStyle::SP_MessageBoxWarning).scaled(16, 16));
    ImgBloqueo_->setToolTip(QStringLiteral("Desbloquear"));
    ImgBloqueo_->hide();
    ImgBloqueo_->installEventFilter(this);
    if (auto* gl = qobject_cast<QGridLayout*>(Lblconta_->parentWidget()->layout()))
      gl->addWidget(ImgBloqueo_, 4, 0);
    Lblconta_->installEventFilter(this);
    if (lblGtos_) lblGtos_->installEventFilter(this);
  }
  // The payments on account from the label "Entrega Cta(B)".
  if (auto* entrega = w_.findChild<QLabel*>(QStringLiteral("lblEntrega"))) entrega->installEventFilter(this);
  // The case file from its number.
  if (auto* exp = w_.findChild<TnControl::txtNum*>(QStringLiteral("lblExpediente"))) exp->installEventFilter(this);
  botones();
}

bool FraDatosLineas::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    auto* campo = qobject_cast<QWidget*>(o);
    if ((k->key() == Qt::Key_Escape || k->key() == Qt::Key_PageDown) && campo && FraDatos_->isAncestorOf(campo)) {
      // Both act when the key is released, as the window's keys do.
      if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat()) {
        if (k->key() == Qt::Key_Escape)
          w_.Tecla(Qt::Key_Escape);
        else
          GrabaApunte();
      }
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn && l_.FraDatosVisible && !sincronizando_) {
    // Only when the user moves into a field, not when the window gets the
    // focus back from a message or a popup.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) focoCampo(o);
  }
  if (o == txtDescrip_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->text() == QLatin1String("'")) return true;  // refused
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      txtBas_->setFocus();
      return true;
    }
  }
  if (o == Gfac_->vista()->viewport()) {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      txtDescrip_->hide();
      if (m->button() == Qt::LeftButton &&
          Gfac_->vista()->columnAt(int(m->position().x())) == kColDescripcion) {
        Gfac_->setRow(Gfac_->vista()->rowAt(int(m->position().y())));
        TextoLargo(true, int(m->position().y()));
      }
    } else if (e->type() == QEvent::MouseButtonRelease) {
      TextoLargo(false);
    }
  }
  if (e->type() == QEvent::MouseButtonDblClick && o->objectName() == QLatin1String("lblEntrega")) {
    if (ofreceToolFac(Duderea::Entregas + 1)) w_.PulsaToolFac(Duderea::Entregas + 1);
    return true;
  }
  if (e->type() == QEvent::MouseButtonDblClick && o->objectName() == QLatin1String("lblExpediente"))
    l_.AbreExpediente(static_cast<std::int32_t>(static_cast<TnControl::txtNum*>(o)->Value()));
  if (e->type() == QEvent::MouseButtonRelease &&
      (o == ImgBloqueo_ || ((o == Lblconta_ || o == lblGtos_) && static_cast<QLabel*>(o)->text() == "CONT")))
    Desbloquea();
  return QObject::eventFilter(o, e);
}

void FraDatosLineas::focoCampo(QObject* o) {
  if (o == Txtcon_) {
    // The code as it was when the field was entered.
    medidaConcepto(Txtcon_->text());
    l_.ConceptoAnterior = Txtcon_->text();
  } else if (o == Txtdes_) {
    // A modified line of a description group, or with a text longer than a
    // line holds, is written in the multi-line box.
    const bool grupo = l_.actual && (l_.actual->fac_deslin != 0 || l_.actual->fac_des.size() > 255);
    if (!l_.AnadiendoLinea && grupo && txtDescrip_->isHidden()) {
      if (txtDescrip_->toPlainText().isEmpty() && l_.actual->fac_des.size() > 255)
        txtDescrip_->setPlainText(l_.actual->fac_des);
      l_.c.txtDescripVisible = true;
      txtDescrip_->show();
      txtDescrip_->setFocus();
    } else if (l_.DescripcionLibre) {
      Txtdes_->end(false);
    }
  } else if (o == txtDto_) {
    // The line amount before discount; the client's discount while the
    // amounts are recomputed.
    l_.c.Txttli = Duderea::ImporteBrutoLinea(Txtuds_->Value(), txtBas_->Value());
    Txttli_->setValue(l_.c.Txttli);
    if (l_.RecalcularBases) {
      l_.c.txtDto = l_.DtoCliente;
      txtDto_->setValue(l_.DtoCliente);
    }
  }
}

bool FraDatosLineas::ofreceToolFac(int boton) const {
  auto* t = w_.findChild<QToolBar*>(QStringLiteral("ToolFac"));
  return t && t->isEnabled() && t->actions().size() >= boton && t->actions()[boton - 1]->isEnabled();
}

void FraDatosLineas::medidaConcepto(const QString& texto) {
  // Up to 4 characters for a code, 15 for a name after a leading "+".
  const bool nombre = texto.startsWith(QLatin1Char('+'));
  Txtcon_->setMaxLength(nombre ? 15 : 4);
  Txtcon_->setFixedWidth(nombre ? 133 : 38);
}

void FraDatosLineas::TextoLargo(bool mostrar, int y) {
  if (!mostrar || Gfac_->filas() == 0) {
    FraGrande_->hide();
    return;
  }
  const QString des = Gfac_->valor(QStringLiteral("fac_des")).toString();
  if (!Duderea::MuestraTextoLargo(des)) return;
  const int alto = Duderea::AltoTextoLargo(des) / 15;  // twips to pixels
  FraGrande_->setText(des);
  FraGrande_->setGeometry(273, std::max(0, Gfac_->mapTo(&w_, QPoint(0, y)).y() - alto - 10), 311, alto + 9);
  FraGrande_->raise();
  FraGrande_->show();
}

// ---- the window's steps -----------------------------------------------------------------

void FraDatosLineas::Sincroniza() {
  if (sincronizando_) return;
  sincronizando_ = true;
  auto& lg = w_.Logica();
  auto& p = lg.P();
  const auto estado = lg.Estado();
  const bool mostrada = estado == Duderea::EstadoVentana::Mostrada || estado == Duderea::EstadoVentana::Linea ||
                        (estado == Duderea::EstadoVentana::Notas && !p.TxtNfacEnabled && !lg.NuevaDudereaPendiente());
  const QString clave = mostrada ? p.Txtser + "|" + QString::number(lg.Ejercicio) + "|" + p.TxtNfac : QString();
  // Client and invoice data the lines read.
  l_.DtoCliente = lg.DtoCliente;
  l_.RetencionCliente = lg.RetencionCliente;
  l_.RecargoCliente = lg.RecargoCliente;
  l_.ClienteRegimenEspecial = lg.ClienteRegimenEspecial;
  l_.ClienteConContabilidad = lg.ClienteConContabilidad;
  l_.DudereaDeAlbaran = lg.DudereaDeAlbaran;
  l_.DudereaDeExpediente = lg.DudereaDeExpediente;
  l_.EmpleadosEnLineas = MMain::ControlEmpleadosDuderea;
  l_.NuevaDudereaPendiente = lg.NuevaDudereaPendiente();
  l_.TxtNfacEnabled = p.TxtNfacEnabled;
  l_.cliente = p.Txtclien.toInt();
  // A new invoice on screen, or the same one loaded again (MuestraFact of
  // the invoice shown): the grid and the state frame are read afresh.
  if (clave != clave_ || p.cargasLineas != cargas_) {
    clave_ = clave;
    cargas_ = p.cargasLineas;
    l_.serie = p.Txtser;
    l_.ejer = lg.Ejercicio;
    l_.numero = mostrada ? p.TxtNfac.toInt() : 0;
    l_.fecha = p.txtFecFac;
    l_.FechaLinea = p.txtFecFac.isValid() ? p.txtFecFac : QDate::currentDate();
    l_.actual.reset();
    l_.FraDatosVisible = false;
    if (mostrada) {
      l_.MuestraEstadoCargado();
      cargaLineas();
    } else {
      l_.m = {};
    }
  } else if (!p.FraDatosVisible && l_.FraDatosVisible) {
    // The window left the editor (Escape): back to browsing, nothing saved.
    l_.ModoEdicion(QStringLiteral("B"));
  }
  // The window asked for the editor (a new header was written): the user
  // enters the first line.
  if (!p.ModoEdicionPedido.isEmpty()) {
    if (mostrada && l_.numero != 0) l_.ModoEdicion(p.ModoEdicionPedido);
    p.ModoEdicionPedido.clear();
  }
  pinta();
  sincronizando_ = false;
}

void FraDatosLineas::cargaLineas() {
  if (l_.numero == 0) return;
  Gfac_->Abrir(l_.SqlLineas());
  const std::int32_t fila = l_.actual ? l_.actual->fac_lin : 0;
  int r = -1;
  for (int i = 0; i < Gfac_->filas() && r < 0; ++i) {
    Gfac_->setRow(i);
    if (Gfac_->valor(QStringLiteral("fac_lin")).toInt() == fila) r = i;
  }
  if (r < 0 && Gfac_->filas() > 0) r = l_.FraDatosVisible ? Gfac_->filas() - 1 : 0;
  if (r >= 0) Gfac_->setRow(r);
  filaCambiada();
}

void FraDatosLineas::filaCambiada() {
  if (Gfac_->filas() == 0 || Gfac_->Row() < 0 || l_.numero == 0) {
    l_.actual.reset();
  } else {
    const std::int32_t lin = Gfac_->valor(QStringLiteral("fac_lin")).toInt();
    if (!l_.actual || l_.actual->fac_lin != lin) l_.SeleccionaLinea(lin);
    const int emp = Gfac_->valor(QStringLiteral("Fac_CEmp")).toInt();
    if (!l_.FraDatosVisible) {
      if (emp == 0) {
        l_.c.txtCEmp = QStringLiteral("0");
        l_.c.lblNomEmp = QStringLiteral("Sin Empleado");
      } else {
        // The employee's name from the code field; a code no longer in the
        // employees table shows no name rather than the previous row's.
        txtCEmp_->setText(QString::number(emp));
        txtCEmp_->setTag(QString());
        l_.c.lblNomEmp = ComunF::NombreEmpleado(txtCEmp_);
        l_.c.txtCEmp = txtCEmp_->text();
      }
      lblNomEmp_->setText(l_.c.lblNomEmp);
    }
  }
  botones();
}

void FraDatosLineas::botones() {
  const bool editando = l_.FraDatosVisible;
  const bool hay = l_.numero != 0;
  auto [modBorrar, anadir] = hay ? l_.BotonesLineas() : std::make_pair(false, false);
  anadir_->setEnabled(!editando && anadir && hay);
  modificar_->setEnabled(!editando && modBorrar);
  borrar_->setEnabled(!editando && modBorrar);
  grabar_->setEnabled(editando);
  if (ImgPerFac_) ImgPerFac_->setEnabled(modificar_->isEnabled());
  // A posted invoice: the first button of ToolExt (its change menu) off too.
  if (l_.m.ImgBloqueoVisible)
    if (auto* ext = w_.findChild<QToolBar*>(QStringLiteral("ToolExt")); ext && !ext->actions().isEmpty()) {
      QAction* primera = ext->actions().first();
      primera->setEnabled(false);
      if (QWidget* b = ext->widgetForAction(primera)) b->setEnabled(false);
    }
  if (!editando) {
    lblStock_->setVisible(l_.actual.has_value());
    if (l_.actual) RutComu::TextoStock(l_.actual->con_cod, lblStock_, l_.DudereaDeExpediente);
  }
}

void FraDatosLineas::lee() {
  auto& c = l_.c;
  c.Txtfec = Txtfec_->Value();
  c.Txtuds = Txtuds_->Value();
  c.Txtcon = Txtcon_->text();
  c.Txtdes = Txtdes_->text();
  c.txtDescripVisible = !txtDescrip_->isHidden();
  // The box keeps line feeds; the stored text has CR LF between lines.
  if (c.txtDescripVisible) c.txtDescrip = txtDescrip_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  c.txtBas = txtBas_->Value();
  c.txtDto = txtDto_->Value();
  c.txtIva = txtIva_->Value();
  c.txtRet = txtRet_->Value();
  c.txtRec = txtRec_->Value();
  c.txtCEmp = txtCEmp_->text();
  c.Txttli = Txttli_->Value();
}

void FraDatosLineas::pinta() {
  const auto& c = l_.c;
  if (l_.FraDatosVisible) {
    Txtfec_->setValue(c.Txtfec);
    Txtuds_->setValue(c.Txtuds);
    Txtcon_->setText(c.Txtcon);
    Txtdes_->setText(c.Txtdes);
    txtBas_->setValue(c.txtBas);
    txtDto_->setValue(c.txtDto);
    txtIva_->setValue(c.txtIva);
    txtRet_->setValue(c.txtRet);
    txtRec_->setValue(c.txtRec);
    txtCEmp_->setText(c.txtCEmp);
    Txttli_->setValue(c.Txttli);
    QString caja = c.txtDescrip;
    caja.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (txtDescrip_->toPlainText() != caja) txtDescrip_->setPlainText(caja);
  }
  txtDescrip_->setVisible(l_.FraDatosVisible && c.txtDescripVisible);
  lblNomEmp_->setText(c.lblNomEmp);
  FraDatos_->setVisible(l_.FraDatosVisible);
  auto& p = w_.Logica().P();
  p.FraDatosVisible = l_.FraDatosVisible;
  p.GfacEnabled = l_.numero != 0 && !l_.FraDatosVisible;
  Gfac_->setEnabled(p.GfacEnabled);
  toolFac();
  // The state frame.
  const auto& m = l_.m;
  if (lblEstado_) lblEstado_->setText(m.lblEstado);
  if (Lblconta_) {
    Lblconta_->setText(m.Lblconta);
    Lblconta_->setVisible(l_.numero != 0);
  }
  if (lblGtos_) {
    lblGtos_->setText(m.lblGtos);
    lblGtos_->setVisible(l_.numero != 0 && m.lblGtosVisible);
  }
  if (lblErrCtbl_) {
    lblErrCtbl_->setText(m.lblErrCtbl);
    lblErrCtbl_->setVisible(m.lblErrCtblVisible);
  }
  if (ImgBloqueo_) ImgBloqueo_->setVisible(m.ImgBloqueoVisible);
  PunterosContabilidad();
  botones();
  QWidget* foco = nullptr;
  switch (c.foco) {
    case CampoLinea::Txtfec: foco = Txtfec_; break;
    case CampoLinea::Txtcon: foco = Txtcon_; break;
    case CampoLinea::Txtdes: foco = Txtdes_; break;
    case CampoLinea::txtDescrip: foco = txtDescrip_; break;
    case CampoLinea::txtBas: foco = txtBas_; break;
    case CampoLinea::txtIva: foco = txtIva_; break;
    case CampoLinea::txtRec: foco = txtRec_; break;
    case CampoLinea::txtCEmp: foco = txtCEmp_; break;
    case CampoLinea::Gfac: foco = Gfac_; break;
    default: break;
  }
  if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
  l_.c.foco = CampoLinea::Ninguno;
}

void FraDatosLineas::toolFac() {
  // With an invoice on screen: while a line is edited buttons 1 to 7 of the
  // invoice toolbar are off ("Salir" stays), while browsing "Añadir" is off
  // and the other six on. The e-invoice image follows "Imprimir". The
  // breakdown button is there while browsing an invoice that has lines.
  if (l_.numero == 0) return;
  auto& p = w_.Logica().P();
  for (int i = 0; i < Duderea::Salir; ++i) p.ToolFac[i] = !l_.FraDatosVisible && i != Duderea::Anadir;
  if (auto* t = w_.findChild<QToolBar*>(QStringLiteral("ToolFac"))) {
    const QList<QAction*> botones = t->actions();
    for (int i = 0; i < botones.size() && i < Duderea::NumBotonesFac; ++i) botones[i]->setEnabled(p.ToolFac[i]);
  }
  if (auto* e = w_.findChild<QWidget*>(QStringLiteral("Eduderea"))) {
    e->setVisible(p.ToolFac[Duderea::Imprimir]);
    e->setEnabled(p.ToolFac[Duderea::Imprimir]);
  }
  if (auto* cmddes = w_.findChild<QWidget*>(QStringLiteral("Cmddes")))
    cmddes->setEnabled(!l_.FraDatosVisible && Gfac_->filas() > 0);
}

void FraDatosLineas::PunterosContabilidad() {
  // A posting title is a link (hand pointer, its tip naming the accounting
  // company, set by the window) only while its state reads "CONT"; otherwise
  // the default pointer and no tip. The titles show while the income state
  // has a caption.
  const QString estados[2] = {l_.m.Lblconta, l_.m.lblGtos};
  for (int i = 0; i < 2; ++i) {
    QLabel* t = lblTitCon_[i];
    if (!t) continue;
    if (estados[i] == QLatin1String("CONT")) {
      t->setCursor(Qt::PointingHandCursor);
    } else {
      t->unsetCursor();
      t->setToolTip(QString());
    }
    t->setVisible(l_.numero != 0 && l_.m.titulosVisibles);
  }
}

void FraDatosLineas::tras(bool dudereaBorrada) {
  if (dudereaBorrada) {
    clave_.clear();
    auto& lg = w_.Logica();
    lg.ActualizaSerie();
    lg.LimpiaVentana();
    w_.Repinta();
    return;
  }
  cargaLineas();
  if (l_.FraDatosVisible && l_.AnadiendoLinea) lblStock_->hide();  // the next new line
  w_.Logica().MuestraDesgloseIva(true, nullptr);
  w_.Repinta();
}

// ---- actions ---------------------------------------------------------------------------

void FraDatosLineas::NuevaLinea() {
  if (l_.numero == 0) return;
  l_.NuevaLinea();
  lblStock_->hide();  // a new line has no concept yet
  pinta();
}

void FraDatosLineas::ModificaLinea() {
  if (!l_.actual) return;
  l_.ModificaLinea();
  pinta();
}

void FraDatosLineas::BorraLinea() {
  if (!l_.actual) return;
  bool borrada = false;
  try {
    if (!l_.BorraLinea(&borrada)) return;
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8(e.what()), 16);
    return;
  }
  tras(borrada);
}

void FraDatosLineas::GrabaApunte() {
  if (!l_.FraDatosVisible) return;
  lee();
  const bool grabada = l_.GrabaApunte();
  if (grabada) {
    tras();
  } else {
    pinta();
  }
}

void FraDatosLineas::Desbloquea() {
  const bool cont = l_.m.Lblconta == QLatin1String("CONT") || l_.m.lblGtos == QLatin1String("CONT");
  if (!l_.m.ImgBloqueoVisible && !cont) return;
  l_.GfacEnabled = Gfac_->isEnabled();
  l_.Desbloquea();
  w_.Repinta();
}

void FraDatosLineas::PulsaToolFac(int boton) {
  if (boton == 2) {
    if (l_.EliminaDuderea()) {
      if (l_.TxtNfacEnabled) {
        w_.Logica().LimpiaVentana();
        w_.Repinta();
      } else {
        tras(true);
      }
    }
  } else if (boton == 6) {
    auto& t = w_.Logica().P().totales;
    l_.lblEntCta = t.lblEntCta;
    l_.Lbltot = t.Lbltot;
    l_.AbreEntregas();
    w_.Logica().MuestraDesgloseIva(true, nullptr);
    w_.Repinta();
  }
}

void FraDatosLineas::EnterCampo(QObject* campo) {
  lee();
  if (campo == Txtcon_) {
    aplicaConcepto();
  } else if (campo == txtIva_) {
    if (l_.ValidaIvaLinea(QStringLiteral("Txtiva"), false)) {
      l_.IvaValidado = true;
      pinta();
      txtRet_->setFocus();
    } else {
      pinta();
    }
    return;
  } else if (campo == txtRec_) {
    if (l_.EmpleadosEnLineas) {
      txtCEmp_->setFocus();
    } else {
      GrabaApunte();
    }
    return;
  } else if (campo == txtCEmp_) {
    if (l_.ValidaLinea(3, false)) GrabaApunte(); else pinta();
    return;
  }
  if (auto* w = qobject_cast<QWidget*>(campo)) w->nextInFocusChain()->setFocus();
}

void FraDatosLineas::aplicaConcepto() {
  auto& c = l_.c;
  const QString codigo = c.Txtcon.trimmed();
  if (codigo == l_.ConceptoAnterior.trimmed() && !codigo.isEmpty() && !l_.AnadiendoLinea) {
    trasConcepto();
    return;
  }
  // The invoice rules' concept check fills the editor from the concept.
  ImportesLinea::LineaEditor e = EditorDeCampos(c);
  e.AnadiendoLinea = l_.AnadiendoLinea;
  e.LineaSuplido = l_.LineaSuplido;
  e.DudereaDeAlbaran = l_.DudereaDeAlbaran;
  e.DudereaDeExpediente = l_.DudereaDeExpediente;
  e.Txtclien = l_.cliente;
  e.TxtNfac = l_.numero;
  e.Txtser = l_.serie;
  e.Ejercicio = l_.ejer;
  e.HayLineas = Gfac_->filas() > 0;
  e.LineaActual = l_.actual ? l_.actual->fac_lin : 0;
  e.NumTarifaCliente = static_cast<std::uint8_t>(std::max(1, w_.Logica().TarifaCliente));
  e.DecimalesDuderea = static_cast<std::uint8_t>(std::max<int>(MMain::DecimalesEmpresa, 2));
  QVariant aceptado;
  if (!ImportesLinea::ValidaConceptoLinea(e, aceptado)) {
    Txtcon_->setFocus();
    return;
  }
  c.Txtcon = e.Txtcon;
  c.Txtdes = e.Txtdes;
  c.txtBas = e.txtBas;
  c.txtIva = e.txtIva;
  c.txtRec = e.txtRec;
  c.txtDescrip = e.txtDescrip;
  c.txtDescripVisible = e.txtDescripVisible;
  l_.CuentaIngresoLinea = e.CuentaIngresoLinea;
  l_.CuentaTasaLinea = e.CuentaTasaLinea;
  l_.SuplidoConcepto = e.SuplidoConcepto;
  l_.DescripcionLibre = e.DescripcionLibre;
  l_.ConceptoAnterior = e.Txtcon;
  pinta();
  trasConcepto();
}

void FraDatosLineas::trasConcepto() {
  // The stock of the concept, then the field the concept asks for: the
  // multi-line box of a new line, the free description, the fee of an
  // outlay under fee control, else the price.
  RutComu::TextoStock(Txtcon_->text().trimmed().toInt(), lblStock_, l_.DudereaDeExpediente);
  if (!txtDescrip_->isHidden() && l_.AnadiendoLinea) {
    txtDescrip_->setFocus();
    txtDescrip_->moveCursor(QTextCursor::End);
  } else if (l_.DescripcionLibre) {
    Txtdes_->setFocus();
    Txtdes_->end(false);
  } else if (l_.SuplidoConcepto == QLatin1String("S") && MMain::ControlTasas.trimmed().toUpper() == QLatin1String("S")) {
    txtRec_->setFocus();
  } else {
    txtBas_->setFocus();
  }
}
