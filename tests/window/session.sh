#!/usr/bin/env bash
# The window program end to end under Xvfb with a window manager and a German
# keyboard layout: real key and mouse events drive a whole session (title,
# F2, F3, a zoom key, Autorouting with typed calls, an umlaut typed into the
# entry, panel and map clicks, full screen with F11, resized windows, F10).
# After every step the window's contents are grabbed, scaled back by the
# window's whole-number factor and compared pixel for pixel with the shot
# kestrel-headless takes after the same step; the grab is repeated until the
# two agree or ten seconds have passed (tests/window/support/waits.sh).
# Usage: session.sh KESTREL KESTREL_HEADLESS SOURCE_DIR
set -euo pipefail

kestrel=$(realpath "$1")
headless=$(realpath "$2")
source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/window" "$work/headless"
cp "$source_dir/tests/window/session_digimap.dat" "$work/window/digimap.dat"
cp "$source_dir/tests/window/session_digimap.dat" "$work/headless/digimap.dat"

source "$source_dir/tests/window/support/steps.sh"

command -v openbox >/dev/null || { echo "FAIL: openbox is needed (full screen needs a window manager)" >&2; exit 1; }

# The steps: a name, the window's actions, the headless script's lines ("/"
# separates lines). Screen positions are 640x480 pixels: 520,63 is the
# "F2=Draw digipeater" panel line, 520,73 "F3=", 520,183 "1=", 520,273 "0=";
# 247,94 is the marker of DB0MUC on the Europe map.
steps=(
  "title||"
  "enter|key Return|key Enter"
  "panel_f2|click 520 63|click 520 63"
  "redraw|key F1|key F1"
  "f2|key F2|key F2"
  "f3|key F3|key F3"
  "zoom|key 1|key 1"
  "europe|key 0|key 0"
  "route|key F6; type DB0MUC; key Return; type db0k; key Return|key F6/type DB0MUC/key Enter/type db0k/key Enter"
  "map_click|click 247 94|click 247 94"
  "umlaut|key F4; type ö|key F4/type ö"
  "umlaut_enter|key Return|key Enter"
  "fullscreen|key F11; wait_until 10 geometry_is \$window 1920x1080|"
  "fullscreen_click|click 520 183|click 520 183"
  "windowed|key F11; wait_until 10 geometry_is_not \$window 1920x1080|"
  "resized_small|resize 1000 700|"
  "small_click|click 520 273|click 520 273"
  "small_f3|click 520 73|click 520 73"
  "resized_large|resize 1500 1000|"
)

# The headless run first: its shots are the expectations.
script="$work/headless/session.script"
{ steps_script "${steps[@]}"; echo "key F10"; } >"$script"
(cd "$work/headless" && "$headless" session.script >out.txt 2>err.txt) ||
  { echo "FAIL: headless run failed"; cat "$work/headless/err.txt"; exit 1; } >&2

printf '%s\n' "${steps[@]}" >"$work/steps.txt"

cat >"$work/session_inner.sh" <<'INNER'
set -euo pipefail
kestrel=$1 work=$2 source_dir=$3
source "$source_dir/tests/window/support/waits.sh"
source "$source_dir/tests/window/support/steps.sh"
cd "$work/window"
setxkbmap de
openbox >/dev/null 2>&1 &
wm=$!
wait_until 20 window_manager_running || { echo "openbox did not start" >&2; exit 1; }
timeout 120 "$kestrel" >out.txt 2>err.txt &
pid=$!
window=$(kestrel_window)
click() {
  local s l t
  read -r s l t <<<"$(window_fit "$window")"
  xdotool mousemove --sync --window "$window" $(( l + $1 * s + s / 2 )) $(( t + $2 * s + s / 2 ))
  xdotool click 1
}
resize() {
  xdotool windowsize "$window" "$1" "$2"
  wait_until 10 geometry_is "$window" "$1x$2" || true
}

wait_until 10 geometry_is "$window" 1280x960 || true
echo "start $(window_geometry "$window")" >>log.txt
while IFS='|' read -r name actions _; do
  if [ -n "$actions" ]; then eval "$actions"; fi
  # A frame that never matches is kept as grabbed; the comparison below reports it.
  wait_until 10 frame_shows "$window" "$work/headless/$name.png" "$name.png" || true
  echo "$name $(window_geometry "$window") $(window_fit "$window")" >>log.txt
done <"$work/steps.txt"
key F10
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
kill "$wm" 2>/dev/null || true
INNER

xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/session_inner.sh" "$kestrel" "$work" "$source_dir" ||
  { echo "FAIL: window session script failed" >&2; exit 1; }

fail=0
check() { echo "FAIL: $*" >&2; fail=1; }
while IFS='|' read -r name _; do
  differing=$(pixels_differing "$work/window/$name.png" "$work/headless/$name.png")
  if [ "$differing" != 0 ]; then
    check "$name: $differing pixels differ"
    mkdir -p "${KESTREL_WINDOW_OUT:-/tmp/kestrel-window-session}"
    cp "$work/window/$name.png" "${KESTREL_WINDOW_OUT:-/tmp/kestrel-window-session}/$name.window.png"
    cp "$work/headless/$name.png" "${KESTREL_WINDOW_OUT:-/tmp/kestrel-window-session}/$name.headless.png"
  fi
done <"$work/steps.txt"

# The click on "F2=Draw digipeater" must have put the markers on the fresh map.
drawn=$(pixels_differing "$work/window/enter.png" "$work/window/panel_f2.png")
[ "$drawn" != 0 ] || check "the click on F2=Draw digipeater drew nothing"

log="$work/window/log.txt"
grep -q '^start 1280x960$' "$log" || check "window did not open at scale 2: $(head -n 1 "$log")"
grep -q '^fullscreen 1920x1080 2 320 60$' "$log" || check "full screen: $(grep '^fullscreen ' "$log")"
grep -q '^resized_small 1000x700 1 180 110$' "$log" || check "small window: $(grep '^resized_small ' "$log")"
grep -q '^resized_large 1500x1000 2 110 20$' "$log" || check "large window: $(grep '^resized_large ' "$log")"
[ "$(cat "$work/window/status.txt")" = 0 ] || check "exit status $(cat "$work/window/status.txt")"
[ "$(tail -n 1 "$work/window/out.txt")" = "Programmende" ] || check "last line '$(tail -n 1 "$work/window/out.txt")'"
if [ "$fail" != 0 ]; then
  cat "$log" "$work/window/err.txt" >&2
  exit 1
fi
echo "window session identical to the headless one in ${#steps[@]} steps"
