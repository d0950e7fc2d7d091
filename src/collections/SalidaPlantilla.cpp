// The tail every template print shares: merge, then preview or raw print.
#include "collections/Enganches.h"
#include "collections/Formatrec.h"
#include "collections/FrmLista.h"
#include "collections/Matricial.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFileInfo>
#include <QPushButton>

namespace Formatrec {

namespace {

// One merge from the recordset's first row read; an output file that could
// not be written is merged again, three times in all.
bool combina(db::Recordset& rs, long inicio, const QString& carpeta, const QString& fichero, bool letras,
             bool& marca) {
  for (int intento = 0; intento < 3; ++intento) {
    if (intento > 0 && inicio > 0) rs.setAbsolutePosition(inicio);
    bool escrito = false;
    marca = CombinaPlantilla(rs, carpeta, fichero, letras, escrito);
    if (escrito) return true;
  }
  ModMsgBox::MuestraMensaje(QString::fromUtf8("Error de acceso a la ruta o el archivo: ") + FicheroCombinado(), 16);
  return false;
}

void vista(const QString& documento, const QString& marcador) {
  if (collections::Ganchos().VistaPreviaCombinado) {
    collections::Ganchos().VistaPreviaCombinado(documento, marcador);
    return;
  }
  if (!marcador.isEmpty()) FrmLista::Marcador() = marcador;
  FrmLista lista;
  lista.CargaFichero(documento);
  lista.setTag(documento);
  lista.PonTamanoFuente(11);
  lista.cmdImp()->setVisible(true);
  lista.exec();
}

}  // namespace

bool SacaPlantilla(db::Recordset& rs, const QString& carpeta, const QString& fichero, bool pantalla,
                   ReglaMarcador regla) {
  const QString plantilla = carpeta + "\\" + fichero;
  // Nothing merged from a missing template goes to the printer.
  if (!rs.eof() && !QFileInfo(paths::local(plantilla)).isFile()) {
    ModMsgBox::MuestraMensaje("No se ha encontrado el archivo: " + plantilla, 16);
    return false;
  }
  // A template too big or not of the code page is told and merges nothing.
  if (!rs.eof() && !LeePlantilla(plantilla)) return false;
  const long inicio = rs.eof() ? 0 : rs.absolutePosition();
  bool marca = false;
  if (!combina(rs, inicio, carpeta, fichero, !pantalla, marca)) return false;
  const QString documento = FicheroCombinado();
  if (pantalla) {
    vista(documento, {});
    return true;
  }
  if (!marca) return Matricial::ImprimeFicheroTexto(documento, true, false);
  if (regla == ReglaMarcador::VistaConMarcador) {
    vista(documento, QStringLiteral("$/"));
    return true;
  }
  if (inicio > 0) rs.setAbsolutePosition(inicio);
  if (!combina(rs, inicio, carpeta, fichero, false, marca)) return false;
  vista(documento, {});
  return true;
}

}  // namespace Formatrec
