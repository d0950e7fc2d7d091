#pragma once
// "Impresión de Sobres de Expedientes.": envelopes of a range of case files,
// from a report (the layouts of casefiles::sobres) or from a text template,
// on screen or on the printer; the settings that make the case-file windows
// print an envelope after each save. Modeless, one instance; RutComu::AbreSobres
// opens it with the range in its Tag ("" every case file, a number that one).
// The case-file windows after a save call ImpresionSobre with the print-now
// flag off: the notes panel asks for the note, Enter prints and closes.

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
namespace TnControl {
class TnBoton;
class TnCheck;
class txtLetras;
class txtNum;
}  // namespace TnControl

class frmlSobExp : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmlSobExp(QWidget* parent = nullptr);

  // "" the range 0 to 999999999, a number that one case file, "NO" leaves it.
  QString Tag;
  // While set the window goes to the back when it loses the activation;
  // cleared while the template editor is open.
  bool Desactiva = true;

  // The load steps: the settings into the check boxes, the list of the mode,
  // the remembered file selected. Run again after each print from the buttons.
  void Carga();
  // Each activation: the range from Tag.
  void Activa();
  // "&Pantalla" (true) and "&Impresora" (false).
  void Imprimir(bool pantalla);
  // Public members the case-file windows and the envelope dialog use.
  bool ImpresionSobrePla(std::int32_t desde, std::int32_t hasta, const QString& plantilla, bool pantalla);
  // With `imprimirYa` the envelope prints at once without a note; otherwise
  // the notes panel shows with the range and the report kept.
  void ImpresionSobre(std::int32_t desde, std::int32_t hasta, const QString& informe, bool pantalla,
                      bool imprimirYa);
  bool ImprimeSobre(std::int32_t desde, std::int32_t hasta, const QString& informe, bool pantalla,
                    const QString& nota);
  // Enter or Page Down in the notes: prints with the note, then closes.
  void ImprimeConNotas();
  // "Abrir &Editor": the selected template, or a new "Sobre<n+1>.Pla".
  void AbreEditor();
  // The file the editor opens (empty with an empty list).
  QString FicheroEditor() const;
  // The list entry taken (double click, Enter): the path shown and NPlaSobre.
  void TomaEntrada();

  TnControl::txtNum *txtSec0 = nullptr, *txtSec1 = nullptr;
  TnControl::TnCheck *chkImpr = nullptr, *chkImpPla = nullptr;
  QFrame* pctPla = nullptr;
  QListWidget* archPlan = nullptr;
  TnControl::txtLetras* txtPlantilla = nullptr;
  TnControl::TnBoton* cmdAbrEditor = nullptr;
  QLabel* lblNombre = nullptr;
  QFrame* pctNot = nullptr;
  QLineEdit* txtNotas = nullptr;
  TnControl::TnBoton *Cmdaceptar = nullptr, *cmdImprimir = nullptr, *CmdSalir = nullptr;

  // The window, with its Tag (RutComu::AbreSobres).
  static frmlSobExp* Abre(const QString& tag);
  // The open window, if any.
  static frmlSobExp* Instancia();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ponPatron(bool plantillas);
  void seleccionaPlantillaGuardada();
  QString informeEspera_;
  bool pantallaEspera_ = false;
  bool cargando_ = false;
};
