#pragma once
// The four case-file listing windows on the listing frame: FrmLEstGes
// (statistics of procedures), Frmlexpest (case files by state), Frmltotexp
// (totals of case files) and frmLCtrTiempo (control of time). Each holds its
// rules in its listados_exp struct: Recoge copies the fields into it,
// Muestra back. One instance each, made on first use and released on close.

#include "casefiles/listings/ListadosExpedientes.h"
#include "invoicing/listings/MarcoListado.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
namespace TnControl {
class txtFec;
class TnMensa;
}  // namespace TnControl

namespace casefiles::listados_exp {
// The state list of the frame: light cyan (192, 255, 255) while it has the
// focus, white otherwise.
QListWidget* ListaEstados(QWidget* padre, const QStringList& estados, QObject* filtro);
void ColorLista(QListWidget* l, bool foco);
}  // namespace casefiles::listados_exp

class FrmLEstGes : public listados::VentanaListado {
  Q_OBJECT
 public:
  explicit FrmLEstGes(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  static FrmLEstGes* Abre();
  casefiles::listados_exp::EstGes& Logica() { return l_; }
  void Recoge();
  void Muestra();
  bool Listar(bool preliminar);

  QLineEdit *TIni, *TFin, *txtGesIni, *txtGesFin;
  TnControl::txtFec *FIni, *FFin;
  QCheckBox* chkDesglose;
  QListWidget* Lstest;
  TnControl::TnMensa* TnAyu;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ponFoco();
  casefiles::listados_exp::EstGes l_;
};

class Frmlexpest : public listados::VentanaListado {
  Q_OBJECT
 public:
  explicit Frmlexpest(QWidget* parent = nullptr);
  ~Frmlexpest() override;
  static Frmlexpest* Abre();
  casefiles::listados_exp::ExpEst& Logica() { return l_; }
  void Recoge();
  void Muestra();
  bool Listar(bool preliminar);

  QLineEdit *Txtnum0, *Txtnum1, *Txtage1, *Txtage2, *txtGesIni, *txtGesFin;
  TnControl::txtFec *Txtfec0, *Txtfec1, *Txtfec2, *Txtfec3;
  QListWidget* Lstest;
  QCheckBox *chkEstado, *chkAgente, *chkDatVeh, *ChkFec, *Chklineas, *Chknotas;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  casefiles::listados_exp::ExpEst l_;
};

class Frmltotexp : public listados::VentanaListado {
  Q_OBJECT
 public:
  explicit Frmltotexp(QWidget* parent = nullptr);
  ~Frmltotexp() override;
  static Frmltotexp* Abre();
  casefiles::listados_exp::TotExp& Logica() { return l_; }
  void Recoge();
  void Muestra();
  bool Listar(bool preliminar);

  QLineEdit *Txtnum0, *Txtnum1, *Txtage1, *Txtage2, *txtCli1, *txtCli2, *txtGesIni, *txtGesFin, *TxtConI, *TxtConF;
  TnControl::txtFec *Txtfec0, *Txtfec1, *Txtfec2, *Txtfec3;
  QListWidget* Lstest;
  QCheckBox *chkAgrAge, *chkAgrCli, *chkDesConce;
  QGroupBox* frmDesCon;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  casefiles::listados_exp::TotExp l_;
};

class frmLCtrTiempo : public listados::VentanaListado {
  Q_OBJECT
  Q_PROPERTY(QString Tipo READ Tipo WRITE setTipo)
 public:
  // The captions follow the kind given here ("C" clients, else employees).
  explicit frmLCtrTiempo(const QString& tipo = QStringLiteral("C"), QWidget* parent = nullptr);
  // Sets Tipo on the window (made on first use) and shows it.
  static frmLCtrTiempo* Abre(const QString& tipo);
  QString Tipo() const { return l_.Tipo; }
  void setTipo(const QString& t) { l_.Tipo = t; }
  casefiles::listados_exp::CtrTiempo& Logica() { return l_; }
  void Recoge();
  void Muestra();
  bool Listar(bool preliminar);

  QLineEdit *txtCliIni, *txtCliFin, *txtExpeIni, *txtExpeFin, *txtGesIni, *txtGesFin;
  TnControl::txtFec *txtFecIni, *txtFecFin, *Txtfec0, *Txtfec1;
  QCheckBox* chkAgr;
  QLabel *lblCliIni, *lblCliFin;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  casefiles::listados_exp::CtrTiempo l_;
};
