// The run of the electronic-invoice writer, the file header, the invoice
// header and the totals: see ClsFactuE.h.

#include "einvoice/ClsFactuE.h"

#include "accounting/posting/ModTrasContaBrelt.h"
#include "db/PooledRoute.h"
#include "einvoice/EsquemaDuderea.h"
#include "einvoice/FormatoDuderea.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/window/EDuderea.h"
#include "output/MxmL.h"
#include "paths/Paths.h"

#include <QDir>
#include <QDirIterator>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

using namespace duderea_formato;

namespace {

// The name with its letter case folded; a plain ASCII name (the usual one)
// without the general folding, which gives it the same: A-Z to a-z.
QString doblado(const QString& f) {
  const QChar* d = f.constData();
  for (qsizetype i = 0; i < f.size(); ++i)
    if (d[i].unicode() >= 0x80) return f.toCaseFolded();
  QString r(f.size(), Qt::Uninitialized);
  QChar* o = r.data();
  for (qsizetype i = 0; i < f.size(); ++i) {
    const char16_t u = d[i].unicode();
    o[i] = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
  }
  return r;
}

const QString kRaiz = QStringLiteral("fe:Dudereae");
const QString kRaizInicio = QStringLiteral(
    "fe:Dudereae xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
    "xmlns:fe=\"http://www.dudereae.es/Dudereae/2009/v3.2/Dudereae\"");

// The header columns, one row per invoice; the two computed ones follow.
const char* const kColumnas[] = {
    "Fac_cod", "FecFac", "Serie", "Ejer", "cli_cod", "fac_ven", "fac_Colab", "SBasIva", "SCuoIva", "emp_tomo",
    "emp_folio", "emp_hoja", "emp_regmer", "emp_reglibro", "emp_regsec", "emp_regotros", nullptr /* SRec */,
    "BasRet", "SumBas", "TotPagar", "Entregas", "fac_ent", "TotDto", "TotRec", "TotRet", "TotFac", "PorIva",
    "Fac_Exp", "TipSerie", "DescSerie", "Cli_tipo", "Cli_Nif", "Cli_Nom", "Cli_Raz", "Cli_Sig", "Cli_Dom", "cli_num",
    "cli_pis", "cli_pue", "Cli_esc", "Cli_cpo", "Cli_pob", "Cli_pro", "Cli_tel", "Cli_CodOrgGes", "Cli_DesOrgGes",
    "Cli_CodOfiCon", "Cli_DesOfiCon", "Cli_CodUniTra", "Cli_DesUniTra", "Cli_CodOrgPro", "Cli_DesOrgPro",
    "Dir_email", "Cli_ban", "Cli_cta", "Cli_Ser", "Cli_ret", "TIva", "FPago", "NomAge", "ban_Nom", "ban_Ofi",
    "ban_Dir", "ban_Pob", "BanEmp", "CtaEmp", "FormaPago", "CCC", "Vencimiento", "Estado", "DFA_Cod", "DFA_NPed",
    "DFA_NAlb", "DFA_CObra", "DFA_Texto", "CifEmp", "NomEmp", "RazEmp", "DirEmp", "PobEmp", "ProEmp", "TelEmp",
    "FaxEmp", "EmailEmp", "httpEmp", "RegistroEmp", "LOPEmp", "Fac_PerFecI", "Fac_PerFecF", "NFRect", "PaisCli",
    "PaisEmp"};

bool conTasas() { return MMain::ControlTasas.trimmed().toUpper() == QLatin1String("S"); }

// A column read without a null conversion: a null stops the run.
QVariant obligatorio(const db::Recordset& r, const char* columna) {
  const QVariant v = r.value(QLatin1String(columna));
  if (v.isNull())
    throw std::runtime_error(QStringLiteral("La duderea %1-%2 no tiene %3.")
                                 .arg(TorRCom::TextoNoNulo(r.value("Serie")).trimmed(),
                                      TorRCom::TextoNoNulo(r.value("Fac_cod")), QLatin1String(columna))
                                 .toStdString());
  return v;
}

QDate fechaReal(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  return f == TorRCom::FechaCero() ? QDate() : f.date();
}

}  // namespace

ClsFactuE::ClsFactuE() = default;
ClsFactuE::~ClsFactuE() = default;

QString ClsFactuE::FormateaNumero(double valor, int decimales) {
  // The decimal the amount stands for (its 15 digits), not the double's
  // binary expansion: 751590297487.88 is 751590297487.880000.
  return FormateaDecimal(db::importes::decimal(TorRCom::Redondea(valor, std::uint8_t(decimales))), decimales);
}

QString ClsFactuE::FormateaDecimal(const db::importes::Decimal& valor, int decimales) {
  __int128 d = db::importes::redondeado(valor, decimales).digitos;
  const bool negativo = d < 0;  // no "-0.00": a zero has no sign
  if (negativo) d = -d;
  std::string t;
  do {
    t.insert(t.begin(), char('0' + int(d % 10)));
    d /= 10;
  } while (d != 0);
  while (int(t.size()) <= decimales) t.insert(t.begin(), '0');
  if (decimales > 0) t.insert(t.end() - decimales, '.');
  return QString::fromStdString(negativo ? "-" + t : t);
}

QString ClsFactuE::NombreFichero(std::int32_t empresa, int ejer, const QString& serie, std::int32_t numero,
                                 const QString& estado) {
  QString s = serie.trimmed();
  s.replace('/', '_').replace('\\', '_');
  return "eDuderea_" + QString::number(empresa) + "_" + estado + "_" + QString::number(ejer).rightJustified(4, '0') +
         "_" + s + "_" + QString::number(numero).rightJustified(5, '0') + ".xml";
}

namespace {
// A name pattern with its extension's "xml" replaced by "x*": "*" stands for
// any text within a line, letter case ignored. Matched piece by piece, not
// through a regular expression built for every invoice.
class PatronVersiones {
 public:
  explicit PatronVersiones(const QString& patron) {
    const QString p = patron.left(patron.size() - 3) + "x*";
    piezas_ = p.toCaseFolded().split('*');
  }
  bool coincide(const QString& nombre) const {
    if (nombre.contains(QLatin1Char('\n'))) return expresion().match(nombre).hasMatch();
    const QString n = nombre.toCaseFolded();
    if (piezas_.size() == 1) return n == piezas_.front();
    const QString& primera = piezas_.front();
    const QString& ultima = piezas_.back();
    if (n.size() < primera.size() + ultima.size() || !n.startsWith(primera) || !n.endsWith(ultima)) return false;
    qsizetype desde = primera.size();
    const qsizetype hasta = n.size() - ultima.size();
    for (qsizetype i = 1; i + 1 < piezas_.size(); ++i) {
      const qsizetype en = n.indexOf(piezas_[i], desde);
      if (en < 0 || en + piezas_[i].size() > hasta) return false;
      desde = en + piezas_[i].size();
    }
    return true;
  }

 private:
  // The same pattern as a regular expression, for a name that holds a line end.
  QRegularExpression expresion() const {
    QString re;
    for (const QString& trozo : piezas_) re += (re.isEmpty() ? QString() : QStringLiteral(".*")) + QRegularExpression::escape(trozo);
    return QRegularExpression("^" + re + "$", QRegularExpression::CaseInsensitiveOption);
  }
  QStringList piezas_;
};
}  // namespace

QStringList ClsFactuE::VersionesDe(const QString& carpeta, const QString& patron) {
  // The pattern loses its "xml" and gets "x*": every state, any extension
  // that begins with x.
  const PatronVersiones exp(patron);
  QStringList r;
  for (const QString& f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
    if (exp.coincide(f)) r << f;
  return r;
}

QStringList ClsFactuE::CarpetasPreparadas() {
  QStringList r;
  const QDir dir(QDir(Duderea::CarpetaEDuderea()).filePath(QStringLiteral("parafirmar")));
  for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (!d.endsWith(QLatin1String("-correo"), Qt::CaseInsensitive)) r << dir.filePath(d);
  return r;
}

QStringList ClsFactuE::VersionesDe(std::int32_t empresa, int ejer, const QString& serie, std::int32_t numero,
                                   bool preparadas) {
  const QString patron = NombreFichero(empresa, ejer, serie, numero, QStringLiteral("*"));
  if (!preparadas) return VersionesDe(Duderea::CarpetaEDuderea(), patron);
  QStringList r;
  for (const QString& c : CarpetasPreparadas())
    for (const QString& f : VersionesDe(c, patron)) r << QDir(c).filePath(f);
  return r;
}

ClsFactuE::IndiceVersiones::Carpeta ClsFactuE::IndiceVersiones::Lee(const QString& ruta) {
  Carpeta c;
  c.ruta = ruta;
#ifdef Q_OS_UNIX
  // The names straight from the folder, as QDir::Files | Hidden | System
  // takes them: all but folders and links to folders; the type the listing
  // gives is asked again only for a link or where it gives none.
  if (DIR* d = ::opendir(QFile::encodeName(ruta).constData())) {
    const QByteArray base = QFile::encodeName(ruta) + '/';
    while (const dirent* e = ::readdir(d)) {
      const char* n = e->d_name;
      if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
      bool carpeta = e->d_type == DT_DIR;
      if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
        struct stat st;
        carpeta = ::stat((base + n).constData(), &st) == 0 && S_ISDIR(st.st_mode);
      }
      if (carpeta) continue;
      // A plain ASCII name reads the same under any encoding of names.
      const char* k = n;
      while (*k != 0 && static_cast<unsigned char>(*k) < 0x80) ++k;
      c.todos << (*k == 0 ? QString::fromLatin1(n, k - n) : QFile::decodeName(n));
    }
    ::closedir(d);
  }
#else
  for (QDirIterator it(ruta, QDir::Files | QDir::Hidden | QDir::System); it.hasNext();) {
    it.next();
    c.todos << it.fileName();
  }
#endif
  c.doblados.reserve(c.todos.size());
  for (qsizetype k = 0; k < c.todos.size(); ++k) {
    const QString& f = c.todos[k];
    c.doblados << doblado(f);
    // A name of an invoice ends its number with "_<digits>." before the
    // extension; every such run is a key, so no name the pattern would take
    // is missed.
    for (qsizetype i = f.indexOf('_'); i >= 0; i = f.indexOf('_', i + 1)) {
      qsizetype j = i + 1;
      while (j < f.size() && f[j].isDigit() && f[j].unicode() < 128) ++j;
      if (j > i + 1 && j < f.size() && f[j] == QLatin1Char('.')) {
        auto& v = c.porNumero[f.mid(i + 1, j - i - 1)];
        if (v.empty() || v.back() != k) v.push_back(k);
      }
    }
  }
  return c;
}

ClsFactuE::IndiceVersiones::IndiceVersiones() : principal_(Lee(Duderea::CarpetaEDuderea())) {
  for (const QString& c : CarpetasPreparadas()) preparadas_.push_back(Lee(c));
}

ClsFactuE::IndiceVersiones::Piezas ClsFactuE::IndiceVersiones::PiezasDe(std::int32_t empresa, int ejer,
                                                                       const QString& serie,
                                                                       const QString& numero) const {
  if (empresa != empresa_ || ejer != ejer_ || serie != serie_) {
    empresa_ = empresa;
    ejer_ = ejer;
    serie_ = serie;
    // The name NombreFichero gives, around its state and its number.
    const QString ante = NombreFichero(empresa, ejer, serie, 0, QStringLiteral("*"));
    const qsizetype estrella = ante.indexOf('*');
    const qsizetype numeroEn = ante.size() - QStringLiteral("00000.xml").size();
    piezas_.valen = ante.indexOf('*', estrella + 1) < 0;
    piezas_.antes = ante.left(estrella).toCaseFolded();
    piezas_.despues = ante.mid(estrella + 1, numeroEn - estrella - 1).toCaseFolded();
  }
  Piezas p;
  p.valen = piezas_.valen;
  p.antes = piezas_.antes;
  p.despues.reserve(piezas_.despues.size() + numero.size() + 2);
  p.despues.append(piezas_.despues).append(numero).append(QLatin1String(".x"));
  return p;
}

QStringList ClsFactuE::IndiceVersiones::Coinciden(const Carpeta& c, const Piezas& p, std::int32_t empresa, int ejer,
                                                 const QString& serie, std::int32_t numero, const QString& clave,
                                                 bool rutas) {
  QStringList r;
  std::vector<qsizetype> todos;  // a number with a sign is looked for among all
  const std::vector<qsizetype>* nombres = &todos;
  if (numero >= 0) {
    const auto it = c.porNumero.find(clave);
    if (it == c.porNumero.end()) return r;
    nombres = &it->second;
  } else {
    for (qsizetype k = 0; k < c.todos.size(); ++k) todos.push_back(k);
  }
  if (nombres->empty()) return r;
  std::optional<PatronVersiones> exp;  // the whole pattern, where the pieces do not do
  for (const qsizetype k : *nombres) {
    const QString& f = c.todos[k];
    bool coincide;
    if (p.valen && !f.contains(QLatin1Char('\n'))) {
      const QString& n = c.doblados[k];
      coincide = n.startsWith(p.antes) && n.indexOf(p.despues, p.antes.size()) >= 0;
    } else {
      if (!exp) exp.emplace(NombreFichero(empresa, ejer, serie, numero, QStringLiteral("*")));
      coincide = exp->coincide(f);
    }
    if (coincide) r << (rutas ? QDir(c.ruta).filePath(f) : f);
  }
  return r;
}

QStringList ClsFactuE::IndiceVersiones::De(std::int32_t empresa, int ejer, const QString& serie, std::int32_t numero,
                                           bool preparadas) const {
  if (preparadas && preparadas_.empty()) return {};
  // The number as the names carry it (at least five digits).
  const QString clave = QString::number(numero).rightJustified(5, '0');
  const Piezas p = PiezasDe(empresa, ejer, serie, clave);
  if (!preparadas) return Coinciden(principal_, p, empresa, ejer, serie, numero, clave, false);
  QStringList r;
  for (const Carpeta& c : preparadas_) r << Coinciden(c, p, empresa, ejer, serie, numero, clave, true);
  return r;
}

QString ClsFactuE::NombreBloqueo(const QString& texto) {
  QString r;
  for (const QChar c : texto) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      r += c;
    else
      r += QStringLiteral("_%1").arg(c.unicode(), 0, 16);
  }
  return r;
}

ClsFactuE::Bloqueo::Bloqueo(int ejer, const QString& serie, std::int32_t numero)
    : lock_(std::make_unique<db::RunLock>(MMain::ConexionBDEmpresa(),
                                          QStringLiteral("eDuderea_%1_%2_%3")
                                              .arg(ejer)
                                              .arg(NombreBloqueo(serie.trimmed()).left(30))
                                              .arg(numero))) {}
ClsFactuE::Bloqueo::~Bloqueo() = default;

void ClsFactuE::BorraVersionesAnteriores(const QString& carpeta, const QString& patron) {
  const QDir dir(carpeta);
  for (const QString& f : VersionesDe(carpeta, patron)) {
    const QString ruta = dir.filePath(f);
    if (!QFile::remove(ruta)) {
      QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
      QFile::remove(ruta);
    }
  }
}

QString ClsFactuE::SeparaNumeroRectificada(const QString& referencia, QString& serie) {
  int sep = referencia.indexOf('-');
  if (sep < 0) sep = referencia.indexOf('/');
  if (sep < 0) {
    serie.clear();
    return referencia;
  }
  serie = referencia.left(sep);
  return referencia.mid(sep + 1);
}

QString ClsFactuE::ConsultaCabeceras() const {
  QStringList c;
  for (const char* col : kColumnas) {
    if (!col)
      c << (conTasas() ? QStringLiteral("CAST(0 AS FLOAT) AS SRec") : QStringLiteral("SRec"));
    else
      c << QLatin1String(col);
  }
  // The outlays: what the invoice's outlay lines carry (outside every taxed
  // base). A remainder between the header's sums is no outlay.
  const QString tabla = Emitir::Tabla(QStringLiteral("lisfacEle"));
  c << (conTasas() ? QStringLiteral("TotRec AS Suplidos")
                   : "(SELECT COALESCE(SUM(L.Totlin - COALESCE(L.Fac_CDto, 0)), 0) FROM " + tabla +
                         " L WHERE L.Fac_cod = H.Fac_cod AND L.Serie = H.Serie AND L.Ejer = H.Ejer AND "
                         "L.Fac_Sup <> 0 AND COALESCE(L.Fac_iva, 0) = 0 AND L.Con_Cod <> 9999 AND L.Fac_can <> 0) "
                         "AS Suplidos");
  return "SELECT DISTINCT " + c.join(", ") + " FROM " + tabla + " H";
}

int ClsFactuE::CuentaZerorivu() const {
  db::Connection& c = MMain::ConexionBDEmpresa();
  if (!c.tableExists(Emitir::Tabla(QStringLiteral("lisfacEle")))) return 0;
  const auto rs = c.query("SELECT COUNT(*) AS N FROM (" + ConsultaCabeceras() + ") T");
  return rs->eof() ? 0 : rs->value(0).toInt();
}

namespace {

// The rows in one transaction of the company connection, the pooled company
// string (which the posting helpers use) routed into it.
void registraJuntas(ClsFactuE& f) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::NestedTransaction t(c);
  db::PooledRoute ruta(MMain::ConexionEmpresa, c);
  f.RegistraTblCtbl();
  t.commit();
}

}  // namespace

void ClsFactuE::GeneraDudereaElectronica(bool IncVisor) {
  // The work table exists before the transaction (a failed probe would
  // spoil a transaction on the server).
  ModTrasContaBrelt::CreaTblCtbl();
  EscribeFicheros(IncVisor);
  registraJuntas(*this);
}

void ClsFactuE::RegistraTblCtbl() {
  ModTrasContaBrelt::CreaTblCtbl();
  std::vector<ModTrasContaBrelt::FilaTblCtbl> filas;
  filas.reserve(Generadas.size());
  for (const Fichero& f : Generadas) filas.push_back({f.serie, f.numero, f.ano});
  ModTrasContaBrelt::AnadeTblCtbl(filas);
}

void ClsFactuE::EscribeFicheros(bool IncVisor) {
  Generadas.clear();
  Erroneas.clear();
  DeOtroPuesto.clear();
  tabla_ = Emitir::Tabla(QStringLiteral("lisfacEle"));
  const QString carpeta = Duderea::CarpetaEDuderea();
  if (!paths::makeFolder(carpeta))
    throw std::runtime_error(("No se puede crear la carpeta " + carpeta).toStdString());
  db::Connection& c = MMain::ConexionBDEmpresa();
  if (!c.tableExists(tabla_)) return;
  validador_ = std::make_unique<ValidadorDuderea>();
  // Each file is written under a name of this workstation's own, checked
  // there, and only then takes its place.
  const QString propia = QDir(carpeta).filePath(QStringLiteral("generando/") +
                                                (MMain::NomEquipoLimpio.isEmpty() ? QStringLiteral("PUESTO")
                                                                                  : MMain::NomEquipoLimpio));
  QDir().mkpath(propia);
  // The files as this run found them: one not among them, or changed since,
  // was written by another workstation meanwhile.
  QHash<QString, QDateTime> alEmpezar;
  for (const QFileInfo& i : QDir(carpeta).entryInfoList(QDir::Files)) alEmpezar.insert(i.fileName(), i.lastModified());
  try {
    const auto rs = c.query(ConsultaCabeceras() + " ORDER BY Ejer, Serie, Fac_cod");
    const int total = CuentaZerorivu();
    int ordinal = 0;
    for (; !rs->eof(); rs->moveNext()) {
      const db::Recordset& r = *rs;
      ++ordinal;
      if (Progreso) Progreso(ordinal, qMax(total, ordinal));
      const std::int32_t numero = obligatorio(r, "Fac_cod").toInt();
      const QString serie = obligatorio(r, "Serie").toString().trimmed();
      const QDate fecha = TorRCom::FechaNoNula(obligatorio(r, "FecFac")).date();
      const int ejer = r.value("Ejer").toInt();
      const QString nombre = NombreFichero(MMain::CodEmpresa, ejer, serie, numero);
      const QString ruta = QDir(carpeta).filePath(nombre);
      const QString temporal = QDir(propia).filePath(nombre);
      Fichero f{serie, numero, std::int16_t(fecha.year()), ejer, ruta, {}, {}};
      Bloqueo bloqueo(ejer, serie, numero);
      const QStringList ahora = VersionesDe(MMain::CodEmpresa, ejer, serie, numero);
      const auto nueva = std::find_if(ahora.begin(), ahora.end(), [&](const QString& n) {
        const auto it = alEmpezar.constFind(n);
        return it == alEmpezar.constEnd() || *it != QFileInfo(QDir(carpeta).filePath(n)).lastModified();
      });
      if (nueva != ahora.end()) {
        f.ruta = QDir(carpeta).filePath(*nueva);
        DeOtroPuesto.push_back(f);
        continue;
      }
      avisos_.clear();
      faltas_.clear();
      QFile::remove(temporal);
      escribeFactura(r, temporal, IncVisor);
      f.avisos = avisos_;
      f.error = validador_->Valida(temporal);
      // A value the file cannot hold names its field, whatever the schema says.
      if (!faltas_.isEmpty()) f.error = faltas_.join(QStringLiteral("; "));
      // The earlier versions go, here and set aside for signing: a signature
      // of an earlier version never stays beside the new file.
      const QString patron = NombreFichero(MMain::CodEmpresa, ejer, serie, numero, QStringLiteral("*"));
      BorraVersionesAnteriores(carpeta, patron);
      for (const QString& p : CarpetasPreparadas()) BorraVersionesAnteriores(p, patron);
      if (!VersionesDe(carpeta, patron).isEmpty()) {
        QFile::remove(temporal);
        throw std::runtime_error(("No se puede borrar el fichero " + ruta).toStdString());
      }
      // Refused by the schema: state G1, left out of the follow-up.
      if (!f.error.isEmpty())
        f.ruta = QDir(carpeta).filePath(NombreFichero(MMain::CodEmpresa, ejer, serie, numero, "G1"));
      if (!QFile::rename(temporal, f.ruta)) {
        QFile::remove(temporal);
        throw std::runtime_error(("No se puede escribir el fichero " + f.ruta).toStdString());
      }
      (f.error.isEmpty() ? Generadas : Erroneas).push_back(f);
    }
  } catch (...) {
    // The files written so far keep their rows.
    try {
      registraJuntas(*this);
    } catch (...) {
    }
    throw;
  }
}

void ClsFactuE::escribeFactura(const db::Recordset& r, const QString& ruta, bool incVisor) {
  const std::int32_t numero = r.value("Fac_cod").toInt();
  const QString serie = r.value("Serie").toString().trimmed();
  const int ejer = r.value("Ejer").toInt();
  const QDate fecFac = TorRCom::FechaNoNula(r.value("FecFac")).date();
  const double totFac = numero_(r, "TotFac");
  const double suplidos = numero_(r, "Suplidos");

  MxmL::CabeceraXmlDudereae(ruta, kRaizInicio, incVisor);
  TipoPersona(obligatorio(r, "CifEmp").toString(), true);
  // The buyer's tax number without a country prefix of its own.
  paisCliente_ = texto(r, "PaisCli").trimmed();
  nifCliente_ = obligatorio(r, "Cli_Nif").toString().trimmed();
  extranjero_ = !paisCliente_.isEmpty() && paisCliente_.toUpper() != QLatin1String("ES");
  if (!paisCliente_.isEmpty() && nifCliente_.startsWith(paisCliente_ + "-", Qt::CaseInsensitive))
    nifCliente_ = nifCliente_.mid(paisCliente_.size() + 1);
  residenciaCliente_ = !extranjero_ ? QStringLiteral("R") : EsPaisUE(paisCliente_) ? QStringLiteral("U")
                                                                                    : QStringLiteral("E");
  TipoPersona(nifCliente_, false);

  // Block 1, file header.
  abre("FileHeader");
  hoja("SchemaVersion", "3.2");
  hoja("Modality", "I");
  hoja("InvoiceIssuerType", "EM");
  abre("Batch");
  hoja("BatchIdentifier", texto(r, "CifEmp").trimmed() + QString::number(numero) + serie);
  hoja("InvoicesCount", "1");
  abre("TotalInvoicesAmount");
  hoja("TotalAmount", FormateaNumero(totFac - suplidos, 2));
  cierra("TotalInvoicesAmount");
  abre("TotalOutstandingAmount");
  hoja("TotalAmount", FormateaNumero(totFac - suplidos, 2));
  cierra("TotalOutstandingAmount");
  abre("TotalExecutableAmount");
  hoja("TotalAmount", FormateaNumero(totFac, 2));
  cierra("TotalExecutableAmount");
  hoja("InvoiceCurrencyCode", "EUR");
  cierra("Batch");
  cierra("FileHeader");

  // Block 2, parties.
  EscribePartes(r);

  // Block 3, invoice header.
  abre("Invoices");
  abre("Invoice");
  abre("InvoiceHeader");
  hoja("InvoiceNumber", QString::number(numero));
  hoja("InvoiceSeriesCode", serie);
  hoja("InvoiceDocumentType", "FC");
  const QString rect = texto(r, "NFRect");
  const bool rectificativa = !rect.trimmed().isEmpty();
  hoja("InvoiceClass", rectificativa ? "OR" : "OO");
  if (rectificativa) {
    QString serieRect;
    const QString numeroRect = SeparaNumeroRectificada(rect, serieRect);
    abre("Corrective");
    hoja("InvoiceNumber", numeroRect);
    hoja("InvoiceSeriesCode", serieRect);
    hoja("ReasonCode", "01");
    MxmL::ElementoIndentado("ReasonDescription", QString::fromUtf8("Número de la duderea"), false);
    abre("TaxPeriod");
    hoja("StartDate", fecha(fecFac));
    hoja("EndDate", fecha(fecFac));
    cierra("TaxPeriod");
    hoja("CorrectionMethod", "02");
    MxmL::ElementoIndentado("CorrectionMethodDescription", QString::fromUtf8("Rectificación por diferencias"), false);
    cierra("Corrective");
  }
  cierra("InvoiceHeader");

  // Block 4, issue data.
  abre("InvoiceIssueData");
  hoja("IssueDate", fecha(fecFac));
  const QDate periodoI = fechaReal(r.value("Fac_PerFecI")), periodoF = fechaReal(r.value("Fac_PerFecF"));
  if (periodoI.isValid() && periodoF.isValid()) {
    abre("InvoicingPeriod");
    hoja("StartDate", fecha(periodoI));
    hoja("EndDate", fecha(periodoF));
    cierra("InvoicingPeriod");
  }
  hoja("InvoiceCurrencyCode", "EUR");
  hoja("TaxCurrencyCode", "EUR");
  hoja("LanguageName", "es");
  cierra("InvoiceIssueData");

  // Block 5, taxes.
  EscribeImpuestos(numero, serie, ejer, numero_(r, "SCuoIva"), numero_(r, "SRec"));

  // Block 6, totals.
  const double sBasIva = TorRCom::Redondea(numero_(r, "SBasIva"), 2);
  abre("InvoiceTotals");
  hoja("TotalGrossAmount", FormateaNumero(sBasIva, 2));
  hoja("TotalGeneralDiscounts", "0.00");
  hoja("TotalGeneralSurcharges", "0.00");
  hoja("TotalGrossAmountBeforeTaxes", FormateaNumero(sBasIva, 2));
  hoja("TotalTaxOutputs", FormateaNumero(TorRCom::Redondea(numero_(r, "SCuoIva"), 2) +
                                             TorRCom::Redondea(numero_(r, "SRec"), 2), 2));
  hoja("TotalTaxesWithheld", FormateaNumero(numero_(r, "TotRet"), 2));
  hoja("InvoiceTotal", FormateaNumero(totFac - suplidos, 2));
  // Outlays: a difference below half a cent is none (sums of stored amounts).
  const double rSuplidos = TorRCom::Redondea(suplidos, 2);
  if (rSuplidos != 0) {
    abre("ReimbursableExpenses");
    abre("ReimbursableExpenses");
    abre("ReimbursableExpensesSellerParty");
    hoja("PersonTypeCode", TipoPersonaEmpresa);
    hoja("ResidenceTypeCode", "R");
    hoja("TaxIdentificationNumber", texto(r, "PaisEmp").trimmed() + texto(r, "CifEmp").trimmed());
    cierra("ReimbursableExpensesSellerParty");
    abre("ReimbursableExpensesBuyerParty");
    hoja("PersonTypeCode", TipoPersonaCliente);
    hoja("ResidenceTypeCode", residenciaCliente_);
    hoja("TaxIdentificationNumber", paisCliente_ + nifCliente_);
    cierra("ReimbursableExpensesBuyerParty");
    hoja("ReimbursableExpensesAmount", FormateaNumero(rSuplidos, 2));
    cierra("ReimbursableExpenses");
    cierra("ReimbursableExpenses");
  }
  hoja("TotalOutstandingAmount", FormateaNumero(totFac - rSuplidos, 2));
  hoja("TotalExecutableAmount", FormateaNumero(totFac, 2));
  if (rSuplidos != 0) hoja("TotalReimbursableExpenses", FormateaNumero(rSuplidos, 2));
  cierra("InvoiceTotals");

  // Block 7, lines; block 8, payment.
  const QString pedido = texto(r, "DFA_NPed"), albaran = texto(r, "DFA_NAlb");
  if (MMain::EDudereaActiva)
    EscribeLineasCalculoEDuderea(numero, serie, ejer, pedido, albaran);
  else
    EscribeLineas(numero, serie, ejer, pedido, albaran);
  EscribeDatosPago(r);

  cierra("Invoice");
  cierra("Invoices");
  MxmL::CierraDocumento(kRaiz);
}
