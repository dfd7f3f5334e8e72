#!/usr/bin/env bash
# Longer fuzzing run of the fst codelist reader (text sources): scripts/fuzz-fst-codelist-reader.sh [seconds] (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh
run_fuzz fst-codelist-reader build/fuzz/datasources/fuzz_fst_codelist_reader datasources/fuzz/corpus/fst_codelist_reader "${1:-600}" -max_len=65536 -timeout=10 -dict=datasources/fuzz/fst_codelist_reader.dict
