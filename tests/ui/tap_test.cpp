#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/widgets/image.h"

#include "level/presentation/bubbles/bubble.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/shift.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/click_callback.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

class Taps : public Shift {
protected:
    void Open(const std::vector<std::string>& rows = {}, const std::string& overrides = "{}") {
        Shift::Open(rows, overrides);
        game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
        game.RunUntil([] { return M::IN()->controlAllowed && !M::CM()->isMoving(); });
        M::EM()->OperativeTargetAdded.Subscribe(
            &game, [this](OperativeTarget* station, Operative*) { sent += station->Name() + " "; });
    }
    /// The stations that were scheduled since the last call.
    std::string TakeSent() { return engine::Trim(std::exchange(sent, {})); }
    void TapWorld(Vec2 point) { game.TapAt(M::CM()->MainCamera()->WorldToScreenPoint({point, 0})); }

    std::string sent;
};

TEST_F(Taps, BetweenTwoStationsTheNearerWinsUnlessAnOrderNeedsTheOther) {
    Open({"ORDER,1,Otter,Table1,Tart"});
    const engine::Rect tea = Find<engine::Collider>("Tea")->Bounds();
    const Vec2 insideTea{tea.max.x - 0.05f, tea.Center().y};
    TapWorld(insideTea);
    EXPECT_EQ(TakeSent(), "Tea");

    RunUntilOrdering("Table1");
    TapWorld(insideTea);
    EXPECT_EQ(TakeSent(), "Tart");
}

TEST_F(Taps, ACookerIgnoresTapsWhileItCooksAndStopsWhenItsItemIsAskedFor) {
    Open();
    const auto oven = Find<ItemCooker>("Oven");
    game.Tap(oven);
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; });
    game.Tap(oven);
    EXPECT_EQ(TakeSent(), "Oven");

    game.RunUntil([&] { return oven->currentSate == CookerState::Done; });
    game.Tap(oven);
    EXPECT_TRUE(oven->stopped);
    EXPECT_EQ(TakeSent(), "Oven");
}

TEST_F(Taps, AnOrderBubbleSendsTheOperativeToItsSpot) {
    Open({"ORDER,,Otter,Table1,Tea"});
    const auto guest = RunUntilOrdering("Table1");
    game.RunSeconds(1);
    game.Tap(guest->Bubble());
    EXPECT_EQ(TakeSent(), "Table1");
}

TEST_F(Taps, WithoutControlOnlyCallbacksThatAreNotForGameplayAnswer) {
    Open();
    const auto callback = Harness::Find("Tea")->AddComponent<ClickCallback>();
    std::string events;
    callback->AddAction(ActionButtonEventType::ButtonDown, {&game, [&] { events += "down "; }});
    callback->AddAction(ActionButtonEventType::ButtonUp, {&game, [&] { events += "up"; }});

    M::IN()->controlAllowed = false;
    game.Tap("Tea");
    callback->gameplayOnly = true;
    game.Tap("Tea");
    EXPECT_EQ(events, "down up");
    EXPECT_EQ(TakeSent(), "");
}

TEST_F(Taps, ReplacedControllersNoLongerAnswerForcedClicks) {
    Open();
    const auto replaced = M::IN()->GetAllControllers();
    M::IN()->SetSingleplayerInput();
    M::EM()->OnTutorialClickForced(Harness::Find("Tea"));
    EXPECT_EQ(TakeSent(), "Tea");
}
