#include "maintenance/FichaClienteNif.h"

#include "parties/Frmdatcli.h"

namespace PurgaNif {

std::vector<CuentaNif> CuentasNif(const QString& conexionConta, const QString& nif) {
  std::vector<CuentaNif> r;
  if (conexionConta.isEmpty()) return r;
  for (auto rs = db::pooled(conexionConta).query("SELECT may_cuenta, may_Nif, NDir, May_Titulo FROM Mayor Where may_Nif = ?",
                                                 {nif});
       !rs->eof(); rs->moveNext()) {
    CuentaNif c;
    c.cuenta = rs->value(0).toString();
    c.nif = rs->value(1).toString();
    c.ndir = std::int32_t(rs->value(2).toString().trimmed().toLongLong());
    c.titulo = rs->value(3).toString();
    r.push_back(c);
  }
  return r;
}

Ficha LeeFicha(db::Connection& rakoval, const CuentaNif* cuenta) {
  const QString b(QLatin1Char(' '));
  Ficha f{false, {}, b, b, b, b, b, b, b, b, b, b, {}};
  if (!cuenta) return f;
  auto rs = rakoval.query(
      "SELECT dir_nif, " + db::concat({"dir_Ape1", "' '", "dir_ape2", "' '", "Dir_Nom"}) +
          " as Nombre, dir_sig, dir_dom, dir_num, dir_pis, dir_pue, dir_esc, dir_cpo, dir_pob, dir_pro, dir_tel, "
          "dir_movil, Dir_Email FROM Rakoval.dbo.dircon WHERE Dir_Nif = ? AND Dir_NDir = ?",
      {cuenta->nif, cuenta->ndir});
  if (rs->eof()) return f;
  auto t = [&](const char* c) {
    const QVariant v = rs->value(QString::fromLatin1(c));
    return v.isNull() ? QString() : v.toString();
  };
  f.direccion = true;
  f.codcli = b + cuenta->cuenta;
  f.cif = b + t("dir_nif");
  f.nom = b + t("Nombre");
  f.contac = b + cuenta->titulo;
  f.dir = b + t("dir_sig") + b + t("dir_dom") + b + t("dir_num") + " - " + t("dir_pis") + b + t("dir_pue") + b + t("dir_esc");
  f.cp = b + t("dir_cpo");
  f.pob = b + t("dir_pob");
  f.pro = b + t("dir_pro");
  f.tel = b + parties::TelefonoConMascara(t("dir_tel"));
  f.mov = b + parties::TelefonoConMascara(t("dir_movil"));
  f.mail = b + t("Dir_Email");
  f.ndir = QString::number(cuenta->ndir);
  return f;
}

}  // namespace PurgaNif
