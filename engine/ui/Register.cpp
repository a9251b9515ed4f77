// Scene-data names of the UI types. Fields are named by their properties ("anchorMin",
// "fillAmount", "onClick"), so UI files read like the editor fields they stand for. The components
// are registered group by group in the Register*.cpp files beside this one.
#include "engine/ui/Register.h"

#include "engine/data/CallbackList.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

// Gives the UI enumerations their scene-data words and runs all UI registration groups from one
// call. Each AddEnum pairs a word with a number written out by hand, so the number has to be kept
// equal to the C++ enumerator it stands for, and changing a word breaks scene data that already
// uses it. RegisterUiTypes is the entry point: it fills the shared Registry through static members
// of UiTypes, enumerations and records before the component groups.
void UiTypes::Enums() {
    Registry::AddEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}});
    Registry::AddEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    Registry::AddEnum<ScreenMatchMode>("ScreenMatchMode",
                                       {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    // Numbered row by row, so a value is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5. An anchor
    // inserted in the middle would shift every later one and break that arithmetic.
    Registry::AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                 {"UpperCenter", 1},
                                                 {"UpperRight", 2},
                                                 {"MiddleLeft", 3},
                                                 {"MiddleCenter", 4},
                                                 {"MiddleRight", 5},
                                                 {"LowerLeft", 6},
                                                 {"LowerCenter", 7},
                                                 {"LowerRight", 8}});
    // BoldAndItalic is the sum of Bold (1) and Italic (2), so the order of these four matters.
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
    // A word has meaning only within its own enumeration: Horizontal is 1 here and in
    // JoystickAxes, but 0 in FillMethod and GridAxis.
    Registry::AddEnum<NavigationMode>(
        "NavigationMode",
        {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}, {"Explicit", 4}});
    // The values come in pairs, 0 and 1 along the horizontal, 2 and 3 along the vertical, with the
    // odd one of each pair running right to left or top to bottom.
    Registry::AddEnum<SliderDirection>(
        "SliderDirection", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    Registry::AddEnum<MovementType>("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    Registry::AddEnum<ContentType>(
        "ContentType",
        {{"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2}, {"Alphanumeric", 3}, {"Password", 4}});
    // Counted as row * 2 + column from the upper left, so LowerLeft is 1 * 2 + 0 = 2.
    Registry::AddEnum<GridCorner>("GridCorner",
                                  {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    Registry::AddEnum<GridAxis>("GridAxis", {{"Horizontal", 0}, {"Vertical", 1}});
    Registry::AddEnum<GridConstraint>("GridConstraint",
                                      {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    Registry::AddEnum<FitMode>("FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    // Only press, release and click have words here; the drag interfaces of PointerEventData.h
    // have no counterpart.
    Registry::AddEnum<EventTriggerType>("EventTriggerType",
                                        {{"PointerDown", 0}, {"PointerUp", 1}, {"PointerClick", 2}});
    Registry::AddEnum<CurveInterpolation>("CurveInterpolation",
                                          {{"Linear", 0}, {"Constant", 1}, {"Smooth", 2}});
    Registry::AddEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 1}});
    Registry::AddEnum<JoystickAxes>("JoystickAxes", {{"Both", 0}, {"Horizontal", 1}, {"Vertical", 2}});
    Registry::AddEnum<JoystickMode>("JoystickMode", {{"Fixed", 0}, {"Floating", 1}});
}

// Keeps no flag of having run, so a second call repeats every registration and relies on the
// Registry to take the same names again.
void RegisterUiTypes() {
    UiTypes::Enums();
    UiTypes::Records();
    UiTypes::LayoutComponents();
    UiTypes::GraphicComponents();
    UiTypes::SelectableComponents();
    UiTypes::EventComponents();
}

}  // namespace engine
