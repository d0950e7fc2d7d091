#pragma once
// The transport note: for a range of client delivery notes, the quantity of
// each item per client with the client's address and telephones, filled into
// the workstation's own work table (NomEquipoLimpio + "LisNotTrans") and
// printed with the report "LisNotTrans.rpt" and six company formulas.

#include <QDate>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace FrmNotTranLogica {

struct Seleccion {
  std::int32_t alb1 = 1, alb2 = 999999;
  QDate fec1, fec2;
};

// The defaults: numbers 1 to 999999, today's day and month in the working
// year in both dates (29 February of a year without it: 28 February).
Seleccion PreparaCampos(const QDate& hoy, int ejercicio);

// The work table of this workstation.
QString TablaLista();

// Drops and fills the work table; returns its number of rows.
long long ConstruyeLista(const Seleccion& s);

// The company's address parts as read from the register.
struct DireccionEmpresa {
  QString sig{}, dom{}, num{}, pis{}, pue{}, esc{}, cpo{}, pob{}, tel{}, fax{};
};
DireccionEmpresa LeeDireccionEmpresa();
// "direccion": street type, two blanks, street; ", " number; ", " floor "º"
// door; "-" staircase; each part only when present.
QString Direccion(const DireccionEmpresa& d);
// The six formulas in their order: empresa, cif, direccion, resto, tel, Fecha.
std::vector<std::pair<QString, QString>> Formulas(const DireccionEmpresa& d, const QDate& hoy);

}  // namespace FrmNotTranLogica
