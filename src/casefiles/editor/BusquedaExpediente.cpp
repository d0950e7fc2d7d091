#include "casefiles/editor/BusquedaExpediente.h"

#include "casefiles/editor/EditorExpediente.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "ui/pickers/frmBusqueda.h"

#include <cmath>

namespace casefiles {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QString nombre(const QString& columna) { return ComunF::NombreCompletoSql(columna, QString()); }
QString union_() { return ComunF::JoinDirConSql(QString(), QStringLiteral("C")); }

// The client code as a condition: a whole number, or a condition that holds for no row.
QString igualCodigo(const QString& columna, const QString& codigo) {
  bool ok = false;
  const qlonglong n = codigo.trimmed().toLongLong(&ok);
  return ok ? columna + " = " + QString::number(n) : QStringLiteral("1 = 0");
}

const char* const kRegistro =
    " INNER JOIN Rakoval.dbo.DirCon ON Clientes.Cli_Nif = DirCon.dir_nif AND Clientes.Cli_NDirCli = DirCon.dir_ndir";

}  // namespace

std::optional<BusquedaCaja> BusquedaDe(CampoCab caja, const VarianteExpediente& v, const QString& filtroTipo,
                                       const QString& inicial, int colBus, int colMos, const QString& campSec,
                                       const QString& cliente, const QString& matricula) {
  BusquedaCaja b;
  b.caja = caja;
  b.Pulsacion = inicial;
  b.lColBus = colBus;
  b.lColMos = colMos;
  b.CampSec = campSec;
  b.StrWhere = QStringLiteral("Dir_ape1 LIKE ");
  const QString baja = v.Formulario ? QStringLiteral("isnull(cli_baja,'')") : QStringLiteral("IsNull(Cli_Baja,'')");
  switch (caja) {
    case CampoCab::txtCodCli:
      b.StrBus = u("SELECT Cli_cod as Código,") + nombre(QStringLiteral("Cliente")) + ", Cli_Nif as NIF FROM clientes " +
                 union_() + " " +
                 (v.Formulario ? QStringLiteral(" where isnull(cli_baja,'')<>'S' ")
                               : QStringLiteral(" where IsNull(Cli_Baja,'')<>'S'") + "ORDER BY cliente ");
      b.lColBus = 1;
      b.lColMos = 0;
      b.CampSec = QStringLiteral("NIF");
      break;
    case CampoCab::txtMatricula: {
      b.Pulsacion = matricula;
      b.StrWhere.clear();
      QString s = QStringLiteral(
          "SELECT Ref_cod AS Matricula, Exp_num AS Expediente, Exp_des AS Descripcion, CASE Exp_est "
          "WHEN 0 THEN 'EN CURSO' WHEN 1 THEN 'P. FACT' WHEN 2 THEN 'LIQUIDADO' WHEN 3 THEN 'P. DOCU' "
          "WHEN 4 THEN 'IMPEDIMENTO' WHEN 5 THEN 'ANULADO' WHEN 6 THEN ") +
                  db::quote(u("Doc. Admón.")) + " WHEN 7 THEN 'Dispensado' ELSE '' END AS Estado, " +
                  db::concat({"DirCon.dir_ape1", "' '", "DirCon.Dir_ape2", "' '", "DirCon.Dir_Nom"}) +
                  " AS Cliente, Exp_ini AS Inicio FROM expedien INNER JOIN Referen ON Exp_ref = Ref_cod "
                  "INNER JOIN Clientes ON Exp_age = Clientes.Cli_cod" +
                  kRegistro + " WHERE " + filtroTipo;
      if (!cliente.trimmed().isEmpty()) s += " AND " + igualCodigo(QStringLiteral("Exp_Cli"), cliente);
      if (!matricula.trimmed().isEmpty()) s += " AND Ref_Cod = " + db::quote(matricula);
      b.StrBus = s;
      b.lColBus = 0;
      b.lColMos = 0;
      b.CampSec = QStringLiteral("Expediente");
      break;
    }
    case CampoCab::txtExpediente: {
      const bool trafico = v.Formulario || v.TExpediente == QLatin1String("G");
      QString s;
      if (trafico) {
        s = QStringLiteral("SELECT Clientes.Cli_cod AS Cliente, Ref_cod AS Matricula, Exp_num AS Expediente, "
                           "Exp_des AS Descripcion FROM expedien INNER JOIN Referen ON Exp_ref = Ref_cod "
                           "INNER JOIN Clientes ON Exp_cli = Clientes.Cli_cod") +
            kRegistro + " WHERE " + filtroTipo;
        if (!cliente.trimmed().isEmpty()) s += " AND " + igualCodigo(QStringLiteral("Clientes.Cli_Cod"), cliente);
        if (!matricula.trimmed().isEmpty()) s += " AND Ref_Cod = " + db::quote(matricula);
        if (v.Formulario) b.lColBus = b.lColMos = 2;
      } else {
        s = QStringLiteral("SELECT Clientes.Cli_cod AS Cliente, Exp_num AS Expediente, Exp_des AS Descripcion, "
                           "Exp_est AS Estado FROM expedien INNER JOIN Clientes ON Exp_cli = Clientes.Cli_cod") +
            kRegistro + " WHERE " + filtroTipo;
        if (!cliente.trimmed().isEmpty()) s += " AND " + igualCodigo(QStringLiteral("Clientes.Cli_Cod"), cliente);
        b.lColBus = b.lColMos = 1;
        b.CampSec.clear();
      }
      b.StrBus = s;
      b.StrWhere = QStringLiteral("exp_des LIKE ");
      break;
    }
    case CampoCab::txtTipo:
      // Headed as the other searches are, not by the columns' names.
      b.StrBus = u("SELECT Ges_Cod AS Código,Ges_des AS Descripción FROM gestiones ");
      b.StrWhere = QStringLiteral("Ges_des LIKE ");
      break;
    case CampoCab::txtCAviso:
      b.StrBus = u("SELECT CAviso_Cod as Codigo,CAviso_des as Descripción FROM CAviso ");
      b.StrWhere = QStringLiteral("CAviso_des LIKE ");
      break;
    case CampoCab::Txtagente:
      b.StrBus = "SELECT Cli_cod as Codigo," + nombre(QStringLiteral("Nombre")) + " FROM clientes " + union_() + " " +
                 "where cli_cola = 1 and " + baja + "<>'S'";
      break;
    case CampoCab::txtCliCobro:
      b.StrBus = u("SELECT Cli_cod as Código,") + nombre(QStringLiteral("Nombre")) + " FROM clientes " + union_() +
                 " " + "where " + baja + "<>'S'";
      break;
    default:
      return std::nullopt;
  }
  return b;
}

Colocacion ColocaBusqueda(CampoCab caja, const VarianteExpediente& v, const MedidasBusqueda& m) {
  Colocacion c;
  c.ancho = m.busquedaAncho;
  if (caja == CampoCab::txtExpediente) c.factor = 1.45;
  if (caja == CampoCab::txtMatricula) c.factor = 1.75;
  if (c.factor != 1)
    c.ancho = m.shapeAncho + static_cast<int>(std::lround(m.shapeLeft * c.factor)) + 60;
  c.top = m.cajaTop + m.fraTop + m.ventanaTop + m.cajaAlto + m.bandaTop + m.bandaAlto + (v.Formulario ? 550 : 170);
  c.left = m.cajaLeft + m.fraLeft + m.ventanaLeft + (v.Formulario ? 150 : 60);
  if (m.ventanaLeft + m.ventanaAncho < c.left + c.ancho) c.left = m.ventanaLeft + m.ventanaAncho - c.ancho - 30;
  return c;
}

void ColocaBusqueda(frmBusqueda& f, const BusquedaCaja& b, const VarianteExpediente& v) {
  if (!b.medidas) return;
  constexpr int twips = 15;
  MedidasBusqueda m = *b.medidas;
  m.busquedaAncho = f.width() * twips;
  m.shapeLeft = m.busquedaAncho - 60;
  m.shapeAncho = 0;
  const Colocacion c = ColocaBusqueda(b.caja, v, m);
  f.resize(c.ancho / twips, f.height());
  f.move(c.left / twips, c.top / twips);
}

bool MuestraDescripcionLarga(const QString& descripcion) { return descripcion.size() > 40; }

}  // namespace casefiles
