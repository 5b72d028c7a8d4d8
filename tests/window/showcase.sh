#!/usr/bin/env bash
# A real click opens the showcase's popup, which animates while game time stands still.
source "$(dirname "$0")/window.sh"

start
await "strolling at time scale 1"
await "opened at time scale 0" click 216 316
await "closed at time scale 1" click 640 420
quit
