#include "cash/FrmCaja.h"
#include "foundation/TorRCom.h"

#include "cash/frmCierreCaja.h"
#include "cash/frmCtrCaja.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/ComGrid.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QBrush>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// An amount typed, read as every amount box reads it; 0 when it is none.
double importe(const TnControl::txtNum* e) { return e->Value(); }
QString importe(double v) { return ComGrid::ConMiles(v, 2); }
}  // namespace

FrmCaja::FrmCaja(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("FrmCaja");
  setWindowTitle(QStringLiteral("Entrada de Caja de agentes"));
  auto* v = new QVBoxLayout(this);
  TnTool1 = new TnControl1::Tntool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption(QStringLiteral("V Previa"));
  TnTool1->setBot2Caption(QStringLiteral("Cierre   "));
  TnTool1->setVisibleBot1(true);
  TnTool1->setVisibleBot2(true);
  v->addWidget(TnTool1);

  auto* filtros = new QHBoxLayout;
  auto ayuda = [this](TnControl::TnEntrada* c, const char* nombre, const char* texto) {
    c->setObjectName(QString::fromLatin1(nombre));
    c->setTextoayuda(QString::fromUtf8(texto));
    c->installEventFilter(this);
  };
  txtFInicio = new TnControl::txtFec(this);
  ayuda(txtFInicio, "txtFInicio", "Fecha de inicio para filtrado de caja");
  txtFFin = new TnControl::txtFec(this);
  ayuda(txtFFin, "txtFFin", "Fecha Final para filtrado de caja");
  txtEmpIni = new TnControl::txtLetras(this);
  ayuda(txtEmpIni, "txtEmpIni", "Código de Empleado Inicial para filtrado de caja");
  txtEmpFin = new TnControl::txtLetras(this);
  ayuda(txtEmpFin, "txtEmpFin", "Código de Empleado Final para filtrado de caja");
  for (auto* e : {txtEmpIni, txtEmpFin}) {
    e->setMaxLength(3);
    e->setIncluirsolo(QStringLiteral("0123456789"));
  }
  filtros->addWidget(new QLabel(QStringLiteral("F. Inicial"), this));
  filtros->addWidget(txtFInicio);
  filtros->addWidget(new QLabel(QStringLiteral("F. Final"), this));
  filtros->addWidget(txtFFin);
  filtros->addWidget(new QLabel(QStringLiteral("Emp. Ini"), this));
  filtros->addWidget(txtEmpIni);
  filtros->addWidget(new QLabel(QStringLiteral("Emp. Fin"), this));
  filtros->addWidget(txtEmpFin);
  filtros->addStretch();
  lblMenOrd = new QLabel(QStringLiteral("Orden : Click en cabecera "), this);
  lblMenOrd->setObjectName("lblMenOrd");
  filtros->addWidget(lblMenOrd);
  v->addLayout(filtros);

  GCaja = new ui::grid::TnGrid(this);
  GCaja->setObjectName("GCaja");
  GCaja->setConexion(&MMain::ConexionBDEmpresa());
  GCaja->setModoFiltro(ui::grid::TnGrid::ModoFiltro::Manual);
  GCaja->setFilterBar(false);
  std::vector<ui::grid::ColumnaGrid> columnas;
  const int anchos[15] = {75, 35, 110, 30, 150, 50, 45, 45, 70, 200, 30, 75, 75, 22, 80};
  for (int i = 0; i < 15; ++i) {
    ui::grid::ColumnaGrid c;
    c.campo = QString::fromLatin1(FrmCajaLogica::kColumnas[i].campo);
    c.titulo = QString::fromUtf8(FrmCajaLogica::kColumnas[i].titulo);
    c.formato = QString::fromLatin1(FrmCajaLogica::kColumnas[i].formato);
    c.ancho = anchos[i];
    columnas.push_back(c);
  }
  GCaja->setColumnas(columnas);
  // Style "Cierre": the close and opening lines.
  GCaja->modelo()->estiloFila = [this](int fila, int role) -> QVariant {
    if (!logica_.EsCierre(fila)) return {};
    if (role == Qt::BackgroundRole) return QBrush(QColor(255, 255, 192));
    if (role == Qt::ForegroundRole) return QBrush(QColor(128, 0, 0));
    return {};
  };
  v->addWidget(GCaja, 1);

  fraDat = new QGroupBox(this);
  fraDat->setObjectName("fraDat");
  auto* g = new QGridLayout(fraDat);
  struct Def {
    TnControl::txtLetras** c;  // a text box, or an amount box (n)
    const char* nombre;
    const char* etiqueta;
    int largo;
    const char* solo;
    const char* ayuda;
    TnControl::txtNum** n = nullptr;
  } defs[] = {
      {&Txtfec, "Txtfec", "Fecha", 10, "0123456789/", "Teclee la Fecha"},
      {&Txtcodage, "Txtcodage", "Cód", 3, "0123456789.",
       "Cód. Agente. [En Blanco]-> Elegir.  [F2]-> Código a Crear."},
      {&Txtage, "Txtage", "Agente", 50, "", ""},
      {&txtOper, "txtOper", "Ope", 1, "pPfF",
       "Clave operación( [F]-> Cobro. [P]-> Pago.) En Blanco Resto Apuntes."},
      {&Txtcon, "Txtcon", "Concepto", 50, "",
       "Descripción del Concepto. [En Blanco]-> Elegir.  [F2]-> Código a Crear. [CAJA * Y HABER > 0] Asiento en Caja "
       "Empresa"},
      {&txtET, "txtET", "T/E", 1, "TtEe", "[T]: Talón, [E]: Efectivo "},
      {nullptr, "Txtdebe", "Debe", 13, "", "Debe.", &Txtdebe},
      {nullptr, "Txthaber", "Haber", 13, "", "Haber.", &Txthaber},
      {&txtConta, "txtConta", "C", 1, "SsNn", "Contabilizar el apunte S/N"},
      {&txtCtaCtb, "txtCtaCtb", "Cta Ctb", 9, "0123456789.CFcf",
       "Cuenta contable de la contapartida. [C] + Cod Cliente o [F] + NºFact busca la Cta del Cliente por el código o "
       "Nº de duderea."},
  };
  int col = 0;
  for (const Def& d : defs) {
    TnControl::TnEntrada* e = nullptr;
    if (d.n) {
      auto* n = TnControl::CajaImporte(fraDat, d.nombre, "", nullptr, d.largo - 3);
      n->setNegativos(true);
      *d.n = n;
      e = n;
    } else {
      auto* c = new TnControl::txtLetras(fraDat);
      c->setMaxLength(d.largo);
      c->setTipotexto(0);
      if (*d.solo) c->setIncluirsolo(QString::fromUtf8(d.solo));
      *d.c = c;
      e = c;
    }
    ayuda(e, d.nombre, d.ayuda);
    g->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), fraDat), 0, col);
    g->addWidget(e, 1, col);
    ++col;
  }
  Txtage->setEnabled(false);
  for (auto* c : {txtET, txtConta, txtOper}) {
    c->setAlignment(Qt::AlignCenter);
    c->setMaximumWidth(30);
  }
  Txtcodage->setMaximumWidth(45);
  Txtfec->setMaximumWidth(95);
  Txtage->setMinimumWidth(150);
  Txtcon->setMinimumWidth(250);
  for (auto* c : {Txtdebe, Txthaber}) c->setMaximumWidth(100);
  txtCtaCtb->setMaximumWidth(100);
  v->addWidget(fraDat);

  auto* totales = new QHBoxLayout;
  totales->addStretch();
  auto total = [this, totales](QLabel*& l, QLineEdit*& e, const char* texto, const char* nombre) {
    l = new QLabel(QString::fromUtf8(texto), this);
    e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    totales->addWidget(l);
    totales->addWidget(e);
  };
  total(lblDebe, txtSDebe, "Total Debe", "txtSDebe");
  total(lblHaber, txtSHaber, "Total Haber", "txtSHaber");
  total(lblSaldo, txtSaldo, "Saldo", "txtSaldo");
  v->addLayout(totales);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  resize(1100, 560);

  Emer = new QMenu(QStringLiteral("Emergente"), this);
  Emer->setObjectName("Emer");
  auto* eAna = Emer->addAction(QStringLiteral("Añadir"), this, &FrmCaja::Anadir);
  auto* eMod = Emer->addAction(QStringLiteral("Modificar"), this, &FrmCaja::Modificar);
  auto* eBor = Emer->addAction(QStringLiteral("Borrar"), this, &FrmCaja::Borrar);
  Emer->addSeparator();
  Emer->addAction(QStringLiteral("&Vista Previa"), this, [this] { ImprimeGrid(true); });
  Emer->addAction(QStringLiteral("&Imprimir"), this, [this] { ImprimeGrid(false); });
  Emer->addSeparator();
  Emer->addAction(QStringLiteral("Salir"), this, &FrmCaja::Salir);
  GCaja->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GCaja->vista(), &QWidget::customContextMenuRequested, this, [=, this](const QPoint& p) {
    eAna->setEnabled(TnTool1->BotonActivo(2));
    eMod->setEnabled(TnTool1->BotonActivo(3));
    eBor->setEnabled(TnTool1->BotonActivo(4));
    Emer->popup(GCaja->vista()->viewport()->mapToGlobal(p));
  });

  connect(TnTool1, &TnTool::BotAna, this, &FrmCaja::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &FrmCaja::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &FrmCaja::Borrar);
  connect(TnTool1, &TnTool::BotFil, this, &FrmCaja::Filtrar);
  connect(TnTool1, &TnTool::BotImp, this, &FrmCaja::ImprimeListado);
  connect(TnTool1, &TnTool::BotSal, this, [this] { Salir(); });
  connect(TnTool1, &TnTool::BotGra, this, [this] {
    leeCampos();
    logica_.GrabaApunte();
    GCaja->Abrir(logica_.Sql());
    muestra();
  });
  connect(TnTool1, &TnTool::BotBot1, this, [this] { ImprimeGrid(true); });
  connect(TnTool1, &TnTool::BotBot2, this, &FrmCaja::Cierre);
  connect(GCaja, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) {
    logica_.setActual(fila);
    logica_.MensajeFila(false);
    muestraMensaje();
  });
  connect(GCaja, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    logica_.MensajeFila(true);
    muestraMensaje();
  });
  connect(GCaja, &ui::grid::TnGrid::HeadClick, this, [this](int c) { CargaGrid(c); });
  connect(GCaja, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (TnTool1->BotonActivo(3)) Modificar();
  });
  connect(GCaja, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (!TnTool1->BotonActivo(3)) return;
    if (GCaja->EnBarraFiltro()) {
      GCaja->FiltrarGrid();
      logica_.TomaFilas(GCaja->Recordset());
      muestra();
    } else {
      Modificar();
    }
  });
  connect(GCaja, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (GCaja->EnBarraFiltro()) return;
    if (k == Qt::Key_Insert && TnTool1->BotonActivo(2)) Anadir();
    else if (k == Qt::Key_Delete && TnTool1->BotonActivo(4)) Borrar();
    else return;
    k = 0;
  });
  // A debit above 0 with no credit skips the credit, and the other way round.
  connect(Txtdebe, &QLineEdit::textChanged, this, [this] {
    Txthaber->setFocusPolicy(importe(Txtdebe) > 0 && importe(Txthaber) == 0 ? Qt::ClickFocus : Qt::StrongFocus);
  });
  connect(Txthaber, &QLineEdit::textChanged, this, [this] {
    Txtdebe->setFocusPolicy(importe(Txthaber) > 0 && importe(Txtdebe) == 0 ? Qt::ClickFocus : Qt::StrongFocus);
  });

  logica_.EligeEmpleado = [this](const QString&, QString& nombre) {
    const QString c = ComunF::EligeEmpleado(Txtcodage, true);
    nombre = Txtcodage->property("Tag").toString();
    return c;
  };
  logica_.EligeConceptoExpediente = [this](const QString&) { return ComunF::EligeConceptoExpediente(Txtcon, true); };
  logica_.CondicionesFiltro = [this](const QString& sentencia) {
    std::vector<ComGrid::CeldaFiltro> celdas;
    bool alguna = false;
    for (int i = 0; i < GCaja->columnas(); ++i) {
      celdas.push_back({GCaja->columna(i).campo, GCaja->FilterText(i)});
      alguna = alguna || !GCaja->FilterText(i).trimmed().isEmpty();
    }
    if (!alguna) return QString();
    return ComGrid::ConstruirCondicionesRecordset(sentencia, celdas, ComGrid::CamposDe(GCaja->Recordset()));
  };
  logica_.DialogoOperacion = [this](const QString& oper, const QString& ejer, const QString& forma,
                                    const QString& concepto) {
    frmCtrCaja d(this);
    d.logica().EjerCobroFac = ejer;
    d.txtET->setText(forma);
    d.ControlOperacion(oper);
    d.Txtcon->setText(concepto);
    d.exec();
    const auto& l = d.logica();
    FrmCajaLogica::Dialogo r;
    r.Tag = l.Tag;
    r.TxtNfac = l.TxtNfac;
    r.Txtser = l.Txtser;
    r.Txtcon = l.Txtcon;
    r.txtET = l.txtET;
    r.Txtcli = l.Txtcli;
    r.txtProveedor = l.txtProveedor;
    r.txtFacPago = l.txtFacPago;
    r.txtImp = l.txtImp;
    r.Ejercicio = l.Ejercicio;
    r.EjerCobroFac = l.EjerCobroFac;
    r.ImpFac = l.ImpFac;
    return r;
  };
  Comun05::PintaFormulario(this, "Z");
  Mutilidades::AlFondoAlDesactivar(this);
}

FrmCaja* FrmCaja::Abre(QWidget* parent) {
  static QPointer<FrmCaja> unica;
  if (!unica) {
    unica = new FrmCaja(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
    unica->Carga();
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

void FrmCaja::Carga() {
  logica_.Carga();
  txtFInicio->setValue(logica_.txtFInicio);
  txtFFin->setValue(logica_.txtFFin);
  txtEmpIni->setText(logica_.txtEmpIni);
  txtEmpFin->setText(logica_.txtEmpFin);
  muestra();
}

void FrmCaja::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  logica_.DigitosCuenta = digitosCuenta();
  txtCtaCtb->setMaxLength(logica_.DigitosCuenta != 0 ? logica_.DigitosCuenta : 9);
}

std::uint8_t FrmCaja::digitosCuenta() {
  // The account length kept for the company and year (as ModExpe keeps it),
  // asked when there is none. A cancelled question is not asked again and
  // again, which would leave the user no way out: the length stays unset
  // (only the account "0" passes) until the window is shown again.
  const QString seccion = Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa));
  const QString clave = QStringLiteral("DgCon") + MMain::Ejercicio;
  const QString fichero = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
  auto digito = [](const QString& v) {
    const int d = v.trimmed().toInt();
    return d >= 1 && d <= 9 ? d : 0;
  };
  if (const int d = digito(Ficini::LeerValorIni(seccion, clave, fichero))) return std::uint8_t(d);
  while (true) {
    const seam::Answer a =
        seam::input(QStringLiteral("Nº de dígitos de las Ctas en Contabilidad:\nValores permitidos entre: 1 y 9"));
    if (!a.accepted) return 0;
    if (const int d = digito(a.text)) {
      Ficini::GrabarValorIni(seccion, clave, QString::number(d), fichero);
      return std::uint8_t(d);
    }
  }
}

void FrmCaja::CargaGrid(int orden) {
  logica_.txtFInicio = txtFInicio->Value();
  logica_.txtFFin = txtFFin->Value();
  logica_.txtEmpIni = txtEmpIni->text();
  logica_.txtEmpFin = txtEmpFin->text();
  logica_.CargaGrid(orden);
  muestra();
}

void FrmCaja::muestra() {
  const bool editando = logica_.modo() != FrmCajaLogica::Modo::Browse;
  fraDat->setVisible(editando);
  for (QWidget* w : std::initializer_list<QWidget*>{txtSDebe, txtSHaber, txtSaldo, lblDebe, lblHaber, lblSaldo})
    w->setVisible(!editando);
  for (auto* f : std::initializer_list<TnControl::TnEntrada*>{txtFInicio, txtFFin, txtEmpIni}) f->setReadOnly(editando);
  if (editando) {
    ponCampos();
    TnTool1->Habilita(false, false);
    TnTool1->HabiAux(false, 1);
    TnTool1->HabiAux(false, 2);
    foco();
    return;
  }
  if (GCaja->RecordSource() != logica_.Sql() || GCaja->filas() != logica_.filas()) GCaja->Abrir(logica_.Sql());
  txtSDebe->setText(importe(logica_.txtSDebe));
  txtSHaber->setText(importe(logica_.txtSHaber));
  txtSaldo->setText(importe(logica_.txtSaldo));
  QPalette p = txtSaldo->palette();
  p.setColor(QPalette::Text, logica_.txtSaldo < 0 ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
  txtSaldo->setPalette(p);
  TnTool1->Habilita(true, logica_.filas() == 0);
  TnTool1->HabiAux(logica_.vPreviaActivo, 1);
  TnTool1->HabiAux(true, 2);
  if (logica_.Actual() >= 0) GCaja->setRow(logica_.Actual());
  muestraMensaje();
}

void FrmCaja::muestraMensaje() {
  Lblmensa->setText(logica_.Lblmensa);
  Lblmensa->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3)")
                              .arg(logica_.colorMensaje.red())
                              .arg(logica_.colorMensaje.green())
                              .arg(logica_.colorMensaje.blue()));
}

void FrmCaja::leeCampos() {
  logica_.Txtfec = Txtfec->text();
  logica_.Txtcodage = Txtcodage->text();
  logica_.Txtage = Txtage->text();
  logica_.txtOper = txtOper->text();
  logica_.Txtcon = Txtcon->text();
  logica_.txtET = txtET->text();
  logica_.Txtdebe = Txtdebe->text();
  logica_.Txthaber = Txthaber->text();
  logica_.txtConta = txtConta->text();
  logica_.txtCtaCtb = txtCtaCtb->text();
}

void FrmCaja::ponCampos() {
  Txtfec->setText(logica_.Txtfec);
  Txtcodage->setText(logica_.Txtcodage);
  Txtage->setText(logica_.Txtage);
  txtOper->setText(logica_.txtOper);
  Txtcon->setText(logica_.Txtcon);
  txtET->setText(logica_.txtET);
  Txtdebe->setText(logica_.Txtdebe);
  Txthaber->setText(logica_.Txthaber);
  txtConta->setText(logica_.txtConta);
  txtCtaCtb->setText(logica_.txtCtaCtb);
}

void FrmCaja::foco() {
  if (logica_.Foco.isEmpty()) return;
  if (auto* w = findChild<QWidget*>(logica_.Foco)) w->setFocus();
  logica_.Foco.clear();
}

bool FrmCaja::enFiltro() const {
  QWidget* f = focusWidget();
  return f == txtFFin || f == txtFInicio || f == txtEmpIni;
}

bool FrmCaja::filtroTecleado() const {
  // The focus in a filter field the user typed into: exit leaves the
  // filter for the grid. Only placed there (as the window opens, or by a
  // click), exit leaves the window at the first click.
  auto* f = qobject_cast<QLineEdit*>(focusWidget());
  return enFiltro() && f && f->isModified();
}

int FrmCaja::seleccionadas() const {
  auto* s = GCaja->vista()->selectionModel();
  return s ? std::max<int>(1, int(s->selectedRows().size())) : 1;
}

void FrmCaja::Anadir() {
  logica_.Anadir();
  muestra();
}

void FrmCaja::Modificar() {
  logica_.setActual(GCaja->Row());
  logica_.Modificar(seleccionadas());
  muestra();
}

void FrmCaja::Borrar() {
  GCaja->setFocus();
  if (enFiltro()) return;
  logica_.setActual(GCaja->Row());
  logica_.Borra(seleccionadas());
  GCaja->Abrir(logica_.Sql());
  muestra();
  GCaja->setFocus();
}

void FrmCaja::Filtrar() {
  if (logica_.filas() == 0) return;
  GCaja->setFilterBar(true);
  GCaja->setMarqueeStyle(6);
  GCaja->setCol(0);
  GCaja->EntrarFiltro(0);
  GCaja->setEnabled(true);
}

void FrmCaja::ImprimeListado() { logica_.ImprimeListadoCaja({}, this); }

void FrmCaja::ImprimeGrid(bool preview) {
  GCaja->setFocus();
  // The client's column wider while printing (2500 or 2800 twips).
  const int ancho = GCaja->vista()->columnWidth(4);
  GCaja->vista()->setColumnWidth(4, GCaja->AnchoALaFuente((preview ? 2800 : 2500) / 15));
  GCaja->ImprimirGrid(preview, QStringLiteral("CAJA DE EMPLEADOS"), logica_.CabeceraImpresion(), QStringLiteral("H"));
  GCaja->vista()->setColumnWidth(4, ancho);
}

void FrmCaja::Cierre() {
  frmCierreCaja c(this);
  c.logica().FecCierre = txtFInicio->Value();
  c.Carga();
  c.exec();
  CargaGrid(0);
}

void FrmCaja::Salir(bool conTeclado) {
  const bool filtro = conTeclado && filtroTecleado();
  if (logica_.Salir(filtro)) {
    QDialog::reject();
    return;
  }
  muestra();
  if (filtro || logica_.modo() == FrmCajaLogica::Modo::Browse) GCaja->setFocus();
}

bool FrmCaja::Enter(QObject* o) {
  // The filter fields move on; the last one gives the grid the focus.
  if (o == txtFInicio) return txtFFin->setFocus(), false;
  if (o == txtFFin) return txtEmpIni->setFocus(), false;
  if (o == txtEmpIni) return txtEmpFin->setFocus(), false;
  if (o == txtEmpFin) return GCaja->setFocus(), false;
  leeCampos();
  bool sigue = true;
  if (o == Txtfec) sigue = logica_.EnterFecha();
  else if (o == Txtcodage) sigue = logica_.EnterEmpleado();
  else if (o == txtOper) sigue = TnControl::ImportesCorrectos(this) && logica_.CobroPagoDuderea();
  else if (o == Txtcon) sigue = logica_.EnterDescripcion();
  else if (o == Txtdebe) sigue = logica_.EnterDebe();
  else if (o == Txthaber) sigue = logica_.EnterHaber();
  else if (o == txtConta) sigue = logica_.EnterConta();
  else if (o == txtCtaCtb) sigue = logica_.EnterCuenta();
  if (logica_.modo() == FrmCajaLogica::Modo::Browse) {
    GCaja->Abrir(logica_.Sql());
    muestra();
    GCaja->setFocus();
    return false;
  }
  ponCampos();
  if (!logica_.Foco.isEmpty()) foco();
  else if (sigue) focusNextChild();
  return sigue;
}

bool FrmCaja::eventFilter(QObject* o, QEvent* e) {
  auto* campo = qobject_cast<TnControl::TnEntrada*>(o);
  if (!campo) return QDialog::eventFilter(o, e);
  const bool filtro = o == txtFInicio || o == txtFFin || o == txtEmpIni || o == txtEmpFin;
  if (e->type() == QEvent::FocusIn) {
    if (filtro) {
      mensajeGuardado_ = Lblmensa->text();
      valorEntrada_ = campo->text();
    }
    Lblmensa->setText(campo->textoayuda());
  } else if (e->type() == QEvent::FocusOut) {
    if (filtro) {
      Lblmensa->setText(mensajeGuardado_);
      const bool empleado = o == txtEmpIni || o == txtEmpFin;
      if (campo->text() != valorEntrada_ && !(empleado && campo->text().trimmed().isEmpty())) {
        valorEntrada_ = campo->text();
        CargaGrid(0);
      }
    } else if (o == txtOper && fraDat->isVisible() &&
               static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
      // Only within this window: the cash operation dialog taking the focus
      // leaves the letter alone.
      logica_.txtOper = txtOper->text();
      if (logica_.SalidaOperacion()) {
        txtOper->clear();
        QTimer::singleShot(0, txtOper, [this] { txtOper->setFocus(); });
      }
    }
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Enter(o);
      return true;
    }
    if (filtro) return QDialog::eventFilter(o, e);
    if (k->key() == Qt::Key_PageDown || (k->text() == "\"" && o != Txtfec && o != Txtcodage && o != txtOper)) {
      if (!TnControl::ImportesCorrectos(this)) return true;
      leeCampos();
      logica_.GrabaApunte();
      GCaja->Abrir(logica_.Sql());
      muestra();
      return true;
    }
    if (k->key() == Qt::Key_F2 && o == Txtcodage) {
      logica_.Txtage = Txtage->text();
      logica_.Txtcodage = Txtcodage->text();
      logica_.F2Empleado();
      Txtcodage->setText(logica_.Txtcodage);
      return true;
    }
    if (k->key() == Qt::Key_F2 && o == Txtcon) {
      logica_.Txtcon = Txtcon->text();
      logica_.F2Descripcion();
      Txtcon->setText(logica_.Txtcon);
      return true;
    }
    if (k->key() == Qt::Key_Up && o == txtCtaCtb) {
      focusPreviousChild();
      return true;
    }
  } else if (e->type() == QEvent::KeyRelease && o == Txtcodage && Txtcodage->text().isEmpty()) {
    Txtage->clear();
  }
  return QDialog::eventFilter(o, e);
}

void FrmCaja::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2 && !GCaja->EnBarraFiltro() && !txtFInicio->isReadOnly()) {
    txtFInicio->setFocus();
    return;
  }
  QDialog::keyReleaseEvent(e);
}
