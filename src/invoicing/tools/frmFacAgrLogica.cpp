// Grouped invoicing of case files: see frmFacAgrLogica.h.

#include "invoicing/tools/frmFacAgrLogica.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/ModExpeDuderea.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

namespace FacAgr {

namespace {
db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }
const QString kSinDatos = QStringLiteral("No existen datos que cumplan las condiciones especificadas");

int ini(const QString& clave) { return Ficini::LeerValorIni("Opciones", clave, FicheroIni()).trimmed().toInt(); }
void grabaIni(const QString& clave, int v) {
  Ficini::GrabarValorIni("Opciones", clave, QString::number(v), FicheroIni());
}

QString condiciones() {
  return " Exp_cli >= ? AND Exp_cli <= ? AND Exp_age >= ? AND Exp_age <= ? AND expedien.Exp_num >= ? AND "
         "expedien.Exp_num <= ? AND Exp_fin IS NOT NULL AND Exp_fin > ? AND Exp_est = 1";
}
db::Params valores(const Rangos& r) {
  return {qlonglong(r.cli1), qlonglong(r.cli2), qlonglong(r.age1), qlonglong(r.age2),
          qlonglong(r.exp1), qlonglong(r.exp2), QDate(1900, 1, 1)};
}
}  // namespace

RutinasExpediente& Rutinas() {
  static RutinasExpediente r{
      [](std::int64_t exp, const QDate& fecha, std::int32_t codHono, std::int32_t codHono2, const QString& tipo,
         int ejer, std::int32_t nfac, const QString& serie, bool nueva, QStringList& avisos) {
        return ModExpe::DudereaExpediente(std::int32_t(exp), fecha, true, codHono, codHono2, tipo,
                                          std::int16_t(ejer), nfac, serie, nueva,
                                          &avisos) == ModExpe::Resultado::Dudereado;
      },
      [](std::int64_t exp, const QDate& fecha, const QString& fag, std::int32_t codHono, std::int32_t codHono2,
         int ejer, std::int32_t nfac, const QString& serie, bool nueva, QStringList& avisos) {
        return ModExpe::DudereaExpedienteAgrupado(std::int32_t(exp), fecha, true, fag, codHono, codHono2,
                                                  std::int16_t(ejer), nfac, serie, nueva,
                                                  &avisos) == ModExpe::Resultado::Dudereado;
      }};
  return r;
}

QString FicheroIni() { return paths::local(Configuracion::ZerorivuIni); }

Opciones LeeOpciones() {
  Opciones o;
  o.Linea = ini("Linea");
  o.DatVeh = ini("DatVeh");
  o.TPComen = ini("TPComen") == 0 ? 0 : 1;
  o.Titular = ini("Titular");
  o.TitularSM = ini("TitularSM");
  o.AgrCon = ini("AgrCon");
  o.LLevarBastidor = ini("LLevarBastidor");
  return o;
}

void GrabaOpciones(const Opciones& o) {
  grabaIni("Linea", o.Linea);
  grabaIni("DatVeh", o.DatVeh);
  grabaIni("TPComen", o.TPComen == 0 ? 0 : 1);
  grabaIni("AgrCon", o.AgrCon);
  grabaIni("Titular", o.Titular);
  grabaIni("TitularSM", o.TitularSM);
  grabaIni("LLevarBastidor", o.LLevarBastidor);
}

Resultado Ejecuta(const Rangos& r, bool porConceptos) {
  Resultado res;
  // An invoice dated after the working year would land in a year this
  // program cannot reach: nothing is invoiced.
  if (!r.fecha.isValid() || r.fecha.year() > MMain::Ejercicio.toInt()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El año de la fecha es superior a la del año a trabajar"), 16);
    res.fin = Fin::Error;
    return res;
  }
  const QString tasas = MMain::ControlTasas;
  MMain::ControlTasas = QStringLiteral("S");
  struct Repon {
    QString v;
    ~Repon() { MMain::ControlTasas = v; }
  } repon{tasas};
  // The line options are the same for every case file of the run.
  const ModExpe::OpcionesDeLaCorrida opciones;

  if (porConceptos) {
    const auto hay = empresa().query("SELECT expedien.Exp_num FROM expedien INNER JOIN linexp ON expedien.Exp_num = "
                                     "linexp.Exp_num WHERE" +
                                         condiciones() + " AND linexp.Lin_lfac = 'S' AND linexp.Lin_lest = '1'" +
                                         db::limit(1),
                                     valores(r));
    if (hay->eof()) {
      ModMsgBox::MuestraMensaje(kSinDatos, 64);
      res.fin = Fin::SinDatos;
      return res;
    }
  }
  const QString sql =
      porConceptos
          ? "SELECT Exp_fag, Exp_age, Exp_clic, Exp_num, Exp_Serie FROM expedien WHERE" + condiciones() +
                " ORDER BY Exp_fag DESC, Exp_age, Exp_clic, Exp_num, Exp_Serie"
          : "SELECT Exp_fag, Exp_num, Exp_clic, Exp_age, Exp_Serie FROM expedien WHERE" + condiciones() +
                " ORDER BY Exp_fag, Exp_num, Exp_Serie";
  const int ejerFac = r.fecha.year();
  const std::int16_t ejercicio = std::int16_t(MMain::Ejercicio.toInt());
  std::int32_t tecleado = r.nfac;
  std::int32_t numGrupo = 0;
  std::int64_t cliGrupo = 0, ageGrupo = 0;
  QString serieGrupo = QStringLiteral("0"), fagGrupo = QStringLiteral("N");
  bool sinDatos = false;
  bool grupoEscrito = false;  // a case file of the current group is on its invoice
  // The routines' refusals, shown once the run is committed.
  QStringList avisos;
  try {
    db::Transaction t(empresa());
    // Another workstation numbering invoices waits for this run. The case
    // files are read under the lock: those another run invoiced meanwhile
    // are no longer pending.
    empresa().lockNumbering(QStringLiteral("CabFac"));
    const auto rs = empresa().query(sql, valores(r));
    sinDatos = rs->eof();
    for (; !rs->eof(); rs->moveNext()) {
      const QString fag = rs->value("Exp_fag").toString().trimmed();
      const std::int64_t cli = rs->value("Exp_clic").toLongLong();
      const std::int64_t age = rs->value("Exp_age").toLongLong();
      const QString serie = rs->value("Exp_Serie").toString().trimmed();
      // A case file flagged "N" has its invoice to itself, also when it follows
      // a group of its client, agent and series.
      if (cli != cliGrupo || age != ageGrupo || serie.compare(serieGrupo, Qt::CaseInsensitive) != 0 ||
          fagGrupo == QLatin1String("N") || fag == QLatin1String("N")) {
        grupoEscrito = false;
        fagGrupo = fag;
        cliGrupo = cli;
        ageGrupo = age;
        serieGrupo = serie;
        QString des, tipo;
        const std::int32_t siguiente = RutComu::SiguienteNumeroDuderea(serieGrupo, des, false, tipo);
        if (tecleado != 0) {
          // Only at the first group: nothing is written yet, and the message
          // comes once the transaction is given up.
          if (tecleado >= siguiente) {
            res.fin = Fin::NumeroNoValido;
            break;
          }
          numGrupo = tecleado;
          tecleado = 0;
        } else {
          numGrupo = siguiente;
        }
        // The numbers are those of the working year; an invoice dated in
        // another year is written in that year, where the number must be
        // free too, or the case file would go onto another invoice.
        while (ComunF::ExisteDuderea(numGrupo, serieGrupo, ejercicio) ||
               (ejerFac != ejercicio && ComunF::ExisteDuderea(numGrupo, serieGrupo, ejerFac)))
          ++numGrupo;
      }
      const std::int64_t exp = rs->value("Exp_num").toLongLong();
      // The first case file that goes onto the invoice opens it: a refused
      // one leaves that to the next.
      const bool nueva = !grupoEscrito;
      const bool escrito =
          porConceptos ? Rutinas().DudereaExpedienteAgrupado(exp, r.fecha, fagGrupo, r.codHono, r.codHono2, ejerFac,
                                                             numGrupo, serieGrupo, nueva, avisos)
                       : Rutinas().DudereaExpediente(exp, r.fecha, r.codHono, r.codHono2, MMain::TipoExpediente,
                                                     ejerFac, numGrupo, serieGrupo, nueva, avisos);
      if (escrito && !grupoEscrito) {
        grupoEscrito = true;
        ++res.dudereas;
      }
    }
    if (res.fin != Fin::NumeroNoValido) t.commit();
  } catch (const db::Error& e) {
    res.fin = Fin::Error;
    res.dudereas = 0;
    res.error = db::UserText(e);
    ModMsgBox::MuestraMensaje(QString::fromUtf8("La dudereación agrupada no se ha hecho: ") + db::UserText(e), 16);
    return res;
  }
  if (res.fin == Fin::NumeroNoValido) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No se corresponde el numero de duderea con la serie del expediente"), 64);
    return res;
  }
  for (const QString& a : avisos) ModMsgBox::MuestraMensaje(a, 16);
  if (sinDatos) {
    ModMsgBox::MuestraMensaje(kSinDatos, 64);
    res.fin = Fin::SinDatos;
    return res;
  }
  ModMsgBox::MuestraMensaje(QStringLiteral("Proceso Terminado"), 64);
  return res;
}

}  // namespace FacAgr
