#pragma once

#include "engine/engine.h"

#include "frontend/menus/menu_background.h"

namespace engine {
class SkeletonAnimation;
}

/// Plays and then reports its end. The plain one ends at once.
class Cutscene : public engine::Component {
public:
    virtual void Play(Action onEnd);
    virtual void Play() { Finish(); }
    virtual void Finish() { _onEnd(); }

private:
    Action _onEnd;
};

/// Plays a skeleton's animation once.
class SkeletonCutscene : public Cutscene {
public:
    Handle<engine::SkeletonAnimation> skeletonAnimation;

    void Describe(engine::Fields& fields) override;

    using Cutscene::Play;
    void Play() override;
    void Finish() override;
};

/// The background of a content type that is told as cutscenes.
class CutsceneBackground : public MenuBackground {
public:
    std::vector<Handle<Cutscene>> cutscenes;

    void Describe(engine::Fields& fields) override;
    void PlayCutscene() {}
};
