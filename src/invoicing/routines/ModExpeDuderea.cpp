// Invoicing of case files: see ModExpeDuderea.h.

#include "invoicing/routines/ModExpeDuderea.h"
#include "db/Importes.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <map>
#include <vector>
#include <tuple>
#include <optional>

namespace ModExpe {

namespace {

using RutComu::detail::numero;

db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }

constexpr int kIconoError = 16;
constexpr int kCorteAgrupada = 45;  // description pieces of a merged invoice
constexpr int kAnchoAgrupada = 50;  // description of a merged concept line

int numeroOpcion(const QString& valor) {
  bool ok = false;
  const double d = valor.trimmed().toDouble(&ok);
  return ok ? int(d) : 0;
}

std::uint8_t decimales() { return MMain::EDudereaActiva ? 2 : 6; }
double R(double v) { return TorRCom::Redondea(v, decimales()); }
// R(a x b / 100) from the exact decimals of a and b.
double RP(double a, double b) { return db::importes::redondeaProducto(a, b, 100, decimales()); }

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The piece of a text up to and with the last blank of its first `limite`
// characters; without a blank the first `limite` characters.
qsizetype corte(const QString& t, int limite) {
  const qsizetype blanco = t.left(limite).lastIndexOf(' ');
  return blanco > 0 ? blanco + 1 : limite;
}

// A case-file line as the invoicing reads it.
struct LineaExp {
  std::int32_t lin = 0;
  QVariant fecha;
  std::int32_t concepto = 0;
  QString descripcion;
  double importe = 0, tasa = 0, iva = 0;
  bool retencion = false;
  std::int32_t empleado = 0;
};

// The case file's texts that its descriptive lines print, from a row of
// expedien with its procedure (and vehicle record, when read).
DatosExpediente leeDatos(const db::Recordset& rs) {
  DatosExpediente d;
  d.Ges_des = texto(rs.value(QStringLiteral("Ges_des")));
  d.Exp_des = texto(rs.value(QStringLiteral("Exp_des")));
  d.Exp_ref = texto(rs.value(QStringLiteral("Exp_ref")));
  d.Ref_mar = texto(rs.value(QStringLiteral("Ref_mar")));
  d.Ref_ModTipo = texto(rs.value(QStringLiteral("Ref_ModTipo")));
  d.Ges_Tipo = int(numero(rs.value(QStringLiteral("Ges_Tipo"))));
  return d;
}

// The invoice number asked for, or else the series' next number: of the
// year before when `anterior`, else of the working year; never one that the
// invoice's own year already has.
std::int32_t numeroDuderea(std::int32_t nfac, const QString& serie, std::int16_t ejer, bool anterior) {
  if (nfac != 0) return nfac;
  QString descripcion, tipo;
  std::int32_t num = RutComu::SiguienteNumeroDuderea(serie, descripcion, anterior, tipo);
  while (ComunF::ExisteDuderea(num, serie, ejer)) ++num;
  return num;
}

LineaExp leeLinea(const db::Recordset& rs) {
  LineaExp l;
  l.lin = std::int32_t(numero(rs.value(QStringLiteral("Lin_lin"))));
  l.fecha = rs.value(QStringLiteral("Lin_lfec"));
  l.concepto = std::int32_t(numero(rs.value(QStringLiteral("Lin_lcon"))));
  l.descripcion = rs.value(QStringLiteral("Lin_ldes")).toString();
  l.importe = numero(rs.value(QStringLiteral("Lin_limp")));
  l.tasa = numero(rs.value(QStringLiteral("Lin_tasa")));
  l.iva = numero(rs.value(QStringLiteral("Lin_iva")));
  l.retencion = texto(rs.value(QStringLiteral("Lin_ret"))).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
  l.empleado = std::int32_t(numero(rs.value(QStringLiteral("Lin_cage"))));
  return l;
}

std::optional<LineaExp> lineaExpediente(std::int32_t expediente, std::int32_t linea) {
  const auto rs = empresa().query("SELECT Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_lfac, "
                                  "Lin_lest, Lin_tasa, Lin_cage, Lin_ECta, Lin_iva, Lin_ret FROM linexp WHERE "
                                  "Exp_num = ? AND Lin_lin = ?",
                                  {expediente, linea});
  if (rs->eof()) return std::nullopt;
  return leeLinea(*rs);
}

// The invoice that one call writes into and what its lines share.
struct Duderea {
  QString serie;
  std::int16_t ejer = 0;
  std::int32_t nfac = 0;
  std::int32_t expediente = 0;
  double retencion = 0;  // the paying client's withholding rate
  int ancho = 50;
  QString tipoSerie;
  std::map<std::int32_t, std::pair<QString, QString>> cuentas;

  bool serieB() const { return tipoSerie.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0; }
  std::pair<QString, QString> cuentasDe(std::int32_t concepto) {
    auto it = cuentas.find(concepto);
    if (it == cuentas.end()) {
      std::pair<QString, QString> c;
      CuentasConcepto(concepto, c.first, c.second);
      it = cuentas.emplace(concepto, c).first;
    }
    return it->second;
  }
  RutComu::LineaDuderea base(std::int32_t linea) const {
    RutComu::LineaDuderea l;
    l.serie = serie;
    l.ejer = ejer;
    l.Fac_cod = nfac;
    l.Fac_Lin = linea;
    l.Lin_exp = expediente;
    l.Fac_ExpFec = db::emptyDate();
    l.Fac_ctaimp = l.Fac_ctatasa = QStringLiteral("0");
    return l;
  }
};

Duderea duderea(std::int32_t nfac, const QString& serie, std::int16_t ejer, std::int32_t expediente,
                double retencion, bool conTipo) {
  Duderea d;
  d.serie = serie;
  d.ejer = ejer;
  d.nfac = nfac;
  d.expediente = expediente;
  d.retencion = retencion;
  d.ancho = AnchoLinea();
  if (conTipo) {
    QString descripcion;
    d.tipoSerie = RutComu::TipoSerie(serie, ejer, descripcion);
  }
  return d;
}

void lineaTexto(Duderea& d, const QString& t, const QVariant& fecha, std::int32_t& contador) {
  RutComu::LineaDuderea l = d.base(contador);
  l.Fac_dia = fecha;
  l.Fac_des = t.left(d.ancho);
  RutComu::GrabaLineaDuderea(true, l);
  ++contador;
}

void lineaConcepto(Duderea& d, const LineaExp& e, const QString& t, std::int32_t& contador) {
  RutComu::LineaDuderea l = d.base(contador);
  const double iva = d.serieB() ? 0 : e.iva;
  l.Con_cod = e.concepto;
  l.Fac_dia = e.fecha;
  l.Fac_can = 1;
  l.Fac_des = t.left(d.ancho);
  l.Fac_bas = e.importe;
  l.fac_iva = iva;
  l.Fac_cuo = RP(e.importe, iva);
  l.Fac_rec = R(e.tasa);
  l.fac_ret = e.retencion && !d.serieB() ? RP(e.importe, d.retencion) : 0;
  l.Fac_biva = l.Fac_tli = R(e.importe);
  l.Fac_sup = e.importe == 0 && e.tasa != 0;
  std::tie(l.Fac_ctaimp, l.Fac_ctatasa) = d.cuentasDe(e.concepto);
  l.Fac_CEmp = e.empleado;
  RutComu::GrabaLineaDuderea(true, l);
  ++contador;
}

void textoDuderea(Duderea& d, const LineaExp& e, std::int32_t& contador) {
  const QStringList partes = PartesDescripcion(e.descripcion, d.ancho - 5);
  lineaConcepto(d, e, partes.first(), contador);
  for (qsizetype i = 1; i < partes.size(); ++i) lineaTexto(d, partes[i], e.fecha, contador);
}

void acumula(Duderea& d, const LineaExp& e, const QString& t, const QDate& fecha, std::int32_t& contador) {
  const double iva = d.serieB() ? 0 : e.iva;
  const QString pieza = t.left(kAnchoAgrupada);
  RutComu::LineaDuderea l = d.base(contador);
  l.Con_cod = e.concepto;
  l.Fac_dia = fecha;
  l.Fac_can = 1;
  l.Fac_des = pieza;
  l.Fac_bas = e.importe;
  l.fac_iva = iva;
  l.Fac_cuo = RP(e.importe, iva);
  l.Fac_rec = R(e.tasa);
  // A series of type "B" carries no withholding, as a line invoiced alone.
  l.fac_ret = e.retencion && !d.serieB() ? RP(e.importe, d.retencion) : 0;
  l.Fac_biva = R(e.importe);
  if (iva == 0 && e.tasa > 0)
    l.Fac_biva = 0;
  else if (iva == 0 && e.importe == 0)
    l.Fac_biva = R(e.tasa);
  l.Fac_tli = R(e.importe);
  l.Fac_sup = e.tasa > 0;
  std::tie(l.Fac_ctaimp, l.Fac_ctatasa) = d.cuentasDe(e.concepto);

  if (e.concepto != 0) {
    // The first line of the concept, by line number.
    const auto rs = empresa().query(
        "SELECT Fac_can, Fac_Lin, Fac_Des, Fac_Bas, Fac_cuo, Fac_Rec, Fac_Tli, Fac_BIva, Fac_Ret, Fac_iva FROM LinFac "
        "WHERE Fac_cod = ? AND Serie = ? AND Ejer = ? AND Con_cod = ? ORDER BY Fac_Lin",
        {d.nfac, d.serie, int(d.ejer), e.concepto});
    if (!rs->eof()) {
      const bool igual =
          rs->value("Fac_Des").toString().left(kAnchoAgrupada).trimmed().toUpper() == pieza.trimmed().toUpper() &&
          TorRCom::Redondea(numero(rs->value("Fac_Bas")), 2) == TorRCom::Redondea(e.importe, 2) &&
          numero(rs->value("Fac_iva")) == iva && R(numero(rs->value("Fac_Rec"))) == l.Fac_rec;
      if (igual) {
        l.Fac_Lin = std::int32_t(numero(rs->value("Fac_Lin")));
        l.Fac_can = numero(rs->value("Fac_can")) + 1;
        l.Fac_cuo += numero(rs->value("Fac_cuo"));
        // Under fee control the header counts each line's fee times its
        // quantity, so the merged line keeps the fee of one case file (the
        // same in both, or they would not merge); otherwise the header adds
        // the fees as stored, and the merged line holds their sum.
        if (MMain::ControlTasas != QLatin1String("S")) l.Fac_rec += numero(rs->value("Fac_Rec"));
        l.fac_ret += numero(rs->value("Fac_Ret"));
        l.Fac_biva += numero(rs->value("Fac_BIva"));
        l.Fac_tli += numero(rs->value("Fac_Tli"));
        RutComu::GrabaLineaDuderea(false, l);
        return;
      }
    }
  }
  RutComu::GrabaLineaDuderea(true, l);
  ++contador;
}

void textoAgrupada(Duderea& d, const LineaExp& e, const QDate& fecha, std::int32_t& contador) {
  const QStringList partes = PartesDescripcion(e.descripcion, kCorteAgrupada);
  acumula(d, e, partes.first(), fecha, contador);
  for (qsizetype i = 1; i < partes.size(); ++i) lineaTexto(d, partes[i], fecha, contador);
}

// The paying client's data the invoice takes (before the read: withholding
// 0, company bank 1, no references).
struct Pagador {
  bool encontrado = false;
  QString serie, nombre, refer1, refer2;
  double retencion = 0;
  std::uint8_t banco = 1;
};
Pagador pagador(std::int32_t cliente) {
  Pagador p;
  // The same text for every case file (a run reads thousands).
  static const QString sql = ComunF::ClienteSql(QStringLiteral("clientes.Cli_cod = ?"));
  const auto rs = empresa().query(sql, {cliente});
  if (rs->eof()) return p;
  p.encontrado = true;
  p.serie = texto(rs->value(QStringLiteral("Cli_ser")));
  p.nombre = texto(rs->value(QStringLiteral("cli_nom")));
  p.retencion = numero(rs->value(QStringLiteral("Cli_ret")));
  p.banco = std::uint8_t(numero(rs->value(QStringLiteral("Cli_bemp"))));
  p.refer1 = texto(rs->value(QStringLiteral("Cli_Refer1")));
  p.refer2 = texto(rs->value(QStringLiteral("Cli_Refer2")));
  return p;
}

std::int32_t primeraLinea(std::int32_t nfac, const QString& serie, std::int16_t ejer) {
  const auto rs = empresa().query("SELECT MAX(Fac_Lin) AS T FROM LinFac WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?",
                                  {nfac, serie, int(ejer)});
  return rs->eof() ? 1 : std::int32_t(numero(rs->value("T"))) + 1;
}

QString rechazoHonorarios(std::int32_t expediente) {
  return "No se puede Duderear el expediente: " + QString::number(expediente) +
         ". No existe el concepto Honorarios. ";
}
QString rechazoSinLineas(std::int32_t expediente) {
  return QString::fromUtf8("No existen líneas a duderear en el expediente: ") + QString::number(expediente);
}
QString rechazoExpediente(std::int32_t expediente, const QString& motivo) {
  return "No se puede Duderear el expediente: " + QString::number(expediente) + ". " + motivo;
}
QString rechazoSinTramite(std::int32_t expediente) {
  return rechazoExpediente(expediente, QString::fromUtf8("No existe el expediente o su trámite."));
}
QString rechazoSinVehiculo(std::int32_t expediente, const QString& matricula) {
  return rechazoExpediente(expediente, QString::fromUtf8("No existe el vehículo de la matrícula ") + matricula + ".");
}
QString rechazoSinCliente(std::int32_t expediente, std::int32_t cliente) {
  return rechazoExpediente(expediente, "No existe el cliente a duderear " + QString::number(cliente) + ".");
}
QString rechazoSinSerie(std::int32_t expediente) {
  return rechazoExpediente(expediente, "No tiene serie de duderea.");
}

// Restores the fee-control setting when the call ends, however it ends.
struct RestauraControlTasas {
  QString previo = MMain::ControlTasas;
  ~RestauraControlTasas() { MMain::ControlTasas = previo; }
};

bool tieneHonorarios(std::int32_t expediente, std::int32_t codHono, std::int32_t codHono2) {
  if (codHono < 1 && codHono2 < 1) return true;
  if (codHono > 0 && ExisteLineaConcepto(expediente, codHono)) return true;
  return codHono2 > 0 && ExisteLineaConcepto(expediente, codHono2);
}

std::vector<LineaExp> lineasPendientes(std::int32_t expediente) {
  std::vector<LineaExp> v;
  const auto rs = empresa().query(
      "SELECT * FROM linexp WHERE exp_num = ? AND ISNULL(lin_lest, '') = '1' AND lin_lfac = 'S' ORDER BY "
      "lin_lfec, lin_lin",
      {expediente});
  for (; !rs->eof(); rs->moveNext()) v.push_back(leeLinea(*rs));
  return v;
}

// The end of a case file's invoicing: the lines settled, its payments on
// account onto the invoice, the header, the case file settled.
void cierra(const Duderea& d, std::int32_t cliente, const QDate& fecha, std::int32_t colaborador,
            std::uint8_t banco) {
  // The invoices the payments on account leave, whose totals counted them.
  struct Otra {
    std::int32_t nfac;
    QString serie;
    std::int16_t ejer;
  };
  std::vector<Otra> otras;
  {
    const auto rs = empresa().query("SELECT DISTINCT Ent_Fac, Ent_FacSer, Ent_FacEjer FROM Entregas WHERE Ent_Exp = ? "
                                    "AND Ent_Fac IS NOT NULL AND Ent_Fac <> 0",
                                    {d.expediente});
    for (; !rs->eof(); rs->moveNext()) {
      Otra o{std::int32_t(numero(rs->value(0))), texto(rs->value(1)), std::int16_t(numero(rs->value(2)))};
      if (o.nfac != d.nfac || o.ejer != d.ejer || o.serie.compare(d.serie, Qt::CaseInsensitive) != 0)
        otras.push_back(o);
    }
  }
  empresa().execute("UPDATE Entregas SET Ent_Fac = ?, Ent_FacSer = ?, Ent_FacEjer = ? WHERE Entregas.Ent_Exp = ?",
                    {d.nfac, d.serie, int(d.ejer), d.expediente});
  for (const Otra& o : otras) {
    const auto rs = empresa().query("SELECT Fac_EstCon FROM CabFac WHERE Serie = ? AND Ejer = ? AND Fac_cod = ?",
                                    {o.serie, int(o.ejer), o.nfac});
    if (rs->eof()) continue;
    // Its posting state stays as it was.
    const bool contabilizada = texto(rs->value(0)).compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    RutComu::ActualizaTotalesDuderea(o.nfac, o.serie, o.ejer, contabilizada, QStringLiteral("-1"));
  }
  if (ComunF::ExisteDuderea(d.nfac, d.serie, d.ejer))
    RutComu::ActualizaTotalesDuderea(d.nfac, d.serie, d.ejer, false, QStringLiteral("-1"));
  else
    RutComu::GrabaDudereaCalculada(d.nfac, d.serie, d.ejer, cliente, fecha, QVariant(db::emptyDate()), colaborador,
                                   banco, d.expediente, QString(), QString());
  empresa().execute("UPDATE expedien SET exp_est = 2, exp_nfac = ?, Exp_FacEjer = ? WHERE expedien.exp_num = ?",
                    {QString::number(d.nfac), int(d.ejer), d.expediente});
}

void marcaLinea(std::int32_t expediente, std::int32_t linea) {
  empresa().execute("UPDATE linexp SET Lin_LEst = '2' WHERE exp_num = ? AND lin_lin = ?", {expediente, linea});
}

// Each line billed records the identity of the invoice that billed it (its
// header written by now), so that deleting that invoice gives back only its
// own lines.
void anotaDuderea(const Duderea& d, const std::vector<LineaExp>& lineas) {
  for (const LineaExp& e : lineas)
    empresa().execute("UPDATE linexp SET Lin_FacId = (SELECT Fac_RegId FROM CabFac WHERE Serie = ? AND Ejer = ? AND "
                      "Fac_cod = ?) WHERE exp_num = ? AND lin_lin = ?",
                      {d.serie, int(d.ejer), d.nfac, d.expediente, e.lin});
}

// Runs `cuerpo` inside the caller's transaction, or in one of its own under
// the numbering of CabFac; a refusal's messages go to `avisos`, or are shown
// once the transaction is over.
template <typename F>
Resultado enTransaccion(QStringList* avisos, F cuerpo) {
  QStringList propios;
  Resultado r = Resultado::Rechazado;
  {
    db::Connection& c = empresa();
    std::optional<db::Transaction> t;
    if (!c.inTransaction()) {
      t.emplace(c, db::UnitKind::Write, std::source_location::current());
      c.lockNumbering(QStringLiteral("CabFac"));
    }
    r = cuerpo(avisos ? *avisos : propios);
    if (t && r == Resultado::Dudereado) t->commit();
  }
  for (const QString& m : propios) ModMsgBox::MuestraMensaje(m, kIconoError);
  return r;
}

}  // namespace

namespace {
// The options a run read once (OpcionesDeLaCorrida), if one is under way.
thread_local std::optional<OpcionesLinea> opcionesVigentes;

OpcionesLinea leeOpcionesFichero() {
  // One reading of the file for the six keys; "LLevarBastidor" is the key the
  // grouped-invoicing window writes (names are compared trimmed and without
  // regard to case).
  const QStringList v =
      Ficini::LeerValoresIni(QStringLiteral("Opciones"),
                             {QStringLiteral("Linea"), QStringLiteral("TPComen"), QStringLiteral("DatVeh"),
                              QStringLiteral("Titular"), QStringLiteral("TitularSM"), QStringLiteral("LLevarBastidor")},
                             Configuracion::ZerorivuIni);
  OpcionesLinea o;
  o.Linea = numeroOpcion(v[0]);
  o.TPComen = numeroOpcion(v[1]);
  o.DatVeh = numeroOpcion(v[2]);
  o.Titular = numeroOpcion(v[3]);
  o.TitularSM = numeroOpcion(v[4]);
  o.LLevarBastidor = numeroOpcion(v[5]) != 0;
  return o;
}
}  // namespace

OpcionesLinea LeeOpcionesLinea() { return opcionesVigentes ? *opcionesVigentes : leeOpcionesFichero(); }

OpcionesDeLaCorrida::OpcionesDeLaCorrida() : anteriores_(opcionesVigentes) { opcionesVigentes = leeOpcionesFichero(); }
OpcionesDeLaCorrida::~OpcionesDeLaCorrida() { opcionesVigentes = anteriores_; }

int AnchoLinea() { return MMain::LineaLarga ? 250 : 50; }

QStringList PartesDescripcion(const QString& t, int limite) {
  QStringList partes;
  QString resto = t.trimmed();
  while (resto.size() >= limite) {
    const qsizetype n = corte(resto, limite);
    partes << resto.left(n);
    resto = resto.mid(n).trimmed();
  }
  if (!resto.isEmpty() || partes.isEmpty()) partes << resto;
  return partes;
}

QStringList PartesTextoLineas(const QString& t, int ancho) {
  QStringList partes;
  QString resto = t.trimmed();
  while (resto.size() >= ancho) {
    if (resto.size() > ancho && resto.at(ancho) == ' ') {
      partes << resto.left(ancho);
      resto = resto.mid(ancho).trimmed();
    } else {
      const qsizetype n = corte(resto, ancho);
      partes << resto.left(n);
      resto = resto.mid(n).trimmed();
    }
  }
  if (!resto.isEmpty() || partes.isEmpty()) partes << resto;
  return partes;
}

QStringList LineasDescriptivas(const DatosExpediente& d, const OpcionesLinea& o, int ancho, bool primera) {
  QStringList v;
  if (o.Linea != 1) return v;
  const QString referencia = d.Ges_Tipo == 3 ? d.Cli_Refer1 : d.Cli_Refer2;
  if (primera && (!d.Cli_Refer1.isEmpty() || !d.Cli_Refer2.isEmpty())) {
    v << PartesTextoLineas(referencia, ancho);
    v << QStringLiteral(" ");
  }
  if (!primera) v << QStringLiteral(" ");
  QString t = "GEST.: " + (o.TPComen != 0 ? d.Exp_des : d.Ges_des);
  auto titular = [&](int limite) {
    const QString parte = " | TIT.: " + d.titular;
    if (t.size() + parte.size() > limite) {
      v << t;
      t = "TITULAR: " + d.titular;
    } else {
      t += parte;
    }
  };
  const QString matricula = d.Exp_ref.trimmed();
  if (d.tieneMatricula()) {
    const QString parte = " | MAT.: " + matricula;
    // The plate joins the line only within 50 characters, whatever the width.
    if (t.size() + parte.size() > 50) {
      v << t;
      t = "MATRICULA.: " + matricula;
      if (o.Titular == 1) titular(ancho);
    } else {
      t += parte;
      if (o.Titular == 1) titular(50);
    }
  } else if (o.TitularSM == 1) {
    titular(ancho);
  }
  v << t;
  if (d.tieneMatricula() && o.DatVeh == 1 && d.vehiculo) {
    t = d.Ref_mar + "  " + d.Ref_ModTipo;
    if (o.LLevarBastidor) {
      const QString parte = " | Bastidor: " + d.Ref_Bas;
      if (t.size() + parte.size() > ancho) {
        v << t;
        t = "Bastidor: " + d.Ref_Bas;
      } else {
        t += parte;
      }
    }
    v << t;
  }
  if (o.Titular == 1) v << QStringLiteral(".");
  return v;
}

QStringList LineasDescriptivasAgrupada(const DatosExpediente& d, const OpcionesLinea& o, int ancho, bool primera) {
  QStringList v;
  if (primera && (!d.Cli_Refer1.isEmpty() || !d.Cli_Refer2.isEmpty())) {
    v << PartesTextoLineas(d.Ges_Tipo == 3 ? d.Cli_Refer1 : d.Cli_Refer2, ancho);
    v << QStringLiteral(" ");
  }
  QString t = "GEST.: " + (o.TPComen != 0 ? d.Exp_des : d.Ges_des);
  if (d.tieneMatricula()) t += " | MAT.: " + d.Exp_ref.trimmed();
  v << t;
  if (d.tieneMatricula() && o.DatVeh == 1 && d.vehiculo) v << d.Ref_mar + "  " + d.Ref_ModTipo;
  return v;
}

void CuentasConcepto(std::int32_t concepto, QString& cuentaImporte, QString& cuentaTasa) {
  cuentaImporte = cuentaTasa = QStringLiteral("0");
  const auto rs = empresa().query(
      "SELECT Conceexp.Cexp_CtaImp, Conceexp.Cexp_CtaTasa FROM Conceexp WHERE Conceexp.Cexp_cod = ?", {concepto});
  if (rs->eof()) return;
  cuentaImporte = rs->value(0).isNull() ? QString() : rs->value(0).toString();
  cuentaTasa = rs->value(1).isNull() ? QString() : rs->value(1).toString();
}

// The reads of a case file's pending lines name the state and the concept
// through expressions, so that the engine seeks the lines by the key
// (Exp_num, Lin_lin) and never walks the one-column index of the state (every
// pending line of every case file) or of the concept.
bool ExisteLineaConcepto(std::int32_t expediente, std::int32_t concepto) {
  return !empresa()
              .query("SELECT Lin_lest FROM linexp WHERE exp_num = ? AND ISNULL(lin_lest, '') = '1' AND "
                     "lin_lfac = 'S' AND ISNULL(Lin_LCon, 0) = ?",
                     {expediente, concepto})
              ->eof();
}

void AnadeLineaDuderea(const QString& t, bool desdeLinea, const QDate& fecha, std::int32_t nfac,
                       std::int32_t& contador, double retencion, const QString& serie, std::int32_t expediente,
                       std::int32_t linea, std::int16_t ejer) {
  Duderea d = duderea(nfac, serie, ejer, expediente, retencion, desdeLinea);
  if (!desdeLinea) {
    lineaTexto(d, t, fecha, contador);
    return;
  }
  // A line that is gone writes nothing.
  if (const auto e = lineaExpediente(expediente, linea)) lineaConcepto(d, *e, t, contador);
}

void AnadeTextoDuderea(const QString& descripcion, const QDate& fecha, std::int32_t nfac, std::int32_t& contador,
                       double retencion, std::int32_t expediente, std::int32_t linea, std::int16_t ejer,
                       const QString& serie) {
  const QStringList partes = PartesDescripcion(descripcion, AnchoLinea() - 5);
  AnadeLineaDuderea(partes.first(), true, fecha, nfac, contador, retencion, serie, expediente, linea, ejer);
  for (qsizetype i = 1; i < partes.size(); ++i)
    AnadeLineaDuderea(partes[i], false, fecha, nfac, contador, retencion, serie, expediente, linea, ejer);
}

void AnadeTextoLineas(const QString& t, const QDate& fecha, std::int32_t nfac, std::int32_t& contador,
                      double retencion, std::int32_t expediente, std::int32_t linea, std::int16_t ejer,
                      const QString& serie) {
  for (const QString& p : PartesTextoLineas(t, AnchoLinea()))
    AnadeLineaDuderea(p, false, fecha, nfac, contador, retencion, serie, expediente, linea, ejer);
}

void AnadeTextoDudereaAgrupada(const QString& descripcion, const QDate& fecha, std::int32_t nfac,
                               std::int32_t& contador, double retencion, std::int32_t expediente,
                               std::int32_t linea, std::int16_t ejer, const QString& serie) {
  const QStringList partes = PartesDescripcion(descripcion, kCorteAgrupada);
  AcumulaLineaDuderea(partes.first(), fecha, nfac, contador, retencion, serie, expediente, linea, ejer);
  for (qsizetype i = 1; i < partes.size(); ++i)
    AnadeLineaDuderea(partes[i], false, fecha, nfac, contador, retencion, serie, expediente, linea, ejer);
}

void AcumulaLineaDuderea(const QString& t, const QDate& fecha, std::int32_t nfac, std::int32_t& contador,
                         double retencion, const QString& serie, std::int32_t expediente, std::int32_t linea,
                         std::int16_t ejer) {
  Duderea d = duderea(nfac, serie, ejer, expediente, retencion, true);
  if (const auto e = lineaExpediente(expediente, linea)) acumula(d, *e, t, fecha, contador);
}

bool PuedeDuderear(std::int32_t, std::int32_t, const QDate&) { return true; }

Resultado DudereaExpediente(std::int32_t expediente, const QDate& fecha, bool, std::int32_t codHono,
                            std::int32_t codHono2, const QString& tipoExpediente, std::int16_t ejer,
                            std::int32_t nfac, const QString& serie, bool primera, QStringList* avisos) {
  // The invoice lines and totals are built under fee control; the company's
  // setting is back when the call ends.
  const RestauraControlTasas restaura;
  return enTransaccion(avisos, [&](QStringList& mensajes) {
    MMain::ControlTasas = QStringLiteral("S");
    const OpcionesLinea op = LeeOpcionesLinea();
    if (!tieneHonorarios(expediente, codHono, codHono2)) {
      mensajes << rechazoHonorarios(expediente);
      return Resultado::Rechazado;
    }
    const std::vector<LineaExp> lineas = lineasPendientes(expediente);
    if (lineas.empty()) {
      mensajes << rechazoSinLineas(expediente);
      return Resultado::Rechazado;
    }
    // A plate without vehicle record still invoices, without vehicle line.
    const bool asesoria = tipoExpediente.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    const auto rs = empresa().query(
        asesoria ? QStringLiteral("SELECT Ges_des, Exp_des, '' AS Exp_ref, Exp_age, '' AS Ref_mar, '' AS Ref_Bas, "
                                  "'' AS Ref_ModTipo, exp_cli, Exp_clic, Ges_Tipo, NULL AS Ref_cod FROM expedien "
                                  "INNER JOIN Gestiones ON expedien.Exp_ges = Gestiones.Ges_cod WHERE "
                                  "expedien.Exp_num = ?")
                 : QStringLiteral("SELECT Ges_des, Exp_des, Exp_ref, Exp_age, Ref_mar, Ref_ModTipo, Ref_Bas, exp_cli, "
                                  "Exp_clic, Ges_Tipo, Referen.Ref_cod FROM expedien INNER JOIN Gestiones ON "
                                  "expedien.Exp_ges = Gestiones.Ges_cod LEFT JOIN Referen ON Referen.Ref_cod = "
                                  "expedien.Exp_ref WHERE expedien.Exp_num = ?"),
        {expediente});
    if (rs->eof()) {
      mensajes << rechazoSinTramite(expediente);
      return Resultado::Rechazado;
    }
    DatosExpediente datos = leeDatos(*rs);
    datos.Ref_Bas = texto(rs->value("Ref_Bas"));
    datos.vehiculo = !rs->value("Ref_cod").isNull();
    const std::int32_t colaborador = std::int32_t(numero(rs->value("Exp_age")));
    const std::int32_t cliente = std::int32_t(numero(rs->value("Exp_clic")));
    const std::int32_t titular = std::int32_t(numero(rs->value("exp_cli")));

    const Pagador p = pagador(cliente);
    if (!p.encontrado) {
      mensajes << rechazoSinCliente(expediente, cliente);
      return Resultado::Rechazado;
    }
    datos.titular = titular == cliente ? p.nombre : pagador(titular).nombre;
    datos.Cli_Refer1 = p.refer1;
    datos.Cli_Refer2 = p.refer2;
    // The series given, else the paying client's.
    const QString laSerie = serie.trimmed().isEmpty() ? p.serie : serie.trimmed();
    if (laSerie.isEmpty()) {
      mensajes << rechazoSinSerie(expediente);
      return Resultado::Rechazado;
    }

    const std::int32_t num = numeroDuderea(nfac, laSerie, ejer, ejer == MMain::Ejercicio.toInt() - 1);
    Duderea d = duderea(num, laSerie, ejer, expediente, p.retencion, true);
    std::int32_t contador = primeraLinea(num, laSerie, ejer);
    for (const QString& t : LineasDescriptivas(datos, op, d.ancho, primera)) lineaTexto(d, t, fecha, contador);
    for (const LineaExp& e : lineas) {
      textoDuderea(d, e, contador);
      marcaLinea(expediente, e.lin);
    }
    cierra(d, cliente, fecha, colaborador, p.banco);
    anotaDuderea(d, lineas);
    return Resultado::Dudereado;
  });
}

Resultado DudereaExpedienteAgrupado(std::int32_t expediente, const QDate& fecha, bool, const QString& fag,
                                    std::int32_t codHono, std::int32_t codHono2, std::int16_t ejer,
                                    std::int32_t nfac, const QString& serie, bool primera, QStringList* avisos) {
  return enTransaccion(avisos, [&](QStringList& mensajes) {
    OpcionesLinea op = LeeOpcionesLinea();
    if (op.Linea == 0) op.Linea = 1;
    const std::vector<LineaExp> lineas = lineasPendientes(expediente);
    if (lineas.empty()) {
      mensajes << rechazoSinLineas(expediente);
      return Resultado::Rechazado;
    }
    if (!tieneHonorarios(expediente, codHono, codHono2)) {
      mensajes << rechazoHonorarios(expediente);
      return Resultado::Rechazado;
    }
    const bool asesoria = MMain::TipoExpediente.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    const auto rs = empresa().query(
        asesoria ? QStringLiteral("SELECT Ges_des, Exp_des, Exp_ref, Exp_age, '' AS Ref_mar, '' AS Ref_ModTipo, "
                                  "Exp_clic, Ges_Tipo FROM expedien INNER JOIN Gestiones ON expedien.Exp_ges = "
                                  "Gestiones.Ges_cod WHERE expedien.Exp_num = ?")
                 : QStringLiteral("SELECT Ges_des, Exp_des, Exp_ref, Exp_age, Ref_mar, Ref_ModTipo, Exp_clic, "
                                  "Ges_Tipo, Referen.Ref_cod FROM expedien INNER JOIN Gestiones ON "
                                  "expedien.Exp_ges = Gestiones.Ges_cod LEFT JOIN Referen ON Referen.Ref_cod = "
                                  "expedien.Exp_ref WHERE expedien.Exp_num = ?"),
        {expediente});
    if (rs->eof()) {
      mensajes << rechazoSinTramite(expediente);
      return Resultado::Rechazado;
    }
    // A traffic case file needs the vehicle record of its plate.
    if (!asesoria && rs->value("Ref_cod").isNull()) {
      mensajes << rechazoSinVehiculo(expediente, texto(rs->value("Exp_ref")));
      return Resultado::Rechazado;
    }
    DatosExpediente datos = leeDatos(*rs);
    const std::int32_t colaborador = std::int32_t(numero(rs->value("Exp_age")));
    const std::int32_t cliente = std::int32_t(numero(rs->value("Exp_clic")));

    const Pagador p = pagador(cliente);
    if (!p.encontrado) {
      mensajes << rechazoSinCliente(expediente, cliente);
      return Resultado::Rechazado;
    }
    datos.Cli_Refer1 = p.refer1;
    datos.Cli_Refer2 = p.refer2;
    const QString laSerie = serie.trimmed().isEmpty() ? p.serie : serie.trimmed();
    if (laSerie.isEmpty()) {
      mensajes << rechazoSinSerie(expediente);
      return Resultado::Rechazado;
    }

    const std::int32_t num = numeroDuderea(nfac, laSerie, ejer, false);
    Duderea d = duderea(num, laSerie, ejer, expediente, p.retencion, true);
    std::int32_t contador = primeraLinea(num, laSerie, ejer);
    if (op.Linea == 1 && fag.trimmed() == QLatin1String("N"))
      for (const QString& t : LineasDescriptivasAgrupada(datos, op, d.ancho, primera))
        lineaTexto(d, t, fecha, contador);
    for (const LineaExp& e : lineas) {
      textoAgrupada(d, e, fecha, contador);
      marcaLinea(expediente, e.lin);
    }
    cierra(d, cliente, fecha, colaborador, p.banco);
    anotaDuderea(d, lineas);
    return Resultado::Dudereado;
  });
}

}  // namespace ModExpe
