#!/usr/bin/env bash
# What the programs print, for checking that a change leaves every output as
# it was: runs a fixed table of invocations of the list tools (and --help,
# --version and a bad option of every executable) on the bundled sample and on
# the maximum-size list, and writes what each printed into OUT:
#   OUT/<list>-<name>.stdout, .stderr, .status
#   OUT/<list>-<name>.<file>   every file the invocation wrote or changed
#                              in its folder (charts, imported lists)
# Two OUT folders from two builds compare with `diff -r`.
#
# Usage: scripts/tool_outputs.sh BUILD_DIR MAKE_MAX_NETWORK OUT
#   BUILD_DIR         e.g. build/default (the executables are looked up in it,
#                     in BUILD_DIR/tools and below)
#   MAKE_MAX_NETWORK  the program that writes the maximum list into a folder
#                     (build/default/bench/kestrel_make_max_network)
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 BUILD_DIR MAKE_MAX_NETWORK OUT" >&2
  exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "$1")
make_max=$(realpath "$2")
out=$(mkdir -p "$3" && realpath "$3")
# The bundled sample of this checkout, unless SAMPLE names another, so that
# two builds of different checkouts are run on the same list.
sample=${SAMPLE:-$here/../sample/digimap.dat}

# ---------------------------------------------------------------------------
# The invocations. One per line: LISTS NAME COMMAND
#   LISTS    all, sample or max: the lists it runs on
#   NAME     the name of its outputs in OUT (unique per list)
#   COMMAND  a shell command line, run in a fresh copy of the list's folder
#            (digimap.dat, network.csv = kestrel-export --csv of it, bad.csv,
#            mine.csv, tab.csv); the programs' names call the build's
#            executables; stdin is /dev/null unless the line redirects it.
# The environment is fixed: LC_ALL=C.UTF-8, TZ=UTC,
# SOURCE_DATE_EPOCH=1767225600 (2026-01-01), no DISPLAY.
# ---------------------------------------------------------------------------
read -r -d '' table <<'TABLE' || true
# --- every executable: --help, --version, a bad option
all     kestrel-help                 kestrel --help
all     kestrel-version              kestrel --version
all     kestrel-bogus                kestrel --bogus
all     headless-help                kestrel-headless --help
all     headless-version             kestrel-headless --version
all     headless-bogus               kestrel-headless --bogus
all     check-help                   kestrel-check --help
all     check-version                kestrel-check --version
all     check-bogus                  kestrel-check --bogus
all     export-help                  kestrel-export --help
all     export-version               kestrel-export --version
all     export-bogus                 kestrel-export --bogus
all     route-help                   kestrel-route --help
all     route-version                kestrel-route --version
all     route-bogus                  kestrel-route --bogus
all     chart-help                   kestrel-chart --help
all     chart-version                kestrel-chart --version
all     chart-bogus                  kestrel-chart --bogus
all     import-help                  kestrel-import --help
all     import-version               kestrel-import --version
all     import-bogus                 kestrel-import --bogus

# --- kestrel-check
all     check                        kestrel-check digimap.dat
all     check-default                kestrel-check
all     check-missing                kestrel-check nosuch.dat
all     check-two-files              kestrel-check digimap.dat digimap.dat
all     check-stdin-file             kestrel-check /dev/stdin <digimap.dat
all     check-pipe                   cat digimap.dat 2>/dev/null | kestrel-check /dev/stdin
all     export-pipe                  cat digimap.dat 2>/dev/null | kestrel-export /dev/stdin

# --- kestrel-export
all     export                       kestrel-export digimap.dat
all     export-links                 kestrel-export --links digimap.dat
all     export-kml                   kestrel-export --kml digimap.dat
all     export-csv                   kestrel-export --csv digimap.dat
all     export-edges-csv             kestrel-export --edges-csv digimap.dat
all     export-default               kestrel-export --links
all     export-two-formats           kestrel-export --kml --csv digimap.dat
all     export-missing               kestrel-export nosuch.dat

# --- kestrel-route, any list
all     route-weak-points            kestrel-route --file digimap.dat --weak-points
all     route-json-weak-points       kestrel-route --file digimap.dat --json --weak-points
all     route-no-calls               kestrel-route --file digimap.dat
all     route-one-call               kestrel-route --file digimap.dat DB0FLE
all     route-missing-file           kestrel-route --file nosuch.dat DB0FLE DB0KIE
all     route-bad-alternatives       kestrel-route --file digimap.dat --alternatives x DB0FLE DB0KIE
all     route-json-geojson           kestrel-route --file digimap.dat --json --geojson DB0FLE DB0KIE

# --- kestrel-route on the sample
sample  route-fle-kie                kestrel-route --file digimap.dat db0fle db0kie
sample  route-car-gor                kestrel-route --file digimap.dat GB7CAR DB0GOR
sample  route-lowercase              kestrel-route --file digimap.dat gb7car db0gor
sample  route-default-file           kestrel-route DB0FLE DB0REN
sample  route-avoid                  kestrel-route --file digimap.dat --avoid DB0SCH db0fle db0kie
sample  route-avoid-twice            kestrel-route --file digimap.dat --avoid DB0SCH --avoid db0ren DB0FLE DB0KIE
sample  route-avoid-cut-off          kestrel-route --file digimap.dat --avoid DB0SCH --avoid db0ren,DB0HUS DB0FLE DB0KIE
sample  route-avoid-end              kestrel-route --file digimap.dat --avoid DB0FLE DB0FLE DB0KIE
sample  route-alternatives           kestrel-route --file digimap.dat --alternatives 3 DB0FLE DB0KIE
sample  route-alternatives-car-gor   kestrel-route --file digimap.dat --alternatives 3 GB7CAR DB0GOR
sample  route-json                   kestrel-route --file digimap.dat --json GB7CAR DB0GOR
sample  route-json-alternatives      kestrel-route --file digimap.dat --json --alternatives 2 DB0FLE DB0KIE
sample  route-geojson                kestrel-route --file digimap.dat --geojson DB0FLE DB0REN
sample  route-geojson-alternatives   kestrel-route --file digimap.dat --geojson --alternatives 3 DB0FLE DB0KIE
sample  route-reach                  kestrel-route --file digimap.dat --reach TK5KBA
sample  route-reach-fle              kestrel-route --file digimap.dat --reach db0fle
sample  route-reach-avoid            kestrel-route --file digimap.dat --avoid DB0SCH --reach DB0FLE
sample  route-json-reach             kestrel-route --file digimap.dat --json --reach TK5KBA
sample  route-same-call              kestrel-route --file digimap.dat DB0FLE DB0FLE
sample  route-unknown                kestrel-route --file digimap.dat DB0XYY DB0KIE
sample  route-unknown-to             kestrel-route --file digimap.dat DB0FLE NOSUCH
sample  route-unknown-avoid          kestrel-route --file digimap.dat --avoid NOSUCH DB0FLE DB0KIE
sample  route-no-route               kestrel-route --file digimap.dat DB0FLE GB7STH
sample  route-json-no-route          kestrel-route --file digimap.dat --json DB0FLE GB7STH

# --- kestrel-route on the maximum list (calls DB0AAX ... DB9VDX)
max     route-longest                kestrel-route --file digimap.dat DB0AAX DB9VDX
max     route-lowercase              kestrel-route --file digimap.dat db0aax db9vdx
max     route-short                  kestrel-route --file digimap.dat DB0AAX DB5MBX
max     route-default-file           kestrel-route DB9XBX DB9ZBX
max     route-avoid                  kestrel-route --file digimap.dat --avoid DB1AAX DB0AAX DB9VDX
max     route-alternatives           kestrel-route --file digimap.dat --alternatives 3 DB0AAX DB9VDX
max     route-json                   kestrel-route --file digimap.dat --json DB0AAX DB5MBX
max     route-geojson                kestrel-route --file digimap.dat --geojson --alternatives 2 DB0AAX DB5MBX
max     route-reach                  kestrel-route --file digimap.dat --reach DB0AAX
max     route-json-reach             kestrel-route --file digimap.dat --json --reach DB9XBX
max     route-reach-avoid            kestrel-route --file digimap.dat --avoid DB1AAX,DB0EAX --reach DB0AAX
max     route-unknown                kestrel-route --file digimap.dat DB0AAY DB9VDX
max     route-no-route               kestrel-route --file digimap.dat --avoid DB1AAX,DB0EAX DB0AAX DB9VDX
max     route-json-no-route          kestrel-route --file digimap.dat --json --avoid db1aax,db0eax DB0AAX DB9VDX

# --- kestrel-chart, any list
all     chart-pdf                    kestrel-chart --file digimap.dat --date 2026-01-01 -o europe.pdf
all     chart-svg                    kestrel-chart --file digimap.dat --date 2026-01-01 -o europe.svg
all     chart-png                    kestrel-chart --file digimap.dat --date 2026-01-01 -o europe.png
all     chart-epoch                  kestrel-chart --file digimap.dat -o epoch.svg
all     chart-epoch-other            SOURCE_DATE_EPOCH=1000000000 kestrel-chart --file digimap.dat -o epoch.pdf
all     chart-default-file           kestrel-chart --date 2026-01-01 -o default.svg
all     chart-view1-a3               kestrel-chart --file digimap.dat --date 2026-01-01 --view 1 --paper A3 -o germany.pdf
all     chart-view2                  kestrel-chart --file digimap.dat --date 2026-01-01 --view 2 --labels all -o swiss.svg
all     chart-view3                  kestrel-chart --file digimap.dat --date 2026-01-01 --view 3 --landscape --dpi 72 -o france.png
all     chart-view4                  kestrel-chart --file digimap.dat --date 2026-01-01 --view 4 --paper letter --labels none -o benelux.svg
all     chart-view5                  kestrel-chart --file digimap.dat --date 2026-01-01 --view 5 --paper A2 --plain -o england.pdf
all     chart-bbox                   kestrel-chart --file digimap.dat --date 2026-01-01 --bbox 5,47,12,52 --title 'Südwest Ärger & <Test>' -o bbox.svg
all     chart-band-2m                kestrel-chart --file digimap.dat --date 2026-01-01 --landscape --band 2m --plain -o 2m.svg
all     chart-band-70cm              kestrel-chart --file digimap.dat --date 2026-01-01 --band 70cm -o 70cm.pdf
all     chart-freq                   kestrel-chart --file digimap.dat --date 2026-01-01 --freq 438.300 -o freq.svg
all     chart-bad-view               kestrel-chart --file digimap.dat --view 9 -o bad.pdf
all     chart-bad-bbox               kestrel-chart --file digimap.dat --bbox 1,2 -o bad.pdf
all     chart-bad-paper              kestrel-chart --file digimap.dat --paper B5 -o bad.pdf
all     chart-bad-date               kestrel-chart --file digimap.dat --date 2026-13-45 -o bad.pdf
all     chart-bad-dpi                kestrel-chart --file digimap.dat --dpi 0 -o bad.png
all     chart-bad-labels             kestrel-chart --file digimap.dat --labels some -o bad.pdf
all     chart-bad-band               kestrel-chart --file digimap.dat --band 3m -o bad.pdf
all     chart-bad-ending             kestrel-chart --file digimap.dat --date 2026-01-01 -o bad.txt
all     chart-no-output              kestrel-chart --file digimap.dat --date 2026-01-01
all     chart-no-folder              kestrel-chart --file digimap.dat --date 2026-01-01 -o nosuch/bad.pdf
all     chart-missing-file           kestrel-chart --file nosuch.dat --date 2026-01-01 -o bad.pdf
all     chart-around-unknown         kestrel-chart --file digimap.dat --date 2026-01-01 --around NOSUCH -o bad.pdf
all     chart-view-and-bbox          kestrel-chart --file digimap.dat --date 2026-01-01 --view 1 --bbox 5,47,12,52 -o bad.pdf

# --- kestrel-chart on the sample
sample  chart-around                 kestrel-chart --file digimap.dat --date 2026-01-01 --around DB0KIE --radius 80 --dpi 200 -o kiel.png
sample  chart-around-default         kestrel-chart --file digimap.dat --date 2026-01-01 --around db0gor -o goerlitz.svg
sample  chart-route                  kestrel-chart --file digimap.dat --date 2026-01-01 --view 1 --paper A3 --route db0fle db0zit --avoid db0ham -o route.pdf
sample  chart-route-car-gor          kestrel-chart --file digimap.dat --date 2026-01-01 --landscape --route GB7CAR DB0GOR -o car-gor.svg
sample  chart-route-png              kestrel-chart --file digimap.dat --date 2026-01-01 --dpi 96 --route DB0FLE DB0KIE -o fle-kie.png
sample  chart-route-no-route         kestrel-chart --file digimap.dat --date 2026-01-01 --route DB0FLE GB7STH -o none.pdf
sample  chart-route-unknown          kestrel-chart --file digimap.dat --date 2026-01-01 --route DB0XYY DB0KIE -o none.pdf

# --- kestrel-chart on the maximum list
max     chart-around                 kestrel-chart --file digimap.dat --date 2026-01-01 --around DB9XBX --radius 150 -o around.svg
max     chart-route                  kestrel-chart --file digimap.dat --date 2026-01-01 --paper A3 --route db0aax db9vdx -o route.pdf
max     chart-route-avoid-png        kestrel-chart --file digimap.dat --date 2026-01-01 --dpi 72 --route DB0AAX DB5MBX --avoid DB1AAX -o route.png
max     chart-route-no-route         kestrel-chart --file digimap.dat --date 2026-01-01 --route DB0AAX DB9VDX --avoid DB1AAX,DB0EAX -o none.pdf

# --- kestrel-import (network.csv is kestrel-export --csv of the list)
all     import-csv                   kestrel-import network.csv copy.dat
all     import-stdin                 kestrel-import - piped.dat <network.csv
all     import-exists                kestrel-import network.csv digimap.dat
all     import-default-exists        kestrel-import network.csv
all     import-force                 kestrel-import --force network.csv digimap.dat
all     import-bad-sheet             kestrel-import bad.csv bad.dat
all     import-german-sheet          kestrel-import mine.csv mine.dat
all     import-tab-sheet             kestrel-import tab.csv tab.dat
all     import-missing-sheet         kestrel-import nosuch.csv never.dat
all     import-no-sheet              kestrel-import
all     import-no-folder             kestrel-import network.csv nosuch/never.dat
TABLE

# ---------------------------------------------------------------------------

# The executable NAME of the build.
find_exe() {
  local name=$1 path
  for path in "$build/$name" "$build/tools/$name" "$build"/tools/*/"$name" "$build"/*/"$name"; do
    if [ -f "$path" ] && [ -x "$path" ]; then
      echo "$path"
      return
    fi
  done
  path=$(find "$build" -type f -name "$name" -perm -u+x -print -quit)
  if [ -z "$path" ]; then
    echo "$0: no $name in $build" >&2
    exit 2
  fi
  echo "$path"
}

programs=(kestrel kestrel-headless kestrel-check kestrel-export kestrel-route kestrel-chart kestrel-import)
declare -A exe
for name in "${programs[@]}"; do
  exe[$name]=$(find_exe "$name")
done
export KESTREL_EXE_kestrel=${exe[kestrel]}
export KESTREL_EXE_kestrel_headless=${exe[kestrel-headless]}
export KESTREL_EXE_kestrel_check=${exe[kestrel-check]}
export KESTREL_EXE_kestrel_export=${exe[kestrel-export]}
export KESTREL_EXE_kestrel_route=${exe[kestrel-route]}
export KESTREL_EXE_kestrel_chart=${exe[kestrel-chart]}
export KESTREL_EXE_kestrel_import=${exe[kestrel-import]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"

# The fixed environment every invocation runs in.
fixed_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" LC_ALL=C.UTF-8 TZ=UTC
           SOURCE_DATE_EPOCH=1767225600
           KESTREL_EXE_kestrel="$KESTREL_EXE_kestrel"
           KESTREL_EXE_kestrel_headless="$KESTREL_EXE_kestrel_headless"
           KESTREL_EXE_kestrel_check="$KESTREL_EXE_kestrel_check"
           KESTREL_EXE_kestrel_export="$KESTREL_EXE_kestrel_export"
           KESTREL_EXE_kestrel_route="$KESTREL_EXE_kestrel_route"
           KESTREL_EXE_kestrel_chart="$KESTREL_EXE_kestrel_chart"
           KESTREL_EXE_kestrel_import="$KESTREL_EXE_kestrel_import")

# The shell an invocation runs in: each program name calls the build's
# executable under its plain name (argv[0] without a path).
prelude='
kestrel()          { exec -a kestrel          "$KESTREL_EXE_kestrel" "$@"; }
kestrel-headless() { exec -a kestrel-headless "$KESTREL_EXE_kestrel_headless" "$@"; }
kestrel-check()    { exec -a kestrel-check    "$KESTREL_EXE_kestrel_check" "$@"; }
kestrel-export()   { exec -a kestrel-export   "$KESTREL_EXE_kestrel_export" "$@"; }
kestrel-route()    { exec -a kestrel-route    "$KESTREL_EXE_kestrel_route" "$@"; }
kestrel-chart()    { exec -a kestrel-chart    "$KESTREL_EXE_kestrel_chart" "$@"; }
kestrel-import()   { exec -a kestrel-import   "$KESTREL_EXE_kestrel_import" "$@"; }
'

# The lists' folders: the list and the sheets the import lines read.
for list in sample max; do
  mkdir -p "$work/$list"
done
cp "$sample" "$work/sample/digimap.dat"
"$make_max" "$work/max" >/dev/null
for list in sample max; do
  dir=$work/$list
  (cd "$dir" && "${exe[kestrel-export]}" --csv digimap.dat >network.csv)
  printf 'call,locator,frequency,description\nDB0ABCDEF,JO62QM,438.300,Berlin\nDB0XYZ,JO62QM,439.975,5 \342\202\254 a year\n' >"$dir/bad.csv"
  printf 'Call;Locator;Lat;Lon;Kind;Frequency;Links;Description\nDB0ABC;;50,9375;6,958333;3;438.300;DB0XYZ;Koeln, Dom\nDB0XYZ;JO30NR;;;2;144.800;DB0ABC;Bonn\n' >"$dir/mine.csv"
  printf 'CALL\tLAT\tLON\tFREQ\tLINKS\nDB0AAA\t52.5\t13.4\t438.300\tDB0BBB DB0CCC\nDB0BBB\t52.4\t13.0\t144.800\tDB0AAA\nDB0CCC\t52.6\t13.8\t\tDB0AAA;DB0BBB\n' >"$dir/tab.csv"
  (cd "$dir" && find . -type f | sort >"$work/$list.files")
done

# run LIST NAME COMMAND: one invocation in a fresh copy of LIST's folder.
runs=0
run() {
  local list=$1 name=$2 command=$3
  local dir=$work/run/$list-$name cap=$work/cap/$list-$name
  if [ -e "$dir" ]; then
    echo "$0: $list-$name twice in the table" >&2
    exit 2
  fi
  mkdir -p "$dir" "$cap"
  cp -p "$work/$list"/* "$dir/"
  local status=0
  (cd "$dir" && "${fixed_env[@]}" bash -c "$prelude
$command" </dev/null >"$cap/stdout" 2>"$cap/stderr") || status=$?
  echo "$status" >"$cap/status"
  local ext
  for ext in stdout stderr status; do
    mv "$cap/$ext" "$out/$list-$name.$ext"
  done
  # Every file written or changed in the folder.
  local file
  while IFS= read -r file; do
    file=${file#./}
    if [ -f "$work/$list/$file" ] && cmp -s "$work/$list/$file" "$dir/$file"; then
      continue
    fi
    cp "$dir/$file" "$out/$list-$name.${file//\//_}"
  done < <(cd "$dir" && find . -type f | sort)
  # Every file removed from it.
  while IFS= read -r file; do
    file=${file#./}
    [ -e "$dir/$file" ] || echo "$file" >>"$out/$list-$name.removed"
  done <"$work/$list.files"
  rm -rf "$dir" "$cap"
  runs=$((runs + 1))
}

while read -r lists name command; do
  case $lists in
    '' | '#'*) continue ;;
    all) run sample "$name" "$command"; run max "$name" "$command" ;;
    sample | max) run "$lists" "$name" "$command" ;;
    *) echo "$0: unknown list '$lists' in the table" >&2; exit 2 ;;
  esac
done <<<"$table"

echo "$runs invocations, $(find "$out" -type f | wc -l) files in $out"
