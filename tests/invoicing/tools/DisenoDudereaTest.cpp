// The company's own invoice layouts: proposed numbers, bases, codes, the
// report-file carry-over, the logo, the default layout, deletion, "Avanzado",
// two windows storing one code, the sample page and the preview with the
// fictitious line, and the copy to another company.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/EnganchesComunes.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/tools/FrmConfiguraDuderea.h"
#include "invoicing/tools/FrmConfiguraDudereaLogica.h"
#include "output/FrmLisCrN.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

using namespace DisenoDuderea;

namespace {

struct DisenoDuderea_ : ::testing::Test {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  Enganches anteriores = Ganchos();
  QStringList disenados;
  QString informeImpreso;
  QString programa, datos;

  void SetUp() override {
    MMain::RutaPrograma = "c:\\prog";
    MMain::RutaInf = "c:\\datos";
    MMain::CifEmpresaCopia = "B12345678";
    programa = paths::local(MMain::RutaPrograma);
    datos = paths::local(MMain::RutaInf);
    QDir().mkpath(programa + "/informes");
    QDir().mkpath(datos);
    for (const QString& f : QDir(testing_support::sourceDir() + "/data/informes").entryList({"Plantilla*.json"}))
      QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, programa + "/informes/" + f);
    for (int n : {7, 3, 27})
      e.principal().execute("INSERT INTO empresas (emp_cod, emp_tipofac, emp_logo) VALUES (?, 'F', 'c:\\viejo\\l.jpg')", {n});
    Ganchos().Disenador = [this](const QString& f) { disenados << f; };
    Ganchos().Imprime = [this](const QString&, const QString& informe, const QString&, QWidget*) {
      informeImpreso = informe;
      return true;
    };
  }
  void TearDown() override {
    Ganchos() = anteriores;
    MMain::CifEmpresaCopia.clear();
    MMain::TipoDuderea.clear();
  }

  QVariant valor(const QString& sql, const db::Params& p = {}) {
    auto r = e.principal().query(sql, p);
    return r->eof() ? QVariant() : r->value(0);
  }
  QString fila(const QString& codigo, int empresa = 7) {
    auto r = e.principal().query(
        "SELECT FormBase, PosLogo, Lopd, DatRegistro, DatContacto, Editado, Multibase, Descripcion, TextoLopd, "
        "TextoRegistro FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?",
        {QString::number(empresa), codigo});
    if (r->eof()) return {};
    QStringList v;
    for (int i = 0; i < 10; ++i) v << r->value(i).toString().trimmed();
    return v.join('|');
  }
  long long formatos(int empresa = 7) {
    return valor("SELECT COUNT(*) FROM formatos WHERE CodEmp = ?", {QString::number(empresa)}).toLongLong();
  }
  void formato(const QString& codigo, const QString& base = "F2N", const QString& editado = "N", int empresa = 7) {
    e.principal().execute(
        "INSERT INTO formatos (CodEmp, Apli, Formato, FormBase, Descripcion, PosLogo, Lopd, DatRegistro, DatContacto, "
        "Multibase, Editado, TextoLopd, TextoRegistro) VALUES (?, 'F', ?, ?, 'D', ?, 'S', 'S', 'C', ?, ?, 'l', 'r')",
        {QString::number(empresa), codigo, base, PosLogoDeBase(base), base.startsWith("F99") ? "S" : "N", editado});
  }
  QString informe(const QString& nombre) { return programa + "/informes/" + QFileInfo(nombre).completeBaseName() + ".json"; }
  void escribe(const QString& fichero, const QByteArray& contenido = "{}") {
    QDir().mkpath(QFileInfo(fichero).absolutePath());
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
  }
  // A layout window's logic on a new layout without logo.
  FrmConfiguraDudereaLogica nueva() {
    FrmConfiguraDudereaLogica l;
    l.CargaFormato({});
    l.c.logo = false;
    return l;
  }
  QStringList mensajes() const {
    QStringList m;
    for (const auto& r : msg.asked()) m << r.text;
    return m;
  }
};

TEST_F(DisenoDuderea_, NumeroPropuestoYCodigos) {
  struct Caso {
    QStringList codigos;
    QString propuesto;
  };
  for (const Caso& c : {Caso{{}, "001"}, Caso{{"P001", "P002", "P004"}, "003"}, Caso{{"P002"}, "001"}}) {
    e.principal().execute("DELETE FROM formatos");
    for (const QString& f : c.codigos) formato(f);
    FrmConfiguraDudereaLogica l;
    l.CargaFormato({});
    EXPECT_EQ(l.c.numero, c.propuesto) << c.codigos.join(',').toStdString();
    EXPECT_EQ(l.Titulo, "FORMATO NUEVO");
    EXPECT_EQ(l.c.descripcion, "FORMATO PERSONAL");
  }
  EXPECT_EQ(CodigoDeNumero("7"), "P007");
  EXPECT_EQ(CodigoDeNumero("1234"), "P234");
  EXPECT_EQ(ParteEmpresa(7), "0007");
  EXPECT_EQ(ParteEmpresa(12345), "2345");
  EXPECT_EQ(NombrePersonal(7, "F1D", "P003"), "Pers0007F1DP003.rpt");
}

TEST_F(DisenoDuderea_, BaseDeLasCasillas) {
  struct Caso {
    bool logo, izq, der, multi;
    const char* base;
  };
  FrmConfiguraDudereaLogica l;
  for (const Caso& c : {Caso{false, true, false, false, "F2N"}, Caso{false, false, true, true, "F99N"},
                        Caso{true, false, true, false, "F1D"}, Caso{true, false, true, true, "F99D"},
                        Caso{true, true, false, false, "F1I"}, Caso{true, false, false, true, "F99I"}}) {
    l.c.logo = c.logo;
    l.c.posIzqda = c.izq;
    l.c.posDer = c.der;
    l.c.multibase = c.multi;
    EXPECT_EQ(l.CalculaPlantilla(), c.base);
  }
}

TEST_F(DisenoDuderea_, NuevoSeGuardaConSuCodigoYTextosTalCual) {
  FrmConfiguraDudereaLogica l = nueva();
  l.c.numero = "7";
  l.c.descripcion = "L'avi";
  l.c.textoLopd = "O'Neill";
  l.c.alineacion = "Derecha";
  msg.button(1);
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_EQ(msg.last().text, "Formato creado correctamente ");
  EXPECT_EQ(l.Formato, "P007");
  EXPECT_EQ(l.c.numero, "007");
  EXPECT_EQ(l.Titulo, "FORMATO P007");
  EXPECT_EQ(fila("P007"), "F2N||S|S|D|N|N|L'avi|O'Neill|Inscripción en el registro mercantil.");
  EXPECT_EQ(MMain::TipoDuderea, "P007");
  // Saving it under its own number updates it: no message.
  msg.clear();
  l.c.multibase = true;
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_TRUE(msg.asked().empty());
  EXPECT_EQ(fila("P007").section('|', 0, 0), "F99N");
  EXPECT_EQ(formatos(), 1);
  // An empty number stores nothing.
  l.c.numero.clear();
  msg.button(1);
  EXPECT_FALSE(l.GrabaFormato());
  EXPECT_EQ(msg.last().text, "Debe asignar un numero al modelo");
}

TEST_F(DisenoDuderea_, OtroNumeroCopiaElFicheroPersonalYSobreescribirPregunta) {
  formato("P001", "F2N", "S");
  escribe(informe("Pers0007F2NP001.rpt"), "{\"propio\":1}");
  FrmConfiguraDudereaLogica l;
  l.CargaFormato("P001");
  EXPECT_EQ(l.Editado, "S");
  l.c.numero = "2";
  msg.button(1);
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_EQ(fila("P001").section('|', 5, 5), "S");  // the first stays
  EXPECT_EQ(fila("P002").section('|', 5, 5), "S");
  QFile copia(informe("Pers0007F2NP002.rpt"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), "{\"propio\":1}");
  // Number 1 is taken: No stores nothing; Yes replaces it without a message.
  l.c.numero = "1";
  l.c.descripcion = "Nueva";
  msg.clear();
  msg.button(7);
  EXPECT_FALSE(l.GrabaFormato());
  EXPECT_EQ(msg.last().text, "Ya existe un formato con ese numero. ¿Desea sobreescribirlo ?");
  EXPECT_EQ(fila("P001").section('|', 7, 7), "D");
  msg.clear();
  msg.button(6);
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(fila("P001").section('|', 7, 7), "Nueva");
  EXPECT_EQ(formatos(), 2);
}

TEST_F(DisenoDuderea_, DosVentanasNoGuardanElMismoCodigoDosVeces) {
  FrmConfiguraDudereaLogica a = nueva(), b = nueva();
  EXPECT_EQ(a.c.numero, "001");
  EXPECT_EQ(b.c.numero, "001");
  msg.button(1);
  ASSERT_TRUE(b.GrabaFormato());
  msg.button(7);  // the other window is asked, and declines
  EXPECT_FALSE(a.GrabaFormato());
  EXPECT_EQ(msg.last().text, "Ya existe un formato con ese numero. ¿Desea sobreescribirlo ?");
  EXPECT_EQ(formatos(), 1);
}

TEST_F(DisenoDuderea_, LogoAceptadoCopiadoYGuardado) {
  const QString origen = paths::local("c:\\fotos");
  escribe(origen + "/logo.jpeg");
  escribe(origen + "/LOGO.PNG", "png");
  FrmConfiguraDudereaLogica l;
  l.CargaFormato({});
  l.c.rutaLogo = "c:\\fotos\\";
  l.c.txtLogo = "logo.jpeg";
  msg.button(1);
  EXPECT_FALSE(l.GrabaFormato());
  EXPECT_EQ(msg.last().text, "El archivo seleccionado para el logo no es válido o la ruta es demasiado larga");
  EXPECT_EQ(formatos(), 0);
  l.c.txtLogo = "LOGO.PNG";
  l.c.rutaLogo = "c:\\" + QString(250, 'x') + "\\";
  msg.button(1);
  EXPECT_FALSE(l.LogoValido());
  l.c.rutaLogo = "c:\\fotos\\";
  msg.button(1);
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_TRUE(QFile::exists(datos + "/TnDoc/B12345678/Img/LOGO.PNG"));
  EXPECT_EQ(valor("SELECT emp_logo FROM empresas WHERE emp_cod = 7").toString(),
            "c:\\datos\\TnDoc\\B12345678\\Img\\LOGO.PNG");
  EXPECT_EQ(fila("P001").section('|', 0, 1), "F1I|I");
  // Loading it back splits the stored path.
  l.CargaFormato("P001");
  EXPECT_EQ(l.c.rutaLogo, "c:\\datos\\TnDoc\\B12345678\\Img\\");
  EXPECT_EQ(l.c.txtLogo, "LOGO.PNG");
  // A tax number that would leave the folder is refused.
  for (const char* cif : {"B1/2", "..", "A\\B"}) {
    MMain::CifEmpresaCopia = cif;
    l.c.rutaLogo = "c:\\fotos\\";
    msg.button(1);
    EXPECT_FALSE(l.CompruebaYGuardaLogo()) << cif;
  }
  // With the logo box unticked nothing about the logo is looked at.
  FrmConfiguraDudereaLogica s = nueva();
  s.c.txtLogo = "nada.gif";
  msg.button(1);
  ASSERT_TRUE(s.GrabaFormato());
  EXPECT_EQ(valor("SELECT emp_logo FROM empresas WHERE emp_cod = 7").toString(),
            "c:\\datos\\TnDoc\\B12345678\\Img\\LOGO.PNG");
}

TEST_F(DisenoDuderea_, Predeterminado) {
  formato("P001");
  formato("P002");
  e.principal().execute("UPDATE empresas SET emp_tipofac = 'P001' WHERE emp_cod = 7");
  FrmConfiguraDudereaLogica l;
  l.CargaFormato("P002");
  EXPECT_FALSE(l.c.predeterminado);
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_EQ(valor("SELECT emp_tipofac FROM empresas WHERE emp_cod = 7").toString().trimmed(), "P001");
  EXPECT_EQ(MMain::TipoDuderea, "P002");
  l.CargaFormato("P001");
  EXPECT_TRUE(l.c.predeterminado);
  l.c.predeterminado = false;
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_EQ(valor("SELECT emp_tipofac FROM empresas WHERE emp_cod = 7").toString().trimmed(), "F");
  l.c.predeterminado = true;
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_EQ(valor("SELECT emp_tipofac FROM empresas WHERE emp_cod = 7").toString().trimmed(), "P001");
}

TEST_F(DisenoDuderea_, CambioDeBaseDeUnEditadoPregunta) {
  formato("P001", "F2N", "S");
  escribe(informe("Pers0007F2NP001.rpt"));
  FrmConfiguraDudereaLogica l;
  l.CargaFormato("P001");
  l.c.multibase = true;
  msg.button(7);
  EXPECT_FALSE(l.GrabaFormato());
  EXPECT_TRUE(msg.last().text.startsWith("Está a punto de modificar un formato que había editado en modo avanzado."));
  EXPECT_EQ(fila("P001").section('|', 0, 0), "F2N");
  l.CargaFormato("P001");
  l.c.multibase = true;
  msg.button(6);
  ASSERT_TRUE(l.GrabaFormato());
  EXPECT_EQ(fila("P001").section('|', 0, 0), "F99N");
  EXPECT_EQ(fila("P001").section('|', 5, 5), "N");
  EXPECT_FALSE(QFile::exists(informe("Pers0007F2NP001.rpt")));
}

TEST_F(DisenoDuderea_, Borrado) {
  // Never stored: nothing to delete, the window stays.
  FrmConfiguraDudereaLogica n = nueva();
  msg.button(1);
  EXPECT_FALSE(n.Borra());
  EXPECT_EQ(msg.count(seam::Request::Kind::Message), 1);
  // The default layout with its personal file.
  formato("P003", "F1D", "S");
  escribe(informe("Pers0007F1DP003.rpt"));
  e.principal().execute("UPDATE empresas SET emp_tipofac = 'P003' WHERE emp_cod = 7");
  FrmConfiguraDudereaLogica l;
  l.CargaFormato("P003");
  msg.clear();
  msg.button(6).button(1);
  EXPECT_TRUE(l.Borra());
  EXPECT_EQ(msg.asked()[0].text, "¿Está seguro de que desea eliminar el formato P003?");
  EXPECT_EQ(msg.last().text, "Se ha eliminado el formato");
  EXPECT_EQ(formatos(), 0);
  EXPECT_FALSE(QFile::exists(informe("Pers0007F1DP003.rpt")));
  EXPECT_EQ(valor("SELECT emp_tipofac FROM empresas WHERE emp_cod = 7").toString().trimmed(), "F");
}

TEST_F(DisenoDuderea_, GuardarUnoBorradoDesdeOtraVentanaNoPierdeLoEscrito) {
  formato("P004");
  FrmConfiguraDudereaLogica a, b;
  a.CargaFormato("P004");
  b.CargaFormato("P004");
  msg.button(6).button(1);
  ASSERT_TRUE(b.Borra());
  a.c.descripcion = "Cambiada";
  msg.clear();
  msg.button(1);
  EXPECT_FALSE(a.GrabaFormato());
  EXPECT_EQ(msg.last().text, "El formato P004 ya no existe: se ha eliminado desde otro puesto. Vuelva a grabar para "
                             "crearlo de nuevo.");
  EXPECT_EQ(formatos(), 0);
  EXPECT_EQ(a.c.descripcion, "Cambiada");
  EXPECT_EQ(a.c.numero, "004");
  // Saving again stores it anew.
  msg.button(1);
  ASSERT_TRUE(a.GrabaFormato());
  EXPECT_EQ(fila("P004").section('|', 7, 7), "Cambiada");
}

TEST_F(DisenoDuderea_, AvanzadoCreaElFicheroPersonalYLoAbre) {
  FrmConfiguraDudereaLogica l = nueva();
  ASSERT_TRUE(l.Avanzado());
  EXPECT_TRUE(msg.asked().empty());  // stored silently
  ASSERT_EQ(disenados.size(), 1);
  EXPECT_EQ(QFileInfo(disenados[0]).fileName(), "Pers0007F2NP001.json");
  QFile personal(disenados[0]), plantilla(informe("PlantillaF2N.rpt"));
  ASSERT_TRUE(personal.open(QIODevice::ReadOnly));
  ASSERT_TRUE(plantilla.open(QIODevice::ReadOnly));
  EXPECT_EQ(personal.readAll(), plantilla.readAll());
  EXPECT_EQ(fila("P001").section('|', 5, 5), "S");
  EXPECT_EQ(l.InformeVistaPrevia(), "Pers0007F2NP001.rpt");
  // Another base on the window, not saved: the new base's template.
  l.c.multibase = true;
  EXPECT_EQ(l.InformeVistaPrevia(), "PlantillaF99N.rpt");
}

TEST_F(DisenoDuderea_, MuestraYVistaPreviaConLaLineaFicticia) {
  FrmConfiguraDudereaLogica::PreparaTablaVacia();
  const QString tabla = Emitir::Tabla("lisfac");
  EXPECT_EQ(e.cuenta(tabla), 0);
  FrmConfiguraDudereaLogica l;
  l.CargaFormato({});
  l.c.multibase = false;
  l.c.posIzqda = true;
  EXPECT_TRUE(l.FicheroMuestra().endsWith("/img/VPrevF1Icon.jpg"));
  l.c.contacto = false;
  EXPECT_TRUE(l.FicheroMuestra().endsWith("/img/VPrevF1Isin.jpg"));
  l.c.multibase = true;
  EXPECT_TRUE(l.FicheroMuestra().endsWith("/img/VPrevF99Isin.jpg"));

  // Logo off: no logo check, no logo formulas; the template of a new layout.
  l.c.logo = false;
  l.c.contacto = true;
  l.c.alineacion = "Izquierda";
  l.c.registro = false;
  msg.button(1);
  ASSERT_TRUE(l.VistaPrevia());
  EXPECT_TRUE(msg.last().text.startsWith("Se mostrará un ejemplo de duderea con datos ficticios"));
  EXPECT_EQ(informeImpreso, "PlantillaF99N.rpt");
  EXPECT_EQ(e.cuenta(tabla), 1);
  EXPECT_EQ(e.valor("SELECT Fac_des FROM " + tabla).toString().trimmed(), "Descripcion Producto/servicio");
  auto formulas = [] {
    QStringList r;
    for (std::size_t i = 1; i < MICrystal::NombresFormulas->size(); ++i)  // 1-based
      r << (*MICrystal::NombresFormulas)[i].toString() + "=" + (*MICrystal::ValoresFormulas)[i].toString();
    return r.join(',');
  };
  EXPECT_EQ(formulas(), "empresa=,cif=,direccion=,IGIC=N,verRegistro=N,verLOPD=S,verContacto=I");
  // Logo on with both positions unticked: "PosLogo" is "I"; a second preview
  // still holds one line.
  escribe(paths::local("c:\\fotos") + "/l.png");
  l.c.logo = true;
  l.c.posIzqda = l.c.posDer = false;
  l.c.rutaLogo = "c:\\fotos\\";
  l.c.txtLogo = "l.png";
  msg.button(1);
  ASSERT_TRUE(l.VistaPrevia());
  EXPECT_EQ(formulas(), "empresa=,cif=,direccion=,IGIC=N,verRegistro=N,verLOPD=S,verContacto=I,"
                        "RutaLogo=c:\\fotos\\l.png,PosLogo=I");
  EXPECT_EQ(e.cuenta(tabla), 1);
  EXPECT_EQ(informeImpreso, "PlantillaF99I.rpt");
  // Every template reads the line through the engine: one page.
  for (const char* base : {"F1D", "F1I", "F2N", "F99D", "F99I", "F99N"}) {
    auto r = MICrystal::PreparaInforme(tabla, MMain::ConexionBDEmpresa(), NombrePlantilla(base), tabla + ".Fac_LIN");
    EXPECT_EQ(r->pageCount(), 1) << base;
  }
}

TEST_F(DisenoDuderea_, VentanasEnPantalla) {
  Ganchos() = anteriores;  // the real preview
  QDir().mkpath(datos + "/img");
  for (const QString& f : QDir(testing_support::sourceDir() + "/data/img").entryList(QDir::Files))
    QFile::copy(testing_support::sourceDir() + "/data/img/" + f, datos + "/img/" + f);
  FrmConfiguraDuderea f;
  f.Formato.clear();
  f.Carga();
  f.resize(720, 470);
  f.show();
  EXPECT_EQ(f.windowTitle(), "Diseño Zerorivu");
  EXPECT_EQ(f.Label1->text(), "FORMATO NUEVO");
  EXPECT_EQ(f.txtNumero->text(), "001");
  // Ticking "Derecha" unticks "Izquierda"; unticking it leaves both off.
  f.chkPosDer->click();
  EXPECT_FALSE(f.ChkPosIzqda->isChecked());
  EXPECT_EQ(f.CalculaPlantilla(), "F1D");
  f.chkPosDer->click();
  EXPECT_FALSE(f.ChkPosIzqda->isChecked());
  EXPECT_EQ(f.CalculaPlantilla(), "F1I");
  f.chkDatLOPD->click();
  EXPECT_FALSE(f.ImgVPrevLopd->isVisible());
  EXPECT_FALSE(f.TxtLOPD->isEnabled());
  f.chkDatLOPD->click();
  f.chkLogo->click();
  EXPECT_FALSE(f.txtLogo->isEnabled());
  QCoreApplication::processEvents();
  ASSERT_TRUE(f.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmconfiguraduderea.png")));

  FrmExportarModelo x(f, &f);
  EXPECT_FALSE(x.chkExportLogo->isChecked());
  x.txtNumero->setText("12");
  x.txtEmpresa->setText("3");
  x.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(x.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmexportarmodelo.png")));
  x.close();

  msg.button(1);
  f.VistaPrevia();
  ASSERT_TRUE(FrmLisCrN::Existe());
  FrmLisCrN* v = FrmLisCrN::Instancia();
  EXPECT_FALSE(f.isEnabled());
  v->resize(700, 800);
  QCoreApplication::processEvents();
  ASSERT_TRUE(v->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("vistapreviaformato.png")));
  v->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.isEnabled());
}

TEST_F(DisenoDuderea_, CopiaAOtraEmpresa) {
  FrmConfiguraDudereaLogica l;
  l.CargaFormato({});
  l.c.logo = false;
  l.c.numero = "5";
  l.c.descripcion = "D'or";
  escribe(informe("Pers0007F2NP005.rpt"), "{\"p\":5}");
  FrmExportarModeloLogica x(l);
  x.Carga();
  EXPECT_FALSE(x.chkExportLogo);
  // A company that does not exist is refused.
  x.txtNumero = "12";
  x.txtEmpresa = "99";
  msg.button(1);
  EXPECT_FALSE(x.Acepta());
  EXPECT_EQ(msg.last().text, "La empresa 99 no existe.");
  // Company 3 has a P012 of another base with its file: No leaves it all.
  formato("P012", "F99D", "S", 3);
  escribe(informe("Pers0003F99DP012.rpt"));
  x.txtEmpresa = "3";
  msg.button(7);
  EXPECT_FALSE(x.Acepta());
  EXPECT_EQ(msg.last().text, "La empresa 3 tiene un modelo P012. ¿Desea sobreescribirlo?");
  EXPECT_EQ(fila("P012", 3).section('|', 0, 0), "F99D");
  // Yes: the target's own file goes (its base read from its own row).
  msg.button(6).button(1);
  ASSERT_TRUE(x.Acepta());
  EXPECT_EQ(msg.last().text, "Se ha exportado el formato");
  EXPECT_FALSE(QFile::exists(informe("Pers0003F99DP012.rpt")));
  EXPECT_EQ(fila("P012", 3), "F2N||S|S|C|S|N|D'or|Inscripción en el registro mercantil.|"
                             "Inscripción en el registro mercantil.");
  EXPECT_TRUE(QFile::exists(informe("Pers0003F2NP012.rpt")));
  // "1234" gives P234; company 27 gets its own four digits; the logo goes along.
  x.txtNumero = "1234";
  x.txtEmpresa = "27";
  x.chkExportLogo = true;
  l.c.rutaLogo = "c:\\datos\\TnDoc\\B12345678\\Img\\";
  l.c.txtLogo = "L.PNG";
  msg.button(1);
  ASSERT_TRUE(x.Acepta());
  EXPECT_FALSE(fila("P234", 27).isEmpty());
  QFile copia(informe("Pers0027F2NP234.rpt"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), "{\"p\":5}");
  EXPECT_EQ(valor("SELECT emp_logo FROM empresas WHERE emp_cod = 27").toString(),
            "c:\\datos\\TnDoc\\B12345678\\Img\\L.PNG");
  EXPECT_EQ(formatos(7), 0);
  // A design that cannot be copied is reported, and the row says it has none.
  QDir().mkpath(informe("Pers0027F2NP777.rpt"));
  x.txtNumero = "777";
  x.chkExportLogo = false;
  msg.button(1);
  EXPECT_FALSE(x.Acepta());
  EXPECT_TRUE(msg.last().text.startsWith("No se ha podido copiar el diseño del formato a ")) << msg.last().text.toStdString();
  EXPECT_EQ(fila("P777", 27).section('|', 5, 5), "N");
}

// Makes the sample pages and strips from the templates when
// MORVAN_GENERA_MUESTRAS names the folder to write them to.
TEST_F(DisenoDuderea_, GeneraMuestras) {
  const QString destino = qEnvironmentVariable("MORVAN_GENERA_MUESTRAS");
  if (destino.isEmpty()) GTEST_SKIP() << "MORVAN_GENERA_MUESTRAS no indicado";
  QDir().mkpath(destino);
  FrmConfiguraDudereaLogica::PreparaTablaVacia();
  FrmConfiguraDudereaLogica::InsertaLineaFicticia();
  const QString tabla = Emitir::Tabla("lisfac");
  // A neutral logo drawn here.
  QImage logo(320, 160, QImage::Format_RGB32);
  logo.fill(QColor("#dde6f0"));
  {
    QPainter p(&logo);
    p.setPen(QPen(QColor("#3a5a80"), 6));
    p.drawRect(3, 3, 314, 154);
    p.setFont(QFont("DejaVu Sans", 40, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, "LOGO");
  }
  const QString rutaLogo = datos + "/logo.png";
  logo.save(rutaLogo);
  auto pinta = [&](const QString& base, bool contacto, bool lopd, bool registro) {
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    auto add = [](const QString& n, const QString& v) {
      TorRCom::AnadeAVector(MICrystal::NombresFormulas, n);
      TorRCom::AnadeAVector(MICrystal::ValoresFormulas, v);
    };
    add("verContacto", contacto ? "C" : "");
    add("verLOPD", lopd ? "S" : "N");
    add("verRegistro", registro ? "S" : "N");
    if (EsBaseConLogo(base)) {
      add("RutaLogo", rutaLogo);
      add("PosLogo", base.right(1));
    }
    auto r = MICrystal::PreparaInforme(tabla, MMain::ConexionBDEmpresa(), NombrePlantilla(base), tabla + ".Fac_LIN");
    QImage pagina(1050, 1485, QImage::Format_RGB32);  // A4 at 90 dots per inch
    pagina.fill(Qt::white);
    QPainter p(&pagina);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(1050.0 / 2100.0, 1485.0 / 2970.0);  // tenths of a millimetre
    r->paintPage(p, 0);
    p.end();
    return pagina;
  };
  for (const char* base : {"F1D", "F1I", "F2N", "F99D", "F99I", "F99N"})
    for (bool contacto : {true, false}) {
      const QImage pagina = pinta(base, contacto, false, false);
      ASSERT_TRUE(pagina.scaled(350, 496, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .save(destino + "/VPrev" + base + (contacto ? "con" : "sin") + ".jpg", "JPG", 90));
    }
  // The strips: the footer's register line and clause, cut from a page.
  const QImage todo = pinta("F2N", false, true, true);
  const double mm = 1050.0 / 210.0;
  auto corta = [&](double y, double alto, double ancho) {
    return todo.copy(QRect(int(15 * mm), int(y * mm), int(ancho * mm), int(alto * mm)));
  };
  ASSERT_TRUE(corta(219 + 48, 5, 162).scaled(324, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .save(destino + "/vprevregmer.jpg", "JPG", 90));
  ASSERT_TRUE(corta(219 + 53, 6, 180).scaled(350, 28, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .save(destino + "/vprevlopd.jpg", "JPG", 90));
}

}  // namespace
