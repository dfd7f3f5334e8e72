#!/usr/bin/env bash
# Longer fuzzing run of the condition parser and evaluator: scripts/fuzz-condition.sh [seconds] (default 600).
# New inputs go to a scratch folder; the committed corpus is only read. A crasher is minimised
# (-minimize_crash=1) and committed to framework/fuzz/corpus/condition/ together with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
if ! command -v clang++-16 >/dev/null 2>&1; then
  echo "fuzz-condition: clang++ not found, skipping (install clang-16 and libclang-rt-16-dev)"
  exit 0
fi
cmake --preset fuzz
cmake --build --preset fuzz --target fuzz_condition
scratch="$(mktemp -d "${TMPDIR:-/tmp}/fuzz-condition.XXXXXX")"
echo "fuzz-condition: new inputs in $scratch"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/framework/fuzz_condition \
  -max_total_time="$seconds" -max_len=512 -timeout=10 \
  -dict=framework/fuzz/condition.dict -artifact_prefix="$scratch/" \
  "$scratch" framework/fuzz/corpus/condition
