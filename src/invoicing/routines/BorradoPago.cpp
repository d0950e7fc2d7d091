// Deletion of an invoice with everything that hangs on it, and its payment state.

#include "collections/Enganches.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"

#include <functional>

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

SeleccionDudereas LaDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  return {QStringLiteral("sel.Fac_cod = ? AND sel.Serie = ? AND sel.Ejer = ?"), {numero, serie, int(ejer)}};
}

namespace {
// The keys of the selected invoices as `columnas` (expressions on `sel`), for
// a row-value IN: the selection is read once, whatever the table's size, also
// where the table keeps the number or the year as a text.
QString LasSeleccionadas(const SeleccionDudereas& s, const QString& columnas, const QString& junta = {}) {
  return "(SELECT " + columnas + " FROM CabFac sel " + junta + "WHERE " + s.condicion + ")";
}

// Whether `a` (series, number) comes before `b` in the order the invoices are
// judged.
bool Antes(const DudereaRechazada& a, const DudereaRechazada& b) {
  const int porSerie = QString::compare(a.serie.trimmed(), b.serie.trimmed());
  return porSerie != 0 ? porSerie < 0 : a.numero < b.numero;
}
}  // namespace

DudereaRechazada PrimeraQueNoSePuedeBorrar(db::Connection& c, const SeleccionDudereas& s) {
  const QString no = QStringLiteral("La Duderea no se puede borrar. ");
  DudereaRechazada primera;
  // Of each kind, the first selected invoice it stops; of those, the first in
  // order, and for one stopped by several, the reason asked first.
  const auto toma = [&](const db::RecordsetPtr& rs, const std::function<QString()>& motivo) {
    if (rs->eof()) return;
    DudereaRechazada esta{rs->value("SelCod").toInt(), rs->value("SelSerie").toString(), {}};
    if (!primera.motivo.isEmpty() && !Antes(esta, primera)) return;
    esta.motivo = no + motivo();
    primera = esta;
  };
  // A rectifying invoice names the one it rectifies: that reference is part
  // of a document already issued, so the rectified invoice stays.
  {
    const db::RecordsetPtr rs =
        c.query("SELECT sel.Fac_cod AS SelCod, sel.Serie AS SelSerie, r.Fac_cod, r.Serie, r.Ejer "
                "FROM CabFac r JOIN CabFac sel ON sel.Fac_cod = r.Fac_NumFacRecti AND sel.Serie = r.Fac_SerRecti "
                "AND sel.Ejer = r.Fac_EjerRecti WHERE " + s.condicion +
                    " ORDER BY sel.Serie, sel.Fac_cod, r.Ejer, r.Serie, r.Fac_cod",
                s.parametros);
    toma(rs, [&] {
      return QStringLiteral("La rectifica la Duderea Nº: ") + rs->value("Serie").toString().trimmed() + "/" +
             QString::number(rs->value("Fac_cod").toInt()) + "/" + QString::number(rs->value("Ejer").toInt());
    });
  }
  // A remittance being prepared or already sent to the bank charges it.
  const auto enRemesa = [&](const QString& tabla, const QString& motivo) {
    if (!c.tableExists(tabla)) return;
    const db::RecordsetPtr rs =
        c.query("SELECT sel.Fac_cod AS SelCod, sel.Serie AS SelSerie FROM " + tabla + " a JOIN CabFac sel "
                "ON sel.Fac_cod = a.Fac_cod AND sel.Serie = a.Serie AND sel.Ejer = a.Ejer WHERE " + s.condicion +
                    " ORDER BY sel.Serie, sel.Fac_cod",
                s.parametros);
    toma(rs, [&] { return motivo; });
  };
  enRemesa(QStringLiteral("SoporteAgr"), QStringLiteral("Está en el soporte de la remesa que se prepara."));
  enRemesa(QStringLiteral("SoporteHistAgr"), QStringLiteral("Se cobró en una remesa enviada al banco."));
  return primera;
}

QString MotivoNoBorrarDuderea(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer) {
  return PrimeraQueNoSePuedeBorrar(c, LaDuderea(numero, serie, ejer)).motivo;
}

void LiberaLoQueNombranLasDudereas(db::Connection& c, const SeleccionDudereas& s) {
  const QString numero = QStringLiteral("CAST(sel.Fac_cod AS VARCHAR(20))");
  // The case files it invoiced go back to finished and not invoiced, their
  // invoiced lines pending again, so they can be invoiced anew; found before
  // the lines go (a case file's series may differ from the invoice's when it
  // was billed to the client's series, its lines name it then). The invoice's
  // number is kept as a text there.
  const QString susExpedientes =
      "Expedien.Exp_est = 2 AND ((Expedien.Exp_nfac, Expedien.Exp_FacEjer, Expedien.Exp_Serie) IN " +
      LasSeleccionadas(s, numero + ", sel.Ejer, sel.Serie") +
      " OR (Expedien.Exp_nfac, Expedien.Exp_FacEjer, Expedien.Exp_num) IN " +
      LasSeleccionadas(s, numero + ", sel.Ejer, LinFac.Lin_exp",
                       "JOIN LinFac ON LinFac.fac_cod = sel.Fac_cod AND LinFac.serie = sel.Serie AND LinFac.ejer = "
                       "sel.Ejer ") +
      ")";
  const QVariantList dosVeces = s.parametros + s.parametros;
  // The lines it billed, by its identity (LinExp.Lin_FacId): a line another
  // invoice billed stays billed. A line an older program billed names no
  // invoice (or one no invoice standing carries): those go back by their case
  // file, as that program gives them back.
  c.execute("UPDATE LinExp SET Lin_lest = '1', Lin_FacId = NULL WHERE Lin_lest = '2' AND (Lin_FacId IN " +
                LasSeleccionadas(s, QStringLiteral("sel.Fac_RegId")) +
                " OR ((Lin_FacId IS NULL OR NOT EXISTS (SELECT 1 FROM CabFac f WHERE f.Fac_RegId = LinExp.Lin_FacId)) "
                "AND Exp_num IN (SELECT Exp_num FROM Expedien WHERE " + susExpedientes + ")))",
            s.parametros + dosVeces);
  c.execute("UPDATE Expedien SET Exp_est = 1, Exp_nfac = '0', Exp_FacEjer = 0 WHERE " + susExpedientes, dosVeces);
  // The cash entries that named it keep their money and no longer name it.
  c.execute("UPDATE CajaEmp SET CEm_Fac = 0, CEm_FacSerie = '', CEm_FacEjer = 0 "
            "WHERE (CEm_Fac, CEm_FacSerie, CEm_FacEjer) IN " + LasSeleccionadas(s, "sel.Fac_cod, sel.Serie, sel.Ejer"),
            s.parametros);
  // The charges' history, given back as the charges are (number and year
  // kept as texts).
  c.execute("UPDATE CargosCliHist SET Car_SerFac = '', Car_NFac = '', Ejer = '', Car_Estado = Car_EstadoAnt "
            "WHERE (Car_SerFac, Car_NFac, Ejer) IN " +
                LasSeleccionadas(s, "sel.Serie, " + numero + ", CAST(sel.Ejer AS VARCHAR(20))"),
            s.parametros);
  // What the posting run noted against it: the invoice window shows it for
  // the invoice of that number, which would otherwise be the next one.
  c.execute("DELETE FROM ErrContables WHERE (NFac, Serie, Ejer) IN " +
                LasSeleccionadas(s, "sel.Fac_cod, sel.Serie, sel.Ejer"),
            s.parametros);
}

void LiberaLoQueNombraLaDuderea(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer) {
  LiberaLoQueNombranLasDudereas(c, LaDuderea(numero, serie, ejer));
}

QString BorraDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer, const db::Record& leida) {
  if (leida.empty()) return {};  // no invoice stood under the number when it was read: nothing to delete
  db::Connection& c = detail::empresa();
  const int anio = ejer;
  const QVariantList clave = {numero, serie, anio};
  // One unit: a failure half-way leaves the invoice whole.
  std::optional<db::Transaction> tr;
  if (!c.inTransaction()) tr.emplace(c, db::UnitKind::Write, std::source_location::current());
  // The invoice held first, by the identity read: another invoice given the
  // number since stays; then judged under that hold, so what another
  // workstation added meanwhile (a remittance being prepared) counts.
  const db::RecordDeletion d = db::deleteRecord(c, PadreDuderea(serie, ejer, numero, leida), [&] {
    if (QString motivo = MotivoNoBorrarDuderea(c, numero, serie, ejer); !motivo.isEmpty()) return motivo;
    LiberaLoQueNombraLaDuderea(c, numero, serie, ejer);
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
    return QString();
  });
  if (!d) return d.refusal;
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
