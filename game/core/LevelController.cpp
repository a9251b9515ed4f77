#include "game/core/LevelController.h"

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/util/Extentions.h"
#include "game/words/WordManager.h"

namespace BRELLIX {

void LevelController::OnAwake() {
    _levelIndex = engine::PlayerPrefs::GetInt(PlayerPrefsKey::LEVEL_INDEX, 0);
    // An index from a build with more levels, or typed out of range, would show no level at all:
    // such a play starts again from the first level.
    if (!_allLevels.empty() && (_levelIndex < 0 || _levelIndex >= LevelCount())) {
        engine::Log::Warning("LevelIndex " + std::to_string(_levelIndex) + " is outside 0.." +
                             std::to_string(LevelCount() - 1) + "; playing level " +
                             std::to_string(REPEAT_LEVEL_INDEX) + " instead");
        _levelIndex = REPEAT_LEVEL_INDEX;
        SaveIndex();
    }
    for (auto& level : _allLevels) Extentions::Hide(level);
    if (!_allLevels.empty()) Extentions::Show(_allLevels[static_cast<std::size_t>(_levelIndex)]);
    // After the level is shown, so only its gates are found.
    if (auto* words = WordManager::Instance()) words->SubscribeEvents();
}

void LevelController::NextLevel() {
    ++_levelIndex;
    if (_levelIndex == LevelCount()) _levelIndex = REPEAT_LEVEL_INDEX;
    SaveIndex();
}

std::optional<int> LevelController::ParseLevel(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but not a plus; a plus is dropped only when a digit follows, so "+-3"
    // stays refused.
    if (text.size() > 1 && text.front() == '+' && std::isdigit(static_cast<unsigned char>(text[1])))
        text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void LevelController::LoadLevel() {
    if (!_input) return;
    auto typed = ParseLevel(_input->Text());
    if (!typed) return;
    if (*typed < 0 || *typed >= LevelCount()) {
        engine::Log::Warning("There is no level " + std::to_string(*typed) + "; levels are 0.." +
                             std::to_string(LevelCount() - 1));
        return;
    }
    _levelIndex = *typed;
    SaveIndex();
    if (auto* manager = LevelManager::Instance()) manager->RestartLevel();
}

void LevelController::SaveIndex() {
    engine::PlayerPrefs::SetInt(PlayerPrefsKey::LEVEL_INDEX, _levelIndex);
}

void LevelController::Reflect(engine::TypeBuilder<LevelController>& t) {
    t.Field("_dontDestroyOnLoad", &LevelController::_dontDestroyOnLoad)
        .Field("_allLevels", &LevelController::_allLevels)
        .Field("_input", &LevelController::_input)
        .Method("NextLevel", &LevelController::NextLevel)
        .Method("LoadLevel", &LevelController::LoadLevel);
}

}  // namespace BRELLIX
