#!/usr/bin/env bash
# Longer fuzzing run of the fst data reader (text sources): scripts/fuzz-fst-data-reader.sh [seconds] (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh
run_fuzz fst-data-reader build/fuzz/datasources/fuzz_fst_data_reader datasources/fuzz/corpus/fst_data_reader "${1:-600}" -max_len=65536 -timeout=10 -dict=datasources/fuzz/fst_data_reader.dict
