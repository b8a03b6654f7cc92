#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (idempotent).
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core imagemagick python3
  xvfb xauth
  # Fuzzing (scripts/fuzz.sh): Debian 12's clang with its libFuzzer and sanitizer runtimes;
  # SDL's own sprite test for the performance table (scripts/perf-table.sh).
  clang clang-14 libclang-rt-14-dev libfuzzer-14-dev libsdl2-tests
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
