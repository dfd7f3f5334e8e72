#!/usr/bin/env bash
# Installs the packages, builds once with AddressSanitizer and UBSan, and runs every test (GUI tests offscreen) in
# parallel under them, with a scratch PostgreSQL server for the server suite. Benchmarks and fuzz targets are built by their own scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan
# The server suite (label "server") needs the scratch PostgreSQL server; it is stopped whatever the tests answer.
eval "$(scripts/pg-test-cluster.sh start)"
export LHP_TEST_PG
trap 'scripts/pg-test-cluster.sh stop' EXIT
ctest --preset asan -j "$(nproc)"
