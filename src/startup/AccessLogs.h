#pragma once
// The two logs of each working year in the data folder, shared by every
// workstation: the file-access log "FacAcc<YY>.acc", which receives only its
// header, and the entry log "FacEnt<YY>.acc", one fixed-width line for every
// accepted or refused entry. Windows-1252 text, lines ended by CR LF, always
// appended to; no lock is taken.

#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace MMain {

// A file that could not be opened or written; number and description as the
// program's error messages show them.
class ErrorArchivo : public std::runtime_error {
 public:
  ErrorArchivo(int numero, const QString& descripcion, const QString& fichero);
  int numero() const { return numero_; }
  const QString& descripcion() const { return descripcion_; }
  const QString& fichero() const { return fichero_; }

 private:
  int numero_;
  QString descripcion_;
  QString fichero_;
};

// rutaInf + "\FacAcc" + the last two characters of the working year + ".acc".
QString RutaLogAccesos(const QString& rutaInf, const QString& ejercicio);
// rutaInf + "\FacEnt" + the same two characters + ".acc".
QString RutaLogEntradas(const QString& rutaInf, const QString& ejercicio);

// Open the log for appending (creating it when missing) and write its
// four-line header. Throws ErrorArchivo when the file cannot be written.
void CrearLogAccesos(const QString& logAccesos);
void CrearLogEntradas(const QString& logEntradas);

// Appends the entry line of the user, accepted or refused, at the current
// time. The log must exist: a missing file throws ErrorArchivo (53).
void AnotarEntrada(const QString& logEntradas, const QString& usuario, bool aceptado);

// The entry line without its line ending: " DD/MM/YY hh:mm:ss  " + the user
// cut or padded to 13 characters + " " + "ACEPTADO" or "RECHAZADO", all in
// upper case.
QString LineaEntrada(const QString& usuario, bool aceptado, const QDateTime& momento);

}  // namespace MMain
