// What the player's upgrades change in a level.

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_manager.h"
#include "data/tables/upgrades_sheet.h"
#include "debug/debug_manager.h"
#include "economy/upgrades/upgrade_data.h"
#include "economy/upgrades/visual_upgrades.h"
#include "level/flow/level_manager.h"
#include "level/flow/location_root.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/stations/checkout_register.h"
#include "profile/player_profile.h"

namespace {

// One parameter of an upgrade level, resolved into the three values that the balance manager's
// modifier calls take.
struct Modifier {
    std::string name;
    float power;
    bool isMultiplier;
};

// Pairs each parameter with its number in the balance sheet by position: parameter 0 takes value
// 0, parameter 1 takes value 1. The result may be shorter than the parameter list, so an index
// into it says nothing about the parameter's position.
std::vector<Modifier> ModifiersOf(const std::string& upgradeId, const UpgradeLevelData& level, int levelNumber) {
    std::vector<Modifier> modifiers;
    const std::vector<UpgradeLevelData::ParameterType>& parameters = level.Parameters();
    for (int index = 0; index < engine::Count(parameters); ++index) {
        const UpgradeLevelData::ParameterType& entry = parameters[index];
        std::string name = ModifierData::GetParameterStringValue(entry.Parameter());
        // An unknown parameter is dropped, but the index still moves on. With three parameters of
        // which the second is unknown, the third still reads value 2 and not value 1.
        if (name.empty()) {
            DebugManager::LogError(fmt::format("({}) Upgrade couldn't recognise parameter {}", upgradeId,
                                               static_cast<int>(entry.Parameter())));
            continue;
        }
        modifiers.push_back(
            {std::move(name), LevelManager::GetUpgradePower(upgradeId, levelNumber, index), entry.IsMultiplier()});
    }
    return modifiers;
}

/// A checkout line shares its parent with its waiting places.
std::vector<Handle<QueueTarget>> PlacesOfLine(const QueueTarget& line) {
    const Handle<engine::Object> parent = line.GetObject()->Parent();
    return (parent ? parent.Get() : line.GetObject())->GetComponentsInChildren<QueueTarget>();
}

}  // namespace

// Each upgrade goes through two independent steps: its modifiers are added to the balance, then
// its look is shown. The stockers are set up before the loop, so their initial counts are read
// before this call adds any modifier.
void LevelManager::ApplyUpgrades(const Upgrades& upgrades) {
    BeforeUpgradesSetup();
    for (const auto& [uniqueId, level] : upgrades) {
        const UpgradesSheetData* row = M::MM()->UpgradesSheet()->GetUpgradeSheetData(uniqueId);
        const std::shared_ptr<UpgradeData> data = PlayerProfile::GetUpgradeData(uniqueId);
        // Upgrades without a sheet row or without data are passed over, as are those that belong
        // to another location.
        if (!row || !data || engine::ParseInt(row->locationNumber) != M::MM()->LocationNo()) continue;

        // The block on premium counts only while free to play is off. It holds back the modifiers
        // alone, as the visuals below are shown either way.
        const bool takesEffect = C::IF_ENABLE_FREE_TO_PLAY || !data->BlockOnPremium();
        // The level is a zero-based index into the upgrade's levels. One outside the list adds no
        // modifiers.
        if (takesEffect && engine::IsIndexOf(data->levels, level)) {
            const std::vector<std::string> affectedObjects = row->GetAffectedObjects(level);
            // An empty list means that the upgrade applies to every object, not to none.
            if (affectedObjects.empty()) {
                ApplyUpgradeToAllObjects(*row, data->levels[level], level);
            } else {
                ApplyUpgradeWithSpecifiedObjects(*row, data->levels[level], level, affectedObjects);
            }
        }
        ShowVisualUpgrades(uniqueId, level);
    }
}

// Puts each stocker that has a restocker upgrade for this level into its starting state: an
// increment of 1, a count from the balance and no automatic restock. Other stockers keep their own
// settings.
void LevelManager::BeforeUpgradesSetup() {
    if (!root) return;
    for (const Handle<engine::Object>& object : root->objectsWithUpgrades) {
        const Handle<Stocker> stocker = object ? object->GetComponent<Stocker>() : nullptr;
        if (!stocker) continue;
        if (!M::MM()->UpgradesSheet()->UpgradeExists(Parameter::restockerIncrement, object->Name(), _levelID)) continue;

        // The cast drops the fraction, so a balance value of 2.9 gives 2. The same number serves
        // as the current and the initial count.
        const int initialCount = static_cast<int>(M::BM()->GetValue("upgradableStockerInitialCount", object->Name()));
        stocker->incrementValue = 1;
        stocker->SetCounter(initialCount);
        stocker->SetInitialCount(initialCount);
        stocker->SetAutoScheduleRestock(false);
    }
}

// Adds the modifiers under a separate name for each affected object, so two objects with two
// parameters give four entries.
void LevelManager::ApplyUpgradeWithSpecifiedObjects(const UpgradesSheetData& upgradeSheetData,
                                                    const UpgradeLevelData& upgradeLevelData, int levelNumber,
                                                    const std::vector<std::string>& affectedObjects) {
    if (!root) return;
    for (const std::string& objectName : affectedObjects) {
        const auto bearsName = [&](const auto& object) { return object && object->Name() == objectName; };
        // A name that the root does not list among its upgradable objects gets no modifier and no
        // log entry.
        if (std::ranges::none_of(root->objectsWithUpgrades, bearsName)) continue;
        for (const Modifier& modifier : ModifiersOf(upgradeSheetData.upgradeId, upgradeLevelData, levelNumber)) {
            M::BM()->AddObjectModifier(BalanceManager::GetModifierName(modifier.name, objectName), modifier.power,
                                       modifier.isMultiplier);
        }
    }
}

// Needs no location root, unlike the variant for named objects, since it looks up no object.
void LevelManager::ApplyUpgradeToAllObjects(const UpgradesSheetData& upgradeSheetData,
                                            const UpgradeLevelData& upgradeLevel, int levelNumber) {
    for (const Modifier& modifier : ModifiersOf(upgradeSheetData.upgradeId, upgradeLevel, levelNumber)) {
        M::BM()->AddModifierToAllObjects(modifier.name, modifier.power, modifier.isMultiplier);
    }
}

// Gives 0 both when the sheet has no value at this position and when the value is not a number.
// Only the second case is logged.
float LevelManager::GetUpgradePower(const std::string& upgradeId, int upgradeLevelNumber, int parameterNumber) {
    const std::vector<std::string> values =
        M::MM()->UpgradesBalanceSheet()->GetUpgradeValuesForLevel(upgradeId, upgradeLevelNumber);
    if (!engine::IsIndexOf(values, parameterNumber)) return 0;

    const std::string& value = values[parameterNumber];
    // Commas are read as grouping marks and not as decimal points, so a fraction has to be written
    // with a point.
    const std::optional<float> power = engine::ParseFloat(value, engine::Comma::Grouping);
    if (!power) {
        DebugManager::LogError(
            fmt::format("Couldn't parse upgrade value from Balance Sheet of upgrade {} ({}) .", upgradeId, value));
    }
    return power.value_or(0);
}

void LevelManager::ShowVisualUpgrades(const std::string& upgradeUniqueId, int level) {
    if (!root) return;
    for (const Handle<VisualUpgrades>& visual : root->objectsWithVisualUpgrades) {
        if (!visual || visual->UpgradeUniqueId() != upgradeUniqueId) continue;
        if (!C::IF_ENABLE_FREE_TO_PLAY) {
            // The premium level counts from 1 and the sprites from 0, so 3 becomes 2. A 0 becomes
            // -1, which skips the sprite lookup and then fails the check before Apply, leaving the
            // visual as it is.
            const int premiumLevel = visual->LevelToShowOnPremium() - 1;
            if (premiumLevel == -1 || !visual->GetSpritesForLevel(premiumLevel).empty()) level = premiumLevel;
        }
        if (level >= 0) visual->Apply(level);
    }
}

// Closes a line in two stages: the places of the other lines stop leading to its places, then the
// desk stops leading to the line itself. The line must not be null, and the checkout register must
// have an order target, as both are used unchecked.
void LevelManager::DisableCheckoutLine(OrderTarget* line) {
    const Handle<OrderTarget> desk = CheckoutRegister()->GetComponent<OrderTarget>();
    const std::vector<Handle<QueueTarget>> closedPlaces = PlacesOfLine(*line);
    // Looping over a snapshot keeps the iteration valid even if the desk's list changes meanwhile.
    // The closing line is still in that list here, hence the check that skips it.
    for (const Handle<QueueTarget>& otherLine : engine::Snapshot(desk->queueTargets)) {
        if (!otherLine || otherLine == line) continue;
        for (const Handle<QueueTarget>& place : PlacesOfLine(*otherLine)) {
            // Each remaining place is cut off from each closed one: three places against two
            // closed ones make six calls.
            for (const Handle<QueueTarget>& closed : closedPlaces) place->DisableQueueToThisTarget(closed);
        }
    }
    desk->DisableQueueToThisTarget(line);
}

void LevelManager::DisableOrderTargetSlots(OrderTargetSlot* slot) { slot->SetActive(false); }
