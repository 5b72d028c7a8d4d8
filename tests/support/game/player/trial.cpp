/*
 * Turns the table of shipped levels into a list of plays and carries each of them out. The rows of
 * the table, joined with checks for the script sheets they name, become levels; each level is then
 * spread over editions, difficulties and paces into trials. Listing needs no more than an engine
 * runtime, whereas each run starts a game of its own, has a player play it and keeps what the game
 * reported.
 */
#include "support/game/player/trial.h"

#include "core/c.h"
#include "frontend/screen_helpers.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

namespace {

using LevelRow = std::map<std::string, std::string>;

// The first line gives the column names and each later line becomes a map from column to cell. A
// line longer than the header throws through `at`; a shorter one leaves its last columns out, and
// they later read as empty text.
std::vector<LevelRow> ReadLevelRows() {
    const engine::Json table = engine::Files::ReadJson("GameSheets/MainDocument/Levels.json").value();
    const std::vector<engine::Json>& lines = table.At("values").Items();
    const std::vector<engine::Json>& header = lines.front().Items();
    std::vector<LevelRow> rows;
    for (const engine::Json& line : std::span(lines).subspan(1)) {
        LevelRow& row = rows.emplace_back();
        for (size_t i = 0; i < line.Items().size(); ++i) row[header.at(i).AsString()] = line.Items()[i].AsString();
    }
    return rows;
}

bool HasScript(const std::string& document, const std::string& worksheet) {
    return engine::Files::Exists(fmt::format("GameSheets/{}/{}.json", document, worksheet));
}

}  // namespace

std::vector<ShippedLevel> ShippedLevel::All() {
    // Not used by name: it keeps an engine alive while the sheets are read and looked up.
    const engine::Runtime runtime;
    std::vector<ShippedLevel> levels;
    for (LevelRow& row : ReadLevelRows()) {
        ShippedLevel level{.id = row["#level"]};
        // "1_2a" gives "2a". Without an underscore `find` returns npos, which plus one wraps to 0,
        // so the whole id is kept. The key must not be empty, since its last character is read
        // below.
        const std::string key = level.id.substr(level.id.find('_') + 1);
        level.hasGameplay = HasScript(row["#gameplayDocument"], key);
        level.isFreeToPlayOnly = std::isalpha(key.back());
        // The counter moves on even past a column marked "X", so the numbers stay tied to the
        // columns: an "X" in "#M" alone gives 0 and 2.
        for (int difficulty = 0; const char* column : {"#E", "#M", "#H"}) {
            if (row[column] != "X") level.difficulties.push_back(difficulty);
            ++difficulty;
        }
        if (HasScript(row["#gameplayDocument"], row["#replayable"]))
            level.difficulties.push_back(frontend::kReplayDifficulty);
        const bool hasStory = HasScript(row["#storyDocument"], "Intro " + key);
        if (row["#type"] != C::CUTSCENE_TAG && (level.hasGameplay || hasStory)) levels.push_back(level);
    }
    return levels;
}

std::vector<Trial> Trial::AllOf(const ShippedLevel& level, const std::vector<Pace>& paces) {
    std::vector<Trial> trials;
    for (const Edition edition : {Edition::Premium, Edition::FreeToPlay}) {
        const bool isPremium = edition == Edition::Premium;
        if (isPremium && level.isFreeToPlayOnly) continue;
        // A premium level with gameplay ignores the level's own list. With a list of 0, 2 and 3
        // and the two default paces, premium gets 0, 1, 2 and free-to-play 0, 2, 3, each plus two
        // plays on easy: ten trials.
        for (const int difficulty : isPremium&& level.hasGameplay ? std::vector{0, 1, 2} : level.difficulties) {
            trials.push_back({level.id, edition, difficulty});
        }
        if (!level.hasGameplay) continue;
        for (const Pace pace : paces) trials.push_back({level.id, edition, C::EASY_DIFFICULTY, pace});
    }
    return trials;
}

LevelResult Trial::Run(const std::function<void(Game&, LevelPlayer&)>& watch) {
    Game game({.edition = edition, .config = debugMode ? R"("debugMode": true)" : ""});
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    M::PP()->SetCurrentName("Ada");
    // A replay skips the intro and starts at the gameplay.
    const bool isReplay = difficulty == frontend::kReplayDifficulty;
    game.StartLevel(level, difficulty, isReplay ? TimelineType::Gameplay : TimelineType::Intro);
    LevelPlayer player(game, pace);
    if (watch) watch(game, player);
    const LevelResult result = player.PlayToResult();
    if (M::UI()->summaryPopup->isOpen) player.LeaveSummary();
    // Taken last, so that reports made during the summary count too, and before the game ends with
    // this function.
    problems = game.TakeProblems();
    return result;
}

std::string Trial::Name() const {
    // Indexed by difficulty; `at` throws for one outside 0 to 3.
    constexpr std::array kDifficulties = {"easy", "medium", "hard", "replay"};
    return fmt::format("{} {} {}", edition == Edition::Premium ? "premium" : "free", kDifficulties.at(difficulty),
                       engine::ToLower(engine::EnumName(pace)));
}
