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

namespace MExpGestBaja {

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
  return d == TorRCom::FechaCero() ? QString() : d.date().toString("dd/MM/yyyy");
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

// The fourteen leaves of a person's address block, with that suffix; all
// empty without a row. `numeroCero`: an empty number written "0"; `rm2`: the
// municipality by the whole code; `corteVia`: the street cut (0 none).
void direccion(const db::Recordset& rs, const QString& sufijo, bool numeroCero, bool rm2, int corteVia) {
  abre("DIRECCION_" + sufijo);
  QString v[14];
  if (!rs.eof()) {
    v[0] = FormatoGA::ClaveSiglaTabla(texto(rs, "Dir_sig"));
    v[1] = corteVia > 0 ? texto(rs, "Dir_dom").left(corteVia) : texto(rs, "Dir_dom");
    v[2] = texto(rs, "Dir_num");
    if (numeroCero && v[2].isEmpty()) v[2] = "0";
    v[4] = texto(rs, "Dir_esc");
    v[5] = texto(rs, "Dir_pis");
    v[6] = texto(rs, "Dir_pue");
    v[10] = rm2 ? municipioCodigoEntero(rs.value("Dir_CPro"), texto(rs, "Dir_CMun"), texto(rs, "Dir_pob"))
                : FormatoGA::MunicipioTabla(rs.value("Dir_CPro"), texto(rs, "Dir_CMun"), texto(rs, "Dir_pob"));
    v[11] = texto(rs, "Dir_Pueblo").left(24);
    v[12] = FormatoGA::ProvinciaTabla(rs.value("Dir_CPro"));
    v[13] = texto(rs, "Dir_cpo");
  }
  for (int i = 0; i < 14; ++i) hoja(QString::fromLatin1(kDireccion[i]) + sufijo, v[i]);
  cierra("DIRECCION_" + sufijo);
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
  const std::int32_t exp = sel.value("NExp").toInt();
  auto doc = MMain::ConexionBDEmpresa().query(
      "SELECT Baja_Temp, Baja_TMotivos, Baja_Def, Baja_DMotivos, Baja_tasa, Baja_Observa, "
      "Baja_docpc, Baja_DocTITV, Baja_DocBIM, Baja_DocJDS, Baja_DocPdad, Baja_DocPIM, "
      "Baja_CEMAgri, Baja_CPais FROM DocBaja WHERE Baja_Exp = ?",
      {exp});
  const db::Recordset& d = *doc;
  auto col = [&](const char* c) { return d.eof() ? QVariant() : d.value(QString::fromLatin1(c)); };
  const QString tipo = TipoBaja(col("Baja_Temp"), col("Baja_TMotivos"), col("Baja_DMotivos"));
  const QString pais = tipo == "7" || tipo == "8" ? texto(d, "Baja_CPais") : QString();

  hoja("TIPO_BAJA", tipo);
  hoja("NUMERO_DOCUMENTO", FormatoGA::NumeroDocumentoTabla("020", exp));
  hoja("NUMERO_EXPEDIENTE", TorRCom::TextoNoNulo(sel.value("NExp")));
  hoja("NUMERO_PROFESIONAL", NumeroProfesional(numeroProfesional));
  hoja("FECHA_PRESENTACION", TorRCom::FechaNoNula(sel.value("FPresen")).date().toString("dd/MM/yyyy"));
  hoja("FECHA_CREACION", MExpGest::Ahora().date().toString("dd/MM/yyyy"));
  hoja("FECHA_DEVOLUCION", {});
  hoja("JEFATURA", FormatoGA::ProvinciaTramiteTabla(exp, "B"));
  hoja("SUCURSAL", {});
  hoja("TIPO_TASA", FormatoGA::TipoTasaTabla(TorRCom::TextoNoNulo(sel.value("Baja_Tasa")), "B"));
  hoja("TASA", texto(d, "Baja_tasa"));
  hoja("PROCEDENCIA", {});
  hoja("DOCUMENTOS", Documentos(col("Baja_docpc"), col("Baja_DocTITV"), col("Baja_DocBIM"), col("Baja_DocJDS"),
                                col("Baja_DocPdad"), col("Baja_DocPIM")));
  hoja("OBSERVACIONES", texto(d, "Baja_Observa"));
  hoja("CEMA", TorRCom::TextoNoNulo(sel.value("Baja_CEMAgri")));
  return pais;
}

void EscribeTitularSolicitante(db::Recordset& sel) {
  auto titular = LeeTitular(sel.value("NExp").toInt());
  EscribeTitularSolicitante(sel, *titular);
}

void EscribeTitularSolicitante(db::Recordset& sel, const db::Recordset& t) {
  const std::int32_t exp = sel.value("NExp").toInt();
  const bool hay = !t.eof();
  const QString nif = texto(t, "Dir_Nif");
  const bool fisica = hay && ComunF::EsPersonaFisica(nif);
  const QString ape1 = texto(t, "Dir_Ape1"), ape2 = texto(t, "Dir_Ape2"), nom = texto(t, "dir_Nom");

  abre("DATOS_TITULAR");
  hoja("DNI_TITULAR", nif);
  hoja("APELLIDO1_TITULAR", fisica ? ape1 : QString());
  hoja("APELLIDO2_TITULAR", fisica ? ape2 : QString());
  hoja("NOMBRE_TITULAR", fisica ? nom : QString());
  hoja("RAZON_SOCIAL_TITULAR", hay && !fisica ? ape1 : QString());
  cierra("DATOS_TITULAR");

  abre("DATOS_REPRESENTANTE_TITULAR");
  const QString nifRep = texto(t, "Dir_NifRep");
  QString r1, r2, rn;
  if (!nifRep.isEmpty()) {
    QString nombreRep = texto(t, "Dir_nomRep");
    Mod620::SeparaNombre(nombreRep, nifRep, r1, r2, rn);
  }
  hoja("DNI_REP_TITULAR", nifRep);
  hoja("APELLIDO1_REP_TITULAR", r1);
  hoja("APELLIDO2_REP_TITULAR", r2);
  hoja("NOMBRE_REP_TITULAR", rn);
  cierra("DATOS_REPRESENTANTE_TITULAR");

  abre("DATOS_SOLICITANTE");
  hoja("DNI_SOLICITANTE", nif);
  hoja("APELLIDO1_SOLICITANTE", fisica ? ape1.left(70) : QString());
  hoja("APELLIDO2_SOLICITANTE", fisica ? ape2.left(26) : QString());
  hoja("NOMBRE_SOLICITANTE", fisica ? nom.left(18) : QString());
  if (fisica) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, exp, {});
  hoja("SEXO_SOLICITANTE", !hay ? QString() : fisicaB(nif) ? MExpGest::CodigoSexo(texto(t, "Dir_Sexo")) : "X");
  hoja("FECHA_NACIMIENTO_SOLICITANTE", hay && fisicaB(nif) ? fechaReal(t.value("Dir_FNac")) : QString());
  direccion(t, "SOLICITANTE", false, false, 0);
  hoja("CONCEPTO_ACTUA_SOLICITANTE", TorRCom::TextoNoNulo(sel.value("Baja_TActuacion")));
  hoja("RAZON_SOCIAL_SOLICITANTE", hay && !fisica ? ape1.left(32) : QString());
  cierra("DATOS_SOLICITANTE");

  // Without the client's row there is no representative to look up.
  EscribeRepresentante(nifRep, numero(hay ? t.value("Dir_NDirRep") : QVariant()), "SOLICITANTE",
                       texto(t, "Dir_ConRep"), texto(t, "Dir_DocRep"));
}

void EscribeAdquirente(db::Recordset& sel) {
  const std::int32_t exp = sel.value("NExp").toInt();
  auto adquirente = LeeAdquirente(exp);
  const db::Recordset& a = *adquirente;
  const bool hay = !a.eof();
  const QString nif = texto(a, "Dir_Nif");
  const bool fisica = hay && ComunF::EsPersonaFisica(nif);
  const QString ape1 = texto(a, "Dir_Ape1"), ape2 = texto(a, "Dir_Ape2"), nom = texto(a, "dir_Nom");

  abre("DATOS_ADQUIRENTE");
  hoja("DNI_ADQUIRENTE", nif);
  hoja("FECHA_NACIMIENTO_ADQUIRENTE", fisica ? fechaReal(a.value("Dir_FNac")) : QString());
  hoja("APELLIDO1_ADQUIRENTE", fisica ? ape1.left(70) : QString());
  hoja("APELLIDO2_ADQUIRENTE", fisica ? ape2.left(26) : QString());
  hoja("NOMBRE_ADQUIRENTE", fisica ? nom.left(18) : QString());
  hoja("SEXO_ADQUIRENTE", !hay ? QString() : fisica ? MExpGest::CodigoSexo(texto(a, "Dir_Sexo")) : "X");
  if (hay) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, exp, {});
  direccion(a, "ADQUIRENTE", true, true, 26);
  hoja("RAZON_SOCIAL_ADQUIRENTE", hay && !fisica ? ape1 : QString());
  cierra("DATOS_ADQUIRENTE");

  EscribeRepresentante(texto(a, "Dir_NifRep"), numero(hay ? a.value("Dir_NDirRep") : QVariant()), "ADQUIRENTE",
                       texto(a, "Dir_ConRep"), texto(a, "Dir_DocRep"));
}

void EscribeRepresentante(const QString& nif, std::int32_t numeroDireccion, const QString& rol,
                          const QString& concepto, const QString& acreditacion) {
  // No tax number names nobody: the block is written empty without a lookup.
  db::RecordsetPtr persona = nif.isEmpty() ? db::RecordsetPtr() : LeePersona(nif, numeroDireccion);
  const bool hay = persona && !persona->eof();
  const db::Recordset* p = persona.get();
  auto col = [&](const char* c) { return hay ? TorRCom::TextoNoNulo(p->value(QString::fromLatin1(c))) : QString(); };

  abre("DATOS_REPRESENTANTE_" + rol);
  const QString ape1 = col("Dir_Ape1"), ape2 = col("Dir_Ape2"), nom = col("dir_Nom"), dni = col("Dir_Nif");
  hoja("DNI_REP_" + rol, dni.left(9));
  hoja("APELLIDO1_REP_" + rol, ape1.left(70));
  hoja("APELLIDO2_REP_" + rol, ape2.left(26));
  hoja("NOMBRE_REP_" + rol, nom.left(18));
  if (hay) CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, 0, dni);
  hoja("CONCEPTO_REPRESENTA_REP_" + rol, hay ? concepto : QString());
  hoja("ACREDITACION_REP_" + rol, hay ? acreditacion : QString());
  abre("DIRECCION_REP_" + rol);
  QString v[14];
  if (hay) {
    v[0] = FormatoGA::ClaveSiglaTabla(col("Dir_sig"));
    v[1] = col("Dir_dom");
    v[2] = col("Dir_num");
    v[4] = col("Dir_esc");
    v[5] = col("Dir_pis");
    v[6] = col("Dir_pue");
    v[10] = FormatoGA::MunicipioTabla(p->value("Dir_CPro"), col("Dir_CMun"), col("Dir_pob"));
    v[11] = col("Dir_Pueblo").left(24);
    v[12] = FormatoGA::ProvinciaTabla(p->value("Dir_CPro"));
    v[13] = col("Dir_cpo");
  }
  // The address leaves carry "REP_" before the role: NUMERO_DIRECCION_REP_SOLICITANTE.
  for (int i = 0; i < 14; ++i) hoja(QString::fromLatin1(kDireccion[i]) + "REP_" + rol, v[i]);
  cierra("DIRECCION_REP_" + rol);
  if (hay) CompruebaCaracteresPlataforma(col("dir_nomrep").left(70), 1, 0, nif);
  cierra("DATOS_REPRESENTANTE_" + rol);
}

void EscribeVehiculo(db::Recordset& sel, const QString& paisDestino, const db::Recordset* titularLeido) {
  const QString matricula = TorRCom::TextoNoNulo(sel.value("Matricula"));
  auto vehiculo = Mod620::LeeVehiculo(matricula);
  if (vehiculo->eof()) return;
  const db::Recordset& v = *vehiculo;
  const bool propia = !texto(v, "Ref_Dom").isEmpty();

  abre("DATOS_VEHICULO");
  hoja("MATRICULA", MExpGest::FormateaMatricula(matricula));
  hoja("FECHA_MATRICULACION", TorRCom::FechaNoNula(v.value("Ref_mat")).date().toString("dd/MM/yyyy"));
  abre("DIRECCION_VEHICULO");
  if (propia) {
    const QString cp = texto(v, "Ref_CP");
    hoja("SIGLAS_DIRECCION_VEHICULO", FormatoGA::ClaveSiglaTabla(texto(v, "Ref_Sig").left(2)));
    hoja("NOMBRE_VIA_DIRECCION_VEHICULO", texto(v, "Ref_Dom").left(26));
    hoja("NUMERO_DIRECCION_VEHICULO", ParteNumerica(v.value("Ref_Num")));
    hoja("LETRA_DIRECCION_VEHICULO", texto(v, "Ref_Letra").left(5));
    hoja("ESCALERA_DIRECCION_VEHICULO", texto(v, "Ref_Esc").left(2));
    hoja("PISO_DIRECCION_VEHICULO", ParteNumerica(v.value("Ref_Piso")));
    hoja("PUERTA_DIRECCION_VEHICULO", texto(v, "Ref_Letra").left(5));
    hoja("KM_DIRECCION_VEHICULO", {});
    hoja("HECTOMETRO_DIRECCION_VEHICULO", {});
    hoja("BLOQUE_DIRECCION_VEHICULO", {});
    hoja("MUNICIPIO_VEHICULO", texto(v, "Ref_Pob").left(50));
    hoja("PROVINCIA_VEHICULO", ProvinciaCodigoPostal(cp));
    hoja("CP_VEHICULO", cp);
  } else {
    db::RecordsetPtr titular = titularLeido ? db::RecordsetPtr() : LeeTitular(sel.value("NExp").toInt());
    const db::Recordset& t = titularLeido ? *titularLeido : *titular;
    const bool hay = !t.eof();
    const QString cp = texto(t, "Dir_cpo");
    hoja("SIGLAS_DIRECCION_VEHICULO", hay ? FormatoGA::ClaveSiglaTabla(texto(t, "Dir_sig").left(2)) : QString());
    hoja("NOMBRE_VIA_DIRECCION_VEHICULO", texto(t, "Dir_dom").left(26));
    hoja("NUMERO_DIRECCION_VEHICULO", hay ? ParteNumerica(t.value("Dir_num")) : QString());
    hoja("LETRA_DIRECCION_VEHICULO", texto(t, "Dir_pue").left(5));
    hoja("ESCALERA_DIRECCION_VEHICULO", texto(t, "Dir_esc").left(2));
    hoja("PISO_DIRECCION_VEHICULO", hay ? ParteNumerica(t.value("Dir_pis")) : QString());
    hoja("PUERTA_DIRECCION_VEHICULO", texto(t, "Dir_pue").left(5));
    hoja("KM_DIRECCION_VEHICULO", {});
    hoja("HECTOMETRO_DIRECCION_VEHICULO", {});
    hoja("BLOQUE_DIRECCION_VEHICULO", {});
    hoja("PUEBLO_VEHICULO", texto(t, "Dir_Pueblo").left(24));
    hoja("MUNICIPIO_VEHICULO", texto(t, "Dir_pob").left(50));
    hoja("PROVINCIA_VEHICULO", ProvinciaCodigoPostal(cp));
    hoja("CP_VEHICULO", cp);
    hoja("PAIS_VEHICULO", texto(t, "dir_pais"));
  }
  cierra("DIRECCION_VEHICULO");
  bool ok = false;
  const int servicio = numero(sel.value("Baja_Ser"), &ok);
  hoja("SERVICIO_DESTINO", ok ? MExpGestMat::CodigoServicio(servicio) : QString());
  hoja("NUMERO_BASTIDOR", texto(v, "Ref_bas"));
  hoja("PAIS_DESTINO", paisDestino);
  hoja("HISTORICO", texto(v, "Ref_Historico") == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
  cierra("DATOS_VEHICULO");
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
    for (; !seleccion.eof(); seleccion.moveNext()) {
      abre("BAJA ProcesarBaja=\"1\" Version=\"1.0\"");
      const QString pais = EscribeCabeceraBaja(seleccion, numeroProfesional);
      // The client's row serves the holder's blocks and the vehicle's address.
      const db::RecordsetPtr titular = LeeTitular(seleccion.value("NExp").toInt());
      EscribeTitularSolicitante(seleccion, *titular);
      EscribeAdquirente(seleccion);
      EscribeVehiculo(seleccion, pais, titular.get());
      MExpGest::MarcaPresentado(seleccion.value("NExp").toInt());
      cierra("BAJA");
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestBaja
