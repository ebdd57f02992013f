#!/usr/bin/env bash
# Start-up of the whole program under a virtual display, beside a bare Qt program that shows
# one empty window: the time from exec to the first window being viewable, and the resident
# memory at that moment, for an empty program folder, 1,000 and 32,767 customers (their
# folders already made). Runs are interleaved; the medians and their ratio are printed.
#
#   bench/startup-vs-bare.sh [build-dir] [runs]      (needs Xvfb and xwininfo; run by hand)
#
# "First window" is seen from outside, by polling the display for a viewable window of the
# program's title, so the program itself carries nothing for the benchmark.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-7}
program="$build/src/orvane-invoicer"
bare="$build/bench/bench_bare_window"
for tool in Xvfb xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$program" ] && [ -x "$bare" ] || { echo "build $program and $bare first" >&2; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

# A program folder holding the binary (its folder is its program folder) and n customers.
make_folder() {
  local dir="$work/$1" n=$2
  mkdir -p "$dir"
  cp "$program" "$dir/"
  python3 - "$dir" "$n" <<'PY'
import os, sys
folder, n = sys.argv[1], int(sys.argv[2])
if n:
    with open(os.path.join(folder, "CustomerData.txt"), "wb") as f:
        for i in range(1, n + 1):
            rec = f"{100000 + i:<20}".encode() + f"Customer {i:<36}".encode()
            rec += b" " * (314 - len(rec)) + b"Individual" + b"\0" * 4
            f.write(rec)
    aux = os.path.join(folder, "AuxFiles")
    for i in range(1, n + 1):
        for k in range(6):
            os.makedirs(os.path.join(aux, str(100000 + i), f"AuxFile{k}"), exist_ok=True)
PY
}

# True when the program whose window class is $1 has a viewable window with a class (Qt's
# hidden helper windows have none).
viewable() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk -v c="(\"$1\"" 'index($0, c) {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}

# Milliseconds from start to the program's first viewable window, then the resident KiB;
# the process is ended after.
first_window() {
  local class start end pid rss
  class=$(basename "$1")
  start=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  pid=$!
  until viewable "$class"; do :; done
  end=$(date +%s%N)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

printf '%-16s %10s %10s %7s %12s %12s %7s\n' folder bare_ms prog_ms ratio bare_rss_KiB prog_rss_KiB ratio
for spec in empty:0 customers-1000:1000 customers-32767:32767; do
  name=${spec%%:*}; n=${spec##*:}
  make_folder "$name" "$n"
  first_window "$work/$name/orvane-invoicer" >/dev/null   # the first start makes the folders
  : >"$work/bare.t"; : >"$work/prog.t"; : >"$work/bare.m"; : >"$work/prog.m"
  for _ in $(seq "$runs"); do
    read -r t m < <(first_window "$bare"); echo "$t" >>"$work/bare.t"; echo "$m" >>"$work/bare.m"
    read -r t m < <(first_window "$work/$name/orvane-invoicer"); echo "$t" >>"$work/prog.t"; echo "$m" >>"$work/prog.m"
  done
  bt=$(median <"$work/bare.t"); pt=$(median <"$work/prog.t")
  bm=$(median <"$work/bare.m"); pm=$(median <"$work/prog.m")
  printf '%-16s %10s %10s %7.2f %12s %12s %7.2f\n' "$name" "$bt" "$pt" "$(echo "$pt / $bt" | bc -l)" \
    "$bm" "$pm" "$(echo "$pm / $bm" | bc -l)"
done
