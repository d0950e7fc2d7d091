#pragma once
// Recent companies, due notices and small look-ups: the list of the companies
// the user opened last (per program of the maker's family, in the user's own
// settings), whether notices of this program are due, whether a client is
// withdrawn, and the month picker.

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace ComunF {

// The stored list of recent company codes of the program code ("F" this
// program; "C", "O", "R", "N" the sibling programs): codes joined by ",", the
// newest first, at most five; empty when none.
QString LeeRecientes(const QString& programa);
// Adds the company at the head of the list; a company already in it keeps its
// place. The oldest code drops out when a sixth one comes.
void GuardaReciente(const QString& programa, const QString& codigo);
// The name of the stored value of a program code.
QString NombreReciente(const QString& programa);
// Tests: the settings file to use in place of the user's settings (empty: the
// user's settings).
void EstableceAlmacenRecientes(const QString& fichero);

// Whether a notice of this program is due today (its date minus its days of
// warning reached, not cancelled), for the company or, with -1, for any.
bool HayAvisos(std::int32_t empresa, bool repetir = false);
// The due rule of a notice (apli "F", not cancelled): its date minus its days
// of warning on or before today; a notice without a date is never due. The
// one rule of HayAvisos and of the reminders window's "Pendientes".
bool AvisoVencido(const QVariant& fecha, const QVariant& dias, const QDate& hoy);

// Whether the client of the open company is withdrawn (cli_baja "S").
bool ClienteDeBaja(std::int32_t cliente);

// The month picker: the month chosen, or the default when none.
QString EligeMes(const QString& defecto);

}  // namespace ComunF
