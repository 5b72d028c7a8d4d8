#!/usr/bin/env bash
# Installs the build given as $1 into an empty prefix, and starts the installed game from another folder as a player
# would: its desktop entry must name the program and an icon that were installed with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/cloudberry.desktop
field() { sed -n "s/^$1=//p" "$entry"; }
[[ -x $prefix/bin/$(field Exec) ]] || { echo "FAILED: the desktop entry starts $(field Exec), which was not installed"; exit 1; }
[[ -f $prefix/share/icons/hicolor/scalable/apps/$(field Icon).svg ]] || { echo "FAILED: no icon $(field Icon)"; exit 1; }

cd /
"$here/cloudberry.sh" "$prefix/bin/cloudberry"
