// The word banner's letter boxes: the state each letter colour shows, and a box that follows its
// letter as the word manager recolours it.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WordSlotBox.h"
#include "tests/game/ui/UiWorld.h"

namespace {

using BRELLIX::WordSlotBox;
using State = WordSlotBox::State;

// Checks how a letter's colour picks its box's state, first through StateOf alone and then on a
// live slot. Alpha comes before brightness: a fully transparent letter is a gap whether it is
// black or white. Among opaque letters the dark ones are missing and the light ones collected, and
// the greys 0.3 and 0.9 show that the colour need not be pure.
TEST(WordSlotBoxState, EachLetterColourShowsItsState) {
    const struct {
        engine::Color letter;
        State state;
    } cases[] = {
        {{0.f, 0.f, 0.f, 1.f}, State::Missing},    {{1.f, 1.f, 1.f, 1.f}, State::Collected},
        {{0.f, 0.f, 0.f, 0.f}, State::Gap},        {{1.f, 1.f, 1.f, 0.f}, State::Gap},
        {{0.3f, 0.3f, 0.3f, 1.f}, State::Missing}, {{0.9f, 0.9f, 0.9f, 1.f}, State::Collected},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordSlotBox::StateOf(c.letter), c.state) << c.letter.r << "," << c.letter.a;
}

class WordSlotBoxOnCanvas : public uitest::UiWorld {};

// The box's Image and the letter's Text sit on the same object. A frame is stepped after each
// recolouring, which gives the box its chance to follow.
TEST_F(WordSlotBoxOnCanvas, TheBoxFollowsItsLetter) {
    engine::GameObject* slot = Make("WordSlot");
    auto* box = slot->AddComponent<engine::Image>();
    auto* letter = slot->AddComponent<engine::Text>();
    Add<WordSlotBox>(slot, R"({"_missing": "#F1F3F5", "_collected": "#2FB344"})");
    Wake();
    // Green is enough to tell the two box colours apart: it is the middle pair of each hex value,
    // 0xF3 / 255 = 0.953 for missing and 0xB3 / 255 = 0.702 for collected.
    const struct {
        engine::Color letter;
        float boxAlpha;
        float boxGreen;
    } steps[] = {{{0.f, 0.f, 0.f, 1.f}, 1.f, 0xF3 / 255.f},
                 {{1.f, 1.f, 1.f, 1.f}, 1.f, 0xB3 / 255.f},
                 {{0.f, 0.f, 0.f, 0.f}, 0.f, 0.f}};
    for (const auto& s : steps) {
        letter->SetColor(s.letter);
        Frame();
        EXPECT_NEAR(box->Color().a, s.boxAlpha, 1e-3f);
        // A gap's box is fully transparent, so its colour does not show and is left unchecked.
        if (s.boxAlpha > 0.f) {
            EXPECT_NEAR(box->Color().g, s.boxGreen, 1e-3f);
        }
    }
}

}  // namespace
