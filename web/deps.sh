#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2 and its image, mixer and ttf
# libraries with zlib, libpng, libjpeg, ogg/vorbis and freetype; SQLite;
# pugixml) from Debian's source packages with emscripten, once, into a cache
# that later builds reuse. Emscripten's own ports would download from the
# internet; Debian's sources come through apt like every other package.
#
#   web/deps.sh            prints the prefix to build against (builds it when missing)
#
# The cache lives outside the work tree, so clean checkouts reuse it:
# ${HC_WEB_CACHE:-~/.cache/handclinic-web}/deps-<key>/prefix, where the key
# covers the emscripten version, this recipe and the source version of every
# package. A change to any of them builds a fresh prefix; the old one is removed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${HC_WEB_CACHE:-$HOME/.cache/handclinic-web}"
jobs="${HC_WEB_JOBS:-$(nproc)}"
# Debian's emscripten finds its node modules (acorn) in Debian's folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

log() { echo "web deps: $*" >&2; }
die() { echo "web deps: $*" >&2; exit 1; }

command -v emcc >/dev/null || die "emcc not found (run ./setup)"
command -v apt-get >/dev/null || die "apt-get not found: the libraries come from Debian's source packages"

# Source packages in build order.
PACKAGES=(zlib libpng1.6 libjpeg-turbo libogg libvorbis freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf sqlite3 pugixml)

# Every version apt offers for a source package, newest first.
offered_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -u |
    while read -r v; do echo "$v"; done | sort -r -V
}

key_text="emcc $(emcc -dumpversion 2>/dev/null)
recipe $(sha256sum "$0" | cut -c1-16)"
declare -A VERSIONS
for p in "${PACKAGES[@]}"; do
  versions="$(offered_versions "$p" | tr '\n' ' ')"
  [ -n "$versions" ] || die "apt offers no source of $p: is there a deb-src entry? (./setup adds one)"
  VERSIONS[$p]="$versions"
  key_text+=$'\n'"$p $versions"
done
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
root="$cache/deps-$key"
prefix="$root/prefix"

mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9  # another build of the same cache waits here
if [ -f "$root/complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building the libraries into $root (once; later builds reuse it)"
start=$SECONDS
rm -rf "$root"
mkdir -p "$root/src" "$root/build" "$prefix"
cd "$root"  # tools that mistake a relative path write here, not into a work tree
printf '%s\n' "$key_text" > "$root/key.txt"

# Fetches and unpacks the newest version that downloads (a mirror may lack the newest).
fetch() {
  local p="$1" v
  for v in ${VERSIONS[$p]}; do
    if (cd "$root/src" && apt-get source -qq "$p=$v" >"$root/src/$p.log" 2>&1); then
      echo "$p $v" >> "$root/versions.txt"
      return 0
    fi
    log "$p $v did not download; trying an older version"
  done
  cat "$root/src/$p.log" >&2
  die "no source of $p could be downloaded"
}
srcdir() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# The game catches C++ exceptions (JSON errors), so C++ libraries are built with them.
export CFLAGS="-O2" CXXFLAGS="-O2 -fexceptions"
# Configure checks run their test programs in node (type sizes are exit codes).
# emcmake's default passes node a flag that newer versions refuse, and this
# emscripten's loader takes node's fetch for a browser's: both turn off here.
node_emulator="$(command -v node);--no-experimental-fetch"
cmake_build() {  # name source-dir cmake-args...
  local name="$1" src="$2"
  shift 2
  local t0=$SECONDS
  emcmake cmake -S "$src" -B "$root/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -fexceptions -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$node_emulator" "$@" > "$root/build/$name.log" 2>&1 ||
    { tail -n 40 "$root/build/$name.log" >&2; die "$name: configure failed"; }
  cmake --build "$root/build/$name" -j "$jobs" >> "$root/build/$name.log" 2>&1 ||
    { tail -n 40 "$root/build/$name.log" >&2; die "$name: build failed"; }
  cmake --install "$root/build/$name" >> "$root/build/$name.log" 2>&1 ||
    { tail -n 20 "$root/build/$name.log" >&2; die "$name: install failed"; }
  log "$name: $((SECONDS - t0)) s"
}

t0=$SECONDS
for p in "${PACKAGES[@]}"; do fetch "$p"; done
log "sources fetched: $((SECONDS - t0)) s"

# zlib's CMake file names Windows sources that Debian's copy leaves out; its configure script serves.
t0=$SECONDS
(cd "$(srcdir zlib)" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
  emmake make install) > "$root/build/zlib.log" 2>&1 || { tail -n 40 "$root/build/zlib.log" >&2; die "zlib: build failed"; }
log "zlib: $((SECONDS - t0)) s"
cmake_build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DHAVE_LD_VERSION_SCRIPT=OFF -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
cmake_build libjpeg "$(srcdir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_BINDIR="$root/build/unused-bin"
cmake_build ogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_build vorbis "$(srcdir libvorbis)" -DBUILD_TESTING=OFF
cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
cmake_build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON
cmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_build pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF

# SQLite: the amalgamation is generated with the machine's own compiler, then
# compiled for the browser. The store runs on one thread and loads no
# extensions; exclusive locking keeps WAL mode off shared memory, which the
# browser's file system cannot map.
t0=$SECONDS
sq="$(srcdir sqlite3)"
mkdir -p "$root/build/sqlite-gen"
(cd "$root/build/sqlite-gen" && "$sq/configure" --disable-tcl >/dev/null 2>&1 && make -j "$jobs" sqlite3.c >/dev/null 2>&1) ||
  die "sqlite3: the amalgamation could not be generated"
emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$root/build/sqlite-gen/sqlite3.c" -o "$root/build/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$root/build/sqlite3.o"
cp "$root/build/sqlite-gen/sqlite3.h" "$prefix/include/"
log "sqlite3: $((SECONDS - t0)) s"

# nlohmann/json is header-only: the installed Debian headers and package files serve as they are.
[ -d /usr/include/nlohmann ] || die "nlohmann-json3-dev is not installed (run ./setup)"
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$root/src" "$root/build"
touch "$root/complete"
# Older prefixes are no longer used by anything.
find "$cache" -maxdepth 1 -name 'deps-*' -type d ! -name "deps-$key" -exec rm -rf {} +
log "done in $((SECONDS - start)) s"
echo "$prefix"
