#include "startup/Recientes.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "startup/VentanasModales.h"
#include "ui/dialogs/Frmtodo.h"

#include <QDate>
#include <QSettings>
#include <memory>

namespace ComunF {
namespace {

QString& almacen() {
  static QString f;
  return f;
}

std::unique_ptr<QSettings> ajustes() {
  std::unique_ptr<QSettings> s =
      almacen().isEmpty()
          ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Recientes")
          : std::make_unique<QSettings>(almacen(), QSettings::IniFormat);
  s->beginGroup(QStringLiteral("Recientes"));
  return s;
}

}  // namespace

void EstableceAlmacenRecientes(const QString& fichero) { almacen() = fichero; }

QString NombreReciente(const QString& programa) {
  if (programa == QLatin1String("O")) return QStringLiteral("BRELT");
  if (programa == QLatin1String("F")) return QStringLiteral("Dudereacion");
  if (programa == QLatin1String("R")) return QStringLiteral("Renta");
  if (programa == QLatin1String("N")) return QStringLiteral("Nomina");
  return QStringLiteral("Contabilidad");
}

QString LeeRecientes(const QString& programa) {
  return ajustes()->value(NombreReciente(programa)).toString();
}

void GuardaReciente(const QString& programa, const QString& codigo) {
  const QString lista = LeeRecientes(programa);
  if (("," + lista + ",").contains("," + codigo + ",")) return;
  QString nueva = codigo;
  const QStringList entradas = lista.split(',');
  for (int i = 0; i < 4 && i < entradas.size(); ++i) {
    if (entradas[i].isEmpty()) break;
    nueva += "," + entradas[i];
  }
  auto s = ajustes();
  s->setValue(NombreReciente(programa), nueva);
  s->sync();
}

bool HayAvisos(std::int32_t empresa, bool) {
  // The active notices of this program; their dates are compared here, so the
  // test means the same on every engine.
  QString sql = QStringLiteral("SELECT Fecha, Dias FROM Avisos WHERE apli = 'F' AND anular = 0");
  if (empresa != -1) sql += " AND Ope = " + QString::number(empresa);
  const QDate hoy = QDate::currentDate();
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, sql, ModSQL::adOpenForwardOnly, MMain::ConexionComun);
  bool hay = false;
  for (; !hay && !rs->eof(); rs->moveNext()) hay = AvisoVencido(rs->value("Fecha"), rs->value("Dias"), hoy);
  ModSQL::CierraRs(rs);
  return hay;
}

bool AvisoVencido(const QVariant& fecha, const QVariant& dias, const QDate& hoy) {
  if (fecha.isNull()) return false;  // no date: never due
  const QDate f = TorRCom::FechaNoNula(fecha).date();
  const qint64 d = static_cast<qint64>(TorRCom::NumeroNoNulo(dias).toDouble());
  return f.isValid() && f.addDays(-d) <= hoy;
}

bool ClienteDeBaja(std::int32_t cliente) {
  return ModSQL::ExisteRegistro(
      "SELECT cli_cod FROM Clientes WHERE cli_cod = " + QString::number(cliente) + " AND cli_baja = 'S'",
      MMain::ConexionEmpresa);
}

QString EligeMes(const QString& defecto) {
  if (!VentanasModales::SePuedenMostrar()) return defecto;
  Frmtodo f;
  f.CargarNormal(QStringLiteral("Mes"));
  f.exec();
  return f.ValRet.isEmpty() ? defecto : f.ValRet;
}

}  // namespace ComunF
