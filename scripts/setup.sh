# Shared by run.sh and test.sh: the Debian packages Surgivant needs, and its build.
# Sourced, not run.

SURGIVANT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SURGIVANT_BUILD="$SURGIVANT_ROOT/build"

SURGIVANT_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-multimedia-dev qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev
  libsqlite3-dev libpq-dev libssl-dev libgl-dev fonts-dejavu-core
  postgresql
  python3-xlrd unrtf  # independent readers the export tests check .xls and .rtf files with
  xvfb xauth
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

# Configures once and builds the release build (the program, its tests and benchmarks).
build_surgivant() {
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$SURGIVANT_BUILD/CMakeCache.txt" ]; then
    cmake -S "$SURGIVANT_ROOT" -B "$SURGIVANT_BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null || return 1
  fi
  cmake --build "$SURGIVANT_BUILD" -j "$(nproc)"
}
