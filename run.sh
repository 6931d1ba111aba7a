#!/usr/bin/env bash
# Installs what is missing, builds, and starts Surgivant. The first start creates the demo hospital.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

ensure_packages
build_surgivant >/dev/null

if [ -z "${SURGIVANT_DATABASE:-}" ]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/Surgivant/surgivant.db"
  [ -f "$data" ] || echo "First start: creating the demo hospital database at $data"
fi

program="$SURGIVANT_BUILD/bin/surgivant"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Surgivant on a virtual display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1366x768x24" "$program" "$@"
fi
exec "$program" "$@"
