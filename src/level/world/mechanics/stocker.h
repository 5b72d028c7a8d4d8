#pragma once

#include "engine/engine.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

class Item;
class ItemMaker;
class Operative;
class OperativeTarget;

/// Shows a stocker's count, as a digit or as one of several pictures.
class StockerCounter : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IfShowsImages() const;
    void Init();
    void Refresh(int count);
    /// Shows or hides the digit that a counter of pictures draws beside them; the pictures stay as they are.
    void ShowDigit(bool shown);

    /// Image k shows a count of k. Where one is left out, the next lower one stands in.
    std::vector<Handle<engine::Object>> images;

private:
    Handle<engine::SpriteRenderer> _spriteRenderer;
};

/// A station's limited supply, refilled by other stations or by itself.
class Stocker : public engine::Component {
public:
    enum class AutoRestockType {
        None,
        WhenNotFull,
        WhenEmpty,
        WhenEmptyAndNotInTray,
        WhenEmptyAndNotInTrayAndNeverDelivered,
        Destock,  ///< A pile that grows by itself while there is any of it, and that work takes away.
    };

    void Describe(engine::Fields& fields) override;
    /// Applies the upgrades and fills the stocker to its initial count.
    void Init();

    // The count.
    int Count() const { return _count; }
    int DisplayedCount() const { return _count; }
    int MaxCount() const { return _maxCount; }
    bool IsDestock() const { return autoRestockType == AutoRestockType::Destock; }
    void SetCounter(int i);
    void SetMaxCount(int maxCount) { _maxCount = maxCount; }
    void SetInitialCount(int initialCount) { _initialCount = initialCount; }
    /// Does not redraw, so that the counter can wait for a flying item.
    void Increment();
    void Decrement(int value);
    void RefreshDisplay();

    // Restocking.
    std::vector<Handle<Item>> GetItemsToRestock() const;
    /// The operative keeps restocking until the stocker is full or it is given something else to do.
    bool AutoScheduleRestock() const { return _autoScheduleRestock; }
    void SetAutoScheduleRestock(bool value) { _autoScheduleRestock = value; }

    int incrementValue = 1;
    bool flyingItemsCountDependentOnIncrement = true;
    float flyingItemDelay = 0.1f;
    bool visibleWhenEmpty = true;
    AutoRestockType autoRestockType = AutoRestockType::None;
    float autoRestockDelay = 0;
    Handle<engine::Renderer> meshRenderer;
    /// The stations that refill this one.
    std::vector<Handle<ItemMaker>> Restockers;

private:
    void OnCreate() override;
    void Update() override;
    void KeepCountOutOfTheStory();

    void CheckInitialCount();
    bool WantsAutoRestock() const;
    bool AnyItemInTray() const;
    bool AnyItemDelivered() const;

    int _count = 0;
    int _initialCount = 3;
    int _maxCount = 5;
    bool _autoScheduleRestock = false;
    float _autoRestockTimer = 0;
    bool _counterShowsImages = false;
    bool _initialized = false;
    Handle<StockerCounter> _counter;
    Handle<engine::SpriteRenderer> _spriteRenderer;
    std::vector<Handle<Item>> _items;
    Handle<OperativeTarget> _operativeTarget;
    Handle<Operative> _operative;
};
