#include "exchange/xml/InicioXml.h"

#include "exchange/xml/ModImporCli.h"
#include "parties/FrmImportCli.h"

namespace exchange::xml {

void InstalaInicio() {
  FrmImportCli::Ganchos().ImportaGestionesXml = [](const QString& fichero) {
    ModImporCli::ImportaGestionesXml(fichero);
  };
  FrmImportCli::Ganchos().ImportaZerorivuXml = [](const QString& fichero) {
    ModImporCli::ImportaZerorivuXml(fichero);
  };
}

}  // namespace exchange::xml
