#pragma once
// The text of a mail message as the program writes it: base64 and
// uuencoding, the body's normalisation, encoded header words, the Date,
// boundary and Message-ID values, content types and the rewriting of image
// references to attached files. Plain functions; `clsSendMail` and
// `ClsCorreo` put a message together from them. Text becomes bytes in
// ISO-8859-1.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace correo {

// Standard base64, lines of 76 characters, each line and the end with CR LF.
QByteArray EncodeBase64Bytes(const QByteArray& datos);
// The text's bytes in ISO-8859-1 through EncodeBase64Bytes; empty stays empty.
QString EncodeBase64Text(const QString& texto);
// Base64 back to text; a character outside the alphabet gives an empty text.
QString DecodeBase64String(const QString& str2Decode);
// One uuencoded line of at most 45 bytes (without its CR LF); over 63: empty.
QByteArray UUEncodeLine(const QByteArray& bytes);

// The body as sent: lines starting with "." get one more, lines over 998
// characters are broken, the text's own line separator is kept.
QString PrepareMessageText(const QString& texto);
// Undoes the doubled dots of PrepareMessageText (the transfer adds them again).
QString QuitaPuntosDobles(const QString& preparado);

// A header value: unchanged (or quoted) when it is plain text, else encoded
// words of 42 source characters joined by CR LF + tab (ISO-8859-1, or UTF-8
// when a character lies outside it).
QString EncodeHeaderText(const QString& texto, bool entreComillas);

// A file-name parameter of a MIME part ("name", "filename"), for a line of
// its own after a tab: a name of printable ASCII quoted as it is; any other
// as an RFC 2231 value, UTF-8 percent-encoded ("filename*=UTF-8''MU%C3%91OZ.pdf"),
// which standard readers turn back into the name.
QString ParametroNombre(const QString& parametro, const QString& nombre);

// "+0100", "+0530", "-0500": the local zone of a moment, as mail dates write it.
QString TimeZoneText(const QDateTime& momento);
// "Fri, 18 Dec 2026 07:09:49 +0100".
QString FormatMailDate(const QDateTime& local, const QString& zona);
// "----_=_NextPart_000_" + day number and day fraction in hexadecimal.
QString Boundary(const QDateTime& local);
// UTC stamp, 20 random characters drawn from the seed, "@" and the host.
QString CreateMessageID(const QDateTime& utc, quint32 semilla, const QString& host);

// The content type of a file's extension, or the default given.
QString GetContentType(const QString& strFile, const QString& strDefault);
// The name of a file: the part after the last "\" (or "/").
QString NombreDeRuta(const QString& ruta);

// Rewrites references to attached files inside the body's tags to
// "cid:" + name; marks each attachment referred to. True when any is.
bool LinkEmbeddedFiles(QString& mensaje, const QStringList& nombres, std::vector<bool>& embebidos);

// Text to ISO-8859-1 bytes; in an HTML body a character outside it becomes a
// character reference, elsewhere "?".
QByteArray ALatin1(const QString& texto, bool html);

}  // namespace correo
