#pragma once

#include "engine/engine.h"

#include "ui/widgets/skin_types.h"

namespace engine {
class Animator;
}

/// Fires animator triggers one after another, from its start.
class AnimatorSequencer : public engine::Component {
public:
    struct AnimatorTrigger {
        Handle<engine::Animator> animator;
        std::string trigger;

        void Describe(engine::Fields& fields);
    };

    float delay = 0.25f;
    std::vector<AnimatorTrigger> animatorTriggers;

    void Describe(engine::Fields& fields) override;

private:
    void Start() override { StartRoutine(Fire()); }
    Routine Fire();
};

/// The animator controller of each animator skin type.
class AnimatorConfig : public engine::Component {
public:
    struct AnimatorSettings {
        AnimatorSkinType animatorSkinType = AnimatorSkinType::None;
        std::string resourcePath;

        void Describe(engine::Fields& fields);
    };

    std::vector<AnimatorSettings> animatorSettings;
    std::map<AnimatorSkinType, std::string> animatorSkins;

    void Describe(engine::Fields& fields) override;
    /// The first entry of a type wins.
    void Init();
};

/// Gives its object's animator the skin's controller, once.
class AnimatorSkinSetter : public engine::Component {
public:
    AnimatorSkinType skinType = AnimatorSkinType::None;

    void Describe(engine::Fields& fields) override;

private:
    void OnEnable() override;

    bool _skinned = false;
};
