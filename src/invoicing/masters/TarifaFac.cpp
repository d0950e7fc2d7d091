#include "invoicing/masters/TarifaFac.h"

#include "db/RecordSave.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"

namespace TarifaFac {

namespace {
std::int32_t linea(db::Connection& bd, std::int32_t cliente, std::int32_t concepto) {
  auto rs = bd.query("Select Lin From TarifaFac Where Cli_cod= ? AND Con_cod= ?", {cliente, concepto});
  return rs->eof() ? 0 : rs->value(0).toInt();
}
}  // namespace

std::int32_t LineaTarifa(std::int32_t cliente, std::int32_t concepto) {
  return linea(MMain::ConexionBDEmpresa(), cliente, concepto);
}

std::int32_t Graba(const Tarifa& t, bool anadiendo, std::int32_t lin, const Tarifa* cargada) {
  auto& bd = MMain::ConexionBDEmpresa();
  db::Transaction tr(bd);
  bd.lockNumbering("TarifaFac");
  // Written holding the client: one deleted at another workstation meanwhile
  // gets no tariff under its code.
  db::requireParent(bd, ComunF12::PadreCliente(t.Cli_Cod, t.clienteLeido));
  const auto nombre = [](std::int32_t l) { return QString::fromUtf8("La línea de tarifas ") + QString::number(l); };
  if (anadiendo) {
    const std::int32_t existente = linea(bd, t.Cli_Cod, t.Con_Cod);
    // The pair's row the panel was loaded from, deleted meanwhile: not
    // written back.
    if (existente < 1 && cargada) throw db::Error(db::kErrCommand, db::textoPadreBorrado(nombre(lin)));
    if (existente < 1) {
      lin = bd.query("SELECT MAX(Lin) FROM TarifaFac")->value(0).toInt() + 1;
      bd.execute("INSERT INTO TarifaFac (Lin, Cli_Cod, Con_Cod, Importe, Iva, Suplido) VALUES (?,?,?,?,?,?)",
                 {lin, t.Cli_Cod, t.Con_Cod, t.Importe, t.Iva, t.Suplido});
      tr.commit();
      return lin;
    }
    // The pair has a row: the one the panel was loaded from is saved as a
    // modification of it; one another workstation inserted meanwhile is
    // not written over.
    if (!cargada || existente != lin) throw db::Error(db::kErrCommand, db::textoModificadoPorOtro(nombre(existente)));
  }
  if (!cargada) throw db::Error(db::kErrCommand, db::textoModificadoPorOtro(nombre(lin)));
  // Only what was changed here is written; a field another workstation
  // changed meanwhile is not written over.
  const auto fila = [](const Tarifa& x) {
    return db::Record{{"Cli_Cod", x.Cli_Cod}, {"Con_Cod", x.Con_Cod}, {"Importe", x.Importe},
                      {"Iva", x.Iva},         {"Suplido", x.Suplido}};
  };
  const db::RecordSave r = db::saveRecord(bd, {"TarifaFac", "Lin = ?", {lin}}, fila(*cargada), fila(t));
  if (r.outcome == db::RecordSave::Missing) throw db::Error(db::kErrCommand, db::textoPadreBorrado(nombre(lin)));
  if (r.outcome == db::RecordSave::Conflict) {
    const QStringList columnas = db::captionsOf(r.conflicts, {{QStringLiteral("Cli_Cod"), QStringLiteral("Código de Cliente")},
                                                              {QStringLiteral("Con_Cod"), QStringLiteral("Código Concepto")},
                                                              {QStringLiteral("Iva"), QStringLiteral("IVA")},
                                                              {QStringLiteral("Suplido"), QStringLiteral("Suplido")}});
    throw db::Error(db::kErrCommand, db::textoModificadoPorOtro(nombre(lin), columnas));
  }
  tr.commit();
  return lin;
}

void Borra(std::int32_t lin) { MMain::ConexionBDEmpresa().execute("DELETE FROM Tarifafac WHERE Lin = ?", {lin}); }

QString SqlTarifas(std::int32_t cliente, const QString& orden) {
  const QString f = cliente > 0 ? "Where Cli_Cod =" + QString::number(cliente) + " " : QString();
  return "Select Tar.Cli_Cod, NomCli, Tar.Con_Cod, Concepto, Importe, IVA, Suplido, Lin From "
         "(Select Cli_cod , Tarifafac.Con_Cod, Importe, IVA, Suplido, "
         "Con_Des As Concepto, Lin From TarifaFac Inner Join Conceptos "
         "on TarifaFac.Con_Cod = Conceptos.Con_Cod " +
         f + ") Tar Inner Join (Select Cli_cod , " +
         db::concat({"isnull(Dir_Ape1,'')", "' '", "isnull(Dir_Ape2,'')", "' '", "isnull(Dir_nom,'')"}) +
         " As NomCli From clientes inner join rakoval.dbo.dircon dircon "
         "on clientes.cli_nif = dircon.dir_nif and clientes.cli_ndircli = dircon.dir_ndir " +
         f + ") Cli On Tar.Cli_cod = Cli.Cli_cod Order by " + orden;
}

QString OrdenDeColumna(int col) {
  if (col == 0) return "1,3";
  if (col == 2) return "3,1";
  return QString::number(col + 1);
}

QString SiguienteConcepto() {
  return ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), QStringLiteral("Conceptos"), QStringLiteral("Con_Cod"),
                                 QString());
}

}  // namespace TarifaFac
