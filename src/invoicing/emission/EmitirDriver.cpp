// The emission driver: work table, extra tables, writer, marking, posting.

#include "collections/Enganches.h"
#include "db/Importes.h"
#include "invoicing/emission/Emitir.h"

#include "collections/Formatrec.h"
#include "foundation/Estado.h"
#include "invoicing/textforms/FormatfacTexto.h"
#include "mail/ventanas/frmExportPDF.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"

#include <QMultiHash>
#include <QWidget>

namespace Emitir {

namespace {

constexpr int kInformacion = 64;

const QStringList kRecibosTexto = {"R2", "R3", "R4", "R5", "R6", "R9", "R11", "R13", "R16", "R17", "R19", "R22"};
const QStringList kFacturasTexto = {"F4",  "F5",  "F12",  "F28",  "F29",  "F37",  "F43",  "F45",
                                    "F55", "F58", "F65",  "F66",  "F67",  "F68",  "F72",  "F73",
                                    "F121", "F168", "F169", "F173", "F178", "F673", "F699"};

void aFormulas(const Informe& inf) {
  TorRCom::Vector& n = MICrystal::NombresFormulas;
  TorRCom::Vector& v = MICrystal::ValoresFormulas;
  n.reset();
  v.reset();
  for (int i = 0; i < inf.nombres.size(); ++i) {
    TorRCom::AnadeAVector(n, inf.nombres[i]);
    TorRCom::AnadeAVector(v, inf.valores[i]);
  }
}

Enganches porDefecto() {
  Enganches g;
  for (const QString& codigo : kRecibosTexto)
    g.TextoRecibos[codigo] = [](const QString& c, const QString& modo, const QString& tabla) {
      return Formatrec::ImprimeRecibos(c, modo, tabla);
    };
  // Every invoice text layout: the run writes each code's blocks.
  for (const QString& codigo : kFacturasTexto)
    g.TextoFacturasEmitidas[codigo] = [](const QString& c, const QString& modo, const QString& tabla,
                                                        std::vector<FacturaEmitida>& escritas) {
      return Formatfac::ImprimeZerorivuTexto(c, modo, tabla, &escritas);
    };
  g.ImprimeInforme = [](const Informe& inf) {
    aFormulas(inf);
    return MICrystal::ImprimeInforme(inf.tabla, MMain::ConexionBDEmpresa(), inf.informe, inf.vistaPrevia,
                                     qobject_cast<QWidget*>(inf.padre), inf.orden, false, {}, {}, {},
                                     std::uint8_t(qBound(1, inf.copias, 255)));
  };
  // The PDF export and mail window: each document (or client, or the batch)
  // is copied from this workstation's export table into the report's table
  // and exported; the invoices count as emitted unless the user left (Esc).
  g.ExportaPDF = [](const Informe& inf) {
    aFormulas(inf);
    return frmExportPDF::Muestra(inf.origen, inf.tabla, inf.informe, inf.orden, inf.envioMail,
                                 qobject_cast<QWidget*>(inf.padre)) != QLatin1String("ESC");
  };
  // The programs put the posting run here at start (arranque::InstalaVentanas).
  g.Contabiliza = [](const QString&) {};
  return g;
}

bool escribe(const std::map<QString, std::function<bool(const QString&, const QString&, const QString&)>>& registro,
             const QString& codigo, const QString& modo, const QString& tabla) {
  auto it = registro.find(codigo);
  if (it == registro.end() || !it->second) {
    seam::message(QStringLiteral("El formato %1 no está disponible en esta versión.").arg(codigo), kInformacion);
    return false;
  }
  return it->second(codigo, modo, tabla);
}

}  // namespace

Enganches& Ganchos() {
  static Enganches g = porDefecto();
  return g;
}

void RestableceGanchos() { Ganchos() = porDefecto(); }

bool EsReciboTexto(const QString& formato) { return kRecibosTexto.contains(formato.trimmed().toUpper()); }
bool EsFacturaTexto(const QString& formato) { return kFacturasTexto.contains(formato.trimmed().toUpper()); }
QStringList FormatosTexto() { return kFacturasTexto + kRecibosTexto; }

bool PideTotalAcumulado(const QString& formato) {
  const QString f = formato.trimmed().toUpper();
  if (f.isEmpty()) return false;
  return f.startsWith('P') || QStringLiteral("F1,F2,F26,F99,F600").contains(f);
}

std::vector<FacturaEmitida> FacturasDeTabla(db::Connection& c, const QString& tabla, bool recibos) {
  std::vector<FacturaEmitida> v;
  if (!c.tableExists(tabla)) return v;
  auto rs = c.query(recibos ? "SELECT DISTINCT serie, Ejer, recibo FROM " + tabla
                            : "SELECT DISTINCT Serie, Ejer, Fac_cod FROM " + tabla);
  for (; !rs->eof(); rs->moveNext())
    v.push_back({rs->value(0).toString(), rs->value(1).toInt(), rs->value(2).toLongLong()});
  return v;
}

namespace {
// The marking of emitted invoices: what Fac_est becomes and, with the
// debit-less setting, which states it leaves alone; `claves` picks the
// invoices.
QString sentenciaMarca(const QString& claves) {
  const QString saldada = db::importes::redondeoSql("ABS(COALESCE(Fac_tot,0) - COALESCE(Fac_Ent,0))", 2) + " <= 0.03";
  if (MMain::DudereaDebito.toUpper() == QLatin1String("N"))
    return "UPDATE CabFac SET Fac_est = CASE WHEN EXISTS (SELECT 1 FROM Clientes WHERE Clientes.Cli_cod = "
           "CabFac.Cli_cod AND ISNUMERIC(Clientes.Cli_ban) = 1) THEN 'PAGADA' WHEN " +
           saldada + " THEN 'PAGADA' ELSE 'DEBIDA' END" + claves +
           " AND (Fac_est IS NULL OR Fac_est = '' OR Fac_est = 'SIN EMITIR')";
  return "UPDATE CabFac SET Fac_est = CASE WHEN " + saldada +
         " THEN 'PAGADA' WHEN Fac_est IS NULL OR Fac_est = '' THEN 'DEBIDA' ELSE Fac_est END" + claves;
}
}  // namespace

void MarcaZerorivuEmitidas(const std::vector<FacturaEmitida>& facturas) {
  if (facturas.empty()) return;
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::NestedTransaction t(c);  // inside the caller's run when it holds one
  // The marks go without waiting for each answer; a failure among them
  // ends the unit (at the latest its commit).
  const db::QueuedWrites enCola(c);
  auto lote = c.prepare(sentenciaMarca(" WHERE Serie = ? AND Ejer = ? AND Fac_cod = ?"));
  db::Params v{QString(), 0, 0LL};  // one list for every run, its values replaced in place
  for (const auto& f : facturas) {
    v[0] = f.serie;
    v[1] = f.ejercicio;
    v[2] = f.numero;
    lote.run(v);
    collections::AvisaDudereaCambiada(c, std::int32_t(f.numero), f.serie, std::int16_t(f.ejercicio));
  }
  t.commit();
}

void MarcaZerorivuDeTabla(db::Connection& c, const QString& tabla) {
  if (!c.tableExists(tabla)) return;
  // The same rows as one update per invoice of the table (the marking gives
  // an invoice the same state however often it is met), in one statement.
  db::NestedTransaction t(c);
  c.execute(sentenciaMarca(" WHERE (Serie, Ejer, Fac_cod) IN (SELECT Serie, Ejer, Fac_cod FROM " + tabla + ")"));
  for (const auto& f : FacturasDeTabla(c, tabla, false))
    collections::AvisaDudereaCambiada(c, std::int32_t(f.numero), f.serie, std::int16_t(f.ejercicio));
  t.commit();
}

namespace {
// The invoices of the working year in the number range, dates, series (none
// or "0": all), company bank (0 any) and print class (empty any).
std::vector<FacturaEmitida> SeleccionEmitidas(int bancoEmpresa, long long desde, long long hasta, const QString* serie,
                                              const QString& fechaDesde, const QString& fechaHasta,
                                              const QString& claseImpresion) {
  const QDate f1 = QDate::fromString(fechaDesde.trimmed(), QStringLiteral("dd/MM/yyyy"));
  const QDate f2 = QDate::fromString(fechaHasta.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!f1.isValid() || !f2.isValid()) throw ErrorSeleccion(QStringLiteral("Las fechas del rango no son válidas."));
  QString sql = "SELECT CabFac.Serie, CabFac.Ejer, CabFac.Fac_cod FROM CabFac INNER JOIN Clientes ON Clientes.Cli_cod "
                "= CabFac.Cli_cod WHERE CabFac.Ejer = ? AND CabFac.Fac_cod BETWEEN ? AND ? AND CabFac.Fac_fec >= " +
                db::dateLiteral(f1) + " AND CabFac.Fac_fec < " + db::dateLiteral(f2.addDays(1));
  db::Params v{MMain::Ejercicio.toInt(), desde, hasta};
  if (serie && serie->trimmed() != QLatin1String("0")) {
    sql += " AND CabFac.Serie = ?";
    v << serie->trimmed();
  }
  if (bancoEmpresa != 0) {
    sql += " AND Clientes.Cli_bemp = ?";
    v << bancoEmpresa;
  }
  if (!claseImpresion.trimmed().isEmpty()) {
    sql += " AND Clientes.Cli_ClaImp = ?";
    v << claseImpresion.trimmed();
  }
  auto rs = MMain::ConexionBDEmpresa().query(sql, v);
  std::vector<FacturaEmitida> f;
  for (; !rs->eof(); rs->moveNext()) f.push_back({rs->value(0).toString(), rs->value(1).toInt(), rs->value(2).toLongLong()});
  return f;
}
}  // namespace

void MarcaZerorivuEmitidas(int bancoEmpresa, const QString& desde, const QString& hasta, const QString& serie,
                           const QString& fechaDesde, const QString& fechaHasta, const QString& claseImpresion) {
  MarcaZerorivuEmitidas(SeleccionEmitidas(bancoEmpresa, desde.trimmed().toLongLong(), hasta.trimmed().toLongLong(),
                                          &serie, fechaDesde, fechaHasta, claseImpresion));
}

void MarcaZerorivuEmitidas(int bancoEmpresa, const std::vector<FacturaEmitida>& candidatas, const QString& fechaDesde,
                           const QString& fechaHasta, const QString& claseImpresion) {
  if (candidatas.empty()) return;
  long long menor = candidatas.front().numero, mayor = menor;
  // By number, the series asked for it ("0": any).
  QMultiHash<long long, QString> pedidas;
  for (const auto& c : candidatas) {
    menor = std::min(menor, c.numero);
    mayor = std::max(mayor, c.numero);
    pedidas.insert(c.numero, c.serie.trimmed());
  }
  std::vector<FacturaEmitida> marcar;
  for (auto& f : SeleccionEmitidas(bancoEmpresa, menor, mayor, nullptr, fechaDesde, fechaHasta, claseImpresion)) {
    bool pedida = false;
    for (auto [i, fin] = pedidas.equal_range(f.numero); i != fin && !pedida; ++i)
      pedida = *i == f.serie || *i == QLatin1String("0");
    if (pedida) marcar.push_back(std::move(f));
  }
  MarcaZerorivuEmitidas(marcar);
}

void ContabilizaEmitidas(const QString& tabla) {
  if (Ganchos().Contabiliza) Ganchos().Contabiliza(tabla);
}

void EmiteZerorivu(Peticion p) {
  const QString codigo = p.formato.trimmed().toUpper();
  p.formato = codigo;
  const bool textoFactura = EsFacturaTexto(codigo), textoRecibo = EsReciboTexto(codigo);
  const bool recibos = codigo.startsWith('R');
  const bool facturas = codigo.startsWith('F') || codigo.startsWith('P');
  bool mostrarTotal = MMain::MostrarTotalDudereado;
  p.totalAcumulado = PideTotalAcumulado(codigo) && mostrarTotal;
  p.certificaciones = codigo == QLatin1String("F208") || codigo == QLatin1String("F189");
  Peticion consulta = p;
  if (textoFactura && p.tipoSalida >= 3) consulta.tipoSalida = 1;  // text layouts read lisfac

  QString tabla;  // what the writer reads and what is marked and posted
  try {
    if (recibos) {
      LlenaRecibos(consulta);
      ConstruyeRecibosEx();
      tabla = Tabla(QStringLiteral("lisrec"));
    } else if (facturas) {
      tabla = ConstruyeTablaFacturas(consulta);
    }
    if (codigo == QLatin1String("F104")) LlenaTablaF104(p);
    if (codigo == QLatin1String("F599")) LlenaTablaF599(p);
    if (p.certificaciones) LlenaCertificaciones(p, tabla);
  } catch (const ErrorSeleccion& e) {
    seam::message(e.mensaje(), kInformacion);
    return;
  }

  bool hecho = false;
  std::optional<std::vector<FacturaEmitida>> escritas;  // when the writer tells them
  if (textoRecibo) {
    hecho = escribe(Ganchos().TextoRecibos, codigo, p.tipoSalida == 1 || p.tipoSalida == 3 ? "P" : "I", tabla);
  } else if (textoFactura) {
    const QString modo = p.tipoSalida == 1 || p.tipoSalida == 3 || p.tipoSalida == 5 ? "P" : "I";
    const auto& emitidas = Ganchos().TextoFacturasEmitidas;
    const auto it = emitidas.find(codigo);
    if (!Ganchos().TextoFacturas.count(codigo) && it != emitidas.end() && it->second) {
      escritas.emplace();
      hecho = it->second(codigo, modo, tabla, *escritas);
    } else {
      hecho = escribe(Ganchos().TextoFacturas, codigo, modo, tabla);
    }
  } else {
    QString formato = codigo;
    try {
      hecho = ImprimeCrystal(p.documento, formato, p.tipoSalida, p.ventana, mostrarTotal);
    } catch (const ErrorSeleccion& e) {
      seam::message(e.mensaje(), kInformacion);
      return;
    }
  }
  if (!hecho || tabla.isEmpty()) return;  // nothing output: nothing to mark or post

  db::Connection& c = MMain::ConexionBDEmpresa();
  if (escritas) MarcaZerorivuEmitidas(*escritas);
  else if (recibos) MarcaZerorivuEmitidas(FacturasDeTabla(c, tabla, recibos));
  else MarcaZerorivuDeTabla(c, tabla);
  if (MMain::ContabilizarAlEmitir) {
    QString ctbl = tabla;
    if (escritas) {  // post what was written, not what was selected
      ctbl = Tabla(QStringLiteral("lisfacCtbl"));
      db::Transaction t(c);
      BorraTabla(c, ctbl);
      c.execute(db::createTableAs(ctbl, "SELECT DISTINCT Serie, Fac_Cod, Ejer FROM " + tabla + " WHERE 1 = 0"));
      auto lote = c.prepare("INSERT INTO " + ctbl + " (Serie, Fac_Cod, Ejer) VALUES (?, ?, ?)");
      for (const auto& f : *escritas) lote.run({f.serie, f.numero, f.ejercicio});
      t.commit();
    } else if (recibos) {  // the posting reads Serie, Fac_Cod and Ejer
      ctbl = Tabla(QStringLiteral("lisrecCtbl"));
      db::Transaction t(c);
      BorraTabla(c, ctbl);
      c.execute(db::createTableAs(ctbl, "SELECT DISTINCT serie AS Serie, recibo AS Fac_Cod, Ejer FROM " + tabla));
      t.commit();
    }
    ContabilizaEmitidas(ctbl);
  }
}

}  // namespace Emitir
