#!/usr/bin/env bash
# Configures and builds one flavour: release (default) or asan.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
dir=build/$flavour
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ "$flavour" = asan ] && args+=(-DECHOPET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" "${args[@]}" >/dev/null
ninja -C "$dir" ${NINJA_FLAGS:-}
