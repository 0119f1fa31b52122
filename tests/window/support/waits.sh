# Waiting in the window tests, sourced by the scripts in tests/window/: every
# wait polls a condition until it holds or its time is up; nothing sleeps for
# a fixed time in the hope that the program has caught up.

# wait_until SECONDS COMMAND [ARGS...]: succeeds as soon as COMMAND does,
# fails when it still does not after SECONDS.
wait_until() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 ))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# window_manager_running: the root window names a running window manager.
window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# window_geometry WINDOW: its size as WIDTHxHEIGHT.
window_geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

# geometry_is WINDOW WIDTHxHEIGHT / geometry_is_not WINDOW WIDTHxHEIGHT
geometry_is() { [ "$(window_geometry "$1")" = "$2" ]; }
geometry_is_not() { [ "$(window_geometry "$1")" != "$2" ]; }

# window_fit WINDOW: the fit of 640x480 into the window as "scale left top".
window_fit() {
  local w h s
  IFS=x read -r w h <<<"$(window_geometry "$1")"
  s=$(( w / 640 < h / 480 ? w / 640 : h / 480 ))
  [ "$s" -ge 1 ] || s=1
  echo "$s $(( (w - 640 * s) / 2 )) $(( (h - 480 * s) / 2 ))"
}

# grab_frame WINDOW OUT.png: the window's contents scaled back to 640x480.
grab_frame() {
  local s l t raw
  read -r s l t <<<"$(window_fit "$1")"
  raw=$(mktemp --suffix=.png)
  import -window "$1" "$raw" &&
    convert "$raw" -crop "$((640 * s))x$((480 * s))+$l+$t" +repage -sample 640x480\! "$2"
  local status=$?
  rm -f "$raw"
  return "$status"
}

# frame_shows WINDOW EXPECTED.png OUT.png: grabs the window into OUT.png and
# succeeds when it equals EXPECTED.png pixel for pixel.
frame_shows() {
  grab_frame "$1" "$3" || return 1
  [ "$(compare -metric AE "$3" "$2" null: 2>&1 || true)" = 0 ]
}
