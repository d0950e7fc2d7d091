#include "traffic/transfers/frmDocTrans.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "parties/ModCli.h"
#include "parties/Vnif.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/documents/frmVehiculos.h"
#include "traffic/vehicledata/frmDocTransAux.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/TablaTeclas.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Teclas.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using L = frmDocTransLogica;

struct Enlace {
  const char* columna;
  QWidget* campo;
  const QStringList* lista = nullptr;  // a combo's entries
  int caracteres = 1;
};

// The fields bound to their columns, in the window's order.
std::vector<Enlace> enlaces(frmDocTrans& w) {
  std::vector<Enlace> e = {
      {"Trans_Fecha", w.txtFTrans},      {"Trans_FPres", w.txtFecPres},      {"Trans_CPro", w.txtCProv},
      {"Trans_Jef", w.txtJefatura},      {"Trans_CAdmon", w.txtCAdmon},      {"Trans_DAdmon", w.txtDAdmon},
      {"Trans_CDeleg", w.txtCDeleg},     {"Trans_DDeleg", w.txtDDeleg},
      {"Trans_TipoTrans", w.CmbTipoTrans, &L::TiposTransferencia()},
      {"Trans_TTrans", w.CmbTTrans, &L::TiposTransmision()},
      {"Trans_TAdj", w.CmbTadj, &L::TiposAdjudicacion()},
      {"Trans_Ser", w.CmbSer, &L::Servicios(), 2},
      {"Trans_CambSer", w.chkCamSer},
      {"Trans_SerNue", w.cmbNueSer, &L::Servicios(), 2},
      {"Trans_MITV", w.CmbMotivoITV, &L::MotivosItv()},
      {"Trans_EsCVta", w.chkEsCVta},     {"Trans_NotPrevia", w.chkNotPrevia}, {"Trans_CambDom", w.TnCheck1},
      {"Trans_CambDom2", w.TnCheck2},    {"Trans_NVend", w.txtNComp},         {"Trans_NDirV", w.txtNDirC},
      {"Trans_N2Vend", w.txtN2Comp},     {"Trans_NDir2V", w.txtNDir2C},       {"Trans_NCVta", w.txtNCVta},
      {"Trans_NDirCV", w.txtNDirCV},     {"Trans_N2Comp", w.txtN2Vend},       {"Trans_NDir2C", w.txtNDir2V},
      {"Trans_Valor", w.txtValor},       {"Trans_AnoVal", w.txtAnoVal},       {"Trans_VTasa", w.txtVTasa},
      {"Trans_Gravamen", w.txtGravamen}, {"Trans_Cuota", w.txtCTrib},         {"Trans_Exento", w.chkExento},
      {"Trans_NSujeto", w.chkNSujeto},   {"Trans_FLegal", w.txtFLegal},       {"Trans_NLiqIsd", w.txtNLiqIsd},
      {"Trans_Contrato", w.chkContrato}, {"Trans_NFra", w.txtNRC},            {"Trans_FecFra", w.txtFecFac},
      {"Trans_Autonomo", w.txtAutonomo}, {"trans_IAE", w.txtIAE},             {"Trans_Bco", w.txtBan},
      {"Trans_Cta", w.txtCta},           {"Trans_NifTit", w.txtNifTit},       {"Trans_MMCad", w.txtMMCad},
      {"Trans_AACad", w.txtAACad},       {"Trans_NomTit", w.txtNomTitular},   {"Trans_Tasa", w.txtTasa},
      {"Trans_TNot", w.txtTNot},         {"Trans_TCmbSer", w.txtTCmbServ},    {"Trans_CETrans", w.txtCEMat},
      {"Trans_CEMAgri", w.txtCEMAgricola}, {"Trans_CET", w.txtCET},           {"Trans_CEM", w.txtCEM},
      {"Trans_TpLim", w.txtTpLim},       {"Trans_FinLim", w.txtFinLim},       {"Trans_NumRLim", w.txtNumRLim},
      {"Trans_FecLim", w.txtFecLim},     {"Trans_Otros", w.txtTransOtros},
  };
  static const QStringList uso = {"0 - Otros", QString::fromUtf8("1 - Agrícola"), "2 - Transporte"};
  static const QStringList itp = {"0 - 620", "1 - 600"};
  static const QStringList isd = {"0 - 650", "1 - 651", "2 - 660"};
  e.push_back({"Ref_uso", w.CmbUso, &uso});
  e.push_back({"Trans_ModItp", w.CmbModItp, &itp});
  e.push_back({"Trans_ModIsd", w.CmbModISP, &isd});
  e.push_back({"Trans_PagoCta", w.Cmbfpago, &L::FormasPago()});
  const char* docs[6] = {"Trans_DocPC", "Trans_DocTITV", "Trans_DocJITV", "Trans_DocABIV", "Trans_DocJPUR", "Trans_DocATr"};
  for (int i = 0; i < 6; ++i) e.push_back({docs[i], w.chkDocs[i]});
  return e;
}

QComboBox* combo(QWidget* padre, const char* nombre, const QStringList& entradas) {
  auto* c = new QComboBox(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  c->addItems(entradas);
  c->setCurrentIndex(-1);
  // The box asks for a usual entry's width, not its longest one, and gives
  // way to half of it where the screen is narrower (the window fits a
  // 1280 x 800 screen at a desktop's font); the list opens as wide as its
  // entries.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(14);
  c->setMinimumWidth(7 * c->fontMetrics().averageCharWidth() + c->iconSize().width() + 24);
  c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
  return c;
}

template <class T>
T* campo(QWidget* padre, const char* nombre, int largo = 0, const QString& ayuda = {}) {
  auto* t = new T(padre);
  t->setObjectName(QString::fromLatin1(nombre));
  if constexpr (std::is_same_v<T, TnControl::txtLetras>) {
    if (largo > 0) t->setMaxLength(largo);
  }
  if constexpr (std::is_same_v<T, TnControl::txtNum>) {
    t->setEnteros(largo > 0 ? largo : 16);
    t->setDecimales(2);
  }
  t->setToolTip(ayuda);
  return t;
}

bool esCero(const QString& t) { return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("0"); }
}  // namespace

frmDocTrans::frmDocTrans(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  using TnControl::txtLetras;
  using TnControl::txtNum;
  setObjectName("frmDocTrans");
  // The window's keys, from whichever box has the focus: a list (that would
  // move its value) or the scroll area that holds the boxes at a large font
  // (that would scroll) never takes them first.
  using ui::teclas::Efecto;
  new ui::teclas::TablaTeclas(
      this, {{Qt::Key_F1, false, Efecto::Ayuda, QString::fromUtf8("abre el manual"),
              [this] { ModPdf::AyudaFormulario(this); }},
             {Qt::Key_F3, true, Efecto::Reverso, QString::fromUtf8("anverso / reverso"), [this] { Reverso(); }},
             // In the vehicle's value F4 updates it from the catalogue.
             {Qt::Key_F4, true, Efecto::Ventana, QString::fromUtf8("datos del arrendatario"),
              [this] {
                if (focusWidget() == txtValor)
                  cmdImportar->click();
                else
                  PideAuxiliar(0);
              }},
             {Qt::Key_F5, true, Efecto::Ventana, QString::fromUtf8("datos del conductor habitual"),
              [this] { PideAuxiliar(1); }},
             {Qt::Key_F6, true, Efecto::Ventana, QString::fromUtf8("datos del arrendador"), [this] { PideAuxiliar(2); }},
             {Qt::Key_Escape, true, Efecto::Sale, QString::fromUtf8("sale"), [this] { Sale(); }},
             {Qt::Key_PageDown, true, Efecto::Graba, QString::fromUtf8("graba"), [this] { Graba(); }}});
  setWindowTitle(QString::fromUtf8("Transferencias de Vehículos"));
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  auto* cab = new TnControl1::TnCabecera(this);
  cab->setText(QString::fromUtf8("Transferencia vehículo"));
  auto* cab1 = new TnControl1::TnCabecera(this);
  cab1->setText(QString::fromUtf8("Proceso de transferencias de vehículos"));
  raiz->addWidget(cab);
  raiz->addWidget(cab1);

  fraFrente = new QWidget(this);
  fraFrente->setObjectName("fraFrente");
  fraReverso = new QWidget(this);
  fraReverso->setObjectName("fraReverso");
  raiz->addWidget(fraFrente);
  raiz->addWidget(fraReverso);
  fraReverso->hide();
  auto* g = new QGridLayout(fraFrente);
  g->setContentsMargins(0, 0, 0, 0);
  int f = 0;
  // A box and its caption; the caption is the box's name in the messages of
  // the pickers (the label's buddy).
  auto pon = [&](int col, const QString& etiqueta, QWidget* w, int ancho = 1) {
    if (!etiqueta.isEmpty()) {
      auto* l = new QLabel(etiqueta, fraFrente);
      l->setBuddy(w);
      g->addWidget(l, f, col);
    }
    g->addWidget(w, f, col + 1, 1, ancho);
  };
  // A caption that may take two lines, with the height of both.
  const auto dosLineas = [](QWidget* w) {
    auto* l = qobject_cast<QLabel*>(w);
    if (!l) return;
    l->setWordWrap(true);
    l->setMinimumHeight(2 * l->fontMetrics().lineSpacing());
  };

  txtExpediente = campo<txtNum>(fraFrente, "txtExpediente");
  txtExpediente->setDecimales(0);
  txtExpediente->setLocked(true);
  txtMatricula = campo<txtLetras>(fraFrente, "txtMatricula");
  txtMatricula->setLocked(true);
  lblDatVeh = new QLabel(fraFrente);
  lblDatVeh->setObjectName("lblDatVeh");
  pon(0, QStringLiteral("Expediente"), txtExpediente);
  pon(2, QString::fromUtf8("Matrícula"), txtMatricula);
  g->addWidget(lblDatVeh, f, 4, 1, 4);
  ++f;
  txtFTrans = campo<TnControl::txtFec>(fraFrente, "txtFTrans");
  txtFecPres = campo<TnControl::txtFec>(fraFrente, "txtFecPres");
  for (auto* d : {txtFTrans, txtFecPres}) d->setMiformato(QStringLiteral("dd/mm/yy"));
  pon(0, QStringLiteral("Fecha de la Transferencia"), txtFTrans);
  dosLineas(g->itemAtPosition(f, 0)->widget());
  pon(2, QString::fromUtf8("Fecha Presentación"), txtFecPres);
  ++f;
  txtCProv = campo<txtLetras>(fraFrente, "txtCProv", 2, QStringLiteral("Codigo de la Provincia."));
  txtJefatura = campo<txtLetras>(fraFrente, "txtJefatura");
  pon(0, QStringLiteral("Provincia"), txtCProv);
  pon(2, QString::fromUtf8("Jefatura de Tráfico"), txtJefatura, 3);
  ++f;
  txtCAdmon = campo<txtLetras>(fraFrente, "txtCAdmon", 2,
                               QString::fromUtf8("Código administración de hacienda; [Enter]-> Elegir de la lista"));
  txtDAdmon = campo<txtLetras>(fraFrente, "txtDAdmon");
  txtCDeleg = campo<txtLetras>(fraFrente, "txtCDeleg", 5,
                               QString::fromUtf8("Código delegación de hacienda; [ Enter]-> Elegir de la lista"));
  txtDDeleg = campo<txtLetras>(fraFrente, "txtDDeleg");
  pon(0, QStringLiteral("Delegación"), txtCAdmon);
  g->addWidget(txtDAdmon, f, 2);
  pon(3, QString::fromUtf8("Administración"), txtCDeleg);
  g->addWidget(txtDDeleg, f, 5, 1, 2);
  ++f;
  CmbTipoTrans = combo(fraFrente, "CmbTipoTrans", L::TiposTransferencia());
  CmbTTrans = combo(fraFrente, "CmbTTrans", L::TiposTransmision());
  CmbTadj = combo(fraFrente, "CmbTadj", L::TiposAdjudicacion());
  // The usual transfer, "0 - Normal o sencilla", whole at a desktop's font.
  ui::AnchoParaTexto(CmbTipoTrans, L::TiposTransferencia().first());
  // Across two columns: the row's other lists keep theirs narrow.
  pon(0, QStringLiteral("Tipo Transferencia"), CmbTipoTrans, 2);
  pon(3, QString::fromUtf8("Transmisión"), CmbTTrans);
  pon(5, QString::fromUtf8("Adjudicación"), CmbTadj);
  ++f;
  CmbSer = combo(fraFrente, "CmbSer", L::Servicios());
  chkCamSer = campo<TnControl::TnCheck>(fraFrente, "chkCamSer");
  chkCamSer->setText(QStringLiteral("Cambio de Servicio ..."));
  cmbNueSer = combo(fraFrente, "cmbNueSer", L::Servicios());
  CmbMotivoITV = combo(fraFrente, "CmbMotivoITV", L::MotivosItv());
  pon(0, QStringLiteral("Servicio"), CmbSer);
  g->addWidget(chkCamSer, f, 2);
  g->addWidget(cmbNueSer, f, 3);
  pon(4, QStringLiteral("Motivo I.T.V."), CmbMotivoITV);
  ++f;
  CmbUso = combo(fraFrente, "CmbUso", {"0 - Otros", QString::fromUtf8("1 - Agrícola"), "2 - Transporte"});
  chkEsCVta = campo<TnControl::TnCheck>(fraFrente, "chkEsCVta");
  chkEsCVta->setText(QStringLiteral("El Adquirente es un  Compra Venta........"));
  chkNotPrevia = campo<TnControl::TnCheck>(fraFrente, "chkNotPrevia");
  chkNotPrevia->setText(QString::fromUtf8("Notificación previa ......"));
  TnCheck1 = campo<TnControl::TnCheck>(fraFrente, "TnCheck1");
  TnCheck1->setText(QStringLiteral("Cambio domicilio"));
  TnCheck2 = campo<TnControl::TnCheck>(fraFrente, "TnCheck2");
  TnCheck2->setText(QStringLiteral("Cambio domicilio 2"));
  pon(0, QStringLiteral("Uso"), CmbUso);
  // The row's marks side by side, not held to the columns above (their
  // captions would widen every row of the window).
  auto* marcas = new QHBoxLayout;
  marcas->setSpacing(2);
  for (QWidget* m : {static_cast<QWidget*>(chkEsCVta), static_cast<QWidget*>(chkNotPrevia),
                     static_cast<QWidget*>(TnCheck1), static_cast<QWidget*>(TnCheck2)})
    marcas->addWidget(m);
  marcas->addStretch();
  g->addLayout(marcas, f, 2, 1, 5);
  ++f;

  // The parties: NIF, address number, name.
  auto parte = [&](const char* titulo, TnControl::txtLetras*& nif, const char* nn, TnControl::txtNum*& dir,
                   const char* nd, QLabel*& nombre, const char* nl, const QString& ayuda, int boton = -1) {
    nif = campo<txtLetras>(fraFrente, nn, 15, ayuda);
    dir = campo<txtNum>(fraFrente, nd);
    dir->setDecimales(0);
    nombre = new QLabel(fraFrente);
    nombre->setObjectName(QString::fromLatin1(nl));
    pon(0, QString::fromUtf8(titulo), nif);
    g->addWidget(dir, f, 2);
    g->addWidget(nombre, f, 3, 1, 3);
    if (boton >= 0) {
      auto* b = new TnControl::TnBoton(fraFrente);
      b->setObjectName(QStringLiteral("cmdVerDir_%1").arg(boton));
      b->setText(QStringLiteral("..."));
      b->setToolTip(QStringLiteral("Ir a Formulario Direcciones"));
      b->setFocusPolicy(Qt::NoFocus);
      b->setMaximumWidth(40);
      cmdVerDir[boton] = b;
      g->addWidget(b, f, 6);
      connect(b, &QPushButton::clicked, this, [this, boton] { VerDireccion(boton); });
    }
    ++f;
  };
  parte("Comprador", txtNVend, "txtNVend", txtNDirV, "txtNDirV", LblNomVend, "LblNomVend",
        QStringLiteral("N.I.F del Comprador; [0]-> Sin Comprador"));
  txtNVend->setLocked(true);
  parte("2º Comprador", txtN2Vend, "txtN2Vend", txtNDir2V, "txtNDir2V", LblNom2Vend, "LblNom2Vend",
        QStringLiteral("N.I.F del Segundo Comprador; [0]-> Sin Comprador"), 0);
  parte("Compra Venta", txtNCVta, "txtNCVta", txtNDirCV, "txtNDirCV", LblNomCompVta, "LblNomCompVta",
        QStringLiteral("N.I.F del Compra Venta; [0]-> Sin Compra Venta"), 1);
  parte("Vendedor", txtNComp, "txtNComp", txtNDirC, "txtNDirC", LblNomComp, "LblNomComp",
        QStringLiteral("N.I.F del Vendedor; [0]-> Sin Vendedor"), 2);
  parte("2º Vendedor", txtN2Comp, "txtN2Comp", txtNDir2C, "txtNDir2C", LblNom2Comp, "LblNom2Comp",
        QStringLiteral("N.I.F del Segundo Vendedor; [0]-> Sin Vendedor"), 3);
  auto boton = [&](TnControl::TnBoton*& b, const char* nombre, const QString& texto, QWidget* padre) {
    b = new TnControl::TnBoton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    return b;
  };
  auto* aux = new QHBoxLayout;
  aux->addWidget(boton(cmdDatArr, "cmdDatArr", QStringLiteral("Datos Arrendatario F4"), fraFrente));
  aux->addWidget(boton(cmdDatCond, "cmdDatCond", QStringLiteral("Datos Conductor Habitual F5"), fraFrente));
  aux->addWidget(boton(cmdDatArrendador, "cmdDatArrendador", QStringLiteral("Datos Arrendador F6"), fraFrente));
  g->addLayout(aux, f++, 0, 1, 7);

  // Tax data.
  txtValor = campo<txtNum>(fraFrente, "txtValor", 16, QString::fromUtf8("Valor del Vehículo nuevo; [F4]-> actualizar de la lista"));
  txtAnoVal = campo<txtNum>(fraFrente, "txtAnoVal", 6);
  txtAnoVal->setDecimales(0);
  txtVTasa = campo<txtNum>(fraFrente, "txtVTasa", 16, QString::fromUtf8("Valor de tasación del Vehículo"));
  cmdImportar = boton(cmdImportar, "cmdImportar", QString::fromUtf8("Especificaciones de Vehículos"), fraFrente);
  pon(0, QString::fromUtf8("Valor Vehículo"), txtValor);
  pon(2, QString::fromUtf8("Año Valor..........."), txtAnoVal);
  pon(4, QStringLiteral("Base Imponible"), txtVTasa);
  g->addWidget(cmdImportar, f, 6);
  ++f;
  txtGravamen = campo<txtNum>(fraFrente, "txtGravamen");
  txtCTrib = campo<txtNum>(fraFrente, "txtCTrib");
  txtTotal = campo<txtNum>(fraFrente, "txtTotal");
  txtTotal->setLocked(true);
  lblIngreso = new QLabel(fraFrente);
  lblIngreso->setObjectName("lblIngreso");
  lblIngreso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  pon(0, QStringLiteral("Gravamen"), txtGravamen);
  pon(2, QStringLiteral("Cuota Tributaria.."), txtCTrib);
  pon(4, QStringLiteral("Total a Ingresar.."), txtTotal);
  g->addWidget(lblIngreso, f, 6);
  ++f;
  chkExento = campo<TnControl::TnCheck>(fraFrente, "chkExento");
  chkExento->setText(QStringLiteral("Exento...................."));
  chkNSujeto = campo<TnControl::TnCheck>(fraFrente, "chkNSujeto");
  chkNSujeto->setText(QStringLiteral("No Sujeto................"));
  txtFLegal = campo<txtLetras>(fraFrente, "txtFLegal", 100, QString::fromUtf8("Fundamento de la exención o no sujección"));
  auto* exencion = new QHBoxLayout;
  exencion->addWidget(chkExento);
  exencion->addWidget(chkNSujeto);
  exencion->addWidget(txtFLegal, 1);
  g->addLayout(exencion, f, 0, 1, 7);
  ++f;
  // The ready-made legal bases: laid over the window under the field while
  // it is edited, not a window of its own (the field keeps the keyboard).
  lstExencion = new QListWidget(this);
  lstExencion->setObjectName("lstExencion");
  lstExencion->setToolTip(QStringLiteral("Seleccionar un elemento de la lista"));
  lstExencion->hide();
  CmbModItp = combo(fraFrente, "CmbModItp", {"0 - 620", "1 - 600"});
  CmbModISP = combo(fraFrente, "CmbModISP", {"0 - 650", "1 - 651", "2 - 660"});
  txtNLiqIsd = campo<txtLetras>(fraFrente, "txtNLiqIsd", 50);
  chkContrato = campo<TnControl::TnCheck>(fraFrente, "chkContrato");
  chkContrato->setText(QStringLiteral("Contrato Compra Venta........"));
  pon(0, QStringLiteral("Mod. I.T.P."), CmbModItp);
  pon(2, QStringLiteral("Mod. I.S.D."), CmbModISP);
  pon(4, QStringLiteral("Nº Liquidación"), txtNLiqIsd);
  g->addWidget(chkContrato, f, 6);
  ++f;
  txtNRC = campo<txtLetras>(fraFrente, "txtNRC", 30);
  txtFecFac = campo<TnControl::txtFec>(fraFrente, "txtFecFac");
  txtAutonomo = campo<txtLetras>(fraFrente, "txtAutonomo", 1, QString::fromUtf8("Indique si el Vendedor es Autónomo"));
  txtAutonomo->setIncluirsolo(QStringLiteral("SsNn"));
  txtIAE = campo<txtLetras>(fraFrente, "txtIAE", 6, QStringLiteral("IAE del vendedor."));
  pon(0, QStringLiteral("Nº Factura"), txtNRC);
  pon(2, QStringLiteral("Fecha Factura"), txtFecFac);
  pon(4, QString::fromUtf8("Autónomo"), txtAutonomo);
  g->addWidget(txtIAE, f, 6);
  ++f;
  Cmbfpago = combo(fraFrente, "Cmbfpago", L::FormasPago());
  fraCta = new QWidget(fraFrente);
  fraCta->setObjectName("fraCta");
  auto* hc = new QHBoxLayout(fraCta);
  hc->setContentsMargins(0, 0, 0, 0);
  txtBan = campo<txtLetras>(fraCta, "txtBan", 8);
  txtCta = campo<txtLetras>(fraCta, "txtCta", 12);
  txtNifTit = campo<txtLetras>(fraCta, "txtNifTit", 9);
  for (auto* t : {txtBan, txtCta, txtNifTit}) hc->addWidget(t);
  fraTarjeta = new QWidget(fraFrente);
  fraTarjeta->setObjectName("fraTarjeta");
  auto* ht = new QHBoxLayout(fraTarjeta);
  ht->setContentsMargins(0, 0, 0, 0);
  txtNTarj = campo<txtLetras>(fraTarjeta, "txtNTarj", 16);
  txtMMCad = campo<txtNum>(fraTarjeta, "txtMMCad", 2);
  txtAACad = campo<txtNum>(fraTarjeta, "txtAACad", 2);
  for (auto* n : {txtMMCad, txtAACad}) n->setDecimales(0);
  txtNomTitular = campo<txtLetras>(fraTarjeta, "txtNomTitular", 70);
  ht->addWidget(txtNTarj);
  ht->addWidget(txtMMCad);
  ht->addWidget(txtAACad);
  ht->addWidget(txtNomTitular);
  pon(0, QStringLiteral("Pago"), Cmbfpago);
  g->addWidget(fraCta, f, 2, 1, 5);
  g->addWidget(fraTarjeta, f, 2, 1, 5);
  fraTarjeta->hide();
  ++f;
  // The fees.
  auto tasa = [&](CampoTasa*& t, const char* nombre, const QString& ayuda, const char* subtipo) {
    t = new CampoTasa(fraFrente);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setToolTip(ayuda);
    t->Expediente = [this] { return logica_.Expediente; };
    t->TipoExpe = QString::fromLatin1(std::string_view(nombre) == "txtTNot" ? "N" : "T");
    t->Documento = QStringLiteral("TRANS");
    t->Subtipo = QString::fromLatin1(subtipo);
    t->Tasas = &logica_.Tasas;
  };
  tasa(txtTasa, "txtTasa", QStringLiteral("Código de la Tasa. Pulse en la Lupa para seleccionar la tasa correspondiente"), "T");
  tasa(txtTNot, "txtTNot", QString::fromUtf8("Tasa Notificación. Pulse en la Lupa para seleccionar la tasa correspondiente"), "N");
  tasa(txtTCmbServ, "txtTCmbServ",
       QStringLiteral("Tasa Cambio de Servicio. Pulse en la Lupa para seleccionar la tasa correspondiente"), "S");
  lblNotificacion = new QLabel(QStringLiteral("Notificación ..."), fraFrente);
  lblNotificacion->setObjectName("lblNotificacion");
  lblCmbSer = new QLabel(QStringLiteral("Cambio Servicio"), fraFrente);
  lblCmbSer->setObjectName("lblCmbSer");
  // The fees side by side, each box as wide as a whole fee beside its
  // magnifier, not held to the columns above (the first column's boxes
  // would widen every row of the window).
  auto* tasas = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(txtTasa), static_cast<QWidget*>(lblNotificacion),
                     static_cast<QWidget*>(lblCmbSer), static_cast<QWidget*>(txtTNot),
                     static_cast<QWidget*>(txtTCmbServ)}) {
    w->setSizePolicy(QSizePolicy::Preferred, w->sizePolicy().verticalPolicy());
    tasas->addWidget(w);
  }
  tasas->addStretch();
  auto* etiquetaTasa = new QLabel(QStringLiteral("Tasa Transferencia......"), fraFrente);
  etiquetaTasa->setBuddy(txtTasa);
  g->addWidget(etiquetaTasa, f, 0);
  g->addLayout(tasas, f, 1, 1, 6);
  ++f;
  txtCEMat = campo<txtLetras>(fraFrente, "txtCEMat", 8);
  txtCEMAgricola = campo<txtLetras>(fraFrente, "txtCEMAgricola", 8);
  txtCET = campo<txtLetras>(fraFrente, "txtCET", 2);
  txtCEM = campo<txtLetras>(fraFrente, "txtCEM", 2);
  pon(0, QString::fromUtf8("Código Electrónico de Transferencia."), txtCEMat);
  // The longest captions of the first column on two lines: the window fits
  // a 1280 x 800 screen.
  dosLineas(g->itemAtPosition(f, 0)->widget());
  pon(2, QStringLiteral("C.E.M. Agrícola"), txtCEMAgricola);
  pon(4, QStringLiteral("C.E.T."), txtCET);
  g->addWidget(txtCEM, f, 6);
  ++f;

  // The back face.
  auto* r = new QVBoxLayout(fraReverso);
  auto* lim = new QGroupBox(QString::fromUtf8(" Limitación de disposición"), fraReverso);
  auto* hl = new QHBoxLayout(lim);
  txtTpLim = campo<txtLetras>(lim, "txtTpLim", 1);
  txtFinLim = campo<txtLetras>(lim, "txtFinLim", 100);
  txtNumRLim = campo<txtLetras>(lim, "txtNumRLim", 20);
  txtFecLim = campo<TnControl::txtFec>(lim, "txtFecLim");
  for (QWidget* w : {static_cast<QWidget*>(txtTpLim), static_cast<QWidget*>(txtFecLim),
                     static_cast<QWidget*>(txtNumRLim), static_cast<QWidget*>(txtFinLim)})
    hl->addWidget(w);
  r->addWidget(lim);
  auto* obs = new QGroupBox(QStringLiteral(" Observaciones "), fraReverso);
  auto* vo = new QVBoxLayout(obs);
  txtObserva = new QPlainTextEdit(obs);
  txtObserva->setObjectName("txtObserva");
  txtObserva->setToolTip(QStringLiteral("Notas y observaciones de la transferencia"));
  vo->addWidget(txtObserva);
  r->addWidget(obs);
  auto* docs = new QGroupBox(QStringLiteral(" Documentos que se acompañan "), fraReverso);
  auto* vd = new QVBoxLayout(docs);
  const char* textos[6] = {
      "Permiso o Licencia de Circulación, en su caso",
      "Tarjeta de Inspección Técnica con reconocimiento en vigor o Certificado de características",
      "Justificante de los impuestos por Transmisión de vehículos",
      "Alta  y  Baja  del  Impuesto   Sobre  vehículos   de   Tracción Mecánica",
      "Justificante   del   pago  del  último   recibo  puesto  al  cobro del  Impuesto  sobre  Vehículos   de   "
      "Tracción   Mecanica  o justificante de Exención",
      "Documento  que  acredite  la transmisión, salvo en solicitudes conjuntas"};
  const char* nombres[6] = {"chkTransDocPc",   "chkTransDocTITV", "chkTransDocJITV",
                            "chkTransDocABIV", "chkTransDocJPUR", "chkTransDocATr"};
  for (int i = 0; i < 6; ++i) {
    chkDocs[i] = campo<TnControl::TnCheck>(docs, nombres[i]);
    chkDocs[i]->setText(QString::fromUtf8(textos[i]) + QStringLiteral("........"));
    vd->addWidget(chkDocs[i]);
  }
  txtTransOtros = campo<txtLetras>(docs, "txtTransOtros", 100, QStringLiteral("Otros Documentos que se acompañan"));
  vd->addWidget(txtTransOtros);
  r->addWidget(docs);

  // The toolbar and the help line.
  auto* barra = new QHBoxLayout;
  barra->addWidget(boton(BotGra, "BotGra", QStringLiteral("Grabar"), this));
  barra->addWidget(boton(BotBor, "BotBor", QStringLiteral("Borrar"), this));
  barra->addWidget(boton(BotImp, "BotImp", QStringLiteral("Imprimir"), this));
  barra->addWidget(boton(BotBot1, "BotBot1", QStringLiteral("Pantalla"), this));
  barra->addWidget(boton(cmdReverso, "cmdReverso", QStringLiteral("Re&verso <F3>"), this));
  chkSoloDatos = campo<TnControl::TnCheck>(this, "chkSoloDatos");
  chkSoloDatos->setText(QStringLiteral("Imprimir Solo Datos"));
  barra->addWidget(chkSoloDatos);
  barra->addWidget(boton(BotSal, "BotSal", QStringLiteral("Salir"), this));
  raiz->addLayout(barra);
  Lblmensa = new TnControl::TnMensa(this);
  Lblmensa->setObjectName("Lblmensa");
  raiz->addWidget(Lblmensa);

  connect(BotGra, &QPushButton::clicked, this, [this] { Graba(); });
  connect(BotBor, &QPushButton::clicked, this, [this] { Borra(); });
  connect(BotImp, &QPushButton::clicked, this, &frmDocTrans::Imprime);
  connect(BotBot1, &QPushButton::clicked, this, &frmDocTrans::Pantalla);
  connect(BotSal, &QPushButton::clicked, this, [this] { Sale(); });
  connect(cmdReverso, &QPushButton::clicked, this, &frmDocTrans::Reverso);
  connect(cmdDatArr, &QPushButton::clicked, this, [this] { PideAuxiliar(0); });
  connect(cmdDatCond, &QPushButton::clicked, this, [this] { PideAuxiliar(1); });
  connect(cmdDatArrendador, &QPushButton::clicked, this, [this] { PideAuxiliar(2); });
  connect(cmdImportar, &QPushButton::clicked, this, [this] {
    const int codigo = frmVehiculos::Elige(logica_.Veh.marca, logica_.Veh.modelo, false);
    if (codigo > 0) {
      auto rs = MMain::ConexionPrincipal().query(QStringLiteral("SELECT Veh_Valor FROM Vehiculos WHERE Veh_cod = ?"),
                                                 {codigo});
      if (!rs->eof()) {
        deCampos();
        logica_.pon("Trans_AnoVal", double(QDate::currentDate().year()));
        logica_.CambiaValor(rs->value(0).toDouble());
        aCampos();
        CalculaCuota();
      }
    }
    txtValor->setFocus();
  });
  connect(chkCamSer, &QCheckBox::clicked, this, &frmDocTrans::cambioServicio);
  connect(Cmbfpago, &QComboBox::currentIndexChanged, this, &frmDocTrans::pagoCambiado);
  connect(chkContrato, &QCheckBox::clicked, this, &frmDocTrans::contratoCambiado);
  connect(chkExento, &QCheckBox::clicked, this, &frmDocTrans::fundamentoLegal);
  connect(chkNSujeto, &QCheckBox::clicked, this, &frmDocTrans::fundamentoLegal);
  connect(CmbModISP, &QComboBox::activated, this, [this] {
    const bool otro = CmbModISP->currentIndex() > 0;
    txtNLiqIsd->setEnabled(otro);
    if (!otro) txtNLiqIsd->clear();
  });
  connect(lstExencion, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
    txtFLegal->setText(i->text());
    lstExencion->hide();
    txtFLegal->setFocus();
  });
  for (QWidget* w : {static_cast<QWidget*>(txtValor), static_cast<QWidget*>(txtGravamen),
                     static_cast<QWidget*>(txtCTrib), static_cast<QWidget*>(txtNTarj),
                     static_cast<QWidget*>(txtFLegal), static_cast<QWidget*>(txtObserva),
                     static_cast<QWidget*>(txtNComp), static_cast<QWidget*>(txtN2Comp),
                     static_cast<QWidget*>(txtNCVta), static_cast<QWidget*>(txtN2Vend),
                     static_cast<QWidget*>(txtTasa), static_cast<QWidget*>(txtCProv),
                     static_cast<QWidget*>(txtCAdmon), static_cast<QWidget*>(txtCDeleg),
                     static_cast<QWidget*>(txtCta), static_cast<QWidget*>(txtTpLim),
                     static_cast<QWidget*>(chkContrato), static_cast<QWidget*>(txtNLiqIsd),
                     static_cast<QWidget*>(txtAutonomo), static_cast<QWidget*>(txtNRC),
                     static_cast<QWidget*>(lstExencion)})
    w->installEventFilter(this);
  for (QComboBox* c : findChildren<QComboBox*>()) c->installEventFilter(this);
  // The invoice date is reached with Tab only while there is an invoice number.
  connect(txtNRC, &QLineEdit::textChanged, this, [this](const QString& t) {
    txtFecFac->setFocusPolicy(t.trimmed().isEmpty() ? Qt::ClickFocus : Qt::StrongFocus);
  });
  txtFecFac->setFocusPolicy(Qt::ClickFocus);
  // The provinces of the C.E.T. and of the C.E.M. through the province check.
  for (TnControl::txtLetras* t : {txtCET, txtCEM}) {
    t->setLupa(true);
    connect(t, &TnControl::txtLetras::LupaClick, this, [this, t] {
      const QString tecleado = t->text().trimmed();
      const QString r = ComunF::EligeProvincia(t);
      t->setText(r);
      if (r.isEmpty()) provinciaInexistente(t, tecleado);
    });
  }

  // The checks of the offices in the window's own fields.
  logica_.Provincia = [this](QString& codigo) {
    txtCProv->setText(codigo);
    const QString tecleado = codigo.trimmed();
    codigo = ComunF::EligeProvincia(txtCProv);
    if (codigo.isEmpty()) provinciaInexistente(txtCProv, tecleado);
    return codigo.isEmpty() ? QString() : ui::campo::Tag(txtCProv);
  };
  logica_.Administracion = [this](const QString& padre, QString& codigo) {
    TnControl::txtLetras* c = padre == QLatin1String("0") ? txtCAdmon : txtCDeleg;
    c->setText(codigo);
    const QString tecleado = codigo.trimmed();
    const QString r = ComunF::EligeAdministracion(padre, codigo, c);
    // A typed code the catalog does not hold is named, not just cleared.
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    if (r.isEmpty() && numero.match(tecleado).hasMatch() && tecleado.toLongLong() != 0)
      seam::message(c == txtCAdmon ? QString::fromUtf8("No existe la Delegación de Hacienda %1.").arg(tecleado)
                                   : QString::fromUtf8("No existe la Administración de Hacienda %1 en la "
                                                       "delegación %2.")
                                         .arg(tecleado, padre),
                    64, MMain::TituloAplicacion);
    codigo = r;
    return r.isEmpty() ? QString() : ui::campo::Tag(c);
  };
  ComunF12::AplicaEstiloFormulario(this);
}

frmDocTrans::~frmDocTrans() { CampoTasa::VentanaSeVa(this); }

// A typed province code the catalog does not hold, named with its box (an
// empty or "0" code opened the list: leaving it says nothing).
void frmDocTrans::provinciaInexistente(QWidget* caja, const QString& tecleado) {
  if (tecleado.isEmpty() || tecleado == QLatin1String("0") || tecleado == QLatin1String("-1")) return;
  const QString de = caja == txtCET   ? QStringLiteral(" del C.E.T")
                     : caja == txtCEM ? QStringLiteral(" del C.E.M")
                                      : QString();
  seam::message(QString::fromUtf8("No existe la Provincia %1%2.").arg(tecleado, de), 64, MMain::TituloAplicacion);
}

void frmDocTrans::PonMiembro(const QString& nombre, const QVariant& valor) {
  const QString n = nombre.toLower();
  if (n == QLatin1String("expesiga")) logica_.ExpeSiga = valor.toBool();
  if (n == QLatin1String("pantasiga")) logica_.PantaSiga = valor.toBool();
  if (n == QLatin1String("matricula")) logica_.Matricula = valor.toString();
  if (n == QLatin1String("expediente")) logica_.Expediente = valor.toInt();
  if (n == QLatin1String("codcli")) logica_.CodCli = valor.toInt();
}

void frmDocTrans::Muestra(bool) {
  Carga();
  QTimer::singleShot(0, this, [this] {
    if (!PrimeraActivacion()) reject();
  });
  exec();
}

double frmDocTrans::Importe(const QString& campo) const {
  return campo.compare(QLatin1String("txtTotal"), Qt::CaseInsensitive) == 0 ? txtTotal->Value() : 0;
}

std::vector<std::pair<QString, QWidget*>> frmDocTrans::Enlazados() {
  std::vector<std::pair<QString, QWidget*>> r;
  for (const Enlace& e : enlaces(*this)) r.emplace_back(QString::fromLatin1(e.columna), e.campo);
  return r;
}

void frmDocTrans::aCampos() {
  for (const Enlace& e : enlaces(*this)) {
    const QVariant v = logica_.d.value(QString::fromLatin1(e.columna));
    if (auto* c = qobject_cast<QComboBox*>(e.campo)) {
      c->setCurrentIndex(L::Indice(*e.lista, v.toString(), e.caracteres));
    } else if (auto* k = qobject_cast<QCheckBox*>(e.campo)) {
      k->setChecked(v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0);
    } else if (auto* d = qobject_cast<TnControl::txtFec*>(e.campo)) {
      d->setValue(v.toDate());
    } else if (auto* n = qobject_cast<TnControl::txtNum*>(e.campo)) {
      n->setValue(v.toDouble());
    } else if (auto* t = qobject_cast<QLineEdit*>(e.campo)) {
      t->setText(v.toString());
    }
  }
  tarjeta_ = logica_.texto("Trans_NTarj");
  muestraTarjeta(txtNTarj->hasFocus());
  txtObserva->setPlainText(logica_.texto("Trans_Observa"));
  txtExpediente->setValue(logica_.Expediente);
  txtMatricula->setText(logica_.Matricula);
}

void frmDocTrans::deCampos() {
  for (const Enlace& e : enlaces(*this)) {
    const QString col = QString::fromLatin1(e.columna);
    if (auto* c = qobject_cast<QComboBox*>(e.campo)) {
      logica_.d[col] = c->currentIndex() < 0 ? QString() : L::Codigo(c->currentText(), e.caracteres);
    } else if (auto* k = qobject_cast<QCheckBox*>(e.campo)) {
      const bool marcado = k->isChecked();
      if (logica_.d.value(col).typeId() == QMetaType::Double)
        logica_.d[col] = marcado ? 1.0 : 0.0;
      else
        logica_.d[col] = marcado;
    } else if (auto* d = qobject_cast<TnControl::txtFec*>(e.campo)) {
      logica_.d[col] = d->Value();
    } else if (auto* n = qobject_cast<TnControl::txtNum*>(e.campo)) {
      logica_.d[col] = n->Value();
    } else if (auto* t = qobject_cast<QLineEdit*>(e.campo)) {
      logica_.d[col] = t->text();
    }
  }
  logica_.pon("Trans_NTarj", txtNTarj->property("abierta").toBool() ? txtNTarj->text() : tarjeta_);
  logica_.pon("Trans_Observa", txtObserva->toPlainText());
}

void frmDocTrans::muestraTarjeta(bool completa) {
  if (completa || tarjeta_.size() <= 4) {
    txtNTarj->setText(tarjeta_);
    return;
  }
  txtNTarj->setText(QString(tarjeta_.size() - 4, QChar('*')) + tarjeta_.right(4));
}

void frmDocTrans::Carga() {
  logica_.Carga();
  lblCmbSer->hide();
  txtTCmbServ->hide();
  lblNotificacion->show();
  txtTNot->show();
  aCampos();
  const bool cambio = chkCamSer->isChecked();
  cmbNueSer->setEnabled(cambio);
  if (!cambio) cmbNueSer->setCurrentIndex(-1);
  lblCmbSer->setVisible(cambio);
  txtTCmbServ->setVisible(cambio);
  lblNotificacion->setVisible(!cambio);
  txtTNot->setVisible(!cambio);
  CmbModItp->setEnabled(chkContrato->isChecked());
  txtNLiqIsd->setEnabled(CmbModISP->currentIndex() > 0);
  txtTNot->setEnabled(logica_.NotificacionHabilitada);
  // Delete, print and "Pantalla" only for a stored document.
  for (auto* b : {BotBor, BotImp, BotBot1}) b->setEnabled(!logica_.Nuevo);
  fundamentoLegal();
  pagoCambiado();
  estadoControles();
  limitacion();
}

bool frmDocTrans::PrimeraActivacion() {
  deCampos();
  if (!logica_.PrimeraActivacion()) return false;
  QString nif, nombre;
  if (logica_.CargaComprador(nif, nombre)) {
    txtNVend->setText(nif);
    LblNomVend->setText(nombre);
  }
  aCampos();
  if (!logica_.Nuevo) {
    buscaNombre(txtNComp, txtNDirC, LblNomComp);
    buscaNombre(txtN2Comp, txtNDir2C, LblNom2Comp);
    buscaNombre(txtN2Vend, txtNDir2V, LblNom2Vend);
    buscaNombre(txtNCVta, txtNDirCV, LblNomCompVta);
  }
  lblDatVeh->setText(logica_.EtiquetaVehiculo());
  CalculaCuota();
  return true;
}

void frmDocTrans::buscaNombre(TnControl::txtLetras* nif, TnControl::txtNum* ndir, QLabel* nombre) {
  nombre->clear();
  if (esCero(nif->text())) return;
  if (auto p = logica_.LeePersona(nif->text(), int(ndir->Value()))) {
    nombre->setText(p->nombre);
    nif->setToolTip(QStringLiteral("Nif Rep: ") + p->nifRep + "\n" + QStringLiteral("Nom Rep: ") + p->nomRep);
  }
}

bool frmDocTrans::confirmaInteresado(TnControl::txtLetras* nif, TnControl::txtNum* ndir, QLabel* nombre,
                                     bool vendedor) {
  QString t = nif->text().trimmed();
  if (t == QLatin1String("0")) {
    ndir->setValue(0);
    nombre->clear();
    return false;
  }
  const bool cambio = t != nifAlEntrar_;
  if (cambio) ndir->setValue(-1);
  bool esNumero = false;
  t.toLongLong(&esNumero);
  if (t.isEmpty() || (t.size() < 7 && !esNumero)) {
    ComunF::AbreElegir(frmDocTransLogica::SqlBuscaApellido(t), nif, MMain::ConexionEmpresas, 2, false, QString(), QString(), QString());
    if (nif->text().trimmed().isEmpty()) {
      nif->setText(QStringLiteral("0"));
      nombre->clear();
      ndir->setValue(0);
      return false;
    }
    t = nif->text().trimmed();
  } else if (esNumero && t.size() < 9) {
    t = Vnif::Compartido().Validar(t);
    nif->setText(t);
  }
  if (ndir->Value() < 0) {
    ModCli::CambiaDireccionFicha(t, ndir, false, false);
    if (ndir->Value() < 0) {
      nif->setText(QStringLiteral("0"));
      nombre->clear();
      ndir->setValue(0);
      return false;
    }
  }
  if (auto p = logica_.LeePersona(t, int(ndir->Value()))) {
    nombre->setText(p->nombre);
    nif->setToolTip(QStringLiteral("Nif Rep: ") + p->nifRep + "\n" + QStringLiteral("Nom Rep: ") + p->nomRep);
    if (vendedor && cambio) {
      deCampos();
      logica_.CargaDatosVendedor(t, int(ndir->Value()));
      aCampos();
    }
    return true;
  }
  if (seam::message(QStringLiteral("El NIF no existe en el fichero de Direcciones. ¿Desea Crearlo?"), 4 + 32) !=
      seam::Yes)
    return false;
  QString miNif = t, miNdir = QString::number(int(ndir->Value()));
  if (auto& alta = frmDocTransAux::Ganchos().frmDirFac) alta(miNif, miNdir);
  if (auto p = logica_.LeePersona(t, int(ndir->Value()))) {
    nombre->setText(p->nombre);
    return true;
  }
  return false;
}

void frmDocTrans::estadoControles() {
  const bool factura = !chkContrato->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(txtNRC), static_cast<QWidget*>(txtFecFac),
                     static_cast<QWidget*>(txtAutonomo), static_cast<QWidget*>(txtIAE)})
    w->setEnabled(factura);
  if (!factura) {
    txtNRC->clear();
    txtFecFac->setValue({});
    txtAutonomo->setText(QStringLiteral("N"));
    txtIAE->clear();
  }
  auto aspecto = [](TnControl::TnBoton* b, const QString& nif) {
    QFont f = b->font();
    f.setBold(nif.size() >= 2);
    b->setFont(f);
    b->setStyleSheet(nif.size() >= 2 ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
  };
  // An address button with its NIF field enabled or holding a party.
  TnControl::txtLetras* nifs[4] = {txtN2Vend, txtNCVta, txtNComp, txtN2Comp};
  for (int i = 0; i < 4; ++i) cmdVerDir[i]->setEnabled(nifs[i]->isEnabled() || !esCero(nifs[i]->text()));
  aspecto(cmdDatArr, logica_.Auxiliares[0].nif);
  aspecto(cmdDatCond, logica_.Auxiliares[1].nif);
  aspecto(cmdDatArrendador, logica_.Auxiliares[2].nif);
}

void frmDocTrans::cambioServicio() {
  QString notificacion = txtTNot->text(), cambio = txtTCmbServ->text();
  deCampos();
  logica_.CambioServicio(chkCamSer->isChecked(), notificacion, cambio);
  txtTNot->setText(notificacion);
  txtTCmbServ->setText(cambio);
  const bool marcado = chkCamSer->isChecked();
  cmbNueSer->setEnabled(marcado);
  if (!marcado) cmbNueSer->setCurrentIndex(-1);
  lblCmbSer->setVisible(marcado);
  txtTCmbServ->setVisible(marcado);
  lblNotificacion->setVisible(!marcado);
  txtTNot->setVisible(!marcado);
}

void frmDocTrans::pagoCambiado() {
  const bool tarjeta = Cmbfpago->currentIndex() == 2;
  fraTarjeta->setVisible(tarjeta);
  fraTarjeta->setEnabled(tarjeta);
  fraCta->setVisible(!tarjeta);
  fraCta->setEnabled(!tarjeta && Cmbfpago->currentIndex() > 0);
}

void frmDocTrans::contratoCambiado() {
  const bool contrato = chkContrato->isChecked();
  CmbModItp->setEnabled(contrato);
  CmbModItp->setCurrentIndex(contrato ? 0 : -1);
  estadoControles();
}

void frmDocTrans::fundamentoLegal() {
  const bool alguno = chkExento->isChecked() || chkNSujeto->isChecked();
  txtFLegal->setEnabled(alguno);
  if (!alguno) txtFLegal->clear();
  CalculaCuota();
}

void frmDocTrans::CalculaCuota() {
  deCampos();
  const auto c = logica_.CalculaCuota();
  txtCTrib->setValue(c.cuota);
  txtTotal->setValue(c.total);
  lblIngreso->setText(c.etiqueta);
  lblIngreso->setVisible(!c.etiqueta.isEmpty());
}

bool frmDocTrans::Graba() {
  // A number box holding a text it does not take stops the save, named.
  if (!TnControl::ImportesCorrectos(this)) return false;
  deCampos();
  logica_.NotificacionHabilitada = txtTNot->isEnabled();
  if (!logica_.GrabaDocumento()) {
    aCampos();
    if (auto* w = findChild<QWidget*>(logica_.Foco)) w->setFocus();
    return false;
  }
  aCampos();
  hide();
  return true;
}

bool frmDocTrans::Borra() {
  if (!logica_.Borra()) return false;
  hide();
  return true;
}

bool frmDocTrans::Sale() {
  if (!logica_.PuedeSalir({txtTasa->text(), txtTNot->text(), txtTCmbServ->text()})) return false;
  saliendo_ = true;
  hide();
  return true;
}

void frmDocTrans::Imprime() { logica_.Imprime(); }

void frmDocTrans::Pantalla() {
  // Closes without saving and prints the stored document; the opener then
  // reads the stored state and total.
  hide();
  Carga();
  deCampos();
  const auto c = logica_.CalculaCuota();
  txtTotal->setValue(c.total);
  logica_.Imprime();
}

bool frmDocTrans::ReversoVisible() const { return !fraReverso->isHidden(); }

void frmDocTrans::Reverso() {
  const bool aReverso = fraReverso->isHidden();
  fraReverso->setVisible(aReverso);
  fraFrente->setVisible(!aReverso);
  fraFrente->setEnabled(!aReverso);
  cmdReverso->setText(aReverso ? QStringLiteral("An&verso <F3>") : QStringLiteral("Re&verso <F3>"));
  (aReverso ? static_cast<QWidget*>(txtTpLim) : static_cast<QWidget*>(txtGravamen))->setFocus();
}

void frmDocTrans::PideAuxiliar(int parte) {
  static const char* tipos[3] = {"A", "C", "D"};
  auto& p = logica_.Auxiliares[parte];
  std::uint8_t ndir = std::uint8_t(p.ndir);
  QString nif = p.nif;
  if (frmDocTransAux::Pide(QString::fromLatin1(tipos[parte]), nif, ndir)) {
    p.nif = nif;
    p.ndir = ndir;
  }
  estadoControles();
}

void frmDocTrans::closeEvent(QCloseEvent* e) {
  // The title bar runs the exit.
  if (isVisible() && !saliendo_) {
    e->ignore();
    Sale();
    return;
  }
  QDialog::closeEvent(e);
}

QString frmDocTrans::ayudaDe(QWidget* w) const {
  if (w == CmbModISP) return QStringLiteral("Modelo Impuestos Sucesiones y Donaciones");
  if (w == CmbModItp) return QStringLiteral("Modelo Impuesto Transmisiones Patrimoniales");
  if (w == CmbUso) return QStringLiteral("Tipo de Uso.");
  return w->toolTip();
}

bool frmDocTrans::validaControl(const char* control) {
  deCampos();
  const QString foco = logica_.ValidaCampos(QString::fromLatin1(control), false);
  aCampos();
  if (qstrcmp(control, "txtTpLim") == 0) limitacion();
  if (foco.isEmpty()) return true;
  if (auto* w = findChild<QWidget*>(foco)) w->setFocus();
  return false;
}

void frmDocTrans::limitacion() {
  // The date, registry number and entity of the limitation only with a type.
  const bool hay = !txtTpLim->text().trimmed().isEmpty();
  for (QWidget* w : {static_cast<QWidget*>(txtFecLim), static_cast<QWidget*>(txtNumRLim),
                     static_cast<QWidget*>(txtFinLim)})
    w->setEnabled(hay);
}

void frmDocTrans::colocaExenciones() {
  // Under the field, as wide as it, tall enough for its entries (up to the
  // window's bottom edge).
  const QPoint abajo = txtFLegal->mapTo(this, QPoint(0, txtFLegal->height()));
  const int fila = qMax(lstExencion->sizeHintForRow(0), fontMetrics().height() + 2);
  const int alto = qMin(fila * lstExencion->count() + 2 * lstExencion->frameWidth() + 2, qMax(fila * 3, height() - abajo.y()));
  lstExencion->setGeometry(abajo.x(), abajo.y(), txtFLegal->width(), alto);
  lstExencion->raise();
  lstExencion->show();
}

void frmDocTrans::VerDireccion(int fila) {
  if (fila < 0 || fila > 3) return;
  TnControl::txtLetras* nifs[4] = {txtN2Vend, txtNCVta, txtNComp, txtN2Comp};
  TnControl::txtNum* dirs[4] = {txtNDir2V, txtNDirCV, txtNDirC, txtNDir2C};
  QString miNif = nifs[fila]->text().trimmed(), miNdir = QString::number(qint64(dirs[fila]->Value()));
  nifs[fila]->setFocus();
  if (!cmdVerDir[fila]->isEnabled()) return;
  // Nothing is read back: the name is looked up again when the NIF is confirmed.
  if (auto& ficha = frmDocTransAux::Ganchos().frmDirFac) ficha(miNif, miNdir);
}

bool frmDocTrans::EnterEn(QWidget* w) {
  auto ve = [](QWidget* destino) {
    destino->setFocus(Qt::TabFocusReason);
    return true;
  };
  if (w == CmbMotivoITV) return ve(chkEsCVta);
  if (w == CmbModItp) return ve(CmbModItp->isEnabled() ? static_cast<QWidget*>(CmbUso) : txtNRC);
  if (w == CmbUso) return ve(CmbModISP);
  if (w == CmbModISP) {
    if (txtNLiqIsd->isEnabled()) return ve(txtNLiqIsd);
    Graba();
    return true;
  }
  if (w == txtNLiqIsd || w == txtObserva) {
    Graba();
    return true;
  }
  if (w == txtAutonomo) return ve(txtIAE);
  if (qobject_cast<QComboBox*>(w)) {
    ui::teclas::siguienteCampo(w);
    return true;
  }
  if (w == chkContrato) {
    if (validaControl("chkContrato")) ve(chkContrato->isChecked() ? static_cast<QWidget*>(CmbModItp) : txtNRC);
    return true;
  }
  if (w == txtNRC && txtNRC->text().trimmed().isEmpty()) txtFecFac->setValue({});
  // The offices, the bank account and the limitation: their steps first; a
  // failed step keeps the Enter.
  const std::pair<QWidget*, const char*> pasos[] = {
      {txtCProv, "txtCProv"}, {txtCAdmon, "txtCAdmon"}, {txtCDeleg, "txtCDeleg"}, {txtCta, "txtCta"}, {txtTpLim, "txtTpLim"}};
  for (const auto& [campo, nombre] : pasos)
    if (w == campo && !validaControl(nombre)) return true;
  return false;
}

bool frmDocTrans::eventFilter(QObject* o, QEvent* e) {
  // The card number whole only while its field is being edited.
  if (o == txtNTarj && e->type() == QEvent::FocusIn) {
    muestraTarjeta(true);
    txtNTarj->setProperty("abierta", true);
  }
  if (o == txtNTarj && e->type() == QEvent::FocusOut && txtNTarj->property("abierta").toBool()) {
    tarjeta_ = txtNTarj->text();
    txtNTarj->setProperty("abierta", false);
    muestraTarjeta(false);
  }
  // The help line: a combo's or the notes' help text.
  if (e->type() == QEvent::FocusIn && (qobject_cast<QComboBox*>(o) || o == txtObserva))
    Lblmensa->setText(ayudaDe(static_cast<QWidget*>(o)));
  auto* nifCampo = qobject_cast<TnControl::txtLetras*>(o);
  const bool esParte = o == txtNComp || o == txtN2Comp || o == txtNCVta || o == txtN2Vend;
  if (esParte && e->type() == QEvent::FocusIn) nifAlEntrar_ = nifCampo->text().trimmed();
  if (esParte && e->type() == QEvent::FocusOut) {
    if (nifCampo->text().trimmed() == QLatin1String("0")) {
      QLabel* nombre = o == txtNComp ? LblNomComp : o == txtN2Comp ? LblNom2Comp : o == txtNCVta ? LblNomCompVta : LblNom2Vend;
      nombre->clear();
    }
    estadoControles();
  }
  if ((o == txtValor || o == txtGravamen || o == txtCTrib) && e->type() == QEvent::FocusIn)
    valorAlEntrar_ = static_cast<TnControl::txtNum*>(o)->Value();
  if ((o == txtGravamen || o == txtCTrib) && e->type() == QEvent::FocusOut &&
      static_cast<TnControl::txtNum*>(o)->Value() != valorAlEntrar_)
    CalculaCuota();
  if (o == txtValor && e->type() == QEvent::FocusOut && txtValor->Value() != valorAlEntrar_) {
    deCampos();
    logica_.CambiaValor(txtValor->Value());
    aCampos();
    CalculaCuota();
  }
  if (o == txtFLegal && e->type() == QEvent::FocusIn) {
    QString prefijo;
    auto rs = MMain::ConexionPrincipal().query(
        QStringLiteral("SELECT d.dir_cpo FROM Empresas e INNER JOIN Rakoval.dbo.DirCon d ON e.emp_cif = d.Dir_nif "
                       "AND e.emp_ndir = d.dir_Ndir WHERE e.emp_cod = ?"),
        {MMain::CodEmpresa});
    if (!rs->eof()) prefijo = rs->value(0).toString().left(2);
    const QStringList lista = L::ListaExenciones(prefijo, MMain::ProvinciaEmpresa);
    QStringList ahora;
    for (int i = 0; i < lstExencion->count(); ++i) ahora << lstExencion->item(i)->text();
    if (ahora != lista) {
      lstExencion->clear();
      lstExencion->addItems(lista);
    }
    if (chkExento->isChecked() && txtFLegal->text().trimmed().isEmpty())
      txtFLegal->setText(QStringLiteral("Reventa de vehiculos usados"));
    if (chkExento->isChecked())
      colocaExenciones();
    else
      lstExencion->hide();
  }
  // Leaving the legal basis for anything but its list hides the list.
  if (o == txtFLegal && e->type() == QEvent::FocusOut && QApplication::focusWidget() != lstExencion)
    lstExencion->hide();
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (esParte && k->key() == Qt::Key_F2) {
    VerDireccion(o == txtN2Vend ? 0 : o == txtNCVta ? 1 : o == txtNComp ? 2 : 3);
    return true;
  }
  // Enter in the transfer fee: the notification fee only with seller and dealer.
  if (o == txtTasa && enter) txtTNot->setEnabled(!esCero(txtNCVta->text()) && !esCero(txtNComp->text()));
  if ((o == txtObserva || o == txtFLegal) && k->key() == Qt::Key_Up) {
    ui::teclas::campoAnterior(static_cast<QWidget*>(o));
    return true;
  }
  if (o == txtObserva && !enter) {
    // The notes are typed in upper case.
    const QString t = k->text();
    if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !t.isEmpty() && t.at(0).isPrint() &&
        t != t.toUpper()) {
      txtObserva->insertPlainText(t.toUpper());
      return true;
    }
    return QDialog::eventFilter(o, e);
  }
  if (o == lstExencion && enter) {
    if (auto* i = lstExencion->currentItem()) Q_EMIT lstExencion->itemActivated(i);
    return true;
  }
  if (o == txtFLegal && enter && lstExencion->isVisible() && txtFLegal->text().trimmed().isEmpty()) {
    lstExencion->setFocus();
    if (!lstExencion->currentItem() && lstExencion->count() > 0) lstExencion->setCurrentRow(0);
    return true;
  }
  if (esParte && enter) {
    TnControl::txtNum* dir = o == txtNComp ? txtNDirC : o == txtN2Comp ? txtNDir2C : o == txtNCVta ? txtNDirCV : txtNDir2V;
    QLabel* nombre = o == txtNComp ? LblNomComp : o == txtN2Comp ? LblNom2Comp : o == txtNCVta ? LblNomCompVta : LblNom2Vend;
    if (!esCero(nifCampo->text()) && !confirmaInteresado(nifCampo, dir, nombre, o == txtNComp)) {
      nifCampo->setText(QStringLiteral("0"));
      return true;
    }
    if (o == txtNCVta && nifCampo->text().trimmed().isEmpty()) nifCampo->setText(QStringLiteral("0"));
    txtTNot->setEnabled(!esCero(txtNCVta->text()) && !esCero(txtNComp->text()));
    estadoControles();
  }
  if (enter && EnterEn(static_cast<QWidget*>(o))) return true;
  return QDialog::eventFilter(o, e);
}
