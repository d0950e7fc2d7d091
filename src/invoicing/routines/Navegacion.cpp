// Progress window and record navigation.

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/Frmprogre.h"

namespace RutComu {
namespace {

const QString kUltimo = QStringLiteral("LLegamos al último registro.");
const QString kPrimero = QStringLiteral("LLegamos al primer Registro.");

// The common conditions of the navigation query; the user code is bound.
QString condiciones(const QString& tabla, const QString& condicion, bool permisos, QVariantList& params) {
  const QString t = tabla.toUpper();
  QString s;
  if (t == "EMPRESAS") s += " AND " + ComunF::FiltroBajaEmpresaSql(false);
  if (t == "CLIENTES" || t == "LINEAS") s += " AND IsNull(Clientes.Cli_Baja,'')<>'S'";
  if (!condicion.isEmpty()) s += " And (" + condicion + ") ";
  if (permisos && MMain::CodUsuario != "001") {
    // The companies denied to the user in this program are left out.
    s += " And CAST(emp_cod AS VARCHAR(10)) NOT IN (SELECT emp FROM tornal.dbo.permisos WHERE usu = ? "
         "And apli = 'F' and deneg = 1) ";
    params << MMain::CodUsuario;
  }
  return s;
}

}  // namespace

void MuestraProgreso(bool mantener, const QString& texto, bool yaAbierto) {
  Frmprogre* p = Frmprogre::Instancia();
  if (mantener && !yaAbierto) p->Inicia();
  p->Mensa(texto);
  if (!mantener) p->Fin();
}

std::int32_t NavegaRegistro(const QString& tabla, const QString& clave, db::Connection& conexion,
                            std::int32_t actual, bool adelante, const QString& condicion, bool permisos) {
  const QString col = tabla + "." + clave;
  const QString union_ = tabla.toUpper() == "LINEAS"
                             ? QStringLiteral("Inner Join Clientes on Lineas.cli_cod = Clientes.cli_cod ")
                             : QString();
  QVariantList params = {actual};
  QString sql;
  if (adelante)
    sql = "SELECT " + col + " FROM " + tabla + " " + union_ + "Where " + col + " > ?" +
          condiciones(tabla, condicion, permisos, params) + " Order by " + col + db::limit(1);
  else
    sql = "SELECT Max(" + col + ") as " + clave + " FROM " + tabla + " " + union_ + " WHERE " + col + " < ? " +
          condiciones(tabla, condicion, permisos, params);
  const db::RecordsetPtr rs = conexion.query(sql, params);
  if (rs->eof() || rs->value(0).isNull()) {
    seam::message(adelante ? kUltimo : kPrimero, 64);
    return 0;
  }
  return std::int32_t(detail::numero(rs->value(0)));
}

std::int32_t NavegaDuderea(std::int32_t actual, const QString& serie, std::int16_t& ejer, db::Connection& conexion,
                           bool adelante) {
  // (year, number) compared as a pair: the same order the program always
  // followed, with no limit on the number's digits.
  const QVariantList params = {serie, int(ejer), int(ejer), actual};
  const QString sql =
      adelante ? "SELECT Ejer, Fac_cod FROM CabFac WHERE Serie = ? AND (Ejer > ? OR (Ejer = ? AND Fac_cod > ?)) "
                 "ORDER BY ejer, fac_cod" + db::limit(1)
               : "SELECT Ejer, Fac_cod FROM CabFac WHERE Serie = ? AND (Ejer < ? OR (Ejer = ? AND Fac_cod < ?)) "
                 "ORDER BY ejer DESC, fac_cod DESC" + db::limit(1);
  const db::RecordsetPtr rs = conexion.query(sql, params);
  if (rs->eof()) {
    seam::message(adelante ? kUltimo : kPrimero, 64);
    return 0;
  }
  ejer = std::int16_t(detail::numero(rs->value("Ejer")));
  return std::int32_t(detail::numero(rs->value("Fac_cod")));
}

}  // namespace RutComu
