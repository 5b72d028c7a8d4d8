/*
 * Builds one small figure, an arm with a hand hanging from it, and checks the pieces of its pose
 * under skins, attachments, variants, and queued or mixed animations. The fixture puts the names
 * of loaded sprites into kRig, stores it as "rig" and loads it with "ui" as the figure's own
 * sprite folder. Expected places follow from the rig: at rest the hand is at (0, 2) + (1, 0) = (1,
 * 2). Some tests write further files that extend it.
 */
#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite.h"

#include "support/runtime_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The hand names a parent that is listed after it, so loading must not depend on the order of the
// bones.
constexpr const char* kRig = R"({
    "sprites": "particles",
    "bones": {"hand": {"parent": "arm", "position": [1, 0]}, "arm": {"position": [0, 2]}},
    "slots": {"arm": {"sprite": "OWN"}, "tail": {"bone": "arm", "sprite": "no_such_piece", "optional": true},
              "hand": {"attachments": {"open": "COMMON", "shut": "OWN"}}},
    "skins": {"gloved": {"hand": {"open": "OWN"}}},
    "animations": {"raise": {"tracks": {"arm:rotation": [[0, 0], [1, 90]]}},
                   "rest": {"length": 0.5, "tracks": {"arm:y": -2}}},
    "variants": {"angry": {"of": "raise", "tracks": {"hand:attachment": "shut"}}}})";

class SkeletonTest : public RuntimeTest {
protected:
    SkeletonTest() {
        // The member initialisers below run before this body, so both sprites and the figure are
        // ready here.
        Write("rig", ReplaceAll(ReplaceAll(kRig, "OWN", own->Name()), "COMMON", common->Name()));
        figure->SetData(Resources::Load<SkeletonData>("rig:ui"));
    }

    static void Write(const std::string& name, const std::string& json) {
        Files::Override("skeletons/" + name + ".json", json);
    }
    // The hand is the last piece only while it is drawn and the rig's slot order holds; with its
    // attachment emptied this would give the arm.
    SkeletonPlayer::Piece Hand() const { return figure->Pose().back(); }
    bool HandIsAt(Vec2 place) const { return glm::distance(Hand().placement.origin, place) < 1e-4f; }

    Asset<Sprite> own = Resources::LoadAll<Sprite>("ui").at(0);
    Asset<Sprite> common = Resources::LoadAll<Sprite>("particles").at(0);
    Handle<SkeletonAnimation> figure = Make<SkeletonAnimation>();
};

TEST_F(SkeletonTest, PiecesComeFromTheFiguresFolderThenTheCommonOneOrAreLeftOut) {
    const auto pose = figure->Pose();
    // The optional tail finds no sprite and drops out, which leaves the arm and the hand.
    ASSERT_EQ(pose.size(), 2u);
    EXPECT_EQ(pose[0].sprite, own.get());
    EXPECT_EQ(pose[1].sprite, common.get());
    figure->SetPosition({100, 0, 0});
    EXPECT_TRUE(figure->GetRenderer()->Bounds().Contains({101, 2}));
}

// The hand hangs from the arm: what hangs under the arm holds both pieces, what hangs under the hand only its own.
TEST_F(SkeletonTest, BoundsUnderABoneHoldWhatHangsFromItAndBelow) {
    const auto bounds = [](const SkeletonPlayer::Piece& piece) {
        return piece.placement.Bounds(piece.sprite->Bounds());
    };
    const auto pose = figure->Pose();
    ASSERT_EQ(pose.size(), 2u);
    EXPECT_EQ(figure->PoseBoundsUnder("hand"), bounds(pose[1]));
    EXPECT_EQ(figure->PoseBoundsUnder("arm"), figure->PoseBounds());
    EXPECT_NE(figure->PoseBoundsUnder("arm"), bounds(pose[1]));
    EXPECT_FALSE(figure->PoseBoundsUnder("leg"));
    EXPECT_TRUE(figure->SetAttachment("hand", ""));
    EXPECT_FALSE(figure->PoseBoundsUnder("hand")) << "nothing is drawn there";
}

TEST_F(SkeletonTest, VariantsSkinsAndAttachments) {
    figure->SetAnimation("raise_angry", false);
    // Past its 1 s the animation holds its end: the arm, turned by 90 degrees, carries the hand
    // from (1, 2) to (0, 3). The variant also shuts the hand, which shows the figure's own sprite.
    figure->Advance(3);
    EXPECT_TRUE(HandIsAt({0, 3}));
    EXPECT_EQ(Hand().sprite, own.get());
    // The variant is declared for raise alone, so rest has no angry form.
    EXPECT_FALSE(figure->SetAnimation("rest_angry", false));

    figure->SetAnimation("raise", false);
    EXPECT_EQ(Hand().sprite, common.get());
    EXPECT_TRUE(figure->SetAttachment("hand", ""));
    // An unknown attachment is refused and the hand stays hidden, as the single piece shows.
    EXPECT_FALSE(figure->SetAttachment("hand", "waving"));
    EXPECT_EQ(figure->Pose().size(), 1u);
    figure->SetToSetupPose();
    EXPECT_TRUE(figure->SetSkin("gloved"));
    EXPECT_EQ(figure->Pose().at(1).sprite, own.get());
}

TEST_F(SkeletonTest, QueuedAnimationsFollowWithoutLosingTime) {
    std::vector<std::string> log;
    figure->Started.Subscribe(this, [&](const TrackEntry& entry) { log.push_back("start " + entry.Name()); });
    figure->Completed.Subscribe(this, [&](const TrackEntry& entry) { log.push_back("end " + entry.Name()); });
    figure->SetAnimation("rest", true);
    figure->AddAnimation("raise", false);
    // rest loops, yet the queued raise takes over at the end of a 0.5 s lap and receives the 0.25
    // s left over.
    figure->Advance(0.75f);
    EXPECT_FLOAT_EQ(figure->Current()->time, 0.25f);
    figure->Advance(1);
    figure->Advance(1);
    EXPECT_THAT(log, ElementsAre("start rest", "end rest", "start raise", "end raise"));
}

TEST_F(SkeletonTest, AListenerMayReplaceTheTrack) {
    // The data goes away while Advance is still busy with the finished track, and the queued raise
    // has to go with it.
    figure->Completed.Subscribe(this, [&] { figure->SetData(nullptr); });
    figure->SetAnimation("rest", false);
    figure->AddAnimation("raise", false);
    figure->Advance(1);
    EXPECT_FALSE(figure->Current());
}

TEST_F(SkeletonTest, MixesFromThePreviousAnimationAndHoldsWhenDisabled) {
    figure->SetAnimation("rest", true);
    TrackEntry* entry = figure->SetAnimation("raise", false);
    entry->mixDuration = 1;
    // Held at time 0, raise has the hand at (1, 2); rest lowers the arm by 2 and puts it at (1,
    // 0). Half of the mix gives (1, 1), which the disabled second must not move on.
    entry->timeScale = 0;
    figure->Advance(0.5f);
    figure->SetEnabled(false);
    RunSeconds(1);
    EXPECT_TRUE(HandIsAt({1, 1}));
    EXPECT_TRUE(figure->GetRenderer()->IsActiveAndEnabled());
}

TEST_F(SkeletonTest, AFileOverridesAndRemovesWhatItExtends) {
    Write("tall", R"({"extends": "rig", "bones": {"hand": {"position": [5, 0]}}, "order": ["hand", "arm"],
                      "animations": {"rest": null, "reach": {"base": "raise", "tracks": {"hand:x": 1}}}})");
    figure->SetData(Resources::Load<SkeletonData>("tall:ui"));
    EXPECT_FALSE(figure->SetAnimation("rest", false));
    figure->SetAnimation("reach", false);
    figure->Advance(1);
    // reach adds 1 to the hand's new x of 5, and the turned arm points that upwards from height 2:
    // 2 + 6 = 8. The hand is the front piece because "order" lists it first.
    EXPECT_NEAR(figure->Pose().front().placement.origin.y, 8, 1e-4f);
}

TEST_F(SkeletonTest, MistakesAreReported) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("slots": {"tail": {"optional": false}})", "no sprite \"no_such_piece\""},
        {R"("bones": {"arm": {"parent": "hand"}})", "its own parent"},
        {R"("animations": {"rest": {"base": "rest"}})", "its own base"},
        {R"("animations": {"kick": {"tracks": {"leg:x": 1}}})", "leg:x"},
        {R"("animations": {"wave": {"tracks": {"hand:attachment": "up"}}})", "no attachment \"up\""},
    };
    int count = 0;
    // Each change is laid over the rig that the fixture has loaded, so the single fault expected
    // comes from the change itself, and the load must yield nothing.
    for (const auto& [change, message] : cases) {
        const std::string name = "bad" + std::to_string(++count);
        Write(name, fmt::format(R"({{"extends": "rig", {}}})", change));
        EXPECT_FALSE(Resources::Load<SkeletonData>(name + ":ui"));
        EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace engine
