#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

/// Seconds of game time that autoplay lingers on a story or after a summary.
constexpr float kAutoplayPause = 1;

bool IsSummary(const Popup* popup) {
    if (!popup) return false;
    return popup->GetObject() == M::UI()->summaryPopup.object ||
           (C::IF_ENABLE_FREE_TO_PLAY && popup->GetObject() == M::UI()->summaryPopupML.object);
}

void SkipTimeline() { M::LM()->SkipCurrentTimeline(true, true); }

}  // namespace

void HintManager::Autoplay() {
    _autoplayLevel.clear();
    if (hintTimeCooldown != 0) {
        _autoplayStoredCooldown = std::exchange(hintTimeCooldown, 0);
        ClearHintCooldown();
        ClearHintPreSpawnTimer();
    }
    if (hintSpawnDelay != 0) _autoplayStoredSpawnDelay = std::exchange(hintSpawnDelay, 0);

    if (M::MM()->GetContentType() != ContentType::GamePlay) return M::MM()->PlayCurrentLevel();

    const TimelineType running = M::LM()->currentTimelineType;
    if (running != TimelineType::Outro && running != TimelineType::None) SkipTimeline();
    if (M::LM()->currentTimelineType == TimelineType::None && std::ranges::any_of(M::UI()->openPopups, IsSummary)) {
        M::MM()->PlayCurrentLevel();
    } else if (_initialized && _hintPointer) {
        _hintPointer->Autoplay();
    }
}

void HintManager::AutoplayOff() {
    hintTimeCooldown = _autoplayStoredCooldown.value_or(hintTimeCooldown);
    hintSpawnDelay = _autoplayStoredSpawnDelay.value_or(hintSpawnDelay);
}

void HintManager::AutoplayTimeline(TimelineType type, Timeline* timeline) {
    if (!M::DM()->autoplay) return;
    DebugManager::Log("ON TIMELINE STARTED " + engine::EnumName(type));
    CallAfter(kAutoplayPause, [story = Handle<Timeline>(timeline)] {
        // A story shorter than the pause has ended by itself, and the gameplay after it is not to be skipped.
        // The level's step already names the one that follows, so only the timeline itself tells.
        if (M::DM()->autoplay && story && !story->Finished() && M::LM()->currentTimeline.Get() == story.Get())
            SkipTimeline();
    });
}

void HintManager::AutoplayTutorial() {
    // A teaching step on show waits for the player's own tap and stops time meanwhile, so no hint would come; it is
    // closed as the back key closes it, and the hints play on.
    const auto step = M::TutorialManager()->CurrentTutorial();
    if (step && step->PreparedForActivation()) M::TutorialManager()->ForceFinishCurrentTutorial();
}

void HintManager::AutoplayPopup(Popup* popup) {
    if (!M::DM()->autoplay || !IsSummary(popup)) return;
    StartRoutine(CloseSummary(popup));
}

Routine HintManager::CloseSummary(Handle<Popup> summary) {
    // It is told of as it opens, and closing it then would leave it registered and the game paused.
    co_await engine::NextFrame();
    if (summary) summary->Close();
    co_await engine::Seconds(kAutoplayPause);
    M::MM()->PlayCurrentLevel();
}

void HintManager::AutoplayContent(ContentType type) {
    if (!M::DM()->autoplay || type == ContentType::GamePlay) return;
    const std::string level = M::PP()->GetNextLevel();
    if (std::exchange(_autoplayLevel, level) == level) return;
    M::LM()->ToggleSkipInteractableEvent(false);
    StartRoutine(PlayLevelAfterSwitch(level));
}

Routine HintManager::PlayLevelAfterSwitch(std::string level) {
    co_await engine::While([] { return M::MM()->IsLoadingScene(); });
    M::MM()->PlayLevel(level, TimelineType::Summary, false);
}
