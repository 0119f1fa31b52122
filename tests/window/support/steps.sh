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
