// The request forms filled through FDF files: the files written byte for
// byte as the files written by hand from the forms' field tables, the
// messages of a missing record, the templates holding every field their
// writers use, and a filled copy read back.
#include "support/ScriptedMessages.h"
#include "traffic/documents/ClsTramites.h"
#include "traffic/printing/SolicitudesFdfPrueba.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <set>

namespace {

using solicitudes_prueba::Solicitudes;
using testing_support::ScriptedMessages;
namespace F = ModImpGestionesFDF;

QByteArray lee(const QString& f) {
  QFile x(f);
  return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
}
QByteArray golden(const char* nombre) {
  return lee(testing_support::sourceDir() + "/tests/traffic/datos/solicitudes/" + nombre + ".fdf");
}

// Fields of a PDF form: name -> (check box?, value: a box's state name).
std::map<QString, std::pair<bool, QString>> camposPdf(const QString& ruta) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(QFile::encodeName(ruta).constData());
  QPDFAcroFormDocumentHelper af(pdf);
  std::map<QString, std::pair<bool, QString>> r;
  for (auto& c : af.getFormFields()) {
    QPDFObjectHandle v = c.getValue();
    r[QString::fromStdString(c.getFullyQualifiedName())] = {
        c.isCheckbox(), QString::fromStdString(v.isName() ? v.getName() : c.getValueAsString())};
  }
  return r;
}

documentos::ClsTramites tramite(int tipo, int motivo) {
  documentos::ClsTramites t;
  t.TipoTramite = std::uint8_t(tipo);
  t.MotivoTramite = std::uint8_t(motivo);
  t.Refen = "1234BCD";
  t.FecMatri = QDate(2015, 4, 2);
  t.Bast_NIVE = "VSS0001";
  t.Sig = "CL";
  t.Calle = "MAYOR";
  t.Numero = "12";
  t.Escalera = "1";
  t.Planta = "2";
  t.Puerta = "B";
  t.CodPos = "27001";
  t.Municipio = "SAN ROQUE";
  t.Localidad = "LUGO";
  t.Provincia = "Lugo";
  t.NomInte = "ANA";
  t.NifInte = "30000000A";
  t.FecNacInte = QDate(1980, 5, 12);
  t.Ape1Inte = "GARCIA";
  t.Ape2Inte = "LOPEZ";
  t.TelfInte = "982000001";
  t.EmailInte = "ana@correo.es";
  t.FechaPres = QDate(2021, 3, 5);
  return t;
}

TEST(SolicitudesFdf, TextosDeServicioMesesYMayusculas) {
  EXPECT_EQ(F::TextoServicio(0), QString::fromUtf8("B-00 S. Particular Sin especificar"));
  EXPECT_EQ(F::TextoServicio(7), "B-09 Obras");
  EXPECT_EQ(F::TextoServicio(24), "B-09 Obras");
  EXPECT_EQ(F::TextoServicio(13), QString::fromUtf8("A-13 Policía"));
  EXPECT_EQ(F::TextoServicio(25), "");
  EXPECT_EQ(F::TextoServicio(-1), "");
  EXPECT_EQ(F::PrimeraMayuscula("OURENSE"), "Ourense");
  EXPECT_EQ(F::PrimeraMayuscula(QString::fromUtf8("A CORUÑA")), QString::fromUtf8("A coruña"));
  EXPECT_EQ(F::PrimeraMayuscula(""), "");
  QLocale::setDefault(QLocale(QLocale::English));
  EXPECT_EQ(F::NombreMes(1), "enero");
  EXPECT_EQ(F::NombreMes(12), "diciembre");
  QLocale::setDefault(QLocale::system());
}

// The five requests and the 2020 registration, byte for byte.
TEST(SolicitudesFdf, LasSolicitudesComoLosFicherosEscritosAMano) {
  Solicitudes e;
  ScriptedMessages msgs;
  struct Caso {
    int tipo, expediente;
    const char* plantilla;
    const char* esperado;
  } casos[] = {{1, 101, "Plantilla Transferencia y notificacion", "tipo1-compraventa-cambio-servicio"},
               {2, 101, "Plantilla Transferencia y notificacion", "tipo2-notificacion"},
               {3, 103, "Plantilla solicitudes 2021", "tipo3-representante"},
               {4, 104, "Plantilla solicitudes 2021", "tipo4-baja"},
               {5, 105, "Plantilla Transferencia y notificacion", "tipo5-baja-transferencia"}};
  for (const Caso& c : casos) {
    F::ImprimeSolicitud(std::int16_t(c.tipo), c.expediente);
    EXPECT_TRUE(msgs.asked().empty()) << c.esperado << ": " << msgs.last().text.toStdString();
    EXPECT_EQ(lee(e.fdf(c.plantilla)), golden(c.esperado)) << c.esperado;
  }
  // Every print opened its filled copy.
  EXPECT_EQ(e.abiertos.size(), 5);
  EXPECT_TRUE(msgs.asked().empty());
  MMain::Ejercicio = "2020";
  F::ImprimeSolicitud(3, 103);
  EXPECT_EQ(lee(e.fdf("PlantillaSolicitudMatricula")), golden("tipo3-2020"));
  // The 2020 de-registration has its own template; no form has a telephone.
  EXPECT_EQ(F::PlantillaSolicitud(4), "PlantillaSolicitudBaja");
  EXPECT_EQ(F::PlantillaSolicitud(1), "Plantilla Transferencia y notificacion");
  F::ImprimeSolicitud(5, 105);
  const QByteArray t2020 = lee(e.fdf("Plantilla Transferencia y notificacion"));
  EXPECT_FALSE(t2020.contains("TelfInt"));
  EXPECT_TRUE(t2020.contains("<</T(NIF)/V(42000000G)>>"));
  MMain::Ejercicio = "2021";
}

// A transfer from the dealer: the dealer is the transmitting party; the
// company client prints its business name as first name; the vehicle
// without a street takes the client's address; no presentation date dates
// the form today.
TEST(SolicitudesFdf, CompraventaTransmitenteEmpresaYDomicilioDelCliente) {
  Solicitudes e;
  ScriptedMessages msgs;
  F::DatosSolicitud d = F::InicializaDatos();
  ASSERT_TRUE(F::CargaExpediente(d, 102));
  ASSERT_TRUE(F::CargaVehiculo(d, d.ReferenciaVehiculo));
  ASSERT_TRUE(F::CargaCliente(d, d.CodigoCliente, 1));
  ASSERT_TRUE(F::CargaDocTransferencia(d, 102));
  EXPECT_EQ(d.NifVendedor, "0");
  ASSERT_TRUE(F::CargaVendedor(d, d.NifVendedor, d.NDirVendedor, d.NifCompraventa, d.NDirCompraventa));
  EXPECT_TRUE(d.VendedorCompraventa);
  EXPECT_EQ(d.NIFV, "B41000000");
  EXPECT_EQ(d.NombreV, "AUTOS SUR SA");
  EXPECT_EQ(d.Apellido1V, "");
  EXPECT_EQ(d.Nombre, "TRANSPORTES NORTE SL");
  EXPECT_EQ(d.Apellido1, "");
  EXPECT_EQ(d.FecNac, "");
  EXPECT_EQ(d.OtrasCausas, QString::fromUtf8("Sí"));
  EXPECT_EQ(d.MenorEdad, "");
  EXPECT_EQ(d.NIFTutor, "32000000C");
  EXPECT_EQ(d.Calle, QString::fromUtf8("DA CORUÑA"));
  EXPECT_EQ(d.Portal, "");
  EXPECT_EQ(d.Municipio, "LUGO");
  EXPECT_EQ(d.CEMA, "AGR2");  // an agricultural vehicle
  EXPECT_EQ((std::vector<QString>{d.Dia, d.Mes, d.Anio}), (std::vector<QString>{"9", "julio", "2021"}));
  EXPECT_FALSE(d.CambioServicio);
  // Without a service change there is no second line; kind 2 never has one.
  auto campos = F::CamposSolicitud(d, 1);
  for (const auto& [n, v] : campos) EXPECT_NE(n, "OTROSRow1");
  d.CambioServicio = true;
  for (const auto& [n, v] : F::CamposSolicitud(d, 2)) EXPECT_NE(n, "OTROSRow1");
  // Vendedor and Comprador keep their blanks: two before a company's name.
  campos = F::CamposSolicitud(d, 1);
  std::map<QString, QString> m(campos.begin(), campos.end());
  EXPECT_EQ(m["Vendedor"], "  AUTOS SUR SA");
  EXPECT_EQ(m["Comprador"], "  TRANSPORTES NORTE SL");
  EXPECT_EQ(m["Interesado"], QString::fromUtf8("Sí"));
}

// The capacity of the representative decides the marks, case-sensitive.
TEST(SolicitudesFdf, ReglaDelRepresentante) {
  Solicitudes e;
  struct Caso {
    const char* condicion;
    bool menor;
  } casos[] = {{"TUTELA O PATRIA P ", true}, {"PATRIA POTESTAD", true}, {"POTESTAD", true},
               {"patria potestad", false},   {"ADMINISTRADOR", false}, {"", false}};
  for (const Caso& c : casos) {
    e.principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_ConRep = ? WHERE Dir_Nif = 'B31000000'", {c.condicion});
    F::DatosSolicitud d = F::InicializaDatos();
    ASSERT_TRUE(F::CargaCliente(d, 2, 1));
    EXPECT_EQ(d.MenorEdad, c.menor ? QString::fromUtf8("Sí") : QString()) << c.condicion;
    EXPECT_EQ(d.OtrasCausas, c.menor ? QString() : QString::fromUtf8("Sí")) << c.condicion;
  }
  // No representative: the marks keep what they held.
  F::DatosSolicitud d = F::InicializaDatos();
  d.MenorEdad = "previo";
  ASSERT_TRUE(F::CargaCliente(d, 1, 1));
  EXPECT_EQ(d.MenorEdad, "previo");
  EXPECT_EQ(d.NIFTutor, "");
}

// Only the first failed record is reported, and nothing is written.
TEST(SolicitudesFdf, SoloElPrimerFalloSeAvisaYNadaSeEscribe) {
  Solicitudes e;
  struct Caso {
    int tipo, expediente;
    const char* mensaje;
  } casos[] = {{1, 999, "No se han podido cargar los datos del expediente"},
               {1, 106, "No se han podido cargar los datos del vehículo"},
               {3, 107, "No se han podido cargar los datos del expediente"},
               {4, 107, "No se han podido cargar los datos del expediente"},
               {1, 107, "No se han podido cargar los datos del expediente"},
               {1, 108, "No se han podido cargar los datos del vendedor"}};
  for (const Caso& c : casos) {
    ScriptedMessages msgs;
    msgs.button(1);
    F::ImprimeSolicitud(std::int16_t(c.tipo), c.expediente);
    ASSERT_EQ(msgs.asked().size(), 1u) << c.expediente;
    EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.mensaje)) << c.expediente;
    EXPECT_FALSE(QFileInfo::exists(e.fdf(F::PlantillaSolicitud(std::int16_t(c.tipo))))) << c.expediente;
  }
  // A client missing after a failed vehicle: still only the vehicle message.
  e.bd().execute("UPDATE Expedien SET Exp_cli = 99 WHERE Exp_num = 106");
  ScriptedMessages msgs;
  msgs.button(1);
  F::ImprimeSolicitud(1, 106);
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No se han podido cargar los datos del vehículo"));
  EXPECT_TRUE(e.abiertos.isEmpty());
}

// The five procedures byte for byte; the template named "PlantillaTramites"
// in any case gets Empadronamiento and IAE "Off".
TEST(SolicitudesFdf, LosTramitesComoLosFicherosEscritosAMano) {
  Solicitudes e;
  ScriptedMessages msgs;
  msgs.button(1);
  auto t16 = tramite(16, 0);
  t16.Matricula1 = "1111AAA";
  t16.Matricula3 = "3333CCC";
  t16.FechaPres = QDate();  // today
  auto t17 = tramite(17, 2);
  t17.Matricula1 = "X";
  auto t19 = tramite(19, 0);
  t19.NifCH = "43000000H";
  t19.NombreCH = "HUGO";
  t19.Ape1CH = "CONDUCTOR";
  t19.Ape2CH = "TRES";
  struct Caso {
    documentos::ClsTramites t;
    const char* plantilla;
    const char* esperado;
  } casos[] = {{tramite(15, 3), "Plantilla solicitudes 2021", "tramite15"},
               {t16, "plantillaTRAMITES", "tramite16"},
               {t17, "Plantilla solicitudes 2021", "tramite17"},
               {tramite(18, 6), "Plantilla solicitudes 2021", "tramite18"},
               {t19, "Plantilla solicitudes 2021", "tramite19"}};
  for (const Caso& c : casos) {
    F::ImprimeTramites(c.t, c.plantilla);
    EXPECT_EQ(lee(e.fdf(c.plantilla)), golden(c.esperado)) << c.esperado;
  }
  // "plantillaTRAMITES" has no template: the FDF stays and the message names
  // the template and the support telephone.
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_TRUE(msgs.asked()[0].text.contains("plantillaTRAMITES")) << msgs.asked()[0].text.toStdString();
  EXPECT_TRUE(msgs.asked()[0].text.contains(MMain::TelefonoSoporte));
  // A rehabilitation writes "tramite5" alone; a company without a town no "En".
  e.principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Pob = '' WHERE Dir_Nif = 'B99000000'");
  auto campos = F::CamposTramites(tramite(17, 1), "Plantilla solicitudes 2021");
  std::set<QString> nombres;
  for (const auto& [n, v] : campos)
    if (!v.isEmpty()) nombres.insert(n);
  EXPECT_TRUE(nombres.count("tramite5"));
  EXPECT_FALSE(nombres.count("tramite4") || nombres.count("AltaVoluntaria") || nombres.count("En"));
  // The 2020 edition: the older names, the driver under "Nombre", "On".
  MMain::Ejercicio = "2020";
  std::map<QString, QString> m;
  for (const auto& [n, v] : F::CamposTramites(t19, "Plantilla solicitudes 2021")) m[n] = v;
  MMain::Ejercicio = "2021";
  EXPECT_EQ(m[QString::fromUtf8("Matrícula")], "1234BCD");
  EXPECT_EQ(m["BastidorNIVE"], "VSS0001");
  EXPECT_EQ(m[QString::fromUtf8("NombreRazón social")], "ANA");
  EXPECT_EQ(m["Nombre"], "HUGO");
  EXPECT_EQ(m["ConductorHabitual"], "HUGO CONDUCTOR TRES");
  EXPECT_EQ(m["Empadronamiento"], "On");
  EXPECT_FALSE(m.count("TelfInt"));
}

// The text template: "021", the professional's province, "Lugo" without
// one, the frame number of a registration.
TEST(SolicitudesFdf, LaPlantillaDeTextos) {
  Solicitudes e;
  ScriptedMessages msgs;
  F::ImprimePlantillaTextos(101, "PlantillaDRPJ2017");
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  EXPECT_EQ(lee(e.fdf("PlantillaDRPJ2017")), golden("plantilla-textos"));
  ASSERT_EQ(e.abiertos.size(), 1);
  const auto leidos = camposPdf(e.abiertos[0]);
  EXPECT_EQ(leidos.at("Texto9").second, "021");
  EXPECT_EQ(leidos.at("Texto2").second, "GARCIA LOPEZ ANA");

  e.principal().execute("INSERT INTO Repres (rep_emp, rep_ProvProf) VALUES (7, 'Ourense')");
  F::DatosSolicitud d = F::CargaDatosPlantillaTextos(103);
  EXPECT_EQ(d.ProvinciaProfesional, "Ourense");
  EXPECT_EQ(d.Matricula, "");
  EXPECT_EQ(d.Bastidor, "VSS0001");
  e.principal().execute("DELETE FROM Repres");
  e.principal().execute("UPDATE Empresas SET emp_ndir = 5");
  d = F::CargaDatosPlantillaTextos(999);  // no case file: the province, the place, today
  std::map<QString, QString> m;
  for (const auto& [n, v] : F::CamposPlantillaTextos(d)) m[n] = v;
  EXPECT_EQ(m["Texto1"], "Lugo");
  EXPECT_EQ(m["Texto6"], "Lugo");
  EXPECT_EQ((std::vector<QString>{m["Texto7"], m["Texto8"], m["Texto9"], m["Texto2"]}),
            (std::vector<QString>{"9", "julio", "021", ""}));
}

// Each template holds every field its writer uses, check boxes where a mark
// goes; a filled copy reads back with the values, "No" leaving a box Off.
TEST(SolicitudesFdf, LasPlantillasTienenLosCamposDeSusEscritores) {
  Solicitudes e;
  F::DatosSolicitud d = F::InicializaDatos();
  for (QString* t : {&d.Matricula, &d.FecMatri, &d.Bastidor, &d.ServicioDestino, &d.CET, &d.CEMA,
                     &d.ServicioAnterior, &d.TasaCambioServicio, &d.TasaBaja, &d.Signatura, &d.Calle, &d.CodPostal,
                     &d.Numero, &d.Bloque, &d.Portal, &d.Escalera, &d.Planta, &d.Puerta, &d.KM, &d.Municipio,
                     &d.Poblacion, &d.Provincia, &d.Nombre, &d.NIF, &d.FecNac, &d.Apellido1, &d.Apellido2,
                     &d.CorreoElectronico, &d.TelfInt, &d.IAE, &d.DescripcionIAE, &d.NIFTutor, &d.NIFV, &d.NombreV,
                     &d.Apellido1V, &d.Apellido2V, &d.NombreCH, &d.NIFNIE, &d.Apellido1CH, &d.Apellido2CH, &d.En,
                     &d.Dia, &d.Mes, &d.Anio})
    *t = "v";
  for (QString* m : {&d.MenorEdad, &d.OtrasCausas, &d.TVoluntaria, &d.TSustraccion, &d.TFinArrend, &d.DVoluntaria,
                     &d.DExportacion, &d.DTransitoC, &d.Ordinaria, &d.Historica, &d.Turistica, &d.CondHabitual})
    *m = QString::fromUtf8("Sí");
  d.CambioServicio = true;
  const QString dir = MMain::RutaPrograma + "/plantillas/";
  auto comprueba = [&](const QString& plantilla, const std::vector<std::pair<QString, QString>>& campos) {
    const auto pdf = camposPdf(dir + plantilla + ".pdf");
    for (const auto& [n, v] : campos) {
      if (v.isEmpty()) continue;
      auto it = pdf.find(n);
      ASSERT_NE(it, pdf.end()) << plantilla.toStdString() << ": " << n.toStdString();
      const bool marca = v == QString::fromUtf8("Sí") || v == "No" || v == "On" || v == "Off";
      // "CondHabitual" is a text on the 2021 form: the procedures write a name there.
      EXPECT_EQ(it->second.first, marca && !(n == "CondHabitual" && plantilla == "Plantilla solicitudes 2021"))
          << plantilla.toStdString() << ": " << n.toStdString();
    }
  };
  for (int k : {1, 2, 5}) {
    d.CompradorCompraventa = d.VendedorCompraventa = (k == 5);
    comprueba("Plantilla Transferencia y notificacion", F::CamposSolicitud(d, std::int16_t(k)));
  }
  comprueba("Plantilla solicitudes 2021", F::CamposSolicitud(d, 3));
  comprueba("Plantilla solicitudes 2021", F::CamposSolicitud(d, 4));
  for (int t = 15; t <= 19; ++t)
    for (int mot = 0; mot <= 6; ++mot) {
      auto tr = tramite(t, mot);
      tr.Matricula1 = mot % 2 ? "X" : "1111AAA";
      tr.NombreCH = "N";
      for (QString* p : {&tr.Matricula2, &tr.Matricula3, &tr.Matricula4, &tr.Matricula5, &tr.Matricula6,
                         &tr.Matricula7, &tr.Matricula8})
        *p = "M";
      comprueba("Plantilla solicitudes 2021", F::CamposTramites(tr, "Plantilla solicitudes 2021"));
    }
  comprueba("PlantillaDRPJ2017", F::CamposPlantillaTextos(F::CargaDatosPlantillaTextos(101)));
  MMain::Ejercicio = "2020";
  comprueba("PlantillaSolicitudMatricula", F::CamposSolicitud(d, 3));
  comprueba("PlantillaSolicitudBaja", F::CamposSolicitud(d, 4));
  MMain::Ejercicio = "2021";

  // A filled copy of the transfer: the values and the boxes as written.
  ScriptedMessages msgs;
  F::ImprimeSolicitud(1, 101);
  ASSERT_EQ(e.abiertos.size(), 1);
  const auto leidos = camposPdf(e.abiertos[0]);
  EXPECT_EQ(leidos.at("Transferencia").second, QString::fromUtf8("/Sí"));
  EXPECT_EQ(leidos.at("Notificacion").second, "/Off");
  EXPECT_EQ(leidos.at("Interesado").second, "/Off");
  EXPECT_EQ(leidos.at("CompraVenta1").second, QString::fromUtf8("/Sí"));
  EXPECT_EQ(leidos.at("OTROSRow1").second,
            "Cambio de servicio de B-00 S. Particular Sin especificar a A-04 Taxi\r\nTasa cambio servicio: 12,50");
  EXPECT_EQ(leidos.at(QString::fromUtf8("Correo electrónico")).second, "ana@correo.es");
}

}  // namespace
