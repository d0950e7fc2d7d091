#pragma once
// The list selection window "Selección": rows of a code, its description and
// an optional third value; the caller loads it, shows it modally and reads
// ValRet (empty: nothing chosen), ValRet2 and Valret3.

#include <QDialog>
#include <QStringList>

class QTreeWidget;
class QLabel;
namespace TnControl {
class TnBoton;
}

class Frmtodo : public QDialog {
  Q_OBJECT
 public:
  explicit Frmtodo(QWidget* parent = nullptr);

  QString ValRet, ValRet2, Valret3;

  // "Mes": the twelve months, number and name.
  void CargarNormal(const QString& Carga);
  void CargarDos(const QString& Carga, const QStringList& ValCod, const QStringList& ValDes);
  void CargarTres(const QString& Carga, const QStringList& ValCod, const QStringList& ValDes,
                  const QStringList& ValTres, bool VerMat);
  void CargaManual(const QString& Titulo1, const QString& Titulo2, const QString& Titulo3, const QStringList& Val1,
                   const QStringList& Val2, const QStringList& Val3, const QString& Mensaje);

  // Takes the selected rows as the choice (the last one wins) and hides the
  // window; "&Salir" empties ValRet and ValRet2.
  void Selecciona();
  void Salir();

  QTreeWidget* ListView1() const { return lista_; }
  QLabel* LblMensa() const { return lblMensa_; }

  // Sizes in twips for n rows: list height, buttons' top, window height.
  struct Alturas {
    int lista, botones, ventana;
  };
  static Alturas AjustarAltura(int filas);
  // The code as ValRet takes it: a number above 0 in its shortest form, read
  // leniently ("05" -> "5", "12abc" -> "12"), else the code as shown.
  static QString Codigo(const QString& code);
  // Month name with its first letter in upper case.
  static QString NombreMes(int mes);

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void prepara(bool rellenaOtros);
  void anade(const QStringList& a, const QStringList& b, const QStringList& c, bool tres);
  void ajusta();
  QTreeWidget* lista_;
  TnControl::TnBoton* cmdcopiar_;
  TnControl::TnBoton* cmdsalir_;
  QLabel* lblMensa_;
  bool otros_ = false;
};
