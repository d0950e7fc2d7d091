#include "traffic/platform/MExpGestTransXml.h"

#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "output/MxmL.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestMat.h"
#include "traffic/platform/MExpGestTrans.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"

#include <QLocale>
#include <cmath>

namespace MExpGestTrans {

namespace {

constexpr int kInformacion = 64;
const char* const kFaltaTasa = "Debe rellenar la tasa de la transferencia.";

// ---- reading ------------------------------------------------------------------
QString txt(const db::Recordset& rs, const char* columna) { return TorRCom::TextoNoNulo(rs.value(columna)); }
QString corta(const QString& texto, int n) { return TorRCom::CortaTexto(texto, n); }
std::int32_t numeroExp(const db::Recordset& fila) { return TorRCom::NumeroNoNulo(fila.value("NExp")).toInt(); }

// A whole number read as the stored numbers are (null and empty are 0); a
// text that is no number gives the fallback.
int entero(const QVariant& v, int siNo = 0) {
  const QString t = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(v)).trimmed();
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? n : siNo;
}

bool esNumerico(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  QLocale(QLocale::Spanish, QLocale::Spain).toDouble(t, &ok);
  if (!ok) QLocale::c().toDouble(t, &ok);
  return ok;
}

// The date as dd/mm/yyyy when the value holds one; empty for a missing or
// placeholder date.
QString fecha(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : d.date().toString("dd/MM/yyyy");
}

// The house number as the blocks write it: the stored number's text, "0"
// when it is no number.
QString numeroCasa(const QVariant& v) {
  const QString t = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(v));
  return esNumerico(t) ? t : QStringLiteral("0");
}

std::uint8_t byteProvincia(int codigo) { return std::uint8_t(codigo < 0 || codigo > 255 ? 0 : codigo); }

// The province key of the number in the first two characters of a code;
// empty when the code is empty or does not begin with two digits.
QString provinciaDeCodigo(const QString& codigo) {
  const QString dos = codigo.left(2);
  if (dos.size() < 2 || !dos.at(0).isDigit() || !dos.at(1).isDigit()) return {};
  return FormatoGA::ClaveProvinciaTabla(std::uint8_t(dos.toInt()));
}

// ---- writing ------------------------------------------------------------------
void el(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
void abre(const QString& nombre) { MxmL::ElementoContenedor(nombre, false); }
void cierra(const QString& nombre) { MxmL::ElementoContenedor(nombre, true); }
void vacios(const QStringList& nombres) {
  for (const QString& n : nombres) el(n, {});
}
QString siNo(bool si) { return si ? QStringLiteral("Si") : QStringLiteral("No"); }
void aviso(const QString& texto) { seam::message(texto, kInformacion); }

// ---- the person rules ----------------------------------------------------------
bool entreLosDieciseis(const QString& nif) {
  return nif.isEmpty() || QStringLiteral("0123456789XxYyZz").contains(nif.at(0));
}

struct Persona {
  QString nif, razon, ape1, ape2, nom, sexo, fnac;
  QString nombreJunto;  // the names after the split, before the cuts
};

Persona persona(const db::Recordset& rs, const QString& nif) {
  Persona p;
  p.nif = nif;
  p.ape1 = txt(rs, "Dir_Ape1");
  p.ape2 = txt(rs, "Dir_Ape2");
  p.nom = txt(rs, "dir_Nom");
  MExpGestMat::SeparaRazonSocial(nif, p.ape1, p.ape2, p.nom, p.razon);
  p.nombreJunto = p.ape1 + p.ape2 + p.nom;
  p.razon = corta(p.razon, 70);
  p.ape1 = corta(p.ape1, 26);
  p.ape2 = corta(p.ape2, 26);
  p.nom = corta(p.nom, 18);
  if (entreLosDieciseis(nif)) {
    p.fnac = fecha(rs.value("Dir_FNac"));
    p.sexo = MExpGest::CodigoSexo(txt(rs, "Dir_Sexo"));
  } else {
    p.sexo = "X";
  }
  return p;
}
Persona persona(const db::Recordset& rs) { return persona(rs, txt(rs, "Dir_Nif")); }

void compruebaPersona(const Persona& p, std::int32_t expediente) {
  MExpGestBaja::CompruebaCaracteresPlataforma(p.nombreJunto, 1, expediente, {});
  MExpGestBaja::CompruebaCaracteresPlataforma(p.razon, 1, expediente, {});
}

// ---- the address rules ---------------------------------------------------------
// How the province element reads a code: always looked up, or empty for the
// codes 0 and 99.
enum class Provincia { Siempre, SinCeroNiNoventaYNueve };
// The element orders: A (persons), B (lessor, lessee, presenter), V (vehicle).
enum class Orden { A, B, V };

struct Direccion {
  QString siglas, via, numero, km, esc, piso, puerta, municipio, pueblo, provincia, cp, pais;
};

Direccion direccion(const db::Recordset& rs, Provincia regla, int anchoNumero = 4) {
  Direccion d;
  d.siglas = corta(FormatoGA::ClaveSiglaTabla(txt(rs, "Dir_sig")), 3);
  d.via = corta(txt(rs, "Dir_dom"), 50);
  const QString numero = numeroCasa(rs.value("Dir_num"));
  if (txt(rs, "Dir_TipoNum").toUpper() == "KM")
    d.km = corta(numero, 3);
  else
    d.numero = corta(numero, anchoNumero);
  d.esc = corta(txt(rs, "Dir_esc"), 2);
  d.piso = corta(txt(rs, "Dir_pis"), 2);
  d.puerta = corta(txt(rs, "Dir_pue"), 4);
  const int codigo = entero(rs.value("Dir_CPro"));
  QString pueblo = txt(rs, "Dir_pob");
  const int municipio = txt(rs, "Dir_CMun").right(3).trimmed().toInt();
  if (municipio != 0) FormatoGA::NombreMunicipioTabla(byteProvincia(codigo), QString::number(municipio), pueblo);
  d.municipio = corta(pueblo, 24);
  d.pueblo = corta(txt(rs, "Dir_Pueblo"), 24);
  if (regla == Provincia::Siempre || (codigo != 0 && codigo != 99))
    d.provincia = FormatoGA::ClaveProvinciaTabla(byteProvincia(codigo));
  d.cp = txt(rs, "Dir_cpo");
  d.pais = "ESP";
  return d;
}

Direccion direccionVacia(bool conPais) {
  Direccion d;
  if (conPais) d.pais = "ESP";
  return d;
}

void escribeDireccion(const Direccion& d, const QString& s, Orden orden) {
  abre("DIRECCION_" + s);
  el("SIGLAS_DIRECCION_" + s, d.siglas);
  el("NOMBRE_VIA_DIRECCION_" + s, d.via);
  el("NUMERO_DIRECCION_" + s, d.numero);
  if (orden == Orden::A) {
    el("KM_DIRECCION_" + s, d.km);
    el("HECTOMETRO_DIRECCION_" + s, {});
    el("LETRA_DIRECCION_" + s, {});
    el("ESCALERA_DIRECCION_" + s, d.esc);
    el("PISO_DIRECCION_" + s, d.piso);
    el("PUERTA_DIRECCION_" + s, d.puerta);
    el("BLOQUE_DIRECCION_" + s, {});
  } else if (orden == Orden::B) {
    el("LETRA_DIRECCION_" + s, {});
    el("ESCALERA_DIRECCION_" + s, d.esc);
    el("PISO_DIRECCION_" + s, d.piso);
    el("PUERTA_DIRECCION_" + s, d.puerta);
    el("KM_DIRECCION_" + s, d.km);
    el("HECTOMETRO_DIRECCION_" + s, {});
    el("BLOQUE_DIRECCION_" + s, {});
  } else {
    el("KM_DIRECCION_" + s, d.km);
    el("HECTOMETRO_DIRECCION_" + s, {});
    el("BLOQUE_DIRECCION_" + s, {});
    el("LETRA_DIRECCION_" + s, {});
    el("ESCALERA_DIRECCION_" + s, d.esc);
    el("PISO_DIRECCION_" + s, d.piso);
    el("PUERTA_DIRECCION_" + s, d.puerta);
  }
  el("MUNICIPIO_" + s, d.municipio);
  el("PUEBLO_" + s, d.pueblo);
  el("PROVINCIA_" + s, d.provincia);
  el("CP_" + s, d.cp);
  el("PAIS_" + s, d.pais);
  cierra("DIRECCION_" + s);
}

// ---- representative and tutor --------------------------------------------------
void escribeRepresentante(const db::Recordset& p, const QString& rol) {
  const bool adquirente = rol == "ADQUIRENTE";
  const QString nifP = txt(p, "Dir_Nif");
  const QString nifRep = txt(p, "Dir_NifRep");
  const QDateTime nacido = TorRCom::FechaNoNula(p.value("Dir_FNac"));
  const bool menor = !nifP.isEmpty() && entreLosDieciseis(nifP) && nacido != TorRCom::FechaCero() &&
                     MComVta::AntiguedadAnios(MExpGest::Ahora().date(), nacido.date()) - 1 < 18;
  auto r = LeePersonaDirCon(nifRep, std::int32_t(entero(p.value("Dir_NDirRep"))));
  const bool hay = !r->eof();
  const bool tutor = hay && menor && QStringLiteral("TUTELA").contains(txt(p, "Dir_ConRep").toUpper());
  const bool representante = hay && !tutor;
  const QString s = "REP_" + rol;

  abre("DATOS_REPRESENTANTE_" + rol);
  if (representante) {
    const QString ape1 = txt(*r, "Dir_Ape1"), ape2 = txt(*r, "Dir_Ape2"), nom = txt(*r, "dir_Nom");
    el("DNI_REP_" + rol, corta(txt(*r, "Dir_Nif"), 9));
    el("APELLIDO1_REP_" + rol, corta(ape1, 26));
    el("APELLIDO2_REP_" + rol, corta(ape2, 26));
    el("NOMBRE_REP_" + rol, corta(nom, 18));
    MExpGestBaja::CompruebaCaracteresPlataforma(ape1 + " " + ape2 + " " + nom, 1, 0,
                                                adquirente ? txt(*r, "Dir_Nif") : nifRep);
    if (adquirente) el("CONCEPTO_REPRESENTA_REP_ADQUIRENTE", corta(txt(p, "Dir_ConRep"), 70));
    el("ACREDITACION_REP_" + rol, corta(txt(p, "Dir_DocRep"), 70));
  } else {
    vacios({"DNI_REP_" + rol, "APELLIDO1_REP_" + rol, "APELLIDO2_REP_" + rol, "NOMBRE_REP_" + rol});
    if (adquirente) el("CONCEPTO_REPRESENTA_REP_ADQUIRENTE", {});
    el("ACREDITACION_REP_" + rol, {});
  }
  EscribeDireccionRepresentante(*r, "REP", rol, !representante);
  cierra("DATOS_REPRESENTANTE_" + rol);

  abre("DATOS_TUTOR_" + rol);
  if (tutor) {
    el("DNI_TUTOR_" + rol, corta(nifRep, 9));
    el("APELLIDO1_TUTOR_" + rol, corta(txt(*r, "Dir_Ape1"), 26));
    el("APELLIDO2_TUTOR_" + rol, corta(txt(*r, "Dir_Ape2"), 26));
    el("NOMBRE_TUTOR_" + rol, corta(txt(*r, "dir_Nom"), 18));
    el("TIPO_TUTOR_" + rol, "M");
    MExpGestBaja::CompruebaCaracteresPlataforma(txt(p, "Dir_nomRep"), 1, 0, nifRep);
  } else {
    vacios({"DNI_TUTOR_" + rol, "APELLIDO1_TUTOR_" + rol, "APELLIDO2_TUTOR_" + rol, "NOMBRE_TUTOR_" + rol,
            "TIPO_TUTOR_" + rol});
  }
  EscribeDireccionRepresentante(*r, "REP", rol, !tutor);
  cierra("DATOS_TUTOR_" + rol);
}

// ---- the acquirer ---------------------------------------------------------------
void escribeAdquirente(const db::Recordset& fila, const db::Recordset* rs) {
  abre("DATOS_ADQUIRENTE");
  if (rs) {
    const Persona p = persona(*rs);
    QString autonomo, iae, epigrafe, letras;
    DatosAutonomo(p.nif, std::int16_t(entero(rs->value("Dir_NDir"))), autonomo, iae, epigrafe, letras);
    el("DNI_ADQUIRENTE", p.nif);
    el("FECHA_NACIMIENTO_ADQUIRENTE", p.fnac);
    el("RAZON_SOCIAL_ADQUIRENTE", p.razon);
    el("APELLIDO1_ADQUIRENTE", p.ape1);
    el("APELLIDO2_ADQUIRENTE", p.ape2);
    el("NOMBRE_ADQUIRENTE", p.nom);
    el("EPIGRAFE_ADQUIRENTE", epigrafe);
    el("SEXO_ADQUIRENTE", p.sexo);
    el("ANAGRAMA_ADQUIRENTE", corta(letras, 4));
    compruebaPersona(p, numeroExp(fila));
    el("AUTONOMO_ADQUIRENTE", autonomo);
    el("CODIGO_IAE_ADQUIRENTE", iae);
    el("ESCOMPRAVENTA", siNo(txt(fila, "EsCVta").toUpper() == "S"));
    el("COTITULARES_ADQUIRENTE", txt(fila, "NIF2Adq").size() > 2 ? "1" : "0");
    el("CAMBIO_DOMICILIO_ADQUIRENTE", siNo(txt(fila, "Trans_CambDom") == "S"));
    escribeDireccion(direccion(*rs, Provincia::Siempre), "ADQUIRENTE", Orden::A);
    el("TELEFONO_ADQUIRENTE", corta(txt(*rs, "Dir_tel"), 12));
    el("FAX_ADQUIRENTE", corta(txt(*rs, "Dir_Fax"), 12));
  } else {
    vacios({"DNI_ADQUIRENTE", "FECHA_NACIMIENTO_ADQUIRENTE", "RAZON_SOCIAL_ADQUIRENTE", "APELLIDO1_ADQUIRENTE",
            "APELLIDO2_ADQUIRENTE", "NOMBRE_ADQUIRENTE", "EPIGRAFE_ADQUIRENTE", "SEXO_ADQUIRENTE",
            "ANAGRAMA_ADQUIRENTE", "AUTONOMO_ADQUIRENTE", "CODIGO_IAE_ADQUIRENTE", "ESCOMPRAVENTA",
            "COTITULARES_ADQUIRENTE", "CAMBIO_DOMICILIO_ADQUIRENTE"});
    escribeDireccion(direccionVacia(true), "ADQUIRENTE", Orden::A);
    vacios({"TELEFONO_ADQUIRENTE", "FAX_ADQUIRENTE"});
  }
  cierra("DATOS_ADQUIRENTE");
}

void escribeSegundoAdquirente(const db::Recordset& fila, const db::Recordset* rs) {
  const QString s = "SEGUNDO_ADQUIRENTE";
  abre("DATOS_" + s);
  if (rs) {
    const Persona p = persona(*rs);
    el("DNI_" + s, p.nif);
    el("FECHA_NACIMIENTO_" + s, p.fnac);
    el("RAZON_SOCIAL_" + s, p.razon);
    el("APELLIDO1_" + s, p.ape1);
    el("APELLIDO2_" + s, p.ape2);
    el("NOMBRE_" + s, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el("SEXO_" + s, p.sexo);
    el("CAMBIO_DOMICILIO_" + s, siNo(txt(fila, "Trans_CambDom2") == "S"));
    escribeDireccion(direccion(*rs, Provincia::Siempre), s, Orden::A);
  } else {
    vacios({"DNI_" + s, "FECHA_NACIMIENTO_" + s, "RAZON_SOCIAL_" + s, "APELLIDO1_" + s, "APELLIDO2_" + s,
            "NOMBRE_" + s, "SEXO_" + s, "CAMBIO_DOMICILIO_" + s});
    escribeDireccion(direccionVacia(true), s, Orden::A);
  }
  cierra("DATOS_" + s);
  abre("DATOS_REPRESENTANTE_" + s);
  el("DNI_REP_" + s, rs ? corta(txt(*rs, "Dir_NifRep"), 9) : QString());
  cierra("DATOS_REPRESENTANTE_" + s);
}

void escribeSegundoTransmitente(const db::Recordset& fila, const db::Recordset* rs) {
  const QString s = "SEGUNDO_TRANSMITENTE";
  abre("DATOS_" + s);
  if (rs) {
    const Persona p = persona(*rs);
    el("DNI_" + s, p.nif);
    el("RAZON_SOCIAL_" + s, p.razon);
    el("APELLIDO1_" + s, p.ape1);
    el("APELLIDO2_" + s, p.ape2);
    el("NOMBRE_" + s, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el("SEXO_" + s, p.sexo);
    el("FECHA_NACIMIENTO_" + s, p.fnac);
  } else {
    vacios({"DNI_" + s, "RAZON_SOCIAL_" + s, "APELLIDO1_" + s, "APELLIDO2_" + s, "NOMBRE_" + s, "SEXO_" + s,
            "FECHA_NACIMIENTO_" + s});
  }
  cierra("DATOS_" + s);
  abre("DATOS_REPRESENTANTE_" + s);
  el("DNI_REP_" + s, rs ? corta(txt(*rs, "Dir_NifRep"), 9) : QString());
  cierra("DATOS_REPRESENTANTE_" + s);
}

// ---- lessor and lessee -----------------------------------------------------------
const QStringList kPersonaB = {"RAZON_SOCIAL_", "DNI_", "APELLIDO1_", "APELLIDO2_", "NOMBRE_"};

void escribeRepresentanteArrendador(const db::Recordset* r, const QString& rol) {
  const QString s = "REP_ARRENDADOR";
  abre("DATOS_REPRESENTANTE_" + rol);
  if (r) {
    const QString ape1 = txt(*r, "Dir_Ape1"), ape2 = txt(*r, "Dir_Ape2"), nom = txt(*r, "dir_Nom");
    el("DNI_" + s, corta(txt(*r, "Dir_Nif"), 9));
    el("APELLIDO1_" + s, corta(ape1, 26));
    el("APELLIDO2_" + s, corta(ape2, 26));
    el("NOMBRE_" + s, corta(nom, 18));
    MExpGestBaja::CompruebaCaracteresPlataforma(ape1 + " " + ape2 + " " + nom, 1, 0, txt(*r, "Dir_Nif"));
    escribeDireccion(direccion(*r, Provincia::SinCeroNiNoventaYNueve), s, Orden::A);
  } else {
    vacios({"DNI_" + s, "APELLIDO1_" + s, "APELLIDO2_" + s, "NOMBRE_" + s});
    escribeDireccion(direccionVacia(false), s, Orden::A);
  }
  cierra("DATOS_REPRESENTANTE_" + rol);
}

}  // namespace

// ==== the sections =================================================================

void EscribeCabeceraTransferencia(const db::Recordset& fila, const QString& profesional) {
  const std::int32_t n = numeroExp(fila);
  auto doc = MMain::ConexionBDEmpresa().query(
      "SELECT Trans_Observa, Trans_Tasa, Trans_fpres, Trans_TipoTrans, Trans_TCmbSer, Trans_NotPrevia "
      "FROM DocTrans WHERE Trans_Exp = ?",
      {n});
  QString observa, tasa, tipo, tasaServicio, previa;
  QDateTime presentacion = TorRCom::FechaCero();
  if (!doc->eof()) {
    observa = txt(*doc, "Trans_Observa");
    tasa = txt(*doc, "Trans_Tasa");
    presentacion = TorRCom::FechaNoNula(doc->value("Trans_fpres"));
    tipo = txt(*doc, "Trans_TipoTrans");
    tasaServicio = txt(*doc, "Trans_TCmbSer");
    previa = txt(*doc, "Trans_NotPrevia");
  }
  const QString t = MExpGest::CodigoTipoTransferencia(tipo);
  const QString tramite = t == "2" || t == "4" ? QStringLiteral("N") : QStringLiteral("T");
  const QString numero = profesional.trimmed();
  bool esNumero = false;
  const qlonglong valor = numero.toLongLong(&esNumero);

  el("TIPO_TRANSFERENCIA", t);
  el("NOTIFICACION_PREVIA", siNo(previa == "S"));
  el("NUMERO_EXPEDIENTE", QString::number(n));
  el("NUMERO_DOCUMENTO", FormatoGA::NumeroDocumentoTabla("030", n));
  el("NUMERO_PROFESIONAL", esNumero ? QString::number(valor).rightJustified(5, '0') : numero);
  el("FECHA_CREACION", MExpGest::Ahora().date().toString("dd/MM/yyyy"));
  el("FECHA_PRESENTACION", presentacion.date().toString("dd/MM/yyyy"));
  el("FECHA_DEVOLUCION", {});
  el("JEFATURA", FormatoGA::ProvinciaTramiteTabla(n, "T"));
  el("SUCURSAL", FormatoGA::PoblacionEmpresaTabla());
  el("TIPO_TASA", FormatoGA::TipoTasaTabla(tasa, tramite));
  if (tasa.isEmpty()) aviso(QString::fromUtf8(kFaltaTasa));
  el("TASA", tasa);
  el("TASA_INFORME", {});
  if (txt(fila, "Trans_CambSer") == "S" && tasaServicio.isEmpty()) aviso(QString::fromUtf8(kFaltaTasa));
  el("TASA_CAMBIO_SERVICIO", tasaServicio);
  el("PROCEDENCIA", {});
  el("OBSERVACIONES", observa);
  el("IMPRESION_PERMISO_CIRCULACION", "No");
}

void EscribeTransmitente(const db::Recordset& fila) {
  const std::int32_t n = numeroExp(fila);
  const QString cvta = txt(fila, "NIFCVta");
  const bool conCompraventa = !cvta.isEmpty() && cvta != "0";
  auto rs = LeeTransmitente(n, 0);
  for (; !rs->eof(); rs->moveNext()) {
    abre("DATOS_TRANSMITENTE");
    const Persona p = persona(*rs);
    QString autonomo, iae, epigrafe, letras;
    DatosAutonomo(p.nif, std::int16_t(entero(rs->value("Dir_NDir"))), autonomo, iae, epigrafe, letras);
    el("DNI_TRANSMITENTE", p.nif);
    el("RAZON_SOCIAL_TRANSMITENTE", p.razon);
    el("APELLIDO1_TRANSMITENTE", p.ape1);
    el("APELLIDO2_TRANSMITENTE", p.ape2);
    el("NOMBRE_TRANSMITENTE", p.nom);
    el("SEXO_TRANSMITENTE", p.sexo);
    compruebaPersona(p, n);
    el("EPIGRAFE_TRANSMITENTE", epigrafe);
    el("FECHA_NACIMIENTO_TRANSMITENTE", p.fnac);
    el("AUTONOMO_TRANSMITENTE", siNo(txt(fila, "Trans_Autonomo") == "S"));
    el("IAE_TRANSMITENTE", txt(fila, "trans_IAE"));
    el("COTITULARES_TRANSMITENTE", txt(fila, "NIF2Trans").size() > 2 ? "1" : "0");
    Direccion d = direccion(*rs, Provincia::SinCeroNiNoventaYNueve);
    if (conCompraventa) d.provincia.clear();
    escribeDireccion(d, "TRANSMITENTE", Orden::A);
    el("TELEFONO_TRANSMITENTE", corta(txt(*rs, "Dir_tel"), 12));
    el("FAX_TRANSMITENTE", corta(txt(*rs, "Dir_Fax"), 12));
    el("ANAGRAMA_TRANS", corta(letras, 4));
    cierra("DATOS_TRANSMITENTE");
    EscribeRepresentanteTransmitente(*rs);
  }
}

void EscribeSegundoTransmitente(const db::Recordset& fila) {
  if (txt(fila, "NIF2Trans").size() < 2) return escribeSegundoTransmitente(fila, nullptr);
  auto rs = LeeTransmitente(numeroExp(fila), 1);
  escribeSegundoTransmitente(fila, rs->eof() ? nullptr : rs.get());
}

void EscribeTercerTransmitente() {
  abre("DATOS_TERCER_TRANSMITENTE");
  vacios({"DNI_TERCER_TRANSMITENTE", "RAZON_SOCIAL_TERCER_TRANSMITENTE", "APELLIDO1_TERCER_TRANSMITENTE",
          "APELLIDO2_TERCER_TRANSMITENTE", "NOMBRE_TERCER_TRANSMITENTE", "SEXO_TERCER_TRANSMITENTE",
          "FECHA_NACIMIENTO_TERCER_TRANSMITENTE"});
  cierra("DATOS_TERCER_TRANSMITENTE");
  abre("DATOS_REPRESENTANTE_TERCER_TRANSMITENTE");
  el("DNI_REP_TERCER_TRANSMITENTE", {});
  cierra("DATOS_REPRESENTANTE_TERCER_TRANSMITENTE");
}

void EscribeAdquirente(const db::Recordset& fila) {
  auto rs = LeeAdquirente(numeroExp(fila), 0);
  escribeAdquirente(fila, rs->eof() ? nullptr : rs.get());
  EscribeRepresentanteAdquirente(*rs);
}

void EscribeSegundoAdquirente(const db::Recordset& fila) {
  if (txt(fila, "NIF2Adq").size() < 2) return escribeSegundoAdquirente(fila, nullptr);
  auto rs = LeeAdquirente(numeroExp(fila), 1);
  escribeSegundoAdquirente(fila, rs->eof() ? nullptr : rs.get());
}

void EscribeTercerAdquirente() {
  const QString s = "TERCER_ADQUIRENTE";
  abre("DATOS_" + s);
  vacios({"DNI_" + s, "FECHA_NACIMIENTO_" + s, "RAZON_SOCIAL_" + s, "APELLIDO1_" + s, "APELLIDO2_" + s,
          "NOMBRE_" + s, "SEXO_" + s, "CAMBIO_DOMICILIO_" + s});
  escribeDireccion(direccionVacia(true), s, Orden::A);
  cierra("DATOS_" + s);
  abre("DATOS_REPRESENTANTE_" + s);
  el("DNI_REP_" + s, {});
  cierra("DATOS_REPRESENTANTE_" + s);
}

void EscribeConductorHabitual(const db::Recordset& fila) {
  abre("DATOS_CONDUCTOR_HABITUAL");
  const QString nif = txt(fila, "Trans_nifcond");
  QString nacido;
  if (!nif.isEmpty()) {
    // A row without birth date answers the bare time of day 0: no date.
    const QDate d = QDate::fromString(
        FechaNacimiento(nif, std::int16_t(entero(fila.value("Trans_NDirCond")))), "dd/MM/yyyy");
    if (d.isValid()) nacido = d.toString("yyyy/dd/MM");
  }
  el("DNI_CONDUCTOR_HABITUAL", nif);
  el("FECHA_NACIMIENTO_CONDUCTOR_HABITUAL", nacido);
  cierra("DATOS_CONDUCTOR_HABITUAL");
}

void EscribePresentador() {
  auto rs = Mod620::LeePresentador();
  const QString s = "PRESENTADOR";
  abre("DATOS_" + s);
  if (rs->eof()) {
    vacios({"RAZON_SOCIAL_" + s, "DNI_" + s, "APELLIDO1_" + s, "APELLIDO2_" + s, "NOMBRE_" + s});
    escribeDireccion(direccionVacia(true), s, Orden::B);
  } else {
    const QString cif = txt(*rs, "Rep_cif");
    QString nombre = txt(*rs, "Rep_Nom"), ape1, ape2, nom, razon;
    Mod620::SeparaNombre(nombre, cif, ape1, ape2, nom);
    MExpGestMat::SeparaRazonSocial(cif, ape1, ape2, nom, razon);
    el("RAZON_SOCIAL_" + s, corta(razon, 70));
    el("DNI_" + s, corta(cif, 9));
    el("APELLIDO1_" + s, corta(ape1, 26));
    el("APELLIDO2_" + s, corta(ape2, 26));
    el("NOMBRE_" + s, corta(nom, 18));
    Direccion d;
    d.siglas = corta(FormatoGA::ClaveSiglaTabla(txt(*rs, "Rep_Sig")), 3);
    d.via = corta(txt(*rs, "Rep_Dir"), 50);
    d.numero = corta(numeroCasa(rs->value("Rep_Num")), 4);
    d.esc = corta(txt(*rs, "Rep_Esc"), 2);
    d.piso = corta(txt(*rs, "Rep_Pis"), 2);
    d.puerta = corta(txt(*rs, "Rep_Pue"), 4);
    d.municipio = corta(txt(*rs, "Rep_Mun"), 24);
    // An empty or unreadable province code gives no key.
    bool ok = false;
    const int codigo = txt(*rs, "Rep_CPro").trimmed().toInt(&ok);
    if (ok) d.provincia = FormatoGA::ClaveProvinciaTabla(byteProvincia(codigo));
    d.cp = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(rs->value("Rep_CPos")));
    d.pais = "ESP";
    escribeDireccion(d, s, Orden::B);
  }
  el("TELEFONO_" + s, rs->eof() ? QString() : corta(txt(*rs, "Rep_Tel"), 12));
  vacios({"FAX_" + s, "MANDATARIO_" + s, "INTERESADO_" + s});
  cierra("DATOS_" + s);
}

void EscribeArrendador(const db::Recordset& fila) {
  // A dealer of "0" is no dealer, as everywhere else on the transfer.
  QString nif = txt(fila, "NIFCVta");
  std::int32_t ndir = entero(fila.value("NDirCVta"));
  if (nif.isEmpty() || nif == "0") {
    nif = txt(fila, "Trans_NifArrendador");
    ndir = entero(fila.value("Trans_NDirArrendador"));
  }
  db::RecordsetPtr rs;
  if (!nif.isEmpty()) rs = LeePersonaDirCon(nif, ndir);
  const bool hay = rs && !rs->eof();
  const QString s = "ARRENDADOR";
  abre("DATOS_" + s);
  if (hay) {
    const Persona p = persona(*rs, nif);
    QString autonomo, iae, epigrafe, letras;
    DatosAutonomo(nif, std::int16_t(ndir), autonomo, iae, epigrafe, letras);
    el("RAZON_SOCIAL_" + s, p.razon);
    el("DNI_" + s, nif);
    el("APELLIDO1_" + s, p.ape1);
    el("APELLIDO2_" + s, p.ape2);
    el("NOMBRE_" + s, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el("FECHA_NACIMIENTO_" + s, p.fnac);
    el("SEXO_" + s, p.sexo);
    el("AUTONOMO_" + s, autonomo);
    el("CODIGO_IAE_" + s, iae);
    el("CAMBIO_DOMICILIO_" + s, "No");
    escribeDireccion(direccion(*rs, Provincia::Siempre), s, Orden::B);
  } else {
    for (const QString& e : kPersonaB) el(e + s, {});
    vacios({"FECHA_NACIMIENTO_" + s, "SEXO_" + s, "AUTONOMO_" + s, "CODIGO_IAE_" + s, "CAMBIO_DOMICILIO_" + s});
    escribeDireccion(direccionVacia(false), s, Orden::B);
  }
  cierra("DATOS_" + s);
  if (hay)
    EscribeRepresentanteArrendador(txt(*rs, "Dir_NifRep"), entero(rs->value("Dir_NDirRep")), s);
  else
    escribeRepresentanteArrendador(nullptr, s);
}

void EscribeRepresentanteArrendador(const QString& nif, std::int32_t ndir, const QString& rol) {
  auto r = LeePersonaDirCon(nif, ndir);
  escribeRepresentanteArrendador(r->eof() ? nullptr : r.get(), rol);
}

void EscribeArrendatario(const db::Recordset& fila) {
  const QString nif = txt(fila, "Trans_nifrenting");
  const std::int32_t ndir = entero(fila.value("Trans_ndirrenting"));
  db::RecordsetPtr rs;
  if (!nif.isEmpty()) rs = LeePersonaDirCon(nif, ndir);
  const bool hay = rs && !rs->eof();
  const QString s = "ARRENDATARIO";
  abre("DATOS_" + s);
  if (hay) {
    const Persona p = persona(*rs, nif);
    el("RAZON_SOCIAL_" + s, p.razon);
    el("DNI_" + s, nif);
    el("APELLIDO1_" + s, p.ape1);
    el("APELLIDO2_" + s, p.ape2);
    el("NOMBRE_" + s, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el("FECHA_NACIMIENTO_" + s, p.fnac);
    el("SEXO_" + s, p.sexo);
    escribeDireccion(direccion(*rs, Provincia::Siempre, 5), s, Orden::B);
  } else {
    for (const QString& e : kPersonaB) el(e + s, {});
    vacios({"FECHA_NACIMIENTO_" + s, "SEXO_" + s});
    escribeDireccion(direccionVacia(false), s, Orden::B);
  }
  cierra("DATOS_" + s);
  abre("DATOS_REPRESENTANTE_" + s);
  el("DNI_REP_" + s, hay ? corta(txt(*rs, "Dir_NifRep"), 9) : QString());
  cierra("DATOS_REPRESENTANTE_" + s);
}

void EscribeVehiculoTransferencia(const db::Recordset& fila) {
  const QString placa = txt(fila, "Matricula");
  const std::int32_t n = numeroExp(fila);
  auto v = Mod620::LeeVehiculo(placa);
  if (v->eof()) return;
  abre("DATOS_VEHICULO");
  el("MATRICULA", MExpGest::FormateaMatricula(placa));
  el("FECHA_MATRICULACION", fecha(v->value("Ref_mat")));
  el("FECHA_PRIMERA_MATRICULACION", fecha(v->value("Ref_fcom")));
  {
    const QString p = txt(*v, "Ref_CProMatri");
    bool ok = false;
    const int codigo = p.trimmed().toInt(&ok);
    el("PROVINCIA_PRIMERA_MATRICULACION", p.isEmpty() || p == "0" || p == "99" || !ok || codigo < 0 || codigo > 255
                                              ? QString()
                                              : FormatoGA::ClaveProvinciaTabla(std::uint8_t(codigo)));
  }
  Direccion d = direccionVacia(true);
  if (!txt(*v, "Ref_Dom").isEmpty()) {
    d.siglas = corta(FormatoGA::ClaveSiglaTabla(txt(*v, "Ref_Sig")), 3);
    d.via = corta(txt(*v, "Ref_Dom"), 50);
    const QString numero = txt(*v, "Ref_Num");
    d.numero = esNumerico(numero) ? corta(numero, 4) : QStringLiteral("0");
    d.esc = corta(txt(*v, "Ref_Esc"), 2);
    d.piso = corta(txt(*v, "Ref_Piso"), 2);
    d.puerta = corta(txt(*v, "Ref_Letra"), 4);
    d.municipio = corta(txt(*v, "Ref_Pob"), 24);
    d.provincia = provinciaDeCodigo(txt(*v, "Ref_CP"));
    d.cp = corta(txt(*v, "Ref_CP"), 5);
  }
  escribeDireccion(d, "VEHICULO", Orden::V);
  vacios({QString::fromUtf8("AÑO_FABRICACION"), QString::fromUtf8("AÑOS_CIRCULACION"), "ID_VEHICULO"});
  const QString marca = corta(txt(*v, "Ref_mar"), 23);
  el("MARCA", marca);
  MExpGestBaja::CompruebaCaracteresPlataforma(marca, 2, n, {});
  const QString modelo = corta(txt(*v, "Ref_ModTipo"), 22);
  el("MODELO", modelo);
  MExpGestBaja::CompruebaCaracteresPlataforma(modelo, 3, n, {});
  el("NUMERO_BASTIDOR", corta(txt(*v, "Ref_bas"), 21));
  el("CILINDRADA", FormateaDecimal(txt(*v, "Ref_cilin")));
  el("POTENCIA", MExpGest::NumeroFijo2(txt(*v, "Ref_pot")));
  // A fuel or a vehicle type the record lacks is written as zeros, never as
  // the code of index or type 0.
  const bool sinCarburante = txt(*v, "Ref_com").trimmed().isEmpty();
  el("CARBURANTE", sinCarburante ? QStringLiteral("00")
                                 : MExpGest::CodigoCarburante(entero(v->value("Ref_com"), -1), "SG"));
  el("NUMERO_CILINDROS", TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(v->value("Ref_cil"))));
  el("MASA", MExpGest::RellenaCeros(txt(*v, "Ref_PMA"), 6));
  el("TARA", MExpGest::RellenaCeros(txt(*v, "Ref_Tar"), 6));
  el("PLAZAS", MExpGest::RellenaCeros(txt(*v, "Ref_Pla"), 3));
  el("MODO_ADJUDICACION", QString::number(entero(fila.value("MAdjud")) + 1));
  const bool cambia = txt(fila, "Trans_CambSer") == "S";
  el("SERVICIO_DESTINA", CodigoServicio(entero(fila.value("SDestino"), -1)));
  el("CAMBIO_SERVICIO", siNo(cambia));
  el("SERVICIO_DESTINA_NUEVO", cambia ? CodigoServicio(entero(fila.value("Trans_SerNue"), -1)) : QString());
  el("CLASE_VEHICULO", LetraClasificacion(txt(*v, "Ref_Clasif")));
  el("TIPO_VEHICULO", txt(*v, "Ref_TVeh").trimmed().isEmpty()
                          ? QStringLiteral("00")
                          : ClaveTipoVehiculo(std::int16_t(entero(v->value("Ref_TVeh")))));
  const QString caracteristicas = corta(txt(*v, "Ref_ModTipo"), 128);
  el("CARACTERISTICAS_VEHICULO", caracteristicas);
  MExpGestBaja::CompruebaCaracteresPlataforma(caracteristicas, 3, n, {});
  el("CODIGO_ITV_INDUSTRIA", {});
  el("MOTIVO_ITV", txt(fila, "Trans_MITV").left(1));
  const QString itv = fecha(fila.value("Ref_itv"));
  if (itv.isEmpty()) aviso("Falta por cubrir la Fecha de ITV.");
  el("FECHA_ITV", itv);
  el("FECHA_ULTIMA_ITV", fecha(v->value("Ref_UltITV")));
  el("ESTACION_ITV", corta(txt(*v, "Ref_EstItv"), 30));
  {
    // "000", its last two characters, "000" again: 0 and the station's last
    // two digits; a code that is no number keeps its last two characters.
    auto formato = [](const QString& t) {
      bool ok = false;
      const qlonglong valor = t.trimmed().toLongLong(&ok);
      return ok ? QString::number(valor).rightJustified(3, '0') : t;
    };
    el("CODIGO_ESTACION_ITV", formato(formato(txt(*v, "Ref_CodEstITV")).right(2)));
  }
  el("RESULTADO_ITV", "F");
  el("PROVINCIA_ITV", provinciaDeCodigo(txt(*v, "Ref_ItvPro")));
  el("RENTING", siNo(txt(*v, "Ref_RenItv") == "S"));
  el("HISTORICO", siNo(txt(*v, "Ref_Historico") == "S"));
  cierra("DATOS_VEHICULO");

  abre("DATOS_LIMITACION");
  if (txt(fila, "Trans_TpLim").isEmpty()) {
    vacios({"TIPO_LIMITACION", "FECHA_LIMITACION", "NUMERO_REGISTRO_LIMITACION", "FINANCIERA_LIMITACION"});
  } else {
    el("TIPO_LIMITACION", txt(fila, "Trans_TpLim"));
    el("FECHA_LIMITACION", fecha(fila.value("Trans_FecLim")));
    el("NUMERO_REGISTRO_LIMITACION", txt(fila, "Trans_NumRLim"));
    el("FINANCIERA_LIMITACION", corta(txt(fila, "Trans_FinLim"), 30));
  }
  cierra("DATOS_LIMITACION");
}

void EscribeImpuestosTransferencia(const db::Recordset& fila) {
  auto doc = Mod620::LeeTransferencia(numeroExp(fila));
  auto de = [&](const char* c) { return doc->eof() ? QString() : txt(*doc, c); };

  abre("DATOS_IMPUESTOS");
  el("CEMA", txt(fila, "Trans_CEMAgri"));
  vacios({"CAVALORACION", "ANYOVALORACION", "ORGANISMO", "ID_AUTOLIQUIDACION", "NUMERO_PRESENTACION",
          "FECHA_DEVENGO", "IMPUESTO_EXENTO", "IMPUESTO_NO_SUJETO", "FUNDAMENTO_LEGAL_EXENCION", "TIPO_REDUCCION",
          "REDUCCION", QString::fromUtf8("VALOR_FISCAL_PRIMER_AÑO"), "PORCENTAJE_DEPRECIACION", "VALOR_FISCAL",
          "BASE_IMPONIBLE", "PORCENTAJE_ADQUISICION", "TIPO_GRAVAMEN", "CUOTA_TRIBUTARIA", "RECARGO",
          "INTERESES_DEMORA", "TOTAL_INGRESAR", "IMPORTE_INGRESADO", "COMPLEMENTARIA",
          "NUMERO_PRIMERA_AUTOLIQUIDACION", "BASE_LIQUIDABLE", "BONIFICACION", "BONIFICACION_S_CUOTA", "INGRESAR",
          "S_BASE_IMPONIBLE", "PRECIO_CONVENIDO", "VALOR_DECLARADO", "SUJETO_IGIC", "VENDEDOR_HABITUAL",
          "FORMA_PAGO", "CUENTA", "DNI_TITULAR_CUENTA", "NOMBRE_TITULAR_CUENTA", "NUMERO_TARJETA",
          "NOMBRE_TITULAR_TARJETA", "FECHA_CADUCIDAD_TARJETA", "ERROR_620", "CODIGO_DELEGACION", "ANAGRAMA_PRES",
          "FUNDAMENTO_LEGAL_EXENCION_DESC"});
  el("CODIGO_ELECTRONICO_TRANSFERENCIA", MExpGest::RellenaCeros(de("Trans_CETrans"), 8));
  cierra("DATOS_IMPUESTOS");

  const QString factura = de("Trans_NFra");
  abre("ACREDITACION_DERECHO");
  el("SOLICITUD", "Si");
  el("CONSENTIMIENTO", "N/A");
  el("CONTRATO_COMPRAVENTA", siNo(de("Trans_Contrato") == "S"));
  el("DUDEREA", factura);
  el("IVA", siNo(!factura.trimmed().isEmpty()));
  el("ACTA_ADJUDICACION_SUBASTA", "No");
  el("SENTENCIA_JUDICIAL_ADJUDICACION", "No");
  el("ACREDITACION_POSESION", "No");
  el("ACREDITACION_HERENCIA", siNo(txt(fila, "MTrans") == "2"));
  el("FECHA_CONTRATO", fecha(fila.value("Fecha")));
  el("FECHA_DUDEREA", fecha(fila.value("Trans_FecFra")));
  cierra("ACREDITACION_DERECHO");

  const QString itp = de("Trans_ModItp"), isd = txt(fila, "Trans_ModIsd");
  abre("ACREDITACION_FISCAL");
  el("MODELO_ITP", itp == "0" ? QStringLiteral("620") : itp == "1" ? QStringLiteral("600") : QString());
  el("EXENCION_ITP", siNo(de("Trans_Exento") == "1"));
  el("NO_SUJECION_ITP", siNo(de("Trans_NSujeto") == "1"));
  el("NUMERO_AUTOLIQUIDACION_ITP", {});
  el("PROVINCIACET", provinciaDeCodigo(de("Trans_CET")));
  el("CET_ITP", {});
  el("MODELO_ISD", isd == "0"   ? QStringLiteral("650")
                   : isd == "1" ? QStringLiteral("651")
                   : isd == "2" ? QStringLiteral("660")
                                : QString());
  el("EXENCION_ISD", "No");
  el("NO_SUJECION_ISD", "No");
  el("NUMERO_AUTOLIQUIDACION_ISD", txt(fila, "Trans_NLiqIsd"));
  el("MODELO_IEDMT", {});
  el("EXENCION_IEDMT", "No");
  el("NO_SUJECION_IEDMT", "No");
  el("PROVINCIACEM", provinciaDeCodigo(de("Trans_CEM").trimmed()));
  el("CEM", {});
  el("DUA", "No");
  el("ALTA_IVTM", "No");
  el("NO_OBLIGADO_ITP", "No");
  cierra("ACREDITACION_FISCAL");

  const QString uso = txt(fila, "Uso");
  abre("ACREDITACION_ACTIVIDAD");
  if (uso == "0" || uso == "1" || uso == "2") {
    el("VEHICULOS_AGRICOLAS", siNo(uso == "1"));
    el("VEHICULOS_TRANSPORTE", siNo(uso == "2"));
  }
  cierra("ACREDITACION_ACTIVIDAD");
}

// ==== the shared blocks ============================================================

void EscribeRepresentanteTransmitente(const db::Recordset& persona) {
  if (!persona.eof()) escribeRepresentante(persona, "TRANSMITENTE");
}

void EscribeRepresentanteAdquirente(const db::Recordset& persona) {
  if (!persona.eof()) {
    escribeRepresentante(persona, "ADQUIRENTE");
    return;
  }
  // An acquirer outside the register: both blocks empty.
  abre("DATOS_REPRESENTANTE_ADQUIRENTE");
  vacios({"DNI_REP_ADQUIRENTE", "APELLIDO1_REP_ADQUIRENTE", "APELLIDO2_REP_ADQUIRENTE", "NOMBRE_REP_ADQUIRENTE",
          "CONCEPTO_REPRESENTA_REP_ADQUIRENTE", "ACREDITACION_REP_ADQUIRENTE"});
  escribeDireccion(direccionVacia(false), "REP_ADQUIRENTE", Orden::A);
  cierra("DATOS_REPRESENTANTE_ADQUIRENTE");
  abre("DATOS_TUTOR_ADQUIRENTE");
  vacios({"DNI_TUTOR_ADQUIRENTE", "APELLIDO1_TUTOR_ADQUIRENTE", "APELLIDO2_TUTOR_ADQUIRENTE",
          "NOMBRE_TUTOR_ADQUIRENTE", "TIPO_TUTOR_ADQUIRENTE"});
  escribeDireccion(direccionVacia(false), "REP_ADQUIRENTE", Orden::A);
  cierra("DATOS_TUTOR_ADQUIRENTE");
}

void EscribeDireccionRepresentante(const db::Recordset& persona, const QString& prefijo, const QString& rol,
                                   bool vacia) {
  const QString s = prefijo + "_" + rol;
  if (vacia || persona.eof())
    escribeDireccion(direccionVacia(false), s, Orden::A);
  else
    escribeDireccion(direccion(persona, Provincia::SinCeroNiNoventaYNueve), s, Orden::A);
}

// ==== codes ========================================================================

QString ClaveTipoVehiculo(std::int16_t tipo) {
  return FormatoGA::Recuerda("VehTipoClave|" + QString::number(tipo), [&] {
           auto rs = MMain::ConexionPrincipal().query("SELECT VehT_Clave FROM VehTipo WHERE VehT_Cod = ?", {int(tipo)});
           return QVariant(rs->eof() ? QStringLiteral("40") : TorRCom::TextoNoNulo(rs->value(0)));
         })
      .toString();
}

QString LetraClasificacion(const QString& clasificacion) {
  const QString dos = clasificacion.left(2);
  if (dos == "03") return "S";
  if (dos == "04") return "m";
  if (dos == "10") return clasificacion.right(2) == "33" ? QStringLiteral("X") : QStringLiteral("T");
  return {};
}

QString CodigoServicio(int indice) { return MExpGestMat::CodigoServicio(indice); }

QString FormateaDecimal(const QString& numero) {
  const QString t = numero.trimmed();
  bool ok = false;
  double v = QLocale(QLocale::Spanish, QLocale::Spain).toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) v = 0;
  const QString entero = QString::number(std::trunc(v), 'f', 0);
  const int coma = int(t.indexOf(','));
  const QString decimales = coma < 0 ? QString() : t.mid(coma + 1).left(2);
  return MExpGest::RellenaCeros(entero == "-0" ? "0" : entero, 5) + (decimales + "00").left(2);
}

// ==== the run ======================================================================

QString ExportaTransferencias(db::Recordset& seleccion, QString& /*mensaje*/, const QString& nif,
                              const QString& nombre, const QString& profesional, const QString& codigoProvincia,
                              const QString& provincia, const QString& carpeta) {
  FormatoGA::Ejecucion e;
  e.prefijo = "Trans";
  e.carpeta = carpeta;
  e.gestoria = {nif, nombre, profesional, codigoProvincia, provincia};
  const FormatoGA::Tablas tablas;
  e.escribe = [&] {
    for (; !seleccion.eof(); seleccion.moveNext()) {
      const std::int32_t n = numeroExp(seleccion);
      MxmL::ElementoContenedor(
          "TRANSMISION ProcesarTransmision=\"1\" Procesar620=\"0\" Version=\"1.0\"", false);
      EscribeCabeceraTransferencia(seleccion, profesional);
      EscribeTransmitente(seleccion);
      EscribeSegundoTransmitente(seleccion);
      EscribeTercerTransmitente();
      EscribeAdquirente(seleccion);
      EscribeSegundoAdquirente(seleccion);
      EscribeTercerAdquirente();
      EscribeConductorHabitual(seleccion);
      EscribePresentador();
      EscribeArrendador(seleccion);
      EscribeArrendatario(seleccion);
      EscribeVehiculoTransferencia(seleccion);
      EscribeImpuestosTransferencia(seleccion);
      MxmL::ElementoContenedor("TRANSMISION", true);
      MMain::ConexionBDEmpresa().execute("UPDATE DocTrans SET Trans_Estado = 'E' WHERE Trans_Exp = ? AND Trans_Ref = ?",
                                         {n, txt(seleccion, "Matricula")});
      MExpGest::MarcaPresentado(n);
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestTrans
