// Scene-data names of the UI types. Fields are named by their properties ("anchorMin",
// "fillAmount", "onClick"), so UI files read like the editor fields they stand for.
#include "engine/ui/Register.h"

#include "engine/data/CallbackList.h"
#include "engine/data/Registry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

class UiTypes {
public:
    static void Enums();
    static void Records();
    static void Components();

private:
    template <class T, class B>
    static void GraphicFields(B& t) {
        t.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
    }
    template <class B>
    static void SelectableFields(B& t) {
        t.Field("interactable", &Selectable::_interactable)
            .Field("transition", &Selectable::_transition)
            .Field("colors", &Selectable::_colors)
            .Field("navigation", &Selectable::_navigation)
            .Field("targetGraphic", &Selectable::_targetGraphic);
    }
    template <class T>
    static void RowOrColumn(const char* name) {
        Registry::Add<T>(name)
            .Field("padding", &LayoutGroup::_padding)
            .Field("childAlignment", &LayoutGroup::_childAlignment)
            .Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight)
            .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
            .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight)
            .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::_reverseArrangement);
    }
};

void UiTypes::Enums() {
    Registry::AddEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}});
    Registry::AddEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    Registry::AddEnum<ScreenMatchMode>("ScreenMatchMode",
                                       {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    Registry::AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                 {"UpperCenter", 1},
                                                 {"UpperRight", 2},
                                                 {"MiddleLeft", 3},
                                                 {"MiddleCenter", 4},
                                                 {"MiddleRight", 5},
                                                 {"LowerLeft", 6},
                                                 {"LowerCenter", 7},
                                                 {"LowerRight", 8}});
    Registry::AddEnum<FontStyle>("FontStyle",
                                 {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    Registry::AddEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    Registry::AddEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    Registry::AddEnum<ImageType>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    Registry::AddEnum<FillMethod>(
        "FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    Registry::AddEnum<Transition>("Transition",
                                  {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}});
    Registry::AddEnum<NavigationMode>(
        "NavigationMode",
        {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}, {"Explicit", 4}});
    Registry::AddEnum<SliderDirection>(
        "SliderDirection", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    Registry::AddEnum<MovementType>("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    Registry::AddEnum<ContentType>(
        "ContentType",
        {{"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2}, {"Alphanumeric", 3}, {"Password", 4}});
    Registry::AddEnum<GridCorner>("GridCorner",
                                  {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    Registry::AddEnum<GridAxis>("GridAxis", {{"Horizontal", 0}, {"Vertical", 1}});
    Registry::AddEnum<GridConstraint>("GridConstraint",
                                      {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    Registry::AddEnum<FitMode>("FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    Registry::AddEnum<EventTriggerType>("EventTriggerType",
                                        {{"PointerDown", 0}, {"PointerUp", 1}, {"PointerClick", 2}});
    Registry::AddEnum<CurveInterpolation>("CurveInterpolation",
                                          {{"Linear", 0}, {"Constant", 1}, {"Smooth", 2}});
    Registry::AddEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 1}});
    Registry::AddEnum<JoystickAxes>("JoystickAxes", {{"Both", 0}, {"Horizontal", 1}, {"Vertical", 2}});
    Registry::AddEnum<JoystickMode>("JoystickMode", {{"Fixed", 0}, {"Floating", 1}});
}

void UiTypes::Records() {
    Registry::AddRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    Registry::AddRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    Registry::AddRecord<Navigation>("Navigation")
        .Field("mode", &Navigation::mode)
        .Field("wrapAround", &Navigation::wrapAround);
    Registry::AddRecord<EventTriggerEntry>("EventTriggerEntry")
        .Field("eventID", &EventTriggerEntry::eventID)
        .Field("callback", &EventTriggerEntry::callback);
    Registry::AddRecord<Keyframe>("Keyframe").Field("time", &Keyframe::time).Field("value", &Keyframe::value);
    Registry::AddRecord<AnimationCurve>("AnimationCurve")
        .Field("path", &AnimationCurve::path)
        .Field("property", &AnimationCurve::property)
        .Field("keys", &AnimationCurve::keys)
        .Field("interpolation", &AnimationCurve::interpolation);
    Registry::AddRecord<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("boolParameter", &AnimationEvent::boolParameter);
    Registry::AddRecord<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("next", &AnimatorState::next);
    Registry::AddRecord<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("to", &AnimatorTransition::to);
    // Clips are assets: assets/resources/<path>.json {"type": "AnimationClip", "fields": {...}}.
    Registry::AddAsset<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::_length)
        .Field("loop", &AnimationClip::_loop)
        .Field("curves", &AnimationClip::_curves)
        .Field("events", &AnimationClip::_events);
}

void UiTypes::Components() {
    Registry::Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition);
    Registry::Add<Canvas>("Canvas")
        .Field("renderMode", &Canvas::_renderMode)
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("scaleFactor", &Canvas::_scaleFactor);
    Registry::Add<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::_scaleMode)
        .Field("referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::_matchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::_match)
        .Field("scaleFactor", &CanvasScaler::_scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::_referencePixelsPerUnit);
    Registry::Add<GraphicRaycaster>("GraphicRaycaster");
    Registry::Add<RectMask2D>("RectMask2D");
    Registry::Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

    Registry::Add<Graphic>("Graphic").NotAddable();
    auto text = Registry::Add<Text>("Text");
    GraphicFields<Text>(text);
    text.Field("text", &Text::_text)
        .Field("font", &Text::_font)
        .Field("fontSize", &Text::_fontSize)
        .Field("fontStyle", &Text::_fontStyle)
        .Field("alignment", &Text::_alignment)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Field("resizeTextForBestFit", &Text::_bestFit)
        .Field("resizeTextMinSize", &Text::_minSize)
        .Field("resizeTextMaxSize", &Text::_maxSize)
        .Field("horizontalOverflow", &Text::_horizontalOverflow)
        .Field("verticalOverflow", &Text::_verticalOverflow)
        .Method("SetText", &Text::SetText);
    auto image = Registry::Add<Image>("Image");
    GraphicFields<Image>(image);
    image.Field("sprite", &Image::_sprite)
        .Field("type", &Image::_type)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillClockwise", &Image::_fillClockwise)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount);

    Registry::Add<Selectable>("Selectable").NotAddable();
    auto button = Registry::Add<Button>("Button");
    SelectableFields(button);
    button.Field("onClick", &Button::_onClick)
        .Field("isDefault", &Button::_isDefault)
        .Method("Press", &Button::Press)
        .Method("SetInteractable", &Button::SetInteractable);
    auto slider = Registry::Add<Slider>("Slider");
    SelectableFields(slider);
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

    Registry::Add<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("minWidth", &LayoutElement::_minWidth)
        .Field("minHeight", &LayoutElement::_minHeight)
        .Field("preferredWidth", &LayoutElement::_preferredWidth)
        .Field("preferredHeight", &LayoutElement::_preferredHeight)
        .Field("flexibleWidth", &LayoutElement::_flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::_flexibleHeight);
    Registry::Add<LayoutGroup>("LayoutGroup").NotAddable();
    RowOrColumn<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RowOrColumn<VerticalLayoutGroup>("VerticalLayoutGroup");
    Registry::Add<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &LayoutGroup::_padding)
        .Field("childAlignment", &LayoutGroup::_childAlignment)
        .Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("startCorner", &GridLayoutGroup::_startCorner)
        .Field("startAxis", &GridLayoutGroup::_startAxis)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount);
    Registry::Add<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::_horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::_verticalFit);

    Registry::Add<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::_pixelDragThreshold);
    Registry::Add<StandaloneInputModule>("StandaloneInputModule");
    Registry::Add<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::_triggers);
    Registry::Add<Animator>("Animator")
        .Field("states", &Animator::_states)
        .Field("transitions", &Animator::_transitions)
        .Field("defaultState", &Animator::_defaultState)
        .Field("updateMode", &Animator::_updateMode)
        .Field("speed", &Animator::_speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
    Registry::Add<VirtualJoystick>("VirtualJoystick")
        .Field("horizontalAxisName", &VirtualJoystick::_horizontalAxis)
        .Field("verticalAxisName", &VirtualJoystick::_verticalAxis)
        .Field("axes", &VirtualJoystick::_axes)
        .Field("mode", &VirtualJoystick::_mode)
        .Field("deadZone", &VirtualJoystick::_deadZone)
        .Field("handleRange", &VirtualJoystick::_handleRange)
        .Field("background", &VirtualJoystick::_background)
        .Field("handle", &VirtualJoystick::_handle)
        .Field("hideWhenReleased", &VirtualJoystick::_hideWhenReleased);
}

void RegisterUiTypes() {
    UiTypes::Enums();
    UiTypes::Records();
    UiTypes::Components();
}

}  // namespace engine
