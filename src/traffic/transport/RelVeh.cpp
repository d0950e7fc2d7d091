#include "traffic/transport/RelVeh.h"

#include "foundation/ComunF12.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

namespace transporte {

namespace {

QString t(const db::RecordsetPtr& rs, const char* c) { return TorRCom::TextoNoNulo(rs->value(c)); }

// Class and scope joined by `blancos` (an empty part counts as empty).
QString claseAmbito(const QString& blancos) {
  return db::concat({"COALESCE(VTar_Clase, '')", "'" + blancos + "'", "COALESCE(VTar_Ambito, '')"});
}

}  // namespace

std::vector<LineaVehiculo> LineasVehiculos(db::Connection& c, std::int32_t expediente) {
  std::vector<LineaVehiculo> r;
  auto rs = c.query(QStringLiteral("SELECT Lin, Matricula, NumAuto, ClaseAmbito, Localidad, Provincia FROM RelVeh "
                                   "WHERE Exp_num = ? ORDER BY Lin"),
                    {expediente});
  for (; !rs->eof(); rs->moveNext())
    r.push_back({rs->value("Lin").toInt(), t(rs, "Matricula"), t(rs, "NumAuto"), t(rs, "ClaseAmbito"),
                 t(rs, "Localidad"), t(rs, "Provincia")});
  return r;
}

bool VehiculoDadoDeBaja(db::Connection& c, const QString& matricula, std::int32_t cliente) {
  auto rs = c.query(QStringLiteral("SELECT Exp_ref, Ges_Tipo, Exp_cli, Exp_ini FROM expedien INNER JOIN Gestiones "
                                   "ON expedien.Exp_ges = Gestiones.Ges_cod WHERE Ges_Tipo IN (1, 4) AND Exp_cli = ? "
                                   "AND Exp_ref = ? ORDER BY Exp_ini, Exp_num"),
                    {cliente, matricula});
  bool baja = false;
  for (; !rs->eof(); rs->moveNext()) {
    if (TorRCom::NumeroNoNulo(rs->value("Ges_Tipo")).toInt() == 4) return true;
    baja = rs->value("Exp_cli").toInt() != cliente;
  }
  return baja;
}

std::vector<LineaVehiculo> RehaceRelacionVehiculos(db::Connection& c, std::int32_t expediente, std::int32_t cliente,
                                                   ListaVisado lista, const db::Record& expedienteLeido) {
  const bool privado = lista == ListaVisado::Privado;
  db::Transaction tr(c);
  c.lockNumbering(QStringLiteral("RelVeh"));
  // The lines belong to the case file as the window read it: one deleted at
  // another workstation, or re-created under its number, gets none.
  if (!db::holdParent(c, ComunF12::PadreExpediente(expediente, expedienteLeido))) return {};
  c.execute(QStringLiteral("DELETE FROM RelVeh WHERE Exp_num = ?"), {expediente});
  auto rs = c.query("SELECT DISTINCT Ges_Tipo, Ref_cod, VTar_Numero, " +
                        QString(privado ? "ref_pob AS localidad, ref_pro AS provincia, " : "") +
                        claseAmbito(QStringLiteral("  ")) +
                        " AS ClAMB FROM expedien INNER JOIN Gestiones ON expedien.Exp_ges = Gestiones.Ges_cod "
                        "INNER JOIN Referen ON expedien.Exp_ref = Referen.Ref_cod INNER JOIN VehTarj ON "
                        "Referen.Ref_cod = VehTarj.VTar_cod WHERE Ges_Tipo IN (" +
                        QString(privado ? "6, 10" : "6") + ") AND Exp_cli = ? ORDER BY Ges_Tipo DESC, Ref_cod",
                    {cliente});
  std::vector<LineaVehiculo> nuevas;
  for (; !rs->eof(); rs->moveNext())
    nuevas.push_back({std::int32_t(nuevas.size() + 1), t(rs, "Ref_cod"), t(rs, "VTar_Numero"), t(rs, "ClAMB"),
                      privado ? t(rs, "localidad") : QString(), privado ? t(rs, "provincia") : QString()});
  rs.reset();
  for (const LineaVehiculo& l : nuevas) {
    if (privado)
      c.execute(QStringLiteral("INSERT INTO RelVeh (Exp_num, Lin, Matricula, NumAuto, ClaseAmbito, Localidad, "
                               "Provincia) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {expediente, l.Lin, l.Matricula, l.NumAuto, l.ClaseAmbito, l.Localidad, l.Provincia});
    else
      c.execute(QStringLiteral("INSERT INTO RelVeh (Exp_num, Lin, Matricula, NumAuto, ClaseAmbito) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {expediente, l.Lin, l.Matricula, l.NumAuto, l.ClaseAmbito});
  }
  // The vehicles the client de-registered leave the list; the other lines
  // keep their numbers.
  std::vector<LineaVehiculo> quedan;
  for (const LineaVehiculo& l : nuevas) {
    if (VehiculoDadoDeBaja(c, l.Matricula, cliente))
      c.execute(QStringLiteral("DELETE FROM RelVeh WHERE Exp_num = ? AND Matricula = ?"), {expediente, l.Matricula});
    else
      quedan.push_back(l);
  }
  tr.commit();
  return quedan;
}

QString ValidaLinea(const LineaVehiculo& l, int indice, bool todos, int* campo) {
  auto falla = [&](int i, const char* m) {
    if (campo) *campo = i;
    return QString::fromUtf8(m);
  };
  if (indice == 0 || todos) {
    if (l.Matricula.isEmpty()) return falla(0, "Debe cubrir los datos de la Matrícula.");
    if (l.Matricula.size() < 6)
      return falla(0, "Revise los datos de la Matrícula. La matricula no puede ser inferior a 6 dígitos.");
  }
  if ((indice == 1 || todos) && l.NumAuto.isEmpty())
    return falla(1, "Debe cubrir los datos del Número de Autorización.");
  if ((indice == 2 || todos) && l.ClaseAmbito.isEmpty())
    return falla(2, "Debe cubrir los datos de la Clase y Ambito.");
  return {};
}

std::int32_t AnadeLinea(db::Connection& c, std::int32_t expediente, const LineaVehiculo& l,
                        const db::Record& expedienteLeido) {
  db::Transaction tr(c);
  c.lockNumbering(QStringLiteral("RelVeh"));
  // Refused, naming the case file, when another workstation deleted it.
  db::requireParent(c, ComunF12::PadreExpediente(expediente, expedienteLeido));
  const std::int32_t lin =
      ModSQL::SiguienteCodigo(c, QStringLiteral("RelVeh"), QStringLiteral("Lin"), "Exp_num =" + QString::number(expediente))
          .toInt();
  c.execute(QStringLiteral("INSERT INTO RelVeh (Exp_num, Lin, Matricula, NumAuto, ClaseAmbito, Localidad, Provincia) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {expediente, lin, l.Matricula, l.NumAuto, l.ClaseAmbito, l.Localidad.isEmpty() ? QVariant() : l.Localidad,
             l.Provincia.isEmpty() ? QVariant() : l.Provincia});
  tr.commit();
  return lin;
}

db::RecordSave ModificaLinea(db::Connection& c, std::int32_t expediente, const db::Record& expedienteLeido,
                             const LineaVehiculo& cargada, const LineaVehiculo& l, bool conLocalidad) {
  auto fila = [&](const LineaVehiculo& x) {
    db::Record r{{QStringLiteral("Matricula"), x.Matricula},
                 {QStringLiteral("NumAuto"), x.NumAuto},
                 {QStringLiteral("ClaseAmbito"), x.ClaseAmbito}};
    if (conLocalidad) {
      r.emplace_back(QStringLiteral("Localidad"), x.Localidad);
      r.emplace_back(QStringLiteral("Provincia"), x.Provincia);
    }
    return r;
  };
  db::Transaction tr(c);
  // A line of another case file given the number since is not this one's.
  db::requireParent(c, ComunF12::PadreExpediente(expediente, expedienteLeido));
  const db::RecordSave r =
      db::saveRecord(c, {QStringLiteral("RelVeh"), QStringLiteral("Exp_num = ? AND Lin = ?"), {expediente, l.Lin}},
                     fila(cargada), fila(l));
  tr.commit();
  return r;
}

QString AvisoLinea(const db::RecordSave& r) {
  if (r.outcome == db::RecordSave::Missing)
    return QString::fromUtf8("La línea ya no está en la relación de vehículos: otro puesto la ha borrado.");
  if (r.outcome == db::RecordSave::Conflict)
    // The fields as the vehicle list's headings name them.
    return db::textoModificadoPorOtro(
        QString::fromUtf8("La línea de la relación de vehículos"),
        db::captionsOf(r.conflicts, {{QStringLiteral("Matricula"), QString::fromUtf8("Matrícula")},
                                     {QStringLiteral("NumAuto"), QString::fromUtf8("Número Autorización")},
                                     {QStringLiteral("ClaseAmbito"), QStringLiteral("Clase e Ambito")},
                                     {QStringLiteral("Localidad"), QStringLiteral("Localidad")},
                                     {QStringLiteral("Provincia"), QStringLiteral("Provincia")}}));
  return {};
}

void BorraLinea(db::Connection& c, std::int32_t expediente, const db::Record& expedienteLeido, std::int32_t lin) {
  db::Transaction tr(c);
  db::requireParent(c, ComunF12::PadreExpediente(expediente, expedienteLeido));
  c.execute(QStringLiteral("DELETE FROM RelVeh WHERE Exp_num = ? AND Lin = ?"), {expediente, lin});
  tr.commit();
}

void QuitaColumnaEjer(db::Connection& c) {
  for (const char* tabla : {"RelVeh", "Visado"}) {
    const QString t = QString::fromLatin1(tabla);
    for (const db::ColumnInfo& k : c.columns(t))
      if (k.name.compare(QLatin1String("Ejer"), Qt::CaseInsensitive) == 0) {
        ModSQL::BorraColumna(t, k.name, c);
        break;
      }
  }
}

LineaVehiculo DatosVehiculo(db::Connection& c, const QString& matricula) {
  auto rs = c.query("SELECT ref_cod AS mat, VTar_Numero AS numAut, " +
                        db::concat({"COALESCE(VTar_Clase, '')", "' '", "COALESCE(VTar_Ambito, '')"}) +
                        " AS CLAMB, ref_pob AS localidad, ref_pro AS provincia FROM Referen LEFT JOIN VehTarj ON "
                        "Referen.Ref_cod = VehTarj.VTar_cod WHERE Ref_cod = ?",
                    {matricula});
  LineaVehiculo l;
  l.Matricula = matricula;
  if (rs->eof()) return l;
  l.NumAuto = t(rs, "numAut");
  // A vehicle without a card: no class either.
  l.ClaseAmbito = rs->value("numAut").isNull() && rs->value("CLAMB").toString().trimmed().isEmpty()
                      ? QString()
                      : t(rs, "CLAMB");
  l.Localidad = t(rs, "localidad");
  l.Provincia = t(rs, "provincia");
  return l;
}

}  // namespace transporte
