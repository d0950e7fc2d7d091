// "F2" and "R1" emissions through the program's report definitions to PDF,
// read back with pdftotext.

#include "invoicing/emission/EmisionFixture.h"

#include "output/MICrystal.h"
#include "reports/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using testing_support::EmisionPrueba;
using testing_support::Linea;

class EmisionPdf : public EmisionPrueba {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    MMain::RutaPrograma = server.folder() + "/TNFAC21";
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* f : {"SlfacF2.json", "SlfacR1.json"})
      ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f,
                              MMain::RutaPrograma + "/informes/" + f));
    // The export window stand-in: one PDF of the whole work table.
    Emitir::Ganchos().ExportaPDF = [this](const Emitir::Informe& i) {
      MICrystal::NombresFormulas.reset();
      MICrystal::ValoresFormulas.reset();
      for (int k = 0; k < i.nombres.size(); ++k) {
        TorRCom::AnadeAVector(MICrystal::NombresFormulas, i.nombres[k]);
        TorRCom::AnadeAVector(MICrystal::ValoresFormulas, i.valores[k]);
      }
      // The window prints lisfacEx through lisfac; here the whole table at once.
      QString tabla = i.tabla;
      if (tabla.endsWith("lisfac")) tabla += "Ex";
      return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, i.informe, i.orden, true, false, {}, {}, {},
                                       {}, pdf, false);
    };
  }
  QString texto() {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  QString pdf = server.folder() + "/emision.pdf";
};

TEST_F(EmisionPdf, DudereaF2) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{2, 150, "HONORARIOS DE TRAMITACION"}, Linea{1, 50, "SUPLIDOS"}});
  factura("A", 2, 5, QDate(2021, 2, 2), {Linea{1, 10, "OTRO CONCEPTO"}});
  auto p = peticion("F2", "1", "1", "A");
  p.tipoSalida = 3;
  Emitir::EmiteZerorivu(p);
  ASSERT_TRUE(QFile::exists(pdf));
  const QString t = texto();
  for (const QString& s : QStringList{"GESTORIA GARCIA ANA", "B11111111", "DUDEREA Nº A-1", "01/02/2021", "LOPEZ GARCIA ANA",
                           "11111111H", "HONORARIOS DE TRAMITACION", "SUPLIDOS", "350,00", "73,50", "423,50",
                           "SANTANDER-OF SOL", "ES7600491500051234567892", "31/03/2021", "Texto LOPD"})
    EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains("OTRO CONCEPTO"));
  auto rs = emp().query("SELECT Fac_est FROM CabFac WHERE Serie = 'A' AND Fac_cod = 1");
  EXPECT_EQ(rs->value(0).toString(), "DEBIDA");
}

TEST_F(EmisionPdf, RecibosR1) {
  factura("A", 7, 1, QDate(2021, 2, 1), {Linea{1, 100, "GESTION"}});
  factura("B", 7, 5, QDate(2021, 2, 2), {Linea{1, 50, "INFORME"}});
  auto p = peticion("R1", "7", "7");
  p.documento = "R";
  p.tipoSalida = 3;
  Emitir::EmiteZerorivu(p);
  ASSERT_TRUE(QFile::exists(pdf));
  const QString t = texto();
  for (const QString& s : QStringList{QStringLiteral("Recibo Número A-7"), QStringLiteral("Recibo Número B-7"),
                                      QStringLiteral("121,00 €"), QStringLiteral("60,50 €"), "GESTION", "INFORME", "LOPEZ GARCIA ANA", "SANZ GARCIA ANA", "28001 - MADRID"})
    EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
  EXPECT_LT(t.indexOf(QStringLiteral("Recibo Número A-7")), t.indexOf(QStringLiteral("Recibo Número B-7")));
}
