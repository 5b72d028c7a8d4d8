// The words that a free-to-play briefing says under its stars fit there in every language and on every shape of
// screen.

#include <gmock/gmock.h>

#include "engine/render/text_label.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "frontend/briefing/briefing_popup.h"
#include "support/game/bare_screens.h"
#include "support/game/map_visit.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

using ScreenSize = std::pair<int, int>;

std::string ShownAt(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// Where a text's lines stand on the screen, as they are drawn.
engine::Rect LettersOf(engine::Text& text) {
    const Handle<engine::RectTransform> rect = text.GetRectTransform();
    const engine::Rect box = rect->ScreenBounds();
    const engine::Rect local = text.GetRect();
    const Vec2 perUnit = box.Size() / local.Size();
    engine::TextLabel label;
    label.SetText(text.GetText());
    label.SetStyle(text.Style());
    const engine::Rect lines = label.Bounds(local);
    return {box.min + (lines.min - local.min) * perUnit, box.min + (lines.max - local.min) * perUnit};
}

/// Where the picture of a star is drawn, without the clear margin around its points.
engine::Rect StarPictureOf(engine::Object& star) {
    const Handle<engine::Image> image = star.Find("Empty")->GetComponent<engine::Image>();
    const engine::Rect box = image->GetRectTransform()->ScreenBounds();
    const engine::Asset<engine::Sprite>& sprite = image->ShownSprite();
    if (!sprite || sprite->Size().x <= 0) return box;
    const engine::Rect& whole = sprite->Bounds();
    const engine::Rect& opaque = sprite->OpaqueBounds();
    const Vec2 scale = box.Size() / whole.Size();
    return {box.min + (opaque.min - whole.min) * scale, box.min + (opaque.max - whole.min) * scale};
}

class StarWords : public testing::TestWithParam<std::tuple<const char*, ScreenSize>> {};
INSTANTIATE_TEST_SUITE_P(, StarWords,
                         testing::Combine(testing::Values("3_1", "9_1"),
                                          testing::Values(ScreenSize(1728, 720), ScreenSize(1280, 720),
                                                          ScreenSize(1280, 800), ScreenSize(1024, 768))),
                         [](const auto& info) {
                             const ScreenSize shape = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}", std::get<0>(info.param), shape.first, shape.second);
                         });

// The words under the star that opens the next level, "Opens the next level" and their translations, stand whole in
// their box under that star, clear of every star and of the goals' tray beside them, in every language: at the inn's
// first shift, whose first star of three carries them, and at the first shift, whose lone star stands in the middle.
TEST_P(StarWords, UnderTheUnlockingStarTouchNoStarInEveryLanguage) {
    const auto [level, shape] = GetParam();
    MapVisit game(Edition::FreeToPlay, level, {}, UseBareLevelScreens);
    game.SetScreenSize(shape.first, shape.second);
    const EnglishAfterwards english;
    M::UI()->briefingPopup->Open(level, 0, {});
    game.RunSeconds(1);
    const Handle<engine::Object> page = Game::Find("BriefingPopup/Body/Window/Page");
    const Handle<engine::Object> meaning = page->FindDescendant("Unlocker")->Find("Meaning");
    ASSERT_TRUE(meaning && meaning->IsActive()) << "no words under the unlocking star";
    const Handle<engine::Text> words = meaning->GetComponent<engine::Text>();
    for (int language = 0; language < C::kLanguageCount; ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        C::SetLanguage(SupportedLanguages(language));
        game.RunUntil([] { return !M::LANG()->isReloadingLanguage; }, 5, "the language's tables");
        game.RunFrames(3);
        ASSERT_EQ(words->GetText(), M::LANG()->Item("ui_unlocker_meaning"));
        EXPECT_FALSE(words->Overflows()) << words->GetText();
        const engine::Rect letters = LettersOf(*words);
        for (const char* star : {"Easy", "Medium", "Hard"}) {
            const Handle<engine::Object> shown = page->Find("Stars")->Find(star);
            if (!shown->IsActive()) continue;
            const engine::Rect drawn = StarPictureOf(*shown);
            EXPECT_FALSE(letters.Overlaps(drawn))
                << "the words " << ShownAt(letters) << " touch " << star << " " << ShownAt(drawn);
        }
        const Handle<engine::Object> tray = page->FindDescendant("Tray");
        const engine::Rect trayShown = engine::RectTransform::Of(tray)->ScreenBounds();
        EXPECT_FALSE(letters.Overlaps(trayShown)) << "the words " << ShownAt(letters) << " run into the goals' tray";
        const engine::Rect pageShown = engine::RectTransform::Of(page)->ScreenBounds();
        EXPECT_EQ(letters.Intersection(pageShown), letters) << "the words " << ShownAt(letters) << " leave the page";
        if (language == int(SupportedLanguages::ru) || HasFailure()) {
            game.Screenshot(fmt::format("briefing_star_words_{}_{}_{}x{}", level, name, shape.first, shape.second));
        }
        if (HasFailure()) return;
    }
}

}  // namespace
