// Scene-data names of the UI buttons, sliders, input fields and scroll views.
#include "engine/ui/UiTypes.h"

#include "engine/data/CallbackList.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

// Registers the interactive UI components under their scene-data names, with the fields data may
// set and the methods callable by name. Controls derived from Selectable first receive the shared
// fields through SelectableFields and then add their own to the same registration. Fields are
// bound to the members themselves, while the Set methods go through the class's own logic.
void UiTypes::SelectableComponents() {
    // Selectable has a protected constructor and serves as a base, so it gets a name but cannot be
    // added to an object by itself.
    Registry::Add<Selectable>("Selectable").NotAddable();
    auto button = Registry::Add<Button>("Button");
    SelectableFields(button);
    button.Field("onClick", &Button::_onClick)
        .Field("isDefault", &Button::_isDefault)
        .Method("Press", &Button::Press)
        .Method("SetInteractable", &Button::SetInteractable);
    auto slider = Registry::Add<Slider>("Slider");
    SelectableFields(slider);
    // Binding _value directly bypasses SetValue, so no clamping or event happens here.
    // Slider::Value clamps on reading: a stored 12 in a range of 0 to 10 reads as 10.
    slider.Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("direction", &Slider::_direction)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Method("SetValue", &Slider::SetValue);
    auto field = Registry::Add<InputField>("InputField");
    SelectableFields(field);
    field.Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("contentType", &InputField::_contentType)
        .Field("textComponent", &InputField::_textComponent)
        .Field("placeholder", &InputField::_placeholder)
        .Field("onEndEdit", &InputField::_onEndEdit)
        .Method("SetText", &InputField::SetText);
    // ScrollRect derives from Behaviour, not Selectable, so the shared fields do not apply.
    Registry::Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::_content)
        .Field("viewport", &ScrollRect::_viewport)
        .Field("horizontal", &ScrollRect::_horizontal)
        .Field("vertical", &ScrollRect::_vertical)
        .Field("movementType", &ScrollRect::_movementType)
        .Field("inertia", &ScrollRect::_inertia)
        .Field("scrollSensitivity", &ScrollRect::_scrollSensitivity)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

}  // namespace engine
