#include "traffic/vehicledata/ImportaTasas.h"

#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "traffic/vehicledata/XmlArbol.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int kCritico = 16;
constexpr int kInfo = 64;

const QString kNoExiste = QStringLiteral("Imposible continuar con la operacion");
const QString kEstructura = QStringLiteral("Error en la estructura del fichero, imposible importar.");
const QString kCeros = QStringLiteral("000000000000");

[[noreturn]] void tiposNoCoinciden() { throw db::Error(13, QStringLiteral("No coinciden los tipos")); }

// A whole number of a field; blank is 0; anything else not a number fails.
int entero(const QString& v, int minimo = -2147483647, int maximo = 2147483647) {
  const QString t = v.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d)) tiposNoCoinciden();
  const double n = std::nearbyint(d);
  if (n < minimo || n > maximo) throw db::Error(6, QStringLiteral("Desbordamiento"));
  return int(n);
}
// An amount with "." as the decimal separator.
double importe(const QString& v) {
  bool ok = false;
  const double d = v.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d)) tiposNoCoinciden();
  return d;
}
// A date written yyyymmdd; an invalid date when it is not one.
QDate fecha(const QString& t) {
  static const QRegularExpression ocho(QStringLiteral("^\\d{8}$"));
  if (!ocho.match(t).hasMatch()) return {};
  return QDate::fromString(t, QStringLiteral("yyyyMMdd"));
}

QString listaAnteriores(const QString& lista) {
  return QStringLiteral("Las siguientes tasas han sido importadas con anterioridad.\n") + lista +
         "\nSi desea volver a importarlas debe borrarlas antes.";
}

using Mensajes = std::vector<std::pair<QString, int>>;
void muestra(const Mensajes& m) {
  for (const auto& [texto, estilo] : m) ModMsgBox::MuestraMensaje(texto, estilo);
}

}  // namespace

QString frmImpTasasLogica::FormatoImporte(double v) {
  QString t = QString::number(std::fabs(v), 'f', 2);
  QString entera = t.left(t.size() - 3);
  for (int i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, '.');
  return (v < 0 && t != "0.00" ? "-" : "") + entera + "," + t.right(2);
}

QString frmImpTasasLogica::GeneraReferencia() const {
  return "TN" + reloj().toString(QStringLiteral("yyMMddHHmm"));
}

QString frmImpTasasLogica::CompruebaAutoliquidacion(const QString& numero) {
  if (c_.query(QStringLiteral("SELECT Fic_Autoli FROM FicTasas WHERE Fic_Autoli = ?"), {numero})->eof()) return {};
  return QStringLiteral(
      "El fichero ya ha sido importado con anterioridad.\nDebe borrar los datos si desea volver a traspasarlo.\n");
}

bool frmImpTasasLogica::CompruebaTasa(const QString& tasa, QString& lista) {
  if (c_.query(QStringLiteral("SELECT Fic_Tasa FROM FicTasas WHERE Fic_Tasa = ?"), {tasa})->eof()) return true;
  lista += "    " + tasa + "\n";
  return false;
}

int frmImpTasasLogica::UltimaLinea(const QString& numero) {
  auto rs = c_.query(QStringLiteral("SELECT MAX(Fic_Lin) FROM FicTasas WHERE Fic_Autoli = ?"), {numero});
  return rs->eof() || rs->value(0).isNull() ? 0 : rs->value(0).toInt();
}

void frmImpTasasLogica::GrabaTasa(const QString& autoli, int lin, const QDate& fec, const QString& tasa, int grupo,
                                  const QString& tipo, int grupoA, const QString& tipoA, double imp) {
  if (lin > 32767) throw db::Error(6, QStringLiteral("Desbordamiento"));
  c_.execute(QStringLiteral("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, "
                            "Fic_GrupoA, Fic_TipoA, Fic_Importe, Fic_Expe) VALUES (?,?,?,?,?,?,?,?,?,0)"),
             {autoli, lin, fec, tasa.trimmed(), grupo, tipo, grupoA, tipoA, imp});
  ++importadas_;
  total_ += imp;
}

void frmImpTasasLogica::ImportaFichero(const QString& ruta) {
  const QString fin = ruta.right(3).toUpper();
  if (fin == "TXT")
    ImportaTxt(ruta);
  else if (fin == "XML")
    ImportaXml(ruta);
}

bool frmImpTasasLogica::ImportaTxt(const QString& ruta) {
  importadas_ = 0;
  total_ = 0;
  if (!QFileInfo(ruta).isFile()) {
    ModMsgBox::MuestraMensaje(kNoExiste, kInfo);
    return false;
  }
  try {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw db::Error(53, QStringLiteral("No se encontró el archivo"));
    QStringList lineas;
    // Read line by line to the end of the file or to an empty line, which
    // ends the reading too; what the lines hold counted against the budget.
    // A line longer than any of the format's is no line of it.
    constexpr qint64 kLineaMaxima = 4096, kBloque = 32;
    qint64 gastado = 0;
    for (int numero = 1; !f.atEnd(); ++numero) {
      QByteArray b = f.readLine(kLineaMaxima + 2);
      const bool entera = b.endsWith('\n') || f.atEnd();
      if (b.endsWith('\n')) b.chop(1);
      if (b.endsWith('\r')) b.chop(1);
      if (!entera || b.size() > kLineaMaxima) {
        ModMsgBox::MuestraMensaje(kEstructura, kCritico);
        return false;
      }
      if (b.isEmpty()) break;
      if (b.contains('\0')) {
        ModMsgBox::MuestraMensaje(QString::fromUtf8("La línea ") + QString::number(numero) +
                                      QString::fromUtf8(" del fichero contiene el carácter NUL, que no se puede "
                                                        "guardar.\n") + kEstructura,
                                  kCritico);
        return false;
      }
      gastado += kBloque + qint64(sizeof(QString)) + b.size() * 2;
      if (gastado > presupuesto_) {
        ModMsgBox::MuestraMensaje(QString::fromUtf8("El fichero ") + QFileInfo(ruta).fileName() +
                                      QString::fromUtf8(" es demasiado grande para leerlo (") +
                                      QString::number(presupuesto_ / (1024 * 1024)) + " MB)",
                                  kCritico);
        return false;
      }
      lineas << ansi::decode(b);
    }
    if (lineas.isEmpty()) return true;
    // The structure of every header before anything is written.
    for (int i = 0; i < lineas.size(); ++i) {
      const QString& l = lineas[i];
      if (i == 0 && l.size() != 42) {
        ModMsgBox::MuestraMensaje(kEstructura, kCritico);
        return false;
      }
      if (l.size() == 42) {
        if (!fecha(l.mid(12, 8)).isValid()) {
          ModMsgBox::MuestraMensaje(kEstructura, kCritico);
          return false;
        }
        entero(l.mid(39, 3));
      }
    }
    // Headers without a number of their own take the reference of this run.
    const QString referencia = GeneraReferencia();
    QString lista;
    {
      db::Transaction t(c_);
      c_.lockNumbering(QStringLiteral("FicTasas"));
      // Every self-assessment of the file, not only the first.
      for (const QString& l : lineas)
        if (l.size() == 42 && l.left(12) != kCeros) {
          const QString m = CompruebaAutoliquidacion(l.left(12));
          if (!m.isEmpty()) {
            t.rollback();
            ModMsgBox::MuestraMensaje(m, kCritico);
            return false;
          }
        }
      QString autoli;
      QDate fec;
      int lin = 0;
      for (const QString& l : lineas) {
        if (l.size() == 42) {
          autoli = l.left(12) == kCeros ? referencia : l.left(12);
          fec = fecha(l.mid(12, 8));
          lin = UltimaLinea(autoli);
          continue;
        }
        ++lin;
        const QString tasa = l.left(12).trimmed();
        if (!CompruebaTasa(tasa, lista)) continue;
        const QString d = l.left(29);
        GrabaTasa(autoli, lin, fec, tasa, entero(d.mid(12, 2)), d.mid(14, 2).trimmed(), entero(d.mid(16, 2), -32768, 32767),
                  d.mid(18, 2).trimmed(), importe(d.mid(20, 9)));
      }
      t.commit();
    }
    if (!lista.isEmpty()) {
      ModMsgBox::MuestraMensaje(listaAnteriores(lista), kInfo);
      return true;
    }
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El proceso de importación ha terminado satisfactoriamente\nSe han "
                                                "Importado ") +
                                  QString::number(importadas_) + " Tasas. \nImporte de las tasas: " +
                                  FormatoImporte(TorRCom::Redondea(total_, 2)) + "\n",
                              kInfo);
    return true;
  } catch (const db::Error& e) {
    importadas_ = 0;
    total_ = 0;
    ModMsgBox::MuestraMensaje(QString::number(e.number()) + "  " + e.description(), kCritico);
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El proceso de importación no ha terminado satisfactoriamente"),
                              kInfo);
    return false;
  }
}

void frmImpTasasLogica::ImportaXml(const QString& ruta) {
  importadas_ = 0;
  total_ = 0;
  if (!QFileInfo(ruta).isFile()) {
    ModMsgBox::MuestraMensaje(kNoExiste, kInfo);
    return;
  }
  Mensajes mensajes;  // shown after the transaction ends
  try {
    const xmlarbol::Nodo raiz = xmlarbol::Lee(ruta, presupuesto_);
    if (raiz.nombre != "FICHERO_MULTITASA") {
      ModMsgBox::MuestraMensaje(kEstructura, kCritico);
      return;
    }
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("FicTasas"));
    QDate fec;
    QString numero;
    std::function<void(const xmlarbol::Nodo&, QString&)> tasas = [&](const xmlarbol::Nodo& n, QString& lista) {
      for (const auto& h : n.hijos) {
        const QString nom = h.nombre.toUpper();
        if (nom == "TASAS") {
          tasas(h, lista);
        } else if (nom == "TASA") {
          QString num, tipo1, grupo1, grupo2, tipo2, cuantia;
          for (const auto& x : h.hijos) {
            const QString k = x.nombre.toUpper();
            if (k == "NUMERO_TASA") num = x.texto.trimmed();
            else if (k == "GRUPO1") grupo1 = x.texto;
            else if (k == "TIPO1") tipo1 = x.texto.trimmed();
            else if (k == "GRUPO2") grupo2 = x.texto;
            else if (k == "TIPO2") tipo2 = x.texto;
            else if (k == "CUANTIA") cuantia = x.texto;
          }
          const int g1 = entero(grupo1, 0, 255), g2 = entero(grupo2, -32768, 32767), t2 = entero(tipo2, 0, 255);
          const double imp = cuantia.trimmed().isEmpty() ? 0.0 : importe(cuantia);
          if (!CompruebaTasa(num, lista)) continue;
          GrabaTasa(numero, UltimaLinea(numero) + 1, fec, num, g1, tipo1, g2, QString::number(t2), imp);
        }
      }
    };
    std::function<void(const xmlarbol::Nodo&)> autoliquidacion = [&](const xmlarbol::Nodo& a) {
      QString pendiente;
      for (const auto& h : a.hijos) {
        if (!pendiente.isEmpty()) break;
        const QString nom = h.nombre.toUpper();
        if (nom == "NUM_AUTOLIQUIDACION") {
          numero = h.texto.trimmed().toUpper();
          pendiente = CompruebaAutoliquidacion(numero);
        } else if (nom == "TASAS") {
          QString lista;
          tasas(h, lista);
          if (!lista.isEmpty()) mensajes.emplace_back(listaAnteriores(lista), kInfo);
        } else if (nom == "AUTOLIQUIDACION") {
          const QString antes = numero;
          autoliquidacion(h);
          numero = antes;
        }
      }
      if (!pendiente.isEmpty()) mensajes.emplace_back(pendiente, kInfo);
    };
    std::function<void(const xmlarbol::Nodo&)> busca = [&](const xmlarbol::Nodo& n) {
      for (const auto& h : n.hijos) {
        if (h.nombre.toUpper() == "AUTOLIQUIDACION")
          autoliquidacion(h);
        else
          busca(h);
      }
    };
    for (const auto& h : raiz.hijos) {
      if (h.nombre == "FECHA") {
        fec = fecha(h.texto.trimmed());
        if (!fec.isValid()) tiposNoCoinciden();
      } else if (h.nombre == "AUTOLIQUIDACIONES") {
        busca(h);
      }
    }
    t.commit();
  } catch (const db::Error& e) {
    importadas_ = 0;
    total_ = 0;
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Se ha producido un error: ") + e.description(), kInfo);
    return;
  }
  muestra(mensajes);
  if (importadas_ > 0)
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El proceso de importación ha terminado.\nSe han importado ") +
                                  QString::number(importadas_) + " Tasas.\nImporte de las tasas: " +
                                  FormatoImporte(TorRCom::Redondea(total_, 2)) + "\n",
                              kInfo);
}
