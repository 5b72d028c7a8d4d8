#include "debug/debug_manager.h"
#include "economy/boosters/booster_object.h"
#include "level/world/shift.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/hints/recipe_check.h"

using testing::HasSubstr;

class Hints : public Shift {
protected:
    static constexpr float kThreshold = 2;

    void Open(const std::vector<std::string>& rows, const std::string& overrides = "{}") {
        Shift::Open(rows, overrides);
        M::HM()->satisfactionThresholds = {{0, kThreshold}};
    }
    Handle<Customer> ImpatientAt(const std::string& spot, float satisfaction = kThreshold) {
        const auto guest = RunUntilOrdering(spot);
        guest->satisfactionDropSpeed = 0;
        guest->SetSatisfaction(satisfaction);
        return guest;
    }
    static std::string Hinted() {
        const auto pointer = M::HM()->Pointer();
        return pointer->IsActive() ? pointer->currentHintTarget->Name() : "";
    }
    /// Taps whatever is pointed at until the customer has paid, and gives the names.
    std::string FollowHints(const Handle<Customer>& guest) {
        std::vector<std::string> taps;
        while (true) {
            game.RunUntil(
                [&] {
                    guest->satisfaction = kThreshold;
                    return guest->paid || !Hinted().empty();
                },
                30, "a hint after " + engine::Join(taps, " "));
            if (guest->paid || taps.size() > 10) return engine::Join(taps, " ");
            taps.push_back(Hinted());
            game.Tap(M::HM()->Pointer()->currentHintTarget);
        }
    }
};

// A hint is for a player who is stuck: it comes once the waiter has stood idle for the wait after the threshold, its
// tip on top of the station, and goes with the tap on it.
TEST_F(Hints, ThePointerComesAfterTheWaitFromTheThresholdAndGoesWithTheTap) {
    Open({"ORDER,,Otter,Table1,Tea"});
    const float wait = M::HM()->hintSpawnDelay;
    ASSERT_GT(wait, 1);
    const auto guest = ImpatientAt("Table1", kThreshold + 0.01f);
    game.RunSeconds(2);
    guest->SetSatisfaction(kThreshold);
    game.RunSeconds(wait - 0.05f);
    EXPECT_EQ(Hinted(), "");
    game.RunSeconds(0.1f);
    EXPECT_EQ(Hinted(), "Tea");
    const Vec3 tip = M::HM()->Pointer()->Position();
    EXPECT_EQ(tip.x, game.Find("Tea")->Position().x);
    EXPECT_GT(tip.y, game.Find("Tea")->Position().y);
    game.Screenshot("hint");
    game.Tap("Tea");
    EXPECT_EQ(Hinted(), "");
}

class HintedOrder : public Hints, public testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(HintedOrder, FollowingOnlyHintsServesAndChecksOut) {
    const auto& [item, stations] = GetParam();
    Open({"ORDER,,Otter,Table1," + item});
    EXPECT_EQ(FollowHints(ImpatientAt("Table1")), stations + " Table1 Register");
}

INSTANTIATE_TEST_SUITE_P(, HintedOrder,
                         testing::Values(std::pair{"Toast", "Tart Toaster"}, std::pair{"Bread", "Oven Oven"},
                                         std::pair{"Parcel", "Boxes Wrapper"}),
                         [](const auto& info) { return info.param.first; });

TEST_F(Hints, AnEmptyStockIsRefilledFirstAndAFullTrayIsMadeRoomOn) {
    Open({"ORDER,,Otter,Table1,Tart"});
    Find<Stocker>("Tart")->SetCounter(0);
    ImpatientAt("Table1");
    game.RunSeconds(M::HM()->hintSpawnDelay + 0.5f);
    EXPECT_EQ(Hinted(), "Crate");

    Visit({"Tea", "Tea", "Tea"});
    game.RunSeconds(M::HM()->hintSpawnDelay + 1);
    EXPECT_EQ(Hinted(), "Slot_01");
}

// A slot is pointed at to throw away what nobody who has ordered waits for. A guest who then orders it is served it
// instead: the pointer leaves the slot at once and the search made anew points at her.
TEST_F(Hints, AFullTrayKeepsWhatAGuestOrdersAfterItsSlotWasPointedAt) {
    Open({"ORDER,,Otter,Table1,Tart", "ORDER,20,Ewe,Booth,Tea"});
    Visit({"Tea", "Tea", "Tea"});
    ImpatientAt("Table1");
    game.RunSeconds(M::HM()->hintSpawnDelay + 1);
    ASSERT_EQ(Hinted(), "Slot_01");
    const Handle<Customer> ewe = RunUntilOrdering("Booth");
    game.RunUntil([&] { return ewe->order && ewe->order->Active(); }, 10, "her order");
    game.RunFrames(1);
    EXPECT_EQ(Hinted(), "") << "the pointer stayed on the tea she waits for";
    game.RunSeconds(M::HM()->hintTimeCooldown + M::HM()->hintSpawnDelay + 0.5f);
    EXPECT_EQ(Hinted(), "Booth");
    EXPECT_EQ(Tray(), "Tea Tea Tea");
}

TEST_F(Hints, AQueuedCustomerHandsTheSearchToTheOneInTheWay) {
    Open({"ORDER,,Otter,Table1,Tea", "ORDER,1,Ewe,Table1,Tart", "ORDER,2,Pig,Booth,Bread"});
    ImpatientAt("Table1", 4);
    ImpatientAt("Booth", 3.5f);
    Find<QueueTarget>("TableQueue1")->customer->SetSatisfaction(1.5f);
    game.RunSeconds(M::HM()->hintSpawnDelay + 0.5f);
    EXPECT_EQ(Hinted(), "Tea");
}

// The booster's slot is an element of the interface: the lessons' arrow points at it from beside it. Without that
// arrow the hand is turned sideways to it, and only for it.
TEST_F(Hints, TheBoosterGetsTheArrowElseTheOnlyHandTurnedSideways) {
    Open({});
    const auto pointer = M::HM()->Pointer();
    const auto booster = engine::FindOfType<BoosterObject>(engine::Inactive::Include);
    pointer->DisplayHint(booster, nullptr, true);
    EXPECT_TRUE(pointer->Arrow());
    EXPECT_EQ(pointer->GetObject()->Rotation(), 0);
    M::HM()->arrowTemplate = nullptr;
    pointer->DisplayHint(booster, nullptr, true);
    EXPECT_FALSE(pointer->Arrow());
    EXPECT_EQ(pointer->GetObject()->Rotation(), 90);
    pointer->DisplayHint(Find<OperativeTarget>("Tea"), nullptr, true);
    EXPECT_EQ(pointer->GetObject()->Rotation(), 0);
}

TEST_F(Hints, AutoplayServesByItselfAndGivesTheWaitsBack) {
    Open({"ORDER,,Otter,Table1,Tea Bread"});
    const auto guest = RunUntilOrdering("Table1");
    M::DM()->autoplay = true;
    game.RunUntil([&] { return guest->paid; });
    EXPECT_TRUE(guest->order->Success());

    M::DM()->autoplay = false;
    const float wait = M::HM()->hintSpawnDelay;
    M::DM()->autoplay = true;
    M::HM()->Autoplay();
    M::HM()->Autoplay();
    M::HM()->AutoplayOff();
    EXPECT_EQ(M::HM()->hintSpawnDelay, wait);
}

TEST_F(Hints, TheRecipeCheckNamesRivalRecipesAndMakersOfNothing) {
    Open({},
         R"({"#Wrapper": {"components": {"ItemMaker": {"recipes": [{"input": "#Tea", "output": "#Toast"}, {}]}}}})");
    game.TakeProblems();
    CreateReceiptTree();
    EXPECT_THAT(
        game.TakeProblems(),
        testing::ElementsAre(HasSubstr("Remove one of concurent recipes Wrapper(Tea, Toast) <-> Toaster(Tart, Toast)"),
                             HasSubstr("Wrapper( , ) output is empty")));
}
