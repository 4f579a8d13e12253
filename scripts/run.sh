#!/usr/bin/env bash
# The program's main job: installs what is missing, builds the player and the demo map application, starts a
# loopback web server with the demo, and plays it with ORLUNE_SERVER pointing at that server.
#   scripts/run.sh                 the demo's start movie (the built-in default start movie)
#   scripts/run.sh MOVIE-OR-PAGE   that movie, folder or address instead
# Without a display (no DISPLAY) it runs under Xvfb, takes the demo through a module and the road view, saves
# screenshots of the splash, the map, a module window and the road-view window, and prints their paths.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ -z "${ORLUNE_RUN_INNER:-}" ]; then
  bash scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)"
fi

bin=$root/build/release/bin/orlune-swf-player
site=$root/build/release/demo-site
out=$root/build/run
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ] && [ -z "${ORLUNE_RUN_INNER:-}" ]; then
  echo "run: no display; running under Xvfb and saving screenshots in $out"
  exec env ORLUNE_RUN_INNER=headless xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

: >"$out/access.log"
setsid python3 tools/serve.py --root "$site" --port 0 --log "$out/access.log" >"$out/serve.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^PORT ' "$out/serve.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$out/serve.out")
[ -n "$port" ] || { echo "run: the demo server did not start" >&2; cat "$out/serve.out" >&2; exit 1; }
export ORLUNE_SERVER="http://127.0.0.1:$port"
echo "run: demo server at $ORLUNE_SERVER (log: $out/access.log)"

if [ "${ORLUNE_RUN_INNER:-}" != headless ]; then
  "$bin" "$@"
  exit $?
fi

# Headless: an unattended tour of the demo, with a screenshot at each stop.
wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
  local limit=$1; shift
  for _ in $(seq $((limit * 10))); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
shot() {  # shot NAME: the whole screen
  import -window root "$out/$1.png" && echo "screenshot: $out/$1.png"
}
logged() { grep -q -- "$1" "$out/access.log"; }

start=${1:-$ORLUNE_SERVER/OrlunePro/AppraisalView.swf?tour=1}
setsid "$bin" "$start" >"$out/player.log" 2>&1 &
pids+=($!)

wait_for 30 xdotool search --onlyvisible --name '^Orlune/Professional\(Orlune/Pro\)$' || echo "run: no splash window seen"
sleep 0.5
shot splash
if [ $# -gt 0 ]; then
  sleep 10
  shot player
  exit 0
fi
wait_for 60 logged 'GET /OrlunePro/AppraisalView.swf' || echo "run: the start movie was not fetched"
sleep 4
shot map
wait_for 60 logged 'GET /OrlunePro/TraceFinder.swf?local=true' || echo "run: no module instance fetched its movie"
sleep 6
shot module
wait_for 60 logged 'GET /Local_DaumRoadView.html?' || echo "run: the road-view page was not fetched"
sleep 4
shot road-view
