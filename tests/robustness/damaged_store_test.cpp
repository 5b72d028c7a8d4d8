/*
 * Saves three profiles, then again and again puts the undamaged store back, changes random bytes
 * in it and starts the game on the result. Each profile must read back exactly as it was saved, or
 * the player must have been shown an alert. The clean copy may be taken only after the first game
 * has ended, and each run clears the folder of everything else first.
 */
#include <fstream>
#include <random>

#include "engine/platform/platform.h"

#include "core/m.h"
#include "profile/player_profile.h"
#include "robustness/game_in_folder.h"
#include "robustness/soak.h"
#include "support/game/game.h"

namespace {

namespace fs = std::filesystem;

/// What a profile holds that the player has earned, as far as the trial looks.
struct Earned {
    std::string name;
    int diamonds = 0;
    int coins = 0;
    std::set<std::string> collectibles;
    // Compares all four fields, so a single lost crate makes a profile count as not whole.
    bool operator==(const Earned&) const = default;
};

std::vector<Earned> EveryProfile() {
    std::vector<Earned> profiles;
    for (const auto& slot : M::PP()->slots) {
        // Filled by position: the slot's coins land in diamonds and its gold in coins.
        profiles.push_back({slot->name,
                            slot->coins,
                            slot->gold,
                            {slot->purchasedCollectibles.begin(), slot->purchasedCollectibles.end()}});
    }
    return profiles;
}

/// Changes `count` bytes of the file at random places to other random values.
void FlipBytes(const fs::path& file, int count, std::mt19937& dice) {
    // Opening for both reading and writing keeps the contents; writing alone would empty the file.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto size = static_cast<std::uint32_t>(fs::file_size(file));
    for (int flip = 0; flip < count; ++flip) {
        const std::uint32_t place = dice() % size;
        stream.seekg(place);
        const int old = stream.get();
        // Reading moved the position on by one, so it is set back before the write.
        stream.seekp(place);
        // The mask is 1 to 255 and not 0, so each flip changes its byte: 0x41 with mask 1 becomes
        // 0x40. Two flips may still hit the same place.
        stream.put(static_cast<char>(old ^ (1 + dice() % 255)));
    }
}

TEST(DamagedStore, EveryProfileComesBackWholeOrThePlayerIsTold) {
    GameInFolder inFolder;
    const engine::TemporaryFolder& folder = inFolder.folder;
    std::vector<std::string>& alerts = inFolder.alerts;
    const GameOptions& options = inFolder.options;
    const fs::path store = folder.Path() / "store.sqlite";
    const fs::path kept = folder.Path() / "undamaged";
    std::vector<Earned> saved;
    {
        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->SetCurrentName("Alice");
        M::PP()->AddSlot("Борис");
        M::PP()->AddSlot("千尋さん");
        M::PP()->Save();
        for (int index = 0; index < 3; ++index) {
            M::PP()->SelectSlot(index);
            // Amounts of 10, 11 and 12 and a different crate for each make swapped profiles show.
            M::PP()->AddPremiumCurrency(10 + index, "", "");
            M::PP()->PurchaseCollectible(fmt::format("crate{}", index));
        }
        M::PP()->Save();
        saved = EveryProfile();
    }
    // SQLite keeps recent writes in this log; if it were still there, copying the store alone
    // would miss them.
    ASSERT_FALSE(fs::exists(store.string() + "-wal")) << "the log was not folded into the file at the end";
    fs::copy_file(store, kept);

    std::mt19937 dice(20);
    std::map<std::string, int> outcomes;
    for (int run = 0; run < 50 * SoakFactor(); ++run) {
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            // Also removes whatever an earlier run left beside the store, which could otherwise
            // mend or spoil this one.
            if (entry.path() != kept) fs::remove_all(entry.path());
        }
        fs::copy_file(kept, store);
        const int flips = 1 + static_cast<int>(dice() % 50);
        FlipBytes(store, flips, dice);
        // The presenter adds to this same list during the boot below, so old messages must go
        // first.
        alerts.clear();

        Game game(options);
        game.RunUntilContent(ContentType::MainMenu);
        const std::vector<Earned> read = EveryProfile();
        std::vector<std::string> fates;
        for (std::size_t index = 0; index < saved.size(); ++index) {
            const Earned& profile = saved[index];
            // Compared by position: a profile that has moved to another slot is not whole.
            const bool whole = index < read.size() && read[index] == profile;
            const bool restored = std::ranges::any_of(alerts, [&](const std::string& text) {
                return engine::HasText(text, profile.name) && engine::HasText(text, "restored");
            });
            const std::string fate = !whole ? "told" : restored ? "restored" : "untouched";
            fates.push_back(fmt::format("{} {}", profile.name, fate));
            ++outcomes[fate];
            // Any alert will do here, even one that does not name the profile.
            EXPECT_TRUE(whole || !alerts.empty()) << "run " << run + 1 << ": " << profile.name << " lost in silence";
        }
        fmt::print("run {:2}: {:2} flips: {}\n", run + 1, flips, engine::Join(fates, ", "));
        engine::Faults::Take();
    }
    for (const auto& [outcome, count] : outcomes) fmt::print("profiles {}: {}\n", outcome, count);
}

}  // namespace
