#include "invoicing/masters/ClsControlStock.h"

#include "invoicing/routines/ConexionFactura.h"
#include "ui/dialogs/ModMsgBox.h"

namespace {

// The concept code of the summaries, read as the short whole number the
// statements have always taken; a text that is no number gives 0.
int codigoCorto(const QString& texto) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  return ok ? std::int16_t(n) : 0;
}

}  // namespace

QString ClsControlStock::ColumnaNumero(const QString& tipo) {
  if (tipo == "A") return QStringLiteral("FM_NumAlb");
  if (tipo == "P") return QStringLiteral("FM_NumPed");
  return QStringLiteral("FM_NumFac");
}

void ClsControlStock::ejecuta(const QString& sql, const QVariantList& params) {
  RutComu::detail::ejecutaCadena(sql, params, true);
}

bool ClsControlStock::ConStock(std::int32_t Conce) {
  const db::RecordsetPtr rs =
      RutComu::detail::consultaCadena("Select Con_per From Conceptos Where Con_per='K' and Con_Cod=?", {Conce});
  return !rs->eof();
}

bool ClsControlStock::ExisteMovimiento() {
  const db::RecordsetPtr rs = RutComu::detail::consultaCadena(
      "Select Ejer From FicMov Where Ejer=? AND Serie=? AND FM_Lin=? AND " + columnaNumero() + "=?",
      {int(Ejer), Serie, Lin, Numero});
  return !rs->eof();
}

void ClsControlStock::GestionaStock() {
  if (!(EsDeStock ? *EsDeStock : ConStock(ConCod))) return;
  const bool existe = Accion == "M" && ExisteMovimiento();
  const bool salida = Tipo != "P";
  if ((Accion == "A" && Uds != 0) || (Accion == "M" && !existe)) {
    ejecuta(
        "Insert Into FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal, "
        "FM_Fec) VALUES (?,?,?,?,?,?,?,?,?,?)",
        {int(Ejer), Serie, Tipo == "A" ? Numero : 0, Tipo == "F" ? Numero : 0, Tipo == "P" ? Numero : 0, ConCod,
         Lin, salida ? 0.0 : Uds, salida ? Uds : 0.0, RutComu::detail::fechaE(Fec)});
  } else if (Accion == "B") {
    QString sql = "Delete From FicMov Where Ejer=? AND Serie=? ";
    QVariantList p = {int(Ejer), Serie};
    if (Lin > 0) {
      sql += "AND FM_Lin=? ";
      p << Lin;
    }
    sql += "AND " + columnaNumero() + "=?";
    p << Numero;
    ejecuta(sql, p);
  } else if (Accion == "M") {
    ejecuta("Update FicMov set FM_Ent=?, FM_Sal=?, FM_Fec=? Where Ejer=? AND Serie=? AND FM_Lin=? AND " +
                columnaNumero() + "=?",
            {salida ? 0.0 : Uds, salida ? Uds : 0.0, RutComu::detail::fechaE(Fec), int(Ejer), Serie, Lin, Numero});
  }
}

void ClsControlStock::BorraStock() {
  ejecuta("Delete From FicMov Where Ejer=? AND Serie=? AND " + columnaNumero() + "=?", {int(Ejer), Serie, Numero});
}

double ClsControlStock::DameStock(std::int32_t Conce) {
  if (!ConStock(Conce)) return 0;
  const db::RecordsetPtr rs = RutComu::detail::consultaCadena(
      "SELECT (Sum(FM_Ent) - Sum(FM_Sal)) as Stock FROM FicMov Where FM_ConCod=?", {Conce});
  return rs->eof() ? 0 : RutComu::detail::numero(rs->value("Stock"));
}

void ClsControlStock::BorraRangos() {}

QString ClsControlStock::DameMovimientos(const QDate& FecIni, const QDate& FecFin, const QString& Conce) {
  const bool uno = Conce != "*" && Conce != "T";
  const QString codigo = QString::number(codigoCorto(Conce));
  QString sql =
      "SELECT C.ConCod, C.Conce, COALESCE(M.Ent,0) AS Ent, COALESCE(M.Sal,0) AS Sal, C.Stock, C.StkMin, "
      "C.StkMax, CASE WHEN C.StkMax - C.Stock > 0 THEN C.StkMax - C.Stock ELSE 0 END AS Pedir, "
      "CASE WHEN C.Stock > C.StkMin THEN '' ELSE '*' END AS Marca "
      "FROM (SELECT Con_Cod AS ConCod, Con_Des AS Conce, Sum(FM_Ent-FM_Sal) AS Stock, "
      "Con_StockMin AS StkMin, Con_StockMax AS StkMax FROM FicMov INNER JOIN Conceptos "
      "ON FicMov.FM_ConCod = Conceptos.Con_Cod WHERE Con_Per = 'K' "
      "GROUP BY Con_Cod, Con_Des, Con_StockMin, Con_StockMax ";
  if (uno) sql += "Having Con_Cod =" + codigo + " ";
  sql += ") C LEFT JOIN (SELECT FM_Concod AS ConCod, Sum(FM_Ent) AS Ent, Sum(FM_Sal) AS Sal FROM FicMov "
         "WHERE FM_Fec >= " + db::dateLiteral(FecIni) + " AND FM_Fec <= " + db::dateLiteral(FecFin) +
         " GROUP BY FM_Concod ";
  if (uno) sql += "Having FM_ConCod =" + codigo + " ";
  sql += ") M ON C.ConCod = M.ConCod ";
  if (Conce == "*") sql += "Where C.Stock<=C.StkMin ";
  sql += "Order by C.ConCod";
  return sql;
}

QString ClsControlStock::DameMovimientosConce(const QDate& FecIni, const QDate& FecFin, const QString& Conce) {
  return "SELECT FM_Fec AS Fec, FM_NumAlb AS Alb, CASE WHEN FM_NumFac = 0 THEN '' ELSE " +
         db::concat({"Serie", "'/'", "CAST(FM_NumFac AS VARCHAR(12))"}) +
         " END AS Fac, FM_NumPed AS AlbProv, Sum(FM_Ent) AS Ent, Sum(FM_Sal) AS Sal FROM FicMov "
         "WHERE FM_Concod = " + QString::number(codigoCorto(Conce)) +
         " GROUP BY ejer, Serie, FM_Concod, FM_Fec, FM_NumAlb, FM_NumFac, FM_NumPed "
         "HAVING FM_Fec >= " + db::dateLiteral(FecIni) + " AND FM_Fec <= " + db::dateLiteral(FecFin) +
         " ORDER BY Fec, Sal, Ent";
}

QString ClsControlStock::TextoRefusa(const QString& accion, bool VDAlb) {
  QString m = QStringLiteral("La duderea viene de un ") + (VDAlb ? "Albarán" : "Expediente") + "." + "\r\n\r\n";
  if (accion == "A")
    m += QStringLiteral("No se pueden añadir conceptos sujetos a control de stock.");
  else
    m += QStringLiteral("El concepto seleccionado no se puede ") + (accion == "M" ? "Modificar" : "Borrar") + "," +
         QStringLiteral("ya que está sujeto a control de stock.");
  return m + "\r\n";
}

bool ClsControlStock::MantenimientoLineas(std::int32_t Conce, const QString& accion, bool VDAlb, bool VDExp) {
  if (!VDAlb && !VDExp) return true;
  if (!ConStock(Conce)) return true;
  if (accion.isEmpty()) return false;
  ModMsgBox::MuestraMensaje(TextoRefusa(accion, VDAlb), 16, QString());
  return false;
}
