/*
 * Checks how text keys become words and how the interface follows a change of language. TextLookup
 * feeds small tables straight to a LangManager, below the level of the interface. Languages works
 * on the running interface: it overrides sheet files with rows of its own, changes the language
 * through C::SetLanguage and reads labels, popups, fonts and pictures afterwards. A change of
 * language does not take effect within the call, so the tests settle the game before they look at
 * the result. Flags, signs and the language are state shared through C.
 */
#include "engine/platform/platform.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

#include "frontend/menus/main_menu.h"
#include "interface_test.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "support/runtime_test.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_config.h"
#include "ui/localisation/language_manager.h"
#include "ui/popups/popup.h"

using testing::ElementsAre;

namespace {

// Key "a" stands in both tables and "b" only in the common one. A result of "A" therefore shows
// that the manager's own table wins, and "B" that a lookup falls through to the common table.
class TextLookup : public RuntimeTest {
protected:
    TextLookup() {
        C::ResetToDefaults();
        lang->SetCommonTranslations(LangManager::Table{{"a", "common"}, {"b", "B"}});
    }
    // The flags and signs in C outlive the fixture, so they are put back here even when an
    // assertion ends a test early.
    ~TextLookup() override { C::ResetToDefaults(); }

    // Replaces the manager's own table, so nothing is left of the case before, while the common
    // table from the constructor stays. The key is asked for with a blank before it and a line
    // break after it, which the lookup has to strip.
    std::string Resolve(const std::string& text) {
        lang->SetTranslations(LangManager::Table{{"a", "A"}, {"key", text}, {"chain", "FLAG_PC ? a : b"}});
        return lang->Item(" key\n");
    }

    const Handle<LangManager> lang = Make<LangManager>();
};

class Languages : public InterfaceTest {
protected:
    Languages() { AddPolish(); }

    // The first row names the columns and the rows after it hold key and value. The greeting's
    // [name] is filled in when it is shown, as in "Cześć, Tester!".
    static void AddPolish() {
        engine::Files::Override("GameSheets/LangDocument/pl.json",
                                R"({"values": [["#id", "#value"], ["ui_yes", "Tak"], ["ui_no", "Nie"]]})");
        engine::Files::Override("GameSheets/CommonLangDocument/pl.json",
                                R"({"values": [["#id", "#value"], ["ui_name", "Cześć, [name]!"]]})");
    }
    // The type is spliced into the JSON as the Translator's own, "Static" or "Dynamic" in these
    // tests. The label starts with the key "ui_yes" as its text, which the translator turns into
    // words.
    Handle<engine::Text> AddLabel(const std::string& type) {
        return Add(R"({"template": "ui/label", "with": {"text": "ui_yes"}, "components": {"Translator": {"type": ")" +
                   type + "\"}}}")
            ->GetComponent<engine::Text>();
    }
};

}  // namespace

// After the reset FLAG_TAP and FLAG_PREMIUM_MOBILE hold, while FLAG_PC and both F2P flags do not.
// The chosen word is looked up as a key in its turn: FLAG_PREMIUM_MOBILE picks "chain", whose text
// is again a conditional, FLAG_PC fails there, and "b" gives "B". A chosen key without a text
// comes back as it is, and a text that chooses its own key ends in that key's name instead of
// looping.
TEST_F(TextLookup, ConditionalTextsChooseAKeyOrExplainThemselvesInDebugMode) {
    // The faulty cases also fix the order of the checks. Six words fail on their length although
    // FLAG_NEW is unknown as well, and a wrong mark in a text of five words is reported before the
    // unknown flag.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"FLAG_TAP ? a : b", "A"},
        {"FLAG_PC ? a : b", "B"},
        {"FLAG_F2P_MOBILE ? a : b", "B"},
        {"FLAG_F2P ? a : b", "B"},
        {"FLAG_PREMIUM_MOBILE ? chain : a", "B"},
        {"FLAG_TAP ? absent : b", "absent"},
        {"FLAG_TAP then a else b", "A"},
        {"FLAG_TAP ? key : b", "key"},
        {"FLAG_NEW ? a : b", "ERROR: UNKNOWN FLAG"},
        {"FLAG_NEW ? a : b c", "ERROR: INVALID LENGTH WHILE PARSING FLAG"},
        {"FLAG_NEW ! a : b", "ERROR: INVALID FLAG PARSING FORMAT"},
        {"FLAG_TAP", "ERROR: INVALID LENGTH WHILE PARSING FLAG"},
        {"FLAG_TAP ? a", "ERROR: INVALID LENGTH WHILE PARSING FLAG"},
    };
    for (const auto& [text, expected] : cases) {
        C::IF_DEBUG_MODE = true;
        EXPECT_EQ(Resolve(text), expected) << text;
        // Outside debug mode a faulty conditional yields an empty text, while the sound ones read
        // the same in both modes.
        C::IF_DEBUG_MODE = false;
        EXPECT_EQ(Resolve(text), expected.starts_with("ERROR") ? "" : expected) << text;
    }
    // The free edition's own words.
    C::IF_ENABLE_FREE_TO_PLAY = true;
    EXPECT_EQ(Resolve("FLAG_F2P ? a : b"), "A");
    C::IF_ENABLE_FREE_TO_PLAY = false;
}

// The sign goes around the final word, after the conditional is resolved, and around the stripped
// key when no text is found. A key of blanks is empty once stripped and gets no sign, although
// missing texts are being shown.
TEST_F(TextLookup, SignsFrameFoundAndMissingTextsButNeverAnEmptyKey) {
    C::IF_SHOW_TRANSLATION = C::IF_SHOW_MISSING_TRANSLATION = true;
    C::TRANSLATION_SIGN = "%";
    C::MISSING_TRANSLATION_SIGN = "#";
    EXPECT_EQ(Resolve("FLAG_TAP ? a : b"), "%A%");
    EXPECT_EQ(lang->Item("absent "), "#absent#");
    EXPECT_EQ(lang->Item("  "), "");
}

TEST_F(TextLookup, OnlyAPhoneStartsInItsOwnLanguageAndOnlyIfThatIsOffered) {
    const auto config = Make<LanguageConfig>();
    config->supportedLanguages = {SupportedLanguages::en, SupportedLanguages::zhHans};
    engine::Platform::SetSystemLanguage("zh-Hans");
    // The system language is offered, but the platform is not a phone yet, so it is passed over
    // for English.
    EXPECT_EQ(config->DefaultLanguage(), SupportedLanguages::en);
    engine::Platform::SetIsPhone(true);
    EXPECT_EQ(config->DefaultLanguage(), SupportedLanguages::zhHans);
    // On a phone too, a language that is not in supportedLanguages falls back to English.
    engine::Platform::SetSystemLanguage("de");
    EXPECT_EQ(config->DefaultLanguage(), SupportedLanguages::en);
}

// The dynamic label shows "Yes" when it is given "ui_yes" again. The key equals the last one but
// not the text on show, so a translator that skipped equal keys would leave the raw key standing.
TEST_F(Languages, OnlyADynamicTranslatorFollowsLaterKeysEvenTheSameOneAgain) {
    const auto fixed = AddLabel("Static"), dynamic = AddLabel("Dynamic");
    EXPECT_EQ(fixed->GetText(), "Yes");
    fixed->SetText("ui_no");
    dynamic->SetText("ui_yes");
    game.RunFrames();
    EXPECT_EQ(fixed->GetText(), "ui_no");
    EXPECT_EQ(dynamic->GetText(), "Yes");

    // Switching the label off and on comes while it shows "Yes", which is no key. It must still
    // know "ui_yes" afterwards, or the change to Polish could not find "Tak".
    dynamic->SetActive(false);
    dynamic->SetActive(true);
    C::SetLanguage(SupportedLanguages::pl);
    Settle();
    EXPECT_EQ(dynamic->GetText(), "Tak");
}

TEST_F(Languages, AnOvertakenChangeIsNeverAnnounced) {
    M::EM()->LanguageChanged.Subscribe(
        this, [this](auto from, auto to) { calls.push_back(engine::EnumName(from) + ">" + engine::EnumName(to)); });
    // Nothing settles between the two calls, so the second overtakes the first. The one
    // announcement names Polish as the language left, though the move to Polish was never
    // announced.
    C::SetLanguage(SupportedLanguages::pl);
    C::SetLanguage(SupportedLanguages::en);
    Settle();
    EXPECT_THAT(calls, ElementsAre("pl>en"));
}

TEST_F(Languages, ThePopupChangesTheLanguageClosesItselfAndTheChoiceOutlastsARestart) {
    const auto label = AddLabel("Static");
    const Handle<Popup> popup = M::UI()->languagePopup;
    popup->Open();
    Settle();
    game.Screenshot("languages");
    EXPECT_EQ(popup->GetObject()->FindDescendant("Items")->ChildCount(), C::kLanguageCount);
    // The language spoken now is ticked, and only that one.
    const auto ticked = [&] {
        std::vector<std::string> names;
        for (const auto& button : popup->GetObject()->FindDescendant("Items")->Children())
            if (button->FindDescendant("Chosen")->IsActive()) names.push_back(button->Name());
        return names;
    };
    EXPECT_THAT(ticked(), ElementsAre("lng_en"));
    // Tapping the language already spoken leaves the popup in place, since the next tap still
    // reaches the Polish button. Right after the choice, with Escape pressed as well, the popup is
    // still listed as open; it goes from view later by itself.
    game.Tap("lng_en");
    game.Tap("lng_pl");
    game.PressKey(engine::Key::Escape);
    EXPECT_THAT(M::UI()->openPopups, ElementsAre(popup));
    game.RunUntil([&] { return !popup->IsVisible(); }, 2);
    EXPECT_EQ(label->GetText(), "Tak");
    EXPECT_EQ(M::UI()->mainMenu->playerName->GetText(), "Cześć, Tester!");

    game.Restart();
    // The sheets are supplied again but the language is not set, so "Nie" can come only from the
    // choice kept over the restart.
    AddPolish();
    game.GoTo(ContentType::MainMenu);
    EXPECT_EQ(M::LANG()->Item("ui_no"), "Nie");
}

TEST_F(Languages, ThePopupTicksTheLanguageSpokenWhenItOpens) {
    C::SetLanguage(SupportedLanguages::pl);
    Settle();
    const Handle<Popup> popup = M::UI()->languagePopup;
    popup->Open();
    Settle();
    for (const auto& button : popup->GetObject()->FindDescendant("Items")->Children())
        EXPECT_EQ(button->FindDescendant("Chosen")->IsActive(), button->Name() == "lng_pl") << button->Name();
}

// The name offered for a new profile follows the language only while it stands in the field untouched; a name the
// player typed, even the offered one letter for letter, or accepted stays as it is.
TEST_F(Languages, OnlyTheOfferedNameLeftUntouchedFollowsTheLanguage) {
    engine::Files::Override(
        "GameSheets/CommonLangDocument/pl.json",
        R"({"values": [["#id", "#value"], ["ui_name", "Cześć, [name]!"], ["ui_default_profile_name", "Podróżny"]]})");
    // A key without a text comes back as itself, so the assertion below makes sure that there is a
    // real English name to compare with.
    const std::string offered = M::LANG()->Item("ui_default_profile_name");
    ASSERT_NE(offered, "ui_default_profile_name");
    const Handle<NewProfilePopup> popup = M::UI()->newProfilePopup;
    engine::InputField& field = *popup->nameInput;
    const auto speak = [&](SupportedLanguages language) {
        C::SetLanguage(language);
        Settle();
    };

    popup->Open();
    Settle();
    speak(SupportedLanguages::pl);
    EXPECT_EQ(field.GetText(), "Podróżny");
    EXPECT_TRUE(popup->acceptButton->Interactable()) << "the name offered in the new language is judged too";
    speak(SupportedLanguages::en);
    EXPECT_EQ(field.GetText(), offered) << "and back";

    // Emptying the field and putting the same letters back counts as typing, so from here on the
    // name belongs to the player and no longer follows the language.
    field.SetText("");
    field.SetText(offered);
    speak(SupportedLanguages::pl);
    EXPECT_EQ(field.GetText(), offered) << "typed by the player";
    speak(SupportedLanguages::en);

    // Accepted untouched, the offered name is still the game's word, not one the player chose: the greeting and the
    // list of profiles speak it in the new language. No second profile takes it, in either language.
    popup->Close();
    popup->Open(true);
    Settle();
    popup->acceptButton->onClick.Raise();
    Settle();
    // The current name is compared through ShownName, which gives the offered name in the language
    // of the moment: "Podróżny" after the change below.
    ASSERT_EQ(PlayerProfile::ShownName(M::PP()->GetCurrentName()), offered);
    speak(SupportedLanguages::pl);
    EXPECT_EQ(PlayerProfile::ShownName(M::PP()->GetCurrentName()), "Podróżny");
    EXPECT_EQ(M::UI()->mainMenu->playerName->GetText(), "Cześć, Podróżny!");
    popup->Open();
    Settle();
    EXPECT_EQ(field.GetText(), "Podróżny");
    EXPECT_FALSE(popup->acceptButton->Interactable()) << "a second profile took the offered name";
    speak(SupportedLanguages::en);
    EXPECT_FALSE(popup->acceptButton->Interactable()) << "a second profile took the offered name in English";
    // The name is now typed instead of offered. It is refused all the same, because the first
    // profile is shown under these letters in English.
    field.SetText("");
    field.SetText(offered);
    EXPECT_FALSE(popup->acceptButton->Interactable()) << "typed, it is the first profile's name";
    popup->Close();
}

TEST_F(Languages, TextsTakeTheLanguagesFontAndGiveItBack) {
    for (const char* document : {"LangDocument", "CommonLangDocument"}) {
        // Both Korean sheets hold just the row of column names. The test needs the language to
        // load, not any translated words, because it looks at the font alone.
        engine::Files::Override(fmt::format("GameSheets/{}/ko.json", document), R"({"values": [["#id", "#value"]]})");
    }
    const auto label = AddLabel("Static");
    C::SetLanguage(SupportedLanguages::ko);
    Settle();
    ASSERT_TRUE(label->GetFont());
    EXPECT_EQ(label->GetFont()->language, "ko");
    C::SetLanguage(SupportedLanguages::en);
    Settle();
    // English sets no font of its own on the label, so a null font means that the Korean one has
    // been taken off.
    EXPECT_FALSE(label->GetFont());
}

TEST_F(Languages, EachIsOfferedUnderItsOwnName) {
    M::UI()->languagePopup->Open();
    Settle();
    std::set<std::string> names;
    for (const auto& button : M::UI()->languagePopup->GetObject()->FindDescendant("Items")->Children()) {
        const auto label = button->GetComponentInChildren<engine::Text>();
        EXPECT_NE(label->GetText(), button->Name());
        EXPECT_FALSE(label->Overflows()) << label->GetText();
        names.insert(label->GetText());
    }
    // The set drops duplicates, so a size equal to the number of languages proves that no two
    // buttons carry the same name.
    EXPECT_EQ(names.size(), C::kLanguageCount);
    EXPECT_THAT(names, testing::IsSupersetOf({"Русский", "日本語", "한국어", "ไทย", "繁體中文", "简体中文"}));
}

TEST_F(Languages, APictureFollowsTheLanguageOrElseKeepsItsOwn) {
    const auto picture = [&](const std::string& type) {
        return Add(R"({"template": "ui/image", "with": {"sprite": "ui/coin"},
                       "components": {"LanguageSpriteHandler": {"spriteType": ")" +
                   type + "\"}}}")
            ->GetComponent<engine::Image>();
    };
    EXPECT_EQ(picture("Logo")->sprite->Name(), "logo_en");
    // With the table of language sprites emptied before the second picture is made, its handler
    // finds nothing to put in and the coin from the template stays.
    M::LGM()->languageSprites.clear();
    EXPECT_EQ(picture("LevelComplete")->sprite->Name(), "coin");
}
