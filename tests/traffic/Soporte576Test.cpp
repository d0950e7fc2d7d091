// The model 576 run: the selection of registrations, the marks the window
// writes (1 and 0, by the selection's criteria), the toggle that starts
// indeterminate, the folder question and the call of the writer.

#include "DatosVehiculoPrueba.h"
#include "ini/Ficini.h"
#include "traffic/vehicledata/frmSop576.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using datos_vehiculo::Datos;
using testing_support::ScriptedMessages;

const QDate kDia(2021, 3, 5);

struct Registros : Datos {
  Registros() {
    persona("11111111H", 0, "PEREZ", "GIL", "ANA");
    persona("22222222J", 0, "LOPEZ", "RIO", "LUIS");
    cliente(1, "11111111H");
    cliente(2, "22222222J");
    gestion(30, 3);
    for (int n : {10, 11, 12, 13}) {
      const QString ref = QString("M%1").arg(n);
      expediente(n, n == 11 ? 2 : 1, 30, ref, kDia, 3);
      // 12 was sent already; 13 presented another day.
      matriculacion(n, ref, kDia.addDays(-2), n == 13 ? kDia.addDays(1) : kDia, n == 12 ? "E" : "");
    }
    Mod576::Llamadas().clear();
    // The window's side alone: the writer (installed by the traffic side's
    // start-up, which another test may have run) is replaced by a recorder.
    antes = Mod576::Ganchos().GeneraSoporte576;
    Mod576::Ganchos().GeneraSoporte576 = [](const std::vector<Mod576::Marcado>& filas, QString&, int tipo,
                                            const QString& justificante, double importe, const QString& carpeta) {
      Mod576::Llamadas().push_back({filas, tipo, justificante, importe, carpeta});
    };
  }
  ~Registros() { Mod576::Ganchos().GeneraSoporte576 = antes; }
  decltype(Mod576::Enganches::GeneraSoporte576) antes;
  int marca(int n) { return valor("SELECT Marca FROM Expedien WHERE Exp_num = ?", {n}).toInt(); }
  QString marcas() {
    QString r;
    for (int n : {10, 11, 12, 13}) r += QString::number(marca(n));
    return r;
  }
};

void criterios(frmSop576& w, int ini, int fin, const QDate& d1, const QDate& d2) {
  w.txtExpeIni->setText(QString::number(ini));
  w.txtExpeFin->setText(QString::number(fin));
  w.txtFInicio->setValue(d1);
  w.txtFFin->setValue(d2);
}

TEST(Soporte576, TheFirstSelectionMarksTheUnsentAndLaterOnesUnmarkTheRange) {
  Registros e;
  ScriptedMessages msgs;
  frmSop576 w;
  EXPECT_EQ(w.cmdMarcar->text(), "Desmarcar &todos");  // indeterminate: counts as pressed
  EXPECT_EQ(w.Txtrinter->text(), "C:\\AEAT\\576");
  criterios(w, 10, 13, kDia, kDia);
  ASSERT_TRUE(w.CargaSeleccion());
  EXPECT_EQ(e.marcas(), "1100");  // 12 was sent, 13 is out of the dates
  EXPECT_EQ(w.cmdMarcar->text(), "Marcar &todos");
  EXPECT_FALSE(w.cmdMarcar->isChecked());
  ASSERT_EQ(w.tdbgExp->filas(), 3);
  // "Fecha" shows the registration date; the range filters the presentation date.
  w.tdbgExp->setRow(0);
  EXPECT_EQ(w.tdbgExp->valor("Fecha").toDate(), kDia.addDays(-2));
  EXPECT_EQ(w.tdbgExp->valor("Cliente").toString().simplified(), "PEREZ GIL ANA");
  w.tdbgExp->setRow(2);
  EXPECT_EQ(w.tdbgExp->valor("estado").toString(), "E");
  EXPECT_EQ(w.tdbgExp->texto(6), "Enviado");
  EXPECT_TRUE(w.cmdExportar->isEnabled());
  trafico_prueba::pantallazo(w, "frmSop576.png");

  // With the toggle released, the next selection leaves the range unmarked.
  ASSERT_TRUE(w.CargaSeleccion());
  EXPECT_EQ(e.marcas(), "0000");
  // Mark all marks only the unsent; a sent one is marked by hand.
  w.cmdMarcar->click();
  EXPECT_EQ(w.cmdMarcar->text(), "Desmarcar &todos");
  EXPECT_EQ(e.marcas(), "1100");
  w.tdbgExp->setRow(2);
  w.CambiaMarca();
  EXPECT_EQ(e.marcas(), "1110");
  EXPECT_EQ(w.tdbgExp->valor("NExp").toInt(), 12);
  w.tdbgExp->setRow(0);
  w.CambiaMarca();
  EXPECT_EQ(e.marcas(), "0110");
  EXPECT_EQ(e.cuenta("Expedien WHERE Marca = 1"), 2);  // written 1, never -1

  // The writer gets the marked rows, the kind, the receipt, the amount and
  // the folder (created whole on Yes).
  w.OptTipo[2]->setChecked(true);
  w.txtExpeIni->setText("10");
  w.txtExpeFin->setText("13");
  w.txtNJust->setText("5761234567890");
  w.txtImpDeduc->setText("12,50");
  w.Txtrinter->setText("C:\\AEAT\\576\\LOTES\\2021");
  msgs.button(seam::Yes);
  msgs.allowUnscripted();
  w.Exportar();
  EXPECT_EQ(msgs.asked()[0].text, QString::fromUtf8("No existe el Directorio de presentación telemática.\n¿ Creamos el directorio ?"));
  const QString carpeta = paths::local("C:\\AEAT\\576\\LOTES\\2021");
  EXPECT_TRUE(QDir(carpeta).exists());
  ASSERT_EQ(Mod576::Llamadas().size(), 1u);
  const auto& ll = Mod576::Llamadas()[0];
  ASSERT_EQ(ll.filas.size(), 2u);
  EXPECT_EQ(ll.filas[0].NExp, 11);
  EXPECT_EQ(ll.filas[0].Matricula, "M11");
  EXPECT_EQ(ll.filas[0].Cliente, 2);
  EXPECT_EQ(ll.filas[1].NExp, 12);
  EXPECT_EQ(ll.tipo, 2);
  EXPECT_EQ(ll.justificante, "5761234567890");
  EXPECT_DOUBLE_EQ(ll.importe, 12.5);
  EXPECT_EQ(ll.carpeta, carpeta);
  // A free selection loads again: with an unchanged range every mark goes.
  EXPECT_EQ(e.marcas(), "0000");

  // "&Salir" keeps the folder in the INI file.
  w.Salir();
  EXPECT_EQ(Ficini::LeerValorIni("inifac", "RInter", frmSop576::FicheroIni()), "C:\\AEAT\\576\\LOTES\\2021");
}

TEST(Soporte576, ACaseFileOpensMarkedAndAnEmptyOneCloses) {
  Registros e;
  ScriptedMessages msgs;
  frmSop576 w;
  w.NExp = 10;
  w.FecGes = kDia;
  w.Activa();
  EXPECT_EQ(e.marcas(), "1000");
  EXPECT_TRUE(w.cmdMarcar->isChecked());
  EXPECT_EQ(w.cmdMarcar->text(), "Desmarcar &todos");
  EXPECT_EQ(w.txtExpeIni->text(), "10");
  // Nothing marked in the range: refused.
  w.CambiaMarca();
  EXPECT_EQ(e.marcas(), "0000");
  w.Txtrinter->setText(e.raiz.path());
  msgs.button(seam::Ok);
  w.Exportar();
  EXPECT_EQ(msgs.last().text, "Imposible Cargar los datos ");
  EXPECT_TRUE(Mod576::Llamadas().empty());

  frmSop576 vacia;
  vacia.show();
  vacia.NExp = 13;
  vacia.FecGes = kDia;  // 13 was presented the next day
  msgs.button(seam::Ok);
  vacia.Activa();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existen datos en la condición especificada."));
  EXPECT_FALSE(vacia.isVisible());
}

TEST(Soporte576, CriteriaFolderAndComplementaryDeclaration) {
  Registros e;
  ScriptedMessages msgs;
  frmSop576 w;
  criterios(w, 12, 10, kDia, kDia);
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.CargaSeleccion());
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final "));
  criterios(w, 10, 12, kDia, kDia.addDays(-1));
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.CargaSeleccion());
  EXPECT_EQ(msgs.last().text, "La Fecha de inicio no puede ser mayor que la fecha final ");
  EXPECT_EQ(e.marcas(), "0000");  // no statement ran

  w.txtNJust->setText("X");
  w.HabilitaComplementaria();
  EXPECT_FALSE(w.fraDecComp->isEnabled());
  EXPECT_TRUE(w.txtNJust->text().isEmpty());
  EXPECT_EQ(w.txtImpDeduc->text(), "0");
  w.txtExpeFin->setText("10");
  w.HabilitaComplementaria();
  EXPECT_TRUE(w.fraDecComp->isEnabled());

  // The folder question answered No: the generation stops, nothing is made.
  w.Txtrinter->setText("C:\\AEAT\\NOHAY");
  msgs.button(seam::No);
  EXPECT_FALSE(w.ValidaCarpeta());
  EXPECT_FALSE(QDir(paths::local("C:\\AEAT\\NOHAY")).exists());
  EXPECT_EQ(msgs.last().style & 0x300, 256);  // No is the default
}

}  // namespace
