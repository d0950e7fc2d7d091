#pragma once
// The traffic authority's request forms filled through FDF files: transfer
// and sale notification, registration, de-registration, the miscellaneous
// procedures and the template of numbered text fields. Each print builds its
// values (DatosSolicitud) from the database, writes "<template>.fdf" into this
// workstation's forms folder (ModImpVeh::CarpetaFormularios) and hands it to
// ModImpVeh::LanzaModelo, which places the template "plantillas/<template>.pdf"
// of the program folder beside it and fills and opens the form.
//
//   ModImpGestionesFDF::ImprimeSolicitud(3, 1250);            // registration
//   ModImpGestionesFDF::ImprimePlantillaTextos(1250, "PlantillaDRPJ2017");
//
// Check boxes take the templates' on-states ("Sí", "On"); any other value
// ("No", "Off") leaves them unticked. A missing date writes no field. The
// 2020 edition (MMain::Ejercicio "2020") writes its older templates' fields.

#include <QDate>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace documentos {
struct ClsTramites;
}

namespace ModImpGestionesFDF {

// The values of one print, built afresh for each.
struct DatosSolicitud {
  std::int32_t CodigoCliente = 0;
  QString ReferenciaVehiculo;
  QString Matricula, FecMatri, Bastidor, Nive;
  QString ServicioDestino, CET, CEMA;
  bool CambioServicio = false;
  QString ServicioAnterior, TasaCambioServicio, TasaBaja;
  // The address printed on the form.
  QString Signatura, Calle, CodPostal, Numero, Bloque, Portal, Escalera, Planta, Puerta, KM, Municipio, Poblacion,
      Provincia;
  // The person concerned.
  QString Nombre, NIF, FecNac, Apellido1, Apellido2, CorreoElectronico, TelfInt;
  QString NifRepresentante, CondicionRepresentante;
  std::int32_t NDirRepresentante = 0;
  QString IAE, DescripcionIAE;
  QString MenorEdad, OtrasCausas, NIFTutor;  // marks: "Sí" or empty
  QString TVoluntaria, TSustraccion, TFinArrend, DVoluntaria, DExportacion, DTransitoC;
  bool CompradorCompraventa = false;
  QString NifVendedor, NifCompraventa;
  std::int32_t NDirVendedor = 0, NDirCompraventa = 0;
  bool VendedorCompraventa = false;
  QString NIFV, NombreV, Apellido1V, Apellido2V;
  QString Ordinaria, Historica, Turistica, CondHabitual;
  QString NombreCH, NIFNIE, Apellido1CH, Apellido2CH;
  QString DGT1, DGT2, DGT3;
  QString En, Dia, Mes, Anio;
  // The text template's.
  QString ProvinciaProfesional;
  QDate FechaDocumento;  // null: none
  QString NomEmp, CifEmp, NomRep, RepNif, DescripcionGestion;
};

// A fresh record: every text empty, the three consent marks "Sí".
DatosSolicitud InicializaDatos();

// The loaders: each reads its row and fills its fields; false when the row
// is missing (the record is then left as it was). Database errors reach the
// caller.
bool CargaExpediente(DatosSolicitud& d, std::int32_t expediente);
bool CargaVehiculo(DatosSolicitud& d, const QString& referencia);
bool CargaCliente(DatosSolicitud& d, std::int32_t cliente, std::int16_t tipo);
bool CargaVendedor(DatosSolicitud& d, const QString& nifVendedor, std::int32_t nDirVendedor,
                   const QString& nifCompraventa, std::int32_t nDirCompraventa);
bool CargaDocMatriculacion(DatosSolicitud& d, std::int32_t expediente);
bool CargaDocBajaTransferencia(DatosSolicitud& d, std::int32_t expediente);
bool CargaDocBaja(DatosSolicitud& d, std::int32_t expediente);
bool CargaDocTransferencia(DatosSolicitud& d, std::int32_t expediente);

// The service text of a document's service code (0 to 24); empty otherwise.
QString TextoServicio(int codigo);
// "OURENSE" -> "Ourense", "A CORUÑA" -> "A coruña".
QString PrimeraMayuscula(const QString& texto);
// "enero" ... "diciembre", whatever the system's language.
QString NombreMes(int mes);

// The request of a kind (1 transfer, 2 sale notification, 3 registration,
// 4 de-registration, 5 temporary de-registration for a transfer) for a case
// file. The first record that cannot be loaded is reported and nothing is
// printed; errors are shown ("Error:" number, CR LF, description).
void ImprimeSolicitud(std::int16_t tipo, std::int32_t expediente);
// The template a kind prints on in the running edition.
QString PlantillaSolicitud(std::int16_t tipo);
// The request's fields, in the form's order, for the running edition.
std::vector<std::pair<QString, QString>> CamposSolicitud(const DatosSolicitud& d, std::int16_t tipo);
// Writes "<plantilla>.fdf" from the record and opens the form.
void EscribeSolicitudFdf(const DatosSolicitud& d, std::int16_t tipo, const QString& plantilla);

// The form of a miscellaneous procedure (kinds 15 to 19) from its document.
std::vector<std::pair<QString, QString>> CamposTramites(const documentos::ClsTramites& t, const QString& plantilla);
void ImprimeTramites(const documentos::ClsTramites& t, const QString& plantilla);

// The open company's town; empty when it has no address row.
QString PoblacionEmpresa();
// The text template's values for a case file.
DatosSolicitud CargaDatosPlantillaTextos(std::int32_t expediente);
std::vector<std::pair<QString, QString>> CamposPlantillaTextos(const DatosSolicitud& d);
void ImprimePlantillaTextos(std::int32_t expediente, const QString& plantilla);

// The FDF of a template in this workstation's forms folder.
QString RutaFdf(const QString& plantilla);
// Writes the fields, in order, into "<plantilla>.fdf" (target
// "<plantilla>.PDF"); empty values and missing dates write nothing.
void EscribeFdf(const QString& plantilla, const std::vector<std::pair<QString, QString>>& campos);
// Places the template beside the FDF and fills and opens the form
// (ModImpVeh::LanzaModelo); a missing template is reported.
void LanzaModelo(const QString& plantilla);

// How a failed print is shown: "Error:" + number + CR LF + description
// (number 0 for an error that is not the database's); 32755 is silent.
void MuestraError(const std::exception& e);

// Today, for the forms' date (tests fix it).
std::function<QDate()>& Hoy();

}  // namespace ModImpGestionesFDF
