#pragma once
// "Mantenimiento de Municipios": the municipalities of every province (table
// Municipios of "empresas"), a grid with a filter bar, an edit frame and the
// record toolbar (print, "V.Previa" and "Importar"). Modeless, one instance
// at a time. The logic lives in FrmManMuniLogica; this window only shows it.

#include "traffic/transfers/Municipios.h"

#include <QWidget>

class QFrame;
class TnTool;
namespace TnControl {
class txtLetras;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class FrmManMuni : public QWidget {
  Q_OBJECT
 public:
  explicit FrmManMuni(QWidget* parent = nullptr);

  FrmManMuniLogica& logica() { return logica_; }
  bool cargada() const { return cargada_; }
  ui::grid::TnGrid* Grid1 = nullptr;
  QFrame* FraDatos = nullptr;
  TnControl::txtLetras *TxtCod = nullptr, *TxtDes = nullptr, *TxtClave = nullptr, *txtClave2 = nullptr;
  TnControl::TnMensa* Ayuda = nullptr;
  TnTool* TnTool1 = nullptr;

  void Anadir();
  void Modificar();
  void Borrar();
  void Grabar();
  void Salir();
  void Imprimir(bool previa);
  // "Importar": the path asked (frmPideRuta "M"), then the import of that file.
  void Importar();
  void ImportaFichero(const QString& ruta);
  // Enter in the province code (1) or the name (2): true when it passed.
  bool EnterCampo(int campo);

  // The menus' opener: one window, shown modeless.
  static FrmManMuni* Abre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  void ponCampos();
  void situaGrid(int actual);
  bool filtrado() const;
  QStringList mostradas() const;
  FrmManMuniLogica logica_;
  bool cargada_ = false;
  bool importado_ = false;  // "Importar" stays off once a file was imported
  bool bloqueada_ = false;  // an import stopped on an error: only Exit
};
