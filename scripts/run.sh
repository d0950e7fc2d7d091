#!/usr/bin/env bash
# Installs what is missing, builds the programs, lays out the demo office
# (once; running it again changes nothing) and starts Morvan21 from the
# office's program folder.
# MORVAN_ROOT chooses the root folder (default ~/Morvan); pass
# MORVAN_SERVER=pg:<conninfo> to put the office on a PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only the programs this script runs (scripts/test.sh builds the rest).
cmake --build build -j"$(nproc)" --target MorvanInstala Morvan21 Morvan20
export MORVAN_ROOT="${MORVAN_ROOT:-$HOME/Morvan}"
ROOT="$MORVAN_ROOT"
server_args=()
if [ -n "${MORVAN_SERVER:-}" ]; then server_args=(--server "$MORVAN_SERVER"); fi
# The demo office gets a demo developer's tax number for the platform files,
# unless the office already holds one (set in the professional window).
if ! grep -qs '^NifDesarrollador=' "$ROOT/Tornal/IniTor.ini"; then
  server_args+=(--nif-desarrollador A00000000)
fi
build/src/app/MorvanInstala --programs build/src/app --data data "${server_args[@]}"
# The launcher hands the program "user code;user name;company" (0: choose).
exec "$ROOT/Tornal/TNFAC21/Morvan21" "${1:-001;Usuario;0}"
