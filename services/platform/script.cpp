#include "services/platform/script.h"

#include <fstream>

#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"

namespace services {
namespace {

constexpr int kAnswerFrames = 3;

/// The log and what the services keep are those of the copy of the game that holds the data folder: a second copy,
/// which closes as soon as it has said so, would otherwise start the first one's log anew and write over what it keeps.
/// Such a copy logs nothing and keeps what it is given only while it runs.
bool HoldsTheDataFolder() { return engine::Platform::ClaimDataFolder(); }

struct CallLog {
    CallLog() {
        if (HoldsTheDataFolder()) file.open(engine::Platform::PersistentDataFolder() / "services.log");
    }

    std::ofstream file;
};

/// A problem with it is the services' own and no matter of the player's saved games: the log of calls names the file
/// and what went wrong with it.
struct KeptState {
    engine::KeyValueStore store{
        HoldsTheDataFolder() ? engine::Platform::PersistentDataFolder() / "services.sqlite" : std::filesystem::path(),
        [](const engine::KeyValueStore::Problem& problem) { Script::Record("kept problem: " + problem.Describe()); }};
};

struct PendingAnswers final : engine::System {
    void OnPhase(engine::Phase phase) override {
        while (phase == engine::Phase::Platform && !queue.empty() && queue.front().first <= engine::Time::Frame()) {
            const Action answer = queue.front().second;
            queue.pop_front();
            answer();
        }
    }

    std::deque<std::pair<int, Action>> queue;
};

const engine::Json* Scripted(std::string_view key) {
    const engine::Json* answers = engine::Platform::Settings().Find("services");
    return answers ? answers->Find(key) : nullptr;
}

}  // namespace

int Script::Number(std::string_view key, int fallback) {
    const engine::Json* answer = Scripted(key);
    if (answer && answer->IsBool()) return answer->AsBool();
    return answer && answer->IsNumber() ? engine::RoundToInt(answer->AsDouble()) : fallback;
}

std::string Script::Text(std::string_view key, std::string fallback) {
    const engine::Json* answer = Scripted(key);
    return answer && answer->IsString() ? answer->AsString() : fallback;
}

void Script::Record(const std::string& line, const Parameters& parameters) {
    std::ofstream& file = engine::Service<CallLog>().file;
    if (!file.is_open()) return;
    file << line;
    for (const auto& [key, value] : parameters) file << ' ' << key << '=' << value;
    file << std::endl;
}

std::string Script::Kept(std::string_view key) { return engine::Service<KeptState>().store.GetString(key); }

void Script::Keep(std::string_view key, std::string value) {
    engine::KeyValueStore& store = engine::Service<KeptState>().store;
    store.SetString(key, std::move(value));
    store.Save();
}

void Script::Later(Action answer) {
    engine::Service<PendingAnswers>().queue.emplace_back(engine::Time::Frame() + kAnswerFrames, std::move(answer));
}

}  // namespace services
