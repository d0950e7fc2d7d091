#pragma once
// The text report window: shows a text file of incidents written by a batch
// run, lets the user print it, and closes. The caller sets every text.

#include <QDialog>

class QLabel;
class QTextEdit;
namespace TnControl {
class TnBoton;
class TnMensa;
}  // namespace TnControl

class Frmerror : public QDialog {
  Q_OBJECT
 public:
  // fuenteFija: the report in a fixed-width font (Courier 10) instead of
  // Verdana 9.
  explicit Frmerror(bool fuenteFija = false, QWidget* parent = nullptr);

  bool FuenteFija() const { return fuenteFija_; }
  QLabel* Label1() const { return label1_; }
  TnControl::TnMensa* Lblmensa() const { return lblmensa_; }
  QTextEdit* Tex() const { return tex_; }
  TnControl::TnBoton* Cmdimprimir() const { return cmdimprimir_; }
  TnControl::TnBoton* Cmdsalir() const { return cmdsalir_; }

  // Loads the report file (Windows-1252 text); false when it cannot be read.
  bool CargaFichero(const QString& ruta);
  // Prints the report on the default printer.
  void Imprimir();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  bool fuenteFija_;
  QLabel* label1_;
  QTextEdit* tex_;
  TnControl::TnBoton* cmdimprimir_;
  TnControl::TnBoton* cmdsalir_;
  TnControl::TnMensa* lblmensa_;
};
