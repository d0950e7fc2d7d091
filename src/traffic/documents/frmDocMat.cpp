#include "traffic/documents/frmDocMat.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "startup/Configuracion.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "parties/frmDirFac.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/platform/MExpGestMat.h"
#include "traffic/registration/frmDocMatAux.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/TablaTeclas.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using L = frmDocMatLogica;
QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

frmDocMat::frmDocMat(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal()) {
  setObjectName(QStringLiteral("frmDocMat"));
  // The window's keys, from whichever box has the focus: a list (that would
  // move its value) or the scroll area that holds the boxes at a large font
  // (that would scroll) never takes them first.
  using ui::teclas::Efecto;
  new ui::teclas::TablaTeclas(
      this, {{Qt::Key_F1, false, Efecto::Ayuda, u("abre el manual"), [this] { ModPdf::AyudaFormulario(this, QString()); }},
             {Qt::Key_F3, false, Efecto::Reverso, u("anverso / reverso y cotitulares"), [this] { Reverso(); }},
             {Qt::Key_F4, false, Efecto::Ventana, u("datos del arrendatario"), [this] { PideAuxiliar(QStringLiteral("A")); }},
             {Qt::Key_F5, false, Efecto::Ventana, u("datos del conductor habitual"),
              [this] { PideAuxiliar(QStringLiteral("C")); }},
             {Qt::Key_Escape, false, Efecto::Sale, u("sale"), [this] { Sale(); }},
             {Qt::Key_PageDown, false, Efecto::Graba, u("graba"), [this] { Graba(); }}});
  setWindowTitle(u("Matriculación de Vehículos.") + QString(11, ' ') + u("(Pulse F3 para introducir otros titulares)."));
  auto* raiz = new QVBoxLayout(this);
  auto* cabecera = new QLabel(u("Matriculación de vehículos") + QStringLiteral("\n") +
                                  u("Proceso de matriculación de vehículos"),
                              this);
  raiz->addWidget(cabecera);

  const auto texto = [&](TnControl::txtLetras*& w, const char* nombre, const char* col, int largo, QWidget* padre) {
    w = new TnControl::txtLetras(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setMaxLength(largo);
    if (col) campos.insert(QString::fromLatin1(col), w);
    return w;
  };
  const auto num = [&](TnControl::txtNum*& w, const char* nombre, const char* col, int enteros, int decimales,
                       QWidget* padre) {
    w = new TnControl::txtNum(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setEnteros(enteros);
    w->setDecimales(decimales);
    if (col) campos.insert(QString::fromLatin1(col), w);
    return w;
  };
  const auto fec = [&](TnControl::txtFec*& w, const char* nombre, const char* col, QWidget* padre) {
    w = new TnControl::txtFec(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setPermitirnulo(true);
    campos.insert(QString::fromLatin1(col), w);
    return w;
  };
  const auto combo = [&](QComboBox*& w, const char* nombre, const char* col, const QStringList& l, int car,
                         QWidget* padre) {
    w = new QComboBox(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->addItems(l);
    campos.insert(QString::fromLatin1(col), w);
    w->setProperty("caracteres", car);
    return w;
  };
  const auto check = [&](TnControl::TnCheck*& w, const char* nombre, const char* col, const QString& titulo,
                         QWidget* padre) {
    w = new TnControl::TnCheck(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setText(titulo);
    campos.insert(QString::fromLatin1(col), w);
    return w;
  };
  const auto etiqueta = [](QLabel*& w, const char* nombre, QWidget* padre) {
    w = new QLabel(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
  };

  paginas = new QStackedWidget(this);
  raiz->addWidget(paginas);

  // ---- front page
  fraFrente = new QWidget(paginas);
  fraFrente->setObjectName(QStringLiteral("fraFrente"));
  auto* g = new QGridLayout(fraFrente);
  int f = 0;
  const auto fila = [&](const QString& titulo, QWidget* w, int col = 0) {
    g->addWidget(new QLabel(titulo, fraFrente), f, col * 2);
    g->addWidget(w, f, col * 2 + 1);
    if (col == 1) ++f;
  };
  fila(u("Expediente"), num(txtExpediente, "txtExpediente", "Mat_Exp", 9, 0, fraFrente));
  fila(u("Matrícula"), texto(txtMatricula, "txtMatricula", "Mat_Ref", 10, fraFrente), 1);
  txtExpediente->setReadOnly(true);
  txtMatricula->setReadOnly(true);
  fila(u("Titular"), etiqueta(lblTitular, "lblTitular", fraFrente));
  fila(u("Vehículo"), etiqueta(lblDatVeh, "lblDatVeh", fraFrente), 1);
  fila(u("Tipo matriculación"),
       combo(cmbTMatriculacion, "cmbTMatriculacion", "Mat_TMatri", L::TiposMatriculacion(), 2, fraFrente));
  fila(u("Servicio"), combo(CmbSer, "CmbSer", "Mat_Ser", L::Servicios(), 2, fraFrente), 1);
  auto* medio = new QLabel(u(" Características Medio de Transporte "), fraFrente);
  medio->setObjectName(QStringLiteral("lblMedioTransporte"));
  g->addWidget(medio, f++, 0, 1, 4);
  fila(u("Tipo vehículo"), combo(CmbTVeh, "CmbTVeh", "Mat_TVeh", L::TiposVehiculo(), 1, fraFrente));
  fila(u("Medio de transporte"),
       combo(CmbMedioTrans, "CmbMedioTrans", "Mat_MedioTrans", L::MediosTransporte(), 1, fraFrente), 1);
  fila(u("Procedencia"), combo(CmbProc, "CmbProc", "Mat_Proc", L::Procedencias(), 1, fraFrente));
  fila(u("Vehículo nuevo"), combo(CmbVNuevo, "CmbVNuevo", "Mat_VNuevo", L::VehiculosNuevos(), 1, fraFrente), 1);
  fila(u("Vehículo usado"), combo(CmbVUsado, "CmbVUsado", "Mat_VUsado", L::VehiculosUsados(), 1, fraFrente));
  fila(u("F. Matriculación"), fec(txtFMat, "txtFMat", "Mat_Fecha", fraFrente), 1);
  fila(u("Caducidad I.T.V."), fec(txtFCadITV, "txtFCadITV", "Mat_FCadITV", fraFrente));
  fila(u("Jefatura"), texto(txtCProv, "txtCProv", "Mat_CPro", 4, fraFrente), 1);
  txtCProv->setSolonumeros(true);
  fila(QString(), texto(txtJefatura, "txtJefatura", "Mat_Jef", 30, fraFrente));
  txtTasa = new CampoTasa(fraFrente);
  txtTasa->setObjectName(QStringLiteral("txtTasa"));
  txtTasa->setMaxLength(12);
  txtTasa->Expediente = [this] { return logica_.Expediente; };
  txtTasa->TipoExpe = QStringLiteral("M");
  txtTasa->Documento = QStringLiteral("MAT");
  txtTasa->PrimeraLetras = QStringLiteral("aAmM");
  txtTasa->Tasas = &logica_.Tasas;
  campos.insert(QStringLiteral("Mat_Tasa"), txtTasa);
  fila(u("Tasa"), txtTasa, 1);
  fila(u("F. Presentación"), fec(txtFecPres, "txtFecPres", "Mat_FPres", fraFrente));
  auto* cem = new QWidget(fraFrente);
  auto* hc = new QHBoxLayout(cem);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(texto(txtCEMat, "txtCEMat", "Mat_CEMat", 8, cem));
  cmdCEMat = new TnControl::TnBoton(cem);
  cmdCEMat->setObjectName(QStringLiteral("cmdCEMat"));
  cmdCEMat->setText(QStringLiteral("..."));
  hc->addWidget(cmdCEMat);
  fila(u("C.E.M."), cem, 1);
  fila(u("C.E.M. Agrícola"), texto(txtCEMAgricola, "txtCEMAgricola", "Mat_CEMAgri", 8, fraFrente));
  g->addWidget(check(TnCheck1, "TnCheck1", "Mat_CambDom", u("Cambio Domicilio ..."), fraFrente), f++, 3);

  auto* m576 = new QGroupBox(u(" Datos Modelo 576:"), fraFrente);
  auto* gm = new QGridLayout(m576);
  gm->addWidget(combo(cmbCausaImp, "cmbCausaImp", "Mat_CImp", L::CausasImponible(), 1, m576), 0, 0, 1, 4);
  gm->addWidget(new QLabel(u("Base Imponible"), m576), 1, 0);
  gm->addWidget(num(txtBImpo, "txtBImpo", "Mat_BImpo", 7, 2, m576), 1, 1);
  gm->addWidget(new QLabel(u("Tipo"), m576), 1, 2);
  gm->addWidget(num(txtGravamen, "txtGravamen", "Mat_Gravamen", 2, 2, m576), 1, 3);
  gm->addWidget(new QLabel(u("B.I. Reducida"), m576), 2, 0);
  gm->addWidget(num(txtBIRed, "txtBIRed", nullptr, 9, 2, m576), 2, 1);
  gm->addWidget(new QLabel(u("Cuota"), m576), 2, 2);
  gm->addWidget(num(txtCuota, "txtCuota", nullptr, 9, 2, m576), 2, 3);
  gm->addWidget(new QLabel(u("Deducción"), m576), 3, 0);
  gm->addWidget(num(txtDeduc, "txtDeduc", "Mat_Deduc", 7, 2, m576), 3, 1);
  gm->addWidget(check(chkFamNum, "chkFamNum", "Mat_FNum", u("Familia Numerosa....."), m576), 4, 0, 1, 2);
  gm->addWidget(check(chkPlanPre, "chkPlanPre", "Mat_PlanPre", u("Acogido al Plan Prever........."), m576), 4, 2,
                1, 2);
  gm->addWidget(new QLabel(u("Matrícula anterior"), m576), 5, 0);
  gm->addWidget(texto(txtMatVAnt, "txtMatVAnt", "Mat_MatVAnt", 10, m576), 5, 1);
  gm->addWidget(check(chkExento, "chkExento", "Mat_Exento", u("Exento....................."), m576), 6, 0);
  gm->addWidget(texto(txtClExen, "txtClExen", "Mat_ClExen", 4, m576), 6, 1);
  lstExencion = new QListWidget(m576);
  lstExencion->setObjectName(QStringLiteral("lstExencion"));
  lstExencion->addItems(L::Exenciones());
  lstExencion->hide();
  gm->addWidget(lstExencion, 9, 0, 1, 4);
  gm->addWidget(check(chkNSujeto, "chkNSujeto", "Mat_NSujeto", u("No Sujeto................"), m576), 6, 2);
  gm->addWidget(texto(txtClaveF, "txtClaveF", "Mat_ClaveF", 4, m576), 6, 3);
  gm->addWidget(new QLabel(u("N.R.C."), m576), 7, 0);
  gm->addWidget(texto(txtNRC, "txtNRC", "Mat_NRC", 22, m576), 7, 1);
  gm->addWidget(new QLabel(u("F. Operación"), m576), 7, 2);
  gm->addWidget(fec(txtFecOper, "txtFecOper", "Mat_FecOper", m576), 7, 3);
  gm->addWidget(new QLabel(u("Administración"), m576), 8, 0);
  gm->addWidget(texto(txtCAdmon, "txtCAdmon", "Mat_CAdmon", 5, m576), 8, 1);
  txtCAdmon->setSolonumeros(true);
  gm->addWidget(new QLabel(u("Letras etiqueta"), m576), 8, 2);
  gm->addWidget(texto(txtLet, "txtLet", nullptr, 4, m576), 8, 3);
  // The tax agency's page on the label letters (a setting), opened on a click.
  lblEnlaceEtiqueta = new QLabel(m576);
  lblEnlaceEtiqueta->setObjectName(QStringLiteral("lblEnlaceEtiqueta"));
  lblEnlaceEtiqueta->setText(EnlaceEtiquetas());
  lblEnlaceEtiqueta->setCursor(Qt::PointingHandCursor);
  lblEnlaceEtiqueta->installEventFilter(this);
  gm->addWidget(lblEnlaceEtiqueta, 10, 0, 1, 4);
  g->addWidget(m576, f, 0, 1, 2);

  auto* pago = new QGroupBox(u(" Cuota a Ingresar en la Agencia Tributaria "), fraFrente);
  auto* gp = new QGridLayout(pago);
  gp->addWidget(combo(Cmbfpago, "Cmbfpago", "Mat_PagoCta", L::FormasPago(), 1, pago), 0, 0, 1, 2);
  fraCta = new QWidget(pago);
  fraCta->setObjectName(QStringLiteral("fraCta"));
  auto* hcta = new QHBoxLayout(fraCta);
  hcta->addWidget(texto(txtBanco, "txtBanco", "Mat_Banco", 8, fraCta));
  hcta->addWidget(texto(txtCuenta, "txtCuenta", "Mat_Cta", 12, fraCta));
  txtBanco->setSolonumeros(true);
  txtCuenta->setSolonumeros(true);
  gp->addWidget(fraCta, 1, 0, 1, 2);
  fraTarjeta = new QWidget(pago);
  fraTarjeta->setObjectName(QStringLiteral("fraTarjeta"));
  auto* htar = new QHBoxLayout(fraTarjeta);
  htar->addWidget(texto(txtNTarj, "txtNTarj", "Mat_NTarj", 16, fraTarjeta));
  htar->addWidget(texto(txtMMCad, "txtMMCad", "Mat_MMCad", 2, fraTarjeta));
  htar->addWidget(texto(txtAACad, "txtAACad", "Mat_AACad", 2, fraTarjeta));
  txtMMCad->setSolonumeros(true);
  txtAACad->setSolonumeros(true);
  gp->addWidget(fraTarjeta, 2, 0, 1, 2);
  gp->addWidget(new QLabel(u("A ingresar"), pago), 3, 0);
  gp->addWidget(num(txtCaIng, "txtCaIng", nullptr, 9, 2, pago), 3, 1);
  g->addWidget(pago, f, 2, 1, 2);
  ++f;

  // The seller of an imported vehicle, on the front page.
  auto* vendedor = new QWidget(fraFrente);
  auto* hv = new QHBoxLayout(vendedor);
  hv->setContentsMargins(0, 0, 0, 0);
  TnControl::txtNum* ndv = nullptr;
  hv->addWidget(check(chkVehImp, "chkVehImp", "Mat_VehImp", u("Vehículo importado"), vendedor));
  hv->addWidget(texto(txtNVend, "txtNVend", "Mat_NVend", 15, vendedor));
  hv->addWidget(num(ndv, "txtNDirV", "Mat_NDirV", 3, 0, vendedor));
  hv->addWidget(etiqueta(LblNomVend, "LblNomVend", vendedor), 1);
  cmdVerDir[1] = new TnControl::TnBoton(vendedor);
  hv->addWidget(cmdVerDir[1]);
  g->addWidget(vendedor, f++, 0, 1, 4);

  auto* ayto = new QGroupBox(u(" Cuota a Ingresar en el Ayuntamiento "), fraFrente);
  auto* ga = new QGridLayout(ayto);
  ga->addWidget(new QLabel(u("Trimestres"), ayto), 0, 0);
  ga->addWidget(num(txtNTrim, "txtNTrim", "Mat_NTrim", 1, 0, ayto), 0, 1);
  ga->addWidget(new QLabel(u("Tarifa"), ayto), 0, 2);
  ga->addWidget(num(txtTarTri, "txtTarTri", "Mat_TarTri", 7, 2, ayto), 0, 3);
  ga->addWidget(new QLabel(u("A ingresar"), ayto), 1, 0);
  ga->addWidget(num(txtAIngAy, "txtAIngAy", nullptr, 9, 2, ayto), 1, 1);
  ga->addWidget(check(chkIVTM, "chkIVTM", "Mat_IVTMSat", u("IVTM Satisfecho ."), ayto), 1, 2, 1, 2);
  g->addWidget(ayto, f, 0, 1, 4);
  for (auto* w : {txtBIRed, txtCuota, txtCaIng, txtAIngAy}) w->setReadOnly(true);
  paginas->addWidget(fraFrente);

  // ---- back page
  fraReverso = new QWidget(paginas);
  fraReverso->setObjectName(QStringLiteral("fraReverso"));
  auto* atras = new QVBoxLayout(fraReverso);
  auto* titulares = new QGroupBox(u(" Otros Titulares "), fraReverso);
  titulares->setObjectName(QStringLiteral("fraTitulares"));
  auto* gt = new QGridLayout(titulares);
  TnControl::txtNum *nd2 = nullptr, *nd3 = nullptr;
  gt->addWidget(new QLabel(u("N.I.F. 2º titular. "), titulares), 0, 0);
  gt->addWidget(texto(txtNif2T, "txtNif2T", "Mat_NIF2T", 15, titulares), 0, 1);
  gt->addWidget(num(nd2, "txtNDir2T", "Mat_NDir2T", 3, 0, titulares), 0, 2);
  gt->addWidget(etiqueta(LblNom2T, "LblNom2T", titulares), 0, 3);
  gt->addWidget(new QLabel(u("N.I.F. 3º titular. "), titulares), 1, 0);
  gt->addWidget(texto(txtNif3T, "txtNif3T", "Mat_NIF3T", 15, titulares), 1, 1);
  gt->addWidget(num(nd3, "txtNDir3T", "Mat_NDir3T", 3, 0, titulares), 1, 2);
  gt->addWidget(etiqueta(LblNom3T, "LblNom3T", titulares), 1, 3);
  for (int i : {0, 2}) {
    cmdVerDir[i] = new TnControl::TnBoton(titulares);
    gt->addWidget(cmdVerDir[i], i == 0 ? 0 : 1, 4);
  }
  for (int i = 0; i < 3; ++i) {
    cmdVerDir[i]->setObjectName(QStringLiteral("cmdVerDir%1").arg(i));
    cmdVerDir[i]->setText(QStringLiteral("..."));
    cmdVerDir[i]->setToolTip(u("Ir a Formulario Direcciones"));
    cmdVerDir[i]->setEnabled(false);
  }
  atras->addWidget(titulares);
  auto* documentos = new QGroupBox(u(" Documentos que se acompañan "), fraReverso);
  documentos->setObjectName(QStringLiteral("fraDocumentos"));
  auto* gr = new QGridLayout(documentos);
  int r = 0;
  const struct {
    const char* nombre;
    const char* col;
    const char* titulo;
  } docs[] = {
      {"chkMatTITV", "Mat_TITV", "Tarjeta de inspección técnica o certificado de características"},
      {"chkMatCMVM", "Mat_CMVM",
       "Certificado para matricula  de vehículos a  motor o certificado de adeudo (cuando proceda)"},
      {"chkMatALIV", "Mat_ALIV",
       "Auto-liquidación  del  Impuesto  sobre  vehículos  de tracción mecánica o justificante de su exención o no "
       "sujección"},
      {"chkMatALIEMT", "Mat_ALIEMT",
       "Auto-liquidación del Impuesto especial sobre determinados medios de transporte o declaración  de   no  "
       "sujección  o exención del mismo"},
  };
  for (const auto& dd : docs) {
    TnControl::TnCheck* k = nullptr;
    gr->addWidget(check(k, dd.nombre, dd.col, u(dd.titulo), documentos), r++, 0, 1, 4);
  }
  TnControl::txtLetras *o1 = nullptr, *o2 = nullptr;
  gr->addWidget(texto(o1, "txtMatOtros1", "Mat_Otros1", 20, documentos), r, 0, 1, 2);
  gr->addWidget(texto(o2, "txtMatOtros2", "Mat_Otros2", 20, documentos), r++, 2, 1, 2);
  atras->addWidget(documentos);
  auto* observaciones = new QGroupBox(u(" Observaciones "), fraReverso);
  observaciones->setObjectName(QStringLiteral("fraObservaciones"));
  auto* go = new QVBoxLayout(observaciones);
  txtObserva = new QPlainTextEdit(observaciones);
  txtObserva->setObjectName(QStringLiteral("txtObserva"));
  go->addWidget(txtObserva);
  atras->addWidget(observaciones);
  paginas->addWidget(fraReverso);

  // ---- toolbar and message line
  auto* barra = new QHBoxLayout;
  const auto boton = [&](TnControl::TnBoton*& b, const char* nombre, const QString& titulo) {
    b = new TnControl::TnBoton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(titulo);
    barra->addWidget(b);
  };
  boton(cmdReverso, "cmdReverso", u("Re&verso <F3> y Cotitulares"));
  boton(BotGra, "BotGra", u("&Grabar"));
  boton(BotBor, "BotBor", u("&Borrar"));
  boton(BotImp, "BotImp", u("&Imprimir"));
  boton(BotBot1, "BotBot1", u("Pantalla"));
  boton(BotSal, "BotSal", u("&Salir"));
  boton(cmdDatArr, "cmdDatArr", u("Datos Arrendatario <F4>"));
  boton(cmdDatCond, "cmdDatCond", u("Datos Conductor Habitual <F5>"));
  raiz->addLayout(barra);
  Lblmensa = new TnControl::TnMensa(this);
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  raiz->addWidget(Lblmensa);

  connect(cmdReverso, &QPushButton::clicked, this, &frmDocMat::Reverso);
  connect(BotGra, &QPushButton::clicked, this, [this] { Graba(); });
  connect(BotBor, &QPushButton::clicked, this, [this] { Borra(); });
  connect(BotImp, &QPushButton::clicked, this, &frmDocMat::Imprime);
  connect(BotSal, &QPushButton::clicked, this, [this] { Sale(); });
  connect(cmdCEMat, &QPushButton::clicked, this, &frmDocMat::BuscaCodigoElectronico);
  connect(cmdDatArr, &QPushButton::clicked, this, [this] { PideAuxiliar(QStringLiteral("A")); });
  connect(cmdDatCond, &QPushButton::clicked, this, [this] { PideAuxiliar(QStringLiteral("C")); });
  connect(Cmbfpago, &QComboBox::currentIndexChanged, this, [this] { pagoCambiado(); });
  connect(CmbSer, &QComboBox::currentIndexChanged, this, [this] { servicioCambiado(); });
  for (auto* k : {chkFamNum, chkExento, chkNSujeto})
    connect(k, &QCheckBox::toggled, this, [this] { Recalcula(); });
  connect(chkPlanPre, &QCheckBox::toggled, this, [this](bool m) {
    if (cargando_) return;
    deCampos();
    logica_.PlanPrever(m);
    aCampos();
  });
  connect(chkVehImp, &QCheckBox::toggled, this, [this](bool m) {
    txtNVend->setEnabled(m);
    cmdVerDir[1]->setEnabled(m);
  });
  for (int i = 0; i < 3; ++i)
    connect(cmdVerDir[i], &QPushButton::clicked, this, [this, i] {
      TnControl::txtLetras* nif = i == 0 ? txtNif2T : i == 1 ? txtNVend : txtNif3T;
      nif->setFocus();
      if (cmdVerDir[i]->isEnabled()) parties::AbreDirecciones(nif->text().trimmed(), QString());
    });
  connect(txtNRC, &QLineEdit::textChanged, this, [this](const QString& t) {
    txtFecOper->setEnabled(t.size() == 22);
    if (t.size() == 22 && !txtFecOper->Value().isValid() && !cargando_) txtFecOper->setValue(QDate::currentDate());
  });
  connect(txtNTarj, &QLineEdit::textEdited, this, [this](const QString& t) {
    tarjeta_ = t;
    txtMMCad->setEnabled(!t.isEmpty());
    txtAACad->setEnabled(!t.isEmpty());
  });
  for (QWidget* w : {static_cast<QWidget*>(txtBImpo), static_cast<QWidget*>(txtGravamen),
                     static_cast<QWidget*>(txtDeduc), static_cast<QWidget*>(txtNTrim),
                     static_cast<QWidget*>(txtTarTri), static_cast<QWidget*>(txtNTarj),
                     static_cast<QWidget*>(txtFMat), static_cast<QWidget*>(txtNif2T),
                     static_cast<QWidget*>(txtNif3T), static_cast<QWidget*>(txtNVend)})
    w->installEventFilter(this);
  logica_.Personas.InstalaVentanas();
  // The help texts, shown in the message line when a field gets the focus.
  const std::pair<QWidget*, const char*> ayudas[] = {
      {cmbTMatriculacion, "Tipo Vehículo."},
      {CmbTVeh, "Tipo Vehículo."},
      {CmbSer, "Servicio al que se destina el vehículo"},
      {CmbMedioTrans, "Tipo del Medio de Transporte"},
      {CmbProc, "Procedencia del vehículo"},
      {CmbVNuevo, "Características medio de trasnsporte vehiculo nuevo."},
      {CmbVUsado, "Características medio de trasnsporte vehiculo usado."},
      {cmbCausaImp, "Causa del hecho imponible."},
      {Cmbfpago, "Forma de Pago"},
      {txtFMat, "Fecha de Matriculación"},
      {txtFCadITV, "Fecha Caducidad de la I.T.V."},
      {txtCProv, "Clave de la Jefatura de Tráfico. [Enter] elegir de la lista."},
      {txtJefatura, "Jefatura de Tráfico."},
      {txtTasa, "Tasa de la gestión. Pulse en la Lupa para seleccionar la tasa correspondiente"},
      {txtFecPres, "Fecha Presentación"},
      {txtCEMat, "Código Electrónico de Matriculación."},
      {txtCEMAgricola, "Código Electrónico de Maquinaria Agrícola."},
      {txtBImpo, "Teclee la Base Imponible"},
      {txtGravamen, "Porcentaje del tipo de grabamen a aplicar"},
      {txtDeduc, "Deducción lineal por Plan Prever"},
      {txtMatVAnt, "Matricula del vehículo antiguo. [ Enter ] -> Elegir"},
      {txtClaveF, "Clave del Fundamento legal"},
      {txtClExen, "Clave exención limitación"},
      {txtNRC, "N.R.C. Modelo 576 / N.R.E. Modelo 06.   (Sólo envio por lotes)."},
      {txtFecOper, "Fecha de la Operación. (Sólo envio por lotes)."},
      {txtCAdmon, "Código Administración de hacienda. (Sólo envio por lotes)."},
      {txtLet, "Letras etiqueta en personas físicas. (Sólo envio por lotes)"},
      {txtBanco, "Banco de Pago."},
      {txtCuenta, "Cuenta de Pago."},
      {txtNTarj, "Número tarjeta de credito. (Sólo envio por lotes)"},
      {txtMMCad, "Mes Caducidad Tarjeta. (Sólo envio por lotes)"},
      {txtAACad, "Año Caducidad tarjeta. (Sólo envio por lotes)."},
      {txtNTrim, "Nº de Trimestres a Pagar"},
      {txtTarTri, "Tarifa a pagar en el ayuntamiento por trimestre"},
      {txtNif2T, "N.I.F. del segundo titular."},
      {txtNif3T, "N.I.F. del tercer titular."},
      {txtNVend, "C.I.F. Vendedor vehículo importado."},
      {chkExento, "Pulse la barra espaciadora para marcar la exención de las tasas"},
      {chkNSujeto, "Pulse la barra espaciadora para marcar la no Sujección de las tasas"},
      {chkVehImp, "Pulse la barra espaciadora para marcar si es un vehículo importado."},
      {chkFamNum, "Pulse la barra espaciadora para marcar familia numerosa."},
      {TnCheck1, "Pulse la barra espaciadora para indicar que se trata de un cambio de domicilio"},
      {chkIVTM, "Pulse la barra espaciadora para marcar/desmarcar"},
  };
  for (const auto& [w, t] : ayudas) {
    w->setToolTip(u(t));
    w->installEventFilter(this);
  }
  for (const char* n : {"chkPlanPre", "chkMatTITV", "chkMatCMVM", "chkMatALIV", "chkMatALIEMT"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) {
      w->setToolTip(u("Pulse la barra espaciadora para marcar la opción"));
      w->installEventFilter(this);
    }
  for (auto* w : {txtCProv, txtMatVAnt, txtCEMat, txtCuenta, txtAACad}) w->installEventFilter(this);
  Cmbfpago->installEventFilter(this);
  txtObserva->installEventFilter(this);

  logica_.Provincia = [](const QString& codigo, QString& jefatura) {
    TnControl::txtLetras campo;
    campo.setText(codigo);
    const QString r = ComunF::EligeProvincia(&campo);
    jefatura = campo.Tag();
    return r;
  };
  logica_.EligeMatricula = [](const QString& matricula) {
    TnControl::txtLetras campo;
    campo.setText(matricula);
    return ComunF::EligeMatricula(&campo, true);
  };
  logica_.CompruebaTasa = [](const QString& tasa) { return MComVta::CompruebaNumeroTasa(tasa); };
}

frmDocMat::~frmDocMat() { CampoTasa::VentanaSeVa(this); }

void frmDocMat::PonMiembro(const QString& nombre, const QVariant& valor) {
  const QString n = nombre.toLower();
  if (n == QLatin1String("expesiga")) logica_.ExpeSiga = valor.toBool();
  if (n == QLatin1String("pantasiga")) logica_.PantaSiga = valor.toBool();
  if (n == QLatin1String("matricula")) logica_.Matricula = valor.toString();
  if (n == QLatin1String("expediente")) logica_.Expediente = valor.toInt();
  if (n == QLatin1String("codcli")) logica_.CodCli = valor.toInt();
}

bool frmDocMat::Carga() {
  if (!logica_.Carga()) return false;
  logica_.PrimeraActivacion();
  aCampos();
  BotBor->setEnabled(!logica_.Nuevo);
  BotImp->setEnabled(!logica_.Nuevo);
  BotBot1->setEnabled(!logica_.Nuevo);
  txtCEMat->setFocusPolicy(logica_.Nuevo ? Qt::ClickFocus : Qt::StrongFocus);
  return true;
}

void frmDocMat::Muestra(bool) {
  if (!Carga()) return;  // no vehicle: the window never shows
  exec();
}

double frmDocMat::Importe(const QString& campo) const {
  return campo.compare(QLatin1String("txtCaIng"), Qt::CaseInsensitive) == 0 ? logica_.Imp.aIngresar : 0;
}

void frmDocMat::aCampos() {
  cargando_ = true;
  for (auto it = campos.constBegin(); it != campos.constEnd(); ++it) {
    const QVariant v = logica_.d.value(it.key());
    if (auto* c = qobject_cast<QComboBox*>(it.value())) {
      const int car = c->property("caracteres").toInt();
      QStringList l;
      for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
      c->setCurrentIndex(L::Indice(l, v.toString(), car));
    } else if (auto* k = qobject_cast<QCheckBox*>(it.value())) {
      k->setChecked(v.toBool());
    } else if (auto* d = qobject_cast<TnControl::txtFec*>(it.value())) {
      d->setValue(v.toDate());
    } else if (auto* n = qobject_cast<TnControl::txtNum*>(it.value())) {
      n->setValue(v.toDouble());
    } else if (auto* t = qobject_cast<QLineEdit*>(it.value())) {
      t->setText(v.toString());
    }
  }
  tarjeta_ = logica_.texto("Mat_NTarj");
  muestraTarjeta(txtNTarj->hasFocus());
  txtObserva->setPlainText(logica_.texto("Mat_Observa"));
  txtLet->setText(logica_.Letras);
  lblTitular->setText(logica_.Titular);
  lblDatVeh->setText(logica_.DatosVehiculo);
  LblNom2T->setText(logica_.NombreSegundo);
  LblNom3T->setText(logica_.NombreTercero);
  LblNomVend->setText(logica_.NombreVendedor);
  txtNVend->setEnabled(chkVehImp->isChecked());
  cmdVerDir[1]->setEnabled(chkVehImp->isChecked());
  txtMMCad->setEnabled(!tarjeta_.isEmpty());
  txtAACad->setEnabled(!tarjeta_.isEmpty());
  txtFecOper->setEnabled(txtNRC->text().size() == 22);
  txtDeduc->setReadOnly(!chkPlanPre->isChecked());
  txtBIRed->setValue(logica_.Imp.baseReducida);
  txtCuota->setValue(logica_.Imp.cuota);
  txtCaIng->setValue(logica_.Imp.aIngresar);
  txtAIngAy->setValue(logica_.AIngresarAyuntamiento);
  pagoCambiado();
  servicioCambiado();
  aspectoBotones();
  cargando_ = false;
}

void frmDocMat::aspectoBotones() {
  for (auto [b, p] : {std::pair{cmdDatArr, &logica_.Arrendatario}, std::pair{cmdDatCond, &logica_.Conductor}}) {
    QFont f = b->font();
    f.setBold(p->nif.trimmed().size() > 1);
    b->setFont(f);
    b->setStyleSheet(p->nif.trimmed().size() > 1 ? QStringLiteral("color: red") : QString());
  }
}

void frmDocMat::PideAuxiliar(const QString& tipo) {
  frmDocMatLogica::Persona& p = tipo == QLatin1String("A") ? logica_.Arrendatario : logica_.Conductor;
  // A fresh window each time, with the case file's client and state 0.
  frmDocMatAux w(this);
  auto& a = w.logica();
  a.Tipo = tipo;
  a.Nif = p.nif;
  a.Ndir = p.ndir;
  a.Fini = p.inicio;
  a.FFin = p.fin;
  a.Cliente = logica_.CodCli;
  a.Estado = 0;
  w.Muestra();
  if (a.Tag != QLatin1String("ESC")) p = {a.Nif, a.Ndir, a.Fini, a.FFin};
  aspectoBotones();
}

void frmDocMat::deCampos() {
  for (auto it = campos.constBegin(); it != campos.constEnd(); ++it) {
    QVariant v;
    if (auto* c = qobject_cast<QComboBox*>(it.value())) {
      v = c->currentIndex() < 0 ? QString() : L::Codigo(c->currentText(), c->property("caracteres").toInt());
    } else if (auto* k = qobject_cast<QCheckBox*>(it.value())) {
      v = k->isChecked();
    } else if (auto* d = qobject_cast<TnControl::txtFec*>(it.value())) {
      v = d->Value();
    } else if (auto* n = qobject_cast<TnControl::txtNum*>(it.value())) {
      v = n->Value();
    } else if (auto* t = qobject_cast<QLineEdit*>(it.value())) {
      v = t->text();
    }
    logica_.d[it.key()] = v;
  }
  logica_.pon("Mat_NTarj", tarjeta_);
  logica_.pon("Mat_Observa", txtObserva->toPlainText().toUpper());
  logica_.Letras = txtLet->text();
}

void frmDocMat::Recalcula() {
  if (cargando_) return;
  deCampos();
  logica_.CalculaImpuesto();
  logica_.CalculaImpuestoCirculacion();
  txtBIRed->setValue(logica_.Imp.baseReducida);
  txtCuota->setValue(logica_.Imp.cuota);
  txtCaIng->setValue(logica_.Imp.aIngresar);
  txtAIngAy->setValue(logica_.AIngresarAyuntamiento);
}

void frmDocMat::pagoCambiado() {
  const QString forma = Cmbfpago->currentText().left(1);
  fraCta->setVisible(forma == QLatin1String("0") || forma == QLatin1String("1"));
  txtBanco->setFocusPolicy(forma == QLatin1String("1") ? Qt::StrongFocus : Qt::NoFocus);
  txtCuenta->setFocusPolicy(forma == QLatin1String("1") ? Qt::StrongFocus : Qt::NoFocus);
  fraTarjeta->setVisible(forma == QLatin1String("2"));
}

void frmDocMat::servicioCambiado() {
  txtCEMAgricola->setEnabled(L::NumeroServicio(CmbSer->currentText()) == 6 && CmbSer->currentIndex() >= 0);
}

void frmDocMat::muestraTarjeta(bool completa) {
  if (completa || tarjeta_.size() <= 4) txtNTarj->setText(tarjeta_);
  else txtNTarj->setText(QString(tarjeta_.size() - 4, '*') + tarjeta_.right(4));
}

bool frmDocMat::Graba() {
  // A number box holding a text it does not take stops the save, named.
  if (!TnControl::ImportesCorrectos(this)) return false;
  deCampos();
  if (!logica_.Grabar()) {
    aCampos();
    if (QWidget* w = findChild<QWidget*>(logica_.Foco)) w->setFocus();
    return false;
  }
  hide();
  accept();
  return true;
}

bool frmDocMat::Borra() {
  if (!logica_.Borra()) return false;
  hide();
  accept();
  return true;
}

bool frmDocMat::Sale() {
  if (!logica_.PuedeSalir(txtTasa->text())) return false;
  hide();
  reject();
  return true;
}

void frmDocMat::Imprime() { logica_.Imprime(); }

void frmDocMat::Reverso() {
  paginas->setCurrentIndex(ReversoVisible() ? 0 : 1);
  cmdReverso->setText(ReversoVisible() ? u("An&verso <F3>") : u("Re&verso <F3> y Cotitulares"));
  if (!ReversoVisible()) txtFMat->setFocus();
  else txtNif2T->setFocus();
}

QString frmDocMat::EnlaceEtiquetas() {
  const QString s = Ficini::LeerValorIni(QStringLiteral("Opciones"), QStringLiteral("EnlaceEtiquetas"),
                                         Configuracion::ZerorivuIni)
                        .trimmed();
  return s.isEmpty() ? QStringLiteral("https://sede.agenciatributaria.gob.es") : s;
}

bool frmDocMat::ReversoVisible() const { return paginas->currentIndex() == 1; }

void frmDocMat::BuscaCodigoElectronico() {
  txtCEMat->setText(MExpGestMat::BuscaCodigoElectronico(logica_.Matricula, logica_.Expediente, logica_.CodCli, this));
}

void frmDocMat::closeEvent(QCloseEvent* e) {
  if (isVisible()) {
    e->ignore();
    Sale();
    return;
  }
  QDialog::closeEvent(e);
}

void frmDocMat::habilitaDirecciones() {
  cmdVerDir[0]->setEnabled(true);
  cmdVerDir[2]->setEnabled(true);
}

bool frmDocMat::eventFilter(QObject* o, QEvent* e) {
  if (o == lblEnlaceEtiqueta && e->type() == QEvent::MouseButtonRelease) {
    Mutilidades::AbreDocumento(lblEnlaceEtiqueta->text(), 1);
    return true;
  }
  if (e->type() == QEvent::FocusIn) {
    if (auto* w = qobject_cast<QWidget*>(o)) Lblmensa->setText(w->toolTip());
    if (o == txtClExen) lstExencion->show();
  }
  if (e->type() == QEvent::FocusOut && o == txtClExen) lstExencion->hide();
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter that saves.
    if (intro && (o == txtCuenta || o == txtAACad || o == txtObserva ||
                  (o == Cmbfpago && Cmbfpago->currentText().startsWith('0')) ||
                  (o == txtNTarj && txtNTarj->text().isEmpty()))) {
      Graba();
      return true;
    }
    if (o == txtObserva && k->key() == Qt::Key_Up) {
      focusPreviousChild();
      return true;
    }
    // Enter that checks its field first.
    if (intro && (o == txtCProv || o == txtMatVAnt || o == txtCEMat)) {
      deCampos();
      const QString foco = logica_.ValidaDatos(o->objectName(), false);
      aCampos();
      if (!foco.isEmpty()) {
        if (QWidget* w = findChild<QWidget*>(foco)) w->setFocus();
        return true;
      }
      focusNextChild();
      return true;
    }
  }
  if (o == txtNif2T || o == txtNif3T || o == txtNVend) {
    auto* nif = static_cast<TnControl::txtLetras*>(o);
    if (e->type() == QEvent::FocusIn) nifAlEntrar_ = nif->text();
    if (e->type() == QEvent::FocusOut && o != txtNVend) habilitaDirecciones();
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_F2) {
        cmdVerDir[o == txtNif2T ? 0 : o == txtNVend ? 1 : 2]->click();
        return true;
      }
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        deCampos();
        const QString quien = o == txtNif2T ? QStringLiteral("2") : o == txtNif3T ? QStringLiteral("3") : QStringLiteral("V");
        const bool ok = logica_.IntroPersona(quien, nifAlEntrar_);
        aCampos();
        nifAlEntrar_ = nif->text();
        if (!ok) return true;
        if (o != txtNVend) habilitaDirecciones();
        focusNextChild();
        return true;
      }
    }
    return QDialog::eventFilter(o, e);
  }
  if (o == txtNTarj && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
    muestraTarjeta(e->type() == QEvent::FocusIn);
  if (e->type() == QEvent::FocusOut && o != txtNTarj && o != txtFMat) Recalcula();
  if (o == txtFMat && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      deCampos();
      logica_.FechaMatriculacionIntro();
      aCampos();
    }
  }
  return QDialog::eventFilter(o, e);
}
