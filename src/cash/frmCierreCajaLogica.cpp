#include "cash/frmCierreCajaLogica.h"

#include "cash/FrmCajaLogica.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QLocale>

namespace {
// An amount of the statement: a number as it comes; a text with a decimal
// comma or point (the last of the two is the decimal one, the other groups
// thousands); empty or not a number as 0.
double numero(const QVariant& v) {
  if (v.isNull()) return 0.0;
  const int tipo = v.typeId();
  if (tipo == QMetaType::Double || tipo == QMetaType::Float || tipo == QMetaType::Int ||
      tipo == QMetaType::LongLong || tipo == QMetaType::UInt || tipo == QMetaType::ULongLong ||
      tipo == QMetaType::Short || tipo == QMetaType::UShort)
    return v.toDouble();
  // A stored text keeps all its decimals.
  return TorRCom::LeeImporte(v.toString(), 15).value_or(0.0);
}
bool esNumero(const QString& t) {
  bool ok = false;
  t.trimmed().toDouble(&ok);
  return ok;
}
}  // namespace

void frmCierreCajaLogica::Carga() {
  InicializaCampos();
  CalculaTotales();
}

void frmCierreCajaLogica::InicializaCampos() {
  Txtfec = FecCierre;
  txtEmp.clear();
  lblNomCli.clear();
  txtTotTalon = txtTotEfec = txtTotTar = txtTotBanco = 0;
  txtTraTal = txtTraEfec = 0;
  chkApertura = true;
  txtFecAper = SiguienteDiaLaborable(FecCierre);
}

QDate frmCierreCajaLogica::SiguienteDiaLaborable(const QDate& fecha) {
  QDate d = fecha.addDays(1);
  while (d.dayOfWeek() == 6 || d.dayOfWeek() == 7) d = d.addDays(1);
  return d;
}

frmCierreCajaLogica::Totales frmCierreCajaLogica::LeeTotales() const {
  Totales r;
  const QString sql = FrmCajaLogica::CargaCaja(Txtfec, Txtfec, QStringLiteral("0"), QStringLiteral("9999"), 0, true);
  for (auto rs = c_.query(sql); !rs->eof(); rs->moveNext()) {
    const double neto = numero(rs->value("Caj_debe")) - numero(rs->value("Caj_Haber"));
    const QString et = TorRCom::TextoNoNulo(rs->value("Caj_ET")).trimmed();
    if (et == "E") r.efectivo += neto;
    else if (et == "T") r.talon += neto;
    else if (et == "B") r.banco += neto;
    else if (et == "J") r.tarjeta += neto;
  }
  r.efectivo = TorRCom::Redondea(r.efectivo, 2);
  r.talon = TorRCom::Redondea(r.talon, 2);
  r.banco = TorRCom::Redondea(r.banco, 2);
  r.tarjeta = TorRCom::Redondea(r.tarjeta, 2);
  // The transfer and closing rows of the day: every close writes one at least.
  r.cierres = c_.query("SELECT COUNT(*) FROM Caja WHERE Caj_Fecha = ? AND Caj_Oper IN ('C', 'T')",
                       {QDateTime(Txtfec, QTime(0, 0))})
                  ->value(0)
                  .toLongLong();
  return r;
}

void frmCierreCajaLogica::CalculaTotales() {
  const Totales r = LeeTotales();
  txtTotEfec = r.efectivo;
  txtTotTalon = r.talon;
  txtTotBanco = r.banco;
  txtTotTar = r.tarjeta;
  cierresLeidos_ = r.cierres;
  txtTraTal = txtTotTalon;
  CalculaSaldos();
}

void frmCierreCajaLogica::CalculaSaldos() {
  txtSaldoE = TorRCom::Redondea(txtTotEfec - txtTraEfec, 2);
  txtSaldoT = TorRCom::Redondea(txtTotTalon - txtTraTal, 2);
  txtTotS = TorRCom::Redondea(txtSaldoE + txtSaldoT, 2);
}

void frmCierreCajaLogica::EnterFecha() {
  CalculaTotales();
  txtFecAper = SiguienteDiaLaborable(Txtfec);
}

bool frmCierreCajaLogica::ValidaCampos(int campo, bool todos) {
  Foco.clear();
  if ((campo == 1 || todos) && (txtEmp.trimmed().isEmpty() || !esNumero(txtEmp))) {
    QString nombre;
    const QString cod = EligeEmpleado ? EligeEmpleado(txtEmp, nombre) : QString();
    txtEmp = cod;
    if (cod.trimmed().isEmpty()) {
      lblNomCli.clear();
      Foco = QStringLiteral("txtEmp");
      return false;
    }
    lblNomCli = nombre;
  }
  if (!todos) return true;
  if (txtTraEfec > txtTotEfec) txtTraEfec = txtTotEfec;
  if (txtTraTal > txtTotTalon) txtTraTal = txtTotTalon;
  CalculaSaldos();
  const bool sinApertura = !txtFecAper.isValid() || txtFecAper.year() <= 1900;
  if (chkApertura && sinApertura) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe cubrir la fecha de apertura."), 64, MMain::TituloAplicacion);
    Foco = QStringLiteral("txtFecAper");
    return false;
  }
  if (!sinApertura && Txtfec >= txtFecAper) {
    ModMsgBox::MuestraMensaje(QStringLiteral("La fecha de apertura no puede ser anterior a la fecha de cierre."), 64,
                              MMain::TituloAplicacion);
    Foco = QStringLiteral("txtFecAper");
    return false;
  }
  return true;
}

bool frmCierreCajaLogica::GrabaCierre() {
  refusadoConAviso_ = false;
  if (!ValidaCampos(1, true)) return false;
  const std::int32_t empleado = std::int32_t(TorRCom::LeeCodigo(txtEmp).value_or(0));
  const QDateTime cierre(Txtfec, QTime(0, 0));
  const QDateTime apertura(txtFecAper, QTime(0, 0));
  bool escrito = false;
  db::Transaction t(c_);
  // The day is read again under the lock of the cash book: a movement entered
  // meanwhile counts, and a close made meanwhile by another workstation
  // refuses this one.
  c_.lockNumbering(QStringLiteral("Caja"));
  const Totales r = LeeTotales();
  if (r.cierres != cierresLeidos_) {
    t.rollback();
    ModMsgBox::MuestraMensaje("La caja del día " + Txtfec.toString(QStringLiteral("dd/MM/yyyy")) +
                                  " se ha cerrado desde otro puesto mientras tanto.\nNo se ha grabado nada.",
                              64, MMain::TituloAplicacion);
    refusadoConAviso_ = true;
    CalculaTotales();
    return false;
  }
  const bool talonPropuesto = txtTraTal == txtTotTalon;
  txtTotEfec = r.efectivo;
  txtTotTalon = r.talon;
  txtTotBanco = r.banco;
  txtTotTar = r.tarjeta;
  if (talonPropuesto) txtTraTal = txtTotTalon;
  if (txtTraEfec > txtTotEfec) txtTraEfec = txtTotEfec;
  if (txtTraTal > txtTotTalon) txtTraTal = txtTotTalon;
  CalculaSaldos();
  auto fila = [&](const char* des, const QDateTime& fecha, double debe, double haber, const char* et,
                  const char* oper, const QVariant& fCierre) {
    const std::int32_t cod =
        ModSQL::SiguienteCodigo(c_, QStringLiteral("Caja"), QStringLiteral("Caj_cod"), QString()).toInt();
    c_.execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_saldo, Caj_Exp, "
               "Caj_ET, Caj_Conta, Caj_Estado, Caj_CtaCtb, Caj_Oper, FCierre) "
               "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, 'N', 0, '0', ?, ?)",
               {cod, fecha, empleado, QString::fromLatin1(des), debe, haber, QString::fromLatin1(et),
                QString::fromLatin1(oper), fCierre});
    escrito = true;
  };
  const QVariant sinFecha(QMetaType(QMetaType::QDateTime));
  if (txtTraEfec > 0) fila("TRASPASO EFECTIVO", cierre, 0, txtTraEfec, "E", "T", sinFecha);
  if (txtTraTal > 0) fila("TRASPASO TALONES", cierre, 0, txtTraTal, "T", "T", sinFecha);
  if (txtSaldoE > 0) fila("SALDO CIERRE EFECTIVO", cierre, 0, txtSaldoE, "E", "C", sinFecha);
  if (txtSaldoT > 0) fila("SALDO CIERRE TALONES", cierre, 0, txtSaldoT, "T", "C", sinFecha);
  if (chkApertura) {
    if (txtSaldoE > 0) fila("SALDO APERTURA EFECTIVO", apertura, txtSaldoE, 0, "E", "A", cierre);
    if (txtSaldoT > 0) fila("SALDO APERTURA TALONES", apertura, txtSaldoT, 0, "T", "A", cierre);
  }
  if (!escrito) return false;
  c_.execute("UPDATE Caja SET FCierre = ? WHERE Caj_Fecha = ? AND ISNULL(Caj_Oper, '') <> 'A'", {cierre, cierre});
  t.commit();
  cierresLeidos_ = LeeTotales().cierres;
  return true;
}

bool frmCierreCajaLogica::RealizaCierre() {
  if (GrabaCierre()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Proceso realiado."), 64, MMain::TituloAplicacion);
    return true;
  }
  // A close that another workstation made first has said so already.
  if (!refusadoConAviso_)
    ModMsgBox::MuestraMensaje(QStringLiteral("El proceso no ha sido realizado."), 64, MMain::TituloAplicacion);
  return false;
}
