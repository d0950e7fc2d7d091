#include "parties/FrmcliFacLogica.h"

#include "foundation/ComunF12.h"
#include "db/Database.h"
#include "foundation/Bancos.h"
#include "foundation/Estado.h"
#include "foundation/ModFacExpComun.h"
#include "foundation/ModSQL.h"
#include "parties/Consultas.h"
#include "parties/CuentaContable.h"
#include "parties/ModCli.h"
#include "startup/Conexiones.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

namespace FrmcliFacLogica {

namespace {
constexpr int kCritico = 16, kPregunta = 32, kInformacion = 64, kSiNo = 4, kSi = 6;
const QString kActivo = QStringLiteral("isnull(Cli_Baja,'')<>'S'");
// A code another workstation is creating (reserved, CtBloqueo "S") is no
// client to move to: its card would offer to delete the reservation, or take
// the code over.
const QString kNoReservado = QStringLiteral("isnull(CtBloqueo,'')<>'S'");

QString ccc(const QString& ban, const QString& cta) {
  return ban.trimmed().rightJustified(8, '0') + cta.trimmed().rightJustified(12, '0');
}
bool esNumero(const QString& t) {
  bool ok = false;
  t.trimmed().toDouble(&ok);
  return ok && !t.trimmed().isEmpty();
}
}  // namespace

bool PareceCuentaBancaria(const QString& texto) {
  if (ElegirCodigos::EsNumerico(texto)) return true;
  int digitos = 0;
  for (QChar c : texto)
    if (c.isDigit()) ++digitos;
  return digitos >= int(texto.size()) / 2 - 1;
}

bool CompruebaCuenta(const QString& ban, const QString& cta, bool registro, QString& foco) {
  if (!ban.trimmed().isEmpty() && cta.trimmed().isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar la cuenta del Banco."), kCritico);
    foco = QStringLiteral("txtCta");
    return false;
  }
  const QString junto = ban + cta;
  if (!junto.trimmed().isEmpty() && PareceCuentaBancaria(junto)) {
    QString calculados;
    if (!Mutilidades::CompruebaCcc(ban.trimmed().rightJustified(8, '0'), cta.trimmed().rightJustified(12, '0'),
                                   calculados)) {
      if (!registro) {
        ModMsgBox::MuestraMensaje(QStringLiteral("Código de cuenta bancaria erróneo."), kInformacion);
      } else if (ModMsgBox::MuestraMensaje(
                     QStringLiteral("Código de cuenta bancaria erróneo.\n¿Desea continuar de todas formas?"),
                     kInformacion + kSiNo) != kSi) {
        foco = QStringLiteral("txtBan");
        return false;
      }
    }
  }
  return true;
}

void CalculaIbanBic(const QString& ban, const QString& cta, QString& iban, QString& bic, bool bicDelBanco) {
  const QString junto = (ban + cta).trimmed();
  // The routine computes from a 20-character account; bank and account are
  // right-aligned with zeros first, as the control digits are checked.
  const QString cuenta = junto.isEmpty() ? QString() : (PareceCuentaBancaria(ban + cta) ? ccc(ban, cta) : junto);
  iban = Mutilidades::CompruebaIban(cuenta, iban);
  // The case-file card takes the bank's BIC (empty when the table has none)
  // while the IBAN is shorter than 25 characters, whatever was typed.
  if (bicDelBanco) {
    if (iban.size() < 25) bic = Mutilidades::BicDeBanco(ban.trimmed());
    return;
  }
  // The BIC table's BIC of the entity; a typed BIC stays when the table has
  // none for it.
  if (iban.size() > 2 && iban.startsWith("ES") && iban.size() < 25)
    if (const QString tabla = Mutilidades::BicDeBanco(ban.trimmed()); !tabla.isEmpty()) bic = tabla;
}

QString CompruebaBicIban(const QString& bic, const QString& iban) {
  const QString b = bic.trimmed();
  const int n = b.size();
  if (n > 0 && n < 10 && n != 8) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El Código Bic debe tener al menos 10 caracteres"), kInformacion);
    return QStringLiteral("TxtBic");
  }
  if (n > 0 && !Mutilidades::EsBic(b)) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El Código Bic no es válido"), kInformacion);
    return QStringLiteral("TxtBic");
  }
  const QString i = iban.trimmed();
  // A shorter IBAN of another country passes when it is a whole IBAN (ISO
  // 13616); a Spanish one always has 24 characters.
  if (!i.isEmpty() && i.size() < 24 && (i.startsWith("ES") || !Mutilidades::IbanValido(i))) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El Iban debe tener al menos 24 caracteres"), kInformacion);
    return QStringLiteral("TxtIban");
  }
  return {};
}

bool CompruebaTarifa(const QString& t) {
  if (t.trimmed() == "1" || t.trimmed() == "2") return true;
  ModMsgBox::MuestraMensaje(QStringLiteral("La Tarifa tiene que ser 1 ó 2."), kCritico);
  return false;
}

bool CompruebaRecargo(const QString& r) {
  const QString v = r.trimmed().toUpper();
  if (v == "S" || v == "N") return true;
  ModMsgBox::MuestraMensaje(QStringLiteral("Valores Válidos: S -> Si tiene Recargo , N -> No tiene."), kCritico);
  return false;
}

bool CompruebaPago(const QString& p) {
  const int v = p.trimmed().toInt();
  if (v >= 0 && v < 34) return true;
  ModMsgBox::MuestraMensaje(
      QStringLiteral(" El Día de Pago sólo Puede tener los siguientes valores: \n  '0' -> A La Vista. , '1 - 31' -> "
                     "Día de Pago. ,  '32' -> Pago Aplazado. '33' -> Transferencia."),
      kCritico);
  return false;
}

void AvisoAplazamiento(const QString& pago, const QString& aplaza) {
  const int d = pago.trimmed().toInt();
  if (d >= 1 && d <= 31 && aplaza.trimmed() > QStringLiteral("0"))
    ModMsgBox::MuestraMensaje(QStringLiteral("Ha creado una forma de pago para el cliente, con día fijo de pago y "
                                             "pago aplazado"),
                              kInformacion);
}

std::int32_t CodigoACrear() {
  auto rs = parties::Consulta(MMain::ConexionEmpresa, "SELECT MAX(cli_cod) FROM Clientes");
  return rs->eof() || rs->value(0).isNull() ? 1 : rs->value(0).toInt() + 1;
}

std::int32_t MuestraPrimerLibre() {
  const std::int32_t c = ModFacExp::SiguienteCliente();
  if (c != 0) ModMsgBox::MuestraMensaje("Primer código libre: " + QString::number(c));
  return c;
}

const QStringList& TiposVenta() {
  static const QStringList l{
      "   - Normal",
      "E - Entrega  Intrac.- C59-303 y 349",
      "M - Ent. Intrac. posterior importación exenta",
      "H - Ent. Intrac. Post. importación exenta efec. Repres legal",
      "T - Operación Triangular - 349",
      "S - Pre. servicio UE - C59-303 y 349",
      "X - Exportaciones - C60-303",
      "Z - Op. No sujeta - C61-303",
      "I - Sujeta - No Exenta - Inv. Suj. Pasivo",
      "O - Operaciones asimiladas a las exportaciones",
      "R - Regimenes aduaneros y fiscales",
      "F - Otros / Zonas francas y depósitos",
  };
  return l;
}

QStringList BancosEmpresa() {
  QStringList r;
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "SELECT E.emp_numban, B.ban_nom, E.emp_ban, E.emp_cta FROM BancosE E LEFT JOIN Bancos B "
                              "ON B.ban_cod = E.emp_ban WHERE E.emp_cod = ? ORDER BY E.emp_numban",
                              {MMain::CodEmpresa});
  for (; !rs->eof(); rs->moveNext())
    r << QString::number(rs->value(0).toInt()).rightJustified(2, '0') + " - " + rs->value(1).toString() + " " +
             rs->value(2).toString() + "-" + rs->value(3).toString();
  return r;
}

int NumeroBancoItem(const QString& item) { return item.left(2).trimmed().toInt(); }

bool EsBancoContado(int numeroBanco) {
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "SELECT emp_ban, emp_cta FROM BancosE WHERE emp_cod = ? AND emp_numban = ?",
                              {MMain::CodEmpresa, numeroBanco});
  if (rs->eof()) return false;
  return !esNumero(rs->value(0).toString() + rs->value(1).toString());
}

QString PrefijoCuenta() { return MMain::GestionProveedores == "S" ? "40000" : "43000"; }

QString CuentaF3(const QString& codigo, std::uint8_t digitos) {
  return CuentaContable::DelCodigo(PrefijoCuenta(), codigo, digitos);
}

QString CuentaF2() { return CuentaContable::Siguiente(PrefijoCuenta()); }

QString PreguntaContabilidad(const QString& cuenta) {
  if (!CuentaContable::PideCrear(cuenta)) return {};
  return MMain::GestionProveedores == "S" ? QStringLiteral(" Creamos/Modificamos el Proveedor en Contabilidad")
                                          : QStringLiteral(" Creamos/Modificamos el Cliente en Contabilidad");
}

void EnlazaCodigoAnterior(const QString& anterior, std::int32_t codigo) {
  if (anterior.trimmed().isEmpty() || !ElegirCodigos::EsNumerico(anterior)) return;
  parties::Ejecuta(MMain::ConexionEmpresa, "UPDATE Clientes SET Cli_CodAnt = ? WHERE Cli_Cod = ?",
                   {codigo, ElegirCodigos::ParteEntera(anterior).toLongLong()});
}

std::int32_t Navega(std::int32_t actual, bool adelante) {
  auto rs = parties::Consulta(
      MMain::ConexionEmpresa,
      adelante ? "SELECT MIN(cli_cod) FROM Clientes WHERE cli_cod > ? AND " + kActivo + " AND " + kNoReservado
               : "SELECT MAX(cli_cod) FROM Clientes WHERE cli_cod < ? AND " + kActivo + " AND " + kNoReservado,
      {actual});
  if (rs->eof() || rs->value(0).isNull()) {
    ModMsgBox::MuestraMensaje(adelante ? QStringLiteral("LLegamos al último registro.")
                                       : QStringLiteral("LLegamos al primer Registro."),
                              kInformacion);
    return 0;
  }
  return rs->value(0).toInt();
}

QString ClienteConDireccion(const QString& nif, int ndir, bool esAlta) {
  if (!esAlta) return {};
  auto rs = parties::Consulta(
      MMain::ConexionEmpresa,
      "SELECT Dir_Ape1, Dir_Ape2, Dir_Nom FROM Clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON Cli_Nif = Dir_Nif "
      "AND Cli_NDirCli = Dir_NDir WHERE Cli_nif = ? AND Cli_NDircli = ? ORDER BY cli_cod",
      {nif, ndir});
  if (rs->eof()) return {};
  QStringList partes;
  for (int i = 0; i < 3; ++i)
    if (!rs->value(i).toString().trimmed().isEmpty()) partes << rs->value(i).toString().trimmed();
  return partes.join(' ');
}

std::int32_t InsertaNuevo(std::int32_t codigo, const std::function<void(db::Connection&)>& inserta) {
  db::Connection& c = db::pooled(MMain::ConexionEmpresa);
  std::int32_t libre = 0;
  {
    db::Transaction t(c);
    c.lockNumbering("Clientes");
    if (c.query("SELECT cli_cod FROM Clientes WHERE cli_cod = ?", {codigo})->eof()) {
      inserta(c);
      t.commit();
      return 0;
    }
    auto rs = c.query("SELECT MAX(cli_cod) FROM Clientes");
    libre = rs->value(0).toInt() + 1;
  }
  ModMsgBox::MuestraMensaje("El código " + QString::number(codigo) +
                                " ha sido utilizado desde otro puesto mientras tecleaba el cliente. Se le propone "
                                "el código " +
                                QString::number(libre) + "; revise los datos y vuelva a grabar.",
                            kInformacion);
  return libre;
}

bool BorraSinPersona(std::int32_t codigo, const db::Record& leido) {
  // Refused while an invoice or a case file names the code, asked under the
  // hold of the client read.
  db::Connection& c = db::pooled(MMain::ConexionEmpresa);
  QString no;
  try {
    db::Transaction t(c);
    const db::RecordDeletion d = db::deleteRecord(c, ComunF12::PadreCliente(codigo, leido),
                                                  [&] { return ModCli::MotivoNoBorrar(codigo, c); });
    if (d) t.commit();
    no = d.refusal;
  } catch (const db::Error& e) {
    no = db::UserText(e);
  }
  if (!no.isEmpty()) {
    ModMsgBox::MuestraMensaje(no, kInformacion);
    return false;
  }
  return true;
}

bool ProcesaCodigoAlSalir(const QString& texto, bool tecleado) { return !tecleado && !texto.isEmpty(); }

bool LeeNotas(std::int32_t codigo, QString& notas, bool& existe) {
  notas.clear();
  existe = false;
  try {
    // Read directly: the failure gets this window's own message only.
    auto rs = db::pooled(MMain::ConexionEmpresa).query("SELECT Cli_cod, notas FROM notcli WHERE cli_cod = ?", {codigo});
    if (!rs->eof()) {
      existe = true;
      notas = rs->value(1).toString();
    }
    return true;
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(e.number() == db::kErrObjectMissing
                                  ? QStringLiteral("La tabla de Notas no existe. Ir a Utilidades -> Actualizar Ficheros.")
                                  : db::UserText(e),
                              kCritico);
    return false;
  }
}

Arriba TeclaArriba(const QString& control, int indice) {
  const QString c = control.toLower();
  if (c == "cmbintra") return Arriba::FacturaAgrupada;
  if (c == "cmbfac" && indice <= 0) return Arriba::Anterior;
  if (c == "cmbbanco" && indice <= 0) return Arriba::UltimoDireccion;
  if (c == "txtban") return Arriba::Anterior;
  return Arriba::Normal;
}

QString DirectorioEntidades() { return QStringLiteral("https://face.gob.es/es/directorio/administraciones"); }

QString CuentaExtracto(const QString& nif, const QString& ccta) {
  MMain::ConexionConta =
      MMain::CadenaConexionContabilidad(MMain::EmpresaConta, MMain::NomServidor, "D", MMain::AplicacionConta);
  if (MMain::AplicacionConta == "C") return ccta;
  return CuentaContable::ClientePorNif(nif, MMain::ConexionConta);
}

}  // namespace FrmcliFacLogica
