#include "exchange/Inicio.h"

#include "exchange/xml/ModImporCli.h"
#include "parties/FrmImportCli.h"

namespace exchange {

void InstalaInicio() {
  FrmImportCli::Ganchos().ImportaGestionesXml = [](const QString& fichero) {
    ModImporCli::ImportaGestionesXml(fichero);
  };
  FrmImportCli::Ganchos().ImportaZerorivuXml = [](const QString& fichero) {
    ModImporCli::ImportaZerorivuXml(fichero);
  };
}

}  // namespace exchange
