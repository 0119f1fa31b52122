#!/usr/bin/env bash
# The Debian package, built from a finished build with CPack: it holds the
# files of an installation in their places, lintian finds no error in it, and
# unpacked into a scratch root (dpkg -x, nothing installed) its programs run:
# kestrel --version, kestrel-check on the sample it installs, and a start as
# from the menu by a user without a list of their own, which reads that sample.
# Usage: deb.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/kestrel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single kestrel_*.deb"
deb=${debs[0]}

[ "$(dpkg-deb --field "$deb" Package)" = kestrel ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Section)" = hamradio ] || fail "section"
dpkg-deb --field "$deb" Maintainer | grep -q '<.*@.*>' || fail "maintainer field"
dpkg-deb --field "$deb" Depends | grep -q 'libc6' || fail "no dependencies found by shlibdeps"

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/bin/kestrel /usr/bin/kestrel-headless /usr/bin/kestrel-check /usr/bin/kestrel-route \
         /usr/share/kestrel/digimap.dat \
         /usr/share/man/man1/kestrel.1.gz /usr/share/man/man1/kestrel-headless.1.gz \
         /usr/share/man/man1/kestrel-check.1.gz /usr/share/man/man1/kestrel-route.1.gz \
         /usr/share/applications/kestrel.desktop /usr/share/metainfo/kestrel.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/kestrel.svg \
         /usr/share/icons/hicolor/16x16/apps/kestrel.png /usr/share/icons/hicolor/256x256/apps/kestrel.png \
         /usr/share/doc/kestrel/copyright /usr/share/doc/kestrel/changelog.Debian.gz; do
  grep -qx "$f" "$work/contents" || fail "$f is not in the package"
done
# Every executable installed comes with its man page.
for exe in $(grep '^/usr/bin/.' "$work/contents"); do
  grep -qx "/usr/share/man/man1/$(basename "$exe").1.gz" "$work/contents" || fail "$exe has no man page"
done

lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 || true
if grep '^E:' "$work/lintian.txt"; then fail "lintian errors"; fi
grep '^W:' "$work/lintian.txt" || true

root=$work/root
dpkg -x "$deb" "$root"
version=$("$root/usr/bin/kestrel" --version)
[ "$version" = "kestrel $(dpkg-deb --field "$deb" Version | sed 's/-[^-]*$//')" ] || fail "kestrel --version: $version"
status=0
"$root/usr/bin/kestrel-check" "$root/usr/share/kestrel/digimap.dat" >"$work/check.txt" || status=$?
[ "$status" -eq 0 ] || fail "kestrel-check on the installed sample: status $status"
grep -q ': 535 digipeaters, 1872 links, 3 warnings, 0 errors$' "$work/check.txt" ||
  fail "kestrel-check: $(tail -n 1 "$work/check.txt")"
mkdir "$work/home"
printf 'key Enter\nkey F10\n' >"$work/menu.script"
menu=$(cd "$work/home" && env -u XDG_DATA_HOME HOME="$work/home" \
  "$root/usr/bin/kestrel-headless" --desktop "$work/menu.script" 2>&1) || fail "menu start: $menu"
[ "$menu" = Programmende ] || fail "menu start: $menu"
echo "package $(basename "$deb") passes"
