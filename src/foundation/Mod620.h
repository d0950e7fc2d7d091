#pragma once
// Helpers the tax forms, the platform exports and the electronic invoices
// share: the readers of the transfer case files' rows (each returns its own
// recordset, at its end when nothing matches; the caller owns it), the
// street-type and province keys, the name split and the selection of the
// transfers marked for export. Every value a statement takes is bound.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Mod620 {

// Splits a full name into first surname, second surname and given name. The
// name is trimmed in place. For a tax number that begins with a digit or
// with X, Y or Z (either case; an empty one as well) "SURNAMES, NAME" is split
// at the comma (the surnames then at their first blank) and any other name at
// blanks (first word, second word, the rest); a one-word name is all first
// surname. For any other tax number the whole name is the first surname.
// Every "." of the three parts becomes a blank.
void SeparaNombre(QString& nombre, const QString& nif, QString& ape1, QString& ape2, QString& nom);

// ---- readers (company connection unless said) -------------------------------
// The columns LeeTransferencia and LeeVehiculo read, in their order, so that a
// writer that reads many of them row after row reads them by position.
inline constexpr std::u16string_view kColumnasTransferencia[] = {
    u"Trans_Exp", u"Trans_Ref", u"Trans_Fecha", u"Trans_Jef", u"Trans_Ser", u"Trans_TTrans", u"Trans_TAdj",
    u"Trans_CAdmon", u"Trans_DAdmon", u"Trans_CDeleg", u"Trans_DDeleg", u"Trans_Exento", u"Trans_NSujeto",
    u"Trans_FLegal", u"Trans_Valor", u"Trans_AnoVal", u"Trans_VTasa", u"Trans_Gravamen", u"Trans_N2Comp",
    u"Trans_NCVta", u"Trans_NVend", u"Trans_N2Vend", u"Trans_DocPC", u"Trans_DocTITV", u"Trans_DocJITV",
    u"Trans_DocABIV", u"Trans_DocJPUR", u"Trans_DocATr", u"Trans_Otros", u"Trans_NDir2C", u"Trans_NDirCV",
    u"Trans_NDirV", u"Trans_NDir2V", u"Trans_CPro", u"Trans_Observa", u"Trans_Tasa", u"Trans_MITV", u"Trans_TNot",
    u"Trans_FPres", u"Trans_Simultanea", u"Trans_TipoTrans", u"Trans_Estado", u"Trans_Bco", u"Trans_Cta",
    u"Trans_NifTit", u"Trans_PagoCta", u"Trans_AACad", u"Trans_NomTit", u"Trans_NTarj", u"Trans_MMCad",
    u"Trans_CETrans", u"Trans_NFra", u"Trans_Contrato", u"Trans_ModItp", u"Trans_CEM", u"Trans_CET"};
inline constexpr std::u16string_view kColumnasVehiculo[] = {
    u"Ref_cod", u"Ref_mat", u"Ref_fcom", u"Ref_mar", u"Ref_ModTipo", u"Ref_bas", u"Ref_cilin", u"Ref_pot", u"Ref_com",
    u"Ref_cil", u"Ref_Clasif", u"Ref_TVeh", u"Ref_itv", u"Ref_Sig", u"Ref_Dom", u"Ref_Num", u"Ref_Esc", u"Ref_Piso",
    u"Ref_Letra", u"Ref_Pob", u"Ref_Pro", u"Ref_CP", u"Ref_Pueblo", u"Ref_DCHda", u"Ref_des", u"Ref_CITV",
    u"REF_ITVTIPO", u"REF_ITVVARIANTE", u"REF_ITVVERSION", u"REF_ITVHOMOLOGACION", u"Ref_Tar", u"Ref_PotPeso",
    u"Ref_MTMA", u"Ref_PMA", u"Ref_ClaDirec", u"Ref_CO2", u"Ref_Epigrafe", u"Ref_Kilom", u"Ref_NSerITV", u"Ref_ClaITV",
    u"Ref_Obser", u"Ref_ITVPotNM", u"Ref_Pla", u"Ref_ITVPlaPie", u"Ref_PotPeso", u"Ref_TVeh", u"Ref_PotPeso",
    u"Ref_AnoFab", u"Ref_Ruedas", u"Ref_UltITV", u"Ref_RenItv", u"Ref_RdoItv", u"Ref_CodEstITV", u"Ref_EstItv",
    u"Ref_ItvPro", u"Ref_MOM", u"Ref_TPAlimentacion", u"Ref_Fabricante", u"Ref_Carroceria", u"Ref_DistEjes",
    u"Ref_Vant", u"Ref_VPos", u"Ref_NivEmision", u"Ref_Consumo", u"Ref_FUTrans", u"Ref_Fabricacion", u"Ref_Color",
    u"ref_Nive", u"Ref_CProMatri", u"Ref_FicITVNue", u"Ref_Historico", u"Ref_CatEle", u"Ref_AutEle", u"Ref_MarBase",
    u"Ref_FabBase", u"Ref_TipBase", u"Ref_VarBase", u"Ref_VerBase", u"Ref_NumHBase", u"Ref_MaSerBase", u"Ref_FicEle"};

// The place of a column in a list of columns (no regard to case; the first
// when it stands more than once), -1 when the list lacks it.
template <std::size_t N>
constexpr int LugarColumna(const std::u16string_view (&columnas)[N], std::u16string_view nombre) {
  auto baja = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  for (std::size_t i = 0; i < N; ++i) {
    const std::u16string_view c = columnas[i];
    if (c.size() != nombre.size()) continue;
    std::size_t k = 0;
    while (k < c.size() && baja(c[k]) == baja(nombre[k])) ++k;
    if (k == c.size()) return int(i);
  }
  return -1;
}
// The same, found when compiling: a column the list lacks does not compile.
template <std::size_t N>
consteval int PosicionColumna(const std::u16string_view (&columnas)[N], std::u16string_view nombre) {
  const int i = LugarColumna(columnas, nombre);
  if (i < 0) throw "no such column";
  return i;
}
// "SELECT " and the columns of a list, comma-separated, then `resto`
// (" FROM ... WHERE ..."): a reader that reads its row by position builds its
// statement from the same list.
template <std::size_t N>
QString SelectColumnas(const std::u16string_view (&columnas)[N], QStringView resto) {
  QString t = QStringLiteral("SELECT ");
  for (std::size_t i = 0; i < N; ++i) {
    if (i) t += QLatin1String(", ");
    t += QStringView(columnas[i]);
  }
  return t += resto;
}
consteval int ColumnaTransferencia(std::u16string_view nombre) {
  return PosicionColumna(kColumnasTransferencia, nombre);
}
consteval int ColumnaVehiculo(std::u16string_view nombre) { return PosicionColumna(kColumnasVehiculo, nombre); }

// The address-register row of the seller (kind 0) or of the dealer (kind 1)
// of the transfer of a case file.
db::RecordsetPtr LeeVendedor(std::int32_t expediente, std::uint8_t tipo);
// A person of the address register: by NIF and address number, or, for the
// NIF "0", the client of that code.
db::RecordsetPtr LeePersona(std::int32_t cliente, const QString& nif, std::uint8_t ndir);
// The company's presenter (repres of MMain::CodEmpresa), on "empresas".
db::RecordsetPtr LeePresentador();
// The transfer document of a case file (56 columns).
db::RecordsetPtr LeeTransferencia(std::int32_t expediente);
// The vehicle record of a plate.
db::RecordsetPtr LeeVehiculo(const QString& matricula);

// ---- lookups ----------------------------------------------------------------
// The current row's value of a column as TorRCom::TextoNoNulo gives it; a
// value stored as text is taken as it is, without a QVariant.
QString TextoColumna(const db::Recordset& rs, int columna);
// The number of a text as QString::toDouble reads it once trimmed (ok false
// and 0 when it holds none); a text of plain digits is read without going
// through the locale's parser.
double LeeNumero(const QString& texto, bool* ok = nullptr);
// The value of a fractional number as its text of 15 significant digits
// gives it back (what reading the number's stored text gives), without
// building that text unless the number lies halfway at the 15th digit.
double Redondea15(double valor);
// What the current value still is of the first-year value, in percent, two
// decimals; 100 when the first-year value is 0.
double PorcentajeDepreciacion(const QString& valorPrimerAno, const QString& valorActual);
// Key of a street-type code on "comun": "41" for an empty code, empty when
// there is none.
QString ClaveSigla(const QString& sigla);
// Key of a province code on "comun" (the code as two-digit text); "LU" when
// there is none.
QString ClaveProvincia(std::uint8_t codigo);
// Key of the province of the traffic office of a procedure (kind "T" transfer,
// "B" de-registration, anything else registration); "LU" when unknown.
// clave: how a province's number becomes its key (a run that keeps the code
// tables passes its own).
QString ProvinciaTramite(std::int32_t expediente, const QString& tipo,
                         QString (*clave)(std::uint8_t) = &ClaveProvincia);
// The same of the province code a caller has already read from the
// procedure's document row (ProvinciaTramite's answer for that row): "LU"
// for a null or blank code; a code that is no province number (0 to 255)
// throws std::runtime_error naming the case file.
QString ProvinciaTramiteDe(const QVariant& codigoProvincia, std::int32_t expediente,
                           QString (*clave)(std::uint8_t) = &ClaveProvincia);
// "1" when the open company is in Santiago de Compostela, else empty.
QString PoblacionEmpresa();
inline QVariant TextoVariant(const QString& texto) { return QVariant(texto); }

// ---- the marked transfers ----------------------------------------------------
struct Consulta {
  QString sql;
  db::Params parametros;
};
// The transfer case files marked for export with every column the transfer
// writers read: by workstation, those this workstation marked on the export
// desk; otherwise those of the case-number and presentation-date range.
Consulta SeleccionaTransferencias(std::int32_t desde, std::int32_t hasta, const QDate& fechaDesde,
                                  const QDate& fechaHasta, bool porPuesto);

}  // namespace Mod620
