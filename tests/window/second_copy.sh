#!/usr/bin/env bash
# A second copy of the game on the same saved games says so in its own window and ends, on its button or on a signal,
# and leaves the first copy's progress whole.
source "$(dirname "$0")/window.sh"

shown="Popup show.;Popup;"
hidden="Popup hide.;Popup;"
store=$XDG_DATA_HOME/cloudberry-junction/store.sqlite

start
await "${shown}PrivacyPolicyPopup"
await "Button clicked;Button;AcceptPrivacy" click 640 543
await "${shown}NewProfilePopup"
await "${hidden}NewProfilePopup" click 776 505
first=$program

# Each copy in turn: one answers the message, the other is asked to end by the system.
for ending in button signal; do
    rm -rf "$XDG_DATA_HOME"/*/log
    before=$(stat -c '%Y %s' "$store"*)
    "$path" >"$console.second" 2>&1 &
    program=$!
    await "Content loaded."
    await "${shown}ConfirmationPopup"
    grep -q "already running" "$console.second" || fail "the second copy did not say why it stops"
    for _ in $(seq 20); do
        if [[ $ending == button ]]; then click 640 473; else kill -TERM "$program"; fi
        sleep 1
        kill -0 "$program" 2>/dev/null || break
    done
    kill -0 "$program" 2>/dev/null && fail "the second copy did not end on its $ending"
    wait "$program" || fail "the second copy ended with status $?"
    [[ $(stat -c '%Y %s' "$store"*) == "$before" ]] || fail "the second copy touched the saved games"
done

program=$first
quit
start
await "Content loaded."
if seen "${shown}NewProfilePopup" || seen "${shown}PrivacyPolicyPopup"; then fail "the first copy's progress was lost"; fi
quit
