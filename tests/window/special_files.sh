#!/usr/bin/env bash
# The window program with a digimap.dat that never ends: a FIFO without a
# writer or a link to /dev/zero, at start-up and swapped in before F4, F5 and
# a map click. Each ends with the run-time error report instead of waiting on
# the list (the test allows ten seconds), and the close button pressed right
# after ends it all the same. With the swap done and an entry open, the close
# button ends it with status 0 and "Programmende". Typed characters without a
# code page 437 form (the euro sign on the map) are dropped instead of opening
# F5's entry, and ß and ü typed into an entry show as kestrel-headless shows
# them; standard output full or closed gives status 2. Every wait is for a
# condition (tests/window/support/waits.sh).
# Usage: special_files.sh KESTREL KESTREL_HEADLESS SOURCE_DIR
set -euo pipefail

kestrel=$(realpath "$1")
headless=$(realpath "$2")
source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -o "$work/close_window" "$source_dir/tests/window/close_window.c" -lX11

cat >"$work/inner.sh" <<'INNER'
set -euo pipefail
kestrel=$1 work=$2 source_dir=$3 headless=$4
source "$source_dir/tests/window/support/waits.sh"
close_window=$work/close_window
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

fresh() {
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$source_dir/tests/window/session_digimap.dat" "$work/run/digimap.dat"
}
swap() {
  rm -f "$work/run/digimap.dat"
  case $1 in
    fifo) mkfifo "$work/run/digimap.dat" ;;
    zero) ln -s /dev/zero "$work/run/digimap.dat" ;;
  esac
}
# The title as kestrel-headless shows it with the same list: the window has
# reached the title's key wait once it shows this.
mkdir -p "$work/title"
cp "$source_dir/tests/window/session_digimap.dat" "$work/title/digimap.dat"
printf 'shot title.png\nkey Enter\nkey F10\n' >"$work/title.script"
(cd "$work/title" && "$headless" "$work/title.script" >/dev/null 2>&1) || fail "no headless title"
# launch REDIRECTIONS...: starts the window program in the run folder and
# waits until its title shows.
launch() {
  (cd "$work/run" && eval exec timeout 60 '"$kestrel"' "$@") &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name '^KESTREL$' | head -n 1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  wait_until 20 frame_shows "$window" "$work/title/title.png" "$work/grab.png" || fail "the title never showed"
}
start() { launch '>out.txt' '2>err.txt'; }
# Waits for the program's end; sets status (-1: still running after ten
# seconds, when it is killed). A program that hangs on its list never ends.
process_ended() { ! kill -0 "$pid" 2>/dev/null; }
finish() {
  status=-1
  if wait_until 10 process_ended; then
    status=0
    wait "$pid" || status=$?
    return
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
expect() { # name status last-line
  [ "$status" = "$2" ] || fail "$1: status $status, expected $2"
  [ "$(tail -n 1 "$work/run/out.txt" 2>/dev/null)" = "$3" ] ||
    fail "$1: last line '$(tail -n 1 "$work/run/out.txt" 2>/dev/null)', expected '$3'"
}

for kind in fifo zero; do
  # At start-up: the report before any window is of use.
  fresh
  swap $kind
  (cd "$work/run" && exec timeout 20 "$kestrel" >out.txt 2>err.txt) && status=0 || status=$?
  expect "$kind at start-up" 22 "Runtime error 022 at LoadDigis (opening digimap.dat)."

  for query in F4 F5 click; do
    fresh
    start
    xdotool key Return
    swap $kind
    case $query in
      F4) xdotool key F4; xdotool type DB0MUC; xdotool key Return; reader=FindDigiByCall ;;
      F5) xdotool key F5; xdotool type 438.300; xdotool key Return; reader=FindDigisByFrequency ;;
      click) xdotool mousemove --window "$window" 495 189 click 1; reader=IdentifyDigiByClick ;;
    esac
    "$close_window" "$window" 2>/dev/null || true
    finish
    expect "$kind before $query" 22 "Runtime error 022 at $reader (opening digimap.dat)."
  done

  # Swapped, the entry open, then the close button.
  fresh
  start
  xdotool key Return
  swap $kind
  xdotool key F4
  "$close_window" "$window"
  finish
  expect "$kind, F4's entry open, closed" 0 "Programmende"
done

# The euro sign has no code page 437 form: dropped, it opens no entry, so F10
# ends the program.
fresh
start
xdotool key Return
xdotool type '€'
xdotool key F10
finish
expect "euro sign on the map" 0 "Programmende"

# Umlauts, sharp s and the euro sign typed into F4's entry: the window shows
# the entry pixel for pixel as kestrel-headless does after `type` with the
# same characters and an invalid byte among them, both dropping the euro sign
# and the byte.
fresh
printf 'key Enter\nkey F4\ntype \303\237\342\202\254\303\274\303D\nshot typed.png\nkey Esc\nkey F10\n' >"$work/typed.script"
(cd "$work/run" && "$headless" "$work/typed.script" >/dev/null 2>&1) || fail "typed: headless run failed"
start
xdotool key Return
xdotool key F4
xdotool type --delay 50 'ß€üD'
wait_until 10 frame_shows "$window" "$work/run/typed.png" "$work/grab.png" ||
  fail "typed: $(compare -metric AE "$work/grab.png" "$work/run/typed.png" null: 2>&1 || true) pixels differ from the headless entry"
xdotool key Escape
xdotool key F10
finish
expect "typed" 0 "Programmende"

# Lost standard output: "Programmende" cannot be written.
for lost in full closed; do
  fresh
  if [ $lost = full ]; then launch '>/dev/full' '2>err.txt'; else launch '>&-' '2>err.txt'; fi
  "$close_window" "$window"
  finish
  [ "$status" = 2 ] || fail "standard output $lost: status $status, expected 2"
  grep -q "kestrel: standard output could not be written" "$work/run/err.txt" ||
    fail "standard output $lost: no message on standard error"
done

exit $failures
INNER

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c 'setxkbmap de; bash "$@"' _ "$work/inner.sh" "$kestrel" "$work" "$source_dir" "$headless" ||
  { echo "FAIL: window special-file test" >&2; exit 1; }
echo "window special-file test passed"
