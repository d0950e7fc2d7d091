#pragma once
// The ticket printer settings (section "Tickets" of c:\tornalw\Zerorivu.ini,
// one set for the workstation) and the logic of their window frmConTicket.

#include <QString>
#include <QStringList>

namespace ConTicket {

struct Ajustes {
  QString FDuderea;   // text invoice format of the tickets
  bool chkTicket = false;
  bool chkIva = false;
  int optimp = 0;     // 0 printer, 1 ask the output, 2 ask the printer
  QString Impresora;
  QString Com1, Com2, Com3;
};

// Reads the section; missing or non-numeric values count 0 or empty. An
// output mode other than 0, 1 and 2 shows as 0.
Ajustes Lee();
// Writes the keys in the window's order: FDuderea, chkTicket, chkIva,
// optimp, Impresora, Com1, Com2, Com3. False when the file could not be written.
bool Graba(const Ajustes& a);

// The printer list's choice for the stored printer: its position, the first
// printer when the stored one is not installed, -1 when nothing is stored or
// the list is empty. `impresora` takes the chosen name.
int EligeImpresora(const QStringList& instaladas, QString& impresora);

// The installed printers, in the system's order (the print server's queues).
QStringList ImpresorasInstaladas();

}  // namespace ConTicket
