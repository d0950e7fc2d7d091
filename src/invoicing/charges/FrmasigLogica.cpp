#include "invoicing/charges/FrmasigLogica.h"

#include "db/Importes.h"
#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/ComunFIva.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/lines/EditorLineas.h"
#include "invoicing/lines/ReglasLineas.h"
#include "invoicing/window/EDuderea.h"
#include "ui/dialogs/ModMsgBox.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kInfo = 64, kError = 16, kPregunta = 36;

QDate fechaDe(const QVariant& v) {
  const QDate d = v.toDate();
  return d.isValid() && d.year() > 1900 ? d : QDate();
}

// An empty date is stored as 01/01/1900 (no end).
QVariant fechaGrabar(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(db::emptyDate()); }

bool igual(double a, double b) { return std::fabs(a - b) < 1e-9; }

}  // namespace

namespace AsigReglas {

double TipoRecargo(double iva, bool igic) {
  // The lines' table, for the rates a periodic concept takes: positive ones,
  // and under IGIC only 2, 5, 9 and 13.
  if (iva < 0) return 0;
  if (igic && !(igual(iva, 2) || igual(iva, 5) || igual(iva, 9) || igual(iva, 13))) return 0;
  return LineasDocumento::PorcentajeRecargoDeTipo(iva, igic);
}

CuotasAsig Cuotas(double bas, double dto, double iva, const ClienteAsig& cli, bool igic, int decimales) {
  CuotasAsig r;
  const double R = cli.rec.trimmed().compare("S", Qt::CaseInsensitive) == 0 ? TipoRecargo(iva, igic) : 0;
  // The discount amount is held in single precision, as it always was.
  const float D = float(db::importes::redondeaProducto(bas, dto, 100, 2));
  const double N = bas - double(D);
  // The rate as stored: a negative one never takes the compensation here.
  if (iva >= 0 && LineasDocumento::EsCompensacionAgraria(iva, cli.ret, cli.tiva4)) {
    const double C = db::importes::redondeaProducto(N, iva + R, 100, 6);
    r.retencion = db::importes::redondeaProducto(N + C, cli.ret, 100, 6);
  } else {
    r.retencion = db::importes::redondeaProducto(N, cli.ret, 100, 6);
  }
  r.cuota = db::importes::redondeaProducto(N, iva, 100, 6);
  r.recargo = db::importes::redondeaProducto(N, R, 100, std::max(0, decimales));
  return r;
}

QString AyudaIva(bool igic, const QDate& inicio, bool tiva4) {
  if (igic) return QStringLiteral("Tipo de IGIC del concepto.       Valores Correctos de IGIC: 0, 2, 5, 9 o 13");
  if (tiva4) return QString::fromUtf8("Tipo de Iva del concepto.        Valores Correctos de Iva: 0, 8.5, 10, 10.5 ó 12");
  if (inicio.isValid() && inicio < FechaCambioIva())
    return QStringLiteral("Tipo de Iva del concepto.        Valores Correctos de Iva: 0, 4, 7, 8, 16 o 18");
  return QStringLiteral("Tipo de Iva del concepto.        Valores Correctos de Iva: 0, 4, 7, 8, 10, 16, 18 o 21");
}

bool PeriodicidadValida(const QString& per) {
  const QString p = per.trimmed().toUpper();
  return p.size() == 1 && QStringLiteral("MBTCSA").contains(p);
}

LineasDocumento::Documento DocumentoDeConceptos(std::int32_t cliente) {
  // One row a concept: the concept is the row's number.
  LineasDocumento::Documento d;
  d.cabecera = QStringLiteral("Clientes");
  d.lineas = QStringLiteral("Lineas");
  d.clave = {QStringLiteral("cli_cod")};
  d.valores = {cliente};
  d.linea = d.concepto = QStringLiteral("con_cod");
  d.tipoIva = QStringLiteral("Lin_iva");
  d.descripcion = QStringLiteral("lin_des");
  d.columnaRetenida = QStringLiteral("cli_cod");
  d.nombre = QStringLiteral("El cliente ") + QString::number(cliente);
  d.documentoBorrado = QString::fromUtf8("El cliente ya no existe: otro puesto lo ha borrado. No se ha grabado.");
  d.lineaBorrada = QString::fromUtf8("La línea ya no existe: otro puesto la ha borrado. No se ha grabado.");
  return d;
}

}  // namespace AsigReglas

FrmasigLogica::FrmasigLogica()
    : igic(MMain::EmpresaIgic), decimales(MMain::DecimalesEmpresa), empleados(MMain::ControlEmpleadosDuderea) {}

db::Connection& FrmasigLogica::bd() { return MMain::ConexionBDEmpresa(); }

void FrmasigLogica::AbreEditor(const QString& modo) {
  if (editor.Abre(modo) == LineasDocumento::Modo::Modificar)
    editor.recalcular =
        LineasDocumento::PreguntaRecalcular(QStringLiteral("¿ Realizamos el cálculo de las bases de nuevo ?"));
}

bool FrmasigLogica::ClienteDeBaja(std::int32_t cod) {
  return !bd().query("select cli_cod from clientes where cli_cod = ? and isnull(cli_baja,'')='S'", {cod})->eof();
}

bool FrmasigLogica::CargaCliente(std::int32_t cod) {
  ModoRangos = false;
  cliente.cod = cod;
  cliente.tiva4 = false;
  cliente.tventa.clear();
  cliente.baja = ClienteDeBaja(cod);
  auto rs = bd().query("Select cli_cod," + ComunF::NombreCompletoSql("cli_nom", "") +
                           ",cli_dto,cli_ret,cli_rec,cli_tar, Cli_TIVA, Cli_TVenta From clientes " +
                           ComunF::JoinDirConSql("", "C") + " Where Cli_cod = ?",
                       {cod});
  if (rs->eof()) return false;
  cliente.nombre = rs->value("cli_nom").toString().trimmed();
  cliente.dto = int(std::nearbyint(rs->value("cli_dto").toDouble()));  // halves to the even neighbour
  cliente.ret = rs->value("cli_ret").toDouble();
  cliente.rec = rs->value("cli_rec").toString().trimmed();
  cliente.tar = rs->value("cli_tar").toInt();
  cliente.tiva4 = rs->value("Cli_TIVA").toInt() == 4;
  cliente.tventa = rs->value("Cli_TVenta").toString().trimmed();
  return true;
}

std::vector<LineaAsig> FrmasigLogica::Lineas(std::int32_t cli) {
  std::vector<LineaAsig> v;
  auto rs = bd().query(
      "SELECT con_cod,lin_des,lin_fec,lin_per,lin_bas,lin_dto,lin_iva,lin_cuo,lin_ret,lin_rec,lin_sup,lin_fin, "
      "Lin_DesLA, Lin_CEmp FROM lineas WHERE cli_cod = ? ORDER BY con_cod",
      {cli});
  // The rows as the grid shows them: a save or a deletion compares them with
  // the stored ones.
  editor.cargadas = LineasDocumento::Almacen(AsigReglas::DocumentoDeConceptos(cli)).Carga();
  for (; !rs->eof(); rs->moveNext()) {
    LineaAsig l;
    l.con = rs->value("con_cod").toInt();
    l.des = rs->value("lin_des").toString().trimmed();
    l.ini = fechaDe(rs->value("lin_fec"));
    l.per = rs->value("lin_per").toString().trimmed();
    l.bas = rs->value("lin_bas").toDouble();
    l.dto = rs->value("lin_dto").toDouble();
    l.iva = rs->value("lin_iva").toDouble();
    l.cuo = rs->value("lin_cuo").toDouble();
    l.ret = rs->value("lin_ret").toDouble();
    l.rec = rs->value("lin_rec").toDouble();
    l.sup = rs->value("lin_sup").toString().trimmed();
    l.fin = fechaDe(rs->value("lin_fin"));
    l.desLA = rs->value("Lin_DesLA").toString();
    l.cemp = rs->value("Lin_CEmp").toInt();
    v.push_back(l);
  }
  return v;
}

double FrmasigLogica::SumaBases(const std::vector<LineaAsig>& l) {
  double s = 0;
  for (const auto& x : l) s += x.bas;
  return s;
}

bool FrmasigLogica::RellenaDesdeConcepto(std::int32_t con, LineaAsig& l, const std::vector<LineaAsig>& existentes) {
  if (!ModoRangos) {
    for (const auto& x : existentes)
      if (x.con == con) {
        ModMsgBox::MuestraMensaje(TextoConceptoAsignado(con), kInfo);
        return false;
      }
  }
  const auto c = LineasDocumento::LeeConcepto(con, ModoRangos ? std::nullopt : std::optional<std::int32_t>(cliente.cod));
  l.con = con;
  if (!c) return true;
  if (c->periodicidad.trimmed().compare("K", Qt::CaseInsensitive) == 0) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El concepto: %1 no se puede asignar. Es un concepto de Gestión "
                                                "(Tiene periodicidad 'K').")
                                  .arg(con),
                              kInfo);
    return false;
  }
  l.des = c->descripcion.trimmed().left(50);
  l.desLA = c->descripcionLarga;
  const QString per = c->periodicidad.trimmed();
  if (!per.isEmpty()) l.per = per;
  l.iva = c->tipoIva;
  l.bas = c->Precio(cliente.tar);
  if (c->tarifa) {
    l.bas = c->tarifa->precio;
    l.iva = c->tarifa->tipoIva;
  }
  if (c->suplido.trimmed().compare("S", Qt::CaseInsensitive) == 0 && igual(l.iva, 0)) l.sup = "S";
  return true;
}

bool FrmasigLogica::ValidaIva(const LineaAsig& l) {
  if (!LineasDocumento::TipoAdmitido(l.iva, igic, cliente.tiva4)) return false;
  // The stored rows, the line being modified with its stored rate included.
  return ModoRangos || !LineasDocumento::RechazaTipoDeOtroPeriodo(
                           LineasDocumento::Almacen(AsigReglas::DocumentoDeConceptos(cliente.cod)), l.iva,
                           LineasDocumento::PeriodosIva::Dudereas);
}

QString FrmasigLogica::ValidaGrabar(LineaAsig& l) {
  if (!empleados) l.cemp = 0;
  if (!AsigReglas::PeriodicidadValida(l.per)) {
    ModMsgBox::MuestraMensaje(
        "M = MENSUAL, B = BIMESTRAL, T = TRIMESTRAL, C = Cuatrimestral, S = SEMESTRAL, A = ANUAL", kError,
        QStringLiteral("Periodicidad de Cargo"));
    return "Txtper";
  }
  l.per = l.per.trimmed().toUpper();
  if (!ValidaIva(l)) return "txtIva";
  if (l.sup.trimmed().isEmpty()) l.sup = "N";
  l.sup = l.sup.trimmed().toUpper();
  if (igual(l.iva, 0)) l.cuo = 0;
  else l.sup = "N";
  return {};
}

void FrmasigLogica::CalculaCuotas(LineaAsig& l) {
  if (!editor.recalcular) return;
  const CuotasAsig c = AsigReglas::Cuotas(l.bas, l.dto, l.iva, cliente, igic, decimales);
  l.cuo = c.cuota;
  l.ret = c.retencion;
  l.rec = c.recargo;
}

QString TextoConceptoAsignado(std::int32_t con) {
  return QString::fromUtf8("El concepto: %1 Ya está asignado. No se puede asignar el mismo concepto dos veces.").arg(con);
}

bool FrmasigLogica::GrabaLinea(const LineaAsig& l) {
  const db::Params valores{l.des.left(50), empleados ? l.cemp : 0, fechaGrabar(l.ini), l.per, l.bas, l.dto, l.iva,
                           l.cuo, l.ret, l.rec, l.sup, fechaGrabar(l.fin), l.desLA};
  const LineasDocumento::Almacen almacen(AsigReglas::DocumentoDeConceptos(cliente.cod), editor.cargadas);
  // A stored line is the client's row of its concept, as the grid loaded it.
  std::optional<LineasDocumento::LineaCargada> modificada;
  if (!editor.anadiendo) modificada = editor.cargadas.Linea(l.con, 0);
  // With the client held: a concept another workstation assigned meanwhile
  // is not assigned twice, and a line it changed or deleted is not written.
  const QString refusa = almacen.Graba(modificada, [&]() -> QString {
    if (editor.anadiendo) {
      if (almacen.TieneConcepto(l.con)) return TextoConceptoAsignado(l.con);
      db::Params p{cliente.cod, l.con};
      p += valores;
      bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, Lin_CEmp, lin_fec, lin_per, lin_bas, lin_dto, "
                   "lin_iva, lin_cuo, lin_ret, lin_rec, lin_sup, lin_fin, Lin_DesLA) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   p);
      return {};
    }
    db::Params p = valores;
    p << cliente.cod << l.con;
    bd().execute("UPDATE Lineas SET lin_des=?, Lin_CEmp=?, lin_fec=?, lin_per=?, lin_bas=?, lin_dto=?, "
                 "lin_iva=?, lin_cuo=?, lin_ret=?, lin_rec=?, lin_sup=?, lin_fin=?, Lin_DesLA=? "
                 "WHERE cli_cod = ? and con_cod = ?",
                 p);
    return {};
  });
  if (!refusa.isEmpty()) {
    ModMsgBox::MuestraMensaje(refusa, kInfo);
    return false;
  }
  if (!cliente.tventa.isEmpty() && !igual(l.iva, 0))
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Datos incoherentes en la linea.\r\nEl cliente tiene tipo de venta "
                                                "´´%1`` y se ha puesto % de IVA.")
                                  .arg(Duderea::DescripcionTipoOperacion(cliente.tventa)),
                              kError);
  return true;
}

bool FrmasigLogica::BorraLinea(std::int32_t con) {
  // The row as the grid showed it, or nothing goes.
  const QString refusa = LineasDocumento::BorraLineaOGrupo(
      LineasDocumento::Almacen(AsigReglas::DocumentoDeConceptos(cliente.cod), editor.cargadas),
      editor.cargadas.Linea(con, 0),
      QString::fromUtf8("el cliente"));
  if (refusa.isEmpty()) return true;
  ModMsgBox::MuestraMensaje(refusa, kInfo);
  return false;
}

int FrmasigLogica::AsignaRango(const RangoAsig& r, const LineaAsig& l) {
  if (ClientesDelRango(r, false).empty()) {
    ModMsgBox::MuestraMensaje("No existen clientes en el rango especificado", kInfo);
    return 0;
  }
  const bool ret = ModMsgBox::MuestraMensaje(QString::fromUtf8("¿ Aplicamos RETENCION a los clientes que corresponda ?"),
                                             kPregunta) == seam::Yes;
  const bool rec = ModMsgBox::MuestraMensaje(QString::fromUtf8("¿ Aplicamos RECARGO a los clientes que corresponda ?"),
                                             kPregunta) == seam::Yes;
  ModMsgBox::MuestraMensaje(QString::fromUtf8("A los clientes que tengan tipo de venta distinto de ´´Venta Normal`` "
                                              "no se le aplicará el IVA."),
                            kInfo, QString::fromUtf8("Dudereación"));
  return AsignaRangoSinPreguntas(r, l, ret, rec);
}

int FrmasigLogica::AsignaRangoSinPreguntas(const RangoAsig& r, const LineaAsig& l, bool retencion, bool recargo) {
  auto& c = bd();
  // The whole range is written or nothing: a failure midway leaves no client
  // half assigned, and another workstation never reads a range in between.
  db::Transaction t(c);
  auto clientes = ClientesDelRango(r, false);
  if (clientes.empty()) return 0;
  if (TrasLeerClientes) TrasLeerClientes();
  const double D = db::importes::redondeaProducto(l.bas, l.dto, 100, 2);
  const double N = l.bas - D;
  const double cuota = db::importes::redondeaProducto(N, l.iva, 100, 6);
  const double R = AsigReglas::TipoRecargo(l.iva, igic);
  const double sobrecargo = db::importes::redondeaProducto(N, R, 100, std::max(0, decimales));
  const QVariant fec = fechaGrabar(l.ini), fin = fechaGrabar(l.fin);
  const QString des = l.des.left(50), per = l.per.trimmed().toUpper(), sup = l.sup.trimmed().isEmpty() ? "N" : l.sup;
  // Every client of the range held first, as a single line's save holds it
  // (the same rows, a few hundred a statement): a concept another workstation
  // assigned meanwhile is then read below and rewritten, never doubled.
  constexpr std::size_t kTramo = 500;
  // The placeholders of n values ("?,?,?") and of n rows of two ("(?,?),(?,?)"):
  // the start of the longest list, written once.
  const auto lista = [](const QString& una) {
    QString m;
    m.reserve(qsizetype(kTramo) * (una.size() + 1));
    for (std::size_t i = 0; i < kTramo; ++i) {
      if (i > 0) m += QLatin1Char(',');
      m += una;
    }
    return m;
  };
  static const QString unos = lista(QStringLiteral("?")), pares = lista(QStringLiteral("(?,?)"));
  const auto marcas = [](std::size_t n, const QString& todas, qsizetype una) {
    return todas.left(qsizetype(n) * (una + 1) - 1);
  };
  // A client deleted at another workstation since the read is not held (it
  // is not among the rows the hold gives back): those the hold missed are
  // left out, so no line is written under a code the next client may be given.
  std::unordered_set<std::int32_t> idos;
  for (std::size_t i = 0; i < clientes.size(); i += kTramo) {
    const std::size_t hasta = std::min(clientes.size(), i + kTramo);
    // The codes' bounds go first: a plan the server keeps for the statement
    // then looks the codes up by the key whatever their number, where the
    // list alone would let it compare every row of the table with each one.
    const auto [menor, mayor] = std::minmax_element(clientes.begin() + std::ptrdiff_t(i),
                                                    clientes.begin() + std::ptrdiff_t(hasta),
                                                    [](const ClienteAsig& a, const ClienteAsig& b) { return a.cod < b.cod; });
    db::Params cods{menor->cod, mayor->cod};
    for (std::size_t j = i; j < hasta; ++j) cods << clientes[j].cod;
    const QString en =
        QStringLiteral("cli_cod >= ? AND cli_cod <= ? AND cli_cod IN (") + marcas(hasta - i, unos, 1) + QLatin1Char(')');
    // Held, each one is still the client read (its identity): one deleted
    // and its code given to another client since is left out as well.
    std::unordered_map<std::int32_t, QString> quedan;
    for (auto rs = db::holdRows(c, QStringLiteral("Clientes"), QStringLiteral("cli_cod"), en, cods,
                                {QStringLiteral("cli_cod"), QStringLiteral("Cli_RegId")});
         !rs->eof(); rs->moveNext())
      quedan[rs->value(0).toInt()] = rs->value(1).toString();
    for (std::size_t j = i; j < hasta; ++j) {
      const auto q = quedan.find(clientes[j].cod);
      if (q == quedan.end() || q->second != clientes[j].id) idos.insert(clientes[j].cod);
    }
  }
  std::erase_if(clientes, [&](const ClienteAsig& k) { return idos.count(k.cod) > 0; });
  if (clientes.empty()) return 0;
  std::unordered_set<std::int32_t> tienen;
  for (auto rs = c.query("SELECT cli_cod FROM Lineas WHERE con_cod = ? AND cli_cod >= ? AND cli_cod <= ?",
                         {l.con, r.cli1, r.cli2});
       !rs->eof(); rs->moveNext())
    tienen.insert(rs->value(0).toInt());
  // Each client's line: created where missing, then written with the rates
  // of its client. Clients with the same rates are written together, a few
  // hundred a statement: the same rows and values as one statement each.
  std::vector<std::int32_t> nuevos;
  std::map<std::array<double, 4>, std::vector<std::int32_t>> porTipos;
  int n = 0;
  for (const auto& k : clientes) {
    const std::int32_t cod = k.cod;
    if (Progreso) Progreso(cod);
    if (!tienen.count(cod)) nuevos.push_back(cod);
    double iva = 0, cuo = 0, ret = 0, rec = 0;
    if (k.tventa.isEmpty()) {
      iva = l.iva;
      cuo = cuota;
      if (retencion && !igual(k.ret, 0)) ret = db::importes::redondeaProducto(N, k.ret, 100, 6);
      // Each client's own surcharge setting decides its surcharge.
      if (recargo && k.rec.compare("S", Qt::CaseInsensitive) == 0) rec = sobrecargo;
    }
    porTipos[{iva, cuo, ret, rec}].push_back(cod);
    ++n;
  }
  for (std::size_t i = 0; i < nuevos.size(); i += kTramo) {
    const std::size_t hasta = std::min(nuevos.size(), i + kTramo);
    db::Params p;
    for (std::size_t j = i; j < hasta; ++j) p << nuevos[j] << l.con;
    c.execute("INSERT INTO Lineas (cli_cod,con_cod) VALUES " + marcas(hasta - i, pares, 5), p);
  }
  for (const auto& [tipos, cods] : porTipos)
    for (std::size_t i = 0; i < cods.size(); i += kTramo) {
      const std::size_t hasta = std::min(cods.size(), i + kTramo);
      db::Params p{des, per, fec, l.bas, l.dto, empleados ? l.cemp : 0, sup, fin, tipos[0], tipos[1], tipos[2],
                   tipos[3], l.con};
      for (std::size_t j = i; j < hasta; ++j) p << cods[j];
      c.execute("UPDATE Lineas SET lin_des=?, lin_per=?, lin_fec=?, lin_bas=?, lin_dto=?, Lin_CEmp=?, Lin_Sup=?, "
                "lin_fin=?, lin_iva=?, lin_cuo=?, lin_ret=?, lin_rec=? WHERE con_cod=? AND cli_cod IN (" +
                    marcas(hasta - i, unos, 1) + QLatin1Char(')'),
                p);
    }
  t.commit();
  return n;
}

bool FrmasigLogica::BorraRango(const RangoAsig& r, std::int32_t con) {
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Está seguro de Borrar el concepto asignado :%1\r\nal rango de "
                                                  "clientes seleccionado?")
                                    .arg(con),
                                kPregunta) != seam::Yes)
    return false;
  auto& c = bd();
  db::Transaction t(c);
  auto borra = c.prepare("DELETE FROM lineas WHERE con_cod = ? And cli_cod = ?");
  for (const auto& k : ClientesDelRango(r, true)) borra.run({con, k.cod});
  t.commit();
  return true;
}

std::vector<ClienteAsig> FrmasigLogica::ClientesDelRango(const RangoAsig& r, bool conBajas) {
  std::vector<ClienteAsig> v;
  auto rs = bd().query("SELECT cli_cod,cli_ret,cli_rec, Cli_TVenta, cli_sec, Cli_Baja, Cli_RegId FROM clientes WHERE "
                       "cli_cod >= ? And cli_cod <= ? ORDER BY cli_cod",
                       {r.cli1, r.cli2});
  for (; !rs->eof(); rs->moveNext()) {
    if (!conBajas && rs->value(5).toString().trimmed().compare("S", Qt::CaseInsensitive) == 0) continue;
    // The section is a text column compared as a number: an empty one counts
    // as 0, a missing or unreadable one is outside every range.
    const QVariant sv = rs->value(4);
    if (sv.isNull()) continue;
    bool ok = true;
    const QString st = sv.toString().trimmed();
    const int sec = st.isEmpty() ? 0 : st.toInt(&ok);
    if (!ok || sec < r.sec1 || sec > r.sec2) continue;
    ClienteAsig k;
    k.cod = rs->value(0).toInt();
    k.ret = rs->value(1).toDouble();
    k.rec = rs->value(2).toString().trimmed();
    k.tventa = rs->value(3).toString().trimmed();
    k.id = rs->value(6).toString();
    v.push_back(k);
  }
  return v;
}

namespace {
const QStringList& columnasLinAux() {
  static const QStringList c{"lin_ruta", "lin_ran", "lin_reg", "lin_ptos", "Lin_Mod", "Rangos",
                             "Puestos",  "Modelos", "RegG",    "RegA",     "RegM",    "RegT"};
  return c;
}
}  // namespace

LinAuxAsig FrmasigLogica::CargaLinAux(std::int32_t cli, std::int32_t con, bool& nueva, db::Record* leida) {
  LinAuxAsig a;
  auto rs = bd().query("Select lin_ruta,lin_ran,lin_reg,lin_ptos,Lin_Mod, Rangos, Puestos, Modelos, RegG, RegA, "
                       "RegM, RegT FROM linAux WHERE cli_cod = ? and con_cod = ?",
                       {cli, con});
  nueva = rs->eof();
  if (leida) {
    // The row as stored, before the panel's defaults.
    leida->clear();
    if (!nueva)
      for (int i = 0; i < columnasLinAux().size(); ++i) leida->emplace_back(columnasLinAux()[i], rs->value(i));
  }
  if (!nueva) {
    auto t = [&](const char* c) { return rs->value(c).toString().trimmed(); };
    a.ruta = t("lin_ruta");
    a.ran = t("lin_ran");
    a.reg = t("lin_reg");
    a.ptos = t("lin_ptos");
    a.mod = t("Lin_Mod");
    a.rangos = t("Rangos");
    a.puestos = t("Puestos");
    a.modelos = t("Modelos");
    a.regG = t("RegG");
    a.regA = t("RegA");
    a.regM = t("RegM");
    a.regT = t("RegT");
  } else {
    a.modelos = a.regG = a.regA = a.regM = a.regT = QString();
  }
  // The defaults of an empty panel.
  if (a.ran.isEmpty()) a.ran = "I";
  if (a.ptos.isEmpty()) a.ptos = "99";
  if (a.mod.isEmpty()) a.mod = "N";
  return a;
}

QString FrmasigLogica::GrabaLinAux(std::int32_t cli, std::int32_t con, const LinAuxAsig& a, bool nueva,
                                   const db::Record& leida) {
  const db::Params v{a.ruta.left(60), a.ran.left(2), a.reg.left(10), a.ptos.left(2), a.mod.left(1), a.rangos,
                     a.puestos, a.modelos.left(1), a.regG.left(1), a.regA.left(1), a.regM.left(1), a.regT.left(1)};
  if (nueva) {
    db::Params p = v;
    p << cli << con;
    // Written holding the client the window read with its lines: one deleted
    // meanwhile, or its code given to another client since, gets nothing.
    const LineasDocumento::Almacen almacen(AsigReglas::DocumentoDeConceptos(cli), editor.cargadas);
    return almacen.Graba(std::nullopt, [&]() -> QString {
      bd().execute("INSERT INTO LinAux (lin_ruta,lin_ran,lin_reg,lin_ptos,Lin_Mod,Rangos,Puestos,Modelos,RegG,RegA,"
                   "RegM,RegT,cli_cod,con_cod) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   p);
      return {};
    });
  }
  // The details shown: only what was changed here is written, and a field
  // another workstation changed meanwhile is not written over.
  db::Record editada;
  for (int i = 0; i < columnasLinAux().size(); ++i) editada.emplace_back(columnasLinAux()[i], v[i]);
  const db::RecordSave r = db::saveRecord(
      bd(), {QStringLiteral("LinAux"), QStringLiteral("cli_cod = ? and con_cod = ?"), {cli, con}}, leida, editada);
  const QString programa = QStringLiteral("El programa ") + QString::number(con) + QStringLiteral(" del cliente ") +
                           QString::number(cli);
  if (r.outcome == db::RecordSave::Missing)
    return programa + QString::fromUtf8(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
  // The details as the window captions their boxes.
  if (r.outcome == db::RecordSave::Conflict)
    return db::textoModificadoPorOtro(
        programa, db::captionsOf(r.conflicts, {{"lin_ruta", "Desc"},     {"lin_ran", "Rango"},  {"lin_reg", "Regimenes"},
                                               {"lin_ptos", "Puestos"},  {"Lin_Mod", "Modelos"}, {"Rangos", "Rangos"},
                                               {"Puestos", "Puestos"},   {"Modelos", "Impresos"}, {"RegG", "General"},
                                               {"RegA", "Agrario"},      {"RegM", "Mar"},       {"RegT", "Artistas"}}));
  return {};
}
