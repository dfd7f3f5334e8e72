#!/usr/bin/env bash
# Installs the packages, builds the program and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev --target lhp
exec build/dev/app/lhp "$@"
