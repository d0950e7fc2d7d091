// Logic of the mail account settings window: see FrmConfMailLogica.h.

#include "mail/ventanas/FrmConfMailLogica.h"

#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "secretos/Secretos.h"
#include "startup/ModEncrP.h"
#include "ui/dialogs/ModMsgBox.h"

namespace {

struct Preset {
  const char* dominio;
  const char* servidor;
  const char* puerto;
  bool ssl;
};
// Gmail, Hotmail and Yahoo Spain, in this order.
constexpr Preset kPresets[] = {{"@gmail.com", "smtp.gmail.com", "465", true},
                               {"@hotmail.", "smtp-mail.outlook.com", "25", true},
                               {"@yahoo.es", "smtp.mail.yahoo.com", "25", false}};

// The columns of the user's ConfMail row that the window edits.
const QStringList kColumnas = {QStringLiteral("Email"),   QStringLiteral("Smtp"),   QStringLiteral("Puerto"),
                               QStringLiteral("Ssl"),     QStringLiteral("Usuario"), QStringLiteral("Outlook"),
                               QStringLiteral("VisMsg"),  QStringLiteral("Portal")};

db::RecordKey claveRegistro(std::int16_t emp) {
  return {QStringLiteral("ConfMail"), QStringLiteral("Apli = ? AND CodUsu = ? AND COALESCE(CodEmp, 0) = ?"),
          {GestionCorreo::Aplicacion, MMain::CodUsuario, int(emp)}};
}

// A save refused because the row changed meanwhile where this window changed it.
struct Rechazada {
  QStringList columnas;
  bool borrada = false;  // the row this window loaded is gone
};

// The row as the window writes it: the screen's settings by column.
db::Record editadaDe(const FrmConfMailLogica::Pantalla& p) {
  return {{kColumnas[0], p.TxtMail},
          {kColumnas[1], p.TxtSmtp},
          {kColumnas[2], p.TxtPto.isEmpty() ? QVariant() : QVariant(p.TxtPto)},
          {kColumnas[3], p.ChkSsl ? 1 : 0},
          {kColumnas[4], p.Txtusu},
          {kColumnas[5], p.OpcMail == 1 ? 1 : 0},
          {kColumnas[6], p.ChkVisMsg ? 1 : 0},
          {kColumnas[7], p.OpcMail == 3 ? 1 : 0}};
}

// After a refused save the window goes on from the row as stored now: a
// setting changed here keeps what was typed, the others show what is stored,
// so the next save compares with that row and writes only this window's
// changes. No row now: everything stays as typed, and the next save creates it.
void siguePorLaGuardada(FrmConfMailLogica::Pantalla& p, const db::Record& leida, const db::Record& ahora) {
  if (ahora.empty()) return;
  const db::Record editada = editadaDe(p);
  const auto aqui = [&](int i) {
    return leida.empty() || !db::sameValue(db::recordValue(leida, kColumnas[i]), db::recordValue(editada, kColumnas[i]));
  };
  const auto guardado = [&](int i) { return db::recordValue(ahora, kColumnas[i]); };
  if (!aqui(0)) p.TxtMail = guardado(0).toString().trimmed();
  if (!aqui(1)) p.TxtSmtp = guardado(1).toString().trimmed();
  if (!aqui(2)) p.TxtPto = guardado(2).isNull() ? QString() : guardado(2).toString().trimmed();
  if (!aqui(3)) p.ChkSsl = guardado(3).toInt() != 0;
  if (!aqui(4)) p.Txtusu = guardado(4).toString().trimmed();
  if (!aqui(5) && !aqui(7)) p.OpcMail = guardado(5).toInt() == 1 ? 1 : guardado(7).toInt() == 1 ? 3 : 2;
  if (!aqui(6)) p.ChkVisMsg = guardado(6).toInt() != 0;
}

}  // namespace

void FrmConfMailLogica::Carga() {
  Configuracion = GestionCorreo::LeeConfiguracionCorreo(MMain::ConexionEmpresas, CodEmp);
  Leida = db::readRecord(db::pooled(MMain::ConexionEmpresas), claveRegistro(CodEmp), kColumnas);
  p = Pantalla{};
  switch (Configuracion.Tipo) {
    case 1:
      p.OpcMail = 1;
      p.ChkVisMsg = Configuracion.VisMsg;
      break;
    case 2:
      p.OpcMail = 2;
      p.TxtMail = Configuracion.Email;
      p.TxtSmtp = Configuracion.Smtp;
      p.TxtPto = QString::number(Configuracion.Puerto);
      p.ChkSsl = Configuracion.Ssl;
      p.Txtusu = Configuracion.Usuario;
      p.TxtPass = Configuracion.Password;
      break;
    case 3:
      p.OpcMail = 3;
      break;
    default:
      p.OpcMail = 0;
  }
}

bool FrmConfMailLogica::AplicaPreset() {
  for (const Preset& s : kPresets) {
    if (!p.TxtMail.contains(QLatin1String(s.dominio))) continue;  // case-sensitive
    p.TxtSmtp = QLatin1String(s.servidor);
    p.TxtPto = QLatin1String(s.puerto);
    p.ChkSsl = s.ssl;
    return true;
  }
  return false;
}

QString FrmConfMailLogica::ValidaDatos() {
  if (p.OpcMail != 2) return {};
  const std::pair<const QString*, const char*> campos[] = {
      {&p.TxtMail, "TxtMail"}, {&p.TxtSmtp, "TxtSmtp"}, {&p.TxtPto, "TxtPto"}, {&p.Txtusu, "Txtusu"}, {&p.TxtPass, "TxtPass"}};
  const QString mensajes[] = {QStringLiteral("Debe cubrir la dirección de Email"),
                              QStringLiteral("Debe cubrir el servidor SMTP"),
                              QStringLiteral("Debe cubrir el puerto del servidor SMTP"),
                              QStringLiteral("Debe cubrir el nombre de usuario de la cuenta de correo"),
                              QStringLiteral("Debe cubrir la contraseña de la cuenta de correo")};
  for (int i = 0; i < 5; ++i) {
    if (!campos[i].first->isEmpty()) continue;
    // A server that takes mail without login: no user, so no password.
    if (i >= 3 && p.Txtusu.isEmpty() && p.TxtPass.isEmpty()) continue;
    ModMsgBox::MuestraMensaje(mensajes[i], 64, MMain::TituloAplicacion);
    return QLatin1String(campos[i].second);
  }
  const int puerto = p.TxtPto.trimmed().toInt();
  if (puerto < 1 || puerto > 65535) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El puerto del servidor SMTP debe estar entre 1 y 65535"), 64,
                              MMain::TituloAplicacion);
    return QStringLiteral("TxtPto");
  }
  return {};
}

bool FrmConfMailLogica::Graba() {
  if (!ValidaDatos().isEmpty()) return false;
  // What each option keeps (the boxes it does not use are cleared).
  if (p.OpcMail != 2) {
    p.TxtMail.clear(), p.TxtSmtp.clear(), p.TxtPto.clear(), p.Txtusu.clear(), p.TxtPass.clear();
    p.ChkSsl = false;
  }
  if (p.OpcMail != 1) p.ChkVisMsg = false;

  const QString cadena = MMain::ConexionEmpresas;
  const QString clave = GestionCorreo::ClavePassword(cadena, MMain::CodUsuario, CodEmp);
  const db::Params claveFila{GestionCorreo::Aplicacion, MMain::CodUsuario, int(CodEmp)};
  const QString donde = QStringLiteral(" WHERE Apli = ? AND CodUsu = ? AND COALESCE(CodEmp, 0) = ?");
  // The keyring waits on the desktop's service (an event loop of its own):
  // it is written before the unit of work, and put back as it was when the
  // row is not saved.
  // Without a store that takes it, the password stays in the row in the
  // settings' own scrambled form, as it always could, and the rest is saved.
  QString error, enFila;
  const std::optional<QString> anterior = secretos::Actual().Lee(clave);
  const QString password = p.OpcMail == 2 ? p.TxtPass : QString();
  if (!secretos::Actual().Graba(clave, password, &error) && !password.isEmpty()) {
    enFila = ModEncrP::Encripta(password);
    ModMsgBox::MuestraMensaje(
        QStringLiteral("No se ha podido guardar la contraseña en el almacén de claves del sistema: ") + error +
            QStringLiteral("\nSe guarda en la configuración del correo, cifrada como en las versiones anteriores."),
        64, MMain::TituloAplicacion);
  }
  const auto devuelveClave = [&] { secretos::Actual().Graba(clave, anterior.value_or(QString())); };
  QString sql;
  try {
    db::Connection& c = db::pooled(cadena);
    db::Transaction t(c);
    // Two workstations saving the first row of one user at once: the second
    // finds the first's row.
    c.lockNumbering(QStringLiteral("ConfMail"));
    const bool existe = !c.query("SELECT Apli FROM ConfMail" + donde, claveFila)->eof();
    // A row another workstation created since this window found none is
    // refused, neither written over nor deleted.
    if (existe && Leida.empty()) throw Rechazada{};
    // The row this window loaded, deleted at another workstation meanwhile,
    // is not written back.
    if (!existe && !Leida.empty() && p.OpcMail != 0) throw Rechazada{{}, true};
    if (p.OpcMail == 0) {
      sql = "DELETE FROM ConfMail" + donde;
      c.execute(sql, claveFila);
    } else {
      const db::Record editada = editadaDe(p);
      if (existe) {
        // The row this window loaded: only what was changed here is written,
        // and a setting another workstation changed meanwhile is not
        // written over.
        sql = QStringLiteral("ConfMail");
        const db::RecordSave r = db::saveRecord(c, claveRegistro(CodEmp), Leida, editada);
        // Said once the transaction is closed: nothing is written.
        if (r.outcome == db::RecordSave::Conflict) throw Rechazada{r.conflicts};
        sql = "UPDATE ConfMail SET Password = ?" + donde;
        c.execute(sql, db::Params{enFila} + claveFila);
      } else {
        // The password is stored in the row only when the store would not keep it.
        QStringList columnas;
        db::Params valores;
        for (const auto& [col, v] : editada) columnas << col, valores << v;
        sql = "INSERT INTO ConfMail (" + columnas.join(", ") +
              ", Password, CodUsu, Apli, CodEmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        c.execute(sql, valores + db::Params{enFila, MMain::CodUsuario, GestionCorreo::Aplicacion, int(CodEmp)});
      }
    }
    t.commit();
    Leida = p.OpcMail == 0 ? db::Record{} : db::readRecord(db::pooled(cadena), claveRegistro(CodEmp), kColumnas);
  } catch (const Rechazada& r) {
    devuelveClave();
    const QString registro = QStringLiteral("La configuración del correo");
    // The settings as the window captions them.
    const QStringList columnas = db::captionsOf(
        r.columnas, {{kColumnas[0], QStringLiteral("Dirección Email")},
                     {kColumnas[1], QStringLiteral("Servidor SMTP")},
                     {kColumnas[2], QStringLiteral("Puerto SMTP")},
                     {kColumnas[3], QStringLiteral("Usar SSL")},
                     {kColumnas[4], QStringLiteral("Usuario")},
                     {kColumnas[5], QStringLiteral("Gestor de correo electrónico")},
                     {kColumnas[6], QStringLiteral("Visualizar mensajes antes de enviar")},
                     {kColumnas[7], QStringLiteral("Gestor de correo electrónico")}});
    ModMsgBox::MuestraMensaje(r.borrada ? db::textoPadreBorrado(registro) : db::textoModificadoPorOtro(registro, columnas),
                              16, MMain::TituloAplicacion);
    const db::Record ahora = db::readRecord(db::pooled(cadena), claveRegistro(CodEmp), kColumnas);
    siguePorLaGuardada(p, Leida, ahora);
    Leida = ahora;
    return false;
  } catch (const db::Error& e) {
    devuelveClave();
    ModSQL::MuestraErrorSentencia(e, sql);
    return false;
  }
  return true;
}
