// Owns the on-screen word area: builds one slot per character of the announced word, flies
// accepted letters from the letter ball's place on screen into their slot, plays the check
// animation at a gate and sets the player's growth step from the word's length.
#pragma once

#include <string>
#include <vector>

#include "engine/data/PrefabRef.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace BRELLIX {

class WordManager : public Singleton<WordManager> {
public:
    static inline float ScaleFactor = 0.f;
    static constexpr float FLIGHT_SECONDS = 0.5f;

    // Connects to the gates of the level shown now.
    void SubscribeEvents();
    void WordManagerOnWordChanged(const std::string& word);
    // Offers a collected letter; true when it was taken into the word.
    bool AddLetter(char character, engine::Vector3 position);
    void CheckResults();

    void PunchScaleThisLetter(engine::GameObject* flyingLetter, int k, bool wordComplete);
    void PlayAudio(int k, float pitch);
    void ResetToNormal(int k);
    void DisableWordArea();

    const std::string& CorrectWord() const { return _correctWord; }
    const std::vector<engine::Ref<engine::GameObject>>& Letters() const { return _letter; }
    engine::GameObject* WordArea() const { return _wordArea.Get(); }

    static void Reflect(engine::TypeBuilder<WordManager>& t);

private:
    void ChangeWord();
    bool WordIsComplete() const;
    // A letter that was still flying when a new word was announced belongs to the old word: it
    // is removed on arrival without touching the new word's slots.
    void OnLetterArrived(engine::GameObject* flyingLetter, int k, bool wordComplete, int wordGeneration);

    std::string _correctWord;
    engine::PrefabRef _wordText;
    engine::Ref<engine::GameObject> _wordArea;
    engine::Ref<engine::GameObject> _canvas;
    std::vector<engine::Ref<engine::GameObject>> _letter;
    int _wordGeneration = 0;
};

}  // namespace BRELLIX
