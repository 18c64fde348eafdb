# Sourced by the window checks (language-window-check, cloud-window-check) and by
# tools/gamelink/demo: the tools they need, a virtual display of their own, and the game's
# window on it.

# require_window_tools NAME: exits 2 unless Xvfb, xdotool and ImageMagick's import are there.
require_window_tools() {
  local tool
  for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$1: needs $tool" >&2; exit 2; }
  done
}

# start_virtual_display DIR: starts an Xvfb on a display number the server finds free (so
# that checks run side by side never share one), exports DISPLAY and sets xvfb_pid once it
# answers. DIR receives the display number. Returns 1 (the server stopped) when it does not
# start.
start_virtual_display() {
  local number="" _
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    number="$(cat "$1/display" 2>/dev/null || true)"
    [ -n "$number" ] && break
    sleep 0.1
  done
  [ -n "$number" ] || { kill "$xvfb_pid" 2>/dev/null || true; return 1; }
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

# game_window: prints the id of the game's window once it is open (empty after 10 s).
game_window() {
  local window="" _
  for _ in $(seq 100); do
    window="$(xdotool search --name '^Lanternfall$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}
