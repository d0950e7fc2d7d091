#pragma once
// Grouped invoicing of case files: the selection, the order, the groups
// (consecutive case files of one paying client, agent and series, a case file
// flagged "N" always alone), the numbering of each group and the seven line
// options of the INI file. The invoice itself is written by the case-file
// invoicing routines, reached through RutinasExpediente; the whole run is one
// transaction on the company connection.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace FacAgr {

// The case-file invoicing routines, called once per case file inside the
// run's transaction. Each answers whether the case file went onto the invoice;
// a refusal leaves its message in `avisos`, shown after the commit.
struct RutinasExpediente {
  // One invoice line set per case file.
  std::function<bool(std::int64_t expediente, const QDate& fecha, std::int32_t codHono, std::int32_t codHono2,
                     const QString& tipoExpediente, int ejercicio, std::int32_t nfac, const QString& serie,
                     bool nueva, QStringList& avisos)>
      DudereaExpediente;
  // Lines merged by concept.
  std::function<bool(std::int64_t expediente, const QDate& fecha, const QString& fag, std::int32_t codHono,
                     std::int32_t codHono2, int ejercicio, std::int32_t nfac, const QString& serie, bool nueva,
                     QStringList& avisos)>
      DudereaExpedienteAgrupado;
};
// The routines the window calls: ModExpe's, unless a test replaces them.
RutinasExpediente& Rutinas();

struct Opciones {
  int Linea = 0, DatVeh = 0, TPComen = 0, Titular = 0, TitularSM = 0, AgrCon = 0, LLevarBastidor = 0;
};
QString FicheroIni();
Opciones LeeOpciones();
void GrabaOpciones(const Opciones& o);

struct Rangos {
  std::int64_t cli1 = 1, cli2 = 999999, age1 = 0, age2 = 999999, exp1 = 1, exp2 = 999999999;
  QDate fecha;
  std::int32_t nfac = 0;  // first invoice number; 0 the next free one
  std::int32_t codHono = 0, codHono2 = 0;
};

enum class Fin { Terminado, SinDatos, NumeroNoValido, Error };
struct Resultado {
  Fin fin = Fin::Terminado;
  int dudereas = 0;      // invoices written (groups with a case file invoiced)
  QString error;         // the database error, when the run was rolled back
};

// Runs A (porConceptos false) or B, shows the routines' refusals and the run's
// closing message once the run is committed, and gives ControlTasas back its
// value. Nothing of a run that fails stays written.
Resultado Ejecuta(const Rangos& r, bool porConceptos);

}  // namespace FacAgr
