// Where the asset files live and how asset-relative paths in data files become real files.
// The root is the compiled-in source tree's assets/ unless SPELL_ASSETS or SetAssetRoot says otherwise.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

const std::filesystem::path& AssetRoot();
void SetAssetRoot(std::filesystem::path root);

// The file an asset-relative path ("prefabs/WordSlot.json") names. Data files are not allowed to
// reach outside the asset root: absolute paths and paths climbing above it give nullopt.
std::optional<std::filesystem::path> AssetPath(std::string_view relative);

// How error messages name a file: relative to the root's parent ("assets/levels/Level2.json")
// when it lies under the root, otherwise as given.
std::string DisplayPath(const std::filesystem::path& file);

// The asset-relative form of a file under the root ("scenes/Game.json"); empty when outside.
std::string RelativeAssetPath(const std::filesystem::path& file);

}  // namespace engine
