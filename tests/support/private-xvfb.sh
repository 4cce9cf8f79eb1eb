# Sourced by with-display.sh and with-wayland.sh: a private virtual X display with XDG folders
# of its own, so that a run leaves nothing behind, and the command run on a session bus of its
# own. The caller sets scratch and xvfb_pid to "" and traps its cleanup first.

# Makes the scratch folder (named after $1) with its XDG folders and starts Xvfb on a free
# display, exporting both; exits with $1's name in the message when Xvfb does not start.
start_private_xvfb() {
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  # Xvfb picks a free display number itself and writes it to the given descriptor once it
  # accepts connections.
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset \
    >"$scratch/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display_number=""
  if ! read -r -t 20 -u "$display_fd" display_number || [ -z "$display_number" ]; then
    echo "$1: Xvfb did not start" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
  fi
  exec {display_fd}>&-
  export DISPLAY=":$display_number"

  mkdir -p "$scratch/cache" "$scratch/data" "$scratch/config" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  export XDG_CACHE_HOME="$scratch/cache"
  export XDG_DATA_HOME="$scratch/data"
  export XDG_CONFIG_HOME="$scratch/config"
  export XDG_RUNTIME_DIR="$scratch/runtime"
}

# Runs the command, on a session bus of its own unless one is given.
run_on_session_bus() {
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    dbus-run-session -- "$@"
  else
    "$@"
  fi
}
