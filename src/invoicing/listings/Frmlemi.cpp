#include "invoicing/listings/Frmlemi.h"

#include "seam/MessageSeam.h"
#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

using listados::FrmlemiLogica;

Frmlemi::Frmlemi(QWidget* parent, const QDate& hoy) : VentanaListado(parent), logica_(hoy) {
  setObjectName("Frmlemi");
  setWindowTitle("Listado de Zerorivu Emitidas");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(" Listado Zerorivu Emitidas", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* arriba = new QHBoxLayout;
  v->addLayout(arriba);

  auto* rangos = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(rangos);
  auto texto = [&](const QString& nombre, int largo) {
    auto* t = new TnControl::txtLetras(rangos);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->setMinimumWidth(80);
    t->installEventFilter(this);
    return t;
  };
  const char* etiquetas[4][2] = {{"Duderea Inicial...", "Duderea Final...."},
                                 {"Fecha Inicial.....", "Fecha Final......."},
                                 {"Cliente Inicial....", "Cliente Final....."},
                                 {"Agente Inicial...", "Agente Final....."}};
  for (int i = 0; i < 2; ++i) {
    Txtfac[i] = texto(QString("Txtfac(%1)").arg(i), 6);
    Txtfac[i]->setSolonumeros(true);
    Txtfec[i] = new TnControl::txtFec(rangos);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtfec[i]->setMinimumWidth(95);
    Txtcli[i] = texto(QString("Txtcli(%1)").arg(i), 30);
    Txtage[i] = texto(QString("Txtage(%1)").arg(i), 30);
    QWidget* campos[4] = {Txtfac[i], Txtfec[i], Txtcli[i], Txtage[i]};
    for (int f = 0; f < 4; ++f) {
      g->addWidget(new QLabel(QString::fromUtf8(etiquetas[f][i]), rangos), f, 2 * i);
      g->addWidget(campos[f], f, 2 * i + 1);
    }
  }
  Txtser1 = texto("Txtser1", 2);
  Txtser2 = texto("Txtser2", 2);
  g->addWidget(new QLabel("Serie Inicial .........", rangos), 4, 0);
  g->addWidget(Txtser1, 4, 1);
  g->addWidget(new QLabel("Serie Final ...........", rangos), 4, 2);
  g->addWidget(Txtser2, 4, 3);
  LblConce = new QLabel("Filtrar por texto del concepto", rangos);
  LblConce->setObjectName("LblConce");
  txtConce = texto("txtConce", 50);
  txtConce->setToolTip("Filtrar zerorivu que contengan en el concepto el texto especificado");
  g->addWidget(LblConce, 5, 0, 1, 2);
  g->addWidget(txtConce, 5, 2, 1, 2);
  arriba->addWidget(rangos);

  auto* derecha = new QVBoxLayout;
  arriba->addLayout(derecha);
  auto* tipo = new QGroupBox(" Tipo Venta", this);
  auto* tl = new QVBoxLayout(tipo);
  CmbIntra = new QComboBox(tipo);
  CmbIntra->setObjectName("CmbIntra");
  CmbIntra->setToolTip("Seleccione el Tipo de Venta");
  CmbIntra->addItems(listados::TiposVenta());
  CmbIntra->installEventFilter(this);
  tl->addWidget(CmbIntra);
  derecha->addWidget(tipo);
  auto* estados = new QGroupBox(" Tipo a Listar", this);
  auto* el = new QGridLayout(estados);
  const char* nombresEstado[] = {"Sin Emi&tir", "&Pagadas", "&Devueltas", "De&bidas", "Contabilizadas"};
  for (int i = 0; i < 5; ++i) {
    Chkop[i] = new QCheckBox(nombresEstado[i], estados);
    Chkop[i]->setObjectName(QString("Chkop(%1)").arg(i));
    el->addWidget(Chkop[i], i / 3, i % 3);
  }
  chkEstado = new QCheckBox(QString::fromUtf8("¿Ocultar estado?"), estados);
  chkEstado->setObjectName("chkEstado");
  chkEstado->setToolTip("Mostrar el estado");
  el->addWidget(chkEstado, 1, 2);
  derecha->addWidget(estados);
  auto* orden = new QGroupBox(QString::fromUtf8(" Ordenación del listado"), this);
  auto* ol = new QVBoxLayout(orden);
  Lstorden = new QListWidget(orden);
  Lstorden->setObjectName("Lstorden");
  Lstorden->addItems({"1 -Zerorivu.", "2 -Nombre Cliente.", QString::fromUtf8("3 -Cód. Cliente")});
  Lstorden->setMaximumHeight(60);
  Lstorden->installEventFilter(this);
  ol->addWidget(Lstorden);
  derecha->addWidget(orden);

  auto* opciones = new QHBoxLayout;
  v->addLayout(opciones);
  auto* grupo = new QVBoxLayout;
  opciones->addLayout(grupo);
  auto caja = [&](QWidget* padre, const QString& nombre, const QString& rotulo) {
    auto* c = new QCheckBox(rotulo, padre);
    c->setObjectName(nombre);
    return c;
  };
  chkAgrAgente = caja(this, "chkAgrAgente", "Agrupar por Agente.");
  chkAgrCli = caja(this, "chkAgrCli", "Agrupar por Cliente.");
  chkTotCli = caja(this, "chkTotCli", "Totalizar por cliente");
  auto* pro = new QGroupBox(" Zerorivu Proforma", this);
  chkProforma = caja(pro, "chkProforma", "Sacar Zerorivu Proforma");
  (new QVBoxLayout(pro))->addWidget(chkProforma);
  for (QWidget* w : std::initializer_list<QWidget*>{chkAgrAgente, chkAgrCli, chkTotCli, pro}) grupo->addWidget(w);
  fraEntregas = new QGroupBox(" Entregas a Cuenta", this);
  fraEntregas->setObjectName("fraEntregas");
  ChkEntregas = caja(fraEntregas, "ChkEntregas", "I&ncluir");
  chkNegativos = caja(fraEntregas, "chkNegativos", "Solo &Negativos");
  auto* fl = new QVBoxLayout(fraEntregas);
  fl->addWidget(ChkEntregas);
  fl->addWidget(chkNegativos);
  opciones->addWidget(fraEntregas);
  fraExpe = new QGroupBox(" Relacionar Expedientes", this);
  fraExpe->setObjectName("fraExpe");
  chkExpe = caja(fraExpe, "chkExpe", "I&ncluir");
  chKDesglose = caja(fraExpe, "chKDesglose", "D&esglose Valores");
  chkSuplid = caja(fraExpe, "chkSuplid", "&Sin Tasas");
  chkMarca = caja(fraExpe, "chkMarca", "&Marca/Modelo");
  chkBastidor = caja(fraExpe, "chkBastidor", "&Bastidor");
  txtComentario = new QComboBox(fraExpe);
  txtComentario->setObjectName("txtComentario");
  txtComentario->setEditable(true);
  txtComentario->setInsertPolicy(QComboBox::NoInsert);
  txtComentario->lineEdit()->installEventFilter(this);
  connect(txtComentario->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) {
      const int pos = txtComentario->lineEdit()->cursorPosition();
      txtComentario->lineEdit()->setText(t.toUpper());
      txtComentario->lineEdit()->setCursorPosition(pos);
    }
  });
  txtFPago = new TnControl::txtFec(fraExpe);
  txtFPago->setObjectName("txtFPago");
  txtFPago->setMiformato("dd/mm/yy");
  auto* xl = new QGridLayout(fraExpe);
  QWidget* cajas[] = {chkExpe, chKDesglose, chkSuplid, chkMarca, chkBastidor};
  for (int i = 0; i < 5; ++i) xl->addWidget(cajas[i], i / 3, i % 3);
  xl->addWidget(txtComentario, 2, 0, 1, 2);
  xl->addWidget(txtFPago, 2, 2);
  opciones->addWidget(fraExpe);

  // Each box's click: its new state into the logic, its rule, the result back.
  const std::pair<QCheckBox*, void (FrmlemiLogica::*)()> reglas[] = {
      {chkAgrAgente, &FrmlemiLogica::ClickAgrAgente}, {chkAgrCli, &FrmlemiLogica::ClickAgrCli},
      {ChkEntregas, &FrmlemiLogica::ClickEntregas},   {chkExpe, &FrmlemiLogica::ClickExpe},
      {chKDesglose, &FrmlemiLogica::ClickDesglose},   {chkSuplid, &FrmlemiLogica::ClickSinTasas},
      {chkMarca, &FrmlemiLogica::ClickMarca}};
  for (const auto& [c, regla] : reglas)
    connect(c, &QCheckBox::clicked, this, [this, r = regla] {
      if (mostrando_) return;
      Recoge();
      (logica_.*r)();
      Muestra();
    });

  auto* botones = new QHBoxLayout;
  v->addLayout(botones);
  Boton(botones, "Cmdaceptar", "&Pantalla", "Comenzar el listado", [this] { Pantalla(); });
  Boton(botones, "cmdImprimir", "&Impresora", {}, [this] { Impresora(); });
  Boton(botones, "CmdVisPrev", "Vista previa", "Comenzar el listado", [this] { VistaPrevia(); });
  Boton(botones, "Cmdsalir", "&Salir", "Salir de la pantalla", [this] { close(); });
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmlemi::Muestra() {
  mostrando_ = true;
  const listados::PantallaLemi& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    Txtfac[i]->setText(p.r.fac[i]);
    Txtcli[i]->setText(p.r.cli[i]);
    Txtage[i]->setText(p.r.age[i]);
    Txtfec[i]->setValue(p.r.fec[i]);
  }
  Txtser1->setText(p.r.ser[0]);
  Txtser2->setText(p.r.ser[1]);
  CmbIntra->setCurrentIndex(p.CmbIntra);
  for (int i = 0; i < 5; ++i) Chkop[i]->setChecked(p.Chkop[i]);
  chkEstado->setChecked(p.chkEstado);
  Lstorden->setCurrentRow(p.Lstorden);
  const std::tuple<QCheckBox*, bool, bool> estado[] = {
      {chkAgrAgente, p.chkAgrAgente, true},       {chkAgrCli, p.chkAgrCli, true},
      {chkTotCli, p.chkTotCli, p.chkTotCliEnabled}, {chkProforma, p.chkProforma, p.chkProformaEnabled},
      {ChkEntregas, p.ChkEntregas, true},         {chkNegativos, p.chkNegativos, p.chkNegativosEnabled},
      {chkExpe, p.chkExpe, p.chkExpeEnabled},     {chKDesglose, p.chKDesglose, p.chKDesgloseEnabled},
      {chkSuplid, p.chkSuplid, p.chkSuplidEnabled}, {chkMarca, p.chkMarca, p.chkMarcaEnabled},
      {chkBastidor, p.chkBastidor, p.chkBastidorEnabled}};
  for (const auto& [c, marcado, activo] : estado) {
    c->setChecked(marcado);
    c->setEnabled(activo);
  }
  fraEntregas->setEnabled(p.fraEntregasEnabled);
  fraExpe->setEnabled(p.fraExpeEnabled);
  txtComentario->clear();
  txtComentario->addItems(p.txtComentario);
  txtComentario->setCurrentIndex(p.comentarioElegido);
  if (p.comentarioElegido < 0) txtComentario->setEditText({});
  txtComentario->setVisible(p.comentarioVisible);
  txtFPago->setVisible(p.comentarioVisible);
  txtFPago->setValue(p.txtFPago);
  txtConce->setText(p.txtConce);
  txtConce->setVisible(p.conceptoVisible);
  LblConce->setVisible(p.conceptoVisible);
  mostrando_ = false;
}

void Frmlemi::Recoge() {
  listados::PantallaLemi& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    p.r.fac[i] = Txtfac[i]->text();
    p.r.cli[i] = Txtcli[i]->text();
    p.r.age[i] = Txtage[i]->text();
    p.r.fec[i] = Txtfec[i]->Value();
  }
  p.r.ser[0] = Txtser1->text();
  p.r.ser[1] = Txtser2->text();
  p.CmbIntra = std::max(0, CmbIntra->currentIndex());
  for (int i = 0; i < 5; ++i) p.Chkop[i] = Chkop[i]->isChecked();
  p.chkEstado = chkEstado->isChecked();
  p.Lstorden = std::max(0, Lstorden->currentRow());
  p.chkAgrAgente = chkAgrAgente->isChecked();
  p.chkAgrCli = chkAgrCli->isChecked();
  p.chkTotCli = chkTotCli->isChecked();
  p.chkProforma = chkProforma->isChecked();
  p.ChkEntregas = ChkEntregas->isChecked();
  p.chkNegativos = chkNegativos->isChecked();
  p.chkExpe = chkExpe->isChecked();
  p.chKDesglose = chKDesglose->isChecked();
  p.chkSuplid = chkSuplid->isChecked();
  p.chkMarca = chkMarca->isChecked();
  p.chkBastidor = chkBastidor->isChecked();
  p.comentarioElegido = txtComentario->currentIndex();
  p.txtFPago = txtFPago->Value();
  p.txtConce = txtConce->text();
}

void Frmlemi::Corre(bool preliminar, bool soloTabla) {
  Recoge();
  try {
    if (soloTabla) {
      logica_.VistaPrevia();
    } else if (logica_.ImprimeListado(preliminar, false, this) == FrmlemiLogica::Resultado::Detenido) {
      Chkop[0]->setFocus();
      return;
    }
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
}

void Frmlemi::Pantalla() { Corre(true, false); }
void Frmlemi::Impresora() { Corre(false, false); }
void Frmlemi::VistaPrevia() { Corre(true, true); }

bool Frmlemi::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && o == Lstorden) Lstorden->setStyleSheet("background-color: rgb(192,255,255);");
  if (e->type() == QEvent::FocusOut && o == Lstorden) Lstorden->setStyleSheet("background-color: white;");
  if (e->type() != QEvent::KeyPress) return VentanaListado::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return VentanaListado::eventFilter(o, e);
  if (o == txtComentario->lineEdit()) {
    Recoge();
    logica_.EntraComentario(txtComentario->currentText());
    Muestra();
    focusNextChild();
    return true;
  }
  if (o == CmbIntra) {
    Lstorden->setFocus();
    return true;
  }
  if (o == Lstorden) {
    focusNextChild();
    return true;
  }
  QObject* campos[6] = {Txtcli[0], Txtcli[1], Txtage[0], Txtage[1], Txtser1, Txtser2};
  for (int n = 0; n < 6; ++n) {
    if (o != campos[n]) continue;
    Recoge();
    const bool pasa = logica_.ValidaCampo(n);
    Muestra();
    if (!pasa) return true;  // the focus stays
  }
  return VentanaListado::eventFilter(o, e);
}

Frmlemi* Frmlemi::Abre(QWidget* parent) {
  static QPointer<Frmlemi> unica;
  if (!unica) {
    unica = new Frmlemi(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
