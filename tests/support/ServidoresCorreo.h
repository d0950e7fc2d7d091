#pragma once
// Servers the mail tests talk to, each a small Python program of this folder
// started on 127.0.0.1 (port 0) and stopped with the object: the scripted
// SMTP/POP3 server that records every byte, the fake DNS server, and a
// standard SMTP server (aiosmtpd). `Certificado` makes a self-signed
// certificate for 127.0.0.1 with openssl, once per test program.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "support/TextoLegible.h"

namespace pruebas_correo {

inline QString python() {
  return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                            : QStringLiteral("python3");
}

inline QString guion(const char* nombre) {
  return QStringLiteral(MORVAN_SOURCE_DIR "/tests/support/") + QLatin1String(nombre);
}

struct Certificado {
  QString cert, clave;
};

inline const Certificado& certificado() {
  static QTemporaryDir dir;
  static Certificado c = [] {
    Certificado r{dir.filePath(QStringLiteral("cert.pem")), dir.filePath(QStringLiteral("clave.pem"))};
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), r.clave, QStringLiteral("-out"), r.cert,
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    p.waitForFinished(60000);
    return r;
  }();
  return c;
}

// A Python server that prints "PUERTO <n>" when it listens.
class Proceso {
 public:
  Proceso(const QString& programa, const QStringList& argumentos) {
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(python(), QStringList{programa} + argumentos);
    while (p_.waitForReadyRead(10000)) {
      const QByteArray l = p_.readLine().trimmed();
      if (l.startsWith("PUERTO ")) {
        puerto_ = l.mid(7).toInt();
        break;
      }
      if (!p_.canReadLine() && p_.state() != QProcess::Running) break;
    }
  }
  ~Proceso() {
    p_.kill();
    p_.waitForFinished(5000);
  }
  int puerto() const { return puerto_; }

 private:
  QProcess p_;
  int puerto_ = 0;
};

// The scripted SMTP/POP3 server; `registro()` is every byte it received.
class ServidorGuionado {
 public:
  explicit ServidorGuionado(const QJsonObject& g) {
    QFile f(dir_.filePath(QStringLiteral("guion.json")));
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(g).toJson());
    f.close();
    QStringList args{f.fileName(), registroRuta()};
    if (g.value(QStringLiteral("tls")).toString(QStringLiteral("none")) != QLatin1String("none"))
      args << certificado().cert << certificado().clave;
    proceso_ = std::make_unique<Proceso>(pruebas_correo::guion("servidor_correo.py"), args);
  }
  int puerto() const { return proceso_->puerto(); }
  QString registroRuta() const { return dir_.filePath(QStringLiteral("registro.bin")); }
  QByteArray registro() const {
    QFile f(registroRuta());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Proceso> proceso_;
};

// The fake DNS server; `preguntas()` are the names asked, in order.
class DnsFalso {
 public:
  explicit DnsFalso(const QJsonObject& respuestas) {
    QFile f(dir_.filePath(QStringLiteral("dns.json")));
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(respuestas).toJson());
    f.close();
    proceso_ = std::make_unique<Proceso>(guion("dns_falso.py"), QStringList{f.fileName(), registro()});
  }
  int puerto() const { return proceso_->puerto(); }
  QStringList preguntas() const {
    QFile f(registro());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QString registro() const { return dir_.filePath(QStringLiteral("preguntas.txt")); }
  QTemporaryDir dir_;
  std::unique_ptr<Proceso> proceso_;
};

// aiosmtpd with STARTTLS required and AUTH LOGIN, or without a user an
// office relay that offers neither; messages land in carpeta().
class ServidorEstandar {
 public:
  ServidorEstandar(const QString& usuario, const QString& clave)
      : proceso_(std::make_unique<Proceso>(
            guion("smtp_aiosmtpd.py"),
            usuario.isEmpty() ? QStringList{dir_.path(), "-", "-", "-", "-"}
                              : QStringList{dir_.path(), certificado().cert, certificado().clave, usuario, clave})) {}
  static std::unique_ptr<ServidorEstandar> SinLoginNiTls() {
    return std::make_unique<ServidorEstandar>(QString(), QString());
  }
  int puerto() const { return proceso_->puerto(); }
  QString carpeta() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Proceso> proceso_;
};

}  // namespace pruebas_correo
