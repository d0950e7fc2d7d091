#include "files/FalloFichero.h"

#include "files/Escritura.h"
#include "accounting/posting/ModComCOFI.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "startup/Conexiones.h"

#include <QFile>
#include <map>
#include <memory>
#include <stdexcept>

namespace ModComCOFI {
namespace {

// The intra-Community states as the statements list them; the 2020 edition
// still without HR and XI.
QString listaIntra() {
  static const QString lista21 =
      "'DE','AT','BE','BG','CY','HR','DK','SI','EE','FI','FR','EL','GB','XI','NL','HU','IT','IE','LV','LT','LU','MT',"
      "'PL','PT','CZ','SK','RO','SE'";
  static const QString lista20 =
      "'DE','AT','BE','BG','CY','DK','SI','EE','FI','FR','EL','GB','NL','HU','IT','IE','LV','LT','LU','MT',"
      "'PL','PT','CZ','SK','RO','SE'";
  return MMain::Ejercicio.trimmed() == "2020" ? lista20 : lista21;
}
QString enLista(const QString& c) { return c + " IN (" + listaIntra() + ")"; }
QString fueraLista(const QString& c) { return c + " NOT IN (" + listaIntra() + ")"; }
// A number column read as the old statements read isnull(col,'')='': null or zero.
QString vacio(const QString& c) { return "(" + c + " IS NULL OR " + c + " = 0)"; }

struct Columna {
  const char* tabla;
  const char* nombre;
  const char* tipo;
  enum Relleno { Ninguno, Texto, Fecha, Cero, Valor, Letra } relleno = Ninguno;
  bool soloC = false;           // filled only for the accounting program
  const char* valor = nullptr;  // source column or letter
  const char* filas = nullptr;  // rows filled
};

constexpr const char* k2017 = "ejer = 2017";
constexpr const char* k477 = "ejer = 2017 AND left(dia_cuent,3) = '477'";

const Columna kColumnas[] = {
    {"diario", "Dia_TipoFac", "nvarchar(2)"},
    {"diario", "Dia_TipoRecti", "nvarchar(1)"},
    {"diario", "Dia_FechaRecti", "smalldatetime"},
    {"diario", "Dia_ClRegEsp", "nvarchar(2)"},
    {"diario", "Dia_EtdoSII", "nvarchar(1)", Columna::Texto, false, nullptr, k2017},
    {"diario", "Dia_EtdoSIICobroMet", "nvarchar(1)", Columna::Texto, false, nullptr, k2017},
    {"diario", "Dia_ErrSII", "nvarchar(10)", Columna::Texto, false, nullptr, k2017},
    {"diario", "Dia_EnvioSII", "smalldatetime", Columna::Fecha, false, nullptr, k2017},
    {"diario", "Dia_DesgloseTO", "nvarchar(1)", Columna::Texto, false, nullptr, k2017},
    {"diario", "Dia_ClRegEsp1", "nvarchar(2)", Columna::Texto, false, nullptr, k2017},
    {"diario", "Dia_ClRegEsp2", "nvarchar(2)", Columna::Texto, false, nullptr, k2017},
    {"Mayor", "May_TipoFac", "nvarchar(2)"},
    {"Mayor", "May_ClRegEsp", "nvarchar(2)"},
    {"Mayor", "May_Cl349", "nvarchar(1)"},
    {"diario", "Dia_CpaBU", "float", Columna::Cero, true, nullptr, k477},
    {"diario", "Dia_VtaBU", "float", Columna::Cero, true, nullptr, k477},
    {"diario", "Dia_BaseSI", "float", Columna::Valor, true, "dia_basei", k477},
    {"diario", "Dia_IvaSI", "float", Columna::Valor, true, "dia_iva", k477},
    {"diario", "Dia_CuotaSI", "float", Columna::Valor, true, "dia_haber",
     "ejer = 2017 AND left(dia_cuent,3) = '477' AND NOT (left(dia_clregesp,2) = '03')"},
    {"diario", "Dia_ImpRecSI", "float", Columna::Valor, true, "dia_imprec", k477},
    {"diario", "Dia_AptdoIVA", "tinyint", Columna::Cero, true, nullptr, k477},
    {"diario", "Dia_ISP", "nvarchar(1)", Columna::Letra, true, "S",
     "ejer = 2017 AND left(dia_cuent,3) = '472' AND dia_clop = 'I'"},
    {"diario", "Dia_BaseRect", "float", Columna::Cero, true, nullptr, nullptr},
    {"diario", "Dia_CuotaRect", "float", Columna::Cero, true, nullptr, nullptr},
    {"diario", "Dia_RecargoRect", "float", Columna::Cero, true, nullptr, nullptr},
    {"diario", "Dia_SinIden", "nvarchar(1)", Columna::Letra, true, "N", k2017},
    {"diario", "Dia_MarcaSI", "tinyint", Columna::Cero, true, nullptr, k2017},
    {"Vencim", "Ven_EtdoSII", "nvarchar(1)", Columna::Texto, true, nullptr, nullptr},
    {"Vencim", "Ven_ErrSII", "nvarchar(10)", Columna::Texto, true, nullptr, nullptr},
    {"Vencim", "Ven_EnvioSII", "smalldatetime", Columna::Fecha, true, nullptr, nullptr},
    {"Vencim", "Ven_MarcaSII", "tinyint", Columna::Cero, true, nullptr, nullptr},
};

QString relleno(const Columna& c) {
  QString valor;
  switch (c.relleno) {
    case Columna::Texto: valor = "''"; break;
    case Columna::Fecha: valor = db::dateLiteral(QDate(1900, 1, 1)); break;
    case Columna::Cero: valor = "0"; break;
    case Columna::Valor: valor = c.valor; break;
    case Columna::Letra: valor = db::quote(c.valor); break;
    case Columna::Ninguno: return {};
  }
  QString sql = QString("UPDATE ") + c.tabla + " SET " + c.nombre + " = " + valor;
  if (c.filas) sql += QString(" WHERE ") + c.filas;
  return sql;
}

// Adds the column when it is missing; true when this call added it. A column
// that another workstation added meanwhile counts as present.
bool anadeColumna(const QString& cadena, const Columna& c) {
  if (ModSQL::ExisteCampoCadena(c.tabla, c.nombre, cadena)) return false;
  try {
    parties::Ejecuta(cadena, QString("ALTER TABLE ") + c.tabla + " ADD " + c.nombre + " " + c.tipo, {}, false);
  } catch (const db::Error& e) {
    db::clearPool();
    if (ModSQL::ExisteCampoCadena(c.tabla, c.nombre, cadena)) return false;
    ModSQL::MuestraErrorSentencia(e, QString("ALTER TABLE ") + c.tabla + " ADD " + c.nombre + " " + c.tipo);
    throw;
  }
  return true;
}

// Sends the statement when the test finds a row.
void repara(const QString& cadena, const QString& prueba, const QString& sentencia) {
  if (ModSQL::ExisteRegistro(prueba, cadena)) ModSQL::EjecutaCadena(sentencia, cadena, true);
}

void reparaMayor(const QString& cadena) {
  const QString cuentas = " and isnull(may_nif,'')<>''";
  repara(cadena, "select may_TipoFac from mayor WHERE isnull(may_TipoFac,'') =''" + cuentas,
         "UPDATE mayor SET May_TipoFac = CASE WHEN may_clop = 'J' THEN 'F2' WHEN may_clop = 'O' THEN 'F3' "
         "WHEN may_clop IN ('A','B','1','5') THEN 'F4' WHEN may_clop IN ('D','3') THEN 'R4' "
         "WHEN may_clop = 'X' THEN 'F6' ELSE 'F1' END WHERE isnull(may_TipoFac,'') =''" + cuentas);
  repara(cadena, "select may_clregesp from mayor WHERE isnull(may_clregesp,'') =''" + cuentas,
         "UPDATE mayor SET may_clregesp = CASE WHEN left(may_cuenta,3) NOT IN ('400','410') THEN "
         "CASE WHEN may_clop = 'F' THEN '06' WHEN may_clop = 'H' THEN '04' WHEN may_clop = 'N' THEN '09' "
         "WHEN may_clop = 'Q' THEN '03' WHEN may_clop = 'L' THEN '08' WHEN may_clop = 'R' THEN '11' "
         "WHEN may_clop = 'M' THEN '14' WHEN may_cricp = 'Z' THEN '07' ELSE '01' END "
         "ELSE CASE WHEN " + enLista("may_pais") + " THEN '09' WHEN may_clop = 'G' THEN '06' "
         "WHEN may_clop = 'F' THEN '05' WHEN may_clop = 'H' THEN '04' WHEN may_clop IN ('N','P') THEN '09' "
         "WHEN may_clop = 'Q' THEN '03' WHEN may_clop = 'L' THEN '08' WHEN may_clop = 'R' THEN '12' "
         "WHEN may_clop = 'X' THEN '02' WHEN may_cricp = 'Z' THEN '07' ELSE '01' END END "
         "WHERE isnull(may_clregesp,'') =''" + cuentas);
  repara(cadena, "select may_clop from mayor WHERE isnull(may_Cl349,'') =''" + cuentas,
         "UPDATE mayor SET may_cl349 = CASE WHEN may_clop = 'P' THEN 'A' WHEN may_clop = 'I' THEN 'I' ELSE ' ' END "
         "WHERE isnull(may_Cl349,'') =''" + cuentas);
}

void reparaDiarioC(const QString& cadena) {
  const QString ejer = QString::number(MMain::Ejercicio.trimmed().toInt());
  const QString julio = db::dateLiteral(QDate(2017, 7, 1));
  // J1, J2
  const QString j1 = " WHERE isnull(dia_tipofac,'') = '' AND ejer = 2017 AND left(dia_cuent,3) = '477'";
  repara(cadena, "SELECT dia_asien FROM diario" + j1,
         "UPDATE diario SET dia_tipofac = CASE WHEN dia_clop = 'J' THEN 'F2' WHEN dia_clop = 'O' THEN 'F3' "
         "WHEN dia_clop IN ('A','B','1','5') THEN 'F4' WHEN dia_clop IN ('D','3') THEN "
         "CASE WHEN dia_concacre = 'S' THEN 'R2' ELSE 'R4' END ELSE 'F1' END, "
         "dia_clregesp = CASE WHEN dia_clop IN ('G','F') THEN '06' WHEN dia_clop = 'I' AND dia_iva > 0 THEN "
         "CASE WHEN " + enLista("dia_pais") + " THEN '09' ELSE '01' END WHEN dia_clop = 'H' THEN '04' "
         "WHEN dia_clop = 'N' THEN '09' WHEN dia_clop = 'Q' THEN '03' WHEN dia_clop = 'R' THEN "
         "CASE WHEN dia_impret > 0 THEN '11' ELSE '12' END WHEN dia_cricp = 'Z' THEN '07' ELSE '01' END, "
         "dia_clregesp1 = CASE WHEN dia_clop = '4' THEN '05' WHEN dia_clop = '7' THEN '09' WHEN dia_clop = '8' THEN "
         "CASE WHEN dia_imprec > 0 THEN '11' ELSE '12' END ELSE '01' END, "
         "dia_intra = CASE WHEN (dia_clop = 'I' AND dia_iva > 0) OR (dia_clop = 'I' AND dia_iva = 0 AND "
         "dia_pais = 'ES') THEN 'I' ELSE dia_intra END, "
         "dia_aptdoiva = CASE WHEN dia_clop = 'K' THEN 25 ELSE 0 END" + j1);
  const QString j2 = " WHERE isnull(dia_tipofac,'') = '' AND ejer = 2017 AND left(dia_cuent,3) = '472'";
  repara(cadena, "SELECT dia_asien FROM diario" + j2,
         "UPDATE diario SET dia_tipofac = CASE WHEN dia_clop = 'J' THEN 'F2' "
         "WHEN dia_clop IN ('A','B','1','5') THEN 'F4' WHEN dia_clop IN ('D','3') THEN 'R4' "
         "WHEN dia_clop = 'X' THEN 'F6' ELSE 'F1' END, "
         "dia_clregesp = CASE WHEN dia_clop = 'X' THEN '02' WHEN dia_clop = 'Q' THEN '03' WHEN dia_clop = 'H' THEN '04' "
         "WHEN dia_clop = 'F' THEN '05' WHEN dia_clop = 'G' THEN '06' WHEN dia_clop = 'L' THEN '08' "
         "WHEN dia_clop = 'P' THEN '09' WHEN dia_clop = 'I' THEN CASE WHEN " + enLista("dia_pais") +
         " THEN '09' ELSE '01' END WHEN dia_clop = 'R' THEN '12' WHEN dia_cricp = 'Z' THEN '07' ELSE '01' END, "
         "dia_clregesp1 = CASE WHEN dia_clop IN ('4','7') THEN '05' WHEN dia_clop = '8' THEN '12' ELSE '01' END, "
         "dia_intra = CASE WHEN dia_clop = 'I' THEN 'I' ELSE dia_intra END, "
         "dia_aptdoiva = CASE WHEN dia_clop = 'K' THEN 29 ELSE 0 END" + j2);
  // J3, J4
  repara(cadena,
         "SELECT dia_asien FROM diario WHERE ejer = 2017 AND dia_clop = 'I' AND dia_intra = 'I' AND dia_iva = 0 AND " +
             enLista("dia_pais"),
         "UPDATE diario SET dia_intra = 'S' WHERE left(dia_cuent,3) = '477' AND dia_iva = 0 AND " +
             enLista("dia_pais") + " AND ejer = 2017 AND dia_clop = 'I'");
  repara(cadena,
         "SELECT dia_asien FROM diario WHERE ejer = 2017 AND dia_clop = 'I' AND isnull(dia_intra,'') = '' AND "
         "dia_iva > 0 AND " + fueraLista("dia_pais") + " AND dia_pais <> 'ES' AND left(dia_cuent,3) = '477'",
         "UPDATE diario SET dia_aptdoiva = 10 WHERE left(dia_cuent,3) = '477' AND dia_basei > 0 AND " +
             fueraLista("dia_pais") + " AND dia_pais <> 'ES' AND ejer = 2017 AND dia_clop = 'I' AND "
             "isnull(dia_intra,'') = ''");
  // J5
  const QString j5 = " WHERE ejer = " + ejer + " AND dia_clregesp <> '09' AND " + fueraLista("dia_pais") +
                     " AND left(dia_cuent,3) = '472' AND dia_intra = 'N'";
  repara(cadena, "SELECT dia_asien FROM diario" + j5, "UPDATE diario SET dia_intra = ''" + j5);
  // J6 to J10: the SII amounts of the first half of 2017
  const QString primerSemestre = " WHERE ejer = 2017 AND dia_fecha < " + julio + " AND left(dia_cuent,3) = '477'";
  const struct {
    const char* destino;
    const char* origen;
    bool sinRegimen03;
  } semestre[] = {{"Dia_BaseSI", "Dia_BaseI", false},
                  {"Dia_CuotaSI", "Dia_Haber", true},
                  {"Dia_IvaSI", "Dia_Iva", false},
                  {"Dia_ImpRecSI", "Dia_ImpRec", false}};
  for (const auto& s : semestre) {
    QString filas = primerSemestre + " AND " + vacio(s.destino);
    if (s.sinRegimen03) filas += " AND NOT (left(dia_clregesp,2) = '03')";
    repara(cadena, "SELECT dia_asien FROM diario" + filas,
           QString("UPDATE diario SET ") + s.destino + " = " + s.origen + filas);
  }
  const QString j10 = primerSemestre + " AND left(dia_clregesp,2) = '03'";
  repara(cadena, "SELECT dia_asien FROM diario" + j10, "UPDATE diario SET Dia_CuotaSI = 0, Dia_IvaSI = 0" + j10);
  // J11
  const QString j11 = " WHERE ejer = " + ejer + " AND dia_clregesp <> '09' AND " + fueraLista("dia_pais") +
                      " AND left(dia_cuent,3) = '472' AND (dia_clop = 'I' OR dia_aptdoiva = 38) AND "
                      "isnull(dia_intra,'') = ''";
  repara(cadena, "SELECT dia_asien FROM diario" + j11, "UPDATE diario SET dia_intra = 'I'" + j11);
}

void reparaDiarioO(const QString& cadena) {
  ModSQL::EjecutaCadena(
      "UPDATE diario SET dia_intra = CASE "
      "WHEN left(dia_cuent,3) = '472' AND " + fueraLista("dia_pais") + " THEN '' "
      "WHEN left(dia_cuent,3) = '477' AND dia_iva > 0 AND " + fueraLista("dia_pais") + " THEN '' "
      "WHEN left(dia_cuent,3) = '477' AND dia_iva = 0 AND " + fueraLista("dia_pais") + " THEN 'Z' "
      "WHEN left(dia_cuent,3) = '477' AND dia_iva = 0 AND " + enLista("dia_pais") + " THEN 'S' "
      "ELSE dia_intra END WHERE ejer = 2017 AND dia_clop = 'I'",
      cadena, true);
}

// Widens a text column to `longitud` characters (never narrows it).
void ensanchaColumnaTexto(const QString& cadena, const QString& tabla, const QString& columna, int longitud) {
  db::Connection c(cadena);
  try {
    if (c.widenTextColumn(tabla, columna, longitud)) db::clearPool();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, "ALTER TABLE " + tabla + " ALTER COLUMN " + columna);
    throw;
  }
}

// A file open for appending: each write appends to it through the writer.
struct Fichero {
  QString ruta;
};
std::map<std::int16_t, Fichero>& ficheros() {
  static std::map<std::int16_t, Fichero> m;
  return m;
}

}  // namespace

void ActualizaEstructuraConta(const QString& aplicacion) {
  const QString cadena = MMain::ConexionConta;
  ensanchaColumnaTexto(cadena, "Diario", "dia_Fact", 60);
  const QString rakoval = !MMain::ConexionRakoval.isEmpty()
                              ? MMain::ConexionRakoval
                              : MMain::CadenaConexionContabilidad(0, MMain::NomServidor, "E", "");
  ensanchaColumnaTexto(rakoval, "EmpConta", "Emp_RefCert", 50);

  for (const Columna& c : kColumnas) {
    if (!anadeColumna(cadena, c)) continue;
    if (c.relleno == Columna::Ninguno || (c.soloC && aplicacion != "C")) continue;
    ModSQL::EjecutaCadena(relleno(c), cadena, true);
  }
  reparaMayor(cadena);
  if (aplicacion == "C") {
    reparaDiarioC(cadena);
    IgualaClavesSIIAsiento();
    CorrigeCpaBU();
  } else if (aplicacion == "O") {
    reparaDiarioO(cadena);
  }
}

void IgualaClavesSIIAsiento() {
  if (MMain::Ejercicio.trimmed().toInt() != 2017) return;
  const QString cadena = MMain::ConexionConta;
  try {
    db::RecordsetPtr rs;
    ModSQL::AbreRsCadena(rs,
                         "SELECT dia_asien, max(dia_tipofac) as t, max(dia_clregesp) as c, max(dia_clregesp1) as c1, "
                         "max(dia_clregesp2) as c2 FROM diario WHERE ejer = 2017 GROUP BY dia_asien "
                         "HAVING max(isnull(dia_tipofac,'')) <> min(isnull(dia_tipofac,'')) AND "
                         "max(isnull(dia_tipofac,'')) <> ''",
                         ModSQL::adOpenForwardOnly, cadena);
    for (; !rs->eof(); rs->moveNext()) {
      parties::Ejecuta(cadena,
                       "UPDATE diario SET dia_tipofac = ?, dia_clregesp = ?, dia_clregesp1 = ?, dia_clregesp2 = ? "
                       "WHERE ejer = 2017 AND dia_asien = ?",
                       {TorRCom::TextoNoNulo(rs->value("t")), TorRCom::TextoNoNulo(rs->value("c")),
                        TorRCom::TextoNoNulo(rs->value("c1")), TorRCom::TextoNoNulo(rs->value("c2")),
                        rs->value("dia_asien").isNull() ? 0 : rs->value("dia_asien").toInt()},
                       false);
    }
    ModSQL::CierraRs(rs);
  } catch (const db::Error&) {
  }
}

void CorrigeCpaBU() {
  if (MMain::Ejercicio.trimmed().toInt() != 2017) return;
  const QString filas =
      " WHERE ejer = 2017 AND left(dia_cuent,3) = '477' AND dia_clregesp <> '03' AND dia_cpabu <> 0";
  try {
    if (ModSQL::ExisteRegistro("SELECT dia_asien FROM diario" + filas + db::limit(1), MMain::ConexionConta))
      ModSQL::EjecutaCadena("UPDATE diario SET dia_cpabu = 0" + filas, MMain::ConexionConta, false);
  } catch (const db::Error&) {
  }
}

QString DescripcionTipoOperacion(const QString& codigo) {
  static const std::pair<const char*, const char*> tabla[] = {
      {"E", "Entrega Intrac.- C59-303 y 349"},
      {"M", "Ent. Intrac. posterior importación exenta"},
      {"H", "Ent. Intrac. Post. importación exenta efec. Repres legal"},
      {"T", "Operación Triangular - 349"},
      {"S", "Pre. servicio UE - C59-303 y 349"},
      {"X", "Exportaciones - C60 - 303"},
      {"Z", "Op. No sujeta - C61-303"},
      {"I", "Sujeta - No Exenta - Inv. Suj. Pasivo"},
      {"O", "Operaciones asimiladas a las exportaciones"},
      {"R", "Regimenes aduaneros y fiscales"},
      {"F", "Otros / Zonas francas y depósitos"},
  };
  for (const auto& [c, d] : tabla)
    if (codigo == QLatin1String(c)) return QString::fromUtf8(d);
  return QStringLiteral("Normal");
}

std::int16_t AbreFicheroBinario(const QString& ruta) {
  auto& m = ficheros();
  std::int16_t n = 1;
  while (n <= 255 && m.count(n)) ++n;
  if (n > 255) throw std::runtime_error("No quedan números de fichero libres");
  try {
    ficheros::Anade(ruta, {}, ficheros::Anadido::CreaSiFalta);
  } catch (const ficheros::Error& e) {
    throw std::runtime_error(e.texto().toStdString());
  }
  m[n].ruta = ruta;
  return n;
}

void EscribeUtf8(std::int16_t fichero, const QString& texto, bool saltoLinea) {
  auto it = ficheros().find(fichero);
  if (it == ficheros().end()) throw std::runtime_error("Número de fichero incorrecto");
  const QByteArray bytes = (saltoLinea ? texto + "\r\n" : texto).toUtf8();
  if (bytes.isEmpty()) return;
  try {
    ficheros::Anade(it->second.ruta, bytes, ficheros::Anadido::SiExiste);
  } catch (const ficheros::Error& e) {
    throw std::runtime_error(e.texto().toStdString());
  }
}

void CierraFichero(std::int16_t fichero) { ficheros().erase(fichero); }

}  // namespace ModComCOFI
