#pragma once
// One HTML message sent over SMTP with the settings of the user's mail
// account: recipients only in the envelope (no To or Cc header), the HTML
// body, files attached in order, images embedded by content id, an optional
// read receipt. `EnviarMail` answers whether the server took the message; a
// failure is appended to "LogMail.txt" in the program folder. The fields keep
// their values after a send, so the same object can go to the fallback
// sender and to the sent-mail log.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class ClsCorreo {
 public:
  QString Apli;                 // "F" adds the company line to the error log
  std::int32_t CodEmpresa = 0;
  QString NomEmpresa;
  QString ServidorSMTP;
  QString Para;                 // addresses separated by ";" (or ",")
  QString De;
  QString Asunto;
  QString Mensaje;              // HTML body
  QString Adjuntos;             // full paths separated by ";"
  QString Puerto = QStringLiteral("25");
  QString Usuario;
  QString Password;
  bool UsarAutentificacion = true;
  bool UsarSSL = false;         // honoured with or without a login
  bool AcuseRecibo = false;

  // Embeds an image that the body refers to as "cid:" + NomImg.
  void ImgEmbebida(const QString& NomImg, const QString& RutaImg);
  // True when the server accepted the message. A non-numeric port, a missing
  // file or an empty piece of `Adjuntos` raise TorRCom::Error before sending.
  bool EnviarMail();

  // After a failed EnviarMail: the whole message had reached the server, which
  // may hold it; it must not be sent again by another way.
  bool Entregado = false;
  // Why the last send failed, in Spanish (the history and the screen show
  // it; LogMail.txt keeps the server's own words).
  QString Motivo;

  // The message text of the last EnviarMail (tests).
  QByteArray UltimoMensaje() const { return ultimo_; }

 private:
  std::vector<std::pair<QString, QString>> imagenes_;
  QByteArray ultimo_;
};
