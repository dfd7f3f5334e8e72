#!/usr/bin/env bash
# Longer fuzzing run of the model-file readers: scripts/fuzz-model-reader.sh [seconds] (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh
run_fuzz model-reader build/fuzz/framework/fuzz_model_reader framework/fuzz/corpus/model_reader "${1:-600}" -max_len=4096 -timeout=10 -dict=framework/fuzz/model_reader.dict
