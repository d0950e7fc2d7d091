#pragma once
// The window of a simple code-and-description maintenance: the header band,
// the record toolbar with "Situarse", the grid of the rows, the edit frame
// below it (hidden while browsing) and the help line. The window's logic
// stays in its own class; the window derives from this one, adds its fields
// to the frame and says how to reach the logic's rows:
//
//   class frmCAviso : public ui::mantenimiento::VentanaDe<frmCAvisoLogica> { ... };
//   frmCAviso::frmCAviso(QWidget* p) : VentanaDe(p, {"frmCAviso", "Mantenimiento de Causas de Aviso", ...}) {
//     TxtCod = campo("TxtCod", "CAviso_Cod", "CAviso", "Código", 2, 0);
//     ...
//     Conecta();            // toolbar, grid keys and rows
//   }
//   // browsing: muestraLista(); editing: muestraEdicion(anadiendo) and the fields.
//
// The window keys (Esc Exit, Page Down Save, Enter taken) are
// ui::mantenimiento::TeclaVentana's; a field's Esc and Page Down reach them
// through TeclaDeCampo from the window's event filter. F1 is the window's own.

#include "ui/grid/GridModelo.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <vector>

class QEvent;
class QFrame;
class QGridLayout;
class QKeyEvent;
class TnTool;
namespace db {
class Connection;
}
namespace TnControl {
class txtLetras;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace ui::mantenimiento {

class VentanaCodigos : public QDialog {
  Q_OBJECT
 public:
  struct Forma {
    QString nombre;  // the window's object name
    QString titulo;
    QSize tamano;
    QString cabecera, subtitulo;  // the header band
    db::Connection* conexion = nullptr;
    std::vector<ui::grid::ColumnaGrid> columnas;
    QString marco;      // the edit frame's object name
    QString sqlLista;   // the grid's rows
    QString preguntaSituarse;
  };

  TnTool* TnTool1 = nullptr;
  ui::grid::TnGrid* Grid1 = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;

  virtual void Anadir() = 0;
  virtual void Modificar() = 0;
  virtual void Borrar() = 0;
  virtual void Grabar() = 0;
  virtual void Salir() = 0;
  // "Situarse": the code or description asked for, the row the logic finds.
  void Situarse();

 protected:
  VentanaCodigos(QWidget* parent, Forma forma);

  // The logic's rows: how many, the current one, and the row "Situarse" finds
  // for an answer (empty when cancelled; -1 for none).
  virtual bool listaVacia() const = 0;
  virtual int filaActual() const = 0;
  virtual void setFilaActual(int fila) = 0;
  virtual int filaSituada(const QString& respuesta) = 0;

  QFrame* marco() const { return marco_; }
  // A labelled text field of the edit frame at row `fila`, bound to its
  // column; this window filters its events.
  TnControl::txtLetras* campo(const char* nombre, const char* columna, const QString& tabla, const QString& etiqueta,
                              int largo, int fila);
  // The toolbar's buttons, the grid's record keys and its current row.
  void Conecta();

  // Browsing: the frame hidden, the grid reloaded on the current row.
  void muestraLista();
  // Editing: the frame shown, the grid and the record buttons off.
  void muestraEdicion(bool anadiendo);

  void keyPressEvent(QKeyEvent* e) override;
  // Esc, and Page Down while editing, typed in a field: run as window keys.
  bool TeclaDeCampo(QEvent* e);

 private:
  Forma forma_;
  QFrame* marco_ = nullptr;
  QGridLayout* campos_ = nullptr;
};

// The window over its logic class, made on the window's connection: the
// logic's rows (Lista(), Actual(), setActual(), Situarse()) answer the hooks.
template <class Logica>
class VentanaDe : public VentanaCodigos {
 public:
  Logica& logica() { return logica_; }

 protected:
  VentanaDe(QWidget* parent, const Forma& forma) : VentanaCodigos(parent, forma), logica_(*forma.conexion) {}
  bool listaVacia() const override { return logica_.Lista().empty(); }
  int filaActual() const override { return logica_.Actual(); }
  void setFilaActual(int fila) override { logica_.setActual(fila); }
  int filaSituada(const QString& respuesta) override { return logica_.Situarse(respuesta); }

  Logica logica_;
};

}  // namespace ui::mantenimiento
