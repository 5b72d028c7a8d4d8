#include "tutorials/tutorial_manager.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/objective_set.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/spotlight_overlay.h"
#include "tutorials/steps/tutorial_kinds.h"
#include "tutorials/tutorial_specific_events.h"
#include "tutorials/tutorials_sheet.h"
#include "tutorials/workers_aside.h"
#include "ui/camera/drawn_rect.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

/// How far a lesson's hand reaches from what it points at, in pixels.
constexpr float kHandHeight = 130;
/// Game seconds that a lesson on a spot left dirty waits for guests walking past in front of it: long enough for one
/// to walk by a booth, not for one who stops there, who is then seen through.
constexpr float kLongestWaitForPassers = 4;

/// The content being left still runs through the fade and its unloading: a level's guests walk on under the curtain,
/// and nothing that they set off belongs to what comes next.
bool LeavingContent() { return M::MM()->IsLoadingScene() && !M::MM()->IsLoading(); }

/// A step that names the level it plays in comes only while a level is played. The shift that set it off may have
/// been left meanwhile, and its guests still show their orders while the map loads.
bool OfALevelLeft(const Tutorial& step) {
    const ContentType content = M::MM()->GetContentType();
    if (content == ContentType::GamePlay || content == ContentType::Episodes) return false;
    return std::ranges::any_of(step.Settings().conditions, [](const TutorialCondition& condition) {
        return condition.conditionType == TutorialConditionType::CurrentLevel;
    });
}

/// A prize just won, a caught snail or a crown, shows itself over the room and then flies to its place in the HUD.
bool PrizeOnShow() {
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu;
    if (!menu) return false;
    const Handle<ObjectiveSet> crown = menu->objectives ? menu->objectives->CrownSet : nullptr;
    return std::ranges::any_of(std::array{menu->CritterSet, crown},
                               [](const Handle<ObjectiveSet>& mark) { return mark && mark->GetObject()->IsActive(); });
}

/// A step on a popup that is open shows over the popup, clear of the room and of a prize over it. That prize, its time
/// held by the popup, would not fly on before the popup has closed.
bool ShowsOnAnOpenPopup(const Tutorial& step) {
    const auto* onPopup = dynamic_cast<const TutorialShowOnPopup*>(&step);
    return onPopup && onPopup->OnAnOpenPopup();
}

/// The goal's description unfolds itself along the top of the room as a shift begins and folds itself away a few
/// seconds later. A step on the room waits for it: its light and hand would otherwise lie under the description, as the
/// oven does under the second shift's goal. A minigame and a popup stand over the description, and their steps do not.
/// A shift left with its goal still unfolded leaves the description so, put away with the HUD, which holds nothing.
/// What the step lights elsewhere, clear of the description and of the hand above it, is shown at once.
Handle<ObjectivesUI> GoalUnfoldedOverTheRoom(const Tutorial& step) {
    if (dynamic_cast<const TutorialMinigame*>(&step) || dynamic_cast<const TutorialShowOnPopup*>(&step)) return nullptr;
    if (M::MM()->GetContentType() != ContentType::GamePlay) return nullptr;
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu;
    const Handle<ObjectivesUI> goal = menu ? menu->objectives : nullptr;
    if (!goal || !goal->GetObject()->IsActive() || !goal->FoldsItselfAway()) return nullptr;
    // The medal, and the frame of words that it unfolds.
    std::optional<engine::Rect> description = DrawnRect(*goal->GetObject());
    const Handle<engine::Object> words = goal->descriptionFrame;
    if (const auto frame = words ? DrawnRect(*words) : std::nullopt) {
        description = description
                          ? engine::Rect{glm::min(description->min, frame->min), glm::max(description->max, frame->max)}
                          : *frame;
    }
    if (!description) return nullptr;
    const bool underIt = std::ranges::any_of(step.ObjectsToSelect(), [&](const Handle<engine::Object>& object) {
        const std::optional<engine::Rect> lit = object ? DrawnRect(*object) : std::nullopt;
        if (!lit) return false;
        const engine::Rect withHand{lit->min - Vec2(0, kHandHeight), lit->max + Vec2(0, kHandHeight)};
        return withHand.Overlaps(*description);
    });
    return underIt ? goal : nullptr;
}

}  // namespace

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
    _spotlightDefaultSibling = SpotLight->SiblingIndex();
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

bool TutorialManager::LessonsWanted() {
    const Handle<TutorialManager> manager = M::TutorialManager();
    return !manager || manager->AllowTutorials;
}

// The steps

void TutorialManager::ResetTutorials() {
    if (_currentTutorial && _currentTutorial->PreparedForActivation()) CloseCurrentTutorial();
    DropChain();
    _tutorials.clear();
    // Each profile keeps its own lessons switch, the one the settings show it: the steps follow the profile selected.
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
    // Turned away, the step lets go of what its trigger gave it, such as a spot that got dirty: held on, it would be
    // lit beside what the next trigger gives once lessons are on again, or taken for cleaned by then.
    // Nor does a step come that the content being left sets off, such as a guest of a shift that has been left reaching
    // the scales under the curtain: it would show over the map.
    if (!AllowTutorials || LeavingContent() || OfALevelLeft(*tutorial)) return tutorial->StandDown();
    tutorial->SetPreparedForActivation(true);
    // A step that shows at once may have set off another, whose handle must not be lost.
    const auto activation = StartRoutine(WaitUntilContentLoadAndActivate(tutorial, tutorial->Settings().triggerDelay));
    if (!activation.IsRunning()) return;
    _currentTutorialActivationRoutine = activation;
    _onTheirWay.emplace_back(tutorial, activation);
}

bool TutorialManager::AnotherOnItsWay(const Tutorial& step) {
    std::erase_if(_onTheirWay, [](const auto& coming) { return !coming.first || !coming.second.IsRunning(); });
    return std::ranges::any_of(_onTheirWay, [&](const auto& coming) {
        return coming.first.Get() != &step && !coming.first->Settings().waitsForIdleWorkers;
    });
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
    // if the player has switched lessons off in the meantime. It also lets a prize that has just been won fly to its
    // place first: most steps stop time, which would hold the prize over the room, in the way of what the step shows;
    // and so with the goal's description while it unfolds itself at the shift's start. One that comes after work waits
    // for the workers to finish theirs, so that the time it stops catches none of them halfway through a walk or a job.
    // Nor does it push out a step already on show, which would go down unrecorded and, being of a chain, set the
    // chain back to its start: it waits until that one is answered, and for one on its way, which would push it out as
    // it came, as the boosters' choice would push out the snail's as the slot's lesson that opens the choice is
    // answered. The goal's description, unfolded anew as its count goes up, is waited for as long as it first stays
    // unfolded, and then folded away. A spot left dirty waits for the guests who walk past in front of it, such as one
    // on her way to the booth beside the untidy one, to have gone by, for a few seconds at most.
    float goalWaited = 0;
    float passersWaited = 0;
    for (bool popupWasOpen = false;;) {
        if (!stillWanted()) co_return;
        const bool popupOpen = tutorial->ItsPopupIsOpen();
        if ((popupWasOpen && !popupOpen) || !AllowTutorials || LeavingContent() || OfALevelLeft(*tutorial))
            tutorial->StandDown();
        if (!tutorial->PreparedForActivation() || !tutorial->StillShowable()) {
            if (tutorial->TutorialChainStart()) DropChain();
            co_return;
        }
        const bool anotherOnShow = _currentTutorial && _currentTutorial != tutorial && _currentTutorial->OnShow();
        const bool workersBusy =
            tutorial->Settings().waitsForIdleWorkers && (!RoomAtRest() || anotherOnShow || AnotherOnItsWay(*tutorial));
        const Handle<ObjectivesUI> goal = GoalUnfoldedOverTheRoom(*tutorial);
        if (goal && goalWaited >= goal->autocloseDelay) goal->Close();
        const bool prizeInTheWay = PrizeOnShow() && !ShowsOnAnOpenPopup(*tutorial);
        const bool guestPassing = passersWaited < kLongestWaitForPassers && GuestWalksInFrontOfTheMess(*tutorial);
        if (!tutorial->LightsSomethingHidden() && !prizeInTheWay && !GoalUnfoldedOverTheRoom(*tutorial) &&
            !workersBusy && !guestPassing)
            break;
        if (goal && !M::MM()->IsPaused()) goalWaited += engine::Time::Delta();
        if (guestPassing && !M::MM()->IsPaused()) passersWaited += engine::Time::Delta();
        popupWasOpen = popupOpen;
        co_await engine::NextFrame();
    }
    // One step shows at a time. A skipped story can pass over one minigame after another in a single frame, each
    // bringing up its lesson: the one still on show goes down unrecorded as the next comes, or its bubble would stay
    // over all that follows.
    if (_currentTutorial && _currentTutorial != tutorial && _currentTutorial->OnShow()) {
        TakeDownCurrentTutorialUnrecorded();
        if (tutorial->TutorialChainStart()) TutorialChainActive = true;
    }
    _currentTutorial = tutorial;
    // The player has done what the step would ask: it finishes unseen, and the lessons that follow it come.
    if (tutorial->AnsweredBeforeItShows()) co_return tutorial->FinishCurrentEvent();
    // A special action holds the step while its popup moves, as the chapters' strip does, and the player may close the
    // popup meanwhile: shown over what lies beneath, the step would wait for a tap on a page that is gone. A step on a
    // popup that was not open, such as one that closes a popup only if it is open, is not held back by this.
    const bool popupWasOpen = tutorial->ItsPopupIsOpen();
    CallSpecificEvent(tutorial->uniqueId);
    co_await engine::While(TutorialSpecificEvents::IsEventRunning);
    if (!stillWanted()) co_return;
    if (popupWasOpen && !tutorial->ItsPopupIsOpen()) co_return StandDownWithItsChain(*tutorial);
    tutorial->Activate();
}

void TutorialManager::StandDownWithItsChain(Tutorial& step) {
    const bool ofTheChain = IsOfTheRunningChain(step);
    step.StandDown();
    if (!ofTheChain) return;
    // They raise the blocker as they start to listen again; nothing else would take it down.
    const auto blocker = M::UI()->buttonBlocker;
    const bool wasBlocked = blocker->blockerShown;
    for (const Handle<Tutorial>& finished : std::exchange(_finishedTutorialsOnLevel, {})) {
        if (finished) finished->Refresh();
    }
    if (!wasBlocked) blocker->Hide();
    DropChain();
}

bool TutorialManager::WaitsToLight(const engine::Object& object) const {
    return std::ranges::any_of(_tutorials, [&](const std::shared_ptr<Tutorial>& step) {
        if (!step->PreparedForActivation() || step->OnShow()) return false;
        return std::ranges::any_of(step->ObjectsToSelect(),
                                   [&](const Handle<engine::Object>& lit) { return lit.Get() == &object; });
    });
}

bool TutorialManager::LessonOnShow() const { return _currentTutorial && _currentTutorial->OnShow(); }

bool TutorialManager::LessonUnderWay() const {
    return TutorialChainActive || (_currentTutorial && _currentTutorial->PreparedForActivation());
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

void TutorialManager::StandDownThoseOnTheirWay() {
    // Only the latest of them is the current activation, which the forced finish has stopped already; one that waits
    // out a longer delay would come up in the content that follows, with its words spoken from a room that is gone.
    for (const auto& [step, activation] : std::exchange(_onTheirWay, {})) {
        if (!activation.IsRunning()) continue;
        activation.Stop();
        if (step) step->StandDown();
    }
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

void TutorialManager::FollowWithSpot(Handle<engine::Object> spot, Handle<engine::Object> target, Vec2 offset,
                                     bool whole, bool sizedByTarget) {
    std::erase_if(_spotsOnTargets, [&](const SpotOnTarget& held) { return held.spot == spot; });
    _spotsOnTargets.push_back({std::move(spot), std::move(target), offset, whole, sizedByTarget});
    LateUpdate();
}

namespace {

/// Where an element of the interface and every shown part of it are drawn, in screen pixels: the star bar's stars
/// stand out of the bar.
std::optional<engine::Rect> DrawnWithItsParts(engine::Object& element) {
    if (!engine::Canvas::RootOf(&element)) return std::nullopt;
    std::optional<engine::Rect> drawn;
    for (const Handle<engine::RectTransform>& part : element.GetComponentsInChildren<engine::RectTransform>()) {
        if (!part->GetObject()->IsActive()) continue;
        const engine::Rect bounds = part->ScreenBounds();
        if (bounds.Width() <= 0 || bounds.Height() <= 0) continue;
        drawn = drawn ? engine::Rect{glm::min(drawn->min, bounds.min), glm::max(drawn->max, bounds.max)} : bounds;
    }
    return drawn;
}

}  // namespace

bool TutorialManager::FitSpotToElement(engine::Object& spot, engine::Object& element) {
    const std::optional<engine::Rect> drawn = DrawnWithItsParts(element);
    const Handle<engine::Canvas> canvas = engine::Canvas::RootOf(&spot);
    const Handle<engine::Object> area = spot.Parent();
    if (!drawn || !canvas || !area) return false;
    // The light fades out over the rim of its shape, which stands round what it shows, as wide on every side; the
    // screen's edge cuts it, so that no light is seen to end there.
    const float narrow = std::min(drawn->Width(), drawn->Height()) / 2;
    const Vec2 rim(narrow * (1 / SpotlightOverlay::kLitShare - 1));
    const engine::Rect lit{drawn->min - rim, drawn->max + rim};
    const engine::Rect shown = lit.Intersection({{}, engine::Screen::Size()});
    if (shown.Width() <= 0 || shown.Height() <= 0) return false;
    const Handle<engine::RectTransform> within = engine::RectTransform::Of(area);
    const Vec2 size = within->ScreenToLocal(shown.max) - within->ScreenToLocal(shown.min);
    const Vec3 place{canvas->ScreenToWorld(shown.Center()), spot.Position().z};
    if (spot.Position() != place) spot.SetPosition(place);
    const Handle<engine::RectTransform> rect = engine::RectTransform::Of(&spot);
    if (rect->Size() != glm::abs(size)) rect->SetSize(glm::abs(size));
    return true;
}

Vec2 TutorialManager::SpotPlaceOf(const engine::Object& spot, const engine::Object& target, Vec2 offset) {
    // Unless the step says where, an element of the interface is lit on its middle, wherever its pivot stands: the
    // in-level booster slot's is its upper right corner.
    const Handle<engine::RectTransform> element =
        offset == Vec2(0) && engine::Canvas::RootOf(&target) ? target.GetComponent<engine::RectTransform>() : nullptr;
    const Vec2 place = element ? element->WorldBounds().Center() : Vec2(target.Position()) + offset;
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
    FinishAStepWhoseCritterIsTaken();
    std::erase_if(_spotsOnTargets, [](const SpotOnTarget& held) { return !held.spot || !held.target; });
    for (const SpotOnTarget& held : _spotsOnTargets) {
        if (held.whole && held.spot->IsActiveSelf() && FitSpotToElement(*held.spot, *held.target)) continue;
        const Vec2 place = SpotPlaceOf(*held.spot, *held.target, held.offset);
        if (held.spot->IsActiveSelf() && Vec2(held.spot->Position()) != place) {
            held.spot->SetPosition({place, held.spot->Position().z});
        }
        if (held.sizedByTarget && held.spot->IsActiveSelf()) {
            const Vec2 size(Tutorial::LightSize({}, *held.target, *held.spot));
            const auto rect = engine::RectTransform::Of(held.spot);
            if (rect && rect->Size() != size) rect->SetSize(size);
        }
    }
    KeepWhatIsLitInSight();
    if (_currentTutorial) _currentTutorial->KeepArrowBesideElement();
    if (_currentTutorial) _currentTutorial->KeepHandInPlace();
}

namespace {

/// Drawn in the room by its camera, where a worker may stand in front of it, rather than on the interface or in the
/// frame of a minigame.
bool InTheRoom(const engine::Object& object) {
    if (engine::Canvas::RootOf(&object)) return false;
    const auto minigame = object.GetComponentInParent<Minigame>();
    return !minigame || !minigame->minigamePopup();
}

}  // namespace

// A worker with nothing to do who stands in front of what the step shows would hide it: it steps aside as the step
// shows, and so does one who comes to stand there while it shows, such as a helper back home.
void TutorialManager::KeepWhatIsLitInSight() {
    const Handle<Tutorial> step = _currentTutorial;
    std::vector<engine::Rect> shown;
    std::vector<std::pair<engine::Rect, Handle<engine::Object>>> lit;
    if (!step || !step->OnShow()) {
        // A script's hint lights nothing, and what it points at is kept in sight as drawn.
        const Handle<engine::Object> hinted = _hintedInSight;
        const std::optional<engine::Rect> drawn =
            hinted && hinted->IsActive() && InTheRoom(*hinted) ? DrawnRect(*hinted) : std::nullopt;
        if (drawn) {
            shown.push_back(*drawn);
            lit.emplace_back(*drawn, hinted);
            SendIdleWorkersOutOf(shown);
        }
        return SeeThroughWhoeverHides(lit);
    }
    for (const Handle<engine::Object>& object : step->ObjectsToSelect()) {
        if (!object || !InTheRoom(*object)) continue;
        const auto held = std::ranges::find(_spotsOnTargets, object, &SpotOnTarget::target);
        if (held != _spotsOnTargets.end() && held->spot->IsActive()) {
            const engine::Rect light = engine::RectTransform::Of(held->spot)->ScreenBounds();
            shown.push_back(engine::Rect::FromCenter(light.Center(), light.Size() * SpotlightOverlay::kLitShare));
        } else if (const auto drawn = DrawnRect(*object)) {
            shown.push_back(*drawn);
        } else {
            continue;
        }
        if (const auto drawn = DrawnRect(*object)) lit.emplace_back(*drawn, object);
    }
    SendIdleWorkersOutOf(shown);
    // A worker whom the step holds on her way somewhere, such as to the ledger past the desk that the step lights
    // beside it, keeps to her errand: she is seen through, as she cannot step aside.
    SeeThroughWhoeverHides(lit, WorkersOnTheirWayThrough(shown));
}

namespace {

/// How much of a figure shows while it stands in front of what a lesson lights.
constexpr float kSeeThroughAlpha = 0.35f;
/// The share of what is lit that a figure must hide to be seen through. One who only brushes its edge with an ear or
/// a sleeve, as a guest walking in or out past a booth or a bath, is dimmed with the rest of the room.
constexpr float kHiddenShare = 0.15f;

/// The share of a spot left dirty that a guest walking past in front of it may brush as its lesson comes: the lesson
/// waits until she is clear of it, as she is about to be.
constexpr float kBrushedShare = 0.02f;

float Area(const engine::Rect& rect) { return std::max(0.f, rect.Width()) * std::max(0.f, rect.Height()); }

bool OfOneAnother(const engine::Object& a, const engine::Object& b) {
    for (const engine::Object* up = &a; up; up = up->Parent()) {
        if (up == &b) return true;
    }
    for (const engine::Object* up = &b; up; up = up->Parent()) {
        if (up == &a) return true;
    }
    return false;
}

}  // namespace

// A busy worker keeps to her work and a guest to her place, and either may stand in front of what the step lights,
// such as the wool basket below the scarf rail with a guest at the scales before it: she is drawn see-through until
// she has moved off or the step is over. Whoever stands behind it, nearer the wall, hides nothing.
void TutorialManager::SeeThroughWhoeverHides(const std::vector<std::pair<engine::Rect, Handle<engine::Object>>>& lit,
                                             const std::vector<engine::Object*>& passing) {
    for (const auto& [renderer, alpha] : _seeThrough) {
        if (renderer) renderer->color.a = alpha;
    }
    _seeThrough.clear();
    if (lit.empty()) return;
    // The guests who sit at a lit spot waiting for their order, as bathers in a lit bath, are a part of what it shows.
    std::vector<const engine::Object*> atTheLitSpot;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        const Handle<OrderTarget> spot = guest && guest->IsOrdering() ? guest->orderTarget() : nullptr;
        if (!spot || std::ranges::none_of(lit, [&](const auto& shown) { return shown.second == spot->GetObject(); }))
            continue;
        atTheLitSpot.push_back(guest->GetObject());
        for (const Handle<Follower>& mate : guest->followers) {
            if (mate) atTheLitSpot.push_back(mate->GetObject());
        }
    }
    for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) {
        engine::Object& figure = *actor->GetObject();
        if (!figure.IsActive() || !InTheRoom(figure)) continue;
        if (std::ranges::any_of(atTheLitSpot,
                                [&](const engine::Object* seated) { return OfOneAnother(figure, *seated); }))
            continue;
        // A worker on her way out of the light is gone from it in a moment: she is dimmed with the room, rather than
        // flash see-through as she sets off.
        if (const Handle<Operative> worker = figure.GetComponent<Operative>(); worker && worker->SteppingAside())
            continue;
        const std::optional<engine::Rect> drawn = DrawnRect(figure);
        if (!drawn) continue;
        const bool hides = engine::Contains(passing, &figure) || std::ranges::any_of(lit, [&](const auto& shown) {
                               const auto& [rect, object] = shown;
                               return !OfOneAnother(figure, *object) && figure.Position().y < object->Position().y &&
                                      Area(rect) > 0 && Area(drawn->Intersection(rect)) >= kHiddenShare * Area(rect);
                           });
        if (!hides) continue;
        for (const Handle<engine::Renderer>& renderer : figure.GetComponentsInChildren<engine::Renderer>()) {
            _seeThrough.emplace_back(renderer, renderer->color.a);
            renderer->color.a *= kSeeThroughAlpha;
        }
    }
}

bool TutorialManager::GuestWalksInFrontOfTheMess(const Tutorial& step) {
    if (step.Settings().triggerEvent != "CleanEvent") return false;
    std::vector<engine::Object*> walking;
    const auto addIfWalking = [&](PathWalker& guest) {
        const Handle<Movement> steps = guest.GetComponent<Movement>();
        if (guest.GetObject()->IsActive() && steps && steps->IsMoving()) walking.push_back(guest.GetObject());
    };
    for (const Handle<Customer>& guest : engine::FindAllOfType<Customer>()) addIfWalking(*guest);
    for (const Handle<Follower>& mate : engine::FindAllOfType<Follower>()) addIfWalking(*mate);
    for (const Handle<engine::Object>& object : step.ObjectsToSelect()) {
        const Handle<OrderTarget> spot = object ? object->GetComponent<OrderTarget>() : nullptr;
        if (!spot || !spot->NeedsCleaning() || !InTheRoom(*object)) continue;
        const std::optional<engine::Rect> mess = DrawnRect(*object);
        if (!mess || Area(*mess) <= 0) continue;
        for (engine::Object* guest : walking) {
            const std::optional<engine::Rect> figure = DrawnRect(*guest);
            if (figure && guest->Position().y < object->Position().y &&
                Area(figure->Intersection(*mess)) > kBrushedShare * Area(*mess))
                return true;
        }
    }
    return false;
}

// A story skipped as its minigame opens closes the minigame under the lesson that had just come up for it, and the back
// key closes a popup under the lesson on it, such as the briefing's on its boosters; either would keep the blocker and
// its bubble over all that follows, every button held and time standing still. Such a step goes down unrecorded, to
// show when it is next due.
void TutorialManager::TakeDownAStepWithNothingLeftToShow() {
    const Handle<Tutorial> step = _currentTutorial;
    if (!step || !step->OnShow()) return;
    const auto inClosedMinigame = [](const Handle<engine::Object>& object) {
        const auto minigame = object ? object->GetComponentInParent<Minigame>() : nullptr;
        return minigame && !minigame->GetObject()->IsActive();
    };
    const auto& held = step->ObjectsToSelect();
    const bool heldAny = std::ranges::any_of(held, [](const Handle<engine::Object>& object) { return bool(object); });
    const bool allGone =
        std::ranges::all_of(held, [&](const auto& object) { return !object || inClosedMinigame(object); });
    if (step->ItsPopupIsOpen() && !(heldAny && allGone)) return;
    // Another step may be on its way meanwhile, such as one that waits out its delay from the shift's start while the
    // skipped story's lesson holds the time: it is left to come.
    if (_currentTutorialActivationRoutine.IsRunning()) return TakeDownCurrentTutorialUnrecorded();
    const bool ofTheChain = IsOfTheRunningChain(*step);
    std::vector<Handle<Tutorial>> chain = std::exchange(_finishedTutorialsOnLevel, {});
    const bool chainActive = TutorialChainActive;
    ForceFinishCurrentTutorial();
    if (ofTheChain) return;
    _finishedTutorialsOnLevel = std::move(chain);
    TutorialChainActive = chainActive;
}

// A tap made before the step came up goes where it was aimed: one on the snail that the step lights catches it, and
// the step would go on asking for the catch, the shift's time held, over a snail that hides no further until it is
// answered. The player has done what the step asks, and it finishes.
void TutorialManager::FinishAStepWhoseCritterIsTaken() {
    const Handle<Tutorial> step = _currentTutorial;
    if (!step || !step->OnShow()) return;
    const Handle<MinigameTimeManagement> shift = M::LM() ? M::LM()->MainGameplay() : nullptr;
    const bool caught = shift && shift->CritterFound();
    bool critters = false;
    for (const Handle<engine::Object>& object : step->ObjectsToSelect()) {
        if (!object) continue;
        const auto critter = object->GetComponent<Critter>();
        if (!critter || (critter->TakesTaps() && !caught)) return;
        critters = true;
    }
    if (critters) step->FinishCurrentEvent();
}

// The step on show closes without being recorded and listens again, to show when it is next due. The blocker that it
// raises as it starts to listen again comes down, unless it was up before. A chain under way goes on, unless the step
// is of it: its later steps would never come, and the chain, left running, would keep the tray from throwing anything
// away until the shift ends.
void TutorialManager::TakeDownCurrentTutorialUnrecorded() {
    const Handle<Tutorial> step = _currentTutorial;
    const bool ofTheChain = IsOfTheRunningChain(*step);
    CloseCurrentTutorial();
    const auto blocker = M::UI()->buttonBlocker;
    const bool wasBlocked = blocker->blockerShown;
    step->Refresh();
    if (!wasBlocked) blocker->Hide();
    if (ofTheChain) DropChain();
}

// A chain's steps follow one another: each but the first waits for one finished before it, by its trigger or by a
// condition that it has been seen.
bool TutorialManager::IsOfTheRunningChain(const Tutorial& step) const {
    if (!TutorialChainActive) return false;
    if (step.TutorialChainStart()) return true;
    const auto finishedInChain = [this](const std::string& id) {
        return std::ranges::any_of(_finishedTutorialsOnLevel, [&](const Handle<Tutorial>& finished) {
            return finished && finished->uniqueId == id;
        });
    };
    const TutorialSettings& settings = step.Settings();
    if (!settings.finishedUniqueId.empty() && finishedInChain(settings.finishedUniqueId)) return true;
    return std::ranges::any_of(settings.conditions, [&](const TutorialCondition& condition) {
        return condition.conditionType == TutorialConditionType::UITutorialSeen && finishedInChain(condition.argument);
    });
}

namespace {

/// The pointer animators' state that pokes once towards the tip and goes back to bobbing.
constexpr const char* kNudgeState = "Nudge";
constexpr float kSpotBeat = 0.18f;
constexpr float kSpotBeatSeconds = 0.6f;
/// The bubble shakes its head: sideways by this part of its width.
constexpr float kBubbleShake = 0.04f;
constexpr float kBubbleShakeSeconds = 0.6f;

}  // namespace

// Lessons point with copies of the hint manager's pointer, the hand or the arrow, which share its animator; the level's
// own hint, which points at the next job whatever a lesson is about, stays as it is.
void TutorialManager::NudgeTowardTarget() {
    const Handle<HintManager> hints = M::HM();
    const Handle<engine::Object> pointer = hints ? hints->pointerTemplate : nullptr;
    const auto animator = pointer ? pointer->GetComponent<engine::Animator>() : nullptr;
    if (animator && animator->Controller()) {
        const Handle<HintPointer> levelHint = hints->Pointer();
        for (const Handle<engine::Animator>& shown : engine::FindAllOfType<engine::Animator>()) {
            const Handle<engine::Object> object = shown->GetObject();
            if (!object->IsActive() || shown->Controller() != animator->Controller()) continue;
            if (levelHint && (object == levelHint->GetObject() || object == levelHint->Arrow())) continue;
            if (shown->HasState(kNudgeState)) shown->Play(kNudgeState);
        }
    }
    for (const Handle<engine::Object>& spot : _availableSpotlights) {
        if (!spot || !spot->IsActive()) continue;
        engine::Tween::PunchScale(this, spot.Get(), Vec2(-kSpotBeat), kSpotBeatSeconds).InRealTime();
    }
    // A light may be small or lie under the finger, and a step may light nothing; its words are always in sight.
    const Handle<BubbleCanvas> canvas = M::UI()->UITutorialBubbleCanvas.GetHandle();
    if (!canvas) return;
    for (const Handle<Bubble>& bubble : canvas->bubbles) {
        if (!bubble || !bubble->GetObject()->IsActive()) continue;
        const float width = bubble->BubbleRT()->Size().x;
        engine::Tween::PunchPosition(this, bubble->GetObject(), Vec3(width * kBubbleShake, 0, 0), kBubbleShakeSeconds)
            .InRealTime();
    }
}

void TutorialManager::ResetSpotlights() {
    for (const auto& spot : _availableSpotlights) spot->SetActive(false);
    _spotsOnTargets.clear();
}

void TutorialManager::SetSpotlightOnTop(bool setLast) {
    SpotLight->SetParent(M::UI()->UITutorialBubbleCanvas.object->Parent());
    setLast ? SpotLight->SetAsLastSibling() : SpotLight->SetAsFirstSibling();
}

// Back in its own place among the lessons' layer, under the step's hand and words, which it would otherwise dim.
void TutorialManager::ResetSpotlight() {
    if (SpotLight->Parent() != _spotlightDefaultParent) SpotLight->SetParent(_spotlightDefaultParent);
    if (SpotLight->SiblingIndex() != _spotlightDefaultSibling) SpotLight->SetSiblingIndex(_spotlightDefaultSibling);
}

void TutorialManager::RaiseAboveDimming(engine::Object& pointer) const {
    if (!SpotLight || !SpotLight->Parent()) return;
    pointer.SetParent(SpotLight->Parent());
    pointer.SetSiblingIndex(SpotLight->SiblingIndex() + 1);
    for (const Handle<engine::SpriteRenderer>& picture :
         pointer.GetComponentsInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
        picture->SetAmongWidgets(true);
    }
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
