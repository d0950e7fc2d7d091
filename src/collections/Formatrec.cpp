#include "collections/Formatrec.h"

#include "collections/EmitirEmpresa.h"
#include "collections/Enganches.h"
#include "collections/Formatfac.h"
#include "collections/FrmLista.h"
#include "collections/Matricial.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "output/TextoPlano.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QPushButton>
#include <QRegularExpression>

namespace Formatrec {

using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {

// A text folded for the printer (accents off).
QString pliega(const QString& t) { return Matricial::QuitaAcentosCopia(t); }

// ---- reading the row ------------------------------------------------------------------

// Every text of the row reaches the layout through here (and the number and
// date readers below), with its control characters made blanks.
QString txt(const db::Recordset& rs, const char* columna) {
  return Matricial::SinControles(TorRCom::TextoNoNulo(rs.value(QLatin1String(columna))));
}

// A number column as plain text (regional decimal comma, no trailing zeros).
// A single-precision column ("real") is written with the digits it holds,
// whichever engine widened it on the way.
QString numeroTexto(const db::Recordset& rs, const char* columna) {
  const QVariant v = rs.value(QLatin1String(columna));
  const int i = rs.fieldIndex(QLatin1String(columna));
  if (!v.isNull() && i >= 0 && rs.field(i).type == db::adSingle) return TorRCom::TextoNoNulo(QVariant(v.toFloat()));
  return Matricial::SinControles(TorRCom::TextoNoNulo(v));
}

double num(const db::Recordset& rs, const char* columna) {
  try {
    return TorRCom::detail::aDoble(TorRCom::NumeroNoNulo(rs.value(QLatin1String(columna))));
  } catch (const TorRCom::Error&) {
    return 0;
  }
}

QString importe(const db::Recordset& rs, const char* columna) { return Formatfac::FormatoImporte(num(rs, columna)); }

QString fecha(const db::Recordset& rs, const char* columna) {
  const QVariant v = rs.value(QLatin1String(columna));
  if (v.isNull()) return {};
  QDateTime dt = v.toDateTime();
  if (!dt.isValid()) {
    try {
      dt = TorRCom::FechaNoNula(v);
    } catch (const TorRCom::Error&) {
      return Matricial::SinControles(TorRCom::TextoNoNulo(v));
    }
  }
  return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The due date, or "A LA VISTA" when the invoice has none (null, or 1900 or before).
QString vencimiento(const db::Recordset& rs) {
  try {
    const QDateTime v = TorRCom::FechaNoNula(rs.value(QStringLiteral("Venci")));
    if (v == TorRCom::FechaCero()) return QStringLiteral("A LA VISTA");
    return v.date().toString(QStringLiteral("dd/MM/yyyy"));
  } catch (const TorRCom::Error&) {
    return QStringLiteral("A LA VISTA");
  }
}

QString recibo(const db::Recordset& rs) { return txt(rs, "recibo"); }
// The series, "/" and the number in its last `digitos` digits, zero-filled.
QString numeroConSerie(const db::Recordset& rs, int digitos) {
  return txt(rs, "serie") + '/' + (QString(digitos, '0') + recibo(rs)).right(digitos);
}

// The series read as a number is 1 ("1", "01"); a series that is not a
// number never passes.
bool serieUno(const db::Recordset& rs) {
  bool ok = false;
  const int n = txt(rs, "serie").trimmed().toInt(&ok);
  return ok && n == 1;
}
bool tipoA(const db::Recordset& rs) { return txt(rs, "SerTipo") == QLatin1String("A"); }

bool esNumero(const QString& t) {
  QString s = t.trimmed();
  if (s.isEmpty()) return false;
  s.replace(',', '.');
  bool ok = false;
  s.toDouble(&ok);
  return ok;
}

// The last 23 characters of the payment text, blanks trimmed: the account.
QString cuentaDomicilia(const QString& domicilia) { return TorRCom::detail::recorta(domicilia.right(23)); }

struct Empresa {
  QString poblacion, nombre, direccion, cpPoblacion, cif;
};

Empresa leeEmpresa() {
  Empresa e;
  ModSQL::RecordsetPtr rs;
  Emitir::AbreDatosEmpresa(rs, MMain::CodEmpresa);
  if (!rs->eof()) {
    const db::Recordset& r = *rs;
    e.poblacion = txt(r, "emp_pob");
    e.nombre = txt(r, "emp_nom");
    e.direccion = QStringList{txt(r, "emp_sig"), txt(r, "emp_dir"), txt(r, "emp_num"), txt(r, "emp_pue"),
                              txt(r, "Emp_pis")}
                      .join(' ');
    e.cpPoblacion = txt(r, "emp_cpos") + " - " + txt(r, "emp_pob");
    e.cif = txt(r, "emp_cif");
  }
  ModSQL::CierraRs(rs);
  return e;
}

const char* const kLin[8] = {"lin1", "lin2", "lin3", "lin4", "lin5", "lin6", "lin7", "lin8"};
const char* const kImp[8] = {"Imp1", "Imp2", "Imp3", "Imp4", "Imp5", "Imp6", "Imp7", "Imp8"};

void vacias(QStringList& s, int n) {
  for (int i = 0; i < n; ++i) s << QString();
}

const QString kCabA = QStringLiteral("***** Recibo ****** Localidad ******************** Importe *******************");
const QString kCabB = QStringLiteral("***** Fecha Expedicion ******** Vencimiento **********************************");
const QString kCabC = QStringLiteral("******** Domicilializacion ***************************************************");
const QString kCabD = QStringLiteral("******** Nombre y domicilio del pagador **** Nombre y domicilio del emisor ***");
const QString kRegla = QString(78, '*');

// The blank lines that end a receipt, then its closing ".".
void cierra(QStringList& s, int blancas) {
  vacias(s, blancas);
  s << QStringLiteral(".");
}

// The first four concept lines: text in 40 columns after `sangria` blanks, amount in 11.
void conceptos(const db::Recordset& rs, QStringList& s, int sangria) {
  for (int i = 0; i < 4; ++i)
    s << Linea().blancos(sangria).izq(txt(rs, kLin[i]), 40).blancos(1).der(importe(rs, kImp[i]), 11);
}

// "Iva <rate>%    <quota>" after `sangria` blanks, for a type A series with a rate.
Linea& conIva(Linea& l, const db::Recordset& rs, int sangria) {
  if (tipoA(rs) && !txt(rs, "iva").isEmpty())
    l.blancos(sangria).tal("Iva ").tal(txt(rs, "iva")).tal("%    ").tal(txt(rs, "cuota"));
  return l;
}

// "<rotulo><rate>%    <amount>" of the withholding after `sangria` blanks,
// for a type A series that withholds.
Linea& conRetencion(Linea& l, const db::Recordset& rs, int sangria, const QString& rotulo) {
  if (tipoA(rs) && num(rs, "Impret") != 0)
    l.blancos(sangria).tal(rotulo).tal(numeroTexto(rs, "Ret")).tal("%    ").tal(importe(rs, "Impret"));
  return l;
}

// The tax line: the VAT, then the withholding.
Linea lineaImpuestos(const db::Recordset& rs, int sangriaIva, int sangriaRetencion, const QString& rotulo) {
  Linea l;
  conIva(l, rs, sangriaIva);
  conRetencion(l, rs, sangriaRetencion, rotulo);
  return l;
}

// The payment text in 30 columns after `sangria` blanks, then the account;
// `plegada`: both without accents.
QString lineaDomicilia(const db::Recordset& rs, int sangria, bool plegada = false) {
  const QString dom = txt(rs, "domicilia");
  if (plegada)
    return Linea().blancos(sangria).izq(pliega(dom), 30).blancos(1).tal(
        cuentaDomicilia(Matricial::QuitaAcentosCopia(dom)));
  return Linea().blancos(sangria).izq(dom, 30).blancos(1).tal(cuentaDomicilia(dom));
}

// A client line with the company's `valor` beside it (30 columns after
// `separacion` blanks) when `bloque`.
QString conEmisor(Linea l, bool bloque, int separacion, const QString& valor) {
  if (bloque) l.blancos(separacion).izq(valor, 30);
  return QString(l);
}

// What R2 and R16 share above the client block: the number line given, the
// date, four concepts, the taxes and the payment line.
void cuerpoR2(const db::Recordset& rs, QStringList& s, const QString& lineaNumero) {
  vacias(s, 2);
  s << lineaNumero;
  vacias(s, 1);
  s << Linea().blancos(27).tal(fecha(rs, "fecha"));
  vacias(s, 1);
  conceptos(rs, s, 14);
  s << lineaImpuestos(rs, 16, 12, QStringLiteral("Retención "));
  vacias(s, 1);
  s << lineaDomicilia(rs, 14);
  vacias(s, 2);
}

}  // namespace

// ---- R2 --------------------------------------------------------------------------------

void ReciboR2(const db::Recordset& rs, QStringList& s) {
  cuerpoR2(rs, s, Linea().blancos(22).tal(numeroConSerie(rs, 7)).blancos(28).tal(importe(rs, "Importe")));
  s << Linea().blancos(17).tal(txt(rs, "clinom"));
  s << Linea().blancos(17).tal("CIF/DNI: ").tal(txt(rs, "clinif"));
  s << Linea().blancos(17).tal(pliega(txt(rs, "clidir")));
  s << Linea().blancos(17).tal(txt(rs, "climun"));
  cierra(s, 4);
}

// ---- R3, R4, R13, R22 ------------------------------------------------------------------------

void ReciboR3(const db::Recordset& rs, QStringList& s, const QString& codigo) {
  const bool r22 = codigo == QLatin1String("R22");
  const bool r3 = codigo == QLatin1String("R3");
  const bool r4 = codigo == QLatin1String("R4");
  const bool r13 = codigo == QLatin1String("R13");
  const QString margen = r22 ? "*" + QString(9, ' ') : QString(15, ' ');
  const int anchoPoblacion = r13 ? 30 : (r22 ? 28 : 35);
  const int hueco = r13 ? 5 : 10;
  const Empresa emp = leeEmpresa();
  const QString numero = numeroConSerie(rs, 7);

  if (r22) s << kCabA;
  else vacias(s, 1);
  if (r22)
    s << Linea().tal("*").blancos(6).tal(numero).tal(" *  ").izq(emp.poblacion, 28).tal("*  ")
             .tal(importe(rs, "Importe").leftJustified(25)).tal("*");
  else
    s << Linea().blancos(12).tal(numero).blancos(4).izq(emp.poblacion, anchoPoblacion).tal(importe(rs, "Importe"));
  if (r22) s << kCabB;
  else vacias(s, 1);
  if (r22)
    s << Linea().tal("*").blancos(12).tal(fecha(rs, "fecha")).blancos(7).tal("*").blancos(16)
             .tal(vencimiento(rs).leftJustified(30)).tal("*");
  else
    s << Linea().blancos(18).tal(fecha(rs, "fecha")).blancos(24).tal(vencimiento(rs));
  if (r22) s << kRegla;
  else vacias(s, 1);
  for (int i = 0; i < 4; ++i) {
    Linea l;
    l.tal(margen).izq(txt(rs, kLin[i]), 40).blancos(2).der(importe(rs, kImp[i]), 11);
    if (r22) l.blancos(14).tal("*");
    s << l;
  }
  if (r3) vacias(s, 1);
  if (r22) s << "*" + QString(76, ' ') + "*";

  Linea iva;
  const QString tipoIva = txt(rs, "iva");
  if (!tipoIva.isEmpty() && serieUno(rs)) {
    iva.tal(r22 ? "*" + QString(14, ' ') : QString(20, ' ')).tal("Iva ").tal(tipoIva);
    iva.tal(esNumero(tipoIva) ? QStringLiteral("%    ") : QString(4, ' ')).tal(txt(rs, "cuota"));
  }
  if (num(rs, "Impret") != 0 && serieUno(rs))
    iva.blancos(hueco).tal("Retencion ").tal(numeroTexto(rs, "Ret")).tal("%    ").tal(importe(rs, "Impret"));
  if (r22) s << iva.texto().leftJustified(77) + "*";
  else s << iva;

  if (r22) s << kRegla;
  else vacias(s, 1);
  if (r3) vacias(s, 1);
  if (r22) s << kCabC;
  const QString dom = txt(rs, "domicilia");
  const QString cuenta = cuentaDomicilia(dom);
  Linea ldom;
  ldom.tal(margen).izq(dom, 30).blancos(1).tal(cuenta);
  if (r22) ldom.blancos(36 - int(cuenta.size())).tal("*");
  s << ldom;
  if (r22) s << kRegla;
  else vacias(s, 1);
  if (r4) vacias(s, 1);
  if (r22) s << kCabD;

  const bool emisor = r3 || r22;
  auto conEmisorR3 = [&](Linea l, bool condicion, const QString& valor) {
    if (emisor && condicion) {
      l.tal(r22 ? QStringLiteral("*  ") : QString(3, ' ')).izq(valor, 30);
      if (r22) l.tal(" *");
    }
    return QString(l);
  };
  s << conEmisorR3(Linea().tal(margen).izq(txt(rs, "clinom"), 33), serieUno(rs), emp.nombre);
  s << conEmisorR3(Linea().tal(margen).tal("CIF/DNI: ").izq(txt(rs, "clinif"), 24), tipoA(rs), emp.direccion);
  s << conEmisorR3(Linea().tal(margen).izq(txt(rs, "clidir"), 33), tipoA(rs), emp.cpPoblacion);
  s << conEmisorR3(Linea().tal(margen).izq(txt(rs, "climun"), 33), tipoA(rs), emp.cif);

  if (r22) s << kRegla;
  else vacias(s, 3);
  cierra(s, r13 ? 3 : 2);
}

// ---- R5 ---------------------------------------------------------------------------------------

void ReciboR5(const db::Recordset& rs, QStringList& s) {
  const Empresa emp = leeEmpresa();
  s << Linea().blancos(13).tal(numeroConSerie(rs, 6)).blancos(4).izq(emp.poblacion, 35).tal(importe(rs, "Importe"));
  s << Linea().blancos(20).tal(fecha(rs, "fecha")).blancos(20).tal(vencimiento(rs));
  vacias(s, 1);
  for (int i = 0; i < 4; ++i)
    s << Linea().blancos(14).izq(txt(rs, kLin[i]), 15).blancos(1).der(importe(rs, kImp[i]), 11).blancos(2)
             .izq(txt(rs, kLin[i + 4]), 15).blancos(1).der(importe(rs, kImp[i + 4]), 11);
  vacias(s, 3);
  // A rate that is not a number ("VAR": several rates) counts as not 0.
  const QString tipoIva = txt(rs, "iva");
  bool hayIva = false;
  if (!tipoIva.trimmed().isEmpty()) {
    hayIva = true;
    if (esNumero(tipoIva)) hayIva = TorRCom::detail::aDoble(tipoIva) != 0;
  }
  Linea iva;
  if (hayIva && tipoA(rs))
    iva.blancos(15).tal(txt(rs, "basiva")).tal(" Iva ").tal(tipoIva).tal("% ").tal(txt(rs, "cuota"));
  if (num(rs, "Impret") != 0 && tipoA(rs))
    iva.blancos(5).tal(numeroTexto(rs, "Basret")).blancos(1).tal("Ret. ").tal(numeroTexto(rs, "Ret")).tal("%    ")
        .tal(importe(rs, "Impret"));
  s << iva;
  vacias(s, 1);
  s << lineaDomicilia(rs, 15, true);
  vacias(s, 1);
  const bool bloque = serieUno(rs);
  s << conEmisor(Linea().blancos(15).izq(pliega(txt(rs, "clinom")), 33), bloque, 3,
                 Matricial::QuitaAcentosCopia(emp.nombre));
  s << conEmisor(Linea().blancos(15).tal("CIF/DNI: ").izq(txt(rs, "clinif"), 24), bloque, 3,
                 Matricial::QuitaAcentosCopia(emp.direccion));
  s << conEmisor(Linea().blancos(15).izq(pliega(txt(rs, "clidir")), 33), bloque, 3, emp.cpPoblacion);
  s << conEmisor(Linea().blancos(15).izq(txt(rs, "climun"), 33), bloque, 3, emp.cif);
  cierra(s, 5);
}

// ---- R6 -------------------------------------------------------------------------------------------

void ReciboR6(const db::Recordset& rs, QStringList& s) {
  const Empresa emp = leeEmpresa();
  vacias(s, 2);
  s << Linea().blancos(14).tal((QString(7, '0') + recibo(rs)).right(7)).blancos(3).izq(pliega(emp.poblacion), 26)
           .blancos(10).tal(importe(rs, "Importe"));
  vacias(s, 1);
  const QString venci = txt(rs, "Venci") == QLatin1String("01/01/1900") ? QStringLiteral("* * CONTADO * *")
                                                                         : fecha(rs, "Venci");
  s << Linea().blancos(14).tal(fecha(rs, "fecha")).blancos(23).tal(venci);
  vacias(s, 1);
  s << Linea().blancos(14).izq(pliega(txt(rs, "lin1")), 40).blancos(1).der(importe(rs, "Imp1"), 11);
  Linea iva, ret;
  conIva(iva, rs, 50);
  conRetencion(ret, rs, 44, Matricial::QuitaAcentosCopia(QStringLiteral("Retención ")));
  s << iva << ret;
  vacias(s, 2);
  const QString dom = txt(rs, "domicilia");
  s << Linea().blancos(18).izq(pliega(dom), 23).blancos(1).tal(cuentaDomicilia(dom));
  vacias(s, 3);
  const bool bloque = txt(rs, "SerTipo") != QLatin1String("B");
  s << conEmisor(Linea().blancos(14).izq(pliega(txt(rs, "clinom")), 32), bloque, 3,
                 Matricial::QuitaAcentosCopia(emp.nombre));
  s << conEmisor(Linea().blancos(14).izq("CIF/DNI: " + txt(rs, "clinif"), 32), bloque, 3, emp.cif);
  s << conEmisor(Linea().blancos(14).izq(pliega(txt(rs, "clidir")), 32), bloque, 3,
                 Matricial::QuitaAcentosCopia(emp.direccion));
  s << conEmisor(Linea().blancos(14).izq(pliega(txt(rs, "climun")), 32), bloque, 3,
                 Matricial::QuitaAcentosCopia(emp.cpPoblacion));
  cierra(s, 4);
}

// ---- R9 ---------------------------------------------------------------------------------------------

namespace {
// The four client lines beside the company block (R9, R16, R19).
void bloqueCliente(const db::Recordset& rs, QStringList& s, int margen, int separacion, const Empresa& emp) {
  const bool bloque = serieUno(rs);
  s << conEmisor(Linea().blancos(margen).izq(txt(rs, "clinom"), 33), bloque, separacion, emp.nombre);
  s << conEmisor(Linea().blancos(margen).tal("CIF/DNI: ").izq(txt(rs, "clinif"), 24), bloque, separacion,
                 emp.direccion);
  s << conEmisor(Linea().blancos(margen).izq(txt(rs, "clidir"), 33), bloque, separacion, emp.cpPoblacion);
  s << conEmisor(Linea().blancos(margen).izq(txt(rs, "climun"), 33), bloque, separacion, emp.cif);
}
}  // namespace

void ReciboR9(const db::Recordset& rs, QStringList& s) {
  const Empresa emp = leeEmpresa();
  vacias(s, 1);
  s << Linea().blancos(13).tal(numeroConSerie(rs, 6)).blancos(4).izq(emp.poblacion, 35).tal(importe(rs, "Importe"));
  vacias(s, 1);
  s << Linea().blancos(18).tal(fecha(rs, "fecha")).blancos(24).tal(vencimiento(rs));
  vacias(s, 1);
  s << Linea().blancos(15).izq("IMPORTE DUDEREA N.-     " + recibo(rs), 40);
  vacias(s, 3);
  s << lineaImpuestos(rs, 20, 10, QStringLiteral("Retencion "));
  vacias(s, 2);
  s << lineaDomicilia(rs, 15);
  vacias(s, 1);
  bloqueCliente(rs, s, 15, 3, emp);
  cierra(s, 5);
}

// ---- R11 ---------------------------------------------------------------------------------------------

QString CortaEnPalabra(QString& texto, int n) {
  QString cabeza = texto.left(n);
  if (!cabeza.isEmpty() && !cabeza.endsWith(' ')) {
    const qsizetype blanco = cabeza.lastIndexOf(' ');
    if (blanco >= 0) cabeza = cabeza.left(blanco + 1);
  }
  texto = texto.mid(cabeza.size());
  return cabeza;
}

void ReciboR11(const db::Recordset& rs, QStringList& s) {
  const Empresa emp = leeEmpresa();
  s << Linea().blancos(12).tal(numeroConSerie(rs, 6)).blancos(5).izq(emp.poblacion, 25)
           .der(TorRCom::detail::recorta("#" + importe(rs, "Importe") + "#"), 12);
  vacias(s, 1);
  s << Linea().blancos(13).der(txt(rs, "CliCod"), 6).blancos(5).tal(fecha(rs, "fecha")).blancos(13)
           .tal(vencimiento(rs));
  vacias(s, 4);
  QString letra = txt(rs, "ImpLetra").toUpper();
  QString primera, segunda;
  if (letra.size() <= 52) {
    primera = letra.leftJustified(52, '*');
    segunda = QString(52, '*');
  } else {
    primera = CortaEnPalabra(letra, 52).leftJustified(52, '-');
    // Two lines hold 104 characters; a longer amount in words is cut there.
    segunda = letra.leftJustified(52, '*', true);
  }
  s << Linea().blancos(14).tal(primera);
  s << Linea().blancos(14).tal(segunda);
  vacias(s, 2);
  const QString dom = txt(rs, "domicilia");
  const QString cuenta = cuentaDomicilia(dom);
  const QString primeros8 = cuenta.left(8), ultimos12 = cuenta.right(12);
  const QString textoCuenta =
      primeros8.left(4) + '-' + primeros8.right(4) + '-' + ultimos12.left(2) + '-' + cuenta.right(10);
  s << Linea().blancos(14).izq(dom, 29).blancos(1).tal(textoCuenta);
  vacias(s, 1);
  s << Linea().blancos(14).izq(txt(rs, "clinom"), 33);
  vacias(s, 1);
  s << Linea().blancos(14).izq(txt(rs, "clidir"), 33);
  s << Linea().blancos(14).izq(txt(rs, "climun"), 33);
  vacias(s, 4);
}

// ---- R16, R17, R19 -------------------------------------------------------------------------------

void ReciboR16(const db::Recordset& rs, QStringList& s) {
  const Empresa emp = leeEmpresa();
  cuerpoR2(rs, s, Linea().blancos(14).tal(numeroConSerie(rs, 6)).blancos(37).tal(importe(rs, "Importe")));
  bloqueCliente(rs, s, 15, 3, emp);
  cierra(s, 4);
}

void ReciboR17(const db::Recordset& rs, QStringList& s) {
  const Empresa emp = leeEmpresa();
  vacias(s, 1);
  s << Linea().blancos(13).tal(numeroConSerie(rs, 6)).blancos(6).izq(pliega(emp.poblacion), 26)
           .der(importe(rs, "Importe"), 13);
  vacias(s, 1);
  s << Linea().blancos(18).tal(fecha(rs, "fecha")).blancos(24).tal(vencimiento(rs));
  vacias(s, 1);
  s << Linea().blancos(5).tal("NO A LA ORDEN DE _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _");
  vacias(s, 1);
  s << Linea().blancos(2).tal("POR ESTE PAGARE, ").tal(emp.nombre).tal(" SE COMPROMETE A PAGAR AL VTO.EXPRESADO");
  vacias(s, 1);
  s << Linea().blancos(15).tal(pliega(txt(rs, "ImpLetra").toUpper()));
  vacias(s, 2);
  s << lineaDomicilia(rs, 15, true);
  vacias(s, 1);
  const bool cliente = serieUno(rs);
  auto conCliente = [&](Linea l, const QString& valor) {
    if (cliente) l.blancos(6).izq(pliega(valor), 33);
    return QString(l);
  };
  s << conCliente(Linea().blancos(15).izq(pliega(emp.nombre), 30), txt(rs, "clinom"));
  s << conCliente(Linea().blancos(15).izq(pliega(emp.direccion), 30), txt(rs, "clidir"));
  s << conCliente(Linea().blancos(15).izq(pliega(emp.cpPoblacion), 30), txt(rs, "climun"));
  cierra(s, 6);
}

void ReciboR19(const db::Recordset& rs, QStringList& s) {
  const Empresa emp = leeEmpresa();
  vacias(s, 1);
  s << Linea().blancos(16).tal(numeroConSerie(rs, 6)).blancos(37).tal(importe(rs, "Importe"));
  s << Linea().blancos(29).tal(fecha(rs, "fecha")).blancos(13).tal(vencimiento(rs));
  vacias(s, 2);
  conceptos(rs, s, 16);
  Linea impuestos;
  if (tipoA(rs) && !txt(rs, "iva").isEmpty())
    impuestos.blancos(16).tal("Base ").tal(TorRCom::detail::recorta(txt(rs, "basiva"))).tal("  Iva ")
        .tal(txt(rs, "iva")).tal("%  ").tal(TorRCom::detail::recorta(txt(rs, "cuota"))).blancos(3);
  if (tipoA(rs) && num(rs, "Impret") != 0)
    impuestos.tal("Retención ").tal(numeroTexto(rs, "Ret")).tal("%  ").tal(importe(rs, "Impret"));
  s << Izq(impuestos, 67);
  vacias(s, 1);
  s << lineaDomicilia(rs, 16);
  vacias(s, 1);
  bloqueCliente(rs, s, 17, 1, emp);
  cierra(s, 6);
}

// ---- the run --------------------------------------------------------------------------------------

QString FicheroImpresion(const QString& codigo) { return paths::local("c:\\Tornalw\\" + codigo + ".txt"); }

QStringList EscribeRecibos(const QString& codigo, db::Recordset& rs) {
  QStringList s;
  for (; !rs.eof(); rs.moveNext()) {
    if (codigo == QLatin1String("R2")) ReciboR2(rs, s);
    else if (codigo == QLatin1String("R3") || codigo == QLatin1String("R4") || codigo == QLatin1String("R13") ||
             codigo == QLatin1String("R22"))
      ReciboR3(rs, s, codigo);
    else if (codigo == QLatin1String("R5")) ReciboR5(rs, s);
    else if (codigo == QLatin1String("R6")) ReciboR6(rs, s);
    else if (codigo == QLatin1String("R9")) ReciboR9(rs, s);
    else if (codigo == QLatin1String("R11")) ReciboR11(rs, s);
    else if (codigo == QLatin1String("R16")) ReciboR16(rs, s);
    else if (codigo == QLatin1String("R17")) ReciboR17(rs, s);
    else if (codigo == QLatin1String("R19")) ReciboR19(rs, s);
  }
  return s;
}

void VistaPrevia(const QString& ruta) {
  if (collections::Ganchos().VistaPreviaRecibos) {
    collections::Ganchos().VistaPreviaRecibos(ruta);
    return;
  }
  FrmLista frm;
  frm.CargaFichero(ruta);
  frm.PonTamanoFuente(11);
  frm.cmdImp()->setVisible(false);
  frm.exec();
}

bool ImprimeRecibos(const QString& codigo, const QString& modo, const QString& tabla) {
  // The code names the print file and the table comes from the program (the
  // workstation's work table): neither may carry anything but a plain name.
  static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!nombre.match(codigo).hasMatch() || !nombre.match(tabla).hasMatch())
    throw std::invalid_argument("ImprimeRecibos: código o tabla no válidos");

  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsConexion(rs, "SELECT * FROM " + tabla + " order by Serie, Recibo", ModSQL::adOpenForwardOnly,
                         MMain::ConexionBDEmpresa());
  if (rs->eof()) {
    ModSQL::CierraRs(rs);
    ModMsgBox::MuestraMensaje(QStringLiteral("No existen zerorivu en el rango especificado."), 64);
    return false;
  }
  const QString ruta = FicheroImpresion(codigo);
  if (modo != QLatin1String("I")) {
    const QStringList lineas = EscribeRecibos(codigo, *rs);
    ModSQL::CierraRs(rs);
    TextoPlano::EscribeBytes(ruta, TextoPlano::Bytes(lineas));
    VistaPrevia(ruta);
    return true;
  }
  // Print mode: nothing reaches the printer, and the invoices stay unmarked,
  // unless the whole run succeeds.
  if (!Matricial::EligeImpresora()) {
    ModSQL::CierraRs(rs);
    return false;
  }
  try {
    const QStringList lineas = EscribeRecibos(codigo, *rs);
    ModSQL::CierraRs(rs);
    TextoPlano::EscribeBytes(ruta, TextoPlano::Bytes(lineas));
  } catch (const db::Error& e) {
    ModSQL::CierraRs(rs);
    ModMsgBox::MuestraMensaje("No se han podido imprimir los recibos: " + db::UserText(e), 16);
    return false;
  } catch (const std::exception& e) {
    ModSQL::CierraRs(rs);
    ModMsgBox::MuestraMensaje("No se han podido imprimir los recibos: " + QString::fromUtf8(e.what()), 16);
    return false;
  }
  return Matricial::ImprimeFicheroTexto(ruta, codigo == QLatin1String("R11"), false);
}

}  // namespace Formatrec
