#pragma once
// The three files of tax form 620, one per region of the company, each over
// the transfer case files the 620 window selected (Mod620::SeleccionaTransferencias):
//
//   Galicia             "Mod620_yyyymmddhhmmss.ga.xml"  the platform's FORMATO_GA file
//   Castilla-La Mancha  "Mod620_yyyymmddhhmm.cm.xml"    the box file
//   the rest of Spain   "Mod620_yyyymmddhhmm.imp.txt"   the key/value text file
//
//   auto sel = MMain::ConexionBDEmpresa().query(consulta.sql, consulta.parametros);
//   Mod620::GeneraFicheroImp(*sel, nif, carpeta);
//
// The platform file and the text file stamp every transfer they write as
// sent (DocTrans.Trans_Estado 'E'); the stamps are committed only once the
// whole file is in place, and on any failure neither stays. The box file
// changes nothing in the database. Every run tells the user its result
// itself and returns the full local path of the file, empty when none was
// written. Files are readable by their owner and group only (they hold bank
// and card data).

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace Mod620 {

// ---- the platform file --------------------------------------------------------
// The section writers of a TRANSMISION element, in the file's order: those of
// the transfer file by default; tests put markers in their place.
struct Secciones {
  std::function<void(const db::Recordset&, const QString& profesional)> cabecera;
  std::function<void(const db::Recordset&)> transmitente, segundoTransmitente;
  std::function<void()> tercerTransmitente;
  std::function<void(const db::Recordset&)> adquirente, segundoAdquirente;
  std::function<void()> tercerAdquirente, presentador;
  std::function<void(const db::Recordset&)> arrendador, arrendatario, vehiculo;
};
Secciones& SeccionesTransferencia();
Secciones SeccionesOriginales();

// An amount in cents, or a percentage times 100, rounded to a whole number
// (halves away from zero) with zeros in front; of a longer text the last n.
QString Importe11(double valor);
QString Tasa5(double valor);
// The legal-basis code of an exemption text; mode "M" compares only its first
// 25 characters. Empty when none matches.
QString CodigoFundamentoLegal(const QString& texto, const QString& modo);
// DATOS_IMPUESTOS and the three accreditation blocks of the row's case file.
void EscribeImpuestos620(const db::Recordset& fila);
// The platform file over the selection from its current row to its end.
QString GeneraXmlPlataforma(db::Recordset& seleccion, const QString& mensaje, const QString& nif,
                            const QString& nombre, const QString& profesional, const QString& codigoProvincia,
                            const QString& poblacion, const QString& carpeta);

// ---- the text file ------------------------------------------------------------
// The "SIGA98" control of the file's lines (after the control field), in
// single precision as the platform computes it.
float ControlSiga98(const QStringList& lineas);
// One field: the key line and the value line, both in capitals. Types: T text,
// F date (dd/mm/yyyy, empty for no date), E whole number, D decimal number
// with at least two decimals and a decimal comma.
QStringList ClaveValor(const QString& clave, const QVariant& valor, const QString& tipo);
// The vehicle-type letter of a 4-digit classification code.
QString TipoVehiculoImp(const QString& clasificacion);
// The province's name on "comun"; "LUGO" when there is none.
QString NombreProvincia(std::uint8_t codigo);
// The most records one text file holds.
constexpr long kMaxRegistrosImp = 32767;
QString GeneraFicheroImp(db::Recordset& seleccion, const QString& nif, const QString& carpeta);

// ---- the box file -------------------------------------------------------------
// The regional exemption code of an exemption text; "0" when none matches.
QString CodigoExencion(const QString& texto);
// IdMarca and IdModelo of the regional catalogue (VehiculosCM) for a brand
// and the first 64 characters of a model; empty when it has none.
QString IdMarcaCM(const QString& marca, const QString& modelo);
QString IdModeloCM(const QString& marca, const QString& modelo);
QString GeneraFicheroCasillas(db::Recordset& seleccion, const QString& carpeta);

// "Revise los datos del expediente nº N. Faltan los datos del <parte>."
QString FaltanDatos(std::int32_t expediente, const QString& parte);

}  // namespace Mod620
