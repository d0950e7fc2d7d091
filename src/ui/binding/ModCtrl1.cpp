#include "ui/binding/ModCtrl1.h"

#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>

namespace {

enum class Clase { Ninguna, Letras, Fecha, Numero, CheckTn, CheckPlano, TextoPlano, Lista };

Clase claseDe(QWidget* w) {
  if (qobject_cast<TnControl::txtFec*>(w)) return Clase::Fecha;
  if (qobject_cast<TnControl::txtNum*>(w)) return Clase::Numero;
  if (qobject_cast<TnControl::txtLetras*>(w)) return Clase::Letras;
  if (qobject_cast<TnControl::TnEntrada*>(w)) return Clase::Ninguna;
  if (qobject_cast<TnControl::TnCheck*>(w)) return Clase::CheckTn;
  if (qobject_cast<QCheckBox*>(w)) return Clase::CheckPlano;
  if (qobject_cast<QComboBox*>(w)) return Clase::Lista;
  // A plain text box that belongs to another composite widget (a combo's
  // editor, a spin box) is not a control of the window.
  if (auto* e = qobject_cast<QLineEdit*>(w))
    if (!qobject_cast<QComboBox*>(e->parentWidget())) return Clase::TextoPlano;
  return Clase::Ninguna;
}

bool esCheck(Clase c) { return c == Clase::CheckTn || c == Clase::CheckPlano; }

QString prop(QWidget* w, const char* nombre) { return w->property(nombre).toString(); }

bool enContenedor(QWidget* ventana, QWidget* w, const QString& contenedor) {
  const QString c = contenedor.toUpper();
  if (ventana->objectName().toUpper() == c) return true;
  QWidget* p = w->parentWidget();
  return p && p->objectName().toUpper() == c;
}

// The code width of a list from its Tag: digits their value, "T" the whole
// entry (99), anything else 1.
int anchoLista(const QString& tag) {
  static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
  if (digitos.match(tag).hasMatch()) return std::min(tag.toInt(), 255);
  if (tag == QLatin1String("T")) return 99;
  return 1;
}

QStringList entradas(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

void ponTexto(QWidget* w, const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
}
QString texto(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return {};
}

QList<QWidget*> controles(QWidget* ventana, const QString& contenedor) {
  QList<QWidget*> out;
  for (QWidget* w : ventana->findChildren<QWidget*>())
    if (claseDe(w) != Clase::Ninguna && enContenedor(ventana, w, contenedor)) out << w;
  return out;
}

// What a control shows now, as compared between its load and its save: the
// text of a box, the mark of a check, the entry of a list.
QVariant mostrado(QWidget* w, Clase k) {
  if (esCheck(k)) return qobject_cast<QCheckBox*>(w)->isChecked();
  if (k == Clase::Lista) {
    auto* c = qobject_cast<QComboBox*>(w);
    return c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString();
  }
  return texto(w);
}

// The load kept on the window: each control what it showed once loaded, the
// window the row as it was read (every column of the statement, by name in
// upper case, per container and table).
const char* const kMostrado = "ModCtrl1Mostrado";
QByteArray claveFila(const QString& contenedor, const QString& tabla) {
  return "ModCtrl1Fila." + contenedor.toUpper().toUtf8() + "." + tabla.toUpper().toUtf8();
}

void guardaMostrado(QWidget* w) { w->setProperty(kMostrado, mostrado(w, claseDe(w))); }

QVariantMap filaLeida(QWidget* ventana, const QString& contenedor, const QString& tabla) {
  const QVariant f = ventana->property(claveFila(contenedor, tabla).constData());
  if (f.isValid()) return f.toMap();
  return ventana->property(claveFila(contenedor, QString()).constData()).toMap();
}

// A number box's value, read the one way (the box need not have been left):
// a whole number as such; a text that is no amount as typed, refused by the
// engine as it would the text.
QVariant valorDeNumero(const TnControl::txtNum* c) {
  const std::optional<double> v = TorRCom::LeeImporte(c->text(), c->decimales());
  if (!v) return c->text();
  if (*v == std::floor(*v) && std::fabs(*v) < 1e15) return qlonglong(*v);
  return *v;
}

// The bound value of a type code, as the parameter it is written with.
QVariant valorParametro(const QString& tipo, const QVariant& valor) {
  if (tipo == QLatin1String("D")) {
    const QDateTime f = TorRCom::FechaNoNula(valor);
    return f == TorRCom::FechaCero() ? db::emptyDate() : f.date();
  }
  if (tipo == QLatin1String("N")) {
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::LongLong) return valor;
    QVariant v = valor;
    const QString n = TorRCom::TextoNoNulo(ModSQL::NumeroSql(v, QStringLiteral(",")));
    bool ok = false;
    const qlonglong entero = n.toLongLong(&ok);
    if (ok) return entero;
    const double d = n.toDouble(&ok);
    if (ok) return d;
    return TorRCom::TextoNoNulo(valor);  // not a number: the engine refuses it as it would the text
  }
  return TorRCom::TextoNoNulo(valor);
}

}  // namespace

namespace ModSQL {

QString ValorEnListas(QString nombre, QString nombres, QString valores, bool soloPrimero) {
  const int punto = nombre.lastIndexOf('.');
  if (punto >= 0) nombre = nombre.mid(punto + 1);
  if (!nombres.contains(nombre)) return {};
  if (!nombres.contains(',') || !valores.contains(',')) return valores;
  nombres = nombres.trimmed();
  valores = valores.trimmed();
  if (!nombres.endsWith(',')) nombres += ',';
  if (!valores.endsWith(',')) valores += ',';
  const QStringList n = nombres.split(',');
  const QStringList v = valores.split(',');
  // The last piece after the final comma is empty in both lists.
  for (int i = 0; i + 1 < n.size(); ++i) {
    if (i + 1 >= v.size()) return {};
    if (n[i].trimmed() == nombre) return v[i].trimmed();
    if (soloPrimero) return {};
  }
  return {};
}

bool EsPrimeraDeLista(const QString& nombre, const QString& lista) {
  if (!lista.toUpper().contains(nombre.toUpper())) return false;
  const QString primera = lista.contains(',') ? lista.left(lista.indexOf(',')).trimmed() : lista.trimmed();
  return primera.compare(nombre, Qt::CaseInsensitive) == 0;
}

bool CargaControlesRs(QWidget* ventana, db::Recordset& rs, const QString& contenedor) {
  if (rs.eof()) return true;
  ModCtrl1::CargaControles(ventana, rs, contenedor, QString());
  return false;
}

bool CargaFormulario(QWidget* ventana, const QString& contenedor, const QString& sql, db::Connection& conexion,
                     const QString& tabla, bool limpiarSiNo, const db::Params& params) {
  RecordsetPtr rs = conexion.query(sql, params);
  const bool ninguna = rs->eof();
  if (!ninguna) ModCtrl1::CargaControles(ventana, *rs, contenedor, tabla);
  else if (limpiarSiNo) ModCtrl1::LimpiaControles(ventana, contenedor, true, false, tabla);
  return ninguna;
}

bool CargaFormularioCadena(QWidget* ventana, const QString& contenedor, const QString& sql, const QString& cadena,
                           const QString& tabla, bool limpiarSiNo, const db::Params& params) {
  RecordsetPtr rs;
  try {
    rs = db::pooled(cadena).query(sql, params);
  } catch (const db::Error& e) {
    MuestraErrorSentencia(e, sql);
    throw;
  }
  const bool ninguna = rs->eof();
  if (!ninguna) ModCtrl1::CargaControles(ventana, *rs, contenedor, tabla);
  else if (limpiarSiNo) ModCtrl1::LimpiaControles(ventana, contenedor, true, false, tabla);
  return ninguna;
}

}  // namespace ModSQL

namespace ModCtrl1 {

void CargaControles(QWidget* ventana, db::Recordset& rs, const QString& contenedor, const QString& tabla) {
  // The row as read, for the save to tell what this window changed from what
  // another workstation changed meanwhile.
  QVariantMap fila;
  for (int i = 0; i < rs.fieldCount(); ++i) fila.insert(rs.field(i).name.toUpper(), rs.value(i));
  ventana->setProperty(claveFila(contenedor, tabla).constData(), fila);
  for (QWidget* w : controles(ventana, contenedor)) {
    const Clase k = claseDe(w);
    const QString campo = prop(w, "DataField");
    if (esCheck(k)) {
      if (!campo.isEmpty()) {
        const QVariant v = rs.value(campo);
        if (rs.fieldIndex(campo) < 0) throw db::Error(db::kErrCommand, QString::fromUtf8("La consulta no tiene el campo: ") + campo);
        const bool marcado = TorRCom::TextoNoNulo(v).toUpper() == QLatin1String("S") ||
                             (v.typeId() == QMetaType::Bool && v.toBool()) ||
                             (!v.isNull() && v.toString() == QLatin1String("1"));
        if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(marcado);
        guardaMostrado(w);
      }
      w->setEnabled(true);
      continue;
    }
    if (k == Clase::Lista) {
      auto* c = qobject_cast<QComboBox*>(w);
      if (!campo.isEmpty()) {
        if (rs.fieldIndex(campo) < 0) throw db::Error(db::kErrCommand, QString::fromUtf8("La consulta no tiene el campo: ") + campo);
        c->setCurrentIndex(ModSQL::BuscaEnLista(entradas(c), TorRCom::TextoNoNulo(rs.value(campo)),
                                                std::uint8_t(anchoLista(prop(w, "Tag"))), false));
        guardaMostrado(w);
      }
      w->setEnabled(true);
      continue;
    }
    QString columna;
    if (tabla.isEmpty()) {
      if (campo.isEmpty()) continue;
      columna = campo;
    } else {
      if (k == Clase::TextoPlano) continue;
      columna = ModSQL::ValorEnListas(tabla.toUpper(), prop(w, "Tabla").toUpper(), campo.toUpper(), true);
      if (columna.isEmpty()) continue;
    }
    if (rs.fieldIndex(columna) < 0) throw db::Error(db::kErrCommand, QString::fromUtf8("La consulta no tiene el campo: ") + columna);
    const QVariant v = rs.value(columna);
    if (k == Clase::Fecha) {
      const QDateTime f = TorRCom::FechaNoNula(v);
      ponTexto(w, f == TorRCom::FechaCero() ? QString() : f.date().toString(QStringLiteral("dd/MM/yyyy")));
    } else if (k == Clase::Numero) {
      qobject_cast<TnControl::txtNum*>(w)->setValue(TorRCom::NumeroNoNulo(v).toDouble());
    } else {
      ponTexto(w, TorRCom::TextoNoNulo(v));
    }
    guardaMostrado(w);
    w->setEnabled(true);
  }
}

void LimpiaControles(QWidget* ventana, const QString& contenedor, bool habilitado, bool conservar,
                     const QString& tabla) {
  // The record shown goes: what is saved next is compared with no load.
  const QByteArray prefijo = claveFila(contenedor, QString());
  for (const QByteArray& p : ventana->dynamicPropertyNames())
    if (p.startsWith(prefijo)) ventana->setProperty(p.constData(), QVariant());
  for (QWidget* w : controles(ventana, contenedor)) {
    w->setProperty(kMostrado, QVariant());
    const Clase k = claseDe(w);
    if (k == Clase::CheckPlano) continue;  // plain check boxes are loaded and saved, never cleared
    if (tabla.isEmpty()) {
      if (prop(w, "DataField").isEmpty()) continue;
    } else {
      if (k == Clase::Lista || k == Clase::TextoPlano) continue;
      if (!ModSQL::EsPrimeraDeLista(tabla, prop(w, "Tabla"))) continue;
    }
    switch (k) {
      case Clase::TextoPlano:
      case Clase::Fecha:
        if (!conservar) ponTexto(w, QString());
        break;
      case Clase::Numero:
        if (!conservar) qobject_cast<TnControl::txtNum*>(w)->setValue(0);
        break;
      case Clase::Letras: {
        if (!conservar) ponTexto(w, QString());
        const QString defecto = prop(w, "ValorDefecto");
        if (!defecto.isEmpty()) ponTexto(w, defecto);
        break;
      }
      case Clase::Lista:
        if (prop(w, "Tag") != QLatin1String("N")) qobject_cast<QComboBox*>(w)->setCurrentIndex(-1);
        break;
      default: break;  // TnCheck keeps its value
    }
    w->setEnabled(habilitado);
  }
}

}  // namespace ModCtrl1

namespace {

// One column of a save: its value and the control that shows it (none for
// an extra column).
struct ColumnaGrabada {
  QString columna;
  QVariant valor;
  QWidget* control = nullptr;
};

std::vector<ColumnaGrabada> columnasGrabacion(QWidget* ventana, const QString& contenedor, const QString& tabla,
                                              const QVector<ModCtrl1::CampoExtra>& extras, bool porListas) {
  std::vector<ColumnaGrabada> r;
  QWidget* w = nullptr;
  auto anade = [&](const QString& columna, const QString& tipo, const QVariant& valor) {
    r.push_back({columna, valorParametro(tipo, valor), w});
  };
  for (QWidget* control : controles(ventana, contenedor)) {
    w = control;
    const Clase k = claseDe(w);
    const QString campo = prop(w, "DataField");
    if (esCheck(k)) {
      if (campo.isEmpty()) continue;
      const bool marcado = qobject_cast<QCheckBox*>(w)->isChecked();
      if (prop(w, "Tag") == QLatin1String("S")) anade(campo, "C", marcado ? "S" : "N");
      else anade(campo, "N", marcado ? 1 : 0);
      continue;
    }
    if (k == Clase::Lista) {
      if (campo.isEmpty()) continue;
      auto* c = qobject_cast<QComboBox*>(w);
      const int n = anchoLista(prop(w, "Tag"));
      const QString entrada = c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString();
      anade(campo, "C", n == 99 ? entrada : TorRCom::CortaTexto(entrada, n));
      continue;
    }
    QString columna;
    if (porListas) {
      if (k == Clase::TextoPlano) continue;
      columna = ModSQL::ValorEnListas(tabla.toUpper(), prop(w, "Tabla").toUpper(), campo.toUpper(), false);
      if (columna.isEmpty()) continue;
    } else {
      if (campo.isEmpty()) continue;
      columna = campo.section(',', 0, 0);
    }
    const QString tipo = k == Clase::Fecha ? "D" : k == Clase::Numero ? "N" : "C";
    anade(columna, tipo, k == Clase::Numero ? valorDeNumero(qobject_cast<TnControl::txtNum*>(w)) : QVariant(texto(w)));
  }
  w = nullptr;
  for (const ModCtrl1::CampoExtra& e : extras)
    if (!e.nombre.isEmpty()) anade(e.nombre, e.tipo, e.valor);
  if (r.empty()) throw db::Error(db::kErrCommand, "No hay columnas que grabar en " + tabla);
  return r;
}

}  // namespace

namespace ModCtrl1 {

db::Record RegistroGrabacion(QWidget* ventana, const QString& contenedor, const QString& tabla,
                             const QVector<CampoExtra>& extras, bool porListas) {
  db::Record r;
  for (const ColumnaGrabada& c : columnasGrabacion(ventana, contenedor, tabla, extras, porListas))
    r.emplace_back(c.columna, c.valor);
  return r;
}

Sentencia SentenciaGrabacion(QWidget* ventana, const QString& contenedor, bool insertando, const QString& tabla,
                             const QVector<CampoExtra>& extras, const QString& condicion,
                             const db::Params& paramsCondicion, bool porListas) {
  QStringList columnas;
  db::Params valores;
  for (const auto& [c, v] : RegistroGrabacion(ventana, contenedor, tabla, extras, porListas)) {
    columnas << c;
    valores << v;
  }

  Sentencia s;
  if (insertando) {
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    s.sql = "INSERT INTO " + tabla + " (" + columnas.join(',') + ") VALUES (" + marcas.join(',') + ")";
    s.params = valores;
  } else {
    QStringList pares;
    for (const QString& c : columnas) pares << c + " = ?";
    s.sql = "UPDATE " + tabla + " SET " + pares.join(',');
    s.params = valores;
    if (!condicion.isEmpty()) {
      s.sql += " Where " + condicion;
      s.params += paramsCondicion;
    }
  }
  return s;
}

db::RecordSave GuardaRegistro(QWidget* ventana, const QString& contenedor, const QString& tabla,
                              const QVector<CampoExtra>& extras, const QString& condicion,
                              const db::Params& paramsCondicion, db::Connection& conexion, bool porListas) {
  const std::vector<ColumnaGrabada> columnas = columnasGrabacion(ventana, contenedor, tabla, extras, porListas);
  QVariantMap fila = filaLeida(ventana, contenedor, tabla);
  // What this window changed since it loaded the row: a control that shows
  // what it showed then, or an extra column equal to the row as read, is left
  // as stored.
  db::Record leida, editada;
  for (const ColumnaGrabada& c : columnas) {
    const QString clave = c.columna.toUpper();
    bool cambiada = true;
    if (c.control) {
      const QVariant antes = c.control->property(kMostrado);
      const QVariant ahora = mostrado(c.control, claseDe(c.control));
      // Loaded empty (a number box: zero) and showing what that stands for.
      const QString vacio = prop(c.control, "ValorDeVacio");
      const QString cargado = antes.toString().trimmed();
      const bool vacioCargado = cargado.isEmpty() || (claseDe(c.control) == Clase::Numero &&
                                                      TorRCom::LeeImporte(cargado, 15).value_or(0.0) == 0);
      cambiada = !antes.isValid() ||
                 (antes != ahora && !(!vacio.isEmpty() && vacioCargado && ahora.toString().trimmed() == vacio));
    } else if (fila.contains(clave)) {
      cambiada = !db::sameValue(c.valor, fila.value(clave));
    }
    if (!cambiada) continue;
    editada.emplace_back(c.columna, c.valor);
    if (fila.contains(clave)) leida.emplace_back(c.columna, fila.value(clave));
  }
  // The record's identity as loaded: another record made under its number
  // since is not the one this window shows.
  const QString identidad = db::identityColumn(tabla);
  if (!identidad.isEmpty()) {
    if (!fila.contains(identidad.toUpper()))
      throw db::Error(db::kErrCommand, "La carga de " + tabla + " no leyó su identidad (" + identidad + ")");
    leida.emplace_back(identidad, fila.value(identidad.toUpper()));
  }
  const db::RecordKey clave{tabla, condicion.isEmpty() ? QStringLiteral("1 = 1") : condicion, paramsCondicion};
  db::RecordSave r;
  if (editada.empty()) {
    const db::Record ahora = db::readRecord(conexion, clave, {identidad.isEmpty() ? QStringLiteral("1") : identidad});
    if (ahora.empty()) {
      r.outcome = db::RecordSave::Missing;
    } else if (!identidad.isEmpty() && !db::sameValue(ahora.front().second, db::recordValue(leida, identidad))) {
      r.outcome = db::RecordSave::Missing;
      r.replaced = true;
    }
  } else {
    r = db::saveRecord(conexion, clave, leida, editada);
  }
  if (r.outcome == db::RecordSave::Conflict) {
    // The refusal names the boxes as the window captions them.
    std::vector<std::pair<QString, QString>> titulos;
    for (const ColumnaGrabada& c : columnas)
      if (const QString t = Mutilidades::EtiquetaDe(c.control); !t.isEmpty()) titulos.emplace_back(c.columna, t);
    r.conflicts = db::captionsOf(r.conflicts, titulos);
  }
  if (r.outcome == db::RecordSave::Written || r.outcome == db::RecordSave::Unchanged) {
    // Saved: the window now shows the row as stored, the base of its next save.
    for (const auto& [col, v] : r.stored) fila.insert(col.toUpper(), v);
    ventana->setProperty(claveFila(contenedor, tabla).constData(), fila);
    for (const ColumnaGrabada& c : columnas)
      if (c.control) guardaMostrado(c.control);
  }
  return r;
}

db::RecordSave GrabaControles(QWidget* ventana, const QString& contenedor, bool insertando, const QString& tabla,
                              const QVector<CampoExtra>& extras, const QString& condicion,
                              const db::Params& paramsCondicion, db::Connection& conexion, bool porListas) {
  if (!insertando)
    return GuardaRegistro(ventana, contenedor, tabla, extras, condicion, paramsCondicion, conexion, porListas);
  const Sentencia s =
      SentenciaGrabacion(ventana, contenedor, insertando, tabla, extras, condicion, paramsCondicion, porListas);
  conexion.execute(s.sql, s.params);
  db::RecordSave r;
  r.outcome = db::RecordSave::Written;
  return r;
}

db::RecordSave GrabaControlesCadena(QWidget* ventana, const QString& contenedor, bool insertando,
                                    const QString& tabla, const QVector<CampoExtra>& extras,
                                    const QString& condicion, const db::Params& paramsCondicion,
                                    const QString& cadena, bool porListas) {
  try {
    return GrabaControles(ventana, contenedor, insertando, tabla, extras, condicion, paramsCondicion,
                          db::pooled(cadena), porListas);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    throw;
  }
}

db::Record IdentidadCargada(QWidget* ventana, const QString& contenedor, const QString& tabla) {
  const QString identidad = db::identityColumn(tabla);
  const QVariantMap fila = filaLeida(ventana, contenedor, tabla);
  if (identidad.isEmpty() || !fila.contains(identidad.toUpper())) return {};
  return {{identidad, fila.value(identidad.toUpper())}};
}

QString TextoRechazo(const QString& registro, const db::RecordSave& r) {
  if (r.outcome == db::RecordSave::Missing) return db::textoRegistroDesaparecido(registro, r);
  if (r.outcome == db::RecordSave::Conflict) return db::textoModificadoPorOtro(registro, r.conflicts);
  return {};
}

}  // namespace ModCtrl1
