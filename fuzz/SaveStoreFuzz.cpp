// Fuzzes the save store's reading of its own file: any bytes as prefs.sqlite3 must either open as a
// store whose values read back as their types, or be moved aside for an empty store. Every stored key
// is read through each getter, then one is written and deleted, as a player's first frames would.
//
// Seeds come from the store itself: run with SPELL_FUZZ_WRITE_SEEDS=<dir> to write a few store files
// there (every value type, an empty store) and exit.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

// The keys of the prefs table as stored (at most 64), read past the store's own API.
std::vector<std::string> StoredKeys(const fs::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs LIMIT 64", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                if (text) keys.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return keys;
}

void WriteSeeds(const fs::path& out) {
    fs::create_directories(out);
    const fs::path work = g_dir / "seed";
    for (int variant = 0; variant < 3; ++variant) {
        fs::remove_all(work);
        engine::PlayerPrefs::Open(work);
        if (variant >= 1) {
            engine::PlayerPrefs::SetInt("Coins", 1250);
            engine::PlayerPrefs::SetFloat("MusicVolume", 0.75f);
            engine::PlayerPrefs::SetString("LastLevel", "level_12");
        }
        if (variant == 2) {
            for (int i = 0; i < 40; ++i)
                engine::PlayerPrefs::SetString("ENC-key" + std::to_string(i), "2abc+/=");
            engine::PlayerPrefs::DeleteKey("Coins");
        }
        engine::PlayerPrefs::Close();
        fs::copy_file(work / engine::PlayerPrefs::FILE_NAME,
                      out / ("store-" + std::to_string(variant) + ".sqlite3"),
                      fs::copy_options::overwrite_existing);
    }
    fs::remove_all(work);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = fs::temp_directory_path() / ("spell_fuzz_store_" + std::to_string(::getpid()));
    fs::create_directories(g_dir);
    // A damaged file is expected on almost every run: its warning would drown the fuzzer's output.
    engine::Log::SetStderrEnabled(false);
    if (const char* seeds = std::getenv("SPELL_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(seeds);
        fs::remove_all(g_dir);
        std::exit(0);
    }
    std::atexit([] { fs::remove_all(g_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = g_dir / "store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / engine::PlayerPrefs::FILE_NAME;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::PlayerPrefs::Open(dir);
    for (const std::string& key : StoredKeys(file)) {
        (void)engine::PlayerPrefs::HasKey(key);
        (void)engine::PlayerPrefs::GetInt(key, 7);
        (void)engine::PlayerPrefs::GetFloat(key, 7.f);
        (void)engine::PlayerPrefs::GetString(key, "seven");
    }
    // A damaged file that still opens may refuse the write (the store logs it): exercised, not judged.
    engine::PlayerPrefs::SetInt("Coins", 3);
    (void)engine::PlayerPrefs::GetInt("Coins", 0);
    engine::PlayerPrefs::DeleteKey("Coins");
    engine::PlayerPrefs::Close();
    return 0;
}
