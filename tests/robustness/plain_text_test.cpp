/*
 * Checks text that passes between the game and the system around it: fields of the diagnostic log,
 * typed names, the data folder's path and the system dialog's message. The log is written by the
 * game and read back through a small CSV reader, so the test sees the columns a spreadsheet would.
 * The folder and dialog tests change environment variables of the whole process.
 */
#include <fstream>

#include <pwd.h>
#include <unistd.h>

#include "engine/host/sdl_window.h"
#include "engine/platform/desktop.h"
#include "engine/widgets/input_field.h"

#include "core/c.h"
#include "debug/debug_manager.h"
#include "profile/popups/new_profile_popup.h"
#include "support/game/game.h"
#include "ui/ui_manager.h"

namespace {

/// The fields of each record, read as a spreadsheet reads them: quotes hold separators, doubled quotes and line breaks.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    // Reading starts inside an empty field of a first record, so a line break at the end of the
    // text leaves one more record with a single empty field.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        // Inside quotes, two quotes stand for one and the second is skipped; this must be tested
        // before the single quote, which switches quoting on or off. So "a""b";c gives the fields
        // a"b and c.
        if (quoted && letter == '"' && at + 1 < text.size() && text[at + 1] == '"') {
            records.back().back() += '"';
            ++at;
        } else if (letter == '"') {
            quoted = !quoted;
        } else if (!quoted && letter == ';') {
            records.back().emplace_back();
        } else if (!quoted && letter == '\n') {
            records.emplace_back(1);
        } else {
            records.back().back() += letter;
        }
    }
    return records;
}

TEST(DiagnosticLog, EveryFieldReadsBackAsPlainTextInItsOwnColumn) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    DebugManager::SaveLogFile(DebugManager::LogType::Root, "=1;2)/x", "name / \"nick\"",
                              {"-x", "+SUM(A1)", "@me\nnext", "-5", "0,5", "plain"});
    std::ifstream file(std::filesystem::path(C::LOG_FILE_DIRECTORY()) / C::LOG_FILE_NAME);
    const auto records = ReadCsv({std::istreambuf_iterator<char>(file), {}});
    ASSERT_GE(records.size(), 2);
    // The line break after the newest entry opens an empty record, so that entry is the last but
    // one. Its first field is left out of the comparison.
    const std::vector<std::string>& last = records[records.size() - 2];
    // Text that a spreadsheet would take for a formula gets an apostrophe in front, while the
    // plain number -5 stays as it is.
    EXPECT_THAT(std::vector(last.begin() + 1, last.end()),
                testing::ElementsAre("Root", "'=1;2)/x", "name / \"nick\"", "'-x", "'+SUM(A1)", "'@me\nnext", "-5",
                                     "0,5", "plain"));
}

TEST(NameField, DropsForbiddenCharactersWhereverTheyAreTyped) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    const auto popup = M::UI()->newProfilePopup;
    popup->Open(false);
    for (const auto& [typed, kept] : {std::pair{"Al=1;2)/xice", "Al12xice"}, {"<Bo>b", "Bob"}, {"Cy!", "Cy"}}) {
        popup->nameInput->SetText(typed);
        EXPECT_EQ(popup->nameInput->GetText(), kept);
    }
}

TEST(DataFolder, WithoutHomeTheAccountsHomeFolderServes) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    std::map<std::string, std::optional<std::string>> kept;
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        // The value is copied, since the pointer from getenv may not outlive unsetenv; nullopt
        // marks a variable that was not set, as distinct from an empty one.
        kept[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
    const std::filesystem::path home = engine::Desktop::DataHome();
    // Variables that were set get their values back before the check, and the others stay unset,
    // so later tests in this process find the environment as it was.
    for (const auto& [name, value] : kept) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
    }
    EXPECT_EQ(home, std::filesystem::path(account->pw_dir) / ".local" / "share");
}

}  // namespace

namespace {

TEST(SystemDialog, ALongMessageIsWrappedAndAFailureIsLogged) {
    const std::string english(
        "The saved games in /home/player/.local/share/cloudberry-junction/store.sqlite cannot be opened (disk I/O "
        "error). Progress will not be saved.");
    const std::string japanese =
        "セーブデータを読み込めませんでした。ファイルは残してあり、ゲームは最初から始まります。";
    for (const std::string& message : {english, japanese}) {
        const std::string wrapped = engine::WrapLines(message, 30);
        // The limit counts characters, not bytes: a Japanese character here takes three bytes in
        // UTF-8, so 30 of them fill 90 bytes.
        for (const std::string& line : engine::Split(wrapped, '\n')) EXPECT_LE(engine::CharacterCount(line), 30);
        // Both sides lose their spaces, so the check holds whether a break takes the place of a
        // space or falls between two characters, as it must in the Japanese text without spaces.
        EXPECT_EQ(engine::ReplaceAll(engine::ReplaceAll(wrapped, "\n", " "), " ", ""),
                  engine::ReplaceAll(message, " ", ""));
    }
    EXPECT_EQ(engine::WrapLines("short\nlines stay", 30), "short\nlines stay");

    // With no display to show it on, the dialog fails, and says so in the log.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    engine::SdlWindow window(engine::SdlWindow::Kind::Offscreen, "Cloudberry Junction");
    testing::internal::CaptureStderr();
    window.ShowAlert("Saved games", english);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("could not be shown"));
}

}  // namespace
