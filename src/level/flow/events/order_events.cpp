#include "level/flow/events/order_events.h"

#include "engine/render/renderer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/events/order_target_choice.h"
#include "level/flow/events/stage.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/customers/story_customer.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target_occupiable.h"

namespace {

constexpr const char* kCategory = "place";
constexpr const char* kNextOrder = "&";
constexpr int kUnlimited = 99999;

int CountSeparators(const TimelineEventORDER::ItemGroups& tokens) {
    return static_cast<int>(std::ranges::count(tokens, std::string(kNextOrder)));
}

/// The member of a customer group, or the name itself.
std::string DrawCustomer(const std::string& name) {
    const std::string drawn = M::LM()->GetCustomerName(name);
    return drawn.empty() ? name : drawn;
}

Handle<engine::Object> CreateUniquelyNamed(const std::string& actorName) {
    const Handle<engine::Object> actor = Stage::CreateActor(actorName);
    if (actor) C::CustomizeName(actor, actorName);
    return actor;
}

void InitActor(const engine::Object& object, const std::string& genericName) {
    if (const Handle<Actor> actor = object.GetComponent<Actor>()) actor->Init("", genericName);
}

/// Guests who share a depth with a worker, as on the walkway along a counter, are painted behind her rather than across
/// her; among themselves and against the furniture nothing changes, as their gaps are far wider.
void PaintBehindWorkers(engine::Object& guest) {
    constexpr float kBehind = 0.01f;
    for (const Handle<engine::Renderer>& renderer :
         guest.GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->depthBias = kBehind;
    }
}

void DestroySpawnedActor(const std::string& name) {
    engine::Destroy(M::LM()->GetSpawnedActor(name).Get());
    M::LM()->spawnedActors.erase(name);
}

}  // namespace

void TimelineEventORDER::Init(const std::string& actorName, const std::string& place,
                              std::vector<std::string> followers, ItemGroups order, const std::string& /*text*/,
                              const std::string& customerTimelineId) {
    const std::string group = actorName.substr(actorName.starts_with('@') ? 1 : 0);
    customerGenericName = M::LM()->GetCustomerName(group);
    _actor = customerGenericName.empty() ? group : customerGenericName;
    if (!M::LM()->GetActorTemplate(_actor) && customerTimelineId.empty()) {
        DebugManager::LogTimelineError(customerGenericName.empty() ? "ORDER bad actor name for action"
                                                                   : "ORDER bad actor defined for group " + group,
                                       _actor);
    }

    _group = group;
    _placeArray = engine::Split(place, C::ORDER_SEQUENCE_SEPARATOR);
    _customerTimelineId = customerTimelineId;
    _followerGroups = followers;
    _followers = std::move(followers);
    for (std::string& follower : _followers) follower = DrawCustomer(follower);
    _groupSize = engine::Count(_followers) + 1;
    _order = std::move(order);
    _timeline = M::LM()->currentTimeline;
    ReadRepetition();
}

void TimelineEventORDER::ReadRepetition() {
    const TimelineParams place = PlaceParams(0);
    _ignoreHint = place.contains(C::HINT_MANAGER_IGNORE);
    _renewable = place.contains(C::RENEWABLE_ID);
    _factory = place.contains(C::FACTORY_ID);
    if (_renewable || _factory) {
        _successLimit = engine::ParseInt(place.at(_factory ? C::FACTORY_ID : C::RENEWABLE_ID)).value_or(kUnlimited);
    }
    _factoryTimer = M::BM()->SimpleServiceRenewDelay();
}

void TimelineEventORDER::Extend(const TimelineSheet::Row& row) {
    _order.emplace_back(kNextOrder);
    customerQueuedOrdersIndexes.push_back(CountSeparators(_order));
    _order.insert(_order.end(), row.args.begin(), row.args.end());
    std::ranges::copy_if(row.places, std::back_inserter(_placeArray),
                         [](const std::string& place) { return place != kNextOrder; });
}

TimelineParams TimelineEventORDER::PlaceParams(int orderIndex) const {
    const int last = engine::Count(_placeArray) - 1;
    return C::GetTimelineParams(last < 0 ? std::string() : _placeArray[std::min(orderIndex, last)], kCategory);
}

std::vector<TimelineEventORDER::ItemGroups> TimelineEventORDER::GetOrderSequence() const {
    std::vector<ItemGroups> sequence(1);
    for (const std::string& token : _order) {
        if (token == kNextOrder) {
            sequence.emplace_back();
        } else {
            sequence.back().push_back(token);
        }
    }
    return sequence;
}

TimelineEventORDER::ItemGroups TimelineEventORDER::GetOrderFromSequence() const {
    const std::vector<ItemGroups> sequence = GetOrderSequence();
    return sequence[std::min(_successCount, engine::Count(sequence) - 1)];
}

void TimelineEventORDER::Play() {
    TimelineEvent::Play();
    if (IsQueuedOrder()) {
        EnqueueOrder();
    } else if (!_actor.empty()) {
        SendCustomer();
    }
    Finish();
}

void TimelineEventORDER::SendCustomer() {
    AcquireCustomer();
    if (!_customer) return;
    const TimelineParams place = PlaceParams(0);
    SetCustomerKey(Stage::Param(place, C::KEY_ID));
    _orderTarget = GetOrderTarget(place.at(kCategory), _groupSize);
    if (!BringCustomerIn(false)) return;

    TakeOverCustomer();
    _customer->thinkingTime = ThinkingTime();
    SpawnFollowers();
    _customer->Init(InitialSatisfaction());
    CreateOrders();
    _customer->ignoreHint = _ignoreHint;
    _customer->satisfactionDropSpeed = C::IF_ENABLE_FREE_TO_PLAY
                                           ? M::BM()->GetSatisfactionDropSpeed(_customer->GenericName)
                                           : M::BM()->GetSatisfactionDropSpeed();
    _customer->GoToOrderPoint(_orderTarget, true);
    M::EM()->CustomerCameIn.Raise(_customer);
}

void TimelineEventORDER::AcquireCustomer() {
    const Handle<engine::Object> actor = M::LM()->GetSpawnedActor(_actor);
    if (const Handle<StoryCustomer> storyCustomer = SpawnedStoryCustomer()) {
        _customer = storyCustomer;
    } else if (actor && !actor->GetComponent<Customer>()) {
        _customer = SpawnCustomer(_actor, actor.Get());
    } else {
        _customer = SpawnCustomer(M::LM()->GetCustomerLook(_group, _actor), nullptr);
    }
}

Handle<StoryCustomer> TimelineEventORDER::SpawnedStoryCustomer() const {
    return M::LM()->GetSpawned<StoryCustomer>(_actor);
}

Handle<Customer> TimelineEventORDER::SpawnCustomer(const std::string& actorName, engine::Object* actorGO) {
    const Handle<engine::Object> actor = actorGO ? Handle<engine::Object>(actorGO) : CreateUniquelyNamed(actorName);
    if (!actor) return nullptr;
    _timeline->spawnedCustomers.push_back(actor);
    InitActor(*actor, actorName);
    PaintBehindWorkers(*actor);

    const Handle<Customer> customer = Stage::Recast<Customer>(actor);
    customer->SetTimelineId(_customerTimelineId);
    customer->queuedOrdersIndexes = customerQueuedOrdersIndexes;
    customer->GenericName = customerGenericName;
    if (const Handle<engine::Object> parent = M::LM()->customersParent) actor->SetParent(parent);
    return customer;
}

bool TimelineEventORDER::BringCustomerIn(bool alwaysFromEntrance) {
    const bool needsEntrance = alwaysFromEntrance || !_customer->GetNextNode();
    const Handle<CustomerTarget> entrance = SpawnPoint();
    if (!_orderTarget || (needsEntrance && !entrance)) {
        DebugManager::LogTimelineError(_orderTarget ? "ORDER has no spawn point" : "ORDER bad unknown place",
                                       PlaceParams(0).at(kCategory));
        if (_customer->GetObject() != M::LM()->GetSpawnedActor(_actor)) engine::Destroy(_customer->GetObject());
        _customer = nullptr;
        return false;
    }

    if (needsEntrance) Stage::PutOnNode(*_customer, entrance->node);
    _timeline->TryAddActiveCustomer(_customer);
    return true;
}

void TimelineEventORDER::TakeOverCustomer() {
    if (const Handle<TimelineEventORDER> previous = _customer->orderEvent) {
        DebugManager::PromptWarning("Level design issue: customer: " + _customer->Name() +
                                    " got new Order event before previous one was finished");
        previous->RemoveCustomerFromActiveList();
    }
    _customer->orderEvent = this;
}

// In the premium edition a level's first customer decides at a pace of its own, to get the day going.
float TimelineEventORDER::ThinkingTime() const {
    const bool isFirst = !C::IF_ENABLE_FREE_TO_PLAY && M::OM()->orderCount == 0;
    return isFirst ? M::BM()->FirstCustomerThinkTime() : M::BM()->GetThinkingTime(customerGenericName);
}

float TimelineEventORDER::InitialSatisfaction() const {
    return _orderTarget->GetComponent<OrderTargetOccupiable>() ? M::BM()->SatisfactionTable()
                                                               : M::BM()->SatisfactionCash();
}

void TimelineEventORDER::SpawnFollowers() {
    const Handle<CustomerTarget> entrance = SpawnPoint();
    const auto spots = entrance ? entrance->GetFollowerTargets() : std::vector<Handle<FollowerTarget>>();
    for (size_t index = 0; index < _followers.size(); ++index) {
        std::string name = _followers[index];
        Handle<engine::Object> actor = M::LM()->FindObject(name);
        if (!actor) {
            name = M::LM()->GetCustomerLook(_followerGroups[index], name);
            actor = CreateUniquelyNamed(name);
        }
        if (!actor) continue;

        const Handle<Follower> follower = Stage::Recast<Follower>(actor);
        // One that the entrance has no place for starts beside the customer.
        if (!follower->GetNextNode()) {
            Stage::PutOnNode(*follower, index < spots.size() ? spots[index]->node : _customer->GetNextNode());
        }
        follower->customer = _customer;
        InitActor(*actor, name);
        PaintBehindWorkers(*actor);
        _customer->followers.push_back(follower);
    }
}

void TimelineEventORDER::CreateOrders() {
    const std::vector<ItemGroups> sequence = GetOrderSequence();
    for (int index = 0; index < engine::Count(sequence); ++index) {
        const TimelineParams place = PlaceParams(index);
        ApplyDialogueOption(place);

        const std::shared_ptr<Order> order = Order::Create();
        order->customer = _customer;
        order->orderTargetCategory = place.at(kCategory);
        order->orderKeyName = Stage::Param(place, C::KEY_ID);
        order->bubbleType =
            Bubble::GetBubbleTypeFromString(Stage::Param(place, C::ORDER_BUBBLE_TYPE_ID), BubbleType::Hearts);
        order->Populate(sequence[index]);
        if (index == 0) {
            _customer->order = order;
            _customer->GetConsumeAnimations();
            SetCustomerKey(order->orderKeyName);
        }
        _customer->orders.push_back(order);
    }
}

void TimelineEventORDER::ApplyDialogueOption(const TimelineParams& place) {
    if (!place.contains(C::DIALOG_ID)) return;
    if (const std::optional<int> option = engine::ParseInt(place.at(C::DIALOG_ID))) {
        _customer->dialogueOptionIndex = *option;
    } else {
        _customer->useAutoDialog = true;
    }
}

// Each queued row releases one order and those joined to it by "&"; the first row is the customer's own.
void TimelineEventORDER::EnqueueOrder() {
    int position = -1;
    for (const Handle<TimelineEventORDER>& event : GetComponents<TimelineEventORDER>()) {
        if (event->_customerTimelineId != _customerTimelineId) continue;
        position += position < 0 ? 1 : 1 + CountSeparators(event->_order);
        if (event == this) break;
    }
    _timeline->customerQueuedOrderPlayed[_customerTimelineId] = position;
    _timeline->onQueuedEventPlayed.Raise();
}

bool TimelineEventORDER::Skipable() const { return _customer || !finished; }

void TimelineEventORDER::Skip() {
    if (!SpawnedStoryCustomer()) {
        if (_customer) {
            _customer->InstantLeave();
        } else {
            DestroySpawnedActor(_actor);
            std::ranges::for_each(_followers, DestroySpawnedActor);
        }
    }
    ForceFinish();
}

void TimelineEventORDER::OnUpdate() {
    if (!_factory || !started || _customer || !ConditionToPlay()) return;
    _factoryTimer -= engine::Time::Delta();
    if (_factoryTimer >= 0 || _successCount >= _successLimit || _timeline->AllEventsFinished()) return;
    _factoryTimer = M::BM()->SimpleServiceRenewDelay();
    Play();
}

Handle<OrderTarget> TimelineEventORDER::GetOrderTarget(const std::string& orderTargetCategory, int groupSize) {
    if (!_customer && !_customerTimelineId.empty()) FindCustomerByTimelineId();
    if (const Handle<OrderTarget> named = Timeline::FindOfName<OrderTarget>(orderTargetCategory)) return named;

    const Handle<OrderTarget> target = ChooseOrderTarget(orderTargetCategory, groupSize, _customer);
    if (!target) {
        DebugManager::Log("Target is null.");
    } else if (!target->GetFreeQueueTarget(true)) {
        target->ClearQueueTarget(target->GetLastQueueTarget(), target->despawnPoint);
    }
    return target;
}

void TimelineEventORDER::FindCustomerByTimelineId() {
    for (const Handle<engine::Object>& object : _timeline->spawnedCustomers) {
        const Handle<Customer> customer = object ? object->GetComponent<Customer>() : nullptr;
        if (!customer || customer->TimelineId != _customerTimelineId) continue;
        _customer = customer;
        return;
    }
}

Handle<CustomerTarget> TimelineEventORDER::SpawnPoint() const {
    return _orderTarget && _orderTarget->spawnPoint ? _orderTarget->spawnPoint : M::LM()->globalSpawn;
}

void TimelineEventORDER::SetCustomerKey(const std::string& keyName) {
    if (keyName.empty() || !_customer) return;
    const Handle<engine::Object> object = M::LM()->FindObject(keyName);
    if (const Handle<Item> key = object ? object->GetComponent<Item>() : nullptr) {
        _customer->key = key;
    } else {
        DebugManager::PromptWarning("Could not set key: " + keyName +
                                    (object ? ". The object is not an Item." : ". The object is not in the scene."));
    }
}

void TimelineEventORDER::RemoveCustomerFromActiveList() {
    if (_timeline) _timeline->RemoveActiveCustomer(_customer);
}

bool TimelineEventORDER::Renewable() const { return _renewable && _timeline && !_timeline->AllEventsFinished(); }

void TimelineEventORDER::Success() {
    ++_successCount;
    _renewable = _renewable && _successCount < _successLimit;
}

void TimelineEventORDER::IncreaseSuccessLimit() {
    ++_successLimit;
    DebugManager::Log("Increase");
}

void TimelineEventSIMPLESERVICE::Play() {
    started = true;
    const TimelineParams place = PlaceParams(0);
    afterServiceOrderTarget =
        place.contains(C::TARGET_ID) ? GetOrderTarget(place.at(C::TARGET_ID), _groupSize) : nullptr;
    _orderTarget = GetOrderTarget(place.at(kCategory), _groupSize);

    AcquireCustomer();
    if (_customer && _customer->order && !_customer->order->Complete()) {
        DebugManager::LogTimelineError("Running another Order while previous will fail", _customer->Name());
        Skip();
    }
    if (_customer && BringCustomerIn(!SpawnedStoryCustomer())) BeginService(place);
    Finish();
}

void TimelineEventSIMPLESERVICE::BeginService(const TimelineParams& place) {
    SetCustomerKey(Stage::Param(place, C::KEY_ID));
    _customer->Init(InitialSatisfaction());
    _customer->orderEvent = this;
    ApplyDialogueOption(place);
    _customer->satisfactionDropSpeed = M::BM()->GetValue("simpleServiceDropSpeed", _orderTarget->Name());
    _customer->thinkingTime = M::BM()->GetValue("simpleServiceThinkTime", _orderTarget->GetObject());
    _customer->ignoreHint = _ignoreHint;
    _customer->GoToOrderPoint(_orderTarget, true);

    const std::shared_ptr<Order> order = _customer->order = Order::Create();
    order->customer = _customer;
    for (const std::string& group : _order) {
        if (const Handle<Item> item = M::LM()->GetOrderItem(group)) {
            order->AddItem(item);
        } else {
            DebugManager::LogTimelineError("Item not available", group);
        }
    }
}
