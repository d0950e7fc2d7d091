#include "invoicing/routines/DesgloseIva.h"

#include "db/Importes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/TotalesPanel.h"
#include "ui/grid/ComGrid.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace DesgloseIva {

namespace {

double num(const db::Recordset& rs, const QString& campo) {
  return TorRCom::NumeroNoNulo(rs.value(campo)).toDouble();
}

// A column of the header; every amount column the panel reads is optional in
// the recordset only in the sense that a null value stays null.
QVariant col(const db::Recordset& rs, const QString& campo) { return rs.value(campo); }

// The client's VAT type compared as a number; nullopt for null or unreadable.
std::optional<double> tipoIva(const db::Recordset& rs) {
  QVariant v = rs.value("TIva");
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  double d = v.toString().trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}

struct TipoTramo {
  const char* tramo;
  const char* ordinario;
  const char* especial;
};
constexpr std::array<TipoTramo, 8> kTipos = {{{"21", "21", "12"},
                                              {"18", "18", "10"},
                                              {"16", "16", "9"},
                                              {"10", "10", "10.5"},
                                              {"8", "8", "8.5"},
                                              {"7", "7", "7.5"},
                                              {"4", "4", "4"},
                                              {"0", "0", "0"}}};

const TipoTramo& tipoDe(const QString& tramo) {
  for (const auto& t : kTipos)
    if (tramo == t.tramo) return t;
  return kTipos.back();
}

void fusiona(QString& etiqueta, const QString& tipo) { etiqueta = etiqueta.isEmpty() ? tipo : QStringLiteral("-1"); }

// Whether p % of the bucket's base gives its quota at the company's decimals.
bool coincide(const db::Recordset& rs, const QString& tramo, double p, std::uint8_t dec) {
  double base = num(rs, "fac_bas" + tramo);
  double cuota = num(rs, "fac_cuo" + tramo);
  return db::importes::redondeaProducto(base, p, 100, dec) == TorRCom::Redondea(cuota, dec);
}

}  // namespace

Ajustes Ajustes::DeEmpresa() {
  Ajustes a;
  a.igic = MMain::EmpresaIgic;
  a.controlTasas = MMain::ControlTasas == "S";
  a.decimales = MMain::DecimalesEmpresa;
  a.redondeoLinea = MMain::EDudereaActiva;
  return a;
}

DecimalesPanel Decimales(const Ajustes& a) {
  const int empresa = std::max<int>(2, a.decimales);
  const int recargo = a.controlTasas || a.redondeoLinea ? 2 : empresa;
  return {empresa, empresa, 2, 2, recargo, 2, 2, recargo, recargo};
}

QString FormatoIva() {
  return QStringLiteral(">Base            |^Iva   |>Cuota          |>Recargo        |>Retención      ");
}
QString FormatoIgic() {
  return QStringLiteral(">Base            |^IGIC  |>Cuota          |>Recargo        |>Retención      ");
}

QString FormatoBase(const QVariant& v) {
  if (v.isNull()) return {};
  return ComGrid::ConMiles(v.toDouble(), 2, QLocale());
}
QString FormatoCuota(const QVariant& v) {
  if (v.isNull()) return {};
  return ComGrid::ConMiles(v.toDouble(), 3, QLocale());
}

bool DesdeJulio2012(const QVariant& fecha) {
  return TorRCom::FechaNoNula(fecha).date() >= QDate(2012, 7, 1);
}

QString AcumulaTipoIgic(QString& etiqueta, const db::Recordset& rs, const QString& tramo, bool desde,
                        std::uint8_t dec) {
  QString tipo;
  if (tramo == "18") {
    tipo = !desde ? "13" : coincide(rs, tramo, 15, dec) ? "15" : coincide(rs, tramo, 13, dec) ? "13" : "13,5";
  } else if (tramo == "16") {
    tipo = !desde ? "9" : coincide(rs, tramo, 9, dec) ? "9" : "9,5";
  } else if (tramo == "8") {
    tipo = !desde ? "5" : coincide(rs, tramo, 5, dec) ? "5" : coincide(rs, tramo, 7, dec) ? "7" : "6,5";
  } else if (tramo == "7") {
    tipo = !desde ? "2" : coincide(rs, tramo, 3, dec) ? "3" : "2";
  } else if (tramo == "4") {
    tipo = desde ? "4" : "0";
  } else {
    tipo = "0";
  }
  fusiona(etiqueta, tipo);
  return etiqueta;
}

QString TipoIgicDesglose(QString& /*etiqueta*/, const db::Recordset& rs, const QString& tramo, bool desde,
                         std::uint8_t dec) {
  const bool conBase = tramo != "4" && tramo != "0" && num(rs, "fac_bas" + tramo) != 0;
  auto c = [&](double p) { return conBase && coincide(rs, tramo, p, dec); };
  if (tramo == "18") return !desde ? "13" : c(15) ? "15" : c(13) ? "13" : "13,5";
  if (tramo == "16") return !desde ? "9" : c(9) ? "9" : "9,5";
  if (tramo == "8") return !desde ? "5" : c(5) ? "5" : c(6.5) ? "6,5" : "7";
  if (tramo == "7") return !desde ? "2" : c(2) ? "2" : "3";
  return "0";
}

Panel Desglose(const db::Recordset& rs, const Ajustes& a) {
  Panel p;
  const bool desde = DesdeJulio2012(rs.value("Fac_fec"));

  p.Lblsbases = col(rs, "fac_bas");
  p.Lbldescuen = col(rs, "fac_dto");
  double bases = 0;
  for (const char* t : {"16", "18", "21", "10", "7", "8", "4", "0"}) bases += num(rs, QString("fac_bas") + t);
  // The base, the quota and the withholding as the invoice's total is
  // formed from them, each rounded once to the cent, so that beside the
  // total the panel adds up at any number of decimals (60,12 + 7,09 - 9,02 =
  // 58,19 in a company of three, not 60,122 and 9,018); the buckets and the
  // withholding keep their decimals on the header.
  p.Lblbasiva = TorRCom::Redondea(bases, 2);
  double cuotas = 0;
  for (const char* t : {"16", "18", "21", "10", "7", "8", "4"}) cuotas += num(rs, QString("fac_cuo") + t);
  p.Lblcuoiva = TorRCom::Redondea(cuotas, 2);
  // Each rate's quota as the printed invoice gives it: to the cent, adding up
  // to the invoice's quota.
  static const char* const kTramosCuota[] = {"21", "18", "16", "10", "8", "7", "4"};
  // The buckets' rates keep the order of the rates they hold, so the cent
  // goes to the largest rate as on the page.
  std::vector<double> sinRedondeo, tipos;
  for (const char* t : kTramosCuota) {
    sinRedondeo.push_back(num(rs, QString("fac_cuo") + t));
    tipos.push_back(QString::fromLatin1(t).toDouble());
  }
  const std::vector<double> cuadradas = TorRCom::CuadraConTotal(sinRedondeo, TorRCom::Redondea(cuotas, 2), tipos);
  auto cuota = [&](const QString& tramo) -> QVariant {
    const QVariant v = rs.value("fac_cuo" + tramo);
    if (v.isNull()) return v;
    for (size_t i = 0; i < cuadradas.size(); ++i)
      if (tramo == QLatin1String(kTramosCuota[i])) return cuadradas[i];
    return v;
  };
  // Each rate's base as the grid shows it, in cents: the bases keep more
  // decimals, so the rows are squared to the cent of the panel's "Base" by
  // the same rule as the quotas.
  static const char* const kTramosBase[] = {"21", "18", "16", "10", "8", "7", "4", "0"};
  std::vector<double> basesTramo, tiposBase;
  for (const char* t : kTramosBase) {
    basesTramo.push_back(num(rs, QString("fac_bas") + t));
    tiposBase.push_back(QString::fromLatin1(t).toDouble());
  }
  const std::vector<double> basesCuadradas =
      TorRCom::CuadraConTotal(basesTramo, TorRCom::Redondea(bases, 2), tiposBase);
  auto base = [&](const QString& tramo) -> QVariant {
    const QVariant v = rs.value("fac_bas" + tramo);
    if (v.isNull()) return v;
    for (size_t i = 0; i < basesCuadradas.size(); ++i)
      if (tramo == QLatin1String(kTramosBase[i])) return basesCuadradas[i];
    return v;
  };
  // Rounding line by line, the total adds the surcharge to the cent, though
  // the header keeps it with the decimals of its lines (one read from a file,
  // or typed): 10,30 + 2,16 + 0,54 = 13,00, not 0,536.
  p.Lbltrec = a.redondeoLinea && !rs.value("fac_rec").isNull()
                  ? QVariant(TorRCom::Redondea(num(rs, "fac_rec"), 2))
                  : col(rs, "fac_rec");
  p.Lbltret = rs.value("fac_ret").isNull() ? QVariant() : QVariant(TorRCom::Redondea(num(rs, "fac_ret"), 2));
  p.lblEntCta = col(rs, "fac_ent");
  p.Lbltot = col(rs, "fac_tot");
  p.lblTotal = num(rs, "fac_tot") - num(rs, "fac_ent");

  QString etiqueta;
  const QChar tab('\t');
  auto recargo = [&](const QString& tramo, bool nulo0) -> QVariant {
    if (a.controlTasas) return 0.0;
    QVariant v = rs.value("fac_rec" + tramo);
    return nulo0 ? TorRCom::NumeroNoNulo(v) : v;
  };

  if (!a.igic) {
    p.formato = FormatoIva();
    const auto tiva = tipoIva(rs);
    const bool especialEtiqueta = tiva && *tiva == 4;
    const bool ordinarioFila = tiva && *tiva == 1;
    for (const char* t : {"21", "10", "16", "18", "7", "8", "4", "0"}) {
      const QString tramo(t);
      if ((tramo == "4" || tramo == "0") && etiqueta == "-1") continue;
      if (num(rs, "fac_bas" + tramo) == 0) continue;
      const auto& tt = tipoDe(tramo);
      fusiona(etiqueta, especialEtiqueta ? tt.especial : tt.ordinario);
    }
    p.lblIva = etiqueta == "-1" ? QStringLiteral("VAR") : etiqueta;
    for (const char* t : {"21", "18", "16", "10", "8", "7"}) {
      const QString tramo(t);
      if (num(rs, "fac_bas" + tramo) == 0) continue;
      const auto& tt = tipoDe(tramo);
      p.filas << FormatoBase(base(tramo)) + tab + (ordinarioFila ? tt.ordinario : tt.especial) +
                     tab + FormatoCuota(cuota(tramo)) + tab + FormatoCuota(recargo(tramo, false)) +
                     tab + FormatoCuota(rs.value("fac_ret" + tramo));
    }
  } else {
    p.formato = FormatoIgic();
    for (const char* t : {"18", "16", "8", "7"})
      if (num(rs, QString("fac_bas") + t) != 0) AcumulaTipoIgic(etiqueta, rs, t, desde, a.decimales);
    for (const char* t : {"4", "0"})
      if (num(rs, QString("fac_bas") + t) != 0 && etiqueta != "-1") AcumulaTipoIgic(etiqueta, rs, t, desde, a.decimales);
    p.lblIva = etiqueta == "-1" ? QStringLiteral("VAR") : etiqueta;
    for (const char* t : {"18", "16", "8", "7"}) {
      const QString tramo(t);
      p.filas << FormatoBase(base(tramo)) + tab +
                     TipoIgicDesglose(etiqueta, rs, tramo, desde, a.decimales) + tab +
                     FormatoCuota(cuota(tramo)) + tab + FormatoCuota(recargo(tramo, true)) + tab +
                     FormatoCuota(rs.value("fac_ret" + tramo));
    }
  }
  // The 4 row (rate "4" under VAT, "0" under IGIC) and the 0 row are always there.
  p.filas << FormatoBase(base(QStringLiteral("4"))) + tab + (a.igic ? "0" : "4") + tab +
                 FormatoCuota(cuota(QStringLiteral("4"))) + tab + FormatoCuota(recargo("4", a.igic)) + tab +
                 FormatoCuota(rs.value("fac_ret4"));
  p.filas << FormatoBase(base(QStringLiteral("0"))) + tab + "0" + tab + "0" + tab + "0" + tab +
                 FormatoCuota(rs.value("fac_ret0"));
  return p;
}

QString SqlCabecera(bool gestionProveedores) {
  QString sql =
      "Select fac_tot,fac_bas16,fac_cuo16,fac_bas7,fac_cuo7,fac_bas4,fac_cuo4,fac_bas0,fac_dto,"
      "fac_rec,fac_ret,fac_bas,fac_ent,fac_rec16,fac_rec7,fac_rec4,"
      "fac_ret16,fac_ret7,fac_ret4,fac_ret0, Fac_fec, "
      "fac_bas18 , fac_cuo18, fac_rec18, fac_ret18, fac_bas8 , fac_cuo8, fac_rec8, fac_ret8, "
      "fac_bas21 , fac_cuo21, fac_rec21, fac_ret21, fac_bas10 , fac_cuo10, fac_rec10, fac_ret10 ";
  if (gestionProveedores)
    sql += ", Cli_Tiva as TIva From CabFac inner join clientes on cabfac.Cli_cod=Clientes.Cli_cod ";
  else
    sql += ",'1' as TIva From CabFac ";
  sql += "Where fac_cod = ? And serie = ? and ejer = ?";
  return sql;
}

Panel MuestraTotales(bool& propia, db::RecordsetPtr& rs, TotalesPanel* panel, std::int32_t numero,
                     const QString& serie, std::int16_t ejer) {
  if (propia) {
    rs = MMain::ConexionBDEmpresa().query(SqlCabecera(MMain::GestionProveedores == "S"),
                                          {numero, serie, int(ejer)});
  }
  if (!rs || !rs->isOpen() || rs->eof() || rs->bof())
    throw db::Error(db::kErrNoCurrentRecord, "No hay cabecera de la duderea " + serie + "/" +
                                                  QString::number(numero) + " de " + QString::number(ejer));
  Panel p = Desglose(*rs, Ajustes::DeEmpresa());
  if (panel) panel->Muestra(p);
  if (propia) ModSQL::CierraRs(rs);
  return p;
}

}  // namespace DesgloseIva
