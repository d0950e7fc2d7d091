#pragma once
// The mail server of a domain: asks the workstation's first DNS server for
// the domain's MX records (through c-ares) and returns the exchanger with
// the lowest preference (the earlier one on a tie). A domain without answers
// is asked again without its first label while it stays below the base
// domain. The DNS servers and the own domain come from /etc/resolv.conf,
// read once per run. Failures raise TorRCom::Error 20000 (source "MXQuery").

#include <QString>
#include <QStringList>

namespace modMXQuery {

inline constexpr int kNumeroError = 20000;
inline const QString kOrigen = QStringLiteral("MXQuery");

QString ConsultaMX(const QString& dominio);
// The host name registered for a dotted IPv4 address; empty for anything else.
QString NombreDeDireccion(const QString& direccion);
// Reads the servers and the own domain (called by ConsultaMX when none are known).
void LeeConfiguracionDns();

// The configuration file read (tests point it elsewhere); forgets what was read.
void EstableceResolvConf(const QString& fichero);
// Servers ("address" or "address:port") and own domain, in place of the file.
void EstableceConfiguracion(const QStringList& servidores, const QString& dominioLocal);
// The time a reply is awaited, in milliseconds (5,000).
void EstableceEspera(int milisegundos);

// What the last lookups found (state of the run).
QStringList ServidoresDns();
QString DominioLocal();
QString DominioBase();

}  // namespace modMXQuery
