# Sourced by the tests that run the real program: the tools they need, a private virtual display, a
# temporary home, and the program started and watched there. The caller traps EXIT with
# stop_player_and_clean_up.

# Fails the test, naming what is missing, when one of the tools is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing (scripts/setup installs it)"; exit 1; }
  done
}

# Starts a virtual X display of the test's own, so a test never opens a window on the user's screen.
# Xvfb picks a free display itself (-displayfd): xvfb-run -a can hand two tests started at once the
# same display, and then one test would find the other's window.
start_virtual_display() {
  require_tools Xvfb
  local ready
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$ready" ] && break
    sleep 0.1
  done
  [ -s "$ready" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=:$(head -n 1 "$ready")
  rm -f "$ready"
}

# A fresh home for the program: its documents, settings, caches and fallback keyring land there.
use_temporary_home() {
  session_home=$(mktemp -d)
  export HOME=$session_home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_STATE_HOME=$HOME/.local/state
  export XDG_CACHE_HOME=$HOME/.cache XDG_DOCUMENTS_DIR=$HOME/Documents
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$XDG_DOCUMENTS_DIR"
  # A session bus would lead the secure store to the user's real keyring.
  unset DBUS_SESSION_BUS_ADDRESS
}

# Starts the program in the background with its console in $player_log; sets $player_pid.
start_player() {
  player_log=$(mktemp)
  QT_QPA_PLATFORM=xcb "$1" >"$player_log" 2>&1 &
  player_pid=$!
}

stop_player_and_clean_up() {
  if [ -n "${player_pid:-}" ]; then kill -KILL "$player_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "${session_home:-}" "${player_log:-}"
}

# Sets $player_window to the program's visible window, or fails the test after 10 s.
wait_for_window() {
  player_window=""
  for _ in $(seq 1 100); do
    player_window=$(xdotool search --onlyvisible --name '^Orvik Player$' 2>/dev/null | head -n 1 || true)
    [ -n "$player_window" ] && return 0
    sleep 0.1
  done
  echo "no window titled 'Orvik Player'"; cat "$player_log"; exit 1
}

# Waits up to $2 seconds (default 10) for a line of the program's console that holds $1.
wait_for_log_line() {
  for _ in $(seq 1 $((${2:-10} * 10))); do
    grep -qF "$1" "$player_log" && return 0
    sleep 0.1
  done
  echo "the program never printed '$1'"; cat "$player_log"; exit 1
}
