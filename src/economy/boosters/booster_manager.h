#pragma once

#include "engine/engine.h"

#include "economy/boosters/booster_data.h"

namespace engine {
class ParticleSystem;
}

class Customer;

/// The booster of the running level: which one is chosen, what it does when activated, and the values it changes.
class BoosterManager : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // Choosing
    static std::shared_ptr<BoosterData> GetBoosterData(const std::string& boosterId);
    static engine::OrderedMap<std::string, int>& GetBoosters();
    void SetBooster(const std::string& boosterName);
    void AddSelectedBooster(std::shared_ptr<BoosterData> booster) { _selectedBoosters.push_back(std::move(booster)); }
    /// Whether it has been chosen since the last RefreshManagerData.
    bool CheckIfUsed(const std::string& boosterDataId) const;
    void RefreshManagerData();

    // Values. A booster counts only while it is activated.
    /// The object's balance value, plus the booster's values if the object is an operative.
    float GetValue(const std::string& paramName, engine::Object* gameObject) const;
    float GetValue(const std::string& paramName) const { return ManageValue(paramName, 0); }
    /// The booster's value in place of `val`, if it has one.
    float ManageValue(const std::string& paramName, float val) const;
    /// False while the booster carries the parameter: such a parameter names what the booster switches off.
    bool GetBoolValue(const std::string& paramName) const { return ActiveValues(paramName).empty(); }
    /// Whether a booster that carries the parameter is activated.
    bool IsActive(Parameter parameter) const { return BoosterActivated && Carries(parameter); }

    // Effects (booster_effects.cpp)
    /// Takes one from the profile and starts its effects. Does nothing when the player holds none.
    void ActivateCurrentBooster();
    /// Ends the effects that last for the booster's duration.
    void DeactivateCurrentBooster();
    void RemoveBoosterFromProfile();
    /// The HUD's slot then offers the choice again, or is hidden.
    void RemoveBoosterFromGame(bool showActivationIconInstead);
    void StopUsedParticles();
    Color FillBubbleSlowedColor() const { return _fillBubbleSlowedColor; }

    std::shared_ptr<BoosterData> CurrentBooster;
    bool BoosterActivated = false;
    bool BoosterOnCooldown = false;
    std::string ChoosenBoosterId;

private:
    using Particles = Handle<engine::ParticleSystem>;

    bool Carries(Parameter parameter) const { return CurrentBooster && CurrentBooster->HasParam(parameter); }
    std::vector<float> ActiveValues(const std::string& paramName) const;

    void AddHeart(Customer& customer);
    void CleanAll();
    void PlayLastingEffects();
    void StopLastingEffects();
    Particles FindEffectOn(const engine::Object* target) const;
    Particles PlayEffectOn(engine::Object* target, const engine::Object* effect, Vec3 position);
    void StopEffectOn(const engine::Object* target) const;

    Color _fillBubbleSlowedColor;
    Particles _enchanterParticle;
    Handle<engine::Object> _cleanAllParticle;
    Handle<engine::Object> _coinBananzaParticle;
    Handle<engine::Object> _speedyFeetParticle;
    std::vector<std::shared_ptr<BoosterData>> _selectedBoosters;
    std::vector<Particles> _currentParticles;
};
