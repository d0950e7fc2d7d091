// The periodic invoice run: see GeneraPeriodicas.h.

#include "invoicing/generation/GeneraPeriodicas.h"

#include "db/Importes.h"
#include "foundation/AyudasComunes.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/generation/MGenFac.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/routines/RutComu.h"

#include <cmath>
#include <map>
#include <optional>

namespace GeneraPeriodicas {

namespace {

db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }

double R(double v, std::uint8_t d) { return TorRCom::Redondea(v, d); }
using db::importes::Decimal;
Decimal D(double v) { return db::importes::decimal(v); }
// a x b / 100 from the exact decimals of its factors
Decimal porCiento(const Decimal& a, double b) { return db::importes::centesimas(a * D(b)); }
Decimal porCiento(double a, double b) { return porCiento(D(a), b); }

QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QDate fechaNoNula(const QVariant& v) {
  if (v.isNull()) return {};
  const QDate d = v.toDate();
  if (!d.isValid() || d.year() <= 1900) return {};
  return d;
}

// The periodicity condition; `soloCargos` is the guards' form (item 7
// selected: only the "X" lines).
QString CondicionPeriodos(const std::array<bool, 8>& p, int mes, db::Params& params, bool formaGuarda) {
  if (formaGuarda && p[Cargos]) return QStringLiteral("Lin_per = 'X' ");
  struct Pieza {
    int item;
    const char* codigo;
    int modulo;  // 0: every month, -1: the start month
  };
  static const Pieza piezas[] = {{Mensual, "M", 0},       {Bimestral, "B", 2}, {Trimestral, "T", 3},
                                 {Cuatrimestral, "C", 4}, {Semestral, "S", 6}, {Anual, "A", -1}};
  QString c;
  for (const Pieza& z : piezas) {
    if (!p[Todos] && !p[z.item]) continue;
    if (!c.isEmpty()) c += QStringLiteral(" Or ");
    if (z.modulo == 0) {
      c += QStringLiteral("Lin_per = 'M' ");
    } else if (z.modulo < 0) {
      c += QStringLiteral("(Lin_per = 'A' And (Month(Lin_fec) = ?))");
      params.push_back(mes);
    } else {
      c += QStringLiteral("(Lin_per = '%1' And (? - Month(lin_fec) ) % %2  = 0)").arg(z.codigo).arg(z.modulo);
      params.push_back(mes);
    }
  }
  if (p[Cargos]) {
    if (!c.isEmpty()) c += QStringLiteral(" Or ");
    c += QStringLiteral("Lin_per = 'X' ");
  }
  return c;
}

bool ConPeriodicas(const std::array<bool, 8>& p) {
  if (p[Todos]) return true;
  bool alguno = false;
  for (int i = Mensual; i <= Anual; ++i) alguno = alguno || p[i];
  return !p[Cargos] || alguno;
}
bool ConCargos(const std::array<bool, 8>& p) { return p[Todos] || p[Cargos]; }

// A periodic line in force on the run date: started on or before it, with no
// end (NULL or of 1900 or earlier) or ending on or after it.
const char* kVigente = "And lin_fec <= ? ";
const char* kSinFin = "And (Lin_fin IS NULL OR year(lin_fin) <= 1900 OR lin_fin >= ?) ";

QString Guarda(db::Connection& c, const Condiciones& k, const QDate& fecha, const QDate& legal, int a1, int a2,
               int b1, int b2, const QString& textoA, const QString& textoB) {
  const bool despues = fecha >= legal;
  const int t1 = despues ? a1 : b1, t2 = despues ? a2 : b2;
  db::Params p;
  QString sql;
  const QString cond = CondicionPeriodos(k.periodos, fecha.month(), p, true);
  // No periodicity selected: no periodic line can be due; the charges are
  // looked at all the same.
  if (!k.periodos[Cargos] && !cond.isEmpty()) {
    db::Params q{k.cliente1, k.cliente2, fecha};
    sql = QStringLiteral(
        "SELECT Lin_iva From Lineas INNER JOIN clientes ON lineas.Cli_cod = clientes.Cli_cod "
        "Where Lineas.Cli_cod >= ? And Lineas.Cli_cod <= ? AND COALESCE(Cli_FacCola,'')<>'S' ");
    sql += QString::fromLatin1(kVigente);
    if (k.referencia != 0) {
      sql += QStringLiteral("And Day(lin_fec) = ? ");
      q.push_back(k.referencia);
    }
    if (k.serie != QLatin1String("0")) {
      sql += QStringLiteral("And cli_ser = ? ");
      q.push_back(k.serie);
    }
    sql += QString::fromLatin1(kSinFin);
    q.push_back(fecha);
    sql += QStringLiteral("And (") + cond + QStringLiteral(") AND (Lin_iva = %1 or Lin_iva=%2) UNION ALL ").arg(t1).arg(t2);
    for (const auto& v : p) q.push_back(v);
    p = q;
  } else {
    p.clear();
  }
  sql += QStringLiteral(
      "SELECT C.Car_IVA AS Lin_IVA From CargosCli as C INNER JOIN clientes ON c.car_Clicod = clientes.Cli_cod "
      "WHERE (C.Car_Estado = 'S' Or C.Car_Estado = 'A') AND C.Car_Fecha <= ? AND C.Car_Clicod >= ? "
      "And C.Car_Clicod  <= ? ");
  p.push_back(fecha);
  p.push_back(k.cliente1);
  p.push_back(k.cliente2);
  if (k.serie != QLatin1String("0")) {
    sql += QStringLiteral("And cli_ser = ? ");
    p.push_back(k.serie);
  }
  sql += QStringLiteral("and (C.Car_IVA = %1 or C.Car_IVA=%2) ").arg(t1).arg(t2);
  auto rs = c.query(sql, p);
  if (rs->eof()) return {};
  return despues ? textoA : textoB;
}

}  // namespace

QDate FechaProceso(int dia, int mes, int ejercicio) { return QDate(ejercicio, mes, dia); }

QString NombreMes(int mes) {
  static const char* const nombres[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                        "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
  return mes >= 1 && mes <= 12 ? QString::fromLatin1(nombres[mes - 1]) : QString();
}

Consulta Seleccion(const Condiciones& k, const QDate& fecha) {
  Consulta q;
  const bool periodicas = ConPeriodicas(k.periodos);
  const bool cargos = ConCargos(k.periodos);
  if (!periodicas && !cargos) return q;
  if (periodicas) {
    db::Params cond;
    const QString per = CondicionPeriodos(k.periodos, fecha.month(), cond, false);
    if (per.isEmpty()) return q;
    // The same 36 columns in both halves; the types agree on both engines.
    q.sql = QStringLiteral(
        "SELECT 0 as Lin_num,lineas.con_cod,Lin_des,Lin_per,Lin_fec,CAST(1 AS FLOAT) as Unid,Lin_bas,Lin_dto,"
        "Lin_iva,Lin_cuo,Lin_rec,Lin_ret,Lin_fin,lin_sup,clientes.cli_cod,cli_ser,cli_pago,cli_tar,cli_rec,"
        "age_cod,cli_ret,cli_aplaza,cli_bemp,con_des,con_imp1,con_imp2,' ' AS lin_retencion,Con_CtaCtb, "
        "Cli_TIva, CAST('1' AS Int) As Orden, 'S' As Estado, Lin_CEmp As CEmple, CAST('0' As Int) As Lin_car, "
        "Lin_desLA, Cli_TVenta, clientes.Cli_RegId From Lineas INNER JOIN clientes ON lineas.Cli_cod = clientes.Cli_cod "
        "LEFT JOIN conceptos ON Lineas.Con_cod = conceptos.Con_cod "
        "Where Lineas.Cli_cod >= ? And Lineas.Cli_cod <= ? AND COALESCE(Cli_FacCola,'')<>'S' "
        "And IsNull(Cli_Baja,'')<>'S' ");
    q.sql += QString::fromLatin1(kVigente);
    q.params = {k.cliente1, k.cliente2, fecha};
    if (k.referencia != 0) {
      q.sql += QStringLiteral("And Day(lin_fec) = ? ");
      q.params.push_back(k.referencia);
    }
    if (k.serie != QLatin1String("0")) {
      q.sql += QStringLiteral("And cli_ser = ? ");
      q.params.push_back(k.serie);
    }
    q.sql += QString::fromLatin1(kSinFin);
    q.params.push_back(fecha);
    q.sql += QStringLiteral("And (") + per + QStringLiteral(") ");
    for (const auto& v : cond) q.params.push_back(v);
    if (cargos) q.sql += QStringLiteral("UNION ALL ");
  }
  if (cargos) {
    q.sql += QStringLiteral(
        "SELECT C.Car_lin As Lin_num,C.Car_CodCon AS con_cod,C.Car_DesCon AS Lin_des,' ' AS Lin_per,"
        "C.Car_Fecha AS Lin_Fec, c.Car_Unid as Unid, C.Car_Importe AS Lin_Bas,"
        "C.Car_Dto AS Lin_Dto, C.Car_IVA AS Lin_IVA, 0 AS Lin_Cuo, 0 AS Lin_Rec,"
        "0 AS Lin_ret, NULL AS Lin_Fin, C.Car_Sup AS Lin_Sup,c.car_clicod as cli_cod,"
        "cli_ser,cli_pago,cli_tar,cli_rec,age_cod,cli_ret,cli_aplaza,cli_bemp,"
        "'' as con_des,0 as con_imp1,0 as con_imp2,C.Car_Reten AS Lin_Rentencion,"
        "'0' as Con_CtaCtb, Cli_TIva, CAST(CASE WHEN Car_estado = 'S' THEN '2' ELSE '3' END AS Int) As Orden, "
        "Car_Estado As Estado,CEmp As CEmple,Car_lin as Lin_car, Car_DesLA As Lin_desLA, Cli_TVenta, "
        "clientes.Cli_RegId From CargosCli as C INNER JOIN clientes ON c.car_Clicod = clientes.Cli_cod "
        "WHERE IsNull(Cli_Baja,'')<>'S' And (C.Car_Estado = 'S' Or C.Car_Estado = 'A') AND C.Car_Fecha <= ? "
        "AND C.Car_Clicod >= ? And C.Car_Clicod  <= ? ");
    q.params.push_back(fecha);
    q.params.push_back(k.cliente1);
    q.params.push_back(k.cliente2);
    if (k.serie != QLatin1String("0")) {
      q.sql += QStringLiteral("And cli_ser = ? ");
      q.params.push_back(k.serie);
    }
  }
  // Both halves: by the result's column names, which they share. One half
  // alone: by its own columns (clientes and lineas both have a cli_cod).
  if (periodicas && cargos)
    q.sql += QStringLiteral("ORDER BY cli_cod, Orden, Lin_fec, con_cod");
  else if (periodicas)
    q.sql += QStringLiteral("ORDER BY clientes.cli_cod, Orden, Lin_fec, lineas.con_cod");
  else
    q.sql += QStringLiteral("ORDER BY C.Car_Clicod, Orden, Lin_fec, C.Car_CodCon");
  return q;
}

QString SqlRevisionCargos(const Condiciones& k, int ejercicio) {
  QDate revision(ejercicio, k.mes, k.referencia);
  if (!revision.isValid()) revision = TorRCom::UltimoDiaMes(QDate(ejercicio, k.mes, 1));
  const QString c1 = QString::number(k.cliente1), c2 = QString::number(k.cliente2);
  QString sql = QStringLiteral(
                    "SELECT Car_Clicod, Nombre, CEmp, Car_CodCon, Car_desCon, Car_Unid, Car_Importe, Car_Dto, "
                    "Car_Fecha From (SELECT Car_Clicod, CEmp, Car_CodCon, Car_desCon, Car_Unid, Car_Importe, "
                    "Car_Dto, Car_Fecha FROM CargosCli WHERE (Car_Estado = 'S' Or Car_Estado = 'A') AND "
                    "Car_Fecha <= ") +
                db::dateLiteral(revision) + QStringLiteral(" AND Car_Clicod >= ") + c1 +
                QStringLiteral(" And Car_Clicod  <= ") + c2 + QStringLiteral(" ) Car INNER JOIN (Select cli_cod, ") +
                ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) + QStringLiteral(" From Clientes ") +
                ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + QStringLiteral(" WHERE Cli_cod>=") + c1 +
                QStringLiteral(" AND Cli_cod<=") + c2 + QStringLiteral(" ");
  if (k.serie != QLatin1String("0")) sql += QStringLiteral(" And cli_ser = ") + db::quote(k.serie) + " ";
  sql += QStringLiteral(")  Cli ON Car.Car_cliCod = Cli.Cli_cod ORDER BY Car_Clicod, Car_Fecha ");
  return sql;
}

QString CompruebaIva2010(db::Connection& c, const Condiciones& k, const QDate& fecha) {
  return Guarda(c, k, fecha, QDate(2010, 7, 1), 16, 7, 18, 8,
                QStringLiteral("No se puede duderear con fecha superior al '01/07/2010'. \r\n"
                               "Tiene conceptos con tipo de IVA del 16% ó del 7%. "),
                QStringLiteral("No se puede duderear con fecha anterior al '01/07/2010'. \r\n"
                               "Tiene conceptos con tipo de IVA del 18% ó del 8%. "));
}

QString CompruebaIva2012(db::Connection& c, const Condiciones& k, const QDate& fecha) {
  return Guarda(c, k, fecha, QDate(2012, 9, 1), 18, 8, 21, 10,
                QStringLiteral("No se puede duderear con fecha superior al '01/09/2012'. \r\n"
                               "Tiene conceptos con tipo de IVA del 18% o del 8%. "),
                QStringLiteral("No se puede duderear con fecha anterior al '01/09/2012'. \r\n"
                               "Tiene conceptos con tipo de IVA del 21% o del 10%. "));
}

// ---- amounts -------------------------------------------------------------------------

float TipoRecargo(double iva) {
  if (iva == 21) return 5.2f;
  if (iva == 10) return 1.4f;
  if (iva == 16 || iva == 18) return 4.0f;
  if (iva == 7 || iva == 8) return 1.0f;
  if (iva == 4 || iva == 5) return 0.5f;
  if (iva == 13) return 1.3f;
  if (iva == 9) return 0.9f;
  if (iva == 2) return 0.2f;
  return 0.0f;
}

namespace {

bool TipoAgrario(double iva) {
  return iva == 7.5 || iva == 8.5 || iva == 9 || iva == 10 || iva == 10.5 || iva == 12;
}

// The common steps; `redondeo` picks the per-line member.
void Calcula(LineaActual& l, const TerminosCliente& t, Sumas& s, bool esCargo, bool controlTasas, bool redondeo,
             std::uint8_t r) {
  // to the cent while rounding line by line, else with every decimal
  const auto dos = [redondeo](const Decimal& v) {
    return redondeo ? db::importes::redondea(v, 2) : db::importes::valor(v);
  };
  l.base = 0;
  const bool suplido = l.iva == 0 && l.suplido == QLatin1String("S");
  if (!suplido) {
    if (l.iva < 0) l.precio = db::importes::redondeaProducto(l.precio, 100, std::fabs(l.iva) + 100, r);
    const double d = db::importes::redondea(db::importes::centesimas(D(l.dto) * D(l.precio) * D(l.cantidad)), r);
    l.base = db::importes::valor(D(l.precio) * D(l.cantidad) - D(d));
    l.iva = std::fabs(l.iva);
  }
  l.cuota = dos(porCiento(l.iva, l.base));
  l.recargo = 0;
  if (t.recargo == QLatin1String("S")) {
    l.tipoRecargo = TipoRecargo(l.iva);
    l.recargo = dos(porCiento(double(l.tipoRecargo), l.base));
  }
  const bool conRetencion = t.retencion > 0;
  const bool agrario = t.agrario && t.retencion == 2 && TipoAgrario(l.iva);
  if (redondeo) {
    if (conRetencion) {
      if (agrario)
        l.retencion = db::importes::redondea(porCiento(D(l.base) + D(l.cuota), t.retencion), 2);
      else if (l.retencion == 0)
        l.retencion = db::importes::redondea(porCiento(t.retencion, l.base), 2);
    }
  } else {
    l.retencion = 0;
    if (conRetencion)
      l.retencion = db::importes::valor(agrario ? porCiento(D(l.base) + D(l.cuota), t.retencion)
                                                : porCiento(t.retencion, l.base));
  }
  if (suplido && controlTasas) {
    l.recargo = l.precio;
    l.precio = 0;
  }
  l.importeDto = 0;
  if (l.dto != 0) l.importeDto = dos(db::importes::centesimas(D(l.precio) * D(l.cantidad) * D(l.dto)));
  l.bruto = db::importes::redondeaProducto(l.cantidad, l.precio, 1, r);
  if (!esCargo) {
    s.precio += l.precio;
    s.base += l.base;
    s.cuota += l.cuota;
    s.recargo += l.recargo;
    s.retencion += l.retencion;
    s.importeDto += l.importeDto;
    s.bruto += l.bruto;
  }
}

}  // namespace

void CalculaLineaRedondeo(LineaActual& l, const TerminosCliente& t, Sumas& s, bool esCargo, bool controlTasas) {
  Calcula(l, t, s, esCargo, controlTasas, true, 2);
}

void CalculaLinea(LineaActual& l, const TerminosCliente& t, Sumas& s, bool esCargo, bool controlTasas,
                  std::uint8_t decimales) {
  Calcula(l, t, s, esCargo, controlTasas, false, decimales);
}

// ---- generation ------------------------------------------------------------------------

namespace {

// The state of one run while its rows are walked.
class Generador {
 public:
  Generador(const QDate& fecha, const Condiciones& k, const Opciones& o) : fecha_(fecha), k_(k), o_(o) {
    ejer_ = std::int16_t(o.ejercicio.toInt());
  }

  Resultado Recorre(db::Recordset& rs, std::int32_t totalLineas) {
    std::int64_t fila = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const std::int32_t codCli = rs.value("cli_cod").toInt();
      if (o_.progreso) {
        int pct = 0;
        if (totalLineas > 0) pct = int(std::min<std::int64_t>(100, fila * 100 / totalLineas));
        o_.progreso(pct, codCli);
      }
      ++fila;
      l_.cuentaIngreso = l_.cuentaTasa = QStringLiteral("0");
      l_.empleado = 0;
      if (codCli != cliente_) {
        if (cliente_ != 0 && !fuera_ && (conPeriodicas_ || conCargos_)) Cierra();
        conPeriodicas_ = conCargos_ = false;
        // Each client held, as the selection read it, before its invoice,
        // until the commit: one deleted at another workstation since the
        // selection gets none, nor does the next client given its code, and a
        // deletion waits for the run.
        fuera_ = !db::holdParent(empresa(),
                                 ComunF12::PadreCliente(codCli, {{QStringLiteral("Cli_RegId"), rs.value("Cli_RegId")}}));
        terminos_.agrario = numero(rs.value("Cli_TIva")) == 4;
        cliente_ = codCli;
        tipoVenta_ = texto(rs.value("Cli_TVenta"));
        serie_ = texto(rs.value("cli_ser"));
        agente_ = std::int32_t(numero(rs.value("age_cod")));
        banco_ = std::uint8_t(numero(rs.value("cli_bemp")));
        terminos_.retencion = numero(rs.value("cli_ret"));
        terminos_.recargo = texto(rs.value("cli_rec"));
        grupoPendiente_ = false;
        numeroFac_ = SiguienteNumero();
        lineas_.clear();
        vence_ = MGenFac::CalculaVencimiento(int(numero(rs.value("cli_pago"))), int(numero(rs.value("cli_aplaza"))),
                                             fecha_);
        sumas_ = Sumas{};
        lineaNum_ = 0;
      }
      if (fuera_) continue;
      const bool esCargo = numero(rs.value("Orden")) != 1;
      if (esCargo) {
        if (k_.agrupado && grupoPendiente_) {
          GrabaLinea(false);
          grupoPendiente_ = false;
        }
        l_.fecha = fechaNoNula(rs.value("Lin_fec"));
      } else {
        const QDate inicio = fechaNoNula(rs.value("Lin_fec"));
        const int ultimo = TorRCom::UltimoDiaMes(fecha_).day();
        const int dia = inicio.isValid() ? inicio.day() : 1;
        l_.fecha = QDate(fecha_.year(), fecha_.month(), std::min(dia, ultimo));
      }
      l_.suplido = texto(rs.value("lin_sup"));
      l_.cantidad = 1;
      l_.dto = numero(rs.value("Lin_dto"));
      l_.iva = numero(rs.value("Lin_iva"));
      l_.retencion = 0;
      bool es998 = false;
      if (!esCargo) {
        grupoPendiente_ = conPeriodicas_ = true;
        l_.empleado = std::int32_t(numero(rs.value("CEmple")));
        l_.cantidad = 1;
        l_.concepto = numero(rs.value("con_cod"));
        if (rs.value("con_des").isNull())
          resultado_.avisos << QStringLiteral("No existe el concepto número %1. Revise la duderea %2")
                                   .arg(QString::number(l_.concepto, 'f', 0))
                                   .arg(numeroFac_);
        l_.descripcion = texto(rs.value("con_des"));
        TextoLargo(rs.value("Lin_desLA"));
        l_.cuentaIngreso = texto(rs.value("Con_CtaCtb"));
        l_.cuentaTasa = QStringLiteral("0");
        const double bas = numero(rs.value("Lin_bas"));
        if (bas == 0) {
          l_.precio = numero(rs.value(numero(rs.value("cli_tar")) == 1 ? "con_imp1" : "con_imp2"));
        } else {
          l_.precio = bas;
          l_.cuota = numero(rs.value("Lin_cuo"));
          l_.recargo = numero(rs.value("Lin_rec"));
          l_.retencion = numero(rs.value("Lin_ret"));
        }
        Importes(false);
        l_.cargo = std::int32_t(numero(rs.value("Lin_car")));
      } else {
        if (texto(rs.value("Estado")) != QLatin1String("A")) conCargos_ = true;
        if (!conPeriodicas_ && !conCargos_) continue;
        l_.concepto = numero(rs.value("con_cod"));
        l_.empleado = std::int32_t(numero(rs.value("CEmple")));
        l_.precio = numero(rs.value("Lin_Bas"));
        es998 = l_.concepto == 998;
        if (es998) {
          GrabaEntrega(std::int32_t(numero(rs.value("Lin_car"))));
        } else {
          if (o_.traspasoConta) l_.cuentaIngreso = CuentaConcepto(std::int32_t(l_.concepto));
          l_.cantidad = numero(rs.value("Unid"));
          l_.descripcion = texto(rs.value("Lin_des"));
          TextoLargo(rs.value("Lin_desLA"));
          l_.cargo = std::int32_t(numero(rs.value("Lin_car")));
          Importes(true);
        }
        empresa().execute(QStringLiteral("Update CargosCli Set car_estado = 'F', ejer = ?, Car_NFac = ?, "
                                         "Car_SerFac = ? Where Car_lin = ?"),
                          {o_.ejercicio, QString::number(numeroFac_), serie_, rs.value("Lin_num").toInt()});
        if (k_.agrupado) {
          l_.cuentaIngreso = l_.cuentaTasa = QStringLiteral("0");
          if (!es998) GrabaLinea(true);
        }
      }
      if (k_.agrupado) {
        l_.cuentaIngreso = l_.cuentaTasa = QStringLiteral("0");
      } else if (!(esCargo && es998) && (conPeriodicas_ || conCargos_)) {
        GrabaLinea(false);
      }
    }
    if (cliente_ != 0 && !fuera_) Cierra();
    return resultado_;
  }

 private:
  // The next invoice number of the series: asked once per series, then
  // counted on as the run stores its invoices (see Cierra).
  std::int32_t SiguienteNumero() {
    if (const auto it = siguiente_.find(serie_); it != siguiente_.end()) return it->second;
    QString des, tipo;
    return RutComu::SiguienteNumeroDuderea(serie_, des, false, tipo);
  }

  // A concept's income account and whether it keeps stock, read once per run.
  QString CuentaConcepto(std::int32_t concepto) {
    auto it = cuentas_.find(concepto);
    if (it == cuentas_.end()) it = cuentas_.emplace(concepto, MGenFac::CuentaConcepto(empresa(), concepto)).first;
    return it->second;
  }
  bool ConStock(std::int32_t concepto) {
    auto it = conStock_.find(concepto);
    if (it == conStock_.end()) it = conStock_.emplace(concepto, ClsControlStock().ConStock(concepto)).first;
    return it->second;
  }

  // Writes a line and keeps what the totals count of it.
  void Graba(RutComu::LineaDuderea& f) {
    // A concept that keeps no stock moves none: said here from the run's
    // reading, so the line does not ask again.
    if (!(f.Fac_can == 0 && f.Con_cod == 0) && f.Lin_exp == 0 && !ConStock(f.Con_cod)) f.SinStock = QStringLiteral("S");
    RutComu::GrabaLineaDuderea(true, f);
    RutComu::CuentaLinea(f, lineas_);
  }

  void TextoLargo(const QVariant& v) {
    largo_ = texto(v).toUpper();
    piezas_.clear();
    const auto p = ComunF::PartirTexto(largo_, o_.lineaLarga ? 255 : 55);
    if (p)
      for (std::size_t i = 1; i < p->size(); ++i) piezas_ << (*p)[i].toString();
    if (piezas_.isEmpty()) piezas_ << QString();
  }

  void Importes(bool esCargo) {
    if (o_.redondeoLinea)
      CalculaLineaRedondeo(l_, terminos_, sumas_, esCargo, o_.controlTasas);
    else
      CalculaLinea(l_, terminos_, sumas_, esCargo, o_.controlTasas, o_.decimales);
  }

  void Cierra() {
    if (k_.agrupado && grupoPendiente_) GrabaLinea(false);
    if (!grupoPendiente_ && !conPeriodicas_ && !conCargos_) return;
    RutComu::GrabaDudereaCalculada(numeroFac_, serie_, ejer_, cliente_, fecha_,
                                   vence_.isValid() ? QVariant(vence_) : QVariant(), agente_, banco_, 0, tipoVenta_,
                                   QString(), lineas_);
    // The series' next number, as the numbering would give it now that this
    // invoice is stored: the run holds the numbering, so nobody else moves it.
    if (!serie_.isEmpty()) siguiente_[serie_] = numeroFac_ + 1;
    ++resultado_.facturas;
  }

  void GrabaLinea(bool esCargo) {
    const std::uint8_t dl = o_.redondeoLinea ? 2 : o_.decimales;
    ++lineaNum_;
    RutComu::LineaDuderea f;
    f.serie = serie_;
    f.ejer = ejer_;
    f.Fac_cod = numeroFac_;
    f.Fac_Lin = lineaNum_;
    double precio = l_.precio, base = l_.base, cuota = l_.cuota, recargo = l_.recargo, ret = l_.retencion,
           cdto = l_.importeDto, bruto = l_.bruto;
    double concepto = l_.concepto;
    double cantidad = l_.cantidad;
    QString des = l_.descripcion;
    if (k_.agrupado && !esCargo) {
      precio = sumas_.precio;
      base = sumas_.base;
      cuota = sumas_.cuota;
      recargo = sumas_.recargo;
      ret = sumas_.retencion;
      cdto = sumas_.importeDto;
      bruto = sumas_.bruto;
      concepto = 0;
      cantidad = 1;
      des = k_.titulo;
    }
    if (piezas_.size() > 1 || !piezas_.value(0).trimmed().isEmpty()) des = piezas_.value(0);
    f.Con_cod = std::int32_t(concepto);
    f.Fac_dia = l_.fecha.isValid() ? QVariant(l_.fecha) : QVariant();
    f.Fac_can = cantidad;
    f.Fac_des = des;
    f.Fac_bas = R(precio, o_.decimales);
    f.Fac_dto = l_.dto;
    f.fac_iva = l_.iva;
    f.Fac_cuo = R(cuota, dl);
    f.Fac_rec = R(recargo, dl);
    f.fac_ret = ret;
    f.Fac_cdto = R(cdto, dl);
    f.Fac_biva = R(base, dl);
    f.Fac_tli = bruto;
    f.Fac_sup = l_.suplido == QLatin1String("S");
    f.Fac_ctaimp = (k_.agrupado && !esCargo) ? QStringLiteral("0") : l_.cuentaIngreso;
    f.Fac_ctatasa = QStringLiteral("0");
    f.Lin_car = (k_.agrupado && !esCargo) ? 0 : l_.cargo;
    f.fac_deslin = largo_.isEmpty() ? 0 : lineaNum_;
    f.Fac_CEmp = l_.empleado;
    Graba(f);
    if (!largo_.isEmpty()) {
      QString t = largo_;
      t.replace(QStringLiteral("\r\r"), QStringLiteral("\r\n"));
      empresa().execute(
          QStringLiteral("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES (?,?,?,?,?)"),
          {serie_, int(ejer_), numeroFac_, lineaNum_, t});
    }
    const std::int32_t principal = lineaNum_;
    for (int k = 2; k <= piezas_.size(); ++k) {
      RutComu::LineaDuderea c;
      c.serie = serie_;
      c.ejer = ejer_;
      c.Fac_cod = numeroFac_;
      c.Fac_Lin = principal + k - 1;
      c.Fac_dia = f.Fac_dia;
      c.Fac_des = piezas_.at(k - 1);
      c.fac_ret = R(ret, 6);
      c.Fac_sup = f.Fac_sup;
      c.Fac_ctaimp = f.Fac_ctaimp;
      c.Fac_ctatasa = QStringLiteral("0");
      c.fac_deslin = principal;
      Graba(c);
      lineaNum_ = c.Fac_Lin;
    }
  }

  void GrabaEntrega(std::int32_t cargo) {
    db::Connection& c = empresa();
    const std::int32_t lin = ModSQL::SiguienteCodigo(c, QStringLiteral("Entregas"), QStringLiteral("Ent_lin"),
                                                     QString())
                                 .toInt();
    c.execute(QStringLiteral("INSERT INTO Entregas (Ent_Exp,Ent_Fac,Ent_Facser,Ent_Facejer,Ent_Cli,Ent_Fecha,"
                             "Ent_Importe,Ent_Lin,Ent_ET,Ent_CEmp,Lin_car, Ent_NAlb) VALUES (0,?,?,?,?,?,?,?,'E',?,?,0)"),
              {numeroFac_, serie_, int(ejer_), cliente_, fecha_, l_.precio, lin, l_.empleado, cargo});
  }

  QDate fecha_;
  const Condiciones& k_;
  const Opciones& o_;
  std::int16_t ejer_ = 0;
  Resultado resultado_;
  std::int32_t cliente_ = 0;
  std::int32_t numeroFac_ = 0;
  QString serie_, tipoVenta_;
  QDate vence_;
  std::int32_t agente_ = 0;
  std::uint8_t banco_ = 0;
  TerminosCliente terminos_;
  // Lines of one invoice: 32 bits, so a long invoice never wraps round.
  std::int32_t lineaNum_ = 0;
  bool conPeriodicas_ = false, conCargos_ = false, grupoPendiente_ = false;
  bool fuera_ = false;  // the client of the rows now is gone: none of them is written
  Sumas sumas_;
  LineaActual l_;
  QString largo_;
  QStringList piezas_{QString()};
  std::vector<RutComu::LineaTotales> lineas_;  // the counted lines of the open invoice
  std::map<QString, std::int32_t> siguiente_;
  std::map<std::int32_t, QString> cuentas_;
  std::map<std::int32_t, bool> conStock_;
};

}  // namespace

Resultado CreaZerorivu(db::Recordset& rs, const QDate& fecha, std::int32_t totalLineas, const Condiciones& k,
                       const Opciones& o) {
  Generador g(fecha, k, o);
  return g.Recorre(rs, totalLineas);
}

Resultado Genera(const Condiciones& k, const QDate& fecha, const Opciones& o, bool& vacia) {
  vacia = true;
  db::Connection& c = empresa();
  const Consulta q = Seleccion(k, fecha);
  if (q.sql.isEmpty()) return {};
  db::Transaction t(c);
  // Held until the commit: no other workstation takes an invoice number
  // meanwhile, and none invoices the same charges twice. The payments on
  // account of the run (concept 998) take their line numbers under the
  // payments' numbering, held as well, so a payment written at the cash desk
  // meanwhile waits for the run instead of clashing with one of its numbers;
  // always in this order, invoices first.
  c.lockNumbering(QStringLiteral("CabFac"));
  c.lockNumbering(QStringLiteral("Entregas"));
  auto rs = c.query(q.sql, q.params);
  if (rs->eof()) return {};
  vacia = false;
  auto n = c.query(QStringLiteral("SELECT COUNT(cli_cod) FROM Lineas WHERE Cli_cod >= ? AND Cli_cod <= ?"),
                   {k.cliente1, k.cliente2});
  const std::int32_t total = n->eof() ? 0 : n->value(0).toInt();
  Resultado r = CreaZerorivu(*rs, fecha, total, k, o);
  t.commit();
  // The server's statistics still describe the tables as they were before a
  // run that may have filled them: its planner would then read the new
  // invoices row by row through the emission's joins (minutes instead of
  // seconds) until the background analysis caught up.
  if (r.facturas > 0 && c.engine() == db::Engine::PostgreSQL)
    c.execute(QStringLiteral("ANALYZE CabFac, LinFac, CargosCli"));
  return r;
}

Opciones OpcionesEmpresa() {
  Opciones o;
  o.ejercicio = MMain::Ejercicio;
  o.redondeoLinea = MMain::EDudereaActiva;
  o.decimales = MMain::DecimalesEmpresa;
  o.lineaLarga = MMain::LineaLarga;
  o.controlTasas = MMain::ControlTasas == QLatin1String("S");
  o.traspasoConta = MMain::TraspasoConta;
  return o;
}

}  // namespace GeneraPeriodicas
