#!/usr/bin/env bash
# Configures build/PRESET through its preset, on every call. When
# CMakePresets.json differs from the one the folder was last configured with,
# or configuring what the folder holds fails, the cache is thrown away first
# (--fresh), so no value left by an earlier version of the preset survives.
# Usage: scripts/configure.sh PRESET
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
preset=$1
stamp=build/$preset/CMakePresets.configured.json

if [ -f "$stamp" ] && cmp -s CMakePresets.json "$stamp"; then
  cmake --preset "$preset" >/dev/null || cmake --preset "$preset" --fresh >/dev/null
else
  cmake --preset "$preset" --fresh >/dev/null
fi
cp CMakePresets.json "$stamp"
