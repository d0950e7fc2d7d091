#include "invoicing/masters/Conceptos.h"

#include "foundation/Estado.h"

namespace Conceptos {

const QStringList& ColumnasGrabadas() {
  static const QStringList c = {"con_des",    "con_esp",    "con_per",      "con_imp1",     "con_imp2", "con_iva",
                                "Con_Supli",  "Con_CtaCtb", "Con_StockMin", "Con_StockMax", "Con_DesLA"};
  return c;
}

namespace {
// The saved columns as the concepts window captions their boxes.
std::vector<std::pair<QString, QString>> Titulos() {
  return {{"con_des", "Descripción"}, {"con_esp", "Esp."},           {"con_per", "Per."},
          {"con_imp1", "Precio 1"},   {"con_imp2", "Precio 2"},      {"con_iva", MMain::EmpresaIgic ? "IGIC" : "IVA"},
          {"Con_Supli", "SP"},        {"Con_CtaCtb", "Cta Ctbl"},    {"Con_StockMin", "Stock Min"},
          {"Con_StockMax", "Stock Max"}, {"Con_DesLA", "Descripción completa"}};
}
}  // namespace

void Graba(const Concepto& c, bool anadiendo, bool copiaCuenta, const db::Record& cargado) {
  auto& bd = MMain::ConexionBDEmpresa();
  db::Transaction t(bd);
  const db::Params valores{c.con_des,     c.con_esp,      c.con_per,      c.con_imp1,  c.con_imp2, c.con_iva,
                           c.Con_Supli,   c.Con_CtaCtb,   c.Con_StockMin, c.Con_StockMax, c.Con_DesLA, c.con_cod};
  if (anadiendo)
    bd.execute("INSERT INTO Conceptos (con_des, con_esp, con_per, con_imp1, con_imp2, con_iva, Con_Supli, "
               "Con_CtaCtb, Con_StockMin, Con_StockMax, Con_DesLA, con_cod) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
               valores);
  else {
    // The record save; with no `cargado` every column is written.
    db::Record editado;
    for (int i = 0; i < ColumnasGrabadas().size(); ++i) editado.emplace_back(ColumnasGrabadas()[i], valores[i]);
    const db::RecordSave r =
        db::saveRecord(bd, {QStringLiteral("Conceptos"), QStringLiteral("con_cod = ?"), {c.con_cod}}, cargado, editado);
    const QString concepto = "El concepto " + QString::number(c.con_cod);
    if (r.outcome == db::RecordSave::Missing)
      throw db::Error(db::kErrCommand, concepto + " ya no existe: se ha borrado desde otro puesto.\n\n"
                                                  "No se ha grabado nada.");
    if (r.outcome == db::RecordSave::Conflict)
      throw db::Error(db::kErrCommand, db::textoModificadoPorOtro(concepto, db::captionsOf(r.conflicts, Titulos())));
  }
  if (!anadiendo)
    bd.execute("UPDATE Lineas SET lin_des = ?, Lin_DesLA = ? WHERE con_cod = ?", {c.con_des, c.Con_DesLA, c.con_cod});
  if (copiaCuenta)
    bd.execute("UPDATE LinFac SET Fac_ctaImp = ? WHERE Con_cod = ? AND EXISTS (SELECT 1 FROM CabFac WHERE "
               "CabFac.Serie = LinFac.Serie AND CabFac.Ejer = LinFac.Ejer AND CabFac.Fac_cod = LinFac.Fac_cod "
               "AND (CabFac.Fac_EstCon IS NULL OR CabFac.Fac_EstCon <> 'C'))",
               {c.Con_CtaCtb, c.con_cod});
  t.commit();
}

bool AsignadoAClientes(std::int32_t codigo) {
  return !MMain::ConexionBDEmpresa().query("SELECT con_cod FROM Lineas WHERE con_cod = ?", {codigo})->eof();
}

void Borra(std::int32_t codigo) {
  MMain::ConexionBDEmpresa().execute("DELETE FROM Conceptos WHERE con_cod = ?", {codigo});
}

QString CondicionIngresos(const QString& aplicacion) {
  QStringList prefijos;
  if (aplicacion == "O") {
    for (const char* p : {"700", "720", "750", "752", "754", "800", "830", "855"})
      prefijos << QString("left(may_cuenta,3) ='%1'").arg(p);
  } else {
    for (const char* p : {"440", "550", "551", "552", "554", "555", "561", "566"})
      prefijos << QString("left(may_cuenta,3) ='%1'").arg(p);
    prefijos << "left(may_cuenta,1) ='7'";
  }
  return prefijos.join(" or ");
}

}  // namespace Conceptos
