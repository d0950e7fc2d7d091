#pragma once
// "Busque la ruta del fichero.": a one-line prompt for the path of a text
// file. The opener sets ClaseFichero ("M": municipalities) and RotuloRuta,
// shows it modally and reads Tag: the path as typed (possibly empty), or
// "ESC" when the user left.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
namespace TnControl {
class txtLetras;
}

class frmPideRuta : public QDialog {
  Q_OBJECT
 public:
  explicit frmPideRuta(QWidget* parent = nullptr);

  QString ClaseFichero;
  QString RotuloRuta;
  QString Tag;

  QLabel* Lbltit = nullptr;
  TnControl::txtLetras* txtRuta = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsal = nullptr;

  void Carga();    // the label and the caption from the properties
  void Acepta();   // Tag = the path box
  void Sal();      // Tag = "ESC"
  void Examinar(); // the file dialog into the path box (empty when cancelled)

  // The file dialog (initial folder, filter) -> the chosen path, empty when
  // cancelled. Empty: the desktop's open-file dialog. Tests replace it.
  static std::function<QString(const QString&, const QString&)>& DialogoAbrir();

  // Shows the prompt for that kind of file and returns its Tag.
  static QString Pide(const QString& clase, const QString& rotulo = {});

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool cargado_ = false;
};
