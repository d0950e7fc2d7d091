#pragma once
// "Depuración de Direcciones": the maintenance desk of the shared register of
// persons and addresses. It lists register rows chosen by the duplicate
// filters, puts and takes away the withdrawal mark and the revision letter,
// shows where a tax number is used, and assigns the kept address of a tax
// number. Shown modal by the address window frmDirFac.

#include "maintenance/DireccionFija.h"
#include "maintenance/FichaClienteNif.h"
#include "maintenance/PurgaNifLista.h"
#include "maintenance/PurgaRegistro.h"
#include "maintenance/UsosNif.h"

#include <QDialog>
#include <QStandardItemModel>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QAction;

namespace ui::grid {
class TnGrid;
}

class frmPurgaNif : public QDialog {
  Q_OBJECT
 public:
  explicit frmPurgaNif(QWidget* parent = nullptr);

  // The register clean-up window in tax-number mode ("Depurar Duplicados").
  static std::function<void()>& Depurar();
  static void Abre();

  ui::grid::TnGrid* GNif = nullptr;
  QCheckBox *ChkNif = nullptr, *ChkNom = nullptr, *chkNifPeque = nullptr, *chkTodosNif = nullptr, *chkTodos = nullptr,
            *chkOcultos = nullptr, *chkRevision = nullptr, *chkFijDatos = nullptr;
  QPushButton *CmdEstado = nullptr, *cmdOculta = nullptr, *cmdBorra = nullptr, *cmdBorraNifSinA = nullptr,
              *cmdDetener = nullptr, *cmdFijar = nullptr, *cmdFicCli = nullptr, *cmdDepurar = nullptr, *Cierra = nullptr;
  QLabel *TnAyu = nullptr, *lblTitEstado = nullptr, *PicSin = nullptr;
  QFrame* picEstado = nullptr;
  QTableView* LstEstado = nullptr;
  // The client sheet.
  QFrame* PicFicCli = nullptr;
  QAction *CliAnt = nullptr, *CliSig = nullptr;  // "Cli.Ant ", "Cli.Sig " of ToolFac
  QLabel *Lblcodcli = nullptr, *Lblcif = nullptr, *Lblnom = nullptr, *Lblcontac = nullptr, *Lbldir = nullptr,
         *Lblcp = nullptr, *Lblpob = nullptr, *Lblpro = nullptr, *Lbltel = nullptr, *Lblmov = nullptr,
         *Lblmail = nullptr, *lblNDir = nullptr, *lblSin = nullptr, *lblDirEnv = nullptr;
  QPushButton* cmdCierraFicCli = nullptr;
  void CargaCuentasNif(const QString& nif);
  void MueveCuenta(bool siguiente);
  QStandardItemModel estado;

  bool EnProceso = false;
  bool Detener = false;

  PurgaNif::Filtros filtros() const;
  void CargaLista();
  void TituloBorrar();
  void MarcaBaja(bool marca);
  void MarcaRevision(const QString& letra);
  // After the list was read again: the row not below the name (by name) or
  // the tax number.
  void Reposiciona(const QString& nif, const QString& nombre);
  // "Asignar dirección".
  void Fijar();
  // At load: an assignment of a kept address stopped part-way is finished,
  // and the window says so (or why it cannot be now).
  void TerminaInterrumpidas();
  // A noted assignment that cannot be finished: said, and its note dropped
  // when the user wants it.
  void OfreceDescartar(const PurgaNif::PendienteAtascada& a);
  // The summary of the current row (client sheet aside): title, uses, PicSin.
  void MuestraResumen();
  void ToggleResumen();
  void Ayuda();

  // The purge runs: the three batches, "Purga NIF activo" and "Borrado del N.I.F.".
  void Lote(PurgaNif::Lote lote);
  void Borrar();  // cmdBorra: the batch with "Ver Sólo Marcados", else the purge of the tax number
  void Estado();  // CmdEstado
  // Every row of the list as the batches walk it.
  std::vector<PurgaNif::FilaLote> FilasLista() const;

  const PurgaNif::Entorno& entorno() const { return entorno_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void alCambiarFila();
  // While a batch runs only "Detener Proceso" (and Esc) acts.
  void EnLote(bool en);
  // Runs a batch or the purge of a tax number with the batch state on (off
  // however it ends), then tells how it ended (a failure: the error window,
  // the rows done before it stay done); false on a refusal or failure.
  bool Corre(const std::function<PurgaNif::ResultadoPurga()>& run);
  // The run's end: the stop message, or the refusal.
  bool Termina(const PurgaNif::ResultadoPurga& r);
  // The single deletion or the analysis failed: the error window and
  // "nothing changed".
  void Falla(const db::Error& e);
  void alPulsarTecla(int& tecla, int shift);
  void alPulsarFiltro(QCheckBox* caja, std::initializer_list<QCheckBox*> limpia, std::initializer_list<QCheckBox*> marca,
                      bool titulo, bool resumen);
  db::Connection& rakoval();
  QString campo(const char* nombre) const;
  void MuestraFicha(const PurgaNif::CuentaNif* cuenta);
  PurgaNif::Entorno entorno_;
  std::vector<PurgaNif::CuentaNif> cuentas_;
  std::size_t cuenta_ = 0;
  bool cargando_ = false;
};
