// Deletion of an invoice with everything that hangs on it, and its payment state.

#include "collections/Enganches.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"

namespace RutComu {

const std::vector<TablaDeLaDuderea>& TablasDeLaDuderea() {
  static const std::vector<TablaDeLaDuderea> t = {
      {"CabFac", "borra"},          {"LinFac", "borra"},          {"LinFacAux", "borra"},
      {"FicMov", "borra"},          {"DatFacAux", "borra"},       {"Entregas", "borra"},
      {"CabAlb", "libera"},         {"CargosCli", "libera"},      {"CargosCliHist", "libera"},
      {"Expedien", "libera"},       {"CajaEmp", "libera"},        {"SoporteAgr", "rechaza"},
      {"SoporteHistAgr", "rechaza"},
      {"ErrContables", "borra"},
  };
  return t;
}

QString MotivoNoBorrarDuderea(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer) {
  const QString no = QStringLiteral("La Duderea no se puede borrar. ");
  const QVariantList clave = {numero, serie, int(ejer)};
  // A rectifying invoice names the one it rectifies: that reference is part
  // of a document already issued, so the rectified invoice stays.
  {
    const db::RecordsetPtr rs =
        c.query("SELECT Fac_cod, Serie, Ejer FROM CabFac WHERE Fac_NumFacRecti = ? AND Fac_SerRecti = ? "
                "AND Fac_EjerRecti = ? ORDER BY Ejer, Serie, Fac_cod",
                clave);
    if (!rs->eof())
      return no + QStringLiteral("La rectifica la Duderea Nº: ") + rs->value("Serie").toString().trimmed() + "/" +
             QString::number(rs->value("Fac_cod").toInt()) + "/" + QString::number(rs->value("Ejer").toInt());
  }
  // A remittance being prepared or already sent to the bank charges it.
  if (c.tableExists(QStringLiteral("SoporteAgr"))) {
    const db::RecordsetPtr rs =
        c.query("SELECT COUNT(*) FROM SoporteAgr WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?", clave);
    if (rs->value(0).toInt() > 0) return no + QStringLiteral("Está en el soporte de la remesa que se prepara.");
  }
  if (c.tableExists(QStringLiteral("SoporteHistAgr"))) {
    const db::RecordsetPtr rs =
        c.query("SELECT COUNT(*) FROM SoporteHistAgr WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?", clave);
    if (rs->value(0).toInt() > 0) return no + QStringLiteral("Se cobró en una remesa enviada al banco.");
  }
  return {};
}

void LiberaLoQueNombraLaDuderea(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer) {
  const int anio = ejer;
  const QVariantList clave = {numero, serie, anio};
  // The case files it invoiced go back to finished and not invoiced, their
  // invoiced lines pending again, so they can be invoiced anew; found before
  // the lines go (a case file's series may differ from the invoice's when it
  // was billed to the client's series, its lines name it then).
  const QString susExpedientes =
      "Exp_nfac = ? AND Exp_FacEjer = ? AND Exp_est = 2 AND (Exp_Serie = ? OR Exp_num IN "
      "(SELECT Lin_exp FROM LinFac WHERE fac_cod = ? AND serie = ? AND ejer = ?))";
  const QVariantList expedientes = {QString::number(numero), anio, serie, numero, serie, anio};
  c.execute("UPDATE LinExp SET Lin_lest = '1' WHERE Lin_lest = '2' AND Exp_num IN (SELECT Exp_num FROM Expedien "
            "WHERE " + susExpedientes + ")",
            expedientes);
  c.execute("UPDATE Expedien SET Exp_est = 1, Exp_nfac = '0', Exp_FacEjer = 0 WHERE " + susExpedientes, expedientes);
  // The cash entries that named it keep their money and no longer name it.
  c.execute("UPDATE CajaEmp SET CEm_Fac = 0, CEm_FacSerie = '', CEm_FacEjer = 0 "
            "WHERE CEm_Fac = ? AND CEm_FacSerie = ? AND CEm_FacEjer = ?",
            clave);
  // The charges' history, given back as the charges are.
  c.execute("UPDATE CargosCliHist SET Car_SerFac = '', Car_NFac = '', Ejer = '', Car_Estado = Car_EstadoAnt "
            "WHERE Car_SerFac = ? AND Car_NFac = ? AND Ejer = ?",
            {serie, QString::number(numero), QString::number(anio)});
  // What the posting run noted against it: the invoice window shows it for
  // the invoice of that number, which would otherwise be the next one.
  c.execute("DELETE FROM ErrContables WHERE NFac = ? AND Serie = ? AND Ejer = ?", clave);
}

QString BorraDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  db::Connection& c = detail::empresa();
  const int anio = ejer;
  const QVariantList clave = {numero, serie, anio};
  // One unit: a failure half-way leaves the invoice whole.
  std::optional<db::Transaction> tr;
  if (!c.inTransaction()) tr.emplace(c, db::UnitKind::Write, std::source_location::current());
  // Judged inside the unit, so what another workstation added meanwhile counts.
  if (QString motivo = MotivoNoBorrarDuderea(c, numero, serie, ejer); !motivo.isEmpty()) return motivo;
  LiberaLoQueNombraLaDuderea(c, numero, serie, ejer);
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
  return {};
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
