#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/platform.h"

#include "core/m.h"
#include "profile/player_profile.h"
#include "robustness/soak.h"
#include "support/game/game.h"

namespace {

const std::vector<std::string> kNames = {"Alice", "Борис", "千尋さん"};

int& SavedCount() { return M::PP()->GetSelectedSlot()->cheapestCollectiblePrice; }

/// Plays a level and counts up, saving at every count, until it is killed. `saved` is the last count that was saved.
[[noreturn]] void PlayAndSave(const GameOptions& options, std::atomic<int>& saved) {
    Game game(options);
    std::filesystem::remove_all(game.DataFolder());
    game.StartLevel("1_3");
    for (;; game.RunFrames()) {
        ++SavedCount();
        M::PP()->Save();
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
        SavedCount() = 0;
        M::PP()->Save();
    }

    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<int>& saved = *new (shared) std::atomic<int>(0);
    std::mt19937 dice(1);
    for (int kills = 0; kills < 10 * SoakFactor(); ++kills) {
        const int before = saved;
        const pid_t child = fork();
        if (child == 0) PlayAndSave(options, saved);
        while (saved == before) {
            ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the game ended by itself";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(dice() % 20'000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        ASSERT_EQ(M::PP()->GetSlotsNames(), kNames);
        ASSERT_TRUE(SavedCount() == saved || SavedCount() == saved + 1) << SavedCount() << " after " << saved;
        saved = SavedCount();
    }
    munmap(shared, sizeof saved);
}

}  // namespace
