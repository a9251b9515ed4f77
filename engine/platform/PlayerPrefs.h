// The game's persistent key-value store: typed entries in one SQLite file in the save directory.
// Every Set is durable when it returns; a damaged file is moved aside and the game starts empty.
#pragma once

#include <filesystem>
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
};

}  // namespace engine
