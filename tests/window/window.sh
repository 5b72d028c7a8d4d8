# Shared by the tests that work a real program with real input. They run under xvfb-run, with the program as $1.
# Nothing here counts on the machine's speed: each step waits for the line that shows its effect.
set -euo pipefail

patience=120
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
console=$XDG_DATA_HOME/console
path=$1
program=

clean_up() {
    if [[ $program ]]; then kill -KILL "$program" 2>/dev/null || true; fi
    rm -rf "$XDG_DATA_HOME"
}
trap clean_up EXIT

# The console and the diagnostic log.
output() { find "$XDG_DATA_HOME" \( -name console -o -path '*/log/*.csv' \) -exec cat {} +; }
seen() { [[ $(output) == *"$1"* ]]; }

fail() {
    output
    echo "FAILED: $1"
    exit 1
}

start() {
    rm -rf "$XDG_DATA_HOME"/*/log
    "$path" >"$console" 2>&1 &
    program=$!
}

# await TEXT [COMMAND...] waits until the output holds TEXT. It repeats COMMAND about once a second meanwhile, since
# a click may come before what it is meant for has finished arriving.
await() {
    local text=$1 deadline=$((SECONDS + patience)) polls=0
    shift
    until seen "$text"; do
        kill -0 "$program" 2>/dev/null || fail "the program ended before \"$text\""
        ((SECONDS < deadline)) || fail "no \"$text\" within $patience s"
        if ((polls++ % 10 == 0)); then "$@"; fi
        sleep 0.1
    done
}

# There is no window manager, so the window fills the screen and the keyboard goes wherever the pointer is.
click() { xdotool mousemove "$1" "$2" click 1; }
press() { xdotool key "$1"; }

# SDL takes the signal for a request to close the window.
quit() {
    kill -TERM "$program"
    wait "$program" || fail "the program ended with status $?"
    program=
    if grep -q '^error: ' "$console"; then fail "the program reported an error"; fi
}
