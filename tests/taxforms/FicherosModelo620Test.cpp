// The three form 620 files over a company, on both engines: the platform file
// (marker sections) and the text file against files written by hand, their
// stamps, a failure that leaves neither file nor stamp, the missing-data
// stops, the box file's missing seller, the control value and the code tables.

#include "Modelo620Prueba.h"
#include "output/MxmL.h"
#include "taxforms/Mod620Ficheros.h"

#include "paths/Paths.h"

#include <QDir>

namespace {

using namespace modelo620;
using testing_support::ScriptedMessages;

void comparaConElFichero(const QByteArray& b, const char* nombre) {
  const QByteArray esperado = lee(testing_support::sourceDir() + "/tests/taxforms/datos/" + nombre);
  ASSERT_FALSE(esperado.isEmpty()) << nombre;
  if (b == esperado) return;
  const QList<QByteArray> l1 = b.split('\n'), l2 = esperado.split('\n');
  for (qsizetype i = 0; i < qMin(l1.size(), l2.size()); ++i)
    if (l1[i] != l2[i]) {
      ADD_FAILURE() << nombre << " line " << i + 1 << ": " << l1[i].toStdString() << " / expected "
                    << l2[i].toStdString();
      return;
    }
  ADD_FAILURE() << nombre << ": " << l1.size() << " lines, expected " << l2.size();
}

// Each section writer leaves one marker leaf naming itself and its row.
struct Marcadores {
  Marcadores() {
    auto& s = Mod620::SeccionesTransferencia();
    auto fila = [](const char* n) {
      return [n](const db::Recordset& r) {
        MxmL::ElementoIndentado("SECCION", QString(n) + " " + r.value("NExp").toString(), true);
      };
    };
    auto sola = [](const char* n) { return [n] { MxmL::ElementoIndentado("SECCION", n, true); }; };
    s.cabecera = [](const db::Recordset& r, const QString& p) {
      MxmL::ElementoIndentado("SECCION", "Cabecera " + r.value("NExp").toString() + " " + p, true);
    };
    s.transmitente = fila("Transmitente");
    s.segundoTransmitente = fila("SegundoTransmitente");
    s.tercerTransmitente = sola("TercerTransmitente");
    s.adquirente = fila("Adquirente");
    s.segundoAdquirente = fila("SegundoAdquirente");
    s.tercerAdquirente = sola("TercerAdquirente");
    s.presentador = sola("Presentador");
    s.arrendador = fila("Arrendador");
    s.arrendatario = fila("Arrendatario");
    s.vehiculo = fila("Vehiculo");
  }
  ~Marcadores() { Mod620::SeccionesTransferencia() = Mod620::SeccionesOriginales(); }
};

QString xml(db::Recordset& sel) {
  return Mod620::GeneraXmlPlataforma(sel, {}, "33333333P", "GESTORES & ASOCIADOS", "123", "36", "VIGO",
                                     "C:\\AEAT\\620");
}

TEST(PlataformaModelo620, ThreePaymentsAndAnEmptySelectionByteForByte) {
  Datos d;
  Marcadores m;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.tresTransferencias();
  auto sel = d.seleccion();
  const QString ruta = xml(*sel);
  ASSERT_FALSE(ruta.isEmpty());
  EXPECT_EQ(QFileInfo(ruta).fileName(), "Mod620_20210305143012.ga.xml");
  comparaConElFichero(lee(ruta), "Mod620_tres_transferencias.ga.xml");
  EXPECT_EQ(msg.last().text, "Fichero generado en: " + paths::local("C:\\AEAT\\620") + "/Mod620_20210305143012.ga.xml");
  EXPECT_EQ(d.estados(), "EEE");
  EXPECT_EQ(QFile::permissions(ruta) & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
  // The case files keep their marks and states: only the transfer is stamped.
  EXPECT_EQ(d.valor("SELECT COUNT(*) FROM Expedien WHERE Marca = 1").toInt(), 3);

  auto vacia = d.seleccion(900, 901);
  const QString otra = xml(*vacia);
  EXPECT_EQ(QFileInfo(otra).fileName(), "Mod620_20210305143013.ga.xml");
  comparaConElFichero(lee(otra), "Mod620_sin_expedientes.ga.xml");
}

// The card's expiry: the text of the month followed by the text of the year,
// as stored (7/24 "724", 7/5 "75", 12/30 "1230").
TEST(PlataformaModelo620, TheCardExpiryIsMonthThenYearAsStored) {
  const struct {
    int mes, ano;
    const char* texto;
  } casos[] = {{7, 24, "724"}, {7, 5, "75"}, {12, 30, "1230"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Datos d;
    Marcadores m;
    ScriptedMessages msg;
    msg.allowUnscripted();
    d.tresTransferencias();
    d.bd().execute("UPDATE DocTrans SET Trans_MMCad = ?, Trans_AACad = ? WHERE Trans_Exp = 203", {c.mes, c.ano});
    auto sel = d.seleccion();
    const QByteArray b = lee(xml(*sel));
    EXPECT_TRUE(b.contains(QByteArray("<FECHA_CADUCIDAD_TARJETA>") + c.texto + "</FECHA_CADUCIDAD_TARJETA>"));
  }
}

TEST(PlataformaModelo620, AFailureMidRunLeavesNoFileAndNoStamp) {
  Datos d;
  Marcadores m;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.tresTransferencias();
  Mod620::SeccionesTransferencia().vehiculo = [](const db::Recordset& r) {
    if (r.value("NExp").toInt() == 202) throw std::runtime_error("Fallo del disco");
  };
  auto sel = d.seleccion();
  EXPECT_TRUE(xml(*sel).isEmpty());
  EXPECT_EQ(msg.last().text, "Fallo del disco");
  EXPECT_EQ(d.ficheros(paths::local("C:\\AEAT\\620")), QStringList());
  EXPECT_EQ(d.estados(), "---");
}

QString imp(db::Recordset& sel) { return Mod620::GeneraFicheroImp(sel, "33333333PXX", "C:\\AEAT\\620"); }

TEST(TextoModelo620, PlainExemptAndNotSubjectByteForByteWithTheirStamps) {
  Datos d;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.tresTransferencias();
  d.bd().execute("UPDATE DocTrans SET Trans_Valor = 12000, Trans_VTasa = 3000, Trans_Gravamen = 4 WHERE Trans_Exp = 201");
  auto sel = d.seleccion();
  const QString ruta = imp(*sel);
  ASSERT_FALSE(ruta.isEmpty());
  EXPECT_EQ(QFileInfo(ruta).fileName(), "Mod620_202103051430.imp.txt");
  comparaConElFichero(lee(ruta), "Mod620_tres_transferencias.imp.txt");
  EXPECT_EQ(msg.last().text, "Fichero generado en: " + paths::local("C:\\AEAT\\620") + "/Mod620_202103051430.imp.txt");
  EXPECT_EQ(d.estados(), "EEE");
  // A second run in the same minute never replaces the first file.
  auto otra = d.seleccion();
  const QString segunda = imp(*otra);
  EXPECT_EQ(QFileInfo(segunda).fileName(), "Mod620_202103051431.imp.txt");
  EXPECT_EQ(d.ficheros(paths::local("C:\\AEAT\\620")).size(), 2);
}

TEST(TextoModelo620, APlateWithoutVehicleRecordGoesFromPresenterToTax) {
  Datos d;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.tresTransferencias();
  d.bd().execute("UPDATE DocTrans SET Trans_Valor = 12000, Trans_VTasa = 3000, Trans_Gravamen = 4 WHERE Trans_Exp = 201");
  auto sel = db::Recordset::fromRows({{"NExp"}, {"Matricula"}, {"Cliente"}}, {{201, "SINFICHA", 1}});
  comparaConElFichero(lee(imp(sel)), "Mod620_sin_vehiculo.imp.txt");
}

TEST(TextoModelo620, AMissingPartyStopsBeforeAnyFileOrStamp) {
  struct Caso {
    const char* que;
    const char* sql;
    const char* mensaje;
  };
  const std::vector<Caso> casos{
      {"seller", "UPDATE DocTrans SET Trans_NVend = 'NOESTA' WHERE Trans_Exp = 202", "vendedor"},
      {"dealer", "UPDATE DocTrans SET Trans_NCVta = 'NOESTA' WHERE Trans_Exp = 202", "concesionario"},
      {"null dealer", "UPDATE DocTrans SET Trans_NCVta = NULL WHERE Trans_Exp = 202", "concesionario"},
      {"client", "UPDATE Clientes SET Cli_Nif = 'NOESTA'", "cliente"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Datos d;
    ScriptedMessages msg;
    msg.allowUnscripted();
    d.tresTransferencias();
    d.bd().execute(c.sql);
    auto sel = d.seleccion();
    EXPECT_TRUE(imp(*sel).isEmpty());
    const QString num = QString(c.que) == "client" ? "201" : "202";
    EXPECT_EQ(msg.last().text,
              QString::fromUtf8("Revise los datos del expediente nº ") + num + ". Faltan los datos del " + c.mensaje + ".");
    EXPECT_EQ(d.ficheros(paths::local("C:\\AEAT\\620")), QStringList());
    EXPECT_EQ(d.estados(), "---");
  }
  Datos d;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.tresTransferencias();
  d.principal().execute("DELETE FROM Repres");
  auto sel = d.seleccion();
  EXPECT_TRUE(imp(*sel).isEmpty());
  EXPECT_EQ(msg.last().text, QString::fromUtf8("Revise los datos del expediente nº 201. Faltan los datos del presentador."));
}

TEST(TextoModelo620, MoreRecordsThanTheCounterHoldsAreRefused) {
  Datos d;
  ScriptedMessages msg;
  msg.allowUnscripted();
  std::vector<std::vector<QVariant>> filas(Mod620::kMaxRegistrosImp + 1, {201, "1111BBB", 1});
  auto sel = db::Recordset::fromRows({{"NExp"}, {"Matricula"}, {"Cliente"}}, filas);
  EXPECT_TRUE(imp(sel).isEmpty());
  EXPECT_TRUE(msg.last().text.contains("32.767")) << msg.last().text.toStdString();
  EXPECT_FALSE(QDir(paths::local("C:\\AEAT\\620")).exists() && !d.ficheros(paths::local("C:\\AEAT\\620")).isEmpty());
}

// The control in single precision against an exact sum.
float controlSimple(const QStringList& lineas) {
  float s = 0;
  for (const QString& l : lineas) s += float(l.toLatin1().size());
  float c = 0, k = 0;
  for (const QString& l : lineas)
    for (char ch : l.toLatin1()) {
      k += 1.0f;
      const float p = float(static_cast<unsigned char>(ch)) * k;
      c += float(std::int32_t(p) % std::int32_t(s));
    }
  return c;
}
long long controlExacto(const QStringList& lineas) {
  long long s = 0, c = 0, k = 0;
  for (const QString& l : lineas) s += l.toLatin1().size();
  for (const QString& l : lineas)
    for (char ch : l.toLatin1()) c += (static_cast<unsigned char>(ch) * ++k) % s;
  return c;
}

TEST(ControlSiga98, TheWorkedExampleAndSinglePrecisionAboveTwoToTheTwentyFour) {
  EXPECT_EQ(Mod620::ControlSiga98({"TIPOREGISTRO", "2"}), 83.0f);
  EXPECT_EQ(Mod620::ControlSiga98({"", "TIPOREGISTRO", "", "2", ""}), 83.0f);
  QStringList grande;
  for (int i = 0; i < 3000; ++i) grande << QString("CLAVE%1").arg(i) << QString("VALOR ZZZZ %1").arg(i * 7);
  const float c = Mod620::ControlSiga98(grande);
  EXPECT_GT(c, 16777216.0f);
  EXPECT_EQ(c, controlSimple(grande));
  EXPECT_NE(double(c), double(controlExacto(grande)));
  EXPECT_EQ(Mod620::ClaveValor("SIGA98", double(Mod620::ControlSiga98({"TIPOREGISTRO", "2"})), "E"),
            QStringList({"SIGA98", "83"}));
  // A value never starts a line: line breaks and C0 and C1 controls go as blanks.
  EXPECT_EQ(Mod620::ClaveValor("DireccionPRES", QString::fromUtf8("Rua\r\nNova\u0085\t12"), "T"),
            QStringList({"DIRECCIONPRES", "RUA  NOVA  12"}));
}

TEST(TablasModelo620, LegalBasisExemptionVehicleTypeAndAmounts) {
  const std::vector<std::tuple<const char*, const char*, const char*>> fundamentos{
      {"Estado de AAP", "", "1AA"},
      {"  obra social caixas de aforro ", "", "1AC"},
      {"Igrexa Católica e demaís confesións", "", "1AD"},
      {"Lei 26/1992 Comision islámica", "", "1C20"},
      {"Reventa de vehiculos usados", "", "1B17"},
      {"Reventa de vehiculos usados", "M", ""},
      {"45.I.B.1 TRANSMISION EXENTA POR", "M", "01"},
      {"45.I.B.1 TRANSMISION EXENTA POR", "", ""},
      {"45.I.B.17 TRANSMISION VEH", "", "17"},
      {"45.i.a.a exencion subjetiva", "M", "A1"},
      {"45.I.A.b EXENCION SUBJETIVA", "M", "A2"},
      {"45.I.A.d IGLESIA CATOLICA ROMANA", "M", "A3"},
      {"SUJETO AL IMPUESTO SOBRE EL VALOR", "M", "S1"},
      {"SUJETO AL IMPUESTO SOBRE", "", ""},
      {"Otra cosa", "", ""},
  };
  for (const auto& [texto, modo, codigo] : fundamentos)
    EXPECT_EQ(Mod620::CodigoFundamentoLegal(QString::fromUtf8(texto), modo), codigo) << texto << " " << modo;
  const std::vector<std::pair<const char*, const char*>> exenciones{
      {"ADMINISTRACIONES PÚBLICAS", "101"},
      {"Administraciones públicas", "0"},
      {"CRUZ ROJA ESPAÑOLA Y O.N.C.E.", "105"},
      {"PARTIDOS POLÍTICOS CON REPRESENTACIÓN PARLAMENTARI", "107"},
      {"SOCIEDAD CONYUGAL", "203"},
      {"VEHÍCULOS USADOS, ADQUIRIDOS POR EMPRESARIOS PARA ", "220"},
      {"OTRA", "0"},
  };
  for (const auto& [texto, codigo] : exenciones) EXPECT_EQ(Mod620::CodigoExencion(QString::fromUtf8(texto)), codigo) << texto;
  for (const auto& [clase, letra] : std::vector<std::pair<const char*, const char*>>{
           {"1000", "T"}, {"1033", "X"}, {"0300", "S"}, {"0400", "M"}, {"2000", "T"}, {"", "T"}})
    EXPECT_EQ(Mod620::TipoVehiculoImp(clase), letra) << clase;
  EXPECT_EQ(Mod620::Importe11(20000), "00002000000");
  EXPECT_EQ(Mod620::Importe11(12.1), "00000001210");
  EXPECT_EQ(Mod620::Importe11(0.005), "00000000001");
  EXPECT_EQ(Mod620::Importe11(1234567890.12), "23456789012");
  EXPECT_EQ(Mod620::Tasa5(8), "00800");
  EXPECT_EQ(Mod620::Tasa5(25), "02500");
  EXPECT_EQ(Mod620::Tasa5(4.125), "00413");
}

TEST(CasillasModelo620, TheSecondCaseWithoutSellerLeavesNoFileAndTwoMessages) {
  Datos d;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.tresTransferencias();
  d.bd().execute("UPDATE DocTrans SET Trans_NVend = 'NOESTA' WHERE Trans_Exp = 202");
  auto sel = d.seleccion();
  EXPECT_TRUE(Mod620::GeneraFicheroCasillas(*sel, "C:\\AEAT\\620").isEmpty());
  ASSERT_EQ(msg.asked().size(), 2u);
  EXPECT_EQ(msg.asked()[0].text, QString::fromUtf8("Revise los datos del expediente nº 202. Faltan los datos del vendedor."));
  EXPECT_EQ(msg.asked()[1].text, "El fichero no se ha generado. Revise los errores.");
  EXPECT_EQ(d.ficheros(paths::local("C:\\AEAT\\620")), QStringList());
  EXPECT_EQ(d.estados(), "---");
}

TEST(CasillasModelo620, BoxesOfTheThreeCases) {
  Datos d;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.tresTransferencias();
  MMain::ProvinciaEmpresa = "45";
  d.principal().execute("INSERT INTO VehiculosCM (IdMarca, Marca, IdModelo, Modelo) VALUES ('SE', 'SEAT', 77, 'IBIZA 1.4')");
  auto sel = d.seleccion();
  const QString ruta = Mod620::GeneraFicheroCasillas(*sel, "C:\\AEAT\\620");
  MMain::ProvinciaEmpresa.clear();
  ASSERT_FALSE(ruta.isEmpty());
  EXPECT_EQ(QFileInfo(ruta).fileName(), "Mod620_202103051430.cm.xml");
  const QString t = QString::fromLatin1(lee(ruta));
  auto caja = [](const char* n, const char* v) {
    return QString("<casilla>\r\n<numhoja>1</numhoja>\r\n<nombre>%1</nombre>\r\n<valor>%2</valor>\r\n</casilla>")
        .arg(n, QString::fromUtf8(v));
  };
  EXPECT_TRUE(t.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<documentos>\r\n<documento>\r\n"
                           "<referenciaexterna>620_2021</referenciaexterna>\r\n"
                           "<identificadormodelo>620_2021</identificadormodelo>\r\n<version>1</version>\r\n" +
                           caja("000", "EH4501")));
  for (const auto& c : {caja("002", "05/03/2021"), caja("006", "GARCIA LOPEZ,juan"), caja("016", "57"),
                        caja("020", "TALLERES O&apos;NEILL &amp; CIA SL"), caja("047", "TURISMO"), caja("048", "SE"),
                        caja("049", "77"), caja("050", "9,00"), caja("050", "12,5"), caja("050", "100"),
                        caja("051", "X"), caja("052", "X"), caja("071", "30/12/1899"), caja("047", "MOTOCICLETA"),
                        caja("047", "TURISMO"), caja("074", "3000"), caja("075", "X"), caja("078", "0"),
                        caja("084", "8"), caja("085", "400"), caja("A04", "20800001020304050607"),
                        caja("A20", "VIGO")})
    EXPECT_TRUE(t.contains(c)) << c.toStdString();
  EXPECT_EQ(t.count("<documento>"), 3);
  EXPECT_FALSE(t.contains("<nombre>010</nombre>"));
  EXPECT_FALSE(t.contains("<nombre>160</nombre>"));
  EXPECT_EQ(d.estados(), "---");
}

}  // namespace
