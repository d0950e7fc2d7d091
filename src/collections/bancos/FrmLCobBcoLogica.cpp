#include "collections/bancos/FrmLCobBcoLogica.h"

#include "db/Database.h"
#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"

namespace collections {

namespace {
db::Connection& bd() { return MMain::ConexionBDEmpresa(); }

QString personas() {
  return "FROM Entregas INNER JOIN (clientes " + ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
         ") ON Entregas.Ent_Cli = clientes.Cli_cod ";
}
// The common tail: date range, payment kind when given.
QString fechasYForma(const RangoCobros& r, db::Params& p) {
  QString s = "Ent_Fecha >= ? And Ent_Fecha <= ? ";
  p << r.inicio << r.fin;
  if (!r.formaPago.trimmed().isEmpty()) {
    s += "AND Ent_ET = ? ";
    p << r.formaPago.trimmed();
  }
  return s;
}
}  // namespace

RangoCobros FrmLCobBcoLogica::RangoInicial(const QDate& hoy) {
  RangoCobros r;
  r.inicio = QDate(MMain::Ejercicio.toInt(), hoy.month(), 1);
  r.fin = r.inicio.addMonths(1).addDays(-1);
  return r;
}

QString FrmLCobBcoLogica::TablaCobros() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LImpCobr")); }
QString FrmLCobBcoLogica::TablaEntregas() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("ListEnt")); }

QString FrmLCobBcoLogica::Prepara(bool porClientes, const RangoCobros& r) const {
  const bool cobros = !Entregas && !porClientes;
  const QString tabla = cobros ? TablaCobros() : TablaEntregas();
  db::Params p;
  QString sql;
  if (porClientes) {
    sql = "SELECT Clientes.Cli_cod As Cli_cod, " + ComunF::NombreCompletoSql("cli_nom", QString()) +
          ",Ent_FacEjer,Ent_Fac AS Ent_Exp,Ent_Importe, Ent_Fecha, Ent_ET " + personas() +
          "WHERE Ent_Fac <> 0 AND cli_cod >= ? And Cli_cod <= ? And ";
    p << r.cliI << r.cliF;
    sql += fechasYForma(r, p);
  } else if (cobros) {
    const QString codFac = QStringLiteral("case when ent_exp <> 0 then 0 else ent_Fac end");
    sql = "SELECT Ent_Fecha as Fecha, " + codFac + " AS CodFac, Ent_Cli as CodCli, " +
          ComunF::NombreCompletoSql("Cliente", QString()) + ", Ent_Importe as importe, Ent_ET as FPago " +
          personas() + "WHERE " + codFac + " > 0 AND ";
    sql += fechasYForma(r, p);
  } else {
    const bool albCobrados = Opcion == 2 && AlbaranesCobrados;
    sql = "SELECT Clientes.Cli_cod As Cli_cod, " + ComunF::NombreCompletoSql("cli_nom", QString()) + ",Ent_FacEjer,";
    if (Opcion == 1) sql += "Ent_Fac AS Ent_Exp,";
    else if (Opcion == 2) sql += "Ent_NAlb AS Ent_Exp,";
    else if (Opcion == 3) sql += "Ent_Exp,";
    sql += "Ent_Importe, Ent_Fecha, Ent_ET ";
    if (albCobrados) sql += ",Alb_estado,TotalAlb ";
    sql += personas();
    const QString total = db::importes::redondeoSql(
        QStringLiteral("SUM((alb_tli - (alb_bas * alb_can * alb_dto / 100)) * (1 + (alb_iva/100)) + alb_rec)"), 2);
    if (albCobrados)
      sql += "INNER JOIN CabAlb Alb ON Alb.Alb_cod = Entregas.Ent_NAlb AND Alb.Ejer = Entregas.Ent_FacEjer "
             "INNER JOIN (SELECT Alb_cod,Ejer," +
             total + " As TotalAlb FROM LinAlb GROUP BY Alb_cod,Ejer) Tot ON Tot.Alb_cod = Alb.Alb_cod AND "
                     "Tot.Ejer = Alb.Ejer ";
    sql += "WHERE ";
    if (albCobrados)
      sql += "Ent_importe = (SELECT " + total +
             " As Total FROM LinAlb WHERE Alb_cod = Ent_NAlb AND Ejer=Ent_FacEjer GROUP BY Alb_cod) AND ";
    if (Opcion == 1) sql += "Ent_Fac <> 0 AND ";
    else if (Opcion == 2) sql += "Ent_NAlb <> 0 AND ";
    else if (Opcion == 3) sql += "Ent_Exp <> 0 AND ";
    sql += fechasYForma(r, p);
  }
  sql += "order by ent_lin";
  if (bd().tableExists(tabla)) bd().execute("DROP TABLE " + tabla);
  bd().execute(db::createTableAs(tabla, sql), p);
  return tabla;
}

QString FrmLCobBcoLogica::Informe(bool porClientes) const {
  if (porClientes) return QStringLiteral("ListEntCliSql.rpt");
  if (!Entregas) return QStringLiteral("LEImpCobrSql.rpt");
  return (Opcion == 2 && AlbaranesCobrados) ? QStringLiteral("ListAlbCobSql.rpt") : QStringLiteral("ListEntSql.rpt");
}

void FrmLCobBcoLogica::Formulas() const {
  TorRCom::Vector& n = MICrystal::NombresFormulas;
  TorRCom::Vector& v = MICrystal::ValoresFormulas;
  n.reset();
  v.reset();
  TorRCom::AnadeAVector(n, QStringLiteral("empresa"));
  TorRCom::AnadeAVector(v, QString::number(MMain::CodEmpresa) + " - " +
                               MMain::NomEmpresa30.leftJustified(30, QLatin1Char(' '), true));
  TorRCom::AnadeAVector(n, QStringLiteral("pantalla"));
  TorRCom::AnadeAVector(v, QString::number(Opcion));
}

bool FrmLCobBcoLogica::Ejecuta(bool porClientes, const RangoCobros& r, bool preliminar, QWidget* padre) const {
  QString tabla;
  try {
    tabla = Prepara(porClientes, r);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    return false;
  }
  Formulas();
  return MICrystal::ImprimeInforme(tabla, bd(), Informe(porClientes), preliminar, padre);
}

}  // namespace collections
