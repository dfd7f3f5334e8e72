#!/usr/bin/env bash
# Installs the packages, builds the program and opens it. Without --data it opens the demo forest unit, made on the
# first run in the user's data folder; other arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev --target lhp mkdataset
args=("$@")
given=0
for a in "$@"; do
  if [ "$a" = "--data" ]; then given=1; fi
done
if [ "$given" -eq 0 ]; then
  demo="${XDG_DATA_HOME:-$HOME/.local/share}/lhp/demo"
  if [ ! -e "$demo/ZDROJ/ODDELENI.DB" ]; then
    echo "run: making the demo forest unit in $demo"
    mkdir -p "$demo"
    build/dev/platform/mkdataset "$demo" --demo
  fi
  args=(--data "$demo/ZDROJ" "${args[@]}")
fi
exec build/dev/app/lhp "${args[@]}"
