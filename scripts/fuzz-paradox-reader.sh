#!/usr/bin/env bash
# Longer fuzzing run of the Paradox reader: scripts/fuzz-paradox-reader.sh [seconds] (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh
run_fuzz paradox-reader build/fuzz/platform/fuzz_paradox_reader platform/fuzz/corpus/paradox_reader "${1:-600}" -max_len=262144 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
