#include "maintenance/FuentesDireccion.h"

#include "foundation/ModSQL.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <vector>

namespace PurgaNif {
namespace {

struct Rol {
  const char* nif;
  const char* ndir;
  const char* ndirOtra = nullptr;  // a second address column that also counts (the client's delivery address)
};

// The condition of the roles and, in `valores`, the value of each of its "?".
struct Condicion {
  QString texto;
  db::Params valores;
};

Condicion condicion(const std::vector<Rol>& roles, const QString& nif, NumeroDireccion ndir) {
  Condicion c;
  QStringList partes;
  for (const Rol& r : roles) {
    QString p = "(" + QString::fromLatin1(r.nif) + " = ?";
    c.valores << nif;
    if (ndir) {
      if (r.ndirOtra) {
        p += " AND (" + QString::fromLatin1(r.ndir) + " = ? OR " + QString::fromLatin1(r.ndirOtra) + " = ?)";
        c.valores << *ndir << *ndir;
      } else {
        p += " AND " + QString::fromLatin1(r.ndir) + " = ?";
        c.valores << *ndir;
      }
    }
    partes << p + ")";
  }
  c.texto = partes.join(QStringLiteral(" OR "));
  return c;
}

QString tabla(const QString& catalogo, const char* nombre) {
  if (!NombreCatalogoValido(catalogo))
    throw db::Error(db::kErrCommand, "Nombre de base de datos no válido: " + catalogo);
  return catalogo + ".dbo." + QString::fromLatin1(nombre);
}

// quick: "SELECT <one column> FROM <source> WHERE <roles>"; full: the column
// list, then the grouping and the order when the source has them.
Sentencia sentencia(const QString& origen, const QString& rapidaSelecciona, const QString& completaSelecciona,
                    const QString& agrupa, const QString& ordena, Condicion cond, bool rapida) {
  Sentencia s{"SELECT " + (rapida ? rapidaSelecciona : completaSelecciona) + " FROM " + origen + " WHERE " + cond.texto,
              std::move(cond.valores)};
  if (rapida) return s;
  if (!agrupa.isEmpty()) s.sql += " GROUP BY " + agrupa;
  if (!ordena.isEmpty()) s.sql += " ORDER BY " + ordena;
  return s;
}

}  // namespace

const QStringList& TablasModelos() {
  static const QStringList t = {"Mod180", "Mod190", "Mod110", "Mod111", "Mod115", "Mod123", "Mod130", "Mod131", "Mod184",
                                "Mod202", "Mod303", "Mod310", "Mod340", "Mod347", "Mod349", "Mod370", "Mod390"};
  return t;
}

bool NombreCatalogoValido(const QString& nombre) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
  return re.match(nombre).hasMatch();
}

Sentencia SqlEmpconta(const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(QStringLiteral("Rakoval.dbo.Empconta"), QStringLiteral("Apli"),
                   QStringLiteral("Apli, emp_cod, emp_cif, ndir, emp_NifRep, ndirrep, Emp_Nifpo1, emp_Ndirpo1, "
                                  "Emp_Nifpo2, Emp_ndirpo2, Emp_nifpo3, Emp_ndirpo3"),
                   {}, QStringLiteral("Emp_cod"),
                   condicion({{"emp_cif", "ndir"},
                              {"emp_NifRep", "ndirrep"},
                              {"Emp_Nifpo1", "emp_Ndirpo1"},
                              {"Emp_Nifpo2", "Emp_ndirpo2"},
                              {"Emp_nifpo3", "Emp_ndirpo3"}},
                             nif, ndir),
                   rapida);
}

Sentencia SqlComuneros(const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(QStringLiteral("Rakoval.dbo.Comuneros"), QStringLiteral("Apli"),
                   QStringLiteral("Apli, Com_emp, com_Cod, Com_nif, Com_ndir"), {},
                   QStringLiteral("Apli, Com_emp, Com_cod"), condicion({{"Com_nif", "Com_ndir"}}, nif, ndir), rapida);
}

Sentencia SqlModelo(const QString& t, const QString& nif, NumeroDireccion ndir, bool rapida) {
  if (!TablasModelos().contains(t, Qt::CaseInsensitive))
    throw db::Error(db::kErrCommand, "Tabla de modelos no válida: " + t);
  return sentencia("Modelos.dbo." + t, QStringLiteral("Apli"), QStringLiteral("Apli, emp, Cif, NDir, Ano"),
                   QStringLiteral("Apli, emp, Cif, NDir, Ano"), QStringLiteral("Emp"),
                   condicion({{"cif", "ndir"}}, nif, ndir), rapida);
}

Sentencia SqlCuentasAnuales(const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(QStringLiteral("Modelos.dbo.CtaAnu1"), QStringLiteral("'C' AS Apli"),
                   QStringLiteral("'C' AS Apli, ano, emp, Cif, ndir, NifPres, NDirPres"),
                   QStringLiteral("ano, emp, Cif, ndir, NifPres, NDirPres"), QStringLiteral("Emp"),
                   condicion({{"cif", "ndir"}, {"NifPres", "NDirPres"}}, nif, ndir), rapida);
}

Sentencia SqlRentaDeclarantes(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "Personal"), QStringLiteral("Dec"), QStringLiteral("Dec, ndir"), {},
                   QStringLiteral("Dec"), condicion({{"Dec", "NDir"}}, nif, ndir), rapida);
}

Sentencia SqlRentaFamiliares(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "famili"), QStringLiteral("fam_nif"), QStringLiteral("fam_nif, ndir, Dec"), {},
                   QStringLiteral("Fam_nif"), condicion({{"fam_Nif", "NDir"}}, nif, ndir), rapida);
}

Sentencia SqlNominaEmpresas(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "Empresas"), QStringLiteral("EmpCif"), QStringLiteral("EmpCod, empCif, NDir"),
                   QStringLiteral("EmpCod, EmpCif, NDir"), QStringLiteral("EmpCod"),
                   condicion({{"EmpCif", "ndir"}}, nif, ndir), rapida);
}

Sentencia SqlNominaOperarios(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "Datos"), QStringLiteral("Opedni"), QStringLiteral("opeCod, opedni, NDir"),
                   QStringLiteral("opeCod, opedni, NDir"), QStringLiteral("OpeCod"),
                   condicion({{"Opedni", "ndir"}}, nif, ndir), rapida);
}

Sentencia SqlEmpresas(const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(QStringLiteral("Empresas.dbo.Empresas"), QStringLiteral("emp_cod"),
                   QStringLiteral("emp_cod, emp_cif, emp_ndir"), {}, QStringLiteral("Emp_cod"),
                   condicion({{"Emp_Cif", "emp_ndir"}}, nif.trimmed(), ndir), rapida);
}

Sentencia SqlMayor(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "Mayor"), QStringLiteral("may_cuenta"), QStringLiteral("may_cuenta, may_nif, ndir"),
                   {}, QStringLiteral("may_cuenta"), condicion({{"may_nif", "NDir"}}, nif, ndir), rapida);
}

Sentencia SqlDiario(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "diario"), QStringLiteral("dia_asien"), QStringLiteral("dia_asien, ndir"), {},
                   QStringLiteral("dia_asien"), condicion({{"dia_Nif", "NDir"}}, nif, ndir), rapida);
}

Sentencia SqlFijos(const QString& catalogo, const QString& nif, NumeroDireccion ndir) {
  return sentencia(tabla(catalogo, "Fijos"), {}, QStringLiteral("Fij_cod, Ndir"), {}, {},
                   condicion({{"fij_nif", "NDir"}}, nif, ndir), false);
}

Sentencia SqlClientes(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "Clientes"), QStringLiteral("Cli_cod"),
                   QStringLiteral("Cli_cod, Cli_nif, Cli_ndircli, Cli_repnif, Cli_ndirrep, cli_ndirenv"), {},
                   QStringLiteral("Cli_cod"),
                   condicion({{"Cli_nif", "Cli_NDirCli", "cli_ndirenv"}, {"Cli_repnif", "Cli_NDirRep"}}, nif, ndir),
                   rapida);
}

Sentencia SqlDocBaja(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "DocBaja"), QStringLiteral("Baja_Exp"),
                   QStringLiteral("Baja_Exp, Baja_nifA, Baja_NdirA"), {}, {},
                   condicion({{"baja_nifA", "Baja_NDirA"}}, nif, ndir), rapida);
}

Sentencia SqlDocMat(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "DocMat"), QStringLiteral("Mat_exp"),
                   QStringLiteral("Mat_exp, Mat_Nvend, Mat_ndirv, Mat_nif2T, Mat_ndir2T, Mat_nif3T, Mat_ndir3T, "
                                  "Mat_nifrenting, Mat_ndirrenting, Mat_nifCond, Mat_ndirCond"),
                   {}, {},
                   condicion({{"Mat_Nvend", "Mat_NDirV"},
                              {"Mat_nif2T", "Mat_NDir2T"},
                              {"Mat_nif3T", "Mat_NDir3T"},
                              {"Mat_nifrenting", "Mat_NDirRenting"},
                              {"Mat_nifCond", "Mat_NDirCond"}},
                             nif, ndir),
                   rapida);
}

Sentencia SqlDocTrans(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida) {
  return sentencia(tabla(catalogo, "DocTrans"), QStringLiteral("Trans_Exp"),
                   QStringLiteral("Trans_Exp, Trans_N2Comp, Trans_ndir2c, Trans_ncvta, Trans_ndircv, Trans_nvend, "
                                  "Trans_ndirv, Trans_n2vend, Trans_ndir2v, Trans_nifrenting, Trans_ndirrenting, "
                                  "Trans_nifcond, Trans_ndircond, Trans_nifarrendador, Trans_ndirarrendador"),
                   {}, {},
                   condicion({{"Trans_N2Comp", "Trans_NDir2C"},
                              {"Trans_ncvta", "Trans_NDirCV"},
                              {"Trans_nvend", "Trans_NDirV"},
                              {"Trans_n2vend", "Trans_NDir2V"},
                              {"Trans_nifrenting", "Trans_NDirRenting"},
                              {"Trans_nifcond", "Trans_NDirCond"},
                              {"Trans_nifarrendador", "Trans_NDirArrendador"}},
                             nif, ndir),
                   rapida);
}

std::int32_t NumeroDeCatalogo(const QString& nombre) {
  QString digitos;
  for (const QChar ch : nombre)
    if (ch >= u'0' && ch <= u'9') digitos += ch;
  bool ok = false;
  const std::int32_t n = digitos.toInt(&ok);
  return ok ? n : 0;
}

ClaseCatalogo Clase(const QString& nombre) {
  if (nombre.startsWith(QLatin1String("TnCon"), Qt::CaseInsensitive)) return ClaseCatalogo::Contabilidad;
  if (nombre.startsWith(QLatin1String("TnBrelt"), Qt::CaseInsensitive)) return ClaseCatalogo::Estimacion;
  if (nombre.startsWith(QLatin1String("TnEmp"), Qt::CaseInsensitive)) return ClaseCatalogo::Empresa;
  return ClaseCatalogo::Otro;
}

bool ExisteCatalogo(const QString& nombre, const QString& cadena) {
  switch (ModSQL::EstadoBaseDatosServidor(nombre, cadena)) {
    case ModSQL::EstadoBaseDatos::Existe: return true;
    case ModSQL::EstadoBaseDatos::NoExiste: return false;
    case ModSQL::EstadoBaseDatos::Desconocido: break;
  }
  throw db::Error(db::kErrGeneral, "No se puede saber si existe la base de datos " + nombre);
}

QStringList CatalogosExistentes(const QString& cadena, std::int32_t ejercicio, const QString& prefijo, int desde) {
  QStringList r;
  for (int y = ejercicio; y >= desde; --y) {
    const QString n = prefijo + QString::number(y).right(2);
    if (ExisteCatalogo(n, cadena)) r << n;
  }
  return r;
}

Catalogos CargaCatalogos(const QString& cadena, std::int32_t ejercicio) {
  Catalogos r;
  const QString renta = "Renta" + QString::number(ejercicio - 1).right(2);
  if (ExisteCatalogo(renta, cadena)) r.renta = renta;
  QStringList nombres;
  try {
    nombres = db::pooled(cadena).catalogs();
  } catch (const db::Error& e) {
    throw db::Error(db::kErrGeneral, "No se puede leer la lista de bases de datos: " + db::UserText(e));
  }
  for (const QString& n : nombres)
    if (Clase(n) != ClaseCatalogo::Otro && NombreCatalogoValido(n)) r.bases << n;
  std::sort(r.bases.begin(), r.bases.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  r.modelos = ExisteCatalogo(QStringLiteral("Modelos"), cadena);
  r.rentas = CatalogosExistentes(cadena, ejercicio, QStringLiteral("Renta"), 2010);
  r.nominas = CatalogosExistentes(cadena, ejercicio, QStringLiteral("Nomina"), 2012);
  r.leidos = true;
  return r;
}

}  // namespace PurgaNif
