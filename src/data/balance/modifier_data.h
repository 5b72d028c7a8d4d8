#pragma once

#include "engine/engine.h"

/// The gameplay parameters that boosters and upgrades change.
enum class Parameter {
    spawnActive,
    satisfactionDropFrozen,
    progressSpeed,
    cleaningTime,
    gameplaySpeed,
    satisfactionDropSpeed,
    simpleServiceDropSpeed,
    addHart,
    freeze,
    nextLevel,
    cookingTime,
    cookerDoneTime,
    checkoutCoinMultiplier,
    restockerIncrement,
    tipForOrder,
    unlockOrderTarget,
    extraTipForItem,
    addInventorySlots,
    restockExtraCapacity,
    cleanAll,
    restockInitialCount,
};

/// What boosters and upgrade levels have in common: they change parameters.
class ModifierData {
public:
    virtual ~ModifierData() = default;

    virtual bool HasParam(Parameter parameterEnum) const = 0;

    /// The name under which the balance manager knows the parameter; empty for a number that has none.
    static std::string GetParameterStringValue(Parameter parameterEnum);
};
