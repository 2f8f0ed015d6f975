#!/bin/bash
# Plays every interaction flow of this folder in a window on two cores with --stats and
# prints, per run, the frames over 33 and 50 ms after the first second and the long ones
# with their phases. Run 1 of each flow starts with empty caches (a first start), run 2
# with what run 1 left.
#   bench/flows/run.sh BUILD_DIR OUT_DIR [flow ...]
# Environment: GAME_CORES (6,7), XVFB_CORE (8), DISP (:82).
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)/echopet
out=$2
shift 2
flows=${*:-main_room bath_room bed_room gym playground voice fairy nature menu voice_lab}
cores=${GAME_CORES:-6,7}
display=${DISP:-:82}
mkdir -p "$out"
taskset -c "${XVFB_CORE:-8}" Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1.5
kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb $display did not start (display in use?)" >&2; exit 1; }
for flow in $flows; do
  for run in 1 2; do
    [ "$run" = 1 ] && rm -rf "$out/cache_$flow"
    rm -f "$out/prefs_$flow.db"*
    (cd "$here" && DISPLAY=$display XDG_CACHE_HOME="$out/cache_$flow" SDL_AUDIODRIVER=dummy \
      LP_NUM_THREADS=2 taskset -c "$cores" "$bin" --script "$flow.scn" \
      --prefs "$out/prefs_$flow.db" --stats "$out/$flow$run.json" >"$out/$flow$run.out" 2>&1)
    python3 - "$out/$flow$run.json" "$flow$run" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
f = d['frame_ms']
print(f"{sys.argv[2]}: {d['frames']} frames, p99 {f['p99']:.1f} ms, max {f['max']:.1f} ms, "
      f"over 33 ms {d['frames_over_33ms']}, over 50 ms {d['frames_over_50ms']}")
for x in d['long_frames']:
    cpu = {k: v for k, v in x['cpu_ms'].items() if v >= 1}
    wall = {k: v for k, v in x['wall_ms'].items() if v >= 1}
    print(f"  frame {x['frame']} at {x['at_s']:.2f} s: {x['ms']:.1f} ms, cpu {cpu}, wall {wall}")
PY
  done
done
kill "$xvfb"
