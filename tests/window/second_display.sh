#!/usr/bin/env bash
# On a device with two displays, the animation viewer's button opens the second one for the tools camera, which fills
# it with the viewer's colour, and hides itself. The viewer and the game stay in the first window.
source "$(dirname "$0")/window.sh"

# The developer tools come with debug mode, which the installed configuration switches on.
build=$(mktemp -d)
trap 'clean_up; rm -rf "$build"' EXIT
cp "$path" "$build/cloudberry"
cp -rs "$(cd "$(dirname "$path")" && pwd)/data" "$build/data"
edition=$build/data/templates/config/edition.json
sed 's/"debugMode": false/"debugMode": true/' "$(readlink "$edition")" >"$edition.new"
mv "$edition.new" "$edition"
path=$build/cloudberry

viewer_colour="#4A2C2A"
button_colour="#FBEDD5"
colour_at() { import -window root -depth 8 -crop "1x1+$1+$2" txt:- | grep -o '#[0-9A-F]\{6\}'; }
second_window() { xdotool search --name '^Cloudberry Junction \(2\)$' 2>/dev/null; }
# await_colour X Y COLOUR MESSAGE, or with "!=" before COLOUR for any other colour.
await_colour() {
    local x=$1 y=$2 deadline=$((SECONDS + patience)) differ=
    shift 2
    if [[ $1 == "!=" ]]; then differ=1; shift; fi
    until { [[ $differ ]] && [[ $(colour_at "$x" "$y") != "$1" ]]; } ||
        { [[ ! $differ ]] && [[ $(colour_at "$x" "$y") == "$1" ]]; }; do
        ((SECONDS < deadline)) || fail "$2"
        sleep 0.1
    done
}

start
await "Popup show.;Popup;PrivacyPolicyPopup"
[[ -z $(second_window) ]] || fail "the second display was opened at start"
xdotool mousemove 640 300
press v
await_colour 895 44 "$button_colour" "the viewer shows no button for the second display"
await "The tools camera shows on the second display" click 895 44

await_colour 1920 360 "$viewer_colour" "the second display is not filled with the viewer's colour"
window=$(second_window) || fail "no window was opened on the second display"
geometry=$(xdotool getwindowgeometry "$window")
[[ $geometry == *"Position: 1280,0"* && $geometry == *"Geometry: 1280x720"* ]] ||
    fail "the second display's window is not on the second display: $geometry"
[[ $(colour_at 895 44) != "$button_colour" ]] || fail "the button stayed"
[[ $(colour_at 640 600) != "$viewer_colour" ]] || fail "the first display lost the game"

# Hiding the viewer leaves the tools camera where it is, and the keyboard with the game.
shaded=$(colour_at 640 600)
press v
await_colour 640 600 != "$shaded" "the viewer did not hide"
[[ $(colour_at 1920 360) == "$viewer_colour" ]] || fail "the second display changed when the viewer was hidden"
quit
