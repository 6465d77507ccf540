#!/usr/bin/env bash
# Builds the game as a web page into build/web/, from Debian's packages only:
# emscripten, and the source tarballs of the libraries the engine links,
# which are built for WebAssembly once into build/web-deps/.
#   scripts/web.sh                      build (again only what changed)
#   scripts/web.sh --serve [--port N]   build, then serve build/web on 127.0.0.1
#   scripts/web.sh --deps-tests         also install what the browser tests need
# The art comes from the native build's asset tree (build/release/assets),
# generated once for both; without one, the native generator is built first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

serve=0
port=8080
tests=0
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port="$2"
      shift
      ;;
    --deps-tests) tests=1 ;;
    -h | --help)
      sed -n '2,10p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web.sh: unknown option '$1' (see --help)" >&2
      exit 2
      ;;
  esac
  shift
done
case "$port" in '' | *[!0-9]*) echo "web.sh: bad port '$port'" >&2; exit 2 ;; esac

deps="$root/build/web-deps"
out="$root/build/web"
jobs="${QUELLORA_JOBS:-$(nproc)}"
log() { printf 'web.sh: %s\n' "$*"; }
seconds() { date +%s; }
started="$(seconds)"

# --- Packages ------------------------------------------------------------------
packages=(emscripten dpkg-dev ccache cmake ninja-build python3 libstb-dev nlohmann-json3-dev)
[ "$tests" = 1 ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Any node will do for the tests (the machine's may not be Debian's).
[ "$tests" = 1 ] && ! command -v node >/dev/null && missing+=(nodejs)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc's JavaScript optimiser finds its modules through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# --- Library sources -------------------------------------------------------------
# Source package, and the -dev package whose version the native build uses.
sources=(pixman:libpixman-1-dev libdeflate:libdeflate-dev pugixml:libpugixml-dev
         zlib:zlib1g-dev libpng1.6:libpng-dev)

have_deb_src() {
  grep -rqsE '^(Types:.*\bdeb-src\b|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# apt-get source needs source indexes: add a deb-src entry for every binary one.
ensure_deb_src() {
  have_deb_src && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "web.sh: apt has no deb-src entry; as root this script adds one" >&2
    exit 1
  fi
  local f added=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in */quellora-deb-src.sources) continue ;; esac
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    sed 's/^Types:.*$/Types: deb-src/' "$f" >>/etc/apt/sources.list.d/quellora-deb-src.sources
    echo >>/etc/apt/sources.list.d/quellora-deb-src.sources
    added=1
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb ' "$f" | sed 's/^deb /deb-src /' >>/etc/apt/sources.list.d/quellora-deb-src.list || true
    [ -s /etc/apt/sources.list.d/quellora-deb-src.list ] && added=1
  done
  [ "$added" = 1 ] || { echo "web.sh: found no apt source to add a deb-src entry for" >&2; exit 1; }
  log "added deb-src entries to apt's sources"
  apt-get update -qq
}

# The orig tarball of a source package, fetched when missing. apt-get source
# may fail (exit 100) after the tarball arrived, e.g. when a Debian diff is
# not found: the tarball is what counts. The installed version comes first,
# then every version the indexes list.
fetch_source() {
  local pkg="$1" dev="$2" dir="$deps/src"
  mkdir -p "$dir"
  tarball() { ls "$dir/${pkg}"_*.orig.tar.* 2>/dev/null | head -n 1; }
  [ -n "$(tarball)" ] && return 0
  ensure_deb_src
  local want versions v
  want="$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)"
  versions="$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p')"
  for v in $want $versions ""; do
    (cd "$dir" && apt-get source --download-only "$pkg${v:+=$v}" >>"$dir/fetch.log" 2>&1) || true
    [ -n "$(tarball)" ] && return 0
  done
  echo "web.sh: could not fetch the source of $pkg (see $dir/fetch.log)" >&2
  exit 1
}

unpack() {
  local pkg="$1" tar
  tar="$(ls "$deps/src/${pkg}"_*.orig.tar.* | head -n 1)"
  if [ ! -f "$deps/src/$pkg/.unpacked" ] || [ "$(cat "$deps/src/$pkg/.unpacked")" != "$(basename "$tar")" ]; then
    rm -rf "$deps/src/$pkg"
    mkdir -p "$deps/src/$pkg"
    tar -xf "$tar" -C "$deps/src/$pkg" --strip-components=1
    basename "$tar" >"$deps/src/$pkg/.unpacked"
  fi
}

# --- The libraries, built once ---------------------------------------------------------
deps_recipe="$root/platform/web/deps/CMakeLists.txt"
stamp="$deps/built.stamp"
want_stamp="$(sha256sum "$deps_recipe" | cut -c1-16)"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want_stamp" ] || [ ! -f "$deps/lib/libpixman-1.a" ]; then
  t0="$(seconds)"
  for entry in "${sources[@]}"; do
    fetch_source "${entry%%:*}" "${entry#*:}"
    unpack "${entry%%:*}"
  done
  log "building pixman, libdeflate, pugixml, zlib and libpng for WebAssembly"
  rm -f "$stamp"
  cmake -S "$root/platform/web/deps" -B "$deps/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" -DCMAKE_INSTALL_PREFIX="$deps" \
    -DPIXMAN_DIR="$deps/src/pixman" -DDEFLATE_DIR="$deps/src/libdeflate" \
    -DPUGIXML_DIR="$deps/src/pugixml" -DZLIB_DIR="$deps/src/zlib" -DPNG_DIR="$deps/src/libpng1.6" \
    >"$deps/configure.log" 2>&1 || { cat "$deps/configure.log"; exit 1; }
  cmake --build "$deps/build" -j "$jobs" >"$deps/build.log" 2>&1 || { cat "$deps/build.log"; exit 1; }
  cmake --install "$deps/build" >/dev/null
  echo "$want_stamp" >"$stamp"
  log "libraries built in $(($(seconds) - t0)) s"
fi

# --- Art: the native build's asset tree ------------------------------------------------
native="$root/build/release"
assets="$native/assets"
reused="$(sed -n 's/^QUELLORA_PREBUILT_ASSETS:PATH=//p' "$native/CMakeCache.txt" 2>/dev/null || true)"
[ -n "$reused" ] && assets="$reused"
icons="$native/web-icons"
targets=()
[ -f "$assets/manifest.txt" ] || targets+=(assets)
# The page's icons, drawn by the same generator.
# A native build that reuses prebuilt art has no generator, and the page
# goes without its icons.
if [ ! -f "$icons/icon-192.png" ] && grep -q 'web-icons' "$root/tools/assetgen/main.cpp"; then
  if [ ! -f "$native/build.ninja" ] || grep -q '^build web_icons:' "$native/build.ninja"; then
    targets+=(web_icons)
  else
    log "no icons: the native build reuses prebuilt art and has no generator"
  fi
fi
if [ ${#targets[@]} -gt 0 ]; then
  log "drawing ${targets[*]} with the native build (build/release)"
  "$root/scripts/deps.sh" play
  [ -f "$native/CMakeCache.txt" ] || cmake --preset release >/dev/null
  cmake --build "$native" --target "${targets[@]}" -j "$jobs"
fi

# --- The game -----------------------------------------------------------------------------
t0="$(seconds)"
cmake --preset web -DQUELLORA_PREBUILT_ASSETS="$assets" "${launcher[@]}" >/dev/null
cmake --build "$root/build/web-cmake" -j "$jobs"
log "game built in $(($(seconds) - t0)) s"

# --- The page -------------------------------------------------------------------------------
shell="$root/platform/web/shell"
mkdir -p "$out"
for f in quellora.js quellora.wasm quellora-simd.js quellora-simd.wasm; do
  cp "$root/build/web-cmake/platform/web/$f" "$out/"
done
cp "$shell/index.html" "$out/index.html"
cp "$shell/quellora.js" "$out/glue.js"
for f in audio.js sw.js register_sw.js save_button.js manifest.webmanifest; do
  if [ -f "$shell/$f" ]; then cp "$shell/$f" "$out/$f"; else rm -f "$out/$f"; fi
done
rm -rf "$out/icons"
if [ -d "$icons" ]; then cp -r "$icons" "$out/icons"; fi
# The asset tree as plain files, less the generator's own listing.
rm -rf "$out/assets"
cp -r "$assets" "$out/assets"
rm -f "$out/assets/manifest.txt"

# The asset tree packed into one file the page fetches in one request
# (format: platform/web/shell/quellora.js, unpack()). Sounds are listed
# empty: the page plays them from their own files. The page needs no other
# file of the tree; the rest stay in assets/ for whoever looks (the tests
# compare pictures with them), but the service worker does not keep them.
# What it keeps: every other file, and a version that changes with any.
python3 - "$out" <<'EOF'
import hashlib, json, os, re, struct, sys
out = sys.argv[1]
sound = re.compile(r"\.(mp3|wav|ogg)$", re.I)
tree = []
for dirpath, _, names in os.walk(os.path.join(out, "assets")):
    for name in names:
        tree.append(os.path.relpath(os.path.join(dirpath, name), out).replace(os.sep, "/"))
tree.sort()
index, contents = [], []
for rel in tree:
    if sound.search(rel):
        index.append([rel, 0])
    else:
        with open(os.path.join(out, rel), "rb") as f:
            data = f.read()
        index.append([rel, len(data)])
        contents.append(data)
head = json.dumps(index, separators=(",", ":")).encode()
with open(os.path.join(out, "assets.pack"), "wb") as f:
    f.write(b"QPAK" + struct.pack("<II", 1, len(head)) + head)
    for data in contents:
        f.write(data)
files = []
for dirpath, _, names in os.walk(out):
    for name in names:
        rel = os.path.relpath(os.path.join(dirpath, name), out).replace(os.sep, "/")
        if rel == "files.json" or (rel.startswith("assets/") and not sound.search(rel)):
            continue
        files.append(rel)
files.sort()
whole = hashlib.sha256()
for rel in files:
    with open(os.path.join(out, rel), "rb") as f:
        whole.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
with open(os.path.join(out, "files.json"), "w") as f:
    json.dump({"version": whole.hexdigest()[:16], "files": files}, f, indent=0)
    f.write("\n")
EOF
log "build/web ready in $(($(seconds) - started)) s ($(du -sb "$out" | cut -f1) bytes; wasm $(stat -c %s "$out/quellora.wasm"), with SIMD $(stat -c %s "$out/quellora-simd.wasm"))"

if [ "$serve" = 1 ]; then
  exec python3 "$root/platform/web/serve.py" "$out" --port "$port"
fi
