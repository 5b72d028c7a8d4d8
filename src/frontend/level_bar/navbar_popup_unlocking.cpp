#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_config.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_data.h"
#include "economy/payment/content_bonus.h"
#include "economy/rewards/reward_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/menus/map_menu.h"
#include "frontend/screen_helpers.h"
#include "goals/daily/daily_tasks_manager.h"
#include "level/flow/level_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_dynamic_object.h"
#include "tutorials/tutorial_manager.h"
#include "ui/effects/flying_canvas.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kUnlockerFlightTime = 1;
constexpr float kUnlockerPulseTime = 0.75f;

/// The flying canvas is made for coins, which fly larger than the lock stands: the lock keeps its size, which also
/// keeps its arc low enough to pass under the place's name.
void FlyAtTheSizeOf(const FlyingObject& flight, const engine::Image& picture) {
    const Handle<engine::RectTransform> flown = flight.GetComponentInChildren<engine::Image>()->GetRectTransform();
    const float flownWidth = flown->ScreenBounds().Width();
    if (flownWidth <= 0) return;
    flown->SetSize(flown->Size() *
                   (engine::RectTransform::Of(picture.GetObject())->ScreenBounds().Width() / flownWidth));
}

bool IsPlayable(const std::string& level) { return !level.empty() && PlayerProfile::IsLevelAvailableInGame(level); }

bool AwaitsUnlockAnimation(const std::string& level) {
    const auto record = M::PP()->GetLevelData(level);
    return record && !record->unlockAnimationPlayed;
}

/// A mystery location lets the player through whatever its outcome.
bool IsPassed(const std::string& level) {
    return M::PP()->IsLevelCompleted(level) || LevelManager::GetLevelType(level) == LevelType::MysteryLocation;
}

bool IsLevelLastInEpisode(const std::string& level) {
    return C::IF_ENABLE_FREE_TO_PLAY && level == PlayerProfile::GetLastEpisodeLevel(M::PP()->GetCurrentEpisodeId()) &&
           IsPassed(level);
}

}  // namespace

void NavbarPopup::OnScoreAnimation(const std::string& levelName) {
    scoreAnimationStarted = true;
    CheckForBoostersUnlock();
    const std::string next = PlayerProfile::GetNextLevel(levelName);
    if (!C::IF_ENABLE_FREE_TO_PLAY || !M::PP()->IsLevelUnlocked(next) || !AwaitsUnlockAnimation(next)) return;
    if (const Handle<LevelButton> button = GetLevelButton(next)) button->LockButton();
    GetLevelButton(levelName)->GetUnlocker()->ToggleBonus(true);
}

void NavbarPopup::CheckForBoostersUnlock() {
    PlayerProfile& profile = *M::PP();
    const std::string level = profile.GetNextLevel();
    std::erase_if(unlockedBoosters, [&](const auto& booster) { return booster->UnlockLevel() != level; });
    // The gift is recorded, since the first level of an episode waits for its unlock through any number of replays.
    if (!AwaitsUnlockAnimation(level) || profile.GetRewardedLocations().contains(level)) return;

    for (const auto& booster : M::CFG()->balanceConfig->BoosterData()) {
        if (booster->UnlockLevel() != level) continue;
        profile.AddBooster(booster->Id(), booster->CountGainedOnUnlock());
        unlockedBoosters.push_back(booster);
    }
    if (unlockedBoosters.empty()) return;
    profile.AddRewardedLocation(level);
    onBoosterUnlockInputBlock = true;
    M::UI()->buttonBlocker->Show();
}

void NavbarPopup::OnScoreAnimationEnd(const std::string& levelName) {
    ScoreAnimated = true;
    // A lesson that has come up meanwhile, such as the map's welcome, holds the blocker for its own tap by now.
    const bool lessonHoldsTheBlocker = M::TutorialManager()->LessonOnShow();
    if (std::exchange(onBoosterUnlockInputBlock, false) && !lessonHoldsTheBlocker) M::UI()->buttonBlocker->Hide();
    if (IsLevelLastInEpisode(levelName)) {
        OnLastEpisodeLevelCompleted(levelName);
    } else if (!C::IF_ENABLE_FREE_TO_PLAY || IsPassed(levelName)) {
        UnlockLevelAfter(levelName);
    }
    M::EM()->OnNavbarScoreAnimationEnd();
}

void NavbarPopup::UnlockLevelAfter(const std::string& level) {
    const std::string next = PlayerProfile::GetNextLevel(level);
    if (!IsPlayable(next)) return;
    const bool samePage = CheckIfLevelsAreOnTheSamePage(level, next);
    if (samePage && !AwaitsUnlockAnimation(next)) {
        // A replay unlocks nothing here, yet the bar still turns to the level to play next when that is elsewhere.
        std::exchange(_onButtonUnlockCallback, nullptr)();
        return;
    }

    ReleaseButton(next);
    UnlockLevel(next);
    if (!samePage) {
        std::exchange(_onButtonUnlockCallback, nullptr)();
    } else if (C::IF_ENABLE_FREE_TO_PLAY) {
        MoveLevelUnlockerToNextLevel(level, next);
    }
}

void NavbarPopup::ReleaseButton(const std::string& level) {
    const Handle<LevelButton> button = GetLevelButton(level);
    const auto record = M::PP()->GetLevelData(level);
    if (!button || !record) return;
    button->IsNextLevel = false;
    button->Init(MakeButtonSetup(level, *record));
}

void NavbarPopup::UnlockLevel(const std::string& levelName) {
    if (!_levelButtons.contains(levelName)) return DebugManager::Log("Cant find " + levelName + " in buttons");
    const Handle<LevelButton> button = GetLevelButton(levelName);
    if (!button) return DebugManager::LogError("Cant find level button for => " + levelName);
    if (!IsPlayable(levelName) || button->IsNextLevel) return;

    if (C::IF_ENABLE_FREE_TO_PLAY && AwaitsUnlockAnimation(levelName)) CheckForUnlockLevelRewards(levelName);
    button->HandleUnlock(_onButtonUnlockCallback);
    engine::Layout::MarkDirty(button->GetObject()->Parent());
    if (M::UI()->mapManager) M::UI()->mapManager->ShowEnvironmentBefore(levelName, false);
}

void NavbarPopup::CheckForUnlockLevelRewards(const std::string& levelName) {
    ShowBoostersUnlock();
    if (levelName == M::CFG()->mainConfig->DailyTasksUnlockLevel()) M::DailyTasksManager()->UnlockDailyTasks();
}

namespace {

/// On the map, with no lesson under way or on show, and no popup over it but the level bar.
bool MapStandsQuiet() {
    if (M::MM()->GetContentType() != ContentType::MapMenu || M::MM()->IsLoadingScene()) return false;
    if (M::TutorialManager()->LessonUnderWay() || !M::IN()->UITutorialSequences.empty()) return false;
    return std::ranges::none_of(
        M::UI()->openPopups, [](const Handle<Popup>& popup) { return popup && popup->isOpen && popup->showPopupDim; });
}

// The map's first lessons, the welcome and then where to go, come alone, one at a time, and so does the booster that
// the first shifts earn: it waits until the map has stood quiet for a moment, long enough for the lessons that the
// markers bring to have begun. A player who leaves the map first finds it there on the way back. The routine runs on
// the lessons' manager, which outlives the map's screens.
Routine OpenBoosterGiftOnceTheMapIsQuiet(std::shared_ptr<BoosterData> booster) {
    constexpr double kQuietSeconds = 1;
    for (double quietSince = -1;;) {
        co_await engine::NextFrame();
        if (!MapStandsQuiet()) {
            quietSince = -1;
        } else if (quietSince < 0) {
            quietSince = engine::Time::RealNow();
        } else if (engine::Time::RealNow() - quietSince >= kQuietSeconds) {
            break;
        }
    }
    if (const Handle<NavbarPopup> bar = M::UI()->navbarPopup.GetHandle()) bar->OpenBoosterGift(booster);
}

/// The crowns that an episode's goals win on every setting, and how many of them are won: a shift whose goal was met
/// on a setting has won the crowns of that one and of the easier ones.
std::pair<int, int> CrownsOnEverySetting(const std::string& episode) {
    int won = 0, all = 0;
    for (const std::string& level : PlayerProfile::GetEpisodeLevels(episode)) {
        const LevelSheetData* row = GameData::LevelRows().Find(level);
        const auto record = M::PP()->GetLevelData(level);
        if (!row || !record) continue;
        for (int difficulty = 0; difficulty < LevelRecord::kStarCount; ++difficulty) {
            if (!row->HasObjectiveOnDifficulty(difficulty)) continue;
            ++all;
            if (difficulty <= record->diamond) ++won;
        }
    }
    return {won, all};
}

}  // namespace

void NavbarPopup::ShowBoostersUnlock() {
    if (unlockedBoosters.empty()) return;
    const std::shared_ptr<BoosterData> booster = std::exchange(unlockedBoosters, {}).front();
    if (M::TutorialManager()->LessonUnderWay()) {
        M::TutorialManager()->StartRoutine(OpenBoosterGiftOnceTheMapIsQuiet(booster));
        return;
    }
    OpenBoosterGift(booster);
}

void NavbarPopup::OpenBoosterGift(const std::shared_ptr<BoosterData>& booster) {
    // The gift comes only once no lesson is under way (`ShowBoostersUnlock`), so the blocker that it takes down holds
    // no lesson's tap.
    const Handle<UIManager> ui = M::UI();
    ui->buttonBlocker->Hide();
    ui->rewardPopup->InitUnlockable(booster->Icon(), booster->CountGainedOnUnlock(), booster->DisplayName(),
                                    RewardType::Booster, booster->Description(), {}, true);
    ui->rewardPopup->Open(frontend::Translate("ui_booster_unlocked_header"), "", false, true);
    ui->currencyCanvas->Refresh();
}

void NavbarPopup::OnLastEpisodeLevelCompleted(const std::string& level) {
    const int episode = PlayerProfile::GetEpisodeNumberFromName(M::PP()->GetCurrentEpisodeId());
    const auto next = M::PP()->GetLevelData(PlayerProfile::GetNextLevel(level));
    if (next && (episode > 0 ? !next->completed : episode == 0 && next->completed)) ShowAllCrownsMessage();
    const std::string current = episode <= 0 ? M::PP()->GetLastUnlockedLevel() : M::PP()->GetNextLevel();
    MoveLevelUnlockerToEpisodeButton(PlayerProfile::GetPreviousLevel(current));
}

void NavbarPopup::ShowAllCrownsMessage() {
    const auto object = M::UI()->mapMenu->TutorialObjectsParent()->FindDescendant("AllCrownsCollected");
    const Handle<TutorialDynamicObject> panel = object ? object->GetComponent<TutorialDynamicObject>() : nullptr;
    if (!panel) return;

    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    frontend::SetClickAction(blocker->Button(), panel.Get(), [panel, blocker] {
        blocker->Button()->onClick.UnsubscribeAll(panel);
        panel->Hide();
        blocker->Hide();
    });
    panel->OnNextHide.Subscribe(this, [panel, blocker] { blocker->Button()->onClick.UnsubscribeAll(panel); });
    blocker->Show();
    // A shift's goal wins a crown on each setting that asks for it. One finished on easy leaves those of medium and
    // hard, which nothing else tells of: the message counts them and says how they are won.
    const auto [crowns, maxCrowns] = CrownsOnEverySetting(M::PP()->GetCurrentEpisodeId());
    if (crowns >= maxCrowns) {
        panel->Show("ui_all_crowns_collected");
        return;
    }
    constexpr const char* kShort = "ui_episode_crowns_short";
    panel->Show(kShort);
    const Handle<LangManager> lang = M::LANG();
    panel->messageText->SetText(
        engine::ReplaceAll(lang->ReplaceInTranslation(kShort, LangManager::MARKER_QUANTITY, std::to_string(crowns)),
                           LangManager::MARKER_TARGET, std::to_string(maxCrowns)));
}

void NavbarPopup::MoveLevelUnlockerToEpisodeButton(const std::string& level) {
    const Handle<LevelButton> button = GetLevelButton(level);
    if (!button) return;
    const Handle<UIManager> ui = M::UI();
    ContentBonus& unlocker = *button->GetUnlocker();
    ui->flyingCanvasOnTop->FlyItem(ui->flyingCanvas->prefab, FlyingObjectType::Item, unlocker.Position(),
                                   ui->mapMenu->ChaptersButton()->Position(), unlocker.BonusIcon()->sprite, {},
                                   FadeType::None, true, true, true, kUnlockerFlightTime);
    unlocker.ToggleBonus(false);
}

void NavbarPopup::AnimateLevelUnlocker(const std::string& currentLevel) {
    const std::string previous = PlayerProfile::GetPreviousLevel(currentLevel);
    if (C::IF_ENABLE_FREE_TO_PLAY && !CheckIfLevelsAreOnTheSamePage(previous, currentLevel)) {
        MoveLevelUnlockerToNextLevel(previous, currentLevel);
    }
}

void NavbarPopup::MoveLevelUnlockerToNextLevel(const std::string& current, const std::string& next) {
    StartRoutine(WaitAndMoveLevelUnlocker(GetLevelButton(current), GetLevelButton(next)));
}

Routine NavbarPopup::WaitAndMoveLevelUnlocker(Handle<LevelButton> current, Handle<LevelButton> next) {
    co_await engine::Until([next] { return !next || next->isAnimationUnlockEnd(); });
    if (!current || !next) co_return;

    const Handle<ContentBonus> from = current->GetUnlocker(), to = next->GetUnlocker();
    const Action onArrival(to, [to] {
        to->ToggleBonus(true);
        Extensions::DoPulse(to->GetObject(), kUnlockerPulseTime);
    });
    const Handle<FlyingObject> flight = M::UI()->flyingCanvasOnTop->FlyItem(
        M::UI()->flyingCanvas->prefab, FlyingObjectType::Item, from->Position(), to->Position(),
        from->BonusIcon()->sprite, onArrival, FadeType::None, false, false, false, -1, FlyingAnimationType::FLOWER);
    FlyAtTheSizeOf(*flight, *from->BonusIcon());
    from->ToggleBonus(false);
}
