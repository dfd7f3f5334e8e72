#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it skips apt when all are present.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache mold
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc unixodbc odbc-postgresql postgresql libqscintilla2-qt6-dev
  pxlib-dev libshp-dev libzip-dev zip unzip libgif-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev liblua5.4-dev libboost-dev
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
  clang-16 libclang-rt-16-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
