/*
 * Puts small props into a bare world, made in code or loaded from JSON text, and drives them by
 * direct calls. Where the starting state depends on settings, those are in place before Init works
 * it out. Several tables of cases run against one prop, so a step there begins from what the step
 * before it left behind. The stock tests share a fixture whose shelf is already initialised.
 */
#include "engine/physics/collider.h"

#include "level/world/bare_world.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/paths/story_grid.h"
#include "level/world/props/critter.h"
#include "level/world/props/stageable.h"
#include "level/world/props/togglable.h"
#include "level/world/stations/service_condition.h"

using Props = BareWorld;
using StageAction = Stageable::ActionType;

namespace {

/// One digit for each child: 1 when it is active.
std::string ShownChildren(const engine::Component* parent) {
    std::string shown;
    for (const auto& child : parent->GetObject()->Children()) shown += child->IsActiveSelf() ? '1' : '0';
    return shown;
}

}  // namespace

TEST_F(Props, StageActionsStayWithinTheStages) {
    // With three stages the valid indexes are 0 to 2. A start of 7 therefore comes out as 2 even
    // with no action, and NextStage from 2 stays at 2, while Loop from 2 goes round to 0.
    // SpecificStage goes to the target index, set to 2 for all the cases.
    const std::tuple<int, StageAction, int> cases[] = {
        {7, StageAction::None, 2},          {-1, StageAction::PreviousStage, 0}, {2, StageAction::NextStage, 2},
        {2, StageAction::Loop, 0},          {0, StageAction::Loop, 1},           {0, StageAction::SpecificStage, 2},
        {2, StageAction::PreviousStage, 1},
    };
    for (const auto& [initial, action, expected] : cases) {
        const auto stageable = Make<Stageable>();
        stageable->stages.resize(3);
        stageable->initialStageIndex = initial;
        stageable->actionTargetStageIndex = 2;
        stageable->Init();
        stageable->Interact(action);
        EXPECT_EQ(stageable->CurrentStageIndex(), expected) << initial << " " << engine::EnumName(action);
    }
}

TEST_F(Props, WorkOnASlaveStartsTheMastersTimerWhichMovesBoth) {
    LoadObjects(R"(
        { "name": "Master", "components": { "Stageable": {
            "stages": [{}, { "stageGameObject": "/Lid", "stageObjectsAction": "Disable" }, {}, {}], "slaveStageables": ["/Slave"],
            "autoActionType": "NextStage", "autoActionTimeout": 2, "haltAutoActionUntilFirstAction": true } } },
        { "name": "Slave", "components": { "SlaveStageable": { "stages": [{}, {}, {}, {}], "actionType": "NextStage" } } },
        { "name": "Lid" })");
    const auto master = Find<Stageable>("Master"), slave = Find<Stageable>("Slave");
    const auto lid = engine::FindByName("Lid");
    master->Init();
    slave->Init();
    // These 3 seconds outlast the timeout of 2, yet nothing may move, because the timer is held
    // until the first action. Had it run, the interaction below would find the master beyond its
    // first stage and not end at 1.
    RunSeconds(3);

    slave->Interact();
    EXPECT_EQ(master->CurrentStageIndex(), 1);
    EXPECT_FALSE(lid->IsActive());
    // The timeout has now passed once since the interaction, so the master steps from 1 to 2 and
    // takes the slave along. Leaving stage 1 also undoes the Disable on the lid.
    RunSeconds(2.1f);
    EXPECT_EQ(slave->CurrentStageIndex(), 2);
    EXPECT_TRUE(lid->IsActive());

    // Stage 2 is not the last of the four, so a timer that still ran would show up as stage 3.
    master->BlockTimer();
    RunSeconds(3);
    EXPECT_EQ(master->CurrentStageIndex(), 2);
}

TEST_F(Props, AChildTogglableCyclesOnFromWhereItWasPut) {
    LoadObjects(R"({ "name": "Sky", "components": { "Togglable": {} },
                     "children": [{ "name": "Day" }, { "name": "Dusk" }, { "name": "Night" }] })");
    const auto sky = Find<Togglable>("Sky");
    sky->Init();
    // An empty state moves on by one child and wraps after the last. A name shows that child and
    // moves the position there. An unknown name such as Fog hides all three but keeps the
    // position, which is why the next empty state leads from Dusk to Night.
    const std::pair<const char*, const char*> steps[] = {{"", "010"},     {"", "001"},    {"", "100"},
                                                         {"Dusk", "010"}, {"Fog", "000"}, {"", "001"}};
    for (const auto& [state, shown] : steps) {
        sky->Toggle(state);
        EXPECT_EQ(ShownChildren(sky), shown) << state;
    }
}

TEST_F(Props, SwitchesReadTheirStatesAsNumbers) {
    const auto own = Make<SimpleTogglable>();
    const auto others = Make<ObjectTogglable>();
    const auto lamp = engine::Object::Create("Lamp");
    others->objectsToToggle = {lamp};

    // Text that is no number, no text, and a number too large for an int all count as off. The
    // case "on" follows a shown state, so it proves that such text switches off and does not just
    // change nothing. A 2 still shows the first switch, but not the lamp.
    const std::tuple<const char*, bool, bool> cases[] = {{"0", false, false},  {"1", true, true},
                                                         {"on", false, false}, {"2", true, false},
                                                         {"", false, false},   {"99999999999", false, false}};
    for (const auto& [state, ownShown, lampShown] : cases) {
        own->Toggle(state);
        others->Toggle(state);
        EXPECT_EQ(own->GetObject()->IsActive(), ownShown) << state;
        EXPECT_EQ(lamp->IsActive(), lampShown) << state;
    }
}

TEST_F(Props, ACritterTakesTapsOnlyWhileItsAnimationShowsIt) {
    const auto place = engine::Instantiate(engine::Templates::Load<Critter>("world/props/critter"));
    const auto tapArea = place->GetComponent<engine::Collider>();
    place->Init();
    place->showBlocked = true;

    // While showing is blocked, a plain show has no effect and only the instant one gets through.
    // Hiding still works.
    const std::tuple<bool, bool, bool> steps[] = {{true, false, false}, {true, true, true}, {false, false, false}};
    for (const auto& [show, instantShow, visible] : steps) {
        place->Show(show, true, instantShow);
        // A second gives the animation time to finish before the state is read.
        RunSeconds(1);
        EXPECT_EQ(place->visible, visible);
        EXPECT_EQ(tapArea->IsEnabled(), visible);
    }
}

TEST_F(Props, StoryGridFieldsCountFromTheTopLeft) {
    const Vec2 c3 = StoryGrid::FieldCentre(2, 2);
    // The coordinates are floats, so they are compared within a small tolerance.
    EXPECT_NEAR(c3.x, -12.6f, 1e-4f);
    EXPECT_NEAR(c3.y, 20.4f, 1e-4f);
}

class Stock : public BareWorld {
protected:
    Stock() {
        // The initial count of 9 is above the maximum of 5 on purpose, and the picture for 2 is
        // left out so that the counter has a gap to bridge.
        LoadObjects(R"({ "name": "Shelf", "components": { "Stocker": { "initialCount": 9, "incrementValue": 3 } },
            "children": [{ "name": "Counter", "components": { "StockerCounter": { "images": ["./0", "./1", null, "./3"] } },
                           "children": [{ "name": "0" }, { "name": "1" }, { "name": "3" }] }] })");
        shelf = Find<Stocker>("Shelf");
        shelf->Init();
    }

    Handle<Stocker> shelf;
};

TEST_F(Stock, TheCountStaysBetweenNothingAndTheMaximum) {
    EXPECT_EQ(shelf->Count(), 5);
    shelf->Decrement(1);
    // The count is 4 here, and adding the increment of 3 would give 7, which is cut to 5.
    shelf->Increment();
    EXPECT_EQ(shelf->Count(), 5);
    shelf->Decrement(7);
    EXPECT_EQ(shelf->Count(), 0);
    shelf->SetCounter(99);
    EXPECT_EQ(shelf->Count(), 5);
}

TEST_F(Stock, TheCounterShowsTheNearestPictureBelowTheCount) {
    // The digits stand for the children 0, 1 and 3. A count of 2 has no picture and falls back to
    // 1, and a count of 5 lies beyond the list and falls back to 3.
    const std::pair<int, const char*> cases[] = {{0, "100"}, {1, "010"}, {2, "010"}, {3, "001"}, {5, "001"}};
    for (const auto& [count, shown] : cases) {
        shelf->SetCounter(count);
        EXPECT_EQ(ShownChildren(Find<StockerCounter>("Counter")), shown) << count;
    }
}

TEST_F(Stock, ServiceConditionsCompareTheCount) {
    // One digit for each count from 0 to 5; the target is 2.
    const std::pair<const char*, const char*> cases[] = {
        {"Empty", "100000"},
        {"Full", "000001"},
        {"EqualsTargetCount", "001000"},
        {"GreaterThanTargetCount", "000111"},
        {"LessThanTargetCount", "110000"},
        {"NotEmpty", "011111"},
        {"NotFull", "111110"},
        {"NotEqualsTargetCount", "110111"},
        {"NotGreaterThanTargetCount", "111000"},
        {"NotLessThanTargetCount", "001111"},
    };
    for (const auto& [type, expected] : cases) {
        // The condition type doubles as the object's name, so the lookups below find the object of
        // this round among those loaded earlier. The doubled braces are what fmt needs to print a
        // single one.
        LoadObjects(fmt::format(R"({{ "name": "{0}", "components": {{ "Stocker": {{}},
            "ServiceConditionStocker": {{ "stocker": ".", "targetCount": 2, "conditionType": "{0}" }} }} }})",
                                type));
        std::string met;
        // The default maximum must be 5 for this range to reach Full at its last digit.
        for (int count = 0; count <= 5; ++count) {
            Find<Stocker>(type)->SetCounter(count);
            met += Find<ServiceCondition>(type)->CheckIfMet() ? '1' : '0';
        }
        EXPECT_EQ(met, expected) << type;
    }
}
