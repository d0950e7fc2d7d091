// The journal file XDiario.txt of the accounting link: one entry per
// invoice (client, sales, VAT and surcharge per rate group, withholding,
// outlays), 871 characters and CR LF a record, Windows-1252.

#include "files/FalloFichero.h"
#include "files/Escritura.h"
#include "db/Importes.h"
#include "accounting/exchange/EnganchesEnlace.h"
#include "accounting/exchange/ModTraspaso.h"
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/SuplidosDuderea.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace enlace {

EnganchesEnlace& Ganchos() {
  static EnganchesEnlace g;
  return g;
}

namespace {

// The record's layout: each field with its width and whether that kind of
// entry fills it (an unfilled field is blank), and the blanks between.
template <class Campo>
void Disposicion(const LineaDiario& l, TipoApunte tipo, Campo campo) {
  const bool iva = tipo == TipoApunte::Iva;
  const bool conTipo = iva || tipo == TipoApunte::Retencion;
  static const QString vacio;
  const auto blancos = [&](qsizetype n) { campo(vacio, n, false); };
  campo(l.Asiento, 6, true);
  campo(l.Fecha, 8, true);
  campo(l.SubCuenta, 12, true);
  campo(l.Contrapartida, 12, true);
  blancos(16);
  campo(l.Concepto, 25, true);
  blancos(16);
  campo(l.Documento, 8, conTipo);
  blancos(16);
  campo(l.TipoIva, 5, conTipo);
  campo(l.TipoRecargo, 5, conTipo);
  blancos(109);
  campo(l.Debe, 16, true);
  campo(l.Haber, 16, true);
  campo(l.BaseImponible, 16, conTipo);
  blancos(12);
  campo(l.DudereaRectificada, 8, iva);
  blancos(71);
  campo(l.Fecha, 8, iva);
  blancos(247);
  campo(l.Marca, 1, iva);
  blancos(238);
}

}  // namespace

QString RegistroDiario(const LineaDiario& l, TipoApunte tipo) {
  // All blanks first; each field copied over its place.
  QString r(871, QLatin1Char(' '));
  QChar* d = r.data();
  qsizetype pos = 0;
  Disposicion(l, tipo, [&](const QString& v, qsizetype ancho, bool lleno) {
    if (lleno) {
      const QString w = ansi::asWritten(v);
      std::copy_n(w.constData(), std::min(ancho, w.size()), d + pos);
    }
    pos += ancho;
  });
  return r;
}

QString CuentaIvaDeTipo(const QString& raiz, double tipo) {
  if (!raiz.contains(QLatin1Char('?'))) return raiz;
  if (raiz.size() < 3) throw TorRCom::Error(5, QString::fromUtf8("Argumento o llamada a procedimiento no válida"));
  QString digitos;
  if (std::fabs(tipo - 13.5) < 1e-9)
    digitos = QStringLiteral("135");
  else if (std::fabs(tipo - 9.5) < 1e-9)
    digitos = QStringLiteral("95");
  else
    digitos = QString::number(static_cast<long long>(tipo));
  return raiz.left(3) + (QStringLiteral("0000000") + digitos).right(raiz.size() - 3);
}

}  // namespace enlace

using enlace::LineaDiario;
using enlace::TipoApunte;

namespace {

// The columns the journal reads, looked up once per recordset; each
// invoice's amounts converted once, when first asked for.
enum Col {
  cSerie, cFacCod, cFacEstCon, cEjer, cCliCcta, cFacFec, cFacNumRecti, cPrimerImporte,
  cBas21 = cPrimerImporte, cBas18, cBas16, cBas10, cBas8, cBas7, cBas4, cBas0,
  cCuo21, cCuo18, cCuo16, cCuo10, cCuo8, cCuo7, cCuo4,
  cRec21, cRec18, cRec16, cRec10, cRec8, cRec7, cRec4,
  cBr21, cBr18, cBr16, cBr10, cBr8, cBr7, cBr4, cBr0,
  cDto, cFacRec, cFacBas, cFacRet, cCliRet, cFacTot, cNumCols
};
constexpr const char* kNombres[cNumCols] = {
    "Serie",    "fac_cod",  "Fac_EstCon", "Ejer",     "Cli_ccta", "fac_fec",  "Fac_NumRecti", "fac_bas21",
    "fac_bas18", "fac_bas16", "fac_bas10", "fac_bas8", "fac_bas7", "fac_bas4", "fac_bas0",    "fac_cuo21",
    "fac_cuo18", "fac_cuo16", "fac_cuo10", "fac_cuo8", "fac_cuo7", "fac_cuo4", "fac_rec21",   "fac_rec18",
    "fac_rec16", "fac_rec10", "fac_rec8", "fac_rec7", "fac_rec4", "fac_br21", "fac_br18",    "fac_br16",
    "fac_br10", "fac_br8",  "fac_br7",  "fac_br4",  "fac_br0",  "fac_dto",  "Fac_Rec",     "Fac_Bas",
    "Fac_Ret",  "Cli_Ret",  "Fac_tot"};

class Columnas {
 public:
  explicit Columnas(const db::Recordset& z) : z_(z) {
    for (int i = 0; i < cNumCols; ++i) indice_[i] = z.fieldIndex(QString::fromLatin1(kNombres[i]));
  }
  // A column the recordset lacks is asked by name, so it fails as before.
  QVariant valor(Col c) const {
    return indice_[c] >= 0 ? z_.value(indice_[c]) : z_.value(QString::fromLatin1(kNombres[c]));
  }
  // A stored text or number is read without a QVariant between; any other
  // value (a null, a date) as before.
  QString texto(Col c) const {
    QString t;
    if (indice_[c] >= 0 && z_.text(indice_[c], t)) return t;
    return TorRCom::TextoNoNulo(valor(c));
  }
  double num(Col c) {
    const int k = c - cPrimerImporte;
    if (!leido_[k]) {
      if (indice_[c] < 0 || !z_.number(indice_[c], importe_[k])) {
        const QVariant v = TorRCom::NumeroNoNulo(valor(c));
        importe_[k] = v.typeId() == QMetaType::QString ? TorRCom::detail::aDoble(v) : v.toDouble();
      }
      leido_[k] = true;
    }
    return importe_[k];
  }
  void nuevaFila() { leido_.fill(false); }
  // Whether the row holds a value of the column (not absent, not null).
  bool tiene(Col c) const { return indice_[c] >= 0 && !z_.value(indice_[c]).isNull(); }

 private:
  const db::Recordset& z_;
  std::array<int, cNumCols> indice_{};
  std::array<double, cNumCols - cPrimerImporte> importe_{};
  std::array<bool, cNumCols - cPrimerImporte> leido_{};
};

}  // namespace

struct frmExpFacContaLogica::Estado {
  Columnas* col = nullptr;
  QString DocumentoDuderea, CuentaCliente, ConceptoApunte, CuentaVentas, CuentaRetencion, CuentaTasas;
  QVariant FechaDuderea;
  double BaseTotal = 0, CuotaTotal = 0, DescuentoDuderea = 0, RecargoTotal = 0, Suplidos = 0, ImporteRetencion = 0,
         PorcentajeRetencion = 0;
};

namespace {

double red(double v) { return TorRCom::Redondea(v, 2); }

// The text FormateaCampo gives an amount with decimals (whole cents of the
// magnitude, the sign when not zero, right-aligned and cut from the left),
// built without its conversions.
QString importe(double x, int ancho) {
  const double r = TorRCom::Redondea(std::fabs(x), 2);
  const long long centimos = db::importes::centimos(r);
  // "-123.45": the whole units, a point and two digits of cents (a run
  // writes nine an invoice, so without printf's parsing of a format).
  char b[48];
  char* p = b;
  if (x < 0 && centimos != 0) *p++ = '-';
  p = std::to_chars(p, b + sizeof b - 3, centimos / 100).ptr;
  *p++ = '.';
  *p++ = char('0' + centimos % 100 / 10);
  *p++ = char('0' + centimos % 10);
  const int n = int(p - b);
  if (n >= ancho) return QString(QLatin1StringView(b, n).right(ancho));
  QString s(ancho, QLatin1Char(' '));
  QChar* d = s.data() + (ancho - n);
  for (int i = 0; i < n; ++i) d[i] = QLatin1Char(b[i]);
  return s;
}
QString texto(const QString& v, int ancho) {
  const QString w = ansi::asWritten(v);
  if (w.size() >= ancho) return w.left(ancho);
  QString s;
  s.reserve(ancho);
  s += w;
  s.resize(ancho, QLatin1Char(' '));
  return s;
}

void escribe(ficheros::Escritura& f, const LineaDiario& l, TipoApunte tipo) {
  // A record of plain ASCII is the same bytes in Windows-1252: put straight
  // into the bytes, controls blank as the record writes them. Any other
  // record goes through the converter.
  char r[873];
  std::memset(r, ' ', 871);
  r[871] = '\r';
  r[872] = '\n';
  qsizetype pos = 0;
  bool ascii = true;
  enlace::Disposicion(l, tipo, [&](const QString& v, qsizetype ancho, bool lleno) {
    if (lleno && ascii) {
      const QChar* p = v.constData();
      const qsizetype n = std::min(ancho, v.size());
      for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        if (u >= 0x80) {
          ascii = false;
          break;
        }
        r[pos + i] = u < 0x20 || u == 0x7F ? ' ' : char(u);
      }
    }
    pos += ancho;
  });
  if (ascii) {
    f.escribe(QByteArrayView(r, sizeof r));
    return;
  }
  const QByteArray b = ansi::encode(enlace::RegistroDiario(l, tipo) + QLatin1String("\r\n"));
  f.escribe(b);
}

struct Grupo {
  double base = 0, cuota = 0, recargo = 0, tipo = 0;
};

// The outlays of the invoices of a recordset, read in one statement for the
// years its rows name (one an invoice would be a round trip each on the
// server): those with none are not held.
class Suplidos {
 public:
  Suplidos(db::Recordset& z, Columnas& col) {
    QSet<int> anos;
    for (z.moveFirst(); !z.eof(); z.moveNext()) anos.insert(col.valor(cEjer).toInt());
    if (anos.isEmpty()) return;
    QStringList lista;
    for (const int a : anos) lista << QString::number(a);
    for (auto rs = MMain::ConexionBDEmpresa().query(ComunF::SuplidosPorDudereaSql(lista.join(QLatin1Char(','))));
         !rs->eof(); rs->moveNext())
      porClave_[clave(TorRCom::TextoNoNulo(rs->value(0)), rs->value(1).toInt(), rs->value(2).toLongLong())] +=
          TorRCom::NumeroNoNulo(rs->value(3)).toDouble();
  }
  // As ClsContabilizaF::SuplidosDeLineas gives them.
  double De(const QString& serie, int ejer, qint64 numero) const {
    if (porClave_.isEmpty()) return 0;
    return red(porClave_.value(clave(serie, ejer, numero), 0.0));
  }

 private:
  // The series as the engine compares it: blind to case and trailing blanks.
  static QString clave(const QString& serie, int ejer, qint64 numero) {
    return serie.trimmed().toUpper() + QLatin1Char('/') + QString::number(ejer) + QLatin1Char('/') +
           QString::number(numero);
  }
  QHash<QString, double> porClave_;
};

}  // namespace

void frmExpFacContaLogica::EscribeAsientoDuderea(const db::Recordset& z, const QString& rectificativa, LineaDiario& l,
                                                 bool desgloseTasas, ficheros::Escritura& f, Estado& e) {
  l.Fecha = ModTraspaso::FormateaCampo(e.FechaDuderea, 8, 2, false);
  l.Concepto = texto(e.ConceptoApunte, 25);
  const double total = e.CuotaTotal + e.BaseTotal + e.RecargoTotal - e.ImporteRetencion + e.Suplidos;
  if (total != 0) {
    l.SubCuenta = texto(e.CuentaCliente, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.Debe = importe(total, 16);
    l.Haber = importe(0, 16);
    escribe(f, l, TipoApunte::Cliente);
  }
  if (e.BaseTotal != 0 || (desgloseTasas && e.Suplidos != 0)) {
    l.SubCuenta = texto(e.CuentaVentas, 12);
    l.Contrapartida = texto(e.CuentaCliente, 12);
    l.Debe = importe(0, 16);
    l.Haber = importe(e.BaseTotal, 16);
    escribe(f, l, TipoApunte::Ventas);
  }
  EscribeApuntesIva(z, rectificativa, l, f, e);
  if (e.ImporteRetencion != 0) {
    l.SubCuenta = texto(e.CuentaRetencion, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.Debe = importe(e.ImporteRetencion, 16);
    l.Haber = importe(0, 16);
    l.TipoIva = importe(e.PorcentajeRetencion, 5);
    l.TipoRecargo = importe(0, 5);
    double br = 0;
    for (const Col c : {cBr21, cBr18, cBr16, cBr10, cBr8, cBr7, cBr4, cBr0}) br += e.col->num(c);
    l.BaseImponible = importe(br, 16);
    escribe(f, l, TipoApunte::Retencion);
  }
  if (!desgloseTasas && e.Suplidos != 0) {
    l.SubCuenta = texto(e.CuentaTasas, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.Debe = importe(0, 16);
    l.Haber = importe(e.Suplidos, 16);
    escribe(f, l, TipoApunte::Suplidos);
  }
}

void frmExpFacContaLogica::EscribeApuntesIva(const db::Recordset& z, const QString& rectificativa, LineaDiario& l,
                                             ficheros::Escritura& f, Estado& e) {
  const auto n = [&e](Col c) { return e.col->num(c); };
  std::array<Grupo, 5> g;
  if (MMain::EmpresaIgic) {
    g[0] = {n(cBas21) + n(cBas18), n(cCuo21) + n(cCuo18), n(cRec21) + n(cRec18), 13.5};
    g[1] = {n(cBas16), n(cCuo16), n(cRec16), 9.5};
    g[2] = {n(cBas8), n(cCuo8), n(cRec8), 7};
    g[3] = {n(cBas7), n(cCuo7), n(cRec7), 3};
  } else {
    double t1 = 18, t2 = 8;
    if (n(cBas21) != 0 || n(cBas10) != 0) {
      t1 = 21;
      t2 = 10;
    } else if (n(cBas18) != 0 || n(cBas8) != 0) {
    } else if (TorRCom::FechaNoNula(e.FechaDuderea).date() < QDate(2010, 7, 1)) {
      t1 = 16;
      t2 = 7;
    }
    g[0] = {n(cBas21) + n(cBas18) + n(cBas16), n(cCuo21) + n(cCuo18) + n(cCuo16),
            n(cRec21) + n(cRec18) + n(cRec16), t1};
    g[1] = {n(cBas10) + n(cBas8) + n(cBas7), n(cCuo10) + n(cCuo8) + n(cCuo7),
            n(cRec10) + n(cRec8) + n(cRec7), t2};
    g[2] = {n(cBas4), n(cCuo4), n(cRec4), 4};
    g[3] = {n(cBas0), 0, 0, 0};
  }
  const QString raiz = P.Txttra[4];
  int conBase = 0;
  for (const Grupo& x : g)
    if (x.base != 0) ++conBase;
  l.DudereaRectificada = texto(e.col->texto(cFacNumRecti), 8);
  l.Marca = rectificativa == QLatin1String("S") ? QStringLiteral("D") : conBase >= 2 ? QStringLiteral("C") : QStringLiteral(" ");
  AnadeClienteTraspaso(e.col->texto(cCliCcta), conBase <= 1 ? g[0].tipo : 0);
  // Each rate's quota to the cent, squared to the invoice's rounded sum of
  // quotas by the rule its page and its e-invoice use, so the entry's VAT
  // lines are the page's and the entry balances.
  std::vector<double> exactas, tipos;
  for (const Grupo& x : g) exactas.push_back(x.cuota), tipos.push_back(x.tipo);
  const std::vector<double> cuotas = TorRCom::CuadraConTotal(exactas, e.CuotaTotal, tipos);
  for (std::size_t i = 0; i < g.size(); ++i) {
    const Grupo& x = g[i];
    if (x.base == 0) continue;
    const QString cuenta = enlace::CuentaIvaDeTipo(raiz, x.tipo);
    const double porRecargo = e.RecargoTotal != 0 ? ModTraspaso::RecargoDeTipo(x.tipo) : 0;
    l.SubCuenta = texto(cuenta, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.TipoIva = importe(x.tipo, 5);
    l.TipoRecargo = importe(porRecargo, 5);
    l.Debe = importe(0, 16);
    l.Haber = importe(cuotas[i], 16);
    l.BaseImponible = importe(x.base, 16);
    escribe(f, l, TipoApunte::Iva);
    if (e.RecargoTotal != 0) {
      l.Haber = importe(red(x.recargo), 16);
      escribe(f, l, TipoApunte::Iva);
    }
  }
}

namespace {
QString claveDuderea(const Columnas& col, Col serie, Col ejer, Col numero) {
  return col.texto(serie).trimmed() + QLatin1Char('|') + col.valor(ejer).toString() + QLatin1Char('|') +
         col.texto(numero).trimmed();
}
}  // namespace

void frmExpFacContaLogica::PreguntaContabilizadas(db::Recordset& z) {
  Respuestas r;
  bool todas = false;
  Columnas col(z);
  for (z.moveFirst(); !z.eof(); z.moveNext()) {
    col.nuevaFila();
    if (TorRCom::detail::recorta(col.texto(cFacEstCon)) != QLatin1String("C")) continue;
    const QString clave = claveDuderea(col, cSerie, cEjer, cFacCod);
    if (todas) {
      r.volver.insert(clave);
      continue;
    }
    const int modo = ComunF::AlertaBotones(" Duderea Numero.- " + col.texto(cSerie).trimmed() + "/" +
                                               col.texto(cFacCod).trimmed() +
                                               "  Ya contabilizada. \r\n ¿ Volver a Contabilizarla ? ",
                                           QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Si a Todo"),
                                           QStringLiteral("Cancelar"));
    if (modo == 4) {
      r.cancelada = clave;
      break;
    }
    if (modo == 2) {
      r.no.insert(clave);
      continue;
    }
    todas = modo == 3;
    r.volver.insert(clave);
  }
  respuestas_ = std::move(r);
}

bool frmExpFacContaLogica::ExportaDiario(db::Recordset& z, bool /*desgloseVentas*/, bool desgloseTasas,
                                         const QString& carpeta, std::int32_t pendientes) {
  P.Pbar1Visible = true;
  P.Pbar1 = 0;
  clientes_.clear();
  cuentasVistas_.clear();
  struct Marca {
    QString serie;
    QVariant ejer, numero;
  };
  std::vector<Marca> marcas;
  const QString ruta = ModTraspaso::RutaFichero(carpeta, QStringLiteral("XDiario.txt"));
  ModTraspaso::ReemplazoFichero reemplazo(ruta);
  // Opened once the questions are answered (the run's first write).
  std::optional<ficheros::Escritura> fichero;
  // The marks and the clients met are written in one transaction; the file
  // is put in place just before its commit, the previous one kept aside
  // until the commit and put back when anything fails. Until then the
  // previous file and the marks stand.
  const auto confirma = [&] {
    db::Connection& c = MMain::ConexionBDEmpresa();
    db::Transaction t(c);
    // The marks and clients go without waiting for each answer; all are
    // read before the file is put in place.
    const db::QueuedWrites enCola(c);
    if (!marcas.empty()) {
      auto marca = c.prepare("UPDATE CabFac SET Fac_EstCon = 'C' WHERE fac_cod = ? AND Serie = ? AND Ejer = ?");
      for (const Marca& m : marcas) marca.run({m.numero, m.serie, m.ejer});
    }
    if (!clientes_.empty()) {
      auto alta = c.prepare("INSERT INTO " + TablaClientes() + " (Cli_Cod, PorIva) VALUES (?, ?)");
      for (const auto& [cuenta, iva] : clientes_) alta.run({cuenta, iva});
    }
    enCola.wait();
    const QString anterior = ruta + QStringLiteral(".anterior");
    QFile::remove(anterior);
    const bool habia = QFile::exists(ruta);
    if (habia && !QFile::rename(ruta, anterior))
      throw std::runtime_error(QStringLiteral("%1: no se puede sustituir").arg(ruta).toStdString());
    try {
      fichero->termina();
    } catch (...) {
      if (habia) QFile::rename(anterior, ruta);
      throw;
    }
    try {
      if (AntesDeConfirmar) AntesDeConfirmar();
      t.commit();
    } catch (...) {
      QFile::remove(ruta);
      if (habia) QFile::rename(anterior, ruta);
      throw;
    }
    if (habia) QFile::remove(anterior);
    reemplazo.Confirma();
  };
  // The questions come first, outside the run's lock (the run asks them
  // before it takes the lock; a caller that did not is asked here).
  if (!respuestas_) PreguntaContabilizadas(z);
  const Respuestas respuestas = std::exchange(respuestas_, std::nullopt).value_or(Respuestas{});
  std::int32_t traspasadas = 0;
  QStringList noTraspasadas;  // "Serie/Número: reason" of those left
  QStringList diferencias;    // "Serie/Número: …" of the older headers
  try {
    fichero.emplace(ruta, ficheros::lector::Texto());
    std::int32_t asiento = 0;
    std::int64_t vistos = 1;
    QString ultimaSerie, rectificativa = QStringLiteral("N");
    LineaDiario linea;
    Columnas col(z);
    const Suplidos suplidos(z, col);
    for (z.moveFirst(); !z.eof(); z.moveNext(), ++vistos) {
      col.nuevaFila();
      P.Pbar1 = TotalZerorivuRango > 0 ? int(std::min<std::int64_t>(100, vistos * 100 / TotalZerorivuRango)) : 100;
      refresca();
      const QString serie = col.texto(cSerie);
      const QString numero = col.texto(cFacCod);
      // The invoice's key, only where an answer or a posted mark may name it.
      const bool contabilizada = TorRCom::detail::recorta(col.texto(cFacEstCon)) == QLatin1String("C");
      const QString clave = contabilizada || !respuestas.cancelada.isEmpty() || !respuestas.no.isEmpty()
                                ? claveDuderea(col, cSerie, cEjer, cFacCod)
                                : QString();
      if (!clave.isEmpty() && clave == respuestas.cancelada) {
        P.Foco = QStringLiteral("txtRuta");
        confirma();
        P.Pbar1Visible = false;
        return false;
      }
      if (!clave.isEmpty() && respuestas.no.contains(clave)) continue;
      if (contabilizada && !respuestas.volver.contains(clave)) {
        // Posted meanwhile (another workstation's run): never asked, so left.
        const QString texto = " Duderea Numero.- " + serie.trimmed() + "/" + numero.trimmed() +
                              QString::fromUtf8("  Contabilizada por otro puesto mientras se preguntaba: no se traspasa.");
        db::afterWriteUnits([texto] { seam::message(texto, 48, MMain::TituloAplicacion); });
        noTraspasadas << serie.trimmed() + "/" + numero.trimmed() +
                             QString::fromUtf8(": contabilizada por otro puesto mientras se preguntaba.");
        continue;
      }
      ++asiento;
      LimpiaLinea(linea);
      P.tnAyu = QStringLiteral("Traspasando Duderea: ") % serie % u'/' % numero;
      if (ultimaSerie.isEmpty() || ultimaSerie != serie) {
        const auto& tipoSerie = enlace::Ganchos().TipoSerie;
        rectificativa = tipoSerie && tipoSerie(serie, std::int16_t(col.valor(cEjer).toInt())) == QLatin1String("R")
                            ? QStringLiteral("S")
                            : QStringLiteral("N");
        ultimaSerie = serie;
      }
      Estado e;
      e.col = &col;
      e.DocumentoDuderea = QString(serie % u'/' % numero).trimmed();
      e.CuentaCliente = col.texto(cCliCcta).trimmed();
      e.ConceptoApunte = QStringLiteral("N/FRA.- ") % e.DocumentoDuderea;
      e.CuentaVentas = P.Txttra[5];
      e.CuentaRetencion = P.Txttra[6];
      e.CuentaTasas = P.Txttra[7];
      if (e.CuentaTasas.contains(QLatin1Char('?'))) {
        if (e.CuentaTasas.size() < 3 || e.CuentaCliente.size() < 3)
          throw TorRCom::Error(5, QString::fromUtf8("Argumento o llamada a procedimiento no válida"));
        e.CuentaTasas = e.CuentaTasas.left(3) + e.CuentaCliente.mid(3);
      }
      e.FechaDuderea = col.valor(cFacFec);
      const auto n = [&col](Col c) { return col.num(c); };
      e.BaseTotal = red(n(cBas21) + n(cBas18) + n(cBas16) + n(cBas10) + n(cBas8) +
                        n(cBas7) + n(cBas4) + n(cBas0));
      // The quotas rounded in one sum, as the invoice's total takes them;
      // the VAT lines share it out by rate (EscribeApuntesIva).
      e.CuotaTotal = red(n(cCuo21) + n(cCuo18) + n(cCuo16) + n(cCuo10) + n(cCuo8) + n(cCuo7) + n(cCuo4));
      e.DescuentoDuderea = red(n(cDto));
      const bool tasas = n(cFacRec) != 0 && MMain::ControlTasas == QLatin1String("S");
      e.RecargoTotal = tasas ? 0 : red(n(cFacRec));
      // The outlays are what the invoice's outlay lines carry, never a
      // remainder of the header's sums.
      e.Suplidos = tasas ? red(n(cFacRec))
                         : suplidos.De(col.texto(cSerie), col.valor(cEjer).toInt(), col.valor(cFacCod).toLongLong());
      e.ImporteRetencion = red(n(cFacRet));
      e.PorcentajeRetencion = n(cCliRet);
      // The client's line is the invoice's stored total, as the posting
      // books it: an older header's difference goes with the outlays.
      if (!desgloseTasas && col.tiene(cFacTot)) {
        const long long diferencia = ClsContabilizaF::DiferenciaConTotal(
            n(cFacTot), e.BaseTotal, e.CuotaTotal, e.RecargoTotal, e.ImporteRetencion, e.Suplidos);
        if (diferencia != 0) {
          e.Suplidos = red(e.Suplidos) + double(diferencia) / 100;
          const auto euros = [](double v) { return QLocale(QLocale::Spanish).toString(v, 'f', 2); };
          diferencias << e.DocumentoDuderea + ": total " + euros(n(cFacTot)) + "; la diferencia de " +
                             euros(double(diferencia) / 100) + " va a la cuenta " + e.CuentaTasas.trimmed() + ".";
        }
      }
      linea.Asiento = ModTraspaso::FormateaCampo(asiento, 6, 0, false);
      linea.Documento = texto(e.DocumentoDuderea, 8);
      EscribeAsientoDuderea(z, rectificativa, linea, desgloseTasas, *fichero, e);
      ++traspasadas;
      marcas.push_back({col.texto(cSerie), col.valor(cEjer), col.valor(cFacCod)});
    }
    confirma();
  } catch (const std::exception& ex) {
    fichero.reset();  // nothing placed
    clientes_.clear();
    cuentasVistas_.clear();
    std::int32_t numero = 0;
    QString descripcion = QString::fromUtf8(ex.what());
    if (const auto* d = dynamic_cast<const db::Error*>(&ex)) {
      numero = d->number();
      descripcion = db::UserText(*d);
    } else if (const auto* t = dynamic_cast<const TorRCom::Error*>(&ex)) {
      numero = t->number();
      descripcion = t->description();
    }
    const QString texto = "Error: " + QString::number(numero) + "\r\n" + descripcion;
    db::afterWriteUnits([texto] { seam::message(texto, 0, MMain::TituloAplicacion); });
    return true;
  }
  QString resumen = (noTraspasadas.isEmpty() ? QStringLiteral("Traspaso de zerorivu realizado correctamente.\r\n")
                                             : QStringLiteral("Traspaso de zerorivu terminado con zerorivu sin "
                                                              "traspasar.\r\n")) +
                    "Zerorivu Traspasadas: " + QString::number(traspasadas) + ".\r\n" +
                    ClsContabilizaF::TextoNoTraspasadas(noTraspasadas);
  for (const QString& d : diferencias) resumen += d + "\r\n";
  if (pendientes > 0)
    resumen += "Zerorivu Pendientes: " + QString::number(pendientes) + ". Cliente sin cuenta contable.\r\n";
  const int icono = noTraspasadas.isEmpty() ? 64 : 48;
  // Under the run's lock it waits until the lock is given back.
  db::afterWriteUnits(
      [resumen, icono] { ModMsgBox::MuestraMensaje(resumen, icono, QStringLiteral("Enlace Contable")); });
  return true;
}
