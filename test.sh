#!/usr/bin/env bash
# Builds and runs every test on the embedded database, then again on a throwaway PostgreSQL cluster.
# The last line counts both runs: "N passed, N failed".
set -uo pipefail
source "$(dirname "$0")/scripts/setup.sh"

ensure_packages || exit 1
if ! build_surgivant; then
  echo "0 passed, 1 failed"
  exit 1
fi

jobs=$(nproc)
total_passed=0
total_failed=0

# Adds the counts of one ctest run (its log in $1) to the totals.
count_run() {
  local line total failed
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -1)
  if [ -z "$line" ]; then
    total_failed=$((total_failed + 1))
    return
  fi
  failed=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  total=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/')
  total_passed=$((total_passed + total - failed))
  total_failed=$((total_failed + failed))
}

run_ctest() {
  local name=$1 log
  log=$(mktemp)
  echo "== Tests on $name =="
  ctest --test-dir "$SURGIVANT_BUILD" -j "$jobs" --output-on-failure 2>&1 | tee "$log"
  count_run "$log"
  rm -f "$log"
}

SURGIVANT_TEST_ENGINE=sqlite run_ctest "the embedded database (SQLite)"

# A PostgreSQL 15 cluster of our own on a free local port, removed when we are done.
pgbin=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
if [ -z "$pgbin" ]; then
  echo "PostgreSQL 15 is not installed."
  total_failed=$((total_failed + 1))
else
  pgdir=$(mktemp -d /tmp/surgivant-pg.XXXXXX)
  as_pg=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$pgdir"
    as_pg=(runuser -u postgres --)
  fi
  port=$((54329 + RANDOM % 2000))
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  stop_pg() {
    "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$pgdir"
  }
  trap stop_pg EXIT
  if "${as_pg[@]}" "$pgbin/initdb" -D "$pgdir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >"$pgdir/initdb.log" 2>&1 \
    && "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/server.log" -w -t 60 \
         -o "-p $port -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
         start >/dev/null; then
    SURGIVANT_TEST_ENGINE=postgresql SURGIVANT_TEST_PG="postgresql://postgres@127.0.0.1:$port/postgres" \
      run_ctest "PostgreSQL 15 (port $port)"
  else
    echo "The PostgreSQL test cluster did not start:"
    cat "$pgdir/initdb.log" "$pgdir/server.log" 2>/dev/null | tail -20
    total_failed=$((total_failed + 1))
  fi
fi

echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
