#pragma once
// The logic of the delivery-note import window frmImportaAlb: mode "C" keeps
// the folder and timing of the timed import, mode "I" imports one workbook
// by hand (refused while a folder import runs).

#include <QDate>
#include <QString>
#include <functional>

namespace exchange::workbooks {

class FrmImportaAlbLogica {
 public:
  explicit FrmImportaAlbLogica(const QString& tipo);

  QString Tipo;  // "C" settings, "I" import
  QString Tag;   // "ESC" when left without saving
  // The controls' values.
  QString txtRuta = QStringLiteral("C:\\IMPORTA ALBARANES");
  QString txtRFic = QStringLiteral("C:\\IMPORTA ALBARANES");
  QString txtNomHoja;
  int txtTiempo = 0;  // 0 to 30
  bool chkActivar = false;
  QDate txtFecImp, txtFecAlb;

  // Initial values from the company's keys.
  void Carga();
  // The checks of one field (1 file, 3 folder, 4 minutes) or of all.
  bool ValidaCampo(int campo, bool todos);
  // Mode "C": writes the keys; false when a check failed.
  bool Guarda();
  // Mode "I": imports the workbook; true when the window is to close.
  bool Importa();
  void Sale() { Tag = QStringLiteral("ESC"); }

  // The questions and messages (yes/no question; information).
  std::function<bool(const QString&)> Pregunta;
  std::function<void(const QString&)> Aviso;
  // The window's progress label of the three-sheet layout.
  std::function<void(const QString&)> Etiqueta;
  // The field to take the focus after a failed check.
  QString Foco;
};

}  // namespace exchange::workbooks
