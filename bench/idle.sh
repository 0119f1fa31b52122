#!/usr/bin/env bash
# Idle cost, memory and start-up time of the kestrel window under Xvfb.
#  - processor share from the process's user+system time in /proc/PID/stat,
#    with the title shown (the program blocks in its key wait) and with the
#    map shown (the main loop polls keyboard and mouse without pause);
#  - peak resident memory (VmHWM) after the map was drawn;
#  - start to first map on the maximum-size list (1000 lines, 2000 links):
#    wall time of a headless run that presses a key at the title and ends
#    at the main loop's first input poll, and of a window run that gets the
#    key and F10 as soon as its window exists (window creation included).
# Usage: bench/idle.sh [BUILD_DIR] [SECONDS]   (default build/default, 10)
# The start-up figures need bench/kestrel_make_max_network, from BUILD_DIR or
# from the bench preset's build (cmake --preset bench).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$here/build/default}")
seconds=${2:-10}
kestrel=$build/kestrel
headless=$build/kestrel-headless
maker=$build/bench/kestrel_make_max_network
[ -x "$maker" ] || maker=$here/build/bench/bench/kestrel_make_max_network
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/sample" "$work/max"
cp "$here/sample/digimap.dat" "$work/sample/"

cat >"$work/idle.sh" <<'INNER'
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
    'BEGIN { printf "%-36s %6.2f %% of one core over %.1f s\n", what, 100 * t / hz / (e - s), e - s }'
}

measure "idle, title shown:"
xdotool key Return
sleep 1
measure "idle, map shown (main loop):"
printf '%-36s %s\n' "peak resident memory:" "$(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")"
xdotool key F10
wait "$pid" || true
INNER

cat >"$work/startup.sh" <<'INNER'
set -euo pipefail
kestrel=$1
start=$(date +%s%N)
"$kestrel" >/dev/null 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^KESTREL$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Return F10
wait "$pid" || true
end=$(date +%s%N)
printf '%-36s %6.1f ms\n' "start to first map, window:" "$(awk -v d=$((end - start)) 'BEGIN { print d / 1e6 }')"
INNER

cd "$work/sample"
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/idle.sh" "$kestrel" "$seconds"

if [ ! -x "$maker" ]; then
  echo "start to first map: build the benchmarks (cmake --preset bench) for $maker"
  exit 0
fi
cd "$work/max"
"$maker" .
printf 'key Enter\n' >session.script
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$headless" session.script >/dev/null 2>&1
  took=$(( ($(date +%s%N) - start) / 1000 ))
  if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
done
printf '%-36s %6.1f ms (best of 5)\n' "start to first map, headless:" "$(awk -v d="$best" 'BEGIN { print d / 1e3 }')"
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/startup.sh" "$kestrel"
