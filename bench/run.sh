#!/usr/bin/env bash
# Builds and runs every benchmark on the embedded database and on a throwaway PostgreSQL 15 cluster (as
# ./test.sh makes it), then prints one line per figure: what, engine, value, target, "ok" or "over".
# Every benchmark runs on the one generated hospital (bench/HospitalGenerator); the polls' benchmark ends
# with 100 workstations polling for a minute on PostgreSQL, and the last ones are 20 simulated
# workstations for a minute on each engine.
# Run: bench/run.sh [patients]   (1,000,000 by default)
set -uo pipefail
source "$(dirname "$0")/../scripts/setup.sh"

patients=${1:-1000000}
ensure_packages || exit 1
build_surgivant >/dev/null || { echo "The build failed."; exit 1; }
bin="$SURGIVANT_BUILD/bin"
figures=$(mktemp)
trap 'stop_test_cluster; rm -f "$figures"' EXIT

run() { # engine, command...
  local engine=$1 out
  shift
  echo "== $* on $engine =="
  out=$("$@" 2>&1)
  echo "$out" | grep -v -e '^FIGURE' -e '^LOOKUP' -e 'propagateSizeHints' -e 'XDG_RUNTIME_DIR'
  echo "$out" | grep '^FIGURE' | cut -f2- >>"$figures"
  lookup=$(echo "$out" | grep '^LOOKUP' | cut -f3)
}

run sqlite "$bin/bench_report_layout"
run sqlite "$bin/bench_patient_list" "$patients"
run sqlite "$bin/bench_day_board"
run sqlite "$bin/bench_charge_posting"
run sqlite "$bin/bench_chart_load" "$patients"
run sqlite "$bin/bench_polls" "$patients"
run sqlite "$bin/bench_workstations" 20 60 "$patients"

if SURGIVANT_PG_OPTIONS="-c shared_buffers=512MB -c maintenance_work_mem=512MB -c max_wal_size=4GB" start_test_cluster; then
  export SURGIVANT_BENCH_PG="$SURGIVANT_PG_URL"
  run postgresql "$bin/bench_report_layout"
  run postgresql "$bin/bench_day_board"
  run postgresql "$bin/bench_charge_posting"
  run postgresql "$bin/bench_chart_load" "$patients"
  run postgresql "$bin/bench_polls" "$patients" 100 60
  # The patient list's database stays for pgbench, which measures the server's own point lookup.
  SURGIVANT_BENCH_KEEP=surgivant_bench_list run postgresql "$bin/bench_patient_list" "$patients"
  run postgresql "$bin/bench_workstations" 20 60 "$patients"
  script="$SURGIVANT_PG_DIR/lookup.sql"
  cat >"$script" <<SQL
\set n random(1, $patients)
SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM patient_data.tbMaster
 WHERE HospNum = CAST('H' || lpad(CAST(:n AS TEXT), 7, '0') AS citext);
SQL
  chmod a+r "$script"
  pgbench_ms=$("${SURGIVANT_AS_PG[@]}" "$SURGIVANT_PG_BIN/pgbench" -h "$SURGIVANT_PG_DIR" -U postgres -n -M prepared \
                 -f "$script" -T 10 surgivant_bench_list 2>&1 | sed -nE 's/^latency average = ([0-9.]+) ms/\1/p')
  if [ -n "$pgbench_ms" ] && [ -n "$lookup" ]; then
    verdict=$(awk -v a="$lookup" -v b="$pgbench_ms" 'BEGIN { print (a <= 2 * b) ? "ok" : "over" }')
    printf 'point lookup by hospital number\tpostgresql\t%s ms\t<= 2 x pgbench -M prepared %s ms\t%s\n' \
      "$lookup" "$pgbench_ms" "$verdict" >>"$figures"
  else
    printf 'point lookup by hospital number\tpostgresql\tnot measured\tpgbench\tover\n' >>"$figures"
  fi
else
  printf 'every benchmark\tpostgresql\tno cluster\t-\tover\n' >>"$figures"
fi

echo
echo "== Figures =="
column -t -s $'\t' "$figures"
! grep -q $'\tover$' "$figures"
