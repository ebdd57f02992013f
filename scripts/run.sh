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

# A desktop entry, so that the program starts from the desktop's menu, with the logo as icon.
QT_QPA_PLATFORM=offscreen "$home/orvane-invoicer" --write-icon "$home/orvane-invoicer.png"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
# Inside the quoted Exec value, the characters " ` $ and \ take a backslash.
exec_path=$(printf '%s' "$home/orvane-invoicer" | sed 's/[\\"`$]/\\&/g')
cat > "$apps/orvane-invoicer.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Orvane Invoicer
Comment=Invoices, customers and the item catalogue of a small business
Exec="$exec_path"
Icon=$home/orvane-invoicer.png
Terminal=false
Categories=Office;Finance;
ENTRY
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$apps" >/dev/null 2>&1 || true
fi
echo "Desktop entry: $apps/orvane-invoicer.desktop"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. To start the program on a virtual display, run:" >&2
  echo "  sudo apt-get install -y xvfb && xvfb-run -a \"$home/orvane-invoicer\"" >&2
  exit 1
fi
exec "$home/orvane-invoicer"
