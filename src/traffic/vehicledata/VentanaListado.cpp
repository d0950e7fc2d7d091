#include "traffic/vehicledata/VentanaListado.h"

#include "invoicing/tools/ModPdf.h"

namespace ListadosVehiculos {

BotonesListado FilaBotones(QDialog* w, std::function<void(bool)> listar) {
  BotonesListado r;
  r.fila = new QHBoxLayout;
  r.pantalla = new QPushButton("&Pantalla", w);
  r.pantalla->setObjectName("CmdAceptar");
  r.impresora = new QPushButton("&Impresora", w);
  r.impresora->setObjectName("cmdImprimir");
  r.salir = new QPushButton("&Salir", w);
  r.salir->setObjectName("Cmdsalir");
  for (auto* p : {r.pantalla, r.impresora, r.salir}) {
    p->setAutoDefault(false);
    r.fila->addWidget(p);
  }
  QObject::connect(r.pantalla, &QPushButton::clicked, w, [listar] { listar(true); });
  QObject::connect(r.impresora, &QPushButton::clicked, w, [listar] { listar(false); });
  QObject::connect(r.salir, &QPushButton::clicked, w, &QDialog::close);
  return r;
}

bool TeclaVentana(QDialog* w, QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(w);
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    w->close();
    return true;
  }
  return false;
}

}  // namespace ListadosVehiculos
