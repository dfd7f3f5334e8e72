#!/usr/bin/env bash
# Longer fuzzing run of the Qel compiler: scripts/fuzz-qel.sh [seconds] (default 600).
# New inputs go to a scratch folder; the committed corpus is only read. A crasher is minimised
# (-minimize_crash=1) and committed to scripting/qel/fuzz/corpus/qel_compile/ together with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
if ! command -v clang++-16 >/dev/null 2>&1; then
  echo "fuzz-qel: clang++ not found, skipping (install clang-16 and libclang-rt-16-dev)"
  exit 0
fi
cmake --preset fuzz
cmake --build --preset fuzz --target fuzz_qel_compile
scratch="$(mktemp -d "${TMPDIR:-/tmp}/fuzz-qel.XXXXXX")"
echo "fuzz-qel: new inputs in $scratch"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/scripting/qel/fuzz_qel_compile \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict=scripting/qel/fuzz/qel_compile.dict -artifact_prefix="$scratch/" \
  "$scratch" scripting/qel/fuzz/corpus/qel_compile
