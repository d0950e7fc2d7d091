#include "parties/CliTipo.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

namespace parties {

namespace {
constexpr int kCritico = 16, kPregunta = 32, kInformacion = 64, kSiNo = 4, kSi = 6;
}

std::vector<CliTipo::Tipo> CliTipo::Lista() {
  std::vector<Tipo> r;
  auto rs = Consulta(MMain::ConexionEmpresa, "SELECT CliT_Cod,CliT_Des FROM CliTipo ORDER BY CliT_Cod");
  for (; !rs->eof(); rs->moveNext()) r.push_back({rs->value(0).toInt(), rs->value(1).toString()});
  return r;
}

std::int32_t CliTipo::SiguienteCodigo() {
  auto rs = Consulta(MMain::ConexionEmpresa, "SELECT MAX(clit_Cod) FROM clitipo");
  return rs->eof() || rs->value(0).isNull() ? 1 : rs->value(0).toInt() + 1;
}

CliTipo::Fallo CliTipo::Valida(int campo, const QString& cod, const QString& des, bool anadiendo,
                               const std::vector<Tipo>& lista) {
  if (campo == 0 || campo == 1) {
    const QString c = cod.trimmed();
    if (c.isEmpty() || c.toInt() == 0) return FalloCodigo;
    if (anadiendo) {
      for (const Tipo& t : lista)
        if (t.cod == c.toInt()) {
          ModMsgBox::MuestraMensaje(" El Código: " + c + "  Ya Existe. Imposible añadir.", kCritico);
          return FalloCodigo;
        }
    }
  }
  if ((campo == 0 || campo == 2) && des.trimmed().isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral(" La descripción del Tipo de Colaborador no puede quedar en blanco"),
                              kCritico);
    return FalloDescripcion;
  }
  return Ninguno;
}

bool CliTipo::Graba(const QString& cod, const QString& des, bool anadiendo, const QString& leida) {
  db::RecordSave r;
  try {
    if (anadiendo) {
      db::pooled(MMain::ConexionEmpresa)
          .execute("INSERT INTO clitipo (CliT_Cod, CliT_Des) VALUES (?, ?)", {cod.trimmed().toInt(), des});
      return true;
    }
    db::Record antes;
    if (!leida.isNull()) antes = {{QStringLiteral("CliT_Des"), leida}};
    r = db::saveRecord(db::pooled(MMain::ConexionEmpresa), {"clitipo", "CliT_Cod = ?", {cod.trimmed().toInt()}},
                       antes, {{QStringLiteral("CliT_Des"), des}});
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), kCritico);
    return false;
  }
  r.conflicts = db::captionsOf(r.conflicts, {{QStringLiteral("CliT_Des"), QStringLiteral("Descripción")}});
  if (const QString no = ModCtrl1::TextoRechazo("El tipo de cliente " + cod.trimmed(), r); !no.isEmpty()) {
    ModMsgBox::MuestraMensaje(no, kInformacion);
    return false;
  }
  return true;
}

bool CliTipo::Borra(std::int32_t cod) {
  if (Existe(MMain::ConexionEmpresa, "SELECT Cli_cod FROM Clientes WHERE Cli_Tipo = ?", {cod})) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral(" El Tipo de Colaborador está asignado a algún Cliente. ¡Imposible Eliminarlo. !"),
        kInformacion);
    return false;
  }
  if (ModMsgBox::MuestraMensaje(QStringLiteral(" ¿ Está Seguro de Eliminar el registro Actual ?"),
                                kPregunta + kSiNo) != kSi)
    return false;
  Ejecuta(MMain::ConexionEmpresa, "DELETE FROM CliTipo WHERE CliT_Cod = ?", {cod});
  return true;
}

int CliTipo::Busca(const std::vector<Tipo>& lista, const QString& respuesta) {
  if (respuesta.isEmpty()) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral(
            " No especificó ningún Código o descripción de Tipo de Colaborador, o bien no es correcto."),
        kCritico);
    return -1;
  }
  const bool numero = ElegirCodigos::EsNumerico(respuesta);
  const int buscado = numero ? ElegirCodigos::ParteEntera(respuesta).toInt() : 0;
  for (int i = 0; i < int(lista.size()); ++i) {
    if (numero ? lista[i].cod >= buscado : lista[i].des.contains(respuesta)) return i;
  }
  return int(lista.size()) - 1;
}

}  // namespace parties
