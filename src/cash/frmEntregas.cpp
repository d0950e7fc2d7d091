#include "cash/frmEntregas.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kAyuda(0, 0, 192);
}

frmEntregas::frmEntregas(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmEntregas");
  setWindowTitle(QStringLiteral("Entregas a Cuenta "));
  auto* v = new QVBoxLayout(this);
  TnTool1 = new TnControl1::Tntool(this);
  TnTool1->setObjectName("TnTool1");
  v->addWidget(TnTool1);
  GEntregas = new ui::grid::TnGrid(this);
  GEntregas->setObjectName("GEntregas");
  GEntregas->setConexion(&MMain::ConexionBDEmpresa());
  auto col = [](const char* campo, const char* titulo, int ancho, const char* formato = "") {
    ui::grid::ColumnaGrid c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = QString::fromUtf8(titulo);
    c.ancho = ancho;
    c.formato = QString::fromLatin1(formato);
    return c;
  };
  GEntregas->setColumnas({col("Ent_NAlb", "N.Alb", 45, "####"), col("Ent_Exp", "N.Exp", 45, "####"),
                          col("Ent_FacSer", "Serie", 40), col("Ent_Fac", "N.Fac", 55, "######"),
                          col("Ent_Cli", "C.Cli.", 50), col("Ent_Fecha", "Fecha", 70, "dd/mm/yy"),
                          col("Ent_Importe", "Importe", 80, "##,##0.00"), col("Ent_CEmp", "Emp", 35),
                          col("Ent_ET", "E", 22), col("Ent_Caja", "C", 22), col("Ent_CtaCtb", "Cta.Ctb", 80)});
  v->addWidget(GEntregas, 1);
  FraDatos = new QGroupBox(this);
  FraDatos->setObjectName("FraDatos");
  auto* g = new QGridLayout(FraDatos);
  struct Def {
    TnControl::txtLetras** c;
    const char* nombre;
    const char* etiqueta;
    int largo;
    const char* ayuda;
  } defs[] = {
      {&Txtfec, "Txtfec", "Fecha", 10, "Fecha de la Entrega"},
      {nullptr, "TxtImporte", "Importe", 14, "Importe de la Entrega"},  // the amount box
      {&txtET, "txtET", "E/T", 1, "Forma de Pago: [E]-> Efectivo, [T]-> Talón, [B]-> Banco, [J]-> Tarjeta"},
      {&txtConta, "txtConta", "Caja", 1, "LLevar entrega a Caja Empresa (S/N)"},
      {&txtCtaCtb, "txtCtaCtb", "Cta.Ctb", 20, "Cuenta contable del banco donde se hizo la entrega"},
      {&Txtage, "Txtage", "Empleado", 3,
       "Teclee el Empleado. [ Enter ] Elegir. [ Caract. ] Selección por nombre.  0 Sin Empleado"},
  };
  int i = 0;
  for (const Def& d : defs) {
    QWidget* c = nullptr;
    if (d.c)
      c = *d.c = TnControl::CajaTexto(FraDatos, d.nombre, d.largo, d.ayuda, this);
    else
      c = TxtImporte = TnControl::CajaImporte(FraDatos, d.nombre, d.ayuda, this);
    g->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), FraDatos), i / 3, (i % 3) * 2);
    g->addWidget(c, i / 3, (i % 3) * 2 + 1);
    ++i;
  }
  txtET->setIncluirsolo(QStringLiteral("EeTtBbJj"));
  txtConta->setIncluirsolo(QStringLiteral("SsNn"));
  v->addWidget(FraDatos);
  auto* h = new QHBoxLayout;
  Lbltit = new QLabel(QStringLiteral("Total Entregas:"), this);
  Lbltit->setObjectName("Lbltit");
  Txttotal = new QLabel(this);
  Txttotal->setObjectName("Txttotal");
  h->addStretch();
  h->addWidget(Lbltit);
  h->addWidget(Txttotal);
  v->addLayout(h);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  Lblmensa->setStyleSheet(QStringLiteral("color: rgb(0,0,192)"));
  v->addWidget(Lblmensa);
  resize(720, 420);

  connect(TnTool1, &TnTool::BotAna, this, &frmEntregas::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &frmEntregas::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &frmEntregas::Borrar);
  connect(TnTool1, &TnTool::BotImp, this, &frmEntregas::Imprimir);
  connect(TnTool1, &TnTool::BotGra, this, &frmEntregas::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, &frmEntregas::Salir);
  connect(GEntregas, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) {
    logica_.setActual(fila);
    TnTool1->HabiManual(true, logica_.modificarActivo, logica_.borrarActivo, false, true, false, false, false, false,
                        false, false, true);
  });
  auto modificar = [this] {
    if (TnTool1->BotonActivo(3)) Modificar();
  };
  connect(GEntregas, &ui::grid::TnGrid::DobleClick, this, modificar);
  connect(GEntregas, &ui::grid::TnGrid::TeclaEnter, this, modificar);
  connect(GEntregas, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && TnTool1->BotonActivo(2)) Anadir();
    else if (k == Qt::Key_Delete && TnTool1->BotonActivo(4)) Borrar();
    else return;
    k = 0;
  });
  connect(txtET, &QLineEdit::textChanged, this, [this] {
    logica_.txtET = txtET->text();
    logica_.txtConta = txtConta->text();
    logica_.CambiaFormaPago();
    txtConta->setText(logica_.txtConta);
    txtConta->setEnabled(logica_.contaEditable);
  });
  logica_.EligeEmpleado = [this](const QString&) { return ComunF::EligeEmpleado(Txtage, true); };
  Comun05::PintaFormulario(this, "Z");
}

void frmEntregas::Carga() {
  if (logica_.Pantalla.isEmpty()) logica_.Pantalla = logica_.Origen;
  logica_.CargaEntregas();
  setWindowTitle(logica_.Caption());
  txtCtaCtb->setMaxLength(MMain::DigitosCuenta != 0 ? MMain::DigitosCuenta : 20);
  muestra();
}

void frmEntregas::Mostrar() {
  Carga();
  exec();
}

void frmEntregas::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (primeraActivacion_) {
    primeraActivacion_ = false;
    logica_.PrimeraActivacion();
  }
}

void frmEntregas::muestra() {
  const bool editando = logica_.modo() != frmEntregasLogica::Modo::Browse;
  FraDatos->setVisible(editando);
  GEntregas->setEnabled(!editando);
  Lbltit->setVisible(!editando);
  Txttotal->setVisible(!editando);
  if (editando) {
    Txtfec->setText(logica_.Txtfec);
    TxtImporte->setText(logica_.TxtImporte);
    txtET->setText(logica_.txtET);
    txtConta->setText(logica_.txtConta);
    txtCtaCtb->setText(logica_.txtCtaCtb);
    Txtage->setText(logica_.Txtage);
    txtConta->setEnabled(logica_.contaEditable);
    txtCtaCtb->setEnabled(logica_.ctaEditable);
    Txtage->setEnabled(logica_.empleadoEditable);
    TnTool1->Habilita(false, false, logica_.modo() == frmEntregasLogica::Modo::Anadir);
    Txtfec->setFocus();
    return;
  }
  db::Params p;
  const QString sql = logica_.SqlLista(p);
  GEntregas->setParametros(p);
  GEntregas->Abrir(sql);
  Txttotal->setText(QLocale(QLocale::Spanish).toString(logica_.Total(), 'f', 2));
  TnTool1->Habilita(true, logica_.Lista().empty());
  if (logica_.Actual() >= 0) GEntregas->setRow(logica_.Actual());
  GEntregas->setFocus();
  Lblmensa->setText(QStringLiteral("Modificar: [ENTER] ó Doble Click. Añadir: [INSERT] ó Botón Añadir. "));
}

void frmEntregas::leeCampos() {
  logica_.Txtfec = Txtfec->text();
  logica_.TxtImporte = TxtImporte->text();
  logica_.txtET = txtET->text();
  logica_.txtConta = txtConta->text();
  logica_.txtCtaCtb = txtCtaCtb->text();
  logica_.Txtage = Txtage->text();
}

void frmEntregas::Anadir() {
  if (logica_.EstableceModo(frmEntregasLogica::Modo::Anadir)) muestra();
}

void frmEntregas::Modificar() {
  if (logica_.EstableceModo(frmEntregasLogica::Modo::Modificar)) muestra();
}

void frmEntregas::Borrar() {
  logica_.Borra();
  muestra();
}

void frmEntregas::Imprimir() { logica_.ImprimeRecibo(); }

void frmEntregas::Grabar() {
  leeCampos();
  logica_.GrabaEntrega();
  muestra();
}

void frmEntregas::Salir() {
  if (!logica_.Salir()) {
    muestra();
    return;
  }
  // Kind "F" only hides: the invoice window reads Discrepancia before the
  // window goes (here the opener reads it from the logic after exec).
  reject();
}

void frmEntregas::enter(QObject* campo) {
  leeCampos();
  bool grabado = false;
  bool sigue = true;
  if (campo == Txtage) sigue = logica_.EnterEmpleado();
  else if (campo == Txtfec) sigue = logica_.EnterFecha();
  else if (campo == txtET) sigue = logica_.EnterFormaPago(grabado);
  else if (campo == txtConta) sigue = logica_.EnterCaja(grabado);
  else if (campo == txtCtaCtb) sigue = logica_.EnterCuenta(grabado);
  if (logica_.modo() == frmEntregasLogica::Modo::Browse) {
    muestra();
    return;
  }
  Txtage->setText(logica_.Txtage);
  txtCtaCtb->setText(logica_.txtCtaCtb);
  if (sigue) focusNextChild();
}

bool frmEntregas::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* c = qobject_cast<TnControl::txtLetras*>(o)) Lblmensa->setText(c->textoayuda());
  } else if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Escape) {
      Salir();
      return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      enter(o);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

bool frmEntregas::Abre(const QString& origen, std::int32_t cliente, std::int32_t codigo, const QString& serie,
                       std::int16_t ejercicio, double totEntFac, const QDate& fecha) {
  frmEntregas f;
  auto& l = f.logica();
  l.Origen = l.Pantalla = origen;
  l.Cliente = cliente;
  l.Codigo = codigo;
  l.Serie = serie;
  l.Ejercicio = ejercicio;
  l.TotEntFac = totEntFac;
  l.Fecha = fecha;
  f.Mostrar();
  return l.Discrepancia;
}
