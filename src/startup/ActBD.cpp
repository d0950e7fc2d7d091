#include "startup/ActBD.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Bancos.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "startup/MMain.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <vector>

namespace ActBD {
namespace {

void progreso(bool activo, const QString& texto, bool abierto) {
  if (MMain::Ganchos().MuestraProgreso) MMain::Ganchos().MuestraProgreso(activo, texto, abierto);
}

QString texto(const db::Recordset& rs, const char* campo) { return TorRCom::TextoNoNulo(rs.value(campo)); }
std::int32_t entero(const db::Recordset& rs, const char* campo) {
  return static_cast<std::int32_t>(TorRCom::NumeroNoNulo(rs.value(campo)).toDouble());
}

struct Serie {
  QString descripcion, serie, tipo;
  std::int32_t ultimo = 0, centro = 0;
};

bool hayRegistro(db::Connection& c, const QString& sql, const db::Params& p) { return !c.query(sql, p)->eof(); }

const QString kSeriesDelAnio = QStringLiteral("SELECT Ejer FROM series WHERE ejer = ? And Emp = ?");

}  // namespace

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

void ActualizarEmpresa(std::int32_t empresa) {
  ComprobarSeries(empresa);
  ActualizarPersonaContacto();
  ComprobarIban();
}

// ---- series -----------------------------------------------------------------------

std::int32_t UltimoNumeroSerie(std::int32_t empresa, std::int32_t ejercicio, const QString& serie) {
  if (serie.isEmpty()) return 0;
  std::int32_t n = 0;
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT ser_numfac FROM series WHERE emp = ? And ejer = ? And ser_serie = ?", {empresa, ejercicio, serie});
  if (!rs->eof()) n = entero(*rs, "ser_numfac");
  if (!MMain::ConexionEmpresa.isEmpty()) {
    ModSQL::RecordsetPtr f;
    ModSQL::AbreRsCadena(f,
                         "SELECT MAX(fac_cod) AS ultimo FROM CabFac WHERE Serie = " + db::quote(serie) +
                             " And Ejer = " + QString::number(ejercicio),
                         ModSQL::adOpenForwardOnly, MMain::ConexionEmpresa);
    if (!f->eof()) n = std::max(n, entero(*f, "ultimo"));
    ModSQL::CierraRs(f);
  }
  return n;
}

void InsertarSerie(std::int32_t ejercicio, std::int32_t empresa, const QString& descripcion, const QString& serie,
                   const QString& tipo, std::int32_t ultimoNumero, std::int32_t centro) {
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Series (Ejer, Emp, Ser_Des, Ser_Serie, Ser_NumFac, Ser_Tipo, Ser_Centro) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {ejercicio, empresa, descripcion, serie, ultimoNumero, tipo, centro});
}

void ComprobarSeries(std::int32_t empresa) {
  db::Connection& c = MMain::ConexionPrincipal();
  const std::int32_t y = MMain::Ejercicio.toInt();
  if (hayRegistro(c, kSeriesDelAnio, {y, empresa})) return;

  std::vector<Serie> series;
  auto rs = c.query("SELECT Ejer,Emp,Ser_des,Ser_Serie,Ser_Tipo, Ser_Centro FROM Series WHERE emp = ? And ejer = ? "
                    "ORDER BY Ser_Serie",
                    {empresa, y - 1});
  if (rs->eof()) {
    series = {{"SERIE 1", "01", "A"},
              {"SERIE 2", "02", "B"},
              {"RECTIFICATIVAS", "R", "R"},
              {"ZERORIVU PROFORMA", "PR", "P"},
              {"ZERORIVU ABONO", "AB", "H"}};
  } else {
    const bool continuar =
        seam::message(QStringLiteral("¿Desea continuar la numeración de las zerorivu con las del ejercicio anterior?"),
                      292, MMain::TituloAplicacion) == seam::Yes;
    for (; !rs->eof(); rs->moveNext()) {
      Serie s{texto(*rs, "Ser_des"), texto(*rs, "Ser_Serie"), texto(*rs, "Ser_Tipo"), 0, entero(*rs, "Ser_Centro")};
      if (continuar) s.ultimo = UltimoNumeroSerie(empresa, y - 1, s.serie);
      series.push_back(s);
    }
  }

  // The check again and the inserts under the numbering of "Series": a second
  // workstation opening the company at the same time waits here and then finds
  // the series made.
  db::Transaction t(c);
  c.lockNumbering(QStringLiteral("Series"));
  if (hayRegistro(c, kSeriesDelAnio, {y, empresa})) return;
  for (const Serie& s : series) InsertarSerie(y, empresa, s.descripcion, s.serie, s.tipo, s.ultimo, s.centro);
  t.commit();
}

// ---- clients ------------------------------------------------------------------------

void ActualizarPersonaContacto() {
  if (ModSQL::ExisteRegistro("Select Cli_PCon From Clientes where isnull(Cli_PCon,'')<> ''" + db::limit(1),
                             MMain::ConexionEmpresa))
    return;
  ModSQL::EjecutaCadena(
      "Update Clientes set Cli_PCon = (Select dircon.Dir_Raz From Rakoval.dbo.Dircon DirCon Where "
      "dircon.Dir_Nif=Cli_Nif And dircon.Dir_Ndir =Cli_NDirCli )  Where not (left(Cli_nif,1) = 'X' or "
      "left(Cli_nif,1) = 'Y' or left(Cli_nif,1) = 'Z' or isnumeric(left(Cli_nif,1))=1)",
      MMain::ConexionEmpresa, true);
}

void ComprobarIban() {
  const QString sql = "SELECT cli_cod FROM clientes where not isnumeric(cli_ban)=0 And len(" +
                      db::concat({"cli_ban", "cli_cta"}) + ") = 20 And isnull(iban,'') = ''" + db::limit(1);
  if (!ModSQL::ExisteRegistro(sql, MMain::ConexionEmpresa)) return;
  GenerarIban(QStringLiteral("clientes"), QStringLiteral("cli_ban"), QStringLiteral("cli_cta"),
              MMain::ConexionEmpresa);
  ValidarCuentasBancarias(false);
}

void GenerarIban(const QString& t, const QString& b, const QString& a, const QString& cadena) {
  progreso(true, QStringLiteral("Gestionando IBAN"), false);
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, "SELECT " + b + "," + a + ",Iban FROM " + t + " WHERE isnull(" + b + ",'') <> ''",
                       ModSQL::adOpenForwardOnly, cadena);
  for (; !rs->eof(); rs->moveNext()) {
    const QString banco = TorRCom::TextoNoNulo(rs->value(0));
    const QString cuenta = TorRCom::TextoNoNulo(rs->value(1));
    progreso(true, "Gestionando banco " + banco, true);
    if (banco.isEmpty() || !banco[0].isDigit()) continue;
    const QString ccc = banco.trimmed() + cuenta.trimmed();
    if (!TorRCom::TextoNoNulo(rs->value(2)).isEmpty() || ccc.size() != 20) continue;
    const QString iban = Mutilidades::IbanDesdeCcc(ccc, true);
    if (iban.isEmpty()) continue;  // not 20 digits: no IBAN can be made
    // Rows of the same account that already have an IBAN keep theirs.
    ModSQL::EjecutaCadena("UPDATE " + t + " SET iban = " + db::quote(iban) + " WHERE " + b + " = " +
                              db::quote(banco) + " AND " + a + " = " + db::quote(cuenta) + " AND isnull(iban,'') = ''",
                          cadena, true);
  }
  ModSQL::CierraRs(rs);
  ActualizarBic(t, b, cadena);
  progreso(false, QString(), false);
}

void ActualizarBic(const QString& t, const QString& b, const QString& cadena) {
  const QString codigo = "LEFT(" + t + "." + b + ",4)";
  const QString sql = "UPDATE " + t + " SET bic = (SELECT bb.bic FROM tornal.dbo.bicbanco bb WHERE bb.cod = " +
                      codigo + ") WHERE Len(iban) = 24 And isnumeric(" + b +
                      ") = 1 And EXISTS (SELECT 1 FROM tornal.dbo.bicbanco bb WHERE bb.cod = " + codigo + ")";
  try {
    ModSQL::EjecutaCadena(sql, cadena, false);
  } catch (const db::Error& e) {
    // A statement the table cannot take (no bank columns): passed over quietly.
    if (e.number() != db::kErrCommand)
      seam::message(db::UserText(e), 0, MMain::TituloAplicacion);
  }
}

QString TablaIncidencias() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("compcc")); }

void ValidarCuentasBancarias(bool mostrarExito) {
  const QString& cadena = MMain::ConexionEmpresa;
  ActualizarBic(QStringLiteral("clientes"), QStringLiteral("cli_ban"), cadena);
  const QString tabla = TablaIncidencias();
  const QString equipo = db::quote(MMain::NomEquipoLimpio);
  if (ModSQL::ExisteTablaCadena(tabla, QStringLiteral("usu"), cadena)) {
    ModSQL::EjecutaCadena("DELETE FROM " + tabla + " WHERE usu = " + equipo, cadena, true);
  } else {
    if (ModSQL::ExisteTablaCadena(tabla, QStringLiteral("cli_cod"), cadena))
      ModSQL::EjecutaCadena("DROP TABLE " + tabla, cadena, true);
    ModSQL::EjecutaCadena("CREATE TABLE " + tabla +
                              " (cli_cod INT,nombre Nvarchar(50),cli_ban Nvarchar(8),cli_cta Nvarchar(12),"
                              "Des Nvarchar(50),Usu Nvarchar(30))",
                          cadena, true);
  }
  const QString inserta = "INSERT INTO " + tabla + " (cli_cod,nombre,cli_ban,cli_cta,Des,Usu) SELECT cli_cod,LEFT(" +
                          ComunF::NombreCompletoSql(QString(), QString()) + ",50),cli_ban,cli_cta,";
  const QString desde = "," + equipo + " FROM clientes " + ComunF::JoinDirConSql(QString(), QStringLiteral("C"));
  const QString conDatos = " And (Isnull(cli_ban,'') <> '' or Isnull(cli_cta,'') <> '' )";
  ModSQL::EjecutaCadena(inserta + "'BIC inexistente. Revise el codigo de banco'" + desde +
                            "WHERE len(iban) > 23 And isnull(bic,'') = ''" + conDatos,
                        cadena, true);
  ModSQL::EjecutaCadena(inserta + "'Cuenta bancaria incompleta'" + desde +
                            "WHERE isnumeric(cli_ban)= 1 And isnumeric(cli_cta) = 1 And len(cli_cta) < 12" + conDatos,
                        cadena, true);
  if (ModSQL::ExisteRegistro("SELECT cli_cod FROM " + tabla + " WHERE usu = " + equipo, cadena)) {
    if (Ganchos().MostrarIncidenciasCuentas) Ganchos().MostrarIncidenciasCuentas();
    else
      ui::VentanaNoDisponible(QStringLiteral("Incidencias de cuentas bancarias"), QStringLiteral("FrmCompCta"),
                              QStringLiteral("Hay cuentas bancarias de clientes que revisar."));
  } else if (mostrarExito) {
    seam::message(QStringLiteral("Cuentas bancarias validadas correctamente"), 64, MMain::TituloAplicacion);
  }
}

bool ExisteFicheroEmpresa(const QString& baseDatos) {
  // The server keeps the database's files itself: the database is there when
  // the server holds it.
  return ModSQL::EstadoBaseDatosServidor(baseDatos, MMain::ConexionEmpresas) == ModSQL::EstadoBaseDatos::Existe;
}

void ActualizarBicEmpresas() {
  progreso(true, QStringLiteral("Abriendo empresas"), false);
  ActualizarBic(QStringLiteral("BancosE"), QStringLiteral("emp_ban"), MMain::ConexionEmpresas);
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, QStringLiteral("Select Emp_cod From Empresas"), ModSQL::adOpenForwardOnly,
                       MMain::ConexionEmpresas);
  for (; !rs->eof(); rs->moveNext()) {
    const std::int32_t cod = entero(*rs, "Emp_cod");
    progreso(true, "Actualizando Bic empresa: " + QString::number(cod), true);
    if (ExisteFicheroEmpresa("Tnemp" + QString::number(cod)))
      ActualizarBic(QStringLiteral("clientes"), QStringLiteral("cli_ban"),
                    MMain::CadenaConexionEmpresa(cod, MMain::NomServidor));
  }
  ModSQL::CierraRs(rs);
  progreso(false, QString(), false);
}

// ---- mail settings --------------------------------------------------------------

void MigrarConfiguracionCorreo() {
  const QString& cadena = MMain::ConexionEmpresas;
  auto avisa = [](const std::exception& e) {
    const auto* d = dynamic_cast<const db::Error*>(&e);
    seam::message(d ? db::UserText(*d) : QString::fromLocal8Bit(e.what()), 0, MMain::TituloAplicacion);
  };
  if (!ModSQL::ExisteCampoCadena(QStringLiteral("ConfMail"), QStringLiteral("CodEmp"), cadena)) {
    progreso(true, QStringLiteral("Actualizando configuración correo"), false);
    ModSQL::AnadeColumna(QStringLiteral("ConfMail"), QStringLiteral("CodEmp"), 2, cadena, true, 0);
    ModSQL::RecordsetPtr general, emp;
    try {
      ModSQL::AbreRsCadena(general, QStringLiteral("SELECT * FROM ConfMail WHERE Apli = 'F' AND ISNULL(CodEmp,0) = 0"),
                           ModSQL::adOpenForwardOnly, cadena);
      ModSQL::AbreRsCadena(emp,
                           QStringLiteral("SELECT Emp_cod,Dir.dir_email AS Email,Emp_smtp AS Smtp,Emp_PtoMail AS Pto,"
                                          "Emp_SslMail AS Ssl,Emp_UsuMail AS Usu,Emp_PassMail AS Clave FROM Empresas "
                                          "Emp INNER JOIN Rakoval.dbo.DirCon Dir ON Emp.emp_cif = Dir.dir_nif AND "
                                          "Emp.emp_ndir = Dir.dir_ndir"),
                           ModSQL::adOpenForwardOnly, cadena);
      const bool hayGeneral = !general->eof();
      auto num = [](const db::Recordset& r, const char* c) {
        return QString::number(TorRCom::NumeroNoNulo(r.value(c)).toDouble());
      };
      for (; !emp->eof(); emp->moveNext()) {
        const db::Recordset& e = *emp;
        QString valores;
        if (!texto(e, "Smtp").isEmpty()) {
          valores = db::quote(texto(e, "Email")) + "," + db::quote(texto(e, "Smtp")) + "," +
                    db::quote(texto(e, "Pto")) + "," + num(e, "Ssl") + "," + db::quote(texto(e, "Usu")) + "," +
                    db::quote(texto(e, "Clave")) + ",0,0,0";
        } else if (hayGeneral) {
          const db::Recordset& g = *general;
          valores = db::quote(texto(g, "Email")) + "," + db::quote(texto(g, "Smtp")) + "," +
                    db::quote(texto(g, "Puerto")) + "," + num(g, "Ssl") + "," + db::quote(texto(g, "Usuario")) +
                    "," + db::quote(texto(g, "Password")) + "," + num(g, "Outlook") + "," + num(g, "VisMsg") + "," +
                    num(g, "Portal");
        } else {
          continue;
        }
        try {
          ModSQL::EjecutaCadena("INSERT INTO ConfMail (Email,Smtp,Puerto,Ssl,Usuario,Password,Outlook,VisMsg,Portal,"
                                "Apli,CodUsu,CodEmp) VALUES (" +
                                    valores + ",'F'," + db::quote(MMain::CodUsuario) + "," +
                                    QString::number(entero(e, "Emp_cod")) + ")",
                                cadena, true);
        } catch (const std::exception& x) {
          avisa(x);
        }
      }
    } catch (const std::exception& x) {
      avisa(x);
    }
    ModSQL::CierraRs(general);
    ModSQL::CierraRs(emp);
    progreso(false, QString(), false);
  }
  if (ModSQL::ExisteCampoCadena(QStringLiteral("ConfMail"), QStringLiteral("Mozilla"), cadena)) return;
  ModSQL::AnadeColumna(QStringLiteral("ConfMail"), QStringLiteral("Mozilla"), 5, cadena, true, 0);
  ModSQL::AnadeColumna(QStringLiteral("ConfMail"), QStringLiteral("RutaMozilla"), 0, cadena, true, 255);
}

// ---- update steps -------------------------------------------------------------------

bool ActualizarVersion(int paso, const QString& aplicacion) {
  if (aplicacion == QLatin1String("E")) {
    if (paso == 1) return RenumerarDireccionesRepetidas();
    if (paso == 2) return ColumnaAlfa3Paises();
    return true;
  }
  if (aplicacion != QLatin1String("F")) return true;
  if (paso == 1) HistoricoCargos();
  else if (paso == 2) MigrarFormatosPersonalizados();
  else if (paso == 3) return ColumnaMotivoCorreo();
  else if (paso == 4) return NotasUnaPorExpediente();
  else if (paso == 5) return ColumnaTomaExpedientes();
  else if (paso == 6) return DiarioFicherosPorEquipo();
  else if (paso == 7) return ColumnaProcesoTasas();
  else if (paso == 8) return DiarioFicherosPorInstalacion() && TitularesTasasPorEjecucion();
  else if (paso == 9) return IdentidadesDeRegistros(db::pooled(MMain::ConexionEmpresa));
  else if (paso == 10) return DudereaDeLasLineas(db::pooled(MMain::ConexionEmpresa));
  return true;
}

bool DudereaDeLasLineas(db::Connection& c) {
  const QString sql = QStringLiteral("ALTER TABLE LinExp ADD Lin_FacId NVARCHAR(32)");
  try {
    db::Transaction t(c);
    // Under the update's lock, as step 9: a second workstation waits, then
    // finds the column there.
    c.lockNumbering(QStringLiteral("ActualizaEmpresa"));
    bool tiene = false;
    for (const db::ColumnInfo& ci : c.columns(QStringLiteral("LinExp")))
      tiene = tiene || ci.name.compare(QLatin1String("Lin_FacId"), Qt::CaseInsensitive) == 0;
    if (!tiene) c.execute(sql);
    t.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    return false;
  }
  return true;
}

bool NotasUnaPorExpediente() {
  db::Connection& c = db::pooled(MMain::ConexionEmpresa);
  // The order the rows were written (the table has no column of its own that
  // keeps it): on the embedded engine the row id, which only grows; on
  // PostgreSQL the age of the transaction that wrote each row, oldest first
  // (the physical order is not it: a row written after a delete and a vacuum
  // takes the freed place), rows of one transaction in their physical order.
  const QString orden = c.engine() == db::Engine::PostgreSQL ? QStringLiteral("age(xmin) DESC, ctid")
                                                             : QStringLiteral("rowid");
  QString actual;
  try {
    db::Transaction t(c);
    std::vector<std::pair<QVariant, QStringList>> juntas;
    actual = "SELECT Exp_num, Not_tex FROM Notas WHERE Exp_num IN (SELECT Exp_num FROM Notas WHERE Exp_num IS NOT "
             "NULL GROUP BY Exp_num HAVING COUNT(*) > 1) ORDER BY Exp_num, " +
             orden;
    for (auto rs = c.query(actual); !rs->eof(); rs->moveNext()) {
      if (juntas.empty() || juntas.back().first != rs->value(0)) juntas.push_back({rs->value(0), {}});
      const QString texto = TorRCom::TextoNoNulo(rs->value(1));
      if (!juntas.back().second.contains(texto)) juntas.back().second << texto;
    }
    for (const auto& [expediente, textos] : juntas) {
      actual = QStringLiteral("DELETE FROM Notas WHERE Exp_num = ?");
      c.execute(actual, {expediente});
      actual = QStringLiteral("INSERT INTO Notas (Exp_num, Not_tex) VALUES (?, ?)");
      c.execute(actual, {expediente, textos.join(QLatin1Char(' '))});
    }
    actual = QStringLiteral("DROP INDEX IF EXISTS IX_Notas_Exp_num");
    c.execute(actual);
    actual = QStringLiteral("CREATE UNIQUE INDEX IX_Notas_Exp_num ON Notas (Exp_num)");
    c.execute(actual);
    t.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, actual);
    return false;
  }
  return true;
}

bool ColumnaMotivoCorreo() {
  if (ModSQL::ExisteCampoCadena(QStringLiteral("RegistroCorreo"), QStringLiteral("Motivo"), MMain::ConexionEmpresa))
    return true;
  return ModSQL::AnadeColumna(QStringLiteral("RegistroCorreo"), QStringLiteral("Motivo"), 0, MMain::ConexionEmpresa,
                              true, 250);
}

bool ColumnaTomaExpedientes() {
  if (ModSQL::ExisteCampoCadena(QStringLiteral("Expedien"), QStringLiteral("Exp_TomaEnv"), MMain::ConexionEmpresa))
    return true;
  return ModSQL::AnadeColumna(QStringLiteral("Expedien"), QStringLiteral("Exp_TomaEnv"), 3, MMain::ConexionEmpresa,
                              true, 0);
}

namespace {
// The journal of outgoing files laid out again as the company's creation
// script keeps it, its rows kept: those of a journal without computers take
// the computer their run names (`conEquipo` false), none takes an install id.
bool rehaceDiarioFicheros(const QString& cadena, bool conEquipo) {
  struct Fila {
    QVariant equipo, instancia, privado, destino, tipo, modo, ejecucion;
  };
  db::Connection& c = db::pooled(cadena);
  QString actual;
  try {
    db::Transaction t(c);
    std::vector<Fila> filas;
    actual = QStringLiteral("SELECT ") +
             (conEquipo ? QStringLiteral("FicSal_Equipo, FicSal_Instancia") : QStringLiteral("'', NULL")) +
             QStringLiteral(", FicSal_Privado, FicSal_Destino, FicSal_Tipo, FicSal_Modo, FicSal_Ejecucion FROM FicSal");
    for (auto rs = c.query(actual); !rs->eof(); rs->moveNext())
      filas.push_back({rs->value(0), rs->value(1), rs->value(2), rs->value(3), rs->value(4), rs->value(5), rs->value(6)});
    actual = QStringLiteral("DROP TABLE FicSal");
    c.execute(actual);
    actual = QStringLiteral(
        "CREATE TABLE FicSal (FicSal_Equipo NVARCHAR(60) NOT NULL DEFAULT '', "
        "FicSal_IdEquipo NVARCHAR(32) NOT NULL DEFAULT '', FicSal_Instancia NVARCHAR(60), "
        "FicSal_Privado NVARCHAR(1024) NOT NULL, FicSal_Destino NVARCHAR(1024) NOT NULL, FicSal_Tipo NVARCHAR(20), "
        "FicSal_Modo SMALLINT, FicSal_Ejecucion NVARCHAR(100), "
        "PRIMARY KEY (FicSal_Equipo, FicSal_IdEquipo, FicSal_Privado))");
    c.execute(actual);
    actual = QStringLiteral(
        "INSERT INTO FicSal (FicSal_Equipo, FicSal_Instancia, FicSal_Privado, FicSal_Destino, FicSal_Tipo, "
        "FicSal_Modo, FicSal_Ejecucion) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const Fila& f : filas) {
      // The run's text begins with the computer's name.
      const QVariant equipo =
          conEquipo ? f.equipo
                    : QVariant(ModSQL::SoloAlfanumericos(
                          f.ejecucion.toString().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), 0, 0)));
      c.execute(actual, {equipo, f.instancia, f.privado, f.destino, f.tipo, f.modo, f.ejecucion});
    }
    t.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, actual);
    return false;
  }
  return true;
}
}  // namespace

bool DiarioFicherosPorEquipo() {
  const QString cadena = MMain::ConexionEmpresa;
  if (!ModSQL::ExisteTablaCadena(QStringLiteral("FicSal"), QStringLiteral("FicSal_Privado"), cadena) ||
      ModSQL::ExisteCampoCadena(QStringLiteral("FicSal"), QStringLiteral("FicSal_Equipo"), cadena))
    return true;
  return rehaceDiarioFicheros(cadena, false);
}

bool DiarioFicherosPorInstalacion() {
  const QString cadena = MMain::ConexionEmpresa;
  if (!ModSQL::ExisteTablaCadena(QStringLiteral("FicSal"), QStringLiteral("FicSal_Privado"), cadena) ||
      ModSQL::ExisteCampoCadena(QStringLiteral("FicSal"), QStringLiteral("FicSal_IdEquipo"), cadena))
    return true;
  return rehaceDiarioFicheros(cadena, true);
}

bool TitularesTasasPorEjecucion() {
  db::Connection& c = db::pooled(MMain::ConexionEmpresa);
  try {
    c.widenTextColumn(QStringLiteral("FicTasas"), QStringLiteral("Fic_Proceso"), 160);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QStringLiteral("ALTER TABLE FicTasas ALTER COLUMN Fic_Proceso NVARCHAR(160)"));
    return false;
  }
  return true;
}

bool IdentidadesDeRegistros(db::Connection& c) {
  QString actual;
  try {
    db::Transaction t(c);
    // The update's lock first, then the columns looked at: a second
    // workstation updating the company at once waits here and then finds
    // every column there.
    c.lockNumbering(QStringLiteral("ActualizaEmpresa"));
    for (const db::RecordIdentity& r : db::recordIdentities()) {
      bool tiene = false;
      for (const db::ColumnInfo& ci : c.columns(r.table)) tiene = tiene || ci.name.compare(r.column, Qt::CaseInsensitive) == 0;
      if (!tiene && c.engine() == db::Engine::PostgreSQL) {
        // The server gives each row already stored a value of its own (a
        // default that changes with every row).
        actual = "ALTER TABLE " + r.table + " ADD " + r.column + " NVARCHAR(32) DEFAULT NEWID()";
        c.execute(actual);
      } else if (!tiene) {
        // The embedded engine adds a column with a plain default only: the
        // column first, then the table made again with the default.
        actual = "ALTER TABLE " + r.table + " ADD " + r.column + " NVARCHAR(32)";
        c.execute(actual);
        actual = "ALTER TABLE " + r.table + " ALTER COLUMN " + r.column + " NVARCHAR(32) DEFAULT NEWID()";
        c.execute(actual);
      }
      actual = "UPDATE " + r.table + " SET " + r.column + " = NEWID() WHERE " + r.column + " IS NULL";
      c.execute(actual);
    }
    t.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, actual);
    return false;
  }
  return true;
}

bool ColumnaProcesoTasas() {
  if (ModSQL::ExisteCampoCadena(QStringLiteral("FicTasas"), QStringLiteral("Fic_Proceso"), MMain::ConexionEmpresa))
    return true;
  return ModSQL::AnadeColumna(QStringLiteral("FicTasas"), QStringLiteral("Fic_Proceso"), 0, MMain::ConexionEmpresa,
                              true, 80);
}

bool ColumnaAlfa3Paises() {
  const QString tabla = QStringLiteral("comun.dbo.PaisesISO3166");
  if (ModSQL::ExisteCampoCadena(tabla, QStringLiteral("Alfa3"), MMain::ConexionRakoval)) return true;
  const QString sql = "ALTER TABLE " + tabla + " ADD Alfa3 NVARCHAR(3)";
  try {
    db::pooled(MMain::ConexionRakoval).execute(sql);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    return false;
  }
  return true;
}

void HistoricoCargos() {
  const QString y = QString::number(MMain::Ejercicio.toInt());
  const QString otros = " From CargosCli Where year(car_fecha)<>" + y;
  const QString columnas = QStringLiteral(
      "Ejer,Car_Lin,Car_Clicod,Car_CodCon,Car_DesCon,Car_Importe,Car_Dto,Car_IVA,Car_Reten,Car_Fecha,Car_Estado,"
      "Car_Sup,Car_Unid,CEmp,Car_NFac,Car_SerFac,Car_EstadoAnt,Cod_CarComu,Car_DesLA");
  const bool hayArchivo =
      ModSQL::ExisteTablaCadena(QStringLiteral("CargosCliHist"), QStringLiteral("Ejer"), MMain::ConexionEmpresa);
  const QString copia = hayArchivo ? "Insert Into CargosCliHist (" + columnas + ") Select " + columnas + otros
                                   : db::createTableAs(QStringLiteral("CargosCliHist"), "Select *" + otros);
  // The copy and the deletion go together: a charge is never deleted unless
  // archived, nor archived twice.
  db::Connection c(MMain::ConexionEmpresa);
  QString actual;
  try {
    db::Transaction t(c);
    actual = copia;
    c.execute(copia);
    actual = "Delete" + otros;
    c.execute(actual);
    t.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, actual);
    throw;
  }
}

bool RenumerarDireccionesRepetidas() {
  const QString tabla = QStringLiteral("Rakoval.dbo.DirCon");
  db::Connection& c = db::pooled(MMain::ConexionEmpresasCopia);
  QString actual;
  try {
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("DirCon"));
    actual = "SELECT Dir_Nif, Dir_NDir FROM " + tabla +
             " GROUP BY Dir_Nif, Dir_NDir HAVING COUNT(*) > 1 ORDER BY Dir_Nif, Dir_NDir";
    std::vector<std::pair<QVariant, QVariant>> repetidos;
    for (auto rs = c.query(actual); !rs->eof(); rs->moveNext())
      if (!rs->value(0).isNull() && !rs->value(1).isNull()) repetidos.emplace_back(rs->value(0), rs->value(1));
    for (const auto& [nif, ndir] : repetidos) {
      // The rows cannot be told apart by their key: they are read whole,
      // deleted together and written back one by one.
      actual = "SELECT * FROM " + tabla + " WHERE Dir_Nif = ? AND Dir_NDir = ? ORDER BY ISNULL(Dir_Baja,'')";
      auto rs = c.query(actual, {nif, ndir});
      QStringList columnas, marcas;
      for (int i = 0; i < rs->fieldCount(); ++i) {
        columnas << rs->field(i).name;
        marcas << QStringLiteral("?");
      }
      const int columnaNDir = rs->fieldIndex(QStringLiteral("Dir_NDir"));
      std::vector<db::Params> filas;
      for (; !rs->eof(); rs->moveNext()) {
        db::Params fila;
        for (int i = 0; i < rs->fieldCount(); ++i) fila << rs->value(i);
        filas.push_back(fila);
      }
      actual = "SELECT MAX(Dir_NDir) FROM " + tabla + " WHERE Dir_Nif = ?";
      int siguiente = c.query(actual, {nif})->value(0).toInt() + 1;
      actual = "DELETE FROM " + tabla + " WHERE Dir_Nif = ? AND Dir_NDir = ?";
      c.execute(actual, {nif, ndir});
      actual = "INSERT INTO " + tabla + " (" + columnas.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
      for (std::size_t i = 0; i < filas.size(); ++i) {
        if (i > 0) filas[i][columnaNDir] = siguiente++;
        c.execute(actual, filas[i]);
      }
    }
    t.commit();
    return true;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, actual);
    return false;
  }
}

void MigrarFormatosPersonalizados() {
  const QString emp = QString::number(MMain::CodEmpresa);
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, "SELECT * from formatos where codemp = " + db::quote(emp) + " and editado ='S'",
                       ModSQL::adOpenForwardOnly, MMain::ConexionEmpresas);
  const QString carpeta = paths::local(MMain::RutaPrograma);
  for (; !rs->eof(); rs->moveNext()) {
    const QString resto = texto(*rs, "formBase") + texto(*rs, "Formato") + ".rpt";
    const QString viejo = paths::local(carpeta + "/Pers" + ("000" + emp).right(3) + resto);
    const QString nuevo = carpeta + "/Pers" + ("0000" + emp).right(4) + resto;
    if (!QFileInfo(viejo).isFile()) continue;
    if (QFileInfo::exists(nuevo) && !QFile::remove(nuevo))
      throw std::runtime_error(("No se puede borrar el fichero " + nuevo).toStdString());
    if (!QFile::rename(viejo, nuevo))
      throw std::runtime_error(("No se puede mover el fichero " + viejo).toStdString());
  }
  ModSQL::CierraRs(rs);
}

}  // namespace ActBD
