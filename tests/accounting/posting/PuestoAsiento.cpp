// A workstation posting invoices A/<first> .. A/<first+count-1> of one
// company into its accounting company: each invoice's entry (income broken
// down by the lines' accounts), its collection in an entry of its own, and
// the posted mark. Prints "<invoice entry> <collection entry>" per invoice.
// Arguments: <accounting database> <company database> <first> <count>

#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::ConexionConta = a[1];
    MMain::ConexionContaEmisor = a[1];
    MMain::ConexionBDEmpresa().open(a[2]);
    MMain::ControlTasas = QStringLiteral("N");
    ClsContabilizaF p;
    p.TApli = QStringLiteral("C");
    p.GesProv = QStringLiteral("N");
    p.DigitosCta = 10;
    p.TCtaIva = QStringLiteral("4770000000");
    p.TDesVtas = true;
    p.FecCobro = QDate(2021, 3, 31);
    const int primera = a[3].toInt();
    for (int n = primera; n < primera + a[4].toInt(); ++n) {
      auto f = MMain::ConexionBDEmpresa().query(
          QStringLiteral("SELECT * FROM CabFac WHERE Serie = 'A' AND Ejer = 2021 AND Fac_cod = ?"), {n});
      ContextoAsiento c;
      c.NumDuderea = QStringLiteral("A/%1").arg(n);
      c.FecDuderea = QDate(2021, 3, 15);
      c.CtaCliente = QStringLiteral("4300000001");
      c.DesAsiento = QStringLiteral("N/FRA.- ") + c.NumDuderea;
      c.CtaContrapartida = QStringLiteral("7050000000");
      c.CtaCobro = QStringLiteral("5700000000");
      c.TotBase = f->value(QStringLiteral("fac_bas21")).toDouble();
      c.TotCuota = f->value(QStringLiteral("fac_cuo21")).toDouble();
      ClsDiario d;
      d.Fecha = c.FecDuderea;
      std::int32_t asiento = 0;
      {
        EjercicioDelAsiento ejer(c);
        p.GrabaApuntesDuderea(c, *f, QStringLiteral("N"), QStringLiteral("1"), true, d, false, false,
                              QStringLiteral("C"), 0, QString());
        asiento = d.Asto;
        p.AnotaCobroDuderea(c, true, d);
        if (!p.ConfirmaAsientoDuderea(d, 2021, QStringLiteral("A"), n)) continue;
      }
      p.MarcaDudereaContabilizada(n, QStringLiteral("A"), 2021, QStringLiteral("I"));
      std::printf("%d %d\n", asiento, d.Asto);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
