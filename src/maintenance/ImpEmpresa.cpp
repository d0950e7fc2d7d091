#include "maintenance/ImpEmpresa.h"

#include "db/RecordSave.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/ModSQL.h"

#include <QRegularExpression>

namespace ImpEmpresa {

QStringList Tablas(const Grupos& g) {
  QStringList t;
  if (g.clientes) t << "clientes" << "notcli" << "cliaux" << "clitipo";
  if (g.empleados) t << "Empleados";
  if (g.conceptos) t << "Conceptos" << "Conceexp";
  if (g.asignados) t << "Lineas" << "LinAux";
  if (g.gestiones) t << "Gestiones" << "GestAux";
  if (g.tarifas) t << "Tarifas";
  return t;
}

Casillas ActualizaCasillas(Grupos& g) {
  if (!g.conceptos) g.asignados = g.tarifas = false;
  Casillas c;
  c.asignadosActiva = g.conceptos;
  c.tarifasActiva = g.gestiones && g.conceptos;
  return c;
}

QString CompruebaOrigen(const QString& texto, std::int32_t empresaAbierta) {
  const QString t = texto.trimmed();
  static const QRegularExpression digitos(QStringLiteral("^\\d{1,4}$"));
  if (t.isEmpty() || (digitos.match(t).hasMatch() && t.toInt() == 0))
    return QStringLiteral("Debe seleccionar la empresa Origen.");
  if (!digitos.match(t).hasMatch()) return QString::fromUtf8("El código de la empresa origen sólo lleva cifras.");
  if (t.toInt() == empresaAbierta)
    return QString::fromUtf8("La empresa origen no puede ser la empresa abierta: sus datos se perderían.");
  return {};
}

void CopiaTabla(db::Connection& empresa, const QString& tabla, std::int32_t origen) {
  QStringList columnas;
  // A record's identity is not copied: a row copied is a record of this
  // company, new, and takes one of its own.
  const QString identidad = db::identityColumn(tabla);
  for (const db::ColumnInfo& c : empresa.columns(tabla))
    if (c.name.compare(identidad, Qt::CaseInsensitive) != 0) columnas << c.name;
  const QString lista = columnas.join(',');
  for (const QString& sql : {"DELETE FROM " + tabla, "INSERT INTO " + tabla + " (" + lista + ") SELECT " + lista +
                                                         " FROM TnEmp" + QString::number(origen) + ".dbo." + tabla}) {
    try {
      empresa.execute(sql);
    } catch (const db::Error& e) {
      ModSQL::MuestraErrorSentencia(e, sql);
      throw;
    }
  }
}

Fin ImportaDatos(db::Connection& empresa, db::Connection& empresas, std::int32_t empresaAbierta, std::int32_t origen,
                 const Grupos& g) {
  GuardaMantenimiento::Guarda guarda(empresas, empresaAbierta);
  if (!guarda.concedida()) return Fin::Ocupada;
  const QStringList tablas = Tablas(g);
  // The source catalog reached once before the transaction (the embedded
  // engine attaches it then, which it cannot do inside one); no row is read.
  if (!tablas.isEmpty()) {
    const QString sql = "SELECT 1 FROM TnEmp" + QString::number(origen) + ".dbo." + tablas.first() + " WHERE 1 = 0";
    try {
      empresa.query(sql);
    } catch (const db::Error& e) {
      ModSQL::MuestraErrorSentencia(e, sql);
      throw;
    }
  }
  db::Transaction t(empresa);
  for (const QString& tabla : tablas) CopiaTabla(empresa, tabla, origen);
  t.commit();
  return Fin::Hecho;
}

}  // namespace ImpEmpresa
