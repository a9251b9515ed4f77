#include "engine/platform/PlayerPrefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// One open database with its prepared statements. All SQL is fixed text; keys and values only
// ever travel as bound parameters.
class Store {
public:
    ~Store() { Close(); }

    // `damaged` tells a file that is not a save store apart from one we merely cannot reach.
    bool Open(const std::string& file, std::string& error, bool& damaged) {
        Close();
        damaged = false;
        const bool inMemory = file == ":memory:";
        int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, error, damaged);
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, 2000);
#ifdef __EMSCRIPTEN__
        // The browser's file system has no shared memory for the journal's index; one connection
        // holding the file keeps that index in its own memory instead.
        Exec("PRAGMA locking_mode=EXCLUSIVE");
#endif

        // Judge the file before changing anything in it: a file we refuse is moved aside byte for
        // byte as it was. Until it passes, closing must not merge its journal into it either.
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        std::string check;
        // The full check, not the quick one: a key index that lost rows passes the quick check, and the
        // store would then miss keys that are stored. The store is a handful of rows, so it costs nothing.
        rc = QueryText("PRAGMA integrity_check", check);
        if (rc != SQLITE_OK) return Fail(rc, error, damaged);
        if (check != "ok") return Refuse("integrity check failed: " + check, error, damaged);
        std::string tables;
        rc = QueryText("SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'", tables);
        if (rc != SQLITE_OK) return Fail(rc, error, damaged);
        if (!tables.empty() && tables != "prefs")
            return Refuse("unexpected tables: " + tables, error, damaged);
        // An existing prefs table of another shape (no unique key, other columns) fails to prepare;
        // preparing reads the schema only.
        if (!tables.empty() && !PrepareAll())
            return Refuse(std::string("unexpected table layout: ") + sqlite3_errmsg(_db), error, damaged);
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        std::string mode;
        rc = QueryText("PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return Fail(rc, error, damaged);
        if (!inMemory && mode != "wal")
            Log::Warning("PlayerPrefs: the file system refused WAL journaling (" + mode +
                         "); writes stay durable");
        if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(rc, error, damaged);
        if (tables.empty()) {
            if ((rc = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) != SQLITE_OK)
                return Fail(rc, error, damaged);
            if (!PrepareAll()) return Fail(sqlite3_errcode(_db), error, damaged);
        }
        return true;
    }

    void Close() {
        for (sqlite3_stmt** s : {&_get, &_put, &_delete, &_deleteAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (_db) sqlite3_close(_db);
        _db = nullptr;
    }

    bool IsOpen() const { return _db != nullptr; }

    // The connection's journal mode and synchronous level as SQLite reports them.
    void Settings(std::string& journalMode, int& synchronous) {
        journalMode.clear();
        synchronous = -1;
        if (!_db) return;
        QueryText("PRAGMA journal_mode", journalMode);
        std::string level;
        if (QueryText("PRAGMA synchronous", level) == SQLITE_OK && !level.empty())
            synchronous = std::stoi(level);
    }

    // Runs `read` on the entry's value column when the key exists.
    template <class F>
    void Read(std::string_view key, F&& read) {
        if (!_db) return;
        BindKey(_get, key);
        if (sqlite3_step(_get) == SQLITE_ROW) read(_get);
        sqlite3_reset(_get);
    }

    template <class Bind>
    void Put(std::string_view key, Bind&& bindValue) {
        if (!_db) return;
        BindKey(_put, key);
        bindValue(_put, 2);
        Step(_put, "write", key);
    }

    void Delete(std::string_view key) {
        if (!_db) return;
        BindKey(_delete, key);
        Step(_delete, "delete", key);
    }

    void DeleteAll() {
        if (_db) Step(_deleteAll, "delete all", "");
    }

    // Nested savepoints: the outermost one opens the transaction and its release commits it.
    bool Begin() { return Run("SAVEPOINT prefs_batch", "begin a transaction"); }
    bool Release() { return Run("RELEASE prefs_batch", "commit a transaction"); }
    void RollbackToSavepoint() {
        Run("ROLLBACK TO prefs_batch", "roll back a transaction");
        Run("RELEASE prefs_batch", "close a rolled-back transaction");
    }

private:
    bool Refuse(std::string why, std::string& error, bool& damaged) {
        error = std::move(why);
        damaged = true;
        Close();
        return false;
    }

    bool Fail(int rc, std::string& error, bool& damaged) {
        int primary = rc & 0xff;
        damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        Close();
        return false;
    }

    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    bool Run(const char* sql, const char* what) {
        if (!_db) return false;
        if (Exec(sql) == SQLITE_OK) return true;
        Log::Error(std::string("PlayerPrefs: could not ") + what + ": " + sqlite3_errmsg(_db));
        return false;
    }

    // Runs a statement that yields one text cell (a pragma) and returns its result code.
    int QueryText(const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    bool PrepareAll() {
        return Prepare(_get, "SELECT value FROM prefs WHERE key = ?1") &&
               Prepare(_put,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
               Prepare(_delete, "DELETE FROM prefs WHERE key = ?1") &&
               Prepare(_deleteAll, "DELETE FROM prefs");
    }

    bool Prepare(sqlite3_stmt*& stmt, const char* sql) {
        return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
    }

    static void BindKey(sqlite3_stmt* stmt, std::string_view key) {
        // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
        sqlite3_bind_text(stmt, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
    }

    void Step(sqlite3_stmt* stmt, const char* what, std::string_view key) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            Log::Error("PlayerPrefs: could not " + std::string(what) + " '" + std::string(key) +
                       "': " + sqlite3_errmsg(_db));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

struct PrefsState {
    std::recursive_mutex mutex;
    Store store;
    fs::path directory;
    // Open transactions, and the prefs trace lines they hold back until the outermost commit.
    int depth = 0;
    std::vector<std::vector<TraceField>> heldTraces;
    // Changes whenever the store is opened or closed, so a transaction can tell that the store it
    // began on is gone (closing a database rolls back what it had open).
    std::uint64_t generation = 1;
    std::function<void()> onDurableWrite;
};

PrefsState& GetPrefsState() {
    static PrefsState s;
    return s;
}

// Callers hold the lock. Forgets any open transaction: the store it belonged to is being replaced.
void ResetStore(PrefsState& s) {
    s.store.Close();
    s.depth = 0;
    s.heldTraces.clear();
    ++s.generation;
}

// Callers hold the lock. After a write that reached the file, outside any transaction.
void NotifyDurable(PrefsState& s) {
    if (s.onDurableWrite && !s.directory.empty() && s.store.IsOpen()) s.onDurableWrite();
}

// Callers hold the lock. Every Set and Delete ends here, after its statement ran.
void WriteTrace(std::vector<TraceField> fields) {
    auto& s = GetPrefsState();
    if (s.depth > 0) {
        s.heldTraces.push_back(std::move(fields));
        return;
    }
    Trace::Write(TraceKind::prefs, fields);
    NotifyDurable(s);
}

// Callers hold the lock. Until someone opens a file store, the prefs live in memory, so unit tests
// never touch the player's real saves.
Store& OpenStore() {
    auto& s = GetPrefsState();
    if (!s.store.IsOpen()) {
        std::string error;
        bool damaged = false;
        s.store.Open(":memory:", error, damaged);
        s.directory.clear();
    }
    return s.store;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// SQLite discards a journal that does not belong to a readable database as it opens it, and
// rebuilds the shared-memory index beside it, so both are copied first: if the store turns out
// damaged, the copies go with it as they were.
class JournalKeeper {
public:
    explicit JournalKeeper(const fs::path& file) {
        for (std::size_t i = 0; i < SUFFIXES.size(); ++i) {
            _files[i].journal = file.string() + SUFFIXES[i];
            _files[i].copy = file.string() + SUFFIXES[i] + ".keep";
            std::error_code ec;
            if (fs::exists(_files[i].journal, ec))
                _files[i].kept = fs::copy_file(_files[i].journal, _files[i].copy,
                                               fs::copy_options::overwrite_existing, ec);
        }
    }
    ~JournalKeeper() {
        std::error_code ec;
        for (const Kept& k : _files)
            if (k.kept) fs::remove(k.copy, ec);
    }
    // Puts the journal files as they were before the open beside the moved-aside store.
    void MoveTo(const fs::path& movedStore) {
        for (std::size_t i = 0; i < SUFFIXES.size(); ++i) {
            Kept& k = _files[i];
            if (!k.kept) continue;
            std::error_code ec;
            fs::rename(k.copy, movedStore.string() + SUFFIXES[i], ec);
            k.kept = static_cast<bool>(ec);
        }
    }

private:
    static constexpr std::array<const char*, 2> SUFFIXES = {"-wal", "-shm"};
    struct Kept {
        fs::path journal, copy;
        bool kept = false;
    };
    std::array<Kept, 2> _files;
};

// Moves a damaged store and its journal files aside under one new name; never deletes anything.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path target = base;
    for (int i = 1; fs::exists(target); ++i) target = base + "-" + std::to_string(i);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path journal = file.string() + suffix;
        if (fs::exists(journal, ec)) fs::rename(journal, target.string() + suffix, ec);
    }
    movedTo = target;
    return true;
}

void TraceSet(std::string_view key, TraceValue value) {
    WriteTrace({{"key", TraceValue(key)}, {"value", std::move(value)}});
}

}  // namespace

fs::path PlayerPrefs::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdg && *xdg == '/') return fs::path(xdg) / "spellrunner";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) home = ".";
    return fs::path(home) / ".local" / "share" / "spellrunner";
}

bool PlayerPrefs::Open(const fs::path& directory) {
    auto& s = GetPrefsState();
    std::lock_guard lock(s.mutex);
    ResetStore(s);
    s.directory.clear();

    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        Log::Error("PlayerPrefs: cannot create the save directory " + directory.string() + ": " +
                   ec.message() + "; progress will not be kept");
        OpenStore();
        return false;
    }
    const fs::path file = directory / FILE_NAME;
    std::string error;
    bool damaged = false;
    JournalKeeper journal(file);
    if (!s.store.Open(file.string(), error, damaged)) {
        if (!damaged) {
            Log::Error("PlayerPrefs: cannot open " + file.string() + ": " + error +
                       "; progress will not be kept");
            OpenStore();
            return false;
        }
        fs::path movedTo;
        std::string moveError;
        if (!MoveAside(file, movedTo, moveError)) {
            Log::Error("PlayerPrefs: " + file.string() + " is not a readable save store (" + error +
                       ") and could not be moved aside: " + moveError + "; progress will not be kept");
            OpenStore();
            return false;
        }
        journal.MoveTo(movedTo);
        Log::Warning("PlayerPrefs: " + file.string() + " is not a readable save store (" + error +
                     "); moved it to " + movedTo.filename().string() + " and starting with an empty store");
        if (!s.store.Open(file.string(), error, damaged)) {
            Log::Error("PlayerPrefs: cannot create " + file.string() + ": " + error +
                       "; progress will not be kept");
            OpenStore();
            return false;
        }
    }
    s.directory = directory;
    return true;
}

void PlayerPrefs::OpenInMemory() {
    auto& s = GetPrefsState();
    std::lock_guard lock(s.mutex);
    ResetStore(s);
    OpenStore();
}

void PlayerPrefs::Close() {
    auto& s = GetPrefsState();
    std::lock_guard lock(s.mutex);
    const bool wasFile = !s.directory.empty() && s.store.IsOpen();
    ResetStore(s);
    if (wasFile && s.onDurableWrite) s.onDurableWrite();
    s.directory.clear();
}

void PlayerPrefs::SetOnDurableWrite(std::function<void()> hook) {
    auto& s = GetPrefsState();
    std::lock_guard lock(s.mutex);
    s.onDurableWrite = std::move(hook);
}

fs::path PlayerPrefs::Directory() {
    auto& s = GetPrefsState();
    std::lock_guard lock(s.mutex);
    return s.directory;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(GetPrefsState().mutex);
    int result = defaultValue;
    OpenStore().Read(key, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER) return;
        sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
        result = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
    });
    return result;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(GetPrefsState().mutex);
    OpenStore().Put(key, [value](sqlite3_stmt* stmt, int i) { sqlite3_bind_int64(stmt, i, value); });
    TraceSet(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(GetPrefsState().mutex);
    float result = defaultValue;
    OpenStore().Read(key, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_FLOAT)
            result = static_cast<float>(sqlite3_column_double(stmt, 0));
    });
    return result;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(GetPrefsState().mutex);
    OpenStore().Put(key, [value](sqlite3_stmt* stmt, int i) { sqlite3_bind_double(stmt, i, value); });
    TraceSet(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(GetPrefsState().mutex);
    std::string result(defaultValue);
    OpenStore().Read(key, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    });
    return result;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(GetPrefsState().mutex);
    OpenStore().Put(key, [value](sqlite3_stmt* stmt, int i) {
        sqlite3_bind_text(stmt, i, value.data() ? value.data() : "", static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    });
    TraceSet(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(GetPrefsState().mutex);
    bool found = false;
    OpenStore().Read(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(GetPrefsState().mutex);
    OpenStore().Delete(key);
    WriteTrace({{"key", TraceValue(key)}, {"value", nullptr}, {"deleted", true}});
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(GetPrefsState().mutex);
    OpenStore().DeleteAll();
    WriteTrace({{"key", nullptr}, {"value", nullptr}, {"deleted", true}});
}

PlayerPrefs::Transaction::Transaction() {
    auto& s = GetPrefsState();
    s.mutex.lock();
    if (!OpenStore().Begin()) return;
    _open = true;
    _traceMark = s.heldTraces.size();
    _storeGeneration = s.generation;
    ++s.depth;
}

PlayerPrefs::Transaction::~Transaction() {
    if (_open) Rollback();
    GetPrefsState().mutex.unlock();
}

bool PlayerPrefs::Transaction::Commit() {
    auto& s = GetPrefsState();
    if (!_open) return false;
    _open = false;
    if (_storeGeneration != s.generation) return false;
    if (!s.store.Release()) {
        // The savepoint is still open; undo it so the store is left as it was.
        s.store.RollbackToSavepoint();
        s.heldTraces.resize(_traceMark);
        --s.depth;
        return false;
    }
    if (--s.depth == 0) {
        std::vector<std::vector<TraceField>> lines;
        lines.swap(s.heldTraces);
        for (const auto& fields : lines) Trace::Write(TraceKind::prefs, fields);
        NotifyDurable(s);
    }
    return true;
}

void PlayerPrefs::Transaction::Rollback() {
    auto& s = GetPrefsState();
    _open = false;
    if (_storeGeneration != s.generation) return;
    s.store.RollbackToSavepoint();
    s.heldTraces.resize(_traceMark);
    --s.depth;
}

PlayerPrefs::ConnectionSettings PlayerPrefs::Settings() {
    std::lock_guard lock(GetPrefsState().mutex);
    ConnectionSettings settings;
    OpenStore().Settings(settings.journalMode, settings.synchronous);
    return settings;
}

int PlayerPrefs::TransactionDepth() {
    auto& s = GetPrefsState();
    std::lock_guard lock(s.mutex);
    return s.depth;
}

}  // namespace engine
