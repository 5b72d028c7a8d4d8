/*
 * Holds the configured times and lists behind read-only getters. `BalanceManager::Init` copies
 * most of the times into its own tuning values, so a change made here during a level does not
 * reach those copies until the next `Init`.
 */
#pragma once

#include "engine/engine.h"

// Declarations are enough for lists of shared pointers; code that looks inside an element must
// include its header.
class BoosterData;
class DailyTaskData;
class UpgradeData;

/// The times, in seconds, that hold on every difficulty, and the upgrades, boosters and daily tasks that exist.
class BalanceConfig : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    float WorkTime() const { return _workTime; }
    float ServeTime() const { return _serveTime; }
    float ServeWithTextTime() const { return _serveWithTextTime; }
    float CheckoutTime() const { return _checkoutTime; }
    float StoryCustomerTableEatTime() const { return _storyCustomerTableEatTime; }
    float BoatAwayTime() const { return _boatAwayTime; }
    float AfterConsumeAnimationTime() const { return _afterConsumeAnimationTime; }
    float FirstCustomerThinkTime() const { return _firstCustomerThinkTime; }
    float SimpleServiceRenewDelay() const { return _simpleServiceRenewDelay; }
    float ServiceConsumeTime() const { return _serviceConsumeTime; }
    // `BalanceManager::ReadTimes` does not copy this time with the others, so it has to be read
    // from here.
    float OrderBubbleCheckTime() const { return _orderBubbleCheckTime; }

    const std::vector<std::shared_ptr<UpgradeData>>& PossibleUpgrades() const { return possibleUpgrades; }
    // Inside the class the plain name means this getter, so the type needs the leading `::`. An
    // entry may be null: `GetBoosterDataById` checks for that.
    const std::vector<std::shared_ptr<::BoosterData>>& BoosterData() const { return _boosterData; }
    const std::vector<std::shared_ptr<DailyTaskData>>& DailyTasks() const { return _dailyTasks; }

    std::vector<std::shared_ptr<UpgradeData>> possibleUpgrades;

private:
    float _workTime = 0;
    float _serveTime = 0;
    float _serveWithTextTime = 0;
    float _checkoutTime = 0;
    float _storyCustomerTableEatTime = 0;
    float _boatAwayTime = 0;
    // Starts at 2 seconds rather than 0, which holds unless the field is set to something else.
    float _afterConsumeAnimationTime = 2;
    float _firstCustomerThinkTime = 0;
    float _simpleServiceRenewDelay = 0;
    float _serviceConsumeTime = 0;
    float _orderBubbleCheckTime = 0.25f;
    std::vector<std::shared_ptr<::BoosterData>> _boosterData;
    std::vector<std::shared_ptr<DailyTaskData>> _dailyTasks;
};
