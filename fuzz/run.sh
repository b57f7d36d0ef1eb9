#!/usr/bin/env bash
# Runs fuzz targets from build-fuzz, one after another per argument, each for $FUZZ_SECONDS
# (default 180). Corpora and crash inputs go into build-fuzz/fuzz-out/<target>/.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD_FUZZ:-$here/../build-fuzz}"
seconds="${FUZZ_SECONDS:-180}"
for name in "$@"; do
  out="$build/fuzz-out/$name"
  mkdir -p "$out/corpus"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" "$here/seeds/$name" \
    > "$out/log.txt" 2>&1
  echo "$name exit $?"
done
