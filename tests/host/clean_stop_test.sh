#!/usr/bin/env bash
# Stops the real program, in a virtual X display and with a temporary home, in the ways a user or the
# system does: SIGTERM, SIGINT, closing its window, and its window destroyed from outside without a
# request to close (as `xdotool windowclose` does). Each time it must exit 0 after closing its database,
# with the write-ahead journal folded back into an intact file.
set -euo pipefail
source "$(dirname "$0")/player_session.sh"
require_tools xdotool sqlite3
player=$1
close_window=$2
trap stop_player_and_clean_up EXIT
start_virtual_display

stop_once() {
  local way=$1
  use_temporary_home
  local database=$HOME/Documents/.orvikPlayer/orvik_player.sqlite
  start_player "$player"
  wait_for_window
  wait_for_log_line "Root view attached" 60
  [ -s "$database-wal" ] || { echo "$way: the database is not open in write-ahead mode"; exit 1; }

  case $way in
    SIGTERM) kill -TERM "$player_pid" ;;
    SIGINT) kill -INT "$player_pid" ;;
    close) "$close_window" "$player_window" ;;
    destroyed) xdotool windowclose "$player_window" ;;
  esac
  for _ in $(seq 1 300); do
    kill -0 "$player_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$player_pid" 2>/dev/null; then
    echo "$way: still running 30 s after the request"; cat "$player_log"; exit 1
  fi
  local status=0
  wait "$player_pid" || status=$?
  player_pid=""
  if [ "$status" != 0 ]; then
    echo "$way: exit status $status"; cat "$player_log"; exit 1
  fi
  grep -qF "[OK] [SHUTDOWN] Services released, database closed" "$player_log" ||
    { echo "$way: the services were not released"; cat "$player_log"; exit 1; }
  if [ -s "$database-wal" ]; then
    echo "$way: the write-ahead journal was left behind"; exit 1
  fi
  [ "$(sqlite3 "$database" 'PRAGMA integrity_check')" = ok ] || { echo "$way: the database is damaged"; exit 1; }
  echo "$way: exit 0, database closed and intact"
  rm -rf "$session_home" "$player_log"
}

stop_once SIGTERM
stop_once SIGINT
stop_once close
stop_once destroyed
