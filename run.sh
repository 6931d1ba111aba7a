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

# Qt wants a private runtime folder; a login session gives one, a bare shell may not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

program="$SURGIVANT_BUILD/bin/surgivant"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  echo "No display found: Surgivant runs on the virtual display :$display (Xvfb, 1366x768)."
  echo "To look at it:  xwd -root -display :$display | convert xwd:- surgivant.png"
  DISPLAY=":$display" "$program" "$@"
  exit $?
fi
exec "$program" "$@"
