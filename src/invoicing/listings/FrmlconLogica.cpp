#include "invoicing/listings/FrmlconLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/ModMsgBox.h"

namespace listados {

namespace {
constexpr int kCritico = 16;
const QString kNombre = QStringLiteral("Cli_Nom");

QString lineaTexto(bool todos) {
  return todos ? QStringLiteral("Lineas.Lin_des")
               : db::concat({"'      '", "ISNULL(DirCon.Dir_Tel, '')", "'  '", "ISNULL(DirCon.dir_movil, '')"});
}
}  // namespace

FrmlconLogica::FrmlconLogica() {
  PideMes = [](const QString& inicial) {
    return ComunF::PideDato(QStringLiteral("Mes a considerar para el Listado:"), QStringLiteral("T"), 3, inicial);
  };
  auto rs = MMain::ConexionBDEmpresa().query(
      QString("SELECT con_des FROM conceptos ORDER BY ") + (MMain::OpcionDirCon ? "con_cod" : "con_des"));
  for (; !rs->eof(); rs->moveNext()) p_.Cmbcon << rs->value(0).toString();
  InicializaCampos();
}

const QStringList& FrmlconLogica::Periodicidades() {
  static const QStringList l{QString::fromUtf8("   - Todos"),
                             QString::fromUtf8("M - Sólo Mensuales "),
                             QString::fromUtf8("B - Sólo Bimensuales"),
                             QString::fromUtf8("T - Sólo Trimestrales "),
                             QString::fromUtf8("C - Sólo Cuatrimestrales "),
                             QString::fromUtf8("S - Sólo Semestrales "),
                             QString::fromUtf8("A - Sólo Anuales")};
  return l;
}

const QStringList& FrmlconLogica::Destinos() {
  static const QStringList l{"CLIENTES", "AGENTE", "TODOS"};
  return l;
}

void FrmlconLogica::InicializaCampos() {
  p_.Txtcli = {"1", "999999"};
  p_.Txtage = {"0", "999999"};
  const QString anio = MMain::Ejercicio;
  p_.Txtfec = {QDate::fromString("01/01/" + anio, "dd/MM/yyyy"), QDate::fromString("31/12/" + anio, "dd/MM/yyyy")};
  p_.OptPer = 0;
  p_.Lstper = 0;
  p_.ChkDatAux = p_.ChkDatBanco = false;
  p_.ChkTodosHabilitado = !p_.Cmbcon.isEmpty();
  MarcaTodos(true);
  p_.Optord = 0;
  p_.cmbFact = 0;
}

void FrmlconLogica::MarcaTodos(bool todos) {
  p_.ChkTodos = todos;
  p_.CmbconHabilitado = !todos;
  if (todos) {
    EligeConcepto(-1);
  } else {
    EligeConcepto(p_.Cmbcon.isEmpty() ? -1 : 0);
  }
}

void FrmlconLogica::EligeConcepto(int indice) {
  p_.CmbconIndice = indice;
  ConceptoElegido = indice >= 0 && indice < p_.Cmbcon.size() ? p_.Cmbcon[indice].trimmed() : QString();
}

bool FrmlconLogica::agentes() const { return MMain::OpcionDirCon && p_.cmbFact == 1; }

QString FrmlconLogica::Informe() const {
  if (agentes()) return QStringLiteral("SQLconasigAgr.rpt");
  return conAuxiliares() ? QStringLiteral("SQLconasigApa.rpt") : QStringLiteral("LconasigSql.rpt");
}

// The conditions on Lineas and Clientes both variants share; the agent
// variant leaves the agent range out (it goes on the agents) and asks for
// the clients invoiced through their agent.
QString FrmlconLogica::condiciones(const QString& periodicidad, int mes, bool variantesAgente, db::Params& v) const {
  QString w = " WHERE Lineas.Cli_cod BETWEEN ? AND ?";
  v << Numero(p_.Txtcli[0]).value_or(0) << Numero(p_.Txtcli[1]).value_or(0);
  // The description is compared whole (trimmed, letter case aside), so "%"
  // or "_" in it select nothing else.
  if (!p_.ChkTodos) {
    w += " AND UPPER(LTRIM(RTRIM(Lineas.Lin_des))) = UPPER(?)";
    v << ConceptoElegido;
  }
  if (periodicidad == QLatin1String("A")) {
    w += " AND MONTH(Lineas.Lin_fec) = ?";
    v << mes;
  }
  w += " AND " + FiltroFechas;
  v << p_.Txtfec[0] << p_.Txtfec[1];
  if (p_.OptPer == 2) v << p_.Txtfec[1];
  if (!periodicidad.trimmed().isEmpty()) {
    w += " AND Lineas.lin_per = ?";
    v << periodicidad;
  }
  if (!variantesAgente) {
    w += " AND ISNULL(Clientes.Age_cod, 0) BETWEEN ? AND ?";
    v << Numero(p_.Txtage[0]).value_or(0) << Numero(p_.Txtage[1]).value_or(0);
  }
  w += " AND ISNULL(Clientes.Cli_Baja, '') <> 'S'";
  const int s1 = Numero(p_.txtSec1).value_or(0), s2 = Numero(p_.txtSec2).value_or(999);
  if (s1 != 0 || s2 != 999) {
    w += " AND " + EnteroSql("Clientes.Cli_Sec") + " BETWEEN ? AND ?";
    v << s1 << s2;
  }
  if (p_.Txtage[0].trimmed() == p_.Txtage[1].trimmed()) {
    w += " AND Clientes.Cli_cod <> ?";
    v << Numero(p_.Txtage[0]).value_or(0);
  }
  if (variantesAgente) {
    w += " AND Clientes.Cli_FacCola = 'S'";
  } else if (MMain::OpcionDirCon && p_.cmbFact == 0) {
    w += " AND Clientes.Cli_FacCola <> 'S'";
  }
  if (SinCodigoAnterior) w += " AND Clientes.Cli_CodAnt = 0";
  return w;
}

bool FrmlconLogica::LlenaConasig(const QString& periodicidad, int mes) {
  switch (p_.OptPer) {
    case 1:
      FiltroFechas = QStringLiteral("Lineas.Lin_fin BETWEEN ? AND ?");
      break;
    case 2:
      FiltroFechas = QStringLiteral(
          "Lineas.Lin_fec BETWEEN ? AND ? AND (Lineas.Lin_fin >= ? OR Lineas.Lin_fin IS NULL OR "
          "YEAR(Lineas.Lin_fin) <= 1900)");
      break;
    default:
      FiltroFechas = QStringLiteral("Lineas.Lin_fec BETWEEN ? AND ?");
  }
  const QString nombre = ComunF::NombreCompletoSql(kNombre, "DirCon");
  const QString base = "FROM Clientes " + ComunF::JoinDirConSql("DirCon", "C") +
                       "INNER JOIN Lineas ON Clientes.Cli_cod = Lineas.Cli_cod ";
  db::Params v;
  QString sql;
  if (agentes()) {
    sql = "SELECT Cli.Cli_cod AS Cli_cod, Cli.Cli_Nom AS Cli_Nom, Cli.Lin_des AS Lin_des, Cli.Lin_per AS Lin_per, "
          "Cli.Lin_fec AS Lin_fec, Cli.Lin_fin AS Lin_fin, Cli.Lin_bas AS Lin_bas, Cli.Lin_iva AS Lin_iva, "
          "Age.CodAge AS CodAge, Age.Agente AS Agente, Cli.Con_Cod AS Con_Cod, Cli.Cli_Sec AS Cli_Sec FROM "
          "(SELECT Clientes.Cli_cod AS Cli_cod, " +
          nombre + ", Clientes.Cli_Sec AS Cli_Sec, " + lineaTexto(p_.ChkTodos) +
          " AS Lin_des, Lineas.Lin_per AS Lin_per, Lineas.Lin_fec AS Lin_fec, Lineas.Lin_fin AS Lin_fin, "
          "Lineas.Lin_bas AS Lin_bas, Lineas.Lin_Iva AS Lin_iva, ISNULL(Clientes.Age_cod, 0) AS Age_cod, "
          "Lineas.Con_Cod AS Con_Cod " +
          base + condiciones(periodicidad, mes, true, v) +
          ") Cli INNER JOIN (SELECT Clientes.Cli_cod AS CodAge, " + ComunF::NombreCompletoSql("Agente", "DirCon") +
          " FROM Clientes " + ComunF::JoinDirConSql("DirCon", "C") +
          "WHERE Clientes.Cli_Cola = 1 AND Clientes.Cli_cod BETWEEN ? AND ?" +
          (SinCodigoAnterior ? " AND Clientes.Cli_CodAnt = 0" : "") +
          ") Age ON Cli.Age_cod = Age.CodAge ORDER BY Age.Agente, Cli.Cli_Nom, Cli.Con_Cod";
    v << Numero(p_.Txtage[0]).value_or(0) << Numero(p_.Txtage[1]).value_or(0);
  } else {
    const QString bas = p_.chkImpMens ? QStringLiteral(
                                            "CASE Lineas.Lin_per WHEN 'M' THEN Lineas.Lin_bas WHEN 'B' THEN "
                                            "Lineas.Lin_bas / 2 WHEN 'T' THEN Lineas.Lin_bas / 3 WHEN 'C' THEN "
                                            "Lineas.Lin_bas / 4 WHEN 'S' THEN Lineas.Lin_bas / 6 WHEN 'A' THEN "
                                            "Lineas.Lin_bas / 12 END")
                                      : QStringLiteral("Lineas.Lin_bas");
    sql = "SELECT Clientes.Cli_cod AS Cli_cod, " + nombre + ", Clientes.Cli_Sec AS Cli_Sec, " +
          lineaTexto(p_.ChkTodos) +
          " AS Lin_des, Lineas.Lin_per AS Lin_per, Lineas.Lin_fec AS Lin_fec, Lineas.Lin_fin AS Lin_fin, " + bas +
          " AS lin_bas, Lineas.Lin_Iva AS Lin_iva";
    if (conAuxiliares())
      sql += ", " + db::concat({"ISNULL(Clientes.cli_ban, '')", "' '", "ISNULL(Clientes.cli_cta, '')"}) +
             " AS banco, LinAux.Lin_Ran AS Lin_Ran, LinAux.Lin_Reg AS Lin_Reg, LinAux.Lin_Ptos AS Lin_Ptos, "
             "LinAux.Lin_Mod AS Lin_Mod";
    sql += " " + base;
    if (conAuxiliares())
      sql += "INNER JOIN LinAux ON LinAux.cli_cod = Lineas.Cli_cod AND LinAux.con_cod = Lineas.con_cod ";
    sql += condiciones(periodicidad, mes, false, v);
    sql += p_.Optord == 0 ? " ORDER BY DirCon.dir_ape1, DirCon.dir_ape2, DirCon.dir_nom, Lineas.con_cod"
                          : " ORDER BY Clientes.Cli_cod, Lineas.con_cod";
  }
  SqlListado = sql;
  LlenaTabla(Tabla(), sql, v);
  return !MMain::ConexionBDEmpresa().query("SELECT Cli_cod FROM " + Tabla() + db::limit(1))->eof();
}

bool FrmlconLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  if (!p_.ChkTodos && ConceptoElegido.isEmpty()) {
    seam::message(QString::fromUtf8(" Debe especificar el Concepto específico para el Listado"), kCritico,
                  MMain::TituloAplicacion);
    p_.foco = QStringLiteral("Cmbcon");
    return false;
  }
  if (p_.Lstper < 0 || p_.Lstper >= Periodicidades().size()) {
    seam::message(QStringLiteral("Debe especificar la periodicidad."), kCritico, MMain::TituloAplicacion);
    p_.foco = QStringLiteral("Lstper");
    return false;
  }
  const QString letra = Periodicidades()[p_.Lstper].left(1);
  int mes = 0;
  if (letra == QLatin1String("A")) {
    for (;;) {
      bool ok = false;
      const int n = PideMes(QString::number(QDate::currentDate().month())).trimmed().toInt(&ok);
      if (ok && n < 0) return false;
      if (ok && n >= 1 && n <= 12) {
        mes = n;
        break;
      }
      seam::message(QStringLiteral("Mes tecleado no es correcto"), kCritico, MMain::TituloAplicacion);
    }
  }
  if (MMain::OpcionDirCon && p_.OptPer != 2) {
    const QString pregunta =
        p_.OptPer == 0 ? QString::fromUtf8("¿Solo clientes nuevos?") : QString::fromUtf8("¿Solo bajas reales?");
    SinCodigoAnterior = ModMsgBox::MuestraMensaje(pregunta, 4 + 32, MMain::TituloAplicacion) == 6;
  }
  p_.foco = QStringLiteral("Txtcli0");
  LlenaConasig(letra, mes);
  VaciaFormulas();
  if (!agentes() && conAuxiliares()) AnadeFormula("Banco", p_.ChkDatBanco ? "S" : "N");
  AnadeFormula("empresa", FormulaEmpresa());
  AnadeFormula("concepto", ConceptoElegido.isEmpty() ? QStringLiteral("TODOS LOS CONCEPTOS") : ConceptoElegido);
  AnadeFormula("IGIC", FormulaIgic());
  const bool hecho = Imprime()(Tabla(), Informe(), preliminar, padre, {});
  if (!p_.chkTornal) InicializaCampos();
  return hecho;
}

}  // namespace listados
