/*
 * Ties the configuration's members to the field names under which the engine sees them.
 */
#include "data/balance/balance_config.h"

#include "economy/boosters/booster_data.h"
#include "economy/upgrades/upgrade_data.h"
#include "goals/daily/daily_task.h"

void BalanceConfig::Describe(engine::Fields& fields) {
    // A field's name is its member's name without the leading underscore; `possibleUpgrades` has
    // none to drop. A new member needs a line here too, or it keeps the default from the header.
    fields("workTime", _workTime);
    fields("serveTime", _serveTime);
    fields("serveWithTextTime", _serveWithTextTime);
    fields("checkoutTime", _checkoutTime);
    fields("storyCustomerTableEatTime", _storyCustomerTableEatTime);
    fields("boatAwayTime", _boatAwayTime);
    fields("afterConsumeAnimationTime", _afterConsumeAnimationTime);
    fields("firstCustomerThinkTime", _firstCustomerThinkTime);
    fields("simpleServiceRenewDelay", _simpleServiceRenewDelay);
    fields("serviceConsumeTime", _serviceConsumeTime);
    fields("orderBubbleCheckTime", _orderBubbleCheckTime);
    fields("boosterData", _boosterData);
    fields("dailyTasks", _dailyTasks);
    fields("possibleUpgrades", possibleUpgrades);
}
