#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/purchase_manager.h"
#include "level/flow/level_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// Where the back key leads without asking.
std::optional<ContentType> ContentBehind(ContentType content) {
    switch (content) {
        case ContentType::MapMenu:
        case ContentType::CutsceneIntro:
        case ContentType::CutsceneOutro:
        case ContentType::CutsceneCredits: return ContentType::MainMenu;
        case ContentType::Collectibles: return ContentType::MapMenu;
        case ContentType::StoryAchievements: return ContentType::Collectibles;
        default: return std::nullopt;
    }
}

/// Every open popup gets the key, also after one has handled it.
bool PopupsHandleEscape() {
    bool handled = false;
    for (const Handle<Popup>& popup : engine::Snapshot(M::UI()->openPopups)) {
        if (popup) popup->Escape(handled);
    }
    return handled;
}

}  // namespace

void MainManager::EscapeContent() {
    if (_isLoadingScene || PopupsHandleEscape()) return;
    if (_contentType == ContentType::MainMenu) {
        AskBeforeEscape("escape_main_title", "escape_main_message", {this, engine::Runtime::RequestQuit});
    } else if (_contentType == ContentType::GamePlay) {
        AskBeforeLeavingTheLevel();
    } else {
        if (const std::optional<ContentType> behind = ContentBehind(_contentType)) PlayContent(*behind, _contentType);
        M::TutorialManager()->ForceFinishCurrentTutorial();
    }
}

// Leaving by the back key costs what leaving from the pause menu costs: in the free-to-play edition a shift given up
// before its outro takes a life, as closing the window does, unless it is a replay from the journal.
void MainManager::AskBeforeLeavingTheLevel() {
    const auto lifeAtStake = [] {
        const LevelManager& level = *M::LM();
        return C::IF_ENABLE_FREE_TO_PLAY && level.currentTimelineType != TimelineType::Summary &&
               !level.CutsceneOnJournal();
    };
    const bool costsALife = lifeAtStake();
    AskBeforeEscape("escape_gameplay_leave_title",
                    costsALife ? "escape_gameplay_message_f2p" : "escape_gameplay_message",
                    {this, [lifeAtStake] { M::LM()->BackToMainMenu(lifeAtStake()); }},
                    costsALife ? PurchaseManager::GetBrokenHeartSprite() : nullptr);
}

void MainManager::AskBeforeEscape(const std::string& titleKey, const std::string& messageKey, Action action,
                                  const Asset<engine::Sprite>& yesPicture) {
    TimeScaleGameplayPause(true);
    const Action confirm(this, [action] {
        action();
        M::TutorialManager()->ForceFinishCurrentTutorial();
    });
    const Action decline(this, [this] { TimeScaleGameplayPause(false); });
    const Handle<LangManager> texts = M::LANG();
    // Over all that the lesson layer holds: a lesson on show, its light and its prompt wait under the question.
    M::UI()->confirmationPopup->Open(confirm, decline, texts->Item(titleKey), texts->Item(messageKey),
                                     texts->Item("ui_yes"), texts->Item("ui_no"), nullptr, yesPicture,
                                     kYesGivesUp.confirm, kYesGivesUp.cancel, true, true);
}

void MainManager::TimeScaleUpdate() {
    engine::Time::SetScale(_tutorialTime || _popupTime || _gameplayPauseTime ? 0 : _debugTimeScale);
}

void MainManager::TimeScaleTutorial(bool on) {
    _tutorialTime = on;
    TimeScaleUpdate();
}

void MainManager::TimeScalePopup(bool on) {
    _popupTime = on;
    TimeScaleUpdate();
}

void MainManager::TimeScaleGameplayPause(bool on) {
    _gameplayPauseTime = on;
    TimeScaleUpdate();
}

void MainManager::TimeScaleDebugSet(float value) {
    _debugTimeScale = value;
    TimeScaleUpdate();
}

void MainManager::TimeScaleDebugMultiply(float value) { TimeScaleDebugSet(_debugTimeScale * value); }

void MainManager::ResetTimeScale() {
    _tutorialTime = _popupTime = _gameplayPauseTime = false;
    TimeScaleDebugSet(1);
}
