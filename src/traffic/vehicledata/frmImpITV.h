#pragma once
// "Importación de Codigos de I.T.V.": the type-approval codes (CodITV of
// "empresas") from the file the user points to, or from the archive the
// window downloads from the traffic authority's server (TnDescarga; the
// code file taken out of it with libarchive into a private temporary
// folder). Modal, opened from the company chooser's "&Importar Codigos
// I.T.V.". The run lives in frmImpITVLogica. Closing the window cancels a
// download under way; a download that ends while an import runs waits for
// it to end.

#include "traffic/vehicledata/ImportaCodigos.h"
#include "ui/controls/TnDescarga.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
namespace TnControl {
class TnBoton;
class txtLetras;
}  // namespace TnControl

class frmImpITV : public QDialog {
  Q_OBJECT
 public:
  explicit frmImpITV(QWidget* parent = nullptr);
  ~frmImpITV() override;

  QLabel* picInf = nullptr;
  TnControl::txtLetras* txtBase1 = nullptr;
  TnControl::TnBoton *CmdBase1 = nullptr, *Cmdactu = nullptr, *Cmdsalir = nullptr, *CmdNet = nullptr;
  QGroupBox* FrmNet = nullptr;
  QLabel *LblDescarga = nullptr, *Label3 = nullptr;
  QFrame* pctTras = nullptr;
  QLabel *Label1 = nullptr, *lblMensa = nullptr;
  TnDescarga* TnDescargar = nullptr;
  frmImpITVLogica& logica() { return *logica_; }

  void Examinar();    // CmdBase1: only while the path field is empty
  void Actualizar();  // Cmdactu: the import of the path in the field
  void Descargar();   // CmdNet: starts the download

  // "Descargando: " and the kilobytes received, "#,##0" with Spanish marks.
  static QString TextoDescarga(qint64 bytes);

  // The file dialog (initial folder, filter) -> the chosen path, empty when
  // cancelled. Empty: the desktop's open-file dialog. Tests replace it.
  static std::function<QString(const QString&, const QString&)>& DialogoAbrir();

  static void Abre();

  // Not while an import runs; cancels a download under way.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void progreso(const TnDescarga::Lectura& x);
  void terminada(const TnDescarga::Lectura& x);
  void traspasando(bool si);
  std::unique_ptr<frmImpITVLogica> logica_;
  std::optional<TnDescarga::Lectura> pendiente_;  // ended while an import ran
};
