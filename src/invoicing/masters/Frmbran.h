#pragma once
// "Borrado entre Rangos": deletes the documents of one kind inside a range of
// numbers, dates and (invoices) series, with what hangs on them. Openers set
// Tabla ("CabFac", "CabAlb", "CabAlbP", "expedien") and Tipo ("A"/"P" for
// delivery notes and quotes) and show it modally: Frmbran::Abre(tabla, tipo).

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmbranVentana : public QDialog {
  Q_OBJECT
 public:
  FrmbranVentana(const QString& tabla, const QString& tipo, QWidget* parent = nullptr);
  static void Abre(const QString& tabla, const QString& tipo, QWidget* parent = nullptr);

  QString Tabla, Tipo;
  void IniciaCampos();
  bool ValidaSerie(int cual);
  void Borrar();

  QLineEdit *Txtcod1 = nullptr, *txtCod2 = nullptr, *Txtser1 = nullptr, *Txtser2 = nullptr;
  QDateEdit *Txtfec1 = nullptr, *Txtfec2 = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsalir = nullptr;
  QLabel* Label1[7] = {};
};
