#include "invoicing/routines/ImportesLinea.h"

#include "db/Importes.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/lines/EditorLineas.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/window/LineasDuderea.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <cmath>

namespace ImportesLinea {

namespace {

// Money rounded by the one rounding; an amount worked out from amounts (a x
// b / c) from the exact decimals of its factors.
double RP(double a, double b, double c, int n) { return db::importes::redondeaProducto(a, b, c, n); }
using db::importes::Decimal;
Decimal D(double x) { return db::importes::decimal(x); }
double R(const Decimal& x, int n) { return db::importes::redondea(x, n); }

bool esNumero(const QString& s, std::int32_t* v = nullptr) {
  bool ok = false;
  const auto n = s.trimmed().toLongLong(&ok);
  if (ok && v) *v = std::int32_t(n);
  return ok;
}

// The concept picker on a stand-in of the concept field (its text), with the
// creation offer and the validation of the code.
QString eligeConceptoPorDefecto(const QString& codigo, const QString& modo) {
  QObject campo;
  campo.setProperty("text", codigo);
  return ComunF::EligeConcepto(&campo, true, true, modo, false);
}

enum class Modo { Empresa, Centimo };

// The line's amounts by the twin `modo`. False, with `motivo` saying why,
// when the price cannot be turned net or a figure cannot be held at its
// decimals; the caller tells the user (the editor's preview of the
// withholding says nothing: the save says it).
bool calcula(LineaEditor& l, Modo modo, QString& motivo) {
  const int n = l.DecimalesDuderea;
  std::int32_t con = -1;
  const bool numerico = esNumero(l.Txtcon, &con);

  // Zero-amount lines: payments on account and empty free-text lines.
  if (numerico && LineasDocumento::LineaSinImporte(con, l.Txtuds, l.txtBas, l.txtIva)) {
    l.txtRet = 0;
    l.BaseLinea = l.ImporteDtoLinea = l.CuotaLinea = 0;
    return true;
  }
  if (l.LineaSuplido) l.txtRet = 0, l.txtDto = 0;

  double W = l.txtRet, P = l.txtBas, d = l.txtDto, Q = l.Txtuds, v = l.txtIva;
  l.DtoLinea = d;
  const double r = l.RetencionCliente;
  const double s = l.RecargoLinea;
  // The farming compensation of the special regime is withheld over its
  // quota too, whatever the sign the rate was typed with.
  const bool compensacion = LineasDocumento::EsCompensacionAgraria(v, r, l.ClienteRegimenEspecial);
  // Every amount from the exact decimals of its factors (Q x P is no
  // double's product: 905,38 x 830.137.950,35 has sixteen digits).
  double G = RP(Q, P, 1, 2);

  double dto = 0, base = 0, cuota = 0;
  // The discount and base as exact decimals, before a double holds them.
  Decimal dtoExacto, baseExacta;
  auto importes = [&] {
    if (modo == Modo::Empresa) {
      const Decimal bruto = D(Q) * D(P);
      dtoExacto = db::importes::redondeado(db::importes::centesimas(bruto * D(d)), n);
      baseExacta = db::importes::redondeado(bruto - dtoExacto, n);
    } else {
      dtoExacto = db::importes::redondeado(db::importes::centesimas(D(d) * D(G)), 2);
      baseExacta = db::importes::redondeado(D(G) - dtoExacto, 2);
    }
    dto = db::importes::valor(dtoExacto);
    base = db::importes::valor(baseExacta);
  };
  // The summing twin keeps the quota with every decimal; the rounding twin
  // rounds it to the cent.
  auto cuotaDe = [&] {
    cuota = modo == Modo::Empresa ? db::importes::valor(db::importes::centesimas(D(v) * D(base)))
                                  : RP(v, base, 100, 2);
  };

  if (v == 0) {
    importes();
    if (l.LineaSuplido) base = 0;
    cuota = 0;
  } else if (v > 0) {
    importes();
    cuotaDe();
  } else {
    v = std::fabs(v);
    if (l.ClienteRegimenEspecial && r == 2 &&
        (v == 7.5 || v == 9 || v == 8.5 || v == 10 || v == 10.5 || v == 12)) {
      // P / (1 - r / 100) / (1 + v / 100), exactly
      P = db::importes::redondeaCociente(D(P) * D(10000), D(100 - r) * D(100 + v), n);
    } else if (r > 0) {
      const double divisor = v + 100 - r;
      if (divisor == 0) {
        motivo = TextoDivisorCero();
        return false;
      }
      P = RP(P, 100, divisor, n);
    } else {
      P = RP(P, 100, s + v + 100, n);
    }
    G = RP(Q, P, 1, 2);
    importes();
    cuotaDe();
    l.Txttli = modo == Modo::Empresa ? RP(Q, P, 1, n) : RP(Q, P, 1, 2);
  }

  // A figure the program cannot hold at its decimals is refused, never
  // stored as another: the price, the line's amount, its discount and base
  // (past 549.755.813.887,9999 at four decimals, one of sixteen digits).
  {
    const int dec = modo == Modo::Empresa ? n : 2;
    const Decimal bruto = modo == Modo::Empresa ? D(Q) * D(P) : D(G);
    motivo = RechazoDeLinea({{QStringLiteral("El precio"), D(P)},
                             {QStringLiteral("El importe"), bruto},
                             {QStringLiteral("El descuento"), dtoExacto},
                             {QStringLiteral("La base"), baseExacta}},
                            dec);
    if (!motivo.isEmpty()) return false;
  }

  if (l.AnadiendoLinea) {
    if (!l.LineaSuplido && l.RecalcularLinea) {
      // Over the line's amount less its discount (and its quota, for the
      // farming compensation): every decimal kept while summing (the header
      // rounds the sum once); to the cent, from the cent amount, while
      // rounding line by line.
      const Decimal sobre = compensacion ? D(1) + db::importes::centesimas(D(v)) : D(1);
      const Decimal neto = modo == Modo::Empresa ? D(Q) * D(P) - D(dto) : D(G) - D(dto);
      const Decimal retenido = db::importes::centesimas(neto * sobre * D(r));
      if (r == 0) W = 0;
      else W = modo == Modo::Empresa ? db::importes::valor(retenido) : R(retenido, 2);
    }
    if (MMain::ControlTasas == "N" && l.RecalcularLinea)
      l.txtRec = s == 0 ? 0 : (modo == Modo::Empresa ? RP(s, base, 100, n) : RP(s, base, 100, 2));
  }
  l.ImporteDtoLinea = dto;
  l.BaseLinea = base;
  l.CuotaLinea = cuota;
  l.txtBas = P;
  l.txtIva = v;
  l.txtRet = W;
  return true;
}

}  // namespace

Ganchos& ganchos() {
  static Ganchos g{eligeConceptoPorDefecto};
  return g;
}

QString TextoDivisorCero() {
  return QStringLiteral(
      "No se puede calcular el precio sin impuestos: la retención del cliente es igual a 100 más el tipo de la "
      "línea.");
}

QString TextoFueraDeLimite(const QString& que, const db::importes::Decimal& cifra, int decimales) {
  return QStringLiteral("%1, %2, no se puede guardar exacto con %3 decimales: el programa guarda exacto todo importe "
                        "de %3 decimales hasta %4 y, por encima, solo los de quince cifras.")
      .arg(que, db::importes::textoImporte(cifra, decimales), QString::number(decimales),
           db::importes::textoImporte(
               db::importes::Decimal{__int128(db::importes::limiteImporte(decimales)) * [&] {
                 __int128 p = 1;
                 for (int i = 0; i < decimales; ++i) p *= 10;
                 return p;
               }() - 1, decimales},
               decimales));
}

QString PrimeraFueraDeLimite(const std::vector<CifraNombrada>& cifras, int decimales) {
  for (const auto& [que, cifra] : cifras)
    if (!db::importes::cabeExacto(cifra, decimales)) return TextoFueraDeLimite(que, cifra, decimales);
  return {};
}

QString RechazoDeLinea(const std::vector<CifraNombrada>& cifras, int decimales) {
  std::vector<CifraNombrada> deLaLinea;
  for (const auto& [que, cifra] : cifras) deLaLinea.emplace_back(que + QStringLiteral(" de la línea"), cifra);
  const QString texto = PrimeraFueraDeLimite(deLaLinea, decimales);
  return texto.isEmpty() ? texto : texto + QStringLiteral(" La línea no se graba.");
}

bool ValidaConceptoLinea(LineaEditor& l, QVariant& codigo) {
  l.CuentaIngresoLinea = "0";
  l.CuentaTasaLinea = "0";
  l.SuplidoConcepto.clear();
  const QString typed = codigo.toString().trimmed();
  std::int32_t num = -1;
  const bool numerico = esNumero(typed, &num);
  if (numerico && !LineasDocumento::ConceptoTecleable(num)) return false;
  if (numerico && num == 0) {
    l.DescripcionLibre = true;
    return true;
  }
  const QString modo = (l.DudereaDeAlbaran || l.DudereaDeExpediente) ? "P" : "";
  const QString elegido = ganchos().EligeConcepto ? ganchos().EligeConcepto(typed, modo) : typed;
  if (elegido.isEmpty()) return false;
  codigo = elegido;
  l.Txtcon = elegido;
  l.DescripcionLibre = false;

  std::int32_t con = 0;
  if (!esNumero(elegido, &con)) return false;
  ClsControlStock stock;
  if (!stock.MantenimientoLineas(con, "A", l.DudereaDeAlbaran, l.DudereaDeExpediente)) return false;

  if (l.HayLineas &&
      !LineasDocumento::AdmiteConceptoRepetido(
          LineasDocumento::Almacen(Duderea::DocumentoDeLineasFactura(l.Txtser, l.Ejercicio, l.TxtNfac, {})), elegido,
          QStringLiteral("la duderea"),
          l.AnadiendoLinea ? std::nullopt : std::optional<std::int32_t>(l.LineaActual)))
    return false;

  const auto c = LineasDocumento::LeeConcepto(con, l.Txtclien);
  if (!c) return false;
  l.txtBas = c->Precio(l.NumTarifaCliente);
  l.txtIva = c->tipoIva;
  l.DescripcionLibre = c->especial == "S";
  if (!c->descripcionLarga.isEmpty()) {
    l.DescripcionLibre = true;
    l.txtDescripVisible = true;
    l.Txtdes.clear();
    l.txtDescrip = c->descripcionLarga;
  } else {
    l.Txtdes = c->descripcion;
  }
  l.CuentaIngresoLinea = QString::number(c->cuenta);
  l.SuplidoConcepto = c->suplido;
  if (c->tarifa) {
    l.txtBas = c->tarifa->precio;
    l.txtIva = c->tarifa->tipoIva;
    l.SuplidoConcepto = c->tarifa->suplido;
  }
  if (MMain::ControlTasas == "S" && l.SuplidoConcepto == "S") {
    l.txtRec = l.txtBas;
    l.txtBas = 0;
  }
  return true;
}

namespace {
bool calculaAvisando(LineaEditor& l, Modo modo) {
  QString motivo;
  if (calcula(l, modo, motivo)) return true;
  ModMsgBox::MuestraMensaje(motivo, 16);
  return false;
}
}  // namespace

bool CalculaImportesLinea(LineaEditor& l) { return calculaAvisando(l, Modo::Empresa); }
bool CalculaImportesLineaRedondeo(LineaEditor& l) { return calculaAvisando(l, Modo::Centimo); }

bool RetencionYRecargoLinea(LineaEditor& l, bool alCentimo) {
  LineaEditor calculada = l;
  calculada.AnadiendoLinea = true;
  calculada.RecalcularLinea = true;
  calculada.Txttli = ImporteLinea(l.Txtuds, l.txtBas, l.DecimalesDuderea, alCentimo);
  QString motivo;
  if (!calcula(calculada, alCentimo ? Modo::Centimo : Modo::Empresa, motivo)) return false;
  l.txtRet = calculada.txtRet;
  l.txtRec = calculada.txtRec;
  return true;
}

double ImporteLinea(double unidades, double precio, int decimales, bool alCentimo) {
  return alCentimo ? LineasDocumento::ImporteBruto(unidades, precio, true) : RP(unidades, precio, 1, decimales);
}

bool CalculaLineaLeida(LineaEditor& l, bool alCentimo, QString& motivo) {
  l.AnadiendoLinea = false;
  l.RecalcularLinea = false;
  l.Txttli = ImporteLinea(l.Txtuds, l.txtBas, l.DecimalesDuderea, alCentimo);
  return calcula(l, alCentimo ? Modo::Centimo : Modo::Empresa, motivo);
}

}  // namespace ImportesLinea
