// Base of the controls the player operates (buttons, sliders, input fields): whether it is
// interactable, how it shows its state (transition settings for the renderer) and how keyboard
// navigation would move between controls. Transition and navigation are plain settings here.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {


enum class Transition { None, ColorTint, SpriteSwap, Animation };
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

struct ColorBlock {
    engine::Color normalColor = engine::Color::White();
    engine::Color highlightedColor{245.f / 255.f, 245.f / 255.f, 245.f / 255.f, 1.f};
    engine::Color pressedColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 1.f};
    engine::Color selectedColor{245.f / 255.f, 245.f / 255.f, 245.f / 255.f, 1.f};
    engine::Color disabledColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 128.f / 255.f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    bool wrapAround = false;
};

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Interactable itself and under no canvas group that switched interaction off.
    bool IsInteractable() const;
    engine::Transition GetTransition() const { return _transition; }
    void SetTransition(engine::Transition t) { _transition = t; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& c) { _colors = c; }
    engine::Navigation GetNavigation() const { return _navigation; }
    void SetNavigation(engine::Navigation n) { _navigation = n; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic.Reset(g); }
    bool IsPressed() const { return _pressed; }
    // The tint a ColorTint transition asks the renderer to apply now.
    engine::Color CurrentTint() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override { _pressed = false; }

protected:
    friend class UiTypes;
    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool _interactable = true;
    engine::Transition _transition = engine::Transition::ColorTint;
    ColorBlock _colors;
    engine::Navigation _navigation;
    Ref<Graphic> _targetGraphic;
    bool _pressed = false;
};

}  // namespace engine
