// Layout editing: personal names, base layouts saved under a number and
// registered, personal layouts saved over, the overwrite question, a broken
// definition never written, the check against the company database, the
// preview and the window.
#include "invoicing/listings/FrmCRysDes.h"
#include "invoicing/listings/FrmCRysDesLogica.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {

using listados::FrmCRysDesLogica;

class Disenador : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
    carpeta = MMain::RutaPrograma + "/informes";
    QDir().mkpath(carpeta);
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/SlfacF2.json", carpeta + "/slfacF99.json"));
    QFile(carpeta + "/slfacF99.json").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    original = lee(carpeta + "/slfacF99.json");
  }
  static QByteArray lee(const QString& f) {
    QFile q(f);
    return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
  }
  QString cambiado() const { return QString::fromUtf8(original).replace("\"version\": 1", "\"version\": 1, \"x\": 1"); }
  QString carpeta;
  QByteArray original;
  empresa_prueba::Empresa e;
};

TEST(DisenadorNombres, PersonalNamesAndBaseLayouts) {
  const struct {
    const char* numero;
    const char* base;
    const char* nombre;
  } casos[] = {{"7", "slfacF99.rpt", "Pers0007F99.rpt"},   {"12", "slfacFA2.rpt", "Pers0012FA2.rpt"},
               {"12", "slfacF600.rpt", "Pers0012F60.rpt"}, {"12", "slfacF1.rpt", "Pers0012F1..rpt"},
               {"12345", "slfacF99.rpt", "Pers2345F99.rpt"}};
  for (const auto& c : casos) EXPECT_EQ(FrmCRysDesLogica::NombrePersonal(c.numero, c.base), c.nombre) << c.numero;
  EXPECT_TRUE(FrmCRysDesLogica::EsInformeBase("SLFACF2.RPT"));
  EXPECT_TRUE(FrmCRysDesLogica::EsInformeBase("slfacF3.rpt"));
  EXPECT_FALSE(FrmCRysDesLogica::EsInformeBase("Pers0007F99.rpt"));
}

TEST_F(Disenador, BaseLayoutGoesUnderANumber) {
  testing_support::ScriptedMessages m;
  FrmCRysDesLogica l;
  l.Nominf = "slfacF99.rpt";
  ASSERT_TRUE(l.CargaInforme());
  EXPECT_EQ(l.Texto().toUtf8(), original);
  m.button(seam::No);
  EXPECT_EQ(l.Graba(cambiado()), FrmCRysDesLogica::Guardado::NoGuardado);
  m.button(seam::Yes);
  EXPECT_EQ(l.Graba(cambiado()), FrmCRysDesLogica::Guardado::PideNumero);
  EXPECT_TRUE(l.PanelNumero);
  m.allowUnscripted();
  EXPECT_FALSE(l.GrabaNumero("", cambiado()));
  EXPECT_EQ(m.last().text, "Debe especificar un numero para el listado.");
  EXPECT_TRUE(l.PanelNumero);
  ASSERT_TRUE(l.GrabaNumero("7", cambiado()));
  EXPECT_FALSE(l.PanelNumero);
  const QString pers = carpeta + "/Pers0007F99.json";
  EXPECT_EQ(QString::fromUtf8(lee(pers)), cambiado());
  EXPECT_EQ(lee(carpeta + "/slfacF99.json"), original);  // the base layout is unchanged
  EXPECT_EQ(l.TnomInf, pers);
  EXPECT_EQ(l.Nominf, "slfacF99.rpt");
  db::Connection t(MMain::ConexionComun);
  auto rs = t.query("SELECT base, inf, def FROM Informes");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(1).toString(), "Pers0007F99.rpt");
  EXPECT_EQ(rs->value(2).toInt(), 0);

  // The number is taken: No leaves both files as they were; Yes replaces it,
  // read-only or not.
  QFile(pers).setPermissions(QFile::ReadOwner);
  const QString otro = cambiado().replace("\"x\": 1", "\"x\": 2");
  m.clear();
  m.allowUnscripted(false);
  m.button(seam::No);
  ASSERT_TRUE(l.GrabaNumero("0007", otro));
  EXPECT_EQ(m.last().title, "Zerorivu 2021");
  EXPECT_EQ(QString::fromUtf8(lee(pers)), cambiado());
  m.button(seam::Yes);
  ASSERT_TRUE(l.GrabaNumero("7", otro));
  EXPECT_EQ(QString::fromUtf8(lee(pers)), otro);
}

TEST_F(Disenador, PersonalLayoutIsSavedOverAndABrokenOneNever) {
  ASSERT_TRUE(QFile::copy(carpeta + "/slfacF99.json", carpeta + "/Pers0003F99.json"));
  testing_support::ScriptedMessages m;
  FrmCRysDesLogica l;
  l.Nominf = "Pers0003F99.rpt";
  ASSERT_TRUE(l.CargaInforme());
  m.button(seam::Yes);
  EXPECT_EQ(l.Graba(cambiado()), FrmCRysDesLogica::Guardado::Guardado);
  EXPECT_EQ(QString::fromUtf8(lee(carpeta + "/Pers0003F99.json")), cambiado());
  EXPECT_EQ(l.Texto(), cambiado());  // opened again
  m.button(seam::Yes);
  m.allowUnscripted();
  EXPECT_EQ(l.Graba("{ roto"), FrmCRysDesLogica::Guardado::NoGuardado);
  EXPECT_EQ(QString::fromUtf8(lee(carpeta + "/Pers0003F99.json")), cambiado());
}

TEST_F(Disenador, ChecksTheDatabasePreviewsAndShows) {
  const QString def = R"({"format": "morvan-informe", "version": 1, "table": "listcli",
    "detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 100, "height": 5,
    "text": "{Campo} {Falta|#,##0} {@empresa} {sum:Otra}"}]}})";
  EXPECT_EQ(FrmCRysDesLogica::Columnas(def), (QStringList{"Campo", "Falta", "Otra"}));
  FrmCRysDesLogica l;
  EXPECT_EQ(l.Actualiza(def), "La tabla listcli del informe no existe en la base de datos de la empresa.");
  e.bd().execute("CREATE TABLE PC01listcli (cli_cod INT, Campo NVARCHAR(10))");
  EXPECT_EQ(l.Actualiza(def), "Columnas del informe que no existen en PC01listcli: Falta, Otra");
  EXPECT_FALSE(FrmCRysDesLogica::VistaPrevia(def).isNull());
  QString error;
  EXPECT_TRUE(FrmCRysDesLogica::VistaPrevia("{ roto", &error).isNull());
  EXPECT_FALSE(error.isEmpty());

  FrmCRysDes w;
  w.Logica().Nominf = "slfacF99.rpt";
  w.show();
  EXPECT_EQ(w.CrDesig->toPlainText().toUtf8(), original);
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("FrmCRysDes.png"));
}

}  // namespace
