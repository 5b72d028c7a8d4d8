/*
 * Keeps values in a map in memory and writes the changed ones to a file in one transaction. The
 * constructor loads the whole file, so reading a value never touches it; setting or deleting one
 * changes the map and notes the key, and Save writes what the map then holds for the noted keys.
 * If loading fails, the file is either renamed and a new one begun, or left alone while the store
 * works from memory with _storeFile null. Store() gives the application's own instance, which
 * turns problems into alerts for the player.
 */
#include "engine/platform/key_value_store.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFileName = "store.sqlite";

/// Renames a store together with its log files, to a name that is not taken.
fs::path SetAside(const fs::path& file) {
    // Counts up until a name is free: store.sqlite.damaged-1, then store.sqlite.damaged-2, so
    // earlier damaged files survive.
    fs::path aside;
    int number = 1;
    do {
        aside = fmt::format("{}.damaged-{}", file.string(), number++);
    } while (fs::exists(aside));

    fs::rename(file, aside);
    // SQLite looks for its log under the database's name plus a suffix. The log may hold changes
    // that the main file lacks, and left behind it would lie beside the new store.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside.string() + suffix);
    }
    return aside;
}

/// The characters that may stand just before a path in a system's error text, and just after one.
constexpr std::string_view kBeforeAPath = " [('\"";
constexpr std::string_view kAfterAPath = " ])'\",;";

/// The text with no folder of the machine in it: what lies in `folder` by its name there, and any other path by its
/// last name. A system's words for what went wrong with a file, such as a failed rename's, name it by its full path.
std::string Unplaced(std::string text, const fs::path& folder) {
    // An empty folder gives an empty prefix and the root gives "/"; both are skipped, since
    // removing each "/" would garble the text.
    if (const std::string prefix = (folder / "").string(); prefix.size() > 1) {
        // The search resumes at the same place because the rest of the text has moved up to it.
        for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
            text.erase(at, prefix.size());
        }
    }
    for (size_t at = text.find('/'); at != std::string::npos; at = text.find('/', at + 1)) {
        // A slash inside a word, as in "read/write", starts no path and stays.
        if (at > 0 && kBeforeAPath.find(text[at - 1]) == std::string_view::npos) continue;
        const size_t end = std::min(text.find_first_of(kAfterAPath, at), text.size());
        const fs::path path = fs::path(text.substr(at, end - at)).lexically_normal();
        // A path that ends in a slash has no file name, so its parent supplies one: "[/tmp/old/]"
        // becomes "[old]".
        const std::string name = (path.has_filename() ? path : path.parent_path()).filename().string();
        text.replace(at, end - at, name);
    }
    return text;
}

// Decides once, on construction, whether this copy may use the file. If the claim fails, store
// stays empty and the file is never opened.
struct ApplicationStore {
    ApplicationStore() {
        // A second copy of the application would write over what the first one saves.
        if (!Platform::ClaimDataFolder()) {
            Platform::ShowAlert({.title = "Saved games",
                                 .message = "The game is already running with these saved games. This copy closes "
                                            "and leaves them as they are.",
                                 .titleId = "saves_alert_title",
                                 .textId = "saves_already_running",
                                 .endsApplication = true});
            return;
        }
        // The handler can run while the store is still being constructed, so it works from the
        // problem alone and must not call Store().
        store.emplace(Platform::PersistentDataFolder() / kStoreFileName,
                      [](const KeyValueStore::Problem& problem) { Platform::ShowAlert(problem.SavedGamesAlert()); });
    }

    std::optional<KeyValueStore> store;
    /// Serves a copy that may not use the file, and forgets everything when it ends.
    KeyValueStore inMemory{fs::path()};
};

}  // namespace

KeyValueStore& Store() {
    ApplicationStore& application = Service<ApplicationStore>();
    return application.store ? *application.store : application.inMemory;
}

KeyValueStore::KeyValueStore(fs::path file, ProblemHandler onProblem)
    : _path(std::move(file)), _onProblem(std::move(onProblem)) {
    if (_path.empty()) return;
    try {
        // The error code keeps these checks from throwing. A size that cannot be read comes back
        // as the largest value, not 0, so it doesn't pass for an empty file.
        std::error_code unknown;
        // SQLite takes an empty file for a new store, but a store that has been saved is never empty again.
        if (fs::exists(_path, unknown) && fs::file_size(_path, unknown) == 0 && !fs::exists(_path.string() + "-wal")) {
            throw StoreFile::Error("the file is empty", false);
        }
        Load();
    } catch (const StoreFile::Error& error) {
        std::error_code unknown;
        // Only a lasting error on a file that exists sets it aside. After a passing one the file
        // may be perfectly good, so it stays where it is and this run goes without it.
        if (!error.passing && fs::exists(_path, unknown)) {
            StartAfresh(error.what());
        } else {
            Unavailable(error.what());
        }
    }
}

KeyValueStore::~KeyValueStore() {
    // Whoever hears of problems may be gone by now.
    _onProblem = [](const Problem& problem) { fmt::print(stderr, "{}\n", problem.Describe()); };
    // A hold still open would make Save merely note the request, and the last changes would be
    // lost.
    _holds = 0;
    Save();
}

void KeyValueStore::Load() {
    // The file becomes a member only after everything has been read. If ReadAll throws, _storeFile
    // stays null and Save cannot write over contents that were never loaded.
    auto file = std::make_unique<StoreFile>(_path);
    _values = file->ReadAll();
    _storeFile = std::move(file);
}

void KeyValueStore::StartAfresh(const std::string& reason) {
    fs::path aside;
    try {
        aside = SetAside(_path);
        // The old name is free now, so this creates a new, empty store.
        Load();
    } catch (const std::runtime_error& error) {
        // A failed rename throws a std::filesystem::filesystem_error, which is a
        // std::runtime_error and so ends up here. The report carries both reasons, the original
        // one first.
        return Unavailable(fmt::format("{}; {}", reason, error.what()));
    }
    Report({.kind = Problem::Kind::Damaged, .file = _path, .reason = reason, .keptAs = aside});
}

void KeyValueStore::Unavailable(const std::string& reason) {
    Report({.kind = Problem::Kind::Unavailable, .file = _path, .reason = reason});
}

std::string KeyValueStore::Problem::Describe() const {
    // Cutting this folder from all the texts leaves "store.sqlite" of the full path.
    const fs::path folder = file.parent_path();
    const std::string name = Unplaced(file.string(), folder);
    const std::string why = Unplaced(reason, folder);
    switch (kind) {
        case Kind::Damaged:
            return fmt::format("{} could not be read ({}); it has been kept as {} and a new one started", name, why,
                               Unplaced(keptAs.string(), folder));
        case Kind::Unavailable: return fmt::format("{} cannot be opened ({}); nothing is kept in it", name, why);
        case Kind::SaveFailed:
            return fmt::format("{} could not be written ({}); it still holds the last save", name, why);
    }
    return {};
}

// Full paths are kept here, unlike in Describe, so that the player can find the file.
Platform::Alert KeyValueStore::Problem::SavedGamesAlert() const {
    Platform::Alert alert{.title = "Saved games", .titleId = "saves_alert_title"};
    switch (kind) {
        case Kind::Damaged:
            alert.message = fmt::format(
                "The saved games could not be read ({}). The file has been kept as {}. The game starts afresh.", reason,
                keptAs.string());
            alert.textId = "saves_store_damaged";
            alert.markers = {{"[file]", keptAs.string()}};
            break;
        case Kind::Unavailable:
            alert.message = fmt::format("{} cannot be opened ({}). Progress will not be saved.", file.string(), reason);
            alert.textId = "saves_store_unavailable";
            alert.markers = {{"[file]", file.string()}, {"[reason]", reason}};
            break;
        case Kind::SaveFailed:
            alert.message = fmt::format("The game could not be saved ({}). The last good save is untouched.", reason);
            alert.textId = "saves_save_failed";
            alert.markers = {{"[reason]", reason}};
            break;
    }
    return alert;
}

// Null stands for both an absent key and a value of another type, which is how the getters come to
// their fallback in either case. The pointer leads into the map and lasts only until the entry is
// changed or erased.
template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const auto* value = Find<int>(key);
    return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

bool KeyValueStore::HasKey(std::string_view key) const { return _values.contains(key); }

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

void KeyValueStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void KeyValueStore::Set(std::string_view key, StoreFile::Value value) {
    const auto [entry, added] = _values.try_emplace(std::string(key));
    // Setting an equal value again leaves nothing to save. A key just added holds a default value
    // that might equal the new one, so it is noted without comparing.
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    _changedKeys.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    // Deleting an absent key notes nothing and causes no write.
    if (_values.erase(std::string(key)) > 0) _changedKeys.emplace(key);
}

void KeyValueStore::DeleteAll() {
    // Keys returns copies, so erasing entries doesn't disturb the loop.
    for (const std::string& key : Keys()) DeleteKey(key);
}

bool KeyValueStore::Save() {
    // A store in memory reports false each time, held or not.
    if (!_storeFile) return false;
    if (_holds > 0) {
        _saveAskedWhileHeld = true;
        // Nothing has been written yet, so the answer is how the last real attempt went.
        return !_savesFailing;
    }
    try {
        // This is taken before the keys are cleared, as the listener is told only of saves that
        // wrote something. If the transaction throws, the clearing is skipped and the next Save
        // tries the same keys again.
        const bool written = !_changedKeys.empty();
        if (written) _storeFile->Transaction([this] { WriteChanges(); });
        _changedKeys.clear();
        _savesFailing = false;
        // The listener comes last, with the keys already cleared, so a Save called from it finds
        // nothing to write and doesn't call it again.
        if (written && _onSaved) _onSaved();
    } catch (const StoreFile::Error& error) {
        // The game saves several times a minute; the player needs to hear of a full disk only once.
        if (!std::exchange(_savesFailing, true)) {
            Report({.kind = Problem::Kind::SaveFailed, .file = _path, .reason = error.what()});
        }
    }
    return !_savesFailing;
}

void KeyValueStore::HoldSaves() { ++_holds; }

void KeyValueStore::ReleaseSaves() {
    // Holds nest by counting: after two holds and a Save, the first release takes the count to 1
    // and does nothing, and the second reaches 0 and saves. Without a request in between, nothing
    // is saved. Each release needs its own earlier hold.
    if (--_holds == 0 && std::exchange(_saveAskedWhileHeld, false)) Save();
}

void KeyValueStore::SetSaveListener(std::function<void()> listener) { _onSaved = std::move(listener); }

void KeyValueStore::WriteChanges() {
    for (const std::string& key : _changedKeys) {
        // The map decides what a noted key means: present, its latest value is written, however
        // often it was set; absent, it was deleted. A key set and deleted between two saves is
        // therefore only removed.
        if (const auto entry = _values.find(key); entry != _values.end()) {
            _storeFile->Put(key, entry->second);
        } else {
            _storeFile->Remove(key);
        }
    }
}

void KeyValueStore::Report(Problem problem) const {
    // Without a handler the problem is dropped, and only the result of Save still tells of a
    // failure.
    if (_onProblem) _onProblem(problem);
}

}  // namespace engine
