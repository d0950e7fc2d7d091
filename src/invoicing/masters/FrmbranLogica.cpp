// Deletion of documents by range.
#include "invoicing/masters/FrmbranLogica.h"

#include "db/Database.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"

namespace Frmbran {

namespace {
db::Connection& cn() { return MMain::ConexionBDEmpresa(); }
int ejer() { return MMain::Ejercicio.toInt(); }
QDate fecha(const QDate& d) { return d.isValid() ? d : QDate(1899, 12, 30); }
bool todasLasSeries(const Rango& r) { return r.ser1 == "00" && r.ser2 == "ZZ"; }

// The selected invoices as a condition on the columns of a dependent table
// (its number and series columns), with its parameters appended to `p`.
QString facturas(const Rango& r, const QString& num, const QString& serie, db::Params& p) {
  QString s = "EXISTS (SELECT 1 FROM CabFac sel WHERE sel.Fac_cod = " + num + " AND sel.Serie = " + serie +
              " AND sel.Ejer = ? AND sel.Fac_cod BETWEEN ? AND ? AND sel.Fac_fec BETWEEN ? AND ?";
  p << ejer() << qlonglong(r.cod1) << qlonglong(r.cod2) << fecha(r.fec1) << fecha(r.fec2);
  if (!todasLasSeries(r)) {
    s += " AND sel.Serie BETWEEN ? AND ?";
    p << r.ser1 << r.ser2;
  }
  return s + ")";
}

// The selected delivery notes of CabAlb (of the kind) or CabAlbP.
QString albaranes(const Rango& r, const QString& cab, const QString& num, db::Params& p, bool tipo) {
  QString s = "EXISTS (SELECT 1 FROM " + cab + " sel WHERE sel.Alb_Cod = " + num +
              " AND sel.Ejer = ? AND sel.Alb_Cod BETWEEN ? AND ? AND sel.Alb_Fec BETWEEN ? AND ?";
  p << ejer() << qlonglong(r.cod1) << qlonglong(r.cod2) << fecha(r.fec1) << fecha(r.fec2);
  if (tipo) {
    s += " AND sel.Alb_Tipo = ?";
    p << r.Tipo;
  }
  return s + ")";
}

void ejecuta(const QString& sql, const db::Params& p) { cn().execute(sql, p); }

// The selected headers are held first, before any row that hangs on them: a
// line saved elsewhere at this moment (the line logic holds its header too)
// either ended before, and its line goes with the document, or waits for this
// deletion and then finds its document gone. Without the hold the line would
// be written after its lines were deleted and survive the header, for the
// next document of that number to load.
void retiene(const QString& tabla, const QString& columna, const QString& seleccion, const db::Params& p) {
  ejecuta("UPDATE " + tabla + " SET " + columna + " = " + columna + " WHERE " + seleccion, p);
}

// The selected headers of CabFac (their columns under `alias`, when given),
// with their parameters.
QString cabeceras(const Rango& r, db::Params& p, const QString& alias = {}) {
  const QString a = alias.isEmpty() ? QString() : alias + ".";
  p = {ejer(), qlonglong(r.cod1), qlonglong(r.cod2), fecha(r.fec1), fecha(r.fec2)};
  QString s = a + "Ejer = ? AND " + a + "Fac_cod BETWEEN ? AND ? AND " + a + "Fac_fec BETWEEN ? AND ?";
  if (!todasLasSeries(r)) {
    s += " AND " + a + "Serie BETWEEN ? AND ?";
    p << r.ser1 << r.ser2;
  }
  return s;
}

// The selected headers of CabAlb (of the kind) or CabAlbP, with their parameters.
QString cabecerasAlbaran(const Rango& r, bool tipo, db::Params& p) {
  p = {ejer(), qlonglong(r.cod1), qlonglong(r.cod2), fecha(r.fec1), fecha(r.fec2)};
  QString s = "Ejer = ? AND Alb_Cod BETWEEN ? AND ? AND Alb_Fec BETWEEN ? AND ?";
  if (tipo) {
    s += " AND Alb_Tipo = ?";
    p << r.Tipo;
  }
  return s;
}

void borraFacturas(const Rango& r) {
  db::Params p;
  retiene("CabFac", "Fac_est", cabeceras(r, p), p);
  // The selected invoices as the single deletion judges them, all at once: one
  // a remittance charges or another invoice rectifies stops the whole range
  // (nothing is deleted, the message names the first); what names the others
  // outside their own rows is given back before their lines go.
  RutComu::SeleccionDudereas seleccion;
  seleccion.condicion = cabeceras(r, seleccion.parametros, QStringLiteral("sel"));
  if (const RutComu::DudereaRechazada no = RutComu::PrimeraQueNoSePuedeBorrar(cn(), seleccion); !no.motivo.isEmpty())
    throw db::Error(0, QString::fromUtf8("Duderea Nº: ") + no.serie.trimmed() + "/" + QString::number(no.numero) +
                           ". " + no.motivo);
  RutComu::LiberaLoQueNombranLasDudereas(cn(), seleccion);
  p.clear();
  RestauraCargos(r);
  p.clear();
  QString c = facturas(r, "FicMov.FM_NumFac", "FicMov.Serie", p);
  ejecuta("DELETE FROM FicMov WHERE Ejer = ? AND " + c, db::Params{ejer()} + p);
  for (const QString& t : {QStringLiteral("LinFac"), QStringLiteral("LinFacAux")}) {
    p.clear();
    c = facturas(r, t + ".Fac_cod", t + ".Serie", p);
    ejecuta("DELETE FROM " + t + " WHERE Ejer = ? AND " + c, db::Params{ejer()} + p);
  }
  p.clear();
  c = facturas(r, "Entregas.Ent_Fac", "Entregas.Ent_FacSer", p);
  ejecuta("DELETE FROM Entregas WHERE Ent_FacEjer = ? AND Ent_Exp = 0 AND " + c, db::Params{ejer()} + p);
  p.clear();
  c = facturas(r, "CabAlb.Alb_NFac", "CabAlb.Alb_Serie", p);
  ejecuta("UPDATE CabAlb SET Alb_Estado = 0, Alb_NFac = 0 WHERE Alb_EjerFac = ? AND " + c, db::Params{ejer()} + p);
  p.clear();
  c = facturas(r, "DatFacAux.Dfa_cod", "DatFacAux.Serie", p);
  ejecuta("DELETE FROM DatFacAux WHERE Ejer = ? AND " + c, db::Params{ejer()} + p);
  ejecuta("DELETE FROM CabFac WHERE " + cabeceras(r, p), p);
}

void borraAlbaranes(const Rango& r) {
  db::Params p;
  retiene("CabAlb", "Alb_Estado", cabecerasAlbaran(r, true, p), p);
  QString c;
  if (r.Tipo == "A") {
    p.clear();
    c = albaranes(r, "CabAlb", "FicMov.FM_NumAlb", p, true);
    ejecuta("DELETE FROM FicMov WHERE Ejer = ? AND " + c, db::Params{ejer()} + p);
    p.clear();
    c = albaranes(r, "CabAlb", "Entregas.Ent_NAlb", p, true);
    ejecuta("DELETE FROM Entregas WHERE Ent_FacEjer = ? AND " + c, db::Params{ejer()} + p);
    // Quotes converted into a deleted delivery note become pending again.
    p.clear();
    c = albaranes(r, "CabAlb", "CabAlb.Alb_NFac", p, true);
    ejecuta("UPDATE CabAlb SET Alb_Estado = 0, Alb_NFac = 0, Alb_EjerFac = 0 WHERE Alb_Tipo = 'P' AND "
            "Alb_Estado = 3 AND Alb_EjerFac = ? AND " + c,
            db::Params{ejer()} + p);
  }
  for (const QString& t : {QStringLiteral("LinAlb"), QStringLiteral("LinAlbAux")}) {
    p.clear();
    c = albaranes(r, "CabAlb", t + ".Alb_Cod", p, true);
    ejecuta("DELETE FROM " + t + " WHERE Ejer = ? AND Alb_Tipo = ? AND " + c, db::Params{ejer(), r.Tipo} + p);
  }
  // The numbers' reservation marks, so none passes for the next note's.
  p.clear();
  c = albaranes(r, "CabAlb", "AlbReserva.Alb_Cod", p, true);
  ejecuta("DELETE FROM AlbReserva WHERE Tabla = 'CabAlb' AND Ejer = ? AND Alb_Tipo = ? AND " + c,
          db::Params{ejer(), r.Tipo} + p);
  ejecuta("DELETE FROM CabAlb WHERE " + cabecerasAlbaran(r, true, p), p);
}

void borraAlbaranesProveedor(const Rango& r) {
  db::Params p;
  retiene("CabAlbP", "Alb_Estado", cabecerasAlbaran(r, false, p), p);
  p.clear();
  QString c = albaranes(r, "CabAlbP", "FicMov.FM_NumPed", p, false);
  ejecuta("DELETE FROM FicMov WHERE Ejer = ? AND " + c, db::Params{ejer()} + p);
  // The lines and their long texts (supplier notes keep theirs apart, in
  // LinAlbPAux), so that the next note of a deleted number starts empty.
  for (const QString& t : {QStringLiteral("LinAlbP"), QStringLiteral("LinAlbPAux")}) {
    p.clear();
    c = albaranes(r, "CabAlbP", t + ".Alb_Cod", p, false);
    ejecuta("DELETE FROM " + t + " WHERE Ejer = ? AND " + c, db::Params{ejer()} + p);
  }
  p.clear();
  c = albaranes(r, "CabAlbP", "AlbReserva.Alb_Cod", p, false);
  ejecuta("DELETE FROM AlbReserva WHERE Tabla = 'CabAlbP' AND Ejer = ? AND " + c, db::Params{ejer()} + p);
  ejecuta("DELETE FROM CabAlbP WHERE " + cabecerasAlbaran(r, false, p), p);
}

void borraExpedientes(const Rango& r) {
  const QString tipo = MMain::TipoExpediente == "G" ? QStringLiteral("(ISNULL(exp_tipoe,'') <> 'A')")
                                                    : QStringLiteral("(exp_tipoe = 'A')");
  const QString sel = "Exp_num BETWEEN ? AND ? AND Exp_ini BETWEEN ? AND ? AND " + tipo;
  const db::Params p{qlonglong(r.cod1), qlonglong(r.cod2), fecha(r.fec1), fecha(r.fec2)};
  retiene("expedien", "Exp_est", sel, p);
  // What belongs to them goes and their number leaves what outlives them,
  // from the one list the single deletion walks (the fees they hold go back
  // to the stock).
  ComunF12::QuitaDeLosExpedientes(cn(), "IN (SELECT Exp_num FROM expedien WHERE " + sel + ")", p);
  ejecuta("DELETE FROM expedien WHERE " + sel, p);
}
}  // namespace

Rango RangoInicial(const QDate& hoy, int ejercicio) {
  Rango r;
  r.fec1 = QDate(ejercicio, hoy.month(), 1);
  r.fec2 = TorRCom::UltimoDiaMes(r.fec1);
  return r;
}

QString Titulo(const QString& tabla, const QString& ejercicio) {
  return tabla.compare("CabFac", Qt::CaseInsensitive) == 0 ? "Borrado entre Rangos del Ejercicio: " + ejercicio
                                                           : QStringLiteral("Borrado entre Rangos");
}
QString EtiquetaInicial(const QString& tipo) {
  return tipo == "A" ? QStringLiteral("Albarán Inicial ...")
                     : tipo == "P" ? QStringLiteral("Presupuesto Inicial ") : QStringLiteral("Duderea Inicial ...");
}
QString EtiquetaFinal(const QString& tipo) {
  return tipo == "A" ? QStringLiteral("Albarán Final ....")
                     : tipo == "P" ? QStringLiteral("Presupuesto Final ") : QStringLiteral("Duderea Final ....");
}

void RestauraCargos(const Rango& r) {
  db::Params p{ejer(), qlonglong(r.cod1), qlonglong(r.cod2), fecha(r.fec1), fecha(r.fec2)};
  QString s =
      "SELECT l.Serie, l.Ejer, l.Fac_cod, l.Lin_car, c.Cli_cod FROM LinFac l INNER JOIN CabFac c ON l.Ejer = c.Ejer "
      "AND l.Fac_cod = c.Fac_cod AND l.Serie = c.Serie WHERE c.Ejer = ? AND c.Fac_cod BETWEEN ? AND ? AND "
      "c.Fac_fec BETWEEN ? AND ?";
  if (!todasLasSeries(r)) {
    s += " AND c.Serie BETWEEN ? AND ?";
    p << r.ser1 << r.ser2;
  }
  auto rs = cn().query(s + " AND ISNULL(l.Lin_car,0) <> 0", p);
  if (rs->eof()) return;
  // Each charge back as it was, without waiting for each answer: the
  // conditions leave alone a charge another document holds now, and no count
  // is read.
  const db::QueuedWrites enCola(cn());
  auto actualiza = cn().prepare(
      "UPDATE CargosCli SET Car_SerFac = '', Car_NFac = '', Ejer = '', Car_Estado = Car_EstadoAnt "
      "WHERE Car_lin = ? AND Ejer = ? AND Car_NFac = ? AND Car_SerFac = ? AND Car_CliCod = ?");
  for (; !rs->eof(); rs->moveNext())
    actualiza.run({rs->value("Lin_car").toInt(), rs->value("Ejer").toString(), rs->value("Fac_cod").toString(),
                   rs->value("Serie").toString(), rs->value("Cli_cod").toInt()});
}

void BorraRango(const Rango& r) {
  db::Transaction t(cn());
  const QString tabla = r.Tabla.toLower();
  if (tabla == "cabfac") borraFacturas(r);
  else if (tabla == "cabalb") borraAlbaranes(r);
  else if (tabla == "cabalbp") borraAlbaranesProveedor(r);
  else if (tabla == "expedien") borraExpedientes(r);
  t.commit();
}

}  // namespace Frmbran
