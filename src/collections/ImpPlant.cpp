#include "files/FalloFichero.h"
#include "files/Escritura.h"
#include "collections/ImpPlant.h"

#include "collections/Formatfac.h"
#include "collections/Formatrec.h"
#include "collections/Matricial.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "output/TextoPlano.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace ImpPlant {

namespace {

QString recorta(const QString& t) { return TorRCom::detail::recorta(t); }

// Leading digits of a text as a number (0 when none).
int valorInicial(const QString& t) {
  const QString s = recorta(t);
  qsizetype i = 0;
  while (i < s.size() && s.at(i).isDigit()) ++i;
  return s.left(i).toInt();
}

// Asks for a prompt marker's value; a cancelled prompt gives the empty text.
QString pregunta(const QString& prompt, bool fecha, int ancho) {
  seam::Request r;
  r.kind = seam::Request::Kind::Input;
  r.text = prompt;
  r.title = MMain::NombreEjecutable;
  ui::msgbox::Detalle d;
  d.ventana = ui::msgbox::Detalle::Ventana::FrmPedir_E;
  d.tipo = fecha ? 6 : 0;
  d.longitud = ancho;
  const seam::Answer a = ui::msgbox::pregunta(r, d);
  return a.accepted ? a.text : QString();
}

QDate leeFecha(const QString& t) {
  const QString s = recorta(t);
  for (const char* f : {"d/M/yyyy", "d/M/yy", "d-M-yyyy", "d-M-yy", "d.M.yyyy", "yyyy-MM-dd"}) {
    QDate d = QDate::fromString(s, QLatin1String(f));
    if (d.isValid()) {
      if (QLatin1String(f).endsWith(QLatin1String("yy")) && !QLatin1String(f).endsWith(QLatin1String("yyyy")))
        d = d.addYears(d.year() < 1930 ? 100 : 0);
      return d;
    }
  }
  return {};
}

// Digits with the thousands dot.
QString conMiles(const QString& entera) {
  QString r;
  for (qsizetype i = 0; i < entera.size(); ++i) {
    if (i > 0 && (entera.size() - i) % 3 == 0) r += '.';
    r += entera.at(i);
  }
  return r;
}

// Masks of "#" digits with up to `decimales` decimals, no trailing zeros and no
// leading zero ("###.##", "###,###,###.##", "##,##0.###"...).
QString mascara(double valor, int decimales, bool miles, bool ceroInicial) {
  const double r = TorRCom::Redondea(valor, std::uint8_t(decimales));
  QString t = QString::number(std::fabs(r), 'f', decimales);
  QString entera = t, fraccion;
  if (decimales > 0) {
    entera = t.section('.', 0, 0);
    fraccion = t.section('.', 1);
    while (fraccion.endsWith('0')) fraccion.chop(1);
  }
  if (entera == QLatin1String("0") && !ceroInicial) entera.clear();
  QString s = miles ? conMiles(entera) : entera;
  if (!fraccion.isEmpty()) s += ',' + fraccion;
  if (r < 0 && !s.isEmpty()) s.prepend('-');
  return s;
}

bool esTexto(int tipo) {
  switch (tipo) {
    case db::adChar:
    case db::adWChar:
    case db::adVarChar:
    case db::adLongVarChar:
    case db::adVarWChar:
    case db::adLongVarWChar:
      return true;
    default:
      return false;
  }
}

// Prompt markers of a line, left to right.
QString pasoPreguntas(const QString& linea) {
  QString resto = linea, r;
  for (;;) {
    const qsizetype abre = resto.indexOf('<');
    const qsizetype cierra = abre < 0 ? -1 : resto.indexOf('>', abre);
    // Without "<", or with its ">" missing, the rest is copied as it is.
    if (abre < 0 || cierra < 0) return r + resto;
    r += resto.left(abre);
    const QString marcador = resto.mid(abre + 1, cierra - abre - 1);
    const int ancho = int(cierra - abre + 1);
    QString letra = QStringLiteral("T"), prompt = marcador;
    if (marcador.size() >= 2 && marcador.at(1) == ',') {
      letra = marcador.left(1).toUpper();
      prompt = marcador.mid(2);
    }
    QString valor = Matricial::SinControles(pregunta(prompt, letra == QLatin1String("D"), ancho));
    if (letra == QLatin1String("D")) {
      const QDate d = leeFecha(valor);
      if (d.isValid()) valor = d.toString(QStringLiteral("dd/MM/yyyy"));
    } else if (letra == QLatin1String("N")) {
      try {
        const double n = TorRCom::detail::aDoble(valor);
        valor = valor.contains(',') ? mascara(n, 3, true, true) : mascara(n, 0, true, true);
      } catch (const TorRCom::Error&) {
      }
    }
    r += letra == QLatin1String("N") ? TextoPlano::Der(valor, ancho) : TextoPlano::Izq(valor, ancho);
    resto = resto.mid(cierra + 1);
  }
}

}  // namespace

int BuscaDesde(int inicio, const QString& texto, const QString& buscado) {
  if (inicio < 1) inicio = 1;
  const qsizetype p = texto.indexOf(buscado, inicio - 1, Qt::CaseSensitive);
  return p < 0 ? 0 : int(p + 1);
}

QString ValorCampoPlantilla(const QString& marcador, const db::Recordset& rs, int sangria) {
  const qsizetype coma = marcador.indexOf(',');
  if (coma < 0) {
    seam::message(QStringLiteral("Error en plantilla. Falta el separador de campo."), 0, MMain::TituloAplicacion);
    return {};
  }
  const bool multilinea = marcador.startsWith('M');
  const int columna = valorInicial(marcador.left(coma).mid(multilinea ? 1 : 0));
  const int ancho = valorInicial(marcador.mid(coma + 1));
  if (columna < 0 || columna >= rs.fieldCount() || rs.eof() || rs.bof()) return {};
  const QVariant valor = rs.value(columna);

  if (multilinea) {
    // The text's own line breaks (CR LF) wrap it; any other control
    // character is a blank.
    QString resto = recorta(Matricial::SinControles(TorRCom::TextoNoNulo(valor), true));
    if (ancho <= 0) return resto;
    QString r;
    const QString sangrado = "\r\n" + QString(sangria, ' ');
    while (resto.size() > ancho) {
      const QString trozo = resto.left(ancho);
      qsizetype corte;   // end of the line taken
      qsizetype sigue;   // where the rest starts
      const qsizetype salto = trozo.indexOf(QLatin1String("\r\n"));
      if (salto >= 0) {
        corte = salto;
        sigue = salto + 2;
      } else if (!trozo.endsWith(' ')) {
        const qsizetype blanco = trozo.lastIndexOf(' ');
        // A word longer than the width is cut at the width.
        corte = blanco >= 0 ? blanco + 1 : ancho;
        sigue = corte;
      } else {
        corte = ancho;
        sigue = ancho;
      }
      r += resto.left(corte) + sangrado;
      resto = recorta(resto.mid(sigue));
    }
    return r + resto;
  }

  const int tipo = rs.field(columna).type;
  if (esTexto(tipo) || tipo == db::adNumeric) {
    const int w = std::min(ancho, 68);
    return TextoPlano::Izq(Matricial::SinControles(TorRCom::TextoNoNulo(valor)), w);
  }
  QString texto;
  if (valor.isNull()) return QString(ancho, ' ');
  try {
    switch (tipo) {
      case db::adSmallInt:
      case db::adTinyInt:
      case db::adUnsignedTinyInt:
        texto = mascara(TorRCom::detail::aDoble(valor), 0, false, false);
        break;
      case db::adInteger:
      case db::adBigInt:
        texto = mascara(TorRCom::detail::aDoble(valor), 0, true, true);
        break;
      case db::adDate:
      case db::adDBDate:
      case 134:
      case db::adDBTimeStamp: {
        const QDateTime f = TorRCom::FechaNoNula(valor);
        if (f == TorRCom::FechaCero()) return QString(ancho, ' ');
        texto = f.date().toString(QStringLiteral("dd/MM/yyyy"));
        break;
      }
      case db::adSingle:
      case db::adDouble:
      case db::adCurrency: {
        const double n = TorRCom::detail::aDoble(valor);
        const double entero = std::trunc(n);
        const QString parteEntera = QString::number(qint64(entero));
        if (n != entero) texto = mascara(n, 2, parteEntera.size() >= 4, false);
        else texto = mascara(n, 0, parteEntera.size() > 3, false);
        break;
      }
      default:
        return {};
    }
  } catch (const TorRCom::Error&) {
    return {};
  }
  return TextoPlano::Der(texto, ancho);
}

QString SustituyeCampos(const db::Recordset& rs, const QString& linea) {
  QString resto = pasoPreguntas(linea), r;
  for (;;) {
    const qsizetype abre = resto.indexOf('{');
    const qsizetype cierra = abre < 0 ? -1 : resto.indexOf('}', abre);
    if (abre < 0 || cierra < 0) return r + resto;
    r += resto.left(abre);
    const QString marcador = resto.mid(abre + 1, cierra - abre - 1);
    const int sangria = marcador.startsWith('M') ? int(r.size()) : 0;
    r += ValorCampoPlantilla(marcador, rs, sangria);
    resto = resto.mid(cierra + 1);
  }
}

bool ExportaTextoDelimitado(const QString& ruta, db::Recordset& rs) {
  try {
    if (rs.fieldCount() == 0) throw std::runtime_error("El origen de datos no tiene columnas.");
    QStringList nombres;
    for (int i = 0; i < rs.fieldCount(); ++i) nombres << rs.field(i).name;
    QByteArray datos = ansi::encode(nombres.join('#')) + "\r\n";
    for (; !rs.eof(); rs.moveNext()) {
      QStringList valores;
      // One line per row: a value's line breaks and other control
      // characters are blanks.
      for (int i = 0; i < rs.fieldCount(); ++i) valores << Matricial::SinControles(TorRCom::TextoNoNulo(rs.value(i)));
      datos += ansi::encode(valores.join('#')) + "\r\n";
    }
    ficheros::EscribeEntero(ruta, datos, ficheros::lector::Texto());
    return true;
  } catch (const std::exception& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8(e.what()), 16);
    return false;
  }
}

}  // namespace ImpPlant

namespace Formatrec {

QString FicheroCombinado() { return paths::local(QStringLiteral("C:\\Tornalw\\MXunta.doc")); }

namespace {
// Lines of a template: a line ends at CR, with or without LF after it.
QStringList lineasPlantilla(const QString& texto) {
  QStringList l = texto.split('\r');
  for (qsizetype i = 1; i < l.size(); ++i)
    if (l[i].startsWith('\n')) l[i].remove(0, 1);
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}
}  // namespace

std::optional<QString> LeePlantilla(const QString& plantilla, bool* falta) {
  if (falta) *falta = false;
  QFile f(paths::local(plantilla));
  if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) {
    if (falta) *falta = true;
    return std::nullopt;
  }
  // Read whole, but never more than a template can be.
  const QByteArray bytes = f.read(kMaxPlantilla + 1);
  if (bytes.size() > kMaxPlantilla) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("La plantilla %1 ocupa más de %2 KB: no es una plantilla de texto.")
                                  .arg(plantilla)
                                  .arg(kMaxPlantilla / 1024),
                              16);
    return std::nullopt;
  }
  const QString otra = ansi::foreignEncoding(QByteArrayView(bytes));
  if (!otra.isEmpty()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("La plantilla %1 está escrita en %2: debe guardarse en Windows-1252 "
                                                "(ANSI). No se ha combinado nada.")
                                  .arg(plantilla, otra),
                              16);
    return std::nullopt;
  }
  return ansi::decode(bytes);
}

bool CombinaPlantilla(db::Recordset& rs, const QString& carpeta, const QString& fichero, bool quitaAcentos) {
  bool escrito = true;
  return CombinaPlantilla(rs, carpeta, fichero, quitaAcentos, escrito);
}

bool CombinaPlantilla(db::Recordset& rs, const QString& carpeta, const QString& fichero, bool quitaAcentos,
                      bool& escrito) {
  const QString plantilla = carpeta + "\\" + fichero;
  const QString salida = FicheroCombinado();
  QDir().mkpath(QFileInfo(salida).path());
  escrito = false;
  // Whole or not at all; one that could not be written is tried again and
  // then said by the caller.
  const auto escribe = [&](const QByteArray& datos) {
    try {
      ficheros::EscribeEntero(salida, datos, ficheros::lector::Texto());
      return true;
    } catch (const ficheros::Error&) {
      return false;
    }
  };
  bool marca = false;
  QByteArray datos;
  // The template is read once, whole and checked, for every record.
  QStringList lineas;
  if (!rs.eof()) {
    bool falta = false;
    const std::optional<QString> texto = LeePlantilla(plantilla, &falta);
    if (!texto) {
      escrito = escribe(datos);
      if (falta) ModMsgBox::MuestraMensaje("No se ha encontrado el archivo: " + plantilla, 16);
      return false;
    }
    lineas = lineasPlantilla(*texto);
  }
  while (!rs.eof()) {
    for (const QString& linea : lineas) {
      if (linea.contains(QLatin1String("$/"))) marca = true;
      QString combinada = ImpPlant::SustituyeCampos(rs, linea);
      if (quitaAcentos) Matricial::QuitaAcentos(combinada);
      datos += ansi::encode(combinada) + "\r\n";
    }
    rs.moveNext();
  }
  if (!escribe(datos)) return false;
  escrito = true;
  return marca;
}

}  // namespace Formatrec
