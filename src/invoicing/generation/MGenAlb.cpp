#include "invoicing/generation/MGenAlb.h"

#include "foundation/Estado.h"
#include "invoicing/generation/EstadoAlbaran.h"
#include "seam/MessageSeam.h"

#include <vector>

namespace MGenAlb {

namespace {
struct Presupuesto {
  int ejer = 0;
  QString serie;
  std::int32_t numero = 0;
};
}  // namespace

int PresupuestosAAlbaranes(std::int32_t numI, std::int32_t numF, std::int32_t cliI, std::int32_t cliF,
                           const QDate& fecI, const QDate& fecF, const QDate& fechaAlbaran, const QString& serie,
                           std::int32_t& primero, bool soloMarcados, const QString& serieI, const QString& serieF) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const int ejer = MMain::Ejercicio.toInt();
  // One unit for the run; the numbering of the notes is held until the commit.
  db::Transaction tr(c);
  c.lockNumbering(QStringLiteral("CabAlb"));

  if (primero > 0) {
    auto rs = c.query("SELECT Alb_Cod FROM CabAlb WHERE Alb_Tipo = 'A' AND Ejer = ? AND Alb_Cod = ?", {ejer, primero});
    if (!rs->eof()) primero = 0;
  }

  QString sql =
      "SELECT Ejer, Alb_Serie, Alb_cod FROM CabAlb WHERE Cli_cod >= ? AND Cli_cod <= ? AND Alb_Fec >= ? "
      "AND Alb_Fec < ? AND Alb_cod >= ? AND Alb_cod <= ? AND Alb_Estado = 0 AND Alb_Tipo = 'P' ";
  db::Params p = {cliI, cliF, fecI, fecF.addDays(1), numI, numF};
  if (soloMarcados) sql += "AND Alb_Marca = 'X' ";
  if (!serie.isEmpty()) {
    sql += "AND Alb_Serie = ? ";
    p << serie;
  } else if (!serieI.isEmpty() && !serieF.isEmpty()) {
    sql += "AND Alb_Serie >= ? AND Alb_Serie <= ? ";
    p << serieI << serieF;
  }
  sql += "ORDER BY Alb_Fec, Alb_cod, Alb_Serie, Cli_cod";
  std::vector<Presupuesto> lista;
  {
    auto rs = c.query(sql, p);
    for (; !rs->eof(); rs->moveNext())
      lista.push_back({rs->value(0).toInt(), rs->value(1).isNull() ? QString() : rs->value(1).toString(),
                       rs->value(2).toInt()});
  }
  if (lista.empty()) {
    tr.commit();
    seam::message(QStringLiteral("No existen presupuestos en el rango especificado"), 64);
    return 0;
  }

  int convertidos = 0;
  for (const Presupuesto& q : lista) {
    // The quote is taken by its state as selected: one converted or set
    // otherwise meanwhile (at another workstation) is left as it is.
    if (c.execute("UPDATE CabAlb SET Alb_Estado = 3 WHERE Ejer = ? AND Alb_Tipo = 'P' AND Alb_Cod = ? "
                  "AND Alb_Estado = 0",
                  {q.ejer, q.numero}) == 0)
      continue;
    ++convertidos;
    std::int32_t nuevo = 0;
    if (primero > 0) {
      nuevo = primero;
      primero = 0;
    } else {
      nuevo = EstadoAlbaran::SiguienteNumero(c, QStringLiteral("A"), ejer);
    }
    // The quote by its key (year, type, number), series or not.
    const db::Params clave = {q.ejer, q.numero};
    c.execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Estado, Alb_NFac, Alb_Marca, Alb_Fec, Alb_Serie, "
              "Cli_Cod, Alb_Notas, Alb_PedPor, Alb_NumPedido, Alb_FecPed, Alb_Proy, Alb_CEmp, Alb_EjerFac, "
              "Alb_TVentaTexto, Alb_TVenta) "
              "SELECT ?, 'A', ?, 0, 0, ' ', ?, Alb_Serie, Cli_Cod, Alb_Notas, Alb_PedPor, Alb_NumPedido, "
              "Alb_FecPed, Alb_Proy, Alb_CEmp, Alb_EjerFac, Alb_TVentaTexto, Alb_TVenta "
              "FROM CabAlb WHERE Ejer = ? AND Alb_Tipo = 'P' AND Alb_Cod = ?",
              db::Params{ejer, nuevo, fechaAlbaran} + clave);
    c.execute("UPDATE CabAlb SET Alb_NFac = ?, Alb_EjerFac = ? "
              "WHERE Ejer = ? AND Alb_Tipo = 'P' AND Alb_Cod = ?",
              db::Params{nuevo, q.ejer} + clave);
    c.execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, "
              "Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin, Alb_CEmp) "
              "SELECT ?, 'A', ?, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, Alb_iva, Alb_rec, Alb_tli, "
              "Alb_Sup, Alb_deslin, Alb_CEmp FROM LinAlb WHERE Ejer = ? AND Alb_Tipo = 'P' AND Alb_Cod = ?",
              {ejer, nuevo, q.ejer, q.numero});
    c.execute("INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) "
              "SELECT ?, 'A', ?, Alb_Lin, Alb_des FROM LinAlbAux WHERE Ejer = ? AND Alb_Tipo = 'P' AND Alb_cod = ?",
              {ejer, nuevo, q.ejer, q.numero});
    // Stock leaves with the note, for concepts under stock control only.
    c.execute("INSERT INTO FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal, "
              "FM_Fec) "
              "SELECT ?, CabAlb.Alb_Serie, ?, 0, 0, LinAlb.con_cod, LinAlb.Alb_Lin, 0, LinAlb.Alb_can, ? "
              "FROM (CabAlb INNER JOIN LinAlb ON CabAlb.Ejer = LinAlb.Ejer AND CabAlb.Alb_Tipo = LinAlb.Alb_Tipo "
              "AND CabAlb.Alb_Cod = LinAlb.Alb_Cod) INNER JOIN Conceptos ON LinAlb.con_cod = Conceptos.Con_cod "
              "WHERE CabAlb.Ejer = ? AND CabAlb.Alb_Tipo = 'P' AND CabAlb.Alb_Cod = ? "
              "AND Conceptos.Con_Per = 'K'",
              db::Params{ejer, nuevo, fechaAlbaran} + clave);
  }
  tr.commit();
  // Said once the run is over: the quotes another workstation converted or
  // set otherwise after this run chose them.
  if (const int otros = int(lista.size()) - convertidos; otros > 0)
    seam::message(otros == 1 ? QStringLiteral("1 presupuesto no se ha convertido: otro puesto lo ha convertido o "
                                              "ha cambiado su estado mientras tanto.")
                             : QStringLiteral("%1 presupuestos no se han convertido: otro puesto los ha convertido o "
                                              "ha cambiado su estado mientras tanto.")
                                   .arg(otros),
                  64);
  return convertidos;
}

}  // namespace MGenAlb
