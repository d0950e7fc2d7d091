#!/usr/bin/env bash
# Starts (start DIR PORT) or stops (stop DIR) a throw-away PostgreSQL server on
# loopback for the test run. Prints the libpq conninfo on start (the server's
# administrator).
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
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null
    conninfo="host=127.0.0.1 port=$port user=postgres dbname=postgres"
    "$bindir/psql" "$conninfo" -q -v ON_ERROR_STOP=1 >/dev/null <<'SQL'
CREATE ROLE morvan NOLOGIN;
CREATE ROLE morvan_instala LOGIN NOSUPERUSER CREATEDB CREATEROLE IN ROLE morvan, pg_signal_backend;
CREATE ROLE morvan_puesto LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE IN ROLE morvan;
SQL
    echo "$conninfo"
    ;;
  stop)
    "${runas[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
    ;;
esac
