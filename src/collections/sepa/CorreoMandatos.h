#pragma once
// Mail of the mandate documents: the mail settings of the company and of the
// user, and the one entry point through which a message leaves. The
// passwords live in the desktop's keyring (src/platform/secretos), never in
// the tables: the company's under "CorreoEmpresa/<company>", the user's under
// "ConfMail/<application>/<user>/<company>" (company 0: the user's general
// settings). Every kind of settings, Outlook's included, sends through the
// program's own mail transport (ClsCorreo, libcurl with TLS when asked).
//
// Tests put a recording sender in CorreoMandatos().Envia and read what each
// message would have carried.

#include "mail/ClsCorreo.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace collections {

// The mail settings record: kind 0 none, 1 Outlook, 2 SMTP settings, 3 taken
// from the other application ("G").
struct ConfiguracionCorreo {
  int tipo = 0;
  QString email, servidor, usuario, password;
  int puerto = 0;
  bool ssl = false;
  bool outlook = false;
};

// The company's own settings (its address's e-mail, Emp_Smtp ...); kind 0 when
// the address, server, user or password is missing.
ConfiguracionCorreo ConfiguracionCorreoEmpresa(const QString& cadenaEmpresas, std::int32_t empresa);
// The user's settings of this program for the company (or general, then those
// of application "G").
ConfiguracionCorreo LeeConfiguracionCorreo(const QString& cadenaEmpresas, std::int32_t empresa);

struct EnganchesCorreoMandatos {
  // Hands one message to the mail transport; true when the server took it. A
  // failure is logged by the sender (LogMail.txt) and, as a text, in `error`.
  std::function<bool(ClsCorreo& correo, QString& error)> Envia;
  // The settings readers above, replaceable in tests.
  std::function<ConfiguracionCorreo(std::int32_t empresa)> Empresa;
  std::function<ConfiguracionCorreo(std::int32_t empresa)> Usuario;
};
EnganchesCorreoMandatos& CorreoMandatos();

}  // namespace collections
