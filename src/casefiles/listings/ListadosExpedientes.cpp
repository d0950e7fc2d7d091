#include "casefiles/listings/ListadosExpedientes.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"
#include "ui/pickers/ElegirCodigos.h"
#include "reports/Report.h"

#include <QLineEdit>
#include <map>

namespace casefiles::listados_exp {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
QString n(std::int32_t v) { return QString::number(v); }
void aviso(const QString& t) { listados::Aviso(t); }
// "-1" is the pickers' "closed without a choice".
QString limpia(const QString& r) { return r == QLatin1String("-1") ? QString() : r.trimmed(); }
QString conCampo(const QString& t, const std::function<QString(QObject*)>& f) {
  QLineEdit campo;
  campo.setText(t);
  return limpia(f(&campo));
}
// A day range as the statements take it: from the first day, up to the end of the last.
QString entreDias(const QString& col, const QDate& a, const QDate& b) {
  return col + " >= " + db::dateLiteral(a) + " AND " + col + " < " + db::dateLiteral(b.addDays(1));
}
QString entre(const QString& col, const std::array<std::int32_t, 2>& v) {
  return col + " BETWEEN " + n(v[0]) + " AND " + n(v[1]);
}
int filas(const QString& tabla) {
  auto rs = MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM " + tabla);
  return rs->eof() ? 0 : rs->value(0).toInt();
}
int anio() { return MMain::Ejercicio.toInt() > 0 ? MMain::Ejercicio.toInt() : QDate::currentDate().year(); }
QString nombre(const QString& alias) { return ComunF::NombreCompletoSql(QString(), alias); }
QString joinDirCon(const QString& clientes, const QString& alias) {
  return " INNER JOIN Rakoval.dbo.DirCon " + alias + " ON " + clientes + ".Cli_Nif = " + alias + ".dir_nif AND " +
         clientes + ".Cli_NDirCli = " + alias + ".dir_ndir ";
}
bool imprime(const QString& tabla, const QString& informe, bool preliminar, QWidget* padre) {
  return listados::Imprime()(tabla, informe, preliminar, padre, QString());
}
void progreso(bool activo, const QString& texto) {
  try {
    RutComu::MuestraProgreso(activo, texto, false);
  } catch (...) {
  }
}
}  // namespace

Selectores& Ganchos() {
  static Selectores s{
      [](const QString& t) {
        QString c = t;
        return limpia(ComunF::EligeColaborador(c, nullptr, false, {}));
      },
      [](const QString& t) {
        QString c = t;
        return limpia(ComunF::EligeCliente(c, nullptr, false, {}, {}, false, {}));
      },
      [](const QString& t) { return conCampo(t, [](QObject* c) { return ComunF::EligeEmpleado(c, false); }); },
      [](const QString& t) {
        return conCampo(t, [](QObject* c) {
          std::uint8_t tipo = 0;
          return ComunF::EligeGestion(c, false, tipo, false, false);
        });
      },
      [](const QString& t) {
        return conCampo(t, [](QObject* c) { return ComunF::EligeConceptoExpediente(c, false); });
      }};
  return s;
}

bool ValidaCodigo(const std::function<QString(const QString&)>& elige, QString& texto) {
  if (listados::Numero(texto)) return true;
  texto = elige ? elige(texto.trimmed()) : QString();
  return !texto.trimmed().isEmpty();
}

bool ValidaGestion(QString& texto) {
  const QString t = texto.trimmed();
  if (listados::Numero(t) || (t.size() >= 4 && !ElegirCodigos::EsNumerico(t))) return true;
  return ValidaCodigo(Ganchos().Gestion, texto);
}

namespace {
int& llamadasFoco() {
  static int n = 0;
  return n;
}
}  // namespace

std::function<void()>& FocoFrmexpe() {
  // Stand-in until the case-file window exists: it only counts.
  static std::function<void()> f = [] { ++llamadasFoco(); };
  return f;
}
int LlamadasFocoFrmexpe() { return llamadasFoco(); }

bool LeeNumeros(std::vector<Limite*> limites) {
  for (Limite* l : limites) {
    std::array<std::int32_t, 2> v{};
    if (!listados::LeeLimites({{l->nombre, &l->textos, &v}})) return false;
    l->valores = v;
  }
  return true;
}

QDate FechaNoNula(const QDate& fecha) { return fecha.isValid() ? fecha : db::emptyDate(); }

namespace {
QString casoEstado(const QString& col, const QStringList& textos) {
  QString s = "(CASE";
  for (int i = 0; i < 8; ++i) s += " WHEN " + col + " = " + n(i) + " THEN " + db::quote(textos[i]);
  return s + " ELSE " + db::quote(textos[8]) + " END)";
}
}  // namespace

QString EstadoMayusculasSql() {
  return casoEstado("Expedien.Exp_est", {"EN CURSO", "P DUDEREAR", "LIQUIDADO", "P DOCUMENTACION", "IMPEDIMENTO",
                                         "ANULADOS", "Document. en Admon", "DISPENSADO", "FIN INDETERMINADO"});
}

QString EstadoTotalesSql() {
  return casoEstado("Expedien.Exp_est", {"En curso", "Pend Duderear", "Liquidado", "Pend Docum", "Impedimento",
                                         "Anulados", "Doc. en Admon.", "Dispensado", "Fin Indeterminado"});
}

// ---- FrmLEstGes ----------------------------------------------------------------

const QStringList& EstGes::Estados() {
  static const QStringList l{u("0 - En curso."),         u("1 - Pendiente Duderear."), u("2 - Liquidado"),
                             u("3 - Pend. Documentación"), u("4 - Impedimento "),       u("5 - Anulados"),
                             u("6 - Document. en Admon"),  u("7 - Dispensado"),          u("8 - Fin Indeterminado"),
                             u("9 - Todos")};
  return l;
}
QString EstGes::TablaResumen() { return listados::TablaTrabajo(QStringLiteral("LEstGes")); }
QString EstGes::TablaDesglose() { return listados::TablaTrabajo(QStringLiteral("LEstDGes")); }

EstGes::EstGes(const QDate& hoy) : FIni(hoy), FFin(hoy) {}

void EstGes::ClickDesglose() { estado = chkDesglose ? 0 : 9; }

bool EstGes::ValidaCampos(int campo, bool todos) {
  foco = Ninguno;
  QString* campos[] = {&TIni, &TFin, &txtGesIni, &txtGesFin};
  for (int i = 1; i <= 4; ++i) {
    if (!todos && campo != i) continue;
    const bool ok = i <= 2 ? ValidaCodigo(Ganchos().Colaborador, *campos[i - 1]) : ValidaGestion(*campos[i - 1]);
    if (!ok) {
      foco = i == 1 ? TIniF : i == 2 ? TFinF : i == 3 ? GesIniF : GesFinF;
      return false;
    }
  }
  if (!todos) return true;
  const auto a = listados::Numero(TIni), b = listados::Numero(TFin);
  if (a && b && *b < *a) {
    aviso(u("El Nº de Colaborador final Es Inferior al Colaborador Inicial"));
    TFin.clear();
    foco = TFinF;
    return false;
  }
  if (FechaNoNula(FFin) < FechaNoNula(FIni)) {
    aviso(u("La Fecha Inicial no puede ser superior a la Final"));
    foco = FIniF;
    return false;
  }
  const auto g1 = listados::Numero(txtGesIni), g2 = listados::Numero(txtGesFin);
  if (g1 && g2 && *g1 > *g2) {
    aviso(u("La Gestión Inicial no puede ser superior a la Final"));
    foco = GesIniF;
    return false;
  }
  return true;
}

int EstGes::Construye() {
  Limite col{u("Colaborador"), {TIni, TFin}}, ges{u("Gestión"), {txtGesIni, txtGesFin}};
  if (!LeeNumeros({&col, &ges})) return -1;
  const QDate f0 = FechaNoNula(FIni), f1 = FechaNoNula(FFin);
  progreso(true, u("Obteniendo Datos de Gestiones"));
  const QString desde =
      " FROM Expedien LEFT JOIN linexp ON Expedien.Exp_num = linexp.Exp_num"
      " LEFT JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod"
      " INNER JOIN Clientes ON Expedien.Exp_age = Clientes.Cli_cod" +
      joinDirCon("Clientes", "DirCon") + " WHERE " + entreDias("Expedien.Exp_ini", f0, f1) + " AND " +
      entre("Clientes.Cli_cod", col.valores);
  const QString tieneGes = " HAVING " + entre("Expedien.Exp_ges", ges.valores);
  int resultado = 0;
  db::Connection& c = MMain::ConexionBDEmpresa();
  if (chkDesglose) {
    const QString t = TablaDesglose();
    const QString est = estado >= 0 && estado <= 8 ? " AND Expedien.Exp_est = " + n(estado) : QString();
    listados::LlenaTabla(t, "SELECT Expedien.Exp_num AS Exp_num, Expedien.Exp_ges AS Exp_ges, Gestiones.Ges_des AS "
                            "Ges_des, Clientes.Cli_cod AS CodAge, " +
                                nombre("DirCon") + " AS NomAge, Expedien.Exp_est AS Exp_est, " +
                                EstadoMayusculasSql() +
                                " AS Estado, Expedien.Exp_ini AS Exp_ini, Expedien.Exp_fin AS Exp_fin, "
                                "SUM(linexp.Lin_limp) AS Honorarios, SUM(linexp.Lin_tasa) AS Tasas, CAST(0 AS INT) "
                                "AS NGes" +
                                desde + est +
                                " GROUP BY Expedien.Exp_num, Expedien.Exp_ges, Gestiones.Ges_des, Clientes.Cli_cod, " +
                                nombre("DirCon") +
                                ", Expedien.Exp_est, Expedien.Exp_ini, Expedien.Exp_fin" + tieneGes);
    resultado = filas(t);
  } else {
    const QString t = TablaResumen();
    listados::LlenaTabla(t, "SELECT Expedien.Exp_ges AS Exp_ges, Gestiones.Ges_des AS Ges_des, Clientes.Cli_cod AS "
                            "CodAge, " +
                                nombre("DirCon") +
                                " AS NomAge, SUM(linexp.Lin_limp) AS Honorarios, SUM(linexp.Lin_tasa) AS Tasas, "
                                "CAST(0 AS INT) AS NGes" +
                                desde + " GROUP BY Expedien.Exp_ges, Gestiones.Ges_des, Clientes.Cli_cod, " +
                                nombre("DirCon") + tieneGes);
    // The case files of each collaborator and procedure, counted once
    // whatever their lines; the counts of one run are written together.
    auto cuenta = c.query("SELECT COUNT(Exp_num) AS NGes, Exp_age AS CodAge, Exp_ges FROM Expedien WHERE " +
                          entreDias("Exp_ini", f0, f1) + " AND " + entre("Exp_age", col.valores) +
                          " GROUP BY Exp_age, Exp_ges HAVING " + entre("Exp_ges", ges.valores) +
                          " ORDER BY Exp_age, Exp_ges");
    resultado = int(cuenta->recordCount());
    if (resultado > 0) {
      db::Transaction tr(c);
      for (cuenta->moveFirst(); !cuenta->eof(); cuenta->moveNext())
        c.execute("UPDATE " + t + " SET NGes = ? WHERE Exp_ges = ? AND CodAge = ?",
                  {cuenta->value(0).toInt(), cuenta->value(2), cuenta->value(1)});
      tr.commit();
    }
  }
  progreso(false, {});
  if (resultado == 0) aviso(u("No hay datos que cumplan la condición"));
  return resultado;
}

bool EstGes::Listar(bool preliminar, QWidget* padre) {
  if (!ValidaCampos(0, true)) return false;
  int r = -1;
  try {
    r = Construye();
  } catch (const std::exception& e) {
    progreso(false, {});
    listados::ErrorBaseDatos(e);
    foco = TIniF;
    return false;
  }
  foco = TIniF;
  if (r <= 0) return false;
  listados::VaciaFormulas();
  listados::AnadeFormula("empresa", listados::FormulaEmpresa());
  listados::AnadeFormula("MesIni", FechaNoNula(FIni).toString("MM"));
  listados::AnadeFormula("MesfIn", FechaNoNula(FFin).toString("MM"));
  return chkDesglose ? imprime(TablaDesglose(), "LEstDGesSql.rpt", preliminar, padre)
                     : imprime(TablaResumen(), "LEstGesSql.rpt", preliminar, padre);
}

// ---- Frmlexpest ------------------------------------------------------------------

const QStringList& ExpEst::Estados() {
  static const QStringList l{u("0 - En curso."),          u("1 - Pendiente Duderear."), u("2 - Liquidado"),
                             u("3 - Pend. Documentación"), u("4 - Impedimento "),       u("5 - Anulados"),
                             u("6 - Document. en Admon"),  u("7 - Dispensado"),          u("8 - Fin Indeterminado"),
                             u("9 - En Curso/Docum. Admon"), u("10 - Todos")};
  return l;
}
QString ExpEst::Tabla() { return listados::TablaTrabajo(QStringLiteral("LexpEst")); }

QString ExpEst::CondicionEstado(const QString& item) {
  if (item.startsWith(QLatin1String("10"))) return {};
  if (item.startsWith('9')) return QStringLiteral("Expedien.Exp_est IN (0, 6)");
  return "Expedien.Exp_est = " + n(item.left(1).toInt());
}

ExpEst::ExpEst() {
  const int a = anio();
  Txtfec0 = Txtfec2 = QDate(a, 1, 1);
  Txtfec1 = Txtfec3 = QDate(a, 12, 31);
  SigueEstado();
}

bool ExpEst::chkEstadoActivo() const {
  return estado >= 0 && estado < Estados().size() && Estados()[estado].toUpper().contains("TODOS");
}
void ExpEst::SigueEstado() { chkEstado = chkEstadoActivo(); }

bool ExpEst::ValidaCampos(int campo, bool todos) {
  foco = Ninguno;
  QString* campos[] = {&Txtage1, &Txtage2, &txtGesIni, &txtGesFin};
  for (int i = 1; i <= 4; ++i) {
    if (!todos && campo != i) continue;
    const bool ok = i <= 2 ? ValidaCodigo(Ganchos().Colaborador, *campos[i - 1]) : ValidaGestion(*campos[i - 1]);
    if (!ok) {
      foco = i == 1 ? Age1F : i == 2 ? Age2F : i == 3 ? GesIniF : GesFinF;
      return false;
    }
  }
  if (todos && (estado < 0 || estado >= Estados().size())) {
    aviso(u("Debe elegir el estado del expediente."));
    foco = LstestF;
    return false;
  }
  return true;
}

std::array<QString, 2> ExpEst::FechasLineas() const {
  if (Chklineas)
    return {FechaNoNula(Txtfec2).toString("dd/MM/yyyy"), FechaNoNula(Txtfec3).toString("dd/MM/yyyy")};
  return {QStringLiteral("01/01/1990"), "31/12/" + n(anio() + 10)};
}

QString ExpEst::Informe() const {
  return chkEstado ? QStringLiteral("LExpEstSql.rpt") : QStringLiteral("LExpEstSqlOrd.rpt");
}

int ExpEst::Construye() {
  // An empty case-number or date bound takes its default.
  const int a = anio();
  Limite num{u("Expediente"),
             {Txtnum0.trimmed().isEmpty() ? QStringLiteral("1") : Txtnum0,
              Txtnum1.trimmed().isEmpty() ? QStringLiteral("999999999") : Txtnum1}};
  Limite age{u("Agente"), {Txtage1, Txtage2}}, ges{u("Gestión"), {txtGesIni, txtGesFin}};
  if (!LeeNumeros({&num, &age, &ges})) return -1;
  const QDate f0 = Txtfec0.isValid() ? Txtfec0 : QDate(a, 1, 1);
  const QDate f1 = Txtfec1.isValid() ? Txtfec1 : QDate(a, 12, 31);
  const bool asesoria = MMain::TipoExpediente == QLatin1String("A");
  const auto lineas = FechasLineas();
  const QString cond = estado >= 0 && estado < Estados().size() ? CondicionEstado(Estados()[estado]) : QString();
  const QString texto = [](const QString& v) { return "CAST(" + db::quote(v) + " AS NVARCHAR(10))"; }(lineas[0]);
  const QString textoF = "CAST(" + db::quote(lineas[1]) + " AS NVARCHAR(10))";
  const QString nfac = "(CASE WHEN Expedien.Exp_nfac IS NULL OR LTRIM(RTRIM(Expedien.Exp_nfac)) IN ('', '0') THEN '' "
                       "ELSE " +
                       db::concat({"Expedien.Exp_Serie", "' - '", "Expedien.Exp_nfac"}) + " END)";
  listados::LlenaTabla(
      Tabla(), "SELECT Expedien.Exp_num AS Exp_num, Expedien.Exp_des AS Exp_des, Expedien.Exp_ref AS Exp_ref, " +
                   QString(asesoria ? "CAST(' ' AS NVARCHAR(20)) AS Ref_mar, CAST(' ' AS NVARCHAR(65)) AS Ref_ModTipo"
                                    : "Referen.Ref_mar AS Ref_mar, Referen.Ref_ModTipo AS Ref_ModTipo") +
                   ", " + nombre("DirCon") + " AS Cli_Nom, " + nombre("Dir_1") +
                   " AS Agente, Gestiones.Ges_des AS ges_des, Expedien.Exp_ini AS exp_ini, Expedien.Exp_est AS "
                   "Exp_est, (CASE WHEN YEAR(Expedien.Exp_FPres) <= 1900 THEN NULL ELSE Expedien.Exp_FPres END) AS "
                   "Exp_FPres, " +
                   texto + " AS FecLI, " + textoF + " AS FecLF, " + nfac +
                   " AS NFac, CAST(NULL AS NTEXT) AS Lineas, Notas.Not_tex AS Notas FROM Expedien" +
                   QString(asesoria ? "" : " INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod") +
                   " LEFT JOIN Notas ON Notas.Exp_num = Expedien.Exp_num" +
                   " INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod" + joinDirCon("Clientes", "DirCon") +
                   "INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod"
                   " INNER JOIN Clientes Clientes_1 ON Expedien.Exp_age = Clientes_1.Cli_cod" +
                   joinDirCon("Clientes_1", "Dir_1") + "WHERE " + entre("Expedien.Exp_num", num.valores) + " AND " +
                   entre("Expedien.Exp_age", age.valores) + " AND " + entreDias("Expedien.Exp_ini", f0, f1) +
                   " AND " + entre("Expedien.Exp_ges", ges.valores) + (cond.isEmpty() ? QString() : " AND " + cond));
  if (Chklineas) PonLineas(QDate::fromString(lineas[0], "dd/MM/yyyy"), QDate::fromString(lineas[1], "dd/MM/yyyy"));
  return filas(Tabla());
}

// The lines of each listed case file dated within the range, one a line of
// the text: its day, its description and its amount.
void ExpEst::PonLineas(const QDate& desde, const QDate& hasta) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  std::map<std::int32_t, QStringList> lineas;
  for (auto rs = c.query("SELECT LinExp.Exp_num, LinExp.Lin_lfec, LinExp.Lin_ldes, LinExp.Lin_limp FROM LinExp "
                         "INNER JOIN " + Tabla() + " T ON T.Exp_num = LinExp.Exp_num WHERE " +
                         entreDias("LinExp.Lin_lfec", desde, hasta) + " ORDER BY LinExp.Exp_num, LinExp.Lin_lin");
       !rs->eof(); rs->moveNext())
    lineas[rs->value(0).toInt()] << (reports::formatValue(rs->value(1), "dd/mm/yyyy") + "   " +
                                     rs->value(2).toString().trimmed() + "   " +
                                     reports::formatValue(rs->value(3).isNull() ? QVariant(0.0) : rs->value(3), "#,##0.00"));
  db::Transaction t(c);
  for (const auto& [num, l] : lineas)
    c.execute("UPDATE " + Tabla() + " SET Lineas = ? WHERE Exp_num = ?", {l.join('\n'), num});
  t.commit();
}

bool ExpEst::Listar(bool preliminar, QWidget* padre) {
  if (!ValidaCampos(0, true)) return false;
  Desactiva = !preliminar;
  progreso(true, u("Obteniendo datos espere ...."));
  try {
    if (Construye() < 0) {
      progreso(false, {});
      return false;
    }
  } catch (const std::exception& e) {
    progreso(false, {});
    listados::ErrorBaseDatos(e);
    return false;
  }
  foco = Txtnum0F;
  listados::VaciaFormulas();
  auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
  listados::AnadeFormula("empresa", listados::FormulaEmpresa());
  listados::AnadeFormula("ConAge", sn(chkAgente));
  listados::AnadeFormula("ConVhe", sn(chkDatVeh));
  listados::AnadeFormula("ConFec", sn(ChkFec));
  listados::AnadeFormula("ConLin", sn(Chklineas));
  listados::AnadeFormula("ConNot", sn(Chknotas));
  listados::AnadeFormula("Estado", Estados()[estado].trimmed());
  progreso(false, {});
  return imprime(Tabla(), Informe(), preliminar, padre);
}

// ---- Frmltotexp -------------------------------------------------------------------

const QStringList& TotExp::Estados() {
  static const QStringList l{u("T - Todos"),     u("0 - En curso."),           u("1 - Pendiente Duderear."),
                             u("2 - Liquidado"), u("3 - Pend. Documentación"), u("4 - Impedimento "),
                             u("5 - Anulados"),  u("6 - Document. en Admon."),  u("7 - Dispensado"),
                             u("8 - Fin Indeterminado")};
  return l;
}
QString TotExp::TablaIntermedia() { return listados::TablaTrabajo(QStringLiteral("TLExp")); }
QString TotExp::Tabla() { return listados::TablaTrabajo(QStringLiteral("Totexp")); }

TotExp::TotExp() { ValoresIniciales(); }

void TotExp::ValoresIniciales() {
  const int a = anio();
  Txtnum0 = "1";
  Txtnum1 = "999999999";
  Txtfec0 = Txtfec2 = QDate(a, 1, 1);
  Txtfec1 = Txtfec3 = QDate(a, 12, 31);
  estado = 0;
  Txtage1 = "1";
  Txtage2 = "999999";
  txtCli1 = "1";
  txtCli2 = "999999";
  txtGesIni = "1";
  txtGesFin = "999";
  TxtConI = "1";
  TxtConF = "999";
  chkDesConce = false;
}

void TotExp::ClickAgrAge() {
  if (chkAgrAge) chkAgrCli = false;
}
void TotExp::ClickAgrCli() {
  if (chkAgrCli) chkAgrAge = false;
}

bool TotExp::ValidaCampo(int campo) {
  switch (campo) {
    case 1: return ValidaCodigo(Ganchos().Colaborador, Txtage1);
    case 2: return ValidaCodigo(Ganchos().Colaborador, Txtage2);
    case 3: return !chkDesConce || ValidaCodigo(Ganchos().ConceptoExp, TxtConI);
    case 4: return !chkDesConce || ValidaCodigo(Ganchos().ConceptoExp, TxtConF);
    case 5: return ValidaCodigo(Ganchos().Cliente, txtCli1);
    case 6: return ValidaCodigo(Ganchos().Cliente, txtCli2);
    case 7: return ValidaGestion(txtGesIni);
    case 8: return ValidaGestion(txtGesFin);
    default: return true;
  }
}

QString TotExp::Informe() const {
  // The agent grouping is looked at first.
  if (chkDesConce)
    return chkAgrAge ? QStringLiteral("lTExpAgeConSQL.rpt")
           : chkAgrCli ? QStringLiteral("lTExpCliConSQL.rpt")
                       : QStringLiteral("lTExpConSQL.rpt");
  return chkAgrAge ? QStringLiteral("lTExpAgeSQL.rpt")
         : chkAgrCli ? QStringLiteral("lTExpCliSQL.rpt")
                     : QStringLiteral("lTExpSQL.rpt");
}

// The case files both builds take, as FROM and WHERE; empty when a bound is
// no number (after its message).
static QString seleccionTotales(const TotExp& t, bool lineasInternas, Limite* con = nullptr) {
  Limite num{u("Expediente"), {t.Txtnum0, t.Txtnum1}}, age{u("Agente"), {t.Txtage1, t.Txtage2}},
      cli{u("Cliente"), {t.txtCli1, t.txtCli2}}, ges{u("Gestión"), {t.txtGesIni, t.txtGesFin}};
  std::vector<Limite*> l{&num, &age, &cli, &ges};
  if (con) l.push_back(con);
  if (!LeeNumeros(l)) return {};
  QString s = " FROM Expedien INNER JOIN Clientes ON Expedien.Exp_clic = Clientes.Cli_cod" +
              joinDirCon("Clientes", "DirCon") +
              "INNER JOIN Clientes Clientes_1 ON Expedien.Exp_age = Clientes_1.Cli_cod" +
              joinDirCon("Clientes_1", "Dir_1") +
              "LEFT JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod " +
              (lineasInternas ? "INNER" : "LEFT") + " JOIN linexp ON Expedien.Exp_num = linexp.Exp_num WHERE " +
              entre("Expedien.Exp_age", age.valores) + " AND " + entre("Expedien.Exp_cli", cli.valores) + " AND " +
              entre("Expedien.Exp_num", num.valores) + " AND Expedien.Exp_ini >= " +
              db::dateLiteral(FechaNoNula(t.Txtfec0)) + " AND " + entre("Expedien.Exp_ges", ges.valores) +
              " AND (Expedien.Exp_fin IS NULL OR Expedien.Exp_fin < " + db::dateLiteral(db::emptyDate().addDays(1)) +
              " OR Expedien.Exp_fin < " + db::dateLiteral(FechaNoNula(t.Txtfec1).addDays(1)) + ")";
  if (t.estado > 0) s += " AND Expedien.Exp_est = " + n(t.estado - 1);
  return s;
}

namespace {
QString comunesTotales() {
  return "Expedien.Exp_des AS Exp_des, " + EstadoTotalesSql() +
         " AS Estado, Clientes.Cli_cod AS Cli_cod, " + nombre("DirCon") +
         " AS Cli_Nom, Expedien.Exp_age AS Exp_age, COALESCE(Gestiones.Ges_des, '') AS ges_des, " + nombre("Dir_1") +
         " AS Age_Nom";
}
QString agrupaTotales() {
  return "Expedien.Exp_des, " + EstadoTotalesSql() + ", Clientes.Cli_cod, " + nombre("DirCon") +
         ", Expedien.Exp_age, COALESCE(Gestiones.Ges_des, ''), " + nombre("Dir_1");
}
}  // namespace

bool TotExp::GeneraTotales() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  try {
    const QString sel = seleccionTotales(*this, false);
    if (sel.isEmpty()) {
      c.execute("DROP TABLE IF EXISTS " + Tabla());
      return false;
    }
    listados::LlenaTabla(TablaIntermedia(),
                         "SELECT Expedien.Exp_num AS Exp_num, SUM(linexp.Lin_limp) AS Totimp, SUM(linexp.Lin_tasa) AS "
                         "Tottasa, " +
                             comunesTotales() + sel + " GROUP BY Expedien.Exp_num, " + agrupaTotales());
    const QString t = TablaIntermedia();
    listados::LlenaTabla(Tabla(), "SELECT " + t + ".Exp_num AS Exp_num, " + t + ".Totimp AS Totimp, " + t +
                                      ".Tottasa AS Tottasa, " + t +
                                      ".Exp_des AS Exp_des, COALESCE((SELECT SUM(COALESCE(Entregas.Ent_Importe, 0)) "
                                      "FROM Entregas WHERE Entregas.Ent_Exp = " +
                                      t + ".Exp_num), 0) AS TotEnt, " + t + ".Estado AS Estado, " + t +
                                      ".Cli_cod AS Cli_cod, " + t + ".Cli_Nom AS Cli_Nom, " + t +
                                      ".Exp_age AS Exp_age, " + t + ".ges_des AS ges_des, " + t +
                                      ".Age_Nom AS age_nom FROM " + t);
    return true;
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  // A failed build leaves nothing to print.
  try {
    c.execute("DROP TABLE IF EXISTS " + Tabla());
  } catch (...) {
  }
  return false;
}

bool TotExp::GeneraDesglose() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  try {
    Limite con{u("Concepto"), {TxtConI, TxtConF}};
    const QString sel = seleccionTotales(*this, true, &con);
    if (sel.isEmpty()) {
      c.execute("DROP TABLE IF EXISTS " + Tabla());
      return false;
    }
    listados::LlenaTabla(
        Tabla(), "SELECT Expedien.Exp_num AS Exp_num, linexp.Lin_lin AS Lin_lin, linexp.Lin_lfec AS Lin_lfec, "
                 "linexp.Lin_lcon AS Lin_lcon, linexp.Lin_ldes AS Lin_ldes, SUM(linexp.Lin_limp) AS Totimp, "
                 "SUM(linexp.Lin_tasa) AS Tottasa, " +
                     comunesTotales() + sel + " AND " + entre("linexp.Lin_lcon", con.valores) + " AND " +
                     entreDias("linexp.Lin_lfec", FechaNoNula(Txtfec2), FechaNoNula(Txtfec3)) +
                     " GROUP BY Expedien.Exp_num, linexp.Lin_lin, linexp.Lin_lfec, linexp.Lin_lcon, "
                     "linexp.Lin_ldes, " +
                     agrupaTotales());
    return true;
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  try {
    c.execute("DROP TABLE IF EXISTS " + Tabla());
  } catch (...) {
  }
  return false;
}

bool TotExp::Listar(bool preliminar, QWidget* padre) {
  const bool hecho = chkDesConce ? GeneraDesglose() : GeneraTotales();
  bool impreso = false;
  if (hecho) {
    const QString informe = Informe();
    listados::VaciaFormulas();
    if (preliminar) Desactiva = false;
    impreso = imprime(Tabla(), informe, preliminar, padre);
  }
  ValoresIniciales();
  return impreso;
}

// ---- frmLCtrTiempo ----------------------------------------------------------------

QString CtrTiempo::Tabla() { return listados::TablaTrabajo(QStringLiteral("LCtrTiempo")); }

CtrTiempo::Rotulos CtrTiempo::Textos() const {
  if (PorCliente())
    return {u("Control de tiempos de Clientes."), u("Cliente Inicial....."), u("Cliente Inicial."),
            u("Cliente Final......."), u("Cliente Final."), u("Agrupar por &Cliente")};
  return {u("Control de tiempos de Empleados."), u("Empleado Inicial...."), u("Empleado Inicial."),
          u("Empleado Final......"), u("Empleado Final."), u("Agrupar por &Empleado")};
}

CtrTiempo::CtrTiempo() { ValoresIniciales(); }

void CtrTiempo::ValoresIniciales() {
  const int a = anio();
  txtCliIni = "1";
  txtCliFin = "999999";
  txtExpeIni = "1";
  txtExpeFin = "999999";
  txtGesIni = "1";
  txtGesFin = "999";
  txtFecIni = Txtfec0 = QDate(a, 1, 1);
  txtFecFin = Txtfec1 = QDate(a, 12, 31);
  chkAgr = false;
}

bool CtrTiempo::ValidaCampos(int campo, bool todos) {
  foco = Ninguno;
  QString* campos[] = {&txtCliIni, &txtCliFin, &txtGesIni, &txtGesFin};
  const auto& persona = PorCliente() ? Ganchos().Cliente : Ganchos().Empleado;
  for (int i = 0; i < 4; ++i) {
    if (!todos && campo != i) continue;
    const bool ok = i < 2 ? ValidaCodigo(persona, *campos[i]) : ValidaGestion(*campos[i]);
    if (!ok) {
      foco = i == 0 ? CliIniF : i == 1 ? CliFinF : i == 2 ? GesIniF : GesFinF;
      return false;
    }
  }
  if (!todos) return true;
  auto menor = [](const QString& fin, const QString& ini) {
    const auto a = listados::Numero(ini), b = listados::Numero(fin);
    return a && b && *b < *a;
  };
  if (menor(txtCliFin, txtCliIni)) {
    aviso(PorCliente() ? u("El Código de Cliente final debe ser superior al del Cliente Inicial")
                       : u("El Código de Empleado final debe ser superior al del Empleado Inicial"));
    foco = CliIniF;
    return false;
  }
  if (FechaNoNula(txtFecIni) > FechaNoNula(txtFecFin)) {
    aviso(u("La Fecha Final debe ser superior a la Fecha Inicial"));
    foco = FecIniF;
    return false;
  }
  bool ok = true;
  if (menor(txtExpeFin, txtExpeIni)) {
    aviso(u("El expediente final debe ser superior al expediente Inicial"));
    foco = ExpeIniF;
    ok = false;
  }
  if (menor(txtGesFin, txtGesIni)) {
    aviso(u("El Código de la Gestión final debe ser superior al de la Gestión Inicial"));
    foco = GesIniF;
    ok = false;
  }
  return ok;
}

int CtrTiempo::Construye() {
  Limite per{PorCliente() ? u("Cliente") : u("Empleado"), {txtCliIni, txtCliFin}},
      exp{u("Expediente"), {txtExpeIni, txtExpeFin}}, ges{u("Gestión"), {txtGesIni, txtGesFin}};
  if (!LeeNumeros({&per, &exp, &ges})) return -1;
  const bool cli = PorCliente();
  const QString codigo = cli ? "Clientes.Cli_cod" : "Empleados.Emp_Cod";
  const QString nom = cli ? nombre("DirCon") : QStringLiteral("Empleados.Emp_Nom");
  QString desde = " FROM linexp INNER JOIN Expedien ON linexp.Exp_num = Expedien.Exp_num"
                  " INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod";
  desde += cli ? " INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod" + joinDirCon("Clientes", "DirCon")
               : QStringLiteral(" INNER JOIN Empleados ON linexp.Lin_cage = Empleados.Emp_Cod ");
  desde += "WHERE linexp.lin_Tiempo > 0 AND " + entre(codigo, per.valores) + " AND " +
           entre("Expedien.Exp_num", exp.valores) + " AND " +
           entreDias("Expedien.Exp_ini", FechaNoNula(txtFecIni), FechaNoNula(txtFecFin)) + " AND " +
           entreDias("linexp.Lin_lfec", FechaNoNula(Txtfec0), FechaNoNula(Txtfec1)) + " AND " +
           entre("Gestiones.Ges_cod", ges.valores);
  const QString select =
      chkAgr ? "SELECT " + codigo + " AS CodCli, " + nom +
                   " AS Cliente, CAST(0 AS INT) AS NumExp, CAST(0 AS SMALLDATETIME) AS FecExp, CAST(0 AS INT) AS "
                   "CodGes, CAST(" +
                   db::quote(QString(30, ' ')) + " AS NVARCHAR(30)) AS Gestion, SUM(linexp.lin_Tiempo) AS Tiempo" +
                   desde + " GROUP BY " + codigo + ", " + nom
             : "SELECT " + codigo + " AS CodCli, " + nom +
                   " AS Cliente, Expedien.Exp_num AS NumExp, Expedien.Exp_ini AS FecExp, Gestiones.Ges_cod AS CodGes, "
                   "Gestiones.Ges_des AS Gestion, SUM(linexp.lin_Tiempo) AS Tiempo" +
                   desde + " GROUP BY " + codigo + ", " + nom +
                   ", Expedien.Exp_num, Expedien.Exp_ini, Gestiones.Ges_cod, Gestiones.Ges_des";
  listados::LlenaTabla(Tabla(), select);
  return filas(Tabla());
}

bool CtrTiempo::Listar(bool preliminar, QWidget* padre) {
  if (!ValidaCampos(0, true)) return false;
  try {
    if (Construye() < 0) return false;
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
    return false;
  }
  listados::VaciaFormulas();
  listados::AnadeFormula("empresa", listados::FormulaEmpresa());
  listados::AnadeFormula("Tipo", Tipo);
  listados::AnadeFormula("Agrupado", chkAgr ? QStringLiteral("S") : QStringLiteral("N"));
  return imprime(Tabla(), "sqlCtrTmpCli.rpt", preliminar, padre);
}

}  // namespace casefiles::listados_exp
