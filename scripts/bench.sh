#!/usr/bin/env bash
# Builds and runs every benchmark executable (Release-like build, outside the default build and CTest).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev
cmake --build --preset dev --target benchmarks
for b in build/dev/*/*_bench build/dev/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" --benchmark_counters_tabular=true "$@"
done
