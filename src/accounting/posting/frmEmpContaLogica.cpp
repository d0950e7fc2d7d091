#include "accounting/posting/frmEmpContaLogica.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

namespace {
constexpr int kInformacion = 64;

int numero(const QString& t) { return int(t.trimmed().toDouble()); }
}  // namespace

bool frmEmpContaLogica::hayEmpresa() const { return numero(P.EmpCon) != 0; }

void frmEmpContaLogica::Carga() {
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
  if (!grabar) {
    MMain::ConexionPrincipal().execute(
        "UPDATE Empresas SET EMP_EmpCon = 0, EMP_CtrFacGas = 'N', EMP_TraCon = 'N', Emp_Nivel = ? WHERE Emp_cod = ?",
        {nivel, CodEmp.trimmed().toInt()});
    return true;
  }
  if (!ValidaCampos(0, true)) return false;
  const QString ctr = P.CtrFacGas.trimmed().isEmpty() ? QStringLiteral("N") : P.CtrFacGas.trimmed();
  const QString tra = P.TraCon.trimmed().isEmpty() ? QStringLiteral("N") : P.TraCon.trimmed();
  // No accounting company is 0: the number column takes no empty text.
  const int emp = qMax(0, numero(P.EmpCon));
  MMain::ConexionPrincipal().execute(
      "UPDATE Empresas SET EMP_EmpCon = ?, EMP_CtrFacGas = ?, EMP_TraCon = ?, Emp_TApli = 'C', Emp_Nivel = ? "
      "WHERE Emp_cod = ?",
      {emp, ctr, tra, P.Nivel.trimmed().toInt(), CodEmp.trimmed().toInt()});
  return true;
}
