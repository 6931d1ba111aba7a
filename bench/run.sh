#!/usr/bin/env bash
# Builds and runs every benchmark on the embedded database and on a throwaway PostgreSQL 15 cluster (as
# ./test.sh makes it), then prints every figure in one table: what, engine, the program's median, the
# warm engine's own median on the statements the action needed (its C library: libsqlite3 or libpq with
# statements prepared outside the clock), their ratio, the statements the action sent and needed, the
# target and "ok" or "over", with the reason beside each figure that is over.
# The patient list generates the hospital once per engine (bench/HospitalGenerator) and keeps it for the
# polls and the day board; the chart, the charges, the report and the workstations make their own. The
# polls' benchmark ends with 100 workstations polling for a minute on PostgreSQL, and the last ones are
# simulated workstations doing a hospital's day of work for a minute: 20 on the embedded engine, 100 on
# PostgreSQL.
# Run: bench/run.sh [patients]   (1,000,000 by default)
set -uo pipefail
source "$(dirname "$0")/../scripts/setup.sh"

patients=${1:-1000000}
ensure_packages || exit 1
build_surgivant >/dev/null || { echo "The build failed."; exit 1; }
bin="$SURGIVANT_BUILD/bin"
work=$(mktemp -d)
figures="$work/figures"
reasons="$work/reasons"
: >"$figures"
: >"$reasons"
trap 'stop_test_cluster; rm -rf "$work"' EXIT
started=$SECONDS

run() { # engine, command...
  local engine=$1 out since=$SECONDS
  shift
  echo "== $(basename "$1") ${*:2} on $engine =="
  out=$("$@" 2>&1)
  echo "$out" | grep -v -e '^FIGURE' -e '^REASON' -e 'propagateSizeHints' -e 'XDG_RUNTIME_DIR'
  echo "$out" | grep '^FIGURE' | cut -f2- >>"$figures"
  # A benchmark that stopped before its figures is a figure over, with its last words as the reason.
  if ! echo "$out" | grep -q '^FIGURE'; then
    printf '%s\t%s\tno figure\t-\t-\t-\t-\t-\tover\n' "$(basename "$1")" "$engine" >>"$figures"
    printf '%s\t%s\t%s\n' "$(basename "$1")" "$engine" "$(echo "$out" | grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR | tail -1)" >>"$reasons"
  fi
  echo "$out" | grep '^REASON' | cut -f2- >>"$reasons"
  echo "== $((SECONDS - since)) s =="
}

hospital="$work/hospital.db"
SURGIVANT_BENCH_KEEP="$hospital" run sqlite "$bin/bench_patient_list" "$patients"
SURGIVANT_BENCH_REUSE="$hospital" run sqlite "$bin/bench_polls" "$patients"
SURGIVANT_BENCH_REUSE="$hospital" run sqlite "$bin/bench_day_board" "$patients"
SURGIVANT_BENCH_REUSE="$hospital" run sqlite "$bin/bench_discharge" "$patients"
SURGIVANT_BENCH_REUSE="$hospital" run sqlite "$bin/bench_caserate_send" "$patients"
SURGIVANT_BENCH_REUSE="$hospital" run sqlite "$bin/bench_caserate_open" "$patients"
SURGIVANT_BENCH_REUSE="$hospital" run sqlite "$bin/bench_verified_results" "$patients"
rm -f "$hospital"*
run sqlite "$bin/bench_report_layout"
run sqlite "$bin/bench_charge_posting"
run sqlite "$bin/bench_order_save"
run sqlite "$bin/bench_receivable_search"
run sqlite "$bin/bench_cash_assessment"
run sqlite "$bin/bench_assessment_list"
run sqlite "$bin/bench_walk_in_list"
run sqlite "$bin/bench_memo_save" "$patients"
run sqlite "$bin/bench_ward_requests"
run sqlite "$bin/bench_nursing_sheets"
run sqlite "$bin/bench_chart_load" "$patients"
run sqlite "$bin/bench_result_lists" "$patients"
run sqlite "$bin/bench_department_lists" "$patients"
run sqlite "$bin/bench_or_record" "$patients"
run sqlite "$bin/bench_returns_lists"
run sqlite "$bin/bench_workstations" 20 60 "$patients"

if SURGIVANT_PG_OPTIONS="-c shared_buffers=512MB -c maintenance_work_mem=512MB -c max_wal_size=4GB" start_test_cluster; then
  export SURGIVANT_BENCH_PG="$SURGIVANT_PG_URL"
  SURGIVANT_BENCH_KEEP=surgivant_bench_hospital run postgresql "$bin/bench_patient_list" "$patients"
  SURGIVANT_BENCH_REUSE=surgivant_bench_hospital run postgresql "$bin/bench_polls" "$patients" 100 60
  SURGIVANT_BENCH_REUSE=surgivant_bench_hospital run postgresql "$bin/bench_day_board" "$patients"
  SURGIVANT_BENCH_REUSE=surgivant_bench_hospital run postgresql "$bin/bench_discharge" "$patients"
  SURGIVANT_BENCH_REUSE=surgivant_bench_hospital run postgresql "$bin/bench_caserate_send" "$patients"
  SURGIVANT_BENCH_REUSE=surgivant_bench_hospital run postgresql "$bin/bench_caserate_open" "$patients"
  SURGIVANT_BENCH_REUSE=surgivant_bench_hospital run postgresql "$bin/bench_verified_results" "$patients"
  run postgresql "$bin/bench_report_layout"
  run postgresql "$bin/bench_charge_posting"
  run postgresql "$bin/bench_order_save"
  run postgresql "$bin/bench_receivable_search"
  run postgresql "$bin/bench_cash_assessment"
  run postgresql "$bin/bench_assessment_list"
  run postgresql "$bin/bench_walk_in_list"
  run postgresql "$bin/bench_memo_save" "$patients"
  run postgresql "$bin/bench_ward_requests"
  run postgresql "$bin/bench_nursing_sheets"
  run postgresql "$bin/bench_chart_load" "$patients"
  run postgresql "$bin/bench_result_lists" "$patients"
  run postgresql "$bin/bench_department_lists" "$patients"
  run postgresql "$bin/bench_or_record" "$patients"
  run postgresql "$bin/bench_returns_lists"
  run postgresql "$bin/bench_workstations" 100 60 "$patients"
else
  printf 'every benchmark\tpostgresql\tno cluster\t-\t-\t-\t-\t-\tover\n' >>"$figures"
  printf 'every benchmark\tpostgresql\tthe PostgreSQL test cluster did not start\n' >>"$reasons"
fi

echo
echo "== Figures at $patients patients ($((SECONDS - started)) s) =="
# Each figure with its reason when it is over; a figure over without a reason says so.
table=$(awk -F'\t' -v OFS='\t' '
  FNR == NR { reason[$1 FS $2] = $3; next }
  {
    verdict = $9
    if (verdict == "over")
      verdict = "over: " (($1 FS $2) in reason ? reason[$1 FS $2] : "no reason given")
    print $1, $2, $3, $4, $5, $6, $7, $8, verdict
  }' "$reasons" "$figures")
{
  printf 'what\tengine\tprogram (ms)\twarm engine (ms)\tratio\tsent\tneeded\ttarget\tverdict\n'
  echo "$table"
} | column -t -s $'\t'
# Every figure has its verdict and no verdict is over.
! grep -qv $'\t\(ok\|over\)$' "$figures" && ! grep -q $'\tover$' "$figures"
