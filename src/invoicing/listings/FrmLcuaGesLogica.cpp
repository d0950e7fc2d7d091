#include "invoicing/listings/FrmLcuaGesLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QLocale>

namespace listados {

FrmLcuaGesLogica::FrmLcuaGesLogica(const QDate& hoy) : hoy_(hoy) { PonValoresIniciales(); }

const QStringList& FrmLcuaGesLogica::Estados() {
  static const QStringList e{"1 - Todas", "2 - Pagadas", "3 - Debidas", "4 - Devueltas", "5 - Sin Emitir"};
  return e;
}

const QStringList& FrmLcuaGesLogica::Meses() {
  static const QStringList m{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  return m;
}

void FrmLcuaGesLogica::PonValoresIniciales() {
  p_.ser = {"00", "ZZ"};
  p_.fec = MesActual(hoy_);
  p_.CmbTip = 0;
  p_.TxtFechaListado = hoy_;
  p_.chkAgrAgente = false;
  p_.age = {"1", "999999"};
  p_.ageEnabled = false;
}

void FrmLcuaGesLogica::ClickAgrAgente() {
  p_.ageEnabled = p_.chkAgrAgente;
  if (p_.chkAgrAgente) p_.age = {"1", "999999"};
}

bool FrmLcuaGesLogica::ValidaCampo(int campo, bool todos) {
  const auto falla = [&](int f, const QString& m = {}) {
    if (!m.isEmpty()) Aviso(m);
    p_.foco = f;
    return false;
  };
  if ((campo == 1 || todos) && !listados::ValidaCampo(Campo::SerieDesde, p_.ser[0])) return falla(1);
  if ((campo == 2 || todos) && !listados::ValidaCampo(Campo::SerieHasta, p_.ser[1])) return falla(2);
  if ((campo == 3 || todos) && !listados::ValidaCampo(Campo::Agente, p_.age[0])) return falla(3);
  if ((campo == 4 || todos) && !listados::ValidaCampo(Campo::Agente, p_.age[1])) return falla(4);
  if (todos) {
    if (p_.fec[0] > p_.fec[1]) return falla(0, "La fecha inicial no puede ser superior a la final.");
    if (Numero(p_.age[0]).value_or(0) > Numero(p_.age[1]).value_or(0))
      return falla(3, "El agente inicial no puede ser superior al final.");
  }
  p_.foco = -1;
  return true;
}

bool FrmLcuaGesLogica::ConsultaMensual(Sentencia& s, bool enTabla) {
  std::array<std::int32_t, 2> age{};
  if (!LeeLimites({{QStringLiteral("Agente"), &p_.age, &age}})) return false;
  const bool agente = p_.chkAgrAgente;
  const QString importe = p_.chkIva ? QStringLiteral("CabFac.Fac_Tot") : QStringLiteral("(CabFac.fac_bas - CabFac.fac_dto)");
  QStringList meses, columnas;
  for (int m = 1; m <= 12; ++m) {
    meses << QString("SUM(CASE WHEN MONTH(CabFac.fac_fec) = %1 THEN %2 ELSE 0 END) AS %3").arg(m).arg(importe, Meses()[m - 1]);
    columnas << "F." + Meses()[m - 1];
  }
  QString f = "SELECT CabFac.cli_cod" + QString(agente ? ", CabFac.fac_colab" : "") + ", " + meses.join(", ") +
              " FROM CabFac INNER JOIN empresas.dbo.series series ON CabFac.serie = series.Ser_Serie AND "
              "CabFac.ejer = series.ejer WHERE CabFac.fac_fec BETWEEN ? AND ? AND CabFac.Serie BETWEEN ? AND ? AND "
              "ISNULL(series.Ser_Tipo, '') <> 'P' AND series.emp = ?";
  s.valores = {p_.fec[0], p_.fec[1], p_.ser[0], p_.ser[1], MMain::CodEmpresa};
  if (agente) {
    f += " AND CabFac.fac_colab BETWEEN ? AND ?";
    s.valores << age[0] << age[1];
  }
  static const char* estados[] = {nullptr, "CabFac.Fac_Est = 'PAGADA'", "CabFac.Fac_Est = 'DEBIDA'",
                                  "CabFac.Fac_Est = 'DEVUELTA'", "ISNULL(CabFac.Fac_Est, '') = ''"};
  if (p_.CmbTip > 0 && p_.CmbTip < 5) f += QString(" AND ") + estados[p_.CmbTip];
  f += " GROUP BY CabFac.cli_cod" + QString(agente ? ", CabFac.fac_colab" : "");
  s.sql = "SELECT C.cli_cod AS Cod, C.Nombre, " + columnas.join(", ");
  if (agente) s.sql += ", F.fac_colab AS Fac_colab, CASE WHEN F.fac_colab = 0 THEN 'Sin Agente ' ELSE AG.NomAge END AS Agente";
  s.sql += " FROM (" + f + ") F INNER JOIN (SELECT Clientes.Cli_cod, Clientes.Cli_Nif, " +
           ComunF::NombreCompletoSql("Nombre", "DirCon") + " FROM Clientes " + ComunF::JoinDirConSql("DirCon", "C") +
           ") C ON F.cli_cod = C.Cli_cod";
  if (agente)
    s.sql += " LEFT OUTER JOIN (SELECT Clientes.Cli_cod, " + ComunF::NombreCompletoSql("NomAge", "D2") +
             " FROM Clientes " + ComunF::JoinDirConSql("D2", "C") + ") AG ON F.fac_colab = AG.Cli_cod";
  // The grid shows the rows in this order; the report sorts its own.
  if (!enTabla) s.sql += agente ? " ORDER BY Fac_colab, Cod, Nombre" : " ORDER BY Nombre, Cod";
  return true;
}

void FrmLcuaGesLogica::TotalizaRejilla() {
  std::array<double, 12> suma{};
  double total = 0;
  auto rs = MMain::ConexionBDEmpresa().query(Vista.sql, Vista.valores);
  for (; !rs->eof(); rs->moveNext())
    for (int m = 0; m < 12; ++m) {
      const double v = rs->value(Meses()[m]).toDouble();
      suma[m] += v;
      total += v;
    }
  // "Standard": thousands grouped with "." and two decimals after ",".
  const auto estandar = [](double v) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    QString t = c.toString(v, 'f', 2);
    for (QChar& ch : t) ch = ch == ',' ? QChar('.') : ch == '.' ? QChar(',') : ch;
    return t;
  };
  for (int m = 0; m < 12; ++m) p_.pies[m] = estandar(suma[m]);
  p_.TxtRes = estandar(total);
}

bool FrmLcuaGesLogica::HacerListado(char tipo, QWidget* padre) {
  if (!ValidaCampo(1, true)) return false;
  Sentencia s;
  if (!ConsultaMensual(s, tipo != 'V')) return false;
  db::Connection& c = MMain::ConexionBDEmpresa();
  if (tipo == 'V') {
    if (c.query(s.sql + db::limit(1), s.valores)->eof()) {
      Aviso("No existen datos para el listado");
      return false;
    }
    Vista = s;
    TotalizaRejilla();
    return true;
  }
  LlenaTabla(Tabla(), s.sql, s.valores);
  if (c.query("SELECT Cod FROM " + Tabla() + db::limit(1))->eof()) {
    Aviso("No existen datos para el listado");
    return false;
  }
  static const char* textos[] = {"Todas las Zerorivu", "Zerorivu Pagadas", "Zerorivu Debidas", "Zerorivu Devueltas",
                                 "Zerorivu Sin Emitir"};
  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa());
  AnadeFormula("FecLis", p_.TxtFechaListado.toString("dd/MM/yyyy"));
  AnadeFormula("Rango", QString::fromUtf8("Desde el día ") + p_.fec[0].toString("dd/MM/yyyy") + " hasta el " +
                            p_.fec[1].toString("dd/MM/yyyy"));
  AnadeFormula("Estado", textos[std::clamp(p_.CmbTip, 0, 4)]);
  // Both the print and the preview buttons open the report in the viewer.
  const bool hecho = Imprime()(Tabla(), p_.chkAgrAgente ? "LControlFAgr.rpt" : "LControlF.rpt", true, padre, {});
  PonValoresIniciales();
  return hecho;
}

}  // namespace listados
