#include "casefiles/settings/frmConfEmpLogica.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QObject>
#include <QVariant>

namespace casefiles {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The numeric value of a field's text as the checks read it: its leading
// digits (an empty text, or one without digits, is 0).
qint64 valor(const QString& texto) {
  const QString t = texto.trimmed();
  qsizetype n = 0;
  while (n < t.size() && t.at(n).isDigit() && n < 18) ++n;
  return n == 0 ? 0 : t.left(n).toLongLong();
}

// A picker over a field that holds only the code: the code back when it
// exists, its description from the field's Tag.
QString elige(QString (*picker)(QObject*, bool), const QString& codigo, QString& descripcion) {
  QObject campo;
  campo.setProperty("text", codigo);
  const QString r = picker(&campo, false);
  descripcion = campo.property("Tag").toString();
  return r;
}

}  // namespace

ConfEmpLogica::ConfEmpLogica() {
  campos.fill(QStringLiteral("0"));
  EligeConceptoExpediente = [](const QString& c, QString& d) { return elige(&ComunF::EligeConceptoExpediente, c, d); };
  EligeEmpleado = [](const QString& c, QString& d) { return elige(&ComunF::EligeEmpleado, c, d); };
}

QString ConfEmpLogica::Ayuda(int indice) {
  switch (indice) {
    case 0:
      return u("Código del concepto de Tasas para que en las gestiones de ") +
             u(" Transferencia Genere automáticamente una linea con ese concepto e ") +
             u("importe de las tasas de la gestión. 0 no inserta linea");
    case 2:
      return u("Código del concepto de Tasas para que en las gestiones de ") +
             u(" Matriculación Genere automáticamente una linea con ese concepto e ") +
             u("importe de las tasas de la gestión. 0 no inserta linea");
    case 1:
    case 3:
      return u("Código del concepto de Honorarios para que al duderear los expedientes ") +
             u("compruebe que existea una linea con ese concepto. 0 no comprueba nada ");
    default:
      return u("Código de empleado por defecto.");
  }
}

QString ConfEmpLogica::Rotulo(int indice) {
  static const char* const r[] = {"Cód. Tasas Transferencia.........", "Cód. Concepto Honorarios..",
                                  "Cód. Tasas Matriculación..........", "Cód. 2º Concepto Honorar...",
                                  "Cód. Empleado ........................"};
  return indice >= 0 && indice < 5 ? u(r[indice]) : QString();
}

ConfEmpLogica::Fila ConfEmpLogica::leeFila() {
  auto rs = MMain::ConexionPrincipal().query(
      QStringLiteral("SELECT Con_Emp, Con_TTrans, Con_TMatri, Con_Hono, Con_Hono2, Con_Emple FROM Config "
                     "WHERE Con_Emp = ?"),
      {MMain::CodEmpresa});
  if (rs->eof()) return std::nullopt;
  auto n = [&](const char* c) { return qint64(TorRCom::NumeroNoNulo(rs->value(QString::fromLatin1(c))).toDouble()); };
  // In field order: Txtcon(0), (1), (2), (3), Txtage.
  return std::array<qint64, 5>{n("Con_TTrans"), n("Con_Hono"), n("Con_TMatri"), n("Con_Hono2"), n("Con_Emple")};
}

void ConfEmpLogica::CargaConfiguracion() {
  for (int i : {0, 1, 2, kEmpleado}) campos[i] = QStringLiteral("0");
  leida_ = leeFila();
  if (leida_)
    for (int i = 0; i < 5; ++i) campos[i] = QString::number((*leida_)[i]);
}

void ConfEmpLogica::PrimeraActivacion() {
  if (!primera_) return;
  primera_ = false;
  ValidaCampos(0, true);
}

bool ConfEmpLogica::validaConcepto(int indice) {
  QString descripcion;
  campos[indice] = EligeConceptoExpediente(campos[indice], descripcion);
  etiquetas[indice] = descripcion + ' ';
  return !campos[indice].isEmpty();
}

bool ConfEmpLogica::validaEmpleado() {
  QString descripcion;
  campos[kEmpleado] = EligeEmpleado(campos[kEmpleado], descripcion);
  etiquetas[kEmpleado] = descripcion + ' ';
  return !campos[kEmpleado].isEmpty();
}

bool ConfEmpLogica::ValidaCampos(int indice, bool todos) {
  foco = -1;
  struct Paso {
    int campo;
    const char* mensaje;
  };
  static const Paso pasos[] = {{0, "No existe el concepto de Tasas."},
                               {1, "No existe el concepto de Honorarios"},
                               {3, "No existe el concepto de Honorarios"},
                               {2, "No existe el concepto de Tasas"},
                               {kEmpleado, "No existe el código de Empleado"}};
  for (const Paso& p : pasos) {
    if (!(indice == p.campo || todos) || valor(campos[p.campo]) <= 0) continue;
    const bool existe = p.campo == kEmpleado ? validaEmpleado() : validaConcepto(p.campo);
    if (!existe) {
      seam::message(u(p.mensaje), 64, MMain::TituloAplicacion);
      foco = p.campo;
      return false;
    }
  }
  return true;
}

bool ConfEmpLogica::Acepta() {
  if (!ValidaCampos(0, true)) return false;
  db::Connection& c = MMain::ConexionPrincipal();
  try {
    db::Transaction t(c);
    // Another workstation saving the options waits here until this one ends.
    c.lockNumbering(QStringLiteral("Config"));
    const Fila ahora = leeFila();
    // A field left empty by a failed lookup is stored as 0.
    const db::Record editada = {{QStringLiteral("Con_TTrans"), valor(campos[0])},
                                {QStringLiteral("Con_Hono"), valor(campos[1])},
                                {QStringLiteral("Con_TMatri"), valor(campos[2])},
                                {QStringLiteral("Con_Hono2"), valor(campos[3])},
                                {QStringLiteral("Con_Emple"), valor(campos[kEmpleado])}};
    // A stored row: only the codes changed here, through the record save; a
    // row made or deleted elsewhere meanwhile, or a code changed both here
    // and elsewhere, is refused.
    bool cambiada = ahora.has_value() != leida_.has_value();
    // The codes a refusal names: changed here and elsewhere, or, in a row
    // made elsewhere meanwhile, stored there otherwise than this window has them.
    QStringList conflictos;
    if (cambiada && ahora)
      for (int i = 0; i < 5; ++i)
        if (!db::sameValue((*ahora)[i], editada[i].second)) conflictos << editada[i].first;
    if (!cambiada && ahora) {
      db::Record antes;
      for (int i = 0; i < 5; ++i) antes.emplace_back(editada[i].first, (*leida_)[i]);
      const db::RecordSave r =
          db::saveRecord(c, {QStringLiteral("Config"), QStringLiteral("Con_Emp = ?"), {MMain::CodEmpresa}}, antes,
                         editada);
      cambiada = r.outcome == db::RecordSave::Conflict || r.outcome == db::RecordSave::Missing;
      conflictos = r.conflicts;
    } else if (!cambiada) {
      c.execute(QStringLiteral("INSERT INTO Config (Con_Emp, Con_TTrans, Con_Hono, Con_TMatri, Con_Hono2, Con_Emple) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {MMain::CodEmpresa, editada[0].second, editada[1].second, editada[2].second, editada[3].second,
                 editada[4].second});
    }
    if (cambiada) {
      t.rollback();
      const bool borrada = leida_.has_value() && !ahora.has_value();
      leida_ = ahora;
      // Said with the unit over; Aceptar again saves what the window shows.
      const QString opciones = u("El registro de opciones de configuración de la empresa");
      std::vector<std::pair<QString, QString>> titulos;
      for (int i = 0; i < 5; ++i) titulos.emplace_back(editada[i].first, Mutilidades::TituloDeEtiqueta(Rotulo(i)));
      seam::message(borrada ? db::textoPadreBorrado(opciones)
                            : db::textoModificadoPorOtro(opciones, db::captionsOf(conflictos, titulos)),
                    48, MMain::TituloAplicacion);
      return false;
    }
    t.commit();
    leida_ = leeFila();
  } catch (const db::Error& e) {
    // Rolled back: the company keeps the row it had.
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return false;
  }
  return true;
}

}  // namespace casefiles
