#include "exchange/workbooks/ModImportaAlbaran.h"

#include "files/Escritura.h"

#include "files/FalloArchivo.h"

#include "foundation/ComunF.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "files/FicheroSaliente.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/generation/EstadoAlbaran.h"
#include "invoicing/albaranes/ImportesAlbaran.h"
#include "invoicing/lines/EditorLineas.h"
#include "invoicing/lines/ReglasLineas.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/routines/RutComu.h"
#include "output/TextoPlano.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Frmini1.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace exchange::workbooks::ModImportaAlbaran {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
const QString kCrLf = QStringLiteral("\r\n");
const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");

db::Connection& bd() { return MMain::ConexionBDEmpresa(); }

QDateTime ahora() { return Ganchos().Ahora ? Ganchos().Ahora() : QDateTime::currentDateTime(); }

QString seccion() { return QStringLiteral("Emp") + QString::number(MMain::CodEmpresa); }

int ejercicio() { return MMain::Ejercicio.left(4).toInt(); }

// Whether the text reads as a number (whole or with decimals).
bool numerico(const QString& t) { return !t.trimmed().isEmpty() && NumeroDeTexto(t).has_value(); }

// A cell's text as a message quotes it: a long one cut, so a hostile cell
// cannot fill the daily log.
QString citaCelda(const QString& t) {
  constexpr qsizetype kCita = 100;
  return t.size() <= kCita ? t : t.left(kCita) + QStringLiteral("...");
}

}  // namespace

Entorno& Ganchos() {
  static Entorno e{
      nullptr,
      [](const QString& t) { RutComu::MuestraProgreso(true, t, false); },
      [](const QString& t) { seam::message(t, 0, MMain::TituloAplicacion); },
      [](const QString& t) {
        if (Frmini1* f = Frmini1::Instancia()) f->PonPanel(4, t);
      },
      []() {
        Frmini1* f = Frmini1::Instancia();
        return f ? f->Panel(4) : QString();
      },
      nullptr,
      nullptr,
      nullptr};
  return e;
}

ErrorCelda::ErrorCelda(const QString& hoja, int fila, int columna, const QString& texto)
    : std::runtime_error("celda"),
      descripcion_(u("Valor no válido en la hoja ") + hoja + u(", fila ") + QString::number(fila) +
                   u(", columna ") + QString::number(columna) + u(": '") + citaCelda(texto) + u("'")) {}

// ---- cells ---------------------------------------------------------------------------

std::optional<double> NumeroDeTexto(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return 0.0;
  // A whole number of a few digits (a code, as most cells hold): read as is.
  {
    const qsizetype signo = (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    const qsizetype n = t.size() - signo;
    if (n > 0 && n <= 15 &&
        std::all_of(t.cbegin() + signo, t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
      double d = 0;
      for (qsizetype i = signo; i < t.size(); ++i) d = d * 10 + (t[i].unicode() - u'0');
      return t[0] == u'-' ? -d : d;
    }
  }
  static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)?(,\\d+)?$"));
  static const QRegularExpression punto(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (t.contains(QLatin1Char(','))) {
    if (!forma.match(t).hasMatch()) return std::nullopt;
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  } else if (!punto.match(t).hasMatch()) {
    return std::nullopt;
  }
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

double Numero(const LibroHojas& l, int hoja, int fila, int columna) {
  const QVariant v = l.Valor(hoja, fila, columna);
  std::optional<double> n;
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
    n = v.toDouble();
  else if (v.typeId() != QMetaType::QDate)
    n = NumeroDeTexto(l.Texto(hoja, fila, columna));
  // A number cell may hold what no column does (1e309, NaN, INF).
  if (!n || !std::isfinite(*n) || std::fabs(*n) > kNumeroMaximo)
    throw ErrorCelda(l.NombreHoja(hoja), fila, columna, l.Texto(hoja, fila, columna));
  return *n;
}

void CompruebaImporte(const LibroHojas& l, int hoja, int fila, int columna, double importe) {
  if (!std::isfinite(importe) || std::fabs(importe) > kNumeroMaximo)
    throw ErrorCelda(l.NombreHoja(hoja), fila, columna, l.Texto(hoja, fila, columna));
}

std::optional<QDate> FechaDe(const QVariant& valor) {
  if (valor.typeId() == QMetaType::QDate) return valor.toDate();
  if (valor.typeId() != QMetaType::QString) return std::nullopt;
  const QString t = valor.toString().trimmed();
  static const QRegularExpression dma(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2}|\\d{4})$"));
  static const QRegularExpression amd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
  QDate d;
  if (const auto m = dma.match(t); m.hasMatch()) {
    int a = m.captured(3).toInt();
    if (m.captured(3).size() == 2) a += a < 30 ? 2000 : 1900;
    d = QDate(a, m.captured(2).toInt(), m.captured(1).toInt());
  } else if (const auto m2 = amd.match(t); m2.hasMatch()) {
    d = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
  }
  if (!d.isValid()) return std::nullopt;
  return d;
}

QDate FechaNoNula(const QDate& d) { return !d.isValid() || d.year() <= 1900 ? QDate(1899, 12, 30) : d; }

// ---- log -----------------------------------------------------------------------------

QString RutaLog(const QString& libro) {
  return QFileInfo(libro).absolutePath() + QStringLiteral("/Importacion-") +
         ahora().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

namespace {
void anade(const QString& ruta, const QStringList& lineas) {
  try {
    ficheros::Anade(ruta, TextoPlano::Bytes(lineas), ficheros::Anadido::CreaSiFalta);
  } catch (const ficheros::Error&) {
    // The day's log only repeats what the import shows: a log that cannot
    // be written does not stop the import.
  }
}
}  // namespace

void CreaLogImportacion(const QString& libro) {
  // The heading goes with the file's creation: of two workstations starting
  // the day's log of one folder at once, only the one that creates it writes
  // the heading.
  try {
    ficheros::Anade(RutaLog(libro),
                    TextoPlano::Bytes({QString(), QStringLiteral("   Nombre Fichero    Importado  Errores "),
                                       QStringLiteral("  ") + QString(98, QLatin1Char('-'))}),
                    ficheros::Anadido::SoloNuevo);
  } catch (const ficheros::Error&) {
    // as for its entries
  }
}

void EscribeLogImportacion(const QString& libro, const QString& marca, const QString& texto) {
  CreaLogImportacion(libro);
  // An entry is cut to a bounded length, whatever the cells it quotes.
  constexpr qsizetype kEntrada = 1000;
  QStringList partes = (texto.size() <= kEntrada ? texto : texto.left(kEntrada) + QStringLiteral("...")).split(kCrLf);
  QStringList lineas;
  lineas << QStringLiteral("  ") + TextoPlano::Izq(QFileInfo(libro).fileName(), 15) + QString(8, ' ') +
                marca.toUpper() + QString(5, ' ') + TextoPlano::Campo(partes.takeFirst());
  for (const QString& p : partes) lineas << TextoPlano::Campo(p);
  anade(RutaLog(libro), lineas);
}

void MuestraLogImportacion(const QString& libro) {
  const QString ruta = RutaLog(libro);
  if (QFileInfo::exists(ruta)) ComunF::AbreDocumento(ruta);
}

// ---- sheet and move ------------------------------------------------------------------

int EligeHojaLibro(const LibroHojas& libro, const QString& nombre) {
  int resultado = -1;
  QString mejor = QStringLiteral("-1");
  const QString ejer = MMain::Ejercicio.left(4);
  for (int i = 1; i <= libro.Hojas(); ++i) {
    const QString n = libro.NombreHoja(i).toUpper();
    if (!nombre.isEmpty()) {
      if (n == nombre.toUpper()) resultado = i;
    } else if (numerico(n) && n.startsWith(ejer) && n > mejor) {
      resultado = i;
      mejor = n;
    }
  }
  if (resultado == -1 && MMain::ImportaAlbaranesDelivery && libro.Hojas() > 0) resultado = 1;
  return resultado;
}

QString NombreTraspasado(const QString& nombre, const QDateTime& cuando) {
  const int punto = nombre.lastIndexOf(QLatin1Char('.'));
  const QString base = punto < 0 ? nombre : nombre.left(punto);
  const QString ext = punto < 0 ? QString() : nombre.mid(punto + 1);
  return base + QStringLiteral("-Importado") + cuando.toString(QStringLiteral("yyyyMMdd-HHmm")) +
         QStringLiteral(".") + ext;
}

namespace {
// The workbook `fichero` moved to `destino` on the same file system, never
// over a file of that name: 0, or the system's error (EEXIST for a taken name,
// EXDEV for another file system).
int renombraSinReemplazar(const QString& fichero, const QString& destino) {
  const QByteArray de = QFile::encodeName(fichero), a = QFile::encodeName(destino);
  if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a hard link never replaces either.
  if (::link(de.constData(), a.constData()) != 0) return errno;
  ::unlink(de.constData());
  return 0;
}

// Another file system: the copy is written under the private name of the
// outgoing-file routine, checked against the original, and only then takes
// its final name; the original goes last.
QString copiaComprobada(const QString& fichero, const QStringList& candidatos, const QString& subcarpeta,
                        QString& error) {
  const QString fallo = u("No se ha podido mover el fichero ") + QFileInfo(fichero).fileName() + u(" a ") + subcarpeta;
  try {
    auto salida = ficheros::ReservaPrimerLibre(candidatos);
    if (!ficheros::CopiaComprobada(fichero, *salida)) {
      error = fallo;
      return {};
    }
    salida->coloca();
    if (!QFile::remove(fichero)) {
      QFile::remove(salida->destino());
      error = fallo;
      return {};
    }
    return salida->destino();
  } catch (const ficheros::Error& e) {
    error = fallo + u(": ") + e.texto();
    return {};
  }
}

// Moves a workbook into `subcarpeta` of `base` under its moved name (see
// TraspasaFichero).
QString traspasa(const QString& fichero, const QString& base, const QString& nombreOriginal, const QString& subcarpeta,
                 QString& error) {
  const QString carpeta = base + QLatin1Char('/') + subcarpeta;
  if (!QDir().mkpath(carpeta)) {
    error = u("No se puede crear la carpeta ") + carpeta;
    return {};
  }
  const QString nombre = NombreTraspasado(nombreOriginal, ahora());
  const int punto = nombre.lastIndexOf(QLatin1Char('.'));
  auto candidato = [&](int n) {
    return carpeta + QLatin1Char('/') +
           (n == 0 ? nombre : nombre.left(punto) + QStringLiteral("_") + QString::number(n) + nombre.mid(punto));
  };
  // Never over a file of the name, nor over one another run is placing.
  int n = 0;
  for (;; ++n) {
    const QString destino = candidato(n);
    if (QFileInfo::exists(destino) || QFileInfo::exists(ficheros::NombrePrivado(destino))) continue;
    const int e = renombraSinReemplazar(fichero, destino);
    if (e == 0) return destino;
    if (e == EEXIST) continue;
    if (e != EXDEV) {
      error = u("No se ha podido mover el fichero ") + nombreOriginal + u(" a ") + subcarpeta + u(": ") +
              falloarchivo::RazonSistema(e);
      return {};
    }
    break;
  }
  QStringList candidatos;
  for (int k = n; k < n + 1000; ++k) candidatos << candidato(k);
  return copiaComprobada(fichero, candidatos, subcarpeta, error);
}

// ---- the claim of a workbook by the running program ------------------------------------
//
// Before a folder run reads a workbook it moves it (one rename, which only
// one workstation can make) into a folder of its own under "EnCurso" of the
// import folder; the run reads it there and moves it on to Traspasados or
// NoImportados. That folder holds the lock of a file ".puesto" while the
// program lives; a folder whose lock nobody holds was left by a program that
// stopped, and its workbooks go back to the import folder at the next run.

const QString kEnCurso = QStringLiteral("EnCurso");
const QString kPuesto = QStringLiteral(".puesto");

struct Reclamo {
  QString carpeta;  // this program's folder, empty until made
  int fd = -1;      // the lock held while the program lives
};
Reclamo& reclamo() {
  static Reclamo r;
  return r;
}

// This program's claim folder under `base` ("" when it cannot be made).
QString carpetaPropia(const QString& base) {
  Reclamo& r = reclamo();
  const QString raiz = base + QLatin1Char('/') + kEnCurso;
  if (r.fd >= 0 && QFileInfo(r.carpeta).absolutePath() == QFileInfo(raiz).absoluteFilePath() &&
      QFileInfo(r.carpeta + QLatin1Char('/') + kPuesto).exists())
    return r.carpeta;
  if (r.fd >= 0) ::close(r.fd);
  r.fd = -1;
  r.carpeta.clear();
  const QString nombre = QSysInfo::machineHostName() + QLatin1Char('-') +
                         QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                         QUuid::createUuid().toString(QUuid::Id128).left(8);
  const QString carpeta = raiz + QLatin1Char('/') + nombre;
  if (!QDir().mkpath(carpeta)) return {};
  // Not through the writer: the claim's mark, never written, held open by
  // its lock while this program lives.
  const int fd = ::open(QFile::encodeName(carpeta + QLatin1Char('/') + kPuesto).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (fd >= 0) ::close(fd);
    return {};
  }
  r.fd = fd;
  r.carpeta = carpeta;
  return carpeta;
}

// A claimed workbook whose notes committed is recorded as done in the same
// unit of work (table LibrosImportados of the company, made when missing),
// by its claim: the claim folder's name and the workbook's. A program that
// stopped between that commit and the move leaves the record, and the next
// run moves the workbook on to Traspasados instead of importing it again.
const QString kHechos = QStringLiteral("LibrosImportados");
QString claveReclamo(const QString& reclamado) {
  const QFileInfo f(reclamado);
  return f.dir().dirName() + QLatin1Char('/') + f.fileName();
}
void creaHechosSiFalta() {
  if (bd().tableExists(kHechos)) return;
  try {
    bd().execute("CREATE TABLE " + kHechos + " (Lib_Reclamo NVARCHAR(255) NOT NULL PRIMARY KEY, Lib_Fecha DATETIME)");
  } catch (const db::Error&) {
    // Another program made it meanwhile.
    if (!bd().tableExists(kHechos)) throw;
  }
}
bool hecho(const QString& clave) {
  return bd().tableExists(kHechos) &&
         !bd().query("SELECT Lib_Reclamo FROM " + kHechos + " WHERE Lib_Reclamo = ?", {clave})->eof();
}
void quitaHecho(const QString& clave) {
  if (bd().tableExists(kHechos)) bd().execute("DELETE FROM " + kHechos + " WHERE Lib_Reclamo = ?", {clave});
}

// The workbooks claimed by programs that stopped go back to `base`; so do
// those of this program's own folder (a run of it that did not end). One
// whose notes were committed goes on to Traspasados.
void devuelveReclamados(const QString& base) {
  const QString raiz = base + QLatin1Char('/') + kEnCurso;
  const QString propia = reclamo().fd >= 0 ? QFileInfo(reclamo().carpeta).absoluteFilePath() : QString();
  for (const QFileInfo& d : QDir(raiz).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const bool mia = d.absoluteFilePath() == propia;
    int fd = -1;
    if (!mia) {
      // Not through the writer: opened to try its lock, never written.
      fd = ::open(QFile::encodeName(d.absoluteFilePath() + QLatin1Char('/') + kPuesto).constData(),
                  O_RDWR | O_CLOEXEC);
      if (fd < 0) continue;  // being made or taken down by its program
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        continue;  // its program lives
      }
    }
    for (const QFileInfo& f : QDir(d.absoluteFilePath()).entryInfoList(QDir::Files)) {
      const QString clave = claveReclamo(f.absoluteFilePath());
      if (hecho(clave)) {
        QString error;
        if (!traspasa(f.absoluteFilePath(), base, f.fileName(), QStringLiteral("Traspasados"), error).isEmpty())
          quitaHecho(clave);
        continue;
      }
      QString destino = base + QLatin1Char('/') + f.fileName();
      for (int n = 1; renombraSinReemplazar(f.absoluteFilePath(), destino) == EEXIST; ++n) {
        const int punto = f.fileName().lastIndexOf(QLatin1Char('.'));
        destino = base + QLatin1Char('/') +
                  (punto < 0 ? f.fileName() + QStringLiteral("_") + QString::number(n)
                             : f.fileName().left(punto) + QStringLiteral("_") + QString::number(n) +
                                   f.fileName().mid(punto));
      }
    }
    if (!mia) {
      QFile::remove(d.absoluteFilePath() + QLatin1Char('/') + kPuesto);
      QDir().rmdir(d.absoluteFilePath());
      ::close(fd);
    }
  }
}
}  // namespace

QString TraspasaFichero(const QString& fichero, const QString& subcarpeta, QString& error) {
  const QFileInfo fi(fichero);
  return traspasa(fichero, fi.absolutePath(), fi.fileName(), subcarpeta, error);
}

// ---- lookups and pricing -------------------------------------------------------------

std::optional<ClienteImportado> BuscaClienteImportado(QString& texto) {
  db::RecordsetPtr rs;
  const QString t = texto.trimmed();
  if (numerico(t)) {
    rs = bd().query("SELECT Cli_cod, cli_ser, Cli_Tar, Cli_Dto, Cli_Rec FROM Clientes WHERE Cli_cod = ?",
                    {qint64(std::llround(*NumeroDeTexto(t)))});
  } else {
    rs = bd().query(
        "SELECT Clientes.Cli_cod, Clientes.cli_ser, Clientes.Cli_Tar, Clientes.Cli_Dto, Clientes.Cli_Rec FROM Clientes "
        "INNER JOIN "
        "Rakoval.dbo.DirCon D ON Clientes.cli_nif = D.dir_nif AND Clientes.Cli_ndircli = D.dir_Ndir "
        "WHERE UPPER(D.dir_raz) = ? ORDER BY Clientes.Cli_cod",
        {t.toUpper()});
  }
  if (rs->eof()) {
    texto = QStringLiteral("-1");
    return std::nullopt;
  }
  ClienteImportado c;
  c.codigo = rs->value(0).toInt();
  c.serie = rs->value(1).toString();
  c.tarifa = rs->value(2).isNull() ? 1 : rs->value(2).toInt();
  c.dto = rs->value(3).toDouble();
  c.recargo = rs->value(4).toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
  return c;
}

std::int32_t BuscaEmpleadoImportado(QString& texto) {
  const QString t = texto.trimmed();
  if (!t.isEmpty())
    if (const auto n = NumeroDeTexto(t)) return std::int32_t(std::llround(*n));
  if (!t.isEmpty()) {
    auto rs = bd().query("SELECT Emp_Cod, emp_Nom FROM Empleados ORDER BY Emp_Cod");
    const QString prefijo = t + QLatin1Char('-');
    for (; !rs->eof(); rs->moveNext())
      if (rs->value(1).toString().startsWith(prefijo, Qt::CaseInsensitive)) return rs->value(0).toInt();
  }
  texto = QStringLiteral("-1");
  return 0;
}

LineaPrecio PrecioFila(std::int32_t concepto, const ClienteImportado& cliente, double precioHoja, bool delivery) {
  LineaPrecio l;
  QString desc;
  double precioConcepto = 0, ivaConcepto = 0;
  auto rc = bd().query("SELECT Con_des, Con_imp1, Con_imp2, Con_iva FROM conceptos WHERE Con_cod = ?", {concepto});
  if (!rc->eof()) {
    desc = rc->value(0).toString();
    precioConcepto = (cliente.tarifa == 1 ? rc->value(1) : rc->value(2)).toDouble();
    ivaConcepto = rc->value(3).toDouble();
  }
  l.descripcion = concepto == 0 ? QStringLiteral("Sin Concepto") : desc;
  QString marca;
  if (delivery && precioHoja > 0) {
    l.precio = precioHoja;
    l.iva = ivaConcepto;
    marca = ivaConcepto == 0 ? "S" : "N";
  } else {
    auto rt = bd().query("SELECT Importe, iva, Suplido FROM TarifaFac WHERE Cli_cod = ? AND con_cod = ?",
                         {cliente.codigo, concepto});
    if (!rt->eof()) {
      l.precio = rt->value(0).toDouble();
      if (l.precio != 0) {
        l.iva = rt->value(1).toDouble();
        marca = rt->value(2).toString().trimmed();
      }
    }
    if (l.precio == 0) {
      l.precio = precioConcepto;
      l.iva = ivaConcepto;
      marca = ivaConcepto == 0 ? "S" : "N";
    }
  }
  l.suplido = marca.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
  return l;
}

// ---- runs ----------------------------------------------------------------------------

namespace {

// What one workbook run has looked up: the run writes notes, lines and stock
// movements only, so a client or a line price found once holds for the rest
// of its transaction.
struct Consultas {
  QHash<QString, std::optional<ClienteImportado>> clientes;
  using ClavePrecio = std::tuple<std::int32_t, std::int32_t, int, quint64, bool>;
  std::map<ClavePrecio, LineaPrecio> precios;
  // Whether a concept keeps stock, read with its first line.
  QHash<std::int32_t, bool> stock;
  // The last number given: under the numbering lock, held to the end of the
  // run, the next free one is that plus 1.
  std::int32_t ultimo = 0;

  std::optional<ClienteImportado> cliente(QString& texto) {
    const QString clave = texto.trimmed().toUpper();
    auto it = clientes.find(clave);
    if (it == clientes.end()) it = clientes.insert(clave, BuscaClienteImportado(texto));
    if (!*it) texto = QStringLiteral("-1");
    return *it;
  }
  LineaPrecio precio(std::int32_t concepto, const ClienteImportado& c, double precioHoja, bool delivery) {
    // (the sheet's price by its bits: -0 and 0 apart, as their texts were)
    const ClavePrecio clave{concepto, c.codigo, c.tarifa, std::bit_cast<quint64>(precioHoja), delivery};
    auto it = precios.find(clave);
    if (it == precios.end()) it = precios.emplace(clave, PrecioFila(concepto, c, precioHoja, delivery)).first;
    return it->second;
  }
  bool deStock(std::int32_t concepto) {
    auto it = stock.find(concepto);
    if (it == stock.end()) it = stock.insert(concepto, ClsControlStock().ConStock(concepto));
    return *it;
  }
};

// The imported note as the line store of the delivery-note window knows it.
LineasDocumento::Documento documentoNota(int ejer, std::int32_t numero, const QString& serie, const QDate& fecha) {
  return {.cabecera = QStringLiteral("CabAlb"), .lineas = QStringLiteral("LinAlb"), .textos = QStringLiteral("LinAlbAux"),
          .clave = {"Ejer", "Alb_Tipo", "Alb_Cod"}, .valores = {ejer, QStringLiteral("A"), numero}, .linea = "Alb_lin",
          .grupo = "Alb_deslin", .concepto = "con_cod", .cantidad = "Alb_can", .tipoIva = "Alb_iva",
          .descripcion = "Alb_des", .texto = "Alb_des", .fecha = {}, .columnaRetenida = "Alb_Estado",
          .stock = QStringLiteral("A"), .serie = serie, .ejer = std::int16_t(ejer), .numero = numero,
          .fechaDocumento = fecha, .documentoBorrado = {}, .lineaBorrada = {}, .lineaCambiada = {}};
}

// The surcharge of a line of an imported note for a client under the
// equivalence surcharge, as the delivery-note line computes it, and the line
// as it is stored (the rows the note has so far before it, for its totals).
// The refusal, in Spanish, when a figure of the line or of the note's totals
// with it cannot be held exactly at the company's decimals: nothing of the
// line is to be written then.
struct LineaCalculada {
  QString rechazo;
  Albaranes::Linea guardada;
};
LineaCalculada calculaLineaNota(const LineaCompleta& p, std::int32_t concepto, bool recargoCliente,
                                const std::vector<Albaranes::Linea>& anteriores) {
  LineaCalculada r;
  Albaranes::Linea calculo;
  calculo.con = concepto;
  calculo.can = p.cantidad;
  calculo.bas = p.precio;
  calculo.dto = p.dto;
  calculo.iva = p.iva;
  calculo.sup = p.suplido;
  const double porcentaje =
      recargoCliente && !p.suplido ? LineasDocumento::PorcentajeRecargoDeTipo(p.iva, MMain::EmpresaIgic) : 0;
  r.rechazo = Albaranes::CalculaLinea(calculo, porcentaje, true,
                                      Albaranes::Calculo{MMain::EDudereaActiva, MMain::DecimalesEmpresa});
  if (!r.rechazo.isEmpty()) return r;
  // as the import prices it, with the surcharge worked out
  r.guardada = calculo;
  r.guardada.can = p.cantidad;
  r.guardada.bas = p.precio;
  r.guardada.dto = p.dto;
  r.guardada.iva = p.iva;
  r.guardada.tli = p.Importe();
  std::vector<Albaranes::Linea> todas = anteriores;
  todas.push_back(r.guardada);
  const QString no =
      Albaranes::CalculaTotales(todas, MMain::DecimalesEmpresa, 0, QStringLiteral("albarán")).noCabe;
  if (!no.isEmpty()) r.rechazo = no + u(" La línea no se graba.");
  return r;
}

// A line of an imported note through the one line logic: its row (a long
// description cut into the rows of a description group, its whole text
// kept) and its stock movement; price, quantity, discount, rate, amount
// (quantity times price), surcharge and outlay mark as calculaLineaNota
// gave them. `notaNueva`: the note was just written and has no line yet.
void escribeLineaNota(const LineasDocumento::Documento& nota, const LineaCompleta& p, const Albaranes::Linea& linea,
                      Consultas& consultas, bool notaNueva) {
  const LineasDocumento::Almacen almacen(nota);
  const QStringList piezas = LineasDocumento::PiezasTexto(p.descripcion, MMain::LineaLarga);
  const QString primera = piezas.isEmpty() ? p.descripcion : piezas[0];
  LineasDocumento::FilasLinea f;
  f.piezas = piezas.isEmpty() ? QStringList{QString()} : piezas;
  f.texto = p.descripcion;
  f.maximoFilas = 255;
  f.fila = [&](std::int32_t lin, std::int32_t grupo, bool) {
    bd().execute(
        "INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, Alb_iva, "
        "Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {nota.ejer, nota.numero, lin, linea.con, linea.can, primera.left(255), linea.bas, linea.dto, linea.iva,
         linea.rec, linea.tli, linea.sup ? 1 : 0, grupo});
  };
  f.continuacion = [&](std::int32_t lin, std::int32_t grupo, const QString& pieza) {
    bd().execute(
        "INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, Alb_iva, "
        "Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (?, 'A', ?, ?, 0, 0, ?, 0, 0, 0, 0, 0, ?, ?)",
        {nota.ejer, nota.numero, lin, pieza, linea.sup ? 1 : 0, grupo});
  };
  f.stock = LineasDocumento::FilaGuardada{0, linea.con, linea.can, nota.fechaDocumento, consultas.deStock(linea.con)};
  if (notaNueva) f.nueva = 1;
  LineasDocumento::EscribeLinea(almacen, f);
}

// The log entry of a row whose line is refused: the reason, then the row.
void rechazaFila(const QString& fichero, const QString& rechazo, int fila) {
  EscribeLogImportacion(fichero, "No", rechazo + u(" No se han importado los datos de la fila: ") + QString::number(fila));
}

// A whole number of a cell (a code or a note's number): within an int.
std::int32_t entero(const LibroHojas& l, int hoja, int fila, int columna) {
  const double d = Numero(l, hoja, fila, columna);
  if (std::fabs(d) > double(std::numeric_limits<std::int32_t>::max()))
    throw ErrorCelda(l.NombreHoja(hoja), fila, columna, l.Texto(hoja, fila, columna));
  return std::int32_t(std::llround(d));
}

// One row of the one-sheet layout: the note is written, or the row logged.
void importaFila(const LibroHojas& l, int hoja, int fila, const QString& fichero, Consultas& consultas) {
  const bool delivery = MMain::ImportaAlbaranesDelivery;
  const int colEmp = delivery ? 4 : 6, colFec = delivery ? 15 : 14;
  const QString celdaCli = l.Texto(hoja, fila, 1);
  const QString celdaEmp = l.Texto(hoja, fila, colEmp);
  // the date's cell as a text only for the log
  const auto celdaFec = [&] { return l.Texto(hoja, fila, colFec); };
  const QString nfila = QString::number(fila);
  QString textoCli = celdaCli, textoEmp = celdaEmp;
  const auto cliente = consultas.cliente(textoCli);
  const std::int32_t empleado = BuscaEmpleadoImportado(textoEmp);
  if (!cliente) {
    EscribeLogImportacion(fichero, "No",
                          u("No existe el cliente: '") + citaCelda(celdaCli) +
                              u("'. No se han importado los datos de la fila: ") + nfila);
    return;
  }
  QDate fecha;
  if (const auto f = FechaDe(l.Valor(hoja, fila, colFec))) {
    fecha = FechaNoNula(*f);
    if (fecha.year() != ejercicio()) {
      EscribeLogImportacion(fichero, "No",
                            u("La fecha del Albaran no se corresponde al ejercicio actual: '") + citaCelda(celdaFec()) +
                                u("'. No se han importado los datos de la fila: ") + nfila);
      return;
    }
  } else {
    fecha = ahora().date();
    EscribeLogImportacion(fichero, "Si",
                          u("La fecha del Albaran es incorrecta: '") + citaCelda(celdaFec()) +
                              u("'. Se ha importado con la fecha: ") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                              u(".") + kCrLf + QString(31, ' ') + u(" Revise los datos de la fila: ") + nfila);
  }
  if (textoEmp == QLatin1String("-1"))
    EscribeLogImportacion(fichero, "Si",
                          u("No existe el Empleado: '") + citaCelda(celdaEmp) + u("'. Se ha importado con el Empleado: 0.") +
                              kCrLf + QString(31, ' ') + u(" Revise los datos de la fila: ") + nfila);
  const double precioHoja = delivery ? Numero(l, hoja, fila, 12) : 0;
  const auto concepto = entero(l, hoja, fila, 13);
  const LineaPrecio p = consultas.precio(concepto, *cliente, precioHoja, delivery);
  LineaCompleta linea;
  linea.descripcion = p.descripcion;
  linea.cantidad = 1;
  linea.precio = p.precio;
  linea.dto = cliente->dto;
  linea.iva = p.iva;
  linea.suplido = p.suplido;
  // A figure no double holds: the row is refused before its note is written.
  const LineaCalculada calculada = calculaLineaNota(linea, concepto, cliente->recargo, {});
  if (!calculada.rechazo.isEmpty()) return rechazaFila(fichero, calculada.rechazo, fila);
  const int ejer = ejercicio();
  const std::int32_t numero =
      consultas.ultimo ? consultas.ultimo + 1 : EstadoAlbaran::SiguienteNumero(bd(), "A", ejer);
  consultas.ultimo = numero;
  bd().execute(
      "INSERT INTO CabAlb (ejer, alb_cod, alb_tipo, Alb_Fec, cli_cod, alb_estado, ALB_nFAC, ALB_SERIE, Alb_CEmp, "
      "Alb_EjerFac) VALUES (?, ?, 'A', ?, ?, 0, 0, ?, ?, 0)",
      {ejer, numero, fecha, cliente->codigo, cliente->serie, empleado});
  escribeLineaNota(documentoNota(ejer, numero, cliente->serie, fecha), linea, calculada.guardada, consultas, true);
}

// A date of a cell of the three-sheet layout: empty, or a year up to 1900,
// is 30/12/1899; other text that is not a date stops the workbook.
QDate fechaCompleta(const LibroHojas& l, int hoja, int fila, int columna) {
  const QString t = l.Texto(hoja, fila, columna);
  if (t.isEmpty()) return FechaNoNula(QDate(1899, 12, 30));
  const auto f = FechaDe(l.Valor(hoja, fila, columna));
  if (!f) throw ErrorCelda(l.NombreHoja(hoja), fila, columna, t);
  return FechaNoNula(*f);
}

struct CabeceraCompleta {
  std::int32_t numero = 0, empleado = 0;
  QString serie;
  QDate fecha;
  ClienteImportado cliente;
};

// The header checks of a new note; false (and the log entry) when refused.
bool leeCabecera(const LibroHojas& l, int hoja, int fila, const QString& fichero, Consultas& consultas,
                 CabeceraCompleta& c) {
  const QString nfila = QString::number(fila);
  c.numero = entero(l, hoja, fila, 1);
  QString textoCli = l.Texto(hoja, fila, 4), textoEmp = l.Texto(hoja, fila, 5);
  const QString celdaCli = textoCli;
  c.fecha = fechaCompleta(l, hoja, fila, 2);
  const QString serie = l.Texto(hoja, fila, 3);
  const auto cliente = consultas.cliente(textoCli);
  if (!cliente) {
    EscribeLogImportacion(fichero, "No",
                          u("No existe el cliente: '") + citaCelda(celdaCli) +
                              u("'. No se han importado los datos de la fila: ") + nfila);
    return false;
  }
  if (c.fecha.year() != ejercicio()) {
    EscribeLogImportacion(fichero, "No",
                          u("La fecha del Albaran no se corresponde al ejercicio actual: '") + citaCelda(l.Texto(hoja, fila, 2)) +
                              u("'. No se han importado los datos de la fila: ") + nfila);
    return false;
  }
  if (ExisteAlbaran(c.numero, c.fecha.year())) {
    EscribeLogImportacion(fichero, "No",
                          u("Ya existe un Albarán con el mismo Número: '") + citaCelda(l.Texto(hoja, fila, 1)) +
                              u("'. No se han importado los datos de la fila: ") + nfila);
    return false;
  }
  c.cliente = *cliente;
  c.serie = serie.isEmpty() ? cliente->serie : serie;
  c.empleado = BuscaEmpleadoImportado(textoEmp);
  return true;
}

LineaCompleta leeLinea(const LibroHojas& l, int hoja, int fila, const CabeceraCompleta& c, std::int32_t& concepto) {
  concepto = entero(l, hoja, fila, 7);
  const LineaCompleta p = PrecioConceptoLinea(concepto, l.Texto(hoja, fila, 8), Numero(l, hoja, fila, 9),
                                              Numero(l, hoja, fila, 10), Numero(l, hoja, fila, 11), c.cliente);
  // Quantity times price within what an amount may be, named by the price.
  CompruebaImporte(l, hoja, fila, 10, p.Importe());
  return p;
}

// The rows of the sheet "Albaranes" of the three-sheet layout.
void recorreHojaCompleta(const LibroHojas& l, int hoja, const QString& fichero,
                         const std::function<void(const QString&)>& etiqueta) {
  Consultas consultas;
  std::int32_t numeroPrevio = -1, clientePrevio = 0;
  QDate fechaPrevia = QDate(1899, 12, 30);
  bool aceptada = false;
  CabeceraCompleta c;
  // The lines the run wrote to the note of the rows (a new note: all it has).
  std::vector<Albaranes::Linea> escritas;
  const int ejer = ejercicio();
  // The row's line, written unless a figure of it or of the note's totals
  // with it has no double (then the row is logged with the reason).
  const auto graba = [&](int fila, std::int32_t concepto, const LineaCompleta& p) {
    const LineaCalculada calculada = calculaLineaNota(p, concepto, c.cliente.recargo, escritas);
    if (!calculada.rechazo.isEmpty()) return rechazaFila(fichero, calculada.rechazo, fila);
    escribeLineaNota(documentoNota(ejer, c.numero, c.serie, c.fecha), p, calculada.guardada, consultas,
                     escritas.empty());
    escritas.push_back(calculada.guardada);
  };
  for (int fila = 2; !(l.Texto(hoja, fila, 1).isEmpty() && l.Texto(hoja, fila, 2).isEmpty()); ++fila) {
    const std::int32_t numero = entero(l, hoja, fila, 1);
    const QDate fecha = fechaCompleta(l, hoja, fila, 2);
    const std::int32_t cliente = entero(l, hoja, fila, 4);
    if (etiqueta) etiqueta(u("Importando albarán: ") + QString::number(numero));
    ui::Pausa();
    std::int32_t concepto = 0;
    if (numero != numeroPrevio || fecha != fechaPrevia || cliente != clientePrevio) {
      aceptada = leeCabecera(l, hoja, fila, fichero, consultas, c);
      escritas.clear();
      if (aceptada) {
        const LineaCompleta p = leeLinea(l, hoja, fila, c, concepto);
        bd().execute(
            "INSERT INTO CabAlb (ejer, alb_cod, alb_tipo, Alb_Fec, cli_cod, alb_estado, ALB_nFAC, ALB_SERIE, "
            "Alb_CEmp, Alb_EjerFac) VALUES (?, ?, 'A', ?, ?, 0, 0, ?, ?, 0)",
            {ejer, c.numero, c.fecha, c.cliente.codigo, c.serie, c.empleado});
        graba(fila, concepto, p);
      }
    } else if (aceptada) {
      graba(fila, concepto, leeLinea(l, hoja, fila, c, concepto));
    }
    numeroPrevio = numero;
    fechaPrevia = fecha;
    clientePrevio = cliente;
    ui::Pausa();
  }
}

// The end of a run that failed: its two entries.
bool falla(const QString& fichero, const QString& descripcion) {
  EscribeLogImportacion(fichero, "No", u("No se ha realizado la importación."));
  EscribeLogImportacion(fichero, "No", descripcion);
  return false;
}

}  // namespace

double LineaCompleta::Importe() const {
  return Albaranes::ImporteLinea(cantidad, precio, Albaranes::Calculo{MMain::EDudereaActiva, MMain::DecimalesEmpresa}.k());
}

LineaCompleta PrecioConceptoLinea(std::int32_t concepto, const QString& descripcion, double cantidad, double precio,
                                  double dto, const ClienteImportado& cliente) {
  LineaCompleta r;
  r.cantidad = cantidad;
  QString marca;
  if (descripcion.trimmed().isEmpty() && concepto == 0) {
    r.descripcion = QStringLiteral("Sin Concepto");
    r.precio = precio;
  } else {
    double base = 0;
    auto rc = bd().query("SELECT Con_des, Con_imp1, Con_imp2, Con_iva, Con_Supli FROM conceptos WHERE Con_cod = ?",
                         {concepto});
    const bool existe = !rc->eof();
    if (existe) {
      r.descripcion = TorRCom::TextoNoNulo(rc->value(0));
      base = (cliente.tarifa == 1 ? rc->value(1) : rc->value(2)).toDouble();
      r.iva = rc->value(3).toDouble();
      marca = TorRCom::TextoNoNulo(rc->value(4)).trimmed();
    }
    if (!descripcion.trimmed().isEmpty()) r.descripcion = descripcion.trimmed();
    if (existe) {
      auto rt = bd().query("SELECT Importe, iva, Suplido FROM TarifaFac WHERE Cli_cod = ? AND con_cod = ?",
                           {cliente.codigo, concepto});
      if (!rt->eof()) {
        base = rt->value(0).toDouble();
        r.iva = rt->value(1).toDouble();
        marca = TorRCom::TextoNoNulo(rt->value(2)).trimmed();
      }
    }
    r.precio = (precio == 0 && base != 0) ? base : precio;
    if (r.precio == 0.001) r.precio = 0;
    if (!existe) r.iva = 21;
    if (r.iva != 0) marca = QStringLiteral("N");
    if (cantidad == 0) r.precio = r.iva = 0;
  }
  const double d = TorRCom::Redondea(dto, 3);
  r.dto = d == 0.001 ? 0 : d == 0 ? cliente.dto : dto;
  r.suplido = marca.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
  return r;
}

bool ExisteAlbaran(std::int32_t numero, int ejer) {
  return !bd()
              .query("SELECT 1 FROM CabAlb WHERE Alb_Tipo = 'A' AND Ejer = ? AND Alb_Cod = ?", {ejer, numero})
              ->eof();
}

namespace {
// The three-sheet run over the workbook at `lectura`, logged as the workbook
// `fichero`; a claimed one is recorded as done with its notes.
bool importaLibroCompleto(const QString& lectura, const QString& fichero,
                          const std::function<void(const QString&)>& etiqueta, qint64 presupuesto) {
  CreaLogImportacion(fichero);
  QString descripcion;
  try {
    LibroHojas libro(presupuesto);
    if (!libro.Abre(lectura, descripcion)) throw std::runtime_error("libro");
    const int clientes = libro.Hoja(QStringLiteral("Clientes")), conceptos = libro.Hoja(QStringLiteral("Conceptos")),
              albaranes = libro.Hoja(QStringLiteral("Albaranes"));
    const std::pair<int, const char*> hojas[] = {{clientes, "Clientes"}, {conceptos, "Conceptos"},
                                                 {albaranes, "Albaranes"}};
    for (const auto& [h, nombre] : hojas)
      if (h == -1)
        EscribeLogImportacion(fichero, "No",
                              u("No existe la hoja ") + QString::fromLatin1(nombre) + u(" en el libro "));
    if (clientes == -1 || conceptos == -1 || albaranes == -1) return true;
    Entorno& g = Ganchos();
    const QHash<QString, bool> ocultas = g.PreguntaHojaClientes ? g.PreguntaHojaClientes(libro, clientes)
                                                                : QHash<QString, bool>();
    db::Transaction t(bd());
    bd().lockNumbering(QStringLiteral("CabAlb"));
    if (g.ImportaHojaClientes) g.ImportaHojaClientes(libro, clientes, fichero, ocultas);
    if (g.ImportaHojaConceptos) g.ImportaHojaConceptos(libro, conceptos, fichero);
    ui::Pausa();
    const db::QueuedWrites enCola(bd());
    recorreHojaCompleta(libro, albaranes, fichero, etiqueta);
    if (lectura != fichero)
      bd().execute("INSERT INTO " + kHechos + " (Lib_Reclamo, Lib_Fecha) VALUES (?, ?)",
                   {claveReclamo(lectura), QDateTime::currentDateTime()});
    t.commit();
    return true;
  } catch (const ErrorCelda& e) {
    descripcion = e.Descripcion();
  } catch (const db::Error& e) {
    descripcion = db::UserText(e);
  } catch (const TorRCom::Error& e) {
    descripcion = e.description();
  } catch (const std::exception& e) {
    if (descripcion.isEmpty()) descripcion = QString::fromUtf8(e.what());
  }
  return falla(fichero, descripcion);
}
}  // namespace

bool ImportaLibroCompleto(const QString& fichero, const std::function<void(const QString&)>& etiqueta) {
  return importaLibroCompleto(fichero, fichero, etiqueta, LibroHojas::Presupuesto());
}

namespace {
// The one-sheet run over the workbook at `lectura`, logged as the workbook
// `fichero` (its folder's daily log, its name).
bool importaLibroAlbaranes(const QString& lectura, const QString& fichero, const QString& nombreHoja,
                           qint64 presupuesto) {
  CreaLogImportacion(fichero);
  QString descripcion;
  try {
    LibroHojas libro(presupuesto);
    if (!libro.Abre(lectura, descripcion)) throw std::runtime_error("libro");
    const int hoja = EligeHojaLibro(libro, nombreHoja);
    if (hoja == -1) {
      EscribeLogImportacion(fichero, "No", u("No existe la hoja Albaranes en el libro "));
      return true;
    }
    ui::Pausa();
    db::Transaction t(bd());
    // The notes of one workbook take consecutive numbers; another
    // workstation's import waits for this one to end.
    bd().lockNumbering(QStringLiteral("CabAlb"));
    // The notes' rows go without waiting for each insert's answer.
    const db::QueuedWrites enCola(bd());
    Consultas consultas;
    for (int fila = 2; !(libro.Texto(hoja, fila, 1).isEmpty() && libro.Texto(hoja, fila, 2).isEmpty()); ++fila)
      importaFila(libro, hoja, fila, fichero, consultas);
    // A claimed workbook: done with its notes.
    if (lectura != fichero)
      bd().execute("INSERT INTO " + kHechos + " (Lib_Reclamo, Lib_Fecha) VALUES (?, ?)",
                   {claveReclamo(lectura), QDateTime::currentDateTime()});
    t.commit();
    return true;
  } catch (const ErrorCelda& e) {
    descripcion = e.Descripcion();
  } catch (const db::Error& e) {
    descripcion = db::UserText(e);
  } catch (const TorRCom::Error& e) {
    descripcion = e.description();
  } catch (const std::exception& e) {
    if (descripcion.isEmpty()) descripcion = QString::fromUtf8(e.what());
  }
  EscribeLogImportacion(fichero, "No", u("No se ha realizado la importación."));
  EscribeLogImportacion(fichero, "No", descripcion);
  return false;
}
}  // namespace

bool ImportaLibroAlbaranes(const QString& fichero, const QString& nombreHoja) {
  return importaLibroAlbaranes(fichero, fichero, nombreHoja, LibroHojas::Presupuesto());
}

QString CarpetaImportacion() { return Ficini::LeerValorIni(seccion(), QStringLiteral("ImporAlb"), kIni); }

void ImportaAlbaranesCarpeta() {
  Entorno& g = Ganchos();
  const QString estado = g.TextoEstado ? g.TextoEstado() : QString();
  const QString ini = CarpetaImportacion();
  const QString carpeta = ini.trimmed().isEmpty() ? QString() : paths::local(ini);
  MMain::ImportandoAlbaranes = true;
  if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
    g.Progreso(u("No existe la carpeta de Importación."));
  } else {
    bool alguno = false;
    creaHechosSiFalta();
    devuelveReclamados(carpeta);
    const QString propia = carpetaPropia(carpeta);
    const qint64 presupuesto = LibroHojas::Presupuesto();  // the setting read once for the run
    const QFileInfoList ficheros = QDir(carpeta).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : ficheros) {
      const QString r = f.fileName().toUpper();
      if (!(r.endsWith(QLatin1String("XLS")) || r.endsWith(QLatin1String("XLSX")))) continue;
      // Claimed before it is read: a workbook another workstation took
      // meanwhile is gone and passed over.
      const QString reclamado = propia + QLatin1Char('/') + f.fileName();
      if (propia.isEmpty()) {
        g.Aviso(u("Error: No se puede crear la carpeta ") + carpeta + QLatin1Char('/') + kEnCurso);
        break;
      }
      const int e = renombraSinReemplazar(f.absoluteFilePath(), reclamado);
      if (e == ENOENT) continue;
      if (e == EACCES || e == EBUSY || e == EPERM) continue;  // in use: taken again at the next run
      if (e != 0) {
        g.Aviso(u("Error: No se ha podido mover el fichero ") + f.fileName() + u(": ") +
                falloarchivo::RazonSistema(e));
        continue;
      }
      if (g.Estado) g.Estado(u("Importando Albaranes...") + f.fileName());
      const bool ok = importaLibroAlbaranes(reclamado, f.absoluteFilePath(), QString(), presupuesto);
      QString error;
      if (traspasa(reclamado, carpeta, f.fileName(), ok ? QStringLiteral("Traspasados") : QStringLiteral("NoImportados"),
                   error)
              .isEmpty()) {
        g.Aviso(u("Error: ") + error);
        // Back where it was, taken again at the next run; one whose notes
        // are in stays claimed, for the next run to move on.
        if (!hecho(claveReclamo(reclamado))) renombraSinReemplazar(reclamado, f.absoluteFilePath());
      } else {
        quitaHecho(claveReclamo(reclamado));
      }
      alguno = true;
    }
    if (alguno) RutComu::MuestraProgreso(false, QString(), false);
  }
  MMain::ImportandoAlbaranes = false;
  if (g.Estado) g.Estado(estado);
}

Manual ImportaLibroManual(const QString& fichero, const QString& hoja, bool completo,
                          const std::function<void(const QString&)>& etiqueta, QString& error) {
  const QFileInfo fi(fichero);
  // The folder beside the workbook, whatever this workstation's settings
  // name: the timed import watching it may be another workstation's.
  const QString carpeta = fi.absolutePath();
  const qint64 presupuesto = LibroHojas::Presupuesto();
  auto importa = [&](const QString& lectura) {
    return completo ? importaLibroCompleto(lectura, fichero, etiqueta, presupuesto)
                    : importaLibroAlbaranes(lectura, fichero, hoja, presupuesto);
  };
  // Claimed as the timed import claims it: whichever run renames it first
  // imports it.
  creaHechosSiFalta();
  const QString propia = carpetaPropia(carpeta);
  if (propia.isEmpty()) {
    error = u("No se puede crear la carpeta ") + carpeta + QLatin1Char('/') + kEnCurso;
    return Manual::SinTraspasar;
  }
  const QString reclamado = propia + QLatin1Char('/') + fi.fileName();
  if (const int e = renombraSinReemplazar(fi.absoluteFilePath(), reclamado); e != 0) {
    if (e == ENOENT) return Manual::Reclamado;
    error = u("No se ha podido mover el fichero ") + fi.fileName() + u(": ") + falloarchivo::RazonSistema(e);
    return Manual::SinTraspasar;
  }
  // Back where it was; when it cannot go back, the message names it and the
  // folder where it stays.
  const auto devuelve = [&] {
    if (const int e = renombraSinReemplazar(reclamado, fi.absoluteFilePath()); e != 0) {
      if (!error.isEmpty()) error += QLatin1Char('\n');
      error += u("No se ha podido devolver el fichero ") + fi.fileName() + u(" a ") + carpeta + u(": ") +
               falloarchivo::RazonSistema(e) + u(". Queda en ") + propia;
    }
  };
  if (!importa(reclamado)) {
    // as the manual import leaves a workbook it refused
    devuelve();
    return Manual::Fallido;
  }
  if (traspasa(reclamado, carpeta, fi.fileName(), QStringLiteral("Traspasados"), error).isEmpty()) {
    // One whose notes are in stays claimed, for the next run to move on.
    if (!hecho(claveReclamo(reclamado))) devuelve();
    return Manual::SinTraspasar;
  }
  quitaHecho(claveReclamo(reclamado));
  return Manual::Importado;
}

}  // namespace exchange::workbooks::ModImportaAlbaran
