/*
 * Keeps a station's stock between zero and a maximum and shows it through a sprite, a mesh and an
 * optional counter. OnCreate gathers the components and Init then applies upgrades and sets the
 * count; automatic restocking waits for Init. Each frame Update first settles whether the counter
 * may show, then runs the restock timer while a minigame is active and the chosen restock type
 * asks for more. Changes to the count are clamped, and all but Increment redraw by themselves.
 */
#include "level/world/mechanics/stocker.h"

#include "engine/render/sprite_renderer.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_manager.h"
#include "data/tables/upgrades_sheet.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "level/world/surroundings.h"
#include "ui/ui_manager.h"

void StockerCounter::Describe(engine::Fields& fields) { fields("images", images); }

bool StockerCounter::IfShowsImages() const {
    return std::any_of(images.begin(), images.end(), [](const auto& image) { return image != nullptr; });
}

void StockerCounter::Init() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void StockerCounter::ShowDigit(bool shown) {
    if (_spriteRenderer && _spriteRenderer->IsEnabled() != shown) _spriteRenderer->SetEnabled(shown);
}

void StockerCounter::Refresh(int count) {
    // A count without a matching digit sprite leaves the previous sprite in place.
    if (_spriteRenderer && engine::IsIndexOf(M::UI()->stockerCounterSprites(), count)) {
        _spriteRenderer->sprite = M::UI()->stockerCounterSprites()[count];
    }

    // Counts beyond the last picture use the last one, and gaps fall back to a lower one. With
    // pictures for 0 and 2 but none for 1, a count of 1 shows picture 0 and a count of 9 shows
    // picture 2. An empty list gives -1, which matches no picture.
    int shown = std::min(count, engine::Count(images) - 1);
    while (shown >= 0 && !images[shown]) --shown;
    for (int i = 0; i < engine::Count(images); ++i) {
        if (images[i]) images[i]->SetActive(i == shown);
    }
}

void Stocker::Describe(engine::Fields& fields) {
    fields("initialCount", _initialCount);
    fields("maxCount", _maxCount);
    fields("incrementValue", incrementValue);
    fields("flyingItemsCountDependentOnIncrement", flyingItemsCountDependentOnIncrement);
    fields("flyingItemDelay", flyingItemDelay);
    fields("autoScheduleRestock", _autoScheduleRestock);
    fields("visibleWhenEmpty", visibleWhenEmpty);
    fields("autoRestockType", autoRestockType);
    fields("autoRestockDelay", autoRestockDelay);
    fields("meshRenderer", meshRenderer, engine::optional);
    fields("Restockers", Restockers);
}

// The level may call Init before this object's Start.
void Stocker::OnCreate() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    _counter = GetComponentInChildren<StockerCounter>();
    _items = GetItemsToRestock();
    _operativeTarget = GetComponent<OperativeTarget>();
    CheckInitialCount();
}

void Stocker::CheckInitialCount() {
    const std::string subject = "Initial count for stocker: " + Name();
    if (_initialCount < 0) DebugManager::Log(subject + " must be greater than 0");
    if (_initialCount > _maxCount) DebugManager::Log(subject + " must be smaller than max count");
    // A described count outside the range is logged and then corrected, so 7 with a maximum of 5
    // starts as 5.
    _initialCount = engine::Clamp(_initialCount, 0, _maxCount);
}

void Stocker::Init() {
    const auto upgraded = [this](const char* parameter, int base) {
        return static_cast<int>(M::BM()->GetValue(parameter, Name(), static_cast<float>(base)));
    };
    _maxCount = upgraded("restockExtraCapacity", _maxCount);
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        incrementValue = upgraded("restockerIncrement", incrementValue);
        // Where such an upgrade exists, the initial count is worked out from a base of 1, and the
        // described count is dropped.
        if (M::MM()->UpgradesSheet()->UpgradeExists(Parameter::restockInitialCount, Name(), M::LM()->LevelID())) {
            _initialCount = upgraded("restockInitialCount", 1);
        }
    }

    _initialized = true;
    _count = _initialCount;
    if (_counter) {
        // Must be known before RefreshDisplay below, which hides the stocker's own sprite when
        // pictures stand in for it.
        _counterShowsImages = _counter->IfShowsImages();
        _counter->Init();
    }
    RefreshDisplay();
}

// Sets the count outright: unlike Increment and Decrement it raises no event and leaves the
// restock timer as it is.
void Stocker::SetCounter(int i) {
    _count = engine::Clamp(i, 0, _maxCount);
    RefreshDisplay();
}

void Stocker::Increment() {
    _autoRestockTimer = 0;
    // A refill may be cut short: 4 plus an increment of 3 with a maximum of 5 gives 5.
    _count = std::min(_count + incrementValue, _maxCount);
    M::EM()->OnStockerRestocked(this);
}

void Stocker::Decrement(int value) {
    // Taking stock restarts the wait for the next automatic restock, just as a refill does.
    _autoRestockTimer = 0;
    _count = std::max(_count - value, 0);
    RefreshDisplay();
    M::EM()->OnStockerDecrement(this);
}

void Stocker::RefreshDisplay() {
    const bool visible = visibleWhenEmpty || _count > 0;
    if (_spriteRenderer) _spriteRenderer->SetEnabled(visible && !_counterShowsImages);
    if (meshRenderer) meshRenderer->SetEnabled(visible);
    if (_counter) _counter->Refresh(_count);
}

// A count in digits is the shift's: a story goes on over the room without it, and the skip button in its corner
// stands on none, as on the tailor's parcels and stamps. Pictures of the stock, such as the scarves on the rail or the
// tarts on their stand, are the room itself and stay, but the digit badge beside them goes as any count does.
void Stocker::KeepCountOutOfTheStory() {
    // A counter on the stocker's own object is left alone, because switching that object off would
    // take the stocker with it.
    if (!_counter || _counter->GetObject() == GetObject()) return;
    const bool shown = !world::StoryOnShow();
    if (_counter->IfShowsImages()) return _counter->ShowDigit(shown);
    if (_counter->GetObject()->IsActiveSelf() != shown) _counter->GetObject()->SetActive(shown);
}

std::vector<Handle<Item>> Stocker::GetItemsToRestock() const {
    std::vector<Handle<Item>> items;
    const Handle<ItemMaker> maker = GetComponent<ItemMaker>();
    if (!maker) return items;
    for (const ItemMaker::Recipe& recipe : maker->recipes) {
        // Several recipes may share an output, which is listed once.
        if (!engine::Contains(items, recipe.output)) items.push_back(recipe.output);
    }
    return items;
}

void Stocker::Update() {
    KeepCountOutOfTheStory();
    if (!_initialized || autoRestockType == AutoRestockType::None) return;
    const Handle<Minigame> gameplay = M::LM()->CurrGameplay();
    if (!gameplay || !gameplay->IsActive()) return;

    // Looked up on the first frame that needs it and then kept. AnyItemInTray uses it unchecked,
    // so the test below must come before WantsAutoRestock.
    if (!_operative) {
        _operative =
            M::LM()->GetOperativeByRole(_operativeTarget ? _operativeTarget->OperativeRole() : OperativeRole::Main);
    }
    // While one of these holds, the timer pauses and keeps its value.
    if (!_operative || !WantsAutoRestock() || (_operativeTarget && _operativeTarget->IsWorking())) return;

    // Tested before this frame's time is added. With a delay of 2 and frames of 0.5 the fifth pass
    // restocks, then every fourth one after it; a delay of 0 restocks on each pass.
    if (_autoRestockTimer >= autoRestockDelay) {
        Increment();
        RefreshDisplay();
    }
    _autoRestockTimer += engine::Time::Delta();
}

bool Stocker::WantsAutoRestock() const {
    switch (autoRestockType) {
        case AutoRestockType::None: return false;
        case AutoRestockType::WhenNotFull: return _count < _maxCount;
        case AutoRestockType::WhenEmpty: return _count == 0;
        case AutoRestockType::WhenEmptyAndNotInTray: return _count == 0 && !AnyItemInTray();
        case AutoRestockType::WhenEmptyAndNotInTrayAndNeverDelivered:
            return _count == 0 && !AnyItemInTray() && !AnyItemDelivered();
        // An empty pile stays empty until something else adds to it. There is no upper test here,
        // as Increment caps the count.
        case AutoRestockType::Destock: return _count > 0;
    }
    return false;
}

bool Stocker::AnyItemInTray() const { return _operative->Carrier().HasItemFromList(_items); }

bool Stocker::AnyItemDelivered() const {
    const Handle<OrderManager> orders = M::OM();
    return std::any_of(_items.begin(), _items.end(), [&orders](const auto& item) {
        // Items still on their way to a customer count as delivered.
        return engine::Contains(orders->deliveredItems, item) ||
               engine::Contains(orders->currentlyDeliveringItems, item);
    });
}
