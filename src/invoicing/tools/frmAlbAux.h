#pragma once
// "Datos Auxiliares De  Albaranes/Presupuestos": the order data or the project
// of a client delivery note or quote (frmAlbAuxLogica.h). The delivery-note
// window opens it modal: F10 the order data, F11 the project.

#include "invoicing/tools/frmAlbAuxLogica.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TnTool;
namespace TnControl {
class txtFec;
}

class frmAlbAux : public QDialog {
 public:
  frmAlbAux(const AlbAux::Documento& d, bool proyecto, QWidget* parent = nullptr);
  // Shows the window modal for the document.
  static void Abre(const AlbAux::Documento& d, bool proyecto);
  // The manual F1 opens for the document type.
  static QString Manual(const QString& tipo);

  // Toolbar: save keeping the values (Grabar) or clearing them (Borrar);
  // both close the window, unless the save was refused (the data changed or
  // the document deleted meanwhile at another workstation: said, false).
  bool GrabaDatos(bool guardar);

  QLineEdit *txtPedPor, *txtNPed;
  TnControl::txtFec* txtfecPed;
  QPlainTextEdit* txtProyecto;
  QGroupBox* Marco;
  TnTool* TnToolG;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  AlbAux::Documento doc_;
  AlbAux::Datos leidos_;  // as read when the window opened
};
