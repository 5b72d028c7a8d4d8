#!/usr/bin/env bash
# Plants mistakes one at a time in a copy of the content given as $2, and expects the checker $1 to name each with its
# file and line. The clean copy must pass.
set -euo pipefail
checker=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fresh() {
    rm -rf "$work/content"
    mkdir "$work/content"
    cp -r "$content/tables" "$content/templates" "$content/scenes" "$work/content/"
}

check() {  # FILE SED-EXPRESSION EXPECTED-LINE
    fresh
    local before
    before=$(md5sum < "$work/content/$1")
    sed -i -E "$2" "$work/content/$1"
    if [[ $(md5sum < "$work/content/$1") == "$before" ]]; then
        echo "FAILED: \"$2\" changes nothing in $1"
        failed=1
        return
    fi
    local output status=0
    output=$(cd "$work" && "$checker" content) || status=$?
    if [[ $status == 0 ]] || ! grep -qxF "$3" <<<"$output"; then
        printf 'FAILED: after "%s" in %s, expected the line\n  %s\nbut the checker said (exit %s):\n%s\n' \
            "$2" "$1" "$3" "$status" "$output"
        failed=1
    fi
}

fresh
if ! output=$(cd "$work" && "$checker" content); then
    printf 'FAILED: the clean content does not pass:\n%s\n' "$output"
    exit 1
fi

# The line of the first row of FILE that matches PATTERN, so that rows may be added above it.
line_of() { grep -n -E "$2" "$content/$1" | head -1 | cut -d: -f1; }

check_reported() {  # FILE SED-EXPRESSION REPORTED-FILE ROW-PATTERN WHAT: the checker names REPORTED-FILE at that row
    check "$1" "$2" "content/$3:$(line_of "$3" "$4"): $5"
}

check_at() {  # FILE ROW-PATTERN SED-EXPRESSION WHAT: the checker names FILE at the row that matches ROW-PATTERN
    check_reported "$1" "$3" "$1" "$2" "$4"
}

check_at tables/MainDocument/Levels.csv '^1_2,' 's/^1_2,([^,]*),1_1,/1_2,\1,1_l,/' \
    "#unlockedBy \"1_l\" of 1_2 is no level"
check_at tables/MainDocument/Levels.csv '^1_3,' 's/^(1_3,([^,]*,){11})[^,]*,/\131O,/' \
    "#S1E \"31O\" is not a whole number"
check_at tables/MainDocument/Levels.csv '^1_3,' 's/^(1_3,([^,]*,){11})[^,]*,[^,]*,/\1310,0,/' \
    "#S2E 0 does not rise above the star before it (310)"
check_reported tables/MainDocument/LevelsPremium.csv '/^1_8,/d' tables/MainDocument/Levels.csv '^1_8,' \
    "1_8 is missing from the premium edition's LevelsPremium.csv"
check tables/MainDocument/ChaptersPremium.csv 's/ 1_3 / /' \
    "content/tables/MainDocument/ChaptersPremium.csv: 1_3 is on no page, although the premium edition plays it (LevelsPremium.csv:$(line_of tables/MainDocument/LevelsPremium.csv '^1_3,'))"
check_at tables/CafeGameplay/3.csv '"diff\(m,h\)"' 's/"diff\(m,h\)"/"diff(m,hard)"/' \
    "#cond \"diff(m,hard)\": \"hard\" is none of e, m, h, r, premium, f2p"
check_at tables/CafeGameplay/3.csv 'Tea Tart,,' 's/Tea Tart,,/Tea Trat,,/' \
    "#arg \"Trat\" is neither an item nor a group of Orders"
check tables/LangDocument/de.csv '/^escape_main_message,/d' \
    "content/tables/LangDocument/de.csv: lacks the key \"escape_main_message\" (en.csv:$(line_of tables/LangDocument/en.csv '^escape_main_message,'))"
check_at tables/CafeGameplay/OrderTargets.csv '^Table4,' 's/^Table4,/Tabel4,/' \
    "#object \"Tabel4\" is no order target of the scene cafe"
check_at tables/MainDocument/Tutorials.csv '^cafe_oven_done,' 's/OnCookerDone,tutSeen\(cafe_oven\) curLevel\(1_2\),Oven,/OnCookerDone,tutSeen(cafe_oven) curLevel(1_2),Ovne,/' \
    "#objectToSelect \"Ovne\" is no object of the scene of 1_2"
check_at tables/MainDocument/Tutorials.csv '^cafe_oven_done,' 's/^(cafe_oven_done,.*),OnCookerDone,/\1,OnCookerDnoe,/' \
    "#triggerEvent \"OnCookerDnoe\" is no event that steps listen for"
check_at tables/MainDocument/Tutorials.csv '^map_cafe,' 's/^(map_cafe,.*),CafeMarker,/\1,CafeMarkr,/' \
    "#objectToSelect \"CafeMarkr\" is no marker of the map"
check_at tables/MainDocument/Tutorials.csv '^map_welcome,' 's/^(map_welcome,.*),Welcome,/\1,Welcom,/' \
    "#objectToSelect \"Welcom\" is no panel among the map's lesson objects"
check_at tables/MainDocument/Tutorials.csv '^briefing_boosters,' 's/^(briefing_boosters,.*),briefingPopup$/\1,briefingPopop/' \
    "#parameter \"briefingPopop\" is no popup of the interface"
check_at tables/MainDocument/Tutorials.csv '^map_tailor_wait,' 's/ContentLoaded\(value=MapMenu\)/ContentLoaded(value=MapMenus)/' \
    "#triggerEvent value \"MapMenus\" is no content, so the hold never comes"
check_at tables/MainDocument/Tutorials.csv '^cafe_tea_tips,' 's/upgradeNotBought\(cafe_tea\)/upgradeNotBought(cafe_tee)/' \
    "#conditions \"upgradeNotBought(cafe_tee)\" names cafe_tee, which is no upgrade or booster"
check_at tables/MainDocument/Tutorials.csv '^cafe_booster_use,' 's/boosterUsed\(frost\)/boosterUsed(forst)/' \
    "#conditions \"boosterUsed(forst)\" names forst, which is no upgrade or booster"
check_at tables/MainDocument/Tutorials.csv '^booster_choice_close,' 's/,boostersPopup$/,boosterPopup/' \
    "#parameter \"boosterPopup\" is no popup of the interface"
check_at tables/MainDocument/Tutorials.csv '^inn_dial,' 's/^(inn_dial,.*),Dial\(/\1,Dail(/' \
    "#objectToSelect \"Dail\" is no object under Steamer"
check_at tables/MainDocument/Tutorials.csv '^inn_bath_dirty,' 's/,Bath1 Bath2,/,Bath1 Bath3,/' \
    "#objectToSelect \"Bath3\" is no object of the scene of 3_1"
check_at tables/MainDocument/Tutorials.csv '^cafe_levers,' 's/,ButtonSequence$/,ButtonSequnce/' \
    "#parameter \"ButtonSequnce\" is no minigame of the scene of 1_8"
check_at tables/MainDocument/Tutorials.csv '^cafe_pump,' 's/,Lever,PumpGuide,/,Levr,PumpGuide,/' \
    "#objectToSelect \"Levr\" is no object under Pump"
check_reported "tables/CafeStory/Intro 1.csv" 's/^SPAWN,,,Odile Bram,StageLeft Door,ambient ambient,/SPAWN,,,Bram,Door,ambient,/' tables/CafeGameplay/1.csv '^INIT_PC,' \
    "INIT_PC Odile: no SPAWN, ORDER or SIMPLE_SERVICE row of the level's scripts names it, so it cannot be created"
check_at templates/Level/1_2.json '"SideObjectiveDontBurnItems"' 's/"description": "objective_1_2"/"description": "ui_level_failed"/' \
    'the text "ui_level_failed_missed" of its SideObjectiveDontBurnItems is missing'
check_at templates/config/main.json '"levelsWithoutCombos"' 's/"levelsWithoutCombos": \["9_1"\]/"levelsWithoutCombos": ["9_1", "9_l"]/' \
    '"levelsWithoutCombos" names 9_l, which is no level of the premium edition'
check_at templates/inn/boat.json '"speed"' 's/"speed": [0-9.]+/"speed": 0/' \
    "OrderTargetBoat on Boat: \"speed\" is 0, so the boat cannot sail"
check_at templates/frontend/briefing.json '"argument": "briefing_stars"' 's/"argument": "briefing_stars"/"argument": "briefing_strs"/' \
    "the condition UITutorialSeen names briefing_strs, which is no step or sequence"
check_at templates/hud/game_play_menu.json '"conditionType": "PreviouslyPlayedLevel"' 's/"conditionType": "PreviouslyPlayedLevel"/"conditionType": "CurrentLevel"/' \
    "the condition CurrentLevel belongs to the tutorials table: on a sequence it never holds"
check_at templates/frontend/briefing.json '"_enableFreeToPlay"' 's/"_enableFreeToPlay"/"_enableFreePlay"/' \
    "the condition ConfigParameterSet names _enableFreePlay, which is no switch of the main configuration"
check_at scenes/config.json '"sequenceID": "levelbar_story"' 's/"sequenceID": "levelbar_story"/"sequenceID": "levelbar_stories"/' \
    "the sequence \"levelbar_stories\" is on no screen"
check_at scenes/config.json '"map_tailor"' 's/"map_tailor"/"map_tailr"/' \
    "the condition UITutorialSeen names map_tailr, which is no step or sequence"
check scenes/cafe.json 's|"sprite": "cafe/bunting"|"sprite": "cafe/buntin"|' \
    'content/templates/world/prop.json:3: there is no Sprite "cafe/buntin", used by scenes/cafe.json'

# Fields that play would find broken, named at the component that reports them.
check_at templates/debug/common_panel.json '"CommonDebugPanel": [{]' 's|"targetLevelName": "./TargetLevelName", ||' \
    'CommonDebugPanel on CommonDebugPanel: "targetLevelName" is not set, so its button stays unbound'
check_at templates/frontend/parts/level_button.json '"LevelButton": [{]' 's| "critter": "#Critter",||' \
    'LevelButton on level_button: "critter" is not set, but a level may have a critter'
check_reported scenes/main.json 's|"SkeletonAnimation": \{ "skeleton": "title_signal", "animation": "idle" \}, ||' templates/frontend/main_menu.json '"MainMenu": [{]' \
    "MainMenu on UI/Canvas/MenuLayer/MainMenu: \"MainMenuAnimation\" has no SkeletonAnimation to play, used by templates/ui/root.json, used by scenes/boot.json"
check_at templates/goals/parts/achievement_row.json '"AchievementsPopupRow": [{]' 's|, "rewardCurrencyImage": "#Currency"||' \
    'AchievementsPopupRow on AchievementRow: "rewardCurrencyImage" is not set, so the reward has no icon'
check_reported templates/goals/flat/collectible.json 's|"ClickCallback": \{\}, ||' templates/goals/flat/room.json '"Collectible": [{]' \
    "Collectible on Flat/Collectibles/Crates/Stove: \"clickCallback\" is missing: no child has a ClickCallback to tap"
check_reported templates/ui/round_button.json 's|"Root.SkinableButton": \{ "icon": "#Icon" \}|"Root.SkinableButton": {}|' templates/config/main.json '"LarkspirePublishingManager": [{]' \
    "SkinableButton on Button: \"icon\" is not set, so the button shows no game"
check_at templates/ui/popups/language.json '"LanguagePopup": [{]' 's|"@ui/popups/language_button"|"@ui/round_button"|' \
    "LanguagePopup on LanguagePopup: \"languageButtonPrefab\" has no Text for the language's name"
check_at templates/minigames/aim.json '"MinigameAim": [{]' 's|, "@minigames/parts/apple"\]|]|' \
    'MinigameAim on Aim: "objectsToShoot" holds 2 items, not 3'
check_at templates/minigames/struggle.json '"MinigameSTRUGGLE": [{]' 's|"CircleCollider": \{ "radius": 2.4 \}, ||' \
    'MinigameElementSlider on Struggle/Runner/Track: "handle" has no CircleCollider to grow under the pointer'

# The gamepad's configuration: a click button and a player's frame that do not exist.
check_at templates/ui/parts/input.json '"cursorObjects"' 's|"cursorObjects": \["./Cursor"\]|&, "submitButtons": ["JoystickButton0", "P2Clik"]|' \
    'there is no click button "P2Clik"; there are JoystickButton0, P2Click, P3Click, P4Click, used by templates/ui/parts/frame.json'
check_at templates/ui/parts/input.json '"#Frame2"' 's|"selectionFrame": "#Frame2"|"selectionFrame": "#Frame7"|' \
    'the reference "#Frame7" on UI/Input leads nowhere, used by templates/ui/parts/frame.json'
exit $failed
