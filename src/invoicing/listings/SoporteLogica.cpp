#include "invoicing/listings/SoporteLogica.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"

namespace listados {

namespace {
constexpr int kInformacion = 64;
}

// ---- FrmSopRan ----------------------------------------------------------

FrmSopRanLogica::FrmSopRanLogica() {
  p_.Cmbbanco = RutComu::BancosEmpresa(false, true);
  ValoresIniciales();
}

const QStringList& FrmSopRanLogica::Marcas() {
  static const QStringList l{"P -> Preparado", "L -> Liquidado", "D -> Pendiente"};
  return l;
}

void FrmSopRanLogica::ValoresIniciales() {
  p_.Txtcod1 = "1";
  p_.Txtcod2 = "999999999";
  const QString anio = MMain::Ejercicio;
  p_.Txtfec1 = QDate::fromString("01/01/" + anio, "dd/MM/yyyy");
  p_.Txtfec2 = QDate::fromString("31/12/" + anio, "dd/MM/yyyy");
  p_.Txtser1 = "00";
  p_.Txtser2 = "ZZ";
  p_.Tcli1 = "1";
  p_.Tcli2 = "999999";
  p_.CmbbancoIndice = p_.Cmbbanco.isEmpty() ? -1 : 0;
}

bool FrmSopRanLogica::ValidaRangos(int campo, bool todos) {
  auto serie = [&](QString& t, const char* defecto, const char* nombre) {
    if (!t.trimmed().isEmpty()) return true;
    const QString r = Ganchos().Serie ? Ganchos().Serie(QString()) : QString();
    if (!r.isEmpty() && r != QLatin1String("-1")) {
      t = r;
      return true;
    }
    t = defecto;
    p_.foco = nombre;
    return false;
  };
  auto cliente = [&](QString& t, const char* defecto, const char* nombre) {
    if (t.trimmed().isEmpty()) t = Ganchos().Cliente ? Ganchos().Cliente(QString()) : QString();
    if (t.trimmed().isEmpty() || t.trimmed() == QLatin1String("-1")) {
      t = defecto;
      p_.foco = nombre;
      return false;
    }
    return true;
  };
  if ((todos || campo == 1) && !serie(p_.Txtser1, "00", "Txtser1")) return false;
  if ((todos || campo == 2) && !serie(p_.Txtser2, "ZZ", "Txtser2")) return false;
  if ((todos || campo == 3) && !cliente(p_.Tcli1, "1", "Tcli1")) return false;
  if ((todos || campo == 4) && !cliente(p_.Tcli2, "999999", "Tcli2")) return false;
  if (todos && (p_.CmbMar < 0 || p_.CmbMar >= Marcas().size())) {
    seam::message(QString::fromUtf8("Debe especificar la Marca que desea establecer."), kInformacion,
                  MMain::TituloAplicacion);
    p_.foco = "CmbMar";
    return false;
  }
  p_.foco.clear();
  return true;
}

int FrmSopRanLogica::MarcaApuntes() {
  const QString marca = Marcas().value(p_.CmbMar).left(1);
  // The whole number before " -": banks 10 and above are told apart from 1.
  const int banco = NumeroBanco(p_.Cmbbanco.value(p_.CmbbancoIndice));
  QString entidad, cuenta;
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT emp_ban, emp_cta FROM BancosE WHERE emp_cod = ? AND emp_numban = ?", {MMain::CodEmpresa, banco});
  if (!rs->eof()) {
    entidad = TorRCom::TextoNoNulo(rs->value(0));
    cuenta = TorRCom::TextoNoNulo(rs->value(1));
  }
  auto n = [](const QString& t) { return qlonglong(Numero(t).value_or(0)); };
  // An entry whose invoice or client is not a whole number is outside the
  // ranges: it keeps its mark instead of making the update fail.
  const auto filas = MMain::ConexionBDEmpresa().execute(
      "UPDATE soporte SET sop_mar = ?, sop_bemp = ?, sop_ctab = ? WHERE " + EnteroSql("sop_f02") + " BETWEEN ? AND ? AND " +
          EnteroSql("sop_cli") + " BETWEEN ? AND ? AND sop_fec BETWEEN ? AND ? AND Serie BETWEEN ? AND ?",
      {marca, entidad, cuenta, n(p_.Txtcod1), n(p_.Txtcod2), n(p_.Tcli1), n(p_.Tcli2), p_.Txtfec1, p_.Txtfec2,
       p_.Txtser1, p_.Txtser2});
  IndiceMarca = std::int16_t(p_.CmbMar);
  return int(filas);
}

// ---- Frmrelsop ----------------------------------------------------------

void FrmrelsopLogica::ValoresIniciales() {
  ChkLin = ChkOrd = ChkIban = true;
  ChkIbanHabilitado = true;
}

void FrmrelsopLogica::MarcaLineas(bool detalle) {
  ChkLin = detalle;
  ChkIbanHabilitado = detalle;
  if (!detalle) ChkIban = false;
}

QString FrmrelsopLogica::Orden() const {
  const QString t = Tabla();
  return ChkOrd ? t + ".sop_f02" : t + ".sop_ban," + t + ".sop_cta";
}

void FrmrelsopLogica::CreaListSop(bool detalle) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  if (detalle) {
    LlenaTabla(Tabla(),
               "SELECT soporte.sop_nom AS sop_nom, soporte.sop_ban AS sop_ban, soporte.sop_cta AS sop_cta, "
               "soporte.sop_pts AS sop_pts, soporte.sop_f02 AS sop_f02, soporte.sop_ctab AS sop_ctab, soporte.sop_fec "
               "AS sop_fec, soporte.ibancli AS ibancli, bancos.ban_nom AS ban_nom, bancos.ban_ofi AS ban_ofi FROM "
               "soporte INNER JOIN empresas.dbo.bancos bancos ON soporte.sop_bemp = bancos.Ban_cod WHERE "
               "soporte.Sop_Mar = 'P'");
    return;
  }
  // The count and the total in cents are kept whole: the text columns widen
  // when they need more than their usual 8 and 10 characters.
  // The amounts are summed as whole numbers of cents (an amount that is not
  // one counts as nothing instead of failing the listing).
  auto rs = c.query("SELECT COUNT(sop_reg), SUM(CAST(" + EnteroSql("sop_pts") + " AS FLOAT)) FROM soporte WHERE Sop_Mar = 'P'");
  const qlonglong cuenta = rs->eof() ? 0 : rs->value(0).toLongLong();
  const qlonglong suma = rs->eof() ? 0 : qRound64(rs->value(1).toDouble());
  const QString tCuenta = QString::number(cuenta), tSuma = QString::number(suma);
  auto ancho = [](const QString& t, int minimo) { return QString::number(std::max<qsizetype>(minimo, t.size())); };
  LlenaTabla(Tabla(),
             QString::fromUtf8("SELECT CAST('Número Total de Recibos:' AS NVARCHAR(40)) AS sop_nom, CAST(? AS NVARCHAR(") +
                 ancho(tCuenta, 8) + ")) AS sop_ban, CAST('' AS NVARCHAR(12)) AS sop_cta, CAST(? AS NVARCHAR(" +
                 ancho(tSuma, 10) +
                 ")) AS sop_pts, CAST('' AS NVARCHAR(10)) AS sop_f02, sop_ctab AS sop_ctab, sop_fec AS sop_fec, "
                 "CAST('' AS NVARCHAR(34)) AS ibancli, CAST('' AS NVARCHAR(50)) AS Ban_nom, CAST('' AS NVARCHAR(50)) "
                 "AS Ban_ofi FROM soporte WHERE Sop_Mar = 'P'" +
                 db::limit(1),
             {tCuenta, tSuma});
}

QString FrmrelsopLogica::MesDelSoporte() {
  auto rs = MMain::ConexionBDEmpresa().query("SELECT MAX(sop_fec) FROM " + Tabla());
  if (rs->eof()) return {};
  const QDate d = rs->value(0).toDate();
  if (!d.isValid() || d.year() <= 1900) return {};
  return MesMayusculas(d.month()) + " - " + QString::number(d.year());
}

bool FrmrelsopLogica::ImprimeListado(bool preliminar, QWidget* padre) {
  CreaListSop(ChkLin);
  const QString orden = Orden();
  VaciaFormulas();
  AnadeFormula("empresa", FormulaEmpresa() + "  -  " + MMain::CifEmpresa);
  AnadeFormula("VerIban", ChkIban ? "S" : "N");
  AnadeFormula("FecRel", MesDelSoporte());
  const bool hecho = Imprime()(Tabla(), "LrelsopSQL15.rpt", preliminar, padre, orden);
  ValoresIniciales();
  return hecho;
}

// ---- FrmOp32 ------------------------------------------------------------

const QStringList& FrmOp32Logica::Gastos() {
  static const QStringList l{"0 . Sin Gastos", "1 . Con Gastos", "9 . Potestad Notarial "};
  return l;
}

void FrmOp32Logica::Acepta(const QString& TxtOrd, int Cmbgas) {
  bool ok = false;
  const int n = TxtOrd.trimmed().toInt(&ok);
  NOrd = ok && n >= 0 && n <= 9999 ? std::int16_t(n) : std::int16_t(1);
  Cgas = Gastos().value(Cmbgas, Gastos().first()).left(1);
}

}  // namespace listados
