#include "invoicing/masters/Frmconceptos.h"
#include "foundation/TorRCom.h"

#include "foundation/ComunFCuentas.h"
#include "foundation/ComunFIva.h"
#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "invoicing/masters/Conceptos.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/masters/frmActPVPCon.h"
#include "startup/Conexiones.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/Elegir.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const char* kAyudaPer =
    "Periodicidad Servicios:  M = Mensual, B = Bimestral, T = Trimestral, C = Cuatrimestral, S = Semestral, A = "
    "Anual.   Gestión: K = Control Stock";
const char* kAyudaPerSinK =
    "Periodicidad Servicios:  M = Mensual, B = Bimestral, T = Trimestral, C = Cuatrimestral, S = Semestral, A = "
    "Anual.";
const char* kAyudaLista =
    "Para Modificar: Pulse ENTER o botón Modificar. Para Añadir: Pulse INSERT o botón Añadir.";

double numero(TnControl::txtNum* t) { return t->Value(); }
QString textoNumero(double v) { return QString::number(v, 'g', 15).replace('.', ','); }
bool pulsaEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

Frmconceptos::Frmconceptos(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmconceptos");
  setWindowTitle(QString::fromUtf8("Mantenimiento de Conceptos ."));
  auto* menu = new QMenuBar(this);
  auto* mnuActPvp = menu->addAction(QString::fromUtf8("Actualización de precios"));
  mnuActPvp->setObjectName("mnuActPvp");
  connect(mnuActPvp, &QAction::triggered, this, [this] {
    frmActPVPCon w(this);
    w.exec();
    CargaGrid();
  });

  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption("V Previa");
  TnTool1->setBot2Caption("Situarse");
  TnTool1->setBot3Caption("Desglose");
  TnTool1->setVisibleBot1(true);
  TnTool1->setVisibleBot2(true);
  TnTool1->setVisibleBot3(true);
  TnTool1->setVisibleImp(true);

  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setToolTip(QString::fromUtf8(kAyudaLista));

  fradat = new QWidget(this);
  fradat->setObjectName("fradat");
  auto* g = new QGridLayout(fradat);
  g->setContentsMargins(0, 0, 0, 0);
  auto campo = [&](const char* nombre, const char* titulo, int col, int max, const QString& ayuda) {
    auto* t = new QLineEdit(fradat);
    t->setObjectName(nombre);
    if (max > 0) t->setMaxLength(max);
    t->setProperty("ayuda", ayuda);
    t->installEventFilter(this);
    g->addWidget(new QLabel(QString::fromUtf8(titulo), fradat), 0, col);
    g->addWidget(t, 1, col);
    return t;
  };
  TxtCod = campo("TxtCod", "Código", 0, 3, QString::fromUtf8("Especificar el Código del Concepto."));
  Txtdes = campo("Txtdes", "Descripción", 1, 50,
                 QString::fromUtf8("Descripción del concepto.  pulsar [F4] para conceptos con varias líneas "));
  Txtesp = campo("Txtesp", "Esp.", 2, 1,
                 "Espera al escribir el concepto: S = Espera al complementar el concepto  N = Sin Espera.");
  Txtper = campo("Txtper", "Per.", 3, 1, QString::fromUtf8(kAyudaPer));
  // Prices, rate and stock limits are number boxes: a text that is no number
  // is refused as it is typed, never saved as 0.
  auto numeroCampo = [&](const char* nombre, const char* titulo, int col, int max, const QString& ayuda, int enteros,
                         int decimales, bool negativos) {
    auto* t = new TnControl::txtNum(fradat);
    t->setObjectName(nombre);
    t->setMaxLength(max);
    t->setEnteros(enteros);
    t->setDecimales(decimales);
    t->setNegativos(negativos);
    t->setTeclaenter(false);
    t->setProperty("ayuda", ayuda);
    t->installEventFilter(this);
    g->addWidget(new QLabel(QString::fromUtf8(titulo), fradat), 0, col);
    g->addWidget(t, 1, col);
    return t;
  };
  Txtimp1 = numeroCampo("Txtimp1", "Precio 1", 4, 15, QString::fromUtf8("Definir el precio genérico para este concepto."),
                        9, MMain::DecimalesEmpresa, true);
  Txtimp2 = numeroCampo("Txtimp2", "Precio 2", 5, 15,
                        QString::fromUtf8("Definir un segundo precio posible para este concepto."), 9,
                        MMain::DecimalesEmpresa, true);
  txtIva = numeroCampo("txtIva", MMain::EmpresaIgic ? "IGIC" : "IVA", 6, 5, {}, 2, 1, true);
  txtSupli = campo("txtSupli", "SP", 7, 1, QString::fromUtf8("El concepto es un Suplido [S/N/\" \"]."));
  txtStockMin = numeroCampo("txtStockMin", "Stock Min", 8, 14, QString::fromUtf8("Stock Mínimo para el producto."), 9,
                            2, false);
  txtStockMax = numeroCampo("txtStockMax", "Stock Max", 9, 14, QString::fromUtf8("Stock Máximo para el producto."), 9,
                            2, false);
  txtCtaCtbl = campo("txtCtaCtbl", "Cta Ctbl", 10, MMain::DigitosCuenta ? MMain::DigitosCuenta : 11,
                     QString::fromUtf8("Cuenta contable de Ventas para el concepto."));
  txtCtaCtbl->setAlignment(Qt::AlignRight);
  txtCtaCtbl->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), txtCtaCtbl));
  Txtesp->setValidator(new QRegularExpressionValidator(QRegularExpression("[sSnN]"), Txtesp));
  txtSupli->setValidator(new QRegularExpressionValidator(QRegularExpression("[sSnN ]"), txtSupli));
  txtIva->setProperty("ayuda", MMain::EmpresaIgic
                                   ? QString::fromUtf8("Especificar el Tipo de IGIC de este Concepto. Valores "
                                                       "Correctos de IGIC: 0, 2, 3, 5, 7, 9, 9.5, 13 ó 13.5")
                                   : QString::fromUtf8("Especificar el Tipo de Iva de este Concepto. Valores "
                                                       "Correctos de Iva: 0, 4, 7, 8, 10, 16, 18 o 21"));

  txtDescrip = new QPlainTextEdit(this);
  txtDescrip->setObjectName("txtDescrip");
  txtDescrip->hide();
  lblDescripcion = new QLabel(QString::fromUtf8("Pulse para ver la descripción completa del concepto."), this);
  lblDescripcion->setObjectName("lblDescripcion");
  lblDescripcion->hide();
  lblStock = new QLabel(this);
  lblStock->setObjectName("lblStock");
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  // "Ayuda" and the image beside it open the manual at the page of the concepts.
  LblAyu = new QLabel("Ayuda", this);
  LblAyu->setObjectName("LblAyu");
  LblAyu->setCursor(Qt::PointingHandCursor);
  LblAyu->installEventFilter(this);
  ImgDis = new QLabel(this);
  ImgDis->setObjectName("ImgDis");
  ImgDis->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(16, 16));
  ImgDis->setCursor(Qt::PointingHandCursor);
  ImgDis->installEventFilter(this);

  auto* v = new QVBoxLayout(this);
  v->setMenuBar(menu);
  v->addWidget(TnTool1);
  v->addWidget(Grid1, 1);
  v->addWidget(fradat);
  v->addWidget(txtDescrip);
  auto* pie = new QHBoxLayout;
  pie->addWidget(lblDescripcion);
  pie->addWidget(lblStock);
  pie->addStretch(1);
  pie->addWidget(ImgDis);
  pie->addWidget(LblAyu);
  v->addLayout(pie);
  v->addWidget(TnAyu);

  connect(TnTool1, &TnTool::BotAna, this, [this] {
    if (Grid1->Recordset().recordCount() > 0) Grid1->setRow(int(Grid1->Recordset().recordCount()) - 1);
    CambiaModo("A");
  });
  connect(TnTool1, &TnTool::BotMod, this, [this] { CambiaModo("M"); });
  connect(TnTool1, &TnTool::BotBor, this, [this] { Borra(); });
  connect(TnTool1, &TnTool::BotGra, this, [this] { GrabaConcepto(); });
  connect(TnTool1, &TnTool::BotSal, this, [this] { Salir(); });
  connect(TnTool1, &TnTool::BotImp, this, [this] {
    Grid1->setFocus();
    Grid1->ImprimirGrid(false, "MANTENIMIENTO CONCEPTOS DE ZERORIVU", "MANTENIMIENTO CONCEPTOS DE ZERORIVU", "V");
  });
  connect(TnTool1, &TnTool::BotBot1, this, [this] {
    Grid1->setFocus();
    Grid1->ImprimirGrid(true, "MANTENIMIENTO CONCEPTOS DE ZERORIVU", "MANTENIMIENTO CONCEPTOS DE ZERORIVU", "V");
  });
  connect(TnTool1, &TnTool::BotBot2, this, [this] { Situarse(); });
  connect(TnTool1, &TnTool::BotBot3, this, [this] { Desglose(); });
  connect(Grid1, &ui::grid::TnGrid::FilaCambiada, this, [this] { MuestraFila(); });
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu->setText(QString::fromUtf8(kAyudaLista)); });
  connect(Grid1, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (TnTool1->BotonActivo(3)) CambiaModo("M");
  });
  connect(Grid1, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (TnTool1->BotonActivo(3)) CambiaModo("M");
  });
  connect(Grid1, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && TnTool1->BotonActivo(2)) k = 0, TnTool1->Pulsa(2);
    else if (k == Qt::Key_Delete && TnTool1->BotonActivo(4)) k = 0, Borra();
    else if (k == Qt::Key_F1) k = 0, RutComu::AbreManual(30);
  });

  if (MMain::EmpresaConta > 0)
    CadenaConta = MMain::CadenaConexionContabilidad(MMain::EmpresaConta, MMain::NomServidor, "",
                                                    MMain::AplicacionConta);
  CargaGrid();
  CambiaModo("B");
}

void Frmconceptos::InstalaApertura() {
  ElegirCodigos::Aperturas().Frmconceptos = [](const ElegirCodigos::Alta& a) {
    Frmconceptos w;
    w.Mcod = a.codigo.trimmed().toInt();
    w.exec();
    return QString();
  };
}

void Frmconceptos::CargaGrid() {
  Grid1->setConexion(&MMain::ConexionBDEmpresa());
  Grid1->setColumnas({{"con_cod", QString::fromUtf8("Código"), 55},
                      {"con_des", QString::fromUtf8("Descripción"), 220},
                      {"con_esp", "Esp.", 35},
                      {"con_per", "Per.", 35},
                      {"con_imp1", "Precio 1", 80, Qt::AlignRight, 2},
                      {"con_imp2", "Precio 2", 80, Qt::AlignRight, 2},
                      {"con_iva", MMain::EmpresaIgic ? "IGIC" : "IVA", 45, Qt::AlignRight},
                      {"Con_Supli", "SP", 30},
                      {"Con_StockMin", "Stock Min", 75, Qt::AlignRight, 2},
                      {"Con_StockMax", "Stock Max", 75, Qt::AlignRight, 2},
                      {"Con_CtaCtb", "Cta Ctbl", 90}});
  Grid1->Abrir(
      "SELECT con_cod,con_des,con_esp,con_per,con_imp1, con_imp2,con_iva, Con_CtaCtb, "
      "Con_StockMin, Con_StockMax, Con_Supli, isnull(Con_DesLA,'') as Con_DesLA "
      "FROM conceptos WHERE con_cod < 998  ORDER BY con_cod");
  TnTool1->Habilita(true, Grid1->Recordset().recordCount() == 0);
  MuestraFila();
}

void Frmconceptos::MuestraFila() {
  lblDescripcion->hide();
  txtDescrip->hide();
  if (Grid1->Row() < 0) {
    lblStock->hide();
    TnTool1->HabiAux(false, 3);
    return;
  }
  if (modo_ != "B") return;
  txtDescrip->setPlainText(Grid1->valor("Con_DesLA").toString());
  lblDescripcion->setVisible(!txtDescrip->toPlainText().trimmed().isEmpty());
  RutComu::TextoStock(Grid1->valor("con_cod").toInt(), lblStock, false);
  TnTool1->HabiAux(Grid1->valor("con_per").toString() == "K", 3);
}

void Frmconceptos::CambiaModo(const QString& modo) {
  modo_ = modo;
  fradat->setVisible(modo != "B");
  periodicidadInicial_.clear();
  const bool hayFilas = Grid1->Recordset().recordCount() > 0;
  if (modo == "B") {
    TnTool1->Habilita(true, !hayFilas);
    TnTool1->HabiAux(hayFilas, 1);
    TnTool1->HabiAux(hayFilas, 2);
    TnTool1->HabiAux(hayFilas && Grid1->valor("con_per").toString() == "K", 3);
    Grid1->setEnabled(true);
    Grid1->setFocus();
    return;
  }
  TnTool1->Habilita(false, false, modo == "A");
  for (int i = 1; i <= 3; ++i) TnTool1->HabiAux(false, i);
  Grid1->setEnabled(false);
  if (modo == "A") {
    txtDescrip->clear();
    for (QLineEdit* t : std::initializer_list<QLineEdit*>{Txtdes, Txtimp1, Txtimp2, txtIva, txtSupli, txtCtaCtbl,
                                                          txtStockMin, txtStockMax})
      t->clear();
    for (auto* t : {Txtimp1, Txtimp2, txtIva, txtStockMin, txtStockMax}) t->setText("0");
    Txtesp->setText("N");
    Txtper->setText("M");
    TxtCod->setEnabled(true);
    TxtCod->setText("0");
    TxtCod->setFocus();
    txtSupli->setEnabled(true);
  } else {
    TxtCod->setText(Grid1->valor("con_cod").toString());
    Txtdes->setText(Grid1->valor("con_des").toString());
    Txtesp->setText(Grid1->valor("con_esp").toString());
    Txtper->setText(Grid1->valor("con_per").toString());
    Txtimp1->setText(textoNumero(Grid1->valor("con_imp1").toDouble()));
    Txtimp2->setText(textoNumero(Grid1->valor("con_imp2").toDouble()));
    txtIva->setText(textoNumero(Grid1->valor("con_iva").toDouble()));
    txtSupli->setText(Grid1->valor("Con_Supli").toString());
    txtCtaCtbl->setText(Grid1->valor("Con_CtaCtb").toString());
    txtStockMin->setText(textoNumero(Grid1->valor("Con_StockMin").toDouble()));
    txtStockMax->setText(textoNumero(Grid1->valor("Con_StockMax").toDouble()));
    txtDescrip->setPlainText(Grid1->valor("Con_DesLA").toString());
    periodicidadInicial_ = Txtper->text();
    TxtCod->setEnabled(false);
    Txtdes->setFocus();
    txtSupli->setEnabled(numero(txtIva) == 0);
  }
  cuentaInicial_ = txtCtaCtbl->text();
  // The concept as the list showed it, the base of the record save.
  cargado_.clear();
  if (modo == "M")
    for (const QString& col : Conceptos::ColumnasGrabadas()) cargado_.emplace_back(col, Grid1->valor(col));
  txtCtaCtbl->setEnabled(MMain::TraspasoConta);
  PreparaPeriodicidad(TxtCod->text().toInt(), periodicidadInicial_);
  HabilitaStock();
}

void Frmconceptos::PreparaPeriodicidad(std::int32_t codigo, const QString& inicial) {
  Txtper->setValidator(new QRegularExpressionValidator(QRegularExpression("[mMbBtTcCsSaAkK]"), Txtper));
  Txtper->setProperty("ayuda", QString::fromUtf8(kAyudaPer));
  Txtper->setEnabled(true);
  if (inicial.toUpper() == "K") {
    Txtper->setEnabled(false);
    return;
  }
  if (Conceptos::AsignadoAClientes(codigo)) {
    Txtper->setValidator(new QRegularExpressionValidator(QRegularExpression("[mMbBtTcCsSaA]"), Txtper));
    Txtper->setProperty("ayuda", QString::fromUtf8(kAyudaPerSinK));
  }
}

void Frmconceptos::HabilitaStock() {
  const bool k = Txtper->text().toUpper() == "K";
  txtStockMin->setEnabled(k);
  txtStockMax->setEnabled(k);
  if (!k) txtStockMin->setText("0"), txtStockMax->setText("0");
}

bool Frmconceptos::ValidaCampos(int campo, bool todos) {
  auto info = [](const QString& m) { ModMsgBox::MuestraMensaje(m, 64); };
  if (campo == 1 || (todos && modo_ == "A")) {
    bool ok = false;
    const double c = TxtCod->text().trimmed().toLongLong(&ok);
    if (!ok || c == 0) {
      info(QString::fromUtf8("El código de concepto no puede ser 0."));
      TxtCod->setFocus();
      return false;
    }
    if (c > 997) {
      info(QString::fromUtf8("El código de concepto no puede ser mayores que 997."));
      TxtCod->setFocus();
      return false;
    }
    auto& rs = Grid1->Recordset();
    if (rs.isOpen() && rs.recordCount() > 0) {
      for (long i = 0; i < rs.recordCount(); ++i) {
        Grid1->setRow(int(i));
        if (Grid1->valor("con_cod").toDouble() == c) {
          info(QString::fromUtf8(" El Código de Concepto: ") + TxtCod->text().trimmed() +
               "  Ya Existe. Imposible añadir.");
          Grid1->setRow(int(rs.recordCount()) - 1);
          TxtCod->setFocus();
          return false;
        }
      }
      Grid1->setRow(int(rs.recordCount()) - 1);
    }
  }
  if (campo == 2 || todos) {
    if (Txtdes->text().trimmed().isEmpty()) {
      info(QString::fromUtf8(" La descripción del concepto no puede quedar en blanco"));
      Txtdes->setFocus();
      return false;
    }
  }
  if (campo == 7 || todos) {
    QString tipo = txtIva->text().trimmed();
    tipo.replace('.', ',');
    if (tipo.isEmpty()) tipo = "0";
    if (!ComunF::ValidaTipoIva(tipo, MMain::EmpresaIgic, "X", true)) {
      txtIva->setFocus();
      return false;
    }
    const bool cero = numero(txtIva) == 0;
    if (!cero) txtSupli->setText("N");
    txtSupli->setEnabled(cero);
  }
  if ((campo == 8 || todos) && MMain::TraspasoConta) {
    QString cuenta = txtCtaCtbl->text().trimmed();
    cuenta = ComunF::CompruebaCuenta(cuenta, MMain::DigitosCuenta);
    if (cuenta.isEmpty()) cuenta = "0";
    txtCtaCtbl->setText(cuenta);
    if (cuenta != "0") {
      const QString antes = cuenta;
      QString codigo = cuenta;
      QString condicion = Conceptos::CondicionIngresos(MMain::AplicacionConta);
      const QString r = Elegir::ElegirEmpresaConta("MAYOR", codigo, txtCtaCtbl, CadenaConta, condicion);
      if (r == "-1") {
        txtCtaCtbl->setText("0");
      } else if (r.isEmpty()) {
        txtCtaCtbl->clear();
        ModMsgBox::MuestraMensaje("La cuenta " + antes +
                                      QString::fromUtf8(" no es válida para ingresos ó no está incluida en el mayor. "),
                                  16);
        txtCtaCtbl->setFocus();
        return false;
      } else {
        txtCtaCtbl->setText(r);
      }
      const QString v = txtCtaCtbl->text().trimmed();
      if (v != "0" && v.size() != txtCtaCtbl->maxLength()) {
        ModMsgBox::MuestraMensaje("La longitud de la cuenta no es correcta. el nivel contable es: " +
                                      QString::number(MMain::DigitosCuenta),
                                  16);
        txtCtaCtbl->setFocus();
        return false;
      }
    }
  }
  if (todos && numero(txtIva) != 0) txtSupli->setText("N");
  return true;
}

void Frmconceptos::GrabaConcepto() {
  if (!ValidaCampos(2, true) || !TnControl::ImportesCorrectos(this)) return;
  Conceptos::Concepto c;
  c.con_cod = TxtCod->text().trimmed().toInt();
  c.con_des = Txtdes->text();
  c.con_esp = Txtesp->text().toUpper();
  c.con_per = Txtper->text().toUpper();
  c.con_imp1 = numero(Txtimp1);
  c.con_imp2 = numero(Txtimp2);
  c.con_iva = numero(txtIva);
  c.Con_Supli = txtSupli->text().toUpper();
  c.Con_CtaCtb = txtCtaCtbl->text().trimmed().isEmpty() ? "0" : txtCtaCtbl->text().trimmed();
  c.Con_StockMin = numero(txtStockMin);
  c.Con_StockMax = numero(txtStockMax);
  c.Con_DesLA = txtDescrip->toPlainText();
  try {
    Conceptos::Graba(c, modo_ == "A", MMain::TraspasoConta && c.Con_CtaCtb != cuentaInicial_, cargado_);
  } catch (const db::Error& e) {
    // Nothing was saved: the window stays in its mode with what was typed
    // (and, opened to create a code, does not report it as created).
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return;
  }
  if (Mcod != 0) {
    accept();
    return;
  }
  CargaGrid();
  auto& rs = Grid1->Recordset();
  for (long i = 0; i < rs.recordCount(); ++i) {
    Grid1->setRow(int(i));
    if (Grid1->valor("con_cod").toInt() == c.con_cod) break;
  }
  CambiaModo("B");
}

void Frmconceptos::Borra() {
  if (Grid1->Row() < 0) return;
  const int cod = Grid1->valor("con_cod").toInt();
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8(" ¿ Está Seguro de Eliminar el concepto Actual ?"), 4 + 32) !=
      seam::Yes)
    return Grid1->setFocus();
  try {
    if (Conceptos::AsignadoAClientes(cod) &&
        ModMsgBox::MuestraMensaje(QString::fromUtf8(" El concepto está asignado a algún Cliente. ¿ Lo Borramos ?"),
                                  4 + 32) != seam::Yes)
      return Grid1->setFocus();
    Conceptos::Borra(cod);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
  }
  CargaGrid();
  CambiaModo("B");
}

void Frmconceptos::Situarse() {
  auto& rs = Grid1->Recordset();
  if (rs.recordCount() == 0) return Grid1->setFocus();
  const seam::Answer a = seam::input(QString::fromUtf8(" Código de Concepto a Buscar ó  \n Concepto a buscar:\n Esc -> Salir"),
                                     "Situarse");
  const QString t = a.accepted ? a.text.trimmed() : QString();
  if (t.isEmpty()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8(
                                  " No especificó ningún Código de Concepto o nombre de concepto, o bien no es correcto."),
                              16);
    return Grid1->setFocus();
  }
  bool numeroOk = false;
  const std::optional<std::int64_t> leido = TorRCom::LeeCodigo(t);
  numeroOk = leido.has_value();
  const double n = double(leido.value_or(0));
  int fila = int(rs.recordCount()) - 1;
  for (long i = 0; i < rs.recordCount(); ++i) {
    Grid1->setRow(int(i));
    if (numeroOk ? Grid1->valor("con_cod").toDouble() >= std::trunc(n)
                 : Grid1->valor("con_des").toString().contains(t, Qt::CaseInsensitive)) {
      fila = int(i);
      break;
    }
  }
  Grid1->setRow(fila);
  Grid1->setFocus();
}

void Frmconceptos::Salir() {
  if (modo_ == "B" || Mcod != 0) {
    reject();
    return;
  }
  CambiaModo("B");
  Grid1->setFocus();
}

void Frmconceptos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (Mcod != 0 && !activado_) {
    activado_ = true;
    TnTool1->Pulsa(2);
    if (modo_ != "A") CambiaModo("A");
    TxtCod->setText(QString::number(Mcod));
  }
}

void Frmconceptos::Desglose() {
  if (Grid1->Row() < 0) return;
  const int anio = MMain::Ejercicio.toInt();
  RutComu::Aperturas().DesgloseMovimientos(Grid1->valor("con_cod").toString(), Grid1->valor("con_des").toString(),
                                           QDate(anio, 1, 1), QDate(anio, 12, 31));
}

void Frmconceptos::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return Salir();
  if (e->key() == Qt::Key_F1) return RutComu::AbreManual(30);
  if (e->key() == Qt::Key_PageDown && fradat->isVisible()) return GrabaConcepto();
  QDialog::keyPressEvent(e);
}

void Frmconceptos::Siguiente(QWidget* destino) {
  if (destino) destino->setFocus();
  else GrabaConcepto();
}

void Frmconceptos::Enter(QLineEdit* c) {
  QWidget* cuenta = MMain::TraspasoConta ? txtCtaCtbl : nullptr;
  QWidget* stock = txtStockMin->isEnabled() ? txtStockMin : cuenta;
  if (c == TxtCod) {
    if (ValidaCampos(1, false)) Txtdes->setFocus();
  } else if (c == Txtdes) {
    if (ValidaCampos(2, false)) Txtesp->setFocus();
  } else if (c == txtIva) {
    if (ValidaCampos(7, false)) Siguiente(txtSupli->isEnabled() ? txtSupli : stock);
  } else if (c == txtSupli) {
    Siguiente(stock);
  } else if (c == txtStockMax) {
    Siguiente(cuenta);
  } else if (c == txtCtaCtbl) {
    if (ValidaCampos(8, false)) GrabaConcepto();
  } else {
    if (c == Txtper) HabilitaStock();
    focusNextChild();
  }
}

bool Frmconceptos::eventFilter(QObject* o, QEvent* e) {
  if ((o == LblAyu || o == ImgDis) && e->type() == QEvent::MouseButtonRelease) {
    RutComu::AbreManual(80);
    return true;
  }
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
    RutComu::AbreManual(30);
    return true;
  }
  auto* campo = qobject_cast<QLineEdit*>(o);
  if (campo && e->type() == QEvent::FocusIn) TnAyu->setText(campo->property("ayuda").toString());
  if (campo == Txtper && e->type() == QEvent::FocusOut) HabilitaStock();
  if (campo == Txtdes && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
    txtDescrip->show();
    txtDescrip->setReadOnly(false);
    txtDescrip->setFocus();
    return true;
  }
  if (campo && pulsaEnter(e)) {
    Enter(campo);
    return true;
  }
  return QDialog::eventFilter(o, e);
}
