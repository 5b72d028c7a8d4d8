#!/usr/bin/env bash
# A first start with a real mouse and keyboard, and a second one that remembers it and pauses the story.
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

# Into the story, where every tap on the scene would close the prompt to continue.
await "Content loaded.;Content Type / Source Content Type / Level ID;CutsceneIntro" click 640 620
await "Content loaded.;Content Type / Source Content Type / Level ID;GamePlay" click 1226 662
await "${shown}ClickToContinuePopup"

# The pause button keeps its press from the scene beneath it, and game time stands still until the menu goes.
prompts_closed() { output | grep -c "${hidden}ClickToContinuePopup"; }
closed_before=$(prompts_closed)
await "Button clicked;Button;MenuButton" click 1226 50
sleep 1
await "Button clicked;Button;Quit" click 800 566
clock_of() { output | grep -m1 "Button clicked;Button;$1" | cut -d';' -f1; }
[[ $(clock_of MenuButton) == "$(clock_of Quit)" ]] || fail "the game went on behind its pause menu"
((closed_before == $(prompts_closed))) || fail "the press on the pause button reached the scene"
press Escape
await "${hidden}ConfirmationPopup"
quit
