// Forms 06 and 05 over a company: the window's lists by the key condition of
// each form, its marks, the complementary frame, the form 05 date rule, the
// one-case close, and the run's files, list and stop at a failing case file.

#include "traffic/DatosVehiculoPrueba.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "taxforms/frmMod06.h"
#include "taxforms/frmMod620.h"
#include "traffic/vehicledata/frmSop576.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using testing_support::ScriptedMessages;

const QDate kDia(2021, 3, 5);

struct Matriculas : datos_vehiculo::Datos {
  Matriculas() {
    principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave) VALUES (1, 'TURISMO', '40')");
    persona("11111111H", 0, "PEREZ", "GIL", "ANA");
    persona("22222222J", 0, "LOPEZ", "RIO", "LUIS");
    cliente(1, "11111111H");
    cliente(2, "22222222J");
    gestion(30, 3);
    // 10 and 11: same client, both new (the second file gets "_2"); 12 an
    // empty key (form 05 only); 13 a Null key (neither); 14 no vehicle type.
    for (int n : {10, 11, 12, 13, 14}) {
      const QString ref = QString("M%1").arg(n);
      expediente(n, n == 12 ? 2 : 1, 30, ref, kDia, 3);
      matriculacion(n, ref, kDia, kDia);
      coche(ref, kDia);
      if (n != 14) bd().execute("UPDATE Referen SET Ref_TVeh = 1, Ref_Obser = '03' WHERE Ref_cod = ?", {ref});
    }
    bd().execute("UPDATE DocMat SET Mat_ClaveF = 'E1', Mat_VNuevo = 'N', Mat_BImpo = 20000.005, Mat_Gravamen = 4.75");
    bd().execute("UPDATE DocMat SET Mat_ClaveF = '' WHERE Mat_Exp = 12");
    bd().execute("UPDATE DocMat SET Mat_ClaveF = NULL WHERE Mat_Exp = 13");
    MMain::CodEmpresa = 7;
    carpeta = paths::local("c:\\AEAT\\06");
    QDir().mkpath(carpeta);
    frmMod06::Hoy() = [] { return kDia; };
    Mod06::Ganchos().Ahora = [] { return QDateTime(kDia, QTime(10, 30)); };
    Mod06::Ganchos().MuestraLista = [this](const QString& f) {
      QFile l(f);
      if (l.open(QIODevice::ReadOnly)) lista = QString::fromLatin1(l.readAll());
    };
  }
  ~Matriculas() {
    frmMod06::Hoy() = [] { return QDate::currentDate(); };
    Mod06::Ganchos().Ahora = [] { return QDateTime::currentDateTime(); };
  }
  QString marcas() {
    QString r;
    for (int n : {10, 11, 12, 13, 14})
      r += QString::number(valor("SELECT Marca FROM Expedien WHERE Exp_num = ?", {n}).toInt());
    return r;
  }
  QString carpeta, lista;
};

void rango(frmMod06& w, int ini, int fin) {
  w.txtExpeIni->setText(QString::number(ini));
  w.txtExpeFin->setText(QString::number(fin));
  w.txtFInicio->setValue(kDia);
  w.txtFFin->setValue(kDia);
}

TEST(VentanaModelo06, EachFormListsByItsKeyConditionAndMarksOnlyTheListed) {
  Matriculas e;
  ScriptedMessages msgs;
  for (const auto& [modelo, listados] : std::vector<std::pair<QString, int>>{{"06", 3}, {"05", 4}}) {
    SCOPED_TRACE(modelo.toStdString());
    frmMod06 w(modelo);
    rango(w, 10, 14);
    ASSERT_TRUE(w.CargaExpedientes());
    EXPECT_EQ(w.tdbgExp->filas(), listados);
    EXPECT_EQ(e.marcas(), "00000");
    w.cmdMarcar->setCheckState(Qt::Checked);
    w.Marcar();
    EXPECT_EQ(e.marcas(), modelo == "06" ? "11001" : "11101");
    EXPECT_EQ(w.cmdMarcar->text(), "Desmarcar &todos");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Generación Modelo 06 (Solicitud de exención o no sujección)."));
    if (modelo == "05") {
      EXPECT_TRUE(w.fraDecComp->isHidden());
      EXPECT_TRUE(w.Opt[0]->isHidden());
      trafico_prueba::pantallazo(w, "frmMod06.png");
    }
    w.cmdMarcar->setCheckState(Qt::Unchecked);
    w.Marcar();
    EXPECT_EQ(e.marcas(), "00000");
  }
}

TEST(VentanaModelo06, TheRunWritesEachFileOnceListsThemAndStopsAtAFailingCaseFile) {
  Matriculas e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  frmMod06 w("06");
  rango(w, 10, 14);
  ASSERT_TRUE(w.CargaExpedientes());
  w.cmdMarcar->setCheckState(Qt::Checked);
  w.Marcar();
  w.Exportar();
  const QStringList esperados = {e.carpeta + "/06P_NUEVO_11111111H_PEREZ_GIL_ANA.txt",
                                 e.carpeta + "/06P_NUEVO_11111111H_PEREZ_GIL_ANA_2.txt"};
  EXPECT_EQ(w.ultimo.ficheros, esperados);
  EXPECT_TRUE(w.ultimo.error.contains("14")) << w.ultimo.error.toStdString();
  ASSERT_FALSE(msgs.asked().empty());
  EXPECT_TRUE(msgs.last().text.contains("Expediente 14")) << msgs.last().text.toStdString();
  for (const QString& f : esperados) {
    QFile r(f);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly)) << f.toStdString();
    const QByteArray b = r.readAll();
    EXPECT_EQ(b.size(), 1517);
    EXPECT_TRUE(b.startsWith("<T00601>006I")) << b.left(12).toStdString();
    // 20000.005 rounds to 20000.01; the case reference at 1226.
    EXPECT_EQ(b.mid(8 + 1086, 13), "0000002000001");
    EXPECT_EQ(b.mid(8 + 1225, 4), QByteArray(f.endsWith("_2.txt") ? "11 M" : "10 M"));
  }
  const QString raya(70, '-');
  EXPECT_EQ(e.lista, "\r\n\r\n\r\n" + raya + "\r\n          LISTADO DE FICHEROS GENERADOS. 05/03/2021  10:30\r\n" +
                         raya + "\r\n\r\n" + esperados.join("\r\n") + "\r\n");
  EXPECT_FALSE(QFile::exists(Mod06::FicheroLista()));
  // The export refreshed the list: every listed case file is unmarked.
  EXPECT_EQ(e.marcas(), "00000");
}

TEST(VentanaModelo06, FormFiveFromFebruaryTwentyTwentyOneOneCaseCloseAndComplementary) {
  Matriculas e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  {
    frmMod06::Hoy() = [] { return QDate(2021, 1, 31); };
    frmMod06 w("05");
    w.show();
    EXPECT_FALSE(w.Activa());
    EXPECT_TRUE(msgs.last().text.startsWith("Para realizar un Modelo 05 debe de ir al programa del ejercicio 2020"));
    EXPECT_FALSE(w.isVisible());
    frmMod06::Hoy() = [] { return QDate(2021, 2, 1); };
    frmMod06 w2("05");
    w2.show();
    EXPECT_TRUE(w2.Activa());
    EXPECT_TRUE(w2.isVisible());
  }
  frmMod06::Hoy() = [] { return kDia; };
  {
    // Case file 13 has a Null key: form 06 has nothing to list and closes.
    msgs.clear();
    frmMod06 w("06");
    w.NExp = 13;
    w.FecGes = kDia;
    w.show();
    EXPECT_FALSE(w.Activa());
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("Falta la clave de exención en el expediente."));
    EXPECT_FALSE(w.isVisible());
  }
  {
    frmMod06 w("06");
    w.NExp = 10;
    w.FecGes = kDia;
    w.txtNJust->setText("OLD");
    EXPECT_TRUE(w.Activa());
    EXPECT_EQ(e.marcas(), "10000");
    EXPECT_TRUE(w.fraDecComp->isEnabled());
    EXPECT_TRUE(w.txtNJust->text().isEmpty());
    w.txtNJust->setText("J1");
    w.txtExpeFin->setText("11");
    w.HabilitaComplementaria();
    EXPECT_FALSE(w.fraDecComp->isEnabled());
    EXPECT_EQ(w.txtNJust->text(), "J1");
  }
  {
    // An empty folder box fails the folder check.
    frmMod06 w("06");
    w.Txtrinter->setText("  ");
    EXPECT_FALSE(w.CompruebaCarpeta());
  }
}

// The folder button of both tax-form windows goes through the model 576
// window's browser: its title, the folder chosen, and a cancel that empties
// the box.
TEST(VentanaModelo06, TheFolderButtonOfBothWindowsAndItsCancel) {
  Matriculas e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  QStringList titulos;
  QString respuesta;
  auto anterior = Mutilidades::PonSelectorCarpeta([&](QWidget*, const QString& t) {
    titulos << t;
    return respuesta;
  });
  frmMod06 w06("06");
  frmMod620 w620("R");
  const std::vector<std::pair<TnControl::txtLetras*, QPushButton*>> ventanas{{w06.Txtrinter, w06.cmdLupa},
                                                                             {w620.Txtrinter, w620.cmdLupa}};
  for (const auto& [caja, boton] : ventanas) {
    respuesta = "/tmp/elegida";
    boton->click();
    EXPECT_EQ(caja->text(), "/tmp/elegida");
    respuesta.clear();
    boton->click();
    EXPECT_EQ(caja->text(), "");
  }
  Mutilidades::PonSelectorCarpeta(anterior);
  EXPECT_EQ(titulos, QStringList(4, QString::fromUtf8("Ruta Presentación Telemática:")));
}

}  // namespace
