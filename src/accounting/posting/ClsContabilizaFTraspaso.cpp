// The posting run: the selection of the invoices, the checks that can refuse
// a run, and the two posting loops (accounting program "C", estimation
// program "O").
//
// A loop works in two passes. The first asks every question (posting again an
// invoice already posted, the SII guard) before anything is written, so no
// dialog ever waits inside a transaction. The second writes the accepted
// invoices in one transaction on the accounting database, with a savepoint
// per invoice: an error undoes the invoice in progress (its earlier entry
// stays), keeps the invoices before it and ends the run with the error. Every
// routine that names the accounting database by its connection string reaches
// it through that transaction (db::PooledRoute). Once the accounting side is
// committed, the marks and error rows go to the company database in one
// transaction of their own: a failure in between leaves invoices unmarked
// whose entries the next run replaces, never a mark without its entry.
#include "accounting/AccesoConta.h"
#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "db/Importes.h"
#include "db/PooledRoute.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/Frmerror.h"
#include "ui/dialogs/ModMsgBox.h"
#include "foundation/ComunF.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/Estado.h"
#include "foundation/SuplidosDuderea.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/MMain.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kTitulo = QStringLiteral("Contabilización de zerorivu");

QString texto(const db::Recordset& rs, const QString& col) {
  const int i = rs.fieldIndex(col);
  return i < 0 ? QString() : TorRCom::TextoNoNulo(rs.value(i));
}
double numero(const db::Recordset& rs, const QString& col) {
  const int i = rs.fieldIndex(col);
  return i < 0 ? 0.0 : TorRCom::NumeroNoNulo(rs.value(i)).toDouble();
}
QDate fecha(const db::Recordset& rs, const QString& col) {
  const int i = rs.fieldIndex(col);
  if (i < 0) return {};
  const QDateTime f = TorRCom::FechaNoNula(rs.value(i));
  return f.isValid() && f.date().year() > 1900 ? f.date() : QDate();
}
bool fechaVacia(const QDate& f) { return !f.isValid() || f.year() <= 1900; }
int ejercicio() { return MMain::Ejercicio.trimmed().toInt(); }

void bombea() { ui::Pausa(); }
// Inside the run's transaction the progress repaints and nothing else runs
// (no input, no timer): the run holds the books' locks.
void repinta() { ui::RepintaProgreso(); }

void muestraProgreso(bool activo, const QString& t, bool abierto) {
  if (MMain::Ganchos().MuestraProgreso) MMain::Ganchos().MuestraProgreso(activo, t, abierto);
}

const char* const kBases[] = {"fac_bas21", "fac_bas10", "fac_bas18", "fac_bas16",
                              "fac_bas8",  "fac_bas7",  "fac_bas4",  "fac_bas0"};
const char* const kCuotas[] = {"fac_cuo21", "fac_cuo10", "fac_cuo18", "fac_cuo16", "fac_cuo8", "fac_cuo7", "fac_cuo4"};

// The column names as texts, made once (they are read for every invoice).
template <std::size_t N>
QStringList comoTextos(const char* const (&columnas)[N]) {
  QStringList r;
  for (const char* c : columnas) r << QLatin1String(c);
  return r;
}
double sumaBases(const db::Recordset& f) {
  static const QStringList columnas = comoTextos(kBases);
  double s = 0;
  for (const QString& b : columnas) s += numero(f, b);
  return s;
}
double sumaCuotas(const db::Recordset& f) {
  static const QStringList columnas = comoTextos(kCuotas);
  double s = 0;
  for (const QString& b : columnas) s += numero(f, b);
  return s;
}

// The series' kind ("R" rectifying) of the company in a year.
QString tipoSerie(const QString& serie, int ejer) {
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "SELECT Ser_Tipo FROM Series WHERE Ser_Serie=? AND Ejer=? AND Emp=?",
                              {serie, ejer, MMain::CodEmpresa});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0)).trimmed();
}

// An invoice's text and date as the books are searched for its entry
// (texts without regard to case or surrounding blanks).
QString claveAsiento(const QString& factura, const QDate& fecha) {
  return factura.trimmed().toCaseFolded() + QLatin1Char('|') + fecha.toString(Qt::ISODate);
}

// A work table's name goes into the statement: letters, digits and "_" only,
// bare or quoted as db::workTable quotes a name that begins with a digit.
QString nombreTabla(const QString& nombre) {
  static const QRegularExpression valido(QStringLiteral("^([A-Za-z0-9_]{1,128}|\\[[A-Za-z0-9_]{1,128}\\])$"));
  if (!valido.match(nombre).hasMatch())
    throw db::Error(db::kErrCommand, QStringLiteral("Nombre de tabla no válido: ") + nombre);
  return nombre.startsWith('[') ? nombre : "[" + nombre + "]";
}

}  // namespace

struct ClsContabilizaF::Decision {
  int fila = 0;                 // row of the selection
  QString serie;
  std::int32_t numero = 0;
  std::int32_t ejer = 0;
  bool contabilizada = false;   // posted when the questions were asked
  // estimation program: the series' activity and what hangs on it
  QString actividad;
  QString rectificativa = QStringLiteral("N");
  bool regimen = false;
};

ClsContabilizaF::EnganchesTraspaso& ClsContabilizaF::GanchosTraspaso() {
  static EnganchesTraspaso g{[](const QString& titulo, const QString& etiqueta, const QString& fichero) {
                               Frmerror f(true);
                               f.setWindowTitle(titulo);
                               f.Label1()->setText(etiqueta);
                               f.CargaFichero(fichero);
                               f.exec();
                             },
                             {},
                             {},
                             {}};
  return g;
}

// ---- selection ---------------------------------------------------------------------

QString ClsContabilizaF::CondicionRangos(bool conCuenta, bool pruebaCuenta) const {
  QString c;
  if (!fechaVacia(FecI)) {
    if (fechaVacia(FecF) || FecF == FecI)
      c += "CabFac.fac_fec = " + db::dateLiteral(FecI) + " And ";
    else
      c += "CabFac.Fac_Fec Between " + db::dateLiteral(FecI) + " AND " + db::dateLiteral(FecF) + " AND ";
  }
  if (!SerieI.isEmpty()) {
    if (!SerieF.isEmpty() && SerieF != SerieI)
      c += "CabFac.serie Between " + db::quote(SerieI) + " AND " + db::quote(SerieF) + " AND ";
    else
      c += "CabFac.serie=" + db::quote(SerieI) + " AND ";
  }
  if (NFacI > 0) {
    if (NFacF != 0 && NFacF != NFacI)
      c += "CabFac.Fac_Cod Between " + QString::number(NFacI) + " AND " + QString::number(NFacF) + " AND ";
    else
      c += "CabFac.Fac_Cod =" + QString::number(NFacI) + " AND ";
  }
  c += "CabFac.Ejer = " + QString::number(ejercicio()) + " ";
  // The account is a text: no account is an empty one or "0".
  if (pruebaCuenta)
    c += conCuenta ? QStringLiteral("And clientes.cli_ccta <> '' And clientes.cli_ccta <> '0' ")
                   : QStringLiteral("And (clientes.cli_ccta = '' Or clientes.cli_ccta = '0') ");
  return c;
}

QString ClsContabilizaF::SqlZerorivu(bool agrupado) const {
  QString s = QStringLiteral("SELECT ");
  if (agrupado) {
    s += QStringLiteral("Max(Fac_Fec) as Fec, cabfac.Serie, Ser_Centro ");
  } else {
    QString suma;
    for (const char* b : kBases) suma += QString(suma.isEmpty() ? "" : " + ") + "ISNULL(CabFac." + b + ",0)";
    QString poriva = QStringLiteral("CASE");
    const char* const tipos[] = {"21", "10", "18", "16", "8", "7", "4", "0"};
    for (int i = 0; i < 8; ++i)
      poriva += QString(" WHEN ") + suma + " = ISNULL(CabFac." + kBases[i] + ",0) THEN '" + tipos[i] + "'";
    poriva += QStringLiteral(" ELSE 'VAR' END AS PorIva");
    // The client's columns first: CabFac keeps copies of some of them.
    s += "clientes.Cli_ccta, clientes.Cli_Nif, clientes.Cli_NDirCli, DirCon.Dir_Pais, clientes.Cli_TIva, " +
         ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), QString()) + ", " + poriva + ", CabFac.* ";
  }
  s += "FROM CabFac INNER JOIN (clientes " + ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + ") " +
       "ON CabFac.Cli_cod = clientes.Cli_cod " +
       "INNER JOIN empresas.dbo.series series on cabfac.serie = series.Ser_Serie and Cabfac.ejer = series.ejer ";
  if (!TablaCtbl.isEmpty()) {
    s += "Inner Join (Select Serie, Fac_Cod, Ejer From " + nombreTabla(TablaCtbl) + " WHERE ";
    if (TablaCtbl.compare(QLatin1String("TblCtbl"), Qt::CaseInsensitive) == 0)
      s += "Usuario=" + db::quote(ModTrasContaBrelt::PuestoTblCtbl()) + " And ";
    s += "Ejer=" + QString::number(ejercicio()) + " Group by Serie, Fac_Cod, Ejer) TB " +
         "on CabFac.Serie = TB.Serie And CabFac.Fac_Cod = TB.Fac_Cod and CabFac.Ejer = TB.Ejer Where ";
  } else {
    s += "Where " + CondicionRangos(true, TApli == QLatin1String("C")) + " AND ";
  }
  s += QStringLiteral("Ser_Tipo <> 'P' ");
  if (!DesdeForm) s += QStringLiteral("and Ser_Tipo <> 'B' ");
  s += "And series.emp =" + QString::number(MMain::CodEmpresa) + " ";
  s += agrupado ? QStringLiteral("Group by CabFac.Serie, Ser_Centro")
                : QStringLiteral(" Order by CabFac.serie,CabFac.fac_fec,CabFac.fac_cod ");
  return s;
}

std::int32_t ClsContabilizaF::CuentaZerorivu() {
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Count(CabFac.fac_cod) as C FROM CabFac INNER JOIN empresas.dbo.series series on cabfac.serie = "
      "series.Ser_Serie and Cabfac.ejer = series.ejer Where " +
      CondicionRangos(false, false) + " and Ser_Tipo <> 'P' and series.emp =" + QString::number(MMain::CodEmpresa) +
      " ");
  return rs->eof() ? 0 : std::int32_t(TorRCom::NumeroNoNulo(rs->value(0)).toLongLong());
}

std::int32_t ClsContabilizaF::NumFacNoTraspasadas() {
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Count(CabFac.fac_cod) as C FROM CabFac INNER JOIN clientes ON CabFac.Cli_cod = clientes.Cli_cod "
      "INNER JOIN empresas.dbo.series series on cabfac.serie = series.Ser_Serie and Cabfac.ejer = series.ejer "
      "Where " +
      CondicionRangos(false, true) + " and Ser_Tipo <> 'P' and series.emp =" + QString::number(MMain::CodEmpresa) +
      " ");
  return rs->eof() ? 0 : std::int32_t(TorRCom::NumeroNoNulo(rs->value(0)).toLongLong());
}

// ---- checks --------------------------------------------------------------------------

bool ClsContabilizaF::ExisteCuentaMayor(const QString& cuenta, const QString& cadena) {
  return parties::Existe(cadena,
                         "SELECT may_cuenta as Codigo, may_titulo as Nombre FROM Mayor Where may_cuenta=?", {cuenta});
}

bool ClsContabilizaF::CompruebaCuentasConceptos(QString& ruta) {
  const QString cadena = MMain::CadenaConexionContabilidad(TEmpCon, MMain::NomServidor, TApli, TApli);
  ruta = MMain::RutaInf + "\\ConfigCuentas.txt";
  CreaInformeCuentas(ruta);
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Con_cod, Con_Des, Con_CtaCtb FROM conceptos Where Len(isnull(Con_CtaCtb,''))>1 order by Con_Cod");
  bool bien = true;
  for (; !rs->eof(); rs->moveNext()) {
    const QString cuenta = texto(*rs, QStringLiteral("Con_CtaCtb"));
    const QString concepto = texto(*rs, QStringLiteral("Con_cod"));
    if (cuenta.size() != DigitosCta) {
      AnaFError(ruta, cuenta, concepto, QStringLiteral("La cuenta con nivel contable erroneo."));
      bien = false;
    } else if (!ExisteCuentaMayor(cuenta, cadena)) {
      AnaFError(ruta, cuenta, concepto, QStringLiteral("La cuenta no está creada en el mayor."));
      bien = false;
    }
  }
  return bien;
}

bool ClsContabilizaF::CompruebaCuentasVentas(bool mostrar) {
  const QString caso = QStringLiteral(
      "CASE WHEN LinFac.Fac_CtaImp IS NULL OR LinFac.Fac_CtaImp = '' THEN '0' ELSE LinFac.Fac_CtaImp END");
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT " + caso + " AS Fac_CtaImp FROM CabFac INNER JOIN clientes ON CabFac.Cli_cod = clientes.Cli_cod " +
      "INNER JOIN LinFac ON CabFac.Serie = LinFac.Serie AND CabFac.Ejer = LinFac.Ejer AND CabFac.Fac_cod = "
      "LinFac.Fac_cod " +
      "INNER JOIN empresas.dbo.series series on cabfac.serie = series.Ser_Serie and Cabfac.ejer = series.ejer " +
      "Where " + CondicionRangos(true, true) + " and Ser_Tipo <> 'P' and series.emp =" +
      QString::number(MMain::CodEmpresa) + " GROUP BY " + caso + " ORDER BY Fac_CtaImp");
  QString t = QStringLiteral("Cuentas de ventas sin crear: ");
  for (; !rs->eof(); rs->moveNext()) {
    const QString cuenta = texto(*rs, QStringLiteral("Fac_CtaImp")).trimmed();
    if (cuenta == QLatin1String("0")) continue;
    if (!ModTrasContaBrelt::ExisteCuenta(cuenta)) t += cuenta + " ; ";
  }
  if (t.size() < 30) return true;
  if (mostrar) ModMsgBox::MuestraMensaje(t, 16, MMain::TituloAplicacion);
  return false;
}

bool ClsContabilizaF::CompruebaCierre() {
  if (!parties::Existe(MMain::ConexionConta,
                       "SELECT dia_cuent from diario WHERE left(dia_t_dia,1) = 'C' and ejer = ?", {ejercicio()}))
    return false;
  ModMsgBox::MuestraMensaje(QStringLiteral("La contabilidad está CERRADA"), 16, MMain::TituloAplicacion);
  return true;
}

bool ClsContabilizaF::CompruebaFechasActividad(std::int32_t empresa, const QString& aplicacion) {
  if (aplicacion == QLatin1String("C")) return true;
  auto rs = MMain::ConexionBDEmpresa().query(SqlZerorivu(true));
  const QString nl = QStringLiteral("\r\n");
  for (; !rs->eof(); rs->moveNext()) {
    const QDate fec = fecha(*rs, QStringLiteral("Fec"));
    const QString serie = texto(*rs, QStringLiteral("Serie"));
    const QString centro = texto(*rs, QStringLiteral("Ser_Centro"));
    auto ram = MMain::ConexionBDEmpresa().query(
        "SELECT Ram_ini, Ram_baj FROM Rakoval.dbo.Ramas Where Ejer =? And Ram_Emp=? And ram_cod =?",
        {ejercicio(), empresa, centro.trimmed().toInt()});
    QString error;
    if (ram->eof()) {
      error = "Traspaso zerorivu." + nl + nl + "No existe la actividad." + nl +
              "Está intentando traspasar zerorivu de la Serie: " + serie + " a la acvidad: " + centro + nl;
    } else {
      const QDate ini = fecha(*ram, QStringLiteral("Ram_ini")), baja = fecha(*ram, QStringLiteral("Ram_baj"));
      const QString cabeza = "Traspaso zerorivu." + nl + nl + "No se puede realizar el traspaso." + nl;
      if (ini.isValid() && fec.isValid() && fec < ini)
        error = cabeza + "Está intentando traspasar zerorivu con fecha anterior a la fecha de alta de la actividad." +
                nl;
      else if (baja.isValid() && fec.isValid() && fec > baja)
        error = cabeza +
                "Está intentando traspasar zerorivu con fecha posterior a la fecha de baja de la actividad." + nl;
    }
    if (!error.isEmpty()) {
      ModMsgBox::MuestraMensaje(error, 64, QStringLiteral("Traspaso Zerorivu Ingresos"));
      return false;
    }
  }
  return true;
}

bool ClsContabilizaF::CompruebaActividades(std::int32_t empresa) {
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "SELECT Ser_centro FROM Series Where Ser_Centro>0 And Ejer =? And Emp=? Group by "
                              "Ser_Centro ",
                              {ejercicio(), MMain::CodEmpresa});
  bool registrada = true, agricola = false;
  const QString sql = QStringLiteral("SELECT ram_cod FROM Rakoval.dbo.Ramas Where Ram_emp =? And Ejer =? And Ram_cod =?");
  for (; !rs->eof() && registrada && !agricola; rs->moveNext()) {
    const int centro = int(numero(*rs, QStringLiteral("Ser_centro")));
    registrada = !MMain::ConexionBDEmpresa().query(sql, {empresa, ejercicio(), centro})->eof();
    if (registrada)
      agricola = !MMain::ConexionBDEmpresa().query(sql + " And RAM_TIP=2 And RAM_RGI=3", {empresa, ejercicio(), centro})
                      ->eof();
  }
  const QString nl2 = QStringLiteral("\r\n\r\n");
  if (!registrada) {
    ModMsgBox::MuestraMensaje(
        "No se ha podido realizar el traspaso:" + nl2 +
            "Alguna de las actividades incluidas en la configuración del traspaso no esta de alta o no existe." + nl2 +
            "Revise la configuración de traspaso en el botón \"CONFIGURACION\" o bien los datos de las actividades "
            "en el programa de estimación.",
        16, QStringLiteral("Traspaso Zerorivu Ingresos"));
    return false;
  }
  if (agricola) {
    ModMsgBox::MuestraMensaje("No se ha podido realizar el traspaso:" + nl2 +
                                  "No se pueden traspasar ingresos a actividades agricolas y ganaderas que tributen "
                                  "en índices." +
                                  nl2 + "Revise la configuración de traspaso en el botón \"CONFIGURACION.\"",
                              16, QStringLiteral("Traspaso Zerorivu Ingresos"));
    return false;
  }
  return true;
}

void ClsContabilizaF::AnotaErrorContable(std::int16_t ejer, const QString& serie, std::int32_t numero,
                                         const QString& motivo, bool gastos) {
  const QString tipo = gastos ? QStringLiteral("G") : QStringLiteral("I");
  if (enLote_) {
    // The run's summary shows the whole reason; the error row keeps what
    // its column holds.
    ladoEmpresa_.push_back({false, ejer, serie, numero, motivo, tipo});
    return;
  }
  parties::Ejecuta(MMain::ConexionEmpresa,
                   "INSERT INTO ErrContables (Ejer, Serie, NFac, Motivo, Tipo, Usu, FecApte) VALUES (?,?,?,?,?,?,?)",
                   {int(ejer), serie, numero, motivo.left(100), tipo, MMain::CodUsuario, QDateTime::currentDateTime()});
}

void ClsContabilizaF::escribeLadoEmpresa() {
  if (ladoEmpresa_.empty()) return;
  db::Connection& e = MMain::ConexionBDEmpresa();
  db::Transaction t(e);
  escribeFilasEmpresa(e);
  t.commit();
}

void ClsContabilizaF::escribeFilasEmpresa(db::Connection& e) {
  const auto filas = std::move(ladoEmpresa_);
  ladoEmpresa_.clear();
  const QDateTime ahora = QDateTime::currentDateTime();
  for (const FilaEmpresa& f : filas) {
    if (!f.marca) {
      e.execute("INSERT INTO ErrContables (Ejer, Serie, NFac, Motivo, Tipo, Usu, FecApte) VALUES (?,?,?,?,?,?,?)",
                {f.ejer, f.serie, f.numero, f.texto.left(100), f.tipo, MMain::CodUsuario, ahora});
      continue;
    }
    QString sets;
    if (f.texto == QLatin1String("I") || f.texto == QLatin1String("T")) sets = QStringLiteral("Fac_EstCon ='C'");
    if (f.texto == QLatin1String("G") || f.texto == QLatin1String("T"))
      sets += QString(sets.isEmpty() ? "" : ",") + "Fac_EstCGtos ='T'";
    if (sets.isEmpty()) continue;
    e.execute("UPDATE CabFac SET " + sets + " Where Fac_cod=? AND serie=? and ejer=?", {f.numero, f.serie, f.ejer});
  }
}

void ClsContabilizaF::progreso(int posicion, const QString& numeroFactura) {
  if (FrmOr) {
    const int valor = NumZerorivu > 0 ? int(std::min<qint64>(100, qint64(posicion) * 100 / NumZerorivu)) : 100;
    FrmOr->ValorBarra(valor);
    repinta();
  } else if (TApli == QLatin1String("C")) {
    muestraProgreso(true, "Contabilizando duderea " + numeroFactura, true);
  }
}

// ---- the run ---------------------------------------------------------------------------

void ClsContabilizaF::Contabilizar() {
  // Rows left by a run that ended with an error are not this run's.
  ladoEmpresa_.clear();
  CargaCuentas(MMain::CodEmpresa);
  bombea();
  if (TEmpCon == 0) return;
  CargaDigitosCuenta();
  if (TraCon == QLatin1String("S")) {
    QString ruta;
    if (!CompruebaCuentasConceptos(ruta)) {
      ModMsgBox::MuestraMensaje(
          QStringLiteral("Antes de proceder al traspaso revise las cuentas de ingreso de los conceptos."), 64,
          MMain::TituloAplicacion);
      if (GanchosTraspaso().MuestraIncidencias)
        GanchosTraspaso().MuestraIncidencias(QStringLiteral("Incidencias en la Contabilización de zerorivu."),
                                             QStringLiteral("SubCuentas erroneas"), paths::local(ruta));
      return;
    }
  }
  ActualizaDatosProg(TEmpCon);
  if (CompruebaCierre()) return;
  MMain::ConexionContaEmisor = MMain::CadenaConexionContabilidad(TEmpCon, MMain::NomServidor, QString(), TApli);
  MMain::ConexionContaAuxiliar = MMain::ConexionConta;

  db::RecordsetPtr sel = MMain::ConexionBDEmpresa().query(SqlZerorivu(false));
  if (sel->eof()) {
    if (DesdeForm) {
      QString t = QStringLiteral(" No Existen zerorivu a Traspasar en el Rango especificado");
      if (TApli == QLatin1String("C")) t += ",\r\no bien los clientes no tienen la cuenta contable creada";
      ModMsgBox::MuestraMensaje(t + ".", 64, kTitulo);
    }
    return;
  }
  if (TDesVtas && !CompruebaCuentasVentas(DesdeForm)) return;
  NumZerorivu = CuentaZerorivu();
  BorraInformeISP(QStringLiteral("ContabilizaISP.txt"));

  if (!DesdeForm || Ingresos) {
    EnGastos = false;
    CriterioCajaTraspaso = EmpFacCriCP || CriterioCaja;
    if (!CompruebaFechasActividad(TEmpCon, TApli)) return;
    bool continuar = true;
    if (TApli == QLatin1String("C")) {
      EjercicioPartido = !ModTrasContaBrelt::FechasEjercicio(FecIniEjer, FecFinEjer, TEmpCon);
      Lleva340Conta = Lleva340(TEmpCon, QStringLiteral("0"), QStringLiteral("C"));
      ContabilizaIngresosConta(*sel, continuar);
    } else {
      if (!CompruebaActividades(TEmpCon)) return;
      ContabilizaIngresosEstimacion(*sel, continuar);
    }
  }
  if ((!DesdeForm && TFacGas) || (DesdeForm && Gastos)) {
    sel->moveFirst();
    EnGastos = true;
    ContabilizaGastosClientes(*sel);
  }
  MuestraInformeISP();
}

// ---- the loops ---------------------------------------------------------------------------

void ClsContabilizaF::ContabilizaIngresosConta(db::Recordset& sel, bool& continuar) {
  continuar = true;
  Continuar = true;
  Contabilizadas = 0;
  NoContabilizadas.clear();
  ConDiferencia.clear();
  if (FrmOr) {
    FrmOr->MuestraBarra(true);
    FrmOr->ValorBarra(0);
  } else {
    muestraProgreso(true, QStringLiteral("Preparando contabilización"), false);
  }
  bombea();
  PorCentros = CentrosPorSerie();
  MMain::ConexionContaAuxiliar = MMain::ConexionConta;
  serieLeida_ = false;
  cuentasVistas_.clear();
  olvidaVistos();
  const bool regimen = !sel.eof() && ModTrasContaBrelt::RegimenEspecialEjercicio(MMain::EmpresaConta);

  // First pass: the questions, in the selection's order.
  std::vector<Decision> decisiones;
  int respuesta = 0;
  enLote_ = true;
  struct Salida {
    bool& b;
    ~Salida() { b = false; }
  } salida{enLote_};
  int fila = 0;
  for (sel.moveFirst(); !sel.eof(); sel.moveNext(), ++fila) {
    const QString serie = texto(sel, QStringLiteral("Serie"));
    const auto num = std::int32_t(numero(sel, QStringLiteral("fac_cod")));
    const auto ejer = std::int32_t(numero(sel, QStringLiteral("Ejer")));
    const QString numDuderea = (serie + "/" + QString::number(num)).trimmed();
    const bool contabilizada = texto(sel, QStringLiteral("Fac_EstCon")).trimmed() == QLatin1String("C");
    bool rechazada = false;
    if (contabilizada) {
      if (!DesdeForm) continue;
      if (respuesta != 3) {
        respuesta = ComunF::AlertaBotones(" Duderea Numero.- " + numDuderea + "  Ya contabilizada. \r\n" +
                                              " ¿ Volver a Contabilizarla ? ",
                                          QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Si a Todo"),
                                          QStringLiteral("Cancelar"));
        if (respuesta == 4) {
          if (FrmOr) FrmOr->MuestraBarra(false);
          continuar = false;
          Continuar = false;
          break;
        }
        rechazada = respuesta == 2;
      }
    }
    if (Lleva340Conta == QLatin1String("S") &&
        EnviadaSII(EsCompra(), texto(sel, QStringLiteral("Cli_Nif")), numDuderea)) {
      const QString t = "La Duderea Numero.- " + numDuderea + " No se contabilizará de nuevo. Esta enviada en el SII.";
      AnotaErrorContable(std::int16_t(ejer), serie, num, t, EnGastos);
      if (DesdeForm) ModMsgBox::MuestraMensaje(t, 64, QString());
      rechazada = true;
    }
    if (!rechazada) decisiones.push_back({fila, serie, num, ejer, contabilizada, {}, QStringLiteral("N"), false});
  }

  // Second pass: the accepted invoices, written. An error closes the
  // progress before it reaches the caller.
  try {
    grabaSeleccion(sel, decisiones, true, regimen);
  } catch (...) {
    if (FrmOr) FrmOr->MuestraBarra(false);
    else muestraProgreso(false, QString(), false);
    throw;
  }
  if (!continuar) return;  // cancelled: no summary
  if (DesdeForm) {
    QString t = resumenTraspaso();
    const std::int32_t pendientes = NumFacNoTraspasadas();
    if (pendientes > 0)
      t += "Zerorivu Pendientes: " + QString::number(pendientes) + ". Cliente sin cuenta contable.\r\n";
    if (FrmOr) FrmOr->MuestraBarra(false);
    ModMsgBox::MuestraMensaje(t, NoContabilizadas.isEmpty() ? 64 : 48, QString());
  } else {
    muestraProgreso(false, QString(), false);
  }
}

void ClsContabilizaF::ContabilizaIngresosEstimacion(db::Recordset& sel, bool& continuar) {
  continuar = true;
  Continuar = true;
  Contabilizadas = 0;
  NoContabilizadas.clear();
  ConDiferencia.clear();
  if (FrmOr) {
    FrmOr->MuestraBarra(true);
    FrmOr->ValorBarra(0);
  }
  bombea();
  std::vector<Decision> decisiones;
  enLote_ = true;
  struct Salida {
    bool& b;
    ~Salida() { b = false; }
  } salida{enLote_};
  QString serieVista, rect = QStringLiteral("N"), actividad;
  bool regimen = false, primera = true;
  int fila = 0;
  for (sel.moveFirst(); !sel.eof(); sel.moveNext(), ++fila) {
    const QString serie = texto(sel, QStringLiteral("Serie"));
    if (primera || serie != serieVista) {
      primera = false;
      rect = tipoSerie(serie, ejercicio()) == QLatin1String("R") ? QStringLiteral("S") : QStringLiteral("N");
      actividad = CentroSerie(serie);
      serieVista = serie;
      MMain::ConexionContaAuxiliar = MMain::ConexionConta;
      regimen = ModTrasContaBrelt::RegimenEspecialActividad(MMain::EmpresaConta, actividad.trimmed().toInt());
      Lleva340Conta = Lleva340(TEmpCon, actividad, QStringLiteral("O"));
    }
    const auto num = std::int32_t(numero(sel, QStringLiteral("fac_cod")));
    const auto ejer = std::int32_t(numero(sel, QStringLiteral("Ejer")));
    const QString numDuderea = (serie + "/" + QString::number(num)).trimmed();
    const bool contabilizada = texto(sel, QStringLiteral("Fac_EstCon")).trimmed() == QLatin1String("C");
    if (contabilizada && !DesdeForm) continue;
    if (Lleva340Conta == QLatin1String("S") &&
        EnviadaSII(EsCompra(), texto(sel, QStringLiteral("Cli_Nif")), numDuderea)) {
      const QString t = "La Duderea Numero.- " + numDuderea + " No se contabilizará de nuevo. Esta incluida en el SII.";
      AnotaErrorContable(std::int16_t(ejer), serie, num, t, EnGastos);
      if (DesdeForm) ModMsgBox::MuestraMensaje(t, 64, QString());
      continue;
    }
    // Nothing to post: no bases and no outlays.
    const double bases = sumaBases(sel);
    const double suplidos = numero(sel, QStringLiteral("Fac_Rec")) != 0 && MMain::ControlTasas == QLatin1String("S")
                                ? TorRCom::Redondea(numero(sel, QStringLiteral("Fac_Rec")), 2)
                                : ClsContabilizaF::SuplidosDeLineas(sel);
    if (bases == 0 && suplidos == 0) continue;
    decisiones.push_back({fila, serie, num, ejer, contabilizada, actividad, rect, regimen});
  }
  grabaSeleccion(sel, decisiones, false, false);
  if (DesdeForm) {
    if (FrmOr) FrmOr->MuestraBarra(false);
    ModMsgBox::MuestraMensaje(resumenTraspaso(), NoContabilizadas.isEmpty() ? 64 : 48, QString());
  }
}

long long ClsContabilizaF::DiferenciaConTotal(double total, double base, double cuota, double recargo,
                                              double retencion, double suplidos) {
  using db::importes::centimos;
  return centimos(total) - (centimos(base) + centimos(cuota) + centimos(recargo) - centimos(retencion) +
                            centimos(suplidos));
}

double ClsContabilizaF::SuplidosDeLineas(const QString& serie, qint64 numero, int ejer) {
  // One text for every invoice (a run asks it once an invoice): built once.
  static const QString sql =
      "SELECT " +
      ComunF::SuplidosDudereaSql(QStringLiteral("C.Serie"), QStringLiteral("C.Fac_cod"), QStringLiteral("C.Ejer")) +
      " AS S FROM CabFac C WHERE C.Serie = ? AND C.Fac_cod = ? AND C.Ejer = ?";
  const auto rs = MMain::ConexionBDEmpresa().query(sql, {serie, numero, ejer});
  return rs->eof() ? 0 : TorRCom::Redondea(TorRCom::NumeroNoNulo(rs->value(0)).toDouble(), 2);
}

double ClsContabilizaF::SuplidosDeLineas(const db::Recordset& f) {
  return SuplidosDeLineas(texto(f, QStringLiteral("Serie")), qint64(numero(f, QStringLiteral("Fac_cod"))),
                          int(numero(f, QStringLiteral("Ejer"))));
}

QString ClsContabilizaF::resumenTraspaso() const {
  QString t = NoContabilizadas.isEmpty()
                  ? QStringLiteral("Traspaso de zerorivu realizado correctamente.\r\n")
                  : QStringLiteral("Traspaso de zerorivu terminado con zerorivu sin contabilizar.\r\n");
  t += "Zerorivu Traspasadas: " + QString::number(Contabilizadas) + ".\r\n";
  if (!ConDiferencia.isEmpty()) {
    t += "Zerorivu traspasadas por su total con diferencia en sus importes: " + QString::number(ConDiferencia.size()) +
         ".\r\n";
    for (const QString& n : ConDiferencia) t += n + "\r\n";
  }
  return t + TextoNoTraspasadas(NoContabilizadas);
}

QString ClsContabilizaF::TextoNoTraspasadas(const QStringList& no) {
  if (no.isEmpty()) return {};
  QString t = "Zerorivu No Traspasadas: " + QString::number(no.size()) + ".\r\n";
  for (const QString& n : no) t += n + "\r\n";
  return t;
}

void ClsContabilizaF::grabaSeleccion(db::Recordset& sel, const std::vector<Decision>& decisiones, bool esConta,
                           bool regimen) {
  if (decisiones.empty()) {
    escribeLadoEmpresa();
    return;
  }
  // The run of this company is held until its marks are committed, so that
  // a run on another workstation waits for them and never posts an invoice
  // again. On the server the company side opens first, on a connection of
  // its own, and its transaction holds it; the accounting side still commits
  // before it. The embedded engine holds one write transaction at a time for
  // the whole office, so there the company side follows the accounting
  // commit and the run lock bridges the two.
  db::Connection& enlace = MMain::ConexionBDEmpresa();
  std::optional<db::RunLock> corrida;
  if (enlace.isOpen() && enlace.engine() != db::Engine::PostgreSQL)
    corrida.emplace(enlace, QStringLiteral("TraspasoZerorivu"));
  std::optional<db::Connection> empresa;
  std::optional<db::Transaction> te;
  if (enlace.isOpen() && enlace.engine() == db::Engine::PostgreSQL) {
    empresa.emplace();
    empresa->setCommandTimeout(enlace.commandTimeout());
    empresa->open(MMain::ConexionEmpresa);
    te.emplace(*empresa, db::UnitKind::Write, std::source_location::current());
    empresa->lockNumbering(QStringLiteral("TraspasoZerorivu"));
  }
  db::Connection& lado = empresa ? *empresa : enlace;
  db::Connection conta;
  conta.setCommandTimeout(MMain::ConexionBDEmpresa().isOpen() ? MMain::ConexionBDEmpresa().commandTimeout() : 300);
  conta.open(MMain::ConexionConta);
  db::PooledRoute r1(MMain::ConexionConta, conta);
  db::PooledRoute r2(MMain::ConexionContaEmisor, conta);
  db::PooledRoute r3(MMain::ConexionContaAuxiliar, conta);
  db::Transaction t(conta);
  // A run on another workstation into the same books waits for this one.
  conta.lockNumbering(QStringLiteral("TraspasoZerorivu"));
  // The numbering of the journal and of the due dates for the whole run,
  // in the journal writer's order, so that no entry asks for them again.
  conta.lockNumbering(QStringLiteral("diario"));
  conta.lockNumbering(QStringLiteral("vencim"));

  const auto confirma = [&]() {
    if (te) escribeFilasEmpresa(lado);
    t.commit();
    if (GanchosTraspaso().TrasContabilidad) GanchosTraspaso().TrasContabilidad();
    if (te) te->commit();
    else escribeLadoEmpresa();
  };
  // What was posted before the failing invoice is kept, marks included.
  auto terminaConError = confirma;
  // The marks as they stand now that this run holds the books: an invoice
  // posted meanwhile by another workstation keeps its entry.
  QSet<QString> marcadas;
  {
    auto m = lado.query(
        "SELECT Serie, Fac_cod, Ejer FROM CabFac WHERE Fac_EstCon = 'C' AND Ejer >= ? AND Ejer <= ?",
        {std::min_element(decisiones.begin(), decisiones.end(), [](auto& x, auto& y) { return x.ejer < y.ejer; })->ejer,
         std::max_element(decisiones.begin(), decisiones.end(), [](auto& x, auto& y) { return x.ejer < y.ejer; })->ejer});
    for (; !m->eof(); m->moveNext())
      marcadas.insert(texto(*m, QStringLiteral("Serie")).trimmed() + "/" +
                      QString::number(qint64(numero(*m, QStringLiteral("Fac_cod")))) + "/" +
                      QString::number(qint64(numero(*m, QStringLiteral("Ejer")))));
  }
  ultimoAsiento_.clear();
  cuentasVistas_.clear();
  leeConAsiento(sel, conta);
  std::size_t siguiente = 0;
  int fila = 0, posicion = 1;
  // The progress goes over every row of the selection, posted or not.
  for (sel.moveFirst(); !sel.eof(); sel.moveNext(), ++fila) {
    progreso(posicion++, QString::number(qint64(numero(sel, QStringLiteral("fac_cod")))));
    if (siguiente >= decisiones.size() || decisiones[siguiente].fila != fila) continue;
    const Decision& dec = decisiones[siguiente++];
    // Posted meanwhile by another workstation: its entry stands.
    if (!dec.contabilizada &&
        marcadas.contains(dec.serie.trimmed() + "/" + QString::number(dec.numero) + "/" + QString::number(dec.ejer)))
      continue;
    if (FrmOr) {
      FrmOr->Mensa("Traspasando Duderea: " + dec.serie + "/" + QString::number(dec.numero));
      repinta();
    }
    const QString punto = QStringLiteral("contabiliza_duderea");
    conta.savepoint(punto);
    const std::size_t filasEmpresa = ladoEmpresa_.size();
    bool hecha = false;
    try {
      // An entry that does not balance is recorded and passed over inside;
      // anything else (a line that cannot be written included) ends the run.
      grabaUna(sel, dec, esConta, regimen, conta);
      hecha = true;
    } catch (...) {
      conta.rollbackToSavepoint(punto);
      conta.releaseSavepoint(punto);
      ultimoAsiento_.clear();
      ladoEmpresa_.resize(std::min(ladoEmpresa_.size(), filasEmpresa));
      terminaConError();
      throw;
    }
    if (hecha && !ladoEmpresa_.empty() && ladoEmpresa_.back().marca && ladoEmpresa_.back().numero == dec.numero &&
        ladoEmpresa_.back().serie == dec.serie) {
      conta.releaseSavepoint(punto);
      ++Contabilizadas;
      if (!diferenciaPendiente_.isEmpty()) ConDiferencia << diferenciaPendiente_;
    } else {
      // Not posted (entry refused, account missing): the invoice stays as it was.
      QString motivo;
      for (std::size_t k = filasEmpresa; k < ladoEmpresa_.size(); ++k)
        if (!ladoEmpresa_[k].marca && ladoEmpresa_[k].numero == dec.numero && ladoEmpresa_[k].serie == dec.serie)
          motivo = ladoEmpresa_[k].texto.trimmed();
      NoContabilizadas << (dec.serie.trimmed() + "/" + QString::number(dec.numero) + ": " +
                           (motivo.isEmpty() ? QStringLiteral("no se ha podido contabilizar.") : motivo));
      conta.rollbackToSavepoint(punto);
      conta.releaseSavepoint(punto);
      // What was read inside the undone work may have been its own.
      olvidaVistos();
      ultimoAsiento_.clear();
      cuentasVistas_.clear();
    }
  }
  conAsiento_.reset();
  confirma();
}

void ClsContabilizaF::leeConAsiento(db::Recordset& sel, db::Connection& conta) {
  conAsiento_.reset();
  QDate desde, hasta;
  for (sel.moveFirst(); !sel.eof(); sel.moveNext()) {
    const QDate f = fecha(sel, QStringLiteral("fac_fec"));
    if (!f.isValid()) return;  // an invoice without a date: each one is looked for
    if (!desde.isValid() || f < desde) desde = f;
    if (!hasta.isValid() || f > hasta) hasta = f;
  }
  if (!desde.isValid()) return;
  // The VAT lines within the run's dates, of the working year and of the year
  // before (where an invoice dated before the start of a split year went),
  // the same lines the search of one invoice's entry reads (input VAT in
  // supplier mode, output VAT otherwise).
  auto rs = conta.query(
      "SELECT dia_fact, Dia_Fecha FROM diario WHERE ejer IN (?, ?) AND Dia_Fecha >= ? AND Dia_Fecha < ? "
      "AND left(dia_cuent,3) = ?",
      {ejercicio(), ejercicio() - 1, contabilidad::FechaSql(desde), contabilidad::FechaSql(hasta.addDays(1)),
       EsCompra() ? QStringLiteral("472") : QStringLiteral("477")});
  QSet<QString> vistas;
  for (; !rs->eof(); rs->moveNext()) {
    const QDateTime f = TorRCom::FechaNoNula(rs->value(1));
    vistas.insert(claveAsiento(TorRCom::TextoNoNulo(rs->value(0)), f.date()));
  }
  conAsiento_ = std::move(vistas);
}

void ClsContabilizaF::grabaUna(db::Recordset& f, const Decision& dec, bool esConta, bool regimen,
                               db::Connection& conta) {
  const bool proveedor = GesProv == QLatin1String("S");
  ContextoAsiento c;
  c.Limpia();
  db::RecordsetPtr cli;
  const auto codCli = std::int32_t(numero(f, QStringLiteral("Cli_cod")));
  const auto ndirCli = std::uint8_t(numero(f, QStringLiteral("Cli_NDirCli")));
  const QString claveCli = QString::number(codCli) + QLatin1Char('/') + QString::number(ndirCli);
  auto visto = clientesVistos_.constFind(claveCli);
  if (visto == clientesVistos_.constEnd()) {
    AbreCliente(cli, codCli, ndirCli);
    if (cli->eof()) return;
    visto = clientesVistos_.insert(claveCli,
                                   {texto(*cli, QStringLiteral("Cli_TIVA")), texto(*cli, QStringLiteral("Cli_Nif")),
                                    texto(*cli, QStringLiteral("Cli_Ret")), texto(*cli, QStringLiteral("NomCli")),
                                    texto(*cli, QStringLiteral("Cli_ccta")), texto(*cli, QStringLiteral("Cli_cod")),
                                    numero(*cli, QStringLiteral("Cli_NDirCli"))});
  }
  const ClienteVisto cv = *visto;
  QString tipoIva = cv.tiva.trimmed();
  if (tipoIva.isEmpty()) tipoIva = QStringLiteral("1");
  bool tipoVenta;
  QString rect = dec.rectificativa, centro;

  if (esConta) {
    tipoVenta = !texto(f, QStringLiteral("Fac_TVenta")).trimmed().isEmpty();
    c.NifCliente = cv.nif.left(15);
    c.NDirCliente = std::uint8_t(cv.ndir);
    c.RetCliente = cv.ret;
    c.TituloCuenta = cv.nom;
    const QString cuentaCli = cv.ccta.trimmed();
    const auto traspasa = [&] {
      if (!cli) AbreCliente(cli, codCli, ndirCli);
      return ComunF::TraspasaCuentaCliente(true, *cli, cuentaCli, MMain::ConexionContaEmisor,
                                           MMain::ConexionContaEmisor, QStringLiteral("1"), QStringLiteral("S"),
                                           DigitosCta, false, false);
    };
    if (!cuentasVistas_.contains(cuentaCli) && !ModTrasContaBrelt::ExisteCuenta(cuentaCli) && !traspasa()) {
      // No box, but the invoice window shows why the invoice was not posted.
      AnotaErrorContable(std::int16_t(dec.ejer), dec.serie, dec.numero,
                         "El Código contable: " + cuentaCli + " del cliente: " + cv.cod.trimmed() +
                             " tiene distinto Nivel que la empresa.",
                         EnGastos);
      return;
    }
    cuentasVistas_.insert(cuentaCli);
    // The series' data once per series.
    if (serieVista_ != dec.serie || !serieLeida_) {
      serieLeida_ = true;
      serieVista_ = dec.serie;
      rectVista_ = tipoSerie(dec.serie, ejercicio()) == QLatin1String("R") ? QStringLiteral("S") : QStringLiteral("N");
      centroVisto_ = PorCentros ? CentroSerie(dec.serie) : QString();
    }
    rect = rectVista_;
    centro = ("000" + centroVisto_).right(3);
  } else {
    tipoVenta = !texto(f, QStringLiteral("Fac_TVenta")).isEmpty();
  }
  cli.reset();

  c.NumDuderea = (dec.serie + "/" + QString::number(dec.numero)).trimmed();
  c.FecDuderea = fecha(f, QStringLiteral("fac_fec"));
  const QString clave = claveAsiento(c.NumDuderea, c.FecDuderea);
  if (!conAsiento_ || conAsiento_->contains(clave)) {
    // The earlier entry is looked for in the year this one goes to and in
    // the working year: an invoice dated before the start of a split year
    // went into the year before.
    const QString trabajo = MMain::Ejercicio;
    QStringList anios{trabajo};
    if (esConta) {
      const QString delAsiento = EjercicioAsiento(c.FecDuderea, EjercicioPartido, FecIniEjer, FecFinEjer).trimmed();
      if (!delAsiento.isEmpty() && delAsiento != trabajo.trimmed()) anios.prepend(delAsiento);
    }
    struct Vuelve {
      QString anio;
      ~Vuelve() { MMain::Ejercicio = anio; }
    } vuelve{trabajo};
    for (const QString& anio : anios) {
      MMain::Ejercicio = anio;
      ModTrasContaBrelt::BorraAsientosDuderea(
          c.NumDuderea, c.FecDuderea, EsCompra(),
          [&conta, this](const QString& condicion, const QString& aplicacion, std::int32_t empresa,
                         std::int32_t asiento, const QString& tipoVencim) {
            ultimoAsiento_.clear();  // the deletion may change the journal's numbers
            ClsDiario b;
            b.UsaConexion(conta);
            QString cond = condicion, cartera = tipoVencim;
            std::int32_t a = asiento;
            b.BorradoTraspasoFac(cond, aplicacion, empresa, a, cartera);
            b.Confirma();
          },
          c.NifCliente, TApli, TEmpCon);
    }
  }

  const double totBase = sumaBases(f);
  const bool tasas = numero(f, QStringLiteral("Fac_Rec")) != 0 && MMain::ControlTasas == QLatin1String("S");
  if (esConta) {
    c.CtaCliente = texto(f, QStringLiteral("Cli_ccta")).trimmed();
    c.EjerAsiento = EjercicioAsiento(c.FecDuderea, EjercicioPartido, FecIniEjer, FecFinEjer);
    c.TotBase = totBase;
    c.TotSuplidos = tasas ? numero(f, QStringLiteral("Fac_Rec")) : ClsContabilizaF::SuplidosDeLineas(f);
    c.TotRecargo = tasas ? 0 : numero(f, QStringLiteral("Fac_Rec"));
    c.TotDto = TorRCom::Redondea(numero(f, QStringLiteral("fac_dto")), 2);
    c.TotCuota = TorRCom::Redondea(sumaCuotas(f), 2);
    c.TotRetencion = numero(f, QStringLiteral("Fac_Ret"));
    c.DesAsiento = (proveedor ? "S/FRA.- " : "N/FRA.- ") + c.NumDuderea;
    c.TipoFpa = QStringLiteral("C");
    c.CtaContrapartida = proveedor ? TCtaGtos : TCtaVtas;
    c.CtaSuplidos = proveedor ? QString(QStringLiteral("555") + QString(DigitosCta, '0')).left(DigitosCta) : TCtaTasas;
    c.CtaRetencion = TCtaRet;
    if (proveedor) {
      c.ClaveRetencion = TClRet;
      c.SubClaveRetencion = (TClRet == QLatin1String("G") || TClRet == QLatin1String("H")) ? TSubClRet : QString();
    } else {
      c.ClaveRetencion = c.CtaContrapartida.startsWith(QLatin1String("752")) ? QStringLiteral("A") : QStringLiteral("E");
    }
    c.CtaCobro = TCtaCobro;
    if (TCtaTasas.contains('?')) c.CtaSuplidos = TCtaTasas.left(3) + c.CtaCliente.mid(3);
    if (const MayorVisto* may = mayorVisto(c.CtaCliente)) {
      const QString contra = may->contra.trimmed();
      if (!contra.isEmpty() && contra.startsWith(proveedor ? '6' : '7')) c.CtaContrapartida = contra;
      const QString cobro = may->cobro.trimmed();
      if (!cobro.isEmpty()) c.CtaCobro = cobro;
      const QString clave = may->c190.trimmed();
      if (!clave.isEmpty()) {
        c.ClaveRetencion = clave;
        if (clave != QLatin1String("G") && clave != QLatin1String("H")) c.SubClaveRetencion.clear();
        else if (!may->subcla.trimmed().isEmpty()) c.SubClaveRetencion = may->subcla.trimmed();
      }
      c.FormaPago = QString::number(qint64(may->fpago));
      if (c.TituloCuenta.trimmed().isEmpty()) c.TituloCuenta = may->titulo;
      TipoFormaPago(c.FormaPago, c.TipoFpa);
    }
  } else {
    QString tiva;
    db::RecordsetPtr cli2;
    AbreCliente(cli2, std::int32_t(numero(f, QStringLiteral("Cli_cod"))),
                std::uint8_t(numero(f, QStringLiteral("Cli_NDirCli"))));
    c.CtaCliente = BuscaCuentaCliente(*cli2);
    if (c.CtaCliente.isEmpty()) return;
    c.NifCliente = texto(*cli2, QStringLiteral("Cli_Nif")).left(15);
    c.RetCliente = texto(*cli2, QStringLiteral("Cli_Ret"));
    c.TituloCuenta = texto(*cli2, QStringLiteral("NomCli"));
    cli2.reset();
    c.EjerAsiento = MMain::Ejercicio;
    c.TotBase = TorRCom::Redondea(totBase, 2);
    c.TotDto = TorRCom::Redondea(numero(f, QStringLiteral("fac_dto")), 2);
    c.TotRecargo = 0;
    if (tasas) {
      c.TotSuplidos = TorRCom::Redondea(numero(f, QStringLiteral("Fac_Rec")), 2);
    } else {
      c.TotSuplidos = ClsContabilizaF::SuplidosDeLineas(f);
      c.TotRecargo = TorRCom::Redondea(numero(f, QStringLiteral("Fac_Rec")), 2);
    }
    c.TotCuota = TorRCom::Redondea(sumaCuotas(f), 2);
    c.TotRetencion = TorRCom::Redondea(numero(f, QStringLiteral("Fac_Ret")), 2);
    c.DesAsiento = (proveedor ? "S/FRA.- " : "N/FRA.- ") + c.NumDuderea;
    c.TipoFpa = QStringLiteral("C");
    const int l = int(c.CtaCliente.size());
    c.CtaContrapartida = proveedor ? TCtaGtos : TCtaVtas;
    c.CtaRetencion = proveedor ? "4751" + QString(qMax(0, l - 4), '0') : "473" + QString(qMax(0, l - 3), '0');
    c.CtaSuplidos = "855" + QString(qMax(0, l - 3), '0');
    c.ClaveRetencion = QStringLiteral("B");
    c.CtaCobro = "570" + QString(qMax(0, l - 3), '0');
    if (const MayorVisto* may = mayorVisto(c.CtaCliente)) {
      const QString contra = may->contra.trimmed();
      if (!contra.isEmpty() && contra.startsWith(proveedor ? '6' : '7')) c.CtaContrapartida = contra;
      if (!may->cobro.trimmed().isEmpty()) c.CtaCobro = may->cobro.trimmed();
      if (!may->c190.isEmpty()) c.ClaveRetencion = may->c190;
      // A payment form or a title left empty reads as 0 and empty.
      c.FormaPago = QString::number(qint64(may->fpago));
      c.TituloCuenta = may->titulo;
      c.NDirCliente = std::uint8_t(may->ndir);
      TipoFormaPago(c.FormaPago, c.TipoFpa);
    }
    if (c.CtaContrapartida.startsWith(QLatin1String("752"))) c.ClaveRetencion = QStringLiteral("A");
    if (proveedor && tipoIva == QLatin1String("4")) {
      c.ClaveRetencion = TClRet;
      c.SubClaveRetencion = (TClRet == QLatin1String("G") || TClRet == QLatin1String("H")) ? TSubClRet : QString();
    }
  }

  // The client's line is the total the invoice was issued with, under every
  // option of the set-up. A header whose stored parts do not add up to it
  // (formed before the line amounts were kept at the company's decimals) is
  // not formed again: the difference goes on the outlays account, so the
  // entry balances at the stored total, and the summary names the invoice.
  diferenciaPendiente_.clear();
  if (f.fieldIndex(QStringLiteral("Fac_tot")) >= 0 && !f.value(QStringLiteral("Fac_tot")).isNull()) {
    const auto R2 = [](double v) { return TorRCom::Redondea(v, 2); };
    const double partes = R2(c.TotBase) + R2(c.TotCuota) + R2(c.TotRecargo) - R2(c.TotRetencion) + R2(c.TotSuplidos);
    const long long diferencia = DiferenciaConTotal(numero(f, QStringLiteral("Fac_tot")), c.TotBase, c.TotCuota,
                                                    c.TotRecargo, c.TotRetencion, c.TotSuplidos);
    if (diferencia != 0) {
      if (esConta && c.CtaSuplidos.isEmpty()) c.CtaSuplidos = "555" + QString(qMax(0, int(DigitosCta) - 3), '0');
      c.Diferencia = double(diferencia) / 100;
      const auto euros = [](double v) { return QLocale(QLocale::Spanish).toString(v, 'f', 2); };
      diferenciaPendiente_ = c.NumDuderea + ": total " + euros(numero(f, QStringLiteral("Fac_tot"))) +
                             ", sus importes suman " + euros(partes) + "; la diferencia de " +
                             euros(double(diferencia) / 100) + " va a la cuenta " + c.CtaSuplidos.trimmed() + ".";
    }
  }

  const int ejerAsiento = c.EjerAsiento.trimmed().toInt();
  EjercicioDelAsiento ejer(c);
  ClsDiario d;
  d.UsaConexion(conta);
  d.PlanAmortizable = &planAmortizable_;
  d.UltimoAsiento = &ultimoAsiento_;
  d.MuestraFallos = false;
  d.ApuntesEnCola = true;
  d.NumeracionBloqueada(true);
  // The run's savepoint for this invoice is gone back to whenever the
  // invoice is not marked posted.
  d.AmbitoDelLlamador(true);
  d.Fecha = c.FecDuderea;
  d.CriCP = CriterioCajaTraspaso ? QStringLiteral("Z") : QString();
  if (esConta) {
    AsignaClavesSII(f, d, tipoIva, rect);
    if (PorCentros) d.Centro = centro;
  } else {
    d.Centro = dec.actividad;
  }
  d.Intra.clear();
  d.PaisNif = QStringLiteral("ES");
  if (tipoVenta) {
    d.Intra = texto(f, QStringLiteral("Fac_TVenta"));
    d.PaisNif = texto(f, QStringLiteral("Dir_Pais"));
  }
  d.CliNif = c.NifCliente;
  d.Ndir = c.NDirCliente;
  d.FPago = std::uint8_t(c.FormaPago.trimmed().toInt());
  d.Tipo_Fpa = c.TipoFpa;
  d.Duderea = c.NumDuderea;
  d.CtaPago = c.CtaCobro;
  d.AnotaCob = QStringLiteral("N");
  d.CobroEfec = QStringLiteral("N");
  d.EjerEfec = 0;
  d.Efectivo.clear();
  const QString caja = (QStringLiteral("570") + QString(11, '0')).left(DigitosCta);
  const bool cobroFecha = (!fechaVacia(FecCobro) || AnotaCobro) && !TCtaCobro.isEmpty();
  if (c.TipoFpa == QLatin1String("A")) {
    d.AnotaCob = QStringLiteral("V");
    if (esConta && c.CtaCobro.isEmpty() && CriterioCajaTraspaso) {
      c.CtaCobro = caja;
      d.Pagofecha = c.FecDuderea;
    }
  } else if (c.TipoFpa == QLatin1String("C")) {
    if (cobroFecha) {
      d.AnotaCob = QStringLiteral("S");
      if (c.CtaCobro.startsWith(QLatin1String("570"))) {
        d.CobroEfec = QStringLiteral("S");
        d.Efectivo = QStringLiteral("S");
        d.EjerEfec = std::int16_t(esConta ? ejerAsiento : ejercicio());
      }
      d.Pagofecha = esConta && AnotaCobro ? c.FecDuderea : FecCobro;
    } else if (CriterioCajaTraspaso) {
      d.AnotaCob = QStringLiteral("S");
      d.EjerEfec = std::int16_t(esConta ? ejerAsiento : ejercicio());
      d.CobroEfec = QStringLiteral("S");
      d.Efectivo = QStringLiteral("S");
      c.CtaCobro = caja;
      d.Pagofecha = c.FecDuderea;
    }
  } else if (!esConta) {
    d.AnotaCob = QStringLiteral("N");
  }
  if (esConta) {
    if (d.CtaPago.isEmpty() && !c.CtaCobro.isEmpty()) d.CtaPago = c.CtaCobro;
    if (c.CtaSuplidos.isEmpty()) c.CtaSuplidos = "555" + QString(qMax(0, int(DigitosCta) - 3), '0');
  }
  if (conAsiento_) conAsiento_->insert(clave);
  // The entry's lines go without waiting for each answer; their answers
  // are read before the entry is checked. A refused line ends the run
  // named as the line's, wherever its answer was read.
  try {
    GrabaApuntesDuderea(c, f, rect, tipoIva, TDesVtas, d, TDesTasas, esConta ? regimen : dec.regimen,
                        esConta ? QStringLiteral("C") : QStringLiteral("O"), 0, QString());
    d.LeeApuntes();
    if (GanchosTraspaso().TrasAsiento) GanchosTraspaso().TrasAsiento(c.NumDuderea);
    if (CriterioCajaTraspaso) {
      if (c.TipoFpa != QLatin1String("C") || (esConta ? c.CtaCobro.isEmpty() : TCtaCobro.isEmpty())) {
        if (!esConta) d.Subcta = c.CtaCliente;
        d.GrabaApunteCriterioCaja(QStringLiteral("C"));
      } else {
        if (!esConta && c.CtaCobro.startsWith(QLatin1String("570"))) {
          d.CobroEfec = QStringLiteral("S");
          d.Efectivo = QStringLiteral("S");
          d.EjerEfec = std::int16_t(ejercicio());
        }
        AnotaCobroCriterioCaja(c, d, QStringLiteral("C"));
      }
    } else if (c.TipoFpa == QLatin1String("A")) {
      AnotaCobroDuderea(c, false, d);
    } else if (c.TipoFpa == QLatin1String("C") && cobroFecha) {
      AnotaCobroDuderea(c, true, d);
    }
    d.LeeApuntes();
  } catch (const db::Error&) {
    d.LeeApuntes();
    throw;
  }
  if (!ConfirmaAsientoDuderea(d, dec.ejer, dec.serie, dec.numero)) return;
  ladoEmpresa_.push_back({true, dec.ejer, dec.serie, dec.numero, QStringLiteral("I"), {}});
}
