#include "startup/ActualizaBD.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "startup/ClsActualiza.h"

namespace ComunF {

void ActualizaBaseDatos(std::int32_t numeroEmpresa, bool repetirTodo) {
  ClsActualiza c;
  c.Servidor = MMain::NomServidor;
  c.Empresa = QString::number(numeroEmpresa);
  c.setAplicacion(numeroEmpresa != 0 ? 2 : 7);
  // The second attempt goes on from the version reached: clearing it after a
  // failure would run the scripts that already went through a second time.
  if (repetirTodo) {
    if (!c.RepetirTodasLasActualizaciones(false)) c.Actualiza(true);
  } else {
    if (!c.Actualiza()) c.Actualiza(true);
  }
}

void AmpliaTranspor1() {
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, "Select Dato40 From Transpor1" + db::limit(1), ModSQL::adOpenForwardOnly,
                       MMain::ConexionEmpresa);
  const int ancho = rs->field(0).definedSize;
  ModSQL::CierraRs(rs);
  if (ancho >= 50) return;
  // One statement at a time, in order: each engine takes one per call, and a
  // failure leaves Dato40 narrow, so the next call widens them again.
  for (int n = 24; n <= 40; ++n)
    ModSQL::EjecutaCadena(QStringLiteral("Alter table Transpor1 Alter Column Dato%1 NVarChar(50)").arg(n) + "\r\n",
                          MMain::ConexionEmpresa, true);
}

}  // namespace ComunF
