// The demo's target word: slots that fill as the ball collects the letters the word still needs.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace app {

class DemoWord : public engine::Behaviour {
public:
    void SetWord(std::string word);
    const std::string& Word() const { return _word; }
    // Fills the leftmost free slot holding `letter`; false when the word does not need it.
    bool Offer(char letter);
    bool IsComplete() const { return _filled.find('_') == std::string::npos; }
    std::string DumpSummary() const override { return _filled; }

private:
    std::string _word;
    std::string _filled;
};

}  // namespace app
