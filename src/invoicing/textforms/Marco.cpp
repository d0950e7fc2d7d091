// The writer frame: helpers, the row reader, the run object and the writers.

#include "collections/EmitirEmpresa.h"
#include "collections/Formatfac.h"
#include "collections/Matricial.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "invoicing/textforms/Bloques.h"
#include "invoicing/textforms/FormatfacTexto.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace Formatfac {

// ---- helpers ---------------------------------------------------------------------------

QString FormatoNumeroTexto(const QString& texto) {
  if (texto.isEmpty()) return texto;
  static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?([0-9]{1,3}(\\.[0-9]{3})+|[0-9]*)(,[0-9]*)?\\s*$"));
  const QString t = texto.trimmed();
  if (!numero.match(texto).hasMatch() || t.isEmpty() || t == QLatin1String(",") || t == QLatin1String("-") ||
      t == QLatin1String("+"))
    return texto;
  QString s = t;
  s.remove('.');
  s.replace(',', '.');
  bool ok = false;
  const double d = s.toDouble(&ok);
  return ok ? TextoPlano::Formato(d, QStringLiteral("###,##0.00")) : texto;
}

QString FormatoDecimales(double importe) {
  if (importe == 0) return {};
  return TextoPlano::Formato(importe, "###,##0." + QString(int(MMain::DecimalesEmpresa), '0'));
}

QString AjustaTexto(const QString& texto, int ancho, const QString& alineacion) {
  const QString base = texto == QLatin1String("0") ? QString() : texto;
  const QString t = base.trimmed();
  if (t.size() > ancho) return base.left(ancho);
  const int resto = ancho - int(t.size());
  if (resto == 0) return t.left(ancho);
  if (alineacion == QLatin1String("C")) return (QString(resto / 2, ' ') + t).leftJustified(ancho, ' ');
  if (alineacion == QLatin1String("I")) return t + QString(resto, ' ');
  return QString(resto, ' ') + t;
}

int CortePalabra(const QString& texto, int columna) {
  if (columna < texto.size()) {
    for (int i = columna; i >= 1; --i)
      if (texto.at(i - 1) == ' ') return i;
    return 0;
  }
  return columna;
}

namespace bloques {
QString Plegado(const QString& texto) { return Matricial::QuitaAcentosCopia(texto); }
QString ImporteEuros(double v) { return FormatoImporte(v, QStringLiteral("E")); }
QString NumeroSerie(const Fila& f) { return f.txt("Serie") + "/" + ("000000" + f.txt("fac_cod")).right(6); }
QString SinBlancosIzq(const QString& t) {
  qsizetype i = 0;
  while (i < t.size() && t.at(i) == ' ') ++i;
  return t.mid(i);
}
}  // namespace bloques

// ---- the row ---------------------------------------------------------------------------

QVariant Fila::valor(const char* columna) const {
  const int i = rs_->fieldIndex(QLatin1String(columna));
  if (i < 0) return {};
  return rs_->cell(fila_, i);
}

QString Fila::txt(const char* columna) const {
  const QVariant v = valor(columna);
  const int i = rs_->fieldIndex(QLatin1String(columna));
  // A single-precision column is written with the digits it holds.
  if (!v.isNull() && i >= 0 && rs_->field(i).type == db::adSingle)
    return TorRCom::TextoNoNulo(QVariant(v.toFloat()));
  return Matricial::SinControles(TorRCom::TextoNoNulo(v));
}

double Fila::num(const char* columna) const {
  const QVariant v = valor(columna);
  if (v.isNull() || !v.isValid()) return 0;
  if (v.typeId() == QMetaType::QString) {
    QString s = v.toString().trimmed();
    s.replace(',', '.');
    return s.toDouble();
  }
  return v.toDouble();
}

QDate Fila::fecha(const char* columna) const {
  try {
    const QDateTime d = TorRCom::FechaNoNula(valor(columna));
    if (d == TorRCom::FechaCero()) return {};
    return d.date();
  } catch (const TorRCom::Error&) {
    return {};
  }
}

bool Fila::verdadero(const char* columna) const {
  const QVariant v = valor(columna);
  if (v.isNull() || !v.isValid()) return false;
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
           t == QLatin1String("-1");
  }
  return v.toDouble() != 0;
}

// ---- settings and the run object ----------------------------------------------------------

namespace {
const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");

// The numeric value of a setting: its leading number, 0 when it has none.
double valorNumerico(const QString& texto) {
  static const QRegularExpression inicio(QStringLiteral("^\\s*[-+]?[0-9]*([.,][0-9]+)?"));
  QString s = inicio.match(texto).captured(0).trimmed();
  s.replace(',', '.');
  bool ok = false;
  const double d = s.toDouble(&ok);
  return ok ? d : 0;
}
}  // namespace

Ajustes Ajustes::Lee() {
  Ajustes a;
  const QString ft = QStringLiteral("FormatosTexto"), tk = QStringLiteral("Tickets");
  a.PrefijoF12 = Ficini::LeerValorIni(ft, QStringLiteral("PrefijoF12"), kIni);
  a.PrefijoF43 = Ficini::LeerValorIni(ft, QStringLiteral("PrefijoF43"), kIni);
  a.RegistroF169 = Ficini::LeerValorIni(ft, QStringLiteral("RegistroF169"), kIni);
  a.LugarF29 = Ficini::LeerValorIni(ft, QStringLiteral("LugarF29"), kIni);
  a.PoblacionF67 = Ficini::LeerValorIni(ft, QStringLiteral("PoblacionF67"), kIni);
  a.chkticket = valorNumerico(Ficini::LeerValorIni(tk, QStringLiteral("chkticket"), kIni));
  a.impresora = Ficini::LeerValorIni(tk, QStringLiteral("impresora"), kIni);
  a.chkIva = valorNumerico(Ficini::LeerValorIni(tk, QStringLiteral("chkIva"), kIni));
  a.Com1 = Ficini::LeerValorIni(tk, QStringLiteral("Com1"), kIni);
  a.Com2 = Ficini::LeerValorIni(tk, QStringLiteral("Com2"), kIni);
  a.Com3 = Ficini::LeerValorIni(tk, QStringLiteral("Com3"), kIni);
  return a;
}

Ejecucion::Ejecucion(const QString& c, const QString& m, Ajustes a) : codigo(c), modo(m), ajustes(std::move(a)) {}

void Ejecucion::linea(const QString& texto, bool plegada) { salida << (plegada ? bloques::Plegado(texto) : texto); }

const DatosEmpresa& Ejecucion::empresa() {
  if (empresaLeida_) return empresa_;
  empresaLeida_ = true;
  ModSQL::RecordsetPtr rs;
  Emitir::AbreDatosEmpresa(rs, MMain::CodEmpresa);
  if (!rs->eof()) {
    const Fila f(*rs, rs->absolutePosition() - 1);
    DatosEmpresa& d = empresa_;
    d.existe = true;
    d.nom = f.txt("emp_nom");
    d.cif = f.txt("emp_cif");
    d.sig = f.txt("emp_sig");
    d.dir = f.txt("emp_dir");
    d.num = f.txt("emp_num");
    d.pue = f.txt("emp_pue");
    d.pis = f.txt("Emp_pis");
    d.cpos = f.txt("emp_cpos");
    d.pob = f.txt("emp_pob");
    d.tel = f.txt("emp_tel");
    d.pro = f.txt("Emp_pro");
  }
  ModSQL::CierraRs(rs);
  return empresa_;
}

ValoresPie CalculaPie(const Fila& f) {
  ValoresPie v;
  v.PorIvaPie = f.txt("PorIva");
  for (const char* c : {"fac_cuo21", "fac_cuo18", "fac_cuo16", "fac_cuo10", "fac_cuo8", "fac_cuo7", "fac_cuo4"})
    v.TotalCuotas += f.num(c);
  for (const char* c :
       {"fac_bas21", "fac_bas18", "fac_bas16", "fac_bas10", "fac_bas8", "fac_bas7", "fac_bas4", "fac_bas0"})
    v.TotalBases += f.num(c);
  return v;
}

// ---- the writers -------------------------------------------------------------------------

namespace {

// The blocks of each code; `cuerpo` is the body of a layout without
// continuation pages (0 for one with them or with no body to fill), and
// `lineas` tells how many body lines a row takes when it may be more than one.
struct Bloque {
  const char* codigo;
  void (*cabecera)(Ejecucion&, const Fila&);
  void (*linea)(Ejecucion&, const Fila&);
  void (*pie)(Ejecucion&, const Fila&, const ValoresPie&);
  int cuerpo = 0;
  int (*lineas)(const Fila&) = nullptr;
  int (*cuerpoDe)(const Fila&) = nullptr;  // a body that depends on the invoice
};

using namespace bloques;
const Bloque kBloques[] = {
    {"F4", CabeceraF4, LineaF4, PieF4, 16},
    {"F121", CabeceraF58, LineaF121, PieF121},
    {"F5", CabeceraF5, LineaF5, PieF5, 33},
    {"F12", CabeceraF43, LineaF43, PieF43},
    {"F28", CabeceraF28, LineaF28, PieF28, 18},
    {"F29", CabeceraF29, LineaF29, PieF29, 16},
    {"F37", CabeceraF37, LineaF37, PieF37, 17},
    {"F43", CabeceraF43, LineaF43, PieF43},
    {"F45", CabeceraF45, LineaF45, PieF45, 15},
    {"F55", CabeceraF55, LineaF55, PieF55},
    {"F58", CabeceraF58, LineaF58, PieF58, 0, nullptr, CuerpoF58},
    {"F65", CabeceraF65, LineaF65, PieF65, 19},
    {"F66", CabeceraF66, LineaF66, PieF66, 31},
    {"F67", CabeceraF67, LineaF67, PieF67},
    {"F68", CabeceraF68, LineaF68, PieF68, 12},
    {"F72", CabeceraF72, LineaF72, PieF72, 37},
    {"F73", CabeceraF73, LineaF73, PieF73},
    {"F168", CabeceraF168, LineaF168, PieF168, 24},
    {"F169", CabeceraF169, LineaF169, PieF169},
    {"F173", CabeceraF173, LineaF173, PieF173, 43, LineasF173},
    {"F178", CabeceraF178, LineaF178, PieF178, 32},
    {"F673", CabeceraF673, LineaF673, PieF673},
    {"F699", CabeceraF55, LineaF55, PieF55},
};

const Bloque* bloqueDe(const QString& codigo) {
  for (const Bloque& b : kBloques)
    if (codigo == QLatin1String(b.codigo)) return &b;
  return nullptr;
}

bool es(const QString& c, const char* a) { return c == QLatin1String(a); }
bool esF43(const QString& c) { return es(c, "F43") || es(c, "F12"); }

}  // namespace

void CabeceraDudereaTexto(Ejecucion& e, const Fila& f) {
  if (const Bloque* b = bloqueDe(e.codigo)) b->cabecera(e, f);
  e.LineasCuerpo = 0;
}

void LineaDudereaTexto(Ejecucion& e, const Fila& f) {
  if (const Bloque* b = bloqueDe(e.codigo)) b->linea(e, f);
  e.LineasCuerpo += 1;
}

void PieDudereaTexto(Ejecucion& e, const Fila& f) {
  const ValoresPie v = CalculaPie(f);
  if (const Bloque* b = bloqueDe(e.codigo)) b->pie(e, f, v);
}

int CuerpoSinContinuacion(const QString& codigo, const Fila& f) {
  const Bloque* b = bloqueDe(codigo);
  if (!b) return 0;
  return b->cuerpoDe ? b->cuerpoDe(f) : b->cuerpo;
}

int LineasDeFila(const QString& codigo, const Fila& f) {
  const Bloque* b = bloqueDe(codigo);
  return b && b->lineas ? b->lineas(f) : 1;
}

// ---- the run -----------------------------------------------------------------------------

namespace {

struct Claves {
  long long numero = 0;
  QString serie;
  int ejercicio = 0;
  bool operator==(const Claves&) const = default;
};
Claves clavesDe(const Fila& f) {
  return {f.valor("fac_cod").toLongLong(), f.txt("Serie"), f.valor("Ejer").toInt()};
}

// A first row without description and amount is not printed.
bool filaVacia(const Fila& f) {
  const QVariant d = f.valor("Fac_Des"), b = f.valor("baselin");
  return !d.isNull() && d.toString().isEmpty() && !b.isNull() && f.num("baselin") == 0;
}

// Page break of the layouts with continuation pages: threshold T, blanks B.
struct Salto {
  int umbral = 0, blancas = 0;
};
Salto saltoDe(const QString& c) {
  if (es(c, "F169")) return {20, 19};
  if (esF43(c)) return {16, 10};
  if (es(c, "F673")) return {26, 17};
  return {};
}

}  // namespace

Escrito EscribeZerorivu(const QString& codigo, const QString& modo, const db::Recordset& rs, const Ajustes& ajustes) {
  Escrito r;
  const long total = rs.rowCount();
  // The rows to print: a layout without continuation pages leaves out an
  // invoice whose rows do not fit its body, before anything is written.
  std::vector<long> filas;
  for (long i = 0; i < total;) {
    const Claves k = clavesDe(Fila(rs, i));
    long j = i;
    while (j < total && clavesDe(Fila(rs, j)) == k) ++j;
    long impresas = 0;
    for (long n = filaVacia(Fila(rs, i)) ? i + 1 : i; n < j; ++n) impresas += LineasDeFila(codigo, Fila(rs, n));
    const int cuerpo = CuerpoSinContinuacion(codigo, Fila(rs, i));
    if (cuerpo > 0 && impresas > cuerpo) {
      r.avisos << "La duderea Nº: " + QString::number(k.numero) + " excede de " + QString::number(cuerpo) +
                      " lineas, no se puede imprimir con este formato";
    } else {
      for (long n = i; n < j; ++n) filas.push_back(n);
    }
    i = j;
  }

  Ejecucion e(codigo, modo, ajustes);
  const Salto salto = saltoDe(codigo);
  const long n = long(filas.size());
  auto fila = [&](long p) { return Fila(rs, filas[size_t(p)]); };
  // The last row of its invoice (or of the run).
  auto ultimaDeFactura = [&](long p) { return p + 1 >= n || !(clavesDe(fila(p + 1)) == clavesDe(fila(p))); };
  // Closes an invoice with its footer; a footer that refuses the invoice
  // takes it out of the invoices written.
  auto cierra = [&](const Fila& ultima) {
    e.LineasF73 = 0;
    PieDudereaTexto(e, ultima);
    if (!e.rechazo.isEmpty()) {
      r.avisos << e.rechazo;
      if (!r.escritas.empty()) r.escritas.pop_back();
      e.rechazo.clear();
    }
  };
  bool nueva = true, inicio = true;
  Claves claves;
  long p = 0;
  while (p < n) {
    if (nueva) {
      if (inicio && filaVacia(fila(p))) {
        ++p;
        if (p >= n) break;
      }
      // The keys of the invoice are those of the row its header is written for.
      claves = clavesDe(fila(p));
      CabeceraDudereaTexto(e, fila(p));
      if (inicio) r.escritas.push_back({claves.serie, claves.ejercicio, claves.numero});
      nueva = inicio = false;
    }
    LineaDudereaTexto(e, fila(p));
    if (es(codigo, "F73")) e.LineasF73 += 1;
    ++p;
    // Page break before the next row of the same invoice: a full page, or a
    // page one row short of full when that row is the invoice's last, so
    // that a footer never starts a page without its header.
    if (p < n && salto.umbral > 0 && clavesDe(fila(p)) == claves) {
      if (e.LineasCuerpo == salto.umbral && ultimaDeFactura(p)) e.LineasCuerpo += 1;
      if (e.LineasCuerpo >= salto.umbral + 1) {
        nueva = true;
        e.blancas(salto.blancas);
        e.LineasCuerpo = 0;
      }
    }
    if (p >= n) {
      cierra(fila(p - 1));
      nueva = true;
      break;
    }
    if (!(clavesDe(fila(p)) == claves)) {
      cierra(fila(p - 1));
      nueva = inicio = true;
    }
  }
  r.lineas = e.salida.lineas();
  return r;
}

QString FicheroImpresion(const QString& codigo) { return paths::local("c:\\Tornalw\\" + codigo + ".txt"); }

}  // namespace Formatfac
