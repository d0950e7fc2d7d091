#pragma once
// "Mantenimiento de clientes y colaboradores": one client or collaborator of
// the open company (a row of Clientes), the person and address behind it
// (the address block Direccion, kept in the register DirCon) and the notes.
// States: empty (only the code can be typed), an existing client and a new
// client. Fields carry their column (DataField, Tabla "Clientes") and are
// loaded and written by the binding routines; the rules that need no screen
// are in FrmcliFacLogica.
//
// Openers set CodCli (open on that client, close after the save), Tag
// ("crea_cli": create the code placed in txtCodCli) or nothing, and show the
// window modally. Windows of other areas open through FrmcliFac::Ventanas();
// until they exist a stand-in with the window's caption opens.

#include "db/RecordSave.h"

#include <QDialog>
#include <QHash>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QFrame;
class TnTool;
class ctrlDireccion;
namespace TnControl {
class TnEntrada;
class TnMensa;
}  // namespace TnControl

namespace parties {

class FrmcliFac : public QDialog {
  Q_OBJECT
 public:
  explicit FrmcliFac(QWidget* parent = nullptr);

  // The windows this one opens: each takes the client code (and what else
  // its row says) and shows the window modally.
  struct Enlaces {
    std::function<void(const QString& cod, const QString& nombre, const QString& iban, const QString& nif)>
        FrmMandato;
    std::function<void(std::int32_t cod)> Frmasig;
    std::function<void(std::int32_t cod)> frmDatCont;
    std::function<void(std::int32_t cod, const QString& cuenta)> Frmctacon;
    std::function<void(const QString& cuenta)> FrmExtracto;
    std::function<void(const QString& nif, const QString& ndir)> frmDirFac;
    std::function<void(std::int32_t cod)> frmTarFac;
    std::function<void(std::int32_t cod, const QString& nombre)> FrmFicCli;
    // The opener's refresh after a save when the window was opened on a client.
    std::function<void()> ActualizaVentanaOrigen;
  };
  static Enlaces& Ventanas();

  QString CodCli;
  bool DesdeAsig = false;
  QString Tag;
  QString TipoForm;

  // ---- record cycle ----
  void CargaCliente(std::int32_t codigo);
  void NuevoCliente();
  void PreparaAlta();
  void CargaNotas();
  // Saves the notes box against the notes CargaNotas showed (ModCli::GrabaNotasCliente).
  void GrabaNotas();
  // Enter on the code field.
  void EnterCodigo();
  // F2 on the code field.
  void F2Codigo();
  bool ValidaCampo(QWidget* campo, bool registro);
  void GrabaCliente();
  void NavegaCliente(bool adelante);
  void Borrar();
  void Salir();
  // The checks of the first activation: a company without banks closes the
  // window; "crea_cli" prepares the new client. False when it closed.
  bool Activacion();
  void ClickCmbcola();
  void ActivaDuderearA();
  // Enter on the collaborator code; False keeps the focus there.
  bool EnterAgeCod();
  void ClickCmdVerCliBaja();
  void EnterCmbbanco();
  void F2Cuenta();
  void F3Cuenta();
  void ClickMandato();
  void ClickCmdFicha();
  void ClickCmdDatCon();
  void ClickCmdExtracto();
  void ClickCmdConAsig();
  void ClickCmdEnvR();
  // The representative's name from the register (txtRepCif, txtNDirRep); with
  // no such row the name, accreditation and capacity are cleared.
  void BuscaRepresentante();
  void ClickImage20();
  void ClickCmdGestion();
  // The link label: the public directory of administrative units.
  void ClickEnlace();
  void MuestraFicha(int i);

  bool EsAlta() const { return esAlta_; }
  // Enter was handled on the code field since it last took the focus.
  bool CodigoTecleado() const { return codigoTecleado_; }
  // A field, combo or label by its name (tests and the binding routines).
  TnControl::TnEntrada* Campo(const QString& nombre) const { return campos_.value(nombre.toLower()); }
  QComboBox* Cmbcola() const { return cmbcola_; }
  QComboBox* Cmbfac() const { return cmbfac_; }
  QComboBox* Cmbbanco() const { return cmbbanco_; }
  QComboBox* CmbIntra() const { return cmbintra_; }
  QLabel* lblcrea() const { return lblcrea_; }
  QLabel* Tnomban() const { return tnomban_; }
  QTabWidget* Fichas() const { return fichas_; }
  QPlainTextEdit* Txtnotas() const { return notas_; }
  ctrlDireccion* Direccion() const { return direccion_; }
  TnTool* TnTool1() const { return tool_; }
  QString Ayuda() const;
  bool Cerrada() const { return cerrada_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  TnControl::TnEntrada* campo(const QString& nombre, const QString& columna, int largo, QWidget* padre,
                              bool numero = false, const QString& defecto = {});
  void cierra();
  QWidget* focoEn(const QString& nombre);
  void habilitaCampos(bool enabled, bool conservar);
  void estadoEdicion();
  std::int32_t codigo() const;

  QHash<QString, TnControl::TnEntrada*> campos_;
  QComboBox *cmbcola_, *cmbfac_, *cmbbanco_, *cmbintra_;
  QLabel *lblcrea_, *tnomban_, *lblNomAge_, *lblTipo_, *lblBaja_, *lblMandato_, *lblEnlace_;
  QTabWidget* fichas_;
  QPlainTextEdit* notas_;
  std::optional<std::pair<std::int32_t, QString>> notasLeidas_;  // the notes shown, of that code
  db::Record clienteLeido_;  // the client as its notes were shown (parties::IdentidadParte)
  ctrlDireccion* direccion_;
  TnTool* tool_;
  TnControl::TnMensa* ayuda_;
  QFrame *fraCola_, *fraTipo_;
  QPushButton *cmdVerCliBaja_, *cmdExtracto_, *cmdGestion_, *cmdConAsig_, *cmdDatCon_, *cmdFicha_, *cmdEnvR_;
  bool esAlta_ = false;
  bool codigoTecleado_ = false;
  std::int32_t ageAlEntrar_ = 0;  // the collaborator code when the field took the focus
  bool primeraActivacion_ = true;
  bool cerrada_ = false;
  std::uint8_t digitosCcta_ = 11;
};

// The opening that the code-field pickers use to create a client: the code
// and tax number placed, Tag "crea_cli", modal. Returns the Tag.
QString AbreClienteCreacion(const QString& codigo, const QString& nif);

}  // namespace parties
