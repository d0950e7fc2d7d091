#include "traffic/platform/MExpGest.h"

#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "startup/Configuracion.h"
#include "startup/MMain.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace MExpGest {

namespace {

Reloj& reloj() {
  static Reloj r;
  return r;
}

QString& ficheroAjustes() {
  static QString f;
  return f;
}

QString ficheroNif() {
  if (!ficheroAjustes().isEmpty()) return ficheroAjustes();
  const QString base = MMain::CarpetaBase(MMain::CarpetaPrograma());
  return base.isEmpty() ? QString() : Configuracion::IniTorBase(base);
}

bool esCifra(QChar c) { return c >= '0' && c <= '9'; }

// The fixed-point form of a number text: its integer part rounded down (the
// last `enteros` digits, sign included) and the first `tomadas` decimals after
// the first comma, padded with zeros to `decimales`.
QString numeroFijo(const QString& texto, int enteros, int tomadas, int decimales) {
  const QString t = texto.trimmed();
  QString entero;
  if (const int e = ParteEnteraLlana(t); e >= 0) {
    entero = QString::number(e);
  } else {
    bool ok = false;
    static const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    double v = espanol.toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) v = 0;
    entero = QString::number(std::floor(v), 'f', 0);
  }
  const int coma = t.indexOf(',');
  const QString cifras = coma < 0 ? QString() : t.mid(coma + 1).left(tomadas);
  return RellenaCeros(entero == "-0" ? "0" : entero, std::int16_t(enteros)) +
         (cifras + QString(decimales, '0')).left(decimales);
}

}  // namespace

int ParteEnteraLlana(QStringView texto) {
  // Up to 15 digits in all: the number read is within half a unit of the
  // last place of the text, never past the next whole number.
  const qsizetype n = texto.size(), coma = texto.indexOf(u',');
  const qsizetype fin = coma < 0 ? n : coma;
  if (fin < 1 || fin > 9 || (coma >= 0 && (n - coma - 1 < 1 || n - coma - 1 > 6))) return -1;
  int entero = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (i == coma) continue;
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    if (i < fin) entero = entero * 10 + (c - u'0');
  }
  return entero;
}

Reloj PonReloj(Reloj r) {
  Reloj antes = std::move(reloj());
  reloj() = std::move(r);
  return antes;
}

QDateTime Ahora() { return reloj() ? reloj()() : QDateTime::currentDateTime(); }

QString RellenaCeros(const QString& texto, std::int16_t n) {
  if (n <= 0) return {};
  if (texto.size() >= n) return texto.right(n);
  // The zeros and the text in one allocation.
  QString r(n, Qt::Uninitialized);
  const qsizetype ceros = n - texto.size();
  std::fill_n(r.data(), ceros, QChar(u'0'));
  std::copy_n(texto.constData(), texto.size(), r.data() + ceros);
  return r;
}

QString AlineaDerecha(const QString& texto, std::int16_t n) {
  if (n <= 0) return {};
  return texto.size() >= n ? texto.right(n) : QString(n - texto.size(), ' ') + texto;
}

void PonFicheroAjustes(const QString& fichero) { ficheroAjustes() = fichero; }

QString NifDesarrollador() {
  const QString f = ficheroNif();
  return f.isEmpty() ? QString()
                     : Ficini::LeerValorIni(Configuracion::Seccion::Plataforma, Configuracion::Clave::NifDesarrollador, f);
}

bool GrabaNifDesarrollador(const QString& nif) {
  const QString f = ficheroNif();
  return !f.isEmpty() &&
         Ficini::GrabarValorIni(Configuracion::Seccion::Plataforma, Configuracion::Clave::NifDesarrollador, nif, f);
}

QString CompruebaNifDesarrollador() {
  const QString guardado = NifDesarrollador();
  QString nif;
  QString falta = Configuracion::RevisaNifDesarrollador(guardado, nif);
  if (falta.isEmpty() && nif == guardado) return {};
  if (falta.isEmpty()) falta = QString::fromUtf8("El NIF del desarrollador guardado lleva minúsculas o espacios.");
  return falta + QString::fromUtf8(" Póngalo en Listados > Presentador, \"NIF del desarrollador\" (se guarda en la "
                                   "clave NifDesarrollador de la sección Plataforma de IniTor.ini). No se puede "
                                   "generar el fichero.");
}

QString NumeroDocumento(const QString& tipo, std::int32_t expediente) {
  return NumeroDocumento(NifDesarrollador(), MMain::CifEmpresa, tipo, expediente);
}

QString NumeroDocumento(const QString& nifDesarrollador, const QString& cifEmpresa, const QString& tipo,
                        std::int32_t expediente) {
  // Each part to its width (its last characters, or padded on the left), in
  // one allocation.
  auto anexa = [](QString& r, QStringView parte, qsizetype ancho, QChar relleno) {
    if (parte.size() >= ancho) {
      r += parte.right(ancho);
      return;
    }
    r.resize(r.size() + ancho - parte.size(), relleno);
    r += parte;
  };
  const QString numero = QString::number(expediente);
  QString r;
  r.reserve(nifDesarrollador.size() + 9 + 3 + 1 + 8);
  r += nifDesarrollador;
  anexa(r, cifEmpresa, 9, u' ');
  anexa(r, tipo, 3, u'0');
  r += u'G';
  anexa(r, numero, 8, u'0');
  return r;
}

QString LetrasIniciales(const QString& placa) {
  int i = 0;
  while (i < placa.size() && !esCifra(placa[i])) ++i;
  return placa.left(i);
}

QString CifrasMatricula(const QString& placa, const QString& iniciales) {
  int i = int(iniciales.size());
  const int desde = i;
  while (i < placa.size() && esCifra(placa[i])) ++i;
  return placa.mid(desde, i - desde);
}

QString LetrasFinales(const QString& placa) {
  int i = int(placa.size());
  while (i > 0 && !esCifra(placa[i - 1])) --i;
  return i == 0 ? placa : placa.mid(i);
}

void DescomponeMatricula(const QString& placa, QString& iniciales, QString& cifras, QString& finales) {
  iniciales = LetrasIniciales(placa);
  cifras = CifrasMatricula(placa, iniciales);
  finales = LetrasFinales(placa);
}

QString FormateaMatricula(const QString& placa) {
  const QString p = placa.toUpper();
  QString l1, d, l2;
  DescomponeMatricula(p, l1, d, l2);
  if (l2.isEmpty()) return l1 + "0" + d;
  if (p.size() == 6) return p;
  if (l1.size() == 1 && QStringLiteral("ECRH").contains(l1) && d.size() == 4 && l2.size() == 3) return l1 + d + l2;
  if (l2 == "VE") return l1 + d + "E";
  if (d.size() == 4 && l2.size() == 3) return d + l2;
  return p;
}

QString CodigoTipoTransferencia(const QString& tipo) {
  if (tipo == u"1") return QStringLiteral("2");
  if (tipo == u"2") return QStringLiteral("3");
  if (tipo == u"3") return QStringLiteral("N");
  if (tipo == u"4") return QStringLiteral("4");
  return QStringLiteral("1");
}

QString ClaveProvincia(std::uint8_t codigo) { return Mod620::ClaveProvincia(codigo); }

QString CodigoSexo(const QString& sexo) {
  if (sexo == u"M") return QStringLiteral("H");
  if (sexo == u"V" || sexo == u"H" || sexo.isEmpty()) return QStringLiteral("V");
  return sexo;
}

QString NumeroFijo2(const QString& numero) { return numeroFijo(numero, 3, 2, 2); }
QString NumeroFijo3(const QString& numero) { return numeroFijo(numero, 9, 2, 3); }
QString NumeroFijo4(const QString& numero) { return numeroFijo(numero, 2, 4, 4); }

QString CodigoCarburante(int indice, const QString& marca) {
  static const char* const codigos[] = {"GO", "GA", "EL", "BU", "SO", "OT"};
  if (indice >= 0 && indice <= 5) return QString::fromLatin1(codigos[indice]);
  if (indice == 6 && marca == "SG") return "  ";
  return "OT";
}

namespace {
QString municipio(std::uint8_t provincia, const QString& clave, const QString* pueblo) {
  QString sql = "SELECT Mun_Des FROM Municipios WHERE Mun_Cod = ? AND Mun_Clave = ?";
  db::Params p{RellenaCeros(QString::number(provincia), 2), clave};
  if (pueblo) {
    sql += " AND UPPER(Mun_Des) = ?";
    p.push_back(pueblo->toUpper());
  }
  auto rs = MMain::ConexionPrincipal().query(sql, p);
  if (rs->eof()) return pueblo ? *pueblo : QString();
  return TorRCom::TextoNoNulo(rs->value(0));
}
}  // namespace

QString NombreMunicipio(std::uint8_t provincia, const QString& clave) { return municipio(provincia, clave, nullptr); }

QString NombreMunicipioPueblo(std::uint8_t provincia, const QString& clave, const QString& pueblo) {
  return municipio(provincia, clave, &pueblo);
}

db::RecordsetPtr LeePresentador(std::int32_t empresa) {
  return MMain::ConexionPrincipal().query(
      "SELECT rep_NProf, rep_NomProf, rep_ProvProf, Rep_CProvProf, Rep_NifProf, Rep_Tel, "
      "Rep_cif, Rep_Nom, Rep_NifAut, Rep_NomAut FROM Repres WHERE rep_emp = ?",
      {empresa});
}

void MarcaPresentado(std::int32_t expediente) { MarcaPresentado(expediente, QDateTime(Ahora().date(), QTime(0, 0))); }

void MarcaPresentado(std::int32_t expediente, const QDateTime& hoy) {
  MMain::ConexionBDEmpresa().execute(
      "UPDATE Expedien SET Exp_est = 6, Exp_FPres = ?, Marca = 0 "
      "WHERE Exp_num = ? AND (Exp_est = 0 OR Exp_est = 3 OR Exp_est = 4)",
      {hoy, expediente});
}

}  // namespace MExpGest
