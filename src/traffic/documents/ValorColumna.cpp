#include "traffic/documents/ValorColumna.h"

#include "db/Database.h"
#include "foundation/ComunF12.h"
#include "foundation/TorRCom.h"

#include <QDateTime>

namespace documentos {

QVariant ValorLeido(const QVariant& v, ClaseColumna clase) {
  using C = ClaseColumna;
  switch (clase) {
    case C::Texto: return TorRCom::TextoNoNulo(v);
    case C::Numero: return TorRCom::NumeroNoNulo(v).toDouble();
    case C::Fecha: {
      const QDateTime f = TorRCom::FechaNoNula(v);
      return f.date().year() <= 1900 ? QVariant(QDate()) : QVariant(f.date());
    }
    case C::FlagSN:
    case C::Flag10: {
      const QString t = TorRCom::TextoNoNulo(v).trimmed().toUpper();
      return t == QLatin1String("S") || t == QLatin1String("1") || t == QLatin1String("-1");
    }
  }
  return {};
}

QVariant ValorGrabado(const QVariant& v, ClaseColumna clase) {
  using C = ClaseColumna;
  switch (clase) {
    case C::Texto: return v.toString();
    case C::Numero: return v.toDouble();
    case C::Fecha: return QDateTime(v.toDate().isValid() ? v.toDate() : db::emptyDate(), QTime(0, 0));
    case C::FlagSN: return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case C::Flag10: return v.toBool() ? 1 : 0;
  }
  return {};
}

QString MensajeExpedienteBorrado(int expediente) {
  return db::textoPadreBorrado(ComunF12::PadreExpediente(expediente).name);
}

QString MensajeExpedienteRenumerado(int antes, int ahora) {
  return QString::fromUtf8("Otro puesto ha cambiado el número del expediente %1 a %2 mientras editaba este "
                           "documento. No se ha grabado nada: ábralo de nuevo con su número nuevo.")
      .arg(antes)
      .arg(ahora);
}

const QStringList& ListaServicios() {
  static const QStringList l = {QString::fromUtf8("0 - Particular"),
                                QString::fromUtf8("1 - Público"),
                                QString::fromUtf8("2 - Autotaxi"),
                                QString::fromUtf8("3 - Alquiler con conductor"),
                                QString::fromUtf8("4 - Alquiler sin conductor"),
                                QString::fromUtf8("5 - Escuela de conductores"),
                                QString::fromUtf8("6 - Agrícola"),
                                QString::fromUtf8("7 - Obras"),
                                QString::fromUtf8("8 - Transporte Escolar"),
                                QString::fromUtf8("9 - Mercancias peligrosas"),
                                QString::fromUtf8("10-Ambulancia"),
                                QString::fromUtf8("11-Funerario"),
                                QString::fromUtf8("12-Basurero"),
                                QString::fromUtf8("13-Policía"),
                                QString::fromUtf8("14-Bomberos"),
                                QString::fromUtf8("15-Protección Civil y salvamento"),
                                QString::fromUtf8("16-Defensa"),
                                QString::fromUtf8("17-Vivienda"),
                                QString::fromUtf8("18-PUBLI - Actividad económica"),
                                QString::fromUtf8("19-PART - Actividad económica"),
                                QString::fromUtf8("20-Recreativo"),
                                QString::fromUtf8("21-Mercancias perecederas"),
                                QString::fromUtf8("22-Vehículo para ferias"),
                                QString::fromUtf8("23-Auxilio en carretera"),
                                QString::fromUtf8("24-Obras Públicas")};
  return l;
}

}  // namespace documentos
