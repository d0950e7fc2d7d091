// The presentation listings of the export desk: the relation of
// registrations for the traffic office and the relation for the professional
// association, each from a work table of this workstation.

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/MarcoListado.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/ExpGestLogica.h"
#include "traffic/platform/MExpGest.h"

#include <QPrinter>
#include <memory>

namespace ExpGestLogica {

namespace {
QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// "Expedien.Marca = 1 AND …" of the listings, with its values.
QString filtro(const QString& fechaRango, const Filtros& f, bool pantaSiga, db::Params& p) {
  if (pantaSiga) {
    p.push_back(MMain::NomEquipoLimpio);
    return QStringLiteral("Expedien.Marca = 1 AND Expedien.MarcaSiga = -1 AND Expedien.Usu = ?");
  }
  p << f.desde << f.hasta << dia(f.fechaDesde) << dia(f.fechaHasta.addDays(1));
  return "Expedien.Marca = 1 AND Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND " + fechaRango +
         " >= ? AND " + fechaRango + " < ?";
}

const QString kPersona = " INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod "
                         "INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod ";

// 6 Yes, 7 No, 2 Cancel.
int pregunta(const QString& texto) { return seam::message(texto, 3 + 32); }
}  // namespace

QString TablaRelacionMatriculaciones() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LRelMat")); }
QString TablaRelacionColegio() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LRel")); }

QString SqlRelacionMatriculaciones(const Filtros& f, bool pantaSiga, db::Params& p) {
  return "SELECT Expedien.Exp_num AS NumExp, Referen.Ref_bas AS Bastidor, " +
         ComunF::NombreCompletoSql(QStringLiteral("NomCli"), {}) +
         " FROM Expedien INNER JOIN DocMat ON Expedien.Exp_num = DocMat.Mat_Exp AND Expedien.Exp_ref = DocMat.Mat_Ref" +
         kPersona + ComunF::JoinDirConSql({}, QStringLiteral("C")) + "WHERE " +
         filtro(QStringLiteral("DocMat.Mat_FPres"), f, pantaSiga, p);
}

QString SqlRelacionColegio(int tipo, const Filtros& f, bool pantaSiga, db::Params& p) {
  QString doc, fecha;
  switch (tipo) {
    case SolicitudDatos:
      doc = "DocSolDat ON Expedien.Exp_num = DocSolDat.Sol_Exp";
      fecha = "DocSolDat.Sol_Fecha";
      break;
    case Transferencia:
    case Justificante:
      doc = "DocTrans ON Expedien.Exp_num = DocTrans.Trans_Exp AND Expedien.Exp_ref = DocTrans.Trans_Ref";
      fecha = "DocTrans.Trans_FPres";
      break;
    case Baja:
      doc = "DocBaja ON Expedien.Exp_num = DocBaja.Baja_Exp AND Expedien.Exp_ref = DocBaja.Baja_Ref";
      fecha = "DocBaja.Baja_Fecha";
      break;
    default:
      doc = "DocMat ON Expedien.Exp_num = DocMat.Mat_Exp AND Expedien.Exp_ref = DocMat.Mat_Ref";
      fecha = "DocMat.Mat_FPres";
      break;
  }
  const QString expedientes = "SELECT Expedien.Exp_num AS NumExp, Referen.Ref_bas AS Bastidor, " +
                              ComunF::NombreCompletoSql(QStringLiteral("NomCli"), {}) +
                              ", Referen.Ref_cod AS Ref_cod FROM Expedien INNER JOIN " + doc + kPersona +
                              ComunF::JoinDirConSql({}, QStringLiteral("C")) + "WHERE " +
                              filtro(fecha, f, pantaSiga, p);
  QString lineas =
      "SELECT linexp.Exp_num AS Exp_num, "
      "SUM(CASE WHEN Conceexp.Cexp_Traf = 'T' THEN linexp.Lin_limp ELSE 0 END) AS Imp, "
      "SUM(CASE WHEN Conceexp.Cexp_Traf = 'D' THEN linexp.Lin_limp ELSE 0 END) AS DMA, "
      "SUM(linexp.Lin_tasa) AS Tasas, SUM(linexp.Lin_limp * (linexp.lin_Iva / 100)) AS Cuota "
      "FROM linexp INNER JOIN Conceexp ON Conceexp.Cexp_cod = linexp.Lin_lcon "
      "INNER JOIN Expedien ON Expedien.Exp_num = linexp.Exp_num "
      "WHERE Expedien.Marca = 1 AND (Conceexp.Cexp_Traf = 'T' OR Conceexp.Cexp_Traf = 'D') AND ";
  if (pantaSiga) {
    lineas += "Expedien.MarcaSiga = -1 AND Expedien.Usu = ?";
    p.push_back(MMain::NomEquipoLimpio);
  } else {
    lineas += "linexp.Exp_num >= ? AND linexp.Exp_num <= ?";
    p << f.desde << f.hasta;
  }
  lineas += " GROUP BY linexp.Exp_num";
  return "SELECT Exp.NumExp, Exp.Bastidor, Exp.NomCli, Exp.Ref_cod, " + ModSQL::RedondeoSql("Lin.Imp", 2) +
         "AS Imp, " + ModSQL::RedondeoSql("Lin.Tasas", 2) + "AS Tasas, " + ModSQL::RedondeoSql("Lin.Cuota", 2) +
         "AS Cuota, " + ModSQL::RedondeoSql("Lin.DMA", 2) + "AS DMA FROM (" + expedientes + ") Exp LEFT JOIN (" +
         lineas + ") Lin ON Exp.NumExp = Lin.Exp_num";
}

void RelacionMatriculaciones(const Filtros& f, bool pantaSiga, const QString& gestor, const QString& numero,
                             const QString& telefono, QWidget* padre) {
  const QString tabla = TablaRelacionMatriculaciones();
  db::Params p;
  const QString sql = SqlRelacionMatriculaciones(f, pantaSiga, p);
  listados::LlenaTabla(tabla, sql, p);
  if (MMain::ConexionBDEmpresa().query("SELECT NumExp FROM " + tabla + db::limit(1))->eof()) {
    seam::message(QString::fromUtf8("No existen datos para realizar la exportación."), 64);
    return;
  }
  const int r = pregunta(QString::fromUtf8("¿ Listar la Relación de Matriculaciones por PANTALLA ?"));
  if (r != seam::Yes && r != seam::No) return;
  listados::VaciaFormulas();
  listados::AnadeFormula("Gestor", gestor);
  listados::AnadeFormula("NProf", numero);
  listados::AnadeFormula("Telf", telefono);
  listados::Imprime()(tabla, "lRelMat.rpt", r == seam::Yes, padre, {});
}

int RelacionColegio(int tipo, const Filtros& f, bool pantaSiga, QWidget* padre) {
  const QString tabla = TablaRelacionColegio();
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Params p;
  const QString sql = SqlRelacionColegio(tipo, f, pantaSiga, p);
  listados::LlenaTabla(tabla, sql, p);
  if (c.query("SELECT NumExp FROM " + tabla + db::limit(1))->eof()) {
    seam::message(QString::fromUtf8("No existen datos para realizar la exportación."), 64);
    return -1;
  }
  const int r = pregunta(QString::fromUtf8("¿ Listar la Relación por PANTALLA ?"));
  if (r != seam::Yes && r != seam::No) return -1;
  auto rs = MExpGest::LeePresentador(MMain::CodEmpresa);
  QList<QPair<QString, QString>> presentador;
  QString provincia;
  if (!rs->eof()) {
    const auto t = [&](const char* col) { return TorRCom::TextoNoNulo(rs->value(col)); };
    presentador = {{"Gestor", t("Rep_NomProf")},
                   {"NProf", t("rep_NProf")},
                   {"Telf", t("REP_TEL")},
                   {"Presentador", t("Rep_nom")},
                   {"Provincia", t("rep_provprof")}};
    provincia = t("rep_CProvProf").trimmed();
  }
  rs.reset();
  const QDate hoy = QDate::currentDate();
  // The report's formulas; the relation's number only for province 15 (-1: none).
  const auto formulas = [&](int numero) {
    listados::VaciaFormulas();
    for (const auto& [nombre, valor] : presentador) listados::AnadeFormula(nombre, valor);
    if (numero >= 0)
      listados::AnadeFormula("Contador", QString::number(numero).rightJustified(4, '0') + "/" + MMain::Ejercicio);
    listados::AnadeFormula("Dia", QString::number(hoy.day()));
    listados::AnadeFormula("Mes", listados::MesMayusculas(hoy.month()));
    listados::AnadeFormula(QString::fromUtf8("Año"), QString::number(hoy.year()));
    listados::AnadeFormula("Tipo", QString::number(tipo));
  };
  const bool pantalla = r == seam::Yes;
  if (provincia != QLatin1String("15")) {
    formulas(-1);
    listados::Imprime()(tabla, "lRelColegio.rpt", pantalla, padre, {});
    return -1;
  }
  // The association of province 15 numbers its relations per year and kind:
  // the number is taken under the counter's lock and advanced in the same
  // transaction once the relation was shown or printed. The printer is asked
  // for before the lock is taken, so that no other workstation waits while
  // the print dialog is open; the dialog sees the number as it stands now.
  const QString informe = QStringLiteral("lRelColegioCor.rpt");
  const int ejercicio = MMain::Ejercicio.toInt();
  std::unique_ptr<QPrinter> impresora;
  if (!pantalla) {
    formulas(LeeContador(c, tipo, ejercicio));
    impresora = MICrystal::EligeImpresora(tabla, c, informe, padre);
    if (!impresora) return -1;
  }
  QString error;
  int siguiente = -1;
  {
    db::Transaction tr(c);
    c.lockNumbering(QStringLiteral("Contador"));
    const int numero = LeeContador(c, tipo, ejercicio);
    formulas(numero);
    const bool hecho = impresora ? MICrystal::ImprimeEn(*impresora, tabla, c, informe, {}, &error)
                                 : listados::Imprime()(tabla, informe, true, padre, {});
    if (hecho) {
      GrabaContador(c, tipo, ejercicio, numero + 1);
      tr.commit();
      siguiente = numero + 1;
    }
  }
  if (!error.isEmpty()) seam::message(error, 64, MMain::TituloAplicacion);
  return siguiente;
}

}  // namespace ExpGestLogica
