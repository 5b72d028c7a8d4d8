/*
 * Checks popups and what surrounds them: the dim, the pause, the button blocker, the curtain and
 * the scrolling lists. The Popups fixture builds throwaway popups and buttons from JSON beside the
 * shared ones that M::UI() owns. Callbacks made with Note write to the calls list, so the tests
 * can compare which actions ran and in what order. Closing runs over several frames; an assertion
 * placed before Settle looks at the state in between, one placed after it at the final state.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "interface_test.h"
#include "ui/input/click_callback.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/scrollable_popups.h"
#include "ui/popups/timeline_reward_popup.h"

using engine::Key;
using testing::ElementsAre;

namespace {

class Popups : public InterfaceTest {
protected:
    // The fields are spliced into the Popup component's JSON, so they must be written as members,
    // such as "pauseGame": false. Init is called by hand here, before a test opens the popup.
    Handle<Popup> AddPopup(const std::string& fields = "") {
        const auto popup =
            Add(R"({"template": "ui/popup", "components": {"Popup": {)" + fields + "}}}")->GetComponent<Popup>();
        popup->Init();
        return popup;
    }
    Handle<engine::Button> AddButton(const std::string& name, int x) {
        const auto button = Add(fmt::format(R"({{"template": "ui/button", "rect": {{"position": [{}, 0]}}}})", x))
                                ->GetComponent<engine::Button>();
        button->onClick.Subscribe(Note(name));
        return button;
    }
    // The dim has to be the sibling directly before the popup, not merely somewhere below it.
    // Otherwise a popup lying between the two would stay bright.
    static bool IsDimBeneath(const Popup* popup) {
        const engine::Object* dim = M::UI()->popupDim;
        return dim->IsActive() && popup->GetObject()->Parent()->Child(popup->GetObject()->SiblingIndex() - 1) == dim;
    }
    void TapIn(const engine::Component* popup, const std::string& name) {
        game.Tap(popup->GetObject()->FindDescendant(name));
    }

    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
};

}  // namespace

TEST_F(Popups, TheyStackOverOneDimAndPauseUntilTheLastCloses) {
    const auto lower = AddPopup(), upper = AddPopup(), plain = AddPopup(R"("showPopupDim": false, "pauseGame": false)");
    // The lower popup starts at the bottom of its layer, so opening it has to arrange the order of
    // siblings and cannot rely on the order of creation.
    lower->GetObject()->SetAsFirstSibling();
    lower->Open();
    EXPECT_TRUE(IsDimBeneath(lower));
    upper->Open();
    // A second Open on an open popup adds no second entry to openPopups, as the list below shows.
    upper->Open();
    Settle();
    EXPECT_TRUE(IsDimBeneath(upper));
    EXPECT_THAT(M::UI()->openPopups, ElementsAre(lower, upper));

    TapIn(upper, "Return");
    // The tap only starts the closing: isOpen stays true until the popup has finished, which
    // Settle waits for.
    EXPECT_TRUE(upper->isOpen);
    Settle();
    EXPECT_FALSE(upper->isOpen || upper->IsVisible());
    EXPECT_TRUE(IsDimBeneath(lower));
    // The lower popup is still open and pauses the game, so time stands still although the upper
    // one has gone.
    EXPECT_EQ(engine::Time::Scale(), 0);

    // Coming down to a popup that is not the first in its layer.
    plain->GetObject()->SetAsFirstSibling();
    upper->Open();
    EXPECT_TRUE(IsDimBeneath(upper));
    upper->Close();
    EXPECT_TRUE(IsDimBeneath(lower));

    // The third popup asks for neither dim nor pause. Closing the last one that does clears both,
    // even with this one still open.
    plain->Open();
    lower->Close();
    EXPECT_FALSE(M::UI()->popupDim->IsActive());
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// Close(true) hides the popup and raises PopupHide but leaves it in openPopups with its close
// action pending. The plain Close then runs that action before it raises PopupHide again, and a
// further Close does nothing, which gives "hide", "closed", "hide".
TEST_F(Popups, AnInstantCloseOnlyHidesAndTheCloseActionRunsOnce) {
    const auto popup = AddPopup();
    popup->Open();
    // A close action replaces the one set before it, so "replaced" never reaches the list.
    popup->AddOnNextCloseAction(Note("replaced"));
    popup->AddOnNextCloseAction(Note("closed"));
    M::EM()->PopupHide.Subscribe(this, [this] { calls.push_back("hide"); });
    popup->Close(true);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_THAT(M::UI()->openPopups, ElementsAre(popup));

    popup->Close();
    popup->Close();
    EXPECT_THAT(calls, ElementsAre("hide", "closed", "hide"));
}

// With two answers Escape means the second, with a single answer it means that one, and without
// answers it merely closes. Each question is asked on the same popup straight after Escape,
// without settling, so reopening must work while the last closing is still under way.
TEST_F(Popups, EscapeGivesEachFormOfTheQuestionItsNaturalAnswer) {
    question->Open(Note("yes"), Note("no"), "Title", "Message", "ui_yes", "ui_no");
    game.PressKey(Key::Escape);
    question->Open(Note("ok"), "Title", "Message", "ui_ok");
    game.PressKey(Key::Escape);
    question->Open(std::string("Title"), std::string("Message"));
    game.PressKey(Key::Escape);
    Settle();
    EXPECT_THAT(calls, ElementsAre("no", "ok"));
    EXPECT_FALSE(question->IsVisible());
}

TEST_F(Popups, AnAnswerMayAskTheNextQuestion) {
    // This action reopens the popup that is in the middle of answering. The new question must
    // survive the end of that closing, which is why isOpen is checked after Settle.
    const Action askAgain(this, [this] { question->Open(Note("second"), "Title", "Message", "ui_ok"); });
    question->Open(askAgain, nullptr, "escape_main_title", "escape_main_message", "ui_yes", "ui_no");
    Settle();
    game.Screenshot("confirmation");
    EXPECT_EQ(question->okText->GetText(), "Yes");
    game.Tap(question->confirmButton);
    Settle();
    ASSERT_TRUE(question->isOpen);
    game.Tap(question->confirmButton);
    // The click is raised directly, past the pointer, while the popup is closing after the tap.
    // "second" still appears once, so an answer is spent with its first use.
    question->confirmButton->onClick.Raise();
    EXPECT_THAT(calls, ElementsAre("second"));
}

TEST_F(Popups, ALiftedQuestionStandsAboveTheBlockerAndHandsTheDimBack) {
    const auto beneath = AddPopup();
    beneath->Open();
    // The blocker is up before the question opens, so the tap below can only arrive if the
    // question has been lifted above it.
    M::UI()->buttonBlocker->Show();
    question->Open(Note("ok"), "Title", "Message", "ui_ok", nullptr, true, true);
    Settle();
    EXPECT_TRUE(IsDimBeneath(question));
    game.Tap(question->confirmButton);
    EXPECT_THAT(calls, ElementsAre("ok"));
    // The answer puts the question back under its usual parent and moves the dim to the popup
    // beneath at once, without waiting for Settle.
    EXPECT_EQ(question->GetObject()->Parent(), beneath->GetObject()->Parent());
    EXPECT_TRUE(IsDimBeneath(beneath));
}

// Label and icon are centred as a pair when their outer edges lie equally far from the middle. A
// label centred at -20 and 120 wide starts at -80, so the icon's right edge must lie at 80, give
// or take 0.5.
TEST_F(Popups, ALabelAndItsIconAreCentredTogether) {
    const auto coin = engine::Resources::Load<engine::Sprite>("ui/coin");
    question->Open(nullptr, nullptr, "Title", "Message", "ui_play_on", "ui_no", nullptr, coin);
    Settle();
    const float labelLeft =
        question->okText->GetRectTransform()->AnchoredPosition().x - question->okText->PreferredWidth() / 2;
    EXPECT_NEAR(question->optionalYesImage->GetRectTransform()->OffsetMax().x, -labelLeft, 0.5f);
    EXPECT_FALSE(question->optionalNoImage->GetObject()->IsActive());
}

TEST_F(Popups, ARewardIsCollectedBeforeItsPopupCloses) {
    const Handle<TimelineRewardPopup> popup = M::UI()->timelineRewardPopup;
    const auto sprite = &engine::Resources::Load<engine::Sprite>;
    // The second Init replaces both the rows and the action of this one. Otherwise three rewards
    // would be listed and "stale" would be noted.
    popup->Init({{sprite("ui/gift"), "Stale"}}, Note("stale"));
    popup->Init({{sprite("ui/coin"), "120"}, {sprite("ui/map"), "An old timetable"}}, Note("reward"));
    popup->Open("ui_MLreward_header", true);
    popup->AddOnNextCloseAction(Note("closed"));
    Settle();
    game.Screenshot("timeline_reward");
    EXPECT_EQ(popup->GetObject()->FindDescendant("Rewards")->ChildCount(), 2);
    TapIn(popup, "Collect");
    // The reward is handed over before the close action runs, so code that waits for the closing
    // can count on it.
    EXPECT_THAT(calls, ElementsAre("reward", "closed"));
}

TEST_F(Popups, AListPagesFourRowsAtATime) {
    const auto popup = Add(R"({"template": "ui/popup", "with": {"class": "ScrollableListPopup"},
        "components": {"ScrollableListPopup": {"scrollbar": "#Scrollbar", "scrollRect": "#List", "rowTemplate": "@ui/button",
                                               "nextButton": "#Next", "prevButton": "#Previous", "scrollPerRow": 0.15}},
        "children": [{"template": "ui/scroll_list"}, {"name": "Next", "template": "ui/button"},
                     {"name": "Previous", "template": "ui/button"}]})")
                           ->GetComponent<ScrollableListPopup>();
    popup->nextButton->Click();
    // One page is four rows of 0.15, which is 0.6, so the bar goes from 1 to 0.4. The next page
    // would reach -0.2 and is held at 0, where the button for the next page turns itself off.
    EXPECT_NEAR(popup->scrollbar->Value(), 0.4f, 1e-5f);
    popup->nextButton->Click();
    EXPECT_EQ(popup->scrollbar->Value(), 0);
    EXPECT_FALSE(popup->nextButton->Interactable());
    EXPECT_TRUE(popup->prevButton->Interactable());
}

TEST_F(Popups, TheBlockerLetsOnlyItsLatestExceptionThrough) {
    const auto allowed = AddButton("allowed", -300), other = AddButton("other", 300);
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const auto tapBoth = [&] {
        // The taps go to points on the screen, so whatever lies on top there receives them, the
        // blocker included.
        for (const auto& button : {allowed, other}) game.TapAt(game.ScreenPointOf(button->GetObject()));
    };
    blocker->Show(allowed);
    tapBoth();
    // The new exception replaces the button allowed before, so neither button answers the second
    // round of taps. "other" is noted only once the blocker is hidden.
    blocker->Show(engine::Object::Create("Station")->AddComponent<ClickCallback>());
    tapBoth();
    blocker->Hide();
    game.Tap(other);
    EXPECT_THAT(calls, ElementsAre("allowed", "other"));
}

// A disabled button still claims the press for the interface and still raises ButtonClick, though
// its own click callback does not run: "sound" is noted and "button" is not.
TEST_F(Popups, APressOnAButtonNeverReachesTheWorldBeneath) {
    const auto button = AddButton("button", 0);
    button->SetInteractable(false);
    bool served = false;
    class Watcher : public engine::Component, public engine::PointerHandler {
    public:
        Action onDown;
        void OnPointerDown(engine::PointerEvent&) override { onDown(); }
    };
    // InputServedUI is read inside the pointer callback, because the question is what it says
    // while the press is being handled, not after the tap.
    button->GetObject()->AddComponent<Watcher>()->onDown = {this, [&] { served = M::IN()->InputServedUI(); }};
    M::EM()->ButtonClick.Subscribe(this, [this] { calls.push_back("sound"); });
    game.TapAt(game.ScreenPointOf(button->GetObject()));
    EXPECT_TRUE(served);
    EXPECT_THAT(calls, ElementsAre("sound"));
}

// In the first part a plain FadeIn overtakes the plain FadeOut and the curtain ends clear. After
// SheetFadeOut both plain fades are ignored and the curtain stays opaque, until SheetFadeIn lifts
// it and switches its object off.
TEST_F(Popups, TheCurtainIgnoresPlainFadesWhileAScriptHoldsIt) {
    const Handle<UIManager> ui = M::UI();
    ui->FadeOut(5, 1);
    ui->FadeIn(0);
    Settle();
    EXPECT_EQ(ui->curtain->color.a, 0);

    ui->SheetFadeOut(0.2f);
    ui->FadeIn(0);
    ui->FadeOut(0, 0.5f);
    Settle();
    EXPECT_EQ(ui->curtain->color.a, 1);
    ui->SheetFadeIn(0.2f);
    Settle();
    EXPECT_FALSE(ui->curtain->GetObject()->IsActive());
}

// The popup stays shut on the way to another screen and opens on the return to the main menu. The
// reference is cleared in the process, so a later return has nothing to reopen.
TEST_F(Popups, APreservedPopupReopensOnceWithItsOwnContent) {
    const auto popup = AddPopup();
    M::UI()->PreservePopup(popup);
    M::UI()->ShowBackground(ContentType::Collectibles);
    EXPECT_FALSE(popup->isOpen);
    M::UI()->ShowBackground(ContentType::MainMenu);
    EXPECT_TRUE(popup->isOpen);
    EXPECT_FALSE(M::UI()->preservedPopup);
    EXPECT_EQ(M::UI()->GetPopupByName("confirmationPopup"), question.Get());
    // The interface has a member called mainMenu, but the lookup by name does not give it out as a
    // popup.
    EXPECT_FALSE(M::UI()->GetPopupByName("mainMenu"));
}

TEST_F(Popups, AListAndItsSliderFollowEachOtherAndCentreAnElement) {
    const auto popup = Add(R"({"template": "ui/popup", "with": {"class": "ScrollRectPopup"}, "children": [
        {"template": "ui/slider"},
        {"template": "ui/scroll_list", "rect": {"anchor": "center", "size": [300, 200]}, "overrides": {"#Items": {"children": [
            {"rect": {"size": [0, 400]}}, {"name": "Middle", "rect": {"size": [0, 50]}}, {"rect": {"size": [0, 400]}}]}}}]})")
                           ->GetComponent<ScrollRectPopup>();
    popup->Init();
    const auto slider = popup->GetComponentInChildren<engine::Slider>();
    // The slider runs against the list: its value 1 is the list's position 0.
    slider->SetValue(1);
    EXPECT_NEAR(popup->GetComponentInChildren<engine::ScrollRect>()->VerticalNormalizedPosition(), 0, 1e-4f);

    // The items are 400 + 50 + 400 = 850 high in a list 200 high, which leaves 650 to scroll. The
    // middle of "Middle" lies at 425, so centring it scrolls by 325, exactly half.
    popup->ChangeScrollRectVerticalValue(engine::RectTransform::Of(popup->GetObject()->FindDescendant("Middle")));
    Settle();
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
}

// A scrolling popup without a slider says so as it is set up, whatever else scrolls its list: a bar that its scroll
// area moves, or a strip that scrolls sideways.
TEST_F(Popups, AScrollingPopupReportsAMissingSliderWhateverElseScrollsItsList) {
    // The trailing comma lets this be put directly before another child.
    const std::string slider = R"({"template": "ui/slider"},)";
    const std::string list = R"({"template": "ui/scroll_list"})";
    const std::string items = R"("rect": {"anchor": "stretch"}, "children": [{"name": "Items", "rect": {}}])";
    const std::string bareList = R"({"components": {"ScrollRect": {"content": "#Items"}}, )" + items + "}";
    const std::string strip =
        R"({"components": {"ScrollRect": {"content": "#Items", "horizontal": true, "vertical": false}}, )" + items +
        "}";
    // The flag says whether the report is expected. Only the first case has a slider among its
    // children.
    const std::pair<std::string, bool> cases[] = {
        {slider + bareList, false},
        {list, true},
        {strip, true},
        {bareList, true},
    };
    C::IF_DEBUG_MODE = true;
    for (const auto& [children, reported] : cases) {
        SCOPED_TRACE(children);
        const auto popup =
            Add(R"({"template": "ui/popup", "with": {"class": "ScrollRectPopup"}, "children": [)" + children + "]}")
                ->GetComponent<ScrollRectPopup>();
        // The capture begins after the popup is created and just before Init, so messages from
        // loading it cannot be mistaken for the report.
        testing::internal::CaptureStderr();
        popup->Init();
        EXPECT_EQ(engine::HasText(testing::internal::GetCapturedStderr(), "Can't find any slider"), reported);
    }
    C::IF_DEBUG_MODE = false;
}
