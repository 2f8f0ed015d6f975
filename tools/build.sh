#!/usr/bin/env bash
# Configures and builds one flavour: release (default), asan, tsan (ThreadSanitizer, -O1:
# data races between the game's threads), dev (-O0 -g, no sanitizer: the quickest to
# rebuild while working), or fuzz (clang, the libFuzzer targets only). Uses ccache when it
# is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
dir=build/$flavour
args=(-G Ninja)
case "$flavour" in
  release) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) args+=(-DECHOPET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
  tsan) args+=(-DECHOPET_TSAN=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g"
              "-DCMAKE_C_FLAGS_DEBUG=-O1 -g") ;;
  dev) args+=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g") ;;
  fuzz) args+=(-DECHOPET_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang
               -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "build.sh: unknown flavour '$flavour' (release, asan, tsan, dev or fuzz)" >&2; exit 2 ;;
esac
command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" "${args[@]}" >/dev/null
target=()
[ "$flavour" = fuzz ] && target=(fuzz)
ninja -C "$dir" ${NINJA_FLAGS:-} "${target[@]}"
