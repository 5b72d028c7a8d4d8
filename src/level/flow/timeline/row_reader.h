#pragma once

#include "engine/engine.h"

#include "level/flow/timeline/timeline.h"

/// Makes the event of one row of a script: this is where each keyword's cells are read. A faulty cell is reported,
/// and the row then makes the best of the rest.
class Timeline::RowReader {
public:
    RowReader(Timeline& timeline, const TimelineSheet::Row& row, int index, std::string customerTimelineId)
        : _timeline(timeline), _row(row), _index(index), _customerTimelineId(std::move(customerTimelineId)) {}

    /// Empty for a row that makes no event.
    Handle<TimelineEvent> Read();

    using Result = Handle<TimelineEvent>;
    using Reading = Result (*)(RowReader&);
    static const std::map<std::string_view, Reading>& Keywords();

private:
    using Tokens = std::vector<std::string>;

    template <class E>
    Handle<E> Add() const {
        return _timeline.GetObject()->AddComponent<E>();
    }
    template <class E, class... Cells>
    Handle<E> Make(Cells&&... cells) const {
        const Handle<E> event = Add<E>();
        event->Init(std::forward<Cells>(cells)...);
        return event;
    }

    // The cells; a missing token reads as empty
    std::string Actor() const { return TokenAt(_row.actors, 0); }
    std::string Place() const { return TokenAt(_row.places, 0); }
    std::string Arg() const { return TokenAt(_row.args, 0); }
    std::string LastArg() const { return TokenAt(_row.args, engine::Count(_row.args) - 1); }
    Tokens Args() const { return {_row.args.begin(), _row.args.end()}; }
    Tokens Followers() const;
    template <class List>
    static std::string TokenAt(const List& tokens, int index) {
        return engine::IsIndexOf(tokens, index) ? tokens[index] : std::string();
    }

    // The keywords that take more than handing the cells over
    Result Spawn() const;
    template <class E>
    Result Walk(std::string movementAnimation) const;
    Result Act() const;
    Result ActRunning() const;
    Result Dialogue() const;
    Result Teleport() const;
    Result ClickableActor() const;
    Result Toggle() const;
    Result Camera() const;
    Result Sound() const;
    Result Objective() const;
    Result Tutorial() const;
    Result Minigame() const;
    Result Order() const;
    Result SimpleService() const;
    Result OrderTable() const;
    Result OrderExtension() const;
    Result Critter() const;
    Result Inventory() const;
    Result Stocker() const;
    Result EndLevel() const;
    Result Break() const;

    Timeline& _timeline;
    const TimelineSheet::Row& _row;
    int _index;
    std::string _customerTimelineId;
};
