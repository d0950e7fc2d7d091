#include "foundation/ComunFMatriculacion.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <map>

namespace ComunF {
namespace {

constexpr std::uint8_t kProvinciaPorDefecto = 27;

// The number at the start of a text: sign, digits and a decimal point; 0 when
// the text does not begin with a number.
double numeroInicial(const QString& texto) {
  static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?(\d+(\.\d*)?|\.\d+)))"));
  const auto m = re.match(texto);
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// Band number of the band text: 0 and the empty text count as band 9; -1 for
// a text whose number is out of the bands' range.
int numeroEpigrafe(const QString& epigrafe) {
  const double r = std::round(numeroInicial(epigrafe));
  if (r < 0 || r > 255) return -1;
  return r == 0 ? 9 : int(r);
}

// Rates by band group: bands 1 and 6, 2 and 7, 3 and 8, 4, 5, 9.
using Fila = std::array<double, 6>;

const Fila& filaDeComunidad(std::uint8_t comunidad) {
  static const Fila base = {0, 4.75, 9.75, 14.75, 12, 14.75};
  static const std::map<int, Fila> propias = {
      {1, {0, 4.75, 9.75, 16.9, 13.8, 16.9}},   {3, {0, 4.75, 9.75, 16, 12, 16}},
      {4, {0, 4.75, 9.75, 16, 12, 14.75}},      {5, {0, 3.75, 8.75, 13.75, 11, 13.75}},
      {6, {0, 4.75, 9.75, 15, 12, 15}},         {9, {0, 4.75, 9.75, 16, 12, 16}},
      {10, {0, 5.2, 11, 16, 13, 16}},           {13, {0, 4.75, 9.75, 15.9, 12, 15.9}},
      {17, {0, 4.75, 9.75, 16, 12, 16}},        {18, {0, 0, 0, 0, 0, 0}},
      {19, {0, 0, 0, 0, 0, 0}},
  };
  const auto it = propias.find(comunidad);
  return it == propias.end() ? base : it->second;
}

}  // namespace

std::uint8_t ComunidadDeProvincia(std::uint8_t provincia) {
  switch (provincia) {
    case 4: case 11: case 14: case 18: case 21: case 23: case 29: case 41: return 1;
    case 22: case 44: case 50: return 2;
    case 33: return 3;
    case 7: return 4;
    case 35: case 38: return 5;
    case 39: return 6;
    case 2: case 13: case 16: case 19: case 45: return 7;
    case 5: case 9: case 24: case 34: case 37: case 40: case 42: case 47: case 49: return 8;
    case 8: case 17: case 25: case 43: return 9;
    case 6: case 10: return 10;
    case 15: case 27: case 32: case 36: return 11;
    case 28: return 12;
    case 30: return 13;
    case 26: return 16;
    case 3: case 12: case 46: return 17;
    case 51: return 18;
    case 52: return 19;
    default: return 20;
  }
}

std::uint8_t ProvinciaProfesional(std::int32_t empresa) {
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, "SELECT Rep_CProvProf FROM Repres WHERE Rep_emp = " + QString::number(empresa),
                       ModSQL::adOpenForwardOnly, MMain::ConexionEmpresas);
  std::uint8_t provincia = kProvinciaPorDefecto;
  if (!rs->eof()) {
    bool ok = false;
    const int p = TorRCom::TextoNoNulo(rs->value("Rep_CProvProf")).trimmed().toInt(&ok);
    if (ok && p > 0 && p <= 255) provincia = std::uint8_t(p);
  }
  ModSQL::CierraRs(rs);
  return provincia;
}

double TipoImpuestoMatriculacion(const QString& epigrafe, std::uint8_t comunidad) {
  const int banda = numeroEpigrafe(epigrafe);
  int columna;
  switch (banda) {
    case 1: case 6: columna = 0; break;
    case 2: case 7: columna = 1; break;
    case 3: case 8: columna = 2; break;
    case 4: columna = 3; break;
    case 5: columna = 4; break;
    case 9: columna = 5; break;
    default: return 0;
  }
  return filaDeComunidad(comunidad)[columna];
}

double TipoImpuestoMatriculacion(const QString& epigrafe) {
  return TipoImpuestoMatriculacion(epigrafe, ComunidadDeProvincia(ProvinciaProfesional(MMain::CodEmpresa)));
}

}  // namespace ComunF
