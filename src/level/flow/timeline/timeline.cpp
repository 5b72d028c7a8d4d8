// Running and skipping a script.

#include "level/flow/timeline/timeline.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/payment/payment_popup.h"
#include "economy/shop/shop_popup.h"
#include "level/flow/events/tutorial_events.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/togglable.h"
#include "profile/player_profile.h"
#include "ui/audio/theme_manager.h"
#include "ui/input/input_manager.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kOpeningFadeTime = 0.5f;
constexpr float kFadeDelayAfterSkippedIntro = 1;

// Accepts null, which counts as closed.
bool IsOpen(const Popup* popup) { return popup && popup->isOpen; }

// The story's "Tap to continue" goes with its line: left up, it would stand on through whatever the skip reaches, as
// the minigame that follows a story's first line, beside that minigame's own lesson and its line.
void DismissBubbles() {
    M::LM()->storyBubble = false;
    M::UI()->bubbleCanvas->DestroyAllBubbles();
    M::UI()->clickToContinuePopup->Close(true);
}

// Empties the last occupied slot, whoever is in it: with A, B and an empty slot, B goes. If all
// slots are empty nothing changes.
void ReleaseLastOperativeSlot() {
    auto& slots = M::LM()->operatives;
    const auto last = std::find_if(slots.rbegin(), slots.rend(), [](const auto& slot) { return slot != nullptr; });
    if (last != slots.rend()) *last = nullptr;
}

}  // namespace

Handle<engine::Object> Timeline::FindObject(const std::string& name) { return M::LM()->FindObject(name); }

void Timeline::Play(bool onCustsceneSkiped) {
    if (_finished) M::LM()->StartNextTimeline(false);
    _started = true;
    levelEventsFinished = false;
    _onSkipCutsceneTriggerActive = onCustsceneSkiped;
    const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD;
    // Only gameplay resets the clock, and it does so before Resume sets it running.
    if (type == TimelineType::Gameplay && hud && hud->Clock()) hud->Clock()->Init();
    Resume();
}

void Timeline::Pause() {
    // Stops both Update and LateUpdate, so blockTimer stands still too and a pending delay is not
    // used up during the pause.
    _isPaused = true;
    M::UI()->StopClock();
}

void Timeline::Resume() {
    _isPaused = false;
    M::UI()->StartClock();
}

void Timeline::Update() {
    if (_isPaused) return;
    // Goes by index and asks for the size on each pass, because an event's update may change the
    // list, which would invalidate iterators.
    for (size_t index = 0; index < _events.size(); ++index) {
        if (const Handle<TimelineEvent> event = _events[index]) event->OnUpdate();
    }
}

void Timeline::LateUpdate() {
    if (!_started || _finished || _isPaused) return;
    // Measures the time since the last event started, as PlayCurrentBlock sets it back to zero
    // each time.
    blockTimer += engine::Time::Delta();

    // The screen stays dark for as long as the script keeps setting the scene without waiting.
    if (!CurrentBlock().AllStarted()) {
        if (!PlayCurrentBlock()) InitialActions();
    } else if (!CurrentBlock().Finished()) {
        InitialActions();
    } else if (!IsAtEndOfScript()) {
        GoToNextBlock();
    } else if (!_allEventsFinished) {
        // Takes a frame of its own; the wait for customers is first tested on the next one.
        _allEventsFinished = true;
    } else if (LevelEventsFinished()) {
        EndScript();
    }
}

// Starts the block's events in order, up to the first that has to wait. The result tells
// LateUpdate whether anything started, which holds back the opening fade.
bool Timeline::PlayCurrentBlock() {
    const int block = _currentBlock;
    bool startedAny = false;
    // Works on a copy, since playing an event can change the timeline while the loop runs.
    for (const Handle<TimelineEvent>& event : engine::Snapshot(CurrentBlock().events)) {
        if (_currentBlock != block) break;  // a tutorial was declined
        if (!event || event->started) continue;
        if (!event->ConditionToPlay()) {
            event->PlayEmpty();
            break;
        }
        // The delay counts from the start of the event before. Events with delay 0 start together
        // in one frame; after them, a delay of 2 waits two more seconds.
        if (blockTimer < event->delay || !M::BoosterManager()->GetBoolValue("spawnActive")) break;

        // Has to be set before ManageBrakes, which compares this row with the next break.
        _currentEventIndex = event->sourceRow;
        M::IN()->operativeTutorialBlocker = event->isTutorialEvent;
        blockTimer = 0;
        event->Play();
        ManageBrakes();
        UpdateTutorialSetup(event);
        startedAny = true;
    }
    return startedAny;
}

void Timeline::InitialActions() {
    // The exchange lets the fade run once per timeline, although LateUpdate comes here on many
    // frames. The theme flag below belongs to the level manager, so timelines share it.
    if (!std::exchange(_initialFadeInDone, true)) {
        if (_onSkipCutsceneTriggerActive) {
            M::UI()->StartRoutine(M::UI()->FadeInWithDelay(kFadeDelayAfterSkippedIntro, kOpeningFadeTime));
        } else {
            M::UI()->FadeIn(kOpeningFadeTime);
        }
    }
    if (!std::exchange(M::LM()->themeChanged, true)) M::TM()->SetCurrentTheme(kOpeningFadeTime);
}

void Timeline::ManageBrakes() {
    // Passes at most one break per call. With breaks at 5 and 9, an event from row 6 removes 5 and
    // raises the step by one.
    if (_breaks.empty() || _currentEventIndex < _breaks.front()) return;
    ++_currentStepNumber;
    _breaks.pop_front();
}

void Timeline::UpdateTutorialSetup(TimelineEvent* currentTE) {
    // The start of the lesson stops the clock and turns the tutorial block on. Later events come
    // past here until one of them ends it.
    if (currentTE == _tutorialEvent) {
        M::UI()->StopClock();
        M::IN()->SetTutorialBlockActive(true);
        return;
    }
    bool showing = false;
    M::LM()->GetCurrentShowTutorial(showing);
    // An end index of 0 counts as no known end, so the next gameplay event closes the lesson.
    const bool beforeItsEnd = currentTE != _tutorialEndEvent && _tutorialEndIndex != 0;
    if (showing && (beforeItsEnd || type != TimelineType::Gameplay)) return;

    // Also reached when no tutorial is showing, so an ordinary event leaves the clock running and
    // the block off.
    M::UI()->StartClock();
    M::IN()->SetTutorialBlockActive(false);
    if (!showing) return;
    // A lesson whose last hint waits for its moment, such as a guest who wants a key, is finished once that hint is.
    if (const auto hint = Handle<TimelineEvent>(currentTE).As<TimelineEventTUTORIALHINT>();
        hint && hint->StillToCome()) {
        return hint->EndLessonWhenPassed();
    }
    M::EM()->OnTutorialFinished(false);
}

// Runs every frame for as long as a fail question holds the timeline.
void Timeline::EndScript() {
    const Handle<LevelManager> level = M::LM();
    level->FindLeftoverCustomers();
    if (type != TimelineType::Gameplay) return FinishTimeline();

    const Handle<SideObjective> objective = level->MainGameplay()->currentSideObjective;
    // For goals that are met by lasting to the end. The IsComplete test keeps it from completing
    // again on later frames.
    if (objective && objective->succeedAtTimelineEnd && !objective->IsComplete()) objective->Complete(true);
    // The exchange announces the end of events once, however many frames follow.
    if (!std::exchange(levelEventsFinished, true)) M::EM()->OnAllEventsFinished();
    M::UI()->gamePlayMenu->ForceDeActivateBooster();
    M::BoosterManager()->StopUsedParticles();

    if (!C::IF_ENABLE_FREE_TO_PLAY || level->IsLevelCompleted()) return FinishTimeline();
    // While the payment or shop popup is open the level is not failed; the test is repeated on the
    // next frame.
    if (!IsOpen(M::UI()->paymentPopup) && !IsOpen(M::UI()->shopPopup)) FailLevel(false);
}

void Timeline::FinishTimeline() {
    SetCutsceneAsWatched(_skippedEvents);
    // Keeps LateUpdate from doing anything more. Dispose destroys the events and this component,
    // but destruction waits for the end of the frame, so the members read below can still be used.
    _finished = true;
    Dispose();
    M::EM()->OnTimelineFinished(type, this, _currentStepNumber == _lastSkippedStep);
    M::LM()->StartNextTimeline(false);
}

void Timeline::SetCutsceneAsWatched(bool skipped) {
    const int state = skipped ? LevelRecord::kSkipped : LevelRecord::kWatched;
    const std::string& levelID = M::LM()->LevelID();
    const auto record = M::PP()->GetLevelData(levelID);
    const PlayerProfile::Slot& slot = *M::PP()->GetSelectedSlot();
    // The states are compared by rank, so nothing is saved unless the new one is above a stored
    // one. The level's record and the slot's own intro and outro marks are checked separately.
    const bool isNews = (record && type == TimelineType::Intro && record->introWatched < state) ||
                        (record && type == TimelineType::Outro && record->outroWatched < state) ||
                        (levelID == M::MM()->IntroLevel() && slot.introIsWatched < state) ||
                        (levelID == M::MM()->OutroLevel() && slot.outroIsWatched < state);
    if (!isNews) return;
    if (!skipped) M::EM()->OnCutsceneWatchedFirstTime(levelID, type, M::LM()->levelData.type);
    M::PP()->SetCutsceneAsWatched(levelID, type, state, _currentStepNumber);
}

// Moves on by one block per call. The last block takes two calls: the first skips its events, and
// the next finds it finished and ends the timeline.
void Timeline::Skip() {
    const int block = _currentBlock;
    if (!CurrentBlock().Finished()) {
        SkipCurrentBlock();
    } else if (IsAtLastBlock()) {
        _finished = true;
    }
    // Skipping a tutorial's question has moved on already, to a block that is yet to be played.
    if (_currentBlock == block && !IsAtLastBlock()) ++_currentBlock;
    DismissBubbles();
    _skippedEvents = true;
}

void Timeline::SkipCurrentBlock() {
    // Counting table lines instead of rows passes a break that follows the block at once.
    constexpr int kRowToLine = 2;
    const bool replaying = C::IF_ENABLE_FREE_TO_PLAY && M::LM()->ReplayingLevelF2P();
    for (const Handle<TimelineEvent>& event : engine::Snapshot(CurrentBlock().events)) {
        if (!event || !event->Skipable()) continue;
        // Noted before ManageBrakes can raise the step, so it holds the step the skipped event
        // belonged to.
        _lastSkippedStep = _currentStepNumber;
        // An event from row 4 counts as 6, so a break at row 5 or 6 is passed along with it.
        _currentEventIndex = event->sourceRow + kRowToLine;
        if (event->ConditionToPlay() && !replaying) {
            event->Skip();
        } else {
            event->PlayEmpty();
        }
        ManageBrakes();
    }
}

void Timeline::SkipToBreak(bool startNextTimeline, bool ignoreBrakes) {
    if (type == TimelineType::Outro) M::LM()->DeleteLeftoverCustomers();
    // Taken once, before the loop, because skipping removes breaks from the queue. Without breaks
    // the target is the end of the sheet.
    const int target = _breaks.empty() ? _sheetSize : _breaks.front();
    while (!_finished) {
        // Returns with the timeline still alive, so play goes on from the block after the break.
        if (!ignoreBrakes && _currentEventIndex > target) return;
        Skip();
    }
    Dispose();
    if (startNextTimeline) M::LM()->StartNextTimeline(true);
}

void Timeline::TutorialSkip(int count) {
    for (const Handle<TimelineEvent>& event : CurrentBlock().events) {
        // The jump is counted from the tutorial's own row. For row 10 and a count of 3 the search
        // starts at 13; with events at rows 12 and 14 it lands in the block of 14.
        if (event.As<TimelineEventTUTORIAL>()) _currentEventIndex = event->sourceRow;
    }
    _currentEventIndex += std::max(count, 0);
    const auto next = std::ranges::find_if(_events, [this](const Handle<TimelineEvent>& event) {
        return event && event->sourceRow >= _currentEventIndex;
    });
    const Block* block = GetBlockByEventIndex(static_cast<int>(next - _events.begin()));
    // If no block is found the last one is used, and the lower bound of 0 covers an empty list.
    _currentBlock = block ? GetBlockIndex(block) : std::max(engine::Count(_blocks) - 1, 0);
    M::EM()->OnTutorialFinished(true);
}

bool Timeline::LevelEventsFinished() const {
    const auto exists = [](const Handle<Customer>& customer) { return customer != nullptr; };
    // Handles that have become empty do not count, so a destroyed customer cannot hold the level
    // open.
    return _allEventsFinished && CurrentBlock().Finished() && std::ranges::none_of(_activeCustomers, exists);
}

void Timeline::TryAddActiveCustomer(Customer* c) {
    // Each customer is listed once, so a single removal is enough.
    if (!engine::Contains(_activeCustomers, c)) _activeCustomers.emplace_back(c);
}

void Timeline::RemoveActiveCustomer(Customer* c) { engine::RemoveFirst(_activeCustomers, c); }

void Timeline::RemoveMinigameEvent(TimelineEvent* e) { engine::RemoveFirst(_minigameEvents, e); }

void Timeline::Clear() {
    Undo();
    Init(_sheetOriginal);
}

void Timeline::Undo() {
    _started = _finished = _allEventsFinished = false;
    _currentEventIndex = 0;
    blockTimer = 0;
    DestroyEvents();
    // Reading the sheet again appends its breaks, so old ones would be counted twice.
    _breaks.clear();

    for (const Handle<Togglable>& togglable : std::exchange(usedTogglables, {})) {
        if (togglable) togglable->Init();
    }
    ClearSpawnedActors();
    for (const Handle<engine::Object>& customer : std::exchange(spawnedCustomers, {})) engine::Destroy(customer.Get());
    DismissBubbles();
    if (IsOpen(M::UI()->storyTextPopup)) M::UI()->storyTextPopup->Close();
}

void Timeline::ClearSpawnedActors() {
    const Handle<LevelManager> level = M::LM();
    for (const std::string& name : std::exchange(spawnedActors, {})) {
        // Looked up before the name is erased, as the lookup goes by that name.
        const Handle<engine::Object> actor = level->GetSpawnedActor(name);
        level->spawnedActors.erase(name);
        if (!actor) continue;
        if (actor->GetComponent<Operative>()) ReleaseLastOperativeSlot();
        if (actor->GetComponent<Togglable>()) continue;  // it belongs to the scene
        // It lives until the end of the frame, and must not be found under its name meanwhile.
        actor->SetName(actor->Name() + "_BeingDestroyed");
        engine::Destroy(actor.Get());
    }
    level->ClearAllActorsDictionary();
}

// The exchange empties the block list before anything is destroyed. Within a block the events go
// in reverse order, last one first.
void Timeline::DestroyEvents() {
    for (const Block& block : std::exchange(_blocks, {})) {
        for (auto event = block.events.rbegin(); event != block.events.rend(); ++event) engine::Destroy(event->Get());
    }
    _events.clear();
    _currentBlock = 0;
}

// Unlike Undo, this is final: the component itself goes last, once its events are gone.
void Timeline::Dispose() {
    EndObjectiveFail();
    DestroyEvents();
    engine::Destroy(this);
}
