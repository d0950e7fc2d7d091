#include "parties/clsDirConBrelt.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "parties/EnganchesParties.h"
#include "parties/Vnif.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QObject>
#include <QVariant>
#include <array>
#include <vector>

namespace {

const QString kTabla = QStringLiteral("Rakoval.dbo.DirCon");

QString preguntaOculta(const QString& nif) {
  return "La dirección del NIF: " + nif + " esta oculta." + "\r\n" + "¿Desea mostrarla nuevamente?";
}

QString txt(const db::Recordset& rs, const char* campo) { return TorRCom::TextoNoNulo(rs.value(QString(campo))); }
int entero(const db::Recordset& rs, const char* campo) {
  const QVariant v = rs.value(QString(campo));
  return v.isNull() ? 0 : v.toInt();
}
// The empty date (null, empty or of 1900 or earlier) reads as an invalid date.
QDateTime fecha(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QDateTime() : d;
}
QVariant fechaParaGrabar(const QDateTime& d) {
  if (!d.isValid() || d.date().year() <= 1900) return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
  return d;
}
// Commas and apostrophes removed (texts pasted into lists and files later).
QString sinComillas(QString s) {
  s.remove(',');
  s.remove('\'');
  return s;
}
bool esNumero(const QString& s) {
  bool ok = false;
  s.trimmed().toDouble(&ok);
  return ok && !s.trimmed().isEmpty();
}
QString texto(QObject* o, const char* p = "text") { return o ? o->property(p).toString() : QString(); }
void pon(QObject* o, const QString& v, const char* p = "text") {
  if (o) o->setProperty(p, v);
}

struct Calle {
  const char* sig;
  const char* sigla;
};
constexpr std::array<Calle, 31> kCalles{{{"AD", "ALDEA"}, {"AL", "ALAM"},  {"AP", "APTOS"}, {"AV", "AVDA"},
                                         {"BL", "BLOQUE"}, {"BO", "BARRIO"}, {"CL", "CALLE"}, {"CM", "CMNO"},
                                         {"CO", "COL"},   {"CR", "CTRA"},  {"CS", "CSRIO"}, {"CT", "CUSTA"},
                                         {"CH", "CHLET"}, {"ED", "EDIFC"}, {"GL", "GTA"},   {"GR", "GRUPO"},
                                         {"LG", "LUGAR"}, {"MC", "MERC"},  {"MN", "CALLE"}, {"MZ", "CALLE"},
                                         {"PB", "PBDO"},  {"PG", "POLIG"}, {"PJ", "PSAJE"}, {"PQ", "PQUE"},
                                         {"PR", "PROL"},  {"PS", "PASEO"}, {"PZ", "PLAZA"}, {"RB", "RBLA"},
                                         {"RD", "RONDA"}, {"TR", "TRVA"},  {"UR", "URB"}}};

// The text fields and their columns. A new address of the same person keeps
// the person's own data and starts without the address proper; the rest is
// left as it stands. (The postcode and the natural-person mark are read apart.)
enum class Parte { persona, direccion, otra };
struct CampoTexto {
  QString clsDirConBrelt::*campo;
  const char* columna;
  Parte parte;
};
const std::vector<CampoTexto>& camposTexto() {
  using C = clsDirConBrelt;
  constexpr Parte P = Parte::persona, D = Parte::direccion, O = Parte::otra;
  static const std::vector<CampoTexto> campos{
      {&C::Nif, "Dir_Nif", P},         {&C::Nie, "Dir_Nie", P},         {&C::Ape1, "Dir_Ape1", P},
      {&C::Ape2, "Dir_Ape2", P},       {&C::Nombre, "Dir_Nom", P},      {&C::Nabre, "Dir_NAbre", P},
      {&C::Razon, "Dir_Raz", P},       {&C::Sig, "Dir_sig", D},         {&C::Calle, "Dir_dom", D},
      {&C::Numero, "Dir_num", D},      {&C::Piso, "Dir_pis", D},        {&C::Puerta, "Dir_pue", D},
      {&C::Escalera, "Dir_esc", D},    {&C::CProv, "Dir_CPro", D},      {&C::CMun, "Dir_CMun", D},
      {&C::Provincia, "Dir_pro", D},   {&C::Municipio, "Dir_Mun", D},   {&C::Poblacion, "Dir_pob", D},
      {&C::Pueblo, "Dir_Pueblo", D},   {&C::Pais, "Dir_Pais", P},       {&C::PaisN, "Dir_PaisN", O},
      {&C::Nacion, "Dir_Nacion", O},   {&C::LNac, "Dir_LNac", O},       {&C::Web, "Dir_Web", O},
      {&C::Sexo, "Dir_Sexo", O},       {&C::Telef, "Dir_tel", D},       {&C::Movil, "Dir_Movil", P},
      {&C::Fax, "Dir_fax", D},         {&C::TipNif, "Dir_TipNif", P},   {&C::PaiRes, "Dir_PaiR", P},
      {&C::CodZip, "Dir_Zip", P},      {&C::NifRep, "Dir_NifRep", P},   {&C::NomRep, "Dir_nomRep", P},
      {&C::email, "Dir_email", P},     {&C::Sigla, "Dir_Sigla", D},     {&C::TipoNum, "Dir_TipoNum", D},
      {&C::CalifNum, "Dir_calnum", D}, {&C::Bloque, "Dir_blq", D},      {&C::Portal, "Dir_Portal", D},
      {&C::DatComple, "Dir_datcomple", D}, {&C::ConRep, "Dir_ConRep", P}, {&C::DocRep, "Dir_DocRep", P}};
  return campos;
}

}  // namespace

// ---------------------------------------------------------------- loading

int clsDirConBrelt::Cargar(const QString& nif, int& ndir, const QString& pais, QWidget* frmBase,
                           const QString& codCli, int nDirEnv) {
  Anadir = true;
  NumeroNuevo = false;
  filaLeida_.clear();
  int resultado = 0;
  const QString cadena = MMain::ConexionEmpresasCopia;
  const QString filtroPais = pais.isEmpty() ? QString() : QStringLiteral(" AND Dir_Pais = ?");
  db::RecordsetPtr rs;
  bool elegida = false;
  if (ndir < 0) {
    db::Params v{nif};
    if (!pais.isEmpty()) v << pais;
    auto n = parties::Consulta(cadena,
                               "SELECT COUNT(*) AS n FROM " + kTabla + " DirCon WHERE Dir_Nif = ?" + filtroPais +
                                   " AND ISNULL(Dir_Baja,'') <> 'S'",
                               v);
    if (n->value(0).toInt() > 1) {
      const QString eleccion = BuscaDireccion(nif, frmBase, codCli, nDirEnv);
      if (eleccion.isEmpty()) return 2;
      ndir = Ndir = eleccion.toInt();
      db::Params w{nif, ndir};
      if (!pais.isEmpty()) w << pais;
      rs = parties::Consulta(cadena, "SELECT * FROM " + kTabla + " DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?" + filtroPais, w);
      elegida = true;
    }
  }
  if (!elegida) {
    QString sql = "SELECT * FROM " + kTabla + " DirCon WHERE Dir_Nif = ?";
    db::Params v{nif};
    if (ndir >= 0) {
      sql += QStringLiteral(" AND Dir_NDir = ?");
      v << ndir;
    }
    if (!pais.isEmpty()) {
      sql += filtroPais;
      v << pais;
    }
    rs = parties::Consulta(cadena, sql + " ORDER BY ISNULL(Dir_Baja,''), Dir_NDir", v);
  }
  Anadir = rs->eof();
  if (Anadir) {
    Principal = !parties::Existe(
        cadena, "SELECT Dir_Nif FROM " + kTabla + " DirCon WHERE Dir_Nif = ? AND Dir_Prin = 'S'", {nif});
    return 1;
  }
  if (txt(*rs, "Dir_Baja") == QLatin1String("S")) {
    const int r = Respuestas ? (Respuestas->value(nif, false) ? seam::Yes : seam::No)
                             : ModMsgBox::MuestraMensaje(preguntaOculta(nif), 4 + 64);
    if (r != seam::Yes) {
      PreparaNuevaDireccion(*rs);
      Anadir = true;
      return resultado;
    }
    // The row shown again is the row loaded.
    DardeAlta(txt(*rs, "Dir_Nif"), entero(*rs, "Dir_NDir"));
  }
  CargaFila(*rs);
  ndir = Ndir;
  return resultado;
}

clsDirConBrelt::RespuestasOcultas clsDirConBrelt::PreguntaOcultas(const QStringList& nifs, int ndir) {
  RespuestasOcultas r;
  for (const QString& nif : nifs) {
    if (nif.isEmpty() || r.contains(nif)) continue;
    if (!parties::Existe(MMain::ConexionEmpresasCopia,
                         "SELECT Dir_Nif FROM " + kTabla +
                             " DirCon WHERE Dir_Nif = ? AND Dir_NDir = ? AND ISNULL(Dir_Baja,'') = 'S'",
                         {nif, ndir}))
      continue;
    r.insert(nif, ModMsgBox::MuestraMensaje(preguntaOculta(nif), 4 + 64) == seam::Yes);
  }
  return r;
}

void clsDirConBrelt::CargaFila(const db::Recordset& rs) {
  filaLeida_.clear();
  for (int i = 0; i < rs.fieldCount(); ++i) filaLeida_.emplace_back(rs.field(i).name, rs.value(i));
  nifLeido_ = txt(rs, "Dir_Nif");
  ndirLeido_ = entero(rs, "Dir_NDir");
  Ndir = entero(rs, "Dir_NDir");
  NumeroNuevo = false;
  for (const CampoTexto& c : camposTexto()) this->*c.campo = txt(rs, c.columna);
  CProv = CProv.left(2);
  CPostal = txt(rs, "Dir_cpo");
  PF = txt(rs, "Dir_PF");
  FecNac = fecha(rs.value(QStringLiteral("Dir_FNac")));
  NDirRep = entero(rs, "Dir_NDirRep");
  FinFRep = fecha(rs.value(QStringLiteral("Dir_FinRep")));
  Baja = false;
  domicilio = QStringList{Sig.trimmed(), Calle.trimmed(), Numero.trimmed(), Piso.trimmed(), Puerta.trimmed(),
                          Escalera.trimmed()}
                  .join(' ')
                  .left(50)
                  .trimmed();
  NombreCompleto = Ape1 + " " + Ape2 + " " + Nombre;
  Nie = Cal_Ipf(Nif, Pais);
  CompruebaPersonaFisica(true);
  Principal = txt(rs, "Dir_Prin") == QLatin1String("S");
  if (Sigla.isEmpty()) SiglaDesdeSig();
  TmpApe1 = Ape1;
  TmpApe2 = Ape2;
  TmpNombre = Nombre;
  DescomponMeNombre();
  filaMostrada_ = columnasFila();
}

// ---------------------------------------------------------------- saving

namespace {

// Inserts the row (the number second among the values) under `ndir` when it
// is free, else under the next free number of the tax number, both taken
// under the numbering lock; returns the number written.
int insertaNumerada(const QString& nif, int ndir, const QString& insert, db::Params valores) {
  db::Connection& c = db::pooled(MMain::ConexionEmpresasCopia);
  try {
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("DirCon"));
    if (!c.query("SELECT Dir_Nif FROM " + kTabla + " DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?", {nif, ndir})
             ->eof()) {
      auto rs = c.query("SELECT MAX(Dir_NDir) AS m FROM " + kTabla + " DirCon WHERE Dir_Nif = ?", {nif});
      ndir = rs->eof() || rs->value(0).isNull() ? 0 : rs->value(0).toInt() + 1;
    }
    valores[1] = ndir;
    c.execute(insert, valores);
    t.commit();
    return ndir;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, insert);
    throw;
  }
}

}  // namespace

QString clsDirConBrelt::Grabar() {
  const QString cadena = MMain::ConexionEmpresasCopia;
  Anadir = NumeroNuevo || !parties::Existe(cadena,
                                           "SELECT Dir_Nif FROM " + kTabla +
                                               " DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?",
                                           {Nif, Ndir});
  if (Nie == QLatin1String("9")) {
    Ape2.clear();
    Nombre.clear();
  }
  if (Pais.trimmed().isEmpty()) Pais = QStringLiteral("ES");
  if (PaisN.trimmed().isEmpty()) PaisN = QStringLiteral("724");
  if (Nacion.trimmed().isEmpty()) Nacion = QStringLiteral("724");
  if (TipNif.trimmed().isEmpty()) TipNif = QStringLiteral("1");
  if (TipoNum.trimmed().isEmpty()) TipoNum = QStringLiteral("NUM");
  if (Nie.trimmed().isEmpty()) Nie = Cal_Ipf(Nif, Pais);
  CalculaNombreAbreviado();
  if (!Sig.isEmpty() && Sigla.isEmpty()) SiglaDesdeSig();
  if (!Sigla.isEmpty() && Sig.isEmpty()) SigDesdeSigla();
  if (Anadir) Baja = false;
  CompruebaPersonaFisica(false);
  MiraDireccionPrincipal();
  if (NDirRep == -1) NDirRep = 0;
  if (const QString no = EscribeFila(Anadir); !no.isEmpty()) return no;
  NombreCompleto = Ape1 + " " + Ape2 + " " + Nombre;
  GrabaCodigoPostal();
  Anadir = false;
  NumeroNuevo = false;
  return {};
}

db::Record clsDirConBrelt::columnasFila() const {
  auto corta = [](const QString& s, int n) { return TorRCom::CortaTexto(s, n); };
  auto limpia = [&](const QString& s, int n) { return corta(sinComillas(s), n); };
  const QString sn[2] = {QStringLiteral("N"), QStringLiteral("S")};
  // Columns in the register's order, with their values.
  return {
      {"Dir_Nif", corta(Nif, 15)},
      {"Dir_NDir", Ndir},
      {"Dir_Nie", corta(Nie, 1)},
      {"Dir_Ape1", limpia(Ape1, 50)},
      {"Dir_Ape2", limpia(Ape2, 50)},
      {"Dir_Nom", limpia(Nombre, 50)},
      {"Dir_NAbre", limpia(Nabre, 5)},
      {"Dir_Raz", limpia(Razon, 50)},
      {"Dir_sig", corta(Sig, 2)},
      {"Dir_dom", limpia(Calle, 50)},
      {"Dir_num", corta(Numero, 4)},
      {"Dir_pis", corta(Piso, 2)},
      {"Dir_pue", corta(Puerta, 2)},
      {"Dir_esc", corta(Escalera, 2)},
      {"Dir_cpo", corta(CPostal, 5)},
      {"Dir_CPro", corta(CProv, 2)},
      {"Dir_CMun", corta(CMun, 5)},
      {"Dir_pro", limpia(Provincia, 50)},
      {"Dir_Mun", limpia(Municipio, 50)},
      {"Dir_pob", limpia(Poblacion, 50)},
      {"Dir_Pueblo", limpia(Pueblo, 50)},
      {"Dir_Pais", corta(Pais, 3)},
      {"Dir_PaisN", corta(PaisN, 3)},
      {"Dir_Nacion", corta(Nacion, 3)},
      {"Dir_LNac", corta(LNac, 50)},
      {"Dir_Web", corta(Web, 50)},
      {"Dir_Sexo", corta(Sexo, 1)},
      {"Dir_FNac", fechaParaGrabar(FecNac)},
      {"Dir_tel", corta(Telef, 9)},
      {"Dir_Movil", corta(Movil, 30)},
      {"Dir_fax", corta(Fax, 9)},
      {"Dir_TipNif", corta(TipNif, 1)},
      {"Dir_PaiR", corta(PaiRes, 2)},
      {"Dir_Zip", corta(CodZip, 10)},
      {"Dir_NifRep", corta(NifRep, 15)},
      {"Dir_NDirRep", NDirRep},
      {"Dir_nomRep", corta(NomRep, 50)},
      {"Dir_email", corta(email, 250)},
      {"Dir_Baja", sn[Baja]},
      {"Dir_FinRep", fechaParaGrabar(FinFRep)},
      {"Dir_Sigla", corta(Sigla, 5)},
      {"Dir_TipoNum", corta(TipoNum, 5)},
      {"Dir_calnum", corta(CalifNum, 5)},
      {"Dir_blq", corta(Bloque, 5)},
      {"Dir_Portal", corta(Portal, 5)},
      {"Dir_datcomple", limpia(DatComple, 50)},
      {"Dir_ConRep", limpia(ConRep, 50)},
      {"Dir_DocRep", limpia(DocRep, 50)},
      {"Dir_Prin", sn[Principal]},
      {"Dir_PF", PF},
  };
}

QString clsDirConBrelt::EscribeFila(bool insertar) {
  // The row this record loaded, deleted at another workstation meanwhile: not
  // written back.
  if (insertar && RegistroMostrado && !filaLeida_.empty() && Nif == nifLeido_ && Ndir == ndirLeido_)
    return db::textoPadreBorrado("El NIF " + Nif.trimmed() + " (dirección " + QString::number(Ndir) + ")");
  const db::Record columnas = columnasFila();
  const QString cadena = MMain::ConexionEmpresasCopia;
  // The record keeps what the row holds now (texts cut and cleaned).
  for (const CampoTexto& c : camposTexto())
    for (const auto& [col, val] : columnas)
      if (col == QLatin1String(c.columna)) this->*c.campo = val.toString();

  QStringList nombres, marcas, asignaciones;
  db::Params valores;
  for (const auto& [col, val] : columnas) {
    nombres << col;
    marcas << QStringLiteral("?");
    asignaciones << col + " = ?";
    valores << val;
  }
  const QString update = "UPDATE " + kTabla + " SET " + asignaciones.join(", ") + " WHERE Dir_Nif = ? AND Dir_NDir = ?";
  if (!insertar && RegistroMostrado && !filaLeida_.empty() && Nif == nifLeido_ && Ndir == ndirLeido_) {
    // The row this record loaded: a column that differs from what the
    // record held once loaded is written (against the row as read), unless
    // another workstation changed that same column meanwhile.
    db::Record leida, editada;
    for (const auto& [col, val] : columnas) {
      if (col == QLatin1String("Dir_Nif") || col == QLatin1String("Dir_NDir")) continue;
      if (db::sameValue(val, db::recordValue(filaMostrada_, col))) continue;
      editada.emplace_back(col, val);
      leida.emplace_back(col, db::recordValue(filaLeida_, col));
    }
    db::RecordSave r;
    try {
      r = db::saveRecord(db::pooled(cadena), {kTabla, "Dir_Nif = ? AND Dir_NDir = ?", {Nif, Ndir}}, leida, editada);
    } catch (const db::Error& e) {
      ModSQL::MuestraErrorSentencia(e, e.statement());
      throw;
    }
    r.conflicts = db::captionsOf(r.conflicts, Titulos);
    const QString no =
        ModCtrl1::TextoRechazo("El NIF " + Nif.trimmed() + " (dirección " + QString::number(Ndir) + ")", r);
    if (no.isEmpty()) {
      // Saved: the base of the next save is the row as it stands now.
      for (const auto& [col, val] : r.stored)
        for (auto& [c, v] : filaLeida_)
          if (c.compare(col, Qt::CaseInsensitive) == 0) v = val;
      filaMostrada_ = columnas;
    }
    return no;
  }
  if (!insertar) {
    parties::Ejecuta(cadena, update, valores + db::Params{Nif, Ndir});
    return {};
  }
  const QString insert = "INSERT INTO " + kTabla + " (" + nombres.join(", ") + ", Dir_M347, Revision) VALUES (" +
                         marcas.join(", ") + ", 'S', '')";
  if (NumeroNuevo) {
    // The number shown was read before the user typed the address: another
    // workstation may have saved one under it since.
    Ndir = insertaNumerada(Nif, Ndir, insert, valores);
    return {};
  }
  try {
    parties::Ejecuta(cadena, insert, valores, false);
    return {};
  } catch (const db::Error& e) {
    // Another workstation may have written the same key in the meantime.
    if (!ExisteDireccion(Nif, Ndir, QString())) {
      ModSQL::MuestraErrorSentencia(e, insert);
      throw db::Error(e.number(), e.description(), insert).withReason(e.reason());
    }
  }
  if (Ndir == 0) {
    // The same new person saved twice at once: one row, the last save wins.
    parties::Ejecuta(cadena, update, valores + db::Params{Nif, Ndir});
    return {};
  }
  // A further address numbered at the same time elsewhere.
  Ndir = insertaNumerada(Nif, Ndir, insert, valores);
  return {};
}


bool clsDirConBrelt::MiraDireccionPrincipal() {
  if (!parties::Existe(MMain::ConexionEmpresasCopia,
                       "SELECT Dir_Nif FROM " + kTabla + " DirCon WHERE Dir_Nif = ? AND Dir_Prin = 'S'", {Nif}))
    Principal = true;
  return false;
}

void clsDirConBrelt::GrabaCodigoPostal() {
  CPostal = CPostal.left(5);
  if (!esNumero(CPostal)) return;
  // A postcode is learnt once: what the office keeps for a known postcode is
  // not replaced by the last town typed.
  const QString cadena = MMain::ConexionComun;
  if (parties::Existe(cadena, QStringLiteral("SELECT cp_cod FROM cpostal WHERE cp_cod = ?"), {CPostal})) return;
  try {
    parties::Ejecuta(cadena, QStringLiteral("INSERT INTO cpostal (cp_cod, cp_mun, cp_pro) VALUES (?, ?, ?)"),
                     {CPostal, sinComillas(Poblacion).left(100), sinComillas(Provincia).left(100)}, false);
  } catch (const db::Error&) {
    // Learnt by another workstation meanwhile: nothing to add.
    if (!parties::Existe(cadena, QStringLiteral("SELECT cp_cod FROM cpostal WHERE cp_cod = ?"), {CPostal})) throw;
  }
}

// ---------------------------------------------------------------- addresses

QString clsDirConBrelt::DameNumDir(const QString& nif) {
  auto rs = parties::Consulta(MMain::ConexionEmpresa.isEmpty() ? MMain::ConexionEmpresasCopia : MMain::ConexionEmpresa,
                              "SELECT MAX(Dir_NDir) AS m FROM " + kTabla + " DirCon WHERE Dir_Nif = ?", {nif});
  if (rs->eof() || rs->value(0).isNull()) return QStringLiteral("1");
  return QString::number(rs->value(0).toLongLong() + 1);
}

QString clsDirConBrelt::BuscaDireccion(const QString& nif, QWidget* frmBase, const QString& codCli, int nDirEnv) {
  parties::PeticionDirecciones p;
  p.nif = nif;
  p.todas = false;
  p.frmBase = frmBase;
  if (!codCli.isEmpty()) p.codCli = codCli.toInt();
  p.nDirEnv = nDirEnv;
  const auto r = parties::AbreDirecciones(p);
  Principal = r.dirPrincipal;
  return r.tag;
}

void clsDirConBrelt::AbrePantaDirecciones(const QString& nif) {
  const QString cadena = MMain::ConexionEmpresa.isEmpty() ? MMain::ConexionEmpresasCopia : MMain::ConexionEmpresa;
  if (!parties::Existe(cadena, "SELECT Dir_Nif FROM " + kTabla + " DirCon WHERE Dir_Nif = ?", {nif})) return;
  parties::PeticionDirecciones p;
  p.nif = nif;
  p.todas = true;
  Principal = parties::AbreDirecciones(p).dirPrincipal;
}

bool clsDirConBrelt::ExisteDireccion(const QString& nif, int ndir, const QString& pais) {
  QString sql = "SELECT Dir_Nif FROM " + kTabla + " DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?";
  db::Params v{nif, ndir};
  if (!pais.isEmpty()) {
    sql += QStringLiteral(" AND Dir_Pais = ? AND ISNULL(Dir_Baja,'') <> 'S'");
    v << pais;
  }
  return parties::Existe(MMain::ConexionEmpresasCopia, sql, v);
}

void clsDirConBrelt::MirarDireccionTraspaso() {
  Anadir = true;
  const QString cadena = MMain::ConexionEmpresa.isEmpty() ? MMain::ConexionEmpresasCopia : MMain::ConexionEmpresa;
  auto rs = parties::Consulta(cadena, "SELECT * FROM " + kTabla + " DirCon WHERE Dir_Nif = ?", {Nif});
  if (rs->eof()) {
    Ndir = 0;
    Principal = true;
    return;
  }
  for (; !rs->eof(); rs->moveNext()) {
    if (Telef.isEmpty()) Telef = txt(*rs, "Dir_tel");
    if (Movil.isEmpty()) Movil = txt(*rs, "Dir_Movil");
    if (Poblacion.isEmpty()) Poblacion = txt(*rs, "Dir_pob");
    if (Numero.isEmpty()) Numero = txt(*rs, "Dir_num");
    if (CPostal.isEmpty()) CPostal = txt(*rs, "Dir_cpo");
    if (Piso.isEmpty()) Piso = txt(*rs, "Dir_pis");
    const QVariant dom = rs->value(QStringLiteral("Dir_dom"));
    if (!dom.isNull() && dom.toString().compare(Calle, Qt::CaseSensitive) == 0 &&
        txt(*rs, "Dir_num").right(4) == Numero.right(4)) {
      Anadir = false;
      Ndir = entero(*rs, "Dir_NDir");
      return;
    }
  }
  Ndir = DameNumDir(Nif).toInt();
}

void clsDirConBrelt::DardeBaja() {
  parties::Ejecuta(MMain::ConexionEmpresasCopia,
                   "UPDATE " + kTabla + " SET Dir_Baja = 'S' WHERE Dir_Nif = ? AND Dir_NDir = ?", {Nif, Ndir});
}

void clsDirConBrelt::DardeAlta(const QString& nif, int ndir) {
  parties::Ejecuta(MMain::ConexionEmpresasCopia,
                   "UPDATE " + kTabla + " SET Dir_Baja = 'N' WHERE Dir_Nif = ? AND Dir_NDir = ?", {nif, ndir});
}

void clsDirConBrelt::PreparaNuevaDireccion(const db::Recordset& rs) {
  Ndir = DameNumDir(txt(rs, "Dir_Nif")).toInt();
  NumeroNuevo = true;
  for (const CampoTexto& c : camposTexto()) {
    if (c.parte == Parte::persona) this->*c.campo = txt(rs, c.columna);
    else if (c.parte == Parte::direccion) (this->*c.campo).clear();
  }
  NDirRep = entero(rs, "Dir_NDirRep");
  FinFRep = fecha(rs.value(QStringLiteral("Dir_FinRep")));
  CPostal.clear();
  domicilio.clear();
  Baja = false;
  NombreCompleto = Ape1 + " " + Ape2 + " " + Nombre;
  Nie = Cal_Ipf(Nif, Pais);
}

// ---------------------------------------------------------------- tax numbers

bool clsDirConBrelt::ValNCif(QObject* txtCtl, const QString& tpai, bool msg) {
  QString t = texto(txtCtl);
  const QString antes = t;
  const bool r = ValNCif(t, tpai, msg);
  if (t != antes) pon(txtCtl, t);
  return r;
}

bool clsDirConBrelt::ValNCif(QString& t, const QString& tpai, bool msg) {
  if (NifUtil::EsNifFicticio(t.trimmed())) return !t.trimmed().contains(' ');
  if (!tpai.isEmpty() && tpai != QLatin1String("ES")) return true;
  const QChar primero = t.isEmpty() ? QChar() : t.at(0).toUpper();
  const bool prefijo = NifUtil::EsPrefijoNif(primero);
  if (prefijo || (primero >= '0' && primero <= '9')) {
    const QString cuerpo = prefijo ? t.trimmed().mid(1) : t;
    if (NifUtil::ExtraeDigitos(cuerpo).size() > 8) return true;
    const QString resultado = NifUtil::CompletaNif(prefijo ? QString(primero) : QString(), cuerpo, t);
    if (!msg) {
      t = resultado;
      return true;
    }
    if (t.toUpper() == resultado.toUpper()) return true;
    if (ModMsgBox::MuestraMensaje(QStringLiteral("Nif Erróneo. ¿Desea Calcular la letra ? "), 36) == seam::Yes) {
      t = resultado;
      return true;
    }
    return false;
  }
  // An organisation's number, or a name typed where the number goes.
  if (t.size() > 3) {
    bool digito = false;
    for (int i = 0; i < 3; ++i) digito = digito || (t.at(i) >= '0' && t.at(i) <= '9');
    if (!digito) return false;
  }
  if (NifUtil::ControlCifCorrecto(t)) return true;
  return ModMsgBox::MuestraMensaje(QStringLiteral("El Cif introducido no es válido. ¿ Desea Continuar ?"), 36) ==
         seam::Yes;
}

QString clsDirConBrelt::Cal_Ipf(const QString& midni, const QString&) { return NifUtil::TipoIdentificador(midni); }

// ---------------------------------------------------------------- provinces, municipalities, postcodes

QString clsDirConBrelt::Bus_NomProvincia(const QString& valor) {
  bool ok = false;
  const int n = valor.trimmed().toInt(&ok);
  if (!ok || n < 0 || n > 255) return {};
  // Province codes are kept as two-digit texts.
  auto rs = parties::Consulta(MMain::ConexionCOMUN, QStringLiteral("SELECT Des FROM Provincias WHERE Cod = ? OR Cod = ?"),
                              {QString::number(n).rightJustified(2, '0'), QString::number(n)});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

QString clsDirConBrelt::Bus_Provincia(QObject* codPro) {
  pon(codPro, QString(), "Tag");
  QString t = texto(codPro);
  if (t == QLatin1String("0") || t.isEmpty()) {
    parties::PeticionElegir p;
    p.sql = QStringLiteral("SELECT Cod as Provincia, Des as Descripcion FROM Provincias");
    p.cadena = MMain::ConexionCOMUN;
    p.titulo = QStringLiteral("Selección de Provincia");
    p.alineaciones = QStringLiteral("D,I");
    p.orden = 1;
    const QStringList fila = parties::AbreElegir(p);
    t = fila.value(0);
    if (t.isEmpty() || t == QLatin1String("-1")) {
      pon(codPro, QString());
      return {};
    }
    pon(codPro, t);
  }
  const QString nombre = Bus_NomProvincia(t);
  if (nombre.isEmpty()) return {};
  pon(codPro, nombre, "Tag");
  return t;
}

QString clsDirConBrelt::Bus_Municipio(QString& cPro, QObject* codMun, int tipoPan, const QString&, QObject* basu) {
  if (cPro.isEmpty() || cPro == QLatin1String("0")) return {};
  // The numeric value of the leading digits.
  QString digitos;
  for (QChar c : cPro.trimmed()) {
    if (c < '0' || c > '9') break;
    digitos += c;
  }
  const int pro = digitos.isEmpty() ? 0 : digitos.toInt();
  cPro = QString::number(pro);
  const QString t = texto(codMun);
  if (t.isEmpty() && pro <= 0 && texto(codMun, "Tag") != QLatin1String("0")) return {};
  const bool empresa = tipoPan == 6 || tipoPan == 7 || tipoPan == 8;
  // The five-digit code: province and municipality number padded with zeros.
  const QString codigoSql = db::concat({"RIGHT(" + db::concat({"'00'", "mun_cod"}) + ", 2)",
                                  "RIGHT(" + db::concat({"'000'", "mun_clave"}) + ", 3)"});
  parties::PeticionElegir p;
  p.cadena = MMain::ConexionComun;
  p.titulo = QStringLiteral("Selección de Municipio");
  p.alineaciones = QStringLiteral("D,I,D");
  p.orden = 2;
  QStringList condiciones;
  QString desde;
  const QString proTexto = QString::number(pro).rightJustified(2, '0');
  if (!empresa) {
    desde = "SELECT " + codigoSql + " as Código, mun_des as Municipio FROM Municipios";
    if (pro > 0) condiciones << "(mun_cod = " + db::quote(proTexto) + " OR mun_cod = " + db::quote(QString::number(pro)) + ")";
    if (!t.isEmpty()) {
      if (esNumero(t))
        condiciones << "LEFT(" + codigoSql + ", " + QString::number(t.size()) + ") = " + db::quote(t);
      else
        condiciones << "mun_des LIKE " + db::quote(parties::PatronLiteral(t) + "%") + parties::kEscape;
    }
  } else {
    desde = "SELECT mun_clave as Municipio, mun_clave2 as Clave2, mun_des as Descripcion FROM empresas.dbo.Municipios";
    condiciones << "(mun_cod = " + db::quote(proTexto) + " OR mun_cod = " + db::quote(QString::number(pro)) + ")";
    if (!t.isEmpty()) {
      if (esNumero(t))
        condiciones << "RIGHT(" + codigoSql + ", " + QString::number(t.size()) + ") = " + db::quote(t);
      else
        condiciones << "mun_des LIKE " + db::quote(parties::PatronLiteral(t) + "%") + parties::kEscape;
    }
  }
  p.sql = desde + (condiciones.isEmpty() ? QString() : " WHERE " + condiciones.join(" AND "));
  const QStringList fila = parties::AbreElegir(p);
  QString elegido = fila.value(0);
  if (elegido.isEmpty() || elegido == QLatin1String("-1")) {
    pon(codMun, QString());
    return {};
  }
  pon(codMun, elegido);
  if (basu && empresa) pon(basu, fila.value(1));
  QString nombre;
  if (!empresa) {
    nombre = CargaMunicipio(elegido);
  } else {
    try {
      QString sql = "SELECT mun_des FROM empresas.dbo.Municipios WHERE (mun_cod = ? OR mun_cod = ?)";
      db::Params v{proTexto, QString::number(pro)};
      if (basu && elegido == QLatin1String("0")) {
        sql += QStringLiteral(" AND mun_clave2 = ?");
        v << texto(basu);
      } else {
        sql += QStringLiteral(" AND mun_clave = ?");
        v << elegido;
      }
      auto rs = parties::Consulta(MMain::ConexionComun, sql, v);
      if (!rs->eof()) nombre = TorRCom::TextoNoNulo(rs->value(0));
    } catch (const db::Error&) {
      return {};
    }
  }
  if (esNumero(elegido) && elegido.size() > 2 && pro <= 0) cPro = elegido.left(2) + "000";
  if (nombre.isEmpty()) return {};
  pon(codMun, nombre, "Tag");
  return elegido;
}

QString clsDirConBrelt::CargaMunicipio(const QString& codMun) {
  if (codMun.size() != 5) return {};
  auto rs = parties::Consulta(MMain::ConexionComun,
                              QStringLiteral("SELECT mun_des FROM Municipios WHERE mun_cod = ? AND mun_clave = ?"),
                              {codMun.left(2), codMun.mid(2)});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

QString clsDirConBrelt::CargaMunicipioFac(const QString& codPro, const QString& codMun) {
  if (codPro.isEmpty() || codPro == QLatin1String("0")) return {};
  if (codMun.isEmpty() || codMun == QLatin1String("0") || codMun == QLatin1String("000")) return {};
  bool ok = false;
  const int pro = codPro.trimmed().toInt(&ok);
  if (!ok) return {};
  auto rs = parties::Consulta(
      MMain::ConexionComun,
      QStringLiteral("SELECT mun_des FROM empresas.dbo.Municipios WHERE (mun_cod = ? OR mun_cod = ?) AND mun_clave = ?"),
      {QString::number(pro).rightJustified(2, '0'), QString::number(pro), codMun});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

QString clsDirConBrelt::Bus_CodMun(const QString& cPro, const QString& nomMun, bool desdeFactu) {
  if (cPro.isEmpty()) return {};
  auto rs = parties::Consulta(MMain::ConexionComun,
                              QStringLiteral("SELECT mun_clave, mun_traf FROM Municipios WHERE mun_cod = ? AND mun_des = ?"),
                              {cPro, nomMun});
  if (rs->eof()) return {};
  return TorRCom::TextoNoNulo(rs->value(desdeFactu ? 1 : 0));
}

QString clsDirConBrelt::DameCodMunicipio(QString& municipio) {
  municipio.remove('\'');
  if (municipio.isEmpty()) return {};
  auto rs = parties::Consulta(MMain::ConexionComun,
                              QStringLiteral("SELECT mun_cod, mun_clave FROM Municipios WHERE mun_des = ?"), {municipio});
  if (rs->eof()) return {};
  return TorRCom::TextoNoNulo(rs->value(0)).rightJustified(2, '0') + TorRCom::TextoNoNulo(rs->value(1));
}

bool clsDirConBrelt::ComprobarCodigo(const QString&) {
  auto rs = parties::Consulta(MMain::ConexionComun, QStringLiteral("SELECT cp_mun, cp_pro FROM cpostal WHERE cp_cod = ?"),
                              {CPostal});
  if (rs->eof()) return false;
  Poblacion = TorRCom::TextoNoNulo(rs->value(0));
  Provincia = TorRCom::TextoNoNulo(rs->value(1));
  return true;
}

// ---------------------------------------------------------------- countries, residence, names

QString clsDirConBrelt::DameClavePais(const QString& codigo) {
  if (codigo.isEmpty() || codigo == QLatin1String("724")) return QStringLiteral("ES");
  auto rs = parties::Consulta(MMain::ConexionCOMUN, QStringLiteral("SELECT Clave FROM Pais WHERE Codigo = ?"), {codigo});
  const QString r = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
  return r.isEmpty() ? QStringLiteral("ES") : r;
}

QString clsDirConBrelt::DameCodigoPais(const QString& clave) {
  if (clave.isEmpty() || clave == QLatin1String("ES")) return QStringLiteral("724");
  auto rs = parties::Consulta(MMain::ConexionCOMUN, QStringLiteral("SELECT Codigo FROM Pais WHERE Clave = ?"), {clave});
  const QString r = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
  return r.isEmpty() ? QStringLiteral("724") : r;
}

QString clsDirConBrelt::TextoClaveResidencia(int clave) {
  static const char* textos[] = {"1.- Nif/Cif",
                                 "2.- Nif/Iva (Nif Operador Intracomunitario)",
                                 "3.- Pasaporte",
                                 "4.- Docum. Identificativo expedido en el país de residencia",
                                 "5.- Certificado de residencia Fiscal",
                                 "6.- Otro documento Probatorio"};
  return clave >= 1 && clave <= 6 ? QString::fromUtf8(textos[clave - 1]) : QString();
}

void clsDirConBrelt::CompruebaPersonaFisica(bool avisar) {
  if (Pais == QLatin1String("ES")) {
    PF = Nie == QLatin1String("9") ? QStringLiteral("N") : QStringLiteral("S");
    return;
  }
  if (!PF.isEmpty()) return;
  if (TipNif == QLatin1String("1") || TipNif == QLatin1String("3") || TipNif == QLatin1String("4"))
    PF = QStringLiteral("S");
  else if (TipNif == QLatin1String("2") || TipNif == QLatin1String("5") || TipNif == QLatin1String("6"))
    PF = QStringLiteral("N");
  // Inside a unit of work (a row loaded to be written again) the notice
  // waits for its end.
  if (avisar)
    db::afterWriteUnits([] {
      ModMsgBox::MuestraMensaje(QStringLiteral("Revise la coherencia de los apellidos y nombre o la Razón Social."), 64);
    });
}

void clsDirConBrelt::DescomponMeNombre() {
  const QString todo = (Ape1 + " " + Ape2 + " " + Nombre).trimmed();
  QString a1, a2, nom;
  const QChar primero = Nif.isEmpty() ? QChar('0') : Nif.at(0);
  const bool persona = QStringLiteral("0123456789XxYyZz").contains(primero);
  if (!persona) {
    a1 = todo;
  } else if (todo.contains(',')) {
    const int coma = int(todo.indexOf(','));
    const QString apellidos = todo.left(coma);
    const int blanco = int(apellidos.indexOf(' '));
    if (blanco < 0) {
      a1 = apellidos;
      a2.clear();
    } else {
      a1 = apellidos.left(blanco).trimmed();
    }
    if (blanco >= 0) a2 = apellidos.mid(a1.size() + 1).trimmed();
    nom = todo.mid(coma + 1).trimmed();
  } else if (!todo.contains(' ')) {
    a1 = todo;
  } else {
    const int blanco = int(todo.indexOf(' '));
    a1 = todo.left(blanco);
    const QString resto = todo.mid(blanco + 1).trimmed();
    const int b2 = int(resto.indexOf(' '));
    a2 = b2 < 0 ? resto : resto.left(b2);
    nom = b2 < 0 ? QString() : resto.mid(b2 + 1).trimmed();
  }
  TmpNombre = SustituyeCaracter(nom, '.', QStringLiteral(" "));
  TmpApe1 = SustituyeCaracter(a1, '.', QStringLiteral(" "));
  TmpApe2 = SustituyeCaracter(a2, '.', QStringLiteral(" "));
  NombreCompleto = TmpApe1 + " " + TmpApe2 + " " + TmpNombre;
}

QString clsDirConBrelt::SustituyeCaracter(QString texto, QChar buscado, const QString& reemplazo) {
  if (!reemplazo.isEmpty() && reemplazo.at(0) == buscado) return texto;
  if (reemplazo.isEmpty()) return texto.remove(buscado);
  return texto.replace(buscado, reemplazo.at(0));
}

void clsDirConBrelt::CalculaNombreAbreviado() {
  if (Nie == QLatin1String("9")) {
    Nabre.clear();
    return;
  }
  Nabre = Ape1.trimmed().left(2) + Ape2.trimmed().left(2) + Nombre.trimmed().left(1);
}

QString clsDirConBrelt::SiglaDeSig(const QString& sig) {
  for (const auto& c : kCalles)
    if (sig == QLatin1String(c.sig)) return QString::fromLatin1(c.sigla);
  return {};
}

QString clsDirConBrelt::SigDeSigla(const QString& sigla) {
  if (sigla == QLatin1String("CALLE")) return QStringLiteral("CL");
  for (const auto& c : kCalles)
    if (sigla == QLatin1String(c.sigla)) return QString::fromLatin1(c.sig);
  return QStringLiteral("CL");
}

void clsDirConBrelt::SiglaDesdeSig() {
  const QString s = SiglaDeSig(Sig);
  if (!s.isEmpty()) Sigla = s;
}

void clsDirConBrelt::SigDesdeSigla() { Sig = SigDeSigla(Sigla); }
