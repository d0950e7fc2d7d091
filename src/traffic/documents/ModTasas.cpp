#include "traffic/documents/ModTasas.h"

#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/TorRCom.h"
#include "process/Identidad.h"
#include "seam/MessageSeam.h"
#include "startup/Claves.h"
#include "traffic/documents/ValorColumna.h"


namespace ModTasas {

namespace {
const char* const kTextos[9] = {
    "0.- No requiere tasa (Sólo se puede aplicar a las bajas)",
    "1.- Tasa tipo 1.1       (Sólo se puede aplicar a las matriculaciones)",
    "2.- Tasa tipo 1.2       (Se aplica a matriculaciones y Transferencias Ciclos)",
    "3.- Tasa tipo 1.4       (Sólo se puede aplicar a las matriculaciones)",
    "4.- Tasa tipo 1.5       (Sólo se puede aplicar a las transmisiones)",
    "5.- Tasa tipo 1.6       (Sólo se puede aplicar a las transmisiones)",
    "6.- Tasa tipo 4.1       (Sólo se puede aplicar a las bajas o a las solicitudes)",
    "7.- Tasa tipo 4.4       (Se aplica a los duplicados del permiso de circulación)",
    "-- - Borrar tasa asignada"};
}  // namespace

std::vector<Entrada> EntradasTipo(const QString& tipoExpe) {
  std::vector<int> codigos;
  const QString k = tipoExpe.trimmed().toUpper();
  if (k == "M") codigos = {0, 1, 2, 3, 8};
  else if (k == "T" || k == "N") codigos = {0, 2, 4, 5, 6, 8};
  else if (k == "B" || k == "V" || k == "16" || k == "17" || k == "18") codigos = {0, 6, 8};
  else if (k == "15") codigos = {0, 7, 8};
  else codigos = {0, 8};
  std::vector<Entrada> e;
  for (int c : codigos) e.push_back({c, QString::fromUtf8(kTextos[c])});
  return e;
}

int CodigoEntrada(const QString& texto) {
  if (texto.startsWith(QLatin1String("--"))) return 8;
  return texto.left(2).remove(QLatin1Char('.')).trimmed().toInt();
}

bool GrupoTipo(int codigo, int& grupo, QString& tipo) {
  static const struct {
    int grupo;
    const char* tipo;
  } t[8] = {{0, ""}, {1, "1"}, {1, "2"}, {1, "4"}, {1, "5"}, {1, "6"}, {4, "1"}, {4, "4"}};
  if (codigo < 1 || codigo > 7) return false;
  grupo = t[codigo].grupo;
  tipo = QString::fromLatin1(t[codigo].tipo);
  return true;
}

QString MensajeSinTasas() { return QStringLiteral("No existen tasas del tipo especificado."); }

bool HayTasaLibre(int codigo, db::Connection& empresa) {
  int grupo = 0;
  QString tipo;
  if (!GrupoTipo(codigo, grupo, tipo)) return false;
  return !empresa.query(QStringLiteral("SELECT Fic_Tasa FROM FicTasas WHERE Fic_Expe = 0 AND Fic_Grupo = ? AND Fic_Tipo = ?"),
                        {grupo, tipo})
              ->eof();
}

QString TomaSiguiente(int codigo, int expediente, db::Connection& empresa) {
  int grupo = 0;
  QString tipo;
  if (!GrupoTipo(codigo, grupo, tipo)) return {};
  DevuelveDeProcesosIdos(empresa);
  for (;;) {
    auto rs = empresa.query(QStringLiteral("SELECT Fic_Tasa, Fic_Lin, Fic_Autoli FROM FicTasas "
                                           "WHERE Fic_Expe = 0 AND Fic_Grupo = ? AND Fic_Tipo = ? "
                                           "ORDER BY Fic_Fec, Fic_Autoli, Fic_Lin"),
                            {grupo, tipo});
    if (rs->eof()) return {};
    const QString tasa = TorRCom::TextoNoNulo(rs->value(0));
    const int linea = rs->value(1).toInt();
    const QString liquidacion = TorRCom::TextoNoNulo(rs->value(2));
    rs.reset();
    // Taken only while still free: a fee another workstation took meanwhile
    // leaves this UPDATE without a row, and the next one is read.
    if (empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = ?, Fic_Proceso = ? "
                                       "WHERE Fic_Autoli = ? AND Fic_Lin = ? AND Fic_Expe = 0"),
                        {expediente, Titular(), liquidacion, linea}) > 0)
      return tasa;
  }
}

QString AsignaSiguiente(int codigo, int expediente, db::Connection& empresa) {
  int grupo = 0;
  QString tipo;
  if (!GrupoTipo(codigo, grupo, tipo)) return {};
  QString tasa;
  {
    // Joins a caller's transaction when one is open.
    db::NestedTransaction t(empresa);
    tasa = TomaSiguiente(codigo, expediente, empresa);
    if (!tasa.isEmpty()) t.commit();
  }
  if (!tasa.isEmpty()) return tasa;
  seam::message(MensajeSinTasas(), 64);
  return QStringLiteral("X");
}

void AsignaTasa(int linea, const QString& liquidacion, int expediente, db::Connection& empresa) {
  empresa.execute(
      QStringLiteral("UPDATE FicTasas SET Fic_Expe = ?, Fic_Proceso = NULL WHERE Fic_Autoli = ? AND Fic_Lin = ?"),
      {expediente, liquidacion, linea});
}

namespace {
// Whether the holder of a fee (Titular) still runs. A run of this computer
// by its own id: live while its program runs, whatever its name (two
// programs of one name are two runs). A run of another computer (one that
// shares this one's id among them: a run this disk never ran) by the
// maintenance guard's rule for its program's name (kept while a program of
// this computer has that name too). A holder written before
// runs had ids: one of this program's name is a run gone (the name is this
// program's now), any other by the guard's rule.
bool TitularVivo(db::Connection& empresas, const QString& titular) {
  const ComunF12::TitularTasa h = ComunF12::LeeTitularTasa(titular);
  if (h.ejecucion.isEmpty()) {
    if (h.nombre == GuardaMantenimiento::ProcesoActual()) return false;
    return GuardaMantenimiento::Vivo(empresas, h.nombre);
  }
  switch (identidad::EstadoEjecucion(h.equipo, h.ejecucion)) {
    case identidad::Estado::Viva: return true;
    case identidad::Estado::Terminada: return false;
    case identidad::Estado::Desconocido: break;
  }
  // Another computer's program of a name a program of this computer has or
  // had too (two computers of one name): what this computer knows of that
  // name is of its own program, so that program's row in the shared books
  // judges it, as any other computer's.
  if (h.nombre == GuardaMantenimiento::ProcesoActual() || db::workTableOwnerState(h.nombre) != db::OwnerState::Unknown)
    return GuardaMantenimiento::VivoEnLibros(empresas, h.nombre);
  return GuardaMantenimiento::Vivo(empresas, h.nombre);
}
}  // namespace

QString Titular() { return ComunF12::TitularTasaActual(); }

void DevuelveDeProcesosIdos(db::Connection& empresa, db::Connection& empresas) {
  if (!empresas.isOpen()) return;
  db::NestedTransaction u(empresa);
  empresa.lockNumbering(QStringLiteral("FicTasas"));
  QStringList idos;
  for (auto rs = empresa.query(QStringLiteral("SELECT DISTINCT Fic_Proceso FROM FicTasas WHERE Fic_Expe <> 0 AND "
                                              "Fic_Proceso IS NOT NULL AND TRIM(Fic_Proceso) <> ''"));
       !rs->eof(); rs->moveNext()) {
    const QString p = TorRCom::TextoNoNulo(rs->value(0)).trimmed();
    if (!TitularVivo(empresas, p)) idos << p;
  }
  if (idos.isEmpty()) return u.commit();
  const QSet<QString> nombradas = NombradasEnDocumentos(empresa);
  struct Fila {
    QString liquidacion, tasa, proceso;
    int linea, expediente;
  };
  std::vector<Fila> filas;
  for (const QString& p : idos)
    for (auto rs = empresa.query(QStringLiteral("SELECT Fic_Autoli, Fic_Lin, Fic_Tasa, Fic_Expe, Fic_Proceso FROM "
                                                "FicTasas WHERE Fic_Expe <> 0 AND Fic_Proceso = ?"),
                                 {p});
         !rs->eof(); rs->moveNext())
      filas.push_back({TorRCom::TextoNoNulo(rs->value(0)), TorRCom::TextoNoNulo(rs->value(2)),
                       TorRCom::TextoNoNulo(rs->value(4)), rs->value(1).toInt(), rs->value(3).toInt()});
  for (const Fila& f : filas) {
    // Named by a saved document: the document's now; else back to the stock
    // (a provisional number with nothing else under it is free with it).
    const bool nombrada = nombradas.contains(Normaliza(f.tasa));
    empresa.execute(QStringLiteral("UPDATE FicTasas SET ") +
                        (nombrada ? QStringLiteral("Fic_Proceso = NULL") : QStringLiteral("Fic_Expe = 0, Fic_Proceso = NULL")) +
                        QStringLiteral(" WHERE Fic_Autoli = ? AND Fic_Lin = ? AND Fic_Expe = ? AND Fic_Proceso = ?"),
                    {f.liquidacion, f.linea, f.expediente, f.proceso});
  }
  u.commit();
}

void DevuelveDeProcesosIdos(db::Connection& empresa) { DevuelveDeProcesosIdos(empresa, MMain::ConexionPrincipal()); }

void CambiaExpedienteTasas(int actual, int nuevo, db::Connection& empresa) {
  if (actual == nuevo) return;
  empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = ? WHERE Fic_Expe = ?"), {nuevo, actual});
}

QStringList CambiaExpedienteTasas(int actual, int nuevo, const QStringList& tasas, db::Connection& empresa) {
  QStringList liberadas;
  for (const QString& t : tasas) {
    if (Normaliza(t).isEmpty()) continue;
    db::Params p{nuevo, actual, Titular()};
    if (empresa.execute("UPDATE FicTasas SET Fic_Expe = ? WHERE Fic_Expe = ? AND Fic_Proceso = ? AND " +
                            CondicionTasa(QStringLiteral("Fic_Tasa"), t, p),
                        p) == 0)
      liberadas << t;
  }
  return liberadas;
}

QString MensajeTasaLiberada(const QString& tasa) {
  return QString::fromUtf8("La tasa %1 se ha liberado desde otro puesto mientras se editaba este expediente. No se ha "
                           "grabado nada: vuelva a elegir la tasa.")
      .arg(Normaliza(tasa));
}

QString CondicionTasa(const QString& columna, const QString& tasa, db::Params& valores) {
  constexpr int kAncho = 12;
  const QString t = Normaliza(tasa);
  QStringList marcas;
  for (int blancos = 0; marcas.isEmpty() || t.size() + blancos <= kAncho; ++blancos) {
    marcas << QStringLiteral("?");
    valores << t + QString(blancos, QLatin1Char(' '));
  }
  return marcas.size() == 1 ? columna + " = ?" : columna + " IN (" + marcas.join(',') + ")";
}

void LiberaTasa(const QString& tasa, int expediente, db::Connection& empresa) {
  db::Params p{expediente};
  empresa.execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL WHERE Fic_Expe = ? AND " +
                      CondicionTasa(QStringLiteral("Fic_Tasa"), tasa, p),
                  p);
}

void LiberaTasasExpediente(int expediente, db::Connection& empresa) {
  empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL WHERE Fic_Expe = ?"),
                  {expediente});
}

namespace {

// The stored column of a document's fee field: table, column and the
// condition on the case file (with its values).
struct Destino {
  QString tabla, columna, clave;
  db::Params p;
};
bool DestinoDe(int expediente, QString& tipo, const QString& subtipo, Destino& d) {
  tipo = tipo.toUpper();
  d.p = {expediente};
  if (tipo == "MAT") d.tabla = "DocMat", d.columna = "Mat_Tasa", d.clave = "Mat_Exp";
  else if (tipo == "BAJA") d.tabla = "DocBaja", d.columna = "Baja_Tasa", d.clave = "Baja_Exp";
  else if (tipo == "SOLDAT") d.tabla = "DocSolDat", d.columna = "Sol_Tasa", d.clave = "Sol_Exp";
  else if (tipo == "TRANS") {
    d.tabla = "DocTrans", d.clave = "Trans_Exp";
    const QString s = subtipo.trimmed().toUpper();
    d.columna = s == "T" ? "Trans_Tasa" : s == "N" ? "Trans_TNot" : "Trans_TCmbSer";
  } else if (tipo == "TRAMITES") {
    // The miscellaneous procedures: one row per case file and procedure kind.
    d.tabla = "DocTramites", d.columna = "Tasa", d.clave = "Expediente = ? AND TipoTramite";
    d.p.push_back(subtipo.trimmed().toInt());
  } else {
    return false;
  }
  return true;
}

}  // namespace

QString ColumnaDocumento(const QString& tipo, const QString& subtipo) {
  QString k = tipo;
  Destino d;
  return DestinoDe(0, k, subtipo, d) ? d.tabla + "." + d.columna : QString();
}

QSet<QString> NombradasEnDocumentos(db::Connection& empresa) {
  QStringList ramas;
  for (const ColumnaTasa& c : ColumnasTasa())
    ramas << QStringLiteral("SELECT TRIM(%2) AS Tasa FROM %1 WHERE TRIM(%2) <> ''")
                 .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna));
  QSet<QString> r;
  for (auto rs = empresa.query(ramas.join(QStringLiteral(" UNION "))); !rs->eof(); rs->moveNext())
    r.insert(Normaliza(TorRCom::TextoNoNulo(rs->value(0))));
  return r;
}

QString NombreDocumento(const Sitio& s) {
  static const char* const kNombres[][2] = {{"DocMat.", "la matriculación"},
                                            {"DocBaja.", "la baja"},
                                            {"DocTrans.", "la transferencia"},
                                            {"DocSolDat.", "la solicitud de datos"},
                                            {"DocTramites.", "el trámite"}};
  QString nombre = s.columna;
  for (const auto& n : kNombres)
    if (s.columna.startsWith(QLatin1String(n[0]))) nombre = QString::fromUtf8(n[1]);
  if (s.fila.isEmpty()) return nombre;
  return nombre + (s.columna.startsWith(QLatin1String("DocTramites.")) ? " " : " de ") + s.fila;
}

QString QuitaTasaDocumento(int expediente, QString& tipo, const QString& subtipo, db::Connection& empresa,
                           const QString& tasa) {
  Destino d;
  if (!DestinoDe(expediente, tipo, subtipo, d)) return {};
  QString sql = "UPDATE " + d.tabla + " SET " + d.columna + " = '' WHERE " + d.clave + " = ?";
  if (!Normaliza(tasa).isEmpty()) sql += " AND " + CondicionTasa(d.columna, tasa, d.p);
  return empresa.execute(sql, d.p) > 0 ? d.columna : QString();
}

QString ReponeTasaDocumento(int expediente, QString& tipo, const QString& subtipo, db::Connection& empresa,
                            const QString& tasa) {
  Destino d;
  if (Normaliza(tasa).isEmpty() || !DestinoDe(expediente, tipo, subtipo, d)) return {};
  db::Params p{Normaliza(tasa)};
  p.append(d.p);
  return empresa.execute("UPDATE " + d.tabla + " SET " + d.columna + " = ? WHERE " + d.clave + " = ? AND (" +
                             d.columna + " IS NULL OR TRIM(" + d.columna + ") = '')",
                         p) > 0
             ? d.columna
             : QString();
}

QHash<QString, QList<Sitio>> Nombradas(int expediente, db::Connection& empresa) {
  // One statement over every fee column: each branch names its column and
  // the row (as text, the same type in every branch).
  QStringList ramas;
  db::Params p;
  for (const ColumnaTasa& c : ColumnasTasa()) {
    const QString col = QString::fromLatin1(c.columna);
    const QString fila = *c.fila ? QString::fromLatin1(c.fila) : QStringLiteral("''");
    ramas << QStringLiteral("SELECT '%1.%2' AS Donde, TRIM(%2) AS Tasa, CAST(%4 AS VARCHAR(100)) AS Fila FROM %1 "
                            "WHERE %3 = ? AND TRIM(%2) <> ''")
                 .arg(QString::fromLatin1(c.tabla), col, QString::fromLatin1(c.expediente), fila);
    p << expediente;
  }
  QHash<QString, QList<Sitio>> r;
  for (auto rs = empresa.query(ramas.join(QStringLiteral(" UNION ALL ")), p); !rs->eof(); rs->moveNext())
    r[Normaliza(TorRCom::TextoNoNulo(rs->value(1)))].push_back(
        {TorRCom::TextoNoNulo(rs->value(0)), TorRCom::TextoNoNulo(rs->value(2)).trimmed()});
  return r;
}

QList<Sitio> NombradaEn(const QString& tasa, int expediente, db::Connection& empresa) {
  return Nombradas(expediente, empresa).value(Normaliza(tasa));
}

void SueltaNoNombradas(const QStringList& tasas, int expediente, db::Connection& empresa) {
  QHash<QString, QList<Sitio>> nombradas;
  bool leidas = false;
  for (const QString& t : tasas) {
    if (Normaliza(t).isEmpty()) continue;
    if (!leidas) nombradas = Nombradas(expediente, empresa), leidas = true;
    if (!nombradas.contains(Normaliza(t))) LiberaTasa(t, expediente, empresa);
  }
}

QString MueveEnDocumentos(const QString& tasa, int antes, int despues, db::Connection& empresa) {
  const QString t = Normaliza(tasa);
  if (antes != 0)
    for (const ColumnaTasa& c : ColumnasTasa()) {
      db::Params p{antes};
      empresa.execute(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %3 = ? AND ")
                              .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna),
                                   QString::fromLatin1(c.expediente)) +
                          CondicionTasa(QString::fromLatin1(c.columna), t, p),
                      p);
    }
  if (despues == 0 || !NombradaEn(t, despues, empresa).isEmpty()) return {};
  static const char* const kDocumentos[][2] = {{"TRANS", "T"}, {"TRANS", "N"}, {"MAT", ""}, {"BAJA", ""}, {"SOLDAT", ""}};
  for (const auto& d : kDocumentos) {
    QString tipo = QString::fromLatin1(d[0]);
    const QString columna = ReponeTasaDocumento(despues, tipo, QString::fromLatin1(d[1]), empresa, t);
    if (!columna.isEmpty()) return columna;
  }
  return {};
}

void BorraDocumento(const QString& tabla, const QString& condicion, const db::Params& valores, int expediente,
                    db::Connection& empresa) {
  QStringList columnas, tasas;
  for (const ColumnaTasa& c : ColumnasTasa())
    if (tabla.compare(QLatin1String(c.tabla), Qt::CaseInsensitive) == 0) columnas << QString::fromLatin1(c.columna);
  if (!columnas.isEmpty())
    for (auto rs = empresa.query("SELECT " + columnas.join(',') + " FROM " + tabla + " WHERE " + condicion, valores);
         !rs->eof(); rs->moveNext())
      for (int i = 0; i < columnas.size(); ++i) tasas << TorRCom::TextoNoNulo(rs->value(i));
  empresa.execute("DELETE FROM " + tabla + " WHERE " + condicion, valores);
  SueltaNoNombradas(tasas, expediente, empresa);
}

Tecleada TomaTecleada(const QString& tasa, int expediente, const QString& tipoExpe,
                      const std::function<bool(const Sitio&)>& propio, db::Connection& empresa) {
  Tecleada r;
  const QString t = Normaliza(tasa);
  if (t.isEmpty()) return r;
  db::NestedTransaction u(empresa);
  // Under the stock's lock: the holder read here is the one the UPDATE finds.
  empresa.lockNumbering(QStringLiteral("FicTasas"));
  DevuelveDeProcesosIdos(empresa);
  struct Fila {
    QString liquidacion;
    int linea, grupo, expe;
    QString tipo;
  };
  std::vector<Fila> filas;
  db::Params p;
  const QString condicion = CondicionTasa(QStringLiteral("Fic_Tasa"), t, p);
  for (auto rs = empresa.query("SELECT Fic_Autoli, Fic_Lin, Fic_Grupo, Fic_Tipo, Fic_Expe FROM FicTasas WHERE " +
                                   condicion,
                               p);
       !rs->eof(); rs->moveNext())
    filas.push_back({TorRCom::TextoNoNulo(rs->value(0)), rs->value(1).toInt(), rs->value(2).toInt(),
                     rs->value(4).toInt(), TorRCom::TextoNoNulo(rs->value(3)).trimmed()});
  if (filas.empty()) {
    r.que = Tecleada::Fuera;  // not one of the stock's: the document's own check judges it
    u.commit();
    return r;
  }
  for (const Fila& f : filas) {
    if (f.expe == expediente) {
      // Held by this case file: kept, unless another of its documents (another
      // row of the same column too) names it.
      r.que = Tecleada::Tenida;
      r.titular = expediente;
      for (const Sitio& s : NombradaEn(t, expediente, empresa))
        if (!propio(s)) {
          r.que = Tecleada::YaNombrada;
          r.donde = s;
          break;
        }
      u.commit();
      return r;
    }
  }
  for (const Fila& f : filas) {
    if (f.expe != 0) {
      r.que = Tecleada::DeOtro;
      r.titular = f.expe;
      u.commit();
      return r;
    }
  }
  // Free: taken only when of a kind this field admits (any, without a kind).
  auto admite = [&](const Fila& f) {
    if (tipoExpe.isEmpty()) return true;
    for (const Entrada& e : EntradasTipo(tipoExpe)) {
      int grupo = 0;
      QString tipo;
      if (GrupoTipo(e.codigo, grupo, tipo) && f.grupo == grupo && f.tipo == tipo) return true;
    }
    return false;
  };
  for (const Fila& f : filas) {
    if (!admite(f)) continue;
    if (empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = ?, Fic_Proceso = ? "
                                       "WHERE Fic_Autoli = ? AND Fic_Lin = ? AND Fic_Expe = 0"),
                        {expediente, Titular(), f.liquidacion, f.linea}) > 0) {
      r.que = Tecleada::Tomada;
      r.titular = expediente;
      u.commit();
      return r;
    }
  }
  r.que = Tecleada::OtroTipo;
  u.commit();
  return r;
}

CambioTasa TasasVentana::Cambia(int expediente, const QString& tipoExpe, const QString& columna,
                                const QString& antes, const QString& ahora, bool tecleada, db::Connection& empresa) {
  CambioTasa r;
  const QString a = Normaliza(antes), n = Normaliza(ahora);
  if (a == n) return r;
  // Another field of this window holds it now: one document names a fee once.
  if (tecleada && !n.isEmpty())
    for (auto it = enCampo_.cbegin(); it != enCampo_.cend(); ++it)
      if (it.key() != columna && it.value() == n) {
        r.admitida = false;
        r.mensaje = MensajeOtroCampo(n);
        return r;
      }
  db::NestedTransaction u(empresa);
  empresa.lockNumbering(QStringLiteral("FicTasas"));
  if (tecleada && !n.isEmpty()) {
    // This document's stored row names it in this field, or in another
    // field this window has since let go of it: the save writes both, so
    // the fee moves between its own fields.
    auto propio = [&](const Sitio& s) {
      return Propio(s, columna) || (DeEsteDocumento(s, columna) && enCampo_.contains(s.columna) &&
                                    enCampo_.value(s.columna) != n);
    };
    const Tecleada t = TomaTecleada(n, expediente, tipoExpe, propio, empresa);
    if (!t.admitida()) {
      u.commit();
      r.admitida = false;
      r.mensaje = t.que == Tecleada::YaNombrada && DeEsteDocumento(t.donde, columna) ? MensajeOtroCampo(n)
                                                                                       : MensajeTecleada(t, n);
      return r;
    }
    if (t.que == Tecleada::Tomada) tomadas_ << n;
  } else if (!n.isEmpty() && !tomadas_.contains(n)) {
    // The picker took it for this case file, unless it was held already.
    if (NombradaEn(n, expediente, empresa).isEmpty()) tomadas_ << n;
  }
  // The fee let go: this window's own goes back now; a stored one waits for
  // the save.
  if (!a.isEmpty() && tomadas_.contains(a) && NombradaEn(a, expediente, empresa).isEmpty()) {
    sueltaTomadas({a}, expediente, empresa);
    tomadas_.removeAll(a);
  }
  u.commit();
  enCampo_[columna] = n;
  return r;
}

QString TasasVentana::CompruebaAlGrabar(int expediente, const std::vector<Campo>& campos,
                                        db::Connection& empresa) {
  empresa.lockNumbering(QStringLiteral("FicTasas"));
  // The case file renumbered at another workstation: a fee this window took
  // went with it.
  if (expediente > 0 && !tomadas_.isEmpty() &&
      empresa.query(QStringLiteral("SELECT Exp_num FROM Expedien WHERE Exp_num = ?"), {expediente})->eof())
    for (const QString& t : tomadas_) {
      db::Params p{Titular()};
      auto rs = empresa.query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Proceso = ? AND " +
                                  CondicionTasa(QStringLiteral("Fic_Tasa"), t, p),
                              p);
      const int ahora = rs->eof() ? 0 : rs->value(0).toInt();
      if (ahora > 0 && ahora != expediente) return documentos::MensajeExpedienteRenumerado(expediente, ahora);
    }
  // The save writes every field of this document's row: what its stored
  // row names there does not count, another row or document does.
  auto propio = [&](const Sitio& s) {
    for (const Campo& c : campos)
      if (Propio(s, c.columna)) return true;
    return false;
  };
  for (std::size_t i = 0; i < campos.size(); ++i)
    for (std::size_t j = i + 1; j < campos.size(); ++j)
      if (!Normaliza(campos[i].tasa).isEmpty() && Normaliza(campos[i].tasa) == Normaliza(campos[j].tasa))
        return MensajeOtroCampo(Normaliza(campos[i].tasa));
  for (const Campo& c : campos) {
    const QString t = Normaliza(c.tasa);
    if (t.isEmpty() || t == Normaliza(c.cargada)) continue;
    const Tecleada r = TomaTecleada(t, expediente, c.tipoExpe, propio, empresa);
    if (!r.admitida()) return MensajeTecleada(r, t);
    if (r.que == Tecleada::Tomada && !tomadas_.contains(t)) tomadas_ << t;
  }
  return {};
}

bool TasasVentana::DeEsteDocumento(const Sitio& s, const QString& columna) const {
  return s.columna.section(QLatin1Char('.'), 0, 0) == columna.section(QLatin1Char('.'), 0, 0) &&
         (!Fila || s.fila == Fila().trimmed());
}

bool TasasVentana::Propio(const Sitio& s, const QString& columna) const {
  return s.columna == columna && DeEsteDocumento(s, columna);
}

void TasasVentana::SueltaAlGrabar(int expediente, const QStringList& cargadas, db::Connection& empresa) {
  empresa.lockNumbering(QStringLiteral("FicTasas"));
  SueltaNoNombradas(cargadas, expediente, empresa);
  sueltaTomadas(tomadas_, expediente, empresa);
  // What this window took and a stored column names now is the document's:
  // no longer held by this program.
  for (const QString& t : tomadas_) {
    db::Params p{expediente};
    empresa.execute("UPDATE FicTasas SET Fic_Proceso = NULL WHERE Fic_Expe = ? AND " +
                        CondicionTasa(QStringLiteral("Fic_Tasa"), t, p),
                    p);
  }
}

void TasasVentana::sueltaTomadas(const QStringList& tasas, int expediente, db::Connection& empresa) {
  QHash<QString, QList<Sitio>> nombradas;
  bool leidas = false;
  for (const QString& t : tasas) {
    if (Normaliza(t).isEmpty()) continue;
    if (!leidas) nombradas = Nombradas(expediente, empresa), leidas = true;
    if (nombradas.contains(Normaliza(t))) continue;
    db::Params p{expediente, Titular()};
    empresa.execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL WHERE (Fic_Expe = ? OR Fic_Proceso = ?) "
                    "AND " + CondicionTasa(QStringLiteral("Fic_Tasa"), t, p),
                    p);
  }
}

void TasasVentana::Deja(int expediente, db::Connection& empresa) {
  if (tomadas_.isEmpty()) return;
  db::NestedTransaction u(empresa);
  empresa.lockNumbering(QStringLiteral("FicTasas"));
  sueltaTomadas(tomadas_, expediente, empresa);
  u.commit();
  tomadas_.clear();
  enCampo_.clear();
}

QString MensajeOtroCampo(const QString& tasa) {
  return "La tasa " + Normaliza(tasa) + QString::fromUtf8(" ya figura en otro campo de este documento.");
}

QString MensajeTecleada(const Tecleada& r, const QString& tasa) {
  const QString t = Normaliza(tasa);
  switch (r.que) {
    case Tecleada::DeOtro:
      return "La tasa " + t + QString::fromUtf8(" está asignada al expediente ") + QString::number(r.titular) + ".";
    case Tecleada::YaNombrada:
      return "La tasa " + t + QString::fromUtf8(" ya figura en ") + NombreDocumento(r.donde) + " del expediente " +
             QString::number(r.titular) + ".";
    case Tecleada::OtroTipo:
      return "La tasa " + t + QString::fromUtf8(" no es de un tipo que admita este documento.");
    default: return {};
  }
}

bool BorraTasa(const QString& tasa, int expediente, db::Connection& empresa, bool libera) {
  if (!Claves::PedirClaveBorrado(QStringLiteral("Clave de borrado"), QStringLiteral("Clave de borrado"))) return false;
  db::Params p{expediente};
  const QString condicion = CondicionTasa(QStringLiteral("Fic_Tasa"), tasa, p);
  auto rs = empresa.query("SELECT Fic_Tasa, Fic_Lin, Fic_Autoli FROM FicTasas WHERE Fic_Expe = ? AND " + condicion, p);
  if (!rs->eof()) {
    const int linea = rs->value(1).toInt();
    const QString liquidacion = TorRCom::TextoNoNulo(rs->value(2));
    rs.reset();
    if (libera) AsignaTasa(linea, liquidacion, 0, empresa);
    return true;
  }
  rs.reset();
  return seam::message(QString::fromUtf8("La Tasa no pertenece al grupo de tasas electrónicas.\n"
                                         "¿Desea borrarla de todas formas?"),
                       4 + 32, QStringLiteral("Borrado de tasas")) == seam::Yes;
}

bool AvisoTasaSinGrabar(const QString& enCampo, const QString& cargada, int expediente, bool nuevo,
                        db::Connection& empresa) {
  if (nuevo) {
    // Nothing stored names them: each goes back to the stock, or the window
    // stays open holding it.
    for (const QString& t : {enCampo, cargada}) {
      if (t.isEmpty() || BorraTasa(t, expediente, empresa)) continue;
      db::Params p{expediente};
      const QString condicion = CondicionTasa(QStringLiteral("Fic_Tasa"), t, p);
      if (!empresa.query("SELECT Fic_Tasa FROM FicTasas WHERE Fic_Expe = ? AND " + condicion, p)->eof()) return false;
    }
    return true;
  }
  if (!enCampo.isEmpty() && enCampo != cargada) {
    seam::message(QString::fromUtf8("Tiene una tasa asignada al expediente.\n"
                                    "No puede salir del expediente sin grabar o sin borrar la tasa asignada. "),
                  64);
    return false;
  }
  return true;
}

}  // namespace ModTasas
