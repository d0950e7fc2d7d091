#include "invoicing/listings/AlbaranesListadosLogica.h"

#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QLineEdit>

namespace listados {

namespace {
// An amount worked out in the statement, rounded to cents by the one rounding.
QString R(const QString& e) { return db::importes::redondeoSql(e, 2); }

QString u(const char* s) { return QString::fromUtf8(s); }
QString fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
int anioTrabajo() {
  const int a = MMain::Ejercicio.toInt();
  return a > 0 ? a : QDate::currentDate().year();
}
void aviso(const QString& t) { seam::message(t, 64, MMain::TituloAplicacion); }

// A picker of the program over a text: the field's text in, the code out.
QString conCampo(const QString& texto, const std::function<QString(QLineEdit*)>& elige) {
  QLineEdit campo;
  campo.setText(texto);
  const QString r = elige(&campo);
  return r.isEmpty() ? campo.text() == texto ? QString() : campo.text() : r;
}

}  // namespace

// ---- totals ---------------------------------------------------------------

std::function<QString(const QString&)>& frmTotAlbLogica::EligeProveedor() {
  static std::function<QString(const QString&)> f = [](const QString& t) {
    return conCampo(t, [](QLineEdit* c) {
      QString codigo = c->text();
      return ComunF::EligeProveedor(codigo, c, false, QStringLiteral("IsNull(Cli_Baja,'')<>'S'"), {}, false);
    });
  };
  return f;
}

frmTotAlbLogica::frmTotAlbLogica(const QString& tipo, const QString& tpAlb, const QDate& hoy)
    : tipo_(tipo == QLatin1String("P") ? "P" : "A"), tpAlb_(tpAlb == QLatin1String("P") ? "P" : "C"), hoy_(hoy) {
  ValoresIniciales();
}

void frmTotAlbLogica::ValoresIniciales() {
  p_.optListado = 0;
  p_.txtCli = {"1", "999999"};
  p_.Txtcon = {"0", "9999"};
  p_.Txtfec = MesActual(hoy_);
}

void frmTotAlbLogica::EligeListado(int opcion) {
  p_.optListado = opcion;
  if (opcion == 1) p_.chkDesCon = false;
}

bool frmTotAlbLogica::ValidarCampos(int campo, bool todo) {
  for (int i = 0; i < 2 && p_.optListado == 1; ++i) {
    if (campo != i && !todo) continue;
    QString& t = p_.txtCli[i];
    if (!Numero(t)) t = Proveedores() ? EligeProveedor()(t) : Ganchos().Cliente ? Ganchos().Cliente(t) : QString();
    if (t.trimmed().isEmpty() || t.trimmed() == QLatin1String("-1")) return false;
    if (i == 1 && Numero(p_.txtCli[0]) && Numero(p_.txtCli[1]) && *Numero(p_.txtCli[0]) > *Numero(p_.txtCli[1])) {
      aviso(u("El Código de cliente inicial no puede ser mayor que el cliente final"));
      return false;
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (campo != i + 2 && !todo) continue;
    if (!ValidaCampo(Campo::Concepto, p_.Txtcon[i]) || p_.Txtcon[i].trimmed().isEmpty()) return false;
    if (i == 1 && Numero(p_.Txtcon[0]) && Numero(p_.Txtcon[1]) && *Numero(p_.Txtcon[0]) > *Numero(p_.Txtcon[1])) {
      aviso(u("El Código del concepto inicial no puede ser mayor que el concepto final"));
      return false;
    }
  }
  if (todo && p_.Txtfec[0] > p_.Txtfec[1]) {
    aviso("La fecha inicial no puede ser mayor que la fecha final");
    return false;
  }
  return true;
}

QString frmTotAlbLogica::Informe() const {
  if (p_.optListado == 1) return QStringLiteral("LConceAlbCSql.rpt");
  return p_.chkDesCon ? QStringLiteral("LConceAlbTraSql.rpt") : QStringLiteral("LConceAlbSql.rpt");
}

bool frmTotAlbLogica::HacerListado(bool preliminar, QWidget* padre) {
  if (!ValidarCampos(0, true)) return false;
  std::array<std::int32_t, 2> cli{}, con{};
  if (!LeeLimites({{"Concepto", &p_.Txtcon, &con}})) return false;
  if (p_.optListado == 1 && !LeeLimites({{"Cliente", &p_.txtCli, &cli}})) return false;
  const QString P = par();
  const QString nombre = ComunF::NombreCompletoSql({}, {});
  const QString lineas = lin() + " D INNER JOIN " + cab() +
                         " C ON D.Alb_cod = C.Alb_cod AND D.ejer = C.ejer AND D.Alb_Tipo = C.Alb_Tipo";
  const QString donde = " WHERE C.Alb_fec >= ? AND C.Alb_fec <= ? AND C.Ejer = ? AND C.Alb_Tipo = ?";
  db::Params v{p_.Txtfec[0], p_.Txtfec[1], anioTrabajo(), tipo_};
  QString sql;
  if (p_.optListado == 1) {
    sql = "SELECT Cli_cod, Cli_Nif, Cli_Nom, Codigo, Concepto, Cantidad, Importe, Dto, Cuota, Recargo, " +
          R("(Importe + Cuota + Recargo - Dto)") + " AS Total FROM (SELECT " + P + ".Cli_cod AS Cli_cod, " + P +
          ".Cli_Nif AS Cli_Nif, " + nombre + " AS Cli_Nom, D.con_cod AS Codigo, D.Alb_des AS Concepto, "
          "SUM(D.Alb_can) AS Cantidad, SUM(D.Alb_tli) AS Importe, " +
          R("SUM(D.Alb_can * D.Alb_bas * D.alb_dto / 100)") + " AS Dto, " +
          R("SUM(((D.Alb_can * D.Alb_bas) - (D.Alb_can * D.Alb_bas * D.alb_dto / 100)) * D.alb_iva / 100)") +
          " AS Cuota, SUM(D.Alb_rec) AS Recargo FROM " + P + " " + ComunF::JoinDirConSql({}, tpAlb_) +
          " INNER JOIN (" + lineas + ") ON " + P + ".Cli_cod = C.Cli_cod" + donde + " GROUP BY " + P + ".Cli_cod, " +
          P + ".Cli_Nif, " + nombre + ", D.con_cod, D.Alb_des HAVING D.con_cod >= ? AND D.con_cod <= ? AND " + P +
          ".Cli_cod >= ? AND " + P + ".Cli_cod <= ? AND SUM(D.Alb_can) <> 0) Uno";
    v << con[0] << con[1] << cli[0] << cli[1];
  } else if (p_.chkDesCon) {
    sql = "SELECT D.con_cod AS codigo, D.Alb_des AS Concepto, C.Alb_Fec AS fecha, D.Alb_cod AS Albaran, "
          "SUM(D.Alb_can) AS Cantidad, SUM(D.Alb_tli) AS Importe, CASE WHEN " + P + ".Cli_cod2 <> '' THEN " + P +
          ".Cli_cod2 ELSE CAST(" + P + ".Cli_cod AS NVARCHAR(15)) END AS Cliente, " + nombre + " AS Cli_Nom FROM " +
          P + " " + ComunF::JoinDirConSql({}, tpAlb_) + " INNER JOIN (" + lineas + ") ON " + P + ".Cli_cod = C.Cli_cod" +
          donde + " GROUP BY D.con_cod, D.Alb_des, C.Alb_Fec, D.Alb_cod, " + P + ".Cli_cod, " + P + ".Cli_cod2, " +
          nombre + " HAVING D.con_cod >= ? AND D.con_cod <= ? AND SUM(D.Alb_can) <> 0";
    v << con[0] << con[1];
  } else {
    // The VAT of each line on its unit price less the discount, rounded first.
    sql = "SELECT Codigo, Concepto, Cantidad, Importe, Dto, Cuota, Recargo, " +
          R("(Importe + Cuota + Recargo - Dto)") +
          " AS Total FROM (SELECT D.con_cod AS Codigo, "
          "D.Alb_des AS Concepto, SUM(D.Alb_can) AS Cantidad, SUM(D.Alb_tli) AS Importe, " +
          R("SUM(D.Alb_can * D.Alb_bas * D.alb_dto / 100)") + " AS Dto, " +
          R("SUM(D.Alb_can * (" + R("(D.Alb_bas - (D.Alb_bas * D.alb_dto / 100))") + ") * D.alb_iva / 100)") +
          " AS Cuota, SUM(D.Alb_rec) AS Recargo FROM " + lineas + donde +
          " GROUP BY D.con_cod, D.Alb_des HAVING D.con_cod >= ? AND D.con_cod <= ? AND SUM(D.Alb_can) <> 0) uno";
    v << con[0] << con[1];
  }
  LlenaTabla(Tabla(), sql, v);
  bool hecho = false;
  if (MMain::ConexionBDEmpresa().query("SELECT Codigo FROM " + Tabla() + db::limit(1))->eof()) {
    aviso(u("No existen datos en la condición especificada."));
  } else {
    VaciaFormulas();
    AnadeFormula("empresa", FormulaEmpresa());
    AnadeFormula("rango", u("Período desde el ") + fecha(p_.Txtfec[0]) + " hasta el " + fecha(p_.Txtfec[1]));
    AnadeFormula("Importes", p_.chkImportes ? "0" : "1");
    AnadeFormula("TipoAlb", tpAlb_);
    const QString t = Tabla();
    const QString orden = p_.optListado == 1 ? t + ".Cli_cod," + t + ".Codigo,"  + t + ".Concepto"
                          : p_.chkDesCon     ? t + ".codigo," + t + ".Concepto," + t + ".fecha," + t + ".Albaran"
                                             : t + ".Codigo," + t + ".Concepto";
    hecho = Imprime()(t, Informe(), preliminar, padre, orden);
  }
  ValoresIniciales();
  return hecho;
}

// ---- control listing ---------------------------------------------------------

std::function<QString(const QString&)>& frmLConAlbLogica::EligeEmpleado() {
  static std::function<QString(const QString&)> f = [](const QString& t) {
    return conCampo(t, [](QLineEdit* c) { return ComunF::EligeEmpleado(c, false); });
  };
  return f;
}

frmLConAlbLogica::frmLConAlbLogica(const QString& tipo, const QDate& hoy)
    : tipo_(tipo == QLatin1String("A") ? "A" : tipo), hoy_(hoy) {
  ValoresIniciales();
}

QString frmLConAlbLogica::Caption() const {
  return Albaranes() ? QStringLiteral("Listado Control Albaranes") : QStringLiteral("Listado Control Presupuestos");
}

void frmLConAlbLogica::ValoresIniciales() {
  p_.Txtfac = {"1", "999999"};
  p_.txtCli = {"1", "999999"};
  p_.Txtfec = MesDeTrabajo(hoy_);
  p_.Chkop = {true, true, false};
  p_.ChkCli = false;
  p_.chkEmp = false;
  p_.txtEmp = {"0", "99"};
}

void frmLConAlbLogica::PulsaEstado(int i, bool marcada) {
  p_.Chkop[size_t(i)] = marcada;
  if (!Albaranes()) return;
  auto& c = p_.Chkop;
  if (i == 2 && marcada) {
    c[0] = false;
    c[1] = true;
  } else if (i == 0) {
    if (!c[0] && !c[1]) c[1] = true;
    else if (c[0]) c[2] = false;
  } else if (i == 1 && !c[0] && !c[1]) {
    c[0] = true;
    c[2] = false;
  }
}

void frmLConAlbLogica::PulsaAgrupar(bool marcada) {
  p_.ChkCli = marcada;
  if (marcada) p_.chkEmp = false;
}

void frmLConAlbLogica::PulsaEmpleados(bool marcada) {
  p_.chkEmp = marcada;
  if (marcada) p_.ChkCli = false;
}

bool frmLConAlbLogica::ValidarCampos(int campo, bool todo) {
  for (int i = 0; i < 2; ++i)
    if ((campo == i || todo) && !ValidaCampo(Campo::Cliente, p_.txtCli[i])) return false;
  if (p_.chkEmp)
    for (int i = 0; i < 2; ++i) {
      if (campo != i + 2 && !todo) continue;
      QString& t = p_.txtEmp[i];
      if (!Numero(t)) t = EligeEmpleado()(t);
      if (!Numero(t)) {
        t = "0";
        return false;
      }
    }
  if (todo && !p_.Chkop[0] && !p_.Chkop[1] && !p_.Chkop[2]) {
    seam::message(u("Debe seleccionar algún tipo de presupuesto a listar."), 64, MMain::TituloAplicacion);
    return false;
  }
  return true;
}

QString frmLConAlbLogica::Informe() const {
  if (p_.ChkCli) return QStringLiteral("lConAlbAgrSql.rpt");
  return p_.chkEmp ? QStringLiteral("lConAlbAgrEmpSql.rpt") : QStringLiteral("lConAlbSql.rpt");
}

bool frmLConAlbLogica::HacerListado(bool preliminar, QWidget* padre) {
  if (!ValidarCampos(0, true)) return false;
  std::array<std::int32_t, 2> fac{}, cli{}, emp{};
  if (!LeeLimites({{u("Albarán"), &p_.Txtfac, &fac}, {"Cliente", &p_.txtCli, &cli}})) return false;
  if (p_.chkEmp && !LeeLimites({{"Empleado", &p_.txtEmp, &emp}})) return false;
  const bool emple = p_.chkEmp && !p_.ChkCli;
  const bool cobro = Albaranes() && p_.Chkop[2];
  const QString pendiente = R("base + Iva + Rec - Dto") + " - COALESCE(Entregas, 0.0)";
  QString sql = "SELECT cab.Ejer, cab.Alb_Tipo, cab.Alb_Cod, Alb_Serie, Alb_Fec, Cli_Nif, Cli_cod, cab.Cli_Nom, "
                "cab.Alb_Estado, cab.Alb_NFac, base, Dto, Iva, Rec, (base + Iva + Rec - Dto) AS total, "
                "COALESCE(Entregas, 0.0) AS Entregas, " + pendiente + " AS Pendiente";
  if (emple) sql += ", Alb_Cemp, Emp_Nom";
  sql += " FROM (SELECT CabAlb.Ejer, CabAlb.Alb_Tipo, CabAlb.Alb_Cod, CabAlb.Alb_Serie, CabAlb.Alb_Fec, "
         "clientes.Cli_Nif, CASE WHEN clientes.cli_cod2 <> '' THEN clientes.cli_cod2 "
         "ELSE CAST(clientes.Cli_cod AS NVARCHAR(15)) END AS Cli_cod, " +
         ComunF::NombreCompletoSql("Cli_Nom", {}) + ", CabAlb.Alb_Estado, CabAlb.Alb_NFac";
  if (emple) sql += ", CabAlb.Alb_Cemp, Empleados.Emp_Nom";
  sql += " FROM CabAlb INNER JOIN (clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON Clientes.Cli_Nif = DirCon.dir_nif "
         "AND Clientes.Cli_NDirCli = DirCon.dir_ndir) ON CabAlb.Cli_cod = clientes.Cli_cod";
  if (emple) sql += " INNER JOIN Empleados ON CabAlb.Alb_Cemp = Empleados.Emp_Cod";
  sql += " WHERE CabAlb.alb_cod >= ? AND CabAlb.alb_cod <= ? AND CabAlb.alb_fec >= ? AND CabAlb.alb_fec <= ? AND "
         "clientes.cli_cod >= ? AND clientes.cli_cod <= ? AND ISNULL(clientes.Cli_Baja,'') <> 'S' AND "
         "CabAlb.alb_tipo = ?";
  db::Params v{fac[0], fac[1], p_.Txtfec[0], p_.Txtfec[1], cli[0], cli[1], tipo_};
  if (emple) {
    sql += " AND Empleados.Emp_Cod >= ? AND Empleados.Emp_Cod <= ?";
    v << emp[0] << emp[1];
  }
  const auto& c = p_.Chkop;
  if (Albaranes()) {
    if (c[2]) sql += " AND CabAlb.Alb_Estado = 0";
    else if (c[0] && !c[1]) sql += " AND CabAlb.Alb_Estado = 1";
    else if (c[1] && !c[0]) sql += " AND CabAlb.Alb_Estado = 0";
  } else if ((c[0] || c[1] || c[2]) && !(c[0] && c[1] && c[2])) {
    QStringList e;
    if (c[0]) e << "CabAlb.Alb_Estado = 1";
    if (c[1]) e << "CabAlb.Alb_Estado = 0";
    if (c[2]) e << "CabAlb.Alb_Estado = 2";
    sql += " AND (" + e.join(" OR ") + ")";
  }
  sql += ") Cab INNER JOIN (SELECT Ejer, Alb_Tipo, Alb_Cod, SUM(Alb_tli) AS base, "
         "SUM(" + R("Alb_tli * (Alb_dto / 100)") + ") AS Dto, SUM(" +
         R("(Alb_tli - Alb_tli * (Alb_dto / 100)) * (Alb_iva / 100)") + ") AS Iva, SUM(Alb_rec) AS Rec "
         "FROM LinAlb WHERE alb_cod >= ? AND alb_cod <= ? AND alb_tipo = ? GROUP BY Ejer, Alb_Tipo, Alb_Cod) Lin "
         "ON Cab.Ejer = Lin.Ejer AND Cab.Alb_Tipo = Lin.Alb_Tipo AND Cab.Alb_Cod = Lin.Alb_Cod";
  v << fac[0] << fac[1] << tipo_;
  // Payments on account belong to delivery notes; quotes have none.
  sql += " LEFT JOIN (SELECT Ent_NAlb, SUM(Ent_importe) AS Entregas, Ent_FacEjer FROM Entregas";
  sql += Albaranes() ? QString(" GROUP BY Ent_NAlb, Ent_FacEjer HAVING Ent_NAlb >= ? AND Ent_NAlb <= ?")
                     : QString(" WHERE 1 = 0 GROUP BY Ent_NAlb, Ent_FacEjer");
  if (Albaranes()) v << fac[0] << fac[1];
  sql += ") Ent ON Lin.Ejer = Ent.Ent_FacEjer AND Lin.Alb_cod = Ent.Ent_NAlb";
  if (cobro) sql += " WHERE " + pendiente + " > 0";
  LlenaTabla(Tabla(), sql, v);

  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa());
  AnadeFormula("titulo", (Albaranes() ? QStringLiteral("Listado Control Albaranes   Del:  ")
                                      : QStringLiteral("Listado Control Presupuestos   Del:  ")) +
                             fecha(p_.Txtfec[0]) + " al " + fecha(p_.Txtfec[1]));
  AnadeFormula("Tipo", tipo_);
  const QString t = Tabla();
  const QString orden = (emple ? t + ".Alb_Cemp," : QString()) + t + ".Ejer," + t + ".Alb_Cod";
  const bool hecho = Imprime()(t, Informe(), preliminar, padre, orden);
  ValoresIniciales();
  return hecho;
}

}  // namespace listados
