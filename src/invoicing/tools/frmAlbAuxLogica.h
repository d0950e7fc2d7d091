#pragma once
// Order data and project of a client delivery note or quote (columns of
// CabAlb): read, saved as typed, or cleared by Borrar (the order date then
// the zero date, 01/01/1900).

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace AlbAux {

struct Datos {
  QString PedPor, NumPedido, Proyecto;
  QDate FecPed;             // invalid: empty (null or before 1901)
  QVariant FecPedGuardada;  // the order date as stored (Lee)
  QVariant Identidad;       // the note's identity (Alb_RegId) as Lee read it
};

struct Documento {
  QString Serie;
  std::int32_t NumAlb = 0;
  int Ejer = 0;
  QString Tipo;  // "A" delivery note, otherwise quote
};

Datos Lee(const Documento& d);
// Saves the values (guardar) or clears the four columns, through the record
// save against `leidos` (the data as the window read them; none: every
// column is written): a column changed both here and meanwhile at another
// workstation refuses it. Returns the refusal to show (nothing written),
// empty when saved.
QString GrabaDatos(const Documento& d, const Datos& v, bool guardar, const std::optional<Datos>& leidos = std::nullopt);
// "Datos Auxiliares De " + " Albaranes" or " Presupuestos".
QString Titulo(const QString& tipo);

}  // namespace AlbAux
