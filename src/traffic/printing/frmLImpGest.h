#pragma once
// "Impresión de Documentos": the traffic documents of a range of case files
// (or of clients, or of a plate) merged into a text template of the
// templates folder, previewed, printed raw or edited. Modeless, one instance;
// RutComu::AbreImpresionGestiones opens it (the case-file menus' "Impresión
// &Gestiones"). The kind of procedure chooses the model group; each model is
// a document code whose query (ConsultasGestion) gives the template's fields.
//
// Settings in c:\tornalw\Zerorivu.ini: "RutaPlan"/frmLImpGest the folder,
// "Plantillas"/frmLImpGest the last template shown, "Plantillas"/"LImpGest" +
// code the template remembered for a code.

#include "db/Database.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <map>

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
namespace TnControl {
class TnBoton;
class txtLetras;
}  // namespace TnControl

class frmLImpGest : public QDialog {
  Q_OBJECT
 public:
  explicit frmLImpGest(QWidget* parent = nullptr);

  // 1 to 5: the kind selected; the index of the model selected in its group.
  int TipoGestion = 1;
  int IndiceModelo = 0;

  // The kind option i clicked: its model group, the labels, its first model.
  void SeleccionaTipo(int i);
  // A model option clicked (the layout of kind 5's options, the template
  // remembered for its code).
  void SeleccionaModelo(int tipo, int indice);
  // The code of the model selected in the current kind; 0 outside 1 to 5.
  int CodigoActual() const;

  // The query of a code opened on the company database; null when the server
  // refused it (the error window has shown it).
  db::RecordsetPtr ConsultaDocumento(int codigo, std::int32_t desde, std::int32_t hasta, const QString& matricula);
  void RecuperaPlantilla(int codigo);
  void GuardaPlantilla(int tipo, const QString& plantilla);
  // Field 1 the start, 2 the end, 3 the plate: through the picker of the kind.
  bool ValidaCampoRango(int campo);
  // Kind 5's case-file picker: "0" or empty lists all, a number is returned
  // as it is, another text lists the case files whose description starts
  // with it.
  QString EligeExpedienteGeneral(QString& texto, QObject* campo);
  bool ExisteCarpetaPlantillas(bool omitir);
  // Enter in the folder field: true when the folder exists.
  bool EnterCarpeta();
  // The templates folder listed ("*.pla;*.tnf", any case, by name).
  void MuestraCarpeta(const QString& carpeta);

  // "&V. Previa", "&Imprimir", "Abrir &Editor".
  void VistaPrevia();
  void Imprimir();
  void AbreEditor();
  // The file the editor opens (empty with an empty list).
  QString FicheroEditor() const;
  // The list entry taken (double click, Enter).
  void TomaEntrada();

  std::array<QRadioButton*, 6> optTipoTrans{};
  std::array<QGroupBox*, 6> fraModelos{};
  // The model options of each kind (1 to 5) by index.
  std::array<std::map<int, QRadioButton*>, 6> Modelos;
  QLabel *lblIni = nullptr, *lblFin = nullptr;
  TnControl::txtLetras *txtExpeIni = nullptr, *txtExpeFin = nullptr, *txtMatIni = nullptr;
  TnControl::txtLetras *txtRPlan = nullptr, *txtPlantilla = nullptr;
  QListWidget* archPlan = nullptr;
  TnControl::TnBoton *cmdAbrEditor = nullptr, *Cmdaceptar = nullptr, *cmdImpre = nullptr, *Cmdsalir = nullptr;

  static frmLImpGest* Abre();
  static frmLImpGest* Instancia();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The range fields as whole numbers; false (said, focus there) when one
  // is not.
  bool Rango(std::int32_t& desde, std::int32_t& hasta);
  void EnfocaModelo();
  QRadioButton* ModeloActual() const;
  bool primeraActivacion_ = true;
  bool cargando_ = true;
  bool editorAbierto_ = false;
};
