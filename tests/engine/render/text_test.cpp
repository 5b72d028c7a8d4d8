#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/label_pages.h"
#include "engine/render/line_breaks.h"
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

/// The part of a texture that a label is drawn from.
struct Picture {
    float Width() const { return uv.Width() * float(texture->Width()); }
    bool operator==(const Picture&) const = default;

    Asset<Texture> texture;
    Rect uv;
};

class Label : public testing::Test {
protected:
    /// At that many pixels to the unit.
    Picture Draw(float scale, Color color = {}) {
        game.RunFrames();
        DrawList list;
        list.Reset({1000, 1000});
        label.Draw(list, {{0, 0}, {200, 50}}, Affine::From({}, 0, Vec2(scale)), color);
        if (list.Batches().empty()) return {};
        const std::span<const DrawList::Vertex> corners = list.Vertices();
        return {list.Batches().front().texture->shared_from_this(), {corners[0].uv, corners[2].uv}};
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

/// The text with a "|" wherever no line may break.
std::string MarkUnbreakable(std::string_view text) {
    std::vector<bool> kept(text.size() + 1);
    for (const auto& [begin, end] : UnbreakableSpans(text)) {
        for (size_t at = size_t(begin); at < size_t(end); DecodeUtf8(text, at))
            if (at > size_t(begin)) kept[at] = true;
    }
    std::string marked;
    for (size_t at = 0; at < text.size(); ++at) marked += (kept[at] ? "|" : "") + std::string(1, text[at]);
    return marked;
}

TEST(LineBreaks, NoLineStartsWithClosingMarksOrEndsWithAnOpeningOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"鍵をタップ。", "鍵をタ|ッ|プ|。"},
        {"ジャンクションステーション", "ジ|ャンクシ|ョンステ|ーシ|ョン"},
        {"下がる。", "下がる|。"},
        {"「来た」、ね！", "「|来た|」|、ね|！"},
        {"ラーメンだよー", "ラ|ー|メ|ンだよ|ー"},
        {"人々ゝ", "人|々|ゝ"},
        {"（株）…… ㇷ", "（|株|）|…|… ㇷ"},
        {"顾客来了，请点击。", "顾客来了|，请点击|。"},
        {"2番ホームにて", "2|番ホ|ー|ムにて"},
        {"あと３つ、12秒", "あと３|つ|、12|秒"},
        {"待って——来た――", "待|って—|—来た―|―"},
        {"4 時", "4 時"},
        {"친구들 반갑습니다", "친|구|들 반|갑|습|니|다"},
        {"손님 7명, VIP석 (2층)", "손|님 7|명|, VIP|석 (|2|층|)"},
        {"Étoile gagnée !", "Étoile gagnée !"},
        {"a (b) c", "a (|b|) c"},
        {"行\n。", "行\n。"},
        {"", ""},
    };
    for (const auto& [text, marked] : cases) EXPECT_EQ(MarkUnbreakable(text), marked) << text;
    EXPECT_TRUE(UnbreakableSpans("\xe3\x80 \xff").empty());  // broken bytes are harmless
}

TEST_F(Label, LinesWithoutBlanksAreBalancedAndKeepTheirMarksAttached) {
    label.SetStyle({.size = 20});
    const std::tuple<const char*, float, const char*> cases[] = {
        {"鍵をタップ。", 110, "鍵を/タップ。"},
        {"ボタンをタップしてね", 170, "ボタンを/タップしてね"},
        {"ここにお客さんが来た", 180, "ここにお客/さんが来た"},
        {"开往枢纽站的火车从来不会晚点两次。", 300, "开往枢纽站的火车从/来不会晚点两次。"},
        {"분기역으로 가는 기차는 하루에 두 번", 250, "분기역으로 가는 /기차는 하루에 두 번"},
    };
    for (const auto& [text, width, lines] : cases) {
        label.SetText(text);
        EXPECT_EQ(Join(label.Lines({width, 100}), "/"), lines) << text;
        EXPECT_LT(label.PreferredSize(width).x, width * 0.8f) << text;
    }
    label.SetText("The train is never late twice in one day.");
    EXPECT_GT(label.PreferredSize(300).x, 250) << "text with blanks fills its lines";
    label.SetStyle({.size = 20, .evenLines = true});
    EXPECT_EQ(label.Lines({300, 100}).size(), 2u);
    EXPECT_LT(label.PreferredSize(300).x, 250) << "asked for even lines, it does not fill them";
}

// A hard break ends one paragraph's evening: each paragraph is broken as it would be standing alone in the box, so
// that a short one beside it does not hold it to its own width and leave a word or a character alone on its last line.
TEST_F(Label, EachParagraphBetweenHardBreaksIsEvenedByItself) {
    const std::tuple<TextStyle, float, std::vector<const char*>> cases[] = {
        {{.size = 20}, 246, {"カタツムリを見つけよう。", "パンを焦がさないようにしよう、お客さんが待っているよ。"}},
        {{.size = 20}, 246, {"ジャンクション行きの列車は、一日に二度遅れることはありません。", "鍵をタップ。"}},
        {{.size = 20, .evenLines = true},
         300,
         {"Goals:", "The train to the junction is never late twice in one day, whatever the weather.",
          "Tap the medal to read the goal again at any time."}},
    };
    for (const auto& [style, width, paragraphs] : cases) {
        SCOPED_TRACE(paragraphs.front());
        label.SetStyle(style);
        std::vector<std::string> alone;
        for (const char* paragraph : paragraphs) {
            label.SetText(paragraph);
            for (const std::string& line : label.Lines({width, 400})) alone.push_back(line);
        }
        label.SetText(Join(std::vector<std::string>(paragraphs.begin(), paragraphs.end()), "\n"));
        std::vector<std::string> together = label.Lines({width, 400});
        // A line that a hard break ends holds the break.
        for (std::string& line : together)
            if (line.ends_with('\n')) line.pop_back();
        EXPECT_EQ(together, alone);
        EXPECT_GT(alone.size(), paragraphs.size()) << "no paragraph runs to two lines";
        EXPECT_LE(label.PreferredSize(width).x, width + 1);
    }
}

TEST_F(Label, KoreanBreaksOnlyAtBlanksSoANumberKeepsItsCounter) {
    label.SetStyle({.size = 20});
    label.SetText("하트 4개 이상인 손님 7명에게 돈을 받으세요.");
    for (float width = 80; width <= 320; width += 8) {
        for (const std::string& line : label.Lines({width, 400})) {
            EXPECT_FALSE(line.empty() || line.back() == '4' || line.back() == '7') << width << ": " << line;
            EXPECT_FALSE(line.starts_with("명") || line.starts_with("개")) << width << ": " << line;
        }
    }
}

// Whatever the width, a number stays on the line of the counter or unit that follows it.
TEST_F(Label, JapaneseAndChineseNumbersKeepTheirCounters) {
    label.SetStyle({.size = 20});
    for (const char* text :
         {"秋の最初の日、2番ホームにて。", "あきらめるとライフが1つ減ります。ボートに3つ、カードのとおりに。",
          "4時15分の列車が、4時15分に来た。", "让奥黛尔静静站12秒，再端上3杯茶。", "誰も読まなかった九年ぶんの時刻表。",
          "让奥黛尔静静站十二秒，再端上三杯茶。", "連續招待兩位客人，擦乾淨兩扇窗戶，八百零四人。"}) {
        label.SetText(text);
        for (float width = 60; width <= 320; width += 4) {
            const std::vector<std::string> lines = label.Lines({width, 400});
            for (size_t line = 0; line + 1 < lines.size(); ++line) {
                const std::string& end = lines[line];
                EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(end.back()))) << width << ": " << Join(lines, "/");
                for (const char* numeral : {"九", "十", "二", "三", "兩", "零"})
                    EXPECT_FALSE(end.ends_with(numeral)) << width << ": " << Join(lines, "/");
            }
        }
    }
}

TEST_F(Label, ShrinksRatherThanBreakingAWord) {
    label.SetStyle({.shrinkToFit = true});
    label.SetText("Einstellungen");
    EXPECT_LT(label.Bounds({{0, 0}, {120, 300}}).Height(), 30);
}

// Evening lines out narrows them only as far as the words allow: a word that fits on a line of its own is never cut
// to bring its line nearer the other's length, while one that a line cannot hold at all is still broken.
TEST_F(Label, EvenLinesBreakBetweenWordsUnlessAWordCannotFitAlone) {
    const std::tuple<TextStyle, Vec2, const char*, const char*> cases[] = {
        {{.size = 30, .style = FontStyle::Bold, .evenLines = true, .shrinkToFit = true},
         {264, 82},
         "Cloudberry Junction",
         "Cloudberry/Junction"},
        {{.size = 30, .evenLines = true},
         {400, 200},
         "Cloudberry Junction Cloudberry Junction",
         "Cloudberry Junction/Cloudberry Junction"},
        {{.size = 30, .style = FontStyle::Bold, .evenLines = true, .shrinkToFit = true},
         {264, 82},
         "Клаудберри-Джанкшен",
         "Клаудберри-/Джанкшен"},
    };
    const auto trimmed = [](std::vector<std::string> lines) {
        for (std::string& line : lines)
            while (line.ends_with(' ')) line.pop_back();
        return Join(lines, "/");
    };
    for (const auto& [style, box, text, lines] : cases) {
        label.SetStyle(style);
        label.SetText(text);
        EXPECT_EQ(trimmed(label.Lines(box)), lines) << text;
    }
    label.SetStyle({.size = 30, .evenLines = true});
    label.SetText("Donaudampfschifffahrt");
    EXPECT_GE(label.Lines({120, 300}).size(), 2u) << "a word wider than the line is broken all the same";
}

TEST_F(Label, IsDrawnAgainOnlyWhenItChangesOrItsScaleSettles) {
    label.SetText("Tea");
    const Picture first = Draw(1);
    label.SetText("Tea");
    EXPECT_EQ(Draw(1, {1, 0, 0, 0.5f}), first);
    EXPECT_EQ(Draw(1.2f), first);
    EXPECT_EQ(Draw(1.4f), first);
    const Picture settled = Draw(1.4f);
    EXPECT_GT(settled.Width(), first.Width() * 1.3f);
    label.SetText("Tart");
    EXPECT_NE(Draw(1.4f), settled);
}

TEST_F(Label, LabelsShareATextureAndJoinOneBatchAroundWhatTheyDoNotOverlap) {
    std::vector<std::unique_ptr<TextLabel>> labels;
    DrawList list;
    list.Reset({1000, 1000});
    const Asset<Texture> other = Texture::Create(1, 1);
    for (int i = 0; i < 6; ++i) {
        labels.push_back(std::make_unique<TextLabel>());
        labels.back()->SetText(fmt::format("+{}", 10 * (i + 1)));
        const Vec2 corner(150 * i, 0);
        list.AddRect(other.get(), {corner + Vec2(0, 100), corner + Vec2(40, 140)}, kWholeTexture, {}, Color::White());
        labels.back()->Draw(list, {corner, corner + Vec2(100, 40)}, {}, Color::White());
    }
    list.JoinBatches();
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[1].vertexCount, 6 * 4);

    // No two pictures share a pixel, nor touch.
    std::vector<Rect> places;
    const Texture& page = *list.Batches()[1].texture;
    for (int i = 0; i < 6; ++i) {
        const DrawList::Vertex* corners = &list.Vertices()[list.Batches()[1].firstVertex + 4 * i];
        places.push_back(Rect{corners[0].uv * page.Size(), corners[2].uv * page.Size()});
        for (int earlier = 0; earlier < i; ++earlier) EXPECT_FALSE(places[earlier].Overlaps(places[i]));
    }
}

TEST_F(Label, APictureThatALaterListDrawsAfreshKeepsItsPlaceUntilTheFrameIsPainted) {
    // One label as two cameras see it, at scales too far apart to share a picture, and another that changes each
    // frame and that the second list draws after it.
    label.SetText("Teapot");
    TextLabel other;
    const auto place = [](const DrawList& list, int quad) {
        const DrawList::Vertex* corners = &list.Vertices()[4 * quad];
        const auto batch = std::find_if(list.Batches().begin(), list.Batches().end(), [&](const DrawList::Batch& each) {
            return each.firstVertex + each.vertexCount > 4 * quad;
        });
        return std::pair{batch->texture, Rect{corners[0].uv, corners[2].uv}};
    };
    for (int frame = 0; frame < 100; ++frame) {
        game.RunFrames();
        DrawList popup, screen;
        popup.Reset({1000, 1000});
        screen.Reset({1000, 1000});
        label.Draw(popup, {{0, 0}, {200, 50}}, Affine::From({}, 0, Vec2(3)), Color::White());
        label.Draw(screen, {{0, 0}, {200, 50}}, {}, Color::White());
        other.SetText(frame % 2 ? "Te" : "Ta");
        other.Draw(screen, {{0, 100}, {200, 150}}, {}, Color::White());
        const auto [popupTexture, popupUv] = place(popup, 0);
        const auto [otherTexture, otherUv] = place(screen, 1);
        const Rect shared = popupUv.Intersection(otherUv);
        ASSERT_FALSE(popupTexture == otherTexture && shared.Width() > 0 && shared.Height() > 0) << frame;
    }
    // The places that were kept are given back.
    EXPECT_EQ(Service<LabelPages>().PageCount(), 1);
}

TEST(LabelPlaces, AreUsedAgainOnceTheirLabelsAreGone) {
    Harness game;
    LabelPages& pages = Service<LabelPages>();
    const auto picture = [](int width, int height) {
        Bitmap bitmap(width, height);
        std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), 0xffffffff);
        return bitmap;
    };
    // Labels that stay, and many more that come and go in all sizes, as scores float up and fade.
    std::vector<LabelPages::Slot> staying;
    for (int i = 0; i < 40; ++i) staying.push_back(pages.Place(picture(60 + i, 20 + i % 30)));
    std::deque<LabelPages::Slot> passing;
    int most = 0;
    for (int i = 0; i < 20'000; ++i) {
        passing.push_back(pages.Place(picture(20 + i * 37 % 300, 10 + i * 13 % 120)));
        if (passing.size() > 30) passing.pop_front();
        most = std::max(most, pages.PageCount());
    }
    // Without reuse they would fill over two hundred pages.
    EXPECT_LE(most, 2);

    // A full page leads to another, which goes again when it is empty.
    std::vector<LabelPages::Slot> many;
    for (int i = 0; i < 300; ++i) many.push_back(pages.Place(picture(200, 100)));
    EXPECT_GT(pages.PageCount(), 1);
    many.clear();
    passing.clear();
    staying.clear();
    const LabelPages::Slot next = pages.Place(picture(10, 10));
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(next.Area(), (PixelArea{1, 1, 10, 10}));

    const LabelPages::Slot large = pages.Place(picture(LabelPages::kLargestWidth + 1, 10));
    EXPECT_EQ(large.GetTexture()->Width(), LabelPages::kLargestWidth + 1);
    EXPECT_EQ(large.Uv(), (Rect{{0, 0}, {1, 1}}));
}

TEST_F(Label, ALabelThatChangesAfterItWasShownShowsItsNewLetters) {
    Scenes::CreateEmpty("test");
    Object::Create("Camera")->AddComponent<Camera>();
    const Handle<WorldText> first = Object::Create("First")->AddComponent<WorldText>();
    first->text = "<color=#ff0000>Tea";
    first->SetPosition({-2, 0, 0});
    const auto count = [](const Bitmap& screen, uint32_t color) {
        return std::count(screen.pixels.begin(), screen.pixels.end(), color);
    };
    EXPECT_GT(count(game.Draw(), 0xffff0000), 20);
    // Both come onto the page that is already on the card.
    first->text = "<color=#00ff00>Tea";
    const Handle<WorldText> second = Object::Create("Second")->AddComponent<WorldText>();
    second->text = "<color=#0000ff>Tart";
    second->SetPosition({2, 0, 0});
    const Bitmap screen = game.Draw();
    EXPECT_EQ(count(screen, 0xffff0000), 0);
    EXPECT_GT(count(screen, 0xff00ff00), 20);
    EXPECT_GT(count(screen, 0xff0000ff), 20);
}

TEST_F(Label, CaretAndOffsetAgreeAndBrokenBytesAreHarmless) {
    const Rect box{{-100, -20}, {100, 20}};
    label.SetText("aßc日本");
    for (const int offset : {0, 1, 3, 4, 7, 10}) {
        EXPECT_EQ(label.OffsetAt(label.CaretAt(offset, box).Center() + Vec2(1, 0), box), offset);
    }
    label.SetText("\xff\xe3<b>");
    EXPECT_TRUE(Draw(1).texture);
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
