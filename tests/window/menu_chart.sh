#!/usr/bin/env bash
# A start from the desktop menu has the extras: the Exec line of
# desktop/kestrel.desktop, run under Xvfb in an empty folder with HOME holding
# ~/.local/share/kestrel/digimap.dat, shows the map with the extras' panel
# (frame for frame what kestrel-headless shows with the same options), and F9
# writes a chart of the user's list into the current folder.
# Usage: menu_chart.sh KESTREL KESTREL_HEADLESS SOURCE_DIR
set -euo pipefail

kestrel=$(realpath "$1")
headless=$(realpath "$2")
source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty" "$work/home/.local/share/kestrel" "$work/frames"
cp "$source_dir/tests/window/session_digimap.dat" "$work/home/.local/share/kestrel/digimap.dat"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

exec_line=$(sed -n 's/^Exec=//p' "$source_dir/desktop/kestrel.desktop")
[ "${exec_line%% *}" = kestrel ] || fail "the desktop entry does not start kestrel: $exec_line"
read -r -a menu_args <<<"${exec_line#kestrel}"

printf 'key Enter\nshot %s/map.png\nkey F10\n' "$work/frames" >"$work/menu.script"
(cd "$work/empty" && env -u XDG_DATA_HOME HOME="$work/home" \
  "$headless" "${menu_args[@]}" "$work/menu.script" >/dev/null 2>&1) || fail "headless run failed"

cat >"$work/run.sh" <<INNER
set -euo pipefail
source "$source_dir/tests/window/support/waits.sh"
source "$source_dir/tests/window/support/steps.sh"
cd "$work/empty"
env -u XDG_DATA_HOME HOME="$work/home" timeout 60 "$kestrel" ${menu_args[*]} >out.txt 2>err.txt &
pid=\$!
window=\$(kestrel_window)
key Return
wait_until 20 frame_shows "\$window" "$work/frames/map.png" grab.png || { echo "no map frame" >&2; exit 1; }
key F9
wait_until 20 compgen -G 'kestrel-*.pdf' >/dev/null || { echo "no chart" >&2; exit 1; }
key F10
status=0
wait "\$pid" || status=\$?
echo "\$status" >status.txt
INNER
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/run.sh" || fail "window session failed"
[ "$(cat "$work/empty/status.txt")" = 0 ] || fail "status $(cat "$work/empty/status.txt")"

charts=("$work"/empty/kestrel-*.pdf)
[ "${#charts[@]}" = 1 ] || fail "F9 wrote ${#charts[@]} charts"
text=$(pdftotext "${charts[0]}" - 2>/dev/null) || fail "the chart is no PDF"
grep -q "$work/home/.local/share/kestrel/digimap.dat" <<<"$text" || fail "the chart does not name the user's list"
grep -q DB0MUC <<<"$text" || fail "the chart does not name DB0MUC"
echo "the menu entry ($exec_line) has the extras: F9 wrote $(basename "${charts[0]}")"
