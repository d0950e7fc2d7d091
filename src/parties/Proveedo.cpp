#include "parties/Proveedo.h"

#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "seam/MessageSeam.h"
#include "ui/binding/ModCtrl1.h"

namespace Proveedo {

namespace {
const QString kIdentidad = QStringLiteral("Cli_RegId");
}  // namespace

const std::vector<std::pair<QString, QString>>& TablasQueRechazanBorrarProveedor() {
  static const std::vector<std::pair<QString, QString>> t = {{QStringLiteral("CabAlbP"), QStringLiteral("cli_cod")}};
  return t;
}

const std::vector<std::pair<QString, QString>>& TablasDelProveedor() {
  static const std::vector<std::pair<QString, QString>> t = {{QStringLiteral("NotProv"), QStringLiteral("cli_cod")}};
  return t;
}

namespace {

// Why the supplier may not be deleted: its first delivery note; empty when none names it.
QString MotivoNoBorrar(db::Connection& c, std::int32_t codigo) {
  auto rs = c.query("SELECT Alb_cod FROM CabAlbP WHERE cli_cod = ? ORDER BY Ejer, Alb_cod", {codigo});
  if (rs->eof()) return {};
  return QString::fromUtf8("El Proveedor no se puede borrar. Forma parte del Albarán Nº: ") +
         TorRCom::TextoNoNulo(rs->value(0));
}

}  // namespace

bool BorraProv(std::int32_t codigoTest, std::int32_t codigoBorrar, db::Connection& c, bool preguntar,
               const db::Record& leido) {
  if (codigoTest == 1) {
    seam::message(QString::fromUtf8("El Proveedor Nº: 1. No se puede borrar"), 64);
    return false;
  }
  if (preguntar &&
      seam::message(QString::fromUtf8(" ¿ Está seguro de Borrar el Proveedor Actual ? "), 4 + 32 + 256) != seam::Yes)
    return false;
  try {
    QString motivo = MotivoNoBorrar(c, codigoTest);
    if (motivo.isEmpty()) {
      db::Transaction t(c);
      // The supplier's row first, by the identity read, as a note written
      // under it holds it; then asked again: a note stored meanwhile keeps
      // the supplier. A supplier gone meanwhile, or another one under the
      // code now, is not deleted.
      const db::RecordDeletion d = db::deleteRecord(
          c,
          {QStringLiteral("Proveedo"), QStringLiteral("cli_cod = ?"), {codigoBorrar}, QStringLiteral("cli_cod"),
           QStringLiteral("El proveedor ") + QString::number(codigoBorrar), leido},
          [&] {
            QString no = MotivoNoBorrar(c, codigoTest);
            if (no.isEmpty() && codigoBorrar != codigoTest) no = MotivoNoBorrar(c, codigoBorrar);
            if (!no.isEmpty()) return no;
            for (const auto& [tabla, columna] : TablasDelProveedor())
              c.execute("DELETE FROM " + tabla + " WHERE " + columna + " = ?", {codigoBorrar});
            return QString();
          });
      motivo = d.refusal;
      if (d) t.commit();
    }
    if (!motivo.isEmpty()) {
      seam::message(motivo, 64);
      return false;
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  return true;
}

std::int32_t SiguienteCodigo(db::Connection& c) {
  auto rs = c.query("SELECT MAX(cli_cod) FROM Proveedo");
  return (rs->eof() || rs->value(0).isNull()) ? 1 : rs->value(0).toInt() + 1;
}

std::int32_t PrimerCodigoLibre(db::Connection& c) {
  auto rs = c.query("SELECT MIN(P.cli_cod) + 1 FROM Proveedo P WHERE NOT EXISTS "
                    "(SELECT 1 FROM Proveedo Q WHERE Q.cli_cod = P.cli_cod + 1)");
  return (rs->eof() || rs->value(0).isNull()) ? 0 : rs->value(0).toInt();
}

std::int32_t Navega(db::Connection& c, std::int32_t actual, bool adelante) {
  auto rs = c.query(adelante ? "SELECT MIN(cli_cod) FROM Proveedo WHERE cli_cod > ?"
                             : "SELECT MAX(cli_cod) FROM Proveedo WHERE cli_cod < ?",
                    {actual});
  if (rs->eof() || rs->value(0).isNull()) {
    seam::message(adelante ? QStringLiteral("LLegamos al último registro.") : QStringLiteral("LLegamos al primer Registro."),
                  64);
    return 0;
  }
  return rs->value(0).toInt();
}

const QStringList& Columnas() {
  static const QStringList c{"Cli_cod", "Cli_Nif", "Cli_NDirCli", "Cli_NDirEnv", "Cli_PCon", "Cli_ban",  "Cli_cta",
                             "Cli_tar", "Cli_dto", "Cli_Ret",     "Cli_ser",     "Cli_sec",  "Cli_ccta", "Cli_rec",
                             "Cli_TIVA"};
  return c;
}

namespace {
bool esNumero(const QString& col) {
  static const QStringList n{"Cli_cod", "Cli_NDirCli", "Cli_NDirEnv", "Cli_tar", "Cli_dto", "Cli_Ret"};
  return n.contains(col);
}
}  // namespace

QMap<QString, QString> Lee(db::Connection& c, std::int32_t codigo) {
  QMap<QString, QString> r;
  auto rs = c.query("SELECT " + Columnas().join(',') + ", " + kIdentidad + " FROM Proveedo WHERE cli_cod = ?", {codigo});
  if (rs->eof()) return r;
  for (int i = 0; i < Columnas().size(); ++i) r.insert(Columnas()[i], TorRCom::TextoNoNulo(rs->value(i)));
  // Its identity, for the save: another supplier made under the code since is not this one.
  r.insert(kIdentidad, TorRCom::TextoNoNulo(rs->value(kIdentidad)));
  return r;
}

namespace {
QVariant valorColumna(const QString& col, const QString& texto) {
  const QString t = texto.trimmed();
  if (esNumero(col)) return QVariant(t.isEmpty() ? 0.0 : QString(t).replace(',', '.').toDouble());
  return QVariant(texto);
}
}  // namespace

QString Graba(db::Connection& c, const QMap<QString, QString>& v, bool alta, const QMap<QString, QString>& leidos,
              const std::vector<std::pair<QString, QString>>& titulos) {
  if (alta) {
    db::Params p;
    for (const QString& col : Columnas()) p << valorColumna(col, v.value(col));
    c.execute("INSERT INTO Proveedo (" + Columnas().join(',') +
                  ", EmpCon, CtaPro, CtaGtos, CtaTasas, CtaRet, ClaRet) VALUES (?" +
                  QString(",?").repeated(Columnas().size() - 1) + ", 0, '', '', '', '', '')",
              p);
    return {};
  }
  db::Record leida, editada;
  for (const QString& col : Columnas()) {
    if (col == QLatin1String("Cli_cod")) continue;
    editada.emplace_back(col, valorColumna(col, v.value(col)));
    if (!leidos.isEmpty()) leida.emplace_back(col, valorColumna(col, leidos.value(col)));
  }
  if (leidos.contains(kIdentidad)) leida.emplace_back(kIdentidad, leidos.value(kIdentidad));
  const QString codigo = v.value("Cli_cod").trimmed();
  db::RecordSave r = db::saveRecord(c, {"Proveedo", "cli_cod = ?", {codigo.toInt()}}, leida, editada);
  r.conflicts = db::captionsOf(r.conflicts, titulos);
  return ModCtrl1::TextoRechazo("El proveedor " + codigo, r);
}

QString LeeNotas(db::Connection& c, std::int32_t codigo) {
  auto rs = c.query("SELECT Cli_cod, Notas FROM NotProv WHERE cli_cod = ?", {codigo});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(1));
}

QString GrabaNotas(db::Connection& c, std::int32_t codigo, const QString& notas, const QString* leidas,
                   const db::Record& proveedor) {
  return parties::GrabaNotas(c, QStringLiteral("NotProv"), QStringLiteral("cli_cod"), codigo, notas, leidas,
                             "El texto de las notas del proveedor " + QString::number(codigo), proveedor);
}

QString ProveedorConDireccion(db::Connection& c, const QString& nif, int ndir) {
  auto rs = c.query("SELECT " + ComunF::NombreCompletoSql("Nombre", "DirCon") + " FROM Proveedo " +
                        ComunF::JoinDirConSql("DirCon", "P") +
                        "WHERE Proveedo.Cli_Nif = ? AND Proveedo.Cli_NDirCli = ? ORDER BY Proveedo.cli_cod",
                    {nif, ndir});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

}  // namespace Proveedo
