#pragma once

#include "engine/engine.h"

#include "data/balance/modifier_data.h"
#include "data/balance/tuning_values.h"

class BalanceSheet;
class BoosterData;
class MasterValuesSheet;

/// The running level's tuning values, with the level's modifiers and the player's upgrades on top.
/// A modifier is named after a value or parameter, followed by "@" and an object's name if it is for one object.
class BalanceManager : public engine::Component {
public:
    using Modifiers = engine::OrderedMap<std::string, float>;

    void Describe(engine::Fields& fields) override { _authored.Describe(fields); }

    /// Starts afresh for a level, from the scene's numbers, the configuration and the tables.
    void Init();
    bool Initialized() const { return _initialized; }
    int GetLevelCurrentDifficulty() const { return _difficulty; }

    // Modifiers. Amounts of one name add up, multipliers too.
    void SetModifiers(const Modifiers& levelModifiers);
    void AddObjectModifier(const std::string& name, float value, bool isMultiplier);
    void AddModifierToAllObjects(const std::string& name, float value, bool isMultiplier);
    bool UpgradeModifierExists(Parameter parameter, const std::string& objectName) const;
    static std::string GetModifierName(const std::string& param, const std::string& obj) { return param + "@" + obj; }

    /// A value with the modifiers for that object applied. `modifiedValue` replaces the tuning value as the base.
    float GetValue(const std::string& paramName, const std::string& objectName,
                   std::optional<float> modifiedValue = {}) const;
    float GetValue(const std::string& paramName, const engine::Object* go) const;

    std::shared_ptr<BoosterData> GetBoosterDataById(const std::string& boosterId) const;

    // A kind of customer may have numbers of its own in the customers table.
    float GetSatisfactionDropSpeed() const { return _values.satisfactionDropSpeed; }
    float GetSatisfactionDropSpeed(const std::string& customerGenericName) const;
    float GetThinkingTime(const std::string& customerGenericName) const;

    // The tuning values
    float HappyTreshold() const { return _values.happyTreshold; }
    float NeutralTreshold() const { return _values.neutralTreshold; }
    float AnnoyedTreshold() const { return _values.annoyedTreshold; }
    float FullOrderBonus() const { return _values.fullOrderBonus; }
    float QuickServiceBonus() const { return _values.quickServiceBonus; }
    float QuickServiceTime() const { return _values.quickServiceTime; }
    float CritterBonus() const { return _values.critterBonus; }
    float SeriesBonusBase() const { return _values.seriesBonusBase; }
    float SeriesBonusIncrement() const { return _values.seriesBonusIncrement; }
    float CashComboBonus() const { return _values.cashComboBonus; }
    float AllCleanBonus() const { return _values.allCleanBonus; }
    float MultiOrderBonus() const { return _values.multiOrderBonus; }
    float ScorePerHeart() const { return _values.scorePerHeart; }
    float ScorePerItem() const { return _values.scorePerItem; }
    float ScorePerClean() const { return _values.scorePerClean; }
    float OrderSequenceScoreMultiplierIncrement() const { return _values.orderSequenceScoreMultiplierIncrement; }
    float IdleMinTime() const { return _values.idleMinTime; }
    float IdleMaxTime() const { return _values.idleMaxTime; }
    float CleaningTime() const { return _values.cleaningTime; }
    float WorkTime() const { return _values.workTime; }
    float ServeTime() const { return _values.serveTime; }
    float ServeWithTextTime() const { return _values.serveWithTextTime; }
    float TableEatTime() const { return _values.tableEatTime; }
    float AfterConsumeAmimationTime() const { return _values.afterConsumeAnimationTime; }
    float ThinkTime() const { return _values.thinkTime; }
    float ActionOperativeWorkTime() const { return _values.actionOperativeWorkTime; }
    float ActionOperativePostWorkTime() const { return _values.actionOperativePostWorkTime; }
    float BoatAwayTime() const { return _values.boatAwayTime; }
    float StoryCustomerTableEatTime() const { return _values.storyCustomerTableEatTime; }
    float CheckoutTime() const { return _values.checkoutTime; }
    float FirstCustomerThinkTime() const { return _values.firstCustomerThinkTime; }
    float SimpleServiceRenewDelay() const { return _values.simpleServiceRenewDelay; }
    float ServiceConsumeTime() const { return _values.serviceConsumeTime; }
    float UpgradableStockerInitialCount() const { return _values.upgradableStockerInitialCount; }
    float SatisfactionTable() const { return _values.satisfactionTable; }
    float SatisfactionCash() const { return _values.satisfactionCash; }
    float SatisfactionDropSpeed() const { return _values.satisfactionDropSpeed; }
    float SimpleServiceDropSpeed() const { return _values.simpleServiceDropSpeed; }
    float CritterShowTime() const { return _values.critterShowTime; }
    float CritterHideTime() const { return _values.critterHideTime; }
    float SimpleServiceBubbleDropSpeed() const { return _values.simpleServiceBubbleDropSpeed; }

private:
    void OnCreate() override { _values = _authored; }

    void ReadBonuses(const MasterValuesSheet& master);
    void ReadTimes(const MasterValuesSheet& master);
    /// Takes a tuning value from its row of the balance table, if it has one.
    void SetParameter(const std::string& name);

    TuningValues _authored;
    TuningValues _values;
    std::shared_ptr<BalanceSheet> _balanceSheet;
    /// Stands in when a cell of the table is not a number.
    Modifiers _lastFromTable;
    int _difficulty = 0;
    bool _initialized = false;

    Modifiers _levelModifiers;
    Modifiers _allObjectsModifiers;
    std::set<std::string> _multipliers;
};
