#include "traffic/transfers/GesTasa.h"

#include "db/RecordSave.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "startup/Claves.h"
#include "traffic/documents/ModTasas.h"

#include <QDate>

namespace {
QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v); }

bool claveBorrado() {
  return Claves::PedirClaveBorrado(QStringLiteral("Clave de borrado"), QStringLiteral("Clave de borrado"));
}
}  // namespace

QString frmGesTasaLogica::Sentencia(const QString& condicion) {
  return QStringLiteral("SELECT Fic_Lin, Fic_Autoli, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, ") +
         db::concat({QStringLiteral("CAST(Fic_Grupo AS NVARCHAR(5))"), QStringLiteral("'.'"),
                     QStringLiteral("TRIM(Fic_Tipo)")}) +
         QStringLiteral(" AS TipoTasa, Fic_Expe, Fic_Importe FROM FicTasas") + condicion +
         QStringLiteral(" ORDER BY Fic_Fec, Fic_Autoli, Fic_Lin, Fic_Tasa");
}

QString frmGesTasaLogica::Condicion(int item, bool resumen, int ejercicio, db::Params& valores) {
  const QDateTime desde(QDate(ejercicio, 1, 1), QTime(0, 0)), hasta(QDate(ejercicio + 1, 1, 1), QTime(0, 0));
  valores.clear();
  if (item == 0) {
    valores = {desde, hasta};
    return QStringLiteral(" WHERE Fic_Fec >= ? AND Fic_Fec < ?");
  }
  if (item == 2 && resumen) {
    valores = {desde, hasta};
    return QStringLiteral(" WHERE (Fic_Fec < ? OR Fic_Fec >= ?)");
  }
  if (item == 2) return QStringLiteral(" WHERE Fic_Expe = 0");
  return {};
}

bool frmGesTasaLogica::CompruebaTasaExpediente(int expediente, const QString& tasa, int grupo, const QString& tipo) {
  const QString exp = QString::number(expediente);
  const int t = tipo.trimmed().toInt();
  auto rs = c_.query(QStringLiteral("SELECT Ges_Tipo FROM Expedien INNER JOIN Gestiones ON Exp_ges = Ges_cod "
                                    "WHERE Exp_num = ? AND Ges_tipo IN (1, 3, 4, 9)"),
                     {expediente});
  if (rs->eof()) {
    seam::message("El expediente: " + exp + " no lleva tasas.", 64);
    return false;
  }
  const int clase = rs->value(0).toInt();
  rs.reset();
  auto noCorresponde = [&](const char* que) {
    seam::message("El expediente " + exp + QString::fromUtf8(que) + ", la tasa que intenta asignar no se corresponde.",
                  16);
    return false;
  };
  auto documento = [&](const QString& sql, db::RecordsetPtr& r) {
    r = c_.query(sql, {expediente});
    if (!r->eof()) return true;
    seam::message("El expediente " + exp + " no exite", 64);
    return false;
  };
  auto otra = [&](const QString& tenida) { return !tenida.isEmpty() && tenida != tasa; };
  auto yaTiene = [&](bool punto) {
    seam::message("El expediente " + exp + " ya tiene una tasa asignada." +
                      "Debe borrar la tasa asignada al expediente antes de asignarle otra" + (punto ? "." : ""),
                  64);
    return false;
  };
  db::RecordsetPtr d;
  switch (clase) {
    case 1: {
      if (grupo != 1 || (t != 5 && t != 6)) return noCorresponde(" es una transferencia");
      if (!documento(QStringLiteral("SELECT Trans_Tasa, Trans_TNot, Trans_NCVta FROM DocTrans WHERE Trans_Exp = ?"), d))
        return false;
      const QString tasaDoc = texto(d->value(0)).trimmed(), notif = texto(d->value(1)).trimmed();
      // The dealer's tax number is a text ("B36000001"); "0" or empty is no dealer.
      const QString comprador = texto(d->value(2)).trimmed();
      const bool conNotificacion = !comprador.isEmpty() && comprador != QLatin1String("0");
      if (!conNotificacion ? otra(tasaDoc) : otra(tasaDoc) && otra(notif)) return yaTiene(false);
      return true;
    }
    case 3:
      if (grupo != 1 || (t != 1 && t != 2 && t != 4)) return noCorresponde(" es una Matriculación");
      if (!documento(QStringLiteral("SELECT Mat_Tasa FROM DocMat WHERE Mat_Exp = ?"), d)) return false;
      if (otra(texto(d->value(0)).trimmed())) return yaTiene(true);
      return true;
    case 4: {
      if (!documento(QStringLiteral("SELECT Baja_Tasa, Baja_Temp, Baja_TMotivos FROM DocBaja WHERE Baja_Exp = ?"), d))
        return false;
      const bool notificacion = d->value(1).toInt() == 1 && texto(d->value(2)).trimmed() == QLatin1String("3");
      const QString tasaDoc = texto(d->value(0)).trimmed();
      if (notificacion && (grupo != 1 || (t != 5 && t != 6))) return noCorresponde(" es una Notificación");
      if (!notificacion && (grupo != 4 || t != 1)) return noCorresponde(" es una Baja");
      if (otra(tasaDoc)) return yaTiene(false);
      return true;
    }
    default:  // 9, data request
      if (grupo != 4 || t != 1) return noCorresponde(" es una Solicitud de datos");
      if (!documento(QStringLiteral("SELECT Sol_Tasa FROM DocSolDat WHERE Sol_Exp = ?"), d)) return false;
      if (otra(texto(d->value(0)).trimmed())) return yaTiene(false);
      return true;
  }
}

bool frmGesTasaLogica::ValidaExpediente(int& expediente, const Fila& fila) {
  if (expediente != 0) {
    if (CompruebaTasaExpediente(expediente, fila.tasa, fila.grupo, fila.tipo)) return true;
    expediente = 0;
    return false;
  }
  if (fila.expe == 0) return true;
  if (seam::message(QString::fromUtf8("¿Está seguro de liberar la tasa seleccionada?"), 4 + 32 + 256,
                    QStringLiteral("Tasas")) != seam::Yes) {
    expediente = fila.expe;
    return false;
  }
  return true;
}

bool frmGesTasaLogica::GrabaTasa(const Fila& fila, int expediente) {
  if (expediente != 0 && !CompruebaTasaExpediente(expediente, fila.tasa, fila.grupo, fila.tipo)) return false;
  try {
    bool cambiada = false;
    {
      // Only while the fee still has the holder the grid showed: one another
      // workstation assigned or freed meanwhile is not overwritten. The
      // documents follow the stock in the same unit: the old holder's no
      // longer names the fee, the new holder's names it.
      db::Transaction t(c_);
      c_.lockNumbering(QStringLiteral("FicTasas"));
      db::Params p{expediente, fila.autoli, fila.lin};
      const QString condicion = ModTasas::CondicionTasa(QStringLiteral("Fic_Tasa"), fila.tasa, p);
      p << fila.expe;
      cambiada = c_.execute("UPDATE FicTasas SET Fic_Expe = ?, Fic_Proceso = NULL WHERE Fic_Autoli = ? AND "
                            "Fic_Lin = ? AND " + condicion +
                                " AND COALESCE(Fic_Expe, 0) = ?",
                            p) > 0;
      if (cambiada) {
        ModTasas::MueveEnDocumentos(fila.tasa, fila.expe, expediente, c_);
        t.commit();
      }
    }
    if (!cambiada) {
      seam::message(MensajeCambiada(fila), 48);
      return false;
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  return true;
}

QString frmGesTasaLogica::MensajeCambiada(const Fila& fila) {
  auto rs = c_.query(QStringLiteral("SELECT Fic_Expe FROM FicTasas WHERE Fic_Autoli = ? AND Fic_Lin = ?"),
                     {fila.autoli, fila.lin});
  const QString tasa = "La tasa " + ModTasas::Normaliza(fila.tasa);
  if (rs->eof())
    return tasa + QString::fromUtf8(" ha sido borrada por otro usuario desde que se cargó. No se ha grabado nada: "
                                    "vuelva a cargar las tasas.");
  const int ahora = rs->value(0).toInt();
  return tasa + QString::fromUtf8(" ha sido modificada por otro usuario desde que se cargó (") +
         (ahora == 0 ? QStringLiteral("ahora está libre")
                     : QString::fromUtf8("ahora está asignada al expediente ") + QString::number(ahora)) +
         QString::fromUtf8("). No se ha grabado nada: vuelva a cargar las tasas.");
}

bool frmGesTasaLogica::BorraTasa(const Fila& fila) {
  // A fee a program that is gone held goes back to the stock first, as the
  // company's opening gives it back: a killed registration window no longer
  // keeps it from its deletion.
  int expe = fila.expe;
  if (expe < 0) {
    ModTasas::DevuelveDeProcesosIdos(c_);
    auto rs = c_.query(QStringLiteral("SELECT Fic_Expe FROM FicTasas WHERE Fic_Autoli = ? AND Fic_Lin = ?"),
                       {fila.autoli, fila.lin});
    if (!rs->eof()) expe = rs->value(0).toInt();
  }
  if (expe != 0) {
    // A fee under a provisional number belongs to a registration case window
    // that has not saved it yet.
    seam::message("No se puede borrar la tasa: " + fila.tasa +
                      (expe > 0 ? QString::fromUtf8(", está asignada al expediente: ")
                                     : QString::fromUtf8(", está asignada al expediente provisional: ")) +
                      QString::number(expe),
                  64, QStringLiteral("Borrado de tasas"));
    return false;
  }
  if (seam::message(" ¿Desea Eliminar la tasa: " + fila.tasa + "?", 4 + 32 + 256) != seam::Yes) return false;
  if (claveBorrado()) {
    db::Params p;
    const QString condicion = ModTasas::CondicionTasa(QStringLiteral("Fic_Tasa"), fila.tasa, p);
    // Only while still free: one another workstation took meanwhile stays,
    // and the user is told.
    if (c_.execute("DELETE FROM FicTasas WHERE " + condicion + " AND Fic_Expe = 0", p) == 0) {
      seam::message(MensajeCambiada(fila), 48);
      return false;
    }
  }
  return true;
}

bool frmGesTasaLogica::BorraRango(const Fila& fila) {
  // The fees of programs that are gone back to the stock before judging, as
  // the company's opening gives them back.
  ModTasas::DevuelveDeProcesosIdos(c_);
  auto rs = c_.query(QStringLiteral("SELECT COUNT(*) FROM FicTasas WHERE Fic_Autoli = ? AND Fic_Expe > 0"),
                     {fila.autoli});
  const bool asignadas = rs->value(0).toInt() > 0;
  rs.reset();
  if (asignadas) {
    seam::message(QString::fromUtf8("No se pueden borrar el fichero de tasas, algunas están asignadas a los expedientes."),
                  64, QStringLiteral("Borrado de tasas"));
    return false;
  }
  // A fee under a provisional number belongs to a registration case window
  // that has not saved it yet: as the single deletion, it is not deleted,
  // and the user is told which one and why.
  const auto retenida = [&] {
    auto r = c_.query(QStringLiteral("SELECT Fic_Tasa, Fic_Expe FROM FicTasas WHERE Fic_Autoli = ? AND Fic_Expe <> 0 "
                                     "ORDER BY Fic_Lin"),
                      {fila.autoli});
    return r->eof() ? QString()
                    : ModTasas::Normaliza(texto(r->value(0))) + QString::fromUtf8(" está asignada al expediente ") +
                          (r->value(1).toInt() < 0 ? QStringLiteral("provisional ") : QString()) +
                          QString::number(r->value(1).toInt());
  };
  if (const QString t = retenida(); !t.isEmpty()) {
    seam::message(QString::fromUtf8("No se pueden borrar el fichero de tasas: la tasa ") + t +
                      QString::fromUtf8(", de una ventana de matriculación que aún no la ha grabado."),
                  64, QStringLiteral("Borrado de tasas"));
    return false;
  }
  if (seam::message(" ¿Desea Eliminar todas las tasas de la liguidación: " + fila.autoli + "?", 4 + 32 + 256) !=
      seam::Yes)
    return false;
  if (claveBorrado()) {
    // Only the fees still free: one another workstation took meanwhile stays, said.
    c_.execute(QStringLiteral("DELETE FROM FicTasas WHERE Fic_Autoli = ? AND Fic_Expe = 0"), {fila.autoli});
    if (const QString t = retenida(); !t.isEmpty())
      seam::message(QString::fromUtf8("No se ha borrado la tasa ") + t +
                        QString::fromUtf8(": se ha asignado desde otro puesto mientras se borraba la liquidación."),
                    64, QStringLiteral("Borrado de tasas"));
  }
  return true;
}

std::array<frmGesTasaLogica::Resumen, 6> frmGesTasaLogica::Resume(int item, int ejercicio) {
  std::array<Resumen, 6> r{{{"1.1", "Se aplia a matriculaciones"},
                            {"1.2", "Se aplia a matriculaciones"},
                            {"1.4", "Se aplia a matriculaciones"},
                            {"1.5", "Se aplia a Transmisiones"},
                            {"1.6", "Se aplia a Transmisiones"},
                            {"4.1", "Se aplia a Bajas o Solicitudes"}}};
  db::Params valores;
  QString condicion = Condicion(item, true, ejercicio, valores);
  condicion = condicion.isEmpty() ? QStringLiteral(" WHERE Fic_Expe = 0")
                                  : condicion + QStringLiteral(" AND Fic_Expe = 0");
  auto rs = c_.query(QStringLiteral("SELECT Fic_Grupo, Fic_Tipo, COUNT(*), SUM(Fic_Importe) FROM FicTasas") + condicion +
                         QStringLiteral(" GROUP BY Fic_Grupo, Fic_Tipo ORDER BY Fic_Grupo, Fic_Tipo"),
                     valores);
  for (; !rs->eof(); rs->moveNext()) {
    const QString tipo = QString::number(rs->value(0).toInt()) + "." + texto(rs->value(1)).trimmed();
    for (Resumen& x : r)
      if (tipo == QLatin1String(x.tipo)) {
        x.unidades += rs->value(2).toDouble();
        x.total += rs->value(3).toDouble();
      }
  }
  return r;
}
