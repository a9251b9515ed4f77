/*
 * Holds the asset root and converts between asset-relative paths and real files. The checks work
 * on the text of the paths after normalising them, without asking the file system, so the files
 * need not exist and symbolic links are not resolved.
 */
#include "engine/data/AssetRoot.h"

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path& Root() {
    // Runs once, on first use; later changes to the variable have no effect. An empty variable
    // counts as unset.
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("SPELL_ASSETS"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(SPELL_DEFAULT_ASSET_ROOT);
    }();
    return root;
}

// Lexically normal, without a trailing separator, so prefix tests compare like with like.
std::filesystem::path Clean(const std::filesystem::path& p) {
    auto n = p.lexically_normal();
    // A path such as "assets/" has an empty file name; its parent path is "assets".
    if (!n.empty() && !n.has_filename()) n = n.parent_path();
    return n;
}
}  // namespace

const std::filesystem::path& AssetRoot() { return Root(); }

void SetAssetRoot(std::filesystem::path root) { Root() = Clean(std::filesystem::absolute(root)); }

std::optional<std::filesystem::path> AssetPath(std::string_view relative) {
    std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    rel = rel.lexically_normal();
    // Normalising moves any climb above the root to the front: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b".
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return AssetRoot() / rel;
}

std::string RelativeAssetPath(const std::filesystem::path& file) {
    auto root = Clean(std::filesystem::absolute(AssetRoot()));
    auto rel = Clean(std::filesystem::absolute(file)).lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel.generic_string();
}

std::string DisplayPath(const std::filesystem::path& file) {
    std::string rel = RelativeAssetPath(file);
    if (rel.empty()) return file.generic_string();
    auto rootName = Clean(std::filesystem::absolute(AssetRoot())).filename().generic_string();
    return rootName.empty() ? rel : rootName + "/" + rel;
}

}  // namespace engine
