#pragma once
// What the vehicle listing windows share: the button row ("Pantalla" lists
// to the preview, "Impresora" to the printer, "Salir" closes the window; none
// is a default button, so Enter in a field never starts a listing) and the
// window keys.

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>

namespace ListadosVehiculos {

struct BotonesListado {
  QPushButton* pantalla;
  QPushButton* impresora;
  QPushButton* salir;
  QHBoxLayout* fila;
};

// The three buttons (objectNames "CmdAceptar", "cmdImprimir", "Cmdsalir") on
// one row of `w`; `listar(true)` lists to the preview, `listar(false)` prints.
BotonesListado FilaBotones(QDialog* w, std::function<void(bool)> listar);

// F1 opens the window's help, Escape closes it; true when the key was one of them.
bool TeclaVentana(QDialog* w, QKeyEvent* e);

}  // namespace ListadosVehiculos
