#pragma once
// What every connection of the mail area passes through: a guard that may
// refuse an address (the test programs refuse everything outside
// 127.0.0.0/8) and the extra certificate files trusted beside the system's
// store.

#include <QStringList>
#include <functional>

struct sockaddr;

namespace correo {

// Decides whether a connection to an address may be made; none set: all may.
void PonGuardaRed(std::function<bool(const sockaddr*)> guarda);
bool DireccionPermitida(const sockaddr* direccion);
// A guard that lets through only 127.0.0.0/8 (and ::1).
bool SoloLocal(const sockaddr* direccion);

// Certificate files (PEM) trusted besides the system's certificate store.
void PonArchivosCA(const QStringList& archivos);
QStringList ArchivosCA();

}  // namespace correo
