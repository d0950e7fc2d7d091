#include "parties/BancosEntidad.h"

#include "foundation/Estado.h"
#include "parties/Consultas.h"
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

void BancosEntidad::Graba(const QStringList& valores, bool nuevo) {
  db::Params v;
  QStringList marcas, sets;
  for (int i = 0; i < Columnas().size(); ++i) {
    v << (i == 0 ? valores.value(0).trimmed() : valores.value(i));
    marcas << "?";
    if (i > 0) sets << Columnas()[i] + " = ?";
  }
  if (nuevo) {
    Ejecuta(MMain::ConexionEmpresas,
            "INSERT INTO bancos (" + Columnas().join(",") + ") VALUES (" + marcas.join(",") + ")", v);
  } else {
    db::Params u = v.mid(1);
    u << v.first();
    Ejecuta(MMain::ConexionEmpresas, "UPDATE bancos SET " + sets.join(",") + " WHERE ban_cod = ?", u);
  }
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
