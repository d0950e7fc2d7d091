// The case-file routines of ComunF12: deletion and purge, client look-ups,
// the document-manager folders, the tax forms' text files and the stock
// delivery note.

#include "db/Database.h"

#include "files/Escritura.h"
#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"
#include "process/Identidad.h"
#include "seam/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <optional>

namespace ComunF12 {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The code as a number; nullopt for a text that is none.
std::optional<qint64> codigoCliente(const QString& codigo) {
  bool ok = false;
  const qint64 n = codigo.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}
}  // namespace

db::ParentRecord PadreExpediente(std::int32_t numero) {
  return {QStringLiteral("Expedien"), QStringLiteral("Exp_num = ?"), {numero}, QStringLiteral("Exp_num"),
          u("El expediente ") + QString::number(numero)};
}

db::ParentRecord PadreCliente(qint64 codigo) {
  return {QStringLiteral("Clientes"), QStringLiteral("Cli_cod = ?"), {codigo}, QStringLiteral("Cli_cod"),
          u("El cliente ") + QString::number(codigo)};
}

db::Record IdentidadExpediente(db::Connection& c, std::int32_t numero) {
  return db::readParent(c, PadreExpediente(numero)).read;
}

db::Record IdentidadCliente(db::Connection& c, qint64 codigo) {
  return db::readParent(c, PadreCliente(codigo)).read;
}

db::ParentRecord PadreExpediente(std::int32_t numero, const db::Record& leido) {
  db::ParentRecord p = PadreExpediente(numero);
  p.read = leido;
  return p;
}

std::int32_t ExpedienteRenumerado(db::Connection& c, std::int32_t numero, const db::Record& leido) {
  // Renumbering keeps a case file's identity: where it is known, the case
  // file is the one that carries it.
  if (const QVariant id = db::recordValue(leido, QStringLiteral("Exp_RegId")); id.isValid()) {
    if (id.isNull()) return 0;
    auto rs = c.query(QStringLiteral("SELECT Exp_num FROM Expedien WHERE Exp_RegId = ? AND Exp_num <> ?"), {id, numero});
    return rs->eof() ? 0 : rs->value(0).toInt();
  }
  db::Record como;
  for (const char* col : {"Exp_cli", "Exp_ini", "Exp_ref", "Exp_ges"})
    for (const auto& [nombre, valor] : leido)
      if (nombre.compare(QLatin1String(col), Qt::CaseInsensitive) == 0) como.emplace_back(nombre, valor);
  if (como.empty()) return 0;
  QStringList columnas;
  for (const auto& [nombre, valor] : como) columnas << nombre;
  const QVariant cliente = db::recordValue(como, QStringLiteral("Exp_cli"));
  const bool porCliente = cliente.isValid() && !cliente.isNull();
  auto rs = c.query("SELECT Exp_num, " + columnas.join(", ") + " FROM Expedien WHERE Exp_num <> ?" +
                        (porCliente ? QStringLiteral(" AND Exp_cli = ?") : QString()),
                    porCliente ? db::Params{numero, cliente} : db::Params{numero});
  std::int32_t hallado = 0;
  for (; !rs->eof(); rs->moveNext()) {
    bool igual = true;
    for (int i = 0; igual && i < int(como.size()); ++i) igual = db::sameValue(rs->value(i + 1), como[std::size_t(i)].second);
    if (!igual) continue;
    if (hallado != 0) return 0;
    hallado = rs->value(0).toInt();
  }
  return hallado;
}

db::ParentRecord PadreCliente(qint64 codigo, const db::Record& leido) {
  db::ParentRecord p = PadreCliente(codigo);
  p.read = leido;
  return p;
}

const std::vector<TablaNumeroExpediente>& TablasConNumeroExpediente() {
  static const std::vector<TablaNumeroExpediente> t = {
      {"Expedien", "Exp_num", true},
      // What belongs to the case file: its lines, notes, documents and
      // requests, transport cards and visas with their vehicles (the
      // documents with the purge's own step texts).
      {"LinExp", "Exp_num", true},
      {"Notas", "Exp_num", true},
      {"DocBaja", "Baja_Exp", true, u("Borrando Gestión Baja ")},
      {"DocDupli", "Dup_Exp", true, u("Borrando Gestión Duplicado de Documentos ")},
      {"DocMat", "Mat_Exp", true, u("Borrando Gestión Matriculación ")},
      {"DocPro", "Pro_Exp", true, u("Borrando Gestión Prorroga de Documentos")},
      {"DocTrans", "Trans_Exp", true, u("Borrando Gestión Transferencia ")},
      {"DocSolDat", "Sol_Exp", true},
      {"DocVar", "Var_NExp", true},
      {"DocTramites", "Expediente", true},
      {"Transpor1", "exp_num", true},
      {"Visado", "Exp_num", true},
      {"RelVeh", "Exp_num", true},
      // What outlives it: the cash rows, payments on account, invoices and
      // their lines, the vehicle's link and the traffic fees.
      {"Caja", "Caj_Exp", false},        {"CajaEmp", "CEm_Exp", false},     {"Entregas", "Ent_Exp", false},
      {"CabFac", "Fac_Exp", false},      {"LinFac", "Lin_exp", false},      {"Referen", "Ref_Exp", false},
      {"FicTasas", "Fic_Expe", false},
  };
  return t;
}

const std::vector<ColumnaTasa>& ColumnasTasa() {
  static const std::vector<ColumnaTasa> c = {
      {"DocMat", "Mat_Tasa", "Mat_Exp", "Mat_Ref"},
      {"DocBaja", "Baja_Tasa", "Baja_Exp", "Baja_Ref"},
      {"DocTrans", "Trans_Tasa", "Trans_Exp", "Trans_Ref"},
      {"DocTrans", "Trans_TNot", "Trans_Exp", "Trans_Ref"},
      {"DocTrans", "Trans_TCmbSer", "Trans_Exp", "Trans_Ref"},
      {"DocSolDat", "Sol_Tasa", "Sol_Exp", ""},
      {"DocTramites", "Tasa", "Expediente", "TipoTramite"},
  };
  return c;
}

namespace {
QString compacto(const QString& hex) {
  return QString::fromLatin1(
      QByteArray::fromHex(hex.toLatin1()).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
QString hexadecimal(const QString& id) {
  const auto r = QByteArray::fromBase64Encoding(id.toLatin1(), QByteArray::Base64UrlEncoding |
                                                                   QByteArray::AbortOnBase64DecodingErrors);
  return r && r.decoded.size() == 16 ? QString::fromLatin1(r.decoded.toHex()) : QString();
}
}  // namespace

QString TitularTasaActual() {
  return GuardaMantenimiento::ProcesoActual() + QLatin1Char('@') + compacto(identidad::IdEjecucion()) +
         QLatin1Char('@') + compacto(identidad::IdEquipo());
}

TitularTasa LeeTitularTasa(const QString& titular) {
  const QStringList partes = titular.trimmed().split(QLatin1Char('@'));
  if (partes.size() >= 3) {
    const QString ejecucion = hexadecimal(partes[partes.size() - 2]), equipo = hexadecimal(partes.last());
    if (!ejecucion.isEmpty() && !equipo.isEmpty())
      return {partes.mid(0, partes.size() - 2).join(QLatin1Char('@')).trimmed(), ejecucion, equipo};
  }
  return {titular.section(QLatin1Char('@'), 0, 0).trimmed(), {}, {}};
}

void LiberaTasasExpedientes(db::Connection& conexion, const QString& condicion, const db::Params& valores) {
  conexion.execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL WHERE Fic_Expe <> 0 AND Fic_Expe " + condicion,
                   valores);
}

namespace {
// Before the purge deletes the documents of `tabla` whose case file is gone:
// each fee such a document names that its gone case file holds goes back to
// the stock (the fee numbers compared without the blanks around them).
void LiberaTasasHuerfanas(db::Connection& conexion, const QString& tabla) {
  for (const ColumnaTasa& c : ColumnasTasa()) {
    if (tabla.compare(QLatin1String(c.tabla), Qt::CaseInsensitive) != 0) continue;
    const QString exp = QString::fromLatin1(c.expediente), col = QString::fromLatin1(c.columna);
    conexion.execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL WHERE Fic_Expe <> 0 AND EXISTS (SELECT 1 "
                     "FROM " + tabla + " d WHERE d." + exp + " = FicTasas.Fic_Expe AND TRIM(d." + col +
                     ") = TRIM(FicTasas.Fic_Tasa) AND NOT EXISTS (SELECT 1 FROM Expedien x WHERE x.Exp_num = d." +
                     exp + "))");
  }
}
}  // namespace

void QuitaDeLosExpedientes(db::Connection& conexion, const QString& condicion, const db::Params& valores) {
  for (const TablaNumeroExpediente& x : TablasConNumeroExpediente()) {
    if (x.tabla == QLatin1String("Expedien")) continue;
    if (x.tabla == QLatin1String("FicTasas"))
      LiberaTasasExpedientes(conexion, condicion, valores);
    else if (x.propia)
      conexion.execute("DELETE FROM " + x.tabla + " WHERE " + x.columna + " " + condicion, valores);
    else
      conexion.execute("UPDATE " + x.tabla + " SET " + x.columna + " = " +
                           (x.tabla == QLatin1String("Referen") ? QStringLiteral("NULL") : QStringLiteral("0")) +
                           " WHERE " + x.columna + " " + condicion,
                       valores);
  }
}

bool BorraExpediente(db::Connection& conexion, std::int32_t numero, const db::Record& leido) {
  if (numero == 0) return false;
  // question icon, Yes and No, No preselected
  if (seam::message(u("¿Desea Borrar el Expediente Actual?"), 4 + 32 + 256, MMain::TituloAplicacion) != seam::Yes)
    return false;
  const QString tipo = MMain::TipoExpediente == QLatin1String("G") ? QStringLiteral("ISNULL(exp_tipoe,'') <> 'A'")
                                                                     : QStringLiteral("exp_tipoe = 'A'");
  // The case file, what belongs to it and its number on what outlives it go
  // together.
  db::NestedTransaction t(conexion);
  // Under the notes' lock, as their save takes it: notes being saved at
  // another workstation are written before the case file goes, and go with it.
  conexion.lockNumbering(QStringLiteral("Notas"));
  // A case file of the other kind under the number is never deleted here.
  const bool deOtraClase =
      !conexion.query("SELECT 1 FROM Expedien WHERE Exp_num = ? AND NOT (" + tipo + ")", {numero})->eof();
  if (!leido.empty() && !deOtraClase) {
    // Held by the identity read: another case file made under the number
    // since stays, with everything under it.
    const db::RecordDeletion d = db::deleteRecord(conexion, PadreExpediente(numero, leido), [&] {
      QuitaDeLosExpedientes(conexion, QStringLiteral("= ?"), {numero});
      return QString();
    });
    if (!d) {
      t.rollback();
      seam::message(d.refusal, 16, MMain::TituloAplicacion);
      return false;
    }
  }
  PurgaDocumentosHuerfanos(conexion);
  t.commit();
  return true;
}

bool BorraExpediente(std::int32_t numero, const db::Record& leido) {
  return BorraExpediente(MMain::ConexionBDEmpresa(), numero, leido);
}

void PurgaDocumentosHuerfanos(db::Connection& conexion) {
  for (const TablaNumeroExpediente& x : TablasConNumeroExpediente()) {
    if (!x.propia || x.tabla == QLatin1String("Expedien")) continue;
    const QString col = x.tabla + "." + x.columna;
    db::NestedTransaction paso(conexion);
    try {
      LiberaTasasHuerfanas(conexion, x.tabla);
      conexion.execute("DELETE FROM " + x.tabla + " WHERE (" + col + " IN (SELECT " + col + " FROM " + x.tabla +
                       " LEFT JOIN expedien ON " + col + " = expedien.Exp_num WHERE expedien.Exp_num IS NULL))");
      paso.commit();
    } catch (const db::Error& e) {
      paso.rollback();  // only this step; the purge goes on
      // The purge runs inside the case-file deletion's unit of work: the
      // step's error is told once that unit has ended.
      const QString texto = (x.purga.isEmpty() ? u("Borrando ") + x.tabla + " " : x.purga) + "Error: " +
                            QString::number(e.number()) + "\r\n" + db::UserText(e);
      db::afterWriteUnits([texto] { seam::message(texto, 64, MMain::TituloAplicacion); });
    }
  }
}

void PurgaDocumentosHuerfanos() { PurgaDocumentosHuerfanos(MMain::ConexionBDEmpresa()); }

QString NifCliente(db::Connection& conexion, const QString& codigo) {
  const auto n = codigoCliente(codigo);
  if (!n) return {};
  auto rs = conexion.query(QStringLiteral("SELECT Cli_nif FROM Clientes WHERE Cli_Cod = ?"), {*n});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

QString NifCliente(const QString& codigo) { return NifCliente(MMain::ConexionBDEmpresa(), codigo); }

QString NombreCliente(db::Connection& conexion, const QString& codigo) {
  const auto n = codigoCliente(codigo);
  if (!n) return {};
  auto rs = conexion.query(ComunF::ClienteSql(QStringLiteral("cli_cod = ?")), {*n});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value("Cli_Nom"));
}

QString NombreCliente(const QString& codigo) { return NombreCliente(MMain::ConexionBDEmpresa(), codigo); }

// ---- folders ---------------------------------------------------------------------

QString ParteCarpeta(const QString& texto) {
  QString r = texto;
  r.replace(QStringLiteral(".."), QStringLiteral("_"));
  for (QChar& ch : r)
    if (ch.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(ch)) ch = QLatin1Char('_');
  return r;
}

QString CarpetaColaborador(const QString& cifEmpresa, const QString& nifColaborador) {
  const QString base = paths::local(MMain::RutaInf);
  return paths::findNoCase(paths::findNoCase(paths::findNoCase(paths::findNoCase(base, QStringLiteral("TnDoc")),
                                                                 ParteCarpeta(cifEmpresa.trimmed())),
                                             QStringLiteral("Privado")),
                           ParteCarpeta(nifColaborador.trimmed()));
}

QString NombreCarpetaExpediente(std::int32_t numero, const QString& descripcion, const QString& matricula,
                                const QString& nombreCliente) {
  bool numerica = false;
  const double valor = matricula.trimmed().toDouble(&numerica);
  QString s = QString::number(numero) + " " + ParteCarpeta(descripcion) + " - ";
  if (!(numerica && valor == 0)) s += ParteCarpeta(matricula) + " - ";
  return s + ParteCarpeta(nombreCliente);
}

void RenombraCarpetasMatricula(db::Connection& conexion, const QString& antigua, const QString& nueva) {
  auto rs = conexion.query(QStringLiteral("SELECT Exp_Num, Exp_des, Exp_age, Exp_Cli FROM Expedien WHERE Exp_Ref = ?"),
                           {nueva});
  for (; !rs->eof(); rs->moveNext()) {
    const std::int32_t numero = rs->value("Exp_Num").toInt();
    const QString des = TorRCom::TextoNoNulo(rs->value("Exp_des"));
    const qint64 age = rs->value("Exp_age").toLongLong(), cli = rs->value("Exp_Cli").toLongLong();
    const QString nif = age > 0 ? NifCliente(conexion, QString::number(age)).trimmed() : QString();
    const QString nombre = cli > 0 ? NombreCliente(conexion, QString::number(cli)) : QString();
    if (nif.isEmpty()) continue;
    const QString carpeta = CarpetaColaborador(MMain::CifEmpresa, nif);
    const QString vieja = paths::findNoCase(carpeta, NombreCarpetaExpediente(numero, des, antigua, nombre));
    const QString nuevaRuta = paths::join(carpeta, NombreCarpetaExpediente(numero, des, nueva, nombre));
    if (!QFileInfo(vieja).isDir()) continue;  // no folder: nothing to rename
    QDir().rename(vieja, nuevaRuta);
  }
}

void RenombraCarpetasMatricula(const QString& antigua, const QString& nueva) {
  RenombraCarpetasMatricula(MMain::ConexionBDEmpresa(), antigua, nueva);
}

bool ExpedienteTieneDocumentos(const QString& cifEmpresa, const QString& nifColaborador, const QString& numero) {
  const QDir f(CarpetaColaborador(cifEmpresa, nifColaborador));
  if (!f.exists()) return false;
  // The number and the blank that follows it: case file 12 is not 123.
  const QString x = numero.trimmed().toUpper();
  for (const QString& sub : f.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString n = sub.toUpper();
    if (n != x && !n.startsWith(x + QLatin1Char(' '))) continue;
    if (!QDir(f.filePath(sub)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
             .isEmpty())
      return true;
  }
  return false;
}

// ---- text files --------------------------------------------------------------------

void CreaFicheroVacio(const QString& ruta) {
  const QString r = paths::local(ruta);
  if (QFileInfo::exists(r)) QFile::remove(r);
  try {
    ficheros::Anade(r, {}, ficheros::Anadido::CreaSiFalta);
  } catch (const ficheros::Error& e) {
    throw ErrorFichero(75, e.texto());
  }
}

void AnadeTextoFichero(const QString& ruta, const QString& texto) {
  const QString r = paths::local(ruta);
  if (!QFileInfo(r).isFile()) throw ErrorFichero(53, u("No se encontró el archivo: ") + ruta);
  try {
    ficheros::Anade(r, ansi::encode(texto), ficheros::Anadido::SiExiste);
  } catch (const ficheros::Error& e) {
    throw ErrorFichero(61, e.texto());
  }
}

// ---- stock delivery note -------------------------------------------------------------

void GeneraAlbaranStock(db::Connection& conexion, std::uint8_t tarifa) {
  if (tarifa != 1 && tarifa != 2) throw std::invalid_argument("GeneraAlbaranStock: tarifa 1 o 2");
  const QString precio = "Con_imp" + QString::number(tarifa);
  const QString stock = QStringLiteral(" FROM Conceptos WHERE Con_per = 'K'");
  db::NestedTransaction t(conexion);
  if (conexion.query("SELECT COUNT(*)" + stock)->value(0).toLongLong() > std::numeric_limits<std::int16_t>::max())
    throw std::overflow_error("GeneraAlbaranStock: más de 32767 líneas");
  // One line per stock concept in code order, numbered from 1, written by
  // the engine in one statement: a missing description goes as an empty
  // text, a missing price or VAT as 0.
  conexion.execute("INSERT INTO LinAlbP (Ejer, Alb_tipo, Alb_cod, Alb_lin, Con_cod, Alb_can, Alb_des, alb_Bas, "
                   "alb_dto, alb_iva, alb_rec, alb_tli, alb_sup) "
                   "SELECT ?, 'A', 1, ROW_NUMBER() OVER (ORDER BY Con_Cod), Con_Cod, 0, COALESCE(con_des, ''), "
                   "CAST(COALESCE(" + precio + ", 0) AS FLOAT), 0, CAST(COALESCE(con_iva, 0) AS FLOAT), 0, 0, 0" +
                       stock + " ORDER BY Con_Cod",
                   {MMain::Ejercicio.toInt()});
  t.commit();
}

void GeneraAlbaranStock(std::uint8_t tarifa) { GeneraAlbaranStock(MMain::ConexionBDEmpresa(), tarifa); }

}  // namespace ComunF12
