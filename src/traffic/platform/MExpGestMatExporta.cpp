#include "traffic/platform/MExpGestMatExporta.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "output/MxmL.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestBaja.h"
#include "traffic/platform/MExpGestMat.h"

#include <cmath>

namespace MExpGestMat {

namespace {

constexpr int kInformacion = 64;
constexpr int kStop = 16;

void hoja(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
void abre(const QString& nombre) { MxmL::ElementoContenedor(nombre, false); }
void cierra(const QString& nombre) { MxmL::ElementoContenedor(nombre, true); }

// A column of a row as text; empty on a recordset at its end or without it.
QString texto(const db::Recordset* rs, const QString& columna) {
  return !rs || rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(columna));
}
QVariant valor(const db::Recordset* rs, const QString& columna) {
  return !rs || rs->eof() ? QVariant() : rs->value(columna);
}

// A stored value as the writers have always rendered it: a number with a
// decimal comma, anything else as text; null and empty "0" when `cero`.
QString comoTexto(const QVariant& v, bool cero = false) {
  const QVariant n = cero ? TorRCom::NumeroNoNulo(v) : v;
  if (n.typeId() == QMetaType::Double || n.typeId() == QMetaType::Float)
    return QString::number(n.toDouble(), 'g', 15).replace('.', ',');
  return TorRCom::TextoNoNulo(n);
}

// A whole number of a value (null, empty or no number 0).
int entero(const QVariant& v) {
  bool ok = false;
  const double d = TorRCom::TextoNoNulo(v).trimmed().replace(',', '.').toDouble(&ok);
  return ok && std::isfinite(d) ? int(std::floor(d)) : 0;
}
std::uint8_t byte(const QVariant& v) {
  const int n = entero(v);
  return std::uint8_t(n < 0 || n > 255 ? 0 : n);
}

QString fecha(const QDateTime& d) { return d.date().toString("dd/MM/yyyy"); }
// dd/mm/yyyy of a real date; empty for a missing one (null, 1900 or earlier).
QString fechaReal(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : fecha(d);
}
QString horaReal(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : d.time().toString("HHmm");
}

// The person values of a register row after the company-name split.
struct Persona {
  bool hay = false;
  QString nif, razon, ape1, ape2, nom;
};
Persona persona(const db::Recordset* rs) {
  Persona p;
  p.hay = rs && !rs->eof();
  if (!p.hay) return p;
  p.nif = texto(rs, "Dir_Nif");
  p.ape1 = texto(rs, "Dir_Ape1");
  p.ape2 = texto(rs, "Dir_Ape2");
  p.nom = texto(rs, "dir_Nom");
  SeparaRazonSocial(p.nif, p.ape1, p.ape2, p.nom, p.razon);
  return p;
}

// The standard address of a person block: the leaves after `prefijo` and
// before `sufijo`, with the cuts of the street type, staircase and floor
// (`corte`) and the country; every leaf empty without a row.
struct Cortes {
  int sigla = 3, escalera = 5, piso = 5;
  QString pais;
  bool cpCero = false;
};
void direccionEstandar(const db::Recordset* rs, const QString& contenedor, const QString& sufijo, const Cortes& c) {
  const bool hay = rs && !rs->eof();
  abre(contenedor);
  QString numero, km;
  if (hay) FormatoGA::NumeroYKilometro(valor(rs, "Dir_num"), texto(rs, "dir_tiponum"), numero, km);
  QString cp = texto(rs, "Dir_cpo");
  if (hay && c.cpCero && cp.isEmpty()) cp = "0";
  hoja("SIGLAS_DIRECCION_" + sufijo, hay ? FormatoGA::ClaveSiglaTabla(texto(rs, "Dir_sig")).left(c.sigla) : QString());
  hoja("NOMBRE_VIA_DIRECCION_" + sufijo, texto(rs, "Dir_dom").left(26));
  hoja("NUMERO_DIRECCION_" + sufijo, numero);
  hoja("LETRA_DIRECCION_" + sufijo, {});
  hoja("ESCALERA_DIRECCION_" + sufijo, texto(rs, "Dir_esc").left(c.escalera));
  hoja("PISO_DIRECCION_" + sufijo, texto(rs, "Dir_pis").left(c.piso));
  hoja("PUERTA_DIRECCION_" + sufijo, texto(rs, "Dir_pue").left(5));
  hoja("KM_DIRECCION_" + sufijo, km);
  hoja("HECTOMETRO_DIRECCION_" + sufijo, {});
  hoja("BLOQUE_DIRECCION_" + sufijo, {});
  hoja("MUNICIPIO_" + sufijo,
       hay ? FormatoGA::MunicipioTabla(valor(rs, "Dir_CPro"), texto(rs, "Dir_CMun"), texto(rs, "Dir_pob")) : QString());
  hoja("PUEBLO_" + sufijo, texto(rs, "Dir_Pueblo").left(24));
  hoja("PROVINCIA_" + sufijo, hay ? FormatoGA::ProvinciaTabla(valor(rs, "Dir_CPro")) : QString());
  hoja("CP_" + sufijo, cp);
  hoja("PAIS_" + sufijo, hay ? c.pais : QString());
  cierra(contenedor);
}

// The address of a representative or of the habitual driver: the number as
// stored, no kilometre, no country; every leaf empty without a row.
void direccionSimple(const db::Recordset* rs, const QString& contenedor, const QString& prefijo,
                     const QString& sufijo) {
  const bool hay = rs && !rs->eof();
  abre(contenedor);
  hoja("SIGLAS_DIRECCION_" + prefijo + sufijo, hay ? FormatoGA::ClaveSiglaTabla(texto(rs, "Dir_sig")) : QString());
  hoja("NOMBRE_VIA_DIRECCION_" + prefijo + sufijo, texto(rs, "Dir_dom"));
  hoja("NUMERO_DIRECCION_" + prefijo + sufijo, texto(rs, "Dir_num"));
  hoja("LETRA_DIRECCION_" + prefijo + sufijo, {});
  hoja("ESCALERA_DIRECCION_" + prefijo + sufijo, texto(rs, "Dir_esc"));
  hoja("PISO_DIRECCION_" + prefijo + sufijo, texto(rs, "Dir_pis"));
  hoja("PUERTA_DIRECCION_" + prefijo + sufijo, texto(rs, "Dir_pue"));
  hoja("KM_DIRECCION_" + prefijo + sufijo, {});
  hoja("HECTOMETRO_DIRECCION_" + prefijo + sufijo, {});
  hoja("BLOQUE_DIRECCION_" + prefijo + sufijo, {});
  hoja("MUNICIPIO_" + prefijo + sufijo,
       hay ? FormatoGA::MunicipioTabla(valor(rs, "Dir_CPro"), texto(rs, "Dir_CMun"), texto(rs, "Dir_pob")) : QString());
  hoja("PUEBLO_" + prefijo + sufijo, texto(rs, "Dir_Pueblo").left(24));
  hoja("PROVINCIA_" + prefijo + sufijo, hay ? FormatoGA::ProvinciaTabla(valor(rs, "Dir_CPro")) : QString());
  hoja("CP_" + prefijo + sufijo, texto(rs, "Dir_cpo"));
  cierra(contenedor);
}

const QString kColumnasPersona =
    "DirCon.Dir_Ape1, DirCon.Dir_Ape2, DirCon.dir_Nom, DirCon.Dir_FNac, DirCon.Dir_Sexo, DirCon.Dir_sig, "
    "DirCon.Dir_dom, DirCon.Dir_num, DirCon.Dir_pis, DirCon.Dir_pue, DirCon.Dir_esc, DirCon.Dir_cpo, "
    "DirCon.Dir_pob, DirCon.Dir_CPro, DirCon.Dir_pro, DirCon.Dir_CMun, DirCon.Dir_Pueblo, DirCon.Dir_tel, "
    "DirCon.Dir_email, DirCon.Dir_NifRep, DirCon.Dir_NDirRep, DirCon.dir_nomrep, DirCon.dir_docrep, "
    "DirCon.dir_conrep, DirCon.dir_tiponum";

}  // namespace

// ---- lookups -------------------------------------------------------------------

db::RecordsetPtr LeeTitular(std::int32_t expediente, int tipo) {
  if (tipo == 0)
    return MMain::ConexionBDEmpresa().query(
        "SELECT DirCon.Dir_Nif, clientes.Cli_Let, " + kColumnasPersona +
            ", clientes.autonomo, clientes.Cli_IAE FROM expedien INNER JOIN clientes ON expedien.Exp_cli = "
            "clientes.Cli_cod " +
            ComunF::JoinDirConSql({}, "C") + "WHERE expedien.Exp_num = ?",
        {expediente});
  const QString n = tipo == 2 ? QStringLiteral("2") : QStringLiteral("3");
  return MMain::ConexionBDEmpresa().query("SELECT DirCon.Dir_Nif, " + kColumnasPersona +
                                              " FROM DocMat INNER JOIN Rakoval.dbo.DirCon DirCon ON DocMat.Mat_Nif" +
                                              n + "T = DirCon.Dir_Nif AND DocMat.Mat_NDir" + n +
                                              "T = DirCon.Dir_NDir WHERE DocMat.Mat_Exp = ?",
                                          {expediente});
}

db::RecordsetPtr LeePersonaDirCon(const QString& nif, std::int32_t numeroDireccion) {
  return MMain::ConexionPrincipal().query("SELECT DirCon.Dir_Nif, " + kColumnasPersona +
                                              " FROM Rakoval.dbo.DirCon DirCon WHERE DirCon.Dir_Nif = ? AND "
                                              "DirCon.dir_ndir = ?",
                                          {nif, numeroDireccion});
}

// ---- header, recipient, holder, representatives --------------------------------

void EscribeCabeceraMatriculacion(db::Recordset& sel, const QString& numeroProfesional) {
  const std::int32_t exp = sel.value("NExp").toInt();
  auto doc = MMain::ConexionBDEmpresa().query(
      "SELECT Mat_Observa, Mat_Tasa, mat_fpres FROM DocMat WHERE Mat_Exp = ?", {exp});
  const QString tasa = texto(doc.get(), "Mat_Tasa");
  if (tasa.trimmed().isEmpty())
    seam::message(QString::fromUtf8("Debe rellenar la tasa de matriculación."), kInformacion);
  const auto cotitular = [&](const char* c) {
    const QString n = TorRCom::TextoNoNulo(sel.value(QString::fromLatin1(c))).trimmed();
    return !n.isEmpty() && n != "0";
  };
  QString cotitulares = "0";
  if (cotitular("Mat_NIF2T")) cotitulares = "1";
  if (cotitular("Mat_NIF3T")) cotitulares = "2";

  hoja("NUMERO_EXPEDIENTE", TorRCom::TextoNoNulo(sel.value("NExp")));
  hoja("NUMERO_DOCUMENTO", FormatoGA::NumeroDocumentoTabla("040", exp));
  hoja("NUMERO_PROFESIONAL", MExpGestBaja::NumeroProfesional(numeroProfesional));
  hoja("FECHA_CREACION", fecha(MExpGest::Ahora()));
  hoja("FECHA_PRESENTACION", fecha(TorRCom::FechaNoNula(valor(doc.get(), "mat_fpres"))));
  hoja("FECHA_DEVOLUCION", {});
  hoja("JEFATURA", FormatoGA::ProvinciaTramiteTabla(exp, "M"));
  hoja("SUCURSAL", FormatoGA::PoblacionEmpresaTabla());
  hoja("TIPO_TASA", FormatoGA::TipoTasaTabla(TorRCom::TextoNoNulo(sel.value("Mat_Tasa")), "M"));
  hoja("TASA", tasa);
  hoja("PROCEDENCIA", {});
  hoja("OBSERVACIONES", texto(doc.get(), "Mat_Observa"));
  hoja("NUMERO_COTITULARES", cotitulares);
  hoja("TIPO_MATRICULACION", TorRCom::TextoNoNulo(sel.value("Mat_TMatri")).trimmed());
}

void EscribeDestinatario() {
  abre("DATOS_DESTINATARIO");
  for (const char* h : {"RAZON_SOCIAL_DEST", "DNI_DEST", "APELLIDO1_DEST", "APELLIDO2_DEST", "NOMBRE_DEST"})
    hoja(QString::fromLatin1(h), {});
  abre("DIRECCION_DESTINATARIO");
  for (const char* h : {"SIGLAS_DIRECCION_DEST", "NOMBRE_VIA_DIRECCION_DEST", "NUMERO_DIRECCION_DEST",
                        "LETRA_DIRECCION_DEST", "ESCALERA_DIRECCION_DEST", "PISO_DIRECCION_DEST",
                        "PUERTA_DIRECCION_DEST", "KM_DIRECCION_DEST", "BLOQUE_DIRECCION_DEST", "MUNICIPIO_DEST",
                        "PUEBLO_DEST", "PROVINCIA_DEST", "CP_DEST", "HECTOMETRO_DIRECCION_DEST", "PAIS_DEST"})
    hoja(QString::fromLatin1(h), {});
  cierra("DIRECCION_DESTINATARIO");
  hoja("TELEFONO_DEST", {});
  hoja("CORREO_ELECTRONICO_DEST", {});
  cierra("DATOS_DESTINATARIO");
}

void EscribeTitular(db::Recordset& sel) {
  const std::int32_t exp = sel.value("NExp").toInt();
  auto titular = LeeTitular(exp, 0);
  const db::Recordset* t = titular.get();
  const Persona p = persona(t);

  abre("DATOS_TITULAR");
  hoja("RAZON_SOCIAL_TITULAR", p.razon.left(70));
  hoja("DNI_TITULAR", p.nif);
  hoja("ANAGRAMA_TITULAR", texto(t, "Cli_Let"));
  hoja("APELLIDO1_TITULAR", p.ape1.left(70));
  hoja("APELLIDO2_TITULAR", p.ape2.left(26));
  hoja("NOMBRE_TITULAR", p.nom.left(18));
  if (p.hay) FormatoGA::CompruebaNombre(p.ape1, p.ape2, p.nom, p.razon, exp);
  hoja("FECHA_NACIMIENTO_TITULAR", p.hay ? FormatoGA::FechaNacimiento(p.nif, valor(t, "Dir_FNac")) : QString());
  hoja("SEXO_TITULAR", p.hay ? FormatoGA::Sexo(p.nif, texto(t, "Dir_Sexo")) : QString());
  hoja("AUTONOMO", texto(t, "autonomo") == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
  hoja("CODIGO_IAE", texto(t, "Cli_IAE").left(6));
  hoja("CAMBIO_DOMICILIO",
       TorRCom::TextoNoNulo(sel.value("mat_cambdom")) == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
  direccionEstandar(t, "DIRECCION_TITULAR", "TITULAR", Cortes{});
  hoja("TELEFONO_TITULAR", texto(t, "Dir_tel").left(12));
  hoja("CORREO_ELECTRONICO_TITULAR", texto(t, "Dir_email").left(50));
  cierra("DATOS_TITULAR");

  EscribeRepresentante(texto(t, "Dir_NifRep"), entero(valor(t, "Dir_NDirRep")), "TITULAR");
}

void EscribeRepresentante(const QString& nif, std::int32_t numeroDireccion, const QString& rol) {
  const QString sufijo = rol == "TITULAR" ? QStringLiteral("TITULAR") : QStringLiteral("ARR");
  // No tax number names nobody: the block is written empty without a lookup.
  db::RecordsetPtr rep = nif.isEmpty() ? db::RecordsetPtr() : LeePersonaDirCon(nif, numeroDireccion);
  const db::Recordset* r = rep.get();
  const bool hay = r && !r->eof();
  const QString ape1 = texto(r, "Dir_Ape1"), ape2 = texto(r, "Dir_Ape2"), nom = texto(r, "dir_Nom"),
                dni = texto(r, "Dir_Nif");

  abre("DATOS_REPRESENTANTE_" + sufijo);
  hoja("DNI_REP_" + sufijo, dni.left(9));
  hoja("APELLIDO1_REP_" + sufijo, ape1.left(70));
  hoja("APELLIDO2_REP_" + sufijo, ape2.left(26));
  hoja("NOMBRE_REP_" + sufijo, nom.left(18));
  if (hay) MExpGestBaja::CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, 0, dni);
  if (sufijo == "TITULAR") {
    hoja("CONCEPTO_REPRESENTA_REP_TITULAR", texto(r, "dir_conrep").left(70));
    hoja("ACREDITACION_REP_TITULAR", texto(r, "dir_docrep").left(70));
  }
  direccionSimple(r, "DIRECCION_REP_" + sufijo, "REP_", sufijo);
  cierra("DATOS_REPRESENTANTE_" + sufijo);
}

// ---- lessee, driver, tutor, co-holders -----------------------------------------

void EscribeArrendatario(db::Recordset& sel) {
  const std::int32_t exp = sel.value("NExp").toInt();
  const QString nif = TorRCom::TextoNoNulo(sel.value("Mat_nifrenting"));
  db::RecordsetPtr rs = nif.isEmpty() ? db::RecordsetPtr() : LeePersonaDirCon(nif, entero(sel.value("mat_ndirrenting")));
  const db::Recordset* a = rs.get();
  const Persona p = persona(a);
  const QVariant inicio = sel.value("mat_finirenting"), fin = sel.value("mat_ffinrenting");

  abre("DATOS_ARRENDATARIO");
  hoja("RAZON_SOCIAL_ARR", p.razon.left(70));
  hoja("DNI_ARR", p.hay ? nif : QString());
  hoja("APELLIDO1_ARR", p.ape1.left(70));
  hoja("APELLIDO2_ARR", p.ape2.left(26));
  hoja("NOMBRE_ARR", p.nom.left(18));
  if (p.hay) FormatoGA::CompruebaNombre(p.ape1, p.ape2, p.nom, p.razon, exp);
  hoja("FECHA_NACIMIENTO_ARR", p.hay ? FormatoGA::FechaNacimiento(nif, valor(a, "Dir_FNac")) : QString());
  hoja("SEXO_ARR", p.hay ? FormatoGA::Sexo(nif, texto(a, "Dir_Sexo")) : QString());
  hoja("CAMBIO_DOMICILIO_ARR", p.hay ? QStringLiteral("No") : QString());
  Cortes c;
  c.sigla = 2;
  c.escalera = 2;
  c.piso = 2;
  c.pais = "ESP";
  direccionEstandar(a, "DIRECCION_ARRENDATARIO", "ARR", c);
  // The start has no empty-date rule: a missing one reads as the zero date.
  hoja("FECHA_INICIO_RENTING", p.hay ? fecha(TorRCom::FechaNoNula(inicio)) : QString());
  hoja("FECHA_FIN_RENTING", p.hay ? fechaReal(fin) : QString());
  hoja("HORA_INICIO_RENTING", p.hay ? TorRCom::FechaNoNula(inicio).time().toString("HHmm") : QString());
  hoja("HORA_FIN_RENTING", p.hay ? horaReal(fin) : QString());
  cierra("DATOS_ARRENDATARIO");

  EscribeRepresentante(texto(a, "Dir_NifRep"), entero(valor(a, "Dir_NDirRep")), "ARRENDATARIO");
}

void EscribeConductorHabitual(db::Recordset& sel) {
  const QString nif = TorRCom::TextoNoNulo(sel.value("mat_nifcond"));
  db::RecordsetPtr rs = nif.isEmpty() ? db::RecordsetPtr() : LeePersonaDirCon(nif, entero(sel.value("mat_ndircond")));
  const db::Recordset* d = rs.get();
  const bool hay = d && !d->eof();
  const QVariant inicio = sel.value("mat_finicond"), fin = sel.value("mat_ffincond");

  abre("CONDUCTOR_HABITUAL");
  hoja("DNI_COND_HABITUAL", hay ? nif : QString());
  hoja("FECHA_INICIO_COND_HABITUAL", hay ? fechaReal(inicio) : QString());
  hoja("FECHA_FIN_COND_HABITUAL", hay ? fechaReal(fin) : QString());
  hoja("HORA_INICIO_COND_HABITUAL", hay ? TorRCom::FechaNoNula(inicio).time().toString("HHmm") : QString());
  hoja("HORA_FIN_COND_HABITUAL", hay ? horaReal(fin) : QString());
  if (!hay) hoja("CAMBIO_DOMICILIO_COND_HABITUAL", "No");
  direccionSimple(d, "DIRECCION_COND_HABITUAL", {}, "COND_HABITUAL");
  cierra("CONDUCTOR_HABITUAL");
}

void EscribeTutor() {
  abre("TUTOR");
  for (const char* h : {"DNI_TUTOR", "FECHA_INICIO_TUTOR", "CODIGO_TRAMITE", "TIPO_TUTELA"}) hoja(QString::fromLatin1(h), {});
  cierra("TUTOR");
}

void EscribeCotitular(db::Recordset& sel, int numero) {
  const std::int32_t exp = sel.value("NExp").toInt();
  const QString palabra = numero == 2 ? QStringLiteral("SEGUNDO") : QStringLiteral("TERCER");
  const QString s = palabra + "_TITULAR";
  const QString nif = TorRCom::TextoNoNulo(sel.value(numero == 2 ? "Mat_NIF2T" : "Mat_NIF3T"));
  db::RecordsetPtr rs = nif.isEmpty() ? db::RecordsetPtr() : LeeTitular(exp, numero == 2 ? 2 : 3);
  const db::Recordset* c = rs.get();
  const Persona p = persona(c);

  abre("DATOS_" + s);
  hoja("RAZON_SOCIAL_" + s, p.razon.left(70));
  hoja("DNI_" + s, p.nif);
  hoja("APELLIDO1_" + s, p.ape1.left(70));
  hoja("APELLIDO2_" + s, p.ape2.left(26));
  hoja("NOMBRE_" + s, p.nom.left(18));
  if (p.hay) FormatoGA::CompruebaNombre(p.ape1, p.ape2, p.nom, p.razon, exp);
  hoja("FECHA_NACIMIENTO_" + s, p.hay ? FormatoGA::FechaNacimiento(p.nif, valor(c, "Dir_FNac")) : QString());
  hoja("SEXO_" + s, p.hay ? FormatoGA::Sexo(p.nif, texto(c, "Dir_Sexo")) : QString());
  Cortes cortes;
  cortes.cpCero = true;
  direccionEstandar(c, "DIRECCION_" + s, s, cortes);
  hoja("TELEFONO_" + s, texto(c, "Dir_tel").left(12));
  hoja("CORREO_ELECTRONICO_" + s, texto(c, "Dir_email").left(50));
  cierra("DATOS_" + s);
}

// ---- presenter, seller, importer ------------------------------------------------

void EscribePresentador() {
  auto rs = Mod620::LeePresentador();
  const db::Recordset* r = rs.get();
  const bool hay = r && !r->eof();
  const QString cif = texto(r, "rep_cif");
  QString nombre = texto(r, "REP_NOM"), ape1, ape2, nom, razon;
  if (hay) {
    Mod620::SeparaNombre(nombre, cif, ape1, ape2, nom);
    SeparaRazonSocial(cif, ape1, ape2, nom, razon);
  }
  QString numero, km;
  if (hay) FormatoGA::NumeroYKilometro(valor(r, "REP_NUM"), {}, numero, km);
  QString cp = texto(r, "REP_CPOS");
  if (hay && cp.isEmpty()) cp = "0";

  abre("DATOS_PRESENTADOR");
  hoja("RAZON_SOCIAL_PRESENTADOR", razon.left(70));
  hoja("DNI_PRESENTADOR", cif.left(9));
  hoja("APELLIDO1_PRESENTADOR", ape1.left(33));
  hoja("APELLIDO2_PRESENTADOR", ape2.left(26));
  hoja("NOMBRE_PRESENTADOR", nom.left(26));
  abre("DIRECCION_PRESENTADOR");
  hoja("SIGLAS_DIRECCION_PRESENTADOR", hay ? FormatoGA::ClaveSiglaTabla(texto(r, "REP_SIG")).left(3) : QString());
  hoja("NOMBRE_VIA_DIRECCION_PRESENTADOR", texto(r, "REP_DIR").left(26));
  hoja("NUMERO_DIRECCION_PRESENTADOR", numero);
  hoja("LETRA_DIRECCION_PRESENTADOR", {});
  hoja("ESCALERA_DIRECCION_PRESENTADOR", texto(r, "REP_ESC").left(5));
  hoja("PISO_DIRECCION_PRESENTADOR", texto(r, "REP_PIS").left(5));
  hoja("PUERTA_DIRECCION_PRESENTADOR", texto(r, "REP_PUE").left(5));
  hoja("KM_DIRECCION_PRESENTADOR", {});
  hoja("HECTOMETRO_DIRECCION_PRESENTADOR", {});
  hoja("BLOQUE_DIRECCION_PRESENTADOR", {});
  hoja("MUNICIPIO_PRESENTADOR", texto(r, "REP_MUN").left(24));
  hoja("PROVINCIA_PRESENTADOR", hay ? FormatoGA::ProvinciaTabla(valor(r, "REP_CPRO")) : QString());
  hoja("CP_PRESENTADOR", cp);
  hoja("PAIS_PRESENTADOR", {});
  cierra("DIRECCION_PRESENTADOR");
  hoja("TELEFONO_PRESENTADOR", texto(r, "REP_TEL").left(12));
  hoja("CORREO_ELECTRONICO_PRESENTADOR", {});
  cierra("DATOS_PRESENTADOR");
}

void EscribeVendedor() {
  abre("DATOS_VENDEDOR");
  for (const char* h : {"RAZON_SOCIAL_VENDEDOR", "DNI_VENDEDOR", "APELLIDO1_VENDEDOR", "APELLIDO2_VENDEDOR",
                        "NOMBRE_VENDEDOR", "FECHA_NACIMIENTO_VENDEDOR", "SEXO_VENDEDOR"})
    hoja(QString::fromLatin1(h), {});
  abre("DIRECCION_VENDEDOR");
  for (const char* h : {"NOMBRE_VIA_DIRECCION_VENDEDOR", "MUNICIPIO_VENDEDOR", "PUEBLO_VENDEDOR", "PROVINCIA_VENDEDOR",
                        "CP_VENDEDOR", "SIGLAS_DIRECCION_VENDEDOR", "NUMERO_DIRECCION_VENDEDOR",
                        "LETRA_DIRECCION_VENDEDOR", "ESCALERA_DIRECCION_VENDEDOR", "PISO_DIRECCION_VENDEDOR",
                        "PUERTA_DIRECCION_VENDEDOR", "KM_DIRECCION_VENDEDOR", "HECTOMETRO_DIRECCION_VENDEDOR",
                        "BLOQUE_DIRECCION_VENDEDOR", "PAIS_VENDEDOR"})
    hoja(QString::fromLatin1(h), {});
  cierra("DIRECCION_VENDEDOR");
  cierra("DATOS_VENDEDOR");
}

void EscribeImportador() {
  abre("DATOS_IMPORTADOR");
  for (const char* h : {"RAZON_SOCIAL_IMPORTADOR", "DNI_IMPORTADOR", "APELLIDO1_IMPORTADOR", "APELLIDO2_IMPORTADOR",
                        "NOMBRE_IMPORTADOR", "PAIS_IMPORTADOR"})
    hoja(QString::fromLatin1(h), {});
  cierra("DATOS_IMPORTADOR");
}

// ---- the vehicle card -------------------------------------------------------------

QString FormateaPlazas(const QString& plazas) {
  if (!plazas.contains('/')) return MExpGest::RellenaCeros(plazas, 3);
  return plazas.left(1) + "0" + plazas.right(1);
}

QString FormateaMasa(const QString& valor, int tipo, bool clase03, double masaServicio) {
  const QString relleno = MExpGest::RellenaCeros(valor.trimmed(), 6);
  switch (tipo) {
    case 1:
    case 4: return clase03 ? QStringLiteral("000000") : relleno;
    case 2: return relleno;
    case 3:
      if (masaServicio != 0 && std::isfinite(masaServicio))
        return MExpGest::RellenaCeros(QString::number(qlonglong(std::floor(masaServicio))), 6);
      if (clase03 && !valor.trimmed().isEmpty()) return relleno;
      return "000000";
    default: return "000000";
  }
}

QString FormateaCilindrada(const QString& valor, bool clase03) {
  const int e = entero(valor);
  const QString parte = QString::number(e);
  if (!clase03) return MExpGest::RellenaCeros(parte, 5);
  const int coma = valor.indexOf(',');
  const QString decimales = coma < 0 ? QString() : valor.mid(coma + 1).left(2);
  return MExpGest::RellenaCeros(parte, 3) + (decimales + "00").left(2);
}

QString FormateaEmisionCO2(double valor) {
  if (!std::isfinite(valor)) valor = 0;
  long long b = (long long)std::floor(valor);
  long long d = (long long)std::nearbyint(valor * 1000 - double(b) * 1000);  // halves to even
  if (d >= 1000) {
    b += d / 1000;
    d %= 1000;
  }
  return MExpGest::RellenaCeros(QString::number(b), 3) + MExpGest::RellenaCeros(QString::number(d), 3);
}

QString CerosIzquierda(const QString& texto, int n) { return MExpGest::RellenaCeros(texto.trimmed(), std::int16_t(n)); }

QString ClaveTipoVehiculo(int codigo) {
  // The row as a list: empty without one; the key, null when stored null, and
  // the description.
  const QVariantList fila = FormatoGA::Recuerda("VehTipo|" + QString::number(codigo), [&] {
                              auto rs = MMain::ConexionPrincipal().query(
                                  "SELECT VehT_Clave, VehT_des FROM VehTipo WHERE VehT_Cod = ?", {codigo});
                              return rs->eof() ? QVariant(QVariantList())
                                               : QVariant(QVariantList{rs->value(0), rs->value(1)});
                            }).toList();
  QString clave = "  ";
  if (!fila.isEmpty() && !fila.at(0).isNull()) clave = fila.at(0).toString();
  if (clave.trimmed().isEmpty()) {
    const QString des = fila.isEmpty() ? QString() : TorRCom::TextoNoNulo(fila.at(1));
    seam::message(QString::fromUtf8("Falta la Clave de tráfico, para el tipo de vehículo: ") + QString::number(codigo) +
                      " " + des + ".\r\n" +
                      QString::fromUtf8("Debe ir al menú: Ficheros / Tipos de vehículos y cubrir la clave de tráfico.") +
                      "\r\n",
                  kStop);
  }
  return clave;
}

QString CodigoProcedencia(int& indice) {
  switch (indice) {
    case 0: indice = 3; break;
    case 1: indice = 0; break;
    case 2: indice = 1; break;
    case 3: indice = 2; break;
    default: break;
  }
  return QString::number(indice);
}

QString CodigoCarburante(int indice, const QString& marca) {
  switch (indice) {
    case 0: return "D";
    case 1: return "G";
    case 2: return "E";
    case 7: return "GLP";
    case 8: return "GNC";
    case 9: return "GNL";
    case 10: return "H";
    case 11: return "BM";
    case 12: return "ET";
    case 13: return "BD";
    case 6:
      if (marca == "SG") return "  ";
      return "O";
    default: return "O";
  }
}

void EscribeVehiculoMatriculacion(db::Recordset& sel) {
  auto vehiculo = Mod620::LeeVehiculo(TorRCom::TextoNoNulo(sel.value("Matricula")));
  if (vehiculo->eof()) return;
  const db::Recordset* v = vehiculo.get();
  const std::int32_t exp = sel.value("NExp").toInt();
  auto t = [&](const char* c) { return texto(v, QString::fromLatin1(c)); };
  auto n = [&](const char* c) { return comoTexto(valor(v, QString::fromLatin1(c)), true); };
  auto s = [&](const char* c) { return comoTexto(valor(v, QString::fromLatin1(c))); };
  const bool fcomReal = !fechaReal(valor(v, "Ref_fcom")).isEmpty();

  abre("DATOS_VEHICULO");
  hoja("MATRICULA", {});
  hoja("FECHA_MATRICULACION", fecha(TorRCom::FechaNoNula(sel.value("FPres"))));
  hoja("FECHA_PRIMERA_MATRICULACION", fechaReal(valor(v, "Ref_fcom")));
  hoja("FECHA_MATRICULA_TURISTICA", {});
  hoja("MATRICULA_DIPLOMATICA", "NO");
  hoja("MATRICULA_AYUNTAMIENTO", {});
  abre("DIRECCION_VEHICULO");
  const bool domicilio = !t("Ref_Dom").isEmpty();
  const auto d = [&](const QString& x) { return domicilio ? x : QString(); };
  hoja("SIGLAS_DIRECCION_VEHICULO", d(FormatoGA::ClaveSiglaTabla(t("Ref_Sig")).left(3)));
  hoja("DOMICILIO_VEHICULO", d(t("Ref_Dom").left(26)));
  hoja("NUMERO_DIRECCION_VEHICULO", d(MExpGestBaja::ParteNumerica(valor(v, "Ref_Num"))));
  hoja("KM_DIRECCION_VEHICULO", {});
  hoja("HECTOMETRO_DIRECCION_VEHICULO", {});
  hoja("BLOQUE_DIRECCION_VEHICULO", {});
  hoja("LETRA_DIRECCION_VEHICULO", {});
  hoja("ESCALERA_DIRECCION_VEHICULO", d(t("Ref_Esc").left(5)));
  hoja("PISO_DIRECCION_VEHICULO", d(t("Ref_Piso").left(5)));
  hoja("PUERTA_DIRECCION_VEHICULO", d(t("Ref_Letra").left(5)));
  hoja("MUNICIPIO_VEHICULO", d(t("Ref_Pob").left(24)));
  hoja("PUEBLO_VEHICULO", {});
  hoja("PROVINCIA_VEHICULO", d(MExpGestBaja::ProvinciaCodigoPostal(t("Ref_CP"))));
  hoja("CP_VEHICULO", d(t("Ref_CP").left(5)));
  hoja("PAIS_VEHICULO", {});
  cierra("DIRECCION_VEHICULO");
  hoja("FICHA_RD750_2010_ITV", t("Ref_FicITVNue") == "S" ? QStringLiteral("SI") : QStringLiteral("NO"));
  hoja("CODIGO_ITV", t("Ref_CITV").size() >= 9 ? t("Ref_CITV") : QString());
  const QString fitv = fechaReal(sel.value("FITV"));
  if (fitv.isEmpty()) seam::message(QString::fromUtf8("Falta por cubrir la Fecha de ITV."), kInformacion);
  hoja("FECHA_ITV", fitv);
  hoja("TIPO_ITV", t("Ref_ITVTipo").left(25));
  hoja("VARIANTE_ITV", t("Ref_ITVVariante").left(25));
  hoja("VERSION_ITV", t("Ref_ITVVersion").left(35));
  hoja("NUMERO_HOMOLOGACION_ITV", t("Ref_ITVHomologacion").left(25));
  hoja("MARCA", t("Ref_mar").left(23));
  MExpGestBaja::CompruebaCaracteresPlataforma(t("Ref_mar"), 2, exp, {});
  const QString modelo = t("Ref_ModTipo").left(22);
  hoja("MODELO", modelo);
  MExpGestBaja::CompruebaCaracteresPlataforma(modelo, 3, exp, {});
  hoja("NUMERO_BASTIDOR", t("Ref_bas").left(21));
  hoja("COLOR", t("Ref_Color").left(2));
  hoja("POTENCIA_FISCAL", MExpGest::NumeroFijo2(s("Ref_pot")));
  hoja("POTENCIA_NETA", MExpGest::NumeroFijo3(s("Ref_ITVPotNM")));
  // The national classification in four digits decides the class.
  QString clasif = t("Ref_Clasif").trimmed();
  bool esNumero = false;
  const int c = clasif.toInt(&esNumero);
  if (esNumero) clasif = QString::number(c).rightJustified(4, '0');
  const bool clase03 = clasif.startsWith("03"), clase04 = clasif.startsWith("04");
  // A fuel that is no number is none of the known ones.
  bool combustibleNumero = false;
  const QString combustible = t("Ref_com").trimmed();
  combustible.toInt(&combustibleNumero);
  const QString carburante =
      CodigoCarburante(combustible.isEmpty() || combustibleNumero ? byte(valor(v, "Ref_com")) : 255, "SG");
  const bool electrico = carburante == "E";
  hoja("CILINDRADA", FormateaCilindrada(s("Ref_cilin"), clase03));
  hoja("PLAZAS", FormateaPlazas(s("Ref_pla")));
  hoja("PLAZAS_PIE", FormateaPlazas(s("Ref_ITVPlaPie")));
  const double mom = TorRCom::NumeroNoNulo(valor(v, "Ref_MOM")).toDouble();
  hoja("TARA", FormateaMasa(s("Ref_tar"), 1, clase03));
  hoja("MASA", FormateaMasa(s("Ref_pma"), 2));
  hoja("MASA_SERVICIO", FormateaMasa(s("Ref_tar"), 3, clase03, mom));
  hoja("MASA_MAXIMA_ADMISIBLE", FormateaMasa(s("Ref_MTMA"), 4, clase03));
  hoja("RELACION_POTENCIA_PESO", clase04 ? MExpGest::NumeroFijo4(s("Ref_PotPeso")) : QStringLiteral("000000"));
  hoja("EXCESO_PESO", TorRCom::TextoNoNulo(sel.value("Ref_ExcPeso")) == "S" ? QStringLiteral("SI") : QStringLiteral("NO"));
  hoja("TIPO_VEHICULO", ClaveTipoVehiculo(byte(valor(v, "Ref_TVeh"))));
  hoja("SERVICIO_DESTINO", CodigoServicio(entero(sel.value("Servicio"))));
  int procedencia = entero(sel.value("Procedencia"));
  hoja("PROCEDENCIA_VEHICULO", CodigoProcedencia(procedencia));
  hoja("CLASIFICACION_VEHICULO", t("Ref_Clasif"));
  hoja("CLASIFICACION", {});
  hoja("NUEVO", fcomReal ? QStringLiteral("NO") : QStringLiteral("SI"));
  hoja("USADO", fcomReal ? QStringLiteral("SI") : QStringLiteral("NO"));
  hoja("LUGAR_ADQUISICION", TorRCom::TextoNoNulo(sel.value("Mat_VNuevo")));
  hoja("LUGAR_MATRICULACION", {});
  hoja("CLASIFICACION_DIRECTIVA_CEE", t("Ref_ClaDirec"));
  hoja("EPIGRAFE", t("Ref_Epigrafe"));
  hoja("KM", CerosIzquierda(t("Ref_Kilom"), 7));
  hoja("CUENTA_HORAS", {});
  hoja("NUMERO_SERIE_ITV", t("Ref_NSerITV"));
  hoja("TIPO_NUMERO_SERIE_ITV", t("Ref_ClaITV"));
  hoja("OBSERVACIONES_VEHICULO", t("Ref_Obser"));
  hoja("RENTING", "No");
  hoja("EEFF", "No");
  hoja("NIVE", t("Ref_Nive"));
  hoja("FABRICANTE_ITV", t("Ref_Fabricante"));
  hoja("FABRICACION_ITV", t("Ref_Fabricacion").trimmed());
  QString carroceria = t("Ref_Carroceria").trimmed();
  if (carroceria.size() > 2) carroceria = carroceria.left(2) + " " + carroceria.right(2);
  hoja("CARROCERIA_ITV", carroceria);
  abre("DATOS_COMBUSTIBLE");
  hoja("TIPO_ALIMENTACION_ITV", t("Ref_TPAlimentacion"));
  hoja("CARBURANTE", carburante);
  hoja("NIVEL_EMISION_ITV", t("Ref_NivEmision"));
  hoja("ACREDITACION_FIN_SERIE", "No");
  hoja("CONSUMO_ITV", MExpGest::RellenaCeros(t("Ref_Consumo").trimmed(), 4));
  hoja("EMISION_CO2", FormateaEmisionCO2(TorRCom::NumeroNoNulo(valor(v, "Ref_CO2")).toDouble()));
  hoja("ECO_CODIGO_ITV", {});
  hoja("ECO_INNOVACION_ITV", {});
  hoja("ECO_REDUCCION_ITV", {});
  if (electrico) {
    hoja("CATEGORIA_ELECTRICA_ITV", t("Ref_CatEle").right(4).trimmed());
    hoja("AUTONOMIA_ELECTRICA_ITV", n("Ref_AutEle"));
  }
  cierra("DATOS_COMBUSTIBLE");
  abre("DATOS_RUEDAS");
  hoja("NUMERO_RUEDAS", CerosIzquierda(t("Ref_Ruedas"), 2));
  hoja("DISTANCIA_EJES_ITV", MExpGest::RellenaCeros(t("Ref_DistEjes"), 4));
  hoja("VIA_ANTERIOR_ITV", MExpGest::RellenaCeros(t("Ref_VAnt"), 4));
  hoja("VIA_POSTERIOR_ITV", MExpGest::RellenaCeros(t("Ref_VPos"), 4));
  cierra("DATOS_RUEDAS");
  hoja("FECHA_ULTIMA_TRANSFERENCIA", fechaReal(valor(v, "Ref_FUTrans")));
  abre("DATOS_VEHICULO_BASE");
  hoja("MARCA_BASE", t("Ref_MarBase"));
  hoja("FABRICANTE_BASE", t("Ref_FabBase"));
  hoja("TIPO_BASE", t("Ref_TipBase"));
  hoja("VARIANTE_BASE", t("Ref_VarBase"));
  hoja("VERSIONBASE", t("Ref_VerBase"));
  hoja("NUMERO_HOMOLOGACION_BASE", t("Ref_NumHBase"));
  hoja("MASA_SERVICIO_BASE", n("Ref_MaSerBase"));
  cierra("DATOS_VEHICULO_BASE");
  cierra("DATOS_VEHICULO");
  hoja("FICHAELECTRONICA", t("Ref_FicEle") == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
}

// ---- limitation, pending charge, taxes --------------------------------------------

bool LimitacionAplica(const QString& clave) {
  const QString c = clave.toUpper();
  if (c.trimmed().isEmpty()) return false;
  for (const char* k : {"NS1", "NS2", "NS3", "NS4", "NS6", "NS7"})
    if (c == QLatin1String(k)) return false;
  return true;
}

void EscribeLimitacion(db::Recordset& sel) {
  const bool aplica = LimitacionAplica(TorRCom::TextoNoNulo(sel.value("Mat_ClaveF")));
  abre("DATOS_LIMITACION");
  hoja("TIPO_LIMITACION", aplica ? QStringLiteral("E") : QString());
  hoja("FECHA_LIMITACION", aplica ? fecha(TorRCom::FechaNoNula(sel.value("FMat"))) : QString());
  hoja("NUMERO_REGISTRO_LIMITACION", {});
  hoja("FINANCIERA_LIMITACION", aplica ? QStringLiteral("EXENTO PR IEDMT") : QString());
  hoja("EXENCION_LIMITACION", TorRCom::TextoNoNulo(sel.value("Mat_ClExen")).toUpper());
  cierra("DATOS_LIMITACION");
}

void EscribeCargaPendiente() {
  abre("PENDIENTE_CARGA");
  for (const char* h : {"TIPO_CARGA", "FECHA_CARGA", "NUMERO_REGISTRO_CARGA", "FINANCIERA_CARGA"})
    hoja(QString::fromLatin1(h), {});
  cierra("PENDIENTE_CARGA");
}

void EscribeImpuestosMatriculacion(const QString& cem, std::int32_t expediente, const QString& cemAgricola) {
  QString tipo, clave, justificante = "No";
  {
    auto rs = MMain::ConexionBDEmpresa().query(
        "SELECT mat_exento, Mat_NSujeto, Mat_ClaveF, Mat_ClExen, Mat_IVTMSat FROM DocMat WHERE Mat_Exp = ?",
        {expediente});
    if (!rs->eof()) {
      if (entero(rs->value(0)) != 0) tipo = "S";
      if (entero(rs->value(1)) != 0) tipo = "N";
      clave = TorRCom::TextoNoNulo(rs->value(2));  // a null key reads as empty
      if (entero(rs->value(4)) != 0) justificante = "Si";
    }
  }
  const QString ceros11(11, '0');
  abre("DATOS_IMPUESTOS");
  for (const char* h : {"PAGO_EFECTIVO", "PAGO_POR_CUENTA", "NUMERO_CUENTA", "FECHA_PRESENTACION_IMPUESTO"})
    hoja(QString::fromLatin1(h), {});
  hoja("CODIGO_ELECTRONICO_AEAT", cem.left(8));
  hoja("CODIGO_DELEGACION", {});
  hoja("CEMA", cemAgricola.left(8));
  abre("DATOS_05_06");
  hoja("MOTIVO_EXENCION_05", tipo == "S" ? clave : QString());
  hoja("MOTIVO_EXENCION_06", tipo == "N" ? clave : QString());
  cierra("DATOS_05_06");
  abre("DATOS_576");
  hoja("EXENTO_576", "NO");
  hoja("REDUCIDO_576", "NO");
  hoja("MOTIVO_EXENCION_576", {});
  hoja("BASE_IMPONIBLE_576", ceros11);
  hoja("BASE_IMPONIBLE_REDUCIDA_576", ceros11);
  hoja("TIPO_GRAVAMEN_576", "00000");
  for (const char* h : {"DEDUCCION_LINEAL_576", "CUOTA_576", "CUOTA_INGRESAR_576", "A_DEDUCIR_576", "IMPORTE_TOTAL_576"})
    hoja(QString::fromLatin1(h), ceros11);
  for (const char* h : {"DECLARACION_COMPLEMENTARIA_576", "MATRICULA_PREVER_576", "TIPO_PREVER_576",
                        "MARCA_PREVER_576", "MODELO_PREVER_576", "NUMERO_BASTIDOR_PREVER_576",
                        "CLASIFICACION_PREVER_576", "CAUSA_HECHO_IMPONIBLE"})
    hoja(QString::fromLatin1(h), {});
  cierra("DATOS_576");
  abre("DATOS_NRC");
  hoja("CODIGO_NRC", {});
  hoja("IMPORTE_NRC", ceros11);
  hoja("FECHA_OPERACION_NRC", {});
  hoja("CODIGO_ERROR_NRC", {});
  cierra("DATOS_NRC");
  abre("DATOS_IMVTM");
  for (const char* h :
       {"LIQUIDAR_IMVTM", "ORGANISMO_IMVTM", "MUNICIPIO_IMVTM", "PROVINCIA_IMVTM", "FECHA_PROCESO_IMVTM",
        "FECHA_ALTA_AUTOLIQUIDACION_IMVTM", "ID_AUTOLIQUIDACION_IMVTM", "CODIGO_BENEFICIOS_FISCALES_IMVTM",
        "PORCENTAJE_BENEFICIO_FISCAL_IMVTM", "TARIFA_IMVTM", "CUOTA_ANUAL_IMVTM", "CUOTA_PERIODO_IMVTM",
        "CUOTA_A_PAGAR_IMVTM", "NUMERO_CONTROL_PAGO_IMVTM", "EMISORA_RAFAGA_COBRATORIA_IMVTM",
        "REF_RAFAGA_COBRATORIA_IMVTM", "ID_RAFAGA_COBRATORIA_IMVTM", "IMPORTE_RAFAGA_COBRATORIA_IMVTM",
        "NUMERO_CUENTA_IMVTM", "ERROR_IMVTM", "FORMA_PAGO", "DNI_TITULAR_CUENTA", "NOMBRE_TITULAR_CUENTA",
        "NUMERO_TARJETA", "NOMBRE_TITULAR_TARJETA", "FECHA_CADUCIDAD_TARJETA"})
    hoja(QString::fromLatin1(h), {});
  hoja("JUSTIFICANTE_EXENCION_IMVTM", justificante);
  abre("DATOS_PRESENTADORIMVTM");
  for (const char* h : {"RAZON_SOCIAL_PRESENTADORIMVTM", "DNI_PRESENTADORIMVTM", "APELLIDO1_PRESENTADORIMVTM",
                        "APELLIDO2_PRESENTADORIMVTM", "NOMBRE_PRESENTADORIMVTM", "FECHA_NACIMIENTO_PRESENTADORIMVTM",
                        "SEXO_PRESENTADORIMVTM"})
    hoja(QString::fromLatin1(h), {});
  abre("DIRECCION_PRESENTADORIMVTM");
  for (const char* h :
       {"SIGLAS_DIRECCION_PRESENTADORIMVTM", "NOMBRE_VIA_DIRECCION_PRESENTADORIMVTM",
        "NUMERO_DIRECCION_PRESENTADORIMVTM", "LETRA_DIRECCION_PRESENTADORIMVTM", "ESCALERA_DIRECCION_PRESENTADORIMVTM",
        "PISO_DIRECCION_PRESENTADORIMVTM", "PUERTA_DIRECCION_PRESENTADORIMVTM", "KM_DIRECCION_PRESENTADORIMVTM",
        "BLOQUE_DIRECCION_PRESENTADORIMVTM", "HECTOMETRO_DIRECCION_PRESENTADORIMVTM", "PUEBLO_PRESENTADORIMVTM",
        "MUNICIPIO_PRESENTADORIMVTM", "PROVINCIA_PRESENTADORIMVTM", "CP_PRESENTADORIMVTM", "PAIS_PRESENTADORIMVTM"})
    hoja(QString::fromLatin1(h), {});
  cierra("DIRECCION_PRESENTADORIMVTM");
  hoja("TELEFONO_PRESENTADORIMVTM", {});
  cierra("DATOS_PRESENTADORIMVTM");
  cierra("DATOS_IMVTM");
  cierra("DATOS_IMPUESTOS");
}

// ---- the run ---------------------------------------------------------------------

QString ExportaMatriculaciones(db::Recordset& seleccion, QString& resultado, const QString& nifProfesional,
                               const QString& nombreProfesional, const QString& numeroProfesional,
                               const QString& codigoProvinciaProfesional, const QString& provinciaProfesional,
                               const QString& carpeta) {
  resultado.clear();
  FormatoGA::Ejecucion e;
  e.prefijo = "Matri";
  e.carpeta = carpeta;
  e.gestoria = {nifProfesional, nombreProfesional, numeroProfesional, codigoProvinciaProfesional,
                provinciaProfesional};
  e.escribe = [&] {
    const FormatoGA::Tablas tablas;
    for (; !seleccion.eof(); seleccion.moveNext()) {
      const bool exento = entero(seleccion.value("Mat_Exento")) == 1 || entero(seleccion.value("Mat_NSujeto")) == 1;
      const QString cem = TorRCom::TextoNoNulo(seleccion.value("Mat_CEMat"));
      const QString p576 = !exento && !cem.trimmed().isEmpty() ? QStringLiteral("1") : QStringLiteral("0");
      abre("MATRICULACION ProcesarMatriculacion=\"1\" Procesar576=\"" + p576 + "\" Procesar05_06=\"" +
           (exento ? "1" : "0") + "\" ProcesarIMVTM=\"0\" Version=\"1.0\"");
      EscribeCabeceraMatriculacion(seleccion, numeroProfesional);
      EscribeDestinatario();
      EscribeTitular(seleccion);
      EscribeArrendatario(seleccion);
      EscribeConductorHabitual(seleccion);
      EscribeTutor();
      EscribePresentador();
      EscribeCotitular(seleccion, 2);
      EscribeCotitular(seleccion, 3);
      EscribeVendedor();
      EscribeImportador();
      EscribeVehiculoMatriculacion(seleccion);
      EscribeLimitacion(seleccion);
      EscribeCargaPendiente();
      const std::int32_t exp = seleccion.value("NExp").toInt();
      EscribeImpuestosMatriculacion(cem, exp, TorRCom::TextoNoNulo(seleccion.value("Mat_CEMAgri")));
      cierra("MATRICULACION");
      MMain::ConexionBDEmpresa().execute("UPDATE DocMat SET Mat_Estado = 'E' WHERE Mat_Exp = ? AND Mat_ref = ?",
                                         {exp, TorRCom::TextoNoNulo(seleccion.value("Matricula"))});
      MExpGest::MarcaPresentado(exp);
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestMat
