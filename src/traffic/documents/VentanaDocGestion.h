#pragma once
// The frame every procedure-document window of this folder shares: a modal
// dialog that the case files' document switch opens (ComunF12), its header,
// the record toolbar (delete, print, save, exit), the help line that shows
// the focused field's help, the binding of fields to the columns of the
// logic's row, and the keys (Page Down saves, Esc and the title bar leave,
// F1 the manual at the window's page). Each window adds its own fields and
// rules over its logic (a DocGestionLogica).

#include "casefiles/routines/DocumentosGestion.h"
#include "traffic/documents/DocGestion.h"

#include <QDialog>
#include <QStringList>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QVBoxLayout;
class TnTool;
namespace TnControl {
class TnMensa;
}

namespace documentos {

class VentanaDocGestion : public QDialog, public ComunF12::VentanaDocumento {
  Q_OBJECT
 public:
  VentanaDocGestion(DocGestionLogica& logica, const char* nombre, const QString& titulo, const QString& cabecera,
                    const QString& proceso, QWidget* parent = nullptr);

  // ComunF12::VentanaDocumento
  void PonMiembro(const QString& nombre, const QVariant& valor) override { l_.PonMiembro(nombre, valor); }
  void Muestra(bool modal) override;
  QString Tag() const override { return l_.Tag; }
  double Importe(const QString&) const override { return 0; }

  // Load (before the window shows) and first activation (false: the window
  // closes at once).
  virtual void Carga() = 0;
  virtual bool PrimeraActivacion() { return true; }
  // Save, delete, print and leave as the toolbar, the keys and the title bar
  // run them; save, delete and leave hide the window when they succeed.
  virtual bool Graba() = 0;
  virtual bool Borra();
  virtual void Imprime() {}
  virtual bool Sale();

  // The fields bound to the row's columns: column and field.
  std::vector<std::pair<QString, QWidget*>> Enlazados() const;

  TnTool* TnTool1 = nullptr;
  TnControl::TnMensa* Lblmensa = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

  // A field bound to a column of the row: a combo keeps the first
  // `caracteres` characters of its entry ("" none chosen).
  struct Enlace {
    const char* columna;
    QWidget* campo;
    const QStringList* lista = nullptr;
    int caracteres = 1;
  };
  void enlaza(const char* columna, QWidget* campo, const QStringList* lista = nullptr, int caracteres = 1);
  // Row to fields (their signals held) and back.
  void aCampos();
  void deCampos();
  // Focus to the control of that name after a failed check.
  void enfoca(const QString& nombre);
  // The toolbar's buttons: save and exit on, delete and print as given.
  void botones(bool borrar, bool imprimir);
  // Hides the window after a save, a delete or a leave.
  void cierra();

  // The window's body under the header and above the toolbar.
  QVBoxLayout* cuerpo = nullptr;
  // A text, number or date field with its name, width and help text.
  template <class T>
  T* campo(QWidget* padre, const char* nombre, int largo = 0, const QString& ayuda = {});
  QComboBox* combo(QWidget* padre, const char* nombre, const QStringList& entradas, const QString& ayuda = {});

 private:
  DocGestionLogica& l_;
  std::vector<Enlace> enlaces_;
  bool saliendo_ = false;
};

}  // namespace documentos
