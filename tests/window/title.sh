#!/usr/bin/env bash
# The window program really runs: under Xvfb it opens its KESTREL window at
# scale 2 on a 1920x1080 screen, shows the title, takes a real key press,
# ends with F10 and with the window's close button, each with status 0 and
# "Programmende"; without an X server it ends with the BGI error, status 1.
# Each key goes in once the window shows the frame kestrel-headless shows at
# that point (tests/window/support/waits.sh).
# Usage: title.sh KESTREL KESTREL_HEADLESS SOURCE_DIR
set -euo pipefail

kestrel=$1
headless=$(realpath "$2")
source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$source_dir/sample/digimap.dat" "$work/digimap.dat"
cc -o "$work/close_window" "$source_dir/tests/window/close_window.c" -lX11
# The frames to wait for: the title, and the first map.
printf 'shot title.png\nkey Enter\nshot map.png\nkey F10\n' >"$work/frames.script"
(cd "$work" && "$headless" frames.script >/dev/null 2>&1) || { echo "FAIL: headless run failed" >&2; exit 1; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# No X server: the display cannot be opened.
status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$kestrel" >out.txt 2>err.txt) || status=$?
[ "$status" -eq 1 ] || fail "without a display: status $status, expected 1"
grep -q "BGI Error: Graphics not initialized (use InitGraph)" "$work/out.txt" ||
  fail "without a display: no BGI error line"

# Under Xvfb: one session ended by F10, one by the close button.
cat >"$work/session.sh" <<'INNER'
set -euo pipefail
kestrel=$1 how=$2 work=$3 source_dir=$4
source "$source_dir/tests/window/support/waits.sh"
cd "$work"
timeout 60 "$kestrel" >out.txt 2>err.txt &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^KESTREL$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_until 10 geometry_is "$window" 1280x960 || true
window_geometry "$window" >geometry.txt
wait_until 20 frame_shows "$window" title.png grab.png || { echo "no title frame" >&2; exit 1; }
xdotool key Return
wait_until 20 frame_shows "$window" map.png grab.png || { echo "no map frame" >&2; exit 1; }
if [ "$how" = f10 ]; then
  xdotool key F10
else
  ./close_window "$window"
fi
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
INNER

for how in f10 close; do
  rm -f "$work/status.txt" "$work/out.txt"
  xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/session.sh" "$kestrel" "$how" "$work" "$source_dir" ||
    fail "$how: session script failed"
  [ "$(cat "$work/geometry.txt")" = "1280x960" ] || fail "$how: window $(cat "$work/geometry.txt"), expected 1280x960"
  [ "$(cat "$work/status.txt")" = 0 ] || fail "$how: status $(cat "$work/status.txt"), expected 0"
  [ "$(tail -n 1 "$work/out.txt")" = "Programmende" ] || fail "$how: last line '$(tail -n 1 "$work/out.txt")'"
done
echo "window title test passed"
