#!/usr/bin/env bash
# Starts (start DIR PORT) or stops (stop DIR) a throw-away PostgreSQL server on
# loopback for the test run. Prints the libpq conninfo on start (the server's
# administrator). `resume DIR PORT` starts a server stopped before again, on
# the port it had (a test that stops its own server to see every connection
# come back).
# The server also has an office's roles, none of them an administrator: the
# group "morvan" (no login), "morvan_instala" (a member that may create
# databases and roles, as the one who sets an office up) and "morvan_puesto"
# (a member that may only log in, as a workstation). Their conninfo is the
# printed one with user=<role>.
set -euo pipefail
cmd=${1:?start|stop}
dir=${2:?data folder}
port=${3:-55432}
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
runas=()
if [ "$(id -u)" -eq 0 ]; then runas=(runuser -u postgres --); fi
case "$cmd" in
  start)
    if [ -e "$dir/data" ]; then
      echo "pg-test-server: $dir/data already exists; stop that server and remove the folder, or give another one" >&2
      exit 1
    fi
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
    "${runas[@]}" "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
        --locale-provider=icu --icu-locale=es-ES >"$dir/initdb.log" 2>&1
    # The port asked for, or the next free one: a loopback port in the
    # system's range for outgoing connections may be held for a while by a
    # client's connection (thousands of them in a test run), and the server
    # cannot listen on it then. A server that does not start for another
    # reason says why: the end of its own log.
    for intento in $(seq 20); do
      rm -f "$dir/server.log"
      if "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 300 \
          -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
          start >/dev/null; then
        break
      fi
      if [ "$intento" -lt 20 ] && grep -q 'Address already in use' "$dir/server.log"; then
        echo "pg-test-server: port $port is taken; trying $((port + 1))" >&2
        port=$((port + 1))
        continue
      fi
      echo "pg-test-server: the server on port $port did not start; the end of its log:" >&2
      tail -n 20 "$dir/server.log" >&2 || true
      exit 1
    done
    conninfo="host=127.0.0.1 port=$port user=postgres dbname=postgres"
    "$bindir/psql" "$conninfo" -q -v ON_ERROR_STOP=1 >/dev/null <<'SQL'
CREATE ROLE morvan NOLOGIN;
CREATE ROLE morvan_instala LOGIN NOSUPERUSER CREATEDB CREATEROLE IN ROLE morvan, pg_signal_backend;
CREATE ROLE morvan_puesto LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE IN ROLE morvan;
SQL
    echo "$conninfo"
    ;;
  resume)
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 300 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null
    ;;
  stop)
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
    ;;
esac
