// Names of the saved values every part of the game shares.
#pragma once

namespace BRELLIX {

struct PlayerPrefsKey {
    static constexpr const char* GAMEPLAY_COUNT = "GameplayCount";
    static constexpr const char* LEVEL_INDEX = "LevelIndex";
    static constexpr const char* COINS = "Coins";
    static constexpr const char* SHAPE_INDEX = "ShapeIndex";
    static constexpr const char* AVAILABLE_SHAPES = "AvailableShapes";
};

}  // namespace BRELLIX
