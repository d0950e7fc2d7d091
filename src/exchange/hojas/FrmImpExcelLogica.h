#pragma once
// The logic of the workbook import window FrmImpExcel: the path and the
// seven options, the check of the path and the run (clients, concepts,
// charges of ModImpExcel in one transaction).

#include "exchange/hojas/ModImpExcel.h"

#include <QString>
#include <functional>

namespace exchange::hojas {

class FrmImpExcelLogica {
 public:
  QString txtEmp = QStringLiteral("C:\\");
  ModImpExcel::Opciones opciones;  // the seven check boxes, all ticked

  // The path names an existing file; else "El fichero especificado no es
  // válido." and false.
  bool ValidaFichero();
  // The run; true when it ended with "Traspaso Finalizado".
  bool ImportaDatos();
  // The address of the sample workbook (key "Descarga" of section
  // "ImpExcel" of Zerorivu.ini, the maker's address by default).
  static QString DireccionDescarga();
  // Opens the sample workbook's address with the desktop's program.
  bool Descarga();

  // An information message (text, title).
  std::function<void(const QString&, const QString&)> Aviso;
  // The progress label: shown with a text, hidden with an empty one.
  std::function<void(const QString&)> Progreso;
  // Hands an address to the desktop.
  std::function<bool(const QString&)> AbreDireccion;
};

}  // namespace exchange::hojas
