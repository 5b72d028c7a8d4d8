/*
 * Checks how an actor turns the animation names that scripts ask for into what its skeleton plays,
 * using one doll in a bare world. Requests go in through PlayAnimation or PlaySequence, and the
 * results are read from the skeleton's current track and skin. Init comes first in each test,
 * since it sets the actor up for the requests that follow.
 */
#include "level/world/actors/actor.h"

#include "engine/animation/skeleton_animation.h"

#include "level/world/actors/actor_state_manager.h"
#include "level/world/bare_world.h"

class ActorAnimations : public BareWorld {
protected:
    ActorAnimations() {
        LoadObjects(R"({ "name": "Doll", "components": {
            "SkeletonAnimation": { "skeleton": "world_doll" }, "Actor": { "defaultSkeleton": "world_doll" } } })");
        actor = Find<Actor>("Doll");
    }

    // Dereferences the current track entry, so something must already be playing when it is
    // called.
    const engine::TrackEntry& Playing() { return *actor->skeletonAnimation->Current(); }

    Handle<Actor> actor;
};

TEST_F(ActorAnimations, NamesResolveThroughCostumesAndFallBackFromMoods) {
    M::ActorStateManager()->AddActorsAttachment("Doll", "scarf");
    actor->Init("", "Doll");
    actor->ToggleAnimationAttachment("hat");
    std::string missing;
    M::EM()->AnimationMissing.Subscribe(this, [&](Actor*, const std::string& name) { missing = name; });

    // The costume name lists hat before scarf although the scarf was added first. Without an angry
    // version the plain eat is played. The unknown fly is reported through AnimationMissing, and
    // the track still names eat, which the case before it started.
    const std::pair<const char*, const char*> cases[] = {
        {"walk", "walk_hat_scarf"}, {"eat_angry", "eat"}, {"fly", "eat"}};
    for (const auto& [asked, played] : cases) {
        actor->PlayAnimation(asked, true);
        EXPECT_EQ(Playing().Name(), played) << asked;
    }
    EXPECT_EQ(missing, "fly");
}

// A script may dress a character in another skin of its skeleton; one that the skeleton lacks gives the default.
TEST_F(ActorAnimations, AnAnimationMayAskForASkin) {
    actor->Init("", "");
    // The expected skins alternate between winter and default, so a call that left the previous
    // skin in place would fail.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { actor->PlayAnimation("walk(skn=winter)", true); }, "winter"},
        {[&] { actor->PlayAnimation("walk(skn=summer)", true); }, "default"},
        {[&] {
             // The skin is checked at once, while eat is still the first step, so a skin asked for
             // by a later step already applies from the start.
             actor->PlaySequence({"eat", "walk(skn=winter)"}, true);
         },
         "winter"},
        {[&] { actor->PlaySequence({"eat(skn=summer)"}, false); }, "default"},
    };
    for (const auto& [play, skin] : cases) {
        play();
        EXPECT_EQ(actor->skeletonAnimation->SkinName(), skin);
    }
}

TEST_F(ActorAnimations, TheRunningAnimationIsRestartedOnlyByForce) {
    actor->Init("walk", "");
    // The speed of 2 is ignored along with the whole request because walk is already running; only
    // the last argument forces a restart that takes it.
    actor->PlayAnimation("walk", true, false, 2);
    EXPECT_EQ(Playing().timeScale, 1);
    actor->PlayAnimation("walk", true, false, 2, true);
    EXPECT_EQ(Playing().timeScale, 2);
}

TEST_F(ActorAnimations, ASequenceLoopsOnlyItsLastStepAndStandsInForMissingOnes) {
    actor->Init("", "");
    // The returned length is the sum of the steps: 2 seconds of eat, 1 second in place of the
    // missing fly and 0.5 of walk, 3.5 in all.
    EXPECT_FLOAT_EQ(actor->PlaySequence({"eat", "fly", "walk"}, true), 2 + 1 + 0.5f);
    EXPECT_FALSE(Playing().loop);
    // Just past the 3 seconds of the first two steps, so the last one has begun.
    RunSeconds(3.1f);
    EXPECT_EQ(Playing().Name(), "walk");
    EXPECT_TRUE(Playing().loop);

    // The mark in brackets overrides the loop argument, even for a last step.
    actor->PlaySequence({"eat(dlp)"}, true);
    EXPECT_FALSE(Playing().loop);
}
