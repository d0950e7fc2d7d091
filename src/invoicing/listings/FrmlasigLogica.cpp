#include "invoicing/listings/FrmlasigLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <cmath>
#include <limits>

namespace listados {

namespace {
constexpr int kError = 16;
void Error(const QString& t) { seam::message(t, kError, MMain::TituloAplicacion); }

// The current line's values as the sums read them: a stored number or text
// taken as it is, anything else (a null counts as 0) through its value.
double Numero(const db::Recordset& rs, int i) {
  double d;
  return rs.number(i, d) ? d : rs.value(i).toDouble();
}
std::int32_t Entero(const db::Recordset& rs, int i) {
  double d;
  if (rs.number(i, d) && d == std::trunc(d) && d >= std::numeric_limits<std::int32_t>::min() &&
      d <= std::numeric_limits<std::int32_t>::max())
    return std::int32_t(d);
  return rs.value(i).toInt();
}
// Into `t`, which a text read line after line keeps (no new string for each).
void Texto(const db::Recordset& rs, int i, QString& t) {
  if (!rs.text(i, t)) t = rs.value(i).toString();
}
QString Texto(const db::Recordset& rs, int i) {
  QString t;
  Texto(rs, i, t);
  return t;
}
}  // namespace

FrmlasigLogica::FrmlasigLogica() {
  auto rs = MMain::ConexionBDEmpresa().query("SELECT con_cod, con_des FROM conceptos ORDER BY con_cod");
  for (; !rs->eof(); rs->moveNext())
    p_.Lstcon << rs->value(0).toString().rightJustified(4, ' ').right(4) + " - " + rs->value(1).toString();
  if (p_.Lstcon.isEmpty()) Aviso("No existen conceptos para listar ");
  PonValoresIniciales();
}

void FrmlasigLogica::PonValoresIniciales() {
  const int anio = MMain::Ejercicio.toInt() > 0 ? MMain::Ejercicio.toInt() : QDate::currentDate().year();
  p_.Txtfac = {"1", "999999"};
  p_.Txtfec = {QDate(anio, 1, 1), QDate(anio, 12, 31)};
  p_.Txtcli = {"1", "999999"};
  p_.Txtage = {"0", "999999"};
  p_.Txtser = {"00", "ZZ"};
  p_.Optnom = 0;
  p_.PBarVisible = false;
}

void FrmlasigLogica::MueveConcepto(bool haciaElegidos) {
  if (haciaElegidos) {
    if (p_.Lstsel.size() >= 5) {
      Error(QString::fromUtf8(" No se pueden Seleccionar más de 5 Conceptos."));
      return;
    }
    if (p_.conElegido < 0 || p_.conElegido >= p_.Lstcon.size()) return;
    p_.Lstsel << p_.Lstcon.takeAt(p_.conElegido);
    p_.conElegido = p_.Lstcon.isEmpty() ? -1 : 0;
  } else {
    if (p_.selElegido < 0 || p_.selElegido >= p_.Lstsel.size()) return;
    p_.Lstcon << p_.Lstsel.takeAt(p_.selElegido);
    p_.selElegido = p_.Lstsel.isEmpty() ? -1 : 0;
  }
}

bool FrmlasigLogica::ValidaSerie(int i, bool todos) {
  if ((i == 0 || todos) && !ValidaCampo(Campo::SerieDesde, p_.Txtser[0])) return false;
  if ((i == 1 || todos) && !ValidaCampo(Campo::SerieHasta, p_.Txtser[1])) return false;
  return true;
}

std::int32_t FrmlasigLogica::Codigo(const QString& item) { return item.left(4).trimmed().toInt(); }

QString FrmlasigLogica::ConsultaCuenta() {
  return "SELECT COUNT(*) FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod WHERE CabFac.Fac_cod "
         "BETWEEN ? AND ? AND CabFac.Cli_cod BETWEEN ? AND ? AND CabFac.Fac_fec BETWEEN ? AND ? AND CabFac.Ejer = ?";
}

db::Params FrmlasigLogica::ValoresCuenta(const Rangos& r) {
  return {r.fac[0], r.fac[1], r.cli[0], r.cli[1], r.fec[0], r.fec[1], MMain::Ejercicio.toInt()};
}

std::int32_t FrmlasigLogica::CuentaZerorivu(const Rangos& r) {
  auto rs = MMain::ConexionBDEmpresa().query(ConsultaCuenta(), ValoresCuenta(r));
  return rs->eof() ? 0 : rs->value(0).toInt();
}

QString FrmlasigLogica::ConsultaLineas(const Rangos& r) {
  const QString nombre = ComunF::NombreCompletoSql(QString(), "DirCon");
  return "SELECT CabFac.Serie, CabFac.Cli_cod, CabFac.Fac_cod, LinFac.con_cod, LinFac.Fac_sup, LinFac.fac_tli, "
         "LinFac.Fac_bas, LinFac.Fac_can, LinFac.fac_rec, LinFac.Fac_dto, LinFac.Fac_iva, LinFac.fac_cuo, LinFac.Fac_Ret, " +
         nombre + " AS Cli_Nom FROM LinFac INNER JOIN CabFac ON LinFac.Serie = CabFac.Serie AND LinFac.Ejer = "
         "CabFac.Ejer AND LinFac.Fac_cod = CabFac.Fac_cod INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
         ComunF::JoinDirConSql("DirCon", "C") +
         "INNER JOIN empresas.dbo.series series ON CabFac.Serie = series.Ser_Serie AND CabFac.Ejer = series.ejer "
         "WHERE CabFac.Fac_cod BETWEEN ? AND ? AND CabFac.Cli_cod BETWEEN ? AND ? AND CabFac.Fac_fec BETWEEN ? AND ? "
         "AND Clientes.Age_cod BETWEEN ? AND ? AND LinFac.Fac_can <> 0 AND CabFac.Ejer = ? AND CabFac.Serie BETWEEN "
         "? AND ? AND ISNULL(series.Ser_Tipo, '') <> 'P' AND series.emp = ? ORDER BY CabFac.Serie, " +
         (r.porCodigo ? QStringLiteral("CabFac.Cli_cod") : nombre) + ", CabFac.Fac_cod";
}

db::Params FrmlasigLogica::ValoresLineas(const Rangos& r) {
  return {r.fac[0], r.fac[1], r.cli[0], r.cli[1], r.fec[0], r.fec[1], r.age[0], r.age[1], MMain::Ejercicio.toInt(),
          r.ser[0], r.ser[1], MMain::CodEmpresa};
}

std::int32_t FrmlasigLogica::LlenaFacasig(const Rangos& r, const std::array<std::int32_t, 5>& conceptos) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const std::int32_t cuenta = std::max(1, CuentaZerorivu(r));
  const QString tabla = Tabla();
  const bool tasas = MMain::ControlTasas == QLatin1String("S");

  // The table made afresh and the lines read in order inside one unit: each
  // invoice's row is written once its last line has been read, as the lines
  // come (none kept). With no line in the ranges the unit is undone, and the
  // table stays as it was.
  db::Transaction t(c);
  c.execute("DROP TABLE IF EXISTS " + tabla);
  c.execute("CREATE TABLE " + tabla +
            " (Pos INT, Serie NVARCHAR(2), Duderea INT, cliente NVARCHAR(50), Con1 FLOAT, Con2 FLOAT, Con3 FLOAT, "
            "Con4 FLOAT, Con5 FLOAT, Varios FLOAT, Suplidos FLOAT, Iva FLOAT, Total FLOAT)");
  auto inserta = c.prepare("INSERT INTO " + tabla + " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
  struct Factura {
    QString serie, cliente;
    std::int32_t numero = 0;
    std::array<double, 5> con{};
    double varios = 0, base = 0, dto = 0, iva = 0, suplidos = 0, ret = 0;
  } f;
  std::int32_t pos = 0;
  const auto graba = [&] {
    ++pos;
    inserta.run({pos, f.serie, f.numero, f.cliente.left(50), f.con[0], f.con[1], f.con[2], f.con[3], f.con[4],
                 f.varios, f.suplidos, f.iva, f.base - f.dto + f.iva - f.ret});
  };
  const auto empieza = [&](const db::Recordset& rs, QString serie, std::int32_t numero) {
    f = Factura{};
    f.serie = std::move(serie);
    f.numero = numero;
    f.cliente = Texto(rs, 13);
  };
  bool hay = false;
  std::int32_t contador = 1;
  QString serie;  // the line's, compared with the invoice's
  c.forEachRow(ConsultaLineas(r), ValoresLineas(r), [&](const db::Recordset& rs) {
    Texto(rs, 0, serie);
    const std::int32_t numero = Entero(rs, 2);
    if (!hay) {
      hay = true;
      empieza(rs, serie, numero);
      if (Progreso) Progreso(0);
    } else if (serie != f.serie || numero != f.numero) {
      if (Progreso) Progreso(int(std::min<qint64>(100, qint64(contador) * 100 / cuenta)));
      ++contador;
      graba();
      empieza(rs, serie, numero);
    }
    const auto n = [&](int i) { return Numero(rs, i); };
    const std::int32_t con = Entero(rs, 3);
    const double tli = n(5), dto = n(9), can = n(7), rec = n(8);
    const double importe = tli * (100 - dto) / 100;
    int hueco = -1;
    for (int i = 0; i < 5 && con != 0; ++i)
      if (conceptos[i] == con) {
        hueco = i;
        break;
      }
    (hueco >= 0 ? f.con[hueco] : f.varios) += importe;
    // The surcharge (or, under fee control, the fee) is part of the invoice's
    // total either way.
    f.base += can * n(6) + rec;
    if (dto != 0) f.dto += tli * dto / 100;
    if (n(10) != 0) f.iva += n(11);
    if (Entero(rs, 4) != 0) f.suplidos += tli;
    if (tasas) f.suplidos += rec;
    f.ret += n(12);
  });
  if (!hay) return 0;
  graba();
  t.commit();
  if (Progreso) Progreso(100);
  return pos;
}

bool FrmlasigLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  if (!ValidaSerie(0, true)) return false;
  if (p_.Lstsel.isEmpty()) {
    Error(" Debe seleccionar al menos un concepto para generar el Listado.");
    if (!p_.Lstcon.isEmpty()) p_.conElegido = 0;
    return false;
  }
  Rangos r;
  if (!LeeLimites({{QString::fromUtf8("Duderea"), &p_.Txtfac, &r.fac},
                   {QStringLiteral("Cliente"), &p_.Txtcli, &r.cli},
                   {QStringLiteral("Agente"), &p_.Txtage, &r.age}}))
    return false;
  r.fec = p_.Txtfec;
  r.ser = p_.Txtser;
  r.porCodigo = p_.Optnom == 1;
  std::array<std::int32_t, 5> codigos{};
  for (int i = 0; i < p_.Lstsel.size() && i < 5; ++i) codigos[i] = Codigo(p_.Lstsel[i]);
  p_.PBarVisible = true;
  if (LlenaFacasig(r, codigos) == 0) {
    Error(" No existen Datos en el rango especificado.");
    PonValoresIniciales();
    return false;
  }
  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa());
  for (int i = 0; i < p_.Lstsel.size() && i < 5; ++i) {
    const QString& item = p_.Lstsel[i];
    if (i == 1) AnadeFormula("IGIC", FormulaIgic());
    AnadeFormula("Ncon" + QString::number(i + 1), item.right(std::max<qsizetype>(0, item.trimmed().size() - 4)));
  }
  if (p_.Lstsel.size() == 1) AnadeFormula("IGIC", FormulaIgic());
  const bool hecho = Imprime()(Tabla(), "LfacasigSql.rpt", preliminar, padre, {});
  PonValoresIniciales();
  return hecho;
}

}  // namespace listados
