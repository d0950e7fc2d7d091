#include "traffic/vehicledata/ClsVehiculos.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

namespace {

QVariant valor(const QString& v, int ancho) {
  const QString t = ancho < 0 ? v : TorRCom::CortaTexto(v, ancho);
  return QVariant(t.isNull() ? QString(QLatin1String("")) : t);
}
QVariant valor(double v, int) { return QVariant(v); }
QVariant valor(std::int16_t v, int) { return QVariant(int(v)); }
QVariant valor(std::uint8_t v, int) { return QVariant(int(v)); }
QVariant valor(const QDate& v, int) {
  // the zero date and every date of 1900 or earlier: the empty date
  if (!v.isValid() || v.year() <= 1900) return QVariant(db::emptyDate());
  return QVariant(v);
}

}  // namespace

const std::vector<QString>& ClsVehiculos::Columnas() {
#define CLSVEHICULOS_NOMBRE(nombre, tipo, ancho) QStringLiteral(#nombre),
  static const std::vector<QString> c{CLSVEHICULOS_CAMPOS(CLSVEHICULOS_NOMBRE)};
#undef CLSVEHICULOS_NOMBRE
  return c;
}

std::vector<QVariant> ClsVehiculos::ValoresGrabacion() const {
#define CLSVEHICULOS_VALOR(nombre, tipo, ancho) valor(nombre, ancho),
  return {CLSVEHICULOS_CAMPOS(CLSVEHICULOS_VALOR)};
#undef CLSVEHICULOS_VALOR
}

bool ClsVehiculos::GrabarVehiculo() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const auto& columnas = Columnas();
  QStringList marcas;
  for (std::size_t i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  const QString sql = "INSERT INTO Referen (" + QStringList(columnas.begin(), columnas.end()).join(',') +
                      ") VALUES (" + marcas.join(',') + ")";
  db::Params p;
  for (const QVariant& v : ValoresGrabacion()) p.push_back(v);
  bool existe = false;
  try {
    // The test and the insert under one lock: two workstations saving the
    // same new plate at once leave one row.
    db::NestedTransaction t(c);
    c.lockNumbering(QStringLiteral("Referen"));
    existe = !c.query(QStringLiteral("SELECT Ref_cod FROM Referen WHERE Ref_cod = ?"), {Ref_cod})->eof();
    if (!existe) {
      c.execute(sql, p);
      t.commit();
    }
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
  if (existe) {
    // Inside a caller's unit of work (the card import) it is told once that
    // unit has ended.
    const QString texto = QString::fromUtf8("Ya existe un vehículo con código: ") + Ref_cod;
    db::afterWriteUnits([texto] { seam::message(texto, 64); });
    return false;
  }
  return true;
}
