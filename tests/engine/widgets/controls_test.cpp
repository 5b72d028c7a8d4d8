/*
 * Works the controls as a player would, with pointer, fingers, wheel and keys, and checks what
 * they report and where their parts stand. Each test shows a scene, subscribes to the events it
 * cares about, sends input through the harness and compares the record with what it expects.
 * Clicks on watched buttons gather in one list in the order they come, so a list that matches also
 * proves that no other watched click came in between. Offsets from the middle of the 1280x720
 * screen are in pixels, as the canvas is of that size.
 */
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

#include "widget_test.h"

using namespace engine;
using testing::ElementsAre;

namespace {

const Vec2 kCentre(640, 360);

class Widgets : public WidgetTest {
protected:
    // Gives one JSON element for Show; join several with commas. The image is on a child, the
    // face, so that it can sink while the button stays put. Braces are doubled because fmt::format
    // would take single ones for arguments.
    static std::string ButtonAt(const std::string& name, int x) {
        return fmt::format(R"({{"name": "{}", "rect": {{"size": [100, 100], "position": [{}, 0]}},
            "components": {{"Button": {{"face": "./Face"}}}},
            "children": [{{"name": "Face", "rect": {{"anchor": "stretch"}}, "components": {{"Image": {{}}}}}}]}})",
                           name, x);
    }
    Handle<Button> Watch(const std::string& name) {
        const auto button = game.Find<Button>(name);
        // The name is captured by value, since the caller's string may be gone by the time of the
        // click.
        button->onClick.Subscribe(this, [this, name] { clicks.push_back(name); });
        return button;
    }
    /// A view 200 high over 1000 of content, with a button at its top and a scroll bar on its right.
    Handle<ScrollRect> ShowList() {
        // There are 1000 - 200 = 800 units to scroll, so a drag of 80 moves the normalized
        // position by 0.1. At rest the position is 1, the top, and the row fills the whole view,
        // so a press on the middle falls on the row.
        Show(R"({"name": "List", "rect": {"size": [200, 200]},
                 "components": {"Image": {}, "Mask": {}, "ScrollRect": {"content": "#Items", "verticalScrollbar": "#Bar"}},
                 "children": [{"name": "Items", "rect": {"anchor": "stretch-top", "size": [0, 1000]}, "children": [
                    {"name": "Row", "rect": {"anchor": "stretch-top", "size": [0, 200]}, "components": {"Image": {}, "Button": {}}}]}]},
                {"name": "Bar", "rect": {"size": [20, 200], "position": [200, 0]},
                 "components": {"Image": {}, "Scrollbar": {"direction": "BottomToTop", "handleRect": "./Handle"}},
                 "children": [{"name": "Handle", "rect": {}}]})");
        Watch("Row");
        return game.Find<ScrollRect>("List");
    }

    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(Widgets, AButtonSinksOnThePressAndClicksOnAReleaseOverIt) {
    Show(ButtonAt("A", 0));
    Watch("A");
    game.PressAt(kCentre);
    EXPECT_LT(game.Find("Face")->LocalPosition().y, 0);
    EXPECT_TRUE(clicks.empty());
    game.Release();
    EXPECT_EQ(game.Find("Face")->LocalPosition().y, 0);

    // The button reaches 50 from the middle. The first drag lets go outside it and the second
    // starts outside it, so neither adds a click to the first one.
    game.Drag(kCentre, kCentre + Vec2(200, 0));
    game.Drag(kCentre + Vec2(200, 0), kCentre);
    EXPECT_THAT(clicks, ElementsAre("A"));
}

TEST_F(Widgets, AButtonThatIsSwitchedOffInAnyWayStaysSilent) {
    Show(ButtonAt("A", 0));
    const auto button = Watch("A");
    // Each way of switching off is undone before the next is tried, so that each silence has one
    // cause.
    button->SetInteractable(false);
    game.TapAt(kCentre);
    button->SetInteractable(true);

    button->SetEnabled(false);
    game.TapAt(kCentre);
    button->SetEnabled(true);

    game.PressAt(kCentre);
    // The module goes off in the middle of a press: the face must come back up at once, and the
    // release that follows must not click.
    game.Find<StandardInputModule>("Camera")->SetEnabled(false);
    EXPECT_EQ(game.Find("Face")->LocalPosition().y, 0);
    game.Release();
    game.Find<StandardInputModule>("Camera")->SetEnabled(true);

    // The group sits on the canvas, above the button, and must still reach it.
    game.Find("Canvas")->AddComponent<CanvasGroup>()->interactable = false;
    game.TapAt(kCentre);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Widgets, AButtonMayBeDestroyedByItsOwnClick) {
    // Both buttons stand in the same place, and B, the later one, is in front. The first tap
    // records B and destroys it from within its own event; the second then gets through to A.
    Show(ButtonAt("A", 0) + "," + ButtonAt("B", 0));
    Watch("A");
    Watch("B")->onClick.Subscribe(this, [this] { Destroy(game.Find("B")); });
    game.TapAt(kCentre);
    game.TapAt(kCentre);
    EXPECT_THAT(clicks, ElementsAre("B", "A"));
}

TEST_F(Widgets, EachFingerClicksOnItsOwn) {
    Show(ButtonAt("A", -200) + "," + ButtonAt("B", 200));
    Watch("A");
    Watch("B");
    const Vec2 a = kCentre - Vec2(200, 0), b = kCentre + Vec2(200, 0);
    // Finger 2 goes down and up while finger 1 is still held, so B clicks before A. Frames run
    // after each post so that each change is handled before the next.
    for (const input::Finger& finger : {input::Finger{1, a, true}, {2, b, true}, {2, b, false}, {1, a, false}}) {
        Service<Input>().Post(finger);
        game.RunFrames(2);
    }
    EXPECT_THAT(clicks, ElementsAre("B", "A"));
}

TEST_F(Widgets, AGroupKeepsExactlyOneToggleOn) {
    Show(R"({"name": "Group", "components": {"ToggleGroup": {}}},
            {"name": "A", "rect": {"size": [50, 50]}, "components": {"Image": {}, "Toggle": {"group": "#Group", "isOn": true}}},
            {"name": "B", "rect": {"size": [50, 50], "position": [99, 0]}, "components": {"Image": {}, "Toggle": {"group": "#Group"}}})");
    const auto a = game.Find<Toggle>("A");
    std::vector<bool> heard;
    a->onValueChanged.Subscribe(this, [&](bool on) { heard.push_back(on); });

    // A is already on, and a group does not let its last toggle go off, so this tap is not heard.
    game.Tap("A");
    game.Tap("B");
    EXPECT_FALSE(a->IsOn());
    // Keeps A's own event silent but must still switch B off, or two toggles would be on.
    a->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(game.Find<Toggle>("B")->IsOn());
    EXPECT_THAT(heard, ElementsAre(false));
}

TEST_F(Widgets, ASliderFollowsThePointerAndStopsExactlyAtItsLimits) {
    Show(R"({"name": "Slider", "rect": {"size": [200, 20]}, "children": [{"name": "Fill", "rect": {}}],
             "components": {"Image": {}, "Slider": {"fillRect": "./Fill", "minValue": 0.1, "maxValue": 0.7, "direction": "RightToLeft"}}})");
    const auto slider = game.Find<Slider>("Slider");
    game.TapAt(kCentre + Vec2(50, 0));
    // The slider spans x 540 to 740 and runs from the right. A tap at 690 is 50 / 200 = 0.25 of
    // the way, and 0.1 + 0.25 * 0.6 = 0.25. The fill covers 690 to 740.
    EXPECT_NEAR(slider->Value(), 0.25f, 0.001f);
    EXPECT_THAT(Pixels("Fill"), ElementsAre(690, 350, 740, 370));
    game.Drag(kCentre, kCentre - Vec2(300, 0));
    // Compared exactly: at the end of the track the value must be the limit itself, not a rounded
    // sum near it.
    EXPECT_EQ(slider->Value(), 0.7f);

    std::vector<float> heard;
    slider->onValueChanged.Subscribe(this, [&](float value) { heard.push_back(value); });
    // 9 is held to 0.7, where the slider already stands, so nothing is heard. The 0.5 is set in
    // silence, and only the fall to 0.1 is reported.
    slider->SetValue(9);
    slider->SetValueWithoutNotify(0.5f);
    slider->SetValue(-9);
    EXPECT_THAT(heard, ElementsAre(0.1f));
}

TEST_F(Widgets, ADraggedListGlidesOnWhilePausedAndDoesNotClickItsRow) {
    const auto list = ShowList();
    Time::SetScale(0);
    game.TapAt(kCentre);
    // The row has moved 80 up with the pointer and is still under it on release, yet only the tap
    // before may count as a click. The drag leaves the position near 0.9.
    game.Drag(kCentre - Vec2(0, 40), kCentre + Vec2(0, 40), 0.2f);
    const float released = list->VerticalNormalizedPosition();
    EXPECT_LT(released, 0.92f);

    // Game time is stopped, so the glide has to run on real time, and it must come to a full stop,
    // not just slow down.
    game.RunUntil([&] { return list->velocity == Vec2(0); }, 10);
    EXPECT_LT(list->VerticalNormalizedPosition(), released - 0.02f);
    EXPECT_FLOAT_EQ(game.Find<Scrollbar>("Bar")->Value(), list->VerticalNormalizedPosition());
    EXPECT_THAT(clicks, ElementsAre("Row"));
}

TEST_F(Widgets, AListSpringsBackAndObeysWheelAndScrollBar) {
    const auto list = ShowList();
    game.PressAt(kCentre);
    game.MovePointer(kCentre - Vec2(0, 100));
    // The list is already at its top, so pulling it down meets resistance: the content follows,
    // but by less than the pointer's 100.
    EXPECT_THAT(list->content->AnchoredPosition().y, testing::AllOf(testing::Lt(0), testing::Gt(-100)));
    game.Release();
    game.RunSeconds(2);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 1e-4f);

    game.MovePointer(kCentre);
    game.Scroll({0, -2});
    // Two notches down from the top move the content by 120, so 60 each.
    EXPECT_NEAR(list->content->AnchoredPosition().y, 120, 0.1f);
    // The drag goes on far below the bar's end; the position must stop at 0.
    game.Drag(game.ScreenPointOf(game.Find("Handle")), kCentre + Vec2(200, -300));
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0, 1e-4f);

    list->content->SetSize(Axis::Vertical, 100);
    game.RunSeconds(2);
    // Content shorter than the view rests against the view's top (index 3 is the top edge), and
    // the bar, with nothing to scroll, hides itself.
    EXPECT_EQ(Pixels("Items")[3], Pixels("List")[3]);
    EXPECT_FALSE(list->verticalScrollbar->GetObject()->IsActive());
}

TEST_F(Widgets, AnInputFieldEditsByCharacterAndEndsOnLosingTheFocus) {
    Show(
        R"({"name": "Field", "rect": {"size": [400, 60]}, "children": [{"name": "Text", "rect": {"anchor": "stretch"}, "components": {"Text": {}}}],
             "components": {"Image": {}, "InputField": {"textComponent": "./Text", "text": "Old", "characterLimit": 4}}})");
    const auto field = game.Find<InputField>("Field");
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe(this, [&](const std::string& text) { ended.push_back(text); });
    // Rewrites the text from within the field's own change event, as a filter would.
    field->onValueChanged.Subscribe(this, [&](const std::string& text) { field->SetText(ReplaceAll(text, "!", "")); });

    game.Tap("Field");
    game.Type("ż!");
    game.Type("ółwie");
    // The first typing replaced "Old". The limit counts characters, not bytes: "żółw" is four
    // characters but seven bytes in UTF-8, and "ie" no longer fits.
    EXPECT_EQ(field->GetText(), "żółw");
    // The caret steps back over "w", so Backspace takes out the whole of "ł" and leaves "żów".
    game.PressKey(Key::Left);
    game.PressKey(Key::Backspace);
    // A tap off the field takes the focus away: the edit ends once, and the "x" goes nowhere.
    game.TapAt({5, 5});
    game.Type("x");
    EXPECT_THAT(ended, ElementsAre("żów"));
    EXPECT_EQ(field->GetText(), "żów");
    EXPECT_FALSE(Service<Input>().TextEntry());
}

TEST_F(Widgets, ADropdownUnfoldsOverItsNeighboursAndReportsTheChoice) {
    Files::Override("templates/option.json", R"({"rect": {"size": [100, 30]}, "components": {"Image": {}, "Button": {}},
                                                 "children": [{"components": {"Text": {}}}]})");
    // The list's offset of -99 undoes the dropdown's 99, so it unfolds right over Beneath. Beneath
    // is a later sibling, and the list comes in front of it only by its overriding canvas.
    Show(R"({"name": "Choice", "rect": {"size": [100, 30], "position": [0, 99]},
             "components": {"Image": {}, "Dropdown": {"options": ["Tea", "Jam"], "captionText": "./Caption", "list": "./List",
                                                      "itemsParent": "./List", "itemTemplate": "@option"}},
             "children": [{"name": "Caption", "components": {"Text": {}}},
                          {"name": "List", "active": false, "rect": {"position": [0, -99]},
                           "components": {"VerticalLayoutGroup": {}, "Canvas": {"overrideSorting": true, "sortingOrder": 1}}}]},)" +
         ButtonAt("Beneath", 0));
    Watch("Beneath");
    game.Tap("Choice");
    // Two options of 30 stand around the middle, Tea at +15 and Jam at -15.
    game.TapAt(kCentre - Vec2(0, 15));
    EXPECT_EQ(game.Find<Dropdown>("Choice")->SelectedText(), "Jam");
    EXPECT_TRUE(clicks.empty());
    // The choice has folded the list away, so the same place now belongs to Beneath.
    game.TapAt(kCentre);
    EXPECT_THAT(clicks, ElementsAre("Beneath"));
}

// A text breaks into lines of about one length in a box, and fills its width in a list that scrolls up and down; moved
// from one to the other, it breaks anew.
TEST_F(Widgets, ATextEvensItsLinesExceptInAListThatScrollsUpAndDown) {
    // Shrinking is off so that both texts keep size 20 and their line widths can be compared.
    const std::string words = R"("components": {"Text": {"text": "Every shift brings more passengers.",
                                                          "size": 20, "shrinkToFit": false}})";
    Show(
        R"({"name": "Box", "rect": {"size": [300, 200]}, "children": [{"name": "InBox", "rect": {"anchor": "stretch"}, )" +
        words + R"(}]},
            {"name": "List", "rect": {"size": [300, 200], "position": [0, 250]}, "components": {"ScrollRect": {"content": "#Items"}},
             "children": [{"name": "Items", "rect": {"anchor": "stretch"}, "children": [
                {"name": "InList", "rect": {"anchor": "stretch"}, )" +
        words + "}]}]}");
    // Lays out each line on its own in the text's style, and gives the width of the widest.
    const auto widest = [](Text& text) {
        float widest = 0;
        for (const std::string& line : text.Lines()) {
            TextLabel label;
            label.SetText(line);
            label.SetStyle(text.Style());
            widest = std::max(widest, label.PreferredSize().x);
        }
        return widest;
    };
    const Handle<Text> inBox = game.Find<Text>("InBox"), inList = game.Find<Text>("InList");
    ASSERT_EQ(inBox->Lines().size(), 2u);
    ASSERT_EQ(inList->Lines().size(), 2u);
    // The box's lines are of about one length; the list's first line takes all that fits and leaves a word alone.
    const float even = widest(*inBox), filled = widest(*inList);
    EXPECT_LT(even, 0.9f * filled) << Join(inBox->Lines(), " / ") << " against " << Join(inList->Lines(), " / ");
    EXPECT_EQ(inList->Lines().back(), "passengers.");

    // Both boxes are 300 wide, so a change in the breaks comes from the list around the text and
    // not from its width.
    inList->GetObject()->SetParent(game.Find("Box"), false);
    inBox->GetObject()->SetParent(game.Find("Items"), false);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(widest(*inList), even) << "taken out of the list";
    EXPECT_FLOAT_EQ(widest(*inBox), filled) << "put into the list";
}
