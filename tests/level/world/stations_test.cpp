/*
 * Sends operatives round the sampler's stations and checks what ends up on the tray, in stock and
 * in the cooker. Each test begins with Open, changes stations through its JSON or by setting
 * fields on the found components, and then queues visits or taps. The tray has three slots, so
 * several tests fill it first to see what a station does without room. Tray() gives contents and
 * order in one string, which is how mistakes in merging, replacing or moving items show up.
 */
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/slider.h"

#include "level/world/items/inventory_view.h"
#include "level/world/items/item_view.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/stageable.h"
#include "level/world/shift.h"
#include "level/world/stations/progress_point.h"
#include "level/world/surroundings.h"

using Stations = Shift;

// No frame runs between the sends and the first check, so all four visits are still ghosts, one
// more than the tray can hold. Once she has walked them, the fourth is refused and its tart stays
// in stock: 2 at the start, less the one taken, leaves 1.
TEST_F(Stations, ScheduledVisitsShowAsGhostsAndAFullTrayRefuses) {
    Open({});
    int refusals = 0;
    M::EM()->InventoryFull.Subscribe(&game, [&] { ++refusals; });
    for (const char* station : {"Tea", "Tart", "Tea", "Tart"}) Send(station);
    EXPECT_EQ(Tray(), "(Tea) (Tart) (Tea) (Tart)");

    RunUntilIdle();
    EXPECT_EQ(Tray(), "Tea Tart Tea");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(Find<Stocker>("Tart")->Count(), 1);
}

TEST_F(Stations, AnOutputTakesItsInputsPlaceOnAFullTray) {
    Open({});
    // The toaster needs no free slot, because the tart it uses up makes room for the toast.
    Visit({"Tea", "Tea", "Tart", "Toaster"});
    EXPECT_EQ(Tray(), "Tea Tea Toast");
}

TEST_F(Stations, StockIsTakenOnlyForTheOutputsThatFit) {
    // The tart's maker now has two outputs, but after two teas one slot is left. The tart takes
    // it, the toast is dropped, and the stock goes down by one, from 2 to 1.
    Open(
        {},
        R"({ "#Tart": { "components": { "ItemMaker": { "recipes": [{ "output": "." }, { "output": "#Toast" }] } } } })");
    Visit({"Tea", "Tea", "Tart"});
    EXPECT_EQ(Tray(), "Tea Tea Tart");
    EXPECT_EQ(Find<Stocker>("Tart")->Count(), 1);
}

TEST_F(Stations, AnEmptyStockPointsAtItsRestocker) {
    Open({});
    // The stock starts at 2, so the third visit finds it empty and sets the crate blinking.
    Visit({"Tart", "Tart", "Tart"});
    EXPECT_EQ(Tray(), "Tart Tart");
    EXPECT_TRUE(Find<OperativeTarget>("Crate")->blink);
    Visit({"Crate", "Crate", "Crate"});
    EXPECT_EQ(Find<Stocker>("Tart")->Count(), 5);
}

TEST_F(Stations, StocksRefillByThemselvesOnTheirOwnTerms) {
    Open({});
    using enum Stocker::AutoRestockType;
    const auto tarts = Find<Stocker>("Tart");
    tarts->autoRestockDelay = 2;
    // This tart stays on the tray for the whole table of cases, which is why WhenEmptyAndNotInTray
    // does not refill even at 0.
    Visit({"Tart"});

    // With one tart on the tray: the kind, the count before and the count one delay later.
    const std::tuple<Stocker::AutoRestockType, int, int> cases[] = {
        {None, 0, 0},    {WhenNotFull, 1, 3}, {WhenEmpty, 1, 1}, {WhenEmpty, 0, 2}, {WhenEmptyAndNotInTray, 0, 0},
        {Destock, 0, 0}, {Destock, 1, 3}};
    for (const auto& [kind, before, after] : cases) {
        tarts->autoRestockType = kind;
        // The count is set one too high and brought down by Decrement, so it falls as it does when
        // an item is taken. For WhenNotFull from 1: set to 2, lowered to 1, then one refill of 2
        // makes 3.
        tarts->SetCounter(before + 1);
        tarts->Decrement(1);
        // Just over the delay of 2, so one refill fits in and a second does not.
        game.RunSeconds(2.2f);
        EXPECT_EQ(tarts->Count(), after) << engine::EnumName(kind) << " from " << before;
    }
}

TEST_F(Stations, ACompoundNeedsItsStepsInARow) {
    Open({});
    Send("Boxes");
    Send("Wrapper");
    // Two visits in a row that make up a compound show as the one ghost of the result, not as a
    // box and a parcel.
    EXPECT_EQ(Tray(), "(Parcel)");
    RunUntilIdle();
    EXPECT_EQ(Tray(), "Parcel");

    // The tea between the two steps breaks the compound, so this round adds the tea alone and the
    // first parcel stays as it was.
    Visit({"Boxes", "Tea", "Wrapper"});
    EXPECT_EQ(Tray(), "Parcel Tea");
}

TEST_F(Stations, AnAutoServeItemFliesToTheCustomerWhoWantsIt) {
    Open({"ORDER,,Otter,Table1,Song"});
    // The order has to stand before the song is made, since the song flies to a customer who is
    // already waiting for it. Nobody is sent to the table.
    const auto guest = RunUntilOrdering("Table1");
    Visit({"Song"});
    RunUntilStep(guest, Customer::Action::Consume);
    EXPECT_EQ(Tray(), "");
}

TEST_F(Stations, AnAutoServeItemMadeFromACompoundFliesToTheCustomerToo) {
    Open(
        {"ORDER,,Otter,Table1,Song"},
        R"({ "#Wrapper": { "components": { "ItemMaker": { "recipes": [ { "input": "#OpenBox", "output": "#Song" } ] } } } })");
    const auto guest = RunUntilOrdering("Table1");
    // The open box is used up by the wrapper and the song leaves by itself, so neither may remain
    // on the tray.
    Visit({"Boxes", "Wrapper"});
    RunUntilStep(guest, Customer::Action::Consume);
    EXPECT_EQ(Tray(), "");
}

TEST_F(Stations, ACookerGoesThroughItsStatesOnTime) {
    Open({}, R"({ "#Oven": { "components": { "ItemCooker": { "timeSlider": "./Gauge/Bar" } },
                  "children": [ { "name": "Gauge", "position": [0, 1.8, -0.1],
                                  "children": [ { "template": "world/stations/bar" } ] } ] } })");
    const auto oven = Find<ItemCooker>("Oven");
    const auto bar = oven->timeSlider;
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->GetObject()->IsActive());
    // Times are counted from the start of cooking: done at 3, burned at 3 + 6 = 9, empty again at
    // 9 + 3 = 12. The warning state comes 0.33 of the done time after 3, at 3 + 1.98 = 4.98.
    std::tie(oven->rawTime, oven->doneTime, oven->burnedTime) = std::tuple(3, 6, 3);
    Send("Oven");
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; });
    // Half of the raw time of 3, so the bar should stand at 0.5.
    game.RunSeconds(1.5f);
    EXPECT_TRUE(bar->GetObject()->IsActive()) << "the bar shows while it cooks";
    EXPECT_NEAR(bar->Value(), 0.5f, 0.05f);
    game.RunUntil([&] { return oven->currentSate == CookerState::Done; });
    game.RunFrames(2);
    EXPECT_FALSE(bar->GetObject()->IsActive()) << "and goes once the bread is done";
    // Nobody collects the first bread, so it burns and clears. The second round needs an idle
    // oven, or the visit would not start a new one.
    game.RunUntil([&] { return oven->currentSate == CookerState::Idle; });
    Send("Oven");
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; });

    const std::pair<CookerState, float> states[] = {
        {CookerState::Done, 3}, {CookerState::BeforeBurned, 4.98f}, {CookerState::Burned, 9}, {CookerState::Idle, 12}};
    float elapsed = 0;
    for (const auto& state : states) {
        // RunUntil returns the time it took, and the sum starts at the moment cooking began, so
        // each state is checked against the whole elapsed time.
        elapsed += game.RunUntil([&] { return oven->currentSate == state.first; });
        EXPECT_NEAR(elapsed, state.second, 0.05f) << engine::EnumName(state.first);
    }
}

TEST_F(Stations, ATapSavesACookedItemHoweverLongTheWalkTakes) {
    // Thirty seconds of work at the fern keep her busy there while the bread gets done.
    Open({}, R"({ "#Fern": { "components": { "OperativeTarget": { "customWorkTime": 30 } } } })");
    const auto oven = Find<ItemCooker>("Oven");
    game.RunUntil([&] { return Harness::WhyUntappable(oven->GetObject()).empty(); }, 10, "the curtain to lift");
    game.Tap("Oven");
    game.Tap("Fern");
    game.RunUntil([&] { return oven->HasCookedItem(); });
    game.RunSeconds(1);

    // The tap alone reserves the bread, although she is still at the fern. The wait that follows
    // is longer than the done and burned times together, so without the tap the bread would be
    // gone by then.
    game.Tap("Oven");
    const float wait = game.RunUntil([&] { return Tray() == "Bread"; });
    EXPECT_GT(wait, oven->doneTime + oven->burnedTime);
}

TEST_F(Stations, ACookedItemStaysInTheCookerUntilTheTrayHasRoom) {
    Open({});
    const auto oven = Find<ItemCooker>("Oven");
    int picked = 0;
    M::EM()->CookerItemPicked.Subscribe(&game, [&] { ++picked; });
    // The oven is started first and the other three fill the tray while it bakes, so the bread
    // comes out to a full tray.
    Visit({"Oven", "Tea", "Tea", "Tart"});
    game.RunUntil([&] { return oven->HasCookedItem(); });

    Visit({"Oven"});
    EXPECT_TRUE(oven->HasCookedItem());
    EXPECT_EQ(picked, 0);

    // A slot whose item is being thrown away is as good as free.
    Send("Oven");
    world::Tray()->GetSlot(0)->RemoveInventoryItem();
    RunUntilIdle();
    // The tea in slot 0 is gone, the other two have moved up, and the bread takes the last place.
    EXPECT_EQ(Tray(), "Tea Tart Bread");
    EXPECT_EQ(picked, 1);
}

TEST_F(Stations, ACookerThatHoldsItsOperativeHandsTheItemOverBeforeTheNextVisit) {
    Open({});
    // Without the hold she would walk on while the bread bakes and the tea would be first on the
    // tray.
    Find<ItemCooker>("Oven")->holdOperativeForCooking = true;
    Visit({"Oven", "Tea"});
    EXPECT_EQ(Tray(), "Bread Tea");
}

TEST_F(Stations, AMakerHandsTheCookerItsInputAndTheTapMovesToTheCookerWhileItCooks) {
    // The oven accepts just the open box as its input and starts with its collider off, so it
    // cannot be tapped until the boxes have handed it something.
    Open({}, R"({ "#Oven": { "components": {
        "ItemCooker": { "hideTriggerOnCook": true, "useColliderSwap": true, "cookerRecipes": [
            { "input": "#OpenBox", "output": "./Bread", "raw": "./BreadRaw", "burned": "./BreadBurned" } ] },
        "BoxCollider": { "enabled": false } } } })");
    const auto oven = Find<ItemCooker>("Oven");
    const auto boxes = Find<engine::SpriteRenderer>("Boxes");
    const auto takesTaps = [](const std::string& name) { return Harness::Find<engine::Collider>(name)->IsEnabled(); };
    const auto tap = [this](const std::string& station) {
        game.Tap(station);
        RunUntilIdle();
    };
    game.RunUntil([&] { return Harness::WhyUntappable(boxes->GetObject()).empty(); }, 10, "the curtain to lift");
    EXPECT_FALSE(takesTaps("Oven")) << "the oven bakes only what the boxes hand it";

    tap("Boxes");
    EXPECT_EQ(oven->currentSate, CookerState::Cooking) << "started from the boxes, without a walk to the oven";
    EXPECT_EQ(Tray(), "") << "the box is in the oven, not on its way to the tray";
    // Leaves time for the boxes to fade out before their alpha is read.
    game.RunSeconds(1);
    EXPECT_NEAR(boxes->color.a, 0, 0.01f);
    EXPECT_TRUE(takesTaps("Oven"));
    EXPECT_FALSE(takesTaps("Boxes"));
    // A box followed by the wrapper would normally give a parcel; this box has already been used
    // by the oven.
    tap("Wrapper");
    EXPECT_EQ(Tray(), "") << "the box in the oven cannot be wrapped as well";

    game.RunUntil([&] { return oven->HasCookedItem(); });
    tap("Oven");
    EXPECT_EQ(Tray(), "Bread");
    EXPECT_NEAR(boxes->color.a, 1, 0.01f) << "the boxes show again once the bread is out";
    EXPECT_TRUE(takesTaps("Boxes"));
    EXPECT_FALSE(takesTaps("Oven"));
}

TEST_F(Stations, ACookedItemsOwnMakerTurnsItIntoWhatItMakesAsItComesOut) {
    Open(
        {},
        R"({ "#Oven/Bread": { "components": { "ItemMaker": { "recipes": [ { "input": ".", "output": "#Toast" } ] } } } })");
    const auto oven = Find<ItemCooker>("Oven");
    // The first visit starts the oven and the second, once the bread is cooked, collects it; the
    // bread's own recipe applies at that moment.
    Visit({"Oven"});
    game.RunUntil([&] { return oven->HasCookedItem(); });
    Visit({"Oven"});
    EXPECT_EQ(Tray(), "Toast");
}

TEST_F(Stations, AThrowAwayCountdownFollowsItsItemToAnotherSlot) {
    Open({});
    Visit({"Tea", "Tart", "Tea"});
    world::Tray()->GetSlot(0)->RemoveInventoryItem();
    // The tart's countdown starts 0.4 s after the tea's. At 0.9 s the tea is gone and the tart has
    // counted 0.5 s; at 1.25 s it has counted 0.85 s and is gone too, although it changed slots in
    // between.
    game.RunSeconds(0.4f);
    world::Tray()->GetSlot(1)->RemoveInventoryItem();
    game.RunSeconds(0.5f);
    EXPECT_EQ(Tray(), "Tart Tea");
    game.RunSeconds(0.35f);
    EXPECT_EQ(Tray(), "Tea");
}

TEST_F(Stations, AnOperativeWhoFindsAStationInUseGoesOn) {
    Open({"SPAWN,,Pip,Lookout,", "INIT_PC,,Pip,,"});
    game.RunSeconds(1);
    const auto pip = M::LM()->GetOperativeByRole(OperativeRole::Helper1);
    const auto urn = Find<OperativeTarget>("Tea");
    urn->customWorkTime = 30;
    Send("Tea");
    game.RunUntil([&] { return urn->IsWorking(); });

    pip->AddTarget(urn);
    pip->AddTarget(Find<OperativeTarget>("Tart"));
    // Pip's tart is counted through Odile, as both fill the same tray. The limit of 20 is below
    // the urn's 30 seconds of work, so the one item cannot be her tea.
    game.RunUntil([&] { return odile->InventoryCount() == 1; }, 20);
    EXPECT_TRUE(urn->IsWorking());
}

TEST_F(Stations, AProgressPointKeepsItsProgressOverAnInterruption) {
    Open({});
    // The sign is inactive until Show, so the search has to include inactive objects.
    const auto sign = engine::FindOfType<ProgressPoint>(engine::Inactive::Include);
    const auto stages = sign->GetComponent<Stageable>();
    sign->interruptProgressValues = {0.5f};
    sign->interruptTarget = Find<OperativeTarget>("Tea");
    sign->Show(true);

    // At 0.5 she is sent off to the tea and the progress waits; the next visit carries on from
    // there to 1. The stage index follows the progress: 2 at 0.5 and 4 at 1.
    Visit({"Sign"});
    EXPECT_NEAR(sign->progress, 0.5f, 0.02f);
    EXPECT_EQ(stages->CurrentStageIndex(), 2);
    EXPECT_EQ(Tray(), "Tea");

    Visit({"Sign"});
    EXPECT_EQ(sign->progress, 1);
    EXPECT_EQ(stages->CurrentStageIndex(), 4);
}

TEST_F(Stations, ATapSendsAClickableActorBackToItsFirstStop) {
    Open({"SPAWN,,Vesper,Lookout,"});
    const auto vesper = Harness::Find("Vesper")->AddComponent<ClickableActor>();
    std::vector<std::string> stops;
    M::EM()->PathWalkerReachedTarget.Subscribe(&game,
                                               [&](PathWalker*, PathTarget* stop) { stops.push_back(stop->Name()); });
    vesper->Init(Find<PathTarget>("Lookout"), false);
    vesper->SetTargets({Find<PathTarget>("TableQueue2"), Find<PathTarget>("Tea")});
    vesper->TryReachTarget();

    // Waits for the first arrival, so the click falls while Vesper is on the way to the second
    // stop. One arrival before the click and three after it make the four in the list.
    game.RunUntil([&] { return stops.size() == 1; });
    vesper->OnClick();
    game.RunUntil([&] { return stops.size() == 4; });
    EXPECT_THAT(stops, testing::ElementsAre("TableQueue2", "Lookout", "TableQueue2", "Tea"));
}
