/*
 * Holds the booster chosen for a level and works out how it changes gameplay numbers. SetBooster
 * looks the data up through the balance manager and records the choice. The value queries then go
 * through ActiveValues, which yields nothing until BoosterActivated is set, so choosing a booster
 * changes no value by itself.
 */
#include "economy/boosters/booster_manager.h"

#include "engine/render/particle_system.h"

#include "core/c.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "level/world/operatives/operative.h"
#include "profile/player_profile.h"

void BoosterManager::Describe(engine::Fields& fields) {
    fields("fillBubbleSlowedColor", _fillBubbleSlowedColor);
    fields("enchanterParticle", _enchanterParticle, engine::optional);
    fields("cleanAllParticle", _cleanAllParticle, engine::optional);
    fields("coinBananzaParticle", _coinBananzaParticle, engine::optional);
    fields("speedyFeetParticle", _speedyFeetParticle, engine::optional);
}

std::shared_ptr<BoosterData> BoosterManager::GetBoosterData(const std::string& boosterId) {
    return M::BM()->GetBoosterDataById(boosterId);
}

engine::OrderedMap<std::string, int>& BoosterManager::GetBoosters() { return M::PP()->GetBoosters(); }

void BoosterManager::SetBooster(const std::string& boosterName) {
    // An unknown id leaves CurrentBooster null, while ChoosenBoosterId and the selected list keep
    // what they had.
    CurrentBooster = GetBoosterData(boosterName);
    if (!CurrentBooster) return DebugManager::PromptError("There is no booster \"" + boosterName + "\".");
    AddSelectedBooster(CurrentBooster);
    ChoosenBoosterId = CurrentBooster->Id();
}

bool BoosterManager::CheckIfUsed(const std::string& boosterDataId) const {
    return std::ranges::count(_selectedBoosters, boosterDataId, &BoosterData::Id) > 0;
}

void BoosterManager::RefreshManagerData() {
    StopUsedParticles();
    _selectedBoosters.clear();
    _currentParticles.clear();
}

float BoosterManager::GetValue(const std::string& paramName, engine::Object* gameObject) const {
    float value = M::BM()->GetValue(paramName, C::GetDecustomizedName(gameObject));
    if (BoosterActivated && gameObject->GetComponent<Operative>()) {
        // Boosts add up: a balance value of 2 with boosts 0.5 and 1 gives 3.5 for an operative and
        // stays 2 for other objects.
        for (const float boost : ActiveValues(paramName)) value += boost;
    }
    return value;
}

float BoosterManager::ManageValue(const std::string& paramName, float val) const {
    const std::vector<float> values = ActiveValues(paramName);
    // Replaces rather than adds, and only the first match counts: values 3 and 5 with a `val` of
    // 10 give 3.
    return values.empty() ? val : values.front();
}

std::vector<float> BoosterManager::ActiveValues(const std::string& paramName) const {
    std::vector<float> values;
    if (!BoosterActivated || !CurrentBooster) return values;
    for (const auto& pair : CurrentBooster->ParameterValuePairs()) {
        // A parameter may occur in several pairs, so each match is kept, in the order of the data.
        if (ModifierData::GetParameterStringValue(pair.Parameter()) == paramName) values.push_back(pair.Value());
    }
    return values;
}
