#include "invoicing/mailing/ModExportaXLS.h"
#include "foundation/TextosExpediente.h"

#include "foundation/Estado.h"
#include "foundation/ModOffice.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ModExportaXLS {

namespace {

constexpr int kInformacion = 64;

QString u(const char* s) { return QString::fromUtf8(s); }

bool esNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool esFecha(const QVariant& v) {
  return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

std::vector<const ColumnaRejilla*> exportadas(const std::vector<ColumnaRejilla>& rejilla, const db::Recordset& rs) {
  std::vector<const ColumnaRejilla*> r;
  for (const ColumnaRejilla& c : rejilla)
    if (c.visible && ExisteCampo(c.campo, rs)) r.push_back(&c);
  return r;
}

// The file is in use by a spreadsheet program: not writable, or the lock
// file office programs leave beside an open document.
bool enUso(const QString& fichero) {
  const QFileInfo f(fichero);
  if (QFileInfo::exists(f.dir().filePath(u(".~lock.") + f.fileName() + '#'))) return true;
  return f.exists() && !f.isWritable();
}

}  // namespace

bool ExisteCampo(const QString& campo, const db::Recordset& rs) {
  return !campo.isEmpty() && rs.isOpen() && rs.fieldIndex(campo) >= 0;
}

QStringList TitulosColumnas(const std::vector<ColumnaRejilla>& rejilla, const db::Recordset& rs) {
  QStringList r;
  for (const ColumnaRejilla* c : exportadas(rejilla, rs)) r << c->titulo;
  return r;
}

QString TextoCodigo(const QString& campo, const QVariant& valor) {
  const QString c = campo.toUpper();
  if (c == u("MARCASIGA")) return !valor.isNull() && valor.toDouble() != 0 ? u("X") : QString();
  if (valor.isNull()) return {};
  bool ok = false;
  const double d = valor.toDouble(&ok);
  if (!ok || d != static_cast<int>(d)) return {};
  const int n = static_cast<int>(d);
  // The texts the traffic desk shows them with; a value without one as stored.
  if (c == u("EXP_EST")) return TextosExpediente::Estado(QString::number(n));
  if (c == u("GES_TIPO")) return TextosExpediente::TipoTramite(QString::number(n));
  return {};
}

void EscribeFilas(ModOffice::HojaExcel& hoja, db::Recordset& rs, const std::vector<ColumnaRejilla>& rejilla,
                  int& fila, std::vector<int>* anchos) {
  const auto cols = exportadas(rejilla, rs);
  if (rs.recordCount() > 0) rs.moveFirst();
  for (; !rs.eof(); rs.moveNext(), ++fila) {
    for (size_t j = 0; j < cols.size(); ++j) {
      const QString campo = cols[j]->campo.toUpper();
      const QVariant v = rs.value(cols[j]->campo);
      const int col = int(j) + 1;
      QString texto;
      if (campo == u("EXP_EST") || campo == u("GES_TIPO") || campo == u("MARCASIGA")) {
        texto = TextoCodigo(campo, v);
        if (!texto.isEmpty()) hoja.Texto(fila, col, texto);
      } else if (campo == u("TASA")) {
        // The fee number keeps its leading zeros: a text cell.
        texto = TorRCom::TextoNoNulo(v);
        if (!texto.isEmpty()) hoja.Texto(fila, col, texto);
      } else if (v.isNull()) {
      } else if (esFecha(v)) {
        const QDateTime f = TorRCom::FechaNoNula(v);
        if (f.date().year() <= 1900) {
          texto = u("30/12/1899");
          hoja.Texto(fila, col, texto);
        } else {
          texto = f.date().toString(u("dd/MM/yyyy"));
          hoja.Fecha(fila, col, QDateTime(f.date(), QTime(0, 0)));
        }
      } else if (esNumero(v)) {
        texto = v.toString();
        hoja.Numero(fila, col, v.toDouble());
      } else {
        texto = TorRCom::TextoNoNulo(v);
        if (!texto.isEmpty()) hoja.Texto(fila, col, texto);
      }
      if (anchos) (*anchos)[j] = std::max((*anchos)[j], int(texto.size()));
    }
  }
}

bool ExportaExcel(const std::vector<ColumnaRejilla>& rejilla, db::Recordset& rs, const QString& titulo,
                  const QString& fichero) {
  if (enUso(fichero)) {
    seam::message(u("Si tiene abierta la hoja de cálculo ciérrela e inténtelo de nuevo."), kInformacion,
                  MMain::TituloAplicacion);
    return false;
  }
  bool filas = false;
  try {
    ModOffice::LibroExcel libro(fichero);
    ModOffice::HojaExcel& hoja = libro.AnadeHoja(u("Listado"));
    hoja.Combina(1, 1, 1, 8,
                 u("Empresa: ") + QString::number(MMain::CodEmpresa) + u(" - ") + MMain::NomEmpresa30.left(30).trimmed() +
                     u(" - ") + MMain::CifEmpresa);
    hoja.TextoResaltado(2, 3, titulo);
    const QStringList titulos = TitulosColumnas(rejilla, rs);
    std::vector<int> anchos(size_t(titulos.size()), 0);
    if (!titulos.isEmpty()) {
      hoja.FilaResaltada(4);
      for (int j = 0; j < titulos.size(); ++j) {
        hoja.TextoResaltado(4, j + 1, titulos[j]);
        anchos[size_t(j)] = int(titulos[j].size());
      }
    }
    int fila = 5;
    filas = true;
    EscribeFilas(hoja, rs, rejilla, fila, &anchos);
    filas = false;
    // Widths fitted to the longest text of each column, within what a sheet allows.
    for (size_t j = 0; j < anchos.size(); ++j) hoja.AnchoColumna(int(j) + 1, std::min(255, std::max(8, anchos[j] + 2)));
    libro.Guarda();
  } catch (const std::exception& e) {
    const QString porque = dynamic_cast<const TorRCom::Error*>(&e)
                               ? static_cast<const TorRCom::Error&>(e).description()
                               : QString::fromUtf8(e.what());
    if (filas)
      seam::message(u("Para realizar la exportación a excel debe tener instalada una versión de Excel superior a la 97.") +
                        "\r\n" + u("Fallo: ") + porque,
                    66, MMain::TituloAplicacion);
    else
      seam::message(u("Se ha producido un error. Para utilizar esta opción debe tener instalado Excel 97 o superior, "
                      "salvo Excel 2007. Fallo: ") + porque,
                    kInformacion, MMain::TituloAplicacion);
    return false;
  }
  return Mutilidades::AbreDocumento(fichero);
}

std::vector<ColumnaRejilla> ColumnasRejilla(const ui::grid::TnGrid& rejilla) {
  std::vector<ColumnaRejilla> r;
  const auto& columnas = rejilla.modelo()->columnas();
  for (size_t c = 0; c < columnas.size(); ++c) {
    const auto& k = columnas[c];
    r.push_back({k.campo, k.titulo.isEmpty() ? k.campo : k.titulo,
                 k.visible && !rejilla.vista()->isColumnHidden(int(c))});
  }
  return r;
}

bool ExportaRejilla(ui::grid::TnGrid& rejilla, const QString& titulo, const QString& fichero) {
  const int fila = rejilla.Row();
  const bool hecho = ExportaExcel(ColumnasRejilla(rejilla), rejilla.Recordset(), titulo, fichero);
  if (fila >= 0) rejilla.setRow(fila);
  return hecho;
}

}  // namespace ModExportaXLS
