// The word area, letter balls and the named sounds, on small fixtures built in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/GameTypes.h"
#include "game/settings/AudioManager.h"
#include "game/words/Ball.h"
#include "game/words/WordManager.h"
#include "tests/game/words/TempAssets.h"


using namespace engine;
using BRELLIX::AudioManager;
using BRELLIX::Ball;
using BRELLIX::WordManager;

namespace {

// The word-slot template and a scene holding a word manager wired to its area.
class WordArea : public gametest::TempAssets {
protected:
    // The slot prefab is written before the scene that names it. The manager gets its area and
    // canvas by id from the same scene file, and one frame runs before a test announces a word.
    void SetUp() override {
        TempAssets::SetUp();
        Write("prefabs/Slot.json", R"({"root": {"name": "Slot", "components": [
            {"type": "RectTransform"}, {"type": "Text"}, {"type": "AudioSource"}]}})");
        ASSERT_TRUE(LoadScene("Words", R"(
            {"id": "canvas", "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": [{"id": "area", "name": "WordArea", "components": [{"type": "RectTransform"}]}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -10], "components": [{"type": "Camera"}]},
            {"name": "WordManager", "components": [{"type": "BRELLIX.WordManager", "fields": {
                "_wordText": {"prefab": "prefabs/Slot.json"}, "_wordArea": {"ref": "area"}, "_canvas": {"ref": "canvas"}}}]})"))
            << Engine::Get().Scenes().LastError();
        _words = WordManager::Instance();
        ASSERT_NE(_words, nullptr);
        _engine->Frame(kDt);
    }

    // Reads the slots in the order of the word's letters, one string for each slot.
    std::vector<std::string> SlotTexts() const {
        std::vector<std::string> out;
        for (auto& slot : _words->Letters()) out.push_back(slot->GetComponent<Text>()->GetText());
        return out;
    }
    Color SlotColor(int k) const {
        return _words->Letters()[static_cast<std::size_t>(k)]->GetComponent<Text>()->Color();
    }

    WordManager* _words = nullptr;
};

// Black marks a slot still waiting for its letter, white one whose letter has landed.
const Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// "BANANA" has an A at 1, 3 and 5, so three are taken, and a fourth is refused just like a Z.
// CorrectWord loses its letters at once, while the slots turn white only when the flying letters
// arrive, which is why the colours are checked after a run of 0.6 s.
TEST_F(WordArea, EachLetterFillsTheLeftmostFreeSlotOfItsKind) {
    _words->WordManagerOnWordChanged("banana");
    EXPECT_EQ(_words->CorrectWord(), "BANANA");
    EXPECT_EQ(SlotTexts(), (std::vector<std::string>{"B", "A", "N", "A", "N", "A"}));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(SlotColor(k), kBlack);
    EXPECT_TRUE(_words->AddLetter('A', {0, 0, 10}));
    EXPECT_TRUE(_words->AddLetter('A', {0, 0, 10}));
    EXPECT_TRUE(_words->AddLetter('A', {0, 0, 10}));
    EXPECT_FALSE(_words->AddLetter('A', {0, 0, 10}));
    EXPECT_FALSE(_words->AddLetter('Z', {0, 0, 10}));
    EXPECT_EQ(_words->CorrectWord(), "B N N ");
    Run(0.6f);  // the letters land
    EXPECT_EQ(SlotColor(1), kWhite);
    EXPECT_EQ(SlotColor(3), kWhite);
    EXPECT_EQ(SlotColor(5), kWhite);
    EXPECT_EQ(SlotColor(0), kBlack);
}

// The space takes a slot of its own at index 3, keeping slot and character indices equal. Its text
// is hidden by zero alpha. The growth step is 0.5 / 8 = 0.0625; counting only the seven letters
// would give about 0.0714.
TEST_F(WordArea, SpacesGetInvisiblePlaceholdersAndCountForTheGrowthStep) {
    _words->WordManagerOnWordChanged("NEW YORK");
    ASSERT_EQ(_words->Letters().size(), 8u);
    EXPECT_EQ(SlotTexts()[3], "0");
    EXPECT_FLOAT_EQ(SlotColor(3).a, 0.f);
    EXPECT_FLOAT_EQ(WordManager::ScaleFactor, 0.0625f);
}

TEST_F(WordArea, TheCompletingLetterLightsWithoutAPunch) {
    _words->WordManagerOnWordChanged("AB");
    _words->AddLetter('A', {0, 0, 10});
    _words->AddLetter('B', {0, 0, 10});
    // The moment matters: both letters must have landed, and slot 0 must still be away from its
    // rest scale. A change to the flight or punch time may need a new value here.
    Run(0.55f);
    auto scaleOf = [this](int k) { return _words->Letters()[static_cast<std::size_t>(k)]->transform()->LocalScale(); };
    EXPECT_EQ(SlotColor(0), kWhite);
    EXPECT_EQ(SlotColor(1), kWhite);
    EXPECT_NE(scaleOf(0), Vector3::One()) << "an earlier letter punches";
    EXPECT_EQ(scaleOf(1), Vector3::One()) << "the last one only turns white";
}

// The old W was bound for index 3, but the new word has only slots 0 and 1, so an arrival that
// still used that index would reach past the end. One second is longer than a flight takes.
TEST_F(WordArea, AFlyingLetterOfAReplacedWordNeverTouchesTheNewSlots) {
    _words->WordManagerOnWordChanged("XYZW");
    _words->AddLetter('W', {0, 0, 10});  // flies to slot 3
    _words->WordManagerOnWordChanged("AB");  // slot 3 no longer exists
    Run(1.f);
    EXPECT_EQ(SlotColor(0), kBlack);
    EXPECT_EQ(SlotColor(1), kBlack);
    int flying = 0;
    // Counts direct children of the canvas only. The word's own slots hang under WordArea and are
    // not included, so a "Slot" found here is a letter in flight.
    for (auto* t : GameObject::Find("Canvas")->transform()->Children()) flying += t->gameObject()->Name() == "Slot";
    EXPECT_EQ(flying, 0) << "the flying letter is removed";
}

// Each slot's pitch is 0.125 above the one before, from 1.125 to 1.5. These values are exact in a
// float, so the vectors can be compared for equality.
TEST_F(WordArea, CheckSwellsSlotsInTurnWithRisingPitchAndHidesTheArea) {
    _words->WordManagerOnWordChanged("GAME");
    _words->CheckResults();
    std::vector<float> pitches;
    auto pitchOf = [this](int k) {
        return _words->Letters()[static_cast<std::size_t>(k)]->GetComponent<AudioSource>()->Pitch();
    };
    Run(1.f);
    for (int k = 0; k < 4; ++k) pitches.push_back(pitchOf(k));
    EXPECT_EQ(pitches, (std::vector<float>{1.125f, 1.25f, 1.375f, 1.5f}));
    EXPECT_TRUE(_words->WordArea()->ActiveSelf());
    // Brings the total to about 1.15 s, just past the hide at 1.1 s; the check before it, at 1 s,
    // still found the area shown.
    Run(0.15f);
    EXPECT_FALSE(_words->WordArea()->ActiveSelf()) << "hidden 1.1 s after the check began";
    EXPECT_EQ(_words->CorrectWord(), "GAME") << "the check compares nothing";
}

TEST_F(WordArea, AnAnnouncementCancelsAPendingHide) {
    _words->WordManagerOnWordChanged("GO");
    _words->CheckResults();
    // Stops just before the hide due at 1.1 s. The following half second runs well past that
    // point, so a hide left pending would switch off the area under the new word.
    Run(1.05f);
    _words->WordManagerOnWordChanged("NEXT");
    Run(0.5f);
    EXPECT_TRUE(_words->WordArea()->ActiveSelf());
    EXPECT_EQ(_words->Letters().size(), 4u);
}

}  // namespace
