// Deletion of an invoice with everything that hangs on it, and its payment state.

#include "collections/Enganches.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"

namespace RutComu {

void BorraDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  db::Connection& c = detail::empresa();
  const int anio = ejer;
  const QVariantList clave = {numero, serie, anio};
  // One unit: a failure half-way leaves the invoice whole.
  std::optional<db::Transaction> tr;
  if (!c.inTransaction()) tr.emplace(c, db::UnitKind::Write, std::source_location::current());
  c.execute("DELETE FROM CabFac WHERE fac_cod = ? AND serie = ? AND ejer = ?", clave);
  c.execute("DELETE FROM LinFac WHERE fac_cod = ? AND serie = ? AND ejer = ?", clave);
  c.execute("DELETE FROM LinfacAux WHERE fac_cod = ? AND serie = ? AND ejer = ?", clave);
  c.execute("DELETE FROM FicMov WHERE FM_NumFac = ? AND Serie = ? AND Ejer = ?", clave);
  // Payments made on the invoice itself.
  c.execute("DELETE FROM Entregas WHERE Ent_Fac = ? AND ent_facser = ? AND Ent_facejer = ? "
            "AND ISNULL(Ent_Exp,0) = 0 AND ISNULL(Ent_NAlb,0) = 0",
            clave);
  c.execute("DELETE FROM DatFacAux WHERE Dfa_Cod = ? AND Serie = ? AND ejer = ?", clave);
  // Payments of case files and delivery notes that went into this invoice. A
  // case-file payment holds the invoice's year; a delivery-note payment holds
  // the note's year, which it keeps, so it is found through the notes
  // invoiced into this invoice (before they are set back below).
  c.execute("UPDATE Entregas SET Ent_Fac = 0, Ent_facSer = '', Ent_FacEjer = 0 "
            "WHERE Ent_Fac = ? AND ent_facser = ? AND Ent_FacEjer = ? "
            "AND ISNULL(Ent_NAlb,0) = 0 AND ISNULL(Ent_Exp,0) <> 0",
            clave);
  c.execute("UPDATE Entregas SET Ent_Fac = 0, Ent_facSer = '' "
            "WHERE Ent_Fac = ? AND ent_facser = ? AND ISNULL(Ent_NAlb,0) <> 0 "
            "AND EXISTS (SELECT 1 FROM CabAlb WHERE CabAlb.Alb_Tipo = 'A' "
            "AND CabAlb.Alb_Cod = Entregas.Ent_NAlb AND CabAlb.Ejer = Entregas.Ent_FacEjer "
            "AND CabAlb.Alb_NFac = ? AND CabAlb.alb_serie = ? AND CabAlb.Alb_EjerFac = ?)",
            {numero, serie, numero, serie, anio});
  c.execute("UPDATE CabAlb SET Alb_Estado = 0, Alb_nfac = 0, Alb_EjerFac = 0 "
            "WHERE Alb_NFac = ? AND alb_serie = ? AND Alb_EjerFac = ?",
            clave);
  // Client charges back to the state they had before they were invoiced (the
  // invoice's number and year are kept as texts there).
  const db::RecordsetPtr cargos =
      c.query("SELECT Car_lin FROM CargosCli WHERE Car_SerFac = ? AND Car_NFac = ? AND Ejer = ?",
              {serie, QString::number(numero), QString::number(anio)});
  for (; !cargos->eof(); cargos->moveNext())
    c.execute("UPDATE CargosCli SET Car_SerFac = '', Car_NFac = '', Ejer = '', Car_Estado = Car_EstadoAnt "
              "WHERE Car_lin = ?",
              {cargos->value("Car_lin")});
  if (tr) tr->commit();
}

EstadoPago DecideEstadoPago(double total, double entregas, const QString& anterior) {
  EstadoPago e;
  e.entregas = entregas;
  if (entregas == 0 && anterior != "PAGADA") {
    e.estado = anterior;
  } else if (anterior == "PAGADA" && total + entregas == 0) {
    e.estado = "DEVUELTA";
    e.entregas = 0;
  } else {
    e.estado = total - entregas <= 0.3 ? "PAGADA" : "DEBIDA";
  }
  e.grabaEntregas = total != 0 && entregas != 0;
  return e;
}

void ActualizaEstadoPago(std::int32_t numero, const QString& serie, std::int16_t ejer, double total,
                         double entregas, const QString& anterior) {
  const EstadoPago e = DecideEstadoPago(total, entregas, anterior);
  if (e.grabaEntregas)
    detail::empresa().execute("UPDATE CabFac SET fac_est = ?, fac_ent = ? WHERE Fac_cod = ? AND serie = ? AND ejer = ?",
                              {e.estado, e.entregas, numero, serie, int(ejer)});
  else
    detail::empresa().execute("UPDATE CabFac SET fac_est = ? WHERE Fac_cod = ? AND serie = ? AND ejer = ?",
                              {e.estado, numero, serie, int(ejer)});
  collections::AvisaDudereaCambiada(detail::empresa(), numero, serie, ejer);
}

void ActualizaPagoDesdeCaja(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  const QString sql = "SELECT Fac_Tot, Fac_est, Fac_Ent FROM CabFac WHERE Serie = ? AND Fac_cod = ? AND Ejer = ?";
  const QVariantList clave = {serie, numero, int(ejer)};
  QString anterior;
  {
    const db::RecordsetPtr rs = detail::empresa().query(sql, clave);
    if (!rs->eof()) anterior = rs->value("Fac_est").toString();
  }
  ActualizaTotalesDuderea(numero, serie, ejer, false, "-1");
  const db::RecordsetPtr rs = detail::empresa().query(sql, clave);
  if (rs->eof()) return;
  ActualizaEstadoPago(numero, serie, ejer, detail::numero(rs->value("Fac_Tot")), detail::numero(rs->value("Fac_Ent")),
                      anterior);
}

}  // namespace RutComu
