#pragma once

#include "engine/engine.h"

#include "data/balance/modifier_data.h"

/// The parameters that one level of an upgrade changes. The tables say by how much.
class UpgradeLevelData : public ModifierData {
public:
    struct ParameterType {
        void Describe(engine::Fields& fields);

        ::Parameter Parameter() const { return parameter; }
        bool IsMultiplier() const { return isMultiplier; }

        ::Parameter parameter{};
        /// The table's value multiplies the parameter instead of adding to it.
        bool isMultiplier = false;
    };

    void Describe(engine::Fields& fields);
    bool HasParam(Parameter parameterEnum) const override;
    const std::vector<ParameterType>& Parameters() const { return parameters; }

    std::vector<ParameterType> parameters;
};

/// One kind of station upgrade, with its levels from 0 up.
class UpgradeData {
public:
    void Describe(engine::Fields& fields);
    bool AnyLevelHasParam(Parameter param) const;

    const std::string& Id() const { return id; }
    bool BlockOnPremium() const { return blockOnPremium; }
    const std::vector<UpgradeLevelData>& Levels() const { return levels; }

    std::string id;
    /// The premium edition, which grants every upgrade, leaves this one's effects out.
    bool blockOnPremium = false;
    std::vector<UpgradeLevelData> levels;
};
