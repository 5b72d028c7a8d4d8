/*
 * Asks before the player leaves a level, restarts it or quits, and carries out the answer. The
 * click handlers first deal with the cases that are refused outright, by tutorial or by lives, and
 * then hand Ask an action that runs on "yes". In free-to-play a life can be at stake, which
 * decides the picture on the button and, when quitting, whether the life is taken here.
 */
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/purchase_manager.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

/// The picture on a "yes" that costs a life.
Asset<engine::Sprite> LifeLossPicture() {
    // Replaying from the journal costs nothing, so it gets no picture, and neither does premium.
    return C::IF_ENABLE_FREE_TO_PLAY && !M::LM()->CutsceneOnJournal() ? PurchaseManager::GetBrokenHeartSprite()
                                                                      : nullptr;
}

/// The last life cannot be given away.
bool RefuseForLives() {
    // One life left is refused and two are enough; infinite lives pass whatever the number. On
    // true the message is already open and the caller must stop.
    if (M::PP()->GetLifes() > 1 || M::PP()->HasInfiniteLifes()) return false;
    M::UI()->confirmationPopup->Open("notEnoughLives_Header", "notEnoughLives_Message", true);
    return true;
}

// Only informs: the action is empty, so "ok" changes nothing in the level.
void RefuseForTutorial() {
    M::UI()->confirmationPopup->Open(Action(), "tut_ui_message_leave_title", "tut_ui_message_leave", "ui_ok", nullptr,
                                     true, true);
}

void RestartLevel() {
    M::UI()->gamePlayMenu->ResetMenuUI();
    M::LM()->Restart(true);
}

void LeaveLevel(bool finished) {
    LevelManager& level = *M::LM();
    // Read before BackToMainMenu, so that leaving cannot change the answer used further down.
    const bool replay = level.CutsceneOnJournal();
    M::UI()->gamePlayMenu->ResetMenuUI();
    // Only an unfinished level that is not a replay passes true. An unfinished replay passes false
    // but is still reported as failed below.
    level.BackToMainMenu(!finished && !replay);
    if (!finished) {
        M::EM()->OnLevelFailed(level.LevelID());
    } else if (!replay && level.MainGameplay()) {
        level.MainGameplay()->seenSummary = true;
    }
}

}  // namespace

void SettingsPopup::Ask(const std::string& title, const std::string& message, Stacking stacking, Action onYes,
                        const Asset<engine::Sprite>& yesPicture, Action onNo, AnswerSkins skins) {
    M::UI()->confirmationPopup->Open(std::move(onYes), std::move(onNo), title, message, "ui_yes", "ui_no", nullptr,
                                     yesPicture, skins.confirm, skins.cancel, true, stacking == Stacking::Last);
}

bool SettingsPopup::IsGameplayTimelineRunning() {
    // The timeline can be null, so it is tested before its type. A level showing its summary gives
    // false, and ChangeRules then applies without a restart.
    return M::MM()->GetContentType() == ContentType::GamePlay && M::LM()->currentTimeline &&
           M::LM()->currentTimeline->type == TimelineType::Gameplay;
}

void SettingsPopup::OnMapButtonClick() {
    if (M::PP()->IsLevelWithoutMap(M::LM()->LevelID())) return RefuseForTutorial();
    // Fixed at the click, so the picture shown and the action run on "yes" agree even if the
    // timeline moves on while the question is open.
    const bool finished = M::LM()->currentTimelineType == TimelineType::Summary;
    Ask("escape_gameplay_leave_title",
        C::IF_ENABLE_FREE_TO_PLAY ? "escape_gameplay_message_f2p" : "escape_gameplay_message", Stacking::Last,
        {this, [finished] { LeaveLevel(finished); }}, finished ? nullptr : LifeLossPicture(), {}, kYesGivesUp);
}

void SettingsPopup::OnRestartButtonClick() {
    // While a tutorial chain is active, a restart is either refused or, with tutorials not
    // allowed, offered without the check for lives and without the life picture.
    if (M::TutorialManager()->TutorialChainActive) {
        if (M::TutorialManager()->AllowTutorials) return RefuseForTutorial();
        const auto restart = [] {
            RestartLevel();
            M::BoosterManager()->RefreshManagerData();
        };
        return Ask("ui_restart", "ui_try_again", Stacking::Below, {this, restart}, nullptr, {}, kYesGivesUp);
    }
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        // This refresh happens at the click, before any answer; the tutorial branch above does it
        // only after the restart.
        M::BoosterManager()->RefreshManagerData();
        if (RefuseForLives()) return;
    }
    Ask("ui_restart", "ui_try_again", Stacking::Below, {this, [] { RestartLevel(); }}, LifeLossPicture(), {},
        kYesGivesUp);
}

void SettingsPopup::OnQuitButtonClick() {
    // The popup closes first, so it is gone whether a refusal or the question follows.
    Close();
    const bool lifeAtStake = C::IF_ENABLE_FREE_TO_PLAY && M::MM()->GetContentType() == ContentType::GamePlay;
    if (lifeAtStake && RefuseForLives()) return;
    const auto quit = [this, lifeAtStake] {
        // During the gameplay timeline the level manager takes the life itself, on the way out.
        const bool takenByLevel = IsGameplayTimelineRunning() && !M::UI()->summaryPopup->isOpen;
        // The life must go before OnQuitTouchEnd saves, or the saved profile would still have it.
        // `lifeAtStake` dates from the click, while the timeline is looked at when the player says
        // yes.
        if (lifeAtStake && !takenByLevel && !M::LM()->CutsceneOnJournal()) M::PP()->RemoveLife();
        OnQuitTouchEnd();
    };
    Ask("escape_main_title", "escape_main_message", Stacking::Below, {this, quit},
        lifeAtStake ? LifeLossPicture() : nullptr, {}, kYesGivesUp);
}

void SettingsPopup::OnQuitTouchEnd() {
    M::PP()->Save();
    engine::Runtime::RequestQuit();
}
