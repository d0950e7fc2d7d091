#include "collections/remesas/Frmgensop.h"

#include "collections/Enganches.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "startup/MMain.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace remesas {

QPointer<Frmgensop> Frmgensop::instancia_;

namespace {
const QString kTituloGenerar = QStringLiteral("  Generación        de  la      remesa");
const QString kTituloIncluir = QStringLiteral("Incluir Apuntes    en la    remesa");

template <class W>
W* nombra(W* w, const QString& nombre, const QString& ayuda = {}) {
  w->setObjectName(nombre);
  if (!ayuda.isEmpty()) w->setToolTip(ayuda);
  return w;
}
}  // namespace

Frmgensop* Frmgensop::Instancia() { return instancia_; }

Frmgensop* Frmgensop::Abre(bool generar, QWidget* padre) {
  if (!instancia_) {
    instancia_ = new Frmgensop(padre);
    instancia_->setAttribute(Qt::WA_DeleteOnClose);
  }
  instancia_->PonModo(generar);
  instancia_->show();
  instancia_->raise();
  instancia_->activateWindow();
  return instancia_;
}

Frmgensop::Frmgensop(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmgensop");
  setModal(false);
  auto* v = new QVBoxLayout(this);
  Lbltit = nombra(new QLabel(this), "Lbltit");
  Lbltit->setAlignment(Qt::AlignCenter);
  v->addWidget(Lbltit);

  auto* rangos = new QGridLayout;
  int fila = 0;
  auto rotulo = [&](const QString& t) { return new QLabel(t, this); };
  const char* serRot[] = {"Serie inicial.........", "Serie final.........."};
  const char* serAyu[] = {"Serie Inicial de zerorivu a generar. [ Enter ] -> Elegir.",
                          "Serie Final de zerorivu a generar. [ Enter ] -> Elegir"};
  const char* facRot[] = {"Duderea inicial......", "Duderea final......"};
  const char* facAyu[] = {"Código de duderea inicial a listar", "Código de duderea final a listar"};
  for (int i = 0; i < 2; ++i) {
    Txtser[i] = nombra(new TnControl::txtLetras(this), QString("Txtser(%1)").arg(i), QString::fromUtf8(serAyu[i]));
    Txtser[i]->setMaxLength(2);
    Txtser[i]->setSimbolos(false);
    rangos->addWidget(rotulo(QString::fromUtf8(serRot[i])), fila, 0);
    rangos->addWidget(Txtser[i], fila++, 1);
  }
  for (int i = 0; i < 2; ++i) {
    Txtfac[i] = nombra(new TnControl::txtNum(this), QString("Txtfac(%1)").arg(i));
    Txtfac[i]->setTextoayuda(QString::fromUtf8(facAyu[i]));
    Txtfac[i]->setMaxLength(6);
    Txtfac[i]->setEnteros(6);
    Txtfac[i]->setDecimales(0);
    Txtfac[i]->setNegativos(false);
    rangos->addWidget(rotulo(QString::fromUtf8(facRot[i])), fila, 0);
    rangos->addWidget(Txtfac[i], fila++, 1);
  }
  v->addLayout(rangos);

  fraSel = nombra(new QGroupBox(QStringLiteral("Fecha selección."), this), "fraSel");
  auto* hs = new QHBoxLayout(fraSel);
  OptSel[0] = nombra(new QRadioButton(QStringLiteral("&Duderea"), fraSel), "OptSel(0)",
                     QStringLiteral("Seleccionar rangos por Fecha de duderea"));
  OptSel[1] = nombra(new QRadioButton(QStringLiteral("&Vencimiento"), fraSel), "OptSel(1)",
                     QStringLiteral("Seleccionar rangos por Fecha de vencimiento de la duderea"));
  OptSel[0]->setChecked(true);
  hs->addWidget(OptSel[0]);
  hs->addWidget(OptSel[1]);
  v->addWidget(fraSel);

  auto* fechas = new QGridLayout;
  Label2[2] = nombra(rotulo(QStringLiteral("Fecha inicial.........")), "Label2(2)");
  Label2[3] = nombra(rotulo(QStringLiteral("Fecha final ........")), "Label2(3)");
  for (int i = 0; i < 2; ++i) {
    Txtfec[i] = nombra(new TnControl::txtFec(this), QString("Txtfec(%1)").arg(i));
    fechas->addWidget(Label2[2 + i], i, 0);
    fechas->addWidget(Txtfec[i], i, 1);
  }
  Txtfec[1]->setTextoayuda(QStringLiteral("Fecha de duderea final a incluir en el soporte"));
  lblCliIni = nombra(rotulo(QStringLiteral("Cliente inicial.......")), "lblCliIni");
  lblCliFin = nombra(rotulo(QStringLiteral("Cliente final........")), "lblCliFin");
  txtCliIni = nombra(new TnControl::txtLetras(this), "txtCliIni", QStringLiteral("Cliente Inicial. [En Blanco] -> Elegir"));
  txtCliFin = nombra(new TnControl::txtLetras(this), "txtCliFin", QStringLiteral("Cliente Final. [En Blanco] -> Elegir"));
  txtCliIni->setMaxLength(15);
  txtCliFin->setMaxLength(15);
  fechas->addWidget(lblCliIni, 2, 0);
  fechas->addWidget(txtCliIni, 2, 1);
  fechas->addWidget(lblCliFin, 3, 0);
  fechas->addWidget(txtCliFin, 3, 1);
  v->addLayout(fechas);

  fraEjer = nombra(new QGroupBox(QStringLiteral(" Seleccione el ejercicio de la duderea "), this), "fraEjer");
  auto* he = new QHBoxLayout(fraEjer);
  he->addWidget(new QLabel(QStringLiteral("Ejercicio ......."), fraEjer));
  txtEjer = nombra(new TnControl::txtNum(fraEjer), "txtEjer");
  txtEjer->setMaxLength(4);
  he->addWidget(txtEjer);
  v->addWidget(fraEjer);

  cmdColaborador = nombra(new QCheckBox(QStringLiteral("Soporte al colaborador"), this), "cmdColaborador");
  v->addWidget(cmdColaborador);
  fraColabora = nombra(new QGroupBox(this), "fraColabora");
  auto* hc = new QHBoxLayout(fraColabora);
  hc->addWidget(nombra(new QLabel(QStringLiteral("Colaborador ........"), fraColabora), "Label1"));
  txtColabora = nombra(new TnControl::txtLetras(fraColabora), "txtColabora",
                       QStringLiteral("Código Colaborador. [En Blanco] -> Elegir"));
  txtColabora->setMaxLength(15);
  hc->addWidget(txtColabora);
  v->addWidget(fraColabora);

  auto* opciones = new QGridLayout;
  Cmbbanco = nombra(new QComboBox(this), "Cmbbanco");
  opciones->addWidget(rotulo(QStringLiteral("Banco para el soporte........")), 0, 0);
  opciones->addWidget(Cmbbanco, 0, 1);
  auto sn = [&](TnControl::txtLetras*& w, const char* nombre, const char* rot, const char* ayuda, int f) {
    w = nombra(new TnControl::txtLetras(this), nombre, QString::fromUtf8(ayuda));
    w->setMaxLength(1);
    w->setIncluirsolo(QStringLiteral("SsNn"));
    opciones->addWidget(rotulo(QString::fromUtf8(rot)), f, 0);
    opciones->addWidget(w, f, 1);
  };
  sn(txtDir, "txtDir", "Incluir dirección en 1ª línea del soporte ................................",
     "Incluir la dirección en la 1ª línea del soporte (S/N)", 1);
  sn(Txtdircli, "Txtdircli", "Incluir datos del cliente en el soporte ...................................",
     "Incluir Datos del Cliente en el soporte (S/N).", 2);
  sn(txtRecAgr, "txtRecAgr", "Agrupamos los recibos del mismo cliente..............................",
     "Agrupar recibos del mismo cliente (S/N)", 3);
  v->addLayout(opciones);

  Frame1 = nombra(new QGroupBox(QStringLiteral(" Desglose de conceptos  "), this), "Frame1");
  auto* hf = new QHBoxLayout(Frame1);
  Optsi[0] = nombra(new QRadioButton(QStringLiteral("&No"), Frame1), "Optsi(0)");
  Optsi[1] = nombra(new QRadioButton(QStringLiteral("S&i"), Frame1), "Optsi(1)");
  Optsi[1]->setChecked(true);
  hf->addWidget(Optsi[0]);
  hf->addWidget(Optsi[1]);
  hf->addWidget(nombra(new QLabel(QStringLiteral("Desglose máximo de 12 conceptos."), Frame1), "Label3"));
  v->addWidget(Frame1);
  v->addWidget(new QLabel(QStringLiteral("Datos adicionales para la norma 52"), this));

  auto* botones = new QHBoxLayout;
  Cmdaceptar = nombra(new TnControl::TnBoton(this), "Cmdaceptar", QStringLiteral("Generar recibos"));
  Cmdaceptar->setText(QStringLiteral("&Aceptar"));
  Cmdsalir = nombra(new TnControl::TnBoton(this), "Cmdsalir", QStringLiteral("Salir de la pantalla"));
  Cmdsalir->setText(QStringLiteral("&Salir"));
  botones->addStretch();
  botones->addWidget(Cmdaceptar);
  botones->addWidget(Cmdsalir);
  v->addLayout(botones);
  tnAyu = nombra(new TnControl::TnMensa(this), "tnAyu");
  v->addWidget(tnAyu);

  for (QWidget* w : std::initializer_list<QWidget*>{Txtser[0], Txtser[1], Txtfac[0], Txtfac[1], Txtfec[0], Txtfec[1],
                                                    txtCliIni, txtCliFin, txtEjer, txtColabora, Cmbbanco, OptSel[0],
                                                    OptSel[1], Optsi[0], Optsi[1], txtDir, Txtdircli, txtRecAgr})
    w->installEventFilter(this);
  connect(Cmdaceptar, &QPushButton::clicked, this, &Frmgensop::Aceptar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QWidget::close);
  for (int i = 0; i < 2; ++i)
    connect(OptSel[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on || cargando_) return;
      Recoge();
      logica_.CambiaTipoFecha(i == 1);
      Muestra();
    });
  connect(cmdColaborador, &QCheckBox::toggled, this, [this](bool on) {
    if (cargando_) return;
    Recoge();
    logica_.CambiaColaborador(on);
    Muestra();
    Txtser[0]->setFocus();
  });
  connect(txtDir, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (cargando_) return;
    Recoge();
    logica_.CambiaDir(t);
    Muestra();
  });

  logica_.Progreso = [](const QString& texto) {
    if (MMain::Ganchos().MuestraProgreso) MMain::Ganchos().MuestraProgreso(!texto.isEmpty(), texto, false);
  };
  logica_.EligeSerie = [](const QString& c) {
    QString cod = c;
    return ComunF::EligeSerie(cod, nullptr, QString(), false);
  };
  // The picker buttons open the same pickers as the field checks.
  const auto lupa = [this](TnControl::txtLetras* w, std::function<QString(const QString&)> FrmgensopLogica::*elige) {
    w->setLupa(true);
    connect(w, &TnControl::txtLetras::LupaClick, this, [this, w, elige] {
      const auto& f = logica_.*elige;
      const QString r = f ? f(w->text()) : QString();
      if (!r.trimmed().isEmpty() && r != QLatin1String("-1")) w->setText(r);
      w->setFocus();
    });
  };
  lupa(Txtser[0], &FrmgensopLogica::EligeSerie);
  lupa(Txtser[1], &FrmgensopLogica::EligeSerie);
  lupa(txtCliIni, &FrmgensopLogica::EligeCliente);
  lupa(txtCliFin, &FrmgensopLogica::EligeCliente);
  lupa(txtColabora, &FrmgensopLogica::EligeColaborador);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  resize(560, 620);
  if (collections::Ganchos().TeclaAyuda) collections::Ganchos().TeclaAyuda(this);
  fraEjer->hide();
  fraColabora->hide();
  logica_.Carga();
  cargando_ = true;
  Cmbbanco->addItems(logica_.P().bancos);
  cargando_ = false;
  Muestra();
  Mutilidades::AlFondoAlDesactivar(this, [this] { return logica_.Desactiva; });
}

Frmgensop::~Frmgensop() = default;

void Frmgensop::PonModo(bool generar) {
  setWindowTitle(generar ? QStringLiteral("Generar remesa") : QStringLiteral("Incluir apuntes en la remesa"));
  logica_.P().caption = windowTitle();
  Lbltit->setText(generar ? kTituloGenerar : kTituloIncluir);
  QFont f = Lbltit->font();
  f.setPointSizeF(generar ? 14.25 : 13);
  f.setBold(true);
  Lbltit->setFont(f);
  setProperty("HelpContextID", generar ? 1600 : 1700);
}

void Frmgensop::Recoge() {
  auto& p = logica_.P();
  p.caption = windowTitle();
  p.serieIni = Txtser[0]->text();
  p.serieFin = Txtser[1]->text();
  p.facIni = Txtfac[0]->text();
  p.facFin = Txtfac[1]->text();
  p.porVencimiento = OptSel[1]->isChecked();
  p.fechaIni = Txtfec[0]->Value();
  p.fechaFin = Txtfec[1]->Value();
  p.ejer = txtEjer->text();
  p.cliIni = txtCliIni->text();
  p.cliFin = txtCliFin->text();
  p.colaborador = cmdColaborador->isChecked();
  p.colabora = txtColabora->text();
  p.banco = Cmbbanco->currentIndex();
  p.dir = txtDir->text();
  p.dircli = Txtdircli->text();
  p.recAgr = txtRecAgr->text();
  p.desglose = Optsi[1]->isChecked();
}

void Frmgensop::Muestra() {
  cargando_ = true;
  const auto& p = logica_.P();
  Txtser[0]->setText(p.serieIni);
  Txtser[1]->setText(p.serieFin);
  Txtfac[0]->setText(p.facIni);
  Txtfac[1]->setText(p.facFin);
  OptSel[p.porVencimiento ? 1 : 0]->setChecked(true);
  Txtfec[0]->setValue(p.fechaIni);
  Txtfec[1]->setValue(p.fechaFin);
  txtEjer->setText(p.ejer);
  txtCliIni->setText(p.cliIni);
  txtCliFin->setText(p.cliFin);
  cmdColaborador->setChecked(p.colaborador);
  txtColabora->setText(p.colabora);
  if (p.banco < Cmbbanco->count()) Cmbbanco->setCurrentIndex(p.banco);
  txtDir->setText(p.dir);
  Txtdircli->setText(p.dircli);
  txtRecAgr->setText(p.recAgr);
  Optsi[p.desglose ? 1 : 0]->setChecked(true);
  Txtfec[0]->setEnabled(p.fechasActivas);
  Txtfec[1]->setEnabled(p.fechasActivas && p.fechaFinVisible);
  Txtfec[1]->setVisible(p.fechaFinVisible);
  Label2[3]->setVisible(p.fechaFinVisible);
  Label2[2]->setText(p.etiquetaFecha);
  Txtfec[0]->setTextoayuda(p.ayudaFecha);
  txtCliIni->setEnabled(p.clientesActivos);
  txtCliFin->setEnabled(p.clientesActivos);
  for (QWidget* w : std::initializer_list<QWidget*>{lblCliIni, lblCliFin, txtCliIni, txtCliFin})
    w->setVisible(p.clientesVisibles);
  fraSel->setVisible(p.fraSelVisible);
  fraEjer->setVisible(p.fraEjerVisible);
  fraColabora->setVisible(p.fraColaboraVisible);
  Txtdircli->setEnabled(p.dircliActivo);
  cargando_ = false;
}

void Frmgensop::foco(int codigo) {
  QWidget* w = nullptr;
  switch (codigo) {
    case 0: w = Txtser[0]; break;
    case 1: w = Txtser[1]; break;
    case 2: w = txtCliIni; break;
    case 3: w = txtCliFin; break;
    case 4: w = txtEjer; break;
    case 5: w = txtColabora; break;
    case 6: w = Cmbbanco; break;
    default: break;
  }
  if (w) w->setFocus();
}

bool Frmgensop::Comprueba(int codigo) {
  Recoge();
  int f = -1;
  const bool ok = logica_.CompruebaCampos(codigo, false, &f);
  Muestra();
  if (!ok) foco(f);
  return ok;
}

void Frmgensop::Aceptar() {
  Recoge();
  Resultado r = Resultado::CamposMal;
  try {
    r = logica_.Genera();
  } catch (const std::exception& e) {
    // The build's transaction was undone; the window stays usable.
    logica_.Progreso(QString());
    seam::message(QStringLiteral("No se ha generado el soporte: ") + QString::fromUtf8(e.what()), 16,
                  MMain::TituloAplicacion);
    Muestra();
    return;
  }
  Muestra();
  if (!logica_.ErrorContabilizacion().isEmpty())
    seam::message(QStringLiteral("Soporte generado. Error al contabilizar las zerorivu: ") +
                      logica_.ErrorContabilizacion(),
                  16, MMain::TituloAplicacion);
  // The invoices a generated file already debits are said once the build is done.
  if ((r == Resultado::Hecho || r == Resultado::ConRechazos) && logica_.EnFichero() > 0)
    seam::message(QStringLiteral("Remesa generada.") + logica_.AvisoEnFichero(), 64, MMain::TituloAplicacion);
  switch (r) {
    case Resultado::CamposMal: foco(logica_.CampoFallido()); break;
    case Resultado::SinIban:
    case Resultado::SinBanco: Txtser[0]->setFocus(); break;
    case Resultado::SinDudereas: Txtfac[0]->setFocus(); break;
    case Resultado::ConRechazos:
      logica_.ListaErroresSoporte(this);
      Muestra();
      break;
    case Resultado::Hecho: close(); break;
  }
}

bool Frmgensop::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* t = qobject_cast<TnControl::TnEntrada*>(o))
      tnAyu->setText(t->textoayuda().isEmpty() ? t->toolTip() : t->textoayuda());
    else if (o == OptSel[0] || o == OptSel[1])
      tnAyu->setText(static_cast<QWidget*>(o)->toolTip());
    else if (o == Optsi[0] || o == Optsi[1])
      tnAyu->setText(QStringLiteral("Desglosar los Conceptos en el Soporte"));
    else if (o == Cmbbanco) {
      tnAyu->setText(QStringLiteral("Banco para la generación del soporte"));
      Cmbbanco->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    }
  } else if (e->type() == QEvent::FocusOut && o == Cmbbanco) {
    Cmbbanco->setStyleSheet(QString());
  } else if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Txtser[0] || o == Txtser[1]) {
        if (Comprueba(o == Txtser[0] ? 0 : 1)) focusNextChild();
        return true;
      }
      const std::pair<QObject*, int> campos[] = {{txtCliIni, 2}, {txtCliFin, 3}, {txtEjer, 4}, {txtColabora, 5}};
      for (const auto& [w, c] : campos)
        if (o == w) {
          if (Comprueba(c)) focusNextChild();
          return true;
        }
      if (o == Txtfac[0] || o == Txtfac[1]) {
        Recoge();
        logica_.AjustaRangoZerorivu();
        Muestra();
        focusNextChild();
        return true;
      }
      if (o == OptSel[0] || o == OptSel[1]) {
        Txtfec[0]->setFocus();
        return true;
      }
      if (o == Cmbbanco) {
        Cmdaceptar->setFocus();
        return true;
      }
      if (o == Optsi[0] || o == Optsi[1] || o == txtDir || o == Txtdircli || o == txtRecAgr || o == Txtfec[0] ||
          o == Txtfec[1]) {
        focusNextChild();
        return true;
      }
    }
  } else if (e->type() == QEvent::KeyRelease && (o == Optsi[0] || o == Optsi[1]) &&
             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up) {
    focusPreviousChild();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void Frmgensop::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void Frmgensop::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) txtRecAgr->setEnabled(true);
  QDialog::changeEvent(e);
}

void Frmgensop::closeEvent(QCloseEvent* e) {
  QDialog::closeEvent(e);
  if (AlCerrar) AlCerrar();
}

}  // namespace remesas
