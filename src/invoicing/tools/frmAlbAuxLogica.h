#pragma once
// Order data and project of a client delivery note or quote (columns of
// CabAlb): read, saved as typed, or cleared by Borrar (the order date then
// the zero date, 01/01/1900).

#include <QDate>
#include <QString>
#include <cstdint>

namespace AlbAux {

struct Datos {
  QString PedPor, NumPedido, Proyecto;
  QDate FecPed;  // invalid: empty (null or before 1901)
};

struct Documento {
  QString Serie;
  std::int32_t NumAlb = 0;
  int Ejer = 0;
  QString Tipo;  // "A" delivery note, otherwise quote
};

Datos Lee(const Documento& d);
// Saves the values (guardar) or clears the four columns.
void GrabaDatos(const Documento& d, const Datos& v, bool guardar);
// "Datos Auxiliares De " + " Albaranes" or " Presupuestos".
QString Titulo(const QString& tipo);

}  // namespace AlbAux
