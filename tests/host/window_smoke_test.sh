#!/usr/bin/env bash
# Starts the real program under a virtual X display, with a temporary home, and checks its window and
# its start-up log.
set -euo pipefail
source "$(dirname "$0")/player_session.sh"
require_tools xdotool xwininfo
player=$1
use_temporary_home
trap stop_player_and_clean_up EXIT
start_virtual_display

start_player "$player"
wait_for_window
geometry=$(xwininfo -id "$player_window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
if [ "$width" != 1280 ] || [ "$height" != 720 ]; then
  echo "window is ${width}x${height}, expected 1280x720"; exit 1
fi
wait_for_log_line "ORVIK PLAYER STARTING" 5
echo "window 1280x720 titled 'Orvik Player'"
