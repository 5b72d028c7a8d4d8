#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/store_file.h"

namespace engine {

/// Texts and numbers kept between runs. Changes stay in memory until Save writes all of them or none.
class KeyValueStore {
public:
    /// What went wrong with the file: one that could not be read and was set aside, one that cannot be opened at all,
    /// or saving that has begun to fail.
    struct Problem {
        enum class Kind { Damaged, Unavailable, SaveFailed };
        Kind kind;
        std::filesystem::path file;
        std::string reason;
        /// Where a damaged file has been set aside.
        std::filesystem::path keptAs = {};

        /// The problem in plain words for a log: the files by their names in the store's folder, and no folder of
        /// the machine, not even where the system's error text names one.
        std::string Describe() const;
        /// What the player is told when the file holds the saved games.
        Platform::Alert SavedGamesAlert() const;
    };
    /// Receives each problem as it happens; a failing save is reported once until a save succeeds again.
    using ProblemHandler = std::function<void(const Problem& problem)>;

    /// Opens or creates the file. One that is damaged or empty is renamed, never overwritten, and the store starts
    /// empty. Without a file the store keeps everything in memory.
    explicit KeyValueStore(std::filesystem::path file, ProblemHandler onProblem = {});
    /// Saves what is still unsaved.
    ~KeyValueStore();

    // A key that is absent, or holds another type, gives the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool HasKey(std::string_view key) const;
    /// Every key, sorted.
    std::vector<std::string> Keys() const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// False when the file could not be written: it keeps the last good save, and the next Save tries again.
    bool Save();
    /// Between these, Save only notes that it was asked for, and the last release saves: an operation that saves
    /// several times reaches the file whole or not at all. Use SavedTogether.
    void HoldSaves();
    void ReleaseSaves();
    /// Runs after each save that has written the file.
    void SetSaveListener(std::function<void()> listener);

private:
    void Load();
    void StartAfresh(const std::string& reason);
    void Unavailable(const std::string& reason);
    void WriteChanges();
    void Set(std::string_view key, StoreFile::Value value);
    template <class T>
    const T* Find(std::string_view key) const;
    void Report(Problem problem) const;

    std::filesystem::path _path;
    ProblemHandler _onProblem;
    /// Missing when the file could not be read, so that nothing is ever written over what it holds.
    std::unique_ptr<StoreFile> _storeFile;
    StoreFile::Values _values;
    std::set<std::string> _changedKeys;
    bool _savesFailing = false;
    int _holds = 0;
    bool _saveAskedWhileHeld = false;
    std::function<void()> _onSaved;
};

/// The application's store, in the persistent data folder. It opens on first use and alerts the player to problems.
KeyValueStore& Store();

/// Holds the application store's saves while it lives, so that everything the enclosed code saves reaches the file
/// in one save at its end.
class SavedTogether {
public:
    SavedTogether() { Store().HoldSaves(); }
    ~SavedTogether() { Store().ReleaseSaves(); }
    SavedTogether(const SavedTogether&) = delete;
    SavedTogether& operator=(const SavedTogether&) = delete;
};

}  // namespace engine
