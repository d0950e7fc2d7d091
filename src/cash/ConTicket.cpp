#include "cash/ConTicket.h"

#include "ini/Ficini.h"

#include <QPrinterInfo>

namespace ConTicket {

namespace {
const QString kZerorivu = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
const QString kTickets = QStringLiteral("Tickets");

QString lee(const char* clave) { return Ficini::LeerValorIni(kTickets, QString::fromLatin1(clave), kZerorivu); }
int numero(const char* clave) {
  bool ok = false;
  const int n = lee(clave).trimmed().toInt(&ok);
  return ok ? n : 0;
}
}  // namespace

Ajustes Lee() {
  Ajustes a;
  a.FDuderea = lee("FDuderea").left(4);
  a.chkTicket = numero("chkTicket") != 0;
  a.chkIva = numero("chkIva") != 0;
  a.optimp = numero("optimp");
  if (a.optimp < 0 || a.optimp > 2) a.optimp = 0;
  a.Impresora = lee("Impresora");
  a.Com1 = lee("Com1").left(38);
  a.Com2 = lee("Com2").left(38);
  a.Com3 = lee("Com3").left(38);
  return a;
}

bool Graba(const Ajustes& a) {
  const std::pair<const char*, QString> claves[] = {
      {"FDuderea", a.FDuderea},
      {"chkTicket", a.chkTicket ? "1" : "0"},
      {"chkIva", a.chkIva ? "1" : "0"},
      {"optimp", QString::number(a.optimp)},
      {"Impresora", a.Impresora},
      {"Com1", a.Com1},
      {"Com2", a.Com2},
      {"Com3", a.Com3}};
  bool ok = true;
  for (const auto& [clave, valor] : claves)
    ok = Ficini::GrabarValorIni(kTickets, QString::fromLatin1(clave), valor, kZerorivu) && ok;
  return ok;
}

int EligeImpresora(const QStringList& instaladas, QString& impresora) {
  const int i = int(instaladas.indexOf(impresora));
  if (i >= 0) return i;
  if (impresora.isEmpty() || instaladas.isEmpty()) return -1;
  impresora = instaladas.first();
  return 0;
}

QStringList ImpresorasInstaladas() { return QPrinterInfo::availablePrinterNames(); }

}  // namespace ConTicket
