#include "maintenance/Reparaciones.h"

#include "db/PooledRoute.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/generation/MGenFac.h"
#include "seam/MessageSeam.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "invoicing/lines/ReglasLineas.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"
#include "traffic/documents/ModTasas.h"
#include "paths/Paths.h"
#include "startup/Claves.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFile>

#include <QLocale>
#include <algorithm>
#include <map>
#include <tuple>
#include <array>
#include <vector>

namespace {
const char* const kTitulos[frmUtilesLogica::kOpciones] = {
    "Actualizacion de Entregas",
    "Actualizacion de zerorivu con Retención y Descuento.",
    "Actualizacion series de expedientes.",
    "Actualizacion de Agentes/Colaboradores en Zerorivu",
    "Actualización de tasas",
    "Actualización Retenciones Agricultura",
    "Actualización Bancos Clientes",
    "Actualización Cuentas Contables Clientes",
    "Actualización Recargo en Albaranes y Zerorivu",
    "Reorganizar números de linea",
    "Borrar Albaranes Bloqueados",
    "Revisión Albaranes Dudereados sin importes ",
    "Renumerar códigos de cliente",
    "Revisión Albaranes Dudereados sin Nº de Duderea"};

QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v); }

// Whether the table answers for the column: probed in a savepoint, so that a
// missing table leaves the option's transaction usable.
bool existe(db::Connection& c, const QString& tabla, const QString& campo) {
  try {
    db::NestedTransaction n(c);
    auto rs = c.query("SELECT " + campo + " FROM " + tabla + db::limit(1));
    rs.reset();
    n.commit();
    return true;
  } catch (const db::Error&) {
    return false;
  }
}
}  // namespace

QString frmUtilesLogica::Titulo(int opcion) {
  return opcion >= 1 && opcion <= kOpciones ? QString::fromUtf8(kTitulos[opcion - 1]) : QString();
}

bool frmUtilesLogica::Disponible(int opcion) { return opcion >= 1 && opcion <= kOpciones; }

bool frmUtilesLogica::ConMensajeFinal(int opcion) {
  return opcion == 1 || opcion == 2 || opcion == 3 || opcion == 4 || opcion == 6;
}

frmUtilesLogica::Resultado frmUtilesLogica::Ejecuta(int opcion) {
  if (opcion < 1 || opcion > kOpciones || !Disponible(opcion)) {
    seam::message(QString::fromUtf8("Debe seleccionar una opción."), 64);
    return Resultado::SinOpcion;
  }
  std::int32_t primero = 0;
  std::vector<std::int32_t> largos;
  if (opcion == 13 && !preguntasRenumeracion(primero, largos)) return Resultado::Hecho;
  GuardaMantenimiento::Guarda guarda(empresas_, MMain::CodEmpresa);
  if (!guarda.concedida()) return Resultado::Ocupada;
  cambiadas_.clear();
  QString lista;
  bool cambiados = false;
  std::int32_t primeroAhora = 0, primerLargoAhora = 0;
  try {
    // The write lock waits for the first write: while the option reads (or
    // its program stands still) other workstations may still write, and a
    // reading another one changed since is refused at that write.
    db::Transaction t(c_, db::UnitKind::WriteLater);
    // Whatever names the company's database by its string writes here too.
    db::PooledRoute ruta(MMain::ConexionEmpresa, c_);
    switch (opcion) {
      case 1: ActualizaEntregas(); break;
      case 3: RellenaSeriesExpedientes(); break;
      case 4: ActualizaColaboradoresZerorivu(); break;
      case 5: lista = ActualizaTasas(); break;
      case 2: RecalculaZerorivu(false); break;
      case 6: RecalculaZerorivu(true); break;
      case 7: ActualizaBancosClientes(); break;
      case 8: ActualizaCuentasClientes(); break;
      case 9: ActualizaRecargo(); break;
      case 10: RenumeraLineas(); break;
      case 11: BorraAlbaranesBloqueados(); break;
      case 12: RevisaImportesAlbaranes(); break;
      case 13:
        primeroAhora = primero;
        primerLargoAhora = largos.front();
        if (!RenumeraClientes(primeroAhora, primerLargoAhora)) {
          // What the questions named changed meanwhile: nothing is written.
          cambiados = true;
          t.rollback();
        }
        break;
      case 14: RevisaDudereaAlbaranes(); break;
      default: break;
    }
    if (!cambiados) t.commit();
  } catch (const db::Error& e) {
    OcultaProgreso();
    if (guarda.perdida()) {
      // Another workstation was let in meanwhile: what this run read is stale.
      seam::message(GuardaMantenimiento::MensajePerdida(), 16);
      return Resultado::Error;
    }
    ModSQL::MuestraErrorSentencia(e, e.statement());
    seam::message(QString::fromUtf8("El proceso no se ha realizado: no se ha modificado ningún dato."), 16);
    return Resultado::Error;
  }
  if (cambiados) {
    OcultaProgreso();
    seam::message(MensajeCodigosCambiados(primeroAhora, primerLargoAhora), 48);
    return Resultado::Cambiada;
  }
  if (opcion != 9 && opcion != 13 && opcion != 7 && opcion != 8) OcultaProgreso();
  if (!cambiadas_.isEmpty())
    ModMsgBox::MuestraMensaje(QStringLiteral("Estas facturas estaban contabilizadas y sus totales han cambiado: ") +
                                  "\n\n" + cambiadas_.join(QStringLiteral("\r\n")),
                              64);
  if (!lista.isEmpty())
    ModMsgBox::MuestraMensaje(
        QStringLiteral("Los siguientes expedientes tienen asignada la misma tasa: ") + "\n\n" + lista, 64);
  if (ConMensajeFinal(opcion)) seam::message(QStringLiteral("Proceso teminado."), 64);
  return Resultado::Hecho;
}

void frmUtilesLogica::RellenaSeriesExpedientes() {
  Progreso({});
  c_.execute("UPDATE Expedien SET Exp_Serie = " + db::concat({QStringLiteral("'0'"), QStringLiteral("Exp_Serie")}) +
             " WHERE LEN(Exp_Serie) = 1");
}

void frmUtilesLogica::ActualizaColaboradoresZerorivu() {
  Progreso({});
  // A client without an agent has nothing to write: its invoices are left.
  std::vector<std::pair<QVariant, QVariant>> clientes;
  for (auto rs = c_.query(QStringLiteral("SELECT Cli_cod, Age_cod FROM Clientes WHERE Age_cod IS NOT NULL"));
       !rs->eof(); rs->moveNext())
    clientes.emplace_back(rs->value(0), rs->value(1));
  auto actualiza = c_.prepare(QStringLiteral("UPDATE CabFac SET Fac_colab = ? WHERE Cli_cod = ?"));
  int fila = 0;
  for (const auto& [cliente, agente] : clientes) {
    AntesDeFila(++fila);
    actualiza.run({agente, cliente});
  }
}

void frmUtilesLogica::RenumeraLineas() {
  std::int32_t linea = 0;
  MGenFac::RenumeraLineasAltas(QString(), 0, linea);
}

void frmUtilesLogica::BorraAlbaranesBloqueados() {
  // Lines before their headers, so that no line is left without its header.
  c_.execute(QStringLiteral("DELETE FROM LinAlb WHERE EXISTS (SELECT 1 FROM CabAlb WHERE CabAlb.Ejer = LinAlb.Ejer "
                            "AND CabAlb.Alb_tipo = LinAlb.Alb_tipo AND CabAlb.Alb_cod = LinAlb.Alb_cod "
                            "AND CabAlb.Cli_cod = 0)"));
  c_.execute(QStringLiteral("DELETE FROM CabAlb WHERE Cli_cod = 0"));
  c_.execute(QStringLiteral("DELETE FROM LinAlbP WHERE EXISTS (SELECT 1 FROM CabAlbP WHERE CabAlbP.Ejer = LinAlbP.Ejer "
                            "AND CabAlbP.Alb_tipo = LinAlbP.Alb_tipo AND CabAlbP.Alb_cod = LinAlbP.Alb_cod "
                            "AND CabAlbP.Cli_cod = 0)"));
  c_.execute(QStringLiteral("DELETE FROM CabAlbP WHERE Cli_cod = 0"));
}

void frmUtilesLogica::ActualizaEntregas() {
  // 1. The client of case-file payments: the case file's paying client.
  Progreso(QStringLiteral("Actualizando Cliente en Entregas de Expedientes. "));
  std::vector<std::array<QVariant, 3>> filas;
  for (auto rs = c_.query(QStringLiteral("SELECT Ent_Lin, Exp_clic, Exp_num FROM Entregas INNER JOIN Expedien "
                                         "ON Entregas.Ent_Exp = Expedien.Exp_num "
                                         "WHERE Entregas.Ent_cli <> Expedien.Exp_clic AND Entregas.Ent_Exp > 0"));
       !rs->eof(); rs->moveNext())
    filas.push_back({rs->value(0), rs->value(1), rs->value(2)});
  int fila = 0;
  for (const auto& f : filas) {
    Progreso("Actualizando Expediente. " + texto(f[2]));
    AntesDeFila(++fila);
    c_.execute(QStringLiteral("UPDATE Entregas SET Ent_cli = ? WHERE Ent_Lin = ?"), {f[1], f[0]});
  }
  // 2. Case-file payments have no cash code.
  Progreso(QStringLiteral("Actualizando Caja Empresa en Entregas. "));
  c_.execute(QStringLiteral("UPDATE Entregas SET Ent_CEmp = 0 WHERE Ent_Exp > 0 AND Ent_CEmp > 0"));
  // 3. The invoice of case-file payments: the case file's invoice.
  std::vector<std::pair<QVariant, int>> pagos;
  for (auto rs = c_.query(QStringLiteral("SELECT Ent_Lin, Ent_Exp FROM Entregas WHERE Ent_Fac = 0 AND Ent_Exp > 0"));
       !rs->eof(); rs->moveNext())
    pagos.emplace_back(rs->value(0), rs->value(1).toInt());
  for (const auto& [linea, expediente] : pagos) {
    Progreso("Actualizando Expediente. " + QString::number(expediente));
    auto rs = c_.query(QStringLiteral("SELECT Exp_Nfac, Exp_FacEjer, Exp_Serie FROM Expedien WHERE Exp_Num = ?"),
                       {expediente});
    if (rs->eof()) continue;
    const int factura = rs->value(0).toInt(), ejercicio = rs->value(1).toInt();
    const QString serie = texto(rs->value(2));
    rs.reset();
    if (serie.isEmpty() || factura <= 0 || ejercicio <= 0) continue;
    AntesDeFila(++fila);
    c_.execute(QStringLiteral("UPDATE Entregas SET Ent_Fac = ?, Ent_FacSer = ?, Ent_FacEjer = ? WHERE Ent_Lin = ?"),
               {factura, serie, ejercicio, linea});
  }
}

QString frmUtilesLogica::ActualizaTasas() {
  // Fee numbers compared as the stock compares them: without the blanks
  // around them (and without case, as the engines compare text).
  auto asigna = [this](const QString& sql) {
    std::vector<std::pair<int, QString>> pares;
    for (auto rs = c_.query(sql); !rs->eof(); rs->moveNext()) pares.emplace_back(rs->value(0).toInt(), texto(rs->value(2)));
    // Read in a stated order, so that where several documents carry one fee
    // the last of them decides, the same on every run.
    for (const auto& [expediente, tasa] : pares) {
      db::Params p{expediente};
      c_.execute("UPDATE FicTasas SET Fic_Expe = ?, Fic_Proceso = NULL WHERE " +
                     ModTasas::CondicionTasa(QStringLiteral("Fic_Tasa"), tasa, p),
                 p);
    }
  };
  // 1. A fee of the stock assigned to another case file than its document's.
  asigna(QStringLiteral("SELECT Mat_Exp, Fic_Expe, Mat_Tasa, Fic_Tasa FROM DocMat INNER JOIN FicTasas "
                        "ON TRIM(DocMat.Mat_Tasa) = TRIM(FicTasas.Fic_Tasa) WHERE DocMat.Mat_Exp <> FicTasas.Fic_Expe "
                        "AND TRIM(COALESCE(DocMat.Mat_Tasa, '')) <> '' ORDER BY Mat_Exp, Mat_Tasa"));
  // 2. A case file that holds another fee than its document carries.
  asigna(QStringLiteral("SELECT Mat_Exp, Fic_Expe, Mat_Tasa, Fic_Tasa FROM DocMat INNER JOIN FicTasas "
                        "ON DocMat.Mat_Exp = FicTasas.Fic_Expe WHERE TRIM(DocMat.Mat_Tasa) <> TRIM(FicTasas.Fic_Tasa) "
                        "AND TRIM(COALESCE(DocMat.Mat_Tasa, '')) <> '' ORDER BY Mat_Exp, Mat_Tasa"));
  // 3. A held fee that no stored document names, in any of the fee columns
  // (a transfer's, a de-registration's, a data request's or a procedure's
  // fee is held while its document names it, as a registration's is). Each
  // row is freed only while it is still held by the case file it was read
  // with.
  const QSet<QString> nombradas = ModTasas::NombradasEnDocumentos(c_);
  std::vector<std::pair<QString, int>> sueltas;
  for (auto rs = c_.query(QStringLiteral("SELECT Fic_Tasa, Fic_Expe FROM FicTasas WHERE Fic_Expe <> 0")); !rs->eof();
       rs->moveNext())
    if (!nombradas.contains(ModTasas::Normaliza(texto(rs->value(0)))))
      sueltas.emplace_back(texto(rs->value(0)), rs->value(1).toInt());
  for (const auto& [tasa, expediente] : sueltas) {
    db::Params p{expediente};
    c_.execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL WHERE Fic_Expe = ? AND " +
                   ModTasas::CondicionTasa(QStringLiteral("Fic_Tasa"), tasa, p),
               p);
  }
  // 4. The case files that share a fee.
  QString lista;
  const QLocale es(QLocale::Spanish, QLocale::Spain);
  for (auto rs = c_.query(QStringLiteral("SELECT a.Mat_Exp, a.Mat_Tasa FROM DocMat a INNER JOIN DocMat b "
                                         "ON TRIM(a.Mat_Tasa) = TRIM(b.Mat_Tasa) AND a.Mat_Exp <> b.Mat_Exp "
                                         "WHERE TRIM(COALESCE(a.Mat_Tasa, '')) <> '' ORDER BY a.Mat_Tasa, a.Mat_Exp"));
       !rs->eof(); rs->moveNext())
    lista += es.toString(rs->value(0).toLongLong()) + QString(6, QLatin1Char(' ')) + texto(rs->value(1)) +
             QStringLiteral("\r\n");
  return lista;
}

// ---- recomputations -------------------------------------------------------------------

void frmUtilesLogica::recalcula(const QString& serie, std::int32_t numero, std::int16_t ejer) {
  auto antes = c_.query(QStringLiteral("SELECT Fac_EstCon, Fac_tot FROM CabFac WHERE Serie = ? AND Fac_cod = ? AND Ejer = ?"),
                        {serie, numero, ejer});
  if (antes->eof()) return;
  // A posted invoice stays posted: it would otherwise be posted twice.
  const bool contabilizada = texto(antes->value(0)).trimmed().toUpper() == QLatin1String("C");
  const double total = antes->value(1).toDouble();
  antes.reset();
  RutComu::ActualizaTotalesDuderea(numero, serie, ejer, contabilizada, QStringLiteral("-1"));
  if (!contabilizada) return;
  auto despues = c_.query(QStringLiteral("SELECT Fac_tot FROM CabFac WHERE Serie = ? AND Fac_cod = ? AND Ejer = ?"),
                          {serie, numero, ejer});
  if (!despues->eof() && qAbs(despues->value(0).toDouble() - total) >= 0.005)
    cambiadas_ << serie + "/" + QString::number(numero) + " (" + QString::number(ejer) + ")";
}

void frmUtilesLogica::RecalculaZerorivu(bool agricultura) {
  std::vector<std::tuple<QString, std::int32_t, std::int16_t>> facturas;
  const QString sql = agricultura
                          ? QStringLiteral("SELECT Serie, Fac_cod, Ejer FROM CabFac WHERE Fac_Ret <> 0 AND Ejer = ?")
                          : QStringLiteral("SELECT Serie, Fac_cod, Ejer FROM CabFac WHERE Fac_dto > 0 AND Fac_Ret <> 0");
  db::Params p;
  if (agricultura) p = {MMain::Ejercicio.toInt()};
  for (auto rs = c_.query(sql, p); !rs->eof(); rs->moveNext())
    facturas.emplace_back(texto(rs->value(0)), rs->value(1).toInt(), std::int16_t(rs->value(2).toInt()));
  Progreso({});
  int fila = 0;
  for (const auto& [serie, numero, ejer] : facturas) {
    Progreso("Actualizando Duderea. " + serie + "/" + QString::number(numero));
    AntesDeFila(++fila);
    recalcula(serie, numero, ejer);
  }
}

double frmUtilesLogica::Recargo(double cantidad, double precio, double descuento, double iva, std::uint8_t decimales) {
  const double tasa = LineasDocumento::PorcentajeRecargoDeTipo(iva, false);
  if (tasa <= 0) return 0;
  const double dto = TorRCom::Redondea(cantidad * precio * descuento / 100.0, decimales);
  return TorRCom::Redondea((cantidad * precio - dto) * tasa / 100.0, decimales);
}

void frmUtilesLogica::ActualizaRecargo() {
  const int ejer = MMain::Ejercicio.toInt();
  const std::uint8_t dec = MMain::DecimalesEmpresa;
  // 1. Delivery-note lines.
  struct LineaAlb {
    QVariant ejer, tipo, cod, lin;
    double can, bas, iva, dto, rec;
  };
  std::vector<LineaAlb> albaranes;
  for (auto rs = c_.query(QStringLiteral(
           "SELECT l.Ejer, l.Alb_tipo, l.Alb_cod, l.Alb_lin, l.Alb_Can, l.Alb_Bas, l.Alb_iva, l.Alb_dto, l.Alb_rec "
           "FROM LinAlb l INNER JOIN CabAlb c ON l.Alb_Cod = c.Alb_Cod AND l.Alb_tipo = c.Alb_tipo AND l.Ejer = c.Ejer "
           "INNER JOIN Clientes k ON c.Cli_cod = k.Cli_cod "
           "WHERE COALESCE(l.Alb_rec, 0) = 0 AND l.Alb_Can <> 0 AND UPPER(k.Cli_rec) = 'S' AND l.Ejer = ? "
           "ORDER BY l.Alb_cod, l.Alb_lin"),
                          {ejer});
       !rs->eof(); rs->moveNext())
    albaranes.push_back({rs->value(0), rs->value(1), rs->value(2), rs->value(3), rs->value(4).toDouble(),
                         rs->value(5).toDouble(), rs->value(6).toDouble(), rs->value(7).toDouble(),
                         rs->value(8).toDouble()});
  Progreso({});
  int fila = 0;
  for (const auto& l : albaranes) {
    Progreso("Actualizando Albarán. " + l.cod.toString());
    const double rec = Recargo(l.can, l.bas, l.dto, l.iva, dec);
    if (rec == l.rec) continue;
    AntesDeFila(++fila);
    c_.execute(QStringLiteral("UPDATE LinAlb SET Alb_rec = ? WHERE Ejer = ? AND Alb_tipo = ? AND Alb_cod = ? AND Alb_lin = ?"),
               {rec, l.ejer, l.tipo, l.cod, l.lin});
  }
  // 2. Invoice lines, each invoice recomputed once after its lines. The
  // invoice changes when its series or its number does (compared apart: "A"
  // 12 and "A1" 2 are two invoices).
  struct LineaFac {
    QString serie;
    std::int32_t cod;
    QVariant lin;
    double can, bas, dto, iva, rec;
  };
  std::vector<LineaFac> lineas;
  for (auto rs = c_.query(QStringLiteral(
           "SELECT l.Serie, l.Fac_cod, l.Fac_lin, l.Fac_can, l.Fac_Bas, l.Fac_dto, l.Fac_iva, l.Fac_Rec "
           "FROM LinFac l INNER JOIN CabFac c ON l.Fac_cod = c.Fac_cod AND l.Serie = c.Serie AND l.Ejer = c.Ejer "
           "INNER JOIN Clientes k ON c.Cli_cod = k.Cli_cod "
           "WHERE c.Ejer = ? AND l.Fac_can <> 0 AND COALESCE(l.Fac_rec, 0) = 0 AND UPPER(k.Cli_rec) = 'S' "
           "ORDER BY l.Serie, l.Fac_cod, l.Fac_lin"),
                          {ejer});
       !rs->eof(); rs->moveNext())
    lineas.push_back({texto(rs->value(0)), rs->value(1).toInt(), rs->value(2), rs->value(3).toDouble(),
                      rs->value(4).toDouble(), rs->value(5).toDouble(), rs->value(6).toDouble(),
                      rs->value(7).toDouble()});
  std::vector<std::pair<QString, std::int32_t>> facturas;
  for (const auto& l : lineas) {
    Progreso("Actualizando Duderea. " + l.serie + " - " + QString::number(l.cod));
    if (facturas.empty() || l.serie != facturas.back().first || l.cod != facturas.back().second)
      facturas.emplace_back(l.serie, l.cod);
    const double rec = Recargo(l.can, l.bas, l.dto, l.iva, dec);
    if (rec == l.rec) continue;
    AntesDeFila(++fila);
    c_.execute(QStringLiteral("UPDATE LinFac SET Fac_rec = ? WHERE Ejer = ? AND Serie = ? AND Fac_cod = ? AND Fac_lin = ?"),
               {rec, ejer, l.serie, l.cod, l.lin});
  }
  if (!facturas.empty()) recalculaRecargo(facturas, std::int16_t(ejer));
}

void frmUtilesLogica::recalculaRecargo(const std::vector<std::pair<QString, std::int32_t>>& facturas,
                                       std::int16_t ejer) {
  // What recalcula reads for each invoice (its posting state and total, its
  // payments on account, its counted lines as they stand after the surcharge's
  // updates), read here once for every invoice of the year the surcharge run
  // selects from: three queries, not three an invoice.
  using Clave = std::pair<QString, std::int32_t>;
  const db::Params anyo{int(ejer)};
  const QString clientes = QStringLiteral(" INNER JOIN Clientes k ON c.Cli_cod = k.Cli_cod ");
  const QString donde = QStringLiteral(" WHERE c.Ejer = ? AND UPPER(k.Cli_rec) = 'S' ");
  struct Cabecera {
    bool contabilizada;
    double total;
  };
  std::map<Clave, Cabecera> cabeceras;
  for (auto rs = c_.query("SELECT c.Serie, c.Fac_cod, c.Fac_EstCon, c.Fac_tot FROM CabFac c" + clientes + donde, anyo);
       !rs->eof(); rs->moveNext())
    cabeceras[{texto(rs->value(0)), rs->value(1).toInt()}] = {
        texto(rs->value(2)).trimmed().toUpper() == QLatin1String("C"), rs->value(3).toDouble()};
  std::map<Clave, double> entregas;
  for (auto rs = c_.query("SELECT c.Serie, c.Fac_cod, SUM(e.Ent_Importe) FROM CabFac c" + clientes +
                              "INNER JOIN Entregas e ON e.Ent_Fac = c.Fac_cod AND e.Ent_Facser = c.Serie AND "
                              "e.ent_facejer = c.Ejer" +
                              donde + "GROUP BY c.Serie, c.Fac_cod",
                          anyo);
       !rs->eof(); rs->moveNext())
    entregas[{texto(rs->value(0)), rs->value(1).toInt()}] =
        TorRCom::Redondea(RutComu::detail::numero(rs->value(2)), 2);
  struct Contadas {
    std::vector<RutComu::LineaTotales> lineas;
    bool nula = false;  // an amount is null: the computation stops there
  };
  std::map<Clave, Contadas> contadas;
  for (auto rs = c_.query("SELECT c.Serie, c.Fac_cod, l.fac_can, l.fac_iva, l.fac_biva, l.fac_cdto, l.fac_ret, "
                          "l.fac_rec, l.fac_tli FROM LinFac l INNER JOIN CabFac c ON l.Fac_cod = c.Fac_cod AND "
                          "l.Serie = c.Serie AND l.Ejer = c.Ejer" +
                              clientes + donde + "AND l.con_cod <> 9999 AND l.fac_can <> 0 "
                                                 "ORDER BY c.Serie, c.Fac_cod, l.Fac_lin",
                          anyo);
       !rs->eof(); rs->moveNext()) {
    Contadas& f = contadas[{texto(rs->value(0)), rs->value(1).toInt()}];
    RutComu::LineaTotales l;
    l.can = RutComu::detail::numero(rs->value(2));
    const QVariant iva = rs->value(3);
    if (!iva.isNull() && iva.isValid()) l.iva = RutComu::detail::numero(iva);
    double* const importes[] = {&l.biva, &l.cdto, &l.ret, &l.rec, &l.tli};
    for (int i = 0; i < 5; ++i) {
      const QVariant v = rs->value(4 + i);
      if (v.isNull() || !v.isValid())
        f.nula = true;
      else
        *importes[i] = RutComu::detail::numero(v);
    }
    f.lineas.push_back(l);
  }
  const std::vector<RutComu::LineaTotales> ninguna;
  for (const Clave& clave : facturas) {
    const auto cab = cabeceras.find(clave);
    if (cab == cabeceras.end()) continue;
    const auto lin = contadas.find(clave);
    if (lin != contadas.end() && lin->second.nula) throw TorRCom::ErrorConversion();
    const auto ent = entregas.find(clave);
    // A posted invoice stays posted: it would otherwise be posted twice.
    const auto [contabilizada, total] = cab->second;
    RutComu::ActualizaTotalesDudereaLineas(clave.second, clave.first, ejer, 0,
                                           lin != contadas.end() ? lin->second.lineas : ninguna,
                                           ent != entregas.end() ? ent->second : 0, contabilizada,
                                           QStringLiteral("-1"));
    if (!contabilizada) continue;
    auto despues = c_.query(QStringLiteral("SELECT Fac_tot FROM CabFac WHERE Serie = ? AND Fac_cod = ? AND Ejer = ?"),
                            {clave.first, clave.second, ejer});
    if (!despues->eof() && qAbs(despues->value(0).toDouble() - total) >= 0.005)
      cambiadas_ << clave.first + "/" + QString::number(clave.second) + " (" + QString::number(ejer) + ")";
  }
}

void frmUtilesLogica::RevisaImportesAlbaranes() {
  struct Fila {
    QVariant ejer, cod, con, can, des;
    double bas, can_;
  };
  std::vector<Fila> filas;
  for (auto rs = c_.query(QStringLiteral(
           "SELECT l.Ejer, l.Alb_cod, l.Con_cod, l.Alb_can, l.Alb_des, f.Fac_bas FROM LinAlb l "
           "INNER JOIN CabAlb c ON l.Alb_cod = c.Alb_cod AND l.Ejer = c.Ejer "
           "INNER JOIN LinFac f ON f.Serie = c.Alb_serie AND f.Fac_cod = c.Alb_nfac AND f.Ejer = c.alb_ejerfac "
           "AND f.Fac_can = l.Alb_can AND f.Fac_des = l.Alb_des "
           "WHERE c.Alb_estado = 1 AND COALESCE(l.Alb_bas, 0) = 0 AND l.Alb_can <> 0 "
           "ORDER BY l.Ejer, l.Alb_cod, l.Alb_lin"));
       !rs->eof(); rs->moveNext())
    filas.push_back({rs->value(0), rs->value(1), rs->value(2), rs->value(3), rs->value(4), rs->value(5).toDouble(),
                     rs->value(3).toDouble()});
  int n = 0;
  for (const auto& f : filas) {
    AntesDeFila(++n);
    c_.execute(QStringLiteral("UPDATE LinAlb SET Alb_bas = ?, Alb_tli = ? WHERE Ejer = ? AND Alb_cod = ? AND Con_cod = ? "
                              "AND Alb_can = ? AND Alb_des = ?"),
               {f.bas, f.bas * f.can_, f.ejer, f.cod, f.con, f.can, f.des});
  }
}

bool frmUtilesLogica::LeeReferenciaAlbaran(const QString& texto, std::int32_t& numero, QDate& fecha) {
  const QString marca = QString::fromUtf8("ALBARAN Nº.");
  const int i = int(texto.indexOf(marca));
  if (i < 0) return false;
  const QString resto = texto.mid(i + marca.size());
  const int p = int(resto.indexOf(QStringLiteral("DE FECHA:")));
  if (p < 0) return false;
  bool ok = false;
  numero = resto.left(p).trimmed().toInt(&ok);
  if (!ok) return false;
  fecha = QDate::fromString(resto.mid(p + 9).trimmed(), QStringLiteral("dd/MM/yyyy"));
  return fecha.isValid();
}

void frmUtilesLogica::RevisaDudereaAlbaranes() {
  struct Ref {
    QString des;
    QVariant fac, ejer;
  };
  std::vector<Ref> refs;
  for (auto rs = c_.query(QStringLiteral("SELECT Fac_des, Fac_cod, Ejer FROM LinFac WHERE Con_cod = 0 "
                                         "AND Fac_des LIKE ? AND Fac_des LIKE '%DE FECHA:%'"),
                          {QString::fromUtf8("ALBARAN Nº.%")});
       !rs->eof(); rs->moveNext())
    refs.push_back({texto(rs->value(0)), rs->value(1), rs->value(2)});
  int n = 0;
  for (const auto& r : refs) {
    std::int32_t numero = 0;
    QDate fecha;
    if (!LeeReferenciaAlbaran(r.des, numero, fecha)) continue;
    AntesDeFila(++n);
    // Only an open note of type "A" not yet invoiced takes the invoice.
    c_.execute(QStringLiteral("UPDATE CabAlb SET alb_estado = 1, alb_nfac = ?, alb_ejerfac = ? "
                              "WHERE Alb_Tipo = 'A' AND Ejer = ? AND Alb_cod = ? AND Alb_Estado = 0 "
                              "AND COALESCE(Alb_NFac, 0) = 0"),
               {r.fac, r.ejer, fecha.year(), numero});
  }
}

// ---- client codes ------------------------------------------------------------------------

bool frmUtilesLogica::preguntasRenumeracion(std::int32_t& primero, std::vector<std::int32_t>& largos) {
  ModMsgBox::MuestraMensaje(QString::fromUtf8(
                                "Esta opción busca el mayor código de cliente cuya longitud sea menor o igual a 6 "
                                "dígitos y a partir de ese codigo renumera aquellos códigos de clientes cuya longitud "
                                "sea mayor a 6 dígitos."),
                            64);
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Está seguro de querer utilizar esta opción.?"), 324) != seam::Yes)
    return false;
  if (!Claves::PedirClaveBorrado(QStringLiteral("Clave de borrado"), QStringLiteral("Clave de borrado"))) return false;
  leeCodigos(primero, largos);
  if (largos.empty()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se puede realiazar el proceso, No hay datos que cumplan la "
                                                "condición. pongase en contacto con su proveedor."),
                              16);
    return false;
  }
  return ModMsgBox::MuestraMensaje("Empezaremos a cambiar el código de cliente " + QString::number(largos.front()) +
                                       QString::fromUtf8(" Por el cógido ") + QString::number(primero) +
                                       "\r\n" + QString::fromUtf8("¿Desea continuar?"),
                                   292) == seam::Yes;
}

void frmUtilesLogica::leeCodigos(std::int32_t& primero, std::vector<std::int32_t>& largos) {
  std::int32_t mayorCorto = 0;
  largos.clear();
  for (auto rs = c_.query(QStringLiteral("SELECT Cli_cod FROM Clientes ORDER BY Cli_cod")); !rs->eof(); rs->moveNext()) {
    const std::int32_t c = rs->value(0).toInt();
    if (QString::number(c).size() <= 6) mayorCorto = std::max(mayorCorto, c);
    else largos.push_back(c);
  }
  primero = mayorCorto + 1;
}

QString frmUtilesLogica::MensajeCodigosCambiados(std::int32_t primero, std::int32_t primerLargo) {
  const QString ahora = primerLargo == 0 ? QString::fromUtf8("ya no hay códigos de cliente que cambiar")
                                         : "ahora se empezaría a cambiar el código de cliente " +
                                               QString::number(primerLargo) + QString::fromUtf8(" por el código ") +
                                               QString::number(primero);
  return QString::fromUtf8("Los códigos de cliente han cambiado en otro equipo mientras se preguntaba (") + ahora +
         QString::fromUtf8("). No se ha modificado ningún dato: vuelva a elegir la opción si desea continuar.");
}

bool frmUtilesLogica::RenumeraClientes(std::int32_t& primero, std::int32_t& primerLargo) {
  // Read again under the lock that every client creation takes, so that no
  // code is created between this reading and the commit.
  c_.lockNumbering(QStringLiteral("Clientes"));
  std::int32_t primeroAhora = 0;
  std::vector<std::int32_t> largos;
  leeCodigos(primeroAhora, largos);
  const std::int32_t primerLargoAhora = largos.empty() ? 0 : largos.front();
  if (primeroAhora != primero || primerLargoAhora != primerLargo) {
    primero = primeroAhora;
    primerLargo = primerLargoAhora;
    return false;
  }
  // The client's own columns and every table of the company that names a
  // client by its code (supplier tables are other codes and stay).
  static const char* const kColumnas[][2] = {
      {"Clientes", "Cli_cod"},     {"NotCli", "Cli_cod"},         {"Clientes", "Age_cod"},
      {"Clientes", "Cli_CodAnt"},  {"CargosCli", "Car_Clicod"},   {"CargosCliHist", "Car_Clicod"},
      {"Lineas", "Cli_cod"},       {"Entregas", "Ent_Cli"},       {"CabFac", "Cli_cod"},
      {"CabFac", "Fac_Colab"},     {"Expedien", "Exp_cli"},       {"Expedien", "Exp_age"},
      {"Expedien", "Exp_clic"},    {"CabAlb", "Cli_Cod"},         {"CliAux", "Cli_cod"},
      {"LinAux", "Cli_cod"},       {"TarifaFac", "Cli_Cod"},      {"MandatoDoc", "CodCli"},
      {"Soporte", "Sop_CodCli"},   {"SoporteHist", "Sop_CodCli"}, {"CajaEmp", "CEm_CodCli"}};
  std::int32_t nuevo = primero;
  int fila = 0;
  for (std::int32_t viejo : largos) {
    Progreso("Actualizando Cliente: " + QString::number(viejo) + " por Cliente: " + QString::number(nuevo));
    AntesDeFila(++fila);
    for (const auto& t : kColumnas)
      c_.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(t[0]), QLatin1String(t[1])),
                 {nuevo, viejo});
    // The vehicles name their client as text; the mandates by company and code.
    c_.execute(QStringLiteral("UPDATE Referen SET Ref_Cli = ? WHERE Ref_Cli = ?"),
               {QString::number(nuevo), QString::number(viejo)});
    c_.execute(QStringLiteral("UPDATE tornal.dbo.Mandato SET Codigo = ? WHERE emp = ? AND apli = 'F' AND Codigo = ?"),
               {QString::number(nuevo), QString::number(MMain::CodEmpresa), QString::number(viejo)});
    ++nuevo;
  }
  return true;
}

// ---- customer data migrations --------------------------------------------------------------

QString frmUtilesLogica::CifTraspasoBanGes() {
  return Ficini::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("CifTraspasoBanGes"),
                              QStringLiteral("c:\\Tornal\\IniTor.ini"));
}

QString frmUtilesLogica::CifTraspasoBanApec() {
  return Ficini::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("CifTraspasoBanApec"),
                              QStringLiteral("c:\\Tornal\\IniTor.ini"));
}

void frmUtilesLogica::ActualizaBancosClientes() {
  const QString cif = MMain::CifEmpresa;
  auto banco = [this](const QString& codigo, const QString& nombre) {
    if (c_.query(QStringLiteral("SELECT Ban_Cod FROM Empresas.dbo.Bancos WHERE Ban_Cod = ?"), {codigo})->eof())
      c_.execute(QStringLiteral("INSERT INTO Empresas.dbo.Bancos (Ban_Cod, Ban_nom) VALUES (?, ?)"), {codigo, nombre});
  };
  if (!cif.isEmpty() && cif == CifTraspasoBanGes()) {
    if (!existe(c_, QStringLiteral("BanGes"), QStringLiteral("Cif"))) return;
    std::vector<std::pair<QString, QString>> filas;
    for (auto rs = c_.query(QStringLiteral("SELECT Cif, Ban FROM BanGes")); !rs->eof(); rs->moveNext())
      filas.emplace_back(texto(rs->value(0)), texto(rs->value(1)));
    Progreso({});
    for (const auto& [nif, ban] : filas) {
      Progreso("Traspasando " + nif);
      banco(ban, "BANCO " + ban.left(4));
    }
    return;
  }
  if (cif.isEmpty() || cif != CifTraspasoBanApec()) return;
  if (!existe(c_, QStringLiteral("tnemp1.dbo.BanApec"), QStringLiteral("Nif"))) return;
  struct Fila {
    QString nif, domicilio, cpostal, localidad, cuenta, entidad, pago;
  };
  std::vector<Fila> filas;
  for (auto rs = c_.query(QStringLiteral("SELECT Nif, Domicilio, CPostal, Localidad, CuentaBancaria, entidad, Formapago "
                                         "FROM tnemp1.dbo.BanApec"));
       !rs->eof(); rs->moveNext())
    filas.push_back({texto(rs->value(0)), texto(rs->value(1)), texto(rs->value(2)), texto(rs->value(3)),
                     texto(rs->value(4)), texto(rs->value(5)), texto(rs->value(6))});
  Progreso({});
  for (const Fila& f : filas) {
    QString ban = QStringLiteral("PAG_CONT"), resto = QStringLiteral("CONTADO");
    int pago = 0;
    if (!f.cuenta.isEmpty()) {
      ban = f.cuenta.left(8);
      resto = f.cuenta.right(12);
      if (f.pago.trimmed().toUpper() == QLatin1String("TRANSFERENCA")) pago = 33;
    }
    Progreso("Traspasando " + f.nif);
    c_.execute(QStringLiteral("UPDATE Clientes SET Cli_ban = ?, Cli_cta = ?, Cli_Pago = ? WHERE Cli_nif = ?"),
               {ban, resto, pago, f.nif});
    if (c_.query(QStringLiteral("SELECT Dir_nif FROM Rakoval.dbo.DirCon WHERE Dir_nif = ? AND COALESCE(Dir_Dom, '') <> ''"),
                 {f.nif})
            ->eof())
      c_.execute(QStringLiteral("UPDATE Rakoval.dbo.DirCon SET Dir_dom = ?, dir_Cpo = ?, dir_pob = ?, Dir_pro = ? "
                                "WHERE Dir_nif = ?"),
                 {f.domicilio.left(50), f.cpostal, f.localidad,
                  f.cpostal.isEmpty() ? QStringLiteral("27") : f.cpostal.left(2), f.nif});
    banco(ban, f.entidad);
  }
}

void frmUtilesLogica::ActualizaCuentasClientes() {
  QFile f(paths::local(QStringLiteral("c:\\personas.txt")));
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
  // Read whole first: a line without ";" stops the run before any change.
  std::vector<std::pair<QString, QString>> cuentas;
  int numero = 0;
  while (!f.atEnd()) {
    QByteArray b = f.readLine(4097);
    ++numero;
    while (b.endsWith('\n') || b.endsWith('\r')) b.chop(1);
    const QString linea = ansi::decode(b);
    if (linea.trimmed().isEmpty()) continue;
    const int p = int(linea.indexOf(QLatin1Char(';')));
    if (p < 0) {
      throw db::Error(0, QString::fromUtf8("La línea %1 del fichero c:\\personas.txt no tiene \";\": %2")
                             .arg(numero)
                             .arg(linea));
    }
    cuentas.emplace_back(linea.left(p), linea.mid(p + 1));
  }
  Progreso({});
  for (const auto& [nif, cuenta] : cuentas) {
    Progreso("Traspasando " + nif);
    c_.execute(QStringLiteral("UPDATE Clientes SET Cli_CCTa = ? WHERE Cli_nif = ?"), {cuenta, nif});
  }
}
