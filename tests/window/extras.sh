#!/usr/bin/env bash
# The extra commands in the window under Xvfb: `kestrel --extras` with real
# keys takes a digipeater out of service (F7), finds the way around it (F6),
# lists the route over the map and puts the map back (F8), and prints the
# chart (F9). After every step the window's contents are compared pixel for
# pixel with the shot `kestrel-headless --extras` takes after the same step,
# grabbing again until they agree or ten seconds have passed. After F9 the
# status line names a file whose name holds the time, so that step compares
# the screen above the status line, and the chart is checked in the folder.
# Usage: extras.sh KESTREL KESTREL_HEADLESS SOURCE_DIR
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

# The steps (tests/window/support/steps.sh): a name, the window's actions,
# the headless script's lines. DB0NU lies on the shortest way from DB0MUC to
# DB0K.
steps=(
  "title||"
  "enter|key Return|key Enter"
  "f2|key F2|key F2"
  "f7|key F7; type db0nu; key Return|key F7/type db0nu/key Enter"
  "route|key F6; type DB0MUC; key Return; type db0k; key Return|key F6/type DB0MUC/key Enter/type db0k/key Enter"
  "f8|key F8|key F8"
  "f8_back|key Escape|key Esc"
  "f9|key F9|key F9"
)

script="$work/headless/extras.script"
{ steps_script "${steps[@]}"; echo "key F10"; } >"$script"
(cd "$work/headless" && "$headless" --extras extras.script >out.txt 2>err.txt) ||
  { echo "FAIL: headless run failed"; cat "$work/headless/err.txt"; exit 1; } >&2

printf '%s\n' "${steps[@]}" >"$work/steps.txt"

cat >"$work/extras_inner.sh" <<'INNER'
set -euo pipefail
kestrel=$1 work=$2 source_dir=$3
source "$source_dir/tests/window/support/waits.sh"
source "$source_dir/tests/window/support/steps.sh"
cd "$work/window"
timeout 120 "$kestrel" --extras >out.txt 2>err.txt &
pid=$!
window=$(kestrel_window)

# The map and panel above the status line agree.
map_shows() {
  grab_frame "$1" "$3" || return 1
  [ "$(compare -metric AE <(convert "$3" -crop 640x460+0+0 png:-) \
       <(convert "$2" -crop 640x460+0+0 png:-) null: 2>&1 || true)" = 0 ]
}

while IFS='|' read -r name actions _; do
  eval "$actions"
  if [ "$name" = f9 ]; then
    wait_until 10 map_shows "$window" "$work/headless/$name.png" "$name.png" || true
    wait_until 10 compgen -G 'kestrel-*.pdf' >/dev/null || true
  else
    wait_until 10 frame_shows "$window" "$work/headless/$name.png" "$name.png" || true
  fi
done <"$work/steps.txt"
key F10
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
INNER

xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/extras_inner.sh" "$kestrel" "$work" "$source_dir" ||
  { echo "FAIL: window session script failed" >&2; exit 1; }

fail=0
check() { echo "FAIL: $*" >&2; fail=1; }
while IFS='|' read -r name _; do
  window_shot=$work/window/$name.png headless_shot=$work/headless/$name.png
  if [ "$name" = f9 ]; then
    window_shot=$work/window/f9.map.png headless_shot=$work/headless/f9.map.png
    convert "$work/window/f9.png" -crop 640x460+0+0 +repage "$window_shot"
    convert "$work/headless/f9.png" -crop 640x460+0+0 +repage "$headless_shot"
  fi
  differing=$(pixels_differing "$window_shot" "$headless_shot")
  [ "$differing" = 0 ] || check "$name: $differing pixels differ"
done <"$work/steps.txt"

# F8 put back exactly the map that F6 left.
[ "$(pixels_differing "$work/window/route.png" "$work/window/f8_back.png")" = 0 ] ||
  check "the map after F8 is not the map before it"

# F9 wrote one chart in the window's folder, holding the route's calls.
charts=("$work"/window/kestrel-*.pdf)
if [ "${#charts[@]}" != 1 ] || [ ! -f "${charts[0]}" ]; then
  check "F9 wrote no single chart: ${charts[*]}"
else
  [[ "$(basename "${charts[0]}")" =~ ^kestrel-[0-9]{8}-[0-9]{6}\.pdf$ ]] || check "chart name ${charts[0]}"
  text=$(pdftotext "${charts[0]}" - 2>/dev/null || true)
  for call in DB0MUC DB0AGS DB0ULM DB0STG DB0FFM DB0K; do
    grep -q "$call" <<<"$text" || check "the chart does not name $call"
  done
fi
[ "$(cat "$work/window/status.txt")" = 0 ] || check "exit status $(cat "$work/window/status.txt")"
if [ "$fail" != 0 ]; then
  cat "$work/window/err.txt" >&2
  exit 1
fi
echo "window session with --extras identical to the headless one in ${#steps[@]} steps"
