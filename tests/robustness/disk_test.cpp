#include <csignal>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/platform.h"

#include "core/m.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "support/game/player/newcomer.h"

namespace {

/// Full from the start or only once the level runs, or write-protected.
enum class Disk { Full, FullDuringPlay, ReadOnly };
void PrintTo(Disk disk, std::ostream* out) { *out << engine::EnumName(disk); }

constexpr int kCannotBreakTheDisk = 77;
const std::vector<std::string> kNames = {"Alice", "Борис"};

int& SavedCount() { return M::PP()->GetSelectedSlot()->cheapestCollectiblePrice; }

/// From now on every write to a file fails, as when the disk has no room left.
void FillTheDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kCannotBreakTheDisk);
}

bool WriteFile(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY);
    const bool written = file >= 0 && write(file, text.data(), text.size()) == ssize_t(text.size());
    if (file >= 0) close(file);
    return written;
}

/// Shows the folder to this process only, and read-only, as a write-protected disk would be. Needs a process with a
/// single thread, such as a child just forked.
void MakeReadOnly(const std::filesystem::path& folder) {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    const bool mapped = user == 0
                            ? unshare(CLONE_NEWNS) == 0
                            : unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteFile("/proc/self/setgroups", "deny") &&
                                  WriteFile("/proc/self/uid_map", fmt::format("{0} {0} 1", user)) &&
                                  WriteFile("/proc/self/gid_map", fmt::format("{0} {0} 1", group));
    const char* place = folder.c_str();
    if (!mapped || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(place, place, nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, place, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        _exit(kCannotBreakTheDisk);
    }
}

/// Ends the child that checks it, which has no test to fail.
void Require(bool condition, const std::string& what) {
    if (condition) return;
    fmt::print(stderr, "{}\n", what);
    _exit(EXIT_FAILURE);
}

class BrokenDisk : public testing::TestWithParam<Disk> {};
INSTANTIATE_TEST_SUITE_P(, BrokenDisk, testing::Values(Disk::Full, Disk::FullDuringPlay, Disk::ReadOnly),
                         testing::PrintToStringParamName());

TEST_P(BrokenDisk, LosesNothingSavedAndPlayGoesOn) {
    const engine::TemporaryFolder folder;
    std::vector<std::string> alerts;
    const GameOptions options{.beforeBoot = [&] {
        engine::Platform::SetPersistentDataFolder(folder.Path());
        engine::Platform::SetAlertPresenter(
            [&](const std::string&, const std::string& text) { alerts.push_back(text); });
    }};
    constexpr int kSaved = 12;
    {
        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->SetCurrentName(kNames[0]);
        M::PP()->AddSlot(kNames[1]);
        game.StartLevel("1_3");
        for (SavedCount() = 0; SavedCount() < kSaved; game.RunFrames(10)) {
            ++SavedCount();
            M::PP()->Save();
        }
        ASSERT_THAT(alerts, testing::IsEmpty());
    }

    // In a child process, as the read-only disk is for that process alone, and a full one ends with it.
    const pid_t child = fork();
    if (child == 0) {
        if (GetParam() == Disk::ReadOnly) MakeReadOnly(folder.Path());
        if (GetParam() == Disk::Full) FillTheDisk();
        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        Require(M::PP()->GetSlotsNames() == kNames && SavedCount() == kSaved, "the saved game was not found");
        game.StartLevel("1_3");
        if (GetParam() == Disk::FullDuringPlay) FillTheDisk();
        for (int round = 0; round < 30; ++round, game.RunFrames(10)) {
            ++SavedCount();
            M::PP()->Save();
        }
        try {
            Newcomer(game).PlayUntil(Newcomer::IsOnMap);
        } catch (const std::exception& stuck) {
            Require(false, stuck.what());
        }
        Require(alerts.size() == 1 && engine::HasText(alerts[0], "saved"), "the player was not told once");
        const std::vector<std::string> faults = engine::Faults::Take();
        Require(faults.empty(), faults.empty() ? "" : faults[0]);
        _exit(EXIT_SUCCESS);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotBreakTheDisk) GTEST_SKIP() << "this machine lets no test break its disk";
    ASSERT_EQ(WEXITSTATUS(status), EXIT_SUCCESS);

    Game game(options);
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(M::PP()->GetSlotsNames(), kNames);
    EXPECT_EQ(SavedCount(), kSaved);
    EXPECT_THAT(alerts, testing::IsEmpty());
}

}  // namespace
