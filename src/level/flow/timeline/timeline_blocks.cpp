// Turning a script's rows into blocks of events.

#include "level/flow/events/order_events.h"
#include "level/flow/timeline/row_reader.h"
#include "level/flow/timeline/timeline.h"

namespace {

/// After a keyword it pulls the next row into the block; before one it joins the previous row's block.
constexpr std::string_view kJoinMarker = "...";

/// Takes the "#id" tokens out of the row's actors and returns the last.
std::string TakeCustomerTimelineId(TimelineSheet::Row& row) {
    // An actor that starts with "#" is an id token. With actors {"#a", "Bob", "#b"} the result is
    // "#b" and the row keeps {"Bob"}.
    const auto isId = [](const std::string& token) { return token.starts_with('#'); };
    const auto last = std::find_if(row.actors.rbegin(), row.actors.rend(), isId);
    // The id is copied before the erase, because `last` points into the vector that the erase
    // rearranges.
    std::string id = last == row.actors.rend() ? std::string() : *last;
    std::erase_if(row.actors, isId);
    return id;
}

}  // namespace

// A null handle counts as finished, and so does a block with no events, so neither can hold the
// script up.
bool Timeline::Block::Finished() const {
    return std::ranges::all_of(events, [](const Handle<TimelineEvent>& event) { return !event || event->finished; });
}

bool Timeline::Block::AllStarted() const {
    return std::ranges::all_of(events, [](const Handle<TimelineEvent>& event) { return !event || event->started; });
}

void Timeline::Init(std::shared_ptr<const TimelineSheet> sheet) {
    _sheetOriginal = std::move(sheet);
    // Reading strips markers and ids from the working copy. The original keeps them, and
    // CalculateWholeTime reads that one.
    _sheetWorkingCopy = *_sheetOriginal;
    _sheetSize = engine::Count(_sheetWorkingCopy.data);
    continueBlock = true;
    _minigameEvents.clear();
    CreateBlocks();
    CalculateWholeTime();
    // CreateBlocks leaves this at the last row it read, so it has to go back to the start.
    _currentEventIndex = 0;
    _currentStepNumber = 1;
    _lastSkippedStep = 0;
}

void Timeline::CreateBlocks() {
    for (int row = 0; row < _sheetSize; ++row) {
        _currentEventIndex = row;
        BlockType blockType = BlockType::CurrentBlock;
        // A row without an event opens no block. If the next row begins with the marker, it
        // therefore joins the block before the empty row.
        if (const Handle<TimelineEvent> event = CreateEventAtIndex(row, blockType)) {
            AddEventToBlock(event, blockType);
            // CreateEvent has just appended the event, so its position is the last one. Positions
            // count events, not sheet rows.
            AddEventIndexToBlock(engine::Count(_events) - 1);
        }
    }
    _currentBlock = 0;
}

Handle<TimelineEvent> Timeline::CreateEventAtIndex(int index, BlockType& blockType) {
    blockType = BlockType::CurrentBlock;
    if (!engine::IsIndexOf(_sheetWorkingCopy.data, index)) return nullptr;
    return CreateEvent(_sheetWorkingCopy.data[index], blockType, index);
}

Handle<TimelineEvent> Timeline::CreateEvent(TimelineSheet::Row& row, BlockType& eventType, int index) {
    // The flag left by the previous row must be read before this row overwrites it. Rows "A...",
    // "B", "...C", "D" give two blocks: A, B and C together, then D alone.
    const bool pulledIn = continueBlock;
    continueBlock = row.ev.ends_with(kJoinMarker);
    row.ev = RemoveContinueBlockModifier(row.ev);
    eventType = pulledIn || row.ev.starts_with(kJoinMarker) ? BlockType::CurrentBlock : BlockType::NewBlock;
    row.ev = RemoveCurrentBlockModifier(row.ev);

    const std::string customerTimelineId = TakeCustomerTimelineId(row);
    const Handle<TimelineEvent> event = RowReader(*this, row, index, customerTimelineId).Read();
    if (event) {
        // The conditions are copied into the closure and tested when it is called, not while the
        // script is being built.
        event->ConditionToPlay = [conditions = row.conditions] {
            return TimelineSheet::AnyEventConditionMet(conditions);
        };
        event->delay = row.delay;
        event->sourceRow = index;
        _events.push_back(event);
    }
    if (index == _tutorialEndIndex) _tutorialEndEvent = event;
    return event;
}

void Timeline::AddEventToBlock(TimelineEvent* te, BlockType blockType) {
    if (blockType == BlockType::NewBlock) _blocks.emplace_back();
    // The reference from GetLastBlock is good until another block is added, since growing the
    // vector can move the blocks.
    GetLastBlock().events.emplace_back(te);
}

void Timeline::AddEventIndexToBlock(int index) { GetLastBlock().eventIndices.push_back(index); }

Timeline::Block& Timeline::GetLastBlock() { return _blocks.empty() ? _blocks.emplace_back() : _blocks.back(); }

// The rows read so far have lost their ids, so only later ones can match.
void Timeline::ExtendByNextQueuedOrdersIfTheyExist(TimelineEventORDER* baseOrder) {
    // A row matches when the id is its one actor entry; a row that names an actor beside the id
    // does not. Its conditions are tested now, during building, and matching rows extend the order
    // in sheet order.
    for (const TimelineSheet::Row& row : _sheetWorkingCopy.data) {
        const bool continuesIt = row.actors.size() == 1 && row.actors.front() == baseOrder->CustomerTimelineId();
        if (continuesIt && TimelineSheet::AnyEventConditionMet(row.conditions)) baseOrder->Extend(row);
    }
}

void Timeline::SetTutorialRange(const TimelineSheet::Row& row, int index) {
    const int lines = row.args.empty() ? 0 : engine::ParseInt(row.args.front()).value_or(0);
    _tutorialIndex = index;
    // The range includes the tutorial row itself: 3 lines at row 5 end at row 7. Capping the count
    // still lets the end lie past the sheet, but keeps a huge number from overflowing the sum.
    _tutorialEndIndex = index + std::min(lines, _sheetSize + 1) - 1;
}

// A negative total means not calculated yet. Without a sheet the result stays -1.
float Timeline::GetWholeTime() {
    if (_timeline_whole_time < 0 && _sheetOriginal) CalculateWholeTime();
    return _timeline_whole_time;
}

// Delays add up until an ORDER or ENDLEVEL row banks them. ORDER 5, another row 3, ORDER 4,
// ENDLEVEL 10 give 5 + 7 + 10 = 22. Delays after the last such row are not counted.
void Timeline::CalculateWholeTime() {
    _timeline_whole_time = 0;
    float sinceLastOrder = 0;
    bool metTutorial = false;
    for (int index = 0; index < _sheetSize; ++index) {
        const TimelineSheet::Row& row = _sheetOriginal->data[index];
        const std::string keyword = RemoveCurrentBlockModifier(RemoveContinueBlockModifier(row.ev));
        if (keyword == "TUTORIAL") {
            SetTutorialRange(row, index);
            metTutorial = true;
        }
        // Rows from the tutorial's first up to, but not including, its end row add no time. With
        // the range 5 to 7, rows 5 and 6 are left out and row 7 counts again.
        const bool clockStands = metTutorial && index >= _tutorialIndex && index < _tutorialEndIndex;
        if (!clockStands && TimelineSheet::AnyEventConditionMet(row.conditions)) {
            sinceLastOrder += row.delay;
            if (keyword == "ORDER" || keyword == "ENDLEVEL") _timeline_whole_time += std::exchange(sinceLastOrder, 0.f);
        }
        if (keyword == "ENDLEVEL") break;
    }
}

std::string Timeline::RemoveContinueBlockModifier(const std::string& eventName) {
    return eventName.ends_with(kJoinMarker) ? eventName.substr(0, eventName.size() - kJoinMarker.size()) : eventName;
}

std::string Timeline::RemoveCurrentBlockModifier(const std::string& eventName) {
    return eventName.starts_with(kJoinMarker) ? eventName.substr(kJoinMarker.size()) : eventName;
}

const Timeline::Block& Timeline::CurrentBlock() const {
    // A shared empty block lets callers hold a reference even when the script produced no blocks.
    static const Block kEmpty;
    return _blocks.empty() ? kEmpty : _blocks[_currentBlock];
}

bool Timeline::IsAtLastBlock() const { return _currentBlock + 1 >= engine::Count(_blocks); }

bool Timeline::IsAtEndOfScript() const {
    // The last-block test comes first and is also true with no blocks, so `back` is not called on
    // the empty block. ENDLEVEL ends the script here when it is the last event of its block.
    return IsAtLastBlock() || CurrentBlock().events.back().As<TimelineEventENDLEVEL>();
}

void Timeline::GoToNextBlock() {
    if (!IsAtLastBlock()) ++_currentBlock;
    blockTimer = 0;
}

// Blocks are compared by address, so the pointer must come from this timeline's own list. A copy
// or null yields 0, the same as the first block.
int Timeline::GetBlockIndex(const Block* block) const {
    for (int index = 0; index < engine::Count(_blocks); ++index) {
        if (&_blocks[index] == block) return index;
    }
    return 0;
}

const Timeline::Block* Timeline::GetOffsetBlock(const Block* sourceBlock, int offset) const {
    const int index = GetBlockIndex(sourceBlock) + offset;
    return engine::IsIndexOf(_blocks, index) ? &_blocks[index] : &CurrentBlock();
}

// The index is a position among all events, as stored in eventIndices, not a sheet row. Null means
// that no block holds it.
const Timeline::Block* Timeline::GetBlockByEventIndex(int index) const {
    for (const Block& block : _blocks) {
        if (engine::Contains(block.eventIndices, index)) return &block;
    }
    return nullptr;
}
