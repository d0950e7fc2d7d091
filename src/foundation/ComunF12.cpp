#include "foundation/ComunF12.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

namespace ComunF12 {

bool FechaCierreCaja(db::Connection& conexion, const QDate& fecha, QDate& cierre) {
  cierre = db::emptyDate();
  auto rs = conexion.query("SELECT FCierre FROM Caja WHERE caj_oper = 'C' AND FCierre >= ? ORDER BY FCierre" +
                               db::limit(1),
                           {QDateTime(fecha, QTime(0, 0))});
  if (!rs->eof()) cierre = TorRCom::FechaNoNula(rs->value(0)).date();
  return cierre.isValid() && cierre != db::emptyDate();
}

bool FechaCierreCaja(const QDate& fecha, QDate& cierre) {
  return FechaCierreCaja(MMain::ConexionBDEmpresa(), fecha, cierre);
}

bool BorraVehiculo(db::Connection& conexion, const QString& matricula) {
  // question icon, Yes and No, No preselected
  if (seam::message(QString::fromUtf8("¿ Está seguro de borrar el vehículo actual ?"), 4 + 32 + 256,
                    MMain::TituloAplicacion) != seam::Yes)
    return false;
  QString usado;
  {
    // The users of the plate are looked at inside the deleting transaction,
    // so a case file recorded meanwhile by another workstation is seen.
    db::Transaction t(conexion);
    conexion.lockNumbering(QStringLiteral("Referen"));
    auto rs = conexion.query(QStringLiteral("SELECT Exp_num FROM Expedien WHERE Exp_ref = ? "
                                            "UNION ALL SELECT Mat_Exp AS Exp_num FROM DocMat WHERE Mat_MatVAnt = ?"),
                             {matricula, matricula});
    if (!rs->eof()) {
      usado = TorRCom::TextoNoNulo(rs->value(0));
      t.rollback();
    } else {
      conexion.execute(QStringLiteral("DELETE FROM Referen WHERE Ref_cod = ?"), {matricula});
      conexion.execute(QStringLiteral("DELETE FROM FichaITV WHERE Matricula = ?"), {matricula});
      t.commit();
      return true;
    }
  }
  seam::message(QString::fromUtf8("El Vehículo no se puede borrar. ") + "\r\n" +
                    QString::fromUtf8("Se esta utilizando en el Expediente: ") + usado,
                64, MMain::TituloAplicacion);
  return false;
}

bool BorraVehiculo(const QString& matricula) { return BorraVehiculo(MMain::ConexionBDEmpresa(), matricula); }

}  // namespace ComunF12
