/*
 * Maps a booster's stored fields to its members and answers two questions about it: whether it
 * changes a given parameter, and whether the player's progress has unlocked it.
 */
#include "economy/boosters/booster_data.h"

#include "engine/render/sprite.h"

#include "core/m.h"
#include "profile/player_profile.h"

void BoosterData::ParameterValuePair::Describe(engine::Fields& fields) {
    fields("parameter", parameter);
    fields("value", value);
    fields("isMultiplier", isMultiplier);
}

void BoosterData::Describe(engine::Fields& fields) {
    fields("id", _id);
    fields("displayName", _displayName);
    fields("description", _description);
    fields("icon", _icon);
    fields("levelType", _levelType);
    fields("duration", _duration);
    fields("cooldown", _cooldown);
    fields("unlockLevel", _unlockLevel);
    fields("parameterValuePairs", _parameterValuePairs);
    fields("countGainedOnUnlock", _countGainedOnUnlock);
}

bool BoosterData::HasParam(Parameter parameterEnum) const {
    // Compares only the parameter of each pair, so a pair with the value 0 also counts.
    return std::ranges::count(_parameterValuePairs, parameterEnum, &ParameterValuePair::Parameter) > 0;
}

bool BoosterData::IsUnlocked() const {
    // UnlockLevel replaces an empty setting with "0_0", so the comparison always gets a level
    // name.
    return PlayerProfile::IsLevelBeforeLevel(UnlockLevel(), M::PP()->GetCurrentSingleplayerLevel());
}
