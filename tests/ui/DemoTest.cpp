// A small window that puts the shared controls together, drawn offscreen and
// saved as a picture next to the test program (ui_demo.png) for a visual check.
#include "ui/controls/Fondos.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnCombo.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/Imagenes.h"
#include "ui/dialogs/MsgFrm.h"
#include "ui/controls/TnControl.h"
#include <QTimer>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(Demo, SharedControlsTogether) {
  QWidget w;
  w.setObjectName("FrmDemo");
  w.setWindowTitle("Clientes");
  w.resize(720, 560);
  auto* v = new QVBoxLayout(&w);
  auto* cabecera = new TnControl1::TnCabecera;
  cabecera->setText("Mantenimiento de Clientes");
  v->addWidget(cabecera);
  auto* tool = new TnTool;
  tool->setVisibleAnt(true);
  tool->setVisibleSig(true);
  tool->setVisibleBot1(true);
  tool->setBot1Caption("V Previa");
  tool->setBot1Img(10);
  tool->Habilita(true);
  v->addWidget(tool);

  auto* marco = new QGroupBox("Datos");
  auto* form = new QFormLayout(marco);
  auto* codigo = new TnControl::txtNum;
  codigo->setEnteros(6);
  codigo->setText("1024");
  form->addRow("Código", codigo);
  auto* nombre = new TnControl::txtLetras;
  nombre->setText("TRANSPORTES DEL NORTE S.L.");
  nombre->setLupa(true);
  form->addRow("Nombre", nombre);
  auto* alta = new TnControl::txtFec;
  alta->setValue(QDate(2021, 12, 16));
  form->addRow("Fecha alta", alta);
  auto* tipo = new tnACombo::AdoCombo;
  tipo->setFilas({{"1", "Particular"}, {"2", "Empresa"}});
  tipo->setBoundText("2");
  form->addRow("Tipo", tipo);
  auto* forma = new TnCombo;
  forma->AddItem("Contado");
  forma->AddItem("Recibo 30 días");
  forma->setListIndex(1);
  forma->setBorderColor(0x00808080);
  form->addRow("Forma de pago", forma);
  auto* baja = new TnControl::TnCheck;
  baja->setText("De baja");
  form->addRow("", baja);
  v->addWidget(marco);
  // A tab control with the solid background the case-file windows give theirs.
  auto* ficha = new QTabWidget;
  ficha->setObjectName("Ficha");
  auto* pagina = new QWidget;
  auto* fp = new QFormLayout(pagina);
  fp->addRow("Matrícula", new TnControl::txtLetras);
  ficha->addTab(pagina, "Vehículo");
  ficha->addTab(new QWidget, "Expediente");
  ModSubClassing::FondoSolido(ficha, 0x00C7D0D4);
  ModSubClassing::Enganchar(ficha);
  v->addWidget(ficha);

  auto* linea = new TnLinea;
  linea->setMinimumHeight(4);
  v->addWidget(linea);
  auto* fila = new QHBoxLayout;
  auto* tile = new TnBotSiga;
  tile->setFixedSize(94, 55);
  tile->setCaption("Nuevo");
  tile->setPicture(ui::imagenes::iconoBarra(1).scaled(24, 24));
  fila->addWidget(tile);
  auto* aceptar = new TnBotSiga;
  aceptar->setFixedSize(81, 26);
  aceptar->setFondoBoton(true);
  aceptar->setAlineacionImagen(1);
  aceptar->setCaption("Aceptar");
  aceptar->setPicture(ui::imagenes::lbot(12));
  fila->addWidget(aceptar);
  auto* tip = new Tntip;
  tip->setFixedSize(4005 / 15, 1260 / 15);
  tip->setTitulo("Alerta Cuenta: 430000001");
  tip->setTexto("Cliente con recibos devueltos.");
  tip->setTipoIcono(1);
  fila->addWidget(tip);
  fila->addStretch();
  v->addLayout(fila);
  auto* progreso = new TnControl1::TnProgreso;
  progreso->setValue(40);
  v->addWidget(progreso);
  auto* ayuda = new TnControl::TnMensa;
  ayuda->setObjectName("tnAyu");
  ayuda->setText("Nombre fiscal del cliente");
  v->addWidget(ayuda);
  Comun05::PintaFormulario(&w, "G");

  w.show();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("ui_demo.png");
  ASSERT_TRUE(shot.save(ruta));
  EXPECT_GT(QFileInfo(ruta).size(), 0);
}

TEST(Demo, MessageBalloon) {
  MsgFrm frm;
  int factor = 0;
  QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("msgfrm_demo.png");
  QTimer::singleShot(0, [&] {
    MsgFrm* f = MsgFrm::actual();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->grab().save(ruta));
    f->boton(1)->click();
  });
  EXPECT_EQ(frm.msg_Box("¿Desea borrar el cliente 1024 TRANSPORTES DEL NORTE S.L.? Se borrarán también sus direcciones.",
                        292, "Zerorivu", false, "", "", "", 0, 900, 700, "", factor),
            7);
  EXPECT_EQ(frm.estiloCola(), 1);
}
