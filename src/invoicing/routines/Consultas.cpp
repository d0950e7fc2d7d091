// Invoicing lookups and lists: company banks, agent check, address, version,
// stock text.

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"
#include "ui/controls/TnControl.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <cmath>

namespace RutComu {
namespace {

bool soloDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar ch : t)
    if (!ch.isDigit()) return false;
  return true;
}

}  // namespace

QStringList BancosEmpresa(bool todos, bool soloNumericos) {
  QStringList entradas;
  if (todos) entradas << QStringLiteral("0 - Todos.");
  const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
      "SELECT Bancos.Ban_nom, BancosE.Emp_numban, BancosE.emp_ban, BancosE.iban, BancosE.emp_CtaCtbl FROM BancosE "
      "INNER JOIN Bancos ON BancosE.Emp_ban = Bancos.Ban_cod WHERE BancosE.emp_cod = ? ORDER BY BancosE.Emp_numban",
      {MMain::CodEmpresa});
  for (; !rs->eof(); rs->moveNext()) {
    const QString codigo = TorRCom::TextoNoNulo(rs->value("emp_ban")).trimmed();
    if (soloNumericos && !soloDigitos(codigo)) continue;
    const QString iban = TorRCom::TextoNoNulo(rs->value("iban"));
    const QString cuenta = TorRCom::TextoNoNulo(rs->value("emp_CtaCtbl"));
    QString e = TorRCom::TextoNoNulo(rs->value("Emp_numban")) + " -" + TorRCom::TextoNoNulo(rs->value("Ban_nom"));
    // Only the ends of the account number are ever shown.
    if (iban.size() > 2 && soloDigitos(iban.mid(2))) e += "-" + iban.left(4) + "***" + iban.right(6);
    if (cuenta.size() > 7) e += " [" + cuenta.left(3) + "." + cuenta.right(3) + "]";
    entradas << e;
  }
  return entradas;
}

void CargaBancosEmpresa(QComboBox* lista, bool todos, bool soloNumericos) {
  lista->clear();
  lista->addItems(BancosEmpresa(todos, soloNumericos));
}

void CargaBancosEmpresa(QListWidget* lista, bool todos, bool soloNumericos) {
  lista->clear();
  lista->addItems(BancosEmpresa(todos, soloNumericos));
}

bool ValidaColaborador(TnControl::TnEntrada* colaborador, QLabel* nombre, TnControl::TnEntrada* cliente) {
  if (colaborador->text().trimmed() == "0") return true;
  nombre->clear();
  if (colaborador->text() == cliente->text()) {
    nombre->setText(QStringLiteral("EL MISMO"));
    return true;
  }
  QString nombreCliente;
  const auto& elige = Aperturas().EligeCliente;
  const QString codigo = elige ? elige(colaborador->text(), QStringLiteral("Cli_Cola = 1"),
                                       QStringLiteral("IsNull(Cli_Baja,'')<>'S'"), nombreCliente)
                               : QString();
  colaborador->setText(codigo);
  colaborador->setTag(nombreCliente);
  if (codigo.isEmpty() || codigo == "-1") {
    colaborador->clear();
    return false;
  }
  nombre->setText(colaborador->Tag());
  return true;
}

bool FaltaDireccion(const QString& nif, std::int32_t ndir) {
  const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
      "SELECT dir_nif FROM Rakoval.dbo.DirCon WHERE dir_nif = ? AND dir_ndir = ?", {nif, ndir});
  return rs->eof();
}

QString LeeVersion() {
  const QString fichero =
      paths::local(paths::join(MMain::RutaPrograma, "Verfac" + MMain::Ejercicio.right(2) + ".txt"));
  QFile f(fichero);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return {};
  const QString primera = ansi::decode(f.readLine());
  return primera.trimmed();
}

QString TextoDeStock(double stock) {
  // "#,##0.00" with the Spanish separators: thousands "." and decimals ",".
  const QString fija = QString::number(std::abs(stock), 'f', 2);
  QString entera = fija.left(fija.size() - 3);
  for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, '.');
  const QString cifra = (stock < 0 && fija != "0.00" ? "-" : "") + entera + "," + fija.right(2);
  return "   Stock: " + cifra.rightJustified(10, ' ').right(10);
}

void TextoStock(std::int32_t concepto, QLabel* etiqueta, bool ocultar) {
  etiqueta->hide();
  etiqueta->clear();
  if (ocultar) return;
  ClsControlStock stock;
  if (!stock.ConStock(concepto)) return;
  etiqueta->show();
  const double s = stock.DameStock(concepto);
  etiqueta->setText(TextoDeStock(s));
  QPalette p = etiqueta->palette();
  p.setColor(QPalette::WindowText, s < 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
  etiqueta->setPalette(p);
}

}  // namespace RutComu
