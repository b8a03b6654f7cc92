#!/usr/bin/env bash
# The WebAssembly build: installs its tools (Debian's emscripten, node-acorn, chromium),
# builds the libraries the game links (SDL2, SDL2_image, SDL2_ttf with FreeType,
# SDL2_mixer, Box2D) from Debian's own source packages once into a cache outside the
# clone, then builds the game with the same CMake project (the "web" preset).
#
#   bash scripts/build-web.sh          # libraries (when not cached yet), then the game
#   bash scripts/build-web.sh libs     # the libraries only
#   bash scripts/build-web.sh probe    # the libraries, then the tool-chain probe
#                                      # (platform/web/probe), into build-web-probe/
#
# Settings (environment):
#   SALON_WEB_CACHE    the cache folder (default ~/.cache/salon-web)
#   SALON_WEB_JOBS     parallel compile jobs (default: the machine's cores)
#   SALON_WEB_REFRESH  1: read Debian's source index again (newer point releases)
#   SALON_HOST_ASSET_GEN  an art generator of a desktop build to use (else one is built
#                      in build-web-host/)
#
# Emscripten's own ports download their sources at build time, which cannot work here:
# nothing in this build uses them (no -sUSE_SDL=2 and the like).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

CACHE=${SALON_WEB_CACHE:-$HOME/.cache/salon-web}
JOBS=${SALON_WEB_JOBS:-$(nproc)}
PREFIX=$CACHE/prefix
STAMPS=$CACHE/stamps
mkdir -p "$CACHE" "$PREFIX" "$STAMPS" "$CACHE/src" "$CACHE/build"

say() { printf '[build-web] %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

# --- tools -----------------------------------------------------------------------------
install_tools() {
  # dpkg-dev unpacks the source packages; the probe draws with DejaVu Sans.
  local pkgs=(emscripten node-acorn chromium dpkg-dev cmake ninja-build python3 nlohmann-json3-dev fonts-dejavu-core)
  local missing=() p
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    say "installing ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  # emcc's JavaScript optimizer loads acorn with require(): Debian's node finds Debian's
  # node-acorn by itself, another node (a packaging of its own) needs to be shown it.
  if ! node -e 'require("acorn")' >/dev/null 2>&1; then
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  fi
  node -e 'require("acorn")' >/dev/null 2>&1 || die "node cannot load acorn (node-acorn)"
  EMVERSION=$(emcc -dumpversion 2>/dev/null)
  [ -n "$EMVERSION" ] || die "emcc does not run"
}

# --- Debian's sources, through an apt configuration of our own -------------------------
# The machine's own apt sources stay as they are: a deb-src entry for each Debian archive
# the machine installs from (same address, same suites, same key) is written into the
# cache, with its own index, lock and download folders.
APT_DIR=$CACHE/apt
apt_opts() {
  APT=(apt-get -q -o "Dir::Etc::SourceList=$APT_DIR/sources.list" -o "Dir::Etc::SourceParts=$APT_DIR/sources.list.d"
       -o "Dir::State::Lists=$APT_DIR/lists" -o "Dir::Cache=$APT_DIR/cache")
  # As root apt downloads as its _apt user, who cannot write into our cache folder.
  if [ "$(id -u)" -eq 0 ]; then APT+=(-o "APT::Sandbox::User=root"); fi
}

write_apt_sources() {
  mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  : >"$APT_DIR/sources.list"
  python3 - "$APT_DIR/sources.list.d/debian-src.sources" <<'EOF'
import glob, os, re, sys
codename = ""
with open("/etc/os-release") as f:
    for line in f:
        if line.startswith("VERSION_CODENAME="):
            codename = line.split("=", 1)[1].strip().strip('"')
if not codename:
    sys.exit("no VERSION_CODENAME in /etc/os-release")
suite_ok = re.compile(r"^%s(-updates|-security)?$" % re.escape(codename))
entries = []  # (uri, suites, components, signed_by)

def add(types, uris, suites, comps, signed):
    if "deb" not in types:
        return
    suites = [s for s in suites if suite_ok.match(s)]
    for uri in uris:
        if suites:
            entries.append((uri, suites, comps, signed))

for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in open(path).read().split("\n\n"):
        fields, key = {}, None
        for line in stanza.splitlines():
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line[0] in " \t" and key:
                fields[key] += " " + line.strip()
                continue
            key, _, value = line.partition(":")
            key = key.strip().lower()
            fields[key] = value.strip()
        if fields.get("enabled", "yes").lower() == "no":
            continue
        add(fields.get("types", "").split(), fields.get("uris", "").split(), fields.get("suites", "").split(),
            fields.get("components", "main").split(), fields.get("signed-by", ""))

lists = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
for path in lists:
    if not os.path.exists(path):
        continue
    for line in open(path):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        m = re.match(r"^(deb)\s+(?:\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s*(.*)$", line)
        if not m:
            continue
        signed = ""
        for opt in (m.group(2) or "").split():
            if opt.startswith("signed-by="):
                signed = opt.split("=", 1)[1]
        add(["deb"], [m.group(3)], [m.group(4)], m.group(5).split() or ["main"], signed)

if not entries:
    sys.exit("no Debian archive for %s in the machine's apt sources" % codename)
with open(sys.argv[1], "w") as out:
    for uri, suites, comps, signed in entries:
        out.write("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n" % (uri, " ".join(suites), " ".join(comps)))
        if signed:
            out.write("Signed-By: %s\n" % signed)
        out.write("\n")
EOF
}

APT_READY=0
apt_ready() {
  ((APT_READY)) && return
  apt_opts
  write_apt_sources
  if [ "${SALON_WEB_REFRESH:-0}" = 1 ] || ! compgen -G "$APT_DIR/lists/*Sources*" >/dev/null; then
    say "reading Debian's source index (private apt configuration in $APT_DIR)"
    "${APT[@]}" update >"$APT_DIR/update.log" 2>&1 || { cat "$APT_DIR/update.log" >&2; die "apt-get update failed"; }
  fi
  APT_READY=1
}

# The version `apt-get source` would fetch, read from the index alone (no download).
source_version() {
  "${APT[@]}" source --print-uris "$1" 2>/dev/null |
    awk -v p="$1_" '$2 ~ /\.dsc$/ && index($2, p) == 1 { v = substr($2, length(p) + 1); sub(/\.dsc$/, "", v); print v; exit }'
}

# Fetches and unpacks a source package once; prints its folder.
fetch_source() {
  local pkg=$1 version=$2 dir=$CACHE/src/${1}_$2
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    say "fetching the source of $pkg $version"
    (cd "$dir" && "${APT[@]}" source "$pkg=$version" >"$dir/fetch.log" 2>&1) || { cat "$dir/fetch.log" >&2; die "apt-get source $pkg failed"; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# --- the libraries ---------------------------------------------------------------------
# Every library is plain, static WebAssembly: no threads (no -pthread: the page runs
# without SharedArrayBuffer), no position-independent code, -O2 like the game.
COMMON_FLAGS=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
              "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DBUILD_SHARED_LIBS=OFF
              -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "-DCMAKE_INSTALL_PREFIX=$PREFIX"
              "-DCMAKE_FIND_ROOT_PATH=$PREFIX" "-DCMAKE_PREFIX_PATH=$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib)

lib_flags() {
  case $1 in
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=OFF -DSDL_TEST=OFF -DSDL_PTHREADS=OFF ;;
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
                   -DFT_DISABLE_BROTLI=ON ;;
    # stb_image reads PNG (and JPEG); miniz writes PNG: no libpng, no zlib. "Vendored"
    # names no bundled library with the stb back-end, but keeps the installed CMake
    # files from asking for a system libpng and libjpeg.
    libsdl2-image) echo -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
                        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=ON \
                        -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
                        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
                        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
                        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    libsdl2-ttf) echo -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    # WAVE for the game's sounds, Ogg through the bundled stb_vorbis; nothing else.
    libsdl2-mixer) echo -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
                        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
                        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF ;;
    box2d) echo -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF ;;
  esac
}
lib_deps() {
  case $1 in
    libsdl2-image | libsdl2-mixer) echo libsdl2 ;;
    libsdl2-ttf) echo libsdl2 freetype ;;
  esac
}
# What each build installs: a stamp without it counts for nothing.
lib_product() {
  case $1 in
    libsdl2) echo lib/libSDL2.a ;;
    freetype) echo lib/libfreetype.a ;;
    libsdl2-image) echo lib/libSDL2_image.a ;;
    libsdl2-ttf) echo lib/libSDL2_ttf.a ;;
    libsdl2-mixer) echo lib/libSDL2_mixer.a ;;
    box2d) echo lib/libbox2d.a ;;
  esac
}
LIBS=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer box2d)

TIMES=()
build_lib() {
  local pkg=$1 stamp=$STAMPS/$1.stamp version key dep src bdir t0 t1 t2
  # The key of a cached build: Debian's version, our flags, the compiler and what it was
  # built against. Without a refresh the version is the one already built (no network).
  if [ "${SALON_WEB_REFRESH:-0}" != 1 ] && [ -f "$stamp" ]; then
    version=$(sed -n 's/^version=//p' "$stamp")
  else
    apt_ready
    version=$(source_version "$pkg")
    [ -n "$version" ] || die "Debian's index has no source package $pkg"
  fi
  key="version=$version
emcc=$EMVERSION
flags=${COMMON_FLAGS[*]} $(lib_flags "$pkg")"
  for dep in $(lib_deps "$pkg"); do key+="
dep=$dep $(sed -n 's/^version=//p' "$STAMPS/$dep.stamp") $(sed -n 's/^built=//p' "$STAMPS/$dep.stamp")"; done
  if [ -f "$stamp" ] && [ -f "$PREFIX/$(lib_product "$pkg")" ] && [ "$(sed '/^built=/d;/^seconds=/d' "$stamp")" = "$key" ]; then
    TIMES+=("$(printf '%-14s %-22s cached (built in %s)' "$pkg" "$version" "$(sed -n 's/^seconds=//p' "$stamp")")")
    return
  fi
  apt_ready
  src=$(fetch_source "$pkg" "$version")
  bdir=$CACHE/build/$pkg
  rm -rf "$bdir"
  say "building $pkg $version (log: $bdir.log)"
  t0=$(date +%s)
  # shellcheck disable=SC2046 # the flags are words on purpose
  emcmake cmake -S "$src" -B "$bdir" "${COMMON_FLAGS[@]}" $(lib_flags "$pkg") >"$bdir.log" 2>&1 ||
    { tail -n 40 "$bdir.log" >&2; die "$pkg failed to configure (whole log: $bdir.log)"; }
  t1=$(date +%s)
  { cmake --build "$bdir" -j "$JOBS" && cmake --install "$bdir"; } >>"$bdir.log" 2>&1 ||
    { tail -n 40 "$bdir.log" >&2; die "$pkg failed to build (whole log: $bdir.log)"; }
  t2=$(date +%s)
  printf '%s\nbuilt=%s\nseconds=%ss (configure %ss, compile %ss, %s jobs)\n' "$key" "$(date -u +%Y-%m-%dT%H:%M:%SZ)" \
    "$((t2 - t0))" "$((t1 - t0))" "$((t2 - t1))" "$JOBS" >"$stamp"
  TIMES+=("$(printf '%-14s %-22s built in %ss (configure %ss, compile %ss, %s jobs)' "$pkg" "$version" "$((t2 - t0))" \
    "$((t1 - t0))" "$((t2 - t1))" "$JOBS")")
}

# nlohmann-json is headers only: Debian's installed package, copied with its CMake files
# into the prefix (a web build must not see the host's /usr/include).
copy_json() {
  local version stamp=$STAMPS/nlohmann-json.stamp f
  version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "version=$version" ] && [ -f "$PREFIX/include/nlohmann/json.hpp" ]; then
    return
  fi
  rm -rf "$PREFIX/include/nlohmann" "$PREFIX/share/cmake/nlohmann_json"
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  for f in /usr/share/cmake/nlohmann_json /usr/lib/cmake/nlohmann_json; do
    if [ -d "$f" ]; then cp -r "$f" "$PREFIX/share/cmake/"; break; fi
  done
  [ -f "$PREFIX/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ] || die "no CMake files in nlohmann-json3-dev"
  echo "version=$version" >"$stamp"
}

build_libs() {
  local pkg
  for pkg in "${LIBS[@]}"; do build_lib "$pkg"; done
  copy_json
  say "libraries in $PREFIX:"
  printf '  %s\n' "${TIMES[@]}" | tee "$CACHE/last-run.txt" >&2
}

# --- the game and the probe ------------------------------------------------------------
# The art generator is a tool of the build machine: it runs from a desktop build of its
# own, and the web build takes the art it writes.
build_host_tools() {
  local host=$ROOT/build-web-host
  # One already built (CI's desktop build/asset_gen/asset_gen, say) saves a build.
  if [ -n "${SALON_HOST_ASSET_GEN:-}" ] && [ -x "$SALON_HOST_ASSET_GEN" ]; then
    HOST_ASSET_GEN=$(realpath "$SALON_HOST_ASSET_GEN")
    return
  fi
  # The desktop build configures the whole project: the desktop's own packages.
  bash "$ROOT/scripts/install-deps.sh" >/dev/null
  if [ ! -f "$host/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALON_BUILD_TESTS=OFF -DSALON_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$host" -j "$JOBS" --target asset_gen >/dev/null
  HOST_ASSET_GEN=$host/asset_gen/asset_gen
}

build_game() {
  local t0 t1 t2
  t0=$(date +%s)
  build_host_tools
  t1=$(date +%s)
  say "art generator $HOST_ASSET_GEN ready in $((t1 - t0))s"
  SALON_WEB_CACHE=$CACHE cmake --preset web -DSALON_HOST_ASSET_GEN="$HOST_ASSET_GEN"
  cmake --build --preset web -j "$JOBS"
  t2=$(date +%s)
  say "game (build-web/) built in $((t2 - t1))s with $JOBS jobs"
}

build_probe() {
  local out=$ROOT/build-web-probe
  SALON_WEB_CACHE=$CACHE cmake -S "$ROOT/platform/web/probe" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/web.cmake"
  cmake --build "$out" -j "$JOBS"
  say "probe: $out/probe.html"
}

install_tools
case ${1:-all} in
  libs) build_libs ;;
  probe) build_libs && build_probe ;;
  all) build_libs && build_game ;;
  *) die "usage: build-web.sh [libs|probe]" ;;
esac
