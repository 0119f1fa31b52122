# Sessions of steps, sourced by the window tests that compare the window with
# kestrel-headless step by step. A step is "NAME|WINDOW ACTIONS|SCRIPT LINES",
# the script's lines separated by "/".

# steps_script STEP...: the headless script of the steps: each step's lines,
# then a shot named after the step.
steps_script() {
  local step name lines
  for step in "$@"; do
    IFS='|' read -r name _ lines <<<"$step"
    if [ -n "$lines" ]; then tr '/' '\n' <<<"$lines"; fi
    echo "shot $name.png"
  done
}

# pixels_differing A.png B.png: how many pixels differ (compare's answer).
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The window's side of a step, under the X server.

# kestrel_window: the id of the visible KESTREL window, given the focus.
kestrel_window() {
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^KESTREL$' | head -n 1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  echo "$window"
}

# key KEY...: real key presses; type TEXT: real typing.
key() { xdotool key --delay 50 "$@"; }
type() { xdotool type --delay 50 "$*"; }
