#pragma once
// "Generación Modelo 06 (Solicitud de exención o no sujección).": one window
// for forms 06 and 05 (property Modelo). It lists the registration case files
// of a range of case numbers and presentation dates, keeps their marks
// (Expedien.Marca, 1 or 0) and on export runs the form's writer over the
// marked ones. Opened for one case file it marks it at once, or says that
// the exemption key is missing and closes.

#include "db/Database.h"
#include "taxforms/Mod06.h"
#include "traffic/vehicledata/frmSop576.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

// The range, the marks and the row toggle are the model 576 window's, over
// the registration document and the form's key condition; its messages and
// the complementary frame are this window's.
class frmMod06Logica : public frmSop576Logica {
 public:
  frmMod06Logica(db::Connection& conexion, const QString& modelo);

  const QString modelo;
  // The condition on the exemption key: any key not Null (05), a key given (06).
  static QString CondicionClave(const QString& modelo);
  // The message of criteria that cannot be used, empty when they can.
  static QString ValidaCriterios(const Criterios& c, QString* campo = nullptr);
  QString SentenciaLista() const;
  // The marked case files of the criteria, as the writers take them.
  std::vector<Mod06::Seleccion> AbreSeleccion(const Criterios& c);
  // The complementary declaration: one case file, form 06, from 10/04/2012.
  bool Complementaria(int expIni, int expFin, const QDate& hoy) const;
  // Form 05 is written by this edition from 01/02/2021.
  bool Mod05Disponible(const QDate& hoy) const;
};

class frmMod06 : public QDialog {
  Q_OBJECT
 public:
  explicit frmMod06(const QString& modelo = QStringLiteral("06"), QWidget* parent = nullptr);
  ~frmMod06() override;

  QString Modelo;
  int NExp = 0;
  QDate FecGes;

  frmMod06Logica& logica() { return logica_; }
  frmMod06Logica::Criterios Criterios() const;
  bool CargaExpedientes();
  void Marcar();  // click on cmdMarcar
  void CambiaMarca();
  bool CompruebaCarpeta();
  void HabilitaComplementaria();
  void Exportar();
  void Salir();
  // What each activation does; false when the window closed.
  bool Activa();

  QLabel *Lblcabe = nullptr, *Label7 = nullptr;
  QRadioButton* Opt[2] = {nullptr, nullptr};
  QGroupBox* fraDecComp = nullptr;
  TnControl::txtLetras* txtNJust = nullptr;
  TnControl::txtNum* txtImpDeduc = nullptr;
  TnControl::txtNum *txtExpeIni = nullptr, *txtExpeFin = nullptr;
  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  QCheckBox* cmdMarcar = nullptr;
  ui::grid::TnGrid* tdbgExp = nullptr;
  TnControl::txtLetras* Txtrinter = nullptr;
  QPushButton *cmdLupa = nullptr, *cmdExportar = nullptr, *Cmdsalir = nullptr;
  QLabel* TnAyu = nullptr;

  static std::function<QDate()>& Hoy();
  static QString FicheroIni() { return QStringLiteral("c:\\tornalw\\Zerorivu.ini"); }
  // The result of the last export (tests read it).
  Mod06::Resultado ultimo;
  // Opens the one window (modeless) for a form, a case file and its date.
  static frmMod06* Abre(const QString& modelo, int nexp = 0, const QDate& fecha = {});

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  frmMod06Logica logica_;
};
