/*
 * Builds small node graphs from JSON text and checks the guides that lead to a target, the links
 * between nodes, the walkers that follow them and the blinking of targets. A walking test loads a
 * graph, puts a walker on a node, sends it to a target and then moves time on with Walk, comparing
 * positions with speed multiplied by time. Callbacks write words into notes, so both the outcome
 * and the order of events can be checked. The graph has to be loaded before targets and walkers,
 * because these look their nodes up by name.
 */
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"

#include "level/world/actors/actor.h"
#include "level/world/bare_world.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/path_target.h"
#include "level/world/paths/path_walker.h"

using Dir = Node::Dir;

namespace {

// Each piece ends in a comma so that pieces can be joined freely and another object can follow.
// The doubled braces are how fmt writes a single one. A link such as "#East" names a node that may
// come later in the text.
std::string NodeAt(const char* name, float x, float y, const char* fields = "") {
    return fmt::format(R"({{ "name": "{}", "position": [{}, {}], "components": {{ "Node": {{ {} }} }} }},)", name, x, y,
                       fields);
}

}  // namespace

class Paths : public BareWorld {
protected:
    // Nodes are found by name across all loaded graphs, so a second graph needs its own name and
    // node names that differ from the first.
    Handle<NodeGraph> LoadGraph(const std::string& nodes, const std::string& name = "Graph") {
        LoadObjects(R"({ "name": ")" + name + R"(", "components": { "NodeGraph": {}, "Floor": {} }, "children": [)" +
                    nodes + "] }");
        return Find<NodeGraph>(name);
    }

    Handle<PathTarget> TargetAt(const std::string& node) {
        const auto target = Make<PathTarget>("To" + node);
        target->MoveToNode(Find<Node>(node));
        return target;
    }

    // Sets the gameplay speed to 2 units a second, on which the distances in the tests below rest.
    // SetNodes gets the same node twice, so the walker begins at rest on it and not between two
    // nodes.
    void PutWalkerOn(const std::string& nodeName) {
        const Handle<Node> node = Find<Node>(nodeName);
        walker =
            engine::Instantiate(engine::Templates::Load("Actors/Odile"), node->Position())->AddComponent<PathWalker>();
        walker->Actor->Init("", "");
        walker->GetComponent<Movement>()->gameplaySpeed = 2;
        walker->SetNodes(node, node);
        RunFrames();
    }

    void Walk(float seconds) {
        // Rounded, so that a quotient a hair below a whole number does not lose a frame and leave
        // the walker short.
        for (int frame = 0; frame < engine::RoundToInt(seconds / kStep); ++frame) {
            RunFrames();
            walker->Actor->OnUpdate();
        }
    }

    Action Note(std::string what) {
        // Captures the word by value, because the callback runs long after the argument is gone.
        return {this, [this, what] { notes.push_back(what); }};
    }

    Handle<PathWalker> walker;
    std::vector<std::string> notes;
};

TEST_F(Paths, GuidesFollowTheShortestRoute) {
    // The way round by West and North is longer than the one by East.
    const auto graph =
        LoadGraph(NodeAt("T", 0, 0, R"("east": "#East", "west": "#West")") +
                  NodeAt("East", 2, 0, R"("north": "#Far")") + NodeAt("West", -1, 0, R"("north": "#North")") +
                  NodeAt("North", -1, 1.5f, R"("east": "#Far")") + NodeAt("Far", 2, 1.5f) + NodeAt("Island", 9, 9));
    const auto target = TargetAt("T");

    // A guide is the first step from a node towards the target, with the length of the whole way.
    // Far goes south by East, 1.5 + 2 = 3.5, since the way by North would take 3 + 1.5 + 1 = 5.5.
    // These lengths are exact in binary, so plain equality is enough.
    const std::tuple<const char*, Dir, float> expected[] = {
        {"East", Dir::W, 2}, {"West", Dir::E, 1}, {"North", Dir::S, 2.5f}, {"Far", Dir::S, 3.5f}};
    for (const auto& [node, dir, distance] : expected) {
        EXPECT_EQ(target->Guide(Find<Node>(node)), dir) << node;
        EXPECT_EQ(target->GuideDistance(Find<Node>(node)), distance) << node;
    }
    EXPECT_FALSE(target->Guide(Find<Node>("Island")));
    EXPECT_EQ((*graph)[Find<Node>("T")], target->guides);
}

// First and Second both lie 1 away from T. The one reached first gets its guide, and the other
// stays without one, so a walker on it would have no way to T.
TEST_F(Paths, OfTwoRoutesOfEqualLengthOnlyTheFirstIsFollowed) {
    LoadGraph(NodeAt("First", -1, 0, R"("east": "#T")") + NodeAt("T", 0, 0, R"("east": "#Second")") +
              NodeAt("Second", 1, 0));
    const auto target = TargetAt("T");

    EXPECT_EQ(target->Guide(Find<Node>("First")), Dir::E);
    EXPECT_FALSE(target->Guide(Find<Node>("Second")));
}

// The target gets its node from the JSON and is never activated, so its guides must come from the
// graph's setup and not from the target waking up. The search has to include inactive objects to
// find it.
TEST_F(Paths, TargetsThatStartInactiveGetGuidesToo) {
    LoadGraph(NodeAt("A", 0, 0, R"("east": "#B")") + NodeAt("B", 1, 0) +
              R"({ "name": "Locked", "active": false, "components": { "PathTarget": { "node": "#B" } } })");
    EXPECT_EQ(engine::FindOfType<PathTarget>(engine::Inactive::Include)->Guide(Find<Node>("A")), Dir::E);
}

TEST_F(Paths, LinkingSnapsCorridorsAndValidationDropsBackwardLinks) {
    LoadGraph(NodeAt("A", 0, 0, R"("type": "Corridor")") + NodeAt("B", 3, 0.4f, R"("type": "Corridor")") +
              NodeAt("C", -2, 0));
    const auto a = Find<Node>("A"), b = Find<Node>("B"), c = Find<Node>("C");

    // Linking works both ways: B gets A as its western neighbour, and as both are corridors B is
    // pulled from a height of 0.4 to A's 0.
    a->SetNeighbour(Dir::E, b);
    EXPECT_EQ((*b)[Dir::W], a);
    EXPECT_EQ(b->Position().y, 0);

    // C lies to the west, at -2, yet the eastern link is accepted at first; B only loses its link
    // back. ValidateNeighbour then compares the positions and clears the link on both sides.
    a->SetNeighbour(Dir::E, c);
    EXPECT_FALSE((*b)[Dir::W]);
    a->ValidateNeighbour(Dir::E);
    EXPECT_FALSE((*a)[Dir::E]);
    EXPECT_FALSE((*c)[Dir::W]);
}

TEST_F(Paths, AWalkerFacesEachStepAndItsDepthFollowsItsHeight) {
    LoadGraph(NodeAt("A", 0, 0, R"("north": "#B")") + NodeAt("B", 0, 2, R"("west": "#C")") + NodeAt("C", -3, 2));
    PutWalkerOn("A");
    M::EM()->PathWalkerReachedTarget.Subscribe(this, [this] { notes.push_back("event"); });
    walker->WalkTo(TargetAt("C"), Note("arrived"), Note("failed"), false, "");

    // Half a second at speed 2 is 1 unit of the 2 up to B. Depth is kept equal to height, so z
    // must follow y all the way.
    Walk(0.5f);
    EXPECT_NEAR(walker->Position().y, 1, 0.05f);
    EXPECT_FLOAT_EQ(walker->Position().z, walker->Position().y);
    EXPECT_EQ(walker->Actor->GetCurrentSkeletonType(), Actor::SkeletonType::N);
    EXPECT_EQ(walker->Actor->GetCurrentAnimationName(), "walk");

    // After 1.5 seconds the walker has gone 3 units, 2 up and 1 to the west. West has no skeleton
    // type of its own: it is the eastern one mirrored, hence the negative scale.
    Walk(1);
    EXPECT_EQ(walker->Position().y, 2);
    EXPECT_EQ(walker->Actor->GetCurrentSkeletonType(), Actor::SkeletonType::E);
    EXPECT_LT(walker->GetObject()->LocalScale().x, 0);

    // The route is 5 units long and 2.7 seconds cover 5.4, so the walker has arrived and must
    // stand exactly on C. The event is raised before the walk's own callback.
    Walk(1.2f);
    EXPECT_EQ(walker->Position(), Find<Node>("C")->Position());
    EXPECT_THAT(notes, testing::ElementsAre("event", "arrived"));
}

TEST_F(Paths, StorySpeedComesFromTheAnimationStringAndAFrozenWalkerWaits) {
    LoadGraph(NodeAt("A", 0, 0, R"("east": "#B")") + NodeAt("B", 10, 0));
    PutWalkerOn("A");
    // The fourth argument makes this a story walk, which takes its speed of 3 from the string
    // instead of the gameplay speed of 2. The string names no animation, so walk is played.
    walker->WalkTo(TargetAt("B"), nullptr, nullptr, true, "(spd=3)");

    Walk(1);
    EXPECT_NEAR(walker->Position().x, 3, 0.01f);
    EXPECT_EQ(walker->Actor->GetCurrentAnimationName(), "walk");
    walker->Freeze();
    Walk(1);
    walker->Resume();
    Walk(1);
    // Two walking seconds at 3 make 6; 9 would mean that the frozen second had counted.
    EXPECT_NEAR(walker->Position().x, 6, 0.01f);
}

TEST_F(Paths, AStepToANodeOffTheAxisTurnsTheCorner) {
    LoadGraph(NodeAt("A", 0, 0, R"("east": "#B")") + NodeAt("B", 2, -1));
    PutWalkerOn("A");
    walker->WalkTo(TargetAt("B"), Note("arrived"), nullptr, false, "");

    // B is 2 to the east and 1 down. The walker covers the eastern part first, so after 2.4 units
    // it is at x = 2 and 0.4 down the second leg, facing south. It never cuts across diagonally.
    Walk(1.2f);
    EXPECT_EQ(walker->Position().x, 2);
    EXPECT_EQ(walker->Actor->GetCurrentSkeletonType(), Actor::SkeletonType::S);
    Walk(1);
    EXPECT_THAT(notes, testing::ElementsAre("arrived"));
}

TEST_F(Paths, AWalkerWhoStartsBeyondTheNextNodeStillArrives) {
    LoadGraph(NodeAt("A", 0, 0, R"("east": "#B")") + NodeAt("B", 1, 0));
    PutWalkerOn("A");
    // Moves the figure without changing its nodes: it still counts as standing on A, but is
    // already past B at 1. Arrival must not depend on approaching B from A's side.
    walker->SetPosition({2, 0, 0});
    walker->WalkTo(TargetAt("B"), Note("arrived"), nullptr, false, "");

    Walk(1);
    EXPECT_THAT(notes, testing::ElementsAre("arrived"));
}

TEST_F(Paths, AFailedWalkMayBeginTheNextOne) {
    LoadGraph(NodeAt("A", 0, 0, R"("east": "#B")") + NodeAt("B", 1, 0) + NodeAt("Island", 5, 5));
    LoadGraph(NodeAt("Abroad", 0, 0), "OtherGraph");
    PutWalkerOn("A");

    // Abroad lies at the same point as A but on another graph, so it is the graph and not the
    // distance that decides. The refusal comes inside WalkTo, before any frame has run.
    walker->WalkTo(TargetAt("Abroad"), Note("arrived abroad"), Note("refused"), false, "");
    EXPECT_THAT(notes, testing::ElementsAre("refused"));

    // Starts a new walk from within the failure callback of the old one. The failed walk must be
    // cleared away before the callback runs, or clearing it afterwards would wipe out the walk to
    // B.
    const Action walkOn{this, [this] { walker->WalkTo(TargetAt("B"), Note("arrived"), nullptr, false, ""); }};
    walker->WalkTo(TargetAt("Island"), Note("arrived on the island"), walkOn, false, "");
    Walk(1);
    EXPECT_THAT(notes, testing::ElementsAre("refused", "arrived"));
}

TEST_F(Paths, AMoverCarriesWhatIsAttachedUntilThatWalksByItself) {
    LoadGraph(NodeAt("A", 0, 0, R"("east": "#B")") + NodeAt("B", 4, 0));
    PutWalkerOn("A");
    const auto cart = Make<Movement>("Cart");
    const auto master = walker->GetComponent<Movement>();
    cart->Attach(master, cart);
    walker->WalkTo(TargetAt("B"), nullptr, nullptr, false, "");

    Walk(0.5f);
    EXPECT_EQ(cart->Position(), walker->Position());
    // A movement of its own ends the attachment on the master's side too, otherwise both would set
    // the cart's position.
    cart->GoTo({0, 5, 0}, nullptr, true, "");
    EXPECT_TRUE(master->attachedTransforms.empty());
}

TEST_F(Paths, ABlinkThatIsRestartedAtOnceStillGivesTheColourBack) {
    const auto target = Make<PathTarget>();
    const auto sprite = target->GetObject()->AddComponent<engine::SpriteRenderer>();
    const Color own = sprite->color = {0.9f, 0.2f, 0.1f, 0.5f};

    target->StartBlinking();
    RunSeconds(1.f / 3);
    // The red goes from 0.9 to about 0.5 itself, not to half of its own value, which would be
    // 0.45.
    EXPECT_NEAR(sprite->color.r, 0.5f, 0.02f);
    // No frame runs between stop and start, so the sprite is still dark here. If the second blink
    // took that for the sprite's own colour, the red would end at 0.5 instead of 0.9.
    target->StopBlinking();
    target->StartBlinking();
    RunFrames(5);
    target->StopBlinking();
    RunFrames();
    EXPECT_EQ(sprite->color, own);
}

// A tapped spot darkens to half at the height of its blink; the guest at it is only lit, and stays solid.
TEST_F(Paths, AFigureAtABlinkingTargetIsLitWithoutFadingAway) {
    const auto target = Make<PathTarget>();
    const auto sprite = target->GetObject()->AddComponent<engine::SpriteRenderer>();
    const auto figure = target->GetObject()->AddComponent<engine::SkeletonRenderer>();

    target->StartBlinking();
    // The extremes start at the opposite ends so that the first frames replace them. They are
    // gathered over 40 frames because the test does not rely on the exact frame of the peak.
    float brightest = 0, darkest = 1;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames();
        brightest = std::max(brightest, figure->whiteFill);
        darkest = std::min(darkest, sprite->color.r);
    }
    EXPECT_NEAR(darkest, 0.5f, 0.02f);
    EXPECT_GT(brightest, 0.1f);
    // The upper bound keeps the figure recognisable: it may be tinted up to a quarter white, not
    // washed out.
    EXPECT_LE(brightest, 0.25f);
    target->StopBlinking();
    RunFrames();
    EXPECT_EQ(figure->whiteFill, 0);
}
