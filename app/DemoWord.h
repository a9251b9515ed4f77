// The demo's target word: slots that fill as the ball collects the letters the word still needs.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace app {

class DemoWord : public engine::Behaviour {
public:
    // The label that shows the slots; optional.
    void SetLabel(engine::Text* label) { _label = label; }
    void SetWord(std::string word);
    const std::string& Word() const { return _word; }
    // Fills the leftmost free slot holding `letter`; false when the word does not need it.
    bool Offer(char letter);
    bool IsComplete() const { return _filled.find('_') == std::string::npos; }
    std::string DumpSummary() const override { return _filled; }

private:
    void ShowSlots();

    std::string _word;
    std::string _filled;
    engine::Ref<engine::Text> _label;
};

}  // namespace app
