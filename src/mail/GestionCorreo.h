#pragma once
// The one place where the program decides how a mail leaves the workstation:
// the user's mail settings (table ConfMail of catalog "empresas", the
// launcher's rows "G" of catalog "tornal", or the company record), the
// message buffer of the desktop mail program, the protection of attached
// PDFs, the own-SMTP fallback and the sent-mail log RegistroCorreo.
//
//   auto cfg = GestionCorreo::LeeConfiguracionCorreo(MMain::ConexionEmpresas, empresa);
//   GestionCorreo::InicializaCorreo();
//   GestionCorreo::Destinatarios[0] = "cliente@dominio.es"; ...
//   GestionCorreo::AnadeAdjuntos(rutas);          // "a.pdf;b.pdf"
//   if (GestionCorreo::ComprimeAdjuntos()) GestionCorreo::EnvioOutlook(cfg);
//
// Passwords of mail accounts live in the workstation's secret store
// (src/platform/secretos), never in the tables: the user's own account under
// ClavePassword(); a scrambled value an older version left in a row of this
// program ("F") is moved to the store and blanked the first time it is read.
// The launcher's rows and the company record are only read.
//
// The buffer is shared by every window: one mailing at a time.

#include "db/Database.h"
#include "mail/ClsCorreo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace GestionCorreo {

// This program's letter in tables shared with the maker's other programs.
inline const QString Aplicacion = QStringLiteral("F");
inline constexpr int NumEntradas = 100;
// Readers of the lists stop here: entry 99 is never sent, packed or deleted.
inline constexpr int UltimaEntrada = 98;

struct ConfiguracionCorreo {
  std::int32_t Tipo = 0;  // 0 none, 1 own row: mail program, 2 SMTP, 3 the launcher's settings
  QString Email;
  QString Smtp;
  std::int32_t Puerto = 0;
  bool Ssl = false;
  QString Usuario;
  QString Password;  // in clear, from the secret store; never shown
  bool Outlook = false;  // the launcher's row chooses the mail program
  bool VisMsg = false;
  // The password question of the account was cancelled (now or earlier in
  // this mailing): nothing goes out through this account.
  bool SinPassword = false;
};

// Why a message did not go when the password question was cancelled.
inline const QString kSinPassword =
    QStringLiteral("No se ha enviado: no se ha dado la contraseña de la cuenta de correo.");

// The message buffer of the desktop mail program.
extern std::array<QString, NumEntradas> Destinatarios;
extern std::array<QString, NumEntradas> Adjuntos;
extern QString Asunto;
extern QString Cuerpo;
extern bool AcuseRecibo;

void InicializaCorreo();

// The current user's settings (MMain::CodUsuario) for this program; company 0
// takes the user's first row whatever its company.
ConfiguracionCorreo LeeConfiguracionCorreo(const QString& cadenaEmpresas, std::int16_t empresa);
// The company record's SMTP account: Tipo 2 when address, server, user and
// password are all there, else Tipo 0 with empty fields.
ConfiguracionCorreo ConfiguracionCorreoEmpresa(const QString& cadenaEmpresas, std::int32_t empresa);

// A mailing starts: an account whose password question was cancelled is
// asked again (once). A password typed because the store would not keep it
// stays in memory for the program's run; OlvidaTecleadas drops them (tests).
void NuevaTanda();
void OlvidaTecleadas();

// The secret-store key of a user's own account: database server, "F", user,
// company (the server as a digest, so no connection detail is kept).
QString ClavePassword(const QString& cadenaEmpresas, const QString& usuario, std::int32_t empresa);

// Fills Adjuntos from entry 0 with the ";"-separated pieces (untrimmed; a
// trailing ";" gives an empty last entry). A 101st piece shows the error and
// gives false; the entries before it stay.
bool AnadeAdjuntos(const QString& texto);

// The archive that protects a PDF: the path with its ".pdf" extension replaced by ".zip".
QString RutaArchivo(const QString& pdf);
// Packs one file (without its folder) into an AES-256 ZIP archive under the
// password; false with the reason in `error` when the archive was not written.
bool EmpaquetaZip(const QString& fichero, const QString& archivo, const QString& password, QString* error = nullptr);
// With the export's protection on, packs every PDF of the list in place (its
// entry becomes the archive). False when an archive could not be written (the
// reason has been shown).
bool ComprimeLista(QStringList& rutas);
// With the export's protection on, packs every PDF of Adjuntos (0 to 98) and
// replaces the entry by its archive. False when an archive could not be
// written: the message must not go (the reason has been shown).
bool ComprimeAdjuntos();

// Hand-over to the desktop's mail program (xdg-email). Tests replace it: it
// gets the program and its arguments and answers the exit code (-1 when it
// could not be started).
struct Enganches {
  std::function<int(const QString& programa, const QStringList& argumentos)> EjecutaCliente;
};
Enganches& Ganchos();
// The arguments of the hand-over of the buffer: subject, body, one
// "--attach" per file, then the recipients, each a separate argument.
QStringList ArgumentosCliente();
// Hands the buffer to the mail program; true when it took it (exit code 0).
// The composer is always shown and no read receipt can be asked for.
bool EnvioOutlook(const ConfiguracionCorreo& cfg);

// Sends the ClsCorreo's message again through the program's own SMTP client;
// true when the client reports no failure.
bool EnvioSmtp(ClsCorreo& correo);

// One row of RegistroCorreo on the company database `cadena`; a failed
// mailing keeps the ClsCorreo's Motivo. With
// `clienteCorreo` the recipients and subject come from the buffer, otherwise
// from `correo`; an empty `adjuntos` takes the last attachment (or the
// ClsCorreo's list).
void GrabaRegistroCorreo(const QString& empCli, std::uint8_t estado, bool clienteCorreo, const ClsCorreo* correo,
                         const QString& adjuntos, const QString& cadena);

}  // namespace GestionCorreo
