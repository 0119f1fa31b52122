#!/usr/bin/env bash
# Processor share of an idle kestrel window under Xvfb, from the process's
# user+system time in /proc/PID/stat: first with the title shown (the
# program blocks in its key wait), then with the map shown (the main loop
# polls keyboard and mouse without pause), and its peak resident memory.
# Usage: bench/idle.sh [KESTREL] [SECONDS]   (default build/default/kestrel, 10)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kestrel=$(realpath "${1:-$here/build/default/kestrel}")
seconds=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/sample/digimap.dat" "$work/"

cat >"$work/measure.sh" <<'INNER'
set -euo pipefail
kestrel=$1 seconds=$2
ticks=$(getconf CLK_TCK)
"$kestrel" >/dev/null 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^KESTREL$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {
  local before after start end
  before=$(cpu_ticks); start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks); end=$(date +%s.%N)
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$start" -v e="$end" -v what="$1" \
    'BEGIN { printf "%-28s %6.2f %% of one core over %.1f s\n", what, 100 * t / hz / (e - s), e - s }'
}

measure "idle, title shown:"
xdotool key Return
sleep 1
measure "idle, map shown (main loop):"
echo "peak resident memory:        $(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")"
xdotool key F10
wait "$pid" || true
INNER

cd "$work"
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/measure.sh" "$kestrel" "$seconds"
