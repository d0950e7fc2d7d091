#include "collections/sepa/ClsSepa.h"
#include "db/Importes.h"

#include "foundation/Bancos.h"
#include "ini/Ansi.h"
#include "parties/clsDirConBrelt.h"
#include "output/TextoPlano.h"

#include <QFile>
#include <QRandomGenerator>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace collections {

namespace {

// The text without the blanks that pad it on the right.
QString SinBlancosFinales(QString t) {
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  return t;
}

const QString kEspacioNombres = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.");
const QString kPrologoUtf8 = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"  ?>)");
const QString kPrologoLatin = QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"  ?>)");

// Alphanumeric field: in the SEPA character set, trimmed, padded with
// blanks, cut to n.
QString A(const QString& t, int n) { return TextoPlano::Izq(ClsSepa::TextoBanco(t).trimmed(), n); }
// Numeric field: zero-filled on the left, its last n digits.
QString N(std::int64_t v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')).right(n); }
QString D(const QDate& d) { return Mutilidades::FechaAnsi(d); }
QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }
QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString Importe(std::int64_t centimos) {
  return QString::number(centimos / 100) + QLatin1Char('.') + QString::number(centimos % 100).rightJustified(2, '0');
}
std::int64_t Centimos(double euros) { return static_cast<std::int64_t>(db::importes::centimos(euros)); }
QString Tipo(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("RCUR") : t.trimmed(); }
bool PersonaJuridica(const QString& nif) { return clsDirConBrelt::Cal_Ipf(nif.trimmed(), "ES") == "9"; }

QString VersionCuaderno(std::int32_t norma) {
  return norma == 3 ? QStringLiteral("19154") : norma == 1 ? QStringLiteral("19445") : QStringLiteral("19143");
}
QString InstrumentoLocal(std::int32_t norma) {
  return norma == 3 ? QStringLiteral("COR1") : norma == 1 ? QStringLiteral("B2B") : QStringLiteral("CORE");
}

}  // namespace

// The XML text of a file, one element or tag per line, 3 blanks per level.
class ClsSepa::Xml {
 public:
  Xml(bool utf8, const QString& version) {
    l_ << (utf8 ? kPrologoUtf8 : kPrologoLatin);
    l_ << "<Document xmlns=\"" + kEspacioNombres + version +
              "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  }
  void abre(const QString& e) {
    esp_ += 3;
    l_ << Blancos(esp_) + "<" + e + ">";
  }
  void cierra(const QString& e) {
    l_ << Blancos(esp_) + "</" + e + ">";
    esp_ -= 3;
  }
  // A leaf element; its value converted into the SEPA character set and cut
  // to `maximo` characters (when given) after the conversion.
  void elemento(const QString& e, const QString& valor, int maximo = 0) {
    l_ << Blancos(esp_ + 3) + "<" + e + ">" + ClsSepa::TextoXml(valor, maximo) + "</" + e + ">";
  }
  // An element only when its value is not empty.
  void opcional(const QString& e, const QString& valor, int maximo = 0) {
    if (!valor.trimmed().isEmpty()) elemento(e, valor, maximo);
  }
  void importe(const QString& e, std::int64_t centimos) {
    l_ << Blancos(esp_ + 3) + "<" + e + " Ccy=\"EUR\">" + Importe(centimos) + "</" + e + ">";
  }
  // A nested path of elements around one value: camino("Id/IBAN", iban).
  void camino(const QString& ruta, const QString& valor, int maximo = 0) {
    const QStringList p = ruta.split('/');
    for (int i = 0; i < p.size() - 1; ++i) abre(p[i]);
    elemento(p.last(), valor, maximo);
    for (int i = int(p.size()) - 2; i >= 0; --i) cierra(p[i]);
  }
  // A bank by its BIC; none given: the EPC's "NOTPROVIDED".
  void agente(const QString& e, const QString& bic) {
    abre(e);
    if (bic.isEmpty()) camino("FinInstnId/Othr/Id", "NOTPROVIDED");
    else camino("FinInstnId/BIC", bic);
    cierra(e);
  }
  // The identification of a party: OrgId for a legal entity, else PrvtId.
  void parte(const QString& nif, const QString& id, bool esquema) {
    const QString clase = PersonaJuridica(nif) ? "OrgId" : "PrvtId";
    abre("Id");
    abre(clase);
    abre("Othr");
    elemento("Id", id);
    if (esquema) {
      camino("SchmeNm/Prtry", "SEPA");
      elemento("Issr", "ISO");
    }
    cierra("Othr");
    cierra(clase);
    cierra("Id");
  }
  // The lines of one transaction, and of one payment block with the
  // invoices it holds, for the messages of the schema check.
  void abreTransaccion(const QString& quien) { tramos_.push_back({int(l_.size()) + 1, 0, quien}); }
  void cierraTransaccion() { tramos_.back().hasta = int(l_.size()); }
  void abreBloque(const QString& quienes) { bloques_.push_back({int(l_.size()) + 1, 0, quienes}); }
  void cierraBloque() { bloques_.back().hasta = int(l_.size()); }
  QByteArray fin(bool lineaFinal) {
    l_ << "</Document>";
    if (lineaFinal) l_ << QString();
    return TextoPlano::Bytes(l_);
  }
  // The file checked against its schema before it goes anywhere: a
  // complaint inside a transaction names its invoice, any other the file's
  // own data.
  void comprueba(const QByteArray& bytes, const QString& version) const {
    const QStringList errores = ClsSepa::ErroresEsquema(bytes, version);
    if (errores.isEmpty()) return;
    QStringList quienes, detalle;
    for (const QString& e : errores) {
      const int linea = e.section('\t', 0, 0).toInt();
      const QString motivo = e.section('\t', 1);
      QString quien = QStringLiteral("datos del fichero (presentador, acreedor, cuenta o BIC de la empresa)");
      for (const Tramo& t : bloques_)
        if (linea >= t.desde && linea <= t.hasta) quien = t.quien;
      for (const Tramo& t : tramos_)
        if (linea >= t.desde && linea <= t.hasta) quien = t.quien;
      if (!quienes.contains(quien)) quienes << quien;
      if (detalle.size() < 20) detalle << quien + ": " + motivo;
    }
    throw ErrorSepa(QStringLiteral("El fichero no cumple el esquema pain.%1 y el banco lo rechazaría. "
                                   "Revise: %2.\n\n%3")
                        .arg(version, quienes.join("; "), detalle.join("\n")));
  }

 private:
  struct Tramo {
    int desde, hasta;  // 1-based line numbers, as libxml2 reports them
    QString quien;
  };
  QStringList l_;
  int esp_ = 0;
  std::vector<Tramo> tramos_, bloques_;
};

ClsSepa::ClsSepa() {
  Reloj = [] { return QDateTime::currentDateTime(); };
  // Seeded once: every reference of the file draws from the same sequence.
  auto g = std::make_shared<QRandomGenerator>(QRandomGenerator::securelySeeded());
  Azar = [g](std::uint32_t n) { return g->bounded(n); };
}

void ClsSepa::setIbanEmpresa(const QString& iban) {
  mIbanEmpresa = iban;
  const QString entidad = Electronico(iban).mid(4, 4);
  mCC = entidad == "0019" || entidad == "3045" || entidad == "2080";
}

// ---------------------------------------------------------------- texts

QString ClsSepa::CambiaUTF(QString& MiDato) {
  static const std::pair<const char16_t*, const char16_t*> cambios[] = {
      {u"Ñ", u"N"}, {u"ñ", u"n"}, {u"Ç", u"C"}, {u"ç", u"c"}, {u"º", u""}, {u"ª", u""},
      {u"Á", u"A"}, {u"á", u"a"}, {u"É", u"E"}, {u"é", u"e"}, {u"Í", u"I"}, {u"í", u"i"},
      {u"Ó", u"O"}, {u"ó", u"o"}, {u"Ú", u"U"}, {u"ú", u"u"}, {u"Ü", u"U"}, {u"ü", u"u"},
      {u"&", u"&amp;"}, {u">", u"&gt;"}, {u"<", u"&lt;"}, {u"\"", u"&quot;"}, {u"'", u"&apos;"},
      {u"´", u"&apos;"}};
  for (const auto& [de, a] : cambios)
    MiDato.replace(QString::fromUtf16(de), QString::fromUtf16(a), Qt::CaseSensitive);
  return MiDato;
}

QString ClsSepa::TextoBanco(const QString& valor) {
  // The letters the program's own conversion folds, in its order; the XML
  // escapes of that conversion stay with the XML writer.
  static const std::pair<char16_t, const char16_t*> letras[] = {
      {u'Ñ', u"N"}, {u'ñ', u"n"}, {u'Ç', u"C"}, {u'ç', u"c"}, {u'º', u""}, {u'ª', u""},  {u'Á', u"A"},
      {u'á', u"a"}, {u'É', u"E"}, {u'é', u"e"}, {u'Í', u"I"}, {u'í', u"i"}, {u'Ó', u"O"},  {u'ó', u"o"},
      {u'Ú', u"U"}, {u'ú', u"u"}, {u'Ü', u"U"}, {u'ü', u"u"}, {u'´', u"'"}, {u'ß', u"ss"}, {u'€', u"E"},
      {u'Æ', u"AE"}, {u'æ', u"ae"}, {u'Œ', u"OE"}, {u'œ', u"oe"}, {u'Ø', u"O"}, {u'ø', u"o"}, {u'Đ', u"D"},
      {u'đ', u"d"}, {u'Ł', u"L"},  {u'ł', u"l"},  {u'Þ', u"TH"}, {u'þ', u"th"}, {u'Ð', u"D"}, {u'ð', u"d"}};
  static const QString juego = QStringLiteral("/-?:().,'+ ");
  QString r;
  r.reserve(valor.size());
  const QString t = ansi::asWritten(valor);
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || juego.contains(c)) {
      r += c;
      continue;
    }
    const auto* l = std::find_if(std::begin(letras), std::end(letras), [u](const auto& p) { return p.first == u; });
    if (l != std::end(letras)) {
      // "ß" in an upper-case name ("GROßE") is "SS".
      r += u == u'ß' && !r.isEmpty() && r.back().isUpper() ? QStringLiteral("SS") : QString::fromUtf16(l->second);
      continue;
    }
    // A letter with a mark (à, ê, ö, ...) keeps its letter.
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    const QChar base = d.isEmpty() ? QChar() : d.at(0);
    r += (d.size() > 1 && base.unicode() < 0x7F && base.isLetter()) ? base : QChar(u' ');
  }
  return r;
}

QString ClsSepa::TextoXml(const QString& valor, int maximo) {
  QString t = TextoBanco(valor);
  if (maximo > 0) t.truncate(maximo);
  return t.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

bool ClsSepa::BicValido(const QString& bic) { return Mutilidades::EsBic(Electronico(bic)); }

QStringList ClsSepa::ErroresEsquema(const QByteArray& xml, const QString& version) {
  QStringList errores;
  QFile f(QStringLiteral(":/esquemas/pain.%1.xsd").arg(version));
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("0\tNo se encuentra el esquema pain.") + version};
  const QByteArray esquema = f.readAll();
  const auto recoge = [](void* d, xmlErrorPtr e) {
    if (!e) return;
    auto* lista = static_cast<QStringList*>(d);
    lista->append(QString::number(e->line) + "\t" + QString::fromUtf8(e->message ? e->message : "").trimmed());
  };
  QStringList delEsquema;
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewMemParserCtxt(esquema.constData(), int(esquema.size()));
  xmlSchemaSetParserStructuredErrors(pc, recoge, &delEsquema);
  xmlSchemaPtr s = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!s) return {QStringLiteral("0\tEl esquema pain.") + version + " no se puede leer"};
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
  xmlSchemaSetValidStructuredErrors(vc, recoge, &errores);
  // Complaints of the reading itself go to the same list (libxml2 keeps the
  // handler per thread); the file is read with the network off.
  xmlSetStructuredErrorFunc(&errores, recoge);
  xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "pain.xml", nullptr, XML_PARSE_NONET);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (!doc) {
    if (errores.isEmpty()) errores << QStringLiteral("0\tEl fichero no es XML bien formado");
  } else if (xmlSchemaValidateDoc(vc, doc) != 0 && errores.isEmpty()) {
    errores << QStringLiteral("0\tEl fichero no cumple el esquema");
  }
  if (doc) xmlFreeDoc(doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(s);
  return errores;
}

QString ClsSepa::Electronico(const QString& cuenta) {
  QString c = cuenta.toUpper();
  c.remove(QLatin1Char(' '));
  return c;
}

bool ClsSepa::IbanValido(const QString& iban) { return Mutilidades::IbanValido(iban); }

QString ClsSepa::CampoAlfanumerico(const QString& texto, int n) { return TextoPlano::Izq(texto.trimmed(), n); }

QString ClsSepa::TextoAleatorio(int n) {
  static const QString alfabeto =
      QStringLiteral("ABCDEFGHIJKLMNNOPQRSTUVWXYZ1234567890abcdefghijklmnnopqrstuvwxyz");
  QString t;
  for (int i = 0; i < n; ++i) t += alfabeto.at(int(Azar(std::uint32_t(alfabeto.size()))));
  return t;
}

QString ClsSepa::DigitosAleatorios(int n) {
  static const QString digitos = QStringLiteral("1234567890");
  QString t;
  for (int i = 0; i < n; ++i) t += digitos.at(int(Azar(10)));
  return t;
}

QString ClsSepa::IdentificadorFichero(bool financiado) {
  const QDateTime ahora = Reloj();
  const QString id = QString(financiado ? "FSDD" : "") + "PRE" + D(ahora.date()) +
                     ahora.time().toString(QStringLiteral("HHmmss")) +
                     QString::number(ahora.time().msec()).rightJustified(5, '0') + TextoAleatorio(13);
  return TextoPlano::Izq(id.trimmed(), 35);
}

QString ClsSepa::ReferenciaAdeudo(int grupo, const QDate& vencimiento) {
  if (grupo > 0)
    return CampoAlfanumerico(NifPresentador + D(vencimiento) + DigitosAleatorios(4) +
                                 QString::number(grupo).rightJustified(3, '0'),
                             35);
  QString r = CodigoDeudor + "/";
  if (!SerieDuderea.trimmed().isEmpty()) r += SerieDuderea.trimmed() + "-";
  r += NumeroDuderea.trimmed() + "/" + D(FechaDuderea) + DigitosAleatorios(3);
  return CampoAlfanumerico(r, 35);
}

QString ClsSepa::ReferenciaTransferencia() { return CampoAlfanumerico(IdenTransferencia + DigitosAleatorios(5), 35); }

QString ClsSepa::DameReferenciaMandato() {
  if (ReferenciaMandato.trimmed().isEmpty()) {
    QString nif = NifDeudor;
    nif.replace(QChar(u'Ñ'), QLatin1Char('N'));
    ReferenciaMandato = ("0000" + Empresa).right(4) + "/" + ("00000000000" + CodigoDeudor).right(11) + "/" +
                        Aplicacion + "/" + nif;
  }
  return CampoAlfanumerico(ReferenciaMandato, 35);
}

// ---------------------------------------------------------------- start and lines

void ClsSepa::InicializaFichero(bool financiado) {
  NumAdeudos = 0;
  ImporteAcumulado = 0;
  lineas_.clear();
  grupos_.clear();
  if (NombreAcreedor.isEmpty()) NombreAcreedor = NombrePresentador;
  if (NifAcreedor.isEmpty()) NifAcreedor = NifPresentador;
  if (SufijoAcreedor.isEmpty()) SufijoAcreedor = SufijoPresentador;
  if (TipoAdeudo.isEmpty()) TipoAdeudo = QStringLiteral("RCUR");
  auto n9 = [](const QString& nif) { return ("000000000" + nif.trimmed()).right(9); };
  if (Norma == 2) {
    IdenPresentador = n9(NifPresentador) + SufijoPresentador;
    IdenAcreedor = n9(NifAcreedor) + SufijoAcreedor;
  } else {
    QString pais;
    QString suf = SufijoPresentador;
    IdenPresentador = Mutilidades::IdentificadorSepa(n9(NifPresentador), suf, pais);
    pais.clear();
    suf = SufijoAcreedor;
    IdenAcreedor = Mutilidades::IdentificadorSepa(n9(NifAcreedor), suf, pais);
  }
  // What the bank needs of the file as a whole, refused before anything is
  // written.
  if (!FechaCreacion.isValid()) throw ErrorSepa(QStringLiteral("Falta la fecha de creación del fichero."));
  if (!FechaCobro.isValid()) throw ErrorSepa(QStringLiteral("Falta la fecha de cobro del fichero."));
  if (!IbanValido(mIbanEmpresa))
    throw ErrorSepa(QStringLiteral("El IBAN de la cuenta de la empresa no es válido: ") + mIbanEmpresa.trimmed());
  if (!Electronico(BicEmpresa).isEmpty() && !BicValido(BicEmpresa))
    throw ErrorSepa(QStringLiteral("El BIC de la cuenta de la empresa no es válido: ") + BicEmpresa.trimmed() +
                    QStringLiteral(". No se ha generado el fichero."));
  // The moment the file is written is its creation time; the creation date
  // of the window dates the flat file's records and the remittance.
  creacion_ = Reloj();
  idFichero_ = IdentificadorFichero(financiado);
}

ClsSepa::Linea ClsSepa::TomaLinea(bool transferencia, const QDate& cobro) {
  Linea l;
  l.numero = int(lineas_.size()) + 1;
  for (const Grupo& g : grupos_) l.numero += int(g.lineas.size());
  const auto rechaza = [&](const QString& que) {
    const QString quien = transferencia ? QStringLiteral("beneficiario ") + NombreBeneficiario.trimmed()
                                        : QStringLiteral("cliente ") + CodigoDeudor.trimmed();
    throw ErrorSepa(QStringLiteral("La línea %1 de la remesa (%2) %3 No se ha generado el fichero.")
                        .arg(l.numero)
                        .arg(quien, que));
  };
  if (transferencia) {
    l.referencia = ReferenciaTransferencia();
    l.centimos = Centimos(ImporteTransferencia);
    l.bic = Electronico(BicBeneficiario);
    l.quien = QStringLiteral("beneficiario ") + NombreBeneficiario.trimmed();
    l.iban = Electronico(IbanBeneficiario);
    l.nombre = NombreBeneficiario.left(70);
    l.nif = NifBeneficiario;
    l.direccion = DireccionBeneficiario;
    l.poblacion = PoblacionBeneficiario;
    l.provincia = ProvinciaBeneficiario;
    l.pais = PaisBeneficiario;
    l.codigoPostal = CodigoPostalBeneficiario;
    l.concepto = Concepto;
    l.conDireccion = IncluirDireccion;
  } else {
    l.idBloque = ReferenciaAdeudo(0, {});
    l.referencia = ReferenciaAdeudo(0, {});
    l.mandato = DameReferenciaMandato();
    // The flat file dates an unsigned mandate 31/10/2009; the XML leaves the
    // date out.
    const bool sinFirma = !FirmaMandato.isValid() || FirmaMandato.year() <= 1900;
    if (sinFirma && Formato == 0) FirmaMandato = QDate(2009, 10, 31);
    l.firma = sinFirma && Formato != 0 ? QDate() : FirmaMandato;
    l.centimos = Centimos(ImporteDuderea);
    l.tipo = TipoAdeudo;
    l.bic = Electronico(BicDeudor);
    const QString numero = NumeroDuderea.trimmed(), serie = SerieDuderea.trimmed();
    l.quien = QStringLiteral("cliente ") + CodigoDeudor.trimmed() + QStringLiteral(", factura ") +
              (serie.isEmpty() ? numero : serie + "-" + numero);
    l.iban = Electronico(IbanDeudor);
    l.nombre = NombreDeudor;
    l.direccion = DireccionDeudor;
    l.poblacion = PoblacionDeudor;
    l.provincia = ProvinciaDeudor;
    l.pais = PaisDeudor;
    l.nif = NifDeudor;
    l.concepto = Concepto;
  }
  if (l.nombre.trimmed().isEmpty()) rechaza(QStringLiteral("no tiene nombre."));
  if (!IbanValido(l.iban)) rechaza(QStringLiteral("tiene un IBAN no válido: ") + l.iban + ".");
  if (!transferencia && l.mandato.trimmed().isEmpty()) rechaza(QStringLiteral("no tiene referencia de mandato."));
  if (!l.bic.isEmpty() && !BicValido(l.bic)) rechaza(QStringLiteral("tiene un BIC no válido: ") + l.bic + ".");
  if (!transferencia) {
    // The bank refuses a mandate reference with "//" or that begins or ends
    // with "/", and a mandate signed after the day it is charged. The
    // reference is judged as it goes out: the conversion drops "º" and "ª",
    // so "MAND/º/10" would reach the bank as "MAND//10".
    const QString ref = TextoBanco(l.mandato.trimmed()).trimmed();
    if (ref.contains(QLatin1String("//")))
      rechaza(QStringLiteral("tiene la referencia de mandato \"%1\", que no puede llevar \"//\".").arg(ref));
    if (ref.startsWith(QLatin1Char('/')) || ref.endsWith(QLatin1Char('/')))
      rechaza(QStringLiteral("tiene la referencia de mandato \"%1\", que no puede empezar ni acabar en \"/\".")
                  .arg(ref));
    if (l.firma.isValid() && cobro.isValid() && l.firma > cobro)
      rechaza(QStringLiteral("tiene el mandato firmado el %1, después de la fecha de cobro %2.")
                  .arg(l.firma.toString(QStringLiteral("dd/MM/yyyy")), cobro.toString(QStringLiteral("dd/MM/yyyy"))));
  }
  if (l.centimos <= 0) rechaza(QStringLiteral("no tiene un importe positivo."));
  return l;
}

void ClsSepa::GeneraLinea(bool financiado) {
  if (Norma < 0 || Norma > 3) return;
  if (Norma == 2) mCC = true;
  if (PrimeraLinea) {
    InicializaFichero(Norma != 2 && Formato != 0 && financiado);
    if (Norma == 2) {
      // The payment block takes these at the first transfer.
      idBloque2_ = TextoAleatorio(35);
      btch_ = UnApunte;
      ctgy_ = TipoTransferencia;
      chrg_ = ClausulaGastos;
    }
    utf8_ = mCC;
    PrimeraLinea = false;
  }
  Linea l = TomaLinea(Norma == 2, FechaCobro);
  NumAdeudos += 1;
  ImporteAcumulado += l.centimos;
  lineas_.push_back(std::move(l));
}

void ClsSepa::GeneraTotales() {
  if (Norma < 0 || Norma > 3) return;
  if (PrimeraLinea) throw ErrorSepa(QStringLiteral("No hay apuntes para generar el fichero."));
  if (Norma == 2) Escribe(FicheroTransferencia());
  else if (Formato == 0) Escribe(FicheroTexto());
  else Escribe(FicheroXml());
}

void ClsSepa::Escribe(const QByteArray& bytes) { TextoPlano::EscribeBytes(FicheroSalida, bytes); }

// ---------------------------------------------------------------- flat file

QByteArray ClsSepa::FicheroTexto() const {
  const QString v = VersionCuaderno(Norma);
  const QString iban = Electronico(mIbanEmpresa);
  QStringList r;
  r << "01" + v + "001" + IdenPresentador + A(NombrePresentador, 70) + D(FechaCreacion) + idFichero_ +
           TextoPlano::Izq(iban.mid(4, 4), 4) + TextoPlano::Izq(iban.mid(8, 4), 4) + Blancos(434);
  r << "02" + v + "002" + IdenAcreedor + D(FechaCobro) + A(NombreAcreedor, 70) + Blancos(142) + A(iban, 34) +
           Blancos(301);
  for (const Linea& l : lineas_)
    r << "03" + v + "003" + A(l.referencia, 35) + A(l.mandato, 35) + A(l.tipo, 4) + "CASH" + N(l.centimos, 11) +
             D(l.firma) + A(l.bic, 11) + A(l.nombre, 70) + A(l.direccion, 50) + A(l.poblacion, 50) +
             A(l.provincia, 40) + A(l.pais, 2) + Blancos(72) + "A" + A(l.iban, 34) + Blancos(4) +
             A(l.concepto, 140) + Blancos(19);
  const std::int64_t n = NumAdeudos;
  r << "04" + IdenAcreedor + D(FechaCobro) + N(ImporteAcumulado, 17) + N(n, 8) + N(n + 2, 10) + Blancos(520);
  r << "05" + IdenAcreedor + N(ImporteAcumulado, 17) + N(n, 8) + N(n + 3, 10) + Blancos(528);
  r << "99" + N(ImporteAcumulado, 17) + N(n, 8) + N(n + 5, 10) + Blancos(563);
  return TextoPlano::Bytes(r);
}

// ---------------------------------------------------------------- pain.008

QByteArray ClsSepa::FicheroXml() const {
  // One payment block per sequence type, in the order they first appear; a
  // single type gives a single block.
  std::vector<Grupo> bloques;
  for (const Linea& l : lineas_) {
    auto b = std::find_if(bloques.begin(), bloques.end(), [&](const Grupo& g) { return g.tipo == Tipo(l.tipo); });
    if (b == bloques.end()) {
      bloques.push_back({FechaCobro, l.idBloque, Tipo(l.tipo), 0, {}});
      b = bloques.end() - 1;
    }
    b->lineas.push_back(l);
  }
  Xml x(utf8_, "008.001.02");
  x.abre("CstmrDrctDbtInitn");
  CabeceraXml(x, NumAdeudos, ImporteAcumulado, false);
  for (const Grupo& b : bloques) BloqueXml(x, b, false);
  x.cierra("CstmrDrctDbtInitn");
  const QByteArray bytes = x.fin(true);
  x.comprueba(bytes, QStringLiteral("008.001.02"));
  return bytes;
}

void ClsSepa::CabeceraXml(Xml& x, std::int64_t numero, std::int64_t suma, bool financiado) const {
  x.abre("GrpHdr");
  x.elemento("MsgId", idFichero_.trimmed());
  x.elemento("CreDtTm", Iso(creacion_.date()) + "T" + creacion_.time().toString(QStringLiteral("HH:mm:ss")));
  x.elemento("NbOfTxs", QString::number(numero));
  x.elemento("CtrlSum", Importe(suma));
  x.abre("InitgPty");
  x.elemento("Nm", NombrePresentador.trimmed(), 70);
  if (financiado) x.parte(NifPresentador, IdenPresentador.trimmed(), true);
  else x.camino("Id/PrvtId/Othr/Id", IdenPresentador.trimmed());
  x.cierra("InitgPty");
  x.cierra("GrpHdr");
}

void ClsSepa::BloqueXml(Xml& x, const Grupo& b, bool financiado) const {
  std::int64_t suma = 0;
  QStringList quienes;
  for (const Linea& l : b.lineas) {
    suma += l.centimos;
    quienes << l.quien;
  }
  x.abreBloque(quienes.join(QStringLiteral("; ")));
  x.abre("PmtInf");
  x.elemento("PmtInfId", b.id.trimmed());
  x.elemento("PmtMtd", "DD");
  x.elemento("BtchBookg", "false");
  x.elemento("NbOfTxs", QString::number(b.lineas.size()));
  x.elemento("CtrlSum", Importe(suma));
  x.abre("PmtTpInf");
  x.camino("SvcLvl/Cd", "SEPA");
  x.camino("LclInstrm/Cd", InstrumentoLocal(Norma));
  x.elemento("SeqTp", b.tipo);
  x.cierra("PmtTpInf");
  x.elemento("ReqdColltnDt", Iso(b.fecha));
  x.camino("Cdtr/Nm", NombreAcreedor.trimmed(), 70);
  x.camino("CdtrAcct/Id/IBAN", Electronico(mIbanEmpresa).left(34));
  x.agente("CdtrAgt", Electronico(BicEmpresa).left(11));
  x.abre("CdtrSchmeId");
  x.abre("Id");
  x.abre("PrvtId");
  x.abre("Othr");
  x.elemento("Id", IdenAcreedor.trimmed());
  x.camino("SchmeNm/Prtry", "SEPA");
  x.cierra("Othr");
  x.cierra("PrvtId");
  x.cierra("Id");
  x.cierra("CdtrSchmeId");
  for (const Linea& l : b.lineas) {
    x.abreTransaccion(l.quien);
    x.abre("DrctDbtTxInf");
    x.camino("PmtId/EndToEndId", l.referencia.trimmed());
    x.importe("InstdAmt", l.centimos);
    x.abre("DrctDbtTx");
    x.abre("MndtRltdInf");
    x.elemento("MndtId", l.mandato.trimmed());
    if (l.firma.isValid()) x.elemento("DtOfSgntr", Iso(l.firma));
    x.cierra("MndtRltdInf");
    x.cierra("DrctDbtTx");
    x.agente("DbtrAgt", l.bic);
    x.abre("Dbtr");
    x.elemento("Nm", SinBlancosFinales(l.nombre.left(70)), 70);  // the fixed-width name without its padding
    if (financiado && !l.nif.trimmed().isEmpty()) x.parte(l.nif, l.nif, true);
    x.cierra("Dbtr");
    x.camino("DbtrAcct/Id/IBAN", l.iban.left(34));
    if (!l.concepto.trimmed().isEmpty()) x.camino("RmtInf/Ustrd", l.concepto.trimmed(), 140);
    x.cierra("DrctDbtTxInf");
    x.cierraTransaccion();
  }
  x.cierra("PmtInf");
  x.cierraBloque();
}

// ---------------------------------------------------------------- financed pain.008

void ClsSepa::InicioFichero_XmlFinanciado() {
  InicializaFichero(true);
  utf8_ = mCC;
  PrimeraLinea = false;
  financiadoAbierto_ = true;
}

void ClsSepa::CabeceraFichero_XmlFinanciado() {}

void ClsSepa::InicioGrupo_XmlFinanciado() {
  if (!financiadoAbierto_) throw ErrorSepa(QStringLiteral("El fichero financiado no está iniciado."));
  grupos_.push_back({});
  grupoAbierto_ = true;
}

void ClsSepa::IdentificacionGrupo_XmlFinanciado(std::int32_t IdenGrupo) {
  if (!grupoAbierto_) throw ErrorSepa(QStringLiteral("No hay un grupo de vencimiento abierto."));
  Grupo& g = grupos_.back();
  g.numero = IdenGrupo;
  // No debit is asked before the file's own collection date.
  g.fecha = FechaVenciGrupo.isValid() && FechaVenciGrupo > FechaCobro ? FechaVenciGrupo : FechaCobro;
  g.id = ReferenciaAdeudo(IdenGrupo, g.fecha);
}

void ClsSepa::Grupo_XmlFinanciado() {
  if (!grupoAbierto_) throw ErrorSepa(QStringLiteral("No hay un grupo de vencimiento abierto."));
  Linea l = TomaLinea(false, grupos_.back().fecha);
  grupos_.back().lineas.push_back(std::move(l));
}

void ClsSepa::FinGrupo_XmlFinanciado() { grupoAbierto_ = false; }

void ClsSepa::FinFichero_XmlFinanciado() {
  if (!financiadoAbierto_) throw ErrorSepa(QStringLiteral("El fichero financiado no está iniciado."));
  // Each due date gives one block per sequence type, in the order they first
  // appear; a group of one type stays one block with the group's identifier.
  std::vector<Grupo> bloques;
  std::int32_t numero = 0;
  std::int64_t suma = 0;
  for (const Grupo& g : grupos_) {
    const size_t primero = bloques.size();
    for (const Linea& l : g.lineas) {
      auto b = std::find_if(bloques.begin() + std::ptrdiff_t(primero), bloques.end(),
                            [&](const Grupo& x) { return x.tipo == Tipo(l.tipo); });
      if (b == bloques.end()) {
        bloques.push_back({g.fecha, bloques.size() == primero ? g.id : ReferenciaAdeudo(g.numero, g.fecha),
                           Tipo(l.tipo), g.numero, {}});
        b = bloques.end() - 1;
      }
      b->lineas.push_back(l);
      ++numero;
      suma += l.centimos;
    }
  }
  Xml x(utf8_, "008.001.02");
  x.abre("CstmrDrctDbtInitn");
  CabeceraXml(x, numero, suma, true);
  for (const Grupo& b : bloques) BloqueXml(x, b, true);
  x.cierra("CstmrDrctDbtInitn");
  financiadoAbierto_ = false;
  const QByteArray bytes = x.fin(false);
  x.comprueba(bytes, QStringLiteral("008.001.02"));
  Escribe(bytes);
}

// ---------------------------------------------------------------- pain.001

QByteArray ClsSepa::FicheroTransferencia() const {
  Xml x(utf8_, "001.001.03");
  x.abre("CstmrCdtTrfInitn");
  x.abre("GrpHdr");
  x.elemento("MsgId", idFichero_.trimmed());
  x.elemento("CreDtTm", Iso(creacion_.date()) + "T" + creacion_.time().toString(QStringLiteral("HH:mm:ss")));
  x.elemento("NbOfTxs", QString::number(NumAdeudos));
  x.elemento("CtrlSum", Importe(ImporteAcumulado));
  x.abre("InitgPty");
  x.elemento("Nm", NombrePresentador.trimmed(), 70);
  x.parte(NifPresentador, IdenPresentador.trimmed(), false);
  x.cierra("InitgPty");
  x.cierra("GrpHdr");
  x.abre("PmtInf");
  x.elemento("PmtInfId", idBloque2_);
  x.elemento("PmtMtd", "TRF");
  x.opcional("BtchBookg", btch_);
  x.elemento("NbOfTxs", QString::number(NumAdeudos));
  x.elemento("CtrlSum", Importe(ImporteAcumulado));
  x.abre("PmtTpInf");
  x.camino("SvcLvl/Cd", "SEPA");
  if (!ctgy_.trimmed().isEmpty()) x.camino("CtgyPurp/Cd", ctgy_);
  x.cierra("PmtTpInf");
  x.elemento("ReqdExctnDt", Iso(FechaCobro));
  x.abre("Dbtr");
  x.elemento("Nm", NombreAcreedor, 70);
  x.parte(NifAcreedor, IdenAcreedor.trimmed(), false);
  x.cierra("Dbtr");
  x.abre("DbtrAcct");
  x.camino("Id/IBAN", Electronico(mIbanEmpresa).left(34));
  x.elemento("Ccy", "EUR");
  x.cierra("DbtrAcct");
  x.agente("DbtrAgt", Electronico(BicEmpresa).left(11));
  x.opcional("ChrgBr", chrg_);
  for (const Linea& l : lineas_) {
    x.abreTransaccion(l.quien);
    x.abre("CdtTrfTxInf");
    x.camino("PmtId/EndToEndId", l.referencia);
    x.abre("Amt");
    x.importe("InstdAmt", l.centimos);
    x.cierra("Amt");
    if (!l.bic.isEmpty()) x.camino("CdtrAgt/FinInstnId/BIC", l.bic);
    x.abre("Cdtr");
    x.elemento("Nm", SinBlancosFinales(l.nombre.left(70)), 70);
    if (l.conDireccion) {
      x.abre("PstlAdr");
      const QString pais = l.pais.trimmed().toUpper();
      const bool dosLetras = pais.size() == 2 && pais.at(0).isLetter() && pais.at(1).isLetter() &&
                             pais.at(0).unicode() < 0x7F && pais.at(1).unicode() < 0x7F;
      x.elemento("Ctry", dosLetras ? pais : QStringLiteral("ES"));
      x.opcional("AdrLine", l.direccion, 70);
      x.opcional("AdrLine", l.codigoPostal + " " + l.poblacion + " " + l.provincia, 70);
      x.cierra("PstlAdr");
    }
    if (!l.nif.trimmed().isEmpty()) x.parte(l.nif, l.nif, false);
    x.cierra("Cdtr");
    x.camino("CdtrAcct/Id/IBAN", l.iban.left(34));
    if (!l.concepto.trimmed().isEmpty()) x.camino("RmtInf/Ustrd", l.concepto, 140);
    x.cierra("CdtTrfTxInf");
    x.cierraTransaccion();
  }
  x.cierra("PmtInf");
  x.cierra("CstmrCdtTrfInitn");
  const QByteArray bytes = x.fin(true);
  x.comprueba(bytes, QStringLiteral("001.001.03"));
  return bytes;
}

}  // namespace collections
