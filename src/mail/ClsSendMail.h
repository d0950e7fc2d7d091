#pragma once
// The program's own mail client: one message to an SMTP server, optionally
// after a POP3 login. A caller creates an instance, sets its properties,
// calls `Send` and reads the outcome in `mistake` (empty: sent) or through
// the events. Setters record failures in a list instead of raising them;
// `Send` reports them before it connects. The dialogue runs through
// `correo::SesionSmtp` (libcurl); the message text is composed here, byte for
// byte, from the helpers of MimeCorreo.h.

#include "mail/SesionSmtp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsSendMail {
 public:
  clsSendMail();
  ~clsSendMail();
  clsSendMail(const clsSendMail&) = delete;
  clsSendMail& operator=(const clsSendMail&) = delete;

  // Where the persisted settings live: the per-user store unless a file is set.
  static void EstableceAlmacen(const QString& ficheroIni);
  static QString Almacen();

  // Failure texts of the last report, each followed by CR LF; never emptied.
  QString mistake;
  // Why the last Send failed, in Spanish; empty when it went.
  QString Motivo;

  // Events (nothing needs to listen).
  std::function<void()> SendSuccesful;
  std::function<void(const QString& Explanation)> SendFailed;
  std::function<void(const QString& Status)> Status;
  std::function<void(int PercentComplete)> Progress;

  // ---- properties --------------------------------------------------------
  bool AsHTML() const { return asHtml_; }
  void AsHTML(bool v) { asHtml_ = v; }
  QString Attachment() const { return adjuntos_.join(delimitador_); }
  void Attachment(const QString& v);
  QString BccRecipient() const { return bcc_.join(delimitador_); }
  void BccRecipient(const QString& v);
  QString CcDisplayName() const { return ccNombres_.join(delimitador_); }
  void CcDisplayName(const QString& v) { ccNombres_ = CleanList(v); }
  QString CcRecipient() const { return cc_.join(delimitador_); }
  void CcRecipient(const QString& v);
  int ConnectRetry() const { return connectRetry_; }
  void ConnectRetry(int v);
  int ConnectTimeout() const { return connectTimeout_; }
  void ConnectTimeout(int v);
  QString ContentBase() const { return contentBase_; }
  void ContentBase(const QString& v);
  QString Delimiter() const { return delimitador_; }
  void Delimiter(const QString& v) { delimitador_ = v.left(1); }
  int EmailAddressValidation() const { return emailValidation_; }
  void EmailAddressValidation(int v);
  int EncodeType() const { return encodeType_; }
  void EncodeType(int v);
  QString from() const { return from_; }
  void from(const QString& v);
  QString FromDisplayName() const { return fromNombre_; }
  void FromDisplayName(const QString& v);
  int MaxRecipients() const { return maxRecipients_; }
  void MaxRecipients(int v);
  QString Message() const { return mensaje_; }
  void Message(const QString& v);
  int MessageTimeout() const { return messageTimeout_; }
  void MessageTimeout(int v);
  QString Password() const { return clave_; }
  void Password(const QString& v) { clave_ = v; }
  bool PersistentSettings() const { return persistente_; }
  void PersistentSettings(bool v);
  int Priority() const { return prioridad_; }
  void Priority(int v);
  bool Receipt() const { return acuse_; }
  void Receipt(bool v) { acuse_ = v; }
  QString Recipient() const { return para_.join(delimitador_); }
  void Recipient(const QString& v);
  QString RecipientDisplayName() const { return paraNombres_.join(delimitador_); }
  void RecipientDisplayName(const QString& v) { paraNombres_ = CleanList(v); }
  QString ReplyToAddress() const { return responderA_; }
  void ReplyToAddress(const QString& v) { responderA_ = v.trimmed(); }
  QString POP3Host() const { return pop3Host_; }
  void POP3Host(const QString& v);
  QString SMTPHost() const { return smtpHost_; }
  void SMTPHost(const QString& v);
  int SMTPHostValidation() const { return hostValidation_; }
  void SMTPHostValidation(int v);
  int SMTPPort() const { return puerto_; }
  void SMTPPort(int v);
  QString Subject() const { return asunto_; }
  void Subject(const QString& v) { asunto_ = v; }
  bool UseAuthentication() const { return autentica_; }
  void UseAuthentication(bool v);
  bool UsePopAuthentication() const { return autenticaPop_; }
  void UsePopAuthentication(bool v);
  QString Username() const { return usuario_; }
  void Username(const QString& v);

  // ---- methods -----------------------------------------------------------
  void Send();
  bool Connect();
  void Disconnect();
  void Shutdown() {}
  bool IsValidEmailAddress(const QString& AddressString) const;
  QString GetIPAddress(QString& sHostName);
  QString GetIPHost();
  QString MXQuery(const QString& IPDomain);
  // The host answers when a TCP connection to its SMTP port opens (an ICMP
  // echo needs privileges this program does not have).
  bool Ping(QString& Address, QString& RoundTripTime, QString& DataSize, bool& DataMatch);
  QString GetContentType(const QString& strFile, const QString& strDefault) const;
  QString DecodeBase64String(const QString& str2Decode) const;

  // ---- for callers that need more ----------------------------------------
  // SSL asked for: port 465 encrypted from the start, STARTTLS required elsewhere.
  bool UsarSsl = false;
  // Port of the POP3 login (110).
  int Pop3Port = 110;
  // The message text between DATA and the final "." as the wire carries it.
  QByteArray ComposeMessage();
  int EstimateSize() const;
  // Fixed clock, random seed and host of the Message-ID (tests).
  std::function<QDateTime()> Reloj;
  std::optional<quint32> Semilla;
  QString HostMensaje;

  static bool IsValidDomain(const QString& texto);
  static bool IsIPAddress(const QString& texto);

 private:
  QStringList CleanList(const QString& v) const;
  void ValidateAddresses(const QString& valor, const QString& fallo);
  void AddError(const QString& t);
  void RemoveError(const QString& t);
  void ReportErrors();
  void ReportaInformes(const std::vector<correo::Informe>& informes);
  bool AceptaHost(const QString& host);
  bool OpenSession();
  correo::OpcionesSesion Opciones() const;
  QByteArray Compone(bool paraEnvio, std::vector<std::pair<qint64, QString>>* avisos);
  void ReadSettings();
  void WriteSetting(const QString& clave, const QString& valor, bool siempre = false);
  void AlEnviar(qint64 bytes);
  QString Numero(int v) const;

  QStringList fallos_;
  std::unique_ptr<correo::SesionSmtp> sesion_;
  bool asHtml_ = false, acuse_ = false, persistente_ = false, autentica_ = false, autenticaPop_ = false;
  bool keepOpen_ = false, abort_ = false, eightBit_ = false;
  QStringList adjuntos_, nombresAdjuntos_, para_, paraNombres_, cc_, ccNombres_, bcc_;
  std::vector<bool> embebidos_;
  qint64 bytesAdjuntos_ = 0, largoNombres_ = 0;
  int connectRetry_ = 4, connectTimeout_ = 40, messageTimeout_ = 60, maxRecipients_ = 100;
  int emailValidation_ = 1, encodeType_ = 0, hostValidation_ = 3, puerto_ = 25, prioridad_ = 3;
  QString contentBase_, delimitador_ = QStringLiteral(";"), from_, fromNombre_, mensaje_, clave_;
  QString responderA_, pop3Host_, smtpHost_, asunto_, usuario_, prioridadTexto_, zona_;
  int sizeEstimate_ = 0, lastPercent_ = 0;
};
