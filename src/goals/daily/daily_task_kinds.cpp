/*
 * Defines the kinds of daily task and builds one from its class name. A kind overrides
 * ReadArgument when it needs a word besides the goal, and AddEvents to tie game events to the base
 * counter. Activate calls ReadArgument first and reaches AddEvents only if it returned true, so
 * the listeners can rely on the parsed value. MakeDailyTask is where DailyTaskData gets its
 * instance.
 */
#include "goals/daily/daily_task_kinds.h"

#include "engine/render/sprite.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "level/flow/level_types.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

/// Counts the tables that are left to be cleaned.
class DailyTaskClean : public DailyTask {
    void AddEvents() override {
        Listen(M::EM()->CleanEvent, [this](BubbleSpeaker* speaker) {
            // A missing speaker and a speaker without an OrderTarget both give a null spot, which
            // is not counted.
            const auto spot = speaker ? speaker->GetComponent<OrderTarget>() : nullptr;
            if (spot && spot->type == OrderTargetType::Table) IncreaseProgress();
        });
    }
};

/// Counts the orders, served or not, that end at one kind of spot.
class DailyTaskDeliver : public DailyTask {
    bool ReadArgument(const std::string& argument) override {
        _orderTargetType = engine::ParseEnum<OrderTargetType>(argument);
        if (!_orderTargetType) DebugManager::LogError("Unknown order target type of a daily task: " + argument);
        // False for an unknown word makes Activate return before it sets a field or subscribes.
        return _orderTargetType.has_value();
    }
    void AddEvents() override {
        Listen(M::EM()->OrderCompleteOnLocation, [this](Order*, bool, OrderTarget* spot, const std::string&) {
            // Compares a type with an optional; an empty one would equal no type.
            if (spot && spot->type == _orderTargetType) IncreaseProgress();
        });
    }

    std::optional<OrderTargetType> _orderTargetType;
};

// Adds the amount and not the number of events: earning 30 at a progress of 50 gives 80 in one
// step.
class DailyTaskEarnCoins : public DailyTask {
    void AddEvents() override {
        Listen(M::EM()->VirtualCurrencyEarned, [this](int value, const std::string&, const std::string&) {
            DebugManager::Log(fmt::format("Added value : {}", value));
            IncreaseProgressByValue(value);
        });
        DebugManager::Log("ACTIVATED " + Id());
    }
};

/// Counts the bonuses of one type.
class DailyTaskGetCombo : public DailyTask {
    bool ReadArgument(const std::string& argument) override {
        _bonusType = engine::ParseEnum<BonusType>(argument);
        if (!_bonusType) DebugManager::LogError("Bonus Type couldn't parse correctly");
        return _bonusType.has_value();
    }
    void AddEvents() override {
        Listen(M::EM()->BonusEarned, [this](BonusType type, int, int) {
            if (type == _bonusType) IncreaseProgress();
        });
    }

    std::optional<BonusType> _bonusType;
};

// Counts at the start of a level, so one that is then lost still adds to the progress.
class DailyTaskPlayLevels : public DailyTask {
    void AddEvents() override { Listen(M::EM()->LevelStarted, &DailyTask::IncreaseProgress); }
};

/// Counts the food and drink taken from cookers.
class DailyTaskPrepareFood : public DailyTask {
    void AddEvents() override {
        Listen(M::EM()->CookerItemPicked, [this](ItemCooker*, Item* item) {
            // The null test guards the read of the type; items of other types add nothing.
            if (item && (item->type == Item::Type::Food || item->type == Item::Type::Drink)) IncreaseProgress();
        });
    }
};

// A failed order adds nothing, but it does not reset the count either.
class DailyTaskServeCustomers : public DailyTask {
    void AddEvents() override {
        Listen(M::EM()->OrderComplete, [this](Order*, bool success) {
            if (success) IncreaseProgress();
        });
    }
};

// Counts successful orders at one location, which the parameter cell gives by number and the event
// by name.
class DailyTaskServeCustomersOnLocation : public DailyTask {
    Asset<engine::Sprite> GetIcon() const override {
        MapManager* map = M::UI()->mapManager;
        // The icon can be asked for before activation, when no number has been read. In that case,
        // or without a map or marker, null lets the configured icon serve.
        const auto marker = map && _locationNumber ? map->GetLocationMarkerByLocationName(LocationName()) : nullptr;
        return marker ? marker->locationPreviewSprite : nullptr;
    }
    bool ReadArgument(const std::string& argument) override {
        _locationNumber = engine::ParseInt(argument);
        if (!_locationNumber) DebugManager::LogError("Unknown location number of a daily task: " + argument);
        return _locationNumber.has_value();
    }
    void AddEvents() override {
        Listen(M::EM()->OrderCompleteOnLocation,
               [this](Order*, bool success, OrderTarget*, const std::string& location) {
                   if (success && location == LocationName()) IncreaseProgress();
               });
    }
    // Dereferences the number unchecked, so call it only once the number is set: GetIcon tests it,
    // and the listener exists only after ReadArgument succeeded.
    std::string LocationName() const { return PlayerProfile::GetLocationNameFromLocationNumber(*_locationNumber); }

    std::optional<int> _locationNumber;
};

class DailyTaskWinLevels : public DailyTask {
    void AddEvents() override { Listen(M::EM()->LevelComplete, &DailyTask::IncreaseProgress); }
};

// A failed level sets the run back to 0: with a goal of 3, two wins, a loss and a win leave 1.
// Once the goal is reached, ResetProgress returns early and a loss costs nothing.
class DailyTaskWinLevelsInRow : public DailyTask {
    void AddEvents() override {
        Listen(M::EM()->LevelComplete, &DailyTask::IncreaseProgress);
        Listen(M::EM()->LevelFailed, &DailyTask::ResetProgress);
    }
};

namespace {

// The fold tries the kinds in order: a match makes a new task, and the others hand back the
// pointer as it is. "DailyTaskClean" matches the second kind and the rest keep it; with no match
// the pointer stays null.
template <class... Kinds>
std::shared_ptr<DailyTask> MakeOneOf(const std::string& className) {
    std::shared_ptr<DailyTask> task;
    ((task = className == engine::ClassName(typeid(Kinds)) ? std::make_shared<Kinds>() : task), ...);
    return task;
}

}  // namespace

std::shared_ptr<DailyTask> MakeDailyTask(const std::string& className) {
    // A new kind must be listed here, or its name yields null and the task cannot start. DailyTask
    // itself is a valid name too, for a task that listens to nothing.
    return MakeOneOf<DailyTask, DailyTaskClean, DailyTaskDeliver, DailyTaskEarnCoins, DailyTaskGetCombo,
                     DailyTaskPlayLevels, DailyTaskPrepareFood, DailyTaskServeCustomers,
                     DailyTaskServeCustomersOnLocation, DailyTaskWinLevels, DailyTaskWinLevelsInRow>(className);
}
