#!/usr/bin/env bash
# Longer fuzzing run of the line-command interpreter: scripts/fuzz-linecmd.sh [seconds] (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh
run_fuzz linecmd build/fuzz/scripting/fuzz_linecmd scripting/fuzz/corpus/linecmd "${1:-600}" -max_len=2048 -timeout=20 -rss_limit_mb=4096 -dict=scripting/fuzz/linecmd.dict
