#pragma once
// The prompt windows of three listings of periodic lines and charges:
// frmImpCliTor ("Listado importes asignados a clientes."), FrmTnLisCon
// ("Listado de conceptos asignados a Clientes.") and frmLCarCli (the charges
// listing, over CargosCli or CargosCliHist). Their work is in
// ListadosCargosLogica.

#include "invoicing/charges/ListadosCargosLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

class frmImpCliTor : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmImpCliTor* Abre(QWidget* parent = nullptr);
  explicit frmImpCliTor(QWidget* parent = nullptr);
  void ValoresIniciales();
  bool HacerListado(bool preliminar);
  std::array<QLineEdit*, 2> Txtcli{};
  QDateEdit* Txtfec = nullptr;
};

class FrmTnLisCon : public listados::VentanaListado {
  Q_OBJECT
 public:
  static FrmTnLisCon* Abre(QWidget* parent = nullptr);
  explicit FrmTnLisCon(QWidget* parent = nullptr);
  void ValoresIniciales();
  bool HacerListado(bool preliminar);
  std::array<QLineEdit*, 2> Txtcli{}, Txtage{};
  QComboBox* Cmbcon = nullptr;
  QCheckBox *ChkTodos = nullptr, *chkAgrAge = nullptr;
  QListWidget* Lstper = nullptr;
  std::array<QRadioButton*, 3> OptPer{};
  std::array<QRadioButton*, 2> Optord{};
  std::array<QDateEdit*, 2> Txtfec{};
  bool SoloClientesNuevos = false;
};

class frmLCarCli : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmLCarCli* Abre(const QString& tabla, QWidget* parent = nullptr);
  explicit frmLCarCli(QWidget* parent = nullptr);
  QString Tabla = QStringLiteral("CargosCli");
  void ValoresIniciales();
  bool ValidarCampos(int campo, bool todos);
  bool HacerListado(bool preliminar);
  std::array<QLineEdit*, 2> Txtcod{};
  std::array<QDateEdit*, 2> Txtfec{};
  QLineEdit* txtEstado = nullptr;
  std::array<QRadioButton*, 2> Option1{};
  std::array<QLabel*, 2> lblCod{};
};
