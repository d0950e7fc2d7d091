#include "collections/remesas/GeneraFichero.h"

#include "collections/Enganches.h"

#include "collections/bancos/ClsMandato.h"
#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "output/TextoPlano.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace collections::fichero {

namespace {

using TextoPlano::Izq;

QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A date column: null for null, empty or year 1900 and earlier.
QDate fecha(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  if (!f.isValid() || f.date().year() <= 1900) return {};
  return f.date();
}

std::int64_t entero(const QString& s, bool* ok = nullptr) {
  bool bien = false;
  const qlonglong n = s.trimmed().toLongLong(&bien);
  if (ok) *ok = bien;
  return bien ? n : 0;
}

// A joined text of the register: empty when one of its parts is missing.
QString junta(const db::Recordset& rs, const QStringList& partes) {
  QString r;
  for (const QString& p : partes) {
    if (p.startsWith('\'')) {
      r += p.mid(1);
      continue;
    }
    const QVariant v = rs.value(p);
    if (v.isNull()) return {};
    r += v.toString();
  }
  return r;
}

// A stored field at its width: cut or blank-filled.
QString campo(const QString& s, int n) { return Izq(s, n); }

// Stored amount of cents, zero-filled to 10.
QString importe(const LineaSoporte& l) { return CampoNumero(l.centimos(), 10); }

QString lineaSop(const LineaSoporte& l) { return QString::number(l.Sop_Lin); }

constexpr std::int64_t kMax10 = 9999999999LL;

}  // namespace

std::int64_t LineaSoporte::centimos() const { return entero(sop_pts); }

QString DatosFichero::RutaFichero() const {
  QString r = ruta;
  // A folder of this machine (as the window shows it) takes its own
  // separator.
  if (!r.endsWith('\\') && !r.endsWith('/')) r += r.startsWith('/') ? '/' : '\\';
  return r + fichero + '.' + ext;
}

QString CampoNif(const QString& nif) { return TextoPlano::Der(QString(9, '0') + nif.trimmed(), 9); }
QString CampoNombre(const QString& nombre) { return Izq(nombre, 30); }
QString FechaDDMMAA(const QDate& f) { return f.isValid() ? f.toString(QStringLiteral("ddMMyy")) : QString(6, '0'); }
QString CampoNumero(std::int64_t valor, int ancho) {
  return TextoPlano::Der(QString(ancho, '0') + QString::number(valor), ancho);
}
QString CodigoPlaza(const QString& cp) { return Izq(cp.left(2), 2) + QStringLiteral("0000000"); }

// ---- The line set ------------------------------------------------------------------

QDate DiaDeCargo(const LineaSoporte& l, const QDate& cargo) {
  if (!cargo.isValid()) return l.FVenci;
  return l.FVenci.isValid() && l.FVenci > cargo ? l.FVenci : cargo;
}

std::vector<LineaSoporte> LeeLineas(db::Connection& c, bool porVencimiento, const QDate& cargo) {
  const QString columnas = QStringLiteral(
      "sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, sop_cta, sop_pts, sop_f01, sop_f02, sop_fac, sop_op1, sop_op2, "
      "sop_op3, sop_op4, sop_op5, sop_ent, sop_bemp, sop_ctab, sop_fec, Sop_Mar, Sop_c1, Sop_n1, sop_CodCli, serie, "
      "Sop_lin, sop_numfac, Ibancli, Biccli, Ibanemp, FVenci");
  if (porVencimiento)
    c.execute(QStringLiteral("UPDATE soporte SET FVenci = Sop_Fec WHERE FVenci IS NULL OR FVenci <= ?"),
              {QDate(1900, 1, 1)});
  const QString orden = porVencimiento ? QStringLiteral("FVenci, sop_ban, sop_cli, sop_f02")
                                       : QStringLiteral("sop_ban, sop_cli, sop_f02");
  auto rs = c.query("SELECT " + columnas + " FROM soporte WHERE Sop_Mar = 'P' ORDER BY " + orden + ", Sop_lin");
  std::vector<LineaSoporte> v;
  v.reserve(size_t(rs->recordCount()));
  for (; !rs->eof(); rs->moveNext()) {
    // By position, in the order of the columns above.
    const auto t = [&rs](int i) { return texto(rs->value(i)); };
    LineaSoporte l;
    l.sop_reg = t(0);
    l.sop_pre = t(1);
    l.sop_cli = t(2);
    l.sop_nom = t(3);
    l.sop_ban = t(4);
    l.sop_cta = t(5);
    l.sop_pts = t(6);
    l.sop_f01 = t(7);
    l.sop_f02 = t(8);
    l.sop_fac = t(9);
    for (int i = 0; i < 5; ++i) l.sop_op[size_t(i)] = t(10 + i);
    l.sop_ent = t(15);
    l.sop_bemp = t(16);
    l.sop_ctab = t(17);
    l.sop_fec = fecha(rs->value(18));
    l.Sop_Mar = t(19);
    l.Sop_c1 = t(20);
    l.Sop_n1 = t(21);
    l.Sop_CodCli = std::int32_t(numero(rs->value(22)));
    l.serie = t(23);
    l.Sop_Lin = std::int32_t(numero(rs->value(24)));
    l.sop_numfac = t(25);
    l.Ibancli = t(26);
    l.Biccli = t(27);
    l.Ibanemp = t(28);
    l.FVenci = fecha(rs->value(29));
    v.push_back(std::move(l));
  }
  if (porVencimiento) {
    // The file groups the lines by the date they are charged at: a line
    // still without due date (no invoice date either) is charged at the
    // charge date, so it goes with the lines due that day, and the group's
    // totals count it there.
    const auto efectiva = [&cargo](const LineaSoporte& l) { return DiaDeCargo(l, cargo); };
    std::stable_sort(v.begin(), v.end(),
                     [&](const LineaSoporte& a, const LineaSoporte& b) { return efectiva(a) < efectiva(b); });
    std::int64_t total = 0;
    QHash<QDate, std::pair<std::int64_t, std::int64_t>> grupos;  // due date: sum, count
    for (const auto& l : v) {
      total += l.centimos();
      auto& g = grupos[efectiva(l)];
      g.first += l.centimos();
      g.second += 1;
    }
    for (auto& l : v) {
      l.Total = total;
      l.NumFic = std::int64_t(v.size());
      l.TotalGr = grupos[efectiva(l)].first;
      l.NumFicGr = grupos[efectiva(l)].second;
    }
  }
  return v;
}

QStringList CompruebaLineas(db::Connection& c, std::vector<LineaSoporte>& lineas, const DatosFichero& d) {
  QStringList faltas;
  if (lineas.empty()) return faltas;
  const bool sepa = d.esSepa();
  const bool letras = d.CodigoNorma == QLatin1String("32");
  const bool vencimiento = letras || d.CodigoNorma == QLatin1String("58");
  const QString ibanPrimera = lineas.front().Ibanemp.trimmed();

  struct Cliente {
    bool hay = false;
    Deudor d;
  };
  QHash<std::int32_t, Cliente> clientes;
  QHash<QString, std::pair<bool, std::pair<QString, QString>>> sucursales;
  QHash<std::int32_t, std::pair<QString, QDate>> mandatos;
  const QString sqlCliente =
      "SELECT Clientes.Cli_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("cli_nom"), QString()) +
      ", DirCon.dir_sig, DirCon.dir_dom, DirCon.dir_num, DirCon.dir_pis, DirCon.dir_cpo, DirCon.dir_pob, "
      "DirCon.dir_pro, DirCon.dir_pais, Clientes.Cli_Ban FROM Clientes " +
      ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + "WHERE Clientes.Cli_Cod = ?";

  for (auto& l : lineas) {
    QStringList motivo;
    if (l.Ibanemp.trimmed() != ibanPrimera)
      motivo << QStringLiteral("la cuenta de la empresa (%1) no es la de la primera línea (%2)")
                    .arg(l.Ibanemp.trimmed(), ibanPrimera);
    if (sepa || letras) {
      auto it = clientes.find(l.Sop_CodCli);
      if (it == clientes.end()) {
        Cliente cl;
        auto rs = c.query(sqlCliente, {l.Sop_CodCli});
        if (!rs->eof()) {
          cl.hay = true;
          cl.d.cli_nif = texto(rs->value("Cli_Nif"));
          cl.d.cli_nom = texto(rs->value("cli_nom"));
          cl.d.dom = junta(*rs, {"dir_sig", "' ", "dir_dom", "' N.- ", "dir_num", "' ", "dir_pis"});
          cl.d.Pobla = junta(*rs, {"dir_cpo", "' ", "dir_pob"});
          cl.d.dir_pro = texto(rs->value("dir_pro"));
          cl.d.dir_pais = texto(rs->value("dir_pais"));
          cl.d.domLetra = junta(*rs, {"dir_sig", "' ", "dir_dom"});
          cl.d.Cli_cpo = texto(rs->value("dir_cpo"));
          cl.d.Cli_Ban = texto(rs->value("Cli_Ban"));
        }
        it = clientes.insert(l.Sop_CodCli, cl);
      }
      l.hayDeudor = it->hay;
      l.deudor = it->d;
      if (!l.hayDeudor) motivo << QStringLiteral("no existe el cliente %1 o su dirección").arg(l.Sop_CodCli);
    }
    if (letras && l.hayDeudor) {
      const QString ban = l.deudor.Cli_Ban;
      auto it = sucursales.find(ban);
      if (it == sucursales.end()) {
        auto rs = c.query(QStringLiteral("SELECT Ban_pob, Ban_cpo FROM empresas.dbo.Bancos WHERE Ban_cod = ?"), {ban});
        std::pair<bool, std::pair<QString, QString>> s{false, {}};
        if (!rs->eof()) s = {true, {texto(rs->value("Ban_pob")), texto(rs->value("Ban_cpo"))}};
        it = sucursales.insert(ban, s);
      }
      l.haySucursal = it->first;
      l.Ban_pob = it->second.first;
      l.Ban_cpo = it->second.second;
      if (!l.haySucursal)
        motivo << QStringLiteral("no existe la sucursal \"%1\" del banco del cliente").arg(ban.trimmed());
    }
    if (vencimiento) {
      bool numero = false;
      const std::int64_t fac = entero(l.sop_f02, &numero);
      if (numero) {
        auto rs = c.query(QStringLiteral("SELECT Fac_ven FROM CabFac WHERE fac_cod = ? AND serie = ? AND ejer = ?"),
                          {qlonglong(fac), l.serie, d.ejercicio.toInt()});
        if (!rs->eof()) l.vencimientoFactura = fecha(rs->value("Fac_ven"));
      }
    }
    if (sepa && l.hayDeudor) {
      auto it = mandatos.find(l.Sop_CodCli);
      if (it == mandatos.end()) {
        ClsMandato m;
        m.Empresa = QString::number(d.codEmpresa);
        m.Codigo = QString::number(l.Sop_CodCli);
        m.NifCli = l.deudor.cli_nif;
        m.Referencia.clear();
        m.Firma = QDate();
        m.CargarDatosSoporte();
        it = mandatos.insert(l.Sop_CodCli, {m.Referencia, m.Firma});
      }
      l.referenciaMandato = it->first;
      l.firmaMandato = it->second;
    }
    if (!motivo.isEmpty())
      faltas << QStringLiteral("Línea %1 (%2): %3").arg(lineaSop(l), l.sop_nom.left(30).trimmed(), motivo.join("; "));
  }
  return faltas;
}

QString VencimientoLinea(const LineaSoporte& l, const DatosFichero& d) {
  if (l.vencimientoFactura.isValid()) return FechaDDMMAA(l.vencimientoFactura);
  return d.CodigoNorma == QLatin1String("32") ? QStringLiteral("000001") : FechaDDMMAA(d.feccar);
}

// ---- Fixed-width route ---------------------------------------------------------------

namespace {

struct EstadoAeb {
  bool CabeceraEscrita = false;
  std::int64_t ImporteTotal = 0;
  std::int64_t NumeroAdeudos = 0;
  std::int64_t NumeroRegistros = 0;
  QString sufijoPre, sufijoOrd;
  QStringList registros;
};

// A stored optional record, as written: its first 162 characters, a shorter
// one blank-filled and closed with ".".
QString registroOpcional(const QString& op) {
  const QString escrito = ansi::asWritten(op);
  if (escrito.size() >= 162) return escrito.left(162);
  return Izq(escrito, 161) + '.';
}

// The texts of a line and of the window as the bank takes them
// (ClsSepa::TextoBanco, the one conversion of every bank file), each stored
// field kept at its width so the records keep their positions.
QString banco(const QString& t) { return ClsSepa::TextoBanco(t); }
QString bancoFijo(const QString& t, int n) { return t.isEmpty() ? t : Izq(banco(t), n); }

LineaSoporte LineaParaElBanco(const LineaSoporte& o) {
  LineaSoporte l = o;
  // The stored name (30 places) and the debtor's tax number after it: the
  // name is converted at its width, so a letter the bank spells with more or
  // fewer characters ("Mª", "ß") never moves the number.
  const QString nom = ansi::asWritten(o.sop_nom);
  l.sop_nom = nom.size() <= 30 ? banco(nom) : bancoFijo(nom.left(30), 30) + banco(nom.mid(30));
  l.sop_fac = banco(o.sop_fac);
  l.sop_cli = banco(o.sop_cli);
  l.sop_pre = banco(o.sop_pre);
  l.sop_f01 = banco(o.sop_f01);
  l.sop_f02 = banco(o.sop_f02);
  l.sop_ban = banco(o.sop_ban);
  l.sop_cta = banco(o.sop_cta);
  l.sop_bemp = banco(o.sop_bemp);
  l.sop_ctab = banco(o.sop_ctab);
  for (size_t i = 0; i < l.sop_op.size(); ++i) {
    // One character a position first, then the texts at their places.
    const QString op = ansi::asWritten(o.sop_op[i]);
    if (op.trimmed().isEmpty()) continue;
    // Code, presenter and client (28), three texts of 40, the rest.
    l.sop_op[i] = bancoFijo(op.left(28), 28) + bancoFijo(op.mid(28, 40), 40) + bancoFijo(op.mid(68, 40), 40) +
                  bancoFijo(op.mid(108, 40), 40) + banco(op.mid(148));
    if (op.size() < 28 + 120) l.sop_op[i] = banco(op);
  }
  l.deudor.cli_nom = banco(o.deudor.cli_nom);
  l.deudor.cli_nif = banco(o.deudor.cli_nif);
  l.deudor.domLetra = banco(o.deudor.domLetra);
  l.deudor.Cli_cpo = banco(o.deudor.Cli_cpo);
  l.Ban_pob = banco(o.Ban_pob);
  l.Ban_cpo = banco(o.Ban_cpo);
  return l;
}

DatosFichero DatosParaElBanco(const DatosFichero& o) {
  DatosFichero d = o;
  d.nomPre = banco(o.nomPre);
  d.nomOrd = banco(o.nomOrd);
  d.nifPre = banco(o.nifPre);
  d.nifOrd = banco(o.nifOrd);
  d.pobEmpresa = banco(o.pobEmpresa);
  d.cpoEmpresa = banco(o.cpoEmpresa);
  d.sufijo = banco(o.sufijo);
  return d;
}

bool opcionalVacio(const QString& op) {
  const QString t = op.trimmed();
  if (t.isEmpty()) return true;
  bool numero = false;
  const double n = t.toDouble(&numero);
  return numero && n == 0;
}

void Cuaderno19y58(const LineaSoporte& l, const DatosFichero& d, EstadoAeb& e, bool es58) {
  const QString bemp = campo(l.sop_bemp, 8);
  if (!e.CabeceraEscrita) {
    TextoPlano::Linea p(es58 ? "5170" : "5180");
    p.tal(CampoNif(d.nifPre)).izq(e.sufijoPre, 3).tal(FechaDDMMAA(d.fcon)).blancos(6).tal(CampoNombre(d.nomPre))
        .tal(CampoNif(d.nifPre)).blancos(21).tal(bemp.left(4)).tal(bemp.right(4)).blancos(65).tal(".");
    e.registros << p.texto();
    TextoPlano::Linea o(es58 ? "5370" : "5380");
    o.tal(CampoNif(d.nifOrd)).izq(e.sufijoOrd, 3).tal(FechaDDMMAA(d.fcon));
    if (es58)
      o.blancos(6);
    else
      o.tal(FechaDDMMAA(d.feccar));
    o.tal(CampoNombre(d.nomOrd)).tal(CampoNif(d.nifOrd)).blancos(1).tal(bemp).izq(l.sop_ctab, 12).blancos(8)
        .tal(es58 ? "06" : "01").blancos(63).tal(".");
    e.registros << o.texto();
    e.CabeceraEscrita = true;
  }
  TextoPlano::Linea r(es58 ? QStringLiteral("5670") : campo(l.sop_reg, 4));
  r.izq(l.sop_pre, 12).izq(l.sop_cli, 12).izq(l.sop_nom, 40).izq(l.sop_ban, 8).izq(l.sop_cta, 12).tal(importe(l))
      .izq(l.sop_f01, 6).der(l.sop_f02, 10).izq(l.sop_fac, 40);
  if (es58)
    r.tal(VencimientoLinea(l, d)).blancos(1);
  else
    r.blancos(7);
  r.tal(".");
  e.registros << r.texto();
  if (d.desglose) {
    for (const QString& op : l.sop_op) {
      if (opcionalVacio(op)) continue;
      QString reg = registroOpcional(op);
      if (es58 && reg.size() >= 3) reg[2] = '7';
      e.registros << reg;
      ++e.NumeroRegistros;
    }
  }
}

void Cuaderno32(const LineaSoporte& l, const DatosFichero& d, EstadoAeb& e) {
  const QString bemp = campo(l.sop_bemp, 8);
  const QString ctab = campo(l.sop_ctab, 12);
  if (!e.CabeceraEscrita) {
    TextoPlano::Linea f("0265  ");
    f.tal(FechaDDMMAA(d.fcon)).tal(CampoNumero(d.NOrd, 4)).blancos(35).tal(bemp.left(4)).tal(bemp.right(4))
        .blancos(90).tal(".");
    e.registros << f.texto();
    const QString cuenta = bemp.left(4) + bemp.right(4) + ctab.left(2) + ctab.right(10);
    TextoPlano::Linea r("1165  ");
    r.tal(FechaDDMMAA(d.fcon)).tal("0001").blancos(12).tal(CampoNumero(d.codEmpresa, 15)).tal("1").blancos(21)
        .tal(cuenta).tal(cuenta).tal(cuenta).blancos(24).tal(".");
    e.registros << r.texto();
    e.CabeceraEscrita = true;
  }
  const QString factura = Izq(l.sop_f02.trimmed(), 15);
  TextoPlano::Linea a("2565  ");
  a.tal(factura).tal(FechaDDMMAA(d.fcon)).tal("0001").tal(CodigoPlaza(d.cpoEmpresa)).blancos(2)
      .izq(d.pobEmpresa, 20).blancos(25).tal(importe(l).right(9)).blancos(15).tal(VencimientoLinea(l, d))
      .blancos(32).tal(".");
  e.registros << a.texto();
  TextoPlano::Linea b("2665  ");
  b.tal(factura).blancos(2).tal("2").tal(FechaDDMMAA(l.sop_fec)).tal("2").izq(d.Cgas, 1).izq(l.sop_ban, 8)
      .izq(l.sop_cta, 12).izq(d.nomOrd, 34).izq(l.deudor.cli_nom, 34).blancos(29).tal(".");
  e.registros << b.texto();
  TextoPlano::Linea t("2765  ");
  t.tal(factura).blancos(2).izq(l.deudor.domLetra.trimmed(), 34).izq(l.deudor.Cli_cpo, 5).izq(l.Ban_pob.trimmed(), 20)
      .tal(CodigoPlaza(l.Ban_cpo.trimmed())).izq(l.deudor.cli_nif.trimmed(), 9).blancos(49).tal(".");
  e.registros << t.texto();
}

void RegistrosTotales(const DatosFichero& d, EstadoAeb& e) {
  const QString& n = d.CodigoNorma;
  if (n == QLatin1String("19") || n == QLatin1String("58")) {
    const bool es58 = n == QLatin1String("58");
    TextoPlano::Linea o(es58 ? "5870" : "5880");
    o.tal(CampoNif(d.nifOrd)).izq(e.sufijoOrd, 3).blancos(72).tal(CampoNumero(e.ImporteTotal, 10)).blancos(6)
        .tal(CampoNumero(e.NumeroAdeudos, 10)).tal(CampoNumero(e.NumeroRegistros + 2, 10)).blancos(37).tal(".");
    e.registros << o.texto();
    TextoPlano::Linea g(es58 ? "5970" : "5980");
    g.tal(CampoNif(d.nifPre)).izq(e.sufijoPre, 3).blancos(52).tal("0001").blancos(16)
        .tal(CampoNumero(e.ImporteTotal, 10)).blancos(6).tal(CampoNumero(e.NumeroAdeudos, 10))
        .tal(CampoNumero(e.NumeroRegistros + 4, 10)).blancos(37).tal(".");
    e.registros << g.texto();
  } else if (n == QLatin1String("32")) {
    TextoPlano::Linea r("7165  ");
    r.tal(FechaDDMMAA(d.fcon)).tal("0001").blancos(59).tal(CampoNumero(e.ImporteTotal, 10)).blancos(46)
        .tal(CampoNumero(3 * e.NumeroAdeudos + 2, 7)).tal(CampoNumero(e.NumeroAdeudos, 6)).blancos(5).tal(".");
    e.registros << r.texto();
    TextoPlano::Linea f("9865");
    f.blancos(71).tal(CampoNumero(e.ImporteTotal, 10)).blancos(41).tal("00001")
        .tal(CampoNumero(3 * e.NumeroAdeudos + 4, 7)).tal(CampoNumero(e.NumeroAdeudos, 6)).blancos(5).tal(".");
    e.registros << f.texto();
  }
}

}  // namespace

bool CabenLosEfectos32(std::int64_t lineas) { return lineas <= 999999 && 3 * lineas + 4 <= 9999999; }

QStringList GeneraFicheroAeb(const std::vector<LineaSoporte>& lineas, const DatosFichero& datos, const PasoCobro& cobro,
                             const Progreso& progreso) {
  const DatosFichero d = DatosParaElBanco(datos);
  const QString& n = d.CodigoNorma;
  const bool letras = n == QLatin1String("32");
  if (n != QLatin1String("19") && n != QLatin1String("58") && !letras)
    throw ErrorFichero(QStringLiteral("La norma %1 no se escribe en formato de registros fijos").arg(n));
  EstadoAeb e;
  e.sufijoPre = d.sufijo;
  if (!lineas.empty()) e.sufijoOrd = campo(lineas.front().sop_pre, 12).mid(9, 3);

  // The fields of the totals: amounts of 10 digits, counts of 10 (19, 58) or
  // of 7 and 6 digits (32). A remittance beyond them is refused whole.
  std::int64_t suma = 0;
  for (const auto& l : lineas) {
    if (l.centimos() < 0)
      throw ErrorFichero(QStringLiteral("El importe de la línea %1 no es válido: %2").arg(lineaSop(l), l.sop_pts));
    suma += l.centimos();
    if (suma > kMax10)
      throw ErrorFichero(QStringLiteral("El importe total del soporte no cabe en los 10 dígitos del fichero"));
  }
  const std::int64_t lineasN = std::int64_t(lineas.size());
  if (letras && !CabenLosEfectos32(lineasN))
    throw ErrorFichero(QStringLiteral("El soporte tiene más efectos de los que admite el fichero"));

  const std::int64_t total = std::max<std::int64_t>(1, lineasN);
  std::int64_t contador = 1;
  for (const auto& l : lineas) {
    if (progreso) progreso(int(contador * 100 / total));
    ++contador;
    e.ImporteTotal += l.centimos();
    const LineaSoporte b = LineaParaElBanco(l);
    if (letras)
      Cuaderno32(b, d, e);
    else
      Cuaderno19y58(b, d, e, n == QLatin1String("58"));
    if (cobro) cobro(l);
    ++e.NumeroAdeudos;
    ++e.NumeroRegistros;
  }
  if (!letras && e.NumeroRegistros + 4 > kMax10)
    throw ErrorFichero(QStringLiteral("El soporte tiene más registros de los que admite el fichero"));
  RegistrosTotales(d, e);
  return e.registros;
}

// ---- SEPA route -----------------------------------------------------------------------

namespace {

class SepaReal : public EscritorSepa {
 public:
  explicit SepaReal(const QString& destino) : destino_(destino) {}
  void GeneraLinea(bool financiado) override {
    prepara();
    valores_.GeneraLinea(financiado);
  }
  void GeneraTotales() override {
    prepara();
    valores_.GeneraTotales();
  }
  void InicioFichero_XmlFinanciado() override {
    prepara();
    valores_.InicioFichero_XmlFinanciado();
  }
  void CabeceraFichero_XmlFinanciado() override {
    prepara();
    valores_.CabeceraFichero_XmlFinanciado();
  }
  void InicioGrupo_XmlFinanciado() override {
    prepara();
    valores_.InicioGrupo_XmlFinanciado();
  }
  void IdentificacionGrupo_XmlFinanciado(std::int32_t g) override {
    prepara();
    valores_.IdentificacionGrupo_XmlFinanciado(g);
  }
  void Grupo_XmlFinanciado() override {
    prepara();
    valores_.Grupo_XmlFinanciado();
  }
  void FinGrupo_XmlFinanciado() override {
    prepara();
    valores_.FinGrupo_XmlFinanciado();
  }
  void FinFichero_XmlFinanciado() override {
    prepara();
    valores_.FinFichero_XmlFinanciado();
  }

 private:
  void prepara() {
    valores_.FicheroSalida = destino_;
    if (valores_.IbanEmpresa() != IbanEmpresa) valores_.setIbanEmpresa(IbanEmpresa);
  }
  QString destino_;
};

void ValoresFichero(const std::vector<LineaSoporte>& lineas, const DatosFichero& d, const QString& bic,
                    EscritorSepa& w) {
  ClsSepa& s = w.S();
  s.Norma = NormaSepa(d.CodigoNorma);
  s.Formato = 0;
  if (d.ext.toUpper() == QLatin1String("XML")) s.Formato = 1;
  s.FicheroSalida = d.RutaFichero();
  s.NifPresentador = d.nifPre;
  s.NombrePresentador = d.nomPre.trimmed();
  s.SufijoPresentador = d.sufijo;
  s.NifAcreedor = d.nifOrd;
  s.NombreAcreedor = d.nomOrd.trimmed();
  s.SufijoAcreedor = lineas.empty() ? QString() : lineas.front().sop_pre.mid(9, 3);
  s.FechaCobro = d.feccar;
  s.FechaCreacion = d.fcon;
  w.IbanEmpresa = lineas.empty() ? QString() : lineas.front().Ibanemp;
  s.BicEmpresa = bic;
}

void ValoresLinea(const LineaSoporte& l, const QString& concepto, EscritorSepa& w) {
  ClsSepa& s = w.S();
  s.CodigoDeudor = QString::number(l.Sop_CodCli);
  s.NifDeudor = l.deudor.cli_nif;
  s.NombreDeudor = l.deudor.cli_nom;
  s.DireccionDeudor = l.deudor.dom;
  s.PoblacionDeudor = l.deudor.Pobla;
  s.ProvinciaDeudor = l.deudor.dir_pro;
  s.PaisDeudor = l.deudor.dir_pais;
  s.IbanDeudor = l.Ibancli;
  s.BicDeudor = l.Biccli;
  s.ReferenciaMandato = l.referenciaMandato;
  s.FirmaMandato = l.firmaMandato;
  s.ImporteDuderea = double(l.centimos()) / 100.0;
  s.SerieDuderea = l.serie.trimmed();
  s.NumeroDuderea = l.sop_numfac.trimmed();
  s.FechaDuderea = l.sop_fec;
  s.TipoAdeudo = l.Sop_c1;
  s.Concepto = concepto.isEmpty() ? ConceptoAutomatico(l) : ConceptoManual(concepto);
}

}  // namespace

std::unique_ptr<EscritorSepa> EscritorSepaReal(const QString& destino) { return std::make_unique<SepaReal>(destino); }

std::int32_t NormaSepa(const QString& codigo) {
  if (codigo == QLatin1String("19.15")) return 3;
  if (codigo == QLatin1String("19.44")) return 1;
  return 0;
}

QString ConceptoManual(const QString& texto) { return Izq(texto.trimmed(), 140); }

QString ConceptoAutomatico(const LineaSoporte& l) {
  QString c = "Duderea Numero: " + l.sop_numfac.trimmed() + "  ";
  c += "Fecha: " + (l.sop_fec.isValid() ? l.sop_fec.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + "  ";
  c += "Nif deudor: " + l.deudor.cli_nif + "  ";
  const QString& op5 = l.sop_op[4];
  const QString ret = op5.mid(58, 10).trimmed();
  if (!ret.isEmpty()) c += "Total retenciones: " + ret + "  ";
  const QString base = op5.mid(98, 10).trimmed();
  if (!base.isEmpty()) c += "Total base IVA: " + base + "  ";
  const QString iva = op5.mid(138, 10).trimmed();
  // The rate of the VAT line: two places, or three for "VAR" (the label's
  // last dot gives way to it).
  if (!iva.isEmpty()) c += "IVA " + op5.mid(115, 3).remove(QLatin1Char('.')).trimmed() + ": " + iva;
  return Izq(c.trimmed(), 140);
}

QString BicBancoEmpresa(db::Connection& c, std::int32_t empresa, const QString& iban) {
  auto rs = c.query(QStringLiteral("SELECT bic FROM empresas.dbo.BancosE WHERE emp_cod = ? AND iban = ? AND "
                                   "ISNUMERIC(emp_ban) = 1"),
                    {empresa, iban});
  return rs->eof() ? QString() : texto(rs->value(0));
}

void GeneraSepa(const std::vector<LineaSoporte>& lineas, const DatosFichero& d, const QString& concepto,
                const QString& bicEmpresa, EscritorSepa& w, const PasoCobro& cobro, const Progreso& progreso) {
  ValoresFichero(lineas, d, bicEmpresa, w);
  const std::int64_t total = std::max<std::int64_t>(1, std::int64_t(lineas.size()));
  std::int64_t contador = 1;
  for (const auto& l : lineas) {
    if (progreso) progreso(int(contador * 100 / total));
    ++contador;
    ValoresLinea(l, concepto, w);
    w.GeneraLinea(d.financiado);
    if (cobro) cobro(l);
  }
  w.GeneraTotales();
}

void GeneraSepaVencimientos(const std::vector<LineaSoporte>& lineas, const DatosFichero& d, const QString& concepto,
                            const QString& bicEmpresa, EscritorSepa& w, const PasoCobro& cobro,
                            const Progreso& progreso) {
  ValoresFichero(lineas, d, bicEmpresa, w);
  ClsSepa& s = w.S();
  w.InicioFichero_XmlFinanciado();
  if (!lineas.empty()) {
    s.NumRecSoporte = std::int32_t(lineas.front().NumFic);
    s.TotalSoporte = double(lineas.front().Total) / 100.0;
  }
  w.CabeceraFichero_XmlFinanciado();
  auto efectiva = [&](const LineaSoporte& l) { return DiaDeCargo(l, d.feccar); };
  std::int32_t grupo = 0;
  QDate anterior;
  const std::int64_t total = std::max<std::int64_t>(1, std::int64_t(lineas.size()));
  for (size_t i = 0; i < lineas.size(); ++i) {
    const auto& l = lineas[i];
    if (progreso) progreso(int(std::int64_t(i + 1) * 100 / total));
    const QDate venci = efectiva(l);
    if (grupo == 0 || venci != anterior) {
      ++grupo;
      s.FechaVenciGrupo = venci;
      s.NumRecGrupo = std::int32_t(l.NumFicGr);
      s.TotalGrupo = double(l.TotalGr) / 100.0;
      w.InicioGrupo_XmlFinanciado();
      w.IdentificacionGrupo_XmlFinanciado(grupo);
      anterior = venci;
    }
    ValoresLinea(l, concepto, w);
    w.Grupo_XmlFinanciado();
    if (cobro) cobro(l);
    if (i + 1 == lineas.size() || efectiva(lineas[i + 1]) != anterior) w.FinGrupo_XmlFinanciado();
  }
  w.FinFichero_XmlFinanciado();
}

// ---- History and collection ------------------------------------------------------------------

void AmpliaSoporteHist(db::Connection& c) {
  for (const auto& col : c.columns(QStringLiteral("SoporteHist")))
    if (col.name.compare(QLatin1String("FVenci"), Qt::CaseInsensitive) == 0) return;
  c.execute(QStringLiteral("ALTER TABLE SoporteHist ADD FVenci SMALLDATETIME NULL"));
}

void CreaSoporteHistAgr(db::Connection& c) {
  if (c.tableExists(QStringLiteral("SoporteHistAgr"))) return;
  c.execute(QStringLiteral("CREATE TABLE SoporteHistAgr (Soporte NVARCHAR(25), fecha DATETIME, Orden INT, "
                           "Serie NVARCHAR(2), Ejer SMALLINT, Fac_cod INT, Fac_LinSop INT)"));
}

std::int32_t GuardaHistoricoSoporte(db::Connection& c, const QString& nombre, const QDate& fecha,
                                    std::int64_t* copiadas) {
  AmpliaSoporteHist(c);
  CreaSoporteHistAgr(c);
  c.lockNumbering(QStringLiteral("SoporteHist"));
  auto max = c.query(QStringLiteral("SELECT MAX(Orden) FROM SoporteHist WHERE Soporte = ? AND Fecha = ?"),
                     {nombre, fecha});
  const std::int32_t orden = (max->eof() || max->value(0).isNull()) ? 1 : max->value(0).toInt() + 1;

  const QStringList columnas = {
      "Serie",   "sop_reg", "sop_pre",  "sop_cli",   "sop_nom",    "sop_ban",      "sop_cta",  "sop_pts",
      "sop_f01", "sop_f02", "sop_fac",  "sop_op1",   "sop_op2",    "sop_op3",      "sop_op4",  "sop_op5",
      "sop_ent", "sop_bemp", "sop_ctab", "sop_fec",  "Sop_Mar",    "Sop_c1",       "Sop_n1",   "Sop_CodCli",
      "Sop_Lin", "Sop_Agrup", "Sop_NumFac", "Sop_PorAgente", "Ibancli", "Ibanemp", "Biccli",   "FVenci"};
  const long long n = c.execute("INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Estado, " + columnas.join(", ") +
                ") SELECT ?, ?, ?, '', " + columnas.join(", ") + " FROM soporte WHERE Sop_Mar = 'P'",
            {nombre, fecha, orden});
  if (copiadas) *copiadas = n;
  auto agr = c.prepare(QStringLiteral("INSERT INTO SoporteHistAgr (Soporte, fecha, Orden, Serie, Ejer, Fac_cod, "
                                      "Fac_LinSop) VALUES (?,?,?,?,?,?,?)"));
  auto ra = c.query(QStringLiteral("SELECT a.Serie, a.Ejer, a.Fac_cod, a.Fac_LinSop FROM SoporteAgr a INNER JOIN "
                                   "soporte s ON s.Sop_Lin = a.Fac_LinSop WHERE s.Sop_Mar = 'P' ORDER BY "
                                   "a.Fac_LinSop, a.Serie, a.Ejer, a.Fac_cod"));
  for (; !ra->eof(); ra->moveNext())
    agr.run({nombre, fecha, orden, ra->value(0), ra->value(1), ra->value(2), ra->value(3)});
  return orden;
}

std::int64_t NumeradorEntregas::siguiente() {
  if (ultimo_ < 0) {
    c_.lockNumbering(QStringLiteral("Entregas"));
    auto rs = c_.query(QStringLiteral("SELECT MAX(Ent_Lin) FROM Entregas"));
    ultimo_ = (rs->eof() || rs->value(0).isNull()) ? 0 : rs->value(0).toLongLong();
  }
  return ++ultimo_;
}

bool NumeradorEntregas::agrupada(std::int32_t linea) {
  if (!leidas_) {
    auto rs = c_.query(QStringLiteral("SELECT DISTINCT Fac_LinSop FROM SoporteAgr"));
    for (; !rs->eof(); rs->moveNext()) agrupadas_.insert(rs->value(0).toInt());
    leidas_ = true;
  }
  return agrupadas_.contains(linea);
}

void CobraZerorivuSoporte(db::Connection& c, const LineaSoporte& l, const QDate& fecha, bool registraEntregas,
                          const QString& dudereaDebito, const QString& ejercicio, NumeradorEntregas& numeros) {
  const bool pagada = dudereaDebito == QLatin1String("D");
  if (!registraEntregas && !pagada) return;
  const int ejer = l.sop_fec.isValid() ? l.sop_fec.year() : ejercicio.toInt();
  const QString cols = QStringLiteral("c.serie, c.ejer, c.Fac_cod, c.fac_tot, c.Fac_Ent, c.Cli_cod");
  // The invoices grouped into the line (a client's or a collaborator's), or
  // the line's own invoice.
  db::RecordsetPtr rs;
  if (numeros.agrupada(l.Sop_Lin)) {
    rs = c.query("SELECT " + cols + " FROM SoporteAgr a INNER JOIN CabFac c ON c.serie = a.Serie AND "
                 "c.ejer = a.Ejer AND c.Fac_cod = a.Fac_cod WHERE a.Fac_LinSop = ? ORDER BY c.serie, c.ejer, "
                 "c.Fac_cod",
                 {l.Sop_Lin});
  } else {
    bool numero = false;
    const std::int64_t fac = entero(l.sop_numfac, &numero);
    if (numero)
      rs = c.query("SELECT " + cols + " FROM CabFac c WHERE c.fac_LinSop = ? AND c.serie = ? AND c.Fac_cod = ? AND "
                   "c.ejer = ?",
                   {l.Sop_Lin, l.serie, qlonglong(fac), ejer});
    else
      rs = c.query("SELECT " + cols + " FROM CabFac c WHERE c.fac_LinSop = ? AND c.Cli_cod = ? AND c.ejer = ?",
                   {l.Sop_Lin, l.Sop_CodCli, ejer});
  }
  for (; !rs->eof(); rs->moveNext()) {
    const QVariant serie = rs->value("serie");
    const int ejerFac = rs->value("ejer").toInt();
    const qlonglong codigo = rs->value("Fac_cod").toLongLong();
    const double pendiente =
        TorRCom::Redondea(numero(rs->value("fac_tot")) - numero(rs->value("Fac_Ent")), 2);
    if (registraEntregas) {
      const QVariant cliente = rs->value("Cli_cod").isNull() ? QVariant(l.Sop_CodCli) : rs->value("Cli_cod");
      c.execute(QStringLiteral("INSERT INTO Entregas (Ent_Lin, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_Cli, "
                               "Ent_Importe, Ent_Fecha, Ent_Caja, Ent_CtaCtb, Ent_ET) VALUES (?,0,?,?,?,?,?,?,'N','0','B')"),
                {qlonglong(numeros.siguiente()), serie, ejerFac, codigo, cliente, pendiente, fecha});
    }
    if (registraEntregas && pagada)
      c.execute("UPDATE CabFac SET Fac_Ent = " + db::importes::alCentimo("COALESCE(Fac_Ent, 0) + ?") +
                    ", Fac_est = 'PAGADA' WHERE Fac_cod = ? AND Serie = ? AND ejer = ?",
                {pendiente, codigo, serie, ejerFac});
    else if (registraEntregas)
      c.execute("UPDATE CabFac SET Fac_Ent = " + db::importes::alCentimo("COALESCE(Fac_Ent, 0) + ?") +
                    " WHERE Fac_cod = ? AND Serie = ? AND ejer = ?",
                {pendiente, codigo, serie, ejerFac});
    else
      c.execute(QStringLiteral("UPDATE CabFac SET Fac_est = 'PAGADA' WHERE Fac_cod = ? AND Serie = ? AND ejer = ?"),
                {codigo, serie, ejerFac});
    AvisaDudereaCambiada(c, std::int32_t(codigo), serie.toString(), std::int16_t(ejerFac));
  }
}

// ---- Presenter suffix per company bank ---------------------------------------------------------

QString SufijoPresentadorBanco(db::Connection& c, std::int32_t empresa) {
  auto rs = c.query(QStringLiteral("SELECT b.Emp_SufPres FROM empresas.dbo.BancosE b WHERE b.emp_cod = ? AND "
                                   "COALESCE(b.Emp_SufPres, '') <> '' AND b.Iban IN (SELECT s.IbanEmp FROM soporte s) "
                                   "ORDER BY b.emp_numban"),
                    {empresa});
  return rs->eof() ? QString() : texto(rs->value(0));
}

void GuardaSufijoBanco(db::Connection& c, const QString& iban, const QString& sufijo) {
  c.execute(QStringLiteral("UPDATE empresas.dbo.BancosE SET Emp_SufPres = ? WHERE Iban = ?"), {sufijo, iban});
}

}  // namespace collections::fichero
