#!/usr/bin/env bash
# Makes the README pictures: runs every script under docs/scripts/ with the
# built kestrel-headless in sample/, so the shots show the bundled network,
# and moves the PNGs they write into docs/.
# Usage: docs/make_pictures.sh [path/to/kestrel-headless]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
headless=$(realpath "${1:-$here/build/default/kestrel-headless}")
[ -x "$headless" ] || { echo "no kestrel-headless at $headless (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/sample/digimap.dat" "$work/"

for script in "$here"/docs/scripts/*.script; do
  (cd "$work" && "$headless" "$script" >/dev/null)
done
mv "$work"/*.png "$here/docs/"
ls "$here"/docs/*.png
