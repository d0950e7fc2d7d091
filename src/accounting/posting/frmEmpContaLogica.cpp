#include "accounting/posting/frmEmpContaLogica.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

namespace {
constexpr int kInformacion = 64;
constexpr int kCritico = 16;

int numero(const QString& t) { return int(t.trimmed().toDouble()); }

const QStringList kColumnas = {"EMP_EmpCon", "EMP_CtrFacGas", "EMP_TraCon", "Emp_TApli", "Emp_Nivel"};

db::RecordKey clave(const QString& empresa) {
  return {QStringLiteral("Empresas"), QStringLiteral("Emp_cod = ?"), {empresa.trimmed().toInt()}};
}
}  // namespace

bool frmEmpContaLogica::hayEmpresa() const { return numero(P.EmpCon) != 0; }

void frmEmpContaLogica::Carga() {
  Leido = db::readRecord(MMain::ConexionPrincipal(), clave(CodEmp), kColumnas);
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT EMP_EmpCon, EMP_CtrFacGas, EMP_TraCon, Emp_Nivel FROM Empresas WHERE Emp_cod = ?",
      {CodEmp.trimmed().toInt()});
  if (!rs->eof()) {
    P.Nivel = QString::number(rs->value("Emp_Nivel").isNull() ? 0 : rs->value("Emp_Nivel").toInt());
    const int emp = rs->value("EMP_EmpCon").isNull() ? 0 : rs->value("EMP_EmpCon").toInt();
    P.EmpCon = emp > 0 ? QString::number(emp) : QStringLiteral("0");
    P.CtrFacGas = TorRCom::TextoNoNulo(rs->value("EMP_CtrFacGas")).trimmed();
    P.TraCon = TorRCom::TextoNoNulo(rs->value("EMP_TraCon")).trimmed();
  }
  P.NivelHabilitado = !hayEmpresa();
  HabilitaCampos();
}

void frmEmpContaLogica::CambiaEmpCon(const QString& texto) {
  P.EmpCon = texto;
  if (hayEmpresa()) P.Nivel = "0";
  P.NivelHabilitado = !hayEmpresa();
}

void frmEmpContaLogica::HabilitaCampos() { P.TraConHabilitado = hayEmpresa(); }

bool frmEmpContaLogica::ValidaCampos(int campo, bool todos) {
  P.Foco.clear();
  if (campo == 2 || todos) {
    if (hayEmpresa()) {
      const QString elegida = EligeEmpresa ? EligeEmpresa(P.EmpCon) : P.EmpCon;
      if (elegida.isEmpty() || elegida == "0") {
        CambiaEmpCon("0");
        P.Foco = "txtEmpCon";
        HabilitaCampos();
        return false;
      }
      CambiaEmpCon(elegida);
    }
    HabilitaCampos();
  }
  if (campo == 4 || todos) {
    if (!hayEmpresa()) {
      bool ok = false;
      const int n = P.Nivel.trimmed().toInt(&ok);
      if (!ok || n < 8 || n > 11) {
        seam::message("El nivel contable debe estar comprendido entre <8-11>", kInformacion, MMain::TituloAplicacion);
        P.Nivel = "8";
        P.Foco = "txtNivel";
        return false;
      }
    } else {
      P.Nivel = "0";
    }
  }
  return true;
}

bool frmEmpContaLogica::GrabarDatos(bool grabar) {
  const int nivel = P.Nivel.trimmed().toInt();
  if (!grabar)
    return graba({{"EMP_EmpCon", 0}, {"EMP_CtrFacGas", QStringLiteral("N")}, {"EMP_TraCon", QStringLiteral("N")},
                  {"Emp_Nivel", nivel}});
  if (!ValidaCampos(0, true)) return false;
  const QString ctr = P.CtrFacGas.trimmed().isEmpty() ? QStringLiteral("N") : P.CtrFacGas.trimmed();
  const QString tra = P.TraCon.trimmed().isEmpty() ? QStringLiteral("N") : P.TraCon.trimmed();
  // No accounting company is 0: the number column takes no empty text.
  const int emp = qMax(0, numero(P.EmpCon));
  return graba({{"EMP_EmpCon", emp},
                {"EMP_CtrFacGas", ctr},
                {"EMP_TraCon", tra},
                {"Emp_TApli", QStringLiteral("C")},
                {"Emp_Nivel", P.Nivel.trimmed().toInt()}});
}

bool frmEmpContaLogica::graba(const db::Record& editado) {
  // Only the columns changed since the window read the company are written;
  // a refusal is said once the save is over.
  const db::RecordSave r = db::saveRecord(MMain::ConexionPrincipal(), clave(CodEmp), Leido, editado);
  const QString empresa = QStringLiteral("La empresa ") + CodEmp.trimmed();
  if (r.outcome == db::RecordSave::Missing) {
    seam::message(empresa + QStringLiteral(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada."),
                  kCritico, MMain::TituloAplicacion);
    return false;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    // The options as the window captions them.
    seam::message(db::textoModificadoPorOtro(
                      empresa, db::captionsOf(r.conflicts,
                                              {{"EMP_CtrFacGas", "Activar Contab. de Zerorivu de Gastos"},
                                               {"EMP_EmpCon", "Código de Empresa de Contabilidad"},
                                               {"EMP_TraCon", "Activar la contabilización por conceptos"},
                                               {"Emp_Nivel", "Nivel de las cuentas en contabilidad"}})),
                  kCritico, MMain::TituloAplicacion);
    return false;
  }
  for (const auto& [columna, valor] : r.stored)
    for (auto& [leida, antes] : Leido)
      if (leida.compare(columna, Qt::CaseInsensitive) == 0) antes = valor;
  return true;
}
