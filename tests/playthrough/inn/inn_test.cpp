// What happens at the inn's spots and props, by taps alone.

#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_reader.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "data/balance/balance_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/node.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/stageable.h"
#include "level/world/props/togglable.h"
#include "level/world/spots/order_target_boat.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/stations/operative_target.h"
#include "playthrough/own_script.h"
#include "support/game/crowding.h"
#include "support/game/play_area.h"
#include "support/game/player/finger.h"
#include "support/game/player/level_player.h"
#include "support/listening.h"
#include "ui/audio/audio_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/ui_manager.h"

namespace {

using Step = Customer::Action;

class Inn : public testing::Test {
protected:
    /// Plays rows of "event|delay|actor|place|arg" in that level, with Odile, Bram and the crow on stage.
    void Open(const std::string& level, const std::vector<std::string>& rows) {
        StartOwnScript(game, "Inn", "3_" + level, rows, "SPAWN||Odile Bram Crow|Kitchen BramsPlace Door|");
    }

    /// Taps each in turn and waits until Odile is through.
    void Visit(const std::vector<std::string>& names) {
        for (const std::string& name : names) game.Tap(name);
        game.RunUntil([] { return !M::LM()->GetMainOperative()->IsBusy(); }, 30, "the end of the visits");
    }

    Handle<Customer> RunUntilOrdering(const Handle<OrderTarget>& spot) {
        game.RunUntil([&] { return spot->customer && spot->customer->IsOrdering(); }, 30, "an order");
        return spot->customer;
    }

    void RunUntilStep(const Handle<Customer>& guest, Step step) {
        game.RunUntil([&] { return guest->CurrentAction() == step; }, 40, engine::EnumName(step));
    }

    /// Takes the key and waits for the spot that it opens.
    Handle<OrderTarget> OpenSpot(const std::string& key, const std::string& slot) {
        Visit({key});
        const Handle<OrderTarget> spot = Harness::Find<OrderTargetSlot>(slot)->orderTarget;
        game.RunUntil([&] { return spot->GetObject()->IsActive(); });
        return spot;
    }

    static int Score() { return M::LM()->MainGameplay()->score(); }

    /// These rows show the work; its lessons are tested with the shipped tutorials.
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
};

TEST_F(Inn, AQueuedGuestGetsTheBathOnlyOnceItHasBeenCleaned) {
    Open("1", {"ORDER||Otter Ewe Pig|Bath1|Towel Tea", "ORDER|1|Mole|Bath1|Tea"});
    std::map<BonusType, int> bonuses;
    M::EM()->BonusEarned.Subscribe(&game, [&](BonusType type, int, int score) { bonuses[type] += score; });
    const auto bath = Harness::Find<OrderTargetOccupiable>("Bath1");
    const auto guest = RunUntilOrdering(bath);
    EXPECT_EQ(bath->occupants.size(), 3u);

    Visit({"Towel", "Tea", "Bath1"});
    RunUntilStep(guest, Step::Checkout);
    EXPECT_EQ(bonuses[BonusType::FullOrder], M::BM()->FullOrderBonus());
    EXPECT_TRUE(bath->isDirty);

    Visit({"Register"});
    game.RunUntil([&] { return !guest; });
    EXPECT_FALSE(bath->customer);
    Visit({"Bath1"});
    EXPECT_EQ(RunUntilOrdering(bath)->GenericName, "Mole");
}

// A guest named by an id stays in the bath after its first order and asks for the next only when the script says so.
TEST_F(Inn, ABatherWhoStaysOnWaitsInTheBathForTheScriptsNextOrderAndPaysOnceForBoth) {
    Open("3", {"ORDER||Otter #soak|Bath2|Tea", "ORDER|30|#soak|TABLE|Towel"});
    const auto bath = Harness::Find<OrderTarget>("Bath2");
    const auto guest = RunUntilOrdering(bath);
    Visit({"Tea", "Bath2"});
    game.RunUntil([&] { return guest->IsWaitingForQueuedOrder; }, 20, "the wait for the next order");
    const float satisfaction = guest->satisfaction;
    game.RunSeconds(3);
    EXPECT_EQ(bath->customer, guest) << "it soaks on where it was";
    EXPECT_EQ(guest->satisfaction, satisfaction) << "a wait that the script makes costs no patience";
    EXPECT_EQ(Score(), 0) << "nothing is paid between the orders";
    game.Screenshot("bather_soaks_on");

    ASSERT_EQ(RunUntilOrdering(bath), guest);
    EXPECT_FALSE(guest->IsWaitingForQueuedOrder);
    game.Screenshot("bather_orders_again");
    Visit({"Towel", "Bath2"});
    RunUntilStep(guest, Step::Checkout);
    Visit({"Register"});
    game.RunUntil([&] { return !guest; });
    EXPECT_GT(Score(), 0);
}

TEST_F(Inn, AnIgnoredGuestSoursAndLeavesUnpaidButNotDuringAPause) {
    Open("1", {"ORDER||Otter|Bath1|Tea"});
    const auto guest = RunUntilOrdering(Harness::Find<OrderTarget>("Bath1"));
    game.PressKey(engine::Key::Escape);
    guest->SetSatisfaction(3.4f);
    guest->satisfactionDropSpeed = 0.05f;
    game.RunSeconds(3);
    EXPECT_EQ(guest->satisfaction, 3.4f);

    game.PressKey(engine::Key::Escape);
    game.RunUntil([&] { return guest->satisfaction < 3.4f; });
    float waited = game.RunUntil([&] { return guest->mood == Customer::Mood::Annoyed; });
    waited += game.RunUntil([&] { return guest->mood == Customer::Mood::Angry; });
    waited += game.RunUntil([&] { return !guest->IsOrdering(); });
    EXPECT_NEAR(waited, 68, 0.3f);
    game.RunUntil([&] { return !guest; });
    EXPECT_EQ(Score(), 0);
}

TEST_F(Inn, ARoomOpenedAheadOfItsGuestsTakesThemAndGivesItsKeyBackOnceMadeUpWithFreshLinen) {
    Open("2", {"ORDER|6|Otter Ewe|HOTEL(key=Key)|Tea"});
    const auto keys = Harness::Find<Stocker>("Key");
    const auto room = OpenSpot("Key", "RoomSlot1");
    EXPECT_EQ(keys->Count(), 2);
    const auto guest = RunUntilOrdering(room);

    Visit({"Tea", room->Name()});
    const auto screen = Harness::Find("RoomSlot1")->Find("Screen");
    game.RunUntil([&] { return screen->IsActive(); }, 5, "the drawn screen");
    RunUntilStep(guest, Step::Checkout);
    EXPECT_FALSE(screen->IsActive());

    // The room asks for linen; a visit with empty hands leaves it as its guests left it.
    Visit({"Register", room->Name()});
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->isDirty);
    EXPECT_EQ(room->cleaningItem, Harness::Find<Item>("Towel"));
    EXPECT_EQ(keys->Count(), 2);

    Visit({"Towel", room->Name()});
    game.RunUntil([&] { return keys->Count() == 3; }, 3, "the key");
    EXPECT_FALSE(room);
    EXPECT_FALSE(M::LM()->GetMainOperative()->HasInventoryItem(Harness::Find<Item>("Towel")));
    EXPECT_GT(Score(), 0);
}

// Every room is opened by a key. A guest who asks for a room and brings no key of its own still takes the one that
// the player has opened, and the room gives its key back as usual once the guest has gone.
TEST_F(Inn, AGuestWhoBringsNoKeyTakesTheRoomThatAKeyHasOpened) {
    Open("2", {"ORDER|6|Otter|HOTEL|Tea"});
    const auto keys = Harness::Find<Stocker>("Key");
    const auto room = OpenSpot("Key", "RoomSlot1");
    ASSERT_TRUE(room->key);
    const auto guest = RunUntilOrdering(room);
    EXPECT_FALSE(guest->key);
    EXPECT_EQ(keys->Count(), 2);

    Visit({"Tea", room->Name()});
    RunUntilStep(guest, Step::Checkout);
    Visit({"Register"});
    game.RunUntil([&] { return !guest; }, 30, "the guest to leave");
    Visit({"Towel", room->Name()});
    game.RunUntil([&] { return keys->Count() == 3; }, 3, "the key");
    EXPECT_FALSE(room);
    EXPECT_GT(Score(), 0);
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

TEST_F(Inn, WhileAGuestPaysItsCompanionLeavesTheRoomAndWaitsAtTheGateThenBothGo) {
    Open("2", {"ORDER|1|Otter Ewe|HOTEL(key=Key)|Tea"});
    const auto room = OpenSpot("Key", "RoomSlot1");
    const auto guest = RunUntilOrdering(room);
    const Handle<Follower> mate = guest->followers.front();
    Visit({"Tea", room->Name()});
    RunUntilStep(guest, Step::Checkout);

    const Vec3 gate = Harness::Find("Door")->Position();
    const auto atGate = [&] { return mate && glm::distance(Vec2(mate->Position()), Vec2(gate)) < 0.01f; };
    game.RunUntil(atGate, 20, "the companion at the gate");
    EXPECT_FALSE(guest->paid) << "the companion went ahead before the bill was settled";
    EXPECT_TRUE(room->isDirty) << "the room waits for fresh linen with nobody in it";

    Visit({"Register"});
    game.RunUntil([&] { return !guest && !mate; }, 30, "the guests to leave");
}

TEST_F(Inn, ABoatRowsOutCrossesTheGorgeAndPaysAtItsBerth) {
    Open("4", {"ORDER||Otter Ewe|BOAT(key=Oars)|Hamper"});
    const auto boat = OpenSpot("Oars", "Launch").As<OrderTargetBoat>();
    const auto guest = RunUntilOrdering(boat);
    const auto mate = guest->followers.front();
    const Vec3 matesSeat = mate->Position() - boat->Position();

    game.Tap("Hamper");
    game.Tap(boat);
    game.RunUntil([&] { return boat->isMoving; });
    EXPECT_NEAR(game.RunUntil([&] { return boat->distantBoatIsMoving; }), boat->sailingOutDistance / boat->speed, 0.1f);
    EXPECT_TRUE(Harness::Find<OrderTargetSlot>("Launch")->Enabled());
    EXPECT_LT(glm::distance(mate->Position() - boat->Position(), matesSeat), 0.001f);

    // The far boat crosses westwards.
    const float start = boat->distantBoat->Position().x;
    EXPECT_NEAR(game.RunUntil([&] { return !boat->distantBoatIsMoving; }), M::BM()->BoatAwayTime(), 0.1f);
    EXPECT_NEAR(boat->distantBoat->Position().x - start, -10.6f, 0.1f);

    game.RunUntil([&] { return guest->paid; });
    EXPECT_EQ(boat->Position(), Harness::Find("Berth1")->Position());
}

// No bubble on the screen overlaps the face of that actor.
void ExpectNoBubbleOverTheFaceOf(const engine::Component& actor) {
    const auto camera = M::CM()->gameplayCamera;
    const engine::Rect face = crowding::Face(actor.GetComponentInChildren<engine::SkeletonRenderer>()->Bounds());
    const Vec2 a(camera->WorldToScreenPoint({face.min, 0})), b(camera->WorldToScreenPoint({face.max, 0}));
    const engine::Rect onScreen{glm::min(a, b), glm::max(a, b)};
    for (const engine::Rect& bubble : M::UI()->bubbleCanvas->ShownBubbleBounds()) {
        const engine::Rect both = bubble.Intersection(onScreen);
        EXPECT_FALSE(both.Width() > 0 && both.Height() > 0) << fmt::format(
            "a bubble over {:.0f}..{:.0f}, {:.0f}..{:.0f} covers {}'s face over {:.0f}..{:.0f}, {:.0f}..{:.0f}",
            bubble.min.x, bubble.max.x, bubble.min.y, bubble.max.y, actor.Name(), onScreen.min.x, onScreen.max.x,
            onScreen.min.y, onScreen.max.y);
    }
}

// Guests who wait on the pier for oars show what they wait for beside them, not over Bram, who stands by the path.
TEST_F(Inn, TheBubblesOfGuestsWaitingForABoatLeaveBramInSight) {
    Open("4", {"ORDER||Otter|BOAT(key=Oars)|Hamper", "ORDER|1|Ewe|BOAT(key=Oars)|Hamper"});
    game.RunUntil([] { return M::UI()->bubbleCanvas->ShownBubbleBounds().size() == 2; }, 30, "two waiting for oars");
    game.RunSeconds(1);
    Handle<Actor> bram;
    for (const auto& actor : M::LM()->GetActors()) {
        if (actor && actor->Name() == "Bram") bram = actor;
    }
    ASSERT_TRUE(bram);
    ExpectNoBubbleOverTheFaceOf(*bram);
}

// Bram cheers a bath from behind it, where the bathers' order leaves his face in sight.
TEST_F(Inn, BramCheersEachBathWithHisFaceClearOfItsOrder) {
    Open("3", {"INIT_AO||Bram|BramsHome|", "ORDER||Otter|Bath1|Tea", "ORDER||Ewe|Bath2|Tea"});
    const auto bram = M::LM()->GetMainActionOperative();
    for (const char* bath : {"Bath1", "Bath2"}) {
        SCOPED_TRACE(bath);
        const auto guest = RunUntilOrdering(Harness::Find<OrderTarget>(bath));
        guest->SetSatisfaction(4.4f);
        game.Tap("BramsHome");
        game.Tap(bath);
        game.RunUntil([&] { return bram->Actor->GetCurrentAnimationName().starts_with("talk"); }, 10, "Bram's talk");
        ASSERT_EQ(guest->Hearts(), 5) << "the row of hearts is not whole";
        // Through his chat and his laugh, as the heart he gives springs into the row.
        const auto chatting = [&] {
            const std::string animation = bram->Actor->GetCurrentAnimationName();
            return animation.starts_with("talk") || animation.starts_with("laugh");
        };
        while (chatting() && !HasFailure()) {
            ExpectNoBubbleOverTheFaceOf(*bram);
            game.RunSeconds(0.1f);
        }
        game.RunUntil([&] { return bram->CurrentState() == ActionOperative::State::Idle; }, 20, "Bram at home");
        EXPECT_GT(guest->satisfaction, 4.3f) << "the chat gave no heart";
    }
}

// A tap at the middle of a lamp's match sends Odile to light it, also while a guest waits on the pier for oars and
// another wants a lantern from the bench, whose bubble and bench would otherwise take the tap.
TEST_F(Inn, ATapAtTheMiddleOfEachLampsMatchSendsOdileToLightIt) {
    Open("8", {"TOGGLE||Lamp1||1", "TOGGLE||Lamp2||1", "TOGGLE||Lamp3||1", "ORDER||Otter|BOAT(key=Oars)|Hamper",
               "ORDER|1|Ewe|FUNERAL|Lantern"});
    game.RunUntil([] { return M::UI()->bubbleCanvas->ShownBubbleBounds().size() == 2; }, 30, "both guests waiting");
    std::string sent;
    M::EM()->OperativeTargetAdded.Subscribe(&game,
                                            [&](OperativeTarget* station, Operative*) { sent = station->Name(); });
    for (const char* lamp : {"Lamp1", "Lamp2", "Lamp3"}) {
        const std::optional<Vec2> middle = Finger::AimAt(Harness::Find(lamp), true);
        ASSERT_TRUE(middle) << lamp << "'s match is hidden at its middle";
        sent.clear();
        game.TapAt(*middle);
        EXPECT_EQ(sent, lamp);
        game.RunUntil([] { return !M::LM()->GetMainOperative()->IsBusy(); }, 30, "the lamp lit");
    }
}

/// The part of a figure that a post in front of it must leave bare: all of its box above the hips.
engine::Rect AboveTheHips(const engine::Rect& figure) {
    return {{figure.min.x, figure.min.y + 0.45f * figure.Height()}, figure.max};
}

/// What shows of a bather, whose box reaches down to its seat under the water: the top three quarters of it.
engine::Rect AboveTheWater(const engine::Rect& figure) {
    return {{figure.min.x, figure.min.y + 0.25f * figure.Height()}, figure.max};
}

/// The share of `bare` that one of the posts covers, and which.
std::pair<float, std::string> MostCovered(const std::vector<std::pair<std::string, engine::Rect>>& posts,
                                          const engine::Rect& bare) {
    std::pair<float, std::string> most{0.f, ""};
    for (const auto& [lamp, post] : posts) {
        const engine::Rect both = post.Intersection(bare);
        const float share = std::max(0.f, both.Width()) * std::max(0.f, both.Height()) / (bare.Width() * bare.Height());
        if (share > most.first) most = {share, lamp};
    }
    return most;
}

// The lamp posts stand at the front of the walkway, where guests queue for the baths, the keys and the boats, where
// the stories set Odile and Bram, and before the baths: whoever stands at any spot of the walkway shows all of itself
// above the hips, whichever post stands near, and every bather all that rises out of the water.
TEST_F(Inn, NoLampPostRisesInFrontOfWhoStandsOnTheWalkwayOrSitsInABath) {
    // The posts alone: no match shows on them.
    Open("8", {"ORDER||Otter Ewe Pig|Bath1|Tea", "ORDER||Mole Ewe Pig|Bath2|Tea"});
    const auto odile = M::LM()->GetMainOperative();
    std::vector<std::pair<std::string, engine::Rect>> posts;
    for (const char* lamp : {"Lamp1", "Lamp2", "Lamp3"}) {
        const std::optional<engine::Rect> post = DrawnRect(*Harness::Find(std::string(lamp) + " Post"));
        ASSERT_TRUE(post) << lamp;
        posts.emplace_back(lamp, *post);
    }
    int spots = 0;
    for (const auto& node : engine::FindAllOfType<Node>()) {
        if (node->Position().y > -2) continue;
        ++spots;
        odile->SetPosition(node->Position());
        game.RunFrames(2);
        const std::optional<engine::Rect> body = DrawnRect(*odile->GetObject());
        ASSERT_TRUE(body) << node->Name();
        const auto [share, lamp] = MostCovered(posts, AboveTheHips(*body));
        EXPECT_EQ(share, 0) << lamp << "'s post rises in front of who stands at " << node->Name();
    }
    EXPECT_GE(spots, 15) << "the walkway was not found";

    for (const char* bath : {"Bath1", "Bath2"}) {
        const auto spot = Harness::Find<OrderTargetOccupiable>(bath);
        game.RunUntil([&] { return spot->occupants.size() == 3 && spot->customer->IsOrdering(); }, 40, bath);
        for (const auto& bather : spot->occupants) {
            const std::optional<engine::Rect> body = DrawnRect(*bather->GetObject());
            ASSERT_TRUE(body) << bath;
            const auto [share, lamp] = MostCovered(posts, AboveTheWater(*body));
            EXPECT_EQ(share, 0) << lamp << "'s post rises in front of " << bather->Name() << " in " << bath;
        }
    }
}

TEST_F(Inn, BramCheersThePickedBathAndATapOnTheFloorCallsHimOff) {
    Open("3", {"INIT_AO||Bram|BramsHome|", "ORDER||Otter|Bath2|Tea"});
    const auto guest = RunUntilOrdering(Harness::Find<OrderTarget>("Bath2"));
    const auto bram = M::LM()->GetMainActionOperative();
    const Vec3 home = bram->Position();
    guest->SetSatisfaction(2.9f);

    game.Tap("BramsHome");
    EXPECT_EQ(bram->CurrentState(), ActionOperative::State::Waiting);
    game.TapAt(Harness::ScreenPointOf(Harness::Find("StageCentre")));
    EXPECT_EQ(bram->CurrentState(), ActionOperative::State::Idle);

    game.Tap("BramsHome");
    game.Tap("Bath2");
    game.RunUntil([&] { return guest->Hearts() == 4; }, 10, "the heart");
    EXPECT_NE(bram->Position(), home);
    game.RunUntil([&] { return bram->CurrentState() == ActionOperative::State::Idle; });
    EXPECT_EQ(bram->Position(), home);
}

// His cheer rises in a whistle from the fifth to the octave; its first two notes are what is listened for, against the
// same stretch of the clip itself and against the moment before he starts.
TEST_F(Inn, BramsCheerIsHeardAsHeStartsIt) {
    constexpr float kSeconds = 0.2f, kFifth = 784, kOctave = 1046.5f;
    const auto whistle = [](std::span<const float> sound) {
        return ToneVolume(sound, kFifth) + ToneVolume(sound, kOctave);
    };
    const auto clip = engine::AudioClip::Load("game/cheer");
    ASSERT_TRUE(clip);
    std::vector<float> own(static_cast<size_t>(kSeconds * engine::kSampleRate) * engine::kAudioChannels);
    clip->Open()->Read(0, own);

    Open("3", {"INIT_AO||Bram|BramsHome|", "ORDER||Otter|Bath2|Tea"});
    const auto guest = RunUntilOrdering(Harness::Find<OrderTarget>("Bath2"));
    guest->SetSatisfaction(2.9f);
    const auto bram = M::LM()->GetMainActionOperative();
    engine::Mixer& mixer = engine::Service<engine::Mixer>();
    mixer.StartRecording();
    game.Tap("BramsHome");
    game.Tap("Bath2");
    std::vector<float> before;
    game.RunUntil(
        [&] {
            if (bram->Actor->GetCurrentAnimationName().starts_with("talk")) return true;
            std::ranges::copy(mixer.TakeRecording(), std::back_inserter(before));
            return false;
        },
        10, "Bram's talk");
    game.RunSeconds(kSeconds);
    const std::vector<float> heard = mixer.TakeRecording();
    before.erase(before.begin(), before.end() - std::min(before.size(), own.size()));
    EXPECT_GT(whistle(heard), 0.25f * M::AM()->SoundVolume() * whistle(own));
    EXPECT_GT(whistle(heard), 4 * whistle(before));
}

TEST_F(Inn, BramShakesHisHeadAtAnEmptyBathAndGoesHome) {
    Open("3", {"INIT_AO||Bram|BramsHome|"});
    const auto bram = M::LM()->GetMainActionOperative();
    const Vec3 home = bram->Position();

    game.Tap("BramsHome");
    game.Tap("Bath1");
    game.RunUntil([&] { return bram->Actor->GetCurrentAnimationName().starts_with("no"); }, 10,
                  "the shake of his head");
    EXPECT_FALSE(Harness::Find<OrderTarget>("Bath1")->customer);
    game.RunUntil([&] { return bram->CurrentState() == ActionOperative::State::Idle; });
    EXPECT_EQ(bram->Position(), home);
}

TEST_F(Inn, TheSteamOfBothBathsFollowsTheStove) {
    Open("5", {});
    const auto stages = [] {
        std::vector<int> indices;
        for (const char* name : {"Stove", "Bath1 Place/Steam", "Bath2 Place/Steam"}) {
            indices.push_back(Harness::Find<Stageable>(name)->CurrentStageIndex());
        }
        return indices;
    };
    game.RunUntil([&] { return stages().front() == 2; });
    EXPECT_THAT(stages(), testing::Each(2));
    Visit({"Stove"});
    EXPECT_THAT(stages(), testing::Each(0));
}

TEST_F(Inn, ATapOnTheCrowSendsHimBackToTheStartOfHisRound) {
    Open("6", {"CLICKABLE_ACTOR||Crow|Pier|", "TRY_REACH_TARGET||Crow|StageLeft Larder|"});
    const auto crow = Harness::Find<ClickableActor>("Crow");
    std::vector<std::string> stops;
    M::EM()->PathWalkerReachedTarget.Subscribe(&game,
                                               [&](PathWalker*, PathTarget* stop) { stops.push_back(stop->Name()); });
    game.RunUntil([&] { return stops.size() == 1; });
    game.Tap(crow);
    game.RunUntil([&] { return stops.size() == 4; });
    EXPECT_THAT(stops, testing::ElementsAre("StageLeft", "Pier", "StageLeft", "Larder"));
}

// With every line full at once, the baths', the keys' and the oars', each guest and each companion waiting in them
// stands in play on the screens that players have, the back of the baths' line by the entrance too, her body clear of
// the HUD's strip and of the screen's edge, and each on a spot of her own.
TEST_F(Inn, EveryoneWaitingInTheLinesStandsInPlayOnEveryScreen) {
    Open("5",
         {"ORDER||Otter Ewe Pig|Bath1|Tea", "ORDER||Mole Ewe Pig|Bath2|Tea", "ORDER||Otter Ewe Pig|TABLE|Tea",
          "ORDER||Mole Ewe Pig|TABLE|Tea", "ORDER||Otter Ewe|HOTEL(key=Key)|Tea", "ORDER||Mole Pig|HOTEL(key=Key)|Tea",
          "ORDER||Otter Ewe|BOAT(key=Oars)|Hamper", "ORDER||Mole Pig|BOAT(key=Oars)|Hamper"});
    const std::vector<std::string> lines = {"BathQueue1", "BathQueue2", "KeyQueue1",
                                            "KeyQueue2",  "PierQueue1", "PierQueue2"};
    // Everyone in the lines, each with her group about her.
    const auto waiting = RunUntilTheLinesAreFull(game, lines);
    ASSERT_EQ(waiting.size(), 14u);
    for (size_t i = 0; i < waiting.size(); ++i) {
        for (size_t j = i + 1; j < waiting.size(); ++j) {
            const float apart = glm::distance(Vec2(waiting[i].second->Position()), Vec2(waiting[j].second->Position()));
            EXPECT_GT(apart, 0.4f) << waiting[i].first << " and " << waiting[j].first << " stand on one spot";
        }
    }

    constexpr std::pair<int, int> kScreens[] = {{1280, 720}, {1366, 768}, {1600, 900}, {1280, 1024}, {1024, 768}};
    for (const auto& [width, height] : kScreens) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        engine::Screen::SetResolution(width, height, false);
        engine::Screen::SetFullScreen(true);
        game.RunSeconds(1.2f);
        if (width == 1280) game.Screenshot(fmt::format("inn_lines_full_{}x{}", width, height));
        const engine::Rect play = PlayArea();
        for (const auto& [line, figure] : waiting) {
            const std::optional<engine::Rect> drawn = DrawnRect(*figure);
            ASSERT_TRUE(drawn) << line;
            const engine::Rect body = crowding::Body(*drawn);
            EXPECT_EQ(body.Intersection(play), body)
                << figure->Name() << " of " << line << " stands out of play: " << body.min.x << ".." << body.max.x
                << ", " << body.min.y << ".." << body.max.y << " in " << play.min.x << ".." << play.max.x << ", "
                << play.min.y << ".." << play.max.y;
        }
    }
}

TEST(InnStory, VesperSitsOnTheBenchThatBramCarriesOutWhenTheShiftIsWon) {
    Game game;
    game.StartLevel("3_7");
    LevelPlayer player(game);
    const auto inOutro = [] {
        return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Outro;
    };
    player.PlayUntil(inOutro);
    ASSERT_TRUE(M::LM()->togglableObjects.contains("GardenBench"));
    const Handle<engine::Object> bench = M::LM()->togglableObjects.at("GardenBench")->GetObject();
    EXPECT_FALSE(bench->IsActive()) << "the bench stood in the garden during the shift";

    const Handle<Actor> vesper = M::LM()->GetSpawnedActor("Vesper")->GetComponent<Actor>();
    const auto seated = [&] { return vesper->GetCurrentSkeletonType() == Actor::SkeletonType::Sit; };
    for (int glance = 0; glance < 400 && inOutro() && !seated(); ++glance) {
        if (glance % 20 == 19 && M::LM()->storyBubble) game.TapAt(engine::Screen::Size() / 2.f);
        game.RunSeconds(0.1f);
    }
    ASSERT_TRUE(seated());
    EXPECT_TRUE(bench->IsActive());
    EXPECT_LT(glm::distance(Vec2(vesper->Position()), Vec2(Harness::Find("BenchSeat/Seat")->Position())), 0.01f);
}

// The stove is what the fifth shift is about: the talk before it and after it never hides the stove, and the stove is
// in sight all the way.
TEST(InnStory, TheTalkAboutTheStoveLeavesTheStoveInSight) {
    Game game;
    game.StartLevel("3_5", 0, TimelineType::Intro);
    const Handle<engine::Object> stove = Harness::Find("Stove");
    const auto onScreen = [](const engine::Rect& world) {
        const auto point = [](Vec2 at) { return Vec2(M::CM()->MainCamera()->WorldToScreenPoint({at, 0})); };
        const Vec2 corner = point(world.min), opposite = point(world.max);
        return engine::Rect{glm::min(corner, opposite), glm::max(corner, opposite)};
    };
    std::set<std::string> said, covering;
    LevelPlayer player(game);
    player.onStep = [&] {
        const auto& timeline = M::LM()->currentTimeline;
        if (!timeline || timeline->type == TimelineType::Gameplay) return;
        const engine::Rect drawn = onScreen(stove->GetComponent<engine::Renderer>()->Bounds());
        for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
            if (!bubble || !bubble->IsActive() || !bubble->speaker) continue;
            const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
            const Vec2 over = glm::max(body.Intersection(drawn).Size(), Vec2(0));
            const std::string who = bubble->speaker->GetObject()->Name() + " " + engine::EnumName(timeline->type);
            said.insert(who);
            if (over.x * over.y > 0.05f * drawn.Width() * drawn.Height()) covering.insert(who);
        }
    };
    player.PlayToResult();
    EXPECT_THAT(said, testing::IsSupersetOf({"Bram Intro", "Odile Intro", "Pip Outro", "Bram Outro"}));
    EXPECT_THAT(covering, testing::IsEmpty()) << "whose bubble covers the stove, and when";
}

// The story stands back far enough to show the night porter at the till whole, the desk he minds and Odile, Bram and
// Pip where they talk, on every shape of screen.
TEST(InnStory, ShowsThePorterAtTheTillWholeOnEveryShapeOfScreen) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1366, 768), std::pair(1600, 900),
                                        std::pair(1024, 768), std::pair(2560, 1080)}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Game game;
        game.SetScreenSize(width, height);
        game.StartLevel("3_1", 0, TimelineType::Intro);
        game.RunUntil([] { return M::LM()->storyBubble; }, 10, "the story's first line");
        game.RunSeconds(1);
        const engine::Rect screen{{}, engine::Screen::Size()};
        for (const char* who : {"Porter", "Desk", "Odile", "Bram", "Pip"}) {
            const std::optional<engine::Rect> drawn = DrawnRect(*Harness::Find(who));
            ASSERT_TRUE(drawn) << who;
            EXPECT_EQ(drawn->Intersection(screen), *drawn)
                << who
                << fmt::format(" ({:.0f},{:.0f})-({:.0f},{:.0f}) is cut off", drawn->min.x, drawn->min.y, drawn->max.x,
                               drawn->max.y);
        }
        if (HasFailure()) {
            game.Screenshot(fmt::format("inn_story_{}x{}", width, height));
            return;
        }
    }
}

// At her father's stone the Inspector takes as long as she likes, and the shift's goal leaves her out: a newcomer who
// leaves her waiting while the other guests keep her busy still finds her there, and serves each of her wishes.
TEST(InnStory, TheInspectorWaitsAtTheStoneForANewcomer) {
    Game game;
    game.StartLevel("3_7", 1);
    int served = 0, lost = 0;
    M::EM()->OrderComplete.Subscribe(&game, [&](Order* order, bool success) {
        if (order->customer && order->customer->Name() == "Vesper") ++(success ? served : lost);
    });
    LevelPlayer(game, Pace::Newcomer).PlayToResult();
    EXPECT_EQ(lost, 0) << "the Inspector gave up on the newcomer";
    EXPECT_EQ(served, 3);
}

}  // namespace

// Odile at the egg tub, the steamer and the linen press stands beside each, so that what she works at stays in sight:
// the eggs with their count, the dumplings on the fire, the press, and the key board above it.
TEST_F(Inn, OdileWorksBesideTheEggsTheSteamerAndTheLinen) {
    Open("8", {});
    const auto odile = M::LM()->GetMainOperative();
    const Handle<engine::Object> steamer = Harness::Find("Steamer");
    Visit({"Steamer"});
    const struct {
        std::string station;
        Handle<engine::Object> shown;
        float most;
    } cases[] = {{"Egg", Harness::Find("Egg"), 0.4f},
                 {"Egg", Harness::Find("Egg")->Find("Counter"), 0.05f},
                 {"Steamer", steamer->Find("DumplingsRaw"), 0.1f},
                 {"Towel", Harness::Find("Towel"), 0.05f},
                 {"Key", Harness::Find("Key")->Find("Counter"), 0.05f}};
    for (const auto& [station, shown, most] : cases) {
        SCOPED_TRACE(station + "'s " + shown->Name());
        odile->SetPosition(Harness::Find<PathTarget>(station)->node->Position());
        game.RunFrames(2);
        const auto body = DrawnRect(*odile->GetObject()), drawn = DrawnRect(*shown);
        ASSERT_TRUE(body && drawn);
        EXPECT_LT(crowding::CoveredShare(*body, *drawn), most);
    }
}
