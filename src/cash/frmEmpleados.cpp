#include "cash/frmEmpleados.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmEmpleados::frmEmpleados(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmEmpleados");
  setWindowTitle(QStringLiteral("Mantenimiento de Empleados"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(QStringLiteral("<b>Empleados</b> - Mantenimiento de empleados"), this);
  v->addWidget(cab);
  TnTool1 = new TnControl1::Tntool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption(QStringLiteral("Situarse"));
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);
  tdbEmp = new ui::grid::TnGrid(this);
  tdbEmp->setObjectName("tdbEmp");
  tdbEmp->setConexion(&MMain::ConexionBDEmpresa());
  auto col = [](const char* campo, const QString& titulo, int ancho, Qt::Alignment alineacion = {}) {
    ui::grid::ColumnaGrid c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = titulo;
    c.ancho = ancho;
    c.alineacion = alineacion;
    return c;
  };
  tdbEmp->setColumnas({col("Emp_Cod", QStringLiteral("Código"), 60, Qt::AlignRight),
                       col("Emp_Nom", QStringLiteral("Empleado"), 260), col("Emp_Tel", QStringLiteral("Teléfono"), 110),
                       col("Emp_Cta", QStringLiteral("Cta Ctbl"), 100)});
  tdbEmp->setToolTip(QStringLiteral("Modificar: [ENTER] ó Doble Click. Añadir: [INSERT]. Eliminar: [SUPR]"));
  v->addWidget(tdbEmp, 1);
  fraDat = new QGroupBox(this);
  fraDat->setObjectName("fraDat");
  auto* g = new QGridLayout(fraDat);
  auto campo = [&](TnControl::txtLetras*& c, const char* nombre, const QString& etiqueta, int largo, int fila) {
    c = new TnControl::txtLetras(fraDat);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setTipotexto(0);
    c->installEventFilter(this);
    g->addWidget(new QLabel(etiqueta, fraDat), fila, 0);
    g->addWidget(c, fila, 1);
  };
  campo(Txtcod, "Txtcod", QStringLiteral("Código"), 3, 0);
  campo(txtNom, "txtNom", QStringLiteral("Nombre"), 100, 1);
  campo(txtTel, "txtTel", QStringLiteral("Teléfono"), 20, 2);
  campo(txtCtaCtb, "txtCtaCtb", QStringLiteral("Cta Ctbl"), 20, 3);
  v->addWidget(fraDat);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  resize(600, 420);

  connect(TnTool1, &TnTool::BotAna, this, &frmEmpleados::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &frmEmpleados::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &frmEmpleados::Borrar);
  connect(TnTool1, &TnTool::BotGra, this, &frmEmpleados::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, &frmEmpleados::Salir);
  connect(TnTool1, &TnTool::BotBot1, this, &frmEmpleados::Situarse);
  connect(tdbEmp, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) { logica_.setActual(fila); });
  connect(tdbEmp, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (TnTool1->BotonActivo(3)) Modificar();
  });
  connect(tdbEmp, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (TnTool1->BotonActivo(3)) Modificar();
  });
  connect(tdbEmp, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && TnTool1->BotonActivo(2)) Anadir();
    else if (k == Qt::Key_Delete && TnTool1->BotonActivo(4)) Borrar();
    else return;
    k = 0;
  });
  Comun05::PintaFormulario(this, "Z");
}

bool frmEmpleados::Inicia() {
  logica_.Cod = Cod;
  if (!logica_.Abre()) return false;
  muestra();
  return true;
}

void frmEmpleados::muestra() {
  const bool editando = logica_.modo() != frmEmpleadosLogica::Modo::Browse;
  fraDat->setVisible(editando);
  tdbEmp->setEnabled(!editando);
  if (editando) {
    Txtcod->setText(logica_.txtCod);
    txtNom->setText(logica_.txtNom);
    txtTel->setText(logica_.txtTel);
    txtCtaCtb->setText(logica_.txtCtaCtb);
    Txtcod->setEnabled(logica_.codEditable);
    txtNom->setEnabled(logica_.nomEditable);
    txtTel->setEnabled(logica_.telEditable);
    txtCtaCtb->setEnabled(logica_.ctaEditable);
    TnTool1->Habilita(false, false, logica_.anadiendo());
    TnTool1->HabiAux(false, 1);
    (logica_.codEditable ? Txtcod : txtNom)->setFocus();
  } else {
    tdbEmp->Abrir(QStringLiteral("SELECT Emp_Cod, Emp_Nom, Emp_Tel, Emp_Cta FROM Empleados ORDER BY Emp_Cod"));
    if (logica_.Actual() >= 0) tdbEmp->setRow(logica_.Actual());
    TnTool1->Habilita(true, logica_.Lista().empty());
    TnTool1->HabiAux(true, 1);
    tdbEmp->setFocus();
  }
}

void frmEmpleados::leeCampos() {
  logica_.txtCod = Txtcod->text();
  logica_.txtNom = txtNom->text();
  logica_.txtTel = txtTel->text();
  logica_.txtCtaCtb = txtCtaCtb->text();
}

void frmEmpleados::Anadir() {
  logica_.Anadir();
  muestra();
}

void frmEmpleados::Modificar() {
  if (logica_.Modificar()) muestra();
}

void frmEmpleados::Borrar() {
  logica_.Borrar();
  muestra();
}

void frmEmpleados::Grabar() {
  leeCampos();
  bool cerrar = false;
  const bool validado = logica_.Grabar(cerrar) || logica_.modo() == frmEmpleadosLogica::Modo::Browse;
  if (cerrar) {
    accept();
    return;
  }
  if (validado) muestra();
}

void frmEmpleados::Situarse() {
  if (logica_.Lista().empty()) {
    tdbEmp->setFocus();
    return;
  }
  const seam::Answer a = seam::input(QStringLiteral("Código del Empleado:\n Esc -> Salir"), QStringLiteral("Situarse"));
  const int fila = logica_.Situarse(a.accepted ? a.text : QString());
  if (fila >= 0) tdbEmp->setRow(fila);
  tdbEmp->setFocus();
}

void frmEmpleados::Salir() {
  if (logica_.modo() != frmEmpleadosLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  reject();
}

bool frmEmpleados::EnterCodigo() {
  leeCampos();
  return logica_.ValidaCodigo();
}

void frmEmpleados::EnterCuenta() {
  leeCampos();
  if (!logica_.ValidaCuenta(MMain::DigitosCuenta != 0 ? MMain::DigitosCuenta : 9)) {
    txtCtaCtb->setText(logica_.txtCtaCtb);
    return;
  }
  txtCtaCtb->setText(logica_.txtCtaCtb);
  Grabar();
}

bool frmEmpleados::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Escape) {
      Salir();
      return true;
    }
    if (k == Qt::Key_PageDown && fraDat->isVisible()) {
      Grabar();
      return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Txtcod) {
        if (EnterCodigo()) txtNom->setFocus();
        return true;
      }
      if (o == txtTel) {
        Grabar();
        return true;
      }
      if (o == txtCtaCtb) {
        EnterCuenta();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmEmpleados::Abre() {
  frmEmpleados f;
  if (f.Inicia()) f.exec();
}

QString frmEmpleados::AbreParaCrear(std::int32_t codigo) {
  frmEmpleados f;
  f.Cod = codigo;
  if (f.Inicia()) {
    f.Anadir();
    f.exec();
  }
  return f.property("Tag").toString();
}
