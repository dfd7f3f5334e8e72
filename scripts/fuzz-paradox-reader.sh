#!/usr/bin/env bash
# Long fuzz of the Paradox reader: scripts/fuzz-paradox-reader.sh [seconds] (default 600).
# Builds the clang "fuzz" preset and runs fuzz_paradox_reader from the committed corpus; new inputs go to a
# scratch folder, crashers to build/fuzz/artifacts (minimise them and add them to the corpus).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
cmake --preset fuzz
cmake --build --preset fuzz --target fuzz_paradox_reader
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p build/fuzz/artifacts
build/fuzz/platform/fuzz_paradox_reader "$scratch" platform/fuzz/corpus/paradox_reader \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
