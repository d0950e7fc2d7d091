#include "startup/CreaBDemp.h"

#include "db/SqlText.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "startup/frmConfirmacion.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace CreaBDemp {
namespace {

const QString kNifProveedor = QStringLiteral("S11111111H");
const QString kScript = QStringLiteral("TablasEmpFac.sql");

// The confirmation box "Proceso Crítico".
QString confirmacionPorDefecto(const QString& apli) { return frmConfirmacion::Pregunta(apli); }

Confirmacion& confirmacion() {
  static Confirmacion c;
  return c;
}
Progreso& progreso() {
  static Progreso p;
  return p;
}

QString confirma(const QString& apli) {
  return confirmacion() ? confirmacion()(apli) : confirmacionPorDefecto(apli);
}
void muestraProgreso(bool visible, const QString& texto) {
  if (progreso()) progreso()(visible, texto);
}

void ejecuta(db::Connection& c, const QString& sql) {
  try {
    c.execute(sql);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw db::Error(e.number(), e.description(), sql).withReason(e.reason());
  }
}

QString textoFichero(const QByteArray& bytes) {
  auto utf8 = QStringDecoder(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  auto ansi = QStringDecoder("windows-1252");
  return ansi.isValid() ? ansi(bytes) : QString::fromLatin1(bytes);
}

QString nombreBD(const QString& codigo) { return "TNEmp" + codigo; }

QString cadenaServidor() { return MMain::PrefijoAutenticacion(MMain::AutenSql) + "Data Source=" + MMain::NomServidor; }

QString cadenaEmpresa(const QString& codigo) {
  return MMain::PrefijoAutenticacion(MMain::AutenSql) + "Initial Catalog=" + nombreBD(codigo) +
         ";Data Source=" + MMain::NomServidor;
}

// Company code as given (a decimal text) in its plain form.
// The company code in plain digits; empty when it is not a positive number
// (it becomes part of a database name and of a connection string).
QString codigoLimpio(const QString& codigo) {
  bool ok = false;
  const int n = codigo.trimmed().toInt(&ok);
  return ok && n > 0 ? QString::number(n) : QString();
}

void leeNombreEmpresa(const QString& codigo) {
  MMain::NomEmpresa30.clear();
  bool ok = false;
  const int n = codigo.trimmed().toInt(&ok);
  if (!ok) return;
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsConexion(rs,
                         "Select " + ComunF::NombreCompletoSql("Emp_Nom", QString()) + " " +
                             "FROM empresas inner join Rakoval.dbo.DirCon DirCon on " +
                             "Empresas.emp_cif = DirCon.Dir_nif AND empresas.emp_ndir = DirCon.dir_Ndir " +
                             "where emp_cod =" + QString::number(n),
                         ModSQL::adOpenForwardOnly, MMain::ConexionPrincipal());
  if (!rs->eof()) MMain::NomEmpresa30 = rs->value("Emp_Nom").toString().left(30).leftJustified(30, ' ');
  ModSQL::CierraRs(rs);
}

}  // namespace

Confirmacion EstableceConfirmacion(Confirmacion c) {
  Confirmacion previa = std::move(confirmacion());
  confirmacion() = std::move(c);
  return previa;
}

Progreso EstableceProgreso(Progreso p) {
  Progreso previo = std::move(progreso());
  progreso() = std::move(p);
  return previo;
}

QStringList SentenciasScript(const QString& texto) { return db::splitStatements(texto); }

void EjecutarScript(const QString& fichero, db::Connection& conexion) {
  QFile f(paths::local(fichero));
  if (!f.open(QIODevice::ReadOnly))
    throw db::Error(db::kErrGeneral, "No se puede leer " + fichero);
  for (const QString& s : SentenciasScript(textoFichero(f.readAll()))) ejecuta(conexion, s);
}

void InsertarProveedorInicial(db::Connection& c, std::int32_t codEmpresa) {
  const QString vacia = db::dateLiteral(db::emptyDate());  // 01/01/1900
  ejecuta(c,
          "INSERT INTO TnEmp" + QString::number(codEmpresa) +
              ".dbo.Proveedo (Cli_cod,Cli_Nif,Cli_NDirCli,Cli_Ape1,Cli_Ape2,Cli_Nom,Cli_raz,Cli_ban,Cli_cta,"
              "Cli_ret,Cli_rec,Cli_tar,Cli_dto,Cli_pago,Cli_ser,Cli_bemp,Cli_sec,Cli_ccta,Cli_sop,Cli_aplaza,"
              "Age_cod,Cli_Cola,Cli_Fact,Cli_LgNac,Cli_FNac,Cli_RepNif,Cli_NDirRep,Cli_Sexo,Cli_NomCap,"
              "Cli_NifCap,Cli_FCap,Cli_TAds,Cli_NDirEnv,Cli_Tipo,ctBloqueo,Cli_ClaImp,Cli_Mor,Cli_Let,Cli_TIVA,"
              "EmpCon,CtaPro,CtaGtos,CtaTasas,CtaRet,ClaRet,Cli_PCon,Cli_TarAct,Cli_FacCola,Cli_IFDirEnv,"
              "Autonomo,Cli_IAE,cli_Epi,Cli_PartComu,Cli_Comen) VALUES (" +
              "1,'S11111111H',0,'','','','','PAG_CONT','CONTADO',0,'N',1,0,0,'01',0,'1','0','',0," +
              "0,0,0,''," + vacia + ",'',0,'','',''," + vacia + ",0,0,0,'','','','','1'," +
              "0,'','','','','','',0,'','','','','',0,'') ");
  auto rs = c.query("Select Dir_nif From Rakoval.dbo.DirCon Where Dir_Nif ='" + kNifProveedor + "'");
  if (!rs->eof()) return;
  ejecuta(c,
          QStringLiteral(
              "INSERT INTO Rakoval.dbo.Dircon (Dir_Nif,Dir_Nie,Dir_NDir,Dir_Ape1,Dir_Ape2,dir_Nom,Dir_NAbre,"
              "Dir_Raz,Dir_FNac,Dir_LNac,Dir_sig,Dir_dom,Dir_num,Dir_pis,Dir_pue,Dir_esc,Dir_cpo,Dir_CPro,"
              "Dir_CMun,Dir_pro,Dir_Mun,Dir_Pob,Dir_Pueblo,Dir_Pais,Dir_Nacion,Dir_tel,Dir_Movil,Dir_fax,"
              "Dir_Email,Dir_Web,Dir_NifRep,Dir_nomRep,Dir_ConRep,Dir_DocRep,Dir_Sexo,Dir_M347,Dir_TipNif,"
              "Dir_PaiR,Dir_Zip,Dir_FinRep,Dir_Baja,Dir_Sigla,Dir_TipoNum,Dir_calnum,Dir_blq,Dir_portal,"
              "Dir_datcomple,Dir_Prin,Revision,Dir_PaisN,Dir_PF) VALUES (") +
              "'S11111111H','9',0,'CONTROL STOCKS','','','',''," + vacia + ",'','CL','CALLE','1','','',''," +
              "'28080','28','0','MADRID','','MADRID','','ES','724','','','','','','','','','','X','S','1','',''," +
              vacia + ",'N','CALLE','NUM','','','','','S','','724','N') ");
}

void InsertarProveedorInicial() {
  InsertarProveedorInicial(db::pooled(MMain::ConexionEmpresa), MMain::CodEmpresa);
}

void CrearProveedorInicial() { InsertarProveedorInicial(); }

namespace {
// The tables of a company database, supplier 1 and its register row, in one
// transaction on the (empty) database.
void rellenaBD(const QString& codigo, const QString& script) {
  db::Connection c(cadenaEmpresa(codigo));
  c.setCommandTimeout(300);
  db::Transaction t(c);
  EjecutarScript(script, c);
  InsertarProveedorInicial(c, codigo.toInt());
  t.commit();
}

// A database the server holds but that has none of the company tables: its
// creation was cut short (the catalog is made before its tables).
bool sinTablas(const QString& codigo) {
  try {
    db::Connection c(cadenaEmpresa(codigo));
    return !c.tableExists("Proveedo");
  } catch (...) {
    return false;  // not to be judged: the open reports it
  }
}
}  // namespace

bool CrearBDEmpresa(const QString& codigoDado) {
  const QString codigo = codigoLimpio(codigoDado);
  if (codigo.isEmpty()) return false;
  const QString carpeta = MMain::RutaInf + "\\scripsF";
  const QString script = carpeta + "\\" + kScript;
  if (!QFileInfo(paths::local(script)).isFile()) {
    seam::message("No existe el Scrip: " + kScript + "\r\n" + "Ruta: " + MMain::RutaInf + "\r\n" +
                      "Consulte con su proveedor ",
                  64, MMain::TituloAplicacion);
    return false;
  }
  const QString nombre = nombreBD(codigo);
  muestraProgreso(true, QStringLiteral("Generando Base de Datos Espere ..."));
  struct CierraProgreso {
    ~CierraProgreso() { muestraProgreso(false, QString()); }
  } cierra;

  db::Connection servidor;
  try {
    servidor.open(cadenaServidor());
    servidor.createCatalog(nombre);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, "CREATE DATABASE [" + nombre + "]");
    throw;
  }
  // From here on a failure removes what was made.
  try {
    rellenaBD(codigo, script);
  } catch (...) {
    try {
      servidor.dropCatalog(nombre);
    } catch (...) {
    }
    throw;
  }
  return true;
}

bool AbrirBDEmpresa(const QString& codigoDado) {
  // The code in its plain form ("05" is company 5): the database looked for,
  // the one created and the one opened are the same.
  const QString codigo = codigoLimpio(codigoDado);
  if (codigo.isEmpty()) return false;
  const QString nombre = nombreBD(codigo);
  MMain::CodEmpresa = codigo.toInt();
  MMain::PrefijoBDEmpresa = "Tnemp" + codigo + ".dbo";
  MMain::ConexionEmpresa = cadenaEmpresa(codigo);

  // A database the server holds (or may hold: it could not be asked) is
  // opened; the open reports what went wrong.
  if (ModSQL::ExisteBaseDatos(nombre, MMain::ConexionEmpresas)) {
    // One left empty by an interrupted creation gets its tables now.
    if (sinTablas(codigo)) {
      const QString script = MMain::RutaInf + "\\scripsF\\" + kScript;
      if (QFileInfo(paths::local(script)).isFile()) {
        muestraProgreso(true, QStringLiteral("Generando Base de Datos Espere ..."));
        try {
          rellenaBD(codigo, script);
        } catch (...) {
          muestraProgreso(false, QString());
          throw;
        }
        muestraProgreso(false, QString());
      }
    }
    return MMain::AbrirConexionEmpresa(codigo);
  }

  leeNombreEmpresa(codigo);
  if (confirma(QStringLiteral("F")) != "SI") return false;
  if (!CrearBDEmpresa(codigo)) return false;
  return MMain::AbrirConexionEmpresa(codigo);
}

}  // namespace CreaBDemp

namespace ModBDSql {

bool EliminarBDEmpresa(const QString& servidor, std::int32_t numero) {
  try {
    db::Connection c(MMain::PrefijoAutenticacion(MMain::AutenSql) + "Data Source=" + servidor);
    const QString nombre = "TnEmp" + QString::number(numero);
    if (c.catalogExists(nombre)) c.dropCatalog(nombre);
    return !c.catalogExists(nombre);
  } catch (...) {
    return false;
  }
}

}  // namespace ModBDSql
