#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The file behind a KeyValueStore: one table of keys and values. Every failure throws StoreFile::Error.
class StoreFile {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    struct Error : std::runtime_error {
        Error(const std::string& message, bool passing, bool heldElsewhere = false)
            : std::runtime_error(message), passing(passing), heldElsewhere(heldElsewhere) {}
        /// The file is not to blame: another process holds it, or the disk is full or write-protected.
        bool passing;
        /// Another process holds the file.
        bool heldElsewhere;
    };

    explicit StoreFile(const std::filesystem::path& file);

    Values ReadAll();
    /// Runs `changes`, which calls Put and Remove, so that the file gets all of them or none.
    void Transaction(const std::function<void()>& changes);
    void Put(const std::string& key, const Value& value);
    void Remove(const std::string& key);

private:
    struct Close {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Close>;

    void Open(const std::string& name, int flags);
    void Check(int result) const;
    void CheckIntegrity();
    void Execute(const char* sql);
    Statement Prepare(const char* sql);
    bool NextRow(const Statement& statement);
    void RunWithKey(const Statement& statement, const std::string& key);

    std::unique_ptr<sqlite3, Close> _connection;
    Statement _put;
    Statement _remove;
};

}  // namespace engine
