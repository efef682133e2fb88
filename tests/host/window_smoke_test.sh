#!/usr/bin/env bash
# Starts the real program under a virtual X display and checks its window and its start-up log.
set -euo pipefail
player=$1
log=$(mktemp)
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

export QT_QPA_PLATFORM=xcb
"$player" >"$log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Orvik Player$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no window titled 'Orvik Player'"; cat "$log"; exit 1
fi

geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
if [ "$width" != 1280 ] || [ "$height" != 720 ]; then
  echo "window is ${width}x${height}, expected 1280x720"; exit 1
fi

for _ in $(seq 1 50); do
  grep -q "ORVIK PLAYER STARTING" "$log" && break
  sleep 0.1
done
grep -q "ORVIK PLAYER STARTING" "$log" || { echo "start-up line missing"; cat "$log"; exit 1; }
echo "window 1280x720 titled 'Orvik Player'"
