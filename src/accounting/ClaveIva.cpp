// The operation key and the VAT-return box of a VAT line. The first rule that
// matches decides; the tables read top to bottom.

#include "accounting/ClsDiario.h"

#include "foundation/TorRCom.h"

namespace ClaveIva {

namespace {

struct Linea {
  const ClsDiario& d;
  bool ventas() const { return d.Subcta.left(3) == QLatin1String("477"); }
  double cuota() const { return ventas() ? d.Haber - d.Debe - d.CuoRec : d.Debe - d.Haber; }
  bool rectificativa() const { return d.Tipofact.startsWith(QLatin1Char('R')); }
  bool regimen08() const {
    return d.ClRegEspecial == QLatin1String("08") || d.ClRegEspecial1 == QLatin1String("08") ||
           d.ClRegEspecial2 == QLatin1String("08");
  }
  bool tipoHabitual() const { return d.PorIva == 4 || d.PorIva == 10 || d.PorIva == 21; }
  bool tipoAntiguo() const { return d.PorIva == 7 || d.PorIva == 8 || d.PorIva == 16 || d.PorIva == 18; }
  bool antesDeJulio2017() const { return d.Fecha.isValid() && d.Fecha < QDate(2017, 7, 1); }
  // B/N: the first box for an investment good, the second otherwise.
  std::int32_t bn(std::int32_t b, std::int32_t n) const { return d.BInver == QLatin1String("S") ? b : n; }
  int tivaNumero() const {
    bool ok = false;
    const int n = d.Tiva.trimmed().toInt(&ok);
    if (!ok) throw TorRCom::ErrorConversion();
    return n;
  }
  QString par(const char* a, const char* b) const {
    return QLatin1String(d.CriCP == QLatin1String("S") ? b : a);
  }
};

bool es(const QString& v, std::initializer_list<const char*> lista) {
  for (const char* x : lista)
    if (v == QLatin1String(x)) return true;
  return false;
}

}  // namespace

QString CalculaClaveOperacion(const ClsDiario& d) {
  const Linea l{d};
  const QString& cl = d.ClRegEspecial;
  if (l.ventas()) {
    if (es(d.Intra, {"J", "I"})) return QStringLiteral("I");
    if (d.Tipofact == QLatin1String("F2")) return l.par("J", "");
    if (d.Tipofact == QLatin1String("F3")) return l.par("O", "");
    if (d.Tipofact == QLatin1String("F4")) return l.par("A", "1");
    if (l.rectificativa()) return l.par("D", "3");
    if (cl == QLatin1String("03")) return l.par("Q", "");
    if (cl == QLatin1String("04")) return l.par("H", "");
    if (cl == QLatin1String("06")) return l.par("F", "");
    if (cl == QLatin1String("09")) return es(d.Intra, {"N", "A"}) ? d.ClaOpe : l.par("N", "7");
    if (es(cl, {"11", "12", "13"})) return l.par("R", "8");
    return {};
  }
  if (d.Tipofact == QLatin1String("F2")) return l.par("J", "");
  if (d.Tipofact == QLatin1String("F4")) return l.par("A", "1");
  if (l.rectificativa()) return l.par("D", "3");
  if (cl == QLatin1String("02")) return l.par("X", "");
  if (cl == QLatin1String("03")) return l.par("Q", "");
  if (cl == QLatin1String("04")) return l.par("H", "");
  if (cl == QLatin1String("05")) return l.par("F", "4");
  if (cl == QLatin1String("06")) return l.par("G", "");
  if (cl == QLatin1String("08")) return l.par("L", "");
  if (cl == QLatin1String("09")) return es(d.Intra, {"N", "A"}) ? QStringLiteral("P") : QStringLiteral("I");
  if (cl == QLatin1String("12")) return l.par("R", "8");
  return {};
}

namespace {

std::int32_t ventaSinImporte(const QString& intra) {
  static const std::pair<const char*, std::int32_t> tabla[] = {
      {"E", 16}, {"M", 17}, {"H", 18}, {"S", 19}, {"X", 20}, {"Z", 21}, {"O", 201},
      {"R", 202}, {"F", 203}, {"I", 211}, {"T", 233}, {"N", 241}};
  for (const auto& [clave, apartado] : tabla)
    if (intra == QLatin1String(clave)) return apartado;
  return 231;
}

std::int32_t apartadoVentas(const Linea& l, std::int32_t apartado) {
  const ClsDiario& d = l.d;
  const double q = l.cuota();
  if (es(d.ClaOpe, {"F", "N", "H", "K", "M"}) && l.antesDeJulio2017()) return 25;
  if (d.ClRegEspecial == QLatin1String("07")) {
    if (l.regimen08()) return 25;
    if (d.Intra == QLatin1String(" ") || d.Intra == QLatin1String("K")) return 232;
    if (d.Intra == QLatin1String("T")) return 234;
    if (d.Intra == QLatin1String("N")) return 242;
    return 22;
  }
  (void)apartado;
  const QString intraMay = d.Intra.toUpper();
  if ((intraMay == QLatin1String("A") || intraMay == QLatin1String("N")) && d.PorIva > 0 && q >= 0)
    return (l.rectificativa() || !l.tipoHabitual()) ? 3 : 8;
  if (es(d.Intra, {"J", "I"})) {
    if (d.PorIva == 0) return 211;
    if (l.rectificativa() || !l.tipoHabitual() || q < 0) return 3;
    if (d.ClRegEspecial == QLatin1String("09")) return 9;
    return 10;
  }
  if (l.regimen08()) return 25;
  if (!l.rectificativa() && d.Intra != QLatin1String("X") && d.BaseIva >= 0 && q >= 0 && d.CuoRec > 0)
    return l.tipoAntiguo() ? 6 : 5;
  if (d.Haber != d.Debe) {
    if (d.Tipofact == QLatin1String("R3") || d.Tipofact == QLatin1String("R2")) return d.CuoRec != 0 ? 7 : 11;
    const QString t2 = d.Tipofact.left(2);
    if ((l.rectificativa() && t2 != QLatin1String("R2") && t2 != QLatin1String("R3")) ||
        (es(d.Intra, {"", "J", "N", "I", "A"}) && q < 0) || l.tipoAntiguo())
      return d.CuoRec != 0 ? 6 : 3;
    return 1;
  }
  return ventaSinImporte(d.Intra);
}

std::int32_t apartadoCompras(const Linea& l, std::int32_t apartado) {
  const ClsDiario& d = l.d;
  const double q = l.cuota();
  if (d.Tiva == QLatin1String("5")) return apartado;
  if (es(d.ClaOpe, {"F", "L", "H", "K", "G"}) && l.antesDeJulio2017()) return 29;
  if (d.ClRegEspecial == QLatin1String("07")) {
    if (l.regimen08()) return 29;
    if (d.Tipo0 == 2) return d.Tiva == QLatin1String("2") ? 275 : d.Tiva == QLatin1String("3") ? 276 : 274;
    if (d.Tipo0 == 3) return 282;
    return 26;
  }
  if (l.regimen08()) return 29;
  if (q == 0) {
    if (d.Tipo0 == 2) return d.Tiva == QLatin1String("2") ? 272 : d.Tiva == QLatin1String("3") ? 273 : 271;
    if (d.Tipo0 == 3) return 281;
    return 270;
  }
  const int tiva = l.tivaNumero();
  if (tiva == 4) return 40;
  if (q < 0 || l.tipoAntiguo() || l.rectificativa()) {
    if (tiva == 1 && d.ClRegEspecial != QLatin1String("09")) return l.bn(45, 41);
    if (d.ClRegEspecial == QLatin1String("09") || tiva == 3) return l.bn(46, 42);
    if (tiva == 2) return l.bn(47, 43);
    return apartado;
  }
  const QString intraMay = d.Intra.toUpper();
  if (intraMay != QLatin1String("I") && intraMay != QLatin1String("J")) {
    if (d.Tiva == QLatin1String("1")) return l.bn(34, 30);
    if (d.Tiva == QLatin1String("2")) return l.bn(36, 32);
    if (d.Tiva == QLatin1String("3")) return l.bn(35, 31);
    return apartado;
  }
  if (d.BInver == QLatin1String("S")) return 34;
  return d.ClRegEspecial == QLatin1String("09") ? 39 : 38;
}

}  // namespace

std::int32_t CalculaApartadoIVA(const ClsDiario& d) {
  const Linea l{d};
  std::int32_t apartado = d.AptdoIVA;
  if (!d.Duderea.trimmed().isEmpty() && d.RegulIva != QLatin1String("S"))
    apartado = l.ventas() ? apartadoVentas(l, apartado) : apartadoCompras(l, apartado);
  if (l.regimen08()) apartado = CalculaApartadoIVA08(d, apartado);
  return apartado;
}

std::int32_t CalculaApartadoIVA08(const ClsDiario& d, std::int32_t apartado) {
  const Linea l{d};
  const double q = l.cuota();
  if (!d.Duderea.trimmed().isEmpty() && d.RegulIva != QLatin1String("S")) {
    if (l.ventas()) {
      apartado = 1;
      const QString i = d.Intra.trimmed();
      if (d.ClRegEspecial == QLatin1String("07")) {
        apartado = 22;
        if (d.Intra == QLatin1String("G")) apartado = 232;
        else if (d.Intra == QLatin1String("N")) apartado = 242;
      } else if ((d.Tipofact == QLatin1String("R3") || d.Tipofact == QLatin1String("R2")) && i.isEmpty()) {
        apartado = 5;
      } else if (i.isEmpty() && (l.rectificativa() || d.BaseIva < 0 || q < 0)) {
        apartado = 4;
      } else if (d.Intra != QLatin1String("I")) {
        if (d.Haber == d.Debe) {
          static const std::pair<const char*, std::int32_t> tabla[] = {
              {"X", 20}, {"Z", 21}, {"O", 201}, {"R", 202}, {"F", 203}, {"I", 211}, {"G", 231}, {"N", 241}};
          if (!i.isEmpty()) {
            apartado = 23;
            for (const auto& [clave, valor] : tabla)
              if (i == QLatin1String(clave)) apartado = valor;
          }
        }
      } else {
        apartado = d.PorIva == 0 ? 211 : (l.rectificativa() || q < 0) ? 4 : 3;
      }
    } else if (d.Tiva != QLatin1String("5")) {
      if (d.ClRegEspecial == QLatin1String("07")) {
        apartado = d.Tipo0 == 2 ? (d.Tiva == QLatin1String("2") ? 275 : 274) : d.Tipo0 == 3 ? 282 : 26;
      } else if (q == 0 && d.Tipo0 == 2) {
        apartado = d.Tiva == QLatin1String("2") ? 272 : 271;
      } else if (q == 0 && d.Tipo0 == 3) {
        apartado = 281;
      } else {
        const int tiva = l.tivaNumero();
        if (tiva == 4) {
          apartado = 40;
        } else if (l.rectificativa() || d.BaseIva < 0) {
          if (tiva == 1) apartado = l.bn(45, 41);
          else if (tiva == 2) apartado = l.bn(47, 43);
        } else if (d.Intra.toUpper() != QLatin1String("I")) {
          if (d.Tiva == QLatin1String("1")) apartado = l.bn(34, 30);
          else if (d.Tiva == QLatin1String("2")) apartado = l.bn(36, 32);
        } else {
          apartado = l.bn(34, 38);
        }
      }
    }
  }
  return apartado + 1000;
}

}  // namespace ClaveIva
