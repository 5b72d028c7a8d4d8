/*
 * Drives the interface with a simulated gamepad and checks what gets selected, steered and
 * clicked. Pad reports go through Post into the engine's input service, and InputManager passes
 * them to the controller of the current InputView. MakeView builds views of small boxes in the
 * world, while ShowWidgets lays real widgets over the menu. Frames have to run after a report
 * before its effect can be read, which the helpers see to themselves.
 */
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

#include "support/game/main_menu_test.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/raycast_selector.h"
#include "ui/input/selection/selectable_slot.h"
#include "ui/input/selection/selectable_station.h"
#include "ui/ui_manager.h"

using engine::PadButton;
using engine::input::PadAxisMove;
using engine::input::PadButtonChange;
using engine::input::PadConnection;

// Each of the eight sectors is 45 degrees wide and angles grow towards the west. N reaches from
// just above -22.5 up to and including 22.5, so 22.6 is already NW and -22.5 belongs to NE. S lies
// across the seam at 180, which is why both 180 and -157.5 fall in it. A stick tilted by 0.25 is
// still at rest, one by 0.3 counts.
TEST(StickDirections, SectorsRunClockwiseAndOwnTheirUpperEdge) {
    using enum AxisDirection;
    const InputManager input;
    const std::pair<float, AxisDirection> angles[] = {
        {180, S}, {157.5f, SW}, {90, W}, {22.6f, NW}, {22.5f, N}, {-22.5f, NE}, {-90, E}, {-157.4f, SE}, {-157.5f, S}};
    for (const auto& [angle, direction] : angles) EXPECT_EQ(input.AngleToDirection(angle), direction) << angle;
    EXPECT_EQ(input.GetAxisDirection({0.25f, 0}), None);
    EXPECT_EQ(input.GetAxisDirection({0.3f, 0}), E);
    EXPECT_EQ(InputManager::GetPreviousDirection(N), NW);
}

/// A player with a gamepad, and views whose selectable objects are small boxes.
class Selection : public MainMenuTest {
protected:
    Selection() : MainMenuTest({.config = R"("useController": true)"}) { Post(PadConnection{0, true}); }

    // Without places the view has nothing to select and gets no StartSlot. The order of the places
    // matters, since the first one becomes the start.
    Handle<InputView> MakeView(const std::vector<std::pair<std::string, Vec2>>& places = {}) {
        std::string children;
        for (const auto& [name, at] : places) {
            children += fmt::format(R"({{"name": "{}", "position": [{}, {}], "components": {{
                "BoxCollider": {{"size": [0.1, 0.1]}}, "SelectableObject": {{}}}}}},)",
                                    name, at.x, at.y);
        }
        LoadObjects(R"({"name": "View", "children": [)" + children + "]}");
        return ViewOf(Placed("View"));
    }
    static Handle<InputView> ViewOf(engine::Object* object) {
        const auto view = object->AddComponent<InputView>();
        // Init comes first, because SelectableObjects is read right after it to choose the start.
        view->Init();
        if (!view->SelectableObjects.empty()) view->StartSlot = view->SelectableObjects.front();
        return view;
    }
    /// Shows these widgets, each given as an object of a scene, over the menu.
    void ShowWidgets(const std::string& widgets) {
        LoadObjects(R"({"name": "View", "layer": "UI", "rect": {"anchor": "stretch"}, "children": [)" + widgets + "]}");
        const auto screen = Placed("View");
        screen->SetParent(M::UI()->tutorialLayer, false);
        M::IN()->SetView(ViewOf(screen));
    }

    void Post(engine::input::Report report) {
        engine::Service<engine::Input>().Post(std::move(report));
        game.RunFrames(2);
    }
    // The horizontal report is posted without running frames, so both axes arrive together and a
    // diagonal is not taken for two moves.
    void Tilt(Vec2 stick) {
        engine::Service<engine::Input>().Post(PadAxisMove{0, engine::PadAxis::Horizontal, stick.x});
        Post(PadAxisMove{0, engine::PadAxis::Vertical, stick.y});
    }
    // Letting the stick return to the middle makes the next push a fresh step; a stick that stays
    // tilted does not step again by default.
    void Push(Vec2 stick) {
        Tilt(stick);
        Tilt({0, 0});
    }
    void Press(PadButton button) {
        Post(PadButtonChange{0, button, true});
        Post(PadButtonChange{0, button, false});
    }
    // Asks the first of all controllers, not of the active ones, and gives an empty name when
    // nothing is selected.
    static std::string Selected() {
        const auto selected = M::IN()->GetAllControllers().front()->CurSelectedObject();
        return selected ? selected->Name() : "";
    }

    InputManager& input = *M::IN();
};

TEST_F(Selection, ReturningBringsBackEachViewWithTheSelectionItHad) {
    const auto menu = MakeView({{"Start", {0, 0}}, {"Other", {2, 0}}});
    const auto popup = MakeView({{"Yes", {0, 0}}});
    const auto notice = MakeView();
    notice->Control = ControlType::None;
    input.SetView(menu);
    Push({1, 0});
    input.SetView(popup);
    // Setting the current view again puts no second copy on the stack; otherwise the way back
    // would meet "Yes" twice.
    input.SetView(popup);
    input.SetView(notice);
    EXPECT_THAT(input.GetActiveControllers(), testing::IsEmpty());

    // The menu is not the current view, so its request to go back is ignored and the notice stays.
    menu->ReturnToPreviousView();
    EXPECT_EQ(input.CurrentView(), notice);
    notice->ReturnToPreviousView();
    EXPECT_EQ(Selected(), "Yes");
    popup->ReturnToPreviousView();
    EXPECT_EQ(input.CurrentView(), menu);
    EXPECT_EQ(Selected(), "Other");
}

TEST_F(Selection, TheStackKeepsFourViewsAndGoingBackBySetViewLeavesItAlone) {
    const auto oldest = MakeView({{"Start", {0, 0}}});
    input.SetView(oldest);
    std::vector<Handle<InputView>> views;
    for (int i = 0; i < 5; ++i) {
        // At i = 0 the oldest view is still current and has no selection stored. Once another view
        // covers it, the selection is kept for the return.
        EXPECT_EQ(oldest->LastSelectableObjects[0] != nullptr, i > 0);
        input.SetView(views.emplace_back(MakeView()));
    }
    // Five views have followed, and the fourth of them fills the last free place under the current
    // one. The oldest has dropped off the stack, and its stored selection is cleared with it.
    EXPECT_FALSE(oldest->LastSelectableObjects[0]);

    // This changes the current view but takes nothing off the stack, so the first return leads to
    // view 3 again, then to 2, 1 and 0. With the stack empty, a further return stays at 0.
    input.SetView(views[3]);
    for (const int expected : {3, 2, 1, 0, 0}) {
        input.ReturnToPreviousView();
        EXPECT_EQ(input.CurrentView(), views[expected]);
    }
}

// Near, 15 degrees off, and Far, 5 degrees off, share the narrowest cone, where the distance
// decides: 5 beats 6. Middle is closer than both but lies 27 degrees off, so it waits for a wider
// cone, and Wide at 40 degrees for the next. Aside, at 80 degrees, is the closest and is never
// found.
TEST_F(Selection, TheNarrowestConeThatFindsAnythingWins) {
    const auto at = [](float degrees, float distance) { return engine::Rotated({distance, 0}, degrees); };
    input.SetView(MakeView({{"Start", {0, 0}},
                            {"Aside", at(80, 0.5f)},
                            {"Wide", at(40, 2)},
                            {"Middle", at(-27, 3)},
                            {"Far", at(5, 6)},
                            {"Near", at(-15, 5)}}));
    for (const char* expected : {"Near", "Far", "Middle", "Wide"}) {
        Push({1, 0});
        ASSERT_EQ(Selected(), expected);
        Placed(expected)->SetActive(false);
        // Each push has to start from the origin again, because the angles and distances above are
        // measured from there.
        input.SetSelectableObject(input.CurrentView()->StartSlot);
    }
    Push({1, 0});
    EXPECT_EQ(Selected(), "Start");
}

TEST_F(Selection, AHeldStickStepsOnceUnlessTheViewRepeats) {
    const auto view = MakeView({{"A", {0, 0}}, {"B", {1, 0}}, {"C", {2, 0}}, {"D", {3, 0}}});
    input.SetView(view);
    Tilt({1, 0});
    game.RunSeconds(1);
    EXPECT_EQ(Selected(), "B");
    *view->FindField("supportHoldingButton").As<bool>() = true;
    // The stick has been held all along. Once the view repeats, the selection moves on without a
    // new push.
    game.RunSeconds(0.1f);
    EXPECT_EQ(Selected(), "C");
    game.RunSeconds(0.3f);
    EXPECT_EQ(Selected(), "D");
}

TEST_F(Selection, ThePadWorksWidgetsUnderItsFrameAndMayBeUnplugged) {
    ShowWidgets(R"({"name": "Go", "template": "ui/button", "rect": {"position": [0, 100]}},
                   {"name": "Volume", "template": "ui/slider", "rect": {"position": [0, -100]}})");
    int clicks = 0;
    const auto button = Placed<engine::Button>("Go");
    button->onClick.Subscribe(&game, [&] { ++clicks; });
    Press(PadButton::South);
    // East is pressed as well, yet the count stays at one: South alone clicks the selected button.
    Press(PadButton::East);
    EXPECT_EQ(clicks, 1);
    // The frame needs time to fly to the button before its corners can be compared with the
    // button's.
    game.RunSeconds(0.3f);
    const engine::Rect frame = input.SelectionFrame(0)->GetComponent<engine::RectTransform>()->WorldBounds();
    EXPECT_NEAR(glm::distance(frame.min, button->GetRectTransform()->WorldBounds().min), 0, 0.01f);
    EXPECT_NEAR(glm::distance(frame.max, button->GetRectTransform()->WorldBounds().max), 0, 0.01f);

    const auto slider = Placed<engine::Slider>("Volume");
    slider->SetValue(0.5f);
    Press(PadButton::Down);
    Tilt({1, 0});
    game.RunSeconds(1);
    Post(PadConnection{0, false});
    // The stick was never returned to the middle, so a pad that went on counting after it was
    // unplugged would push the slider beyond the sixth it gained.
    game.RunSeconds(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f + 1 / 6.f);

    game.TapAt({1, 1});
    EXPECT_EQ(Selected(), "");
}

TEST_F(Selection, TheCursorIsSteeredWithinTheViewAndClicksWhatItIsOver) {
    ShowWidgets(R"({"name": "Go", "template": "ui/button", "rect": {"anchor": "right", "size": [300, 300]}})");
    int clicks = 0;
    Placed<engine::Button>("Go")->onClick.Subscribe(&game, [&] { ++clicks; });
    input.controllerCursor->SetActive(true);
    input.controllerCursor->SetPosition(game.Find("GameplayCamera"));
    Tilt({1, 0});
    game.RunSeconds(5);
    // Five seconds to the right would carry an unbounded cursor far past the edge, and this short
    // tilt could not bring it back over the button. The click proves that the cursor was held
    // inside the view.
    Tilt({-1, 0});
    Tilt({0, 0});
    Press(PadButton::South);
    EXPECT_EQ(clicks, 1);

    game.TapAt(game.ScreenPointOf(Placed("Go")));
    EXPECT_EQ(clicks, 1) << "the mouse is off meanwhile";
}

// Interactions 1, 2 and 4 go to the left, upper and right button. No interaction 3 is given, and
// the lower button yields the station itself. keyObjectType names Interaction2, so the station
// counts as active only while "Jam" is.
TEST_F(Selection, AStationSpreadsItsInteractionsOverTheFaceButtons) {
    LoadObjects(R"({"name": "Kiosk", "children": [{"name": "Tea"}, {"name": "Jam"}, {"name": "Bun"}], "components": {
        "SelectableStation": {"keyObjectType": "Interaction2", "interaction1": {"interactionObject": "./Tea"},
            "interaction2": {"interactionObject": "./Jam"}, "interaction4": {"interactionObject": "./Bun"}}}})");
    game.RunFrames();
    const auto station = Placed<SelectableStation>("Kiosk");
    using enum ActionButtonType;
    for (const auto& [button, name] :
         {std::pair{ButtonLeft, "Tea"}, {ButtonUp, "Jam"}, {ButtonRight, "Bun"}, {ButtonDown, "Kiosk"}}) {
        EXPECT_EQ(station->GetInteractionGameObject(button)->Name(), name);
    }
    EXPECT_TRUE(station->CheckIfActive());
    Placed("Jam")->SetActive(false);
    EXPECT_FALSE(station->CheckIfActive());
}

// Aside lies at a distance of about 3.2, nearer than Ahead at 4, but some 18 degrees off the line,
// so Ahead wins.
TEST_F(Selection, TheRaycastSelectorPrefersWhatLiesOnItsLine) {
    LoadObjects(R"({"name": "Selector", "components": {"RaycastSelector": {"circleRadiusAtFinish": 3}}},
        {"name": "Aside", "template": "world/tappable", "position": [3, 1], "with": {"size": [0.2, 0.2], "offset": [0, 0]}},
        {"name": "Ahead", "template": "world/tappable", "position": [4, 0], "with": {"size": [0.2, 0.2], "offset": [0, 0]}})");
    game.RunFrames();
    const auto selector = Placed<RaycastSelector>("Selector");
    Vec2 position, size;
    EXPECT_EQ(selector->GetSlotToByDirection({1, 0}, {}, position, size)->Name(), "Ahead");
    EXPECT_EQ(position, Vec2(4, 0));
    // The same query again finds nothing new and returns null, yet the selector keeps Ahead as its
    // selected object.
    EXPECT_FALSE(selector->GetSlotToByDirection({1, 0}, {}, position, size));
    EXPECT_EQ(selector->GetSelectedObject()->Name(), "Ahead");
    EXPECT_NEAR(RaycastSelector::DistanceFromDirectionModifier({5, 1}, {0, 0}, {1, 0}), 63.1f, 0.1f);
}
