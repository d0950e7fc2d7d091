#pragma once
// The windows over ProgramasLogica: "Listado de clientes y programas",
// "Clientes sin Programas contratados." and "Combinar Zerorivu".

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/ProgramasLogica.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;
namespace TnControl {
class txtFec;
class txtNum;
}  // namespace TnControl

class frmListaCliTor : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmListaCliTor* Abre(QWidget* parent = nullptr);
  explicit frmListaCliTor(QWidget* parent = nullptr);
  listados::frmListaCliTorLogica& Logica() { return logica_; }
  void Listar(bool preliminar);

  QComboBox* cmbFact = nullptr;
  QCheckBox *chkFac = nullptr, *chkCon = nullptr, *chkNom = nullptr, *chkRen = nullptr, *chkBrelt = nullptr;
  TnControl::txtFec* txtFec = nullptr;

 private:
  listados::frmListaCliTorLogica logica_;
};

class frmCliSinProg : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmCliSinProg* Abre(QWidget* parent = nullptr);
  explicit frmCliSinProg(QWidget* parent = nullptr);
  listados::frmCliSinProgLogica& Logica() { return logica_; }
  void Combinar();

  TnControl::txtFec* txtFec = nullptr;
  QWidget* PicMensa = nullptr;
  QLabel *lblCli = nullptr, *lblNom = nullptr;

 private:
  listados::frmCliSinProgLogica logica_;
};

class frmCombFact : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmCombFact* Abre(QWidget* parent = nullptr);
  explicit frmCombFact(QWidget* parent = nullptr);
  listados::frmCombFactLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Combinar();

  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  QCheckBox *chkFacDeb = nullptr, *chkFacDevu = nullptr;
  TnControl::txtNum* txtGastos = nullptr;

 private:
  listados::frmCombFactLogica logica_;
};
