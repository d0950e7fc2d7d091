#include "traffic/registration/BuscaPersonas.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "parties/Vnif.h"
#include "parties/frmDirFac.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/FElegir.h"

namespace registro {

namespace {
bool numerico(const QString& t) {
  bool ok = false;
  t.trimmed().toLongLong(&ok);
  return ok;
}
}  // namespace

void BuscaPersonas::InstalaVentanas() {
  EligePersona = [](const QString& prefijo) -> std::optional<std::pair<QString, int>> {
    TnControl::txtLetras nif;
    TnControl::txtNum ndir;
    ComunF::AbreElegir("SELECT dir_nif AS Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) +
                           ", dir_ndir AS Clave2 FROM Rakoval.dbo.DirCon WHERE dir_Ape1 LIKE " +
                           db::quote(parties::PatronLiteral(prefijo) + "%") + parties::kEscape,
                       &nif, MMain::ConexionEmpresas, 2, false, QString(), QString(), QString(), &ndir);
    if (nif.text().trimmed().isEmpty()) return std::nullopt;
    return std::make_pair(nif.text().trimmed(), int(ndir.Value()));
  };
  CompletaNif = [](const QString& nif) { return Vnif::Compartido().Validar(nif); };
  AbreDirecciones = [](const QString& nif) { parties::AbreDirecciones(nif, QString()); };
}

std::optional<QString> BuscaPersonas::Nombre(const QString& nif, int ndir) {
  auto rs = p_.query("SELECT " + ComunF::NombreCompletoSql(QStringLiteral("dir_nom"), QStringLiteral("d")) +
                         " FROM Rakoval.dbo.DirCon d WHERE d.dir_nif = ? AND d.dir_ndir = ?",
                     {nif.trimmed(), ndir});
  if (rs->eof()) return std::nullopt;
  return TorRCom::TextoNoNulo(rs->value(0));
}

bool BuscaPersonas::Busca(Persona& p, bool silencioso) {
  p.nombre.clear();
  if (!silencioso) {
    const QString t = p.nif.trimmed();
    if (t == QLatin1String("0")) {
      p.ndir = 0;
      return false;
    }
    if (t.size() < 7 && !numerico(t)) {
      const auto elegida = EligePersona ? EligePersona(t) : std::nullopt;
      if (!elegida || elegida->first.trimmed().isEmpty()) {
        p.nif = QStringLiteral("0");
        p.ndir = 0;
        return false;
      }
      p.nif = elegida->first;
      p.ndir = elegida->second;
    } else if (numerico(t) && t.size() < 9 && CompletaNif) {
      p.nif = CompletaNif(t);
    }
  }
  if (auto n = Nombre(p.nif, p.ndir)) {
    p.nombre = *n;
    return true;
  }
  if (silencioso) return true;
  if (seam::message(QString::fromUtf8("El NIF no existe en el fichero de Direcciones. ¿Desea Crearlo?"), 4 + 32) !=
      seam::Yes)
    return false;
  if (AbreDirecciones) AbreDirecciones(p.nif);
  if (auto n = Nombre(p.nif, p.ndir)) {
    p.nombre = *n;
    return true;
  }
  return false;
}

bool BuscaPersonas::Intro(Persona& p) {
  if (p.nif != p.nifAlEntrar) p.ndir = 0;
  const bool ok = Busca(p, false);
  p.nifAlEntrar = p.nif;
  return ok || p.nif.trimmed() == QLatin1String("0");
}

}  // namespace registro
