#!/usr/bin/env bash
# Sets up a Debian 12 machine for KESTREL, builds it, and then either starts it
# on the bundled sample network (`run`) or runs every test (`test`).
# Safe to run again: installed packages and finished builds are kept.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
  cmake ninja-build g++ clang pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-gfx-dev hershey-fonts-data libpng-dev zlib1g-dev
  libcairo2-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core poppler-utils
  libclang-rt-14-dev
  xvfb xauth xdotool imagemagick x11-apps x11-xkb-utils xkb-data openbox
  groff man-db desktop-file-utils appstream dpkg-dev lintian librsvg2-bin
  tshark
  libjs-leaflet chromium chromium-driver python3-selenium
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# build PRESET [TARGET]: the whole preset, or only TARGET and what it needs.
build() {
  local preset=$1
  scripts/configure.sh "$preset"
  cmake --build --preset "$preset" ${2:+--target "$2"}
}

case "${1:-}" in
  run)
    install_packages
    build default kestrel
    cd sample
    exec "$here/build/default/kestrel"
    ;;
  test)
    install_packages
    build default
    ctest --preset default
    # The Debian package of that build, unpacked into a scratch root.
    tests/package/deb.sh build/default
    # The same suite once more under AddressSanitizer and UBSan.
    build asan
    ctest --preset asan
    # Every fuzz target (libFuzzer, clang, ASan and UBSan) replays its corpus,
    # then runs briefly.
    FUZZ_SECONDS=${FUZZ_SECONDS:-20} tests/fuzz/run_short.sh
    ;;
  *)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
