#include "traffic/platform/MExpGestMatExporta.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "output/MxmL.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestBaja.h"
#include "traffic/platform/MExpGestMat.h"

#include <array>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <string_view>

namespace MExpGestMat {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kInformacion = 64;
constexpr int kStop = 16;

void hoja(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
void abre(const QString& nombre) { MxmL::ElementoContenedor(nombre, false); }
void cierra(const QString& nombre) { MxmL::ElementoContenedor(nombre, true); }


// The presenter's columns this writer reads from Mod620::LeePresentador's
// row, by name: each one's position is kept from the row read before and
// taken again when that row's column there has the same name, else looked up.
constexpr std::u16string_view kPresentador[] = {u"rep_cif", u"REP_NOM", u"REP_NUM", u"REP_CPOS", u"REP_SIG", u"REP_DIR",
                                                u"REP_ESC", u"REP_PIS", u"REP_PUE",  u"REP_MUN",  u"REP_CPRO", u"REP_TEL"};
consteval int rc(std::u16string_view nombre) {
  for (int i = 0; i < int(std::size(kPresentador)); ++i)
    if (kPresentador[i] == nombre) return i;
  throw "no such presenter column";
}
// The same name but for the case of ASCII letters.
bool mismoNombre(const QString& a, std::u16string_view b) {
  if (a.size() != qsizetype(b.size())) return false;
  const char16_t* p = reinterpret_cast<const char16_t*>(a.constData());
  for (std::size_t i = 0; i < b.size(); ++i) {
    const char16_t x = p[i], y = b[i];
    if (x == y) continue;
    const char16_t lx = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x, ly = y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y;
    if (lx != ly) return false;
  }
  return true;
}
static_assert(std::size(kPresentador) == 12);
thread_local int posicionPresentador[std::size(kPresentador)] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
QVariant valorPresentador(const db::Recordset* rs, int columna) {
  if (!rs || rs->eof()) return {};
  int& i = posicionPresentador[columna];
  if (i >= 0 && i < rs->fieldCount() && mismoNombre(rs->field(i).name, kPresentador[columna])) return rs->value(i);
  const QString nombre = QString::fromRawData(reinterpret_cast<const QChar*>(kPresentador[columna].data()),
                                              qsizetype(kPresentador[columna].size()));
  i = rs->fieldIndex(nombre);
  return i < 0 ? rs->value(nombre) : rs->value(i);
}
QString textoPresentador(const db::Recordset* rs, int columna) {
  return !rs || rs->eof() ? QString() : TorRCom::TextoNoNulo(valorPresentador(rs, columna));
}

// A stored value as the writers have always rendered it: a number with a
// decimal comma, anything else as text; null and empty "0" when `cero`.
QString comoTexto(const QVariant& v, bool cero = false) {
  const QVariant n = cero ? TorRCom::NumeroNoNulo(v) : v;
  if (n.typeId() == QMetaType::Double || n.typeId() == QMetaType::Float) {
    const double d = n.toDouble();
    // A whole number below 10^15 has no exponent nor decimals in that form.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d)))
      return QString::number(qint64(d));
    if (QString t; TorRCom::TextoDecimalCorto(d, t)) return t;
    return QString::number(d, 'g', 15).replace('.', ',');
  }
  return TorRCom::TextoNoNulo(n);
}

// MExpGest::NumeroFijo2/3/4 (`general`) of a number as comoTexto writes it:
// for up to nine digits, with or without a comma and up to six decimals, the
// same figures (the whole part's digits without leading zeros, then the
// decimals taken) made without the Spanish reading of the text; anything else
// through `general`.
QString numeroFijo(const QString& texto, int enteros, int tomadas, int decimales,
                   QString (*general)(const QString&)) {
  const qsizetype n = texto.size(), coma = texto.indexOf(u',');
  const qsizetype fin = coma < 0 ? n : coma;
  bool llano = fin >= 1 && fin <= 9 && (coma < 0 || (n - coma - 1 >= 1 && n - coma - 1 <= 6));
  int entero = 0;
  for (qsizetype i = 0; llano && i < n; ++i) {
    const QChar c = texto.at(i);
    if (i == coma) continue;
    if (c < u'0' || c > u'9') llano = false;
    else if (i < fin) entero = entero * 10 + (c.unicode() - u'0');
  }
  if (!llano) return general(texto);
  const QString cifras = coma < 0 ? QString() : texto.mid(coma + 1).left(tomadas);
  return MExpGest::RellenaCeros(QString::number(entero), std::int16_t(enteros)) +
         (cifras + QString(decimales, u'0')).left(decimales);
}

// A whole number of a value (null, empty or no number 0).
int entero(const QVariant& v) {
  // A whole number read as one is taken as it is (its text would give it back).
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
    const qlonglong n = v.toLongLong();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
  }
  // A text of one to nine plain digits is that number (what its reading as a
  // double gives, without the reading).
  if (v.typeId() == QMetaType::QString) {
    const auto* t = static_cast<const QString*>(v.constData());
    if (t && !t->isEmpty() && t->size() <= 9) {
      int n = 0;
      bool digitos = true;
      for (QChar c : *t) {
        if (c < u'0' || c > u'9') {
          digitos = false;
          break;
        }
        n = n * 10 + (c.unicode() - u'0');
      }
      if (digitos) return n;
    }
  }
  bool ok = false;
  const double d = TorRCom::TextoNoNulo(v).trimmed().replace(',', '.').toDouble(&ok);
  return ok && std::isfinite(d) ? int(std::floor(d)) : 0;
}
std::uint8_t byte(const QVariant& v) {
  const int n = entero(v);
  return std::uint8_t(n < 0 || n > 255 ? 0 : n);
}


QString fecha(const QDateTime& d) { return FormatoGA::DiaMesAno(d.date()); }
// dd/mm/yyyy of a real date; empty for a missing one (null, 1900 or earlier).
QString fechaReal(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : fecha(d);
}
QString horaReal(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : d.time().toString("HHmm");
}

// The selection's columns the blocks read (by these names). While a run
// goes through its selection, their positions in it are found once
// (Posiciones) and the blocks read them by position; a block called on
// another recordset reads by name.
constexpr std::u16string_view kSeleccion[] = {
    u"NExp",
    u"Matricula",
    u"FMat",
    u"FPres",
    u"FITV",
    u"Servicio",
    u"Procedencia",
    u"Mat_VNuevo",
    u"Ref_ExcPeso",
    u"Mat_Exento",
    u"Mat_NSujeto",
    u"Mat_CEMat",
    u"Mat_CEMAgri",
    u"Mat_ClaveF",
    u"Mat_ClExen",
    u"Mat_Tasa",
    u"Mat_NIF2T",
    u"Mat_NIF3T",
    u"Mat_TMatri",
    u"mat_cambdom",
    u"Mat_nifrenting",
    u"mat_ndirrenting",
    u"mat_finirenting",
    u"mat_ffinrenting",
    u"mat_nifcond",
    u"mat_ndircond",
    u"mat_finicond",
    u"mat_ffincond"};
constexpr int kColumnasSeleccion = int(std::size(kSeleccion));
consteval int sc(std::u16string_view nombre) {
  for (int i = 0; i < kColumnasSeleccion; ++i)
    if (kSeleccion[i] == nombre) return i;
  throw "no such selection column";
}
struct Posiciones {
  const db::Recordset* rs = nullptr;
  std::array<int, kColumnasSeleccion> en{};
};
thread_local const Posiciones* posiciones = nullptr;
// The run's positions while it lives (the previous ones back after it).
class Recorrido {
 public:
  explicit Recorrido(const db::Recordset& rs) : antes_(posiciones) {
    p_.rs = &rs;
    for (int i = 0; i < kColumnasSeleccion; ++i)
      p_.en[i] = rs.fieldIndex(QString::fromUtf16(kSeleccion[i].data(), qsizetype(kSeleccion[i].size())));
    posiciones = &p_;
  }
  ~Recorrido() { posiciones = antes_; }
  Recorrido(const Recorrido&) = delete;
  Recorrido& operator=(const Recorrido&) = delete;

 private:
  Posiciones p_;
  const Posiciones* antes_;
};
QVariant campo(const db::Recordset& sel, int columna) {
  if (posiciones && posiciones->rs == &sel && posiciones->en[columna] >= 0) return sel.value(posiciones->en[columna]);
  return sel.value(QString::fromUtf16(kSeleccion[columna].data(), qsizetype(kSeleccion[columna].size())));
}

// The columns the vehicle block writes, in the order its read gives them:
// the block reads them by position (vc finds a name's position when it is
// compiled).
constexpr std::u16string_view kVehiculo[] = {
    u"Ref_fcom",
    u"Ref_Dom",
    u"Ref_Sig",
    u"Ref_Num",
    u"Ref_Esc",
    u"Ref_Piso",
    u"Ref_Letra",
    u"Ref_Pob",
    u"Ref_CP",
    u"Ref_FicITVNue",
    u"Ref_CITV",
    u"Ref_ITVTipo",
    u"Ref_ITVVariante",
    u"Ref_ITVVersion",
    u"Ref_ITVHomologacion",
    u"Ref_mar",
    u"Ref_ModTipo",
    u"Ref_bas",
    u"Ref_Color",
    u"Ref_pot",
    u"Ref_ITVPotNM",
    u"Ref_Clasif",
    u"Ref_com",
    u"Ref_cilin",
    u"Ref_pla",
    u"Ref_ITVPlaPie",
    u"Ref_MOM",
    u"Ref_tar",
    u"Ref_pma",
    u"Ref_MTMA",
    u"Ref_PotPeso",
    u"Ref_TVeh",
    u"Ref_ClaDirec",
    u"Ref_Epigrafe",
    u"Ref_Kilom",
    u"Ref_NSerITV",
    u"Ref_ClaITV",
    u"Ref_Obser",
    u"Ref_Nive",
    u"Ref_Fabricante",
    u"Ref_Fabricacion",
    u"Ref_Carroceria",
    u"Ref_TPAlimentacion",
    u"Ref_NivEmision",
    u"Ref_Consumo",
    u"Ref_CO2",
    u"Ref_CatEle",
    u"Ref_AutEle",
    u"Ref_Ruedas",
    u"Ref_DistEjes",
    u"Ref_VAnt",
    u"Ref_VPos",
    u"Ref_FUTrans",
    u"Ref_MarBase",
    u"Ref_FabBase",
    u"Ref_TipBase",
    u"Ref_VarBase",
    u"Ref_VerBase",
    u"Ref_NumHBase",
    u"Ref_MaSerBase",
    u"Ref_FicEle"};
consteval int vc(std::u16string_view nombre) {
  for (int i = 0; i < int(std::size(kVehiculo)); ++i)
    if (kVehiculo[i] == nombre) return i;
  throw "no such vehicle column";
}

// The vehicle's row with those columns (the same row Mod620::LeeVehiculo
// reads, without the columns this block leaves alone).
db::RecordsetPtr leeVehiculo(const QString& matricula) {
  static const QString sql = [] {
    QStringList c;
    for (std::u16string_view n : kVehiculo) c << QString::fromUtf16(n.data(), qsizetype(n.size()));
    return "SELECT " + c.join(u", "_s) + " FROM Referen WHERE Ref_cod = ?";
  }();
  return MMain::ConexionBDEmpresa().query(sql, {matricula});
}

// The register columns of a person read (LeeTitular, LeePersonaDirCon), in
// the order the reads give them after the tax number: the blocks read them by
// position (pc finds a name's position when it is compiled) and the reads'
// SELECT is made from the same list.
constexpr std::u16string_view kPersona[] = {
    u"Dir_Ape1",   u"Dir_Ape2",   u"dir_Nom",    u"Dir_FNac",   u"Dir_Sexo",    u"Dir_sig",     u"Dir_dom",
    u"Dir_num",    u"Dir_pis",    u"Dir_pue",    u"Dir_esc",    u"Dir_cpo",     u"Dir_pob",     u"Dir_CPro",
    u"Dir_pro",    u"Dir_CMun",   u"Dir_Pueblo", u"Dir_tel",    u"Dir_email",   u"Dir_NifRep",  u"Dir_NDirRep",
    u"dir_nomrep", u"dir_docrep", u"dir_conrep", u"dir_tiponum"};
constexpr int kColumnasPersonaN = int(std::size(kPersona));
consteval int pc(std::u16string_view nombre) {
  for (int i = 0; i < kColumnasPersonaN; ++i)
    if (kPersona[i] == nombre) return i;
  throw "no such person column";
}

// A person read: the tax number first, the register columns from `base`
// (2 in the holder's read, after the client's code letters, 1 otherwise), the
// holder's client columns after them. Every value empty without a row.
struct Fila {
  const db::Recordset* rs = nullptr;
  int base = 1;
  bool hay() const { return rs && !rs->eof(); }
  QVariant en(int posicion) const { return hay() ? rs->value(posicion) : QVariant(); }
  QString textoEn(int posicion) const { return hay() ? TorRCom::TextoNoNulo(rs->value(posicion)) : QString(); }
  QVariant v(int columna) const { return en(base + columna); }
  QString t(int columna) const { return textoEn(base + columna); }
  QString nif() const { return textoEn(0); }
};
Fila filaPersona(const db::Recordset* rs) { return Fila{rs, 1}; }
Fila filaTitular(const db::Recordset* rs) { return Fila{rs, 2}; }
constexpr int kCliLet = 1;
constexpr int kAutonomo = 2 + kColumnasPersonaN, kCliIAE = 3 + kColumnasPersonaN;

// The person values of a register row after the company-name split.
struct Persona {
  bool hay = false;
  QString nif, razon, ape1, ape2, nom;
};
Persona persona(const Fila& f) {
  Persona p;
  p.hay = f.hay();
  if (!p.hay) return p;
  p.nif = f.nif();
  p.ape1 = f.t(pc(u"Dir_Ape1"));
  p.ape2 = f.t(pc(u"Dir_Ape2"));
  p.nom = f.t(pc(u"dir_Nom"));
  SeparaRazonSocial(p.nif, p.ape1, p.ape2, p.nom, p.razon);
  return p;
}

const char* const kDireccion[] = {"SIGLAS_DIRECCION_", "NOMBRE_VIA_DIRECCION_", "NUMERO_DIRECCION_",
                                  "LETRA_DIRECCION_",  "ESCALERA_DIRECCION_",   "PISO_DIRECCION_",
                                  "PUERTA_DIRECCION_", "KM_DIRECCION_",         "HECTOMETRO_DIRECCION_",
                                  "BLOQUE_DIRECCION_", "MUNICIPIO_",            "PUEBLO_",
                                  "PROVINCIA_",        "CP_",                   "PAIS_"};
constexpr int kHojasDireccion = int(std::size(kDireccion));

// The address leaf names with a suffix, made once per suffix.
const QString* nombresDireccion(const QString& sufijo) {
  thread_local std::deque<std::pair<QString, std::array<QString, kHojasDireccion>>> hechos;
  for (const auto& [s, n] : hechos)
    if (s == sufijo) return n.data();
  std::array<QString, kHojasDireccion> n;
  for (int i = 0; i < kHojasDireccion; ++i) n[i] = QString::fromLatin1(kDireccion[i]) + sufijo;
  hechos.emplace_back(sufijo, std::move(n));
  return hechos.back().second.data();
}

// Leaf names made of fixed beginnings and one suffix, made once per suffix
// (the few suffixes of the person blocks).
template <std::size_t N>
const std::array<QString, N>& nombresCon(const char* const (&inicios)[N], const QString& sufijo) {
  thread_local std::deque<std::pair<QString, std::array<QString, N>>> hechos;
  for (const auto& [s, n] : hechos)
    if (s == sufijo) return n;
  std::array<QString, N> n;
  for (std::size_t i = 0; i < N; ++i) n[i] = QString::fromLatin1(inicios[i]) + sufijo;
  hechos.emplace_back(sufijo, std::move(n));
  return hechos.back().second;
}

// The standard address of a person block: the leaves after `prefijo` and
// before `sufijo`, with the cuts of the street type, staircase and floor
// (`corte`) and the country; every leaf empty without a row.
struct Cortes {
  int sigla = 3, escalera = 5, piso = 5;
  QString pais;
  bool cpCero = false;
};
void direccionEstandar(const Fila& f, const QString& contenedor, const QString& sufijo, const Cortes& c) {
  const bool hay = f.hay();
  abre(contenedor);
  const QString* h = nombresDireccion(sufijo);
  QString numero, km;
  if (hay) FormatoGA::NumeroYKilometro(f.v(pc(u"Dir_num")), f.t(pc(u"dir_tiponum")), numero, km);
  QString cp = f.t(pc(u"Dir_cpo"));
  if (hay && c.cpCero && cp.isEmpty()) cp = "0";
  hoja(h[0], hay ? FormatoGA::ClaveSiglaTabla(f.t(pc(u"Dir_sig"))).left(c.sigla) : QString());
  hoja(h[1], TorRCom::CortaTexto(f.t(pc(u"Dir_dom")), 26));
  hoja(h[2], numero);
  hoja(h[3], {});
  hoja(h[4], TorRCom::CortaTexto(f.t(pc(u"Dir_esc")), c.escalera));
  hoja(h[5], TorRCom::CortaTexto(f.t(pc(u"Dir_pis")), c.piso));
  hoja(h[6], TorRCom::CortaTexto(f.t(pc(u"Dir_pue")), 5));
  hoja(h[7], km);
  hoja(h[8], {});
  hoja(h[9], {});
  hoja(h[10],
       hay ? FormatoGA::MunicipioTabla(f.v(pc(u"Dir_CPro")), f.t(pc(u"Dir_CMun")), f.t(pc(u"Dir_pob"))) : QString());
  hoja(h[11], TorRCom::CortaTexto(f.t(pc(u"Dir_Pueblo")), 24));
  hoja(h[12], hay ? FormatoGA::ProvinciaTabla(f.v(pc(u"Dir_CPro"))) : QString());
  hoja(h[13], cp);
  hoja(h[14], hay ? c.pais : QString());
  cierra(contenedor);
}

// The address of a representative or of the habitual driver: the number as
// stored, no kilometre, no country; every leaf empty without a row.
void direccionSimple(const Fila& f, const QString& contenedor, const QString& sufijo) {
  const bool hay = f.hay();
  abre(contenedor);
  const QString* h = nombresDireccion(sufijo);
  hoja(h[0], hay ? FormatoGA::ClaveSiglaTabla(f.t(pc(u"Dir_sig"))) : QString());
  hoja(h[1], f.t(pc(u"Dir_dom")));
  hoja(h[2], f.t(pc(u"Dir_num")));
  hoja(h[3], {});
  hoja(h[4], f.t(pc(u"Dir_esc")));
  hoja(h[5], f.t(pc(u"Dir_pis")));
  hoja(h[6], f.t(pc(u"Dir_pue")));
  hoja(h[7], {});
  hoja(h[8], {});
  hoja(h[9], {});
  hoja(h[10],
       hay ? FormatoGA::MunicipioTabla(f.v(pc(u"Dir_CPro")), f.t(pc(u"Dir_CMun")), f.t(pc(u"Dir_pob"))) : QString());
  hoja(h[11], TorRCom::CortaTexto(f.t(pc(u"Dir_Pueblo")), 24));
  hoja(h[12], hay ? FormatoGA::ProvinciaTabla(f.v(pc(u"Dir_CPro"))) : QString());
  hoja(h[13], f.t(pc(u"Dir_cpo")));
  cierra(contenedor);
}

const QString kColumnasPersona = [] {
  QStringList c;
  for (std::u16string_view n : kPersona) c << u"DirCon."_s + QString::fromUtf16(n.data(), qsizetype(n.size()));
  return c.join(u", "_s);
}();

}  // namespace

// ---- lookups -------------------------------------------------------------------

db::RecordsetPtr LeeTitular(std::int32_t expediente, int tipo) {
  static const QString cliente = "SELECT DirCon.Dir_Nif, clientes.Cli_Let, " + kColumnasPersona +
                                  ", clientes.autonomo, clientes.Cli_IAE FROM expedien INNER JOIN clientes ON "
                                  "expedien.Exp_cli = clientes.Cli_cod " +
                                  ComunF::JoinDirConSql({}, "C") + "WHERE expedien.Exp_num = ?";
  if (tipo == 0) return MMain::ConexionBDEmpresa().query(cliente, {expediente});
  const auto cotitular = [](const QString& n) {
    return "SELECT DirCon.Dir_Nif, " + kColumnasPersona + " FROM DocMat INNER JOIN Rakoval.dbo.DirCon DirCon ON " +
           "DocMat.Mat_Nif" + n + "T = DirCon.Dir_Nif AND DocMat.Mat_NDir" + n +
           "T = DirCon.Dir_NDir WHERE DocMat.Mat_Exp = ?";
  };
  static const QString segundo = cotitular(u"2"_s), tercero = cotitular(u"3"_s);
  return MMain::ConexionBDEmpresa().query(tipo == 2 ? segundo : tercero, {expediente});
}

db::RecordsetPtr LeePersonaDirCon(const QString& nif, std::int32_t numeroDireccion) {
  static const QString sql = "SELECT DirCon.Dir_Nif, " + kColumnasPersona +
                              " FROM Rakoval.dbo.DirCon DirCon WHERE DirCon.Dir_Nif = ? AND DirCon.dir_ndir = ?";
  return MMain::ConexionPrincipal().query(sql, {nif, numeroDireccion});
}

// ---- header, recipient, holder, representatives --------------------------------

void EscribeCabeceraMatriculacion(db::Recordset& sel, const QString& numeroProfesional) {
  const std::int32_t exp = campo(sel, sc(u"NExp")).toInt();
  auto doc = MMain::ConexionBDEmpresa().query(
      "SELECT Mat_Observa, Mat_Tasa, mat_fpres, Mat_CPro FROM DocMat WHERE Mat_Exp = ?", {exp});
  // The row's columns by position, in the order of the statement above.
  const bool hayDoc = !doc->eof();
  const QString tasa = hayDoc ? TorRCom::TextoNoNulo(doc->value(1)) : QString();
  if (tasa.trimmed().isEmpty())
    FormatoGA::Aviso(QString::fromUtf8("Debe rellenar la tasa de matriculación."), kInformacion);
  const auto cotitular = [&](int c) {
    const QString n = TorRCom::TextoNoNulo(campo(sel, c)).trimmed();
    return !n.isEmpty() && n != "0";
  };
  QString cotitulares = "0";
  if (cotitular(sc(u"Mat_NIF2T"))) cotitulares = "1";
  if (cotitular(sc(u"Mat_NIF3T"))) cotitulares = "2";

  hoja(u"NUMERO_EXPEDIENTE"_s, TorRCom::TextoNoNulo(campo(sel, sc(u"NExp"))));
  hoja(u"NUMERO_DOCUMENTO"_s, FormatoGA::NumeroDocumentoTabla("040", exp));
  hoja(u"NUMERO_PROFESIONAL"_s, MExpGestBaja::NumeroProfesional(numeroProfesional));
  hoja(u"FECHA_CREACION"_s, FormatoGA::DiaMesAno(FormatoGA::HoyTabla()));
  hoja(u"FECHA_PRESENTACION"_s, fecha(TorRCom::FechaNoNula(hayDoc ? doc->value(2) : QVariant())));
  hoja(u"FECHA_DEVOLUCION"_s, {});
  // The office's province from the document's row just read.
  hoja(u"JEFATURA"_s, Mod620::ProvinciaTramiteDe(hayDoc ? doc->value(3) : QVariant(), exp,
                                                 &FormatoGA::ClaveProvinciaTabla));
  hoja(u"SUCURSAL"_s, FormatoGA::PoblacionEmpresaTabla());
  hoja(u"TIPO_TASA"_s, FormatoGA::TipoTasaTabla(TorRCom::TextoNoNulo(campo(sel, sc(u"Mat_Tasa"))), "M"));
  hoja(u"TASA"_s, tasa);
  hoja(u"PROCEDENCIA"_s, {});
  hoja(u"OBSERVACIONES"_s, hayDoc ? TorRCom::TextoNoNulo(doc->value(0)) : QString());
  hoja(u"NUMERO_COTITULARES"_s, cotitulares);
  hoja(u"TIPO_MATRICULACION"_s, TorRCom::TextoNoNulo(campo(sel, sc(u"Mat_TMatri"))).trimmed());
}

void EscribeDestinatario() {
  abre(u"DATOS_DESTINATARIO"_s);
  for (const QString& h : {u"RAZON_SOCIAL_DEST"_s, u"DNI_DEST"_s, u"APELLIDO1_DEST"_s, u"APELLIDO2_DEST"_s, u"NOMBRE_DEST"_s})
    hoja(h, {});
  abre(u"DIRECCION_DESTINATARIO"_s);
  for (const QString& h : {u"SIGLAS_DIRECCION_DEST"_s, u"NOMBRE_VIA_DIRECCION_DEST"_s, u"NUMERO_DIRECCION_DEST"_s,
                        u"LETRA_DIRECCION_DEST"_s, u"ESCALERA_DIRECCION_DEST"_s, u"PISO_DIRECCION_DEST"_s,
                        u"PUERTA_DIRECCION_DEST"_s, u"KM_DIRECCION_DEST"_s, u"BLOQUE_DIRECCION_DEST"_s, u"MUNICIPIO_DEST"_s,
                        u"PUEBLO_DEST"_s, u"PROVINCIA_DEST"_s, u"CP_DEST"_s, u"HECTOMETRO_DIRECCION_DEST"_s, u"PAIS_DEST"_s})
    hoja(h, {});
  cierra(u"DIRECCION_DESTINATARIO"_s);
  hoja(u"TELEFONO_DEST"_s, {});
  hoja(u"CORREO_ELECTRONICO_DEST"_s, {});
  cierra(u"DATOS_DESTINATARIO"_s);
}

void EscribeTitular(db::Recordset& sel) {
  const std::int32_t exp = campo(sel, sc(u"NExp")).toInt();
  auto titular = LeeTitular(exp, 0);
  const Fila t = filaTitular(titular.get());
  const Persona p = persona(t);

  abre(u"DATOS_TITULAR"_s);
  hoja(u"RAZON_SOCIAL_TITULAR"_s, TorRCom::CortaTexto(p.razon, 70));
  hoja(u"DNI_TITULAR"_s, p.nif);
  hoja(u"ANAGRAMA_TITULAR"_s, t.textoEn(kCliLet));
  hoja(u"APELLIDO1_TITULAR"_s, TorRCom::CortaTexto(p.ape1, 70));
  hoja(u"APELLIDO2_TITULAR"_s, TorRCom::CortaTexto(p.ape2, 26));
  hoja(u"NOMBRE_TITULAR"_s, TorRCom::CortaTexto(p.nom, 18));
  if (p.hay) FormatoGA::CompruebaNombre(p.ape1, p.ape2, p.nom, p.razon, exp);
  hoja(u"FECHA_NACIMIENTO_TITULAR"_s, p.hay ? FormatoGA::FechaNacimiento(p.nif, t.v(pc(u"Dir_FNac"))) : QString());
  hoja(u"SEXO_TITULAR"_s, p.hay ? FormatoGA::Sexo(p.nif, t.t(pc(u"Dir_Sexo"))) : QString());
  hoja(u"AUTONOMO"_s, t.textoEn(kAutonomo) == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
  hoja(u"CODIGO_IAE"_s, TorRCom::CortaTexto(t.textoEn(kCliIAE), 6));
  hoja(u"CAMBIO_DOMICILIO"_s,
       TorRCom::TextoNoNulo(campo(sel, sc(u"mat_cambdom"))) == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
  direccionEstandar(t, u"DIRECCION_TITULAR"_s, u"TITULAR"_s, Cortes{});
  hoja(u"TELEFONO_TITULAR"_s, TorRCom::CortaTexto(t.t(pc(u"Dir_tel")), 12));
  hoja(u"CORREO_ELECTRONICO_TITULAR"_s, TorRCom::CortaTexto(t.t(pc(u"Dir_email")), 50));
  cierra(u"DATOS_TITULAR"_s);

  EscribeRepresentante(t.t(pc(u"Dir_NifRep")), entero(t.v(pc(u"Dir_NDirRep"))), "TITULAR");
}

void EscribeRepresentante(const QString& nif, std::int32_t numeroDireccion, const QString& rol) {
  const QString sufijo = rol == "TITULAR" ? QStringLiteral("TITULAR") : QStringLiteral("ARR");
  // No tax number names nobody: the block is written empty without a lookup.
  db::RecordsetPtr rep = nif.isEmpty() ? db::RecordsetPtr() : LeePersonaDirCon(nif, numeroDireccion);
  const Fila r = filaPersona(rep.get());
  const bool hay = r.hay();
  const QString ape1 = r.t(pc(u"Dir_Ape1")), ape2 = r.t(pc(u"Dir_Ape2")), nom = r.t(pc(u"dir_Nom")),
                dni = r.nif();

  static const char* const inicios[] = {"DATOS_REPRESENTANTE_", "DNI_REP_", "APELLIDO1_REP_",
                                        "APELLIDO2_REP_",       "NOMBRE_REP_", "DIRECCION_REP_", "REP_"};
  const auto& h = nombresCon(inicios, sufijo);
  abre(h[0]);
  hoja(h[1], TorRCom::CortaTexto(dni, 9));
  hoja(h[2], TorRCom::CortaTexto(ape1, 70));
  hoja(h[3], TorRCom::CortaTexto(ape2, 26));
  hoja(h[4], TorRCom::CortaTexto(nom, 18));
  if (hay) MExpGestBaja::CompruebaCaracteresPlataforma(ape1 + ape2 + nom, 1, 0, dni);
  if (sufijo == "TITULAR") {
    hoja(u"CONCEPTO_REPRESENTA_REP_TITULAR"_s, TorRCom::CortaTexto(r.t(pc(u"dir_conrep")), 70));
    hoja(u"ACREDITACION_REP_TITULAR"_s, TorRCom::CortaTexto(r.t(pc(u"dir_docrep")), 70));
  }
  direccionSimple(r, h[5], h[6]);
  cierra(h[0]);
}

// ---- lessee, driver, tutor, co-holders -----------------------------------------

void EscribeArrendatario(db::Recordset& sel) {
  const std::int32_t exp = campo(sel, sc(u"NExp")).toInt();
  const QString nif = TorRCom::TextoNoNulo(campo(sel, sc(u"Mat_nifrenting")));
  db::RecordsetPtr rs = nif.isEmpty() ? db::RecordsetPtr() : LeePersonaDirCon(nif, entero(campo(sel, sc(u"mat_ndirrenting"))));
  const Fila a = filaPersona(rs.get());
  const Persona p = persona(a);
  const QVariant inicio = campo(sel, sc(u"mat_finirenting")), fin = campo(sel, sc(u"mat_ffinrenting"));

  abre(u"DATOS_ARRENDATARIO"_s);
  hoja(u"RAZON_SOCIAL_ARR"_s, TorRCom::CortaTexto(p.razon, 70));
  hoja(u"DNI_ARR"_s, p.hay ? nif : QString());
  hoja(u"APELLIDO1_ARR"_s, TorRCom::CortaTexto(p.ape1, 70));
  hoja(u"APELLIDO2_ARR"_s, TorRCom::CortaTexto(p.ape2, 26));
  hoja(u"NOMBRE_ARR"_s, TorRCom::CortaTexto(p.nom, 18));
  if (p.hay) FormatoGA::CompruebaNombre(p.ape1, p.ape2, p.nom, p.razon, exp);
  hoja(u"FECHA_NACIMIENTO_ARR"_s, p.hay ? FormatoGA::FechaNacimiento(nif, a.v(pc(u"Dir_FNac"))) : QString());
  hoja(u"SEXO_ARR"_s, p.hay ? FormatoGA::Sexo(nif, a.t(pc(u"Dir_Sexo"))) : QString());
  hoja(u"CAMBIO_DOMICILIO_ARR"_s, p.hay ? QStringLiteral("No") : QString());
  Cortes c;
  c.sigla = 2;
  c.escalera = 2;
  c.piso = 2;
  c.pais = "ESP";
  direccionEstandar(a, u"DIRECCION_ARRENDATARIO"_s, u"ARR"_s, c);
  // The start has no empty-date rule: a missing one reads as the zero date.
  hoja(u"FECHA_INICIO_RENTING"_s, p.hay ? fecha(TorRCom::FechaNoNula(inicio)) : QString());
  hoja(u"FECHA_FIN_RENTING"_s, p.hay ? fechaReal(fin) : QString());
  hoja(u"HORA_INICIO_RENTING"_s, p.hay ? TorRCom::FechaNoNula(inicio).time().toString("HHmm") : QString());
  hoja(u"HORA_FIN_RENTING"_s, p.hay ? horaReal(fin) : QString());
  cierra(u"DATOS_ARRENDATARIO"_s);

  EscribeRepresentante(a.t(pc(u"Dir_NifRep")), entero(a.v(pc(u"Dir_NDirRep"))), "ARRENDATARIO");
}

void EscribeConductorHabitual(db::Recordset& sel) {
  const QString nif = TorRCom::TextoNoNulo(campo(sel, sc(u"mat_nifcond")));
  db::RecordsetPtr rs = nif.isEmpty() ? db::RecordsetPtr() : LeePersonaDirCon(nif, entero(campo(sel, sc(u"mat_ndircond"))));
  const Fila d = filaPersona(rs.get());
  const bool hay = d.hay();
  const QVariant inicio = campo(sel, sc(u"mat_finicond")), fin = campo(sel, sc(u"mat_ffincond"));

  abre(u"CONDUCTOR_HABITUAL"_s);
  hoja(u"DNI_COND_HABITUAL"_s, hay ? nif : QString());
  hoja(u"FECHA_INICIO_COND_HABITUAL"_s, hay ? fechaReal(inicio) : QString());
  hoja(u"FECHA_FIN_COND_HABITUAL"_s, hay ? fechaReal(fin) : QString());
  hoja(u"HORA_INICIO_COND_HABITUAL"_s, hay ? TorRCom::FechaNoNula(inicio).time().toString("HHmm") : QString());
  hoja(u"HORA_FIN_COND_HABITUAL"_s, hay ? horaReal(fin) : QString());
  if (!hay) hoja(u"CAMBIO_DOMICILIO_COND_HABITUAL"_s, u"No"_s);
  direccionSimple(d, u"DIRECCION_COND_HABITUAL"_s, u"COND_HABITUAL"_s);
  cierra(u"CONDUCTOR_HABITUAL"_s);
}

void EscribeTutor() {
  abre(u"TUTOR"_s);
  for (const QString& h : {u"DNI_TUTOR"_s, u"FECHA_INICIO_TUTOR"_s, u"CODIGO_TRAMITE"_s, u"TIPO_TUTELA"_s}) hoja(h, {});
  cierra(u"TUTOR"_s);
}

void EscribeCotitular(db::Recordset& sel, int numero) {
  const std::int32_t exp = campo(sel, sc(u"NExp")).toInt();
  const QString s = numero == 2 ? u"SEGUNDO_TITULAR"_s : u"TERCER_TITULAR"_s;
  static const char* const inicios[] = {"DATOS_",  "RAZON_SOCIAL_",     "DNI_",       "APELLIDO1_",
                                        "APELLIDO2_", "NOMBRE_",       "FECHA_NACIMIENTO_", "SEXO_",
                                        "DIRECCION_", "TELEFONO_",     "CORREO_ELECTRONICO_"};
  const auto& h = nombresCon(inicios, s);
  const QString nif = TorRCom::TextoNoNulo(campo(sel, numero == 2 ? sc(u"Mat_NIF2T") : sc(u"Mat_NIF3T")));
  db::RecordsetPtr rs = nif.isEmpty() ? db::RecordsetPtr() : LeeTitular(exp, numero == 2 ? 2 : 3);
  const Fila c = filaPersona(rs.get());
  const Persona p = persona(c);

  abre(h[0]);
  hoja(h[1], TorRCom::CortaTexto(p.razon, 70));
  hoja(h[2], p.nif);
  hoja(h[3], TorRCom::CortaTexto(p.ape1, 70));
  hoja(h[4], TorRCom::CortaTexto(p.ape2, 26));
  hoja(h[5], TorRCom::CortaTexto(p.nom, 18));
  if (p.hay) FormatoGA::CompruebaNombre(p.ape1, p.ape2, p.nom, p.razon, exp);
  hoja(h[6], p.hay ? FormatoGA::FechaNacimiento(p.nif, c.v(pc(u"Dir_FNac"))) : QString());
  hoja(h[7], p.hay ? FormatoGA::Sexo(p.nif, c.t(pc(u"Dir_Sexo"))) : QString());
  Cortes cortes;
  cortes.cpCero = true;
  direccionEstandar(c, h[8], s, cortes);
  hoja(h[9], TorRCom::CortaTexto(c.t(pc(u"Dir_tel")), 12));
  hoja(h[10], TorRCom::CortaTexto(c.t(pc(u"Dir_email")), 50));
  cierra(h[0]);
}

// ---- presenter, seller, importer ------------------------------------------------

void EscribePresentador() {
  auto rs = Mod620::LeePresentador();
  const db::Recordset* r = rs.get();
  const bool hay = r && !r->eof();
  const QString cif = textoPresentador(r, rc(u"rep_cif"));
  QString nombre = textoPresentador(r, rc(u"REP_NOM")), ape1, ape2, nom, razon;
  if (hay) {
    Mod620::SeparaNombre(nombre, cif, ape1, ape2, nom);
    SeparaRazonSocial(cif, ape1, ape2, nom, razon);
  }
  QString numero, km;
  if (hay) FormatoGA::NumeroYKilometro(valorPresentador(r, rc(u"REP_NUM")), {}, numero, km);
  QString cp = textoPresentador(r, rc(u"REP_CPOS"));
  if (hay && cp.isEmpty()) cp = "0";

  abre(u"DATOS_PRESENTADOR"_s);
  hoja(u"RAZON_SOCIAL_PRESENTADOR"_s, TorRCom::CortaTexto(razon, 70));
  hoja(u"DNI_PRESENTADOR"_s, TorRCom::CortaTexto(cif, 9));
  hoja(u"APELLIDO1_PRESENTADOR"_s, TorRCom::CortaTexto(ape1, 33));
  hoja(u"APELLIDO2_PRESENTADOR"_s, TorRCom::CortaTexto(ape2, 26));
  hoja(u"NOMBRE_PRESENTADOR"_s, TorRCom::CortaTexto(nom, 26));
  abre(u"DIRECCION_PRESENTADOR"_s);
  hoja(u"SIGLAS_DIRECCION_PRESENTADOR"_s, hay ? TorRCom::CortaTexto(FormatoGA::ClaveSiglaTabla(textoPresentador(r, rc(u"REP_SIG"))), 3) : QString());
  hoja(u"NOMBRE_VIA_DIRECCION_PRESENTADOR"_s, TorRCom::CortaTexto(textoPresentador(r, rc(u"REP_DIR")), 26));
  hoja(u"NUMERO_DIRECCION_PRESENTADOR"_s, numero);
  hoja(u"LETRA_DIRECCION_PRESENTADOR"_s, {});
  hoja(u"ESCALERA_DIRECCION_PRESENTADOR"_s, TorRCom::CortaTexto(textoPresentador(r, rc(u"REP_ESC")), 5));
  hoja(u"PISO_DIRECCION_PRESENTADOR"_s, TorRCom::CortaTexto(textoPresentador(r, rc(u"REP_PIS")), 5));
  hoja(u"PUERTA_DIRECCION_PRESENTADOR"_s, TorRCom::CortaTexto(textoPresentador(r, rc(u"REP_PUE")), 5));
  hoja(u"KM_DIRECCION_PRESENTADOR"_s, {});
  hoja(u"HECTOMETRO_DIRECCION_PRESENTADOR"_s, {});
  hoja(u"BLOQUE_DIRECCION_PRESENTADOR"_s, {});
  hoja(u"MUNICIPIO_PRESENTADOR"_s, TorRCom::CortaTexto(textoPresentador(r, rc(u"REP_MUN")), 24));
  hoja(u"PROVINCIA_PRESENTADOR"_s, hay ? FormatoGA::ProvinciaTabla(valorPresentador(r, rc(u"REP_CPRO"))) : QString());
  hoja(u"CP_PRESENTADOR"_s, cp);
  hoja(u"PAIS_PRESENTADOR"_s, {});
  cierra(u"DIRECCION_PRESENTADOR"_s);
  hoja(u"TELEFONO_PRESENTADOR"_s, TorRCom::CortaTexto(textoPresentador(r, rc(u"REP_TEL")), 12));
  hoja(u"CORREO_ELECTRONICO_PRESENTADOR"_s, {});
  cierra(u"DATOS_PRESENTADOR"_s);
}

void EscribeVendedor() {
  abre(u"DATOS_VENDEDOR"_s);
  for (const QString& h : {u"RAZON_SOCIAL_VENDEDOR"_s, u"DNI_VENDEDOR"_s, u"APELLIDO1_VENDEDOR"_s, u"APELLIDO2_VENDEDOR"_s,
                        u"NOMBRE_VENDEDOR"_s, u"FECHA_NACIMIENTO_VENDEDOR"_s, u"SEXO_VENDEDOR"_s})
    hoja(h, {});
  abre(u"DIRECCION_VENDEDOR"_s);
  for (const QString& h : {u"NOMBRE_VIA_DIRECCION_VENDEDOR"_s, u"MUNICIPIO_VENDEDOR"_s, u"PUEBLO_VENDEDOR"_s, u"PROVINCIA_VENDEDOR"_s,
                        u"CP_VENDEDOR"_s, u"SIGLAS_DIRECCION_VENDEDOR"_s, u"NUMERO_DIRECCION_VENDEDOR"_s,
                        u"LETRA_DIRECCION_VENDEDOR"_s, u"ESCALERA_DIRECCION_VENDEDOR"_s, u"PISO_DIRECCION_VENDEDOR"_s,
                        u"PUERTA_DIRECCION_VENDEDOR"_s, u"KM_DIRECCION_VENDEDOR"_s, u"HECTOMETRO_DIRECCION_VENDEDOR"_s,
                        u"BLOQUE_DIRECCION_VENDEDOR"_s, u"PAIS_VENDEDOR"_s})
    hoja(h, {});
  cierra(u"DIRECCION_VENDEDOR"_s);
  cierra(u"DATOS_VENDEDOR"_s);
}

void EscribeImportador() {
  abre(u"DATOS_IMPORTADOR"_s);
  for (const QString& h : {u"RAZON_SOCIAL_IMPORTADOR"_s, u"DNI_IMPORTADOR"_s, u"APELLIDO1_IMPORTADOR"_s, u"APELLIDO2_IMPORTADOR"_s,
                        u"NOMBRE_IMPORTADOR"_s, u"PAIS_IMPORTADOR"_s})
    hoja(h, {});
  cierra(u"DATOS_IMPORTADOR"_s);
}

// ---- the vehicle card -------------------------------------------------------------

QString FormateaPlazas(const QString& plazas) {
  if (!plazas.contains('/')) return MExpGest::RellenaCeros(plazas, 3);
  return TorRCom::CortaTexto(plazas, 1) + "0" + plazas.right(1);
}

QString FormateaMasa(const QString& valor, int tipo, bool clase03, double masaServicio) {
  const QString relleno = MExpGest::RellenaCeros(valor.trimmed(), 6);
  switch (tipo) {
    case 1:
    case 4: return clase03 ? QStringLiteral("000000") : relleno;
    case 2: return relleno;
    case 3:
      if (masaServicio != 0 && std::isfinite(masaServicio))
        return MExpGest::RellenaCeros(QString::number(qlonglong(std::floor(masaServicio))), 6);
      if (clase03 && !valor.trimmed().isEmpty()) return relleno;
      return "000000";
    default: return "000000";
  }
}

QString FormateaCilindrada(const QString& valor, bool clase03) {
  const int e = entero(valor);
  const QString parte = QString::number(e);
  if (!clase03) return MExpGest::RellenaCeros(parte, 5);
  const int coma = valor.indexOf(',');
  const QString decimales = coma < 0 ? QString() : TorRCom::CortaTexto(valor.mid(coma + 1), 2);
  return MExpGest::RellenaCeros(parte, 3) + TorRCom::CortaTexto((decimales + "00"), 2);
}

QString FormateaEmisionCO2(double valor) {
  if (!std::isfinite(valor)) valor = 0;
  long long b = (long long)std::floor(valor);
  long long d = (long long)std::nearbyint(valor * 1000 - double(b) * 1000);  // halves to even
  if (d >= 1000) {
    b += d / 1000;
    d %= 1000;
  }
  return MExpGest::RellenaCeros(QString::number(b), 3) + MExpGest::RellenaCeros(QString::number(d), 3);
}

QString CerosIzquierda(const QString& texto, int n) { return MExpGest::RellenaCeros(texto.trimmed(), std::int16_t(n)); }

QString ClaveTipoVehiculo(int codigo) {
  // The row as a list: empty without one; the key, null when stored null, and
  // the description.
  const QVariantList fila = FormatoGA::Recuerda("VehTipo|" + QString::number(codigo), [&] {
                              auto rs = MMain::ConexionPrincipal().query(
                                  "SELECT VehT_Clave, VehT_des FROM VehTipo WHERE VehT_Cod = ?", {codigo});
                              return rs->eof() ? QVariant(QVariantList())
                                               : QVariant(QVariantList{rs->value(0), rs->value(1)});
                            }).toList();
  QString clave = "  ";
  if (!fila.isEmpty() && !fila.at(0).isNull()) clave = fila.at(0).toString();
  if (clave.trimmed().isEmpty()) {
    const QString des = fila.isEmpty() ? QString() : TorRCom::TextoNoNulo(fila.at(1));
    FormatoGA::Aviso(QString::fromUtf8("Falta la Clave de tráfico, para el tipo de vehículo: ") + QString::number(codigo) +
                      " " + des + ".\r\n" +
                      QString::fromUtf8("Debe ir al menú: Ficheros / Tipos de vehículos y cubrir la clave de tráfico.") +
                      "\r\n",
                  kStop);
  }
  return clave;
}

QString CodigoProcedencia(int& indice) {
  switch (indice) {
    case 0: indice = 3; break;
    case 1: indice = 0; break;
    case 2: indice = 1; break;
    case 3: indice = 2; break;
    default: break;
  }
  return QString::number(indice);
}

QString CodigoCarburante(int indice, const QString& marca) {
  switch (indice) {
    case 0: return u"D"_s;
    case 1: return u"G"_s;
    case 2: return u"E"_s;
    case 7: return u"GLP"_s;
    case 8: return u"GNC"_s;
    case 9: return u"GNL"_s;
    case 10: return u"H"_s;
    case 11: return u"BM"_s;
    case 12: return u"ET"_s;
    case 13: return u"BD"_s;
    case 6:
      if (marca == "SG") return u"  "_s;
      return u"O"_s;
    default: return u"O"_s;
  }
}

void EscribeVehiculoMatriculacion(db::Recordset& sel) {
  auto vehiculo = leeVehiculo(TorRCom::TextoNoNulo(campo(sel, sc(u"Matricula"))));
  if (vehiculo->eof()) return;
  const db::Recordset* v = vehiculo.get();
  const std::int32_t exp = campo(sel, sc(u"NExp")).toInt();
  auto vi = [&](int c) { return v->value(c); };
  auto t = [&](int c) { return TorRCom::TextoNoNulo(v->value(c)); };
  auto n = [&](int c) { return comoTexto(v->value(c), true); };
  auto s = [&](int c) { return comoTexto(v->value(c)); };
  const bool fcomReal = !fechaReal(vi(vc(u"Ref_fcom"))).isEmpty();

  abre(u"DATOS_VEHICULO"_s);
  hoja(u"MATRICULA"_s, {});
  hoja(u"FECHA_MATRICULACION"_s, fecha(TorRCom::FechaNoNula(campo(sel, sc(u"FPres")))));
  hoja(u"FECHA_PRIMERA_MATRICULACION"_s, fechaReal(vi(vc(u"Ref_fcom"))));
  hoja(u"FECHA_MATRICULA_TURISTICA"_s, {});
  hoja(u"MATRICULA_DIPLOMATICA"_s, u"NO"_s);
  hoja(u"MATRICULA_AYUNTAMIENTO"_s, {});
  abre(u"DIRECCION_VEHICULO"_s);
  const bool domicilio = !t(vc(u"Ref_Dom")).isEmpty();
  const auto d = [&](const QString& x) { return domicilio ? x : QString(); };
  hoja(u"SIGLAS_DIRECCION_VEHICULO"_s, d(TorRCom::CortaTexto(FormatoGA::ClaveSiglaTabla(t(vc(u"Ref_Sig"))), 3)));
  hoja(u"DOMICILIO_VEHICULO"_s, d(TorRCom::CortaTexto(t(vc(u"Ref_Dom")), 26)));
  hoja(u"NUMERO_DIRECCION_VEHICULO"_s, d(MExpGestBaja::ParteNumerica(vi(vc(u"Ref_Num")))));
  hoja(u"KM_DIRECCION_VEHICULO"_s, {});
  hoja(u"HECTOMETRO_DIRECCION_VEHICULO"_s, {});
  hoja(u"BLOQUE_DIRECCION_VEHICULO"_s, {});
  hoja(u"LETRA_DIRECCION_VEHICULO"_s, {});
  hoja(u"ESCALERA_DIRECCION_VEHICULO"_s, d(TorRCom::CortaTexto(t(vc(u"Ref_Esc")), 5)));
  hoja(u"PISO_DIRECCION_VEHICULO"_s, d(TorRCom::CortaTexto(t(vc(u"Ref_Piso")), 5)));
  hoja(u"PUERTA_DIRECCION_VEHICULO"_s, d(TorRCom::CortaTexto(t(vc(u"Ref_Letra")), 5)));
  hoja(u"MUNICIPIO_VEHICULO"_s, d(TorRCom::CortaTexto(t(vc(u"Ref_Pob")), 24)));
  hoja(u"PUEBLO_VEHICULO"_s, {});
  hoja(u"PROVINCIA_VEHICULO"_s, d(MExpGestBaja::ProvinciaCodigoPostal(t(vc(u"Ref_CP")))));
  hoja(u"CP_VEHICULO"_s, d(TorRCom::CortaTexto(t(vc(u"Ref_CP")), 5)));
  hoja(u"PAIS_VEHICULO"_s, {});
  cierra(u"DIRECCION_VEHICULO"_s);
  hoja(u"FICHA_RD750_2010_ITV"_s, t(vc(u"Ref_FicITVNue")) == "S" ? QStringLiteral("SI") : QStringLiteral("NO"));
  hoja(u"CODIGO_ITV"_s, t(vc(u"Ref_CITV")).size() >= 9 ? t(vc(u"Ref_CITV")) : QString());
  const QString fitv = fechaReal(campo(sel, sc(u"FITV")));
  if (fitv.isEmpty()) FormatoGA::Aviso(QString::fromUtf8("Falta por cubrir la Fecha de ITV."), kInformacion);
  hoja(u"FECHA_ITV"_s, fitv);
  hoja(u"TIPO_ITV"_s, TorRCom::CortaTexto(t(vc(u"Ref_ITVTipo")), 25));
  hoja(u"VARIANTE_ITV"_s, TorRCom::CortaTexto(t(vc(u"Ref_ITVVariante")), 25));
  hoja(u"VERSION_ITV"_s, TorRCom::CortaTexto(t(vc(u"Ref_ITVVersion")), 35));
  hoja(u"NUMERO_HOMOLOGACION_ITV"_s, TorRCom::CortaTexto(t(vc(u"Ref_ITVHomologacion")), 25));
  hoja(u"MARCA"_s, TorRCom::CortaTexto(t(vc(u"Ref_mar")), 23));
  MExpGestBaja::CompruebaCaracteresPlataforma(t(vc(u"Ref_mar")), 2, exp, {});
  const QString modelo = TorRCom::CortaTexto(t(vc(u"Ref_ModTipo")), 22);
  hoja(u"MODELO"_s, modelo);
  MExpGestBaja::CompruebaCaracteresPlataforma(modelo, 3, exp, {});
  hoja(u"NUMERO_BASTIDOR"_s, TorRCom::CortaTexto(t(vc(u"Ref_bas")), 21));
  hoja(u"COLOR"_s, TorRCom::CortaTexto(t(vc(u"Ref_Color")), 2));
  hoja(u"POTENCIA_FISCAL"_s, numeroFijo(s(vc(u"Ref_pot")), 3, 2, 2, MExpGest::NumeroFijo2));
  hoja(u"POTENCIA_NETA"_s, numeroFijo(s(vc(u"Ref_ITVPotNM")), 9, 2, 3, MExpGest::NumeroFijo3));
  // The national classification in four digits decides the class.
  QString clasif = t(vc(u"Ref_Clasif")).trimmed();
  bool esNumero = false;
  const int c = clasif.toInt(&esNumero);
  if (esNumero) clasif = QString::number(c).rightJustified(4, '0');
  const bool clase03 = clasif.startsWith("03"), clase04 = clasif.startsWith("04");
  // A fuel that is no number is none of the known ones.
  bool combustibleNumero = false;
  const QString combustible = t(vc(u"Ref_com")).trimmed();
  combustible.toInt(&combustibleNumero);
  const QString carburante =
      CodigoCarburante(combustible.isEmpty() || combustibleNumero ? byte(vi(vc(u"Ref_com"))) : 255, "SG");
  const bool electrico = carburante == "E";
  hoja(u"CILINDRADA"_s, FormateaCilindrada(s(vc(u"Ref_cilin")), clase03));
  hoja(u"PLAZAS"_s, FormateaPlazas(s(vc(u"Ref_pla"))));
  hoja(u"PLAZAS_PIE"_s, FormateaPlazas(s(vc(u"Ref_ITVPlaPie"))));
  const double mom = TorRCom::NumeroNoNulo(vi(vc(u"Ref_MOM"))).toDouble();
  hoja(u"TARA"_s, FormateaMasa(s(vc(u"Ref_tar")), 1, clase03));
  hoja(u"MASA"_s, FormateaMasa(s(vc(u"Ref_pma")), 2));
  hoja(u"MASA_SERVICIO"_s, FormateaMasa(s(vc(u"Ref_tar")), 3, clase03, mom));
  hoja(u"MASA_MAXIMA_ADMISIBLE"_s, FormateaMasa(s(vc(u"Ref_MTMA")), 4, clase03));
  hoja(u"RELACION_POTENCIA_PESO"_s, clase04 ? numeroFijo(s(vc(u"Ref_PotPeso")), 2, 4, 4, MExpGest::NumeroFijo4) : QStringLiteral("000000"));
  hoja(u"EXCESO_PESO"_s, TorRCom::TextoNoNulo(campo(sel, sc(u"Ref_ExcPeso"))) == "S" ? QStringLiteral("SI") : QStringLiteral("NO"));
  hoja(u"TIPO_VEHICULO"_s, ClaveTipoVehiculo(byte(vi(vc(u"Ref_TVeh")))));
  hoja(u"SERVICIO_DESTINO"_s, CodigoServicio(entero(campo(sel, sc(u"Servicio")))));
  int procedencia = entero(campo(sel, sc(u"Procedencia")));
  hoja(u"PROCEDENCIA_VEHICULO"_s, CodigoProcedencia(procedencia));
  hoja(u"CLASIFICACION_VEHICULO"_s, t(vc(u"Ref_Clasif")));
  hoja(u"CLASIFICACION"_s, {});
  hoja(u"NUEVO"_s, fcomReal ? QStringLiteral("NO") : QStringLiteral("SI"));
  hoja(u"USADO"_s, fcomReal ? QStringLiteral("SI") : QStringLiteral("NO"));
  hoja(u"LUGAR_ADQUISICION"_s, TorRCom::TextoNoNulo(campo(sel, sc(u"Mat_VNuevo"))));
  hoja(u"LUGAR_MATRICULACION"_s, {});
  hoja(u"CLASIFICACION_DIRECTIVA_CEE"_s, t(vc(u"Ref_ClaDirec")));
  hoja(u"EPIGRAFE"_s, t(vc(u"Ref_Epigrafe")));
  hoja(u"KM"_s, CerosIzquierda(t(vc(u"Ref_Kilom")), 7));
  hoja(u"CUENTA_HORAS"_s, {});
  hoja(u"NUMERO_SERIE_ITV"_s, t(vc(u"Ref_NSerITV")));
  hoja(u"TIPO_NUMERO_SERIE_ITV"_s, t(vc(u"Ref_ClaITV")));
  hoja(u"OBSERVACIONES_VEHICULO"_s, t(vc(u"Ref_Obser")));
  hoja(u"RENTING"_s, u"No"_s);
  hoja(u"EEFF"_s, u"No"_s);
  hoja(u"NIVE"_s, t(vc(u"Ref_Nive")));
  hoja(u"FABRICANTE_ITV"_s, t(vc(u"Ref_Fabricante")));
  hoja(u"FABRICACION_ITV"_s, t(vc(u"Ref_Fabricacion")).trimmed());
  QString carroceria = t(vc(u"Ref_Carroceria")).trimmed();
  if (carroceria.size() > 2) carroceria = TorRCom::CortaTexto(carroceria, 2) + " " + carroceria.right(2);
  hoja(u"CARROCERIA_ITV"_s, carroceria);
  abre(u"DATOS_COMBUSTIBLE"_s);
  hoja(u"TIPO_ALIMENTACION_ITV"_s, t(vc(u"Ref_TPAlimentacion")));
  hoja(u"CARBURANTE"_s, carburante);
  hoja(u"NIVEL_EMISION_ITV"_s, t(vc(u"Ref_NivEmision")));
  hoja(u"ACREDITACION_FIN_SERIE"_s, u"No"_s);
  hoja(u"CONSUMO_ITV"_s, MExpGest::RellenaCeros(t(vc(u"Ref_Consumo")).trimmed(), 4));
  hoja(u"EMISION_CO2"_s, FormateaEmisionCO2(TorRCom::NumeroNoNulo(vi(vc(u"Ref_CO2"))).toDouble()));
  hoja(u"ECO_CODIGO_ITV"_s, {});
  hoja(u"ECO_INNOVACION_ITV"_s, {});
  hoja(u"ECO_REDUCCION_ITV"_s, {});
  if (electrico) {
    hoja(u"CATEGORIA_ELECTRICA_ITV"_s, t(vc(u"Ref_CatEle")).right(4).trimmed());
    hoja(u"AUTONOMIA_ELECTRICA_ITV"_s, n(vc(u"Ref_AutEle")));
  }
  cierra(u"DATOS_COMBUSTIBLE"_s);
  abre(u"DATOS_RUEDAS"_s);
  hoja(u"NUMERO_RUEDAS"_s, CerosIzquierda(t(vc(u"Ref_Ruedas")), 2));
  hoja(u"DISTANCIA_EJES_ITV"_s, MExpGest::RellenaCeros(t(vc(u"Ref_DistEjes")), 4));
  hoja(u"VIA_ANTERIOR_ITV"_s, MExpGest::RellenaCeros(t(vc(u"Ref_VAnt")), 4));
  hoja(u"VIA_POSTERIOR_ITV"_s, MExpGest::RellenaCeros(t(vc(u"Ref_VPos")), 4));
  cierra(u"DATOS_RUEDAS"_s);
  hoja(u"FECHA_ULTIMA_TRANSFERENCIA"_s, fechaReal(vi(vc(u"Ref_FUTrans"))));
  abre(u"DATOS_VEHICULO_BASE"_s);
  hoja(u"MARCA_BASE"_s, t(vc(u"Ref_MarBase")));
  hoja(u"FABRICANTE_BASE"_s, t(vc(u"Ref_FabBase")));
  hoja(u"TIPO_BASE"_s, t(vc(u"Ref_TipBase")));
  hoja(u"VARIANTE_BASE"_s, t(vc(u"Ref_VarBase")));
  hoja(u"VERSIONBASE"_s, t(vc(u"Ref_VerBase")));
  hoja(u"NUMERO_HOMOLOGACION_BASE"_s, t(vc(u"Ref_NumHBase")));
  hoja(u"MASA_SERVICIO_BASE"_s, n(vc(u"Ref_MaSerBase")));
  cierra(u"DATOS_VEHICULO_BASE"_s);
  cierra(u"DATOS_VEHICULO"_s);
  hoja(u"FICHAELECTRONICA"_s, t(vc(u"Ref_FicEle")) == "S" ? QStringLiteral("Si") : QStringLiteral("No"));
}

// ---- limitation, pending charge, taxes --------------------------------------------

bool LimitacionAplica(const QString& clave) {
  const QString c = clave.toUpper();
  if (c.trimmed().isEmpty()) return false;
  for (const char* k : {"NS1", "NS2", "NS3", "NS4", "NS6", "NS7"})
    if (c == QLatin1String(k)) return false;
  return true;
}

void EscribeLimitacion(db::Recordset& sel) {
  const bool aplica = LimitacionAplica(TorRCom::TextoNoNulo(campo(sel, sc(u"Mat_ClaveF"))));
  abre(u"DATOS_LIMITACION"_s);
  hoja(u"TIPO_LIMITACION"_s, aplica ? QStringLiteral("E") : QString());
  hoja(u"FECHA_LIMITACION"_s, aplica ? fecha(TorRCom::FechaNoNula(campo(sel, sc(u"FMat")))) : QString());
  hoja(u"NUMERO_REGISTRO_LIMITACION"_s, {});
  hoja(u"FINANCIERA_LIMITACION"_s, aplica ? QStringLiteral("EXENTO PR IEDMT") : QString());
  hoja(u"EXENCION_LIMITACION"_s, TorRCom::TextoNoNulo(campo(sel, sc(u"Mat_ClExen"))).toUpper());
  cierra(u"DATOS_LIMITACION"_s);
}

void EscribeCargaPendiente() {
  abre(u"PENDIENTE_CARGA"_s);
  for (const QString& h : {u"TIPO_CARGA"_s, u"FECHA_CARGA"_s, u"NUMERO_REGISTRO_CARGA"_s, u"FINANCIERA_CARGA"_s})
    hoja(h, {});
  cierra(u"PENDIENTE_CARGA"_s);
}

void EscribeImpuestosMatriculacion(const QString& cem, std::int32_t expediente, const QString& cemAgricola) {
  QString tipo, clave, justificante = "No";
  {
    auto rs = MMain::ConexionBDEmpresa().query(
        "SELECT mat_exento, Mat_NSujeto, Mat_ClaveF, Mat_ClExen, Mat_IVTMSat FROM DocMat WHERE Mat_Exp = ?",
        {expediente});
    if (!rs->eof()) {
      if (entero(rs->value(0)) != 0) tipo = "S";
      if (entero(rs->value(1)) != 0) tipo = "N";
      clave = TorRCom::TextoNoNulo(rs->value(2));  // a null key reads as empty
      if (entero(rs->value(4)) != 0) justificante = "Si";
    }
  }
  const QString ceros11(11, '0');
  abre(u"DATOS_IMPUESTOS"_s);
  for (const QString& h : {u"PAGO_EFECTIVO"_s, u"PAGO_POR_CUENTA"_s, u"NUMERO_CUENTA"_s, u"FECHA_PRESENTACION_IMPUESTO"_s})
    hoja(h, {});
  hoja(u"CODIGO_ELECTRONICO_AEAT"_s, TorRCom::CortaTexto(cem, 8));
  hoja(u"CODIGO_DELEGACION"_s, {});
  hoja(u"CEMA"_s, TorRCom::CortaTexto(cemAgricola, 8));
  abre(u"DATOS_05_06"_s);
  hoja(u"MOTIVO_EXENCION_05"_s, tipo == "S" ? clave : QString());
  hoja(u"MOTIVO_EXENCION_06"_s, tipo == "N" ? clave : QString());
  cierra(u"DATOS_05_06"_s);
  abre(u"DATOS_576"_s);
  hoja(u"EXENTO_576"_s, u"NO"_s);
  hoja(u"REDUCIDO_576"_s, u"NO"_s);
  hoja(u"MOTIVO_EXENCION_576"_s, {});
  hoja(u"BASE_IMPONIBLE_576"_s, ceros11);
  hoja(u"BASE_IMPONIBLE_REDUCIDA_576"_s, ceros11);
  hoja(u"TIPO_GRAVAMEN_576"_s, u"00000"_s);
  for (const QString& h : {u"DEDUCCION_LINEAL_576"_s, u"CUOTA_576"_s, u"CUOTA_INGRESAR_576"_s, u"A_DEDUCIR_576"_s, u"IMPORTE_TOTAL_576"_s})
    hoja(h, ceros11);
  for (const QString& h : {u"DECLARACION_COMPLEMENTARIA_576"_s, u"MATRICULA_PREVER_576"_s, u"TIPO_PREVER_576"_s,
                        u"MARCA_PREVER_576"_s, u"MODELO_PREVER_576"_s, u"NUMERO_BASTIDOR_PREVER_576"_s,
                        u"CLASIFICACION_PREVER_576"_s, u"CAUSA_HECHO_IMPONIBLE"_s})
    hoja(h, {});
  cierra(u"DATOS_576"_s);
  abre(u"DATOS_NRC"_s);
  hoja(u"CODIGO_NRC"_s, {});
  hoja(u"IMPORTE_NRC"_s, ceros11);
  hoja(u"FECHA_OPERACION_NRC"_s, {});
  hoja(u"CODIGO_ERROR_NRC"_s, {});
  cierra(u"DATOS_NRC"_s);
  abre(u"DATOS_IMVTM"_s);
  for (const QString& h :
       {u"LIQUIDAR_IMVTM"_s, u"ORGANISMO_IMVTM"_s, u"MUNICIPIO_IMVTM"_s, u"PROVINCIA_IMVTM"_s, u"FECHA_PROCESO_IMVTM"_s,
        u"FECHA_ALTA_AUTOLIQUIDACION_IMVTM"_s, u"ID_AUTOLIQUIDACION_IMVTM"_s, u"CODIGO_BENEFICIOS_FISCALES_IMVTM"_s,
        u"PORCENTAJE_BENEFICIO_FISCAL_IMVTM"_s, u"TARIFA_IMVTM"_s, u"CUOTA_ANUAL_IMVTM"_s, u"CUOTA_PERIODO_IMVTM"_s,
        u"CUOTA_A_PAGAR_IMVTM"_s, u"NUMERO_CONTROL_PAGO_IMVTM"_s, u"EMISORA_RAFAGA_COBRATORIA_IMVTM"_s,
        u"REF_RAFAGA_COBRATORIA_IMVTM"_s, u"ID_RAFAGA_COBRATORIA_IMVTM"_s, u"IMPORTE_RAFAGA_COBRATORIA_IMVTM"_s,
        u"NUMERO_CUENTA_IMVTM"_s, u"ERROR_IMVTM"_s, u"FORMA_PAGO"_s, u"DNI_TITULAR_CUENTA"_s, u"NOMBRE_TITULAR_CUENTA"_s,
        u"NUMERO_TARJETA"_s, u"NOMBRE_TITULAR_TARJETA"_s, u"FECHA_CADUCIDAD_TARJETA"_s})
    hoja(h, {});
  hoja(u"JUSTIFICANTE_EXENCION_IMVTM"_s, justificante);
  abre(u"DATOS_PRESENTADORIMVTM"_s);
  for (const QString& h : {u"RAZON_SOCIAL_PRESENTADORIMVTM"_s, u"DNI_PRESENTADORIMVTM"_s, u"APELLIDO1_PRESENTADORIMVTM"_s,
                        u"APELLIDO2_PRESENTADORIMVTM"_s, u"NOMBRE_PRESENTADORIMVTM"_s, u"FECHA_NACIMIENTO_PRESENTADORIMVTM"_s,
                        u"SEXO_PRESENTADORIMVTM"_s})
    hoja(h, {});
  abre(u"DIRECCION_PRESENTADORIMVTM"_s);
  for (const QString& h :
       {u"SIGLAS_DIRECCION_PRESENTADORIMVTM"_s, u"NOMBRE_VIA_DIRECCION_PRESENTADORIMVTM"_s,
        u"NUMERO_DIRECCION_PRESENTADORIMVTM"_s, u"LETRA_DIRECCION_PRESENTADORIMVTM"_s, u"ESCALERA_DIRECCION_PRESENTADORIMVTM"_s,
        u"PISO_DIRECCION_PRESENTADORIMVTM"_s, u"PUERTA_DIRECCION_PRESENTADORIMVTM"_s, u"KM_DIRECCION_PRESENTADORIMVTM"_s,
        u"BLOQUE_DIRECCION_PRESENTADORIMVTM"_s, u"HECTOMETRO_DIRECCION_PRESENTADORIMVTM"_s, u"PUEBLO_PRESENTADORIMVTM"_s,
        u"MUNICIPIO_PRESENTADORIMVTM"_s, u"PROVINCIA_PRESENTADORIMVTM"_s, u"CP_PRESENTADORIMVTM"_s, u"PAIS_PRESENTADORIMVTM"_s})
    hoja(h, {});
  cierra(u"DIRECCION_PRESENTADORIMVTM"_s);
  hoja(u"TELEFONO_PRESENTADORIMVTM"_s, {});
  cierra(u"DATOS_PRESENTADORIMVTM"_s);
  cierra(u"DATOS_IMVTM"_s);
  cierra(u"DATOS_IMPUESTOS"_s);
}

// ---- the run ---------------------------------------------------------------------

QString ExportaMatriculaciones(db::Recordset& seleccion, QString& resultado, const QString& nifProfesional,
                               const QString& nombreProfesional, const QString& numeroProfesional,
                               const QString& codigoProvinciaProfesional, const QString& provinciaProfesional,
                               const QString& carpeta) {
  resultado.clear();
  FormatoGA::Ejecucion e;
  e.prefijo = "Matri";
  e.carpeta = carpeta;
  e.gestoria = {nifProfesional, nombreProfesional, numeroProfesional, codigoProvinciaProfesional,
                provinciaProfesional};
  e.escribe = [&] {
    const FormatoGA::Tablas tablas;
    const QDateTime hoy(FormatoGA::HoyTabla(), QTime(0, 0));
    const Recorrido recorrido(seleccion);
    for (; !seleccion.eof(); seleccion.moveNext()) {
      const std::int32_t exp = campo(seleccion, sc(u"NExp")).toInt();
      // Taken (marked as presented) first; one another run took is left out.
      if (!FormatoGA::Toma(exp, hoy, FormatoGA::Sello(seleccion))) continue;
      const bool exento = entero(campo(seleccion, sc(u"Mat_Exento"))) == 1 || entero(campo(seleccion, sc(u"Mat_NSujeto"))) == 1;
      const QString cem = TorRCom::TextoNoNulo(campo(seleccion, sc(u"Mat_CEMat")));
      const QString p576 = !exento && !cem.trimmed().isEmpty() ? QStringLiteral("1") : QStringLiteral("0");
      abre("MATRICULACION ProcesarMatriculacion=\"1\" Procesar576=\"" + p576 + "\" Procesar05_06=\"" +
           (exento ? "1" : "0") + "\" ProcesarIMVTM=\"0\" Version=\"1.0\"");
      EscribeCabeceraMatriculacion(seleccion, numeroProfesional);
      EscribeDestinatario();
      EscribeTitular(seleccion);
      EscribeArrendatario(seleccion);
      EscribeConductorHabitual(seleccion);
      EscribeTutor();
      EscribePresentador();
      EscribeCotitular(seleccion, 2);
      EscribeCotitular(seleccion, 3);
      EscribeVendedor();
      EscribeImportador();
      EscribeVehiculoMatriculacion(seleccion);
      EscribeLimitacion(seleccion);
      EscribeCargaPendiente();
      EscribeImpuestosMatriculacion(cem, exp, TorRCom::TextoNoNulo(campo(seleccion, sc(u"Mat_CEMAgri"))));
      cierra(u"MATRICULACION"_s);
      MMain::ConexionBDEmpresa().execute("UPDATE DocMat SET Mat_Estado = 'E' WHERE Mat_Exp = ? AND Mat_ref = ?",
                                         {exp, TorRCom::TextoNoNulo(campo(seleccion, sc(u"Matricula")))});
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestMat
