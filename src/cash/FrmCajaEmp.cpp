#include "cash/FrmCajaEmp.h"

#include "cash/frmCargaMasiva.h"
#include "cash/frmCtrCaja.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString cifra(double v) { return QLocale(QLocale::Spanish).toString(v, 'f', 2); }

using ui::grid::Columna;

}  // namespace

FrmCajaEmp::FrmCajaEmp(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("FrmCajaEmp");
  setWindowTitle(QStringLiteral("Caja de la Empresa"));
  auto* v = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  auto* carga = menu->addAction(QStringLiteral("Carga Masiva"));
  carga->setObjectName("mnuCargaMasiva");
  connect(carga, &QAction::triggered, this, &FrmCajaEmp::CargaMasiva);
  v->setMenuBar(menu);

  TnTool1 = new TnControl1::Tntool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setAnte(false);
  TnTool1->setBoton2(false);
  TnTool1->setVisibleFil(true);
  TnTool1->setVisibleImp(true);
  TnTool1->setVisibleBot1(true);
  TnTool1->setBot1Caption(QStringLiteral("V Previa"));
  v->addWidget(TnTool1);

  auto* filtros = new QGroupBox(QStringLiteral("FILTROS"), this);
  auto* hf = new QHBoxLayout(filtros);
  auto campoFiltro = [&](TnControl::txtLetras*& c, const char* nombre, const char* etiqueta, int largo) {
    c = new TnControl::txtLetras(filtros);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->installEventFilter(this);
    hf->addWidget(new QLabel(QString::fromUtf8(etiqueta), filtros));
    hf->addWidget(c);
  };
  campoFiltro(txtFInicio, "txtFInicio", "F. Inicial", 10);
  campoFiltro(txtFFin, "txtFFin", "F. Final", 10);
  campoFiltro(txtEmpIni, "txtEmpIni", "Empleado", 3);
  chkAcumula = new QCheckBox(QStringLiteral("Acumular Saldo"), filtros);
  chkAcumula->setObjectName("chkAcumula");
  hf->addWidget(chkAcumula);
  hf->addStretch();
  auto* orden = new QLabel(QStringLiteral("Orden:Click cabecera "), filtros);
  orden->setObjectName("lblMenOrd");
  hf->addWidget(orden);
  v->addWidget(filtros);

  GCaja = new ui::grid::TnGrid(this);
  GCaja->setObjectName("GCaja");
  GCaja->setConexion(&MMain::ConexionBDEmpresa());
  GCaja->setModoFiltro(ui::grid::TnGrid::ModoFiltro::AlPulsarEnter);
  GCaja->setFilterBar(false);
  GCaja->setColumnas({Columna("CEm_Fecha", "Fecha", 70, "dd/mm/yy"), Columna("CEm_Oper", "O", 22),
                      Columna("CEm_Fac", "Fac", 55, "#,###"), Columna("CEm_Exp", "Exp", 55, "#,###"),
                      Columna("NAlb", "Nº Alb", 55, "#,###"), Columna("CEm_des", "Concepto", 200), Columna("cola", "Colab", 45),
                      Columna("CEm_Nombre", "Titular", 180), Columna("CEm_ET", "E/T", 30),
                      Columna("CEm_debe", "Debe", 80, "##,##0.00"), Columna("CEm_haber", "Haber", 80, "##,##0.00"),
                      Columna("CEm_conta", "C", 22), Columna("CEm_ctaCtb", "Cta Ctb", 80)});
  v->addWidget(GCaja, 1);

  fraDat = new QGroupBox(this);
  fraDat->setObjectName("fraDat");
  auto* g = new QGridLayout(fraDat);
  struct Def {
    TnControl::txtLetras** c;  // a text box, or an amount box (n)
    const char* nombre;
    const char* etiqueta;
    int largo;
    const char* ayuda;
    TnControl::txtNum** n = nullptr;
  } defs[] = {
      {&Txtfec, "Txtfec", "Fecha", 10, "Teclee la Fecha."},
      {&txtOper, "txtOper", "O", 1,
       "Entregas=( [A]-> A Empleado. [C]-> A Cta del Cliente. [E]-> A Expedientes. ) [F]-> Cobro Ftra. [P]-> "
       "Pago Ftra. En Blanco Resto Apuntes."},
      {&Txtcon, "Txtcon", "Concepto", 50, "Descripción del Concepto. [En Blanco]-> Elegir.  [F2]-> Código a Crear."},
      {&txtTitular, "txtTitular", "Titular", 50, "Titular"},
      {&txtET, "txtET", "E/T", 1, "[T]: Talón, [E]: Efectivo, [B]: Banco"},
      {nullptr, "Txtdebe", "Debe", 13, "Debe.", &Txtdebe},
      {nullptr, "Txthaber", "Haber", 13, "Haber.", &Txthaber},
      {&txtConta, "txtConta", "C", 1, "Contabilizar el apunte S/N"},
      {&txtCtaCtb, "txtCtaCtb", "Cta Ctb", 9,
       "Cuenta contable de la contapartida. [C] + Cod Cliente o [F] + NºFact busca la Cta del Cliente por el "
       "código o Nº de duderea."},
  };
  int i = 0;
  for (const Def& d : defs) {
    TnControl::TnEntrada* c = nullptr;
    if (d.n) {
      *d.n = TnControl::CajaImporte(fraDat, d.nombre, d.ayuda, this, d.largo - 3);
      (*d.n)->setNegativos(true);
      c = *d.n;
    } else {
      c = *d.c = TnControl::CajaTexto(fraDat, d.nombre, d.largo, d.ayuda, this);
    }
    c->setToolTip(QString::fromUtf8(d.ayuda));
    g->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), fraDat), 0, i);
    g->addWidget(c, 1, i);
    g->setColumnStretch(i, d.largo >= 50 ? 4 : 1);
    if (d.largo >= 9) c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 11);
    ++i;
  }
  txtOper->setIncluirsolo(QStringLiteral("aAcCeEfFpP "));
  txtET->setIncluirsolo(QStringLiteral("TtEeBb"));
  txtConta->setIncluirsolo(QStringLiteral("SsNn"));
  txtCtaCtb->setIncluirsolo(QStringLiteral("0123456789.CcFf"));
  fraDat->hide();
  v->addWidget(fraDat);

  marcoTotales_ = new QWidget(this);
  auto* ht = new QHBoxLayout(marcoTotales_);
  ht->setContentsMargins(0, 0, 0, 0);
  lblOper = new QLabel(this);
  lblOper->setObjectName("lblOper");
  ht->addWidget(lblOper);
  ht->addStretch();
  auto total = [&](QLabel*& l, const char* nombre, const char* etiqueta) {
    ht->addWidget(new QLabel(QString::fromUtf8(etiqueta), this));
    l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ht->addWidget(l);
  };
  total(txtSDebe, "txtSDebe", "Total Debe");
  total(txtSHaber, "txtSHaber", "Total Haber");
  total(txtSaldo, "txtSaldo", "Saldo");
  v->addWidget(marcoTotales_);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  resize(1100, 560);

  mnuEmergente = new QMenu(QStringLiteral("Emergente"), this);
  auto* mAna = mnuEmergente->addAction(QStringLiteral("Añadir"), this, &FrmCajaEmp::Anadir);
  auto* mMod = mnuEmergente->addAction(QStringLiteral("Modificar"), this, &FrmCajaEmp::Modificar);
  auto* mBor = mnuEmergente->addAction(QStringLiteral("Borrar"), this, &FrmCajaEmp::Borrar);
  mnuEmergente->addSeparator();
  mnuEmergente->addAction(QStringLiteral("&Vista Previa"), this, &FrmCajaEmp::VistaPrevia);
  mnuEmergente->addAction(QStringLiteral("&Imprimir"), this, &FrmCajaEmp::Imprimir);
  mnuEmergente->addSeparator();
  mnuEmergente->addAction(QStringLiteral("Salir"), this, &FrmCajaEmp::Salir);
  GCaja->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GCaja->vista(), &QWidget::customContextMenuRequested, this, [=, this](const QPoint& p) {
    mAna->setEnabled(TnTool1->Anadir());
    mMod->setEnabled(TnTool1->Modificar());
    mBor->setEnabled(TnTool1->Borrar());
    mnuEmergente->popup(GCaja->vista()->viewport()->mapToGlobal(p));
  });

  connect(TnTool1, &TnTool::BotAna, this, &FrmCajaEmp::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &FrmCajaEmp::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &FrmCajaEmp::Borrar);
  connect(TnTool1, &TnTool::BotFil, this, &FrmCajaEmp::Filtrar);
  connect(TnTool1, &TnTool::BotImp, this, &FrmCajaEmp::Imprimir);
  connect(TnTool1, &TnTool::BotBot1, this, &FrmCajaEmp::VistaPrevia);
  connect(TnTool1, &TnTool::BotGra, this, &FrmCajaEmp::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, [this] { Salir(); });
  connect(GCaja, &ui::grid::TnGrid::FilaCambiada, this, [this](int) { filaCambiada(); });
  connect(GCaja, &ui::grid::TnGrid::HeadClick, this, [this](int c) { CargaCaja(c); });
  connect(GCaja, &ui::grid::TnGrid::Refrescado, this, [this] { muestraTotales(); });
  auto modificar = [this] {
    if (TnTool1->Modificar()) Modificar();
  };
  connect(GCaja, &ui::grid::TnGrid::DobleClick, this, modificar);
  connect(GCaja, &ui::grid::TnGrid::TeclaEnter, this, modificar);
  connect(GCaja, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (GCaja->EnBarraFiltro()) return;
    if (k == Qt::Key_F2) txtFInicio->setFocus();
    else if (k == Qt::Key_Insert) Anadir();
    else if (k == Qt::Key_Delete) Borrar();
    else return;
    k = 0;
  });

  logica_.EligeConcepto = [this](const QString& texto, QString& des) {
    Txtcon->setText(texto);
    const QString cod = ComunF::EligeConceptoExpediente(Txtcon, true);
    des = Txtcon->Tag();
    return cod;
  };
  logica_.EligeCliente = [this](const QString& texto, QString& nombre) {
    QString codigo = texto;
    txtTitular->setText(texto);
    const QString cod = ComunF::EligeCliente(codigo, txtTitular, false, {}, {}, false, {});
    nombre = txtTitular->Tag();
    return cod;
  };
  logica_.MuestraDialogo = [this](FrmCajaEmpLogica::Dialogo& d) {
    frmCtrCaja w(this);
    w.logica().EjerCobroFac = d.EjerCobroFac;
    w.txtET->setText(d.txtET);
    if (d.cambio) w.CDatos(d.Cod, d.Nom, d.Con, d.Impt, d.Oper, d.Ser, d.Ejer, d.ET);
    else w.ControlOperacion(d.Oper);
    if (d.Oper == QLatin1String("A") && d.cambio) w.txtET->setText(d.txtET);
    w.exec();
    const frmCtrCajaLogica& r = w.logica();
    d.Tag = r.Tag.isEmpty() ? QStringLiteral("1") : r.Tag;
    d.EjerCobroFac = r.EjerCobroFac;
    d.txtET = r.txtET;
    d.Txtcon = r.Txtcon;
    d.Txtcli = r.Txtcli;
    d.txtEmp = r.txtEmp;
    d.lblNomEmp = r.lblNomEmp;
    d.txtNExp = r.txtNExp;
    d.TxtNfac = r.TxtNfac;
    d.Txtser = r.Txtser;
    d.lblCliFac = r.lblCliFac;
    d.txtProveedor = r.txtProveedor;
    d.txtFacPago = r.txtFacPago;
    d.txtImp = r.txtImp;
    d.ImpFac = r.ImpFac;
    d.Ejercicio = r.Ejercicio;
  };
  logica_.Refresca = [this] {
    GCaja->Refrescar();
    muestraTotales();
    posiciona(logica_.posCampo, logica_.posValor);
  };
  Comun05::PintaFormulario(this, "Z");
  Mutilidades::AlFondoAlDesactivar(this);
}

void FrmCajaEmp::Inicia() {
  logica_.Abre();
  txtFInicio->setText(logica_.txtFInicio.toString(QStringLiteral("dd/MM/yyyy")));
  txtFFin->setText(logica_.txtFFin.toString(QStringLiteral("dd/MM/yyyy")));
  txtEmpIni->setText(logica_.txtEmpIni);
  chkAcumula->setChecked(logica_.chkAcumula);
  CargaCaja(0);
}

void FrmCajaEmp::CargaCaja(int orden) {
  logica_.txtFInicio = TnControl::txtFec::leeFecha(txtFInicio->text());
  logica_.txtFFin = TnControl::txtFec::leeFecha(txtFFin->text());
  logica_.txtEmpIni = txtEmpIni->text().trimmed().toUpper();
  logica_.orden = orden;
  try {
    GCaja->LimpiarFiltro();
    GCaja->Abrir(logica_.Sql());
  } catch (const db::Error& e) {
    Lblmensa->setText(db::UserText(e));
  }
  muestraTotales();
  TnTool1->Habilita(true, GCaja->filas() == 0);
  TnTool1->setBoton1(true);
  if (GCaja->filas() > 0) GCaja->setRow(0);
  filaCambiada();
}

void FrmCajaEmp::muestraTotales() {
  db::Recordset& rs = GCaja->Recordset();
  const long pos = rs.absolutePosition();
  if (rs.isOpen() && rs.rowCount() > 0) rs.moveFirst();
  logica_.CalculaSaldos(rs);
  if (pos > 0) rs.setAbsolutePosition(pos);
  txtSDebe->setText(cifra(logica_.txtSDebe));
  txtSHaber->setText(cifra(logica_.txtSHaber));
  txtSaldo->setText(cifra(logica_.txtSaldo));
  txtSaldo->setStyleSheet(logica_.saldoRojo ? QStringLiteral("color: rgb(255,0,0)") : QString());
}

bool FrmCajaEmp::LineaActual(FrmCajaEmpLogica::Linea& l) const {
  if (GCaja->Row() < 0) return false;
  db::Recordset& rs = GCaja->Recordset();
  if (!rs.isOpen() || rs.eof() || rs.bof()) return false;
  l = FrmCajaEmpLogica::DeFila(rs);
  return true;
}

void FrmCajaEmp::filaCambiada() {
  FrmCajaEmpLogica::Linea l;
  const bool hay = LineaActual(l);
  logica_.FilaActual(hay ? &l : nullptr);
  lblOper->setText(logica_.lblOper);
  Lblmensa->setText(logica_.Ayuda);
  Lblmensa->setStyleSheet(logica_.ayudaRoja ? QStringLiteral("color: rgb(192,0,0)")
                                            : QStringLiteral("color: rgb(0,0,192)"));
}

void FrmCajaEmp::posiciona(const QString& campo, const QString& valor) {
  if (campo.isEmpty() || GCaja->filas() == 0) return;
  const db::Recordset& rs = GCaja->Recordset();
  const int c = rs.fieldIndex(campo);
  if (c < 0) return;
  for (long f = 0; f < rs.rowCount(); ++f)
    if (rs.cell(f, c).toString().trimmed() == valor) {
      GCaja->setRow(int(f));
      return;
    }
}

void FrmCajaEmp::muestraLinea() {
  const bool editando = logica_.modo() != FrmCajaEmpLogica::Modo::Browse;
  fraDat->setVisible(editando);
  marcoTotales_->setVisible(!editando);
  for (QWidget* w : {static_cast<QWidget*>(txtFInicio), static_cast<QWidget*>(txtFFin),
                     static_cast<QWidget*>(txtEmpIni)})
    w->setEnabled(!editando);
  GCaja->setEnabled(!editando);
  if (editando) {
    TnTool1->Habilita(false, false, logica_.modo() == FrmCajaEmpLogica::Modo::Anadir);
    TnTool1->HabiAux(false, 1);
    TnTool1->HabiAux(false, 2);
  } else {
    TnTool1->Habilita(true, GCaja->filas() == 0);
    TnTool1->HabiAux(true, 1);
    TnTool1->HabiAux(true, 2);
  }
  Txtfec->setText(logica_.Txtfec.isValid() ? logica_.Txtfec.toString(QStringLiteral("dd/MM/yy")) : QString());
  txtOper->setText(logica_.txtOper);
  txtOper->setEnabled(logica_.operEditable);
  Txtcon->setText(logica_.Txtcon);
  txtTitular->setText(logica_.txtTitular);
  txtET->setText(logica_.txtET);
  Txtdebe->setText(logica_.Txtdebe);
  Txthaber->setText(logica_.Txthaber);
  txtConta->setText(logica_.txtConta);
  txtCtaCtb->setText(logica_.txtCtaCtb);
  if (!editando) {
    posiciona(logica_.posCampo, logica_.posValor);
    filaCambiada();
  }
  ponFoco();
}

void FrmCajaEmp::ponFoco() {
  if (logica_.modo() == FrmCajaEmpLogica::Modo::Browse || logica_.foco.isEmpty()) {
    GCaja->setFocus();
    return;
  }
  if (auto* w = fraDat->findChild<QWidget*>(logica_.foco); w && w->isEnabled()) w->setFocus();
}

void FrmCajaEmp::leeCampos() {
  logica_.Txtfec = TnControl::txtFec::leeFecha(Txtfec->text());
  logica_.txtOper = txtOper->text().toUpper();
  logica_.Txtcon = Txtcon->text();
  logica_.txtTitular = txtTitular->text();
  logica_.txtET = txtET->text().toUpper();
  logica_.Txtdebe = Txtdebe->text();
  logica_.Txthaber = Txthaber->text();
  logica_.txtConta = txtConta->text().toUpper();
  logica_.txtCtaCtb = txtCtaCtb->text();
}

void FrmCajaEmp::Anadir() {
  if (logica_.modo() != FrmCajaEmpLogica::Modo::Browse || !TnControl::ImportesCorrectos(this)) return;
  logica_.CambiaModo(QStringLiteral("A"));
  muestraLinea();
}

void FrmCajaEmp::Modificar() {
  FrmCajaEmpLogica::Linea l;
  if (!LineaActual(l)) return;
  if (logica_.Modificar(l)) {
    if (logica_.modo() == FrmCajaEmpLogica::Modo::Browse) GCaja->Refrescar();
    muestraLinea();
  } else {
    Lblmensa->setText(logica_.Ayuda);
    Lblmensa->setStyleSheet(QStringLiteral("color: rgb(192,0,0)"));
  }
}

void FrmCajaEmp::Borrar() {
  FrmCajaEmpLogica::Linea l;
  if (!LineaActual(l)) return;
  if (!logica_.Borra(l, TnTool1->Borrar())) {
    Lblmensa->setText(logica_.Ayuda);
    return;
  }
  CargaCaja(0);
  const db::Recordset& rs = GCaja->Recordset();
  const int c = rs.fieldIndex(QStringLiteral("CEm_fecha"));
  for (long f = 0; c >= 0 && f < rs.rowCount(); ++f)
    if (rs.cell(f, c).toDate() >= logica_.fechaBorrada) {
      GCaja->setRow(int(f));
      break;
    }
  GCaja->setFocus();
}

void FrmCajaEmp::Filtrar() {
  if (GCaja->filas() == 0) return;
  GCaja->setFilterBar(true);
  GCaja->setEnabled(true);
  GCaja->ActivarFiltro();
}

void FrmCajaEmp::Imprimir() {
  std::vector<ComGrid::CeldaFiltro> celdas;
  for (int c = 0; c < GCaja->columnas(); ++c) celdas.push_back({GCaja->columna(c).campo, GCaja->FilterText(c)});
  logica_.ImprimeListado(celdas, ComGrid::CamposDe(GCaja->Recordset()), {}, this);
}

void FrmCajaEmp::VistaPrevia() {
  GCaja->setFocus();
  GCaja->ImprimirGrid(true, QStringLiteral("CAJA DE EMPLEADOS"), logica_.CabeceraVista(), QStringLiteral("H"));
}

void FrmCajaEmp::Grabar() {
  if (logica_.modo() == FrmCajaEmpLogica::Modo::Browse || !TnControl::ImportesCorrectos(this)) return;
  leeCampos();
  logica_.GrabaApunte();
  muestraLinea();
}

void FrmCajaEmp::Salir(bool conTeclado) {
  if (logica_.modo() != FrmCajaEmpLogica::Modo::Browse) {
    logica_.CambiaModo(QStringLiteral("B"));
    GCaja->Refrescar();
    muestraLinea();
    return;
  }
  // The focus in a filter field the user typed into: exit leaves the filter
  // for the grid; only placed there, exit leaves the window at once.
  QWidget* f = focusWidget();
  if (conTeclado && (f == txtFInicio || f == txtFFin || f == txtEmpIni) && static_cast<QLineEdit*>(f)->isModified()) {
    GCaja->setFocus();
    return;
  }
  close();
}

void FrmCajaEmp::closeEvent(QCloseEvent* e) {
  logica_.chkAcumula = chkAcumula->isChecked();
  logica_.Cierra();
  QDialog::closeEvent(e);
}

void FrmCajaEmp::CargaMasiva() {
  frmCargaMasiva w(this);
  w.logica().Tipo = QStringLiteral("F");
  w.exec();
  CargaCaja(0);
}

void FrmCajaEmp::enter(QObject* campo) {
  leeCampos();
  bool sigue = true;
  if (campo == txtOper) {
    if (!logica_.txtOper.trimmed().isEmpty()) {
      logica_.EjecutaOperacion();
      muestraLinea();
      return;
    }
  } else if (campo == Txtcon) {
    sigue = logica_.EnterConcepto();
  } else if (campo == txtTitular) {
    sigue = logica_.EnterTitular();
  } else if (campo == Txtdebe || campo == Txthaber) {
    sigue = logica_.ValidaApunte(campo->objectName(), false);
  } else if (campo == txtConta) {
    sigue = logica_.EnterConta();
    if (logica_.foco != QLatin1String("txtCtaCtb")) {
      muestraLinea();
      return;
    }
  } else if (campo == txtCtaCtb) {
    logica_.EnterCuenta();
    muestraLinea();
    return;
  }
  muestraLinea();
  if (sigue && logica_.modo() != FrmCajaEmpLogica::Modo::Browse) {
    static_cast<QWidget*>(campo)->setFocus();
    focusNextChild();
  }
}

void FrmCajaEmp::filtroCambiado(TnControl::TnEntrada* campo) {
  if (campo->text() != valorFiltro_) CargaCaja(0);
}

bool FrmCajaEmp::eventFilter(QObject* o, QEvent* e) {
  auto* campo = qobject_cast<TnControl::TnEntrada*>(o);
  const bool filtro = o == txtFInicio || o == txtFFin || o == txtEmpIni;
  if (e->type() == QEvent::FocusIn && campo) {
    if (filtro) {
      valorFiltro_ = campo->text();
      if (o == txtEmpIni) Lblmensa->setText(QStringLiteral("Código de Empleado para filtrado de caja; [T] Todos los empleados"));
    } else {
      Lblmensa->setText(campo->textoayuda());
    }
  } else if (e->type() == QEvent::FocusOut && campo) {
    if (filtro) filtroCambiado(campo);
    // A, C, E and F are only confirmed with Enter.
    if (o == txtOper && fraDat->isVisible() && txtOper->isEnabled() &&
        QStringLiteral("ACEF").contains(txtOper->text().trimmed().toUpper()) && !txtOper->text().trimmed().isEmpty() &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && isActiveWindow()) {
      txtOper->clear();
      txtOper->setFocus();
    }
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      Salir(true);
      return true;
    }
    if (k->key() == Qt::Key_F1) {
      ModPdf::AyudaFormulario(this);
      return true;
    }
    if (filtro) {
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        GCaja->setFocus();
        return true;
      }
      return QDialog::eventFilter(o, e);
    }
    if (k->key() == Qt::Key_PageDown && campo && o != txtCtaCtb) {
      Grabar();
      return true;
    }
    if (k->key() == Qt::Key_F2 && o == Txtcon) {
      logica_.Txtcon = Txtcon->text();
      logica_.F2Concepto();
      Txtcon->setText(logica_.Txtcon);
      return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && campo) {
      enter(o);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmCajaEmp::Abre() {
  static QPointer<FrmCajaEmp> ventana;
  if (!ventana) {
    ventana = new FrmCajaEmp;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->Inicia();
  }
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}
