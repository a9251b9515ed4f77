// A one-line text field: its text, shown through a Text child (masked for passwords), a
// placeholder shown while it is empty, focus by click, typed characters while focused, and the
// end-of-edit calls when the player leaves the field or submits it.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/data/CallbackList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {


enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

class InputField : public Selectable, public PointerClickHandler {
public:
    const std::string& Text() const { return _text; }
    // Sets the text (cut to the character limit) and raises OnValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int n) { _characterLimit = n < 0 ? 0 : n; }
    engine::ContentType GetContentType() const { return _contentType; }
    void SetContentType(engine::ContentType t) { _contentType = t; }
    engine::Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(engine::Text* t);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* g) { _placeholder.Reset(g); }

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit: runs the end-of-edit calls with the current text.
    void DeactivateInputField();
    // Keyboard input while focused: characters the content type accepts, and backspace.
    void AppendText(const std::string& typed);
    void Backspace();

    engine::Event<const std::string&> OnValueChanged;
    engine::Event<const std::string&> OnEndEdit;
    CallbackList& OnEndEditCalls() { return _onEndEdit; }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override { UpdateLabel(); }
    void OnDisable() override;

private:
    friend class UiTypes;
    bool Accepts(char c, std::size_t at) const;
    void UpdateLabel();

    std::string _text;
    int _characterLimit = 0;
    engine::ContentType _contentType = engine::ContentType::Standard;
    Ref<engine::Text> _textComponent;
    Ref<Graphic> _placeholder;
    CallbackList _onEndEdit;
    bool _focused = false;
};

}  // namespace engine
