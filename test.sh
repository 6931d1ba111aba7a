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

jobs=${SURGIVANT_JOBS:-$(nproc)}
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
  local started=$SECONDS
  echo "== Tests on $name =="
  ctest --test-dir "$SURGIVANT_BUILD" -j "$jobs" --output-on-failure 2>&1 | tee "$log"
  count_run "$log"
  echo "== $name: $((SECONDS - started)) s =="
  rm -f "$log"
}

SURGIVANT_TEST_ENGINE=sqlite run_ctest "the embedded database (SQLite)"

# A PostgreSQL 15 cluster of our own, on a socket in its temporary folder, removed when we are done.
trap stop_test_cluster EXIT
if start_test_cluster; then
  # Servers a test starts of its own go in the same folder, so that the clean-up stops them too.
  SURGIVANT_TEST_ENGINE=postgresql SURGIVANT_TEST_PG="$SURGIVANT_PG_URL" SURGIVANT_TEST_PG_FOLDER="$SURGIVANT_PG_DIR" \
    run_ctest "PostgreSQL 15 (socket in $SURGIVANT_PG_DIR)"
  # Every test database and role is dropped by the test program that made it; one left behind is a failure.
  left=$(psql "host=$SURGIVANT_PG_DIR user=postgres dbname=postgres" -Atc \
         "SELECT string_agg(name, ' ') FROM (SELECT datname AS name FROM pg_database WHERE datname LIKE 'surgivant%'
          UNION ALL SELECT rolname FROM pg_roles WHERE rolname LIKE 'surgivant%') left_behind" 2>&1)
  if [ -n "$left" ]; then
    echo "Test databases left behind: $left"
    total_failed=$((total_failed + 1))
  fi
else
  total_failed=$((total_failed + 1))
fi

echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
