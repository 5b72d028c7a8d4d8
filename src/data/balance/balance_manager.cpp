/*
 * Builds the numbers that a level runs on and answers queries for them with modifiers applied.
 * `Init` puts the working values back to the authored ones, then fills in the master values, the
 * configuration's times and the balance table's cells. `SetModifiers` adds level modifiers
 * straight into those values, whereas modifiers for one object or for all objects are kept apart
 * and worked in by `GetValue` at each query. `Init` clears every modifier, so they must be
 * registered after it.
 */
#include "data/balance/balance_manager.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_config.h"
#include "data/config/config_manager.h"
#include "data/tables/balance_sheet.h"
#include "data/tables/chance_sheet.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_data.h"
#include "profile/player_profile.h"

namespace {

// Each of these must be both a name in `TuningValues` and a row of the balance table to be read;
// otherwise `SetParameter` leaves the value alone.
constexpr const char* kValuesByDifficulty[] = {"satisfactionTable",      "satisfactionCash", "satisfactionDropSpeed",
                                               "simpleServiceDropSpeed", "critterShowTime",  "critterHideTime"};

// Picks the column to read. With free to play on, the difficulty plays no part, and an empty cell
// falls back to medium with an error logged. With it off, any difficulty other than easy or hard
// reads medium.
const std::string& CellInUse(const BalanceSheetData& row, int difficulty) {
    if (!C::IF_ENABLE_FREE_TO_PLAY) {
        if (difficulty == C::EASY_DIFFICULTY) return row.easy;
        return difficulty == C::HARD_DIFFICULTY ? row.hard : row.medium;
    }
    if (!row.f2p.empty()) return row.f2p;
    DebugManager::LogError(
        "Couldn't read F2P parameter " + row.parameter +
        " value from BalanceSheet. Does BalanceSheet have a #f2p column? Using value from #medium instead.");
    return row.medium;
}

}  // namespace

void BalanceManager::Init() {
    _initialized = true;
    _difficulty = M::PP()->GetCurrentDifficulty();
    // May be null; `SetParameter` then does nothing and the authored numbers stand.
    _balanceSheet = M::MM()->BalanceSheet();
    _levelModifiers.clear();
    _allObjectsModifiers.clear();
    _multipliers.clear();

    // The last level's modifiers were added to the values themselves.
    _values = _authored;
    const MasterValuesSheet& master = *M::MM()->MasterValuesSheet();
    ReadBonuses(master);
    // Without a configuration the master values read in `ReadTimes` are skipped as well, so think,
    // eating and cleaning times stay as authored.
    if (M::CFG()->balanceConfig) ReadTimes(master);
    for (const char* name : kValuesByDifficulty) SetParameter(name);
}

void BalanceManager::ReadBonuses(const MasterValuesSheet& master) {
    _values.critterBonus = master.GetValue("critterBonus");
    _values.allCleanBonus = master.GetValue("allCleanBonus");
    _values.cashComboBonus = master.GetValue("cashComboBonus");
    _values.quickServiceBonus = master.GetValue("quickServiceBonus");
    _values.fullOrderBonus = master.GetValue("fullOrderBonus");
    _values.multiOrderBonus = master.GetValue("multiOrderBonus");
    _values.seriesBonusBase = master.GetValue("inARowBonusBase");
    _values.seriesBonusIncrement = master.GetValue("inARowBonusIncrement");
}

void BalanceManager::ReadTimes(const MasterValuesSheet& master) {
    _values.thinkTime = master.GetValue("thinkTime");
    // The sheet has names of its own for some values: "customerEatTime" feeds `tableEatTime`, and
    // "operativeCleanTime" feeds `cleaningTime`.
    _values.tableEatTime = master.GetValue("customerEatTime");
    _values.cleaningTime = master.GetValue("operativeCleanTime");
    _values.upgradableStockerInitialCount = master.GetValue("upgradableStockerInitialCount");
    _values.actionOperativeWorkTime = master.GetValue("actionOperativeWorkTime");
    _values.actionOperativePostWorkTime = master.GetValue("actionOperativePostWorkTime");

    const BalanceConfig& config = *M::CFG()->balanceConfig;
    _values.workTime = config.WorkTime();
    _values.serveTime = config.ServeTime();
    _values.afterConsumeAnimationTime = config.AfterConsumeAnimationTime();
    _values.serveWithTextTime = config.ServeWithTextTime();
    _values.boatAwayTime = config.BoatAwayTime();
    _values.storyCustomerTableEatTime = config.StoryCustomerTableEatTime();
    _values.checkoutTime = config.CheckoutTime();
    _values.firstCustomerThinkTime = config.FirstCustomerThinkTime();
    _values.simpleServiceRenewDelay = config.SimpleServiceRenewDelay();
    _values.serviceConsumeTime = config.ServiceConsumeTime();
}

// Overwrites the value, dropping any modifier added to it before. When the cell is not a number,
// the last number read for that name is used: after a 3, an unreadable cell gives 3 again. If none
// was ever read, the value stays as it is.
void BalanceManager::SetParameter(const std::string& name) {
    float* value = _values.Find(name);
    const BalanceSheetData* row = _balanceSheet ? _balanceSheet->rows.Find(name) : nullptr;
    if (!value || !row) return;
    const std::string& cell = CellInUse(*row, _difficulty);
    if (const std::optional<float> number = engine::ParseFloat(cell)) {
        _lastFromTable[name] = *number;
    } else {
        _balanceSheet->LogSheetError("Not a number for " + name, cell);
    }
    *value = _lastFromTable.ValueOr(name, *value);
}

void BalanceManager::SetModifiers(const Modifiers& levelModifiers) {
    // Replaces the whole map, which `AddObjectModifier` also writes to, so object modifiers must
    // be added after this call.
    _levelModifiers = levelModifiers;
    for (const auto& [name, amount] : _levelModifiers) {
        // Going back to the table first keeps repeated calls from piling up: with a cell of 2 and
        // an amount of 0.5, the value is 2.5 after each call.
        SetParameter(name);
        // A name with "@" and an object matches no tuning value, so its amount just stays in the
        // map for `GetValue`.
        if (float* value = _values.Find(name)) *value += amount;
    }
}

// `name` must be the full key from `GetModifierName`, since `GetValue` looks it up in that form.
// One call with `isMultiplier` makes the whole sum under that name a multiplier until the next
// `Init`.
void BalanceManager::AddObjectModifier(const std::string& name, float value, bool isMultiplier) {
    _levelModifiers[name] += value;
    if (isMultiplier) _multipliers.insert(name);
}

// Here `name` is the bare parameter without "@", which keeps it apart from the object keys in the
// shared `_multipliers`.
void BalanceManager::AddModifierToAllObjects(const std::string& name, float value, bool isMultiplier) {
    _allObjectsModifiers[name] += value;
    if (isMultiplier) _multipliers.insert(name);
}

// An empty object name asks about the modifiers for all objects. With a name, only that object's
// own entry counts, even if one for all objects exists.
bool BalanceManager::UpgradeModifierExists(Parameter parameter, const std::string& objectName) const {
    const std::string name = ModifierData::GetParameterStringValue(parameter);
    return objectName.empty() ? _allObjectsModifiers.contains(name)
                              : _levelModifiers.contains(GetModifierName(name, objectName));
}

// Amounts that add go in before any multiplying. From a base of 10, adding 2 for all objects and
// multiplying by 1.5 for this one gives (10 + 2) * 1.5 = 18.
float BalanceManager::GetValue(const std::string& paramName, const std::string& objectName,
                               std::optional<float> modifiedValue) const {
    const std::string key = GetModifierName(paramName, objectName);
    const float forAll = _allObjectsModifiers.ValueOr(paramName, 0);
    const float forObject = _levelModifiers.ValueOr(key, 0);
    const bool allMultiplies = _multipliers.contains(paramName);
    const bool objectMultiplies = _multipliers.contains(key);

    const float* tuned = _values.Find(paramName);
    // A parameter that is no tuning value, such as "tipForOrder", starts from 0 and so yields just
    // its added amounts, unless the caller passes a base.
    float value = modifiedValue.value_or(tuned ? *tuned : 0);
    if (!allMultiplies) value += forAll;
    if (!objectMultiplies) value += forObject;
    // A multiplier for all objects hides the object's own.
    if (allMultiplies) return value * forAll;
    return objectMultiplies ? value * forObject : value;
}

float BalanceManager::GetValue(const std::string& paramName, const engine::Object* go) const {
    return GetValue(paramName, go->Name());
}

// Needs `balanceConfig` to be set. Null entries are passed over, and the first booster with the id
// wins.
std::shared_ptr<BoosterData> BalanceManager::GetBoosterDataById(const std::string& boosterId) const {
    for (const std::shared_ptr<BoosterData>& booster : M::CFG()->balanceConfig->BoosterData()) {
        if (booster && booster->Id() == boosterId) return booster;
    }
    return nullptr;
}

// A number from the customers table is returned as it stands, so level modifiers on
// `satisfactionDropSpeed` reach only the customers without one.
float BalanceManager::GetSatisfactionDropSpeed(const std::string& customerGenericName) const {
    const auto& customers = M::MM()->CustomerSheet();
    float speed = 0;
    return customers && customers->TryGetSatisfactionDropSpeed(customerGenericName, speed) ? speed
                                                                                           : SatisfactionDropSpeed();
}

// Falls back in the same way, to the level's general think time, when there is no table or it has
// no time for this customer.
float BalanceManager::GetThinkingTime(const std::string& customerGenericName) const {
    const auto& customers = M::MM()->CustomerSheet();
    float time = 0;
    return customers && customers->TryGetThinkingTime(customerGenericName, time) ? time : ThinkTime();
}
