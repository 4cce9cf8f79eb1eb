#!/bin/bash
# Runs a command under a Wayland compositor: weston's X11 back end nested in a private virtual X
# display, so that the compositor has a seat and tests can drive it with xdotool on that display.
# GTK is held to Wayland; XDG folders of its own keep the run from leaving anything behind.
# Returns the command's status.
set -u

if [ "$#" -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi

. "$(dirname "$0")/private-xvfb.sh"

scratch=""
xvfb_pid=""
weston_pid=""

# Ends a process, forcibly when it has not ended within a few seconds of being asked.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 1 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

cleanup() {
  [ -n "$weston_pid" ] && stop "$weston_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  [ -n "$scratch" ] && rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP PIPE

start_private_xvfb with-wayland

# The output covers the whole virtual screen, so that a point on the X display is the same point
# on the compositor's output; no panel, so that it covers nothing of a window; no idle blanking.
cat >"$scratch/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
startup-animation=none
INI
socket="wayland-test"
weston --backend=x11-backend.so --width=1024 --height=768 --socket="$socket" --config="$scratch/weston.ini" \
  --log="$scratch/weston.log" >"$scratch/weston.out" 2>&1 &
weston_pid=$!
# The compositor accepts clients once its socket is there and its shell has started.
started=""
for _ in $(seq 1 100); do
  if [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q "launching '.*weston-desktop-shell'" \
      "$scratch/weston.log" 2>/dev/null; then
    started=yes
    break
  fi
  if ! kill -0 "$weston_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ -z "$started" ]; then
  echo "with-wayland: weston did not start" >&2
  cat "$scratch/weston.log" "$scratch/weston.out" >&2
  exit 1
fi
export WAYLAND_DISPLAY="$socket"
export GDK_BACKEND=wayland

run_on_session_bus "$@"
