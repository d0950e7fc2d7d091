#include "casefiles/masters/Frmconex.h"
#include "foundation/TorRCom.h"

#include "casefiles/Inicio.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace casefiles {

namespace {
const char* const kSqlLista =
    "SELECT Cexp_cod, Cexp_des, Cexp_Imp, Cexp_CtaImp, Cexp_Tasa, Cexp_CtaTasa, Cexp_Iva, Cexp_ret, Cexp_rec, "
    "Cexp_fact, Cexp_Traf FROM Conceexp ORDER BY Cexp_cod";
const char* const kTitulo = "CONCEPTOS DE EXPEDIENTES";
const char* const kAyudaIva =
    "Especificar el Tipo de Iva de este Concepto. Valores Correctos de Iva: 0, 4, 7, 8, 10, 16, 18 ó 21";
const char* const kAyudaIgic =
    "Especificar el Tipo de IGIC de este Concepto. Valores Correctos de IGIC: 0, 2, 5, 9 ó 13";
const char* const kAyudaGrid =
    "Para Modificar: Pulse [ Enter ] o botón Modificar. Para Añadir: Pulse [INSERT] o botón Añadir.";
QString cifra(double v) { return QString::number(v, 'f', 2).replace('.', ','); }
}  // namespace

Frmconex::Frmconex(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa(), MMain::EmpresaIgic) {
  setObjectName("Frmconex");
  setWindowTitle(QStringLiteral("Mantenimiento Conceptos expedientes"));
  resize(860, 520);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Conceptos de expedientes"),
                                           QStringLiteral("Mantenimiento de conceptos de expedientes")));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool");
  TnTool1->setVisibleAnt(false);
  TnTool1->setVisibleSig(false);
  TnTool1->setVisibleImp(true);
  TnTool1->setVisibleFil(true);
  TnTool1->setBot1Caption(QStringLiteral("V Previa"));
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);

  Gconex = new ui::grid::TnGrid(this);
  Gconex->setObjectName("Gconex");
  Gconex->setConexion(&MMain::ConexionBDEmpresa());
  Gconex->setToolTip(QString::fromUtf8(kAyudaGrid));
  Gconex->setColumnas({{"Cexp_cod", QString::fromUtf8("Código"), 55, Qt::AlignRight},
                       {"Cexp_des", QString::fromUtf8("Descripción"), 230},
                       {"Cexp_Imp", "Importe", 80, Qt::AlignRight, 2},
                       {"Cexp_CtaImp", "Cta Imp", 75},
                       {"Cexp_Tasa", "Tasa", 80, Qt::AlignRight, 2},
                       {"Cexp_CtaTasa", "Cta Tasa", 75},
                       {"Cexp_Iva", MMain::EmpresaIgic ? "IGIC" : "%IVA", 45, Qt::AlignRight},
                       {"Cexp_ret", "% Ret", 45, Qt::AlignRight},
                       {"Cexp_rec", "Rec", 35},
                       {"Cexp_fact", "Fac", 35},
                       {"Cexp_Traf", "Tipo", 35}});
  Gconex->PrepararGrid(0, false, 0, false);
  Gconex->setFilterBar(false);
  v->addWidget(Gconex, 1);

  fradat = new QFrame(this);
  fradat->setObjectName("fradat");
  fradat->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(fradat);
  int col = 0;
  auto coloca = [&](TnControl::TnEntrada* c, const char* nombre, const char* columna, const QString& etiqueta,
                    const QString& ayuda) {
    c->setObjectName(QString::fromLatin1(nombre));
    c->setDataField(QString::fromLatin1(columna));
    c->setTabla(QStringLiteral("Conceexp"));
    c->setTextoayuda(ayuda);
    c->setTeclaenter(false);
    c->installEventFilter(this);
    g->addWidget(new QLabel(etiqueta, fradat), 0, col);
    g->addWidget(c, 1, col++);
  };
  auto texto = [&](const char* nombre, const char* columna, const QString& etiqueta, int largo, const char* ayuda) {
    auto* c = new TnControl::txtLetras(fradat);
    c->setMaxLength(largo);
    coloca(c, nombre, columna, etiqueta, QString::fromUtf8(ayuda));
    return c;
  };
  auto cifras = [&](const char* nombre, const char* columna, const QString& etiqueta, int decimales,
                    const char* ayuda) {
    auto* c = new TnControl::txtNum(fradat);
    c->setEnteros(decimales ? 9 : 2);
    c->setDecimales(decimales);
    c->setNegativos(false);
    coloca(c, nombre, columna, etiqueta, QString::fromUtf8(ayuda));
    return c;
  };
  auto cuenta = [&](const char* nombre, const char* columna, const QString& etiqueta, const char* ayuda) {
    auto* c = texto(nombre, columna, etiqueta, 9, ayuda);
    c->setIncluirsolo(QStringLiteral("0123456789."));
    c->setSinblancos(true);
    return c;
  };
  auto unaLetra = [&](const char* nombre, const char* columna, const QString& etiqueta, const char* letras,
                      const char* ayuda) {
    auto* c = texto(nombre, columna, etiqueta, 1, ayuda);
    c->setIncluirsolo(QString::fromLatin1(letras));
    return c;
  };
  TxtCod = texto("TxtCod", "Cexp_cod", QString::fromUtf8("Código"), 4, "Especificar el Código del Concepto");
  TxtCod->setIncluirsolo(QStringLiteral("0123456789."));
  TxtCod->setSinblancos(true);
  Txtdes = texto("Txtdes", "Cexp_des", QString::fromUtf8("Descripción"), 50, "Descripción del concepto");
  txtImp = cifras("txtImp", "Cexp_Imp", QStringLiteral("Importe"), 2, "Teclee el importe del concepto");
  txtCtaCImp = cuenta("txtCtaCImp", "Cexp_CtaImp", QStringLiteral("Cta Imp"), "Cuenta Contable del Importe");
  txtTasa = cifras("txtTasa", "Cexp_Tasa", QStringLiteral("Tasa"), 2, "Teclee la Tasa del Concepto");
  txtCtaCTasa = cuenta("txtCtaCTasa", "Cexp_CtaTasa", QStringLiteral("Cta Tasa"), "Cuenta Contable de la Tasa");
  txtIva = cifras("txtIva", "Cexp_Iva", MMain::EmpresaIgic ? "IGIC" : "%IVA", 0,
                  MMain::EmpresaIgic ? kAyudaIgic : kAyudaIva);
  txtRet = cifras("txtRet", "Cexp_ret", QStringLiteral("% Ret"), 0,
                  "Especificar el Tipo de Retención de este Concepto");
  txtRec = unaLetra("txtRec", "Cexp_rec", QStringLiteral("Rec"), "sSnN",
                    "Especifica si el concepto tiene Recargo. S -> Si tiene , N -> No.");
  txtFact = unaLetra("txtFact", "Cexp_fact", QStringLiteral("Fac"), "sSnN",
                     "Especifica si el concepto se incluye en la duderea. S -> Si se duderea , N -> No se duderea.");
  txtTraf = unaLetra("txtTraf", "Cexp_Traf", QStringLiteral("Tipo"), "TtNnDd",
                     "Tipo de concepto. [N] Normal [T] Tráfico [D] Distintivo medioambiental ");
  g->setColumnStretch(1, 4);
  Lstclaves = new QListWidget(fradat);
  Lstclaves->setObjectName("Lstclaves");
  Lstclaves->addItems(ClasesConcepto());
  Lstclaves->setMaximumHeight(70);
  Lstclaves->installEventFilter(this);
  Lstclaves->hide();
  g->addWidget(Lstclaves, 2, col - 3, 1, 3);
  v->addWidget(fradat);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  connect(TnTool1, &TnTool::BotAna, this, [this] { CambiarModo("A"); });
  connect(TnTool1, &TnTool::BotMod, this, [this] {
    if (Gconex->Row() >= 0) CambiarModo("M");
  });
  connect(TnTool1, &TnTool::BotBor, this, &Frmconex::Borrar);
  connect(TnTool1, &TnTool::BotFil, this, &Frmconex::Filtrar);
  connect(TnTool1, &TnTool::BotGra, this, &Frmconex::GrabarConcepto);
  connect(TnTool1, &TnTool::BotSal, this, &Frmconex::Salir);
  connect(TnTool1, &TnTool::BotImp, this, [this] {
    Gconex->setFocus();
    Gconex->ImprimirGrid(false, kTitulo, QStringLiteral("CONCEPTOS DE EXPEDIENTES "), "V");
  });
  connect(TnTool1, &TnTool::BotBot1, this, [this] {
    Gconex->setFocus();
    Gconex->ImprimirGrid(true, kTitulo, QStringLiteral("CONCEPTOS DE EXPEDIENTES "), "V");
  });
  connect(Gconex, &ui::grid::TnGrid::FilterChange, this, [this] { mostrados(); });
  connect(Gconex, &ui::grid::TnGrid::Refrescado, this, [this] { mostrados(); });
  connect(Gconex, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu->setText(QString::fromUtf8(kAyudaGrid)); });
  ui::mantenimiento::TeclasRegistro(Gconex, TnTool1, {[this] { TnTool1->Pulsa(2); },
                                                      [this] { TnTool1->Pulsa(3); },
                                                      [this] { Borrar(); }});
  ComunF12::AplicaEstiloFormulario(this);
  try {
    CargarConceptos();
  } catch (const db::Error&) {
    seam::message(QStringLiteral("Error al Abrir la Tabla de Conceptos de expedientes."), 16);
    QTimer::singleShot(0, this, &QDialog::reject);
  }
  fradat->hide();
  CambiarModo("B");
}

void Frmconex::CargarConceptos() {
  logica_.CargarConceptos();
  Gconex->Abrir(QString::fromLatin1(kSqlLista));
  TnTool1->Habilita(true, logica_.Lista().empty());
}

void Frmconex::mostrados() {
  std::vector<int> c;
  for (int i = 0; i < Gconex->modelo()->rowCount(); ++i)
    c.push_back(Gconex->modelo()->index(i, 0).data(Qt::EditRole).toInt());
  logica_.setMostrados(std::move(c));
}

void Frmconex::CambiarModo(const QString& modo) {
  if (modo == "B") {
    logica_.Cancela();
    fradat->hide();
    Lstclaves->hide();
    TnTool1->Habilita(true, Gconex->filas() == 0);
    TnTool1->HabiAux(true, 1);
    Gconex->setEnabled(true);
    Gconex->setFocus();
    return;
  }
  fradat->show();
  TnTool1->Habilita(false, false, modo == "A");
  TnTool1->HabiAux(false, 1);
  Gconex->setEnabled(false);
  if (modo == "A") {
    if (Gconex->filas() > 0) Gconex->setRow(Gconex->filas() - 1);
    logica_.Cod = Cod;
    logica_.Anadir();
  } else if (!logica_.Modificar(Gconex->valor("Cexp_cod").toInt())) {
    return CambiarModo("B");
  }
  escribeCampos();
  TxtCod->setReadOnly(modo != "A");
  txtCtaCImp->setFocusPolicy(Qt::StrongFocus);
  txtCtaCTasa->setFocusPolicy(Qt::StrongFocus);
  (modo == "A" ? static_cast<QWidget*>(TxtCod) : Txtdes)->setFocus();
}

void Frmconex::escribeCampos() {
  const FrmconexLogica& l = logica_;
  TxtCod->setText(l.TxtCod);
  Txtdes->setText(l.Txtdes);
  txtImp->setText(cifra(TorRCom::LeeImporte(l.txtImp).value_or(0.0)));
  txtCtaCImp->setText(l.txtCtaCImp);
  txtTasa->setText(cifra(TorRCom::LeeImporte(l.txtTasa).value_or(0.0)));
  txtCtaCTasa->setText(l.txtCtaCTasa);
  txtIva->setText(l.txtIva);
  txtRet->setText(l.txtRet);
  txtRec->setText(l.txtRec);
  txtFact->setText(l.txtFact);
  txtTraf->setText(l.txtTraf);
}

void Frmconex::leeCampos() {
  FrmconexLogica& l = logica_;
  l.TxtCod = TxtCod->text();
  l.Txtdes = Txtdes->text();
  l.txtImp = QString::number(txtImp->Value(), 'f', 2);
  l.txtCtaCImp = txtCtaCImp->text();
  l.txtTasa = QString::number(txtTasa->Value(), 'f', 2);
  l.txtCtaCTasa = txtCtaCTasa->text();
  l.txtIva = txtIva->text().trimmed().isEmpty() ? QString() : QString::number(txtIva->Value());
  l.txtRet = QString::number(txtRet->Value());
  l.txtRec = txtRec->text();
  l.txtFact = txtFact->text();
  l.txtTraf = txtTraf->text();
}

void Frmconex::enfoca(FrmconexLogica::Campo c) {
  using C = FrmconexLogica::Campo;
  switch (c) {
    case C::Codigo: TxtCod->setFocus(); break;
    case C::Descripcion: Txtdes->setFocus(); break;
    case C::Iva: txtIva->setFocus(); break;
    case C::Clase:
      Lstclaves->show();
      Lstclaves->setCurrentRow(0);
      Lstclaves->setFocus();
      break;
    case C::Ninguno: break;
  }
}

void Frmconex::GrabarConcepto() {
  if (!fradat->isVisible() || !TnControl::ImportesCorrectos(this)) return;
  leeCampos();
  FrmconexLogica::Campo fallo = FrmconexLogica::Campo::Ninguno;
  if (!logica_.GrabarConcepto(&fallo)) {
    // A refused field or a failed write: the mode and what was typed stay.
    enfoca(fallo);
    return;
  }
  if (Cod != 0) {
    accept();
    return;
  }
  const int fila = logica_.Actual();
  Gconex->Abrir(QString::fromLatin1(kSqlLista));
  if (fila >= 0 && fila < Gconex->filas()) Gconex->setRow(fila);
  CambiarModo("B");
}

void Frmconex::Borrar() {
  if (!TnTool1->BotonActivo(4) || Gconex->EnBarraFiltro() || Gconex->Row() < 0) return;
  if (logica_.Borrar(Gconex->valor("Cexp_cod").toInt())) CargarConceptos();
  Gconex->setFocus();
}

void Frmconex::Filtrar() {
  if (Gconex->filas() == 0) return;
  Gconex->setFilterBar(true);
  Gconex->setRow(0);
  Gconex->setEnabled(true);
  Gconex->EntrarFiltro(0);
}

void Frmconex::Salir() {
  if (fradat->isVisible() && Cod == 0) {
    CambiarModo("B");
    return;
  }
  if (!fradat->isVisible() && Gconex->FilterBar()) {
    Gconex->LimpiarFiltro();
    Gconex->setFilterBar(false);
    CargarConceptos();
    if (Gconex->isEnabled()) Gconex->setFocus();
    return;
  }
  reject();
}

void Frmconex::Enter(QWidget* c) {
  using C = FrmconexLogica::Campo;
  leeCampos();
  C fallo = C::Ninguno;
  if (c == TxtCod) {
    if (logica_.ValidarCampo(C::Codigo, false, &fallo)) Txtdes->setFocus();
    else TxtCod->setFocus();
  } else if (c == Txtdes) {
    if (logica_.ValidarCampo(C::Descripcion, false, &fallo)) txtImp->setFocus();
  } else if (c == txtImp || c == txtTasa) {
    const bool fuera = c == txtImp ? logica_.CuentaImporteFuera() : logica_.CuentaTasaFuera();
    auto* cuentaCampo = c == txtImp ? txtCtaCImp : txtCtaCTasa;
    cuentaCampo->setText(c == txtImp ? logica_.txtCtaCImp : logica_.txtCtaCTasa);
    // An amount of 0 takes its account out of the tab order.
    cuentaCampo->setFocusPolicy(fuera ? Qt::NoFocus : Qt::StrongFocus);
    (fuera ? static_cast<QWidget*>(c == txtImp ? static_cast<QWidget*>(txtTasa) : txtIva) : cuentaCampo)
        ->setFocus();
  } else if (c == txtCtaCImp) {
    txtTasa->setFocus();
  } else if (c == txtCtaCTasa) {
    txtIva->setFocus();
  } else if (c == txtIva) {
    if (logica_.ValidarCampo(C::Iva, false, &fallo)) {
      txtRet->setFocus();
    } else {
      txtIva->clear();
      txtIva->setFocus();
    }
  } else if (c == txtRet) {
    txtRec->setFocus();
  } else if (c == txtRec) {
    txtFact->setFocus();
  } else if (c == txtFact) {
    txtTraf->setFocus();
  } else if (c == txtTraf) {
    if (logica_.ValidarCampo(C::Clase, false, &fallo)) GrabarConcepto();
    else enfoca(fallo);
  } else if (c == Lstclaves) {
    if (Lstclaves->currentItem()) txtTraf->setText(Lstclaves->currentItem()->text().left(1));
    txtTraf->setFocus();
  }
}

void Frmconex::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (Cod != 0 && !activado_) {
    activado_ = true;
    CambiarModo("A");
  }
}

void Frmconex::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (!ui::mantenimiento::TeclaVentana(e->key(), fradat->isVisible(), [this] { Salir(); },
                                       [this] { GrabarConcepto(); }))
    QDialog::keyPressEvent(e);
}

bool Frmconex::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (e->type() == QEvent::FocusIn) {
    if (auto* t = qobject_cast<TnControl::TnEntrada*>(o)) TnAyu->setText(t->textoayuda());
    Lstclaves->setVisible(o == txtTraf || o == Lstclaves);
    return QDialog::eventFilter(o, e);
  }
  if (e->type() == QEvent::FocusOut && (o == txtTraf || o == Lstclaves)) {
    QTimer::singleShot(0, this, [this] {
      QWidget* f = focusWidget();
      Lstclaves->setVisible(f == txtTraf || f == Lstclaves);
    });
    return QDialog::eventFilter(o, e);
  }
  if (e->type() != QEvent::KeyPress || !w) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k == Qt::Key_Escape || (k == Qt::Key_PageDown && fradat->isVisible())) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  if (k == Qt::Key_Up && o == Txtdes && !TxtCod->isReadOnly()) {
    TxtCod->setFocus();
    return true;
  }
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  Enter(w);
  return true;
}

void Frmconex::Instala() {
  ElegirCodigos::Aperturas().Frmconex = [](const ElegirCodigos::Alta& a) {
    Frmconex w;
    w.Cod = a.codigo.trimmed().toInt();
    w.exec();
    return QString();
  };
  AperturasExpedientes().Registradas[QStringLiteral("Frmconex")] = [](const Duderea::Propiedades&, bool) {
    Frmconex w;
    w.exec();
  };
}

}  // namespace casefiles
