#!/usr/bin/env bash
# Installs the packages, builds once with AddressSanitizer and UBSan, and runs every test (GUI tests offscreen) in
# parallel under them. Benchmarks and fuzz targets are built by their own scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
