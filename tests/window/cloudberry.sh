#!/usr/bin/env bash
# A first start with a real mouse and keyboard, and a second one that remembers it.
source "$(dirname "$0")/window.sh"

shown="Popup show.;Popup;"
hidden="Popup hide.;Popup;"

start
await "${shown}PrivacyPolicyPopup"
await "Button clicked;Button;AcceptPrivacy" click 640 543
await "${shown}NewProfilePopup"
await "${hidden}NewProfilePopup" click 776 505

await "${shown}LanguagePopup" click 1156 50
press Escape
await "${hidden}LanguagePopup"
quit

start
await "Content loaded."
if seen "$shown"; then fail "the second start asked again"; fi
quit
