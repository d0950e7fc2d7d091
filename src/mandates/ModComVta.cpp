#include "mandates/ModComVta.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <QStringList>

namespace ModComVta {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QString t(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A side's names are two full names joined by " y D. " (152 + 6 + 152).
const char* const kBase =
    "Exp_num INT, Cli_nif NVARCHAR(51), Cli_nom NVARCHAR(310), Cli_sig NVARCHAR(2), Cli_dom NVARCHAR(50), "
    "Cli_num NVARCHAR(10), Cli_esc NVARCHAR(2), Cli_Pis NVARCHAR(2), Cli_Pue NVARCHAR(2), Cli_tel NVARCHAR(9), "
    "Cli_Pob NVARCHAR(50), Cli_Pro NVARCHAR(50), Cli_cpo NVARCHAR(5), Cli_Pueblo NVARCHAR(25), "
    "DniRepComp NVARCHAR(15), NomRepComp NVARCHAR(100), NifVend NVARCHAR(51), NomVend NVARCHAR(310), "
    "CpoVend NVARCHAR(5), SigVend NVARCHAR(2), DomVend NVARCHAR(50), NumVend NVARCHAR(10), EscVend NVARCHAR(2), "
    "PisVend NVARCHAR(2), PueVend NVARCHAR(2), PobVend NVARCHAR(50), ProVend NVARCHAR(50), "
    "VendPuebloVend NVARCHAR(25), DniRepVend NVARCHAR(15), NomRepVend NVARCHAR(100), Marca NVARCHAR(20), "
    "Modelo NVARCHAR(65), FMatri SMALLDATETIME, Matricula NVARCHAR(10), Bastidor NVARCHAR(50), "
    "FecTrans SMALLDATETIME, ValVenta REAL, RefPueblo NVARCHAR(25)";
const char* const kMandato =
    "CifRep NVARCHAR(15) NULL, NomRep NVARCHAR(152) NULL, PobRep NVARCHAR(50) NULL, DirRep NVARCHAR(53) NULL, "
    "NumDom NVARCHAR(4) NULL, CPos NVARCHAR(5) NULL, CifMand NVARCHAR(15) NULL, NomMand NVARCHAR(152) NULL, "
    "NomGes VARCHAR(50) NULL, NProfGes VARCHAR(7) NULL, ProvGes VARCHAR(30) NULL, NifProf VARCHAR(15) NULL, "
    "DomProf VARCHAR(35) NULL, PobProf VARCHAR(30) NULL, NumDProf VARCHAR(5) NULL, CPosProf VARCHAR(5) NULL, "
    "DespachoProf VARCHAR(75) NULL, FecPres NVARCHAR(30) NULL, Gestion NVARCHAR(50) NULL, Sociedad INT NULL, "
    "Matri NVARCHAR(10) NULL, NumCot INT NULL, CifCot1 NVARCHAR(15) NULL, NomCot1 NVARCHAR(152) NULL, "
    "PobCot1 NVARCHAR(50) NULL, DirCot1 NVARCHAR(61) NULL, CifCot2 NVARCHAR(15) NULL, NomCot2 NVARCHAR(152) NULL, "
    "PobCot2 NVARCHAR(50) NULL, DirCot2 NVARCHAR(61) NULL, FCPres SMALLDATETIME NULL";

const QStringList& columnasBase() {
  static const QStringList c = [] {
    QStringList r;
    for (const QString& d : QString::fromLatin1(kBase).split(", ")) r << d.section(' ', 0, 0);
    return r;
  }();
  return c;
}
const QStringList& columnasMandato() {
  static const QStringList c = [] {
    QStringList r;
    for (const QString& d : QString::fromLatin1(kMandato).split(", ")) r << d.section(' ', 0, 0);
    return r;
  }();
  return c;
}

QString insercion(const QString& tabla, const QStringList& columnas) {
  QStringList marcas;
  for (qsizetype i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  return "INSERT INTO " + tabla + " (" + columnas.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
}

using ModMandato::Persona;

// The buyer's 15 values and the seller's 14, as the contract columns take them.
void comprador(db::Params& p, const Persona& c, const QString& nif, const QString& nombre) {
  p << nif << nombre << c.sig << c.dom << c.num << c.esc << c.pis << c.pue << c.tel << c.pob << c.pro << c.cpo
    << c.pueblo << c.nifRep << c.nomRep;
}
void vendedor(db::Params& p, const Persona& v, const QString& nif, const QString& nombre, const Persona& rep) {
  p << nif << nombre << v.cpo << v.sig << v.dom << v.num << v.esc << v.pis << v.pue << v.pob << v.pro << v.pueblo
    << rep.nifRep << rep.nomRep;
}
void vehiculo(db::Params& p, const db::Recordset& rs, const QVariant& fecha, const QVariant& valor) {
  p << rs.value("Ref_mar") << rs.value("Ref_ModTipo") << rs.value("Ref_mat") << rs.value("Ref_cod")
    << rs.value("Ref_bas") << fecha << valor << rs.value("Ref_Pueblo");
}

// Joins two parties of a side: "A y B" and "NAME y D. NAME2".
void dos(QString& nif, QString& nombre, const QString& nif2, const Persona& segundo) {
  if (nif2.trimmed().isEmpty() || nif2.trimmed() == QLatin1String("0")) return;
  nif += QStringLiteral(" y ") + nif2;
  nombre += QStringLiteral(" y D. ") + segundo.nombre;
}

bool conClientes(const ModMandato::Rangos& r) { return r.cliIni != 0 || r.cliFin != 0; }

QString filtroClientes(const ModMandato::Rangos& r, db::Params& p) {
  if (!conClientes(r)) return {};
  p << r.cliIni << r.cliFin << dia(r.fIni.isValid() ? r.fIni : QDate(1900, 1, 1))
    << dia((r.fFin.isValid() ? r.fFin : QDate(9999, 1, 1)).addDays(1));
  return QStringLiteral(" AND Expedien.Exp_cli >= ? AND Expedien.Exp_cli <= ? AND Expedien.Exp_ini >= ? "
                        "AND Expedien.Exp_ini < ?");
}

const QString kVehiculo = QStringLiteral(
    "Referen.Ref_mar, Referen.Ref_ModTipo, Referen.Ref_mat, Referen.Ref_cod, Referen.Ref_bas, Referen.Ref_Pueblo");

void transferencias(db::Connection& c, const QString& tabla, const QString& ins, const ModMandato::Rangos& r) {
  db::Params p{r.expIni, r.expFin};
  const QString filtro = filtroClientes(r, p);
  auto rs = c.query(
      "SELECT Expedien.Exp_num, Clientes.Cli_Nif, Clientes.Cli_NDirCli, DocTrans.Trans_N2Comp, "
      "DocTrans.Trans_NDir2C, DocTrans.Trans_NVend, DocTrans.Trans_NDirV, DocTrans.Trans_N2Vend, "
      "DocTrans.Trans_NDir2V, DocTrans.Trans_NCVta, DocTrans.Trans_NDirCV, DocTrans.Trans_Fecha, "
      "DocTrans.Trans_VTasa, " + kVehiculo +
          " FROM DocTrans INNER JOIN Expedien ON DocTrans.Trans_Exp = Expedien.Exp_num "
          "INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod "
          "INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod "
          "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND COALESCE(Clientes.Cli_baja, '') <> 'S'" +
          filtro + " ORDER BY Expedien.Exp_num",
      p);
  for (; !rs->eof(); rs->moveNext()) {
    const Persona cli = ModMandato::LeePersona(c, t(rs->value(1)), rs->value(2));
    const Persona vend = ModMandato::LeePersona(c, t(rs->value(5)), rs->value(6));
    if (!cli.hay || !vend.hay) continue;
    QString nifC = cli.nif, nomC = cli.nombre;
    const QString n2c = t(rs->value(3));
    dos(nifC, nomC, n2c, ModMandato::LeePersona(c, n2c, rs->value(4)));
    QString nifV = vend.nif, nomV = vend.nombre;
    const QString n2v = t(rs->value(7));
    dos(nifV, nomV, n2v, ModMandato::LeePersona(c, n2v, rs->value(8)));
    db::Params v{rs->value(0)};
    comprador(v, cli, nifC, nomC);
    if (nifV.trimmed() == QLatin1String("0")) {
      // A sale through a dealer: its data in the seller's columns; the
      // representative stays the first seller's.
      const Persona dealer = ModMandato::LeePersona(c, t(rs->value(9)), rs->value(10));
      vendedor(v, dealer, t(rs->value(9)), dealer.nombre, vend);
    } else {
      vendedor(v, vend, nifV, nomV, vend);
    }
    vehiculo(v, *rs, rs->value("Trans_Fecha"), TorRCom::NumeroNoNulo(rs->value("Trans_VTasa")));
    v << QStringLiteral("C");
    c.execute(ins, v);
  }
}

void bajas(db::Connection& c, const QString& ins, const ModMandato::Rangos& r) {
  db::Params p{r.expIni, r.expFin};
  QString filtro = filtroClientes(r, p);
  if (conClientes(r)) filtro += QStringLiteral(" AND DocBaja.Baja_Temp = 1 AND DocBaja.Baja_TMotivos = '3'");
  auto rs = c.query(
      "SELECT Expedien.Exp_num, Clientes.Cli_Nif, Clientes.Cli_NDirCli, DocBaja.Baja_NifA, DocBaja.Baja_NDIRA, "
      "DocBaja.Baja_FVenta, DocBaja.Baja_Fecha, DocBaja.Baja_VVenta, " + kVehiculo +
          " FROM DocBaja INNER JOIN Expedien ON DocBaja.Baja_Exp = Expedien.Exp_num "
          "INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod "
          "INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod "
          "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND COALESCE(Clientes.Cli_baja, '') <> 'S'" +
          filtro + " ORDER BY Expedien.Exp_num",
      p);
  for (; !rs->eof(); rs->moveNext()) {
    const Persona cli = ModMandato::LeePersona(c, t(rs->value(1)), rs->value(2));
    const Persona adq = ModMandato::LeePersona(c, t(rs->value(3)), rs->value(4));
    if (!cli.hay || !adq.hay) continue;
    db::Params v{rs->value(0)};
    comprador(v, adq, adq.nif, adq.nombre);
    vendedor(v, cli, cli.nif, cli.nombre, cli);
    const QVariant venta = rs->value(5);
    const bool de1900 = !venta.isNull() && venta.toDateTime().date().year() == 1900;
    vehiculo(v, *rs, de1900 ? rs->value(6) : venta, TorRCom::NumeroNoNulo(rs->value(7)));
    v << QStringLiteral("C");
    c.execute(ins, v);
  }
}

void mandatos(db::Connection& c, const QString& tabla, const ModMandato::Rangos& r, ModMandato::Gestor& g,
              const QDate& hoy) {
  QStringList cols = columnasBase();
  cols << columnasMandato() << QStringLiteral("Tipo");
  const QString ins = insercion(tabla, cols);
  // NumDProf comes padded to 10 for the mandate tables; this table holds 5.
  const auto inserta = [&](const ModMandato::FilaMandato& f, const char* tipo) {
    db::Params v{f.Exp_num};
    for (qsizetype i = 1; i < columnasBase().size(); ++i) {
      const QString& col = columnasBase()[i];
      if (col == QLatin1String("FMatri") || col == QLatin1String("FecTrans")) v << dia(QDate(1900, 1, 1));
      else if (col == QLatin1String("ValVenta")) v << 0.0;
      else v << QString();
    }
    v << f.CifRep << f.NomRep << f.PobRep << f.DirRep << f.NumDom << f.CPos << f.CifMand << f.NomMand << f.NomGes
      << f.NProfGes << f.ProvGes << f.NifProf << f.DomProf << f.PobProf << f.NumDProf.left(5) << f.CPosProf << f.DespachoProf
      << f.FecPres << f.Gestion << f.Sociedad << f.Matri << f.NumCot << f.CifCot1 << f.NomCot1 << f.PobCot1
      << f.DirCot1 << f.CifCot2 << f.NomCot2 << f.PobCot2 << f.DirCot2 << dia(f.FCPres) << QString::fromLatin1(tipo);
    c.execute(ins, v);
  };
  for (const auto& f : ModMandato::MandatosCliente(c, r, g, hoy, true)) inserta(f, "M");
  ModMandato::ActualizaCotitulares(c, tabla, r.expIni, r.expFin, QStringLiteral("M"));
  for (const auto& f : ModMandato::MandatosVendedor(c, r, g, hoy, true)) inserta(f, "V");
}

}  // namespace

QString Tabla() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LComVta")); }

bool OpcionDravelo() { return MMain::OpcionRaverad; }

QString SentenciaCreacion(const QString& tabla, bool conMandatos) {
  return "CREATE TABLE " + tabla + " (" + QString::fromLatin1(kBase) +
         (conMandatos ? ", " + QString::fromLatin1(kMandato) : QString()) + ", Tipo NVARCHAR(1) NULL)";
}

bool CargaContratosCompraVenta(db::Connection& empresa, const ModMandato::Rangos& r, bool conMandatos,
                               const QDate& hoy) {
  const QString tabla = Tabla();
  const bool opcion = OpcionDravelo();
  ModMandato::Gestor g;
  bool faltaGestor = false;
  if (conMandatos && opcion) faltaGestor = !ModMandato::DatosGestor(g);
  if (faltaGestor)
    seam::message(u("Debe cubrir antes los datos del presentador y profesional."), 64);
  bool hayFilas = false;
  try {
    db::Transaction tr(empresa);
    // A failed statement would spoil the transaction on the server: ask first.
    if (empresa.tableExists(tabla)) empresa.execute("DROP TABLE " + tabla);
    empresa.execute(SentenciaCreacion(tabla, opcion));
    QStringList cols = columnasBase();
    cols << QStringLiteral("Tipo");
    const QString ins = insercion(tabla, cols);
    transferencias(empresa, tabla, ins, r);
    bajas(empresa, ins, r);
    if (conMandatos && opcion) mandatos(empresa, tabla, r, g, hoy);
    hayFilas = !empresa.query("SELECT Exp_num FROM " + tabla)->eof();
    tr.commit();
  } catch (const std::exception& e) {
    seam::message(QString::fromUtf8(e.what()), 64);
    return false;
  }
  if (!hayFilas) {
    seam::message(u("No existen datos que cumplan la condición especificada."), 64);
    return false;
  }
  return true;
}

}  // namespace ModComVta
