# Shared by run.sh and test.sh: the Debian packages Surgivant needs, and its build.
# Sourced, not run.

SURGIVANT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SURGIVANT_BUILD="$SURGIVANT_ROOT/build"

SURGIVANT_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-multimedia-dev qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev
  libsqlite3-dev libpq-dev libssl-dev libgl-dev libxcb1-dev fonts-dejavu-core
  postgresql
  python3-xlrd unrtf poppler-utils  # independent readers the export tests check .xls, .rtf and .pdf files with
  sqlite3  # the stock client, with which the tests check, compact and restore the embedded file as IT does
  xvfb xauth
  openbox x11-apps  # the window manager and the capture (xwd) of the tests on a display of their own
)

missing_packages() {
  local p missing=()
  for p in "${SURGIVANT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

# Installs what is missing when root; otherwise names the one command to run and fails.
ensure_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Surgivant needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    return 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq $missing >/dev/null || { echo "apt-get failed"; return 1; }
}

# Configures once and builds the release build (the program, its tests and benchmarks). Paths under the
# source folder are hashed relative to it, so a clone in another folder still hits the compiler cache.
build_surgivant() {
  local generator=()
  export CCACHE_BASEDIR="$SURGIVANT_ROOT"
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$SURGIVANT_BUILD/CMakeCache.txt" ]; then
    cmake -S "$SURGIVANT_ROOT" -B "$SURGIVANT_BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null || return 1
  fi
  cmake --build "$SURGIVANT_BUILD" -j "${SURGIVANT_JOBS:-$(nproc)}"
}

# Starts a throwaway PostgreSQL 15 cluster in a new temporary folder, listening on a socket in that folder
# only (no TCP port, so nothing on the machine can take it first). Sets SURGIVANT_PG_URL to its address;
# stop_test_cluster removes it. Fails with the server's log when it does not start.
start_test_cluster() {
  SURGIVANT_PG_BIN=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
  if [ -z "$SURGIVANT_PG_BIN" ]; then
    echo "PostgreSQL 15 is not installed."
    return 1
  fi
  SURGIVANT_PG_DIR=$(mktemp -d /tmp/surgivant-pg.XXXXXX)
  SURGIVANT_AS_PG=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$SURGIVANT_PG_DIR"
    SURGIVANT_AS_PG=(runuser -u postgres --)
  fi
  local port=5432
  if "${SURGIVANT_AS_PG[@]}" "$SURGIVANT_PG_BIN/initdb" -D "$SURGIVANT_PG_DIR/data" -U postgres -A trust -E UTF8 \
       --locale=C.UTF-8 --no-sync >"$SURGIVANT_PG_DIR/initdb.log" 2>&1 \
    && "${SURGIVANT_AS_PG[@]}" "$SURGIVANT_PG_BIN/pg_ctl" -D "$SURGIVANT_PG_DIR/data" -l "$SURGIVANT_PG_DIR/server.log" \
         -w -t 60 -o "-p $port -k $SURGIVANT_PG_DIR -c listen_addresses= -c fsync=off -c synchronous_commit=off \
         -c full_page_writes=off -c max_connections=300 ${SURGIVANT_PG_OPTIONS:-}" start >/dev/null; then
    SURGIVANT_PG_URL="postgresql://postgres@/postgres?host=$SURGIVANT_PG_DIR&port=$port"
    return 0
  fi
  echo "The PostgreSQL test cluster did not start:"
  cat "$SURGIVANT_PG_DIR/initdb.log" "$SURGIVANT_PG_DIR/server.log" 2>/dev/null | tail -20
  stop_test_cluster
  return 1
}

# Stops the cluster and every server a test left running in its folder (one whose test process died
# before it could stop them), then removes the folder.
stop_test_cluster() {
  [ -n "${SURGIVANT_PG_DIR:-}" ] || return 0
  local pidfile
  while IFS= read -r pidfile; do
    "${SURGIVANT_AS_PG[@]}" "$SURGIVANT_PG_BIN/pg_ctl" -D "$(dirname "$pidfile")" -m immediate stop >/dev/null 2>&1 || true
  done < <(find "$SURGIVANT_PG_DIR" -maxdepth 3 -name postmaster.pid 2>/dev/null)
  rm -rf "$SURGIVANT_PG_DIR"
  SURGIVANT_PG_DIR=
}
