/*
 * Exercises a persistent store against a real file in a temporary folder, reopening it to see what
 * truly reached the disk. Beyond plain round trips, the tests damage the file, lock it, limit its
 * size and kill a process in the middle of saving. Through all of these the last whole save must
 * survive, and the player must be told once about each problem.
 */
#include "engine/platform/key_value_store.h"

#include <csignal>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/host/headless_host.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testing::ElementsAre;
using testing::HasSubstr;

std::string BytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class KeyValueStoreTest : public testing::Test {
protected:
    // Opens the same file anew on each call and collects the alerts meant for the player. The
    // callback refers to the fixture, so the store must not outlive it.
    KeyValueStore Open() {
        return KeyValueStore(file, [this](const KeyValueStore::Problem& problem) {
            problems.push_back(problem.SavedGamesAlert().message);
        });
    }

    engine::TemporaryFolder folder;
    // Built from the folder's path, so the folder must be declared first.
    fs::path file = fs::path(folder.Path()) / "store";
    std::vector<std::string> problems;
};

TEST_F(KeyValueStoreTest, KeepsValuesWithTheirTypes) {
    // The length of 30 is given because the text contains a zero byte, where a plain C string
    // would end. The quote would break any SQL built by joining text.
    const std::string awkward("'); DROP TABLE entries; --\0雲", 30);
    {
        KeyValueStore store = Open();
        store.SetString(awkward, awkward);
        store.SetString("digits", "12");
        store.SetInt("int", -16'777'217);
        store.SetFloat("float", 1);
        store.SetInt("gone", 1);
        EXPECT_TRUE(store.Save());
        // Deleted after the explicit save, so the key is gone on reopening only if closing the
        // store also writes its changes.
        store.DeleteKey("gone");
    }
    const KeyValueStore store = Open();
    EXPECT_EQ(store.GetString(awkward), awkward);
    EXPECT_EQ(store.GetString("digits"), "12");
    // The text "12" is not converted: reading it as an int gives the default.
    EXPECT_EQ(store.GetInt("digits", 7), 7);
    EXPECT_EQ(store.GetInt("int"), -16'777'217);
    EXPECT_EQ(store.GetFloat("float"), 1);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(KeyValueStoreTest, ADamagedFileIsSetAsideUntouchedAndThePlayerTold) {
    // The temporary store is destroyed at the end of this statement, which writes the file. The
    // long value spreads it over many pages, so that cutting or overwriting the tail destroys real
    // content.
    Open().SetString("profile", std::string(50'000, 'x'));
    const std::string whole = BytesOf(file);
    const std::string damages[] = {"this is no database, whatever its name may suggest",
                                   whole.substr(0, whole.size() / 2),
                                   whole.substr(0, 4096) + std::string(whole.size() - 4096, '\xff')};
    int number = 0;
    for (const std::string& damaged : damages) {
        std::ofstream(file, std::ios::binary) << damaged;
        // The number rises with each damaged file, so an earlier one set aside is not overwritten.
        const std::string aside = fmt::format("{}.damaged-{}", file.string(), ++number);
        KeyValueStore store = Open();
        EXPECT_THAT(std::exchange(problems, {}), ElementsAre(HasSubstr(aside)));
        EXPECT_THAT(store.Keys(), testing::IsEmpty());
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(BytesOf(aside) == damaged);
    }
}

// A log of problems may leave the machine: it names the files by their names in the store's folder, and any other path
// by its last name, wherever the system's error text puts them.
TEST(KeyValueStoreProblem, IsDescribedWithNoFolderOfTheMachine) {
    using Kind = KeyValueStore::Problem::Kind;
    const fs::path folder = "/home/player/.local/share/game";
    // The reasons put paths in brackets and in quotes, inside the store's folder and outside it.
    // Only the path may be shortened; the marks around it stay.
    const std::pair<KeyValueStore::Problem, std::string> cases[] = {
        {{.kind = Kind::Damaged,
          .file = folder / "store.sqlite",
          .reason = "file is not a database",
          .keptAs = folder / "store.sqlite.damaged-2"},
         "store.sqlite could not be read (file is not a database); it has been kept as store.sqlite.damaged-2 and a "
         "new one started"},
        {{.kind = Kind::Unavailable,
          .file = folder / "store.sqlite",
          .reason = "filesystem error: cannot rename: Is a directory [" + (folder / "store.sqlite-wal").string() +
                    "] [/home/player/elsewhere/moved-wal]"},
         "store.sqlite cannot be opened (filesystem error: cannot rename: Is a directory [store.sqlite-wal] "
         "[moved-wal]); nothing is kept in it"},
        {{.kind = Kind::SaveFailed, .file = folder / "store.sqlite", .reason = "disk I/O error in '/tmp/x/journal'"},
         "store.sqlite could not be written (disk I/O error in 'journal'); it still holds the last save"},
    };
    for (const auto& [problem, described] : cases) EXPECT_EQ(problem.Describe(), described);
}

TEST_F(KeyValueStoreTest, AFileThatAnotherProcessHoldsIsLeftWhereItIs) {
    Open().SetInt("level", 3);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // A second connection plays the other process. Its exclusive lock is held while the store
    // opens and released just afterwards.
    sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    KeyValueStore lockedOut = Open();
    sqlite3_close(other);

    // The lock is gone by now, but this store could not read the file when it opened. Saving would
    // replace a level of 3 that it never saw, so it must keep refusing.
    lockedOut.SetInt("level", 1);
    EXPECT_FALSE(lockedOut.Save());
    EXPECT_THAT(problems, ElementsAre(HasSubstr("will not be saved")));
    EXPECT_EQ(Open().GetInt("level"), 3);
}

TEST_F(KeyValueStoreTest, AFailedSaveIsReportedOnceKeepsTheLastGoodOneAndIsTriedAgain) {
    KeyValueStore store = Open();
    store.SetString("profile", "good");
    store.Save();

    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // Only the soft limit is lowered, so it can be raised again below. 500,000 characters cannot
    // fit in files of at most 100,000 bytes.
    const rlimit full{100'000, roomy.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the store can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.DeleteAll();
    store.SetString("other", std::string(500'000, 'x'));
    // The second save runs only if the first fails, so two failures must lead to a single report.
    const bool saved = store.Save() || store.Save();
    setrlimit(RLIMIT_FSIZE, &roomy);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_THAT(problems, ElementsAre(HasSubstr("could not be saved")));
    EXPECT_THAT(Open().Keys(), ElementsAre("profile"));
    // The failed changes are still held in memory, so the same store can write them once there is
    // room.
    EXPECT_TRUE(store.Save());
    EXPECT_THAT(Open().Keys(), ElementsAre("other"));
}

TEST_F(KeyValueStoreTest, AProcessKilledWhileSavingLeavesOneWholeSave) {
    // Both values are filled with a letter derived from the round, so a mixture of two saves would
    // show: round 27 gives 'b' in both.
    const auto save = [](KeyValueStore& store, int round) {
        store.DeleteAll();
        store.SetInt("round", round);
        for (const char* key : {"a", "b"})
            store.SetString(key, std::string(100'000, static_cast<char>('a' + round % 26)));
        store.Save();
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(file);
            save(store, 0);
            // Closing the pipe tells the parent that one save is complete. The endless loop then
            // keeps the child from returning into the test runner.
            close(started[1]);
            for (int round = 1;; ++round) save(store, round);
        }
        // The parent must close its own copy of the writing end, or the read below would wait for
        // ever instead of reaching the end of the pipe.
        close(started[1]);
        char nothing = 0;
        EXPECT_EQ(read(started[0], &nothing, 1), 0);
        close(started[0]);
        // Waits from 0 to 6.3 ms over the ten attempts, so that the kill lands at different points
        // of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(700 * attempt));
        kill(child, SIGKILL);
        // Waits until the child is really gone, and its file locks with it, before the store is
        // opened again.
        waitpid(child, nullptr, 0);

        const KeyValueStore store = Open();
        const std::string expected(100'000, static_cast<char>('a' + store.GetInt("round") % 26));
        EXPECT_TRUE(store.GetString("a") == expected && store.GetString("b") == expected);
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

}  // namespace
