#pragma once
// "Importación de datos de Bolvex.": the other program's Access database into
// the company chosen here, which the run empties first. Modal, opened from the
// company chooser's "Importar Datos Bolvex". The checks and the run live in
// bolvex::ImportaBolvex; the file is read through the Access reader.

#include "exchange/bolvex/ImportaBolvex.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

class frmImpV47 : public QDialog {
  Q_OBJECT
 public:
  explicit frmImpV47(QWidget* parent = nullptr);
  ~frmImpV47() override;

  QLineEdit *txtRutafic = nullptr, *txtEmp = nullptr;
  QPushButton *cmdRuta = nullptr, *cmdEmp = nullptr, *cmdTrapasar = nullptr, *cmdSalir = nullptr;
  QLabel *lblEmp = nullptr, *Label1 = nullptr, *Label2 = nullptr, *lblProgreso = nullptr, *lblPorcen = nullptr,
         *Lblmensa = nullptr;
  QCheckBox *ChkEmpresas = nullptr, *chkPersonas = nullptr, *ChkConceptos = nullptr, *chkZerorivu = nullptr,
            *chkExpedientes = nullptr;
  QGroupBox *Frame1 = nullptr, *fraProgreso = nullptr;
  QWidget* PicDat = nullptr;
  QProgressBar* prgb = nullptr;

  // mode 0 the company, 1 the file; complete: both, the options and the
  // emptiness question too.
  bool CompruebaDatos(int modo, bool completa);
  void RealizaTraspaso();  // " Trapasar ", Page Down
  void EligeEmpresa();     // the company field's search button and Enter

  // The source reader (the Access file); tests put a double in.
  static std::function<std::unique_ptr<FuenteCatalogo>()>& Fuente();
  // The file dialog (initial folder, filter) -> path; tests replace it.
  static std::function<QString(const QString&, const QString&)>& DialogoAbrir();
  static void Abre();

 private:
  void examinar();
  void leeOpciones(bolvex::Opciones& o) const;
  void ponOpciones(const bolvex::Opciones& o);
  std::unique_ptr<FuenteCatalogo> fuente_;
  QString nombreEmpresa_;
};
