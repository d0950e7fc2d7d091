#pragma once
// "Listado Clientes De Tornal " and "Exportacion Bd acces Clientes Tornal":
// the windows over ClientesTornalLogica.

#include "invoicing/listings/ClientesTornalLogica.h"
#include "invoicing/listings/MarcoListado.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace TnControl {
class txtFec;
}

class FrmListCliTornal : public listados::VentanaListado {
  Q_OBJECT
 public:
  static FrmListCliTornal* Abre(QWidget* parent = nullptr);
  explicit FrmListCliTornal(QWidget* parent = nullptr);
  listados::FrmListCliTornalLogica& Logica() { return logica_; }
  void CargaConsulta();
  void MuestraConsulta();
  void MarcaActual();
  void Exportar();

  QCheckBox* TnCheck1[5] = {};
  TnControl::txtFec* txtFecCon = nullptr;
  QTableWidget* GDat = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr, *Lblmensa = nullptr;
  QPushButton *CmdCargCon = nullptr, *CmdExport = nullptr, *Cmdsalir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::FrmListCliTornalLogica logica_;
};

class FrmExpCliTornal : public listados::VentanaListado {
  Q_OBJECT
 public:
  static FrmExpCliTornal* Abre(const QString& tabla, QWidget* parent = nullptr);
  FrmExpCliTornal(const QString& tabla, QWidget* parent = nullptr);
  listados::FrmExpCliTornalLogica& Logica() { return logica_; }
  bool Exportar();

  QLineEdit* txtRuta = nullptr;
  QPushButton *Lupa = nullptr, *Cmdaceptar = nullptr, *Cmdsalir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString tabla_;
  listados::FrmExpCliTornalLogica logica_;
};
