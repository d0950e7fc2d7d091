// The vehicle window's plate change, registration dates and depreciation
// value, fiscal model (national and regional valuation catalogues), the tabs
// with the history and the inspection card, and the party, domicile and
// inspection-block fields (see frmRefer.h).

#include "traffic/vehicles/frmRefer.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using vehiculos::Variante;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
const QString kSalto = QStringLiteral("\r\n");
// A registration date field left empty counts as this date when it is entered.
const QDate kSinFecha(100, 1, 1);

// The date of a box, empty (invalid) for one of 1900 or earlier.
QDate fechaReal(TnControl::txtFec* f) {
  const QDate d = f ? f->Value() : QDate();
  return d.isValid() && d.year() > 1900 ? d : QDate();
}

void ponEnRejilla(QFrame* marco, QWidget* w, int columnas = 2) {
  auto* g = qobject_cast<QGridLayout*>(marco->layout());
  if (!g) return;
  const int fila = g->rowCount();
  g->addWidget(w, fila, 0, 1, columnas);
}

}  // namespace

frmRefer::Catalogo& frmRefer::frmVehiculos() {
  static Catalogo c;
  return c;
}

// ---- construction --------------------------------------------------------------------------------

void frmRefer::construyeAuxiliares() {
  auto boton = [this](const char* nombre, const char* texto) {
    auto* b = new TnControl::TnBoton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(u(texto));
    b->setAutoDefault(false);
    return b;
  };
  // plate change on the plate strip
  cmdCambio = boton("cmdCambio", "Cambio de Matricula");
  if (auto* tira = findChild<QFrame*>(QStringLiteral("fraMatricula")))
    if (auto* h = qobject_cast<QHBoxLayout*>(tira->layout())) h->insertWidget(2, cmdCambio);
  connect(cmdCambio, &QPushButton::clicked, this, &frmRefer::CambioMatricula);

  // fiscal model: the unlock button, the regional pick and its hidden target
  auto* marcoH = findChild<QFrame*>(QStringLiteral("fraH"));
  cmdDCHda = boton("cmdDCHda", "...");
  CmdSelecVeh = boton("CmdSelecVeh", "Seleccionar Vehículo");
  CmdSelecVeh->setEnabled(false);
  if (marcoH) {
    auto* fila = new QWidget(marcoH);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(cmdDCHda);
    h->addWidget(CmdSelecVeh);
    h->addStretch();
    ponEnRejilla(marcoH, fila);
  }
  txtBasu = new TnControl::txtLetras(this);
  txtBasu->setObjectName("txtBasu");
  txtBasu->setVisible(false);
  connect(cmdDCHda, &QPushButton::clicked, this, [this] {
    if (auto* d = campo("txtDCHda")) d->setEnabled(true);
    CmdSelecVeh->setEnabled(true);
    foco("txtDCHda");
  });
  connect(CmdSelecVeh, &QPushButton::clicked, this, [this] { EligeModeloRegional(texto("txtDCHda")); });
  // the year of manufacture shows only on tab 1 of a company of Castilla-La Mancha
  if (lblAnoFab) lblAnoFab->setVisible(false);
  if (auto* a = campo<TnControl::txtLetras>("tAnoFab")) {
    a->setVisible(false);
    a->setTeclaenter(false);
    a->setTeclaanterior(false);
    a->setAlignment(Qt::AlignCenter);
  }
  // inspection block: the station province's name
  LblCodPro = new QLabel(QStringLiteral("."), this);
  LblCodPro->setObjectName("LblCodPro");
  if (auto* marcoI = findChild<QFrame*>(QStringLiteral("fraI"))) {
    LblCodPro->setParent(marcoI);
    ponEnRejilla(marcoI, LblCodPro);
  }
  // magnifiers and boxes whose own Enter move is off
  for (const char* n :
       {"txtCodCli", "txtCodTit", "txtCProv", "txtCMun", "txtCProvMatri", "txtMarca", "txtProItv", "txtCodEstITV"})
    if (auto* t = campo<TnControl::txtLetras>(n)) {
      t->setLupa(true);
      t->setLupaenter(false);
      const QString nombre = QString::fromLatin1(n);
      connect(t, &TnControl::txtLetras::LupaClick, this, [this, nombre] { LupaCampo(nombre); });
    }
  if (auto* p = campo<TnControl::txtLetras>("txtRefProv")) p->setTeclaenter(false);
  for (QLabel* l : {lblNomCli, lblNomtit}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (datos_.variante == Variante::S) {
      l->setAutoFillBackground(true);
      QPalette pal = l->palette();
      pal.setColor(QPalette::Window, QColor(254, 254, 243));
      l->setPalette(pal);
    }
  }

  // tab 3: the case files of the plate
  auto* p3 = qobject_cast<QVBoxLayout*>(SSTab1->widget(3)->layout());
  Lbltit = new QLabel(SSTab1->widget(3));
  Lbltit->setObjectName("Lbltit");
  GHist = new ui::grid::TnGrid(SSTab1->widget(3));
  GHist->setObjectName("GHist");
  GHist->setConexion(&MMain::ConexionBDEmpresa());
  {
    using ui::grid::ColumnaGrid;
    std::vector<ColumnaGrid> c(6);
    const char* campos[] = {"exp_num", "exp_des", "exp_est", "cli_nom", "gestion", "exp_ini"};
    const char* titulos[] = {"Expediente", "Descripción", "Estado", "Cliente", "Gestión", "Fecha"};
    for (int i = 0; i < 6; ++i) {
      c[size_t(i)].campo = QString::fromLatin1(campos[i]);
      c[size_t(i)].titulo = u(titulos[i]);
    }
    c[2].valores = {{"0", "En Curso"}, {"1", "Pend. Fact."}, {"2", "Liquidado"}, {"3", "Pend. Docum."},
                    {"4", "Impedimento"}, {"5", "Anulado"}, {"6", "6"}};
    c[5].formato = QStringLiteral("dd/mm/yyyy");
    GHist->setColumnas(std::move(c));
    GHist->vista()->horizontalHeader()->setStretchLastSection(true);
  }
  cmdVer = boton("cmdVer", "&V Previa");
  cmdImprimir = boton("cmdImprimir", "&Imprimir");
  cmdVer->setToolTip(u("Vista previa del histórico"));
  cmdImprimir->setToolTip(u("Imprimir el histórico"));
  if (p3) {
    p3->addWidget(Lbltit);
    p3->addWidget(GHist, 1);
    auto* hb = new QHBoxLayout;
    hb->addStretch();
    hb->addWidget(cmdVer);
    hb->addWidget(cmdImprimir);
    p3->addLayout(hb);
  }
  connect(cmdVer, &QPushButton::clicked, this, [this] { ImprimeHistorico(true); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimeHistorico(false); });

  // tab 4: the inspection card
  if (SSTab1->count() > 4) {
    auto* p4 = qobject_cast<QVBoxLayout*>(SSTab1->widget(4)->layout());
    lblTit1 = new QLabel(SSTab1->widget(4));
    lblTit1->setObjectName("lblTit1");
    GFic = new ui::grid::TnGrid(SSTab1->widget(4));
    GFic->setObjectName("GFic");
    GFic->setConexion(&MMain::ConexionBDEmpresa());
    std::vector<ui::grid::ColumnaGrid> c(3);
    c[0].campo = QStringLiteral("ClaveITV");
    c[0].titulo = u("Código");
    c[1].campo = QStringLiteral("ValorClave");
    c[1].titulo = u("Descripción");
    c[2].campo = QStringLiteral("des");
    c[2].visible = false;
    GFic->setColumnas(std::move(c));
    GFic->vista()->horizontalHeader()->setStretchLastSection(true);
    lblDescripcion = new QLabel(SSTab1->widget(4));
    lblDescripcion->setObjectName("lblDescripcion");
    lblDescripcion->setFrameShape(QFrame::Panel);
    if (p4) {
      p4->addWidget(lblTit1);
      p4->addWidget(GFic, 1);
      p4->addWidget(lblDescripcion);
    }
    connect(GFic, &ui::grid::TnGrid::FilaCambiada, this, [this] { LineaFichaItv(); });
    connect(GFic, &ui::grid::TnGrid::Refrescado, this, [this] { LineaFichaItv(); });
  }
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmRefer::CambiaPestana);
  ordenTabulacion();
}

// The domicile block's Tab order (a passed-on Enter follows it); the party
// codes are reached with the mouse (their name boxes take no focus).
void frmRefer::ordenTabulacion() {
  const bool s = datos_.variante == Variante::S;
  const QStringList orden =
      s ? QStringList{"txtRefSig", "txtRefDom", "txtRefPta", "txtRefEsc", "txtRefCP",  "txtRefPob",
                      "txtRefProv", "txtCProv", "txtCMun",   "txtPueblo", "txtRefNum", "txtRefPiso"}
        : QStringList{"txtRefSig", "txtRefDom", "txtRefNum", "txtRefPiso", "txtRefPta", "txtRefEsc",
                      "txtRefCP",  "txtCProv",  "txtCMun",   "txtPueblo",  "txtRefPob", "txtRefProv"};
  for (int i = 1; i < orden.size(); ++i)
    if (QWidget *a = campo(orden[i - 1]), *b = campo(orden[i]); a && b) QWidget::setTabOrder(a, b);
  for (QWidget* w : {campo("txtCodCli"), campo("txtCodTit")})
    if (w) w->setFocusPolicy(Qt::ClickFocus);
}

// ---- events of these fields ---------------------------------------------------------------------------

bool frmRefer::eventoAuxiliar(QObject* o, QEvent* e, bool& consumido) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return false;
  const QString n = w->objectName();
  const bool propio = campos_.value(n) == w || w == Txtnotas;
  if (!propio) return false;
  const Variante v = datos_.variante;
  auto es = [&](const char* c) { return n == QLatin1String(c); };
  auto pestana = [this](int i, bool siempre = false) {
    if (!siempre && SSTab1->currentIndex() == i) return;
    pestanaDesdeFoco_ = true;
    SSTab1->setCurrentIndex(i);
    pestanaDesdeFoco_ = false;
  };
  auto pestana0 = [&] { pestana(0); };
  consumido = false;
  switch (e->type()) {
    case QEvent::FocusIn: {
      if (es("txtCodCli") || es("txtCodTit")) {
        const bool vacio = texto(es("txtCodCli") ? "txtCodCli" : "txtCodTit").isEmpty();
        tnAyu->setText(vacio ? u("Este dato se completa al grabar un expediente con esta matrícula")
                       : es("txtCodCli") ? u("Código del Cliente del último expediente relacionado")
                                         : u("Código del Titular del último expediente relacionado"));
        return true;
      }
      if (w == Txtnotas) {
        tnAyu->setText(u("Notas de la matricula"));
        return true;
      }
      if (es("txtRefProv") || es("txtRefSig")) {
        pestana(1);
      } else if (es("txtBas")) {
        pestana0();
        auto* b = campo<TnControl::txtLetras>("txtBas");
        // the caret to the end once the box has taken the focus
        if (b->text().size() <= 11) QTimer::singleShot(0, b, [b] { b->setCursorPosition(b->text().size()); });
      } else if (es("txtMat") || es("txtFCom")) {
        if (es("txtMat")) pestana(0, true);
        const QDate d = fechaReal(static_cast<TnControl::txtFec*>(w));
        FechaAnterior = d.isValid() ? d : kSinFecha;
      } else if (es("txtMatProv") || (es("txtVTasa") && v != Variante::S) || (es("txtMaSerBas") && v == Variante::S)) {
        pestana0();
      } else if (v == Variante::N && (es("txtValor") || es("txtMarca"))) {
        ValorAnterior = valor("txtValor");
      } else if (SSTab2 && es("txtFecUTrans")) {
        SSTab2->setCurrentIndex(4);
      } else if (SSTab2 && es("txtITVTipo")) {
        SSTab2->setCurrentIndex(0);
      } else if (SSTab2 && es("txtEje")) {
        SSTab2->setCurrentIndex(3);
      } else if (SSTab2 && es("txtMarcaBase")) {
        SSTab2->setCurrentIndex(5);
      }
      return false;  // the help line as for every field
    }
    case QEvent::FocusOut: {
      // a message box or pick list opened by a handler is no leaving
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
      if (es("txtMat")) SaleMatriculacion();
      else if (es("txtFCom")) SalePrimeraMatriculacion();
      else if (v == Variante::N && (es("txtValor") || es("txtMarca"))) RecalculaValorTasacion();
      return false;
    }
    case QEvent::KeyRelease: {
      if (w == Txtnotas && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up) {
        focusPreviousChild();
        consumido = true;
        return true;
      }
      return false;
    }
    case QEvent::KeyPress: {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Up && v == Variante::N && es("txtNive")) {
        foco("txtVTasa");
        consumido = true;
        return true;
      }
      if (k == Qt::Key_F2 && es("txtRefPob")) {
        if (texto("txtRefPob").isEmpty()) {
          auto* pob = campo("txtRefPob");
          bool ok = false;
          const int p = texto("txtCProv").toInt(&ok);
          ComunF::EligeMunicipio(QString::number(ok ? p : 0), pob);
          ponTexto("txtRefPob", pob->property("Tag").toString());
        }
        consumido = true;
        return true;
      }
      if (k == Qt::Key_F4 && es("txtMarca")) {
        LupaCampo(n);
        consumido = true;
        return true;
      }
      if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
      static const QStringList conEnter = {"txtCodCli", "txtCodTit", "txtCProv",     "txtCMun",      "txtRefCP",
                                           "txtRefProv", "txtMat",   "txtFCom",      "txtFEDR",      "txtProItv",
                                           "txtCodEstITV", "ChkRenItv", "txtCProvMatri"};
      if (!conEnter.contains(n)) return false;
      if (es("txtCProvMatri") && v == Variante::S) return false;
      consumido = !EnterCampo(n);
      return true;
    }
    default:
      return false;
  }
}

bool frmRefer::EnterCampo(const QString& n) {
  auto es = [&](const char* c) { return n == QLatin1String(c); };
  if (es("txtCodCli") || es("txtCodTit")) {
    QLabel* nombre = es("txtCodCli") ? lblNomCli : lblNomtit;
    nombre->clear();
    const QString t = texto(es("txtCodCli") ? "txtCodCli" : "txtCodTit");
    if (t.isEmpty() || t == QLatin1String("0")) return true;
    nombre->setText(ComunF::EligeClienteVehiculo(campo(n)));
    return !nombre->text().isEmpty();
  }
  if (es("txtCProv")) {
    if (!texto("txtRefProv").trimmed().isEmpty() || texto("txtCProv").isEmpty()) return true;
    auto* c = campo("txtCProv");
    ponTexto("txtCProv", ComunF::EligeProvincia(c));
    if (texto("txtCProv").isEmpty()) return false;
    ponTexto("txtRefProv", c->property("Tag").toString());
    return true;
  }
  if (es("txtCMun")) {
    if (texto("txtRefPob").trimmed().isEmpty() && !texto("txtCMun").isEmpty()) {
      bool ok = false;
      const int p = texto("txtCProv").toInt(&ok);
      if (ok && p >= 0 && p <= 255) ponTexto("txtRefPob", ComunF::NombreMunicipio(std::uint8_t(p), texto("txtCMun")));
    }
    return true;
  }
  if (es("txtRefCP")) {
    auto* c = campo("txtCProv");
    const QString cp = texto("txtRefCP");
    if (cp.size() > 2) {
      // the first two digits are the province; its code leaves the Tab order
      ponTexto("txtCProv", cp.left(2));
      c->setFocusPolicy(Qt::ClickFocus);
      ponTexto("txtCProv", ComunF::EligeProvincia(c));
      ponTexto("txtRefProv", c->property("Tag").toString());
    } else {
      c->setFocusPolicy(Qt::StrongFocus);
    }
    return true;
  }
  if (es("txtRefProv")) {
    foco("txtBas");
    return false;
  }
  if (es("txtMat") || es("txtFCom")) return EnterFecha(n.toLatin1().constData());
  if (es("txtFEDR")) return ValidaDatosVehiculo(n, false);
  if (es("txtCProvMatri")) {
    if (texto("txtCProvMatri") == QLatin1String("0")) return true;
    ponTexto("txtCProvMatri", ComunF::EligeProvincia(campo(n)));
    return !texto("txtCProvMatri").isEmpty();
  }
  if (es("txtProItv")) {
    if (texto("txtProItv").isEmpty()) return true;
    auto* c = campo("txtProItv");
    ponTexto("txtProItv", ComunF::EligeProvincia(c));
    if (texto("txtProItv").isEmpty()) return false;
    LblCodPro->setText(c->property("Tag").toString());
    return true;
  }
  if (es("txtCodEstITV")) {
    ponTexto("txtEstItv", QString());
    return ValidaDatosVehiculo(n, false);
  }
  if (es("ChkRenItv")) {
    foco("txtRdoItv");
    return false;
  }
  return true;
}

void frmRefer::LupaCampo(const QString& n) {
  auto es = [&](const char* c) { return n == QLatin1String(c); };
  QWidget* c = campo(n);
  if (!c) return;
  // a passed-on Enter: the focus moves on from the field
  auto siguiente = [this, c] {
    c->setFocus();
    focusNextChild();
  };
  if (es("txtCodCli") || es("txtCodTit")) {
    QString cod = texto(n.toLatin1().constData());
    if (ComunF::EligeCliente(cod, c, false, {}, {}, false, {}) == QLatin1String("-1")) {
      ponTexto(n.toLatin1().constData(), QString());
      (es("txtCodCli") ? lblNomCli : lblNomtit)->clear();
      siguiente();
    }
  } else if (es("txtCProv")) {
    if (c->isEnabled() && texto("txtRefProv").trimmed().isEmpty()) {
      ponTexto("txtCProv", QStringLiteral("0"));
      if (EnterCampo(n)) siguiente();
    }
  } else if (es("txtCMun")) {
    bool ok = false;
    const int p = texto("txtCProv").toInt(&ok);
    ComunF::EligeMunicipio(QString::number(ok ? p : 0), c);
    ponTexto("txtRefPob", c->property("Tag").toString());
  } else if (es("txtCProvMatri")) {
    bool ok = false;
    const QString t = texto("txtCProvMatri");
    if (t.isEmpty() || (t.trimmed().toInt(&ok) == 0 && ok)) {
      ponTexto("txtCProvMatri", QString());
      if (EnterCampo(n)) siguiente();
    }
  } else if (es("txtProItv")) {
    if (c->isEnabled()) {
      ponTexto("txtProItv", QStringLiteral("0"));
      if (EnterCampo(n)) siguiente();
    }
  } else if (es("txtCodEstITV")) {
    const QString p = texto("txtProItv");
    if (p.isEmpty() || p == QLatin1String("0")) {
      ModMsgBox::MuestraMensaje(u("Debe seleccionar la provincia de la ITV."), 64, MMain::TituloAplicacion, true, 0);
      foco("txtProItv");
    } else if (EnterCampo(n)) {
      siguiente();
    }
  } else if (es("txtMarca")) {
    EligeModeloHacienda(false);
    foco("txtMarca");
  }
}

// ---- plate change ---------------------------------------------------------------------------------------

void frmRefer::CambioMatricula() {
  const QString nueva = ComunF::PideDato(u("Teclee la nueva Matrícula"), QStringLiteral("T"), 10).toUpper();
  if (nueva == TxtCod->text() || nueva == QLatin1String("-1")) return;
  // an empty answer is no plate: taken as a cancel
  if (nueva.trimmed().isEmpty()) return;
  if (vehiculos::MatriculaConCaracteresRaros(nueva)) aviso(vehiculos::AvisoMatricula());
  if (seam::message(u("Con esta operación cambiara la matricula del vehículo.") + kSalto +
                        u("¿Desea continuar con la operación?"),
                    4 + 32, MMain::TituloAplicacion) != seam::Yes)
    return;
  const QString vieja = TxtCod->text();
  QString m = vieja;
  if (!MComVta::CambiaMatricula(m, nueva)) return;
  TxtCod->setText(m);
  if (Nuevo) return;
  // The loaded vehicle and card are now under the new plate: the save
  // compares against them there, unless they had changed elsewhere before.
  MatriculaCargada = m;
  auto renombra = [&](QStringList fila) {
    for (QString& x : fila)
      if (x == vieja) x = m;
    return fila;
  };
  const QStringList fila = leeFila(QStringLiteral("SELECT * FROM Referen WHERE ref_cod = ?"), m);
  if (fila == renombra(filaCargada_)) filaCargada_ = fila;
  const QStringList tarjeta = leeFila(QStringLiteral("SELECT * FROM VehTarj WHERE VTar_cod = ?"), m);
  if (tarjeta == renombra(tarjetaCargada_)) tarjetaCargada_ = tarjeta;
}

// ---- registration dates and depreciation value -----------------------------------------------------------

namespace {
// The last inspection and the historic mark from a registration date:
// calendar years from its year to this one.
void defectosFecha(frmRefer& w, const QDate& d) {
  if (!d.isValid()) return;
  const int anos = QDate::currentDate().year() - d.year();
  if (anos < 5)
    if (auto* u = w.campo<TnControl::txtFec>("txtFecUltItv")) u->setValue(d);
  auto* h = w.campo<TnControl::TnCheck>("chkHistorico");
  if (!h) return;
  if (anos >= 25) {
    h->setEnabled(true);
  } else {
    h->setEnabled(false);
    h->setChecked(false);
  }
}
}  // namespace

bool frmRefer::EnterFecha(const char* nombre) {
  if (!ValidaDatosVehiculo(QString::fromLatin1(nombre), false)) return false;
  auto* f = campo<TnControl::txtFec>(nombre);
  if (f && !f->text().isEmpty()) defectosFecha(*this, f->Value());
  return true;
}

void frmRefer::SaleMatriculacion() {
  auto* mat = campo<TnControl::txtFec>("txtMat");
  const QDate fmat = fechaReal(mat);
  if (fechaReal(campo<TnControl::txtFec>("txtFCom")).isValid() || !fmat.isValid()) return;
  if (fmat != FechaAnterior) {
    std::uint8_t por = 0, ano = 0;
    const double r = MComVta::CalculaValorTasacion(fmat, float(valor("txtValor")), float(valor("txtVTasa")), {},
                                                   por, ano);
    campo<TnControl::txtNum>("txtVTasa")->setValue(TorRCom::Redondea(r, 2));
  }
  defectosFecha(*this, mat->Value());
}

void frmRefer::SalePrimeraMatriculacion() {
  auto* fc = campo<TnControl::txtFec>("txtFCom");
  const QDate fcom = fechaReal(fc);
  if (!fcom.isValid()) return;
  if (fcom != FechaAnterior) {
    std::uint8_t por = 0, ano = 0;
    const double r = MComVta::CalculaValorTasacion(fcom, float(valor("txtValor")), float(valor("txtVTasa")), {},
                                                   por, ano);
    campo<TnControl::txtNum>("txtVTasa")->setValue(r);
  }
  if (!fc->text().isEmpty()) defectosFecha(*this, fc->Value());
}

void frmRefer::RecalculaValorTasacion() {
  if (datos_.variante != Variante::N) return;
  QDate ref = fechaReal(campo<TnControl::txtFec>("txtMat"));
  const QDate fcom = fechaReal(campo<TnControl::txtFec>("txtFCom"));
  if (fcom.isValid() && (!ref.isValid() || fcom > ref)) ref = fcom;
  if (!ref.isValid()) return;
  const double v = valor("txtValor");
  if (v == ValorAnterior) return;
  if (ValorAnterior > 0 &&
      seam::message(u("El valor del vehículo ha cambiado.") + kSalto + u("¿Desea recalcular el Valor de Tasación?") +
                        kSalto + kSalto,
                    4 + 64, MMain::TituloAplicacion) != seam::Yes)
    return;
  std::uint8_t por = 0, ano = 0;
  campo<TnControl::txtNum>("txtVTasa")->setValue(MComVta::CalculaValorTasacion(ref, float(v), 0, {}, por, ano));
}

// ---- fiscal value ------------------------------------------------------------------------------------------

namespace {
// Whether the catalogue lacks a table or a column that these statements read
// (a catalogue of an older structure); any other failure is not this.
bool faltaEstructura(const QString& tabla, const QStringList& columnas) {
  db::Connection& c = MMain::ConexionPrincipal();
  try {
    if (!c.tableExists(tabla)) return true;
    for (const QString& col : columnas)
      if (!ModSQL::ExisteCampoConexion(tabla, col, c)) return true;
  } catch (const db::Error&) {
    return true;
  }
  return false;
}
void avisoEstructura(const QString& ano) {
  seam::message(u("No se ha podido completar el proceso de captura de datos del vehículo.") + kSalto +
                    u("Debe actualizar la tabla de vehículos para el año ") + ano + QStringLiteral("."),
                64, MMain::TituloAplicacion);
}
// The valuation catalogue window's choice; while that window is not built,
// nothing is chosen, and the user who asked for it (F4, the magnifier,
// "Seleccionar Vehículo": `aviso`) gets its notice.
int eligeEnCatalogo(const QString& marca, const QString& modelo, bool aproximado, bool aviso) {
  if (frmRefer::frmVehiculos()) return frmRefer::frmVehiculos()(marca, modelo, aproximado);
  if (aviso) ui::VentanaNoDisponible(u("Lista de Vehículos por Marcas."), QStringLiteral("frmVehiculos"));
  return 0;
}
}  // namespace

void frmRefer::EligeModeloHacienda(bool aproximado) {
  // Approximately only from the type-approval fill, which opens it on its own.
  const int codigo = eligeEnCatalogo(texto("txtMarca"), texto("txtModTipo"), aproximado, !aproximado);
  CargaModeloHacienda(codigo);
  if (datos_.variante == Variante::N) RecalculaValorTasacion();
}

void frmRefer::CargaModeloHacienda(int codigo) {
  if (codigo == 0) return;
  static const QStringList columnas = {"Veh_Marca", "Veh_ModTipo", "Veh_CC", "Veh_Cilindros",
                                       "Veh_CVF",   "Veh_Valor",   "Veh_comb", "Veh_Hda"};
  try {
    auto rs = MMain::ConexionPrincipal().query(
        "SELECT " + columnas.join(QStringLiteral(", ")) + " FROM Vehiculos WHERE Veh_Cod = ?" + db::limit(1),
        {codigo});
    if (!rs->eof()) {
      auto txt = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(QString::fromLatin1(c))); };
      auto num = [&](const char* control, const char* c) {
        if (auto* n = campo<TnControl::txtNum>(control)) n->setValue(rs->value(QString::fromLatin1(c)).toDouble());
      };
      ponTexto("txtMarca", vehiculos::MarcaHacienda(datos_.variante, texto("txtMarca"), txt("Veh_Marca")));
      ponTexto("txtModTipo", txt("Veh_ModTipo"));
      num("txtValor", "Veh_Valor");
      num("txtPot", "Veh_CVF");
      num("txtCil", "Veh_Cilindros");
      num("txtCilin", "Veh_CC");
      if (auto* a = campo<TnControl::txtNum>("txtAnoVal")) a->setValue(QDate::currentDate().year());
      const int pos = vehiculos::PosicionCombustibleHacienda(txt("Veh_comb"));
      if (auto* com = campo<QComboBox>("CmbCom"); com && pos >= 0) com->setCurrentIndex(pos);
      ponTexto("txtDCHda", txt("Veh_Hda"));
    }
  } catch (const db::Error&) {
    if (faltaEstructura(QStringLiteral("Vehiculos"), columnas)) {
      avisoEstructura(datos_.variante == Variante::S ? QStringLiteral("2006") : MMain::Ejercicio);
      return;
    }
  }
  if (texto("txtMarca").toUpper().startsWith(QLatin1String("MOTO"))) ponTexto("txtDCHda", QStringLiteral("MOTO"));
}

void frmRefer::EligeModeloRegional(const QString& modelo) {
  const QString marca = texto("txtMarca");
  const int codigo = eligeEnCatalogo(marca, modelo, false, true);
  if (codigo <= 0) return;
  QString cmar = marca.left(3), cnum, nacional;
  int cc = 0;
  try {
    auto rs = MMain::ConexionPrincipal().query(
        QStringLiteral("SELECT Veh_CMar, Veh_CNum, Veh_ModTipo, Veh_CC FROM Vehiculos WHERE Veh_Cod = ?") +
            db::limit(1),
        {codigo});
    if (!rs->eof()) {
      cmar = TorRCom::TextoNoNulo(rs->value(0));
      cnum = TorRCom::TextoNoNulo(rs->value(1));
      nacional = TorRCom::TextoNoNulo(rs->value(2));
      cc = rs->value(3).toInt();
    }
    rs.reset();
    // A cancelled pick or a list without rows leaves the model as it was.
    QString r = QStringLiteral("-1");
    if (MMain::EmpresaEnGalicia)
      r = EligeModeloGA(nacional, cmar, cnum, cc, txtBasu);
    else if (vehiculos::ProvinciaCastillaLaMancha(MMain::ProvinciaEmpresa))
      r = EligeModeloCM(nacional, cmar, cc, txtBasu);
    if (r != QLatin1String("-1")) ponTexto("txtDCHda", r);
  } catch (const db::Error&) {
    const bool ga = MMain::EmpresaEnGalicia, cm = vehiculos::ProvinciaCastillaLaMancha(MMain::ProvinciaEmpresa);
    if (faltaEstructura(QStringLiteral("Vehiculos"), {"Veh_CMar", "Veh_CNum", "Veh_ModTipo", "Veh_CC"}) ||
        (ga && faltaEstructura(QStringLiteral("VehiculosGA"),
                               {"Veh_Cod", "Marca", "Modelo", "Cilindrada", "Veh_CMar", "Veh_CNum"})) ||
        (cm && faltaEstructura(QStringLiteral("VehiculosCM"), {"Veh_Cod", "Marca", "Modelo", "Veh_CC"}))) {
      avisoEstructura(QStringLiteral("2006"));
      return;
    }
  }
  foco("txtDCHda");
}

namespace {
QString eligeRegional(const QString& tabla, const QString& cc, const QString& modelo, const QString& marca, int cil,
                      TnControl::txtLetras* destino) {
  // the values are quoted: the pick window runs its statement as text
  const QString sql = "SELECT Veh_Cod AS Codigo, Modelo AS MODELO, " + cc + " FROM " + tabla +
                      " WHERE LEFT(Marca, 3) = " + db::quote(marca) + " AND CAST(" + cc.section(' ', 0, 0) +
                      " AS INT) = " + QString::number(cil) + " AND LEFT(LTRIM(RTRIM(COALESCE(Modelo, ''))), 2) = " +
                      db::quote(modelo.trimmed().left(2));
  destino->setText(QString());
  destino->setTag(QString());
  FElegir f;
  f.sSql = sql;
  f.CString = MMain::ConexionPrincipal().connectionString();
  f.cControl = destino;
  f.Orden = 2;
  f.malinea = QStringLiteral("D,I,D");
  f.Cabecera = QString::fromUtf8("Selección Vehículos (AEAT)");
  f.Mostrar();
  if (destino->text().isEmpty() || destino->text() == QLatin1String("0")) return QStringLiteral("-1");
  return destino->Tag();
}
}  // namespace

QString frmRefer::EligeModeloGA(const QString& modelo, const QString& marca, const QString& numero, int cc,
                                TnControl::txtLetras* destino) {
  const QString r =
      eligeRegional(QStringLiteral("VehiculosGA"), QStringLiteral("Cilindrada AS CILINDRADA"), modelo, marca, cc, destino);
  if (r == QLatin1String("-1")) return r;
  MMain::ConexionPrincipal().execute(QStringLiteral("UPDATE VehiculosGA SET Veh_Cmar = ?, Veh_CNum = ? WHERE Veh_Cod = ?"),
                                     {marca, numero, destino->text().toInt()});
  return r;
}

QString frmRefer::EligeModeloCM(const QString& modelo, const QString& marca, int cc, TnControl::txtLetras* destino) {
  return eligeRegional(QStringLiteral("VehiculosCM"), QStringLiteral("Veh_CC"), modelo, marca, cc, destino);
}

// ---- tabs, history and inspection card ------------------------------------------------------------------------

void frmRefer::CambiaPestana(int indice) {
  // brought to the front by a field taking the focus: that field keeps it
  const bool mueveFoco = !pestanaDesdeFoco_;
  switch (indice) {
    case 0:
      if (!mueveFoco) break;
      if (TxtCod->isEnabled()) {
        if (TxtCod->isVisibleTo(this)) TxtCod->setFocus();
      } else if (auto* b = campo("txtBas"); b && b->isEnabled()) {
        b->setFocus();
      }
      break;
    case 1: {
      if (auto* f = campo("txtFecUltItv"); mueveFoco && f && f->isEnabled()) f->setFocus();
      if (auto* s = campo("txtRefSig"); s && s->isEnabled()) {
        tAnoFabVisible_ = vehiculos::ProvinciaCastillaLaMancha(MMain::ProvinciaEmpresa);
        if (lblAnoFab) lblAnoFab->setVisible(tAnoFabVisible_);
        if (auto* a = campo("tAnoFab")) a->setVisible(tAnoFabVisible_);
      }
      break;
    }
    case 2:
      // The stored card is brought in when none is shown yet: what the user
      // typed on the tab is not overwritten by coming back to it.
      if (!Dato.isEmpty() && cboClase->currentText().isEmpty() && txtNumero->text().isEmpty())
        CargaTarjeta(TxtCod->text());
      if (cboClase->isEnabled()) cboClase->setFocus();
      break;
    case 3:
      Lbltit->setText(vehiculos::CabeceraPestana(TxtCod->text(), texto("txtModTipo")));
      CargaHistorico(TxtCod->text());
      break;
    case 4:
      if (!lblTit1) break;
      lblTit1->setText(vehiculos::CabeceraPestana(TxtCod->text(), texto("txtModTipo")));
      CargaFichaItv(TxtCod->text());
      break;
    default:
      break;
  }
}

void frmRefer::CargaHistorico(const QString& matricula) {
  // inner joins: a case file without its client, register entry or procedure
  // type is not listed; by case number, alike on both engines
  const QString sql = "SELECT e.Exp_num AS exp_num, e.Exp_des AS exp_des, e.Exp_est AS exp_est, " +
                      ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), QString()) +
                      ", Gestiones.Ges_des AS Gestion, e.Exp_ini AS exp_ini FROM expedien e "
                      "INNER JOIN Clientes ON Clientes.Cli_cod = e.Exp_cli " +
                      ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
                      "INNER JOIN Gestiones ON e.Exp_ges = Gestiones.Ges_cod WHERE e.Exp_ref = ? ORDER BY e.Exp_num";
  GHist->setParametros({matricula});
  GHist->Abrir(sql);
  GHist->AjustarColumnas();
}

void frmRefer::CargaFichaItv(const QString& matricula) {
  if (!GFic) return;
  GFic->setParametros({matricula});
  GFic->Abrir(QStringLiteral("SELECT f.ClaveITV, f.ValorClave, c.des FROM FichaITV f "
                             "LEFT JOIN comun.dbo.FicITV c ON c.cod = f.ClaveITV WHERE f.Matricula = ? "
                             "ORDER BY f.Orden, f.ClaveITV"));
  GFic->AjustarColumnas();
  LineaFichaItv();
  GFic->setFocus();
}

bool frmRefer::ExisteFichaItv(const QString& matricula) {
  return !MMain::ConexionBDEmpresa()
              .query(QStringLiteral("SELECT ClaveITV FROM FichaITV WHERE Matricula = ?") + db::limit(1), {matricula})
              ->eof();
}

void frmRefer::LineaFichaItv() {
  if (!lblDescripcion) return;
  lblDescripcion->clear();
  if (GFic->filas() == 0 || GFic->Row() < 0) return;
  lblDescripcion->setText(TorRCom::TextoNoNulo(GFic->valor(QStringLiteral("des"))));
}

void frmRefer::ImprimeHistorico(bool previa) {
  GHist->setFocus();
  const QString t = QStringLiteral("HISTORICO DE VEHICULOS ");
  GHist->ImprimirGrid(previa, t, t, QStringLiteral("V"));
}
