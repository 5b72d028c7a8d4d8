/*
 * Runs the game in forked children on a real store, ends them with SIGKILL, and then starts a game
 * in the parent on the same folder to see what survived. The children note their progress in
 * shared memory, which outlives them, and the parent compares it with what it reads back. The
 * parent has no game of its own running when it forks, and it reaps the child before it opens the
 * store.
 */
#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"

#include "core/m.h"
#include "economy/purchase_manager.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "robustness/soak.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "ui/ui_manager.h"

namespace {

const std::vector<std::string> kNames = {"Alice", "Борис", "千尋さん"};

// Uses a number that is saved with the profile as a plain counter. It returns a reference into the
// selected slot, so a game must be running and the slot must stay.
int& SavedCount() { return M::PP()->GetSelectedSlot()->cheapestCollectiblePrice; }

/// Plays a level and counts up, saving at every count, until it is killed. `saved` is the last count that was saved.
[[noreturn]] void PlayAndSave(const GameOptions& options, std::atomic<int>& saved) {
    Game game(options);
    std::filesystem::remove_all(game.DataFolder());
    game.StartLevel("1_3");
    for (;; game.RunFrames()) {
        ++SavedCount();
        M::PP()->Save();
        // Published only after the save. A child killed between the two lines leaves the store one
        // ahead of this number, which is why the test accepts both.
        saved = SavedCount();
    }
}

TEST(Killed, EveryProfileIsWholeAtTheLastSaveOrTheOneInFlight) {
    const engine::TemporaryFolder folder;
    const GameOptions options{.beforeBoot = [&] { engine::Platform::SetPersistentDataFolder(folder.Path()); }};
    {
        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->SetCurrentName(kNames[0]);
        for (const std::string& name : {kNames[1], kNames[2]}) M::PP()->AddSlot(name);
        // Matches the 0 that the shared counter starts with.
        SavedCount() = 0;
        M::PP()->Save();
    }

    // MAP_SHARED lets the parent see what the child writes; ordinary memory is split into separate
    // copies at the fork.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<int>& saved = *new (shared) std::atomic<int>(0);
    std::mt19937 dice(1);
    for (int kills = 0; kills < 10 * SoakFactor(); ++kills) {
        const int before = saved;
        const pid_t child = fork();
        if (child == 0) PlayAndSave(options, saved);
        // Waits until this child has saved at least once, so that the kill falls into play and not
        // into the start of the game.
        while (saved == before) {
            // With WNOHANG, 0 means that the child is still running; its process id would mean
            // that it has ended.
            ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the game ended by itself";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Up to 20 milliseconds more, so that the kills fall at different points of the loop, some
        // of them within a save.
        std::this_thread::sleep_for(std::chrono::microseconds(dice() % 20'000));
        kill(child, SIGKILL);
        // Returns once the child is gone, so two processes do not work on the store at once.
        waitpid(child, nullptr, 0);

        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        ASSERT_EQ(M::PP()->GetSlotsNames(), kNames);
        // If 41 was published, the store may hold 41, or 42 when the save in flight was completed.
        ASSERT_TRUE(SavedCount() == saved || SavedCount() == saved + 1) << SavedCount() << " after " << saved;
        // Takes over what the store really holds as the starting point of the next round.
        saved = SavedCount();
    }
    munmap(shared, sizeof saved);
}

/// What the operations of the trial below change, in the current profile, as a plain record that a child can hand over
/// in shared memory.
struct Progress {
    int diamonds = 0;
    int coins = 0;
    int crates = 0;
    int slots = 0;
    int selected = 0;
    bool levelCompleted = false;
    int levelScore = 0;
    // The names are kept in place, as a std::string could point to memory that exists only in the
    // child.
    std::array<char, 128> names{};

    static Progress Read(const std::string& level) {
        const auto& slot = *M::PP()->GetSelectedSlot();
        // The slot's coins are read as diamonds and its gold as coins, here and in all the sums
        // below.
        Progress progress{.diamonds = slot.coins,
                          .coins = slot.gold,
                          .crates = static_cast<int>(slot.purchasedCollectibles.size()),
                          .slots = M::PP()->GetSlotsCount(),
                          .selected = M::PP()->selectedSlot};
        // A level without a record keeps the defaults: not completed, score 0.
        if (const auto record = slot.FindLevel(level)) {
            progress.levelCompleted = record->completed;
            progress.levelScore = record->bestScore;
        }
        const std::string names = engine::Join(M::PP()->GetSlotsNames(), "|");
        // Copies at most 127 bytes, so the last one stays zero and data() can be printed as a C
        // string.
        std::copy_n(names.begin(), std::min(names.size(), progress.names.size() - 1), progress.names.begin());
        return progress;
    }
    bool operator==(const Progress&) const = default;
};

enum class Operation { Purchase, LevelEnd, NewProfile, DeleteProfile };

/// The operation a child has begun, and the progress before it. `step` counts up once all the rest is written.
struct InFlight {
    // 0 means that the child has not begun any operation yet.
    std::atomic<int> step;
    Operation operation;
    // Holds the name and its closing zero, so a level name may have at most 7 characters.
    std::array<char, 8> level;
    Progress before;
};

const std::vector<std::string> kTrialLevels = {"1_1", "1_2", "1_3", "1_4", "1_5", "1_6"};
constexpr int kCratePrice = 1;

/// Buys as a collectible in the room does: the purchase manager pays, and then the profile gets the goods.
void Buy(int number) {
    // Static, so the pointer handed over stays valid after this function returns.
    static engine::Tracked buyer;
    // The number keeps crates apart: buying the same one twice would not add to the set that
    // Progress counts. The callback holds its own copy of the name.
    const std::string crate = fmt::format("trial_crate_{}", number);
    M::PurchaseManager()->PurchaseCollectible("Collectible", crate, kCratePrice,
                                              {&buyer, [crate] { M::PP()->PurchaseCollectible(crate); }});
}

/// Names a new profile in the popup and accepts it.
void AddProfile(Game& game, const std::string& name) {
    const auto popup = M::UI()->newProfilePopup;
    popup->Open(false);
    popup->nameInput->SetText(name);
    // Lets frames run until the popup accepts the name, as a click before that would be too early.
    game.RunUntil([&] { return popup->acceptButton->Interactable(); });
    popup->acceptButton->Click();
    // Waits for the popup to close, so the next operation does not start in the middle of this
    // one.
    game.RunUntil([&] { return !popup->isOpen; });
}

/// Buys, plays levels to their end and adds and deletes profiles, in turn, from the same start each time, until it is
/// killed: by the parent at a moment of its choice, or by itself right after the given number of saves.
[[noreturn]] void OperateUntilKilled(const GameOptions& options, InFlight& inFlight, int killAfterSaves) try {
    // The try covers the whole function body, so a failure while the game starts is caught as
    // well.
    Game game(options);
    game.RunUntilContent(ContentType::MainMenu);
    int saves = 0;
    // Set after the main menu is reached, so saves made during the start do not count.
    engine::Store().SetSaveListener([&] {
        // The count is raised before it is compared, so the first save is number 1 and a
        // killAfterSaves of 0 leaves the kill to the parent.
        if (++saves == killAfterSaves) raise(SIGKILL);
    });
    for (int step = 0;; ++step) {
        // Each round of six adds a profile and later deletes the selected one, so the list of
        // profiles does not keep growing.
        constexpr std::array kCycle{Operation::Purchase, Operation::LevelEnd, Operation::NewProfile,
                                    Operation::Purchase, Operation::LevelEnd, Operation::DeleteProfile};
        const Operation operation = kCycle[step % kCycle.size()];
        // The level moves on every third step, in time with the level ends: step 1 plays 1_1, step
        // 4 plays 1_2, step 16 plays 1_6 and step 19 starts over with 1_1.
        const std::string level = kTrialLevels.at(step / 3 % kTrialLevels.size());
        // Started before the progress is read, so that whatever the start changes belongs to the
        // state before the operation.
        if (operation == Operation::LevelEnd) game.StartLevel(level);
        inFlight.operation = operation;
        std::copy_n(level.c_str(), level.size() + 1, inFlight.level.begin());
        inFlight.before = Progress::Read(level);
        // Written as step + 1, since 0 is kept for a child that has not begun.
        inFlight.step = step + 1;
        switch (operation) {
            case Operation::Purchase: Buy(step); break;
            case Operation::LevelEnd: {
                LevelPlayer player(game);
                player.PlayToResult();
                player.LeaveSummary();
                // The progress of the next step is thus read at the main menu and not in the
                // level.
                game.GoTo(ContentType::MainMenu);
                break;
            }
            case Operation::NewProfile: AddProfile(game, fmt::format("Player {}", step)); break;
            case Operation::DeleteProfile: M::PP()->DeleteSlot(M::PP()->selectedSlot); break;
        }
    }
} catch (const std::exception& stuck) {
    fmt::print(stderr, "step {}: {}\n", inFlight.step.load(), stuck.what());
    // An ordinary exit instead of a signal, by which the parent can tell a stuck child from a
    // killed one. _exit also skips the cleanup that the child inherited from the test program.
    _exit(EXIT_FAILURE);
}

/// Whether the progress is the one before the operation, or the one with all of it done.
testing::AssertionResult AllOrNothing(const InFlight& inFlight, const Progress& after) {
    const Progress& before = inFlight.before;
    // The operation left no trace in the store, which is allowed for every kind.
    if (after == before) return testing::AssertionSuccess();
    Progress expected = before;
    switch (inFlight.operation) {
        case Operation::Purchase:
            // With a price of 1, 500 diamonds and 0 crates must become 499 and 1; a payment
            // without its crate, or a crate without its payment, matches neither state.
            expected.diamonds -= kCratePrice;
            ++expected.crates;
            break;
        case Operation::LevelEnd:
            // A first play that ends pays its score in coins; its diamonds depend on the stars.
            expected.levelCompleted = true;
            // The score is not known beforehand, so it is taken from the result, and the coins
            // must then have grown by just that much: with a score of 320, from 0 to 320.
            expected.levelScore = after.levelScore;
            expected.coins += after.levelScore;
            // Accepts any gain but no loss: if diamonds had dropped, the larger number from before
            // would not match.
            expected.diamonds = std::max(after.diamonds, before.diamonds);
            break;
        case Operation::NewProfile:
        case Operation::DeleteProfile:
            // Another profile is current now; only the list and the selection tell.
            expected = after;
            // From 2 profiles, an added one must give 3 with index 2 selected. After a deletion
            // the count must be one less, and the selection is taken as found.
            expected.slots = before.slots + (inFlight.operation == Operation::NewProfile ? 1 : -1);
            if (inFlight.operation == Operation::NewProfile) expected.selected = expected.slots - 1;
            break;
    }
    // The expected score may be copied from the result, so a negative one has to be ruled out
    // here.
    if (after == expected && after.levelScore >= 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format(
               "after operation {} of step {}: {} diamonds, {} coins, {} crates, {} slots ({}), slot {}, "
               "level {} {} with {}; before: {} diamonds, {} coins, {} crates, {} slots ({}), slot {}",
               engine::EnumName(inFlight.operation), inFlight.step.load(), after.diamonds, after.coins, after.crates,
               after.slots, after.names.data(), after.selected, inFlight.level.data(),
               after.levelCompleted ? "completed" : "open", after.levelScore, before.diamonds, before.coins,
               before.crates, before.slots, before.names.data(), before.selected);
}

TEST(Killed, EveryPurchaseLevelEndAndProfileChangeIsWholeOrAbsent) {
    const engine::TemporaryFolder folder;
    const GameOptions options{.beforeBoot = [&] { engine::Platform::SetPersistentDataFolder(folder.Path()); }};
    // A folder inside the store's own folder. It survives the clearing before each round because
    // only regular files are removed there.
    const std::filesystem::path start = folder.Path() / "start";
    {
        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->SetCurrentName(kNames[0]);
        M::PP()->AddSlot(kNames[1]);
        // Enough for hundreds of crates at a price of 1, so a purchase does not fail for want of
        // diamonds.
        M::PP()->AddPremiumCurrency(500, "", "");
        M::PP()->Save();
    }
    std::filesystem::create_directory(start);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), start / entry.path().filename());
    }

    void* shared = mmap(nullptr, sizeof(InFlight), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& inFlight = *new (shared) InFlight{};
    std::mt19937 dice(3);
    std::map<std::string, int> killedDuring;
    const int kills = 10 * SoakFactor();
    for (int kill = 0; kill < kills; ++kill) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) std::filesystem::remove(entry.path());
        }
        // Every child starts from the same saved state, whatever the one before it left behind.
        for (const auto& entry : std::filesystem::directory_iterator(start)) {
            std::filesystem::copy_file(entry.path(), folder.Path() / entry.path().filename());
        }
        inFlight.step = 0;
        // Every other child stops itself right after a save, which is where a half-saved operation would show.
        const bool atASave = kill % 2 == 0;
        // Stops after 1 to 24 saves, or 0 for a child that the parent is to kill.
        const int killAfterSaves = atASave ? 1 + static_cast<int>(dice() % 24) : 0;
        // Drawn for every child, though it is used only for those that the parent kills.
        const auto wait = std::chrono::milliseconds(dice() % 3000);
        const pid_t child = fork();
        if (child == 0) OperateUntilKilled(options, inFlight, killAfterSaves);
        const auto began = std::chrono::steady_clock::now();
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            // The loop variable hides the function of the same name, hence the leading colons.
            if (!atASave && std::chrono::steady_clock::now() - began >= wait) ::kill(child, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A child that got stuck leaves through _exit and fails here, before its store is looked
        // at.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the operations ended by themselves";

        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        // Killed before its first operation, so there is nothing to compare; the store has still
        // had to open and reach the menu.
        if (inFlight.step == 0) continue;
        ++killedDuring[std::string(engine::EnumName(inFlight.operation))];
        // Reads the level that the child had noted, so that both records speak of the same one.
        const Progress after = Progress::Read(inFlight.level.data());
        EXPECT_TRUE(AllOrNothing(inFlight, after)) << "kill " << kill + 1;
    }
    munmap(shared, sizeof(InFlight));
    for (const auto& [operation, count] : killedDuring) fmt::print("killed during {}: {}\n", operation, count);
}

TEST(Killed, RightAfterTheFirstSaveOfAPurchaseTheWholePurchaseIsThere) {
    const engine::TemporaryFolder folder;
    const GameOptions options{.beforeBoot = [&] { engine::Platform::SetPersistentDataFolder(folder.Path()); }};
    {
        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->AddPremiumCurrency(5, "", "");
        M::PP()->Save();
    }
    const pid_t child = fork();
    if (child == 0) {
        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        // Stops the child at its very first save after the start, so the payment and the crate
        // must both be in that one.
        engine::Store().SetSaveListener([] { raise(SIGKILL); });
        Buy(0);
        // Reached only if the purchase did not save, and then the parent sees an exit instead of a
        // signal.
        _exit(EXIT_FAILURE);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the purchase did not save";

    Game game(options);
    game.RunUntilContent(ContentType::MainMenu);
    // 5 diamonds less the price of 1 leaves 4, and the crate must be there with them.
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), 5 - kCratePrice);
    EXPECT_TRUE(M::PP()->GetSelectedSlot()->purchasedCollectibles.contains("trial_crate_0"));
}

}  // namespace
