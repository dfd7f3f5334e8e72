#!/usr/bin/env bash
# Longer fuzzing run of the line-command interpreter: scripts/fuzz-linecmd.sh [seconds] (default 600).
# New inputs go to a scratch folder; the committed corpus is only read. A crasher is minimised
# (-minimize_crash=1) and committed to scripting/fuzz/corpus/linecmd/ together with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
if ! command -v clang++-16 >/dev/null 2>&1; then
  echo "fuzz-linecmd: clang++ not found, skipping (install clang-16 and libclang-rt-16-dev)"
  exit 0
fi
cmake --preset fuzz
cmake --build --preset fuzz --target fuzz_linecmd
scratch="$(mktemp -d "${TMPDIR:-/tmp}/fuzz-linecmd.XXXXXX")"
echo "fuzz-linecmd: new inputs in $scratch"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/scripting/fuzz_linecmd \
  -max_total_time="$seconds" -max_len=2048 -timeout=20 -rss_limit_mb=4096 \
  -dict=scripting/fuzz/linecmd.dict -artifact_prefix="$scratch/" \
  "$scratch" scripting/fuzz/corpus/linecmd
