#include "traffic/platform/MExpGestBaja.h"

#include "foundation/Bancos.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "output/MxmL.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestTrans.h"

#include <array>
#include <deque>
#include <iterator>
#include <limits>
#include <string_view>

namespace MExpGestBaja {

using namespace Qt::Literals::StringLiterals;

namespace {

// The blocks read their rows by position: each read's columns are one list,
// its SELECT is made from that list and `en` finds a name's position when the
// block is compiled, so a misspelt name does not compile.
template <std::size_t N>
consteval int en(const std::u16string_view (&lista)[N], std::u16string_view nombre) {
  for (std::size_t i = 0; i < N; ++i)
    if (lista[i] == nombre) return int(i);
  throw "no such column";
}
template <std::size_t N>
QString columnas(const std::u16string_view (&lista)[N], const QString& tabla = {}) {
  QStringList c;
  for (std::u16string_view n : lista) c << tabla + QString::fromUtf16(n.data(), qsizetype(n.size()));
  return c.join(u", "_s);
}

// The address-register columns of the holder's and the acquirer's reads
// (each adds its own after them).
constexpr std::u16string_view kPersona[] = {
    u"Dir_Nif",  u"Dir_Ape1",   u"Dir_Ape2",    u"dir_Nom",     u"Dir_FNac",  u"Dir_Sexo",  u"Dir_sig", u"Dir_dom",
    u"Dir_num",  u"Dir_pis",    u"Dir_pue",     u"Dir_esc",     u"Dir_cpo",   u"Dir_pob",   u"Dir_CPro", u"Dir_CMun",
    u"Dir_Pueblo", u"Dir_NifRep", u"Dir_NDirRep", u"Dir_nomRep", u"Dir_ConRep", u"Dir_DocRep", u"dir_pais"};
consteval int pc(std::u16string_view nombre) { return en(kPersona, nombre); }
const QString kColumnasPersona = columnas(kPersona, u"DirCon."_s) + u" "_s;

// The representative's read (LeePersona).
constexpr std::u16string_view kRepresentante[] = {
    u"Dir_Nif",    u"Dir_Ape1",   u"Dir_Ape2",   u"dir_Nom",    u"Dir_FNac",   u"Dir_Sexo",  u"Dir_sig",
    u"Dir_dom",    u"Dir_num",    u"Dir_pis",    u"Dir_pue",    u"Dir_esc",    u"Dir_cpo",   u"Dir_pob",
    u"Dir_CPro",   u"Dir_pro",    u"Dir_CMun",   u"Dir_Pueblo", u"Dir_tel",    u"Dir_email", u"dir_nifrep",
    u"dir_nomrep", u"dir_docrep", u"dir_conrep", u"dir_tiponum"};
consteval int rc(std::u16string_view nombre) { return en(kRepresentante, nombre); }

// The de-registration document's read of the header.
constexpr std::u16string_view kDocumento[] = {
    u"Baja_Temp",    u"Baja_TMotivos", u"Baja_Def",    u"Baja_DMotivos", u"Baja_tasa",
    u"Baja_Observa", u"Baja_docpc",    u"Baja_DocTITV", u"Baja_DocBIM",  u"Baja_DocJDS",
    u"Baja_DocPdad", u"Baja_DocPIM",   u"Baja_CEMAgri", u"Baja_CPais",  u"Baja_CPro"};
consteval int dc(std::u16string_view nombre) { return en(kDocumento, nombre); }

// The vehicle's read.
constexpr std::u16string_view kVehiculo[] = {u"Ref_mat", u"Ref_bas",   u"Ref_Sig", u"Ref_Dom", u"Ref_Num",
                                             u"Ref_Esc", u"Ref_Piso",  u"Ref_Letra", u"Ref_Pob", u"Ref_CP",
                                             u"Ref_Historico"};
consteval int vc(std::u16string_view nombre) { return en(kVehiculo, nombre); }

void hoja(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
void abre(const QString& nombre) { MxmL::ElementoContenedor(nombre, false); }
void cierra(const QString& nombre) { MxmL::ElementoContenedor(nombre, true); }

// A column of the current row as text; empty on a recordset at its end.
QString texto(const db::Recordset& rs, int columna) {
  return rs.eof() ? QString() : TorRCom::TextoNoNulo(rs.value(columna));
}

// A number of a column (null or empty 0); `ok` false when it is no number.
int numero(const QVariant& v, bool* ok = nullptr) {
  // A whole number read as one is taken as it is (its text would give it back).
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
    const qlonglong n = v.toLongLong();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      if (ok) *ok = true;
      return int(n);
    }
  }
  const QString t = TorRCom::TextoNoNulo(v).trimmed();
  if (t.isEmpty()) {
    if (ok) *ok = true;
    return 0;
  }
  bool bien = false;
  const double d = t.toDouble(&bien);
  if (ok) *ok = bien;
  return bien ? int(d) : 0;
}

// The platform's natural-person test on sex and birth date: a digit or X, Y,
// Z in either case; an empty tax number counts as natural.
bool fisicaB(const QString& nif) { return nif.isEmpty() || QStringLiteral("0123456789XxYyZz").contains(nif.at(0)); }


// dd/mm/yyyy of a real date; empty for a missing one.
QString fechaReal(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : FormatoGA::DiaMesAno(d.date());
}

// The municipality by the whole municipality code (rule of the acquirer).
QString municipioCodigoEntero(const QVariant& codigoProvincia, const QString& codigoMunicipio,
                              const QString& poblacion) {
  QString pueblo = poblacion;
  bool ok = false;
  const int n = numero(codigoMunicipio, &ok);
  if (ok && n != 0) {
    const int p = numero(codigoProvincia);
    FormatoGA::NombreMunicipioTabla(std::uint8_t(p < 0 || p > 255 ? 0 : p), codigoMunicipio.trimmed(), pueblo);
  }
  return TorRCom::CortaTexto(pueblo, 24);
}

const char* const kDireccion[] = {"SIGLAS_DIRECCION_", "NOMBRE_VIA_DIRECCION_", "NUMERO_DIRECCION_",
                                  "LETRA_DIRECCION_",  "ESCALERA_DIRECCION_",   "PISO_DIRECCION_",
                                  "PUERTA_DIRECCION_", "KM_DIRECCION_",         "HECTOMETRO_DIRECCION_",
                                  "BLOQUE_DIRECCION_", "MUNICIPIO_",            "PUEBLO_",
                                  "PROVINCIA_",        "CP_"};

// The vehicle's row with the columns the vehicle block writes.
db::RecordsetPtr leeVehiculo(const QString& matricula) {
  static const QString sql = "SELECT " + columnas(kVehiculo) + " FROM Referen WHERE Ref_cod = ?";
  return MMain::ConexionBDEmpresa().query(sql, {matricula});
}

// The fourteen address leaf names with a suffix, made once per suffix.
const QString* nombresDireccion(const QString& sufijo) {
  thread_local std::deque<std::pair<QString, std::array<QString, 14>>> hechos;
  for (const auto& [s, n] : hechos)
    if (s == sufijo) return n.data();
  std::array<QString, 14> n;
  for (int i = 0; i < 14; ++i) n[i] = QString::fromLatin1(kDireccion[i]) + sufijo;
  hechos.emplace_back(sufijo, std::move(n));
  return hechos.back().second.data();
}

// The representative block's names of a role, made once per role: the
// block, its six leaves, the address block and the address leaves' suffix.
const char* const kRepresentanteHojas[] = {"DATOS_REPRESENTANTE_", "DNI_REP_", "APELLIDO1_REP_",
                                           "APELLIDO2_REP_",       "NOMBRE_REP_", "CONCEPTO_REPRESENTA_REP_",
                                           "ACREDITACION_REP_",    "DIRECCION_REP_", "REP_"};
constexpr int kRepresentanteN = int(std::size(kRepresentanteHojas));
const QString* nombresRepresentante(const QString& rol) {
  thread_local std::deque<std::pair<QString, std::array<QString, kRepresentanteN>>> hechos;
  for (const auto& [r, n] : hechos)
    if (r == rol) return n.data();
  std::array<QString, kRepresentanteN> n;
  for (int i = 0; i < kRepresentanteN; ++i) n[i] = QString::fromLatin1(kRepresentanteHojas[i]) + rol;
  hechos.emplace_back(rol, std::move(n));
  return hechos.back().second.data();
}

// The fourteen leaves of a person's address block, with that suffix; all
// empty without a row. `numeroCero`: an empty number written "0"; `rm2`: the
// municipality by the whole code; `corteVia`: the street cut (0 none).
void direccion(const db::Recordset& rs, const QString& sufijo, bool numeroCero, bool rm2, int corteVia) {
  abre(u"DIRECCION_"_s + sufijo);
  QString v[14];
  if (!rs.eof()) {
    const QVariant provincia = rs.value(pc(u"Dir_CPro"));
    v[0] = FormatoGA::ClaveSiglaTabla(texto(rs, pc(u"Dir_sig")));
    v[1] = corteVia > 0 ? TorRCom::CortaTexto(texto(rs, pc(u"Dir_dom")), corteVia) : texto(rs, pc(u"Dir_dom"));
    v[2] = texto(rs, pc(u"Dir_num"));
    if (numeroCero && v[2].isEmpty()) v[2] = "0";
    v[4] = texto(rs, pc(u"Dir_esc"));
    v[5] = texto(rs, pc(u"Dir_pis"));
    v[6] = texto(rs, pc(u"Dir_pue"));
    v[10] = rm2 ? municipioCodigoEntero(provincia, texto(rs, pc(u"Dir_CMun")), texto(rs, pc(u"Dir_pob")))
                : FormatoGA::MunicipioTabla(provincia, texto(rs, pc(u"Dir_CMun")), texto(rs, pc(u"Dir_pob")));
    v[11] = TorRCom::CortaTexto(texto(rs, pc(u"Dir_Pueblo")), 24);
    v[12] = FormatoGA::ProvinciaTabla(provincia);
    v[13] = texto(rs, pc(u"Dir_cpo"));
  }
  const QString* nombres = nombresDireccion(sufijo);
  for (int i = 0; i < 14; ++i) hoja(nombres[i], v[i]);
  cierra(u"DIRECCION_"_s + sufijo);
}

}  // namespace

// ---- value rules -----------------------------------------------------------------

QString TipoBaja(const QVariant& temporal, const QVariant& motivoTemporal, const QVariant& motivoDefinitivo) {
  if (numero(temporal) == 1) {
    if (TorRCom::TextoNoNulo(motivoTemporal).trimmed().isEmpty()) return {};
    bool ok = false;
    const int m = numero(motivoTemporal, &ok);
    return ok ? QString::number(m + 1) : QString();
  }
  if (TorRCom::TextoNoNulo(motivoDefinitivo).trimmed().isEmpty()) return {};
  bool ok = false;
  const int m = numero(motivoDefinitivo, &ok);
  if (!ok) return {};
  switch (m) {
    case 0: return "5";
    case 1: return "7";
    case 2: return "8";
    case 3: return "6";
    default: return {};
  }
}

QString Documentos(const QVariant& pc, const QVariant& titv, const QVariant& bim, const QVariant& jds,
                   const QVariant& pdad, const QVariant& pim) {
  QString d;
  const QVariant* flags[] = {&pc, &titv, &bim, &jds, &pdad, &pim};
  for (int i = 0; i < 6; ++i)
    if (numero(*flags[i]) == 1) d += QString::number(i + 1);
  return d;
}

QString NumeroProfesional(const QString& numero) {
  const QString t = numero.trimmed();
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  return ok ? QString::number(n).rightJustified(5, '0') : t;
}

QString ParteNumerica(const QVariant& valor) {
  QString n, km;
  FormatoGA::NumeroYKilometro(valor, {}, n, km);
  return n;
}

QString ProvinciaCodigoPostal(const QString& codigoPostal) {
  const QString dos = TorRCom::CortaTexto(codigoPostal, 2);
  if (dos.isEmpty()) return {};
  for (QChar c : dos)
    if (c < '0' || c > '9') return {};
  return FormatoGA::ClaveProvinciaTabla(std::uint8_t(dos.toInt()));
}

// ---- lookups -------------------------------------------------------------------

db::RecordsetPtr LeeTitular(std::int32_t expediente) {
  static const QString sql = "SELECT " + kColumnasPersona +
                              ", clientes.Cli_Let, clientes.autonomo, clientes.Cli_IAE "
                              "FROM expedien INNER JOIN clientes ON expedien.Exp_cli = clientes.Cli_cod " +
                              ComunF::JoinDirConSql({}, "C") + "WHERE expedien.Exp_num = ?";
  return MMain::ConexionBDEmpresa().query(sql, {expediente});
}

db::RecordsetPtr LeeAdquirente(std::int32_t expediente) {
  static const QString sql =
      "SELECT " + kColumnasPersona +
      ", DirCon.dir_NDir, DirCon.Dir_Fax FROM DocBaja INNER JOIN Rakoval.dbo.DirCon DirCon ON "
      "DocBaja.Baja_NifA = DirCon.Dir_Nif AND DocBaja.Baja_NDIRA = DirCon.Dir_NDir WHERE DocBaja.Baja_Exp = ?";
  return MMain::ConexionBDEmpresa().query(sql, {expediente});
}

db::RecordsetPtr LeePersona(const QString& nif, std::int32_t numeroDireccion) {
  static const QString sql =
      "SELECT " + columnas(kRepresentante) + " FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND dir_ndir = ?";
  return MMain::ConexionPrincipal().query(sql, {nif, numeroDireccion});
}

// ---- the blocks --------------------------------------------------------------------

QString EscribeCabeceraBaja(db::Recordset& sel, const QString& numeroProfesional) {
  const std::int32_t exp = sel.value(u"NExp"_s).toInt();
  static const QString sql = "SELECT " + columnas(kDocumento) + " FROM DocBaja WHERE Baja_Exp = ?";
  auto doc = MMain::ConexionBDEmpresa().query(sql, {exp});
  const db::Recordset& d = *doc;
  auto col = [&](int c) { return d.eof() ? QVariant() : d.value(c); };
  const QString tipo = TipoBaja(col(dc(u"Baja_Temp")), col(dc(u"Baja_TMotivos")), col(dc(u"Baja_DMotivos")));
  const QString pais = tipo == "7" || tipo == "8" ? texto(d, dc(u"Baja_CPais")) : QString();

  hoja(u"TIPO_BAJA"_s, tipo);
  hoja(u"NUMERO_DOCUMENTO"_s, FormatoGA::NumeroDocumentoTabla("020", exp));
  hoja(u"NUMERO_EXPEDIENTE"_s, TorRCom::TextoNoNulo(sel.value(u"NExp"_s)));
  hoja(u"NUMERO_PROFESIONAL"_s, NumeroProfesional(numeroProfesional));
  hoja(u"FECHA_PRESENTACION"_s, FormatoGA::DiaMesAno(TorRCom::FechaNoNula(sel.value(u"FPresen"_s)).date()));
  hoja(u"FECHA_CREACION"_s, FormatoGA::DiaMesAno(FormatoGA::HoyTabla()));
  hoja(u"FECHA_DEVOLUCION"_s, {});
  // The office's province from the document's row just read.
  hoja(u"JEFATURA"_s, Mod620::ProvinciaTramiteDe(col(dc(u"Baja_CPro")), exp, &FormatoGA::ClaveProvinciaTabla));
  hoja(u"SUCURSAL"_s, {});
  hoja(u"TIPO_TASA"_s, FormatoGA::TipoTasaTabla(TorRCom::TextoNoNulo(sel.value(u"Baja_Tasa"_s)), "B"));
  hoja(u"TASA"_s, texto(d, dc(u"Baja_tasa")));
  hoja(u"PROCEDENCIA"_s, {});
  hoja(u"DOCUMENTOS"_s, Documentos(col(dc(u"Baja_docpc")), col(dc(u"Baja_DocTITV")), col(dc(u"Baja_DocBIM")), col(dc(u"Baja_DocJDS")),
                                col(dc(u"Baja_DocPdad")), col(dc(u"Baja_DocPIM"))));
  hoja(u"OBSERVACIONES"_s, texto(d, dc(u"Baja_Observa")));
  hoja(u"CEMA"_s, TorRCom::TextoNoNulo(sel.value(u"Baja_CEMAgri"_s)));
  return pais;
}

void EscribeTitularSolicitante(db::Recordset& sel) {
  auto titular = LeeTitular(sel.value(u"NExp"_s).toInt());
  EscribeTitularSolicitante(sel, *titular);
}

void EscribeTitularSolicitante(db::Recordset& sel, const db::Recordset& t) {
  const std::int32_t exp = sel.value(u"NExp"_s).toInt();
  const bool hay = !t.eof();
  const QString nif = texto(t, pc(u"Dir_Nif"));
  const bool fisica = hay && ComunF::EsPersonaFisica(nif);
  const QString ape1 = texto(t, pc(u"Dir_Ape1")), ape2 = texto(t, pc(u"Dir_Ape2")), nom = texto(t, pc(u"dir_Nom"));

  abre(u"DATOS_TITULAR"_s);
  hoja(u"DNI_TITULAR"_s, nif);
  hoja(u"APELLIDO1_TITULAR"_s, fisica ? ape1 : QString());
  hoja(u"APELLIDO2_TITULAR"_s, fisica ? ape2 : QString());
  hoja(u"NOMBRE_TITULAR"_s, fisica ? nom : QString());
  hoja(u"RAZON_SOCIAL_TITULAR"_s, hay && !fisica ? ape1 : QString());
  cierra(u"DATOS_TITULAR"_s);

  abre(u"DATOS_REPRESENTANTE_TITULAR"_s);
  const QString nifRep = texto(t, pc(u"Dir_NifRep"));
  QString r1, r2, rn;
  if (!nifRep.isEmpty()) {
    QString nombreRep = texto(t, pc(u"Dir_nomRep"));
    Mod620::SeparaNombre(nombreRep, nifRep, r1, r2, rn);
  }
  hoja(u"DNI_REP_TITULAR"_s, nifRep);
  hoja(u"APELLIDO1_REP_TITULAR"_s, r1);
  hoja(u"APELLIDO2_REP_TITULAR"_s, r2);
  hoja(u"NOMBRE_REP_TITULAR"_s, rn);
  cierra(u"DATOS_REPRESENTANTE_TITULAR"_s);

  abre(u"DATOS_SOLICITANTE"_s);
  hoja(u"DNI_SOLICITANTE"_s, nif);
  hoja(u"APELLIDO1_SOLICITANTE"_s, fisica ? TorRCom::CortaTexto(ape1, 70) : QString());
  hoja(u"APELLIDO2_SOLICITANTE"_s, fisica ? TorRCom::CortaTexto(ape2, 26) : QString());
  hoja(u"NOMBRE_SOLICITANTE"_s, fisica ? TorRCom::CortaTexto(nom, 18) : QString());
  if (fisica) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, exp, {});
  hoja(u"SEXO_SOLICITANTE"_s, !hay ? QString() : fisicaB(nif) ? MExpGest::CodigoSexo(texto(t, pc(u"Dir_Sexo"))) : "X");
  hoja(u"FECHA_NACIMIENTO_SOLICITANTE"_s, hay && fisicaB(nif) ? fechaReal(t.value(pc(u"Dir_FNac"))) : QString());
  direccion(t, "SOLICITANTE", false, false, 0);
  hoja(u"CONCEPTO_ACTUA_SOLICITANTE"_s, TorRCom::TextoNoNulo(sel.value(u"Baja_TActuacion"_s)));
  hoja(u"RAZON_SOCIAL_SOLICITANTE"_s, hay && !fisica ? TorRCom::CortaTexto(ape1, 32) : QString());
  cierra(u"DATOS_SOLICITANTE"_s);

  // Without the client's row there is no representative to look up.
  EscribeRepresentante(nifRep, numero(hay ? t.value(pc(u"Dir_NDirRep")) : QVariant()), "SOLICITANTE",
                       texto(t, pc(u"Dir_ConRep")), texto(t, pc(u"Dir_DocRep")));
}

void EscribeAdquirente(db::Recordset& sel) {
  const std::int32_t exp = sel.value(u"NExp"_s).toInt();
  auto adquirente = LeeAdquirente(exp);
  const db::Recordset& a = *adquirente;
  const bool hay = !a.eof();
  const QString nif = texto(a, pc(u"Dir_Nif"));
  const bool fisica = hay && ComunF::EsPersonaFisica(nif);
  const QString ape1 = texto(a, pc(u"Dir_Ape1")), ape2 = texto(a, pc(u"Dir_Ape2")), nom = texto(a, pc(u"dir_Nom"));

  abre(u"DATOS_ADQUIRENTE"_s);
  hoja(u"DNI_ADQUIRENTE"_s, nif);
  hoja(u"FECHA_NACIMIENTO_ADQUIRENTE"_s, fisica ? fechaReal(a.value(pc(u"Dir_FNac"))) : QString());
  hoja(u"APELLIDO1_ADQUIRENTE"_s, fisica ? TorRCom::CortaTexto(ape1, 70) : QString());
  hoja(u"APELLIDO2_ADQUIRENTE"_s, fisica ? TorRCom::CortaTexto(ape2, 26) : QString());
  hoja(u"NOMBRE_ADQUIRENTE"_s, fisica ? TorRCom::CortaTexto(nom, 18) : QString());
  hoja(u"SEXO_ADQUIRENTE"_s, !hay ? QString() : fisica ? MExpGest::CodigoSexo(texto(a, pc(u"Dir_Sexo"))) : "X");
  if (hay) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, exp, {});
  direccion(a, "ADQUIRENTE", true, true, 26);
  hoja(u"RAZON_SOCIAL_ADQUIRENTE"_s, hay && !fisica ? ape1 : QString());
  cierra(u"DATOS_ADQUIRENTE"_s);

  EscribeRepresentante(texto(a, pc(u"Dir_NifRep")), numero(hay ? a.value(pc(u"Dir_NDirRep")) : QVariant()), "ADQUIRENTE",
                       texto(a, pc(u"Dir_ConRep")), texto(a, pc(u"Dir_DocRep")));
}

void EscribeRepresentante(const QString& nif, std::int32_t numeroDireccion, const QString& rol,
                          const QString& concepto, const QString& acreditacion) {
  // No tax number names nobody: the block is written empty without a lookup.
  db::RecordsetPtr persona = nif.isEmpty() ? db::RecordsetPtr() : LeePersona(nif, numeroDireccion);
  const bool hay = persona && !persona->eof();
  const db::Recordset* p = persona.get();
  auto col = [&](int c) { return hay ? TorRCom::TextoNoNulo(p->value(c)) : QString(); };

  const QString* n = nombresRepresentante(rol);
  abre(n[0]);
  const QString ape1 = col(rc(u"Dir_Ape1")), ape2 = col(rc(u"Dir_Ape2")), nom = col(rc(u"dir_Nom")), dni = col(rc(u"Dir_Nif"));
  hoja(n[1], TorRCom::CortaTexto(dni, 9));
  hoja(n[2], TorRCom::CortaTexto(ape1, 70));
  hoja(n[3], TorRCom::CortaTexto(ape2, 26));
  hoja(n[4], TorRCom::CortaTexto(nom, 18));
  if (hay) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, 0, dni);
  hoja(n[5], hay ? concepto : QString());
  hoja(n[6], hay ? acreditacion : QString());
  abre(n[7]);
  QString v[14];
  if (hay) {
    v[0] = FormatoGA::ClaveSiglaTabla(col(rc(u"Dir_sig")));
    v[1] = col(rc(u"Dir_dom"));
    v[2] = col(rc(u"Dir_num"));
    v[4] = col(rc(u"Dir_esc"));
    v[5] = col(rc(u"Dir_pis"));
    v[6] = col(rc(u"Dir_pue"));
    v[10] = FormatoGA::MunicipioTabla(p->value(rc(u"Dir_CPro")), col(rc(u"Dir_CMun")), col(rc(u"Dir_pob")));
    v[11] = TorRCom::CortaTexto(col(rc(u"Dir_Pueblo")), 24);
    v[12] = FormatoGA::ProvinciaTabla(p->value(rc(u"Dir_CPro")));
    v[13] = col(rc(u"Dir_cpo"));
  }
  // The address leaves carry "REP_" before the role: NUMERO_DIRECCION_REP_SOLICITANTE.
  const QString* nombres = nombresDireccion(n[8]);
  for (int i = 0; i < 14; ++i) hoja(nombres[i], v[i]);
  cierra(n[7]);
  if (hay) CompruebaCaracteresPlataforma(TorRCom::CortaTexto(col(rc(u"dir_nomrep")), 70), 1, 0, nif);
  cierra(n[0]);
}

void EscribeVehiculo(db::Recordset& sel, const QString& paisDestino, const db::Recordset* titularLeido) {
  const QString matricula = TorRCom::TextoNoNulo(sel.value(u"Matricula"_s));
  auto vehiculo = leeVehiculo(matricula);
  if (vehiculo->eof()) return;
  const db::Recordset& v = *vehiculo;
  const bool propia = !texto(v, vc(u"Ref_Dom")).isEmpty();

  abre(u"DATOS_VEHICULO"_s);
  hoja(u"MATRICULA"_s, MExpGest::FormateaMatricula(matricula));
  hoja(u"FECHA_MATRICULACION"_s, FormatoGA::DiaMesAno(TorRCom::FechaNoNula(v.value(vc(u"Ref_mat"))).date()));
  abre(u"DIRECCION_VEHICULO"_s);
  if (propia) {
    const QString cp = texto(v, vc(u"Ref_CP"));
    hoja(u"SIGLAS_DIRECCION_VEHICULO"_s, FormatoGA::ClaveSiglaTabla(TorRCom::CortaTexto(texto(v, vc(u"Ref_Sig")), 2)));
    hoja(u"NOMBRE_VIA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(v, vc(u"Ref_Dom")), 26));
    hoja(u"NUMERO_DIRECCION_VEHICULO"_s, ParteNumerica(v.value(vc(u"Ref_Num"))));
    hoja(u"LETRA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(v, vc(u"Ref_Letra")), 5));
    hoja(u"ESCALERA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(v, vc(u"Ref_Esc")), 2));
    hoja(u"PISO_DIRECCION_VEHICULO"_s, ParteNumerica(v.value(vc(u"Ref_Piso"))));
    hoja(u"PUERTA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(v, vc(u"Ref_Letra")), 5));
    hoja(u"KM_DIRECCION_VEHICULO"_s, {});
    hoja(u"HECTOMETRO_DIRECCION_VEHICULO"_s, {});
    hoja(u"BLOQUE_DIRECCION_VEHICULO"_s, {});
    hoja(u"MUNICIPIO_VEHICULO"_s, TorRCom::CortaTexto(texto(v, vc(u"Ref_Pob")), 50));
    hoja(u"PROVINCIA_VEHICULO"_s, ProvinciaCodigoPostal(cp));
    hoja(u"CP_VEHICULO"_s, cp);
  } else {
    db::RecordsetPtr titular = titularLeido ? db::RecordsetPtr() : LeeTitular(sel.value(u"NExp"_s).toInt());
    const db::Recordset& t = titularLeido ? *titularLeido : *titular;
    const bool hay = !t.eof();
    const QString cp = texto(t, pc(u"Dir_cpo"));
    hoja(u"SIGLAS_DIRECCION_VEHICULO"_s, hay ? FormatoGA::ClaveSiglaTabla(TorRCom::CortaTexto(texto(t, pc(u"Dir_sig")), 2)) : QString());
    hoja(u"NOMBRE_VIA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(t, pc(u"Dir_dom")), 26));
    hoja(u"NUMERO_DIRECCION_VEHICULO"_s, hay ? ParteNumerica(t.value(pc(u"Dir_num"))) : QString());
    hoja(u"LETRA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(t, pc(u"Dir_pue")), 5));
    hoja(u"ESCALERA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(t, pc(u"Dir_esc")), 2));
    hoja(u"PISO_DIRECCION_VEHICULO"_s, hay ? ParteNumerica(t.value(pc(u"Dir_pis"))) : QString());
    hoja(u"PUERTA_DIRECCION_VEHICULO"_s, TorRCom::CortaTexto(texto(t, pc(u"Dir_pue")), 5));
    hoja(u"KM_DIRECCION_VEHICULO"_s, {});
    hoja(u"HECTOMETRO_DIRECCION_VEHICULO"_s, {});
    hoja(u"BLOQUE_DIRECCION_VEHICULO"_s, {});
    hoja(u"PUEBLO_VEHICULO"_s, TorRCom::CortaTexto(texto(t, pc(u"Dir_Pueblo")), 24));
    hoja(u"MUNICIPIO_VEHICULO"_s, TorRCom::CortaTexto(texto(t, pc(u"Dir_pob")), 50));
    hoja(u"PROVINCIA_VEHICULO"_s, ProvinciaCodigoPostal(cp));
    hoja(u"CP_VEHICULO"_s, cp);
    hoja(u"PAIS_VEHICULO"_s, texto(t, pc(u"dir_pais")));
  }
  cierra(u"DIRECCION_VEHICULO"_s);
  bool ok = false;
  const int servicio = numero(sel.value(u"Baja_Ser"_s), &ok);
  hoja(u"SERVICIO_DESTINO"_s, ok ? MExpGestMat::CodigoServicio(servicio) : QString());
  hoja(u"NUMERO_BASTIDOR"_s, texto(v, vc(u"Ref_bas")));
  hoja(u"PAIS_DESTINO"_s, paisDestino);
  hoja(u"HISTORICO"_s, texto(v, vc(u"Ref_Historico")) == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
  cierra(u"DATOS_VEHICULO"_s);
}

QString ExportaBajas(db::Recordset& seleccion, QString& /*resultado*/, const QString& nifProfesional,
                     const QString& nombreProfesional, const QString& numeroProfesional,
                     const QString& codigoProvinciaProfesional, const QString& provinciaProfesional,
                     const QString& carpeta) {
  FormatoGA::Ejecucion e;
  e.prefijo = "Baja";
  e.carpeta = carpeta;
  e.gestoria = {nifProfesional, nombreProfesional, numeroProfesional, codigoProvinciaProfesional,
                provinciaProfesional};
  e.escribe = [&] {
    const FormatoGA::Tablas tablas;
    const QDateTime hoy(FormatoGA::HoyTabla(), QTime(0, 0));
    for (; !seleccion.eof(); seleccion.moveNext()) {
      // Taken (marked as presented) first; one another run took is left out.
      if (!FormatoGA::Toma(seleccion.value(u"NExp"_s).toInt(), hoy, FormatoGA::Sello(seleccion))) continue;
      abre("BAJA ProcesarBaja=\"1\" Version=\"1.0\"");
      const QString pais = EscribeCabeceraBaja(seleccion, numeroProfesional);
      // The client's row serves the holder's blocks and the vehicle's address.
      const db::RecordsetPtr titular = LeeTitular(seleccion.value(u"NExp"_s).toInt());
      EscribeTitularSolicitante(seleccion, *titular);
      EscribeAdquirente(seleccion);
      EscribeVehiculo(seleccion, pais, titular.get());
      cierra(u"BAJA"_s);
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestBaja
