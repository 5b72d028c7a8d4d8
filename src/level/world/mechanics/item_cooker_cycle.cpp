// The cooking clock and what it shows.

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/slider.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "level/flow/level_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "level/world/surroundings.h"
#include "ui/audio/audio_manager.h"

namespace {

/// The last part of the done time, in which the cooker warns.
constexpr float kWarningShare = 0.67f;
/// The dial has three equal sectors, which the arrow crosses clockwise: cooking, done and burned.
constexpr float kSectorDegrees = -120;
constexpr float kTriggerFadeTime = 0.1f;

// A whole of zero or less gives 0 instead of a division by zero. The clamp holds a stretch that
// has not begun at 0 and a finished one at 1, so Cook can simply add the shares up.
float Share(float part, float whole) { return whole > 0 ? engine::Clamp01(part / whole) : 0; }

void ShowSprite(const engine::Object* object, bool show) {
    if (const auto sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->SetEnabled(show);
}

void FadeTo(const Handle<engine::SpriteRenderer>& sprite, float alpha) {
    engine::Tween::Value(sprite.Get(), sprite->color.a, alpha, kTriggerFadeTime,
                         [sprite](float value) { sprite->color.a = value; });
}

}  // namespace

// One clock, t, decides the whole cycle. With a doneAt of 10, a keepsFor of 6 and a burnedTime of
// 4, the output is done past 10, warns from 11.98 (16 less 0.67 of 6), is burned past 16 and gone
// past 20. At t = 13 the arrow stands at -120 * (1 + 0.5) = -180 degrees.
Routine ItemCooker::Cook(Handle<Operative> operative, const CookerRecipe* recipe) {
    FadeTriggerOut();
    ShowDisplay(true);
    if (!operative) operative = OperativeInCharge();
    // Has to come before the loop, whose exit test takes Idle for the end of the cycle.
    EnterState(State::Cooking);

    const float doneAt = M::BM()->GetValue("cookingTime", Name(), rawTime);
    const float keepsFor = M::BM()->GetValue("cookerDoneTime", Name(), doneTime);
    const float burnsAt = doneAt + keepsFor;
    beforeBurnedTime = kWarningShare * keepsFor;
    if (timeSlider) StartRoutine(RunTimeSlider(doneAt));

    for (float t = 0;;) {
        // The lock is renewed each frame until StayDone lifts it. That path also sets stopped, so
        // the loop ends before the lock could be put back.
        if (operative && holdOperativeForCooking) operative->targetLock = true;
        const float burnedShare = unburnable ? 0 : Share(t - burnsAt, burnedTime);
        TurnArrow(kSectorDegrees * (Share(t, doneAt) + Share(t - doneAt, keepsFor) + burnedShare));

        // An unburnable cooker takes the second branch for any t past doneAt, so the clock alone
        // does not empty it.
        if (t <= doneAt) {
            ShowCooking(*recipe, Share(t, doneAt));
        } else if (unburnable || t < burnsAt - beforeBurnedTime) {
            StayDone(operative, *recipe);
        } else if (t <= burnsAt) {
            // EnterState is true just on the frame of the change, so the pulse is started once and
            // not anew each frame.
            if (EnterState(State::BeforeBurned)) world::Pulse(GetObject(), beforeBurnedTime);
            ShowItem(recipe->output);
        } else if (t <= burnsAt + burnedTime) {
            if (EnterState(State::Burned)) world::StopPulse(GetObject());
            ShowItem(recipe->burned);
        } else {
            // The state changes before Empty, because the event carries the recipe that Empty
            // clears.
            EnterState(State::Idle);
            Empty();
        }

        if (currentSate == State::Idle || stopped) break;
        // The oven stops with the shift: what it holds at the end stays as it is through the outro, and neither
        // rings nor burns there.
        if (world::ShiftIsOver()) {
            world::StopPulse(GetObject());
            break;
        }
        // While the main gameplay is halted, t stands still, but the loop goes on drawing the same
        // moment.
        if (world::MainGameplayRuns()) t += engine::Time::Delta();
        co_await engine::NextFrame();
    }
    SwapColliders();
}

void ItemCooker::StopCooker() { _cycle.Stop(); }

Handle<Operative> ItemCooker::OperativeInCharge() const {
    const auto byRole = operativeTarget ? M::LM()->GetOperativeByRole(operativeTarget->operativeRole) : nullptr;
    return byRole ? byRole : M::LM()->GetMainOperative();
}

// Returns whether the state really changed; re-entering the same one raises no event. The new
// state is stored first, so a listener that reads the cooker back finds it.
bool ItemCooker::EnterState(State state) {
    if (std::exchange(currentSate, state) == state) return false;
    M::EM()->OnCookerChangeState(this, state, _currentCookerRecipe);
    return true;
}

// The cooking time is cut into one part more than there are stages, the first being the raw look.
// With two stages, a fraction of 0.2 gives part 0 (raw or nothing), 0.5 gives part 1 and
// stages[0]. At 1 the product is 3, which the cap brings back to 2 and stages[1].
void ItemCooker::ShowCooking(const CookerRecipe& recipe, float fraction) {
    const int stageCount = engine::Count(recipe.stages);
    const int part = std::min(static_cast<int>(fraction * static_cast<float>(stageCount + 1)), stageCount);
    ShowItem(part > 0 ? recipe.stages[part - 1] : showRawItem ? recipe.raw : nullptr);
}

// Runs on each frame of the done time, so whatever should happen once hangs on EnterState or on
// stopped.
void ItemCooker::StayDone(Operative* operative, const CookerRecipe& recipe) {
    const bool releasesOperative = operative && holdOperativeForCooking;
    if (releasesOperative) {
        operative->targetLock = false;
        operative->Idle();
    }
    // A timer at zero makes RepeatDoneSound ring in this same frame.
    if (EnterState(State::Done)) _doneSoundTimer = 0;

    const bool servesItself = recipe.output->type == Item::Type::AutoServe;
    if (!servesItself) {
        ShowItem(recipe.output);
    } else if (operative && !(operativeTarget && operative->HasTargetInSchedule(operativeTarget))) {
        stopped = true;
        OnActionEnd(operative);
    }
    if (releasesOperative) SendHeldOperativeOn(*operative, !servesItself && !useItemGhostWhileCooking);
    RepeatDoneSound();
}

// Setting stopped makes Cook leave its loop in this very frame, with the state still Done.
void ItemCooker::SendHeldOperativeOn(Operative& operative, bool takeItemOutFirst) {
    if (takeItemOutFirst) {
        operative.AddTarget(operativeTarget, true, true);
    } else {
        operative.CheckTargets();
    }
    stopped = true;
}

// What PlaySound returns becomes the wait until the next ring: after a 2, the sound comes again
// once the frame times add up to 2.
void ItemCooker::RepeatDoneSound() {
    _doneSoundTimer -= engine::Time::Delta();
    if (_doneSoundTimer > 0) return;
    _doneSoundTimer = M::AM()->PlaySound(GameSoundMarker::cookerDoneLoop, GetObject());
}

void ItemCooker::Empty() {
    FadeTriggerIn();
    ShowDisplay(false);
    ShowItem(nullptr);
    _currentCookerRecipe = nullptr;
}

// Matches by pointer, so null, or an item that is not among the placed ones, hides them all.
void ItemCooker::ShowItem(Item* item) {
    for (const auto& placed : items) {
        if (placed) ShowSprite(placed->GetObject(), placed == item);
    }
}

// Switches the renderers alone. Whether the dial's object is active is left to
// KeepReadoutsOutOfTheStory, so neither undoes the other.
void ItemCooker::ShowDisplay(bool show) {
    ShowSprite(_timerDisplay, show);
    ShowSprite(_timerDisplayArrow, show);
}

void ItemCooker::TurnArrow(float degrees) {
    if (_timerDisplayArrow) _timerDisplayArrow->SetLocalRotation(degrees);
}

void ItemCooker::FadeTriggerOut() {
    _triggerAlfa = 1;
    if (!_triggerSR || !hideTriggerOnCook) return;
    // Read before the fade starts, since FadeTriggerIn later brings the trigger back to this
    // alpha.
    _triggerAlfa = _triggerSR->color.a;
    FadeTo(_triggerSR, 0);
}

void ItemCooker::FadeTriggerIn() {
    if (_triggerSR && hideTriggerOnCook) FadeTo(_triggerSR, _triggerAlfa);
}

Routine ItemCooker::RunTimeSlider(float seconds) {
    _timeSliderRuns = true;
    KeepReadoutsOutOfTheStory();
    for (float elapsed = 0; elapsed < seconds; elapsed += engine::Time::Delta()) {
        timeSlider->SetValue(elapsed / seconds);
        co_await engine::NextFrame();
    }
    // The loop ends short of a full bar, so the last value is set here. With zero seconds the loop
    // body, and its division, is skipped altogether.
    timeSlider->SetValue(1);
    _timeSliderRuns = false;
    KeepReadoutsOutOfTheStory();
}

// The dial and the bar tell the shift's time: what the oven holds at the end stays on it through the outro, but its
// dial does not stand there, nor in an intro, however the story's camera frames the room. The dial goes as a whole,
// whatever its sprites show, and comes back with them as they were.
void ItemCooker::KeepReadoutsOutOfTheStory() {
    const bool story = world::StoryOnShow();
    // A display that is the cooker's own object is left alone, as deactivating it would switch off
    // the cooker too. The comparison with story skips calls that would change nothing.
    if (_timerDisplay && _timerDisplay != GetObject() && _timerDisplay->IsActiveSelf() == story) {
        _timerDisplay->SetActive(!story);
    }
    if (timeSlider && timeSlider->GetObject()->IsActiveSelf() != (_timeSliderRuns && !story)) {
        timeSlider->SetActive(_timeSliderRuns && !story);
    }
}
