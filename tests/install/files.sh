#!/usr/bin/env bash
# The files a desktop installation carries, as their own checkers see them:
# every man page in docs/man renders without a warning, the desktop entry and
# the AppStream metadata validate without an error, and every icon size is
# the size its folder names, in the program's 16 colours and transparency.
# Usage: files.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

shopt -s nullglob
pages=("$source_dir"/docs/man/*.1)
[ ${#pages[@]} -gt 0 ] || fail "no man pages in docs/man"
for page in "${pages[@]}"; do
  warnings=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: groff: $warnings"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$rendered" ] || fail "$page: man: $rendered"
  name=$(basename "$page" .1)
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "$page: no NAME section"
  head -n 1 "$page" | grep -qi "^\.TH ${name//-/\\\\-} 1 " || fail "$page: .TH does not name $name in section 1"
done

desktop-file-validate "$source_dir/desktop/kestrel.desktop" || fail "desktop entry"
if appstreamcli validate --no-net --no-color "$source_dir/desktop/kestrel.metainfo.xml" | grep '^E:'; then
  fail "AppStream metadata has errors"
fi

palette=" 000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF "
icons=("$source_dir"/desktop/icons/hicolor/*/apps/kestrel.png)
[ ${#icons[@]} -ge 8 ] || fail "only ${#icons[@]} icon sizes"
for icon in "${icons[@]}"; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "$icon is not $size"
  # Each pixel as RRGGBBAA: fully transparent, or opaque in a palette colour.
  while read -r rgba; do
    alpha=${rgba:6:2}
    [ "$alpha" = 00 ] && continue
    [ "$alpha" = FF ] && [[ "$palette" == *" ${rgba:0:6} "* ]] || fail "$icon: colour #$rgba"
  done < <(convert "$icon" -depth 8 -unique-colors txt:- | sed -n 's/.*#\([0-9A-F]\{8\}\).*/\1/p')
done

[ "$failed" -eq 0 ] && echo "installed files pass their checkers"
exit "$failed"
