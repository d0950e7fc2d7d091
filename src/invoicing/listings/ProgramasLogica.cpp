#include "invoicing/listings/ProgramasLogica.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "output/TextoPlano.h"
#include "seam/MessageSeam.h"

#include <QHash>
#include <QSet>

namespace listados {

namespace {

using Def = QPair<QString, QString>;

QString u(const char* s) { return QString::fromUtf8(s); }

int anioTrabajo() {
  const int a = MMain::Ejercicio.toInt();
  return a > 0 ? a : QDate::currentDate().year();
}

// A text cut to its column; absent as empty.
QString corta(const QVariant& v, int n) { return v.isNull() ? QString() : v.toString().left(n); }
// The same of the current row's column, a stored text read without a QVariant.
QString corta(const db::Recordset& rs, int columna, int n) {
  QString t;
  return rs.text(columna, t) ? t.left(n) : corta(rs.value(columna), n);
}

// The address columns both mail-merge tables start with: name and length.
struct Columna {
  const char* nombre;
  int largo;
};
constexpr std::array<Columna, 11> kDireccion = {{{"Nombre", 50},
                                                 {"Sig", 2},
                                                 {"Calle", 50},
                                                 {"Numero", 4},
                                                 {"Piso", 2},
                                                 {"Puerta", 2},
                                                 {"Escalera", 2},
                                                 {"CPostal", 5},
                                                 {"Poblacion", 50},
                                                 {"Provincia", 50},
                                                 {"Email", 50}}};

// "Cod" and the address columns, as the table defines them.
QList<QPair<QString, QString>> columnasDireccion() {
  QList<QPair<QString, QString>> r{{"Cod", "INT"}};
  for (const Columna& d : kDireccion) r.append(Def(d.nombre, QString("NVARCHAR(%1)").arg(d.largo)));
  return r;
}

QString nombreSql(const QString& columna) {
  return db::concat({"COALESCE(DirCon.dir_ape1,'')", "' '", "COALESCE(DirCon.dir_ape2,'')", "' '",
                     "COALESCE(DirCon.dir_nom,'')"}) +
         " AS " + columna;
}

// Drops and creates Fusion with the columns given (name, definition) and
// inserts the rows `siguiente` puts together one after another into the
// values it is given (false: no more rows), all as one unit.
void escribeFusion(const QList<QPair<QString, QString>>& columnas,
                   const std::function<bool(db::Params&)>& siguiente) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString t = TablaFusion();
  QStringList defs, nombres, marcas;
  for (const auto& [n, d] : columnas) {
    defs << n + ' ' + d;
    nombres << n;
    marcas << "?";
  }
  db::Transaction tr(c);
  c.execute("DROP TABLE IF EXISTS " + t);
  c.execute("CREATE TABLE " + t + " (" + defs.join(", ") + ")");
  auto ins = c.prepare("INSERT INTO " + t + " (" + nombres.join(", ") + ") VALUES (" + marcas.join(", ") + ")");
  db::Params f;
  while (siguiente(f)) ins.run(f);
  tr.commit();
}
void escribeFusion(const QList<QPair<QString, QString>>& columnas, const std::vector<db::Params>& filas) {
  size_t i = 0;
  escribeFusion(columnas, [&](db::Params& f) {
    if (i == filas.size()) return false;
    f = filas[i++];
    return true;
  });
}

}  // namespace

std::function<void(const QString&, const QString&)>& Frmcombinar() {
  static std::function<void(const QString&, const QString&)> f = [](const QString&, const QString& tabla) {
    seam::message(u("Los datos para combinar están preparados en la tabla ") + tabla + ".", 64,
                  MMain::TituloAplicacion);
  };
  return f;
}

QString TablaFusion() { return TablaTrabajo(QStringLiteral("Fusion")); }

// ---- clients and contracted programs --------------------------------------

frmListaCliTorLogica::frmListaCliTorLogica(const QDate& hoy) { p_.txtFec = TorRCom::UltimoDiaMes(hoy); }

QString frmListaCliTorLogica::ConsultaProgramas(db::Params& v) const {
  QString s =
      "SELECT cli.Cli_cod, cli.cliente, cli.domi, cli.num, cli.pob, cli.pro, cli.tel, "
      "pro.O, pro.f, pro.N, pro.R, pro.C FROM "
      "(SELECT clientes.Cli_cod, " +
      nombreSql("cliente") + ", DirCon.Dir_dom AS domi, DirCon.Dir_num AS Num, DirCon.Dir_pob AS Pob, "
      "DirCon.Dir_pro AS Pro, DirCon.Dir_tel AS Tel FROM clientes "
      "INNER JOIN Rakoval.dbo.DirCon DirCon ON clientes.Cli_Nif = DirCon.Dir_Nif AND "
      "clientes.Cli_NDirCli = DirCon.Dir_NDir WHERE ISNULL(clientes.Cli_Baja,'') <> 'S'";
  if (p_.cmbFact == QLatin1String("CLIENTES")) s += " AND Cli_FacCola <> 'S'";
  else if (p_.cmbFact == QLatin1String("AGENTE")) s += " AND Cli_FacCola = 'S'";
  s += ") Cli INNER JOIN "
       "(SELECT lineas.Cli_cod, SUM(CASE WHEN con_cod = 1 THEN con_cod ELSE 0 END) AS O, "
       "SUM(CASE WHEN con_cod = 2 THEN con_cod ELSE 0 END) AS F, "
       "SUM(CASE WHEN con_cod = 3 THEN con_cod ELSE 0 END) AS N, "
       "SUM(CASE WHEN con_cod = 4 THEN con_cod ELSE 0 END) AS R, "
       "SUM(CASE WHEN con_cod = 5 THEN con_cod ELSE 0 END) AS C FROM lineas "
       "WHERE lin_fin >= ? OR YEAR(lin_fin) <= 1900 "
       "GROUP BY lineas.Cli_cod) Pro ON Cli.Cli_cod = Pro.Cli_cod";
  v = {p_.txtFec};
  const bool todos = p_.chkFac && p_.chkCon && p_.chkNom && p_.chkBrelt && p_.chkRen;
  if (!todos) {
    QStringList c;
    if (p_.chkFac) c << "pro.f > 0";
    if (p_.chkCon) c << "pro.C > 0";
    if (p_.chkNom) c << "pro.N > 0";
    if (p_.chkBrelt) c << "pro.O > 0";
    if (p_.chkRen) c << "pro.R > 0";
    s += c.isEmpty() ? QStringLiteral(" WHERE pro.f > 99") : " WHERE " + c.join(" OR ");
  }
  return s + " ORDER BY cli.pro, cli.pob, cli.domi";
}

bool frmListaCliTorLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  db::Params v;
  const QString sql = ConsultaProgramas(v);
  LlenaTabla(Tabla(), sql, v);
  auto rs = MMain::ConexionBDEmpresa().query("SELECT cli_cod FROM " + Tabla() + db::limit(1));
  if (rs->eof()) {
    seam::message(u(" No existen Datos en el rango especificado."), 16, MMain::TituloAplicacion);
    return false;
  }
  VaciaFormulas();
  return Imprime()(Tabla(), QStringLiteral("LCliTor.rpt"), preliminar, padre,
                   Tabla() + ".pro," + Tabla() + ".pob," + Tabla() + ".domi");
}

// ---- clients without every program ------------------------------------------

QString NombrePrograma(int codigo) {
  switch (codigo) {
    case 1: return u("BRELT (Módulos y Estimación Directa)");
    case 2: return u("Dudereación");
    case 3: return u("Nóminas y Seguros Sociales");
    case 4: return u("Renta y Patrimonio");
    case 5: return u("Contabilidad e Impuestos de Sociedades");
    default: return {};
  }
}

frmCliSinProgLogica::frmCliSinProgLogica() : txtFec(anioTrabajo(), 12, 31) {}

namespace {
// A line in force at the date: no end (year 1900 or earlier) or an end after
// it, and a start before it.
const char* kEnVigor = "(YEAR(Lin_fin) <= 1900 OR Lin_fin > ?) AND Lin_fec < ?";
}  // namespace

QString frmCliSinProgLogica::ConsultaClientes(db::Params& v) const {
  v = {txtFec, txtFec};
  // Programs are counted once each, whatever the number of their lines.
  return "SELECT Cli.Cli_cod, Cli.Cli_Nif, Cli.Cliente, Cli.Sig, Cli.Calle, Cli.Numero, "
         "Cli.Piso, Cli.Puerta, Cli.Escalera, Cli.Cpostal, Cli.Poblacion, Cli.Provincia, Cli.Email FROM "
         "(SELECT clientes.Cli_cod, clientes.Cli_Nif, " +
         nombreSql("Cliente") +
         ", Dir_sig AS Sig, Dir_dom AS Calle, Dir_num AS Numero, "
         "Dir_pis AS Piso, Dir_pue AS Puerta, Dir_esc AS Escalera, "
         "Dir_cpo AS Cpostal, Dir_pob AS Poblacion, Dir_pro AS Provincia, Dir_email AS Email "
         "FROM clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON clientes.Cli_Nif = DirCon.Dir_Nif "
         "AND clientes.Cli_NDirCli = DirCon.Dir_NDir "
         "WHERE Age_cod = 0 AND ISNULL(clientes.Cli_Baja,'') <> 'S') Cli "
         "INNER JOIN (SELECT Cli_cod, COUNT(DISTINCT CASE WHEN con_cod >= 1 THEN con_cod END) AS cuantos "
         "FROM Lineas WHERE con_cod <= 5 AND " +
         QString(kEnVigor) +
         " GROUP BY Cli_cod HAVING COUNT(DISTINCT CASE WHEN con_cod >= 1 THEN con_cod END) < 5) Ctos "
         "ON Cli.Cli_cod = Ctos.Cli_cod ORDER BY Cli.Cli_cod";
}

bool frmCliSinProgLogica::Combinar(const std::function<void(int, const QString&)>& progreso) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Params v;
  auto rs = c.query(ConsultaClientes(v), v);
  if (rs->eof()) {
    seam::message(u("TODOS LOS CLIENTES DE TORNAL TIENEN ASIGNADOS TODOS LOS PROGRAMAS."), 0,
                  MMain::TituloAplicacion);
    return false;
  }
  // The programs each client has at the date, read once for every client.
  QHash<int, QSet<int>> tiene;
  auto lin = c.query("SELECT Cli_cod, con_cod FROM Lineas WHERE con_cod BETWEEN 1 AND 5 AND " + QString(kEnVigor),
                     {txtFec, txtFec});
  for (; !lin->eof(); lin->moveNext()) tiene[lin->value(0).toInt()].insert(lin->value(1).toInt());

  QList<QPair<QString, QString>> columnas = columnasDireccion();
  for (int i = 1; i <= 5; ++i) columnas.append(Def("Prg" + QString::number(i), "NVARCHAR(50)"));
  columnas.append(Def("Sel", "INT"));
  static const char* origen[] = {"Cliente", "Sig", "Calle", "Numero", "Piso", "Puerta",
                                 "Escalera", "Cpostal", "Poblacion", "Provincia", "Email"};
  std::vector<db::Params> filas;
  for (; !rs->eof(); rs->moveNext()) {
    const int cod = rs->value(QStringLiteral("Cli_cod")).toInt();
    if (progreso) progreso(cod, rs->value(QStringLiteral("Cliente")).toString());
    db::Params f{cod};
    for (size_t i = 0; i < kDireccion.size(); ++i) f << corta(rs->value(origen[i]), kDireccion[i].largo);
    QStringList faltan;
    for (int p = 1; p <= 5; ++p)
      if (!tiene.value(cod).contains(p)) faltan << NombrePrograma(p);
    for (int p = 0; p < 5; ++p) f << faltan.value(p);
    f << 0;
    filas.push_back(std::move(f));
  }
  escribeFusion(columnas, filas);
  Frmcombinar()(QStringLiteral("P"), TablaFusion());
  return true;
}

// ---- unpaid invoices --------------------------------------------------------

frmCombFactLogica::frmCombFactLogica() { PonValoresIniciales(); }

void frmCombFactLogica::PonValoresIniciales() {
  txtFInicio = QDate(anioTrabajo(), 1, 1);
  txtFFin = TorRCom::UltimoDiaMes(txtFInicio);
  chkFacDeb = false;
  chkFacDevu = true;
  txtGastos = 0;
}

bool frmCombFactLogica::ValidaDatos(int campo, bool todo) {
  if (campo == 0 || todo) {
    auto dia = [](const QDate& d) { return d.isValid() && d.year() > 1900 ? d : QDate(1899, 12, 30); };
    if (dia(txtFFin) < dia(txtFInicio)) {
      seam::message("La Fecha Final no puede ser inferior a la Fecha Inicial", 16, MMain::TituloAplicacion);
      txtFFin = txtFInicio;
      return false;
    }
  }
  if ((campo == 1 || todo) && !chkFacDeb && !chkFacDevu) {
    seam::message("Debe seleccionar almenos uno de los estados de las zerorivu.", 64, MMain::TituloAplicacion);
    return false;
  }
  return true;
}

QString frmCombFactLogica::comun(db::Params& v) const {
  QStringList estados;
  if (chkFacDeb) estados << "Fac_est = 'DEBIDA'";
  if (chkFacDevu) estados << "Fac_est = 'DEVUELTA'";
  v << txtFInicio << txtFFin;
  return "FROM (Rakoval.dbo.DirCon DirCon INNER JOIN clientes ON "
         "(clientes.Cli_NDirEnv = DirCon.Dir_NDir) AND (DirCon.Dir_Nif = clientes.Cli_Nif)) INNER JOIN CabFac ON "
         "clientes.Cli_cod = CabFac.Cli_cod WHERE Fac_Fec BETWEEN ? AND ? AND (" +
         estados.join(" OR ") + ") ";
}

bool frmCombFactLogica::Combinar() {
  if (!ValidaDatos(0, true)) return false;
  db::Params v;
  const QString c = comun(v);
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Clientes.Cli_cod, Fac_cod, Fac_fec, Fac_tot, Fac_est, " + nombreSql("dir_nom") +
          ", Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_pro, Dir_Email, "
          "Cli_Ban, Cli_Cta " +
          c + "ORDER BY Clientes.Cli_cod, Fac_cod",
      v);
  if (rs->eof()) {
    seam::message("No hay datos para combinar", 64, MMain::TituloAplicacion);
    return false;
  }
  // Columns by position: the statement's order.
  enum { kCod, kFac, kFec, kTot, kEst, kDir, kBan = kDir + 11, kCta };
  // One row per client: its head, its invoice groups, its totals. The
  // groups of the table are the most one client has, at least 12.
  int n = 12;
  for (int cod = 0, suyas = 0; !rs->eof(); rs->moveNext()) {
    const int c = rs->value(kCod).toInt();
    suyas = suyas > 0 && c == cod ? suyas + 1 : 1;
    cod = c;
    n = std::max(n, suyas);
  }

  QList<QPair<QString, QString>> columnas = columnasDireccion();
  columnas.append(Def("Banco", "NVARCHAR(10)"));
  columnas.append(Def("Cta", "NVARCHAR(12)"));
  for (int i = 1; i <= n; ++i) {
    const QString g = QString::number(i);
    columnas.append(Def("Fact" + g, "NVARCHAR(20)"));
    columnas.append(Def("Imp" + g, "NVARCHAR(10)"));
    columnas.append(Def("Venci" + g, "NVARCHAR(10)"));
    columnas.append(Def("Estado" + g, "NVARCHAR(10)"));
  }
  for (const char* t : {"TotF", "Gtos", "Iva", "TotD"}) columnas.append(Def(t, QString("NVARCHAR(%1)").arg(t[0] == 'T' ? 12 : 10)));
  columnas.append(Def("Sel", "INT"));

  const auto importe = [](double d) { return TextoPlano::Formato(d, QStringLiteral("##0.00")); };
  // The VAT figure stays 0: the invoice totals already carry their VAT.
  const double iva = 0;
  const QString vacio;
  // Each client's row is put together from its invoices as it is written,
  // into the values of the one before (no row of every client kept).
  rs->moveFirst();
  escribeFusion(columnas, [&](db::Params& f) {
    if (rs->eof()) return false;
    f.clear();
    f.reserve(14 + 4 * n + 5);  // the whole row: no growing value by value
    const int cod = rs->value(kCod).toInt();
    f << cod;
    for (size_t i = 0; i < kDireccion.size(); ++i) f << corta(*rs, kDir + int(i), kDireccion[i].largo);
    f << corta(*rs, kBan, 10) << corta(*rs, kCta, 12);
    int devueltas = 0;
    double totales = 0;
    for (; !rs->eof() && rs->value(kCod).toInt() == cod; rs->moveNext()) {
      const QString estado = TorRCom::TextoNoNulo(rs->value(kEst));
      const double total = rs->value(kTot).toDouble();
      f << TextoPlano::Formato(rs->value(kFac).toDouble(), QStringLiteral("#,##0")).left(20)
        << importe(total).left(10) << TextoPlano::FormatoFecha(rs->value(kFec).toDate()).left(10)
        << estado.left(10);
      if (estado.toUpper() == QLatin1String("DEVUELTA")) ++devueltas;
      totales += total;
    }
    while (f.size() < 14 + 4 * n) f << vacio;
    const double gastos = std::max(0.0, txtGastos * devueltas);
    f << importe(totales).left(12) << importe(gastos).left(10) << importe(iva).left(10)
      << importe(totales + gastos + iva).left(12) << 0;
    return true;
  });
  Frmcombinar()(QStringLiteral("F"), TablaFusion());
  return true;
}

}  // namespace listados
