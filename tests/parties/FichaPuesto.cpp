// One workstation with the case-file client card open: arguments the
// connection strings of the company, of "empresas", of the common catalog,
// of the register and of "COMUN", the code to confirm, the tax number of a person of the register, and two
// files: the first one's appearance starts the confirmation (so that every
// workstation of a test confirms at once), the second one's the save.
// Prints "RESERVADO" when the code was reserved here, or "BLOQUEO <code>"
// with the code the card proposes instead; after the second file appears, a
// reserved client is saved ("GRABADO") with that person.
#include "Puesto.h"
#include "ui/controls/ListasElegidas.h"
#include "foundation/Estado.h"
#include "parties/CliExpLogica.h"
#include "parties/LeeXmlAeat.h"
#include "seam/MessageSeam.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 10) return 2;
  MMain::ConexionEmpresa = a[1];
  MMain::ConexionEmpresas = a[2];
  MMain::ConexionComun = a[3];
  MMain::ConexionRakoval = a[4];
  MMain::ConexionCOMUN = a[5];
  MMain::ConexionEmpresasCopia = a[2];
  MMain::CodEmpresa = 1;
  MMain::Ejercicio = "2021";
  bool bloqueo = false;
  seam::setPresenter([&](const seam::Request& r) {
    if (r.text.startsWith(QStringLiteral("El cliente esta siendo creado"))) bloqueo = true;
    return seam::Answer{};
  });
  if (!puesto::abre(a[1], "SELECT cli_cod FROM Clientes WHERE cli_cod = -1")) return 3;
  if (!puesto::abre(a[2], "SELECT emp_cod FROM BancosE WHERE emp_cod = -1")) return 3;
  LeeXmlAeat::CargaXmlAeat(QStringLiteral(MORVAN_FUENTES) + "/data/catalogos/2021");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  try {
    ctrldireccion::CtrlDireccionLogica dir;
    dir.setModo(9);
    parties::CliExpLogica ficha(parties::DisenoFicha::Barra, dir);
    ficha.Abre();
    ficha.Activacion();
    puesto::esperaSenal(a[8]);
    ficha.PonTexto("txtCodCli", a[6]);
    ficha.EnterCodigo();
    if (!ficha.ReservadoAqui || bloqueo) {
      std::printf("BLOQUEO %s\n", qPrintable(ficha.t("txtCodCli")));
      return 0;
    }
    std::printf("RESERVADO\n");
    std::fflush(stdout);
    for (int i = 0; i < 6000 && !QFileInfo::exists(a[9]); ++i) QThread::msleep(10);
    dir.CargarDatos(a[7], 0, QString());
    ficha.GrabaCliente();
    std::printf(ficha.ReservadoAqui ? "SIN GRABAR\n" : "GRABADO\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
