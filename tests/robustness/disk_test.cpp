#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/platform.h"

#include "core/m.h"
#include "profile/player_profile.h"
#include "robustness/game_in_folder.h"
#include "support/game/game.h"
#include "support/game/player/newcomer.h"

namespace {

/// Full from the start or only once the level runs; mounted read-only where that is allowed, else without write
/// permission; or without write permission in any case.
enum class Disk { Full, FullDuringPlay, ReadOnly, NoWritePermission };
void PrintTo(Disk disk, std::ostream* out) { *out << engine::EnumName(disk); }

const std::vector<std::string> kNames = {"Alice", "Борис"};

int& SavedCount() { return M::PP()->GetSelectedSlot()->cheapestCollectiblePrice; }

/// Ends the child that checks it, which has no test to fail.
void Require(bool condition, const std::string& what) {
    if (condition) return;
    fmt::print(stderr, "{}\n", what);
    _exit(EXIT_FAILURE);
}

/// From now on every write to a file fails, as when the disk has no room left.
void FillTheDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    Require(setrlimit(RLIMIT_FSIZE, &limit) == 0, "could not limit the size of files");
}

bool WriteFile(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY);
    const bool written = file >= 0 && write(file, text.data(), text.size()) == ssize_t(text.size());
    if (file >= 0) close(file);
    return written;
}

/// Shows the folder to this process only, and read-only, as a write-protected disk would be. Needs a process with a
/// single thread, such as a child just forked. False where the process may not mount.
bool MountReadOnly(const std::filesystem::path& folder) {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    const bool mapped = user == 0
                            ? unshare(CLONE_NEWNS) == 0
                            : unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteFile("/proc/self/setgroups", "deny") &&
                                  WriteFile("/proc/self/uid_map", fmt::format("{0} {0} 1", user)) &&
                                  WriteFile("/proc/self/gid_map", fmt::format("{0} {0} 1", group));
    const char* place = folder.c_str();
    return mapped && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(place, place, nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, place, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

/// Sets every write permission in the folder on or off.
void SetWritable(const std::filesystem::path& folder, bool writable) {
    namespace fs = std::filesystem;
    const auto apply = [&](const fs::path& path, fs::perms readable) {
        fs::permissions(path, readable | (writable ? fs::perms::owner_write : fs::perms::none));
    };
    const fs::perms files = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms folders = files | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        apply(entry.path(), entry.is_directory() ? folders : files);
    apply(folder, folders);
}

/// The disk of this process becomes write-protected: by a private read-only mount, or where no mount is allowed, by
/// taking the write permissions away, and for root, which ignores them, by running on as nobody.
void WriteProtect(const std::filesystem::path& folder, bool mayMount = true) {
    if (mayMount && MountReadOnly(folder)) return;
    SetWritable(folder, false);
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        Require(false, "could not give up root to write-protect the disk");
    }
}

class BrokenDisk : public testing::TestWithParam<Disk> {};
INSTANTIATE_TEST_SUITE_P(, BrokenDisk,
                         testing::Values(Disk::Full, Disk::FullDuringPlay, Disk::ReadOnly, Disk::NoWritePermission),
                         testing::PrintToStringParamName());

TEST_P(BrokenDisk, LosesNothingSavedAndPlayGoesOn) {
    GameInFolder inFolder;
    const engine::TemporaryFolder& folder = inFolder.folder;
    std::vector<std::string>& alerts = inFolder.alerts;
    const GameOptions& options = inFolder.options;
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
        if (GetParam() == Disk::ReadOnly) WriteProtect(folder.Path());
        if (GetParam() == Disk::NoWritePermission) WriteProtect(folder.Path(), false);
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
    SetWritable(folder.Path(), true);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), EXIT_SUCCESS);

    Game game(options);
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(M::PP()->GetSlotsNames(), kNames);
    EXPECT_EQ(SavedCount(), kSaved);
    EXPECT_THAT(alerts, testing::IsEmpty());
}

}  // namespace
