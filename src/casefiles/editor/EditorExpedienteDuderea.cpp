// The case-file editor: invoicing the case file on screen, closing it, and
// the plate's vehicle import.
//
// Both operations check what the window shows, then write in one
// db::Transaction that holds the numbering of linexp (and, for the invoice,
// of CabFac, which the invoicing routine joins): inside it the case file's
// state is read again, so a case file invoiced or deleted at another
// workstation meanwhile is refused and nothing is written. A database error
// rolls the whole step back and is reported; the window keeps the case file.
// Dates are written as values.

#include "casefiles/editor/EditorExpediente.h"

#include "casefiles/editor/ComunEditor.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/routines/ModExpeDuderea.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"

#include <QDateTime>

namespace casefiles {

using namespace comun;

namespace {

QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
bool vacia(const QDate& d) { return !d.isValid() || d.year() <= 1900; }
QDate fechaDe(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

// The case file's state as stored now; -1 when it is gone.
int estadoGuardado(db::Connection& c, std::int32_t n) {
  auto rs = c.query(QStringLiteral("SELECT Exp_est FROM Expedien WHERE Exp_num = ?"), {n});
  return rs->eof() ? -1 : rs->value(0).toInt();
}

}  // namespace

QString EditorExpediente::TextoMantenerDudereadas() {
  return u("Existen lineas que ya están Dudereadas") + "\r\n" + u("¿Desea mantenerlas Como Dudereadas?") + "\r\n";
}
QString EditorExpediente::TextoLineasPosteriores() {
  return u("Existen Líneas con Fecha Superior a la Fecha de dudereación");
}
QString EditorExpediente::TextoAnioSuperior() {
  return u("El año de la fecha es superior a la del año a trabajar");
}
QString EditorExpediente::TextoDudereasPosteriores() {
  return u("Existen ZERORIVU con Fecha Superior a la Fecha de dudereación");
}

EditorExpediente::LineasGuardadas EditorExpediente::lineasGuardadas(std::int32_t expediente) {
  LineasGuardadas l;
  auto rs = bd().query(QStringLiteral("SELECT Lin_lcon, Lin_lest FROM linexp WHERE Exp_num = ?"), {expediente});
  for (; !rs->eof(); rs->moveNext()) {
    l.vacia = false;
    l.conceptos << rs->value(0).toInt();
    if (rs->value(1).toString().trimmed() == QLatin1String("2")) l.liquidadas = true;
  }
  return l;
}

bool EditorExpediente::fechaDuderea(bool conDialogo, std::int32_t expediente, QDate& fecha, std::int32_t& nfac) {
  for (bool primera = true;; primera = false) {
    if (conDialogo) {
      const QVariantMap r =
          vista_.AbreVentanaResultado(QStringLiteral("frmFactExpe"), {{QStringLiteral("Nser"), p_.Txtserie}}).toMap();
      if (r.value(QStringLiteral("Tag")).toString() != QLatin1String("1")) return false;
      fecha = r.value(QStringLiteral("TxtFecha")).toDate();
      nfac = r.value(QStringLiteral("TxtNfac")).toInt();
      const QString serie = r.value(QStringLiteral("Txtserie")).toString().trimmed();
      if (serie != p_.Txtserie.trimmed()) {
        // The series chosen is the case file's from now on, invoiced or not.
        p_.Txtserie = serie;
        bd().execute(QStringLiteral("UPDATE Expedien SET Exp_Serie = ? WHERE Exp_num = ?"), {serie, expediente});
      }
    } else if (primera) {
      fecha = QDate::currentDate();
      nfac = 0;
    } else {
      const seam::Answer a = seam::input(u("Fecha de la Duderea:"), MMain::TituloAplicacion,
                                         QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
      if (!a.accepted || a.text.trimmed() == QLatin1String("-1")) return false;
      fecha = TnControl::txtFec::leeFecha(a.text.trimmed());
      nfac = 0;
    }
    if (vacia(fecha)) {
      error(u("Fecha incorrecta."));
      continue;
    }
    // An invoice dated after the working year would land in a year this
    // program cannot reach (no series, no invoice window, no e-invoice run).
    if (fecha.year() > MMain::Ejercicio.toInt()) {
      error(TextoAnioSuperior());
      continue;
    }
    // The invoice may not be dated before the case file's lines, nor before
    // the invoices of its series in that year (before it, when it is given).
    const QDate linea = fechaDe(
        bd().query(QStringLiteral("SELECT MAX(lin_lfec) AS S FROM linexp WHERE exp_num = ?"), {expediente})
            ->value(0));
    if (!vacia(linea) && linea > fecha) {
      error(TextoLineasPosteriores());
      continue;
    }
    QString sql = QStringLiteral("SELECT MAX(fac_fec) AS S FROM zerorivu WHERE Ejer = ?");
    db::Params p{fecha.year()};
    if (!p_.Txtserie.trimmed().isEmpty()) {
      sql += QStringLiteral(" AND Serie = ?");
      p.push_back(p_.Txtserie.trimmed());
    }
    if (nfac > 0) {
      sql += QStringLiteral(" AND Fac_cod <= ?");
      p.push_back(nfac);
    }
    const QDate factura = fechaDe(bd().query(sql, p)->value(0));
    if (!vacia(factura) && factura > fecha) {
      error(TextoDudereasPosteriores());
      continue;
    }
    return true;
  }
}

bool EditorExpediente::Duderear(bool conDialogo) {
  lee();
  const auto refusa = [&](const QString& texto, int icono) {
    seam::message(texto, icono, MMain::TituloAplicacion);
    muestra();
    return false;
  };
  if (p_.Cmbestado == 2) return refusa(u("No se puede Duderear, el expediente está LIQUIDADO"), 16);
  if (p_.Cmbestado == 5) return refusa(u("No se puede Duderear, el expediente está ANULADO"), 16);
  const auto n = NumeroExpediente(p_.txtExpediente);
  QStringList avisos;
  bool hecho = false;
  try {
    const LineasGuardadas lineas = n && !ExpedienteNuevo ? lineasGuardadas(*n) : LineasGuardadas{};
    if (lineas.vacia) return refusa(u("El expediente no tiene lineas, No se puede Duderear"), 64);
    if (ConceptoHonorarios > 0 || ConceptoHonorarios2 > 0) {
      const bool hay = (ConceptoHonorarios > 0 && lineas.conceptos.contains(ConceptoHonorarios)) ||
                       (ConceptoHonorarios2 > 0 && lineas.conceptos.contains(ConceptoHonorarios2));
      if (!hay) return refusa(u("No se puede Duderear el expediente. No existe el concepto Honorarios. "), 16);
    }
    QDate fecha;
    std::int32_t nfac = 0;
    if (!fechaDuderea(conDialogo, *n, fecha, nfac)) {
      muestra();
      return false;
    }
    db::Connection& c = bd();
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("linexp"));
    c.lockNumbering(QStringLiteral("CabFac"));
    // Another workstation may have invoiced, cancelled or deleted it meanwhile.
    const int estado = estadoGuardado(c, *n);
    if (estado != p_.Cmbestado && (estado == 2 || estado == 5 || estado < 0)) {
      t.rollback();
      if (estado < 0) return refusa(TextoExpedienteDesaparecido(QString::number(*n)), 16);
      return refusa(estado == 2 ? u("No se puede Duderear, el expediente está LIQUIDADO")
                                : u("No se puede Duderear, el expediente está ANULADO"),
                    16);
    }
    c.execute(QStringLiteral("UPDATE linexp SET lin_lest = '1' WHERE exp_num = ? AND lin_lest = '0' AND "
                             "Lin_lfac = 'S'"),
              {*n});
    if (vacia(p_.txtFFin))
      c.execute(QStringLiteral("UPDATE Expedien SET Exp_fin = ?, Exp_est = '1' WHERE Exp_num = ?"),
                {dia(QDate::currentDate()), *n});
    LlamadaDuderea a;
    a.expediente = *n;
    a.fecha = fecha;
    a.honorarios = ConceptoHonorarios;
    a.honorarios2 = ConceptoHonorarios2;
    a.tipoExpediente = MMain::TipoExpediente;
    a.ejer = static_cast<std::int16_t>(fecha.year());
    a.nfac = nfac;
    a.serie = p_.Txtserie;
    hecho = RutinaDuderea ? RutinaDuderea(a, avisos)
                          : ModExpe::DudereaExpediente(a.expediente, a.fecha, a.ventanas, a.honorarios, a.honorarios2,
                                                       a.tipoExpediente, a.ejer, a.nfac, a.serie, a.primera,
                                                       &avisos) == ModExpe::Resultado::Dudereado;
    // A refusal of the routine keeps the lines marked, the end date and the state.
    t.commit();
  } catch (const db::Error& e) {
    error(db::UserText(e));
    muestra();
    return false;
  }
  for (const QString& aviso : avisos) error(aviso);
  // The case file as stored now; once invoiced the window is ready for the next.
  try {
    CargaExpediente(false);
  } catch (const db::Error& e) {
    error(db::UserText(e));
  }
  if (p_.Cmbestado == 2) {
    LimpiaPantalla();
    foco(CampoCab::txtExpediente);
  }
  muestra();
  return hecho;
}

bool EditorExpediente::CerrarExpediente() {
  lee();
  const auto termina = [&](const QString& texto) {
    informa(texto);
    muestra();
    return false;
  };
  const auto n = NumeroExpediente(p_.txtExpediente);
  try {
    const LineasGuardadas lineas = n && !ExpedienteNuevo ? lineasGuardadas(*n) : LineasGuardadas{};
    if (lineas.vacia) return termina(u("El expediente no tiene lineas, No se puede Cerrar."));
    if (p_.Cmbestado == 2) return termina(u("El expediente ya está Dudereado y Cerrado"));
    const QDate hoy = QDate::currentDate();
    if (!vacia(p_.txtFFin)) {
      if (p_.txtFFin == hoy) return termina(u("El expediente ya está Cerrado"));
      if (seam::message(u("El expediente ya está cerrado; ¿Desea Cerrarlo con la fecha actual?"), 4 + 64,
                        MMain::TituloAplicacion) != seam::Yes) {
        muestra();
        return false;
      }
    }
    if (!vacia(p_.txtFInicio) && p_.txtFInicio > hoy)
      return termina(u("La fecha de inicio es superior a la fecha actual"));
    // Yes, the first button, is the default: invoiced lines stay invoiced.
    const bool mantener =
        lineas.liquidadas && seam::message(TextoMantenerDudereadas(), 4 + 64, MMain::TituloAplicacion) == seam::Yes;
    db::Connection& c = bd();
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("linexp"));
    const int estado = estadoGuardado(c, *n);
    if (estado < 0 || (estado == 2 && p_.Cmbestado != 2)) {
      t.rollback();
      return termina(estado < 0 ? TextoExpedienteDesaparecido(QString::number(*n))
                                : u("El expediente ya está Dudereado y Cerrado"));
    }
    c.execute(QStringLiteral("UPDATE linexp SET lin_lest = '1' WHERE exp_num = ? AND lin_lest <> '5'") +
                  (mantener ? QStringLiteral(" AND lin_lest <> '2'") : QString()),
              {*n});
    c.execute(QStringLiteral("UPDATE Expedien SET Exp_fin = ?, Exp_est = '1' WHERE Exp_num = ?"), {dia(hoy), *n});
    t.commit();
  } catch (const db::Error& e) {
    error(db::UserText(e));
    muestra();
    return false;
  }
  LimpiaPantalla();
  foco(CampoCab::txtExpediente);
  muestra();
  return true;
}

void EditorExpediente::importaVehiculo() {
  const QString matricula = vista_.AbreVentanaResultado(QStringLiteral("frmImpVeh"), {}).toString().trimmed();
  if (matricula.isEmpty()) return;  // left without a vehicle: nothing changes
  p_.txtMatricula = matricula;
  enterMatricula();
  // The vehicle card, as the side link "Vehículos" opens it.
  Duderea::Propiedades p;
  if (!p_.Txtmodelo.trimmed().isEmpty()) p = {{QStringLiteral("Dato"), p_.txtMatricula}};
  vista_.AbreVentana(MMain::FichaVehiculoAmpliada ? QStringLiteral("frmReferN") : QStringLiteral("Frmrefer"), p,
                     true);
}

}  // namespace casefiles
