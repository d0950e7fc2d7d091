#pragma once
// "Solicitud de tarjeta de transporte.": the transport card application
// windows of the case files' document button, modeless, one per opening,
// kept until closed: Frmsoltar (the first model) and frmSoltarB (the second).
// Each field carries its Transpor1 column as its object name; the logic is
// transporte::SolicitudTarjeta. The tall panel moves with the scroll bar Vsc
// (its top at -5 twips per step, at 45 twips for 0).
//
// When the window goes (Exit, Esc or the title bar alike) its result code
// reaches the case-file window that opened it, when one is open: the
// traffic desk's form or the classic window by ExpeSiga; none from the desk
// (PantaSiga). A database error of an action is shown; the window stays.

#include "casefiles/routines/DocumentosGestion.h"
#include "traffic/transport/SolicitudTarjeta.h"

#include <QMap>
#include <QWidget>
#include <memory>

class QScrollBar;
class TnTool;

namespace transporte {
// Tells the case-file window that opened a transport document its result
// code, when that window is open: frmExpeS or Frmexpe by `expeSiga`, none
// from the desk (`pantaSiga`); none is ever created.
void AvisaVentanaExpediente(const QString& resultado, bool pantaSiga, bool expeSiga);
// Centres a transport window, once shown, in the program's main window (it
// joins the loaded windows first); nothing when it is the main window.
void CentraEnPrincipal(QWidget* ventana);
}  // namespace transporte

class VentanaTarjeta : public QWidget,
                       public ComunF12::VentanaDocumento,
                       public std::enable_shared_from_this<VentanaTarjeta> {
  Q_OBJECT
  // Whether the window goes behind the others when it loses the activation;
  // the print preview turns it off while it shows the window's listing.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)

 public:
  ~VentanaTarjeta() override;

  // ComunF12::VentanaDocumento
  void PonMiembro(const QString& nombre, const QVariant& valor) override;
  void Muestra(bool modal) override;
  QString Tag() const override { return logica_.Tag; }
  double Importe(const QString&) const override { return 0; }

  transporte::SolicitudTarjeta& logica() { return logica_; }
  // The load (Muestra runs it).
  void Carga();
  // The toolbar's buttons.
  void Borrar();
  void Grabar();
  void Imprimir();
  void Salir();
  // The field bound to a column (no regard to case); null when none.
  QWidget* Campo(const QString& columna) const { return campos_.value(columna.toUpper()); }
  // The panel's top, in twips, at scroll value v.
  static int TopPanel(int v) { return v > 0 ? -5 * v : 45; }
  // The open windows (kept until closed).
  static int Abiertas();
  // A window whose last reference deletes it later, never inside its own
  // close.
  template <class T>
  static std::shared_ptr<T> Nueva() {
    return std::shared_ptr<T>(new T, [](T* w) { w->deleteLater(); });
  }

  QScrollBar* Vsc = nullptr;
  TnTool* TnToolL = nullptr;
  QWidget* Picture1 = nullptr;
  bool Desactiva = false;

 protected:
  explicit VentanaTarjeta(transporte::Modelo modelo);
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void construye();
  void aCampos();
  void deCampos();
  void tras(bool grabada);
  void colocaPanel(int v);
  template <class F>
  void protegido(F&& f);

  transporte::SolicitudTarjeta logica_;
  QMap<QString, QWidget*> campos_;
  QWidget* marco_ = nullptr;
  bool saliendo_ = false;
  bool avisado_ = false;
};

class Frmsoltar : public VentanaTarjeta {
 public:
  Frmsoltar() : VentanaTarjeta(transporte::Modelo::A) {}
};

class frmSoltarB : public VentanaTarjeta {
 public:
  frmSoltarB() : VentanaTarjeta(transporte::Modelo::B) {}
};
