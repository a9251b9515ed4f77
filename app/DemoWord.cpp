/*
 * Keeps _filled exactly as long as _word, with '_' marking a free slot, so one index serves both
 * and a repeated letter fills one slot per offer.
 */
#include "app/DemoWord.h"

namespace app {

void DemoWord::SetWord(std::string word) {
    _word = std::move(word);
    _filled.assign(_word.size(), '_');
    ShowSlots();
}

void DemoWord::ShowSlots() {
    if (_label) _label->SetText(_filled);
}

bool DemoWord::Offer(char letter) {
    for (std::size_t i = 0; i < _word.size(); ++i) {
        if (_word[i] != letter || _filled[i] != '_') continue;
        _filled[i] = letter;
        ShowSlots();
        return true;
    }
    return false;
}

}  // namespace app
