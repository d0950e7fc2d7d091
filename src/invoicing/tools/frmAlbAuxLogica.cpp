// Order data of delivery notes and quotes: see frmAlbAuxLogica.h.

#include "invoicing/tools/frmAlbAuxLogica.h"

#include "db/RecordSave.h"
#include "foundation/Estado.h"

namespace AlbAux {

Datos Lee(const Documento& d) {
  Datos v;
  const auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Alb_PedPor, Alb_NumPedido, Alb_FecPed, Alb_proy FROM CabAlb WHERE Alb_Tipo = ? AND Ejer = ? AND "
      "alb_Serie = ? AND Alb_Cod = ?",
      {d.Tipo, d.Ejer, d.Serie, d.NumAlb});
  if (rs->eof()) return v;
  v.PedPor = rs->value("Alb_PedPor").toString();
  v.NumPedido = rs->value("Alb_NumPedido").toString();
  v.Proyecto = rs->value("Alb_proy").toString();
  v.FecPedGuardada = rs->value("Alb_FecPed");
  const QDate f = v.FecPedGuardada.toDate();
  if (f.isValid() && f.year() > 1900) v.FecPed = f;
  return v;
}

QString GrabaDatos(const Documento& d, const Datos& v, bool guardar, const std::optional<Datos>& leidos) {
  const Datos w = guardar ? v : Datos{};
  // An order date still empty as shown is written as it was read.
  const QVariant fecha = w.FecPed.isValid()                        ? QVariant(w.FecPed)
                         : (leidos && !leidos->FecPed.isValid()) ? leidos->FecPedGuardada
                                                                 : QVariant(QDate(1900, 1, 1));
  const auto registro = [](const Datos& k, const QVariant& f) {
    return db::Record{{QStringLiteral("Alb_PedPor"), k.PedPor},
                      {QStringLiteral("Alb_NumPedido"), k.NumPedido},
                      {QStringLiteral("Alb_FecPed"), f},
                      {QStringLiteral("Alb_Proy"), k.Proyecto}};
  };
  // The data shown: only what was changed here is written, and a field
  // another workstation changed meanwhile is not written over.
  const db::RecordSave r = db::saveRecord(
      MMain::ConexionBDEmpresa(),
      {QStringLiteral("CabAlb"), QStringLiteral("alb_tipo = ? AND Ejer = ? AND alb_Serie = ? AND Alb_Cod = ?"),
       {d.Tipo, d.Ejer, d.Serie, d.NumAlb}},
      leidos ? registro(*leidos, leidos->FecPedGuardada) : db::Record{}, registro(w, fecha));
  const QString documento = (d.Tipo == QLatin1String("A") ? QString::fromUtf8("El albarán ")
                                                          : QStringLiteral("El presupuesto ")) +
                            QString::number(d.NumAlb);
  if (r.outcome == db::RecordSave::Missing)
    return documento + QString::fromUtf8(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
  // The fields as the window captions them.
  if (r.outcome == db::RecordSave::Conflict)
    return db::textoModificadoPorOtro(
        documento, db::captionsOf(r.conflicts, {{QStringLiteral("Alb_PedPor"), QStringLiteral("Pedido Por")},
                                            {QStringLiteral("Alb_NumPedido"), QStringLiteral("Núm Pedido")},
                                            {QStringLiteral("Alb_FecPed"), QStringLiteral("Fecha Pedido")},
                                            {QStringLiteral("Alb_Proy"), QStringLiteral("Proyecto")}}));
  return {};
}

QString Titulo(const QString& tipo) {
  return QStringLiteral("Datos Auxiliares De ") +
         (tipo == QLatin1String("A") ? QStringLiteral(" Albaranes") : QStringLiteral(" Presupuestos"));
}

}  // namespace AlbAux
