#pragma once
// The local time zone of the running program.

namespace ZonaHoraria {

// Without TZ, the C library looks at the system's zone file again on every
// local-time conversion (a file check for each date made or shown). Called
// once at start, it names that file in TZ, so the zone is read once and
// every later conversion uses it; a zone the user set in TZ stays as it is.
// A change of the system's zone is seen at the next start.
void FijaLaDelSistema();

}  // namespace ZonaHoraria
