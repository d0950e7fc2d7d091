// The ledger extract helpers, the notes viewer and the journal entry locator,
// on an accounting database and the maker's catalog, both engines.

#include "DiarioPrueba.h"
#include "accounting/extracto/FrmSitu.h"
#include "accounting/extracto/FrmVerNot.h"
#include "accounting/extracto/ModExtracto.h"
#include "parties/CuentaContable.h"
#include "foundation/EnganchesComunes.h"
#include "reports/Report.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnTool.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>

namespace {

void tecla(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texto = {}) {
  QKeyEvent e(QEvent::KeyPress, key, m, texto);
  QCoreApplication::sendEvent(w, &e);
}

struct Extracto : diario_prueba::ContaConNotas {
  QTemporaryDir carpeta;
  std::vector<QString> abiertos;
  QString rutaCon, programa, aplicacion;
  std::int32_t empresaConta = 0;

  void SetUp() override {
    ContaConNotas::SetUp();
    MMain::ConexionComun = servidor.connectionString("tornal");
    rutaCon = MMain::RutaCon;
    programa = MMain::RutaPrograma;
    aplicacion = MMain::AplicacionConta;
    empresaConta = MMain::EmpresaConta;
    MMain::RutaCon = carpeta.filePath("conta");
    MMain::AplicacionConta = "C";
    MMain::EmpresaConta = 1;
    // The program folder with the report definitions the installer copies.
    MMain::RutaPrograma = carpeta.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    QFile::copy(testing_support::sourceDir() + "/data/informes/VerNotas.json",
                MMain::RutaPrograma + "/informes/VerNotas.json");
    ComunF::GanchosComunes().AbreDocumento = [this](const QString& f) {
      abiertos.push_back(f);
      return true;
    };
  }
  void TearDown() override {
    ComunF::GanchosComunes().AbreDocumento = nullptr;
    MMain::RutaCon = rutaCon;
    MMain::RutaPrograma = programa;
    MMain::AplicacionConta = aplicacion;
    MMain::EmpresaConta = empresaConta;
    ContaConNotas::TearDown();
  }
  void escribe(const QString& ruta, const QByteArray& texto) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  long long filasNotas() { return tornal->query("SELECT COUNT(*) FROM Notas")->value(0).toLongLong(); }
};

// ---- helpers ------------------------------------------------------------------------------

TEST_F(Extracto, EjerciciosAlertaPlanYCuentaDeCliente) {
  for (int ejer : {2019, 2020, 2021, 2022, 2020})
    bd->execute("INSERT INTO diario (ejer, dia_asien, dia_lin) VALUES (?, ?, 1)", {ejer, ejer * 10 + int(cuenta("diario"))});
  QComboBox combo;
  ModExtracto::CargaEjercicios(&combo);
  QStringList anos;
  for (int i = 0; i < combo.count(); ++i) anos << combo.itemText(i);
  EXPECT_EQ(anos.join(", "), "2021, 2020, 2019");

  bd->execute("INSERT INTO Mayor (may_cuenta, May_Alerta, may_nif) VALUES ('4300000002', 'NO SERVIR', 'B1'), "
              "('4300000001', NULL, 'B1'), ('4000000001', NULL, 'B1')");
  QWidget ventana;
  auto* tip = new Tntip(&ventana);
  tip->setObjectName("tnAlerta");
  ModExtracto::AlertaCuenta("4300000002", &ventana);
  EXPECT_FALSE(tip->isHidden());
  EXPECT_EQ(tip->Titulo(), "Alerta Cuenta: 4300000002");
  EXPECT_EQ(tip->Texto(), "NO SERVIR");
  ModExtracto::AlertaCuenta("4300000001", &ventana);
  EXPECT_TRUE(tip->isHidden());
  EXPECT_EQ(tip->Texto(), "NO SERVIR");  // the texts stay as they were

  bd->execute("INSERT INTO [Plan] (Plan_Cta, Plan_per) VALUES ('43000', 'S'), ('57000', 'N')");
  struct Caso {
    const char* cuenta;
    bool enPlan;
  };
  for (const Caso& c : {Caso{"43", true}, Caso{"4300001", true}, Caso{"57", false}, Caso{"4", false}})
    EXPECT_EQ(ModExtracto::EsCuentaPlan(c.cuenta), c.enPlan) << c.cuenta;

  EXPECT_EQ(ModExtracto::CuentaClientePorNif("B1", 3), "4300000001");
  EXPECT_EQ(ModExtracto::CuentaClientePorNif("B9"), "");
  // the one look-up of it, on the connection as on the string: blanks around
  // the tax number do not count, an empty one finds nothing even where
  // accounts carry no tax number
  bd->execute("INSERT INTO mayor (may_cuenta, may_nif) VALUES ('4300000000', '')");
  EXPECT_EQ(CuentaContable::ClientePorNif(" B1 ", *bd), "4300000001");
  EXPECT_EQ(CuentaContable::ClientePorNif(" B1 ", MMain::ConexionConta), "4300000001");
  EXPECT_EQ(ModExtracto::CuentaClientePorNif(""), "");
  EXPECT_EQ(CuentaContable::ClientePorNif("", *bd), "");
  bool a = true, b = false;
  EXPECT_FALSE(ModExtracto::TeclaVacia(40, 0, a, b));
  EXPECT_TRUE(a);
  EXPECT_TRUE(ModExtracto::TextoVacio(1, "43", "2021").isEmpty());
}

TEST_F(Extracto, NotasConApostrofesYSaltosSeEncuentranOtraVez) {
  const QString texto = "L'adreça d'O'Neill\r\nsegunda línea\n 50% _x_";
  QString leido;
  EXPECT_TRUE(ModExtracto::LeeNotas("1", "43'0", leido, 0, "C"));
  ModExtracto::GrabaNotas("1", "43'0", texto, true, 0, "C");
  EXPECT_FALSE(ModExtracto::LeeNotas("1", "43'0", leido, 0, "C"));
  EXPECT_EQ(leido, texto);

  // An entry's note is of the working year; the empty application is "F".
  ModExtracto::GrabaNotas("1", "", "apunte", true, 12, "");
  EXPECT_EQ(tornal->query("SELECT apli, Ejer FROM Notas WHERE Apte = 12")->value(1).toInt(), 2021);
  EXPECT_FALSE(ModExtracto::LeeNotas("1", "", leido, 12, "F"));
  EXPECT_EQ(leido, "apunte");

  // An account's note stored with a year by another program is found, but
  // neither rewritten nor deleted.
  tornal->execute("INSERT INTO Notas (apli, emp, Aux, texto, Apte, Ejer) VALUES ('C', '1', '5720', 'ajena', 0, 2020)");
  EXPECT_FALSE(ModExtracto::LeeNotas("1", "5720", leido, 0, "C"));
  EXPECT_EQ(ModExtracto::GrabaNotas("1", "5720", "otra", false, 0, "C"), 0);
  EXPECT_TRUE(ModExtracto::BorraNotas("1", "5720", 0, true, "C"));
  EXPECT_EQ(tornal->query("SELECT texto FROM Notas WHERE Aux = '5720'")->value(0).toString(), "ajena");

  mensajes.button(seam::No);
  EXPECT_FALSE(ModExtracto::BorraNotas("1", "43'0", 0, false, "C"));
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8("¿Está seguro de Borrar las Notas?"));
  EXPECT_FALSE(ModExtracto::LeeNotas("1", "43'0", leido, 0, "C"));
}

TEST_F(Extracto, DudereaElectronicaSeVeComoPagina) {
  const QString base = MMain::RutaCon;
  escribe(base + "/TnDoc/Zerorivu/TnCon1/F-1.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Duderea><Numero>F-1</Numero><Total>121,00</Total></Duderea>");
  escribe(base + "/eduderea/plantillaDudereaE/duderea.xsl",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
          "<xsl:output method=\"html\" encoding=\"UTF-8\"/>"
          "<xsl:template match=\"/Duderea\"><html><body><h1>Duderea <xsl:value-of select=\"Numero\"/></h1>"
          "<p>Total: <xsl:value-of select=\"Total\"/></p></body></html></xsl:template></xsl:stylesheet>");
  ModExtracto::VerDocumentoApunte("E", "F-1.xml", "");
  const QString html = base + "/eduderea/ver.html";
  ASSERT_EQ(abiertos.size(), 1u);
  EXPECT_EQ(QFileInfo(abiertos[0]).canonicalFilePath(), QFileInfo(html).canonicalFilePath());
  QFile f(html);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString pagina = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(pagina.contains("<h1>Duderea F-1</h1>")) << pagina.toStdString();
  EXPECT_TRUE(pagina.contains("Total: 121,00"));

  // Documents kept under the folder open; paths leaving it, and other kinds,
  // open nothing.
  escribe(base + "/docs/a.pdf", "%PDF");
  ModExtracto::VerDocumentoApunte("G", "a.pdf", "docs");
  EXPECT_EQ(abiertos.size(), 2u);
  mensajes.clear();
  for (const auto& [tipo, fichero, carpeta] :
       std::vector<std::tuple<QString, QString, QString>>{{"G", "..\\..\\secreto.txt", "docs"},
                                                           {"S", "passwd", "/etc"},
                                                           {"E", "..\\..\\..\\F-1.xml", ""},
                                                           {"e", "F-1.xml", ""},
                                                           {"", "a.pdf", "docs"}})
    ModExtracto::VerDocumentoApunte(tipo, fichero, carpeta);
  EXPECT_EQ(abiertos.size(), 2u);
  EXPECT_EQ(mensajes.asked().size(), 3u);
}

// ---- notes viewer --------------------------------------------------------------------------

TEST_F(Extracto, VisorDeNotasGuardaActualizaYBorra) {
  MMain::AplicacionConta = "O";  // a note saved is found again under any program code
  FrmVerNotLogica v;
  v.Cta = "4300000001";
  v.NomCta = "CLIENTE UNO";
  EXPECT_EQ(v.Titulo(), "Notas de la Cuenta 4300000001 - CLIENTE UNO");
  v.CargaNota();
  EXPECT_TRUE(v.Texto.isEmpty());
  EXPECT_FALSE(v.HayNota());
  v.Texto = "primera";
  EXPECT_TRUE(v.GuardaNota());
  EXPECT_TRUE(v.HayNota());
  v.Texto = "segunda";
  v.GuardaNota();
  EXPECT_EQ(filasNotas(), 1);
  FrmVerNotLogica otra;
  otra.Cta = v.Cta;
  otra.CargaNota();
  EXPECT_EQ(otra.Texto, "segunda");

  // Answering No writes nothing and asks again while the text differs.
  v.Texto = "tercera";
  mensajes.button(seam::No).button(seam::No);
  v.OfreceGuardar();
  v.OfreceGuardar();
  EXPECT_EQ(mensajes.count(seam::Request::Kind::Message), 2);
  otra.CargaNota();
  EXPECT_EQ(otra.Texto, "segunda");

  mensajes.button(seam::Yes);
  EXPECT_TRUE(v.BorraNota());
  EXPECT_TRUE(v.Texto.isEmpty());
  EXPECT_FALSE(v.HayNota());
  EXPECT_EQ(filasNotas(), 0);
  v.Texto = "de nuevo";
  v.GuardaNota();
  EXPECT_EQ(filasNotas(), 1);

  // An entry's note: keyed by the entry and the working year.
  FrmVerNotLogica apunte;
  apunte.Apte = 25;
  EXPECT_EQ(apunte.Titulo(), "Notas del apunte ");
  apunte.CargaNota();
  apunte.Texto = "del apunte";
  apunte.GuardaNota();
  EXPECT_EQ(tornal->query("SELECT Ejer FROM Notas WHERE Apte = 25 AND (Aux IS NULL OR Aux = '')")->value(0).toInt(), 2021);
}

TEST_F(Extracto, DosVisoresSobreUnaNotaBorradaNoEscribenALaVez) {
  FrmVerNotLogica a, b;
  a.Cta = b.Cta = "4300000001";
  a.CargaNota();
  a.Texto = "original";
  a.GuardaNota();
  a.CargaNota();
  b.CargaNota();
  mensajes.button(seam::Yes);
  ASSERT_TRUE(b.BorraNota());
  // The first window still edits the note the second has deleted: its save
  // is refused, the text kept, and the next save stores it anew.
  a.Texto = "cambiada";
  EXPECT_FALSE(a.GuardaNota());
  EXPECT_EQ(filasNotas(), 0);
  EXPECT_TRUE(a.Cambiada());
  EXPECT_TRUE(a.GuardaNota());
  b.CargaNota();
  EXPECT_EQ(b.Texto, "cambiada");
}

TEST_F(Extracto, DosVisoresSobreUnaNotaCambiadaNoSePisan) {
  FrmVerNotLogica a, b;
  a.Cta = b.Cta = "4300000001";
  a.CargaNota();
  a.Texto = "original";
  ASSERT_TRUE(a.GuardaNota());
  b.CargaNota();
  // The second window saves first; the first one's save is refused and its text kept.
  b.Texto = "de la segunda";
  ASSERT_TRUE(b.GuardaNota());
  a.Texto = "de la primera";
  EXPECT_FALSE(a.GuardaNota());
  EXPECT_TRUE(mensajes.last().text.startsWith("El texto de la nota ha sido modificado por otro usuario"))
      << mensajes.last().text.toStdString();
  EXPECT_TRUE(a.Cambiada());
  FrmVerNotLogica c;
  c.Cta = a.Cta;
  c.CargaNota();
  EXPECT_EQ(c.Texto, "de la segunda");
  EXPECT_EQ(filasNotas(), 1);
  // Loaded again, the first window's save goes through.
  a.CargaNota();
  a.Texto = "de la primera";
  EXPECT_TRUE(a.GuardaNota());
  c.CargaNota();
  EXPECT_EQ(c.Texto, "de la primera");
}

TEST_F(Extracto, VisorDeNotasImprimeElTextoSinGuardarYSeVe) {
  MMain::CodEmpresa = 3;
  MMain::NomEmpresa30 = QString("EMPRESA DE PRUEBA").leftJustified(30);
  FrmVerNot w;
  w.Logica().Cta = "4300000001";
  w.Logica().NomCta = "CLIENTE UNO";
  w.Carga();
  EXPECT_FALSE(w.Barra()->BotonActivo(4));
  EXPECT_FALSE(w.Barra()->BotonActivo(6));
  w.show();
  w.Txtnot()->insertPlainText("Nota de O'Neill");
  tecla(w.Txtnot(), Qt::Key_PageDown);
  EXPECT_EQ(filasNotas(), 1);
  EXPECT_TRUE(w.Barra()->BotonActivo(4));
  EXPECT_TRUE(w.Barra()->BotonActivo(6));
  w.Txtnot()->appendPlainText("sin guardar");
  w.grab().save(QCoreApplication::applicationDirPath() + "/accounting_FrmVerNot.png");

  w.Logica().Texto = w.Txtnot()->toPlainText();
  const QString pdf = carpeta.filePath("notas.pdf");
  w.Logica().Impresion()->toPdf(pdf);
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(texto.contains("EMPRESA: 3 EMPRESA DE PRUEBA")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Notas de la Cuenta 4300000001 - CLIENTE UNO"));
  EXPECT_TRUE(texto.contains("Nota de O'Neill"));
  EXPECT_TRUE(texto.contains("sin guardar"));

  // Closing with a changed text asks; No closes without writing.
  mensajes.clear();
  mensajes.button(seam::No);
  w.close();
  EXPECT_EQ(mensajes.count(seam::Request::Kind::Message), 1);
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8("¿Desea Guardar los Cambios de las notas?"));
  EXPECT_EQ(tornal->query("SELECT texto FROM Notas")->value(0).toString(), "Nota de O'Neill");
  MMain::CodEmpresa = 0;
}

// ---- entry locator ----------------------------------------------------------------------------

TEST_F(Extracto, LocalizadorComprobacionDeImportes) {
  struct Caso {
    double i1, i2;
    bool vale;
    double b1, b2;
    const char* mensaje;
  };
  const Caso casos[] = {
      {0, 0, true, 0, 0, ""},
      {0, 100, true, 0.01, 100, ""},
      {-50, 0, true, -50, -0.01, ""},
      {-50, 100, false, 0, 0, "El Importe final no puede ser positivo"},
      {50, -100, false, 0, 0, "El Importe Inicial no puede ser positivo"},
      {100, 50, false, 0, 0, "El importe final tiene que ser mayor que el inicial"},
  };
  for (const Caso& c : casos) {
    FrmSituLogica s;
    s.Desde = "EXTRACTO";
    s.Carga();
    s.PrimeraActivacion();
    EXPECT_EQ(s.Visible, FrmSituLogica::Marco::FraImp);
    EXPECT_FALSE(s.FilaFechas);
    s.Txtimp1 = c.i1;
    s.Txtimp2 = c.i2;
    mensajes.clear();
    EXPECT_EQ(s.Acepta(), c.vale) << c.i1 << " " << c.i2;
    if (c.vale) {
      EXPECT_EQ(s.TipoBusqueda, "I");
      EXPECT_DOUBLE_EQ(s.ImpB1, c.b1);
      EXPECT_DOUBLE_EQ(s.ImpB2, c.b2);
    } else {
      ASSERT_EQ(mensajes.asked().size(), 1u);
      EXPECT_EQ(mensajes.last().text, QString::fromUtf8(c.mensaje));
      EXPECT_TRUE(s.TipoBusqueda.isEmpty());
    }
  }
  // An amount carried into the final box searches that amount; left at 0 it
  // is refused.
  FrmSituLogica s;
  s.Desde = "EXTRACTO";
  s.Carga();
  s.PrimeraActivacion();
  s.Txtimp1 = 100;
  EXPECT_FALSE(s.Acepta());
  s.EntraImporteFinal();
  EXPECT_TRUE(s.Acepta());
  EXPECT_EQ(s.ImpB2, 100);
}

TEST_F(Extracto, LocalizadorModosTeclasYCancelacion) {
  FrmSituLogica v;
  v.Desde = "VENCIMIENTOS";
  v.Carga();
  EXPECT_EQ(v.Caption, "Situarse en Vencimientos");
  ASSERT_EQ(v.Nodos.size(), 4u);
  EXPECT_EQ(v.Nodos[1].texto, "Numero");
  EXPECT_FALSE(v.TeclaAlt('m'));
  EXPECT_TRUE(v.TeclaAlt('n'));
  EXPECT_EQ(v.Visible, FrmSituLogica::Marco::FraAsto);
  v.Txtasien = "77";
  EXPECT_TRUE(v.Acepta());
  EXPECT_EQ(v.TipoBusqueda, "A");
  EXPECT_EQ(v.AstoB, 77);

  FrmSituLogica f;
  f.Desde = "FIJOS";
  f.Carga();
  f.PrimeraActivacion();
  EXPECT_EQ(f.CaptionFraAsto, "Asiento");
  EXPECT_EQ(f.Visible, FrmSituLogica::Marco::FraAsto);
  EXPECT_FALSE(f.TeclaAlt('I'));

  // Extract: "Documento" hands back "D", "Concepto" "C"; a blank text is refused.
  FrmSituLogica e;
  e.Desde = "EXTRACTO";
  e.Carga();
  e.SeleccionaBusqueda(6);
  e.Txtdes = "  ";
  EXPECT_FALSE(e.Acepta());
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8("Debe introducir la descripción a buscar"));
  e.Txtdes = "F-1";
  EXPECT_TRUE(e.Acepta());
  EXPECT_EQ(e.TipoBusqueda, "D");
  e.Salir();
  EXPECT_EQ(e.TipoBusqueda, "X");

  // The window: Esc hands back "X"; the close box on a fresh window nothing.
  FrmSitu w;
  w.Logica().Desde = "EXTRACTO";
  w.Carga();
  w.show();
  EXPECT_TRUE(w.Campo("FraImp")->isVisible());
  EXPECT_FALSE(w.Campo("Txtfec1")->isVisible());
  w.close();
  EXPECT_TRUE(w.Logica().TipoBusqueda.isEmpty());
  FrmSitu x;
  x.Logica().Desde = "EXTRACTO";
  x.Carga();
  x.show();
  tecla(&x, Qt::Key_C, Qt::AltModifier, "c");
  EXPECT_TRUE(x.Campo("Frades")->isVisible());
  tecla(x.Campo("Txtdes"), Qt::Key_Escape);
  EXPECT_EQ(x.Logica().TipoBusqueda, "X");
  EXPECT_FALSE(x.isVisible());
}

TEST_F(Extracto, LocalizadorDelDiarioBuscaElTextoTalCual) {
  bd->execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_descr, Dia_Numdoc, Dia_debe, Dia_haber, "
              "dia_marca) VALUES (2021, 2, 1, ?, 'PAGO 50% D''ANNA', 'A_1', 100, 0, 'X'), (2021, 3, 1, ?, 'PAGO 500 "
              "DXANNA', 'AB1', 0, 0, ''), (2021, 4, 1, ?, 'OTRO', 'A_2', 0, 100, '')",
              {QDate(2021, 3, 15), QDate(2021, 12, 31), QDate(2021, 12, 31)});
  MMain::FechaInicioConta = QDate(2021, 1, 1);
  MMain::FechaFinConta = QDate(2021, 12, 31);
  struct Caso {
    int nodo;
    QString texto;
    double i1, i2;
    QString tipo;
    QList<int> asientos;
  };
  const Caso casos[] = {
      {4, "50% D'ANNA", 0, 0, "D", {2}},
      {6, " A_", 0, 0, "DOC", {2, 4}},
      {5, "X", 0, 0, "M", {2}},
      {3, "", 0, 0, "I", {3}},
      {3, "", 100, 100, "I", {2, 4}},
  };
  for (const Caso& c : casos) {
    FrmSituLogica s;
    s.Desde = "DIARIO";
    s.Carga();
    s.SeleccionaBusqueda(c.nodo);
    s.Txtdes = c.texto;
    s.TxtMarca = c.texto;
    s.Txtimp1 = c.i1;
    s.Txtimp2 = c.i2;
    ASSERT_TRUE(s.Acepta()) << c.texto.toStdString();
    EXPECT_EQ(s.TipoBusqueda, c.tipo);
    QList<int> hallados;
    for (auto rs = bd->query("SELECT dia_asien FROM diario WHERE " + s.Busca + " ORDER BY dia_asien"); !rs->eof();
         rs->moveNext())
      hallados << rs->value(0).toInt();
    EXPECT_EQ(hallados, c.asientos) << s.Busca.toStdString();
  }

  FrmSitu w;
  w.Logica().Desde = "DIARIO";
  w.Carga();
  w.show();
  static_cast<QLineEdit*>(w.Campo("Txtimp1"))->setText("100");
  w.grab().save(QCoreApplication::applicationDirPath() + "/accounting_FrmSitu.png");
}

}  // namespace
