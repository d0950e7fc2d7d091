// Titles of the invoice's extra fields and the extra data of an invoice.
#include "invoicing/masters/frmConfTitLogica.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "startup/Configuracion.h"

namespace ConfiNotFac {

namespace {
QString cod() { return QString::number(MMain::CodEmpresa); }
QString lee(const QString& clave, const QString& fichero) { return Ficini::LeerValorIni(kSeccion, clave, fichero); }
const std::array<QString, 3> kDefecto{"Campo1", "Campo2", "Campo3"};
}  // namespace

QString FicheroEmpresa() { return MMain::RutaInf + "\\Zerorivu.ini"; }
QString FicheroComun() { return Configuracion::ZerorivuIni; }

Ajustes Resuelve() {
  Ajustes a;
  a.alcance = lee(cod() + "PorEmpresa", FicheroEmpresa());
  if (a.alcance.isEmpty()) return a;
  const bool propia = a.alcance == "S";
  const QString prefijo = propia ? cod() : QString();
  const QString fichero = propia ? FicheroEmpresa() : FicheroComun();
  for (int i = 0; i < 3; ++i) a.titulos[i] = lee(prefijo + "Campo" + QString::number(i + 1), fichero);
  a.abrir = lee(prefijo + "Abrir", fichero) == "S";
  return a;
}

Ajustes CargaTitulos(bool& porEmpresa) {
  Ajustes a = Resuelve();
  porEmpresa = a.alcance == "S";
  for (int i = 0; i < 3; ++i)
    if (a.titulos[i].isEmpty()) a.titulos[i] = kDefecto[i];
  return a;
}

bool GrabaTitulos(bool porEmpresa, const std::array<QString, 3>& titulos, bool abrir) {
  bool ok = Ficini::GrabarValorIni(kSeccion, cod() + "PorEmpresa", porEmpresa ? "S" : "N", FicheroEmpresa());
  const QString prefijo = porEmpresa ? cod() : QString();
  const QString fichero = porEmpresa ? FicheroEmpresa() : FicheroComun();
  for (int i = 0; i < 3; ++i)
    ok = Ficini::GrabarValorIni(kSeccion, prefijo + "Campo" + QString::number(i + 1), titulos[i], fichero) && ok;
  return Ficini::GrabarValorIni(kSeccion, prefijo + "Abrir", abrir ? "S" : "N", fichero) && ok;
}

bool BorraTitulos() {
  bool ok = true;
  for (const char* clave : {"PorEmpresa", "Campo1", "Campo2", "Campo3", "Abrir"})
    ok = Ficini::GrabarValorIni(kSeccion, cod() + clave, QString(), FicheroEmpresa()) && ok;
  return ok;
}

std::array<QString, 3> Etiquetas() {
  std::array<QString, 3> e{"Campo1:", "Campo2:", "Campo3"};
  const Ajustes a = Resuelve();
  for (int i = 0; i < 3; ++i)
    if (!a.titulos[i].isEmpty()) e[i] = a.titulos[i];
  return e;
}

}  // namespace ConfiNotFac

namespace NotasFac {

namespace {
db::Connection& cn() { return MMain::ConexionBDEmpresa(); }
}

std::optional<Notas> Lee(const QString& serie, std::int16_t ejer, std::int32_t codFac) {
  auto rs = cn().query("SELECT DFA_Cod, DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto, Dfa_Notas FROM DatFacAux "
                       "WHERE DFA_Cod = ? AND Serie = ? AND Ejer = ?",
                       {codFac, serie, ejer});
  if (rs->eof()) return std::nullopt;
  return Notas{rs->value("DFA_NPed").toString(), rs->value("DFA_NAlb").toString(), rs->value("DFA_CObra").toString(),
               rs->value("DFA_Texto").toString(), rs->value("Dfa_Notas").toString()};
}

db::Record LeeDuderea(const QString& serie, std::int16_t ejer, std::int32_t codFac) {
  return RutComu::IdentidadDuderea(cn(), serie, ejer, codFac);
}

namespace {
db::Record registro(const Notas& n) {
  return {{QStringLiteral("DFA_NPed"), n.NPed},
          {QStringLiteral("DFA_NAlb"), n.NAlb},
          {QStringLiteral("DFA_CObra"), n.CObra},
          {QStringLiteral("DFA_Texto"), n.Texto},
          {QStringLiteral("DFA_Notas"), n.Notas}};
}
}  // namespace

QString Graba(bool nueva, const QString& serie, std::int16_t ejer, std::int32_t codFac, const Notas& n,
              const std::optional<Notas>& leidas, const std::vector<std::pair<QString, QString>>& titulos,
              const db::Record& leida) {
  const QString duderea = serie + "/" + QString::number(codFac);
  const QString notas = QStringLiteral("Las notas de la duderea ") + duderea;
  db::Transaction t(cn());
  // Written holding the invoice: one deleted at another workstation meanwhile
  // gets no notes (the next invoice of the series would show them).
  if (const db::ParentHold h = db::holdParent(cn(), RutComu::PadreDuderea(serie, ejer, codFac, leida)); !h)
    return h.refusal();
  const db::RecordKey clave{QStringLiteral("DatFacAux"), QStringLiteral("DFA_Cod = ? AND Serie = ? AND Ejer = ?"),
                            {codFac, serie, ejer}};
  if (nueva && db::readRecord(cn(), clave, {QStringLiteral("DFA_Cod")}).empty()) {
    cn().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto, DFA_Notas) "
                 "VALUES (?,?,?,?,?,?,?,?)",
                 {serie, ejer, codFac, n.NPed, n.NAlb, n.CObra, n.Texto, n.Notas});
    t.commit();
    return {};
  }
  // The notes shown (a row another workstation created meanwhile: against
  // the empty fields this window showed): only what was changed here is
  // written, and a field another workstation changed meanwhile is not
  // written over.
  const db::RecordSave r =
      db::saveRecord(cn(), clave, nueva ? registro(Notas{}) : leidas ? registro(*leidas) : db::Record{}, registro(n));
  if (r.outcome == db::RecordSave::Missing)
    return notas + QString::fromUtf8(" ya no existen: se han borrado desde otro puesto.\n\nNo se ha grabado nada.");
  if (r.outcome == db::RecordSave::Conflict)
    return db::textoModificadoPorOtro(notas, db::captionsOf(r.conflicts, titulos));
  t.commit();
  return {};
}

void Borra(const QString& serie, std::int16_t ejer, std::int32_t codFac) {
  cn().execute("DELETE FROM DatFacAux WHERE DFA_Cod = ? AND Serie = ? AND Ejer = ?", {codFac, serie, ejer});
}

}  // namespace NotasFac
