#include "accounting/ClsRegInv.h"

#include "foundation/TorRCom.h"

namespace contabilidad {

void ClsRegInv::CargaInver(const QString& cuenta) {
  auto rs = consulta(QStringLiteral("SELECT reg_cta, reg_ini, reg_fin, reg_des, reg_ano, reg_bas, reg_por, reg_cuo, "
                                    "reg_cpos, reg_cneg, reg_tip FROM reginv WHERE reg_cta = ? AND reg_tip <> 0"),
                     {cuenta});
  if (rs->eof()) return;
  const auto t = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(QLatin1String(c))); };
  const auto n = [&](const char* c) { return TorRCom::NumeroNoNulo(rs->value(QLatin1String(c))).toDouble(); };
  const auto e = [&](const char* c) { return TorRCom::NumeroNoNulo(rs->value(QLatin1String(c))).toInt(); };
  Cuenta = t("reg_cta");
  Inicio = std::int16_t(e("reg_ini"));
  Fin = std::int16_t(e("reg_fin"));
  Descrip = t("reg_des");
  Ano = std::int16_t(e("reg_ano"));
  BaseI = n("reg_bas");
  PorcI = n("reg_por");
  CuotaI = n("reg_cuo");
  CtaPos = t("reg_cpos");
  CtaNeg = t("reg_cneg");
  Tipo = std::uint8_t(t("reg_tip").toInt());
}

void ClsRegInv::Grabar(bool nuevo) {
  if (nuevo)
    ejecuta(QStringLiteral("INSERT INTO reginv (reg_cta, reg_ini, reg_fin, reg_des, reg_ano, reg_bas, reg_por, reg_cuo, "
                           "reg_cpos, reg_cneg, reg_tip, reg_lin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Cuenta, int(Inicio), int(Fin), Descrip, int(Ano), BaseI, PorcI, CuotaI, CtaPos, CtaNeg, int(Tipo), int(Lin)});
  else
    ejecuta(QStringLiteral("UPDATE reginv SET reg_cta = ?, reg_ini = ?, reg_fin = ?, reg_des = ?, reg_ano = ?, "
                           "reg_bas = ?, reg_por = ?, reg_cuo = ?, reg_cpos = ?, reg_cneg = ? WHERE reg_cta = ? AND "
                           "reg_tip = ?"),
            {Cuenta, int(Inicio), int(Fin), Descrip, int(Ano), BaseI, PorcI, CuotaI, CtaPos, CtaNeg, Cuenta, int(Tipo)});
}

}  // namespace contabilidad
