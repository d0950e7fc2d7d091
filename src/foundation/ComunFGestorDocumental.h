#pragma once
// The document manager, an outside program of the installation, opened on the
// record in front of the user. It receives one argument: 13 fields separated
// by ";" that say which record is meant. Its place is the setting
// "GestorDocumental" (environment MORVAN_GESTOR_DOCUMENTAL first); without it,
// "tndoc.exe" in the folder above the data folder.

#include <QString>
#include <cstdint>

namespace ComunF {

// The argument: document folder (RutaGesDoc); person's tax number and name;
// application letter; company's tax number and name; context number (0
// company record, 1 client, supplier or account, 4 case file, 5 the general
// call); company code and client code or account (both trimmed); year; flag
// "S"/"N"; user code; extra text. A ";" inside a field would shift the fields
// after it, so it is written as ",".
QString ArgumentosGestorDocumental(const QString& nifPersona, const QString& nombrePersona,
                                   const QString& aplicacion, const QString& nifEmpresa,
                                   const QString& nombreEmpresa, std::int32_t contexto,
                                   const QString& codEmpresa, const QString& codCliente, const QString& ejercicio,
                                   bool marca, const QString& extra, const QString& codUsuario);

// The program the installation uses as document manager (local path).
QString RutaGestorDocumental();

// Starts the document manager with the argument, without waiting for it and
// without a shell. When it is missing: "No tiene la aplicación de gestión de
// documentos." and the support telephone. A program that exists but cannot be
// started raises TorRCom::Error to the window that asked.
void LanzaGestorDocumental(const QString& argumentos);

}  // namespace ComunF
