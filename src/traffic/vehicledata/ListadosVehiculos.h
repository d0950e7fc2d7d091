#pragma once
// The work tables of the three vehicle listings, each this workstation's own
// (db::workTable): the transfers the collaborators brought in (LVeh, report
// "LVehGesSql.rpt"), the transport cards by expiry or withdrawal date
// (LVisado, the four "lVisado…" reports) and the transfers and
// de-registrations of a range of case files (TblItvCad, "LTransfItvCad.rpt").
// Each table is dropped and made again by one statement; the bounds enter
// it as whole numbers and dates read before, never as typed text.

#include "db/Database.h"

#include <QDate>
#include <QString>

namespace ListadosVehiculos {

QString TablaLVeh();
QString TablaLVisado();
QString TablaItvCad();

// LVeh: transfers dated from fIni to fFin of case files whose agent, a
// collaborator not withdrawn, has a code from colIni to colFin.
void CreaTablaLVeh(db::Connection& c, const QDate& fIni, const QDate& fFin, int colIni, int colFin);

struct RangoVisados {
  int cliIni = 1, cliFin = 999999, ageIni = 1, ageFin = 999999, gesIni = 1, gesFin = 999;
  QDate fIni, fFin;
  bool porCaducidad = false;  // by expiry date (with MMA); else by withdrawal date
};
void CreaTablaLVisado(db::Connection& c, const RangoVisados& r);
// The report of the choice of date and grouping.
QString InformeVisados(bool porCaducidad, bool agrupado);

// TblItvCad: transfers presented from fIni to fFin (with their document date
// when given, else the case file's presentation date) and de-registrations
// of that range of case files.
void CreaTablaItvCad(db::Connection& c, int expIni, int expFin, const QDate& fIni, const QDate& fFin,
                     const QDate& fechaDocumento);
// The month's name as the listing prints it ("Enero" … "Diciembre").
QString NombreMes(int mes);

}  // namespace ListadosVehiculos
