#!/usr/bin/env bash
# The kestrel window under Xvfb (1920x1080), measured from outside:
#  - start to title and Enter to map, by bench/window_probe.cpp polling the X
#    server every millisecond (median of 5 starts on the maximum list);
#  - processor share from the process's user+system time in /proc/PID/stat,
#    idle at the title (blocked in the key wait), idle on the map (the main
#    loop's poll), idle inside the F4 entry prompt, and with the zoom key 1
#    pressed 30 times a second as a held key repeats;
#  - peak resident memory (VmHWM) after all that;
#  - start to first map headless (best of 5), for comparison.
# Usage: bench/idle.sh [BUILD_DIR] [SECONDS]   (default build/default, 10)
# The list generator and the probe come from the bench preset's build
# (cmake --preset bench && cmake --build --preset bench).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$here/build/default}")
seconds=${2:-10}
kestrel=$build/kestrel
headless=$build/kestrel-headless
bench_build=$here/build/bench/bench
maker=$bench_build/kestrel_make_max_network
probe=$bench_build/kestrel_window_probe
for tool in "$maker" "$probe"; do
  [ -x "$tool" ] || { echo "missing $tool: build the bench preset" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/max"
"$maker" "$work/max" >/dev/null

cat >"$work/window.sh" <<'INNER'
set -euo pipefail
kestrel=$1 probe=$2 seconds=$3
ticks=$(getconf CLK_TCK)

starts=()
for _ in 1 2 3 4 5; do starts+=("$("$probe" "$kestrel")"); done
printf '%s\n' "${starts[@]}" | sort -n -k1 | awk '{ t[NR] = $1 } END { printf "%-40s %7.1f ms (median of %d)\n", "start to title shown:", t[int((NR + 1) / 2)], NR }'
printf '%s\n' "${starts[@]}" | sort -n -k2 | awk '{ t[NR] = $2 } END { printf "%-40s %7.1f ms (median of %d)\n", "Enter at the title to map shown:", t[int((NR + 1) / 2)], NR }'

"$kestrel" >/dev/null 2>&1 &
pid=$!
window=""
until [ -n "$window" ]; do sleep 0.05; window=$(xdotool search --name '^KESTREL$' 2>/dev/null | head -n 1 || true); done
xdotool windowfocus "$window" 2>/dev/null || true
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# measure WHAT [COMMAND...]: the share over $seconds, while COMMAND runs if given.
measure() {
  local what=$1 before after start end
  shift
  before=$(cpu_ticks); start=$(date +%s.%N)
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  after=$(cpu_ticks); end=$(date +%s.%N)
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$start" -v e="$end" -v what="$what" \
    'BEGIN { printf "%-40s %7.2f %% of one core over %.1f s\n", what, 100 * t / hz / (e - s), e - s }'
}

measure "idle, title shown:"
xdotool key Return
sleep 1
measure "idle, map shown:"
measure "zoom key 1 held (30 presses a second):" xdotool key --delay 33 --repeat $((seconds * 30)) 1
sleep 1
xdotool key F4
sleep 1
measure "idle, F4 entry prompt:"
printf '%-40s %s\n' "peak resident memory:" "$(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")"
xdotool key Escape Return F10
sleep 0.5
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
INNER

cd "$work/max"
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/window.sh" "$kestrel" "$probe" "$seconds"

printf 'key Enter\n' >session.script
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$headless" session.script >/dev/null 2>&1
  took=$(( ($(date +%s%N) - start) / 1000 ))
  if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
done
printf '%-40s %7.1f ms (best of 5)\n' "start to first map, headless:" "$(awk -v d="$best" 'BEGIN { print d / 1e3 }')"
