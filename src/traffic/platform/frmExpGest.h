#pragma once
// "Envío telemático de gestiones plataforma SIGA": the platform export desk.
// The user chooses one of five procedure kinds; the desk lists its case files
// (this workstation's platform marks, or a range of case numbers and dates),
// marks the whole list for export, lets the user unmark what is not to go
// and sends the marked ones to the kind's platform writer ("&Enviar").
// Modeless, one at a time. The logic lives in ExpGestLogica.

#include "traffic/platform/ExpGestLogica.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class frmExpGest : public QWidget {
  Q_OBJECT
  // The report preview holds the desk in front while it is open.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmExpGest(QWidget* parent = nullptr);
  ~frmExpGest() override;

  // Set by the opener before the first activation.
  QString Tipo = QStringLiteral("SIGA");
  int Gestion = 0;
  QDate FecGes;
  std::int32_t NExp = 0;
  bool PantaSiga = false;
  bool Desactiva = true;

  // What the window does, as its controls trigger it.
  void Activa();                    // every activation
  void EligeTipo(int tipo);         // click on a kind
  void CargaLista();                // checks the filters, rebuilds and marks the list
  void Marcar();                    // cmdMarcar
  void CambiaMarca();               // Enter or double click on the grid
  bool CompruebaCarpeta();
  void Enviar();                    // "&Enviar"
  void Salir();                     // "&Salir", Esc
  void SaleContador();              // leaving txtContador
  void ValoresIniciales();
  ExpGestLogica::Filtros Filtros() const;

  int tipoActual() const { return tipo_; }
  bool exportado() const { return exportado_; }
  bool presentadorFalta() const { return sinPresentador_; }

  QGroupBox* fraTipoDoc = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* optTipoTrans[9] = {};
  TnControl::txtLetras* Txtrinter = nullptr;
  QPushButton* Cmdarbol3 = nullptr;
  TnControl::txtNum* txtContador = nullptr;
  TnControl::txtLetras *txtNomProf = nullptr, *txtCiudad = nullptr, *txtCProv = nullptr;
  TnControl::txtNum* txtNProf = nullptr;
  TnControl::txtFec* TxtFecha = nullptr;
  TnControl::txtNum *txtExpeIni = nullptr, *txtExpeFin = nullptr;
  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  QPushButton *cmdMarcar = nullptr, *cmdExportar = nullptr, *cmdRelacion = nullptr, *cmdRelGestores = nullptr,
              *Cmdsalir = nullptr;
  ui::grid::TnGrid* tdbgExp = nullptr;
  QLabel* Lblmensa = nullptr;

  // Opens the one desk (modeless) with the opener's properties; a desk
  // already open takes them and is configured again for them.
  static frmExpGest* Abre(bool pantaSiga, int gestion, const QDate& fecGes, std::int32_t nexp);
  static frmExpGest* Instancia();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  int tipo_ = -1;
  ExpGestLogica::Consulta lista_;
  bool sinPresentador_ = false;
  bool exportado_ = false;
  bool primeraPendiente_ = true;
  QString telefono_;
};
