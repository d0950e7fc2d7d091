#pragma once
// "Contabilización de Zerorivu": the window over frmContabilizaLogica. It
// shows the run's progress (Pbar1) and help line (tnAyu).

#include "accounting/posting/frmContabilizaLogica.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

class frmContabiliza : public QWidget, public ClsContabilizaF::VentanaTraspaso {
 public:
  explicit frmContabiliza(QWidget* parent = nullptr);
  // The window loaded before this one is enabled again.
  ~frmContabiliza() override;
  frmContabilizaLogica& Logica() { return logica_; }
  QLineEdit* Campo(const QString& nombre) const;
  QAction* Boton(int indice) const;
  // Runs the toolbar button of that index (1 Contabilizar, 3 Configuración, 5 Salir).
  void PulsaBoton(int indice);
  // The manual at this window's page (a click on Image2).
  void Ayuda();
  // The one window, made the first time.
  static frmContabiliza* Abre(QWidget* padre = nullptr);

  void MuestraBarra(bool visible) override;
  void ValorBarra(int valor) override;
  void Mensa(const QString& texto) override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void muestra();
  void recoge();

  frmContabilizaLogica logica_;
  QLabel *lblTitulo_, *lblDatTras_, *lblCriCP_, *tnAyu_;
  QLineEdit *txtSerI_, *txtSerF_, *txtNFacI_, *txtNfacF_, *txtFecI_, *txtFecF_, *txtFecCob_, *txtTraGtos_,
      *txtSoloGtos_;
  QCheckBox* chkAnotaFac_;
  QProgressBar* pbar1_;
  QAction *contabilizar_, *configuracion_, *salir_;
  bool activando_ = false;
};
