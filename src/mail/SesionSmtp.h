#pragma once
// The dialogue with a mail server, through libcurl: one SMTP connection kept
// between messages (`Connect` of the SMTP client keeps it open), the POP3
// login, TLS (port 465 or 995 encrypted from the start, STARTTLS elsewhere
// whenever offered, required when SSL is asked or a password must travel),
// certificates checked against the system's store and the files of
// `correo::ArchivosCA`. The program composes the message; this class hands
// its bytes over, and reports what the server said and the steps it went
// through (`Status`), without ever showing a credential.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace correo {

// The texts a failure report carries, in order.
using Informe = QStringList;

inline const QString kTextoTimeout =
    QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request");
// A password is never sent over a connection that is not encrypted.
inline const QString kTextoSinTls =
    QStringLiteral("Login refused: the server offers no encrypted connection for the password");

struct OpcionesSesion {
  QString servidor;
  int puerto = 25;
  QString nombreEhlo;         // the EHLO argument
  bool exigeTls = false;      // SSL asked for
  bool autentica = false;     // log in (AUTH LOGIN) when the server offers it
  QString usuario;
  QString clave;
  int segundosConexion = 40;  // connecting and the greeting
  int segundosRespuesta = 60; // each reply afterwards
  int intentos = 1;           // connection attempts when a connect times out
};

struct Resultado {
  bool ok = false;
  std::vector<Informe> informes;  // failures to report, each report in turn
  int codigo = 0;                 // libcurl's code of the failure
  bool sinConexion = false;       // the connect timed out: another attempt may go
  // The whole message reached the server (its final "." went out): whatever
  // the outcome, the server may hold it, so it is never sent again.
  bool entregado = false;
};

class SesionSmtp {
 public:
  SesionSmtp();
  ~SesionSmtp();
  SesionSmtp(const SesionSmtp&) = delete;
  SesionSmtp& operator=(const SesionSmtp&) = delete;

  std::function<void(const QString&)> Status;
  std::function<void(qint64)> Enviados;  // bytes handed over so far

  bool Abierta() const { return abierta_; }
  // Opens the session (greeting, EHLO, TLS, login) and leaves it open.
  Resultado Abre(const OpcionesSesion& o);
  // Sends one message; `avisos` are (offset in `datos`, status text) raised
  // when the transfer reaches them. The session stays open when `mantener`.
  Resultado Envia(const OpcionesSesion& o, const QString& remitente, const QStringList& destinos,
                  const QByteArray& datos, const std::vector<std::pair<qint64, QString>>& avisos,
                  bool mantener);
  // QUIT and close.
  void Cierra();
  // The local address of the last connection ("" before any).
  QString IpLocal() const { return ipLocal_; }

  struct Contexto;

 private:
  Resultado Ejecuta(const OpcionesSesion& o, bool credenciales, const QString* remitente,
                    const QStringList* destinos, const QByteArray* datos,
                    const std::vector<std::pair<qint64, QString>>* avisos);
  Resultado ConReintentos(const OpcionesSesion& o, const QString* remitente, const QStringList* destinos,
                          const QByteArray* datos, const std::vector<std::pair<qint64, QString>>* avisos);

  void* curl_ = nullptr;
  bool abierta_ = false;
  QString ipLocal_;
};

// Why a send failed, in Spanish, for the history and the screen: the
// server's own refusal (quoted), or what went wrong with the connection.
QString MotivoEnEspanol(const Resultado& r);

// POP3 login before the SMTP session: USER and PASS over TLS, then QUIT.
Resultado LoginPop3(const QString& servidor, int puerto, const QString& usuario, const QString& clave,
                    int segundos, const std::function<void(const QString&)>& status);

}  // namespace correo
