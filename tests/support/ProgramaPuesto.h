#pragma once
// The start of a second-workstation program of the tests: the test company
// (code 7, working year 2021) over the two connection strings it is given,
// and the wait for a file the test writes when the workstations may go on.
// Every such program inherits from the test program the variable that ends it
// with an error (db::kOpenUnitExitCode, the report on its error output) at
// the first box or event-loop turn inside a writing unit of work
// (db/OpenUnits.h), so the test that started it fails.

#include "db/WorkTable.h"
#include "foundation/Estado.h"

#include <QFile>
#include <QString>
#include <QThread>

namespace puesto_prueba {

// Opens the catalog "empresas" (`empresas`) and the company (`empresa`, its
// code `codigo`) as the program's connections.
inline void AbreEmpresa(const QString& empresas, const QString& empresa, int codigo = 7) {
  MMain::CodEmpresa = codigo;
  MMain::Ejercicio = "2021";
  MMain::ConexionEmpresas = empresas;
  MMain::ConexionEmpresa = empresa;
  MMain::ConexionPrincipal().open(empresas);
  MMain::ConexionBDEmpresa().open(empresa);
}

// The program holds an instance of its own, as a started program does
// (MMain::IdentificaPuesto): what it holds (a fee its window took) names it,
// and this computer tells while it runs and once it has ended. The user is
// "PUESTO", or $PUESTO_USUARIO (a test that needs instances no other test
// running at once claims).
inline void ReclamaInstancia() {
  db::claimWorkTableInstance(MMain::NomEquipoLimpio, qEnvironmentVariable("PUESTO_USUARIO", QStringLiteral("PUESTO")));
}

// Waits forever (until the test kills the program).
inline void EsperaSiempre() {
  // sleep-is-time: parked until the test kills it
  for (;;) QThread::msleep(1000);
}

inline void Espera(const QString& fichero) {
  while (!QFile::exists(fichero)) QThread::msleep(20);
}

}  // namespace puesto_prueba
