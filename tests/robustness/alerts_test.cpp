#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

namespace fs = std::filesystem;

std::string BytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Every file of the folder with what it holds.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().filename()] = BytesOf(entry.path());
    }
    return files;
}

class Alerts : public testing::Test {
protected:
    /// Starts the game on the folder, with the game's own popups for its alerts unless they are to be caught.
    void Start(bool catchAlerts = false, std::function<void()> beforeBoot = {}) {
        game.reset();
        game.emplace(GameOptions{.beforeBoot = [=, this] {
            engine::Platform::SetPersistentDataFolder(folder.Path());
            if (catchAlerts) {
                engine::Platform::SetAlertPresenter(
                    [this](const engine::Platform::Alert& alert) { caught.push_back(alert); });
            }
            if (beforeBoot) beforeBoot();
        }});
        game->RunUntilContent(ContentType::MainMenu);
    }
    /// What the game's message popup says, once it has opened.
    std::pair<std::string, std::string> Message() {
        const Handle<ConfirmationPopup> popup = M::UI()->confirmationPopup;
        game->RunUntil([&] { return popup->isOpen; }, 10, "the message");
        return {popup->titleText->GetText(), popup->descriptionText->GetText()};
    }

    engine::TemporaryFolder folder;
    fs::path store = folder.Path() / "store.sqlite";
    std::optional<Game> game;
    std::vector<engine::Platform::Alert> caught;
};

TEST_F(Alerts, AStoreWarningShowsInTheGamesOwnPopupInThePlayersLanguage) {
    Start();
    M::PP()->SetCurrentName("Alice");
    M::PP()->Save();
    C::SetLanguage(SupportedLanguages::pl);
    engine::Store().SetString("PlayerProfile0", "{damaged");
    game.reset();

    Start();
    const auto [title, text] = Message();
    EXPECT_EQ(title, "Zapisane gry");
    EXPECT_THAT(text, testing::StartsWith("Nie udało się odczytać postępów gracza Alice"));
    EXPECT_EQ(M::PP()->GetCurrentName(), "Alice");
}

TEST_F(Alerts, AnEmptyStoreIsSetAsideAsDamagedAndThePlayerTold) {
    fs::create_directories(folder.Path());
    std::ofstream{store};
    Start();
    const auto [title, text] = Message();
    EXPECT_EQ(title, "Saved games");
    EXPECT_THAT(text, testing::HasSubstr("store.sqlite.damaged-1"));
    EXPECT_EQ(fs::file_size(store.string() + ".damaged-1"), 0);
}

TEST_F(Alerts, ASecondCopyLeavesTheSavedGamesAloneAndEndsOnceItHasSaidSo) {
    Start();
    M::PP()->SetCurrentName("Alice");
    M::PP()->Save();
    game.reset();
    const std::map<std::string, std::string> saved = FilesOf(folder.Path());

    // The first copy is another process that holds the folder.
    const int first = open((folder.Path() / "running.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    Start(true);
    ASSERT_EQ(caught.size(), 1);
    EXPECT_EQ(caught[0].textId, "saves_already_running");
    EXPECT_TRUE(caught[0].endsApplication);
    M::PP()->SetCurrentName("Bob");
    M::PP()->Save();
    game.reset();
    EXPECT_EQ(FilesOf(folder.Path()), saved);

    // A copy that has ended in any way holds nothing.
    const pid_t crashed = fork();
    if (crashed == 0) {
        close(first);
        const int lock = open((folder.Path() / "running.lock").c_str(), O_RDWR);
        flock(lock, LOCK_EX);
        raise(SIGKILL);
    }
    close(first);
    waitpid(crashed, nullptr, 0);
    caught.clear();
    Start(true);
    EXPECT_THAT(caught, testing::IsEmpty());
    EXPECT_EQ(M::PP()->GetCurrentName(), "Alice");
}

// The services' log of calls and what they keep are the first copy's too: the second one, which the stand-ins answer
// as it starts, logs and keeps nothing there.
TEST_F(Alerts, ASecondCopyLeavesTheServicesLogAndWhatTheyKeepAlone) {
    const auto withThePublisher = [] {
        engine::Files::Override("templates/config/edition.json", R"({"name": "MainConfig", "template": "config/premium",
            "components": {"LarkspirePublishingManager": {}}})");
    };
    Start(false, withThePublisher);
    M::EM()->OnPlayerProfileSelected("Alice");
    game->RunSeconds(1);
    game.reset();
    const std::string log = BytesOf(folder.Path() / "services.log");
    ASSERT_THAT(log, testing::HasSubstr("player_name=Alice"));
    const std::string kept = BytesOf(folder.Path() / "services.sqlite");
    ASSERT_FALSE(kept.empty());

    const int first = open((folder.Path() / "running.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    Start(true, withThePublisher);
    ASSERT_EQ(caught.size(), 1);
    game->RunSeconds(1);
    game.reset();
    close(first);
    EXPECT_EQ(BytesOf(folder.Path() / "services.log"), log);
    EXPECT_TRUE(BytesOf(folder.Path() / "services.sqlite") == kept) << "what the services keep was written over";
}

// A damaged file of the services' own is theirs to mend, not the player's to hear of: it is set aside, and their log
// names it and what went wrong, in no words of the saved games. The log names the files by their names in the data
// folder and never a folder of the player's machine, not even where the system's own words for the failure name one,
// as when what lies beside the file cannot follow it aside.
TEST_F(Alerts, AServicesFileThatCannotBeReadIsNamedInTheirLogAndThePlayerIsNotAlerted) {
    const std::string damaged = "these are no kept values, whatever the name may say";
    const fs::path kept = folder.Path() / "services.sqlite";
    struct Case {
        std::string what;
        std::function<void()> prepare;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"set aside",
         [] {},
         {"kept problem: services.sqlite could not be read (",
          "; it has been kept as services.sqlite.damaged-1 and a new one started"}},
        {"whose journal cannot follow it aside",
         [&] {
             std::ofstream(kept.string() + "-wal", std::ios::binary);
             fs::create_directories(folder.Path() / "services.sqlite.damaged-1-wal" / "in the way");
         },
         {"kept problem: services.sqlite cannot be opened (", "services.sqlite.damaged-1-wal",
          "); nothing is kept in it"}},
    };
    std::vector<std::string> folders;
    for (fs::path above = folder.Path(); above.has_relative_path(); above = above.parent_path()) {
        folders.push_back(above.string());
    }
    if (const char* home = std::getenv("HOME"); home && fs::path(home).has_relative_path()) folders.push_back(home);

    for (const Case& file : cases) {
        SCOPED_TRACE("a damaged file " + file.what);
        game.reset();
        caught.clear();
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
        std::ofstream(kept, std::ios::binary) << damaged;
        file.prepare();
        Start(true, [] {
            engine::Files::Override("templates/config/edition.json", R"({"name": "MainConfig",
                "template": "config/premium", "components": {"LarkspirePublishingManager": {}}})");
        });
        game->RunSeconds(1);
        game.reset();

        EXPECT_THAT(caught, testing::IsEmpty());
        EXPECT_EQ(BytesOf(folder.Path() / "services.sqlite.damaged-1"), damaged);
        const std::vector<std::string> lines = C::ReadLinesFromFile(folder.Path() / "services.log");
        const auto problem =
            std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("kept"); });
        ASSERT_NE(problem, lines.end()) << "the log says nothing of the damaged file";
        for (const std::string& words : file.said) EXPECT_THAT(*problem, testing::HasSubstr(words));
        EXPECT_THAT(*problem, testing::Not(testing::HasSubstr("saved games")));
        for (const std::string& place : folders) EXPECT_THAT(*problem, testing::Not(testing::HasSubstr(place)));
    }
}

TEST_F(Alerts, TheMessageToEndTheGameEndsItWhenAnswered) {
    const int first = open((folder.Path() / "running.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    Start();
    EXPECT_THAT(Message().second, testing::HasSubstr("already running"));
    EXPECT_FALSE(engine::Runtime::IsQuitRequested());
    game->Tap(M::UI()->confirmationPopup->confirmButton.Get());
    game->RunFrames(2);
    EXPECT_TRUE(engine::Runtime::IsQuitRequested());
    close(first);
}

}  // namespace
