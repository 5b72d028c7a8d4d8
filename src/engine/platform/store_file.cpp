/*
 * Stores typed values under text keys in one SQLite table. Opening checks the file before anything
 * is written to it, then switches to write-ahead logging, creates the table and prepares the two
 * statements that Put and Remove reuse. If a writable open fails for a passing reason, the
 * constructor may fall back to a read-only view. SQLite's result codes go through Check, which
 * turns failures into an Error whose flags tell a damaged file from a busy or full one.
 */
#include "engine/platform/store_file.h"

#include <cctype>
#include <cstring>

#include <fmt/format.h>
#include <sqlite3.h>

namespace engine {
namespace {

constexpr int kLockWaitMilliseconds = 250;

std::string TextOf(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    // The length is taken from SQLite, so text with zero bytes inside survives. NULL and empty
    // values both come out as empty text.
    return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

StoreFile::Value ValueOf(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int(row, column);
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
        default: return TextOf(row, column);
    }
}

int Bind(sqlite3_stmt* statement, int index, int value) { return sqlite3_bind_int(statement, index, value); }
int Bind(sqlite3_stmt* statement, int index, float value) { return sqlite3_bind_double(statement, index, value); }
int Bind(sqlite3_stmt* statement, int index, const std::string& value) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive the
    // step. Put and Remove step before they return, while the caller's strings still exist, and
    // bind afresh each time.
    return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// The file as SQLite names it when options follow the name.
std::string UriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char letter : std::filesystem::absolute(file).string()) {
        const bool plain = std::isalnum(static_cast<unsigned char>(letter)) || std::strchr("/-._~", letter);
        // A space becomes "%20" and a question mark "%3F", which would otherwise start the
        // options. The casts keep bytes above 0x7F from turning negative, which isalnum does not
        // accept.
        uri += plain ? std::string(1, letter) : fmt::format("%{:02X}", static_cast<unsigned char>(letter));
    }
    return uri;
}

}  // namespace

// sqlite3_close refuses while statements are open. The class declares _connection before the
// statements, so they are destroyed, and finalized, first; keep that order.
void StoreFile::Close::operator()(sqlite3* connection) const { sqlite3_close(connection); }
void StoreFile::Close::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

StoreFile::StoreFile(const std::filesystem::path& file) {
    try {
        Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } catch (const Error& error) {
        // A full or write-protected disk still shows the last save, unless part of it waits in the log, which only a
        // writer can fold in. Every save then fails and says so.
        std::error_code unknown;
        const auto logSize = std::filesystem::file_size(file.string() + "-wal", unknown);
        // On an error file_size gives the largest possible number, so the size counts only when no
        // error was set.
        const bool hasLog = !unknown && logSize > 0;
        if (!error.passing || error.heldElsewhere || !std::filesystem::exists(file, unknown) || hasLog) throw;
        Open(UriOf(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
}

void StoreFile::Open(const std::string& name, int flags) {
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails. Taking ownership before Check
    // lets the error text be read from it and gets it closed.
    _connection.reset(connection);
    Check(opened);
    sqlite3_busy_timeout(connection, kLockWaitMilliseconds);

    // Closing normally folds the log into the file, which must not happen to one that turns out to be damaged.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CheckIntegrity();
    if (!sqlite3_db_readonly(connection, "main")) {
        // The value column has no type on purpose of keeping what is bound: an int 2, a float 2.0
        // and the text "2" each come back as their own kind in ValueOf. A declared type could
        // convert them.
        Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value)");
    }
    _put = Prepare("INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
    _remove = Prepare("DELETE FROM entries WHERE key = ?1");
    // Reached only when all the steps above succeeded; after a throw the flag stays set and
    // closing leaves the log unfolded.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

StoreFile::Values StoreFile::ReadAll() {
    Values values;
    const Statement rows = Prepare("SELECT key, value FROM entries");
    while (NextRow(rows)) values.emplace(TextOf(rows.get(), 0), ValueOf(rows.get(), 1));
    return values;
}

void StoreFile::Transaction(const std::function<void()>& changes) {
    // IMMEDIATE takes the write lock now, so a file held elsewhere fails here, after the wait set
    // in Open, before any change has run. It stands outside the try because a failed BEGIN leaves
    // nothing to roll back. Calls cannot be nested, as SQLite refuses a BEGIN inside a
    // transaction.
    Execute("BEGIN IMMEDIATE");
    try {
        changes();
        Execute("COMMIT");
    } catch (...) {
        // SQLite has rolled back by itself after some errors, so this one's result says nothing.
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void StoreFile::Put(const std::string& key, const Value& value) {
    Check(std::visit([this](const auto& held) { return Bind(_put.get(), 2, held); }, value));
    RunWithKey(_put, key);
}

void StoreFile::Remove(const std::string& key) { RunWithKey(_remove, key); }

void StoreFile::RunWithKey(const Statement& statement, const std::string& key) {
    Check(Bind(statement.get(), 1, key));
    sqlite3_step(statement.get());
    // The reset must follow a failed step too, since a statement that is still running accepts no
    // new bindings.
    Check(sqlite3_reset(statement.get()));  // Repeats the step's error.
}

void StoreFile::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    // Extended codes keep the basic one in the low byte: 266, a failed read, is 256 + 10, and 10
    // is SQLITE_IOERR.
    const int kind = result & 0xff;
    const bool heldElsewhere = kind == SQLITE_BUSY || kind == SQLITE_LOCKED;
    const bool passing = heldElsewhere || kind == SQLITE_FULL || kind == SQLITE_IOERR || kind == SQLITE_NOMEM ||
                         kind == SQLITE_CANTOPEN || kind == SQLITE_READONLY || kind == SQLITE_PERM;
    throw Error(sqlite3_errmsg(_connection.get()), passing, heldElsewhere);
}

void StoreFile::CheckIntegrity() {
    const Statement check = Prepare("PRAGMA quick_check(1)");
    const std::string verdict = NextRow(check) ? TextOf(check.get(), 0) : "no verdict";
    // Marked as not passing, so the constructor rethrows it instead of trying the read-only view.
    if (verdict != "ok") throw Error(verdict, false);
}

void StoreFile::Execute(const char* sql) { Check(sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr)); }

StoreFile::Statement StoreFile::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    return Statement(statement);
}

bool StoreFile::NextRow(const Statement& statement) {
    const int result = sqlite3_step(statement.get());
    Check(result);
    return result == SQLITE_ROW;
}

}  // namespace engine
