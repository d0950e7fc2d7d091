#include "invoicing/lines/ReglasLineas.h"

#include "db/Importes.h"
#include "foundation/AyudasComunes.h"
#include "foundation/ComunFIva.h"
#include "foundation/TorRCom.h"
#include "ui/dialogs/ModMsgBox.h"

#include <cmath>

namespace LineasDocumento {

namespace {

constexpr int kPreguntaSiNo = 32 + 4;
constexpr int kSi = 6;

bool igual(double a, double b) { return std::fabs(a - b) < 1e-9; }

bool pregunta(const QString& texto) { return ModMsgBox::MuestraMensaje(texto, kPreguntaSiNo) == kSi; }

}  // namespace

QString ConSaltosCrLf(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1String("\r\r"), QLatin1String("\n"));
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return t;
}

QStringList PiezasTexto(const QString& texto, bool lineaLarga) {
  const TorRCom::Vector v = ComunF::PartirTexto(ConSaltosCrLf(texto), lineaLarga ? 255 : 55);
  QStringList piezas;
  if (v)
    for (std::size_t i = 1; i < v->size(); ++i) piezas << (*v)[i].toString();
  if (piezas.isEmpty()) piezas << QString();
  return piezas;
}

bool TipoAdmitido(double tipo, bool igic, bool especial) {
  // The rate as the check reads it: decimal comma, no trailing zeros.
  const QString texto = QString::number(tipo, 'g', 12).replace('.', ',');
  return ComunF::ValidaTipoIva(texto, igic, especial ? QStringLiteral("S") : QStringLiteral("N"), true);
}

bool EsCompensacionAgraria(double tipo, double retencion, bool regimenEspecial) {
  const double a = std::fabs(tipo);
  const bool tipoAgrario = igual(a, 7.5) || igual(a, 8.5) || igual(a, 9) || igual(a, 10) || igual(a, 10.5) ||
                           igual(a, 12);
  return tipoAgrario && retencion == 2 && regimenEspecial;
}

bool PreguntaRecalcular() { return PreguntaRecalcular(QStringLiteral(" ¿ Realizamos el cálculo de las bases de nuevo ? ")); }
bool PreguntaRecalcular(const QString& texto) { return pregunta(texto); }

double ImporteBruto(double cantidad, double precio, bool alCentimo) {
  // Q x P from the exact decimals of both, never a double's product.
  return alCentimo ? db::importes::redondeaProducto(cantidad, precio, 1, 2)
                   : db::importes::valor(db::importes::decimal(cantidad) * db::importes::decimal(precio));
}

bool LineaSinImporte(std::int32_t concepto, double& cantidad, double& precio, double& tipo) {
  if (concepto != 9999 && !(concepto == 0 && cantidad == 0)) return false;
  cantidad = 1;
  if (concepto == 0) {
    precio = 0;
    cantidad = 0;
  }
  tipo = 0;
  return true;
}

double PorcentajeRecargoDeTipo(double tipo, bool igic) {
  const double a = std::fabs(tipo);
  struct Fila {
    double tipo, recargo;
  };
  static const Fila filasIgic[] = {{15, 1.5}, {13.5, 1.35}, {13, 1.3}, {9.5, 0.95}, {9, 0.9},
                                   {7, 0.7},  {6.5, 0.65},  {5, 0.5},  {3, 0.3},    {2, 0.2}};
  static const Fila filasIva[] = {{21, 5.2}, {16, 4}, {18, 4}, {10, 1.4}, {7, 1}, {8, 1}, {4, 0.5}};
  if (igic) {
    for (const Fila& f : filasIgic)
      if (igual(a, f.tipo)) return f.recargo;
  } else {
    for (const Fila& f : filasIva)
      if (igual(a, f.tipo)) return f.recargo;
  }
  return 0;
}

QList<double> TiposDeOtroPeriodo(double tipo, PeriodosIva reglas) {
  const double a = std::fabs(tipo);
  if (igual(a, 0) || igual(a, 4)) return {};
  const bool nuevo = igual(a, 21) || igual(a, 10);
  if (reglas == PeriodosIva::Dudereas) return nuevo ? QList<double>{18, 8} : QList<double>{21, 10};
  if (nuevo) return {18, 8, 7, 16};
  if (igual(a, 18) || igual(a, 8)) return {21, 10, 7, 16};
  return {21, 10, 18, 8};
}

QString TextoIvaDeOtroPeriodo() {
  return QStringLiteral("No puede haber lineas con valores de IVA anteriores y posteriores al 01/09/2012");
}

bool DecideSuplido(bool anadiendo, bool candidata, const QString& suplidoConcepto, bool suplido) {
  const QString mantieneSuplido = QStringLiteral(" El apunte ES un Suplido. ¿ Lo mantenemos como Suplido ?");
  if (!candidata) return suplido && pregunta(mantieneSuplido);
  if (anadiendo) {
    if (!suplidoConcepto.isEmpty()) return suplidoConcepto == QLatin1String("S");
    return pregunta(QStringLiteral(" ¿ El Apunte actual es un Suplido ? "));
  }
  const QString q =
      suplido ? mantieneSuplido : QStringLiteral(" El apunte NO ES un Suplido. ¿ Lo mantenemos como NO Suplido ?");
  return pregunta(q) ? suplido : !suplido;
}

}  // namespace LineasDocumento
