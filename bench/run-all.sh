#!/usr/bin/env bash
# Runs every benchmark program one after the other, on both engines, and
# writes each program's results as JSON (with every repetition) into one
# folder, beside a log of the machine's load before and after each program.
# Then prints the README's tables from them (bench/tabla.py).
#
#   bench/run-all.sh [OUT]      OUT: the results folder (default a new /tmp folder)
#
# BUILD: the build folder (default build/ of the repository, configured with
# -DMORVAN_BUILD_BENCHMARKS=ON). MORVAN_TEST_PG: the conninfo of a server's
# administrator; when it is empty, a throw-away server is started in PGDIR
# (default /tmp/pg-bench; its data folder must not exist yet) on PORT
# (default 56010) with scripts/pg-test-server.sh, then stopped and its data
# folder removed at the end.
# ONLY: a space-separated list of programs to run instead of all of them.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$raiz/build}
out=${1:-$(mktemp -d /tmp/morvan-bench.XXXXXX)}
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

# Cases without a fixed iteration count run until 0.1 s of CPU (or 0.5 s of
# wall time) instead of Google Benchmark's 0.5 s: the server's cases spend
# little CPU of their own and would otherwise repeat for 2.5 s each.
mintime=${MINTIME:-0.1}
# Repetitions of each program: five, fewer where one repetition already
# takes minutes (the programs fix their own iterations).
declare -A reps=(
  [DataLayerBench]=3 [DiarioBench]=3 [EmisionBench]=3 [EnlaceBench]=3
  [GeneracionAlbaranesBench]=3 [RemesaBench]=3 [RemesaPreparacionBench]=3
  [SeriesCargosBench]=3 [TraspasoBench]=1 [TraficoBench]=1 [EDudereaBench]=1
  [GeneraPeriodicasBench]=1
)
programas=${ONLY:-$(cd "$raiz/bench" && ls *Bench.cpp | sed 's/\.cpp$//')}

if [ -z "${MORVAN_TEST_PG:-}" ]; then
  pgdir=${PGDIR:-/tmp/pg-bench}
  MORVAN_TEST_PG=$("$raiz/scripts/pg-test-server.sh" start "$pgdir" "${PORT:-56010}") || exit 1
  trap '"$raiz/scripts/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir/data"' EXIT
fi
export MORVAN_TEST_PG

carga() { cut -d' ' -f1-3 /proc/loadavg; }
echo "inicio $(date -u +%FT%TZ) carga $(carga) commit $(git -C "$raiz" rev-parse --short HEAD)" >"$out/carga.log"
cd "$build" || exit 1
for p in $programas; do
  n=${reps[$p]:-5}
  antes=$(carga)
  t0=$(date +%s)
  echo "== $p ($n repetitions) $(date -u +%T)"
  ./bench/"$p" --benchmark_repetitions="$n" --benchmark_report_aggregates_only=false --benchmark_min_time="$mintime" \
      --benchmark_out="$out/$p.json" --benchmark_out_format=json >"$out/$p.log" 2>&1
  rc=$?
  echo "$p rc=$rc reps=$n segundos=$(( $(date +%s) - t0 )) carga_antes=$antes carga_despues=$(carga) fin=$(date -u +%T)" \
      | tee -a "$out/carga.log"
done
echo "fin $(date -u +%FT%TZ) carga $(carga)" >>"$out/carga.log"
python3 "$raiz/bench/tabla.py" "$out"
echo "results in $out"
