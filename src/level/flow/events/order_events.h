#pragma once

#include "engine/engine.h"

#include "core/c.h"
#include "data/tables/timeline_sheet.h"
#include "level/flow/timeline/timeline_event.h"

class Customer;
class CustomerTarget;
class OrderTarget;
class StoryCustomer;
class Timeline;

/// Sends a customer, with its followers, to an order target with a sequence of orders. The event finishes at once,
/// and the customer comes back to it for each further target and to renew its order.
class TimelineEventORDER : public TimelineEvent {
public:
    /// Names of item groups; in a whole sequence, "&" separates the orders.
    using ItemGroups = std::deque<std::string>;

    // Building
    void Init(const std::string& actorName, const std::string& place, std::vector<std::string> followers,
              ItemGroups order, const std::string& text, const std::string& customerTimelineId);
    /// Appends the row as a further order.
    void Extend(const TimelineSheet::Row& row);
    const std::string& CustomerTimelineId() const { return _customerTimelineId; }
    /// The event only releases a further order of a customer that another row sent.
    bool IsQueuedOrder() const { return !_customerTimelineId.empty() && _actor.empty(); }

    bool Skipable() const override;
    void Play() override;
    void Skip() override;
    void OnUpdate() override;

    // For the customer and its orders
    /// The best target of a category, or the one of that name. It makes room when that target's queue is full.
    Handle<OrderTarget> GetOrderTarget(const std::string& orderTargetCategory, int groupSize);
    Handle<CustomerTarget> SpawnPoint() const;
    void SetCustomerKey(const std::string& keyName);
    void RemoveCustomerFromActiveList();

    // Renewal
    bool Renewable() const;
    /// Counts a completed order.
    void Success();
    /// What a renewed order asks for.
    ItemGroups GetOrderFromSequence() const;
    void IncreaseSuccessLimit();
    void DecreaseSuccessLimit() { --_successLimit; }

    std::string customerGenericName;
    /// The positions in the sequence that wait for a queued order row.
    std::vector<int> customerQueuedOrdersIndexes;

protected:
    /// Makes a customer of the object, or of a new copy of the actor's template. Empty when there is neither.
    virtual Handle<Customer> SpawnCustomer(const std::string& actorName, engine::Object* actorGO);
    /// The parameters of the place of that order; the last place serves the orders beyond it.
    TimelineParams PlaceParams(int orderIndex) const;
    Handle<StoryCustomer> SpawnedStoryCustomer() const;
    /// Sets `_customer`: the story customer, the spawned actor or a new one.
    void AcquireCustomer();
    /// Makes the timeline wait for the customer, who starts at the entrance unless it is on the paths already.
    /// With nowhere to go it is reported and dropped, and the result is false.
    bool BringCustomerIn(bool alwaysFromEntrance);
    void ApplyDialogueOption(const TimelineParams& place);
    float InitialSatisfaction() const;

    std::string _actor;
    ItemGroups _order;
    int _groupSize = 1;
    bool _ignoreHint = false;
    Handle<Customer> _customer;
    Handle<OrderTarget> _orderTarget;
    Handle<Timeline> _timeline;

private:
    void ReadRepetition();
    std::vector<ItemGroups> GetOrderSequence() const;
    void EnqueueOrder();
    void SendCustomer();
    void TakeOverCustomer();
    void SpawnFollowers();
    void CreateOrders();
    float ThinkingTime() const;
    void FindCustomerByTimelineId();

    std::vector<std::string> _placeArray;
    /// The group that the customer was drawn from, and those of its followers, for the looks they come in.
    std::string _group;
    std::vector<std::string> _followerGroups;
    std::vector<std::string> _followers;
    std::string _customerTimelineId;
    bool _renewable = false;
    bool _factory = false;
    float _factoryTimer = 0;
    int _successLimit = 0;
    int _successCount = 0;
};

/// Sends a customer to a simple-service point for one order.
class TimelineEventSIMPLESERVICE : public TimelineEventORDER {
public:
    void Play() override;

    /// Where the customer goes after the service, if anywhere.
    Handle<OrderTarget> afterServiceOrderTarget;

private:
    void BeginService(const TimelineParams& place);
};
