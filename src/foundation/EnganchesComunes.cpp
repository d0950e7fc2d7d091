#include "foundation/EnganchesComunes.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QUrl>

namespace ComunF {

EnganchesComunes& GanchosComunes() {
  static EnganchesComunes g;
  return g;
}

void ImprimeInforme(const PeticionInforme& peticion) {
  if (GanchosComunes().ImprimeInforme) {
    GanchosComunes().ImprimeInforme(peticion);
    return;
  }
  // No report engine in this build: the work table stays filled for it.
  seam::message(QStringLiteral("La impresión del listado ") + peticion.informe +
                    QStringLiteral(" no está disponible todavía."),
                64, MMain::TituloAplicacion);
}

void AbreElegir(QObject* campo, const QString& sql, const QString& cadena, const QString& titulo,
                const QString& alineaciones) {
  if (GanchosComunes().AbreElegir) GanchosComunes().AbreElegir(campo, sql, cadena, titulo, alineaciones);
}

bool AbreDocumento(const QString& fichero) {
  if (GanchosComunes().AbreDocumento) return GanchosComunes().AbreDocumento(fichero);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fichero).absoluteFilePath()));
}

}  // namespace ComunF
