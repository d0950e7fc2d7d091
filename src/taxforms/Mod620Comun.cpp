#include "taxforms/Mod620Comun.h"

#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "taxforms/Mod620Ficheros.h"
#include "traffic/platform/FormatoGA.h"

#include <QFile>
#include <cmath>
#include <stdexcept>

namespace comun620 {

double numero(const QVariant& v) {
  // Whole numbers, as stored, read without going through their text: the
  // text would give back the same value.
  if (v.isNull()) return 0.0;
  switch (v.typeId()) {
    case QMetaType::Int:
      return double(v.toInt());
    case QMetaType::LongLong:
      return double(v.toLongLong());
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (d == 0) return 0.0;
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return d;
      // Any other number as its text of 15 digits gives it back.
      return Mod620::Redondea15(d);
    }
    case QMetaType::QString: {
      // Plain digits as they are (an empty text is 0, as below).
      const QString s = v.toString();
      bool ok = false;
      if (!s.contains(u',')) {
        const double d = Mod620::LeeNumero(s, &ok);
        return ok ? d : 0.0;
      }
      break;
    }
    default:
      break;
  }
  QString t = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(v)).trimmed();
  t.replace(',', '.');
  bool ok = false;
  const double d = Mod620::LeeNumero(t, &ok);
  return ok ? d : 0.0;
}

std::int32_t entero(const QVariant& v) { return std::int32_t(numero(v)); }

QString fecha(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : FormatoGA::DiaMesAno(d.date());
}

namespace {
QString clave(std::int32_t expediente, const QString& placa) {
  return QString::number(expediente) + u'|' + placa;
}
QString clave(const db::Recordset& fila) {
  return clave(entero(fila.value(QStringLiteral("NExp"))), TorRCom::TextoNoNulo(fila.value(QStringLiteral("Matricula"))));
}
}  // namespace

Estados LeeEstados(db::Recordset& seleccion) {
  Estados e;
  const long posicion = seleccion.absolutePosition();
  const int columna = seleccion.fieldIndex(QStringLiteral("EstadoSel"));
  for (; !seleccion.eof(); seleccion.moveNext()) {
    if (columna >= 0) {
      e.antes.insert(clave(seleccion), TorRCom::TextoNoNulo(seleccion.value(columna)));
      continue;
    }
    auto rs = MMain::ConexionBDEmpresa().query(
        "SELECT Trans_Estado FROM DocTrans WHERE Trans_Exp = ? AND Trans_Ref = ?",
        {entero(seleccion.value("NExp")), TorRCom::TextoNoNulo(seleccion.value("Matricula"))});
    if (!rs->eof()) e.antes.insert(clave(seleccion), TorRCom::TextoNoNulo(rs->value(0)));
  }
  if (posicion > 0) seleccion.setAbsolutePosition(posicion);
  return e;
}

bool SellaEnviada(const db::Recordset& fila, const Estados& estados) {
  const std::int32_t exp = entero(fila.value(QStringLiteral("NExp")));
  const QString placa = TorRCom::TextoNoNulo(fila.value(QStringLiteral("Matricula")));
  const auto it = estados.antes.constFind(clave(exp, placa));
  if (it == estados.antes.constEnd()) {
    // No transfer row of that plate when selected: written all the same, as
    // the stored values allow.
    MMain::ConexionBDEmpresa().execute(
        QStringLiteral("UPDATE DocTrans SET Trans_Estado = 'E' WHERE Trans_Exp = ? AND Trans_Ref = ?"), {exp, placa});
    return true;
  }
  return MMain::ConexionBDEmpresa().execute(
             QStringLiteral("UPDATE DocTrans SET Trans_Estado = 'E' WHERE Trans_Exp = ? AND Trans_Ref = ? AND "
                            "COALESCE(Trans_Estado, '') = ?"),
             {exp, placa, *it}) > 0;
}

void SoloPropietario(const QString& ruta) {
  QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::WriteGroup);
}

}  // namespace comun620

namespace Mod620 {

QString FaltanDatos(std::int32_t expediente, const QString& parte) {
  return QString::fromUtf8("Revise los datos del expediente nº ") + QString::number(expediente) +
         ". Faltan los datos del " + parte + ".";
}

}  // namespace Mod620
