#pragma once
// A window in the states a user meets besides the one it opens in: every
// button disabled, and every label the window's code writes a text into
// holding the longest text that code writes there. The texts are read from
// the program's sources: for a label, the longest text the code of its
// window's folder sets into a control or field of that name (a literal, or
// literals joined with values, each value ten characters); a label of errors
// the code fills only from data (a posting error read from the table of
// posting errors) gets the longest reason the posting code records, cut to
// what that table keeps, and is shown. A panel of a window's own status bar
// gets the longest text its window's file sets into that panel, or a name as
// long as a client's when only data goes there. Pon puts the window in that
// state; Quita gives every control back what it had.

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

#include "ui/controls/TnBotones.h"

#ifndef MORVAN_SOURCE_DIR
#error "MORVAN_SOURCE_DIR must name the source tree"
#endif

namespace estados_ventana {

// What the code sets into one name: its longest text, and whether it also
// sets a text read from data (no literal at all).
struct Texto {
  QString largo;
  bool deDatos = false;
};

// A value inside a text the code joins (a number, a code, a name).
inline const QString& valor() {
  static const QString v = QStringLiteral("0123456789");
  return v;
}

namespace detalle {

// The end of the C++ string or character literal that starts at `i`.
inline qsizetype finLiteral(const QString& s, qsizetype i) {
  const QChar q = s.at(i);
  for (++i; i < s.size(); ++i) {
    if (s.at(i) == '\\') ++i;
    else if (s.at(i) == q) return i + 1;
  }
  return s.size();
}

inline QString decodifica(const QString& cuerpo) {
  QString r;
  for (qsizetype i = 0; i < cuerpo.size(); ++i) {
    if (cuerpo.at(i) == '\\' && i + 1 < cuerpo.size()) {
      const QChar c = cuerpo.at(++i);
      r += c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c;
    } else {
      r += cuerpo.at(i);
    }
  }
  return r;
}

// The expression from `i` up to the `)` or `;` that closes it at depth 0.
inline QString expresion(const QString& s, qsizetype i, bool hastaParentesis) {
  int nivel = 0;
  const qsizetype ini = i;
  for (; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c == '"' || (c == '\'' && i > 0 && !s.at(i - 1).isLetterOrNumber())) {
      i = finLiteral(s, i) - 1;
    } else if (c == '(' || c == '[' || c == '{') {
      ++nivel;
    } else if (c == ')' || c == ']' || c == '}') {
      if (nivel == 0) return hastaParentesis && c == ')' ? s.mid(ini, i - ini) : QString();
      --nivel;
    } else if ((c == ';' || (c == ',' && hastaParentesis)) && nivel == 0) {
      return hastaParentesis && c == ';' ? QString() : s.mid(ini, i - ini);
    }
  }
  return {};
}

// The longest text an expression gives: the alternatives of a `?:` each on
// its own, the parts of a join together (a value between them as wide as
// valor()); empty when it holds no literal.
inline QString textoDe(QString e) {
  static const QRegularExpression arg(QStringLiteral(R"(\.arg\s*\()"));
  // The arguments of .arg() are values of the text's %1, %2...
  for (QRegularExpressionMatch m = arg.match(e); m.hasMatch(); m = arg.match(e)) {
    const qsizetype ini = m.capturedStart();
    const QString dentro = expresion(e, m.capturedEnd(), true);
    e.remove(ini, m.capturedLength() + dentro.size() + 1);
  }
  // A call is a value: the literals it is given are no part of the text.
  static const QRegularExpression llamada(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\()"));
  static const QStringList envuelven = {"QStringLiteral", "QLatin1String", "QString", "tr", "fromUtf8", "u8"};
  for (qsizetype desde = 0;;) {
    const QRegularExpressionMatch m = llamada.match(e, desde);
    if (!m.hasMatch()) break;
    if (envuelven.contains(m.captured(1))) {
      desde = m.capturedEnd();
      continue;
    }
    const QString dentro = expresion(e, m.capturedEnd(), true);
    qsizetype fin = m.capturedEnd() + dentro.size();
    // Its further arguments, to its closing parenthesis.
    while (fin < e.size() && e.at(fin) == ',') fin += expresion(e, fin + 1, true).size() + 1;
    e.replace(m.capturedStart(), fin + 1 - m.capturedStart(), QStringLiteral(" valor "));
    desde = m.capturedStart() + 7;
  }
  // The alternatives at depth 0.
  QStringList alternativas{QString()};
  int nivel = 0;
  for (qsizetype i = 0; i < e.size(); ++i) {
    const QChar c = e.at(i);
    if (c == '"') {
      const qsizetype f = finLiteral(e, i);
      alternativas.last() += e.mid(i, f - i);
      i = f - 1;
      continue;
    }
    if (c == '(' || c == '[') ++nivel;
    if (c == ')' || c == ']') --nivel;
    if (nivel == 0 && (c == '?' || (c == ':' && (i + 1 >= e.size() || e.at(i + 1) != ':') &&
                                    (i == 0 || e.at(i - 1) != ':')))) {
      if (c == '?') alternativas.last().clear();  // the condition
      alternativas << QString();
      continue;
    }
    alternativas.last() += c;
  }
  static const QRegularExpression envoltorios(
      QStringLiteral(R"(\b(QStringLiteral|QLatin1String|QString|tr|QObject::tr|QString::fromUtf8|u8|u|L)\b|[()+\s,])"));
  static const QRegularExpression porcentaje(QStringLiteral("%[1-9]"));
  QString mejor;
  for (const QString& a : alternativas) {
    QString texto;
    bool hayLiteral = false;
    QString resto;
    for (qsizetype i = 0; i < a.size(); ++i) {
      if (a.at(i) != '"') {
        resto += a.at(i);
        continue;
      }
      // A value joined before this literal.
      if (!QString(resto).remove(envoltorios).isEmpty()) texto += valor();
      resto.clear();
      const qsizetype f = finLiteral(a, i);
      texto += decodifica(a.mid(i + 1, f - i - 2));
      hayLiteral = true;
      i = f - 1;
    }
    if (!hayLiteral) continue;
    if (!QString(resto).remove(envoltorios).isEmpty()) texto += valor();
    texto.replace(porcentaje, valor());
    if (texto.size() > mejor.size()) mejor = texto;
  }
  return mejor;
}

inline QString clave(QString n) {
  if (n.startsWith(QLatin1String("m_"))) n = n.mid(2);
  while (n.endsWith('_')) n.chop(1);
  return n.toLower();
}

inline QString lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What each name (or "name[N]" for a panel of an array) is set to in a source.
inline void anota(const QString& fuente, QHash<QString, Texto>& r) {
  static const QRegularExpression setter(
      QStringLiteral(R"(\b([A-Za-z_]\w*)\s*(\[\s*\d+\s*\])?\s*(?:\(\s*\))?\s*(?:->|\.)\s*setText\s*\()"));
  static const QRegularExpression asignacion(QStringLiteral(R"((?:\.|->)\s*([A-Za-z_]\w*)\s*=(?!=))"));
  const auto suma = [&r](const QString& nombre, const QString& e) {
    Texto& t = r[nombre];
    const QString x = textoDe(e);
    if (x.isEmpty()) t.deDatos = true;
    if (x.size() > t.largo.size()) t.largo = x;
  };
  for (auto it = setter.globalMatch(fuente); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString e = expresion(fuente, m.capturedEnd(), true);
    const QString indice = QString(m.captured(2)).remove(' ');
    suma(clave(m.captured(1)) + indice, e);
  }
  for (auto it = asignacion.globalMatch(fuente); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    suma(clave(m.captured(1)), expresion(fuente, m.capturedEnd(), false));
  }
}

struct Fuentes {
  QHash<QString, QString> carpetaDe;  // class -> its folder's path
  QHash<QString, QString> archivoDe;  // class -> the .cpp defining its constructor
  QHash<QString, QHash<QString, Texto>> porCarpeta, porArchivo;
  QString errorContable;

  Fuentes() {
    const QString src = QStringLiteral(MORVAN_SOURCE_DIR "/src");
    static const QRegularExpression clase(QStringLiteral(R"(\bclass\s+([A-Za-z_]\w*)\s*(?:final\s*)?:)"));
    static const QRegularExpression ctor(QStringLiteral(R"(\b([A-Za-z_]\w*)::\1\s*\()"));
    QDirIterator d(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (d.hasNext()) {
      const QString ruta = d.next();
      const QString t = lee(ruta);
      const QString carpeta = QFileInfo(ruta).absolutePath();
      if (ruta.endsWith(QLatin1String(".h")))
        for (auto it = clase.globalMatch(t); it.hasNext();) carpetaDe.insert(it.next().captured(1), carpeta);
      else
        for (auto it = ctor.globalMatch(t); it.hasNext();) archivoDe.insert(it.next().captured(1), ruta);
    }
    // The longest reason the posting code records for an invoice it could
    // not post, cut to what the table of posting errors keeps.
    static const QRegularExpression anotaError(QStringLiteral(R"(\bAnotaErrorContable\s*\()"));
    static const QRegularExpression motivo(QStringLiteral(R"(CREATE TABLE ErrContables \([^;]*Motivo NVARCHAR\((\d+)\))"));
    const QRegularExpressionMatch col = motivo.match(lee(QStringLiteral(MORVAN_SOURCE_DIR "/data/scripsF/TablasEmpFac.sql")));
    const int ancho = col.hasMatch() ? col.captured(1).toInt() : 100;
    QDirIterator p(src + "/accounting/posting", {QStringLiteral("*.cpp")}, QDir::Files);
    while (p.hasNext()) {
      const QString t = lee(p.next());
      for (auto it = anotaError.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Its fourth argument, the reason.
        qsizetype i = m.capturedEnd();
        QString arg;
        for (int n = 0; n < 4 && i < t.size(); ++n) {
          arg = expresion(t, i, true);
          i += arg.size() + 1;
        }
        const QString x = textoDe(arg);
        if (x.size() > errorContable.size()) errorContable = x;
      }
    }
    errorContable = errorContable.left(ancho);
  }

  const QHash<QString, Texto>& textosCarpeta(const QString& carpeta) {
    auto it = porCarpeta.find(carpeta);
    if (it != porCarpeta.end()) return *it;
    QHash<QString, Texto> r;
    QDirIterator d(carpeta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    while (d.hasNext()) anota(lee(d.next()), r);
    return *porCarpeta.insert(carpeta, r);
  }

  const QHash<QString, Texto>& textosArchivo(const QString& archivo) {
    auto it = porArchivo.find(archivo);
    if (it != porArchivo.end()) return *it;
    QHash<QString, Texto> r;
    anota(lee(archivo), r);
    return *porArchivo.insert(archivo, r);
  }

  static QString nombreClase(const QObject* o) {
    return QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1);
  }

  // The nearest widget from `w` up whose class the program declares.
  const QWidget* propio(const QWidget* w) const {
    for (; w; w = w->parentWidget())
      if (carpetaDe.contains(nombreClase(w))) return w;
    return nullptr;
  }
};

inline Fuentes& fuentes() {
  static Fuentes f;
  return f;
}

// A label of errors (a posting error read from the table of them).
inline bool deError(const QString& clave) { return clave.contains(QLatin1String("err")); }

}  // namespace detalle

// The long text the window's code may show in `l`, or empty to leave it.
inline QString TextoLargo(const QLabel* l) {
  detalle::Fuentes& f = detalle::fuentes();
  const QString actual = l->text();
  // A panel of a window's own status bar, by its place in the bar.
  if (auto* barra = qobject_cast<const QStatusBar*>(l->parentWidget())) {
    const QWidget* dueno = f.propio(barra);
    if (!dueno) return {};
    const QString archivo = f.archivoDe.value(detalle::Fuentes::nombreClase(dueno));
    if (archivo.isEmpty()) return {};
    const QList<QLabel*> paneles = barra->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const QString indice = QStringLiteral("[%1]").arg(paneles.indexOf(const_cast<QLabel*>(l)));
    QString largo;
    bool deDatos = false;
    const QHash<QString, Texto>& textos = f.textosArchivo(archivo);
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
      if (it.key().endsWith(indice)) {
        deDatos = deDatos || it->deDatos;
        if (it->largo.size() > largo.size()) largo = it->largo;
      }
    // A name as long as a client's (forty-three letters).
    if (deDatos && largo.size() < 43) largo = QStringLiteral("TRANSPORTES Y MUDANZAS DEL NOROESTE ESPAÑA SL");
    return largo.size() > actual.size() ? largo : QString();
  }
  if (l->objectName().isEmpty() || l->objectName() == QLatin1String("Lblcaption")) return {};
  const QWidget* dueno = f.propio(l->parentWidget());
  if (!dueno) return {};
  const QString k = detalle::clave(l->objectName());
  const QHash<QString, Texto>& textos = f.textosCarpeta(f.carpetaDe.value(detalle::Fuentes::nombreClase(dueno)));
  const auto it = textos.find(k);
  if (it == textos.end()) return {};
  QString largo = it->largo;
  if (it->deDatos && largo.isEmpty() && detalle::deError(k)) largo = f.errorContable;
  return largo.size() > actual.size() ? largo : QString();
}

class Estados {
 public:
  // Every button of `ventana` disabled, every label with its long text; but
  // the labels inside `salvo` (a status bar another part of the program owns).
  void Pon(QWidget* ventana, const QWidget* salvo = nullptr) {
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
      if (!b->isEnabled()) continue;
      botones_.push_back({b, true});
      b->setEnabled(false);
    }
    for (TnBotSiga* b : ventana->findChildren<TnBotSiga*>()) {
      if (!b->Enabled()) continue;
      siga_.push_back({b, true});
      b->setEnabled_(false);
    }
    for (QLabel* l : ventana->findChildren<QLabel*>()) {
      if (!l->pixmap().isNull() || (salvo && salvo->isAncestorOf(l))) continue;
      // A label of errors is shown when there is one.
      const bool error = detalle::deError(detalle::clave(l->objectName()));
      if (!l->isVisibleTo(ventana) && !(error && l->parentWidget() && l->parentWidget()->isVisibleTo(ventana)))
        continue;
      const QString t = TextoLargo(l);
      if (t.isEmpty()) continue;
      textos_.push_back({l, l->text(), l->isVisibleTo(l->parentWidget())});
      l->setText(t);
      l->setVisible(true);
    }
  }

  void Quita() {
    for (auto& [l, t, visible] : textos_)
      if (l) {
        l->setText(t);
        l->setVisible(visible);
      }
    for (auto& [b, e] : siga_)
      if (b) b->setEnabled_(e);
    for (auto& [b, e] : botones_)
      if (b) b->setEnabled(e);
    textos_.clear();
    siga_.clear();
    botones_.clear();
  }

  // The labels given a long text, as "name: text".
  QStringList Textos() const {
    QStringList r;
    for (const auto& [l, t, visible] : textos_)
      if (l) r << (l->objectName().isEmpty() ? ajuste(l) : l->objectName()) + ": " + l->text();
    return r;
  }

 private:
  // A status bar's panel, by its place.
  static QString ajuste(const QLabel* l) {
    const QWidget* p = l->parentWidget();
    const int i = p ? int(p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).indexOf(const_cast<QLabel*>(l))) : -1;
    return (p ? p->objectName() : QString()) + QStringLiteral("[%1]").arg(i);
  }
  std::vector<std::tuple<QPointer<QLabel>, QString, bool>> textos_;
  std::vector<std::pair<QPointer<TnBotSiga>, bool>> siga_;
  std::vector<std::pair<QPointer<QAbstractButton>, bool>> botones_;
};

}  // namespace estados_ventana
