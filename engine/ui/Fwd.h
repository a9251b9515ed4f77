// Forward declarations of the UI module.
#pragma once

namespace engine {
// These names suffice for pointers, references and function signatures; code that calls a member,
// takes a size or derives from one of them needs that type's own header.
class RectTransform;
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
class Graphic;
class Text;
class Image;
class Sprite;
class Selectable;
class Button;
class Slider;
class ScrollRect;
class CanvasGroup;
class InputField;
class LayoutElement;
class LayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class ContentSizeFitter;
class EventSystem;
class StandaloneInputModule;
class EventTrigger;
class Animator;
class AnimationClip;
class VirtualJoystick;
class UiSystem;
struct PointerEventData;
}  // namespace engine
