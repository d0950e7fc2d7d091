// Seller and buyer of the electronic invoice: see ClsFactuE.h.

#include "einvoice/ClsFactuE.h"
#include "einvoice/FormatoDuderea.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/Mutilidades.h"

#include <stdexcept>

using namespace duderea_formato;

namespace {

// A column taken as stored must hold a value.
QString guardado(const db::Recordset& r, const char* columna) {
  const QVariant v = r.value(QLatin1String(columna));
  if (v.isNull())
    throw std::runtime_error(QStringLiteral("La duderea %1-%2 no tiene %3.")
                                 .arg(TorRCom::TextoNoNulo(r.value("Serie")).trimmed(),
                                      TorRCom::TextoNoNulo(r.value("Fac_cod")), QLatin1String(columna))
                                 .toStdString());
  return TorRCom::TextoNoNulo(v);
}

// The schema's limits of the party elements.
constexpr int kNombre = 40, kRazon = 80, kComercial = 40, kRegistro = 20, kProvincia = 20, kPoblacionExt = 50;

void individual(const ClsFactuE& f) {
  hoja("Name", corta(f.Nombre, kNombre));
  hoja("FirstSurname", corta(f.Ape1, kNombre));
  hoja("SecondSurname", corta(f.Ape2, kNombre));
}

}  // namespace

void ClsFactuE::TipoPersona(const QString& nif, bool esEmpresa) {
  const QString c = nif.trimmed().left(1);
  const bool fisica = !c.isEmpty() && (c[0].isDigit() || Mutilidades::EsNifExtranjero(c));
  (esEmpresa ? TipoPersonaEmpresa : TipoPersonaCliente) = fisica ? QStringLiteral("F") : QStringLiteral("J");
}

void ClsFactuE::EscribePartes(const db::Recordset& r) {
  abre("Parties");

  // Seller.
  abre("SellerParty");
  abre("TaxIdentification");
  hoja("PersonTypeCode", TipoPersonaEmpresa);
  hoja("ResidenceTypeCode", "R");
  hoja("TaxIdentificationNumber", texto(r, "PaisEmp").trimmed() + texto(r, "CifEmp").trimmed());
  cierra("TaxIdentification");
  if (TipoPersonaEmpresa == QLatin1String("F")) {
    QString nombre = texto(r, "NomEmp");
    Mod620::SeparaNombre(nombre, texto(r, "CifEmp"), Ape1, Ape2, Nombre);
    abre("Individual");
    individual(*this);
    EscribeDireccionEmpresa(r);
    cierra("Individual");
  } else {
    abre("LegalEntity");
    hoja("CorporateName", corta(guardado(r, "NomEmp").trimmed(), kRazon));
    const QString comercial = texto(r, "RazEmp");
    if (!comercial.isEmpty()) hoja("TradeName", corta(comercial, kComercial));
    const char* registro[] = {"emp_reglibro", "emp_regmer", "emp_hoja", "emp_folio",
                              "emp_regsec",   "emp_tomo",   "emp_regotros"};
    const char* elementos[] = {"Book",   "RegisterOfCompaniesLocation", "Sheet", "Folio",
                               "Section", "Volume",                      "AdditionalRegistrationData"};
    QString todo;
    for (const char* c : registro) todo += texto(r, QLatin1String(c));
    if (!todo.trimmed().isEmpty()) {
      abre("RegistrationData");
      for (int i = 0; i < 7; ++i) hoja(QLatin1String(elementos[i]), corta(texto(r, QLatin1String(registro[i])), kRegistro));
      cierra("RegistrationData");
    }
    EscribeDireccionEmpresa(r);
    cierra("LegalEntity");
  }
  cierra("SellerParty");

  // Buyer.
  abre("BuyerParty");
  abre("TaxIdentification");
  hoja("PersonTypeCode", TipoPersonaCliente);
  hoja("ResidenceTypeCode", residenciaCliente_);
  hoja("TaxIdentificationNumber", paisCliente_ + nifCliente_);
  cierra("TaxIdentification");
  const auto lleno = [&](const char* c) { return !texto(r, QLatin1String(c)).trimmed().isEmpty(); };
  if (lleno("Cli_CodOrgGes") && lleno("Cli_CodOfiCon") && lleno("Cli_CodUniTra")) {
    struct Centro {
      const char *codigo, *descripcion, *papel;
    };
    const Centro centros[] = {{"Cli_CodOfiCon", "Cli_DesOfiCon", "01"},
                              {"Cli_CodOrgGes", "Cli_DesOrgGes", "02"},
                              {"Cli_CodUniTra", "Cli_DesUniTra", "03"},
                              {"Cli_CodOrgPro", "Cli_DesOrgPro", "04"}};
    abre("AdministrativeCentres");
    for (const Centro& c : centros) {
      if (QLatin1String(c.papel) == QLatin1String("04") && !lleno("Cli_CodOrgPro")) continue;
      abre("AdministrativeCentre");
      hoja("CentreCode", texto(r, QLatin1String(c.codigo)));
      hoja("RoleTypeCode", QLatin1String(c.papel));
      EscribeDireccionCliente(r);
      hoja("CentreDescription", guardado(r, c.descripcion));
      cierra("AdministrativeCentre");
    }
    cierra("AdministrativeCentres");
  }
  if (TipoPersonaCliente == QLatin1String("F")) {
    QString nombre = texto(r, "Cli_Nom");
    Mod620::SeparaNombre(nombre, nifCliente_, Ape1, Ape2, Nombre);
    abre("Individual");
    individual(*this);
    EscribeDireccionCliente(r);
    cierra("Individual");
  } else {
    abre("LegalEntity");
    hoja("CorporateName", corta(guardado(r, "Cli_Nom").trimmed(), kRazon));
    const QString comercial = texto(r, "Cli_Raz");
    if (!comercial.isEmpty()) hoja("TradeName", corta(comercial, kComercial));
    EscribeDireccionCliente(r);
    cierra("LegalEntity");
  }
  cierra("BuyerParty");

  cierra("Parties");
}

void ClsFactuE::EscribeDireccionEmpresa(const db::Recordset& r) {
  // "<postcode> <town>": a postcode of fewer digits is zero-filled, as the
  // client's ("8001 BARCELONA" is 08001).
  const QString pob = texto(r, "PobEmp");
  const QString codigo = pob.trimmed().section(QLatin1Char(' '), 0, 0);
  const bool conCodigo = soloDigitos(codigo) && codigo.size() <= 5;
  abre("AddressInSpain");
  hoja("Address", guardado(r, "DirEmp"));
  hoja("PostCode", conCodigo ? codigo.rightJustified(5, QLatin1Char('0')) : pob.left(5).trimmed());
  hoja("Town", conCodigo ? pob.trimmed().mid(codigo.size()).trimmed() : pob.mid(5).trimmed());
  hoja("Province", corta(guardado(r, "ProEmp"), kProvincia));
  hoja("CountryCode", "ESP");
  cierra("AddressInSpain");
  const QString tel = texto(r, "TelEmp"), fax = texto(r, "FaxEmp");
  if (!tel.isEmpty() || !fax.isEmpty()) {
    abre("ContactDetails");
    if (!tel.isEmpty()) hoja("Telephone", tel);
    if (!fax.isEmpty()) hoja("TeleFax", fax);
    cierra("ContactDetails");
  }
}

void ClsFactuE::EscribeDireccionCliente(const db::Recordset& r) {
  QString calle = texto(r, "Cli_Sig") + "  " + guardado(r, "Cli_Dom");
  if (!texto(r, "cli_num").isEmpty()) calle += ", " + texto(r, "cli_num");
  if (!texto(r, "cli_pis").isEmpty()) calle += ", " + texto(r, "cli_pis") + texto(r, "cli_pue");
  if (!texto(r, "Cli_esc").isEmpty()) calle += "-" + texto(r, "Cli_esc");
  const QString cpo = guardado(r, "Cli_cpo"), pob = guardado(r, "Cli_pob"), pro = guardado(r, "Cli_pro");
  if (extranjero_) {
    // Abroad: postcode and town in one text, the country's three-letter code.
    const auto rs = MMain::ConexionBDEmpresa().query(
        "SELECT Alfa3 FROM comun.dbo.PaisesISO3166 WHERE Codigo = ?", {paisCliente_.toUpper()});
    const QString pais = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0)).trimmed();
    abre("OverseasAddress");
    hoja("Address", calle);
    hoja("PostCodeAndTown", corta((cpo.trimmed() + " " + pob.trimmed()).trimmed(), kPoblacionExt));
    hoja("Province", corta(pro, kProvincia));
    hoja("CountryCode", pais);
    cierra("OverseasAddress");
  } else {
    const QString c = cpo.trimmed();
    abre("AddressInSpain");
    hoja("Address", calle);
    hoja("PostCode", soloDigitos(c) ? c.rightJustified(5, '0') : cpo);
    hoja("Town", pob);
    hoja("Province", corta(pro, kProvincia));
    hoja("CountryCode", "ESP");
    cierra("AddressInSpain");
  }
  const QString tel = texto(r, "Cli_tel");
  if (!tel.isEmpty()) {
    abre("ContactDetails");
    hoja("Telephone", tel);
    cierra("ContactDetails");
  }
}
