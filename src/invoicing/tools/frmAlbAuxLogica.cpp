// Order data of delivery notes and quotes: see frmAlbAuxLogica.h.

#include "invoicing/tools/frmAlbAuxLogica.h"

#include "db/RecordSave.h"
#include "foundation/Estado.h"

namespace AlbAux {

Datos Lee(const Documento& d) {
  Datos v;
  const auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Alb_PedPor, Alb_NumPedido, Alb_FecPed, Alb_proy, Alb_RegId FROM CabAlb WHERE Alb_Tipo = ? AND Ejer = ? AND "
      "alb_Serie = ? AND Alb_Cod = ?",
      {d.Tipo, d.Ejer, d.Serie, d.NumAlb});
  if (rs->eof()) return v;
  v.PedPor = rs->value("Alb_PedPor").toString();
  v.NumPedido = rs->value("Alb_NumPedido").toString();
  v.Proyecto = rs->value("Alb_proy").toString();
  v.FecPedGuardada = rs->value("Alb_FecPed");
  v.Identidad = rs->value("Alb_RegId");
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
  // By the note's identity too: another note made under the number since is
  // not this one (none shown: the one under the number now).
  const db::RecordKey clave{QStringLiteral("CabAlb"),
                            QStringLiteral("alb_tipo = ? AND Ejer = ? AND alb_Serie = ? AND Alb_Cod = ?"),
                            {d.Tipo, d.Ejer, d.Serie, d.NumAlb}};
  db::Record leida = leidos ? registro(*leidos, leidos->FecPedGuardada) : db::Record{};
  if (leidos)
    leida.emplace_back(QStringLiteral("Alb_RegId"), leidos->Identidad);
  else
    for (const auto& c : db::readRecord(MMain::ConexionBDEmpresa(), clave, {QStringLiteral("Alb_RegId")})) leida.push_back(c);
  const db::RecordSave r = leida.empty() || db::recordValue(leida, QStringLiteral("Alb_RegId")).isNull()
                               ? db::RecordSave::missing()
                               : db::saveRecord(MMain::ConexionBDEmpresa(), clave, leida, registro(w, fecha));
  const QString documento = (d.Tipo == QLatin1String("A") ? QString::fromUtf8("El albarán ")
                                                          : QStringLiteral("El presupuesto ")) +
                            QString::number(d.NumAlb);
  if (r.outcome == db::RecordSave::Missing) return db::textoRegistroDesaparecido(documento, r);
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
