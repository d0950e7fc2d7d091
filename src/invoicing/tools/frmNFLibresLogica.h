#pragma once
// Free invoice and case-file numbers: the gaps between the numbers in use,
// written to "Fichero.txt" (Windows-1252, CR LF) in the maker's folder of this
// workstation, replaced as a whole at every listing.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace NFLibres {

// The numbers missing between the lowest and the highest of `usados`
// (ascending, repeats allowed).
std::vector<std::int64_t> Libres(const std::vector<std::int64_t>& usados);

// The number lines: the numbers joined by " - ", cut before the last "-"
// within 60 characters, each line after five blanks.
QStringList LineasNumeros(const std::vector<std::int64_t>& libres);

// Header lines: three empty, 70 "-", the title and the date, 70 "-", two empty.
QStringList Cabecera(bool dudereas, const QDate& hoy);

// The whole listing of the open company's series of the working year (every
// invoice of each series and year counts as used), or of the case files; an
// empty list when no number is free.
QStringList ListadoDudereas(const QDate& hoy);
QStringList ListadoExpedientes(const QDate& hoy);

// Where the file is written.
QString RutaFichero();
// Writes the lines (CR LF after each) in one atomic replace.
void Graba(const QStringList& lineas);

}  // namespace NFLibres
