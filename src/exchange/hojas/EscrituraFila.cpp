#include "exchange/hojas/EscrituraFila.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "seam/MessageSeam.h"

namespace exchange::hojas {

void EjecutaSentencia(db::Connection& c, const QString& sql, const db::Params& valores) {
  try {
    (void)c.execute(sql, valores).rows();  // its failure is shown as its own
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
}

bool GrabaFila(db::Connection& c, const std::function<void()>& escribe) {
  db::NestedTransaction t(c);
  try {
    escribe();
    t.commit();
    return true;
  } catch (const db::Error& e) {
    t.rollback();
    // Told once the run's unit of work has ended, in the order met.
    const QString texto = QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(". ") + db::UserText(e);
    db::afterWriteUnits([texto] { seam::message(texto, 64, MMain::TituloAplicacion); });
    return false;
  }
}

}  // namespace exchange::hojas
