#!/usr/bin/env bash
# A scratch PostgreSQL cluster for the tests: made with initdb in DIR, listening
# only on a Unix socket in DIR, trusted for local connections, with one database
# "ochebox".
#
#   scripts/pgscratch.sh start DIR   # makes (if needed) and starts it; prints its URL
#   scripts/pgscratch.sh stop DIR    # stops it (nothing when it is not running)
#   scripts/pgscratch.sh url DIR     # prints the URL
#
# As root the server runs as the system user "postgres" (initdb and postgres
# refuse root). Exit code 77 when PostgreSQL's programs are not installed.
set -euo pipefail

action="${1:?start, stop or url}"
dir="$(mkdir -p "${2:?scratch folder}" && cd "$2" && pwd)"
port=5432
# The server's user must reach the folder, and a socket's path is short (107
# characters): otherwise the cluster lives in a folder of /tmp named after DIR.
if [ ${#dir} -gt 80 ] || { [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -x "$dir" 2>/dev/null; }; then
  dir="/tmp/ochebox-pg-$(printf '%s' "$dir" | md5sum | cut -c1-12)"
  mkdir -p "$dir"
fi

bindir=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/initdb" ] && bindir="$candidate"
done
if [ -z "$bindir" ] && command -v initdb >/dev/null 2>&1; then
  bindir="$(dirname "$(command -v initdb)")"
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

owner() {
  if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi
}

url() {
  echo "postgresql://$(owner)@/ochebox?host=$dir&port=$port"
}

case "$action" in
  url)
    url
    ;;
  start)
    if [ -z "$bindir" ]; then
      echo "PostgreSQL's programs (initdb, pg_ctl) are not installed; the server tests are skipped" >&2
      exit 77
    fi
    if [ "$(id -u)" -eq 0 ]; then
      chown postgres "$dir"
    fi
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      rm -rf "$dir/data"
      as_owner "$bindir/initdb" -D "$dir/data" -A trust -E UTF8 --locale=C --no-sync -U "$(owner)" >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    fi
    if ! as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -p $port -c listen_addresses= -c fsync=off -c max_connections=100" start >/dev/null ||
        { cat "$dir/server.log" >&2; exit 1; }
    fi
    if ! as_owner "$bindir/psql" -h "$dir" -p "$port" -d postgres -XtAc \
        "SELECT 1 FROM pg_database WHERE datname = 'ochebox'" | grep -q 1; then
      as_owner "$bindir/createdb" -h "$dir" -p "$port" ochebox
    fi
    url
    ;;
  stop)
    if [ -n "$bindir" ] && [ -f "$dir/data/PG_VERSION" ]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w status >/dev/null 2>&1 &&
        as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    fi
    exit 0
    ;;
  *)
    echo "unknown action $action" >&2
    exit 2
    ;;
esac
