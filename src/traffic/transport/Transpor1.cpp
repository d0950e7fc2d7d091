#include "traffic/transport/Transpor1.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QDateTime>
#include <QStringList>

namespace transporte {

namespace {

Columnas une(std::initializer_list<Columnas> partes) {
  Columnas r;
  for (const Columnas& p : partes) r.insert(r.end(), p.begin(), p.end());
  return r;
}

Columnas cabecera() { return {{"Cli_cod", Columna::Texto}, {"Matri", Columna::Texto}}; }

// A date as the table keeps it: the empty date for none.
QDateTime fechaTabla(const QDate& d) {
  const QDateTime f = TorRCom::FechaNoNula(d.isValid() ? QVariant(d) : QVariant());
  return QDateTime(f == TorRCom::FechaCero() ? db::emptyDate() : f.date(), QTime(0, 0));
}

}  // namespace

QVariant ValorTabla(const Columna& k, const Valores& v) {
  switch (k.clase) {
    case Columna::Fecha: return fechaTabla(v.fecha(k.nombre));
    case Columna::Casilla: return v.marca(k.nombre) ? QStringLiteral("X") : QString();
    case Columna::Texto: break;
  }
  return v.texto(k.nombre);
}

QDate FechaLeida(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  if (f == TorRCom::FechaCero() || f.date().year() <= 1900) return {};
  return f.date();
}

Columnas Rango(const QString& prefijo, int desde, int hasta, Columna::Clase clase) {
  Columnas r;
  for (int i = desde; i <= hasta; ++i) r.push_back({prefijo + QString::number(i), clase});
  return r;
}

const Columnas& ColumnasModeloA() {
  static const Columnas c = une({cabecera(), Rango("Dato", 1, 22, Columna::Texto), Rango("Fecha", 1, 3, Columna::Fecha),
                                 Rango("Opt", 1, 56, Columna::Casilla)});
  return c;
}

const Columnas& ColumnasModeloB() {
  static const Columnas c = une({cabecera(), Rango("Dato", 1, 22, Columna::Texto), Rango("Dato", 24, 31, Columna::Texto),
                                 Rango("Fecha", 1, 3, Columna::Fecha), Rango("Opt", 1, 1, Columna::Casilla),
                                 Rango("Opt", 14, 22, Columna::Casilla), Rango("Opt", 24, 24, Columna::Casilla),
                                 Rango("Opt", 27, 27, Columna::Casilla), Rango("Opt", 30, 36, Columna::Casilla),
                                 Rango("Opt", 38, 41, Columna::Casilla), Rango("Opt", 43, 46, Columna::Casilla),
                                 Rango("Opt", 48, 57, Columna::Casilla)});
  return c;
}

const Columnas& ColumnasTodas() {
  static const Columnas c = une({cabecera(), Rango("Dato", 1, 40, Columna::Texto), Rango("Fecha", 1, 3, Columna::Fecha),
                                 Rango("Opt", 1, 60, Columna::Casilla)});
  return c;
}

bool Carga(db::Connection& c, std::int32_t expediente, const Columnas& columnas, Valores& valores) {
  QStringList nombres;
  for (const Columna& k : columnas) nombres << k.nombre;
  auto rs = c.query("SELECT " + nombres.join(", ") + " FROM Transpor1 WHERE exp_num = ?", {expediente});
  const bool hay = !rs->eof();
  for (int i = 0; i < int(columnas.size()); ++i) {
    const Columna& k = columnas[size_t(i)];
    const QVariant v = hay ? rs->value(i) : QVariant();
    if (hay) valores.ponCrudo(k.nombre, v.isNull() ? QVariant(QString()) : v);
    switch (k.clase) {
      case Columna::Texto: valores.pon(k.nombre, TorRCom::TextoNoNulo(v)); break;
      case Columna::Fecha: valores.pon(k.nombre, hay ? FechaLeida(v) : QDate()); break;
      // Only the exact text ticks a box (no trimming, no case folding).
      case Columna::Casilla: valores.pon(k.nombre, TorRCom::TextoNoNulo(v) == QLatin1String("X")); break;
    }
  }
  return hay;
}

void Inserta(db::Connection& c, std::int32_t expediente, const Columnas& columnas, const Valores& valores) {
  QStringList nombres{QStringLiteral("exp_num")}, marcas{QStringLiteral("?")};
  db::Params p{expediente};
  for (const Columna& k : columnas) {
    nombres << k.nombre;
    marcas << QStringLiteral("?");
    p.push_back(ValorTabla(k, valores));
  }
  c.execute("INSERT INTO Transpor1 (" + nombres.join(", ") + ") VALUES (" + marcas.join(", ") + ")", p);
}

db::RecordSave ActualizaFila(db::Connection& c, const db::RecordKey& clave, const Columnas& columnas,
                             const Valores& leidos, const Valores& valores, bool fechasVaciasQuedan) {
  db::Record antes, ahora;
  for (const Columna& k : columnas) {
    if (fechasVaciasQuedan && k.clase == Columna::Fecha && !valores.fecha(k.nombre).isValid()) continue;
    const QVariant crudo = leidos.crudo(k.nombre);
    const QVariant leido = crudo.isValid() ? crudo : ValorTabla(k, leidos);
    // A field the user left as it was loaded is not written.
    const bool igual = valores.valor(k.nombre) == leidos.valor(k.nombre);
    antes.emplace_back(k.nombre, leido);
    ahora.emplace_back(k.nombre, igual ? leido : ValorTabla(k, valores));
  }
  return db::saveRecord(c, clave, antes, ahora);
}

QString TituloCaja(const QString& rotulo) { return Mutilidades::TituloDeEtiqueta(rotulo).simplified(); }

Titulos TitulosDe(const Columnas& columnas, const std::function<QString(const QString& columna)>& rotulo) {
  static const QMap<QString, QString> completa = {
      {"CLI_COD", "Dato1"}, {"DATO26", "Dato25"}, {"OPT55", "Opt54"}, {"OPT57", "Opt56"}};
  const auto nada = [](const QString& t) {
    return t.isEmpty() || t == QLatin1String("/") || t == QLatin1String("Non") || t == QLatin1String("En");
  };
  Titulos r;
  for (const Columna& k : columnas) {
    QString t = TituloCaja(rotulo(k.nombre));
    if (nada(t) && completa.contains(k.nombre.toUpper())) t = TituloCaja(rotulo(completa.value(k.nombre.toUpper())));
    if (t == QLatin1String("En")) t = QString::fromUtf8("Lugar de presentación");
    r.emplace_back(k.nombre, t);
  }
  return r;
}

bool AvisaSiRechazada(const db::RecordSave& r, const Titulos& titulos) {
  if (r.outcome == db::RecordSave::Missing) {
    seam::message(QString::fromUtf8("La solicitud de este expediente ha sido borrada desde otro puesto. "
                                    "No se ha grabado nada; vuelva a abrir la solicitud."),
                  64, MMain::TituloAplicacion);
    return false;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    QStringList campos = db::captionsOf(r.conflicts, titulos);
    campos.removeDuplicates();
    seam::message(db::textoModificadoPorOtro(QStringLiteral("La solicitud"), campos), 64,
                  MMain::TituloAplicacion);
    return false;
  }
  return true;
}

db::RecordSave Actualiza(db::Connection& c, std::int32_t expediente, const Columnas& columnas, const Valores& leidos,
                         const Valores& valores) {
  // An emptied date field leaves the stored date as it is.
  return ActualizaFila(c, {QStringLiteral("Transpor1"), QStringLiteral("exp_num = ?"), {expediente}}, columnas, leidos,
                       valores, true);
}

void Borra(db::Connection& c, std::int32_t expediente) {
  c.execute(QStringLiteral("DELETE FROM Transpor1 WHERE exp_num = ?"), {expediente});
}

bool Existe(db::Connection& c, std::int32_t expediente) {
  return !c.query(QStringLiteral("SELECT exp_num FROM Transpor1 WHERE exp_num = ?"), {expediente})->eof();
}

bool GrabaSolicitud(db::Connection& c, std::int32_t expediente, const Columnas& columnas, bool nueva,
                    const Valores& valores, Valores& leidos, const Presentacion& p, const Titulos& titulos,
                    const db::Record& expedienteLeido) {
  db::Transaction tr(c);
  c.lockNumbering(QStringLiteral("Transpor1"));
  // The card belongs to the case file: held until the commit, one deleted at
  // another workstation meanwhile gets no card (the next case file given the
  // number would open on it).
  if (const db::ParentHold h = db::holdParent(c, ComunF12::PadreExpediente(expediente, expedienteLeido)); !h) {
    tr.rollback();
    seam::message(h.refusal(), 64, MMain::TituloAplicacion);
    return false;
  }
  if (nueva) {
    if (Existe(c, expediente)) {
      tr.rollback();
      seam::message(QString::fromUtf8("Otro puesto ha grabado la solicitud de este expediente mientras la editaba. "
                                      "No se ha grabado nada; vuelva a abrir la solicitud."),
                    64, MMain::TituloAplicacion);
      return false;
    }
    Inserta(c, expediente, columnas, valores);
  } else if (const db::RecordSave r = Actualiza(c, expediente, columnas, leidos, valores);
             r.outcome == db::RecordSave::Missing || r.outcome == db::RecordSave::Conflict) {
    // Undone first: the refusal is said with no unit open.
    tr.rollback();
    AvisaSiRechazada(r, titulos);
    return false;
  }
  ComunF12::GrabaFechaPresentacion(c, expediente, valores.fecha(p.fecha), p.pantaSiga, p.expeSiga);
  tr.commit();
  // What is stored now is what the next save compares with.
  leidos.limpia();
  Carga(c, expediente, columnas, leidos);
  for (const Columna& k : columnas)
    if (k.clase == Columna::Fecha && !valores.fecha(k.nombre).isValid()) leidos.pon(k.nombre, QDate());
  return true;
}

bool BorraSolicitud(db::Connection& c, std::int32_t expediente, const Presentacion& p) {
  if (seam::message(QString::fromUtf8("¿ Está seguro de borrar los datos actuales ?"), 4 + 32 + 256,
                    MMain::TituloAplicacion) != seam::Yes)
    return false;
  db::Transaction tr(c);
  Borra(c, expediente);
  ComunF12::GrabaFechaPresentacion(c, expediente, QDate(), p.pantaSiga, p.expeSiga);
  tr.commit();
  return true;
}

}  // namespace transporte
