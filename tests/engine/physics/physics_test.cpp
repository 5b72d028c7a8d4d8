/*
 * Checks shape overlap as plain geometry, then places colliders on objects and queries them by
 * point, circle and ray. Queries are made straight after moves and toggles, with no frame between,
 * while trigger events are gathered in a log as frames run.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "support/runtime_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PhysicsTest : public RuntimeTest {
protected:
    template <class T>
    Handle<T> Place(std::string name, Vec3 position) {
        const Handle<T> collider = Make<T>(std::move(name));
        collider->SetPosition(position);
        return collider;
    }
    // Turns a query's result into names, keeping its order, so that tests can compare order as
    // well as content.
    static std::vector<std::string> Names(const std::vector<Handle<Collider>>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) names.push_back(collider->Name());
        return names;
    }
};

TEST(Shape, Overlaps) {
    // A U shape, hollow between x = 1 and 2 above y = 1. Being concave, it catches tests that look
    // only at bounds or a convex outline. A circle in the hollow is 0.5 from both walls: radius
    // 0.4 misses, while 0.5 touches and counts. The bar crosses both walls though neither shape
    // has a corner inside the other.
    const Shape cup{{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}};
    const std::pair<Shape, bool> cases[] = {
        {Shape::Circle({0.5f, 2}, 0), true},
        {Shape::Circle({1.5f, 2}, 0.4f), false},
        {Shape::Circle({1.5f, 2}, 0.5f), true},
        {Shape::Circle({4, 4}, 1.2f), false},
        {Shape::Circle({1, 1}, 50), true},
        {{{{-1, 2}, {-1, 2.5f}, {4, 2.5f}, {4, 2}}}, true},
        {{{{-1, -1}, {-1, 9}, {9, 9}, {9, -1}}}, true},
        {{}, false},
    };
    for (int i = 0; const auto& [shape, expected] : cases) {
        EXPECT_EQ(cup.Overlaps(shape), expected) << "case " << i;
        EXPECT_EQ(shape.Overlaps(cup), expected) << "case " << i++;
    }
}

TEST_F(PhysicsTest, QueriesSeeThisFramesMovesAndTogglesFrontFirst) {
    const auto back = Place<BoxCollider>("Back", {0, 0, 1});
    const auto first = Place<CircleCollider>("First", {0, 0, 0});
    const auto second = Place<BoxCollider>("Second", {0, 0, 0});
    // The smaller z is in front. First and Second share z = 0 and come in the order they were
    // placed.
    EXPECT_THAT(Names(Physics::OverlapPoint({0.1f, 0})), ElementsAre("First", "Second", "Back"));

    second->GetObject()->SetLayer(9);
    EXPECT_THAT(Names(Physics::OverlapCircle({0.7f, 0}, 0.3f, Layers::Mask(9))), ElementsAre("Second"));
    first->SetEnabled(false);
    second->SetActive(false);
    back->SetPosition({5, 0, 0});
    EXPECT_THAT(Physics::OverlapPoint({0, 0}), IsEmpty());
}

TEST_F(PhysicsTest, CollidersFollowAMirroredAndScaledObject) {
    const auto circle = Place<CircleCollider>("Circle", {10, 0, 0});
    circle->offset = {1, 0};
    circle->GetObject()->SetLocalScale({-4, 2});
    // The offset is scaled and mirrored: 10 + 1 * -4 = 6. The radius takes the larger scale
    // without its sign, 0.5 * 4 = 2, so x runs from 4 to 8.
    EXPECT_EQ(circle->Bounds(), (Rect{{4, -2}, {8, 2}}));
}

TEST_F(PhysicsTest, ARayTakesTheNearestHitOnItsLayers) {
    Place<BoxCollider>("Far", {9, 0, 0})->GetObject()->SetLayer(9);
    Place<CircleCollider>("Near", {4, 0, 0});
    Place<CircleCollider>("Behind", {-2, 0, 0});
    // The direction's length of 3 does not change the distance, which is in world units: 4 less
    // the radius of 0.5.
    EXPECT_FLOAT_EQ(Physics::Raycast({0, 0}, {3, 0}).distance, 3.5f);
    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 100, Layers::Mask(9)).point, Vec2(8.5f, 0));
    // This ray starts inside the box and still hits it.
    EXPECT_EQ(Physics::Raycast({9, 0}, {0, 1}).collider->Name(), "Far");
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 3));
    EXPECT_FALSE(Physics::Raycast({0, 0}, {0, 1}));
}

TEST_F(PhysicsTest, TriggersTellBothSidesOnce) {
    std::vector<std::string> log;
    const auto area = Place<CircleCollider>("Area", {0, 0, 0});
    const auto visitor = Place<BoxCollider>("Visitor", {0.5f, 0, 0});
    area->SetTrigger(true);
    visitor->SetTrigger(true);
    // One side listens for entering and the other for leaving, so both get their events. Running
    // three frames in each state would show an event that is repeated. Destroying the area adds no
    // second "out".
    area->TriggerEntered.Subscribe(this, [&](Collider* other) { log.push_back("in " + other->Name()); });
    visitor->TriggerExited.Subscribe(this, [&](Collider* other) { log.push_back("out " + other->Name()); });
    RunFrames(3);
    area->SetEnabled(false);
    RunFrames(3);
    area->SetEnabled(true);
    RunFrames(3);
    Destroy(area->GetObject());
    RunFrames(3);
    EXPECT_THAT(log, ElementsAre("in Visitor", "out Area", "in Visitor"));
}

}  // namespace
}  // namespace engine
