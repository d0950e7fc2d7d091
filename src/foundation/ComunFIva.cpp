#include "foundation/ComunFIva.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <QStringList>
#include <vector>

namespace ComunF {
namespace {

constexpr int kError = 16;          // error icon
constexpr int kSiNoPregunta = 4 + 32;  // Yes and No, question icon

enum class Resultado { Acepta, Confirma };
enum class Condicion { Siempre, ConNegativos, SinNegativos };

// One row of a rate table: the rates it holds, what they give and when the
// row applies. Rows are tried in order; a rate that no row takes is refused.
struct Fila {
  QStringList tipos;
  Resultado resultado;
  Condicion condicion = Condicion::Siempre;
};

const std::vector<Fila>& filasIgic() {
  static const std::vector<Fila> f = {
      {{"0", "2", "3", "5", "6,5", "7", "9", "9,5", "13", "13,5", "15"}, Resultado::Acepta},
      {{"-2", "-3", "-5", "-6,5", "-7", "-9", "-9,5", "-13", "-13,5", "-15"}, Resultado::Acepta,
       Condicion::ConNegativos},
  };
  return f;
}

const std::vector<Fila>& filasCualquiera() {
  static const std::vector<Fila> f = {
      {{"0", "4", "8", "8,5", "10", "10,5", "12", "18", "21"}, Resultado::Acepta},
      {{"7", "7,5", "9", "16"}, Resultado::Confirma},
      {{"-4", "-8", "-8,5", "-10", "-10,5", "-12", "-18", "-21"}, Resultado::Acepta, Condicion::ConNegativos},
      {{"-7", "-7,5", "-9", "-16"}, Resultado::Confirma, Condicion::ConNegativos},
  };
  return f;
}

// The compensation rates of the farming regime are accepted with their sign
// whatever the caller allows, as its message lists them.
const std::vector<Fila>& filasReayp() {
  static const std::vector<Fila> f = {
      {{"0", "8,5", "10", "10,5", "12"}, Resultado::Acepta},
      {{"7,5", "9"}, Resultado::Confirma},
      {{"-8,5", "-10", "-10,5", "-12"}, Resultado::Acepta, Condicion::ConNegativos},
      {{"-7,5", "-9"}, Resultado::Confirma, Condicion::ConNegativos},
      {{"-7,5", "-8,5", "-9", "-10", "-10,5", "-12"}, Resultado::Acepta, Condicion::SinNegativos},
  };
  return f;
}

// General regime: negative rates only when the caller allows them.
const std::vector<Fila>& filasGeneral() {
  static const std::vector<Fila> f = {
      {{"0", "4"}, Resultado::Acepta},
      {{"7", "8", "16", "18"}, Resultado::Confirma},
      {{"-4"}, Resultado::Acepta, Condicion::ConNegativos},
      {{"-7", "-8", "-16", "-18"}, Resultado::Confirma, Condicion::ConNegativos},
      {{"10", "21"}, Resultado::Acepta},
      {{"-8", "-10", "-18", "-21"}, Resultado::Acepta, Condicion::ConNegativos},
  };
  return f;
}

// The row that takes the rate; none when the rate is refused.
const Fila* buscaFila(const std::vector<Fila>& filas, const QString& tipo, bool negativos) {
  for (const Fila& f : filas) {
    if (f.condicion == Condicion::ConNegativos && !negativos) continue;
    if (f.condicion == Condicion::SinNegativos && negativos) continue;
    if (f.tipos.contains(tipo)) return &f;
  }
  return nullptr;
}

// IGIC of tobacco products: 20 and 35, either sign.
bool esIgicTabaco(const QString& tipo) {
  try {
    const double v = TorRCom::detail::aDoble(tipo);
    return v == 20 || v == 35 || v == -20 || v == -35;
  } catch (const TorRCom::ErrorConversion&) {
    return false;  // not a number: refused with the plain list
  }
}

QString textoRechazo(const QString& tipo, bool igic, const QString& clase, bool negativos) {
  if (igic) {
    QString t = QStringLiteral(" Valores soportados de IGIC: ") +
                (negativos ? QStringLiteral(" 0, 2, -2, 3, -3, 5, -5, 6.5, -6.5, 7, -7, 9, -9, 9.5, -9.5, 13, "
                                            "-13, 13.5, -13.5, 15 o -15")
                           : QStringLiteral(" 0, 2, 3, 5, 6.5, 7, 9, 9.5, 13, 13.5 o 15"));
    if (esIgicTabaco(tipo))
      t = QStringLiteral("La aplicación no soporta IGIC de las labores del tabaco.") + "\r\n" + t;
    return t;
  }
  if (clase == "X")
    return QStringLiteral(" Valores Correctos de Iva: ") +
           (negativos ? QStringLiteral(" 0, 4, -4, 7, -7, 7.5, -7.5, 8, -8, 8.5, -8.5, 9, -9, 10, -10, 10.5, "
                                       "-10.5, 12, -12, 16, -16, 18, -18, 21, -21")
                      : QStringLiteral(" 0, 4, 7, 7.5, 8, 8.5, 9, 10, 10.5, 12, 16, 18 o 21"));
  if (clase == "S")
    return QStringLiteral(" Valores Correctos de Iva para el REAYP: ") +
           QStringLiteral(" 0, 7.5, 8.5, 9, 10, 10.5, 12, -7.5, -8.5, -9, -10, -10.5 o -12 ");
  return QStringLiteral(" Valores Correctos de Iva: ") +
         QStringLiteral(" 0, 4, -4, 7, -7, 8, -8, 10, -10,  16, -16, 18, -18, 21 o -21 ");
}

}  // namespace

bool ValidaTipoIva(const QString& tipo, bool igic, const QString& clase, bool negativos) {
  const auto& filas = igic ? filasIgic()
                      : clase == "X" ? filasCualquiera()
                      : clase == "S" ? filasReayp()
                                     : filasGeneral();
  const Fila* fila = buscaFila(filas, tipo, negativos);
  if (!fila) {
    seam::message(textoRechazo(tipo, igic, clase, negativos), kError, MMain::TituloAplicacion);
    return false;
  }
  if (fila->resultado == Resultado::Acepta) return true;
  const QString pregunta = QStringLiteral("Está introduciendo un apunte con el valor de iva antigüo.") + "\r\n" +
                           QStringLiteral("¿Desea continuar de todas formas?");
  return seam::message(pregunta, kSiNoPregunta, QStringLiteral("IVA")) != seam::No;
}

}  // namespace ComunF
