#pragma once
// The about box: which side of the program runs, the version line, the date
// of the program file and a disclaimer.

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

class Frmacerca : public QDialog {
  Q_OBJECT
 public:
  explicit Frmacerca(QWidget* parent = nullptr);

  // "F" the invoicing side; anything else the case-file side.
  QString Tipo = QStringLiteral("F");

  // The version line and the program file's date, as the information line shows them.
  static QString LineaInformacion();
  // The first line, trimmed, of "Verfac<YY>.txt" in the program folder.
  static QString LeeVersion();
  // Starts the system-information program, or says that there is none.
  void InfoSistema();

  QLabel* lblTit() const { return lblTit_; }
  QLabel* Lblinf() const { return lblinf_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* picture1_;
  QLabel* lblTit_;
  QLabel* lblinf_;
  QLabel* lblAdver_;
  QPushButton* cmdOK_;
  QPushButton* cmdSysInfo_;
};
