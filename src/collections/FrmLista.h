#pragma once
// The text preview window: shows a text file (print files of the invoice and
// receipt runs, merged templates, listings) in a monospaced box, looks for a
// marker (F3 next, F4 clear) and, where the caller allows, prints the text.
// Modal; the marker and the search position are the window's one instance's
// and last from one showing to the next.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QStatusBar;
class QTextEdit;

class FrmLista : public QDialog {
  Q_OBJECT
 public:
  explicit FrmLista(QWidget* parent = nullptr);

  // The marker sought (empty: none) and where the next search starts.
  static QString& Marcador();
  static int& PosicionBusqueda();

  // When not empty, the print button saves the text to this file and prints
  // it raw (form feed, printer letters) and closes the window.
  void setTag(const QString& ruta) { tag_ = ruta; }
  const QString& tag() const { return tag_; }

  // Loads a text file of the Windows era (Windows-1252).
  void CargaFichero(const QString& ruta);
  void PonTamanoFuente(int puntos);

  QTextEdit* Texto() const { return texto_; }
  QPushButton* Cmdsalir() const { return cmdSalir_; }
  QPushButton* cmdImp() const { return cmdImp_; }
  QPushButton* cmdBorrMar() const { return cmdBorrMar_; }
  QPushButton* cmdBusMar() const { return cmdBusMar_; }
  QStatusBar* BarraEstado() const { return barra_; }
  QString Panel(int n) const;

  // Activation: overwrite mode on, the marker searched when there is one, the
  // marker shown in the status bar.
  void Activa();
  void BuscarSiguiente();
  void BorrarMarcador();
  void Imprimir();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void actualizaEstado();
  QTextEdit* texto_;
  QPushButton *cmdSalir_, *cmdImp_, *cmdBorrMar_, *cmdBusMar_;
  QStatusBar* barra_;
  QLabel* paneles_[6];
  QString tag_;
};
