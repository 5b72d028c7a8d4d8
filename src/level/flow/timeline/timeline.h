#pragma once

#include "engine/engine.h"

#include "data/tables/timeline_sheet.h"
#include "level/flow/level_types.h"

class Customer;
class ObjectivesUI;
class TimelineEvent;
class TimelineEventORDER;
class Togglable;

/// Runs one script of the level: its intro, gameplay or outro. The rows become events, the events are grouped into
/// blocks, and a block is played once the one before it has finished. docs/levels.md describes the script.
class Timeline : public engine::Component {
public:
    /// Events that start one after another without waiting for each other to finish.
    struct Block {
        bool Finished() const;
        bool AllStarted() const;

        std::vector<Handle<TimelineEvent>> events;
        /// The position of each event among all events of the timeline.
        std::vector<int> eventIndices;
    };

    enum class BlockType { CurrentBlock, NewBlock };

    // Running
    void Init(std::shared_ptr<const TimelineSheet> sheet);
    void Play(bool onCustsceneSkiped = false);
    void Pause();
    void Resume();
    void ForceFinish() { _finished = true; }
    /// Undoes the script and builds it afresh.
    void Clear();
    /// Undoes what the script has done: its actors, customers, toggles, bubbles and events.
    void Undo();
    void DestroyEvents();
    /// Destroys the timeline together with its events.
    void Dispose();

    // Progress
    bool Started() const { return _started; }
    bool IsPaused() const { return _isPaused; }
    bool Finished() const { return _finished; }
    /// The script has run out, though customers may still be waiting.
    bool AllEventsFinished() const { return _allEventsFinished; }
    /// The script has run out and the last customer has gone.
    bool LevelEventsFinished() const;
    /// The row being read, or the row of the event last started.
    int CurrentEventIndex() const { return _currentEventIndex; }
    /// The CSV file of the script being played, or empty.
    std::string SourceFile() const { return _sheetOriginal ? _sheetOriginal->file : std::string(); }
    /// 1 at first, and one more after each break.
    int CurrentStepNumber() const { return _currentStepNumber; }
    /// Seconds from the start to closing time.
    float GetWholeTime();

    // Blocks
    const std::vector<Block>& Blocks() const { return _blocks; }
    int CurrentBlockIndex() const { return _currentBlock; }
    int GetBlockIndex(const Block* block) const;
    /// The current block when the offset leads outside the script.
    const Block* GetOffsetBlock(const Block* sourceBlock, int offset) const;
    const Block* GetBlockByEventIndex(int index) const;

    // Skipping
    /// Skips the current block.
    void Skip();
    void SkipToBreak(bool startNextTimeline, bool ignoreBrakes);
    /// Goes on `count` rows below the tutorial's question.
    void TutorialSkip(int count);

    // Customers and minigames that the script waits for
    void TryAddActiveCustomer(Customer* c);
    void RemoveActiveCustomer(Customer* c);
    bool AllMinigamesFinished() const { return _minigameEvents.empty(); }
    void RemoveMinigameEvent(TimelineEvent* e);

    // Losing a free-to-play level
    void FailLevel(bool failedBySide);
    void KeepPlayingAfterFail();
    void QuitAfterFail();
    void RestartAfterFail();
    int KeepPlayingBoughtCount() const { return _keepPlayingBoughtCount; }

    template <class T>
    static Handle<T> FindOfName(const std::string& name) {
        const Handle<engine::Object> found = FindObject(name);
        return found ? found->GetComponent<T>() : Handle<T>();
    }
    static std::string RemoveContinueBlockModifier(const std::string& eventName);
    static std::string RemoveCurrentBlockModifier(const std::string& eventName);
    /// Whether a row with this #event, its block markers removed, makes an event or adds to an order.
    static bool IsKeyword(std::string_view eventName);

    TimelineType type = TimelineType::None;
    std::vector<std::string> spawnedActors;
    std::vector<Handle<engine::Object>> spawnedCustomers;
    std::vector<Handle<Togglable>> usedTogglables;
    /// By customer timeline id, the position in its sequence up to which the customer may order.
    std::map<std::string, int> customerQueuedOrderPlayed;
    Event<> onQueuedEventPlayed;
    int priceToKeepPlaying = 0;

private:
    class RowReader;
    struct FailReport;

    static Handle<engine::Object> FindObject(const std::string& name);

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override { EndObjectiveFail(); }

    // Building
    void CreateBlocks();
    Handle<TimelineEvent> CreateEventAtIndex(int index, BlockType& blockType);
    Handle<TimelineEvent> CreateEvent(TimelineSheet::Row& row, BlockType& eventType, int index);
    void AddEventToBlock(TimelineEvent* te, BlockType blockType);
    void AddEventIndexToBlock(int index);
    Block& GetLastBlock();
    void ExtendByNextQueuedOrdersIfTheyExist(TimelineEventORDER* baseOrder);
    void SetTutorialRange(const TimelineSheet::Row& row, int index);
    void CalculateWholeTime();

    // Driving
    const Block& CurrentBlock() const;
    bool IsAtLastBlock() const;
    bool IsAtEndOfScript() const;
    void GoToNextBlock();
    bool PlayCurrentBlock();
    void SkipCurrentBlock();
    void InitialActions();
    void ManageBrakes();
    void UpdateTutorialSetup(TimelineEvent* currentTE);
    void EndScript();
    void FinishTimeline();
    void SetCutsceneAsWatched(bool skipped);
    void ClearSpawnedActors();

    // Failing
    void FailLevelByTimeout(const FailReport& report);
    void FailTutorialByTimeout(const FailReport& report);
    void AskToKeepPlaying(const FailReport& report, const std::string& cancelKey, Action onCancel,
                          bool cancelTakesALife);
    Routine FailLevelByObjective(FailReport report, bool showFailAnimation);
    void GiveUpAfterObjectiveFail();
    /// The missed goal, and what missed it.
    static std::string MissedObjective();
    void EndObjectiveFail();

    std::shared_ptr<const TimelineSheet> _sheetOriginal;
    TimelineSheet _sheetWorkingCopy;
    int _sheetSize = 0;
    bool continueBlock = true;  // the next row joins the last block
    bool firstOutroCameraEvent = true;

    std::vector<Block> _blocks;
    std::vector<Handle<TimelineEvent>> _events;
    std::vector<Handle<TimelineEvent>> _minigameEvents;
    std::vector<Handle<Customer>> _activeCustomers;
    std::deque<int> _breaks;  // rows of the breaks not yet passed
    int _currentBlock = 0;
    int _currentEventIndex = 0;
    int _currentStepNumber = 1;
    int _lastSkippedStep = 0;
    float blockTimer = 0;
    float _timeline_whole_time = -1;

    Handle<TimelineEvent> _tutorialEvent;
    Handle<TimelineEvent> _tutorialEndEvent;
    int _tutorialIndex = 0;
    int _tutorialEndIndex = 0;

    bool _started = false;
    bool _isPaused = false;
    bool _finished = false;
    bool _allEventsFinished = false;
    bool levelEventsFinished = false;
    bool _skippedEvents = false;
    bool _initialFadeInDone = false;
    bool _onSkipCutsceneTriggerActive = false;

    int _keepPlayingBoughtCount = 0;
    engine::RoutineHandle currentFailCourotine;
    bool _failingByObjective = false;   // outlasts the routine: until the player gives up or leaves
    Handle<ObjectivesUI> _liftedPanel;  // shown above the dimmed screen
    Handle<engine::Object> _liftedPanelHome;
};
