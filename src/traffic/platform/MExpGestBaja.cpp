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

namespace MExpGestBaja {

using namespace Qt::Literals::StringLiterals;

namespace {

// The address-register columns the person blocks read.
const QString kPersona =
    "DirCon.Dir_Nif, DirCon.Dir_Ape1, DirCon.Dir_Ape2, DirCon.dir_Nom, DirCon.Dir_FNac, DirCon.Dir_Sexo, "
    "DirCon.Dir_sig, DirCon.Dir_dom, DirCon.Dir_num, DirCon.Dir_pis, DirCon.Dir_pue, DirCon.Dir_esc, "
    "DirCon.Dir_cpo, DirCon.Dir_pob, DirCon.Dir_CPro, DirCon.Dir_CMun, DirCon.Dir_Pueblo, DirCon.Dir_NifRep, "
    "DirCon.Dir_NDirRep, DirCon.Dir_nomRep, DirCon.Dir_ConRep, DirCon.Dir_DocRep, DirCon.dir_pais ";

void hoja(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
void abre(const QString& nombre) { MxmL::ElementoContenedor(nombre, false); }
void cierra(const QString& nombre) { MxmL::ElementoContenedor(nombre, true); }

// A column of the current row as text; empty on a recordset at its end.
QString texto(const db::Recordset& rs, const QString& columna) {
  return rs.eof() ? QString() : TorRCom::TextoNoNulo(rs.value(columna));
}

// A number of a column (null or empty 0); `ok` false when it is no number.
int numero(const QVariant& v, bool* ok = nullptr) {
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
  return pueblo.left(24);
}

const char* const kDireccion[] = {"SIGLAS_DIRECCION_", "NOMBRE_VIA_DIRECCION_", "NUMERO_DIRECCION_",
                                  "LETRA_DIRECCION_",  "ESCALERA_DIRECCION_",   "PISO_DIRECCION_",
                                  "PUERTA_DIRECCION_", "KM_DIRECCION_",         "HECTOMETRO_DIRECCION_",
                                  "BLOQUE_DIRECCION_", "MUNICIPIO_",            "PUEBLO_",
                                  "PROVINCIA_",        "CP_"};

// The vehicle's row with the columns the vehicle block writes.
db::RecordsetPtr leeVehiculo(const QString& matricula) {
  return MMain::ConexionBDEmpresa().query(
      "SELECT Ref_mat, Ref_bas, Ref_Sig, Ref_Dom, Ref_Num, Ref_Esc, Ref_Piso, Ref_Letra, Ref_Pob, Ref_CP, "
      "Ref_Historico FROM Referen WHERE Ref_cod = ?",
      {matricula});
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

// The fourteen leaves of a person's address block, with that suffix; all
// empty without a row. `numeroCero`: an empty number written "0"; `rm2`: the
// municipality by the whole code; `corteVia`: the street cut (0 none).
void direccion(const db::Recordset& rs, const QString& sufijo, bool numeroCero, bool rm2, int corteVia) {
  abre(u"DIRECCION_"_s + sufijo);
  QString v[14];
  if (!rs.eof()) {
    v[0] = FormatoGA::ClaveSiglaTabla(texto(rs, u"Dir_sig"_s));
    v[1] = corteVia > 0 ? texto(rs, u"Dir_dom"_s).left(corteVia) : texto(rs, u"Dir_dom"_s);
    v[2] = texto(rs, u"Dir_num"_s);
    if (numeroCero && v[2].isEmpty()) v[2] = "0";
    v[4] = texto(rs, u"Dir_esc"_s);
    v[5] = texto(rs, u"Dir_pis"_s);
    v[6] = texto(rs, u"Dir_pue"_s);
    v[10] = rm2 ? municipioCodigoEntero(rs.value(u"Dir_CPro"_s), texto(rs, u"Dir_CMun"_s), texto(rs, u"Dir_pob"_s))
                : FormatoGA::MunicipioTabla(rs.value(u"Dir_CPro"_s), texto(rs, u"Dir_CMun"_s), texto(rs, u"Dir_pob"_s));
    v[11] = texto(rs, u"Dir_Pueblo"_s).left(24);
    v[12] = FormatoGA::ProvinciaTabla(rs.value(u"Dir_CPro"_s));
    v[13] = texto(rs, u"Dir_cpo"_s);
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
  const QString dos = codigoPostal.left(2);
  if (dos.isEmpty()) return {};
  for (QChar c : dos)
    if (c < '0' || c > '9') return {};
  return FormatoGA::ClaveProvinciaTabla(std::uint8_t(dos.toInt()));
}

// ---- lookups -------------------------------------------------------------------

db::RecordsetPtr LeeTitular(std::int32_t expediente) {
  return MMain::ConexionBDEmpresa().query("SELECT " + kPersona +
                                              ", clientes.Cli_Let, clientes.autonomo, clientes.Cli_IAE "
                                              "FROM expedien INNER JOIN clientes ON expedien.Exp_cli = clientes.Cli_cod " +
                                              ComunF::JoinDirConSql({}, "C") + "WHERE expedien.Exp_num = ?",
                                          {expediente});
}

db::RecordsetPtr LeeAdquirente(std::int32_t expediente) {
  return MMain::ConexionBDEmpresa().query(
      "SELECT " + kPersona +
          ", DirCon.dir_NDir, DirCon.Dir_Fax FROM DocBaja INNER JOIN Rakoval.dbo.DirCon DirCon ON "
          "DocBaja.Baja_NifA = DirCon.Dir_Nif AND DocBaja.Baja_NDIRA = DirCon.Dir_NDir WHERE DocBaja.Baja_Exp = ?",
      {expediente});
}

db::RecordsetPtr LeePersona(const QString& nif, std::int32_t numeroDireccion) {
  return MMain::ConexionPrincipal().query(
      "SELECT Dir_Nif, Dir_Ape1, Dir_Ape2, dir_Nom, Dir_FNac, Dir_Sexo, Dir_sig, Dir_dom, Dir_num, Dir_pis, "
      "Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_CPro, Dir_pro, Dir_CMun, Dir_Pueblo, Dir_tel, Dir_email, "
      "dir_nifrep, dir_nomrep, dir_docrep, dir_conrep, dir_tiponum FROM Rakoval.dbo.DirCon "
      "WHERE Dir_Nif = ? AND dir_ndir = ?",
      {nif, numeroDireccion});
}

// ---- the blocks --------------------------------------------------------------------

QString EscribeCabeceraBaja(db::Recordset& sel, const QString& numeroProfesional) {
  const std::int32_t exp = sel.value(u"NExp"_s).toInt();
  auto doc = MMain::ConexionBDEmpresa().query(
      "SELECT Baja_Temp, Baja_TMotivos, Baja_Def, Baja_DMotivos, Baja_tasa, Baja_Observa, "
      "Baja_docpc, Baja_DocTITV, Baja_DocBIM, Baja_DocJDS, Baja_DocPdad, Baja_DocPIM, "
      "Baja_CEMAgri, Baja_CPais FROM DocBaja WHERE Baja_Exp = ?",
      {exp});
  const db::Recordset& d = *doc;
  auto col = [&](const QString& c) { return d.eof() ? QVariant() : d.value(c); };
  const QString tipo = TipoBaja(col(u"Baja_Temp"_s), col(u"Baja_TMotivos"_s), col(u"Baja_DMotivos"_s));
  const QString pais = tipo == "7" || tipo == "8" ? texto(d, u"Baja_CPais"_s) : QString();

  hoja(u"TIPO_BAJA"_s, tipo);
  hoja(u"NUMERO_DOCUMENTO"_s, FormatoGA::NumeroDocumentoTabla("020", exp));
  hoja(u"NUMERO_EXPEDIENTE"_s, TorRCom::TextoNoNulo(sel.value(u"NExp"_s)));
  hoja(u"NUMERO_PROFESIONAL"_s, NumeroProfesional(numeroProfesional));
  hoja(u"FECHA_PRESENTACION"_s, FormatoGA::DiaMesAno(TorRCom::FechaNoNula(sel.value(u"FPresen"_s)).date()));
  hoja(u"FECHA_CREACION"_s, FormatoGA::DiaMesAno(FormatoGA::HoyTabla()));
  hoja(u"FECHA_DEVOLUCION"_s, {});
  hoja(u"JEFATURA"_s, FormatoGA::ProvinciaTramiteTabla(exp, "B"));
  hoja(u"SUCURSAL"_s, {});
  hoja(u"TIPO_TASA"_s, FormatoGA::TipoTasaTabla(TorRCom::TextoNoNulo(sel.value(u"Baja_Tasa"_s)), "B"));
  hoja(u"TASA"_s, texto(d, u"Baja_tasa"_s));
  hoja(u"PROCEDENCIA"_s, {});
  hoja(u"DOCUMENTOS"_s, Documentos(col(u"Baja_docpc"_s), col(u"Baja_DocTITV"_s), col(u"Baja_DocBIM"_s), col(u"Baja_DocJDS"_s),
                                col(u"Baja_DocPdad"_s), col(u"Baja_DocPIM"_s)));
  hoja(u"OBSERVACIONES"_s, texto(d, u"Baja_Observa"_s));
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
  const QString nif = texto(t, u"Dir_Nif"_s);
  const bool fisica = hay && ComunF::EsPersonaFisica(nif);
  const QString ape1 = texto(t, u"Dir_Ape1"_s), ape2 = texto(t, u"Dir_Ape2"_s), nom = texto(t, u"dir_Nom"_s);

  abre(u"DATOS_TITULAR"_s);
  hoja(u"DNI_TITULAR"_s, nif);
  hoja(u"APELLIDO1_TITULAR"_s, fisica ? ape1 : QString());
  hoja(u"APELLIDO2_TITULAR"_s, fisica ? ape2 : QString());
  hoja(u"NOMBRE_TITULAR"_s, fisica ? nom : QString());
  hoja(u"RAZON_SOCIAL_TITULAR"_s, hay && !fisica ? ape1 : QString());
  cierra(u"DATOS_TITULAR"_s);

  abre(u"DATOS_REPRESENTANTE_TITULAR"_s);
  const QString nifRep = texto(t, u"Dir_NifRep"_s);
  QString r1, r2, rn;
  if (!nifRep.isEmpty()) {
    QString nombreRep = texto(t, u"Dir_nomRep"_s);
    Mod620::SeparaNombre(nombreRep, nifRep, r1, r2, rn);
  }
  hoja(u"DNI_REP_TITULAR"_s, nifRep);
  hoja(u"APELLIDO1_REP_TITULAR"_s, r1);
  hoja(u"APELLIDO2_REP_TITULAR"_s, r2);
  hoja(u"NOMBRE_REP_TITULAR"_s, rn);
  cierra(u"DATOS_REPRESENTANTE_TITULAR"_s);

  abre(u"DATOS_SOLICITANTE"_s);
  hoja(u"DNI_SOLICITANTE"_s, nif);
  hoja(u"APELLIDO1_SOLICITANTE"_s, fisica ? ape1.left(70) : QString());
  hoja(u"APELLIDO2_SOLICITANTE"_s, fisica ? ape2.left(26) : QString());
  hoja(u"NOMBRE_SOLICITANTE"_s, fisica ? nom.left(18) : QString());
  if (fisica) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, exp, {});
  hoja(u"SEXO_SOLICITANTE"_s, !hay ? QString() : fisicaB(nif) ? MExpGest::CodigoSexo(texto(t, u"Dir_Sexo"_s)) : "X");
  hoja(u"FECHA_NACIMIENTO_SOLICITANTE"_s, hay && fisicaB(nif) ? fechaReal(t.value(u"Dir_FNac"_s)) : QString());
  direccion(t, "SOLICITANTE", false, false, 0);
  hoja(u"CONCEPTO_ACTUA_SOLICITANTE"_s, TorRCom::TextoNoNulo(sel.value(u"Baja_TActuacion"_s)));
  hoja(u"RAZON_SOCIAL_SOLICITANTE"_s, hay && !fisica ? ape1.left(32) : QString());
  cierra(u"DATOS_SOLICITANTE"_s);

  // Without the client's row there is no representative to look up.
  EscribeRepresentante(nifRep, numero(hay ? t.value(u"Dir_NDirRep"_s) : QVariant()), "SOLICITANTE",
                       texto(t, u"Dir_ConRep"_s), texto(t, u"Dir_DocRep"_s));
}

void EscribeAdquirente(db::Recordset& sel) {
  const std::int32_t exp = sel.value(u"NExp"_s).toInt();
  auto adquirente = LeeAdquirente(exp);
  const db::Recordset& a = *adquirente;
  const bool hay = !a.eof();
  const QString nif = texto(a, u"Dir_Nif"_s);
  const bool fisica = hay && ComunF::EsPersonaFisica(nif);
  const QString ape1 = texto(a, u"Dir_Ape1"_s), ape2 = texto(a, u"Dir_Ape2"_s), nom = texto(a, u"dir_Nom"_s);

  abre(u"DATOS_ADQUIRENTE"_s);
  hoja(u"DNI_ADQUIRENTE"_s, nif);
  hoja(u"FECHA_NACIMIENTO_ADQUIRENTE"_s, fisica ? fechaReal(a.value(u"Dir_FNac"_s)) : QString());
  hoja(u"APELLIDO1_ADQUIRENTE"_s, fisica ? ape1.left(70) : QString());
  hoja(u"APELLIDO2_ADQUIRENTE"_s, fisica ? ape2.left(26) : QString());
  hoja(u"NOMBRE_ADQUIRENTE"_s, fisica ? nom.left(18) : QString());
  hoja(u"SEXO_ADQUIRENTE"_s, !hay ? QString() : fisica ? MExpGest::CodigoSexo(texto(a, u"Dir_Sexo"_s)) : "X");
  if (hay) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, exp, {});
  direccion(a, "ADQUIRENTE", true, true, 26);
  hoja(u"RAZON_SOCIAL_ADQUIRENTE"_s, hay && !fisica ? ape1 : QString());
  cierra(u"DATOS_ADQUIRENTE"_s);

  EscribeRepresentante(texto(a, u"Dir_NifRep"_s), numero(hay ? a.value(u"Dir_NDirRep"_s) : QVariant()), "ADQUIRENTE",
                       texto(a, u"Dir_ConRep"_s), texto(a, u"Dir_DocRep"_s));
}

void EscribeRepresentante(const QString& nif, std::int32_t numeroDireccion, const QString& rol,
                          const QString& concepto, const QString& acreditacion) {
  // No tax number names nobody: the block is written empty without a lookup.
  db::RecordsetPtr persona = nif.isEmpty() ? db::RecordsetPtr() : LeePersona(nif, numeroDireccion);
  const bool hay = persona && !persona->eof();
  const db::Recordset* p = persona.get();
  auto col = [&](const QString& c) { return hay ? TorRCom::TextoNoNulo(p->value(c)) : QString(); };

  abre(u"DATOS_REPRESENTANTE_"_s + rol);
  const QString ape1 = col(u"Dir_Ape1"_s), ape2 = col(u"Dir_Ape2"_s), nom = col(u"dir_Nom"_s), dni = col(u"Dir_Nif"_s);
  hoja(u"DNI_REP_"_s + rol, dni.left(9));
  hoja(u"APELLIDO1_REP_"_s + rol, ape1.left(70));
  hoja(u"APELLIDO2_REP_"_s + rol, ape2.left(26));
  hoja(u"NOMBRE_REP_"_s + rol, nom.left(18));
  if (hay) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, 0, dni);
  hoja(u"CONCEPTO_REPRESENTA_REP_"_s + rol, hay ? concepto : QString());
  hoja(u"ACREDITACION_REP_"_s + rol, hay ? acreditacion : QString());
  abre(u"DIRECCION_REP_"_s + rol);
  QString v[14];
  if (hay) {
    v[0] = FormatoGA::ClaveSiglaTabla(col(u"Dir_sig"_s));
    v[1] = col(u"Dir_dom"_s);
    v[2] = col(u"Dir_num"_s);
    v[4] = col(u"Dir_esc"_s);
    v[5] = col(u"Dir_pis"_s);
    v[6] = col(u"Dir_pue"_s);
    v[10] = FormatoGA::MunicipioTabla(p->value(u"Dir_CPro"_s), col(u"Dir_CMun"_s), col(u"Dir_pob"_s));
    v[11] = col(u"Dir_Pueblo"_s).left(24);
    v[12] = FormatoGA::ProvinciaTabla(p->value(u"Dir_CPro"_s));
    v[13] = col(u"Dir_cpo"_s);
  }
  // The address leaves carry "REP_" before the role: NUMERO_DIRECCION_REP_SOLICITANTE.
  const QString* nombres = nombresDireccion(u"REP_"_s + rol);
  for (int i = 0; i < 14; ++i) hoja(nombres[i], v[i]);
  cierra(u"DIRECCION_REP_"_s + rol);
  if (hay) CompruebaCaracteresPlataforma(col(u"dir_nomrep"_s).left(70), 1, 0, nif);
  cierra(u"DATOS_REPRESENTANTE_"_s + rol);
}

void EscribeVehiculo(db::Recordset& sel, const QString& paisDestino, const db::Recordset* titularLeido) {
  const QString matricula = TorRCom::TextoNoNulo(sel.value(u"Matricula"_s));
  auto vehiculo = leeVehiculo(matricula);
  if (vehiculo->eof()) return;
  const db::Recordset& v = *vehiculo;
  const bool propia = !texto(v, u"Ref_Dom"_s).isEmpty();

  abre(u"DATOS_VEHICULO"_s);
  hoja(u"MATRICULA"_s, MExpGest::FormateaMatricula(matricula));
  hoja(u"FECHA_MATRICULACION"_s, FormatoGA::DiaMesAno(TorRCom::FechaNoNula(v.value(u"Ref_mat"_s)).date()));
  abre(u"DIRECCION_VEHICULO"_s);
  if (propia) {
    const QString cp = texto(v, u"Ref_CP"_s);
    hoja(u"SIGLAS_DIRECCION_VEHICULO"_s, FormatoGA::ClaveSiglaTabla(texto(v, u"Ref_Sig"_s).left(2)));
    hoja(u"NOMBRE_VIA_DIRECCION_VEHICULO"_s, texto(v, u"Ref_Dom"_s).left(26));
    hoja(u"NUMERO_DIRECCION_VEHICULO"_s, ParteNumerica(v.value(u"Ref_Num"_s)));
    hoja(u"LETRA_DIRECCION_VEHICULO"_s, texto(v, u"Ref_Letra"_s).left(5));
    hoja(u"ESCALERA_DIRECCION_VEHICULO"_s, texto(v, u"Ref_Esc"_s).left(2));
    hoja(u"PISO_DIRECCION_VEHICULO"_s, ParteNumerica(v.value(u"Ref_Piso"_s)));
    hoja(u"PUERTA_DIRECCION_VEHICULO"_s, texto(v, u"Ref_Letra"_s).left(5));
    hoja(u"KM_DIRECCION_VEHICULO"_s, {});
    hoja(u"HECTOMETRO_DIRECCION_VEHICULO"_s, {});
    hoja(u"BLOQUE_DIRECCION_VEHICULO"_s, {});
    hoja(u"MUNICIPIO_VEHICULO"_s, texto(v, u"Ref_Pob"_s).left(50));
    hoja(u"PROVINCIA_VEHICULO"_s, ProvinciaCodigoPostal(cp));
    hoja(u"CP_VEHICULO"_s, cp);
  } else {
    db::RecordsetPtr titular = titularLeido ? db::RecordsetPtr() : LeeTitular(sel.value(u"NExp"_s).toInt());
    const db::Recordset& t = titularLeido ? *titularLeido : *titular;
    const bool hay = !t.eof();
    const QString cp = texto(t, u"Dir_cpo"_s);
    hoja(u"SIGLAS_DIRECCION_VEHICULO"_s, hay ? FormatoGA::ClaveSiglaTabla(texto(t, u"Dir_sig"_s).left(2)) : QString());
    hoja(u"NOMBRE_VIA_DIRECCION_VEHICULO"_s, texto(t, u"Dir_dom"_s).left(26));
    hoja(u"NUMERO_DIRECCION_VEHICULO"_s, hay ? ParteNumerica(t.value(u"Dir_num"_s)) : QString());
    hoja(u"LETRA_DIRECCION_VEHICULO"_s, texto(t, u"Dir_pue"_s).left(5));
    hoja(u"ESCALERA_DIRECCION_VEHICULO"_s, texto(t, u"Dir_esc"_s).left(2));
    hoja(u"PISO_DIRECCION_VEHICULO"_s, hay ? ParteNumerica(t.value(u"Dir_pis"_s)) : QString());
    hoja(u"PUERTA_DIRECCION_VEHICULO"_s, texto(t, u"Dir_pue"_s).left(5));
    hoja(u"KM_DIRECCION_VEHICULO"_s, {});
    hoja(u"HECTOMETRO_DIRECCION_VEHICULO"_s, {});
    hoja(u"BLOQUE_DIRECCION_VEHICULO"_s, {});
    hoja(u"PUEBLO_VEHICULO"_s, texto(t, u"Dir_Pueblo"_s).left(24));
    hoja(u"MUNICIPIO_VEHICULO"_s, texto(t, u"Dir_pob"_s).left(50));
    hoja(u"PROVINCIA_VEHICULO"_s, ProvinciaCodigoPostal(cp));
    hoja(u"CP_VEHICULO"_s, cp);
    hoja(u"PAIS_VEHICULO"_s, texto(t, u"dir_pais"_s));
  }
  cierra(u"DIRECCION_VEHICULO"_s);
  bool ok = false;
  const int servicio = numero(sel.value(u"Baja_Ser"_s), &ok);
  hoja(u"SERVICIO_DESTINO"_s, ok ? MExpGestMat::CodigoServicio(servicio) : QString());
  hoja(u"NUMERO_BASTIDOR"_s, texto(v, u"Ref_bas"_s));
  hoja(u"PAIS_DESTINO"_s, paisDestino);
  hoja(u"HISTORICO"_s, texto(v, u"Ref_Historico"_s) == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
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
      abre("BAJA ProcesarBaja=\"1\" Version=\"1.0\"");
      const QString pais = EscribeCabeceraBaja(seleccion, numeroProfesional);
      // The client's row serves the holder's blocks and the vehicle's address.
      const db::RecordsetPtr titular = LeeTitular(seleccion.value(u"NExp"_s).toInt());
      EscribeTitularSolicitante(seleccion, *titular);
      EscribeAdquirente(seleccion);
      EscribeVehiculo(seleccion, pais, titular.get());
      MExpGest::MarcaPresentado(seleccion.value(u"NExp"_s).toInt(), hoy);
      cierra(u"BAJA"_s);
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestBaja
