#include "foundation/ComunFItv.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

#include <QObject>
#include <QVariant>

namespace ComunF {

QString EligeEstacionItv(QObject* campo, const QString& provincia) {
  campo->setProperty("Tag", QString());
  QString resultado;
  if (campo->property("text").toString().isEmpty()) {
    AbreElegir(campo, "SELECT  codEstacion as Codigo,  Estacion FROM EstacionITV where CodPro=" + db::quote(provincia),
               MMain::ConexionCOMUN, QStringLiteral("Selección de Estación ITV"), QStringLiteral("I,I"));
    const QString elegido = campo->property("text").toString();
    if (elegido.isEmpty() || elegido == "-1") {
      campo->setProperty("text", QString());
      return resultado;
    }
  }
  const QString codigo = campo->property("text").toString();
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs,
                       "SELECT Estacion FROM EstacionITV Where CodPro = " + db::quote(provincia) + " AND " +
                           "CodEstacion=" + db::quote(codigo),
                       ModSQL::adOpenForwardOnly, MMain::ConexionCOMUN);
  if (!rs->eof()) {
    resultado = codigo;
    campo->setProperty("Tag", TorRCom::TextoNoNulo(rs->value("Estacion")));
  }
  ModSQL::CierraRs(rs);
  return resultado;
}

}  // namespace ComunF
