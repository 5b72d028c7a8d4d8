/*
 * Drives the popups for naming, choosing and deleting profiles through their fields, buttons and
 * keys, then checks the slot names in the profile. The new-profile popup has two modes: opened
 * with true it demands a name and offers no way back, otherwise it can return to the list of
 * players. An unnamed slot carries a placeholder as its name, and the last fixture checks that the
 * player sees its translation instead, in a restore notice, a list row and the delete question.
 */
#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"

#include "profile/popups/new_profile_popup.h"
#include "support/game/small_story_screens.h"
#include "ui/localisation/lang_manager.h"

namespace {

using testing::ElementsAre;

class ProfilePopups : public SmallStoryScreensTest {
protected:
    void SetUp() override { Start(); }

    static engine::InputField& NameField() { return *M::UI()->newProfilePopup->nameInput; }
    // Fills in the blank slot that a fresh start leaves current, so a test that needs a further
    // profile adds its slot separately.
    void NameFirstProfile(const std::string& name) {
        M::UI()->newProfilePopup->Open(true);
        NameField().SetText(name);
        Click("newProfilePopup/acceptButton");
    }
};

TEST_F(ProfilePopups, ANameIsJudgedAsItWouldBeStored) {
    Profile().SetCurrentName("Alice");
    M::UI()->newProfilePopup->Open();
    // Three characters are the least, counted after cleaning: spaces do not count, so "A l" has
    // two, and quotes and backslashes drop out, which turns the fourth case into Alice. Characters
    // are counted and not bytes, since two of these signs already take six bytes in UTF-8. The
    // comparison with existing names heeds case, so "alice" is free.
    const std::pair<const char*, const char*> cases[] = {
        {"A l    ", "player_name_too_short"},
        {"雲雲", "player_name_too_short"},
        {R"("""")", "player_name_too_short"},
        {R"(Al"i\ce)", "player_name_already_taken"},
        {"alice", ""},
        {"雲雲雲", ""},
    };
    for (const auto& [name, message] : cases) {
        NameField().SetText(name);
        EXPECT_EQ(TextOf("newProfilePopup/systemMessageText"), message) << name;
        // An empty message means the name is accepted, and the button must agree with the message
        // in each case.
        EXPECT_EQ(M::UI()->newProfilePopup->acceptButton->Interactable(), *message == 0) << name;
    }
    NameField().SetText("J.R.!?");
    // Here the field's own text is cleaned, so the player sees the punctuation disappear.
    EXPECT_EQ(NameField().GetText(), "JR");
}

TEST_F(ProfilePopups, TheFirstProfileMustBeNamedAndReturnAcceptsAValidName) {
    M::UI()->newProfilePopup->Open(true);
    // Starts as true so that the check can see Escape set it to false, leaving the key unhandled.
    bool handled = true;
    M::UI()->newProfilePopup->Escape(handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(Part("newProfilePopup/backButton")->IsActiveSelf());

    for (const char* name : {"Al", "Alice"}) {
        // Checked at the start of each round: in the second round it shows that Return did not
        // accept "Al".
        EXPECT_TRUE(IsOpen("newProfilePopup"));
        NameField().SetText(name);
        game->PressKey(engine::Key::Return);
    }
    EXPECT_FALSE(IsOpen("newProfilePopup"));
    // A restart shows that the name reached the store and not just the running profile.
    Start();
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Alice"));
}

// A quick typist's name comes in faster than frames, each letter's key down, its text and its key up, and Return
// straight after: the whole name is in the field in the next frame, judged whole, and Return takes it.
TEST_F(ProfilePopups, ANameTypedQuicklyIsAllThereAtOnceAndReturnTakesIt) {
    using namespace engine::input;
    M::UI()->newProfilePopup->Open(true);
    // The field has to be active before the events are posted, or the typed text would have
    // nowhere to go.
    NameField().ActivateInputField();
    game->RunFrames();
    engine::Input& input = engine::Service<engine::Input>();
    input.Post(KeyChange{engine::Key::Shift, true});
    for (const auto& [key, text] :
         {std::pair{engine::Key::T, "T"}, {engine::Key::E, "e"}, {engine::Key::S, "s"}, {engine::Key::S, "s"}}) {
        input.Post(KeyChange{key, true});
        // The character travels in an event of its own, already as a capital for T, while the key
        // events around it report the press. The double s therefore needs two full presses.
        input.Post(Text{text});
        input.Post(KeyChange{key, false});
        if (key == engine::Key::T) input.Post(KeyChange{engine::Key::Shift, false});
    }
    game->RunFrames();
    EXPECT_EQ(NameField().GetText(), "Tess");
    EXPECT_EQ(TextOf("newProfilePopup/systemMessageText"), "");

    // Press and release are posted together, so Return must count even though the key is up again
    // by the next frame.
    input.Post(KeyChange{engine::Key::Return, true});
    input.Post(KeyChange{engine::Key::Return, false});
    game->RunFrames(10);
    EXPECT_FALSE(IsOpen("newProfilePopup"));
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Tess"));
}

TEST_F(ProfilePopups, AFurtherProfileCanGoBackToThePlayers) {
    NameFirstProfile("Alice");
    M::UI()->changeProfilePopup->Open();
    Click("changeProfilePopup/newProfileButton");
    ASSERT_TRUE(IsOpen("newProfilePopup"));
    ASSERT_TRUE(Part("newProfilePopup/backButton")->IsActiveSelf());
    Click("newProfilePopup/backButton");
    EXPECT_FALSE(IsOpen("newProfilePopup"));
    EXPECT_TRUE(IsOpen("changeProfilePopup"));
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Alice"));
}

TEST_F(ProfilePopups, NamingABlankSlotStaysOnIt) {
    // The added slot goes behind the blank one, which stays current; naming must fill that one and
    // not move to Bob.
    Profile().AddSlot("Bob");
    NameFirstProfile("Alice");
    EXPECT_EQ(Profile().GetCurrentName(), "Alice");
}

TEST_F(ProfilePopups, TheCurrentRowIsKnownByItsPlaceAndNotByItsName) {
    NameFirstProfile("Sam");
    // Marks the first Sam, as the names cannot tell the two apart. A balance of 0 after the
    // deletion shows that the marked one went and the other became current.
    Profile().AddVirtualCurrency(7, "", "");
    Profile().AddSlot("Sam");
    M::UI()->changeProfilePopup->Open();
    EXPECT_TRUE(Part("changeProfilePopup/Row0/Checkmark")->IsActiveSelf());
    EXPECT_FALSE(Part("changeProfilePopup/Row1/Checkmark")->IsActiveSelf());

    Click("changeProfilePopup/deleteProfileButton");
    Click("confirmationPopup/confirmButton");
    EXPECT_EQ(Profile().GetVirtualCurrency(), 0);
    EXPECT_TRUE(IsOpen("changeProfilePopup"));
    // The remaining profile has moved up to the first row, which leaves the second one empty.
    EXPECT_EQ(TextOf("changeProfilePopup/Row1"), "Empty");
}

TEST_F(ProfilePopups, OkSelectsAnotherProfileAndDeletingTheOnlyOneAsksForAName) {
    NameFirstProfile("Alice");
    Profile().AddSlot("Bob");
    M::UI()->changeProfilePopup->Open();
    // With no other row chosen, OK changes nothing and the popup stays open.
    Click("changeProfilePopup/okButton");
    EXPECT_TRUE(IsOpen("changeProfilePopup"));
    Click("changeProfilePopup/Row1/Button");
    Click("changeProfilePopup/okButton");
    EXPECT_EQ(Profile().GetCurrentName(), "Bob");

    // Removes Alice, so that Bob is the only profile when the popup deletes him.
    Profile().DeleteSlot(0);
    M::UI()->changeProfilePopup->Open();
    Click("changeProfilePopup/deleteProfileButton");
    Click("confirmationPopup/confirmButton");
    // Deleting the only profile leaves a blank slot in its place, and the popup that asks for a
    // name takes over from the list.
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("#blank_slot_name"));
    EXPECT_TRUE(IsOpen("newProfilePopup"));
    EXPECT_FALSE(IsOpen("changeProfilePopup"));
}

/// A blank profile keeps its placeholder in the store, and every text that names it to the player translates it.
class BlankProfileName : public ProfilePopups {
protected:
    void BeforeStart() override {
        // Set before the game starts, because the notice about a restored profile comes up during
        // the start. Of each alert just the value that stands for the profile's name is kept.
        engine::Platform::SetAlertPresenter([this](const engine::Platform::Alert& alert) {
            for (const auto& [marker, value] : alert.markers) {
                if (marker == LangManager::MARKER_PROFILE) notices.push_back(value);
            }
        });
    }
    void AfterTables() override {
        ProfilePopups::AfterTables();
        M::LANG()->SetCommonTranslations(
            LangManager::Table{{"default_player_name", "Traveller"}, {"ui_delete_profile_content", "Delete "}});
    }

    Texts notices;
};

TEST_F(BlankProfileName, IsTranslatedWhereverItIsShown) {
    Profile().AddSlot("Ada");
    // Ada becomes current, so the delete question has to follow the row that is picked and not the
    // current profile.
    Profile().SelectLastSlot();
    Profile().Save();
    // The blank slot's text damaged, its copy good: it is restored, and the player is told whose it was.
    engine::Store().SetString("PlayerProfile0", R"({"name": "#blank_slot_name")");
    engine::Store().Save();
    Start();
    TakeErrors();
    ASSERT_THAT(notices, testing::SizeIs(1));

    M::UI()->changeProfilePopup->Open();
    const std::string row = TextOf("changeProfilePopup/Row0");
    Click("changeProfilePopup/Row0/Button");
    Click("changeProfilePopup/deleteProfileButton");
    const std::pair<const char*, std::string> shown[] = {
        {"notice", notices[0]},
        {"profile row", row},
        {"delete question", TextOf("confirmationPopup/descriptionText")},
    };
    for (const auto& [where, text] : shown) {
        EXPECT_THAT(text, testing::HasSubstr("Traveller")) << where;
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("#blank_slot_name"))) << where;
    }
    // The question is left unanswered, so both slots remain, and the blank one still holds the
    // untranslated placeholder.
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("#blank_slot_name", "Ada"));
}

}  // namespace
