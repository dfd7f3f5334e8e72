#!/usr/bin/env bash
# A scratch PostgreSQL server for the server test suite: reached only through a Unix socket in its own folder,
# with the two databases the suite uses (lhp, lhp_nova). A lock held too long fails the waiting statement instead
# of stalling the run. The server refuses to run as root, so as root it runs as
# the postgres system user.
#   scripts/pg-test-cluster.sh start   prints the export line for LHP_TEST_PG (socket folder and port)
#   scripts/pg-test-cluster.sh stop
set -euo pipefail
dir=${LHP_PG_DIR:-/tmp/lhp-pg-test}
port=${LHP_PG_PORT:-54329}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ]; then
  echo "pg-test-cluster: PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}
case "${1:-}" in
  start)
    if [ -f "$dir/data/postmaster.pid" ] && as_pg "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
      echo "export LHP_TEST_PG='$dir;$port'"
      exit 0
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
    as_pg "$bin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=off -c lock_timeout=20000" start >/dev/null
    as_pg "$bin/createdb" -h "$dir" -p "$port" -U postgres lhp
    as_pg "$bin/createdb" -h "$dir" -p "$port" -U postgres lhp_nova
    echo "export LHP_TEST_PG='$dir;$port'"
    ;;
  stop)
    if [ -d "$dir/data" ]; then
      as_pg "$bin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
