#!/usr/bin/env bash
# Runs the command given on an X server of its own with two displays side by side. A virtual framebuffer has either
# one display or screens that share no coordinates, so this takes the X server's dummy video driver.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
server=

stop_server() {
    if [[ $server ]]; then kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap stop_server EXIT

number=90
while [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; do number=$((number + 1)); done
Xorg ":$number" -config "$here/two_displays.conf" -noreset -nolisten tcp -logfile "$scratch/server.log" \
    >"$scratch/server.out" 2>&1 &
server=$!
export DISPLAY=:$number
for _ in $(seq 100); do
    if xdotool getdisplaygeometry >/dev/null 2>&1; then break; fi
    kill -0 "$server" 2>/dev/null || { cat "$scratch/server.out"; echo "FAILED: the X server did not start"; exit 1; }
    sleep 0.1
done
"$@"
