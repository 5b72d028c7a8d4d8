#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Texts and numbers kept between runs. Changes stay in memory until Save writes all of them or none.
class KeyValueStore {
public:
    /// Receives a sentence for the player when the file had to be set aside or saving has begun to fail.
    using ProblemHandler = std::function<void(const std::string& message)>;

    /// Opens or creates the file. One that is damaged is renamed, never overwritten, and the store starts empty.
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

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    class Database;

    void Load();
    void SetAside();
    void WriteChanges();
    void Set(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;
    void Report(const std::string& message) const;

    std::filesystem::path _file;
    ProblemHandler _onProblem;
    std::unique_ptr<Database> _database;
    Values _values;
    std::set<std::string> _changedKeys;
    bool _savesFailing = false;
};

/// The application's store, in the persistent data folder. It opens on first use and alerts the player to problems.
KeyValueStore& Store();

}  // namespace engine
