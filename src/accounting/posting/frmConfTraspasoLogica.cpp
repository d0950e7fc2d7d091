// Posting set-up: see frmConfTraspasoLogica.h.

#include "accounting/posting/frmConfTraspasoLogica.h"

#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "startup/MMain.h"
#include "startup/Permisos.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

namespace frmConfTraspaso {

QString FormateaCuenta(const QString& codigo, int nivel, const QString& defecto) {
  const QString c = (!defecto.isEmpty() && codigo.isEmpty()) ? defecto : codigo;
  if (c.isEmpty()) return c;
  const QString resto = QStringLiteral("000000") + c.mid(5);
  const qsizetype n = qMax(0, nivel - 5);
  return c.left(5).leftJustified(5, '0') + resto.right(qMin(n, resto.size()));
}

const QStringList& Columnas() {
  static const QStringList c = {"EMP_GesProv",   "emp_TApli",     "EMP_EmpCon",    "EMP_TraCon",    "emp_TCentro",
                                "emp_Tctaiva",   "Emp_TCtaRet",   "Emp_TCtaVtas",  "Emp_Tctatasas", "Emp_TCtaGtos",
                                "Emp_TCtaCobro", "Emp_TClRet",    "Emp_TSubClRet", "Emp_TDesVtas",  "Emp_TDesTasas",
                                "Emp_TCtblSup",  "Emp_TTituloSup", "EMP_CtrFacGas", "Emp_TFacGas",   "Emp_TCtaIvaSop"};
  return c;
}

QString Etiqueta(const QString& campo) {
  static const QMap<QString, QString> e = {
      {"chkConta", QStringLiteral("Indique la modalidad contable de la Empresa:")},
      {"txtCtaIvaC", QStringLiteral("Cuenta Iva ....................")},
      {"txtCtaRetC", QStringLiteral("Cta Retención ...................")},
      {"txtCtaVtasC", QStringLiteral("Cuenta Ventas ..............")},
      {"txtCtaTasas", QStringLiteral("Cuenta Tasas ...............")},
      {"txtCtaCobro", QStringLiteral("Cuenta Cobro ...............")},
      {"txtSupliC", QStringLiteral("Contabilizar Suplidos solos ..............")},
      {"txtDesSupliC", QStringLiteral("Titulo Apte suplidos ......")},
      {"txtCtaVtasO", QStringLiteral("Cuenta Ventas ..............")},
      {"txtCtaCobroO", QStringLiteral("Cuenta Cobro ...............")},
      {"txtCtaIvaP", QStringLiteral("Cuenta Iva ....................")},
      {"txtCtaRetP", QStringLiteral("Cta Retención ...............")},
      {"txtCtaGastos", QStringLiteral("Cuenta Gastos ..............")},
      {"txtCtaPago", QStringLiteral("Cuenta Pago ................")},
      {"txtClRet", QStringLiteral("Clave Ret. .....................")},
      {"txtSubCla", QStringLiteral("SubCla ")},
      {"txtDesGastos", QStringLiteral("Desglose de Gastos ......")},
      {"txtSupliP", QStringLiteral("Contabilizar Suplidos solos ..............")},
      {"txtDesSupliP", QStringLiteral("Titulo Apte suplidos ......")},
      {"txtCtaGastosO", QStringLiteral("Cuenta Gastos ..............")},
      {"txtCtaPagoO", QStringLiteral("Cuenta Pago ................")},
      {"txtClRetO", QStringLiteral("Clave Ret. ..........")},
      {"txtSubClaO", QStringLiteral("SubClave . ")},
      {"txtLetras1", QStringLiteral("Contabilizar Suplidos solos ..............")},
      {"txtLetras7", QStringLiteral("Titulo Apte suplidos ......")},
      {"txtTraCon", QStringLiteral("Activar Contabilización ..")},
      {"txtDesVtas", QStringLiteral("Desglose de Ventas ....")},
      {"txtDesTasas", QStringLiteral("Desglose de Tasas .....")},
      {"txtCtrFacGas", QStringLiteral("Activar Contabilización ..")},
      {"txtAnotaFacGas", QStringLiteral("Anotar Zerorivu .")},
      {"txtCtaIVASop", QStringLiteral("Cta Iva soportado . 472")}};
  return e.value(campo);
}

QString TituloMarco(const QString& marco) {
  static const QMap<QString, QString> t = {
      {"fraCon", QStringLiteral(" Configurar Contabilización Zerorivu de Ingresos para Contabilidad ")},
      {"fraBrelt", QStringLiteral(" Configurar Contabilización Zerorivu de Ingresos para Estimación ")},
      {"fraProv", QStringLiteral(" Configurar Contabilización Zerorivu de Ingresos para Contabilidad (Proveedores) ")},
      {"fraProvO", QStringLiteral(" Configurar Contabilización Zerorivu de Ingresos para Estimación (Proveedores) ")},
      {"Fra1", QStringLiteral(" Configurar Contabilización por Conceptos ")},
      {"Fra2", QStringLiteral("  Configurar Contabilización Zerorivu de Gastos ")}};
  return t.value(marco);
}

}  // namespace frmConfTraspaso

namespace {

using frmConfTraspaso::FormateaCuenta;
using D = frmConfTraspasoLogica::Disposicion;

constexpr int kInformacion = 64;
constexpr int kError = 16;

const QString kFiltro600 = QStringLiteral("Left(May_cuenta,3)='600'");
const QString kFiltroCaja = QStringLiteral("Left(May_cuenta,3)='570' or Left(May_cuenta,3)='572'");
const QString kFiltro472 = QStringLiteral("Left(May_cuenta,3)='472'");
const QString kFiltro4751 = QStringLiteral("Left(May_cuenta,4)='4751'");
const QString kFiltro477 = QStringLiteral("Left(May_cuenta,3)='477'");
const QString kFiltro473 = QStringLiteral("Left(May_cuenta,3)='473'");
const QString kFiltro7 = QStringLiteral("Left(May_cuenta,1)='7'");
const QString kFiltro440 = QStringLiteral("Left(May_cuenta,3)='440'");
const QString kFiltroVentasO =
    QStringLiteral("(left(may_cuenta,3) ='700' or left(may_cuenta,3) ='720' or left(may_cuenta,3) ='740' ") +
    QStringLiteral("or left(may_cuenta,3) ='750' or left(may_cuenta,3) ='752' or left(may_cuenta,3) ='754') ");

void informa(const QString& texto) { ModMsgBox::MuestraMensaje(texto, kInformacion); }
void error(const QString& texto) { seam::message(texto, kError, MMain::TituloAplicacion); }

bool esNumero(const QString& t) {
  bool ok = false;
  t.trimmed().toDouble(&ok);
  return ok;
}
std::int32_t numero(const QString& t) { return std::int32_t(t.trimmed().toDouble()); }
bool vacia(const QString& t) { return t.isEmpty() || t == QLatin1String("-1"); }

using L = frmConfTraspasoLogica;

// The boxes of a layout's frames and the columns (indexes of Valores) they
// show; the header's and the two lower frames' boxes are apart.
const QList<std::pair<int, const char*>>& camposDe(D d) {
  static const QList<std::pair<int, const char*>> estimaProveedor = {
      {L::TCtaCobro, "txtCtaPagoO"}, {L::TCtaGtos, "txtCtaGastosO"}, {L::TClRet, "txtClRetO"},
      {L::TSubClRet, "txtSubClaO"}};
  static const QList<std::pair<int, const char*>> estimaVentas = {
      {L::TCtaVtas, "txtCtaVtasO"}, {L::TCtaCobro, "txtCtaCobroO"}, {L::TDesVtas, "txtDesVtas"},
      {L::TDesTasas, "txtDesTasas"}};
  static const QList<std::pair<int, const char*>> contaProveedor = {
      {L::Tctaiva, "txtCtaIvaP"},   {L::TCtaRet, "txtCtaRetP"},     {L::TCtaCobro, "txtCtaPago"},
      {L::TCtaGtos, "txtCtaGastos"}, {L::TClRet, "txtClRet"},        {L::TSubClRet, "txtSubCla"},
      {L::TDesVtas, "txtDesGastos"}, {L::TCtblSup, "txtSupliP"},     {L::TTituloSup, "txtDesSupliP"}};
  static const QList<std::pair<int, const char*>> contaVentas = {
      {L::Tctaiva, "txtCtaIvaC"},   {L::TCtaRet, "txtCtaRetC"},     {L::TCtaVtas, "txtCtaVtasC"},
      {L::Tctatasas, "txtCtaTasas"}, {L::TCtaCobro, "txtCtaCobro"}, {L::TDesVtas, "txtDesVtas"},
      {L::TDesTasas, "txtDesTasas"}, {L::TCtblSup, "txtSupliC"},     {L::TTituloSup, "txtDesSupliC"}};
  switch (d) {
    case D::EstimaProveedor: return estimaProveedor;
    case D::EstimaVentas: return estimaVentas;
    case D::ContaProveedor: return contaProveedor;
    case D::ContaVentas: break;
  }
  return contaVentas;
}

// The columns that hold an account (shown at the account level).
bool esCuenta(int valor) {
  return valor == L::Tctaiva || valor == L::TCtaRet || valor == L::TCtaVtas || valor == L::Tctatasas ||
         valor == L::TCtaGtos || valor == L::TCtaCobro;
}

// The account fields of a layout with their default roots.
QList<std::pair<QString, QString>> cuentasDe(D d, const QString& raizIva) {
  switch (d) {
    case D::EstimaProveedor: return {{"txtCtaPagoO", "57000"}, {"txtCtaGastosO", "60000"}};
    case D::EstimaVentas: return {{"txtCtaVtasO", "70000"}};
    case D::ContaProveedor:
      return {{"txtCtaIvaP", "47200"}, {"txtCtaRetP", "47510"}, {"txtCtaPago", "57000"}, {"txtCtaGastos", "60000"}};
    case D::ContaVentas:
      return {{"txtCtaIvaC", raizIva + "?"},
              {"txtCtaRetC", "47300"},
              {"txtCtaVtasC", "70000"},
              {"txtCtaTasas", "44000"},
              {"txtCtaCobro", "57000"}};
  }
  return {};
}

}  // namespace

frmConfTraspasoLogica::frmConfTraspasoLogica() {
  for (int i = 0; i < frmConfTraspaso::Columnas().size(); ++i) Valores << QString();
  ExisteBaseDatos = [](const QString& n, const QString& c) { return ModSQL::ExisteBaseDatos(n, c); };
  TieneAcceso = [](const QString& e, const QString& a) { return ModBDSql::TieneAcceso(e, a); };
  ExisteCuenta = [](const QString& c) { return ModTrasContaBrelt::ExisteCuenta(c); };
  RecargaEmpresa = [] {
    if (MMain::CodEmpresa != 0) MMain::CargarDatosEmpresa(MMain::CodEmpresa);
  };
  for (const char* c : {"txtDesSupliC", "txtDesSupliP", "txtDesVtas", "txtDesTasas", "txtAnotaFacGas",
                        "txtCtaIVASop", "txtLetras7"})
    Deshabilitados.insert(QString::fromLatin1(c));
  pon("txtCtaIVASop", "21");
  pon("lblNivel", "NIVEL CONTABLE: 8");
  pon("cmdCentros", QStringLiteral("Configuración de Centros"));
  pon("lblEmp", QStringLiteral("Código Empresa de Contabilidad."));
  pon("lblCen", QStringLiteral("Centro de Contabilidad .............."));
}

const QString& frmConfTraspasoLogica::t(const QString& campo) const {
  static const QString nada;
  const auto it = Texto.constFind(campo);
  return it == Texto.cend() ? nada : *it;
}

void frmConfTraspasoLogica::habilita(const QString& campo, bool si) {
  if (si) Deshabilitados.remove(campo);
  else Deshabilitados.insert(campo);
}

void frmConfTraspasoLogica::muestra(const QString& campo, bool si) {
  if (si) Ocultos.remove(campo);
  else Ocultos.insert(campo);
}

frmConfTraspasoLogica::Disposicion frmConfTraspasoLogica::Modo() const {
  if (Aplicacion == QLatin1String("O")) return Proveedor() ? D::EstimaProveedor : D::EstimaVentas;
  return Proveedor() ? D::ContaProveedor : D::ContaVentas;
}

QStringList frmConfTraspasoLogica::Marcos() const {
  switch (Modo()) {
    case D::ContaVentas: return {"fraCon", "Fra1", "Fra2"};
    case D::ContaProveedor: return {"fraProv"};
    case D::EstimaVentas: return {"fraBrelt", "Fra1", "Fra2"};
    case D::EstimaProveedor: return {"fraProvO"};
  }
  return {};
}

std::vector<std::pair<QString, QString>> frmConfTraspasoLogica::Titulos() const {
  using frmConfTraspaso::Etiqueta;
  using frmConfTraspaso::TituloMarco;
  const QStringList& columnas = frmConfTraspaso::Columnas();
  const auto titulo = [](const QString& c) { return Mutilidades::TituloDeEtiqueta(c); };
  std::vector<std::pair<QString, QString>> r = {
      {columnas[GesProv], TituloMarco(Marcos().value(0)).trimmed()},
      {columnas[TApli], titulo(Etiqueta("chkConta"))},
      {columnas[EmpCon], titulo(t("lblEmp"))},
      {columnas[TCentro], titulo(t("lblCen"))},
      // The two "Activar Contabilización" by their frames.
      {columnas[TraCon], titulo(Etiqueta("txtTraCon")) + " (" + TituloMarco("Fra1").trimmed() + ")"},
      {columnas[CtrFacGas], titulo(Etiqueta("txtCtrFacGas")) + " (" + TituloMarco("Fra2").trimmed() + ")"},
      {columnas[TFacGas], titulo(Etiqueta("txtAnotaFacGas"))},
      {columnas[TCtaIvaSop], titulo(Etiqueta("txtCtaIVASop"))}};
  // The layout shown first: the first caption of a column names it.
  for (const D d : {Modo(), D::ContaVentas, D::ContaProveedor, D::EstimaVentas, D::EstimaProveedor})
    for (const auto& [valor, campo] : camposDe(d)) r.emplace_back(columnas[valor], titulo(Etiqueta(campo)));
  return r;
}

void frmConfTraspasoLogica::Abre() {
  CargaDatos();
  Nivel = 8;
  Aplicacion = Valores[TApli].isEmpty() ? QStringLiteral("C") : Valores[TApli];
  CadenaRakoval = MMain::CadenaConexionContabilidad(0, MMain::NomServidor, "E", Aplicacion);
  RaizIva = MMain::EmpresaIgic ? QStringLiteral("47770") : QStringLiteral("47700");
  if (esNumero(Valores[EmpCon]) && numero(Valores[EmpCon]) != 0 && !CadenaRakoval.trimmed().isEmpty())
    Nivel = CargaNivelContable(Valores[EmpCon], CadenaRakoval, Aplicacion);
  MuestraDatos();
  ColocaMarcos();
}

void frmConfTraspasoLogica::CargaDatos() {
  Leido = db::readRecord(db::pooled(MMain::ConexionEmpresas),
                         {QStringLiteral("Empresas"), QStringLiteral("Emp_cod = ?"), {CodEmp}}, frmConfTraspaso::Columnas());
  auto rs = db::pooled(MMain::ConexionEmpresas)
                .query("SELECT " + frmConfTraspaso::Columnas().join(", ") + " FROM Empresas WHERE Emp_cod = ?",
                       {CodEmp});
  if (rs->eof()) return;
  QStringList v;
  for (int i = 0; i < frmConfTraspaso::Columnas().size(); ++i) v << TorRCom::TextoNoNulo(rs->value(i)).trimmed();
  Valores[GesProv] = v[GesProv];
  Valores[TApli] = v[TApli];
  MarcosHabilitados = !v[EmpCon].isEmpty();
  for (int i = EmpCon; i < v.size(); ++i) Valores[i] = MarcosHabilitados ? v[i] : QString();
}

void frmConfTraspasoLogica::MuestraDatos() {
  if (Aplicacion.isEmpty()) Aplicacion = QStringLiteral("C");
  pon("txtEmp", Valores[EmpCon]);
  pon("txtCen", Valores[TCentro]);
  if (Proveedor()) {
    pon("txtCtrFacGas", "N");
    pon("txtAnotaFacGas", "N");
    pon("txtTraCon", QString());
    pon("txtCtaIVASop", QString());
  } else {
    pon("txtCtrFacGas", Valores[CtrFacGas]);
    pon("txtTraCon", Valores[TraCon]);
    pon("txtAnotaFacGas", Valores[TFacGas]);
    pon("txtCtaIVASop", Valores[TCtaIvaSop]);
  }
  for (const auto& [valor, campo] : camposDe(Modo()))
    pon(campo, esCuenta(valor) ? FormateaCuenta(Valores[valor], Nivel) : Valores[valor]);
  // The fields that hang on the ones just filled.
  for (const char* c : {"txtSupliC", "txtSupliP", "txtTraCon", "txtCtrFacGas", "txtAnotaFacGas", "txtClRet",
                        "txtClRetO"})
    Cambia(QString::fromLatin1(c));
}

void frmConfTraspasoLogica::ColocaMarcos() {
  for (const char* m : {"fraCon", "Fra1", "Fra2", "fraBrelt", "fraProv", "fraProvO"}) muestra(m, false);
  for (const QString& m : Marcos()) muestra(m, true);
  switch (Modo()) {
    case D::ContaProveedor:
      muestra("txtDesGastos", true);
      muestra("lblDesGastos", true);
      break;
    case D::ContaVentas:
      pon("lblEmp", QStringLiteral("Código Empresa de Contabilidad."));
      pon("lblCen", QStringLiteral("Centro de Contabilidad .............."));
      break;
    case D::EstimaVentas:
      pon("lblEmp", QStringLiteral("Código Empresa de Estimación.."));
      pon("lblCen", QStringLiteral("Código de Actividad ............"));
      break;
    case D::EstimaProveedor: break;
  }
}

int frmConfTraspasoLogica::CargaNivelContable(const QString& codigo, const QString& cadena, const QString& aplicacion) {
  int nivel = 8;
  auto rs = db::pooled(cadena).query(
      "SELECT emp_niv_08 FROM Rakoval.dbo.empconta WHERE emp_cod = ? AND Apli = ?", {numero(codigo), aplicacion});
  if (rs->eof()) {
    if (Visible) informa("No existe la empresa " + codigo + " en la ruta especificada.");
  } else {
    nivel = rs->value(0).isNull() ? 0 : rs->value(0).toInt();
    if (aplicacion == QLatin1String("O") && nivel == 0) nivel = 10;
  }
  pon("lblNivel", "NIVEL CONTABLE: " + QString::number(nivel));
  Nivel = nivel;
  // A code typed with "." is left for the expansion of its check: padded
  // here first, its "." would expand into the wrong places.
  for (const auto& [campo, raiz] : cuentasDe(Modo(), RaizIva)) {
    Q_UNUSED(raiz);
    if (!t(campo).contains(QLatin1Char('.'))) pon(campo, FormateaCuenta(t(campo), nivel));
  }
  return nivel;
}

void frmConfTraspasoLogica::CuentasPorDefecto() {
  for (const auto& [campo, raiz] : cuentasDe(Modo(), RaizIva))
    if (!t(campo).contains(QLatin1Char('.'))) pon(campo, FormateaCuenta(t(campo), Nivel, raiz));
}

void frmConfTraspasoLogica::CambiaAplicacion(const QString& aplicacion) {
  if (aplicacion != Aplicacion && !t("txtEmp").isEmpty()) {
    // The series' centres belong to the other program: they are cleared
    // when this set-up is saved.
    quitarCentros_ = true;
    pon("txtEmp", QString());
  }
  Aplicacion = aplicacion;
  pon("cmdCentros", aplicacion == QLatin1String("C") ? QStringLiteral("Configuración de Centros")
                                                    : QStringLiteral("Configuración de Actividades"));
  ColocaMarcos();
  Foco = QStringLiteral("txtEmp");
}

void frmConfTraspasoLogica::PreparaCentros() {
  if (!quitarCentros_) return;
  QuitaCentroSeries(CodEmp);
  quitarCentros_ = false;
}

void frmConfTraspasoLogica::Cambia(const QString& campo) {
  const auto s = [this](const char* c) { return t(c) == QLatin1String("S"); };
  if (campo == QLatin1String("txtSupliC")) habilita("txtDesSupliC", s("txtSupliC"));
  else if (campo == QLatin1String("txtSupliP")) habilita("txtDesSupliP", s("txtSupliP"));
  else if (campo == QLatin1String("txtTraCon")) {
    habilita("txtDesVtas", s("txtTraCon"));
    habilita("txtDesTasas", s("txtTraCon") && Aplicacion == QLatin1String("C"));
    if (t("txtTraCon") == QLatin1String("N")) {
      pon("txtDesVtas", "N");
      pon("txtDesTasas", "N");
    }
  } else if (campo == QLatin1String("txtCtrFacGas")) {
    habilita("txtAnotaFacGas", s("txtCtrFacGas"));
    habilita("txtCtaIVASop", s("txtCtrFacGas"));
    if (t("txtCtrFacGas") == QLatin1String("N")) pon("txtAnotaFacGas", "N");
  } else if (campo == QLatin1String("txtAnotaFacGas")) {
    habilita("txtCtaIVASop", s("txtAnotaFacGas"));
  } else if (campo == QLatin1String("txtClRet") || campo == QLatin1String("txtClRetO")) {
    const QString sub = campo == QLatin1String("txtClRet") ? QStringLiteral("txtSubCla") : QStringLiteral("txtSubClaO");
    const QString clave = t(campo).toUpper();
    const bool con = clave == QLatin1String("H") || clave == QLatin1String("G");
    if (!con) pon(sub, QString());
    muestra(sub, con);
    muestra(QStringLiteral("lbl") + sub.mid(3), con);
  }
}

int frmConfTraspasoLogica::NumeroCampo(const QString& campo) {
  static const QMap<QString, int> n = {
      {"txtEmp", 1},        {"txtCen", 2},        {"txtCtrFacGas", 3},  {"txtCtaIvaC", 5},    {"txtCtaRetC", 6},
      {"txtCtaVtasC", 7},   {"txtCtaTasas", 8},   {"txtCtaCobro", 9},   {"txtDesSupliC", 10}, {"txtCtaIvaP", 11},
      {"txtCtaGastos", 12}, {"txtCtaGastosO", 12}, {"txtCtaRetP", 13},   {"txtClRet", 14},     {"txtClRetO", 14},
      {"txtSubCla", 15},    {"txtSubClaO", 15},   {"txtCtaPago", 16},   {"txtCtaPagoO", 16},  {"txtDesSupliP", 17},
      {"txtCtaVtasO", 18},  {"txtCtaCobroO", 20}};
  return n.value(campo, 0);
}

bool frmConfTraspasoLogica::rechaza(const QString& campo) {
  Foco = campo;
  return false;
}

bool frmConfTraspasoLogica::pideCuenta(const QString& campo, const QString& filtro) {
  QString elegida = EligeCuenta ? EligeCuenta(t(campo), filtro) : QString();
  if (elegida == QLatin1String("-1")) elegida.clear();
  pon(campo, elegida);
  return !vacia(elegida);
}

QString frmConfTraspasoLogica::cuentaCon(const QString& campo) {
  QString c = t(campo);
  const QString r = ComunF::CompruebaCuenta(c, std::uint8_t(qBound(0, Nivel, 255)));
  pon(campo, r);
  return r;
}

bool frmConfTraspasoLogica::reglaCuenta(const QString& campo, const QString& filtro) {
  if (t(campo).isEmpty()) {
    informa(QStringLiteral("Debe cubrir la cuenta."));
    if (!pideCuenta(campo, filtro)) return rechaza(campo);
  }
  CompruebaCuentasCreadas(cuentaCon(campo), Valores[GesProv]);
  return true;
}

bool frmConfTraspasoLogica::ValidaDatos(int numero_, bool todos) {
  bool resultado = true;
  Foco.clear();
  const auto toca = [&](int n) { return todos || numero_ == n; };
  const QString emp = t("txtEmp").trimmed();

  if (toca(1)) {
    if (esNumero(emp) && numero(emp) > 0) {
      const QString base = (Aplicacion == QLatin1String("C") ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt")) + emp;
      if (ExisteBaseDatos && !ExisteBaseDatos(base, CadenaRakoval)) {
        informa("No existe la base de datos de la empresa: " + emp);
        return rechaza("txtEmp");
      }
    }
    if (emp.isEmpty() || (esNumero(emp) && numero(emp) == 0)) {
      int nivel = Nivel;
      bool centros = false;
      const QString elegida = EligeEmpresa ? EligeEmpresa(emp, nivel, centros) : QString();
      if (elegida.isEmpty() || elegida == QLatin1String("0")) {
        pon("txtEmp", "0");
        return rechaza("txtEmp");
      }
      pon("txtEmp", elegida);
      Nivel = nivel;
      Centros = centros;
    } else if (Aplicacion == QLatin1String("C")) {
      Centros = ModSQL::ExisteRegistro(
          "SELECT emp_cod FROM Rakoval.dbo.empconta WHERE emp_cod = " + QString::number(numero(emp)) +
              " AND apli = 'C' AND emp_regpr2 = 'S'",
          MMain::ConexionEmpresas);
    }
    if (Aplicacion == QLatin1String("O")) Centros = true;
    const QString codigo = t("txtEmp").trimmed();
    if (TieneAcceso && !TieneAcceso(codigo, Aplicacion)) {
      pon("txtEmp", QString());
      return rechaza("txtEmp");
    }
    Nivel = CargaNivelContable(codigo, CadenaRakoval, Aplicacion);
    if (Aplicacion == QLatin1String("O")) {
      habilita("txtCen", false);
    } else {
      habilita("txtCen", Centros);
      if (!Centros) pon("txtCen", "001");
    }
    if (!todos) CuentasPorDefecto();
    muestra("lblCen", !Centros);
    muestra("txtCen", !Centros);
    muestra("cmdCentros", Centros);
    if (Centros) resultado = CompruebaSeriesSinCentro();
  }

  const QString empresa = t("txtEmp").trimmed();
  if (numero_ > 0 && esNumero(empresa) && numero(empresa) != 0)
    MMain::ConexionContaEmisor =
        MMain::CadenaConexionContabilidad(numero(empresa), MMain::NomServidor, Aplicacion, Aplicacion);

  if (toca(2) && !Centros) pon("txtCen", "001");
  if (toca(3)) {
    if (t("txtCtrFacGas") != QLatin1String("S")) pon("txtAnotaFacGas", "N");
    else if (t("txtCtaIVASop").isEmpty()) pon("txtCtaIVASop", "21");
  }
  if (toca(4)) {
    if (t("txtTraCon") != QLatin1String("S")) {
      for (const char* c : {"txtDesVtas", "txtDesTasas", "txtDesGastos"}) {
        pon(c, "N");
        habilita(c, false);
      }
    } else {
      habilita("txtDesVtas", true);
      habilita("txtDesTasas", true);
    }
  }

  const auto clave = [&](const char* campo) {
    if (!toca(14) || !t(campo).isEmpty()) return true;
    informa(QString::fromUtf8("Debe cubrir la clave de retención."));
    return rechaza(campo);
  };
  const auto subclave = [&](const char* campoClave, const char* campo) {
    if (!toca(15)) return true;
    const QString k = t(campoClave).toUpper();
    if (k != QLatin1String("H") && k != QLatin1String("G")) return true;
    if (QStringList({"01", "02", "03", "04"}).contains(t(campo))) return true;
    informa(QString::fromUtf8("Debe cubrir la Sub Clave de retención."));
    return rechaza(campo);
  };
  const auto titulo = [&](int n, const char* opcion, const char* campo) {
    if (!toca(n) || t(opcion) != QLatin1String("S") || !t(campo).isEmpty()) return true;
    informa(QString::fromUtf8("Debe cubrir el título de los apuntes de suplidos."));
    return rechaza(campo);
  };
  const auto cuenta = [&](int n, const char* campo, const QString& filtro) { return !toca(n) || reglaCuenta(campo, filtro); };

  switch (Modo()) {
    case D::EstimaProveedor:
      if (!cuenta(12, "txtCtaGastosO", kFiltro600) || !clave("txtClRetO") || !subclave("txtClRetO", "txtSubClaO") ||
          !cuenta(16, "txtCtaPagoO", kFiltroCaja))
        return false;
      break;
    case D::EstimaVentas:
      if (toca(18)) {
        if (t("txtCtaVtasO").isEmpty()) {
          informa(QStringLiteral("Debe cubrir la cuenta."));
          Foco = QStringLiteral("txtCtaVtasO");
        }
        cuentaCon("txtCtaVtasO");
        if (!pideCuenta("txtCtaVtasO", kFiltroVentasO)) return rechaza("txtCtaVtasO");
      }
      if (!cuenta(20, "txtCtaCobroO", kFiltroCaja)) return false;
      break;
    case D::ContaProveedor:
      if (!cuenta(11, "txtCtaIvaP", kFiltro472) || !cuenta(12, "txtCtaGastos", kFiltro600) ||
          !cuenta(13, "txtCtaRetP", kFiltro4751) || !clave("txtClRet") || !subclave("txtClRet", "txtSubCla") ||
          !cuenta(16, "txtCtaPago", kFiltroCaja) || !titulo(17, "txtSupliP", "txtDesSupliP"))
        return false;
      break;
    case D::ContaVentas:
      if (toca(5)) {
        cuentaCon("txtCtaIvaC");
        if (t("txtCtaIvaC").isEmpty()) {
          informa(QStringLiteral("Debe cubrir la cuenta."));
          if (!pideCuenta("txtCtaIvaC", kFiltro477)) return rechaza("txtCtaIvaC");
        }
        const QString iva = t("txtCtaIvaC");
        const qsizetype q = iva.indexOf(QLatin1Char('?'));
        if (q >= 0 && q < iva.size() - 1) {
          error(QString::fromUtf8(" Sólo se permite el [?] en la ultima posición"));
          return rechaza("txtCtaIvaC");
        }
        if (q >= 0) CompruebaCuentasCreadas(iva, Valores[GesProv]);
      }
      if (!cuenta(6, "txtCtaRetC", kFiltro473) || !cuenta(7, "txtCtaVtasC", kFiltro7)) return false;
      if (toca(8)) {
        if (t("txtCtaTasas").isEmpty()) {
          informa(QStringLiteral("Debe cubrir la cuenta."));
          if (!pideCuenta("txtCtaTasas", kFiltro440)) return rechaza("txtCtaTasas");
        }
        const QString tasas = cuentaCon("txtCtaTasas");
        if (!tasas.contains(QLatin1Char('?'))) CompruebaCuentasCreadas(tasas, Valores[GesProv]);
      }
      if (!cuenta(9, "txtCtaCobro", kFiltroCaja) || !titulo(10, "txtSupliC", "txtDesSupliC")) return false;
      break;
  }

  if (Modo() != D::ContaProveedor && !Deshabilitados.contains("txtCtaIVASop") && toca(19)) {
    if (t("txtCtaIVASop").isEmpty()) {
      informa(QStringLiteral("Debe cubrir la cuenta de IVA Soportado."));
      const QString elegida = EligeCuenta ? EligeCuenta(QString(), kFiltro472) : QString();
      pon("txtBasu", elegida);
      if (vacia(elegida)) {
        pon("txtCtaIVASop", QString());
        return rechaza("txtCtaIVASop");
      }
      pon("txtCtaIVASop", elegida.right(2));
    }
    const QString suf = t("txtCtaIVASop");
    const QString cuentaIva = QStringLiteral("47200000000").left(qMax<qsizetype>(0, Nivel - suf.size())) + suf;
    CompruebaCuentasCreadas(cuentaIva, Valores[GesProv]);
  }
  return resultado;
}

bool frmConfTraspasoLogica::CompruebaSeriesSinCentro() {
  // Once the program was switched, no series keeps a centre of this program.
  const QString sinCentro = quitarCentros_ ? QString() : QStringLiteral(" AND (ser_centro IS NULL OR ser_centro = 0)");
  auto rs = db::pooled(MMain::ConexionEmpresas)
                .query("SELECT Ser_centro, Ser_serie FROM Series WHERE ejer = ? AND emp = ? AND ser_tipo <> 'P'" +
                           sinCentro + " ORDER BY Ser_Serie",
                       {MMain::Ejercicio.toInt(), CodEmp});
  if (rs->eof()) return true;
  QString texto = QStringLiteral("Las Series: ");
  for (; !rs->eof(); rs->moveNext()) texto += TorRCom::TextoNoNulo(rs->value(1)).trimmed() + ", ";
  texto += QStringLiteral("\r\nNo tienen configurado ") +
           (Aplicacion == QLatin1String("C") ? QStringLiteral("el Centro ") : QStringLiteral("la actividad "));
  informa(texto);
  return false;
}

bool frmConfTraspasoLogica::CompruebaCuentasCreadas(const QString& cuenta, const QString& modo) {
  QString texto = QStringLiteral("Cuentas sin Crear: ");
  const auto falta = [&](const QString& c) {
    if (!ExisteCuenta || !ExisteCuenta(c)) texto += c + " ; ";
  };
  if (!cuenta.contains(QLatin1Char('?'))) {
    falta(cuenta.left(qMax(0, Nivel)));
  } else {
    static const QStringList proveedor = {"0", "4", "75", "9", "85", "10", "18"};
    static const QStringList ventas = {"0", "4", "7", "16", "8", "18", "21"};
    for (const QString& s : modo == QLatin1String("S") ? proveedor : ventas)
      falta(cuenta.left(3) + s.rightJustified(qMax(0, Nivel - 3), QLatin1Char('0')));
  }
  if (texto.size() > 20) error(texto);
  return true;
}

void frmConfTraspasoLogica::QuitaCentroSeries(std::int32_t empresa) {
  quitaCentros(db::pooled(MMain::ConexionEmpresas), empresa);
}

void frmConfTraspasoLogica::quitaCentros(db::Connection& c, std::int32_t empresa) {
  c.execute("UPDATE Series SET Ser_Centro = 0 WHERE Ejer = ? AND Emp = ?", {MMain::Ejercicio.toInt(), empresa});
}

void frmConfTraspasoLogica::RecogeDatos() {
  Valores[TApli] = Aplicacion;
  Valores[EmpCon] = t("txtEmp");
  Valores[TCentro] = t("txtCen");
  if (Proveedor()) {
    Valores[TFacGas] = "N";
    Valores[TraCon].clear();
    Valores[CtrFacGas] = "N";
    Valores[TCtaIvaSop].clear();
  } else {
    Valores[CtrFacGas] = t("txtCtrFacGas");
    Valores[TraCon] = t("txtTraCon");
    Valores[TFacGas] = t("txtAnotaFacGas");
    Valores[TCtaIvaSop] = t("txtCtaIVASop");
  }
  for (const auto& [valor, campo] : camposDe(Modo())) Valores[valor] = t(campo);
}

db::RecordSave frmConfTraspasoLogica::graba(db::Connection& c, const QStringList& valores) {
  db::Record editado;
  for (int i = 0; i < frmConfTraspaso::Columnas().size(); ++i) {
    // The accounting company is a number column: none is 0.
    const QString& columna = frmConfTraspaso::Columnas()[i];
    if (i == EmpCon) editado.emplace_back(columna, esNumero(valores[i]) ? qMax(0, numero(valores[i])) : 0);
    else editado.emplace_back(columna, valores[i]);
  }
  // Only the columns changed since the window read the company are written.
  return db::saveRecord(c, {QStringLiteral("Empresas"), QStringLiteral("Emp_cod = ?"), {CodEmp}}, Leido, editado);
}

bool frmConfTraspasoLogica::rechazo(const db::RecordSave& r) {
  if (r.outcome == db::RecordSave::Missing) {
    error("La empresa " + QString::number(CodEmp) + " ya no existe: no se ha grabado la configuración.");
    return true;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    error(db::textoModificadoPorOtro("La empresa " + QString::number(CodEmp), db::captionsOf(r.conflicts, Titulos())));
    return true;
  }
  Leido = r.stored;
  return false;
}

bool frmConfTraspasoLogica::Grabar() {
  if (!ValidaDatos(1, true)) return false;
  RecogeDatos();
  db::RecordSave r;
  {
    db::Connection& c = db::pooled(MMain::ConexionEmpresas);
    db::Transaction tr(c);
    r = graba(c, Valores);
    if (r.outcome == db::RecordSave::Missing || r.outcome == db::RecordSave::Conflict) {
      // Removed or changed from another workstation meanwhile: said once
      // the transaction is undone.
      tr.rollback();
    } else {
      if (quitarCentros_) quitaCentros(c, CodEmp);
      tr.commit();
    }
  }
  if (rechazo(r)) return false;
  quitarCentros_ = false;
  if (CodEmp == MMain::CodEmpresa) MMain::AplicacionConta = Valores[TApli];
  if (RecargaEmpresa) RecargaEmpresa();
  return true;
}

bool frmConfTraspasoLogica::BorraConfiguracion() {
  const QStringList antes = Valores;
  for (int i = EmpCon; i < Valores.size(); ++i) Valores[i].clear();
  MuestraDatos();
  if (!rechazo(graba(db::pooled(MMain::ConexionEmpresas), Valores))) return true;
  Valores = antes;
  MuestraDatos();
  return false;
}
