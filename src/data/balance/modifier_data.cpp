/*
 * Turns a parameter into its enumerator's name; the range check names the first and last
 * enumerators, so adding one at either end means moving it.
 */
#include "data/balance/modifier_data.h"

std::string ModifierData::GetParameterStringValue(Parameter parameterEnum) {
    const bool hasName = parameterEnum >= Parameter::spawnActive && parameterEnum <= Parameter::restockInitialCount;
    return hasName ? engine::EnumName(parameterEnum) : std::string();
}
