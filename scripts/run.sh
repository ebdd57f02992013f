#!/usr/bin/env bash
# Builds the program, installs it into its program folder and starts it.
#   ORVANE_HOME   the program folder (default: ~/OrvaneInvoicer)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
orvane_install_deps

home="${ORVANE_HOME:-$HOME/OrvaneInvoicer}"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
cmake --install build-release --prefix "$home" >/dev/null
echo "Installed into $home"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. To start the program on a virtual display, run:" >&2
  echo "  sudo apt-get install -y xvfb && xvfb-run -a \"$home/orvane-invoicer\"" >&2
  exit 1
fi
exec "$home/orvane-invoicer"
