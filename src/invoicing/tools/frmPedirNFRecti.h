#pragma once
// " Zerorivu rectificativas": which invoice a rectifying invoice rectifies
// (its number as typed and its date) and the rectification code R1 to R5.
// The opener sets NuevaRecti and the current values, shows it modal and reads
// Tag ("" accepted, "ESC" left) and the members. While NuevaRecti is set the
// prompt can only be left by accepting.

#include <QDate>
#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

class QCheckBox;
class QComboBox;
namespace TnControl {
class txtFec;
class txtLetras;
}  // namespace TnControl

namespace Duderea {

struct frmPedirNFRectiLogica {
  // Members the opener sets and reads.
  std::int32_t EjerRecti = 0;
  QString SerRecti;
  std::int32_t NumFacRecti = 0;
  QString NumRecti;
  QDate FechaRecti;
  double BaseRecti = 0, CuotaRecti = 0, RecargoRecti = 0;
  QString ClaveRecti;
  QString Tiporecti;
  bool NuevaRecti = false;
  // What the controls show.
  QString txtNFacRecti;
  QDate txtFecFac;
  int cmbClave = -1;
  bool chkDif = true;
  QString Tag;

  static const QStringList& Claves();  // the five items of cmbClave
  void Carga();
  // Checks the date (campo 1), the number (campo 2) or all; the control that
  // takes the focus when a check fails (its message shown), else "".
  QString CompruebaDatos(int campo, bool todos, const QDate& hoy = QDate::currentDate());
  // Aceptar: true when the values were taken and the prompt hides.
  bool Aceptar(const QDate& hoy = QDate::currentDate());
  // Salir or Escape: true when the prompt hides ("ESC").
  bool Salir();
  void GuardaDatos();
};

}  // namespace Duderea

class frmPedirNFRecti : public QDialog {
  Q_OBJECT
 public:
  explicit frmPedirNFRecti(QWidget* parent = nullptr);
  Duderea::frmPedirNFRectiLogica L;
  // Loading: runs after the opener set the members.
  void Carga();
  void Aceptar();
  void Salir();
  QString Tag() const { return L.Tag; }
  TnControl::txtLetras* txtNFacRecti() const { return txtNFacRecti_; }
  TnControl::txtFec* txtFecFac() const { return txtFecFac_; }
  QComboBox* cmbClave() const { return cmbClave_; }

 protected:
  void reject() override { Salir(); }
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void lee();
  void pinta();
  void foco(const QString& campo);
  TnControl::txtLetras* txtNFacRecti_ = nullptr;
  TnControl::txtFec* txtFecFac_ = nullptr;
  QComboBox* cmbClave_ = nullptr;
  QCheckBox* chkDif_ = nullptr;
  // Keys whose press began in this window. The key that opened it (held
  // down, its repeats and its release reach this window) checks nothing.
  QSet<int> pulsadas_;
};
