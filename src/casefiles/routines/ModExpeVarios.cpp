#include "casefiles/routines/ModExpeVarios.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "output/MICrystal.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/ComGrid.h"

#include <QRegularExpression>
#include <cmath>

namespace ModExpe {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

double numeroNoNulo(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toString().trimmed().replace(',', '.').toDouble(&ok);
  return ok ? d : 0;
}

bool esTrafico() { return MMain::TipoExpediente.trimmed().compare(QLatin1String("G"), Qt::CaseInsensitive) == 0; }

// The register entry of a client row: its delivery address when it asks for
// one, else its own.
QString joinDireccion(const QString& cliente, const QString& alias) {
  return " INNER JOIN Rakoval.dbo.DirCon " + alias + " ON " + cliente + ".Cli_Nif = " + alias + ".Dir_Nif AND " +
         alias + ".Dir_NDir = CASE WHEN " + cliente + ".Cli_IFDirEnv = 'S' THEN " + cliente + ".Cli_NDirEnv ELSE " +
         cliente + ".Cli_NDirCli END";
}

// The tax number with the country in front ("FR-...") for an address abroad.
QString nifConPais(const QString& cliente, const QString& alias) {
  return "CASE WHEN ISNULL(" + alias + ".dir_pais, '') <> '' AND " + alias + ".dir_pais <> 'ES' THEN " +
         db::concat({alias + ".dir_pais", "'-'", cliente + ".Cli_Nif"}) + " ELSE " + cliente + ".Cli_Nif END";
}

QString nulo(const QString& columna) { return "ISNULL(" + columna + ", '')"; }

}  // namespace

// ---- transport certificate --------------------------------------------------

int PlazasCertificado(const QString& plazas) {
  const qsizetype barra = plazas.indexOf('/');
  const QString parte = barra >= 0 ? plazas.mid(barra + 1) : plazas;
  static const QRegularExpression inicio(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]*)?)"));
  const auto m = inicio.match(parte);
  if (!m.hasMatch()) return 0;
  return int(std::lround(m.captured(1).replace(',', '.').toDouble()));
}

QString TextoCertificadoTransporte(const QVariant& plazas, const QVariant& masa, const QVariant& carga) {
  const int n = PlazasCertificado(plazas.isNull() ? QString() : plazas.toString());
  const double m = numeroNoNulo(masa), c = numeroNoNulo(carga);
  if (!(n > 9 || (c > 3500 && m > 6000))) return {};
  const QString f = QStringLiteral("##,##0");
  return u("Este Vehículo necesita Certificado de transportes") + "\r\n\r\n" + u("Nº de Plazas: ") +
         QString::number(n) + "\r\n" + u("P.M.A.: ") + ComGrid::ConMascara(QVariant(m), f) + "\r\n" +
         u("Carga: ") + ComGrid::ConMascara(QVariant(c), f) + "\r\n";
}

void AvisoCertificadoTransporte(const db::Recordset& v) {
  if (v.eof()) return;
  const QString t = TextoCertificadoTransporte(v.value("Ref_pla"), v.value("Ref_pma"), v.value("Ref_carga"));
  if (!t.isEmpty()) ModMsgBox::MuestraMensaje(t, 64);
}

// ---- envelopes and labels ---------------------------------------------------

QString TablaImpSobre() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("ImpSobre")); }

QString SqlSobresExpedientes(std::int32_t desde, std::int32_t hasta, const QDate& fIni, const QDate& fFin) {
  const bool trafico = esTrafico();
  QString s = "SELECT expedien.Exp_num, " +
              QString(trafico ? "Referen.Ref_cod, " : "' ' AS Ref_cod, ") + "expedien.exp_des, " +
              ComunF::NombreCompletoSql(QStringLiteral("cli_nom"), QStringLiteral("Dir_2")) +
              ", clientes.Cli_Nif, Dir_2.Dir_sig AS Cli_sig, Dir_2.Dir_dom AS Cli_dom, clientes.Cli_ccta, "
              "Dir_2.Dir_num AS Cli_Num, Dir_2.Dir_pis AS Cli_pis, Dir_2.Dir_pue AS Cli_Pue, Dir_2.Dir_esc AS "
              "Cli_Esc, Dir_2.Dir_cpo AS Cli_cpo, Dir_2.Dir_pob AS Cli_Pob, Dir_2.Dir_pro AS Cli_Pro, "
              "Gestiones.Ges_des, Dir_2.Dir_Tel AS Cli_Tel, Dir_2.Dir_Movil AS Cli_Movil, expedien.Exp_ini, " +
              ComunF::NombreCompletoSql(QStringLiteral("age_nom"), QStringLiteral("Dir_1")) + " FROM expedien ";
  if (trafico) s += "INNER JOIN Referen ON expedien.Exp_ref = Referen.Ref_cod ";
  s += "INNER JOIN clientes ON expedien.Exp_cli = clientes.Cli_cod "
       "INNER JOIN Rakoval.dbo.DirCon Dir_2 ON clientes.Cli_Nif = Dir_2.Dir_Nif AND clientes.Cli_NDirCli = "
       "Dir_2.Dir_NDir "
       "INNER JOIN clientes clientes_1 ON expedien.Exp_age = clientes_1.Cli_cod "
       "INNER JOIN Rakoval.dbo.DirCon Dir_1 ON clientes_1.Cli_Nif = Dir_1.Dir_Nif AND clientes_1.Cli_NDirCli = "
       "Dir_1.Dir_NDir "
       "INNER JOIN Gestiones ON expedien.Exp_ges = Gestiones.Ges_cod "
       "WHERE expedien.Exp_num >= " +
       QString::number(desde) + " AND expedien.Exp_num <= " + QString::number(hasta);
  if (fIni.isValid() && fIni != db::emptyDate()) {
    const QDate fin = fFin.isValid() ? fFin : fIni;
    // Whole days: the last one up to its end.
    s += " AND expedien.Exp_ini >= " + db::dateLiteral(fIni) + " AND expedien.Exp_ini < " +
         db::dateLiteral(fin.addDays(1));
  }
  return s + " ORDER BY expedien.Exp_num";
}

int LlenaImpSobre(db::Connection& c, std::int32_t desde, std::int32_t hasta, const QDate& fIni, const QDate& fFin) {
  const QString t = TablaImpSobre();
  if (c.tableExists(t)) c.execute("DROP TABLE " + t);
  c.execute(db::createTableAs(t, SqlSobresExpedientes(desde, hasta, fIni, fFin)));
  const auto rs = c.query("SELECT COUNT(*) FROM " + t);
  return rs->eof() ? 0 : rs->value(0).toInt();
}

// ---- tax number -------------------------------------------------------------

bool EsPersonaJuridica(const QString& nif) {
  const QString n = nif.trimmed();
  if (n.isEmpty()) return true;
  return QStringLiteral("ABCDEFGHJPQRSUVNW").contains(n.at(0).toUpper());
}

// ---- economic summary -------------------------------------------------------

QString TablaListExpe() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("ListExpe")); }

QString CargaResumenEconomico(std::int32_t expediente, std::int32_t cliente, std::int32_t colaborador,
                              const QString& matricula, const QString& tipo) {
  const QString num = QString::number(expediente);
  const QString estado =
      "CASE Cab.Exp_est WHEN 0 THEN 'EN CURSO' WHEN 1 THEN 'P. FACT' WHEN 2 THEN 'LIQUIDADO' WHEN 3 THEN 'P. DOCU' "
      "WHEN 4 THEN 'IMPEDIMENTO' WHEN 5 THEN 'ANULADO' WHEN 6 THEN " +
      db::quote(u("Doc. Admón.")) + " WHEN 7 THEN 'Dispensado' ELSE '' END";
  // The company's street: type, street, ", " number, ", " floor "º " door,
  // "-" staircase, each part only when there is one.
  const QString dirEmp = db::concat(
      {nulo("DE.Dir_sig"), "' '", nulo("DE.Dir_dom"), "' '",
       "CASE WHEN " + nulo("DE.dir_num") + " <> '' THEN " + db::concat({"', '", "DE.dir_num"}) + " ELSE '' END",
       "CASE WHEN " + nulo("DE.Dir_pis") + " <> '' THEN " +
           db::concat({"', '", "DE.Dir_pis", db::quote(u("º ")), nulo("DE.Dir_pue")}) + " ELSE '' END",
       "CASE WHEN " + nulo("DE.Dir_esc") + " <> '' THEN " + db::concat({"'-'", "DE.Dir_esc"}) + " ELSE '' END"});
  return "SELECT Cab.Exp_num, " + QString::number(MMain::CodEmpresa) +
         " AS NumEmp, Cab.Exp_des, Cab.Exp_Ini AS FecIni, " + estado +
         " AS Estado, Cab.Exp_ref, Cab.Exp_age, Cab.Exp_cli, Cab.Exp_clic, Cab.Exp_nfac, "
         "L.Lin_lin, L.Lin_lfec, L.Lin_lcon, L.Lin_ldes, L.Lin_limp, L.Lin_tasa, L.lin_Iva, "
         "T.Importe, T.Tasa, T.Cuota, ISNULL(E.Entregas, 0) AS Entregas, "
         "C.cli_cod2, C.cli_tipo, " +
         nifConPais("C", "DC") +
         " AS Cli_Nif, DC.Dir_Raz AS Cli_raz, C.Cli_ban, C.Cli_cta, C.Cli_ser, C.Cli_Ret, "
         "CASE WHEN " +
         nulo("C.Cli_TIVA") + " = '' THEN '1' ELSE C.Cli_TIVA END AS TIva, C.Cli_pago AS FPago, " +
         ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), QStringLiteral("DC")) + ", " + nulo("DC.Dir_sig") +
         " AS Cli_Sig, " + nulo("DC.Dir_dom") + " AS Cli_Dom, " + nulo("DC.dir_num") + " AS cli_num, " +
         nulo("DC.Dir_pis") + " AS cli_pis, " + nulo("DC.Dir_pue") + " AS cli_pue, " + nulo("DC.Dir_esc") +
         " AS Cli_esc, CASE WHEN " + nulo("DC.dir_zip") +
         " <> '' THEN DC.dir_zip ELSE DC.Dir_cpo END AS Cli_cpo, DC.Dir_pob AS Cli_pob, DC.Dir_pro AS Cli_pro, "
         "DC.Dir_email, DC.Dir_tel AS Cli_tel, " +
         nulo("V.Ref_mar") + " AS Ref_mar, " + nulo("V.Ref_ModTipo") + " AS Ref_ModTipo, A.Cli_cod AS AgeCod, " +
         nifConPais("A", "DA") + " AS NifAge, DA.Dir_Raz AS AgeRaz, " +
         ComunF::NombreCompletoSql(QStringLiteral("AgeNom"), QStringLiteral("DA")) +
         ", Emp.Emp_cod, Emp.Emp_Cif AS CifEmp, " +
         ComunF::NombreCompletoSql(QStringLiteral("NomEmp"), QStringLiteral("DE")) + ", DE.Dir_Raz AS RazEmp, " +
         dirEmp + " AS DirEmp, " + db::concat({nulo("DE.Dir_cpo"), "' '", nulo("DE.Dir_pob")}) +
         " AS PobEmp, DE.Dir_pro AS ProEmp, DE.Dir_tel AS TelEmp, DE.Dir_fax AS FaxEmp, DE.Dir_email AS EmailEmp, "
         "DE.dir_Web AS httpEmp, Emp.Emp_Reg AS RegistroEmp, LTRIM(Emp.Lop1) AS LOPEmp, Emp.emp_tomo, "
         "Emp.emp_folio, Emp.emp_hoja, Emp.emp_regmer, Emp.emp_reglibro, Emp.emp_regsec, Emp.emp_regotros, "
         "CASE WHEN C.Cli_Ret > 0 AND L.lin_Ret = 'S' THEN " +
         ModSQL::RedondeoSql(QStringLiteral("L.Lin_limp * C.Cli_Ret / 100"), 2) +
         " ELSE 0 END AS CuoRet "
         "FROM expedien Cab "
         "INNER JOIN linexp L ON L.Exp_num = Cab.Exp_num "
         "INNER JOIN (SELECT Exp_num, SUM(Lin_limp) AS Importe, SUM(Lin_tasa) AS Tasa, "
         "SUM(Lin_limp * lin_Iva / 100) AS Cuota FROM linexp WHERE Exp_num = " +
         num +
         " GROUP BY Exp_num) T ON T.Exp_num = Cab.Exp_num "
         "LEFT JOIN (SELECT Ent_Exp, SUM(ISNULL(Ent_Importe, 0)) AS Entregas FROM Entregas WHERE Ent_Exp = " +
         num +
         " GROUP BY Ent_Exp) E ON E.Ent_Exp = Cab.Exp_num "
         "INNER JOIN clientes C ON C.Cli_cod = Cab.Exp_clic AND C.Cli_cod = " +
         QString::number(cliente) + joinDireccion("C", "DC") + " LEFT JOIN Referen V ON V.Ref_cod = " +
         db::quote(matricula) + " AND V.Ref_cod = Cab.Exp_ref INNER JOIN clientes A ON A.Cli_cod = Cab.Exp_age AND " +
         "A.Cli_cod = " + QString::number(colaborador) + joinDireccion("A", "DA") +
         " LEFT JOIN empresas.dbo.empresas Emp ON Emp.Emp_cod = " + QString::number(MMain::CodEmpresa) +
         " LEFT JOIN Rakoval.dbo.DirCon DE ON DE.Dir_Nif = Emp.Emp_Cif AND DE.Dir_NDir = Emp.emp_ndir "
         "WHERE Cab.Exp_num = " +
         num + " AND Cab.Exp_TipoE = " + db::quote(tipo.trimmed());
}

int LlenaListExpe(db::Connection& c, std::int32_t expediente, std::int32_t cliente, std::int32_t colaborador,
                  const QString& matricula, const QString& tipo) {
  const QString t = TablaListExpe();
  if (c.tableExists(t)) c.execute("DROP TABLE " + t);
  c.execute(db::createTableAs(t, CargaResumenEconomico(expediente, cliente, colaborador, matricula, tipo)));
  const auto rs = c.query("SELECT COUNT(*) FROM " + t);
  return rs->eof() ? 0 : rs->value(0).toInt();
}

FinResumen ResumenEconomico(std::int32_t expediente, std::int32_t cliente, std::int32_t colaborador,
                            const QString& matricula, QWidget* padre, const QString& tipo) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  int filas = 0;
  try {
    filas = LlenaListExpe(c, expediente, cliente, colaborador, matricula, tipo);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return FinResumen::Error;
  }
  if (filas == 0) {
    ModMsgBox::MuestraMensaje(u("No hay datos para imprimir el resumen económico del expediente"), 64);
    return FinResumen::SinDatos;
  }
  const int r = ModMsgBox::MuestraMensaje(u("¿ Listar el resumen del expediente por PANTALLA ?"), 3 + 32);
  if (r != 6 && r != 7) return FinResumen::Cancelado;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  const bool pantalla = r == 6;
  MICrystal::ImprimeInforme(TablaListExpe(), c, QStringLiteral("LResExpe.rpt"), pantalla, padre, {}, false, {}, {},
                            {}, 1);
  return pantalla ? FinResumen::Pantalla : FinResumen::Impresora;
}

}  // namespace ModExpe
