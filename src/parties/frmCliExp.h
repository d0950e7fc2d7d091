#pragma once
// The client and collaborator card of the case-file side in its two layouts:
// frmCliExp ("Mantenimiento de Clientes y colaboradores", record toolbar,
// "Extracto" and "Clientes de Baja") and frmCliExpS ("Personas", buttons
// "&Salir", "&Grabar" and "&Borrar"). One model, CliExpLogica, holds the
// record and every rule; the window mirrors its records in real controls
// (named as the model's fields) and forwards the user's actions.
//
// Openers set the public members of Logica() (CodCli, NifCli, Tag, Nuevo,
// Llamadora), show the window modally and read Tag when it returns ("crea_cli"
// saved: the new code; left: empty). The load runs when the window is first
// shown, or through Abre() and Activa() in tests.

#include "parties/CliExpLogica.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TnTool;
class ctrlDireccion;
namespace TnControl {
class TnEntrada;
class TnMensa;
}  // namespace TnControl

namespace parties {

class frmCliExp : public QDialog {
  Q_OBJECT
 public:
  explicit frmCliExp(QWidget* parent = nullptr) : frmCliExp(DisenoFicha::Barra, parent) {}
  frmCliExp(DisenoFicha diseno, QWidget* parent);
  ~frmCliExp() override;

  CliExpLogica& Logica() { return *l_; }
  // The window's load and its activation (run by the first show).
  bool Abre();
  bool Activa();

  TnControl::TnEntrada* Campo(const QString& nombre) const { return campos_.value(nombre.toLower()); }
  QComboBox* Combo(const QString& nombre) const;
  QTabWidget* Fichas() const { return fichas_; }
  QPlainTextEdit* Txtnotas() const { return notas_; }
  ctrlDireccion* Direccion() const { return direccion_; }
  TnTool* TnTool1() const { return tool_; }
  QPushButton* Boton(const QString& nombre) const;
  QLabel* Etiqueta(const QString& nombre) const;
  // A key as the window sees it before its fields; True when consumed.
  bool Tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TnControl::TnEntrada* caja(const QString& nombre, QWidget* padre);
  void refleja();
  void ponFoco(const QString& nombre);
  void siguiente(QWidget* desde, bool atras = false);

  std::unique_ptr<CliExpLogica> l_;
  QHash<QString, TnControl::TnEntrada*> campos_;
  QHash<QString, QLabel*> etiquetas_;
  QHash<QString, QPushButton*> botones_;
  QComboBox *cmbcola_, *cmbfac_, *cmbbanco_, *cmbintra_;
  QTabWidget* fichas_;
  QPlainTextEdit* notas_;
  QListWidget* lstTAds_;
  QFrame *fraCola_, *fraTipo_;
  ctrlDireccion* direccion_;
  TnTool* tool_ = nullptr;
  TnControl::TnMensa* ayuda_;
  bool reflejando_ = false;
  bool abierta_ = false;
};

// frmCliExpS, the button layout.
class frmCliExpS : public frmCliExp {
  Q_OBJECT
 public:
  explicit frmCliExpS(QWidget* parent = nullptr) : frmCliExp(DisenoFicha::Botones, parent) {}
};

// The openings of the card: the layout, the code and tax number for a
// creation ("crea_cli", the saved code back), or a client to show.
QString AbreFichaCreacion(DisenoFicha diseno, const QString& codigo, const QString& nif);
void AbreFicha(DisenoFicha diseno, const QString& codCli, QObject* llamadora);

}  // namespace parties
