#include "tutorials/tutorial_manager.h"

#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "profile/player_profile.h"
#include "tutorials/steps/tutorial_kinds.h"
#include "tutorials/tutorial_specific_events.h"
#include "tutorials/tutorials_sheet.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

void TutorialManager::Describe(engine::Fields& fields) {
    fields("dummyObject", _dummyObject);
    fields("SpotLight", SpotLight);
    fields("SearchLight", SearchLight);
}

void TutorialManager::OnCreate() {
    // Ahead of every step, so that one which waits for another to finish already finds it seen.
    M::EM()->TutorialEventFinished.Subscribe(this, &TutorialManager::OnTutorialEventFinished);
}

void TutorialManager::Init() {
    M::EM()->LevelFinished.Subscribe(this, &TutorialManager::OnLevelFinished);
    AllowTutorials = M::PP()->GetCurrentShowEventTutorials();
    _spotlightDefaultParent = SpotLight->Parent();
    _availableSpotlights = {SearchLight};
    TutorialSpecificEvents::SetSpecificEvents();
}

void TutorialManager::ToggleTutorials(bool value) {
    AllowTutorials = value;
    DebugManager::Log(fmt::format("Tutorial Toggled to value - {}", value ? "True" : "False"));
    // The rest of a chain will not show now, and a chain left running would keep the tray from throwing anything away
    // until the shift ends: it ends here as its last step would end it.
    if (!value && TutorialChainActive) FinishChain();
}

// The steps

void TutorialManager::ResetTutorials() {
    if (_currentTutorial && _currentTutorial->PreparedForActivation()) CloseCurrentTutorial();
    DropChain();
    _tutorials.clear();
    AllowTutorials = M::PP()->GetCurrentShowEventTutorials();
    InitTutorials();
}

void TutorialManager::InitTutorials() {
    const auto sheet = M::MM()->TutorialsSheet();
    if (!sheet) return;
    for (const auto& [id, row] : sheet->rows) {
        TutorialSettings settings = TutorialSettings::Parse(row);
        const auto step = CreateTutorial(settings.kind);
        if (!step) {
            DebugManager::LogError("TUTORIAL EVENT ID IS INVALID, ID - " + settings.kind);
            continue;
        }
        step->Init(std::move(settings), {this, [this, step = Handle(step.get())] { OnActivateTutorialEvent(step); }});
        _tutorials.push_back(step);
    }
}

void TutorialManager::Refresh() {
    for (const auto& step : _tutorials) step->Refresh();
}

// The step on show

void TutorialManager::OnActivateTutorialEvent(Tutorial* tutorial) {
    if (!AllowTutorials) return;
    tutorial->SetPreparedForActivation(true);
    // A step that shows at once may have set off another, whose handle must not be lost.
    const auto activation = StartRoutine(WaitUntilContentLoadAndActivate(tutorial, tutorial->Settings().triggerDelay));
    if (activation.IsRunning()) _currentTutorialActivationRoutine = activation;
}

Routine TutorialManager::WaitUntilContentLoadAndActivate(Handle<Tutorial> tutorial, float delay) {
    if (tutorial->TutorialChainStart()) TutorialChainActive = true;
    for (float waited = 0; waited < delay;) {
        co_await engine::NextFrame();
        if (!M::MM()->IsPaused()) waited += engine::Time::Delta();
    }

    const auto stillWanted = [&] { return tutorial && tutorial->PreparedForActivation(); };
    // A light on something out of sight, such as a booster slot of a briefing that offers none, would teach nothing:
    // the step waits until it shows, as a menu lesson's arrow does, and goes down unseen if its popup closes first, or
    // if the player has switched lessons off in the meantime.
    for (bool popupWasOpen = false;;) {
        if (!stillWanted()) co_return;
        const bool popupOpen = tutorial->ItsPopupIsOpen();
        if ((popupWasOpen && !popupOpen) || !AllowTutorials) tutorial->StandDown();
        if (!tutorial->PreparedForActivation() || !tutorial->StillShowable()) {
            if (tutorial->TutorialChainStart()) DropChain();
            co_return;
        }
        if (!tutorial->LightsSomethingHidden()) break;
        popupWasOpen = popupOpen;
        co_await engine::NextFrame();
    }
    _currentTutorial = tutorial;
    CallSpecificEvent(tutorial->uniqueId);
    co_await engine::While(TutorialSpecificEvents::IsEventRunning);
    if (stillWanted()) tutorial->Activate();
}

void TutorialManager::OnTutorialEventFinished(Tutorial* tutorial) {
    if (TutorialChainActive) {
        _finishedTutorialsOnLevel.emplace_back(tutorial);
    } else {
        M::PP()->SetSeenUITutorial(tutorial->uniqueId);
    }
    if (tutorial->TutorialChainFinish()) FinishChain();
}

void TutorialManager::FinishChain() {
    M::PP()->SetSeenChainOfUITutorials(_finishedTutorialsOnLevel);
    DropChain();
}

void TutorialManager::OnLevelFinished(const std::string& /*levelID*/) { ForceFinishCurrentTutorial(); }

void TutorialManager::ForceFinishCurrentTutorial() {
    if (_currentTutorialActivationRoutine.IsRunning()) {
        DebugManager::Log("REMOVED COROUTINE");
        _currentTutorialActivationRoutine.Stop();
    }
    if (_currentTutorial) CloseCurrentTutorial();

    // Steps raise the blocker as they start to listen again, and after the back key nobody else would take it down.
    const auto blocker = M::UI()->buttonBlocker;
    const bool wasBlocked = blocker->blockerShown;
    Refresh();
    if (!wasBlocked) blocker->Hide();
    DropChain();
}

void TutorialManager::CloseCurrentTutorial() {
    const auto step = std::exchange(_currentTutorial, nullptr);
    DebugManager::Log("REMOVED TUTORIAL : " + step->uniqueId);
    step->CloseTutorial();
    M::IN()->SetTutorialBlockActive(false);
}

void TutorialManager::DropChain() {
    TutorialChainActive = false;
    _finishedTutorialsOnLevel.clear();
}

// The spotlight

Handle<engine::Object> TutorialManager::CreateSearchLight() {
    return _availableSpotlights.emplace_back(engine::Instantiate(SearchLight, SearchLight->Parent()));
}

void TutorialManager::FollowWithSpot(Handle<engine::Object> spot, Handle<engine::Object> target, Vec2 offset) {
    std::erase_if(_spotsOnTargets, [&](const SpotOnTarget& held) { return held.spot == spot; });
    _spotsOnTargets.push_back({std::move(spot), std::move(target), offset});
    LateUpdate();
}

Vec2 TutorialManager::SpotPlaceOf(const engine::Object& spot, const engine::Object& target, Vec2 offset) {
    const Vec2 place = Vec2(target.Position()) + offset;
    // A minigame in a popup is drawn by a camera of its own into the popup's picture, so the place on the screen is
    // found through that picture.
    const auto minigame = target.GetComponentInParent<Minigame>();
    const auto popup = minigame ? minigame->minigamePopup() : nullptr;
    const auto camera = popup ? M::UI()->GetMinigamePopupCamera(popup) : nullptr;
    const auto picture = popup ? popup->PictureRect() : nullptr;
    const auto canvas = engine::Canvas::RootOf(&spot);
    if (!camera || !picture || !canvas || !camera->SeesLayer(target.Layer())) return place;
    const engine::Rect shown = picture->ScreenBounds();
    const Vec2 onScreen = shown.min + shown.Size() * Vec2(camera->WorldToViewportPoint({place, 0}));
    return canvas->ScreenToWorld(onScreen);
}

void TutorialManager::LateUpdate() {
    TakeDownAStepWithNothingLeftToShow();
    std::erase_if(_spotsOnTargets, [](const SpotOnTarget& held) { return !held.spot || !held.target; });
    for (const SpotOnTarget& held : _spotsOnTargets) {
        const Vec2 place = SpotPlaceOf(*held.spot, *held.target, held.offset);
        if (held.spot->IsActiveSelf() && Vec2(held.spot->Position()) != place) {
            held.spot->SetPosition({place, held.spot->Position().z});
        }
    }
}

// A story skipped as its minigame opens closes the minigame under the lesson that had just come up for it, which would
// keep the blocker and its bubble over all that follows and time standing still. Such a step goes down unrecorded, to
// show when it is next due.
void TutorialManager::TakeDownAStepWithNothingLeftToShow() {
    const Handle<Tutorial> step = _currentTutorial;
    if (!step || !step->PreparedForActivation() || _currentTutorialActivationRoutine.IsRunning()) return;
    const auto inClosedMinigame = [](const Handle<engine::Object>& object) {
        const auto minigame = object ? object->GetComponentInParent<Minigame>() : nullptr;
        return minigame && !minigame->GetObject()->IsActive();
    };
    const auto& held = step->ObjectsToSelect();
    const bool heldAny = std::ranges::any_of(held, [](const Handle<engine::Object>& object) { return bool(object); });
    const bool allGone =
        std::ranges::all_of(held, [&](const auto& object) { return !object || inClosedMinigame(object); });
    if (heldAny && allGone) ForceFinishCurrentTutorial();
}

void TutorialManager::ResetSpotlights() {
    for (const auto& spot : _availableSpotlights) spot->SetActive(false);
    _spotsOnTargets.clear();
}

void TutorialManager::SetSpotlightOnTop(bool setLast) {
    SpotLight->SetParent(M::UI()->UITutorialBubbleCanvas.object->Parent());
    setLast ? SpotLight->SetAsLastSibling() : SpotLight->SetAsFirstSibling();
}

void TutorialManager::ResetSpotlight() {
    if (SpotLight->Parent() != _spotlightDefaultParent) SpotLight->SetParent(_spotlightDefaultParent);
}

// Special actions

void TutorialManager::AddSpecificEvent(const std::string& tutorialName, Action tutorialEvent) {
    _specificActionsForTutorials[tutorialName].push_back(std::move(tutorialEvent));
}

void TutorialManager::CallSpecificEvent(const std::string& tutorialName) {
    const auto entry = _specificActionsForTutorials.extract(tutorialName);
    if (!entry) return;
    for (const Action& action : entry.mapped()) action();
}
