#!/usr/bin/env bash
# The game for web browsers: WebAssembly built with Debian's emscripten.
#   scripts/web.sh              builds into build-web/ (index.html, .js, .wasm, .data)
#   scripts/web.sh serve [PORT] serves build-web/ on 127.0.0.1 (default port 8080)
#   scripts/web.sh libs         only the libraries (SDL2, Bullet, SQLite)
# SDL2, Bullet and SQLite come from Debian's source packages and are built once
# into build-web-cache/ (RM_WEB_CACHE=DIR for another place); delete it to
# start over. Packages the build needs are installed by scripts/web-setup.sh.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${RM_WEB_OUT:-$here/build-web}"
cache="${RM_WEB_CACHE:-$here/build-web-cache}"
jobs="${RM_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
prefix="$cache/prefix"

if [ "${1:-}" = "serve" ]; then
  port="${2:-8080}"
  [ -f "$out/index.html" ] || { echo "web: nothing built in $out; run scripts/web.sh first" >&2; exit 1; }
  echo "web: serving $out at http://127.0.0.1:$port/"
  exec python3 "$here/web/serve.py" "$out" "$port"
fi

"$here/scripts/web-setup.sh"

# Debian's emscripten finds its Node modules (acorn and friends) only here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$cache/src" "$prefix/lib" "$prefix/include"

say() { echo "web: $*"; }

# apt-get source with a source list of our own, so the system's apt setup is
# left as it is.
fetch_sources() {
  local apt="$cache/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1)
  if [ ! -f "$apt/updated" ]; then
    apt-get "${opts[@]}" update -qq
    touch "$apt/updated"
  fi
  (cd "$cache/src" && apt-get "${opts[@]}" source -qq "$@" 2>&1 | grep -v "unsandboxed\|^dpkg-source: info" || true)
}

src_dir() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -n1; }

build_sdl2() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  say "SDL2 from Debian's libsdl2 source"
  [ -n "$(src_dir 'libsdl2-*')" ] || fetch_sources libsdl2
  local s; s="$(src_dir 'libsdl2-*')"
  emcmake cmake -S "$s" -B "$cache/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$cache/sdl2.log"
  cmake --build "$cache/sdl2-build" -j "$jobs" >>"$cache/sdl2.log"
  cmake --install "$cache/sdl2-build" >>"$cache/sdl2.log"
}

build_bullet() {
  [ -f "$prefix/lib/libBulletDynamics.a" ] && return
  say "Bullet from Debian's bullet source"
  [ -n "$(src_dir 'bullet-*')" ] || fetch_sources bullet
  local s; s="$(src_dir 'bullet-*')"
  emcmake cmake -S "$s" -B "$cache/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF >"$cache/bullet.log"
  cmake --build "$cache/bullet-build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >>"$cache/bullet.log"
  mkdir -p "$prefix/include/bullet"
  (cd "$s/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$cache/bullet-build" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
}

build_sqlite() {
  [ -f "$prefix/lib/libsqlite3.a" ] && return
  say "SQLite from Debian's sqlite3 source"
  [ -n "$(src_dir 'sqlite3-*')" ] || fetch_sources sqlite3
  local s; s="$(src_dir 'sqlite3-*')"
  if [ ! -f "$s/sqlite3.c" ]; then
    (cd "$s" && ./configure >"$cache/sqlite.log" && make -j "$jobs" sqlite3.c >>"$cache/sqlite.log")
  fi
  # One thread, no extensions loaded from files: a web page has neither.
  emcc -O2 -c "$s/sqlite3.c" -o "$cache/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/sqlite3.o"
  cp "$s/sqlite3.h" "$s/sqlite3ext.h" "$prefix/include/"
}

# Debian's libstb, as the desktop links it: the stb headers with their code.
build_stb() {
  [ -f "$prefix/lib/libstb.a" ] && return
  say "stb from Debian's libstb-dev headers"
  printf '#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
    >"$cache/stb.c"
  emcc -O2 -c "$cache/stb.c" -I/usr/include/stb -o "$cache/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$cache/stb.o"
}

# The header-only libraries are the desktop's own.
link_headers() {
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  ln -sfn /usr/include/glm "$prefix/include/glm"
  ln -sfn /usr/include/stb "$prefix/include/stb"
  mkdir -p "$prefix/include/GL"
  ln -sf /usr/include/GL/glcorearb.h "$prefix/include/GL/glcorearb.h"
}

start=$(date +%s)
build_sdl2
build_bullet
build_sqlite
build_stb
link_headers
say "libraries ready in $cache ($(( $(date +%s) - start )) s)"
[ "${1:-}" = "libs" ] && exit 0

say "the game"
emcmake cmake -S "$here" -B "$cache/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DRM_WEB_PREFIX="$prefix" -DRM_BUILD_TESTS=OFF -DRM_BUILD_BENCH=OFF -DRM_WITH_WINDOW=ON >/dev/null
cmake --build "$cache/game" -j "$jobs"

mkdir -p "$out"
rm -rf "$out/tests" "$out/scripts"
cp "$cache/game/ride-missions.js" "$cache/game/ride-missions.wasm" "$cache/game/ride-missions.data" "$out/"
cp "$here"/web/*.html "$here"/web/*.js "$here"/web/*.css "$out/" 2>/dev/null || true
# Runner scripts a page can be asked to play (index.html?script=tests/playthroughs/NAME.rms).
mkdir -p "$out/tests"
cp -r "$here/tests/playthroughs" "$out/tests/"
say "built $out in $(( $(date +%s) - start )) s"
