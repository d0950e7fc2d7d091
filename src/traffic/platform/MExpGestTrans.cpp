#include "traffic/platform/MExpGestTrans.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "traffic/platform/MExpGest.h"

namespace MExpGestTrans {

namespace {

// The select lists of those columns, as "a, b, ... z ".
QString lista(const auto& columnas) {
  QString t;
  for (const std::u16string_view c : columnas) {
    if (!t.isEmpty()) t += u", ";
    t += QStringView(c);
  }
  return t + u' ';
}

const QString kPersona = lista(kColumnasPersona);

// The same without the address number and the fax.
const QString kPersonaDirCon = lista(kColumnasPersonaDirCon);

}  // namespace

// Each reader's statement is built once: the same text every call, so that
// the connection finds its prepared statement at once.
db::RecordsetPtr LeeTransmitente(std::int32_t expediente, std::uint8_t cual) {
  static const QString desde = "SELECT " + kPersona + "FROM DocTrans INNER JOIN Rakoval.dbo.DirCon DirCon ON ";
  static const QString primero = desde +
                                 "DirCon.Dir_Nif = DocTrans.Trans_NVend AND DirCon.Dir_NDir = DocTrans.Trans_NDirV"
                                 " WHERE DocTrans.Trans_Exp = ?";
  static const QString segundo = desde +
                                 "DirCon.Dir_Nif = DocTrans.Trans_N2Vend AND DirCon.Dir_NDir = DocTrans.Trans_NDir2V"
                                 " WHERE DocTrans.Trans_Exp = ?";
  return MMain::ConexionBDEmpresa().query(cual == 0 ? primero : segundo, {expediente});
}

db::RecordsetPtr LeeAdquirente(std::int32_t expediente, std::uint8_t cual) {
  static const QString cliente = "SELECT " + kPersona +
                                 "FROM expedien INNER JOIN clientes ON expedien.Exp_cli = clientes.Cli_cod " +
                                 ComunF::JoinDirConSql({}, "C") + "WHERE expedien.Exp_num = ?";
  static const QString segundo =
      "SELECT " + kPersona +
      "FROM DocTrans INNER JOIN Rakoval.dbo.DirCon DirCon ON DocTrans.Trans_N2Comp = DirCon.Dir_Nif AND "
      "DocTrans.Trans_NDir2C = DirCon.Dir_NDir WHERE DocTrans.Trans_Exp = ?";
  return MMain::ConexionBDEmpresa().query(cual == 0 ? cliente : segundo, {expediente});
}

db::RecordsetPtr LeePersonaDirCon(const QString& nif, std::uint8_t ndir) {
  return LeePersonaDirCon(nif, std::int32_t(ndir));
}

db::RecordsetPtr LeePersonaDirCon(const QString& nif, std::int32_t ndir) {
  static const QString sql = "SELECT " + kPersonaDirCon + "FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND dir_ndir = ?";
  return MMain::ConexionPrincipal().query(sql, {nif, ndir});
}

QString FechaNacimiento(const QString& nif, std::int16_t ndir) {
  auto rs = MMain::ConexionPrincipal().query("SELECT dir_FNac FROM Rakoval.dbo.DirCon WHERE dir_Nif = ? AND dir_Ndir = ?",
                                             {nif, int(ndir)});
  if (rs->eof()) return {};
  const QDateTime d = TorRCom::FechaNoNula(rs->value(0));
  return d == TorRCom::FechaCero() ? QStringLiteral("0:00:00") : d.date().toString("dd/MM/yyyy");
}

void DatosAutonomo(const QString& nif, std::int16_t ndir, QString& autonomo, QString& iae, QString& epigrafe,
                   QString& letras) {
  static const QString sql = QStringLiteral(
      "SELECT Autonomo, Cli_IAE, Cli_Epi, Cli_Let FROM clientes WHERE cli_nif = ? AND cli_ndircli = ? "
      "ORDER BY Cli_cod");
  auto rs = MMain::ConexionBDEmpresa().query(sql, {nif, int(ndir)});
  autonomo = QStringLiteral("No");
  iae.clear();
  epigrafe.clear();
  if (rs->eof()) return;
  autonomo = Mod620::TextoColumna(*rs, 0) == u"S" ? QStringLiteral("Si") : QStringLiteral("No");
  iae = Mod620::TextoColumna(*rs, 1);
  epigrafe = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(rs->value(2)));
  letras = Mod620::TextoColumna(*rs, 3);
}

QString NombreMunicipio(std::uint8_t provincia, const QString& municipio, QString& pueblo) {
  const QString numero = municipio.trimmed();
  if (numero.isEmpty()) return pueblo;
  QString r = MExpGest::NombreMunicipioPueblo(provincia, numero, pueblo);
  if (r.isEmpty()) r = MExpGest::NombreMunicipio(provincia, numero);
  pueblo = r;
  return r;
}

}  // namespace MExpGestTrans
