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

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace MExpGestTrans {

namespace {

constexpr int kInformacion = 64;
const char* const kFaltaTasa = "Debe rellenar la tasa de la transferencia.";

// ---- reading ------------------------------------------------------------------
QString txt(const db::Recordset& rs, int columna) { return Mod620::TextoColumna(rs, columna); }
// The place fieldIndex gives a column of a row by its name (-1 when the row
// has none), found once for the rows of a statement, which share their
// column names: the place is taken again while the column there still holds
// the very name found there before. The copies kept here of that name and of
// the one asked keep both storages those texts; the names are asked with the
// same texts (literals) every time.
int lugarNombre(const db::Recordset& rs, const QString& nombre) {
  struct Visto {
    QString pedido, hallado;
    int lugar;
  };
  thread_local std::unordered_map<const QChar*, Visto> vistos;
  if (const auto it = vistos.find(nombre.constData()); it != vistos.end()) {
    const Visto& v = it->second;
    if (v.pedido.size() == nombre.size() && v.lugar < rs.fieldCount()) {
      const QString& n = rs.field(v.lugar).name;
      if (n.constData() == v.hallado.constData() && n.size() == v.hallado.size()) return v.lugar;
    }
  }
  const int i = rs.fieldIndex(nombre);
  if (i < 0 || nombre.isEmpty()) return i;
  if (vistos.size() >= 512) vistos.clear();
  vistos.insert_or_assign(nombre.constData(), Visto{nombre, rs.field(i).name, i});
  return i;
}
QString txt(const db::Recordset& rs, const QString& columna) {
  const int i = lugarNombre(rs, columna);
  return i >= 0 ? txt(rs, i) : TorRCom::TextoNoNulo(rs.value(columna));
}
// value(columna), the column found as lugarNombre finds it.
QVariant val(const db::Recordset& rs, const QString& columna) {
  const int i = lugarNombre(rs, columna);
  return i >= 0 ? rs.value(i) : rs.value(columna);
}
// The vehicle columns the vehicle block writes (of those Mod620::LeeVehiculo
// reads), in the order of that reader's list.
constexpr std::u16string_view kColumnasVehiculoBloque[] = {
    u"Ref_mat", u"Ref_fcom", u"Ref_mar", u"Ref_ModTipo", u"Ref_bas", u"Ref_cilin", u"Ref_pot", u"Ref_com", u"Ref_cil",
    u"Ref_Clasif", u"Ref_TVeh", u"Ref_Sig", u"Ref_Dom", u"Ref_Num", u"Ref_Esc", u"Ref_Piso", u"Ref_Letra", u"Ref_Pob",
    u"Ref_CP", u"Ref_Tar", u"Ref_PMA", u"Ref_Pla", u"Ref_UltITV", u"Ref_RenItv", u"Ref_CodEstITV", u"Ref_EstItv",
    u"Ref_ItvPro", u"Ref_CProMatri", u"Ref_Historico"};
// A column of that list, by its place.
consteval int cv(std::u16string_view nombre) { return Mod620::PosicionColumna(kColumnasVehiculoBloque, nombre); }

// A column of the document's row, by its place.
consteval int cd(std::u16string_view nombre) { return ColumnaDocumento(nombre); }

// The vehicle's row with those columns only.
db::RecordsetPtr leeVehiculo(const QString& matricula) {
  static const QString sql = Mod620::SelectColumnas(kColumnasVehiculoBloque, u" FROM Referen WHERE Ref_cod = ?");
  return MMain::ConexionBDEmpresa().query(sql, {matricula});
}
QString corta(const QString& texto, int n) { return TorRCom::CortaTexto(texto, n); }

// A person column: its place in each of the two readers' lists (-1 where the
// list lacks it) and its name.
struct ColumnaPersona {
  int enPersona, enDirCon;
  std::u16string_view nombre;
};
consteval ColumnaPersona cp(std::u16string_view nombre) {
  const ColumnaPersona c{Mod620::LugarColumna(kColumnasPersona, nombre), Mod620::LugarColumna(kColumnasPersonaDirCon, nombre), nombre};
  if (c.enPersona < 0 && c.enDirCon < 0) throw "no such person column";
  return c;
}

// A person row's value: by its place when the row comes from one of the
// readers (told by the count of its columns and the second one's name),
// otherwise by name, as before.
// Whether a field's name is a column's name of those lists (no regard to the
// case of the ASCII letters they are made of).
bool mismoNombre(const QString& campo, std::u16string_view columna) {
  if (campo.size() != qsizetype(columna.size())) return false;
  auto baja = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  const char16_t* a = reinterpret_cast<const char16_t*>(campo.constData());
  for (std::size_t k = 0; k < columna.size(); ++k)
    if (baja(a[k]) != baja(columna[k])) return false;
  return true;
}
// The column's place in a row of one of the readers; -1 otherwise. The rows
// of a reader's statement share their column names: a name once found to be
// the reader's is known again by its storage, which the copy kept here holds
// (so that storage stays that text).
int lugar(const db::Recordset& rs, ColumnaPersona c) {
  const int n = rs.fieldCount();
  const bool persona = n == int(std::size(kColumnasPersona));
  if (!persona && n != int(std::size(kColumnasPersonaDirCon))) return -1;
  thread_local QString vistoPersona, vistoDirCon;
  QString& visto = persona ? vistoPersona : vistoDirCon;
  const QString& segundo = rs.field(1).name;
  if (visto.isEmpty() || segundo.constData() != visto.constData() || segundo.size() != visto.size()) {
    if (!mismoNombre(segundo, persona ? kColumnasPersona[1] : kColumnasPersonaDirCon[1])) return -1;
    visto = segundo;
  }
  return persona ? c.enPersona : c.enDirCon;
}
QVariant val(const db::Recordset& rs, ColumnaPersona c) {
  const int i = lugar(rs, c);
  return i >= 0 ? rs.value(i) : rs.value(QStringView(c.nombre).toString());
}
QString txt(const db::Recordset& rs, ColumnaPersona c) {
  const int i = lugar(rs, c);
  return i >= 0 ? txt(rs, i) : TorRCom::TextoNoNulo(rs.value(QStringView(c.nombre).toString()));
}
std::int32_t numeroExp(const db::Recordset& fila) { return TorRCom::NumeroNoNulo(val(fila, u"NExp"_s)).toInt(); }

// A whole number read as the stored numbers are (null and empty are 0); a
// text that is no number gives the fallback.
int entero(const QVariant& v, int siNo = 0) {
  // A stored whole number reads as itself, as its text read back would.
  if (v.typeId() == QMetaType::Int) return v.toInt();
  if (v.typeId() == QMetaType::LongLong) {
    const qlonglong x = v.toLongLong();
    return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max() ? int(x) : siNo;
  }
  // Null and an empty text read as 0; a text as its trimmed self.
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) {
    const QString& s = *static_cast<const QString*>(v.constData());
    if (s.isEmpty()) return 0;
    bool ok = false;
    const int n = QStringView(s).trimmed().toInt(&ok);
    return ok ? n : siNo;
  }
  const QString t = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(v)).trimmed();
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? n : siNo;
}

const QLocale& espanol() {
  static const QLocale l(QLocale::Spanish, QLocale::Spain);
  return l;
}

bool esNumerico(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  // Plain digits are a number to either reading.
  if (std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return true;
  bool ok = false;
  espanol().toDouble(t, &ok);
  if (!ok) QLocale::c().toDouble(t, &ok);
  return ok;
}

// The date as dd/mm/yyyy when the value holds one; empty for a missing or
// placeholder date.
QString fecha(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : FormatoGA::DiaMesAno(d.date());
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
  const QString dos = TorRCom::CortaTexto(codigo, 2);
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
// The same for a list written in place (no list built for it).
void vacios(std::initializer_list<QString> nombres) {
  for (const QString& n : nombres) el(n, {});
}
QString siNo(bool si) { return si ? QStringLiteral("Si") : QStringLiteral("No"); }
void aviso(const QString& texto) { FormatoGA::Aviso(texto, kInformacion); }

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
  p.ape1 = txt(rs, cp(u"Dir_Ape1"));
  p.ape2 = txt(rs, cp(u"Dir_Ape2"));
  p.nom = txt(rs, cp(u"dir_Nom"));
  MExpGestMat::SeparaRazonSocial(nif, p.ape1, p.ape2, p.nom, p.razon);
  p.nombreJunto = p.ape1 + p.ape2 + p.nom;
  p.razon = corta(p.razon, 70);
  p.ape1 = corta(p.ape1, 26);
  p.ape2 = corta(p.ape2, 26);
  p.nom = corta(p.nom, 18);
  if (entreLosDieciseis(nif)) {
    p.fnac = fecha(val(rs, cp(u"Dir_FNac")));
    p.sexo = MExpGest::CodigoSexo(txt(rs, cp(u"Dir_Sexo")));
  } else {
    p.sexo = u"X"_s;
  }
  return p;
}
Persona persona(const db::Recordset& rs) { return persona(rs, txt(rs, cp(u"Dir_Nif"))); }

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
  d.siglas = corta(FormatoGA::ClaveSiglaTabla(txt(rs, cp(u"Dir_sig"))), 3);
  d.via = corta(txt(rs, cp(u"Dir_dom")), 50);
  const QString numero = numeroCasa(val(rs, cp(u"Dir_num")));
  if (txt(rs, cp(u"Dir_TipoNum")).toUpper() == u"KM"_s)
    d.km = corta(numero, 3);
  else
    d.numero = corta(numero, anchoNumero);
  d.esc = corta(txt(rs, cp(u"Dir_esc")), 2);
  d.piso = corta(txt(rs, cp(u"Dir_pis")), 2);
  d.puerta = corta(txt(rs, cp(u"Dir_pue")), 4);
  const int codigo = entero(val(rs, cp(u"Dir_CPro")));
  QString pueblo = txt(rs, cp(u"Dir_pob"));
  const int municipio = txt(rs, cp(u"Dir_CMun")).right(3).trimmed().toInt();
  if (municipio != 0) FormatoGA::NombreMunicipioTabla(byteProvincia(codigo), QString::number(municipio), pueblo);
  d.municipio = corta(pueblo, 24);
  d.pueblo = corta(txt(rs, cp(u"Dir_Pueblo")), 24);
  if (regla == Provincia::Siempre || (codigo != 0 && codigo != 99))
    d.provincia = FormatoGA::ClaveProvinciaTabla(byteProvincia(codigo));
  d.cp = txt(rs, cp(u"Dir_cpo"));
  d.pais = u"ESP"_s;
  return d;
}

Direccion direccionVacia(bool conPais) {
  Direccion d;
  if (conPais) d.pais = u"ESP"_s;
  return d;
}

// The element names of one role's address block, made once per role.
struct NombresDireccion {
  QString direccion, siglas, via, numero, km, hectometro, letra, escalera, piso, puerta, bloque, municipio, pueblo,
      provincia, cp, pais;
  explicit NombresDireccion(const QString& s)
      : direccion(u"DIRECCION_"_s + s),
        siglas(u"SIGLAS_DIRECCION_"_s + s),
        via(u"NOMBRE_VIA_DIRECCION_"_s + s),
        numero(u"NUMERO_DIRECCION_"_s + s),
        km(u"KM_DIRECCION_"_s + s),
        hectometro(u"HECTOMETRO_DIRECCION_"_s + s),
        letra(u"LETRA_DIRECCION_"_s + s),
        escalera(u"ESCALERA_DIRECCION_"_s + s),
        piso(u"PISO_DIRECCION_"_s + s),
        puerta(u"PUERTA_DIRECCION_"_s + s),
        bloque(u"BLOQUE_DIRECCION_"_s + s),
        municipio(u"MUNICIPIO_"_s + s),
        pueblo(u"PUEBLO_"_s + s),
        provincia(u"PROVINCIA_"_s + s),
        cp(u"CP_"_s + s),
        pais(u"PAIS_"_s + s) {}
};

const NombresDireccion& nombresDireccion(const QString& s) {
  // The roles are a handful of fixed names; the writers run on one thread.
  static QHash<QString, NombresDireccion> hechos;
  auto it = hechos.constFind(s);
  if (it == hechos.constEnd()) it = hechos.emplace(s, s);
  return *it;
}

// The element names of one role's person blocks, made once per role.
struct NombresPersona {
  QString acreditacionRep, apellido1, apellido1Rep, apellido1Tutor, apellido2, apellido2Rep, apellido2Tutor, autonomo,
      cambioDomicilio, codigoIae, datos, datosRepresentante, datosTutor, dni, dniRep, dniTutor, fax, fechaNacimiento,
      interesado, mandatario, nombre, nombreRep, nombreTutor, razonSocial, sexo, telefono, tipoTutor;
  explicit NombresPersona(const QString& s)
      : acreditacionRep(u"ACREDITACION_REP_"_s + s),
        apellido1(u"APELLIDO1_"_s + s),
        apellido1Rep(u"APELLIDO1_REP_"_s + s),
        apellido1Tutor(u"APELLIDO1_TUTOR_"_s + s),
        apellido2(u"APELLIDO2_"_s + s),
        apellido2Rep(u"APELLIDO2_REP_"_s + s),
        apellido2Tutor(u"APELLIDO2_TUTOR_"_s + s),
        autonomo(u"AUTONOMO_"_s + s),
        cambioDomicilio(u"CAMBIO_DOMICILIO_"_s + s),
        codigoIae(u"CODIGO_IAE_"_s + s),
        datos(u"DATOS_"_s + s),
        datosRepresentante(u"DATOS_REPRESENTANTE_"_s + s),
        datosTutor(u"DATOS_TUTOR_"_s + s),
        dni(u"DNI_"_s + s),
        dniRep(u"DNI_REP_"_s + s),
        dniTutor(u"DNI_TUTOR_"_s + s),
        fax(u"FAX_"_s + s),
        fechaNacimiento(u"FECHA_NACIMIENTO_"_s + s),
        interesado(u"INTERESADO_"_s + s),
        mandatario(u"MANDATARIO_"_s + s),
        nombre(u"NOMBRE_"_s + s),
        nombreRep(u"NOMBRE_REP_"_s + s),
        nombreTutor(u"NOMBRE_TUTOR_"_s + s),
        razonSocial(u"RAZON_SOCIAL_"_s + s),
        sexo(u"SEXO_"_s + s),
        telefono(u"TELEFONO_"_s + s),
        tipoTutor(u"TIPO_TUTOR_"_s + s) {}
};

const NombresPersona& nombresPersona(const QString& s) {
  // The roles are a handful of fixed names; the writers run on one thread.
  // A map, so that a block may hold the names of two roles at once.
  static std::map<QString, NombresPersona> hechos;
  auto it = hechos.find(s);
  if (it == hechos.end()) it = hechos.try_emplace(s, s).first;
  return it->second;
}

void escribeDireccion(const Direccion& d, const QString& s, Orden orden) {
  const NombresDireccion& n = nombresDireccion(s);
  abre(n.direccion);
  el(n.siglas, d.siglas);
  el(n.via, d.via);
  el(n.numero, d.numero);
  if (orden == Orden::A) {
    el(n.km, d.km);
    el(n.hectometro, {});
    el(n.letra, {});
    el(n.escalera, d.esc);
    el(n.piso, d.piso);
    el(n.puerta, d.puerta);
    el(n.bloque, {});
  } else if (orden == Orden::B) {
    el(n.letra, {});
    el(n.escalera, d.esc);
    el(n.piso, d.piso);
    el(n.puerta, d.puerta);
    el(n.km, d.km);
    el(n.hectometro, {});
    el(n.bloque, {});
  } else {
    el(n.km, d.km);
    el(n.hectometro, {});
    el(n.bloque, {});
    el(n.letra, {});
    el(n.escalera, d.esc);
    el(n.piso, d.piso);
    el(n.puerta, d.puerta);
  }
  el(n.municipio, d.municipio);
  el(n.pueblo, d.pueblo);
  el(n.provincia, d.provincia);
  el(n.cp, d.cp);
  el(n.pais, d.pais);
  cierra(n.direccion);
}

// ---- representative and tutor --------------------------------------------------
void escribeRepresentante(const db::Recordset& p, const QString& rol) {
  const bool adquirente = rol == "ADQUIRENTE";
  const QString nifP = txt(p, cp(u"Dir_Nif"));
  const QString nifRep = txt(p, cp(u"Dir_NifRep"));
  const QDateTime nacido = TorRCom::FechaNoNula(val(p, cp(u"Dir_FNac")));
  const bool menor = !nifP.isEmpty() && entreLosDieciseis(nifP) && nacido != TorRCom::FechaCero() &&
                     MComVta::AntiguedadAnios(FormatoGA::HoyTabla(), nacido.date()) - 1 < 18;
  auto r = LeePersonaDirCon(nifRep, std::int32_t(entero(val(p, cp(u"Dir_NDirRep")))));
  const bool hay = !r->eof();
  const bool tutor = hay && menor && QStringLiteral("TUTELA").contains(txt(p, cp(u"Dir_ConRep")).toUpper());
  const bool representante = hay && !tutor;
  const NombresPersona& nr = nombresPersona(rol);

  abre(nr.datosRepresentante);
  if (representante) {
    const QString ape1 = txt(*r, cp(u"Dir_Ape1")), ape2 = txt(*r, cp(u"Dir_Ape2")), nom = txt(*r, cp(u"dir_Nom"));
    el(nr.dniRep, corta(txt(*r, cp(u"Dir_Nif")), 9));
    el(nr.apellido1Rep, corta(ape1, 26));
    el(nr.apellido2Rep, corta(ape2, 26));
    el(nr.nombreRep, corta(nom, 18));
    MExpGestBaja::CompruebaCaracteresPlataforma(ape1 + " " + ape2 + " " + nom, 1, 0,
                                                adquirente ? txt(*r, cp(u"Dir_Nif")) : nifRep);
    if (adquirente) el(u"CONCEPTO_REPRESENTA_REP_ADQUIRENTE"_s, corta(txt(p, cp(u"Dir_ConRep")), 70));
    el(nr.acreditacionRep, corta(txt(p, cp(u"Dir_DocRep")), 70));
  } else {
    vacios({nr.dniRep, nr.apellido1Rep, nr.apellido2Rep, nr.nombreRep});
    if (adquirente) el(u"CONCEPTO_REPRESENTA_REP_ADQUIRENTE"_s, {});
    el(nr.acreditacionRep, {});
  }
  EscribeDireccionRepresentante(*r, u"REP"_s, rol, !representante);
  cierra(nr.datosRepresentante);

  abre(nr.datosTutor);
  if (tutor) {
    el(nr.dniTutor, corta(nifRep, 9));
    el(nr.apellido1Tutor, corta(txt(*r, cp(u"Dir_Ape1")), 26));
    el(nr.apellido2Tutor, corta(txt(*r, cp(u"Dir_Ape2")), 26));
    el(nr.nombreTutor, corta(txt(*r, cp(u"dir_Nom")), 18));
    el(nr.tipoTutor, u"M"_s);
    MExpGestBaja::CompruebaCaracteresPlataforma(txt(p, cp(u"Dir_nomRep")), 1, 0, nifRep);
  } else {
    vacios({nr.dniTutor, nr.apellido1Tutor, nr.apellido2Tutor, nr.nombreTutor, nr.tipoTutor});
  }
  EscribeDireccionRepresentante(*r, u"REP"_s, rol, !tutor);
  cierra(nr.datosTutor);
}

// ---- the acquirer ---------------------------------------------------------------
void escribeAdquirente(const db::Recordset& fila, const db::Recordset* rs) {
  abre(u"DATOS_ADQUIRENTE"_s);
  if (rs) {
    const Persona p = persona(*rs);
    QString autonomo, iae, epigrafe, letras;
    DatosAutonomo(p.nif, std::int16_t(entero(val(*rs, cp(u"Dir_NDir")))), autonomo, iae, epigrafe, letras);
    el(u"DNI_ADQUIRENTE"_s, p.nif);
    el(u"FECHA_NACIMIENTO_ADQUIRENTE"_s, p.fnac);
    el(u"RAZON_SOCIAL_ADQUIRENTE"_s, p.razon);
    el(u"APELLIDO1_ADQUIRENTE"_s, p.ape1);
    el(u"APELLIDO2_ADQUIRENTE"_s, p.ape2);
    el(u"NOMBRE_ADQUIRENTE"_s, p.nom);
    el(u"EPIGRAFE_ADQUIRENTE"_s, epigrafe);
    el(u"SEXO_ADQUIRENTE"_s, p.sexo);
    el(u"ANAGRAMA_ADQUIRENTE"_s, corta(letras, 4));
    compruebaPersona(p, numeroExp(fila));
    el(u"AUTONOMO_ADQUIRENTE"_s, autonomo);
    el(u"CODIGO_IAE_ADQUIRENTE"_s, iae);
    el(u"ESCOMPRAVENTA"_s, siNo(txt(fila, u"EsCVta"_s).toUpper() == u"S"_s));
    el(u"COTITULARES_ADQUIRENTE"_s, txt(fila, u"NIF2Adq"_s).size() > 2 ? u"1"_s : u"0"_s);
    el(u"CAMBIO_DOMICILIO_ADQUIRENTE"_s, siNo(txt(fila, u"Trans_CambDom"_s) == u"S"_s));
    escribeDireccion(direccion(*rs, Provincia::Siempre), u"ADQUIRENTE"_s, Orden::A);
    el(u"TELEFONO_ADQUIRENTE"_s, corta(txt(*rs, cp(u"Dir_tel")), 12));
    el(u"FAX_ADQUIRENTE"_s, corta(txt(*rs, cp(u"Dir_Fax")), 12));
  } else {
    vacios({u"DNI_ADQUIRENTE"_s, u"FECHA_NACIMIENTO_ADQUIRENTE"_s, u"RAZON_SOCIAL_ADQUIRENTE"_s, u"APELLIDO1_ADQUIRENTE"_s,
            u"APELLIDO2_ADQUIRENTE"_s, u"NOMBRE_ADQUIRENTE"_s, u"EPIGRAFE_ADQUIRENTE"_s, u"SEXO_ADQUIRENTE"_s,
            u"ANAGRAMA_ADQUIRENTE"_s, u"AUTONOMO_ADQUIRENTE"_s, u"CODIGO_IAE_ADQUIRENTE"_s, u"ESCOMPRAVENTA"_s,
            u"COTITULARES_ADQUIRENTE"_s, u"CAMBIO_DOMICILIO_ADQUIRENTE"_s});
    escribeDireccion(direccionVacia(true), u"ADQUIRENTE"_s, Orden::A);
    vacios({u"TELEFONO_ADQUIRENTE"_s, u"FAX_ADQUIRENTE"_s});
  }
  cierra(u"DATOS_ADQUIRENTE"_s);
}

void escribeSegundoAdquirente(const db::Recordset& fila, const db::Recordset* rs) {
  const QString s = u"SEGUNDO_ADQUIRENTE"_s;
  const NombresPersona& ns = nombresPersona(s);
  abre(ns.datos);
  if (rs) {
    const Persona p = persona(*rs);
    el(ns.dni, p.nif);
    el(ns.fechaNacimiento, p.fnac);
    el(ns.razonSocial, p.razon);
    el(ns.apellido1, p.ape1);
    el(ns.apellido2, p.ape2);
    el(ns.nombre, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el(ns.sexo, p.sexo);
    el(ns.cambioDomicilio, siNo(txt(fila, u"Trans_CambDom2"_s) == u"S"_s));
    escribeDireccion(direccion(*rs, Provincia::Siempre), s, Orden::A);
  } else {
    vacios({ns.dni, ns.fechaNacimiento, ns.razonSocial, ns.apellido1, ns.apellido2,
            ns.nombre, ns.sexo, ns.cambioDomicilio});
    escribeDireccion(direccionVacia(true), s, Orden::A);
  }
  cierra(ns.datos);
  abre(ns.datosRepresentante);
  el(ns.dniRep, rs ? corta(txt(*rs, cp(u"Dir_NifRep")), 9) : QString());
  cierra(ns.datosRepresentante);
}

void escribeSegundoTransmitente(const db::Recordset& fila, const db::Recordset* rs) {
  const QString s = u"SEGUNDO_TRANSMITENTE"_s;
  const NombresPersona& ns = nombresPersona(s);
  abre(ns.datos);
  if (rs) {
    const Persona p = persona(*rs);
    el(ns.dni, p.nif);
    el(ns.razonSocial, p.razon);
    el(ns.apellido1, p.ape1);
    el(ns.apellido2, p.ape2);
    el(ns.nombre, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el(ns.sexo, p.sexo);
    el(ns.fechaNacimiento, p.fnac);
  } else {
    vacios({ns.dni, ns.razonSocial, ns.apellido1, ns.apellido2, ns.nombre, ns.sexo,
            ns.fechaNacimiento});
  }
  cierra(ns.datos);
  abre(ns.datosRepresentante);
  el(ns.dniRep, rs ? corta(txt(*rs, cp(u"Dir_NifRep")), 9) : QString());
  cierra(ns.datosRepresentante);
}

// ---- lessor and lessee -----------------------------------------------------------
void escribeRepresentanteArrendador(const db::Recordset* r, const QString& rol) {
  const QString s = u"REP_ARRENDADOR"_s;
  const NombresPersona& ns = nombresPersona(s), &nr = nombresPersona(rol);
  abre(nr.datosRepresentante);
  if (r) {
    const QString ape1 = txt(*r, cp(u"Dir_Ape1")), ape2 = txt(*r, cp(u"Dir_Ape2")), nom = txt(*r, cp(u"dir_Nom"));
    el(ns.dni, corta(txt(*r, cp(u"Dir_Nif")), 9));
    el(ns.apellido1, corta(ape1, 26));
    el(ns.apellido2, corta(ape2, 26));
    el(ns.nombre, corta(nom, 18));
    MExpGestBaja::CompruebaCaracteresPlataforma(ape1 + " " + ape2 + " " + nom, 1, 0, txt(*r, cp(u"Dir_Nif")));
    escribeDireccion(direccion(*r, Provincia::SinCeroNiNoventaYNueve), s, Orden::A);
  } else {
    vacios({ns.dni, ns.apellido1, ns.apellido2, ns.nombre});
    escribeDireccion(direccionVacia(false), s, Orden::A);
  }
  cierra(nr.datosRepresentante);
}

}  // namespace

// ==== the document's row ===========================================================

std::shared_ptr<const db::Recordset> LeeDocumento(std::int32_t expediente) {
  static const QString sql = Mod620::SelectColumnas(kColumnasDocumento, u" FROM DocTrans WHERE Trans_Exp = ?");
  std::shared_ptr<const db::Recordset> fila = MMain::ConexionBDEmpresa().query(sql, {expediente});
  FormatoGA::GuardaDocumento(expediente, fila);
  return fila;
}

std::shared_ptr<const db::Recordset> DocumentoDelCaso(std::int32_t expediente) {
  if (auto fila = FormatoGA::DocumentoGuardado(expediente)) return fila;
  return LeeDocumento(expediente);
}

// ==== the sections =================================================================

void EscribeCabeceraTransferencia(const db::Recordset& fila, const QString& profesional) {
  const std::int32_t n = numeroExp(fila);
  // The traffic office's province and the tax blocks' columns come from the
  // same row.
  const auto doc = LeeDocumento(n);
  QString observa, tasa, tipo, tasaServicio, previa;
  QDateTime presentacion = TorRCom::FechaCero();
  if (!doc->eof()) {
    observa = txt(*doc, cd(u"Trans_Observa"));
    tasa = txt(*doc, cd(u"Trans_Tasa"));
    presentacion = TorRCom::FechaNoNula(doc->value(cd(u"Trans_fpres")));
    tipo = txt(*doc, cd(u"Trans_TipoTrans"));
    tasaServicio = txt(*doc, cd(u"Trans_TCmbSer"));
    previa = txt(*doc, cd(u"Trans_NotPrevia"));
  }
  const QString t = MExpGest::CodigoTipoTransferencia(tipo);
  const QString tramite = t == "2" || t == "4" ? QStringLiteral("N") : QStringLiteral("T");
  const QString numero = profesional.trimmed();
  bool esNumero = false;
  const qlonglong valor = numero.toLongLong(&esNumero);

  el(u"TIPO_TRANSFERENCIA"_s, t);
  el(u"NOTIFICACION_PREVIA"_s, siNo(previa == u"S"_s));
  el(u"NUMERO_EXPEDIENTE"_s, QString::number(n));
  el(u"NUMERO_DOCUMENTO"_s, FormatoGA::NumeroDocumentoTabla(u"030"_s, n));
  el(u"NUMERO_PROFESIONAL"_s, esNumero ? QString::number(valor).rightJustified(5, '0') : numero);
  el(u"FECHA_CREACION"_s, FormatoGA::DiaMesAno(FormatoGA::HoyTabla()));
  el(u"FECHA_PRESENTACION"_s, FormatoGA::DiaMesAno(presentacion.date()));
  el(u"FECHA_DEVOLUCION"_s, {});
  el(u"JEFATURA"_s,
     doc->eof() ? u"LU"_s : Mod620::ProvinciaTramiteDe(doc->value(cd(u"Trans_CPro")), n, &FormatoGA::ClaveProvinciaTabla));
  el(u"SUCURSAL"_s, FormatoGA::PoblacionEmpresaTabla());
  el(u"TIPO_TASA"_s, FormatoGA::TipoTasaTabla(tasa, tramite));
  if (tasa.isEmpty()) aviso(QString::fromUtf8(kFaltaTasa));
  el(u"TASA"_s, tasa);
  el(u"TASA_INFORME"_s, {});
  if (txt(fila, u"Trans_CambSer"_s) == u"S"_s && tasaServicio.isEmpty()) aviso(QString::fromUtf8(kFaltaTasa));
  el(u"TASA_CAMBIO_SERVICIO"_s, tasaServicio);
  el(u"PROCEDENCIA"_s, {});
  el(u"OBSERVACIONES"_s, observa);
  el(u"IMPRESION_PERMISO_CIRCULACION"_s, u"No"_s);
}

void EscribeTransmitente(const db::Recordset& fila) {
  const std::int32_t n = numeroExp(fila);
  const QString cvta = txt(fila, u"NIFCVta"_s);
  const bool conCompraventa = !cvta.isEmpty() && cvta != "0";
  auto rs = LeeTransmitente(n, 0);
  for (; !rs->eof(); rs->moveNext()) {
    abre(u"DATOS_TRANSMITENTE"_s);
    const Persona p = persona(*rs);
    QString autonomo, iae, epigrafe, letras;
    DatosAutonomo(p.nif, std::int16_t(entero(val(*rs, cp(u"Dir_NDir")))), autonomo, iae, epigrafe, letras);
    el(u"DNI_TRANSMITENTE"_s, p.nif);
    el(u"RAZON_SOCIAL_TRANSMITENTE"_s, p.razon);
    el(u"APELLIDO1_TRANSMITENTE"_s, p.ape1);
    el(u"APELLIDO2_TRANSMITENTE"_s, p.ape2);
    el(u"NOMBRE_TRANSMITENTE"_s, p.nom);
    el(u"SEXO_TRANSMITENTE"_s, p.sexo);
    compruebaPersona(p, n);
    el(u"EPIGRAFE_TRANSMITENTE"_s, epigrafe);
    el(u"FECHA_NACIMIENTO_TRANSMITENTE"_s, p.fnac);
    el(u"AUTONOMO_TRANSMITENTE"_s, siNo(txt(fila, u"Trans_Autonomo"_s) == u"S"_s));
    el(u"IAE_TRANSMITENTE"_s, txt(fila, u"trans_IAE"_s));
    el(u"COTITULARES_TRANSMITENTE"_s, txt(fila, u"NIF2Trans"_s).size() > 2 ? u"1"_s : u"0"_s);
    Direccion d = direccion(*rs, Provincia::SinCeroNiNoventaYNueve);
    if (conCompraventa) d.provincia.clear();
    escribeDireccion(d, u"TRANSMITENTE"_s, Orden::A);
    el(u"TELEFONO_TRANSMITENTE"_s, corta(txt(*rs, cp(u"Dir_tel")), 12));
    el(u"FAX_TRANSMITENTE"_s, corta(txt(*rs, cp(u"Dir_Fax")), 12));
    el(u"ANAGRAMA_TRANS"_s, corta(letras, 4));
    cierra(u"DATOS_TRANSMITENTE"_s);
    EscribeRepresentanteTransmitente(*rs);
  }
}

void EscribeSegundoTransmitente(const db::Recordset& fila) {
  if (txt(fila, u"NIF2Trans"_s).size() < 2) return escribeSegundoTransmitente(fila, nullptr);
  auto rs = LeeTransmitente(numeroExp(fila), 1);
  escribeSegundoTransmitente(fila, rs->eof() ? nullptr : rs.get());
}

void EscribeTercerTransmitente() {
  abre(u"DATOS_TERCER_TRANSMITENTE"_s);
  vacios({u"DNI_TERCER_TRANSMITENTE"_s, u"RAZON_SOCIAL_TERCER_TRANSMITENTE"_s, u"APELLIDO1_TERCER_TRANSMITENTE"_s,
          u"APELLIDO2_TERCER_TRANSMITENTE"_s, u"NOMBRE_TERCER_TRANSMITENTE"_s, u"SEXO_TERCER_TRANSMITENTE"_s,
          u"FECHA_NACIMIENTO_TERCER_TRANSMITENTE"_s});
  cierra(u"DATOS_TERCER_TRANSMITENTE"_s);
  abre(u"DATOS_REPRESENTANTE_TERCER_TRANSMITENTE"_s);
  el(u"DNI_REP_TERCER_TRANSMITENTE"_s, {});
  cierra(u"DATOS_REPRESENTANTE_TERCER_TRANSMITENTE"_s);
}

void EscribeAdquirente(const db::Recordset& fila) {
  auto rs = LeeAdquirente(numeroExp(fila), 0);
  escribeAdquirente(fila, rs->eof() ? nullptr : rs.get());
  EscribeRepresentanteAdquirente(*rs);
}

void EscribeSegundoAdquirente(const db::Recordset& fila) {
  if (txt(fila, u"NIF2Adq"_s).size() < 2) return escribeSegundoAdquirente(fila, nullptr);
  auto rs = LeeAdquirente(numeroExp(fila), 1);
  escribeSegundoAdquirente(fila, rs->eof() ? nullptr : rs.get());
}

void EscribeTercerAdquirente() {
  const QString s = u"TERCER_ADQUIRENTE"_s;
  const NombresPersona& ns = nombresPersona(s);
  abre(ns.datos);
  vacios({ns.dni, ns.fechaNacimiento, ns.razonSocial, ns.apellido1, ns.apellido2,
          ns.nombre, ns.sexo, ns.cambioDomicilio});
  escribeDireccion(direccionVacia(true), s, Orden::A);
  cierra(ns.datos);
  abre(ns.datosRepresentante);
  el(ns.dniRep, {});
  cierra(ns.datosRepresentante);
}

void EscribeConductorHabitual(const db::Recordset& fila) {
  abre(u"DATOS_CONDUCTOR_HABITUAL"_s);
  const QString nif = txt(fila, u"Trans_nifcond"_s);
  QString nacido;
  if (!nif.isEmpty()) {
    // A row without birth date answers the bare time of day 0: no date.
    const QDate d = QDate::fromString(
        FechaNacimiento(nif, std::int16_t(entero(val(fila, u"Trans_NDirCond"_s)))), "dd/MM/yyyy");
    if (d.isValid()) nacido = d.toString("yyyy/dd/MM");
  }
  el(u"DNI_CONDUCTOR_HABITUAL"_s, nif);
  el(u"FECHA_NACIMIENTO_CONDUCTOR_HABITUAL"_s, nacido);
  cierra(u"DATOS_CONDUCTOR_HABITUAL"_s);
}

namespace {
// What the presenter's block writes, in this order: the name fields, the
// address and the telephone; none when the company has no presenter.
enum { pRazon, pCif, pApe1, pApe2, pNom, pSiglas, pVia, pNumero, pEsc, pPiso, pPuerta, pMunicipio, pProvincia, pCp,
       pTelefono, pCampos };

QStringList leePresentador() {
  auto rs = Mod620::LeePresentador();
  if (rs->eof()) return {};
  QStringList v(pCampos);
  const QString cif = txt(*rs, u"Rep_cif"_s);
  QString nombre = txt(*rs, u"Rep_Nom"_s), ape1, ape2, nom, razon;
  Mod620::SeparaNombre(nombre, cif, ape1, ape2, nom);
  MExpGestMat::SeparaRazonSocial(cif, ape1, ape2, nom, razon);
  v[pRazon] = corta(razon, 70);
  v[pCif] = corta(cif, 9);
  v[pApe1] = corta(ape1, 26);
  v[pApe2] = corta(ape2, 26);
  v[pNom] = corta(nom, 18);
  v[pSiglas] = corta(FormatoGA::ClaveSiglaTabla(txt(*rs, u"Rep_Sig"_s)), 3);
  v[pVia] = corta(txt(*rs, u"Rep_Dir"_s), 50);
  v[pNumero] = corta(numeroCasa(val(*rs, u"Rep_Num"_s)), 4);
  v[pEsc] = corta(txt(*rs, u"Rep_Esc"_s), 2);
  v[pPiso] = corta(txt(*rs, u"Rep_Pis"_s), 2);
  v[pPuerta] = corta(txt(*rs, u"Rep_Pue"_s), 4);
  v[pMunicipio] = corta(txt(*rs, u"Rep_Mun"_s), 24);
  // An empty or unreadable province code gives no key.
  bool ok = false;
  const int codigo = txt(*rs, u"Rep_CPro"_s).trimmed().toInt(&ok);
  if (ok) v[pProvincia] = FormatoGA::ClaveProvinciaTabla(byteProvincia(codigo));
  v[pCp] = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(val(*rs, u"Rep_CPos"_s)));
  v[pTelefono] = corta(txt(*rs, u"Rep_Tel"_s), 12);
  return v;
}
}  // namespace

void EscribePresentador() {
  // The company's presenter is the same for every case file of a run: read
  // once while the run keeps its tables (each time without them).
  const QStringList v =
      FormatoGA::Recuerda(u"Presentador|"_s + QString::number(MMain::CodEmpresa), [] {
        return QVariant(leePresentador());
      }).toStringList();
  const QString s = u"PRESENTADOR"_s;
  const NombresPersona& ns = nombresPersona(s);
  abre(ns.datos);
  if (v.size() != pCampos) {
    vacios({ns.razonSocial, ns.dni, ns.apellido1, ns.apellido2, ns.nombre});
    escribeDireccion(direccionVacia(true), s, Orden::B);
  } else {
    el(ns.razonSocial, v[pRazon]);
    el(ns.dni, v[pCif]);
    el(ns.apellido1, v[pApe1]);
    el(ns.apellido2, v[pApe2]);
    el(ns.nombre, v[pNom]);
    Direccion d;
    d.siglas = v[pSiglas];
    d.via = v[pVia];
    d.numero = v[pNumero];
    d.esc = v[pEsc];
    d.piso = v[pPiso];
    d.puerta = v[pPuerta];
    d.municipio = v[pMunicipio];
    d.provincia = v[pProvincia];
    d.cp = v[pCp];
    d.pais = u"ESP"_s;
    escribeDireccion(d, s, Orden::B);
  }
  el(ns.telefono, v.size() == pCampos ? v[pTelefono] : QString());
  vacios({ns.fax, ns.mandatario, ns.interesado});
  cierra(ns.datos);
}

void EscribeArrendador(const db::Recordset& fila) {
  // A dealer of "0" is no dealer, as everywhere else on the transfer.
  QString nif = txt(fila, u"NIFCVta"_s);
  std::int32_t ndir = entero(val(fila, u"NDirCVta"_s));
  if (nif.isEmpty() || nif == "0") {
    nif = txt(fila, u"Trans_NifArrendador"_s);
    ndir = entero(val(fila, u"Trans_NDirArrendador"_s));
  }
  db::RecordsetPtr rs;
  if (!nif.isEmpty()) rs = LeePersonaDirCon(nif, ndir);
  const bool hay = rs && !rs->eof();
  const QString s = u"ARRENDADOR"_s;
  const NombresPersona& ns = nombresPersona(s);
  abre(ns.datos);
  if (hay) {
    const Persona p = persona(*rs, nif);
    QString autonomo, iae, epigrafe, letras;
    DatosAutonomo(nif, std::int16_t(ndir), autonomo, iae, epigrafe, letras);
    el(ns.razonSocial, p.razon);
    el(ns.dni, nif);
    el(ns.apellido1, p.ape1);
    el(ns.apellido2, p.ape2);
    el(ns.nombre, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el(ns.fechaNacimiento, p.fnac);
    el(ns.sexo, p.sexo);
    el(ns.autonomo, autonomo);
    el(ns.codigoIae, iae);
    el(ns.cambioDomicilio, u"No"_s);
    escribeDireccion(direccion(*rs, Provincia::Siempre), s, Orden::B);
  } else {
    vacios({ns.razonSocial, ns.dni, ns.apellido1, ns.apellido2, ns.nombre});
    vacios({ns.fechaNacimiento, ns.sexo, ns.autonomo, ns.codigoIae, ns.cambioDomicilio});
    escribeDireccion(direccionVacia(false), s, Orden::B);
  }
  cierra(ns.datos);
  if (hay)
    EscribeRepresentanteArrendador(txt(*rs, cp(u"Dir_NifRep")), entero(val(*rs, cp(u"Dir_NDirRep"))), s);
  else
    escribeRepresentanteArrendador(nullptr, s);
}

void EscribeRepresentanteArrendador(const QString& nif, std::int32_t ndir, const QString& rol) {
  auto r = LeePersonaDirCon(nif, ndir);
  escribeRepresentanteArrendador(r->eof() ? nullptr : r.get(), rol);
}

void EscribeArrendatario(const db::Recordset& fila) {
  const QString nif = txt(fila, u"Trans_nifrenting"_s);
  const std::int32_t ndir = entero(val(fila, u"Trans_ndirrenting"_s));
  db::RecordsetPtr rs;
  if (!nif.isEmpty()) rs = LeePersonaDirCon(nif, ndir);
  const bool hay = rs && !rs->eof();
  const QString s = u"ARRENDATARIO"_s;
  const NombresPersona& ns = nombresPersona(s);
  abre(ns.datos);
  if (hay) {
    const Persona p = persona(*rs, nif);
    el(ns.razonSocial, p.razon);
    el(ns.dni, nif);
    el(ns.apellido1, p.ape1);
    el(ns.apellido2, p.ape2);
    el(ns.nombre, p.nom);
    compruebaPersona(p, numeroExp(fila));
    el(ns.fechaNacimiento, p.fnac);
    el(ns.sexo, p.sexo);
    escribeDireccion(direccion(*rs, Provincia::Siempre, 5), s, Orden::B);
  } else {
    vacios({ns.razonSocial, ns.dni, ns.apellido1, ns.apellido2, ns.nombre});
    vacios({ns.fechaNacimiento, ns.sexo});
    escribeDireccion(direccionVacia(false), s, Orden::B);
  }
  cierra(ns.datos);
  abre(ns.datosRepresentante);
  el(ns.dniRep, hay ? corta(txt(*rs, cp(u"Dir_NifRep")), 9) : QString());
  cierra(ns.datosRepresentante);
}

void EscribeVehiculoTransferencia(const db::Recordset& fila) {
  const QString placa = txt(fila, u"Matricula"_s);
  const std::int32_t n = numeroExp(fila);
  auto v = leeVehiculo(placa);
  if (v->eof()) return;
  abre(u"DATOS_VEHICULO"_s);
  el(u"MATRICULA"_s, MExpGest::FormateaMatricula(placa));
  el(u"FECHA_MATRICULACION"_s, fecha(v->value(cv(u"Ref_mat"))));
  el(u"FECHA_PRIMERA_MATRICULACION"_s, fecha(v->value(cv(u"Ref_fcom"))));
  {
    const QString p = txt(*v, cv(u"Ref_CProMatri"));
    bool ok = false;
    const int codigo = p.trimmed().toInt(&ok);
    el(u"PROVINCIA_PRIMERA_MATRICULACION"_s, p.isEmpty() || p == "0" || p == "99" || !ok || codigo < 0 || codigo > 255
                                              ? QString()
                                              : FormatoGA::ClaveProvinciaTabla(std::uint8_t(codigo)));
  }
  Direccion d = direccionVacia(true);
  if (const QString via = txt(*v, cv(u"Ref_Dom")); !via.isEmpty()) {
    d.siglas = corta(FormatoGA::ClaveSiglaTabla(txt(*v, cv(u"Ref_Sig"))), 3);
    d.via = corta(via, 50);
    const QString numero = txt(*v, cv(u"Ref_Num"));
    d.numero = esNumerico(numero) ? corta(numero, 4) : QStringLiteral("0");
    d.esc = corta(txt(*v, cv(u"Ref_Esc")), 2);
    d.piso = corta(txt(*v, cv(u"Ref_Piso")), 2);
    d.puerta = corta(txt(*v, cv(u"Ref_Letra")), 4);
    d.municipio = corta(txt(*v, cv(u"Ref_Pob")), 24);
    const QString postal = txt(*v, cv(u"Ref_CP"));
    d.provincia = provinciaDeCodigo(postal);
    d.cp = corta(postal, 5);
  }
  escribeDireccion(d, u"VEHICULO"_s, Orden::V);
  static const QStringList kSinFabricacion = {QString::fromUtf8("AÑO_FABRICACION"), QString::fromUtf8("AÑOS_CIRCULACION"),
                                               u"ID_VEHICULO"_s};
  vacios(kSinFabricacion);
  const QString marca = corta(txt(*v, cv(u"Ref_mar")), 23);
  el(u"MARCA"_s, marca);
  MExpGestBaja::CompruebaCaracteresPlataforma(marca, 2, n, {});
  const QString modeloTipo = txt(*v, cv(u"Ref_ModTipo"));
  const QString modelo = corta(modeloTipo, 22);
  el(u"MODELO"_s, modelo);
  MExpGestBaja::CompruebaCaracteresPlataforma(modelo, 3, n, {});
  el(u"NUMERO_BASTIDOR"_s, corta(txt(*v, cv(u"Ref_bas")), 21));
  el(u"CILINDRADA"_s, FormateaDecimal(txt(*v, cv(u"Ref_cilin"))));
  el(u"POTENCIA"_s, MExpGest::NumeroFijo2(txt(*v, cv(u"Ref_pot"))));
  // A fuel or a vehicle type the record lacks is written as zeros, never as
  // the code of index or type 0.
  const bool sinCarburante = txt(*v, cv(u"Ref_com")).trimmed().isEmpty();
  el(u"CARBURANTE"_s, sinCarburante ? QStringLiteral("00")
                                 : MExpGest::CodigoCarburante(entero(v->value(cv(u"Ref_com")), -1), u"SG"_s));
  el(u"NUMERO_CILINDROS"_s, TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(v->value(cv(u"Ref_cil")))));
  el(u"MASA"_s, MExpGest::RellenaCeros(txt(*v, cv(u"Ref_PMA")), 6));
  el(u"TARA"_s, MExpGest::RellenaCeros(txt(*v, cv(u"Ref_Tar")), 6));
  el(u"PLAZAS"_s, MExpGest::RellenaCeros(txt(*v, cv(u"Ref_Pla")), 3));
  el(u"MODO_ADJUDICACION"_s, QString::number(entero(val(fila, u"MAdjud"_s)) + 1));
  const bool cambia = txt(fila, u"Trans_CambSer"_s) == u"S"_s;
  el(u"SERVICIO_DESTINA"_s, CodigoServicio(entero(val(fila, u"SDestino"_s), -1)));
  el(u"CAMBIO_SERVICIO"_s, siNo(cambia));
  el(u"SERVICIO_DESTINA_NUEVO"_s, cambia ? CodigoServicio(entero(val(fila, u"Trans_SerNue"_s), -1)) : QString());
  el(u"CLASE_VEHICULO"_s, LetraClasificacion(txt(*v, cv(u"Ref_Clasif"))));
  el(u"TIPO_VEHICULO"_s, txt(*v, cv(u"Ref_TVeh")).trimmed().isEmpty()
                          ? QStringLiteral("00")
                          : ClaveTipoVehiculo(std::int16_t(entero(v->value(cv(u"Ref_TVeh"))))));
  const QString caracteristicas = corta(modeloTipo, 128);
  el(u"CARACTERISTICAS_VEHICULO"_s, caracteristicas);
  MExpGestBaja::CompruebaCaracteresPlataforma(caracteristicas, 3, n, {});
  el(u"CODIGO_ITV_INDUSTRIA"_s, {});
  el(u"MOTIVO_ITV"_s, TorRCom::CortaTexto(txt(fila, u"Trans_MITV"_s), 1));
  const QString itv = fecha(val(fila, u"Ref_itv"_s));
  if (itv.isEmpty()) aviso("Falta por cubrir la Fecha de ITV.");
  el(u"FECHA_ITV"_s, itv);
  el(u"FECHA_ULTIMA_ITV"_s, fecha(v->value(cv(u"Ref_UltITV"))));
  el(u"ESTACION_ITV"_s, corta(txt(*v, cv(u"Ref_EstItv")), 30));
  {
    // "000", its last two characters, "000" again: 0 and the station's last
    // two digits; a code that is no number keeps its last two characters.
    auto formato = [](const QString& t) {
      bool ok = false;
      const qlonglong valor = t.trimmed().toLongLong(&ok);
      return ok ? QString::number(valor).rightJustified(3, '0') : t;
    };
    el(u"CODIGO_ESTACION_ITV"_s, formato(formato(txt(*v, cv(u"Ref_CodEstITV"))).right(2)));
  }
  el(u"RESULTADO_ITV"_s, u"F"_s);
  el(u"PROVINCIA_ITV"_s, provinciaDeCodigo(txt(*v, cv(u"Ref_ItvPro"))));
  el(u"RENTING"_s, siNo(txt(*v, cv(u"Ref_RenItv")) == u"S"_s));
  el(u"HISTORICO"_s, siNo(txt(*v, cv(u"Ref_Historico")) == u"S"_s));
  cierra(u"DATOS_VEHICULO"_s);

  abre(u"DATOS_LIMITACION"_s);
  if (txt(fila, u"Trans_TpLim"_s).isEmpty()) {
    vacios({u"TIPO_LIMITACION"_s, u"FECHA_LIMITACION"_s, u"NUMERO_REGISTRO_LIMITACION"_s, u"FINANCIERA_LIMITACION"_s});
  } else {
    el(u"TIPO_LIMITACION"_s, txt(fila, u"Trans_TpLim"_s));
    el(u"FECHA_LIMITACION"_s, fecha(val(fila, u"Trans_FecLim"_s)));
    el(u"NUMERO_REGISTRO_LIMITACION"_s, txt(fila, u"Trans_NumRLim"_s));
    el(u"FINANCIERA_LIMITACION"_s, corta(txt(fila, u"Trans_FinLim"_s), 30));
  }
  cierra(u"DATOS_LIMITACION"_s);
}

void EscribeImpuestosTransferencia(const db::Recordset& fila) {
  const auto doc = DocumentoDelCaso(numeroExp(fila));
  auto de = [&](int c) { return doc->eof() ? QString() : txt(*doc, c); };

  abre(u"DATOS_IMPUESTOS"_s);
  el(u"CEMA"_s, txt(fila, u"Trans_CEMAgri"_s));
  static const QStringList kSinImpuesto = {
      u"CAVALORACION"_s, u"ANYOVALORACION"_s, u"ORGANISMO"_s, u"ID_AUTOLIQUIDACION"_s, u"NUMERO_PRESENTACION"_s,
      "FECHA_DEVENGO", "IMPUESTO_EXENTO", "IMPUESTO_NO_SUJETO", "FUNDAMENTO_LEGAL_EXENCION", "TIPO_REDUCCION",
      "REDUCCION", QString::fromUtf8("VALOR_FISCAL_PRIMER_AÑO"), "PORCENTAJE_DEPRECIACION", "VALOR_FISCAL",
      "BASE_IMPONIBLE", "PORCENTAJE_ADQUISICION", "TIPO_GRAVAMEN", "CUOTA_TRIBUTARIA", "RECARGO", "INTERESES_DEMORA",
      "TOTAL_INGRESAR", "IMPORTE_INGRESADO", "COMPLEMENTARIA", "NUMERO_PRIMERA_AUTOLIQUIDACION", "BASE_LIQUIDABLE",
      "BONIFICACION", "BONIFICACION_S_CUOTA", "INGRESAR", "S_BASE_IMPONIBLE", "PRECIO_CONVENIDO", "VALOR_DECLARADO",
      "SUJETO_IGIC", "VENDEDOR_HABITUAL", "FORMA_PAGO", "CUENTA", "DNI_TITULAR_CUENTA", "NOMBRE_TITULAR_CUENTA",
      "NUMERO_TARJETA", "NOMBRE_TITULAR_TARJETA", "FECHA_CADUCIDAD_TARJETA", "ERROR_620", "CODIGO_DELEGACION",
      "ANAGRAMA_PRES", "FUNDAMENTO_LEGAL_EXENCION_DESC"};
  vacios(kSinImpuesto);
  el(u"CODIGO_ELECTRONICO_TRANSFERENCIA"_s, MExpGest::RellenaCeros(de(cd(u"Trans_CETrans")), 8));
  cierra(u"DATOS_IMPUESTOS"_s);

  const QString factura = de(cd(u"Trans_NFra"));
  abre(u"ACREDITACION_DERECHO"_s);
  el(u"SOLICITUD"_s, u"Si"_s);
  el(u"CONSENTIMIENTO"_s, u"N/A"_s);
  el(u"CONTRATO_COMPRAVENTA"_s, siNo(de(cd(u"Trans_Contrato")) == u"S"_s));
  el(u"DUDEREA"_s, factura);
  el(u"IVA"_s, siNo(!factura.trimmed().isEmpty()));
  el(u"ACTA_ADJUDICACION_SUBASTA"_s, u"No"_s);
  el(u"SENTENCIA_JUDICIAL_ADJUDICACION"_s, u"No"_s);
  el(u"ACREDITACION_POSESION"_s, u"No"_s);
  el(u"ACREDITACION_HERENCIA"_s, siNo(txt(fila, u"MTrans"_s) == u"2"_s));
  el(u"FECHA_CONTRATO"_s, fecha(val(fila, u"Fecha"_s)));
  el(u"FECHA_DUDEREA"_s, fecha(val(fila, u"Trans_FecFra"_s)));
  cierra(u"ACREDITACION_DERECHO"_s);

  const QString itp = de(cd(u"Trans_ModItp")), isd = txt(fila, u"Trans_ModIsd"_s);
  abre(u"ACREDITACION_FISCAL"_s);
  el(u"MODELO_ITP"_s, itp == u"0"_s ? QStringLiteral("620") : itp == u"1"_s ? QStringLiteral("600") : QString());
  el(u"EXENCION_ITP"_s, siNo(de(cd(u"Trans_Exento")) == u"1"_s));
  el(u"NO_SUJECION_ITP"_s, siNo(de(cd(u"Trans_NSujeto")) == u"1"_s));
  el(u"NUMERO_AUTOLIQUIDACION_ITP"_s, {});
  el(u"PROVINCIACET"_s, provinciaDeCodigo(de(cd(u"Trans_CET"))));
  el(u"CET_ITP"_s, {});
  el(u"MODELO_ISD"_s, isd == u"0"_s   ? QStringLiteral("650")
                   : isd == "1" ? QStringLiteral("651")
                   : isd == "2" ? QStringLiteral("660")
                                : QString());
  el(u"EXENCION_ISD"_s, u"No"_s);
  el(u"NO_SUJECION_ISD"_s, u"No"_s);
  el(u"NUMERO_AUTOLIQUIDACION_ISD"_s, txt(fila, u"Trans_NLiqIsd"_s));
  el(u"MODELO_IEDMT"_s, {});
  el(u"EXENCION_IEDMT"_s, u"No"_s);
  el(u"NO_SUJECION_IEDMT"_s, u"No"_s);
  el(u"PROVINCIACEM"_s, provinciaDeCodigo(de(cd(u"Trans_CEM")).trimmed()));
  el(u"CEM"_s, {});
  el(u"DUA"_s, u"No"_s);
  el(u"ALTA_IVTM"_s, u"No"_s);
  el(u"NO_OBLIGADO_ITP"_s, u"No"_s);
  cierra(u"ACREDITACION_FISCAL"_s);

  const QString uso = txt(fila, u"Uso"_s);
  abre(u"ACREDITACION_ACTIVIDAD"_s);
  if (uso == "0" || uso == "1" || uso == "2") {
    el(u"VEHICULOS_AGRICOLAS"_s, siNo(uso == u"1"_s));
    el(u"VEHICULOS_TRANSPORTE"_s, siNo(uso == u"2"_s));
  }
  cierra(u"ACREDITACION_ACTIVIDAD"_s);
}

// ==== the shared blocks ============================================================

void EscribeRepresentanteTransmitente(const db::Recordset& persona) {
  if (!persona.eof()) escribeRepresentante(persona, u"TRANSMITENTE"_s);
}

void EscribeRepresentanteAdquirente(const db::Recordset& persona) {
  if (!persona.eof()) {
    escribeRepresentante(persona, u"ADQUIRENTE"_s);
    return;
  }
  // An acquirer outside the register: both blocks empty.
  abre(u"DATOS_REPRESENTANTE_ADQUIRENTE"_s);
  vacios({u"DNI_REP_ADQUIRENTE"_s, u"APELLIDO1_REP_ADQUIRENTE"_s, u"APELLIDO2_REP_ADQUIRENTE"_s, u"NOMBRE_REP_ADQUIRENTE"_s,
          u"CONCEPTO_REPRESENTA_REP_ADQUIRENTE"_s, u"ACREDITACION_REP_ADQUIRENTE"_s});
  escribeDireccion(direccionVacia(false), u"REP_ADQUIRENTE"_s, Orden::A);
  cierra(u"DATOS_REPRESENTANTE_ADQUIRENTE"_s);
  abre(u"DATOS_TUTOR_ADQUIRENTE"_s);
  vacios({u"DNI_TUTOR_ADQUIRENTE"_s, u"APELLIDO1_TUTOR_ADQUIRENTE"_s, u"APELLIDO2_TUTOR_ADQUIRENTE"_s,
          u"NOMBRE_TUTOR_ADQUIRENTE"_s, u"TIPO_TUTOR_ADQUIRENTE"_s});
  escribeDireccion(direccionVacia(false), u"REP_ADQUIRENTE"_s, Orden::A);
  cierra(u"DATOS_TUTOR_ADQUIRENTE"_s);
}

void EscribeDireccionRepresentante(const db::Recordset& persona, const QString& prefijo, const QString& rol,
                                   bool vacia) {
  QString s;
  s.reserve(prefijo.size() + 1 + rol.size());
  s.append(prefijo).append(u'_').append(rol);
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
  const QString dos = TorRCom::CortaTexto(clasificacion, 2);
  if (dos == u"03"_s) return u"S"_s;
  if (dos == u"04"_s) return u"m"_s;
  if (dos == "10") return clasificacion.right(2) == "33" ? QStringLiteral("X") : QStringLiteral("T");
  return {};
}

QString CodigoServicio(int indice) { return MExpGestMat::CodigoServicio(indice); }

QString FormateaDecimal(const QString& numero) {
  const QString t = numero.trimmed();
  QString entero;
  if (const int e = MExpGest::ParteEnteraLlana(t); e >= 0) {
    entero = QString::number(e);
  } else {
    bool ok = false;
    double v = espanol().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) v = 0;
    entero = QString::number(std::trunc(v), 'f', 0);
  }
  const int coma = int(t.indexOf(','));
  const QString decimales = coma < 0 ? QString() : TorRCom::CortaTexto(t.mid(coma + 1), 2);
  return MExpGest::RellenaCeros(entero == "-0" ? "0" : entero, 5) + TorRCom::CortaTexto((decimales + "00"), 2);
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
      // Taken (marked as presented) first; one another run took is left out.
      if (!FormatoGA::Toma(n, FormatoGA::Sello(seleccion))) continue;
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
                                         {n, txt(seleccion, u"Matricula"_s)});
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestTrans
