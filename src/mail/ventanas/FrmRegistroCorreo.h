#pragma once
// "Histórico Envío de correos": the window over FrmRegistroCorreoLogica. The
// invoice window's "&Historico de Envíos" and the export window open it.

#include "mail/ventanas/FrmRegistroCorreoLogica.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;
namespace ui::grid {
class TnGrid;
}

class FrmRegistroCorreo : public QDialog {
  Q_OBJECT
 public:
  explicit FrmRegistroCorreo(int ejercicio, QWidget* parent = nullptr);
  static void Abre(QWidget* parent = nullptr);

  FrmRegistroCorreoLogica logica;
  QCheckBox* ChkEmpresa = nullptr;
  QLabel *Label1_0 = nullptr, *Label1_1 = nullptr, *Label3 = nullptr, *Lblmensa = nullptr;
  QLineEdit *txtDato1 = nullptr, *txtDato2 = nullptr, *txtMesI = nullptr, *txtMesF = nullptr;
  QPushButton *CmdConsultar = nullptr, *CmdImprimir = nullptr, *CmdSalir = nullptr, *CmdCie = nullptr;
  ui::grid::TnGrid* Grid = nullptr;
  QFrame* PicDes = nullptr;
  QListWidget* List1 = nullptr;

  // "Consultar"; true when rows were found.
  bool Consultar();
  void MuestraAdjuntos();
  void CierraAdjuntos();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void recoge();
  void filaActual();
  // The search request of a field (F3): the client picker or the month picker.
  void busca(QLineEdit* campo);
};
