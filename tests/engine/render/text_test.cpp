#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/rich_text.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"

#include "support/harness.h"

namespace {

using namespace engine;

TEST(RichText, TagsAreTakenOutAndAllElseStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b><i>b</I></b>", "ab"},
        {"<color=#ff0000><size=30>+5", "+5"},
        {"1 < 2 > 0 & <3", "1 < 2 > 0 & <3"},
        {"<name> <<b>x", "<name> <x"},
        {"<size=-1><color=?>", "<size=-1><color=?>"},
        {"<", "<"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(RichText::Parse(text).plain, plain);
}

TEST(RichText, TagsNestAndNeedNotBeClosed) {
    const RichText text = RichText::Parse("<color=red>a<color=\"#0000ff\"><b>b</color>c");
    ASSERT_EQ(text.runs.size(), 3u);
    EXPECT_EQ(text.runs[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(text.runs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(text.runs[0].bold);
    EXPECT_TRUE(text.runs[2].bold);
}

class Label : public testing::Test {
protected:
    /// The texture that it is drawn with, at that many pixels to the unit.
    Asset<Texture> Draw(float scale, Color color = {}) {
        game.RunFrames();
        DrawList list;
        list.Reset({1000, 1000});
        label.Draw(list, {{0, 0}, {200, 50}}, Affine::From({}, 0, Vec2(scale)), color);
        return list.Batches().front().texture->shared_from_this();
    }

    Harness game;
    TextLabel label;
};

const char* const kSentences[] = {
    "The train to the <color=#e2574c>junction</color> is <b>never</b> late twice in one day.",
    "Поезд до станции никогда не опаздывает дважды за день.",
    "รถไฟไปสถานีชุมทางไม่เคยมาสายสองครั้งในวันเดียวกันเลย",
    "ジャンクション行きの列車は、一日に二度遅れることはありません。",
    "분기역으로 가는 기차는 하루에 두 번 늦는 법이 없습니다.",
    "开往枢纽站的火车从来不会在同一天里晚点两次。",
    "Chuyến tàu đến nhà ga không bao giờ trễ. Żółć, İğne, Åsa.",
};

TEST_F(Label, EveryScriptWrapsAndShrinksIntoItsBox) {
    const Rect box{{0, 0}, {180, 50}};
    label.SetStyle({.shrinkToFit = true});
    for (const char* sentence : kSentences) {
        SCOPED_TRACE(sentence);
        label.SetText(sentence);
        EXPECT_NEAR(label.PreferredSize().y, 30, 2);  // A line that mixes typefaces is a little higher.
        EXPECT_LE(label.PreferredSize(180).x, 181);
        EXPECT_GE(label.PreferredSize(180).y, 90);
        EXPECT_LT(label.FittedSize(box.Size()), 24);
        EXPECT_LE(label.Bounds(box).Height(), 50.1f);
        EXPECT_EQ(label.FittedSize(label.PreferredSize()), 24);
    }
}

TEST_F(Label, ShrinksRatherThanBreakingAWord) {
    label.SetStyle({.shrinkToFit = true});
    label.SetText("Einstellungen");
    EXPECT_LT(label.Bounds({{0, 0}, {120, 300}}).Height(), 30);
}

TEST_F(Label, IsDrawnAgainOnlyWhenItChangesOrItsScaleSettles) {
    label.SetText("Tea");
    const Asset<Texture> first = Draw(1);
    label.SetText("Tea");
    EXPECT_EQ(Draw(1, {1, 0, 0, 0.5f}), first);
    EXPECT_EQ(Draw(1.2f), first);
    EXPECT_EQ(Draw(1.4f), first);
    const Asset<Texture> settled = Draw(1.4f);
    EXPECT_GT(settled->Width(), first->Width() * 1.3f);
    label.SetText("Tart");
    EXPECT_NE(Draw(1.4f), settled);
}

TEST_F(Label, CaretAndOffsetAgreeAndBrokenBytesAreHarmless) {
    const Rect box{{-100, -20}, {100, 20}};
    label.SetText("aßc日本");
    for (const int offset : {0, 1, 3, 4, 7, 10}) {
        EXPECT_EQ(label.OffsetAt(label.CaretAt(offset, box).Center() + Vec2(1, 0), box), offset);
    }
    label.SetText("\xff\xe3<b>");
    EXPECT_TRUE(Draw(1));
}

TEST_F(Label, WorldTextShowsItsLettersTagsAndOutline) {
    Scenes::CreateEmpty("test");
    Object::Create("Camera")->AddComponent<Camera>()->backgroundColor = {0.5f, 0.7f, 0.7f, 1};
    for (int i = 0; i < Count(kSentences); ++i) {
        const Handle<WorldText> text = Object::Create("Text")->AddComponent<WorldText>();
        text->text = kSentences[i];
        text->box = {380, 150};
        text->style = {.size = 30, .outlineWidth = 3, .outlineColor = {0, 0, 1, 1}};
        text->SetPosition({(i % 3 - 1) * 4.2f, (1 - i / 3) * 2.2f, 0});
    }
    game.Screenshot("scripts");
    const Bitmap screen = game.Draw();
    for (const uint32_t color : {0xffffffff, 0xff0000ff, 0xffe2574c}) {
        EXPECT_GT(std::count(screen.pixels.begin(), screen.pixels.end(), color), 200) << std::hex << color;
    }
}

}  // namespace
