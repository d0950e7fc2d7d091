#pragma once
// The window of a failed statement: which program and window were at work,
// the error's number and description and the statement (the error path has
// written the same facts into the program's error log). "Continuar" (and Esc) closes it and the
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
  // The window at work now: Pantalla of the loaded windows. The error log
  // names it (LogErrores::EstablecePantalla, installed with the presenter).
  static QString PantallaActual();
  // The error log file, and its lines (LogErrores). The error path writes the
  // line before this window shows, so the window itself writes nothing.
  static QString RutaLog();
  static QString LineaLog(const QDateTime& momento, const QString& app, const QString& error,
                          const QString& descripcion, const QString& instruccion);

  // What ending the program does; by default the process exits at once.
  // Tests replace it to observe the choice.
  static std::function<void()> FinPrograma(std::function<void()> nuevo);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLabel* lblApp_;
  QLabel* lblError_;
  QLabel* lblDescripcion_;
  QPlainTextEdit* instruccion_;
  QPushButton* cmdCont_;
  QPushButton* cmdSalir_;
  bool cerrar_ = false;
};
