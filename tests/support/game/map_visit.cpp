/*
 * Brings a fresh game to the map with a profile written by hand, then offers the moves a player
 * makes there. The constructor edits the profile as soon as it exists, waits for the main menu and
 * taps through to the map. The later methods combine taps with direct changes to records, and each
 * runs the game for a while so that popups and scenes can follow. Methods that name a level start
 * it themselves or open its briefing.
 */
#include "support/game/map_visit.h"

#include "engine/platform/device_clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "profile/player_profile.h"
#include "support/game/bare_levels.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

void MarkWon(LevelRecord& record) {
    record.unlocked = record.unlockAnimationPlayed = record.completed = true;
    record.stars[0] = 0;
}

}  // namespace

MapVisit::MapVisit(Edition edition, const std::string& currentLevel, const std::string& config,
                   std::function<void()> beforeBoot)
    : Game({.edition = edition, .config = config, .beforeBoot = std::move(beforeBoot)}) {
    // The profile is made while the game starts, so it cannot be touched before this.
    RunUntil([] { return M::IsPPInitialized(); });
    PlayerProfile& profile = *M::PP();
    profile.SetCurrentName("Alice");
    profile.GetSelectedSlot()->introIsWatched = 2;
    // Walks backwards from the level before the current one until a name has no record. With a, b,
    // c in order and c current, b and then a are marked won; c is only unlocked, below.
    for (std::string level = PlayerProfile::GetPreviousLevel(currentLevel); profile.GetLevelData(level);
         level = PlayerProfile::GetPreviousLevel(level)) {
        MarkWon(*profile.GetLevelData(level));
    }
    profile.GetLevelData(currentLevel)->unlocked = profile.GetLevelData(currentLevel)->unlockAnimationPlayed = true;
    profile.SetCurrentLevel(currentLevel);
    profile.SetCurrentEpisode(PlayerProfile::GetEpisodeIdFromLevelName(currentLevel));
    RunUntilContent(ContentType::MainMenu);
    // An open popup could lie over the Play button and take the tap.
    M::UI()->CloseOpenPopups();
    RunSeconds(0.5f);
    TapAndSettle("Play");
}

void MapVisit::TapAndSettle(const std::string& name) {
    Tap(name);
    RunSeconds(1.5f);
}

void MapVisit::OpenCafeBriefing(const std::string& level) {
    TapAndSettle("CafeMarker/Sign");
    TapAndSettle(level);
}

void MapVisit::Answer(bool yes) {
    Tap(yes ? M::UI()->confirmationPopup->confirmButton : M::UI()->confirmationPopup->declineButton);
    RunSeconds(0.5f);
}

void MapVisit::EnterQuietLevel(const std::string& level) {
    // The script has to be in place before the level starts and reads it.
    SetBareScript(level, {"FADEIN|||0.1", "CAMERA|||60"});
    StartLevel(level);
    RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); }, 5, "the curtain to lift");
}

void MapVisit::WinCurrentLevel() {
    // Both names are taken before the profile is changed below.
    const std::string level = M::PP()->GetNextLevel(), next = PlayerProfile::GetNextLevel(level);
    StartLevel(level);
    MarkWon(*M::PP()->GetLevelData(level));
    // Only unlocked: unlike in the constructor, the flag for its unlock animation is left as it
    // was.
    M::PP()->GetLevelData(next)->unlocked = true;
    M::PP()->SetCurrentLevel(next);
    // Belongs to the loaded level, so it can be set only after StartLevel.
    M::LM()->MainGameplay()->seenSummary = true;
    GoTo(ContentType::MapMenu);
}

void MapVisit::LoseQuietLevel(const std::string& level) {
    EnterQuietLevel(level);
    M::LM()->OnLevelFailed();
    RunSeconds(0.5f);
    // The wait before this gives the question time to open; declining it is what leads back to the
    // map.
    Answer(false);
    RunUntilContent(ContentType::MapMenu);
    RunSeconds(2);
}

void MapVisit::ComeBackAfterDays(int days) {
    Host().GetRuntime().NotifyFocus(false);
    RunSeconds(1);
    // The clock moves only while the game is out of focus, so it meets the jump on its return. The
    // days count from the present reading: 2 and then 3 put it 5 days ahead.
    engine::DeviceClock::Set(engine::DeviceClock::Now() + engine::TimeSpan::FromDays(days));
    Host().GetRuntime().NotifyFocus(true);
    RunSeconds(1);
}
