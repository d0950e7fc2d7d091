// A workstation of the signing concurrency test: opens the e-invoice desk of
// company 1 with every state and no period, marks every row and signs
// ("Firmar Fac."), then prints how many files it signed.
// Arguments: <connection to "empresas"> <connection to the company>
//            <connection to "Rakoval"> <connection to "comun"> <data folder>
//            <certificate password> <computer name>

#include "db/Database.h"
#include "einvoice/FirmaDuderea.h"
#include "einvoice/FrmDudereaeLogica.h"
#include "foundation/Estado.h"
#include "secretos/Secretos.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 8) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 1;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionRakoval = a[3];
    MMain::ConexionCOMUN = a[4];
    MMain::RutaInf = MMain::RutaCon = a[5];
    MMain::NomEquipo = MMain::NomEquipoLimpio = a[7];
    auto almacen = std::make_shared<secretos::AlmacenMemoria>();
    almacen->valores.insert(FirmaDuderea::ClaveSecreto(1), a[6]);
    secretos::PonAlmacen(almacen);
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    FrmDudereaeLogica l;
    l.Abre();
    l.EligePeriodo(QStringLiteral("Ninguno"));
    l.MarcaTodas(true);
    l.FirmaZerorivu();
    std::printf("%d\n", l.UltimaFirma());
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
