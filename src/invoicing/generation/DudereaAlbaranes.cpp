// Invoicing of delivery notes and quotes, its guards and the renumbering of
// invoice lines.
#include "invoicing/generation/MGenFac.h"

#include "db/Importes.h"
#include "db/RecordSave.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/lines/AlmacenLineas.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/LineasDuderea.h"
#include "seam/MessageSeam.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace MGenFac {

namespace {

db::Connection& cn() { return MMain::ConexionBDEmpresa(); }
int ejercicio() { return MMain::Ejercicio.toInt(); }
constexpr int kInfo = 64;

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
int entero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The range the two guards look at: the marked documents, or the number and
// date ranges (neither the clients nor the series).
QString CondicionGuardas(const ArgumentosGeneracion& a, db::Params& p) {
  if (a.marcados) return QStringLiteral("Alb_Marca = 'X' ");
  p << a.albI << a.albF << a.fecI << a.fecF.addDays(1);
  // A date bound holds the whole last day, whatever time a stored date has.
  return QStringLiteral("CabAlb.Alb_cod >= ? AND CabAlb.Alb_cod <= ? AND CabAlb.Alb_Fec >= ? AND CabAlb.Alb_Fec < ? ");
}

}  // namespace

// ---- guards ----------------------------------------------------------------------

QString MensajeIvaFecha() {
  return QStringLiteral("No se puede duderear con fecha anterior al '01/09/2012'. ") + "\n" +
         QStringLiteral("Tiene conceptos con tipo de IVA del 21% ó del 10%. ");
}

QString MensajeIvaMezclado() {
  return QStringLiteral("No se puede duderear. ") + "\n" +
         QStringLiteral("Hay conceptos con tipos de IVA anteriores y posteriores al 01/09/2012. ");
}

bool CompruebaIvaFecha(const ArgumentosGeneracion& a) {
  if (a.fecFac >= QDate(2012, 9, 1)) return true;
  db::Params p = {ejercicio(), a.tipo};
  const QString rango = CondicionGuardas(a, p);
  // Counted over the joined rows: a document counts once per such line.
  auto rs = cn().query(
      "SELECT COUNT(CabAlb.Alb_cod) AS cuantos FROM CabAlb INNER JOIN LinAlb ON CabAlb.Ejer = LinAlb.Ejer "
      "AND CabAlb.Alb_tipo = LinAlb.Alb_tipo AND CabAlb.Alb_cod = LinAlb.Alb_cod "
      "WHERE CabAlb.Ejer = ? AND CabAlb.Alb_tipo = ? AND (Alb_iva = 21 OR Alb_iva = 10) AND Alb_Estado = 0 AND " +
          rango,
      p);
  if (rs->eof() || rs->value(0).toLongLong() == 0) return true;
  seam::message(MensajeIvaFecha(), kInfo);
  return false;
}

bool CompruebaIvaMezclado(const ArgumentosGeneracion& a) {
  db::Params p = {ejercicio(), a.tipo};
  const QString rango = CondicionGuardas(a, p);
  // Rate classes present: 21/10 is class 1, 18/8 class 2, other rates none.
  auto rs = cn().query(
      "SELECT COUNT(DISTINCT CASE WHEN Alb_iva = 21 OR Alb_iva = 10 THEN 1 "
      "WHEN Alb_iva = 18 OR Alb_iva = 8 THEN 2 END) AS Ctos "
      "FROM CabAlb INNER JOIN LinAlb ON CabAlb.Ejer = LinAlb.Ejer "
      "AND CabAlb.Alb_tipo = LinAlb.Alb_tipo AND CabAlb.Alb_cod = LinAlb.Alb_cod "
      "WHERE CabAlb.Ejer = ? AND CabAlb.Alb_tipo = ? AND Alb_Estado = 0 AND " +
          rango,
      p);
  if (rs->eof() || rs->value(0).toLongLong() <= 1) return false;
  seam::message(MensajeIvaMezclado(), kInfo);
  return true;
}

// ---- renumbering -------------------------------------------------------------------

void RenumeraLineasAltas(const QString& serie, std::int32_t numero, std::int32_t& lineaActual) {
  db::Connection& c = cn();
  const int ejer = ejercicio();
  // The invoices to renumber.
  std::vector<std::pair<QString, std::int32_t>> facturas;
  if (!serie.isEmpty() && numero > 0) {
    facturas.emplace_back(serie, numero);
  } else {
    auto rs = c.query("SELECT DISTINCT serie, fac_cod FROM LinFac WHERE ejer = ? AND fac_lin > 15000 "
                      "ORDER BY serie, fac_cod",
                      {ejer});
    for (; !rs->eof(); rs->moveNext()) facturas.emplace_back(texto(rs->value(0)), rs->value(1).toInt());
  }
  for (const auto& [s, n] : facturas) {
    db::NestedTransaction tr(c);
    // The k-th line becomes k: where the caller's line goes.
    std::optional<std::int32_t> actual;
    auto rs = c.query("SELECT fac_lin FROM LinFac WHERE ejer = ? AND serie = ? AND fac_cod = ? ORDER BY fac_lin",
                      {ejer, s, n});
    for (std::int32_t nueva = 1; !rs->eof(); rs->moveNext(), ++nueva)
      if (!actual && rs->value(0).toInt() == lineaActual) actual = nueva;
    // The one renumbering of document lines: long texts follow their line,
    // every row of a description group keeps naming the group's first row,
    // and the stock movements keep naming their rows.
    LineasDocumento::Almacen(Duderea::DocumentoDeLineasFactura(s, std::int16_t(ejer), n, QDate())).Renumera();
    tr.commit();
    if (actual) lineaActual = *actual;
  }
}

// ---- amounts and reference line ------------------------------------------------------

ImportesLinea CalculaImportes(double q, double p, double d, double v, bool suplido, double k, bool regimen4,
                              bool redondeoLinea, int decimales) {
  ImportesLinea r;
  const auto n = std::uint8_t(decimales);
  if (redondeoLinea) {
    r.bruto = db::importes::redondeaProducto(q, p, 1, 2);
    if (suplido) return r;
    r.descuento = db::importes::redondeaProducto(r.bruto, d, 100, 2);
    r.base = TorRCom::Redondea(r.bruto - r.descuento, 2);
    r.cuota = v == 0 ? 0 : db::importes::redondeaProducto(r.base, v, 100, 2);
  } else {
    // Q x P exactly, as the invoice window forms it.
    const db::importes::Decimal bruto = db::importes::decimal(q) * db::importes::decimal(p);
    r.bruto = db::importes::valor(bruto);
    if (suplido) return r;
    r.descuento = db::importes::redondea(db::importes::centesimas(bruto * db::importes::decimal(d)), n);
    r.base = db::importes::redondea(bruto - db::importes::decimal(r.descuento), n);
    r.cuota = v == 0 ? 0 : db::importes::valor(db::importes::centesimas(db::importes::decimal(v) * db::importes::decimal(r.base)));
  }
  if (k > 0) {
    double w = r.base;
    static const double kReducidos[] = {7.5, 8.5, 9, 10, 10.5, 12};
    if (regimen4 && k == 2)
      for (double t : kReducidos)
        if (v == t) w = r.base + r.cuota;
    r.retencion = db::importes::redondeaProducto(w, k, 100, redondeoLinea ? 2 : n);
  }
  return r;
}

QString TextoReferencia(const QString& tipo, std::int32_t documento, const QDate& fecha, const QString& matricula,
                        bool conMatricula) {
  QString t = (tipo == QLatin1String("A") ? QStringLiteral("ALBARAN") : QStringLiteral("PRESUPUESTO")) +
              QStringLiteral(" Nº. ") + QString::number(documento) + QStringLiteral("  DE FECHA: ") +
              fecha.toString(QStringLiteral("dd/MM/yyyy"));
  if (conMatricula) t += QStringLiteral(" MAT.: ") + matricula;
  return t;
}

void LineaReferenciaAlbaran(std::int32_t factura, std::int32_t documento, const QString& serie, const QDate& fecha,
                            const QString& tipo, std::int32_t linea, const QString& matricula) {
  const bool conMatricula = !matricula.trimmed().isEmpty() && MMain::DatosAuxAlbaran;
  RutComu::LineaDuderea l;
  l.serie = serie;
  l.ejer = std::int16_t(ejercicio());
  l.Fac_cod = factura;
  l.Fac_Lin = linea;
  l.Fac_dia = fecha;
  l.Fac_des = TextoReferencia(tipo, documento, fecha, matricula, conMatricula);
  l.Fac_ctaimp = QStringLiteral("0");
  l.Fac_ctatasa = QStringLiteral("0");
  l.SinStock = QStringLiteral("S");
  l.Fac_ExpFec = QVariant();
  if (conMatricula) l.Fac_ExpRef = matricula;
  RutComu::GrabaLineaDuderea(true, l);
}

// ---- the run -----------------------------------------------------------------------

namespace {

// One document of the selection.
struct Documento {
  QString serie;
  std::int32_t cliente = 0, numero = 0, agente = 0, banco = 0, empleado = 0;
  QDate fecha;
  QString tipo, matricula, tventa, tventaTexto;
  double retencion = 0;
  bool regimen4 = false;
  // The identities of its client and of the note as selected.
  QVariant clienteId, notaId;
};

// The first line of the invoice that a document line merges into, or -1.
std::int32_t BuscaLineaConcepto(std::int32_t factura, const QString& serie, std::int32_t concepto,
                                const QString& descripcion, double precio, double dto, double iva, bool suplido,
                                std::int32_t empleado) {
  auto rs = cn().query("SELECT Fac_lin, Fac_des, Fac_bas, Fac_dto, Fac_iva, Fac_sup, Fac_CEmp FROM LinFac "
                       "WHERE Fac_cod = ? AND serie = ? AND con_cod = ? AND Ejer = ? ORDER BY Fac_lin",
                       {factura, serie, concepto, ejercicio()});
  const auto n = MMain::DecimalesEmpresa;
  for (; !rs->eof(); rs->moveNext()) {
    if (texto(rs->value(1)).toUpper() != descripcion.toUpper()) continue;
    if (TorRCom::Redondea(num(rs->value(2)), n) != precio) continue;
    if (num(rs->value(3)) != dto || num(rs->value(4)) != iva) continue;
    if ((entero(rs->value(5)) != 0) != suplido) continue;
    if (MMain::ControlEmpleadosDuderea && entero(rs->value(6)) != empleado) continue;
    return rs->value(0).toInt();
  }
  return -1;
}

}  // namespace

QStringList DudereaAlbaranes(const ArgumentosGeneracion& a, bool redondeoLinea, const Progreso& progreso) {
  auto avisa = [&](const QString& t) {
    if (progreso) progreso(t);
  };
  db::Connection& c = cn();
  const int ejer = ejercicio();
  const auto n = MMain::DecimalesEmpresa;
  QStringList hechas;
  avisa(QStringLiteral("Abriendo Tablas..."));

  // The whole run is one unit; the numbering of invoices is held from here
  // to the commit, so another workstation invoicing meanwhile waits and then
  // finds these documents invoiced and these numbers taken.
  db::Transaction tr(c);
  c.lockNumbering(QStringLiteral("CabFac"));

  std::int32_t pedido = a.numero;
  if (pedido > 0) {
    auto rs = c.query("SELECT Fac_cod FROM CabFac WHERE Fac_cod = ? AND serie = ? AND ejer = ?",
                      {pedido, a.serie, ejer});
    if (!rs->eof()) pedido = 0;
  }

  QString sql =
      "SELECT Alb_Serie, CabAlb.Cli_cod, Alb_cod, Alb_Fec, Age_cod, Alb_tipo, cli_bemp, Cli_ret, Cli_TIVA, "
      "Alb_CEmp, Alb_Matricula, Alb_TVenta, Alb_TVentaTexto, Clientes.Cli_RegId, CabAlb.Alb_RegId "
      "FROM CabAlb INNER JOIN Clientes ON CabAlb.Cli_cod = Clientes.Cli_cod "
      "WHERE CabAlb.Cli_cod >= ? AND CabAlb.Cli_cod <= ? AND Alb_Fec >= ? AND Alb_Fec < ? "
      "AND CabAlb.Alb_cod >= ? AND CabAlb.Alb_cod <= ? AND Alb_Estado = 0 AND Alb_tipo = ? ";
  db::Params p = {a.cliI, a.cliF, a.fecI, a.fecF.addDays(1), a.albI, a.albF, a.tipo};
  if (a.marcados) sql += "AND Alb_Marca = 'X' ";
  if (!a.serieUnica.isEmpty()) {
    sql += "AND Alb_Serie = ? ";
    p << a.serieUnica;
  } else if (!a.serieI.isEmpty() && !a.serieF.isEmpty()) {
    sql += "AND Alb_Serie >= ? AND Alb_Serie <= ? ";
    p << a.serieI << a.serieF;
  }
  sql += "ORDER BY Alb_Serie, CabAlb.Cli_cod, COALESCE(LTRIM(RTRIM(CabAlb.Alb_TVenta)), ''), Alb_Fec, CabAlb.Alb_cod";
  std::vector<Documento> docs;
  {
    auto rs = c.query(sql, p);
    for (; !rs->eof(); rs->moveNext()) {
      Documento d;
      d.serie = texto(rs->value(0));
      d.cliente = rs->value(1).toInt();
      d.numero = rs->value(2).toInt();
      d.fecha = rs->value(3).toDate();
      d.agente = entero(rs->value(4));
      d.tipo = texto(rs->value(5));
      d.banco = entero(rs->value(6));
      d.retencion = num(rs->value(7));
      d.regimen4 = entero(rs->value(8)) == 4;
      d.empleado = entero(rs->value(9));
      d.matricula = texto(rs->value(10));
      d.tventa = texto(rs->value(11)).trimmed();
      d.tventaTexto = texto(rs->value(12));
      d.clienteId = rs->value(13);
      d.notaId = rs->value(14);
      docs.push_back(d);
    }
  }
  if (docs.empty()) {
    tr.commit();
    seam::message(QStringLiteral("No existen albaranes en el rango especificado"), kInfo);
    return hechas;
  }

  std::int32_t factura = 0, linea = 1;
  const Documento* cabeza = nullptr;
  // The numbering is held: each series' next number is asked once, then
  // counted on as the invoices are stored (the greater of the number asked
  // and the last one stored + 1, as the numbering itself would give).
  std::map<QString, std::int32_t> siguiente;
  // The income account of each concept, read once.
  std::map<std::int32_t, QString> cuentas;
  // The counted lines of the open invoice (without grouping, where lines
  // are only inserted), for its totals.
  std::vector<RutComu::LineaTotales> contadas;
  auto cierra = [&]() {
    const QDate vence = CalculaVencimiento(c, cabeza->cliente, a.fecFac);
    const QVariant v = vence.isValid() ? QVariant(vence) : QVariant(db::emptyDate());
    if (a.agrupar)
      RutComu::GrabaDudereaCalculada(factura, cabeza->serie, std::int16_t(ejer), cabeza->cliente, a.fecFac, v,
                                     cabeza->agente, std::uint8_t(cabeza->banco), 0, cabeza->tventa,
                                     cabeza->tventaTexto);
    else
      RutComu::GrabaDudereaCalculada(factura, cabeza->serie, std::int16_t(ejer), cabeza->cliente, a.fecFac, v,
                                     cabeza->agente, std::uint8_t(cabeza->banco), 0, cabeza->tventa,
                                     cabeza->tventaTexto, contadas);
    if (const auto it = siguiente.find(cabeza->serie); it != siguiente.end())
      it->second = std::max(it->second, factura + 1);
    hechas << cabeza->serie + "-" + QString::number(factura);
  };

  // The open invoice has a note written (one whose notes were all deleted
  // meanwhile is not made), and its client is gone.
  bool escrita = false, fuera = false;
  const auto finDeGrupo = [&](std::size_t i) {
    const bool ultimo = i + 1 == docs.size();
    if ((ultimo || docs[i + 1].cliente != cabeza->cliente || docs[i + 1].serie != cabeza->serie ||
         docs[i + 1].tventa != cabeza->tventa) &&
        escrita)
      cierra();
  };
  for (std::size_t i = 0; i < docs.size(); ++i) {
    const Documento& d = docs[i];
    avisa(QStringLiteral("Dudereando Albarán: ") + d.serie + "/" + QString::number(d.numero));
    if (!cabeza || d.cliente != cabeza->cliente || d.serie != cabeza->serie || d.tventa != cabeza->tventa) {
      cabeza = &d;
      linea = 1;
      escrita = false;
      // The client held, as selected, until the commit: one deleted at
      // another workstation since the selection gets no invoice, nor does the
      // next client given its code.
      fuera = !db::holdParent(c, ComunF12::PadreCliente(d.cliente, {{QStringLiteral("Cli_RegId"), d.clienteId}}));
      QString descripcion, tipoSerie;
      if (pedido != 0 && a.serie == d.serie) {
        factura = pedido;
      } else if (const auto it = siguiente.find(d.serie); it != siguiente.end()) {
        factura = it->second;
      } else {
        factura = RutComu::SiguienteNumeroDuderea(d.serie, descripcion, false, tipoSerie);
        if (!d.serie.isEmpty()) siguiente[d.serie] = factura;
      }
      contadas.clear();
    }
    const int anyoDoc = d.fecha.year();
    // The note taken in the state it was selected in: one deleted, invoiced,
    // given to another client or made again under its number at another
    // workstation meanwhile is left.
    if (fuera || c.execute("UPDATE CabAlb SET Alb_Estado = Alb_Estado WHERE Alb_cod = ? AND Alb_Serie = ? AND "
                           "Alb_tipo = ? AND Ejer = ? AND Alb_Estado = 0 AND Cli_cod = ? AND Alb_RegId = ?",
                           {d.numero, d.serie, d.tipo, anyoDoc, d.cliente, d.notaId}) == 0) {
      finDeGrupo(i);
      continue;
    }
    escrita = true;
    pedido = 0;
    if (!a.agrupar) {
      LineaReferenciaAlbaran(factura, d.numero, d.serie, d.fecha, d.tipo, linea, d.matricula);
      ++linea;
    }
    std::int32_t cabezaGrupo = 0, ultimaMarca = 0;
    auto rl = c.query("SELECT Con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, Alb_iva, Alb_rec, Alb_tli, Alb_Sup, "
                      "Alb_deslin, Alb_lin FROM LinAlb WHERE Alb_cod = ? AND Ejer = ? AND Alb_Tipo = ? "
                      "ORDER BY Alb_lin",
                      {d.numero, anyoDoc, d.tipo});
    for (; !rl->eof(); rl->moveNext()) {
      const std::int32_t concepto = entero(rl->value(0));
      const double q = num(rl->value(1)), precio = num(rl->value(3)), dto = num(rl->value(4)),
                   iva = num(rl->value(5)), rec = num(rl->value(6));
      // The line's amount at the decimals of its base, so that the amount
      // less its discount is the base and the header's sums leave no remainder.
      const double tli = TorRCom::Redondea(num(rl->value(7)), redondeoLinea ? std::uint8_t(2) : std::uint8_t(n));
      const QString des = texto(rl->value(2));
      const bool suplido = entero(rl->value(8)) != 0;
      const std::int32_t marca = entero(rl->value(9));
      const std::int32_t albLin = entero(rl->value(10));
      const ImportesLinea im =
          CalculaImportes(q, precio, dto, iva, suplido, d.retencion, d.regimen4, redondeoLinea, n);
      if (marca == 0) {
        cabezaGrupo = 0;
        ultimaMarca = 0;
      } else if (marca != ultimaMarca) {
        cabezaGrupo = linea;
        ultimaMarca = marca;
      }
      if (a.agrupar) {
        const std::int32_t l =
            BuscaLineaConcepto(factura, d.serie, concepto, des, precio, dto, iva, suplido, d.empleado);
        if (l > 0) {
          c.execute("UPDATE LinFac SET Fac_can = Fac_can + ?, Fac_cuo = Fac_cuo + ?, Fac_rec = Fac_rec + ?, "
                    "Fac_cdto = Fac_cdto + ?, Fac_biva = Fac_biva + ?, Fac_tli = Fac_tli + ?, "
                    "Fac_ret = Fac_ret + ? WHERE Fac_cod = ? AND Fac_lin = ? AND serie = ? AND ejer = ?",
                    {q, im.cuota, rec, im.descuento, im.base, tli, im.retencion, factura, l, d.serie, ejer});
          continue;
        }
      }
      RutComu::LineaDuderea l;
      l.serie = d.serie;
      l.ejer = std::int16_t(ejer);
      l.Fac_cod = factura;
      l.Fac_Lin = linea;
      l.Con_cod = concepto;
      l.Fac_dia = d.fecha;
      l.Fac_can = q;
      l.Fac_des = des;
      l.Fac_bas = TorRCom::Redondea(precio, n);
      l.Fac_dto = dto;
      l.fac_iva = iva;
      l.Fac_cuo = TorRCom::Redondea(im.cuota, 6);
      l.Fac_rec = rec;
      l.fac_ret = TorRCom::Redondea(im.retencion, 6);
      l.Fac_cdto = TorRCom::Redondea(im.descuento, n);
      l.Fac_biva = TorRCom::Redondea(im.base, n);
      l.Fac_tli = tli;
      l.Fac_sup = suplido;
      if (concepto > 0) {
        auto cu = cuentas.find(concepto);
        if (cu == cuentas.end()) cu = cuentas.emplace(concepto, CuentaConcepto(c, concepto)).first;
        l.Fac_ctaimp = cu->second;
      } else {
        l.Fac_ctaimp = QStringLiteral("0");
      }
      l.Fac_ctatasa = QStringLiteral("0");
      l.fac_deslin = cabezaGrupo;
      l.SinStock = QStringLiteral("S");
      l.Fac_CEmp = d.empleado;
      RutComu::GrabaLineaDuderea(true, l);
      RutComu::CuentaLinea(l, contadas);
      // The long text of a group goes once, under the group's first line.
      if (cabezaGrupo > 0) {
        auto ex = c.query("SELECT ejer FROM LinFacAux WHERE serie = ? AND ejer = ? AND fac_cod = ? AND fac_lin = ?",
                          {d.serie, ejer, factura, cabezaGrupo});
        if (ex->eof())
          c.execute("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) "
                    "SELECT ?, ?, ?, ?, Alb_des FROM LinAlbAux WHERE Alb_cod = ? AND Ejer = ? AND Alb_Tipo = ? "
                    "AND Alb_lin = ?",
                    {d.serie, ejer, factura, cabezaGrupo, d.numero, anyoDoc, d.tipo, albLin});
      }
      ++linea;
    }
    c.execute("UPDATE CabAlb SET Alb_Estado = 1, Alb_NFac = ?, Alb_EjerFac = ? "
              "WHERE Alb_cod = ? AND Alb_Serie = ? AND Alb_tipo = ? AND Ejer = ?",
              {factura, ejer, d.numero, d.serie, d.tipo, anyoDoc});
    // Only a delivery note's own payments, still on the note, go to the invoice.
    if (d.tipo == QLatin1String("A"))
      c.execute("UPDATE Entregas SET Ent_Fac = ?, Ent_FacSer = ? "
                "WHERE Ent_NAlb = ? AND Ent_FacEjer = ? AND COALESCE(Ent_Fac, 0) = 0",
                {factura, d.serie, d.numero, anyoDoc});
    finDeGrupo(i);
  }
  tr.commit();
  return hechas;
}

}  // namespace MGenFac
