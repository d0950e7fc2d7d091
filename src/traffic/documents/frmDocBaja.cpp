#include "traffic/documents/frmDocBaja.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "parties/ModCli.h"
#include "parties/Vnif.h"
#include "parties/frmDirFac.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/CampoTasa.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

using documentos::frmDocBajaLogica;

frmDocBaja::frmDocBaja(QWidget* parent)
    : VentanaDocGestion(l_, "frmDocBaja", QString::fromUtf8("Solicitud de Baja de Vehículos"),
                        QString::fromUtf8("Solicitud baja de vehículos"),
                        QString::fromUtf8("Proceso de solicitud de baja de vehículos"), parent),
      l_(MMain::ConexionBDEmpresa()) {
  using namespace TnControl;
  // The country of the catalogue within the list; its name from the field's Tag.
  l_.Pais = [this](QString& codigo, std::uint8_t lista) {
    const QString c = ComunF::EligePais(codigo, txtCPais, lista);
    if (c.isEmpty()) return QString();
    codigo = c;
    return ui::campo::Tag(txtCPais);
  };
  auto* cab = new QGridLayout;
  cuerpo->addLayout(cab);
  txtMatricula = campo<txtLetras>(this, "txtMatricula", 10);
  txtMatricula->setLocked(true);
  txtExpediente = campo<txtNum>(this, "txtExpediente", 16);
  txtExpediente->setLocked(true);
  lblDatVeh = new QLabel(QString::fromUtf8("NOMBRE DEL VEHÍCULO"), this);
  lblDatVeh->setObjectName("lblDatVeh");
  cmdReverso = new TnBoton(this);
  cmdReverso->setObjectName("cmdReverso");
  cmdReverso->setText(QStringLiteral("Re&verso <F3>"));
  cab->addWidget(new QLabel(QStringLiteral("Matricula....."), this), 0, 0);
  cab->addWidget(txtMatricula, 0, 1);
  cab->addWidget(new QLabel(QStringLiteral("Expediente.."), this), 0, 2);
  cab->addWidget(txtExpediente, 0, 3);
  cab->addWidget(lblDatVeh, 1, 0, 1, 3);
  cab->addWidget(cmdReverso, 1, 3);

  // Front page.
  pctBaja = new QWidget(this);
  pctBaja->setObjectName("pctBaja");
  cuerpo->addWidget(pctBaja);
  auto* g = new QGridLayout(pctBaja);
  int f = 0;
  auto fila = [&](QGridLayout* en, QWidget* padre, int col, const QString& etiqueta, QWidget* w, int ancho = 1) {
    en->addWidget(new QLabel(etiqueta, padre), f, col);
    en->addWidget(w, f, col + 1, 1, ancho);
  };
  txtFBaja = campo<txtFec>(pctBaja, "txtFBaja", 0, QString::fromUtf8("Fecha de presentación del documento"));
  txtJefatura = campo<txtLetras>(pctBaja, "txtJefatura", 30);
  txtCProv = campo<txtLetras>(pctBaja, "txtCProv", 4, QString::fromUtf8("Código de Provincia.     [Enter] -> Elegir"));
  txtCProv->setSolonumeros(true);
  txtCProv->setTeclaenter(false);
  fila(g, pctBaja, 0, QString::fromUtf8("F. Presentación............"), txtFBaja);
  fila(g, pctBaja, 2, QString::fromUtf8("Código Provincia......"), txtCProv);
  ++f;
  fila(g, pctBaja, 0, QString::fromUtf8("Jefatura de Tráfico......"), txtJefatura, 3);
  ++f;
  txtTasa = new CampoTasa(pctBaja);
  txtTasa->setObjectName("txtTasa");
  txtTasa->setToolTip(QStringLiteral("Tasa. Pulse en la Lupa para seleccionar la tasa correspondiente"));
  txtTasa->installEventFilter(this);
  txtTasa->Expediente = [this] { return l_.Expediente; };
  txtTasa->Documento = QStringLiteral("BAJA");
  txtTasa->Tasas = &l_.Tasas;
  txtCEMAgricola = campo<txtLetras>(pctBaja, "txtCEMAgricola", 8, QString::fromUtf8("Código Electrónico de Maquinaria Agrícola."));
  txtCEMAgricola->setTeclaenter(false);
  fila(g, pctBaja, 0, QStringLiteral("Tasa ......."), txtTasa);
  fila(g, pctBaja, 2, QStringLiteral("C.E.M.A. ............"), txtCEMAgricola);
  ++f;
  CmbActu = combo(pctBaja, "CmbActu", frmDocBajaLogica::Actuaciones(), QString::fromUtf8("Elija el Tipo de actuación."));
  CmbSer = combo(pctBaja, "CmbSer", frmDocBajaLogica::Servicios(), QStringLiteral("Servicio al que se destina el vehículo"));
  CmbSer->setToolTip(QString::fromUtf8("Servicio al que se destina el vehículo"));
  fila(g, pctBaja, 0, QStringLiteral("Tipo de Actuación ....."), CmbActu);
  fila(g, pctBaja, 2, QStringLiteral("Servicio Destino...."), CmbSer);
  ++f;
  auto* clase = new QGroupBox(QStringLiteral(" Clase y Motivo de la Baja "), pctBaja);
  auto* gc = new QGridLayout(clase);
  chkBajaTemp = campo<TnCheck>(clase, "chkBajaTemp", 0, QStringLiteral("Pulse la barra espaciadora para marcar la opción"));
  chkBajaTemp->setText(QStringLiteral("Baja Temporal ........."));
  chkBajaDef = campo<TnCheck>(clase, "chkBajaDef", 0, QStringLiteral("Pulse la barra espaciadora para marcar la opción"));
  chkBajaDef->setText(QStringLiteral("Baja Definitiva ........."));
  CmdBTMotivo = combo(clase, "CmdBTMotivo", frmDocBajaLogica::MotivosTemporal(), QStringLiteral("Motivo de la baja temporal."));
  CmdBDMotivo = combo(clase, "CmdBDMotivo", frmDocBajaLogica::MotivosDefinitiva(), QStringLiteral("Motivo de la baja Definitiva."));
  txtCPais = campo<txtLetras>(clase, "txtCPais", 3, QString::fromUtf8("Código de País de destino.     [Enter] -> Elegir"));
  txtCPais->setNumeros(false);
  txtCPais->setTeclaenter(false);
  LblPais = new QLabel(clase);
  LblPais->setObjectName("LblPais");
  gc->addWidget(chkBajaTemp, 0, 0);
  gc->addWidget(new QLabel(QStringLiteral("Motivo...."), clase), 0, 1);
  gc->addWidget(CmdBTMotivo, 0, 2);
  gc->addWidget(chkBajaDef, 1, 0);
  gc->addWidget(new QLabel(QStringLiteral("Motivo...."), clase), 1, 1);
  gc->addWidget(CmdBDMotivo, 1, 2);
  gc->addWidget(new QLabel(QStringLiteral("País Destino......"), clase), 2, 1);
  gc->addWidget(txtCPais, 2, 2);
  gc->addWidget(LblPais, 2, 3);
  g->addWidget(clase, f++, 0, 1, 4);

  fraAdq = new QGroupBox(pctBaja);
  fraAdq->setObjectName("fraAdq");
  auto* ga = new QGridLayout(fraAdq);
  CmdBMTrans = combo(fraAdq, "CmdBMTrans", frmDocBajaLogica::Transmisiones(), QString::fromUtf8("Modo de transmisión."));
  txtNIFA = campo<txtLetras>(fraAdq, "txtNIFA", 15, QStringLiteral("C.I.F. Adquirente"));
  txtNIFA->setTeclaenter(false);
  txtNDirA = campo<txtNum>(fraAdq, "txtNDirA", 6);
  LblNomAdq = new QLabel(fraAdq);
  LblNomAdq->setObjectName("LblNomAdq");
  cmdVerDir = new TnBoton(fraAdq);
  cmdVerDir->setObjectName("cmdVerDir");
  cmdVerDir->setText(QStringLiteral("..."));
  txtVTasa = campo<txtNum>(fraAdq, "txtVTasa", 12, QString::fromUtf8("Valor de tasación del Vehículo"));
  txtVTasa->setDecimales(2);
  txtFecVen = campo<txtFec>(fraAdq, "txtFecVen", 0, QString::fromUtf8("Fecha de venta del vehículo."));
  ga->addWidget(new QLabel(QString::fromUtf8("M. Transmisión...."), fraAdq), 0, 0);
  ga->addWidget(CmdBMTrans, 0, 1);
  ga->addWidget(new QLabel(QStringLiteral("CIF Adq.:"), fraAdq), 1, 0);
  ga->addWidget(txtNIFA, 1, 1);
  ga->addWidget(txtNDirA, 1, 2);
  ga->addWidget(cmdVerDir, 1, 3);
  ga->addWidget(LblNomAdq, 2, 0, 1, 4);
  ga->addWidget(new QLabel(QStringLiteral("Valor de Venta......"), fraAdq), 3, 0);
  ga->addWidget(txtVTasa, 3, 1);
  ga->addWidget(new QLabel(QStringLiteral("Fec. de Venta......"), fraAdq), 3, 2);
  ga->addWidget(txtFecVen, 3, 3);
  g->addWidget(fraAdq, f++, 0, 1, 4);

  // Back page.
  pctBajaRev = new QWidget(this);
  pctBajaRev->setObjectName("pctBajaRev");
  pctBajaRev->hide();
  cuerpo->addWidget(pctBajaRev);
  auto* gr = new QGridLayout(pctBajaRev);
  gr->addWidget(new QLabel(QStringLiteral(" Observaciones "), pctBajaRev), 0, 0);
  txtObserva = new QPlainTextEdit(pctBajaRev);
  txtObserva->setObjectName("txtObserva");
  txtObserva->setToolTip(QStringLiteral("Teclee las observaciones oportunas."));
  txtObserva->installEventFilter(this);
  gr->addWidget(txtObserva, 1, 0);
  auto* docs = new QGroupBox(QString::fromUtf8(" Documentos que se acompañan "), pctBajaRev);
  auto* gd = new QVBoxLayout(docs);
  auto doc = [&](TnCheck*& c, const char* nombre, const QString& texto) {
    c = campo<TnCheck>(docs, nombre, 0, QStringLiteral("Pulse la barra espaciadora para marcar la opción"));
    c->setText(texto);
    gd->addWidget(c);
  };
  doc(chkBajaDocPc, "chkBajaDocPc", QString::fromUtf8("Permiso de Circulación"));
  doc(chkBajaDocITV, "chkBajaDocITV", QString::fromUtf8("Tarjeta de Inspección Técnica"));
  doc(chkBajaDocBIM, "chkBajaDocBIM", QString::fromUtf8("Baja Impuesto Municipal, Vehículos de Tracción Mecánica"));
  doc(chkBajaDocJDSk6, "chkBajaDocJDSk6", QString::fromUtf8("Justificante de la denuncia por sustracción"));
  doc(chkBajaDocPdad, "chkBajaDocPdad",
      QString::fromUtf8("Documento acreditativo de la propiedad del vehículo, en el \n"
                        "caso de que se haya adquirido para el desguace"));
  doc(chkBajaDocPIM, "chkBajaDocPIM",
      QString::fromUtf8("Justificante del  pago   del   Impuesto   Municipal  sobre \nVehículos  de  Tracción  Mecánica"));
  gr->addWidget(docs, 2, 0);

  enlaza("Baja_Fecha", txtFBaja);
  enlaza("Baja_Jef", txtJefatura);
  enlaza("Baja_CPro", txtCProv);
  enlaza("Baja_Tasa", txtTasa);
  enlaza("Baja_CEMAgri", txtCEMAgricola);
  enlaza("Baja_TActuacion", CmbActu, &frmDocBajaLogica::Actuaciones());
  enlaza("Baja_Ser", CmbSer, &frmDocBajaLogica::Servicios(), 2);
  enlaza("Baja_Temp", chkBajaTemp);
  enlaza("Baja_TMotivos", CmdBTMotivo, &frmDocBajaLogica::MotivosTemporal());
  enlaza("Baja_Def", chkBajaDef);
  enlaza("Baja_DMotivos", CmdBDMotivo, &frmDocBajaLogica::MotivosDefinitiva());
  enlaza("Baja_CPais", txtCPais);
  enlaza("Baja_MTrans", CmdBMTrans, &frmDocBajaLogica::Transmisiones());
  enlaza("Baja_NifA", txtNIFA);
  enlaza("Baja_NDIRA", txtNDirA);
  enlaza("Baja_VVenta", txtVTasa);
  enlaza("Baja_FVenta", txtFecVen);
  enlaza("Baja_Observa", txtObserva);
  enlaza("Baja_DocPc", chkBajaDocPc);
  enlaza("Baja_DocTITV", chkBajaDocITV);
  enlaza("Baja_DocBIM", chkBajaDocBIM);
  enlaza("Baja_DocJDS", chkBajaDocJDSk6);
  enlaza("Baja_DocPdad", chkBajaDocPdad);
  enlaza("Baja_DocPIM", chkBajaDocPIM);

  // The kind boxes and the reasons; aCampos holds their signals, so the
  // window's own changes raise nothing.
  auto marca = [this](const char* casilla) {
    deCampos();
    l_.MarcaTipoBaja(QString::fromLatin1(casilla), true);
    refleja();
  };
  connect(chkBajaTemp, &QCheckBox::clicked, this, [marca] { marca("chkBajaTemp"); });
  connect(chkBajaDef, &QCheckBox::clicked, this, [marca] { marca("chkBajaDef"); });
  connect(CmdBTMotivo, &QComboBox::activated, this, [marca] { marca("chkBajaTemp"); });
  connect(CmdBDMotivo, &QComboBox::activated, this, [this] {
    deCampos();
    l_.CambiaMotivoDefinitivo();
    refleja();
  });
  connect(cmdReverso, &QPushButton::clicked, this, &frmDocBaja::Reverso);
  connect(cmdVerDir, &QPushButton::clicked, this, &frmDocBaja::verDireccion);
  connect(txtObserva, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = txtObserva->toPlainText();
    if (t == t.toUpper()) return;
    const int pos = txtObserva->textCursor().position();
    const QSignalBlocker quieto(txtObserva);
    txtObserva->setPlainText(t.toUpper());
    QTextCursor c = txtObserva->textCursor();
    c.setPosition(pos);
    txtObserva->setTextCursor(c);
  });
}

frmDocBaja::~frmDocBaja() { CampoTasa::VentanaSeVa(this); }

void frmDocBaja::refleja() {
  aCampos();
  CmdBTMotivo->setEnabled(l_.TemporalHabilitado);
  CmdBDMotivo->setEnabled(l_.DefinitivaHabilitado);
  txtCPais->setEnabled(l_.PaisHabilitado);
  fraAdq->setEnabled(l_.AdquirenteHabilitado);
  txtFecVen->setEnabled(l_.AdquirenteHabilitado);
  LblNomAdq->setText(l_.NombreAdquirente);
  LblPais->setText(l_.NombrePais);
  txtTasa->TipoExpe = l_.TipoTasa();
}

void frmDocBaja::Carga() {
  l_.Carga();
  refleja();
  txtExpediente->setValue(l_.Expediente);
  txtMatricula->setText(l_.Matricula);
  botones(!l_.Nuevo, !l_.Nuevo);
}

bool frmDocBaja::PrimeraActivacion() {
  if (!l_.PrimeraActivacion()) return false;
  lblDatVeh->setText(l_.EtiquetaVehiculo);
  return true;
}

bool frmDocBaja::Graba() {
  if (!TnControl::ImportesCorrectos(this)) return false;
  deCampos();
  const bool bien = l_.GrabaDocumento();
  refleja();
  if (!bien) {
    enfoca(l_.Foco);
    return false;
  }
  cierra();
  return true;
}

void frmDocBaja::Imprime() { l_.Imprime(); }

bool frmDocBaja::Sale() {
  if (!l_.PuedeSalir(txtTasa->text())) return false;
  cierra();
  return true;
}

bool frmDocBaja::ReversoVisible() const { return !pctBajaRev->isHidden(); }

void frmDocBaja::Reverso() {
  const bool aReverso = pctBajaRev->isHidden();
  pctBajaRev->setVisible(aReverso);
  pctBaja->setVisible(!aReverso);
  pctBaja->setEnabled(!aReverso);
  cmdReverso->setText(aReverso ? QStringLiteral("An&verso <F3>") : QStringLiteral("Re&verso <F3>"));
  (aReverso ? static_cast<QWidget*>(chkBajaDocPc) : static_cast<QWidget*>(txtFBaja))->setFocus();
}

void frmDocBaja::verDireccion() { parties::AbreDirecciones(txtNIFA->text().trimmed(), QString()); }

bool frmDocBaja::ValidaNifAdquirente() {
  auto ninguno = [this] {
    txtNIFA->setText(QStringLiteral("0"));
    txtNDirA->setValue(0);
    LblNomAdq->clear();
    return false;
  };
  QString t = txtNIFA->text().trimmed();
  if (t == QLatin1String("0")) {
    txtNDirA->setValue(0);
    LblNomAdq->clear();
    return false;
  }
  bool esNumero = false;
  t.toLongLong(&esNumero);
  if (!esNumero && t.size() < 7) {
    // The start of a first surname, taken literally.
    ComunF::AbreElegir("SELECT dir_nif AS Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) +
                           " FROM Rakoval.dbo.DirCon WHERE dir_Ape1 LIKE " +
                           db::quote(parties::PatronLiteral(t) + QStringLiteral("%")) +
                           QString::fromLatin1(parties::kEscape) + " ORDER BY 2",
                       txtNIFA, MMain::ConexionEmpresas, 2, false, QString(), QString(), QString());
    if (txtNIFA->text().trimmed().isEmpty()) return ninguno();
    t = txtNIFA->text().trimmed();
    txtNDirA->setText(QString());
  } else if (esNumero && t.size() < 9) {
    t = Vnif::Compartido().Validar(t);
    txtNIFA->setText(t);
  }
  if (txtNDirA->text().trimmed().isEmpty()) {
    ModCli::CambiaDireccionFicha(t, txtNDirA, false, false);
    if (txtNDirA->text().trimmed().isEmpty()) return ninguno();
  }
  deCampos();
  if (l_.BuscaNombreAdquirente()) {
    LblNomAdq->setText(l_.NombreAdquirente);
    return true;
  }
  if (seam::message(QString::fromUtf8("El NIF no existe en el fichero de Direcciones. ¿Desea Crearlo?"), 4 + 32) !=
      seam::Yes)
    return false;
  parties::AbreDirecciones(t, QString());
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT " + ComunF::NombreCompletoSql(QStringLiteral("nombre"), QStringLiteral("d")) +
          " FROM Rakoval.dbo.DirCon d WHERE d.dir_nif = ? ORDER BY d.dir_ndir",
      {t});
  if (rs->eof()) return false;
  LblNomAdq->setText(rs->value(0).toString());
  return true;
}

bool frmDocBaja::eventFilter(QObject* o, QEvent* e) {
  if (o == txtNIFA && e->type() == QEvent::FocusIn) nifAlEntrar_ = txtNIFA->text().trimmed();
  if (e->type() == QEvent::KeyRelease && o == txtObserva && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up) {
    focusNextPrevChild(false);
    return true;
  }
  if (e->type() != QEvent::KeyPress) return VentanaDocGestion::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (k == Qt::Key_F3) {
    Reverso();
    return true;
  }
  if (o == txtNIFA && k == Qt::Key_F2) {
    verDireccion();
    return true;
  }
  if (!enter) return VentanaDocGestion::eventFilter(o, e);
  if (o == txtCEMAgricola || o == txtObserva) {
    Graba();
    return true;
  }
  if (qobject_cast<QComboBox*>(o)) {
    focusNextPrevChild(true);
    return true;
  }
  if (o == txtCProv) {
    if (ComunF::EligeProvincia(txtCProv).isEmpty()) return true;
    txtJefatura->setText(ui::campo::Tag(txtCProv));
    focusNextPrevChild(true);
    return true;
  }
  if (o == txtCPais) {
    deCampos();
    const bool bien = l_.ValidaCampos(QStringLiteral("txtCPais"), false);
    refleja();
    if (bien) focusNextPrevChild(true);
    return true;
  }
  if (o == txtNIFA) {
    if (txtNIFA->text().trimmed() != nifAlEntrar_) txtNDirA->setText(QString());
    if (ValidaNifAdquirente()) focusNextPrevChild(true);
    return true;
  }
  return VentanaDocGestion::eventFilter(o, e);
}
