#!/usr/bin/env bash
# Runs fuzz targets from build-fuzz, one after another per argument, each for $FUZZ_SECONDS
# (default 180). Corpora and crash inputs go into build-fuzz/fuzz-out/<target>/. $FUZZ_FLAGS go
# to libFuzzer as well: the slow whole-match targets want e.g. "-len_control=0 -max_len=2048",
# or their inputs stay a few bytes long for the whole run.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD_FUZZ:-$here/../build-fuzz}"
seconds="${FUZZ_SECONDS:-180}"
for name in "$@"; do
  out="$build/fuzz-out/$name"
  mkdir -p "$out/corpus"
  seeds=()  # targets that build their input from random choices start with none
  [ -d "$here/seeds/$name" ] && seeds=("$here/seeds/$name")
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" -print_final_stats=1 ${FUZZ_FLAGS:-} "$out/corpus" "${seeds[@]}" \
    > "$out/log.txt" 2>&1
  echo "$name exit $?"
done
