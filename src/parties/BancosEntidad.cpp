#include "parties/BancosEntidad.h"

#include "foundation/Estado.h"
#include "db/RecordSave.h"
#include "foundation/ModSQL.h"
#include "parties/Consultas.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/dialogs/ModMsgBox.h"

namespace parties {

namespace {
constexpr int kPregunta = 32, kSiNo = 4, kSi = 6;
}

const QStringList& BancosEntidad::Columnas() {
  static const QStringList c{"ban_cod", "ban_nom", "Ban_dir", "ban_ofi", "ban_pob", "ban_cpo"};
  return c;
}

std::optional<QStringList> BancosEntidad::Busca(const QString& codigo) {
  auto rs = Consulta(MMain::ConexionEmpresas, "SELECT " + Columnas().join(",") + " FROM Bancos WHERE ban_cod = ?",
                     {codigo.trimmed()});
  if (rs->eof()) return std::nullopt;
  QStringList r;
  for (int i = 0; i < Columnas().size(); ++i) r << (rs->value(i).isNull() ? QString() : rs->value(i).toString());
  return r;
}

QString BancosEntidad::Graba(const QStringList& valores, const QStringList* leidos) {
  const QString codigo = valores.value(0).trimmed();
  if (!leidos) {
    db::Params v;
    QStringList marcas;
    for (int i = 0; i < Columnas().size(); ++i) {
      v << (i == 0 ? codigo : valores.value(i));
      marcas << "?";
    }
    Ejecuta(MMain::ConexionEmpresas,
            "INSERT INTO bancos (" + Columnas().join(",") + ") VALUES (" + marcas.join(",") + ")", v);
    return {};
  }
  db::Record leida, editada;
  for (int i = 1; i < Columnas().size(); ++i) {
    leida.emplace_back(Columnas()[i], leidos->value(i));
    editada.emplace_back(Columnas()[i], valores.value(i));
  }
  db::RecordSave r;
  try {
    r = db::saveRecord(db::pooled(MMain::ConexionEmpresas), {"Bancos", "ban_cod = ?", {codigo}}, leida, editada);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    throw;
  }
  // The fields as the window captions them.
  r.conflicts = db::captionsOf(r.conflicts, {{QStringLiteral("ban_nom"), QStringLiteral("Nombre")},
                                           {QStringLiteral("Ban_dir"), QStringLiteral("Dirección")},
                                           {QStringLiteral("ban_ofi"), QStringLiteral("Oficina")},
                                           {QStringLiteral("ban_pob"), QStringLiteral("Población")},
                                           {QStringLiteral("ban_cpo"), QStringLiteral("Cód. Postal")}});
  return ModCtrl1::TextoRechazo("El banco " + codigo, r);
}

bool BancosEntidad::Borra(const QString& codigo) {
  if (ModMsgBox::MuestraMensaje(QStringLiteral("¿ Está seguro de borrar el Banco Actual ?"), kPregunta + kSiNo) !=
      kSi)
    return false;
  if (Existe(MMain::ConexionEmpresa, "SELECT cli_cod FROM Clientes WHERE cli_ban = ?", {codigo.trimmed()}) &&
      ModMsgBox::MuestraMensaje(QStringLiteral(" El Banco está asignado a un Cliente. ¿ Lo Borramos ? "),
                                kPregunta + kSiNo) != kSi)
    return false;
  Ejecuta(MMain::ConexionEmpresas, "DELETE FROM Bancos WHERE ban_cod = ?", {codigo.trimmed()});
  return true;
}

}  // namespace parties
