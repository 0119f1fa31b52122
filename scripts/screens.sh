#!/usr/bin/env bash
# Screens of a fixed set of sessions, for checking that a change leaves every
# screen as it was: runs the scripts in scripts/screens/ with kestrel-headless on
# the bundled sample and on the maximum-size list, under every mouse-driver
# situation, and writes their shots and what each run printed into OUT.
# Two OUT folders from two builds compare with `diff -r`.
# Usage: scripts/screens.sh HEADLESS MAKE_MAX_NETWORK OUT
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
headless=$(realpath "$1")
make_max=$(realpath "$2")
out=$(mkdir -p "$3" && realpath "$3")
scripts=$here/scripts/screens

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sample" "$work/max"
cp "$here/sample/digimap.dat" "$work/sample/"
"$make_max" "$work/max" >/dev/null

# run LIST NAME SCRIPT [OPTIONS...]: one session in a fresh copy of LIST.
run() {
  local list=$1 name=$2 script=$3
  shift 3
  local dir=$work/run/$list-$name
  mkdir -p "$dir" "$out/$list-$name"
  cp "$work/$list/digimap.dat" "$dir/"
  local status=0
  (cd "$dir" && "$headless" "$@" "$script" >stdout 2>stderr) || status=$?
  echo "$status" >"$dir/status"
  mv "$dir"/*.png "$dir/stdout" "$dir/stderr" "$dir/status" "$out/$list-$name/" 2>/dev/null || true
}

for list in sample max; do
  for mouse in driver none iret broken; do
    run "$list" "views-$mouse" "$scripts/views.script" "--mouse=$mouse"
    run "$list" "title-$mouse" "$scripts/title.script" "--mouse=$mouse"
    run "$list" "queries-$mouse" "$scripts/queries-$list.script" "--mouse=$mouse"
  done
  run "$list" keys "$scripts/keys.script"
  run "$list" faults "$scripts/faults.script"
  run "$list" no-display "$scripts/title.script" --no-display
done
mkdir -p "$work/empty"
(cd "$work/empty" && "$headless" "$scripts/title.script" >"$out/missing.stdout" 2>"$out/missing.stderr"; echo $? >"$out/missing.status") || true
echo "$(find "$out" -name '*.png' | wc -l) shots in $out"
