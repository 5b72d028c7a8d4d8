/*
 * Pins down the small rules that the rest of the game leans on: how level ids, timeline cells and
 * saved JSON are read, how objects are named, and how the time scale, the manager lookup, the
 * object pool and the main thread queue behave. The first fixture needs no set-up beyond its base.
 * The second points the log at a temporary folder, raises events on an event manager and reads the
 * resulting file back. Both work on static state such as the log's file name, so a test sets what
 * it depends on.
 */
#include "support/game/rules_test.h"

#include "engine/host/headless_host.h"
#include "engine/platform/platform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "core/main_thread_actions.h"
#include "core/object_pool.h"
#include "level/flow/level_types.h"

namespace {

using CoreRules = RulesTest;

TEST_F(CoreRules, LevelIds) {
    // The location is a number and loses its leading zero, while the level part stays text, so
    // "012_03" gives 12 and "03". At most one lower case letter may follow. A malformed text, a
    // sign or a location too large for an int gives -1 with both texts empty.
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"12_3", 12, "3", ""},  {"012_03", 12, "03", ""}, {"12_3b", 12, "3", "b"}, {"12_3B", -1, "", ""},
        {"12_3bc", -1, "", ""}, {"12", -1, "", ""},       {"_3", -1, "", ""},      {"12_", -1, "", ""},
        {"x_3", -1, "", ""},    {"", -1, "", ""},         {"-1_2", -1, "", ""},    {"99999999999_1", -1, "", ""}};
    for (const auto& [text, location, number, letter] : cases) {
        const LevelId id = LevelId::Parse(text);
        EXPECT_EQ(std::tie(id.location, id.number, id.letter), std::tuple(location, number, letter)) << text;
    }
    EXPECT_EQ(MainManager::MergeLevelID(12, 3, "b"), "12_3b");
    EXPECT_EQ(MainManager::MergeLevelID(-1, 3), "");
    EXPECT_EQ(LevelId::LocationOfName("12_Harbour"), 12);
    EXPECT_EQ(LevelId::LocationOfName("Harbour_12"), -1);
}

TEST_F(CoreRules, TimelineArguments) {
    // In brackets, spaces are dropped, a second "=" ends the value, and the first use of a name
    // wins: b stays 1, and "main=x" does not replace the main value. A comma with nothing behind
    // it still adds an empty name, and a missing closing bracket is tolerated.
    const std::tuple<const char*, TimelineParams, int> cases[] = {
        {"", {{"main", ""}}, 0},
        {"counter(rnw=3, igh)", {{"main", "counter"}, {"rnw", "3"}, {"igh", ""}}, 0},
        {"counter ( rnw = 3 = 4 ) tail", {{"main", "counter "}, {"rnw", "3"}}, 0},
        {"a(b=1,b=2,main=x,", {{"main", "a"}, {"b", "1"}, {"", ""}}, 0},
        {"a)x(", {{"main", "a"}, {"x", ""}}, 0},
        {"waiter@skl:chef@flp", {{"main", "waiter"}, {"skl", "chef"}, {"flp", ""}}, 2},
        {"waiter@skl:chef(skn=red)", {{"main", "waiter@skl:chef"}, {"skl", "chef(skn=red)"}, {"skn", "red"}}, 1},
    };
    for (const auto& [cell, params, warnings] : cases) {
        EXPECT_EQ(C::GetTimelineParams(cell, "main"), params) << cell;
        EXPECT_EQ(TakeWarnings().size(), warnings) << cell;
    }
}

TEST_F(CoreRules, SavedValuesAreConvertedOrDefaulted) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it shows that whole
    // numbers do not pass through float. The comma before the closing brace is deliberate input
    // too: the parser has to accept it.
    const engine::Json json =
        C::DeserializeJson(R"({"big": 16777217, "half": 2.5, "odd": 3.5, "text": "7", "yes": " tRue ",
        "nil": null, "one": 1, "object": {}, "ints": [1, "2", true], "holed": [1, null], })");
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Null, an object and an
    // absent name all fall back to the default.
    for (auto [name, value] : {std::pair{"big", 16777217},
                               {"half", 2},
                               {"odd", 4},
                               {"text", 7},
                               {"nil", -1},
                               {"object", -1},
                               {"absent", -1}}) {
        EXPECT_EQ(C::GetValue(json, name, -1), value) << name;
    }
    EXPECT_TRUE(C::GetValue(json, "yes", false) && C::GetValue(json, "one", false));
    // For text, null counts as a present but empty value; a list cannot be converted and gives the
    // default.
    EXPECT_EQ(C::GetValue<std::string>(json, "nil", "default"), "");
    EXPECT_EQ(C::GetValue<std::string>(json, "ints", "default"), "default");
    EXPECT_EQ(C::GetListWhithValuesOf<int>(json, "ints"), (std::vector{1, 2, 1}));
    // One null spoils the whole list: "holed" does not come back as just 1.
    for (const char* name : {"holed", "object", "absent"})
        EXPECT_TRUE(C::GetListWhithValuesOf<int>(json, name).empty()) << name;
    for (const char* text : {"", "[1]", "{"}) EXPECT_TRUE(C::DeserializeJson(text).IsNull()) << text;
}

TEST_F(CoreRules, OnlyTheAppendedIdIsStrippedFromAName) {
    const Handle<engine::Object> object = engine::Object::Create("Table1");
    EXPECT_EQ(C::GetDecustomizedName(object), "Table1");
    // The id also stands in the middle of the name, so removing it wherever it occurs would damage
    // the name; just the copy at the end may go.
    const std::string name = "Oven" + C::GetID(object) + "Left";
    C::CustomizeName(object, name);
    EXPECT_EQ(object->Name(), name + C::GetID(object));
    EXPECT_EQ(C::GetDecustomizedName(object), name);
}

TEST_F(CoreRules, TimeStandsWhileAnythingHoldsIt) {
    const Handle<MainManager> main = Make<MainManager>();
    main->TimeScaleDebugMultiply(2);
    main->TimeScaleTutorial(true);
    // Two holds overlap here. Letting go of the pause leaves the tutorial's hold, so the scale
    // stays 0, and the debug factor of 2 shows once both are gone.
    main->TimeScaleGameplayPause(true);
    main->TimeScaleGameplayPause(false);
    EXPECT_EQ(engine::Time::Scale(), 0);
    main->TimeScaleTutorial(false);
    EXPECT_EQ(engine::Time::Scale(), 2);
}

TEST_F(CoreRules, AManagerIsFoundAgainOnceItIsGone) {
    // A second manager does not displace the one already found. The lookup moves on after the
    // first is destroyed, and a frame is run so that the destruction has taken effect.
    const Handle<DebugManager> second = Make<DebugManager>();
    EXPECT_EQ(M::DM(), debug);
    engine::Destroy(debug->GetObject());
    RunFrames();
    EXPECT_EQ(M::DM(), second);
}

TEST_F(CoreRules, APoolHandsOutTheLongestWaitingCopyUpToItsLimit) {
    struct Pool : ObjectPool<MainThreadActions> {
        void ClearObject(MainThreadActions*) override { ++cleared; }
        int cleared = 0;
    } pool;
    pool.Init(Make<MainThreadActions>(), 2, 5, nullptr);
    const Handle<MainThreadActions> first = pool.GetFromPool(), second = pool.GetFromPool();
    // Both copies are out and the limit is 2, so the pool answers with null instead of making a
    // third.
    EXPECT_FALSE(pool.GetFromPool());
    // The second copy goes back first and has therefore waited longer, so it is the next one
    // handed out; a pool working as a stack would give the first.
    pool.ReturnToPool(second);
    pool.ReturnToPool(first);
    EXPECT_EQ(pool.GetFromPool(), second);
    EXPECT_TRUE(second->GetObject()->IsActive());
    EXPECT_FALSE(first->GetObject()->IsActive());
    EXPECT_EQ(pool.cleared, 4);
}

TEST_F(CoreRules, AQueuedActionMayQueueAnotherForTheSameFrame) {
    const Handle<MainThreadActions> queue = Make<MainThreadActions>();
    bool ran = false;
    // The inner action is added while the queue is being worked through, so running actions must
    // tolerate a queue that grows under them.
    queue->EnqueueMainThreadAction([&] { queue->EnqueueMainThreadAction([&] { ran = true; }); });
    RunFrames();
    EXPECT_TRUE(ran);
}

class DiagnosticLog : public RulesTest {
protected:
    DiagnosticLog() {
        // The folder and the log's name are set before Init, so that records land in this test's
        // own folder.
        engine::Platform::SetPersistentDataFolder(folder.Path());
        engine::Platform::SetDecimalSeparator(".");
        C::LOG_FILE_NAME = "run.csv";
        hub->Init();
    }
    Texts Lines() const { return C::ReadLinesFromFile(folder.Path() / "log/run.csv"); }

    engine::TemporaryFolder folder;
    Handle<EventManager> hub = Make<EventManager>();
};

TEST_F(DiagnosticLog, RecordsHaveTheirExactForm) {
    hub->OnApplicationStarted();
    // 0.0625 is a sixteenth, which a float holds exactly, so the four printed decimals need no
    // rounding.
    runtime.Frame(0.0625f);
    hub->OnStarReached(2);
    hub->OnScoreAdded(5);
    hub->OnTogglableEnabled(engine::Object::Create("Door"));
    hub->OnLevelComplete("3_4", true, {true, true, false, false, false});
    hub->OnLanguageChanged(SupportedLanguages::en, SupportedLanguages::zhHans);
    // The record names the source before its type, so the last two arguments appear in the
    // opposite order: 1_1, then LevelComplete.
    hub->OnVirtualCurrencyEarned(30, "LevelComplete", "1_1");
    hub->OnItemWasted(nullptr);
    // From here on the time is written with a comma, as in 0,0625; the field separator remains a
    // semicolon.
    engine::Platform::SetDecimalSeparator(",");
    DebugManager::PromptWarning("a;b");
    DebugManager::LogSheetError("Doc/Levels", "Empty");

    EXPECT_EQ(Lines(),
              (Texts{"sep=;", "seconds since start;log type;event message;value names;value1;value2;value3;value4",
                     "0.0000;Root;Application started;", "0.0625;Gameplay;Star reached.;Star nr;2",
                     "0.0625;Gameplay;Item enabled: ;Door",
                     "0.0625;Root;Level complete.;Level name / First complete / Coins Array;3_4;True;True True False "
                     "False False ",
                     "0.0625;Root;Language changed;Old / New;en;zhHans",
                     "0.0625;Gameplay;Virtual Currency Earned;Amount / Source / Source Type;30;1_1;LevelComplete",
                     // A field with a separator or a quote is quoted, so that it keeps to its column.
                     "0.0625;Gameplay;Item wasted.;Item;", "0,0625;Warning;\"a;b\";",
                     "0,0625;Error;\"Doc/Levels: Empty \"\"\"\"\";", ""}));
}

TEST_F(DiagnosticLog, ARecordThatCannotBeWrittenDoesNotBreakItsEvent) {
    int heard = 0;
    hub->StarReached.Subscribe(this, [&] { ++heard; });
    C::LOG_FILE_NAME.clear();
    hub->OnStarReached(1);
    // An empty name means no log at all: not even the log folder has been created.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    C::LOG_FILE_NAME = "run.csv";
    // A plain file named "log" now occupies the place of the log folder, so writing the record
    // must fail. The assertion stops the test if the obstacle is not there, as the rest would then
    // prove nothing.
    ASSERT_TRUE(C::WriteToFile("a file in the folder's place", folder.Path(), "log", false));
    hub->OnStarReached(2);
    EXPECT_EQ(heard, 2);
}

TEST_F(DiagnosticLog, TimelineProblemsNameTheirLine) {
    EXPECT_EQ(DebugManager::TimelineMessage(TimelineType::Intro, 0, "No item"), "Intro LINE 2: No item");
    EXPECT_EQ(DebugManager::TimelineMessage(TimelineType::Outro, 5, "No item", "milk"),
              "Outro LINE 7: No item \"milk\"");
    DebugManager::LogTimelineError("unseen outside debug mode");
    EXPECT_TRUE(debug->timelineErrorLog.empty());
}

}  // namespace
