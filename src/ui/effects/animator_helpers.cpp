/*
 * Fires animator triggers in sequence and gives animators a controller chosen by skin type.
 * AnimatorSkinSetter looks its type up in the map that AnimatorConfig::Init fills, so Init must
 * run before the setter is enabled.
 */
#include "ui/effects/animator_helpers.h"

#include "engine/animation/animator.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"

void AnimatorSequencer::AnimatorTrigger::Describe(engine::Fields& fields) {
    fields("animator", animator);
    fields("trigger", trigger);
}

void AnimatorSequencer::Describe(engine::Fields& fields) {
    fields("delay", delay);
    fields("animatorTriggers", animatorTriggers);
}

Routine AnimatorSequencer::Fire() {
    for (const AnimatorTrigger& entry : engine::Snapshot(animatorTriggers)) {
        // The wait comes before each trigger, the first included: a delay of 0.5 fires at 0.5, 1
        // and 1.5 seconds. An entry without an animator still takes its turn.
        co_await engine::Seconds(delay);
        if (entry.animator) entry.animator->SetTrigger(entry.trigger);
    }
}

void AnimatorConfig::AnimatorSettings::Describe(engine::Fields& fields) {
    fields("animatorSkinType", animatorSkinType);
    fields("resourcePath", resourcePath);
}

void AnimatorConfig::Describe(engine::Fields& fields) { fields("animatorSettings", animatorSettings); }

void AnimatorConfig::Init() {
    for (const AnimatorSettings& settings : animatorSettings) {
        animatorSkins.emplace(settings.animatorSkinType, settings.resourcePath);
    }
}

void AnimatorSkinSetter::Describe(engine::Fields& fields) { fields("skinType", skinType); }

void AnimatorSkinSetter::OnEnable() {
    const auto animator = GetComponent<engine::Animator>();
    // The flag is set only once an animator is found, so the controller is looked up on one
    // enabling at most.
    if (!animator || std::exchange(_skinned, true)) return;
    const Handle<AnimatorConfig> config = M::CFG() ? M::CFG()->animatorConfig : nullptr;
    if (!config || !config->animatorSkins.contains(skinType)) return;
    if (auto controller = M::MM()->GetAnimatorController(skinType)) animator->SetController(std::move(controller));
}
