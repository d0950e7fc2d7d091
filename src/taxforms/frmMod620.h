#pragma once
// "Generación Modelo 620": the transfer case files of a range of case numbers
// and presentation dates, their marks (Expedien.Marca, 1 or 0) and the export
// of the marked ones as the form 620 file of the company's region (Tipo "G"
// platform XML, "CM" box file, anything else the text file). Opened for one
// case file it marks that one and closes after its export. Without the
// company's presenter it sends the user to the presenter window.

#include "db/Database.h"
#include "traffic/vehicledata/frmSop576.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class frmMod620Logica : public frmSop576Logica {
 public:
  explicit frmMod620Logica(db::Connection& conexion);

  // " GALICIA.", " CASTILLA LA MANCHA." or " RESTO.".
  static QString Sufijo(const QString& tipo);
  static QString SentenciaLista();
  static db::Params Valores(const Criterios& c);
  // The marked transfers of the criteria with every column the writers read.
  db::RecordsetPtr AbreSeleccion(const Criterios& c);
  // Enter in the last case number: the first date moves to 1 January of the
  // working year unless the first number is 1 or the last is 99999999.
  static bool InicioDeEjercicio(int expIni, int expFin) { return expIni != 1 && expFin != 99999999; }
};

class frmMod620 : public QDialog {
  Q_OBJECT
 public:
  explicit frmMod620(const QString& tipo = QStringLiteral("R"), QWidget* parent = nullptr);
  ~frmMod620() override;

  QString Tipo;
  int NExp = 0;
  QDate FecGes;

  frmMod620Logica& logica() { return logica_; }
  frmMod620Logica::Criterios Criterios() const;
  bool FaltaPresentador() const { return faltaPresentador_; }
  bool CargaLista();
  void Marcar();  // click on cmdMarcar
  void CambiaMarca();
  bool CompruebaCarpeta();
  void FinExpediente();  // Enter in txtExpeFin
  void Exportar();
  void Salir();
  // What each activation does; false when the window closed.
  bool Activa();

  QLabel *Lblcabe = nullptr, *Label7 = nullptr, *Lblmensa = nullptr;
  TnControl::txtNum *txtExpeIni = nullptr, *txtExpeFin = nullptr;
  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr, *TxtFecha = nullptr;
  QCheckBox* cmdMarcar = nullptr;
  ui::grid::TnGrid* tdbgExp = nullptr;
  TnControl::txtLetras* Txtrinter = nullptr;
  TnControl::txtLetras *txtNif = nullptr, *txtNomProf = nullptr, *txtCiudad = nullptr;
  TnControl::txtNum *txtNProf = nullptr, *txtCProv = nullptr;
  QPushButton *cmdLupa = nullptr, *cmdExportar = nullptr, *Cmdsalir = nullptr;

  // The path of the last file written, empty when none (tests read it).
  QString ultimo;
  static QString FicheroIni() { return QStringLiteral("c:\\tornalw\\Zerorivu.ini"); }
  // Opens the one window (modeless) for a region, a case file and its date.
  static frmMod620* Abre(const QString& tipo, int nexp = 0, const QDate& fecha = {});

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void ponBoton();
  frmMod620Logica logica_;
  bool faltaPresentador_ = false;
};
