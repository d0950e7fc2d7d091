#include "accounting/ClsInvAmrt.h"

#include "foundation/TorRCom.h"

namespace contabilidad {

namespace {
QString texto(const db::Recordset& rs, const char* c) { return TorRCom::TextoNoNulo(rs.value(QLatin1String(c))); }
double numero(const db::Recordset& rs, const char* c) {
  return TorRCom::NumeroNoNulo(rs.value(QLatin1String(c))).toDouble();
}
std::int16_t entero(const db::Recordset& rs, const char* c) {
  return std::int16_t(TorRCom::NumeroNoNulo(rs.value(QLatin1String(c))).toInt());
}
}  // namespace

bool ClsInvAmrt::ExisteInversion(const QString& cuenta) {
  return !consulta(QStringLiteral("SELECT Amo_cta FROM amortiza WHERE Amo_cta = ? AND Amo_Cla <> 0 AND amo_invsub = 'I'"),
                   {cuenta})
              ->eof();
}

void ClsInvAmrt::CargaInver(const QString& cuenta, const QString& tipo) {
  auto rs = consulta(
      QStringLiteral(
          "SELECT Amo_c_amor, Amo_c_dota, Amo_cta, Amo_cla, Amo_cen, Amo_fec, Amo_baja, Amo_tip, Amo_des, Amo_por, "
          "Amo_cont, amo_ctable, amo_ctablee, amo_nuevo, amo_por_nuevo, amo_por_max, amo_per_max, amo_vidaut, "
          "Amo_tipoBien, Amo_Ident, Amo_FecFac, Amo_NumFAc, Amo_NumFacFin, Amo_NomNifExp, Amo_NifExp, "
          "Amo_NdirNifExp, Amo_TipNifNifExp, Amo_PaisNifExp, Amo_Causa, Amo_NumFacBaj, Amo_NumFacBajFin, "
          "Amo_NifComp, Amo_NdirNifComp, Amo_TipNifNifComp, Amo_PaisNifComp, Amo_CarEsp, Amo_Metodo, Amo_InvRel "
          "FROM amortiza WHERE Amo_cta = ? AND Amo_Cla <> 0 AND amo_invsub = ?"),
      {cuenta, tipo});
  if (rs->eof()) return;
  const db::Recordset& r = *rs;
  Amo_c_amor = texto(r, "Amo_c_amor");
  Amo_c_dota = texto(r, "Amo_c_dota");
  Amo_Cta = texto(r, "Amo_cta");
  Amo_cla = entero(r, "Amo_cla");
  Amo_cen = texto(r, "Amo_cen");
  Amo_fec = FechaLeida(r.value("Amo_fec"));
  Amo_baja = FechaLeida(r.value("Amo_baja"));
  Amo_tip = entero(r, "Amo_tip");
  Amo_des = texto(r, "Amo_des");
  Amo_por = numero(r, "Amo_por");
  Amo_cont = entero(r, "Amo_cont");
  amo_ctable = numero(r, "amo_ctable");
  amo_ctablee = numero(r, "amo_ctablee");
  amo_Nuevo = numero(r, "amo_nuevo") != 0;
  amo_por_nuevo = numero(r, "amo_por_nuevo");
  amo_por_max = numero(r, "amo_por_max");
  amo_per_max = entero(r, "amo_per_max");
  amo_VidaUt = numero(r, "amo_vidaut");
  Amo_TipoBien = texto(r, "Amo_tipoBien");
  Amo_Ident = texto(r, "Amo_Ident");
  Amo_FecFac = FechaLeida(r.value("Amo_FecFac"));
  Amo_NumFac = texto(r, "Amo_NumFAc");
  Amo_NumFacFin = texto(r, "Amo_NumFacFin");
  Amo_NomNifExp = texto(r, "Amo_NomNifExp");
  Amo_NifExp = texto(r, "Amo_NifExp");
  Amo_NdirNifExp = entero(r, "Amo_NdirNifExp");
  Amo_TipNifNifExp = entero(r, "Amo_TipNifNifExp");
  Amo_PaisNifExp = texto(r, "Amo_PaisNifExp");
  Amo_Causa = texto(r, "Amo_Causa");
  Amo_NumFacBaj = texto(r, "Amo_NumFacBaj");
  Amo_NumFacBajFin = texto(r, "Amo_NumFacBajFin");
  Amo_NifComp = texto(r, "Amo_NifComp");
  Amo_NdirNifComp = entero(r, "Amo_NdirNifComp");
  Amo_TipNifNifComp = entero(r, "Amo_TipNifNifComp");
  Amo_PaisNifComp = texto(r, "Amo_PaisNifComp");
  Amo_CarEsp = texto(r, "Amo_CarEsp");
  Amo_Metodo = texto(r, "Amo_Metodo");
  Amo_InvRel = texto(r, "Amo_InvRel");
}

void ClsInvAmrt::ValDef() {
  const QString c = Amo_cen.trimmed();
  if (c.isEmpty() || c.toDouble() == 0) Amo_cen = QStringLiteral("1");
}

void ClsInvAmrt::Grabar(bool nuevo, const QDate& fecha) {
  ValDef();
  const QString nuevoTexto = amo_Nuevo ? QStringLiteral("1") : QStringLiteral("0");
  const QString nombre = TorRCom::CortaTexto(Amo_NomNifExp, 40);
  if (nuevo) {
    ejecuta(QStringLiteral(
                "INSERT INTO amortiza (Amo_c_amor, Amo_c_dota, Amo_cta, Amo_cla, Amo_cen, Amo_fec, Amo_baja, Amo_tip, "
                "Amo_des, Amo_por, Amo_cont, amo_ctable, amo_ctablee, amo_InvSub, amo_nuevo, amo_por_nuevo, "
                "amo_por_max, amo_per_max, amo_vidaut, Amo_TipoBien, Amo_Ident, Amo_FecFac, Amo_NumFac, Amo_NumFacFin, "
                "Amo_NifExp, Amo_NomNifExp, Amo_NdirNifExp, Amo_TipNifNifExp, Amo_PaisNifExp, Amo_Causa, "
                "Amo_NumFacBaj, Amo_NumFacBajFin, Amo_NifComp, Amo_NdirNifComp, Amo_TipNifNifComp, Amo_PaisNifComp, "
                "Amo_CarEsp, Amo_Metodo, Amo_InvRel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Amo_c_amor, Amo_c_dota, Amo_Cta, int(Amo_cla), Amo_cen, FechaSql(Amo_fec), FechaSql(Amo_baja),
             int(Amo_tip), Amo_des, Amo_por, int(Amo_cont), amo_ctable, amo_ctablee, amo_InvSub, nuevoTexto,
             amo_por_nuevo, amo_por_max, int(amo_per_max), amo_VidaUt, Amo_TipoBien, Amo_Ident, FechaSql(Amo_FecFac),
             Amo_NumFac, Amo_NumFacFin, Amo_NifExp, nombre, int(Amo_NdirNifExp), int(Amo_TipNifNifExp),
             Amo_PaisNifExp, Amo_Causa, Amo_NumFacBaj, Amo_NumFacBajFin, Amo_NifComp, int(Amo_NdirNifComp),
             int(Amo_TipNifNifComp), Amo_PaisNifComp, Amo_CarEsp, Amo_Metodo, Amo_InvRel});
    return;
  }
  QString condicion = QStringLiteral(" WHERE Amo_cta = ? AND amo_InvSub = ? AND Amo_cla = ?");
  db::Params valores{Amo_c_amor, Amo_c_dota, int(Amo_cla), Amo_cen, FechaSql(Amo_fec), FechaSql(Amo_baja),
                     int(Amo_tip), Amo_des, Amo_por, int(Amo_cont), amo_ctable, amo_ctablee, nuevoTexto,
                     amo_por_nuevo, amo_por_max, int(amo_per_max), amo_VidaUt, Amo_TipoBien, Amo_Ident,
                     FechaSql(Amo_FecFac), Amo_NumFac, Amo_NumFacFin, Amo_NifExp, nombre, int(Amo_NdirNifExp),
                     int(Amo_TipNifNifExp), Amo_PaisNifExp, Amo_Causa, Amo_NumFacBaj, Amo_NumFacBajFin, Amo_NifComp,
                     int(Amo_NdirNifComp), int(Amo_TipNifNifComp), Amo_PaisNifComp, Amo_CarEsp, Amo_Metodo,
                     Amo_InvRel, Amo_Cta, amo_InvSub, int(Amo_cla)};
  if (Amo_cla == 0) {
    condicion += QStringLiteral(" AND Amo_fec = ?");
    valores << FechaSql(fecha);
  }
  ejecuta(QStringLiteral("UPDATE amortiza SET Amo_c_amor = ?, Amo_c_dota = ?, Amo_cla = ?, Amo_cen = ?, Amo_fec = ?, "
                         "Amo_baja = ?, Amo_tip = ?, Amo_des = ?, Amo_por = ?, Amo_cont = ?, amo_ctable = ?, "
                         "amo_ctablee = ?, amo_nuevo = ?, amo_por_nuevo = ?, amo_por_max = ?, amo_per_max = ?, "
                         "amo_vidaut = ?, Amo_TipoBien = ?, Amo_Ident = ?, Amo_FecFac = ?, Amo_NumFac = ?, "
                         "Amo_NumFacFin = ?, Amo_NifExp = ?, Amo_NomNifExp = ?, Amo_NdirNifExp = ?, "
                         "Amo_TipNifNifExp = ?, Amo_PaisNifExp = ?, Amo_Causa = ?, Amo_NumFacBaj = ?, "
                         "Amo_NumFacBajFin = ?, Amo_NifComp = ?, Amo_NdirNifComp = ?, Amo_TipNifNifComp = ?, "
                         "Amo_PaisNifComp = ?, Amo_CarEsp = ?, Amo_Metodo = ?, Amo_InvRel = ?") +
              condicion,
          valores);
}

}  // namespace contabilidad
