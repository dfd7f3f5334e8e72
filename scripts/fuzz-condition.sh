#!/usr/bin/env bash
# Longer fuzzing run of the condition parser and evaluator: scripts/fuzz-condition.sh [seconds] (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh
run_fuzz condition build/fuzz/framework/fuzz_condition framework/fuzz/corpus/condition "${1:-600}" -max_len=512 -timeout=10 -dict=framework/fuzz/condition.dict
