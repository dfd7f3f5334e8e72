#!/usr/bin/env bash
# Longer fuzzing run of the lhp160 reader (text sources): scripts/fuzz-lhp160-reader.sh [seconds] (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh
run_fuzz lhp160-reader build/fuzz/datasources/fuzz_lhp160_reader datasources/fuzz/corpus/lhp160_reader "${1:-600}" -max_len=65536 -timeout=10
