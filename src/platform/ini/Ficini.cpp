#include "ini/Ficini.h"

#include "files/Escritura.h"

#include "ini/Ansi.h"
#include "paths/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>

namespace Ficini {
namespace {

// One line of the file as it stands: its text and its line ending ("\r\n",
// "\n" or nothing for a last line without one).
struct Linea {
  QByteArray texto;
  QByteArray fin;
};

QList<Linea> partir(const QByteArray& datos) {
  QList<Linea> lineas;
  qsizetype desde = 0;
  while (desde < datos.size()) {
    const qsizetype nl = datos.indexOf('\n', desde);
    if (nl < 0) {
      lineas.append({datos.mid(desde), {}});
      break;
    }
    qsizetype finTexto = nl;
    if (finTexto > desde && datos[finTexto - 1] == '\r') --finTexto;
    lineas.append({datos.mid(desde, finTexto - desde), datos.mid(finTexto, nl + 1 - finTexto)});
    desde = nl + 1;
  }
  return lineas;
}

bool mismoNombre(const QByteArray& enFichero, const QString& buscado) {
  return ansi::decode(enFichero.trimmed()).compare(buscado.trimmed(), Qt::CaseInsensitive) == 0;
}

// The section a header line opens, or false when the line is no header.
bool esCabecera(const QByteArray& linea, QByteArray* nombre = nullptr) {
  const QByteArray t = linea.trimmed();
  if (!t.startsWith('[')) return false;
  if (nombre) {
    const qsizetype cierre = t.indexOf(']');
    *nombre = cierre < 0 ? t.mid(1) : t.mid(1, cierre - 1);
  }
  return true;
}

bool esSeccion(const QByteArray& linea, const QString& seccion) {
  QByteArray nombre;
  return esCabecera(linea, &nombre) && mismoNombre(nombre, seccion);
}

bool esClave(const QByteArray& linea, const QString& clave, QByteArray* valor = nullptr) {
  if (linea.trimmed().isEmpty() || esCabecera(linea)) return false;
  const qsizetype igual = linea.indexOf('=');
  const QByteArray nombre = igual < 0 ? linea : linea.left(igual);
  if (!mismoNombre(nombre, clave)) return false;
  if (valor) *valor = igual < 0 ? QByteArray() : linea.mid(igual + 1).trimmed();
  return true;
}

// First line of the section (its header) and the line after its last one.
bool buscarSeccion(const QList<Linea>& lineas, const QString& seccion, qsizetype* cabecera,
                   qsizetype* fin) {
  for (qsizetype i = 0; i < lineas.size(); ++i) {
    if (!esSeccion(lineas[i].texto, seccion)) continue;
    qsizetype j = i + 1;
    while (j < lineas.size() && !esCabecera(lineas[j].texto)) ++j;
    *cabecera = i;
    *fin = j;
    return true;
  }
  return false;
}

bool leer(const QString& ruta, QByteArray* datos) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *datos = f.readAll();
  return true;
}

// A file that nobody may write, as the Windows read-only attribute (the
// check does not rely on the user's rights alone: the super-user may write
// any file).
bool soloLectura(const QString& ruta) {
  const QFileInfo info(ruta);
  if (!info.exists()) return false;
  const auto escritura = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return !(info.permissions() & escritura) || !info.isWritable();
}

QByteArray finDeLinea(const QList<Linea>& lineas) {
  for (const Linea& l : lineas)
    if (!l.fin.isEmpty()) return l.fin;
  return "\r\n";
}

// The whole file is written under its private name and takes its place once
// whole (files/Escritura.h), so that a reader never sees half a file and a
// full disk leaves the file as it was. A new file is for the owner and the
// group only.
bool escribir(const QString& ruta, const QList<Linea>& lineas) {
  QByteArray datos;
  for (const Linea& l : lineas) datos += l.texto + l.fin;
  try {
    ficheros::EscribeEntero(ruta, datos, ficheros::lector::Texto());
  } catch (const ficheros::Error&) {
    return false;
  }
  return true;
}

bool tieneSalto(const QString& s) { return s.contains('\r') || s.contains('\n'); }

// Another process that writes the same file waits for this one's read, change
// and write to end (the lock is a file beside it, removed afterwards).
class Cerrojo {
 public:
  explicit Cerrojo(const QString& ruta) : lock_(ruta + ".lck") {
    lock_.setStaleLockTime(30000);
    ok_ = lock_.tryLock(20000);
    // A folder where no lock can be made is one where nobody else can write
    // through this routine either.
    if (!ok_ && lock_.error() == QLockFile::PermissionError) ok_ = true;
  }
  bool ok() const { return ok_; }

 private:
  QLockFile lock_;
  bool ok_ = false;
};

}  // namespace

QString LeerValorIni(const QString& seccion, const QString& clave, const QString& fichero) {
  QByteArray datos;
  if (!leer(paths::local(fichero), &datos)) return {};
  const QList<Linea> lineas = partir(datos);
  qsizetype cabecera = 0, fin = 0;
  if (!buscarSeccion(lineas, seccion, &cabecera, &fin)) return {};
  for (qsizetype i = cabecera + 1; i < fin; ++i) {
    QByteArray valor;
    if (esClave(lineas[i].texto, clave, &valor)) return ansi::decode(valor.left(TamanoBuffer - 1));
  }
  return {};
}

QStringList LeerValoresIni(const QString& seccion, const QStringList& claves, const QString& fichero) {
  QStringList valores;
  for (qsizetype k = 0; k < claves.size(); ++k) valores << QString();
  QByteArray datos;
  if (!leer(paths::local(fichero), &datos)) return valores;
  const QList<Linea> lineas = partir(datos);
  qsizetype cabecera = 0, fin = 0;
  if (!buscarSeccion(lineas, seccion, &cabecera, &fin)) return valores;
  for (qsizetype k = 0; k < claves.size(); ++k)
    for (qsizetype i = cabecera + 1; i < fin; ++i) {
      QByteArray valor;
      if (esClave(lineas[i].texto, claves[k], &valor)) {
        valores[k] = ansi::decode(valor.left(TamanoBuffer - 1));
        break;
      }
    }
  return valores;
}

bool GrabarValorIni(const QString& seccion, const QString& clave, const QString& valor,
                    const QString& fichero) {
  // Names the file could not hold: a section with ']' and a key that would
  // read as a header or end at its own '='.
  if (tieneSalto(seccion) || tieneSalto(clave) || tieneSalto(valor) || clave.contains('=') ||
      seccion.contains(']') || clave.trimmed().startsWith('['))
    return false;
  const QString ruta = paths::local(fichero);
  if (soloLectura(ruta)) return false;
  const Cerrojo cerrojo(ruta);
  if (!cerrojo.ok()) return false;
  QByteArray datos;
  if (QFileInfo::exists(ruta) && !leer(ruta, &datos)) return false;
  QList<Linea> lineas = partir(datos);
  const QByteArray fin = finDeLinea(lineas);
  const QByteArray nueva = ansi::encode(clave.trimmed()) + '=' + ansi::encode(valor);

  qsizetype cabecera = 0, finSeccion = 0;
  if (buscarSeccion(lineas, seccion, &cabecera, &finSeccion)) {
    for (qsizetype i = cabecera + 1; i < finSeccion; ++i) {
      if (esClave(lineas[i].texto, clave)) {
        // The key keeps the spelling it has in the file.
        const QByteArray& t = lineas[i].texto;
        const qsizetype igual = t.indexOf('=');
        lineas[i].texto = (igual < 0 ? t : t.left(igual)).trimmed() + '=' + ansi::encode(valor);
        return escribir(ruta, lineas);
      }
    }
    // A new key goes after the last line of the section that is not blank.
    qsizetype tras = cabecera;
    for (qsizetype i = cabecera + 1; i < finSeccion; ++i)
      if (!lineas[i].texto.trimmed().isEmpty()) tras = i;
    if (lineas[tras].fin.isEmpty()) lineas[tras].fin = fin;
    lineas.insert(tras + 1, {nueva, fin});
    return escribir(ruta, lineas);
  }
  if (!lineas.isEmpty() && lineas.last().fin.isEmpty()) lineas.last().fin = fin;
  lineas.append({'[' + ansi::encode(seccion.trimmed()) + ']', fin});
  lineas.append({nueva, fin});
  return escribir(ruta, lineas);
}

bool BorrarValorIni(const QString& seccion, const QString& fichero) {
  const QString ruta = paths::local(fichero);
  if (!QFileInfo::exists(ruta)) return true;
  const Cerrojo cerrojo(ruta);
  if (!cerrojo.ok()) return false;
  QByteArray datos;
  if (!leer(ruta, &datos)) return !QFileInfo::exists(ruta);
  QList<Linea> lineas = partir(datos);
  bool cambiado = false;
  qsizetype cabecera = 0, fin = 0;
  while (buscarSeccion(lineas, seccion, &cabecera, &fin)) {
    lineas.remove(cabecera, fin - cabecera);
    cambiado = true;
  }
  if (!cambiado) return true;
  if (soloLectura(ruta)) return false;
  return escribir(ruta, lineas);
}

QString SeccionEmpresa(const QString& codEmpresa) {
  return QStringLiteral("Emp") + QString::number(codEmpresa.trimmed().toLongLong());
}

}  // namespace Ficini
