// A second workstation of the cash-close tests, on the same company:
// "cierre" closes the day through the close window's logic (no cash
// transfer, opening on the next working day) and prints what it answered;
// "apunte" enters one cash movement of the day in the employees' cash book;
// "nueva" enters a line of employee 1 through the cash book's entry line and
// keeps the question "Es un apunte en la caja de la Empresa" open (prints
// "PREGUNTA") until <file> exists, then answers Yes; "modifica" changes the
// credit of line <code> through the entry line. Both print every message and
// "RESULT 1" when the line was written, else "RESULT 0".
// Arguments: <connection to "empresas"> <connection to the company> <day yyyy-MM-dd>
//            cierre <employee> | apunte <employee> <debit> |
//            nueva <description> <credit> <file> | modifica <code> <credit>

#include "cash/FrmCajaLogica.h"
#include "cash/frmCierreCajaLogica.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    const QString espera = a[4] == QLatin1String("nueva") && a.size() > 7 ? a[7] : QString();
    seam::setPresenter([espera](const seam::Request& r) {
      std::printf("MSG %s\n", qPrintable(r.text));
      std::fflush(stdout);
      if (r.text != QLatin1String("Es un apunte en la caja de la Empresa")) return seam::Answer{};
      std::printf("PREGUNTA\n");
      std::fflush(stdout);
      puesto_prueba::Espera(espera);
      return seam::Answer{seam::Yes};
    });
    db::Connection& c = MMain::ConexionBDEmpresa();
    const QDate dia = QDate::fromString(a[3], QStringLiteral("yyyy-MM-dd"));
    if ((a[4] == QLatin1String("nueva") && a.size() > 7) || a[4] == QLatin1String("modifica")) {
      FrmCajaLogica l(c);
      l.txtFInicio = l.txtFFin = dia;
      l.txtEmpIni = QStringLiteral("0");
      l.CargaGrid();
      if (a[4] == QLatin1String("nueva")) {
        l.Anadir();
        l.Txtfec = dia.toString(QStringLiteral("dd/MM/yyyy"));
        l.Txtcodage = QStringLiteral("1");
        l.Txtage = QStringLiteral("ANA AGENTE");
        l.Txtcon = a[5];
        l.txtCtaCtb = QStringLiteral("0");
      } else {
        for (int i = 0; i < l.filas(); ++i) {
          l.setActual(i);
          if (l.valor(QStringLiteral("MLin")).toInt() == a[5].toInt()) break;
        }
        if (!l.Modificar()) return 3;
      }
      l.Txtdebe.clear();
      l.Txthaber = a[6];
      std::printf("RESULT %d\n", int(l.GrabaApunte()));
    } else if (a[4] == QLatin1String("cierre")) {
      frmCierreCajaLogica l(c);
      l.FecCierre = dia;
      l.Carga();
      l.txtEmp = a[5];
      std::printf("RESULT %d\n", int(l.GrabaCierre()));
    } else if (a.size() > 6) {
      db::Transaction t(c);
      const int cod = ModSQL::SiguienteCodigo(c, QStringLiteral("Caja"), QStringLiteral("Caj_cod"), QString()).toInt();
      c.execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_Exp, Caj_ET, "
                "Caj_Conta, Caj_CtaCtb, Caj_Estado) VALUES (?, ?, ?, 'COBRO OTRO PUESTO', ?, 0, 0, 'E', 'N', '0', 0)",
                {cod, QDateTime(dia, QTime(0, 0)), a[5].toInt(), a[6].toDouble()});
      t.commit();
      std::printf("RESULT %d\n", cod);
    }
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
