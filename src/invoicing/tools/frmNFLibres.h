#pragma once
// "Nº Zerorivu Libres" / "Nº Expedientes Libres": lists the free numbers
// (frmNFLibresLogica.h) and shows the file in the text viewer. Modeless.

#include <QDialog>
#include <QString>

class frmNFLibres : public QDialog {
  Q_OBJECT
 public:
  explicit frmNFLibres(const QString& tipo, QWidget* parent = nullptr);
  static void Abre(const QString& tipo);
  QString Tipo;  // "F" invoices, anything else case files
  bool Desactiva = true;
  // Writes the file and shows it; the message when nothing is free.
  void Calcular();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
};
