#pragma once
// The parties of a transfer case file as the platform writers read them: the
// address-register rows of the sellers, the buyers and any person by NIF and
// address number (each returned recordset belongs to the caller and may be at
// its end), the birth date, the self-employed data of a client and the
// municipality name written in an address. Nothing here writes.

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <string_view>

namespace MExpGestTrans {

// The person columns the readers give, in their order: LeeTransmitente and
// LeeAdquirente (28), LeePersonaDirCon (26: no Dir_NDir, no Dir_Fax).
inline constexpr std::u16string_view kColumnasPersona[] = {
    u"Dir_Nif", u"Dir_NDir", u"Dir_Ape1", u"Dir_Ape2", u"dir_Nom", u"Dir_FNac", u"Dir_Sexo", u"Dir_sig", u"Dir_dom",
    u"Dir_num", u"Dir_pis", u"Dir_pue", u"Dir_esc", u"Dir_cpo", u"Dir_pob", u"Dir_CPro", u"Dir_pro", u"Dir_CMun",
    u"Dir_Pueblo", u"Dir_tel", u"Dir_email", u"Dir_NifRep", u"Dir_NDirRep", u"dir_nomrep", u"dir_docrep",
    u"dir_conrep", u"Dir_Fax", u"dir_tiponum"};
inline constexpr std::u16string_view kColumnasPersonaDirCon[] = {
    u"Dir_Nif", u"Dir_Ape1", u"Dir_Ape2", u"dir_Nom", u"Dir_FNac", u"Dir_Sexo", u"Dir_sig", u"Dir_dom", u"Dir_num",
    u"Dir_pis", u"Dir_pue", u"Dir_esc", u"Dir_cpo", u"Dir_pob", u"Dir_CPro", u"Dir_pro", u"Dir_CMun", u"Dir_Pueblo",
    u"Dir_tel", u"Dir_email", u"Dir_NifRep", u"Dir_NDirRep", u"dir_nomrep", u"dir_docrep", u"dir_conrep",
    u"dir_tiponum"};

// 28 person columns of the first seller (0) or of the second (any other).
db::RecordsetPtr LeeTransmitente(std::int32_t expediente, std::uint8_t cual);
// 28 person columns of the case file's client (0) or of the transfer's
// second buyer (any other).
db::RecordsetPtr LeeAdquirente(std::int32_t expediente, std::uint8_t cual);
// 26 person columns (no Dir_NDir, no Dir_Fax) by NIF and address number.
db::RecordsetPtr LeePersonaDirCon(const QString& nif, std::uint8_t ndir);
// The same for any address number (one above 255 is looked up as it is).
db::RecordsetPtr LeePersonaDirCon(const QString& nif, std::int32_t ndir);
// The stored birth date as dd/mm/yyyy; "0:00:00" when the row has none,
// empty when there is no row.
QString FechaNacimiento(const QString& nif, std::int16_t ndir);
// Self-employed "Si"/"No", IAE code, epigraph ("0" when empty) and letters of
// the client of lowest code with that NIF and address number; with no client
// "No", empty, empty and the letters as passed in.
void DatosAutonomo(const QString& nif, std::int16_t ndir, QString& autonomo, QString& iae, QString& epigrafe,
                   QString& letras);
// The town as typed, in the catalogue's letter case when the catalogue holds
// it under that province and number; an empty town is filled from the
// catalogue. An empty number leaves the town alone. The town takes the result.
QString NombreMunicipio(std::uint8_t provincia, const QString& municipio, QString& pueblo);

}  // namespace MExpGestTrans
