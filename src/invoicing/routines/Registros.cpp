// Header and line records of CabFac and LinFac, and the numbering by series
// and year.

#include "foundation/Estado.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"
#include "parties/Consultas.h"

namespace RutComu {
namespace {

QString marcas(qsizetype n) {
  QStringList q;
  for (qsizetype i = 0; i < n; ++i) q << "?";
  return q.join(",");
}

void inserta(const QString& tabla, const QStringList& columnas, const QVariantList& valores) {
  Q_ASSERT(columnas.size() == valores.size());
  detail::empresa().execute(
      "INSERT INTO " + tabla + " (" + columnas.join(", ") + ") VALUES (" + marcas(columnas.size()) + ")", valores);
}

bool edicion2020() { return MMain::Ejercicio == "2020"; }

}  // namespace

void InsertaCabeceraDuderea(std::int32_t numero, const QString& serie, std::int32_t cliente,
                            const QVariant& fecha, const QVariant& vencimiento, std::int32_t colaborador,
                            std::uint8_t banco, const DatosRectificacion& r, const QString& tipoVenta,
                            const QString& tipoVentaTexto, const QVariant& periodoInicio,
                            const QVariant& periodoFin) {
  const QStringList columnas = {
      "Serie",        "Ejer",           "Fac_cod",          "Cli_cod",        "Fac_fec",         "Fac_ven",
      "Fac_Exp",      "Fac_Colab",      "Fac_Tot",          "Fac_est",        "Fac_LinSop",      "Fac_EstCon",
      "Fac_EstCGtos", "Fac_ban",        "Fac_bas",          "Fac_dto",        "Fac_rec",         "Fac_ret",
      "Fac_Bas18",    "Fac_Bas16",      "Fac_Cuo18",        "Fac_Cuo16",      "Fac_Bas8",        "Fac_Bas7",
      "Fac_Cuo8",     "Fac_Cuo7",       "Fac_Bas4",         "Fac_Cuo4",       "Fac_Bas0",        "Fac_Ent",
      "Fac_Bas21",    "Fac_Cuo21",      "Fac_Bas10",        "Fac_Cuo10",      "Fac_TVenta",      "Fac_PerFecI",
      "Fac_PerFecF",  "Fac_NumRecti",   "Fac_EjerRecti",    "Fac_SerRecti",   "Fac_NumFacRecti", "Fac_BaseRecti",
      "Fac_CuotaRecti", "Fac_RecargoRecti", "Fac_FechaRecti", "Fac_ClaveRecti", "Fac_TipoRecti",
      "fac_tventatexto"};
  const QString vacio = QStringLiteral("");
  QVariantList v = {serie,
                    MMain::Ejercicio.toInt(),
                    numero,
                    cliente,
                    detail::fechaE(fecha),
                    detail::fechaTalCual(vencimiento),
                    0,
                    colaborador,
                    0.0,
                    vacio,
                    0,
                    vacio,
                    vacio,
                    int(banco)};
  for (int i = 15; i <= 34; ++i) v << 0.0;  // Fac_bas ... Fac_Cuo10
  v << tipoVenta << detail::fechaTalCual(periodoInicio) << detail::fechaTalCual(periodoFin) << r.NumRecti
    << r.EjerRecti << r.SerRecti << r.NumFacRecti << r.BaseRecti << r.CuotaRecti << r.RecargoRecti
    << detail::fechaE(r.FechaRecti) << r.ClaveRecti << r.TipoRecti << tipoVentaTexto;
  inserta("CabFac", columnas, v);
}

namespace {

// The header's INSERT with its computed totals, made once: its text and
// where each totals column takes its amount from.
struct AltaCalculada {
  QString texto;
  std::vector<LugarTotales> totales, resto;  // before and after Fac_Ent
};
const AltaCalculada& altaCalculada() {
  static const AltaCalculada s = [] {
    AltaCalculada r;
    QStringList columnas = {"Serie",   "Ejer",      "Fac_cod", "Cli_cod", "Fac_fec",    "Fac_ven",
                            "Fac_Exp", "Fac_Colab", "Fac_Tot", "Fac_est", "Fac_LinSop", "Fac_EstCon",
                            "Fac_ban"};
    // Totals columns, each taking the field of its name without "fac_".
    const QStringList totales = {"Fac_bas",   "Fac_dto",   "Fac_rec",   "Fac_ret",   "Fac_Bas16", "Fac_Cuo16",
                                 "Fac_Bas7",  "Fac_Cuo7",  "Fac_Bas4",  "Fac_Cuo4",  "Fac_Bas0"};
    for (const QString& c : totales) {
      columnas << c;
      r.totales.push_back(LugarCampoTotales(c.mid(4)));
    }
    columnas << "Fac_Ent";
    const QStringList resto = {"fac_rec16", "fac_rec7",  "fac_rec4",  "fac_ret16", "fac_ret7",  "fac_ret4",
                               "fac_ret0",  "fac_br16",  "fac_br7",   "fac_br4",   "fac_br0",   "Fac_Bas18",
                               "Fac_Cuo18", "fac_rec18", "fac_ret18", "fac_br18",  "Fac_Bas8",  "Fac_Cuo8",
                               "fac_rec8",  "fac_ret8",  "fac_br8",   "Fac_Bas21", "Fac_Cuo21", "fac_rec21",
                               "fac_ret21", "fac_br21",  "Fac_Bas10", "Fac_Cuo10", "fac_rec10", "fac_ret10",
                               "fac_br10"};
    for (const QString& c : resto) {
      columnas << c;
      r.resto.push_back(LugarCampoTotales(c.mid(4)));
    }
    columnas << "Fac_EstCGtos" << "Fac_TVenta" << "Fac_TVentaTexto";
    r.texto = "INSERT INTO CabFac (" + columnas.join(", ") + ") VALUES (" + marcas(columnas.size()) + ")";
    return r;
  }();
  return s;
}

void insertaCalculada(const TotalesDuderea& t, double entregas, std::int32_t numero, const QString& serie,
                      std::int16_t ejer, std::int32_t cliente, const QVariant& fecha, const QVariant& vencimiento,
                      std::int32_t colaborador, std::uint8_t banco, std::int32_t expediente,
                      const QString& tipoVenta, const QString& tipoVentaTexto) {
  CompruebaLimitesTotales(t);
  const AltaCalculada& s = altaCalculada();
  const bool gastos = ClienteTieneEmpresaConta(cliente);

  const QString vacio = QStringLiteral("");
  QVariantList v;
  v.reserve(13 + qsizetype(s.totales.size() + s.resto.size()) + 4);
  v << serie << int(ejer) << numero << cliente << detail::fechaE(fecha) << detail::fechaTalCual(vencimiento)
    << expediente << colaborador << t.Tot << vacio << 0 << vacio << int(banco);
  for (const LugarTotales& l : s.totales) v << l.de(t);
  v << entregas;
  for (const LugarTotales& l : s.resto) v << l.de(t);
  v << (gastos ? QStringLiteral("G") : vacio) << tipoVenta << tipoVentaTexto;
  detail::empresa().execute(s.texto, v);
}

}  // namespace

void GrabaDudereaCalculada(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
                           const QVariant& fecha, const QVariant& vencimiento, std::int32_t colaborador,
                           std::uint8_t banco, std::int32_t expediente, const QString& tipoVenta,
                           const QString& tipoVentaTexto) {
  TotalesDuderea t;
  double entregas = 0;
  if (MMain::EDudereaActiva)
    CalculaTotalesRedondeoLinea(entregas, t, numero, serie, ejer, cliente);
  else
    CalculaTotales(entregas, t, numero, serie, ejer, cliente);
  insertaCalculada(t, entregas, numero, serie, ejer, cliente, fecha, vencimiento, colaborador, banco, expediente,
                   tipoVenta, tipoVentaTexto);
}

void GrabaDudereaCalculada(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
                           const QVariant& fecha, const QVariant& vencimiento, std::int32_t colaborador,
                           std::uint8_t banco, std::int32_t expediente, const QString& tipoVenta,
                           const QString& tipoVentaTexto, const std::vector<LineaTotales>& lineas) {
  TotalesDuderea t;
  double entregas = 0;
  CalculaTotalesDeLineas(entregas, t, numero, serie, ejer, cliente, lineas);
  insertaCalculada(t, entregas, numero, serie, ejer, cliente, fecha, vencimiento, colaborador, banco, expediente,
                   tipoVenta, tipoVentaTexto);
}

void GrabaLineaDuderea(bool nueva, const LineaDuderea& l) {
  // The values in the order of the columns below, appended in place.
  const auto datos = [&l](QVariantList& v) {
    v << l.Con_cod << detail::fechaE(l.Fac_dia) << l.Fac_can << l.Fac_des << l.Fac_bas << l.Fac_dto << l.fac_iva
      << l.Fac_cuo << l.Fac_rec << l.fac_ret << l.Fac_cdto << l.Fac_biva << l.Fac_tli << (l.Fac_sup ? 1 : 0)
      << l.Fac_ctaimp << l.Fac_ctatasa;
  };
  const auto finales = [&l](QVariantList& v) {
    v << int(l.Fac_CEmp) << detail::fechaE(l.Fac_ExpFec) << l.Fac_ExpRef << l.Fac_TipoOper << l.Fac_DesOper
      << l.Fac_InfAdicional;
  };
  static const QStringList columnasDatos = {"Con_cod", "Fac_dia", "Fac_can", "Fac_des",  "Fac_bas",   "Fac_dto",
                                      "fac_iva", "Fac_cuo", "Fac_rec", "fac_ret",  "Fac_cdto",  "Fac_biva",
                                      "Fac_tli", "Fac_sup", "Fac_ctaimp", "Fac_ctatasa"};
  static const QStringList columnasFinales = {"Fac_CEmp",     "Fac_ExpFec",  "Fac_ExpRef",
                                        "Fac_TipoOper", "Fac_DesOper", "Fac_InfAdicional"};
  QVariantList v;
  v.reserve(33);
  if (nueva) {
    // The insert's text, made once for each edition (a run writes thousands).
    const bool oper = edicion2020();
    const auto texto = [&](bool conOper) {
      QStringList columnas = QStringList{"serie", "ejer", "Fac_cod", "Fac_Lin"} + columnasDatos +
                             QStringList{"Lin_exp", "Lin_car", "fac_deslin"} + columnasFinales;
      if (conOper) columnas << "Fac_oper";
      return "INSERT INTO LinFac (" + columnas.join(", ") + ") VALUES (" + marcas(columnas.size()) + ")";
    };
    static const QString sinOperacion = texto(false), conOperacion = texto(true);
    v << l.serie << int(l.ejer) << l.Fac_cod << l.Fac_Lin;
    datos(v);
    v << l.Lin_exp << l.Lin_car << l.fac_deslin;
    finales(v);
    if (oper) v << l.Fac_oper;
    detail::empresa().execute(oper ? conOperacion : sinOperacion, v);
  } else {
    // The update's text, made once for each edition.
    const bool oper = edicion2020();
    const auto texto = [&](bool conOper) {
      QStringList columnas = columnasDatos + QStringList{"Fac_deslin", "Lin_Exp", "Lin_car"} + columnasFinales;
      if (conOper) columnas << "Fac_oper";
      QStringList asignaciones;
      for (const QString& c : columnas) asignaciones << c + " = ?";
      return "UPDATE LinFac SET " + asignaciones.join(", ") +
             " WHERE serie = ? AND fac_cod = ? AND ejer = ? AND fac_lin = ?";
    };
    static const QString sinOperacion = texto(false), conOperacion = texto(true);
    datos(v);
    v << l.fac_deslin << l.Lin_exp << l.Lin_car;
    finales(v);
    if (oper) v << l.Fac_oper;
    v << l.serie << l.Fac_cod << int(l.ejer) << l.Fac_Lin;
    detail::empresa().execute(oper ? conOperacion : sinOperacion, v);
  }

  if (l.SinStock == "S" || (l.Fac_can == 0 && l.Con_cod == 0) || l.Lin_exp != 0) return;
  ClsControlStock stock;
  stock.Accion = nueva ? "A" : "M";
  stock.Ejer = l.ejer;
  stock.Serie = l.serie;
  stock.Numero = l.Fac_cod;
  stock.ConCod = l.Con_cod;
  stock.Lin = l.Fac_Lin;
  stock.Uds = l.Fac_can;
  stock.Fec = l.Fac_dia;
  stock.Tipo = "F";
  stock.GestionaStock();
}

bool ClienteTieneEmpresaConta(std::int32_t cliente) {
  const db::RecordsetPtr rs =
      detail::consultaCadena("SELECT Cli_cod FROM Clientes WHERE Cli_cod = ? AND EmpCon > 0", {cliente});
  return !rs->eof();
}

std::int32_t SiguienteNumeroDuderea(const QString& serie, QString& descripcion, bool anteriorEjercicio,
                                    QString& tipo) {
  descripcion.clear();
  int ejer = MMain::Ejercicio.toInt();
  if (anteriorEjercicio) --ejer;
  if (serie.isEmpty()) return 0;
  std::int32_t candidato = 0;
  {
    const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
        "SELECT ser_numfac, Ser_Des, Ser_Tipo FROM Series WHERE emp = ? AND Ser_serie = ? AND ejer = ?",
        {MMain::CodEmpresa, serie, ejer});
    if (!rs->eof()) {
      candidato = std::int32_t(detail::numero(rs->value("ser_numfac"))) + 1;
      descripcion = " " + rs->value("Ser_Des").toString();
      tipo = rs->value("Ser_Tipo").toString();
    }
  }
  const db::RecordsetPtr rs =
      detail::empresa().query("SELECT MAX(fac_cod) AS ser FROM CabFac WHERE serie = ? AND ejer = ?", {serie, ejer});
  const std::int32_t maximo = rs->eof() ? 0 : std::int32_t(detail::numero(rs->value("ser")));
  if (maximo >= candidato) candidato = maximo + 1;
  return candidato;
}

QString TipoSerie(const QString& serie, std::int16_t ejer, QString& descripcion) {
  descripcion.clear();
  if (serie.isEmpty()) return {};
  const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
      "SELECT ser_Tipo, ser_des FROM Series WHERE emp = ? AND Ser_serie = ? AND ejer = ?",
      {MMain::CodEmpresa, serie, int(ejer)});
  if (rs->eof()) return {};
  descripcion = " " + rs->value("ser_des").toString();
  return rs->value("ser_Tipo").toString();
}

std::int32_t NumeraYGraba(const QString& serie, const std::function<void(std::int32_t)>& graba) {
  if (serie.isEmpty()) return 0;
  db::Connection& c = detail::empresa();
  // Inside a caller's transaction the lock joins it; otherwise this is the unit.
  std::optional<db::Transaction> tr;
  if (!c.inTransaction()) tr.emplace(c, db::UnitKind::Write, std::source_location::current());
  c.lockNumbering("CabFac");
  QString descripcion, tipo;
  const std::int32_t numero = SiguienteNumeroDuderea(serie, descripcion, false, tipo);
  graba(numero);
  if (tr) tr->commit();
  return numero;
}

db::ParentRecord PadreDuderea(const QString& serie, int ejer, std::int32_t codigo) {
  return {QStringLiteral("CabFac"), QStringLiteral("Fac_cod = ? AND Serie = ? AND Ejer = ?"), {codigo, serie, ejer},
          QStringLiteral("Fac_cod"), "La duderea " + serie + "/" + QString::number(codigo)};
}

db::Record IdentidadDuderea(db::Connection& c, const QString& serie, int ejer, std::int32_t codigo) {
  return db::readParent(c, PadreDuderea(serie, ejer, codigo)).read;
}

db::ParentRecord PadreDuderea(const QString& serie, int ejer, std::int32_t codigo, const db::Record& leida) {
  db::ParentRecord p = PadreDuderea(serie, ejer, codigo);
  p.read = leida;
  return p;
}

QString GrabaNotasParte(db::Connection& c, const QString& tabla, std::int32_t parte, const QString& leidas,
                        const QString& nuevas, const QString& quien) {
  // The parties' own notes save: one routine for every window.
  const QString t = tabla.compare(QLatin1String("NotProv"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NotProv")
                                                                                       : QStringLiteral("NotCli");
  return parties::GrabaNotas(c, t, QStringLiteral("cli_cod"), parte, nuevas, &leidas, quien);
}

}  // namespace RutComu
