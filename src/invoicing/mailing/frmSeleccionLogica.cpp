#include "invoicing/mailing/frmSeleccionLogica.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "platform/db/Database.h"

namespace seleccion {

namespace {
QString fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

combinar::CondicionExpedientes frmSeleccionLogica::Defectos(int ejercicio) {
  return {1, 255, QDate(ejercicio, 1, 1), QDate(ejercicio, 12, 31)};
}

combinar::CondicionExpedientes frmSeleccionLogica::Defectos() {
  bool ok = false;
  const int e = MMain::Ejercicio.toInt(&ok);
  return Defectos(ok && e > 0 ? e : QDate::currentDate().year());
}

std::optional<Fallo> frmSeleccionLogica::CompruebaRango(Campo campo, const combinar::CondicionExpedientes& v) {
  switch (campo) {
    case Campo::FechaInicial:
    case Campo::FechaFinal: {
      const QDate d0 = TorRCom::FechaNoNula(v.fechaDesde).date(), d1 = TorRCom::FechaNoNula(v.fechaHasta).date();
      if (d0 <= d1) return std::nullopt;
      if (campo == Campo::FechaInicial)
        return Fallo{QString::fromUtf8("La fecha inicial no puede ser superior a la final"), fecha(v.fechaHasta)};
      return Fallo{QString::fromUtf8("La fecha Final no puede ser inferior a la inicial"), fecha(v.fechaDesde)};
    }
    case Campo::CausaInicial:
    case Campo::CausaFinal:
      if (v.causaDesde <= v.causaHasta) return std::nullopt;
      if (campo == Campo::CausaInicial)
        return Fallo{QString::fromUtf8("La causa inicial no puede ser superior a la final"),
                     QString::number(v.causaHasta)};
      return Fallo{QString::fromUtf8("La causa final no puede ser inferior a la inicial"),
                   QString::number(v.causaDesde)};
  }
  return std::nullopt;
}

QString frmSeleccionLogica::Condicion(const combinar::CondicionExpedientes& v) {
  return "Where CAviso_Cod >=" + QString::number(v.causaDesde) + " And CAviso_Cod <=" +
         QString::number(v.causaHasta) + " AND Exp_avi >=" +
         db::dateLiteral(TorRCom::FechaNoNula(v.fechaDesde).date()) + " And Exp_avi <=" +
         db::dateLiteral(TorRCom::FechaNoNula(v.fechaHasta).date()) + " ";
}

}  // namespace seleccion
