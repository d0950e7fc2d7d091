// The invoice emission's export to PDF through the export window's runs and
// the program's report definition: one file per invoice, named by number,
// month, tax number and client, read back with pdftotext. Two workstations'
// export tables live side by side and each run reads its own.

#include "invoicing/emission/EmisionFixture.h"

#include "ini/Ficini.h"
#include "mail/ventanas/FrmExportPDFLogica.h"
#include "output/MICrystal.h"
#include "startup/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using testing_support::EmisionPrueba;
using testing_support::Linea;

class EmisionExporta : public EmisionPrueba {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    MMain::RutaPrograma = server.folder() + "/TNFAC21";
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/SlfacF2.json",
                            MMain::RutaPrograma + "/informes/SlfacF2.json"));
    QDir().mkpath(carpeta);
    // What the emission hands the window; the run happens afterwards.
    Emitir::Ganchos().ExportaPDF = [this](const Emitir::Informe& i) {
      informe = i;
      return true;
    };
  }
  QString texto(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  void exporta() {
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    for (int k = 0; k < informe.nombres.size(); ++k) {
      TorRCom::AnadeAVector(MICrystal::NombresFormulas, informe.nombres[k]);
      TorRCom::AnadeAVector(MICrystal::ValoresFormulas, informe.valores[k]);
    }
    FrmExportPDFLogica l;
    l.Origen = informe.origen;
    l.Tabla = informe.tabla;
    l.NomInforme = informe.informe;
    l.Orden = informe.orden;
    l.EnvioMail = informe.envioMail;
    l.Abre();
    l.p.txtRutafic = carpeta;
    ASSERT_TRUE(l.Generar());
  }
  Emitir::Informe informe;
  QString carpeta = server.folder() + "/exporta";
};

TEST_F(EmisionExporta, UnPdfPorDudereaConSuNumero) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{2, 150, "HONORARIOS DE TRAMITACION"}});
  factura("A", 2, 5, QDate(2021, 3, 2), {Linea{1, 10, "OTRO CONCEPTO"}});
  auto p = peticion("F2", "1", "2", "A");
  p.tipoSalida = 3;
  Emitir::EmiteZerorivu(p);
  ASSERT_EQ(informe.tabla, "PC01lisfac");
  exporta();
  const QStringList pdfs = QDir(carpeta).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(pdfs.size(), 2) << pdfs.join(' ').toStdString();
  EXPECT_TRUE(pdfs[0].startsWith("2021_1_FEB_11111111H_")) << pdfs[0].toStdString();
  EXPECT_TRUE(pdfs[1].startsWith("2021_2_MAR_")) << pdfs[1].toStdString();
  const QString uno = texto(carpeta + "/" + pdfs[0]), dos = texto(carpeta + "/" + pdfs[1]);
  EXPECT_TRUE(uno.contains("DUDEREA Nº A-1")) << uno.toStdString();
  EXPECT_FALSE(uno.contains("A-2"));
  EXPECT_TRUE(dos.contains("DUDEREA Nº A-2")) << dos.toStdString();
  EXPECT_TRUE(dos.contains("OTRO CONCEPTO"));
}

TEST_F(EmisionExporta, CadaPuestoLeeSuTablaDeExportacion) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{1, 100, "PRIMERA"}});
  factura("A", 2, 5, QDate(2021, 2, 2), {Linea{1, 10, "SEGUNDA"}});
  auto p = peticion("F2", "1", "1", "A");
  p.tipoSalida = 3;
  Emitir::EmiteZerorivu(p);
  const Emitir::Informe puesto1 = informe;
  MMain::NomEquipoLimpio = "PC02";  // another workstation exports invoice 2 meanwhile
  auto q = peticion("F2", "2", "2", "A");
  q.tipoSalida = 3;
  Emitir::EmiteZerorivu(q);
  ASSERT_EQ(informe.tabla, "PC02lisfac");
  MMain::NomEquipoLimpio = "PC01";
  informe = puesto1;
  exporta();
  const QStringList pdfs = QDir(carpeta).entryList({"*.pdf"}, QDir::Files);
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_TRUE(texto(carpeta + "/" + pdfs[0]).contains("PRIMERA"));
  EXPECT_EQ(emp().query("SELECT COUNT(*) FROM PC02lisfacEx")->value(0).toInt(), 1);
}
