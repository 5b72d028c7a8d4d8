/*
 * Drives the speech bubbles of a level through their canvas and checks what the player would see:
 * sizes, places, colours, reuse and timing. A test puts up a speaker, asks the canvas for a bubble
 * with some content and type, runs the game on by frames or seconds, and then reads the bubble's
 * rects, texts and images. Running the game matters, because layout, sliding and fading need
 * frames to finish. Bubbles come from a pool that belongs to the canvas, so what one step leaves
 * shown or hidden decides which bubble the next one gets.
 */
#include "level/presentation/bubbles/bubble.h"

#include <gmock/gmock.h>

#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component_compound.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_item.h"
#include "level/presentation/presentation_test.h"
#include "level/world/customers/customer.h"
#include "level/world/items/item.h"

namespace {

class Bubbles : public PresentationTest {
protected:
    // Adds a new speaker at each call. A test that wants a speaker's own bubble filled again has
    // to keep the speaker and call ShowBubble on the canvas itself.
    Handle<Bubble> Show(const BubbleContent& content, BubbleType type, Vec2 point = {}) {
        return canvas->ShowBubble(AddSpeaker(point), content, type);
    }

    static Handle<engine::Image> Part(Bubble* bubble, const std::string& name) {
        return bubble->GetObject()->FindDescendant(name)->GetComponent<engine::Image>();
    }

    // Read while the fixture is being constructed, after the base class's constructor and before
    // any test body, so the UI has to exist by then.
    Handle<BubbleCanvas> canvas = M::UI()->bubbleCanvas.GetHandle();
    Asset<engine::Sprite> coin = Picture("coin"), gem = Picture("gem"), heart = Picture("heart");
};

TEST_F(Bubbles, EveryTypeOpensAndNeighboursSlideApartEvenInAPause) {
    // With game time stopped, the opening and the sliding below can finish only if they run on
    // real time.
    engine::Time::SetScale(0);
    // The two speakers stand only 40 apart, less than the width of a bubble, so the bubbles would
    // overlap if they stayed over their points.
    const auto left = Show(BubbleSprites{coin, gem, heart}, BubbleType::Hearts, {-440, 130});
    const auto right = Show(coin, BubbleType::Fill, {-400, 130});
    left->UpdateMoodValue(3.4f);
    right->UpdateMoodValue(2.75f);
    Show("A line long enough to wrap at the bubble's width.", BubbleType::Simple, {-50, 130});
    Show(coin, BubbleType::Thought, {250, 130});
    Show(gem, BubbleType::Compound, {450, 130});
    Show("Hm.", BubbleType::Mind, {-500, -200});
    Show("Tap the urn.", BubbleType::SimpleNoTip, {-200, -200});
    Show("Shall I show you around?", BubbleType::TutorialQuestion, {250, -200});
    // RunUntil gives back the seconds that it ran, so this checks how long the opening takes as
    // well as that it ends.
    EXPECT_NEAR(game.RunUntil([&] { return left->RectangularI()->color.a == 1; }), 0.35f, 0.04f);
    game.RunSeconds(2);
    game.Screenshot("bubbles");

    // Two bodies that just touch have their middles half of both widths apart: widths of 100 and
    // 60 would give 80. A larger gap means that they slid too far, a smaller one that they
    // overlap.
    const float gap = right->GetObject()->LocalPosition().x - left->GetObject()->LocalPosition().x;
    EXPECT_NEAR(gap, (left->GetSize().x + right->GetSize().x) / 2, 1);
    for (Bubble* bubble : canvas->bubbles) {
        EXPECT_EQ(bubble->GetObject()->LocalScale(), Vec2(1)) << engine::EnumName(bubble->GetBubbleType());
        EXPECT_EQ(bubble->RectangularI()->color.a, 1);
    }
}

TEST_F(Bubbles, ALineSizesItsBubbleUpToTheWrapWidth) {
    // The bubble is laid out again on the frame after it opens, and whenever the language changes its font.
    for (const BubbleType type : {BubbleType::Simple, BubbleType::SimpleNoTip}) {
        SCOPED_TRACE(engine::EnumName(type));
        const auto speaker = AddSpeaker({300, 0});
        const auto word = Show("Yes.", type, {-300, 0});
        const auto line =
            canvas->ShowBubble(speaker, "A line long enough to wrap at the width that a bubble may take.", type);
        game.RunSeconds(0.5f);
        // Both bubbles are of one type, so the limit read from the word's bubble serves for the
        // line's too.
        const float wrap = float(word->textRectWidth);
        EXPECT_EQ(word->TextRT()->Width(), word->TextT()->PreferredWidth());
        EXPECT_LT(word->GetSize().x, wrap / 2);
        EXPECT_LE(line->TextRT()->Width(), wrap);
        // One and a half lines lies between the height of one line and that of two, so the check
        // tells them apart without knowing the font's exact spacing.
        EXPECT_GT(line->TextT()->PreferredHeight(), 1.5f * word->TextT()->PreferredHeight()) << "it wraps";
        EXPECT_GT(line->GetSize().x, wrap / 2);

        // The same bubble, given a word after the long line, shrinks to the word.
        EXPECT_EQ(canvas->ShowBubble(speaker, "No.", type), line);
        game.RunSeconds(0.5f);
        EXPECT_LT(line->GetSize().x, wrap / 2);
        // Clears the room for the next type, whose bubbles open at the same points and would
        // otherwise be pushed aside by these.
        canvas->HideAllBubbles();
    }
}

// Words a little too long for one line break into two of about one length, not a full line and a word alone under
// it; a question keeps room for both its answers however short its lines come out.
TEST_F(Bubbles, WordsTooLongForOneLineBreakIntoEvenLines) {
    // The height of a single line, against which the cases below are judged to have wrapped or
    // not.
    const float oneLine = Show("Yes.", BubbleType::Simple, {-300, 0})->TextT()->PreferredHeight();
    const std::pair<const char*, BubbleType> cases[] = {
        {"Shall I show you how it's done?", BubbleType::TutorialQuestion},
        {"She would like tea. Tap the urn!", BubbleType::Simple},
        {"Now tap her table to serve it.", BubbleType::SimpleNoTip},
        {"Tap the café to see its shifts.", BubbleType::Simple},
        {"A line long enough to wrap at the width that a bubble may take.", BubbleType::Simple},
        {"Ready?", BubbleType::TutorialQuestion},
    };
    // Counts the cases that really wrapped. If a change of font or width made all of them fit, the
    // checks on even lines would be skipped without a word; the count at the end catches that.
    int wrapped = 0;
    for (const auto& [text, type] : cases) {
        SCOPED_TRACE(text);
        const auto bubble = Show(text, type, {0, -100});
        game.RunSeconds(0.5f);
        engine::Text& words = *bubble->TextT();
        // The width that the bubble chose for its text, and the width that the words would take on
        // one line.
        const float width = bubble->TextRT()->Width(), unwrapped = words.PreferredWidth();
        if (unwrapped <= float(bubble->textRectWidth)) {
            EXPECT_EQ(width, unwrapped) << "a line that fits is not broken";
            EXPECT_LT(words.PreferredHeight(), 1.5f * oneLine);
        } else {
            ++wrapped;
            // The height is taken at the chosen width, then the box is widened to the limit for
            // comparison: equal heights mean that narrowing for evenness cost no extra line. The
            // chosen width is put back afterwards, so that the box is as the bubble laid it out
            // for the checks that follow.
            const float height = words.PreferredHeight();
            bubble->TextRT()->SetSize(engine::Axis::Horizontal, float(bubble->textRectWidth));
            EXPECT_EQ(height, words.PreferredHeight()) << "it takes more lines than at the full width";
            bubble->TextRT()->SetSize(engine::Axis::Horizontal, width);
            // A full line and a word under it would take most of the unwrapped width.
            EXPECT_LT(width, 0.7f * unwrapped) << "the lines are uneven";
        }
        if (type == BubbleType::TutorialQuestion) {
            const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
            for (const char* answer : {"Yes", "No"}) {
                const engine::Rect button =
                    engine::RectTransform::Of(bubble->GetObject()->FindDescendant(answer))->ScreenBounds();
                // The intersection equals the button only if the whole button lies within the
                // body.
                EXPECT_EQ(body.Intersection(button), button) << answer << " sticks out of the bubble";
            }
        }
        canvas->HideAllBubbles();
        // Hidden bubbles stay in the pool and would be handed out again. Destroying them gives the
        // next case a bubble that carries nothing over from this one.
        canvas->DestroyAllBubbles();
    }
    EXPECT_GE(wrapped, 3) << "too few cases ran past the width";
}

TEST_F(Bubbles, OnlyAnInactiveBubbleOfTheSameKindIsReused) {
    const auto speaker = AddSpeaker({});
    const auto first = canvas->ShowBubble(speaker, coin, BubbleType::Simple);
    const std::string name = first->Name();
    // While the speaker's bubble is still up, new content of the same type goes into that bubble:
    // it gets another name and loses its sprites.
    EXPECT_EQ(canvas->ShowBubble(speaker, "Text now", BubbleType::Simple), first);
    EXPECT_NE(first->Name(), name);
    EXPECT_TRUE(first->GetSprites().empty());

    first->Hide();
    game.RunSeconds(0.2f);
    // After 0.2 s the first bubble is still closing and may not be handed to another speaker. By
    // 0.4 s it is inactive and its speaker has let go of it.
    EXPECT_NE(Show(coin, BubbleType::Simple), first);
    game.RunSeconds(0.2f);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(speaker->bubble);
    // The first bubble is free by now, but its tip differs from the one asked for, so the tip
    // counts towards the kind as well as the type.
    EXPECT_NE(canvas->ShowBubble(speaker, coin, BubbleType::Simple, BubbleTipType::Jagged), first);
    EXPECT_EQ(canvas->ShowBubble(speaker, coin, BubbleType::Mind)->GetTipType(), BubbleTipType::Mind);
    // Type and tip both match at last, and the free bubble is handed out again.
    EXPECT_EQ(Show(coin, BubbleType::Simple), first);

    canvas->HideAllBubbles();
    // No frame runs in between: hiding all bubbles takes effect at once, unlike Hide() on a single
    // bubble, which takes time to close.
    for (Bubble* bubble : canvas->bubbles) EXPECT_FALSE(bubble->GetObject()->IsActive());
    canvas->DestroyAllBubbles();
    // The handle is read only after frames have run, when the destroyed bubble is gone and the
    // handle tests as empty.
    game.RunFrames();
    EXPECT_FALSE(first);
}

// A speaker with little room asks for smaller words in narrower lines; the bubble, handed on from the pool to a
// speaker that asks for nothing, takes its own size and width back.
TEST_F(Bubbles, ASpeakersOwnTextSizeAndWidthLastOnlyForItsBubbles) {
    const std::string words = "A line long enough to wrap at the width that a bubble may take.";
    const auto plain = canvas->ShowBubble(AddSpeaker({}), words, BubbleType::Simple);
    game.RunFrames();
    // The bubble's own size and width, read after it has been laid out, are what it must return to
    // at the end.
    const int ownSize = plain->TextT()->FontSize();
    const float ownWidth = plain->TextRT()->Width();
    plain->Remove();

    const auto cramped = AddSpeaker({});
    // Set relative to the bubble's own size, so that the two differ whatever that size is.
    cramped->textSize = ownSize - 6;
    cramped->textWidth = 150;
    const auto small = canvas->ShowBubble(cramped, words, BubbleType::Simple);
    // The test rests on one bubble serving all three speakers; with a fresh one, nothing could
    // have been left over to reset.
    ASSERT_EQ(small, plain) << "the bubble is not handed on from the pool";
    game.RunFrames();
    EXPECT_EQ(small->TextT()->FontSize(), ownSize - 6);
    EXPECT_LE(small->TextRT()->Width(), 150);
    small->Remove();

    const auto again = canvas->ShowBubble(AddSpeaker({}), words, BubbleType::Simple);
    ASSERT_EQ(again, plain);
    game.RunFrames();
    EXPECT_EQ(again->TextT()->FontSize(), ownSize);
    EXPECT_FLOAT_EQ(again->TextRT()->Width(), ownWidth);
}

TEST_F(Bubbles, IconsStandTwoToARowAndAreReservedAndCheckedOff) {
    const auto bubble = Show(BubbleSprites{coin, gem, coin}, BubbleType::Hearts);
    // Three icons make two rows: two icons of 48 with a gap of 4 are 100 wide, and two rows of 48
    // with no gap between them are 96 high.
    EXPECT_EQ(bubble->ItemsRT()->Size(), Vec2(48 + 4 + 48, 48 + 48));
    // Kept from before the check, since BubbleItems() drops the gem once it is checked off while
    // the test still looks at its icon.
    const auto icons = bubble->BubbleItems();
    // A lookup also reserves the icon that it returns. The first coin goes to the first call and
    // the second coin to the next, which leaves none for a third.
    EXPECT_EQ(bubble->GetBubbleItemBySprite(coin), icons[0]);
    EXPECT_EQ(bubble->GetBubbleItemBySprite(coin), icons[2]);
    EXPECT_FALSE(bubble->GetBubbleItemBySprite(coin));

    const auto item = engine::Object::Create("Gem")->AddComponent<Item>();
    item->inventorySprite = gem;
    bubble->CheckItem(item);
    // There is one gem, so checking the same item again must change nothing: two icons are left,
    // not one.
    bubble->CheckItem(item);
    game.RunSeconds(0.15f);
    EXPECT_EQ(bubble->BubbleItems().size(), 2u);
    // The icon itself fades out and its first child is shown in its place.
    EXPECT_EQ(icons[1]->GetComponent<engine::Image>()->color.a, 0);
    EXPECT_EQ(icons[1]->GetObject()->Child(0)->GetComponent<engine::Image>()->color.a, 1);
}

TEST_F(Bubbles, TheLastHeartDrainsAndShakesNearItsEnd) {
    const auto bubble = Show(coin, BubbleType::Hearts);
    const auto& hearts = bubble->bubbleComponent.As<BubbleComponentHearts>()->heartContainers;
    // Mood, hearts shown, fill of the last heart, and whether it shakes. The mood is rounded up to
    // whole hearts and the last holds the rest: 2.05 gives three hearts with the last at 0.05,
    // while 3 gives three full ones and no empty fourth. All run on one bubble, so 2.5 straight
    // after 2.05 also shows that a shake stops when the mood rises.
    const std::tuple<float, int, float, bool> cases[] = {
        {3, 3, 1, false}, {2.05f, 3, 0.05f, true}, {2.5f, 3, 0.5f, false}, {1, 1, 1, false}};
    for (const auto& [mood, shown, fill, shakes] : cases) {
        SCOPED_TRACE(mood);
        bubble->UpdateMoodValue(mood);
        EXPECT_EQ(engine::Count(bubble->GetComponentsInChildren<BubbleHeartContainer>()), shown);
        const BubbleHeartContainer& last = *hearts[shown - 1];
        EXPECT_NEAR(last.maskRectTransform->Height() / last.heartRawImage->GetRect().Height(), fill, 0.001f);
        EXPECT_EQ(engine::Tween::IsRunning(last.backgroundRawImage->GetObject(), "heartShake"), shakes);
    }
    bubble->UpdateMoodValue(0);
    EXPECT_FALSE(bubble->GetComponentInChildren<BubbleHeartContainer>());
}

TEST_F(Bubbles, RowsOfHeartsOfNeighboursKeepClearAndOnTheirOwnSidesAsTheyGrow) {
    // Guests side by side at a till: a one-icon body is narrower than a row of five hearts.
    const auto left = Show(coin, BubbleType::Hearts, {-20, 0});
    const auto right = Show(coin, BubbleType::Hearts, {20, 0});
    const auto row = [](Bubble* bubble) {
        return engine::RectTransform::Of(bubble->GetObject()->FindDescendant("Row"))->ScreenBounds();
    };
    // The left row grows, shrinks and grows again beside a full one, so the two must find their
    // places anew each time without changing sides.
    for (const float mood : {1.f, 5.f, 2.f, 5.f}) {
        SCOPED_TRACE(mood);
        left->UpdateMoodValue(mood);
        right->UpdateMoodValue(5);
        game.RunSeconds(0.5f);
        EXPECT_LT(row(left).max.x, row(right).min.x);
        // The boxes may touch, so one pixel is allowed; the rows of hearts above must not meet at
        // all.
        EXPECT_LT(left->BubbleRT()->ScreenBounds().max.x, right->BubbleRT()->ScreenBounds().min.x + 1);
    }
    game.Screenshot("hearts_side_by_side");
}

// With the tip at a side, the body stands beside the speaker's point; the box that taps, the alignment and all that
// keeps clear of bubbles go by lies over it there, also for a bubble that a neighbour or the screen's edge moves. The
// box is a little narrower than the body, so that neighbours may touch at their rounded ends.
TEST_F(Bubbles, TheBoxOfABubbleLiesWhereItsBodyIsDrawnWhereverItsTipIs) {
    // The part of the body's area that the box covers: a box of 90 by 50 inside a body of 100 by
    // 50 gives 0.9. Each side is held at zero or more, as two negative sides would multiply into a
    // positive area.
    const auto share = [](const engine::Rect& box, const engine::Rect& body) {
        const engine::Rect both = box.Intersection(body);
        return std::max(0.f, both.Width()) * std::max(0.f, both.Height()) / (body.Width() * body.Height());
    };
    const float screenRight = engine::Screen::Size().x;
    for (const BubbleTipPlace place : {BubbleTipPlace::Down, BubbleTipPlace::Left, BubbleTipPlace::Right}) {
        SCOPED_TRACE(engine::EnumName(place));
        // A line at a pin, a word just beside it on the side that its body reaches to, and one at the screen's edge.
        const float side = place == BubbleTipPlace::Right ? -1 : 1;
        // Mirrored by `side` so that the word is always where the line's body reaches: with the
        // tip at the right the line's point is at 100 and the word at -60, otherwise at -100 and
        // 60.
        const Vec2 at(-100 * side, -100);
        const auto speaker = AddSpeaker(at);
        speaker->tipPlace = place;
        const auto line = canvas->ShowBubble(speaker, "Over here, by the pin.", BubbleType::Simple);
        const auto word = Show("Hm.", BubbleType::Simple, {60 * side, -100});
        // Only 20 from the screen's right edge, so a body that reaches to the right of its point
        // has to be moved back in.
        const auto edge = AddSpeaker({screenRight / 2 - 20, 150});
        edge->tipPlace = place;
        const auto atEdge = canvas->ShowBubble(edge, coin, BubbleType::Hearts);
        game.RunSeconds(2);
        game.Screenshot(fmt::format("bubble_tip_{}", engine::EnumName(place)));

        const std::vector<engine::Rect> shown = canvas->ShownBubbleBounds();
        for (Bubble* bubble : {line.Get(), atEdge.Get()}) {
            const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
            EXPECT_GT(share(bubble->BubbleRT()->ScreenBounds(), body), 0.85f);
            // The canvas gives plain rects that don't say whose they are, so it is enough that one
            // of them lies over this body.
            EXPECT_TRUE(std::ranges::any_of(shown, [&](const engine::Rect& r) { return share(r, body) > 0.85f; }));
            // The collider is asked in world coordinates, while the other checks here compare
            // rects on the screen.
            EXPECT_TRUE(bubble->GetComponent<engine::BoxCollider>()->Contains(
                Vec2(bubble->BackgroundsRT()->WorldBounds().Center())))
                << "a tap on the body's middle reaches it";
            EXPECT_LE(body.max.x, screenRight + 5) << "on the screen";
        }
        const engine::Rect body = line->BackgroundsRT()->ScreenBounds();
        // A speaker's place counts from the middle of the screen and screen bounds from its
        // corner: on a screen of 1280 by 720, (-100, -100) becomes (540, 260).
        const Vec2 point = engine::Screen::Size() / 2.f + at;
        if (place == BubbleTipPlace::Left) EXPECT_GT(body.min.x, point.x) << "the body is right of the point";
        if (place == BubbleTipPlace::Right) EXPECT_LT(body.max.x, point.x) << "the body is left of the point";
        if (place == BubbleTipPlace::Down) EXPECT_GT(body.min.y, point.y) << "the body is above the point";
        const engine::Rect neighbour = word->BackgroundsRT()->ScreenBounds();
        // A slight overlap is allowed, because the bubbles are kept apart by their boxes, which
        // are narrower than the bodies.
        EXPECT_LT(body.Intersection(neighbour).Width(), 10) << "the line's body and its neighbour's stand apart";
        canvas->HideAllBubbles();
    }
}

TEST_F(Bubbles, TheMoodFillsTheTipAndThenTheBody) {
    const auto bubble = Show(coin, BubbleType::Fill);
    // Sets the mood and reads both masks straight away, with no frame in between, so the fill has
    // to follow the mood at once.
    const auto filled = [&](float mood) {
        bubble->UpdateMoodValue(mood);
        const auto height = [&](const char* mask) {
            return engine::RectTransform::Of(bubble->GetObject()->FindDescendant(mask))->Height();
        };
        return std::pair(height("TipMask"), height("BodyMask"));
    };
    EXPECT_EQ(filled(0.2f), std::pair(10.f, 11.f));
    // The tip is full at 25, and the body has half of its 76 on top of the 11 that it starts with,
    // 49 in all. A mood of 7 stops at 76 instead of running past the body's height.
    EXPECT_EQ(filled(2.75f), std::pair(25.f, 38.f + 11));
    EXPECT_EQ(filled(7), std::pair(25.f, 76.f));
    bubble->ToggleMaskUpdateBlock(true);
    // With updates blocked, the new mood leaves both masks at the heights of the last one.
    EXPECT_EQ(filled(1), std::pair(25.f, 76.f));
}

TEST_F(Bubbles, MarkersCountACustomersFurtherOrders) {
    const auto speaker = AddSpeaker({});
    speaker->SetActive(false);
    const auto customer = speaker->GetObject()->AddComponent<Customer>();
    customer->nextAction = Customer::Action::Consume;
    const auto shownAlphas = [&](int orders) {
        customer->orders.resize(orders);
        const auto bubble = canvas->ShowBubble(speaker, coin, BubbleType::Hearts);
        std::vector<float> alphas;
        for (engine::Image* image : bubble->GetComponentsInChildren<engine::Image>()) {
            if (image->Name().starts_with("Marker")) alphas.push_back(image->color.a);
        }
        return alphas;
    };
    // One marker for each order after the first, four at most: 10 orders leave nine and show four,
    // 3 show two, 1 shows none.
    for (const auto& [orders, markers] : {std::pair(10, 4), std::pair(3, 2), std::pair(1, 0)}) {
        const std::vector<float> alphas = shownAlphas(orders);
        ASSERT_EQ(engine::Count(alphas), markers);
        // Read from the last marker backwards, each is 0.2 fainter than the one after it: four
        // markers run 0.4, 0.6, 0.8, 1.
        for (int i = 0; i < markers; ++i) EXPECT_NEAR(alphas[markers - 1 - i], 1 - 0.2f * i, 0.001f);
    }

    // With room for one marker there is no last one to fade towards.
    *canvas->ShowBubble(speaker, coin, BubbleType::Hearts)->FindField("maxNextOrderMarkers").As<int>() = 1;
    // Three orders call for two markers, but the limit set above is on the bubble that the same
    // speaker gets back here, so a single one shows, at full strength.
    EXPECT_THAT(shownAlphas(3), testing::ElementsAre(1.f));
}

TEST_F(Bubbles, AThoughtCyclesThroughItsIcons) {
    const auto icon = Part(Show(BubbleSprites{coin, gem}, BubbleType::Thought), "Icon");
    EXPECT_EQ(icon->sprite, coin);
    EXPECT_NEAR(game.RunUntil([&] { return icon->sprite == gem; }), 0.6f, 0.04f);
    // The second wait shows that the icons start over after the last one.
    EXPECT_NEAR(game.RunUntil([&] { return icon->sprite == coin; }), 0.6f, 0.04f);
}

TEST_F(Bubbles, ACompoundShowsEachResultAndClosesAfterTheLast) {
    const auto bubble = Show(coin, BubbleType::Compound);
    const auto compound = bubble->bubbleComponent.As<BubbleComponentCompound>();
    game.RunSeconds(0.5f);
    compound->AddCompoundItem(coin, gem, false);
    game.RunSeconds(0.2f);
    EXPECT_EQ(Part(bubble, "Left")->sprite, coin);
    compound->AddCompoundItem(coin, heart, true);
    // Adding a second pair while the first still shows its coin brings up the first one's result
    // at once, with no frame run; the second's result follows about half a second later.
    EXPECT_EQ(Part(bubble, "Left")->sprite, gem);
    EXPECT_NEAR(game.RunUntil([&] { return Part(bubble, "Left")->sprite == heart; }), 0.51f, 0.04f);
    // The pair added with `true` is the last, so the bubble closes by itself after showing it.
    EXPECT_NEAR(game.RunUntil([&] { return bubble->IsHiding(); }), 0.35f, 0.04f);
}

TEST_F(Bubbles, AQuestionIsAnsweredOnceAndATutorialReportsThatItOpened) {
    std::string heard;
    // Makes a callback that adds its letter to `heard`, which thus records which callbacks ran and
    // in what order.
    const auto note = [&](char letter) { return Action(&game, [&heard, letter] { heard += letter; }); };
    canvas->ShowTutorialQuestion("Ready?", note('y'), note('n'), AddSpeaker({}), BubbleType::TutorialQuestionNoTip);
    game.RunSeconds(0.5f);
    game.Tap("No");
    game.Tap("Yes");
    // The first tap settles the question: the tap on the other answer after it adds no "y".
    EXPECT_EQ(heard, "n");

    canvas->ShowTutorialBubble(nullptr, "Look here.", BubbleType::SimpleNoTip, note('o'));
    // The "n" is still there from the question, so "no" means that the opening was reported once.
    // The report comes well after the bubble is asked for, about 1.35 s.
    EXPECT_NEAR(game.RunUntil([&] { return heard == "no"; }), 1.35f, 0.04f);
}

TEST(BubbleTypes, AreReadByExactNameOrNumber) {
    // A name must match in case too, so "hearts" gives the fallback, Mind, as does "9", a number
    // that stands for no type.
    const std::pair<const char*, BubbleType> cases[] = {{"Hearts", BubbleType::Hearts},
                                                        {"3", BubbleType::Thought},
                                                        {"hearts", BubbleType::Mind},
                                                        {"9", BubbleType::Mind},
                                                        {"", BubbleType::Mind}};
    for (const auto& [text, type] : cases)
        EXPECT_EQ(Bubble::GetBubbleTypeFromString(text, BubbleType::Mind), type) << text;
}

}  // namespace
