#include "app/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/AssetRoot.h"

namespace app {

namespace fs = std::filesystem;

std::vector<std::string> CheckAssets() {
    std::vector<std::string> problems;
    const fs::path& root = engine::AssetRoot();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        problems.push_back(root.string() + ": the asset folder does not exist");
        return problems;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    // Every data file must at least be JSON; the loader's own checks (types, fields, references)
    // join here through engine::ValidateAssets once the data module provides it.
    for (const fs::path& file : files) {
        std::ifstream in(file);
        try {
            nlohmann::json parsed = nlohmann::json::parse(in);
            (void)parsed;
        } catch (const nlohmann::json::parse_error& e) {
            problems.push_back(engine::DisplayPath(file) + ": " + e.what());
        }
    }
    return problems;
}

}  // namespace app
