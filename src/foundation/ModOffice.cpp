#include "foundation/ModOffice.h"

#include "files/FicheroSaliente.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace ModOffice {
namespace {

constexpr int kInformacion = 64;

// The workbook writer's failure in Spanish (its own text is English).
QString textoError(lxw_error e) {
  switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QString::fromUtf8("no hay memoria suficiente");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return QString::fromUtf8("no se puede escribir el fichero");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QString::fromUtf8("un texto es más largo de lo que cabe en una celda");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return QString::fromUtf8("los datos no caben en la hoja");
    default: return QString::fromUtf8("no se puede componer el libro (error %1)").arg(int(e));
  }
}

void comprueba(lxw_error e) {
  if (e != LXW_NO_ERROR) throw TorRCom::Error(int(e), textoError(e));
}

lxw_row_t fila0(int fila) {
  if (fila < 1) throw TorRCom::Error(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, "Fila fuera de la hoja");
  return lxw_row_t(fila - 1);
}
lxw_col_t columna0(int columna) {
  if (columna < 1) throw TorRCom::Error(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, "Columna fuera de la hoja");
  return lxw_col_t(columna - 1);
}

bool esNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- worksheet ------------------------------------------------------------------

void HojaExcel::Texto(int fila, int columna, const QString& texto) {
  comprueba(worksheet_write_string(hoja_, fila0(fila), columna0(columna), texto.toUtf8().constData(), nullptr));
}

void HojaExcel::Numero(int fila, int columna, double numero) {
  comprueba(worksheet_write_number(hoja_, fila0(fila), columna0(columna), numero, nullptr));
}

void HojaExcel::Fecha(int fila, int columna, const QDateTime& fecha) {
  const QDate d = fecha.date();
  const QTime t = fecha.time();
  if (d.year() < 1900) {  // before the first day a worksheet counts
    Texto(fila, columna, fecha.toString(QStringLiteral("dd/MM/yyyy")));
    return;
  }
  lxw_datetime v{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
  const bool conHora = t != QTime(0, 0);
  comprueba(worksheet_write_datetime(hoja_, fila0(fila), columna0(columna), &v, libro_->formatoFecha(conHora)));
}

void HojaExcel::Valor(int fila, int columna, const QVariant& valor) {
  if (valor.isNull() || valor.typeId() == QMetaType::Nullptr) return;
  switch (valor.typeId()) {
    case QMetaType::QDateTime: Fecha(fila, columna, valor.toDateTime()); return;
    case QMetaType::QDate: Fecha(fila, columna, valor.toDate().startOfDay()); return;
    case QMetaType::Bool:
      comprueba(worksheet_write_boolean(hoja_, fila0(fila), columna0(columna), valor.toBool(), nullptr));
      return;
    case QMetaType::QByteArray: Texto(fila, columna, QStringLiteral("Array Field")); return;
    default: break;
  }
  if (esNumero(valor))
    Numero(fila, columna, valor.toDouble());
  else
    Texto(fila, columna, TorRCom::TextoNoNulo(valor));
}

void HojaExcel::TextoResaltado(int fila, int columna, const QString& texto) {
  comprueba(worksheet_write_string(hoja_, fila0(fila), columna0(columna), texto.toUtf8().constData(),
                                   libro_->formatoResaltado()));
}

void HojaExcel::Combina(int fila1, int columna1, int fila2, int columna2, const QString& texto) {
  comprueba(worksheet_merge_range(hoja_, fila0(fila1), columna0(columna1), fila0(fila2), columna0(columna2),
                                  texto.toUtf8().constData(), nullptr));
}

void HojaExcel::FilaResaltada(int fila) {
  comprueba(worksheet_set_row(hoja_, fila0(fila), LXW_DEF_ROW_HEIGHT, libro_->formatoResaltado()));
}

void HojaExcel::AnchoColumna(int columna, double ancho) {
  const lxw_col_t c = columna0(columna);
  comprueba(worksheet_set_column(hoja_, c, c, ancho, nullptr));
}

// ---- workbook ---------------------------------------------------------------------

// Where the workbook is written: its private file, or, without a
// reservation (the name held by another save, a missing folder), a file of
// this object in the temporary folder, never another save's private file.
QString LibroExcel::rutaDeTrabajo() const {
  if (salida_) return salida_->privado();
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("morvan-libro-%1-%2.xlsx")
                    .arg(QCoreApplication::applicationPid())
                    .arg(quintptr(this), 0, 16));
}

LibroExcel::LibroExcel(const QString& fichero) : fichero_(fichero) {
  // Written beside the destination under the private name of the
  // outgoing-file routine and given its name when complete, so a failed or
  // stopped save leaves no half-written file, and nothing the next save of
  // that name does not remove.
  // A name that cannot be reserved (a missing folder) fails when saved.
  try {
    for (const ficheros::Resto& r : ficheros::RestosDe(fichero)) ficheros::QuitaResto(r);
    salida_ = std::make_unique<ficheros::FicheroSaliente>(fichero, ficheros::Modo::Reemplaza);
  } catch (const ficheros::Error& e) {
    sinReserva_ = e.texto();
  }
  libro_ = workbook_new(QFile::encodeName(rutaDeTrabajo()).constData());
  if (!libro_) throw TorRCom::Error(LXW_ERROR_MEMORY_MALLOC_FAILED, QStringLiteral("No se puede crear el libro"));
}

LibroExcel::~LibroExcel() {
  // Not saved: free it; the private file goes with its reservation.
  if (libro_) workbook_close(libro_);
}

HojaExcel& LibroExcel::AnadeHoja(const QString& nombre) {
  if (!libro_) throw TorRCom::Error(LXW_ERROR_NULL_PARAMETER_IGNORED, QStringLiteral("El libro ya está guardado"));
  const QByteArray n = nombre.toUtf8();
  const lxw_error valido = workbook_validate_sheet_name(libro_, n.constData());
  lxw_worksheet* h = valido == LXW_NO_ERROR ? workbook_add_worksheet(libro_, n.constData()) : nullptr;
  if (!h)
    throw TorRCom::Error(valido == LXW_NO_ERROR ? LXW_ERROR_MEMORY_MALLOC_FAILED : valido,
                         QStringLiteral("Nombre de hoja no válido: ") + nombre);
  hojas_.push_back(std::unique_ptr<HojaExcel>(new HojaExcel(this, h)));
  return *hojas_.back();
}

lxw_format* LibroExcel::formatoFecha(bool conHora) {
  lxw_format*& f = conHora ? fechaHora_ : fecha_;
  if (!f) {
    f = workbook_add_format(libro_);
    format_set_num_format(f, conHora ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy");
  }
  return f;
}

lxw_format* LibroExcel::formatoResaltado() {
  if (!resaltado_) {
    resaltado_ = workbook_add_format(libro_);
    format_set_bold(resaltado_);
    format_set_align(resaltado_, LXW_ALIGN_CENTER);
  }
  return resaltado_;
}

void LibroExcel::Guarda() {
  if (!libro_) throw TorRCom::Error(LXW_ERROR_NULL_PARAMETER_IGNORED, QStringLiteral("El libro ya está guardado"));
  if (hojas_.empty()) AnadeHoja(QStringLiteral("Hoja1"));
  const lxw_error e = workbook_close(libro_);
  libro_ = nullptr;
  if (!salida_) {
    // Written without its reservation, if at all: not a file of its own.
    if (e == LXW_NO_ERROR) QFile::remove(rutaDeTrabajo());
    throw TorRCom::Error(LXW_ERROR_CREATING_XLSX_FILE, sinReserva_);
  }
  if (e != LXW_NO_ERROR) {
    salida_->descarta();
    comprueba(e);
  }
  // Replaces the old file in one step: a failure leaves it as it was.
  try {
    salida_->coloca();
  } catch (const ficheros::Error&) {
    salida_->descarta();
    throw TorRCom::Error(LXW_ERROR_CREATING_XLSX_FILE, QStringLiteral("No se puede escribir el fichero ") + fichero_);
  }
}

// ---- export -----------------------------------------------------------------------

void ExportaExcel(HojaExcel& hoja, db::Recordset& rs, bool celdaACelda, bool enCopia) {
  Q_UNUSED(celdaACelda);
  db::Recordset copia;
  if (enCopia) {
    copia = rs;
    if (copia.recordCount() > 0) copia.moveFirst();
  }
  db::Recordset& r = enCopia ? copia : rs;
  const int n = r.fieldCount();
  for (int j = 0; j < n; ++j) hoja.Texto(2, j + 1, TorRCom::TextoNoNulo(r.field(j).name));
  try {
    for (int fila = 3; !r.eof(); r.moveNext(), ++fila)
      for (int j = 0; j < n; ++j) hoja.Valor(fila, j + 1, r.value(j));
  } catch (const std::exception&) {
    seam::message(QStringLiteral("Error en la exportación."), kInformacion, MMain::TituloAplicacion);
  }
  r.close();
}

Matriz TraspondeMatriz(const Matriz& matriz) {
  std::size_t columnas = 0;
  for (const auto& f : matriz) columnas = std::max(columnas, f.size());
  Matriz t(columnas, std::vector<QVariant>(matriz.size()));
  for (std::size_t i = 0; i < matriz.size(); ++i)
    for (std::size_t j = 0; j < matriz[i].size(); ++j) t[j][i] = matriz[i][j];
  return t;
}

bool ExportaLibro(db::Recordset& rs, const QString& fichero, const QString& hoja, const QString& titulo) {
  try {
    LibroExcel libro(fichero);
    HojaExcel& h = libro.AnadeHoja(hoja);
    if (!titulo.isEmpty()) h.Texto(1, 1, titulo);
    ExportaExcel(h, rs, true, true);
    libro.Guarda();
  } catch (const TorRCom::Error& e) {
    seam::message(QStringLiteral("Error en la exportación.") + "\r\n" + e.description(), kInformacion,
                  MMain::TituloAplicacion);
    return false;
  }
  return ComunF::AbreDocumento(fichero);
}

}  // namespace ModOffice
