// The delivery-note import window: the settings of the timed import (mode
// "C") and the manual import of one workbook (mode "I"), with screenshots.

#include "exchange/workbooks/FrmImportaAlbLogica.h"
#include "exchange/workbooks/ModImportaAlbaran.h"
#include "exchange/workbooks/frmImportaAlb.h"
#include "foundation/Estado.h"
#include "foundation/ModOffice.h"
#include "ini/Ficini.h"
#include "support/EmpresaPrueba.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace exchange::workbooks;
namespace M = exchange::workbooks::ModImportaAlbaran;

namespace {

const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");

class FrmImportaAlbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guardados_ = M::Ganchos();
    M::Ganchos().Progreso = [](const QString&) {};
    M::Ganchos().Ahora = [] { return QDateTime(QDate(2021, 3, 15), QTime(9, 5)); };
    MMain::ImportandoAlbaranes = false;
  }
  void TearDown() override {
    M::Ganchos() = guardados_;
    MMain::ImportandoAlbaranes = false;
    MMain::ImportaAlbaranesLemar = false;
  }
  FrmImportaAlbLogica logica(const QString& tipo) {
    FrmImportaAlbLogica l(tipo);
    l.Pregunta = [this](const QString& t) {
      preguntas << t;
      return respuesta;
    };
    l.Aviso = [this](const QString& t) { avisos << t; };
    l.Carga();
    return l;
  }
  QString clave(const QString& k) { return Ficini::LeerValorIni("Emp7", k, kIni); }

  empresa_prueba::Empresa e;
  QTemporaryDir carpeta;
  QStringList preguntas, avisos;
  bool respuesta = true;

 private:
  M::Entorno guardados_;
};

TEST_F(FrmImportaAlbTest, AjustesDeLaImportacionProgramada) {
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", carpeta.path(), kIni));
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "tiempoImporAlb", "5", kIni));
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ActImporAlb", "1", kIni));
  FrmImportaAlbLogica l = logica("C");
  EXPECT_EQ(l.txtRuta, carpeta.path());
  EXPECT_EQ(l.txtTiempo, 5);
  EXPECT_TRUE(l.chkActivar);

  // Switched on with 0 minutes: the message, nothing saved.
  l.txtTiempo = 0;
  EXPECT_FALSE(l.Guarda());
  EXPECT_EQ(avisos.value(0), QString::fromUtf8("Si tiene marcada la opción de importación automatizada, debe "
                                               "poner un tiempo de espera superior al minuto."));
  EXPECT_EQ(l.Foco, "txtTiempo");
  EXPECT_EQ(clave("tiempoImporAlb"), "5");

  // A missing folder: No empties the box; Yes creates it and saves.
  const QString nueva = carpeta.filePath("nueva");
  l.txtTiempo = 12;
  l.txtRuta = nueva;
  respuesta = false;
  EXPECT_FALSE(l.Guarda());
  EXPECT_EQ(preguntas.value(0), QString::fromUtf8("La carpeta de importación no existe.\r\n¿Desea crearla?"));
  EXPECT_TRUE(l.txtRuta.isEmpty());
  respuesta = true;
  l.txtRuta = nueva;
  l.chkActivar = false;
  // A folder import running meanwhile keeps its flag.
  MMain::ImportandoAlbaranes = true;
  EXPECT_TRUE(l.Guarda());
  EXPECT_TRUE(QFileInfo(nueva).isDir());
  EXPECT_EQ(clave("ImporAlb"), nueva);
  EXPECT_EQ(clave("tiempoImporAlb"), "12");
  EXPECT_EQ(clave("ActImporAlb"), "0");
  EXPECT_TRUE(MMain::ImportandoAlbaranes);
  EXPECT_TRUE(l.Tag.isEmpty());
}

TEST_F(FrmImportaAlbTest, ImportacionManual) {
  FrmImportaAlbLogica l = logica("I");
  l.txtRFic.clear();
  EXPECT_FALSE(l.Importa());
  EXPECT_EQ(avisos.value(0), QString::fromUtf8("El fichero de importación no existe"));

  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_tar, Cli_ser) "
                 "VALUES (5, 'B5', 0, 0, 1, '01')");
  const QString ruta = carpeta.filePath("pedidos.xlsx");
  {
    ModOffice::LibroExcel libro(ruta);
    ModOffice::HojaExcel& h = libro.AnadeHoja("Albaranes");
    h.Texto(1, 1, "Cliente");
    h.Numero(2, 1, 5);
    h.Numero(2, 6, 0);
    h.Numero(2, 13, 0);
    h.Fecha(2, 14, QDate(2021, 3, 2).startOfDay());
    libro.Guarda();
  }
  l.txtRFic = ruta;
  l.txtNomHoja = "albaranes";
  // Refused while the timed import runs.
  MMain::ImportandoAlbaranes = true;
  EXPECT_FALSE(l.Importa());
  EXPECT_EQ(avisos.value(1), QString::fromUtf8("Hay una importación de albaranes en curso."));
  EXPECT_EQ(e.cuenta("CabAlb"), 0);
  MMain::ImportandoAlbaranes = false;

  EXPECT_TRUE(l.Importa());
  EXPECT_EQ(e.cuenta("CabAlb"), 1);
  EXPECT_TRUE(QFileInfo::exists(carpeta.filePath("Traspasados/pedidos-Importado20210315-0905.xlsx")));
  EXPECT_EQ(clave("FicImporAlb"), carpeta.path() + "/");
  EXPECT_FALSE(MMain::ImportandoAlbaranes);
}

// The three-sheet variant: the manual import reads the sheets by name and
// shows its progress in the window's label.
TEST_F(FrmImportaAlbTest, ImportacionManualDeTresHojas) {
  MMain::ImportaAlbaranesLemar = true;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_tar, Cli_ser) "
                 "VALUES (5, 'B5', 0, 0, 1, '01')");
  const QString ruta = carpeta.filePath("completo.xlsx");
  {
    ModOffice::LibroExcel libro(ruta);
    libro.AnadeHoja("Clientes").Texto(1, 1, "Codigo");
    libro.AnadeHoja("Conceptos").Texto(1, 1, "Codigo");
    ModOffice::HojaExcel& h = libro.AnadeHoja("Albaranes");
    h.Texto(1, 1, "Numero");
    for (int f = 2; f <= 3; ++f) {
      h.Numero(f, 1, 40);
      h.Fecha(f, 2, QDate(2021, 3, 2).startOfDay());
      h.Numero(f, 4, 5);
      h.Numero(f, 9, 1);
      h.Numero(f, 10, 2.5);
    }
    libro.Guarda();
  }
  FrmImportaAlbLogica l = logica("I");
  QStringList etiquetas;
  l.Etiqueta = [&](const QString& t) { etiquetas << t; };
  l.txtRFic = ruta;
  l.txtNomHoja = "no se lee";
  EXPECT_TRUE(l.Importa());
  MMain::ImportaAlbaranesLemar = false;
  EXPECT_EQ(e.cuenta("CabAlb"), 1);
  EXPECT_EQ(e.cuenta("LinAlb"), 2);
  EXPECT_EQ(e.valor("SELECT Alb_Cod FROM CabAlb").toInt(), 40);
  EXPECT_EQ(etiquetas, (QStringList{QString::fromUtf8("Importando albarán: 40"), QString::fromUtf8("Importando albarán: 40")}));
}

TEST_F(FrmImportaAlbTest, VentanaEnSusDosModos) {
  frmImportaAlb c("C");
  EXPECT_FALSE(c.picConf->isHidden());
  EXPECT_TRUE(c.picImpor->isHidden());
  EXPECT_TRUE(c.cmdImportar->isHidden());
  EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Importación de Albaranes"));
  c.show();
  c.grab().save(QCoreApplication::applicationDirPath() + "/frmImportaAlb-C.png");
  c.txtTiempo->setValue(40);
  EXPECT_EQ(c.txtTiempo->value(), 30);
  c.reject();
  EXPECT_EQ(c.logica().Tag, "ESC");

  frmImportaAlb i("I");
  EXPECT_TRUE(i.picConf->isHidden());
  EXPECT_FALSE(i.picImpor->isHidden());
  EXPECT_TRUE(i.cmdGuardar->isHidden());
  i.show();
  i.grab().save(QCoreApplication::applicationDirPath() + "/frmImportaAlb-I.png");
}

}  // namespace
