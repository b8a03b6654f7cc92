#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, and the IAB Tech Lab's TC
# string decoder from the npm registry for the consent tests (idempotent).
set -euo pipefail
cd "$(dirname "$0")/.."
PKGS=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev zlib1g-dev libpng-dev  # libpng: the art decodes and the shots encode through it
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core imagemagick python3
  default-jdk-headless  # the JNI bridge's tests: jni.h, javac and a Java VM to embed
  xvfb xauth
  clang-format clang-tidy  # the code's gates (scripts/lint.sh)
  # Fuzzing (scripts/fuzz.sh): Debian 12's clang with its libFuzzer and sanitizer runtimes;
  # SDL's own sprite test for the performance table (scripts/perf-table.sh).
  clang clang-14 libclang-rt-14-dev libfuzzer-14-dev libsdl2-tests
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node for the consent tests' decoder: Debian's, unless a node and npm are already there
# (another packaging of Node ships its own npm, which Debian's npm package conflicts with).
command -v node >/dev/null 2>&1 || command -v nodejs >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The decoder, exactly as tests/sdk/tcf/package-lock.json pins it (version and sha512),
# into tests/sdk/tcf/node_modules beside decode.js, where node finds it first (every build
# also installs one into its own folder: tests/sdk/tcf/Install.cmake). Install scripts
# stay off: nothing downloaded runs at install time. Skipped when that install is up to date.
tcf=tests/sdk/tcf
if [ ! -f "$tcf/node_modules/.package-lock.json" ] || [ "$tcf/package-lock.json" -nt "$tcf/node_modules/.package-lock.json" ]; then
  npm ci --prefix "$tcf" --ignore-scripts --no-audit --no-fund
fi
