// Has the test player play levels, and prints how it fared and the star thresholds that follow.

#include <fmt/ranges.h>

#include "core/event_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "support/game/player/trial.h"

namespace {

constexpr const char* kUsage = R"(usage: playtest LEVEL... [WORD...]
  LEVEL                      an id such as 1_3, or "all"
  premium free               only these editions
  easy medium hard replay    only these difficulties
  brisk slow idle            only these players
  newcomer                   only a player who is new to the game, on every difficulty
  taps                       print every tap, and every order as it ends
  shots SECONDS              write a picture to build/screenshots/ this often
)";

/// The third star asks for this share of the brisk player's score, and on easy no more than the slow player makes.
constexpr std::array kShareOfBriskScore = {0.75f, 0.8f, 0.85f, 0.8f};
constexpr float kShareOfSlowScore = 0.85f;
// For one, two and three stars. The last is 1, so the third star asks for the whole goal.
constexpr std::array kSharesOfThirdStar = {0.5f, 0.75f, 1.f};
constexpr int kRoundTo = 10;

struct Request {
    bool Has(const std::string& word) const { return engine::Contains(words, word); }
    /// Of the words of one kind, none was given or the trial has one of those that were.
    bool Allows(const Trial& trial, const std::vector<std::string>& kind) const {
        // A word counts if it was given and the trial's name contains it.
        const auto isTrial = [&](const auto& word) { return Has(word) && engine::HasText(trial.Name(), word); };
        return std::ranges::none_of(kind, [this](const auto& word) { return Has(word); }) ||
               std::ranges::any_of(kind, isTrial);
    }
    // The kinds narrow each other, while words of one kind add up: "easy hard slow" gives the slow
    // player on easy and on hard, in both editions.
    bool Wants(const Trial& trial) const {
        return Allows(trial, {"premium", "free"}) && Allows(trial, {"easy", "medium", "hard", "replay"}) &&
               Allows(trial, {"brisk", "slow", "idle", "newcomer"});
    }
    float ShotSeconds() const {
        // The number must follow "shots" directly. A missing or unreadable one gives 0, which
        // Watch takes as no pictures.
        const int at = engine::IndexOf(words, "shots");
        return at >= 0 && engine::IsIndexOf(words, at + 1) ? engine::ParseFloat(words[at + 1]).value_or(0) : 0;
    }

    // Level ids, filters and options together, in the order given.
    std::vector<std::string> words;
};

void Watch(const Request& request, const Trial& trial, Game& game, LevelPlayer& player) {
    // The callbacks below outlive this call, so each holds a copy of the clock, start time
    // included.
    const auto clock = [start = engine::Time::RealNow()] { return engine::Time::RealNow() - start; };
    if (request.Has("taps")) {
        player.onTap = [clock](const engine::Object& object) {
            const Vec2 at = Finger::AimAt(const_cast<engine::Object*>(&object), true).value_or(Vec2());
            fmt::print("{:7.1f} s {:5}  {} at {:.0f},{:.0f}\n", clock(), M::LM()->MainGameplay()->score(),
                       object.Name(), at.x, at.y);
        };
        M::EM()->OrderComplete.Subscribe({&player, [clock](Order* order, bool success) {
                                              const std::string guest = order->customer ? order->customer->Name() : "";
                                              fmt::print("{:7.1f} s        {} {}\n", clock(), guest,
                                                         success ? "served" : "left unserved");
                                          }});
    }
    if (const float interval = request.ShotSeconds(); interval > 0) {
        std::string name = trial.level + " " + trial.Name();
        std::ranges::replace(name, ' ', '_');
        // The due time lives in the callback itself and starts at 0, so the first step takes a
        // picture. The next is counted from the picture taken: at an interval of 5, one taken at
        // 5.2 makes the next due at 10.2.
        player.onStep = [&game, clock, name, interval, due = 0.0]() mutable {
            if (clock() < due) return;
            game.Screenshot(fmt::format("{}_{:03.0f}", name, clock()));
            due = clock() + interval;
        };
    }
}

void PrintResult(const Trial& trial, const LevelResult& result) {
    fmt::print("{:5} {:21} {:4} score {:4}, {} stars, {} orders lost, {:3} taps, {:3.0f} s{}{}\n", trial.level,
               trial.Name(), result.won ? "won" : "LOST", result.score, result.stars, result.lostOrders, result.taps,
               result.seconds, result.critter ? "" : ", NO CRITTER",
               result.objective ? "" : fmt::format(", NO OBJECTIVE (counted {})", result.objectiveCount));
    for (const std::string& problem : trial.problems) fmt::print("      problem: {}\n", problem);
    // Shows each result as its trial ends, even when the output goes to a pipe or file.
    std::fflush(stdout);
}

/// By difficulty, the most that the third star may ask for.
using Goals = std::map<int, float>;

// Keeps the lowest goal of a difficulty. On easy, a brisk score of 400 gives 300 and a slow score
// of 320 gives 272, so 272 stays. Idle players and newcomers set no goal.
void Lower(Goals& goals, const Trial& trial, int score) {
    if (trial.pace == Pace::Idle || trial.pace == Pace::Newcomer) return;
    const float share = trial.pace == Pace::Slow ? kShareOfSlowScore : kShareOfBriskScore.at(trial.difficulty);
    const float goal = share * static_cast<float>(score);
    goals[trial.difficulty] = goals.contains(trial.difficulty) ? std::min(goals[trial.difficulty], goal) : goal;
}

/// Each edition reads the stars from a level table of its own.
void PrintThresholds(const std::string& level, Edition edition, const Goals& goals) {
    const auto threshold = [&](int difficulty, float share) {
        // Takes the goal of the nearest lower difficulty if this one has none, so hard falls back
        // on medium. There must be a goal for easy, or prev would step before the start of the
        // map; Play sees to that.
        const float goal = std::prev(goals.upper_bound(difficulty))->second;
        // Rounds down, so a threshold never exceeds its share: a goal of 272 gives 130, 200 and
        // 270.
        return static_cast<int>(goal * share) / kRoundTo * kRoundTo;
    };
    std::vector<int> cells;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        for (const float share : kSharesOfThirdStar) cells.push_back(threshold(difficulty, share));
    }
    // Replay has a single threshold, its third star. If it wasn't played, medium's goal stands in.
    cells.push_back(threshold(goals.contains(3) ? 3 : 1, 1));
    fmt::print("{:5} {:7} #S1E to #SR: {}\n", level, edition == Edition::Premium ? "premium" : "free",
               fmt::join(cells, ","));
}

/// The newcomer plays where the brisk player does, when asked for.
std::vector<Trial> TrialsOf(const ShippedLevel& level, const Request& request) {
    std::vector<Trial> trials = Trial::AllOf(level);
    // Newcomers are added to the usual trials, and Wants then drops those that weren't asked for.
    if (!request.Has("newcomer") || !level.hasGameplay) return trials;
    for (Trial& trial : Trial::AllOf(level, {})) {
        trial.pace = Pace::Newcomer;
        trials.push_back(trial);
    }
    return trials;
}

void Play(const ShippedLevel& level, const Request& request) {
    std::map<Edition, Goals> goals;
    for (Trial& trial : TrialsOf(level, request)) {
        if (!request.Wants(trial)) continue;
        // Watch hooks up its callbacks inside Run, where the game and the player exist.
        const LevelResult result =
            trial.Run([&](Game& game, LevelPlayer& player) { Watch(request, trial, game, player); });
        PrintResult(trial, result);
        Lower(goals[trial.edition], trial, result.score);
    }
    for (const auto& [edition, ofEdition] : goals) {
        // The lookup for an edition creates its entry even if only an idle player or a newcomer
        // played, so the goals may be empty here. Without a goal for easy no thresholds are
        // printed.
        if (level.hasGameplay && ofEdition.contains(0)) PrintThresholds(level.id, edition, ofEdition);
    }
}

}  // namespace

int main(int argc, char** argv) try {
    const Request request{{argv + 1, argv + argc}};
    bool played = false;
    for (const ShippedLevel& level : ShippedLevel::All()) {
        if (!request.Has("all") && !request.Has(level.id)) continue;
        Play(level, request);
        played = true;
    }
    if (!played) fmt::print("{}", kUsage);
    // 0 means that a level was named, even if its trials were lost or filtered out; 2 means that
    // none matched, and an exception gives 1.
    return played ? 0 : 2;
} catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
    return 1;
}
