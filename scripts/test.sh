#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite twice: on the
# embedded database and on a throw-away PostgreSQL server on loopback, there
# as an office whose databases a role without administrator rights sets up
# and another login of the office's group uses.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The architecture map names every source folder.
scripts/check-architecture-map.sh
# A compiler warning fails the build here, so the build stays free of them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build -j"$(nproc)"

jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
status=0
echo "== Suite on the embedded database"
ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300 || status=1

pgdir=$(mktemp -d /tmp/morvan-pg.XXXXXX)
chmod 755 "$pgdir"
port=${MORVAN_PG_PORT:-55432}
trap 'scripts/pg-test-server.sh stop "$pgdir/srv" >/dev/null 2>&1; rm -rf "$pgdir"' EXIT
conninfo=$(scripts/pg-test-server.sh start "$pgdir/srv" "$port")
# An office of several logins, none of them the server's administrator: each
# test's database is made and set up by "morvan_instala" and used by the
# workstation login "morvan_puesto", both of the group "morvan".
echo "== Suite on PostgreSQL (set up without administrator rights, used by a second login of the group)"
MORVAN_TEST_PG="${conninfo/user=postgres/user=morvan_instala}" \
MORVAN_TEST_PG_LOGIN="${conninfo/user=postgres/user=morvan_puesto}" \
  ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300 || status=1
exit $status
