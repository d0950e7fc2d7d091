#pragma once
// The prompts of delivery notes: marking for invoicing (frmSelAlb), invoicing
// of the shown note (frmGFacAlb) and the plate (frmPedMatriculaAlb). Each is
// shown modally by its opener, which then reads its answer.

#include "invoicing/albaranes/DialogosAlbaranLogica.h"
#include "ui/controls/TnControl.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmSelAlb : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelAlb(QWidget* parent = nullptr);
  // Shows the window on the ranges; whether any header is marked afterwards.
  static bool Selecciona(const QString& tipo, int cliI, int cliF, const QDate& fecI, const QDate& fecF, int albI,
                         int albF, QWidget* parent);
  Albaranes::frmSelAlbLogica& Logica() { return l_; }
  void Carga();
  void Marca();
  QTableWidget* grid = nullptr;
  QPushButton* Cmdsalir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  void muestra();
  Albaranes::frmSelAlbLogica l_;
};

class frmGFacAlb : public QDialog {
  Q_OBJECT
 public:
  frmGFacAlb(const QString& serie, const QString& tipo, QWidget* parent = nullptr);
  Albaranes::frmGFacAlbLogica& Logica() { return l_; }
  void Aceptar();
  QLineEdit* TxtNfac = nullptr;
  TnControl::txtFec* txtFecAlb = nullptr;  // the invoice window's date box
  QCheckBox* chkImpFac = nullptr;
  QPushButton *cmdAceptar = nullptr, *Cmdsalir = nullptr;

 protected:
  void reject() override;

 private:
  Albaranes::frmGFacAlbLogica l_;
};

class frmPedMatriculaAlb : public QDialog {
  Q_OBJECT
 public:
  frmPedMatriculaAlb(std::int32_t nalb, const QString& tipo, const QString& matricula, QWidget* parent = nullptr);
  // Asks and writes the plate; the plate written, nullopt when left with Esc.
  static std::optional<QString> Pide(std::int32_t nalb, const QString& tipo, const QString& matricula,
                                     QWidget* parent);
  QLineEdit* txtMatricula = nullptr;
  QPushButton* Cmdaceptar = nullptr;
  void Aceptar();

 private:
  std::int32_t nalb_;
  QString tipo_;
  QString leida_;  // the plate the note showed: the save goes against it
  db::Record nota_;  // the note's identity as the dialog opened (Albaranes::IdentidadNota)
};

// "Impresión de Albaranes", modeless, one per kind.
class FrmImpAlb : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  FrmImpAlb(const QString& tipo, const QString& tpAlb, const QString& tipoAlba, QWidget* parent = nullptr);
  static FrmImpAlb* Abre(const QString& tipo, const QString& tpAlb, const QString& tipoAlba);
  Albaranes::FrmImpAlbLogica& Logica() { return l_; }
  void Imprimir(int salida);
  QLineEdit *txtAlb[2] = {}, *txtCli[2] = {};
  TnControl::txtFec* Txtfec[2] = {};
  QCheckBox* chkOcultaImportes = nullptr;
  QPushButton *CmdAceptar = nullptr, *cmdImprime = nullptr, *cmdExporta = nullptr, *Cmdsalir = nullptr;
  // True from loading until the first print request.
  bool Desactiva = true;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  Albaranes::FrmImpAlbLogica l_;
};
