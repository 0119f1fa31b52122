#!/usr/bin/env bash
# Builds the fuzz targets (preset `fuzz`: clang, libFuzzer, ASan, UBSan), lets
# each replay its seed corpus, then runs each one for a short while, all at the
# same time, starting from that corpus. Prints one line per target with its
# execution count; exits non-zero when a seed fails, or any target reports a
# finding or does not run.
#   FUZZ_SECONDS=600 tests/fuzz/run_short.sh    # longer runs
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$here"
seconds=${FUZZ_SECONDS:-60}
targets=(fuzz_loader fuzz_links fuzz_draw fuzz_script fuzz_route fuzz_script_files fuzz_queries fuzz_tools fuzz_import fuzz_capture fuzz_heard fuzz_newfile fuzz_chart)

scripts/configure.sh fuzz || exit 1
cmake --build --preset fuzz --target "${targets[@]}" >/dev/null || {
  echo "fuzz: build failed" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
findings="$here/build/fuzz/findings"
mkdir -p "$findings"

# Every seed once, so that an input that once failed and was kept fails again.
for t in "${targets[@]}"; do
  build/fuzz/tests/fuzz/$t -runs=0 "tests/fuzz/corpus/$t" >"$work/$t.replay.log" 2>&1 || {
    echo "$t: a seed of tests/fuzz/corpus/$t fails; log follows" >&2
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$work/$t.replay.log" | head -20 >&2
    exit 1
  }
done

declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  max_len=4096
  [ "$t" = fuzz_draw ] && max_len=320
  # New inputs go to the scratch corpus; the seed corpus is only read.
  build/fuzz/tests/fuzz/$t -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" "$work/$t" "tests/fuzz/corpus/$t" >"$work/$t.log" 2>&1 &
  pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  wait "${pids[$t]}"
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | tail -1)
  if [ "$status" -eq 0 ] && [ -n "$runs" ]; then
    echo "$t: ${runs} executions in ${seconds} s, no finding"
  else
    failed=1
    echo "$t: FINDING (status $status, ${runs:-?} executions); log follows, inputs in $findings"
    grep -E 'ERROR|SUMMARY|broken invariant|runtime error|Test unit written' "$work/$t.log" | head -20
  fi
done
exit "$failed"
