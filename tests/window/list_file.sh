#!/usr/bin/env bash
# The window program reads the list it is given. Under Xvfb, started in an
# empty folder with FILE (kestrel ../lists/net.dat) and started as the desktop
# menu starts it (the Exec line of desktop/kestrel.desktop, with HOME holding
# ~/.local/share/kestrel/digimap.dat), it shows frame for frame what
# kestrel-headless shows with the same command line: the title, the map, and
# F4's answer read from that list. Each session ends with F10 and status 0.
# Usage: list_file.sh KESTREL KESTREL_HEADLESS SOURCE_DIR
set -euo pipefail

kestrel=$(realpath "$1")
headless=$(realpath "$2")
source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists" "$work/empty" "$work/home/.local/share/kestrel" "$work/frames"
cp "$source_dir/sample/digimap.dat" "$work/lists/net.dat"
cp "$source_dir/sample/digimap.dat" "$work/home/.local/share/kestrel/digimap.dat"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

exec_line=$(sed -n 's/^Exec=//p' "$source_dir/desktop/kestrel.desktop")
[ "${exec_line%% *}" = kestrel ] || fail "the desktop entry does not start kestrel: $exec_line"
menu_args=${exec_line#kestrel}

# name|arguments after the program (the headless script goes first)
sessions=(
  "file|../lists/net.dat"
  "menu|$menu_args"
)

for session in "${sessions[@]}"; do
  IFS='|' read -r name args <<<"$session"
  frames=$work/frames/$name
  mkdir -p "$frames"
  printf 'shot %s/title.png\nkey Enter\nshot %s/map.png\nkey F4\ntype DB0FLE\nkey Enter\nshot %s/f4.png\nkey F10\n' \
    "$frames" "$frames" "$frames" >"$work/$name.script"
  # The headless run: options first, then the script, then FILE.
  options=() operands=()
  for a in $args; do
    if [[ "$a" == -* ]]; then options+=("$a"); else operands+=("$a"); fi
  done
  (cd "$work/empty" && env -u XDG_DATA_HOME HOME="$work/home" \
    "$headless" "${options[@]}" "$work/$name.script" "${operands[@]}" >/dev/null 2>&1) ||
    fail "$name: headless run failed"

  cat >"$work/run.sh" <<INNER
set -euo pipefail
source "$source_dir/tests/window/support/waits.sh"
cd "$work/empty"
env -u XDG_DATA_HOME HOME="$work/home" timeout 60 "$kestrel" $args >out.txt 2>err.txt &
pid=\$!
window=\$(timeout 20 xdotool search --sync --onlyvisible --name '^KESTREL\$' | head -n 1)
xdotool windowfocus --sync "\$window" 2>/dev/null || true
wait_until 20 frame_shows "\$window" "$frames/title.png" grab.png || { echo "no title frame" >&2; exit 1; }
xdotool key Return
wait_until 20 frame_shows "\$window" "$frames/map.png" grab.png || { echo "no map frame" >&2; exit 1; }
xdotool key F4
xdotool type --delay 30 DB0FLE
xdotool key Return
wait_until 20 frame_shows "\$window" "$frames/f4.png" grab.png || { echo "no F4 frame" >&2; exit 1; }
xdotool key F10
status=0
wait "\$pid" || status=\$?
echo "\$status" >status.txt
INNER
  rm -f "$work/empty/status.txt"
  xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/run.sh" || fail "$name: window session failed"
  [ "$(cat "$work/empty/status.txt")" = 0 ] || fail "$name: status $(cat "$work/empty/status.txt")"
  [ "$(tail -n 1 "$work/empty/out.txt")" = Programmende ] || fail "$name: no Programmende"
done
echo "window list file test passed"
