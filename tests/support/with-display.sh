#!/bin/bash
# Runs a command on a private virtual display with a light window manager, so that frames,
# the close box and Alt+F4 are a real desktop's, and with XDG folders of its own so that the
# run leaves nothing behind. Returns the command's status.
set -u

if [ "$#" -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi

. "$(dirname "$0")/private-xvfb.sh"

scratch=""
xvfb_pid=""
wm_pid=""

cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$scratch" ] && rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP PIPE

start_private_xvfb with-display

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it owns the screen's manager selection.
for _ in $(seq 1 100); do
  if timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  if ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "with-display: openbox did not start" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
  fi
  sleep 0.1
done

run_on_session_bus "$@"
