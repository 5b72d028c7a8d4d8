#include "frontend/menus/loading_menu.h"

#include "engine/animation/skeleton_graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "core/ref.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "frontend/screen_helpers.h"
#include "profile/level_record.h"
#include "profile/player_profile.h"

namespace {

// The bar keeps a sliver of fill and of room at its ends.
constexpr float kEmptyFill = 0.01f, kFullFill = 0.99f;

float PartOfMinimumTime(float seconds) {
    return C::LOADING_SCREEN_MIN_TIME > 0 ? seconds / C::LOADING_SCREEN_MIN_TIME : 1;
}

}  // namespace

void LoadingMenu::Describe(engine::Fields& fields) {
    Menu::Describe(fields);
    fields("loadingVisuals", loadingVisuals);
    fields("progressBar", progressBar);
    fields("skeletonGraphic", skeletonGraphic, engine::optional);
    fields("loadingHint", loadingHint, engine::optional);
    fields("genericLoadingScreenHints", genericLoadingScreenHints);
    fields("firstLoadingScreenHints", firstLoadingScreenHints, engine::optional);
}

void LoadingMenu::Init() {
    Menu::Init();
    if (std::exchange(initialized, true)) return;
    HideLoadingVisuals();
    if (skeletonGraphic) StartRoutine(LoadCharacter());
}

Routine LoadingMenu::LoadCharacter() {
    const Ref<Handle<engine::Object>> character;
    co_await M::MM()->GetLoadingCharacterTemplate(character);
    const auto figure = character.Value() ? character.Value()->GetComponent<engine::SkeletonGraphic>() : nullptr;
    if (!figure) co_return;
    skeletonGraphic->SetData(figure->Data());
    SetRandomAnimation();
}

void LoadingMenu::ShowLoadingVisuals() {
    SetRandomAnimation();
    SetVisualsVisibility(true);
    if (!loadingHint) return;
    _shownHint = RandomHintKey();
    loadingHint->SetText(_shownHint.empty() ? "" : frontend::Translate(_shownHint));
}

void LoadingMenu::HideLoadingVisuals() {
    SetVisualsVisibility(false);
    ResetProgressBar();
}

void LoadingMenu::SetVisualsVisibility(bool visible) {
    loadingVisuals->SetActive(visible);
    frontend::SetShown(skeletonGraphic, visible);
}

// The game's own tips tell of the snail, the crowns and the cast, which a newcomer meets a few shifts in; until the
// shift that brings the snail is behind them, the tips speak only of serving. Before any shift is won, only the first
// tips show: one about orders or bonuses would speak of what the player has yet to meet.
// Two loading screens in a row never tell the same tip while there is another to tell.
std::string LoadingMenu::RandomHintKey() const {
    const bool newcomer = M::IsPPInitialized() && std::ranges::none_of(M::PP()->GetAllLevels(), [](const auto& level) {
                              return level.second && level.second->completed;
                          });
    std::vector<std::string> keys =
        newcomer && !firstLoadingScreenHints.empty() ? firstLoadingScreenHints : genericLoadingScreenHints;
    const std::vector<std::string>& projectKeys = M::CFG()->mainConfig->projectLoadingScreenHints;
    if (M::IsPPInitialized() && M::PP()->IsLevelCompleted(C::COLLECTIBLES_REQUIRED_LEVEL)) {
        keys.insert(keys.end(), projectKeys.begin(), projectKeys.end());
    }
    if (std::ranges::any_of(keys, [this](const std::string& key) { return key != _shownHint; })) {
        std::erase(keys, _shownHint);
    }
    return keys.empty() ? "" : keys[engine::Random::Range(0, engine::Count(keys))];
}

std::string LoadingMenu::GetRandomLoadingHint() const {
    const std::string key = RandomHintKey();
    return key.empty() ? "" : frontend::Translate(key);
}

void LoadingMenu::SetRandomAnimation() {
    if (!skeletonGraphic || !skeletonGraphic->Data()) return;
    const auto& animations = skeletonGraphic->Data()->animations;
    if (animations.empty()) return;
    skeletonGraphic->SetAnimation(animations[engine::Random::Range(0, engine::Count(animations))].name, true);
    skeletonGraphic->unscaledTime = true;
}

void LoadingMenu::ResetProgressBar() {
    _barRoutine.Stop();
    actualProgress = 0;
    progressBar->fillAmount = 0;
    if (GetObject()->IsActive()) _barRoutine = StartRoutine(RunBar());
}

void LoadingMenu::SetLoadBarFill(float val) { progressBar->fillAmount = engine::Lerp(kEmptyFill, kFullFill, val); }

// In real time: a popup that pauses the game while a level loads must not hold the loading up for ever.
Routine LoadingMenu::RunBar() {
    co_await engine::While([this] { return actualProgress == 0; });
    float shown = 0, rampFrom = 0, rampTime = 0;
    while (true) {
        if (actualProgress < 1) {
            rampFrom = shown = engine::Lerp(shown, actualProgress, PartOfMinimumTime(engine::Time::RealDelta()));
            rampTime = 0;
        } else {
            rampTime += engine::Time::RealDelta();
            shown = engine::Lerp(rampFrom, 1, PartOfMinimumTime(rampTime));
        }
        SetLoadBarFill(shown);
        if (actualProgress == 1 && PartOfMinimumTime(rampTime) >= 1) co_return;
        co_await engine::NextFrame();
    }
}
