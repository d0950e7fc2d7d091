#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite twice: on the
# embedded database and on a throw-away PostgreSQL server on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A compiler warning fails the build here, so the build stays free of them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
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
echo "== Suite on PostgreSQL"
MORVAN_TEST_PG="$conninfo" ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300 || status=1
exit $status
