/*
 * Shows a level's score, stars, clock, inventory and freeze image, and keeps them in step with the
 * gameplay. Init resets the widgets and chooses the clock; OnEnable reads the score and stars
 * again, so a HUD switched on in mid-level shows the current state. ShowScore sets the label and
 * the bar together, UpdateScore counts an addition up through it, and CatchUpScore ends such
 * counts through the shared `_countingRound`. TakeOverFrom carries the clock, inventory and freeze
 * state over from another HUD.
 */
#include "level/presentation/hud/hud.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/canvas.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "core/routine_util.h"
#include "data/config/config_manager.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/hud/clock.h"
#include "level/world/items/inventory_view.h"
#include "profile/player_profile.h"
#include "ui/camera/camera_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

constexpr float kFreezeFadeSeconds = 0.5f;

/// Empty outside a level.
Handle<MinigameTimeManagement> Gameplay() { return M::LM() ? M::LM()->MainGameplay() : nullptr; }

}  // namespace

void HUD::Describe(engine::Fields& fields) {
    fields("slideOutOvertime", _slideOutOvertime);
    fields("startPositionForAnimation", _startPositionForAnimation);
    fields("targetPosition", _targetPosition);
    fields("menuButton", menuButton);
    fields("inventory", inventory);
    fields("critterRawImage", critterRawImage, engine::optional);
    fields("diamondRawImage", diamondRawImage, engine::optional);
    fields("star1Image", star1Image);
    fields("star2Image", star2Image);
    fields("star3Image", star3Image);
    fields("star1Animator", star1Animator, engine::optional);
    fields("star2Animator", star2Animator, engine::optional);
    fields("star3Animator", star3Animator, engine::optional);
    fields("star1Progress", star1Progress);
    fields("star2Progress", star2Progress);
    fields("star3Progress", star3Progress);
    fields("progressSlider", progressSlider);
    fields("plusMinusSwitchIcon", plusMinusSwitchIcon, engine::optional);
    fields("scoreLabel", scoreLabel);
    fields("levelLabel", levelLabel);
    fields("freezeImage", _freezeImage, engine::optional);
    fields("clockParticle", _clockParticle, engine::optional);
    fields("scoreUpdateTime", _scoreUpdateTime);
    fields.Method("Show", this, &HUD::Show);
}

Handle<engine::RectTransform> HUD::RectTransform() const { return engine::RectTransform::Of(GetObject()); }

void HUD::Start() {
    menuButton->onClick.Subscribe(this, [] { M::UI()->settingsPopup->Open(); });
}

void HUD::Init() {
    // Init can run again, but the original size is taken and the events are subscribed to only the
    // first time; otherwise each event would be handled more than once.
    if (!std::exchange(_initialized, true)) {
        _originalSize = RectTransform()->Size();
        M::EM()->CritterFound.Subscribe(this, &HUD::OnCritterFound);
        M::EM()->SideObjectiveComplete.Subscribe(this, &HUD::OnSideObjectiveComplete);
    }
    scoreLabel->SetText(std::to_string(_displayedScore));
    for (engine::Animator* star : {star1Animator, star2Animator}) {
        // In free-to-play the bar runs straight to the third star, so the animators of the first
        // two are hidden.
        if (star && C::IF_ENABLE_FREE_TO_PLAY) star->SetActive(false);
    }
    for (engine::Image* star : {star1Image, star2Image, star3Image})
        star->sprite = M::UI()->SkinableManager()->starOffSprite;
    // These marks stay hidden until OnCritterFound or OnSideObjectiveComplete enables them.
    for (engine::Image* mark : {critterRawImage, diamondRawImage}) {
        if (mark) mark->SetEnabled(false);
    }
    progressSlider->SetValue(0);
    inventory->Init();
    inventory->Clear();
    ChooseClock();
    if (plusMinusSwitchIcon) plusMinusSwitchIcon->SetActive(false);
}

void HUD::ChooseClock() {
    for (::Clock* clock : GetComponentsInChildren<::Clock>()) {
        // Only clocks of the configured type stay active. If none matches, `_clock` is not set
        // here, which TakeOverFrom allows for.
        if (clock->clockType == M::CFG()->UIConfig->clockType) {
            _clock = clock;
        } else {
            clock->SetActive(false);
        }
    }
}

void HUD::OnEnable() {
    const Handle<MinigameTimeManagement> gameplay = Gameplay();
    if (!gameplay) return;
    ShowScore(gameplay->score());
    // Stars reached while this HUD was off are lit now, each with its unlock trigger.
    for (int star = 1; star <= gameplay->starsReached; ++star) DisplayStar(star);
    if (!M::MM()->LevelSheet()) return;

    // A lesson comes before the first level and has no number to show.
    const std::string& level = M::MM()->LevelID();
    const bool lesson = LevelManager::GetLevelType(level) == LevelType::Tutorial;
    levelLabel->SetText(lesson ? std::string()
                               : M::LANG()->ReplaceInTranslation("hud_level_name", LangManager::MARKER_LEVEL_ORDER,
                                                                 PlayerProfile::GetLevelVisibleNumber(level)));
    toggleCritter(true);
    // Before Init has run, the HUD is filled in but not shown.
    if (_initialized) Show();
}

void HUD::TakeOverFrom(const HUD& other) {
    // `_clock` is set by ChooseClock, so Init must have run on both HUDs for the dial to carry on.
    if (_clock && other._clock) _clock->TakeOverFrom(*other._clock);
    if (other.inventory->activated) inventory->Activate();
    _freezeAlphaTarget = other._freezeAlphaTarget;
    // A fade still under way on the other HUD is not continued; this one takes its final alpha at
    // once.
    if (_freezeImage) _freezeImage->SetAlpha(_freezeAlphaTarget);
}

// Its fade may be cut short, when the level ends with the freeze.
void HUD::OnDisable() {
    if (_freezeImage) _freezeImage->SetAlpha(_freezeAlphaTarget);
}

Routine HUD::SlideOut() {
    co_await RoutineUtil::OverRealSeconds(_slideOutOvertime, [this](float part) {
        RectTransform()->SetAnchoredPosition(engine::Slerp(_startPositionForAnimation, _targetPosition, part));
    });
    // The last step sets the target itself, so the resting place does not depend on the curve or
    // the last frame.
    RectTransform()->SetAnchoredPosition(_targetPosition);
}

void HUD::ShowScore(int score) {
    _displayedScore = score;
    scoreLabel->SetText(std::to_string(score));
    UpdateProgressBar(score);
}

void HUD::CatchUpScore() {
    // A running UpdateScore compares its own round with this number after each frame and stops
    // once they differ. Without the increase, it would go on adding points to a total that already
    // holds them.
    ++_countingRound;
    if (const Handle<MinigameTimeManagement> gameplay = Gameplay()) ShowScore(gameplay->score());
}

// It goes by the time passed, since the steps of a large addition are shorter than a frame.
Routine HUD::UpdateScore(int score, int round) {
    const double start = engine::Time::Now();
    // A score of zero or less never enters the loop, so only additions are counted up here.
    for (int counted = 0; counted < score && round == _countingRound; co_await engine::NextFrame()) {
        // With no counting time the part is 1, so the whole addition shows in the first step.
        const double part = _scoreUpdateTime > 0 ? (engine::Time::Now() - start) / _scoreUpdateTime : 1;
        // The 1 makes the first step show at least one point, and the minimum stops at the full
        // addition. For 100 points over 2 seconds, 0.5 seconds in, the part is 0.25 and 26 points
        // are due.
        const int due = std::min(score, 1 + engine::FloorToInt(part * score));
        // Only the points due since the last step are added: with 10 counted and 26 due, the
        // display rises by 16. Working from the displayed score lets several additions count up at
        // the same time.
        ShowScore(_displayedScore + due - std::exchange(counted, due));
    }
}

void HUD::UpdateProgressBar(int targetScore) {
    if (const Handle<MinigameTimeManagement> gameplay = Gameplay()) {
        progressSlider->SetValue(
            ProgressFor(targetScore, {gameplay->star1Treshold, gameplay->star2Treshold, gameplay->star3Treshold}));
    }
}

// Each stretch between thresholds is mapped to the stretch between its star marks. With thresholds
// 100, 200 and 400 and the first two marks at 0.25 and 0.5, a score of 150 is halfway along the
// second stretch and gives 0.375.
float HUD::ProgressFor(int score, const std::array<int, 3>& thresholds) const {
    const auto along = [score](int from, int to, float fromMark, float toMark) {
        // Equal or falling thresholds would divide by zero or run backwards, so the bar goes
        // straight to the end mark.
        if (to <= from) return toMark;
        // The clamp is to the whole bar, not to the end mark: a score above the third threshold
        // moves on past the third star until the bar is full.
        return engine::Clamp01(fromMark + float(score - from) / float(to - from) * (toMark - fromMark));
    };
    const auto [first, second, third] = thresholds;
    if (C::IF_ENABLE_FREE_TO_PLAY) return along(0, third, 0, star3Progress);
    if (score < first) return along(0, first, 0, star1Progress);
    if (score < second) return along(first, second, star1Progress, star2Progress);
    return along(second, third, star2Progress, star3Progress);
}

void HUD::DisplayStar(int starNumber) {
    const std::array stars{std::pair(star1Image, star1Animator), std::pair(star2Image, star2Animator),
                           std::pair(star3Image, star3Animator)};
    // Stars are numbered from 1; any number other than 1, 2 or 3 is ignored.
    if (!engine::IsIndexOf(stars, starNumber - 1)) return;
    const auto& [image, animator] = stars[starNumber - 1];
    // The sprite depends on the gameplay's difficulty, so a star may be shown only while there is
    // a gameplay.
    image->sprite = M::UI()->GetDifficultyStarSprite(Gameplay()->currentDifficulty, true);
    if (animator) animator->SetTrigger("unlock");
}

void HUD::toggleCritter(bool state) {
    // The parent is switched, which takes the image along with whatever else stands under it;
    // whether the critter itself is drawn is a separate flag, set in OnCritterFound.
    if (critterRawImage) critterRawImage->GetObject()->Parent()->SetActive(state);
}

void HUD::OnCritterFound(const std::string& levelName) {
    if (!critterRawImage) return;
    critterRawImage->sprite = M::UI()->GetDifficultyCritterSprite(M::PP()->GetCurrentDifficulty(), true);
    critterRawImage->SetEnabled(true);
}

void HUD::OnSideObjectiveComplete(SideObjective* objective, bool success) {
    if (!diamondRawImage) return;
    diamondRawImage->sprite = M::UI()->GetDifficultyDiamondSprite(M::PP()->GetCurrentDifficulty(), true);
    // A failed objective hides the diamond, even if an earlier one had shown it.
    diamondRawImage->SetEnabled(success);
}

void HUD::AnimateClockParticle() {
    if (!_clockParticle) return;
    _clockParticle->SetActive(true);
    _clockParticle->Play();
}

void HUD::ChangeFreezeImageAlpha(float targetAlpha) {
    // The target is stored before any fade begins, so that OnDisable and TakeOverFrom can jump to
    // the final alpha at any moment.
    _freezeAlphaTarget = targetAlpha;
    if (!_freezeImage) return;
    // Only an active HUD fades; an inactive one takes the new alpha at once.
    if (GetObject()->IsActive()) {
        StartRoutine(ChangeFreezeObjectAlpha(targetAlpha, kFreezeFadeSeconds));
    } else {
        _freezeImage->SetAlpha(targetAlpha);
    }
}

Routine HUD::ChangeFreezeObjectAlpha(float alpha, float overtime) {
    // The fade starts from the alpha now on screen, so one that follows an unfinished fade does
    // not jump.
    const float start = _freezeImage->color.a;
    co_await RoutineUtil::OverRealSeconds(
        overtime, [=, this](float part) { _freezeImage->SetAlpha(engine::Lerp(start, alpha, part)); });
}

Vec3 HUD::GetProgressBarEndPosition() const {
    const Handle<engine::Canvas> canvas = engine::Canvas::RootOf(GetObject());
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const Vec3 middle = progressSlider->Position();
    const Vec2 offset = progressSlider->GetRect().Size() * canvas->ScaleFactor() * (progressSlider->Value() - 0.5f);
    // The bar's point goes through screen pixels into the gameplay camera's world. The third
    // coordinate is the depth from the camera, chosen so that the result lies at the slider's own
    // z.
    return camera->ScreenToWorldPoint(Vec3(canvas->WorldToScreen(middle) + offset, middle.z - camera->Position().z));
}

// A HUD without a critter image gives its own position instead, so callers get a usable point
// either way.
Vec3 HUD::GetCritterPosition() const { return critterRawImage ? critterRawImage->Position() : Position(); }

void HUD::SetInventoryAnimationOrientation(bool vertical) { inventory->SetOrientation(vertical); }
