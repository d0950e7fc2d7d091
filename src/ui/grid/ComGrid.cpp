#include "ui/grid/ComGrid.h"

#include "db/Importes.h"

#include "foundation/TorRCom.h"
#include "reports/Report.h"

#include <QLocale>
#include <cmath>
#include <QRegularExpression>
#include <stdexcept>

namespace ComGrid {
namespace {

bool esLetraNombre(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '@' || c == '#' || c == '$'; }

// For each character of the statement: its parenthesis depth, or -1 inside a
// quoted text ('...' with doubled apostrophes), a [bracketed] name or a
// "quoted" name (an alias such as "Ref. d'obra" or "¿Pedido?").
std::vector<int> niveles(const QString& s) {
  std::vector<int> n(size_t(s.size()), 0);
  int depth = 0;
  bool texto = false, corchete = false, comillas = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (texto) {
      n[size_t(i)] = -1;
      if (c == '\'') {
        if (i + 1 < s.size() && s[i + 1] == '\'') {
          n[size_t(++i)] = -1;
        } else {
          texto = false;
        }
      }
      continue;
    }
    if (corchete) {
      n[size_t(i)] = -1;
      if (c == ']') corchete = false;
      continue;
    }
    if (comillas) {
      n[size_t(i)] = -1;
      if (c == '"') comillas = false;
      continue;
    }
    if (c == '"') {
      comillas = true;
      n[size_t(i)] = depth;
      continue;
    }
    if (c == '\'') {
      texto = true;
      n[size_t(i)] = -1;
      continue;
    }
    if (c == '[') {
      corchete = true;
      n[size_t(i)] = depth;
      continue;
    }
    if (c == ')') --depth;
    n[size_t(i)] = depth;
    if (c == '(') ++depth;
  }
  return n;
}

// Every position where `palabra` stands as a word at depth 0.
std::vector<qsizetype> apariciones(const QString& s, const QString& palabra, bool soloNivelCero = true,
                                   bool comoPalabra = true) {
  std::vector<qsizetype> out;
  if (palabra.isEmpty()) return out;
  const std::vector<int> n = niveles(s);
  qsizetype i = 0;
  while ((i = s.indexOf(palabra, i, Qt::CaseInsensitive)) >= 0) {
    bool ok = n[size_t(i)] >= 0 && (!soloNivelCero || n[size_t(i)] == 0);
    if (ok && comoPalabra) {
      if (i > 0 && esLetraNombre(s[i - 1]) && esLetraNombre(palabra.front())) ok = false;
      const qsizetype e = i + palabra.size();
      if (e < s.size() && esLetraNombre(s[e]) && esLetraNombre(palabra.back())) ok = false;
    }
    if (ok) out.push_back(i);
    ++i;
  }
  return out;
}

// First position of a text outside quotes (any depth); -1 when absent.
qsizetype fueraDeTextos(const QString& s, const QString& que, qsizetype desde = 0) {
  for (qsizetype p : apariciones(s, que, false, false))
    if (p >= desde) return p;
  return -1;
}

// First comma at the top level at or after `desde`.
qsizetype comaNivelCero(const QString& s, qsizetype desde) {
  const std::vector<int> n = niveles(s);
  for (qsizetype i = desde; i < s.size(); ++i)
    if (s[i] == ',' && n[size_t(i)] == 0) return i;
  return -1;
}

QString sinCorchetes(QString t) {
  t = t.trimmed();
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.mid(1, t.size() - 2);
  return t;
}

const CampoRs& campoDe(const std::vector<CampoRs>& campos, const QString& nombre) {
  for (const CampoRs& c : campos)
    if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return c;
  throw std::runtime_error(("El elemento no se encontró en la colección: " + nombre).toStdString());
}

bool esNumerico(int tipo) { return tipo == db::adSingle || tipo == db::adDouble || tipo == db::adCurrency; }
bool esFechaHora(int tipo) { return tipo == db::adDBDate || tipo == db::adDBTimeStamp; }

// First comma turned into a point.
QString comaAPunto(QString t) {
  const qsizetype c = t.indexOf(',');
  if (c >= 0) t[c] = '.';
  return t;
}

bool leeNumeroSql(const QString& n) {
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
  return re.match(n).hasMatch();
}

// The apostrophe rule of the filter cells: a text holding one loses its last
// character (an apostrophe typed at the end disappears at once).
void recortaApostrofo(CeldaFiltro& c) {
  if (c.texto.contains('\'')) c.texto.chop(1);
}

// Column map: for each recordset field its upper-case name and expression.
struct Mapa {
  QStringList nombres;
  QStringList expresiones;
};
Mapa mapaColumnas(const QString& cabeza, const std::vector<CampoRs>& campos) {
  Mapa m;
  QString lista = Mayusculas(ListaColumnas(cabeza));
  for (const CampoRs& c : campos) {
    const QString nombre = c.nombre.toUpper();
    const QString expr = ColumnaPorAlias(nombre, lista);
    m.nombres << nombre;
    m.expresiones << expr;
  }
  return m;
}

QString expresionDe(const Mapa& m, const QString& campo) {
  const int p = BuscarEnLista(m.nombres, campo.toUpper());
  const QString e = m.expresiones.value(p);
  if (e.isEmpty())
    throw std::runtime_error(("La columna no está en la lista de la sentencia: " + campo).toStdString());
  return e;
}

QString construye(const QString& cabeza, std::vector<CeldaFiltro>& celdas, const std::vector<CampoRs>& campos,
                  bool comoTexto) {
  const Mapa m = mapaColumnas(cabeza, campos);
  QStringList conds;
  for (CeldaFiltro& celda : celdas) {
    if (celda.texto.trimmed().isEmpty()) continue;
    recortaApostrofo(celda);
    const int tipo = campoDe(campos, celda.campo).tipo;
    QString expr = expresionDe(m, celda.campo);
    const QString& t = celda.texto;
    QString cond;
    if (!comoTexto) {
      expr = QuitarAgregado(expr);
      if (esNumerico(tipo)) {
        const QString n = QuitarPuntos(comaAPunto(t));
        if (leeNumeroSql(n)) {
          celda.texto = n;
          cond = expr + " >=" + n;
        }
      } else if (tipo == db::adDate) {
        cond = expr + " like " + db::quote(QString(t).replace('-', '/') + "%");
      } else if (esFechaHora(tipo)) {
        QDate d;
        if (LeeFecha(t, d)) cond = expr + " = " + db::dateLiteral(d);
      } else {
        cond = expr + " LIKE " + db::quote(t + "%");
      }
    } else {
      if (esNumerico(tipo)) {
        if (EsNumero(t)) {
          const QString e = "Cast(" + expr + " as VarChar) ";
          const QString n = QuitarPuntos(t);
          if (n != t) celda.texto = n;
          const QString p = comaAPunto(n);
          if (n.endsWith('0')) {
            const QString q = p.left(p.size() - 1);
            QStringList siguientes;
            for (char d = '1'; d <= '9'; ++d) siguientes << e + " like " + db::quote(q + QChar(d) + "%");
            cond = e + " like " + db::quote(q + "%") + " and not (" + siguientes.join(" or ") + ")";
          } else {
            cond = e + " like " + db::quote(p + "%");
          }
        }
      } else if (tipo == db::adDate) {
        QDate d;
        if (LeeFecha(t, d)) cond = expr + " like " + db::quote(QString(t).replace('-', '/') + "%");
      } else if (esFechaHora(tipo)) {
        QDate d;
        if (LeeFecha(t, d)) cond = expr + " = " + db::dateLiteral(d);
      } else {
        cond = expr + " LIKE " + db::quote(t + "%");
      }
    }
    if (!cond.isEmpty()) conds << cond;
  }
  return conds.join(" AND ");
}

}  // namespace

std::vector<CampoRs> CamposDe(const db::Recordset& rs) {
  std::vector<CampoRs> out;
  for (int i = 0; i < rs.fieldCount(); ++i) out.push_back({rs.field(i).name, rs.field(i).type});
  return out;
}

QString Mayusculas(const QString& s) {
  QString out = s;
  bool texto = false, nombre = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '\'' && !nombre) {
      texto = !texto;  // a doubled apostrophe closes and reopens at once
      continue;
    }
    if (s[i] == '"' && !texto) {
      nombre = !nombre;  // a "quoted" name stays as written, apostrophes included
      continue;
    }
    if (!texto && !nombre) out[i] = s[i].toUpper();
  }
  return out;
}

qsizetype PrimeraPalabra(const QString& s, const QString& palabra, qsizetype desde) {
  for (qsizetype p : apariciones(s, palabra))
    if (p >= desde) return p;
  return -1;
}

qsizetype UltimaPalabra(const QString& s, const QString& palabra) {
  const auto v = apariciones(s, palabra);
  return v.empty() ? -1 : v.back();
}

QString SinOrden(const QString& sentencia) {
  const QString u = Mayusculas(sentencia);
  for (qsizetype p : apariciones(u, QStringLiteral("ORDER"))) {
    if (QStringView(u).mid(p + 5).trimmed().startsWith(QLatin1String("BY"))) return sentencia.left(p).trimmed();
  }
  return sentencia.trimmed();
}

QString ConOrden(const QString& sentencia, const QString& orden) {
  QString s = SinOrden(sentencia);
  if (!orden.trimmed().isEmpty()) s += " ORDER BY " + orden.trimmed();
  return s;
}

QString ConstruirFiltro(const QString& sentencia, std::vector<CeldaFiltro>& celdas, const std::vector<CampoRs>& campos,
                        bool comparaTexto) {
  try {
    QString s = Mayusculas(sentencia);
    QString colaOrden, colaHaving, colaGroup;
    qsizetype p = UltimaPalabra(s, QStringLiteral("ORDER"));
    if (p >= 0) {
      colaOrden = s.mid(p);
      s = s.left(p);
    }
    const qsizetype w = UltimaPalabra(s, QStringLiteral("WHERE"));
    p = PrimeraPalabra(s, QStringLiteral("HAVING"));
    if (p >= 0 && p > w) {
      colaHaving = s.mid(p);
      s = s.left(p);
    }
    p = PrimeraPalabra(s, QStringLiteral("GROUP"));
    if (p >= 0 && p > w) {
      colaGroup = s.mid(p);
      s = s.left(p);
    }
    QString guardada;
    p = UltimaPalabra(s, QStringLiteral("WHERE"));
    if (p >= 0) {
      guardada = s.mid(p + 5).trimmed();
      s = s.left(p);
      const qsizetype dobles = fueraDeTextos(guardada, QStringLiteral("(("));
      if (dobles >= 0 && guardada.endsWith(QLatin1String("))"))) {
        guardada = guardada.left(dobles).trimmed();
        const qsizetype blanco = guardada.lastIndexOf(' ');
        if (blanco >= 0) guardada = guardada.left(blanco).trimmed();
      }
    }
    const QString condicion = comparaTexto ? ConstruirCondicionesTexto(s, celdas, campos)
                                           : ConstruirCondiciones(s, celdas, campos);
    QString r = s.trimmed();
    if (!guardada.isEmpty()) {
      r += " WHERE " + guardada;
      if (!condicion.isEmpty()) r += " and ((" + condicion + "))";
    } else if (!condicion.isEmpty()) {
      r += " where ((" + condicion + "))";
    }
    for (const QString* cola : {&colaGroup, &colaHaving, &colaOrden})
      if (!cola->isEmpty()) r += " " + cola->trimmed();
    return r;
  } catch (const std::exception&) {
    return {};
  }
}

QString ConstruirCondiciones(const QString& cabeza, std::vector<CeldaFiltro>& celdas,
                             const std::vector<CampoRs>& campos) {
  return construye(cabeza, celdas, campos, false);
}

QString ConstruirCondicionesTexto(const QString& cabeza, std::vector<CeldaFiltro>& celdas,
                                  const std::vector<CampoRs>& campos) {
  return construye(cabeza, celdas, campos, true);
}

QString ConstruirCondicionesRecordset(const QString& sentencia, const std::vector<CeldaFiltro>& celdas,
                                      const std::vector<CampoRs>& campos) {
  const QString lista = Mayusculas(ListaColumnas(sentencia));
  QStringList expresiones, nombres;
  qsizetype desde = 0;
  while (desde <= lista.size()) {
    qsizetype coma = comaNivelCero(lista, desde);
    const QString item = lista.mid(desde, coma < 0 ? -1 : coma - desde);
    expresiones << QuitarAlias(item);
    nombres << sinCorchetes(AliasColumna(item));
    if (coma < 0) break;
    desde = coma + 1;
  }
  QString out;
  bool primero = true;
  for (const CeldaFiltro& celda : celdas) {
    if (celda.texto.trimmed().isEmpty()) continue;
    const int tipo = campoDe(campos, celda.campo).tipo;
    const QString expr = expresiones.value(BuscarEnLista(nombres, celda.campo));
    if (!primero) out += " AND ";
    primero = false;
    const QString& t = celda.texto;
    if (tipo == db::adDouble) {
      out += expr + " >=" + db::quote(comaAPunto(t));
    } else if (tipo == db::adDate) {
      out += expr + " like " + db::quote(QString(t).replace('-', '/') + "%");
    } else if (tipo == db::adDBTimeStamp) {
      QDate d;
      if (!LeeFecha(t, d)) throw TorRCom::ErrorConversion();
      // the rows of that day, whatever their time
      out += "(" + expr + " >= " + db::dateLiteral(d) + " AND " + expr + " < " + db::dateLiteral(d.addDays(1)) + ")";
    } else {
      out += expr + " LIKE " + db::quote(t + "%");
    }
  }
  return out;
}

QString ListaColumnas(const QString& sentencia) {
  const QString u = Mayusculas(sentencia);
  const qsizetype from = PrimeraPalabra(u, QStringLiteral("FROM"));
  QString t = from >= 0 ? u.left(from) : u;
  const qsizetype sel = PrimeraPalabra(t, QStringLiteral("SELECT"));
  if (sel >= 0) t = t.mid(sel + 6);
  t = t.trimmed();
  qsizetype d = PrimeraPalabra(t, QStringLiteral("DISTINCTROW"));
  if (d >= 0) t = t.mid(d + 11).trimmed();
  d = PrimeraPalabra(t, QStringLiteral("DISTINCT"));
  if (d >= 0) t = t.mid(d + 8).trimmed();
  return t;
}

QString ColumnaPorAlias(const QString& nombre, QString& lista) {
  if (nombre.isEmpty()) return {};
  const QString n = nombre.toUpper();
  QString expr;
  qsizetype fin = -1;
  // " AS [NAME]" and " AS NAME": outside quotes, at the top level.
  for (const QString& marca : {" AS [" + n + "]", " AS " + n}) {
    for (qsizetype p : apariciones(lista, marca, true, marca.back() != ']')) {
      expr = lista.left(p).trimmed();
      fin = p + marca.size();
      break;
    }
    if (fin >= 0) break;
  }
  if (fin < 0) {
    const auto v = apariciones(lista, n, true, true);
    if (v.empty()) {
      // a name written as [NAME] without alias
      const auto w = apariciones(lista, "[" + n + "]", true, false);
      if (w.empty()) return {};
      fin = w.front() + n.size() + 2;
    } else {
      fin = v.front() + n.size();
    }
    expr = lista.left(fin).trimmed();
  }
  const qsizetype coma = comaNivelCero(lista, fin);
  lista = coma < 0 ? QString() : lista.mid(coma + 1);
  return expr;
}

QStringList ItemsColumnas(const QString& sentencia) {
  const QString u = Mayusculas(sentencia);
  const qsizetype sel = PrimeraPalabra(u, QStringLiteral("SELECT"));
  const qsizetype from = PrimeraPalabra(u, QStringLiteral("FROM"));
  if (sel < 0) return {};
  qsizetype ini = sel + 6;
  const qsizetype fin = from < 0 ? u.size() : from;
  for (const QString& k : {QStringLiteral("DISTINCTROW"), QStringLiteral("DISTINCT")}) {
    const qsizetype d = PrimeraPalabra(u, k, ini);
    if (d >= 0 && d < fin && QStringView(u).mid(ini, d - ini).trimmed().isEmpty()) ini = d + k.size();
  }
  const QString lista = sentencia.mid(ini, fin - ini);
  QStringList out;
  qsizetype desde = 0;
  while (true) {
    const qsizetype coma = comaNivelCero(lista, desde);
    out << lista.mid(desde, coma < 0 ? -1 : coma - desde).trimmed();
    if (coma < 0) break;
    desde = coma + 1;
  }
  return out;
}

QStringList NombresColumnas(const QString& sentencia) {
  QStringList out;
  for (const QString& item : ItemsColumnas(sentencia)) {
    QString nombre = AliasColumna(item);
    if (nombre == item) nombre = item.mid(item.lastIndexOf('.') + 1);
    nombre = sinCorchetes(nombre);
    if (nombre.size() >= 2 && nombre.front() == '"' && nombre.back() == '"') nombre = nombre.mid(1, nombre.size() - 2);
    out << nombre;
  }
  return out;
}

QSet<QString> CamposImporte(const QString& sentencia, const QStringList& campos) {
  QSet<QString> out;
  const QStringList items = ItemsColumnas(sentencia);
  if (items.isEmpty()) return out;
  const QStringList tablas = db::importes::tablasDe(sentencia);
  const QStringList nombres = NombresColumnas(sentencia);
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QString expresion = QuitarAlias(items[i]);
    if (expresion == QLatin1String("*") || expresion.endsWith(QLatin1String(".*"))) {
      for (const QString& c : campos)
        for (const QString& t : tablas)
          if (db::importes::esImporte(t, c)) out.insert(c.toLower());
    } else if (db::importes::esExpresionImporte(expresion, tablas)) {
      out.insert(nombres[i].toLower());
    }
  }
  return out;
}

QString QuitarAlias(const QString& item) {
  const qsizetype p = item.toUpper().indexOf(QLatin1String(" AS "));
  return (p < 0 ? item : item.left(p)).trimmed();
}

QString AliasColumna(const QString& item) {
  const qsizetype p = item.toUpper().indexOf(QLatin1String(" AS "));
  return (p < 0 ? item : item.mid(p + 4)).trimmed();
}

QString QuitarAgregado(const QString& expresion) {
  if (!expresion.startsWith(QLatin1String("MAX"), Qt::CaseInsensitive)) return expresion;
  const qsizetype cierre = expresion.lastIndexOf(')');
  if (cierre < 4) return expresion;
  return expresion.mid(4, cierre - 4);
}

QString QuitarPuntos(const QString& texto) {
  const qsizetype p = texto.indexOf('.');
  if (p < 0) return texto;
  return texto.left(p + 1) + QString(texto.mid(p + 1)).remove('.');
}

int ContarComas(const QString& texto) { return int(texto.count(',')); }

int BuscarEnLista(const QStringList& lista, const QString& nombre) {
  for (int i = 1; i < lista.size(); ++i)
    if (lista[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
  return 0;
}

QString QuitarCaracteres(const QString& texto, const QString& que, const QString& por) {
  if (que.isEmpty()) return texto;
  return QString(texto).replace(que, por);
}

QString QuitarComasComillas(const QString& texto) { return QString(texto).remove(',').remove('\''); }

bool EsNumero(const QString& texto) { return leeNumeroSql(QuitarPuntos(comaAPunto(texto.trimmed()))); }

bool LeeFecha(const QString& texto, QDate& fecha) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return false;
  int y = m.captured(3).toInt();
  if (m.captured(3).size() == 2) y += y < 30 ? 2000 : 1900;
  const QDate d(y, m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid() || d.year() <= 1900) return false;
  fecha = d;
  return true;
}

QString FormatoImporte(const db::Recordset& rs, int campo) {
  double total = 0;
  const long filas = rs.rowCount();
  if (filas > 0 && campo >= 0 && campo < rs.fieldCount()) {
    bool ok = false;
    const QVariant primero = rs.cell(0, campo);
    primero.toString().toDouble(&ok);
    if (primero.typeId() == QMetaType::Double || primero.typeId() == QMetaType::Int ||
        primero.typeId() == QMetaType::LongLong)
      ok = true;
    if (ok) {
      for (long f = 0; f < filas; ++f) {
        const QVariant v = rs.cell(f, campo);
        if (!v.isNull()) total += v.toDouble();  // a Null counts as 0
      }
    }
  }
  return ConMiles(total, 2);
}

QString ConMiles(double valor, int decimales) {
  // "#,##0.00" with the Spanish separators: a point every three digits, a decimal comma
  static const QLocale espanol(QLocale::Spanish, QLocale::Spain);
  return ConMiles(valor, decimales, espanol);
}

QString ConMiles(double valor, int decimales, const QLocale& regional) {
  QString t = QString::number(std::abs(valor), 'f', decimales);
  const qsizetype punto = t.indexOf('.');
  QString entera = punto < 0 ? t : t.left(punto);
  const QString fraccion = punto < 0 ? QString() : regional.decimalPoint() + t.mid(punto + 1);
  for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, regional.groupSeparator());
  const bool negativo = valor < 0 && t.contains(QRegularExpression("[1-9]"));
  return (negativo ? "-" : "") + entera + fraccion;
}

QString ConMascara(const QVariant& valor, const QString& mascara) {
  static const QRegularExpression soloDigitosYBlancos(QStringLiteral("^[# ]+$"));
  if (mascara.contains('#') && mascara.contains(' ') && soloDigitosYBlancos.match(mascara).hasMatch())
    return ConPatronDigitos(valor, mascara);
  return reports::formatValue(valor, mascara);
}

QString ConPatronDigitos(const QVariant& valor, const QString& patron) {
  if (!valor.isValid() || valor.isNull()) return {};
  const QString texto = valor.toString().trimmed();
  static const QRegularExpression entero(QStringLiteral("^\\d+$"));
  if (!entero.match(texto).hasMatch()) return valor.toString();
  QString digitos = texto;
  while (digitos.size() > 1 && digitos.startsWith('0')) digitos.remove(0, 1);
  if (digitos == QLatin1String("0")) digitos.clear();  // a zero shows no digit, as "#" masks do
  QString salida;
  qsizetype d = digitos.size();
  const qsizetype primera = patron.indexOf('#');
  for (qsizetype i = patron.size() - 1; i >= 0; --i) {
    const QChar c = patron[i];
    if (c != '#') {
      salida.prepend(c);
      continue;
    }
    if (i == primera) {
      salida.prepend(digitos.left(d));  // every digit left, at the first "#"
      d = 0;
    } else if (d > 0) {
      salida.prepend(digitos[--d]);
    }
  }
  return salida;
}

ColoresCabecera ColoresEsquema(int esquema, bool variante) {
  const QRgb blanco = qRgb(255, 255, 255);
  switch (esquema) {
    case 0:
    case 1: return {qRgb(122, 150, 223), blanco};
    case 2: return {variante ? qRgb(188, 203, 177) : qRgb(0, 128, 128), blanco};
    case 3: return {qRgb(122, 190, 185), blanco};
    case 4: return {qRgb(77, 148, 255), blanco};
    case 5: return {qRgb(248, 201, 252), qRgb(128, 128, 255)};
    default: return {qRgb(0, 0, 0), qRgb(0, 0, 0)};
  }
}

}  // namespace ComGrid
