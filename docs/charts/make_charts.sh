#!/usr/bin/env bash
# Makes the README's chart previews from the bundled sample list.
# Usage: docs/charts/make_charts.sh [KESTREL_CHART]
# (default build/default/tools/kestrel-chart; build it first). The date on
# the charts is fixed, so that the previews change only when the drawing does.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
chart=$(realpath "${1:-$here/build/default/tools/kestrel-chart}")
out=$here/docs/charts
cd "$here/sample"

run() { "$chart" --date 2026-01-01 --dpi 80 "$@"; }

run --paper A4 -o "$out/europe-a4.png"
run --paper A3 --view 1 --route DB0FLE DB0ZIT --avoid DB0HAM \
    --title "Germany: Flensburg to Zittau" -o "$out/germany-a3-route.png"
run --paper A4 --landscape --band 2m -o "$out/band-2m.png"
run --paper A4 --around DB0KIE --title "Around Kiel" -o "$out/around-kiel.png"
