#include "accounting/posting/ClsContabilizaF.h"

#include "accounting/posting/ModComCOFI.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "startup/ClsActualiza.h"
#include "startup/Conexiones.h"

namespace {

ClsContabilizaF::Actualizador& actualizador() {
  static ClsContabilizaF::Actualizador a;
  return a;
}

void actualizaPorDefecto(const QString& empresa, int aplicacion) {
  ClsActualiza act;
  act.Servidor = MMain::NomServidor;
  act.Empresa = empresa;
  act.setAplicacion(aplicacion);
  if (!act.Actualiza()) act.RepetirTodasLasActualizaciones(true);
}

QString texto(const db::Recordset& rs, int i) { return TorRCom::TextoNoNulo(rs.value(i)); }

}  // namespace

ClsContabilizaF::Actualizador ClsContabilizaF::EstableceActualizador(Actualizador a) {
  Actualizador previo = actualizador();
  actualizador() = std::move(a);
  return previo;
}

bool ClsContabilizaF::CargaCuentas(std::int32_t empresa) {
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "Select emp_GesProv, emp_TApli,emp_EmpCon, emp_TraCon, emp_TCentro, emp_Tctaiva, "
                              "emp_TCtaRet, emp_TCtaVtas, emp_Tctatasas, emp_TCtaGtos, emp_TCtaCobro, "
                              "emp_TClRet, emp_TSubClRet, emp_TDesVtas, emp_TDesTasas, emp_TCtblSup, "
                              "emp_TTituloSup, emp_CtrFacGas, emp_TFacGas, emp_TCtaIvaSop, Emp_CriCP "
                              "From Empresas Where Emp_cod=?",
                              {empresa});
  if (!rs->eof()) {
    int i = 0;
    auto t = [&]() { return texto(*rs, i++); };
    auto s = [&]() { return texto(*rs, i++) == "S"; };  // "s" is No, as always
    GesProv = t();
    TApli = t();
    // An empty or unreadable number means no accounting company.
    TEmpCon = std::int32_t(t().trimmed().toDouble());
    TraCon = t();
    TCentro = t();
    TCtaIva = t();
    if (TCtaIva.isEmpty() && GesProv == "S") TCtaIva = "472000000?";
    TCtaRet = t();
    TCtaVtas = t();
    TCtaTasas = t();
    TCtaGtos = t();
    TCtaCobro = t();
    TClRet = t();
    TSubClRet = t();
    TDesVtas = s();
    TDesTasas = s();
    TCtblSup = s();
    TTituloSup = t();
    CtrFacGas = t();
    TFacGas = s();
    TCtaIvaSop = t();
    EmpFacCriCP = s();
  }
  const bool proveedor = GesProv == "S";
  if (TApli == "C") return !(proveedor ? TCtaGtos : TCtaVtas).isEmpty() && !TCtaIva.isEmpty();
  return !TCtaCobro.isEmpty() && !(proveedor ? TCtaGtos : TCtaVtas).isEmpty();
}

std::uint8_t ClsContabilizaF::CargaDigitosCuenta() {
  if (TApli == "C") {
    auto rs = parties::Consulta(MMain::ConexionEmpresa,
                                "Select emp_niv_08 From Rakoval.dbo.empconta Where emp_cod = ? And apli =?",
                                {TEmpCon, TApli});
    DigitosCta = rs->eof() ? 8 : std::uint8_t(rs->value(0).isNull() ? 0 : rs->value(0).toInt());
  } else {
    DigitosCta = 10;
  }
  CargarCriterioCaja(TEmpCon, TApli, 0);
  return DigitosCta;
}

void ClsContabilizaF::CargarCriterioCaja(std::int32_t empresa, const QString& aplicacion, std::uint8_t actividad) {
  CriterioCaja = false;
  const int ejer = MMain::Ejercicio.trimmed().toInt();
  if (aplicacion == "C") {
    CriterioCaja = parties::Existe(MMain::ConexionEmpresa,
                                   "SELECT CriCP FROM Rakoval.dbo.ejerconta WHERE emp = ? And ejer = ? And cricp='S'",
                                   {empresa, ejer});
    return;
  }
  const QString sql = "SELECT Ram_CriCp as CriCP FROM Rakoval.dbo.Ramas Where Ram_CriCP='S' And Ram_emp =? And ejer =? ";
  if (actividad == 0) {
    CriterioCaja = parties::Existe(MMain::ConexionEmpresa, sql, {empresa, ejer});
    return;
  }
  auto rs = parties::Consulta(MMain::ConexionEmpresa, sql + "And Ram_Cod=? Group by Ram_CriCP ",
                              {empresa, ejer, int(actividad)});
  CriterioCaja = !rs->eof() && texto(*rs, 0) == "S";
}

void ClsContabilizaF::CadenaConexionConta(const QString& aplicacion, std::int32_t empresa) {
  MMain::ConexionConta = MMain::CadenaConexionContabilidad(empresa, MMain::NomServidor, "", aplicacion == "C" ? "C" : "O");
}

void ClsContabilizaF::ActualizaConta(const QString& empresa) {
  (actualizador() ? actualizador() : actualizaPorDefecto)(empresa, 5);
}

void ClsContabilizaF::ActualizaEstimacion(const QString& empresa) {
  (actualizador() ? actualizador() : actualizaPorDefecto)(empresa, 1);
}

void ClsContabilizaF::preparaConta(std::int32_t empresa, const QString& aplicacion) {
  CadenaConexionConta(aplicacion, empresa);
  // One accounting database is brought up to date once per run: a second
  // invoice into the same client's books finds it done.
  const QString clave = aplicacion + "|" + MMain::ConexionConta;
  if (actualizadas_.contains(clave)) return;
  if (aplicacion == "C") ActualizaConta(QString::number(empresa));
  else ActualizaEstimacion(QString::number(empresa));
  ModComCOFI::ActualizaEstructuraConta(aplicacion);
  actualizadas_.insert(clave);
}

void ClsContabilizaF::ActualizaDatosProg(std::int32_t empresa) {
  if (DigitosCta == 0) CargaDigitosCuenta();
  preparaConta(empresa, TApli);
}

void ClsContabilizaF::ActualizaDatosProgCliente(std::int32_t empresa, const QString& aplicacion) {
  preparaConta(empresa, aplicacion);
}

QString ClsContabilizaF::Lleva340(std::int32_t empresa, const QString& actividad, const QString& aplicacion) {
  bool hay;
  if (aplicacion == "C")
    hay = parties::Existe(MMain::ConexionConta,
                          "Select emp_m340 from rakoval.dbo.EmpConta Where apli ='C' and Emp_cod =? AND Emp_m340='S'",
                          {empresa});
  else
    hay = parties::Existe(MMain::ConexionConta,
                          "SELECT Ram_340 FROM Rakoval.dbo.Ramas Where Ram_Emp =? And Ram_cod=? And Ram_340='S' and "
                          "ejer=?",
                          {empresa, int(std::uint8_t(actividad.trimmed().toInt())), MMain::Ejercicio.trimmed().toInt()});
  return hay ? "S" : "N";
}
