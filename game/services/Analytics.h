// Starts the three analytics services when the game launches and reports level progression.
// Lives on an object kept across scene loads; only the first instance stays.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Analytics : public engine::Behaviour {
public:
    static inline engine::Ref<Analytics> instance;
    std::string AdjustToken;

    void Awake() override;
    void Start() override;

    void LogLevelStartedEvent(int levelNo);
    void LogLevelCompleteEvent(int levelNo);
    void LogLevelFailedEvent(int levelNo);
    void LogRewardADCompleteEvent(const std::string& adType);

    void FacebookInit();
    void InitCallback();
    void OnHideGame(bool isGameShown);
    void InitAdjust(const std::string& adjustAppToken);

    static void Reflect(engine::TypeBuilder<Analytics>& t);
};
