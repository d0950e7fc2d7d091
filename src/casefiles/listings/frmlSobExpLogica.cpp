#include "casefiles/listings/frmlSobExpLogica.h"

#include "casefiles/routines/ModExpeVarios.h"
#include "collections/Formatrec.h"
#include "collections/Matricial.h"
#include "db/Database.h"
#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "seam/MessageSeam.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace casefiles::sobres {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The hourglass while a print is built, back to normal however it ends.
struct Reloj {
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() { QApplication::restoreOverrideCursor(); }
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;
};

QString nulo(const QString& columna) { return "ISNULL(" + columna + ", '')"; }

// dd/mm/yyyy of a date column; the empty text for no date or the zero date.
QString fechaTexto(const QString& c) {
  auto dos = [](const QString& n) { return "RIGHT(" + db::concat({"'0'", "CAST(" + n + " AS NVARCHAR(2))"}) + ", 2)"; };
  return "CASE WHEN " + c + " IS NULL OR YEAR(" + c + ") <= 1900 THEN '' ELSE " +
         db::concat({dos("DAY(" + c + ")"), "'/'", dos("MONTH(" + c + ")"), "'/'",
                     "CAST(YEAR(" + c + ") AS NVARCHAR(4))"}) +
         " END";
}

const char* const kVehiculo[] = {
    "Ref_des",      "Ref_bas",       "Ref_mar",        "Ref_pot",           "Ref_cil",      "Ref_pla",
    "Ref_tar",      "Ref_pma",       "Ref_mat",        "Ref_itv",           "Ref_fcom",     "Ref_cilin",
    "Ref_eje",      "Ref_com",       "Ref_carga",      "Ref_ModTipo",       "Ref_Valor",    "Ref_VTasa",
    "Ref_AnoVal",   "Ref_Sig",       "Ref_Dom",        "Ref_Num",           "Ref_Esc",      "Ref_Piso",
    "Ref_Letra",    "Ref_Pob",       "Ref_Pro",        "Ref_CP",            "Ref_Clasif",   "REF_MProv",
    "Ref_TVeh",     "Ref_Cli",       "Ref_Tit",        "Ref_Exp",           "Ref_CPro",     "Ref_CMun",
    "Ref_CITV",     "Ref_Pueblo",    "Ref_Plomo",      "Ref_ITVTipo",       "Ref_ITVVariante",
    "Ref_ITVVersion", "Ref_ITVHomologacion", "Ref_ITVPotNM", "Ref_PotPeso", "Ref_ITVPlaPie"};

QString pasaATexto(const QString& importe) {
  return "CAST(" + db::importes::redondeoSql(importe, 2) + " AS NVARCHAR(30))";
}

// The platform's message box with the application's title.
void informa(const QString& texto, int estilo) { seam::message(texto, estilo, MMain::TituloAplicacion); }

}  // namespace

Disposicion DisposicionDe(const QString& informe) {
  const QString n = informe.trimmed().toLower();
  if (n == QLatin1String("sqlimsobre.rpt") || n == QLatin1String("sqlimsobre4.rpt") ||
      n == QLatin1String("limsobre.rpt"))
    return Disposicion::A;
  if (n == QLatin1String("sqlimsobre1.rpt") || n == QLatin1String("sqlimsobre5.rpt") ||
      n == QLatin1String("sqlimsobre6.rpt"))
    return Disposicion::B;
  if (n == QLatin1String("sqlimsobre2.rpt") || n == QLatin1String("sqlimsobre3.rpt")) return Disposicion::C;
  return Disposicion::Ninguna;
}

QString ColumnaFilas(Disposicion d) {
  switch (d) {
    case Disposicion::A: return QStringLiteral("Exp_num");
    case Disposicion::B: return QStringLiteral("Expediente");
    case Disposicion::C: return QStringLiteral("NExpe");
    default: return {};
  }
}

bool ConDatosEmpresa(const QString& informe) {
  const QString n = informe.trimmed().toLower();
  return n == QLatin1String("sqlimsobre2.rpt") || n == QLatin1String("sqlimsobre3.rpt");
}

bool ConTipoExpe(const QString& informe) { return informe.trimmed().toLower() == QLatin1String("sqlimsobre3.rpt"); }

QString TablaImpSobre() { return ModExpe::TablaImpSobre(); }

QString SqlDatosSobre(std::int32_t desde, std::int32_t hasta, bool sinTabla) {
  // The registration tax: base x factor (1 for a whole year, 0.5 otherwise)
  // x rate / 100, to cents before it is written as text.
  const QString cuota = db::importes::redondeoSql(
      "DM.Mat_BImpo * CASE WHEN DM.Mat_FNum = 0 THEN 1 ELSE 0.5 END * DM.Mat_Gravamen / 100", 2);
  const QString exento = "DM.Mat_Exento = 1", noSujeto = "DM.mat_NSujeto = 1";
  QStringList c;
  c << "expedien.Exp_num AS Expediente" << "expedien.Exp_ref AS Matricula" << "expedien.Exp_des AS Descripcion"
    << "C.Cli_cod AS CodCli" << "C.Cli_Nif" << ComunF::NombreCompletoSql("Cliente", "DC")
    << db::concat({nulo("DC.Dir_sig"), "' '", nulo("DC.Dir_dom"), "' '", nulo("DC.Dir_num"), "' '",
                   nulo("DC.Dir_pis"), "' '", nulo("DC.Dir_pue"), "' '", nulo("DC.Dir_esc")}) +
           " AS Domicilio"
    << "DC.Dir_cpo" << "DC.Dir_pob" << "DC.Dir_pro" << "DC.Dir_tel" << "DC.Dir_fax"
    << "expedien.Exp_ini AS FInicio" << "N.Not_tex AS Notas" << "A.Cli_cod AS CodCola"
    << ComunF::NombreCompletoSql("NomCola", "DA");
  for (const char* v : kVehiculo) {
    const QString col = QString::fromLatin1(v);
    c << (col == QLatin1String("Ref_itv") ? fechaTexto("R.Ref_itv") + " AS Ref_itv" : "R." + col);
  }
  c << "VT.VehT_Des AS TipoVeh" << "VTJ.*" << "DV.Dir_Nif AS NifVend" << ComunF::NombreCompletoSql("NomVend", "DV")
    << "DC.Dir_Ape1 AS APE1" << "DC.Dir_Ape2 AS APE2" << "DC.Dir_nom AS Nombre" << "DA.Dir_raz AS AgeNComer"
    << "C.Cli_Let AS Letras" << "DM.Mat_CAdmon AS CodAdmon" << "DM.Mat_Deduc AS Deduccion"
    << "CASE WHEN " + exento + " THEN 'EXENTO' WHEN " + noSujeto + " THEN 'NO SUJETO' ELSE " + pasaATexto(cuota) +
           " END AS Cuota"
    << "CASE WHEN " + exento + " OR " + noSujeto + " THEN ' ' WHEN " + cuota + " - DM.Mat_Deduc > 0 THEN " +
           pasaATexto(cuota + " - DM.Mat_Deduc") + " ELSE '0' END AS CIngresar";
  const QString select =
      "SELECT " + c.join(", ") +
      " FROM expedien"
      " INNER JOIN clientes C ON expedien.Exp_cli = C.Cli_cod"
      " LEFT JOIN Rakoval.dbo.DirCon DC ON C.Cli_Nif = DC.Dir_Nif AND C.Cli_NDirCli = DC.Dir_NDir"
      " INNER JOIN clientes A ON expedien.Exp_age = A.Cli_cod"
      " INNER JOIN Rakoval.dbo.DirCon DA ON A.Cli_Nif = DA.Dir_Nif AND A.Cli_NDirCli = DA.Dir_NDir"
      " LEFT JOIN Notas N ON N.Exp_num = expedien.Exp_num"
      " LEFT JOIN Referen R ON expedien.Exp_ref = R.Ref_cod"
      " LEFT JOIN empresas.dbo.VehTipo VT ON R.Ref_TVeh = VT.VehT_Cod"
      " LEFT JOIN VehTarj VTJ ON VTJ.VTar_cod = R.Ref_cod"
      " LEFT JOIN DocTrans DT ON DT.Trans_Exp = expedien.Exp_num"
      " LEFT JOIN Rakoval.dbo.DirCon DV ON DT.Trans_NVend = DV.Dir_Nif AND DT.Trans_NDirV = DV.Dir_NDir"
      " LEFT JOIN DocMat DM ON DM.Mat_Exp = expedien.Exp_num"
      " WHERE expedien.Exp_num >= " +
      QString::number(desde) + " AND expedien.Exp_num <= " + QString::number(hasta) + " ORDER BY expedien.Exp_num";
  return sinTabla ? select : db::createTableAs(TablaImpSobre(), select);
}

QString SqlSobreReducido(std::int32_t desde, std::int32_t hasta) {
  const QString select =
      "SELECT expedien.Exp_num AS NExpe, expedien.Exp_des AS Des, DC.Dir_Ape1 AS CliApe1, DC.Dir_Ape2 AS CliApe2, "
      "DC.Dir_Nom AS CliNom, DC.Dir_Raz AS RSoc, DA.Dir_Ape1 AS AgeApe1, DA.Dir_Ape2 AS AgeApe2, "
      "DA.Dir_Nom AS AgeNom, expedien.Exp_Ini AS FecIni, expedien.Exp_Fin AS FecFin, N.Not_tex AS Notas"
      " FROM expedien"
      " INNER JOIN clientes C ON expedien.Exp_cli = C.Cli_cod"
      " INNER JOIN Rakoval.dbo.DirCon DC ON C.Cli_Nif = DC.Dir_Nif AND C.Cli_NDirCli = DC.Dir_NDir"
      " INNER JOIN clientes A ON expedien.Exp_age = A.Cli_cod"
      " INNER JOIN Rakoval.dbo.DirCon DA ON A.Cli_Nif = DA.Dir_Nif AND A.Cli_NDirCli = DA.Dir_NDir"
      " LEFT JOIN Notas N ON N.Exp_num = expedien.Exp_num"
      " WHERE expedien.Exp_num >= " +
      QString::number(desde) + " AND expedien.Exp_num <= " + QString::number(hasta);
  return db::createTableAs(TablaImpSobre(), select);
}

QString SqlDatosEmpresa() {
  return "SELECT E.Emp_cod, E.Emp_Cif, " + ComunF::NombreCompletoSql("Emp_Nom", "D") +
         ", E.Emp_Razon, D.Dir_Sig, D.dir_dom, D.Dir_Num, D.Dir_pis, D.dir_Esc, D.dir_pue, D.Dir_Cpo, D.Dir_pob, "
         "D.dir_mun, D.dir_pro, D.dir_pais, E.Emp_aut, D.Dir_tel, D.Dir_fax, D.dir_email, D.dir_Web, E.Emp_NDir "
         "FROM empresas E INNER JOIN Rakoval.dbo.DirCon D ON E.Emp_Cif = D.Dir_Nif AND E.Emp_NDir = D.Dir_NDir "
         "WHERE E.Emp_cod = " +
         QString::number(MMain::CodEmpresa);
}

QString Domicilio(const QString& sig, const QString& dom, const QString& num, const QString& tel,
                  const QString& fax) {
  QString r = sig + " " + dom + ", " + num + " ";
  if (tel.trimmed() == fax.trimmed()) return r + u("Teléf. y Fax: ") + tel;
  return r + u("Teléf.: ") + tel + " Fax: " + fax;
}

QString Provincia(const QString& cpo, const QString& pro) { return cpo + " - " + pro; }

QString Ajuste(const QString& clave) {
  return Ficini::LeerValorIni(Configuracion::Seccion::Opciones, clave, Configuracion::ZerorivuIni);
}

void GrabaAjuste(const QString& clave, const QString& valor) {
  Ficini::GrabarValorIni(Configuracion::Seccion::Opciones, clave, valor, Configuracion::ZerorivuIni);
}

QStringList Informes() {
  const QString carpeta = MICrystal::CarpetaInformes();
  if (carpeta.isEmpty()) return {};
  QStringList r;
  static const QRegularExpression nombre(QStringLiteral("^sqlimsobre[^.]*\\.json$"),
                                         QRegularExpression::CaseInsensitiveOption);
  // A kept personal copy ("<name>.propio-<when>.json") is not a report name.
  for (const QString& f : QDir(carpeta).entryList(QDir::Files, QDir::Name))
    if (nombre.match(f).hasMatch()) r << f.chopped(5) + ".rpt";
  return r;
}

QStringList Plantillas() {
  if (MMain::RutaPrograma.isEmpty()) return {};
  QDir carpeta(paths::local(MMain::RutaPrograma));
  return carpeta.entryList({QStringLiteral("Sobre*.pla"), QStringLiteral("*.tnf")}, QDir::Files, QDir::Name);
}

int EntradaGuardada(const QStringList& lista, const QString& nPlaSobre) {
  const QString buscado = nPlaSobre.trimmed();
  for (int i = 0; i < lista.size(); ++i)
    if (buscado.isEmpty() || lista[i].trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString NombrePlantillaNueva(int entradas) { return "Sobre" + QString::number(entradas + 1) + ".Pla"; }

bool RangoDeTag(const QString& tag, std::int32_t& desde, std::int32_t& hasta) {
  if (tag == QLatin1String("NO")) return false;
  if (tag.isEmpty()) {
    desde = 0;
    hasta = 999999999;
    return true;
  }
  // The text's numeric value: its leading number.
  static const QRegularExpression numero(QStringLiteral("^\\s*(\\d{1,9})"));
  const auto m = numero.match(tag);
  desde = hasta = m.hasMatch() ? m.captured(1).toInt() : 0;
  return true;
}

bool ImprimeSobre(std::int32_t desde, std::int32_t hasta, const QString& informe, bool pantalla,
                  const QString& nota, QWidget* padre) {
  if (informe.trimmed().isEmpty()) {
    informa(u("No hay definida ninguna plantilla de sobre"), 64);
    return false;
  }
  const Disposicion d = DisposicionDe(informe);
  if (d == Disposicion::Ninguna) {
    informa(u("El informe de sobres no es ninguno de los conocidos: ") + informe.trimmed(), 64);
    return false;
  }
  Reloj reloj;
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString tabla = TablaImpSobre();
  try {
    const QString sql = d == Disposicion::A ? db::createTableAs(tabla, ModExpe::SqlSobresExpedientes(desde, hasta, {}, {}))
                        : d == Disposicion::B ? SqlDatosSobre(desde, hasta, false)
                                              : SqlSobreReducido(desde, hasta);
    if (c.tableExists(tabla)) c.execute("DROP TABLE " + tabla);
    c.execute(sql);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return false;
  }
  bool hay = false;
  try {
    hay = !c.query("SELECT " + ColumnaFilas(d) + " FROM " + tabla + db::limit(1))->eof();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return false;
  }
  if (!hay) {
    informa(u(" No existen Expedientes en el Rango Seleccionado."), 16);
    return false;
  }
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  auto formula = [](const QString& n, const QString& v) {
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, n);
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, v);
  };
  formula(QStringLiteral("Notas"), nota);
  if (ConDatosEmpresa(informe)) {
    QString domicilio, provincia;
    try {
      auto rs = MMain::ConexionPrincipal().query(SqlDatosEmpresa());
      if (!rs->eof()) {
        auto t = [&](const char* col) { return TorRCom::TextoNoNulo(rs->value(QString::fromLatin1(col))); };
        domicilio = Domicilio(t("Dir_Sig"), t("dir_dom"), t("Dir_Num"), t("Dir_tel"), t("Dir_fax"));
        provincia = Provincia(t("Dir_Cpo"), t("dir_pro"));
      }
    } catch (const db::Error& e) {
      ModSQL::MuestraErrorSentencia(e, e.statement());
      return false;
    }
    formula(QStringLiteral("Cif"), MMain::CifEmpresa);
    formula(QStringLiteral("Empresa"), MMain::NomEmpresa);
    formula(QStringLiteral("Domicilio"), domicilio);
    formula(QStringLiteral("Provincia"), provincia);
    if (ConTipoExpe(informe)) formula(QStringLiteral("TipoExpe"), MMain::TipoExpediente);
  }
  // The report routine reports its own failures (a missing definition, the
  // printer).
  return MICrystal::ImprimeInforme(tabla, c, informe.trimmed(), pantalla, padre, {}, false, {}, {}, {}, 1);
}

bool ImpresionSobrePla(std::int32_t desde, std::int32_t hasta, const QString& plantilla, bool pantalla) {
  if (plantilla.trimmed().isEmpty()) {
    informa(u("No hay ninguna plantilla seleccionada"), 0);
    return false;
  }
  const QFileInfo fichero(paths::local(plantilla));
  if (!fichero.isFile()) {
    // Nothing is merged from a missing template, so nothing goes to the printer.
    informa(u("No se ha encontrado el archivo: ") + plantilla, 16);
    return false;
  }
  db::RecordsetPtr rs;
  try {
    rs = MMain::ConexionBDEmpresa().query(SqlDatosSobre(desde, hasta, true));
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return false;
  }
  if (rs->eof()) {
    informa(u("No existen datos en la condición especificada"), 0);
    return false;
  }
  // The mark "$/" on the printer: the text is merged again, without the
  // printer's letters, and previewed.
  return Formatrec::SacaPlantilla(*rs, fichero.absolutePath(), fichero.fileName(), pantalla,
                                  Formatrec::ReglaMarcador::CombinaDeNuevo);
}

}  // namespace casefiles::sobres
