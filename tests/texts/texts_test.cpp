/*
 * Checks the game's texts in the supported languages: that the keys used by scripts exist, that a
 * translation has the same keys and markers as English, and that texts fit their boxes on screens
 * and on signs. ReadTexts loads a language's table for the checks that compare data. The Texts
 * cases put their language in the store before the game boots; FitTheirBoxes then walks through
 * the screens of both editions, and Inspect judges the labels it finds on each.
 */
#include <regex>

#include <gmock/gmock.h>

#include "engine/platform/key_value_store.h"
#include "engine/render/text_label.h"
#include "engine/render/world_text.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "frontend/briefing/briefing_popup.h"
#include "level/flow/level_manager.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "support/runtime_test.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_manager.h"
#include "ui/ui_manager.h"

namespace {

using TextTable = std::map<std::string, std::string>;

// Merges both documents into one table. One that cannot be read is skipped here, so for a
// translation its keys show up later as missing against English. A key that comes twice, within a
// document or across the two, fails the test and keeps its first text.
TextTable ReadTexts(const std::string& language) {
    TextTable texts;
    for (const char* document : {"LangDocument", "CommonLangDocument"}) {
        const auto table = engine::Files::ReadJson(fmt::format("GameSheets/{}/{}.json", document, language));
        if (!table) continue;
        for (const engine::Json& row : table->At("values").Items()) {
            const std::string& key = row.Items()[0].AsString();
            if (key == "#id") continue;
            EXPECT_TRUE(texts.emplace(key, row.Items()[1].AsString()).second)
                << key << " is there twice in " << language;
        }
    }
    return texts;
}

// A multiset counts the markers but ignores their order, so a translation may move them: "{0} of
// [x]" agrees with "[x]: {0}", while a text that drops {0} or repeats it does not.
std::multiset<std::string> MarkersOf(const std::string& text) {
    const std::regex marker(R"(\[\w+\]|\{\w*\}|</?\w[^>]*>|FLAG_\w+)");
    return {std::sregex_token_iterator(text.begin(), text.end(), marker), {}};
}

using ScriptTexts = RuntimeTest;

TEST_F(ScriptTexts, EveryKeyThatAScriptSaysExists) {
    const TextTable english = ReadTexts("en");
    for (const std::string& sheet : engine::Files::List("GameSheets", ".json")) {
        const engine::Json table = *engine::Files::ReadJson("GameSheets/" + sheet + ".json");
        const std::vector<engine::Json>& rows = table.At("values").Items();
        const std::vector<engine::Json>& header = rows.at(0).Items();
        // The column is found by its heading, as it may differ between sheets. A sheet without one
        // gives end(), and the loop below then checks no rows.
        const auto column = std::ranges::find(header, "#text", &engine::Json::AsString);
        for (size_t row = 1; row < rows.size() && column != header.end(); ++row) {
            const std::string& key = rows[row].Items()[column - header.begin()].AsString();
            EXPECT_TRUE(key.empty() || english.contains(key)) << key << " in " << sheet;
        }
    }
}

class Texts : public testing::TestWithParam<SupportedLanguages> {
protected:
    GameOptions InTheLanguage(Edition edition) {
        return {.edition = edition, .beforeBoot = [this] { engine::Store().SetString(C::LANGUAGE_KEY, _language); }};
    }

    void Inspect(Game& game, const std::string& screen) {
        game.RunSeconds(1.5f);
        for (const Handle<engine::Text>& text : engine::FindAllOfType<engine::Text>()) {
            const Handle<Popup> popup = text->GetComponentInParent<Popup>();
            // A closed popup's labels are not on show, so their state says nothing about this
            // screen.
            if (!text->IsEnabled() || (popup && !popup->isOpen)) continue;
            const std::string where =
                fmt::format("{}: \"{}\" on {}", screen, text->GetText(), text->GetObject()->Path());
            EXPECT_FALSE(text->Overflows()) << where;
            // The whole text must look like a key, as "ui_copied" does, which means that it was
            // shown untranslated. A sentence with such a word in it passes.
            EXPECT_FALSE(std::regex_match(text->GetText(), _bareKey)) << where;
        }
        if (std::getenv("CLOUDBERRY_SCREENSHOTS")) game.Screenshot(_language + "_" + screen);
    }

    void Visit(Game& game, const std::string& button) {
        // A button that is not found is passed over without a failure, so one list of buttons
        // serves both editions.
        if (!engine::FindByName(button)) return;
        M::UI()->CloseOpenPopups();
        game.RunSeconds(1);
        game.Tap(button);
        // The name may become part of a screenshot's name, so it must hold no slashes:
        // "Features/Shop" becomes "Features_Shop", with "_free" added in the free-to-play edition.
        Inspect(game, engine::ReplaceAll(button, "/", "_") + (C::IF_ENABLE_FREE_TO_PLAY ? "_free" : ""));
    }

    const std::string _language = C::GetLanguageName(GetParam());
    const std::regex _bareKey{"[a-z]+(_[a-zA-Z0-9]+)+"};
};

// The cases come from the enum's values, so a language added there is tested with no change here.
INSTANTIATE_TEST_SUITE_P(, Texts, testing::ValuesIn(engine::EnumValues<SupportedLanguages>()),
                         [](const auto& info) { return engine::EnumName(info.param); });

TEST_P(Texts, AreAllThereWithTheirMarkersAndGlyphs) {
    Game game(InTheLanguage(Edition::Premium));
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_TRUE(M::LGM()->GetSpriteByType(LanguageSpriteType::Logo, GetParam()));

    const TextTable english = ReadTexts("en"), texts = ReadTexts(_language);
    // This finds keys that the translation lacks; the loop further down finds those that it has
    // and English does not.
    for (const auto& [key, text] : english) EXPECT_TRUE(texts.contains(key)) << key << " is missing in " << _language;
    engine::TextLabel label;
    // Glyphs are looked for in the font that the game uses for this language, so the style must be
    // set before the texts are measured.
    label.SetStyle({.font = M::LGM()->LanguageFont()});
    for (const auto& [key, text] : texts) {
        if (!english.contains(key)) {
            ADD_FAILURE() << key << " of " << _language << " is not in en";
            continue;
        }
        EXPECT_EQ(MarkersOf(text), MarkersOf(english.at(key))) << key;
        label.SetText(text);
        EXPECT_EQ(label.MissingGlyphs(), 0) << key;
    }
}

// Signs that stand in the world, such as a minigame's instruction, fit their boxes as the interface's labels do, and
// shrink to fit no further than half their size.
TEST_P(Texts, OnSignsInTheWorldFitTheirBoxes) {
    Game game(InTheLanguage(Edition::Premium));
    game.RunUntilContent(ContentType::MainMenu);
    const TextTable texts = ReadTexts(_language);
    std::set<std::string> checked;
    for (const Handle<engine::Object>& original : engine::Templates::LoadAll("")) {
        for (const auto& sign : original->GetComponentsInChildren<engine::WorldText>(engine::Inactive::Include)) {
            const auto text = texts.find(sign->text);
            // A sign with no box has nothing to fit, and one whose text is not a key in the table
            // has no translation to measure.
            if (sign->box == engine::Vec2() || text == texts.end()) continue;
            engine::TextLabel label;
            label.SetStyle(sign->style);
            label.SetText(text->second);
            const std::string where = fmt::format("{} on {}: \"{}\"", text->first, original->Name(), text->second);
            // Positive where the text is larger than its box. One unit over is let pass: a text
            // 101 wide in a box of 100 is accepted, one 102 wide is not.
            const engine::Vec2 excess = label.Bounds(engine::Rect::FromCenter({}, sign->box)).Size() - sign->box;
            EXPECT_LE(std::max(excess.x, excess.y), 1) << where;
            EXPECT_GE(label.FittedSize(sign->box), sign->style.size / 2) << where;
            checked.insert(text->first);
        }
    }
    // Without this the test would pass if the loops had found no signs at all.
    EXPECT_THAT(checked, testing::IsSupersetOf({"minigame_aim", "minigame_colour_order", "ui_new_item"}));
}

TEST_P(Texts, FitTheirBoxes) {
    for (const Edition edition : {Edition::Premium, Edition::FreeToPlay}) {
        Game game(InTheLanguage(edition));
        game.RunUntilContent(ContentType::MainMenu);
        Inspect(game, "title");
        M::DM()->CompleteLevels("3_8");
        game.GoTo(ContentType::MapMenu);
        Inspect(game, "map");
        for (const char* button : {"CafeMarker/Sign", "Features/Chapters", "Features/Shop", "Features/DailyTasks",
                                   "Features/Journal", "Features/Achievements", "MapMenu/Menu"}) {
            Visit(game, button);
        }
        game.Tap("ToOptions");
        Inspect(game, "options");
        if (C::IF_ENABLE_FREE_TO_PLAY) {
            // The copy button says that it has copied only for a moment, which a look after a wait would miss.
            const Handle<engine::Object> copy = Game::Find("CopyUserId");
            ASSERT_TRUE(copy) << "the services have given an id to copy";
            game.Tap(copy);
            const Handle<engine::Text> caption = copy->GetComponentInChildren<engine::Text>();
            EXPECT_EQ(caption->GetText(), M::LANG()->Item("ui_copied"));
            EXPECT_FALSE(caption->Overflows()) << caption->GetText();
        }

        for (const std::string& level : M::PP()->GetLevels().Keys()) {
            if (PlayerProfile::GetLevelType(level) == "CS") continue;
            // The briefing before this one is closed first, so that Inspect sees the labels of one
            // level at a time.
            M::UI()->CloseOpenPopups();
            M::UI()->briefingPopup->Open(level, 0, {});
            Inspect(game, "briefing");
        }

        game.StartLevel("1_6");
        Inspect(game, "level");
        M::DM()->ForceSummary();
        game.RunSeconds(8);
        Inspect(game, "summary");
    }
}

}  // namespace
