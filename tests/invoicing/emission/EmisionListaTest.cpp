// The invoice print work tables: columns, selection modes, rates, payment and
// address columns, on both engines.

#include "invoicing/emission/EmisionFixture.h"

using testing_support::EmisionPrueba;
using testing_support::Linea;

namespace {

QStringList columnas(const db::Recordset& rs) {
  QStringList l;
  for (int i = 0; i < rs.fieldCount(); ++i) l << rs.field(i).name;
  return l;
}

QString fila(db::Recordset& rs, const QString& serie, int numero, const QString& col) {
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (rs.value("Serie").toString() == serie && rs.value("Fac_cod").toInt() == numero)
      return TorRCom::TextoNoNulo(rs.value(col));
  return QStringLiteral("<sin fila>");
}

}  // namespace

class EmisionLista : public EmisionPrueba {};

TEST_F(EmisionLista, ColumnasEnSuOrden) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  Emitir::ConstruyeTablaFacturas(peticion("F2"));
  auto rs = filas("lisfac");
  const QStringList c = columnas(*rs);
  // 157 columns, OrdenFila and the printed breakdown: seven quotas, eight
  // bases, seven rates, seven surcharge rates and seven surcharges
  ASSERT_EQ(c.size(), 194);
  const std::vector<std::pair<int, QString>> puestos = {
      {0, "Fac_cod"},        {4, "cli_cod"},      {5, "fac_ven"},      {7, "SBasIva"},     {18, "TotPagar"},
      {43, "PorIva"},        {55, "BaseLin"},     {63, "Cli_Nif"},     {99, "FormaPago"},  {100, "CCC"},
      {101, "Vencimiento"},  {111, "Fac_Lin"},    {112, "CifEmp"},     {122, "RegistroEmp"}, {123, "LOPEmp"},
      {133, "Ape2E"},        {134, "CriCp"},      {135, "Cli_Bic"},    {138, "PCon"},      {139, "TotAcum"},
      {140, "SigFis"},       {152, "RazFis"},     {153, "MismaDireccion"}, {156, "Cli_Comen"}, {157, "OrdenFila"},
      {158, "CuoImp21"},     {164, "CuoImp4"},    {165, "BasImp21"},   {172, "BasImp0"},   {173, "TipIva21"},
      {180, "TipRec21"},     {187, "RecImp21"},   {193, "RecImp4"}};
  for (const auto& [i, nombre] : puestos) EXPECT_EQ(c[i].toLower(), nombre.toLower()) << i;
}

TEST_F(EmisionLista, ColumnasCondicionales) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  struct Caso {
    QString formato;
    int salida;
    bool cert;
    QString tabla;
    QStringList presentes, ausentes;
  } casos[] = {
      {"F548", 1, false, "lisfac", {"cli_cod2"}, {"Exp_des", "LinRet", "DesLin", "NumCert"}},
      {"F103", 2, false, "lisfac", {"Exp_des"}, {"cli_cod2"}},
      {"F524", 1, false, "lisfac", {"LinRet"}, {"DesLin"}},
      {"F2", 4, false, "lisfacEle", {"LinRet", "DesLin", "Fac_PerFecI", "PaisCli", "PaisEmp"}, {"cli_cod2"}},
      {"F2", 3, false, "lisfacEx", {}, {"LinRet"}},
      {"F72", 1, false, "lisfac", {"fac_fec", "Fac_Tli"}, {}},
      {"F208", 1, true, "lisfac", {"NumCert", "NumCont", "Promocion", "Obra", "BaseF", "CuotaF", "RetenF", "TotalF"}, {}},
  };
  for (const auto& k : casos) {
    auto p = peticion(k.formato);
    p.tipoSalida = k.salida;
    p.certificaciones = k.cert;
    EXPECT_EQ(Emitir::ConstruyeTablaFacturas(p), Emitir::Tabla(k.tabla));
    auto rs = filas(k.tabla);
    const QString c = columnas(*rs).join(',').toLower();
    for (const auto& x : k.presentes) EXPECT_TRUE(c.contains("," + x.toLower() + ",")) << k.formato.toStdString() << " " << x.toStdString();
    for (const auto& x : k.ausentes) EXPECT_FALSE(c.contains("," + x.toLower() + ",")) << k.formato.toStdString() << " " << x.toStdString();
    if (k.cert) EXPECT_TRUE(rs->eof());
    else EXPECT_FALSE(rs->eof());
  }
  // Kind 4: the line and company columns keep their places.
  auto p = peticion("F2");
  p.tipoSalida = 4;
  Emitir::ConstruyeTablaFacturas(p);
  const QStringList c = columnas(*filas("lisfacEle")).join(',').toLower().split(',');
  EXPECT_EQ(c.indexOf("linret"), c.indexOf("ape2e") + 1);
  EXPECT_EQ(c.indexOf("deslin"), c.indexOf("pcon") + 1);
}

TEST_F(EmisionLista, ValoresPorFactura) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}, Linea{2, 50, "TASAS", 21, 2}});
  factura("B", 1, 2, QDate(2021, 2, 2), {Linea{}});                                      // type 4 client
  factura("A", 2, 3, QDate(2021, 2, 3), {Linea{}});                                      // transfer
  factura("A", 3, 4, QDate(2021, 2, 4), {Linea{}}, QVariant());                          // foreign, no due date
  factura("A", 4, 5, QDate(2021, 2, 5), {Linea{}}, QDate(1900, 1, 1));                   // two addresses
  factura("A", 6, 1, QDate(2021, 2, 6), {Linea{1, 100, "X", 21, 1}, Linea{1, 100, "Y", 10, 1}});
  factura("A", 7, 6, QDate(2021, 2, 7), {Linea{1, 100, "Z", 0, 1}});                     // country empty
  Emitir::ConstruyeTablaFacturas(peticion("F2"));
  auto rs = filas("lisfac");
  struct Caso {
    QString serie;
    int numero;
    QString columna, valor;
  } casos[] = {
      {"A", 1, "PorIva", "21"},
      {"B", 1, "PorIva", "12"},
      {"A", 6, "PorIva", "VAR"},
      {"A", 7, "PorIva", "0"},
      {"A", 1, "Cli_Nif", "11111111H"},
      {"A", 3, "Cli_Nif", "FR-44444444A"},
      {"A", 7, "Cli_Nif", "-66666666Q"},
      {"A", 1, "Vencimiento", "31/03/2021"},
      {"A", 3, "Vencimiento", ""},
      {"A", 4, "Vencimiento", "A LA VISTA"},
      {"A", 2, "Vencimiento", ""},
      {"A", 2, "CCC", "ES9121000418450200051332"},
      {"A", 2, "FormaPago", "Transferencia: CAIXA - OF MAYOR"},
      {"A", 2, "Cli_Bic", "CAIXESBBXXX"},
      {"A", 1, "CCC", "ES7600491500051234567892"},
      {"A", 1, "FormaPago", "SANTANDER-OF SOL"},
      {"A", 1, "Cli_Bic", "BSCHESMM"},
      {"A", 1, "MismaDireccion", "S"},
      {"A", 1, "DomFis", "SOL"},
      {"A", 4, "MismaDireccion", "N"},
      {"A", 4, "Cli_Dom", "ENVIO"},
      {"A", 4, "DomFis", "FISCAL"},
      {"A", 4, "PobFis", "TOLEDO"},
      {"A", 4, "Cli_pob", "AVILA"},
      {"A", 1, "Cli_Nom", "LOPEZ GARCIA ANA"},
      {"A", 1, "TIva", "1"},
      {"A", 1, "DescSerie", "SERIE A"},
      {"A", 1, "DirEmp", "C/ MAYOR, 1, 2º A"},
      {"A", 1, "PobEmp", "28001 MADRID"},
      {"A", 1, "RegistroEmp", " Registro Mercantil "},
      {"A", 1, "LOPEmp", "Texto LOPD"},
      {"A", 1, "CriCp", "N"},
      {"A", 1, "SCuoIva", "42"},
      {"A", 1, "TotAcum", "0"},
  };
  for (const auto& k : casos)
    EXPECT_EQ(fila(*rs, k.serie, k.numero, k.columna), k.valor) << k.serie.toStdString() << k.numero << " "
                                                                << k.columna.toStdString();
  // Invoice 1 of A and of B: their rows do not interleave, OrdenFila numbers them.
  QStringList orden;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext())
    orden << rs->value("Serie").toString() + rs->value("Fac_cod").toString() + "-" + rs->value("Fac_Lin").toString();
  EXPECT_EQ(orden.mid(0, 3), (QStringList{"A1-1", "A1-2", "B1-1"}));
  EXPECT_EQ(rs->recordCount(), 9);
}

TEST_F(EmisionLista, IgicPorTipoEfectivo) {
  MMain::EmpresaIgic = true;
  struct Caso {
    int numero;
    int columna;
    double cuota;
    QString esperado;
  } casos[] = {{1, 8, 6.5, "6,5"}, {2, 8, 5, "5,00"}, {3, 8, 7, "7,00"}, {4, 18, 13.5, "13,5"},
               {5, 18, 15, "15,00"}, {6, 16, 9.5, "9,5"}, {7, 7, 3, "3,00"}, {8, 4, 0, "0"}};
  for (const auto& k : casos) {
    emp().execute(QStringLiteral("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_bas, fac_bas%1, "
                                 "fac_cuo%1, Fac_tot) VALUES ('A', 2021, ?, 2, ?, 100, 100, ?, ?)")
                      .arg(k.columna),
                  {k.numero, QDate(2021, 5, 1), k.cuota, 100 + k.cuota});
    emp().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Fac_can, Fac_bas) VALUES ('A', 2021, ?, 1, 1, 100)",
                  {k.numero});
  }
  Emitir::ConstruyeTablaFacturas(peticion("F2"));
  auto rs = filas("lisfac");
  // An IGIC company keeps its rate for a client of VAT type 4.
  for (const auto& k : casos) EXPECT_EQ(fila(*rs, "A", k.numero, "PorIva"), k.esperado) << k.numero;
}

TEST_F(EmisionLista, ModosDeSeleccion) {
  for (int n : {1, 2, 35, 1586, 1600, 1601}) factura("A", n, 1, QDate(2021, 6, 1), {Linea{}});
  factura("B", 2, 1, QDate(2021, 6, 1), {Linea{}});
  factura("A", 5, 1, QDate(2021, 6, 1), {});  // without lines
  factura("A", 0, 1, QDate(2021, 6, 1), {Linea{}});
  factura("A", 36, 1, QDate(2020, 12, 31), {Linea{}}, QDate(2021, 1, 1), 0, 2020);
  auto numeros = [&](const Emitir::Peticion& p) {
    Emitir::ConstruyeTablaFacturas(p);
    QStringList l;
    for (auto rs = filas("lisfac"); !rs->eof(); rs->moveNext())
      l << rs->value("Serie").toString() + rs->value("Fac_cod").toString();
    return l.join(' ');
  };
  struct Caso {
    QString lista;
    std::optional<QStringList> rangos;
    QString serie, desde, hasta;
    QString esperado;
  } casos[] = {
      {"", std::nullopt, "0", "1", "10", "A1 A2 B2"},
      {"", std::nullopt, "A", "1", "10", "A1 A2"},
      {"2, 35, 1586-1600", std::nullopt, "A", "1", "1", "A2 A35 A1586 A1600"},
      {"", QStringList{"1586 AND 1600"}, "A", "1", "1", "A0 A1586 A1600"},
      {"5", std::nullopt, "0", "1", "1", ""},
  };
  for (const auto& k : casos) {
    auto p = peticion("F2", k.desde, k.hasta, k.serie);
    p.listaFacturas = k.lista;
    p.rangos = k.rangos;
    p.fechaDesde = "01/06/2021";  // the list ignores the range within the year
    EXPECT_EQ(numeros(p), k.esperado) << k.lista.toStdString();
  }
  // Named invoices in place of a free condition.
  auto p = peticion("F2");
  p.claves = {"B", 2021, {2}};
  EXPECT_EQ(numeros(p), "B2");
  // Client range and print class.
  emp().execute("UPDATE Clientes SET Cli_ClaImp = 'X' WHERE Cli_cod = 3");
  factura("A", 40, 3, QDate(2021, 6, 1), {Linea{}});
  p = peticion("F2", "1", "100", "A");
  p.claseImpresion = "X";
  EXPECT_EQ(numeros(p), "A40");
  p = peticion("F2", "1", "100", "A");
  p.clienteDesde = "2";
  p.clienteHasta = "3";
  EXPECT_EQ(numeros(p), "A40");
}

TEST_F(EmisionLista, EntradaRechazada) {
  for (const char* mal : {"1; DROP TABLE CabFac", "2,x", "1-", "1 OR 1=1"})
    EXPECT_THROW(Emitir::LeeListaFacturas(mal, std::nullopt), Emitir::ErrorSeleccion) << mal;
  EXPECT_THROW(Emitir::LeeListaFacturas("", QStringList{"1 AND 2) OR (1=1"}), Emitir::ErrorSeleccion);
  const auto l = Emitir::LeeListaFacturas(" 2, 35 ,1586-1600", QStringList{"7 AND 9"});
  EXPECT_EQ(l.numeros, (std::vector<long long>{2, 35}));
  EXPECT_EQ(l.rangos.size(), 2u);
  auto p = peticion("F2");
  p.fechaHasta = "31/02/2021";
  EXPECT_THROW(Emitir::ConsultaListaZerorivu(p), Emitir::ErrorSeleccion);
  // A series with an apostrophe is a literal, never SQL.
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  p = peticion("F2", "1", "10", "A' OR '1'='1");
  Emitir::ConstruyeTablaFacturas(p);
  EXPECT_TRUE(filas("lisfac")->eof());
}

TEST_F(EmisionLista, DestinoYConsultaDeRecibos) {
  EXPECT_FALSE(Emitir::ConsultaListaZerorivu(peticion("R3")).contains("CREATE", Qt::CaseInsensitive));
  EXPECT_TRUE(Emitir::ConsultaListaZerorivu(peticion("F2")).startsWith("CREATE TABLE PC01lisfac "));
  EXPECT_EQ(Emitir::TablaFacturas("P003", 5), "lisfacEx");
  EXPECT_EQ(Emitir::TablaFacturas("F2", 4), "lisfacEle");
  EXPECT_EQ(Emitir::TablaFacturas("R1", 1), "");
  EXPECT_EQ(Emitir::CuentaColeccion(std::nullopt), 0);
  EXPECT_EQ(Emitir::CuentaColeccion(QStringList{"1 AND 2", "3 AND 4"}), 2);
}

TEST_F(EmisionLista, TotalAcumuladoYPuestos) {
  factura("A", 1, 1, QDate(2021, 1, 10), {Linea{1, 100.004, "X", 0, 1}});
  factura("A", 2, 1, QDate(2021, 3, 10), {Linea{1, 50, "X", 0, 1}});
  factura("P", 1, 1, QDate(2021, 2, 10), {Linea{1, 1000, "X", 0, 1}});
  factura("A", 3, 1, QDate(2021, 4, 10), {Linea{1, 7, "X", 0, 1}});  // after the last date
  auto p = peticion("F2");
  p.fechaHasta = "31/03/2021";
  p.totalAcumulado = true;
  Emitir::ConstruyeTablaFacturas(p);
  auto rs = filas("lisfac");
  EXPECT_EQ(fila(*rs, "A", 2, "TotAcum"), "150");
  EXPECT_EQ(fila(*rs, "P", 1, "TotAcum"), "0");
  // Another workstation builds its own table and leaves this one alone.
  MMain::NomEquipoLimpio = "PC02";
  p.fechaHasta = "31/12/2021";
  Emitir::ConstruyeTablaFacturas(p);
  EXPECT_EQ(filas("lisfac")->recordCount(), 4);
  MMain::NomEquipoLimpio = "PC01";
  EXPECT_EQ(filas("lisfac")->recordCount(), 3);
}

TEST(EmisionTextos, TelefonoYFax) {
  EXPECT_EQ(Emitir::TextoTelefonoFax("91", "92"), QStringLiteral("TELÉFONO: 91 - FAX: 92"));
  EXPECT_EQ(Emitir::TextoTelefonoFax("91", ""), QStringLiteral("TELÉFONO: 91"));
  EXPECT_EQ(Emitir::TextoTelefonoFax("", "92"), QStringLiteral("FAX: 92"));
  EXPECT_EQ(Emitir::TextoTelefonoFax("", ""), QString());
}

// The outlays column is what the outlay lines carry: a line amount stored
// with a third decimal (3 x 0,725 = 2,175 against a base of 2,18) is none.
TEST_F(EmisionLista, SuplidosDeLasLineasDeSuplido) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{3, 0.725, "SELLOS", 21, 1}});
  emp().execute("UPDATE CabFac SET fac_bas21 = 2.18, fac_cuo21 = 0.46, Fac_tot = 2.64 WHERE Fac_cod = 1");
  emp().execute("UPDATE LinFac SET fac_biva = 2.18 WHERE Fac_cod = 1");
  factura("A", 2, 1, QDate(2021, 2, 2), {Linea{}, Linea{1, 30, "TASA", 0, 2}});
  emp().execute("UPDATE CabFac SET fac_bas0 = 0 WHERE Fac_cod = 2");
  emp().execute("UPDATE LinFac SET fac_biva = 100 WHERE Fac_cod = 2 AND Fac_Lin = 1");
  emp().execute("UPDATE LinFac SET fac_biva = 0, Fac_sup = 1 WHERE Fac_cod = 2 AND Fac_Lin = 2");
  Emitir::ConstruyeTablaFacturas(peticion("F2"));
  for (auto [numero, suplidos] : {std::pair{1, 0.0}, std::pair{2, 30.0}})
    EXPECT_DOUBLE_EQ(emp().query("SELECT TotRec FROM " + Emitir::Tabla("lisfac") + " WHERE Fac_cod = ?", {numero})
                         ->value(0).toDouble(), suplidos)
        << numero;
}

// The printed breakdown of invoices of one emission, each worked out by hand:
// a header kept to the cent prints its own figures; quotas of three and four
// decimals print squared to the invoice's quota, the cent less to the largest
// rate; a line's rate that is not its bucket's (12 in the 21 bucket), a
// surcharge's rate (none in fee mode), an IGIC company's rates and a 10 %
// line of a special-regime client (in the 18 bucket) come from the lines.
TEST_F(EmisionLista, DesgloseImpresoPorFactura) {
  struct Cifra {
    int numero;
    const char* columna;
    std::optional<double> valor;
  };
  struct Caso {
    const char* nombre;
    bool igic, tasas, especial;
    std::vector<Cifra> cifras;
  } casos[] = {
      {"IVA", false, false, false,
       {{11, "CuoImp21", 21}, {11, "BasImp21", 100}, {11, "TipIva21", 21}, {11, "TipRec21", {}},
        {11, "TipIva10", {}}, {11, "SCuoIva", 21}, {12, "CuoImp21", 8.29}, {12, "CuoImp10", 3.71},
        {12, "CuoImp4", 0.58}, {12, "BasImp10", 37.05}, {12, "TipIva10", 10}, {12, "SCuoIva", 12.58},
        {13, "CuoImp21", 2.11}, {13, "SCuoIva", 2.11}, {14, "TipIva21", 21}, {14, "TipRec21", 5.2},
        {14, "RecImp21", 5.2}, {15, "TipIva21", 12}, {15, "CuoImp21", 12}, {15, "BasImp21", 100},
        {17, "TipIva10", 10}, {17, "TipIva18", {}}}},
      {"tasas", false, true, false, {{11, "TipIva21", 21}, {14, "TipRec21", {}}, {14, "RecImp21", 5.2}}},
      {"IGIC", true, false, false,
       {{16, "TipIva18", 15}, {16, "CuoImp18", 15}, {16, "TipIva21", {}}, {11, "TipIva21", {}}}},
      {"especial", false, false, true,
       {{17, "TipIva18", 10}, {17, "TipIva10", {}}, {17, "CuoImp10", 10}, {11, "TipIva21", 21}}},
  };
  factura("A", 11, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 12, 1, QDate(2021, 2, 2),
          {Linea{1, 39.50, "REVISION", 21}, Linea{1, 27.00, "INFORME", 10}, Linea{1, 10.05, "COPIAS", 10},
           Linea{1, 14.50, "LIBRO", 4}});
  emp().execute("UPDATE CabFac SET fac_cuo21 = 8.295, fac_cuo10 = 3.705 WHERE Fac_cod = 12");
  factura("A", 13, 1, QDate(2021, 2, 3), {Linea{1, 10.05, "COPIAS", 21}});
  emp().execute("UPDATE CabFac SET fac_cuo21 = 2.1105 WHERE Fac_cod = 13");
  factura("A", 14, 1, QDate(2021, 2, 4), {Linea{}});
  emp().execute("UPDATE CabFac SET fac_rec21 = 5.2, Fac_Rec = 5.2 WHERE Fac_cod = 14");
  factura("A", 15, 1, QDate(2021, 2, 5), {Linea{}});
  emp().execute("UPDATE LinFac SET fac_iva = 12 WHERE Fac_cod = 15");
  emp().execute("UPDATE CabFac SET fac_cuo21 = 12 WHERE Fac_cod = 15");
  factura("A", 16, 1, QDate(2021, 2, 6), {Linea{}});
  emp().execute("UPDATE LinFac SET fac_iva = 15 WHERE Fac_cod = 16");
  emp().execute("UPDATE CabFac SET fac_bas21 = 0, fac_cuo21 = 0, fac_bas18 = 100, fac_cuo18 = 15 WHERE Fac_cod = 16");
  factura("A", 17, 2, QDate(2021, 2, 7), {Linea{1, 100, "X", 10}});
  for (const auto& k : casos) {
    MMain::EmpresaIgic = k.igic;
    MMain::ControlTasas = k.tasas ? "S" : "N";
    MMain::GestionProveedores = k.especial ? "S" : "N";
    Emitir::ConstruyeTablaFacturas(peticion("F2"));
    auto rs = filas("lisfac");
    for (const auto& f : k.cifras) {
      QVariant v(QStringLiteral("<sin fila>"));
      for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->value("Fac_cod").toInt() == f.numero) v = rs->value(f.columna);
      if (f.valor)
        EXPECT_EQ(v.toDouble(), *f.valor) << k.nombre << " " << f.numero << " " << f.columna;
      else
        EXPECT_TRUE(v.isNull()) << k.nombre << " " << f.numero << " " << f.columna << " " << v.toString().toStdString();
    }
  }
}
