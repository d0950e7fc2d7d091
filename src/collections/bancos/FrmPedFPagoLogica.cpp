#include "collections/bancos/FrmPedFPagoLogica.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "ui/dialogs/ModMsgBox.h"

namespace collections {

std::function<QStringList()>& BancosEmpresaAbono() {
  static std::function<QStringList()> f;
  return f;
}

namespace FrmPedFPagoLogica {

std::int32_t NumeroEntrada(const QString& entrada) {
  const int guion = entrada.indexOf(QLatin1Char('-'));
  return (guion < 0 ? entrada : entrada.left(guion)).trimmed().toInt();
}

int EntradaInicial(const QStringList& entradas, std::int32_t banco) {
  if (entradas.isEmpty()) return -1;
  int elegida = 0;
  // The whole number, so that banks of three digits are found too.
  if (banco > 0)
    for (int i = 0; i < entradas.size(); ++i)
      if (NumeroEntrada(entradas[i]) == banco) elegida = i;
  return elegida;
}

bool Elige(const QStringList& entradas, int indice, std::int32_t& banco) {
  if (indice < 0 || indice >= entradas.size()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar un banco de abono."), 64);
    return false;
  }
  banco = NumeroEntrada(entradas[indice]);
  return true;
}

bool Acepta(const QStringList& entradas, int indice, std::int32_t nfac, const QString& serie,
            std::int32_t ejercicio, std::int32_t& banco) {
  if (!Elige(entradas, indice, banco)) return false;
  MMain::ConexionBDEmpresa().execute(
      QStringLiteral("UPDATE CabFac set Fac_ban = ? Where fac_cod = ? And serie = ? And ejer = ?"),
      {banco, nfac, serie, ejercicio});
  return true;
}

}  // namespace FrmPedFPagoLogica
}  // namespace collections
