#pragma once
// The control listing of VAT quotas: the periodic fee lines assigned to
// clients and the invoice lines of the working year whose stored quota
// differs by more than one cent from the quota of their base, discount and
// rate. The lines go into this workstation's work table TblDis of the open
// company's database and are printed with the report "LDiscrepa.rpt". No line
// is changed.

#include <QString>

class QObject;

namespace ComunF {

// The work table of this workstation ("TblDis" after its cleaned name).
QString TablaDiscrepancias();

// Drops this workstation's TblDis (when it exists) and creates it empty:
// Tipo, CodCli, ConCod, ConDes, NFac, CuoA, CuoB.
void CreaTblDis();

// Fills TblDis and prints it, or says "No hay discrepancias en bases y cuotas
// de la empresa." when nothing is off. Query and insert errors show the error
// window and are raised to the caller. `padre` is the window that asked.
void RevisaCuotasLineas(QObject* padre = nullptr);

}  // namespace ComunF
