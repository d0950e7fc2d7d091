#pragma once
// "Mantenimiento de Proveedores": one supplier of the open company at a time:
// its row of `Proveedo`, its person and address in the register (the
// address block `ctrlDireccion`) and its notes (`NotProv`). Waiting for a
// code, then editing an existing or a new supplier until it is saved,
// deleted or left.
//
// Openers set CodCli (open on that supplier; the save refreshes the opener
// and closes), Tag ("crea_cli": the supplier check's creation) or nothing.
// The windows of later areas open through FrmProveedo::Ventanas(); until they
// exist a stand-in with the window's caption opens.

#include "db/RecordSave.h"

#include <QDialog>
#include <QMap>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QTabWidget;
class QPlainTextEdit;
class TnTool;
class ctrlDireccion;
namespace TnControl {
class TnEntrada;
}

namespace parties {

class FrmProveedo : public QDialog {
  Q_OBJECT
 public:
  explicit FrmProveedo(QWidget* parent = nullptr, const QString& codCli = {}, const QString& tag = {});

  // The windows this one opens, and the refresh of its opener.
  struct Enlaces {
    // The accounting account window, given the supplier's code and the
    // account to create or update.
    std::function<void(const QString& codigo, const QString& cuenta)> Frmctacon;
    // After a save on the supplier the window was opened on: the window
    // beneath (the invoice or case-file window) shows its data again. The
    // stand-in does nothing.
    std::function<void()> ActualizaVentanaOrigen;
  };
  static Enlaces& Ventanas();

  // Not shown when the supplier table could not be read at opening (after
  // "Error al Abrir la Tabla de Proveedores.").
  int exec() override;

  QString CodCli;  // open on this supplier
  QString Tag;     // "crea_cli" when the supplier check opened the window

  void EntradaCodigo();  // Enter in txtCodCli
  void CargaProveedor(std::int32_t codigo);
  void PreparaAlta();
  void NuevoProveedor();
  bool ValidaCampo(TnControl::TnEntrada* campo, bool todo);
  bool GrabaProveedor();
  void NavegaProveedor(bool siguiente);
  void Borrar();
  void Anadir();
  void Salir();
  void CargaNotas();
  void GrabaNotas();
  // Enter, F2 and F3 in txtCcta.
  void CuentaContable(int tecla);
  // The accounting prefix of the account proposals: "400" with supplier
  // management, else "430".
  static QString PrefijoCuenta();
  // F2: "Primer código libre: " of the supplier table.
  void PrimerCodigoLibre();
  // F5: the supplier finder; the chosen supplier is entered as if typed.
  void BusquedaRapida(const QString& texto);

  bool EsAlta() const { return esAlta_; }
  std::int32_t CodigoACrear() const { return codigoACrear_; }
  TnControl::TnEntrada* Campo(const QString& nombre) const { return campos_.value(nombre.toLower()); }
  TnTool* TnTool1() const { return tool_; }
  ctrlDireccion* Direccion() const { return dir_; }
  QLabel* lblcrea() const { return lblcrea_; }
  QPlainTextEdit* Txtnotas() const { return notas_; }
  QTabWidget* Fichas() const { return fichas_; }

  // The supplier finder (frmBusCli for "P"): the text -> the chosen code, 0 or
  // empty when none. Default: the finder, modal.
  static std::function<QString(const QString& texto)>& BuscaProveedor();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void limpia(bool habilitar, bool conservar);
  void ponCodigoACrear();
  QMap<QString, TnControl::TnEntrada*> campos_;  // by control name in lower case
  TnTool* tool_ = nullptr;
  ctrlDireccion* dir_ = nullptr;
  QLabel* lblcrea_ = nullptr;
  QLabel* ayuda_ = nullptr;
  QPlainTextEdit* notas_ = nullptr;
  QTabWidget* fichas_ = nullptr;
  TnControl::TnEntrada* codigo_ = nullptr;
  TnControl::TnEntrada* nombre_ = nullptr;
  QLabel* nomBanco_ = nullptr;
  QPushButton* gestion_ = nullptr;
  bool cerrada_ = false;
  bool esAlta_ = false;
  QMap<QString, QString> leido_;  // the supplier as loaded, the base of its save
  std::optional<std::pair<std::int32_t, QString>> notasLeidas_;  // the notes shown, of that code
  db::Record proveedorLeido_;  // the supplier as its notes were shown (parties::IdentidadParte)
  // The supplier as loaded, with its code (parties::IdentidadParte): what its deletion deletes.
  std::pair<std::int32_t, db::Record> cargado_;
  std::int32_t codigoACrear_ = 1;
  std::uint8_t digitosCcta_ = 11;
};

// Fills the supplier creation entry of the pickers (ElegirCodigos::Aperturas)
// with this window.
void InstalaProveedores();

}  // namespace parties
