// The e-invoice desk's list: which files of the folder it shows, with what,
// in which order, and what the state boxes, periods, marks and deletion do.

#include "EscritorioPrueba.h"

#include <QFile>

namespace testing_support {
namespace {

class Escritorio : public EscritorioPrueba {
 protected:
  static void crea(const QString& nombre, const QByteArray& datos = "<x/>") {
    QFile f(ruta(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
  }
};

TEST(EscritorioReglas, EstadosPeriodosYNombres) {
  const struct {
    const char* codigo;
    const char* visible;
    const char* texto;
  } estados[] = {{"G3", "GEN", "Duderea generada"},
                 {"G0", "ERG", "Errores en la duderea"},
                 {"G1", "ERS", "Error en el esquema de la duderea"},
                 {"G2", "ERC", "Error en el esquema contable"},
                 {"F0", "FIR", "Duderea firmada"},
                 {"F1", "ERF", "Error en la firma"},
                 {"E0", "ENV", "Duderea enviada"},
                 {"E1", "ERE", "Error en el envio"},
                 {"G4", "", ""}};
  for (const auto& e : estados) {
    EXPECT_EQ(FrmDudereaeLogica::CodigoVisible(e.codigo), QString::fromUtf8(e.visible)) << e.codigo;
    EXPECT_EQ(FrmDudereaeLogica::TextoEstado(e.codigo), QString::fromUtf8(e.texto)) << e.codigo;
  }
  const struct {
    const char* periodo;
    QDate hoy, primero;
  } periodos[] = {{"Hoy", {2021, 5, 10}, {2021, 5, 10}},
                  {"Una Semana", {2021, 3, 3}, {2021, 2, 24}},
                  {"Un Mes", {2021, 5, 10}, {2021, 4, 30}},
                  {"Un Mes", {2021, 1, 15}, {2020, 12, 31}},
                  {"Un Mes", {2021, 3, 31}, {2021, 2, 28}},
                  {"Un Año", {2021, 5, 10}, {2020, 5, 10}},
                  {"Un Año", {2024, 2, 29}, {2023, 2, 28}}};
  for (const auto& p : periodos)
    EXPECT_EQ(FrmDudereaeLogica::PrimerDia(QString::fromUtf8(p.periodo), p.hoy), p.primero) << p.periodo;
  EXPECT_FALSE(FrmDudereaeLogica::PrimerDia("Ninguno", {2021, 5, 10}));
  EXPECT_FALSE(FrmDudereaeLogica::PrimerDia("", {2021, 5, 10}));

  EXPECT_EQ(FrmDudereaeLogica::NombreDerivado("eDuderea_1_G3_2021_A_00012.xml", "F1", true),
            "eDuderea_1_F1_2021_A_00012.xsig");
  EXPECT_EQ(FrmDudereaeLogica::NombreDerivado("eDuderea_1_G3_2021_A_00012.xml", "E0"),
            "eDuderea_1_E0_2021_A_00012.xml");
  // A series that reads "G3" is not a state: it stays.
  EXPECT_EQ(FrmDudereaeLogica::NombreDerivado("eDuderea_1_G3_2021_G3_00012.xml", "F0"),
            "eDuderea_1_F0_2021_G3_00012.xml");
  const struct {
    const char* asunto;
    const char* esperado;
  } asuntos[] = {{"Duderea *", "Duderea A/12"},
                 {"* y * y *", "A/12 y A/12 y A/12"},
                 {"Sin comodín", "Sin comodín"},
                 {"", ""}};
  for (const auto& a : asuntos)
    EXPECT_EQ(FrmDudereaeLogica::AsuntoDe(QString::fromUtf8(a.asunto), "A", 12), QString::fromUtf8(a.esperado));
}

TEST_F(Escritorio, ListaLosFicherosDeLaEmpresaYElEjercicio) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 2, 2, QDate(2021, 2, 3), {Linea{}});
  factura("A", 4, 9, QDate(2021, 2, 4), {Linea{}});  // client 9 does not exist
  factura("A", 5, 1, QDate(2021, 2, 5), {Linea{}});
  crea("eDuderea_1_G3_2021_A_00001.xml");
  crea("EDUDEREA_1_F0_2021_A_00002.XSIG");      // another letter case
  crea("eDuderea_1_G3_2021_A_B_00003.xml");     // seven parts: never listed, never deleted
  crea("eDuderea_1_G3_2021_A_00004.xml");       // invoice of a missing client: kept and listed
  crea("eDuderea_1_Z9_2021_A_00005.xml");       // an unknown code: listed without display code
  crea("eDuderea_1_G3_2021_A_00099.xml");       // invoice gone: deleted
  crea("eDuderea_2_G3_2021_A_00001.xml");       // another company
  crea("eDuderea_1_G3_2020_A_00001.xml");       // another year
  crea("eDuderea_1_G3_2021_A_0000X.xml");       // number not a number: skipped, kept
  crea("eDuderea_1_G3_20X1_2021_00001.xml");    // year not a number: skipped, kept
  FrmDudereaeLogica l;
  abre(l);
  ASSERT_EQ(l.Filas().size(), 4u);
  const auto& f1 = l.Filas()[size_t(fila(l, 1))];
  EXPECT_EQ(f1.Serie, "A");
  EXPECT_EQ(f1.Ejer, 2021);
  EXPECT_EQ(f1.Fecha, QDate(2021, 2, 1));
  EXPECT_EQ(f1.Cliente, "ANA LOPEZ GARCIA");
  EXPECT_EQ(f1.Correo, "a@b.es");
  EXPECT_FALSE(f1.Marcar);
  EXPECT_EQ(f1.Estado, "GEN");
  EXPECT_EQ(l.Filas()[size_t(fila(l, 2))].Estado, "FIR");
  const auto& f4 = l.Filas()[size_t(fila(l, 4))];
  EXPECT_EQ(f4.Cliente, "");
  EXPECT_EQ(f4.Correo, "");
  EXPECT_EQ(f4.Fecha, QDate(2021, 2, 4));
  EXPECT_EQ(l.Filas()[size_t(fila(l, 5))].Estado, "");
  EXPECT_FALSE(QFileInfo::exists(ruta("eDuderea_1_G3_2021_A_00099.xml")));
  for (const char* n : {"eDuderea_1_G3_2021_A_B_00003.xml", "eDuderea_1_G3_2021_A_00004.xml",
                        "eDuderea_2_G3_2021_A_00001.xml", "eDuderea_1_G3_2020_A_00001.xml",
                        "eDuderea_1_G3_2021_A_0000X.xml", "eDuderea_1_G3_20X1_2021_00001.xml"})
    EXPECT_TRUE(QFileInfo::exists(ruta(n))) << n;
  // Each row finds its file through its position in the listing.
  for (const auto& f : l.Filas()) EXPECT_TRUE(QFileInfo::exists(ruta(f.Fichero))) << f.Fichero.toStdString();

  // Status line and the validation link, from the current row.
  l.FilaActual(fila(l, 2));
  EXPECT_EQ(l.P().TnAyu, "Estado: Duderea firmada" + QString(10, ' ') + "(EDUDEREA_1_F0_2021_A_00002.XSIG)");
  EXPECT_TRUE(l.P().lblValida);
  l.FilaActual(fila(l, 5));
  EXPECT_EQ(l.P().TnAyu, "Estado: " + QString(10, ' ') + "(eDuderea_1_Z9_2021_A_00005.xml)");
  EXPECT_FALSE(l.P().lblValida);
  l.FilaActual(-1);  // no current row: the line stays, the labels go
  EXPECT_EQ(l.P().TnAyu, "Estado: " + QString(10, ' ') + "(eDuderea_1_Z9_2021_A_00005.xml)");
  EXPECT_FALSE(l.P().lblValida);
}

TEST_F(Escritorio, UnaCarpetaEnMinusculasEsLaMisma) {
  QDir(carpeta()).removeRecursively();
  QDir d(MMain::RutaInf);
  ASSERT_TRUE(d.mkdir("eduderea"));
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  QFile f(d.filePath("eduderea/eduderea_1_g3_2021_A_00001.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  FrmDudereaeLogica l;
  abre(l);
  ASSERT_EQ(l.Filas().size(), 1u);
  EXPECT_EQ(QFileInfo(l.Carpeta()).fileName(), "eduderea");
  EXPECT_EQ(QDir(MMain::RutaInf).entryList({"eduderea"}, QDir::Dirs).size(), 1);  // no second folder
  EXPECT_EQ(l.Filas()[0].Estado, "GEN");
  QDir(l.Carpeta()).removeRecursively();
}

TEST_F(Escritorio, CajasDeEstadoYPropiedades) {
  for (int n = 1; n <= 3; ++n) factura("A", n, 1, QDate(2021, 2, 1), {Linea{}});
  crea(nombre(1));
  crea(nombre(2, "F0", "xsig"));
  crea(nombre(3, "E1"));
  // Opened for an invoice generated just now: only the generated files.
  {
    FrmDudereaeLogica l;
    l.eSer = "A";
    l.eNFac = 1;
    l.Todos = false;
    l.Abre();
    EXPECT_FALSE(l.P().TnChTodos);
    EXPECT_TRUE(l.P().TnChGen);
    ASSERT_EQ(l.Filas().size(), 1u);
    EXPECT_EQ(l.P().CmbPer, "Hoy");  // files made today
  }
  // From the menu, or for an invoice that had a file: every state.
  for (bool todos : {false, true}) {
    FrmDudereaeLogica l;
    if (todos) {
      l.eSer = "A";
      l.eNFac = 2;
      l.Todos = true;
    }
    l.Abre();
    EXPECT_TRUE(l.P().TnChTodos);
    EXPECT_EQ(l.Filas().size(), 3u);
  }
  FrmDudereaeLogica l;
  abre(l);
  l.ClickEstado(2, true);  // "Firmadas": Todos goes off
  EXPECT_FALSE(l.P().TnChTodos);
  ASSERT_EQ(l.Filas().size(), 1u);
  EXPECT_EQ(l.Filas()[0].Numero, 2);
  l.ClickEstado(3, true);  // and "Enviadas"
  EXPECT_EQ(l.Filas().size(), 2u);
  l.ClickEstado(2, false);
  l.ClickEstado(3, false);  // the last one off: Todos back on
  EXPECT_TRUE(l.P().TnChTodos);
  EXPECT_EQ(l.Filas().size(), 3u);
  EXPECT_TRUE(l.P().ConFilas);
  // "Todos" clicked while it was the only one checked: nothing listed, row buttons off.
  l.ClickEstado(0, false);
  EXPECT_FALSE(l.P().TnChTodos || l.P().TnChGen || l.P().TnChFir || l.P().TnChEnv);
  EXPECT_TRUE(l.Filas().empty());
  EXPECT_FALSE(l.P().ConFilas);
  EXPECT_FALSE(l.P().FirmarEnviar);
  // A vanished invoice's file stays while a filter hides it.
  emp().execute("DELETE FROM CabFac WHERE Fac_cod = 3");
  l.ClickEstado(1, true);
  EXPECT_TRUE(QFileInfo::exists(ruta(nombre(3, "E1"))));
  l.ClickEstado(3, true);
  EXPECT_FALSE(QFileInfo::exists(ruta(nombre(3, "E1"))));
}

TEST_F(Escritorio, ElPeriodoEsElDelFicheroNoElDeLaDuderea) {
  factura("A", 1, 1, QDate(2020, 1, 10), {Linea{}});  // an old invoice
  factura("A", 2, 1, QDate(2021, 5, 1), {Linea{}});
  crea(nombre(1, "F0", "xsig"));
  crea(nombre(2));
  FrmDudereaeLogica l;
  const QDate hoy(2021, 5, 20);
  l.G().Hoy = [=] { return hoy; };
  // The first file was signed today; the second was made months ago.
  l.G().FechaFichero = [=](const QFileInfo& f) { return f.fileName().contains("_F0_") ? hoy : QDate(2021, 1, 5); };
  l.Abre();
  ASSERT_EQ(l.Filas().size(), 1u);
  EXPECT_EQ(l.Filas()[0].Numero, 1);
  for (const auto& [periodo, filas] : std::vector<std::pair<QString, size_t>>{
           {"Una Semana", 1}, {"Un Mes", 1}, {QString::fromUtf8("Un Año"), 2}, {"Ninguno", 2}, {"Hoy", 1}}) {
    l.EligePeriodo(periodo);
    EXPECT_EQ(l.Filas().size(), filas) << periodo.toStdString();
  }
  // The real date of a file: made now, so listed under "Hoy".
  EXPECT_EQ(FrmDudereaeLogica::FechaCreacion(QFileInfo(ruta(nombre(2)))), QDate::currentDate());
}

TEST_F(Escritorio, OrdenConF5YCabeceras) {
  for (int n : {3, 1, 2}) {
    factura("A", n, n, QDate(2021, 2, n), {Linea{}});
    crea(nombre(n));
  }
  FrmDudereaeLogica l;
  abre(l);
  auto numeros = [&] {
    QList<int> r;
    for (const auto& f : l.Filas()) r << f.Numero;
    return r;
  };
  // By client (column 4) when it opens: ANA LOPEZ, ANA PEREZ, ANA RUIZ.
  EXPECT_EQ(l.OrdenColumna(), 4);
  EXPECT_EQ(numeros(), QList<int>({1, 2, 3}));
  l.ClickCabecera(1);
  EXPECT_EQ(numeros(), QList<int>({1, 2, 3}));
  l.ClickCabecera(1);
  EXPECT_EQ(numeros(), QList<int>({3, 2, 1}));
  l.F5();  // keeps the direction
  EXPECT_EQ(numeros(), QList<int>({3, 2, 1}));
  l.EligePeriodo("Ninguno");
  EXPECT_EQ(numeros(), QList<int>({3, 2, 1}));
  l.ClickCabecera(1);
  EXPECT_EQ(numeros(), QList<int>({1, 2, 3}));
  l.ClickCabecera(3);  // another heading starts ascending
  EXPECT_EQ(numeros(), QList<int>({1, 2, 3}));
  l.ClickCabecera(3);
  EXPECT_EQ(numeros(), QList<int>({3, 2, 1}));
}

TEST_F(Escritorio, BorrarPreguntaYSoloLasMarcadas) {
  for (int n = 1; n <= 3; ++n) {
    factura("A", n, 1, QDate(2021, 2, 1), {Linea{}});
    crea(nombre(n));
  }
  FrmDudereaeLogica l;
  abre(l);
  // Nothing marked, or No: nothing goes.
  msg.button(6);
  EXPECT_TRUE(l.BorraZerorivu());
  EXPECT_EQ(ficheros().size(), 3);
  marca(l, {1, 3});
  msg.button(7);
  EXPECT_FALSE(l.BorraZerorivu());
  EXPECT_EQ(ficheros().size(), 3);
  EXPECT_EQ(msg.last().text, QString::fromUtf8("¿Esta seguro de borrar la duderea?"));
  EXPECT_EQ(msg.last().style, 4 + 32 + 256);  // Yes/No, question, No the default
  // A marked file already gone is passed over.
  QFile::remove(ruta(nombre(3)));
  msg.button(6);
  EXPECT_TRUE(l.BorraZerorivu());
  EXPECT_EQ(ficheros(), QStringList{nombre(2)});
  ASSERT_EQ(l.Filas().size(), 1u);
  EXPECT_EQ(emp().query("SELECT COUNT(*) FROM CabFac")->value(0).toInt(), 3);  // the invoices stay
}

TEST_F(Escritorio, GenerarMuestraLasGeneradasDeHoy) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 2, 1, QDate(2021, 2, 1), {Linea{}});
  crea(nombre(2, "F0", "xsig"));
  FrmDudereaeLogica l;
  abre(l);
  int abierta = 0;
  l.G().Generacion = [&] {
    ++abierta;
    genera(1, 1);
  };
  l.GeneraZerorivu();
  EXPECT_EQ(abierta, 1);
  EXPECT_FALSE(l.P().TnChTodos);
  EXPECT_TRUE(l.P().TnChGen);
  EXPECT_EQ(l.P().CmbPer, "Hoy");
  ASSERT_EQ(l.Filas().size(), 1u);
  EXPECT_EQ(l.Filas()[0].Fichero, nombre(1));
}

TEST_F(Escritorio, EnlacesYCarpetaPorLosAjustes) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  crea(nombre(1, "F0", "xsig"));
  const QString oficina = FirmaDuderea::FicheroOficina();
  Ficini::GrabarValorIni("eDuderea", "UrlValidacion", "https://validacion.example/", oficina);
  Ficini::GrabarValorIni("eDuderea", "UrlPortal", QString(), oficina);
  FrmDudereaeLogica l;
  QStringList abiertos;
  l.G().AbreDocumento = [&](const QString& r, int modo) {
    abiertos << r + " " + QString::number(modo);
    return true;
  };
  abre(l);
  EXPECT_EQ(l.P().UrlValidacion, "https://validacion.example/");
  EXPECT_TRUE(l.P().UrlPortal.isEmpty());
  l.AbreValidacion();
  l.AbrePortal();  // no address: nothing opens
  l.AbreCarpeta();
  EXPECT_EQ(abiertos, QStringList({"https://validacion.example/ 1", carpeta() + " 4"}));
  Ficini::GrabarValorIni("eDuderea", "UrlValidacion", QString(), oficina);
}

}  // namespace
}  // namespace testing_support
