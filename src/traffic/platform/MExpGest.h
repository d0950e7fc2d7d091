#pragma once
// What every writer of the professional platform's files shares: fixed-width
// text, the document number of a case file, the plate in the platform's form,
// the code tables (transfer type, province key, sex, fuel, fixed-point
// numbers), the municipality and presenter lookups and the marking of a case
// file as presented. Lookups read the open company (MMain::ConexionBDEmpresa),
// "empresas" (MMain::ConexionPrincipal) and "comun" (MMain::ConexionCOMUN).
//
//   const QString falta = MExpGest::CompruebaNifDesarrollador();  // empty: fine
//   MxmL::ElementoIndentado("NUMERO_DOCUMENTO", MExpGest::NumeroDocumento("040", exp), true);
//   MExpGest::MarcaPresentado(exp);  // outside a FORMATO_GA run (a run takes each with FormatoGA::Toma)

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace MExpGest {

// ---- the run's clock ---------------------------------------------------------
// Date and time of every platform run (file name, FechaCreacion, presentation
// date). Tests fix it; an empty function restores the system clock. Returns
// the one it replaces.
using Reloj = std::function<QDateTime()>;
Reloj PonReloj(Reloj reloj);
QDateTime Ahora();

// ---- fixed-width text --------------------------------------------------------
// Zeros on the left up to n characters; of a longer text the last n.
QString RellenaCeros(const QString& texto, std::int16_t n);
// Blanks on the left up to n characters; of a longer text the last n.
QString AlineaDerecha(const QString& texto, std::int16_t n);

// ---- the developer's tax number and the document number ----------------------
// "NifDesarrollador" of section "Plataforma" of the base folder's IniTor.ini.
QString NifDesarrollador();
// The message that stops a run when the setting does not hold exactly 9
// characters; empty when it does.
QString CompruebaNifDesarrollador();
// Stores the developer's tax number in that file (set by the installer, or
// in the presenter and professional window); false when it cannot be written.
bool GrabaNifDesarrollador(const QString& nif);
// The file the setting is read from instead of IniTor.ini (tests); empty
// restores it.
void PonFicheroAjustes(const QString& fichero);
// 30 characters: the developer's tax number, the company's (MMain::CifEmpresa)
// right-aligned in 9, the type code in 3 digits, "G", the case number in 8.
QString NumeroDocumento(const QString& tipo, std::int32_t expediente);
QString NumeroDocumento(const QString& nifDesarrollador, const QString& cifEmpresa, const QString& tipo,
                        std::int32_t expediente);

// ---- the plate ---------------------------------------------------------------
// Leading non-numeric characters (all of them when there is no digit).
QString LetrasIniciales(const QString& placa);
// The digits right after the leading letters.
QString CifrasMatricula(const QString& placa, const QString& iniciales);
// Characters after the last digit (all of them when there is no digit).
QString LetrasFinales(const QString& placa);
void DescomponeMatricula(const QString& placa, QString& iniciales, QString& cifras, QString& finales);
// The plate upper-cased and rebuilt as the platform expects it.
QString FormateaMatricula(const QString& placa);

// ---- code tables -------------------------------------------------------------
// Stored transfer type "0".."4" to "1","2","3","N","4"; anything else "1".
QString CodigoTipoTransferencia(const QString& tipo);
// Province key of a province code ("LU" when "comun" has none).
QString ClaveProvincia(std::uint8_t codigo);
// "M" gives "H"; "V", "H" and "" give "V"; anything else passes unchanged.
QString CodigoSexo(const QString& sexo);
// The whole part of a plain decimal text, as the Spanish reading of the text
// gives it ("1598,25": 1598): one to nine digits, then optionally a comma
// and one to six digits; -1 for any other text (read those as numbers).
int ParteEnteraLlana(QStringView texto);
// Fixed point without separator: the integer part rounded down in I digits
// (its last I), then D decimals from the text after the first comma, padded
// with zeros on the right. An empty text or one that is no number counts as 0.
QString NumeroFijo2(const QString& numero);  // I 3, D 2
QString NumeroFijo3(const QString& numero);  // I 9, D 3 (the third always 0)
QString NumeroFijo4(const QString& numero);  // I 2, D 4
// Fuel index to its two-letter code; 6 gives two blanks with the marker "SG".
QString CodigoCarburante(int indice, const QString& marca);

// ---- lookups -----------------------------------------------------------------
// Mun_Des of the municipality of that province and key; empty when none.
QString NombreMunicipio(std::uint8_t provincia, const QString& clave);
// The catalogue's form of the town when the catalogue holds it (letter case
// aside) under that province and key; else the town unchanged.
QString NombreMunicipioPueblo(std::uint8_t provincia, const QString& clave, const QString& pueblo);
// The presenter and professional row of a company (Repres), ten columns:
// rep_NProf, rep_NomProf, rep_ProvProf, Rep_CProvProf, Rep_NifProf, Rep_Tel,
// Rep_cif, Rep_Nom, Rep_NifAut, Rep_NomAut. At its end when there is none.
db::RecordsetPtr LeePresentador(std::int32_t empresa);

// ---- marking -----------------------------------------------------------------
// A case file in state 0, 3 or 4 becomes presented (state 6, today, export
// mark cleared); any other is left alone. On the company connection, so a
// run's transaction holds it.
void MarcaPresentado(std::int32_t expediente);
// The same with today's midnight given (a run takes it once).
void MarcaPresentado(std::int32_t expediente, const QDateTime& hoy);

}  // namespace MExpGest
