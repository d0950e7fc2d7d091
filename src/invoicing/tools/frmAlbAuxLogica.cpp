// Order data of delivery notes and quotes: see frmAlbAuxLogica.h.

#include "invoicing/tools/frmAlbAuxLogica.h"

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
  const QDate f = rs->value("Alb_FecPed").toDate();
  if (f.isValid() && f.year() > 1900) v.FecPed = f;
  return v;
}

void GrabaDatos(const Documento& d, const Datos& v, bool guardar) {
  const Datos w = guardar ? v : Datos{};
  MMain::ConexionBDEmpresa().execute(
      "UPDATE CabAlb SET Alb_PedPor = ?, Alb_NumPedido = ?, Alb_FecPed = ?, Alb_Proy = ? WHERE alb_tipo = ? AND "
      "Ejer = ? AND alb_Serie = ? AND Alb_Cod = ?",
      {w.PedPor, w.NumPedido, w.FecPed.isValid() ? w.FecPed : QDate(1900, 1, 1), w.Proyecto, d.Tipo, d.Ejer, d.Serie,
       d.NumAlb});
}

QString Titulo(const QString& tipo) {
  return QStringLiteral("Datos Auxiliares De ") +
         (tipo == QLatin1String("A") ? QStringLiteral(" Albaranes") : QStringLiteral(" Presupuestos"));
}

}  // namespace AlbAux
