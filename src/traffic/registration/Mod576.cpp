#include "traffic/registration/Mod576.h"
#include "db/Importes.h"

#include "collections/FrmLista.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "files/FicheroSaliente.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "output/TextoPlano.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Mod576 {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
const QString kCrLf = QStringLiteral("\r\n");

// One field through the fixed-width formatter.
QString f(const QVariant& v, const char* tipo, int ancho, int enteros = 0, int decimales = 0) {
  QVariant copia = v;
  return TorRCom::CampoFijo(copia, QString::fromLatin1(tipo), static_cast<std::int16_t>(ancho),
                            static_cast<std::uint8_t>(enteros), static_cast<std::uint8_t>(decimales));
}
// The fields below are written at the end of the record being built (`s`).

// `n` blanks.
void blancos(QString& s, int n) { s.resize(s.size() + n, ' '); }

// A text field: upper case whether it fits or is cut; an absent value is all
// blanks.
void c(QString& s, const QVariant& v, int ancho) {
  if (v.isNull()) return blancos(s, ancho);
  if (v.typeId() == QMetaType::QString) {
    // A text of plain ASCII fitted here as the formatter does it: blanks
    // trimmed at both ends, each run of blanks made one, upper case, cut or
    // filled with blanks.
    // Written in place: room for the whole text or the field, whichever is
    // longer, then cut to the field.
    const QString& t = *static_cast<const QString*>(v.constData());
    const qsizetype inicio = s.size();
    s.resize(inicio + std::max<qsizetype>(t.size(), ancho));
    QChar* d = s.data() + inicio;
    qsizetype k = 0;
    bool ascii = true;
    for (const QChar ch : t) {
      const char16_t u = ch.unicode();
      if (u >= 0x80) {
        ascii = false;
        break;
      }
      if (u == ' ' && (k == 0 || d[k - 1] == u' ')) continue;
      d[k++] = u >= 'a' && u <= 'z' ? QChar(u - 'a' + 'A') : ch;
    }
    if (ascii) {
      while (k > 0 && d[k - 1] == u' ') --k;
      if (k > ancho) k = ancho;
      std::fill(d + k, d + ancho, QChar(u' '));
      s.truncate(inicio + ancho);
      return;
    }
    s.truncate(inicio);
  }
  // Any other text as the formatter fits it, but cut and filled by the
  // characters as they are written (a character outside the code page's
  // plane is one "?"), so the field is `ancho` bytes on disk.
  QString t = TorRCom::TextoNoNulo(v).toUpper();
  s += TextoPlano::Izq(TorRCom::CompactaEspacios(t), ancho);
}
QString c(const QVariant& v, int ancho) {
  QString r;
  r.reserve(ancho);
  c(r, v, ancho);
  return r;
}
QString blancos(int n) { return QString(n, ' '); }

// n (not negative) with zeros on the left to `ancho` digits; false, and
// nothing written, when it has more digits.
bool ceros(QString& s, qint64 n, int ancho) {
  char d[20];
  int k = 0;
  do {
    d[k++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0);
  if (k > ancho) return false;
  s.resize(s.size() + (ancho - k), '0');
  while (k > 0) s += QLatin1Char(d[--k]);
  return true;
}
// A whole number's digits filled with zeros on the left (its sign dropped),
// as the formatter writes an "S" field; one that does not fit goes through
// the formatter, which refuses it.
void entero(QString& s, double n, int ancho) {
  const double a = std::fabs(n);
  if (a == std::floor(a) && a < 1e15 && ceros(s, static_cast<qint64>(a), ancho)) return;
  s += f(n, "S", ancho);
}
// A text for an "S" field: one of plain digits (not starting with a zero)
// that fits is the formatter's number as it stands, zeros on the left, and an
// empty one is 0; any other goes through the formatter.
void enteroTexto(QString& s, const QVariant& v, int ancho) {
  if (v.typeId() == QMetaType::QString && !v.isNull()) {
    const QString& t = *static_cast<const QString*>(v.constData());
    if (t.isEmpty() && ancho > 0) {  // an empty text is a 0
      s.resize(s.size() + ancho, '0');
      return;
    }
    bool digitos = !t.isEmpty() && t.size() <= ancho && t.size() <= 15 && (t[0] != '0' || t.size() == 1);
    for (qsizetype i = 0; digitos && i < t.size(); ++i) digitos = t[i] >= '0' && t[i] <= '9';
    if (digitos) {
      s.resize(s.size() + (ancho - t.size()), '0');
      s += t;
      return;
    }
  }
  s += f(v, "S", ancho);
}
// A tax number ("F" field): one that starts with a digit, blanks trimmed, is
// filled with zeros on the left (its last `ancho` characters kept); any other
// goes through the formatter.
void nif(QString& s, const QVariant& v, int ancho) {
  if (v.typeId() == QMetaType::QString && !v.isNull()) {
    const QString& t = *static_cast<const QString*>(v.constData());
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == ' ') ++b;
    while (e > b && t[e - 1] == ' ') --e;
    if (b < e && t[b] >= '0' && t[b] <= '9') {
      const qsizetype largo = e - b;
      if (largo >= ancho) {
        s += QStringView(t).mid(e - ancho, ancho);
      } else {
        s.resize(s.size() + (ancho - largo), '0');
        s += QStringView(t).mid(b, largo);
      }
      return;
    }
  }
  s += f(v, "F", ancho);
}
// An amount of `enteros` whole digits and two decimals, as the formatter
// writes a "D" field: rounded to the cent (halves up), zeros on the left, no
// point. A negative amount, or one that does not fit, goes through the
// formatter.
void importe(QString& s, double v, int enteros) {
  if (v >= 0) {
    const double centimos = double(db::importes::centimos(v));
    if (centimos < 1e15) {
      const qint64 n = static_cast<qint64>(centimos);
      if (ceros(s, n / 100, enteros)) {
        const qint64 c = n % 100;
        s += QLatin1Char(char('0' + int(c / 10)));
        s += QLatin1Char(char('0' + int(c % 10)));
        return;
      }
    }
  }
  s += f(v, "D", enteros + 2, enteros, 2);
}
void importe13(QString& s, double v) { importe(s, v, 11); }
void importe12(QString& s, double v) { importe(s, v, 10); }

// A column's value read as a number: absent or empty counts as 0; a text that
// is no number stops the record (naming the column).
double numero(const QVariant& v, const QString& columna) {
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double d = QLocale::c().toDouble(QString(t).replace(',', '.'), &ok);
    if (!ok) throw std::runtime_error(u("%1 no es un número: %2").arg(columna, t).toStdString());
    return d;
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) throw std::runtime_error(u("%1 no es un número").arg(columna).toStdString());
  return d;
}

// A column's value by its name at one place of the code: the column's index is
// looked up there once for each set of names it meets (every row a statement
// reads shares one), not by name on every row.
struct Sitio {
  quint64 serie = 0;
  int indice = -1;
};
const QVariant& campo(const Fila& fila, const QString& columna, Sitio& sitio) {
  static const QVariant nulo;
  const Fila::Columnas* c = fila.columnas();
  if (!c) return nulo;
  if (sitio.serie != c->serie) {
    sitio.indice = fila.indice(columna);
    sitio.serie = c->serie;
  }
  return sitio.indice < 0 ? nulo : fila.en(sitio.indice);
}
#define CAMPO(fila, nombre) \
  campo((fila), QStringLiteral(nombre), []() -> Sitio& { thread_local Sitio s; return s; }())
#define NUMERO(fila, nombre) numero(CAMPO(fila, nombre), QStringLiteral(nombre))
#define UNO(fila, nombre) (NUMERO(fila, nombre) == 1)

// The day the empty date stands for (30/12/1899): a date read as it counts
// as none. Compared by its day, so that no local time is worked out per field.
const QDate kDiaCero(1899, 12, 30);

QDate fecha(const QVariant& v) {
  if (v.isNull()) return QDate();
  const QDate d = TorRCom::FechaNoNula(v).date();
  return d == kDiaCero ? QDate() : d;
}

// A column name in lower case, the rows' keys; the few names a run uses are
// lowered once.
QString minusculas(const QString& columna) {
  // The names a run asks for are mostly the same literals: found by the
  // address of their text first (the copy kept holds that text, and the
  // name is compared all the same), by the text itself otherwise.
  struct Hecha {
    QString nombre, clave;
  };
  thread_local QHash<const QChar*, Hecha> porDireccion;
  thread_local QHash<QString, QString> hechas;
  const auto d = porDireccion.constFind(columna.constData());
  if (d != porDireccion.constEnd() && d->nombre == columna) return d->clave;
  auto it = hechas.constFind(columna);
  if (it == hechas.constEnd()) it = hechas.insert(columna, columna.toLower());
  if (porDireccion.size() > 4096) porDireccion.clear();
  porDireccion.insert(columna.constData(), {columna, *it});
  return *it;
}

// The fuel code: 1 petrol gives "1", 0 diesel (or none) "2", any other fuel "3".
QString combustible(const Fila& vehiculo) {
  const QString t = TorRCom::TextoNoNulo(CAMPO(vehiculo, "Ref_com")).trimmed();
  if (t.isEmpty()) return QStringLiteral("2");
  bool ok = false;
  const double n = QLocale::c().toDouble(QString(t).replace(',', '.'), &ok);
  if (ok && n == 1) return QStringLiteral("1");
  if (ok && n == 0) return QStringLiteral("2");
  return QStringLiteral("3");
}

// "0000" applied to a classification that is a number; a text stays as stored.
QString clasificacion(const QVariant& v) {
  const QString t = TorRCom::TextoNoNulo(v).trimmed();
  bool ok = false;
  const long long n = t.toLongLong(&ok);
  return ok && n >= 0 ? QString::number(n).rightJustified(4, '0') : t;
}

// The payment account or card by the payment form.
QString cuentaPago(const Fila& m) {
  const QString forma = TorRCom::TextoNoNulo(CAMPO(m, "Mat_PagoCta")).trimmed();
  const QString ceros(20, '0');
  if (forma == QLatin1String("0")) return ceros;
  if (forma == QLatin1String("1"))
    return c((ceros + TorRCom::TextoNoNulo(CAMPO(m, "Mat_Banco")).trimmed() +
              TorRCom::TextoNoNulo(CAMPO(m, "Mat_Cta")).trimmed())
                 .right(20),
             20);
  if (forma == QLatin1String("2"))
    return c((ceros + TorRCom::TextoNoNulo(CAMPO(m, "Mat_NTarj")).trimmed()).right(20), 20);
  return blancos(20);
}

// The bytes of a file: plain ASCII as it stands, anything else through the
// code page.
QByteArray bytes(QStringView s) { return QtPrivate::isAscii(s) ? s.toLatin1() : ansi::encode(s); }

// The width of a record is checked on the bytes it is written as (plain
// ASCII a byte a character, without writing them out).
void compruebaLargo(QStringView texto, int largo, const char* que) {
  const qsizetype tiene = QtPrivate::isAscii(texto) ? texto.size() : bytes(texto).size();
  if (tiene != largo)
    throw std::runtime_error(u("%1 tiene %2 caracteres en lugar de %3").arg(u(que)).arg(tiene).arg(largo).toStdString());
}

}  // namespace

namespace {
quint64 nuevaSerie() {
  static std::atomic<quint64> n{0};
  return ++n;
}
}  // namespace

Fila::Fila(std::initializer_list<std::pair<QString, QVariant>> valores) {
  for (const auto& [columna, valor] : valores) (*this)[columna] = valor;
}

int Fila::indice(const QString& columna) const {
  if (!columnas_) return -1;
  return columnas_->indices.value(minusculas(columna), -1);
}

QVariant& Fila::operator[](const QString& columna) {
  const int i = indice(columna);
  if (i >= 0) return valores_[i];
  // A new name: the names are this row's own from here on (taken in place
  // when no other row holds them, as when a row is filled name by name; they
  // were made as a set that changes), under a number of their own.
  Columnas* c;
  if (columnas_ && columnas_.use_count() == 1) {
    c = const_cast<Columnas*>(columnas_.get());
  } else {
    auto nuevas = columnas_ ? std::make_shared<Columnas>(*columnas_) : std::make_shared<Columnas>();
    c = nuevas.get();
    columnas_ = std::move(nuevas);
  }
  const QString clave = minusculas(columna);
  c->indices.insert(clave, int(c->claves.size()));
  c->claves << clave;
  c->serie = nuevaSerie();
  valores_.append(QVariant());
  return valores_.last();
}

QVariant Fila::value(const QString& columna) const {
  const int i = indice(columna);
  return i < 0 ? QVariant() : valores_[i];
}

QVariant Campo(const Fila& fila, const QString& columna) { return fila.value(columna); }

Importes CalculaImportes(const Fila& m, double importeADeducir) {
  Importes r;
  r.base = TorRCom::Redondea(NUMERO(m, "Mat_BImpo"), 2);
  r.deducciones = TorRCom::Redondea(NUMERO(m, "Mat_Deduc"), 2);
  r.tipo = NUMERO(m, "Mat_Gravamen");
  r.deducir = importeADeducir;
  const bool numerosa = UNO(m, "Mat_FNum");
  const bool noSujeto = UNO(m, "Mat_NSujeto");
  const bool exento = UNO(m, "Mat_Exento");
  if (numerosa) {
    r.reduccion = TorRCom::Redondea(r.base / 2, 2);
    r.cuota = TorRCom::Redondea(r.tipo * r.reduccion / 100, 2);
  } else {
    r.cuota = TorRCom::Redondea(r.tipo * r.base / 100, 2);
  }
  if (noSujeto) r.cuota = 0;
  if (numerosa || !exento) r.cuotaResultante = std::max(0.0, r.cuota - r.deducciones);
  if (noSujeto || (!numerosa && exento)) r.resultado = -importeADeducir;
  else r.resultado = r.cuotaResultante - importeADeducir;
  if (r.resultado < 0) r.resultado = 0;
  r.declaracion = r.resultado > 0 ? QStringLiteral("I") : QStringLiteral("N");
  return r;
}

Registro ComponeRegistro(const Caso& caso, int modo, const QString& justificante, double importeADeducir,
                         const QString& ejercicio, const QDate& hoy) {
  Registro r;
  const Fila& m = caso.matriculacion;
  const Fila& cl = caso.cliente;
  const Fila& v = caso.vehiculo;
  const Importes imp = CalculaImportes(m, importeADeducir);
  if (modo == 1 && imp.resultado > 0 &&
      TorRCom::TextoNoNulo(CAMPO(m, "Mat_NRC")).size() < 22) {
    r.rechazo = u("El Expediente ") + QString::number(caso.sel.NExp) + u(" no tiene Nº de NRC.") + kCrLf +
                u("No se incluye en el soporte.");
    return r;
  }

  // The record is written in place, behind its opening tag when it has one.
  const bool etiquetas = hoy >= QDate(2012, 4, 10);
  const QString abre = QStringLiteral("<T57601>");
  QString s;
  s.reserve(1500 + 17);
  if (etiquetas) s += abre;
  const qsizetype inicio = s.size();
  s += QLatin1String("576");
  s += imp.declaracion;
  blancos(s, 9);
  enteroTexto(s, ejercicio, 4);
  blancos(s, 4);
  s += QLatin1String("0AV");
  nif(s, CAMPO(cl, "Cli_Nif"), 9);
  c(s, CAMPO(cl, "Cli_Nom"), 40);
  blancos(s, 115 + 164);
  const QDate primera = fecha(CAMPO(v, "Ref_fcom"));
  s += primera.isValid() ? QLatin1Char('2') : QLatin1Char('1');
  c(s, CAMPO(m, "Mat_VNuevo"), 1);
  blancos(s, 1);
  if (primera.isValid()) enteroTexto(s, primera.toString(QStringLiteral("ddMMyyyy")), 8);
  else s.resize(s.size() + 8, '0');
  c(s, CAMPO(v, "Ref_mar"), 40);
  c(s, CAMPO(v, "Ref_ModTipo"), 80);
  c(s, CAMPO(v, "Ref_bas"), 22);
  c(s, clasificacion(CAMPO(v, "Ref_Clasif")), 4);
  c(s, CAMPO(v, "Ref_ClaDirec"), 2);
  blancos(s, 8);
  const double co2 = NUMERO(v, "Ref_CO2");
  if (co2 != std::trunc(co2))
    r.aviso = u("Revise los datos del CO2, para el expediente: ") + QString::number(caso.sel.NExp);
  entero(s, std::trunc(co2), 5);
  c(s, CAMPO(v, "Ref_Epigrafe"), 2);
  entero(s, std::trunc(NUMERO(v, "Ref_Kilom")), 6);
  c(s, CAMPO(v, "Ref_NSerITV"), 12);
  c(s, CAMPO(v, "Ref_ClaITV"), 1);
  s += combustible(v);
  entero(s, std::trunc(NUMERO(v, "Ref_cilin")), 5);
  blancos(s, 142);
  entero(s, 0, 5);
  blancos(s, 142);
  entero(s, 0, 14);
  c(s, CAMPO(v, "Ref_CITV"), 9);
  blancos(s, 223);
  importe13(s, imp.base);
  importe13(s, imp.reduccion);
  importe(s, imp.tipo, 3);
  importe13(s, imp.cuota);
  importe13(s, imp.deducciones);
  importe13(s, imp.cuotaResultante);
  importe13(s, imp.deducir);
  importe13(s, imp.resultado);
  enteroTexto(s, justificante.trimmed(), 13);
  blancos(s, 30);
  c(s, QString::number(caso.sel.NExp) + ' ' + caso.sel.Matricula, 30);
  blancos(s, 76);
  c(s, CAMPO(m, "Mat_CImp"), 1);
  blancos(s, 8);
  if (UNO(m, "Mat_VehImp") && caso.vendedor) {
    nif(s, CAMPO(*caso.vendedor, "Dir_Nif"), 9);
    c(s, CAMPO(*caso.vendedor, "dir_Nom"), 40);
  } else {
    blancos(s, 49);
  }
  blancos(s, 84);
  c(s, CAMPO(v, "Ref_Obser"), 2);
  blancos(s, 2 + 23);
  compruebaLargo(QStringView(s).mid(inicio), 1500, "El registro");
  if (etiquetas) s += QLatin1String("</T57601>");
  r.texto = std::move(s);

  if (modo > 0 && imp.resultado > 0) {
    QString p;
    p.reserve(141);
    p += QLatin1String("576");
    p += ejercicio.trimmed().right(2).rightJustified(2, '0');
    p += QLatin1String("0AEI");
    nif(p, CAMPO(cl, "Cli_Nif"), 9);
    c(p, CAMPO(cl, "Cli_Let"), 4);
    enteroTexto(p, CAMPO(m, "Mat_CAdmon"), 5);
    importe12(p, imp.resultado);
    importe12(p, imp.resultado);
    entero(p, 0, 1);
    p += cuentaPago(m);
    importe12(p, imp.resultado);
    const QDate oper = fecha(CAMPO(m, "Mat_FecOper"));
    const QDate dia = oper.isValid() ? oper : kDiaCero;
    // yyyyMMdd: of a year of four digits, its digits as the text's
    if (dia.year() >= 1000 && dia.year() <= 9999) ceros(p, dia.year() * 10000LL + dia.month() * 100 + dia.day(), 8);
    else enteroTexto(p, dia.toString(QStringLiteral("yyyyMMdd")), 8);
    c(p, CAMPO(m, "Mat_NRC"), 22);
    c(p, CAMPO(m, "Mat_AACad"), 2);
    c(p, CAMPO(m, "Mat_MMCad"), 2);
    c(p, CAMPO(v, "Ref_bas"), 22);
    blancos(p, 1);
    compruebaLargo(p, 141, "La línea de pago");
    r.pago = std::move(p);
  }
  return r;
}

namespace {
// A statement's columns as the rows' keys: each name lowered, one key for the
// columns of one name (the later column's value), worked out again only when
// the names change. `entradas`: the column each value of a row takes; the
// last row's values are kept to be taken again in place.
struct Claves {
  QStringList nombres;
  std::vector<int> entradas;
  std::shared_ptr<const Fila::Columnas> columnas;
  QVariantList ultima;
};

std::optional<Fila> fila(const db::RecordsetPtr& rs, Claves& k) {
  if (!rs || rs->eof()) return std::nullopt;
  const int n = rs->fieldCount();
  bool iguales = k.columnas && k.nombres.size() == n;
  for (int i = 0; iguales && i < n; ++i) iguales = rs->field(i).name == k.nombres[i];
  if (!iguales) {
    k = {};
    auto c = std::make_shared<Fila::Columnas>();
    for (int i = 0; i < n; ++i) {
      k.nombres << rs->field(i).name;
      const QString clave = minusculas(rs->field(i).name);
      const auto it = c->indices.constFind(clave);
      if (it != c->indices.constEnd()) {
        k.entradas[size_t(*it)] = i;
        continue;
      }
      c->indices.insert(clave, int(c->claves.size()));
      c->claves << clave;
      k.entradas.push_back(i);
    }
    c->serie = nuevaSerie();
    k.columnas = std::move(c);
  }
  // The last row's values, once no row holds them any more, take this row's
  // in place.
  if (!k.ultima.isDetached() || k.ultima.size() != qsizetype(k.entradas.size())) {
    k.ultima = QVariantList();
    k.ultima.reserve(qsizetype(k.entradas.size()));
    for (int i : k.entradas) k.ultima.append(rs->value(i));
  } else {
    QVariant* v = k.ultima.data();
    for (int i : k.entradas) *v++ = rs->value(i);
  }
  return Fila(k.columnas, k.ultima);
}
}  // namespace

std::optional<Fila> CargaDocMat(db::Connection& empresa, int nexp, const QString& matricula) {
  thread_local Claves claves;
  return fila(empresa.query(
      "SELECT Mat_Proc, Mat_MedioTrans, Mat_FNum, Mat_Exento, Mat_NSujeto, Mat_ClaveF, Mat_BImpo, Mat_Gravamen, "
      "Mat_Deduc, Mat_PlanPre, Mat_MatVAnt, Mat_VNuevo, Mat_VUsado, Mat_CAdmon, Mat_PagoCta, Mat_NRC, Mat_NTarj, "
      "Mat_MMCad, Mat_AACad, Mat_Estado, Mat_FecOper, Mat_Banco, Mat_Cta, Mat_CImp, Mat_VehImp, Mat_NVend, "
      "Mat_NDirV FROM DocMat WHERE Mat_Exp = ? AND Mat_Ref = ?",
      {nexp, matricula}),
              claves);
}

std::optional<Fila> CargaCliente(db::Connection& empresa, int cliente) {
  thread_local Claves claves;
  return fila(empresa.query("SELECT Cli_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), {}) +
                                ", Dir_NifRep AS Cli_RepNif, Cli_NDirRep, Cli_NDirCli, Cli_Let FROM Clientes " +
                                ComunF::JoinDirConSql({}, QStringLiteral("C")) + " WHERE Cli_cod = ?",
                            {cliente}),
              claves);
}

std::optional<Fila> CargaVehiculo(db::Connection& empresa, const QString& matricula) {
  thread_local Claves claves;
  return fila(empresa.query(
      "SELECT Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas, VehT_Clave, Ref_com, Ref_cilin, Ref_fcom, Ref_Clasif, "
      "Ref_ClaDirec, Ref_CITV, Ref_CO2, Ref_Epigrafe, Ref_Kilom, Ref_NSerITV, Ref_ClaITV, Ref_Obser, Ref_mat "
      "FROM Referen INNER JOIN empresas.dbo.VehTipo VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod "
      "WHERE Ref_cod = ?",
      {matricula}),
      claves);
}

std::optional<Fila> CargaDireccion(db::Connection& principal, const QString& nif, int ndir) {
  thread_local Claves claves;
  return fila(principal.query("SELECT Dir_Nif, Dir_NDir, " + ComunF::NombreCompletoSql(QStringLiteral("dir_Nom"), {}) +
                                  ", Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_esc, Dir_pue, Dir_tel, Dir_cpo, "
                                  "Dir_pob, Dir_pro FROM Rakoval.dbo.DirCon DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?",
                              {nif, ndir}),
              claves);
}

Caso LeeCaso(db::Connection& empresa, db::Connection& principal, const Marcado& sel, QHash<int, Fila>* clientes) {
  Caso k;
  k.sel = sel;
  auto mat = CargaDocMat(empresa, sel.NExp, sel.Matricula);
  if (!mat) throw std::runtime_error(u("no se encuentra su documento de matriculación").toStdString());
  k.matriculacion = *mat;
  if (clientes && clientes->contains(sel.Cliente)) {
    k.cliente = clientes->value(sel.Cliente);
  } else {
    auto cli = CargaCliente(empresa, sel.Cliente);
    if (!cli)
      throw std::runtime_error(
          u("no se encuentra el cliente %1 en el registro de direcciones").arg(sel.Cliente).toStdString());
    k.cliente = *cli;
    if (clientes) clientes->insert(sel.Cliente, k.cliente);
  }
  auto veh = CargaVehiculo(empresa, sel.Matricula);
  if (!veh) throw std::runtime_error(u("no se encuentra el vehículo o su tipo").toStdString());
  k.vehiculo = *veh;
  if (UNO(k.matriculacion, "Mat_VehImp")) {
    const QVariant& nd = CAMPO(k.matriculacion, "Mat_NDirV");
    k.vendedor = CargaDireccion(principal, TorRCom::TextoNoNulo(CAMPO(k.matriculacion, "Mat_NVend")).trimmed(),
                                nd.toString().trimmed().isEmpty() ? 0 : nd.toInt());
  }
  return k;
}

QString NombreFichero(const QString& base) {
  QString n = base;
  if (n.endsWith('.')) n.chop(1);
  n += QStringLiteral(".txt");
  // The name comes from client data: nothing in it may leave the folder or
  // be refused by the file system.
  for (QChar& ch : n)
    if (ch == ' ' || ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch)) ch = '_';
  return n;
}

QString NombreFichero(const Caso& caso) {
  const bool usado = fecha(CAMPO(caso.vehiculo, "Ref_fcom")).isValid();
  return NombreFichero(QStringLiteral("576_") + (usado ? QStringLiteral("USADO_") : QStringLiteral("NUEVO_")) +
                       caso.sel.Matricula.trimmed() + '_' +
                       TorRCom::TextoNoNulo(CAMPO(caso.cliente, "Cli_Nif")).trimmed() + '_' +
                       TorRCom::TextoNoNulo(CAMPO(caso.cliente, "Cli_Nom")).trimmed());
}

QString CabeceraLista(const QDateTime& ahora) {
  const QString raya(70, '-');
  return kCrLf + kCrLf + kCrLf + raya + kCrLf + QStringLiteral("          LISTADO DE FICHEROS GENERADOS. ") +
         ahora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + ahora.toString(QStringLiteral("hh:mm")) +
         kCrLf + raya + kCrLf + kCrLf;
}

QString FicheroLista() { return paths::local(QStringLiteral("C:\\Tornalw\\Ficheros.txt")); }

void MuestraFicheroLista(const QString& fichero) {
  FrmLista lista;
  lista.CargaFichero(fichero);
  lista.PonTamanoFuente(11);
  lista.cmdImp()->setVisible(true);
  lista.setTag(fichero);
  lista.exec();
}

EnganchesSoporte& GanchosSoporte() {
  static EnganchesSoporte g = [] {
    EnganchesSoporte e;
    e.MuestraLista = MuestraFicheroLista;
    return e;
  }();
  return g;
}

namespace {

// The payment-line files of an earlier run, whatever the case of their names.
void borraPagosAnteriores(const QString& carpeta) {
  const QDir d(carpeta);
  for (const QString& n : d.entryList(QDir::Files))
    if (n.compare(QLatin1String("NRC.txt"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("576_Caratula.txt"), Qt::CaseInsensitive) == 0)
      QFile::remove(d.filePath(n));
}

struct Escrito {
  Marcado sel;
  QString texto, pago;
};

// The names the run writes (its record files in mode 0, the batch and its
// payment file otherwise) or whose payment files it clears.
QStringList NombresFijos(int modo, const std::vector<QString>& nombres) {
  QStringList suyos{QStringLiteral("NRC.txt"), QStringLiteral("576_Caratula.txt")};
  if (modo == 0)
    for (const QString& n : nombres) suyos << n;
  else
    suyos << QStringLiteral("576_LOTES.txt");
  return suyos;
}

}  // namespace

Resultado GeneraSoporte576(db::Connection& empresa, db::Connection& principal, const std::vector<Marcado>& filas,
                           int modo, const QString& justificante, double importeADeducir, const QString& carpeta) {
  Resultado r;
  const QDateTime ahora = GanchosSoporte().Ahora();
  const QString dir = paths::local(carpeta);
  const QString lista = FicheroLista();
  const bool habiaLista = QFile::exists(lista);
  if (habiaLista) QFile::remove(lista);

  // Every record first, nothing written yet.
  std::vector<Escrito> escritos;
  std::vector<QString> nombres;  // mode 0: each record's file
  QSet<QString> usados;
  QHash<int, Fila> clientes;
  for (const Marcado& sel : filas) {
    Registro reg;
    Caso caso;
    try {
      caso = LeeCaso(empresa, principal, sel, &clientes);
      reg = ComponeRegistro(caso, modo, justificante, importeADeducir, MMain::Ejercicio, ahora.date());
    } catch (const std::exception& e) {
      reg = {};
      reg.rechazo = u("El Expediente %1 (%2): %3.").arg(sel.NExp).arg(sel.Matricula, QString::fromUtf8(e.what())) +
                    kCrLf + u("No se incluye en el soporte.");
    }
    if (!reg.rechazo.isEmpty()) {
      r.rechazos << reg.rechazo;
      seam::message(reg.rechazo, 64);
      continue;
    }
    if (!reg.aviso.isEmpty()) seam::message(reg.aviso, 64);
    if (modo == 0) {
      // Two registrations of one plate and client in one run keep both files.
      QString nombre = NombreFichero(caso);
      const QString base = nombre.chopped(4);
      for (int n = 2; usados.contains(nombre.toLower()); ++n) nombre = base + '_' + QString::number(n) + ".txt";
      usados.insert(nombre.toLower());
      nombres.push_back(nombre);
    }
    escritos.push_back({sel, reg.texto, reg.pago});
  }

  // The registrations are taken and the files written in one unit of work:
  // each registration by its state as selected (not sent), so one another
  // workstation sent meanwhile is left out; each file whole under a private
  // name, recorded in the books' journal with the marks. They take their
  // names only after the commit, so a run that fails or stops leaves the
  // previous run's files as they were and no file of its own; one stopped
  // after its commit is placed by the next run (or the program's start).
  // The files are held by one lock for the run, not a descriptor each, so a
  // run of thousands of registrations stays within the open-file limit.
  std::optional<ficheros::Ejecucion> ejecucion;
  std::vector<std::unique_ptr<ficheros::FicheroSaliente>> salientes;
  QStringList rutas;
  int dejados = 0;
  const auto ruta = [&](const QString& nombre) { return dir + '/' + nombre; };
  const auto escribe = [&](const QString& nombre, const QByteArray& datos) {
    const QFileInfo destino(ruta(nombre));
    if (destino.exists() && !destino.isFile())
      throw std::runtime_error(u("%1 no es un fichero").arg(destino.filePath()).toStdString());
    if (!ejecucion) ejecucion.emplace(dir);
    salientes.push_back(
        std::make_unique<ficheros::FicheroSaliente>(ruta(nombre), ficheros::Modo::Reemplaza, &*ejecucion));
    salientes.back()->escribe(datos);
    salientes.back()->anota(empresa, QStringLiteral("576"));
  };
  const Escrito* actual = nullptr;
  bool dicho = false;        // the error was told where it happened
  bool confirmando = false;  // the commit began: the books decide what its files become
  try {
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir())
      throw std::runtime_error(u("no se puede crear la carpeta %1").arg(dir).toStdString());
    // What stopped runs left here, settled by the books first. A file of a
    // committed run just placed under a name this run writes or clears has
    // not been presented yet: this run stops before it replaces or deletes
    // it.
    const std::optional<QStringList> pendientes = ficheros::AsientaAntesDeEscribir(
        empresa, dir, escritos.empty() ? QStringList() : NombresFijos(modo, nombres));
    if (!pendientes) {
      dicho = true;
      throw std::runtime_error(u("no se pueden leer los ficheros pendientes de colocar").toStdString());
    }
    if (!pendientes->isEmpty()) {
      QStringList nativos;
      for (const QString& f : *pendientes) nativos << QDir::toNativeSeparators(f);
      r.error = u("El soporte del modelo 576 de una generación anterior ya estaba generado, pero había quedado sin "
                  "colocar; ") +
                (nativos.size() == 1 ? u("ya tiene su nombre:") : u("ya tienen su nombre:")) +
                kCrLf + nativos.join(kCrLf) + kCrLf + kCrLf +
                (nativos.size() == 1 ? u("Preséntelo o muévalo") : u("Preséntelos o muévalos")) +
                u(" a otra carpeta antes de generar otro soporte en ésta. "
                  "Ningún expediente queda marcado como enviado.");
      seam::message(r.error, 64);
      dicho = true;
    }
    if (!escritos.empty() && r.error.isEmpty()) {
      db::Transaction t(empresa);
      // Every mark is sent first (on the server in the pipeline, without
      // waiting for its answer), then each one's count read: one round trip
      // a block of marks, not one a mark. A mark refused is named by its
      // registration wherever its answer is read.
      std::vector<db::Affected> marcas;
      marcas.reserve(escritos.size());
      try {
        for (std::size_t i = 0; i < escritos.size(); ++i) {
          actual = &escritos[i];
          marcas.push_back(empresa.execute(
              QStringLiteral("UPDATE DocMat SET Mat_Estado = 'E' WHERE Mat_Exp = ? AND Mat_Ref = ? AND "
                             "COALESCE(Mat_Estado, '') <> 'E'"),
              {escritos[i].sel.NExp, escritos[i].sel.Matricula}));
        }
      } catch (const db::Error&) {
        // A block's answers read while the marks were sent: the failure is
        // the first mark sent before whose count throws, else this one's.
        const Escrito* enviando = actual;
        for (std::size_t i = 0; i < marcas.size(); ++i) {
          actual = &escritos[i];
          (void)marcas[i].rows();
        }
        actual = enviando;
        throw;
      }
      std::vector<std::size_t> tomados;
      for (std::size_t i = 0; i < marcas.size(); ++i) {
        actual = &escritos[i];
        if (marcas[i] > 0) tomados.push_back(i);
        else ++dejados;
      }
      actual = nullptr;
      // Every one taken by another workstation meanwhile: no file, nothing
      // to commit; counted below.
      if (tomados.empty()) t.rollback();
      else if (modo == 0) {
        for (std::size_t i : tomados) {
          escribe(nombres[i], bytes(escritos[i].texto));
          rutas << ruta(nombres[i]);
        }
      } else {
        // Each record's bytes in turn: the code page maps character by
        // character, so the file is the bytes of the whole text.
        QByteArray lote, pagos;
        qsizetype largo = 0;
        for (std::size_t i : tomados) largo += escritos[i].texto.size();
        lote.reserve(largo);
        for (std::size_t i : tomados) {
          lote += bytes(escritos[i].texto);
          if (!escritos[i].pago.isEmpty()) {
            pagos += bytes(escritos[i].pago);
            pagos += "\r\n";
          }
        }
        const QString nombrePagos = modo == 1 ? QStringLiteral("NRC.txt") : QStringLiteral("576_Caratula.txt");
        escribe(QStringLiteral("576_LOTES.txt"), lote);
        rutas << ruta(QStringLiteral("576_LOTES.txt"));
        if (!pagos.isEmpty()) {
          escribe(nombrePagos, pagos);
          if (modo == 1) rutas << ruta(nombrePagos);
        }
      }
      if (!tomados.empty()) {
        confirmando = true;
        t.commit();
      }
      r.marcados = static_cast<int>(tomados.size());
    }
  } catch (const ficheros::Error& e) {
    r.error = u("No se ha podido escribir el soporte del modelo 576: %1").arg(e.texto()) + kCrLf +
              u("Ningún expediente queda marcado como enviado.");
  } catch (const db::Error& e) {
    r.error = (actual ? u("No se ha podido marcar como enviado el expediente %1 (%2): %3")
                            .arg(actual->sel.NExp)
                            .arg(actual->sel.Matricula, db::UserText(e))
                      : u("No se han podido marcar los expedientes enviados: %1").arg(db::UserText(e))) +
              kCrLf + u("Ningún expediente queda marcado como enviado.");
  } catch (const std::exception& e) {
    r.error = u("No se ha podido escribir el soporte del modelo 576: %1").arg(QString::fromUtf8(e.what())) + kCrLf +
              u("Ningún expediente queda marcado como enviado.");
  }
  if (!r.error.isEmpty()) {
    rutas.clear();
    // Nothing placed: the private files go, unless the commit began (the
    // books then hold them or not, and the next settling decides).
    if (!confirmando)
      for (auto& f : salientes) f->descarta();
    salientes.clear();
  } else if (!salientes.empty()) {
    // Committed: the payment files of an earlier run go, and this run's
    // files take their names.
    borraPagosAnteriores(dir);
    // The batch first, then its payment file; a placement that fails stops
    // there (its private file and its row stay for the next run to place).
    for (auto& f : salientes) {
      try {
        f->coloca(empresa);
      } catch (const ficheros::Error& e) {
        r.error = u("Los expedientes quedan marcados como enviados, pero no se ha podido colocar el fichero %1: %2")
                      .arg(f->destino(), e.texto()) +
                  kCrLf + u("Se intentará de nuevo en la próxima generación.");
        break;
      }
    }
    for (auto& f : salientes)
      if (!f->colocado()) rutas.removeAll(f->destino());
  }
  if (dejados > 0 && r.error.isEmpty()) {
    r.rechazos << u("Matriculaciones en el soporte: %1. Enviadas por otro puesto mientras tanto y no incluidas: %2.")
                      .arg(r.marcados)
                      .arg(dejados);
    seam::message(r.rechazos.last(), 64);
  }
  r.ficheros = rutas;

  // The list of the files written.
  QString texto = habiaLista ? CabeceraLista(ahora) : QString();
  for (const QString& p : rutas) texto += p + kCrLf;
  if (!texto.isEmpty()) {
    try {
      TextoPlano::EscribeBytes(lista, ansi::encode(texto));
    } catch (const std::exception& e) {
      if (r.error.isEmpty()) r.error = u("No se ha podido escribir la lista de ficheros: %1").arg(QString::fromUtf8(e.what()));
    }
  }
  if (!r.error.isEmpty() && !dicho) seam::message(r.error, 16);
  if (QFile::exists(lista) && GanchosSoporte().MuestraLista) GanchosSoporte().MuestraLista(lista);
  return r;
}

void Instala() {
  Ganchos().GeneraSoporte576 = [](const std::vector<Marcado>& filas, QString& mensaje, int tipo,
                                  const QString& justificante, double importe, const QString& carpeta) {
    const Resultado r = GeneraSoporte576(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal(), filas, tipo,
                                         justificante, importe, carpeta);
    mensaje = !r.error.isEmpty() ? r.error : r.rechazos.isEmpty() ? QString() : r.rechazos.last();
  };
}

}  // namespace Mod576
