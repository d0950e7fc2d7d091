#pragma once
// The window of a failed statement: which program and window were at work,
// the error's number and description and the statement; one line in the
// program's error log per display. "Continuar" (and Esc) closes it and the
// error goes on to the caller; "Cerrar el programa" ends the program.

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmCapturaError : public QDialog {
  Q_OBJECT
 public:
  explicit FrmCapturaError(QWidget* parent = nullptr);

  // Fills the labels from the error and the statement; the window at work is
  // taken from the loaded windows.
  void Carga(qint32 numero, const QString& descripcion, const QString& instruccion);
  // Shows the window modally. True when the user chose "Cerrar el programa"
  // (the ending hook has run by then).
  bool Muestra();

  QString textoApp() const;
  QString textoError() const;
  QString textoDescripcion() const;
  QString instruccion() const;
  QPushButton* botonContinuar() const { return cmdCont_; }
  QPushButton* botonSalir() const { return cmdSalir_; }

  // The window named after "Pantalla:": given the names of the windows loaded
  // before the error window, in load order, the last one, or the one before
  // it when the last is the progress window; empty when there is none.
  static QString Pantalla(const QStringList& anteriores);
  // The error log file, and the line one display writes into it.
  static QString RutaLog();
  static QString LineaLog(const QDateTime& momento, const QString& app, const QString& error,
                          const QString& descripcion, const QString& instruccion);
  // Appends the line of this display to the log (folder and file created when
  // missing; failures ignored). Runs when the window is shown.
  void EscribeLog();

  // What ending the program does; by default the process exits at once.
  // Tests replace it to observe the choice.
  static std::function<void()> FinPrograma(std::function<void()> nuevo);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLabel* lblApp_;
  QLabel* lblError_;
  QLabel* lblDescripcion_;
  QPlainTextEdit* instruccion_;
  QPushButton* cmdCont_;
  QPushButton* cmdSalir_;
  bool cerrar_ = false;
  bool registrado_ = false;
};
