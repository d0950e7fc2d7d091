#include "invoicing/charges/frmCarCliLogica.h"

#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/masters/MComVta.h"
#include "invoicing/window/EDuderea.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/ComGrid.h"

#include <cmath>
#include <limits>

namespace CarCli {

namespace {

constexpr int kInfo = 64, kError = 16;
constexpr int kSiNoPreguntaNo = 4 + 32 + 256;  // Yes and No, question icon, No the default
constexpr int kSiNoInfoNo = 4 + 64 + 256;

db::Connection& bd() { return MMain::ConexionBDEmpresa(); }

bool igual(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Only the two fixed names ever reach a statement.
const QString& tablaFija(const QString& t) { return t.compare(kHistorico, Qt::CaseInsensitive) == 0 ? kHistorico : kActual; }

QDate fechaDe(const QVariant& v) {
  const QDate d = v.toDate();
  return d.isValid() && d.year() > 1900 ? d : QDate();
}
QVariant fechaGrabar(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(db::emptyDate()); }

bool conflictoClave(const db::Error& e) {
  const QString d = db::UserText(e);
  return d.contains("UNIQUE", Qt::CaseInsensitive) || d.contains("duplicate key", Qt::CaseInsensitive) ||
         d.contains("PRIMARY KEY", Qt::CaseInsensitive);
}

// The line number a failed lookup leaves: the save stops, no charge is written.
[[noreturn]] void sinNumero() {
  throw db::Error(db::kErrCommand, QString::fromUtf8("No se ha podido obtener el número de línea del cargo. No se "
                                                     "ha grabado."));
}

QString ficheroIni() { return Configuracion::ZerorivuPadreDatos(MMain::RutaInf); }
QString seccionIni() { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }

}  // namespace

const QStringList& CamposGrid() {
  static const QStringList c{"Car_Clicod", "cli_nom",  "CEmp",      "Car_CodCon", "Car_desCon", "Car_Unid", "Car_Importe",
                             "Car_Dto",    "Car_IVA",  "Car_Reten", "Car_Fecha",  "Car_Sup",    "Car_Estado"};
  return c;
}

QString CodigoEstado(int indice) {
  switch (indice) {
    case 1: return "N";
    case 2: return "F";
    case 3: return "T";
    default: return "SA";
  }
}

QString SqlCargos(const QString& tabla, const QString& estado, int orden, std::int32_t cliente, db::Params& p) {
  const QString& T = tablaFija(tabla);
  QString s = "SELECT Car_Clicod," + ComunF::NombreCompletoSql("cli_nom", "") +
              ",CEmp,Car_CodCon,Car_desCon,Car_Unid,Car_Importe,Car_Dto,Car_IVA,Car_Reten,Car_Fecha,Car_Sup,"
              "Car_Estado,Ejer, Car_SerFac,Car_NFac,Car_EstadoAnt,Car_Lin, Car_DesLA, Cli_TVenta FROM " +
              T + " INNER JOIN (clientes " + ComunF::JoinDirConSql("", "C") + ") ON " + T +
              ".Car_Clicod = clientes.Cli_cod ";
  QStringList w;
  if (estado == "SA") w << "(Car_Estado = 'S' Or Car_Estado = 'A')";
  // The state letter and the client code are the program's own values (a
  // letter of the fixed map, a number), written into the text so that the
  // grid's preview can run the same statement.
  else if (estado == "N" || estado == "F") w << "Car_Estado = '" + estado + "'";
  if (cliente != 0) w << "clientes.cli_cod = " + QString::number(cliente);
  Q_UNUSED(p);
  w << "IsNull(clientes.Cli_Baja,'')<>'S'";
  s += "WHERE " + w.join(" And ") + " ";
  if (orden > 0) s += "ORDER BY " + QString::number(orden) + ", Car_Lin";
  else if (estado == "SA" || estado == "N") s += "ORDER BY Car_Clicod,Car_Fecha,Car_Lin";
  else s += "ORDER BY Car_Fecha DESC,Car_Clicod,Car_Lin";
  return s;
}

namespace {
std::vector<Cargo> leeFilas(const QString& sql, const db::Params& p);
}  // namespace

std::vector<Cargo> Lista(const QString& tabla, const QString& estado, int orden, std::int32_t cliente) {
  db::Params p;
  return leeFilas(SqlCargos(tabla, estado, orden, cliente, p), p);
}

std::vector<Cargo> ListaFiltrada(const QString& tabla, const QString& estado, int orden, std::int32_t cliente,
                                 std::vector<ComGrid::CeldaFiltro>& celdas) {
  db::Params p;
  const QString sql = SqlCargos(tabla, estado, orden, cliente, p);
  std::vector<ComGrid::CampoRs> campos;
  {
    auto rs = bd().query(sql, p);
    campos = ComGrid::CamposDe(*rs);
  }
  const QString filtrada = ComGrid::ConstruirFiltro(sql, celdas, campos, false);
  if (filtrada.isEmpty())
    throw db::Error(db::kErrCommand, "No se pudo componer la condición del filtro sobre la sentencia.", sql);
  return leeFilas(filtrada, p);
}

namespace {
std::vector<Cargo> leeFilas(const QString& sql, const db::Params& p) {
  std::vector<Cargo> v;
  for (auto rs = bd().query(sql, p); !rs->eof(); rs->moveNext()) {
    Cargo c;
    auto t = [&](const char* n) { return rs->value(n).toString().trimmed(); };
    c.cli = rs->value("Car_Clicod").toInt();
    c.nombre = t("cli_nom");
    c.emp = rs->value("CEmp").toInt();
    c.con = rs->value("Car_CodCon").toInt();
    c.des = rs->value("Car_desCon").toString();
    c.unid = rs->value("Car_Unid").toDouble();
    c.importe = rs->value("Car_Importe").toDouble();
    c.dto = rs->value("Car_Dto").toDouble();
    c.iva = rs->value("Car_IVA").toDouble();
    c.reten = t("Car_Reten");
    c.fecha = fechaDe(rs->value("Car_Fecha"));
    c.sup = t("Car_Sup");
    c.estado = t("Car_Estado");
    c.ejer = t("Ejer");
    c.serie = t("Car_SerFac");
    c.nfac = t("Car_NFac");
    c.estadoAnt = t("Car_EstadoAnt");
    c.lin = rs->value("Car_Lin").toInt();
    c.desLA = rs->value("Car_DesLA").toString();
    c.tventa = t("Cli_TVenta");
    v.push_back(c);
  }
  return v;
}
}  // namespace

QString EstiloFila(const QString& estado) {
  const QString e = estado.trimmed().toUpper();
  if (e == "F") return "fact";
  if (e == "S" || e == "A") return "sinfact";
  if (e == "N") return "nofact";
  return {};
}

long long PurgaSinEstado() { return bd().execute("Delete FROM CargosCli where isnull(car_estado,'')=''"); }

bool ExisteHistorico() { return bd().tableExists(kHistorico); }

// Without a data folder there is no file to read or write.
bool LeePedirEmpleado() {
  return !MMain::RutaInf.isEmpty() && Ficini::LeerValorIni(seccionIni(), "PCEmp", ficheroIni()).trimmed() == "S";
}
void GrabaPedirEmpleado(bool pedir) {
  if (!MMain::RutaInf.isEmpty()) Ficini::GrabarValorIni(seccionIni(), "PCEmp", pedir ? "S" : "N", ficheroIni());
}

QString MensajeSinActualizar() {
  return QString::fromUtf8("La Empresa está sin actualizar. \r\nPara un buen funcionamiento Actualice la empresa "
                           "antes de continuar \r\n\r\nEn la pantalla de Inicio de sesión \r\n==> Elija Utilidades "
                           "y Actualizar Empresa");
}

std::optional<std::int32_t> SiguienteLinea(db::Connection& k) {
  bool ok = false;
  const qlonglong n = ModSQL::SiguienteCodigo(k, kActual, "Car_Lin", "").toLongLong(&ok);
  if (!ok || n <= 0 || n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return std::int32_t(n);
}

ClienteCargo LeeCliente(std::int32_t cod) {
  ClienteCargo c;
  auto rs = bd().query("SELECT " + ComunF::NombreCompletoSql("cli_nom", "") +
                           ",cli_dto,cli_tar,cli_ret,Cli_TVenta,Cli_Baja FROM clientes " +
                           ComunF::JoinDirConSql("", "C") + " WHERE cli_cod = ?",
                       {cod});
  if (rs->eof()) return c;
  c.existe = true;
  c.codigo = cod;
  c.identidad = ComunF12::IdentidadCliente(bd(), cod);
  c.nombre = rs->value("cli_nom").toString().trimmed();
  c.dto = rs->value("cli_dto").toDouble();
  c.tar = rs->value("cli_tar").toInt();
  c.reten = rs->value("cli_ret").toDouble() > 0 ? "S" : "N";
  c.tventa = rs->value("Cli_TVenta").toString().trimmed();
  c.baja = rs->value("Cli_Baja").toString().trimmed().compare("S", Qt::CaseInsensitive) == 0;
  return c;
}

ConceptoCargo LeeConcepto(std::int32_t cod) {
  ConceptoCargo c;
  auto rs = bd().query(
      "SELECT con_des,con_desLa,con_imp1,con_imp2,con_iva,con_esp,Con_Supli FROM conceptos WHERE con_cod = ?", {cod});
  if (rs->eof()) return c;
  c.existe = true;
  c.des = rs->value("con_des").toString().trimmed();
  c.desLA = rs->value("con_desLa").toString();
  c.imp1 = rs->value("con_imp1").toDouble();
  c.imp2 = rs->value("con_imp2").toDouble();
  c.iva = rs->value("con_iva").toDouble();
  c.esp = rs->value("con_esp").toString().trimmed();
  c.supli = rs->value("Con_Supli").toString().trimmed();
  return c;
}

double PrecioTarifa(const ConceptoCargo& c, int tar) { return tar == 1 ? c.imp1 : c.imp2; }

double TotalPendiente(const QString& tabla, std::int32_t cli) {
  auto rs = bd().query("SELECT Sum(CASE when car_codcon = 998 then (Car_Importe * (-1)) ELSE Car_Importe END) AS "
                       "Total From " +
                           tablaFija(tabla) + " WHERE Car_Estado = 'S' AND Car_Clicod = ?",
                       {cli});
  return TorRCom::Redondea(rs->eof() ? 0 : rs->value(0).toDouble(), 2);
}

bool LineasEnVigor(std::int32_t cli, const QDate& fecha) {
  // An end date that is missing or of 1900 or before means no end.
  return !bd().query("SELECT Con_cod FROM Lineas WHERE Cli_cod = ? AND (Lin_fin IS NULL OR YEAR(Lin_fin) <= 1900 "
                     "OR Lin_fin > ?)",
                     {cli, fecha})
              ->eof();
}

bool ValidaIva(double iva, const QDate& fecha, bool igic) {
  const double a = std::fabs(iva);
  const std::vector<double> validos = igic ? std::vector<double>{0, 2, 3, 5, 6.5, 7, 9, 9.5, 13, 13.5}
                                           : std::vector<double>{0, 4, 7, 7.5, 8, 8.5, 9, 10, 10.5, 12, 16, 18, 21};
  bool ok = false;
  for (double v : validos) ok = ok || igual(a, v);
  if (!ok) {
    ModMsgBox::MuestraMensaje(igic ? QString::fromUtf8(" Valores Correctos de Iva: 0, 2, 3, 5, 6.5, 7, 9, 9.5, 13 ó 13.5")
                                   : " Valores Correctos de Iva: 0, 4, 7, 7.5, 8, 8.5, 9, 10, 10.5, 12, 16, 18 o 21",
                              kInfo);
    return false;
  }
  if (igic) return true;
  const QDate cambio(2012, 9, 1);
  auto en = [&](std::initializer_list<double> l) {
    for (double v : l)
      if (igual(a, v)) return true;
    return false;
  };
  if (fecha.isValid() && fecha < cambio && en({12, 10.5, 21}))
    return ModMsgBox::MuestraMensaje(
               QString::fromUtf8("Está indicando Valores de Iva posteriores al 01/09/2012\r\n¿Desea Continuar?"),
               kSiNoPreguntaNo) == seam::Yes;
  if ((!fecha.isValid() || fecha >= cambio) && en({7.5, 7, 8, 8.5, 9, 12, 16, 18}))
    return ModMsgBox::MuestraMensaje(
               QString::fromUtf8("Está indicando Valores de Iva anteriores al 01/09/2012\r\n¿Desea Continuar?"),
               kSiNoPreguntaNo) == seam::Yes;
  return true;
}

bool ValidaImporte(double importe) {
  if (!igual(importe, 0)) return true;
  return ModMsgBox::MuestraMensaje(QString::fromUtf8("El importe del cargo es 0.\r\n¿Desea continuar?."),
                                   kSiNoInfoNo) == seam::Yes;
}

namespace {
// A charge's columns as the entry writes them.
db::Record registroCargo(const Cargo& c) {
  return {{QStringLiteral("Car_Clicod"), c.cli},          {QStringLiteral("Car_CodCon"), c.con},
          {QStringLiteral("Car_DesCon"), c.des.left(50)}, {QStringLiteral("Car_Importe"), c.importe},
          {QStringLiteral("Car_Dto"), c.dto},              {QStringLiteral("Car_IVA"), c.iva},
          {QStringLiteral("Car_Reten"), c.reten.toUpper()}, {QStringLiteral("Car_Fecha"), fechaGrabar(c.fecha)},
          {QStringLiteral("Car_Estado"), c.estado},        {QStringLiteral("Car_Sup"), c.sup.toUpper()},
          {QStringLiteral("Car_Unid"), c.unid},            {QStringLiteral("CEmp"), c.emp},
          {QStringLiteral("Car_DesLA"), c.desLA},          {QStringLiteral("Car_EstadoAnt"), c.estadoAnt}};
}
// The charge's columns as the window captions their boxes.
std::vector<std::pair<QString, QString>> TitulosCargo() {
  return {{QStringLiteral("Car_Clicod"), QStringLiteral("Cliente")},
          {QStringLiteral("Car_CodCon"), QStringLiteral("Concepto")},
          {QStringLiteral("Car_DesCon"), QStringLiteral("Concepto")},
          {QStringLiteral("Car_Importe"), QStringLiteral("Importe")},
          {QStringLiteral("Car_Dto"), QStringLiteral("Dto")},
          {QStringLiteral("Car_IVA"), QStringLiteral("Iva")},
          {QStringLiteral("Car_Reten"), QStringLiteral("Ret")},
          {QStringLiteral("Car_Fecha"), QStringLiteral("F.Cargo")},
          {QStringLiteral("Car_Estado"), QStringLiteral("Estado")},
          {QStringLiteral("Car_Sup"), QStringLiteral("Sup")},
          {QStringLiteral("Car_Unid"), QStringLiteral("Unid")},
          {QStringLiteral("CEmp"), QStringLiteral("Emp")},
          {QStringLiteral("Car_DesLA"), QStringLiteral("Descripción completa")}};
}
}  // namespace

std::optional<std::int32_t> GrabaCargo(Cargo& c, bool anadiendo, const QString& tventa, const Cargo* cargado) {
  c.estado = c.estado.trimmed().toUpper();
  if (c.estado == "A" && !LineasEnVigor(c.cli, c.fecha)) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se puede agrupar la duderea.\rEl cliente no tiene conceptos "
                                                "asignados."),
                              kInfo);
    c.estado = "S";
    return std::nullopt;
  }
  auto& k = bd();
  const QString estadoAnt = anadiendo ? c.estado : c.estadoAnt;
  const db::Params valores{c.cli, c.con, c.des.left(50), c.importe, c.dto, c.iva, c.reten.toUpper(),
                           fechaGrabar(c.fecha), c.estado, c.sup.toUpper(), c.unid, c.emp, c.desLA};
  QString rechazo;
  for (int intento = 0;; ++intento) {
    try {
      db::Transaction t(k);
      // Written holding the client: a client deleted at another workstation
      // meanwhile gets no charge (invoiced to the next client given its code).
      // The client the entry read: one given its code since gets nothing.
      if (const db::ParentHold h = db::holdParent(k, ComunF12::PadreCliente(c.cli, c.clienteLeido)); !h) {
        rechazo = h.refusal();
        break;
      }
      if (anadiendo) {
        const auto lin = SiguienteLinea(k);
        if (!lin) sinNumero();
        c.lin = *lin;
        db::Params p{c.lin};
        p += valores;
        k.execute("INSERT INTO CargosCli (Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, "
                  "Car_IVA, Car_Reten, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp, Car_DesLA, Ejer, Car_NFac, "
                  "Car_SerFac) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,'','','')",
                  p);
        k.execute("UPDATE CargosCli SET Car_EstadoAnt = ? WHERE Car_Lin = ?", {estadoAnt, c.lin});
      } else {
        // The charge the entry showed: only what was changed here is written,
        // and a field another workstation changed meanwhile is not written
        // over (the previous state goes as it was read).
        const db::RecordSave r =
            db::saveRecord(k, {kActual, QStringLiteral("Car_Lin = ?"), {c.lin}},
                           cargado ? registroCargo(*cargado) : db::Record{}, registroCargo(c));
        if (r.outcome == db::RecordSave::Missing)
          // Another workstation deleted the charge since the list was read.
          rechazo = QString::fromUtf8("El cargo ya no existe: otro puesto lo ha borrado. No se ha grabado.");
        else if (r.outcome == db::RecordSave::Conflict)
          rechazo = db::textoModificadoPorOtro(QStringLiteral("El cargo ") + QString::number(c.lin),
                                               db::captionsOf(r.conflicts, TitulosCargo()));
        if (!rechazo.isEmpty()) break;  // undone: nothing written, nothing held
      }
      t.commit();
      break;
    } catch (const db::Error& e) {
      // Another workstation took the number between our read and our write.
      if (!anadiendo || intento >= 4 || !conflictoClave(e)) throw;
    }
  }
  if (!rechazo.isEmpty()) {
    // Said with the unit over.
    ModMsgBox::MuestraMensaje(rechazo, kInfo);
    return std::nullopt;
  }
  c.estadoAnt = estadoAnt;
  if (!tventa.trimmed().isEmpty() && !igual(c.iva, 0))
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Datos incoherentes en la linea.\r\nEl cliente tiene tipo de venta "
                                                "´´%1`` y se ha puesto % de IVA.")
                                  .arg(Duderea::DescripcionTipoOperacion(tventa.trimmed())),
                              kError);
  return c.lin;
}

bool BorraCargo(const QString& tabla, std::int32_t lin, const QDate& fecha) {
  const QString& T = tablaFija(tabla);
  auto& k = bd();
  db::Transaction t(k);
  QString cond = " WHERE Car_Lin = ?";
  db::Params p{lin};
  if (T == kHistorico) {
    cond += fecha.isValid() ? " AND Car_Fecha = ?" : " AND (Car_Fecha IS NULL OR YEAR(Car_Fecha) <= 1900)";
    if (fecha.isValid()) p << fecha;
  }
  if (k.query("SELECT COUNT(*) FROM " + T + cond, p)->value(0).toLongLong() != 1) return false;
  k.execute("DELETE FROM " + T + cond, p);
  t.commit();
  return true;
}

bool RevierteCargo(std::int32_t lin) {
  if (bd().execute("UPDATE CargosCli SET car_estado = car_estadoAnt WHERE Car_Lin = ?", {lin}) > 0) return true;
  ModMsgBox::MuestraMensaje(QString::fromUtf8("El cargo ya no existe: otro puesto lo ha borrado. No se ha cambiado "
                                              "el estado."),
                            kInfo);
  return false;
}

long long CambiaEstado(const QString& tabla, const QDate& ini, const QDate& fin, const QString& anterior,
                       const QString& nuevo) {
  return bd().execute("UPDATE " + tablaFija(tabla) +
                          " SET Car_Estado = ? WHERE Car_Estado = ? AND Car_Fecha >= ? And Car_Fecha <= ?",
                      {nuevo.trimmed().toUpper(), anterior.trimmed(), fechaGrabar(ini), fechaGrabar(fin)});
}

long long CambiaFecha(const QString& tabla, const QDate& ini, const QDate& fin, const QDate& nueva) {
  return bd().execute("UPDATE " + tablaFija(tabla) + " SET Car_Fecha = ? WHERE Car_Fecha >= ? And Car_Fecha <= ?",
                      {fechaGrabar(nueva), fechaGrabar(ini), fechaGrabar(fin)});
}

long long BorraRango(const QString& tabla, const QDate& ini, const QDate& fin, const QString& letra) {
  QString cond;
  db::Params p{fechaGrabar(ini), fechaGrabar(fin)};
  // Only the capital letters name the groups; a small "t" or "p" is a state
  // of its own, which no charge has.
  if (letra == "T") cond = "(Car_Estado='S' Or Car_Estado='N')";
  else if (letra == "P") cond = "Car_Estado='S'";
  else if (letra == "t" || letra == "p") return 0;
  else {
    cond = "Car_Estado = ?";
    p << letra;
  }
  return bd().execute("DELETE FROM " + tablaFija(tabla) + " WHERE Car_Fecha>=? And Car_Fecha <=? AND " + cond, p);
}

std::optional<std::int32_t> PasaCargoActual(std::int32_t lin, const QDate& fecha) {
  auto& k = bd();
  QString cond = " WHERE Car_Lin = ?";
  db::Params p{lin};
  cond += fecha.isValid() ? " AND Car_Fecha = ?" : " AND (Car_Fecha IS NULL OR YEAR(Car_Fecha) <= 1900)";
  if (fecha.isValid()) p << fecha;
  for (int intento = 0;; ++intento) {
    try {
      db::Transaction t(k);
      // The client the history row names, held as it stands now: its deletion
      // at another workstation (which takes its history with it) ends first
      // or waits, so no charge is copied back under a code another client
      // may be given next.
      const auto dueno = k.query("SELECT Car_Clicod FROM CargosCliHist" + cond, p);
      if (!dueno->eof() &&
          !db::holdParent(k, db::readParent(k, ComunF12::PadreCliente(dueno->value(0).toInt()))))
        return std::nullopt;
      if (k.query("SELECT COUNT(*) FROM CargosCliHist" + cond, p)->value(0).toLongLong() != 1) return std::nullopt;
      const auto nuevo = SiguienteLinea(k);
      if (!nuevo) sinNumero();
      db::Params pi{*nuevo};
      pi += p;
      k.execute("Insert Into CargosCli (Ejer, Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, "
                "Car_IVA, Car_Reten, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp, Car_NFac, Car_SerFac, "
                "Car_EstadoAnt, Cod_CarComu, Car_IVAAnt, Car_DesLA) "
                "Select Ejer, CAST(? AS INT) As Car_Lin,Car_Clicod,Car_CodCon,Car_DesCon, Car_Importe,Car_Dto,"
                "Car_IVA,Car_Reten,Car_Fecha,Car_Estado,Car_Sup,Car_Unid,CEmp,Car_NFac,Car_SerFac,Car_EstadoAnt,"
                "Cod_CarComu,Car_IVAAnt,Car_DesLA From CargosCliHist" +
                    cond,
                pi);
      k.execute("DELETE FROM CargosCliHist" + cond, p);
      t.commit();
      return *nuevo;
    } catch (const db::Error& e) {
      // A writer that did not wait for the numbering took the number first.
      if (intento >= 4 || !conflictoClave(e)) throw;
    }
  }
}

}  // namespace CarCli
