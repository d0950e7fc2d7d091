#include "cash/CobroAlb.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"

namespace {
const QString kZerorivu = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
QString seccion() { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }
}  // namespace

const QStringList& frmCobroAlbLogica::FormasPago() {
  static const QStringList f{QStringLiteral("EFECTIVO"), QStringLiteral("BANCO"), QStringLiteral("TARJETA"),
                             QStringLiteral("TALON")};
  return f;
}

QString frmCobroAlbLogica::CodigoFormaPago(int posicion) {
  switch (posicion) {
    case 0: return QStringLiteral("E");
    case 1: return QStringLiteral("B");
    case 2: return QStringLiteral("J");
    default: return QStringLiteral("T");
  }
}

QString frmCobroAlbLogica::Caption() { return "Cobro Albarán." + QString(40, ' ') + "(Esc para Salir)"; }

void frmCobroAlbLogica::Abre(double total) {
  importe = total;
  cmbFPago = 0;
  txtCobrar = total;
  txtCli = Ficini::LeerValorIni(seccion(), QStringLiteral("EmpleadoCaja"), kZerorivu);
  CalculaDevolver();
}

void frmCobroAlbLogica::CalculaDevolver() {
  // The total as the label shows it: two decimals.
  const double total = TorRCom::Redondea(importe, 2);
  lblDevolver = txtCobrar == 0 ? 0 : TorRCom::Redondea(txtCobrar - total, 2);
  enRojo = lblDevolver < 0;
  lblADev = enRojo ? QStringLiteral("Pendiente.") : QStringLiteral("A Devolver.");
}

bool frmCobroAlbLogica::Tecla(const QString& tecla) {
  if (tecla == "ESC") {
    Tag = QStringLiteral("ESC");
    return true;
  }
  const QString t = tecla.toUpper();
  if (t == "E") cmbFPago = 0;
  else if (t == "B") cmbFPago = 1;
  else if (t == "T") cmbFPago = 2;  // "TARJETA": the cheque is reached through the list only
  else return false;
  return true;
}

void frmCobroAlbLogica::Cobrar(bool imprimir) {
  Ficini::GrabarValorIni(seccion(), QStringLiteral("EmpleadoCaja"), txtCli, kZerorivu);
  Imprimir = imprimir;
  FPago = CodigoFormaPago(cmbFPago);
  CalculaDevolver();
  ImpCob = txtCobrar;
  if (txtCobrar > TorRCom::Redondea(importe, 2)) ImpCob = TorRCom::Redondea(txtCobrar - lblDevolver, 2);
}
