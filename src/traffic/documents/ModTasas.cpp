#include "traffic/documents/ModTasas.h"

#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "startup/Claves.h"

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
    if (empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = ? "
                                       "WHERE Fic_Autoli = ? AND Fic_Lin = ? AND Fic_Expe = 0"),
                        {expediente, liquidacion, linea}) > 0)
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
  empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = ? WHERE Fic_Autoli = ? AND Fic_Lin = ?"),
                  {expediente, liquidacion, linea});
}

void CambiaExpedienteTasas(int actual, int nuevo, db::Connection& empresa) {
  if (actual == nuevo) return;
  empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = ? WHERE Fic_Expe = ?"), {nuevo, actual});
}

void LiberaTasa(const QString& tasa, int expediente, db::Connection& empresa) {
  empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = 0 WHERE Fic_Expe = ? AND Fic_Tasa = ?"),
                  {expediente, tasa});
}

void LiberaTasasExpediente(int expediente, db::Connection& empresa) {
  empresa.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = 0 WHERE Fic_Expe = ?"), {expediente});
}

QString QuitaTasaDocumento(int expediente, QString& tipo, const QString& subtipo, db::Connection& empresa,
                           const QString& tasa) {
  tipo = tipo.toUpper();
  QString tabla, columna, clave;
  db::Params p{expediente};
  if (tipo == "MAT") tabla = "DocMat", columna = "Mat_Tasa", clave = "Mat_Exp";
  else if (tipo == "BAJA") tabla = "DocBaja", columna = "Baja_Tasa", clave = "Baja_Exp";
  else if (tipo == "SOLDAT") tabla = "DocSolDat", columna = "Sol_Tasa", clave = "Sol_Exp";
  else if (tipo == "TRANS") {
    tabla = "DocTrans", clave = "Trans_Exp";
    const QString s = subtipo.trimmed().toUpper();
    columna = s == "T" ? "Trans_Tasa" : s == "N" ? "Trans_TNot" : "Trans_TCmbSer";
  } else if (tipo == "TRAMITES") {
    // The miscellaneous procedures: one row per case file and procedure kind.
    tabla = "DocTramites", columna = "Tasa", clave = "Expediente = ? AND TipoTramite";
    p.push_back(subtipo.trimmed().toInt());
  } else {
    return {};
  }
  QString sql = "UPDATE " + tabla + " SET " + columna + " = '' WHERE " + clave + " = ?";
  if (!tasa.trimmed().isEmpty()) {
    sql += " AND RTRIM(" + columna + ") = ?";
    p.push_back(tasa.trimmed());
  }
  return empresa.execute(sql, p) > 0 ? columna : QString();
}

bool BorraTasa(const QString& tasa, int expediente, db::Connection& empresa) {
  if (!Claves::PedirClaveBorrado(QStringLiteral("Clave de borrado"), QStringLiteral("Clave de borrado"))) return false;
  auto rs = empresa.query(QStringLiteral("SELECT Fic_Tasa, Fic_Lin, Fic_Autoli FROM FicTasas "
                                         "WHERE Fic_Expe = ? AND Fic_Tasa = ?"),
                          {expediente, tasa});
  if (!rs->eof()) {
    const int linea = rs->value(1).toInt();
    const QString liquidacion = TorRCom::TextoNoNulo(rs->value(2));
    rs.reset();
    AsignaTasa(linea, liquidacion, 0, empresa);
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
    for (const QString& t : {enCampo, cargada})
      if (!t.isEmpty()) BorraTasa(t, expediente, empresa);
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
