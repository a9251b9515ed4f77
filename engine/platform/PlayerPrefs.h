// The game's persistent key-value store: typed entries in one SQLite file in the save directory.
// Every Set is durable when it returns, or, inside a transaction, when the outermost transaction
// commits; a damaged file is moved aside and the game starts empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // $XDG_DATA_HOME/spellrunner, else ~/.local/share/spellrunner.
    static std::filesystem::path DefaultDirectory();

    // Opens (creating when needed) the store in `directory`. A file that is not a readable save
    // store is renamed to prefs.sqlite3.corrupt-<UTC time> and an empty store is created. Returns
    // false only when no file store could be had; the store then lives in memory.
    static bool Open(const std::filesystem::path& directory);
    // A fresh store that lives in memory only; also what is used until Open is called.
    static void OpenInMemory();
    static void Close();
    // The directory of the open file store; empty when the store is in memory.
    static std::filesystem::path Directory();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Kept for callers written against phone stores; every Set is already on disk.
    static void Save() {}

    // Called after each write that reached a file store: a Set or Delete outside any transaction, the
    // outermost Commit that succeeded, and the close of a file store (its journal merges into it).
    // Never for an in-memory store, an inner commit or a rollback. The browser build copies the save
    // folder to the browser's lasting storage there. Runs with the store's lock held; empty: none.
    static void SetOnDurableWrite(std::function<void()> hook);

    // Groups the writes made while it lives so that the save file holds all of them or none of
    // them, whatever moment the process dies at. Commit() makes them durable together; leaving the
    // scope without Commit (an early return, an exception) rolls them back. Transactions nest: an
    // inner one commits into the outer one and rolls back only its own writes; only the outermost
    // commit reaches the disk. Reads inside see the writes made so far. Calls from other threads
    // wait until the outermost transaction ends. The trace's prefs lines of the writes are written
    // at the outermost commit, in write order, and never for writes that were rolled back.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // True when the writes are now durable (outermost) or part of the outer transaction; false
        // when the store refused them, which rolls them back and logs the reason.
        bool Commit();

    private:
        void Rollback();

        bool _open = false;
        std::size_t _traceMark = 0;
        std::uint64_t _storeGeneration = 0;
    };

    // Runs `fn` inside a transaction and commits it; if `fn` throws, its writes are rolled back
    // and the exception goes on. Returns what Commit returned.
    template <class F>
    static bool Batch(F&& fn) {
        Transaction transaction;
        fn();
        return transaction.Commit();
    }
    // How the open store's connection runs, read back from SQLite: "wal" and 2 (FULL) for a file
    // store, so a commit is on disk when it returns.
    struct ConnectionSettings {
        std::string journalMode;
        int synchronous = -1;
    };
    static ConnectionSettings Settings();

    // Depth of the transactions open on the store (0 outside any).
    static int TransactionDepth();
};

}  // namespace engine
