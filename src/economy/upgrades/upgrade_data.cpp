/*
 * Binds the upgrade definitions to their stored fields and answers whether one level, or any level
 * of an upgrade, changes a given parameter.
 */
#include "economy/upgrades/upgrade_data.h"

void UpgradeLevelData::ParameterType::Describe(engine::Fields& fields) {
    fields("parameter", parameter);
    fields("isMultiplier", isMultiplier);
}

void UpgradeLevelData::Describe(engine::Fields& fields) { fields("parameters", parameters); }

bool UpgradeLevelData::HasParam(Parameter parameterEnum) const {
    // Matches on the parameter alone, whether its value adds or multiplies; an empty list gives
    // false.
    return std::ranges::count(parameters, parameterEnum, &ParameterType::Parameter) > 0;
}

void UpgradeData::Describe(engine::Fields& fields) {
    fields("id", id);
    fields("blockOnPremium", blockOnPremium);
    fields("levels", levels);
}

bool UpgradeData::AnyLevelHasParam(Parameter param) const {
    return std::ranges::any_of(levels, [param](const UpgradeLevelData& level) { return level.HasParam(param); });
}
