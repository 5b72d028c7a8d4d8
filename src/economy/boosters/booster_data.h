#pragma once

#include "engine/engine.h"

#include "data/balance/modifier_data.h"

namespace engine {
class Sprite;
}

/// One kind of booster: a help for one level that changes gameplay parameters for a while.
class BoosterData : public ModifierData {
public:
    struct ParameterValuePair {
        void Describe(engine::Fields& fields);

        ::Parameter Parameter() const { return parameter; }
        float Value() const { return value; }
        bool IsMultiplier() const { return isMultiplier; }

        ::Parameter parameter{};
        float value = 0;
        bool isMultiplier = false;
    };

    void Describe(engine::Fields& fields);
    bool HasParam(Parameter parameterEnum) const override;

    const std::string& Id() const { return _id; }
    /// The name and the description are translation keys.
    const std::string& DisplayName() const { return _displayName; }
    const std::string& Description() const { return _description; }
    const Asset<engine::Sprite>& Icon() const { return _icon; }
    /// The type code of the levels in which it is offered.
    const std::string& LevelType() const { return _levelType; }
    float Duration() const { return _duration; }
    float Cooldown() const { return _cooldown; }
    std::string UnlockLevel() const { return _unlockLevel.empty() ? "0_0" : _unlockLevel; }
    const std::vector<ParameterValuePair>& ParameterValuePairs() const { return _parameterValuePairs; }
    int CountGainedOnUnlock() const { return _countGainedOnUnlock; }
    /// Whether the player has come as far as its unlock level.
    bool IsUnlocked() const;

    void SetId(std::string id) { _id = std::move(id); }
    void SetIcon(Asset<engine::Sprite> icon) { _icon = std::move(icon); }

private:
    std::string _id;
    std::string _displayName;
    std::string _description;
    Asset<engine::Sprite> _icon;
    std::string _levelType;
    float _duration = 0;
    float _cooldown = 0;
    std::string _unlockLevel;
    std::vector<ParameterValuePair> _parameterValuePairs;
    int _countGainedOnUnlock = 3;
};
