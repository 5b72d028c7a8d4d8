// The course of a level as the player meets it: on the shipped screens, by taps.

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "economy/payment/content_bonus.h"
#include "economy/payment/payment_popup.h"
#include "economy/purchase_manager.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/labels/score_label.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item_view.h"
#include "level/world/operatives/operative.h"
#include "profile/player_profile.h"
#include "scripted_level.h"
#include "support/game/player/level_player.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

// Plays levels through the shipped screens: a test starts a level, steers Odile or hands control
// to a LevelPlayer, and where the shift is lost answers the question at closing time and reads the
// profile. Which popup asks depends on the edition, paymentPopup in FreeToPlay and
// confirmationPopup otherwise. The lives start at 5, so a count of 4 means that one was taken.
class Played : public ScriptedLevel {
protected:
    static constexpr float kPopupSeconds = 1;

    /// A gameplay script in which Odile has a tray of that size, in rows 0 to 2.
    static Script WithOdile(const Script& rows, int slots = 3) {
        // The three rows in front move the test's own to index 3 and up, which is how startedRows
        // is to be read wherever this script is used.
        Script script = {"SPAWN||Odile|Lookout", "INIT_PC||Odile", fmt::format("INVENTORY||Odile||{}", slots)};
        script.insert(script.end(), rows.begin(), rows.end());
        return script;
    }
    static Handle<Operative> Odile() { return M::LM()->GetMainOperative(); }
    static Handle<HUD> Hud() { return M::UI()->gamePlayMenu->currentHUD; }

    void Fetch(const std::string& station) {
        game->Tap(station);
        game->RunUntil([] { return !Odile()->IsBusy(); });
        game->RunSeconds(1);
    }
    void Answer(const Popup* question, const engine::Button* button) {
        game->RunUntil([question] { return question->isOpen; });
        game->RunSeconds(kPopupSeconds);
        game->Tap(button);
    }
    void RunUntilReloaded() {
        // The old level is GamePlay content too, so waiting for that alone would return at once in
        // the level about to go. The loading has to be seen first, then the new content, then its
        // gameplay step.
        game->RunUntil([] { return M::MM()->IsLoadingScene(); }, 5, "a reload");
        game->RunUntilContent(ContentType::GamePlay);
        RunUntilStep(TimelineType::Gameplay);
        game->RunSeconds(2);
    }
};

TEST_F(Played, AShippedLevelLeadsFromItsIntroToTheMap) {
    game.emplace(GameOptions{.edition = Edition::FreeToPlay});
    game->StartLevel("1_1", 0, TimelineType::Intro);
    const float outroDelay = M::CFG()->mainConfig->OutroDelay();
    EXPECT_EQ(outroDelay, 3) << "the shipped pause between the gameplay and the outro";
    std::map<TimelineType, double> began, ended;
    // Both times are noted from the events while the level is played, so the handlers must be in
    // place before the player starts. The pause checked below is the gap between the end of the
    // gameplay and the start of the outro.
    M::EM()->TimelineStarted.Subscribe(this, [&](TimelineType step, Timeline*) { began[step] = engine::Time::Now(); });
    M::EM()->TimelineFinished.Subscribe(this,
                                        [&](TimelineType step, Timeline*, bool) { ended[step] = engine::Time::Now(); });
    const int coins = M::PP()->GetVirtualCurrency();

    LevelPlayer player(*game);
    const LevelResult result = player.PlayToResult();
    EXPECT_NEAR(began.at(TimelineType::Outro) - ended.at(TimelineType::Gameplay), outroDelay, 0.1);
    EXPECT_EQ(M::PP()->GetVirtualCurrency(), coins + result.score);
    // 2 stands for an intro watched to its end; the next test gets 1 for one that was skipped.
    EXPECT_EQ(M::PP()->GetLevelData("1_1")->introWatched, 2);
    player.LeaveSummary();
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
}

TEST_F(Played, TheSkipButtonStopsAtABreakAndTheIntroCountsAsSkipped) {
    Start({.intro = {"SPAWN||Odile|Entrance", "DIALOGUE||Odile|||One", "ACT||Odile|Exit", "BREAK",
                     "DIALOGUE||Odile|||Two"},
           .gameplay = {kLongWait}});
    game->RunSeconds(2);
    game->Tap(M::UI()->gamePlayMenu->skipButton);
    game->RunSeconds(2);
    // Rows 2 and 3, the ACT and the BREAK, never report a start: the skip passes over them and
    // play resumes at the dialogue behind the break. The walk still takes effect, as Odile stands
    // where it would have taken her.
    EXPECT_EQ(startedRows, (std::vector{0, 1, 4}));
    EXPECT_EQ(Vec2(Harness::Find("Odile")->Position()), Vec2(Harness::Find("C8")->Position()));

    LevelPlayer(*game).PlayUntil([] { return M::LM()->gameplayStarted; }, 10);
    // The second dialogue is played normally, but one skip is enough to record the intro as
    // skipped.
    EXPECT_EQ(M::PP()->GetLevelData(kLevel)->introWatched, 1);
}

TEST_F(Played, BonusesShowTheirLabelsAndScore) {
    Start({.flags = "C",
           .gameplay = WithOdile({"ORDER||Otter|Table1|Tea", "ORDER||Ewe|Table3|Tea", "STOCKER|30"}),
           .objects = R"({"components": {"SideObjectivesEarnNBonusesOfType": {"bonusType": "Combo"}}})"});
    std::map<BonusType, int> earned;
    M::EM()->BonusEarned.Subscribe(this, [&](BonusType type, int, int score) { earned[type] += score; });
    std::set<std::string> titles;
    // Both customers have to be ordering before the player moves, so that there are two orders to
    // combine.
    game->RunUntil([] { return std::ranges::count_if(M::OM()->customers, &Customer::IsOrdering) == 2; });

    LevelPlayer player(*game);
    // Labels come and go during play, so they are gathered at each step; the set swallows the
    // repeats of a label seen on several steps.
    player.onStep = [&] {
        for (const auto& label : engine::FindAllOfType<BonusLabel>()) titles.insert(label->title->GetText());
    };
    player.PlayToResult();
    EXPECT_THAT(titles, testing::IsSupersetOf({"2 in a row", "Combo: 2", "Snail Found"}));
    for (const BonusType type : {BonusType::InARow, BonusType::Combo, BonusType::Critter, BonusType::AllClean}) {
        // A bonus that never came has no entry, and operator[] then gives 0, which fails the
        // check.
        EXPECT_GT(earned[type], 0) << engine::EnumName(type);
    }
}

TEST_F(Played, BelowTheFirstStarThePlayerRetriesOrGivesUp) {
    Start({.gameplay = WithOdile({"STOCKER|10"})});
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    Answer(question, question->confirmButton);
    RunUntilReloaded();
    Fetch("Tea");
    EXPECT_EQ(Odile()->InventoryCount(), 1);

    Answer(question, question->declineButton);
    game->RunUntilContent(ContentType::MapMenu);
    EXPECT_FALSE(M::PP()->IsLevelCompleted(kLevel));
}

TEST_F(Played, TheQuestionAfterALostShiftSaysHowFarTheScoreFellShort) {
    Start({.gameplay = WithOdile({"STOCKER|3"})});
    Gameplay()->AddScore(95, nullptr, false, false);
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    game->RunUntil([&] { return question->isOpen; });
    EXPECT_EQ(question->descriptionText->GetText(),
              "Closing time came at 95 points; the shift needed 100.\nShall we have another go?");
}

TEST_F(Played, PlayingOnBringsTheLaterCustomersAndGivingUpCostsALife) {
    Start({.edition = Edition::FreeToPlay,
           .gameplay = WithOdile({"ENDLEVEL|1", "ORDER|1|Otter|Table1|Tea Tart", "ENDLEVEL|1"})});
    // Enough gems for the first continuation are given before the question opens, so its confirm
    // button can be paid for.
    M::PP()->AddPremiumCurrency(M::PurchaseManager()->GetPriceToKeepPlaying(0), "Test", "Test");
    const Handle<PaymentPopup> question = M::UI()->paymentPopup;
    Answer(question, question->confirmButton);
    // The same popup asks again after the second ENDLEVEL, so the first question must have closed
    // before the next one can be told from it.
    game->RunUntil([&] { return !question->isOpen; });

    const LevelResult result = LevelPlayer(*game).PlayToResult();
    EXPECT_EQ(question->infoPanelText->GetText(), fmt::format("{}/300", result.score));
    EXPECT_GT(result.score, 0);
    EXPECT_EQ(question->descriptionText->GetText(),
              fmt::format("Closing time came at {} points; the shift needed 300.\n", result.score) +
                  M::LANG()->Item("ui_outOfChances") + "\n" + M::LANG()->Item("ui_loses_a_life"));
    Answer(question, question->cancelButton);
    game->RunUntilContent(ContentType::MapMenu);
    EXPECT_EQ(M::PP()->GetLifes(), 4);
}

TEST_F(Played, TheHudShowsTheScoreThatTheQuestionAfterTheLevelIsAbout) {
    for (const Edition edition : {Edition::FreeToPlay, Edition::Premium}) {
        Start({.edition = edition, .gameplay = WithOdile({"STOCKER|3"})});
        // The score arrives 0.1 seconds before closing and the label is read a second after the
        // question opens, about 1.1 seconds into a count that takes two. It shows 90 only if the
        // count is cut short at the question.
        game->RunSeconds(2.9f);
        Gameplay()->AddScore(90, nullptr, false, false);
        const Popup* question = edition == Edition::FreeToPlay ? static_cast<Popup*>(M::UI()->paymentPopup.Get())
                                                               : M::UI()->confirmationPopup.Get();
        game->RunUntil([&] { return question->isOpen; });
        game->RunSeconds(kPopupSeconds);
        EXPECT_EQ(Hud()->scoreLabel->GetText(), "90") << engine::EnumName(edition);
    }
}

// At closing time the question names each thing that is missing and how far off it is, and what the life costs: that
// giving up costs it where playing on is the other answer, that it is lost where giving up is the only one.
TEST_F(Played, ALostShiftSaysWhatWasMissingAndByHowMuch) {
    const std::string teaGoal = R"({"components": {"SideObjectiveServeNItems":
        {"description": "objective_1_1", "itemNames": ["Tea"], "goal": 5}}})";
    // The text in why is expected first; the message and the cost, each looked up by key, follow
    // on lines of their own. The trailing fields default to finite lives, a script with nothing
    // after closing time and the cost of a lost life, which the last two cases override.
    struct Case {
        std::string flags, objects;
        int score, served;
        std::string why, messageKey;
        bool infiniteLives = false;
        Script rows = {"STOCKER|3"};
        std::string costKey = "ui_loses_a_life";
    };
    // In the last case rows follow the first ENDLEVEL, so playing on is an answer and both the
    // message and the cost change.
    const std::vector<Case> cases = {
        {"", "", 95, 0, "Closing time came at 95 points; the shift needed 300.", "ui_outOfChances"},
        {"C", "", 300, 0, "The points were there, but the snail was not caught.", "ui_outOfChances"},
        {"C", "", 95, 0, "Closing time came at 95 points; the shift needed 300.\nThe snail was not caught either.",
         "ui_outOfChances"},
        {"O", teaGoal, 300, 3, "Serve 5 cups of tea.\nClosing time came with 3 of 5 cups of tea served.",
         "objectiveFailed_Message"},
        // Giving up takes no life while lives are infinite, and the question does not say it would.
        {"", "", 95, 0, "Closing time came at 95 points; the shift needed 300.", "ui_outOfChances", true},
        {"",
         "",
         95,
         0,
         "Closing time came at 95 points; the shift needed 300.",
         "ui_keep_playing",
         false,
         {"STOCKER|3", "ENDLEVEL|1", "STOCKER|3", "ENDLEVEL|1"},
         "ui_give_up_costs_a_life"},
    };
    for (const Case& shift : cases) {
        Start({.edition = Edition::FreeToPlay,
               .flags = shift.flags,
               .gameplay = WithOdile(shift.rows),
               .objects = shift.objects});
        M::PP()->SetInfiniteLivesTrigger(shift.infiniteLives);
        Gameplay()->AddScore(shift.score, nullptr, false, false);
        // With served at 0 the loop never touches currentSideObjective, so the cases with empty
        // objects need no objective.
        for (int cup = 0; cup < shift.served; ++cup) Gameplay()->currentSideObjective->Score();
        const Handle<PaymentPopup> question = M::UI()->paymentPopup;
        game->RunUntil([&] { return question->isOpen; }, 10);
        // The line break belongs to the cost, so with infinite lives neither the sentence nor an
        // empty line is left.
        const std::string cost = shift.infiniteLives ? "" : "\n" + M::LANG()->Item(shift.costKey);
        EXPECT_EQ(question->descriptionText->GetText(), shift.why + "\n" + M::LANG()->Item(shift.messageKey) + cost)
            << shift.flags << " " << shift.score << (shift.infiniteLives ? " with infinite lives" : "");
        EXPECT_EQ(question->infoPanelText->GetText(), fmt::format("{}/300", shift.score));
    }
}

// The HUD counts each addition up over two seconds; when a star is announced and when the summary tells the score, it
// shows the score they speak of.
TEST_F(Played, TheHudAgreesWithTheStarNoticeAndTheSummary) {
    for (const Edition edition : {Edition::FreeToPlay, Edition::Premium}) {
        game.emplace(GameOptions{.edition = edition});
        game->StartLevel("1_1");
        std::vector<std::pair<std::string, int>> atStars;
        // Label and score are noted together inside the event, since both move on as soon as play
        // continues.
        M::EM()->StarReached.Subscribe(
            this, [&](int) { atStars.emplace_back(Hud()->scoreLabel->GetText(), Gameplay()->score()); });
        const LevelResult result = LevelPlayer(*game).PlayToResult();
        ASSERT_TRUE(result.won) << engine::EnumName(edition);
        EXPECT_EQ(atStars.size(), edition == Edition::FreeToPlay ? 1 : 3);
        for (const auto& [shown, score] : atStars) EXPECT_EQ(shown, std::to_string(score)) << engine::EnumName(edition);
        const std::string told = M::UI()->summaryPopup->scoreCount->GetText();
        // The summary may tell the score as a fraction. Only the part before the slash is
        // compared; without a slash find returns npos and substr keeps the whole text.
        EXPECT_EQ(told.substr(0, told.find('/')), std::to_string(result.score));
        EXPECT_EQ(Hud()->scoreLabel->GetText(), std::to_string(result.score)) << engine::EnumName(edition);
    }
}

// The goal kept until closing time pays its reward in the frame in which the question about the lost shift opens.
TEST_F(Played, TheHudAgreesWithTheClosingTimeQuestion) {
    game.emplace(GameOptions{.edition = Edition::FreeToPlay});
    game->StartLevel("1_2");
    EXPECT_FALSE(LevelPlayer(*game, Pace::Idle).PlayToResult().won);
    const Handle<PaymentPopup> question = M::UI()->paymentPopup;
    ASSERT_TRUE(question->isOpen);
    EXPECT_EQ(Hud()->scoreLabel->GetText(), std::to_string(Gameplay()->score()));
    EXPECT_EQ(question->infoPanelText->GetText(), fmt::format("{}/{}", Gameplay()->score(), Gameplay()->star3Treshold));
}

// The shifts before the map, the dining car's and the café's first, are tried again for free when they are lost on
// points: a newcomer has not yet been told of lives.
TEST_F(Played, ALostShiftBeforeTheMapRestartsWithoutCostingALife) {
    for (const std::string level : {"9_1", "1_1"}) {
        SCOPED_TRACE(level);
        game.emplace(GameOptions{.edition = Edition::FreeToPlay});
        game->StartLevel(level);
        // The café's goal, kept: only the points fall short.
        if (const Handle<SideObjective> goal = Gameplay()->currentSideObjective) {
            while (!goal->IsComplete()) goal->Score();
        }
        EXPECT_FALSE(LevelPlayer(*game, Pace::Idle).PlayToResult().won);
        const Handle<PaymentPopup> question = M::UI()->paymentPopup;
        ASSERT_TRUE(question->isOpen);
        // The button that gives up elsewhere restarts here, so answering it leads back into the
        // same shift.
        EXPECT_EQ(question->cancelText->GetText(), M::LANG()->Item("ui_restart"));
        EXPECT_THAT(question->descriptionText->GetText(), testing::Not(testing::HasSubstr("life")));
        Answer(question, question->cancelButton);
        game->RunSeconds(3);
        EXPECT_TRUE(LevelPlayer(*game).PlayToResult().won);
        EXPECT_EQ(M::PP()->GetLifes(), 5);
    }
}

// The question after a missed goal is short: in every language it says the goal, what missed it, that the shift ends
// and the life it costs, each on a line of its own, with no word left alone on the next.
TEST_F(Played, TheGoalMissedQuestionSaysEachThingOnALineOfItsOwnInEveryLanguage) {
    // The loop runs up to tr, so it covers every language only as long as tr is the last
    // enumerator.
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        SCOPED_TRACE(C::GetLanguageName(SupportedLanguages(language)));
        Start({.edition = Edition::FreeToPlay,
               .flags = "O",
               .gameplay = WithOdile({"STOCKER|3"}),
               .objects = R"({"components": {"SideObjectiveServeNItems":
                   {"description": "objective_1_1", "itemNames": ["Tea"], "goal": 5}}})"});
        C::SetLanguage(SupportedLanguages(language));
        game->RunFrames(5);  // the language's font comes
        const Handle<PaymentPopup> question = M::UI()->paymentPopup;
        game->RunUntil([&] { return question->isOpen; }, 10);
        game->RunSeconds(1);
        engine::Text& text = *question->descriptionText;
        const std::string said = text.GetText();
        std::vector<std::pair<size_t, size_t>> paragraphs;
        // Splits the text at its line breaks into byte ranges. For ab, a line break and cd the
        // pairs are (0, 2) and (3, 5); the last find returns npos, which min turns into the
        // length, and begin then passes it and ends the loop.
        for (size_t begin = 0; begin < said.size();) {
            const size_t end = std::min(said.find('\n', begin), said.size());
            paragraphs.emplace_back(begin, end);
            begin = end + 1;
        }
        ASSERT_EQ(paragraphs.size(), 4u) << said;
        for (const auto& [begin, end] : paragraphs) {
            // The text is UTF-8 and CaretAt is given byte positions, so the step back passes over
            // continuation bytes, those of the form 10xxxxxx. For an é, stored as C3 A9, it moves
            // from A9 to C3. Equal heights of the first and last caret mean that the paragraph
            // fits on one line.
            size_t last = end - 1;
            while (last > begin && (static_cast<unsigned char>(said[last]) & 0xC0) == 0x80) --last;
            EXPECT_EQ(text.CaretAt(int(begin)).min.y, text.CaretAt(int(last)).min.y)
                << "\"" << said.substr(begin, end - begin) << "\" runs onto a second line";
        }
        // Stops at the first language that fails, with a picture of it; the break still leads to
        // the reset of the language below.
        if (HasFailure()) {
            game->Screenshot("goal_missed_" + C::GetLanguageName(SupportedLanguages(language)));
            break;
        }
    }
    // The language is set globally and not on this game, so English is put back for the tests that
    // follow.
    C::SetLanguage(SupportedLanguages::en);
}

// A retry begins the shift again, not the story before it.
TEST_F(Played, ARestartAfterALostFirstLevelSkipsItsStory) {
    game.emplace(GameOptions{.edition = Edition::FreeToPlay});
    game->StartLevel("9_1", 0, TimelineType::Intro);
    bool story = false;
    // Once an intro has been seen the flag stays true. The null check comes first because there
    // may be no current timeline while levels change.
    const auto watch = [&] {
        story = story || (M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Intro);
    };
    // Seeing the story on the first start proves that watch can detect it, without which the check
    // after the retry would mean nothing.
    game->RunUntil([&] { return watch(), story; }, 10, "the story");
    EXPECT_FALSE(LevelPlayer(*game, Pace::Idle).PlayToResult().won);
    const Handle<PaymentPopup> question = M::UI()->paymentPopup;
    Answer(question, question->cancelButton);
    story = false;
    game->RunUntil([&] {
        watch();
        return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Gameplay;
    });
    EXPECT_FALSE(story) << "the story is played again";
}

TEST_F(Played, AFailedObjectiveStopsTapsUntilTheNextLevel) {
    Start({.edition = Edition::FreeToPlay,
           .flags = "O",
           .gameplay = WithOdile({kLongWait}),
           .objects = R"({"components": {"SideObjectiveDontWasteItems": {"description": "objective_1_4b"}}})"});
    game->RunSeconds(2);
    Fetch("Tea");
    // A tap on a filled slot throws the item away, which breaks the objective.
    game->Tap(Hud()->inventory->GetSlot(0));
    game->RunUntil([] { return M::LM()->GameplayBlocked(); });
    game->RunSeconds(1);
    EXPECT_NEAR(M::UI()->curtain->color.a, 0.8, 0.01);
    // The station answered Fetch a moment ago, so Odile staying idle shows that the tap is held
    // back, not that the station is out of use.
    game->TapAt(Harness::ScreenPointOf(Harness::Find("Tea")));
    EXPECT_FALSE(Odile()->IsBusy());

    const Handle<PaymentPopup> question = M::UI()->paymentPopup;
    game->RunUntil([&] { return question->isOpen; });
    game->RunSeconds(1);
    game->Screenshot("goal_missed");
    // A broken goal cannot be mended by playing on, so the confirm button is hidden and cancelling
    // is the answer left.
    EXPECT_FALSE(question->confirmButton->GetObject()->IsActive());
    // The goal is pictured as the shift pictured it, crossed out.
    const Asset<engine::Sprite> shiftsGoal =
        M::UI()->gamePlayMenu->objectives->iconObjective->GetComponent<engine::Image>()->sprite;
    // Without this, two missing sprites would compare equal and pass.
    ASSERT_TRUE(shiftsGoal);
    EXPECT_EQ(question->objectiveGoal->GetComponent<engine::Image>()->sprite, shiftsGoal);
    EXPECT_TRUE(question->objectiveGoal->BonusCrossObject()->IsActive());
    EXPECT_EQ(question->descriptionText->GetText(), "Don't throw anything away.\nSomething was thrown away.\n" +
                                                        M::LANG()->Item("objectiveFailed_Message") + "\n" +
                                                        M::LANG()->Item("ui_loses_a_life"))
        << "the missed goal is named, and what missed it, and that the shift's end takes a life";
    Answer(question, question->cancelButton);
    game->RunUntilContent(ContentType::MapMenu);
    EXPECT_EQ(M::PP()->GetLifes(), 4);

    game->StartLevel(kLevel);
    game->RunSeconds(3);
    Fetch("Tea");
    EXPECT_EQ(Odile()->InventoryCount(), 1);
}

TEST_F(Played, QuittingDuringTheGameplayCostsALifeAndDuringTheIntroNone) {
    // After two seconds a long wait still holds the intro, while the bare STOCKER row has let it
    // end and the gameplay runs. The lives are read only after the restart, so the charge has to
    // show in the profile that comes back.
    for (const auto& [intro, lives] : {std::pair{kLongWait, 5}, {"STOCKER", 4}}) {
        Start({.edition = Edition::FreeToPlay, .intro = {intro}, .gameplay = {kLongWait}});
        game->RunSeconds(2);
        game->Restart();
        game->RunUntilContent(ContentType::GamePlay);
        EXPECT_EQ(M::PP()->GetLifes(), lives) << intro;
    }
}

TEST_F(Played, TheTutorialHoldsTheClockOrIsJumped) {
    // WithOdile puts the TUTORIAL row at index 3, the hints at 4 and 5 and the ORDER at 7. The 4
    // in the TUTORIAL row is how far a player who declines it jumps: 3 + 4 = 7.
    const Plan plan{.gameplay = WithOdile({"TUTORIAL|1|Odile||4", "TUTORIAL_HINT|1|Odile|Tea||Tap it",
                                           "TUTORIAL_HINT|3|Odile|Table1|pointerOnly|There", "STOCKER|1",
                                           "ORDER|1|Otter|Table1|Tea", "ENDLEVEL|30"})};
    const auto dial = [] { return Hud()->Clock()->GetComponent<engine::Animator>()->CurrentState().normalizedTime; };
    Start(plan);
    LevelPlayer learner(*game);
    learner.PlayUntil([this] { return engine::Contains(startedRows, 4); }, 10);
    const float dialAtFirstHint = dial();
    EXPECT_EQ(engine::Time::Scale(), 0);
    learner.PlayUntil([this] { return engine::Contains(startedRows, 5); }, 10);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_EQ(Odile()->GetInitTarget()->Name(), "Tea");
    // The clock stands still from one hint to the next, although Odile has been given the tea as
    // her target in between.
    EXPECT_EQ(dial(), dialAtFirstHint);
    learner.PlayUntil([] { return Gameplay()->score() > 0; }, 60);
    EXPECT_GT(dial(), dialAtFirstHint);

    Start(plan);
    LevelPlayer veteran(*game);
    veteran.takesTutorials = false;
    veteran.PlayUntil([] { return Gameplay()->score() > 0; }, 60);
    EXPECT_EQ(startedRows, (std::vector{0, 1, 2, 3, 7}));
}

TEST_F(Played, HintsThatWaitForAFullTrayOrAThrowAwayLetTheScriptGoOn) {
    // With a single slot the first tea fills the tray, and the second tap on Tea is the one that
    // sets off the hint. The two hints about the tray sit in rows 3 and 4 without holding up the
    // script, which goes on to the waiting hint in row 6.
    Start({.gameplay =
               WithOdile({"TUTORIAL_HINT||Odile|Table1|inventoryFull|Full", "TUTORIAL_HINT||||deleteInventory|Keep it",
                          "STOCKER", "TUTORIAL_HINT|20|Odile|Tart", "STOCKER", kLongWait},
                         1)});
    game->RunSeconds(2);
    Fetch("Tea");
    game->Tap("Tea");
    game->RunUntil([] { return engine::Time::Scale() == 0; }, 5, "the hint about the full tray");
    game->Tap("Table1");
    EXPECT_EQ(engine::Time::Scale(), 1);

    game->RunUntil([this] { return startedRows.back() == 6; });
    // This tap would throw the tea away, but the hint steps in first: time stops and the tea stays
    // on the tray.
    game->Tap(Hud()->inventory->GetSlot(0));
    EXPECT_EQ(engine::Time::Scale(), 0);
    game->RunSeconds(1.6f);  // the hint's words are read, as a tap before then would not pass them
    game->TapAt({640, 100});
    game->RunSeconds(2);
    EXPECT_EQ(Odile()->InventoryCount(), 1);
    EXPECT_EQ(startedRows.back(), 6) << "the hint that was interrupted still waits for its tap";
    game->Tap("Tart");
    game->RunSeconds(1);
    EXPECT_EQ(startedRows.back(), 7);
}

TEST_F(Played, ObsoleteKeywordsWarnAndWork) {
    Start({.intro = {"SPAWN||Odile|Entrance", "SHOW_DESCRIPTION|||||Find it", "ATTACH||Odile||Thimble",
                     "DETACH||Odile||Thimble", "ACT_R||Odile|Exit", "HIDE_DESCRIPTION", "STOCKER", kLongWait}});
    const Vec3 thimble = Harness::Find("Thimble")->Position();
    game->RunUntil([this] { return engine::Contains(startedRows, 6); });
    // ACT_R still brings Odile to the exit, and the thimble is back in its place after being
    // attached and detached.
    EXPECT_EQ(Vec2(Harness::Find("Odile")->Position()), Vec2(Harness::Find("C8")->Position()));
    EXPECT_EQ(Harness::Find("Thimble")->Position(), thimble);
    EXPECT_THAT(game->TakeProblems(), testing::IsSupersetOf({testing::HasSubstr("SHOW_DESCRIPTION is obsolete"),
                                                             testing::HasSubstr("ACT_R is obsolete"),
                                                             testing::HasSubstr("HIDE_DESCRIPTION is obsolete")}));
}

}  // namespace
