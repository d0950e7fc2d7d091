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
# administrator, shared by every lane; when it is empty, each lane gets a
# throw-away server of its own, started in PGDIR/carrilN (default PGDIR
# /tmp/pg-bench; those data folders must not exist yet) on PORT+N-1 (default
# PORT 56010) with scripts/pg-test-server.sh, then stopped and its data
# folder removed at the end.
# ONLY: a space-separated list of programs to run instead of all of them.
# LANES: how many programs run at once (default 1). With several lanes each
# takes the next program of one queue, the longest programs first, so that a
# run of every program fits in well under an hour on a machine with cores to
# spare; each row of the tables keeps the load before and after its program.
# REPS: repetitions of every program (default 5); a case's figure is its
# fastest repetition. The repetitions of a program's cases run interleaved
# in a random order, so that a change in the machine's load during a program
# falls on its layer and raw cases alike, not on whichever ran first.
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
reps=${REPS:-5}
lanes=${LANES:-1}
# The longest programs first (a full run's durations), the rest after them
# in alphabetical order.
largos="PurgaRegistroBench GeneraPeriodicasBench ImportaBolvexBench CambiosEmpresasBench DataLayerBench
  TraspasoBench TraficoBench ReparacionesBench ExportaMatriculacionesBench Modelo620PlataformaBench
  TransferenciasPlataformaBench EDudereaBench PurgaNifBench ExportaBajasBench EmisionBench
  GeneracionAlbaranesBench ExpedientesBench EscritorioVistasBench CambioNivelBench CargosBench"
programas=${ONLY:-$(cd "$raiz/bench" && ls *Bench.cpp | sed 's/\.cpp$//')}

# Each lane has a server of its own, so that programs running side by side
# do not meet in one server's locks, log and background work.
servidores=()
if [ -z "${MORVAN_TEST_PG:-}" ]; then
  pgdir=${PGDIR:-/tmp/pg-bench}
  port=${PORT:-56010}
  para() { local d; for d in "$pgdir"/carril*; do "$raiz/scripts/pg-test-server.sh" stop "$d"; rm -rf "$d/data"; done; }
  trap para EXIT
  for ((i = 1; i <= lanes; i++)); do
    servidores[i]=$("$raiz/scripts/pg-test-server.sh" start "$pgdir/carril$i" $((port + i - 1))) || exit 1
  done
else
  for ((i = 1; i <= lanes; i++)); do servidores[i]=$MORVAN_TEST_PG; done
fi

carga() { cut -d' ' -f1-3 /proc/loadavg; }
echo "inicio $(date -u +%FT%TZ) carga $(carga) commit $(git -C "$raiz" rev-parse --short HEAD)" >"$out/carga.log"
cd "$build" || exit 1

corre() {
  local p=$1 antes t0 rc
  antes=$(carga)
  t0=$(date +%s)
  echo "== $p ($reps repetitions) $(date -u +%T)"
  ./bench/"$p" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
      --benchmark_report_aggregates_only=false --benchmark_min_time="$mintime" \
      --benchmark_out="$out/$p.json" --benchmark_out_format=json >"$out/$p.log" 2>&1
  rc=$?
  echo "$p rc=$rc reps=$reps segundos=$(( $(date +%s) - t0 )) carga_antes=$antes carga_despues=$(carga) fin=$(date -u +%T)" \
      | tee -a "$out/carga.log"
}

# The queue: one program per line; a lane takes the first line under a lock.
cola="$out/.cola"
: >"$cola"
for p in $largos; do
  case " $(echo $programas) " in *" $p "*) echo "$p" >>"$cola" ;; esac
done
for p in $programas; do grep -qx "$p" "$cola" || echo "$p" >>"$cola"; done
siguiente() {
  flock "$cola.lock" sh -c 'p=$(head -n1 "$1"); [ -n "$p" ] && sed -i 1d "$1"; echo "$p"' _ "$cola"
}
carril() {
  local p
  export MORVAN_TEST_PG=${servidores[$1]}
  while p=$(siguiente) && [ -n "$p" ]; do corre "$p"; done
}
echo "lanes $lanes repetitions $reps" >>"$out/carga.log"
for ((i = 1; i <= lanes; i++)); do carril "$i" & done
wait
rm -f "$cola" "$cola.lock"
echo "fin $(date -u +%FT%TZ) carga $(carga)" >>"$out/carga.log"
python3 "$raiz/bench/tabla.py" "$out"
echo "results in $out"
