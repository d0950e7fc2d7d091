#pragma once
// "Datos Auxiliares": one of the three additional parties of a vehicle
// transfer (lessee "A", habitual driver "C", lessor, any other Tipo), a
// person of the address register by tax number and address number. The
// transfer document window sets Tipo, Nif and Ndir, shows it modally and,
// unless its Tag is "ESC", takes Nif and Ndir back. It writes no table.
//
// To create or maintain a person it opens the address window frmDirFac of
// the case-file clients, reached through Ganchos() (a stand-in that records
// each call until that window exists).

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
namespace TnControl {
class txtLetras;
class txtNum;
class TnBoton;
}  // namespace TnControl

class frmDocTransAux : public QDialog {
  Q_OBJECT
 public:
  explicit frmDocTransAux(QWidget* parent = nullptr);

  QString Tipo;
  QString Nif;
  std::uint8_t Ndir = 0;
  QString Tag;  // "ESC" after a cancel

  // Shows the frame and the header of Tipo (the opener sets Tipo first).
  void PreparaParte();
  void CargaDatos();
  void LimpiaCampos();
  // Resolves the shown party's tax number against the register; true when
  // the person may be taken.
  bool BuscaPersona(bool cargando);
  bool ValidaDatos();
  void Aceptar();
  void Quitar();
  void Cancelar();
  void EnterNif();         // Enter in the shown tax-number field
  void VerDireccion();     // cmdVerDir, F2

  // The shown party's fields.
  TnControl::txtLetras* CampoNif() const;
  TnControl::txtNum* CampoNDir() const;
  QLineEdit* CampoNombre() const;
  int Parte() const;  // 0 lessee, 1 driver, 2 lessor

  QGroupBox *fraArrendatario = nullptr, *fraConductor = nullptr, *fraArrendador = nullptr;
  TnControl::txtLetras *txtNifA = nullptr, *txtNifC = nullptr, *txtNifD = nullptr;
  TnControl::txtNum *txtNDirA = nullptr, *txtNDirC = nullptr, *txtNDirD = nullptr;
  QLineEdit *LblNomA = nullptr, *lblNomC = nullptr, *LblNomD = nullptr;
  TnControl::TnBoton* cmdVerDir[3] = {nullptr, nullptr, nullptr};
  QLabel *Lblcabe = nullptr, *Lblcabe1 = nullptr, *Lblmensa = nullptr;
  QToolBar* ToolFac = nullptr;

  struct Enganches {
    // frmDirFac shown modally with MiNIF (and MiNdir) set; on a save it
    // leaves the saved tax number and address number in them.
    std::function<void(QString& MiNIF, QString& MiNdir)> frmDirFac;
  };
  static Enganches& Ganchos();
  // The tax numbers the stand-in of frmDirFac was opened with.
  static std::vector<QString>& LlamadasDirFac();

  // The transfer document's opener: shows the window for the party and gives
  // back whether the values were taken (Tag not "ESC").
  static bool Pide(const QString& tipo, QString& nif, std::uint8_t& ndir);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Entrega();
  bool primera_ = true;
  QString nifAlEntrar_;
};
