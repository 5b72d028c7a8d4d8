/*
 * Checks the arithmetic of rectangles and layout groups by the pixels where they end up. The first
 * tests place elements by anchors, margins and pivots; the later ones let groups, fitters and
 * texts settle sizes among themselves. Each shows a scene, which has run two frames before the
 * first check, and after a change runs more frames or flushes the layout where sizes have to
 * settle again. Pixels come as left, bottom, right, top, counted from the lower left corner.
 */
#include "engine/widgets/layout.h"

#include "engine/widgets/text.h"

#include "widget_test.h"

using namespace engine;
using testing::ElementsAre;

using Rectangles = WidgetTest;

TEST_F(Rectangles, AnchorsMarginsAndPivotsPlaceThemAtEveryAspect) {
    Show(R"({"name": "Corner", "rect": {"anchor": "top-right", "size": [100, 50], "margins": 10}},
            {"name": "Bar", "rect": {"anchor": "stretch-bottom", "size": [0, 40], "margins": [20, 0, 60, 5]}},
            {"name": "Middle", "rect": {"pivot": [0, 0], "position": [10, 20], "size": [30, 30]}})");
    // The margin of 10 is taken from the right and top edges: 1280 - 10 = 1270 and 720 - 10 = 710.
    EXPECT_THAT(Pixels("Corner"), ElementsAre(1170, 660, 1270, 710));
    // Margins are listed left, top, right, bottom: 20 from the left, 1280 - 60 = 1220 on the
    // right, 5 from below. The height stays 40.
    EXPECT_THAT(Pixels("Bar"), ElementsAre(20, 5, 1220, 45));
    // With its pivot at its lower left corner, the element starts at (640 + 10, 360 + 20).
    EXPECT_THAT(Pixels("Middle"), ElementsAre(650, 380, 680, 410));

    game.SetScreenSize(640, 480);
    game.RunFrames();
    // The canvas keeps its width of 1280 and grows taller, so a unit is half a pixel: the corner's
    // right edge at 1270 is drawn at 635.
    EXPECT_EQ(RectOf("Canvas")->Size(), Vec2(1280, 960));
    EXPECT_THAT(Pixels("Corner"), ElementsAre(585, 450, 635, 475));
}

TEST_F(Rectangles, ADirectMoveSurvivesResizingCopyingAndReparenting) {
    Show(R"({"name": "A", "rect": {"size": [200, 200]}, "children": [
                {"name": "Child", "rect": {"anchor": "left", "size": [20, 20]}}]},
            {"name": "B", "rect": {"size": [600, 100], "position": [0, 200]}})");
    const auto child = RectOf("Child");
    child->GetObject()->SetLocalPositionXY({-70, 5});
    // The anchor is A's left edge, 100 left of its middle, so -70 in local terms is 30 from the
    // anchor. That 30 is what is kept from here on.
    EXPECT_EQ(child->AnchoredPosition(), Vec2(30, 5));

    RectOf("A")->SetSize({400, 200});
    // A's left edge is now at -200, and -200 + 30 = -170. Under B, 600 wide, the copy gets -300 +
    // 30 = -270.
    EXPECT_EQ(Vec2(child->GetObject()->LocalPosition()), Vec2(-170, 5));
    EXPECT_EQ(Vec2(Instantiate(child, game.Find("B"))->GetObject()->LocalPosition()), Vec2(-270, 5));

    const std::vector<int> before = Pixels("Child");
    // Unlike the copy, a moved child stays where it was on the screen.
    child->GetObject()->SetParent(game.Find("B"));
    game.RunFrames();
    EXPECT_EQ(Pixels("Child"), before);
}

TEST_F(Rectangles, AnUnknownAnchorIsReported) {
    Show(R"({"rect": {"anchor": "top-middle"}})");
    EXPECT_THAT(Faults::Take(), ElementsAre(testing::HasSubstr("top-middle")));
}

using Layouts = WidgetTest;

TEST_F(Layouts, ARowSkipsInactiveChildrenAndFitsTheRest) {
    Show(R"({"name": "Row", "rect": {"anchor": "bottom-left", "size": [0, 60]},
             "components": {"HorizontalLayoutGroup": {"spacing": 10, "padding": 5},
                            "ContentSizeFitter": {"horizontalFit": "PreferredSize"}},
             "children": [{"name": "A", "rect": {"size": [100, 20]}}, {"name": "B", "rect": {"size": [50, 40]}},
                          {"rect": {"size": [500, 40]}, "components": {"LayoutElement": {"ignoreLayout": true}}}]})");
    // Padding 5, A 100, spacing 10, B 50 and padding 5 make 170; the ignored child of 500 adds
    // nothing. B, 40 high in a row of 60, is centred from 10 to 50.
    EXPECT_THAT(Pixels("Row"), ElementsAre(0, 0, 170, 60));
    EXPECT_THAT(Pixels("B"), ElementsAre(115, 10, 165, 50));

    game.Find("A")->SetActive(false);
    game.RunFrames();
    EXPECT_THAT(Pixels("B"), ElementsAre(5, 10, 55, 50));
    // Without A its spacing goes too: 5 + 50 + 5.
    EXPECT_EQ(RectOf("Row")->Width(), 60);
}

TEST_F(Layouts, SpareRoomGoesToFlexibleChildrenAndScarceRoomIsShared) {
    Show(
        R"({"name": "Row", "rect": {"size": [500, 60]}, "components": {"HorizontalLayoutGroup": {"controlWidth": true}},
             "children": [{"name": "A", "rect": {}, "components": {"LayoutElement": {"minWidth": 50, "preferredWidth": 100}}},
                          {"name": "B", "rect": {}, "components": {"LayoutElement": {"preferredWidth": 100, "flexibleWidth": 1}}}]})");
    EXPECT_EQ(RectOf("A")->Width(), 100);
    // A is not flexible and stays at its preferred 100; B takes the rest.
    EXPECT_EQ(RectOf("B")->Width(), 400);

    RectOf("Row")->SetSize(Axis::Horizontal, 125);
    Layout::Flush();
    // The minimums, 50 and 0, are met first. The 75 left are half of the 150 still wanted, so each
    // gets half of its wish: A 50 + 25, B 50.
    EXPECT_EQ(RectOf("A")->Width(), 75);
    EXPECT_EQ(RectOf("B")->Width(), 50);
}

TEST_F(Layouts, AGridWrapsAtItsWidth) {
    Show(R"({"name": "Grid", "rect": {"anchor": "top-left", "size": [250, 0]},
             "components": {"GridLayoutGroup": {"cellSize": [100, 50], "spacing": [10, 10], "childAlignment": "UpperLeft"},
                            "ContentSizeFitter": {"verticalFit": "PreferredSize"}},
             "children": [{"rect": {}}, {"name": "Second", "rect": {}}, {"name": "Third", "rect": {}}]})");
    EXPECT_THAT(Pixels("Second"), ElementsAre(110, 670, 210, 720));
    // Two cells and a gap take 210 of 250, and a third would need 320, so it wraps: 720 - 50 - 10
    // = 660 is its top. Two rows and a gap give the height of 110.
    EXPECT_THAT(Pixels("Third"), ElementsAre(0, 610, 100, 660));
    EXPECT_EQ(RectOf("Grid")->Height(), 110);
}

TEST_F(Layouts, AWrappingTextPushesItsNeighbourInNestedGroups) {
    Show(R"({"name": "List", "rect": {"anchor": "top", "size": [200, 0]},
             "components": {"VerticalLayoutGroup": {"controlWidth": true, "controlHeight": true, "expandWidth": true},
                            "ContentSizeFitter": {"verticalFit": "PreferredSize"}},
             "children": [
                {"rect": {}, "components": {"VerticalLayoutGroup": {"controlWidth": true, "controlHeight": true}},
                 "children": [{"name": "Words", "components": {"Text": {"text": "Tea"}}}]},
                {"name": "Below", "rect": {}, "components": {"LayoutElement": {"minHeight": 10}}}]})");
    const auto text = game.Find<Text>("Words");
    const float oneLine = text->GetRect().Height();

    text->SetText("The kettle is on and the tarts are nearly done");
    game.RunFrames();
    EXPECT_GT(text->GetRect().Height(), 2 * oneLine);
    EXPECT_FALSE(text->Overflows());
    // The top of Below meets the bottom of the words, so the text's new height has passed through
    // the inner group to the outer one.
    EXPECT_EQ(Pixels("Below")[3], Pixels("Words")[1]);
}

TEST_F(Layouts, ATextShrinksBeforeItOverflows) {
    Show(
        R"({"name": "Words", "rect": {"size": [160, 40]}, "components": {"Text": {"size": 30, "text": "Cloudberry Junction"}}})");
    const auto text = game.Find<Text>("Words");
    // Shows that the text is too wide for its box to begin with; otherwise the next check would
    // say nothing about shrinking.
    EXPECT_GT(text->PreferredWidth(), 160);
    EXPECT_FALSE(text->Overflows());

    text->SetText("Far too many words for so small a box, however tiny the letters are allowed to become");
    EXPECT_TRUE(text->Overflows());
}

// A box made as narrow as its lines allow, as a speech bubble is, keeps each word whole that its widest lines hold.
TEST_F(Layouts, ABalancedWidthCutsNoWordThatALineCanHold) {
    // Shrinking is off, as smaller letters would hide a width that is too narrow.
    Show(R"({"name": "Words", "rect": {"size": [200, 100]},
             "components": {"Text": {"size": 30, "shrinkToFit": false, "text": "Cloudberry Junction"}}})");
    const auto text = game.Find<Text>("Words");
    const float width = text->BalancedWidth(240);
    text->GetRectTransform()->SetSizeDelta({width, 100});
    game.RunFrames();
    // A break keeps its space at the end of the line before it.
    EXPECT_THAT(text->Lines(), testing::ElementsAre("Cloudberry ", "Junction"));
}
