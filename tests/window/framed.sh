#!/usr/bin/env bash
# Under a window manager that shows no panels but frames its windows, the window opens with its frame whole on the
# display, in the shape of 16:9.
source "$(dirname "$0")/window.sh"

openbox >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; clean_up' EXIT
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then break; fi
    sleep 0.1
done

start
await "Content loaded."
# The manager sets the frame's extents once it has framed the window, which on a busy machine can come after the game
# has loaded its first screen.
for _ in $(seq 100); do
    extents=$(xprop -name "Cloudberry Junction" _NET_FRAME_EXTENTS 2>/dev/null || true)
    [[ $extents == *=* ]] && break
    sleep 0.1
done
read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
read -r x y width height < <(xwininfo -name "Cloudberry Junction" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} /Height:/ {h = $NF}
         END {print x, y, w, h}')
[[ $extents == *=* ]] || fail "the window manager drew no frame"
read -r left right top bottom < <(sed 's/.*= //; s/,//g' <<<"$extents")
((top > 0)) || fail "the window manager drew no frame"
((x - left >= 0 && y - top >= 0 && x + width + right <= screenWidth && y + height + bottom <= screenHeight)) ||
    fail "the framed window ($left $top $right $bottom around ${width}x$height at $x,$y) leaves the display"
shape=$((width * 9 - height * 16))
((${shape#-} <= 16)) || fail "the window is ${width}x$height"
quit
echo "The framed window fits"
