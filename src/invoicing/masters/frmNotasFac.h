#pragma once
// "Notas": the extra data of one invoice (three reference fields whose titles
// each firm chooses, "S/Referencia:" and notes); and "Configuración de
// Títulos" (frmConfTit), which sets those titles and whether the notes open
// by themselves when an invoice is created. The invoice window opens
// frmNotasFac modally with Serie, Ejer and CodFac.

#include "invoicing/masters/frmConfTitLogica.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TnTool;

class frmNotasFac : public QDialog {
  Q_OBJECT
 public:
  frmNotasFac(const QString& serie, std::int16_t ejer, std::int32_t codFac, QWidget* parent = nullptr);
  static void Abre(const QString& serie, std::int16_t ejer, std::int32_t codFac, QWidget* parent = nullptr);

  void CargaTitulos();
  bool GrabaNotas();
  bool Borra();

  QString Serie;
  std::int16_t Ejer = 0;
  std::int32_t CodFac = 0;
  QLineEdit *txtNPed = nullptr, *TxtNAlb = nullptr, *txtCObra = nullptr;
  QPlainTextEdit *txtTexto = nullptr, *Txtnot = nullptr;
  QLabel *lblCampo1 = nullptr, *lblCampo2 = nullptr, *lblCampo3 = nullptr;
  TnTool* Tool = nullptr;

 private:
  bool nueva_ = true;
  std::optional<NotasFac::Notas> leidas_;  // as loaded, or as last saved here
  db::Record duderea_;  // the invoice as the notes were loaded
};

class frmConfTit : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfTit(const QString& tipo, QWidget* parent = nullptr);
  void CargaTitulos();
  bool GrabaTitulos();
  bool BorraTitulos();

  QString Tipo;
  QGroupBox* fraNotFac = nullptr;
  QLineEdit *txtTit1 = nullptr, *txtTit2 = nullptr, *txtTit3 = nullptr;
  QCheckBox *chkAbrir = nullptr, *chkPorEmp = nullptr;
  TnTool* Tool = nullptr;
};
