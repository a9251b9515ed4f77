/*
 * Holds the text of an input field and keeps its label and placeholder in step with it. Typing and
 * backspace edit a copy and pass it to SetText, which stores it, refreshes the label and raises
 * the change event. Activation gives the field focus, and deactivation takes it away and reports
 * the final text.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::SetTextWithoutNotify(std::string text) {
    if (_characterLimit > 0 && text.size() > static_cast<std::size_t>(_characterLimit))
        text.resize(static_cast<std::size_t>(_characterLimit));
    _text = std::move(text);
    UpdateLabel();
}

void InputField::SetText(std::string text) {
    std::string before = _text;
    SetTextWithoutNotify(std::move(text));
    // Compares after the cut: with a limit of 3, setting "abcd" over "abc" raises nothing.
    if (_text != before) OnValueChanged.Raise(_text);
}

void InputField::SetTextComponent(engine::Text* t) {
    _textComponent.Reset(t);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (engine::Text* label = _textComponent.Get())
        label->SetText(_contentType == engine::ContentType::Password ? std::string(_text.size(), '*') : _text);
    if (Graphic* ph = _placeholder.Get(); ph && ph->gameObject() != gameObject())
        ph->SetEnabled(_text.empty());
}

// `at` is the index the character would take, so a minus sign is accepted only as the first one.
bool InputField::Accepts(char c, std::size_t at) const {
    auto u = static_cast<unsigned char>(c);
    switch (_contentType) {
        case engine::ContentType::IntegerNumber:
            return std::isdigit(u) || (c == '-' && at == 0);
        case engine::ContentType::DecimalNumber:
            return std::isdigit(u) || c == '.' || (c == '-' && at == 0);
        case engine::ContentType::Alphanumeric:
            return std::isalnum(u) != 0;
        default:
            return c != '\n' && c != '\r';
    }
}

void InputField::AppendText(const std::string& typed) {
    if (!_focused || !IsInteractable()) return;
    std::string t = _text;
    for (char c : typed) {
        if (_characterLimit > 0 && t.size() >= static_cast<std::size_t>(_characterLimit)) break;
        if (Accepts(c, t.size())) t.push_back(c);
    }
    SetText(std::move(t));
}

void InputField::Backspace() {
    if (!_focused || _text.empty()) return;
    std::string t = _text;
    // Drop a whole UTF-8 sequence, not one byte of it.
    while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
    // The loop stops at a lead byte or a plain ASCII character: of C3 A9 it removes A9, and this
    // removes C3.
    if (!t.empty()) t.pop_back();
    SetText(std::move(t));
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _focused = true;
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the calls run, so a handler that deactivates the field again returns at once.
    _focused = false;
    // The copy keeps the event's text unchanged even if one of the calls edits the field.
    std::string text = _text;
    _onEndEdit.Invoke();
    OnEndEdit.Raise(text);
    // Leaves the selection alone if it has already moved to another object.
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine
